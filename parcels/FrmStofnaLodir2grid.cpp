// The new-parcels window's grid area: its columns and rows, the checks of a
// row, new rows, deletion, pickers and the origin's remaining area.
#include "parcels/FrmStofnaLodir2grid.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "grid/columnfit.h"
#include "grid/gridroutines.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "parcels/clsHeiti.h"
#include "parcels/requests.h"
#include "records/codelists.h"
#include "records/frmNotk.h"
#include "records/namecheck.h"
#include "records/pick.h"
#include "search/clsHnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace parcels {

namespace {

// The usage codes the picker lists.
constexpr int FyrstaNotkun = 0;
constexpr int SidastaNotkun = 99;
// Highest code that Athugalod accepts in a row, as opposed to the picker's range above.
constexpr int HaestaNotkun = 99;
constexpr int HaestaNyting = 99;
// A length in characters, not a lowest value: "1234" is refused and "12345" passes. An empty
// number is allowed.
constexpr int MinnstaLodarnumer = 5;
constexpr int StilUppl = 64;

const QColor Gulur(255, 255, 0);

// A new parcel's fee decision until the user chooses.
const QString GjaldSjalfgefid = QStringLiteral("Já");

// Moves an item to another key by storing a copy under the new one. A missing collection or item
// is passed over, since a row need not have a name or a point.
template <class T> void faeraLykil(records::KeyedCollection<T>* safn, const QString& fra, const QString& til)
{
    if (!safn)
        return;
    const T* item = safn->Item(fra);
    if (!item)
        return;
    // The copy has to be made before Remove, because item points at the collection's own element.
    auto afrit = std::make_unique<T>(*item);
    safn->Remove(fra);
    safn->Add(std::move(afrit), til);
}

// The first item of a list cell that begins with the text; an empty field
// chooses no item here.
void finnaIComboSellu(grid::SpreadGrid& grid, int col, int row, const QString& texti)
{
    // An empty text is the beginning of every item, so searching for it would pick one; the cell
    // is set to no selection instead.
    if (!texti.isEmpty()) {
        grid::FinnaIComboSellu(&grid, row, col, texti);
        return;
    }
    grid.setRow(row);
    grid.setCol(col);
    grid.setTypeComboBoxCurSel(-1);
}

using D = NewParcelsPanel;

// The parcels already made from the origin, each in a new last row.
void SaekjaAdurStofnadar(grid::SpreadGrid& grid, const QString& landnr)
{
    core::Reply svar(SaekjaHeitiLandeignarLista, core::argText({landnr}), 0);
    if (!svar.ok())
        return;
    svar.until(QStringLiteral("&&&"));
    for (const core::ReplyRow& f : svar) {
        // Grows the grid by one row per reply row, after those already there; fill() therefore
        // sets up the origin first.
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        // Fills the first five columns, from dLnr on. The number is shown with an "L" before it,
        // while the bare number goes to dLandnr further down.
        grid.setRowTexts(row, {QStringLiteral("L") + f.text(1), f.text(2), f.text(3), f.text(10), f.text(4)});
        finnaIComboSellu(grid, D::dGerd, row, f.text(5));
        // The fields 6 to 9 go to area, unit, lot number and utilisation. The button column after
        // them is left for fill(), which labels all rows at once.
        grid.setRowTexts(row, {f.text(6), f.text(7), f.text(8), f.text(9)}, D::dFlatarmal);
        // Only "N" gives "Nei"; any other value, also an empty one, shows "Já".
        grid.setRowTexts(
            row, {f[11] == u"N" ? QStringLiteral("Nei") : QStringLiteral("Já"), f.text(12), f.text(1)},
            D::dGjald);
    }
}

} // namespace

const QString NewParcelsPanel::Hnitahnappur = QStringLiteral("Hnit staðfangs");

// Joins the two parts of a location key without what stands between them: "1234-56" becomes
// "123456".
QString NewParcelsPanel::anBandstriks(const QString& svfnb)
{
    return svfnb.left(4) + svfnb.right(2);
}

double NewParcelsPanel::tala(QString texti)
{
    // Takes a comma or a point as the decimal sign, so "1,5" gives 1.5. Empty or unreadable text
    // gives 0, which callers cannot tell from a real zero.
    bool ok = false;
    const double d = texti.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? d : 0;
}

