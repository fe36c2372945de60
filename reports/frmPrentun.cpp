/*
 * Shows a letter in an editable text box and lets the user print the list behind it or hand the
 * text to the desktop's mail program. The window has two modes, print and mail, and setPostHamur()
 * switches between them by showing one set of controls and hiding the other. No field stores the
 * mode: postHamur() reads it from whether cmdSenda is hidden, and layoutControls() places the
 * controls by it. Both mail buttons send through afhendaPostforriti(), while printing goes back to
 * PrentaUthlutun() and ignores edits made in the box.
 */
#include "reports/frmPrentun.h"

#include "forms/formframe.h"
#include "forms/launcher.h"
#include "forms/msgbox.h"
#include "forms/twips.h"
#include "forms/windowroutines.h"
#include "grid/actionwindow.h"
#include "reports/allocation.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace reports {

namespace {

// Measures here are in twips. This one is the least width and the least height of the window.
constexpr int Minnst = 4000;
constexpr int PostHaed = 1215;
// Moves the letter clear of the mail fields: the group box ends at 45 + 1215 = 1260, and the
// letter then starts at 60 + 1230 = 1290.
constexpr int Tilfaersla = 1230;
constexpr int HnappBreidd = 915;
constexpr int HnappHaed = 375;
// Distance from one button's left edge to the next, not the gap: 953 - 915 leaves 38 twips between
// them.
constexpr int HnappBil = 953;

const QString Sendur = QStringLiteral("Póstur hefur verið sendur");

void place(QWidget* w, double left, double top, double width, double height)
{
    // Left and top may be negative, but a width or height below zero becomes 0, so a small window
    // cannot give a control a negative size.
    w->setGeometry(forms::twipsToPixelsX(left, w), forms::twipsToPixelsY(top, w),
                   forms::twipsToPixelsX(std::max(0.0, width), w),
                   forms::twipsToPixelsY(std::max(0.0, height), w));
}

const QString Afrita = QStringLiteral(" Bréfið má afrita úr glugganum í póst.");

// What the mail hand-off's exit codes mean, in words: the code alone tells
// the user nothing. -1 is the launcher's: there is no program to start.
QString postVilla(int kodi)
{
    // Code 0 does not reach this switch, because afhendaPostforriti() returns before asking for a
    // text. Codes without a case of their own get the general refusal.
    switch (kodi) {
    case -1:
    case 3:
        return QStringLiteral("Ekkert póstforrit er sett upp á tölvunni.") + Afrita;
    case 1:
        return QStringLiteral("Villa í skipun til póstforritsins");
    case 2:
        return QStringLiteral("Skrá sem póstforritið átti að fá fannst ekki");
    default:
        return QStringLiteral("Póstforritið tók ekki við póstinum");
    }
}

} // namespace

frmPrentun::frmPrentun(QWidget* parent) : QDialog(parent)
{
    // Must come first: the control pointers have no initial value, and a resize leads to
    // layoutControls(), which uses nearly all of them.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmPrentun"),
                            .caption = QStringLiteral("Prentun matshluta"),
                            .widthTwips = 14000,
                            .heightTwips = 10000,
                            .centreOnLoad = true});
    setMinimumSize(forms::twipsToPixelsX(Minnst, this), forms::twipsToPixelsY(Minnst, this));
    // "&Til baka" and the close box leave; Esc would lose the letter typed.
    forms::keepEscapeFromClosing(this);
    connect(cmdMail, &QPushButton::clicked, this, &frmPrentun::cmdMailClick);
    connect(cmdPrenta, &QPushButton::clicked, this, &frmPrentun::cmdPrentaClick);
    connect(cmdTilBaka, &QPushButton::clicked, this, &frmPrentun::cmdTilBakaClick);
    connect(cmdSenda, &QPushButton::clicked, this, &frmPrentun::cmdSendaClick);
    connect(Command1, &QPushButton::clicked, this, &frmPrentun::Command1Click);
    connect(CmdVidtakandi, &QPushButton::clicked, this, &frmPrentun::CmdVidtakandiClick);
}

