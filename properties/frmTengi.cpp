/*
 * Shows one parcel (land unit) in a window with three tabs: its connection records with the units
 * of each, its valuation units, and its properties with their owners. An opener calls load(),
 * which reads the heading and the connection records, and tabLodClick() reads the other two tabs
 * each time they are entered. The land number key sits in the window tag of labLandnr and goes out
 * with the requests, while the label's text is the number for display. prHeiti, prHeinum and
 * prLandnr hold the parcel's own heading, because the owners tab may put another name and name
 * number in the labels. Double clicks, buttons and the pop-up menu lead from the grids to other
 * windows, which get the key and cells of the chosen row.
 */
#include "properties/frmTengi.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroom.h"
#include "forms/windowroutines.h"
#include "grid/columnfit.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/rowtexts.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "properties/frmAllarFasteignir.h"
#include "properties/linkpanel.h"
#include "properties/ownertab.h"
#include "properties/propertygrids.h"
#include "properties/propertylist.h"
#include "properties/requests.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "valuation/valuationparts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include <vector>

namespace properties {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

// Stands in the heading until load() puts a name there, or an empty text when its request fails.
const QString Fannst = QStringLiteral("Fannst ekki");
// Starting row count of the grids made by tafla(). The loaders later cut a grid to the rows they
// read plus one empty row.
constexpr int HannadarRadir = 500;
// Rows of the connection-record lists are read this long at the most.
constexpr int TengiLesStaerd = 80;
// Read size for the valuation units only; the two connection lists use TengiLesStaerd.
constexpr int YfirlitLesStaerd = 350;
// Least width and height of the window's content, in twips. Form_Resize() enforces them, and the
// window is set up 600 twips taller than the least height.
constexpr int MinnstaBreidd = 16290;
constexpr int MinnstaHaed = 7185;

// These are tab indexes, so the values must follow the order of the addTab calls in buildLayout();
// tabLodClick() switches on them.
enum Flipi { TengiFlipi = 0, MatseiningaFlipi = 1, EigendaFlipi = 2 };

// The connection records of the parcel.
const GridColumn Tengifaerslur[] = {
    {.header = QStringLiteral("Mhl-eign."), .width = 9.13, .maxLength = 8},
    {.header = QStringLiteral("Teg."), .width = 3.87, .kind = SpreadGrid::CellTypePic, .mask = QStringLiteral("X")},
    {.header = QStringLiteral("Notkun"), .width = 18.5, .maxLength = 25},
    {.header = QStringLiteral("Birt m²"),
     .width = 10.62,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 999999,
     .decimals = 1},
    {.header = QStringLiteral("Flmpro"), .maxLength = 60},
    {.header = QStringLiteral("Matseininganr."),
     .width = 9.62,
     .kind = SpreadGrid::CellTypeInteger,
     .min = 0,
     .max = 9999999},
};

// The units of one connection record.
const GridColumn Einingar[] = {
    {.header = QStringLiteral("Lok."), .width = 2.62, .maxLength = 1},
    {.header = QStringLiteral("Mhl.- ein."),
     .width = 7.37,
     .kind = SpreadGrid::CellTypePic,
     .mask = QStringLiteral("XX-XXXXX")},
    {.header = QStringLiteral("Eignarh."), .width = 5.37, .maxLength = 6},
    {.header = QStringLiteral("Notk."), .width = 3.87, .kind = SpreadGrid::CellTypeInteger, .min = 0, .max = 999},
    {.header = QStringLiteral("Texti"), .width = 14.25, .maxLength = 25},
    {.header = QStringLiteral("Birt m²"), .width = 8.62, .maxLength = 60},
    {.header = QStringLiteral("Br.m²"), .width = 8.75, .maxLength = 60},
    {.header = QStringLiteral("Br.m³"), .width = 8.5, .maxLength = 60},
};

// The valuation units of the parcel.
enum {
    // Grid columns count from 1, so a column's place in the grid's model is its number less 1. The
    // order must match both the Matseiningar table and the Reitir list in fasteYfirlit(). A new
    // column needs an entry in all three, and MatseiningaDalkar must go on naming the last one,
    // now 22.
    fMatsnr = 1,
    fStadsetning,
    fHeiti,
    fNotkun,
    fStaerd,
    fMstig,
    fByggar,
    fBrunabotamat,
    fEst,
    fAest,
    fAlagning,
    fHusmat,
    fLodarmat,
    fBstig,
    fByggar2,
    fEfni,
    fGerd,
    fSkattflokkur,
    fGerdLandeignar,
    fProsMatshl,
    fProsLandeign,
    fHeitinumer,
    MatseiningaDalkar = fHeitinumer
};
// Columns of width 0 take no room but are still filled from the reply. Items of a list cell are
// parted by tabs. Three of the four lists end in a blank item, which fasteYfirlit() chooses for an
// empty field; the tax class list has none, so there an empty field chooses nothing.
const GridColumn Matseiningar[] = {
    {.header = QStringLiteral("Matseininganr."), .width = 9.37, .kind = SpreadGrid::CellTypeInteger, .min = 0, .max = 9999999},
    {.header = QStringLiteral("Staðsetn."), .width = 6.25, .maxLength = 8},
    {.header = QStringLiteral("Heiti"), .width = 17.75, .maxLength = 110},
    {.header = QStringLiteral("Notkun"), .width = 9.62, .maxLength = 20},
    {.header = QStringLiteral("Stærð"), .width = 8, .maxLength = 60},
    {.header = QStringLiteral("Mstig"), .width = 4.25, .kind = SpreadGrid::CellTypePic, .mask = QStringLiteral("X")},
    {.header = QStringLiteral("Bygg.ár"), .width = 6.37, .maxLength = 4},
    {.header = QStringLiteral("Brunab.mat"), .width = 0, .maxLength = 60},
    {.header = QStringLiteral("Est"), .width = 0, .maxLength = 60},
    {.header = QStringLiteral("Aest"), .width = 0, .maxLength = 60},
    {.header = QStringLiteral("Álagn.st."), .width = 0, .maxLength = 60},
    {.header = QStringLiteral("Húsmat"), .width = 0, .maxLength = 60},
    {.header = QStringLiteral("Lóðarmat"), .width = 0, .maxLength = 60},
    {.header = QStringLiteral("Bstig"), .width = 4.62, .kind = SpreadGrid::CellTypePic, .mask = QStringLiteral("XX")},
    {.header = QStringLiteral("B.ár2"), .width = 5.75, .kind = SpreadGrid::CellTypePic, .mask = QStringLiteral("XXXX")},
    {.header = QStringLiteral("Efni útvegg."),
     .width = 10,
     .kind = SpreadGrid::CellTypeComboBox,
     .comboItems = QStringLiteral("1: Steypa\t2: Holsteinn\t3: Múrsteinn\t4: Forsteypt\t5: Timbur\t6: Stál\t"
                                  "7: Steypt+timbur\t8: Steypt+hlaðið\t9: Steypt+málmur\t0: Annað\t ")},
    {.header = QStringLiteral("Gerð."),
     .width = 10,
     .kind = SpreadGrid::CellTypeComboBox,
     .comboItems = QStringLiteral("0: Útihús/annað\t1: Einbýlishús\t2: Sérbýlishús\t3: Sambýlishús\t"
                                  "4: Bílskúr/skúr\t5: Sumarhús\t6: Versl/skrifst.hús\t7: Iðnaðarhús\t"
                                  "8: Vörugeymsla\t9: Sérh.eign\t ")},
    {.header = QStringLiteral("Skattfl."),
     .width = 9,
     .kind = SpreadGrid::CellTypeComboBox,
     .comboItems = QStringLiteral("A: Íbúðarhús\tB: Ríkiseign\tC: Atvinnuhús\t0: Undanþegið")},
    {.header = QStringLiteral("Gerð landeignar"),
     .width = 7.12,
     .kind = SpreadGrid::CellTypeComboBox,
     .comboItems = QStringLiteral("J: Jörð\tL: Lóð\tS: Skiki\t ")},
    {.header = QStringLiteral("% í matshl"), .width = 7.5, .maxLength = 60},
    {.header = QStringLiteral("% í landeign"), .width = 7, .maxLength = 60},
    {.header = QStringLiteral("Heitinúmer"), .width = 7.75, .kind = SpreadGrid::CellTypeInteger, .min = 0, .max = 9999999},
};

// The properties, their units and owners: eight columns shown, the keys hidden.
constexpr int EignaDalkar = 18;
GridColumn eignadalkur(const QString& header, double width, int align = -1)
{
    return {.header = header, .width = width, .kind = SpreadGrid::CellTypeStaticText, .align = align};
}
// The headers carry two names because property rows and owner rows share the columns. Eight
// entries are shown and ten hidden, which makes EignaDalkar 18; a nineteenth entry would not
// compile, while a missing one would leave a default column at the end.
const GridColumn Eignir[EignaDalkar] = {
    eignadalkur(QStringLiteral("Fasteignanúmer / Kennitala"), 11),
    eignadalkur(QStringLiteral("Staðfang / Nafn"), 21),
    eignadalkur(QStringLiteral("Merking / Eignr"), 8),
    eignadalkur(QStringLiteral("Lýsing"), 20),
    eignadalkur(QStringLiteral("Stærð / Eig%"), 10, SpreadGrid::TypeHAlignRight),
    eignadalkur(QStringLiteral("Eining"), 5),
    eignadalkur(QStringLiteral("Fasteignamat / Kaupdagur"), 10, SpreadGrid::TypeHAlignRight),
    eignadalkur(QStringLiteral("Brunabótamat / Afhent dags"), 10, SpreadGrid::TypeHAlignRight),
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
    {.hidden = true},
};

SpreadGrid* tafla(const QString& nafn, std::span<const GridColumn> dalkar, const QString& abending)
{
    // The grid is made without a parent; the tab's layout takes it over when it is added there.
    SpreadGrid* g = listaTafla(nullptr, nafn, dalkar, HannadarRadir);
    g->setToolTip(abending);
    return g;
}

// The grid in the window's colours, its headers in the user's shadow colour.
void gluggalitir(QWidget& gluggi, SpreadGrid& g)
{
    // The palette is copied, changed in two roles and set back, so the grid's other colours stay
    // as they were.
    QPalette litir = g.palette();
    litir.setColor(QPalette::Base, gluggi.palette().color(QPalette::Base));
    litir.setColor(QPalette::Text, gluggi.palette().color(QPalette::Text));
    g.setPalette(litir);
    g.setShadowColor(core::bgrColour(core::gSkuggalitur));
}

// Reads TAB rows into the grid from row 1, ten rows ahead; the grid ends with
// one empty row.
void limaRadir(SpreadGrid& g, core::Reply& svar)
{
    // Reading goes on from where the reply stands. In load() the heading row is already taken, so
    // row 1 gets the first connection record.
    int rod = 1;
    while (svar.next()) {
        grid::LimaILinu(g, rod, svar.row().line());
        ++rod;
        // Rows are added before the next one is written, so the row to fill is there. With 500
        // rows, writing row 499 makes rod 500, and the grid grows to 510.
        if (rod >= g.MaxRows())
            g.setMaxRows(rod + 10);
    }
    // rod is now one past the last row read: three rows read leave four, the fourth empty, and an
    // empty reply leaves a single empty row.
    g.setMaxRows(rod);
}

} // namespace

