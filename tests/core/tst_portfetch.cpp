/*
 * Exercises the port fetch, which asks the port service for the port of a named service and stores
 * it in drangur.ini, and the reader of settings files. A fetch test writes the connector's
 * settings, prepares the server's reply and calls Faportnr. It then reads the file back and checks
 * the requests the server received. After an open that worked, it also uses the handle left in
 * gTengingarNumer to prove that the short connection was closed. The settings tests need no
 * server: they write small files into two folders and read them with LesaIni.
 */
#include "connector/connector.h"
#include "connector/profile.h"
#include "core/portfetch.h"
#include "core/request.h"
#include "support/misbehavingserver.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

using core::Faportnr;
using core::LesaIni;

namespace {

// The section holds the server's address as well as the ports by service name, so a fetched port
// lands among the settings the connector itself uses.
const QString Section = QStringLiteral("Socket Drangur");

// True when the handle is no longer an open connection: a request on it is
// refused by the connector and never reaches the server.
bool isClosed(ScriptedServer& server, int handle)
{
    // The count is taken before the trial request, because a refusal alone is not enough: the
    // server must also have received nothing new.
    const int before = int(server.received().size());
    char status[connector::StatusRecordSize];
    const bool refused = connector::beidniFR(int16_t(handle), 1, "", 0, 0, status) <= 0;
    return refused && server.received().size() == before;
}

// Points the configuration folder at a folder of its own, apart from the
// current folder, for the length of a test.
class SeparateConfigFolder {
public:
    // The old value is saved before the variable is overwritten. The folder is made inside the
    // test environment's own, so the environment has to exist first and outlive this object;
    // declaring it earlier in the test gives both.
    explicit SeparateConfigFolder(const TestEnvironment& env) : m_old(qgetenv("KORVALE_CONFIG_DIR"))
    {
        QDir(env.folder()).mkdir(QStringLiteral("config"));
        m_path = env.path(QStringLiteral("config"));
        qputenv("KORVALE_CONFIG_DIR", m_path.toUtf8());
    }
    // Puts the variable back even when a failed check leaves the test early, so the next test does
    // not inherit this folder.
    ~SeparateConfigFolder() { qputenv("KORVALE_CONFIG_DIR", m_old); }
    QString path() const { return m_path; }

private:
    QByteArray m_old;
    QString m_path;
};

} // namespace

