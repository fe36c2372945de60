#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>

#include <utility>

namespace grid {

// The column and row headers of a SpreadGrid. A header's size is asked for
// again each time the grid is laid out, and on its first showing more than
// once; each time the view measures the caption of every section it looks
// at (up to 200 row numbers, a column's lines of caption). A caption's size
// changes only with its text, its alignment, the font and the style, so
// each is measured once and kept by text and alignment; a section that
// shows its number is kept by the number, so that finding its size makes
// no text of it.
//
// Headers drawn by the application's own style, with no style sheet, keep
// their sizes together, one store for each font, orientation and sort mark:
// a new window's grids find the row numbers and the captions the grids
// before them measured. A header under a style sheet keeps its own, as a
// style sheet may give its sections a size of their own.
class SpreadHeader : public QHeaderView {
public:
    SpreadHeader(Qt::Orientation orientation, QWidget* parent);

    // Sizes by caption and alignment, and of numbered sections by number
    // and alignment.
    struct Sizes {
        QHash<std::pair<QString, int>, QSize> captions;
        QHash<std::pair<int, int>, QSize> numbers;
        void clear()
        {
            captions.clear();
            numbers.clear();
        }
    };

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* e) override;

private:
    Sizes& sizes() const;
    // The size kept under `key` in `kept`, measured when it is not there yet.
    template <class Key> QSize keptSize(QHash<Key, QSize>& kept, Key&& key, int logicalIndex, bool own) const;

    mutable Sizes m_own;
    // The store in use, and what it was chosen for.
    mutable Sizes* m_sizes = nullptr;
    mutable const QStyle* m_style = nullptr;
    mutable QFont m_font;
    mutable bool m_sortShown = false;
    mutable bool m_enabled = true;
    mutable Qt::LayoutDirection m_direction = Qt::LeftToRight;
};

} // namespace grid