frmTengi::frmTengi(QWidget* parent) : QWidget(parent)
{
    // The controls must exist first: setUpForm() is handed Command1, and Form_Load() touches the
    // grids of all three tabs.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmTengi"),
                            .caption = QStringLiteral("Tengifærslur"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = MinnstaBreidd,
                            .heightTwips = MinnstaHaed + 600,
                            .cancel = Command1,
                            .centreOnLoad = true,
                            .restoreOnActivate = true,
                            .load = [this] { Form_Load(); }});
    // Escape and "Til &baka" close the link panel first.
    disconnect(Command1, &QPushButton::clicked, nullptr, nullptr);
    // The disconnect above drops every connection of this signal, so this one has to be made after
    // it, and both after setUpForm().
    connect(Command1, &QPushButton::clicked, this, &frmTengi::Command1Click);
    connect(butStadfesting, &QToolButton::clicked, this, &frmTengi::butStadfestingClick);
    // Connected only after buildLayout() has added the tabs. QTabWidget reports a change of tab
    // when its first tab is added, and tabLodClick() would then run on a window half built.
    connect(tabLod, &QTabWidget::currentChanged, this, [this] { tabLodClick(); });
}

void frmTengi::buildLayout()
{
    labHeiti = forms::fontLabel(this, QStringLiteral("labHeiti"), Fannst, 12, true);
    labHeiti->setWordWrap(true);
    Label4 = forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Landeignanúmer:"));
    // The text is the land number as displayed, while the window tag of this label holds the key.
    // Requests and openers take the tag; only titles and display use the text.
    labLandnr = forms::fontLabel(this, QStringLiteral("labLandnr"), QString(), 12, true);
    Label3 = forms::control<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Heitinúmer"));
    labHeinum = forms::fontLabel(this, QStringLiteral("labHeinum"), QStringLiteral("0"), 12, true);
    labSveit = forms::control<QLabel>(this, QStringLiteral("labSveit"));
    // Never shown by this window. It is handed to the owner tab's helper, so it has to be created
    // before eigendaFlipi() runs below.
    txtist120 = forms::editField(this, QStringLiteral("txtist120"));
    txtist120->hide();

    tabLod = forms::control<QTabWidget>(this, QStringLiteral("tabLod"));
    // The tab's letter is not T, which opens the main window's "&Tilkynningar".
    tabLod->addTab(tengiFlipi(), QStringLiteral("Tengif&ærslur"));
    tabLod->addTab(matseiningaFlipi(), QStringLiteral("&Matseiningar"));
    tabLod->addTab(eigendaFlipi(), QStringLiteral("&Eigendur"));

    frmSummur = forms::control<QGroupBox>(this, QStringLiteral("frmSummur"));
    fSumTxt1 = forms::control<QLabel>(frmSummur, QStringLiteral("fSumTxt1"));
    fSumTxt2 = forms::control<QLabel>(frmSummur, QStringLiteral("fSumTxt2"));
    FjFastTxt = forms::control<QLabel>(frmSummur, QStringLiteral("FjFastTxt"));
    labSBruni = forms::control<QLabel>(frmSummur, QStringLiteral("labSBruni"));
    auto* summur = new QGridLayout(frmSummur);
    int dalkur = 0;
    for (auto [heiti, gildi] : {std::pair{QStringLiteral("Fasteignamat"), fSumTxt1},
                                {QStringLiteral("Fermetrar"), fSumTxt2},
                                {QStringLiteral("Fj.eigna"), FjFastTxt},
                                {QStringLiteral("Br.mat."), labSBruni}}) {
        gildi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summur->addWidget(new QLabel(heiti, frmSummur), 0, dalkur);
        // The caption in row 0 and its value in row 1 share a column; dalkur moves on only after
        // both are placed.
        summur->addWidget(gildi, 1, dalkur++);
    }
    // The sums belong to the owners tab: eigendur() shows the box, and the other two tabs hide it
    // again.
    frmSummur->hide();

    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"),
                                    QStringLiteral("Loka glugga"));
    butStadfesting = forms::control<QToolButton>(this, QStringLiteral("butStadfesting"));
    butStadfesting->setText(QStringLiteral("Staðfesta"));
    butStadfesting->setToolTip(QStringLiteral("Staðfesta skráningu yfir í matsgrunn"));
    forms::setControlKind(butStadfesting, forms::ControlKind::Button3D);

    auto* haus = new QGridLayout;
    haus->addWidget(labHeiti, 0, 0, 1, 4);
    haus->addWidget(Label4, 1, 0);
    haus->addWidget(labLandnr, 1, 1);
    haus->addWidget(Label3, 1, 2);
    haus->addWidget(labHeinum, 1, 3);
    haus->addWidget(labSveit, 2, 0, 1, 4);
    // Column 4 holds nothing and takes all the spare width, which keeps the labels in columns 0 to
    // 3 together on the left.
    haus->setColumnStretch(4, 1);
    auto* efst = new QHBoxLayout;
    efst->addLayout(haus, 1);
    efst->addWidget(frmSummur);
    auto* nedst = new QHBoxLayout;
    nedst->addWidget(butStadfesting);
    nedst->addStretch(1);
    nedst->addWidget(Command1);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(efst);
    allt->addWidget(tabLod, 1);
    allt->addLayout(nedst);
}

