/*
 * Shows one property's units of use, with the valuation units under them, in a grid where the user
 * can confirm, create, change, delete, merge and relink them. saekjaGognin fills the grid from the
 * server; a hidden unit-number column ties valuation-unit rows to their unit, and an "N" in the
 * number column marks the unit rows. Right-button mouse events become a drag or a popup menu,
 * whose row is kept in m_valmyndRod. Creating and changing share the record cNotkunarEining with
 * the frmNotkunareining dialog. Some actions reload the grid, others patch its rows in place, so
 * both must leave the same layout.
 */
#include "properties/FrmFasteignNotaein.h"

#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "properties/frmNotkunareining.h"
#include "properties/propertygrids.h"
#include "properties/requests.h"
#include "records/codelists.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "search/frmLHeiti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace properties {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;
using F = FrmFasteignNotaein;

// Bound for the area column in both directions: eight digits before the decimal point and two
// after, in step with the column's two decimals.
constexpr double Haest = 99999999.99;

// The order matters: the column constants (dNotnum, dStada and so on) and the SvidN and SvidM
// arrays count by position here. The hidden columns hold the keys and codes that the actions read
// back from a row.
const GridColumn Dalkar[] = {
    {.header = QStringLiteral("Matseining"), .width = 0, .locked = true, .hidden = true},
    {.header = QStringLiteral("Notnum"), .width = 9.62, .locked = true},
    {.header = QStringLiteral("Staðfang"), .width = 26.12, .locked = true},
    {.header = QStringLiteral("Merking"), .width = 6.75, .locked = true},
    {.header = QStringLiteral("Notkun"), .width = 5.5, .locked = true},
    {.header = QStringLiteral("Lýsing"), .width = 17.37, .locked = true},
    {.header = QStringLiteral("Byggár"), .width = 4.75, .locked = true},
    {.header = QStringLiteral("Bstig"), .width = 4.25, .locked = true},
    {.header = QStringLiteral("Flatarmál"),
     .kind = SpreadGrid::CellTypeFloat,
     .min = -Haest,
     .max = Haest,
     .decimals = 2,
     .locked = true},
    {.header = QStringLiteral("Ein."), .width = 3.37, .locked = true},
    {.header = QStringLiteral("Mstig"), .width = 4.87, .locked = true},
    {.header = QStringLiteral("Staða"), .kind = SpreadGrid::CellTypeStaticText, .locked = true},
    {.header = QStringLiteral("Noteinnr"), .width = 0, .locked = true, .hidden = true},
    {.header = QStringLiteral("heinum"), .width = 0, .locked = true, .hidden = true},
    {.header = QStringLiteral("Notk"), .width = 0, .locked = true, .hidden = true},
};

// The columns of a unit-of-use row (N line) and a valuation-unit row (M line), by field.
constexpr int SvidN[] = {0, 0, 4, 8, 5, 6, 0, 0, 3, 0, 0, 0, 2, 7, 9};
// Each position is a grid column in the order of Dalkar, each value a reply field. The hidden
// Noteinnr column, for example, takes field 2 of an N line but field 14 of an M line. The Notkun
// column means different things too: the class on a unit row, the use itself on a valuation-unit
// row.
constexpr int SvidM[] = {2, 0, 13, 3, 4, 5, 6, 7, 8, 9, 10, 0, 14, 15, 0};
// Fields of an N line that saekjaGognin reads itself, because they need more than a plain copy
// into a cell.
enum { nNotnum = 2, nStada = 10 };

const QString Stadfest = QStringLiteral("staðfest");
const QString Ostadfest = QStringLiteral("óstaðfest");

// Reads global request state, so call it before another request is made, or the text may describe
// the wrong one.
QString villukodi()
{
    return QString::fromLatin1(core::gBeidniStada.Villukodi);
}

// An area cell as a number; an empty or unreadable one counts as 0.
double flatarmal(const SpreadGrid& g, int rod)
{
    QString t = g.GetText(F::dFlatarmal, rod).trimmed();
    t.replace(u',', u'.');
    return t.toDouble();
}

// Writes the form that flatarmal reads back: two decimals and a comma, so 12.5 is stored as
// "12,50".
void setjaFlatarmal(SpreadGrid& g, int rod, double gildi)
{
    g.SetText(F::dFlatarmal, rod, QString::number(gildi, 'f', 2).replace(u'.', u','));
}

// Moves the grid's current row to rod and leaves it there, so a caller that goes on to use the
// current row must set it again.
bool falin(SpreadGrid& g, int rod)
{
    g.setRow(rod);
    return g.RowHidden();
}

void fela(SpreadGrid& g, int rod, bool falinn)
{
    g.setRow(rod);
    g.setRowHidden(falinn);
}

// An italic number cell is the only record that a unit is folded, meaning that its valuation-unit
// rows are hidden. fella sets it and flytja reads it.
bool skaletrad(const SpreadGrid& g, int rod)
{
    return g.cellItalic(rod, F::dNotnum);
}

void skaletra(SpreadGrid& g, int rod, bool a)
{
    g.setRow(rod);
    g.setCol(F::dNotnum);
    g.setFontItalic(a);
}

} // namespace

// --- The window ----------------------------------------------------------------------

