#include "core/request.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "search/clsHnit.h"
#include "shell/frmBrowser.h"
#include "shell/mapprogram.h"
#include "support/dialoganswerer.h"
#include "support/mappage.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <memory>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

using shell::frmBrowser;
using shell::MapProgram;

// These tests drive the real map program (korvale-map), headless.
namespace {

constexpr int LoadTimeout = 30000;
const QString Heiti = QStringLiteral("Kortasjá");
const QString Obreytt = QStringLiteral("óbreytt");

// A map page of our own whose title while loading looks like a point.
QString mapPage(const TestEnvironment& env, const QString& pick = QString())
{
    const QString path = env.path(QStringLiteral("kort.html"));
    writeMapPage(path, "x=1;y=2;z=3");
    return mapPageAddress(path, pick).toString(QUrl::FullyEncoded);
}

QString missingPage(const TestEnvironment& env)
{
    return QUrl::fromLocalFile(env.path(QStringLiteral("ekki-til.html"))).toString();
}

// Opens the view as its openers do (shown, not modal, unless a test runs it modal).
frmBrowser& openMap(int gerd, const QString& address, bool show = true)
{
    frmBrowser& kort = forms::instance<frmBrowser>();
    kort.gerd = gerd;
    kort.SetStartAddr(address, Heiti);
    kort.Navigate(kort.StartingAddress);
    if (show)
        kort.show();
    return kort;
}

bool waitLoaded(frmBrowser& kort)
{
    return QTest::qWaitFor([&] { return !kort.timTimer->isActive(); }, LoadTimeout);
}

// The page's pick has reached the client.
bool waitPicked()
{
    return QTest::qWaitFor([] { return search::gKortapunktur.TegundHnits != Obreytt; }, LoadTimeout);
}

// The sample world's map page, served by the stand-in program on its HTTPS
// port with the certificate of the test's authority.
struct SampleMapPage {
    QProcess standin;
    quint16 port = 0;

    explicit SampleMapPage(const ServerTls& tls)
    {
        const quint16 service = freeLoopbackPort();
        const quint16 https = freeLoopbackPort();
        if (service == 0 || https == 0 || service == https)
            return;
        // The stand-in starts no web engine: it keeps the quick unwinding of
        // the sanitizers, with which its TLS comes up in time.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")).remove(QStringLiteral(":fast_unwind_on_malloc=0")));
        standin.setProcessEnvironment(env);
        standin.start(standinProgram(),
                      {QStringLiteral("--scenario"), qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/standin/sample"),
                       QStringLiteral("--cert"), tls.certificateFile, QStringLiteral("--key"), tls.keyFile,
                       QStringLiteral("--https"), QString::number(https), QStringLiteral("--listen"),
                       QString::number(service)});
        QByteArray said;
        if (QTest::qWaitFor(
                [&] {
                    said += standin.readAllStandardOutput();
                    return said.contains("HTTPS services on") || standin.state() == QProcess::NotRunning;
                },
                LoadTimeout) &&
            said.contains("HTTPS services on"))
            port = https;
    }
    ~SampleMapPage()
    {
        standin.terminate();
        if (!standin.waitForFinished(5000))
            standin.kill();
    }
    // The address the address-point window builds for Melavegur 3's point.
    QString address() const
    {
        return QStringLiteral("https://127.0.0.1:%1/kort?sfNum=0000&bNum=01&Xhnit=356000.5&Yhnit=401000.2&tNum=2"
                              "&lNum=100345&hNum=4011234")
            .arg(port);
    }
};

// What the window shows in the place of a page that did not load.
QString failureText(const frmBrowser& kort)
{
    return kort.lblVilla->isVisibleTo(&kort) ? kort.lblVilla->text() : QString();
}

void setPoint(const QString& x, const QString& y, const QString& kind, int sjalfgefid)
{
    search::gKortapunktur.xHnit = x;
    search::gKortapunktur.yHnit = y;
    search::gKortapunktur.TegundHnits = kind;
    search::gKortapunktur.sjalfgefid = sjalfgefid;
}

} // namespace

