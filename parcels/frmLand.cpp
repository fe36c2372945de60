/*
 * Shows the register record of one parcel in a window with three tab pages: base data, valuation
 * and owners. The constructor builds the controls, sets up the window and loads the pick lists.
 * The opener registered at the end then fills the window from the globals gLandeignarfaersla and
 * gValinLandeign, locks the pages, shows the window and sets the focus, so those globals must hold
 * the parcel beforehand. Owners are read separately by land number, when their page is on view.
 * The focus policy of a control doubles as its tab-stop flag, and m_tabRod, the table of tab
 * positions, serves both the Tab chain and the Enter key.
 */
#include "parcels/frmLand.h"

#include "records/codelists.h"
#include "forms/formframe.h"
#include "forms/maskedfield.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/ownerkinds.h"
#include "records/ownersgrid.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "search/keypreview.h"
#include "core/runmodes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parcels {

namespace {

// The digit that opens each text is the code kept in the record. velja selects by that beginning,
// so a record with Landmork "3" shows "3: Ósamræmd". Changing the start of a text breaks the
// match.
const QStringList& landmork()
{
    static const QStringList listi{QStringLiteral("1: Óumdeild"),  QStringLiteral("2: Óviss"),
                                   QStringLiteral("3: Ósamræmd"),  QStringLiteral("4: Umdeild"),
                                   QStringLiteral("5: Í athugun"), QStringLiteral("6: Ómæld"),
                                   QStringLiteral("7: Áætlað")};
    return listi;
}

// A number, date or masked field: the page locks make these read-only.
QLineEdit* numberField(QWidget* parent, const QString& name, const QString& toolTip)
{
    QLineEdit* f = forms::editField(parent, name, toolTip);
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

QComboBox* list(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* c = forms::control<QComboBox>(parent, name);
    c->setToolTip(toolTip);
    return c;
}

// A panel that shows a caption the window sets.
QLabel* panel(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* p = forms::control<QLabel>(parent, name);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setToolTip(toolTip);
    p->setMinimumWidth(120);
    return p;
}

// Refills a list and leaves it with nothing selected. Qt selects the first item when items go into
// an empty list, so without the final reset a record with no code would seem to have the first
// one. The blocker keeps the list's own signals quiet meanwhile.
void fylla(QComboBox* listi, const QStringList& items)
{
    const QSignalBlocker blocker(listi);
    listi->clear();
    listi->addItems(items);
    listi->setCurrentIndex(-1);
}

// The first item that begins with the code; none for an empty code.
void velja(QComboBox* listi, const QString& kodi)
{
    forms::FinnaILista(listi, kodi);
}

// The tab-stop flag is the TabFocus bit of the focus policy. Labels have no focus policy by
// default, which is how panels in the tab table drop out of the Tab chain and the Enter walk.
bool hefurTabStopp(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

// Without the tab stop a control still takes the focus from a mouse click; Tab and enterGanga pass
// it by.
void setjaTabStopp(QWidget* w, bool a)
{
    w->setFocusPolicy(a ? Qt::StrongFocus : Qt::ClickFocus);
}

// A list, option or button of a lock: enabled, and a tab stop, together.
void virkja(QWidget* w, bool virkt)
{
    w->setEnabled(virkt);
    setjaTabStopp(w, virkt);
}

// "!@@@@-@@ &&&&&&&&": the municipality and settlement of the joined key,
// blank-padded, a hyphen between them and at most 8 characters after a blank.
QString stadgreinir(const records::Landeignarfaersla& f)
{
    // The parts are cut from the joined text by position, not by field, so the first two fields
    // have to come 4 and 2 characters wide. "1000", "01" and "23456789" give "1000-01 23456789";
    // an empty record gives blanks around the hyphen.
    const QString s = f.Sveitarfelag + f.Byggd + f.Greinitala;
    return s.left(4).leftJustified(4) + u'-' + s.mid(4, 2).leftJustified(2) + u' ' + s.mid(6, 8);
}

} // namespace

// The order matters: buildLayout comes first because setUpForm is handed Command5, and load comes
// last because it fills controls that must exist.
frmLand::frmLand(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmLand"),
                           .caption = QStringLiteral("Landeign - stofn"),
                           .tag = QStringLiteral("g"),
                           .fixedSize = true,
                           .cancel = Command5,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .activate = [this] { activate(); }});
    search::setKeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    // Loaded when first referenced: the filler writes into filled lists.
    load();
}

