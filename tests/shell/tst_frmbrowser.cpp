#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "search/clsHnit.h"
#include "shell/frmBrowser.h"
#include "shell/mapprogram.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <csignal>

#include <unistd.h>

using shell::frmBrowser;
using shell::MapProgram;

// These tests drive the real map program (korvale-map), headless.
namespace {

constexpr int LoadTimeout = 30000;
const QString Heiti = QStringLiteral("Kortasjá");
const QString Obreytt = QStringLiteral("óbreytt");

// A map page of our own: its title while loading looks like a point, and a
// while after it has loaded it sets the title given in its address, as the
// map viewer does when the user picks a point.
QString mapPage(const TestEnvironment& env, const QString& pick = QString())
{
    const QString path = env.path(QStringLiteral("kort.html"));
    QFile page(path);
    if (!page.exists() && page.open(QIODevice::WriteOnly))
        page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                   "<title>x=1;y=2;z=3</title>"
                   "<script>window.addEventListener('load', function () {"
                   "  var t = new URLSearchParams(location.search).get('velja');"
                   "  if (t !== null) setTimeout(function () { document.title = t; }, 400);"
                   "});</script>"
                   "</head><body><p>Kort</p></body></html>");
    QUrl url = QUrl::fromLocalFile(path);
    if (!pick.isNull()) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("velja"), QString::fromLatin1(QUrl::toPercentEncoding(pick)));
        url.setQuery(q);
    }
    return url.toString(QUrl::FullyEncoded);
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
    // even when a later page loads.
    void navigationErrorDisablesTransfer()
    {
        TestEnvironment env;
        frmBrowser& kort = openMap(3, missingPage(env));
        QVERIFY(waitLoaded(kort));
        QVERIFY(!kort.cmdHnit->isEnabled());

        setPoint(Obreytt, Obreytt, Obreytt, -1);
        kort.Navigate(mapPage(env, QStringLiteral("a=1;b=2;c=3")));
        QVERIFY(waitLoaded(kort));
        // The page did load: its pick arrives.
        QVERIFY(waitPicked());
        QVERIFY(!kort.cmdHnit->isEnabled());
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
};

QTEST_MAIN(TestFrmBrowser)
#include "tst_frmbrowser.moc"
