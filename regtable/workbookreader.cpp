/*
 * Brings a registration-table workbook into the editor window: the book is recognised, checked
 * against the table on screen, read whole and then stored. The helpers share one WorkbookLink and
 * depend on the sheet it last opened, so lesaUtgafu, athugaBok and lesaDagsetningu have to run in
 * that order. Bokarlestur then reads the pages into grids of its own, and geymaBok stores them
 * once the table date has also proved valid. Floors, proportion figures and room counts have
 * separate routines, and the figures are gathered into a list before the first one is sent.
 */
#include "regtable/workbookreader.h"

#include "core/errortexts.h"
#include "core/request.h"
#include "core/rowrequest.h"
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
#include "regtable/workbookcells.h"
#include "regtable/workbooklayout.h"
#include "regtable/workbookpages.h"
#include "regtable/workbookwriter.h"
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

using namespace bokreitir;

const QString Almennt = QStringLiteral("Almennt");
const QString LesturLokid = QStringLiteral("Lestri lokið");
constexpr int SkraHlutfallstolur = 902;

// --- Version and checks -----------------------------------------------------------------------

struct Utgafa {
    // Stays 0 when no known version text is found in the book.
    int numer = 0;
    // The cover's proportion parameter, read for version 5 alone. Version 6 sets -1, the value on
    // which lesaHlutfallstolur looks for the "Alls" row itself; versions 3 and 4 leave it 0.
    int hlutfall = 0;
};

// The cells that differ between the layouts 3 to 5 and 6.
struct Forsidureitir {
    bok::Reitur landnr, mhlnr;
};
constexpr Forsidureitir Forsida5{bok::Landnr, bok::Mhlnr};
// Row first, then column: version 6 has the land number in row 4 and the part in row 6, both in
// column 3.
constexpr Forsidureitir Forsida6{{4, 3}, {6, 3}};
constexpr bok::Reitur Reiknimerki6{16, 3};
constexpr bok::Reitur Dags6{6, 6};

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
    // The second sheet is tried only when the first does not open. Whichever opened stays the
    // link's sheet, and the cells below, as well as those athugaBok reads first, are taken from
    // it.
    if (!opnaBlad(t, bok::Forsida) && !opnaBlad(t, bok::Mannvirkishluti)) {
        ekkertSkjal();
        return false;
    }
    Reitir r(t);
    QString texti;
    if (!r.lesa(bok::Utgafa.row, bok::Utgafa.column, &texti))
        return false;
    const std::array<QString, 3> utgafur{bok::Utgafa3, bok::Utgafa4, bok::Utgafa5};
    // The array starts at version 3, so the index plus 3 is the version: a match at index 2 gives
    // 5. The first match wins.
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
        // A cell that holds no whole number counts as 1 and does not stop the read.
        u->hlutfall = ok ? v : 1;
    }
    if (u->numer != 0)
        return true;
    // The version 6 mark has a cell of its own, looked at only when none of the older texts
    // matched.
    if (!r.lesa(bok::Utgafa6.row, bok::Utgafa6.column, &texti))
        return false;
    if (texti.contains(bok::Utgafa6Texti)) {
        u->numer = 6;
        u->hlutfall = -1;
    } else {
        core::SetjaSkilabod(QStringLiteral("Ekki útgáfa 3.x, 4.x, 5.x eða 6.x af excel-skjali"));
    }
    // An unrecognised book also returns true, with numer still 0. The refusal then falls to
    // athugaBok, whose test for versions below 5 catches 0 while the setting "Eldriskraning" is
    // "0".
    return true;
}

