/*
 * Shows a list of parcels in a grid and lets the user act on the active row. One window serves
 * several lists: ListaHamur, the visibility of the period list and the caption of butMeira
 * together decide which request fills the grid and which controls show. Entering a row works out
 * the user's right to change that parcel into core::gBreytingarheimild, and the commands are then
 * enabled from it. Before another window opens for a parcel, the row's values are copied into
 * records::gValinLandeign. Clicks on the link labels and right clicks on the grid arrive through
 * one event filter.
 */
#include "parcels/frmVLand.h"

#include "connector/profile.h"
#include "records/codelists.h"
#include "core/errortexts.h"
#include "forms/formframe.h"
#include "core/login.h"
#include "core/mainpanels.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "core/portfetch.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/twips.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/frmSia.h"
#include "handover/frmSiaSvfn.h"
#include "parcels/frmSiaLod.h"
#include "parcels/listfilters.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "parcels/requests.h"
#include "records/recordvars.h"
#include "core/runmodes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace parcels {

namespace {

const QColor LinkColour(0, 0, 255);
const QColor Yellow(255, 255, 0);

// The enabled state handed to popupEnabled beside the menu key. setSiurEnabled writes this and the
// menu item together, so the two agree.
bool g_siurFallback = true;
std::function<bool(const QString&)> g_eruTeiknEsk;

namespace p = forms::popups;

// Does nothing while there are no main panels, so callers need not test for them.
void setPicVidhengi(bool visible)
{
    if (core::MainPanels* mat = core::mainPanels())
        mat->setAttachmentMarkVisible(visible);
}

// Any non-zero answer from AthugaRettindi counts as holding the right. Callers here leave the
// argument at "0", as they ask about the user in general and not about one parcel.
bool holdsRight(const QString& right, const QString& argument = QStringLiteral("0"))
{
    return core::AthugaRettindi(core::gNotandanumer, right, core::AthugaRettindiNotanda, argument) != 0;
}

// Looks for the file without regard to case and uses the name as found. When there is none, it
// gives the lower-case name in the configuration folder, so closeEvent still has a path to write
// to.
QString drangurIni()
{
    const QString found = connector::findFileNoCase(connector::configFolder(), QStringLiteral("drangur.ini"));
    return found.isEmpty() ? connector::configFolder() + QStringLiteral("drangur.ini") : found;
}

// The label starts hidden and gets no signal connection: the form's event filter handles both its
// clicks and its hover colour, so a new link must be added there too.
QLabel* linkLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = forms::control<QLabel>(parent, name, caption);
    l->setCursor(Qt::PointingHandCursor);
    l->hide();
    return l;
}

} // namespace

bool siurEnabled()
{
    return forms::popupEnabled(p::mnuSiur, g_siurFallback);
}

void setSiurEnabled(bool on)
{
    g_siurFallback = on;
    forms::setPopupEnabled(p::mnuSiur, on);
}

void setEruTeiknEsk(std::function<bool(const QString& landnr)> check)
{
    g_eruTeiknEsk = std::move(check);
}

// Gives false until a check has been installed with setEruTeiknEsk, which leaves the document
// commands that depend on it hidden or disabled.
bool EruTeiknEsk(const QString& landnr)
{
    return g_eruTeiknEsk ? g_eruTeiknEsk(landnr) : false;
}

// The order matters: buildLayout creates Command4, which setUpForm takes as the cancel button, and
// load works on the grid and the period list that buildLayout made.
frmVLand::frmVLand(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmVLand"),
                           .caption = QStringLiteral("Landeignir"),
                           .tag = QStringLiteral("g"),
                           .heightTwips = 6630,
                           .cancel = Command4,
                           .unloadOnClose = true,
                           .restoreOnActivate = true,
                           .activate = [this] { activate(); }});
    load();
}

