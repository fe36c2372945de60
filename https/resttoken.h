#pragma once

#include "core/keyedcollection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

// The client configurations of the deed-registration service and the bearer
// tokens its calls carry: fetched from the register's token service with
// credentials the application server hands out, cached per scope.
namespace https {

// One client configuration: identity server, base address, scope and an
// optional parameter of every call.
struct RestStillingar {
    QString Grunnur;
    QString Server;
    QString Scope;
    QString Valfrjalst;
};

// Scanned documents.
RestStillingar REST_Stillingar_Skonnun();
// Electronic documents of a deed registration.
RestStillingar REST_Stillingar_Rafraen();

// One cached token: the token, the scope it was fetched for, when.
struct clsJWT {
    QByteArray JWT;
    QString key;
    QDateTime Sott;
};

// The token cache: by position (from 1) or by scope; a missing one is
// nullptr.
class colJWT : public core::KeyedCollection<clsJWT> {
public:
    colJWT() : KeyedCollection(Qt::CaseSensitive) {}
    void Clear() { clear(); }
};

// The cache of the HTTPS services, made on first use.
colJWT& gRestTokenar();

// The bearer token for the configuration's scope: the cached one while it is
// under 10 clock hours old, otherwise a new one from the token service. Empty
// when none could be had (the user has been told why).
QByteArray REST_Saekja_Token(const RestStillingar& stillingar);
// The client credentials for the identity server `lykill`, from the
// application server; empty on failure (shown in a box).
QByteArray REST_Saekja_Leyndo(const QString& lykill);
// Overwrites every character of the text in place with random ones.
void REST_Yfirskrifa(QByteArray& texti);
void REST_Yfirskrifa(QString& texti);

// The hosts (host[:port]) of the token service and the document service and
// the CA file that verifies them, from section [REST] of matari.ini; empty
// when not set.
QString restStilling(const QString& lykill);

// The waits of the HTTPS services, in milliseconds, and the largest reply
// taken, in bytes (a deed document is a few MB; its Base64 a third more).
// Tests shorten them.
struct RestBid {
    int token = 15000;
    int tokenLok = 5000;
    int kall = 30000;
    int kallLok = 2000;
    qint64 svarHamark = 64 * 1024 * 1024;
};
RestBid& restBid();
// The clock the token ages are counted by. Tests set their own.
void setRestKlukka(std::function<QDateTime()> klukka);
QDateTime restNuna();
// Empties the token cache and restores the waits and the clock.
void resetRestTokenState();

} // namespace https
