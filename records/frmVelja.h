#pragma once

#include "records/listpicker.h"

#include <QStringList>

#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace records {

// A general picker over a list with columns: valuation parts, valuation
// units, the property to keep after a merge, declarations of division and
// hand-over queue states. The caller sets the caption (which decides what a
// pick writes), the columns and the items, names the receiving control in
// gValStyring, shows it with forms::execModal and afterwards sets
// gValStyring to nothing itself.
class frmVelja : public ListPicker {
    Q_OBJECT
public:
    explicit frmVelja(QWidget* parent = nullptr);

    // The captions that give a pick its meaning.
    static QString sameiningarfyrirsogn();  // "Veldu þá fasteign sem á að standa eftir"
    static QString matseiningarfyrirsogn(); // "Veldu matseiningu"
    static QString afhendingarfyrirsogn();  // "Veldu afhendingarstöðu"

    // Adds a column header; the width in twips (0: the list's own).
    void addColumn(const QString& header, int widthTwips = 0);
    // Adds an item: its text, its further columns, a key and a Tag.
    QTreeWidgetItem* addItem(const QString& key, const QString& text, const QStringList& subItems = {},
                             const QString& tag = QString());
    // Several items may be selected at once.
    void setMultiSelect(bool multi);
    static QString itemKey(const QTreeWidgetItem* item);
    static QString itemTag(const QTreeWidgetItem* item);
    // The unit column of the valuation unit picked, for the caller to show
    // beside the unit; nothing until one is picked.
    std::optional<QString> valinEining() const { return m_valinEining; }

    QTreeWidget* lstListi;
    QPushButton* cmdVelja;
    QPushButton* cmdHaetta;

private:
    void velja() override;
    void veljaSameiningu();

    std::optional<QString> m_valinEining;
};

} // namespace records
