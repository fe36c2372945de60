/*
 * Shows one dialog for two jobs: logging a user in, and switching a running client to another
 * registrant number. The mode only picks labels and visible buttons; in change mode the password
 * field takes the number. Both paths write the session globals in core, refresh the main window
 * when it exists and end with accept(). A refused entry leaves the dialog open for another try. A
 * non-empty user name also reaches core::gNotandanafn when its field loses focus.
 */
#include "shell/frmAdg.h"

#include "core/login.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/systembox.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/twips.h"
#include "core/user.h"
#include "shell/Mat.h"
#include "shell/logo.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Positions in butAdg, which also number the object names butAdg0 to butAdg3. Falinn stays hidden
// in both modes.
constexpr int Skipta = 0;
constexpr int Falinn = 1;
constexpr int Haetta = 2;
constexpr int Afram = 3;

// Twips, 1440 to the inch: at 96 dots per inch 5820 by 2580 is 388 by 172 pixels.
constexpr double FormWidth = 5820;
constexpr double FormHeight = 2580;
constexpr double FormLeft = 2265;
constexpr double FormTop = 3165;

void showRegistrantNumber()
{
    // There may be no main window yet when the start-up logs in; the number then stays in the
    // global alone.
    if (Mat* mat = Mat::instance())
        mat->panVer->setText(QString::number(core::gNotandanumer));
}

void showUserName(const QString& name)
{
    if (Mat* mat = Mat::instance())
        mat->panNot->setText(name);
}

// The suffix is put after the unchanged Tag, not after the current title, so repeated changes of
// user do not pile up suffixes and an empty one brings back the plain caption.
void setMainCaption(const QString& suffix)
{
    if (Mat* mat = Mat::instance())
        mat->setWindowTitle(mat->Tag + suffix);
}

} // namespace

frmAdg::frmAdg(Mode mode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdg"));
    setWindowTitle(QStringLiteral("Aðgangur"));
    // CustomizeWindowHint drops the default title bar buttons, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    setFixedSize(forms::twipsToPixelsX(FormWidth, this), forms::twipsToPixelsY(FormHeight, this));
    move(forms::twipsToPixelsX(FormLeft, this), forms::twipsToPixelsY(FormTop, this));

    butAdg[Falinn]->hide();
    if (mode == Mode::Login) {
        // Without Skipta only login() can be run. In change mode both buttons show, and Afram
        // still runs login().
        butAdg[Skipta]->hide();
    } else {
        butAdg[Skipta]->setText(QStringLiteral("&Skipta"));
        Label2->setText(QStringLiteral("Notandanúmer"));
    }

    connect(butAdg[Afram], &QPushButton::clicked, this, &frmAdg::login);
    connect(butAdg[Haetta], &QPushButton::clicked, this, &QDialog::reject);
    connect(butAdg[Skipta], &QPushButton::clicked, this, &frmAdg::changeUser);
    txtNotandi->installEventFilter(this);
    core::SkrifaLogg(QStringLiteral("load frmAdg"));
}

frmAdg::~frmAdg() = default;

