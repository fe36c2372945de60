#pragma once

#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// The list view of the old client's windows in report view: one line per
// item, with a text, sub-items in the further columns, a key, a Tag, a text
// colour, bold and ghosted lines, and column headers whose widths and left
// edges are kept in twips for printing. The group window, the move window
// and the list printing use it.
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

    QString Key() const;
    // Position in the list, from 1.
    int Index() const;

    QString Text() const { return text(0); }
    void SetText(const QString& text) { setText(0, text); }
    QString SubItem(int n) const { return text(n); }
    void SetSubItem(int n, const QString& text) { setText(n, text); }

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

private:
    friend class ListView;
    void applyLook();
};

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // --- Column headers --------------------------------------------------
    void AddColumnHeader(const QString& text, int widthTwips);
    int ColumnHeaderCount() const { return columnCount(); }
    // Header `index` (from 1); an empty header past the last.
    ColumnHeader ColumnHeaderAt(int index) const;
    void SetColumnHeaderWidth(int index, int widthTwips);

    // --- Items -----------------------------------------------------------
    // Adds a line at the end. A key already held by another line is not
    // taken again: the new line gets no key and the key stays with the first.
    ListItem* Add(const QString& key, const QString& text);
    int Count() const { return topLevelItemCount(); }
    // The line at `index` (from 1), or under `key`; nullptr when missing.
    ListItem* Item(int index) const;
    ListItem* Item(const QString& key) const;
    // Removes the line at `index` (from 1); its key is free again.
    void Remove(int index);
    // Removes every line.
    void Clear();

    // The selected line; nullptr when none is.
    ListItem* SelectedItem() const;
    void SetSelectedItem(ListItem* item);

private:
    // Positions of the keyed lines; a removed line leaves an invalid index.
    QHash<QString, QPersistentModelIndex> m_keys;
};

} // namespace grid
