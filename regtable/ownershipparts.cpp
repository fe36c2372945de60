#include "regtable/ownershipparts.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "forms/windowregistry.h"
#include "grid/rowtexts.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "properties/propertynumbers.h"
#include "records/codelists.h"
#include "records/frmBrFnum.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "regtable/frmNyRein.h"
#include "regtable/pageloaders.h"
#include "regtable/regtablecolumns.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"
#include "search/frmLHeiti.h"
#include "search/searchlists.h"
#include "valuation/tablerow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <vector>

namespace regtable {

namespace {

using grid::SpreadGrid;

// The columns the rules name; eMatsnr to eNotkun are in regtablecolumns.h.
enum { eTexti = 7, eFastanumer = 9, eSkattflokkur = 10, eBirtFlatarmal = 12, eEining, eBrRummal, eHlutfall };
// The sixteenth value, after the carriage return of a stored part.
constexpr int eSextandi = 16;
// The columns a stored part brings to a computed one.
constexpr int SidastaAudkenni = 11;

constexpr int ReiknadarLesStaerd = 286;
constexpr int MinnstaMatsnumer = 2000000;
constexpr int FyrstiNotkunarkodi = 200;
constexpr int SidastiNotkunarkodi = 999;
constexpr int NotkunartextiTegund = 3;
const QColor LjosGulur(255, 255, 183);

// The unit part of a space number: its last three characters when it is
// longer than four ("01102" → "102"), else its last two ("0102" → "02").
QStringView einingarhluti(QStringView rymi)
{
    return rymi.size() > 4 ? rymi.right(3) : rymi.right(2);
}

// Floor and unit of a space number packed so that comparing the numbers
// compares the characters' codes, a shorter text before a longer one that
// it begins.
struct Rymislykill {
    quint32 haed = 0;
    quint64 eining = 0;
};

Rymislykill rymislykill(QStringView rymi)
{
    Rymislykill k;
    for (int i = 0; i < 2; ++i)
        k.haed = (k.haed << 16) | (i < rymi.size() ? rymi[i].unicode() : 0u);
    const QStringView ein = einingarhluti(rymi);
    for (int i = 0; i < 3; ++i)
        k.eining = (k.eining << 16) | (i < ein.size() ? ein[i].unicode() : 0u);
    return k;
}

// The cells of one TAB-separated row, found once without copying it. In a
// stored part the first carriage return parts its cells from its sixteenth value.
struct Reitir {
    static constexpr int Mest = eSextandi;
    std::array<QStringView, Mest> reitir;
    int fjoldi = 0;

    explicit Reitir(QStringView lina = {}, bool medCr = false)
    {
        qsizetype upphaf = 0;
        qsizetype cr = medCr ? lina.indexOf(u'\r') : -1;
        while (fjoldi < Mest) {
            qsizetype skil = lina.indexOf(u'\t', upphaf);
            if (cr >= upphaf && (skil < 0 || cr < skil)) {
                skil = cr;
                cr = -1;
            }
            reitir[fjoldi++] = lina.sliced(upphaf, (skil < 0 ? lina.size() : skil) - upphaf);
            if (skil < 0)
                break;
            upphaf = skil + 1;
        }
    }
    QStringView reitur(int n) const { return n >= 1 && n <= fjoldi ? reitir[n - 1] : QStringView(); }
};

// A stored part as request 249 gives it: its cells, the sixteenth value after them.
struct Vistud {
    Reitir reitir;
    QStringView rymi; // the space number, trimmed
    Rymislykill lykill;