// --- Layout ---------------------------------------------------------------------------------

void frmLand::buildLayout()
{
    Frame3D1 = forms::control<QGroupBox>(this, QStringLiteral("Frame3D1"));
    txtPStadgr = forms::editField(Frame3D1, QStringLiteral("txtPStadgr"), QStringLiteral("Staðgreinir lóðar"));
    txtPHeiti = panel(Frame3D1, QStringLiteral("txtPHeiti"), QStringLiteral("Heiti lóðar"));
    datSdags = numberField(Frame3D1, QStringLiteral("datSdags"),
                           QStringLiteral("Dagsetning hvenær lóðin var fyrst skráð"));
    txtPBreytt = forms::editField(Frame3D1, QStringLiteral("txtPBreytt"),
                                 QStringLiteral("Hvenær lóð var síðast breytt"));
    auto* haus = new QGridLayout(Frame3D1);
    forms::labelledRow(haus, 0, QStringLiteral("Greinitala"), txtPStadgr);
    haus->addWidget(new QLabel(QStringLiteral("Heiti"), Frame3D1), 0, 2);
    haus->addWidget(txtPHeiti, 0, 3);
    forms::labelledRow(haus, 1, QStringLiteral("Skráð"), datSdags);
    haus->addWidget(new QLabel(QStringLiteral("Breytt"), Frame3D1), 1, 2);
    haus->addWidget(txtPBreytt, 1, 3);
    haus->setColumnStretch(3, 1);

    tabLand = forms::control<QTabWidget>(this, QStringLiteral("tabLand"));
    // The order of these pages must match FlipiStofn, FlipiMat and FlipiEigendur, since the code
    // compares those values with the current index.
    tabLand->addTab(buildStofn(), QStringLiteral("Sto&fn"));
    tabLand->addTab(buildMat(), QStringLiteral("&Mat"));
    tabLand->addTab(buildEigendur(), QStringLiteral("Eige&ndur"));
    // Connected after the pages are added: adding the first page makes it current and emits
    // currentChanged, which would run tabLandClick in the middle of construction.
    connect(tabLand, &QTabWidget::currentChanged, this, &frmLand::tabLandClick);

    Command5 = forms::commandButton(this, QStringLiteral("Command5"), QStringLiteral("Til &baka"),
                                   QStringLiteral("Loka mynd"));
    auto* takkar = new QHBoxLayout;
    takkar->addStretch();
    takkar->addWidget(Command5);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame3D1);
    v->addWidget(tabLand, 1);
    v->addLayout(takkar);

    // The design's tab order; the labels hold the positions left empty.
    const std::pair<int, QWidget*> rod[] = {
        {0, txtPStadgr},  {1, txtPLandnr},   {2, txtPHeinum}, {3, txtINotk},   {4, txtHTexti},
        {5, txtIFlk1},    {6, txtIFlk2},     {7, cmbGerd},    {8, cmbLmork},   {9, txtFFlmal},
        {10, optM2},      {11, optHa},       {12, cmbEigul},  {13, cmbEigul2}, {14, cmbEiguj},
        {15, cmbEiguj2},  {16, txtIHeimild}, {17, txtISkjal}, {18, datMdags},  {19, cmbTegmat},
        {20, txtIMheim},  {21, txtIMmadur},  {22, txtFLmat},  {23, txtFLproc}, {24, Command5},
        {25, tabLand},    {26, Frame3D1},    {27, txtPHeiti}, {28, datSdags},  {33, txtPGata},
        {48, txtPBreytt}, {55, sprEigendur}, {57, butLHeiti}, {58, butLNotk}};
    // The highest position in use is 58, so m_tabRod needs at least 59 places. Positions not in
    // the table have to be null, which the loop below and enterGanga both test for.
    for (const auto& [stadur, w] : rod)
        m_tabRod[size_t(stadur)] = w;
    // Qt chains the tab order pair by pair and links only widgets of the same window, so this has
    // to follow addTab, which brings the pages into the window. Controls without a tab stop at
    // this moment, such as txtIMmadur, are left out of the chain.
    QWidget* fyrri = nullptr;
    for (QWidget* w : m_tabRod) {
        if (!w || !hefurTabStopp(w))
            continue;
        if (fyrri)
            setTabOrder(fyrri, w);
        fyrri = w;
    }
}

