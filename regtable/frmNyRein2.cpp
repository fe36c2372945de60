/*
 * Shows one registration table as the register holds it, with its grid cells locked, though a
 * remark can be deleted on the server. Opening switches the connection to database 0, fills the
 * header of the single window and then changes tabs, and those tab changes make the page routines
 * read through the RBFa readers. Losing activation or closing moves the connection back to
 * database 1, the working database, and activation returns it to 0. The shared
 * records::gFaerslaBreytt carries the changed column between the grid handlers, while
 * m_eiginnGluggi and m_unloaded decide whether an activation change switches databases.
 */
#include "regtable/frmNyRein2.h"

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "records/addresschooser.h"
#include "records/codelists.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "records/unitsgrid.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/ownershipparts.h"
#include "regtable/pageloaders.h"
#include "regtable/regtablecolumns.h"
#include "regtable/regtablelayout.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"
#include "regtable/workbookwriter.h"
#include "valuation/settlement.h"
#include "valuation/valuationparts.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace regtable {

namespace {

using grid::SpreadGrid;


} // namespace

frmNyRein2::frmNyRein2(QWidget* parent)
    : Reinarsidur(parent ? parent : core::mainWindowLink().mainWidget(),
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Has to come first: setjaUppGlugga is handed Command2_0, and formLoad locks grids and sets
    // buttons that must already exist.
    buildLayout();
    // The register copy on every activation, also when the connection works
    // in it; back from a dialog of its own only when something moved it.
    setjaUppGlugga(QStringLiteral("frmNyRein2"), Command2_0, [this] {
        // m_eiginnGluggi was set by changeEvent when a dialog of this window took the activation.
        // It counts for one return only, so it is cleared here and the next activation switches
        // unconditionally again.
        skipta(0, m_eiginnGluggi ? Skipti::EfAnnar : Skipti::Alltaf);
        m_eiginnGluggi = false;
    });
    // Loaded when first touched: the opener writes into a loaded window.
    formLoad();
}

// --- Layout ---------------------------------------------------------------------------------