class TestPortFetch : public QObject {
    Q_OBJECT
private slots:
    // The port goes into the configuration folder's drangur.ini (its name
    // matched without case) when it is there, and into the current folder's
    // otherwise; the other file is left alone.
    void portGoesIntoTheRightFile_data()
    {
        QTest::addColumn<bool>("inConfigFolder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("configuration folder") << true << QStringLiteral("drangur.ini");
        QTest::newRow("configuration folder, name in capitals") << true << QStringLiteral("DRANGUR.INI");
        QTest::newRow("current folder when the configuration folder has none")
            << false << QStringLiteral("drangur.ini");
    }

    void portGoesIntoTheRightFile()
    {
        QFETCH(bool, inConfigFolder);
        QFETCH(QString, fileName);
        TestEnvironment env;
        SeparateConfigFolder config(env);
        ScriptedServer server;
        // Opens are refused except for PortServer with "Gestir", so a fetch that connects to
        // another service or under another name fails.
        QVERIFY(server.script(QStringLiteral("open any\n  refuse\n"
                                             "open PortServer \"Gestir\"\n"
                                             "request 777 \"RBkorvale\"\n  row 47112\n")));

        const QString used = inConfigFolder ? config.path() : env.folder();
        const QString other = inConfigFolder ? env.folder() : config.path();
        // The settings go into one folder only, so the connector has to find the server through
        // the same file that the port is written to.
        server.writeConnectorSettings(used, {});
        // Renaming keeps the content and changes just the case of the name, which the search has
        // to ignore.
        if (fileName != QStringLiteral("drangur.ini"))
            QVERIFY(QFile::rename(QDir(used).filePath(QStringLiteral("drangur.ini")),
                                  QDir(used).filePath(fileName)));
        const QString usedFile = QDir(used).filePath(fileName);
        const QString otherFile = QDir(other).filePath(QStringLiteral("drangur.ini"));
        // Plants a 1 under the same key in the current folder's file. It has to be still there
        // afterwards; in the opposite case the configuration folder must not gain a file.
        if (inConfigFolder)
            QVERIFY(connector::writeProfileString(otherFile, Section, QStringLiteral("RBkorvale"),
                                                  QStringLiteral("1")));

        QVERIFY(Faportnr(QStringLiteral("RBkorvale"), 0));

        QCOMPARE(connector::readProfileString(usedFile, Section, QStringLiteral("RBkorvale")),
                 QStringLiteral("47112"));
        if (inConfigFolder)
            QCOMPARE(connector::readProfileString(otherFile, Section, QStringLiteral("RBkorvale")),
                     QStringLiteral("1"));
        else
            QVERIFY(!QFile::exists(otherFile));
        // The rest of the section is kept.
        QCOMPARE(connector::readProfileString(usedFile, Section, QStringLiteral("Server")),
                 QStringLiteral("127.0.0.1"));

        const auto got = server.received();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].service, QStringLiteral("PortServer"));
        QCOMPARE(got[0].number, 777);
        QCOMPARE(got[0].text, QStringLiteral("RBkorvale"));
        QCOMPARE(got[0].batch, 1);
        // The global still holds the number of the connection after the fetch, which is what
        // allows it to be tried here.
        QVERIFY(isClosed(server, core::gTengingarNumer));
    }

    // Every reply of the port service: what is written, what is returned,
    // and the short connection closed in each case.
    void replies_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("written"); // null: nothing written

        QTest::newRow("port") << QStringLiteral("row 47112") << true << QStringLiteral("47112");
        // The first ten characters are "47112" and five blanks, which trim to the port. Without
        // the cut the 99 would stay in and the reply would not be digits only.
        QTest::newRow("long reply cut to 10")
            << QStringLiteral("row 47112     99") << true << QStringLiteral("47112");
        QTest::newRow("blanks around the port")
            << QStringLiteral("row   4711    ") << true << QStringLiteral("4711");
        // Nothing is left after trimming, so this fails in the same way as the empty row and the
        // missing row below.
        QTest::newRow("blanks only") << QStringLiteral("row          ") << false << QString();
        QTest::newRow("empty row") << QStringLiteral("row") << false << QString();
        QTest::newRow("no row") << QStringLiteral("status 0") << false << QString();
        QTest::newRow("server error") << QStringLiteral("error 9999") << false << QString();
        // The row holds a good port, but the status decides: nothing is written.
        QTest::newRow("non-zero status") << QStringLiteral("status 1\n  row 47112") << false << QString();
    }

    void replies()
    {
        QFETCH(QString, answer);
        QFETCH(bool, result);
        QFETCH(QString, written);
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder(), {});
        QVERIFY(server.script(QStringLiteral("request 777 \"tRBkorvale\"\n  ") + answer + '\n'));

        QCOMPARE(Faportnr(QStringLiteral("tRBkorvale"), 0), result);

        const QString value = connector::readProfileString(env.path(QStringLiteral("drangur.ini")), Section,
                                                           QStringLiteral("tRBkorvale"));
        // A null and an empty QString compare equal, so this line is what tells a missing entry
        // from one written empty.
        QCOMPARE(value.isNull(), written.isNull());
        QCOMPARE(value, written);
        QCOMPARE(server.requestLines(), QStringList{QStringLiteral("777 tRBkorvale")});
        // Shows that a connection was really opened; otherwise the refusal checked next would
        // prove nothing.
        QVERIFY(core::gTengingarNumer > 0);
        QVERIFY(isClosed(server, core::gTengingarNumer));
        // Even a failed fetch only returns false; it does not end the program.
        QCOMPARE(env.endCount(), 0);
    }

    // Only a port of digits, 1 to 65535, is written: a reply that carries an
    // entry of its own after a line break, or anything else that is no port,
    // fails the fetch and leaves the settings file as it was.
    void onlyAPortIsWritten_data()
    {
        // The replies are raw bytes because a line break inside the script text would start a new
        // script line.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("written"); // null: nothing written
        // Written as it stands, this reply would add a second line, CAFile=x, to the settings
        // file.
        QTest::newRow("entry after a line break") << QByteArray("1\nCAFile=x") << QString();
        QTest::newRow("0") << QByteArray("0") << QString();
        // Five digits, but above 65535, the highest port.
        QTest::newRow("70000") << QByteArray("70000") << QString();
        QTest::newRow("abc") << QByteArray("abc") << QString();
        // A plain number conversion would accept the sign; the port has to be digits alone.
        QTest::newRow("sign") << QByteArray("+4711") << QString();
        QTest::newRow("blanks around a port") << QByteArray(" 47112 ") << QStringLiteral("47112");
    }

    void onlyAPortIsWritten()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, written);
        TestEnvironment env;
        ScriptedServer scripted;
        MisbehavingServer server(scripted);
        server.writeConnectorSettings(env.folder(), {});
        server.answerWithRows(777, {reply});
        QFile ini(env.path(QStringLiteral("drangur.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray before = ini.readAll();
        // Closed before the fetch, which may rewrite the file, and because QFile does not open a
        // second time while it is open.
        ini.close();

        QCOMPARE(Faportnr(QStringLiteral("RBkorvale"), 0), !written.isNull());

        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray after = ini.readAll();
        if (written.isNull())
            QCOMPARE(after, before);
        else
            QCOMPARE(after.split('\n').size(), before.split('\n').size() + 1);
        QCOMPARE(connector::readProfileString(ini.fileName(), Section, QStringLiteral("RBkorvale")), written);
        QVERIFY(!after.contains("CAFile"));
        QVERIFY(isClosed(scripted, core::gTengingarNumer));
        QCOMPARE(env.endCount(), 0);
    }

    // A refused or failed open sends nothing and reports failure.
    void openFails_data()
    {
        QTest::addColumn<bool>("portServiceListed");
        QTest::newRow("open refused") << true;
        QTest::newRow("no port for the port service") << false;
    }

    void openFails()
    {
        QFETCH(bool, portServiceListed);
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder(), {});
        // Storing a null text for PortServer leaves the connector without a port for it, so the
        // open fails before any server is reached.
        if (!portServiceListed)
            QVERIFY(connector::writeProfileString(env.path(QStringLiteral("drangur.ini")), Section,
                                                  QStringLiteral("PortServer"), QString()));
        // A good answer to 777 is ready, so a request sent in spite of the failed open would be
        // answered and show up in received().
        QVERIFY(
            server.script(QStringLiteral("open PortServer\n  refuse Lokað\nrequest 777 any\n  row 47112\n")));

        QVERIFY(!Faportnr(QStringLiteral("RBkorvale"), 0));
        // A failed open leaves no usable handle in the global: zero or less, where a working one
        // is above zero.
        QVERIFY(core::gTengingarNumer <= 0);
        QVERIFY(server.received().isEmpty());
        QVERIFY(connector::readProfileString(env.path(QStringLiteral("drangur.ini")), Section,
                                             QStringLiteral("RBkorvale"))
                    .isNull());
    }

    void settingsReader_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QString l254 = QString(254, QLatin1Char('x'));
        QTest::newRow("entry") << "matari.ini"
                               << "Prt"
                               << "Prentari"
                               << "HP LaserJet";
        QTest::newRow("section and key without case") << "MATARI.INI"
                                                      << "prt"
                                                      << "PRENTARI"
                                                      << "HP LaserJet";
        QTest::newRow("section with a blank") << "drangur.ini"
                                              << "socket drangur"
                                              << "server"
                                              << "gagna.is";
        // The key exists in the file as "UDO=", and an empty value reads as "unknown", just like a
        // missing key, section or file.
        QTest::newRow("empty value") << "drangur.ini"
                                     << "GRUNNUR"
                                     << "UDO"
                                     << "unknown";
        QTest::newRow("missing key") << "drangur.ini"
                                     << "GRUNNUR"
                                     << "LIVE2"
                                     << "unknown";
        QTest::newRow("missing section") << "drangur.ini"
                                         << "Vantar"
                                         << "LIVE"
                                         << "unknown";
        // The file does exist, but in the current folder, so finding "hér" would mean that LesaIni
        // searched there.
        QTest::newRow("missing file") << "annad.ini"
                                      << "GRUNNUR"
                                      << "LIVE"
                                      << "unknown";
        // The file holds 300 characters for this key; 254 of them come back.
        QTest::newRow("long value cut to 254") << "drangur.ini"
                                               << "GRUNNUR"
                                               << "LANGT" << l254;
    }

    // A bare file name is read from the configuration folder, never from the
    // current folder, even when the port fetch wrote there.
    void settingsReader()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        TestEnvironment env;
        SeparateConfigFolder config(env);
        // The QFile closes at the end of each call, so the text is on disk before LesaIni reads
        // it.
        auto write = [](const QString& path, const QByteArray& text) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        // The name on disk has a capital D while the rows ask for drangur.ini. This file ends its
        // lines with \r\n and the next with \n alone, and both have to read alike.
        write(QDir(config.path()).filePath(QStringLiteral("Drangur.ini")),
              "[Socket Drangur]\r\nServer=gagna.is\r\n[GRUNNUR]\r\nLIVE=lifandi\r\nUDO=\r\nLANGT=" +
                  QByteArray(300, 'x') + "\r\n");
        write(QDir(config.path()).filePath(QStringLiteral("matari.ini")), "[Prt]\nPrentari=HP LaserJet\n");
        write(env.path(QStringLiteral("annad.ini")), "[GRUNNUR]\nLIVE=hér\n");

        QCOMPARE(LesaIni(fileName, section, key), expected);
    }

    void windowsFolderIsTheConfigurationFolder()
    {
        TestEnvironment env;
        SeparateConfigFolder config(env);
        // The folder comes back with a closing slash, so a file name can be added to it directly.
        QCOMPARE(core::FaWindowsMoppu(), config.path() + '/');
    }
};

// No window is opened here, so an application object without a user interface is enough.
QTEST_GUILESS_MAIN(TestPortFetch)
#include "tst_portfetch.moc"
