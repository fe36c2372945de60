#include "records/recordvars.h"

#include "core/request.h"
#include "core/textroutines.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace records {

ValinLandeign gValinLandeign;
ValinnMatshluti gValinnMatshluti;
Landeignarfaersla gLandeignarfaersla;
Matshlutafaersla gMatshlutafaersla;
MatshlutaStofnfaersla gMatshlutaStofnfaersla;
Hlunnindafaersla gHlunnindafaersla;
Flatarfaersla gFlatarfaersla;
Landrettindafaersla gLandrettindafaersla;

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

QString svid(const QString& rod, int n)
{
    return core::SaekjaSvid(rod, n);
}

// Stores a value rounded to a whole number, halves to the even neighbour,
// when it fits the field; otherwise the field keeps what it had.
template <typename T> bool storeRounded(double value, T& field)
{
    if (!std::isfinite(value))
        return false;
    const double r = std::nearbyint(value);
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
    return ok && storeRounded(value, field);
}

// As lesaTolu, but the value must first fit 32 bits and then 16.
void lesaToluUm32(const QString& texti, qint16& field)
{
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
    if (i < texti.size() && (texti.at(i) == u'-' || texti.at(i) == u'+'))
        number.append(char(texti.at(i++).unicode()));
    bool point = false;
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
    storeRounded(ok ? value : 0.0, field);
}

// A number stored back as its plain decimal text ("007" becomes "7").
void lesaToluSemTexta(const QString& texti, QString& field)
{
    qint32 value = 0;
    if (lesaTolu(texti, value))
        field = QString::number(value);
}

// A date (with or without a time) as "DD/MM/YYYY HH:MM" with the system's
// separator; a text that is no date is kept as it came.
QString dagsOgTimi(const QString& texti)
{
    static const char* const withTime[] = {
        "yyyy-MM-dd HH:mm:ss.z", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "d.M.yyyy H:mm:ss",
        "d.M.yyyy H:mm",         "d/M/yyyy H:mm:ss",    "d/M/yyyy H:mm",
    };
    static const char* const dateOnly[] = {"yyyy-MM-dd", "d.M.yyyy", "d/M/yyyy"};
    QDateTime when;
    for (const char* f : withTime) {
        when = QDateTime::fromString(texti, QLatin1StringView(f));
        if (when.isValid())
            break;
    }
    if (!when.isValid()) {
        for (const char* f : dateOnly) {
            const QDate d = QDate::fromString(texti, QLatin1StringView(f));
            if (d.isValid()) {
                when = QDateTime(d, QTime(0, 0));
                break;
            }
        }
    }
    if (!when.isValid())
        return texti;
    const QChar s = core::kerfisDagsetningaskil();
    return when.toString(QStringLiteral("dd'%1'MM'%1'yyyy HH:mm").arg(s));
}

QString dagsetning(const QString& rod, int n)
{
    return core::StillaDagsetningu(svid(rod, n));
}

} // namespace

void LesaLandeignarfaerslu(const QString& rod)
{
    Landeignarfaersla& f = gLandeignarfaersla;
    f = Landeignarfaersla();
    f.Sveitarfelag = svid(rod, 1);
    f.Byggd = svid(rod, 2);
    f.Greinitala = core::SaekjaSvidOsnert(rod, 3, QStringLiteral(";"), 0);
    f.Breytt = svid(rod, 4);
    f.Landnr = svid(rod, 5);
    f.Heinum = svid(rod, 6);
    f.Notkunartexti = svid(rod, 7);
    lesaTolu(svid(rod, 8), f.Notkun);
    lesaTolu(svid(rod, 9), f.Flokkur1);
    lesaTolu(svid(rod, 10), f.Flokkur2);
    f.Gerd = svid(rod, 12);
    f.Landmork = svid(rod, 13);
    f.Flatarmalseining = svid(rod, 14);
    f.Flatarmal = svid(rod, 15);
    f.EigendurLodar = svid(rod, 16);
    f.EigendurJardar = svid(rod, 17);
    f.Skrad = dagsetning(rod, 19);
    lesaToluUm32(svid(rod, 20), f.Skraningaradili);
    lesaFremstuTolu(svid(rod, 21), f.Skjalnumer);
    f.Matsdagur = dagsetning(rod, 22);
    f.Matsskipting = svid(rod, 23);
    lesaTolu(svid(rod, 24), f.Matsheimild);
    lesaTolu(svid(rod, 25), f.Matsmadur);
    f.Landmat = svid(rod, 26);
    f.Lodarprosenta = core::PunktIKommu(svid(rod, 27));
    f.BirtLandnr = svid(rod, 28);

    gValinLandeign.Stadgreinir = f.Sveitarfelag + f.Byggd;
    gValinLandeign.Greinitala = f.Greinitala;
    gValinLandeign.Landnr = f.Landnr;
}

