#include "regtable/workbookpages.h"

#include "core/errortexts.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/msgbox.h"
#include "grid/gridroutines.h"
#include "grid/roweditor.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/regtablecolumns.h"
#include "regtable/workbookcells.h"
#include "regtable/workbookfields.h"
#include "regtable/workbooklayout.h"
#include "valuation/sheetreaders.h"
#include "valuation/tablerow.h"
#include "workbook/workbooklink.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <optional>

namespace regtable {

namespace {

using namespace bokreitir;

const QString LesturLokid = QStringLiteral("Lestri lokið");
// The spaces sheet ends after this many empty rows since the last space.
constexpr int TomarRymislinur = 8;
constexpr int RymiVaxa = 10;
// Sheet columns asked for beyond the spaces grid's.
constexpr int AukadalkarRyma = 3;

bool erRymi(const QString& lokun)
{
    return lokun == QLatin1String("A") || lokun.startsWith(u'B') || lokun.startsWith(u'C') ||
           lokun.startsWith(u'E') || lokun.startsWith(u'S');
}

void nullIBlokk(QString& t)
{
    if (t.size() == 2 && t.startsWith(u'B'))
        t.insert(1, u'0');
}

// Row `r` of `fra` into row `r` of `til`, every column.
void afritaLinu(const grid::SpreadGrid& fra, grid::SpreadGrid& til, int r)
{
    for (int c = 1; c <= til.MaxCols(); ++c)
        til.SetText(c, r, c <= fra.MaxCols() ? fra.GetText(c, r) : QString());
}

// The read rows into the window's grid, which gets as many rows.
void afrita(const grid::SpreadGrid& fra, grid::SpreadGrid& til)
{
    const grid::SpreadGrid::Fill fill(til);
    til.setMaxRows(fra.MaxRows());
    for (int r = 1; r <= fra.MaxRows(); ++r)
        afritaLinu(fra, til, r);
}

// Stores rows `fra` to `til` of the window's grid through its row editor;
// the first refused row, or 0 when every one was stored.
int geymaLinur(grid::SpreadGrid& g, int fra, int til, const std::function<bool(int)>& med = {})
{
    grid::RowEditor* radir = grid::RowEditor::of(g);
    for (int r = fra; r <= til; ++r) {
        if (med && !med(r))
            continue;
        if (!radir || !radir->storeRow(r))
            return r;
    }
    return 0;
}

// The read rows into the window's grid and stored, all but its empty last
// row; the refused row named by `heiti` and its column `lykill`, or nothing.
QString geymaSidu(const grid::SpreadGrid& lesid, grid::SpreadGrid& g, const QString& stada,
                  const QString& heiti, int lykill)
{
    afrita(lesid, g);
    core::SetjaSkilabod(stada);
    const int r = geymaLinur(g, 1, g.MaxRows() - 1);
    return r ? heiti + g.GetText(lykill, r).trimmed() : QString();
}

void motaEins(grid::SpreadGrid& g, const grid::SpreadGrid& fyrirmynd)
{
    g.setMaxCols(fyrirmynd.MaxCols());
    g.setMaxRows(1);
}

// The description cells of a version-6 book on "Mannvirkishluti", in the
// order their controls are set; row 0 is the number of floors gathered.
struct Lysingarreitur {
    int rod, dalkur;
    QComboBox* LysingSida::*listi;
    QLineEdit* LysingSida::*reitur;
};
const Lysingarreitur Lysingarreitir[] = {
    {21, 3, &LysingSida::cmbUndir, nullptr},  {21, 6, &LysingSida::cmbUpph_v, nullptr},
    {0, 0, nullptr, &LysingSida::txtIFjhaed}, {21, 10, nullptr, &LysingSida::txtIFjib},
    {22, 3, &LysingSida::cmbBotn, nullptr},   {22, 6, &LysingSida::cmbUpph_k, nullptr},
    {23, 3, &LysingSida::cmbMilli, nullptr},  {23, 6, &LysingSida::cmbFrav, nullptr},
    {24, 3, &LysingSida::cmbThak, nullptr},   {24, 6, nullptr, &LysingSida::txtILyftur},
    {25, 3, &LysingSida::cmbEfnu, nullptr},   {26, 3, &LysingSida::cmbEfnb, nullptr}};
static_assert(std::size(Lysingarreitir) == std::tuple_size_v<decltype(Bokarlestur::lysing)>);

void veljaKoda(QComboBox* listi, const QString& texti)
{
    const QString kodi = texti.section(u':', 0, 0).trimmed();
    for (int i = 0; i < listi->count(); ++i)
        if (listi->itemText(i).startsWith(kodi)) {
            listi->setCurrentIndex(i);
            return;
        }
    listi->setCurrentIndex(-1);
}

// Row 1 of the structure grid from the sheet's cells, grid column by sheet column.
struct Mannvirkjareitur {
    int dalkur;
    int bladDalkur;
};
constexpr Mannvirkjareitur Mannvirki5[] = {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {18, 9}, {15, 10}};
constexpr Mannvirkjareitur Mannvirki6[] = {{2, 4},   {3, 5},   {4, 6},   {6, 9},  {7, 10},
                                           {18, 11}, {15, 12}, {11, 13}, {13, 14}};

void fyllaHaedir(grid::SpreadGrid& g, const QList<clshaedir>& haedir)
{
    int rod = 1;
    if (!haedir.isEmpty()) {
        g.SetText(hHeiti, 1, QStringLiteral("Matshluti"));
        g.SetText(3, 1, QStringLiteral("0"));
        g.SetText(4, 1, QStringLiteral("0"));
        rod = 2;
    }
    // Room for every floor and the entry row after them.
    g.setMaxRows(rod + int(haedir.size()));
    for (const clshaedir& h : haedir) {
        g.SetText(hHaed, rod, h.haedkodi);
        g.SetText(hHeiti, rod, h.lysing);
        g.SetText(3, rod, talaSemTexti(h.botn));
        g.SetText(4, rod, talaSemTexti(h.brutto));
        ++rod;
    }
}

} // namespace

// --- The spaces -------------------------------------------------------------------------------

Rymisblad rymisblad(int utgafa)
{
    switch (utgafa) {
    case 4:
        return {bok::Samantekt, bok::Samantekt};
    case 5:
        return {bok::Samantekt, bok::Einingar};
    case 6:
        return {bok::Rymiseiningar, bok::Rymiseiningar};
    default:
        return {bok::Einingar, bok::Einingar};
    }
}

int lesaRymi(workbook::WorkbookLink& t, grid::SpreadGrid& g, int utgafa, QList<int>* radir)
{
    const int c = g.MaxCols();
    // Grid column w takes sheet column dalkar[w - 1]; layout 6 has its
    // volume, net and shown areas before the factor.
    std::array<int, EiningarDalkar> dalkar{};
    for (int k = 0; k < EiningarDalkar; ++k)
        dalkar[k] = k + 1;
    if (utgafa == 6) {
        dalkar[13] = 15;
        dalkar[14] = 16;
        dalkar[15] = 17;
        dalkar[16] = 14;
    }
    const Bladlysing lysing{
        .blad = t.topic(), .dalkar = EiningaDalkar, .bladdalkar = QList<int>(dalkar.cbegin(), dalkar.cend())};
    const grid::SpreadGrid::Fill fill(g);
    if (radir)
        radir->clear();
    int rod = 1;
    int tomar = 0;
    for (int s = bok::Rodvik; tomar < TomarRymislinur; ++s) {
        if (!t.request(QStringLiteral("R%1C1:R%1C%2").arg(s).arg(c + AukadalkarRyma))) {
            // A sheet that cannot be read whole is not read.
            synaVillu(t);
            return -1;
        }
        QString texti = t.text();
        if (texti.contains(bok::Athugasemdir))
            break;
        if (!core::ErTextiIGildi(texti)) {
            ++tomar;
            continue;
        }
        if (!erRymi(texti.section(u'\t', 0, 0).trimmed()))
            continue;
        tomar = 0;
        if (const qsizetype cr = texti.indexOf(u'\r'); cr >= 0)
            texti[cr] = u'\t';
        if (const qsizetype lf = texti.indexOf(u'\n'); lf >= 0)
            texti[lf] = u'\t';
        const QStringList reitir = texti.split(u'\t');
        for (int d = 1; d <= std::min(c, EiningarDalkar); ++d) {
            QString gildi = reitir.value(dalkar[d - 1] - 1).trimmed();
            if (d == eiRymi || d == eiEign)
                nullIBlokk(gildi);
            g.SetText(d, rod, gildi);
        }
        // Each space is checked as it is read: a book of many huge rows is
        // refused at its first, not held whole.
        if (g.GetText(eiRymi, rod).trimmed().isEmpty()) {
            hafna(lysing.blad + QStringLiteral(", lína ") + QString::number(s),
                  QStringLiteral("Vantar hæðarnúmer"));
            return -1;
        }
        if (!takaLinu(t, lysing, g, rod, s))
            return -1;
        if (radir)
            radir->append(s);
        if (rod + 1 > g.MaxRows())
            g.setMaxRows(g.MaxRows() + RymiVaxa);
        ++rod;
    }
    g.setMaxRows(rod);
    return rod - 1;
}

Bokarlestur::Bokarlestur(const grid::SpreadGrid& rymi, const grid::SpreadGrid& sameign,
                         const grid::SpreadGrid& haedir, const grid::SpreadGrid& ath,
                         const grid::SpreadGrid& mannvirki)
{
    motaEins(this->rymi, rymi);
    motaEins(this->sameign, sameign);
    motaEins(this->haedir, haedir);
    motaEins(this->ath, ath);
    motaEins(this->mannvirki, mannvirki);
    this->mannvirki.setMaxRows(std::max(1, mannvirki.MaxRows()));
    afritaLinu(mannvirki, this->mannvirki, 1);
}

// --- The read ---------------------------------------------------------------------------------

bool Bokarlestur::lesaRymi(workbook::WorkbookLink& t, int utgafa)
{
    core::SetjaSkilabod(QStringLiteral("Sæki gögn"));
    const Rymisblad blad = rymisblad(utgafa);
    const bool opid = t.open(blad.efni) && t.execute(virkja(blad.virkt)) &&
                      (utgafa != 3 || t.execute(QStringLiteral("[Column.Width(,\"C16:C18\",,1)]")));
    if (!opid) {
        synaVillu(t);
        t.end();
        return false;
    }
    const int fjoldi = regtable::lesaRymi(t, rymi, utgafa, &rymisRadir);
    t.end();
    return fjoldi >= 0;
}

bool Bokarlestur::lesa(workbook::WorkbookLink& t, const QString& lykill, const QString& mhlnr, int utgafa,
                       int hlutfall)
{
    core::SetjaSkilabod(QStringLiteral("Sæki einingar"));
    if (!lesaRymi(t, utgafa) || !lesaSidur(t, lykill, mhlnr, utgafa, hlutfall)) {
        core::SetjaSkilabod(QStringLiteral("Lestri hætt, ekkert vistað"));
        return false;
    }
    return true;
}

bool Bokarlestur::lesaSidur(workbook::WorkbookLink& t, const QString& lykill, const QString& mhlnr,
                            int utgafa, int hlutfall)
{
    core::SetjaSkilabod(QStringLiteral("Sæki sameign sumra"));
    if (utgafa == 6) {
        // Columns 1 and 3 are not on the sheet; the writer wrote none of it.
        const Bladlysing sumir{
            .blad = bok::SameignSumra6, .dalkar = SumirDalkar, .bladdalkar = {0, 4, 0, 2, 3, 6, 7}};
        if (!valuation::SaekjaSameignSumra(t, sameign,
                                           [&](int r, int s) { return takaLinu(t, sumir, sameign, r, s); }))
            return false;
    } else {
        // The writer wrote the share as the fraction of its percentage.
        const Bladlysing sumir{
            .blad = bok::SameignSumra, .dalkar = SumirDalkar, .hlutfallsdalkur = bok::Hlutfallsdalkur};
        if (!valuation::SaekjaUrToflureikni(t, sameign, bok::SameignSumra, bok::Rodvik, 1, QString(), true, 0,
                                            [&](int r, int s) { return takaLinu(t, sumir, sameign, r, s); }))
            return false;
    }

    core::SetjaSkilabod(QStringLiteral("Sæki hæðir"));
    if (utgafa == 6) {
        if (!SafnaHaedum(rymi, colHaedir))
            return false;
        fyllaHaedir(haedir, colHaedir);
        const Bladlysing h{.blad = bok::Haedir, .dalkar = HaedDalkar};
        for (int r = 1; r < haedir.MaxRows(); ++r)
            if (!athugaLinu(haedir, r, h,
                            bok::Haedir + QStringLiteral(", ") + haedir.GetText(hHeiti, r).trimmed()))
                return false;
    } else {
        const Bladlysing h{.blad = bok::Haedir, .dalkar = HaedDalkar};
        const auto lesin = [&](int r, int s) {
            // The writer leaves the part's own zeros empty: empty there is 0.
            if (haedir.GetText(hHeiti, r) == bok::MatshlutaHaed)
                for (int c = hHeiti + 1; c <= hHaedDalkar; ++c)
                    if (haedir.GetText(c, r).trimmed().isEmpty())
                        haedir.SetText(c, r, QStringLiteral("0"));
            return takaLinu(t, h, haedir, r, s);
        };
        if (!valuation::SaekjaUrToflureikni(t, haedir, bok::Haedir, bok::Rodvik, 1, QString(), true, 0,
                                            lesin))
            return false;
    }

    core::SetjaSkilabod(QStringLiteral("Sæki athugasemdir"));
    athRadir.clear();
    const Bladlysing a{.blad = bok::Athugasemdir, .dalkar = AthDalkar};
    const auto lesin = [&](int r, int s) {
        athRadir.append(s);
        // The line number, when the sheet holds one, is a whole number.
        if (const QString lina = ath.GetText(aLina, r).trimmed();
            !lina.isEmpty() && core::digitsValue(lina, 999999999) < 0) {
            hafna(a.blad + QStringLiteral(", lína ") + QString::number(s),
                  QStringLiteral("Línunúmer (%1) er ekki heil tala: „")
                          .arg(workbook::Workbook::cellReference(s, aLina)) +
                      stutt(ath.GetText(aLina, r)) + u'“');
            return false;
        }
        return takaLinu(t, a, ath, r, s);
    };
    if (!valuation::SaekjaUrToflureikni(t, ath, bok::Athugasemdir, bok::Rodvik, 1, QString(), true, 0, lesin))
        return false;

    core::SetjaSkilabod(QStringLiteral("Sæki mannvirki"));
    if (!lesaMannvirki(t, utgafa))
        return false;
    t.end();

    if (utgafa == 5 || utgafa == 6) {
        // A sheet without its "Alls" row is told and its figures are not
        // stored; the rest of the book is.
        // Each row held to what it stands for while its sheet is open: the
        // property named as a space is, each figure a number as a number
        // column takes one, and a figure a text holds sent as the number
        // it was read as.
        const grid::GridColumn& eign = EiningaDalkar[eiEign - 1];
        const auto lesin = [&](int s, QStringList& svid) {
            QString hvad;
            if (const QString p = passar(eign, svid.value(0)); !p.isEmpty())
                hvad = QStringLiteral("Eign (%1) ").arg(workbook::Workbook::cellReference(s, 2)) + p;
            // The figures of columns 7 to 9.
            for (int i = 1; i <= 3 && hvad.isEmpty(); ++i) {
                const QString texti = svid.value(i);
                const workbook::WorkbookNumberCell reitur = t.numberCell(s, i + 6);
                double v = 0;
                if (const QString p = talnagildi(reitur, texti, &v); !p.isEmpty())
                    hvad = QStringLiteral("Hlutfallstala (%1) ")
                               .arg(workbook::Workbook::cellReference(s, i + 6)) +
                           p;
                else if (reitur.type != workbook::WorkbookCell::Type::Number && !texti.trimmed().isEmpty())
                    svid[i] = workbook::workbookDecimalText(v);
            }
            if (hvad.isEmpty())
                return true;
            hafna(bok::Hlutfallstolur + QStringLiteral(", lína ") + QString::number(s), hvad);
            return false;
        };
        const Hlutfallslestur h =
            lesaHlutfallstolur(t, lykill, mhlnr, QString(), 1, hlutfall, &hlutfoll, lesin);
        if (h == Hlutfallslestur::Villa)
            return false;
        hlutfollLesin = h == Hlutfallslestur::Lesid;
    }
    return utgafa != 6 || lesaLysingu(t);
}

bool Bokarlestur::lesaMannvirki(workbook::WorkbookLink& t, int utgafa)
{
    // The writer leaves the row's text alone: an empty text cell keeps it.
    const QString texti1 = mannvirki.GetText(1, 1);
    const auto textinn = [&] {
        if (mannvirki.GetText(1, 1).trimmed().isEmpty())
            mannvirki.SetText(1, 1, texti1);
    };
    if (utgafa != 5 && utgafa != 6) {
        const Bladlysing m{.blad = bok::Matshluti,
                           .dalkar = MannvirkisDalkar,
                           .sidastiDalkur = bok::SidastiMannvirkjadalkur};
        // Only the first row is the structure's.
        const auto lesin = [&](int r, int s) {
            if (r != 1)
                return true;
            textinn();
            return takaLinu(t, m, mannvirki, r, s) &&
                   athugaLinu(mannvirki, 1, m, m.blad, 0, bok::SidastiMannvirkjadalkur + 1);
        };
        return valuation::SaekjaUrToflureikni(t, mannvirki, bok::Matshluti, bok::Rodvik, 1, QString(), true,
                                              bok::SidastiMannvirkjadalkur, lesin);
    }
    const QString blad = utgafa == 6 ? bok::Mannvirkishluti : bok::Matshluti;
    const int rod = utgafa == 6 ? 16 : bok::MannvirkjaRod;
    if (!opnaBlad(t, blad)) {
        synaVillu(t);
        return false;
    }
    const auto reitir = utgafa == 6 ? QList<Mannvirkjareitur>(std::begin(Mannvirki6), std::end(Mannvirki6))
                                    : QList<Mannvirkjareitur>(std::begin(Mannvirki5), std::end(Mannvirki5));
    Bladlysing m{.blad = blad, .dalkar = MannvirkisDalkar, .bladdalkar = QList<int>(MannvirkiDalkar, 0)};
    m.bladdalkar[0] = utgafa == 6 ? 2 : 1;
    for (const Mannvirkjareitur& x : reitir)
        m.bladdalkar[x.dalkur - 1] = x.bladDalkur;
    Reitir r(t);
    QString texti;
    if (!r.lesa(rod, m.bladdalkar[0], &texti))
        return false;
    mannvirki.SetText(1, 1, texti.section(u'\t', 0, 0).trimmed());
    textinn();
    for (const Mannvirkjareitur& x : reitir) {
        if (x.dalkur > mannvirki.MaxCols())
            continue;
        if (!r.lesa(rod, x.bladDalkur, &texti))
            return false;
        mannvirki.SetText(x.dalkur, 1, texti);
    }
    if (utgafa == 6) {
        // Windows and doors together; without a doors figure the column stays.
        QString gluggar, hurdir;
        if (!r.lesa(rod, 7, &gluggar) || !r.lesa(rod, 8, &hurdir))
            return false;
        double gl = 0, h = 0;
        QString hvad = talnagildi(t.numberCell(rod, 7), gluggar, &gl);
        int dalkur = 7;
        if (hvad.isEmpty())
            hvad = talnagildi(t.numberCell(rod, dalkur = 8), hurdir, &h);
        if (!hvad.isEmpty()) {
            hafna(blad + QStringLiteral(", lína ") + QString::number(rod),
                  QStringLiteral("Gluggar og dyraop (%1) ")
                          .arg(workbook::Workbook::cellReference(rod, dalkur)) +
                      hvad);
            return false;
        }
        if (!hurdir.trimmed().isEmpty())
            mannvirki.SetText(5, 1, workbook::workbookDecimalText(h + gl));
    }
    // Every column, the ones the sheet does not hold as the window has them.
    return takaLinu(t, m, mannvirki, 1, rod);
}

bool Bokarlestur::lesaLysingu(workbook::WorkbookLink& t)
{
    if (!opnaBlad(t, bok::Mannvirkishluti)) {
        synaVillu(t);
        return false;
    }
    Reitir r(t);
    for (size_t i = 0; i < lysing.size(); ++i) {
        const Lysingarreitur& x = Lysingarreitir[i];
        if (x.rod == 0)
            continue;
        QString texti;
        if (!r.lesa(x.rod, x.dalkur, &texti))
            return false;
        lysing[i] = texti.trimmed();
        // The counts are whole numbers, never a date's digits.
        if (x.reitur && erDagsetning(t.numberCell(x.rod, x.dalkur))) {
            hafna(bok::Mannvirkishluti + QStringLiteral(", R%1C%2").arg(x.rod).arg(x.dalkur),
                  QStringLiteral("„") + stutt(texti) + QStringLiteral("“ er dagsetning, ekki tala"));
            return false;
        }
        if (x.reitur && !lysing[i].isEmpty() && core::digitsValue(lysing[i], 9999) < 0) {
            hafna(bok::Mannvirkishluti + QStringLiteral(", R%1C%2").arg(x.rod).arg(x.dalkur),
                  QStringLiteral("„") + stutt(texti) + QStringLiteral("“ er ekki heil tala"));
            return false;
        }
    }
    t.end();
    return true;
}

// --- The store --------------------------------------------------------------------------------

QString frmNyRein::geymaRymi(const Bokarlestur& bok)
{
    grid::SpreadGrid& g = *sprEiningar[0];
    afrita(bok.rymi, g);
    core::SetjaSkilabod(QStringLiteral("Geymi einingar"));
    const int hafnad = geymaLinur(g, 1, g.MaxRows() - 1);
    return hafnad ? QStringLiteral("rými ") + g.GetText(eiRymi, hafnad).trimmed() : QString();
}

bool frmNyRein::geymaBok(const Bokarlestur& bok, int utgafa)
{
    QString hafnad = geymaRymi(bok);
    QStringList ovistad;
    // One page after another; once a row was refused the rest is not stored.
    const auto sida = [&hafnad, &ovistad](const QString& heiti, const std::function<QString()>& vista) {
        if (hafnad.isEmpty())
            hafnad = vista();
        else
            ovistad << heiti;
    };

    sida(QStringLiteral("sameign sumra"), [&] {
        grid::SpreadGrid& g = *sprSumir;
        // The shares shown before are deleted first: the sheet's replace them.
        for (int i = 1; i < g.MaxRows(); ++i) {
            const QString rymi = g.GetText(sRymi, i).trimmed();
            if (rymi.isEmpty())
                continue;
            valuation::EydaUrSkraningartoflu(
                QStringLiteral("tmat:sstengi"), lykill(), mhlnr(), g.GetText(sRymi, i).left(2),
                rymi.size() > 4 ? rymi.right(3) : rymi.right(2), g.GetText(sSameign, i).trimmed());
        }
        return geymaSidu(bok.sameign, g, QStringLiteral("Geymi sameign sumra"),
                         QStringLiteral("sameign sumra "), sRymi);
    });
    sida(QStringLiteral("hæðir"), [&] {
        return geymaSidu(bok.haedir, *sprHaed, QStringLiteral("Geymi hæðir"), QStringLiteral("hæð "), hHeiti);
    });
    sida(QStringLiteral("athugasemdir"), [&] {
        grid::SpreadGrid& g = *sprAth;
        // The writer leaves the line numbers out, remark r in sheet row
        // r + 7: a row without one is the table's remark of that row again,
        // not a new line that would stand beside it.
        QStringList linur;
        if (utgafa != 6)
            for (int r = 1; r <= g.MaxRows(); ++r)
                linur << g.GetText(aLina, r).trimmed();
        afrita(bok.ath, g);
        for (int r = 1; r < g.MaxRows(); ++r)
            if (g.GetText(aLina, r).trimmed().isEmpty())
                g.SetText(aLina, r, linur.value(bok.athRadir.value(r - 1) - bok::Rodvik - 1));
        core::SetjaSkilabod(QStringLiteral("Geymi athugasemdir"));
        // The empty row after them holds no remark.
        const int r =
            geymaLinur(g, 1, g.MaxRows(), [&g](int r) { return !g.GetText(aTexti, r).trimmed().isEmpty(); });
        return r ? QStringLiteral("athugasemd ") + QString::number(r) : QString();
    });
    sida(QStringLiteral("mannvirki"), [&] {
        grid::SpreadGrid& g = *sprMannv;
        afritaLinu(bok.mannvirki, g, 1);
        core::SetjaSkilabod(QStringLiteral("Geymi mannvirki"));
        return geymaLinur(g, 1, 1) ? QStringLiteral("mannvirki") : QString();
    });
    core::SkrifaLogg(QStringLiteral("næst er það lýsingin ") + QString::number(utgafa));
    if (utgafa == 5 || utgafa == 6) {
        if (!bok.hlutfollLesin)
            ovistad << bok::Hlutfallstolur.toLower();
        else
            sida(bok::Hlutfallstolur.toLower(), [&] {
                const QString lina = sendaHlutfallstolur(bok.hlutfoll);
                return lina.isEmpty() ? QString() : bok::Hlutfallstolur.toLower() + u' ' + lina;
            });
    }
    if (utgafa == 6)
        sida(QStringLiteral("lýsing"), [&] {
            // What the sheet does not hold (the stage, its dates, the year) is
            // stored as the server has it, not as an unread page shows it.
            FaByggLys(lykill(), mhlnr(), 0);
            LysingSida& l = *lysing;
            for (size_t i = 0; i < bok.lysing.size(); ++i) {
                const Lysingarreitur& x = Lysingarreitir[i];
                if (x.rod == 0)
                    (l.*x.reitur)->setText(QString::number(bok.colHaedir.size()));
                else if (bok.lysing[i].isEmpty())
                    continue;
                else if (x.listi)
                    veljaKoda(l.*x.listi, bok.lysing[i]);
                else
                    (l.*x.reitur)->setText(bok.lysing[i]);
            }
            l.bExcelLestur = true;
            const bool vistad = l.butMannvClick();
            l.bExcelLestur = false;
            return vistad ? QString() : QStringLiteral("lýsing");
        });

    if (!hafnad.isEmpty()) {
        QString texti = QStringLiteral("Lestri hætt: ") + hafnad + QStringLiteral(" ekki vistað");
        if (!ovistad.isEmpty())
            texti +=
                QStringLiteral(", né það sem á eftir kemur (") + ovistad.join(QStringLiteral(", ")) + u')';
        core::SetjaSkilabod(texti);
        return false;
    }
    core::SetjaSkilabod(ovistad.isEmpty()
                            ? LesturLokid
                            : QStringLiteral("Ekki vistað: ") + ovistad.join(QStringLiteral(", ")));
    return true;
}

} // namespace regtable
