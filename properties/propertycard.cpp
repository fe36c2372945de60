/*
 * Shows one property in a modal card, filled from a reply of typed, semicolon-separated lines. The
 * opener installed by registerPropertyCard picks one of two variants of the card; opnaKort then
 * sets fasteignnr, runs Form_Load and saekjaGognin, and shows the card only if the load succeeded.
 * lesaFasteign passes the lines with their types to a callback, which sends them to the header
 * labels, the plot labels or a grid row laid out by a field map. The unit grid steers the room
 * grid: the row moved to decides, through syna, which rooms are visible. Values kept from the F
 * line feed the buttons that open other windows.
 */
#include "properties/propertycard.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "core/mainlink.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "properties/frmNyFasteign.h"
#include "properties/propertydialog.h"
#include "properties/propertygrids.h"
#include "properties/propertylist.h"
#include "properties/requests.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace properties {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

constexpr int LesStaerd = 250;
// The limit in both directions for the float columns made by tvoAukastafir: eight whole digits and
// two decimals.
constexpr double Haest = 99999999.99;

// Owners of the property and of its plot (E and LE lines).
enum { eKennitala = 2, eNafn, eEignarhluti, eHeimild, eKaupdagur, eAfhent };
const GridColumn Eigendur[] = {
    {.header = QStringLiteral("Kennitala"), .width = 9.75},
    {.header = QStringLiteral("Nafn"), .width = 34.85},
    {.header = QStringLiteral("Eignarhluti"), .width = 9.25},
    {.header = QStringLiteral("Heimild")},
    {.header = QStringLiteral("Kaupdagur"), .width = 10.25},
    {.header = QStringLiteral("Afhent dags"), .width = 9.25},
};
// Entry i names the reply field that goes into column i + 1, so column 2 takes field 3 (eNafn).
// Column 1 has 0 instead of a field because saekjaGognin writes it separately, with the dash put
// in by kennitala.
constexpr int EigendaSvid[] = {0, eNafn, eEignarhluti, eHeimild, eKaupdagur, eAfhent};

GridColumn tvoAukastafir(const QString& header, double width = 10)
{
    return {.header = header, .width = width, .kind = SpreadGrid::CellTypeFloat, .min = -Haest, .max = Haest, .decimals = 2};
}

// Rooms of the valuation units (R lines); column 6 the unit a room belongs to.
enum { rAudkenni = 2, rNotkun, rEign, rFlatarmal, rRummal, rMatseining };
// A grid column, not a reply field: the same unit is field 7 of an R line (rMatseining) and column
// 6 here. syna compares this column with the unit grid, so it has to follow any change to the
// columns of Rymi.
enum { RymiMatseining = 6 };
const GridColumn Rymi[] = {
    {.header = QStringLiteral("Auðkenni"), .width = 8},
    {.header = QStringLiteral("Notkun"), .width = 19.37},
    tvoAukastafir(QStringLiteral("Flatarmál")),
    tvoAukastafir(QStringLiteral("Rúmmál")),
    {.header = QStringLiteral("Eign%")},
    {.width = 0, .hidden = true},
};
// Fields and columns run in different orders: Eign% is field 4 of the line but column 5 of the
// grid, so the map reads 2, 3, 5, 6, 4, 7.
constexpr int RymaSvid[] = {rAudkenni, rNotkun, rFlatarmal, rRummal, rEign, rMatseining};