QWidget* frmTengi::tengiFlipi()
{
    auto* flipi = new QWidget;
    sprStengi = tafla(QStringLiteral("sprStengi"), Tengifaerslur, QStringLiteral("Eignir"));
    sprBrein = tafla(QStringLiteral("sprBrein"), Einingar, QStringLiteral("Notaeiningar eignar"));
    butTengja = forms::commandButton(flipi, QStringLiteral("butTengja"), QStringLiteral("Teng&ja"),
                                     QStringLiteral("Tengja einingu milli matshluta"));
    // Stays off until Form_Load() has looked at the user's write permission.
    butTengja->setEnabled(false);

    panTengi = new LinkPanel(*this, flipi);
    connect(butTengja, &QPushButton::clicked, panTengi, &LinkPanel::opna);
    connect(sprStengi, &SpreadGrid::LeaveCell, this,
            [this](int, int rod, int, int nyRod, bool&) { sprStengiLeaveCell(rod, nyRod); });
    connect(sprStengi, &SpreadGrid::DblClick, this, &frmTengi::sprStengiDblClick);

    auto* vinstri = new QVBoxLayout;
    // The two grids share the height 49 to 35: of 840 pixels the records get 490 and the units
    // below them 350.
    vinstri->addWidget(sprStengi, 49);
    vinstri->addWidget(sprBrein, 35);
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(butTengja);
    hnappar->addStretch(1);
    vinstri->addLayout(hnappar);
    auto* l = new QHBoxLayout(flipi);
    l->addLayout(vinstri, 1);
    l->addWidget(panTengi);
    return flipi;
}

