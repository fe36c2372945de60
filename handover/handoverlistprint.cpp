/*
 * Puts the lines of the hand-over window on paper or into a new workbook, reading its list from
 * the first item to the last. Both ways pass each line to the window's teljaLinu and read
 * colTeljarar and colFlokkar afterwards, so the loop over the lines has to come before the counts
 * and the legend. In the printout one pen moves down the page, and the helpers answer false on a
 * printer failure, which their callers pass up. The workbook keeps one success flag instead and is
 * shown only when both sheets are filled. A failure on either way ends in prentunBrast.
 */
#include "handover/handoverlistprint.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/user.h"
#include "forms/windowroutines.h"
#include "forms/workbookshow.h"
#include "grid/gridprint.h"
#include "grid/listview.h"
#include "grid/printerobject.h"
#include "handover/frmAfhendingar.h"
#include "handover/handoverprep.h"
#include "workbook/workbook.h"

#include <QDateTime>
#include <QLocale>

namespace handover {

namespace {

using grid::PrinterObject;

// What the printer object's failure is reported as.
constexpr int VillaIPrentara = 482;

// Characters in one line of a description. The column runs from 6100 to 14500 twips, so 8400 / 68
// leaves about 123 twips for each character.
constexpr int LysingBreidd = 68;
// A longer name is cut to keep clear of the next column: 3855 - 785 = 3070 twips, again about 123
// for each of 25 characters.
constexpr int HeitiLengd = 25;
// A new page when less than this is left below an entry (twips).
constexpr int NedstaBil = 1200;

// The x of each column of an entry (twips).
constexpr int HeitiX = 785, SvfnX = 3855, DagsX = 4800, LysingX = 6100, EfjX = 14500, FlokkurX = 15000;

// The kind that makes a line or a counter a hand-over; whatever else stands there is treated as a
// confirmation.
const QString Afhending = QStringLiteral("A");
const QString Sta = QStringLiteral("STA");
const QString Prentar = QStringLiteral("Prenta afhendingarlista");
const QString Lokid = QStringLiteral("Prentun lokið");
const QString FjoldiLina = QStringLiteral("\tFjöldi pr. flokk");
const QString Skyringar = QStringLiteral("Skýringar:");
const QString Stjarna = QStringLiteral("Flokkun með * eru afhendingar, en staðfestingar án *");
const QString Flokkar = QStringLiteral("Flokkar á þessum lista eru:");

// The list's columns as the outputs read them (0 the land number).
enum Dalkur { Landnr = 0, Heiti, Svfn, Dags, Lysing, Flokkur, Efj, Tegund };

// The mark of a hand-over after its class code; a confirmation has none.
QString merki(const QString& tegund)
{
    return tegund == Afhending ? QStringLiteral("*") : QString();
}

// A class and its name, as the legends show it: the code filled to 5
// characters, "= " and the name.
QString skyringarlina(const QString& kodi, const QString& heiti)
{
    // The padding does not cut: "EYL" gives "EYL  = " before the name, while a code of six
    // characters keeps all six and pushes the name along.
    return kodi.leftJustified(5, u' ') + QStringLiteral("= ") + heiti;
}

// The class code of a line as the outputs show it: "van" when blank, and
// "*" after it for a hand-over.
QString flokkurMedTegund(const grid::ListItem& lina)
{
    // The mark depends on the kind and not on the class, so a blank class of kind "A" becomes
    // "van*", and "EYL" of another kind stays "EYL".
    const QString kodi = lina.SubItem(Flokkur).trimmed();
    return (kodi.isEmpty() ? QStringLiteral("van") : kodi) + merki(lina.SubItem(Tegund));
}

// Works on its own copy. Each "\r\n" pair becomes a single blank, so it counts as one character
// when lines are measured; a lone "\n" or "\r" is left as it is.
QString linuskil(QString texti)
{
    return texti.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// Prints at x on line y; the pen then stands at x 0 of the next line.
bool prentaVid(PrinterObject& p, int x, int y, const QString& texti)
{
    p.currentX = x;
    p.currentY = y;
    return p.print(texti);
}

// Ends the text 500 twips before the right edge by measuring it in the font now set: with a width
// of 16000 and a text of 1200 it starts at 14300. Font and weight must therefore be set before the
// call.
bool prentaHaegra(PrinterObject& p, const QString& texti)
{
    p.currentX = p.scaleWidth() - (p.textWidth(texti) + 500);
    return p.print(texti);
}

// The header leaves the printer in regular type of size 10, so a caller that was printing in bold
// has to set bold again after this.
bool nySida(PrinterObject& p, const frmAfhendingar& gluggi, bool audLina)
{
    return p.newPage() && PrentaSiduhaus(p, gluggi) && (!audLina || p.print(QString()));
}

// One entry: the line's columns at the entry's line, the rest of the
// description below it.
bool prentaLinu(PrinterObject& p, const grid::ListItem& lina)
{
    // Each print moves the pen to the next line, so the entry's own line is kept here and given
    // again to each column.
    const int y = p.currentY;
    const QStringList lysing = SkiptaILinur(lina.SubItem(Lysing), LysingBreidd);
    if (!p.print(lina.Text()) || !prentaVid(p, HeitiX, y, lina.SubItem(Heiti).left(HeitiLengd)) ||
        !prentaVid(p, SvfnX, y, lina.SubItem(Svfn)))
        return false;
    // The date has only 4800 to 6100, or 1300 twips, and is set smaller. Size 10 is put back
    // before the result is tested, so the columns after it do not inherit size 6.
    p.setFontSize(6);
    const bool dags = prentaVid(p, DagsX, y, lina.SubItem(Dags));
    p.setFontSize(10);
    if (!dags || !prentaVid(p, LysingX, y, lysing.value(0)) || !prentaVid(p, EfjX, y, lina.SubItem(Efj)) ||
        !prentaVid(p, FlokkurX, y, lina.SubItem(Flokkur).trimmed() + merki(lina.SubItem(Tegund))))
        return false;
    // Piece 0 went out with the columns. The last column was printed in size 10 at y, so the pen
    // already stands on the line below, and each further piece moves it on.
    for (int i = 1; i < lysing.size(); ++i)
        if (!prentaVid(p, LysingX, p.currentY, lysing.at(i)))
            return false;
    return true;
}

// The counts per class and kind, then the total.
bool prentaFjolda(PrinterObject& p, const frmAfhendingar& gluggi)
{
    // Room is asked for the counters and two lines more. With 5 counters and a line height of 240
    // that is 1680 twips, so a pen at 9500 on a page of 11000 goes to a new page first.
    const auto& teljarar = gluggi.colTeljarar;
    if (p.currentY + p.textHeight(QStringLiteral("SS")) * (teljarar.count() + 2) > p.scaleHeight() &&
        !nySida(p, gluggi, false))
        return false;
    if (!p.print(QString()))
        return false;
    p.setBold(true);
    if (!p.print(FjoldiLina))
        return false;
    qint64 samtals = 0;
    for (int i = 1; i <= teljarar.count(); ++i) {
        const reports::clsTeljari& t = *teljarar.Item(i);
        if (!p.print(u'\t' + t.key + merki(t.SubKey) + t.Gildi))
            return false;
        samtals += t.Gildi.toLongLong();
        // Tested after each counter, so a long table can run over several pages. The new page's
        // header has turned bold off, so bold and the heading are both set again.
        if (p.currentY + NedstaBil > p.scaleHeight()) {
            if (!nySida(p, gluggi, true))
                return false;
            p.setBold(true);
            if (!p.print(FjoldiLina))
                return false;
        }
    }
    // A number is printed with a blank for its sign before it and one after it.
    return p.print(QString()) && p.print(QStringLiteral("\tSamtals ") + QString::number(samtals) + u' ');
}

// Stops the output at its first failure: one box, the pointer back.
void prentunBrast(const QString& texti, int numer)
{
    // Callers return right after this, so one run reports one failure at most.
    core::SkrifaLogg(QStringLiteral("villa"));
    core::SetjaSkilabod(QString());
    forms::VenjulegurBendill();
    core::BirtaVillu(numer, texti);
}

} // namespace

// Takes `breidd` characters at a time, goes back to the last blank among them and leaves the rest
// for the next pass. With a width of 10, "abcde fghi jkl" gives "abcde" and "fghi jkl".
QStringList SkiptaILinur(QString texti, int breidd)
{
    texti = linuskil(texti);
    QStringList linur;
    // With a width of 0 nothing would be cut off and the loop would not end; such a width leaves
    // the text in one line.
    while (texti.size() > breidd && breidd > 0) {
        QString lina = texti.left(breidd).trimmed();
        // The piece was trimmed, so a blank at its very end no longer counts: when there is a
        // blank further in, the last word moves down even if it just fits.
        while (!lina.isEmpty() && !lina.endsWith(u' '))
            lina.chop(1);
        if (lina.isEmpty()) {
            // No blank to end the line at: the line is cut at the width.
            lina = texti.left(breidd);
            // With a width of 5, "Landeignarnúmer" gives "Lande" and "ignar" here; the remaining
            // "númer" is not over the width and is appended after the loop.
            texti.remove(0, breidd);
        } else {
            texti.remove(0, lina.size());
        }
        // A stretch of blanks as wide as the line is dropped and makes no empty line.
        if (!lina.trimmed().isEmpty())
            linur.append(lina.trimmed());
    }
    // Appended even when empty, so the result has at least one line.
    linur.append(texti.trimmed());
    return linur;
}

// Sets every font property it needs, since it is also called in the middle of bold text. It ends
// in the fixed font, size 10, regular, with the pen at x 0, and the entries and the legend print
// on from that state.
bool PrentaSiduhaus(PrinterObject& p, const frmAfhendingar& gluggi)
{
    p.setLandscape(true);
    p.setFontName(core::gPropfont);
    p.setFontSize(20);
    p.setBold(true);
    if (!p.print(QString()))
        return false;
    p.setScaleLeft(-400);
    // The title and the page number share this line. Printing the title moves the pen down, so the
    // place is kept and set back for the number.
    const int titill = p.currentY;
    const QString heiti =
        QStringLiteral("Afhendingarlisti notanda (") + QString::number(core::gNotandanumer) + u')';
    p.currentX = (p.scaleWidth() - p.textWidth(heiti)) / 2;
    if (!p.print(heiti))
        return false;
    p.setFontName(core::gFixfont);
    p.setFontSize(10);
    const QString sida = QStringLiteral("Bls ") + QString::number(p.page());
    p.currentY = titill;
    if (!prentaHaegra(p, sida))
        return false;
    p.setBold(false);
    p.currentY += 500;
    // Kept for the same reason: the date stands at the right and the period at the left of one
    // line, and the user's name follows at the right of the next.
    const int y = p.currentY;
    const QString dags =
        QStringLiteral("Dags.: ") +
        QLocale::system().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm"));
    if (!prentaHaegra(p, dags))
        return false;
    p.currentY = y;
    if (!p.print(gluggi.timabil()) ||
        !prentaHaegra(p, QStringLiteral("Prentað af ") + core::mainWindowLink().userNameText()) ||
        !p.print(QString()))
        return false;
    p.setBold(true);
    p.setFontSize(10);
    // The first titles are one string whose blanks place them over the columns, which depends on
    // the fixed font set above. The last two are placed by x on the same line.
    const int dalkar = p.currentY;
    if (!p.print(QStringLiteral("Landeignanr. Heiti                     Sv.nr. Dags       Lýsing")) ||
        !prentaVid(p, EfjX, dalkar, QStringLiteral("Efj Flokkun")))
        return false;
    p.currentX = 0;
    if (!p.line(p.scaleWidth(), p.currentY))
        return false;
    p.currentX = 0;
    p.setBold(false);
    p.setFontSize(10);
    return true;
}

bool PrentaSkyringar(PrinterObject& p, frmAfhendingar& gluggi)
{
    // Six line heights cover the blank line, the three lines of explanation and two classes. At a
    // height of 240 the legend moves to a new page when less than 1440 twips are left.
    if (p.currentY + p.textHeight(QStringLiteral("SS")) * 6 > p.scaleHeight() && !nySida(p, gluggi, false))
        return false;
    if (!p.print(QString()))
        return false;
    p.setBold(false);
    if (!p.print(Skyringar) || !p.print(Stjarna) || !p.print(Flokkar))
        return false;
    // The same index, counted from 1, fetches the code and its name, so a class that is skipped
    // must still use up its number.
    for (int i = 1; i <= gluggi.colFlokkar.count(); ++i) {
        const QString kodi = *gluggi.colFlokkar.Item(i);
        if (kodi.isEmpty() || kodi == Sta)
            continue;
        if (!p.print(skyringarlina(kodi, gluggi.FaFlokkaheiti(i).Gildi)))
            return false;
        if (p.currentY + NedstaBil > p.scaleHeight() && !nySida(p, gluggi, true))
            return false;
    }
    return true;
}

void PrentaAfhendingarlista(frmAfhendingar& gluggi)
{
    // Set for this window, so each way out below has to put the pointer back for the same window.
    forms::Stundaglas(&gluggi);
    gluggi.byrjaTalningu();
    const grid::ListView& listi = *gluggi.LvwAfhendingar;
    if (listi.Count() == 0) {
        forms::VenjulegurBendill(&gluggi);
        return;
    }
    if (!grid::offerPdfWithoutPrinter()) {
        forms::VenjulegurBendill(&gluggi);
        return;
    }
    core::SetjaSkilabod(Prentar);
    // The printer the printer setup chose, when it is installed.
    PrinterObject::setCurrent(core::gPrentari);
    PrinterObject p;
    // Once `ok` is false the loop ends and the calls chained with && are skipped, so endDoc is
    // reached only when everything before it was printed.
    bool ok = PrentaSiduhaus(p, gluggi) && p.print(QString());
    for (int i = 1; ok && i <= listi.Count(); ++i) {
        const grid::ListItem& lina = *listi.Item(i);
        gluggi.teljaLinu(lina);
        // Room is tested after the whole entry, also after the last one: a pen at 9900 on a page
        // of 11000 gives 11100 and starts a new page.
        ok = prentaLinu(p, lina) && (p.currentY + NedstaBil <= p.scaleHeight() || nySida(p, gluggi, true));
    }
    ok = ok && prentaFjolda(p, gluggi) && PrentaSkyringar(p, gluggi) && p.endDoc();
    if (!ok) {
        forms::VenjulegurBendill(&gluggi);
        prentunBrast(QStringLiteral("Villa í prentara"), VillaIPrentara);
        return;
    }
    core::SetjaSkilabod(Lokid);
    forms::VenjulegurBendill();
    forms::VenjulegurBendill(&gluggi);
}

void AfhendingarExcel(frmAfhendingar& gluggi)
{
    const grid::ListView& listi = *gluggi.LvwAfhendingar;
    if (listi.Count() == 0)
        return;
    gluggi.byrjaTalningu();
    core::SetjaSkilabod(Prentar);
    // The cell writers answer only true or false, so this one error stands for whichever write
    // failed.
    const workbook::WorkbookError hafnad{workbook::kWorkbookRefused,
                                         QStringLiteral("Ekki tókst að skrifa í hólf")};
    auto brast = [](const workbook::WorkbookError& e) { prentunBrast(e.description, e.number); };

    workbook::Workbook bok = workbook::Workbook::create();
    workbook::WorkbookError villa;
    if (!bok.isValid())
        return brast({workbook::kWorkbookRefused, QStringLiteral("Ekki tókst að búa til vinnubók")});
    constexpr int Listi = 0;
    if (!bok.renameSheet(Listi, QStringLiteral("Listi"), &villa))
        return brast(villa);
    // After a failed write this stays false and && skips the later writes, so it is enough to test
    // it once for each sheet.
    bool ok = true;
    auto texti = [&](int sheet, int row, int column, const QString& t) {
        ok = ok && bok.setText(sheet, row, column, t);
    };
    // Counts go in as numbers, through a double that holds whole numbers exactly up to 2^53. The
    // other cells are text, the land number and the date among them.
    auto tala = [&](int sheet, int row, int column, qint64 n) {
        ok = ok && bok.setNumber(sheet, row, column, double(n));
    };

    // Rows and columns are counted from 1, but the sheet index from 0.
    int rod = 1;
    const QString haus[] = {QStringLiteral("Landeign"), QStringLiteral("Heiti"),  QStringLiteral("sv.nr."),
                            QStringLiteral("Dags"),     QStringLiteral("Lýsing"), QStringLiteral("Flokk"),
                            QStringLiteral("Efj.")};
    for (int d = 0; d < int(std::size(haus)); ++d)
        texti(Listi, rod, d + 1, haus[d]);
    for (int i = 1; i <= listi.Count(); ++i) {
        const grid::ListItem& lina = *listi.Item(i);
        ++rod;
        texti(Listi, rod, 1, lina.Text());
        texti(Listi, rod, 2, lina.SubItem(Heiti));
        texti(Listi, rod, 3, lina.SubItem(Svfn));
        texti(Listi, rod, 4, lina.SubItem(Dags));
        texti(Listi, rod, 5, linuskil(lina.SubItem(Lysing)));
        texti(Listi, rod, 6, flokkurMedTegund(lina));
        texti(Listi, rod, 7, lina.SubItem(Efj));
        gluggi.teljaLinu(lina);
    }
    for (const QString& t : {Skyringar, Stjarna, Flokkar})
        texti(Listi, ++rod, 1, t);
    // Unlike the printed legend, this one keeps an empty code and "STA".
    for (int i = 1; i <= gluggi.colFlokkar.count(); ++i)
        texti(Listi, ++rod, 1, skyringarlina(*gluggi.colFlokkar.Item(i), gluggi.FaFlokkaheiti(i).Gildi));
    if (!ok)
        return brast(hafnad);

    const int Samtolur = bok.addSheet(QStringLiteral("Samtölur notanda"), &villa);
    if (Samtolur < 0)
        return brast(villa);
    rod = 1;
    texti(Samtolur, rod, 2, QStringLiteral("Flokkur"));
    texti(Samtolur, rod, 3, QStringLiteral("Fjöldi"));
    texti(Samtolur, rod, 4, QStringLiteral("Afhent"));
    texti(Samtolur, rod, 5, QStringLiteral("Staðf."));
    qint64 samtals = 0, afhent = 0, stadfest = 0;
    for (int i = 1; i <= gluggi.colTeljarar.count(); ++i) {
        const reports::clsTeljari& t = *gluggi.colTeljarar.Item(i);
        const qint64 fjoldi = t.Gildi.toLongLong();
        // The kind picks both the sum and the column of the "X". If EYL has 4 of kind "A" and SAL
        // has 2 of another kind, the last row shows 6, 4 and 2.
        const bool afhending = t.SubKey == Afhending;
        (afhending ? afhent : stadfest) += fjoldi;
        samtals += fjoldi;
        ++rod;
        texti(Samtolur, rod, 2, t.key);
        tala(Samtolur, rod, 3, fjoldi);
        texti(Samtolur, rod, afhending ? 4 : 5, QStringLiteral("X"));
    }
    ++rod;
    texti(Samtolur, rod, 1, QStringLiteral("Samtals:"));
    tala(Samtolur, rod, 3, samtals);
    tala(Samtolur, rod, 4, afhent);
    tala(Samtolur, rod, 5, stadfest);
    if (!ok)
        return brast(hafnad);

    villa = forms::showWorkbook(bok, gluggi.windowTitle());
    if (villa)
        return brast(villa);
    core::SetjaSkilabod(Lokid);
    gluggi.byrjaTalningu();
    forms::VenjulegurBendill();
}

} // namespace handover