void frmVLand::buildLayout()
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    lblLodir = linkLabel(this, QStringLiteral("lblLodir"), QStringLiteral("Valdar landeignir"));
    lblFlokkar = linkLabel(this, QStringLiteral("lblFlokkar"), QStringLiteral("Valdir flokkar"));
    labAfhent =
        linkLabel(this, QStringLiteral("labAfhent"), QStringLiteral("Afhent gögn úr sveitarfélögum "));
    labSvfn = forms::control<QLabel>(this, QStringLiteral("labSvfn"));
    labSvfn->hide();
    CmbTimabil = forms::control<QComboBox>(this, QStringLiteral("CmbTimabil"));
    CmbTimabil->setToolTip(QStringLiteral("Til að velja hversu langt aftur í tímann á að sækja færslur."));
    CmbTimabil->hide();
    frstodur = forms::control<QGroupBox>(this, QStringLiteral("frstodur"), QStringLiteral("Stöður"));
    frstodur->hide();
    // captions and tips run parallel to chkstodur, index by index, and statusBoxes returns the
    // ticks in the same order. A new status needs an entry in each.
    const char* const captions[7] = {"Sýslum", "Fráv.", "Landuppl.", "Vkr", "Brunam.", "Fmat", "Geymsla"};
    const char* const tips[7] = {"Í biðskrá hjá sýslumönnum",         "Frávísað",
                                 "Í biðskrá hjá landupplýsingadeild", "Í biðskrá hjá VKR",
                                 "Í biðskrá hjá VKR (Brunabótamat)",  "Í biðskrá hjá VKR (Fasteignamat)",
                                 "Í biðskrá hjá VKR (sett í geymslu)"};
    auto* statusRow = new QHBoxLayout(frstodur);
    statusRow->setContentsMargins(4, 0, 4, 2);
    for (size_t i = 0; i < chkstodur.size(); ++i) {
        chkstodur[i] =
            forms::control<QCheckBox>(frstodur, QStringLiteral("chkstodur"), QString::fromUtf8(captions[i]));
        chkstodur[i]->setToolTip(QString::fromUtf8(tips[i]));
        chkstodur[i]->setChecked(true);
        statusRow->addWidget(chkstodur[i]);
        // clicked is emitted when the user acts, not by setChecked, so ticking the boxes from code
        // starts no new fetch.
        connect(chkstodur[i], &QCheckBox::clicked, this, [] { SiaLandeignir(); });
    }

    sprLand = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprLand"));
    sprLand->setToolTip(QStringLiteral("Landeignir"));
    QFont plain = bold;
    plain.setBold(false);
    sprLand->setFont(plain);
    sprLand->setDisplayRowHeaders(false);
    grid::setUpGrid(*sprLand, parcelListColumns());

    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Matshlutar"),
                                   QStringLiteral("Matshlutar á landeign"));
    cmdTeikning = forms::commandButton(this, QStringLiteral("cmdTeikning"), QStringLiteral("S&kjalaskráning"),
                                      QStringLiteral("Skrá skjöl t.d. teikningar og ESK"));
    Command3 = forms::commandButton(this, QStringLiteral("Command3"), QStringLiteral("Sk&oða"),
                                   QStringLiteral("Skoða skráningu landeignar"));
    butStofnhl = forms::commandButton(this, QStringLiteral("butStofnhl"), QStringLiteral("Ný &landeign"),
                                     QStringLiteral("Skrá nýja landeign"));
    butStofnhl->hide();
    butMeira = forms::commandButton(this, QStringLiteral("butMeira"), QStringLiteral("M&eira"),
                                   QStringLiteral("Sækja fleiri fæslur"));
    Command4 = forms::commandButton(this, QStringLiteral("Command4"), QStringLiteral("Til &baka"),
                                   QStringLiteral("Loka glugga"));
    // This field is hidden and serves as a store: rowChange puts the parcel's remarks in it and
    // copies them to the grid's tooltip. Its enabled state is the switch for that fetch, set by
    // setListMode.
    fpmSkyrr = forms::control<QLineEdit>(this, QStringLiteral("fpmSkyrr"));
    fpmSkyrr->hide();
    fpmSkyrr->setEnabled(false);

    auto* filters = new QGridLayout;
    filters->addWidget(lblLodir, 0, 0);
    filters->addWidget(lblFlokkar, 1, 0);
    filters->addWidget(labAfhent, 0, 1);
    filters->addWidget(labSvfn, 1, 1);
    filters->addWidget(CmbTimabil, 0, 2);
    filters->addWidget(frstodur, 2, 0, 1, 3);
    filters->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, cmdTeikning, Command3, butStofnhl})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(butMeira);
    buttons->addWidget(Command4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(sprLand, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmVLand::Command1Click);
    connect(Command3, &QPushButton::clicked, this, &frmVLand::Command3Click);
    connect(cmdTeikning, &QPushButton::clicked, this, &frmVLand::cmdTeikningClick);
    connect(butStofnhl, &QPushButton::clicked, this, &frmVLand::butStofnhlClick);
    connect(butMeira, &QPushButton::clicked, this, &frmVLand::butMeiraClick);
    connect(CmbTimabil, &QComboBox::activated, this, &frmVLand::CmbTimabilClick);
    // Row 0 is the header, so a double click there must not open the valuation units.
    connect(sprLand, &grid::SpreadGrid::DblClick, this, [this](int, int row) {
        if (row >= 1)
            Command1Click();
    });
    connect(sprLand, &grid::SpreadGrid::LeaveCell, this,
            [this](int, int row, int, int newRow, bool&) { rowChange(row, newRow); });

    // Mouse tracking is needed because Qt otherwise sends MouseMove only while a button is held.
    // The form and the grid are watched as well as the labels, so that moving off a link onto them
    // takes its highlight away.
    for (QWidget* w : {static_cast<QWidget*>(lblLodir), static_cast<QWidget*>(lblFlokkar),
                       static_cast<QWidget*>(labAfhent), sprLand->viewport(),
                       static_cast<QWidget*>(sprLand->horizontalHeader()), static_cast<QWidget*>(this)}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
}

// Sets the window up for a new opening. m_wide is read here once and then decides the window's
// width and whether the column colNytingarhlutf shows, so it has to be set before designSize is
// called.
void frmVLand::load()
{
    core::SkrifaLogg(QStringLiteral("opna frmVLand"));
    // The class boxes are rebuilt each time the list opens.
    if (auto* sia = forms::loadedInstance<handover::frmSia>())
        forms::unloadWindow(sia);
    m_wide = siurEnabled();
    if (m_wide)
        forms::instance<handover::frmSia>();
    resize(designSize());
    // setColHidden takes no column and works on the grid's current one, so setCol has to come just
    // before it. The same pair is used for colAth below.
    sprLand->setCol(colNytingarhlutf);
    sprLand->setColHidden(!m_wide);

    fillPeriods();

    sprLand->setShadowColor(core::bgrColour(core::gSkuggalitur));
    forms::setPopupVisible(p::mnuAth, true);
    sprLand->setCol(colAth);
    sprLand->setColHidden(false);
    refreshCommands();
}

// Mode 2 is the handed-over list; the other modes share the plain layout. The period list's
// visibility set here is read again by endurnyja, and the field fpmSkyrr enabled here turns on the
// remark tooltips in rowChange.
void frmVLand::setListMode(int mode)
{
    ListaHamur = mode;
    const bool handedOver = mode == 2;
    CmbTimabil->setVisible(handedOver);
    labAfhent->setVisible(handedOver);
    fpmSkyrr->setEnabled(handedOver);
    if (handedOver) {
        labSvfn->setText(handover::savedRangeText());
        // The caption is also state: butMeiraClick and refreshCommands compare it with this exact
        // text to tell the button's two jobs apart. Change it in all three places or in none.
        butMeira->setText(QStringLiteral("Afh.gögn"));
        butMeira->setToolTip(QStringLiteral("Lista óstaðfest gögn sem notandi hefur afhent"));
    } else {
        butMeira->setText(QStringLiteral("M&eira"));
        butMeira->setToolTip(QStringLiteral("Sækja fleiri fæslur"));
    }
    labSvfn->setVisible(handedOver);
    // The filter labels and status boxes belong to the handed-over list,
    // whose fill shows them.
    if (!handedOver)
        for (QWidget* w : {static_cast<QWidget*>(lblLodir), static_cast<QWidget*>(lblFlokkar),
                           static_cast<QWidget*>(frstodur)})
            w->hide();
    // Has to follow the caption change, since butMeira is enabled according to its text.
    refreshCommands();
}

QSize frmVLand::designSize() const
{
    return QSize(forms::twipsToPixelsX(m_wide ? 14875 : 11900), forms::twipsToPixelsY(6630));
}

// Fills the period list from the TIMABIL codes and selects the position saved when the window last
// closed. If the codes can't be fetched, the user is told and no position is applied.
void frmVLand::fillPeriods()
{
    if (!records::SaekjaKoda(CmbTimabil, QStringLiteral("TIMABIL"), 2, false)) {
        forms::iMsgBox(QStringLiteral("Gat ekki stillt tímabil"), forms::vbCritical);
        return;
    }
    // Keeps the text between the first and second colon, so an item "2: Vika" shows as "Vika". An
    // item without a colon would become empty.
    for (int i = 0; i < CmbTimabil->count(); ++i)
        CmbTimabil->setItemText(i, CmbTimabil->itemText(i).section(QLatin1Char(':'), 1, 1).trimmed());
    // Nothing stored, or a position that is no item, selects the fourth period.
    bool ok = false;
    const int stored = core::LesaIni(QStringLiteral("drangur.ini"), QStringLiteral("KORVALE"),
                                     QStringLiteral("AFHENT_TIMABIL"))
                           .trimmed()
                           .toInt(&ok);
    // The stored value is a zero-based position, not a code. With six items "2" selects the third,
    // while "9", "-1" or an empty text fall back to 3, the fourth. The test below covers a list
    // with fewer than four items, where nothing is selected.
    const int position = ok && stored >= 0 && stored < CmbTimabil->count() ? stored : 3;
    if (position < CmbTimabil->count())
        CmbTimabil->setCurrentIndex(position);
}

void frmVLand::activate()
{
    if (!forms::isLoaded(this))
        return;
    sprLand->setReDraw(true);
    forms::LokaUndirgluggum(this);
    // The old row -1 can't equal a real row, so the active row counts as newly entered. Its
    // rights, lock and attachment mark are thus read again each time the window is activated, as
    // another window may have changed them.
    rowChange(-1, sprLand->ActiveRow());
}

// Enables each command by whether a window is registered to open for it; the new-parcel command
// and mnuBreitaLod also need a non-zero gBreytingarheimild. Call it after changing that value or
// the caption of butMeira, as it reads both.
void frmVLand::refreshCommands()
{
    Command1->setEnabled(forms::hasOpener(forms::keys::SynaMatshlutalista));
    Command3->setEnabled(forms::hasOpener(forms::keys::OpnaLandeign));
    cmdTeikning->setEnabled(forms::hasOpener(forms::keys::frmByggSkjol));
    enableNewParcel(core::gBreytingarheimild != 0);
    // The item acts through its command's opener; without one it stays
    // disabled whatever the list allows.
    forms::setPopupEnabled(p::mnuBreytaLod, core::gBreytingarheimild != 0);
    butMeira->setEnabled(butMeira->text() == QStringLiteral("Afh.gögn") || hasFyllaLandeignatoflu());
}

void frmVLand::closeEvent(QCloseEvent* e)
{
    // currentIndex is -1 when nothing is selected; that is saved as 0, so the file holds a
    // position fillPeriods can accept.
    connector::writeProfileString(drangurIni(), QStringLiteral("KORVALE"), QStringLiteral("AFHENT_TIMABIL"),
                                  QString::number(std::max(CmbTimabil->currentIndex(), 0)));
    setPicVidhengi(false);
    QWidget::closeEvent(e);
}

// Gives false for the header row and for an empty grid. The row is written in either case, so use
// it only after a true result.
bool frmVLand::readActiveRow(int& row)
{
    row = sprLand->ActiveRow();
    return row >= 1 && row <= sprLand->MaxRows();
}

// Copies the row into the globals that hold the chosen parcel, so it must run before the window
// that uses them is opened. Without withShownNumber, BirtLandnr keeps the value of an earlier
// choice.
void frmVLand::storeCurrentParcel(int row, bool withShownNumber)
{
    records::ValinLandeign& p = records::gValinLandeign;
    const QString svfnb = sprLand->GetText(colSvfnb, row);
    // Drops the hyphen of the settlement number: "1234-56" gives "1234" and "56", stored as
    // "123456".
    p.Stadgreinir = svfnb.mid(0, 4) + svfnb.mid(5, 2);
    p.Greinitala = sprLand->GetText(colLodarnr, row);
    p.Heiti = sprLand->GetText(colHeiti, row);
    p.Landnr = sprLand->GetText(colLandnr, row);
    // The valuation-unit window names the chosen parcel's municipality.
    records::gSveitarfelag = sprLand->GetText(colSveitarfelag, row);
    if (withShownNumber)
        p.BirtLandnr = sprLand->GetText(colLnr, row);
}

// Asks the server for the parcel's handover line and looks at the first row of the reply only. The
// parcel is locked when the first field is "W" and the second is "EYL" or "SAL"; a failed or empty
// reply gives false.
bool frmVLand::handedOverLocked(const QString& landnr)
{
    core::Reply reply(SaekjaAfhendingarlinu, core::argText({landnr}), core::gRadafjoldi, 256);
    if (!reply.ok() || !reply.next())
        return false;
    const core::ReplyRow& r = reply.row();
    return r[1] == QLatin1String("W") && (r[2] == QLatin1String("EYL") || r[2] == QLatin1String("SAL"));
}

void frmVLand::Command1Click()
{
    if (!forms::hasOpener(forms::keys::SynaMatshlutalista))
        return;
    forms::Stundaglas(this);
    int row = 0;
    if (readActiveRow(row) && !sprLand->GetText(colSvfnb, row).trimmed().isEmpty()) {
        storeCurrentParcel(row, true);
        // A yellow row is locked without asking the server.
        const QColor back = sprLand->cellBackColor(row, colLnr);
        // The colour test comes first so that a yellow row skips the request. The lock is set
        // before the window opens, and it needs the Landnr that storeCurrentParcel has just filled
        // in.
        bMatshlutarLaest = (back.isValid() && back.rgb() == Yellow.rgb()) ||
                           handedOverLocked(records::gValinLandeign.Landnr);
        forms::open(forms::keys::SynaMatshlutalista);
    }
    forms::VenjulegurBendill(this);
}

void frmVLand::Command3Click()
{
    int row = 0;
    if (!readActiveRow(row) || sprLand->GetText(colSvfnb, row).trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Engin röð valin"), forms::vbOKOnly);
        return;
    }
    forms::Stundaglas(this);
    storeCurrentParcel(row, false);
    forms::open(forms::keys::OpnaLandeign);
    forms::VenjulegurBendill(this);
}

void frmVLand::cmdTeikningClick()
{
    int row = 0;
    if (!readActiveRow(row) || sprLand->GetText(colLnr, row).isEmpty())
        return;
    // The building documents window takes the active row's land numbers.
    forms::open(forms::keys::frmByggSkjol);
}

void frmVLand::butStofnhlClick()
{
    // Cleared before the question, so the case number is zero even when the user answers no.
    core::gMalsnumer = 0;
    if (forms::iMsgBox(
            QStringLiteral("Ath að aðeins ætti að nota þessa aðgerð til að stofna óútvísaðar landeignir "
                           "sem hafa ekkert upprunaland. Ertu viss um að þú viljir halda áfram?"),
            forms::vbYesNo, QStringLiteral("Stofnun landeigna")) != forms::vbYes)
        return;
    forms::open(forms::keys::frmStofn2);
    core::gSkrifheimild = 1;
}

// Reloads whichever list is showing: the register list in mode 3, the user's own work data when
// the period list is hidden, otherwise the handed-over data of the chosen period. Afterwards the
// given parcel becomes the active row again if the new list has it.
void frmVLand::endurnyja(const QString& landnr)
{
    if (ListaHamur == 3) {
        core::SkrifaLogg(QStringLiteral("reitaból"));
        // isHidden tells whether the period list itself was hidden, whereas isVisible would also
        // be false while the whole window is not shown.
        fyllaSkraningarlista(*sprLand, landnr.trimmed(), 645);
    } else if (CmbTimabil->isHidden()) {
        core::SkrifaLogg(QStringLiteral("vinnugögn"));
        fillList(QString::number(core::gNotandanumer), SaekjaVinnugognLista, 0);
        labAfhent->hide();
        labSvfn->hide();
    } else {
        core::SkrifaLogg(QStringLiteral("afhent"));
        forms::Stundaglas(this);
        fillList(QStringLiteral("0"), SaekjaAfhentGognTimabil, CmbTimabil->currentData(records::ItemDataRole).toInt());
        forms::VenjulegurBendill(this);
    }
    if (const int row = listRowOf(*sprLand, landnr); row >= 1)
        sprLand->SetActiveCell(colSveitarfelag, row);
}

// Updates the remark flag without a new fetch. The land number is compared first, since the active
// row may have moved to another parcel in the meantime.
void frmVLand::merkjaAthugasemd(const QString& landnr, bool opin)
{
    const int row = sprLand->ActiveRow();
    if (row >= 1 && row <= sprLand->MaxRows() && sprLand->GetText(colLandnr, row) == landnr)
        sprLand->SetText(colAth, row, opin ? QStringLiteral("1") : QStringLiteral("0"));
}

StatusBoxes frmVLand::statusBoxes() const
{
    StatusBoxes boxes;
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = chkstodur[i]->isChecked();
    return boxes;
}

frmVLand::ActiveParcel frmVLand::activeParcel() const
{
    const int row = sprLand->ActiveRow();
    if (row < 1 || row > sprLand->MaxRows())
        return {};
    return {.row = row,
            .landnr = sprLand->GetText(colLandnr, row),
            .birt = sprLand->GetText(colLnr, row),
            .heiti = sprLand->GetText(colHeiti, row)};
}

// Besides returning the number, this leaves the grid's current row and column on that cell, for
// calls that work on the current cell. The active row is not checked against the list's range.
QString frmVLand::pointAtShownNumber()
{
    const int r = sprLand->ActiveRow();
    sprLand->setRow(r);
    sprLand->setCol(colLnr);
    return sprLand->GetText(colLnr, r);
}

// Deletes the row only if it still shows the expected number, compared without surrounding blanks.
// False means nothing was removed, because no row is active or another parcel is.
bool frmVLand::removeActiveRow(const QString& birtLandnr)
{
    const int r = sprLand->ActiveRow();
    if (r < 1 || r > sprLand->MaxRows() || sprLand->GetText(colLnr, r).trimmed() != birtLandnr.trimmed())
        return false;
    sprLand->DeleteRow(r);
    return true;
}

void frmVLand::fillRegisterList(const std::function<void(grid::SpreadGrid& grid)>& fill)
{
    if (fill)
        fill(*sprLand);
    butMeira->setEnabled(true);
}

// Row 0 is the grid's header. The asterisk in it tells the user that the list is narrowed by
// class; showKindMark and showMunicipalityMark do the same for their columns.
void frmVLand::showClassMark(const QString& label, bool restricted)
{
    lblFlokkar->setText(label);
    sprLand->SetText(colFlokkur, 0, restricted ? QStringLiteral("Fl*") : QStringLiteral("Fl."));
    sprLand->setReDraw(true);
}

void frmVLand::showKindMark(const QString& label, bool restricted)
{
    lblLodir->setText(label);
    sprLand->SetText(colNotkun, 0, restricted ? QStringLiteral("Notkun*") : QStringLiteral("Notkun"));
    sprLand->setReDraw(true);
}

void frmVLand::showMunicipalityMark(bool restricted)
{
    sprLand->SetText(colSveitarfelag, 0,
                     restricted ? QStringLiteral("Sveitarfélag*") : QStringLiteral("Sveitarfélag"));
    sprLand->setReDraw(true);
}

void frmVLand::showMunicipalityRange(const QString& text)
{
    labSvfn->setText(text);
}

void frmVLand::enableNewParcel(bool mayChange)
{
    butStofnhl->setEnabled(mayChange && forms::hasOpener(forms::keys::frmStofn2));
}

void frmVLand::showNewParcel()
{
    butStofnhl->setVisible(true);
}

// Fills the grid for one request and fits the controls to it. The status boxes are hidden first
// and come back for the period request alone, so they don't linger over a list they don't apply
// to.
void frmVLand::fillList(const QString& texti, int beidni, int timabil)
{
    frstodur->hide();
    if (beidni == SaekjaAfhentGognTimabil) {
        lblFlokkar->show();
        lblLodir->show();
        frstodur->show();
        // The period list is asked for within the saved municipality range:
        // with none saved, the whole of it.
        if (savedFraSvfn().trimmed().isEmpty()) {
            core::setUserSetting(SiurSection, QStringLiteral("Frá svfn"), QStringLiteral("0000-00: Reykjavík"));
            core::setUserSetting(SiurSection, QStringLiteral("Til svfn"), QStringLiteral("8999-99: Tilraunasveit"));
        }
    }
    const ParcelListFill fill = SaekjaLandeignalista(*sprLand, texti, beidni, timabil, true);
    if (fill.marks)
        showFilterMarks(*fill.marks);
    // This is the starting state for the whole list. For a user without the drawing right,
    // rowChange then sets the button's visibility again for each parcel entered.
    cmdTeikning->setVisible(fill.documents);
}

void frmVLand::showFilterMarks(const FilterMarks& marks)
{
    sprLand->SetText(colFlokkur, 0, marks.classesRestricted ? QStringLiteral("Fl*") : QStringLiteral("Fl."));
    lblFlokkar->setText(marks.classes);
    if (marks.kindsRestricted)
        sprLand->SetText(colNotkun, 0, QStringLiteral("Notkun*"));
    lblLodir->setText(marks.kinds);
}

// The caption decides the job. With "M&eira" it asks for more register rows, provided the first
// row holds a parcel; with "Afh.gögn" it hides the period controls and lists the handed-over data
// without a period.
void frmVLand::butMeiraClick()
{
    if (butMeira->text() != QStringLiteral("Afh.gögn")) {
        if (sprLand->MaxRows() >= 1 && !sprLand->GetText(colSvfnb, 1).isEmpty())
            fyllaSkraningarlista(*sprLand, QStringLiteral("&&&&&&"), 645);
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(CmbTimabil), static_cast<QWidget*>(lblLodir),
                       static_cast<QWidget*>(lblFlokkar), static_cast<QWidget*>(labAfhent),
                       static_cast<QWidget*>(labSvfn)})
        w->hide();
    fillList(QStringLiteral("0"), SaekjaAfhentGogn, 0);
}

