#include "shell/frmBrowser.h"

#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "search/clsHnit.h"
#include "shell/mapprogram.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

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

// Why the page did not load, in the user's words, with its address.
QString kortavilla(const MapProgram::LoadFailure& villa)
{
    const QString hysill = villa.url.host().isEmpty() ? villa.url.toDisplayString(QUrl::RemoveQuery)
                                                      : villa.url.host();
    QString astaeda;
    if (villa.code == -6) // the file is not there
        astaeda = QStringLiteral("Skráin %1 er ekki til.").arg(villa.url.toLocalFile());
    else if (villa.domain == QLatin1String("dns"))
        astaeda = QStringLiteral("Vélin %1 fannst ekki.").arg(hysill);
    else if (villa.code == -102) // refused
        astaeda = QStringLiteral("Kortaþjónninn á %1 svarar ekki.").arg(hysill);
    else if (villa.code == -7 || villa.code == -118) // timed out
        astaeda = QStringLiteral("Kortaþjónninn á %1 svaraði ekki í tæka tíð.").arg(hysill);
    else if (villa.code == -106) // no network
        astaeda = QStringLiteral("Tölvan er ekki tengd neti.");
    else if (villa.domain == QLatin1String("certificate"))
        astaeda = QStringLiteral("Skilríki %1 voru ekki tekin gild (villa %2).").arg(hysill).arg(villa.code);
    else if (villa.domain == QLatin1String("status"))
        astaeda = QStringLiteral("Kortaþjónninn á %1 svaraði með villu %2.").arg(hysill).arg(villa.code);
    else if (villa.domain == QLatin1String("connection"))
        astaeda = QStringLiteral("Samband náðist ekki við %1 (villa %2).").arg(hysill).arg(villa.code);
    else if (villa.code == -312) // a port web pages may not use
        astaeda = QStringLiteral("Vefvél kortasjár opnar ekki síður á gátt %1 (villa %2).")
                      .arg(villa.url.port())
                      .arg(villa.code);
    else if (villa.code <= -300 && villa.code > -400) // the address itself refused
        astaeda = QStringLiteral("Vefvél kortasjár tók slóðina ekki gilda (villa %1).").arg(villa.code);
    else
        astaeda = QStringLiteral("Vefvél kortasjár gat ekki opnað síðuna (villa %1).").arg(villa.code);
    return QStringLiteral("Ekki tókst að sækja kortið.\n") + astaeda + QStringLiteral("\nSlóð: ") +
           villa.url.toDisplayString(QUrl::RemoveQuery);
}

} // namespace

frmBrowser::frmBrowser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBrowser"));
    forms::registerWindow(this);
    buildLayout();
    setFixedSize(forms::twipsToPixelsX(16000, this), forms::twipsToPixelsY(10000, this));

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimerTick);

    MapProgram& kort = MapProgram::instance();
    connect(&kort, &MapProgram::loadStarted, this, &frmBrowser::onLoadStarted);
    connect(&kort, &MapProgram::loadFinished, this, &frmBrowser::onLoadFinished);
    connect(&kort, &MapProgram::keyPressed, this, &frmBrowser::onMapKey);
    connect(&kort, &MapProgram::titleChanged, this, &frmBrowser::onTitleChanged);
    connect(&kort, &MapProgram::ready, this, &frmBrowser::showMap);
    connect(&kort, &MapProgram::ended, this, &frmBrowser::onMapEnded);
    connect(cmdHnit, &QPushButton::clicked, this, &frmBrowser::cmdHnitClick);
    connect(cmdTilbaka, &QPushButton::clicked, this, [this] { loka(QDialog::Rejected); });
    // The close box and Escape unload the view too, once it has closed.
    connect(this, &QDialog::finished, this, [this] {
        timTimer->stop();
        releaseMap();
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                forms::unloadWindow(this);
        });
    });
}

frmBrowser::~frmBrowser()
{
    releaseMap();
    // The view must be out before this window's native window goes, or it
    // would go with it.
    if (m_kortHylki)
        MapProgram::instance().waitUntilOut();
}