QString NewParcelsPanel::synaTolu(double d)
{
    // A remainder that is only rounding residue, such as -1e-12, would otherwise appear as a tiny
    // negative number.
    if (std::abs(d) < 1e-9)
        d = 0;
    // Twelve significant digits hide binary noise: 0.1 + 0.2 shows as "0,3". The comma matches
    // what tala() reads back.
    return QString::number(d, 'g', 12).replace(u'.', u',');
}

grid::GridColumns NewParcelsPanel::lodadalkar()
{
    using G = grid::SpreadGrid;
    // The order must follow Dalkur, since cells are addressed by those numbers everywhere. The
    // last column has no width and carries the land number key; Heinum stays hidden until the
    // confirmation has given a name number.
    static const grid::GridColumn columns[] = {
        {.header = QStringLiteral("Lnr"), .width = 8, .hidden = true},
        {.header = QStringLiteral("Heinum"), .width = 8, .hidden = true},
        {.header = QStringLiteral("Svfn"), .width = 6, .maxLength = 7},
        {.header = QStringLiteral("Heiti "), .width = 18, .kind = G::CellTypeButton},
        {.header = QStringLiteral("Notkun"), .width = 5, .kind = G::CellTypeInteger},
        {.header = QStringLiteral("Gerð"), .width = 9, .kind = G::CellTypeComboBox},
        {.header = QStringLiteral("Flatarmál"),
         .width = 8,
         .kind = G::CellTypeFloat,
         .min = -99999999.99,
         .max = 99999999.99,
         .decimals = 2},
        {.header = QStringLiteral("Eining"),
         .width = 5,
         .kind = G::CellTypeComboBox,
         .comboItems = QStringLiteral("m²\tha")},
        {.header = QStringLiteral("Lóðarnúmer"), .width = 8, .maxLength = 8},
        {.header = QStringLiteral("Nýtingarhlutf."),
         .width = 8,
         .kind = G::CellTypeFloat,
         .min = -99.9999,
         .max = 99.9999,
         .decimals = 4},
        {.header = QStringLiteral("Hnit staðfangs "), .width = 11, .kind = G::CellTypeButton},
        {.header = QStringLiteral("Gjaldtaka"),
         .width = 6,
         .kind = G::CellTypeComboBox,
         .comboItems = QStringLiteral("Já\tNei")},
        {.header = QStringLiteral("Skýring"), .width = 10, .maxLength = 60},
        {.header = QStringLiteral("Lnr"), .width = 0},
    };
    return columns;
}

NewParcelsPanel::NewParcelsPanel(QWidget* parent) : QWidget(parent)
{
    // Creates sprLodir, so it has to run before the connections and the row editor below.
    buildLayout();
    connect(sprLodir, &grid::SpreadGrid::Advance, this, &NewParcelsPanel::sprLodirAdvance);
    connect(sprLodir, &grid::SpreadGrid::Change, this, &NewParcelsPanel::sprLodirChange);
    connect(sprLodir, &grid::SpreadGrid::LeaveCell, this,
            [this](int, int, int newCol, int newRow, bool&) { sprLodirLeaveCell(newCol, newRow); });

    // The rows are stored by the window's confirmation, not one by one.
    m_linur = new grid::RowEditor(*sprLodir);
    // Deletion has two halves: eydaLinu decides and notes the row count, eftirEydingu moves the
    // names and points once the row is gone.
    m_linur->setRowDelete([this](int row) { return eydaLinu(row); });
    connect(m_linur, &grid::RowEditor::rowDeleted, this, &NewParcelsPanel::eftirEydingu);
    // velja serves both columns and picks its list by the column number.
    for (int col : {int(dSvfn), int(dNotkun)})
        m_linur->setPicker(col, [this](int c, int row) { velja(c, row); });
}

NewParcelsPanel::~NewParcelsPanel() = default;

