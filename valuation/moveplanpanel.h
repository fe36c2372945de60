#pragma once

#include <QObject>
#include <QString>

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace grid {
class ListView;
} // namespace grid

namespace valuation {

// The planning panel of the move and merge window frmfluttmats (pnlFlytja)
// with the before/after overview of a merge (pnlListi): two raised frames
// that lie over the window's main panel where the window places them. In
// move mode it proposes the new number and shows the fee decision; in merge
// mode it names the two parts and offers the overview. Its confirming
// buttons are the window's commands.
class MovePlanPanel : public QObject {
public:
    // The frames are made as children of `window`, hidden.
    explicit MovePlanPanel(QWidget* window);

    // Sets the panel up for moving part `fraMhl` of `landnr` under the number
    // `nyttNumer`, with the part's stored fee decision.
    void synaFlutning(const QString& landnr, const QString& fraMhl, const QString& nyttNumer);
    // Sets the panel up for merging part `fraMhl` into `tilMhl`.
    void synaSameiningu(const QString& fraMhl, const QString& tilMhl);
    // The stored fee decision of a part (request 389) into the fee frame.
    void LesaGjaldtoku(const QString& texti);
    // The before/after overview of a merge, shown over the window's top.
    void SaekjaYfirlitBreytinga(const QString& landnr, const QString& mhlFra, const QString& mhlTil, int rod);
    // Whether the fee frame asks for a decision, and the decision ("J"/"N",
    // empty while none is made).
    bool spyrUmGjald() const;
    QString gjald() const;
    // Places the two frames: the planning panel from `efst` to `nedst`, the
    // overview above it.
    void stadsetja(int breidd, int efst, int nedst);

    QFrame* pnlFlytja;
    QLabel* lblMhlfra;
    QLabel* lblmhltil;
    QLineEdit* txtMhl;
    QGroupBox* frGjaldtaka;
    QLabel* Label19;
    std::array<QRadioButton*, 2> opGjald{}; // "Já", "Nei"
    QLabel* lblgjald;
    QCheckBox* chkRod;
    QLabel* lbinfo;
    QLabel* lblAth;
    std::array<QPushButton*, 2> cmdStadfesta{};
    QPushButton* Command2;

    QFrame* pnlListi;
    QLabel* Label6;
    QLabel* lblSameinad;
    QLabel* Label3;
    QLabel* Label5;
    grid::ListView* lstvEiningar;

private:
    void buildPlanningPanel(QWidget* window);
    void buildOverviewPanel(QWidget* window);
};

} // namespace valuation
