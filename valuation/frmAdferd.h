#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace valuation {

// The settlement method dialog "Velja aðferð": by which method a settlement
// divides its shares. The caller sets gTeg and gAdferd (the lines are built
// when the dialog loads), puts its question through setjaSpurningu, shows it with
// forms::execModal and reads gVal; then it unloads the dialog
// (forms::unloadWindow), so that the next use builds its lines again. Both
// buttons only hide it.
class frmAdferd : public QDialog {
    Q_OBJECT
public:
    explicit frmAdferd(QWidget* parent = nullptr);

    // Set by the caller before the dialog loads.
    QString gTeg;    // "L" a land parcel, "M" a valuation part; anything else: no lines
    QString gAdferd; // the current method letter: F, R, S, H or M
    // The number of the chosen line; 0 when the dialog was cancelled.
    qint16 gVal = 0;

    // Controls, in on-screen order.
    QLabel* lblSkilabod; // the caller's question
    QLabel* Label1;
    QComboBox* cobAdferd; // the lines; each line's number is its item data
    QPushButton* cmdStadfesta;
    QPushButton* CancelButton;

    // The caller's question, shown above the lines.
    void setjaSpurningu(const QString& spurning);

    // "&Staðfesta": the selected line's number, or a message without one.
    void Stadfesta();

private:
    void buildLayout();
    // The lines offered for gTeg and gAdferd, and the one preselected.
    void byggjaLinur();
};

} // namespace valuation
