#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace valuation {

// "Breyta prósentum": the valuation and area percentages of one row of the
// older settlement view (LodUppgjor) changed by hand. Opened through the
// opener "tengiPros" (part, floor and unit; valuation %; area %; valuation
// number; tag), modal; "B&reyta" hands the two percentages to the link
// record's change (the opener "BreytaTengi") and, when the server takes it,
// writes them into the settlement view's row and closes. It closes as well
// as soon as it stops being the active window, and what was typed goes.
class tengiPros : public QDialog {
    Q_OBJECT
public:
    explicit tengiPros(QWidget* parent = nullptr);

    // The row's texts, shown before the dialog is.
    void load(const QString& hluti, const QString& matsprosenta, const QString& flatarmalsprosenta,
              const QString& matsnr, const QString& tag);

    // Controls, in on-screen order.
    QLabel* Label4;
    QLabel* fnumText;
    QLabel* MhlLabel;
    QLabel* mheinText;
    QLabel* Label1;
    QLineEdit* Mapros;
    QLabel* Label2;
    QLineEdit* FlPros;
    QPushButton* breytaCMD;
    QPushButton* HaettaCMD;

    void breytaCMDClick();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    bool m_varVirkur = false; // it has been the active window
};

// Fills the opener "tengiPros".
void registerPercentagesWindow();

} // namespace valuation