QWidget* frmLand::buildStofn()
{
    // Made without a parent; addTab in buildLayout gives the page to the tab widget, which then
    // owns it and its controls.
    auto* page = new QWidget;
    txtPLandnr = forms::editField(page, QStringLiteral("txtPLandnr"), QStringLiteral("Númer landeignar"));
    txtPHeinum = numberField(page, QStringLiteral("txtPHeinum"), QStringLiteral("Númer götuheitis"));
    // The "..." buttons of the design do nothing.
    butLHeiti = forms::commandButton(page, QStringLiteral("butLHeiti"), QStringLiteral("..."));
    butLHeiti->setEnabled(false);
    txtPGata = panel(page, QStringLiteral("txtPGata"), QStringLiteral("Götuheiti"));
    txtINotk = numberField(page, QStringLiteral("txtINotk"), QStringLiteral("Númer notkunar"));
    txtHTexti = forms::editField(page, QStringLiteral("txtHTexti"), QStringLiteral("Notkunartexti"));
    butLNotk = forms::commandButton(page, QStringLiteral("butLNotk"), QStringLiteral("..."));
    // The width of four dots in the button's own font plus 12 pixels, which leaves a margin around
    // the three dots shown.
    for (QPushButton* b : {butLHeiti, butLNotk})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    labFlokkur = forms::control<QLabel>(page, QStringLiteral("labFlokkur"), QStringLiteral("Flokkur 1-2"));
    txtIFlk1 = numberField(page, QStringLiteral("txtIFlk1"), QString());
    txtIFlk2 = numberField(page, QStringLiteral("txtIFlk2"), QString());
    // Hidden but still live: SynaLandeign fills the two fields and StillaLandeignaflipa1 locks
    // them. They keep positions 5 and 6 in the tab table, and enterGanga steps over them because
    // they are not visible.
    for (QWidget* w : std::initializer_list<QWidget*>{labFlokkur, txtIFlk1, txtIFlk2})
        w->setVisible(false);
    cmbGerd = list(page, QStringLiteral("cmbGerd"), QStringLiteral("Undir hvað er lóðin notuð"));
    cmbLmork = list(page, QStringLiteral("cmbLmork"), QStringLiteral("Gildandi lóðarmörk"));
    txtFFlmal = numberField(page, QStringLiteral("txtFFlmal"), QStringLiteral("Stærð lóðar"));
    // The two buttons share the page as parent, so Qt treats them as one exclusive pair: checking
    // one unchecks the other.
    optM2 = forms::control<QRadioButton>(page, QStringLiteral("optM2"), QStringLiteral("m²"));
    optHa = forms::control<QRadioButton>(page, QStringLiteral("optHa"), QStringLiteral("ha"));
    optM2->setToolTip(QStringLiteral("Stærð lóðar skráð í fermetrum"));
    optHa->setToolTip(QStringLiteral("Stærð lóðar skráð í hekturum"));
    forms::setWindowTag(optM2, QStringLiteral("m²"));
    forms::setWindowTag(optHa, QStringLiteral("ha"));
    // This call supplies the owner labels and lists of both pairs, so it has to come before the
    // layout code that places them.
    buildOwnerKinds(page, QStringLiteral("Eignaréttur"));
    txtIHeimild =
        numberField(page, QStringLiteral("txtIHeimild"), QStringLiteral("Notkunarnúmer skráningaraðila"));
    txtISkjal = numberField(page, QStringLiteral("txtISkjal"),
                            QStringLiteral("Skjalnúmer skráningarskjals,lóðarsamnings eða annars"));

    auto* g = new QGridLayout(page);
    // r is the current grid row and moves on with the last widget added to a row. A control added
    // to an existing row must go in before that increment.
    int r = 0;
    forms::labelledRow(g, r++, QStringLiteral("Landeignanúmer"), txtPLandnr);
    forms::labelledRow(g, r, QStringLiteral("Nr.heitis"), txtPHeinum);
    g->addWidget(butLHeiti, r, 2);
    g->addWidget(txtPGata, r++, 3, 1, 2);
    forms::labelledRow(g, r, QStringLiteral("Notkun"), txtINotk);
    g->addWidget(txtHTexti, r, 3, 1, 2);
    g->addWidget(butLNotk, r++, 2);
    g->addWidget(labFlokkur, r, 0);
    g->addWidget(txtIFlk1, r, 1);
    g->addWidget(txtIFlk2, r++, 3);
    forms::labelledRow(g, r++, QStringLiteral("Gerð lóðar"), cmbGerd, 2);
    forms::labelledRow(g, r++, QStringLiteral("Landmörk"), cmbLmork, 2);
    forms::labelledRow(g, r++, QStringLiteral("Flatarmál"), txtFFlmal);
    auto* einingar = new QHBoxLayout;
    einingar->addWidget(optM2);
    einingar->addWidget(optHa);
    einingar->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Flatarmálsein."), page), r, 0);
    g->addLayout(einingar, r++, 1, 1, 2);
    // A farm's pair takes the places of a plot's: the page shows one pair.
    g->addWidget(labEigul, r, 0);
    g->addWidget(labEiguj, r, 0);
    g->addWidget(cmbEigul, r, 1, 1, 3);
    g->addWidget(cmbEiguj, r++, 1, 1, 3);
    g->addWidget(labEigul2, r, 0);
    g->addWidget(labEiguj2, r, 0);
    g->addWidget(cmbEigul2, r, 1, 1, 3);
    g->addWidget(cmbEiguj2, r++, 1, 1, 3);
    forms::labelledRow(g, r++, QStringLiteral("Skráningaraðili"), txtIHeimild);
    forms::labelledRow(g, r++, QStringLiteral("Stofnskjalsnúmer"), txtISkjal);
    g->setRowStretch(r, 1);
    g->setColumnStretch(4, 1);
    // The plot pair is the one on view at first; StillaEigendaheiti swaps the pairs once the kind
    // of parcel is known.
    for (QWidget* w : std::initializer_list<QWidget*>{labEiguj, cmbEiguj, labEiguj2, cmbEiguj2})
        w->setVisible(false);
    return page;
}