// Connected to activated, which Qt emits for a user's choice and not for setCurrentIndex, so the
// selection made in fillPeriods starts no fetch.
void frmVLand::CmbTimabilClick()
{
    if (!CmbTimabil->isVisible())
        return;
    forms::Stundaglas(this);
    fillList(QStringLiteral("0"), SaekjaAfhentGognTimabil, CmbTimabil->currentData(records::ItemDataRole).toInt());
    forms::VenjulegurBendill(this);
    sprLand->setFocus();
}

// Joins all remarks into one line: a row with the fields "a", "b" and "c" adds "a, b : c. ". A
// good reply without rows empties the target and gives true; a failed one leaves the target as it
// was, clears the message and gives false.
bool frmVLand::SaekjaSkyringu(QLineEdit* target, const QString& landnr)
{
    core::Reply reply(SaekjaAthugasemdatexta, core::argText({landnr}), core::gRadafjoldi, 1024);
    if (!reply.ok()) {
        core::SetjaSkilabod(QString());
        return false;
    }
    QString text;
    for (const core::ReplyRow& r : reply)
        text += r.text(1) + QStringLiteral(", ") + r.text(2) + QStringLiteral(" : ") + r.text(3) +
                QStringLiteral(". ");
    target->setText(text);
    return true;
}