    explicit Vistud(const QString& svar) : reitir(svar, true)
    {
        rymi = reitir.reitur(eEign).trimmed();
        lykill = rymislykill(rymi);
    }
};

// The space number of a row: its third cell.
QStringView thridjiReitur(QStringView lina)
{
    qsizetype upphaf = 0;
    for (int n = 1; n < eEign; ++n) {
        const qsizetype tab = lina.indexOf(u'\t', upphaf);
        if (tab < 0)
            return {};
        upphaf = tab + 1;
    }
    const qsizetype tab = lina.indexOf(u'\t', upphaf);
    return lina.sliced(upphaf, (tab < 0 ? lina.size() : tab) - upphaf);
}

bool jafnir(const Rymislykill& a, const Rymislykill& b)
{
    return a.haed == b.haed && a.eining == b.eining;
}

bool aftar(const Rymislykill& a, const Rymislykill& b)
{
    return a.haed > b.haed || (a.haed == b.haed && a.eining > b.eining);
}

// One row of the merged grid.
struct Rod {
    int grid = 0;         // the grid row it was, 0 for a row added
    int fylltMed = -1;    // the stored part that fills its columns 1 to 15
    int yfirskrifad = -1; // the stored part whose identity it takes
    bool nyr = false;     // painted light red
    QStringView rymi;     // empty: an empty row
    Rymislykill lykill;
};

} // namespace

// --- The merge ---------------------------------------------------------------------------------

void sameinaEignarhluta(SpreadGrid& g, QList<QString>& sextandi, const QStringList& reiknadir,
                        const QStringList& vistadir)
{
    std::vector<Vistud> vistud;
    vistud.reserve(vistadir.size());
    for (const QString& l : vistadir)
        vistud.emplace_back(l);

    // A computed row ends at its first carriage return.
    const int upphafleg = int(reiknadir.size());
    std::vector<QStringView> linur;
    linur.reserve(upphafleg);
    for (const QString& l : reiknadir)
        linur.push_back(QStringView(l).left(l.indexOf(u'\r')));

    std::vector<Rod> radir(upphafleg);
    for (int i = 0; i < upphafleg; ++i) {
        radir[i].grid = i + 1;
        radir[i].rymi = thridjiReitur(linur[i]).trimmed();
        radir[i].lykill = rymislykill(radir[i].rymi);
    }
    radir.reserve(radir.size() + vistud.size());
    // The order of the rows as indices into `radir`: adding a row moves ints.
    std::vector<int> rod(upphafleg);
    for (int i = 0; i < upphafleg; ++i)
        rod[i] = i;

    // Each stored part is looked for from the first row on. When it sorts
    // after the one before it, every row before where that one went is
    // passed over for it as well, so the look starts there.
    size_t sidast = 0;
    const Rymislykill* sidastiLykill = nullptr;
    for (int j = 0; j < int(vistud.size()); ++j) {
        const Vistud& r = vistud[j];
        size_t n = sidastiLykill && aftar(r.lykill, *sidastiLykill) ? sidast : 0;
        for (;; ++n) {
            if (n == rod.size()) {
                radir.push_back({});
                rod.push_back(int(radir.size()) - 1);
            }
            Rod& f = radir[rod[n]];
            if (f.rymi.isEmpty()) {
                f.fylltMed = j;
                f.nyr = true;
                f.rymi = r.rymi;
                f.lykill = r.lykill;
                break;
            }
            if (jafnir(f.lykill, r.lykill) && f.rymi == r.rymi) {
                f.yfirskrifad = j;
                break;
            }
            if (aftar(f.lykill, r.lykill)) {
                radir.push_back({.fylltMed = j, .nyr = true, .rymi = r.rymi, .lykill = r.lykill});
                rod.insert(rod.begin() + qsizetype(n), int(radir.size()) - 1);
                break;
            }
        }
        sidast = n;
        sidastiLykill = &r.lykill;
    }

    const int fjoldi = int(rod.size());
    const SpreadGrid::Fill fill(g);
    g.setMaxRows(fjoldi);
    QList<QString> nySextandi(fjoldi);
    grid::RowTexts texti;
    for (int p = 0; p < fjoldi; ++p) {
        const Rod& f = radir[rod[p]];
        Reitir reitir(f.grid > 0 ? linur[f.grid - 1] : QStringView());
        nySextandi[p] = f.grid > 0 ? sextandi.value(f.grid - 1) : QString();
        if (f.fylltMed >= 0) {
            const Reitir& v = vistud[f.fylltMed].reitir;
            for (int k = 1; k <= eEignirDalkar && k <= v.fjoldi; ++k)
                reitir.reitir[k - 1] = v.reitur(k);
            reitir.fjoldi = std::max(reitir.fjoldi, std::min(v.fjoldi, int(eEignirDalkar)));
            nySextandi[p] = v.reitur(eSextandi).toString();
        }
        if (f.yfirskrifad >= 0) {
            const Reitir& v = vistud[f.yfirskrifad].reitir;
            for (int k = 1; k <= eEignirDalkar; ++k)
                if (k <= SidastaAudkenni || k == eEining)
                    reitir.reitir[k - 1] = v.reitur(k);
            reitir.fjoldi = std::max(reitir.fjoldi, int(eEignirDalkar));
            nySextandi[p] = v.reitur(eSextandi).toString();
        }
        texti.start(eEignirDalkar);
        for (int k = 1; k <= eEignirDalkar; ++k)
            texti.set(k, reitir.reitur(k));
        g.setRowTexts(p + 1, texti);
    }
    g.setRow(1);
    g.setRow2(fjoldi);
    g.setCol(1);
    g.setCol2(eEignirDalkar);
    // A new result: black, the stored parts it no longer forms light red.
    g.setBlockMode(true);
    g.setForeColor(Qt::black);
    g.setBlockMode(false);
    for (int p = 0; p < fjoldi; ++p)
        if (radir[rod[p]].nyr) {
            g.setRow(p + 1);
            g.setCol(-1);
            g.setForeColor(grid::QBColor(grid::palette::LightRed));
        }
    sextandi = std::move(nySextandi);
}

// --- The grid ------------------------------------------------------------------------------------

Eignarhlutar::Eignarhlutar(frmNyRein& w, SpreadGrid& g) : QObject(&w), m_w(w), m_g(g)
{
    // The number, the name number, its name and, until the server allows it, the tax class.
    for (int c : {int(eMatsnr), int(eHeitisnr), int(eHeiti), int(eSkattflokkur)}) {
        m_g.setRow(-1);
        m_g.setCol(c);
        m_g.setLock(true);
    }
    for (int c : {int(eMatsnr), int(eFastanumer)}) {
        m_g.setRow(-1);
        m_g.setCol(c);
        m_g.setBackColor(LjosGulur);
    }
    m_g.SetText(eEining, 1, QStringLiteral("m²"));

    // Parts are not deleted here; a refused row keeps its red cell.
    m_radir = new ReinarRadir(m_g, {.reitur = [this](int col, int row) { return athugaReit(col, row); },
                                    .lina = [this](int row) { return athugaLinu(row); },
                                    .vista = [this](int row) { return vista(row); },
                                    .fremst = true,
                                    .geymaBreytingu = true});
    connect(&m_g, &SpreadGrid::LeaveCell, this, &Eignarhlutar::LeaveCell, Qt::DirectConnection);
    connect(&m_g, &SpreadGrid::Click, this, [this](int, int row) { butMatsnrRegla(row); });
    connect(&m_g, &SpreadGrid::DblClick, this, [this](int col, int) {
        if (col == eHeitisnr || col == eNotkun)
            QTimer::singleShot(0, this, [this] { veljaIEignarhluta(m_g, m_w.lykill()); });
    });
    connect(&m_g, &SpreadGrid::RightClick, this, &Eignarhlutar::RightClick);
    m_g.installEventFilter(this);
}

bool Eignarhlutar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_g && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("?") &&
        (m_g.ActiveCol() == eHeitisnr || m_g.ActiveCol() == eNotkun)) {
        veljaIEignarhluta(m_g, m_w.lykill());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int Eignarhlutar::FaMatseiningar(const QString& lnr, const QString& mnr, bool beraSaman)
{
    records::gFaerslaBreytt = 0;
    if (beraSaman) {
        core::Reply svar(SaekjaEignarhlutaMhl, core::argText({lnr, mnr}), core::gRadafjoldi,
                         EignirLesStaerd);
        if (!svar.ok())
            return 0;
        QStringList vistadir;
        for (const core::ReplyRow& r : svar)
            vistadir.append(r.line());
        // The rows the grid holds, as its block text.
        m_g.setRow(1);
        m_g.setRow2(m_g.MaxRows());
        m_g.setCol(1);
        m_g.setCol2(eEignirDalkar);
        QStringList radir = m_g.MaxRows() > 0 ? m_g.Clip().split(u'\r') : QStringList();
        radir.resize(m_g.MaxRows());
        for (QString& r : radir)
            if (r.startsWith(u'\n'))
                r.remove(0, 1);
        m_sextandi.resize(m_g.MaxRows());
        sameinaEignarhluta(m_g, m_sextandi, radir, vistadir);
    } else {
        m_sextandi.clear();
        const int k = faEignarhluta(m_g, lnr, mnr, [this](int rod, const core::ReplyRow& lina) {
            m_sextandi.resize(rod);
            m_sextandi[rod - 1] = Reitir(lina.line(), true).reitur(eSextandi).toString();
            // A part whose tax class the server already lets be changed.
            if (lina.raw(2) == QLatin1String("0")) {
                m_g.setRow(rod);
                m_g.setCol(eSkattflokkur);
                m_g.setLock(false);
                m_athugaSkattflokk = false;
            }
        });
        if (k < 0)
            return 0;
    }
    m_w.synaHeitisnumer(m_g.GetText(eHeitisnr, 1));
    if (m_g.MaxRows() >= 1)
        m_g.SetActiveCell(eMatsnr, 1);
    m_g.viewport()->update();
    return 0;
}

int Eignarhlutar::myndaEignir(const QString& lnr, const QString& mnr)
{
    records::gFaerslaBreytt = 0;
    QStringList reiknadir;
    core::Reply reiknad(SaekjaEignarhlutaReinar, core::argText({lnr, mnr}), core::gRadafjoldi,
                        ReiknadarLesStaerd);
    const int stada = reiknad.status();
    for (const core::ReplyRow& r : reiknad)
        reiknadir.append(r.line());
    // One empty row follows the computed ones.
    reiknadir.append(QString());
    QStringList vistadir;
    core::Reply vistad(SaekjaEignarhlutaMhl, core::argText({lnr, mnr}), core::gRadafjoldi, EignirLesStaerd);
    for (const core::ReplyRow& r : vistad)
        vistadir.append(r.line());
    m_sextandi = QList<QString>(reiknadir.size());
    sameinaEignarhluta(m_g, m_sextandi, reiknadir, vistadir);
    m_w.synaHeitisnumer(m_g.GetText(eHeitisnr, 1));
    m_g.SetActiveCell(eMatsnr, 1);
    m_g.viewport()->update();
    return stada;
}

QString Eignarhlutar::faersla(int row) const
{
    QString f = valuation::rowStoreText(m_g, row, eMatsnr, eBrRummal, valuation::RowCells::ShownTexts);
    if (m_g.GetText(eBrRummal, row).isEmpty())
        f.insert(f.size() - 1, u' ');
    return f + core::argText({m_w.heitisnumer(), sextandi(row)});
}

void Eignarhlutar::butMatsnrRegla(int row)
{
    const QString nr = m_g.GetText(eMatsnr, row).trimmed();
    const bool anNumers = nr.isEmpty() || nr == QLatin1String("0");
    m_w.leyfaNyttMatsnr(anNumers && !m_g.GetText(eEign, row).trimmed().isEmpty() && core::gbUthlMatsnr &&
                        forms::hasOpener(forms::keys::frmNyRein_butMatsnr));
}

bool Eignarhlutar::athugaReit(int col, int row)
{
    const int breytt = records::gFaerslaBreytt;
    if (breytt == 0)
        return true;
    if (col == eHeitisnr) {
        if (const QString nr = m_g.GetText(eHeitisnr, row).trimmed(); !nr.isEmpty())
            m_g.SetText(eHeiti, row, records::FaHeiti(nr));
    } else if (col == eNotkun && col == breytt) {
        const QString kodi = m_g.GetText(eNotkun, row).trimmed();
        bool tala = false;
        if (const int n = kodi.toInt(&tala); tala && n > 0) {
            m_g.SetText(eTexti, row, records::SaekjaNotkunartexta(kodi, NotkunartextiTegund));
            if (m_g.GetText(eTexti, row).trimmed().isEmpty()) {
                core::SetjaSkilabod(QStringLiteral("Notkunarkódi ") + kodi + QStringLiteral(" ekki til"));
                return false;
            }
        }
    } else if (col == eSkattflokkur) {
        m_g.SetText(eSkattflokkur, row, m_g.GetText(eSkattflokkur, row).toUpper());
    }
    return true;
}

bool Eignarhlutar::athugaLinu(int row)
{
    const QString nr = m_g.GetText(eMatsnr, row).trimmed();
    if (nr.isEmpty() || !grid::allDigits(nr) || nr.size() > 9 || nr.toInt() < MinnstaMatsnumer) {
        records::gFaerslaBreytt = 0;
        core::SetjaSkilabod(QStringLiteral("Ólöglegt matsnúmer"));
        return false;
    }
    if (m_g.GetText(eEining, row).isEmpty())
        m_g.SetText(eEining, row, QStringLiteral("m²"));
    return true;
}

int Eignarhlutar::vista(int row)
{
    core::SkrifaLogg(QStringLiteral("UPDMATEIN grunnur=") + QString::number(core::gVirkurGrunnur));
    const int stada = m_w.skraEiningar(SkraEignarhluta, faersla(row), m_w.lykill(), m_w.mhlnr());
    properties::AthugaStadfang(m_g.GetText(eMatsnr, row).trimmed(), m_g.GetText(eHeitisnr, row));
    // The server kept the stored name of a sub-property: show it again.
    if (stada == 1)
        FaMatseiningar(m_w.lykill(), m_w.mhlnr(), false);
    return stada;
}

void Eignarhlutar::LeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    if (cancel)
        return;
    // The name beside the name number is passed over.
    if (col == eHeitisnr && newCol == eHeiti && newRow == row)
        QTimer::singleShot(0, this, [this, row] { m_g.SetActiveCell(eNotkun, row); });
    if (core::gSkrifheimild != 0 && newRow > 0 && newCol == eSkattflokkur && m_athugaSkattflokk) {
        const bool ma = search::MaBreytaSkattflokki(m_g.GetText(eMatsnr, newRow).trimmed());
        m_g.setRow(newRow);
        m_g.setCol(eSkattflokkur);
        m_g.setLock(!ma);
    }
    if (newRow >= 1 && newRow != row) {
        const QString nr = m_g.GetText(eHeitisnr, newRow).trimmed();
        if (!nr.isEmpty())
            m_w.synaHeitisnumer(nr);
        butMatsnrRegla(newRow);
    }
}