void frmNyRein2::buildLayout()
{
    // The split rule: J, S, P in SSFrame1; P, S, J numbered 3 to 5 in SSFrame2.
    const QString reglur[] = {QStringLiteral("J = Jöfn skipti"), QStringLiteral("S = Eftir skiptarúmmáli"),
                              QStringLiteral("P = Handskipt prósenta")};
    auto* SSFrame1 = forms::control<QGroupBox>(this, QStringLiteral("SSFrame1"));
    auto* SSFrame2 =
        forms::control<QGroupBox>(this, QStringLiteral("SSFrame2"), QStringLiteral("Skiptiregla"));
    for (int i = 0; i < 6; ++i) {
        // Indexes 0 to 2 take J, S, P in order; 3 to 5 take 5 - i, so 3 is P, 4 is S and 5 is J.
        // Radio buttons exclude each other within one parent, so each frame keeps a choice of its
        // own.
        auto* o = forms::control<QRadioButton>(i < 3 ? SSFrame1 : SSFrame2, QStringLiteral("optRegla"),
                                               reglur[i < 3 ? i : 5 - i]);
        o->setProperty("Index", i);
        optRegla.append(o);
    }
    auto* f1 = new QVBoxLayout(SSFrame1);
    for (int i : {0, 1, 2})
        f1->addWidget(optRegla[i]);
    butSkipta = forms::commandButton(SSFrame1, QStringLiteral("butSkipta"), QStringLiteral("&Sk&ipta"));
    f1->addWidget(butSkipta);
    auto* f2 = new QVBoxLayout(SSFrame2);
    // Added backwards so that this frame also reads J, S, P from top to bottom, although its
    // indexes run the other way.
    for (int i : {5, 4, 3})
        f2->addWidget(optRegla[i]);

    butSkoda = forms::commandButton(this, QStringLiteral("butSkoda"), QStringLiteral("Sk&oða"),
                                    QStringLiteral("Skoða prósentur, myndaðar í matshlutauppgjöri"));
    butSkoda->hide();
    butSkoda->setEnabled(false);

    // The two frames and the button are handed over for placing beside their pages, so they must
    // be built before this call.
    byggjaSidur({.vidSameign = SSFrame2, .vidEignum = SSFrame1, .undirEignum = butSkoda});
    lysing->stuttHaedaheiti();
    // The labels have no right-click handling of their own here; eventFilter turns a right button
    // release on one of them into the building menu.
    for (QLabel* l : lysing->Label1)
        l->installEventFilter(this);

    Command2_0 = forms::commandButton(this, QStringLiteral("Command2"), QStringLiteral("Til &baka"),
                                      QStringLiteral("Loka skjámynd"));
    lbRB =
        forms::fontLabel(this, QStringLiteral("lbRB"), QStringLiteral("Merkjabók - Matsgrunnur"), 12, true);
    lbRB->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    cmdSkrifaExcel =
        forms::commandButton(this, QStringLiteral("cmdSkrifaExcel"), QStringLiteral("Skrifa skráningu"),
                             QStringLiteral("Skrifar skráningartöflu í Excel"));
    cmdSkrifaExcel->hide();
    Text14 = forms::editField(this, QStringLiteral("Text14"));
    Text14->hide();
    auto* nidri = new QHBoxLayout;
    nidri->addWidget(cmdSkrifaExcel);
    nidri->addStretch(1);
    nidri->addWidget(lbRB);
    nidri->addSpacing(40);
    nidri->addWidget(Command2_0);

    auto* v = new QVBoxLayout(this);
    v->addLayout(haus());
    v->addWidget(tabLysing, 1);
    v->addLayout(nidri);

    // Connected only after the pages are in place: QTabWidget also emits currentChanged when its
    // first page is inserted, which would start a read before the window has a key.
    connect(tabLysing, &QTabWidget::currentChanged, this, &frmNyRein2::tabLysingClick);
    connect(tabBygg, &QTabWidget::currentChanged, this, &frmNyRein2::tabByggClick);
    connect(tabEin, &QTabWidget::currentChanged, this, &frmNyRein2::tabEinClick);
    connect(butSkoda, &QPushButton::clicked, this,
            [this] { valuation::SynaUppgjor(lykill(), mhlnr(), labHeiti->text(), labSveit->text()); });
    connect(cmdSkrifaExcel, &QPushButton::clicked, this,
            [] { forms::open(forms::keys::frmNyRein2_cmdSkrifaExcel); });

    // The readers ask for lykill() and mhlnr() when they are called, not now, so the same window
    // reads the right table after opna has refilled its header.
    lesarar = {.mannvirki = [this] { RBFaMannvirki(lykill(), mhlnr(), 0); },
               .sameign = [this] { RBFaSamSum(lykill(), mhlnr()); },
               .samantekt = [this] { RBSamantekt(); },
               .eignir = [this] { RBFaMatseiningar(lykill(), mhlnr(), 0); },
               .rymislysingar = [this] { RBFaRlys(lykill(), mhlnr()); }};

    // Holds the column of the last changed cell; 0 stands for no pending change. athLeaveCell and
    // athAdvance depend on that meaning.
    connect(sprAth, &SpreadGrid::Change, this, [](int col, int) { records::gFaerslaBreytt = col; });
    // The new cell and the cancel flag are dropped, so this handler never holds the user in a
    // cell.
    connect(sprAth, &SpreadGrid::LeaveCell, this,
            [this](int col, int row, int, int, bool&) { athLeaveCell(col, row); });
    connect(sprAth, &SpreadGrid::Advance, this, &frmNyRein2::athAdvance);
    connect(sprEignir, &SpreadGrid::DblClick, this, [this](int col, int) {
        // The name number column responds for every user, the eNotkun column only when
        // gSkrifheimild is non-zero.
        if (col == eHeitisnr || (col == eNotkun && core::gSkrifheimild != 0))
            veljaIEignarhluta(*sprEignir, lykill());
    });
    sprAth->installEventFilter(this);
    sprEignir->installEventFilter(this);
}

// --- Load and the database switch -----------------------------------------------------------