// Runs when the grid leaves a row and when the window is activated. Moving within the same row, or
// to a row outside the list, skips the rights and attachment requests.
void frmVLand::rowChange(int oldRow, int newRow)
{
    bool entered = false;
    QString landnr;
    if (newRow != -1 && newRow != oldRow && newRow >= 1 && newRow <= sprLand->MaxRows()) {
        entered = true;
        core::gBreytingarheimild = 1;
        landnr = sprLand->GetText(colLandnr, newRow).trimmed();
        if (landnr.isEmpty()) {
            core::gBreytingarheimild = 0;
        } else {
            core::gBreytingarheimild =
                core::AthugaRettindi(core::gNotandanumer, core::RetturBreytaStofnhluta,
                                     core::AthugaRettindiNotanda, landnr);
            // The lock is asked for only when the user has the right at all, which saves a
            // request. A locked parcel takes the right away for this row.
            if (core::gBreytingarheimild != 0 && handedOverLocked(landnr))
                core::gBreytingarheimild = 0;
        }
        // Must come after gBreytingarheimild is settled, because the commands are enabled from it.
        refreshCommands();
        if (!landnr.isEmpty()) {
            setPicVidhengi(EruVidhengi(core::argText({QStringLiteral("0"), landnr, QStringLiteral("%"), 2})));
            // Holders of the drawing right can register documents, so their button stays as the
            // list fill left it. For others it shows only when the parcel already has documents.
            if (!holdsRight(core::RetturTeikn))
                cmdTeikning->setVisible(EruTeiknEsk(landnr));
        }
    }
    if (fpmSkyrr->isEnabled()) {
        // Cleared first, so that a row without a parcel or a failed fetch doesn't keep showing the
        // previous parcel's remarks.
        sprLand->setToolTip(QString());
        if (entered && !landnr.isEmpty() && SaekjaSkyringu(fpmSkyrr, landnr))
            sprLand->setToolTip(fpmSkyrr->text());
    }
}

