#include "regtable/workbookreader.h"

#include "core/errortexts.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/datefield.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/workbookshow.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/regtablecolumns.h"
#include "regtable/regtablelayout.h"
#include "regtable/workbooklayout.h"
#include "regtable/workbookwriter.h"
#include "valuation/sheetreaders.h"
#include "valuation/tablerow.h"
#include "workbook/workbooklink.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <array>
#include <optional>

namespace regtable {

namespace {

using valuation::ErTextiIGildi;
using valuation::FyrstaLina;

const QString Almennt = QStringLiteral("Almennt");
const QString LesturLokid = QStringLiteral("Lestri lokið");
constexpr int SkraHlutfallstolur = 902;
constexpr int SkilabodVilla = 105;
// The spaces sheet ends after this many empty rows since the last space.
constexpr int TomarRymislinur = 8;
constexpr int RymiVaxa = 10;
// Sheet columns asked for beyond the spaces grid's.
constexpr int AukadalkarRyma = 3;

QString virkja(const QString& blad)
{
    return QStringLiteral("[Workbook.Activate(\"") + blad + QStringLiteral("\")]");
}

QString reitur(int rod, int dalkur)
{
    return QStringLiteral("R%1C%2:R%1C%3").arg(rod).arg(dalkur).arg(dalkur);
}

void synaVillu(const workbook::WorkbookLink& t)
{
    core::BirtaVillu(t.error().number, t.error().description);
}

// A conversation on the sheet, the sheet brought forward.
bool opnaBlad(workbook::WorkbookLink& t, const QString& blad)
{
    return t.open(blad) && t.execute(virkja(blad));
}

// A number of a cell with the decimal comma; an empty cell is 0.
std::optional<double> tala(const QString& texti)
{
    QString t = texti.trimmed();
    if (t.isEmpty())
        return 0.0;
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString talaSemTexti(double v)
{
    return QString::number(v, 'g', 12).replace(u'.', u',');
}

// Cells of the open conversation; the first that fails shows the error box
// and ends the read.
class Reitir {
public:
    explicit Reitir(workbook::WorkbookLink& t) : m_t(t) {}
    // The cell's text without its line end.
    bool lesa(int rod, int dalkur, QString* texti)
    {
        if (!m_t.request(reitur(rod, dalkur))) {
            synaVillu(m_t);
            return false;
        }
        *texti = FyrstaLina(m_t.text());
        return true;
    }

private:
    workbook::WorkbookLink& m_t;
};

// Stores grid rows `fra` to `til` through the grid's save path, each as a
// row the user changed and left for the next.
template <class Vista>
void geyma(int fra, int til, int dalkur, int merki, Vista vista)
{
    for (int i = fra; i <= til; ++i) {
        records::gFaerslaBreytt = merki;
        bool cancel = false;
        vista(dalkur, i, dalkur, i + 1, cancel);
    }
    records::gFaerslaBreytt = 0;
}

// --- Version and checks -----------------------------------------------------------------------

struct Utgafa {
    int numer = 0;
    int hlutfall = 0;
};

// The cells that differ between the layouts 3 to 5 and 6.
struct Forsidureitir {
    bok::Reitur landnr, mhlnr;
};
constexpr Forsidureitir Forsida5{bok::Landnr, bok::Mhlnr};
constexpr Forsidureitir Forsida6{{4, 3}, {6, 3}};
constexpr bok::Reitur Reiknimerki6{16, 3};
constexpr bok::Reitur Dags6{6, 6};

// --- The spaces -----------------------------------------------------------------------------

struct Rymisblad {
    QString efni;  // the conversation's sheet
    QString virkt; // the sheet brought forward
};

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

// --- Version 6: floors, structure and description -------------------------------------------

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
    if (g.MaxRows() < rod + haedir.size())
        g.setMaxRows(rod + int(haedir.size()));
    for (const clshaedir& h : haedir) {
        g.SetText(hHaed, rod, h.haedkodi);
        g.SetText(hHeiti, rod, h.lysing);
        g.SetText(3, rod, talaSemTexti(h.botn));
        g.SetText(4, rod, talaSemTexti(h.brutto));
        ++rod;
    }
    g.setMaxRows(rod);
}

// Row 1 of the structure grid from the sheet's cells, grid column by sheet column.
struct Mannvirkjareitur {
    int dalkur;
    int bladDalkur;
};
constexpr std::array<Mannvirkjareitur, 8> Mannvirki5{
    {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {18, 9}, {15, 10}}};
constexpr std::array<Mannvirkjareitur, 9> Mannvirki6{
    {{2, 4}, {3, 5}, {4, 6}, {6, 9}, {7, 10}, {18, 11}, {15, 12}, {11, 13}, {13, 14}}};

bool lesaMannvirki(frmNyRein& w, int utgafa)
{
    workbook::WorkbookLink& t = *w.Text14;
    grid::SpreadGrid& g = *w.sprMannv;
    if (utgafa != 5 && utgafa != 6)
        return valuation::SaekjaUrToflureikni(t, g, bok::Matshluti, bok::Rodvik, 1, QString(), true,
                                              bok::SidastiMannvirkjadalkur);
    const QString blad = utgafa == 6 ? bok::Mannvirkishluti : bok::Matshluti;
    const int rod = utgafa == 6 ? 16 : bok::MannvirkjaRod;
    if (!opnaBlad(t, blad)) {
        synaVillu(t);
        return false;
    }
    Reitir r(t);
    QString texti;
    if (!r.lesa(rod, utgafa == 6 ? 2 : 1, &texti))
        return false;
    g.SetText(1, 1, texti.section(u'\t', 0, 0).trimmed());
    const auto reitir = utgafa == 6 ? QList<Mannvirkjareitur>(Mannvirki6.begin(), Mannvirki6.end())
                                    : QList<Mannvirkjareitur>(Mannvirki5.begin(), Mannvirki5.end());
    for (const Mannvirkjareitur& m : reitir) {
        if (m.dalkur > g.MaxCols())
            continue;
        if (!r.lesa(rod, m.bladDalkur, &texti))
            return false;
        g.SetText(m.dalkur, 1, texti);
    }
    if (utgafa == 6) {
        // Windows and doors together; without a doors figure the column stays.
        QString gluggar, hurdir;
        if (!r.lesa(rod, 7, &gluggar) || !r.lesa(rod, 8, &hurdir))
            return false;
        const std::optional<double> h = hurdir.trimmed().isEmpty() ? std::nullopt : tala(hurdir);
        if (h) {
            const std::optional<double> gl = tala(gluggar);
            g.SetText(5, 1, talaSemTexti(*h + gl.value_or(0)));
        }
    }
    return true;
}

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

bool lesaLysingu(frmNyRein& w, int fjoldiHaeda)
{
    // What the sheet does not hold (the stage, its dates, the year) is
    // stored as the server has it, not as an unread page shows it.
    w.FaByggLys(w.lykill(), w.mhlnr(), 0);
    workbook::WorkbookLink& t = *w.Text14;
    if (!opnaBlad(t, bok::Mannvirkishluti)) {
        synaVillu(t);
        return false;
    }
    LysingSida& l = *w.lysing;
    struct Lysingarreitur {
        int rod, dalkur;
        QComboBox* listi;
        QLineEdit* reitur;
    };
    const Lysingarreitur reitir[] = {
        {21, 3, l.cmbUndir, nullptr},  {21, 6, l.cmbUpph_v, nullptr}, {0, 0, nullptr, l.txtIFjhaed},
        {21, 10, nullptr, l.txtIFjib}, {22, 3, l.cmbBotn, nullptr},   {22, 6, l.cmbUpph_k, nullptr},
        {23, 3, l.cmbMilli, nullptr},  {23, 6, l.cmbFrav, nullptr},   {24, 3, l.cmbThak, nullptr},
        {24, 6, nullptr, l.txtILyftur}, {25, 3, l.cmbEfnu, nullptr},  {26, 3, l.cmbEfnb, nullptr}};
    Reitir r(t);
    for (const Lysingarreitur& x : reitir) {
        if (x.rod == 0) {
            x.reitur->setText(QString::number(fjoldiHaeda));
            continue;
        }
        QString texti;
        if (!r.lesa(x.rod, x.dalkur, &texti))
            return false;
        texti = texti.trimmed();
        if (texti.isEmpty())
            continue;
        if (x.listi)
            veljaKoda(x.listi, texti);
        else
            x.reitur->setText(texti);
    }
    return true;
}

// --- The read ------------------------------------------------------------------------------

void ekkertSkjal()
{
    forms::iMsgBox(QStringLiteral("Ekkert excelskjal opið eða hefur ekki verið valið"), forms::vbExclamation,
                   QStringLiteral("Villuboð"));
}

// The version of the book by its cover, or by "Mannvirkishluti" when the
// cover is missing; false (after the box) when neither can be had.
bool lesaUtgafu(workbook::WorkbookLink& t, Utgafa* u)
{
    if (!opnaBlad(t, bok::Forsida) && !opnaBlad(t, bok::Mannvirkishluti)) {
        ekkertSkjal();
        return false;
    }
    Reitir r(t);
    QString texti;
    if (!r.lesa(bok::Utgafa.row, bok::Utgafa.column, &texti))
        return false;
    const std::array<QString, 3> utgafur{bok::Utgafa3, bok::Utgafa4, bok::Utgafa5};
    for (int i = 0; i < 3; ++i)
        if (texti.contains(utgafur[i])) {
            u->numer = i + 3;
            core::SetjaSkilabod(texti.trimmed());
            break;
        }
    if (u->numer == 5) {
        QString p;
        if (!r.lesa(bok::Hlutfallsstiki.row, bok::Hlutfallsstiki.column, &p))
            return false;
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        u->hlutfall = ok ? v : 1;
    }
    if (u->numer != 0)
        return true;
    if (!r.lesa(bok::Utgafa6.row, bok::Utgafa6.column, &texti))
        return false;
    if (texti.contains(bok::Utgafa6Texti)) {
        u->numer = 6;
        u->hlutfall = -1;
    } else {
        core::SetjaSkilabod(QStringLiteral("Ekki útgáfa 3.x, 4.x, 5.x eða 6.x af excel-skjali"));
    }
    return true;
}

// The book is this table's, of a version the user may read, and computed.
bool athugaBok(frmNyRein& w, const Utgafa& u)
{
    workbook::WorkbookLink& t = *w.Text14;
    Reitir r(t);
    const Forsidureitir& f = u.numer == 6 ? Forsida6 : Forsida5;
    QString landnr, mhl;
    if (!r.lesa(f.landnr.row, f.landnr.column, &landnr))
        return false;
    const QString bokarnr = core::HreinsaNumer(landnr.trimmed());
    bool tala = false;
    const qlonglong bokarTala = bokarnr.toLongLong(&tala);
    if (!tala) {
        core::BirtaVillu(13, QStringLiteral("Landeignanúmerið %1 er ekki tala").arg(landnr.trimmed()));
        return false;
    }
    if (bokarTala != core::HreinsaNumer(w.lykill()).toLongLong()) {
        core::SetjaSkilabod(QStringLiteral("Ekki sama landeignanúmer ") + landnr.trimmed() + QStringLiteral(" og ") +
                            w.labLandnr->text());
        return false;
    }
    if (!r.lesa(f.mhlnr.row, f.mhlnr.column, &mhl))
        return false;
    if (mhl.trimmed().left(2) != w.mhlnr()) {
        core::SetjaSkilabod(QStringLiteral("Ekki sami matshluti"));
        return false;
    }
    if (core::userSetting(Almennt, QStringLiteral("Eldriskraning"), QStringLiteral("0")) == QLatin1String("0") &&
        u.numer < 5) {
        core::SetjaSkilabod(QStringLiteral("Ekki rétt útgáfa af excel-skjali.  Aðeins leyfð útgáfa 5.x eða nýrra"));
        return false;
    }
    bok::Reitur merki = bok::Reiknimerki;
    if (u.numer == 6) {
        if (!opnaBlad(t, bok::Samantekt)) {
            ekkertSkjal();
            return false;
        }
        merki = Reiknimerki6;
    }
    QString reiknad;
    if (!r.lesa(merki.row, merki.column, &reiknad))
        return false;
    if (reiknad.trimmed().left(bok::Reikningilokid.size()) != bok::Reikningilokid) {
        core::SetjaSkilabod(QStringLiteral("Reikna skjal, reyndu aftur þegar reikning er lokið"));
        QCoreApplication::processEvents();
        // The link runs no macros: the book goes to the spreadsheet program,
        // which computes it.
        t.execute(QStringLiteral("[RUN(\"") + bok::Reikna + QStringLiteral("\")]"));
        forms::openWorkbook(t.path());
        QCoreApplication::processEvents();
        return false;
    }
    return true;
}

bool lesaDagsetningu(frmNyRein& w, const Utgafa& u)
{
    workbook::WorkbookLink& t = *w.Text14;
    bok::Reitur reitur = bok::Dags;
    if (u.numer == 6) {
        if (!opnaBlad(t, bok::Mannvirkishluti)) {
            ekkertSkjal();
            return false;
        }
        reitur = Dags6;
    }
    QString texti;
    if (!Reitir(t).lesa(reitur.row, reitur.column, &texti))
        return false;
    const QDate d = QDate::fromString(texti.trimmed(), dagsSnid());
    if (!d.isValid()) {
        forms::iMsgBox(QStringLiteral("Skráningardagsetning töflu, ") + texti +
                           QStringLiteral(" ekki í lagi, verður að lagfærast."),
                       forms::vbCritical, QStringLiteral("Korvale"));
        return false;
    }
    {
        // The structure row read below stores the date; leaving the field does not.
        const QSignalBlocker hljod(w.datSkranDags);
        w.datSkranDags->setDate(d);
    }
    t.end();
    return true;
}

// The shares: the rows shown before deleted and the sheet's stored, once
// the sheet has been read.
void lesaSameign(frmNyRein& w, int utgafa)
{
    core::SetjaSkilabod(QStringLiteral("Sæki sameign sumra"));
    grid::SpreadGrid& g = *w.sprSumir;
    struct Eyding {
        QString haed, ein, eign;
    };
    QList<Eyding> eydingar;
    for (int i = 1; i < g.MaxRows(); ++i) {
        const QString rymi = g.GetText(sRymi, i);
        if (rymi.trimmed().isEmpty())
            continue;
        const QString t = rymi.trimmed();
        eydingar.append({rymi.left(2), t.size() > 4 ? t.right(3) : t.right(2), g.GetText(sSameign, i).trimmed()});
    }
    const bool lesid = utgafa == 6 ? valuation::SaekjaSameignSumra(*w.Text14, g)
                                   : valuation::SaekjaUrToflureikni(*w.Text14, g, bok::SameignSumra, bok::Rodvik,
                                                                    1, QString(), true);
    if (!lesid)
        return;
    for (const Eyding& e : eydingar)
        valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:sstengi"), w.lykill(), w.mhlnr(), e.haed, e.ein,
                                         e.eign);
    core::SetjaSkilabod(QStringLiteral("Geymi sameign sumra"));
    geyma(1, g.MaxRows() - 1, 1, 1, [&w](int c, int r, int nc, int nr, bool& x) { w.sprSumirLeaveCell(c, r, nc, nr, x); });
}

} // namespace