void frmNyRein2::formLoad()
{
    forms::UpphafsstillaGlugga(this);
    upphafsstillaToflur(toflur(), sprYfirlit, *sprRlys, *datSkranDags);

    // A failed list only gives a warning; the window still opens and the rest of the loading goes
    // on.
    if (!lysing->fyllaLista().stig)
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja byggingarstig"), forms::vbExclamation);

    // Nothing here is stored: every cell is locked, rows the grids gain
    // later included, and the lists show their values only.
    for (SpreadGrid* g : toflur())
        laesaToflu(*g);
    lysing->laesa();

    cmdSkrifaExcel->setVisible(core::gbSkrSkraningartoflu);
    // The opener is looked up once, while the window loads, so registerRegtableWindows must have
    // run before the window is created or the button stays disabled.
    cmdSkrifaExcel->setEnabled(forms::hasOpener(forms::keys::frmNyRein2_cmdSkrifaExcel));
    datSkranDags->setReadOnly(!core::gbSkrSkraningartoflu);
}

// The order matters: the database is switched before anything can read, and the header and key are
// in place before the tabs change, because the tab handlers read from the server for that key and
// part.
void frmNyRein2::opna(const Reinarhaus& haus)
{
    // A refused switch closes the program: the copy is not shown.
    if (!skiptaUmGrunn(0, Skipti::Alltaf))
        return;
    frmNyRein2& w = forms::instance<frmNyRein2>();
    w.labHeiti->setText(haus.heiti);
    w.labMhlnr->setText(haus.mhlnr);
    w.labSveit->setText(haus.sveit);
    w.labLandnr->setText(haus.landnr);
    forms::setWindowTag(w.labLandnr, haus.lykill);
    if (const QDate d = QDate::fromString(haus.dags, dagsSnid()); d.isValid())
        w.datSkranDags->setDate(d);
    w.labHeinum->setText(haus.heitisnr);
    w.show();
    w.raise();
    w.activateWindow();
    // QTabWidget signals only a real change of page. If the window was left on SidaRymi, selecting
    // it directly would emit nothing and the previous table's rows would stay, so another page is
    // selected first. The same detour is made for tabEin, which ends on SidaStaerdir.
    w.tabLysing->setCurrentIndex(SidaMatshluti);
    w.tabLysing->setCurrentIndex(SidaRymi);
    w.tabEin->setCurrentIndex(SidaAthugasemdir);
    w.tabEin->setCurrentIndex(SidaStaerdir);
}

// Qt sends ActivationChange both when activation is gained and when it is lost; the isActiveWindow
// test leaves only the loss. Gaining it is handled by the callback given to setjaUppGlugga. A
// hidden or closing window does not touch the connection, since closeEvent makes its own switch.
void frmNyRein2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another window in front works in the working database; pop-up menus
    // do not take the activation away. A question or a picker of the
    // window's own keeps the register copy: what the user confirms there
    // is done in the copy the window shows.
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible() || m_unloaded)
        return;
    // Remembered for the next activation: with a dialog of its own up the connection stays on 0
    // and the return switches only if something moved it.
    m_eiginnGluggi = forms::ownModalUp(this);
    if (!m_eiginnGluggi)
        skipta(1, Skipti::Alltaf);
}

void frmNyRein2::closeEvent(QCloseEvent* event)
{
    // One closing with the program over a refused switch reads nothing more.
    if (!m_unloaded && !skiptiHafnad() && !core::switchRefused() && !core::endRequested()) {
        // Set before the switch and the list, because showing another window takes the activation
        // away and changeEvent would then switch a second time. It also keeps a repeated close
        // from showing the list again.
        m_unloaded = true;
        // The list is read from the working database, where the user works
        // on; while the program shuts down the connection goes back there
        // for the windows still to close, and nothing is shown.
        if (skipta(1, Skipti::EfAnnar) && !core::shutDownBegun())
            valuation::SynaMatshlutalista(lykill(), core::gVirkurGrunnur, 0);
        // The user goes back to the table the copy was opened from, in front
        // of the list just shown.
        if (auto* tafla = forms::loadedInstance<frmNyRein>();
            tafla && tafla->isVisible() && !core::shutDownBegun()) {
            core::mainWindowLink().showChild(tafla);
            tafla->window()->activateWindow();
        }
    }
    // Set here too for the closings that skip the block above, so that later activation changes no
    // longer move the connection.
    m_unloaded = true;
    QWidget::closeEvent(event);
}

// --- Pages ----------------------------------------------------------------------------------

