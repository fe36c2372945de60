/*
 * Shows a frameless window of fixed size with the program's name, version and platform, centred on
 * its screen. The constructor first lets buildLayout create the labels and then fills in the name
 * and version, since the label pointers are not set before that. The event handlers keep the user
 * from affecting it: close requests are refused, and key and mouse presses are swallowed.
 */
#include "shell/frmSplash.h"

#include "forms/msgbox.h"
#include "forms/twips.h"
#include "shell/logo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

namespace shell {

namespace {

// The window's size in twips, 1/1440 inch each: at 96 dpi 7020 by 4245 is 468 by 283 pixels.
constexpr double FormWidth = 7020;
constexpr double FormHeight = 4245;

QFont arialBold(double points)
{
    QFont f(QStringLiteral("Arial"));
    // The size is set as a floating-point number because callers pass fractions such as 32.25 and
    // 15.75.
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// Makes a label owned by parent; the name becomes its object name and must be Latin-1.
QLabel* label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1StringView(name));
    return l;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    buildLayout();
    setFixedSize(forms::twipsToPixelsX(FormWidth, this), forms::twipsToPixelsY(FormHeight, this));

    lblProductName->setText(forms::applicationTitle());
    // Each arg() fills the lowest-numbered marker left, so the order of the calls matters: 2, 5
    // and 1 would give "Útgáfa 2.5.1".
    lblVersion->setText(QStringLiteral("Útgáfa %1.%2.%3")
                            .arg(KORVALE_VERSION_MAJOR)
                            .arg(KORVALE_VERSION_MINOR)
                            .arg(KORVALE_VERSION_PATCH));
}

// Chosen when the program is compiled, except in the last branch, which asks Qt for the kernel's
// name at run time.
QString frmSplash::platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::kernelType();
#endif
}

void frmSplash::buildLayout()
{
    // The frame stands in for the dialog border the window has without a
    // title bar.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);

    imgLogo = label(frame, "imgLogo");
    imgLogo->setPixmap(programPicture(96));
    lblLicenseTo = label(frame, "lblLicenseTo", QStringLiteral("VKR"));
    lblCompanyProduct = label(frame, "lblCompanyProduct", QStringLiteral("Kvarnaborg"));
    lblCompanyProduct->setFont(arialBold(18));
    lblProductName = label(frame, "lblProductName");
    lblProductName->setFont(arialBold(32.25));
    lblPlatform = label(frame, "lblPlatform", platformName() + QStringLiteral(" útgáfa"));
    lblPlatform->setFont(arialBold(15.75));
    lblVersion = label(frame, "lblVersion");
    labLf = label(frame, "labLf", QStringLiteral("Útg. 1.0 VKR"));
    // A hidden widget takes no room in its layout, so labLf and LabBeta leave no gap below the
    // version.
    labLf->hide();
    LabBeta = label(frame, "LabBeta", QStringLiteral("Beta útg. til prófunar á UDO-grunni."));
    LabBeta->hide();
    lblWarning = label(frame, "lblWarning");
    lblCompany = label(frame, "lblCompany", QStringLiteral("VKR"));

    for (QLabel* l : {lblPlatform, lblVersion, labLf, LabBeta, lblLicenseTo, lblCompany})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* names = new QVBoxLayout;
    names->addWidget(lblCompanyProduct);
    names->addWidget(lblProductName);
    names->addStretch(1);
    names->addWidget(lblPlatform);
    names->addWidget(lblVersion);
    names->addWidget(labLf);
    names->addWidget(LabBeta);

    auto* middle = new QHBoxLayout;
    middle->addWidget(imgLogo, 0, Qt::AlignTop);
    middle->addLayout(names, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblWarning, 1);
    bottom->addWidget(lblCompany);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(lblLicenseTo);
    inner->addLayout(middle, 1);
    inner->addLayout(bottom);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void frmSplash::showEvent(QShowEvent* e)
{
    // Centres within the area that taskbars leave free, at each show. With 1920 by 1040 pixels
    // free from 0,0 and a window of 468 by 283, the centres are 959,519 and 233,141, so the window
    // moves to 726,378.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    QWidget::showEvent(e);
}

// Ignoring the event makes close() return false and leaves the window up; hide() sends no close
// event and still works.
void frmSplash::closeEvent(QCloseEvent* e)
{
    // Nobody closes the splash: the start-up hides and deletes it.
    e->ignore();
}

void frmSplash::keyPressEvent(QKeyEvent* e)
{
    e->accept();
}

// Presses on the frame and the plain labels arrive here too, because those widgets pass them on to
// their parent.
void frmSplash::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

} // namespace shell
