#pragma once

#include <QWidget>

class QLabel;

namespace shell {

// The splash window of the start-up: the program's name and version and the
// start-up's progress text while the connection is being opened. It cannot
// be closed; the start-up hides and deletes it.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // The system the client runs on, as lblPlatform names it ("Linux").
    static QString platformName();

    QLabel* imgLogo;
    QLabel* lblLicenseTo;
    QLabel* lblCompanyProduct;
    QLabel* lblProductName;
    QLabel* lblPlatform;
    QLabel* lblVersion;
    QLabel* labLf;
    QLabel* LabBeta;
    QLabel* lblWarning;
    QLabel* lblCompany;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void buildLayout();
};

} // namespace shell