void frmPrentun::buildLayout()
{
    FraPostur =
        forms::control<QGroupBox>(this, QStringLiteral("FraPostur"), QStringLiteral("Senda póst til:"));
    CmdVidtakandi =
        forms::commandButton(FraPostur, QStringLiteral("CmdVidtakandi"), QStringLiteral("&Viðtakandi"));
    txtvidtakandi = forms::editField(FraPostur, QStringLiteral("txtvidtakandi"));
    Label2 = forms::control<QLabel>(FraPostur, QStringLiteral("Label2"), QStringLiteral("Fyrirsögn:"));
    txtsub = forms::editField(FraPostur, QStringLiteral("txtsub"));
    txtsub->setMaxLength(60);
    txtsub->setText(QStringLiteral("Úthlutun matsnúmera"));
    // These positions count from the group box's corner, since the four controls are its children.
    // They are set once; layoutControls() stretches only the box, so the fields stay 5000 twips
    // wide.
    place(CmdVidtakandi, 135, 285 - 45, 1035, 375);
    place(txtvidtakandi, 1230, 300 - 45, 5000, 315);
    place(Label2, 135, 795 - 45, 1080, 255);
    place(txtsub, 1230, 765 - 45, 5000, 315);
    FraPostur->hide();
    FraPostur->setEnabled(false);

    RTBox = forms::control<QPlainTextEdit>(this, QStringLiteral("RTBox"));
    QFont fast(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint steers Qt towards another typewriter face, so text
    // aligned with blanks keeps its columns. NoWrap below keeps long lines whole for the same
    // reason.
    fast.setStyleHint(QFont::TypeWriter);
    fast.setPointSizeF(9.75);
    RTBox->setFont(fast);
    RTBox->setLineWrapMode(QPlainTextEdit::NoWrap);

    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Outlook"),
                                    QStringLiteral("Senda með outlook"));
    Command1->hide();
    cmdSenda = forms::commandButton(this, QStringLiteral("cmdSenda"), QStringLiteral("&Senda"));
    // The explicit hide keeps the button hidden when the dialog shows its children, so postHamur()
    // answers false from the start.
    cmdSenda->hide();
    cmdSenda->setEnabled(false);
    cmdMail = forms::commandButton(this, QStringLiteral("cmdMail"), QStringLiteral("Póstu&r"));
    cmdPrenta = forms::commandButton(this, QStringLiteral("cmdPrenta"), QStringLiteral("&Prenta"));
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"));
}

bool frmPrentun::postHamur() const
{
    // isHidden() rather than !isVisible(): a child of a window not yet shown is never visible, but
    // it counts as hidden only by its own state. The mode is therefore right even before the
    // dialog appears.
    return !cmdSenda->isHidden();
}

void frmPrentun::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

// The letter fills the window above the buttons, under the mail fields in
// mail mode; the buttons sit centred at the bottom.
void frmPrentun::layoutControls()
{
    const double w = forms::pixelsToTwipsX(width(), this);
    const double h = forms::pixelsToTwipsY(height(), this);
    const bool post = postHamur();
    place(FraPostur, 135, 45, w - 285, PostHaed);
    // With a height of 10000, print mode gives top 60 and height 8820, mail mode top 1290 and
    // height 7590. Both end at 8880, above the buttons at 9525.
    place(RTBox, 90, 60 + (post ? Tilfaersla : 0), w - 285, h - 1180 - (post ? Tilfaersla : 0));
    const double top = h - (HnappHaed + 100);
    // Left edge of the middle button: a width of 14000 gives 7000 - 457.5 = 6542.5, and its
    // neighbours stand 953 to either side.
    const double prenta = w / 2 - HnappBreidd / 2.0;
    place(cmdPrenta, prenta, top, HnappBreidd, HnappHaed);
    place(cmdMail, prenta - HnappBil, top, HnappBreidd, HnappHaed);
    place(cmdTilBaka, prenta + HnappBil, top, HnappBreidd, HnappHaed);
    // Shares its place with cmdMail. That works because setPostHamur() shows only one of the two
    // at a time.
    place(cmdSenda, prenta - HnappBil, top, HnappBreidd, HnappHaed);
    place(Command1, prenta - 2 * HnappBil, top, HnappBreidd, HnappHaed);
}

