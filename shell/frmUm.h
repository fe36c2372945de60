#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class Mat;

// The about box: the program's title, version and description, and a button
// that starts the system information program. Made per use and shown with
// forms::execModal.
class frmUm : public QDialog {
    Q_OBJECT
public:
    explicit frmUm(QWidget* parent = nullptr);

    // Reads a string value of the machine's registry (root "HKEY_LOCAL_MACHINE",
    // a key path and a value name); false, with an empty value, when it cannot
    // be read. Systems without that registry never have one.
    bool GetKeyValue(const QString& rot, const QString& lykill, const QString& heiti, QString& gildi) const;
    // Starts the system information program, or says it is not there.
    void StartSysInfo();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdSysInfo; // "&Kerfis. uppl..."
    QPushButton* cmdOK;      // "Til &baka", default and cancel

private:
    void buildLayout();
};

// The version text of the about box: "Útgáfa " major.minor.revision.
QString utgafuTexti();

// The button bar toggle behind "Hnappa&lína": shows the main window's button
// bar when it is hidden and hides it when it shows, and gives the item the
// check mark exactly when the bar shows. It goes by the bar, so a checkable
// item that has already flipped its own mark on the click is set right.
void SynaHnappalinu(Mat& mat);

} // namespace shell
