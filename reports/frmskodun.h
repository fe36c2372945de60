#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class DateField;
}

namespace reports {

// "Skoða breytingar á byggingarstigi": the building-stage changes the
// register holds for a period, printed as one table on the report window.
// One instance inside the main window, opened from "&Skrár" (frmskodun).
class frmskodun : public QWidget {
    Q_OBJECT
public:
    explicit frmskodun(QWidget* parent = nullptr);

    // "&Skoða": the period check, then the report.
    void cmdPrentaClick();

    // Controls, in on-screen order.
    QGroupBox* Frame1;
    QLabel* Label1;
    forms::DateField* fpDagFra;
    QLabel* Label2;
    forms::DateField* fpDagTil;
    QPushButton* cmdPrenta;
    QPushButton* cmdHaetta;
    QCheckBox* chksaga;

private:
    void buildLayout();
    // Sends the period (443) and shows its changes on the report window.
    void PrentaBreyttByggingarstig();
};

// The openers of the printouts and report windows of this folder beside the
// stored queries, filled in at start-up.
void registerPrintouts();

} // namespace reports