// --- Opening the book ---------------------------------------------------------------------------

void OpnaVinnubok(frmNyRein& w)
{
    const QString slod = skraarval(&w, QStringLiteral("Opna Skráningartöflu"), QFileDialog::AcceptOpen,
                                   QStringLiteral(".xlsm"), QStringLiteral("*.xlsm"));
    if (slod.isEmpty() || QFileInfo(slod).fileName() == QLatin1String("*.xlsm"))
        return;
    core::SkrifaLogg(QStringLiteral("búið að finna skrá ") + slod);
    workbook::WorkbookLink& t = *w.Text14;
    t.open(QStringLiteral("System"));
    if (!t.execute(QStringLiteral("[Open(\"") + slod + QStringLiteral("\")]"))) {
        synaVillu(t);
        return;
    }
    // Without a program the message says where the book is; nothing is asked.
    forms::openWorkbook(slod);
}

void LesaVinnubok(frmNyRein& w)
{
    workbook::WorkbookLink& t = *w.Text14;
    // The book as the user last saved it.
    if (!t.path().isEmpty()) {
        t.open(QStringLiteral("System"));
        if (!t.execute(QStringLiteral("[Open(\"") + t.path() + QStringLiteral("\")]"))) {
            synaVillu(t);
            return;
        }
    }
    Utgafa u;
    if (!lesaUtgafu(t, &u) || !athugaBok(w, u))
        return;
    grid::HreinsaToflu(w.sprEiningar[0]);
    if (!lesaDagsetningu(w, u))
        return;

    core::SetjaSkilabod(QStringLiteral("Sæki einingar"));
    faExcelSamantekt(w, u.numer);

    lesaSameign(w, u.numer);

    core::SetjaSkilabod(QStringLiteral("Sæki hæðir"));
    QList<clshaedir> haedir;
    if (u.numer == 6) {
        if (!SafnaHaedum(*w.sprEiningar[0], haedir))
            return;
        fyllaHaedir(*w.sprHaed, haedir);
    } else {
        valuation::SaekjaUrToflureikni(t, *w.sprHaed, bok::Haedir, bok::Rodvik, 1, QString(), true);
    }
    core::SetjaSkilabod(QStringLiteral("Geymi hæðir"));
    geyma(1, w.sprHaed->MaxRows() - 1, 1, 1,
          [&w](int c, int r, int nc, int nr, bool& x) { w.sprHaedLeaveCell(c, r, nc, nr, x); });

    core::SetjaSkilabod(QStringLiteral("Sæki athugasemdir"));
    valuation::SaekjaUrToflureikni(t, *w.sprAth, bok::Athugasemdir, bok::Rodvik, 1, QString(), true);
    core::SetjaSkilabod(QStringLiteral("Geymi athugasemdir"));
    geyma(1, w.sprAth->MaxRows(), 1, 1,
          [&w](int c, int r, int nc, int nr, bool& x) { w.sprAthLeaveCell(c, r, nc, nr, x); });

    core::SetjaSkilabod(QStringLiteral("Sæki mannvirki"));
    if (!lesaMannvirki(w, u.numer))
        return;
    core::SetjaSkilabod(QStringLiteral("Geymi mannvirki"));
    geyma(1, 1, 1, 1, [&w](int c, int r, int nc, int nr, bool& x) { w.sprMannvLeaveCell(c, r, nc, nr, x); });
    core::SkrifaLogg(QStringLiteral("næst er það lýsingin ") + QString::number(u.numer));

    if (u.numer == 5 || u.numer == 6)
        LesaHlutfallstolur(w, QString(), 1, u.hlutfall);

    if (u.numer == 6 && lesaLysingu(w, int(haedir.size()))) {
        w.lysing->bExcelLestur = true;
        w.lysing->butMannvClick();
        w.lysing->bExcelLestur = false;
    }
    t.end();
}