void Eignarhlutar::RightClick(int, int, const QPoint& pos)
{
    forms::instance<records::frmBrFnum>().bLandnr = m_w.lykill();
    if (!core::heldurRetti(QStringLiteral("BREYTAFASTNUM")))
        return;
    forms::popUp(forms::popups::mnuBrFnum, pos);
}

void Eignarhlutar::breytaFastanumeri()
{
    const int row = m_g.ActiveRow();
    if (row < 1)
        return;
    if (m_g.GetText(eFastanumer, row).trimmed() != QLatin1String("0") &&
        sextandi(row).trimmed() != QLatin1String("1")) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að breyta fastanúmeri á undireign!"), forms::vbCritical);
        return;
    }
    forms::instance<records::frmBrFnum>().load(m_w.lykill(), m_g.GetText(eMatsnr, row).trimmed());
    forms::open(forms::keys::frmBrFnum);
}

// --- Pickers -----------------------------------------------------------------------------------

void veljaIEignarhluta(SpreadGrid& g, const QString& lykill)
{
    if (core::gSkrifheimild == 0)
        return;
    const int row = g.ActiveRow();
    if (row < 1)
        return;
    if (g.ActiveCol() == eHeitisnr) {
        // An empty new row has nothing to name.
        if (g.GetText(eMatsnr, row).trimmed().isEmpty() && g.GetText(eEign, row).trimmed().isEmpty())
            return;
        g.setRow(row);
        g.setCol(eHeitisnr);
        records::gValStyring = &g;
        records::gFaerslaBreytt = 0;
        search::veljaStadfang(lykill);
    } else if (g.ActiveCol() == eNotkun) {
        const QString kodi = g.GetText(eNotkun, row).trimmed();
        g.setRow(row);
        g.setCol(eNotkun);
        records::gValStyring = &g;
        records::gFaerslaBreytt = 0;
        records::frmNotk& val = forms::instance<records::frmNotk>();
        val.hreinsa();
        records::SaekjaNotkunarlista(val, kodi.isEmpty() ? FyrstiNotkunarkodi : kodi.toInt(),
                                     SidastiNotkunarkodi, 0);
    }
}

void registerOwnershipParts()
{
    forms::setOpener(forms::keys::Mat_mnuBreytaFnum, [] {
        if (frmNyRein* w = forms::loadedInstance<frmNyRein>())
            w->eignarhlutar->breytaFastanumeri();
    });
    // After a change of number: the table's own key, not the number shown.
    forms::setOpener(forms::keys::frmNyRein_FaMatseiningar, [] {
        if (frmNyRein* w = forms::loadedInstance<frmNyRein>())
            w->eignarhlutar->FaMatseiningar(w->lykill(), w->mhlnr(), false);
    });
}

} // namespace regtable
