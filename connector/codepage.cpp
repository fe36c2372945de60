#include "connector/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace connector {

QByteArray toCodePage(const QString& text)
{
    // Encoders keep state; a fresh one per call keeps this safe to call from
    // the stand-in's worker thread as well as the user-interface thread.
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Default);
    if (!encoder.isValid())
        return text.toLatin1();
    QByteArray out = encoder(text);
    return out;
}

QString fromCodePage(const char* bytes, qsizetype length)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes, length);
    return decoder(QByteArrayView(bytes, length));
}

QString fromCodePage(const QByteArray& bytes)
{
    return fromCodePage(bytes.constData(), bytes.size());
}

} // namespace connector
