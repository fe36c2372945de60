#include "https/deeddocuments.h"

#include "core/mainlink.h"
#include "forms/launcher.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "https/base64.h"
#include "https/colVillur.h"
#include "https/restcall.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <optional>

namespace https {

namespace {

void stada(const QString& texti)
{
    core::mainWindowLink().setStatusText(texti);
}

QString hhmmss()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("HHmmss"));
}

JsonValue lesaSvar(const QString& svar)
{
    stada(QStringLiteral("REST JSON.Parse"));
    const JsonValue tre = JSON_Parse(svar);
    stada(QStringLiteral("REST JSON.Parsed"));
    return tre;
}

// The document's path: the trace file's with ".PDF" for ".json".
QString pdfSlod(const QString& rakning)
{
    return rakning.endsWith(QLatin1StringView(".json")) ? rakning.left(rakning.size() - 5) + QStringLiteral(".PDF")
                                                         : rakning + QStringLiteral(".PDF");
}

// One box saying why no document came.
void segja(const QString& texti)
{
    forms::iMsgBox(texti + QStringLiteral("\nEkkert skjal var vistað."), forms::vbExclamation,
                   QStringLiteral("Þinglýst skjöl"));
}

// A reply that gave no tree: the call's own failure, an error page, or a
// reply that did not arrive whole or is no JSON. Nothing when the user has
// been told already (no token).
void segjaOlaesilegt(const QString& svar, qint16 kodi)
{
    QString texti = restBilunarTexti();
    if (texti.isEmpty()) {
        if (svar.isEmpty() && kodi == 0)
            return;
        texti = svar == QLatin1StringView("VILLA")
                    ? QStringLiteral("Skjalaþjónustan sendi villusíðu (HTTP %1) í stað svars.").arg(kodi)
                    : QStringLiteral("Svar skjalaþjónustunnar barst ekki heilt eða er ekki á réttu formi (HTTP %1).")
                          .arg(kodi);
    }
    stada(QString());
    segja(texti);
}

// Writes the decoded Base64 as the whole file, readable by the user only.
// The reason when nothing was written: an empty text is no document, and a
// text cut inside a group of four is a cut document.
std::optional<QString> skrifaPdf(const QString& slod, const QString& base64)
{
    const Base64Result decoded = Base64Afkoda(base64);
    if (decoded.tomt() || !decoded.ok())
        return QStringLiteral("Svarið bar ekkert skjal (Base64-textinn er tómur).");
    if (!decoded.heilt())
        return QStringLiteral("Skjalið barst ekki heilt: Base64-texti þess er skorinn (%1 stafir, ekki margfeldi af 4).")
            .arg(decoded.stafir);
    QFile::remove(slod);
    QFile file(slod);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(decoded.bytes) != decoded.bytes.size() || !file.flush()) {
        const QString villa = file.errorString();
        file.close();
        QFile::remove(slod);
        return QStringLiteral("Ekki tókst að skrifa %1 (%2).").arg(slod, villa);
    }
    return std::nullopt;
}

int numerKoda(const QString& kodi)
{
    bool ok = false;
    const double d = kodi.toDouble(&ok);
    return ok && d > -2147483648.0 && d < 2147483647.0 ? int(qRound(d)) : 0;
}

void skraVillu(const QString& texti, const QString& kodi)
{
    colVillur& villur = gRestVillur();
    villur.Add(texti, numerKoda(kodi), QString(), 0, QString(), QStringLiteral("k") + QString::number(villur.count()));
}

} // namespace

QString REST_Lesa_Gildi(const JsonValue& hlutur, const QString& lykill, const QString& sjalfgefid)
{
    const JsonValue gildi = hlutur.Item(jsonKey(lykill));
    switch (gildi.kind()) {
    case JsonValue::Kind::Text:
        return gildi.Text().trimmed();
    case JsonValue::Kind::Number:
        return gildi.NumberText();
    case JsonValue::Kind::Boolean:
        return gildi.Boolean() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return sjalfgefid;
    }
}

