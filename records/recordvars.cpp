/*
 * Turns a reply row from the server into a typed record, and holds the shared records and window
 * state built from such rows. A record reader pairs field numbers with members in a constant
 * table; lesaFaerslu empties the target, walks that table and passes each text through lesaTexta
 * or lesaToluSvid to the converters. The results land in globals, so a second row of the same kind
 * replaces the first. LesaLandrettindafaerslu has to run before LesaMatseininguLandrettinda, which
 * only sets one member of the record already read.
 */
#include "records/recordvars.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>
#include <span>

namespace records {

// The start values of these records and of the variables below are repeated in resetRecordState; a
// variable added here needs its line there too.
ValinLandeign gValinLandeign;
ValinnMatshluti gValinnMatshluti;
Landeignarfaersla gLandeignarfaersla;
Matshlutafaersla gMatshlutafaersla;
MatshlutaStofnfaersla gMatshlutaStofnfaersla;
Hlunnindafaersla gHlunnindafaersla;
Flatarfaersla gFlatarfaersla;
Landrettindafaersla gLandrettindafaersla;

// 0 is none of the request numbers the windows send; it stands until an opener chooses one.
int gVistkodiStofnfaerslu = 0;
int gVistkodiMatshluta = 0;
int gVistkodiHlunninda = 0;
int gVistkodiFlatar = 0;
int gVistkodiLandrettinda = 0;

int gLandeignarhamur = 0;
int gFaerslaBreytt = 0;
int gBreytingarOvistadar = 0;
int gLandeignFyllt = 0;
QString gHeitisnumer;
QString gFasteignarLandnr;
QString gEignarnumer;
int gEignalina = 0;
QString gSveitarfelag;
int gLinuTeljari = 0;
int gbGamaltUppgjor = 0;
QString gFastanumer;

namespace {

// Stores a value rounded to a whole number, halves to the even neighbour,
// when it fits the field; otherwise the field keeps what it had.
template <typename T> bool storeRounded(double value, T& field)
{
    // NaN would pass both range comparisons below, since they are false for it, and converting it
    // to an integer is undefined.
    if (!std::isfinite(value))
        return false;
    // Rounding comes before the range test, so for a qint16 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and is refused. With the default rounding mode 2.5 gives 2 and 3.5
    // gives 4.
    const double r = std::nearbyint(value);
    // Both limits are exact as double for the 16-bit and 32-bit fields used here. A 64-bit maximum
    // would be rounded up in the conversion, and the test would then let one value too many
    // through.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return false;
    field = T(r);
    return true;
}

// A number in the user's locale (decimal comma); an empty or non-numeric
// text leaves the field as it was.
template <typename T> bool lesaTolu(const QString& texti, T& field)
{
    bool ok = false;
    const double value = QLocale().toDouble(texti, &ok);
    // False means the field was not touched, either because the text is no number or because the
    // number does not fit T.
    return ok && storeRounded(value, field);
}

// As lesaTolu, but the value must first fit 32 bits and then the field.
template <typename T> void lesaToluUm32(const QString& texti, T& field)
{
    // For a qint16 field "70000" passes the first step and is refused by the second, so the field
    // keeps its value. The number is already whole by then, so the second rounding changes
    // nothing.
    qint32 wide = 0;
    if (lesaTolu(texti, wide))
        storeRounded(double(wide), field);
}

// The number at the start of the text, "." as decimal point, 0 when the
// text does not start with one.
template <typename T> void lesaFremstuTolu(const QString& texti, T& field)
{
    QByteArray number;
    qsizetype i = 0;
    while (i < texti.size() && texti.at(i).isSpace())
        ++i;
    // One sign at most is taken; after a second one the digit loop stops at once and the result is
    // 0.
    if (i < texti.size() && (texti.at(i) == u'-' || texti.at(i) == u'+'))
        number.append(char(texti.at(i++).unicode()));
    bool point = false;
    // Stops at the first character that cannot continue the number: "12,7" gives 12, "1.2.3" gives
    // 1.2 and is stored as 1. Only the digits 0 to 9 are accepted, so the conversion to char loses
    // nothing.
    for (; i < texti.size(); ++i) {
        const QChar c = texti.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9')
            number.append(char(c.unicode()));
        else if (c == u'.' && !point) {
            point = true;
            number.append('.');
        } else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Unlike lesaTolu, a text without a number overwrites the field with 0. A number too large for
    // T still leaves the field alone.
    storeRounded(ok ? value : 0.0, field);
}

// A number stored back as its plain decimal text ("007" becomes "7").
void lesaToluSemTexta(const QString& texti, QString& field)
{
    qint32 value = 0;
    // The text passes through a whole number, so decimals are rounded away: with a decimal comma
    // "3,6" becomes "4".
    if (lesaTolu(texti, value))
        field = QString::number(value);
}

// A date (with or without a time) as "DD/MM/YYYY HH:MM" with the system's
// separator; a text that is no date is kept as it came.
QString dagsOgTimi(const QString& texti)
{
    // A pattern must match the whole text, so a time with seconds is not taken by a pattern
    // without them. The single d and M accept one or two digits.
    static const char* const withTime[] = {
        "yyyy-MM-dd HH:mm:ss.z", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "d.M.yyyy H:mm:ss",
        "d.M.yyyy H:mm",         "d/M/yyyy H:mm:ss",    "d/M/yyyy H:mm",
    };
    static const char* const dateOnly[] = {"yyyy-MM-dd", "d.M.yyyy", "d/M/yyyy"};
    QDateTime when;
    for (const char* f : withTime) {
        // A failed attempt leaves an invalid value here, so after the loop validity alone tells
        // whether a pattern matched.
        when = QDateTime::fromString(texti, QLatin1StringView(f));
        if (when.isValid())
            break;
    }
    if (!when.isValid()) {
        for (const char* f : dateOnly) {
            const QDate d = QDate::fromString(texti, QLatin1StringView(f));
            if (d.isValid()) {
                // A date without a time gets midnight: with "/" as separator "5.3.2024" becomes
                // "05/03/2024 00:00".
                when = QDateTime(d, QTime(0, 0));
                break;
            }
        }
    }
    if (!when.isValid())
        return texti;
    const QChar s = core::kerfisDagsetningaskil();
    // The quotes make toString copy the separator literally instead of reading it as part of the
    // pattern. The one arg call fills both places; seconds are dropped.
    return when.toString(QStringLiteral("dd'%1'MM'%1'yyyy HH:mm").arg(s));
}

// How a reply field becomes a text member.
enum class Texti : quint8 {
    Snyrt,        // without its leading and trailing blanks
    Osnert,       // as it came, blanks kept
    EdaBil,       // trimmed; one blank when the server sent none
    Dags,         // a date, with the date separator of the settings
    DagsOgTimi,   // a date and time, see dagsOgTimi
    Kommu,        // the first "." becomes ","
    TalaSemTexti, // a number in the user's locale, see lesaToluSemTexta
};

// How a reply field becomes a number member.
enum class Tala : quint8 {
    Stadbundin, // a number in the user's locale, see lesaTolu
    Um32,       // the same, fitting 32 bits first
    Fremst,     // the number the text starts with, see lesaFremstuTolu
};

// One member of record R and the reply field it is read from.
template <typename R> struct Svid {
    // The type of the member pointer picks the constructor, so a table line is just {5,
    // &F::Landnr}. A number member has no default reading and must name its Tala.
    constexpr Svid(int n, QString R::*m, Texti l = Texti::Snyrt) : numer(n), texti(m), textalestur(l) {}
    constexpr Svid(int n, qint16 R::*m, Tala l) : numer(n), tala16(m), tolulestur(l) {}
    constexpr Svid(int n, qint32 R::*m, Tala l) : numer(n), tala32(m), tolulestur(l) {}

    int numer;
    // Exactly one of the three member pointers is set; lesaFaerslu tells the member's type from
    // which one is not null.
    QString R::*texti = nullptr;
    qint16 R::*tala16 = nullptr;
    qint32 R::*tala32 = nullptr;
    Texti textalestur = Texti::Snyrt;
    Tala tolulestur = Tala::Stadbundin;
};

QString lesaTexta(const core::ReplyRow& r, int n, Texti lestur)
{
    switch (lestur) {
    case Texti::Snyrt:
        break;
    case Texti::Osnert:
        return r.raw(n).toString();
    case Texti::EdaBil: {
        // A field holding only blanks is empty after trimming, so it gives one blank as well.
        const QString t = r.text(n);
        return t.isEmpty() ? QStringLiteral(" ") : t;
    }
    case Texti::Dags:
        return core::StillaDagsetningu(r.text(n));
    case Texti::DagsOgTimi:
        return dagsOgTimi(r.text(n));
    case Texti::Kommu:
        return core::PunktIKommu(r.text(n));
    case Texti::TalaSemTexti: {
        // Starts empty, so a text that is no number gives an empty member, not the text that came.
        QString t;
        lesaToluSemTexta(r.text(n), t);
        return t;
    }
    }
    return r.text(n);
}

// Failure is not reported: Stadbundin and Um32 leave the field as it was, which is 0 after the
// reset in lesaFaerslu.
template <typename T> void lesaToluSvid(const QString& texti, T& field, Tala lestur)
{
    switch (lestur) {
    case Tala::Stadbundin:
        lesaTolu(texti, field);
        return;
    case Tala::Um32:
        lesaToluUm32(texti, field);
        return;
    case Tala::Fremst:
        lesaFremstuTolu(texti, field);
        return;
    }
}

// Empties the record, then reads each member of the table from its field
// of the row; a field past the row's end is empty.
template <typename R> void lesaFaerslu(const QString& rod, R& f, std::span<const Svid<R>> tafla)
{
    // Has to come before the reading, because the number readers keep the old value on bad input.
    // Without it "abc" in a number field would leave the previous record's number in place.
    f = R();
    const core::ReplyRow r(rod);
    // Members are bound by pointer, so neither the table nor the struct has to follow the row's
    // order. A member missing from the table keeps its default.
    for (const Svid<R>& s : tafla) {
        if (s.texti)
            f.*s.texti = lesaTexta(r, s.numer, s.textalestur);
        else if (s.tala16)
            lesaToluSvid(r.text(s.numer), f.*s.tala16, s.tolulestur);
        else
            lesaToluSvid(r.text(s.numer), f.*s.tala32, s.tolulestur);
    }
}

} // namespace

void LesaLandeignarfaerslu(const QString& rod)
{
    using F = Landeignarfaersla;
    // Fields 11 and 18 have no line here and are dropped. Greinitala is read with its blanks
    // because they belong to the location code.
    static constexpr Svid<F> tafla[] = {
        {1, &F::Sveitarfelag},
        {2, &F::Byggd},
        {3, &F::Greinitala, Texti::Osnert},
        {4, &F::Breytt},
        {5, &F::Landnr},
        {6, &F::Heinum},
        {7, &F::Notkunartexti},
        {8, &F::Notkun, Tala::Stadbundin},
        {9, &F::Flokkur1, Tala::Stadbundin},
        {10, &F::Flokkur2, Tala::Stadbundin},
        {12, &F::Gerd},
        {13, &F::Landmork},
        {14, &F::Flatarmalseining},
        {15, &F::Flatarmal},
        {16, &F::EigendurLodar},
        {17, &F::EigendurJardar},
        {19, &F::Skrad, Texti::Dags},
        {20, &F::Skraningaradili, Tala::Um32},
        {21, &F::Skjalnumer, Tala::Fremst},
        {22, &F::Matsdagur, Texti::Dags},
        {23, &F::Matsskipting},
        {24, &F::Matsheimild, Tala::Stadbundin},
        {25, &F::Matsmadur, Tala::Stadbundin},
        {26, &F::Landmat},
        {27, &F::Lodarprosenta, Texti::Kommu},
        {28, &F::BirtLandnr},
    };
    Landeignarfaersla& f = gLandeignarfaersla;
    // The record type is written out because the compiler cannot deduce it through the conversion
    // from array to span.
    lesaFaerslu<F>(rod, f, tafla);
    // Built from the freshly read members, so it must follow lesaFaerslu: "1000" and "10" give
    // "100010". BirtLandnr and Heiti of gValinLandeign are left as they are.
    gValinLandeign.Stadgreinir = f.Sveitarfelag + f.Byggd;
    gValinLandeign.Greinitala = f.Greinitala;
    gValinLandeign.Landnr = f.Landnr;
}

void LesaMatshlutafaerslu(const QString& rod)
{
    using F = Matshlutafaersla;
    // The counts use Fremst, which takes "." as decimal point whatever the user's locale and gives
    // 0 for an empty field. Fields 4 and 59 are not read either.
    static constexpr Svid<F> tafla[] = {
        {1, &F::Landnr},
        {2, &F::Mhlnr},
        {3, &F::Breytt},
        {5, &F::Byggingardagur, Texti::Dags},
        {6, &F::Byggingarstig},
        {7, &F::Bsaga},
        {8, &F::Byggingaar},
        {9, &F::Afstada},
        {10, &F::Lodarmat},
        {11, &F::Vidhaldseinkunn},
        {12, &F::Utveggir},
        {13, &F::Burdargrind},
        {14, &F::FjoldiHaeda, Tala::Fremst},
        {15, &F::FjoldiKjallarahaeda, Tala::Fremst},
        {16, &F::Bruttom2},
        {17, &F::Kjallaram2},
        {18, &F::Svalam2},
        {19, &F::Sereignam2},
        {20, &F::Sameignam2},
        {21, &F::SkFlmSameigna},
        {22, &F::SkFlmSamtals},
        {23, &F::FjoldiSereigna, Tala::Fremst},
        {24, &F::FjoldiIbuda, Tala::Fremst},
        {25, &F::Bruttom3},
        {26, &F::Einingam3},
        {27, &F::Ummal},
        {28, &F::Medalhaed},
        {29, &F::Utveggjam2},
        {30, &F::Urelding},
        {31, &F::Skodunardagur, Texti::Dags},
        {32, &F::Skodunarmadur, Tala::Fremst},
        {33, &F::TegundSkodunar},
        {34, &F::FragangurUtveggja},
        {35, &F::UtveggirGaedi},
        {36, &F::UtveggirAstand},
        {37, &F::UpphitunVeita},
        {38, &F::UpphitunKerfi},
        {39, &F::ThakGaedi},
        {40, &F::ThakAstand},
        {41, &F::Lyftur, Tala::Fremst},
        {42, &F::Arinn, Tala::Fremst},
        {43, &F::Flokkur},
        {44, &F::UtihusGaedi},
        {45, &F::UtihusAstand},
        {46, &F::Eignarettur},
        {47, &F::FjoldiGripa, Tala::Fremst},
        {48, &F::Matsdagur, Texti::Dags},
        {49, &F::TegundMats},
        {50, &F::Afskriftir},
        {51, &F::Afskriftarar},
        {52, &F::Velmatsmodel},
        {53, &F::Matsmadur, Tala::Fremst},
        {54, &F::Leidrettingarstudull},
        {55, &F::Est},
        {56, &F::Aest},
        {60, &F::DagsMatsstigs},
        {61, &F::Matsstig, Texti::EdaBil},
        {62, &F::BirtLandnr},
    };
    lesaFaerslu<F>(rod, gMatshlutafaersla, tafla);
}

void LesaMatshlutaStofnfaerslu(const QString& rod)
{
    using F = MatshlutaStofnfaersla;
    // Fields 16, 18 and 19 are not read. Breytt gets a time as well as a date here, whereas Skrad
    // is kept as the server wrote it.
    static constexpr Svid<F> tafla[] = {
        {1, &F::Landnr},
        {2, &F::Mhlnr},
        {3, &F::Breytt, Texti::DagsOgTimi},
        {4, &F::Heinum},
        {5, &F::FjoldiEigna, Tala::Fremst},
        {6, &F::Rymi},
        {7, &F::Uppruni},
        {8, &F::Tegund},
        {9, &F::Gerd, Tala::Stadbundin},
        {10, &F::Notkun, Tala::Stadbundin},
        {11, &F::Texti},
        {12, &F::Skraningaradili, Tala::Stadbundin},
        {13, &F::Skjalnumer, Tala::Stadbundin},
        {14, &F::Skrad},
        {15, &F::Heiti},
        {17, &F::Skraningaradferd},
        {20, &F::Mannvirkjahlutanr},
    };
    lesaFaerslu<F>(rod, gMatshlutaStofnfaersla, tafla);
}

void LesaHlunnindafaerslu(const QString& rod)
{
    using F = Hlunnindafaersla;
    // Heimild and Matsmadur take the leading number, so "12 x" gives 12.
    static constexpr Svid<F> tafla[] = {
        {1, &F::Landnr},
        {2, &F::Mhlnr},
        {3, &F::Skrad},
        {4, &F::Matsadferd},
        {5, &F::Nettotekjur},
        {6, &F::Avoxtunarkrafa},
        {7, &F::Heimild, Tala::Fremst},
        {8, &F::Matsmadur, Tala::Fremst},
        {9, &F::Grunnmat},
        {10, &F::Matseiningarnumer},
    };
    lesaFaerslu<F>(rod, gHlunnindafaersla, tafla);
}

void LesaFlatarfaerslu(const QString& rod)
{
    using F = Flatarfaersla;
    // Heimild and Matsmadur must be numbers as a whole in the user's locale, so "12 x" leaves them
    // at 0, unlike in the benefit record.
    static constexpr Svid<F> tafla[] = {
        {1, &F::Landnr},
        {2, &F::Mhlnr},
        {3, &F::Eining},
        {4, &F::Flatarmal},
        {5, &F::Skrad},
        {6, &F::TegundMats},
        {7, &F::Afskriftir},
        {8, &F::Heimild, Tala::Stadbundin},
        {9, &F::Matsmadur, Tala::Stadbundin},
        {10, &F::Est},
        {11, &F::Aest},
        {12, &F::Grunnmat},
        {13, &F::Matseiningarnumer},
    };
    lesaFaerslu<F>(rod, gFlatarfaersla, tafla);
}

void LesaLandrettindafaerslu(const QString& rod)
{
    using F = Landrettindafaersla;
    // Heimild and BreyttAf are text members holding numbers: "007" is kept as "7", and a text that
    // is no number leaves them empty.
    static constexpr Svid<F> tafla[] = {
        {1, &F::Landnr},       {2, &F::Mhlnr},
        {3, &F::Skrad},        {4, &F::Heimild, Texti::TalaSemTexti},
        {5, &F::SidastBreytt}, {6, &F::BreyttAf, Texti::TalaSemTexti},
        {7, &F::Staerd},       {8, &F::Eining},
        {9, &F::Einingaverd},
    };
    lesaFaerslu<F>(rod, gLandrettindafaersla, tafla);
    // Set after lesaFaerslu, which empties the whole record and would wipe it out.
    gLandrettindafaersla.Matseiningarnumer = QStringLiteral("0");
}

QString LesaMatseininguLandrettinda(const QString& rod)
{
    // The rest of the record stays as read. Called once for each following row, it overwrites the
    // number, so the last row's unit remains.
    gLandrettindafaersla.Matseiningarnumer = core::SaekjaSvid(rod, 1);
    return gLandrettindafaersla.Matseiningarnumer;
}

void resetRecordState()
{
    // Assigning a fresh object restores the defaults written in the struct, so a member added
    // there needs no change here.
    gValinLandeign = ValinLandeign();
    gValinnMatshluti = ValinnMatshluti();
    gLandeignarfaersla = Landeignarfaersla();
    gMatshlutafaersla = Matshlutafaersla();
    gMatshlutaStofnfaersla = MatshlutaStofnfaersla();
    gHlunnindafaersla = Hlunnindafaersla();
    gFlatarfaersla = Flatarfaersla();
    gLandrettindafaersla = Landrettindafaersla();
    gVistkodiStofnfaerslu = 0;
    gVistkodiMatshluta = 0;
    gVistkodiHlunninda = 0;
    gVistkodiFlatar = 0;
    gVistkodiLandrettinda = 0;
    gLandeignarhamur = 0;
    gFaerslaBreytt = 0;
    gBreytingarOvistadar = 0;
    gLandeignFyllt = 0;
    gHeitisnumer.clear();
    gFasteignarLandnr.clear();
    gEignarnumer.clear();
    gEignalina = 0;
    gSveitarfelag.clear();
    gLinuTeljari = 0;
    gbGamaltUppgjor = 0;
    gFastanumer.clear();
}

} // namespace records
