#include "connector/profile.h"
#include "core/endprogram.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "https/tracefolders.h"
#include "shell/Mat.h"
#include "shell/frmAdg.h"
#include "shell/frmSplash.h"
#include "core/runmodes.h"
#include "shell/startup.h"
#include "support/dialoganswerer.h"
#include "support/misbehavingserver.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTcpServer>
#include <QTest>

namespace {

QString server(const TestEnvironment& env)
{
    return connector::readProfileString(env.path(QStringLiteral("drangur.ini")),
                                        QStringLiteral("Socket Drangur"), QStringLiteral("Server"));
}

// Every menu and item under the menu bar, one line each: its path of names
// and its text. The report items, which the start-up fills from the
// server, are left out.
QStringList menuItems(const QWidget* menu, const QString& path = QString())
{
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("mnuReport"))
            continue;
        const QString name = path + QLatin1Char('/') + (a->menu() ? a->menu()->objectName() : a->objectName());
        items << name + QLatin1Char(' ') + a->text();
        if (a->menu())
            items << menuItems(a->menu(), name);
    }
    return items;
}

// What the user sees on the way to the login dialog: the splash as it is
// painted the first time, and the main window's menus as the dialog shows.
struct StartUpWatch : QObject {
    explicit StartUpWatch(const shell::Mat& m) : mat(m) { qApp->installEventFilter(this); }
    ~StartUpWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (auto* splash = qobject_cast<shell::frmSplash*>(o); splash && e->type() == QEvent::Paint && !painted) {
            painted = true;
            splashText = splash->lblWarning->text();
            versionShown = splash->labLf->isVisibleTo(splash);
            betaShown = splash->LabBeta->isVisibleTo(splash);
        }
        if (qobject_cast<shell::frmAdg*>(o) && e->type() == QEvent::Show && menusAtLogin < 0)
            menusAtLogin = int(mat.menuBar()->actions().size());
        return false;
    }
    const shell::Mat& mat;
    bool painted = false;
    QString splashText;
    bool versionShown = false;
    bool betaShown = true;
    int menusAtLogin = -1;
};

} // namespace

