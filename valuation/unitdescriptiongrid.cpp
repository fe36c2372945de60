/*
 * Shows the spaces of one building part in a 25-column grid and sends each changed row back to the
 * server. A constant table gives every column its place, kind and reply field; formLoad builds the
 * grid from it and has to run before load, which refills the rows and relies on the edit
 * permission kept by formLoad. Edits pass through the base page's row editor, which calls athuga
 * for a cell and vista for a row. The building stage column can also be filled by a picker, by
 * keys checked as they are typed, or for all lines at once.
 */
#include "valuation/unitdescriptiongrid.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/popups.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/gridcolumns.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "records/codelists.h"
#include "records/frmBstig.h"
#include "records/frmMStilla.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "valuation/buildingpages.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmBRein.h"
#include "valuation/frmSBygg.h"
#include "valuation/tablerow.h"
#include "valuation/unitgridrules.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVarLengthArray>

#include <iterator>
#include <optional>
#include <span>

namespace valuation {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

// Grid column numbers, counted from 1 in the order of Dalkatafla: dBstig = 9 is the ninth entry,
// Dalkatafla[8]. Adding or removing a column there means renumbering these and the stored range
// below.
enum Dalkar {
    dRymi = 1,
    dSamth = 6,
    dMatsstigsdags = 8,
    dBstig = 9,
    dBstigsdags = 10,
    dSkodunardags = 20,
    dAfskar = 22,
    dMatsleidretting = 23,
};
// The columns a row store takes: the approval mark to AEST.
constexpr int FyrstiVistadi = 6;
constexpr int SidastiVistadi = 25;
// Reply fields of request 342 that do not go into their cells as they come.
constexpr int SvidHaed = 3;
constexpr int SvidRod = 4;
constexpr int SvidMatsstigsdags = 44;
constexpr int SvidBstigsdags = 15;

const QString Byggingarstig = QStringLiteral("BSTIG2");

using namespace valuation::einingadalkar;

GridColumn stafir(GridColumn d, int hamark)
{
    d.maxLength = hamark;
    return d;
}

const char* const Fyrst = "01001900";

// The last number of an entry is its reply field, counted from 1. The space key has none, because
// load joins it from two fields.
const GridColumn Dalkatafla[] = {
    laest(rymi()),
    laest(heiltala("Eign", 2, 9, 6)),
    laest(tengd(8)),
    laest(heiltala("Notkun", 3, 999, 9)),
    laest(notkunTexti(15, 10)),
    texti("Samþ", 2, 28, SpreadGrid::TypeHAlignRight),
    laest(stafir(texti("Msti", 2, 45, SpreadGrid::TypeHAlignLeft), 2)),
    laest(dags("Dagsetning\nmstigs", Fyrst, SvidMatsstigsdags)),
    stafir(texti("Bsti", 2, 16, SpreadGrid::TypeHAlignLeft), 2),
    dags("Dagsetning\nbstigs", Fyrst, SvidBstigsdags),
    heiltala("BSag", 2, 9, 17),
    heiltala("Fjhæð", 3, 99, 29),
    heiltala("Stof.", 2, 9, 30),
    heiltala("Herb", 3, 99, 31),
    heiltala("Eldh", 2, 9, 32),
    heiltala("Geym", 2, 9, 33),
    heiltala("Þvott", 2, 9, 34),
    heiltala("Sérst", 2, 9, 35),
    heiltala("Guf.b", 2, 9, 36),
    dags("Dagsetning\nskoðunnar", Fyrst, 37),
    texti("Afsk", 2, 38, SpreadGrid::TypeHAlignRight),
    grima("Afsk\når", 5, "9999", 43),
    tala("Matsleið\nrétting", 7, 9.9999, 4, 40),
    heiltala("EST", 8, 99999999, 41),
    heiltala("AEST", 8, 99999999, 42),
};
constexpr int FjoldiDalka = int(std::size(Dalkatafla));
static_assert(FjoldiDalka == SidastiVistadi);

// A reply date written day, month and four-digit year, as the month-first
// value of a date cell.
QString dagsetningSvars(QStringView svid)
{
    // A missing date stays empty. Otherwise the parts are cut out by position and the separators
    // dropped: "05.03.2024" gives "03" + "05" + "2024", so "03052024".
    if (svid.isEmpty())
        return QString();
    return svid.mid(3, 2).toString() + svid.mid(0, 2).toString() + svid.right(4).toString();
}

// Only the first letter counts. An empty method gives false, and load then locks the depreciation
// year and the correction.
bool handmatEdaMarkadur(const QString& adferd)
{
    return adferd.startsWith(u'M') || adferd.startsWith(u'H');
}

} // namespace