// The book is the table's of key `lykill` (shown as `landnrToflu`) and part
// `mhlnr`, of a version the user may read, and computed.
bool athugaBok(workbook::WorkbookLink& t, const Utgafa& u, const QString& lykill, const QString& landnrToflu,
               const QString& mhlnr)
{
    // Relies on the sheet lesaUtgafu left open: the land number and the part are read there
    // without opening anything.
    Reitir r(t);
    const Forsidureitir& f = u.numer == 6 ? Forsida6 : Forsida5;
    QString landnr, mhl;
    if (!r.lesa(f.landnr.row, f.landnr.column, &landnr))
        return false;
    // Both land numbers go through HreinsaNumer and are compared as integers, so differences in
    // punctuation it removes, or in leading zeros, do not count as a mismatch. The book's number
    // must parse first, or error 13 is shown.
    const QString bokarnr = core::HreinsaNumer(landnr.trimmed());
    bool tala = false;
    const qlonglong bokarTala = bokarnr.toLongLong(&tala);
    if (!tala) {
        core::BirtaVillu(13, QStringLiteral("Landeignanúmerið %1 er ekki tala").arg(landnr.trimmed()));
        return false;
    }
    if (bokarTala != core::HreinsaNumer(lykill).toLongLong()) {
        core::SetjaSkilabod(QStringLiteral("Ekki sama landeignanúmer ") + landnr.trimmed() + QStringLiteral(" og ") +
                            landnrToflu);
        return false;
    }
    if (!r.lesa(f.mhlnr.row, f.mhlnr.column, &mhl))
        return false;
    // Just the first two characters of the cell are compared, so text that follows the part number
    // in the cell is allowed.
    if (mhl.trimmed().left(2) != mhlnr) {
        core::SetjaSkilabod(QStringLiteral("Ekki sami matshluti"));
        return false;
    }
    if (core::userSetting(Almennt, QStringLiteral("Eldriskraning"), QStringLiteral("0")) == QLatin1String("0") &&
        u.numer < 5) {
        core::SetjaSkilabod(QStringLiteral("Ekki rétt útgáfa af excel-skjali.  Aðeins leyfð útgáfa 5.x eða nýrra"));
        return false;
    }
    // The mark that tells the book is computed is on the sheet already open for the older layouts,
    // but on the summary sheet in version 6. Opening that one moves the link, which is why
    // lesaDagsetningu opens its own sheet for version 6.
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
    // Compared by its beginning, so whatever follows the finished text in the cell is ignored.
    if (reiknad.trimmed().left(bok::Reikningilokid.size()) != bok::Reikningilokid) {
        core::SetjaSkilabod(QStringLiteral("Reikna skjal, reyndu aftur þegar reikning er lokið"));
        // Lets the message be painted before the book is handed over, since the calls below run on
        // this same thread.
        QCoreApplication::processEvents();
        // The link runs no macros: the book goes to the spreadsheet program,
        // which computes it.
        t.execute(QStringLiteral("[RUN(\"") + bok::Reikna + QStringLiteral("\")]"));
        // With no program to compute it nothing will: the user is told to
        // have it computed, not to wait.
        if (!forms::openWorkbook(t.path()))
            core::SetjaSkilabod(QStringLiteral("Skjalið er óreiknað og ekkert forrit á tölvunni reiknar það. "
                                               "Opnið það í töflureikni, vistið það reiknað og lesið það "
                                               "svo aftur"));
        QCoreApplication::processEvents();
        // The read ends here even when a program was found: the user starts it again once the book
        // is computed, and LesaVinnubok then opens the file afresh.
        return false;
    }
    return true;
}

// The text of the table date's cell, on the topic in use.
bool lesaDagsetningu(workbook::WorkbookLink& t, const Utgafa& u, QString* texti)
{
    // For the older layouts the date is on the sheet that is still open from the checks before.
    bok::Reitur reitur = bok::Dags;
    if (u.numer == 6) {
        if (!opnaBlad(t, bok::Mannvirkishluti)) {
            ekkertSkjal();
            return false;
        }
        reitur = Dags6;
    }
    if (!Reitir(t).lesa(reitur.row, reitur.column, texti))
        return false;
    // The conversation is closed here because the cover checks are over; Bokarlestur gets the link
    // afterwards and reads the pages through it.
    t.end();
    return true;
}

// The table date from its cell's text; a text that is no date is told,
// and gives no date.
QDate skraningardagur(const QString& texti)
{
    // The whole trimmed text has to match the format of dagsSnid; a date followed by other text is
    // invalid.
    const QDate d = QDate::fromString(texti.trimmed(), dagsSnid());
    if (!d.isValid())
        forms::iMsgBox(QStringLiteral("Skráningardagsetning töflu, ") + texti +
                           QStringLiteral(" ekki í lagi, verður að lagfærast."),
                       forms::vbCritical, QStringLiteral("Korvale"));
    return d;
}

} // namespace

// --- Opening the book ---------------------------------------------------------------------------

