#pragma once

#include <QHash>
#include <QHeaderView>

#include <utility>

namespace grid {

// The column and row headers of a SpreadGrid. A header's size is asked for
// again each time the grid is laid out, and on its first showing more than
// once; each time the view measures the caption of every section it looks
// at (up to 200 row numbers, a column's lines of caption). A caption's size
// changes only with its text, its alignment, the font and the style, so
// each is measured once and kept: by text and alignment, until the font or
// the style changes.
class SpreadHeader : public QHeaderView {
public:
    SpreadHeader(Qt::Orientation orientation, QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* e) override;

private:
    mutable QHash<std::pair<QString, int>, QSize> m_sizes;
};

} // namespace grid
