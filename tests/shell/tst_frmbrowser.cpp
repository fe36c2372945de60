#include "core/modal.h"
#include "core/openers.h"
#include "core/windowregistry.h"
#include "search/clsHnit.h"
#include "shell/frmBrowser.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

using shell::frmBrowser;

namespace {

constexpr int LoadTimeout = 30000;
const QString Heiti = QStringLiteral("Kortasjá");

// A map page of our own: its title while loading looks like a point, and
// velja() sets the title as the map viewer does when the user picks a point.
QString writeMapPage(const TestEnvironment& env)
{
    const QString path = env.path(QStringLiteral("kort.html"));
    QFile page(path);
    if (!page.open(QIODevice::WriteOnly))
        return QString();
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<title>x=1;y=2;z=3</title>"
               "<script>function velja(t) { document.title = t; }</script>"
               "</head><body><p>Kort</p></body></html>");
    return QUrl::fromLocalFile(path).toString();
}

QString missingPage(const TestEnvironment& env)
{
    return QUrl::fromLocalFile(env.path(QStringLiteral("ekki-til.html"))).toString();
}

// Opens the view as its openers do (shown, not modal, unless a test runs it modal).
frmBrowser& openMap(int gerd, const QString& address, bool show = true)
{
    frmBrowser& kort = core::instance<frmBrowser>();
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

// The user picks a point: the page sets its title. Returns once the view
// has told the window.
bool pick(frmBrowser& kort, const QString& title)
{
    bool told = false;
    const QMetaObject::Connection c = QObject::connect(kort.brwWebBrowser, &QWebEngineView::titleChanged,
                                                       [&](const QString& t) { told = told || t == title; });
    QString quoted = title;
    quoted.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    kort.brwWebBrowser->page()->runJavaScript(QStringLiteral("velja('%1')").arg(quoted));
    const bool ok = QTest::qWaitFor([&] { return told; }, LoadTimeout);
    QObject::disconnect(c);
    return ok;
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
        core::clearOpeners();
        if (frmBrowser* kort = core::loadedInstance<frmBrowser>())
            core::unloadWindow(kort);
        // Each test starts from a new view, and none outlives the web profile.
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
        setPoint(QStringLiteral("óbreytt"), QStringLiteral("óbreytt"), QStringLiteral("óbreytt"), -1);
        frmBrowser& kort = openMap(3, writeMapPage(env));
        QVERIFY(waitLoaded(kort));
        // The page's title while it loaded was not taken.
        QCOMPARE(search::gKortapunktur.xHnit, QStringLiteral("óbreytt"));

        QVERIFY(pick(kort, title));
        QCOMPARE(search::gKortapunktur.xHnit, x);
        QCOMPARE(search::gKortapunktur.yHnit, y);
        QCOMPARE(search::gKortapunktur.TegundHnits, kind);
    }

    // The caption says the map is being fetched until the page is in; the
    // transfer button is enabled only after a page loaded without error.
    void captionAndTransferButton()
    {
        TestEnvironment env;
        frmBrowser& kort = openMap(5, writeMapPage(env));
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

        QSignalSpy loaded(kort.brwWebBrowser, &QWebEngineView::loadFinished);
        kort.Navigate(writeMapPage(env));
        QVERIFY(loaded.wait(LoadTimeout));
        QCOMPARE(loaded.first().first().toBool(), true);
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
        setPoint(QString(), QString(), QString(), -1);
        QStringList received;
        for (const QString& name :
             {QStringLiteral("frmHnit.Kortapunktur"), QStringLiteral("frmStofn2.Kortapunktur")})
            core::setOpener(name, [&received, name] {
                received << name + QLatin1Char(' ') + search::gKortapunktur.xHnit + QLatin1Char('/') +
                                search::gKortapunktur.yHnit + QLatin1Char('/') +
                                search::gKortapunktur.TegundHnits;
            });
        DialogAnswerer answerer;
        frmBrowser& kort = openMap(gerd, writeMapPage(env), false);
        answerer.push([&](QDialog&) {
            QVERIFY(waitLoaded(kort));
            QVERIFY(pick(kort, QStringLiteral("a=356000,5;b=401000;c=1")));
            QTest::mouseClick(kort.cmdHnit, Qt::LeftButton);
        });

        QCOMPARE(core::execModal(kort), int(QDialog::Accepted));
        QCOMPARE(received, QStringList{receiver + QStringLiteral(" 356000,5/401000/1")});
        QCOMPARE(search::gKortapunktur.sjalfgefid, sjalfgefid);
        QVERIFY(!core::loadedInstance<frmBrowser>());
    }

    // "Til baka" copies nothing; the point keeps the last title's values.
    void backCopiesNothing()
    {
        TestEnvironment env;
        setPoint(QString(), QString(), QString(), -1);
        int received = 0;
        core::setOpener(QStringLiteral("frmHnit.Kortapunktur"), [&] { ++received; });
        DialogAnswerer answerer;
        frmBrowser& kort = openMap(3, writeMapPage(env), false);
        answerer.push([&](QDialog&) {
            QVERIFY(waitLoaded(kort));
            QVERIFY(pick(kort, QStringLiteral("a=1;b=2;c=3")));
            QTest::mouseClick(kort.cmdTilbaka, Qt::LeftButton);
        });

        QCOMPARE(core::execModal(kort), int(QDialog::Rejected));
        QCOMPARE(received, 0);
        QCOMPARE(search::gKortapunktur.xHnit, QStringLiteral("1"));
        QCOMPARE(search::gKortapunktur.sjalfgefid, -1);
    }
};

QTEST_MAIN(TestFrmBrowser)
#include "tst_frmbrowser.moc"
