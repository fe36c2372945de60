/*
 * Checks JSON_Parse by writing its tree as compact text and comparing that with the expected text.
 * Two describers share one notation: one walks the JsonValue tree, the other walks Qt's
 * QJsonValue, so the corpus test can hold one reader against the other by comparing strings. The
 * table rows cover name folding, accepted roots, truncated input and numbers, and further tests
 * cover deep nesting and lookups that miss. The corpus test finds its files through the
 * environment variable KORVALE_SOURCE_DIR.
 */
#include "https/json.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>

using https::JSON_Parse;
using https::JsonValue;

namespace {

// The tree as compact text: nothing, null, true/false, numbers by NumberText,
// "texts", [elements] and {KEY:value} with the keys sorted.
QString describe(const JsonValue& v)
{
    switch (v.kind()) {
    case JsonValue::Kind::Nothing:
        return QStringLiteral("nothing");
    case JsonValue::Kind::Null:
        return QStringLiteral("null");
    case JsonValue::Kind::Boolean:
        return v.Boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Kind::Number:
        return v.NumberText();
    case JsonValue::Kind::Text:
        // The text goes in unescaped, so expected strings hold the decoded characters: a quote or
        // line break inside a text appears raw.
        return '"' + v.Text() + '"';
    case JsonValue::Kind::List: {
        QStringList parts;
        // Positions run from 1 to Count(), not from 0.
        for (int n = 1; n <= v.Count(); ++n)
            parts << describe(v.Item(n));
        return '[' + parts.join(',') + ']';
    }
    case JsonValue::Kind::Dictionary: {
        QStringList keys = v.Keys();
        // Sorting makes the result independent of the order in which Keys() returns the names, and
        // it matches the order describeQt produces.
        keys.sort();
        QStringList parts;
        for (const QString& k : keys)
            parts << k + ':' + describe(v.Item(k));
        return '{' + parts.join(',') + '}';
    }
    }
    return QString();
}

// Qt's reading of the same text, told the same way: keys folded as the
// tree folds them (the first of names that fold alike kept), numbers as the
// tree writes them.
QString describeQt(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // toInteger gives 0 for a value that is no whole number, so 2.5 fails both tests below and
        // is written as a decimal. For 12345678901234567 it returns the exact digits, where
        // printing the double would lose the last one.
        const qint64 i = v.toInteger();
        if (double(i) == d || (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0))
            return QString::number(double(i) == d ? i : qint64(d));
        return QLocale::c().toString(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return '"' + v.toString() + '"';
    case QJsonValue::Array: {
        QStringList parts;
        for (const QJsonValue& e : v.toArray())
            parts << describeQt(e);
        return '[' + parts.join(',') + ']';
    }
    case QJsonValue::Object: {
        QList<std::pair<QString, QString>> members;
        const QJsonObject o = v.toObject();
        // QJsonObject iterates in key order, and the stable sort keeps that order among names that
        // fold alike. For {"a":1,"A":2} Qt gives "A" first, so both become A, the 2 comes first
        // and the result is {A:2}.
        for (auto it = o.begin(); it != o.end(); ++it)
            members.append({https::jsonKey(it.key()), describeQt(it.value())});
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList parts;
        // Equal names are neighbours after the sort, so comparing with the previous one is enough
        // to drop the repeats.
        for (qsizetype i = 0; i < members.size(); ++i)
            if (i == 0 || members[i].first != members[i - 1].first)
                parts << members[i].first + ':' + members[i].second;
        return '{' + parts.join(',') + '}';
    }
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

} // namespace

class TestJson : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs an input with the tree in describe's notation; "nothing" means the parser
    // refused the whole text.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tree");

        QTest::newRow("empty text") << "" << "nothing";
        QTest::newRow("not json") << "abc" << "nothing";
        // Only an object or a list may be the root; a lone number or string is valid JSON
        // elsewhere but counts as nothing here.
        QTest::newRow("number root") << " 5" << "nothing";
        QTest::newRow("string root") << "\"x\"" << "nothing";
        QTest::newRow("empty list with blanks") << " [ ] " << "[]";
        QTest::newRow("empty object") << "\r\n{}" << "{}";
        QTest::newRow("name upper-cased") << "{\"Name\":\"x\"}" << "{NAME:\"x\"}";
        QTest::newRow("blanks leave names") << "{\"first name\":\"x\"}" << "{FIRSTNAME:\"x\"}";
        // The doubled backslashes reach the parser as JSON escapes. They are decoded to tab, CR
        // and LF first and only then dropped from the name, which leaves ABCD.
        QTest::newRow("tab CR LF leave names") << "{\"a\\tb\\r\\nc d\":1}" << "{ABCD:1}";
        QTest::newRow("scalars in order") << "[1, 2.5, \"x\", true, null]" << "[1,2.5,\"x\",true,null]";
        QTest::newRow("false") << "{\"a\":false}" << "{A:false}";
        QTest::newRow("unicode escape") << "[\"\\u00e9\"]" << QStringLiteral("[\"é\"]");
        QTest::newRow("escapes") << "[\"a\\\"b\\\\c\\/d\\ne\"]" << "[\"a\"b\\c/d\ne\"]";
        // Reading stops at the bracket that closes the root, so what follows neither spoils the
        // tree nor adds to it.
        QTest::newRow("text after the root") << "{\"a\":1}xyz" << "{A:1}";
        QTest::newRow("second root after the first") << "[1] [2]" << "[1]";
        QTest::newRow("nested") << "{\"a\":{\"b\":[1,{\"c\":null}]},\"d\":[]}" << "{A:{B:[1,{C:null}]},D:[]}";
        QTest::newRow("utf-8 text kept") << QStringLiteral("{\"þ\":\"Ábúð\"}") << QStringLiteral("{Þ:\"Ábúð\"}");
        // A reply cut short in transfer must not read as a partial tree.
        QTest::newRow("cut inside a number") << "[12" << "nothing";
        QTest::newRow("cut inside a string") << "{\"skjal\":\"JVBERi0" << "nothing";
        QTest::newRow("cut after a member") << "{\"a\":1," << "nothing";
        // Literals must match exactly and in lower case, and one bad literal discards the whole
        // tree, not just its member.
        QTest::newRow("misspelt literal") << "{\"a\": tru}" << "nothing";
        QTest::newRow("capital True") << "{\"a\": True}" << "nothing";
        QTest::newRow("unquoted name") << "{a:1}" << "nothing";
        QTest::newRow("single-quoted name") << "{'a':1}" << "nothing";
        QTest::newRow("missing comma") << "{\"a\":1 \"b\":2}" << "nothing";
        QTest::newRow("missing colon") << "{\"a\" 1}" << "nothing";
        QTest::newRow("parentheses") << "( {\"a\": 1} )" << "nothing";
        QTest::newRow("block comment") << "{\"a\": /* note */ 1}" << "nothing";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, tree);
        // The same text goes through both forms of input, QString and UTF-8 bytes, and both must
        // give the same tree.
        QCOMPARE(describe(JSON_Parse(text)), tree);
        QCOMPARE(describe(JSON_Parse(text.toUtf8())), tree);
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << "404" << "404";
        QTest::newRow("negative whole") << "-7" << "-7";
        QTest::newRow("decimal") << "2.5" << "2.5";
        QTest::newRow("whole written with a fraction") << "3.0" << "3";
        QTest::newRow("exponent") << "1e2" << "100";
        QTest::newRow("small fraction") << "-0.125" << "-0.125";
        // At this size a double can hold only even whole numbers, so the row passes only if the
        // parser keeps the digits as an integer.
        QTest::newRow("beyond double precision") << "12345678901234567" << "12345678901234567";
    }
    void numberText()
    {
        QFETCH(QString, number);
        QFETCH(QString, text);
        // The number is wrapped in a list because a bare number is not accepted as a root.
        const JsonValue v = JSON_Parse('[' + number + ']').Item(1);
        QCOMPARE(v.kind(), JsonValue::Kind::Number);
        QCOMPARE(v.NumberText(), text);
    }

    // Deep nesting must end in "nothing", not in a stack overflow.
    void deepNesting_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("open brackets") << QByteArray(100000, '[');
        // This text is well-formed JSON, so refusing it depends on a depth limit and not on a
        // missing bracket.
        QTest::newRow("balanced brackets") << QByteArray(100000, '[') + QByteArray(100000, ']');
        QByteArray objects;
        for (int i = 0; i < 50000; ++i)
            objects += "{\"a\":";
        QTest::newRow("open objects") << objects;
    }
    void deepNesting()
    {
        QFETCH(QByteArray, text);
        QVERIFY(JSON_Parse(text).isNothing());
    }

    void lookupsOfAbsentMembers()
    {
        const JsonValue root = JSON_Parse(QStringLiteral("{\"a\":null,\"b\":[1]}"));
        QVERIFY(root.HasKey("A"));
        QVERIFY(root.Item("A").isNull());
        // A member that is present with null counts as absent too, but HasKey still finds it; a
        // missing name gives nothing instead of null.
        QVERIFY(root.Item("A").isAbsent());
        QVERIFY(!root.HasKey("a")); // keys are upper case; callers convert
        QVERIFY(root.Item("C").isNothing());
        QVERIFY(root.Item(1).isNothing()); // a dictionary has no positions
        const JsonValue list = root.Item("B");
        // The list has one element, so 0 and 2 are the positions just outside it.
        QVERIFY(list.Item(0).isNothing());
        QVERIFY(list.Item(2).isNothing());
        QVERIFY(!list.HasKey("B"));
        QCOMPARE(JsonValue().Count(), 0);
        QVERIFY(JsonValue().Elements().isEmpty());
    }

    // Names equal once folded keep one value, never two members.
    void foldedNamesKeepOneValue()
    {
        const JsonValue root = JSON_Parse(QStringLiteral("{\"a\":1,\"A\":2,\" a\":3}"));
        QCOMPARE(root.Count(), 1);
        // Any of the three values passes: the test fixes that one member remains, not which one.
        QVERIFY(root.Item("A").Number() >= 1);
    }

    void arrayOfObjectsByPositionAndInOrder()
    {
        const JsonValue root = JSON_Parse(QStringLiteral(
            "{\"skjol\":[{\"Numer\":\"123/2024\",\"tegund\":\"F\"},{\"Numer\":\"7/2025\",\"tegund\":\"L\"},{\"Numer\":\"9/2025\"}]}"));
        // Item does not fold the name it is given, so callers pass it through jsonKey or write it
        // in upper case.
        const JsonValue skjol = root.Item(https::jsonKey("skjol"));
        QVERIFY(skjol.isList());
        QCOMPARE(skjol.Count(), 3);
        QCOMPARE(skjol.Item(2).Item("NUMER").Text(), QStringLiteral("7/2025"));
        QVERIFY(skjol.Item(3).Item("TEGUND").isNothing());
        QStringList numbers;
        for (const JsonValue& skjal : skjol.Elements()) {
            QVERIFY(skjal.isDictionary());
            numbers << skjal.Item("NUMER").Text();
        }
        QCOMPARE(numbers, (QStringList{"123/2024", "7/2025", "9/2025"}));
    }

    // The fuzz corpus: every text Qt's own reader takes gives the same tree
    // here, member by member; the others give nothing.
    void sameAsQtOnTheCorpus()
    {
        const QDir corpus(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/tests/fuzz/corpus/json"));
        const QStringList files = corpus.entryList(QDir::Files);
        // Without this check a wrong or unset source directory would give an empty list, and the
        // test would pass without comparing anything.
        QVERIFY(files.size() >= 5);
        for (const QString& name : files) {
            QFile f(corpus.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            QJsonParseError error;
            const QJsonDocument qt = QJsonDocument::fromJson(text, &error);
            const JsonValue ours = JSON_Parse(text);
            if (error.error != QJsonParseError::NoError) {
                // Qt rejects text after the root, while JSON_Parse ignores it, so for such files
                // the two readers may differ and nothing is compared.
                if (error.error != QJsonParseError::GarbageAtEnd)
                    QVERIFY2(ours.isNothing(), qPrintable(name));
                continue;
            }
            const QString expected = qt.isObject() ? describeQt(qt.object()) : describeQt(qt.array());
            QCOMPARE(describe(ours), expected);
        }
    }
};

// No widget is used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