void frmVLand::askSort(int col)
{
    const QString header = sprLand->GetText(col, 0);
    if (forms::iMsgBox(QStringLiteral("Viltu raða eftir dálk %1?").arg(header), forms::vbYesNo) != forms::vbYes)
        return;
    // m_sortCol holds the column last sorted ascending. Choosing column 4 sorts it ascending and
    // stores 4; choosing it again sorts descending and stores 0, which matches no column, so a
    // third time is ascending again.
    const bool descending = col == m_sortCol;
    sprLand->setRow(1);
    sprLand->setCol(1);
    sprLand->setRow2(sprLand->MaxRows());
    sprLand->setCol2(sprLand->MaxCols());
    sprLand->setSortKey(1, col);
    sprLand->setSortKeyOrder(1, descending ? grid::SpreadGrid::SortKeyOrderDescending
                                           : grid::SpreadGrid::SortKeyOrderAscending);
    sprLand->setAction(grid::SpreadGrid::ActionSort);
    m_sortCol = descending ? 0 : col;
}

// The grid's lookup is given points in the grid widget's own coordinates, while mouse events give
// them relative to the viewport, so the point is mapped first. Note that the lookup takes the
// column before the row.
void frmVLand::cellAtPoint(const QPoint& viewportPos, int& row, int& col) const
{
    const QPoint p = sprLand->viewport()->mapTo(sprLand, viewportPos);
    sprLand->GetCellFromScreenCoord(col, row, p.x(), p.y());
}