void frmAdg::buildLayout()
{
    const QString userTip = QStringLiteral("Notandanafn, skráð hjá QTA");

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(programPicture(48));
    Label3 = new QLabel(QStringLiteral("Kvarnaborg"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(14.25);
    title.setBold(true);
    Label3->setFont(title);

    Label1 = new QLabel(QStringLiteral("Notandi"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setToolTip(userTip);
    txtNotandi = new QLineEdit(this);
    txtNotandi->setObjectName(QStringLiteral("txtNotandi"));
    txtNotandi->setToolTip(QStringLiteral("Notandanafn"));
    Label1->setBuddy(txtNotandi);

    Label2 = new QLabel(QStringLiteral("Aðgangsorð"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(userTip);
    txtPasswd = new QLineEdit(this);
    txtPasswd->setObjectName(QStringLiteral("txtPasswd"));
    txtPasswd->setToolTip(QStringLiteral("Aðgangsorð notanda"));
    txtPasswd->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(txtPasswd);

    for (int i = 0; i < int(butAdg.size()); ++i) {
        butAdg[i] = new QPushButton(this);
        butAdg[i]->setObjectName(QStringLiteral("butAdg%1").arg(i));
        // Enter presses the focused button; from a text field it presses the default one, Afram.
        butAdg[i]->setAutoDefault(true);
    }
    butAdg[Afram]->setText(QStringLiteral("Á&fram"));
    butAdg[Afram]->setToolTip(QStringLiteral("Senda notanda, aðgangsorð og tengjast QTA"));
    butAdg[Afram]->setDefault(true);
    butAdg[Haetta]->setText(QStringLiteral("&Hætta"));
    butAdg[Haetta]->setToolTip(QStringLiteral("Hætta við tengingu"));

    auto* heading = new QHBoxLayout;
    heading->addWidget(Image1);
    heading->addWidget(Label3, 1);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtNotandi, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(txtPasswd, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butAdg[Skipta]);
    buttons->addWidget(butAdg[Falinn]);
    buttons->addStretch(1);
    buttons->addWidget(butAdg[Afram]);
    buttons->addWidget(butAdg[Haetta]);

    auto* all = new QVBoxLayout(this);
    all->addLayout(heading);
    all->addLayout(fields);
    all->addStretch(1);
    all->addLayout(buttons);

    setTabOrder(txtNotandi, txtPasswd);
    setTabOrder(txtPasswd, butAdg[Afram]);
    setTabOrder(butAdg[Afram], butAdg[Haetta]);
    setTabOrder(butAdg[Haetta], butAdg[Skipta]);
}

// The buttons, the close box and accept() all end here, so the log gets its unload line whichever
// way the dialog closes.
void frmAdg::done(int r)
{
    core::SkrifaLogg(QStringLiteral("unload frmAdg"));
    QDialog::done(r);
}

// Keeps the trimmed name as soon as its field is left; an empty field leaves the earlier name.
// Passing the event on lets the field handle its own loss of focus.
bool frmAdg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNotandi && event->type() == QEvent::FocusOut) {
        const QString name = txtNotandi->text().trimmed();
        if (!name.isEmpty())
            core::gNotandanafn = name;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAdg::keyPressEvent(QKeyEvent* e)
{
    // The dialog has no cancel button: Escape does nothing.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would turn Escape into reject(). Accepting the event also keeps it from going on
        // to the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmAdg::login()
{
    if (txtNotandi->text().trimmed().isEmpty()) {
        forms::systemMsgBox(QStringLiteral("Vantar notandanafn"), QStringLiteral("MsgBox"), this);
        return;
    }

    // A refused attempt must not leave the number of an earlier login behind
    // for the checks below to take as this user's.
    core::gInnskradNumer = 0;
    if (core::SkraInn(txtNotandi->text(), txtPasswd->text())) {
        core::gNotandanafn = txtNotandi->text().trimmed();
        core::LesaRettindi();
        core::gbByggingarfulltruar = core::Fanothop(QString::number(core::gInnskradNumer)) ==
                                     QLatin1StringView(core::Byggingarfulltruahopur);
    } else {
        txtPasswd->setFocus();
        txtPasswd->selectAll();
        core::beep();
        // Cleared after the focus has moved: leaving txtNotandi sends the event filter a FocusOut,
        // which stores the typed name, and that name would otherwise outlive the refused login.
        core::gNotandanafn.clear();
    }

    // The number alone decides from here: 0 means refused, and the dialog stays open.
    core::gNotandanumer = core::gInnskradNumer;
    if (core::gNotandanumer == 0) {
        forms::systemMsgBox(QStringLiteral("Rangt notandanafn eða leyniorð"), QStringLiteral("MsgBox"), this);
        return;
    }
    core::gNotandanafn = txtNotandi->text();
    showRegistrantNumber();
    forms::gGluggaSvar = forms::vbYes;
    if (!core::gbByggingarfulltruar)
        core::gbFullurAdgangur = true;
    accept();
}

void frmAdg::changeUser()
{
    const QString name = core::FaNotanda(core::argText({txtPasswd->text(), txtNotandi->text()}));
    if (name == QLatin1StringView(core::FannstEkki)) {
        showUserName(core::FaNotanda(QStringLiteral("105")));
        core::gNotandanumer = 105;
        accept();
        return;
    }

    bool ok = false;
    // The number has to fit a short, -32768 to 32767: 40000 is refused here just as 12a is.
    const short number = txtPasswd->text().trimmed().toShort(&ok);
    if (!ok) {
        forms::iMsgBox(QStringLiteral("Notandanúmer verður að vera heiltala"), forms::vbExclamation);
        txtPasswd->setFocus();
        txtPasswd->selectAll();
        return;
    }
    showUserName(name);
    // Set before the calls below, which take no arguments: showRegistrantNumber reads this global
    // to fill the panel.
    core::gNotandanumer = number;
    core::gNotandanafn = txtNotandi->text();
    showRegistrantNumber();
    core::SaekjaRettindi();
    if (core::Fanothop(QString::number(core::gNotandanumer)) ==
        QLatin1StringView(core::Byggingarfulltruahopur)) {
        core::gbByggingarfulltruar = true;
        setMainCaption(QStringLiteral(" - Byggingarfulltrúar"));
    } else {
        core::gbByggingarfulltruar = false;
        core::gbFullurAdgangur = true;
        setMainCaption(QString());
    }
    accept();
}

} // namespace shell
