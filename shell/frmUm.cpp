/*
 * Builds the about box, fills it with the program's title, version and icon, and looks in the
 * Windows registry for the system information program. The constructor makes the controls through
 * buildLayout before it connects the buttons or sets any text, and fixes the window's size last.
 * StartSysInfo asks GetKeyValue for two registry places in turn and shows a message when neither
 * leads to a started program. SynaHnappalinu stands apart from the dialog and works on the main
 * window's button bar and its menu item.
 */
#include "shell/frmUm.h"

#include "forms/launcher.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/systembox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "shell/Mat.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace shell {

namespace {

// The program's version information besides its title and number.
const QString Lysing = QStringLiteral("Skráningarforrit fasteignaskrár");
const QString Hofundarrettur = QStringLiteral("Höfundarréttur © Korvale");

const QString Vel = QStringLiteral("HKEY_LOCAL_MACHINE");

} // namespace

QString utgafuTexti()
{
    // Version numbers 2, 5 and 13 give "Útgáfa 2.5.13".
    return QStringLiteral("Útgáfa %1.%2.%3")
        .arg(KORVALE_VERSION_MAJOR)
        .arg(KORVALE_VERSION_MINOR)
        .arg(KORVALE_VERSION_PATCH);
}

frmUm::frmUm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUm"));
    forms::registerWindow(this);
    buildLayout();

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        reject();
        forms::unloadWindow(this);
    });
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmUm::StartSysInfo);

    // Load.
    forms::UpphafsstillaGlugga(this);
    QWidget* main = core::mainWindowLink().mainWidget();
    const QIcon icon = main ? main->windowIcon() : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(32, 32));
    // The texts must be in the labels before the size is fixed below, since sizeHint measures what
    // they hold then. The width is at least 360: a hint of 300 by 140 gives 360 by 140, while one
    // of 420 by 140 stays as it is.
    setWindowTitle(QStringLiteral("Um ") + forms::applicationTitle());
    lblVersion->setText(utgafuTexti());
    lblTitle->setText(forms::applicationTitle());
    lblDescription->setText(Lysing + QLatin1Char('\n') + Hofundarrettur);
    // A fixed single frame, sized to its texts.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void frmUm::buildLayout()
{
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFixedSize(40, 40);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    cmdOK = new QPushButton(QStringLiteral("Til &baka"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSysInfo = new QPushButton(QStringLiteral("&Kerfis. uppl..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // In a dialog a focused auto-default button takes over Enter; without this, cmdOK would lose
    // it whenever this button has the focus.
    cmdSysInfo->setAutoDefault(false);
    forms::setDefaultButton(this, cmdOK);
    forms::setCancelButton(this, cmdOK);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(12);
    texts->addWidget(lblDescription);
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);

    auto* all = new QHBoxLayout(this);
    all->addLayout(top, 1);
    all->addSpacing(24);
    all->addLayout(buttons);
}

bool frmUm::GetKeyValue(const QString& rot, const QString& lykill, const QString& heiti, QString& gildi) const
{
    // Cleared first, so that each return of false leaves the caller an empty value, not an old
    // one.
    gildi.clear();
#ifdef Q_OS_WIN
    QSettings key(rot + QLatin1Char('\\') + lykill, QSettings::NativeFormat);
    if (key.status() != QSettings::NoError || !key.contains(heiti))
        return false;
    const QVariant v = key.value(heiti);
    // Only text counts: a DWORD comes back as a number and a multi-string as a list, and both are
    // refused.
    if (v.typeId() != QMetaType::QString)
        return false;
    gildi = v.toString();
    // Registry text can be stored with its closing null character, which would end up inside the
    // path built from it.
    if (gildi.endsWith(QChar(0)))
        gildi.chop(1);
    return true;
#else
    Q_UNUSED(rot);
    Q_UNUSED(lykill);
    Q_UNUSED(heiti);
    return false;
#endif
}

void frmUm::StartSysInfo()
{
    QString slod;
    // The first value is used as the program's full path. The second place is asked only when this
    // value cannot be read, not when its launch fails; a failed launch goes straight to the
    // message.
    if (GetKeyValue(Vel, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                    slod)) {
        if (forms::launch({forms::LaunchRequest::Kind::Program, slod, {}}))
            return;
    } else if (GetKeyValue(Vel, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), slod)) {
        // This value is a folder, so the file name is added: "C:\Info" gives
        // "C:\Info\MSINFO32.EXE".
        const QString forrit = slod + QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo::exists(forrit) && forms::launch({forms::LaunchRequest::Kind::Program, forrit, {}}))
            return;
    }
    forms::systemMsgBox(QStringLiteral("System Information Is Unavailable At This Time"), QStringLiteral("MsgBox"), this);
}

void SynaHnappalinu(Mat& mat)
{
    // isHidden tells the bar's own state; isVisible would also be false while the main window
    // itself is not showing.
    const bool syna = mat.PicToolBar->isHidden();
    mat.PicToolBar->setVisible(syna);
    if (auto* mnuLina = mat.findChild<QAction*>(QStringLiteral("mnuLina"))) {
        // An action that is not checkable ignores setChecked, so this has to come first.
        mnuLina->setCheckable(true);
        mnuLina->setChecked(syna);
    }
}

} // namespace shell