QWidget* frmLand::buildMat()
{
    auto* page = new QWidget;
    datMdags = numberField(page, QStringLiteral("datMdags"), QStringLiteral("Dagsetning mats"));
    cmbTegmat = list(page, QStringLiteral("cmbTegmat"), QStringLiteral("Skiptiaðferð lóðarmats"));
    txtIMheim =
        numberField(page, QStringLiteral("txtIMheim"), QStringLiteral("Notandanúmer skráningaraðila"));
    txtIMmadur = numberField(page, QStringLiteral("txtIMmadur"), QStringLiteral("Notandanúmer matsmanns"));
    // Takes the field out of the Tab chain and the Enter walk: from txtIMheim, Enter goes straight
    // to txtFLmat.
    setjaTabStopp(txtIMmadur, false);
    txtFLmat = numberField(page, QStringLiteral("txtFLmat"), QStringLiteral("Heildarmat lóðar"));
    txtFLproc = numberField(page, QStringLiteral("txtFLproc"), QStringLiteral("Lóðarprósenta"));

    auto* g = new QGridLayout(page);
    int r = 0;
    forms::labelledRow(g, r++, QStringLiteral("Dagsetning"), datMdags);
    forms::labelledRow(g, r++, QStringLiteral("Matsskipting"), cmbTegmat, 2);
    forms::labelledRow(g, r++, QStringLiteral("Heimild"), txtIMheim);
    forms::labelledRow(g, r++, QStringLiteral("Matsmaður"), txtIMmadur);
    forms::labelledRow(g, r++, QStringLiteral("Landmat"), txtFLmat);
    forms::labelledRow(g, r++, QStringLiteral("Lproc"), txtFLproc);
    g->setRowStretch(r, 1);
    g->setColumnStretch(3, 1);
    return page;
}

QWidget* frmLand::buildEigendur()
{
    auto* page = new QWidget;
    sprEigendur = forms::control<grid::SpreadGrid>(page, QStringLiteral("sprEigendur"), 1, 11);
    sprEigendur->setToolTip(QStringLiteral("Eigendur lóðar eða jarðar"));
    setUpEigendur(*sprEigendur);
    // The editor hides the reference and the tax share; the view shows every column.
    const std::pair<int, double> breiddir[] = {{EigTilv, 6}, {EigSkattahlf, 7}, {EigHeimSkatts, 4}};
    // Runs after setUpEigendur because it overrides the hidden state and the widths of these three
    // columns.
    for (const auto& [dalkur, breidd] : breiddir) {
        sprEigendur->setCol(dalkur);
        sprEigendur->setColHidden(false);
        sprEigendur->setColWidth(dalkur, breidd);
    }
    sprEigendur->setMinimumWidth(sprEigendur->widthInPixels(100));
    auto* v = new QVBoxLayout(page);
    v->addWidget(sprEigendur);
    return page;
}

