#include "core/numberreader.h"

#include <QString>
#include <QVarLengthArray>

#include <cmath>
#include <type_traits>

namespace core {

namespace {

using Room = QVarLengthArray<char16_t, 64>;

QStringView widened(QLatin1StringView s, Room& room)
{
    room.resize(s.size());
    for (qsizetype i = 0; i < s.size(); ++i)
        room[i] = uchar(s.data()[i]);
    return {room.constData(), room.size()};
}

// Calls f with the field as a view of its own kind; a field of UTF-8 (no
// reply gives one) as text.
template <class F> bool withField(QAnyStringView s, F&& f)
{
    return s.visit([&f](auto v) {
        if constexpr (std::is_same_v<decltype(v), QUtf8StringView>)
            return f(QStringView(QString::fromUtf8(v.data(), v.size())));
        else
            return f(v);
    });
}

} // namespace

namespace numberreader {

bool wholeByQt(QStringView s, int& value)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

bool decimalByQt(QStringView s, double& value)
{
    // The comma is the register's decimal sign as often as the point.
    Room room;
    if (s.contains(u',')) {
        room.resize(s.size());
        for (qsizetype i = 0; i < s.size(); ++i)
            room[i] = s[i] == u',' ? u'.' : s[i].unicode();
        s = QStringView(room.constData(), room.size());
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool wholeByQt(QLatin1StringView s, int& value)
{
    Room room;
    return wholeByQt(widened(s, room), value);
}

bool decimalByQt(QLatin1StringView s, double& value)
{
    Room room;
    return decimalByQt(widened(s, room), value);
}

} // namespace numberreader

bool readDigits(QAnyStringView s, qsizetype most, qint64& value)
{
    return withField(s, [&](auto v) { return readDigits(v, most, value); });
}

bool readWhole(QAnyStringView s, int& value)
{
    return withField(s, [&](auto v) { return readWhole(v, value); });
}

bool readDecimal(QAnyStringView s, double& value)
{
    return withField(s, [&](auto v) { return readDecimal(v, value); });
}

} // namespace core