// Valuation units (M lines) and units of use (N lines).
enum { mMatseining = 2, mMerking, mNotkun, mLysing, mByggar, mBstig, mFlatarmal, mEining, mMstig, mStadfang = 13 };
enum { nNotnum = 2, nFlatarmal, nStadfang, nFlokkur, nLysing, nMerking = 8 };
// Columns of EiningarOgNot that saekjaGognin sets in bold on N rows. They have to move with the
// column table below.
enum { EiningNotnum = 2, EiningFlatarmal = 9 };
// M and N lines share these eleven columns, each through its own map below. The unit number is
// hidden but must stay in column 1, where syna looks it up.
const GridColumn EiningarOgNot[] = {
    {.header = QStringLiteral("Matseining"), .width = 0, .hidden = true},
    {.header = QStringLiteral("Notnum")},
    {.header = QStringLiteral("Staðfang"), .width = 26.12},
    {.header = QStringLiteral("Merking"), .width = 6.75},
    {.header = QStringLiteral("Flokkur/Notkun"), .width = 6.62},
    {.header = QStringLiteral("Lýsing"), .width = 16.5},
    {.header = QStringLiteral("Byggár"), .width = 5.37},
    {.header = QStringLiteral("Bstig"), .width = 4.25},
    tvoAukastafir(QStringLiteral("Flatarmál")),
    {.header = QStringLiteral("Ein."), .width = 3.37},
    {.header = QStringLiteral("Mstig"), .width = 4.87},
};
// Column 2 has no field because Notnum belongs to N lines only. The address comes from field 13,
// far from its neighbours, and lands in column 3.
constexpr int EiningaSvidM[] = {mMatseining, 0, mStadfang, mMerking, mNotkun, mLysing, mByggar, mBstig, mFlatarmal, mEining, mMstig};
// An N line has no valuation unit, so column 1 gets no field. Column 2 is written by saekjaGognin
// with an "N" in front, and the area moves from field 3 to column 9.
constexpr int EiningaSvidN[] = {0, 0, nStadfang, nMerking, nFlokkur, nLysing, 0, 0, nFlatarmal, 0, 0};
const GridColumn Einingar[] = {
    {.header = QStringLiteral("Matseining"), .width = 8.12},
    {.header = QStringLiteral("Merking"), .width = 6.75},
    {.header = QStringLiteral("Notkun"), .width = 5.5},
    {.header = QStringLiteral("Lýsing"), .width = 16.5},
    {.header = QStringLiteral("Byggár"), .width = 4.75},
    {.header = QStringLiteral("Bstig"), .width = 4.25},
    tvoAukastafir(QStringLiteral("Flatarmál")),
    {.header = QStringLiteral("Ein."), .width = 3.37},
    {.header = QStringLiteral("Mstig"), .width = 4.87},
    {.header = QStringLiteral("Staðfang"), .width = 41.6},
};
// The map for Einingar, the layout without units of use: ten columns, with the address last. The
// unit is in column 1 here too, so syna works the same for both layouts.
constexpr int EiningaSvidEldra[] = {mMatseining, mMerking, mNotkun, mLysing, mByggar, mBstig, mFlatarmal, mEining, mMstig, mStadfang};

// The F line's fields.
enum { fHeiti = 3, fSveit, fBrunabotamat, fStaerd, fMat, fLodarmat, fThinglyst, fMerking = 12 };
// The L line's fields.
enum { lLandnr = 2, lTegund, lStaerd, lGerd, lBirtLandnr };

// The number of a value field's leading digits; none counts as 0.
double fremstaTala(QStringView svid)
{
    // Reading stops at the first character that is not a digit, so "1250,5" gives 1250 while "-5"
    // and an empty field give 0. A grouped number such as "1.250" would give 1, so the fields must
    // come without separators.
    double tala = 0;
    for (QChar c : svid) {
        if (!c.isDigit())
            break;
        tala = tala * 10 + c.digitValue();
    }
    return tala;
}

QString kronur(double tala)
{
    return snidTolu(tala, 0, true);
}

// "XXXXXX-XXXX": the first six and the last four characters around "-".
QString kennitala(const QString& kt)
{
    // Ten digits such as "1234567890" become "123456-7890". The length is not checked: an empty
    // value gives a lone "-", and one shorter than ten characters repeats some of them on both
    // sides of the dash.
    return kt.left(6) + u'-' + kt.right(4);
}

