#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace grid {

class SpreadGrid;

// Shows each text column of a grid at least as wide as its header and its
// widest value among the first rows (up to a cap; a column whose texts wrap
// only as wide as its header), and gives the room the
// grid has beyond its columns to its last text column. Only the shown
// widths change: ColWidth keeps the width the window set, or the user dragged.
void attachColumnFit(SpreadGrid* grid);

// The width the grid needs to show its columns up to lastCol (0: all) whole:
// each at its set width, or wider for its header, in a list column for its
// widest item, and for the values the column fit shows whole; with the
// grid's frame and a vertical scroll bar. For a window to give its grid that
// room.
int widthForColumns(const SpreadGrid& grid, int lastCol = 0);

// True while the fit sets a shown width, so that the grid does not take it
// for a width the user dragged.
bool columnFitResizing(const SpreadGrid* grid);

// The width the widest text of each column needs, the texts noted one by one
// as a list is filled, without laying each of them out: a text counts as
// wide as its characters' advances added up, and only the few that come
// out widest are laid out as well, so that what the face does to a whole
// text (kerning, joining) counts where it decides the width. A text with
// characters that are shaped together (combining marks, scripts written
// joined) is laid out as it comes.
class TextColumnWidths {
public:
    // Starts afresh: `columns` columns of texts in `font`, bold lines in its bold.
    void reset(const QFont& font, int columns);
    void add(int column, const QString& text, bool bold = false);
    // The texts `other` noted, in the same font and columns, as if noted
    // here; false, with nothing taken, where its font or columns differ.
    bool addAll(const TextColumnWidths& other);
    int columns() const { return int(m_columns.size()); }
    const QFont& font() const { return m_font; }
    // The pixels the widest text of a column needs; 0 when it has none.
    int width(int column);

private:
    // The advances of a face's characters in 64ths of a pixel, learnt as
    // they come.
    class Advances {
    public:
        explicit Advances(const QFont& font) : m_exact(font), m_metrics(font) { m_first.fill(Unlearnt); }
        // A text's advances added up; -1 when it has a character shaped with others.
        qint64 of(QStringView text);
        int laidOut(const QString& text) const { return m_metrics.horizontalAdvance(text); }

    private:
        qint32 advance(char16_t c);
        qint64 ofAnyCharacters(QStringView text);
        // The characters whose advances are kept in a table.
        static constexpr char16_t Tabled = 0x300;
        // A table entry not yet learnt: so far below 0 that a text shorter
        // than Quick characters with one among them adds up below 0,
        // whatever the others' advances.
        static constexpr qint64 Unlearnt = -(qint64(1) << 50);
        static constexpr qsizetype Quick = 4096;
        QFontMetricsF m_exact;
        QFontMetrics m_metrics;
        // The last place stands for every character past the table and is
        // never learnt.
        std::array<qint64, Tabled + 1> m_first;
        QHash<char16_t, qint32> m_other;
    };
    // The widest texts of a column, widest first.
    static constexpr int Kept = 4;
    struct Noted {
        qint64 advances = -1;
        QString text;
        bool bold = false;
    };
    struct Column {
        std::array<Noted, Kept> widest;
        int count = 0;
        int width = 0; // -1: to be worked out again
    };

    // Keeps the text among the column's widest where it is one of them.
    static void keep(Column& col, qint64 advances, const QString& text, bool bold);

    QFont m_font;
    std::vector<Advances> m_faces; // plain, bold
    std::vector<Column> m_columns;
};

} // namespace grid
