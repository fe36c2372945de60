#include "properties/propertylist.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/numberreader.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "grid/gridroutines.h"
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"
#include "parcels/listrows.h"
#include "properties/frmTengi.h"
#include "properties/requests.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "core/runmodes.h"

#include <QLabel>

#include <charconv>
#include <cmath>
#include <vector>

namespace properties {

namespace {

using grid::SpreadGrid;
using namespace EignaDalkur;

constexpr int LesStaerd = 420;
// The grid is given this many rows before a reply is read, so that it
// neither grows nor repaints row by row; past them it grows by as many again.
constexpr int UpphafsRadir = 1000;
const QString Ekkert = QStringLiteral("&&&&");

// The colours of a row, by its kind.
enum class Litir : char {
    Eigandi,   // an owner: dark blue on white
    Eining,    // a property or valuation unit: dark red on white
    EiningGul, // a property marked "2": dark red on yellow
    Annad,     // a unit of use: black on white
};

// Colours rows 1 to the grid's last row (the rows written): white, and the
// owners' dark blue, over all of them as one setting, then each row that
// differs on its own: most rows of a list are owners. A row's own colour is
// given to the whole row (column -1), which the grid keeps in the row
// itself, with no format entry of its own.
void litaRadir(SpreadGrid& g, const std::vector<Litir>& litir)
{
    if (litir.empty())
        return;
    g.setRow(1);
    g.setRow2(int(litir.size()));
    g.setCol(1);
    g.setCol2(g.MaxCols());
    g.setBlockMode(true);
    g.setBackColor(QColor(255, 255, 255));
    g.setForeColor(grid::QBColor(grid::palette::Blue));
    g.setBlockMode(false);
    const QColor einingalitur = grid::QBColor(grid::palette::Red);
    const QColor adrirlitur = grid::QBColor(grid::palette::Black);
    const QColor gulur(255, 255, 0);
    g.setCol(-1);
    g.setBlockMode(true);
    // Rows of one colour that follow each other (a property and its units)
    // are coloured as one block.
    for (int r = 1; r <= int(litir.size());) {
        const Litir l = litir[size_t(r - 1)];
        int sidasta = r;
        while (sidasta < int(litir.size()) && litir[size_t(sidasta)] == l)
            ++sidasta;
        if (l != Litir::Eigandi) {
            g.setRow(r);
            g.setRow2(sidasta);
            g.setForeColor(l == Litir::Annad ? adrirlitur : einingalitur);
            if (l == Litir::EiningGul)
                g.setBackColor(gulur);
        }
        r = sidasta + 1;
    }
    g.setBlockMode(false);
    g.setCol(1);
}

// Room for a number as the list writes it.
using Talnastafir = char16_t[48];

// The totals the list keeps while it reads.
struct Summur {
    qint64 mat = 0;
    double fermetrar = 0;
    int eignir = 0;
    qint64 brunabotamat = 0;
};

void syna(frmTengi& w, const Summur& s)
{
    w.fSumTxt1->setText(snidTolu(double(s.mat), 0));
    w.fSumTxt2->setText(u' ' + snidTolu(s.fermetrar, 1));
    w.FjFastTxt->setText(snidTolu(s.eignir, 0));
    w.labSBruni->setText(snidTolu(double(s.brunabotamat), 0));
}

} // namespace

namespace {

// A number in the list's form, written into `stafir` from its end; the view
// of what was written (empty when a zero shows nothing).
QStringView skrifaTolu(Talnastafir& stafir, double tala, int aukastafir, bool tomtNull)
{
    const double margfeldi = aukastafir > 0 ? 10.0 : 1.0;
    const qint64 heild = std::llround(std::fabs(tala) * margfeldi);
    if (heild == 0 && tomtNull)
        return {};
    // Written from the end: the decimal, the thousands in groups of three,
    // the sign.
    qsizetype i = std::size(stafir);
    if (aukastafir > 0) {
        stafir[--i] = char16_t(u'0' + heild % 10);
        stafir[--i] = u',';
    }
    const qint64 heilt = aukastafir > 0 ? heild / 10 : heild;
    if (heilt > 0 || aukastafir == 0) {
        qint64 eftir = heilt;
        int tolur = 0;
        do {
            if (tolur > 0 && tolur % 3 == 0)
                stafir[--i] = u'.';
            stafir[--i] = char16_t(u'0' + eftir % 10);
            eftir /= 10;
            ++tolur;
        } while (eftir > 0);
    }
    if (tala < 0 && heild != 0)
        stafir[--i] = u'-';
    return QStringView(stafir + i, qsizetype(std::size(stafir)) - i);
}

} // namespace

QString snidTolu(double tala, int aukastafir, bool tomtNull)
{
    Talnastafir stafir;
    return skrifaTolu(stafir, tala, aukastafir, tomtNull).toString();
}

namespace {

// An earlier list's rows go, and with them their bold, alignment and
// colours (their texts went when the grid was cleared): one pass of the
// store, where clearing each format over the rows kept costs a pass each.
void hreinsaSnid(SpreadGrid& g)
{
    g.setMaxRows(0);
    g.setMaxRows(UpphafsRadir);
}

// Nothing under the name number: the grid stays empty, without the colours
// of an earlier list, and there are no sums.
void tomurListi(frmTengi& w, const QString& heinum)
{
    SpreadGrid& g = *w.FastSpread;
    g.setMaxRows(UpphafsRadir);
    g.setRow(-1);
    g.setCol(-1);
    g.setForeColor(QColor());
    g.setBackColor(QColor());
    if (!heinum.trimmed().isEmpty())
        syna(w, Summur{});
}

// Fields that go to a column as they came, by row kind (column c from 1 gets
// field [c - 1]); the other columns are written by the row's own routine.
constexpr int EignarReitir[Fjoldi] = {0, 11, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5, 10};
constexpr int NotaReitir[Fjoldi] = {0, 5, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
constexpr int EiningaReitir[Fjoldi] = {0, 25, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 21, 22};
constexpr int EigendaReitir[Fjoldi] = {0, 4, 2, 0, 5, 0, 9, 11, 7, 8, 10, 6, 12, 13};

// Writes the reply's rows into the grid, one grid row a reply row in the
// reply's order, and keeps the totals and each row's colours for the end.
class ListaSkrift {
public:
    explicit ListaSkrift(frmTengi& w) : m_w(w), m_g(*w.FastSpread) {}

    // One reply row by its kind.
    void skrifa(const core::ReplyRow& f)
    {
        const QAnyStringView tegund = f.field(1);
        naestaRod();
        if (parcels::fieldIs(tegund, "F0"))
            eign(f);
        else if (parcels::fieldIs(tegund, "N"))
            notkun(f);
        else if (parcels::fieldIs(tegund, "F"))
            eining(f);
        else
            eigandi(f);
    }

    // The grid cut to the rows written with one empty row below, the rows
    // coloured by kind, the heading's name and the totals.
    void ljuka(const QString& heinum)
    {
        core::SkrifaLogg(QStringLiteral("fyllaEignir loop búin"));
        m_g.setMaxRows(m_rod);
        core::SkrifaLogg(QStringLiteral("fyllaEignir setja liti"));
        litaRadir(m_g, m_litir);
        m_g.setMaxRows(m_rod + 1);
        if (m_rod > 0) {
            // The current row where colouring the rows left it.
            m_g.setRow(m_rod);
            m_g.setRow2(m_rod);
        }
        // The heading's name: that of the name number it shows (the first
        // property's, or the one listed), not of row 1's property number.
        m_w.labHeiti->setText(records::FaHeiti(m_w.labHeinum->text()));
        if (!heinum.trimmed().isEmpty())
            syna(m_w, m_summur);
        m_g.setCol(1);
        records::gEignalina = m_rod;
    }

private:
    // Past the rows given at the start the grid grows by as many again, not
    // ten rows at a time; it is cut to the rows written at the end.
    void naestaRod()
    {
        ++m_rod;
        if (m_rod >= m_g.MaxRows())
            m_g.setMaxRows(std::max(m_rod + 10, 2 * m_g.MaxRows()));
    }

    // A property: its number, description, size and valuations in bold, and
    // the first one's name number in the heading.
    void eign(const core::ReplyRow& f)
    {
        ++m_summur.eignir;
        double staerd = 0;
        const bool erStaerd = core::readDecimal(f.field(6), staerd) && staerd > 0;
        m_t.start(f, EignarReitir, Fjoldi);
        m_t.open(eNumer) << u'F' << f.field(2);
        if (!core::gbByggingarfulltruar)
            m_t.open(eLysing) << f.field(9) << u' ' << f.field(4);
        if (erStaerd) {
            m_t.set(eStaerd, skrifaTolu(m_stafir, staerd, 1, false));
            m_t.set(eEining, fermetrar());
        }
        talnareitur(eMat, f.field(8), 0, true);
        talnareitur(eBrunabotamat, f.field(7), 0, true);
        m_t.set(eTegund, u"F");
        // Columns 1 to 8 are shown bold: given to the whole row, whose other
        // columns are hidden, it is one run, not eight.
        m_t.setBold(eNumer, m_g.MaxCols());
        m_g.setRowTexts(m_rod, m_t);
        m_litir.push_back(parcels::fieldIs(f.field(5), "2") ? Litir::EiningGul : Litir::Eining);
        if (m_fyrstaEign)
            m_w.labHeinum->setText(f.field(5).toString());
        m_fyrstaEign = false;
    }

    // A unit of use: its number right-aligned, its size in bold.
    void notkun(const core::ReplyRow& f)
    {
        m_t.start(f, NotaReitir, Fjoldi);
        m_t.open(eNumer) << u'N' << f.field(2);
        talnareitur(eStaerd, f.field(3), 1, false);
        m_t.set(eTegund, u"N");
        m_t.setHAlign(eNumer, eNumer, SpreadGrid::TypeHAlignRight);
        m_t.setBold(eStaerd, eStaerd);
        m_g.setRowTexts(m_rod, m_t);
        m_litir.push_back(Litir::Annad);
    }

    // A valuation unit, main ("A") or sub-unit ("U"): its valuations, fire
    // insurance and size go into the totals; a main unit's property number
    // is the one the window works on.
    void eining(const core::ReplyRow& f)
    {
        const bool adal = parcels::fieldIs(f.field(24), "1");
        if (adal)
            records::gEignarnumer = f.field(3).toString();
        double gildi = 0;
        if (core::readDecimal(f.field(18), gildi))
            m_summur.mat = std::llround(double(m_summur.mat) + gildi);
        if (core::readDecimal(f.field(19), gildi))
            m_summur.mat = std::llround(double(m_summur.mat) + gildi);
        const bool erBrunabotamat = core::readDecimal(f.field(17), gildi);
        if (erBrunabotamat)
            m_summur.brunabotamat += std::llround(gildi);
        double staerd = 0;
        const bool erStaerd = core::readDecimal(f.field(11), staerd) && staerd > 0;
        const QAnyStringView eining = f.field(12);
        if (erStaerd && !parcels::fieldIs(eining, "ha"))
            m_summur.fermetrar += staerd;
        m_t.start(f, EiningaReitir, Fjoldi);
        m_t.open(eMerking) << f.field(4) << u'-' << parcels::asText(f.rawField(7), m_rum).right(4);
        if (erStaerd) {
            m_t.set(eStaerd, skrifaTolu(m_stafir, staerd, 1, false));
            if (parcels::fieldIs(eining, "m2"))
                m_t.set(eEining, fermetrar());
            else
                m_t.open(eEining) << eining;
        }
        if (erBrunabotamat)
            m_t.set(eBrunabotamat, skrifaTolu(m_stafir, gildi, 0, true));
        else
            m_t.open(eBrunabotamat) << f.field(17);
        m_t.set(eTegund, adal ? u"A" : u"U");
        m_g.setRowTexts(m_rod, m_t);
        m_litir.push_back(Litir::Eining);
    }

    // An owner or holder: the national id split as it is shown, and the
    // marker of the ownership's kind.
    void eigandi(const core::ReplyRow& f)
    {
        if (core::gbRakning)
            core::SkrifaLogg(QStringLiteral("fyllaEignir eigendalína") + f.line());
        const QStringView kt = parcels::asText(f.field(3), m_rum);
        const QAnyStringView merki = f.field(2);
        const QChar fyrsti = merki.isEmpty() ? QChar() : merki.front();
        const int stafur = fyrsti.isDigit() ? fyrsti.digitValue() : 0;
        m_t.start(f, EigendaReitir, Fjoldi);
        m_t.open(eNumer) << kt.left(6) << u'-' << kt.right(4);
        m_t.set(eTegund, u"E");
        m_t.set(eFastnr, core::gMerkistafir[stafur]);
        m_g.setRowTexts(m_rod, m_t);
        m_litir.push_back(Litir::Eigandi);
    }

    static QStringView fermetrar() { return u"m²"; }

    // Column c gets the text of a number field in a number format, or the
    // field as it is when it is no number.
    void talnareitur(int c, QAnyStringView svid, int aukastafir, bool tomtNull)
    {
        double gildi = 0;
        const QStringView texti = parcels::asText(svid, m_rum);
        if (core::readDecimal(texti, gildi))
            m_t.set(c, skrifaTolu(m_stafir, gildi, aukastafir, tomtNull));
        else
            m_t.set(c, texti);
    }

    frmTengi& m_w;
    SpreadGrid& m_g;
    Summur m_summur;
    grid::RowTexts m_t;
    Talnastafir m_stafir;
    parcels::WideRoom m_rum;
    // Each row's colours, by its kind, given once every row is written.
    std::vector<Litir> m_litir;
    int m_rod = 0;
    bool m_fyrstaEign = true;
};

} // namespace

// The window's own step: the list is written into its own grid, heading and
// totals (ListaSkrift writes for it, row by row).
void frmTengi::fyllaEignir(const QString& heinum)
{
    SpreadGrid& g = *FastSpread;
    grid::HreinsaToflu(&g);

    core::Reply svar(SaekjaFasteignirOgEigendur, heinum, core::gRadafjoldi, LesStaerd);
    // The rows are read as their bytes, which the grid keeps as they are;
    // the fields read to decide on a row are made text on their own.
    svar.asBytes();
    if (!svar.ok()) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Færsla fannst ekki"));
        g.setCol(1);
        records::gEignalina = 0;
        return;
    }
    const SpreadGrid::Fill fill(g);
    hreinsaSnid(g);
    ListaSkrift skrift(*this);
    bool fyrsta = true;
    while (svar.next()) {
        if (fyrsta && svar.row().field(1) == Ekkert) {
            tomurListi(*this, heinum);
            return;
        }
        fyrsta = false;
        skrift.skrifa(svar.row());
        core::SkrifaLogg(QStringLiteral("fyllaEignir sækja næsta buf "));
    }
    skrift.ljuka(heinum);
}

} // namespace properties