void LesaMatshlutafaerslu(const QString& rod)
{
    Matshlutafaersla& f = gMatshlutafaersla;
    f = Matshlutafaersla();
    f.Landnr = svid(rod, 1);
    f.Mhlnr = svid(rod, 2);
    f.Breytt = svid(rod, 3);
    f.Byggingardagur = dagsetning(rod, 5);
    f.Byggingarstig = svid(rod, 6);
    f.Bsaga = svid(rod, 7);
    f.Byggingaar = svid(rod, 8);
    f.Afstada = svid(rod, 9);
    f.Lodarmat = svid(rod, 10);
    f.Vidhaldseinkunn = svid(rod, 11);
    f.Utveggir = svid(rod, 12);
    f.Burdargrind = svid(rod, 13);
    lesaFremstuTolu(svid(rod, 14), f.FjoldiHaeda);
    lesaFremstuTolu(svid(rod, 15), f.FjoldiKjallarahaeda);
    f.Bruttom2 = svid(rod, 16);
    f.Kjallaram2 = svid(rod, 17);
    f.Svalam2 = svid(rod, 18);
    f.Sereignam2 = svid(rod, 19);
    f.Sameignam2 = svid(rod, 20);
    f.SkFlmSameigna = svid(rod, 21);
    f.SkFlmSamtals = svid(rod, 22);
    lesaFremstuTolu(svid(rod, 23), f.FjoldiSereigna);
    lesaFremstuTolu(svid(rod, 24), f.FjoldiIbuda);
    f.Bruttom3 = svid(rod, 25);
    f.Einingam3 = svid(rod, 26);
    f.Ummal = svid(rod, 27);
    f.Medalhaed = svid(rod, 28);
    f.Utveggjam2 = svid(rod, 29);
    f.Urelding = svid(rod, 30);
    f.Skodunardagur = dagsetning(rod, 31);
    lesaFremstuTolu(svid(rod, 32), f.Skodunarmadur);
    f.TegundSkodunar = svid(rod, 33);
    f.FragangurUtveggja = svid(rod, 34);
    f.UtveggirGaedi = svid(rod, 35);
    f.UtveggirAstand = svid(rod, 36);
    f.UpphitunVeita = svid(rod, 37);
    f.UpphitunKerfi = svid(rod, 38);
    f.ThakGaedi = svid(rod, 39);
    f.ThakAstand = svid(rod, 40);
    lesaFremstuTolu(svid(rod, 41), f.Lyftur);
    lesaFremstuTolu(svid(rod, 42), f.Arinn);
    f.Flokkur = svid(rod, 43);
    f.UtihusGaedi = svid(rod, 44);
    f.UtihusAstand = svid(rod, 45);
    f.Eignarettur = svid(rod, 46);
    lesaFremstuTolu(svid(rod, 47), f.FjoldiGripa);
    f.Matsdagur = dagsetning(rod, 48);
    f.TegundMats = svid(rod, 49);
    f.Afskriftir = svid(rod, 50);
    f.Afskriftarar = svid(rod, 51);
    f.Velmatsmodel = svid(rod, 52);
    lesaFremstuTolu(svid(rod, 53), f.Matsmadur);
    f.Leidrettingarstudull = svid(rod, 54);
    f.Est = svid(rod, 55);
    f.Aest = svid(rod, 56);
    f.Matsstig = svid(rod, 61);
    if (f.Matsstig.isEmpty())
        f.Matsstig = QStringLiteral(" ");
    f.DagsMatsstigs = svid(rod, 60);
    f.BirtLandnr = svid(rod, 62);
}