void frmNyRein2::setjaFyrirsogn(const QString& sidutexti)
{
    Reinarsidur::setjaFyrirsogn(QStringLiteral("RB  "), sidutexti);
}

void frmNyRein2::tabLysingClick(int flipi)
{
    uppfaeraHeiti();
    // An empty text leaves the caption as it stands; the two handlers below follow the same rule.
    if (const QString texti = opnaSidu(flipi); !texti.isEmpty())
        setjaFyrirsogn(texti);
}

void frmNyRein2::tabEinClick(int flipi)
{
    if (const QString texti = opnaRymissidu(flipi); !texti.isEmpty())
        setjaFyrirsogn(texti);
}

void frmNyRein2::tabByggClick(int flipi)
{
    if (const QString texti = opnaByggSidu(flipi); !texti.isEmpty())
        setjaFyrirsogn(texti);
}

void frmNyRein2::RBFaMannvirki(const QString& lnr, const QString& mnr, int)
{
    // The third argument is ignored, as it is in RBFaByggLys and RBFaMatseiningar.
    faMannvirki(*sprMannv, lnr, mnr);
}

void frmNyRein2::RBFaByggLys(const QString& lnr, const QString& mnr, int)
{
    lysing->lesa(lnr, mnr);
}

void frmNyRein2::RBfaHaedir(const QString& lnr, const QString& mnr)
{
    faHaedir(*sprHaed, lnr, mnr);
}

void frmNyRein2::RBFaAthugasemdir(const QString& lnr, const QString& mnr)
{
    faAthugasemdir(*sprAth, lnr, mnr);
}

void frmNyRein2::RBFaRlys(const QString& lnr, const QString& mnr)
{
    faRymislysingar(*sprRlys, lnr, mnr);
}

void frmNyRein2::RBFaSamSum(const QString& lnr, const QString& mnr)
{
    QString regla;
    // A negative result means the read was refused; the rule and the buttons then keep their
    // earlier state.
    if (faSameignSumra(*sprSumir, lnr, mnr, &regla) < 0)
        return;
    m_regla = regla;
    // The position in "JSP" is the button index in SSFrame1: J gives 0, S gives 1, P gives 2. The
    // length test is needed because indexOf finds an empty text at 0 and "JS" at 0 as well. A rule
    // such as "H" gives -1 and changes no button, but stays in m_regla for cmdSkrifaExcelClick.
    const int i = QStringLiteral("JSP").indexOf(regla);
    if (regla.size() == 1 && i >= 0)
        optRegla[i]->setChecked(true);
}

void frmNyRein2::RBFaMatseiningar(const QString& lnr, const QString& mnr, int)
{
    // Cleared before the read, so a change pending from another grid or an earlier table is not
    // taken for one in the fresh rows.
    records::gFaerslaBreytt = 0;
    if (faEignarhluta(*sprEignir, lnr, mnr) < 0)
        return;
    labHeinum2->setText(sprEignir->GetText(eHeitisnr, 1));
    sprEignir->setRow(1);
    sprEignir->setCol(1);
    sprEignir->SetActiveCell(1, 1);
}

int frmNyRein2::RBSamantekt()
{
    return faSamantekt(*sprEiningar[1], lykill(), mhlnr()) < 0 ? -1 : 0;
}

void frmNyRein2::synaByggingarvalmynd()
{
    // The namespace is required: the member of the same name hides the free function, and the
    // member takes no arguments.
    regtable::synaByggingarvalmynd(lykill(), mhlnr());
}

// --- The remarks and ownership grids ----------------------------------------------------------

void frmNyRein2::athLeaveCell(int col, int row)
{
    // Only the cell in the changed column is coloured. setRow and setCol choose the cell that
    // setForeColor works on; they are not the user's cursor.
    if (records::gFaerslaBreytt != 0 && records::gFaerslaBreytt == col) {
        sprAth->setRow(row);
        sprAth->setCol(col);
        // Light red, for a remark changed here (it is never stored).
        sprAth->setForeColor(grid::QBColor(grid::palette::LightRed));
    }
    if (records::gFaerslaBreytt == 0)
        return;
    // A blank remark keeps the change pending, so the flag is cleared only on leaving a row that
    // has text.
    if (sprAth->GetText(aTexti, row).trimmed().isEmpty())
        return;
    records::gFaerslaBreytt = 0;
}