void frmNyRein::OpnaVinnubok()
{
    const QString slod = skraarval(this, QStringLiteral("Opna Skráningartöflu"), QFileDialog::AcceptOpen,
                                   QStringLiteral(".xlsm"), QStringLiteral("*.xlsm"));
    // The bare pattern returned as a file name means that no file was picked, the same as an empty
    // path.
    if (slod.isEmpty() || QFileInfo(slod).fileName() == QLatin1String("*.xlsm"))
        return;
    core::SkrifaLogg(QStringLiteral("búið að finna skrá ") + slod);
    workbook::WorkbookLink& t = *Text14;
    t.open(QStringLiteral("System"));
    if (!t.execute(QStringLiteral("[Open(\"") + slod + QStringLiteral("\")]"))) {
        synaVillu(t);
        return;
    }
    // Without a program the message says where the book is; nothing is asked.
    forms::openWorkbook(slod);
}

void frmNyRein::LesaVinnubok()
{
    workbook::WorkbookLink& t = *Text14;
    // The book as the user last saved it.
    if (!t.path().isEmpty()) {
        // Opening the path again replaces what the link held, so changes saved in the spreadsheet
        // program since the last read are seen.
        t.open(QStringLiteral("System"));
        if (!t.execute(QStringLiteral("[Open(\"") + t.path() + QStringLiteral("\")]"))) {
            synaVillu(t);
            return;
        }
    }
    Utgafa u;
    QString dags;
    // The chain stops at the first failure, and each step needs the one before: the version
    // decides which cells the checks and the date are read from. Each step has shown its own
    // message, so nothing is added here.
    if (!lesaUtgafu(t, &u) || !athugaBok(t, u, lykill(), labLandnr->text(), mhlnr()) ||
        !lesaDagsetningu(t, u, &dags))
        return;
    // The whole book is read and checked before its first row is stored.
    Bokarlestur bok(*sprEiningar[0], *sprSumir, *sprHaed, *sprAth, *sprMannv);
    // Works on grids built from the window's, so a book refused here leaves the window's own grids
    // as they were.
    if (!bok.lesa(t, lykill(), mhlnr(), u.numer, u.hlutfall)) {
        t.end();
        return;
    }
    grid::HreinsaToflu(sprEiningar[0]);
    const QDate d = skraningardagur(dags);
    if (!d.isValid()) {
        // The panel tells that nothing was stored, not the last sheet read.
        core::SetjaSkilabod(QStringLiteral("Lestri hætt, ekkert vistað"));
        return;
    }
    {
        // The structure row stores the date; leaving the field does not.
        const QSignalBlocker hljod(datSkranDags);
        datSkranDags->setDate(d);
    }
    geymaBok(bok, u.numer);
    t.end();
}

// Reads and stores the spaces alone. The floors grid is emptied whether or not the read succeeds,
// while storing needs a successful read. The text from geymaRymi names what was not stored; empty
// means that all went through.
void frmNyRein::faExcelSamantekt(int utgafa)
{
    Bokarlestur bok(*sprEiningar[0], *sprSumir, *sprHaed, *sprAth, *sprMannv);
    const bool lesid = bok.lesaRymi(*Text14, utgafa);
    grid::HreinsaToflu(sprHaed);
    if (!lesid)
        return;
    const QString hafnad = geymaRymi(bok);
    core::SetjaSkilabod(hafnad.isEmpty() ? LesturLokid : QStringLiteral("Lestri hætt: ") + hafnad +
                                                             QStringLiteral(" ekki vistað"));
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

// Keeps the order of first meeting by appending to the list, while a hash from floor code to list
// index finds a floor again. Spaces 0101 with area 50 and volume 150, 0201 with 60 and 180, then
// 0102 with 30 and 90 give floor 01 with 80 and 240, followed by floor 02 with 60 and 180. On
// false the list holds the floors gathered up to the bad row, so it should not be used.
bool SafnaHaedum(const grid::SpreadGrid& g, QList<clshaedir>& colHaedir)
{
    colHaedir.clear();
    QHash<QString, qsizetype> lyklar;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        if (g.GetText(eiLokun, r) != QLatin1String("A"))
            continue;
        // Rows without a space are passed over before their numbers are looked at, so an empty row
        // cannot stop the gathering.
        const QString kodi = g.GetText(eiRymi, r).left(2);
        if (kodi.isEmpty())
            continue;
        // Grid column 6 is the area and column 14 the volume; both must be numbers before either
        // is added, so a floor never gets one without the other.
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
        // The size before the append is the index the new floor is about to get, so this line has
        // to come before the append.
        lyklar.insert(kodi, colHaedir.size());
        colHaedir.append(h);
    }
    return true;
}

// --- Proportion figures --------------------------------------------------------------------------

