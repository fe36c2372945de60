#include "core/check.h"

#include "core/errortexts.h"
#include "core/request.h"

namespace core {

void reportBroken(int number, const QString& text, const char* where)
{
    SkrifaLogg(QString::fromLatin1(where) + QStringLiteral(": ") + text + QLatin1Char(' '));
    BirtaVillu(number, text);
}

namespace {
// A noncharacter: no typed text, file or reply holds it.
constexpr char16_t RefusedMark = 0xFFFF;
} // namespace

QString refusedRequestText()
{
    return QString(QChar(RefusedMark));
}

bool isRefusedRequestText(QStringView text)
{
    return text.contains(QChar(RefusedMark));
}

} // namespace core