// --- Load and activation ---------------------------------------------------------------------

void frmLand::load()
{
    records::gFaerslaBreytt = 0;
    // A failed read is reported and loading goes on, so the window still opens and the other lists
    // are filled.
    if (!records::SaekjaKoda(cmbTegmat, QStringLiteral("TEGLANDMAT"), 2, false))
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja gerð mats"), forms::vbCritical);
    if (!records::SaekjaKoda(cmbGerd, QStringLiteral("GERDLODAR"), 0, false))
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja gerð landeignar"), forms::vbCritical);
    for (QComboBox* c : {cmbTegmat, cmbGerd})
        c->setCurrentIndex(-1);
    fylla(cmbLmork, landmork());
    fylla(cmbEigul, eigendurLodar());
    fylla(cmbEigul2, umradendurLodar());
    fylla(cmbEiguj, eigendurJardar());
    fylla(cmbEiguj2, nytingJardar());

    txtPStadgr->setReadOnly(true);
    setjaTabStopp(txtPStadgr, false);
    // The match is exact here, so a record without a unit leaves both buttons off. SynaLandeign
    // sets them again and takes m² for whatever does not begin with "ha".
    const QString einingar = records::gLandeignarfaersla.Flatarmalseining;
    optHa->setChecked(einingar == QLatin1String("ha"));
    optM2->setChecked(einingar == QStringLiteral("m²"));
    // The first character of gDateSign separates the parts of a date, with a point when it is
    // empty. A "/" gives the hint dd/mm/yyyy and the mask 99/99/9999, with "_" in places not yet
    // filled. The mask is in place before SynaLandeign sets the date, so that text passes through
    // it.
    const QString skil = core::gDateSign.isEmpty() ? QStringLiteral(".") : core::gDateSign.left(1);
    datSdags->setPlaceholderText(QStringLiteral("dd") + skil + QStringLiteral("mm") + skil +
                                 QStringLiteral("yyyy"));
    datMdags->setInputMask(QStringLiteral("99") + skil + QStringLiteral("99") + skil +
                           QStringLiteral("9999;_"));
    forms::keepCursorInMask(datMdags);
    forms::newDateAfterClick(datMdags);
    forms::newDateAfterClick(datSdags);
    sprEigendur->setShadowColor(core::bgrColour(core::gSkuggalitur));
}

void frmLand::activate()
{
    forms::UpphafsstillaGlugga(this);
    forms::LokaUndirgluggum(this);
}

// --- Filling ---------------------------------------------------------------------------------

QString frmLand::landnr() const
{
    // The key comes from the tag, not from the text of the field: SynaLandeign puts Landnr in the
    // tag and the display form BirtLandnr in the text.
    return forms::windowTag(txtPLandnr);
}

QString frmLand::heiti() const
{
    return txtPHeiti->text();
}

// Copies the current record into the controls of the first two pages. It reads the name from
// gValinLandeign and the rest from gLandeignarfaersla, so both globals must describe the same
// parcel.
void frmLand::SynaLandeign()
{
    const records::Landeignarfaersla& f = records::gLandeignarfaersla;
    const QString nafn = records::gValinLandeign.Heiti;
    txtPStadgr->setText(stadgreinir(f));
    txtPHeiti->setText(nafn);
    setWindowTitle(QStringLiteral("Lóð/jörð - stofn - ") + nafn);
    txtPBreytt->setText(f.Breytt);
    datSdags->setText(f.Skrad);
    // Has to be set before the owners are read at the end of this method, because lesaEigendur
    // looks them up by this tag.
    forms::setWindowTag(txtPLandnr, f.Landnr);
    txtPLandnr->setText(f.BirtLandnr);
    txtPHeinum->setText(f.Heinum);
    txtHTexti->setText(f.Notkunartexti);
    txtINotk->setText(QString::number(f.Notkun));
    txtIFlk1->setText(QString::number(f.Flokkur1));
    txtIFlk2->setText(QString::number(f.Flokkur2));
    velja(cmbGerd, f.Gerd);
    velja(cmbLmork, f.Landmork);
    const bool hektarar = f.Flatarmalseining.startsWith(QLatin1String("ha"));
    // Qt does not let the checked button of an exclusive pair be unchecked directly. Going from ha
    // to m², the first call therefore changes nothing and the second moves the mark; both calls
    // are needed.
    optHa->setChecked(hektarar);
    optM2->setChecked(!hektarar);
    txtFFlmal->setText(core::PunktIKommu(f.Flatarmal));
    StillaEigendaheiti(f.Gerd);
    txtISkjal->setText(QString::number(f.Skjalnumer));
    txtIHeimild->setText(QString::number(f.Skraningaradili));
    txtPGata->setText(nafn);
    velja(cmbTegmat, f.Matsskipting);
    datMdags->setText(f.Matsdagur);
    txtIMheim->setText(QString::number(f.Matsheimild));
    txtIMmadur->setText(QString::number(f.Matsmadur));
    txtFLmat->setText(core::PunktIKommu(f.Landmat));
    txtFLproc->setText(core::PunktIKommu(f.Lodarprosenta));
    // An owners page on view shows the owners of the parcel now shown.
    if (tabLand->currentIndex() == FlipiEigendur)
        lesaEigendur();
}