QWidget* frmTengi::matseiningaFlipi()
{
    auto* flipi = new QWidget;
    // Read-only: every cell locked, rows the fill adds too.
    std::vector<GridColumn> laestir(std::begin(Matseiningar), std::end(Matseiningar));
    for (GridColumn& c : laestir)
        c.locked = true;
    sprFaste = tafla(QStringLiteral("sprFaste"), laestir, QStringLiteral("Matseiningar á landeign"));
    butSum = forms::commandButton(flipi, QStringLiteral("butSum"), QStringLiteral("S&ummur"),
                                  QStringLiteral("Flytja summutölur yfir á matseiningar"));
    butBreyta = forms::commandButton(flipi, QStringLiteral("butBreyta"), QStringLiteral("B&reyta"),
                                     QStringLiteral("Breyta matseiningu"));
    cmdSkodaSkjol = forms::commandButton(flipi, QStringLiteral("cmdSkodaSkjol"), QStringLiteral("Skjöl"));
    cmdFasteign = forms::commandButton(flipi, QStringLiteral("cmdFasteign"), QStringLiteral("Fasteignir"));
    // Entering the tab enables them; "Skjöl" once its report is there.
    for (QPushButton* b : {butSum, butBreyta, cmdSkodaSkjol})
        b->setEnabled(false);
    // Several units are selected for the main window's pop-up.
    sprFaste->setOperationMode(SpreadGrid::OperationModeExtended);
    connect(cmdFasteign, &QPushButton::clicked, this, [] { synaAllarFasteignir(); });
    connect(butBreyta, &QPushButton::clicked, this, &frmTengi::butBreytaClick);
    connect(butSum, &QPushButton::clicked, this, &frmTengi::butSumClick);
    connect(cmdSkodaSkjol, &QPushButton::clicked, this, &frmTengi::cmdSkodaSkjolClick);
    connect(sprFaste, &SpreadGrid::DblClick, this, &frmTengi::sprFasteDblClick);
    connect(sprFaste, &SpreadGrid::MouseDown, this, &frmTengi::sprFasteMouseDown);
    auto* hnappar = new QHBoxLayout;
    for (QPushButton* b : {butBreyta, butSum, cmdSkodaSkjol, cmdFasteign})
        hnappar->addWidget(b);
    hnappar->addStretch(1);
    auto* l = new QVBoxLayout(flipi);
    l->addWidget(sprFaste, 1);
    l->addLayout(hnappar);
    return flipi;
}

QWidget* frmTengi::eigendaFlipi()
{
    auto* flipi = new QWidget;
    FastSpread = tafla(QStringLiteral("FastSpread"), Eignir, QString());
    butESkra = forms::commandButton(flipi, QStringLiteral("butESkra"), QStringLiteral("S&krá"),
                                    QStringLiteral("Skrá nýjan eiganda"));
    butEBreyta = forms::commandButton(flipi, QStringLiteral("butEBreyta"), QStringLiteral("Bre&yta"),
                                      QStringLiteral("Breyta skráningu á eiganda"));
    butEEyda = forms::commandButton(flipi, QStringLiteral("butEEyda"), QStringLiteral("Ey&ða"),
                                    QStringLiteral("Eyða eiganda"));
    cmdEndursaekja = forms::commandButton(
        flipi, QStringLiteral("cmdEndursaekja"), QStringLiteral("Endursækja"),
        QStringLiteral("Sækja eigendur fyrir eign upp á nýtt.  Við það er núverandi eigendum eytt og nýjir "
                       "sóttir samkvæmt m.a. þinglýsingu."));
    CmdTengjaFasteignir = forms::commandButton(
        flipi, QStringLiteral("CmdTengjaFasteignir"), QStringLiteral("Te&ngja"),
        QStringLiteral("Tengja aukaeign við aðaleign. Stofna og sameina fasteignir."));
    cmdthinglyst = forms::commandButton(flipi, QStringLiteral("cmdthinglyst"), QStringLiteral("Þinglýst skjöl"),
                                        QStringLiteral("Skoða þinglýst skjöl"));
    // The owner buttons follow the grid's rows; the property actions come
    // with their own work.
    for (QPushButton* b : {butESkra, butEBreyta, butEEyda, CmdTengjaFasteignir, cmdthinglyst})
        b->setEnabled(false);
    cmdEndursaekja->hide();
    // The helper works on the same grid and buttons as this window, so they must all be created
    // before this line. It is told through fyllt() when the grid has been filled anew, and answers
    // for the marked owners and the first row.
    eigendaflipi = new Eigendaflipi(*this, {.FastSpread = FastSpread,
                                            .butESkra = butESkra,
                                            .butEBreyta = butEBreyta,
                                            .butEEyda = butEEyda,
                                            .cmdEndursaekja = cmdEndursaekja,
                                            .CmdTengjaFasteignir = CmdTengjaFasteignir,
                                            .cmdthinglyst = cmdthinglyst,
                                            .txtist120 = txtist120});
    auto* hnappar = new QHBoxLayout;
    for (QPushButton* b : {butESkra, butEBreyta, butEEyda, cmdEndursaekja, CmdTengjaFasteignir, cmdthinglyst})
        hnappar->addWidget(b);
    hnappar->addStretch(1);
    auto* l = new QVBoxLayout(flipi);
    l->addWidget(FastSpread, 1);
    l->addLayout(hnappar);
    return flipi;
}