// --- The spaces ------------------------------------------------------------------------------------

int lesaRymi(workbook::WorkbookLink& t, grid::SpreadGrid& g, int utgafa)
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
    const grid::SpreadGrid::Fill fill(g);
    int rod = 1;
    int tomar = 0;
    for (int s = bok::Rodvik; tomar < TomarRymislinur; ++s) {
        if (!t.request(QStringLiteral("R%1C1:R%1C%2").arg(s).arg(c + AukadalkarRyma))) {
            // A sheet that cannot be read further ends here.
            synaVillu(t);
            break;
        }
        QString texti = t.text();
        if (texti.contains(bok::Athugasemdir))
            break;
        if (!ErTextiIGildi(texti)) {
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
        if (rod + 1 > g.MaxRows())
            g.setMaxRows(g.MaxRows() + RymiVaxa);
        ++rod;
    }
    g.setMaxRows(rod);
    return rod - 1;
}

void faExcelSamantekt(frmNyRein& w, int utgafa)
{
    core::SetjaSkilabod(QStringLiteral("Sæki gögn"));
    grid::SpreadGrid& g = *w.sprEiningar[0];
    grid::HreinsaToflu(&g);
    grid::HreinsaToflu(w.sprHaed);
    workbook::WorkbookLink& t = *w.Text14;
    const Rymisblad blad = rymisblad(utgafa);
    int fjoldi = 0;
    if (!t.open(blad.efni) || !t.execute(virkja(blad.virkt)) ||
        (utgafa == 3 && !t.execute(QStringLiteral("[Column.Width(,\"C16:C18\",,1)]")))) {
        synaVillu(t);
        g.setMaxRows(1);
    } else {
        fjoldi = lesaRymi(t, g, utgafa);
    }
    t.end();
    core::SetjaSkilabod(QStringLiteral("Geymi einingar"));
    geyma(1, fjoldi, eiRymi, eiRymi,
          [&w](int c, int r, int nc, int nr, bool& x) { w.sprEiningarLeaveCell(c, r, nc, nr, x); });
    core::SetjaSkilabod(LesturLokid);
}

