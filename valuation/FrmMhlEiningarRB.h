#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <utility>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace valuation {

// "Mhl & einingar": the valuation parts and valuation units the register
// holds for one parcel, as a tree with a check box at every node. The user
// ticks parts and units and asks for their re-valuation (mode 2), or, in the
// building-stage mode (any other mode), writes a new building stage for them
// straight into the register.
//
// Opened by the opener "SaekjMhlogEiningar" (land number, name, mode): the
// opener sets MLandnr, mHeiti and Teg, shows the window, centres it and
// calls SaekjMhlogEiningar, unloading the window again when that fails.
class FrmMhlEiningarRB : public QWidget {
    Q_OBJECT
public:
    explicit FrmMhlEiningarRB(QWidget* parent = nullptr);

    // Set by the opener before the window is shown.
    QString MLandnr; // land number, digits only
    QString mHeiti;  // the parcel's name
    int Teg = 0;     // 2 the re-valuation request; any other value the building-stage change

    // Loads the tree from the register (request 423); false after telling the
    // user why, with the tree left as it was.
    bool SaekjMhlogEiningar();

    // Controls, in on-screen order.
    QLabel* Label1 = nullptr;
    QTreeWidget* trvListi = nullptr;
    QLabel* lblSkyring = nullptr;
    QPushButton* cmdBeidni = nullptr; // "Beiðni"
    QPushButton* cmdBstig = nullptr;  // "Bstig", in the same place
    QPushButton* cmdTilbaka = nullptr;
    QLineEdit* txtGeymsla = nullptr; // hidden: the picked stage code
    QMenu* mnuval = nullptr;
    QAction* mnuBreytaBstig = nullptr;
    QAction* mnuVeljaAlltImhl = nullptr;
    QAction* mnuTakaHakidAf = nullptr;
    QAction* mnuBeidni = nullptr;

    // The commands.
    void cmdBeidniClick();
    void cmdBstigClick();
    // The pop-up's tick commands on the part of the selected node.
    void VeljaAlltImhl();
    void TakaHakidAf();

    // The node of a key ("K" and the part's id, or a unit's id within its
    // part); nullptr when there is none.
    QTreeWidgetItem* hnutur(const QString& lykill, QTreeWidgetItem* hluti = nullptr) const;
    // A node's key: "K" and its identifier.
    static QString lykill(const QTreeWidgetItem* n);
    // A node's identifier: its key without the "K".
    static QString audkenni(const QTreeWidgetItem* n);
    // A node's Tag: building stage ";" valuation stage.
    static QString stig(const QTreeWidgetItem* n);
    static bool hakad(const QTreeWidgetItem* n);
    static void setjaHak(QTreeWidgetItem* n, bool hak);
    static bool feitletrad(const QTreeWidgetItem* n);
    static void setjaFeitletur(QTreeWidgetItem* n, bool feitt);

private:
    void buildLayout();
    // Shows the commands and the explanation of the mode in Teg.
    void stillaHam();
    // Widens the window until every node shows whole, the units under their
    // parts too, as far as the main window has room.
    void rymiFyrirHnuta();
    void synaValmynd(const QPoint& pos);
    void merkjaHluta(bool hak);
    // Asks for a stage with the picker filled from `tafla`; false when the
    // user accepted that none was chosen. The code is in txtGeymsla.
    bool veljaStig(const QString& tafla, const QString& villa, const QString& titill,
                   const QString& spurning);
    // The building-stage change to S in its steps. The first walk checks
    // the ticks against S and ticks the parts their units carry along;
    // false when a check ended the command. It tells whether any ticked
    // stage changes and whether the change asks for a revaluation.
    bool yfirfaraStig(const QString& S, bool& breytt, bool& endurmat);
    // The second walk: one request per ticked node writes S.
    void skrifaStig(const QString& S, bool endurmat);

    // Part identifiers to their nodes, and units by their part's node and
    // their identifier, so two parts may each have a unit with the same
    // number. The identifiers are those the nodes hold.
    QHash<QStringView, QTreeWidgetItem*> m_hlutar;
    QHash<std::pair<const QTreeWidgetItem*, QStringView>, QTreeWidgetItem*> m_einingar;
};

} // namespace valuation
