/*
 * Turns the shared record variables into the semicolon-separated text a save request carries, and
 * reads the text of a date field into a QDate. The two functions are independent of each other:
 * the first only reads global state and the second works on its argument alone. Neither sends
 * anything or changes the record, so the fields must already be stored there when the text is
 * built.
 */
#include "valuation/buildingrecord.h"

#include "core/reply.h"
#include "core/user.h"
#include "records/recordvars.h"

namespace valuation {

QString SetjaSamanMatshlutafaerslu()
{
    // Bound by reference, so the text reflects the record as it stands at the moment of the call.
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    const auto tala = [](qint16 n) { return QString::number(n); };
    // Strips blanks at both ends only for the measures and factors kept as text; codes, keys and
    // dates go out exactly as stored.
    const auto snyrt = [](const QString& t) { return t.trimmed(); };
    // Used twice below, at positions 33 and 54.
    const QString notandi = QString::number(core::gNotandanumer);
    // The values carry no names, so order alone gives them meaning: adding, dropping or swapping
    // one shifts every later position. An empty field must still keep its place.
    return core::argText({f.Landnr,
                          f.Mhlnr,
                          QStringLiteral(" "), // the server stamps the change itself
                          f.DagsMatsstigs,
                          f.Matsstig,
                          f.Byggingardagur,
                          f.Byggingarstig,
                          f.Bsaga,
                          f.Byggingaar,
                          f.Afstada,
                          f.Lodarmat,
                          f.Vidhaldseinkunn,
                          f.Utveggir,
                          f.Burdargrind,
                          tala(f.FjoldiHaeda),
                          tala(f.FjoldiKjallarahaeda),
                          snyrt(f.Bruttom2),
                          snyrt(f.Kjallaram2),
                          snyrt(f.Svalam2),
                          snyrt(f.Sereignam2),
                          snyrt(f.Sameignam2),
                          snyrt(f.SkFlmSameigna),
                          snyrt(f.SkFlmSamtals),
                          tala(f.FjoldiSereigna),
                          tala(f.FjoldiIbuda),
                          snyrt(f.Bruttom3),
                          snyrt(f.Einingam3),
                          snyrt(f.Ummal),
                          snyrt(f.Medalhaed),
                          snyrt(f.Utveggjam2),
                          snyrt(f.Urelding),
                          f.Skodunardagur,
                          notandi,
                          f.TegundSkodunar,
                          f.FragangurUtveggja,
                          f.UtveggirGaedi,
                          f.UtveggirAstand,
                          f.UpphitunVeita,
                          f.UpphitunKerfi,
                          f.ThakGaedi,
                          f.ThakAstand,
                          tala(f.Lyftur),
                          tala(f.Arinn),
                          f.Flokkur,
                          f.UtihusGaedi,
                          f.UtihusAstand,
                          f.Eignarettur,
                          tala(f.FjoldiGripa),
                          f.Matsdagur,
                          f.TegundMats,
                          f.Afskriftir,
                          f.Afskriftarar,
                          f.Velmatsmodel,
                          notandi,
                          snyrt(f.Leidrettingarstudull),
                          snyrt(f.Est),
                          snyrt(f.Aest)});
}

QDate dagsetningSvids(const QString& texti)
{
    // For "05.11.1998" this takes "05", then "11" from index 3; the separator at index 2 is
    // skipped without being checked.
    const int dagur = core::leadingNumber(QStringView(texti).mid(0, 2));
    const int manudur = core::leadingNumber(QStringView(texti).mid(3, 2));
    const QString ar = texti.right(4);
    bool ok = false;
    const int arid = ar.toInt(&ok);
    // right(4) returns the whole text when it is shorter, so "98" would convert to the year 98;
    // the length test turns it away.
    if (!ok || ar.size() != 4)
        return QDate();
    // QDate itself rejects impossible combinations, so "31.02.1998" also comes back invalid.
    return QDate(arid, manudur, dagur);
}

} // namespace valuation