void frmNyRein2::athAdvance(bool next)
{
    // A row is added only when the user moves forward from the last row with a change pending.
    // With 4 rows, the cursor on row 4 and a changed text, row 5 is added and gets the cursor.
    if (sprAth->MaxRows() != sprAth->ActiveRow() || !next || records::gFaerslaBreytt == 0)
        return;
    // Run before the row is added, while the active cell is still the changed one. For a row with
    // text this clears the flag, so moving on from the new empty row does not add another.
    athLeaveCell(sprAth->ActiveCol(), sprAth->ActiveRow());
    sprAth->setMaxRows(sprAth->MaxRows() + 1);
    sprAth->SetActiveCell(aTexti, sprAth->MaxRows());
}

void frmNyRein2::eydaAthugasemd()
{
    const int rod = sprAth->ActiveRow();
    if (rod <= 0 || sprAth->GetText(aTexti, rod).trimmed().isEmpty())
        return;
    // The statement is formed before the user is asked, so a row that yields no statement raises
    // no question.
    const QString eyding = athugasemdEyding(lykill(), mhlnr(), sprAth->GetText(aLina, rod));
    if (eyding.isEmpty())
        return;
    // The remark goes from the register copy itself.
    if (!spyrjaUmEydingu(
            QStringLiteral("Eyða athugasemd %1 úr Merkjabók?").arg(sprAth->GetText(aLina, rod).trimmed())))
        return;
    // The row leaves the grid only after the server has answered 0; on any other status the remark
    // stays visible and the number is shown in the status text.
    const int svar = core::KallaABeidniAnVillu(FramkvaemaSql, eyding);
    if (svar != 0) {
        core::SetjaSkilabod(QStringLiteral("Villa : %1 eyða færslu").arg(svar));
        return;
    }
    core::BirtaSkilabod(core::SkilabodEytt);
    sprAth->DeleteRow(rod);
}

void frmNyRein2::eignirFokus()
{
    // A non-zero code means a choice is waiting. The active column is then marked as changed and
    // the choice cleared, so the next focus change does not count it again.
    if (records::gValinnKodi.Kodi == 0)
        return;
    records::gFaerslaBreytt = sprEignir->ActiveCol();
    records::hreinsaVal();
}

bool frmNyRein2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sprAth && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // True only when Alt is the sole modifier; Ctrl+Alt+D or a key from the keypad does not
        // delete a remark.
        const bool baraAlt = (k->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
                             !(k->modifiers() & Qt::KeypadModifier);
        if (baraAlt && k->key() == Qt::Key_D && core::gSkrifheimild != 0)
            eydaAthugasemd();
    } else if (watched == sprEignir && event->type() == QEvent::KeyPress) {
        // Compares the typed character, not the key, so it works wherever the keyboard layout
        // places the question mark.
        if (static_cast<QKeyEvent*>(event)->text() == QLatin1String("?"))
            veljaIEignarhluta(*sprEignir, lykill());
    } else if (watched == sprEignir && event->type() == QEvent::FocusIn) {
        eignirFokus();
    } else if (auto* l = qobject_cast<QLabel*>(watched);
               l && event->type() == QEvent::MouseButtonRelease && lysing->Label1.contains(l)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            synaByggingarvalmynd();
    }
    // Every branch ends here and the base returns false, so the watched widget still receives the
    // event after it has been acted on.
    return QWidget::eventFilter(watched, event);
}

// --- Openers ----------------------------------------------------------------------------------

void frmNyRein2::cmdSkrifaExcelClick()
{
    // The rule is passed as a callable, so m_regla is read when it is asked for and not at the
    // click.
    skrifaSkraningu(skraningartafla([this] { return m_regla == QLatin1String("H"); }, false));
}

void registerRegtableWindows()
{
    forms::setOpener(forms::keys::frmNyRein2, [](Reinarhaus haus) { frmNyRein2::opna(haus); });
    forms::setOpener(forms::keys::frmNyRein2_cmdSkrifaExcel, [] {
        // Acts only on a window already loaded; without one the request does nothing and no window
        // is created.
        if (auto* w = forms::loadedInstance<frmNyRein2>())
            w->cmdSkrifaExcelClick();
    });
    registerRegtableEditor();
}

} // namespace regtable