QString frmBRein::valinMatsadferd() const
{
    if (const frmSBygg* b = forms::loadedInstance<frmSBygg>())
        return b->haus().tegmat;
    return txtPTegmat->text();
}

UnitDescriptionGrid::UnitDescriptionGrid(frmBRein& w) : UnitPage(w, QStringLiteral("sprBMat"))
{
    sprBMat = m_grid;
    m_rows->setPicker(dBstig, [this](int, int) { veljaByggingarstig(); });
    sprBMat->installEventFilter(this);
    // Qt sends a scrolling view's mouse events to its viewport and not to the view, so the cells
    // and the headers each need a filter of their own; the one on the grid itself serves the keys.
    m_svaedi = sprBMat->viewport();
    m_svaedi->installEventFilter(this);
    m_hausar = sprBMat->horizontalHeader()->viewport();
    m_hausar->installEventFilter(this);

    connect(sprBMat, &SpreadGrid::DblClick, this, [this](int col, int row) {
        if (col != dBstig || row < 1 || !sprBMat->cellEditable(row, col))
            return;
        // After the double click has opened the cell.
        QTimer::singleShot(0, this, [this, row] {
            if (m_rows->busy())
                return;
            sprBMat->setEditMode(false);
            // The texts before and after are compared so that a dismissed picker, or the same code
            // picked again, does not mark the row as changed.
            const QString adur = sprBMat->rawText(row, dBstig);
            veljaByggingarstig();
            if (sprBMat->rawText(row, dBstig) != adur)
                m_rows->markRowChanged(row);
        });
    });
}

bool UnitDescriptionGrid::erDagsetning(int col) const
{
    // The valuation stage's date is locked: it is never typed.
    return col == dBstigsdags || col == dSkodunardags;
}

void UnitDescriptionGrid::ritillOpnadur(int col, QLineEdit* ritill)
{
    // Keys typed into the building stage are checked against its codes.
    if (col == dBstig)
        ritill->installEventFilter(this);
}

void UnitDescriptionGrid::formLoad(bool breytanlegur)
{
    m_breytanlegur = breytanlegur;
    grid::setUpGrid(*sprBMat, Dalkatafla);
    sprBMat->setShadowColor(m_w.sprVNot->ShadowColor());
    sprBMat->setRow(-1);
    for (const int col : {dMatsstigsdags, dBstigsdags, dSkodunardags}) {
        sprBMat->setCol(col);
        sprBMat->setTypeDateSeparator(core::gDateSign.left(1));
    }
    sprBMat->setCol(dSkodunardags);
    sprBMat->setColHidden(!m_w.valinMatsadferd().startsWith(u'H'));
    if (breytanlegur) {
        // Locked cells in the tooltip colours, so the user sees what is not typed.
        for (int col = 1; col <= FjoldiDalka; ++col) {
            if (Dalkatafla[col - 1].locked)
                litaLaest(col, true);
        }
    }
    sprBMat->setMaxRows(1);
    if (!breytanlegur) {
        sprBMat->lockAllCells();
        sprBMat->setOperationMode(SpreadGrid::OperationModeReadOnly);
    }
}

void UnitDescriptionGrid::load()
{
    // The flag goes up before the rows are cleared and comes down only after the first cell is
    // made active, so that cell changes in between queue no move past locked cells in a
    // half-filled grid.
    SpreadGrid& g = *sprBMat;
    m_hledur = true;
    const SpreadGrid::Fill fill(g);
    g.setEditMode(false);
    g.setMaxRows(0);
    // Changes are marked by row number, and those numbers are about to stand for other spaces.
    m_rows->clearChanges();
    core::Reply svar(SaekjaNotaeiningar, core::keyText({records::gValinLandeign.Landnr.left(6), m_w.mhlnr()}),
                     core::gRadafjoldi, 255);
    int n = 0;
    if (!svar.ok()) {
        core::tellRequestFailure(QStringLiteral("Færsla fannst ekki. SQL-villa:=") +
                                     QString::fromLatin1(core::gBeidniStada.Villukodi),
                                 forms::vbInformation);
    } else {
        // Each row kept whole with its space key in front: no string per cell.
        QVarLengthArray<int, FjoldiDalka> svid{1};
        // The key put in front becomes field 1, so each reply field moves up by one: "Bsti", field
        // 16 of the reply, is looked up at 17.
        for (const GridColumn& d : std::span(Dalkatafla).subspan(1))
            svid.append(d.field + 1);
        for (const core::ReplyRow& r : svar) {
            if (++n > g.MaxRows())
                g.setMaxRows(n);
            g.setRowText(n, r.text(SvidHaed) + r.text(SvidRod) + r.delimiter() + r.line(), r.delimiter(), svid);
            // setRowText has just put the reply's day-first text into these two columns. Date
            // cells hold their value month first, so both are written again in that order.
            g.setCellValue(n, dMatsstigsdags, dagsetningSvars(r[SvidMatsstigsdags]));
            g.setCellValue(n, dBstigsdags, dagsetningSvars(r[SvidBstigsdags]));
        }
    }
    // One empty row follows the last space, and it is the only row after a failed request. It has
    // no key, which is why stillaAllarLinur and byggingarvalmynd test for one.
    g.setMaxRows(n + 1);
    if (m_breytanlegur) {
        // Depreciation year and correction are typed only for a part valued
        // by hand or by the market.
        g.setRow(-1);
        // Lock and colours are set both ways on every load: the method may differ from the last
        // time, and an earlier lock would otherwise remain on the column.
        const bool laest = !handmatEdaMarkadur(m_w.txtPTegmat->text());
        for (const int col : {dAfskar, dMatsleidretting}) {
            g.setCol(col);
            g.setLock(laest);
            litaLaest(col, laest);
        }
    } else {
        g.lockAllCells();
    }
    g.SetActiveCell(dRymi, 1);
    m_hledur = false;
}