void frmBrowser::buildLayout()
{
    brwWebBrowser = new QWidget(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    auto* kortLayout = new QVBoxLayout(brwWebBrowser);
    kortLayout->setContentsMargins(0, 0, 0, 0);
    lblVilla = new QLabel(brwWebBrowser);
    lblVilla->setObjectName(QStringLiteral("lblVilla"));
    lblVilla->setAlignment(Qt::AlignCenter);
    lblVilla->setWordWrap(true);
    lblVilla->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblVilla->hide();
    kortLayout->addWidget(lblVilla);
    cmdHnit = new QPushButton(QStringLiteral("&Færa hnit í byggingu"), this);
    cmdHnit->setObjectName(QStringLiteral("cmdHnit"));
    cmdHnit->setToolTip(
        QStringLiteral("Hnitinn sótt úr þessari mynd og sett í tilheyrandi svið í heiti mynd"));
    cmdHnit->setEnabled(false);
    cmdHnit->setAutoDefault(false);
    cmdTilbaka = new QPushButton(QStringLiteral("Til &baka"), this);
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
    MapProgram& kort = MapProgram::instance();
    if (!kort.start()) {
        m_saekir = false;
        m_villaIFlakki = true;
        forms::iMsgBox(QStringLiteral("Gat ekki opnað ") + MapProgram::programPath(), forms::vbExclamation);
        return;
    }
    m_virkur = true;
    kort.navigate(QUrl::fromUserInput(address).toString());
    showMap();
}

void frmBrowser::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    showMap();
}

// Once the window is up and the map program runs, its view is shown inside
// brwWebBrowser (on X11; elsewhere it is a window of its own).
void frmBrowser::showMap()
{
    MapProgram& kort = MapProgram::instance();
    if (m_kortSynt || !isVisible() || !kort.isRunning() || kort.window() == 0)
        return;
    quint64 inni = 0;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (!m_kortHylki) {
            m_kortHylki = new QWidget(brwWebBrowser);
            m_kortHylki->setAttribute(Qt::WA_NativeWindow);
            brwWebBrowser->layout()->addWidget(m_kortHylki);
        }
        m_kortHylki->show();
        inni = quint64(m_kortHylki->winId());
    }
    kort.show(brwWebBrowser->size(), Heiti, inni);
    m_kortSynt = true;
}

// The map program hides its view and takes it back out of this window.
void frmBrowser::releaseMap()
{
    m_virkur = false;
    if (!m_kortSynt)
        return;
    m_kortSynt = false;
    MapProgram& kort = MapProgram::instance();
    kort.stop();
    kort.hide();
    if (m_kortHylki)
        m_kortHylki->hide();
}

void frmBrowser::onMapEnded()
{
    // The map program's window is gone with it.
    const bool virkur = m_virkur;
    m_virkur = false;
    m_kortSynt = false;
    if (!virkur)
        return;
    loka(QDialog::Rejected);
    const QString why = MapProgram::instance().why();
    forms::iMsgBox(QStringLiteral("Kortasjá lokaðist óvænt") + (why.isEmpty() ? QString() : u'\r' + why),
                   forms::vbExclamation);
}

const forms::Opener<void()>* frmBrowser::mottakandi(int gerd)
{
    switch (gerd) {
    case 3:
        return &forms::keys::frmHnit_Kortapunktur;
    case 5:
        return &forms::keys::frmStofn2_Kortapunktur;
    default:
        return nullptr;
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

void frmBrowser::onLoadStarted()
{
    if (!m_virkur)
        return;
    m_saekir = true;
    // A new page: the view again, in place of why the last one failed.
    lblVilla->hide();
    if (m_kortHylki && m_kortSynt)
        m_kortHylki->show();
}

void frmBrowser::onLoadFinished(bool ok)
{
    // The map program serves one window at a time.
    if (!m_virkur)
        return;
    m_saekir = false;
    if (!ok) {
        m_villaIFlakki = true;
        synaVillu(kortavilla(MapProgram::instance().lastFailure()));
    }
    cmdHnit->setEnabled(!m_villaIFlakki);
}

// Why the page did not load, where the page would be.
void frmBrowser::synaVillu(const QString& texti)
{
    lblVilla->setText(texti);
    if (m_kortHylki)
        m_kortHylki->hide();
    lblVilla->show();
}

// A key the map program passed on: Escape closes the window as in the
// window itself, Alt and a letter presses the button it is the access key of.
void frmBrowser::onMapKey(const QString& key)
{
    if (!m_virkur || !isVisible())
        return;
    if (key == QLatin1String("Escape")) {
        reject();
        return;
    }
    if (key.size() != 1)
        return;
    const QKeySequence lykill(int(Qt::ALT) | int(key.at(0).toUpper().unicode()));
    for (QPushButton* hnappur : {cmdHnit, cmdTilbaka})
        if (hnappur->isVisible() && hnappur->isEnabled() && QKeySequence::mnemonic(hnappur->text()) == lykill) {
            hnappur->click();
            return;
        }
}

void frmBrowser::onTitleChanged(const QString& titill)
{
    // Titles of a page still loading are not the user's pick, and another
    // window's page is not this window's.
    if (timTimer->isActive() || !m_virkur)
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
    if (const forms::Opener<void()>* mottakari = mottakandi(gerd))
        forms::open(*mottakari);
    loka(QDialog::Accepted);
}

void frmBrowser::loka(int result)
{
    timTimer->stop();
    releaseMap();
    done(result);
    forms::unloadWindow(this);
}

} // namespace shell