void frmTengi::Form_Load()
{
    cmdFasteign->show();
    // The link panel's grid is coloured here too, although the panel owns it, so that all five
    // grids look alike.
    for (SpreadGrid* g : {sprStengi, sprBrein, panTengi->sprSaman, sprFaste, FastSpread})
        gluggalitir(*this, *g);
    grid::LaesaToflu(sprFaste, true);
    records::gFaerslaBreytt = 0;
    // Two separate conditions: write permission decides whether the button can be pressed, and the
    // setting for linking properties whether it is seen at all. tabLodClick() applies both again
    // after each change of tab.
    butTengja->setEnabled(core::gSkrifheimild != 0);
    butTengja->setVisible(core::gbTengingEigna);
}

QSize frmTengi::Form_Resize(QSize twips)
{
    // Each side is raised to its least value on its own and never lowered: 15000 by 8000 twips
    // becomes 16290 by 8000.
    return {std::max(twips.width(), MinnstaBreidd), std::max(twips.height(), MinnstaHaed)};
}

void frmTengi::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Inside the main window it is the surrounding subwindow that must be resized; standing alone,
    // the widget is its own window.
    QWidget* gluggi = forms::subWindowOf(this) ? static_cast<QWidget*>(forms::subWindowOf(this)) : this;
    // m_staerd is set while this method itself resizes the window, which would otherwise bring it
    // back here in the middle of the correction. A minimised window is rightly smaller than the
    // least size and is left alone.
    if (m_staerd || gluggi->isMinimized())
        return;
    const QSize twips(int(forms::pixelsToTwipsX(width(), this)), int(forms::pixelsToTwipsY(height(), this)));
    const QSize rett = Form_Resize(twips);
    if (rett == twips)
        return;
    m_staerd = true;
    const QSize punktar(forms::twipsToPixelsX(rett.width(), this), forms::twipsToPixelsY(rett.height(), this));
    // Only the difference is added, so the subwindow keeps the room for its frame. If the content
    // is 900 pixels wide and needs 1086, a subwindow of 910 becomes 1096.
    if (gluggi != this)
        gluggi->resize(gluggi->size() + (punktar - size()));
    else
        resize(punktar);
    m_staerd = false;
}

void frmTengi::tabLodClick()
{
    // Puts the parcel's own name number and name back, since eigendur() may have replaced them
    // with those of a selected unit.
    labHeinum->setText(prHeinum);
    labHeiti->setText(prHeiti);
    const QString lykill = forms::windowTag(labLandnr);
    switch (tabLod->currentIndex()) {
    case TengiFlipi:
        setWindowTitle(QStringLiteral("Yfirlit - tengifærslur,") + prHeiti + QStringLiteral(", ") + prLandnr);
        frmSummur->hide();
        break;
    case MatseiningaFlipi:
        // The units are read anew on each entry to the tab, so changes made elsewhere show up
        // after a switch away and back.
        fasteYfirlit(lykill);
        butSum->setEnabled(core::gSkrifheimild != 0);
        butBreyta->setEnabled(true);
        // The documents button works only when some part of the program has registered an opener
        // for that window.
        cmdSkodaSkjol->setEnabled(forms::hasOpener(forms::keys::PrentaSkjolAEign));
        frmSummur->hide();
        sprFaste->setFocus();
        setWindowTitle(QStringLiteral("Yfirlit - matseiningar, ") + prHeiti + QStringLiteral(", ") + prLandnr);
        break;
    case EigendaFlipi:
        eigendur();
        break;
    default:
        break;
    }
    butTengja->setEnabled(core::gSkrifheimild != 0);
    butTengja->setVisible(core::gbTengingEigna);
}

// Tab 2: the properties of the name number of the unit in view on tab 1
// (the heading's when it has none), with the owner buttons decided by row 1.
void frmTengi::eigendur()
{
    core::SkrifaLogg(QStringLiteral("Eigendur sækja í tab"));
    setWindowTitle(QStringLiteral("Yfirlit - eignir og eigendur, ") + prHeiti + QStringLiteral(", ") + prLandnr);

    // tabLodClick() has just reset both labels, so these are the parcel's own values, used when no
    // unit gives another name number.
    QString heinum = labHeinum->text();
    QString heiti = labHeiti->text();
    const int virk = sprFaste->ActiveRow();
    // With no active row, or on the empty last row, the text is empty and the heading's number
    // stands.
    const QString valid = virk > 0 ? sprFaste->GetText(fHeitinumer, virk).trimmed() : QString();
    // The name is looked up only for a number that differs from the heading's; otherwise the name
    // already shown belongs to it.
    if (!valid.isEmpty() && valid != heinum) {
        heinum = valid;
        heiti = records::FaHeiti(valid);
    }
    {
        const forms::Bidbendill bid(this);
        // The labels come before the filling, because fyllaEignir() takes the name number from
        // labHeinum.
        labHeinum->setText(heinum);
        labHeiti->setText(heiti);
        core::SkrifaLogg(QStringLiteral("frmTengi.tablod eigendur fyllaEignir "));
        fyllaEignir();
        core::SkrifaLogg(QStringLiteral("frmTengi.tablod athEigandaskraningu"));
        // Has to follow the filling: the owner buttons are decided from the rows now in the grid.
        eigendaflipi->fyllt();
    }
    frmSummur->setTitle(labHeiti->text());
    frmSummur->show();
    rymiFyrirEigendur();
    FastSpread->setFocus();
}

QString frmTengi::landnr() const
{
    return forms::windowTag(labLandnr);
}

QList<frmTengi::ValinEining> frmTengi::valdarEiningar() const
{
    // Grid row r is row r - 1 of the model, and a row counts as selected when its first cell is.
    // Each entry takes the unit number, place and usage from columns 1, 2 and 4. The list is empty
    // when nothing is selected.
    QList<ValinEining> einingar;
    const QItemSelectionModel* val = sprFaste->selectionModel();
    for (int r = 1; r <= sprFaste->MaxRows(); ++r)
        if (val->isSelected(sprFaste->model()->index(r - 1, 0)))
            einingar.append({sprFaste->GetText(1, r), sprFaste->GetText(2, r), sprFaste->GetText(4, r)});
    return einingar;
}