class TestFrmBrowser : public QObject {
    Q_OBJECT
private slots:
    // The map program trusts the test's authority as the run command has it
    // trust its own; it reads the setting when it starts.
    void initTestCase()
    {
        QVERIFY(m_tls.isValid());
        m_certs = std::make_unique<TestCertificates>(m_tls.path());
        QVERIFY2(m_certs->ok(), qPrintable(m_certs->error()));
        qputenv("KORVALE_MAP_CAFILE", m_certs->caFile().toLocal8Bit());
    }

    void cleanup()
    {
        forms::clearOpeners();
        if (frmBrowser* kort = forms::loadedInstance<frmBrowser>())
            forms::unloadWindow(kort);
        // Each test starts from a new view.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmBrowser*>(w))
                delete w;
    }

    void pointFromTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("kind");

        QTest::newRow("a point") << QStringLiteral("a=356000,5;b=401000;c=1") << QStringLiteral("356000,5")
                                 << QStringLiteral("401000") << QStringLiteral("1");
        QTest::newRow("plain title") << QStringLiteral("Kortasjá") << QString() << QString() << QString();
        // Only the coordinates must be numbers; the kind is taken as it is.
        QTest::newRow("not numbers") << QStringLiteral("x=abc;y=-12.5;t=M") << QString()
                                     << QStringLiteral("-12.5") << QStringLiteral("M");
    }

    void pointFromTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, kind);

        TestEnvironment env;
        setPoint(Obreytt, Obreytt, Obreytt, -1);
        frmBrowser& kort = openMap(3, mapPage(env, title));
        QVERIFY(waitLoaded(kort));
        // The page's title while it loaded was not taken.
        QCOMPARE(search::gKortapunktur.xHnit, Obreytt);

        QVERIFY(waitPicked());
        QCOMPARE(search::gKortapunktur.xHnit, x);
        QCOMPARE(search::gKortapunktur.yHnit, y);
        QCOMPARE(search::gKortapunktur.TegundHnits, kind);
    }

    // The caption says the map is being fetched until the page is in; the
    // transfer button is enabled only after a page loaded without error.
    void captionAndTransferButton()
    {
        TestEnvironment env;
        frmBrowser& kort = openMap(5, mapPage(env));
        QCOMPARE(kort.windowTitle(), QStringLiteral("Sæki kort..."));
        QVERIFY(!kort.cmdHnit->isEnabled());
        QVERIFY(waitLoaded(kort));
        QCOMPARE(kort.windowTitle(), Heiti);
        QVERIFY(kort.cmdHnit->isEnabled());
    }

    // After a failed navigation the button stays off for the window's life,
    // even when a later page loads; the page that loaded shows in the place
    // of why the first did not.
    void navigationErrorDisablesTransfer()
    {
        TestEnvironment env;
        frmBrowser& kort = openMap(3, missingPage(env));
        QVERIFY(waitLoaded(kort));
        QVERIFY(!kort.cmdHnit->isEnabled());
        QVERIFY(!failureText(kort).isEmpty());

        setPoint(Obreytt, Obreytt, Obreytt, -1);
        kort.Navigate(mapPage(env, QStringLiteral("a=1;b=2;c=3")));
        QVERIFY(waitLoaded(kort));
        // The page did load: its pick arrives.
        QVERIFY(waitPicked());
        QVERIFY(!kort.cmdHnit->isEnabled());
        QCOMPARE(failureText(kort), QString());
    }

    // A page that cannot load: the window says so in its place, in the
    // user's words with the reason and the address, not the web engine's
    // English error page; the transfer button stays off. A certificate is
    // taken only from the authority the map program was told to trust, for
    // the page's host and while it is valid.
    void pageThatCannotLoadSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");

        QTest::newRow("missing file") << QStringLiteral("file") << QStringLiteral("Skráin %1 er ekki til.");
        QTest::newRow("nobody listens") << QStringLiteral("closed")
                                        << QStringLiteral("Kortaþjónninn á 127.0.0.1 svarar ekki.");
        // Port 1 is one the web engine opens no page on.
        QTest::newRow("a port no page may use")
            << QStringLiteral("port") << QStringLiteral("Vefvél kortasjár opnar ekki síður á gátt 1 (villa -312).");
        QTest::newRow("another authority")
            << QStringLiteral("otherca") << QStringLiteral("Skilríki 127.0.0.1 voru ekki tekin gild (villa -202).");
        QTest::newRow("another host") << QStringLiteral("otherhost")
                                      << QStringLiteral("Skilríki 127.0.0.1 voru ekki tekin gild (villa -202).");
        QTest::newRow("expired") << QStringLiteral("expired")
                                 << QStringLiteral("Skilríki 127.0.0.1 voru ekki tekin gild (villa -202).");
    }

    void pageThatCannotLoadSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);

        TestEnvironment env;
        std::unique_ptr<SampleMapPage> page;
        QString address;
        if (kind == QLatin1String("file")) {
            address = missingPage(env);
            reason = reason.arg(QUrl(address).toLocalFile());
        } else if (kind == QLatin1String("port")) {
            address = QStringLiteral("https://127.0.0.1:1/kort?lNum=100345");
        } else if (kind == QLatin1String("closed")) {
            address = QStringLiteral("https://127.0.0.1:%1/kort?lNum=100345").arg(freeLoopbackPort());
        } else {
            page = std::make_unique<SampleMapPage>(kind == QLatin1String("otherca")     ? m_certs->otherAuthority()
                                                   : kind == QLatin1String("otherhost") ? m_certs->otherHost()
                                                                                        : m_certs->expired());
            QVERIFY(page->port > 0);
            address = page->address();
        }
        frmBrowser& kort = openMap(3, address);
        QVERIFY(waitLoaded(kort));
        QCOMPARE(kort.windowTitle(), Heiti);
        QVERIFY(!kort.cmdHnit->isEnabled());
        const QStringList lines = failureText(kort).split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Ekki tókst að sækja kortið."));
        QCOMPARE(lines.value(1), reason);
        QCOMPARE(lines.value(2), QStringLiteral("Slóð: ") + QUrl(address).toDisplayString(QUrl::RemoveQuery));
    }

    // The sample world's map page, served over HTTPS with a certificate of
    // the trusted authority, loads; its title while loading is no pick.
    void sampleMapPageLoads()
    {
        SampleMapPage page(m_certs->server());
        QVERIFY(page.port > 0);
        setPoint(Obreytt, Obreytt, Obreytt, -1);
        frmBrowser& kort = openMap(3, page.address());
        QVERIFY(waitLoaded(kort));
        QCOMPARE(failureText(kort), QString());
        QVERIFY(kort.cmdHnit->isEnabled());
        QCOMPARE(kort.windowTitle(), Heiti);
        QCOMPARE(search::gKortapunktur.xHnit, Obreytt);
    }

    // Alt+B ("Til &baka") closes the window and copies nothing.
    void altBCloses()
    {
        SampleMapPage page(m_certs->server());
        QVERIFY(page.port > 0);
        DialogAnswerer answerer;
        frmBrowser& kort = openMap(3, page.address(), false);
        answerer.push([&](QDialog& d) {
            QVERIFY(waitLoaded(kort));
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTest::keyClick(&d, Qt::Key_B, Qt::AltModifier);
            // The button's access key clicks it a moment later.
            QTRY_VERIFY(!d.isVisible());
        });
        QCOMPARE(forms::execModal(kort), int(QDialog::Rejected));
        QVERIFY(!forms::loadedInstance<frmBrowser>());
    }

    // "Færa hnit í byggingu" hands the point to the opener's window and
    // closes the view; only the address-point window's point stops being the
    // default one.
    void transfer_data()
    {
        QTest::addColumn<int>("gerd");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<int>("sjalfgefid");

        QTest::newRow("address point window") << 3 << QStringLiteral("frmHnit.Kortapunktur") << 0;
        QTest::newRow("coordinate grid") << 5 << QStringLiteral("frmStofn2.Kortapunktur") << -1;
    }

    void transfer()
    {
        QFETCH(int, gerd);
        QFETCH(QString, receiver);
        QFETCH(int, sjalfgefid);

        TestEnvironment env;
        setPoint(Obreytt, Obreytt, Obreytt, -1);
        QStringList received;
        for (const auto* key : {&forms::keys::frmHnit_Kortapunktur, &forms::keys::frmStofn2_Kortapunktur})
            forms::setOpener(*key, [&received, name = QString::fromLatin1(key->name)] {
                received << name + QLatin1Char(' ') + search::gKortapunktur.xHnit + QLatin1Char('/') +
                                search::gKortapunktur.yHnit + QLatin1Char('/') +
                                search::gKortapunktur.TegundHnits;
            });
        DialogAnswerer answerer;
        frmBrowser& kort = openMap(gerd, mapPage(env, QStringLiteral("a=356000,5;b=401000;c=1")), false);
        answerer.push([&](QDialog&) {
            QVERIFY(waitLoaded(kort));
            QVERIFY(waitPicked());
            QTest::mouseClick(kort.cmdHnit, Qt::LeftButton);
        });

        QCOMPARE(forms::execModal(kort), int(QDialog::Accepted));
        QCOMPARE(received, QStringList{receiver + QStringLiteral(" 356000,5/401000/1")});
        QCOMPARE(search::gKortapunktur.sjalfgefid, sjalfgefid);
        QVERIFY(!forms::loadedInstance<frmBrowser>());
    }

    // "Til baka" copies nothing; the point keeps the last title's values.
    void backCopiesNothing()
    {
        TestEnvironment env;
        setPoint(Obreytt, Obreytt, Obreytt, -1);
        int received = 0;
        forms::setOpener(forms::keys::frmHnit_Kortapunktur, [&] { ++received; });
        DialogAnswerer answerer;
        frmBrowser& kort = openMap(3, mapPage(env, QStringLiteral("a=1;b=2;c=3")), false);
        answerer.push([&](QDialog&) {
            QVERIFY(waitLoaded(kort));
            QVERIFY(waitPicked());
            QTest::mouseClick(kort.cmdTilbaka, Qt::LeftButton);
        });

        QCOMPARE(forms::execModal(kort), int(QDialog::Rejected));
        QCOMPARE(received, 0);
        QCOMPARE(search::gKortapunktur.xHnit, QStringLiteral("1"));
        QCOMPARE(search::gKortapunktur.sjalfgefid, -1);
    }

    // On X11 the map program's view shows inside the window (ctest runs this
    // on a virtual display); the picture is kept.
    void viewInsideTheWindowOnX11()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the view is taken into the window on X11 only");
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("vollur.html"));
        QFile page(path);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body style=\"background:#00ff00\"></body></html>");
        page.close();
        frmBrowser& kort = openMap(3, QUrl::fromLocalFile(path).toString());
        QVERIFY(waitLoaded(kort));
        QVERIFY(kort.cmdHnit->isEnabled());
        const QPoint middle = kort.brwWebBrowser->mapToGlobal(kort.brwWebBrowser->rect().center());
        QImage shot;
        const bool green = QTest::qWaitFor(
            [&] {
                shot = kort.screen()->grabWindow(0).toImage();
                return shot.pixelColor(middle) == QColor(0, 255, 0);
            },
            LoadTimeout);
        const QString out = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
        QDir().mkpath(out);
        shot.save(out + QStringLiteral("/map.png"));
        QVERIFY(green);
    }

    // On X11, with the map inside the window: a click on the sample's map
    // page picks a point there, which the window takes from the page's
    // title; the click gives the map the keyboard, and Alt+B pressed there
    // still closes the window. The keys and the click come from the X
    // server, as a user's do.
    void sampleMapPickedAndClosedOnX11()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the view is taken into the window on X11 only");
        SampleMapPage page(m_certs->server());
        QVERIFY(page.port > 0);
        setPoint(Obreytt, Obreytt, Obreytt, -1);
        frmBrowser& kort = openMap(3, page.address());
        QVERIFY(waitLoaded(kort));
        QVERIFY(kort.cmdHnit->isEnabled());
        const auto xdotool = [](const QStringList& args) {
            return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
        };
        // Right of the middle of the map, the opener's point: east of it.
        const QRect r(kort.brwWebBrowser->mapToGlobal(QPoint(0, 0)), kort.brwWebBrowser->size());
        const QPoint at = r.center() + QPoint(r.width() / 8, 0);
        // The page may take a while to draw: click until the pick arrives.
        QVERIFY(QTest::qWaitFor(
            [&] {
                xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                         QStringLiteral("click"), QStringLiteral("1")});
                return QTest::qWaitFor([] { return search::gKortapunktur.TegundHnits != Obreytt; }, 1000);
            },
            LoadTimeout));
        const auto number = [](const QString& text) {
            bool ok = false;
            const double v = QString(text).replace(u',', u'.').toDouble(&ok);
            return ok ? v : -1.0;
        };
        QVERIFY2(number(search::gKortapunktur.xHnit) > 356000.5, qPrintable(search::gKortapunktur.xHnit));
        QVERIFY2(std::abs(number(search::gKortapunktur.yHnit) - 401000.2) < 20, qPrintable(search::gKortapunktur.yHnit));
        QCOMPARE(search::gKortapunktur.TegundHnits, QStringLiteral("2"));

        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+b")}));
        QTRY_VERIFY_WITH_TIMEOUT(!forms::loadedInstance<frmBrowser>(), LoadTimeout);
    }

    // The map program ending while the window is open closes the window with
    // a message; the client goes on and the next opening starts it anew.
    void mapProgramCrash()
    {
        TestEnvironment env;
        DialogAnswerer answerer;
        frmBrowser& kort = openMap(3, mapPage(env), false);
        answerer.push([&](QDialog&) {
            QVERIFY(waitLoaded(kort));
            const qint64 pid = MapProgram::instance().processId();
            QVERIFY(pid > 0);
            ::kill(pid_t(pid), SIGKILL);
            QVERIFY(QTest::qWaitFor([&] { return !kort.isVisible(); }, LoadTimeout));
        });
        answerer.pushClick(QStringLiteral("Í &lagi"));

        QCOMPARE(forms::execModal(kort), int(QDialog::Rejected));
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().at(1).text, QStringLiteral("Kortasjá lokaðist óvænt"));
        QCOMPARE(answerer.shown().at(1).icon, 3);
        QVERIFY(!forms::loadedInstance<frmBrowser>());

        setPoint(Obreytt, Obreytt, Obreytt, -1);
        frmBrowser& aftur = openMap(3, mapPage(env, QStringLiteral("a=5;b=6;c=7")));
        QVERIFY(waitLoaded(aftur));
        QVERIFY(waitPicked());
        QCOMPARE(search::gKortapunktur.xHnit, QStringLiteral("5"));
        QVERIFY(aftur.cmdHnit->isEnabled());
    }

    // The web engine's own lines (its start-up, its certificate checks) stay
    // off the terminal the user started the client from; with the trace on
    // they go into the trace file. The page is shown either way.
    void engineLinesOnlyInTheTrace_data()
    {
        QTest::addColumn<bool>("traced");
        QTest::newRow("/debug off") << false;
        QTest::newRow("/debug on") << true;
    }

    void engineLinesOnlyInTheTrace()
    {
        QFETCH(bool, traced);
        // A map program started with this test's error stream and trace.
        if (MapProgram::instance().isRunning()) {
            ::kill(pid_t(MapProgram::instance().processId()), SIGKILL);
            QTRY_VERIFY_WITH_TIMEOUT(!MapProgram::instance().isRunning(), LoadTimeout);
        }
        TestEnvironment env;
        SampleMapPage page(m_certs->server());
        QVERIFY(page.port > 0);
        core::gbRakning = traced;
        const QString errors = env.path(QStringLiteral("stderr.txt"));
        const int kept = ::dup(STDERR_FILENO);
        const int file = ::open(QFile::encodeName(errors).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(kept >= 0 && file >= 0);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
        frmBrowser& kort = openMap(3, page.address());
        const bool loaded = waitLoaded(kort);
        const QString shown = failureText(kort);
        const bool usable = kort.cmdHnit->isEnabled();
        forms::unloadWindow(&kort);
        // Its last lines are written by the time it has ended.
        ::kill(pid_t(MapProgram::instance().processId()), SIGTERM);
        const bool ended = QTest::qWaitFor([] { return !MapProgram::instance().isRunning(); }, LoadTimeout);
        ::dup2(kept, STDERR_FILENO);
        ::close(kept);
        core::gbRakning = false;
        QVERIFY(loaded);
        QVERIFY(ended);
        QCOMPARE(shown, QString());
        QVERIFY(usable);

        QFile said(errors);
        QVERIFY(said.open(QIODevice::ReadOnly));
        const QString terminal = QString::fromUtf8(said.readAll());
        // Chromium's lines carry their level ("[pid:thread:date:ERROR:file]"),
        // the engine's own their category.
        static const QRegularExpression engine(QStringLiteral(":(INFO|WARNING|ERROR|VERBOSE\\d*):|qt\\.webengine"));
        QVERIFY2(!terminal.contains(engine), qPrintable(terminal.left(2000)));
        QFile trace(core::traceFilePath());
        const QString written = trace.open(QIODevice::ReadOnly) ? QString::fromUtf8(trace.readAll()) : QString();
        QCOMPARE(written.contains(QStringLiteral("korvale-map: ")), traced);
        if (traced)
            QVERIFY2(written.contains(engine), qPrintable(written.left(2000)));
    }

    // Run as root without its sandbox switch the web engine cannot start: the
    // map program says so, and the window's message gives the reason.
    void mapRefusedAsRootSaysWhy()
    {
        if (::geteuid() != 0)
            QSKIP("the web engine refuses only root");
        // The map program of the earlier tests ends first: this one starts anew.
        if (MapProgram::instance().isRunning()) {
            ::kill(pid_t(MapProgram::instance().processId()), SIGKILL);
            QTRY_VERIFY_WITH_TIMEOUT(!MapProgram::instance().isRunning(), LoadTimeout);
        }
        const QByteArray switchOn = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        TestEnvironment env;
        DialogAnswerer answerer;
        frmBrowser& kort = openMap(3, mapPage(env), false);
        answerer.push([&](QDialog&) { QVERIFY(QTest::qWaitFor([&] { return !kort.isVisible(); }, LoadTimeout)); });
        answerer.pushClick(QStringLiteral("Í &lagi"));
        const int result = forms::execModal(kort);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", switchOn);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(answerer.shown().size(), 2);
        // The box breaks lines at "\n" and may break a long word.
        const QStringList lines = QString(answerer.shown().at(1).text).remove(QChar(0x200B)).split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Kortasjá lokaðist óvænt"));
        QVERIFY2(lines.value(1).contains(QStringLiteral("kerfisstjóri (root)")) &&
                     lines.value(1).contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1")),
                 qPrintable(lines.join(u'|')));
        QVERIFY(!forms::loadedInstance<frmBrowser>());
    }

private:
    QTemporaryDir m_tls;
    std::unique_ptr<TestCertificates> m_certs;
};

QTEST_MAIN(TestFrmBrowser)
#include "tst_frmbrowser.moc"
