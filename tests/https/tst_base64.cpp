/*
 * Checks the Base64 decoder Base64Afkoda from three sides: hand-made texts with known bytes,
 * generated documents encoded by Qt and decoded back, and corpus files compared with Qt's strict
 * decoder. The result carries the bytes, an error number and a count of the characters that
 * mattered, and the tests pin how these relate. Decoding is lenient about foreign characters and
 * cut endings, so a successful result alone does not prove the text was complete; the whole-group
 * test covers that separately.
 */
#include "https/base64.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using https::Base64Afkoda;

class TestBase64 : public QObject {
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("villa");

        QTest::newRow("two pads") << "QQ==" << QByteArray("A") << 0;
        QTest::newRow("one pad") << "QUI=" << QByteArray("AB") << 0;
        QTest::newRow("no pad") << "QUJD" << QByteArray("ABC") << 0;
        QTest::newRow("goes on after a padded group") << "QQ==QUI=" << QByteArray("AAB") << 0;
        QTest::newRow("plain runs around padded groups") << "QUJDQQ==QUJDQUI=QUJD" << QByteArray("ABCAABCABABC") << 0;
        // The trailing "QQ" never fills a group of four, so it is dropped without an error and
        // only "ABC" remains.
        QTest::newRow("incomplete group at the end") << "QUJDQQ" << QByteArray("ABC") << 0;
        QTest::newRow("shorter than four") << "QQ=" << QByteArray() << 0;
        QTest::newRow("empty") << "" << QByteArray() << 0;
        // The length before filtering matters: a text of four or more characters without one full
        // group gives kUtanSvids, while the three characters of "QQ=" above give no bytes and no
        // error.
        QTest::newRow("four blanks") << "    " << QByteArray() << https::kUtanSvids;
        QTest::newRow("nothing of the alphabet") << "*-*-*-*-" << QByteArray() << https::kUtanSvids;
        QTest::newRow("four characters, three of the alphabet") << "QU J" << QByteArray() << https::kUtanSvids;
        QTest::newRow("others dropped wherever they stand") << " Q\tU\r\nJ-D " << QByteArray("ABC") << 0;
        QTest::newRow("letters outside ASCII dropped") << QStringLiteral("QUÁJDð") << QByteArray("ABC") << 0;
        // The pad in second place acts as six zero bits: 16, 0, 16, 0 gives the bytes 40 04 00 in
        // hex. Only the pad in fourth place shortens the output, leaving two bytes.
        QTest::newRow("pad counts toward the group") << "Q=Q=" << QByteArray("@\x04") << 0;
        // The values 16, 16, 0, 1 give 41 00 01 in hex, and the lone pad takes off the last byte.
        // The length is passed explicitly because QByteArray would otherwise stop at the zero
        // byte.
        QTest::newRow("third place padded alone") << "QQ=B" << QByteArray("A\0", 2) << 0;
        QTest::newRow("url-safe characters dropped") << "_-QUJD" << QByteArray("ABC") << 0;
        // The values 63, 62 and 60 give ff ef, which shows that bytes above 7f survive and that
        // "/" and "+" are the characters for 63 and 62.
        QTest::newRow("high bits") << "/+8=" << QByteArray("\xff\xef", 2) << 0;
    }
    void decode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, villa);
        const https::Base64Result r = Base64Afkoda(text);
        QCOMPARE(r.bytes, bytes);
        QCOMPARE(r.villa, villa);
        QCOMPARE(r.ok(), villa == 0);
    }

    // Documents come wrapped in lines of 76 with CR LF, and run to
    // megabytes: wrapped or not, they decode to themselves.
    void documents_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("small, one line") << 100 << false;
        // The sizes cover each kind of ending: 4000 leaves one byte over a multiple of three and
        // ends in "==", 4001 leaves two and ends in "=", and 3 MB divides evenly and has no pad.
        QTest::newRow("one byte over a group, wrapped") << 4000 << true;
        QTest::newRow("two bytes over a group, wrapped") << 4001 << true;
        QTest::newRow("3 MB, wrapped") << 3 * 1024 * 1024 << true;
    }
    void documents()
    {
        QFETCH(int, size);
        QFETCH(bool, wrapped);
        QByteArray data(size, Qt::Uninitialized);
        // Seeding with the size makes the bytes the same on each run, so a failure can be
        // repeated.
        QRandomGenerator rng(size);
        for (char& c : data)
            c = char(rng.bounded(256));
        const QByteArray encoded = data.toBase64();
        QString text;
        if (wrapped) {
            // Two characters are reserved per line break, the last "+ 2" being for a short final
            // line: 4000 bytes encode to 5336 characters, 71 lines, 142 extra.
            text.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
            for (qsizetype at = 0; at < encoded.size(); at += 76)
                text += QLatin1StringView(encoded.mid(at, 76)) + QStringLiteral("\r\n");
        } else {
            text = QString::fromLatin1(encoded);
        }
        const https::Base64Result r = Base64Afkoda(text);
        QVERIFY(r.ok());
        QCOMPARE(r.bytes.size(), data.size());
        QVERIFY(r.bytes == data);
    }

    void errorText() { QCOMPARE(https::utanSvidsTexti(), QStringLiteral("Subscript out of range")); }

    // The fuzz corpus: what Qt's strict decoder takes decodes to the same
    // bytes here, whole; a text made whole of the corpus's wrapped lines too.
    void sameAsQtOnTheCorpus()
    {
        const QDir corpus(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/tests/fuzz/corpus/base64"));
        const QStringList files = corpus.entryList(QDir::Files);
        // An unset variable or a wrong path gives an empty list, which fails here instead of
        // letting the loop pass with nothing compared.
        QVERIFY(files.size() >= 4);
        int valid = 0;
        for (const QString& name : files) {
            QFile f(corpus.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            QByteArray plain = text;
            // Qt's strict mode stops at line breaks and blanks, so they are removed for Qt alone;
            // Base64Afkoda below gets the text as it was read.
            plain.replace("\r", "").replace("\n", "").replace(" ", "");
            const auto qt = QByteArray::fromBase64Encoding(plain, QByteArray::AbortOnBase64DecodingErrors);
            // Texts whose length is no multiple of four are left out, since the decoder here drops
            // an incomplete last group and the bytes need not agree.
            if (!qt || plain.isEmpty() || plain.size() % 4)
                continue;
            ++valid;
            const https::Base64Result ours = Base64Afkoda(QString::fromLatin1(text));
            QVERIFY2(ours.ok() && ours.heilt(), qPrintable(name));
            QCOMPARE(ours.bytes, *qt);
        }
        // Guards against a corpus in which nearly all files are skipped by the condition above.
        QVERIFY(valid >= 2);
    }

    // The whole-group rule: what counted, and whether it ends inside a group.
    void wholeGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("counted");
        QTest::addColumn<bool>("whole");
        // Pads count and line breaks do not: four characters, CR LF and four more give 8, and a
        // count divisible by four is whole.
        QTest::newRow("whole, wrapped") << "QUJD\r\nQQ==" << 8 << true;
        QTest::newRow("cut by one") << "QUJDQQ=" << 7 << false;
        QTest::newRow("cut inside a group") << "QUJDQQ" << 6 << false;
        QTest::newRow("short and cut") << "QQ=" << 3 << false;
        QTest::newRow("empty") << "" << 0 << true;
        // Zero counts as whole, so heilt() is true for a text with no content; tomt() tells that
        // case apart.
        QTest::newRow("blanks only") << " \r\n " << 0 << true;
    }
    void wholeGroups()
    {
        QFETCH(QString, text);
        QFETCH(int, counted);
        QFETCH(bool, whole);
        const https::Base64Result r = Base64Afkoda(text);
        QCOMPARE(r.stafir, qsizetype(counted));
        QCOMPARE(r.heilt(), whole);
        QCOMPARE(r.tomt(), counted == 0);
    }
};

// Nothing here needs a window, so a QCoreApplication suffices and the test runs without a display.
QTEST_GUILESS_MAIN(TestBase64)
#include "tst_base64.moc"