QString frmTengi::birtLandnr() const
{
    // This is the number for display; landnr() gives the key that requests need.
    return labLandnr->text();
}

QString frmTengi::heitinumer() const
{
    return labHeinum->text();
}

void frmTengi::fyllaEignir()
{
    // Whoever calls this must have set labHeinum first, as its text is the only argument.
    fyllaEignir(labHeinum->text());
}

void frmTengi::rymiFyrirEigendur()
{
    // The window grows until the owners' columns show whole, as far as the
    // main window has room; it never shrinks for them.
    forms::widenWindow(this, grid::widthForColumns(*FastSpread) - FastSpread->width());
}

// --- Tab 1 -----------------------------------------------------------------------------------

// The valuation unit of a row in its window; the window refills tab 1 when
// it closes after a change.
void frmTengi::opnaMatseiningu(int rod)
{
    const forms::Bidbendill bid(this);
    // fasteYfirlit() writes the place as two characters, a blank and the rest, so left(2) takes
    // back the first part: "01 0101" gives "01".
    forms::open(forms::keys::LesaMatseiningu, forms::windowTag(labLandnr),
                sprFaste->GetText(fStadsetning, rod).left(2), sprFaste->GetText(fMatsnr, rod),
                valuation::TagYfirlit);
}

void frmTengi::butBreytaClick()
{
    const int rod = sprFaste->ActiveRow();
    if (rod < 1)
        return;
    sprFaste->setRow(rod);
    // The grid ends with an empty row, which can be the active one; without a unit number there is
    // nothing to open.
    if (sprFaste->GetText(fMatsnr, rod).trimmed().isEmpty())
        return;
    // The municipality is passed in a global variable rather than as an argument, so it must be
    // set before the window opens.
    records::gSveitarfelag = labSveit->text();
    opnaMatseiningu(rod);
}

void frmTengi::sprFasteDblClick(int, int rod)
{
    // A double click on the header comes with row 0 and is ignored, as is any double click by a
    // user without this right. The row must also have the first part of its place, besides a unit
    // number.
    if (!core::gbBreytaStofnhluta || rod < 1)
        return;
    if (sprFaste->GetText(fMatsnr, rod).trimmed().isEmpty() ||
        sprFaste->GetText(fStadsetning, rod).left(2).trimmed().isEmpty())
        return;
    opnaMatseiningu(rod);
}

void frmTengi::cmdSkodaSkjolClick()
{
    // The documents of the selected unit, or of the parcel on a row without one.
    const int rod = sprFaste->ActiveRow();
    const QString numer = rod >= 1 ? sprFaste->GetText(1, rod).trimmed() : QString();
    forms::open(forms::keys::PrentaSkjolAEign, numer.isEmpty() ? forms::windowTag(labLandnr) : numer);
}

void frmTengi::butSumClick()
{
    const forms::Bidbendill bid(this);
    // The same text is shown in the question and sent as the argument of the request, so the user
    // confirms the very key that is used.
    const QString texti = core::argText({forms::windowTag(labLandnr)});
    if (forms::iMsgBox(QStringLiteral("Endurreikna summur á fasteignir ") + texti, forms::vbYesNo + forms::vbQuestion) !=
        forms::vbYes)
        return;
    // Any answer but 0 is a failure: message 105 is shown and the grid keeps the rows it had.
    if (core::KallaABeidni(EndurreiknaSummur, texti, 0) != 0) {
        core::BirtaSkilabod(105);
        return;
    }
    // The button is on the valuation tab, so this reads that tab again and shows the new sums.
    tabLodClick();
}

void frmTengi::sprFasteMouseDown(Qt::MouseButton hnappur, int dalkur, int rod, const QPoint& stadur)
{
    if (hnappur != Qt::RightButton)
        return;
    // The row is set before the column is checked, so a right click in any column moves it, even
    // when no menu follows.
    if (rod >= 1)
        sprFaste->setRow(rod);
    if (dalkur != fMatsnr)
        return;
    const QItemSelectionModel* val = sprFaste->selectionModel();
    bool valin = false;
    // The menu acts on the selected units, so at least one must be selected, though not
    // necessarily the one under the mouse. The search stops at the first found; fMatsnr - 1 is
    // column 0 of the model.
    for (int r = 1; r <= sprFaste->MaxRows() && !valin; ++r)
        valin = val->isSelected(sprFaste->model()->index(r - 1, fMatsnr - 1));
    if (!valin)
        return;
    forms::popUp(forms::popups::mnubreytastafang, stadur);
}

int frmTengi::merktirEigendur() const
{
    return eigendaflipi->merktir();
}

bool frmTengi::fyrstaLinaLaest() const
{
    return eigendaflipi->laest();
}

// Moving to another record shows that record's units.
void frmTengi::sprStengiLeaveCell(int rod, int nyRod)
{
    // A move within the same row keeps the units shown, and so does one to a row number below 1,
    // such as the header.
    if (nyRod == rod || nyRod == -1 || nyRod < 1)
        return;
    // Three values pick the units: the unit number, the parcel's key and the first two characters
    // of the record's first column. A row without a unit number sends no request and leaves the
    // lower list as it is.
    const QString matsnr = sprStengi->GetText(tMatsnr, nyRod).trimmed();
    if (!matsnr.isEmpty())
        synaTengdarEiningar(matsnr, forms::windowTag(labLandnr), sprStengi->GetText(tMhlEign, nyRod).left(2));
}