// A caption label in bold type.
QLabel* feitt(QWidget* parent, const QString& texti, const QString& nafn = QString())
{
    return forms::fontLabel(parent, nafn, texti, 0, true);
}

} // namespace

// Field 1 of a line holds its type. The whole text is compared, so "LE" is not taken for "L"
// whatever the order of the table. An unknown or empty type becomes Annad, which saekjaGognin
// skips.
FasteignarLina linuTegund(const core::ReplyRow& lina)
{
    static const std::pair<QStringView, FasteignarLina> tegundir[] = {
        {u"F", FasteignarLina::F}, {u"L", FasteignarLina::L}, {u"E", FasteignarLina::E},
        {u"LE", FasteignarLina::LE}, {u"N", FasteignarLina::N}, {u"M", FasteignarLina::M},
        {u"R", FasteignarLina::R}, {u"V", FasteignarLina::V}};
    const QStringView tegund = lina[1];
    for (const auto& [texti, t] : tegundir)
        if (tegund == texti)
            return t;
    return FasteignarLina::Annad;
}

// Returns the reply's status if the request failed, otherwise 0. It also returns 0 when the
// callback stopped the reading by returning false, so a caller that stops because of an error has
// to remember that itself, as saekjaGognin does with villa.
int lesaFasteign(const QString& fasteignnr, const std::function<bool(FasteignarLina, const core::ReplyRow&)>& lina)
{
    // The number is used only to build the request, before any line is handed on. The callback may
    // therefore assign to the very string that was passed in, which lesaF does with fasteignnr.
    core::Reply svar(SaekjaFasteign, core::argText({fasteignnr}), core::gRadafjoldi, LesStaerd);
    if (!svar.ok())
        return svar.status();
    for (const core::ReplyRow& r : svar)
        if (!lina(linuTegund(r), r))
            break;
    return 0;
}

