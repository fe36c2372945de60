#include "grid/columnfit.h"

#include "grid/spreadgrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace grid {

namespace {

// The rows looked at: enough to see the widths a list holds, few enough
// that a list of thousands of rows costs nothing more.
constexpr int RowsMeasured = 60;
// No column grows past this many characters for its values.
constexpr double WidestFit = 48;

const char* const FitProperty = "korvaleColumnFit";

bool fits(int kind)
{
    return kind != SpreadGrid::CellTypeButton && kind != SpreadGrid::CellTypePicture &&
           kind != SpreadGrid::CellTypeCheckBox;
}

bool isText(int kind)
{
    return kind == SpreadGrid::CellTypeEdit || kind == SpreadGrid::CellTypeStaticText ||
           kind == SpreadGrid::CellTypePic || kind == SpreadGrid::CellTypeComboBox;
}

// The width the header of a column (from 1) needs to show its caption whole
// on its lines: in bold too, as the header shows the current cell's column.
int headerWidth(const SpreadGrid& grid, int col)
{
    const QHeaderView* header = grid.horizontalHeader();
    const QString text = grid.model()->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty())
        return 0;
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics plain(header->font());
    const QFontMetrics highlighted(bold);
    int widest = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QString shown = line.toString();
        widest = std::max({widest, plain.horizontalAdvance(shown),
                           header->highlightSections() ? highlighted.horizontalAdvance(shown) : 0});
    }
    return widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
}

// The cell's margins, and a little for the text's fractional width.
int cellPadding(const SpreadGrid& grid)
{
    return grid.widthInPixels(1) - qRound(grid.charUnitWidth()) + 3;
}

class ColumnFit : public QObject {
public:
    explicit ColumnFit(SpreadGrid* grid) : QObject(grid), m_grid(grid), m_watched(grid)
    {
        grid->setProperty(FitProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        grid->installEventFilter(this);
        grid->horizontalHeader()->viewport()->installEventFilter(this);
        m_headerViewport = grid->horizontalHeader()->viewport();
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ColumnFit::measure);
        QAbstractItemModel* model = grid->model();
        const auto later = [this] { m_timer.start(); };
        connect(model, &QAbstractItemModel::dataChanged, this, later);
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::columnsInserted, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this, later);
        // A width set by the window comes back with the fit; one the user
        // drags is kept as dragged.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
            if (resizing)
                return;
            if (m_headerHeld)
                m_dragged.insert(section + 1);
            else
                m_timer.start();
        });
    }

    bool resizing = false;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only the events of a whole grid: others come while it is taken apart.
        if (e->type() == QEvent::Resize && watched == m_watched)
            spread();
        // A measure still to come is done as the grid shows, so that it
        // never shows a header cut.
        else if (e->type() == QEvent::Show && watched == m_watched) {
            if (m_timer.isActive()) {
                m_timer.stop();
                measure();
            } else {
                spread();
            }
        }
        // The widths were measured in another font or style.
        else if ((e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) &&
                 watched == m_watched && !m_need.empty())
            m_timer.start();
        // A width that changes while the mouse holds the header is the user's.
        else if (e->type() == QEvent::MouseButtonPress && watched == m_headerViewport)
            m_headerHeld = true;
        else if (e->type() == QEvent::MouseButtonRelease && watched == m_headerViewport)
            m_headerHeld = false;
        return false;
    }

