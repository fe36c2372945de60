#pragma once

#include "core/numberreader.h"
#include "grid/palette.h"

#include <QAnyStringView>
#include <QColor>
#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <type_traits>

// What the parcel lists' compose steps read their fields with: a field as
// core::ReplyRow::field gives it, a view of the row's bytes or of its text,
// read by one routine whatever its kind.
namespace parcels {

// Calls f(view) with the field as the view of its own kind (QLatin1StringView
// or QStringView); a fill never reads a field as UTF-8.
template <class F> decltype(auto) withView(QAnyStringView field, F&& f)
{
    return field.visit([&f](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            return f(QStringView());
        else
            return f(view);
    });
}

// The character at `i` of a view of either kind.
inline char16_t unitAt(QStringView v, qsizetype i)
{
    return v.utf16()[i];
}
inline char16_t unitAt(QLatin1StringView v, qsizetype i)
{
    return uchar(v.data()[i]);
}

// A field against a short plain text, compared where it lies: a list
// decides on fields of a character or two, row by row.
template <qsizetype N> bool fieldIs(QAnyStringView field, const char (&text)[N])
{
    return withView(field, [&text](auto v) {
        if (v.size() != N - 1)
            return false;
        for (qsizetype i = 0; i < N - 1; ++i)
            if (unitAt(v, i) != char16_t(uchar(text[i])))
                return false;
        return true;
    });
}

// A view without its leading and trailing blanks.
using core::withoutBlanks;

// A short text as a view of the kind `View`: its bytes or its characters.
template <class View> constexpr View literalView(const char* bytes, const char16_t* text)
{
    if constexpr (std::is_same_v<View, QLatin1StringView>)
        return QLatin1StringView(bytes);
    else
        return QStringView(text);
}

// The view as text: itself, or its bytes widened into `room`.
using WideRoom = QVarLengthArray<char16_t, 64>;
inline QStringView asText(QAnyStringView field, WideRoom& room)
{
    return withView(field, [&room](auto v) -> QStringView {
        if constexpr (std::is_same_v<decltype(v), QStringView>) {
            return v;
        } else {
            room.resize(v.size());
            for (qsizetype i = 0; i < v.size(); ++i)
                room[i] = uchar(v.data()[i]);
            return {room.constData(), room.size()};
        }
    });
}

// The palette colour of a number 0-15 (grid::QBColor), made once; an
// invalid colour for any other number. A colour made for every row of a
// list costs more than the row's texts.
inline const QColor& listColour(int n)
{
    static const std::array<QColor, 17> palette = [] {
        std::array<QColor, 17> p;
        for (int i = 0; i < 16; ++i)
            p[size_t(i)] = grid::QBColor(i);
        return p;
    }();
    return palette[n >= 0 && n <= 15 ? size_t(n) : 16];
}

} // namespace parcels
