// The stand-in's scenario parser: any text either parses or is refused with
// the line named, and a parsed scenario answers.

#include "fuzzcheck.h"
#include "standin/scenario.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

// The rows the "rows N" statements of a text ask for, counted wherever the
// word stands in a line: a statement may follow a row's conditions ("when
// a rows N TEXT"). The parser makes every row it is asked for (up to its
// limit of ten million a statement), which takes seconds and a gigabyte
// under the sanitizers: time spent on size, not on finding faults, so the
// fuzzer keeps to ten thousand. Any word "rows" counts, so the sum is never
// less than what the parser would make.
qint64 askedRows(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    qint64 rows = 0;
    for (const QString& line : text.split('\n')) {
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (words.at(i) == QLatin1String("rows"))
                rows += std::max(0, words.at(i + 1).toInt());
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (askedRows(text) > 10000)
        return 0;
    standin::Scenario scenario;
    QString error;
    if (!scenario.parse(text, &error)) {
        FUZZ_CHECK(error.startsWith(QStringLiteral("line ")));
        return 0;
    }
    for (int number : {0, 1, 111, 664, 777})
        scenario.answerRequest(number, QStringLiteral("a;b;"));
    scenario.answerOpen(QStringLiteral("RBkorvale"), QStringLiteral("gestir"));
    return 0;
}
