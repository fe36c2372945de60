#pragma once

#include <QByteArray>
#include <QString>

namespace connector {

// Texts cross the wire and the connector's buffers in the system's 8-bit code
// page. Characters it cannot hold become "?".
QByteArray toCodePage(const QString& text);
QString fromCodePage(const QByteArray& bytes);
QString fromCodePage(const char* bytes, qsizetype length);

} // namespace connector