// The header of the first or last column sorts the records by that column,
// then by share and area, largest first; a record row joins the link list.
void frmTengi::sprStengiDblClick(int dalkur, int rod)
{
    if (rod >= 1) {
        panTengi->baetaVid(rod);
        return;
    }
    // Row 0 is the header, and only the first and last columns can be sorted by.
    if (rod != 0 || (dalkur != tMhlEign && dalkur != TengiDalkar))
        return;
    // A star at the end of a header marks the sorted column. It is taken off both columns first,
    // so a second double click on the same header does not add another.
    for (int d : {int(tMhlEign), int(TengiDalkar)}) {
        QString haus = sprStengi->GetText(d, 0);
        if (haus.endsWith(u'*'))
            sprStengi->SetText(d, 0, haus.chopped(1));
    }
    sprStengi->SetText(dalkur, 0, sprStengi->GetText(dalkur, 0) + u'*');
    // The empty rows below the records stay below them.
    const int radir = sprStengi->DataRowCnt();
    // With no records there is no block to sort.
    if (radir < 1)
        return;
    // The block takes in every column, so that whole records move and the cells of a row stay
    // together.
    sprStengi->setRow(1);
    sprStengi->setRow2(radir);
    sprStengi->setCol(1);
    sprStengi->setCol2(sprStengi->MaxCols());
    const std::pair<int, int> lyklar[] = {{dalkur, SpreadGrid::SortKeyOrderAscending},
                                          {TengiDalkar - 1, SpreadGrid::SortKeyOrderDescending},
                                          {TengiDalkar - 2, SpreadGrid::SortKeyOrderDescending}};
    // The second and third keys matter only where the ones before them are equal. Sort keys count
    // from 1 and the array from 0, hence i + 1.
    for (int i = 0; i < 3; ++i) {
        sprStengi->setSortKey(i + 1, lyklar[i].first);
        sprStengi->setSortKeyOrder(i + 1, lyklar[i].second);
    }
    // Block, keys and orders are only settings until this action carries out the sort, so it must
    // come last.
    sprStengi->setAction(SpreadGrid::ActionSort);
}

void frmTengi::butStadfestingClick()
{
    // Both must hold: the user's right to confirm and 1 as the active database. Otherwise the user
    // is told the rights do not suffice.
    if (core::gbStadfestaMannvirki && core::gVirkurGrunnur == 1) {
        records::gSveitarfelag = labSveit->text();
        forms::open(forms::keys::Villuleit, forms::windowTag(labLandnr), labLandnr->text());
        return;
    }
    forms::iMsgBox(QStringLiteral("Ekki næg réttindi"), forms::vbOKOnly);
}

void frmTengi::Command1Click()
{
    // The first press only hides an open link panel; the next one closes the window.
    if (panTengi->isVisible()) {
        panTengi->hide();
        return;
    }
    forms::unloadWindow(this);
}

// --- The loaders -------------------------------------------------------------------------

void frmTengi::load(const QString& heiti, const QString& landnr, const QString& birtLandnr)
{
    // Told once the rights check, which clears the status panel, is done.
    QString skilabod;
    core::Reply svar(SaekjaTengifaerslur, core::argText({landnr}), core::gRadafjoldi, TengiLesStaerd);
    if (!svar.ok()) {
        // The window shows nothing of the parcel it showed before: later
        // requests go to this land number.
        skilabod = QStringLiteral("Fann ekki lóð");
        // There is no number for display without a reply, so the key serves as both text and tag.
        labLandnr->setText(landnr);
        forms::setWindowTag(labLandnr, landnr);
        labHeiti->setText(QString());
        labHeinum->setText(QString());
        labSveit->setText(QString());
        prLandnr = landnr;
        prHeinum.clear();
        prHeiti.clear();
        for (SpreadGrid* g : {sprStengi, sprBrein})
            grid::HreinsaToflu(g);
    } else if (svar.next()) {
        // The first row is the heading: name, name number, municipality and a fourth field that is
        // "0" when connection records follow.
        const core::ReplyRow haus(svar.row().line());
        {
            const SpreadGrid::Fill fill(*sprStengi);
            grid::HreinsaToflu(sprStengi);
            labHeiti->setText(haus.text(1));
            labLandnr->setText(birtLandnr);
            forms::setWindowTag(labLandnr, landnr);
            labHeinum->setText(haus.text(2));
            labSveit->setText(haus.text(3));
            setWindowTitle(QStringLiteral("Tengifærslur, ") + labHeiti->text() + QStringLiteral(", ") +
                           birtLandnr);
            // These must be set before the tab is changed further down, since tabLodClick() writes
            // them back to the labels. prHeiti is the name the caller gave, while labHeiti shows
            // the one from the reply.
            prLandnr = birtLandnr;
            prHeinum = haus.text(2);
            prHeiti = heiti;
            // Anything but "0" means that no records are read; the field is then taken as a row
            // count instead.
            if (haus[4] != u"0") {
                skilabod = QStringLiteral("Fann engin tengi");
                // A count that is no number from 1 up leaves one row.
                const int radir = haus.number(4);
                // "12" gives twelve empty rows, and "-3" gives one.
                sprStengi->setMaxRows(radir >= 1 && grid::allDigits(haus.text(4)) ? radir : 1);
            } else {
                limaRadir(*sprStengi, svar);
            }
        }
        // Read back from the grid after its filling has ended with the block above. Row 1 is empty
        // when the parcel has no connections, and then no units are asked for.
        const QString matsnr = sprStengi->GetText(tMatsnr, 1).trimmed();
        if (!matsnr.isEmpty())
            synaTengdarEiningar(matsnr, landnr, sprStengi->GetText(tMhlEign, 1).left(2));
        grid::LaesaToflu(sprStengi, true);
        // The units shown are the first record's: the cursor starts on it, so
        // that "Teng&ja" links it and moving to another record shows that
        // record's units.
        {
            const QSignalBlocker an(sprStengi); // its units are shown already
            sprStengi->SetActiveCell(1, 1);
        }
        // If another tab was open, this runs tabLodClick(). If the first tab is open already,
        // there is no signal, which is one reason the title is set again below.
        tabLod->setCurrentIndex(TengiFlipi);
    }
    // The right is asked for with this parcel's key, so the answer holds for this parcel only and
    // must be fetched on every load. It decides below whether the confirm button is seen.
    core::gBreytingarheimild =
        core::AthugaRettindi(core::gNotandanumer, core::RetturStadfestaMannvirki.toString(),
                             core::AthugaRettindiNotanda, landnr);
    if (!skilabod.isEmpty())
        core::SetjaSkilabod(skilabod);
    butStadfesting->setVisible(core::gBreytingarheimild != 0);
    butStadfesting->setEnabled(forms::hasOpener(forms::keys::Villuleit));
    setWindowTitle(QStringLiteral("Yfirlit - tengifærslur,") + labHeiti->text());
    // Without write permission the window is locked, after its contents are in place.
    if (core::gSkrifheimild == 0)
        forms::LaesaGlugga(this);
    core::mainWindowLink().showChild(this);
    forms::MidjaGlugga(this);
}

