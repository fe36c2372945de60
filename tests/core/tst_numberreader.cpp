/*
 * Checks the readers that turn a reply field into a whole number, a decimal or a run of digits. A
 * row is first held against Qt's own conversions, so that a wrong expectation in the table shows
 * up before a reader is blamed. The readers then get the field as text and, where it fits Latin-1,
 * again as bytes. The limit on the number of digits has a table of its own.
 */
#include "core/numberreader.h"

#include <QTest>

#include <cmath>

namespace {

// The field as the reply gives it: its bytes where it is Latin-1, else its
// text; the reader must read both forms alike.
struct Forms {
    // toLatin1 loses characters outside Latin-1, so a round trip that gives back the same text
    // shows that the bytes are faithful. latin1 is worked out from the member bytes, which
    // therefore has to stay declared before it.
    explicit Forms(const QString& text)
        : text(text), bytes(text.toLatin1()), latin1(text == QString::fromLatin1(bytes))
    {
    }
    QString text;
    QByteArray bytes;
    bool latin1;
};

} // namespace

class TestNumberReader : public QObject {
    Q_OBJECT
private slots:
    // Each field reads as QString::toInt and QString::toDouble read it (a
    // decimal comma as the point), finite numbers only, from its bytes and
    // from its text alike; digits are digits and nothing else.
    void reader_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("isWhole");
        QTest::addColumn<int>("whole");
        QTest::addColumn<bool>("isDecimal");
        QTest::addColumn<double>("decimal");
        QTest::addColumn<bool>("isDigits"); // at most 15
        // The typed parameters turn each value into its column's type. Streamed directly, 12345
        // would go in as an int and not match the double column.
        const auto row = [](const char* name, const QString& field, bool isWhole, int whole, bool isDecimal,
                            double decimal, bool isDigits) {
            QTest::newRow(name) << field << isWhole << whole << isDecimal << decimal << isDigits;
        };
        row("digits", "12345", true, 12345, true, 12345, true);
        row("noughts first", "007", true, 7, true, 7, true);
        row("nought", "0", true, 0, true, 0, true);
        row("minus", "-42", true, -42, true, -42, false);
        row("plus", "+42", true, 42, true, 42, false);
        // The whole number is plain 0, but the decimal keeps its sign. As -0.0 equals 0.0,
        // reader() compares the sign bits as well.
        row("minus nought", "-0", true, 0, true, -0.0, false);
        // Blanks round the number are allowed for whole numbers and decimals but not for digits.
        row("blanks round", "  42 ", true, 42, true, 42, false);
        row("tab and line end round", "\t42\r\n", true, 42, true, 42, false);
        row("blank inside", "4 2", false, 0, false, 0, false);
        row("ten digits within int", "2147483647", true, 2147483647, true, 2147483647, true);
        row("ten noughts and a digit", "0000000005", true, 5, true, 5, true);
        // One more than the largest int, 2147483647: no whole number, yet a decimal and ten plain
        // digits.
        row("past int", "2147483648", false, 0, true, 2147483648.0, true);
        row("below int", "-2147483649", false, 0, true, -2147483649.0, false);
        row("point", "812.5", false, 0, true, 812.5, false);
        row("comma", "812,5", false, 0, true, 812.5, false);
        row("negative comma", "-0,25", false, 0, true, -0.25, false);
        row("point first", ".5", false, 0, true, 0.5, false);
        row("point last", "5.", false, 0, true, 5, false);
        row("two points", "1.2.3", false, 0, false, 0, false);
        // With the comma turned into a point this is "1.234.5", which has two points and is no
        // number.
        row("point and comma", "1.234,5", false, 0, false, 0, false);
        row("exponent", "1e3", false, 0, true, 1000, false);
        row("comma and exponent", "1,5e3", false, 0, true, 1500, false);
        row("fifteen digits and places", "12345678901.2345", false, 0, true, 12345678901.2345, false);
        // One digit past the limit of 15 that reader() passes, so it is not read as digits, while
        // the decimal still is.
        row("sixteen digits", "1234567890123456", false, 0, true, 1234567890123456.0, false);
        row("nineteen digits", "1234567890123456789", false, 0, true, 1234567890123456789.0, false);
        row("a tenth", "0.1", false, 0, true, 0.1, false);
        row("past double", "1e400", false, 0, false, 0, false);
        row("infinity", "inf", false, 0, false, 0, false);
        row("not a number", "nan", false, 0, false, 0, false);
        row("empty", "", false, 0, false, 0, false);
        row("blanks", "   ", false, 0, false, 0, false);
        row("sign alone", "-", false, 0, false, 0, false);
        row("two signs", "+-5", false, 0, false, 0, false);
        row("letter after", "12a", false, 0, false, 0, false);
        row("hexadecimal", "0x1A", false, 0, false, 0, false);
        row("thousands comma and point", "1,234.5", false, 0, false, 0, false);
        // This letter fits Latin-1, so the row also goes through the byte readers; the digits in
        // the next row do not fit and are read as text only.
        row("Latin-1 letter", "1\u00bd", false, 0, false, 0, false);
        row("digits of another script", "\u0661\u0662", false, 0, false, 0, false);
    }

    void reader()
    {
        QFETCH(QString, field);
        QFETCH(bool, isWhole);
        QFETCH(int, whole);
        QFETCH(bool, isDecimal);
        QFETCH(double, decimal);
        QFETCH(bool, isDigits);
        const Forms f(field);

        // Qt's own conversions agree with the row.
        bool ok = false;
        const int qtWhole = field.toInt(&ok);
        QCOMPARE(ok, isWhole);
        if (ok)
            QCOMPARE(qtWhole, whole);
        const double qtDecimal = QString(field).replace(u',', u'.').toDouble(&ok);
        QCOMPARE(ok && std::isfinite(qtDecimal), isDecimal);

        int w = -1;
        QCOMPARE(core::readWhole(QStringView(f.text), w), isWhole);
        // The value is compared only after a successful read; what a refused field leaves in w is
        // not laid down here.
        if (isWhole)
            QCOMPARE(w, whole);
        double d = -1;
        QCOMPARE(core::readDecimal(QStringView(f.text), d), isDecimal);
        if (isDecimal) {
            QCOMPARE(d, decimal);
            QCOMPARE(std::signbit(d), std::signbit(decimal));
        }
        qint64 digits = -1;
        QCOMPARE(core::readDigits(QStringView(f.text), 15, digits), isDigits);
        if (isDigits)
            QCOMPARE(digits, qint64(field.toLongLong()));

        if (f.latin1) {
            const QLatin1StringView bytes(f.bytes);
            int wb = -1;
            double db = -1;
            qint64 gb = -1;
            QCOMPARE(core::readWhole(bytes, wb), isWhole);
            QCOMPARE(core::readDecimal(bytes, db), isDecimal);
            QCOMPARE(core::readDigits(QAnyStringView(bytes), 15, gb), isDigits);
            if (isWhole)
                QCOMPARE(wb, whole);
            if (isDecimal)
                QCOMPARE(db, decimal);
            if (isDigits)
                QCOMPARE(gb, digits);
        }
    }

    // Digits only: as many as the caller allows, and 18 at most.
    void digitCount_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("most");
        QTest::addColumn<qint64>("value"); // -1: not read
        QTest::newRow("at the limit") << "1234" << 4 << qint64(1234);
        QTest::newRow("one past it") << "12345" << 4 << qint64(-1);
        QTest::newRow("eighteen") << "123456789012345678" << 20 << qint64(123456789012345678);
        // This number would still fit a qint64, whose top is 9223372036854775807. It is refused
        // for its 19 digits, although the caller allows 20.
        QTest::newRow("nineteen") << "1234567890123456789" << 20 << qint64(-1);
        QTest::newRow("blank after") << "12 " << 4 << qint64(-1);
    }

    void digitCount()
    {
        QFETCH(QString, field);
        QFETCH(int, most);
        QFETCH(qint64, value);
        qint64 v = -1;
        // No run of digits is negative, so -1 in the table can stand for a refusal.
        QCOMPARE(core::readDigits(QAnyStringView(field), most, v), value >= 0);
        if (value >= 0)
            QCOMPARE(v, value);
    }
};

QTEST_MAIN(TestNumberReader)
#include "tst_numberreader.moc"