FrmFasteignNotaein::FrmFasteignNotaein(QWidget* parent) : QDialog(parent)
{
    // The layout comes first: setUpForm is handed cmdTilBaka, and the connections below need the
    // widgets and menu actions to exist.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("FrmFasteignNotaein"),
                            .caption = QStringLiteral("Fasteign / Notkunareiningar"),
                            .widthTwips = 12600,
                            .heightTwips = 8400,
                            .fixedSize = true,
                            .cancel = cmdTilBaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
    // Takes away the title bar's close button, leaving cmdTilBaka as the visible way out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    connect(Image1, &QToolButton::clicked, this, [this] {
        forms::Bidbendill bidid(this);
        saekjaGognin();
    });
    // Ticking the box allows several rows to be selected, which stofna needs before it creates
    // units in bulk.
    connect(chkVelja, &QCheckBox::toggled, this, [this](bool merkt) {
        vaSpread2->setOperationMode(merkt ? SpreadGrid::OperationModeMulti : SpreadGrid::OperationModeRow);
    });
    connect(cmdStofna, &QPushButton::clicked, this, &FrmFasteignNotaein::stofna);
    connect(vaSpread2, &SpreadGrid::Change, this, &FrmFasteignNotaein::stadaBreytt);
    connect(vaSpread2, &SpreadGrid::DblClick, this, &FrmFasteignNotaein::fella);
    // Press, move and release together make up the right-button drag; the lambdas drop the signal
    // arguments that the handlers don't use.
    connect(vaSpread2, &SpreadGrid::MouseDown, this,
            [this](Qt::MouseButton b, int dalkur, int rod, const QPoint&) { musNidur(b, dalkur, rod); });
    connect(vaSpread2, &SpreadGrid::MouseMove, this,
            [this](Qt::MouseButtons b, int, int rod) { musHreyfd(b, rod); });
    connect(vaSpread2, &SpreadGrid::MouseUp, this,
            [this](Qt::MouseButton b, int, int rod, const QPoint& stadur) { musUpp(b, rod, stadur); });
    connect(mnueydanot, &QAction::triggered, this, &FrmFasteignNotaein::eydaNotkunareiningu);
    connect(mnubreytanotkunareiningu, &QAction::triggered, this, &FrmFasteignNotaein::breytaNotkunareiningu);
    connect(mnusamthykkja, &QAction::triggered, this, &FrmFasteignNotaein::samthykkjaAllar);
    connect(mnuAftengja, &QAction::triggered, this, &FrmFasteignNotaein::aftengja);
}

void FrmFasteignNotaein::buildLayout()
{
    haus.bua(this);
    auto* fra = forms::control<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Notkunareiningar"));
    vaSpread2 = listaTafla(fra, QStringLiteral("vaSpread2"), Dalkar);
    // Row mode until "Velja margar" is ticked.
    vaSpread2->setOperationMode(SpreadGrid::OperationModeRow);
    Image1 = forms::control<QToolButton>(fra, QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Image1->setToolTip(QStringLiteral("Endursækja notkunareiningar"));
    Image1->setAutoRaise(true);
    auto* ramma = new QVBoxLayout(fra);
    auto* efst = new QHBoxLayout;
    efst->addStretch(1);
    efst->addWidget(Image1);
    ramma->addLayout(efst);
    ramma->addWidget(vaSpread2, 1);

    chkVelja = forms::control<QCheckBox>(this, QStringLiteral("chkVelja"), QStringLiteral("Velja margar"));
    cmdStofna = forms::commandButton(this, QStringLiteral("cmdStofna"), QStringLiteral("Stofna notkunareiningu"));
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"));
    auto* nidri = new QHBoxLayout;
    nidri->addWidget(chkVelja);
    nidri->addStretch(1);
    nidri->addWidget(cmdStofna);
    nidri->addWidget(cmdTilBaka);

    auto* allt = new QVBoxLayout(this);
    allt->addWidget(haus.efst);
    allt->addWidget(fra, 1);
    allt->addLayout(nidri);

    // The two menus belong to the window but are attached to no widget; synaValmynd pops them up,
    // one for unit rows and the other for valuation-unit rows.
    mnunotaval = new QMenu(QStringLiteral("Notaeiningavinnsla"), this);
    mnunotaval->setObjectName(QStringLiteral("mnunotaval"));
    mnueydanot = mnunotaval->addAction(QStringLiteral("Eyða notkunareiningu"));
    mnueydanot->setObjectName(QStringLiteral("mnueydanot"));
    mnubreytanotkunareiningu = mnunotaval->addAction(QStringLiteral("Breyta notkunareiningu"));
    mnubreytanotkunareiningu->setObjectName(QStringLiteral("mnubreytanotkunareiningu"));
    mnusamthykkja = mnunotaval->addAction(QStringLiteral("Staðfesta allar"));
    mnusamthykkja->setObjectName(QStringLiteral("mnusamthykkja"));
    mnuMatseiningar = new QMenu(QStringLiteral("Matseining"), this);
    mnuMatseiningar->setObjectName(QStringLiteral("mnuMatseiningar"));
    mnuAftengja = mnuMatseiningar->addAction(QStringLiteral("Aftengja matseiningu"));
    mnuAftengja->setObjectName(QStringLiteral("mnuAftengja"));
}

// Needs fasteignnr to be set already, since the title is built from it.
void FrmFasteignNotaein::Form_Load()
{
    setWindowTitle(QStringLiteral("Fasteign / Notkunareiningar  F") + fasteignnr);
    m_dragUpphaf = 0;
}

// True only for an existing row whose number cell starts with "N". Row 0 and rows past the end
// give false as well, so false alone doesn't prove that the row is a valuation unit; callers check
// the range where that matters.
bool FrmFasteignNotaein::erNotkunareining(int rod) const
{
    return rod >= 1 && rod <= vaSpread2->MaxRows() && vaSpread2->GetText(dNotnum, rod).startsWith(u'N');
}

// --- Status of units of use ----------------------------------------------------------------

void StoduReitir::setja(int rod, bool stadfest) const
{
    // The cell value and its caption are separate, so both are written here to keep the tick and
    // the word beside it in agreement.
    g.SetText(stada, rod, stadfest ? QStringLiteral("1") : QStringLiteral("0"));
    g.setRow(rod);
    g.setCol(stada);
    g.setTypeCheckText(stadfest ? Stadfest : Ostadfest);
}

bool StoduReitir::breytanleg(int rod) const
{
    // saekjaGognin gives the check box only to units whose number isn't 0, so the cell type
    // already excludes valuation-unit rows and unit 0.
    if (rod < 1 || rod > g.MaxRows() || g.cellType(rod, stada) != SpreadGrid::CellTypeCheckBox ||
        g.cellLocked(rod, stada))
        return false;
    // An empty or unreadable number counts as unit "0".
    bool tala = false;
    const int n = g.GetText(numer, rod).trimmed().toInt(&tala);
    return tala && n != 0;
}

void StoduReitir::breytt(int rod) const
{
    if (!breytanleg(rod))
        return;
    // The tick has already changed when this runs, so the cell holds the wanted status. The
    // caption is brought in line first, then the server is told "S" for confirmed or "I" for not
    // confirmed.
    const bool stadfest = g.cellValue(rod, stada) == u"1";
    setja(rod, stadfest);
    if (!records::SkraStoduEiningar(g.GetText(numer, rod), stadfest ? QStringLiteral("S") : QStringLiteral("I"))) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að breyta stöðu notkunareiningar"));
        // The box shows what the server holds, not what it refused.
        setja(rod, !stadfest);
    }
}

