/*
 * Turns a document number into a search address on the document web and opens it in the browser,
 * with the base address read from a server setting each time and the number escaped first.
 */
#include "owners/documentweb.h"

#include "forms/launcher.h"
#include "forms/msgbox.h"
#include "records/codelists.h"

namespace owners {

namespace {

const QString Leit = QStringLiteral("searchItem=3&searchValue=");
const QString Stafir = QStringLiteral("áéíóúýðþæöÁÉÍÓÚÝÐÞÆÖ");

} // namespace

QString VarpaRequest(const QString& texti)
{
    QString ut;
    ut.reserve(texti.size() * 2);
    for (const QChar c : texti) {
        switch (c.unicode()) {
        case u'/':
            ut += QLatin1String("%2f");
            continue;
        case u'&':
        case u'#':
        case u'%':
        case u'+':
            ut += QString::asprintf("%%%02X", c.unicode());
            continue;
        default:
            break;
        }
        if (Stafir.contains(c)) {
            // Each byte is cast to unsigned char because a plain char may be signed, and 0xC3
            // would then print as FFFFFFC3; "1/ð" gives "1%2f%C3%B0".
            for (const char b : QString(c).toUtf8())
                ut += QString::asprintf("%%%02X", static_cast<unsigned char>(b));
            continue;
        }
        ut += c;
    }
    return ut;
}

QString skjalavefsslod(const QString& stilling, const QString& skjalnr)
{
    const QString numer = VarpaRequest(skjalnr);
    if (stilling.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return stilling + Leit + numer;
    // Only the scheme is added, so the setting must bring its own slashes. It must also end where
    // the search fields can follow, as Leit has no leading "?" or "&".
    return QStringLiteral("https:") + stilling + Leit + numer;
}

void opnaASkjalavef(const QString& skjalnr, const QString& titill)
{
    const QString stilling = records::SaekjaStillingu(QStringLiteral("Skjalasafn"));
    if (stilling.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Slóð skjalavefsins er ekki stillt (stillingin Skjalasafn á þjóninum er "
                                      "tóm). Skjal %1 var ekki opnað.")
                           .arg(skjalnr),
                       forms::vbExclamation, titill);
        return;
    }
    forms::openAddress(skjalavefsslod(stilling, skjalnr));
}

} // namespace owners
