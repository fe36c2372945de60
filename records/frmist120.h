#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace records {

// The usage classification as a two-level tree (records::gIst120col): shows a
// class's display name and description and hands a picked class code to the
// control named in gValStyring. Set validIst120 before showing it with
// forms::execModal.
class frmist120 : public QDialog {
    Q_OBJECT
public:
    explicit frmist120(QWidget* parent = nullptr);

    QString validIst120; // the class selected when the window opens

    // Builds the tree from records::gIst120col and selects validIst120's node.
    void FyllaIst120Tre();
    // True when the tree has a node under the key.
    bool ErHnuturTil(const QString& key) const;
    QTreeWidgetItem* node(const QString& key) const;
    static QString nodeKey(const QTreeWidgetItem* item);
    static QString nodeTag(const QTreeWidgetItem* item);

    QTreeWidget* viewIst120;
    QLabel* lblBirt;
    QPlainTextEdit* txtbirt;
    QLabel* lblLysing;
    QPlainTextEdit* txtlysing;
    QPushButton* cmdTilBaka;

private:
    void buildLayout();
    // The load step: the tree, and the texts of its first class when none was preselected.
    void hlada();
    QTreeWidgetItem* selectedNode() const;
    void syna(QTreeWidgetItem* item);
    void synaValinn();
    void velja();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             const QString& tag);

    QHash<QString, QTreeWidgetItem*> m_nodes;
    bool m_forvalid = false; // validIst120's node was found and selected
};

} // namespace records