void StoduReitir::stadfestaAllar() const
{
    // One request is sent per unit. A refusal is reported and that row's tick taken back, and the
    // loop goes on, so some units may end up confirmed and others not.
    for (int rod = 1; rod <= g.MaxRows(); ++rod) {
        // Units that are already ticked are skipped, which saves a request for each of them.
        if (!breytanleg(rod) || g.cellValue(rod, stada) == u"1")
            continue;
        setja(rod, true);
        if (!records::SkraStoduEiningar(g.GetText(numer, rod), QStringLiteral("S"))) {
            forms::iMsgBox(QStringLiteral("Ekki tókst að breyta stöðu notkunareiningar"));
            setja(rod, false);
        }
    }
}

// The status box of a unit-of-use row, ticked or not, with its caption.
void FrmFasteignNotaein::setjaStodu(int rod, bool stadfest)
{
    StoduReitir{*vaSpread2, dStada, dNoteinnr}.setja(rod, stadfest);
}

// Empties the grid and reads the property again. Returns false when the reply holds an error line
// or the request fails; rows read before the error stay in the grid.
bool FrmFasteignNotaein::saekjaGognin()
{
    forms::Bidbendill bidid(this);
    SpreadGrid& g = *vaSpread2;
    g.setMaxRows(0);
    haus.lblheiti->clear();
    bool tokst = true;
    {
        // Lives only for this block, so the fill has ended before the viewport is repainted below.
        SpreadGrid::Fill fylling(g);
        // Appends one row at the bottom, so the grid keeps the server's order. The rest of the
        // code relies on that order: a unit's valuation units are expected directly below it.
        const auto baeta = [&g](const core::ReplyRow& r, std::span<const int> svid) {
            const int rod = g.MaxRows() + 1;
            g.setMaxRows(rod);
            g.setRowText(rod, r.line(), u';', svid);
            return rod;
        };
        const int svar = lesaFasteign(fasteignnr, [&](FasteignarLina tegund, const core::ReplyRow& r) {
            switch (tegund) {
            case FasteignarLina::F:
                haus.lesa(r);
                haus.lblFasteignarnumer->setText(u'F' + r.text(fsFastnr));
                // From here on the server's own form of the property number is used in later
                // requests. m_heinum is kept as the fallback for new units whose source row has
                // none.
                fasteignnr = r.text(fsFastnr);
                m_heinum = r.text(fsHeinum);
                break;
            case FasteignarLina::N: {
                const int rod = baeta(r, SvidN);
                // The prefix is what erNotkunareining tests for. Unit 5 shows as "N5", while the
                // hidden Noteinnr column keeps the plain "5" for requests.
                g.SetText(dNotnum, rod, u'N' + r.text(nNotnum));
                g.setRow(rod);
                for (int dalkur : {int(dNotnum), int(dFlatarmal)}) {
                    g.setCol(dalkur);
                    g.setFontBold(true);
                }
                // Unit 0 stands for "no unit", so it gets no check box and its status can't be
                // changed.
                if (r[nNotnum] != u"0") {
                    g.setCol(dStada);
                    g.setCellType(SpreadGrid::CellTypeCheckBox);
                    g.setLock(false);
                    setjaStodu(rod, r[nStada] == u"S");
                }
                break;
            }
            case FasteignarLina::M:
                baeta(r, SvidM);
                break;
            case FasteignarLina::V:
                forms::iMsgBox(QStringLiteral("Villa ") + r.text(2) + QStringLiteral(" við að sækja gögn"),
                               forms::vbCritical);
                tokst = false;
                return false;
            default:
                break;
            }
            return true;
        });
        if (svar != 0) {
            forms::iMsgBox(QStringLiteral("Tókst ekki að sækja gögn"), forms::vbCritical);
            tokst = false;
        }
    }
    g.viewport()->update();
    return tokst;
}