Hlutfallslestur lesaHlutfallstolur(workbook::WorkbookLink& t, const QString& lykill, const QString& mhlnr,
                                   const QString& lokaTexti, int stodva, int p, QStringList* radir,
                                   const Hlutfallslina& lesin)
{
    core::SetjaSkilabod(QStringLiteral("Sæki gögn ") + bok::Hlutfallstolur);
    if (!opnaBlad(t, bok::Hlutfallstolur)) {
        synaVillu(t);
        return Hlutfallslestur::Villa;
    }
    const workbook::Workbook& bok = t.book();
    const int sidasta = bok.usedRange(bok.sheetIndex(bok::Hlutfallstolur)).lastRow;
    Reitir reitir(t);
    // The figures start at row p + 8, and p is the "Alls" row less 3, which puts them five rows
    // below "Alls". With "Alls" in row 12, p is 9 and the first row read is 17. The search starts
    // at row 3, so a found p is at least 0 and cannot be mistaken for -1.
    if (p == -1) {
        QString texti;
        for (int r = 3; r <= sidasta && p == -1; ++r) {
            if (!reitir.lesa(r, 2, &texti))
                return Hlutfallslestur::Villa;
            if (texti == QLatin1String("Alls"))
                p = r - 3;
        }
        if (p == -1) {
            core::BirtaVillu(workbook::kWorkbookRefused, QStringLiteral("Fann ekki Alls í Hlutfallstölur"));
            t.end();
            return Hlutfallslestur::AnAlls;
        }
    }
    core::SkrifaLogg(QStringLiteral("búið að tengja við hlutfallstölur spjaldið"));
    const QString lok = lokaTexti.trimmed();
    bool bil = false;
    // Hands on the link's text as it came, the form ErTextiIGildi and TaflaILinu are given here.
    // The room counts read through Reitir instead and add a line break before the same test.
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
            return Hlutfallslestur::Villa;
        // The end text is tested before the row is used, so the row that holds it is not recorded.
        // An empty end text switches the test off.
        if (!lok.isEmpty() && texti.contains(lok))
            break;
        if (core::ErTextiIGildi(texti)) {
            bil = false;
            std::array<QString, 3> dalkar;
            for (int i = 0; i < 3; ++i)
                if (!hrar(r, 7 + i, &dalkar[size_t(i)]))
                    return Hlutfallslestur::Villa;
            // Each cell goes as a record of its own: its text ended by ";".
            QString faersla = core::TaflaILinu(texti, 1);
            for (QString& d : dalkar)
                faersla += core::TaflaILinu(d, 1);
            // A record such as "0101;1;2;3;" splits into five pieces, the last one empty. That
            // piece is dropped, so lesin sees the property and three figures, and the closing ";"
            // is put back after the join.
            if (lesin) {
                // Fields hold no ";" once converted, so the record splits
                // into them and joins again as it was.
                const bool endar = faersla.endsWith(u';');
                QStringList svid = faersla.split(u';');
                if (endar)
                    svid.removeLast();
                if (!lesin(r, svid)) {
                    t.end();
                    return Hlutfallslestur::Villa;
                }
                faersla = svid.join(u';') + (endar ? QStringLiteral(";") : QString());
            }
            // Key and part go in front, which makes the property field number 2 counted from 0;
            // sendaHlutfallstolur picks it out by that position.
            radir->append(core::recordText({lykill, mhlnr}, faersla));
        } else if (stodva != 0) {
            // With stodva set, one blank row is tolerated and the second in a row ends the read; a
            // filled row in between starts the count again. With stodva 0 blank rows are skipped
            // up to the last row.
            if (bil)
                break;
            bil = true;
        }
    }
    t.end();
    return Hlutfallslestur::Lesid;
}

// Sends in list order and stops at the first refusal. Rows sent before that stay stored, as
// nothing here takes them back.
QString sendaHlutfallstolur(const QStringList& radir)
{
    bool sent = false;
    for (const QString& lina : radir) {
        // The first row of a read is marked.
        const QString beidni = sent ? lina : lina + u'1';
        core::SkrifaLogg(beidni);
        sent = true;
        if (core::KallaABeidni(SkraHlutfallstolur, beidni, 0) != 0) {
            core::BirtaSkilabod(core::SkilabodVilla);
            return lina.section(u';', 2, 2);
        }
    }
    return QString();
}

void frmNyRein::LesaHlutfallstolur(const QString& lokaTexti, int stodva, int p)
{
    QStringList radir;
    // Everything is read before the first request goes out, so a read that fails halfway sends
    // nothing.
    if (lesaHlutfallstolur(*Text14, lykill(), mhlnr(), lokaTexti, stodva, p, &radir) != Hlutfallslestur::Lesid)
        return;
    if (sendaHlutfallstolur(radir).isEmpty())
        core::SetjaSkilabod(LesturLokid);
}

