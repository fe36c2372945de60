#include "grid/spreadheader.h"

#include <QEvent>

namespace grid {

namespace {

// A list that grows row by row shows new row numbers each time: the kept
// sizes start again past this many.
constexpr qsizetype MostKept = 1000;

} // namespace

SpreadHeader::SpreadHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    // As the table view's own headers.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize SpreadHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* m = model();
    if (!m)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QVariant align = m->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    std::pair<QString, int> key{m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                                align.isValid() ? align.toInt() : -1};
    if (const auto it = m_sizes.constFind(key); it != m_sizes.cend())
        return *it;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (m_sizes.size() >= MostKept)
        m_sizes.clear();
    m_sizes.insert(std::move(key), size);
    return size;
}

bool SpreadHeader::event(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish)
        m_sizes.clear();
    return QHeaderView::event(e);
}

} // namespace grid
