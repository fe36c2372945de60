#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The transfer control the HTTPS services share: one request at a time on
// one network manager; a new request cancels the one in progress. TLS is
// verified against the system's store, or only against the CA file of the
// [REST] settings when one is named. Redirects are not followed, so a bearer
// token never reaches another host.
namespace https {

class RestFlutningur {
public:
    static RestFlutningur& instance();

    // Starts a request and returns at once. `headers` are "Name: value" lines.
    void Execute(const QString& url, const QString& method, const QByteArray& body, const QList<QByteArray>& headers);
    void Cancel();
    bool StillExecuting() const;
    // The control's own error: 0 when none (an HTTP error status is no error
    // of the control), otherwise the network error's number, and its text.
    int ResponseCode() const;
    QString ResponseInfo() const;
    // The HTTP status, 0 when no status line arrived.
    int httpStatus() const;
    // The status line followed by the response headers, one a line.
    QString GetHeader() const;
    // Up to `size` bytes of the body; empty at its end.
    QByteArray GetChunk(int size);

    // Waits at most `ms` for the transfer, yielding to the event loop.
    void bida(int ms);

    // Why the last transfer gave nothing whole, beyond the control's code.
    enum class Bilun { Engin, OfStort, Skilriki };
    Bilun bilun() const { return m_bilun; }
    // The reason a certificate was refused, in Icelandic; empty when none was.
    QString skilrikjaAstaeda() const { return m_skilriki; }
    // The host of the last request.
    QString hysill() const { return m_hysill; }
    // Drops the manager (its cached connections and credentials).
    void reset();

private:
    RestFlutningur() = default;
    QNetworkAccessManager& manager();

    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    int m_error = 0;
    QString m_errorText;
    Bilun m_bilun = Bilun::Engin;
    QString m_skilriki;
    QString m_hysill;
};

} // namespace https