// An invalid QColor gives the column the grid's own colour back. Row is left at -1 and Col at this
// column, so the loop in load needs to set Row only once.
void UnitDescriptionGrid::litaLaest(int col, bool laest)
{
    sprBMat->setRow(-1);
    sprBMat->setCol(col);
    sprBMat->setBackColor(laest ? m_w.palette().color(QPalette::ToolTipBase) : QColor());
    sprBMat->setForeColor(laest ? m_w.palette().color(QPalette::ToolTipText) : QColor());
}

// --- Checks and the row store -------------------------------------------------------------------

bool UnitDescriptionGrid::athuga(int col, int row)
{
    core::SetjaSkilabod(QString());
    switch (col) {
    case dSamth:
        if (OgiltNullEinn(sprBMat->cellValue(row, col).left(1))) {
            core::BirtaSkilabod(104);
            return false;
        }
        return true;
    case dMatsstigsdags:
    case dBstigsdags:
    case dSkodunardags:
        return SlaDagsetninguAftur(*sprBMat, col, row);
    default:
        return true;
    }
}

// False keeps the row changed, after a No to the question as after a refused request. The record
// is the space key, columns 6 to 25 and the first letter of the method; columns 2 to 5 are not
// sent.
bool UnitDescriptionGrid::vista(int row)
{
    const QString stig = sprBMat->cellText(row, dBstig).trimmed();
    const QString svid = rowStoreText(*sprBMat, row, FyrstiVistadi, SidastiVistadi, RowCells::ShownTexts);
    // No to the question keeps the row changed: the next leave asks again.
    if (stig.isEmpty() && forms::iMsgBox(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"),
                                         forms::vbYesNo, QStringLiteral("Byggingarstig")) == forms::vbNo)
        return false;
    const QString linugogn = core::recordText({core::ArgField::joined(sprBMat->cellValue(row, dRymi))}, svid,
                                              {m_w.txtPTegmat->text().left(1)});
    return SkraReinLinuMerki(linugogn, QStringLiteral("1"), m_w.landnr(), m_w.mhlnr()) == 0;
}

// --- Building stages ----------------------------------------------------------------------------

bool UnitDescriptionGrid::ErGiltByggingarstig(const QString& texti)
{
    // A prefix test, so that a half-typed code can pass: "A" is accepted when some code begins
    // with it, and empty text when the table has a row at all. A failed request gives false, and
    // stigLykill then drops the key.
    core::Reply svar(core::LesaKodatoflu, core::argText({Byggingarstig}), core::gRadafjoldi, 255);
    if (!svar.ok())
        return false;
    bool finnst = false;
    // Every row is read, as the reply is walked to its end.
    for (const core::ReplyRow& r : svar)
        finnst = finnst || r[1].startsWith(texti, Qt::CaseSensitive);
    return finnst;
}

// gValStyring has to point at this grid before the dialog runs, and hreinsaVal follows once it has
// closed. When the codes cannot be fetched, the dialog still opens after the message.
void UnitDescriptionGrid::veljaByggingarstig()
{
    records::frmBstig val(m_w.window());
    records::gValStyring = sprBMat;
    if (!records::SaekjaKoda(val.lstBstig, Byggingarstig, 2, true))
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja byggingarstig"), forms::vbExclamation);
    forms::execModal(val);
    records::hreinsaVal();
}

