/*
 * Exercises cStringBuilder through its public calls: content, length, capacity, chunk size and
 * search. The two tables, steps_data and find_data, pair inputs with expected values; QtTest runs
 * steps or find once per row on a new builder, so rows can't influence one another. The remaining
 * tests need several calls in sequence and are written out. Expected capacities count characters
 * in whole chunks, of 8192 unless a test sets another size.
 */
#include "https/cStringBuilder.h"
#include "https/outofrange.h"

#include <QTest>

#include <functional>

using https::cStringBuilder;

namespace {

struct Outcome {
    QString text;
    qsizetype capacity = 0;
};

} // namespace

// QFETCH takes the lambdas out of a QVariant, which needs this std::function type as a metatype.
// The macro must stand at global scope, before the type is first used as a column.
Q_DECLARE_METATYPE(std::function<int(cStringBuilder&)>)

class TestStringBuilder : public QObject {
    Q_OBJECT
private slots:
    // Each row: a start content, one step, the step's result, and the
    // content and capacity after it.
    void steps_data()
    {
        using Step = std::function<int(cStringBuilder&)>;
        QTest::addColumn<QString>("start");
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("after");
        // The rows cast their capacities to qsizetype because QtTest checks a streamed value
        // against the column's type and aborts on a plain int. A char literal such as "ab" is
        // accepted for a QString column.
        QTest::addColumn<qsizetype>("capacity");

        const QString k10000(10000, u'x');
        // 10000 / 8192 rounds up to 2 chunks, and 2 * 8192 = 16384.
        QTest::newRow("10000 characters take two chunks")
            << QString() << Step([](cStringBuilder& b) { b.Append(QString(10000, u'x')); return 0; }) << 0 << k10000
            << qsizetype(16384);
        QTest::newRow("one more does not grow")
            << k10000 << Step([](cStringBuilder& b) { b.Append(QStringLiteral("y")); return 0; }) << 0
            << k10000 + 'y' << qsizetype(16384);
        QTest::newRow("appending nothing")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { b.Append(QString()); return 0; }) << 0 << "ab"
            << qsizetype(8192);
        QTest::newRow("append with a line end")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { b.AppendNL(QStringLiteral("c")); return 0; })
            << 0 << "abc\r\n" << qsizetype(8192);
        QTest::newRow("insert at the start")
            << QStringLiteral("bc") << Step([](cStringBuilder& b) { return b.Insert(0, QStringLiteral("a")); }) << 0
            << "abc" << qsizetype(8192);
        QTest::newRow("insert in the middle")
            << QStringLiteral("ad") << Step([](cStringBuilder& b) { return b.InsertByVal(1, QStringLiteral("bc")); })
            << 0 << "abcd" << qsizetype(8192);
        // Insert counts positions from 0, so 2 lies just behind the last of two characters and is
        // still valid. Position 3, in the next row, is refused with kUtanSvids and changes
        // nothing.
        QTest::newRow("insert at Length appends")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { return b.Insert(2, QStringLiteral("c")); }) << 0
            << "abc" << qsizetype(8192);
        QTest::newRow("insert past Length")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { return b.Insert(3, QStringLiteral("c")); })
            << https::kUtanSvids << "ab" << qsizetype(8192);
        QTest::newRow("insert at a negative position")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { return b.Insert(-1, QStringLiteral("c")); })
            << https::kUtanSvids << "ab" << qsizetype(8192);
        // 8190 + 3 = 8193, one character more than a chunk holds, so a second chunk is taken.
        QTest::newRow("insert that grows")
            << QString(8190, u'x') << Step([](cStringBuilder& b) { return b.Insert(1, QStringLiteral("abc")); }) << 0
            << 'x' + QStringLiteral("abc") + QString(8189, u'x') << qsizetype(16384);
        QTest::newRow("remove from the middle")
            << QStringLiteral("abcd") << Step([](cStringBuilder& b) { return b.Remove(1, 2); }) << 0 << "ad"
            << qsizetype(8192);
        QTest::newRow("remove nothing at Length")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { return b.Remove(2, 0); }) << 0 << "ab"
            << qsizetype(8192);
        // A count that runs past the end is refused whole, not cut down to the two characters
        // there are.
        QTest::newRow("remove Length + 1")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { return b.Remove(0, 3); }) << https::kUtanSvids
            << "ab" << qsizetype(8192);
        // Start 2 is valid, as the row with count 0 shows; the negative count alone causes the
        // refusal.
        QTest::newRow("remove a negative count")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { return b.Remove(2, -1); }) << https::kUtanSvids
            << "ab" << qsizetype(8192);
        // Appending an empty text keeps the 8192; assigning one gives the room back.
        QTest::newRow("the empty text empties the buffer")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { b.TheString(QString()); return 0; }) << 0 << ""
            << qsizetype(0);
        QTest::newRow("a new content takes whole chunks")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { b.TheString(QString(9000, u'z')); return 0; })
            << 0 << QString(9000, u'z') << qsizetype(16384);
        QTest::newRow("clear")
            << QStringLiteral("ab") << Step([](cStringBuilder& b) { b.Clear(); return 0; }) << 0 << "" << qsizetype(0);
    }
    void steps()
    {
        using Step = std::function<int(cStringBuilder&)>;
        QFETCH(QString, start);
        QFETCH(Step, step);
        QFETCH(int, result);
        QFETCH(QString, after);
        QFETCH(qsizetype, capacity);
        cStringBuilder b;
        b.Append(start);
        // The step runs once, before the getters are read. Steps that call a method without a
        // result return 0 to fit the int column.
        QCOMPARE(step(b), result);
        QCOMPARE(b.toString(), after);
        QCOMPARE(b.Length(), after.size());
        QCOMPARE(b.Capacity(), capacity);
    }

    void newBuilderIsEmpty()
    {
        cStringBuilder b;
        // Qt compares a null and an empty QString as equal, so this doesn't tell the two apart.
        QCOMPARE(b.toString(), QString());
        QCOMPARE(b.Length(), 0);
        QCOMPARE(b.Capacity(), 0);
        QCOMPARE(b.ChunkSize(), 8192);
    }

    void clearKeepsTheChunk()
    {
        cStringBuilder b;
        b.setChunkSize(100);
        b.Append(QStringLiteral("abc"));
        QCOMPARE(b.Capacity(), 100);
        b.Clear();
        QCOMPARE(b.ChunkSize(), 100);
        b.setChunkSize(0); // refused
        QCOMPARE(b.ChunkSize(), 100);
        // 250 characters at 100 a chunk need 3 chunks, which shows that neither Clear nor the
        // refused 0 changed the size used for growth.
        b.Append(QString(250, u'a'));
        QCOMPARE(b.Capacity(), 300);
    }

    void heapMinimizeLeavesAtMostOneChunk()
    {
        cStringBuilder b;
        const QString text = QString(40000, u'a') + QStringLiteral("end");
        b.Append(text);
        // The text has 40003 characters: 4 chunks hold only 32768, so 5 are taken.
        QCOMPARE(b.Capacity(), 5 * 8192);
        // 40003 - 39990 leaves 13 characters, ten a's and "end".
        QCOMPARE(b.Remove(10, 39990), 0);
        b.HeapMinimize();
        // Bounds the spare room instead of naming a capacity: between 1 and 8192 characters may
        // stay free.
        const qsizetype spare = b.Capacity() - b.Length();
        QVERIFY2(spare > 0 && spare <= b.ChunkSize(), qPrintable(QString::number(spare)));
        QCOMPARE(b.toString(), QString(10, u'a') + QStringLiteral("end"));
        // Within one chunk of spare room nothing changes.
        const qsizetype before = b.Capacity();
        b.HeapMinimize();
        QCOMPARE(b.Capacity(), before);
    }

    void find_data()
    {
        // from and position count from 1, with 0 for not found, whereas Insert and Remove count
        // from 0. compare is 0 for exact case and 1 to ignore it.
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("sought");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<int>("compare");
        QTest::addColumn<qsizetype>("position");
        QTest::newRow("second character") << "ab" << "b" << qsizetype(1) << 0 << qsizetype(2);
        // The spare room is blanks; a blank is not in the content.
        QTest::newRow("never in the spare room") << "ab" << " " << qsizetype(1) << 0 << qsizetype(0);
        // Blanks follow the b in the buffer, so a search over the whole capacity would find this
        // at 2.
        QTest::newRow("not across the end") << "ab" << "b " << qsizetype(1) << 0 << qsizetype(0);
        QTest::newRow("start 0 is 1") << "abab" << "a" << qsizetype(0) << 0 << qsizetype(1);
        // The a at 1 is skipped; the result 3 counts from the start of the content, not from the
        // given start.
        QTest::newRow("from a later start") << "abab" << "a" << qsizetype(2) << 0 << qsizetype(3);
        QTest::newRow("start past the end") << "abab" << "a" << qsizetype(9) << 0 << qsizetype(0);
        QTest::newRow("exact case") << "aB" << "b" << qsizetype(1) << 0 << qsizetype(0);
        QTest::newRow("case ignored") << "aB" << "b" << qsizetype(1) << 1 << qsizetype(2);
    }
    void find()
    {
        QFETCH(QString, content);
        QFETCH(QString, sought);
        QFETCH(qsizetype, from);
        QFETCH(int, compare);
        QFETCH(qsizetype, position);
        cStringBuilder b;
        b.Append(content);
        QCOMPARE(b.Find(sought, from, compare), position);
    }
};

QTEST_GUILESS_MAIN(TestStringBuilder)
#include "tst_stringbuilder.moc"
