/*
 * Shows and stores the inspection lines of a part's spaces in a 17-column grid whose columns
 * depend on the valuation method. There are two column tables, one for methods beginning with "B"
 * and one for the others, and each column carries the rule its cell is checked by. formLoad lays
 * out the grid from one of them; load, athuga and vista then choose request and rule by the method
 * in the window's field. Methods beginning with "H" get no columns at all.
 */
#include "valuation/unitinspectiongrid.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "grid/gridcolumns.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmBRein.h"
#include "valuation/tablerow.h"
#include "valuation/unitdescriptiongrid.h"
#include "valuation/unitgridrules.h"

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>
#include <span>
#include <vector>

namespace valuation {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

constexpr int FjoldiDalka = 17;
// The columns a row store takes: the date (or building year) to the last.
constexpr int FyrstiVistadi = 6;
// The key and the space's own fields, never typed here.
constexpr int SidastiLaesti = 6;

// What is checked when a changed cell is left: character positions from 1
// in the cell's value, the value's last character for Sidasti (a half-typed
// cell has its condition missing, not blank).
constexpr int Sidasti = -1;
// A zero or false member means that check is not made, so a column names only what applies to it.
// With {.gaedi = 3, .astand = Sidasti}, the value "12+B" has "+" tested as the quality and "B" as
// the condition.
struct Athugun {
    int gaedi = 0;        // the quality character
    int astand = 0;       // the condition character, checked after the quality
    bool medD = false;    // condition A to D
    bool vidvorun = false; // a wrong condition only warns
    int jaNei = 0;        // characters 1 to jaNei each 0 or 1
    bool dags = false;    // the date, typed again
};

// Definition and check sit side by side, so a column that is moved in a table takes its rule
// along.
struct Dalkur {
    GridColumn d;
    Athugun a;
};

using namespace valuation::einingadalkar;

GridColumn dagsetning(const char* haus, const char* fyrst)
{
    return dags(haus, fyrst, 0, QStringLiteral("/"));
}

// These have to stand above the two tables, which copy them: constants in one source file are
// initialised from top to bottom.
const GridColumn Lykill = rymi();
const GridColumn Tengd = tengd();
const GridColumn NotkunTexti = notkunTexti(15);

// Methods other than "B" and "H".
const Dalkur Almennt[] = {
    {Lykill, {}},
    {heiltala("Eign", 2, 999), {}},
    {Tengd, {}},
    {texti("Notkun", 3, 0, SpreadGrid::TypeHAlignRight), {}},
    {NotkunTexti, {}},
    {dagsetning("Dagsetning\nskoðunar", "01001700"), {.dags = true}},
    {heiltala("Flk\nnr", 3, 999), {}},
    {grima("Gluggar\nGÁ", 3, "XU"), {.gaedi = 1, .astand = Sidasti}},
    {grima("Úti\nhurðir\nFGÁ", 4, "9XU"), {.gaedi = 2, .astand = Sidasti}},
    {grima("Bílskú.\nhurð\nFGÁ", 4, "9XU"), {.gaedi = 2, .astand = Sidasti}},
    {grima("Vegg\nG", 2, "X"), {.gaedi = 1}},
    {grima("Fr.\ngólf\nGÁ", 3, "XU"), {.gaedi = 1, .astand = Sidasti}},
    {grima("Loft\nG", 2, "X"), {.gaedi = 1}},
    {grima("Fastar\ninnrétt\nLmGÁ", 5, "99XU"), {.gaedi = 3, .astand = Sidasti, .vidvorun = true}},
    {grima("Inni\nhurðir\nFjGÁ", 5, "99XU"), {.gaedi = 3, .astand = Sidasti, .vidvorun = true}},
    {grima("Hreinlætis\ntæki\nBSKGÁ", 6, "999XU"), {}},
    {grima("Raf\nG", 2, "X"), {.gaedi = 1}},
};

// Method "B".
const Dalkur AdferdB[] = {
    {Lykill, {}},
    {heiltala("Eign", 2, 9), {}},
    {Tengd, {}},
    {heiltala("Notkun", 3, 999), {}},
    {NotkunTexti, {}},
    {grima("Bygginga\nár", 5, "9999"), {}},
    {dagsetning("Dagsetning\nskoðunnar", "01001900"), {.dags = true}},
    {heiltala("Flokkur", 4, 999), {}},
    {grima("Vegg", 2, "9"), {.jaNei = 1}},
    {grima("Veitur\nHRV", 4, "999"), {.jaNei = 3}},
    {grima("Opna", 2, "9"), {.jaNei = 1}},
    {grima("Glugg", 2, "9"), {.jaNei = 1}},
    {grima("Innv\nF", 2, "9"), {.jaNei = 1}},
    {grima("Gólf\nG", 2, "X"), {.gaedi = 1}},
    {grima("Bíl\nhurðir\nFG", 3, "9X"), {.gaedi = Sidasti}},
    {grima("Úti\nhurðir\nFG", 3, "9X"), {.gaedi = Sidasti}},
    {grima("Ein\nA", 2, "U"), {.astand = 1, .medD = true}},
};
// Both tables are indexed by column number up to FjoldiDalka, and the text that load pastes has
// that many cells per row.
static_assert(std::size(Almennt) == FjoldiDalka && std::size(AdferdB) == FjoldiDalka);

std::span<const Dalkur> dalkar(bool b)
{
    return b ? std::span<const Dalkur>(AdferdB) : std::span<const Dalkur>(Almennt);
}

// An empty or blank character counts as not filled in and is accepted. contains looks for a
// substring, so "12" would be found in "0123+-"; that is why the callers refuse longer texts
// first.
bool utanVid(const QString& stafur, QLatin1StringView leyfdir)
{
    return !stafur.isEmpty() && stafur != QLatin1String(" ") && !leyfdir.contains(stafur);
}

// The coded columns in a font of fixed pitch, so that their characters
// stand under the letters of their headers; drawing and editing stay the
// grid's own.
class FastBreidd : public QStyledItemDelegate {
public:
    // The grid's own delegate is borrowed and not owned, so it has to outlive this one; the parent
    // owns this object.
    FastBreidd(QAbstractItemDelegate* grunnur, const QFont& letur, QObject* parent)
        : QStyledItemDelegate(parent), m_grunnur(grunnur), m_letur(letur)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_grunnur->paint(painter, medLetri(option), index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_grunnur->sizeHint(medLetri(option), index);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* ritill = m_grunnur->createEditor(parent, medLetri(option), index);
        // The editor is a widget with a font of its own, so it is given the fixed pitch too;
        // otherwise the characters would shift when a cell is opened.
        if (ritill)
            ritill->setFont(m_letur);
        return ritill;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        m_grunnur->setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        m_grunnur->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        m_grunnur->updateEditorGeometry(editor, medLetri(option), index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        return m_grunnur->editorEvent(event, model, medLetri(option), index);
    }

private:
    // The metrics have to be replaced together with the font, since a style option does not work
    // them out from its font.
    QStyleOptionViewItem medLetri(const QStyleOptionViewItem& option) const
    {
        QStyleOptionViewItem o(option);
        o.font = m_letur;
        o.fontMetrics = QFontMetrics(m_letur);
        return o;
    }

    QAbstractItemDelegate* m_grunnur;
    QFont m_letur;
};

} // namespace

bool OgildGaedi(const QString& stafur)
{
    return stafur.size() > 1 || utanVid(stafur, QLatin1StringView("0123+-"));
}

bool OgiltAstand(const QString& stafur)
{
    return stafur.size() > 1 || utanVid(stafur, QLatin1StringView("ABC"));
}

// Only the last column of method "B" asks for this wider range; the other condition columns stop
// at C.
bool OgiltAstandD(const QString& stafur)
{
    return stafur.size() > 1 || utanVid(stafur, QLatin1StringView("ABCD"));
}

UnitInspectionGrid::UnitInspectionGrid(frmBRein& w) : UnitPage(w, QStringLiteral("sprBSkod"))
{
    sprBSkod = m_grid;
    // Shown by the page's load for the methods that have inspection lines.
    sprBSkod->hide();
}

// Read anew on each call. It has to agree with the method formLoad saw, because the columns were
// laid out then and athuga picks its rules by this answer.
bool UnitInspectionGrid::adferdB() const
{
    return m_w.txtPTegmat->text().startsWith(u'B');
}

// Method "B" has the building year in column 6, which moves the date to column 7.
int UnitInspectionGrid::dagsDalkur() const
{
    return adferdB() ? 7 : 6;
}

void UnitInspectionGrid::formLoad(bool breytanlegur)
{
    const QString adferd = m_w.valinMatsadferd();
    // Without inspection lines there is nothing to lay out, and the page keeps its initial state
    // as not editable.
    if (adferd.startsWith(u'H'))
        return;
    const std::span<const Dalkur> d = dalkar(adferd.startsWith(u'B'));
    std::vector<GridColumn> toflur;
    for (const Dalkur& dalkur : d)
        toflur.push_back(dalkur.d);
    grid::setUpGrid(*sprBSkod, toflur);
    sprBSkod->setShadowColor(m_w.sprVNot->ShadowColor());
    sprBSkod->setMaxRows(1);
    QFont fast = sprBSkod->font();
    fast.setFamily(QStringLiteral("Courier"));
    fast.setStyleHint(QFont::TypeWriter);
    fast.setFixedPitch(true);
    // Only the masked code columns get the fixed pitch. Columns 1 and 3 are masked as well, but
    // they hold a space key and a link, whose characters match no letters in the header. Qt counts
    // columns from 0, hence col - 1.
    for (int col = 2; col <= FjoldiDalka; ++col)
        if (col != 3 && d[size_t(col - 1)].d.kind == SpreadGrid::CellTypePic)
            sprBSkod->setItemDelegateForColumn(col - 1, new FastBreidd(sprBSkod->itemDelegate(), fast, sprBSkod));
    if (breytanlegur) {
        // Row -1 with block mode on covers columns 1 to 6 in every row with one set of calls. The
        // mode is switched off again so that later settings do not apply to the whole block.
        sprBSkod->setRow(-1);
        sprBSkod->setCol(1);
        sprBSkod->setCol2(SidastiLaesti);
        sprBSkod->setBlockMode(true);
        sprBSkod->setLock(true);
        sprBSkod->setBackColor(m_w.palette().color(QPalette::ToolTipBase));
        sprBSkod->setForeColor(m_w.palette().color(QPalette::ToolTipText));
        sprBSkod->setBlockMode(false);
    } else {
        sprBSkod->lockAllCells();
        sprBSkod->setOperationMode(SpreadGrid::OperationModeReadOnly);
    }
    m_breytanlegur = breytanlegur;
}

void UnitInspectionGrid::load()
{
    SpreadGrid& g = *sprBSkod;
    m_hledur = true;
    g.show();
    g.setEditMode(false);
    const SpreadGrid::Fill fill(g);
    g.setMaxRows(0);
    m_rows->clearChanges();
    const bool b = adferdB();
    // The two requests key their rows differently: 344 by the land number
    // this window's floors came from, 343 by the chosen parcel's.
    const QString land = b ? m_w.landnr() : records::gValinLandeign.Landnr.left(6);
    const QString texti = core::keyText({land, m_w.mhlnr()});
    core::Reply svar(b ? SaekjaSkodunargogn : SaekjaMatsgogn, texti, core::gRadafjoldi, 220);
    int n = 0;
    // The whole reply is gathered into one text, with tabs between cells and a carriage return
    // after each row, and put into the grid in a single call instead of cell by cell.
    QString bunki;
    if (!svar.ok()) {
        core::tellRequestFailure(QStringLiteral("Færsla fannst ekki. SQL-villa:=") +
                                     QString::fromLatin1(core::gBeidniStada.Villukodi),
                                 b ? forms::vbOKOnly : forms::vbInformation);
    } else {
        // The first five fields end in a tab, which leaves the text at column 6; the 11 tabs of 17
        // - 6 then carry it to column 17 with every cell between left empty.
        const QString tomt(FjoldiDalka - 6, u'\t');
        const auto reitur = [&bunki](QStringView v) {
            bunki += v;
            bunki += u'\t';
        };
        for (const core::ReplyRow& r : svar) {
            ++n;
            for (int f = 1; f <= 5; ++f)
                reitur(r[f]);
            // A space without inspection data has its key and use only.
            const bool ekkert = b ? r[6].startsWith(QLatin1String("&&"))
                                  : QStringView(r.line()).mid(34, 2) == QLatin1String("&&");
            if (ekkert) {
                bunki += tomt;
            } else if (b) {
                // Field 6 and the eleven fields 12 to 22 fill columns 6 to 17.
                reitur(r[6]);
                for (int f = 12; f <= 22; ++f)
                    reitur(r[f]);
            } else {
                // Fields 11 to 21 fill columns 6 to 16, and field 22 fills column 17, so no tab
                // follows it.
                for (int f = 11; f <= 21; ++f)
                    reitur(r[f]);
                bunki += r[22];
            }
            bunki += u'\r';
        }
    }
    g.setMaxRows(n + 1);
    // An empty reply skips the paste, since the block from row 1 to row n would have no rows.
    if (n > 0) {
        g.setRow(1);
        g.setCol(1);
        g.setRow2(n);
        g.setCol2(FjoldiDalka);
        g.setClip(bunki);
        g.SetActiveCell(6, 1);
    }
    if (!m_breytanlegur)
        g.lockAllCells();
    m_hledur = false;
}

bool UnitInspectionGrid::athuga(int col, int row)
{
    core::SetjaSkilabod(QString());
    if (col < 1 || col > FjoldiDalka)
        return true;
    const Athugun& a = dalkar(adferdB())[size_t(col - 1)].a;
    if (a.dags)
        return SlaDagsetninguAftur(*sprBSkod, col, row);
    const QString gildi = sprBSkod->cellValue(row, col);
    // A position past the end of the value gives an empty text, which the checks accept. The last
    // character is different: a half-typed "12+" yields "+" both as the quality and as the
    // condition, so the condition is found wrong instead of missing.
    const auto stafur = [&](int stadur) { return stadur == Sidasti ? gildi.right(1) : gildi.mid(stadur - 1, 1); };
    bool rett = true;
    for (int i = 1; i <= a.jaNei; ++i) {
        if (OgiltNullEinn(stafur(i))) {
            core::BirtaSkilabod(104);
            rett = false;
        }
    }
    // A wrong quality refuses the cell at once, so the condition is looked at only when the
    // quality is right.
    if (a.gaedi != 0 && OgildGaedi(stafur(a.gaedi))) {
        core::BirtaSkilabod(102);
        return false;
    }
    // For a column that only warns, the message is shown and the cursor may still leave; in the
    // other columns a wrong condition holds it in the cell.
    if (a.astand != 0 && (a.medD ? OgiltAstandD(stafur(a.astand)) : OgiltAstand(stafur(a.astand)))) {
        core::BirtaSkilabod(101);
        return a.vidvorun && rett;
    }
    return rett;
}

// The land, part and space key say which line is stored, and columns 6 to 17 follow. Column 6 is
// sent although it is locked. False after a refused request tells the row editor that the row was
// not stored.
bool UnitInspectionGrid::vista(int row)
{
    // A line not yet inspected goes with its date empty: no day is made up for it.
    const QString texti =
        core::keyRowUserText({m_w.landnr(), m_w.mhlnr(), core::ArgField::joined(sprBSkod->cellValue(row, 1))},
                             rowStoreText(*sprBSkod, row, FyrstiVistadi, FjoldiDalka, RowCells::ShownTexts));
    if (core::KallaABeidni(adferdB() ? SkraSkodunarlinuB : SkraSkodunarlinu, texti, 0) != 0) {
        core::BirtaSkilabod(105);
        return false;
    }
    core::BirtaSkilabod(106);
    return true;
}

} // namespace valuation
