/*
 * Prints a property hand-over list page by page: a header block, one line per grid row, then a
 * remark wrapped to the page width. Page width and height live in two globals that the header
 * routine fills from the printer, and centring, right alignment and the bottom limit all read
 * them, so the header has to come first on a page. Both the row loop and the remark wrapping begin
 * a new page through the same helper, which repeats the header.
 */
#include "reports/receptionlist.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/user.h"
#include "forms/windowroutines.h"
#include "handover/frmAfhenda.h"
#include "grid/printerobject.h"
#include "reports/printerobject.h"
#include "core/runmodes.h"

#include <QDate>
#include <QRegularExpression>

namespace reports {

int gSidubreidd = 0;
int gSiduhaed = 0;

namespace {

constexpr int Umbodsmadur = 642; // the commissioner's form
// This marker and the next share the parameter with real positions, so a text cannot be placed at
// exactly x 1000 or 2000.
constexpr int Midja = 1000;      // x marker: centred
constexpr int Haegri = 2000;     // x marker: right-aligned
constexpr int HaegriSpassia = 800;
constexpr int LinuBil = 227;
constexpr int FyrstaRod = 4082;
constexpr int NedriSpassia = 2098;
constexpr int SkiptSpassia = 2048;
constexpr int VillaIPrentara = 482;

// The grid's columns as they are printed: column, x.
constexpr int RadaDalkar[][2] = {{1, 227}, {2, 1400}, {3, 4600}, {4, 7420}, {5, 8598}};

// The configured font name, or Arial when it is blank after trimming.
QString propfont()
{
    const QString f = core::gPropfont.trimmed();
    return f.isEmpty() ? QStringLiteral("Arial") : f;
}

QString fixfont()
{
    const QString f = core::gFixfont.trimmed();
    return f.isEmpty() ? QStringLiteral("Courier New") : f;
}

// Takes x by value, so literals and the markers can be passed; the position PrentaTexta writes
// back is dropped here.
void prenta(grid::PrinterObject& p, const QString& texti, int staerd, int x, int y)
{
    PrentaTexta(p, texti, staerd, x, y);
}

// The lowest y a row or a remark line may start at on the page.
int nedstaLina()
{
    return gSiduhaed - NedriSpassia;
}

void nySida(grid::PrinterObject& p, const handover::frmAfhenda& gluggi, int beidni)
{
    p.newPage();
    PrentaHaus(p, gluggi, beidni);
}

} // namespace

// Resolves a marker in x to a real position and leaves that in the caller's variable. The size is
// set before measuring because the width depends on it. On a page 11906 wide, a text 2000 wide
// starts at 4953 when centred and at 9106 when right-aligned.
void PrentaTexta(grid::PrinterObject& prentari, const QString& texti, int staerd, int& x, int y)
{
    prentari.setFontSize(staerd);
    if (x == Midja)
        x = (gSidubreidd - prentari.textWidth(texti)) / 2;
    else if (x == Haegri)
        x = gSidubreidd - prentari.textWidth(texti) - HaegriSpassia;
    prentari.currentX = x;
    prentari.currentY = y;
    prentari.print(texti);
}

// Leaves the fixed font, not bold, at size 10, which the rows printed after it rely on. Form 642
// gets its own title, no introductory line, and two signature lines at the foot.
void PrentaHaus(grid::PrinterObject& prentari, const handover::frmAfhenda& gluggi, int beidni)
{
    gSidubreidd = prentari.scaleWidth();
    gSiduhaed = prentari.scaleHeight();
    prentari.setFontName(propfont());
    prentari.setBold(true);
    const bool umbodsmadur = beidni == Umbodsmadur;
    if (umbodsmadur) {
        prenta(prentari, QStringLiteral("Afhending til sýslumanns"), 20, Midja, 1644);
    } else {
        prenta(prentari, QStringLiteral("Móttökulisti fyrir matsgögn"), 20, Midja, 1644);
        prenta(prentari, QStringLiteral("Eftirfarandi gögn um fasteignir sendast hér með:"), 10, 227, 2495);
    }
    prenta(prentari, QStringLiteral("LANDNÚMER"), 6, 227, 2892);
    prenta(prentari, QStringLiteral("HEITI"), 6, 1304, 2892);
    prenta(prentari, QStringLiteral("SVEITARFÉLAG"), 6, 5043, 2892);
    prenta(prentari, QStringLiteral("Afhentir matshlutar"), 8, 7598, 3345);
    prenta(prentari, QStringLiteral("LANDNÚMER"), 6, 227, 3772);
    prenta(prentari, QStringLiteral("HEITI"), 6, 1400, 3772);
    prenta(prentari, QStringLiteral("TEGUND"), 6, 4600, 3772);
    prenta(prentari, QStringLiteral("MHL"), 6, 7420, 3572);
    prenta(prentari, QStringLiteral("B.STIG"), 6, 8598, 3572);
    // These lines stand 667 and 440 above the page's bottom edge, below the limit of 2098 that
    // rows and remarks keep to.
    if (umbodsmadur) {
        prenta(prentari, QStringLiteral("f. h. VKR"), 10, 7938, gSiduhaed - 667);
        prenta(prentari, core::FaNotanda(QString::number(core::gNotandanumer)), 10, 7938, gSiduhaed - 440);
    }
    prentari.setBold(false);
    // The font changes before the right-aligned texts, since their x comes from their width in the
    // current font.
    prentari.setFontName(fixfont());
    prenta(prentari,
           core::gNotandanafn + QStringLiteral(", ") +
               QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
           10, Haegri, 1361);
    prenta(prentari, QStringLiteral("Bls: ") + QString::number(prentari.page()), 10, Haegri, 1814);
    const handover::frmAfhenda::Mottokuhaus haus = gluggi.mottokuhaus();
    prenta(prentari, haus.birtLandnr, 10, 227, 3062);
    prenta(prentari, haus.heiti, 10, 1304, 3062);
    prenta(prentari, haus.sveit, 10, 5043, 3062);
}

// Wraps by adding up word widths from x. The word that passes the right mark still goes on the
// line, so a line can reach beyond the mark by part of that word.
void PrentaTextaSkipt(grid::PrinterObject& prentari, const handover::frmAfhenda& gluggi, int beidni,
                      const QString& texti, int staerd, int x, int y)
{
    prentari.setFontSize(staerd);
    const int haegraMark = prentari.scaleWidth() - SkiptSpassia;
    int lina = y;
    bool fyrsta = true;
    // Each line starts on the page: one past the bottom limit begins a new one.
    auto prentaLinu = [&](const QString& t) {
        if (!fyrsta)
            lina += LinuBil;
        fyrsta = false;
        if (lina > nedstaLina()) {
            nySida(prentari, gluggi, beidni);
            // The header has set its own sizes, so the remark's size is restored before more words
            // are measured and printed.
            prentari.setFontSize(staerd);
            lina = FyrstaRod;
        }
        if (!t.isEmpty()) {
            prentari.currentX = x;
            prentari.currentY = lina;
            prentari.print(t);
        }
    };
    // A line break is CR LF, a lone CR or a lone LF.
    static const QRegularExpression linuskil(QStringLiteral("\r\n|\r|\n"));
    const QStringList malsgreinar = texti.split(linuskil);
    for (const QString& malsgrein : malsgreinar) {
        // Words keep their blank; a line ends after the word that passes the limit.
        QString linuTexti;
        bool skipt = false;
        int p = x;
        qsizetype s = 0;
        while (s < malsgrein.size()) {
            qsizetype b = malsgrein.indexOf(u' ', s);
            // The last word has no blank after it and joins the line unmeasured.
            if (b < 0) {
                linuTexti += malsgrein.mid(s);
                break;
            }
            const QString ord = malsgrein.mid(s, b - s + 1);
            s = b + 1;
            linuTexti += ord;
            p += prentari.textWidth(ord);
            if (p > haegraMark) {
                prentaLinu(linuTexti.trimmed());
                linuTexti.clear();
                skipt = true;
                p = x;
            }
        }
        const QString afgangur = linuTexti.trimmed();
        // An empty paragraph still moves down one line, so a blank line in the remark is kept; a
        // paragraph that ended exactly at a wrap adds none.
        if (!afgangur.isEmpty() || !skipt)
            prentaLinu(afgangur);
    }
}

void resetPrintoutState()
{
    gSidubreidd = 0;
    gSiduhaed = 0;
    grid::PrinterObject::setTestDestination(std::nullopt);
}

int PrentaMottokulista(handover::frmAfhenda& gluggi, int beidni)
{
    core::SetjaSkilabod(QStringLiteral("Prenta móttökulista"));
    // The list goes to a printer only: its port is tested below.
    if (!veljaPrentaraTilPrentunar(false))
        return 0;
    const QString port = grid::PrinterObject::port().trimmed();
    if (port.isEmpty() || port == QLatin1String("FILE:")) {
        core::SetjaSkilabod(QStringLiteral("Prentara port ekki prentari"));
        return 0;
    }
    grid::PrinterObject prentari;
    prentari.setOneSided();
    PrentaHaus(prentari, gluggi, beidni);
    // Offset of the next free row from the first row's position; it goes back to 0 on a new page.
    int y = 0;

    int rod = 1;
    while (const std::optional<QStringList> lina = gluggi.vinnulina(rod)) {
        for (const auto& [dalkur, dx] : RadaDalkar)
            prenta(prentari, lina->value(dalkur - 1), 10, dx, y + FyrstaRod);
        ++rod;
        y += LinuBil;
        // Tested after each row, so the next row or the remark heading has a place. With a page
        // height of 16838 the limit is 14740: row 47 prints at 14524, the next would be at 14751,
        // and a new page begins.
        if (y + FyrstaRod > nedstaLina()) {
            nySida(prentari, gluggi, beidni);
            y = 0;
        }
    }

    prentari.setFontName(propfont());
    prentari.setBold(true);
    // One line below the next free row (4082 + 227); the remark starts two lines further down.
    prenta(prentari, QStringLiteral("Skýringar með afhendingu:"), 10, 227, y + 4309);
    prentari.setBold(false);
    prentari.setFontName(fixfont());
    PrentaTextaSkipt(prentari, gluggi, beidni, gluggi.athugasemd(), 10, 227, y + 4763);

    if (!prentari.endDoc())
        core::BirtaVillu(VillaIPrentara, QStringLiteral("Villa í prentara"));
    forms::VenjulegurBendill();
    core::SetjaSkilabod(QStringLiteral("Prentun lokið"));
    return 0;
}

} // namespace reports
