/*
 * Fetches registered documents from REST services, stores them as PDF files and opens them. An
 * electronic document takes two calls, one that finds its identifier and one that brings its
 * content, while a scanned one is fetched directly by its number. Each reply is parsed as JSON,
 * and the Base64 text in it is checked and decoded before anything is written. The fetching
 * functions return a file name, or an empty text when there is nothing to open. Progress and
 * failures go to the main window's status line, and most failures also to a message box.
 */
#include "https/deeddocuments.h"

#include "core/mainlink.h"
#include "core/textroutines.h"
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

// Callers test the result with isNothing, which marks a reply that gave no tree. The second status
// text stays until the caller clears or replaces it.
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
    // "Skjal_7_140509.json" becomes "Skjal_7_140509.PDF"; a name with another ending keeps it and
    // gets ".PDF" after it.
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
    // The reason recorded by the call itself goes first; the reply and its status are looked at
    // when there is none.
    QString texti = restBilunarTexti();
    if (texti.isEmpty()) {
        if (svar.isEmpty() && kodi == 0)
            return;
        texti = svar == QLatin1StringView("VILLA")
                    ? QStringLiteral("Skjalaþjónustan sendi villusíðu (HTTP %1) í stað svars.").arg(kodi)
                    : QStringLiteral("Svar skjalaþjónustunnar barst ekki heilt eða er ekki á réttu formi (HTTP %1).")
                          .arg(kodi);
    }
    // The callers have parsed the reply before this, so the status line still holds the parsing
    // text.
    stada(QString());
    segja(texti);
}

// What a reply's value is, as a message names it.
QString gerdGildis(const JsonValue& gildi)
{
    switch (gildi.kind()) {
    case JsonValue::Kind::Number:
        return QStringLiteral("tala");
    case JsonValue::Kind::Boolean:
        return QStringLiteral("sannleiksgildi");
    case JsonValue::Kind::List:
        return QStringLiteral("fylki");
    case JsonValue::Kind::Dictionary:
        return QStringLiteral("hlutur");
    case JsonValue::Kind::Text:
        return QStringLiteral("texti");
    default:
        return QStringLiteral("ekkert");
    }
}

// A reply that is not the object the call expects says so.
void rangtForm(const JsonValue& tre)
{
    stada(QString());
    segja(QStringLiteral("Svar skjalaþjónustunnar er ekki á réttu formi: %1 í stað hlutar.").arg(gerdGildis(tre)));
}

// A Base64 text may hold line breaks and blanks between its groups, and
// nothing else but its alphabet and "=".
bool baraBase64(QStringView texti, QChar* annad)
{
    // This check has to come before decoding, because Base64Afkoda drops foreign characters
    // silently and a damaged text could pass as a whole one. annad is set only when the answer is
    // false.
    for (const QChar c : texti) {
        const char16_t u = c.unicode();
        const bool stafrof = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                             u == '+' || u == '/' || u == '=';
        if (!stafrof && u != ' ' && u != '\t' && u != '\r' && u != '\n') {
            *annad = c;
            return false;
        }
    }
    return true;
}

// Writes the document the reply's member carries as the whole file,
// readable by the user only. Only a document is written: a text of whole
// Base64 groups whose bytes are a PDF. The reason when nothing was written.
std::optional<QString> skrifaPdf(const QString& slod, const JsonValue& gildi)
{
    if (gildi.isAbsent())
        return QStringLiteral("Svarið bar ekkert skjal (Base64-textinn er tómur).");
    if (gildi.kind() != JsonValue::Kind::Text)
        return QStringLiteral("Svarið bar ekkert skjal: þar sem Base64-textinn á að vera er %1.").arg(gerdGildis(gildi));
    const QString base64 = gildi.Text();
    QChar annad;
    // The message shows the character and its code as at least four hexadecimal digits, so "&"
    // appears as U+0026.
    if (!baraBase64(base64, &annad))
        return QStringLiteral("Svarið bar ekkert skjal: Base64-textinn hefur stafinn „%1“ (U+%2), sem á ekki heima í honum.")
            .arg(annad, QStringLiteral("%1").arg(uint(annad.unicode()), 4, 16, QLatin1Char('0')).toUpper());
    const Base64Result decoded = Base64Afkoda(base64);
    // Emptiness is tested before wholeness, since a count of 0 is also a multiple of four and
    // would pass as whole.
    if (decoded.tomt() || !decoded.ok())
        return QStringLiteral("Svarið bar ekkert skjal (Base64-textinn er tómur).");
    // Ten counted characters decode to two groups, but 10 % 4 = 2 shows that the end is missing.
    // Three characters give no bytes and no error either, and are caught here too.
    if (!decoded.heilt())
        return QStringLiteral("Skjalið barst ekki heilt: Base64-texti þess er skorinn (%1 stafir, ekki margfeldi af 4).")
            .arg(decoded.stafir);
    // Both the electronic and the scanned documents are PDF files; anything
    // else (an error page, say) is not opened as one.
    if (!decoded.bytes.startsWith("%PDF-"))
        return QStringLiteral("Svarið bar ekki PDF-skjal: það sem barst byrjar ekki á „%PDF-“.");
    // NewOnly asks for a file that does not exist yet, so one left under the same name has to go
    // first. That can happen, as the time in the name carries no date. The removal waits until the
    // new document has passed its checks.
    QFile::remove(slod);
    QString villa;
    if (!core::writePrivateFile(slod, decoded.bytes, QIODevice::NewOnly, &villa))
        return QStringLiteral("Ekki tókst að skrifa %1 (%2).").arg(slod, villa);
    // An empty optional means the file was written; callers treat any value as the reason for
    // failure.
    return std::nullopt;
}