private:
    // The widths the columns need, from the header and the first rows.
    void measure()
    {
        if (!m_grid)
            return;
        QAbstractItemModel* model = m_grid->model();
        const int cols = m_grid->MaxCols();
        const int rows = std::min(m_grid->MaxRows(), RowsMeasured);
        const QFontMetrics plain(m_grid->font());
        const int padding = cellPadding(*m_grid);
        m_need.assign(size_t(cols) + 1, 0);
        m_kind.assign(size_t(cols) + 1, SpreadGrid::CellTypeEdit);
        for (int c = 1; c <= cols; ++c) {
            const int kind = rows >= 1 ? m_grid->cellType(1, c) : SpreadGrid::CellTypeEdit;
            m_kind[size_t(c)] = kind;
            if (!fits(kind) || m_grid->isColumnHidden(c - 1) || m_grid->ColWidth(c) <= 0)
                continue;
            int need = headerWidth(*m_grid, c);
            // Texts that wrap need only the heading's width: their rows grow.
            const bool wraps = rows >= 1 && m_grid->cellWordWrap(1, c);
            for (int r = 1; r <= rows && !wraps; ++r) {
                const QModelIndex i = model->index(r - 1, c - 1);
                const QString text = model->data(i, Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const QVariant font = model->data(i, Qt::FontRole);
                const int w = font.isValid() ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text)
                                             : plain.horizontalAdvance(text);
                need = std::max(need, w + padding);
            }
            m_need[size_t(c)] = std::min(need, m_grid->widthInPixels(WidestFit));
        }

        spread();
    }

    // Each column at its width or what it needs, the room left to the last
    // text column.
    void spread()
    {
        if (!m_grid)
            return;
        const int cols = std::min(m_grid->MaxCols(), int(m_need.size()) - 1);
        if (cols < 1)
            return;
        std::vector<int> width(size_t(cols) + 1, 0);
        int total = 0, last = 0;
        for (int c = 1; c <= cols; ++c) {
            if (m_grid->isColumnHidden(c - 1))
                continue;
            const int set = m_grid->widthInPixels(m_grid->ColWidth(c));
            width[size_t(c)] = set > 0 && !m_dragged.contains(c) ? std::max(set, m_need[size_t(c)]) : set;
            total += width[size_t(c)];
            if (set > 0 && isText(m_kind[size_t(c)]))
                last = c;
        }
        const int room = m_grid->viewport()->width() - total;
        if (last > 0 && room > 0)
            width[size_t(last)] += room;
        QHeaderView* header = m_grid->horizontalHeader();
        resizing = true;
        for (int c = 1; c <= cols; ++c)
            if (!m_grid->isColumnHidden(c - 1) && header->sectionSize(c - 1) != width[size_t(c)])
                header->resizeSection(c - 1, width[size_t(c)]);
        resizing = false;
    }

    QPointer<SpreadGrid> m_grid;
    const QObject* m_watched;
    const QObject* m_headerViewport = nullptr;
    bool m_headerHeld = false;
    QTimer m_timer;
    std::vector<int> m_need; // by column, pixels
    std::vector<int> m_kind;
    QSet<int> m_dragged; // columns the user gave a width
};

} // namespace

void attachColumnFit(SpreadGrid* grid)
{
    if (grid)
        new ColumnFit(grid);
}

int widthForColumns(const SpreadGrid& grid, int lastCol)
{
    const int cols = lastCol > 0 ? std::min(lastCol, grid.MaxCols()) : grid.MaxCols();
    const QFontMetrics plain(grid.font());
    const int padding = cellPadding(grid);
    int total = 0;
    for (int c = 1; c <= cols; ++c) {
        const int set = grid.widthInPixels(grid.ColWidth(c));
        if (grid.isColumnHidden(c - 1) || set <= 0)
            continue;
        int need = headerWidth(grid, c);
        if (grid.MaxRows() >= 1 && grid.cellType(1, c) == SpreadGrid::CellTypeComboBox)
            for (const QString& item : grid.cellComboItems(1, c))
                need = std::max(need, plain.horizontalAdvance(item) + padding);
        total += std::max(set, std::min(need, grid.widthInPixels(WidestFit)));
    }
    if (!grid.verticalHeader()->isHidden())
        total += grid.verticalHeader()->sizeHint().width();
    return total + 2 * grid.frameWidth() +
           grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
}

bool columnFitResizing(const SpreadGrid* grid)
{
    const auto* fit = static_cast<const ColumnFit*>(grid->property(FitProperty).value<QObject*>());
    return fit && fit->resizing;
}

} // namespace grid
