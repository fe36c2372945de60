/*
 * Runs the whole start-up against scripted servers that use TLS certificates, and checks what the
 * user gets to see: the lock, the splash texts and the message box. Each test first writes the
 * connector settings into its test folder and queues the dialog answers, and only then calls
 * MDIForm_Load, which runs the start-up through to its end or its failure. Afterwards the window,
 * the connector and the servers' records of what they received are compared.
 */
#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/request.h"
#include "shell/Mat.h"
#include "shell/startup.h"
#include "support/dialoganswerer.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Notes each progress text the splash window paints, in order.
class SplashTexts : public QObject {
public:
    // A filter on the application object sees the events of every widget, so the splash window
    // need not exist yet. It must be in place before MDIForm_Load, or the first texts are missed.
    SplashTexts() { qApp->installEventFilter(this); }
    ~SplashTexts() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast below relies on the object name alone, so a widget called lblWarning has to be
        // a QLabel.
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("lblWarning")) {
            const QString text = static_cast<QLabel*>(watched)->text();
            // A label can be painted again with its text unchanged, so a text equal to the last
            // one is skipped: A, A, B, A is noted as A, B, A.
            if (texts.isEmpty() || texts.last() != text)
                texts << text;
        }
        return false;
    }
};

} // namespace

class TestStartupTls : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too. The start-up ends with a warning when the decimal sign is a
    // point; the Icelandic one is a comma.
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    // The lock in the status bar shows only when the working connection is
    // encrypted: the whole start-up and login over TLS, then over plain TCP.
    void lockShowsOnlyOverTls_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("TLS") << true;
        QTest::newRow("plain TCP") << false;
    }

    void lockShowsOnlyOverTls()
    {
        QFETCH(bool, tls);
        TestEnvironment env;
        CheckedAnswerer answerer;
        TestCertificates certs(env.path(QStringLiteral("tls")));
        QVERIFY2(certs.ok(), qPrintable(certs.error()));
        auto srv =
            tls ? std::make_unique<ScriptedServer>(certs.server()) : std::make_unique<ScriptedServer>();
        QVERIFY(srv->port() > 0);
        srv->writeConnectorSettings(env.folder());
        QVERIFY(loadSampleScenarios(*srv));
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QVERIFY(shell::MDIForm_Load(mat, QString()));
        QCOMPARE(env.endCount(), 0);
        QCOMPARE(srv->requestLines().mid(0, 2),
                 (QStringList{QStringLiteral("777 RBkorvale"), QStringLiteral("111 prufa;prufa1;")}));
        QCOMPARE(connector::isEncrypted(core::gTengingarNumer), tls);
        QVERIFY(mat.isVisible());
        QCOMPARE(mat.picLock->isVisible(), tls);
    }

    // The port service checks out, but the working service shows a
    // certificate for another host: the start-up stops at the open with
    // "Fékk ekki samband", before the login dialog, and the working service
    // hears nothing. The user is told why, and so is the trace file.
    void untrustedWorkingServiceEnds()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        answerer.pushClick(QStringLiteral("Í &lagi"));
        TestCertificates certs(env.path(QStringLiteral("tls")));
        QVERIFY2(certs.ok(), qPrintable(certs.error()));
        ScriptedServer portService(certs.server());
        ScriptedServer working(certs.otherHost());
        QVERIFY(portService.port() > 0 && working.port() > 0);
        portService.writeConnectorSettings(env.folder(), {});
        // The settings lead only to the port service. Its reply to request 777 carries the other
        // server's port, which sends the open there.
        QVERIFY(
            portService.script(QStringLiteral("request 777 \"RBkorvale\"\n row %1\n").arg(working.port())));
        // With the scenarios loaded the working server could serve a login, so its silence below
        // comes from the refused certificate and not from an empty script.
        QVERIFY(loadSampleScenarios(working));
        SplashTexts splash;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        // The /debug switch turns the trace on, which the trace file read below depends on.
        QVERIFY(!shell::MDIForm_Load(mat, QStringLiteral("/debug")));
        QCOMPARE(env.endCount(), 1);
        const QString why = QStringLiteral("Skilríki miðlara eru gefin út á annað nafn en 127.0.0.1");
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().at(0).text, QStringLiteral("Fékk ekki samband\n") + why);
        QCOMPARE(answerer.shown().at(0).icon, 1);
        QCOMPARE(splash.texts.mid(splash.texts.size() - 2),
                 (QStringList{QStringLiteral("Opna tengingu og stilli á dulkóðun"),
                              QStringLiteral("Fékk ekki samband")}));
        QCOMPARE(connectorMessage(), why);
        QFile trace(core::traceFilePath());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QString traced = QString::fromUtf8(trace.readAll());
        QVERIFY2(traced.contains(QStringLiteral("Fékk ekki samband\n") + why), qPrintable(traced));
        QCOMPARE(portService.requestLines(), QStringList{QStringLiteral("777 RBkorvale")});
        QCOMPARE(working.openCount(), 0);
        QVERIFY(working.received().isEmpty());
        QVERIFY(!mat.picLock->isVisible());
    }
};

QTEST_MAIN(TestStartupTls)
#include "tst_startup_tls.moc"
