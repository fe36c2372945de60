#pragma once

#include "grid/columnfit.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <vector>

// A list in report view: one line per item, with a text, sub-items in the
// further columns, a key, a Tag, a text colour, bold and ghosted lines, and
// column headers whose widths and left edges are kept in twips for
// printing. The group window, the move window and the list printing use it.
namespace grid {

// One column header, as the print routine reads it. Width and left edge in
// twips; index and display position from 1.
struct ColumnHeader {
    QString Text;
    int Width = 0;
    int Index = 0;
    int Position = 0;
    int Left = 0;
};

// One line of a list view. Sub-item n is column n (the text is column 0).
class ListItem : public QTreeWidgetItem {
public:
    ListItem();
    ~ListItem() override;

    QString Key() const;
    // Position in the list, from 1.
    int Index() const;

    QString Text() const { return text(0); }
    void SetText(const QString& text) { setText(0, text); }
    QString SubItem(int n) const { return text(n); }
    void SetSubItem(int n, const QString& text) { setText(n, text); }
    // A sub-item's own Tag and text colour (invalid: the line's).
    QString SubItemTag(int n) const;
    void SetSubItemTag(int n, const QString& tag);
    QColor SubItemForeColor(int n) const;
    void SetSubItemForeColor(int n, const QColor& colour);

    QString Tag() const;
    void SetTag(const QString& tag);

    // The colour of the whole line's text; invalid for the list's own.
    QColor ForeColor() const;
    void SetForeColor(const QColor& colour);
    bool Bold() const;
    void SetBold(bool bold);
    // Shown dimmed, whatever its own colour.
    bool Ghosted() const;
    void SetGhosted(bool ghosted);
    // The line's check box (a list with check boxes); setting it raises no
    // ItemCheck.
    bool Checked() const;
    void SetChecked(bool checked);

    // The line's look is answered when asked for: its colour and weight on
    // every column, a sub-item's own colour first, dimming over both. The
    // line's Tag and look are kept beside its texts, not as values of them.
    QVariant data(int column, int role) const override;

private:
    friend class ListView;
    // Shows a change of the look where the line is in a list.
    void lookChanged();
    // Whether the line has a key, written out or not.
    bool hasKey() const { return m_keyLetter != 0 || !m_key.isEmpty(); }
    // Writes out a key of a letter and a number as m_key.
    void writeKey();
    QString m_key;
    // A key of a letter and a number not yet written out (0: none).
    char m_keyLetter = 0;
    qsizetype m_keyNumber = 0;
    QString m_tag;
    QColor m_foreColor;
    bool m_bold = false;
    bool m_ghosted = false;
    // Added to a list that has not yet taken its key in (see ListView::takeKeys).
    bool m_keyPending = false;
};

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // --- Column headers --------------------------------------------------
    void AddColumnHeader(const QString& text, int widthTwips);
    int ColumnHeaderCount() const { return columnCount(); }
    // Removes every column (the lines lose their further texts with them).
    void ClearColumnHeaders();
    // Header `index` (from 1); an empty header past the last.
    // Width and left edge are the widths set (or dragged by the user), not
    // what the screen shows after FitColumnsToContents.
    ColumnHeader ColumnHeaderAt(int index) const;
    void SetColumnHeaderWidth(int index, int widthTwips);
    // On screen only: each column as wide as its heading and texts need, never
    // narrower than its set width, as far as the list has room beside the
    // scroll bar its lines need. Where all do not fit, the widest gives way
    // first, down to half its width, then the next widest, and so on, so
    // that as few are cut as can be. A hidden column stays hidden.
    void FitColumnsToContents();
    // The width the list needs to show every column as FitColumnsToContents
    // fits it with room for all: its frame and the scroll bar its lines need
    // included.
    int widthForColumns() const;
    // The pixels each column (from 0) needs to show every line's text whole,
    // the cell's margins included; 0 for a column without texts. The texts
    // are measured once: lines added at the end later are measured alone,
    // and a list cleared measures nothing.
    std::vector<int> contentWidths() const;
    // A header's Tag, and the alignment of its column (header and texts).
    QString ColumnHeaderTag(int index) const;
    void SetColumnHeaderTag(int index, const QString& tag);
    Qt::Alignment ColumnHeaderAlignment(int index) const;
    void SetColumnHeaderAlignment(int index, Qt::Alignment alignment);