// A start-up's surroundings: a clean environment, the dialog answerer and a
// scripted server the connector settings point at. When the test ends, a
// dialog that came unexpected, or one queued that never came, fails it.
struct StartUpFixture {
    StartUpFixture() { srv.writeConnectorSettings(env.folder()); }
    TestEnvironment env;
    CheckedAnswerer answerer;
    ScriptedServer srv;
};

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    // The whole start-up against the sample data: the requests go out in
    // their fixed order, and the window shows the result.
    // The window is made as the program makes it, its menus after the login.
    void wholeStartUp()
    {
        QStringList wholeMenus;
        {
            shell::Mat whole;
            whole.shutDownOnClose = false;
            wholeMenus = menuItems(whole.menuBar());
        }
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"), QStringLiteral("2"));
        pushSampleLogin(answerer);
        shell::Mat mat(nullptr, shell::Mat::Build::WithoutMenus);
        mat.shutDownOnClose = false;
        const StartUpWatch watch(mat);
        QVERIFY(shell::MDIForm_Load(mat, QString()));
        // The splash is painted once before it changes, with its first
        // progress text and the version label; the login dialog does not
        // wait for the menus, which are there afterwards as in a window made
        // whole.
        QVERIFY(watch.painted);
        QCOMPARE(watch.splashText, QStringLiteral("Sæki tenginúmer....."));
        QVERIFY(watch.versionShown);
        QVERIFY(!watch.betaShown);
        QCOMPARE(watch.menusAtLogin, 0);
        QCOMPARE(menuItems(mat.menuBar()), wholeMenus);
        QCOMPARE(env.endCount(), 0);

        QStringList got = srv.requestLines();
        const QStringList expected = {
            QStringLiteral("777 RBkorvale"),  QStringLiteral("111 prufa;prufa1;"),
            QStringLiteral("113 "),           QStringLiteral("861 312;"),
            QStringLiteral("708 "),           QStringLiteral("472 "),
            QStringLiteral("664 "),           QStringLiteral("445 ;"),
            QStringLiteral("291 312;prufa;"), QStringLiteral("204 "),
        };
        QCOMPARE(got.mid(0, expected.size()), expected);
        got = got.mid(expected.size());
        QVERIFY(got.size() >= 4);
        QVERIFY2(got.at(0).startsWith(QStringLiteral("657 KORVALE;1;3;62;")), qPrintable(got.at(0)));
        QCOMPARE(got.mid(1, 3),
                 (QStringList{QStringLiteral("458 Kortasja;"), QStringLiteral("458 Loftmyndir;"),
                              QStringLiteral("315 KORVREPORT;")}));
        for (const QString& rest : got.mid(4))
            QVERIFY2(rest.startsWith(QStringLiteral("448 ")), qPrintable(rest));

        QCOMPARE(mat.windowTitle(), QStringLiteral("Korvale - Kvarnaborg"));
        QVERIFY(mat.isVisible());
        QVERIFY(!mat.picLock->isVisible()); // plain TCP: no lock
        QCOMPARE(mat.panVer->text(), QStringLiteral("312"));
        QCOMPARE(mat.panNot->text(), QStringLiteral("Prufa Prófdóttir"));
        QCOMPARE(mat.cmbSveit->currentIndex(), 2);
        QVERIFY(mat.picVerkefni->isVisible()); // the sample user confirms buildings
        QCOMPARE(core::gNotandanafn, QStringLiteral("prufa"));
        QCOMPARE(core::gRadafjoldi, 40);
        QCOMPARE(core::gKortasja, QStringLiteral("https://127.0.0.1:47113/kort?"));
        QCOMPARE(core::gMerkistafir[5], QStringLiteral("R"));
        QCOMPARE(mat.statusText(), QString());
        QCOMPARE(server(env), QStringLiteral("127.0.0.1"));
        mat.grab().save(qEnvironmentVariable("KORVALE_BUILD_DIR") +
                        QStringLiteral("/screenshots/startup.png"));
    }

    void refusedLoginEnds()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        QVERIFY(srv.script(QStringLiteral("open RBkorvale any\n reply  123 \n")));
        answerer.push([](QDialog& d) {
            // The provisional registrant number stands before the login.
            QCOMPARE(core::gNotandanumer, 123);
            // The login dialog and the splash each show the program's logo,
            // and the splash keeps clear of the dialog.
            QVERIFY(!static_cast<shell::frmAdg&>(d).Image1->pixmap().isNull());
            shell::frmSplash* splash = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<shell::frmSplash*>(w); s && s->isVisible())
                    splash = s;
            QVERIFY(splash);
            QVERIFY(!splash->imgLogo->pixmap().isNull());
            QVERIFY2(!splash->frameGeometry().intersects(d.frameGeometry()),
                     qPrintable(QStringLiteral("splash %1,%2 %3x%4, login %5,%6 %7x%8")
                                    .arg(splash->x()).arg(splash->y()).arg(splash->width()).arg(splash->height())
                                    .arg(d.x()).arg(d.y()).arg(d.width()).arg(d.height())));
            d.grab().save(qEnvironmentVariable("KORVALE_BUILD_DIR") +
                          QStringLiteral("/screenshots/login.png"));
            DialogAnswerer::click(d, QStringLiteral("&Hætta"));
        });
        answerer.pushClick(QStringLiteral("Í &lagi"));
        shell::Mat mat;
        QVERIFY(!shell::MDIForm_Load(mat, QString()));
        QVERIFY(env.endCount() >= 1);
        QCOMPARE(answerer.shown().last().text, QStringLiteral("Tengingu hafnað "));
    }

    // Only digits make the provisional registrant number; anything else,
    // a number text with letters in it included, gives 105.
    void provisionalNumber_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("number");
        QTest::newRow("digits with blanks") << "  123 " << 123;
        QTest::newRow("letters") << "abc" << 105;
        QTest::newRow("nan") << "nan" << 105;
        QTest::newRow("inf") << "inf" << 105;
        QTest::newRow("exponent") << "1e3" << 105;
        QTest::newRow("sign") << "-5" << 105;
        QTest::newRow("decimal") << "12,5" << 105;
        QTest::newRow("too large") << "99999" << 105;
        QTest::newRow("empty") << "" << 105;
    }

    void provisionalNumber()
    {
        QFETCH(QString, reply);
        QFETCH(int, number);
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        QVERIFY(srv.script(QStringLiteral("open RBkorvale any\n reply ") + reply + '\n'));
        int seen = 0;
        answerer.push([&](QDialog& d) {
            seen = core::gNotandanumer;
            DialogAnswerer::click(d, QStringLiteral("&Hætta"));
        });
        answerer.pushClick(QStringLiteral("Í &lagi"));
        shell::Mat mat;
        QVERIFY(!shell::MDIForm_Load(mat, QString()));
        QCOMPARE(seen, number);
    }

    // A server that floods the municipality list: the fill stops at MaxRows
    // with the connector's text and keeps none of the rows, and the program
    // ends through the request sender's road, saying why, before the next
    // request goes out.
    void floodedMunicipalityListEndsWithAWord()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        MisbehavingServer hostile(srv);
        hostile.writeConnectorSettings(env.folder());
        QVERIFY(connector::writeProfileString(env.path(QStringLiteral("drangur.ini")),
                                              QStringLiteral("Socket Drangur"), QStringLiteral("MaxRows"),
                                              QStringLiteral("1000")));
        QVERIFY(srv.script(QStringLiteral("request 777 any\n row %1\n").arg(hostile.port())));
        hostile.misbehave(664, MisbehavingServer::Fault::FloodRows);
        pushSampleLogin(answerer);
        const QString why = QStringLiteral("Svar miðlara of langt (fleiri en 1000 raðir).");
        // The list whose reply broke off says so with the connector's text;
        // the task count reads the same text straight away.
        answerer.pushClick(QStringLiteral("Í &lagi"));
        answerer.pushClick(QStringLiteral("Í &lagi"));
        int endsWhenShown = -1;
        answerer.push([&](QDialog& d) {
            endsWhenShown = env.endCount();
            DialogAnswerer::click(d, QStringLiteral("Í &lagi"));
        });
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QVERIFY(!shell::MDIForm_Load(mat, QString()));

        // The rows read before the reader stopped are not the list: it holds
        // the regions alone, as after a refused request.
        QCOMPARE(mat.cmbSveit->count(), 7);
        QCOMPARE(mat.cmbSveit->findText(QStringLiteral("Röð 1")), -1);
        QCOMPARE(mat.cmbSveit->findText(QStringLiteral("Röð 1000")), -1);
        QCOMPARE(answerer.shown().size(), 4);
        QCOMPARE(answerer.shown()[1].text, why);
        QCOMPARE(answerer.shown()[2].text, why);
        QCOMPARE(answerer.shown()[3].text, QStringLiteral("Samband við miðlara rofnaði.\n") + why);
        QCOMPARE(answerer.shown()[3].icon, 1);
        QCOMPARE(endsWhenShown, 0);
        QCOMPARE(env.endCount(), 1);
        // Nothing went out after the flood: the connection was closed.
        const QList<int> sent = srv.requestNumbers();
        QCOMPARE(sent.last(), 472);
    }

    // With /udo the port fetch and the open go to the test server; the live
    // name stands in the settings file again afterwards, also when the open fails.
    void testServerSwitchPutsTheLiveNameBack()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        const QString ini = env.path(QStringLiteral("drangur.ini"));
        connector::writeProfileString(ini, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE"),
                                      QStringLiteral("127.0.0.1"));
        connector::writeProfileString(ini, QStringLiteral("GRUNNUR"), QStringLiteral("UDO"),
                                      QStringLiteral("localhost"));
        // The test service has a port, but its open is refused.
        connector::writeProfileString(ini, QStringLiteral("Socket Drangur"), QStringLiteral("tRBkorvale"),
                                      QString::number(srv.port()));
        QVERIFY(srv.script(QStringLiteral("open tRBkorvale any\n refuse\n")));
        answerer.pushClick(QStringLiteral("Í &lagi"));
        shell::Mat mat;
        QVERIFY(!shell::MDIForm_Load(mat, QStringLiteral("/F  /UDO2\t/debug")));
        // The user is told why the program ends.
        QCOMPARE(answerer.shown().last().text, QStringLiteral("Fékk ekki samband\nMiðlari hafnaði tengingu"));
        QCOMPARE(srv.received().first().text, QStringLiteral("tRBkorvale"));
        QCOMPARE(server(env), QStringLiteral("127.0.0.1"));
        QVERIFY(core::gbFullurAdgangur);
        QVERIFY(core::gbRakning);
        QVERIFY(env.endCount() >= 1);
    }

    // With the trace on, the trace holds request texts (user names,
    // searches, keys): the trace and the settings files are the user's
    // alone, in folders of the user's alone, also when they were found open
    // to others. The settings file is read once in the start, and left as
    // it was when no value changed.
    void privateTraceAndSettings()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        pushSampleLogin(answerer);
        const QString ini = env.path(QStringLiteral("drangur.ini"));
        const QString trace = core::traceFilePath();
        QFile old(trace);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("fyrri keyrsla\n");
        old.close();
        // As another program left them: open to everyone; the settings file
        // changed since this run last read it.
        QFile settings(ini);
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("; breytt\n");
        settings.close();
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(ini, open) && QFile::setPermissions(trace, open));
        QVERIFY(QFile::setPermissions(env.folder(), open | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                        QFileDevice::ExeOther));
        const int readsBefore = connector::settingsFileReads(ini);
        QFile before(ini);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytesBefore = before.readAll();

        shell::Mat mat(nullptr, shell::Mat::Build::WithoutMenus);
        mat.shutDownOnClose = false;
        QVERIFY(shell::MDIForm_Load(mat, QStringLiteral("/debug")));
        QVERIFY(core::gbRakning);

        // The owner's, the group's and the others' permissions (not the user's, which echo the owner's).
        const auto mode = [](const QString& path) { return int(QFile::permissions(path)) & 0x7077; };
        const int ownerFile = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const int ownerFolder = ownerFile | int(QFileDevice::ExeOwner);
        QVERIFY(QFile(trace).size() > 20);
        QCOMPARE(mode(trace), ownerFile);
        QCOMPARE(mode(ini), ownerFile);
        QCOMPARE(mode(env.folder()), ownerFolder);
        QCOMPARE(connector::settingsFileReads(ini) - readsBefore, 1);
        QFile after(ini);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytesBefore);
    }

    void commandLineWords()
    {
        const QStringList words = shell::SkiptaSkipanalinu(QStringLiteral(" a\tb  c d e f g h i j /debug"));
        QCOMPARE(words.size(), 11);
        QCOMPARE(words.first(), QString());
        QCOMPARE(words.at(1), QStringLiteral("a"));
        QCOMPARE(words.last(), QStringLiteral("j"));
        QCOMPARE(shell::SkiptaSkipanalinu(QString()), QStringList{QString()});
        QCOMPARE(shell::SkiptaSkipanalinu(QStringLiteral(" \t  ")), QStringList{QString()});
        QCOMPARE(shell::SkiptaSkipanalinu(QStringLiteral("/f\t\t/b ")),
                 (QStringList{QString(), QStringLiteral("/f"), QStringLiteral("/b")}));
        QCOMPARE(shell::SkiptaSkipanalinu(QStringLiteral("a b c"), 2),
                 (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")}));
    }

    // An eleventh word is not read: the switch there does nothing.
    void eleventhWordIsIgnored()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QVERIFY(shell::MDIForm_Load(mat, QStringLiteral("1 2 3 4 5 6 7 8 9 10 /b")));
        QVERIFY(!core::gbByggingarfulltruar);
        QVERIFY(core::gbFullurAdgangur);
    }

    void buildingOfficersSwitch()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QVERIFY(shell::MDIForm_Load(mat, QStringLiteral("/B /f")));
        QVERIFY(core::gbByggingarfulltruar);
        QVERIFY(!core::gbFullurAdgangur);
        QCOMPARE(mat.windowTitle(), QStringLiteral("Korvale - Kvarnaborg - Byggingarfulltrúar"));
    }

    // A point decimal sign: the warning comes after the main window was
    // shown, then the program ends.
    void pointDecimalSignEnds()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.shutDownOnClose = false;
        bool shownFirst = false;
        answerer.push([&](QDialog& d) {
            shownFirst = mat.isVisible();
            DialogAnswerer::click(d, QStringLiteral("Í &lagi"));
        });
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(!shell::MDIForm_Load(mat, QString()));
        QVERIFY(shownFirst);
        QCOMPARE(env.endCount(), 1);
        const DialogAnswerer::Shown& box = answerer.shown().last();
        QCOMPARE(box.title, QStringLiteral("Aðvörun"));
        QCOMPARE(box.icon, 1);
        QVERIFY(
            box.text.startsWith(QStringLiteral("Stýrikerfið er ranglega stillt. Það er ekki stillt samkvæmt "
                                               "íslenskum talnastöðlum.  Að nota korvale")));
    }

    // A port fetch that fails ends the program; when the connector knows why
    // (a refused port), the reason stands on the box's second line.
    void portFetchFailureEnds_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("secondLine");
        QTest::newRow("blank port") << false << QString();
        QTest::newRow("refused port") << true << QStringLiteral("Fékk ekki samband við miðlara 127.0.0.1 (port %1)");
    }

    void portFetchFailureEnds()
    {
        QFETCH(bool, refused);
        QFETCH(QString, secondLine);
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(srv.script(QStringLiteral("request 777 any\n row    \n")));
        if (refused) {
            // A port nobody listens on.
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            const quint16 port = gone.serverPort();
            gone.close();
            QVERIFY(connector::writeProfileString(env.path(QStringLiteral("drangur.ini")),
                                                  QStringLiteral("Socket Drangur"), QStringLiteral("PortServer"),
                                                  QString::number(port)));
            secondLine = QLatin1Char('\n') + secondLine.arg(port);
        }
        answerer.pushClick(QStringLiteral("Í &lagi"));
        shell::Mat mat;
        QVERIFY(!shell::MDIForm_Load(mat, QString()));
        QCOMPARE(answerer.shown().last().text, QStringLiteral("Tókst ekki að opna port") + secondLine);
        QCOMPARE(env.endCount(), 1);
    }

    void settingsAtStartUp()
    {
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        core::setUserSetting(QStringLiteral("puls"), QStringLiteral("puls"), QStringLiteral("abc"));
        core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"), QStringLiteral("-1"));
        core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Skráarsafn"),
                             QStringLiteral("unknown"));
        core::setUserSetting(QStringLiteral("Litir"), QStringLiteral("Back"), QStringLiteral("rautt"));
        core::setUserSetting(QStringLiteral("Intl"), QStringLiteral("DateSign"), QStringLiteral("-"));
        connector::writeProfileString(env.path(QStringLiteral("matari.ini")), QStringLiteral("Prt"),
                                      QStringLiteral("Prentari"), QStringLiteral("Prentari 2"));
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QVERIFY(shell::MDIForm_Load(mat, QString()));
        QCOMPARE(core::gPulsMinutur, 0);
        QCOMPARE(mat.cmbSveit->currentIndex(), 1);
        QCOMPARE(core::gHjalparskra, QStringLiteral("mat.hlp"));
        QCOMPARE(core::gBakgrunnslitur, 8421440u);
        QCOMPARE(core::gDateSign, QStringLiteral("-"));
        QCOMPARE(core::gPrentari, QStringLiteral("Prentari 2"));
        QCOMPARE(core::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari")),
                 QStringLiteral("Prentari 2"));
    }

    void printerNotNamed_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing stored") << QString();
        QTest::newRow("stored by an older client") << QStringLiteral("unknown");
    }

    // A matari.ini that names no printer leaves none stored: the next start
    // looks in the file again rather than keep "unknown" for good. The word
    // is no printer's name: the printer setup never shows it (it shows
    // gPrentari).
    void printerNotNamed()
    {
        QFETCH(QString, stored);
        StartUpFixture fx;
        auto& [env, answerer, srv] = fx;
        QVERIFY(loadSampleScenarios(srv));
        connector::writeProfileString(env.path(QStringLiteral("matari.ini")), QStringLiteral("Almennt"),
                                      QStringLiteral("ExcelTemp"), QStringLiteral("/tmp"));
        if (!stored.isEmpty())
            core::setUserSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"), stored);
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QVERIFY(shell::MDIForm_Load(mat, QString()));
        QCOMPARE(core::gPrentari, QString());
        QCOMPARE(core::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari")), QString());
    }

    void traceFolderCleanUp_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("deleted");
        QTest::newRow("15 March") << QDate(2026, 3, 15) << QStringList{"2026/02", "2026/03", "2022"}
                                  << QStringList{"2026/01", "2025", "2024", "2023"};
        QTest::newRow("10 January") << QDate(2026, 1, 10) << QStringList{"2025/12", "2026/01", "2022"}
                                    << QStringList{"2025/11", "2025/01", "2024", "2023"};
        QTest::newRow("20 February") << QDate(2026, 2, 20) << QStringList{"2026/01", "2026/02", "2022"}
                                     << QStringList{"2025", "2024", "2023"};
    }

    void traceFolderCleanUp()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, deleted);
        TestEnvironment env;
        const QString root = https::rakningarrot();
        QVERIFY(root.startsWith(env.folder()));
        const QStringList all = {"2022/06", "2023/04", "2024/12", "2025/01", "2025/11",
                                 "2025/12", "2026/01", "2026/02", "2026/03"};
        for (const QString& m : all) {
            https::BuaTilMoppu(root + '/' + m + QStringLiteral("/15/REST_Get_PDF"));
            QFile f(root + '/' + m + QStringLiteral("/15/REST_Get_PDF/trace.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            f.setPermissions(QFileDevice::ReadOwner); // read-only files go too
        }
        https::HreinsaRestLogg(today);
        for (const QString& k : kept)
            QVERIFY2(QDir(root + '/' + k).exists(), qPrintable(k));
        for (const QString& d : deleted)
            QVERIFY2(!QDir(root + '/' + d).exists(), qPrintable(d));
    }

    void parentFolder()
    {
        QCOMPARE(https::Yfirmappa(QStringLiteral("c:\\temp\\2025\\")), QStringLiteral("c:\\temp\\2025"));
        QCOMPARE(https::Yfirmappa(QStringLiteral("/a/b/c")), QStringLiteral("/a/b"));
        QCOMPARE(https::Yfirmappa(QStringLiteral("ekkert")), QString());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