bool FrmFasteignNotaein::TengjaFnumVidNotkunareiningu(const QString& fnum, const QString& notnum)
{
    // The request takes the unit first and the valuation unit second, the reverse of this method's
    // parameters. A notnum of "0" detaches the valuation unit, which is how aftengja uses it.
    if (core::KallaABeidni(TengjaMatseininguNotkunareiningu, core::argText({notnum, fnum}), core::gRadafjoldi) == 0)
        return true;
    forms::iMsgBox(QStringLiteral("Tókst ekki að tengja matseiningu við notkunareiningu ") + villukodi());
    return false;
}

// Saves a new or changed unit; notnum "0" asks for a new one. Gives nullopt after a reported
// failure, otherwise field 1 of the first reply row, or an empty string if the reply has no rows.
// verk is the verb that goes into the error message.
std::optional<QString> FrmFasteignNotaein::vistaNotkunareiningu(const QString& fastnr,
                                                                const clsNotkunareining& faersla, const QString& verk)
{
    // A ";" in the free texts would split the record into more fields.
    core::Reply svar(SkraNotkunareiningu,
                     core::argText({faersla.notnum, fastnr, faersla.heinum, faersla.Notkun, faersla.Flokkur,
                                    core::SkiptaUtSemikommum(faersla.lysing),
                                    core::SkiptaUtSemikommum(faersla.Merking)}),
                     0, 10);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að ") + verk + QStringLiteral(" notkunareiningu ") + villukodi());
        return std::nullopt;
    }
    // Returns on the first pass, so only the first row counts.
    for (const core::ReplyRow& r : svar)
        return r.text(1);
    return QString();
}

// --- Status ----------------------------------------------------------------------------

void FrmFasteignNotaein::stadaBreytt(int dalkur, int rod)
{
    // Change is raised for the whole grid; only the status cell of a unit row is sent on.
    if (dalkur != dStada || !erNotkunareining(rod))
        return;
    StoduReitir{*vaSpread2, dStada, dNoteinnr}.breytt(rod);
}

void FrmFasteignNotaein::samthykkjaAllar()
{
    forms::Bidbendill bidid(this);
    // Covers all units in the grid, not just the row on which the menu was opened.
    StoduReitir{*vaSpread2, dStada, dNoteinnr}.stadfestaAllar();
}

// --- Deleting and changing ---------------------------------------------------------------

