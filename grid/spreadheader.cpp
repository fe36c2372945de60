#include "grid/spreadheader.h"

#include "grid/spreadmodel.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

#include <algorithm>
#include <deque>

namespace grid {

namespace {

// A list that grows row by row shows new row numbers each time: the kept
// sizes start again past this many.
constexpr qsizetype MostKept = 1000;
constexpr qsizetype MostShared = 4000;

// The sizes shared by the headers that measure alike: the same style, font,
// orientation, sort mark, enabled state and direction.
struct SharedSizes {
    const QStyle* style;
    QFont font;
    int orientation;
    bool sortShown;
    bool enabled;
    Qt::LayoutDirection direction;
    SpreadHeader::Sizes sizes;
};

// Kept for the program's life: a header holds on to its store. A store of
// a style that goes is emptied, as a new style may take its place.
std::deque<SharedSizes>& sharedStores()
{
    static std::deque<SharedSizes> stores;
    return stores;
}

SpreadHeader::Sizes& sharedSizes(const QStyle* style, const QFont& font, int orientation, bool sortShown,
                                 bool enabled, Qt::LayoutDirection direction)
{
    std::deque<SharedSizes>& stores = sharedStores();
    for (SharedSizes& s : stores)
        if (s.style == style && s.orientation == orientation && s.sortShown == sortShown &&
            s.enabled == enabled && s.direction == direction && s.font == font)
            return s.sizes;
    const bool known =
        std::any_of(stores.begin(), stores.end(), [style](const SharedSizes& s) { return s.style == style; });
    if (!known)
        QObject::connect(style, &QObject::destroyed, [style] {
            for (SharedSizes& s : sharedStores())
                if (s.style == style)
                    s.sizes.clear();
        });
    stores.push_back({style, font, orientation, sortShown, enabled, direction, {}});
    return stores.back().sizes;
}

} // namespace

SpreadHeader::SpreadHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    // As the table view's own headers.
    setSectionsClickable(true);
    setHighlightSections(true);
}

SpreadHeader::Sizes& SpreadHeader::sizes() const
{
    const QStyle* s = style();
    const bool sortShown = isSortIndicatorShown();
    const bool enabled = isEnabled();
    if (m_sizes && s == m_style && sortShown == m_sortShown && enabled == m_enabled &&
        layoutDirection() == m_direction && font() == m_font)
        return *m_sizes;
    m_style = s;
    m_font = font();
    m_sortShown = sortShown;
    m_enabled = enabled;
    m_direction = layoutDirection();
    m_own.clear();
    // A style sheet shows as a style of its own.
    const bool plainStyle = s == QApplication::style() && qApp->styleSheet().isEmpty();
    m_sizes = plainStyle ? &sharedSizes(s, m_font, orientation(), sortShown, enabled, m_direction) : &m_own;
    return *m_sizes;
}

QSize SpreadHeader::sectionSizeFromContents(int logicalIndex) const
{
    // Only the grid's own model is known to size a caption by its text and
    // alignment alone.
    const auto* m = dynamic_cast<const SpreadModel*>(model());
    if (!m)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int row = horizontal ? 0 : logicalIndex + 1;
    const int col = horizontal ? logicalIndex + 1 : 0;
    const int align = m->headerAlignment(logicalIndex, orientation());
    Sizes& kept = sizes();
    const bool own = &kept == &m_own;
    // A section without a caption of its own shows its number (headerData).
    if (!m->headerTextSet(row, col))
        return keptSize(kept.numbers, std::pair{logicalIndex + 1, align}, logicalIndex, own);
    return keptSize(kept.captions, std::pair{m->text(row, col), align}, logicalIndex, own);
}

template <class Key>
QSize SpreadHeader::keptSize(QHash<Key, QSize>& kept, Key&& key, int logicalIndex, bool own) const
{
    if (const auto it = kept.constFind(key); it != kept.cend())
        return *it;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (kept.size() >= (own ? MostKept : MostShared))
        kept.clear();
    kept.insert(std::move(key), size);
    return size;
}

bool SpreadHeader::event(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish) {
        m_own.clear();
        m_sizes = nullptr;
    }
    return QHeaderView::event(e);
}

} // namespace grid