// --- Floors of a version-6 book ----------------------------------------------------------------

void SetjaHaedarheiti(clshaedir& h)
{
    if (h.haedkodi == QLatin1String("00")) {
        h.haed = 0;
        h.lysing = QStringLiteral("Kjallari");
        return;
    }
    h.haed = core::leadingNumber(h.haedkodi);
    h.lysing = h.haed > 0 ? QString::number(h.haed) + QStringLiteral(". Hæð") : QStringLiteral("Kjallari");
}

bool SafnaHaedum(const grid::SpreadGrid& g, QList<clshaedir>& colHaedir)
{
    colHaedir.clear();
    QHash<QString, qsizetype> lyklar;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        if (g.GetText(eiLokun, r) != QLatin1String("A"))
            continue;
        const QString kodi = g.GetText(eiRymi, r).left(2);
        if (kodi.isEmpty())
            continue;
        const std::optional<double> botn = tala(g.GetText(6, r));
        const std::optional<double> brutto = tala(g.GetText(14, r));
        if (!botn || !brutto) {
            core::BirtaVillu(13, QStringLiteral("Flatarmál eða rúmmál rýmis %1 er ekki tala").arg(g.GetText(eiRymi, r)));
            return false;
        }
        // A floor that comes back after another adds to the one gathered before.
        if (const auto i = lyklar.constFind(kodi); i != lyklar.cend()) {
            colHaedir[*i].botn += *botn;
            colHaedir[*i].brutto += *brutto;
            continue;
        }
        clshaedir h{.haedkodi = kodi, .botn = *botn, .brutto = *brutto};
        SetjaHaedarheiti(h);
        lyklar.insert(kodi, colHaedir.size());
        colHaedir.append(h);
    }
    return true;
}

