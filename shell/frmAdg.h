#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// The login dialog: asks for the user name and password and logs the user in
// (login mode, shown by the start-up), or switches the running client to
// another registrant number (change mode, from the main window's user panel).
// Shown with forms::execModal; its answer is forms::gGluggaSvar, 6 when the
// login was accepted. It writes the registrant number and user panels and
// (change mode) the caption of the main window when there is one.
class frmAdg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Login, Change };
    explicit frmAdg(Mode mode, QWidget* parent = nullptr);
    ~frmAdg() override;

    QLabel* Image1;
    QLabel* Label3;
    QLabel* Label1;
    QLineEdit* txtNotandi;
    QLabel* Label2;
    QLineEdit* txtPasswd;
    std::array<QPushButton*, 4> butAdg{};

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildLayout();
    void login();
    void changeUser();
};

} // namespace shell