void NewParcelsPanel::buildLayout()
{
    sprLodir = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprLodir"));
    Label3 = forms::control<QLabel>(this, QStringLiteral("Label3"),
                                    QStringLiteral("Stærð upprunalandeignar eftir úrtöku:"));
    lblStaerd = forms::control<QLabel>(this, QStringLiteral("lblStaerd"), QStringLiteral("0 he"));
    lblnotkun = forms::fontLabel(this, QStringLiteral("lblnotkun"), QString(), 0, true);
    lblnotkun->setAlignment(Qt::AlignCenter);
    lblnotkun->setVisible(false);

    // The count comes from the column table, so adding a column there needs no change here. Rows
    // arrive with fill().
    sprLodir->setMaxCols(int(lodadalkar().size()));
    sprLodir->setMaxRows(0);
    grid::setUpGrid(*sprLodir, lodadalkar());
    sprLodir->setDisplayRowHeaders(false);
    // Each new parcel whole up to its fee decision; the explanation scrolls.
    sprLodir->setMinimumWidth(grid::widthForColumns(*sprLodir, dGjald));

    auto* area = new QHBoxLayout;
    area->addWidget(Label3);
    area->addWidget(lblStaerd);
    area->addStretch();
    area->addWidget(lblnotkun, 1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(sprLodir, 1);
    main->addLayout(area);
}

// --- Rows of the origin --------------------------------------------------------------------------

void NewParcelsPanel::fill(const Upprunalina& uppruni, const QStringList& gerdir)
{
    // The origin's area and unit are kept as text; every calculation of the remaining area starts
    // from these two.
    gLodarEining = uppruni.Eining;
    gStaerdLodar = uppruni.Flatarmal;
    lblStaerd->setText(uppruni.Flatarmal + u' ' + uppruni.Eining);

    grid::SpreadGrid& grid = *sprLodir;
    // Row -1 gives the whole column its list. This precedes the rows, because finnaIComboSellu
    // looks up each parcel's kind among the items.
    grid.setRow(-1);
    grid.setCol(dGerd);
    grid.setTypeComboBoxList(gerdir.join(u'\t'));

    // Cuts the grid back to the origin's row before the earlier parcels are appended.
    grid.setMaxRows(1);
    grid.setRowTexts(1,
                     {uppruni.Lnr, uppruni.Heinum, uppruni.Svfn, uppruni.Heiti, uppruni.Notkun, uppruni.Gerd,
                      uppruni.Flatarmal, uppruni.Eining, uppruni.Lodarnumer, uppruni.Nyting});
    grid.SetText(dLandnr, 1, uppruni.Landnr);
    SaekjaAdurStofnadar(grid, uppruni.Landnr);

    // The origin and the parcels made before cannot be changed here.
    grid.setRow(1);
    grid.setCol(1);
    // The block ends at the last row present now. The new row is added after the lock, which is
    // why it stays editable.
    grid.setRow2(grid.MaxRows());
    grid.setCol2(dSkyring);
    grid.setBlockMode(true);
    grid.setBackColor(Gulur);
    grid.setLock(true);
    // Block mode has to end here, or later settings would apply to the block rather than to a
    // single cell.
    grid.setBlockMode(false);

    // The first new parcel starts with the origin's unit, kind and usage; its location key, name
    // and area are for the user to fill in.
    const int ny = grid.MaxRows() + 1;
    grid.setMaxRows(ny);
    grid.SetText(dEining, ny, uppruni.Eining);
    grid.SetText(dGerd, ny, uppruni.Gerd);
    grid.SetText(dNotkun, ny, uppruni.Notkun);
    grid.SetText(dGjald, ny, GjaldSjalfgefid);
    for (int r = 1; r <= ny; ++r)
        grid.SetText(dHnit, r, Hnitahnappur);
    // The border between locked and new rows. With an origin and two earlier parcels it is 4, and
    // the confirmation, the area sum and the summary's names all start from it.
    byrjairod = qint16(ny);
    grid.SetActiveCell(dSvfn, ny);
}

// --- New row -----------------------------------------------------------------------------------

void NewParcelsPanel::sprLodirAdvance(bool fram)
{
    // A new row is made only when the user moves forward out of the last row; moving back, or on
    // from a row higher up, adds nothing.
    const int row = sprLodir->ActiveRow();
    if (!fram || row != sprLodir->MaxRows() || row < 1)
        return;
    // The origin's row is exempt from the question. For the others anything but yes leaves the
    // grid as it is.
    if (row != 1 && sprLodir->GetText(dHeiti, row).isEmpty() &&
        forms::iMsgBox(QStringLiteral("Heiti landeignar hefur ekki verið stillt. Fara samt í næstu línu?"),
                       forms::vbYesNo, QStringLiteral("Athugsemd")) != forms::vbYes)
        return;
    // dGjald must stay last: the test on textar.last() below depends on it.
    static const int afrit[] = {dSvfn, dNotkun, dGerd, dEining, dGjald};
    QStringList textar;
    for (int c : afrit)
        textar << sprLodir->GetText(c, row);
    const int ny = row + 1;
    sprLodir->setMaxRows(ny);
    for (int i = 0; i < int(std::size(afrit)); ++i)
        sprLodir->SetText(afrit[i], ny, textar[i]);
    // The origin's row has no fee decision to copy: a new parcel starts
    // with the decision's default, as the first new row does.
    if (textar.last().isEmpty())
        sprLodir->SetText(dGjald, ny, GjaldSjalfgefid);
    sprLodir->SetText(dHnit, ny, Hnitahnappur);
    sprLodir->SetActiveCell(dSvfn, ny);
}

// --- Deleting a row ------------------------------------------------------------------------------

bool NewParcelsPanel::eydaLinu(int row)
{
    // The origin, the parcels made before and rows already confirmed stay.
    if (row <= 1 || !sprLodir->GetText(dLnr, row).isEmpty())
        return false;
    // The second button is the default, so pressing Enter does not delete the row.
    if (forms::iMsgBox(QStringLiteral("Viltu eyða þessari línu"), forms::vbYesNo + forms::vbDefaultButton2) !=
        forms::vbYes)
        return false;
    // eftirEydingu runs when the grid is already shorter and needs the old count to reach the last
    // row's key.
    m_fjoldiFyrir = sprLodir->MaxRows();
    return true;
}

// The row is out of the grid: its name and point go, those below move up.
void NewParcelsPanel::eftirEydingu(int row)
{
    // The keys are made from row numbers, so the deleted row's own entries go first, which frees
    // the key that the next row takes over.
    if (gHeitacol)
        gHeitacol->Remove(heitalykill(row));
    if (search::gHnitcol)
        search::gHnitcol->Remove(search::hnitalykill(row));
    // Must run upwards, so that each target key is already free. With row 3 of 5 deleted, 4 moves
    // to 3 and then 5 to 4.
    for (int i = row + 1; i <= m_fjoldiFyrir; ++i) {
        faeraLykil(gHeitacol.get(), heitalykill(i), heitalykill(i - 1));
        faeraLykil(search::gHnitcol.get(), search::hnitalykill(i), search::hnitalykill(i - 1));
    }
    if (gHeitacol && gHeitacol->count() == 0)
        gHeitacol.reset();
    // With no new area left the label returns to the origin's own text; otherwise the remainder is
    // shown without a warning, as a deletion can hardly cause the excess.
    StaerdNyrra = staerdNyrra();
    if (StaerdNyrra <= 0)
        lblStaerd->setText(gStaerdLodar + u' ' + gLodarEining);
    else
        synaAfgang(StaerdNyrra, false);
}

// --- Pickers -------------------------------------------------------------------------------------

void NewParcelsPanel::velja(int col, int row)
{
    if (row <= 1)
        return;
    // The cell and gValStyring give the pick its target, so both are set before either list is
    // fetched.
    sprLodir->SetActiveCell(col, row);
    records::gValStyring = sprLodir;
    records::frmNotk listi(window());
    if (col == dNotkun) {
        records::SaekjaNotkunarlista(listi, FyrstaNotkun, SidastaNotkun, 0);
    } else {
        // A blank cell asks for the list with an empty key instead of passing on spaces.
        const QString gildi = sprLodir->GetText(dSvfn, row);
        records::SaekjaByggdir(listi, gildi.trimmed().isEmpty() ? QString() : gildi);
    }
    records::hreinsaVal();
}

void NewParcelsPanel::sprLodirLeaveCell(int newCol, int newRow)
{
    // The hints follow the cell being entered, not the one left, and are withheld in row 1, where
    // velja does nothing.
    if (newRow != 1 && newCol == dNotkun) {
        lblnotkun->setText(QStringLiteral("Ýtið á ? til að fá lista yfir notkunarkóða"));
        lblnotkun->setVisible(true);
    } else if (newRow != 1 && newCol == dSvfn) {
        lblnotkun->setText(QStringLiteral("Ýtið á ? til að fá lista yfir byggðir og sveitarfélög"));
        lblnotkun->setVisible(true);
    } else {
        lblnotkun->setVisible(false);
    }
}

// --- Remaining area ------------------------------------------------------------------------------

double NewParcelsPanel::staerdNyrra() const
{
    double samtals = 0;
    // Counts the new rows only; the parcels made before are not part of the sum.
    for (int r = std::max<int>(byrjairod, 1); r <= sprLodir->MaxRows(); ++r) {
        const QString flatarmal = sprLodir->cellValue(r, dFlatarmal).trimmed();
        if (flatarmal.isEmpty())
            continue;
        const double d = tala(flatarmal);
        // The result is in square metres whatever the rows' units: 0,5 ha and 300 m² make 5300.
        samtals += sprLodir->GetText(dEining, r) == QLatin1String("ha") ? d * 10000 : d;
    }
    return samtals;
}

void NewParcelsPanel::synaAfgang(double nyrra, bool vara)
{
    // The sum arrives in square metres and is turned into the origin's unit. For an origin of 2
    // ha, 5000 m² becomes 0.5 and the label shows "1,5 ha".
    if (gLodarEining == QLatin1String("ha"))
        nyrra /= 10000;
    const double upphaf = tala(gStaerdLodar);
    const double afgangur = upphaf - nyrra;
    // An overdrawn area is shown as 0. The small tolerance keeps rounding residue from counting as
    // overdrawn.
    lblStaerd->setText(afgangur < -1e-9 ? QStringLiteral("0") : synaTolu(afgangur) + u' ' + gLodarEining);
    // Also when the new parcels take exactly the whole area.
    if (vara && upphaf > 0 && upphaf <= nyrra + 1e-9)
        forms::iMsgBox(QStringLiteral("Stærð nýrra landeigna er umfram stærð upprunalandeignar"),
                       forms::vbExclamation, QStringLiteral("Athugasemd"));
}

void NewParcelsPanel::sprLodirChange(int col, int row)
{
    // A change in another column leaves the sum at 0 and ends below, so editing a name or usage
    // does not repeat the warning.
    StaerdNyrra = 0;
    if ((col == dFlatarmal || col == dEining) && !sprLodir->GetText(col, row).isEmpty())
        StaerdNyrra = staerdNyrra();
    if (StaerdNyrra <= 0)
        return;
    synaAfgang(StaerdNyrra, true);
}

std::optional<double> NewParcelsPanel::afgangur()
{
    double nyrra = staerdNyrra();
    // Stored before the conversion, because StaerdNyrra is in square metres like the sums stored
    // elsewhere.
    StaerdNyrra = nyrra;
    const double upphaf = tala(gStaerdLodar);
    if (nyrra <= 0 || upphaf <= 0)
        return std::nullopt;
    if (gLodarEining == QLatin1String("ha"))
        nyrra /= 10000;
    // In the origin's unit and possibly negative; the caller decides how to show an excess.
    return upphaf - nyrra;
}

// --- Checks of a row -----------------------------------------------------------------------------

bool NewParcelsPanel::AthugaLandnumer(qint16 row, const QString& svfnb, const QString& lodarnr,
                                      const QString& landnr)
{
    // Returns true when the number cannot be used, the opposite of Athugalod. The grid is searched
    // before the server is asked, since numbers typed here are not registered yet; starting at 1
    // includes the origin and the earlier parcels.
    if (row > 1)
        for (int i = 1; i <= sprLodir->MaxRows(); ++i) {
            if (i == row || sprLodir->GetText(dLodarnumer, i).trimmed() != lodarnr)
                continue;
            sprLodir->setRow(row);
            forms::iMsgBox(QStringLiteral("Þú ert þegar búinn að nota þetta númer í línu ") +
                               QString::number(i),
                           StilUppl, QStringLiteral("Ath landeignanúmer"));
            sprLodir->SetActiveCell(dLodarnumer, row);
            sprLodir->setFocus();
            return true;
        }
    // A row without a land number sends "0"; one allocated by an earlier confirmation sends its
    // own number along.
    const core::Reply kannad(
        KannaLandnumer,
        core::argText({svfnb.left(4), svfnb.trimmed().right(2), lodarnr, landnr.isEmpty() ? "0" : landnr}), 1,
        UthlutunLesStaerd);
    // Only a status above 0 is an objection; the two known ones get a text naming the lot.
    const int svar = kannad.status();
    if (svar <= 0)
        return false;
    if (svar == TilIVinnugrunni || svar == TilIReitabol)
        forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(svar) + QStringLiteral(" staðgreinir ") +
                       svfnb + u'-' + lodarnr +
                       (svar == TilIVinnugrunni ? QStringLiteral(" þegar til í vinnugrunni")
                                                : QStringLiteral(" þegar til í Reitaból")));
    else
        core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(svar) +
                                 QStringLiteral(" úthluta landeignanúmeri"));
    return true;
}

