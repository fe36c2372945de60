// Settings files as users leave them: saved by an editor in another
// encoding, grown large, or without the sections the program writes.
#include "connector/profile.h"
#include "support/testenv.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <sys/stat.h>

using namespace connector;

// Each test writes a drangur.ini byte by byte, or through writeProfileString, in a TestEnvironment
// of its own, then checks the result through readProfileString, the raw bytes or both. Qt Test
// runs a slot once for each row of the slot with the same name and _data.
class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void readAsText_data()
    {
        // The column holds bytes, not text, because the encoding on disk is what the rows vary.
        QTest::addColumn<QByteArray>("contents");
        const QString text =
            QStringLiteral("[GRUNNUR]\r\nLIVE=þjónn\r\n[Socket Drangur]\r\nServer=miðlari\r\n");
        // Each byte order has its own encoder, used once: with WriteBom the mark is put out only
        // at the start of an encoder's output.
        QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QStringEncoder be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 with BOM") << QByteArray(le(text));
        QTest::newRow("UTF-16 big-endian with BOM") << QByteArray(be(text));
        // toUtf8() writes no byte order mark, so the three bytes are put in front by hand.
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
        // QFile buffers what is written. Closing it puts the bytes on disk before
        // readProfileString opens the path by itself.
        f.close();
        // Two reads in each of twenty rounds make 40 reads. If each went through the file again,
        // the 20 MB row would cost about 800 MB of reading.
        for (int i = 0; i < 20; ++i) {
            // Section and key are asked for in another case than the file has ("Socket Drangur",
            // "Server"), so the match must ignore case. The value must come back without the \r of
            // its line.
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
        // After the save the letters þ and ó must still read right, so the file has to be written
        // in an encoding the reader recognises again.
        QCOMPARE(readProfileString(path, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE")),
                 QStringLiteral("þjónn"));
    }

    // A file without the section gets it once, however often it is written.
    void missingSectionWrittenOnce_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("no [Socket Drangur]") << QByteArray("[GRUNNUR]\nLIVE=midlari\n");
        // The new heading must not be joined to "LIVE=midlari"; it needs a line of its own to be
        // found by the next write.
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
        // The first round adds the section and key; the second and third must find them. A write
        // that missed its own section would leave three headings.
        for (int start = 0; start < 3; ++start)
            QVERIFY(writeProfileString(path, QStringLiteral("Socket Drangur"), QStringLiteral("Server"),
                                       QStringLiteral("midlari")));
        // The bytes are counted directly, because readProfileString could return the right value
        // even from a file holding the section twice.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        QCOMPARE(after.count("[Socket Drangur]"), 1);
        QCOMPARE(after.count("Server="), 1);
        QCOMPARE(readProfileString(path, QStringLiteral("Socket Drangur"), QStringLiteral("Server")),
                 QStringLiteral("midlari"));
    }

    // A value written changes its one line: every other byte of the file,
    // its encoding and its line ends included, stays as it was.
    void onlyTheValuesLineChanges_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // Both the before and the after bytes need a mark, so each call makes a new encoder; a
        // shared one would leave it out from the second call on.
        const auto le = [](const QString& text) {
            QStringEncoder fresh(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            // The encoder's call returns an object that refers to the encoder and encodes on
            // conversion. Naming the type QByteArray makes that happen while the encoder still
            // exists.
            const QByteArray bytes = fresh(text);
            return bytes;
        };
        // The spaces around "=" and after "gamli" belong to another entry and must survive; only
        // 4712 becomes 5000.
        QTest::newRow("a value changed")
            << QByteArray("; athugasemd\r\n[Socket Drangur]\r\nServer = gamli  \r\nRBkorvale=4712\r\n")
            << "Socket Drangur" << "RBkorvale"
            << QByteArray("; athugasemd\r\n[Socket Drangur]\r\nServer = gamli  \r\nRBkorvale=5000\r\n");
        // The bytes FE and F3 stand here as single-byte letters and are not valid UTF-8. A save
        // that decoded them as UTF-8 and wrote them back would change them.
        QTest::newRow("the code page's letters around it")
            << QByteArray("[GRUNNUR]\nLIVE=\xFEj\xF3nn\n[Socket Drangur]\nRBkorvale=1\n")
            << "Socket Drangur" << "RBkorvale" << QByteArray("[GRUNNUR]\nLIVE=\xFEj\xF3nn\n[Socket Drangur]\nRBkorvale=5000\n");
        // The key goes after the last entry, before the blank line. At the end of the file it
        // would belong to [KORVALE].
        QTest::newRow("a key added to its section")
            << QByteArray("[Socket Drangur]\nServer=a\n\n[KORVALE]\nX=1\n") << "Socket Drangur" << "RBkorvale"
            << QByteArray("[Socket Drangur]\nServer=a\nRBkorvale=5000\n\n[KORVALE]\nX=1\n");
        // The last line first gets its missing \r\n, then come the heading and the entry, with the
        // same line ends as the rest of the file.
        QTest::newRow("a section added after a last line without its end")
            << QByteArray("[GRUNNUR]\r\nLIVE=a") << "Socket Drangur" << "RBkorvale"
            << QByteArray("[GRUNNUR]\r\nLIVE=a\r\n[Socket Drangur]\r\nRBkorvale=5000\r\n");
        // Going from 1 to 5000 adds three characters, so six bytes in UTF-16. The mark stays
        // single and at the front.
        QTest::newRow("UTF-16")
            << QByteArray(le(QStringLiteral("[Socket Drangur]\r\nRBkorvale=1\r\nÞjónn=x\r\n")))
            << "Socket Drangur" << "RBkorvale"
            << QByteArray(le(QStringLiteral("[Socket Drangur]\r\nRBkorvale=5000\r\nÞjónn=x\r\n")));
        const QByteArray big(4 * 1024 * 1024, 'x');
        QTest::newRow("after a long line")
            << QByteArray(big + "\n[Socket Drangur]\nRBkorvale=1\n") << "Socket Drangur" << "RBkorvale"
            << QByteArray(big + "\n[Socket Drangur]\nRBkorvale=5000\n");
    }
    void onlyTheValuesLineChanges()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("drangur.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        // The count is taken before the write, so the difference covers the write and the read
        // after it: from 0 it may reach 1, not 2.
        const int reads = settingsFileReads(path);
        QVERIFY(writeProfileString(path, section, key, QStringLiteral("5000")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
        f.close();
        // What was written is read from what was kept, not from the disk again.
        QCOMPARE(readProfileString(path, section, key), QStringLiteral("5000"));
        QCOMPARE(settingsFileReads(path), reads + 1);
        // The settings are the user's alone.
        QCOMPARE(int(QFile::permissions(path)) & 0x7077, 0x6000);
    }

    // A value the file holds already leaves the file untouched (the same
    // file, not a copy saved over it); another value is saved.
    void sameValueNotSavedAgain()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("drangur.ini"));
        const QString section = QStringLiteral("Socket Drangur");
        QVERIFY(writeProfileString(path, section, QStringLiteral("RBkorvale"), QStringLiteral("4712")));
        // The inode number tells whether the path still names the same file. A failed stat gives
        // 0, which is ruled out below so that two failures cannot pass as equal.
        const auto inode = [&path] {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t first = inode();
        QVERIFY(first != 0);
        QVERIFY(writeProfileString(path, section, QStringLiteral("RBkorvale"), QStringLiteral("4712")));
        QCOMPARE(inode(), first);
        QVERIFY(writeProfileString(path, section, QStringLiteral("RBkorvale"), QStringLiteral("4713")));
        // A new file put in the place of the old one has another inode; overwriting the old file
        // in place would keep the number and fail here.
        QVERIFY(inode() != first);
        QCOMPARE(readProfileString(path, section, QStringLiteral("RBkorvale")), QStringLiteral("4713"));
    }
};

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