// --- Proportion figures --------------------------------------------------------------------------

void LesaHlutfallstolur(frmNyRein& w, const QString& lokaTexti, int stodva, int p)
{
    workbook::WorkbookLink& t = *w.Text14;
    core::SetjaSkilabod(QStringLiteral("Sæki gögn ") + bok::Hlutfallstolur);
    if (!opnaBlad(t, bok::Hlutfallstolur)) {
        synaVillu(t);
        return;
    }
    const workbook::Workbook& bok = t.book();
    const int sidasta = bok.usedRange(bok.sheetIndex(bok::Hlutfallstolur)).lastRow;
    Reitir reitir(t);
    if (p == -1) {
        QString texti;
        for (int r = 3; r <= sidasta && p == -1; ++r) {
            if (!reitir.lesa(r, 2, &texti))
                return;
            if (texti == QLatin1String("Alls"))
                p = r - 3;
        }
        if (p == -1) {
            core::BirtaVillu(workbook::kWorkbookRefused, QStringLiteral("Fann ekki Alls í Hlutfallstölur"));
            t.end();
            return;
        }
    }
    core::SkrifaLogg(QStringLiteral("búið að tengja við hlutfallstölur spjaldið"));
    const QString lok = lokaTexti.trimmed();
    bool bil = false;
    bool sent = false;
    const auto hrar = [&t](int r, int d, QString* texti) {
        if (!t.request(reitur(r, d))) {
            synaVillu(t);
            return false;
        }
        *texti = t.text();
        return true;
    };
    // Past the sheet's last used row every cell is empty.
    for (int r = p + 8; r <= sidasta + 2; ++r) {
        QString texti;
        if (!hrar(r, 2, &texti))
            break;
        if (!lok.isEmpty() && texti.contains(lok))
            break;
        if (ErTextiIGildi(texti)) {
            bil = false;
            QString beidni = w.lykill() + u';' + w.mhlnr() + u';' + valuation::TaflaILinu(texti, 1);
            bool lesid = true;
            for (int d : {7, 8, 9}) {
                QString reitur;
                if (!(lesid = hrar(r, d, &reitur)))
                    break;
                beidni += valuation::TaflaILinu(reitur, 1);
            }
            if (!lesid)
                break;
            if (!sent)
                beidni += u'1';
            core::SkrifaLogg(beidni);
            sent = true;
            if (core::KallaABeidni(SkraHlutfallstolur, beidni, 0) != 0) {
                core::BirtaSkilabod(SkilabodVilla);
                t.end();
                return;
            }
        } else if (stodva != 0) {
            if (bil)
                break;
            bil = true;
        }
    }
    core::SetjaSkilabod(LesturLokid);
    t.end();
}

