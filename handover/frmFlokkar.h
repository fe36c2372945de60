#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace handover {

// "Flokkun vinnugrunns aðgerðar": the server's two-level classification of
// working-database actions as a tree, for one parcel. The caller sets the
// public members, loads the window (forms::instance<frmFlokkar>()), calls
// SaekjaFlokka and shows it modal (or only reads the preselected node);
// afterwards it reads valinnTexti(). Accepting a subclass also stores it as
// the parcel's class on the server, unless Hamur is 1.
class frmFlokkar : public QDialog {
    Q_OBJECT
public:
    explicit frmFlokkar(QWidget* parent = nullptr);
    ~frmFlokkar() override;

    // Set by the caller; they outlive the window.
    static inline QString gstLandnr;
    static inline int allir = 0; // -1: the restricted classes are offered too
    // 1: accepting only closes the window, the caller stores the choice.
    // Back to 0 when the window is unloaded.
    static inline int Hamur = 0;

    // Fills the tree for gstLandnr; unloads the window when nothing can be offered.
    void SaekjaFlokka();
    // Fills a tree with the classification and selects the parcel's current
    // class; -1 when the list was read to its end, 0 when it was refused.
    static int FyllaFlokka(QTreeWidget* tre, const QString& landnr, int medTakmorkudum);

    // The text of the selected node ("ESK:Eignaskiptayfirlýsing"); empty when none.
    QString valinnTexti() const;
    // Selects the node of a class code and returns its text; an empty code
    // clears the selection. Empty when no node has the code.
    QString veljaFlokk(const QString& kodi);
    // The node keyed by a class code (headings "K" and their code).
    QTreeWidgetItem* hnutur(const QString& lykill) const;

    QTreeWidget* Flokkview;
    QPushButton* OKButton; // "Á&fram"

    void OKButtonClick();

    // Escape and the close box leave the window with nothing selected.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The code of a "<code>:<name>" node text, trimmed.
QString flokkskodi(const QString& texti);

// Shared state of the hand-over windows back to its start-up values (tests).
void resetHandoverState();

} // namespace handover