// --- Room counts --------------------------------------------------------------------------------

void frmNyRein::LesaEiningarUrExcel(const QString& lokaTexti, int stodva)
{
    core::SetjaSkilabod(QStringLiteral("Sæki gögn ") + bok::Einingar);
    // QTabWidget gives no change signal when the page asked for is already current, so the handler
    // is called directly in that case.
    if (tabEin->currentIndex() == SidaRlys)
        tabEinClick(SidaRlys);
    else
        tabEin->setCurrentIndex(SidaRlys);
    QCoreApplication::processEvents();

    workbook::WorkbookLink& t = *Text14;
    if (!opnaBlad(t, bok::Einingar)) {
        synaVillu(t);
        return;
    }
    core::SkrifaLogg(QStringLiteral("búið að tengja við einingar spjaldið"));
    grid::SpreadGrid& g = *sprRlys;
    const workbook::Workbook& bok = t.book();
    const int sidasta = bok.usedRange(bok.sheetIndex(bok::Einingar)).lastRow;
    // Sheet columns 21 to 30 by the grid column each goes to; 0 where the
    // grid has no such column.
    constexpr std::array<int, 10> Dalkar{9, 10, 11, 12, 13, 15, 16, 17, 18, 0};
    const QString lok = lokaTexti.trimmed();
    Reitir reitir(t);
    int n = 1;
    bool bil = false;
    // Two rows past the last used one are enough to meet the two blanks that end the read when
    // stodva is set.
    for (int s = bok::Rodvik; s <= sidasta + 2; ++s) {
        QString texti;
        if (!reitir.lesa(s, 2, &texti))
            break;
        if (!lok.isEmpty() && texti.contains(lok))
            break;
        if (!core::ErTextiIGildi(texti + u'\n')) {
            if (stodva != 0) {
                if (bil)
                    break;
                bil = true;
            }
            continue;
        }
        // The first four characters are the space number, and they must equal the trimmed text in
        // the grid exactly.
        const QString rymi = texti.trimmed().left(4);
        core::SkrifaLogg(QStringLiteral("rými í excel (") + texti.trimmed() + u')');
        for (int r = 1; r <= g.MaxRows(); ++r) {
            const QString linu = g.GetText(rRymi, r).trimmed();
            if (linu.isEmpty() || linu != rymi)
                continue;
            // A blank row is forgotten only when a space is found in the grid. A filled sheet row
            // without a match leaves the mark standing, so the next blank then ends the read if
            // stodva is set.
            bil = false;
            core::SkrifaLogg(QStringLiteral("Fann rými ") + g.GetText(rRymi, r) + QStringLiteral(" í spreddi líka"));
            double summa = 0;
            for (int k = 0; k < int(Dalkar.size()); ++k) {
                QString gildi;
                if (!reitir.lesa(s, 21 + k, &gildi))
                    return;
                // The tenth cell is read but has no grid column, and columns beyond the grid's
                // width are left out.
                if (Dalkar[k] != 0 && Dalkar[k] <= g.MaxCols())
                    g.SetText(Dalkar[k], r, gildi);
                // Sheet columns 28 and 29 are added together, text that is no number counting as
                // 0. With 2 and 3 in them, grid column 17 keeps 2 while column 18 first gets 3 and
                // is then overwritten with the sum 5. A sum of 0 leaves the cell's own text in
                // column 18.
                if (k == 7 || k == 8)
                    summa += tala(gildi).value_or(0);
            }
            if (summa > 0)
                g.SetText(18, r, talaSemTexti(summa));
            break;
        }
        // Counts the filled sheet rows, found in the grid or not. It starts at 1, so five such
        // rows set the grid to six.
        ++n;
    }
    g.setMaxRows(n);
    core::SetjaSkilabod(LesturLokid);
    t.end();
}

// One opener serves both buttons: index 0 opens a book, any other index reads the one on the link.
// It does nothing when the window is not loaded.
void registerWorkbookReader()
{
    forms::setOpener(forms::keys::frmNyRein_Command1, [](int i) {
        auto* w = forms::loadedInstance<frmNyRein>();
        if (!w)
            return;
        if (i == 0)
            w->OpnaVinnubok();
        else
            w->LesaVinnubok();
    });
}

} // namespace regtable