// Shows the plot pair for a blank kind or "L" and the farm pair for other kinds. The kind comes
// from the argument, but the selected codes come from the current record.
void frmLand::StillaEigendaheiti(const QString& tegund)
{
    const records::Landeignarfaersla& f = records::gLandeignarfaersla;
    const bool lod = tegund.trimmed().isEmpty() || tegund == QLatin1String("L");
    for (QWidget* w : std::initializer_list<QWidget*>{cmbEigul, cmbEigul2, labEigul, labEigul2})
        w->setVisible(lod);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbEiguj, cmbEiguj2, labEiguj, labEiguj2})
        w->setVisible(!lod);
    // A missing character selects nothing.
    const QString& kodar = lod ? f.EigendurLodar : f.EigendurJardar;
    // The first character selects in the upper list and the second in the lower one: "24" picks
    // the item beginning with 2 above and the one beginning with 4 below, while "2" leaves the
    // lower list without a selection.
    velja(lod ? cmbEigul : cmbEiguj, kodar.mid(0, 1));
    velja(lod ? cmbEigul2 : cmbEiguj2, kodar.mid(1, 1));
}

// Two separate switches: hamur 1 makes the number and date fields read-only, so their text can
// still be selected and copied, while virkt enables or disables the lists, options and usage text.
// It also covers the fields of the valuation page.
void frmLand::StillaLandeignaflipa1(bool virkt, int hamur)
{
    for (QLineEdit* f : {txtINotk, txtIFlk1, txtIFlk2, txtFFlmal, txtIHeimild, txtISkjal, datMdags, txtIMheim,
                         txtIMmadur, txtFLmat, txtFLproc})
        f->setReadOnly(hamur == 1);
    butLNotk->setEnabled(virkt);
    for (QWidget* w : std::initializer_list<QWidget*>{txtHTexti, cmbGerd, cmbLmork, cmbEigul, cmbEigul2,
                                                      cmbEiguj, cmbEiguj2, optM2, optHa, cmbTegmat})
        virkja(w, virkt);
}

// Sets a subset of what StillaLandeignaflipa1 sets, so when both are called the later call decides
// for the valuation page.
void frmLand::StillaLandeignaflipa2(bool virkt, int hamur)
{
    for (QLineEdit* f : {datMdags, txtIMheim, txtIMmadur, txtFLmat, txtFLproc})
        f->setReadOnly(hamur == 1);
    virkja(cmbTegmat, virkt);
}

void frmLand::StillaLandeignaflipa3(bool ekkiNotad, int hamur)
{
    Q_UNUSED(ekkiNotad);
    // Here hamur goes straight to the grid as its operation mode; it is not compared with 1 as in
    // the other two locks.
    sprEigendur->setOperationMode(hamur);
}

// Called once the window is shown. The first page starts at txtINotk here, whereas a click on its
// tab or Enter on the tab strip goes to txtPHeinum.
void frmLand::setjaFyrstaFokus()
{
    switch (tabLand->currentIndex()) {
    case FlipiStofn:
        txtINotk->setFocus();
        break;
    case FlipiMat:
        datMdags->setFocus();
        break;
    default:
        forms::focusButton(Command5);
        break;
    }
}

