// The stand-in's scenario parser: any text either parses or is refused with
// the line named, and a parsed scenario answers.

#include "fuzzcheck.h"
#include "standin/scenario.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

// The rows the "rows N" lines of a text ask for, read as the parser reads
// them. The parser makes every row it is asked for (up to its limit of ten
// million a line), which takes seconds and a gigabyte under the sanitizers:
// time spent on size, not on finding faults, so the fuzzer keeps to a
// hundred thousand.
qint64 askedRows(const QString& text)
{
    qint64 rows = 0;
    for (const QString& line : text.split('\n')) {
        qsizetype start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        if (!line.mid(start).startsWith(QLatin1String("rows ")))
            continue;
        const QString count = line.mid(start + 5).trimmed().section(' ', 0, 0);
        rows += std::max(0, count.toInt());
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (askedRows(text) > 100000)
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
