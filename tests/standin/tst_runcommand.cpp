#include "core/portfetch.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTest>

#include <memory>

// The run command (scripts/run.sh) on the tree the tests were built in, in
// its mode that starts the stand-in and no client: what a start installs,
// configures and builds, the ports it takes from its one setting, and the
// sample world it serves there. Nothing is built: the tree is up to date.
namespace {

constexpr int StartTimeout = 180000;

// Three ports in a row that nothing listens on, below the range the system
// hands out for outgoing connections: the run command installs and checks
// the build before its stand-in listens, and in those seconds a port of
// that range can be taken by any connection of the tests running beside
// this one.
quint16 freePortBase()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const auto base = quint16(20000 + QRandomGenerator::global()->bounded(12000));
        bool free = true;
        for (quint16 p = base; p < base + 3 && free; ++p) {
            QTcpServer probe;
            free = probe.listen(QHostAddress::LocalHost, p);
        }
        if (free)
            return base;
    }
    return 0;
}

// One start of the run command, its output kept.
struct Run {
    QProcess process;
    QString output;

    Run(const QString& runDir, quint16 base)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVALE_BUILD"), qEnvironmentVariable("KORVALE_BUILD_DIR"));
        env.insert(QStringLiteral("KORVALE_RUN_DIR"), runDir);
        env.insert(QStringLiteral("KORVALE_PORT_BASE"), QString::number(base));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process, &QProcess::readyRead, &process,
                         [this] { output += QString::fromUtf8(process.readAll()); });
        process.start(QStringLiteral("bash"),
                      {qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/scripts/run.sh"),
                       QStringLiteral("--standin-only")});
    }
    ~Run()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
        }
    }

    // The stand-in serves, or the command ended.
    bool serving()
    {
        return QTest::qWaitFor(
                   [this] {
                       return output.contains(QLatin1String("the stand-in runs")) ||
                              process.state() == QProcess::NotRunning;
                   },
                   StartTimeout) &&
               output.contains(QLatin1String("the stand-in runs"));
    }
    bool ended()
    {
        const bool done = QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, StartTimeout);
        output += QString::fromUtf8(process.readAll());
        return done;
    }
    void stop()
    {
        process.terminate();
        ended();
    }
};

// The port the run's port service gives for the working service, asked
// with the run's own connector settings.
QString workingPort(const TestEnvironment& env, const QString& runDir)
{
    QFile::remove(env.path(QStringLiteral("drangur.ini")));
    if (!QFile::copy(runDir + QStringLiteral("/config/drangur.ini"), env.path(QStringLiteral("drangur.ini"))))
        return QStringLiteral("no drangur.ini");
    if (!core::Faportnr(QStringLiteral("RBkorvale"), 0))
        return QStringLiteral("no port");
    return core::LesaIni(QStringLiteral("drangur.ini"), QStringLiteral("Socket Drangur"), QStringLiteral("RBkorvale"));
}

bool portFree(quint16 port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

} // namespace

class TestRunCommand : public QObject {
    Q_OBJECT
private slots:
    // The first start in a run folder installs the packages (the tree is
    // configured already, so it configures nothing); the second installs
    // and configures nothing and only checks the build. Stopping it stops
    // its stand-in.
    void secondStartInstallsAndConfiguresNothing()
    {
        TestEnvironment env;
        const QString runDir = env.path(QStringLiteral("run"));
        const quint16 base = freePortBase();
        QVERIFY(base > 0);
        {
            Run first(runDir, base);
            QVERIFY2(first.serving(), qPrintable(first.output));
            QVERIFY2(first.output.contains(QLatin1String("run.sh: installing")), qPrintable(first.output));
            QVERIFY2(!first.output.contains(QLatin1String("run.sh: configuring")), qPrintable(first.output));
            first.stop();
        }
        QTRY_VERIFY_WITH_TIMEOUT(portFree(base) && portFree(base + 1) && portFree(base + 2), 10000);

        Run second(runDir, base);
        QVERIFY2(second.serving(), qPrintable(second.output));
        QVERIFY2(!second.output.contains(QLatin1String("run.sh: installing")), qPrintable(second.output));
        QVERIFY2(!second.output.contains(QLatin1String("run.sh: configuring")), qPrintable(second.output));
        QVERIFY2(!second.output.contains(QLatin1String("Re-running CMake")), qPrintable(second.output));
        // The build was checked, and had nothing to do.
        QVERIFY2(second.output.contains(QLatin1String("ninja: no work to do")), qPrintable(second.output));
        QCOMPARE(workingPort(env, runDir), QString::number(base + 1));
    }

    // Two runs with their own port settings serve side by side, each
    // answering the port of its own working service and naming its own map
    // page, which its HTTPS port serves; a run whose ports are taken says
    // which setting moves them.
    void portSettingsRunSideBySide()
    {
        TestEnvironment env;
        const QString dirA = env.path(QStringLiteral("a")), dirB = env.path(QStringLiteral("b"));
        const quint16 baseA = freePortBase();
        QVERIFY(baseA > 0);
        Run a(dirA, baseA);
        QVERIFY2(a.serving(), qPrintable(a.output));

        {
            Run taken(dirB, baseA);
            QVERIFY(taken.ended());
            QCOMPARE(taken.process.exitCode(), 1);
            QVERIFY2(taken.output.contains(QLatin1String("KORVALE_PORT_BASE")), qPrintable(taken.output));
        }

        const quint16 baseB = freePortBase();
        QVERIFY(baseB > 0);
        Run b(dirB, baseB);
        QVERIFY2(b.serving(), qPrintable(b.output));
        QVERIFY2(a.process.state() == QProcess::Running, qPrintable(a.output));

        QCOMPARE(workingPort(env, dirA), QString::number(baseA + 1));
        QCOMPARE(workingPort(env, dirB), QString::number(baseB + 1));

        // The map page of each, at the address its sample names.
        QNetworkAccessManager manager;
        for (const auto& [dir, base] : {std::pair{dirA, baseA}, std::pair{dirB, baseB}}) {
            QFile ports(dir + QStringLiteral("/ports.txt"));
            QVERIFY(ports.open(QIODevice::ReadOnly));
            const QString kortasja = QStringLiteral("https://127.0.0.1:%1/kort?").arg(base + 2);
            QVERIFY2(QString::fromUtf8(ports.readAll()).contains(kortasja), qPrintable(kortasja));
            QNetworkRequest request(QUrl(kortasja + QStringLiteral("sfNum=0000&bNum=01&lNum=100345")));
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.setCaCertificates(QSslCertificate::fromPath(dir + QStringLiteral("/tls/ca.pem")));
            request.setSslConfiguration(conf);
            std::unique_ptr<QNetworkReply> reply(manager.get(request));
            QSignalSpy done(reply.get(), &QNetworkReply::finished);
            QVERIFY(done.wait(20000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(
                QLatin1String("text/html")));
            QVERIFY(reply->readAll().contains("document.title = 'x=' +"));
        }
    }
};

QTEST_MAIN(TestRunCommand)
#include "tst_runcommand.moc"