void LesaMatshlutaStofnfaerslu(const QString& rod)
{
    MatshlutaStofnfaersla& f = gMatshlutaStofnfaersla;
    f = MatshlutaStofnfaersla();
    f.Landnr = svid(rod, 1);
    f.Mhlnr = svid(rod, 2);
    f.Breytt = dagsOgTimi(svid(rod, 3));
    f.Heinum = svid(rod, 4);
    lesaFremstuTolu(svid(rod, 5), f.FjoldiEigna);
    f.Rymi = svid(rod, 6);
    f.Uppruni = svid(rod, 7);
    f.Tegund = svid(rod, 8);
    lesaTolu(svid(rod, 9), f.Gerd);
    lesaTolu(svid(rod, 10), f.Notkun);
    f.Texti = svid(rod, 11);
    f.Skraningaradferd = svid(rod, 17);
    lesaTolu(svid(rod, 12), f.Skraningaradili);
    lesaTolu(svid(rod, 13), f.Skjalnumer);
    f.Skrad = svid(rod, 14);
    f.Mannvirkjahlutanr = svid(rod, 20);
    f.Heiti = svid(rod, 15);
}

void LesaHlunnindafaerslu(const QString& rod)
{
    Hlunnindafaersla& f = gHlunnindafaersla;
    f = Hlunnindafaersla();
    f.Landnr = svid(rod, 1);
    f.Mhlnr = svid(rod, 2);
    f.Skrad = svid(rod, 3);
    f.Matsadferd = svid(rod, 4);
    f.Nettotekjur = svid(rod, 5);
    f.Avoxtunarkrafa = svid(rod, 6);
    lesaFremstuTolu(svid(rod, 7), f.Heimild);
    lesaFremstuTolu(svid(rod, 8), f.Matsmadur);
    f.Grunnmat = svid(rod, 9);
    f.Matseiningarnumer = svid(rod, 10);
}

void LesaFlatarfaerslu(const QString& rod)
{
    Flatarfaersla& f = gFlatarfaersla;
    f = Flatarfaersla();
    f.Landnr = svid(rod, 1);
    f.Mhlnr = svid(rod, 2);
    f.Eining = svid(rod, 3);
    f.Flatarmal = svid(rod, 4);
    f.Skrad = svid(rod, 5);
    f.TegundMats = svid(rod, 6);
    f.Afskriftir = svid(rod, 7);
    lesaTolu(svid(rod, 8), f.Heimild);
    lesaTolu(svid(rod, 9), f.Matsmadur);
    f.Est = svid(rod, 10);
    f.Aest = svid(rod, 11);
    f.Grunnmat = svid(rod, 12);
    f.Matseiningarnumer = svid(rod, 13);
}

void LesaLandrettindafaerslu(const QString& rod)
{
    Landrettindafaersla& f = gLandrettindafaersla;
    f = Landrettindafaersla();
    f.Landnr = svid(rod, 1);
    f.Mhlnr = svid(rod, 2);
    f.Skrad = svid(rod, 3);
    lesaToluSemTexta(svid(rod, 4), f.Heimild);
    f.SidastBreytt = svid(rod, 5);
    lesaToluSemTexta(svid(rod, 6), f.BreyttAf);
    f.Staerd = svid(rod, 7);
    f.Eining = svid(rod, 8);
    f.Einingaverd = svid(rod, 9);
    f.Matseiningarnumer = QStringLiteral("0");
}

QString LesaMatseininguLandrettinda(const QString& rod)
{
    gLandrettindafaersla.Matseiningarnumer = svid(rod, 1);
    return gLandrettindafaersla.Matseiningarnumer;
}

void resetRecordState()
{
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