void frmPrentun::setPostHamur(bool post)
{
    cmdMail->setVisible(!post);
    cmdPrenta->setVisible(!post);
    cmdSenda->setVisible(post);
    cmdSenda->setEnabled(post);
    Command1->setVisible(post);
    FraPostur->setVisible(post);
    FraPostur->setEnabled(post);
    setWindowTitle(post ? QStringLiteral("Senda póst") : QStringLiteral("Prentun fasteignanúmera"));
    if (!post)
        txtvidtakandi->clear();
    // Needed because a change of mode brings no resize event. It must follow the setVisible()
    // calls, since the layout asks postHamur(). Going back to print mode has cleared the
    // recipient, but the subject and the letter are kept.
    layoutControls();
}

void frmPrentun::cmdMailClick()
{
    setPostHamur(true);
    forms::focusButton(CmdVidtakandi);
}

void frmPrentun::cmdPrentaClick()
{
    // The list printed anew from the property window, not the letter's text.
    const grid::ActionWindow* gluggi = grid::gAdgerdargluggi;
    // sia and BaraNy go back as they were set on this window, so the printed list follows the same
    // choices. Without a property window an empty string stands in for its number.
    PrentaUthlutun(gluggi ? gluggi->birtLandnr() : QString(), sia, PrentaPrentara, BaraNy);
    accept();
}

void frmPrentun::cmdTilBakaClick()
{
    // In mail mode the button only steps back to print mode; a second press then closes the
    // dialog.
    if (!postHamur()) {
        reject();
        return;
    }
    setPostHamur(false);
}

// There is no address book here: the recipient is typed in.
void frmPrentun::CmdVidtakandiClick()
{
    txtvidtakandi->setFocus();
}

bool frmPrentun::afhendaPostforriti()
{
    // Both callers have checked that the trimmed recipient is not empty. It goes last because
    // xdg-email takes addresses after its options. A failure is explained here, so callers show a
    // box only on success.
    const int kodi = forms::launchAndWait(QStringLiteral("xdg-email"),
                                          {QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                           txtsub->text(), QStringLiteral("--body"), RTBox->toPlainText(),
                                           txtvidtakandi->text().trimmed()});
    if (kodi == 0)
        return true;
    forms::iMsgBox(postVilla(kodi));
    return false;
}

void frmPrentun::cmdSendaClick()
{
    if (txtvidtakandi->text().trimmed().isEmpty()) {
        // Either answer stays in mail mode with nothing sent; OK also puts the cursor in the
        // recipient field.
        if (forms::iMsgBox(
                QStringLiteral("Vinsamlegast veljið viðtakanda. Ef ekki á að senda póst, ýtið þá á hætta"),
                forms::vbOKCancel) == forms::vbOK)
            txtvidtakandi->setFocus();
        return;
    }
    // Sent or not, the window goes back to print mode after its box.
    if (afhendaPostforriti())
        forms::iMsgBox(Sendur);
    setPostHamur(false);
}

void frmPrentun::Command1Click()
{
    if (txtvidtakandi->text().trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Það vantar viðtakanda"));
        return;
    }
    // Unlike cmdSendaClick(), this stays in mail mode afterwards, so the recipient is still there
    // for another try.
    if (afhendaPostforriti())
        forms::iMsgBox(Sendur);
}

} // namespace reports