JsonValue REST_Lesa_Hlut(const JsonValue& hlutur, const QString& lykill, bool& fannst)
{
    const JsonValue gildi = hlutur.Item(jsonKey(lykill));
    fannst = gildi.isList() || gildi.isDictionary();
    return fannst ? gildi : JsonValue();
}

QString REST_Fa_skjol_thinglysingar_ID(const QString& skraningarnumer)
{
    QString slod = QStringLiteral("/v1/district-commissioner/document/registration/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(skraningarnumer));
    QString skra = QStringLiteral("INFO_") + QString(skraningarnumer).replace('/', '_').trimmed() + '_' + hhmmss() +
                   QStringLiteral(".json");
    qint16 kodi = 0;
    const QString svar = REST_Kall(REST_Stillingar_Rafraen(), slod, QStringLiteral("REST_Fa_skjol_thinglysingar_ID"), skra, kodi);
    const JsonValue tre = lesaSvar(svar);
    QString result;
    if (tre.isNothing()) {
        segjaOlaesilegt(svar, kodi);
        return {};
    }
    if (tre.isDictionary()) {
        const QString code = REST_Lesa_Gildi(tre, QStringLiteral("Code"));
        if (!code.isEmpty()) {
            stada(QStringLiteral("REST_Fa_skjol_thinglysingar_ID : ") + code + QStringLiteral(": ") +
                  REST_Lesa_Gildi(tre, QStringLiteral("message")));
            return {};
        }
    } else if (tre.isList()) {
        for (const JsonValue& skjal : tre.Elements()) {
            if (skjal.isDictionary() && REST_Lesa_Gildi(skjal, QStringLiteral("documentName"))
                                                .compare(QLatin1StringView("Innsent skjal"), Qt::CaseInsensitive) == 0) {
                result = QStringLiteral("?documentId=") + REST_Lesa_Gildi(skjal, QStringLiteral("documentFileGuid"));
                break;
            }
        }
    }
    stada(QString());
    return result;
}

QString REST_Get_PDF(const QString& fyrirspurn)
{
    if (fyrirspurn.isEmpty())
        return {};
    const qsizetype at = fyrirspurn.indexOf(QLatin1StringView("documentId="));
    const QString skjalId = at < 0 ? QString() : fyrirspurn.mid(at + 11);
    // The identifier goes into the address percent-encoded and into the file
    // name made safe, whatever the list said.
    QString slod = QStringLiteral("/v1/district-commissioner/document/find-document?documentId=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(skjalId));
    QString skra = QStringLiteral("Skjal_") + oruggtSkraarnafn(skjalId) + '_' + hhmmss() + QStringLiteral(".json");
    qint16 kodi = 0;
    const QString svar = REST_Kall(REST_Stillingar_Rafraen(), slod, QStringLiteral("REST_Get_PDF"), skra, kodi);
    const JsonValue tre = lesaSvar(svar);
    if (tre.isNothing())
        segjaOlaesilegt(svar, kodi);
    if (!tre.isDictionary())
        return {};
    if (REST_Lesa_Gildi(tre, QStringLiteral("message")).toUpper() == QLatin1StringView("OK")) {
        bool medGogn = false;
        const JsonValue gogn = REST_Lesa_Hlut(tre, QStringLiteral("data"), medGogn);
        if (!medGogn)
            return skra;
        const QString pdf = pdfSlod(skra);
        if (const auto villa = skrifaPdf(pdf, REST_Lesa_Gildi(gogn, QStringLiteral("documentBase64Encoded")))) {
            stada(QStringLiteral("Villa við að sækja PDF ") + *villa);
            segja(*villa);
            return {};
        }
        stada(QString());
        return pdf;
    }
    const QString code = REST_Lesa_Gildi(tre, QStringLiteral("Code"));
    const QString message = REST_Lesa_Gildi(tre, QStringLiteral("message"));
    stada(QStringLiteral("Villa við að sækja PDF : ") + code + QStringLiteral(": ") + message);
    skraVillu(QStringLiteral("Villa við að sækja PDF: ") + code + QStringLiteral(": ") + message, code);
    bool medVillur = false;
    const JsonValue villur = REST_Lesa_Hlut(tre, QStringLiteral("Errors"), medVillur);
    for (const JsonValue& v : villur.Elements()) {
        const QString vkodi = REST_Lesa_Gildi(v, QStringLiteral("Code"));
        skraVillu(QStringLiteral("Villa: ") + vkodi + QStringLiteral(": ") + REST_Lesa_Gildi(v, QStringLiteral("Icelandicmessage")) +
                      QStringLiteral("TrackID: ") + REST_Lesa_Gildi(v, QStringLiteral("TrackingId")),
                  vkodi);
    }
    forms::iMsgBox(QStringLiteral("Villa: "), forms::vbCritical, QStringLiteral("Villa"));
    return {};
}

QString REST_Get_Skannad(const QString& skjalnumer, qint16 numer)
{
    QString slod = QStringLiteral("/Skonnun/") + KodaStafUtf8(skjalnumer) + '/' + QString::number(numer);
    QString skra = QStringLiteral("Skjal_") + oruggtSkraarnafn(QString(skjalnumer).replace('/', '_')) + '_' + hhmmss() +
                   QStringLiteral(".json");
    qint16 kodi = 0;
    const QString svar = REST_Kall(REST_Stillingar_Skonnun(), slod, QStringLiteral("REST_Get_Skannad"), skra, kodi);
    if (kodi != 200) {
        // Without a status a known reason is said instead of "no connection".
        if (kodi == 0 && restBilun() != RestBilun::Engin && restBilun() != RestBilun::Samband)
            segja(restBilunarTexti());
        else
            REST_Birta_Villu(kodi, svar, QStringLiteral("REST_Get_Skannad"));
        return {};
    }
    const JsonValue tre = lesaSvar(svar);
    if (tre.isNothing())
        segjaOlaesilegt(svar, kodi);
    if (!tre.isDictionary())
        return {};
    bool medPdf = false;
    const JsonValue pdfHlutur = REST_Lesa_Hlut(tre, QStringLiteral("PDF"), medPdf);
    if (REST_Lesa_Gildi(tre, QStringLiteral("$type")).toUpper() !=
            QStringLiteral("Thinglysingar.Svör.SvarPDF, Thinglysingar").toUpper() ||
        !medPdf)
        return skra;
    const QString pdf = pdfSlod(skra);
    if (const auto villa = skrifaPdf(pdf, REST_Lesa_Gildi(pdfHlutur, QStringLiteral("$value")))) {
        segja(*villa);
        return {};
    }
    return pdf;
}

void REST_Birta_Villu(qint16 stodukodi, const QString& svar, const QString& nafn)
{
    if (stodukodi == 0) {
        forms::iMsgBox(QStringLiteral("REST StatusCode: 0\r\nSambandsleysi: ") + nafn, forms::vbInformation);
        return;
    }
    const JsonValue tre = lesaSvar(svar);
    if (tre.isNothing())
        segjaOlaesilegt(svar, stodukodi);
    if (!tre.isDictionary())
        return;
    const QString skeyti = REST_Lesa_Gildi(tre, QStringLiteral("Skeyti"));
    stada(skeyti);
    forms::iMsgBox(skeyti + QStringLiteral("\r\nREST StatusCode: ") + QString::number(stodukodi),
                   forms::vbInformation);
}

void SkodaSkjal(const QString& sNumer, QString& sRafraent)
{
    QString skra;
    if (!sRafraent.isEmpty()) {
        sRafraent = REST_Fa_skjol_thinglysingar_ID(sNumer);
        skra = REST_Get_PDF(sRafraent);
    } else {
        skra = REST_Get_Skannad(sNumer.trimmed(), 3);
    }
    if (!skra.isEmpty())
        forms::openProducedFile(skra);
}

void registerDeedDocumentOpeners()
{
    forms::setOpener(forms::keys::SkodaSkjal, [](QString numer, QString rafraent) { SkodaSkjal(numer, rafraent); });
}

} // namespace https