// A right click on the header offers sorting; on a parcel row it opens the menu. The menu items
// are shared state, so they are first made visible and then narrowed by the user's rights and the
// row's status.
void frmVLand::gridRightButton(const QPoint& viewportPos)
{
    int row = 0, col = 0;
    cellAtPoint(viewportPos, row, col);
    if (row == 0 && col >= 1) {
        askSort(col);
        return;
    }
    if (row < 1 || col < 1)
        return;
    // The menu's commands act on the active row: the clicked row becomes
    // it first, as a left click would make it (a row the grid will not
    // leave gets no menu).
    if (row != sprLand->ActiveRow() && !sprLand->SetActiveCell(col, row))
        return;

    for (const forms::PopupKey* item :
         {&p::mnuAfhendingarlisti, &p::mnuBreytaLod, &p::mnuMstig, &p::mnuLoftmynd, &p::mnuVidhengi,
          &p::mnuFravisa, &p::mnuSkraTeiknESK, &p::mnuSaekjaTeikn, &p::mnutekklisti})
        forms::setPopupVisible(*item, true);
    forms::setPopupVisible(p::mnuBstig, false);
    if (ListaHamur == 3 && holdsRight(QStringLiteral("SETJAIBIDSKRA")))
        forms::setPopupVisible(p::mnuBaetaIBidskra, true);

    const QString landnr = sprLand->GetText(colLandnr, row).trimmed();
    if (landnr.isEmpty())
        return;
    core::gVidhengiUppruni = 1;
    forms::setPopupVisible(p::mnuVidhengi, holdsRight(core::RetturSkjol));
    forms::setPopupEnabled(p::mnuSkraTeiknESK, true);
    forms::setPopupVisible(p::mnuSaekjaTeikn, core::gbStadfestaMannvirki);

    // ColHidden reads the current column, so the status column has to be made current first.
    sprLand->setCol(colStada);
    const bool statusHidden = sprLand->ColHidden();
    const QString stada = sprLand->GetText(colStada, row).trimmed();
    // Which rows may be rejected depends on the list. With the status column hidden, mode 3 allows
    // all but "9", "8" and "0", so "5" passes and "8" does not, and mode 2 allows none. With the
    // column shown, only "qta" passes. Mode 1 allows every row. The user must hold
    // gbStadfestaMannvirki as well.
    bool mayReject = false;
    if (statusHidden && ListaHamur != 1)
        mayReject = ListaHamur == 3 && stada != QLatin1String("9") && stada != QLatin1String("8") &&
                    stada != QLatin1String("0");
    else
        mayReject = ListaHamur == 1 || stada == QLatin1String("qta");
    forms::setPopupVisible(p::mnuFravisa, core::gbStadfestaMannvirki && mayReject);

    // Without the drawing right the item turns from registering documents into looking at them, so
    // it is enabled only when the parcel has some.
    if (!holdsRight(core::RetturTeikn)) {
        forms::setPopupText(p::mnuSkraTeiknESK, QStringLiteral("Ath. skráð skjöl"));
        forms::setPopupEnabled(p::mnuSkraTeiknESK, EruTeiknEsk(landnr));
    }
    forms::popUp(p::mnuAfhendingar, sprLand->viewport()->mapToGlobal(viewportPos));
}