void frmTengi::reload()
{
    // All three arguments come from the heading itself: name, key from the tag, and number for
    // display. The window can thus refill itself without its caller.
    load(labHeiti->text(), forms::windowTag(labLandnr), labLandnr->text());
}

void frmTengi::synaTengdarEiningar(const QString& matsnr, const QString& landnr, const QString& mhlnr)
{
    // Cleared before the request, so a failed one leaves an empty list and not the units of the
    // record shown before.
    grid::HreinsaToflu(sprBrein);
    core::Reply svar(SaekjaTengdarEiningar, core::argText({matsnr, landnr, mhlnr}), core::gRadafjoldi,
                     TengiLesStaerd);
    if (!svar.ok())
        return;
    const SpreadGrid::Fill fill(*sprBrein);
    limaRadir(*sprBrein, svar);
}

void frmTengi::reloadUnits()
{
    // Switching to the tab reads it anew; on the tab already, it is read as
    // a switch to it would.
    if (tabLod->currentIndex() == MatseiningaFlipi)
        tabLodClick();
    else
        tabLod->setCurrentIndex(MatseiningaFlipi);
}

void frmTengi::fasteYfirlit(const QString& landnr)
{
    SpreadGrid& g = *sprFaste;
    grid::HreinsaToflu(&g);
    core::Reply svar(SaekjaFasteignayfirlit, landnr.trimmed(), core::gRadafjoldi, YfirlitLesStaerd);
    core::SkrifaLogg(QStringLiteral("Byrja fasteYfirlit"));
    if (svar.ok()) {
        svar.until(QStringLiteral("&"));
        const SpreadGrid::Fill fill(g);
        // The fields that go to a column as they came; the place, name and
        // size are put together and the four list cells chosen below.
        static constexpr int Reitir[MatseiningaDalkar] = {1, 0, 0, 5, 0, 8, 9, 16, 10, 11, 26,
                                                          13, 14, 18, 19, 0, 0, 0, 0, 24, 25, 17};
        // The list cells hold the same items in every row: read once.
        struct Listi {
            int dalkur;
            // Number of the field in the reply row whose value picks the item.
            int reitur;
            bool audurBil; // an empty field chooses the blank item, else nothing
            QStringList atridi;
        };
        Listi listar[] = {{fEfni, 20, true, {}},
                          {fGerd, 21, true, {}},
                          {fSkattflokkur, 22, false, {}},
                          {fGerdLandeignar, 23, true, {}}};
        // The items are read through the current cell, so row and column must be set first; any
        // row would do, and row 1 exists even in an empty list.
        g.setRow(1);
        for (Listi& l : listar) {
            g.setCol(l.dalkur);
            l.atridi = g.TypeComboBoxItems();
        }
        grid::RowTexts t;
        int rod = 1;
        for (const core::ReplyRow& r : svar) {
            if (rod == 1)
                core::SkrifaLogg(QStringLiteral("getRec:(") + r.line() + u')');
            // Makes sure the row about to be written exists. The similar check after the writing
            // sees to the row below it.
            if (g.MaxRows() < rod)
                g.setMaxRows(rod + 10);
            // Entry n of Reitir is the field for column n: column 4 gets field 5 and column 22
            // field 17. Columns marked 0 (2, 3, 5 and 16 to 19) are given their text below.
            t.start(r, Reitir, MatseiningaDalkar);
            const QStringView stadsetning = r[2];
            // "010101" becomes "01 0101". The methods that open a unit rely on the first two
            // characters standing alone.
            t.open(fStadsetning) << stadsetning.left(2) << u' ' << stadsetning.mid(2);
            t.open(fHeiti) << r[3] << u' ' << r[4];
            t.open(fStaerd) << r[6] << r[7];
            for (const Listi& l : listar) {
                const QStringView svid = r[l.reitur];
                // Applies only to the tax class, whose list has no blank item; the other three
                // look up a blank instead.
                if (svid.isEmpty() && !l.audurBil)
                    continue;
                const int i = grid::FyrstaAtridi(l.atridi, svid.isEmpty() ? QStringView(u" ") : svid);
                // A value that matches no item gives a negative index, and the cell is then left
                // without a text.
                if (i >= 0)
                    t.set(l.dalkur, l.atridi[i]);
            }
            // The row goes to the grid in one call, once all its texts are gathered.
            g.setRowTexts(rod, t);
            if (g.MaxRows() < rod + 1)
                g.setMaxRows(rod + 10);
            ++rod;
        }
        core::SkrifaLogg(QStringLiteral("búið"));
        // rod is one past the last unit, so the grid ends with one empty row; the row commands
        // therefore check for a unit number.
        g.setMaxRows(rod);
    }
    forms::VenjulegurBendill();
}

void fasteYfirlit(const QString& landnr)
{
    // Refreshes the window only if it is loaded already; otherwise nothing is read and no window
    // is made.
    if (frmTengi* w = forms::loadedInstance<frmTengi>())
        w->fasteYfirlit(landnr);
}

void registerConnectionRecords()
{
    // The window is loaded on its first opening and filled anew on every one.
    forms::setOpener(forms::keys::SynaTengifaerslur, [](QString heiti, QString landnr, QString birtLandnr) {
        // Unlike fasteYfirlit() above, this creates the window when there is none. The arguments
        // are the name, the key and the number for display, in the order load() takes them.
        forms::instance<frmTengi>().load(heiti, landnr, birtLandnr);
    });
}

} // namespace properties