int numerKoda(const QString& kodi)
{
    bool ok = false;
    const double d = kodi.toDouble(&ok);
    // The range is tested before rounding because a number outside int cannot be converted. "404"
    // gives 404 and "404.6" gives 405, while text that is no number, or one too large, gives 0,
    // which clsVillur takes as no number.
    return ok && d > -2147483648.0 && d < 2147483647.0 ? int(qRound(d)) : 0;
}

void skraVillu(const QString& texti, const QString& kodi)
{
    colVillur& villur = gRestVillur();
    // The count is read before the error is added, so the first key in an empty collection is "k0"
    // and the next "k1". Nothing is emptied here, so the numbering goes on from errors of earlier
    // calls.
    villur.Add(texti, numerKoda(kodi), QString(), 0, QString(), QStringLiteral("k") + QString::number(villur.count()));
}

} // namespace

QString REST_Lesa_Gildi(const JsonValue& hlutur, const QString& lykill, const QString& sjalfgefid)
{
    const JsonValue gildi = hlutur.Item(jsonKey(lykill));
    // Services may send the same member as text, number or boolean, and callers compare plain
    // text. A list or a dictionary gives the default, but a text that is present and empty comes
    // back empty.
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

// Sets fannst on either outcome, so its earlier value does not matter; a member that is a simple
// value counts as not found.
JsonValue REST_Lesa_Hlut(const JsonValue& hlutur, const QString& lykill, bool& fannst)
{
    const JsonValue gildi = hlutur.Item(jsonKey(lykill));
    fannst = gildi.isList() || gildi.isDictionary();
    return fannst ? gildi : JsonValue();
}

QString REST_Fa_skjol_thinglysingar_ID(const QString& skraningarnumer)
{
    // A number such as 12/34 goes into the address as 12%2F34, so its slash does not split the
    // path, and into the file name as 12_34.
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
        // A code in the reply object marks an error. It is told in the status line alone, and the
        // early return keeps that text from being cleared below.
        const QString code = REST_Lesa_Gildi(tre, QStringLiteral("Code"));
        if (!code.isEmpty()) {
            stada(QStringLiteral("REST_Fa_skjol_thinglysingar_ID : ") + code + QStringLiteral(": ") +
                  REST_Lesa_Gildi(tre, QStringLiteral("message")));
            return {};
        }
    } else if (tre.isList()) {
        // The first entry with this document name is taken and the rest are not read; without a
        // match the result stays empty.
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
    // The lookup hands over "?documentId=" and the identifier. For "?documentId=ab12" the marker
    // is found at 1, and its 11 characters are skipped, which leaves "ab12".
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
    if (tre.isNothing()) {
        segjaOlaesilegt(svar, kodi);
        return {};
    }
    if (!tre.isDictionary()) {
        rangtForm(tre);
        return {};
    }
    if (REST_Lesa_Gildi(tre, QStringLiteral("message")).toUpper() == QLatin1StringView("OK")) {
        const JsonValue gogn = tre.Item(jsonKey(QStringLiteral("data")));
        // An approved reply without data yields no PDF, so the name of the JSON file is returned
        // in its place.
        if (gogn.isAbsent())
            return skra;
        const QString pdf = pdfSlod(skra);
        const auto villa = gogn.isDictionary()
                               ? skrifaPdf(pdf, gogn.Item(jsonKey(QStringLiteral("documentBase64Encoded"))))
                               : QStringLiteral("Svarið bar ekkert skjal: þar sem gögnin eiga að vera er %1.")
                                     .arg(gerdGildis(gogn));
        // The status line keeps the reason after the box is closed, whereas success clears it.
        if (villa) {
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
    // The refusal is recorded in the shared collection, and each error inside it is added as an
    // entry of its own below. The box is built separately from linur, so errors left from earlier
    // calls do not appear in it.
    skraVillu(QStringLiteral("Villa við að sækja PDF: ") + code + QStringLiteral(": ") + message, code);
    bool medVillur = false;
    const JsonValue villur = REST_Lesa_Hlut(tre, QStringLiteral("Errors"), medVillur);
    // The box says what the service said: its code and message, and each
    // of its errors on a line of its own.
    QStringList linur;
    const auto lina = [](const QString& kodi, const QString& texti) {
        // The colon is put in only between two parts that are both present: "17" with no text
        // gives just "17".
        return kodi.isEmpty() || texti.isEmpty() ? kodi + texti : kodi + QStringLiteral(": ") + texti;
    };
    if (!code.isEmpty() || !message.isEmpty())
        linur << lina(code, message);
    for (const JsonValue& v : villur.Elements()) {
        const QString vkodi = REST_Lesa_Gildi(v, QStringLiteral("Code"));
        const QString vtexti = REST_Lesa_Gildi(v, QStringLiteral("Icelandicmessage"));
        skraVillu(QStringLiteral("Villa: ") + vkodi + QStringLiteral(": ") + vtexti + QStringLiteral("TrackID: ") +
                      REST_Lesa_Gildi(v, QStringLiteral("TrackingId")),
                  vkodi);
        if (!vkodi.isEmpty() || !vtexti.isEmpty())
            linur << lina(vkodi, vtexti);
    }
    // A refusal with no code, message or errors would otherwise show a box with nothing after its
    // label.
    if (linur.isEmpty())
        linur << QStringLiteral("skjalaþjónustan sendi ekkert skjal og engin skilaboð.");
    forms::iMsgBox(QStringLiteral("Villa: ") + linur.join(u'\n'), forms::vbCritical, QStringLiteral("Villa"));
    return {};
}

QString REST_Get_Skannad(const QString& skjalnumer, qint16 numer)
{
    QString slod = QStringLiteral("/Skonnun/") + KodaStafUtf8(skjalnumer) + '/' + QString::number(numer);
    QString skra = QStringLiteral("Skjal_") + oruggtSkraarnafn(QString(skjalnumer).replace('/', '_')) + '_' + hhmmss() +
                   QStringLiteral(".json");
    qint16 kodi = 0;
    const QString svar = REST_Kall(REST_Stillingar_Skonnun(), slod, QStringLiteral("REST_Get_Skannad"), skra, kodi);
    // The status is judged before parsing here, because REST_Birta_Villu parses an error reply
    // itself.
    if (kodi != 200) {
        // Without a status a known reason is said instead of "no connection".
        if (kodi == 0 && restBilun() != RestBilun::Engin && restBilun() != RestBilun::Samband)
            segja(restBilunarTexti());
        else
            REST_Birta_Villu(kodi, svar, QStringLiteral("REST_Get_Skannad"));
        return {};
    }
    const JsonValue tre = lesaSvar(svar);
    if (tre.isNothing()) {
        segjaOlaesilegt(svar, kodi);
        return {};
    }
    if (!tre.isDictionary()) {
        rangtForm(tre);
        return {};
    }
    bool medPdf = false;
    const JsonValue pdfHlutur = REST_Lesa_Hlut(tre, QStringLiteral("PDF"), medPdf);
    // Both sides are upper-cased, so the case of the type name does not matter. A reply of another
    // type, or one whose PDF member is no object or list, is not decoded, and the JSON file's name
    // is returned.
    if (REST_Lesa_Gildi(tre, QStringLiteral("$type")).toUpper() !=
            QStringLiteral("Thinglysingar.Svör.SvarPDF, Thinglysingar").toUpper() ||
        !medPdf)
        return skra;
    const QString pdf = pdfSlod(skra);
    if (const auto villa = skrifaPdf(pdf, pdfHlutur.Item(jsonKey(QStringLiteral("$value"))))) {
        segja(*villa);
        return {};
    }
    return pdf;
}

void REST_Birta_Villu(qint16 stodukodi, const QString& svar, const QString& nafn)
{
    // Status 0 is handled before parsing, as there is no answer from the service to read a message
    // from.
    if (stodukodi == 0) {
        forms::iMsgBox(QStringLiteral("REST StatusCode: 0\r\nSambandsleysi: ") + nafn, forms::vbInformation);
        return;
    }
    const JsonValue tre = lesaSvar(svar);
    if (tre.isNothing()) {
        segjaOlaesilegt(svar, stodukodi);
        return;
    }
    if (!tre.isDictionary()) {
        rangtForm(tre);
        return;
    }
    const QString skeyti = REST_Lesa_Gildi(tre, QStringLiteral("Skeyti"));
    stada(skeyti);
    forms::iMsgBox(skeyti + QStringLiteral("\r\nREST StatusCode: ") + QString::number(stodukodi),
                   forms::vbInformation);
}

void SkodaSkjal(const QString& sNumer, QString& sRafraent)
{
    QString skra;
    if (!sRafraent.isEmpty()) {
        // sRafraent first chooses the road and then carries the lookup's result back to the
        // caller. A failed lookup leaves it empty, so calling again with the same variable would
        // take the scanned road.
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
    // The opener takes both texts by value, so what SkodaSkjal writes into rafraent stays in the
    // copy and does not reach whoever called the opener.
    forms::setOpener(forms::keys::SkodaSkjal, [](QString numer, QString rafraent) { SkodaSkjal(numer, rafraent); });
}

} // namespace https
