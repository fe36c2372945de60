#pragma once

#include <QString>

namespace https {

// Error 9, "Subscript out of range": the one error of the Base64 decoder and
// of the string builder. It is a result the caller tests, never thrown.
inline constexpr int kUtanSvids = 9;
inline QString utanSvidsTexti()
{
    return QStringLiteral("Subscript out of range");
}

} // namespace https
