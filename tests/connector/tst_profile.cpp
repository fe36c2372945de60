// Settings files as users leave them: saved by an editor in another
// encoding, grown large, or without the sections the program writes.
#include "connector/profile.h"
#include "support/testenv.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <sys/stat.h>

using namespace connector;

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void readAsText_data()
    {
        QTest::addColumn<QByteArray>("contents");
        const QString text =
            QStringLiteral("[GRUNNUR]\r\nLIVE=þjónn\r\n[Socket Drangur]\r\nServer=miðlari\r\n");
        QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QStringEncoder be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 with BOM") << QByteArray(le(text));
        QTest::newRow("UTF-16 big-endian with BOM") << QByteArray(be(text));
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
        // A line of 20 MB before the entries: read once, the entries found.
        QTest::newRow("20 MB line") << QByteArray(QByteArray(20 * 1024 * 1024, 'x') + "\n" + text.toUtf8());
    }
    void readAsText()
    {
        QFETCH(QByteArray, contents);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("drangur.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(readProfileString(path, QStringLiteral("socket drangur"), QStringLiteral("SERVER")),
                     QStringLiteral("miðlari"));
            QCOMPARE(readProfileString(path, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE")),
                     QStringLiteral("þjónn"));
        }
        // A write is seen by the next read, and keeps the other entries.
        QVERIFY(writeProfileString(path, QStringLiteral("Socket Drangur"), QStringLiteral("Server"),
                                   QStringLiteral("annar")));
        QCOMPARE(readProfileString(path, QStringLiteral("Socket Drangur"), QStringLiteral("Server")),
                 QStringLiteral("annar"));
        QCOMPARE(readProfileString(path, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE")),
                 QStringLiteral("þjónn"));
    }

    // A file without the section gets it once, however often it is written.
    void missingSectionWrittenOnce_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("no [Socket Drangur]") << QByteArray("[GRUNNUR]\nLIVE=midlari\n");
        QTest::newRow("no newline at the end") << QByteArray("[GRUNNUR]\r\nLIVE=midlari");
        QTest::newRow("empty file") << QByteArray();
    }
    void missingSectionWrittenOnce()
    {
        QFETCH(QByteArray, contents);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("drangur.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        for (int start = 0; start < 3; ++start)
            QVERIFY(writeProfileString(path, QStringLiteral("Socket Drangur"), QStringLiteral("Server"),
                                       QStringLiteral("midlari")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        QCOMPARE(after.count("[Socket Drangur]"), 1);
        QCOMPARE(after.count("Server="), 1);
        QCOMPARE(readProfileString(path, QStringLiteral("Socket Drangur"), QStringLiteral("Server")),
                 QStringLiteral("midlari"));
    }

    // A value the file holds already leaves the file untouched (the same
    // file, not a copy saved over it); another value is saved.
    void sameValueNotSavedAgain()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("drangur.ini"));
        const QString section = QStringLiteral("Socket Drangur");
        QVERIFY(writeProfileString(path, section, QStringLiteral("RBkorvale"), QStringLiteral("4712")));
        const auto inode = [&path] {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t first = inode();
        QVERIFY(first != 0);
        QVERIFY(writeProfileString(path, section, QStringLiteral("RBkorvale"), QStringLiteral("4712")));
        QCOMPARE(inode(), first);
        QVERIFY(writeProfileString(path, section, QStringLiteral("RBkorvale"), QStringLiteral("4713")));
        QVERIFY(inode() != first);
        QCOMPARE(readProfileString(path, section, QStringLiteral("RBkorvale")), QStringLiteral("4713"));
    }
};

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
