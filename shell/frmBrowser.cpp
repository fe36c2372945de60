#include "shell/frmBrowser.h"

#include "core/openers.h"
#include "core/request.h"
#include "core/twips.h"
#include "core/windowregistry.h"
#include "search/clsHnit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace shell {

namespace {

const QString SaekiKort = QStringLiteral("Sæki kort...");

// A coordinate as the map page writes it: digits with an optional sign and
// one decimal sign (comma or point).
bool erTala(const QString& texti)
{
    static const QRegularExpression tala(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    return tala.match(texti.trimmed()).hasMatch();
}

// The value after "=" of field n of the title.
QString gildi(const QString& titill, int n)
{
    return core::SaekjaSvid(core::SaekjaSvid(titill, n), 2, QStringLiteral("="));
}

} // namespace

frmBrowser::frmBrowser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBrowser"));
    core::registerWindow(this);
    buildLayout();
    setFixedSize(core::twipsToPixelsX(16000, this), core::twipsToPixelsY(10000, this));

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimerTick);

    connect(brwWebBrowser, &QWebEngineView::loadStarted, this, [this] { m_saekir = true; });
    connect(brwWebBrowser, &QWebEngineView::loadFinished, this, &frmBrowser::onLoadFinished);
    connect(brwWebBrowser, &QWebEngineView::titleChanged, this, &frmBrowser::onTitleChanged);
    connect(cmdHnit, &QPushButton::clicked, this, &frmBrowser::cmdHnitClick);
    connect(cmdTilbaka, &QPushButton::clicked, this, [this] { loka(QDialog::Rejected); });
    // The close box and Escape unload the view too, once it has closed.
    connect(this, &QDialog::finished, this, [this] {
        timTimer->stop();
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                core::unloadWindow(this);
        });
    });
}

void frmBrowser::buildLayout()
{
    brwWebBrowser = new QWebEngineView(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    cmdHnit = new QPushButton(QStringLiteral("&Færa hnit í byggingu"), this);
    cmdHnit->setObjectName(QStringLiteral("cmdHnit"));
    cmdHnit->setToolTip(
        QStringLiteral("Hnitinn sótt úr þessari mynd og sett í tilheyrandi svið í heiti mynd"));
    cmdHnit->setEnabled(false);
    cmdHnit->setAutoDefault(false);
    cmdTilbaka = new QPushButton(QStringLiteral("&Til baka"), this);
    cmdTilbaka->setObjectName(QStringLiteral("cmdTilbaka"));
    cmdTilbaka->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdHnit);
    buttons->addWidget(cmdTilbaka);

    auto* all = new QVBoxLayout(this);
    all->addWidget(brwWebBrowser, 1);
    all->addLayout(buttons);
}

void frmBrowser::SetStartAddr(const QString& strAddress, const QString& strHeiti)
{
    StartingAddress = strAddress;
    Heiti = strHeiti;
}

void frmBrowser::Navigate(const QString& address)
{
    m_saekir = true;
    setWindowTitle(SaekiKort);
    timTimer->start();
    brwWebBrowser->setUrl(QUrl::fromUserInput(address));
}

QString frmBrowser::mottakandi(int gerd)
{
    switch (gerd) {
    case 3:
        return QStringLiteral("frmHnit.Kortapunktur");
    case 5:
        return QStringLiteral("frmStofn2.Kortapunktur");
    default:
        return QString();
    }
}

void frmBrowser::timTimerTick()
{
    if (m_saekir) {
        setWindowTitle(SaekiKort);
        return;
    }
    timTimer->stop();
    setWindowTitle(Heiti);
}

void frmBrowser::onLoadFinished(bool ok)
{
    m_saekir = false;
    if (!ok)
        m_villaIFlakki = true;
    cmdHnit->setEnabled(!m_villaIFlakki);
}

void frmBrowser::onTitleChanged(const QString& titill)
{
    // Titles of a page still loading are not the user's pick.
    if (timTimer->isActive())
        return;
    search::Hnitapunktur& punktur = search::gKortapunktur;
    punktur.xHnit = gildi(titill, 1);
    if (!erTala(punktur.xHnit))
        punktur.xHnit.clear();
    punktur.yHnit = gildi(titill, 2);
    if (!erTala(punktur.yHnit))
        punktur.yHnit.clear();
    punktur.TegundHnits = gildi(titill, 3);
}

void frmBrowser::cmdHnitClick()
{
    if (gerd != 3 && gerd != 5)
        return;
    if (gerd == 3)
        search::gKortapunktur.sjalfgefid = 0;
    core::openWindow(mottakandi(gerd));
    loka(QDialog::Accepted);
}

void frmBrowser::loka(int result)
{
    timTimer->stop();
    brwWebBrowser->stop();
    done(result);
    core::unloadWindow(this);
}

} // namespace shell