    // --- Items -----------------------------------------------------------
    // Adds a line at the end. A key already held by another line is not
    // taken again: the new line gets no key and the key stays with the first.
    ListItem* Add(const QString& key, const QString& text);
    int Count() const { return topLevelItemCount(); }
    // The line at `index` (from 1), or under `key`; nullptr when missing.
    ListItem* Item(int index) const;
    ListItem* Item(const QString& key) const;
    // A line made ahead with its key and text, and such lines added at the
    // end in one go, as Add() would add them one by one (a long fill).
    static ListItem* MakeItem(const QString& key, const QString& text);
    // A key of a letter and a number ("K12"), the way the lists number their
    // lines.
    static QString NumberedKey(char letter, qsizetype number);
    // A line keyed so (NumberedKey(letter, number)), its key written out
    // only when the list takes its keys in or the line is asked for it: a
    // long fill makes no key text until a key is looked for.
    static ListItem* MakeItem(char letter, qsizetype number, const QString& text);
    void AddItems(const QList<ListItem*>& items);
    // For a long fill: the texts of the lines made ahead, noted as the lines
    // are made (in a TextColumnWidths from NewLineTexts(), every column's
    // text of every line), are the lines' measure, so that contentWidths()
    // reads none of them back; reading ten thousand lines' texts back from
    // their cells costs more than noting them while they are at hand.
    // Noted in another font or columns, the lines are measured as usual.
    TextColumnWidths NewLineTexts() const;
    void AddItems(const QList<ListItem*>& items, const TextColumnWidths& noted);
    // Removes the line at `index` (from 1); its key is free again.
    void Remove(int index);
    // Removes every line.
    void Clear();
    // Orders the lines by the texts of column `index` (from 1); each key
    // stays with its line.
    void SortByColumn(int index, Qt::SortOrder order = Qt::AscendingOrder);

    // Each line shows a check box before its text, off until ticked; lines
    // already in the list get one too.
    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool on);

    // The selected line; nullptr when none is.
    ListItem* SelectedItem() const;
    void SetSelectedItem(ListItem* item);

signals:
    // A click on the header of column `index` (from 1).
    void ColumnClick(int index);
    // A mouse button pressed over the list, at `pos` in the viewport.
    void MouseDown(Qt::MouseButton button, const QPoint& pos);
    // The user ticked or cleared the check box of `item`.
    void ItemCheck(grid::ListItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class ListItem;
    // A keyed line added to the list; its key is taken in when first asked for.
    void addKey(ListItem* item);
    // Takes in the keys of the lines added since the last time, in the order
    // they were added: a key already held stays with its line, and the later
    // line loses it. A long fill so pays for its keys only when one is used.
    void takeKeys() const;
    void giveCheckbox(ListItem* item) const;
    int twipsOf(int column) const;
    // What a cell of the column shows around its text.
    int cellMargins(int column) const;
    // Each column's width to show its heading and texts whole; the width set
    // where the user dragged it or it is shut.
    std::vector<int> wholeWidths() const;
    // The vertical scroll bar's width where the lines need one and it is not
    // shown yet (the list shows it once it has laid its lines out).
    int scrollBarToCome() const;
    // The widths measured so far are of lines that changed or moved.
    void forgetContentWidths() const { m_widthsStale = true; }
    // Brings the measured widths up to the list's lines: measured afresh
    // where they are stale, and the lines not measured yet measured.
    void measureLines() const;
    // The keyed lines; a line leaves it when it leaves the list, however it goes.
    mutable QHash<QString, ListItem*> m_keys;
    mutable std::vector<ListItem*> m_newKeys;
    bool m_checkboxes = false;
    bool m_sizing = false; // the list itself resizes its columns
    // The texts of the first m_measured lines, as they stood when measured.
    mutable TextColumnWidths m_widths;
    mutable int m_measured = 0;
    mutable bool m_widthsStale = true;
};

} // namespace grid
