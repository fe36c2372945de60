#include "connector/codepage.h"
#include "core/check.h"
#include "core/messages.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowdecoding.h"
#include "core/rowrequest.h"
#include "core/rowtext.h"
#include "core/user.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"

#include <QTest>

#include <cstring>

using namespace core;

namespace {

// Where a row's fields end, found by a plain walk over its text: each
// delimiter's place, then the row's end (none for an empty row).
QList<qsizetype> plainEnds(const QString& line, QChar delimiter)
{
    QList<qsizetype> ends;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == delimiter)
            ends << i;
    if (!line.isEmpty())
        ends << line.size();
    return ends;
}

QList<qsizetype> listOf(const FieldEnds& ends)
{
    return QList<qsizetype>(ends.begin(), ends.end());
}

} // namespace

class TestReply : public QObject {
    Q_OBJECT
private slots:
    void argTexts_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no fields") << argText({}) << "";
        QTest::newRow("one text") << argText({QStringLiteral("L100345")}) << "L100345;";
        QTest::newRow("numbers and texts")
            << argText({312, "KORVALE", qint64(2000000001), QString()}) << "312;KORVALE;2000000001;;";
        QTest::newRow("blanks kept") << argText({QStringLiteral(" a "), QStringLiteral("b c")}) << " a ;b c;";
        QTest::newRow("record brings its own ;")
            << recordText({"100350", "02"}, QStringLiteral("0101;25,5;30;")) << "100350;02;0101;25,5;30;";
        QTest::newRow("fields after the record")
            << recordText({ArgField::joined(QStringLiteral("0101;1"))}, QStringLiteral("A;;"), {"B"})
            << "0101;1;A;;B;";
        QTest::newRow("empty record adds nothing") << recordText({}, QString(), {4}) << "4;";
        QTest::newRow("no ; after the last") << unendedText({"100345", "L"}) << "100345;L";
        QTest::newRow("one field unended") << unendedText({"100345"}) << "100345";
        QTest::newRow("key run together") << keyText({"100345", "02"}) << "10034502";
    }
    void argTexts()
    {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        QCOMPARE(made, expected);
    }

    // A row stored under its key: the key, the row's record and fields, the
    // user's registrant number, then what follows it.
    void rowStoreTexts_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        const int user = gNotandanumer;
        gNotandanumer = 312;
        QTest::newRow("record only") << keyRowUserText({"100350", "02"}, QStringLiteral("02;2. hæð;120,5;;"))
                                     << "100350;02;02;2. hæð;120,5;;312;";
        QTest::newRow("four key fields")
            << keyRowUserText({"100350", "02", "01", "01"}, QStringLiteral("0101;2;Íbúð;"))
            << "100350;02;01;01;0101;2;Íbúð;312;";
        QTest::newRow("empty field before the user")
            << keyRowUserText({"100350", "02"}, QStringLiteral("3;Nýtt gler;"), {QString()})
            << "100350;02;3;Nýtt gler;;312;";
        QTest::newRow("field after the user")
            << keyRowUserText({"100350", "02"}, QStringLiteral("02;0102;; ;"), {}, {1})
            << "100350;02;02;0102;; ;312;1;";
        QTest::newRow("joined cell in the key")
            << keyRowUserText({"100345", "01", ArgField::joined(QStringLiteral("01;02"))}, QStringLiteral(";3;2C;"))
            << "100345;01;01;02;;3;2C;312;";
        QTest::newRow("no row") << keyRowUserText({"0"}, QString()) << "0;312;";
        gNotandanumer = user;
    }
    void rowStoreTexts()
    {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        QCOMPARE(made, expected);
    }

    // Field access must agree with the splitter the routines have always
    // used, on every kind of row a server sends.
    void fieldsAgreeWithSplitter_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("delimiter");
        QTest::newRow("plain") << "a;b;c"
                               << ";";
        QTest::newRow("trailing delimiter") << "a;b;"
                                            << ";";
        QTest::newRow("blanks round fields") << "  a ; b  ;   ;"
                                             << ";";
        QTest::newRow("tab inside a field is data") << "a\t;\tb ;"
                                                    << ";";
        QTest::newRow("empty fields") << ";;;"
                                      << ";";
        QTest::newRow("no delimiter") << "eitt"
                                      << ";";
        QTest::newRow("empty row") << ""
                                   << ";";
        QTest::newRow("tab rows") << "12\t Þórsgata 3 \t\t101"
                                  << "\t";
        QTest::newRow("Icelandic letters") << "Þ;ð; Æ ;ö;"
                                           << ";";
        // Rows are searched many characters at a time: delimiters at every
        // place of a block and of the row's last characters, blocks full of
        // them, and more fields than a row usually has.
        for (const int length : {15, 16, 17, 20, 31, 32, 33, 47, 48, 49}) {
            for (int at = 0; at < length; ++at) {
                QString line(length, u'x');
                line[at] = u';';
                line[length - 1 - (at * 7) % length] = u';';
                QTest::addRow("%d characters, delimiter at %d", length, at) << line << ";";
            }
        }
        QTest::newRow("only delimiters") << QString(70, u';') << ";";
        QTest::newRow("every other one") << QStringLiteral("a;").repeated(40) << ";";
        QTest::newRow("long tab row") << QStringLiteral("Þórsgata 5\t101\t \tx").repeated(6) << "\t";
    }
    void fieldsAgreeWithSplitter()
    {
        QFETCH(QString, line);
        QFETCH(QString, delimiter);
        // By every path the rows are decoded by.
        for (const RowPath path : rowPaths()) {
            const ForcedRowPath forced(path);
            QVERIFY(forced.forced());
            const ReplyRow row(line, delimiter.front());
            const int fields = line.isEmpty() ? 0 : int(line.count(delimiter)) + 1;
            QCOMPARE(row.fieldCount(), fields);
            for (int n = 0; n <= fields + 2; ++n) {
                QCOMPARE(row[n].toString(), SaekjaSvid(line, n, delimiter));
                QCOMPARE(row.raw(n).toString(), SaekjaSvidOsnert(line, n, delimiter, 0));
            }
            // The reader notes the same ends while it widens the row's bytes.
            const QByteArray bytes = connector::toCodePage(line);
            QString read = QStringLiteral("the last row");
            FieldEnds ends{1, 2, 3};
            rowFromCodePage(read, bytes.constData(), bytes.size(), &ends, delimiter.front().unicode());
            QCOMPARE(read, line);
            QCOMPARE(listOf(ends), plainEnds(line, delimiter.front()));
        }
    }

    void numbers()
    {
        const ReplyRow row(QStringLiteral(" 42 ;-7;12abc;;x;"));
        QCOMPARE(row.number(1), 42);
        QCOMPARE(row.number(2), -7);
        QCOMPARE(row.number(3), 12);
        QCOMPARE(row.number(4), 0);
        QCOMPARE(row.number(5), 0);
        QCOMPARE(row.number(9), 0);
    }

    // The range over a real reply: rows in order, a short row, a row longer
    // than the read size cut to it, and nothing after the end marker.
    void rowsOfReply()
    {
        const QString longRow = QString(300, u'x');
        ServerFixture fx(answerTo(
            315, QStringLiteral("row  1 ;Íbúð;3,5;\nrow z\nrow %1\nrow &&&;\nrow eftir;").arg(longRow)));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));

        Reply reply(315, argText({"TBSTIG"}), gRadafjoldi, 256);
        QVERIFY(reply.ok());
        QCOMPARE(reply.status(), 0);
        QStringList first, lines;
        for (const ReplyRow& row : reply.until(QStringLiteral("&&&"))) {
            first << row.text(1);
            lines << row.line();
        }
        QCOMPARE(first, (QStringList{"1", "z", longRow.left(256)}));
        QCOMPARE(lines.first(), QStringLiteral(" 1 ;Íbúð;3,5;"));
        QCOMPARE(lines.last().size(), 256);
        QCOMPARE(reply.rowsRead(), 3);
        // Walked once: a second walk finds nothing more.
        QVERIFY(reply.begin() == reply.end());
        QCOMPARE(fx.server.requestLines().last(), QStringLiteral("315 TBSTIG;"));
    }

    // A refused request or a status other than 0 gives no rows, and its
    // result is kept for the caller's message.
    void failedRequests_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("silent error code") << "error 99\nrow ekki;" << 99;
        QTest::newRow("status not 0") << "status 3\nrow ekki;" << 3;
    }
    void failedRequests()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        ServerFixture fx(answerTo(315, answer));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        Reply reply(315, argText({"X"}), gRadafjoldi);
        QVERIFY(!reply.ok());
        QCOMPARE(reply.status(), status);
        int rows = 0;
        for ([[maybe_unused]] const ReplyRow& row : reply)
            ++rows;
        QCOMPARE(rows, 0);
    }

    // The reader converts a row in one pass from where the connector keeps
    // it; it must read every row as copying into a buffer of the read size,
    // cutting at its first NUL and converting the code page did.
    void readerAgreesWithBufferCopy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("size");

        QByteArray high;
        for (int b = 0x80; b <= 0x9f; ++b)
            high += char(b);
        QTest::newRow("0x80-0x9F") << high << 512;
        // Rows are read many bytes at a time: a code-page byte or a NUL at
        // every place of a block and of the row's last bytes, in rows of
        // every length round the block sizes.
        for (int at = 0; at < 40; ++at) {
            QTest::addRow("0x80 at %d", at) << QByteArray(at, 'a') + '\x80' + QByteArray(20, 'b') << 512;
            QTest::addRow("0x9F at %d of 40", at)
                << QByteArray(at, 'a') + '\x9f' + QByteArray(39 - at, 'b') << 512;
            QTest::addRow("NUL at %d of 40", at)
                << QByteArray(at, 'a') + '\0' + QByteArray(39 - at, '\x80') << 512;
        }
        // The bytes next to the code page's own: 0x7F, 0xA0 and 0xFF are
        // Latin-1 and 0x01 is no NUL.
        const QByteArray edges("\x7f\xa0\xff\x01\xde\xe6;x");
        for (int length = 0; length <= 50; ++length)
            QTest::addRow("Latin-1 edges, %d bytes", length) << edges.repeated(7).left(length) << 512;
        QTest::newRow("Latin-1 letters") << QByteArray("\xde\xf3rsgata 5;\xe6\xf0;") << 512;
        QTest::newRow("empty fields") << QByteArray(";;; ;;") << 512;
        QTest::newRow("empty row") << QByteArray() << 512;
        QTest::newRow("NUL ends the row") << QByteArray("abcdefghij\0klm", 14) << 512;
        QTest::newRow("NUL after a high byte") << QByteArray("abc\x9f\0\x80", 6) << 512;
        QTest::newRow("at the limit") << QByteArray(511, 'x') + '\x8a' << 512;
        QTest::newRow("past the limit") << QByteArray(511, 'x') + "\x8a\x8b" << 512;
        QTest::newRow("high byte past the limit") << QByteArray(512, 'y') + '\x80' << 512;
        QTest::newRow("cut inside a block") << high + high << 37;
        // Delimiters at every place of a block and of the row's last bytes,
        // next to a code-page byte or a NUL, and rows of nothing else.
        for (int at = 0; at < 40; ++at) {
            QByteArray row(40, 'a');
            row[at] = ';';
            row[39 - at] = ';';
            QTest::addRow("delimiters at %d and %d of 40", at, 39 - at) << row << 512;
            row[(at + 5) % 40] = '\x9c';
            QTest::addRow("delimiters at %d and %d, 0x9C at %d", at, 39 - at, (at + 5) % 40) << row << 512;
            row[(at + 11) % 40] = '\0';
            QTest::addRow("delimiters at %d and %d, NUL at %d", at, 39 - at, (at + 11) % 40) << row << 512;
        }
        // Rows over two or three blocks of the widest reads: a code-page byte
        // at every place, with delimiters round it.
        for (const int length : {64, 70, 97}) {
            for (int at = 0; at < length; ++at) {
                QByteArray row(length, 'a');
                row[(at * 3) % length] = ';';
                row[length - 1 - at] = ';';
                QTest::addRow("%d bytes, delimiters at %d and %d", length, (at * 3) % length, length - 1 - at)
                    << row << 512;
                row[at] = '\x85';
                QTest::addRow("%d bytes, 0x85 at %d", length, at) << row << 512;
            }
        }
        // Blanks next to a delimiter at every place of the blocks, and at
        // the row's ends.
        for (int at = 0; at < 70; ++at) {
            QByteArray row(70, 'a');
            row[at] = ' ';
            QTest::addRow("a blank at %d of 70", at) << row << 512;
            if (at + 1 < 70) {
                row[at + 1] = ';';
                QTest::addRow("a blank before a delimiter at %d of 70", at) << row << 512;
                row[at + 1] = 'a';
            }
            if (at > 0) {
                row[at - 1] = ';';
                QTest::addRow("a blank after a delimiter at %d of 70", at) << row << 512;
            }
        }
        QTest::newRow("blanks inside fields only") << QByteArray("a b;c d;e  f").repeated(8) << 512;
        QTest::newRow("only delimiters, at the limit") << QByteArray(512, ';') << 512;
        QTest::newRow("only delimiters, past the limit") << QByteArray(600, ';') << 512;
        QTest::newRow("Latin-1 delimiters") << QByteArray("\xa0\xff;\xa0\xa0;\xff\xff").repeated(9) << 512;
    }
    // Each path the reader decodes rows by, forced, reads each row as the
    // copy does; so the plain path does and the others agree with it.
    void readerAgreesWithBufferCopy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, size);
        QByteArray buffer(size, '\0');
        std::memcpy(buffer.data(), bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), size)));
        const QString copied =
            connector::fromCodePage(buffer.constData(), qsizetype(strnlen(buffer.constData(), size_t(size))));
        const QByteArray cut = buffer.left(qsizetype(strnlen(buffer.constData(), size_t(size))));
        const qsizetype limit = std::min<qsizetype>(bytes.size(), size);
        // On this processor more than the plain path runs.