// --- Room counts --------------------------------------------------------------------------------

void LesaEiningarUrExcel(frmNyRein& w, const QString& lokaTexti, int stodva)
{
    core::SetjaSkilabod(QStringLiteral("Sæki gögn ") + bok::Einingar);
    constexpr int SidaRlys = 2;
    if (w.tabEin->currentIndex() == SidaRlys)
        w.tabEinClick(SidaRlys);
    else
        w.tabEin->setCurrentIndex(SidaRlys);
    QCoreApplication::processEvents();

    workbook::WorkbookLink& t = *w.Text14;
    if (!opnaBlad(t, bok::Einingar)) {
        synaVillu(t);
        return;
    }
    core::SkrifaLogg(QStringLiteral("búið að tengja við einingar spjaldið"));
    grid::SpreadGrid& g = *w.sprRlys;
    const workbook::Workbook& bok = t.book();
    const int sidasta = bok.usedRange(bok.sheetIndex(bok::Einingar)).lastRow;
    // Sheet columns 21 to 30 by the grid column each goes to; 0 where the
    // grid has no such column.
    constexpr std::array<int, 10> Dalkar{9, 10, 11, 12, 13, 15, 16, 17, 18, 0};
    const QString lok = lokaTexti.trimmed();
    Reitir reitir(t);
    int n = 1;
    bool bil = false;
    for (int s = bok::Rodvik; s <= sidasta + 2; ++s) {
        QString texti;
        if (!reitir.lesa(s, 2, &texti))
            break;
        if (!lok.isEmpty() && texti.contains(lok))
            break;
        if (!ErTextiIGildi(texti + u'\n')) {
            if (stodva != 0) {
                if (bil)
                    break;
                bil = true;
            }
            continue;
        }
        const QString rymi = texti.trimmed().left(4);
        core::SkrifaLogg(QStringLiteral("rými í excel (") + texti.trimmed() + u')');
        for (int r = 1; r <= g.MaxRows(); ++r) {
            const QString linu = g.GetText(rRymi, r).trimmed();
            if (linu.isEmpty() || linu != rymi)
                continue;
            bil = false;
            core::SkrifaLogg(QStringLiteral("Fann rými ") + g.GetText(rRymi, r) + QStringLiteral(" í spreddi líka"));
            double summa = 0;
            for (int k = 0; k < int(Dalkar.size()); ++k) {
                QString gildi;
                if (!reitir.lesa(s, 21 + k, &gildi))
                    return;
                if (Dalkar[k] != 0 && Dalkar[k] <= g.MaxCols())
                    g.SetText(Dalkar[k], r, gildi);
                if (k == 7 || k == 8)
                    summa += tala(gildi).value_or(0);
            }
            if (summa > 0)
                g.SetText(18, r, talaSemTexti(summa));
            break;
        }
        ++n;
    }
    g.setMaxRows(n);
    core::SetjaSkilabod(LesturLokid);
    t.end();
}

void registerWorkbookReader()
{
    forms::setOpener(forms::keys::frmNyRein_Command1, [](int i) {
        auto* w = forms::loadedInstance<frmNyRein>();
        if (!w)
            return;
        if (i == 0)
            OpnaVinnubok(*w);
        else
            LesaVinnubok(*w);
    });
}

} // namespace regtable