PropertyCard::PropertyCard(bool notkunareiningar, QWidget* parent)
    : QDialog(parent), m_notkunareiningar(notkunareiningar)
{
    // The controls have to exist before setUpForm, which is given cmdTilBaka as the cancel button,
    // and before the connection to vaSpread2 below.
    buildLayout();
    forms::setUpForm(this, {.name = notkunareiningar ? QStringLiteral("FrmFasteign") : QStringLiteral("FrmFasteigno"),
                            .caption = QStringLiteral("Fasteign"),
                            .widthTwips = notkunareiningar ? 12570 : 11910,
                            .heightTwips = notkunareiningar ? 10485 : 8895,
                            .fixedSize = true,
                            .cancel = cmdTilBaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
    connect(vaSpread2, &SpreadGrid::LeaveCell, this,
            [this](int, int, int, int nyRod, bool&) { syna(nyRod); });
}

// Builds the header block only. The caller places efst in its own layout and can add to the grid
// through uppsetning, as PropertyCard does with its edit button.
void FasteignarHaus::bua(QWidget* form)
{
    // The labels are created as children of the form, but Qt makes them children of efst once its
    // layout takes them in.
    const auto merki = [form](const QString& nafn) { return forms::control<QLabel>(form, nafn); };
    lblFasteignarnumer = merki(QStringLiteral("lblFasteignarnumer"));
    lblmerking = merki(QStringLiteral("lblmerking"));
    lblheiti = merki(QStringLiteral("lblheiti"));
    lblsveit = merki(QStringLiteral("lblsveit"));
    lblfasteignamat = merki(QStringLiteral("lblfasteignamat"));
    lblBrunabotamat = merki(QStringLiteral("lblBrunabotamat"));
    lbllodarmat = merki(QStringLiteral("lbllodarmat"));
    for (QLabel* l : {lblfasteignamat, lblBrunabotamat, lbllodarmat})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label7 = feitt(form, QStringLiteral("Birt flatarmál:"), QStringLiteral("Label7"));
    lblstaerd = merki(QStringLiteral("lblstaerd"));
    // An explicit hide() lasts when the parent window is shown, so caption and value stay out of
    // sight until some code shows them. lesa sets the text of lblstaerd regardless.
    Label7->hide();
    lblstaerd->hide();
    lblthinglyst = feitt(form, QStringLiteral("Fasteign er ekki staðfest í þinglýsingarbók"), QStringLiteral("lblthinglyst"));
    lblthinglyst->hide();
    Label6 = feitt(form, QStringLiteral("Flokkun:"), QStringLiteral("Label6"));
    lblflokkuntexti = merki(QStringLiteral("lblflokkuntexti"));

    efst = new QGroupBox(form);
    auto* haus = uppsetning = new QGridLayout(efst);
    haus->addWidget(feitt(efst, QStringLiteral("Fasteignanúmer:")), 0, 0);
    haus->addWidget(lblFasteignarnumer, 0, 1);
    haus->addWidget(feitt(efst, QStringLiteral("Merking:")), 0, 2);
    haus->addWidget(lblmerking, 0, 3);
    haus->addWidget(lblheiti, 1, 0, 1, 4);
    haus->addWidget(lblsveit, 2, 0, 1, 4);
    haus->addWidget(feitt(efst, QStringLiteral("Fasteignamat:")), 0, 4);
    haus->addWidget(lblfasteignamat, 0, 5);
    haus->addWidget(feitt(efst, QStringLiteral("Brunabótamat:")), 1, 4);
    haus->addWidget(lblBrunabotamat, 1, 5);
    haus->addWidget(feitt(efst, QStringLiteral("Þar af lóðarhlutamat:")), 2, 4);
    haus->addWidget(lbllodarmat, 2, 5);
    haus->addWidget(Label7, 3, 4);
    haus->addWidget(lblstaerd, 3, 5);
    haus->addWidget(lblthinglyst, 3, 0, 1, 4);
    haus->addWidget(Label6, 4, 0);
    haus->addWidget(lblflokkuntexti, 4, 1, 1, 3);
    haus->setColumnStretch(3, 1);
}

// Needs the labels made by bua. It fills only what the header shows; the property's number and the
// values needed for editing are taken from the same line by PropertyCard::lesaF.
void FasteignarHaus::lesa(const core::ReplyRow& r) const
{
    lblheiti->setText(r.text(fHeiti));
    lblsveit->setText(r.text(fSveit));
    lblBrunabotamat->setText(kronur(fremstaTala(r[fBrunabotamat])));
    lblstaerd->setText(r.text(fStaerd) + QStringLiteral(" m²"));
    // The total is the sum of two fields: with 30000 in fMat and 5000 in fLodarmat it shows 35000,
    // and the plot's share below shows 5000.
    lblfasteignamat->setText(kronur(fremstaTala(r[fMat]) + fremstaTala(r[fLodarmat])));
    lbllodarmat->setText(kronur(fremstaTala(r[fLodarmat])));
    // The notice appears only for the exact text "0"; an empty field or any other value hides it.
    // It is set on each read, so a reload can also take it away.
    lblthinglyst->setVisible(r[fThinglyst] == u"0");
    lblflokkuntexti->setText(r.text(fsFlokkun) + QStringLiteral("  ") + r.text(fsFlokkunartexti));
    lblmerking->setText(r.text(fMerking));
}

void PropertyCard::buildLayout()
{
    // Comes first because it creates uppsetning and efst, which are used further down. The button
    // goes into column 5 of row 4, which bua leaves free beside the classification text.
    bua(this);
    cmdbreyta = forms::commandButton(this, QStringLiteral("cmdbreyta"), QStringLiteral("Breyta &fasteign"));
    uppsetning->addWidget(cmdbreyta, 4, 5);

    fraEigendur = forms::control<QGroupBox>(this, QStringLiteral("fraEigendur"), QStringLiteral("Eigendur"));
    vaEigandi = listaTafla(fraEigendur, QStringLiteral("vaEigandi"), Eigendur);
    (new QVBoxLayout(fraEigendur))->addWidget(vaEigandi);

    fraEiningar = forms::control<QGroupBox>(this, QStringLiteral("fraEiningar"),
                                            m_notkunareiningar ? QStringLiteral("Notkunareiningar")
                                                               : QStringLiteral("Sundurliðun matseininga"));
    // The choice of columns must agree with the choice of field map in saekjaGognin, since both
    // follow m_notkunareiningar. A mismatch would put values under the wrong headings.
    vaSpread2 = m_notkunareiningar ? listaTafla(fraEiningar, QStringLiteral("vaSpread2"), EiningarOgNot)
                                   : listaTafla(fraEiningar, QStringLiteral("vaSpread2"), Einingar);
    fraRymi = forms::control<QGroupBox>(fraEiningar, QStringLiteral("fraRymi"), QStringLiteral("Rými"));
    vaSpread3 = listaTafla(fraRymi, QStringLiteral("vaSpread3"), Rymi);
    (new QVBoxLayout(fraRymi))->addWidget(vaSpread3);
    auto* einingar = new QVBoxLayout(fraEiningar);
    einingar->addWidget(vaSpread2, 3);
    einingar->addWidget(fraRymi, 2);

    fraLod = forms::control<QGroupBox>(this, QStringLiteral("fraLod"), QStringLiteral("Lóð"));
    lbllandnumer = forms::control<QLabel>(fraLod, QStringLiteral("lbllandnumer"));
    lbltegund = forms::control<QLabel>(fraLod, QStringLiteral("lbltegund"));
    lbllodarstaerd = forms::control<QLabel>(fraLod, QStringLiteral("lbllodarstaerd"));
    lblLandgerd = forms::control<QLabel>(fraLod, QStringLiteral("lblLandgerd"));
    fraLandeigendur = forms::control<QGroupBox>(fraLod, QStringLiteral("fraLandeigendur"), QStringLiteral("Landeigendur"));
    vaLandeig = listaTafla(fraLandeigendur, QStringLiteral("vaLandeig"), Eigendur);
    (new QVBoxLayout(fraLandeigendur))->addWidget(vaLandeig);
    auto* lod = new QGridLayout(fraLod);
    lod->addWidget(feitt(fraLod, QStringLiteral("Landeignanúmer:")), 0, 0);
    lod->addWidget(lbllandnumer, 0, 1);
    lod->addWidget(lbltegund, 0, 2);
    lod->addWidget(feitt(fraLod, QStringLiteral("Stærð:")), 1, 0);
    lod->addWidget(lbllodarstaerd, 1, 1);
    lod->addWidget(feitt(fraLod, QStringLiteral("Gerð:")), 1, 2);
    lod->addWidget(lblLandgerd, 1, 3);
    lod->addWidget(fraLandeigendur, 2, 0, 1, 4);
    lod->setRowStretch(2, 1);

    // Only this variant has the button. Without it cmdnotkunar must be null from its declaration
    // on, because the connection and the button row below test the pointer.
    if (m_notkunareiningar)
        cmdnotkunar = forms::commandButton(this, QStringLiteral("cmdnotkunar"), QStringLiteral("Notkunareiningar"),
                                           QStringLiteral("Viðhald notkunareininga"));
    cmdskonnud = forms::commandButton(this, QStringLiteral("cmdskonnud"), QStringLiteral("Þinglýst skjöl"),
                                      m_notkunareiningar ? QStringLiteral("Skoða þinglýst skjöl") : QString());
    cmduppruni[1] = forms::commandButton(this, QStringLiteral("cmduppruni1"), QStringLiteral("Úrtekið"),
                                         QStringLiteral("Sjá úrteknar fasteignir"));
    cmduppruni[0] = forms::commandButton(this, QStringLiteral("cmduppruni0"), QStringLiteral("Uppruni"),
                                         QStringLiteral("Sjá uppruna fasteignar"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"),
                                    m_notkunareiningar ? QStringLiteral("Skoða sögu") : QStringLiteral("Sjá sögu"));
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"));
    // A button whose window is not built yet stays disabled.
    cmdbreyta->setEnabled(forms::hasOpener(forms::keys::frmNyFasteign));
    cmdskonnud->setEnabled(forms::hasOpener(forms::keys::SaekjaSkjol));
    for (QPushButton* b : cmduppruni)
        b->setEnabled(forms::hasOpener(forms::keys::PrentaUpprunaFasteignar));
    connect(cmdbreyta, &QPushButton::clicked, this, &PropertyCard::cmdbreytaClick);
    // The lambdas on these buttons read fasteignnr and the label when clicked, not when connected.
    // That is why the card can be wired up here, before opnaKort has set the number.
    if (cmdnotkunar)
        connect(cmdnotkunar, &QPushButton::clicked, this,
                [this] { forms::open(forms::keys::FrmFasteignNotaein, fasteignnr); });
    connect(cmdskonnud, &QPushButton::clicked, this,
            [this] { forms::open(forms::keys::SaekjaSkjol, fasteignnr, QStringLiteral("F")); });
    // The index is also the argument that tells the window which view is wanted: 0 for "Uppruni",
    // 1 for "Úrtekið".
    for (int i : {0, 1})
        connect(cmduppruni[i], &QPushButton::clicked, this, [this, i] {
            forms::open(forms::keys::PrentaUpprunaFasteignar, fasteignnr, lblFasteignarnumer->text(), i);
        });
    connect(Command1, &QPushButton::clicked, this,
            [this] { forms::open(forms::keys::frmFasteignSaga, fasteignnr, lblFasteignarnumer->text()); });
    auto* hnappar = new QHBoxLayout;
    for (QPushButton* b : {cmdnotkunar, cmdskonnud, cmduppruni[1], cmduppruni[0], Command1, cmdTilBaka})
        if (b)
            hnappar->addWidget(b);
    // Puts the stretch just before the last button, which keeps cmdTilBaka at the right edge. With
    // all six buttons it goes in at index 5, without cmdnotkunar at index 4.
    hnappar->insertStretch(hnappar->count() - 1, 1);

    auto* midja = new QHBoxLayout;
    auto* vinstri = new QVBoxLayout;
    vinstri->addWidget(fraEigendur, 1);
    vinstri->addWidget(fraEiningar, 2);
    midja->addLayout(vinstri, 2);
    midja->addWidget(fraLod, 1);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(efst);
    allt->addLayout(midja, 1);
    allt->addLayout(hnappar);
}

// fasteignnr must be set before this runs, because the window title is built from it.
void PropertyCard::Form_Load()
{
    if (m_notkunareiningar)
        setWindowTitle(QStringLiteral("Fasteign  F") + fasteignnr);
    if (core::gbByggingarfulltruar) {
        Label6->hide();
        lblflokkuntexti->hide();
        cmdbreyta->hide();
    }
}

void PropertyCard::lesaF(const core::ReplyRow& r)
{
    // From here on the card uses the number given in the reply, in place of the one it was opened
    // with. The user sees a different field, fsBirtFastnr, so the label's text must not be used as
    // the key for requests.
    fasteignnr = r.text(fsFastnr);
    lesa(r);
    m_flokkun = r.text(fsFlokkun);
    m_flokkunartexti = r.text(fsFlokkunartexti);
    m_heinum = r.text(fsHeinum);
    // A status that is no whole number is kept as 0.
    bool tala = false;
    m_stada = r[fsStada].toInt(&tala);
    if (!tala)
        m_stada = 0;
    lblFasteignarnumer->setText(r.text(fsBirtFastnr));
}

void PropertyCard::lesaL(const core::ReplyRow& r)
{
    // The plot has two numbers as well: lLandnr is kept as the label's tag and handed to the edit
    // dialog by cmdbreytaClick, while lBirtLandnr is the one displayed.
    forms::setWindowTag(lbllandnumer, r.text(lLandnr));
    lbltegund->setText(r.text(lTegund));
    lbllodarstaerd->setText(r.text(lStaerd));
    lblLandgerd->setText(r.text(lGerd));
    lbllandnumer->setText(r.text(lBirtLandnr));
}

// Appends one row and spreads the line's fields over it by svid. The new row is then the last one,
// which the callers rely on when they read MaxRows() to add to it or hide it.
void PropertyCard::baetaVidRod(SpreadGrid& g, const core::ReplyRow& r, std::span<const int> svid)
{
    const int rod = g.MaxRows() + 1;
    g.setMaxRows(rod);
    g.setRowText(rod, r.line(), u';', svid);
}

bool PropertyCard::saekjaGognin()
{
    // Rows are only ever appended during the read, so without this the reload after an edit would
    // list everything twice.
    for (SpreadGrid* g : {vaEigandi, vaLandeig, vaSpread2, vaSpread3})
        g->setMaxRows(0);
    lblheiti->clear();
    // Holds the unit of the first M line that names one. Rooms are compared with it as they
    // arrive, so M lines have to come before the R lines: a room naming a unit would be hidden if
    // it came earlier.
    QString fyrstaEining;
    bool villa = false;
    // The callback runs to its end inside this call, so it can hold the local variables by
    // reference.
    const int tokst = lesaFasteign(fasteignnr, [&](FasteignarLina tegund, const core::ReplyRow& r) {
        switch (tegund) {
        case FasteignarLina::F:
            lesaF(r);
            break;
        case FasteignarLina::L:
            lesaL(r);
            break;
        case FasteignarLina::E:
        case FasteignarLina::LE: {
            SpreadGrid& g = tegund == FasteignarLina::E ? *vaEigandi : *vaLandeig;
            baetaVidRod(g, r, EigendaSvid);
            g.SetText(1, g.MaxRows(), kennitala(r.text(eKennitala)));
            break;
        }
        case FasteignarLina::N: {
            // The other layout has no Notnum column, so units of use are left out there.
            if (!m_notkunareiningar)
                break;
            baetaVidRod(*vaSpread2, r, EiningaSvidN);
            const int rod = vaSpread2->MaxRows();
            vaSpread2->SetText(EiningNotnum, rod, u'N' + r.text(nNotnum));
            // Row and column are set first because setFontBold works on the grid's current cell.
            vaSpread2->setRow(rod);
            for (int dalkur : {int(EiningNotnum), int(EiningFlatarmal)}) {
                vaSpread2->setCol(dalkur);
                vaSpread2->setFontBold(true);
            }
            break;
        }
        case FasteignarLina::M:
            // The two maps have different lengths, eleven and ten entries, so they need converting
            // to a span before the conditional can choose between them.
            baetaVidRod(*vaSpread2, r, m_notkunareiningar ? std::span<const int>(EiningaSvidM)
                                                          : std::span<const int>(EiningaSvidEldra));
            if (fyrstaEining.isEmpty())
                fyrstaEining = r.text(mMatseining);
            break;
        case FasteignarLina::R:
            baetaVidRod(*vaSpread3, r, RymaSvid);
            // The room is added even when it belongs to another unit, and only its row is hidden.
            // syna can then bring it up later without a new request.
            if (r[rMatseining] != fyrstaEining) {
                vaSpread3->setRow(vaSpread3->MaxRows());
                vaSpread3->setRowHidden(true);
            }
            break;
        case FasteignarLina::V:
            forms::iMsgBox(QStringLiteral("Villa ") + r.text(2) + QStringLiteral(" við að sækja gögn"), forms::vbCritical);
            villa = true;
            // Stops the reading, but lesaFasteign still returns 0. villa carries the failure past
            // the status check, so the user gets this message and not the general one as well.
            return false;
        case FasteignarLina::Annad:
            break;
        }
        return true;
    });
    if (tokst != 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja gögn"), forms::vbCritical);
        return false;
    }
    if (villa)
        return false;
    // The rooms shown are the first unit's: the user starts on it.
    if (vaSpread2->MaxRows() > 0)
        vaSpread2->SetActiveCell(1, 1);
    // Applied at the end of each successful load, so it is repeated when cmdbreytaClick reloads
    // the card.
    if (core::gSkrifheimild == 0)
        forms::LaesaGlugga(this);
    return true;
}

void PropertyCard::cmdbreytaClick()
{
    // The dialog gets the values kept by lesaF and the texts on show, so no new request is made
    // before it opens. C++ requires the members to be named in the order the struct declares them.
    forms::open(forms::keys::frmNyFasteign,
                FasteignIGlugga{.Fasteignist120 = m_flokkun + QStringLiteral(": ") + m_flokkunartexti,
                                .FasteignBreyta = true,
                                .caption = QStringLiteral("Breyta fasteign"),
                                .okCaption = QStringLiteral("Staðfesta"),
                                .upprunaTag = fasteignnr,
                                .upprunaTexti = lblFasteignarnumer->text(),
                                .lblheiti = lblheiti->text(),
                                .txtflokkun = m_flokkunartexti,
                                .lblsveit = lblsveit->text(),
                                .FasteignHeinum = m_heinum,
                                .FasteignLandnr = forms::windowTag(lbllandnumer),
                                .txtmerking = lblmerking->text(),
                                .FasteignStada = m_stada});
    // What the dialog's closing left to do is done before the card reads
    // the property anew, whether it was stored or not.
    QCoreApplication::processEvents();
    saekjaGognin();
}

// Shows the rooms of the valuation unit on the row moved to.
void PropertyCard::syna(int rod)
{
    // Row numbers below 1 are not data rows; the rooms on show are then left as they are.
    if (rod < 1)
        return;
    const QString eining = vaSpread2->GetText(1, rod);
    // Each room row is set to hidden or visible anew, whatever its state was. With units 01 and
    // 02, moving to the row of 02 hides the rooms of 01 and shows those of 02. On an N row, which
    // has no unit, the rooms that name one are all hidden.
    for (int r = 1; r <= vaSpread3->MaxRows(); ++r) {
        vaSpread3->setRow(r);
        vaSpread3->setRowHidden(vaSpread3->GetText(RymiMatseining, r) != eining);
    }
}

FrmFasteign::FrmFasteign(QWidget* parent) : PropertyCard(true, parent) {}

FrmFasteigno::FrmFasteigno(QWidget* parent) : PropertyCard(false, parent) {}

namespace {

// The order matters: the number is needed by both Form_Load and the request. After a failed load
// the user has already had a message, and no empty card appears. The card is a local object and is
// gone once the modal call returns.
template <class Kort> void opnaKort(const QString& fasteignnr)
{
    Kort kort(core::mainWindowLink().mainWidget());
    kort.fasteignnr = fasteignnr;
    kort.Form_Load();
    if (kort.saekjaGognin())
        forms::execModal(kort);
}

} // namespace

// Has to run before the first card is opened. buildLayout asks hasOpener once, while the card is
// being built, so an opener registered later does not enable the buttons of a card already open.
void registerPropertyCard()
{
    // The access flag is read at each opening, not at registration. Full access gives the card
    // with units of use and their maintenance button; otherwise the one listing valuation units
    // only is used.
    forms::setOpener(forms::keys::FrmFasteign, [](QString fasteignnr) {
        if (core::gbFullurAdgangur)
            opnaKort<FrmFasteign>(fasteignnr);
        else
            opnaKort<FrmFasteigno>(fasteignnr);
    });
    registerPropertyDialog();
}

} // namespace properties