bool NewParcelsPanel::Athugalod(int rod)
{
    grid::SpreadGrid& g = *sprLodir;
    g.setRow(rod);
    const QString landnr = g.GetText(dLandnr, rod);
    const QString heitinr = g.GetText(dHeinum, rod);
    // Shows the message, puts the cursor in the cell at fault and gives false, so each check can
    // return its result directly.
    const auto villa = [&](int col, const QString& texti) {
        forms::iMsgBox(texti);
        g.SetActiveCell(col, rod);
        return false;
    };

    // Written into the grid and not just assumed, because the registration later reads the usage
    // from the cell.
    if (g.GetText(dNotkun, rod).trimmed().isEmpty())
        g.SetText(dNotkun, rod, QStringLiteral("0"));
    const QString notkun = g.GetText(dNotkun, rod).trimmed();
    bool tala_ok = false;
    // The whole text must be a number, so "12a" is refused, and it must lie from 0 to 99. The next
    // test then asks whether the code has a description.
    const int kodi = notkun.toInt(&tala_ok);
    if (!tala_ok || kodi < 0 || kodi > HaestaNotkun)
        return villa(dNotkun, QStringLiteral("Notkunarkódi ekki réttur"));
    if (records::SaekjaNotkunartexta(notkun, 1).trimmed().isEmpty())
        return villa(dNotkun, QStringLiteral("Notkunarkódi ekki til"));
    if (g.GetText(dGerd, rod).trimmed().isEmpty())
        return villa(dGerd, QStringLiteral("Vantar gerð landeignar"));
    const QString lodarnr = g.GetText(dLodarnumer, rod);
    if (!lodarnr.isEmpty() && lodarnr.size() < MinnstaLodarnumer)
        return villa(dLodarnumer, QStringLiteral("Lóðarnúmer ekki ílagi!!!"));
    const QString lod = lodarnr.trimmed();
    // The check has already told the user what is wrong, so nothing more is shown.
    if (!lod.isEmpty() && AthugaLandnumer(qint16(rod), g.GetText(dSvfn, rod), lod, landnr))
        return false;
    const QString nyting = g.GetText(dNyting, rod).trimmed();
    // The utilisation may be left empty. The limit itself is allowed: 99 passes and 99,5 is
    // refused.
    if (!nyting.isEmpty() && tala(nyting) > HaestaNyting)
        return villa(dNyting, QStringLiteral("Nýtingarhlutfall of hátt!!"));

    // The name fields go empty, so this asks only about the numbers, location and lot; the name
    // itself is sent by AthugaHeiti during registration. Numbers not yet given go as "0".
    const QString svar = records::AthugaHeitiLandeignar(
        landnr.isEmpty() ? QStringLiteral("0") : landnr, heitinr.isEmpty() ? QStringLiteral("0") : heitinr,
        anBandstriks(g.GetText(dSvfn, rod)), QString(), QString(), QString(), QString(), QString(), lod);
    if (svar.isEmpty())
        return true;
    forms::iMsgBox(svar);
    return false;
}

} // namespace parcels