void frmLand::lesaEigendur()
{
    records::SaekjaEigendur(landnr(), records::SaekjaEigendurLandeignar, *sprEigendur);
}

// Runs when the current page changes: it sets the page's title and focus, and reads the owners
// afresh each time their page is chosen. When the parcel is only being viewed, the focus goes to
// the close button instead of the grid.
void frmLand::tabLandClick(int flipi)
{
    switch (flipi) {
    case FlipiStofn:
        setWindowTitle(QStringLiteral("Landeign - stofn - ") + heiti());
        if (hefurTabStopp(txtPHeinum))
            txtPHeinum->setFocus();
        break;
    case FlipiMat:
        setWindowTitle(QStringLiteral("Landeign - mat - ") + heiti());
        if (hefurTabStopp(datMdags))
            datMdags->setFocus();
        break;
    default:
        setWindowTitle(QStringLiteral("Landeign - eigendur - ") + heiti());
        lesaEigendur();
        if (records::gLandeignarhamur == records::LandeignAdeinsSynd)
            forms::focusButton(Command5);
        else
            sprEigendur->setFocus();
        break;
    }
}

// --- Keyboard ---------------------------------------------------------------------------------

bool frmLand::previewKey(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    const int flipi = tabLand->currentIndex();
    // On the owners page Enter is left to the control that has the focus.
    if (flipi == FlipiEigendur)
        return false;
    const QWidget* fokus = focusWidget();
    if (fokus == tabLand->tabBar() || fokus == tabLand) {
        // The key goes on to the tab strip.
        (flipi == FlipiStofn ? static_cast<QWidget*>(txtPHeinum) : datMdags)->setFocus();
        return false;
    }
    enterGanga();
    return true;
}

// Enter moves the focus on through the page's controls in the window's tab
// order, past those that cannot take it, and from the page's last field
// back to its first.
void frmLand::enterGanga()
{
    const bool stofn = tabLand->currentIndex() == FlipiStofn;
    const auto stadur = [this](const QWidget* w) {
        for (int i = 0; i < Stadir; ++i)
            if (m_tabRod[size_t(i)] == w)
                return i;
        return -1;
    };
    // The first page starts at position 1, because position 0 is the read-only txtPStadgr in the
    // frame above the tabs. The valuation page starts at datMdags, position 18.
    const int fyrsti = stofn ? 1 : stadur(datMdags);
    const QWidget* sidasti = stofn ? static_cast<QWidget*>(txtISkjal) : txtFLproc;
    const QWidget* fokus = focusWidget();
    const int nu = stadur(fokus);
    // A control outside the table gives -1 and so starts the walk at position 0. In the locked
    // view, Enter on txtINotk (3) tries 4 to 8, finds them disabled or hidden, and stops at
    // txtFFlmal (9).
    int mark = nu == Stadir - 1 || fokus == sidasti ? fyrsti : nu + 1;
    // At most Stadir steps, so the walk ends with the focus unchanged when no control can take it.
    for (int skref = 0; skref < Stadir; ++skref, ++mark) {
        if (mark >= Stadir)
            mark = fyrsti;
        QWidget* w = m_tabRod[size_t(mark)];
        // The visibility test also keeps the walk on the current page, since controls on the other
        // pages are not visible.
        if (!w || !hefurTabStopp(w) || !w->isVisible() || !w->isEnabled())
            continue;
        // An unchecked option is passed over, so the m² and ha pair counts as one stop, at the
        // checked button.
        if (auto* o = qobject_cast<QRadioButton*>(w); o && !o->isChecked())
            continue;
        w->setFocus();
        return;
    }
}

// --- The opener -------------------------------------------------------------------------------

void registerRegisterView()
{
    // The window is filled and locked before it is shown, and the focus is set after that. The
    // arguments false and 1 disable the lists and make the fields read-only.
    forms::setOpener(forms::keys::frmLand, [] {
        frmLand& w = forms::instance<frmLand>();
        w.SynaLandeign();
        w.StillaLandeignaflipa1(false, 1);
        w.StillaLandeignaflipa2(false, 1);
        w.StillaLandeignaflipa3(false, 1);
        core::mainWindowLink().showChild(&w);
        w.setjaFyrstaFokus();
        w.update();
        // Cleared last, so that nothing done while filling and opening the window is left counted
        // as a change to the record.
        records::gFaerslaBreytt = 0;
    });
}

} // namespace parcels