#if defined(__SSE2__)
        QVERIFY(rowPaths().size() > 1);
#endif
        for (const RowPath path : rowPaths()) {
            const ForcedRowPath forced(path);
            QVERIFY(forced.forced());
            QString read = QStringLiteral("the last row");
            rowFromBuffer(read, bytes.constData(), limit);
            QCOMPARE(read, copied);
            // Noting the field ends in the same pass reads the same text, and
            // finds the ends a walk over it finds, whatever the delimiter (the
            // last two are Latin-1 bytes above the code page's own).
            for (const char16_t delimiter : {u';', u'\xa0', u'\xff'}) {
                QString noted = QStringLiteral("the last row");
                FieldEnds ends;
                rowFromCodePage(noted, bytes.constData(), limit, &ends, delimiter);
                QCOMPARE(noted, copied);
                QCOMPARE(listOf(ends), plainEnds(copied, delimiter));
                textFieldEnds(copied, delimiter, ends);
                QCOMPARE(listOf(ends), plainEnds(copied, delimiter));
                // Read as bytes kept as they are (as a grid fill reads them):
                // the same bytes, the same ends, and told apart when one of
                // them is the code page's own, so that their text is the same
                // text.
                RowBytes kept;
                FieldEnds byteEnds;
                bool plain = false;
                rowBytes(kept, bytes.constData(), limit, &byteEnds, char(delimiter), plain);
                QCOMPARE(QByteArray(kept.data, kept.size), cut);
                QCOMPARE(kept.toByteArray(), cut);
                QCOMPARE(kept.data, bytes.constData()); // read where the reader holds them
                QCOMPARE(listOf(byteEnds), plainEnds(copied, delimiter));
                QCOMPARE(plain, QString::fromLatin1(cut) == copied);
                byteFieldEnds(kept.data, kept.size, char(delimiter), byteEnds);
                QCOMPARE(listOf(byteEnds), plainEnds(copied, delimiter));
                // Told whether some field begins or ends with a blank, so that
                // the fields of a row without one are taken untrimmed.
                bool blankAtEdge = false;
                if (!copied.isEmpty())
                    for (const QString& field : copied.split(QChar(delimiter)))
                        blankAtEdge = blankAtEdge || field.startsWith(u' ') || field.endsWith(u' ');
                QCOMPARE(kept.blankAtEdge, blankAtEdge);
            }
        }
    }

    // The same over the wire: code-page characters, empty fields, a row at
    // the 512-byte read size and rows past it.
    void replyRowsAsBufferCopy_data()
    {
        QTest::addColumn<int>("path");
        for (const RowPath path : rowPaths())
            QTest::addRow("path %s", rowPathName(path)) << int(path);
    }
    void replyRowsAsBufferCopy()
    {
        QFETCH(int, path);
        const ForcedRowPath forced{RowPath(path)};
        QVERIFY(forced.forced());
        const QStringList rows{
            QStringLiteral("Verð 5€ – „gæsalappir“ ‰ Šš Žž Ÿ ƒ † ‡ ˆ ‹ › ™ • … ;"),
            QStringLiteral(";; ;;"),
            QString(511, u'x') + QStringLiteral("€"),
            QString(510, u'y') + QStringLiteral("Þ€Œ"),
            QString(600, u'z'),
            QStringLiteral("síðast;"),
        };
        QString script;
        for (const QString& row : rows)
            script += QStringLiteral("row ") + row + QLatin1Char('\n');
        ServerFixture fx(answerTo(315, script));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        QStringList read;
        for (const ReplyRow& row : Reply(315, argText({"X"}), gRadafjoldi, 512))
            read << row.line();
        QStringList expected;
        for (const QString& row : rows)
            expected << connector::fromCodePage(connector::toCodePage(row).left(512));
        QCOMPARE(read, expected);
        QCOMPARE(read.at(2).size(), 512);
        QCOMPARE(read.at(3).size(), 512);
        QCOMPARE(read.at(4).size(), 512);
    }

    // The range's rows split at the delimiter the caller gives: one the
    // reader notes as it reads the row, or one it cannot (the code page's
    // "€" is a byte of its own), found on first use; every row as a plain
    // split of its text reads it.
    // Read as bytes (as a grid fill reads them), each row's text and fields
    // are made from its bytes when asked for, and are the same; so are
    // those of rows held until the reply is whole, and the fields a fill
    // reads of either kind of row. So by every path rows are decoded by.
    void replyRowsSplitAt_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<bool>("asBytes");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("path");
        for (const RowPath path : rowPaths()) {
            for (const bool asBytes : {false, true})
                for (const char* delimiter : {";", "|", "þ", "€"})
                    QTest::addRow("%s%s, path %s", delimiter, asBytes ? ", read as bytes" : "", rowPathName(path))
                        << QString::fromUtf8(delimiter) << asBytes << false << int(path);
            for (const char* delimiter : {";", "|", "þ", "€"})
                QTest::addRow("%s, held whole, path %s", delimiter, rowPathName(path))
                    << QString::fromUtf8(delimiter) << true << true << int(path);
        }
    }
    // Held rows keep the field ends the reader noted where they fit in 16
    // bits and find them again where they do not: rows either side of that
    // size read alike.
    void replyRowsSplitAt()
    {
        QFETCH(QString, delimiter);
        QFETCH(bool, asBytes);
        QFETCH(bool, held);
        QFETCH(int, path);
        const ForcedRowPath forced{RowPath(path)};
        QVERIFY(forced.forced());
        QStringList rows{
            QStringLiteral("1# Þórsgata 5 ##Š€„ ‰#"),
            QStringLiteral("#"),
            QStringLiteral("eitt"),
            QString(40, u'x') + u'#' + QString(30, u'y') + QStringLiteral("#Ÿ#"),
            QString(33, u'#'),
            QString(520, u'#'),
        };
        const int readSize = held ? 70000 : 512;
        if (held)
            rows << QString(65533, u'z') + u'#' << QString(40000, u'x') + u'#' + QString(30000, u'y') + u'#';
        for (QString& row : rows)
            row.replace(u'#', delimiter);
        QString script;
        for (const QString& row : rows)
            script += QStringLiteral("row ") + row + QLatin1Char('\n');
        ServerFixture fx(answerTo(315, script));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        Reply reply(315, argText({"X"}), gRadafjoldi, readSize);
        if (asBytes)
            reply.asBytes();
        reply.splitAt(delimiter.front());
        int at = 0;
        const auto check = [&](const ReplyRow& row) {
            // The bytes stand for the text only where none is the code page's own.
            QCOMPARE(row.hasPlainBytes(), asBytes && delimiter != u"€" && !rows.value(at).contains(u'Š') &&
                                              !rows.value(at).contains(u'Ÿ'));
            const QString expected = rows.value(at++).left(readSize);
            QCOMPARE(row.line(), expected);
            const QStringList pieces = expected.split(delimiter);
            QCOMPARE(row.fieldCount(), pieces.size());
            for (int n = 0; n <= pieces.size() + 1; ++n) {
                QCOMPARE(row.raw(n).toString(), pieces.value(n - 1));
                QCOMPARE(row[n].toString(), pieces.value(n - 1).trimmed());
                QCOMPARE(row.rawField(n).toString(), pieces.value(n - 1));
                QCOMPARE(row.field(n).toString(), pieces.value(n - 1).trimmed());
            }
        };
        if (held) {
            HeldReply whole;
            QVERIFY(whole.readAll(reply));
            QCOMPARE(whole.size(), rows.size());
            for (const ReplyRow& row : whole)
                check(row);
            QCOMPARE(at, rows.size());
            return;
        }
        for (const ReplyRow& row : reply)
            check(row);
        QCOMPARE(at, rows.size());
        // Past the end the row is empty: no field of the last row is left
        // pointing into it.
        QVERIFY(reply.row().line().isEmpty());
        QCOMPARE(reply.row().fieldCount(), 0);
        QVERIFY(reply.row().raw(2).isEmpty());
    }

    // A row kept past the reader (a report keeps every row of a reply)
    // keeps its text and fields: a row read as bytes shares the array of
    // the batch it lay in, which the next batch and the next request replace.
    void copiedRowsOutliveTheReader_data()
    {
        QTest::addColumn<bool>("asBytes");
        QTest::addColumn<int>("count");
        QTest::newRow("text, one batch") << false << 3;
        QTest::newRow("bytes, one batch") << true << 3;
        QTest::newRow("bytes, across batches") << true << 3 * gRadafjoldi + 1;
    }
    void copiedRowsOutliveTheReader()
    {
        QFETCH(bool, asBytes);
        QFETCH(int, count);
        const auto rowText = [](int n) { return QStringLiteral("%1; Þórsgata %1 ;;Íbúð").arg(n); };
        QString script;
        for (int n = 1; n <= count; ++n)
            script += QStringLiteral("row ") + rowText(n) + QLatin1Char('\n');
        ServerFixture fx(answerTo(315, script) + answerTo(316, QStringLiteral("row next;\n")));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        QList<ReplyRow> kept;
        {
            Reply reply(315, argText({"X"}), gRadafjoldi, 512);
            if (asBytes)
                reply.asBytes();
            for (const ReplyRow& row : reply) {
                kept.append(row);
                ReplyRow assigned;
                assigned = row;
                QCOMPARE(assigned.line(), row.line());
            }
        }
        QCOMPARE(kept.size(), count);
        Reply next(316, argText({"Y"}), gRadafjoldi, 512);
        QVERIFY(next.ok());
        for (const ReplyRow& row : next)
            QCOMPARE(row.line(), QStringLiteral("next;"));
        for (int n = 1; n <= count; ++n) {
            const ReplyRow& row = kept.at(n - 1);
            QCOMPARE(row.hasPlainBytes(), asBytes);
            QCOMPARE(row.line(), rowText(n));
            QCOMPARE(row.fieldCount(), 4);
            QCOMPARE(row[2].toString(), QStringLiteral("Þórsgata %1").arg(n));
            QCOMPARE(row.rawField(2).toString(), QStringLiteral(" Þórsgata %1 ").arg(n));
            QCOMPARE(row.field(3).toString(), QString());
            QCOMPARE(row.number(1), n);
        }
    }

    // A field holding the separator or a line break would move every field
    // after it: the request is not sent, and the fault is reported once.
    // A row record may hold ";", its own separators, but no line break.
    void fieldWithSeparatorSendsNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("refusedInRecord");
        QTest::newRow("a;b") << "a;b" << false;
        QTest::newRow("line feed") << "a\nb" << true;
        QTest::newRow("carriage return") << "a\rb" << true;
    }
    void fieldWithSeparatorSendsNothing()
    {
        QFETCH(QString, field);
        QFETCH(bool, refusedInRecord);
        ServerFixture fx(answerTo(315, QStringLiteral("row 1;")));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        QStringList shown;
        setMessageHandlers(
            {.box = {}, .systemBox = [&](const QString& text, const QString&) { shown << text; }});
        const int before = int(fx.server.requestLines().size());
        Reply reply(315, argText({QStringLiteral("L100345"), field, 312}), gRadafjoldi);
        QVERIFY(!reply.ok());
        QVERIFY(reply.begin() == reply.end());
        // The same text joined to others is refused all the same.
        QVERIFY(KallaABeidni(315, QStringLiteral("x;") + argText({field}), 0) != 0);
        const QString record = keyRowUserText({"L100345"}, field + u';');
        setMessageHandlers({});
        QCOMPARE(fx.server.requestLines().size(), before);
        QCOMPARE(shown, QStringList(refusedInRecord ? 3 : 2, QStringLiteral("Villa: 380 Ógilt gildi")));
        if (refusedInRecord)
            QVERIFY(isRefusedRequestText(record));
        else
            QCOMPARE(record, argText({"L100345", ArgField::joined(field), gNotandanumer}));
    }

    // The rows of a request sent straight through the connector.
    void pendingRows()
    {
        ServerFixture fx(answerTo(445, QStringLiteral("row 7;\nrow 8;")));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        QVERIFY(beidniBeint(445, QStringLiteral(";"), gRadafjoldi) > 0);
        QList<int> numbers;
        for (const ReplyRow& row : Reply::pending())
            numbers << row.number(1);
        QCOMPARE(numbers, (QList<int>{7, 8}));
    }
};

QTEST_MAIN(TestReply)
#include "tst_reply.moc"
