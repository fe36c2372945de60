#include "core/check.h"

#include "core/errortexts.h"
#include "core/request.h"

namespace core {

void reportBroken(int number, const QString& text, const char* where)
{
    SkrifaLogg(QString::fromLatin1(where) + QStringLiteral(": ") + text + QLatin1Char(' '));
    BirtaVillu(number, text);
}

} // namespace core
