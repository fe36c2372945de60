#pragma once

#include <QSslError>

namespace connector {

// The failed checks that mean the certificate's issuer is not known to be
// trusted: the chain reaches no trusted authority, or ends in a certificate
// that signed itself.
inline bool unknownIssuer(QSslError::SslError error)
{
    switch (error) {
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
        return true;
    default:
        return false;
    }
}

} // namespace connector