void FrmFasteignNotaein::eydaNotkunareiningu()
{
    // The row was stored when the menu opened, so it is checked again before use.
    const int rod = m_valmyndRod;
    if (!erNotkunareining(rod))
        return;
    const QString numer = vaSpread2->GetText(dNoteinnr, rod);
    // The second button, No, is the default, so pressing Enter by habit doesn't delete the unit.
    if (forms::iMsgBox(QStringLiteral("Ertu viss um að þú viljir eyða notkunareiningu ") + numer + u'?',
                       forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    // On success only this row is removed and nothing is reloaded. Error 99 below means that the
    // server refused because valuation units are still linked to the unit.
    if (core::KallaABeidni(EydaNotkunareiningu, core::argText({numer}), 0) == 0) {
        vaSpread2->DeleteRow(rod);
        return;
    }
    if (core::gBeidniStada.errorCode() == 99)
        forms::iMsgBox(QStringLiteral("Ekki hægt að eyða notkunareiningu þar sem matseiningar tengjast henni"),
                       forms::vbExclamation);
    else
        forms::iMsgBox(QStringLiteral("Tókst ekki að eyða notkunareiningu ") + villukodi(), forms::vbExclamation);
}

// Fills the dialog's two code lists (the class list first when changing);
// false after the program was ended.
void FrmFasteignNotaein::listarBrugdust(const QString& villa)
{
    // Reports that the dialog's lists could not be loaded and ends the program. Both callers
    // return straight afterwards, so the dialog isn't opened once the program is ending.
    forms::iMsgBox(villa, forms::vbExclamation);
    core::endProgram();
}

void FrmFasteignNotaein::breytaNotkunareiningu()
{
    const int rod = m_valmyndRod;
    if (!erNotkunareining(rod))
        return;
    SpreadGrid& g = *vaSpread2;
    clsNotkunareining& c = cNotkunarEining;
    frmNotkunareining d(*this);
    d.NyNotkunarEining = false;
    d.NotkunareiningarNumer = g.GetText(dNoteinnr, rod);
    c.notnum = d.NotkunareiningarNumer;
    c.Heiti = g.GetText(dStadfang, rod);
    const QString gamaltHeiti = c.Heiti;
    c.Merking = g.GetText(dMerking, rod);
    // On a unit row the visible Notkun column holds the class and the hidden Notk column the use,
    // so the two cells cross over into the record here and cross back after the dialog.
    c.Flokkur = g.GetText(dNotkun, rod);
    c.Notkun = g.GetText(dNotk, rod);
    c.lysing = g.GetText(dLysing, rod);
    c.heinum = g.GetText(dHeinum, rod);
    const QString gamaltHeinum = c.heinum;
    if (!d.load(c, c.Heiti, fasteignnr)) {
        listarBrugdust(QStringLiteral("Tókst ekki að setja inn notkun, hætti í kerfi"));
        return;
    }
    forms::execModal(d);

    // The row is rewritten from the record however the dialog was closed, so a cancelled dialog
    // must leave the record as it was filled above.
    g.SetText(dStadfang, rod, c.Heiti);
    g.SetText(dMerking, rod, c.Merking);
    g.SetText(dNotkun, rod, c.Flokkur);
    g.SetText(dLysing, rod, c.lysing);
    g.SetText(dHeinum, rod, c.heinum);
    g.SetText(dNotk, rod, c.Notkun);
    // A valuation unit shows its name only where it differs from its unit's.
    const int naesta = rod + 1;
    // Only the row directly below is adjusted. If the unit moves from heinum 10 to 20, a row below
    // with 20 loses its name, now the same as the unit's, while a row with 10 and a blank name
    // gets the unit's old name.
    if (c.heinum != gamaltHeinum && naesta <= g.MaxRows() && !erNotkunareining(naesta)) {
        const QString heiti = g.GetText(dStadfang, naesta);
        if (!heiti.isEmpty() && g.GetText(dHeinum, naesta) == c.heinum)
            g.SetText(dStadfang, naesta, QString());
        else if (heiti.isEmpty() && g.GetText(dHeinum, naesta) == gamaltHeinum)
            g.SetText(dStadfang, naesta, gamaltHeiti);
    }
}

// --- Creating ---------------------------------------------------------------------------

void FrmFasteignNotaein::stofna()
{
    // Bulk creation needs both the tick and at least two selected rows; with fewer, the active row
    // is used as the model for a single new unit.
    if (chkVelja->isChecked() && vaSpread2->selectionModel()->selectedRows().size() >= 2) {
        stofnaUrMorgum();
        return;
    }
    SpreadGrid& g = *vaSpread2;
    clsNotkunareining& c = cNotkunarEining;
    c.Flokkur.clear();
    c.lysing.clear();
    c.heinum.clear();
    const int rod = g.ActiveRow();
    const bool rodTil = rod >= 1 && rod <= g.MaxRows();
    // Gives an empty string when there is no active row, so a unit can also be created in an empty
    // grid.
    const auto reitur = [&](int dalkur) { return rodTil ? g.GetText(dalkur, rod) : QString(); };
    const bool matseining = rodTil && !erNotkunareining(rod);
    if (matseining) {
        c.Heiti = g.GetText(dStadfang, rod);
        c.Merking = g.GetText(dMerking, rod);
        // On a valuation-unit row the Notkun column holds the use, unlike on a unit row; the class
        // is looked up from it further down.
        c.Notkun = g.GetText(dNotkun, rod);
        c.heinum = g.GetText(dHeinum, rod);
    }
    frmNotkunareining d(*this);
    d.NyNotkunarEining = true;
    d.NotkunareiningarNumer = QStringLiteral("0");
    d.NotFnum = reitur(dMatseining);
    c.notnum = QStringLiteral("0");
    // A new unit takes its heinum from the property unless the chosen valuation unit has one of
    // its own.
    if (!matseining || c.heinum.isEmpty())
        c.heinum = m_heinum;
    if (matseining) {
        c.Flokkur = records::SaekjaNotkunarflokk(c.Notkun);
    } else {
        c.Merking.clear();
        c.Flokkur = reitur(dNotkun);
        c.lysing = reitur(dLysing);
        c.Notkun = reitur(dNotk);
    }
    if (!d.load(c, matseining ? c.Heiti : haus.lblheiti->text(), fasteignnr)) {
        listarBrugdust(QStringLiteral("Tókst ekki að setja inn flokkun, hætti í kerfi"));
        return;
    }
    // The record's description is the chosen class's when it had none.
    if (!c.Flokkur.isEmpty() && c.lysing.isEmpty())
        c.lysing = d.flokksTexti();
    forms::execModal(d);
    // The number went in as "0"; any other value means that the dialog gave the unit a number, so
    // the grid must be read again to show it.
    if (c.notnum != u"0")
        saekjaGognin();
}

void FrmFasteignNotaein::stofnaUrMorgum()
{
    forms::Bidbendill bidid(this);
    QItemSelectionModel* val = vaSpread2->selectionModel();
    // Grid rows count from 1 and model rows from 0, hence rod - 1. The reload waits until after
    // the loop, because it would empty the grid and drop the selection being walked through.
    for (int rod = 1; rod <= vaSpread2->DataRowCnt(); ++rod) {
        if (!val->isRowSelected(rod - 1, {}))
            continue;
        // Selected rows that are units, or valuation units already linked to one, are passed over
        // inside the call without a message.
        StofnaNotkunareiningu(vaSpread2->GetText(dMatseining, rod), rod);
        val->select(vaSpread2->model()->index(rod - 1, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    saekjaGognin();
    chkVelja->setChecked(false);
    vaSpread2->setOperationMode(SpreadGrid::OperationModeRow);
}

bool FrmFasteignNotaein::StofnaNotkunareiningu(const QString& fnum, int rod)
{
    SpreadGrid& g = *vaSpread2;
    clsNotkunareining& c = cNotkunarEining;
    c.Flokkur.clear();
    c.lysing.clear();
    c.heinum.clear();
    // Only an unattached valuation unit, whose unit number is "0", may become a unit of its own
    // here.
    if (erNotkunareining(rod) || g.GetText(dNoteinnr, rod) != u"0")
        return false;
    c.Heiti = g.GetText(dStadfang, rod);
    c.Merking = g.GetText(dMerking, rod);
    c.Notkun = g.GetText(dNotkun, rod);
    c.Flokkur = records::SaekjaNotkunarflokk(c.Notkun);
    // Class "0" means that no class was found for the use, so the description stays empty.
    if (c.Flokkur != u"0")
        c.lysing = SaekjaKodaTexta(QStringLiteral("NOTKUNFLOKKAR"), c.Flokkur);
    c.heinum = g.GetText(dHeinum, rod);
    if (c.heinum.isEmpty())
        c.heinum = m_heinum;
    c.notnum = QStringLiteral("0");
    const std::optional<QString> numer = vistaNotkunareiningu(fasteignnr, c, QStringLiteral("búa til"));
    if (!numer)
        return false;
    // The unit is saved before the link is made, because the link needs the number the server gave
    // it. True therefore means that the unit was saved; a failed link is reported by the call
    // itself.
    TengjaFnumVidNotkunareiningu(fnum, *numer);
    return true;
}

QString FrmFasteignNotaein::SaekjaKodaTexta(const QString& tafla, const QString& kodi)
{
    // Fetches the whole code table and searches it here. Gives an empty string both when the
    // request fails, which is reported and logged, and when the code isn't in the table; if a code
    // occurs twice, the last text wins.
    core::Reply svar(core::LesaKodatoflu, core::argText({tafla}), core::gRadafjoldi, 255);
    if (!svar.ok()) {
        const QString villa = QStringLiteral("Tókst ekki að sækja kóða ") + tafla;
        forms::iMsgBox(villa, forms::vbCritical);
        core::SkrifaLogg(villa);
        return QString();
    }
    QString texti;
    for (const core::ReplyRow& r : svar)
        if (r[1] == kodi)
            texti = r.text(2);
    return texti;
}

// --- The mouse -------------------------------------------------------------------------------

void FrmFasteignNotaein::musNidur(Qt::MouseButton hnappur, int dalkur, int rod)
{
    if (hnappur != Qt::RightButton)
        return;
    // Starts equal to the pressed row and is raised by dregidYfir, so sleppt can tell a plain
    // click from a drag that came back.
    m_bendilRod = rod;
    if (rod >= 1 && dalkur >= 1)
        vaSpread2->SetActiveCell(dalkur, rod);
    // Only the number column starts a drag. A press on the header row also counts as one, but
    // sleppt does nothing with a start row below 1.
    m_dregur = dalkur == dNotnum && rod >= 0;
    m_dragUpphaf = m_dregur ? rod : 0;
}

void FrmFasteignNotaein::musHreyfd(Qt::MouseButtons hnappar, int rod)
{
    if (m_dregur && (hnappar & Qt::RightButton))
        dregidYfir(rod);
}

void FrmFasteignNotaein::musUpp(Qt::MouseButton hnappur, int rod, const QPoint& stadur)
{
    if (hnappur != Qt::RightButton)
        return;
    // A press on the number column ends here even if the pointer never moved; sleppt then opens
    // the unit menu itself.
    if (m_dregur) {
        m_dregur = false;
        sleppt(rod, stadur);
        return;
    }
    // The press made its row active, so this asks that the button be released on the row where it
    // was pressed.
    if (rod < 1 || rod != vaSpread2->ActiveRow())
        return;
    if (erNotkunareining(rod)) {
        if (vaSpread2->GetText(dNotnum, rod) != u"N0")
            synaValmynd(mnunotaval, rod, stadur);
    } else if (!vaSpread2->GetText(dMatseining, rod).isEmpty() && !vaSpread2->GetText(dNoteinnr, rod).isEmpty()) {
        synaValmynd(mnuMatseiningar, rod, stadur);
    }
}

void FrmFasteignNotaein::synaValmynd(QMenu* valmynd, int rod, const QPoint& stadur)
{
    // popup returns at once, before the user has chosen, so the row must be stored for the action
    // that runs later.
    m_valmyndRod = rod;
    valmynd->popup(stadur);
}

// While dragging: counts the moves off the start row and scrolls at the edges.
void FrmFasteignNotaein::dregidYfir(int rod)
{
    SpreadGrid& g = *vaSpread2;
    // Pressed on row 5, the counter is 5; one move over row 6 makes it 6. Released back on row 5,
    // it no longer equals the start row, and no menu opens.
    if (rod != m_dragUpphaf)
        ++m_bendilRod;
    if (rod < 1)
        return;
    const int efst = g.TopRow();
    if (rod <= efst) {
        // At the top edge the view moves up to the nearest row that isn't hidden, stopping at row
        // 1. With row 1 already on top, r is 0 and nothing scrolls.
        int r = efst - 1;
        while (r > 1 && falin(g, r))
            --r;
        if (r >= 1)
            g.setTopRow(r);
        return;
    }
    // The cheap distance test comes first; the rows in between are counted only if it passes,
    // since hidden rows take no space. With top row 1 and the pointer on row 24, 24 visible rows
    // scroll the grid, but with two of them hidden the count is 22 and it stays put.
    if (rod < g.MaxRows() && rod - efst > 22) {
        int synilegar = 0;
        for (int r = efst; r <= rod; ++r)
            if (!falin(g, r))
                ++synilegar;
        if (synilegar > 22)
            g.SetActiveCell(dMatseining, rod + 1);
    }
}

void FrmFasteignNotaein::sleppt(int mark, const QPoint& stadur)
{
    SpreadGrid& g = *vaSpread2;
    if (mark < 1 || mark > g.MaxRows())
        return;
    const int upphaf = m_dragUpphaf;
    if (mark == upphaf) {
        // The pointer never left the row: a right click on the number cell.
        if (m_bendilRod == upphaf && erNotkunareining(mark) && g.GetText(dNotnum, mark) != u"N0")
            synaValmynd(mnunotaval, mark, stadur);
        return;
    }
    // Dropping on a valuation-unit row only moves the active cell; linking and merging need a unit
    // row as the target.
    g.SetActiveCell(dNotnum, mark);
    if (upphaf < 1 || !erNotkunareining(mark))
        return;
    if (erNotkunareining(upphaf)) {
        const QString fra = g.GetText(dNotnum, upphaf);
        const QString til = g.GetText(dNotnum, mark);
        if (forms::iMsgBox(QStringLiteral("Sameina notkunareiningu ") + fra + QStringLiteral(" við ") + til,
                           forms::vbYesNo) != forms::vbYes)
            return;
        // Both merges and failed merges are followed by a reload, so the grid shows what the
        // server holds.
        SameinaNotkunareiningar(g.GetText(dNoteinnr, upphaf), g.GetText(dNoteinnr, mark));
        saekjaGognin();
        return;
    }
    if (g.GetText(dNoteinnr, mark) == g.GetText(dNoteinnr, upphaf))
        return;
    const QString spurning = QStringLiteral("setja matseiningu ") + g.GetText(dMatseining, upphaf) + u'-' +
                             g.GetText(dMerking, upphaf) + u'-' + g.GetText(dLysing, upphaf) +
                             QStringLiteral(" undir ") + g.GetText(dNotnum, mark);
    if (forms::iMsgBox(spurning, forms::vbYesNo) != forms::vbYes)
        return;
    // The server is changed first; if it refuses, the row stays where it is.
    if (!TengjaFnumVidNotkunareiningu(g.GetText(dMatseining, upphaf), g.GetText(dNoteinnr, mark)))
        return;
    flytja(upphaf, mark);
}

// Moves a valuation-unit row to directly below the unit-of-use row `mark`,
// and its area with it.
void FrmFasteignNotaein::flytja(int upphaf, int mark)
{
    SpreadGrid& g = *vaSpread2;
    // Everything needed from the two rows is read before any row is inserted or deleted, because
    // the row numbers shift after that.
    const QString markNumer = g.GetText(dNoteinnr, mark);
    const QString markHeinum = g.GetText(dHeinum, mark);
    const bool felld = skaletrad(g, mark);
    const QString heinum = g.GetText(dHeinum, upphaf);
    const double flatar = flatarmal(g, upphaf);
    // Walks up to the nearest unit row, the one the valuation unit is leaving; 0 means there is
    // none above it.
    int fyrri = upphaf - 1;
    while (fyrri >= 1 && !erNotkunareining(fyrri))
        --fyrri;

    // Moving row 6 under unit row 2: row 3 is inserted, the source becomes row 7, is copied to 3
    // and deleted, so ny is 3 and nyMark 2. Moving row 3 under unit row 6: the copy goes to row 7,
    // and deleting row 3 pulls everything up, so ny is 6 and nyMark 5.
    g.InsertRow(mark + 1);
    const int fra = upphaf > mark ? upphaf + 1 : upphaf;
    if (fyrri > mark)
        ++fyrri;
    g.CopyRow(fra, mark + 1);
    g.DeleteRow(fra);
    const int ny = fra < mark + 1 ? mark : mark + 1;
    const int nyMark = fra < mark ? mark - 1 : mark;
    if (fyrri > fra)
        --fyrri;
    g.SetText(dNoteinnr, ny, markNumer);
    // Under a folded unit the moved row must be hidden too, or it would show alone beneath it.
    fela(g, ny, felld);

    if (heinum == markHeinum) {
        g.SetText(dStadfang, ny, QString());
    } else {
        g.SetText(dStadfang, ny, records::FaHeiti(heinum));
        // The row that used to be first under the unit could leave its name blank because it
        // matched the unit's. With a different name now in between, it has to show its own again.
        const int naesta = ny + 1;
        if (naesta <= g.MaxRows() && !erNotkunareining(naesta) && g.GetText(dNoteinnr, naesta) == markNumer &&
            g.GetText(dHeinum, naesta) == markHeinum)
            g.SetText(dStadfang, naesta, records::FaHeiti(markHeinum));
    }

    // Unit 0 carries no total, so only units numbered above 0 are adjusted. Moving 40,00 from a
    // unit of 100,00 to one of 60,00 leaves 60,00 and 100,00.
    if (markNumer.toInt() > 0 && flatar > 0)
        setjaFlatarmal(g, nyMark, flatarmal(g, nyMark) + flatar);
    if (fyrri >= 1 && g.GetText(dNoteinnr, fyrri).toInt() > 0)
        setjaFlatarmal(g, fyrri, flatarmal(g, fyrri) - flatar);
}

void FrmFasteignNotaein::SameinaNotkunareiningar(const QString& fra, const QString& til)
{
    // The order matters: fra is the unit that was dragged and til the one it was dropped on.
    if (core::KallaABeidni(SlaSamanNotkunareiningum, core::argText({fra, til}), core::gRadafjoldi) != 0)
        forms::iMsgBox(QStringLiteral("Tókst ekki að sameina notkunareiningu ") + fra + QStringLiteral(" við ") + til +
                           QStringLiteral("  ") + villukodi(),
                       forms::vbExclamation);
}

void FrmFasteignNotaein::aftengja()
{
    SpreadGrid& g = *vaSpread2;
    const int rod = m_valmyndRod;
    if (rod < 1 || rod > g.MaxRows())
        return;
    const QString fnum = g.GetText(dMatseining, rod);
    // An empty or non-numeric cell converts to 0 and is turned away along with 0 itself.
    if (fnum.toLongLong() <= 0)
        return;
    if (!TengjaFnumVidNotkunareiningu(fnum, QStringLiteral("0")))
        return;
    // Unattached rows go to the top. Inserting row 1 pushes the source down by one, so row 5 is
    // copied from row 6, which is then deleted.
    g.InsertRow(1);
    g.CopyRow(rod + 1, 1);
    g.DeleteRow(rod + 1);
    g.SetText(dNoteinnr, 1, QStringLiteral("0"));
    fela(g, 1, false);
}

void FrmFasteignNotaein::fella(int dalkur, int rod)
{
    SpreadGrid& g = *vaSpread2;
    // A double click on the status column is left to the check box there.
    if (dalkur == dStada)
        return;
    if (rod == 0) {
        const bool fella = g.MaxRows() >= 1 && !skaletrad(g, 1);
        for (int r = 1; r <= g.MaxRows(); ++r) {
            // Unit rows stay visible and show the state in italics; the other rows are hidden or
            // shown.
            if (erNotkunareining(r))
                skaletra(g, r, fella);
            else
                fela(g, r, fella);
        }
        return;
    }
    if (!erNotkunareining(rod) || g.GetText(dNotnum, rod) == u"N0")
        return;
    const QString numer = g.GetText(dNoteinnr, rod);
    bool sidast = false;
    // Stops at the first row with another unit number, so a unit's rows must lie together. Each
    // row is switched on its own, and the last one's new state decides the italics; a unit without
    // rows ends up not italic.
    for (int r = rod + 1; r <= g.MaxRows() && g.GetText(dNoteinnr, r) == numer; ++r) {
        sidast = !falin(g, r);
        fela(g, r, sidast);
    }
    skaletra(g, rod, sidast);
}

// --- Choosing a name -------------------------------------------------------------------------

void veljaHeiti(QLabel* lblheinum, QLabel* lblheiti, const QString& landnr)
{
    // The search reads and writes globals: gValStyring names the label the choice is for, and
    // gValinnKodi brings the choice back. A Kodi of 0 or less means that nothing was chosen, and
    // the label keeps its text.
    records::gValStyring = lblheinum;
    search::veljaStadfang(landnr);
    if (records::gValinnKodi.Kodi > 0) {
        records::gHeitisnumer = QString::number(records::gValinnKodi.Kodi);
        // Cleared once used, so that a later search without a choice can't pick up this one again.
        records::gValinnKodi.Kodi = 0;
        lblheiti->setText(records::gValinnKodi.Texti);
        records::gValinnKodi.Texti.clear();
        records::gFaerslaBreytt = -1;
    }
    // The label belongs to the caller, so the global pointer to it isn't kept after the call.
    records::gValStyring = nullptr;
}

// --- Opener ------------------------------------------------------------------------------------

void registerUnitsOfUse()
{
    forms::setOpener(forms::keys::FrmFasteignNotaein, [](QString fasteignnr) {
        FrmFasteignNotaein gluggi(core::mainWindowLink().mainWidget());
        // The number must be in place before the title is set and the data fetched. If the fetch
        // fails, its message has already been shown and the window is never opened.
        gluggi.fasteignnr = fasteignnr;
        gluggi.Form_Load();
        if (gluggi.saekjaGognin())
            forms::execModal(gluggi);
    });
}

} // namespace properties
