#pragma once

#include <QByteArray>
#include <QString>

namespace connector {

// Texts cross the wire and the connector's buffers in the system's 8-bit code
// page, one byte for each character. Characters it cannot hold become "?"
// (the request layer composes decomposed letters and refuses the rest
// before they come here).
QByteArray toCodePage(const QString& text);
QString fromCodePage(const QByteArray& bytes);
QString fromCodePage(const char* bytes, qsizetype length);

} // namespace connector