// Colours the given link and resets the other two. A null link resets all three, which is how the
// highlight goes away when the mouse moves elsewhere.
void frmVLand::hoverLink(QLabel* link)
{
    for (QLabel* l : {lblLodir, lblFlokkar, labAfhent}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, l == link ? LinkColour : palette().color(QPalette::ButtonText));
        l->setPalette(p);
    }
}

bool frmVLand::eventFilter(QObject* watched, QEvent* e)
{
    // Hover events are passed on after the colouring, so the widgets still get them.
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        QLabel* link = nullptr;
        for (QLabel* l : {lblLodir, lblFlokkar, labAfhent})
            if (watched == l)
                link = l;
        hoverLink(link);
    }
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (watched == lblLodir)
            forms::open(forms::keys::frmSiaLod);
        else if (watched == lblFlokkar)
            forms::open(forms::keys::frmSia);
        else if (watched == labAfhent)
            forms::open(forms::keys::frmSiaSvfn);
        else if (me->button() == Qt::RightButton && watched == sprLand->viewport()) {
            // Returning true keeps the grid from handling the right click itself; gridRightButton
            // has already moved the active row where needed.
            gridRightButton(me->position().toPoint());
            return true;
        } else if (me->button() == Qt::RightButton && watched == sprLand->horizontalHeader()) {
            // Header points lie above the viewport's top edge.
            const QPoint inGrid = sprLand->horizontalHeader()->mapTo(sprLand, me->position().toPoint());
            // The point is mapped through the grid into viewport coordinates, where it gets a
            // negative y. cellAtPoint maps it back, so a header click can be found as row 0 and
            // leads to the sort question.
            gridRightButton(sprLand->viewport()->mapFrom(sprLand, inGrid));
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace parcels
