/*
 * Gets the bearer token for a scope and keeps it in memory for later calls. REST_Saekja_Token
 * looks in the cache first; on a miss it asks the application server for credentials, posts them
 * with the scope to the token service and caches the token found in the reply. The cache, the
 * waits and the clock are static objects inside accessor functions, so they are shared by the
 * whole program. The post runs on the shared RestFlutningur, which cancels whatever it was doing,
 * so a caller needs its token before it starts a transfer of its own.
 */
#include "https/resttoken.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/mainlink.h"
#include "core/portfetch.h"
#include "core/request.h"
#include "https/requests.h"
#include "forms/msgbox.h"
#include "https/resttransfer.h"

#include <QRandomGenerator>

#include <cstring>

namespace https {

namespace {

const QString IdentityServer = QStringLiteral("IdentityServer_Live");
// The reply of the token service is read whole up to this size.
constexpr qsizetype TokenReplyLimit = 64 * 1024;
// The row of the credentials.
constexpr int CredentialsRowSize = 512;

std::function<QDateTime()>& klukka()
{
    static std::function<QDateTime()> k;
    return k;
}

QString urlOf(const QString& host, const QString& path)
{
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host + path;
}

// The hour boundaries crossed from `fra` to `til` (09:59 to 10:00 is one).
qint64 klukkustundir(const QDateTime& fra, const QDateTime& til)
{
    // Minutes play no part: 23:50 to 00:10 the next day is 1 * 24 + 0 - 23 = 1.
    return fra.date().daysTo(til.date()) * 24 + til.time().hour() - fra.time().hour();
}

void stada(const QString& texti)
{
    core::mainWindowLink().setStatusText(texti);
}

// The token of a reply: a 2xx reply that is a quoted, non-empty JSON string.
QByteArray tokenUrSvari(int status, QByteArray& svar)
{
    QByteArray token;
    const QByteArray trimmed = svar.trimmed();
    // Size over 2 rules out the empty string, whose two quotes would otherwise pass as a token of
    // no characters.
    if (status >= 200 && status < 300 && trimmed.size() > 2 && trimmed.startsWith('"') && trimmed.endsWith('"')) {
        token = trimmed.mid(1, trimmed.size() - 2);
        // Escapes are not decoded, so a reply with a backslash or an inner quote is refused rather
        // than passed on in its raw form.
        if (token.contains('"') || token.contains('\\') || token.trimmed() != token)
            token.clear();
    }
    REST_Yfirskrifa(svar);
    return token;
}

} // namespace

RestStillingar REST_Stillingar_Skonnun()
{
    return {IdentityServer, urlOf(restStilling(QStringLiteral("Thinglysingarthjonn")), QStringLiteral("/client/thinglysingarclient")),
            QStringLiteral("thinglysingSvc.read"), QString()};
}

RestStillingar REST_Stillingar_Rafraen()
{
    return {IdentityServer, urlOf(restStilling(QStringLiteral("Thinglysingarthjonn")), QStringLiteral("/client/thinglysingarkerfi")),
            QStringLiteral("rafraenarThinglysingar.syslumenn"), QString()};
}

colJWT& gRestTokenar()
{
    static colJWT tokenar;
    return tokenar;
}

RestBid& restBid()
{
    static RestBid bid;
    return bid;
}

void setRestKlukka(std::function<QDateTime()> k)
{
    klukka() = std::move(k);
}

QDateTime restNuna()
{
    // An empty function means the system clock; resetRestTokenState goes back to that by setting
    // nullptr.
    return klukka() ? klukka()() : QDateTime::currentDateTime();
}

void resetRestTokenState()
{
    // The tokens are overwritten before Clear, since their bytes are out of reach once the entries
    // are gone. Positions run from 1 to count().
    for (int i = 1; i <= gRestTokenar().count(); ++i)
        REST_Yfirskrifa(gRestTokenar().Item(i)->JWT);
    gRestTokenar().Clear();
    restBid() = RestBid();
    klukka() = nullptr;
    RestFlutningur::instance().reset();
}

QString restStilling(const QString& lykill)
{
    const QString value = core::LesaIni(QStringLiteral("matari.ini"), QStringLiteral("REST"), lykill).trimmed();
    // The value "unknown" counts as not set, in exactly this spelling.
    return value == QLatin1StringView("unknown") ? QString() : value;
}

void REST_Yfirskrifa(QByteArray& texti)
{
    static const QByteArray chars =
        QByteArrayLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=>?@[]^_{|}~/");
    // The length stays the same, so an overwritten text is not empty afterwards and isEmpty()
    // cannot tell that it was overwritten.
    char* data = texti.data(); // detaches: the bytes overwritten are this text's own
    for (qsizetype i = 0; i < texti.size(); ++i)
        data[i] = chars.at(QRandomGenerator::global()->bounded(int(chars.size())));
}

void REST_Yfirskrifa(QString& texti)
{
    static const QString chars = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZöéýúíóðáæþÖÉÝÚÍÓÐÁÆÞ0123456789!#$%&()*+,-./:;<=>?@[]^_{|}~/");
    QChar* data = texti.data();
    for (qsizetype i = 0; i < texti.size(); ++i)
        data[i] = chars.at(QRandomGenerator::global()->bounded(int(chars.size())));
}

QByteArray REST_Saekja_Leyndo(const QString& lykill)
{
    if (core::KallaABeidni(SaekjaAudkenni, lykill, core::gRadafjoldi) != 0) {
        forms::iMsgBox(QStringLiteral("Villa við að sækja Token"), forms::vbCritical,
                       QStringLiteral("Villuboð"), QStringLiteral("REST_Saekja_Leyndo (token)"),
                       QString::fromLatin1(core::gBeidniStada.Villukodi));
        return {};
    }
    char row[CredentialsRowSize + 1];
    // The row is filled with spaces first and `read` is tested only for its sign: whatever part of
    // the 512 bytes the read leaves untouched is space, which trimmed() removes below. The extra
    // byte stays 0 as the terminator.
    std::memset(row, ' ', CredentialsRowSize);
    row[CredentialsRowSize] = 0;
    const int16_t read = connector::lesaFR(int16_t(core::gTengingarNumer), row, CredentialsRowSize);
    if (read < 0) {
        std::memset(row, ' ', sizeof row);
        const QString bod = core::SaekjaBod();
        forms::iMsgBox(bod, forms::vbCritical, QStringLiteral("Villuboð"),
                       QStringLiteral("REST_Saekja_Leyndo (token-l)"), QString::number(bod.size()));
        return {};
    }
    QByteArray result(row, qsizetype(strnlen(row, CredentialsRowSize)));
    std::memset(row, ' ', sizeof row);
    const QByteArray trimmed = result.trimmed();
    // `trimmed` may share its bytes with `result`; the overwrite detaches first, so the value
    // returned stays whole.
    REST_Yfirskrifa(result);
    return trimmed;
}

QByteArray REST_Saekja_Token(const RestStillingar& stillingar)
{
    colJWT& cache = gRestTokenar();
    if (clsJWT* found = cache.Item(stillingar.Scope)) {
        // Age is counted in hour boundaries: a token fetched at 08:00 and one fetched at 08:59 are
        // both replaced from 18:00 on, so the real age at that point is between 9 and 10 hours.
        if (klukkustundir(found->Sott, restNuna()) < 10)
            return found->JWT;
        // Overwriting detaches the entry's bytes, so copies handed out earlier keep the token they
        // were given.
        REST_Yfirskrifa(found->JWT);
        cache.Remove(stillingar.Scope);
    }

    QByteArray body = REST_Saekja_Leyndo(stillingar.Grunnur);
    // The credentials must be a JSON object left open, since this adds the last member and the
    // closing brace: {"a":"b" becomes {"a":"b","scope":"thinglysingSvc.read"}.
    body += ",\"scope\":\"" + stillingar.Scope.toUtf8() + "\"}";
    const QByteArray lower = body.toLower();
    // This also catches a failed REST_Saekja_Leyndo: its empty result leaves a body with the scope
    // alone. The comparison is made in lower case, so the spelling of the member may vary.
    if (!lower.contains("clientsecret") && !lower.contains("client_secret")) {
        REST_Yfirskrifa(body);
        stada(QStringLiteral("Villa við að sækja JWT tóken (Grunnurinn)"));
        return {};
    }

    RestFlutningur& control = RestFlutningur::instance();
    control.Execute(urlOf(restStilling(QStringLiteral("Audkenningarthjonn")), QStringLiteral("/TokenSvc/Token/ClientToken")),
                    QStringLiteral("POST"), body,
                    {QByteArrayLiteral("accept: application/json"),
                     QByteArrayLiteral("Content-Type: application/json-patch+json")});
    // The overwrite detaches this buffer from the one handed to the request, so an upload still
    // under way sends the real body.
    REST_Yfirskrifa(body);
    control.bida(restBid().token);
    stada(QStringLiteral("Sækja auðkenningar tóken"));

    // A reply still arriving after the wait is no reply.
    QByteArray svar;
    // An HTTP error status also gives ResponseCode() 0, so the body of such a reply is read too,
    // and tokenUrSvari turns it down by its status.
    if (!control.StillExecuting() && control.ResponseCode() == 0)
        while (svar.size() < TokenReplyLimit) {
            // Asking only for the room left keeps `svar` within the limit.
            const QByteArray chunk = control.GetChunk(int(TokenReplyLimit - svar.size()));
            if (chunk.isEmpty())
                break;
            svar += chunk;
        }
    // Read before any Cancel, which drops the reply and with it the status.
    const int status = control.httpStatus();
    if (control.bilun() == RestFlutningur::Bilun::Skilriki) {
        // A refused certificate says why, not that the server is silent.
        control.Cancel();
        forms::iMsgBox(QStringLiteral("Skilríki auðkenningarþjónustunnar (%1) var hafnað: %2.")
                           .arg(control.hysill(), control.skilrikjaAstaeda()),
                       forms::vbExclamation);
        return {};
    }
    if (svar.isEmpty()) {
        control.Cancel();
        forms::iMsgBox(QStringLiteral("Sambandsleysi við ID server"));
        return {};
    }

    QByteArray token = tokenUrSvari(status, svar);
    // Only a token that was accepted is cached, so after a refusal the next call asks the service
    // again.
    if (!token.isEmpty())
        cache.Add(std::make_unique<clsJWT>(clsJWT{token, stillingar.Scope, restNuna()}), stillingar.Scope);
    control.bida(restBid().tokenLok);
    stada(QString());
    control.Cancel();
    return token;
}

} // namespace https
