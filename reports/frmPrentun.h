#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace reports {

// The text window of the allocated-numbers letter: the letter shown and
// edited, printed as the list on the printer ("&Prenta") or handed to the
// desktop's mail program ("Póstu&r", then "&Senda" or "&Outlook"). Filled and
// shown modally by PrentaUthlutun; a new instance each time.
class frmPrentun : public QDialog {
    Q_OBJECT
public:
    explicit frmPrentun(QWidget* parent = nullptr);

    // The letter's choices, for printing the same list.
    bool BaraNy = false;
    QString sia;

    // Mail mode: the recipient and subject fields are shown.
    bool postHamur() const;

    void cmdMailClick();
    void cmdPrentaClick();
    void cmdTilBakaClick();
    void cmdSendaClick();
    void Command1Click();
    void CmdVidtakandiClick();

    // Controls, in on-screen order.
    QGroupBox* FraPostur;
    QPushButton* CmdVidtakandi;
    QLineEdit* txtvidtakandi;
    QLabel* Label2;
    QLineEdit* txtsub;
    QPlainTextEdit* RTBox;
    QPushButton* Command1;
    QPushButton* cmdSenda;
    QPushButton* cmdMail;
    QPushButton* cmdPrenta;
    QPushButton* cmdTilBaka;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void layoutControls();
    void setPostHamur(bool post);
    // Hands the letter to the mail program; false, after saying why, when it
    // did not take it.
    bool afhendaPostforriti();
};

} // namespace reports