void UnitDescriptionGrid::stillaAllarLinur()
{
    if (!m_breytanlegur || m_rows->busy())
        return;
    sprBMat->setEditMode(false);
    // No value means nothing was chosen and no line is touched. An empty string is a value: it is
    // written to the lines, and vista then asks its question as each one is stored.
    const std::optional<QString> stig = records::veljaByggingarstigAllraLina(m_w.window());
    if (!stig)
        return;
    for (int row = 1; row <= sprBMat->MaxRows(); ++row) {
        if (sprBMat->cellText(row, dRymi).trimmed().isEmpty())
            continue;
        // The text is set from code, so the row is marked by hand and then left towards the row
        // below, which makes the row editor store it as if the cursor had moved on.
        sprBMat->SetText(dBstig, row, *stig);
        m_rows->markRowChanged(row);
        m_rows->leaveCell(dBstig, row, row + 1);
    }
}

bool UnitDescriptionGrid::stigLykill(QObject* watched, const QString& texti)
{
    const int row = sprBMat->ActiveRow();
    if (sprBMat->ActiveCol() != dBstig || !sprBMat->cellEditable(row, dBstig) || m_rows->busy())
        return false;
    auto* ritill = qobject_cast<QLineEdit*>(watched);
    // The key is tried at the end of the text, wherever the cursor stands: with "2" in the cell,
    // typing "A" asks about "2A". A text that begins no code swallows the key.
    const QString reynt = (ritill ? ritill->text() : sprBMat->cellText(row, dBstig)) + texti;
    if (!ErGiltByggingarstig(reynt))
        return true;
    if (ritill)
        return false;
    // The cell is opened with the code as typed so far, not emptied for the key.
    sprBMat->setEditMode(true);
    // The text set here already holds the typed key, so the key itself is swallowed. A selection
    // left in place would let the next key replace the text instead of extending it.
    if (auto* opinn = qobject_cast<QLineEdit*>(sprBMat->indexWidget(sprBMat->currentIndex()))) {
        opinn->setText(reynt);
        opinn->deselect();
        return true;
    }
    return false;
}

// --- Mouse and keys -----------------------------------------------------------------------------

void UnitDescriptionGrid::byggingarvalmynd(int row)
{
    // The floor is the first two characters and the number the last two: "0102" gives "01" and
    // "02". A key of two characters or fewer gets no number, as right(2) would only repeat the
    // floor.
    const QString lykill = sprBMat->cellValue(row, dRymi).trimmed();
    records::gValinnMatshluti = {m_w.landnr(), m_w.mhlnr(), lykill.left(2), lykill.size() > 2 ? lykill.right(2)
                                                                                                : QString()};
    if (records::gValinnMatshluti.Haed.isEmpty() || records::gValinnMatshluti.Numer.isEmpty())
        return;
    forms::popUp(forms::popups::mnuBygg, QCursor::pos());
}

bool UnitDescriptionGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own events go to the base alone; its key presses must not reach the stage check
    // below.
    if (watched == &m_w)
        return UnitPage::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* lykill = static_cast<QKeyEvent*>(event);
        const QString texti = lykill->text();
        // "?" opens the picker; backspace and the keys that type nothing pass.
        if (texti.size() != 1 || !texti.at(0).isPrint() || texti == QLatin1String("?"))
            return false;
        return stigLykill(watched, texti);
    }
    // Compared by address: the grid's parts send events while it is taken down.
    if (watched == m_hausar && event->type() == QEvent::MouseButtonPress) {
        const auto* mus = static_cast<QMouseEvent*>(event);
        // logicalIndexAt counts from 0 while the grid's columns count from 1, hence the added 1.
        if (mus->button() == Qt::RightButton &&
            sprBMat->horizontalHeader()->logicalIndexAt(mus->position().toPoint()) + 1 == dBstig) {
            stillaAllarLinur();
            return true;
        }
        return false;
    }
    if (watched == m_svaedi && event->type() == QEvent::MouseButtonRelease) {
        const auto* mus = static_cast<QMouseEvent*>(event);
        if (mus->button() != Qt::RightButton)
            return false;
        int col = 0;
        int row = 0;
        // The event's position is relative to the viewport; it is turned into one relative to the
        // whole grid, headers included, before the cell is looked up.
        const QPoint p = sprBMat->viewport()->mapTo(sprBMat, mus->position().toPoint());
        if (sprBMat->GetCellFromScreenCoord(col, row, p.x(), p.y()) && row >= 1)
            byggingarvalmynd(row);
        return true;
    }
    return false;
}

} // namespace valuation
