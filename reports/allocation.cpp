/*
 * Lists the property numbers shown in the current action window, each followed by the properties
 * it came from, on the printer or as a letter in a text window. PrentaUthlutun picks the mode and
 * makes one Uthlutun, whose haus must run before eignir: it sets the fonts on paper and starts the
 * text of the letter. eignir filters the window's list and calls uppruni, which sends one request
 * for each property that passes. On paper the methods share the printer's pen position, and a
 * line's height on the page is passed along so that the origins land below their property.
 */
#include "reports/allocation.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/modal.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "records/codelists.h"
#include "reports/buildingstage.h"
#include "reports/frmPrentun.h"
#include "grid/printerobject.h"
#include "reports/printerobject.h"
#include "reports/reportsteps.h"
#include "reports/requests.h"
#include "core/runmodes.h"
#include "valuation/frmVMhl.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace reports {

namespace {

constexpr int LesStaerd = 200;
// Columns of the property list read here.
constexpr int Merking = properties::FMerking;
constexpr int Heiti = properties::FStadfang;
constexpr int Stada = properties::FStada;
// Printed columns and the room a page keeps under a line.
constexpr int MerkingX = 2288;
constexpr int HeitiX = 3888;
// Origins are indented: the property number itself is printed at 0.
constexpr int UppruniX = 1500;
constexpr int SveitX = 5700;
constexpr int NedstaRymi = 1200;

// The list holds the state as text, so the codes are turned into the same texts to be compared
// with it.
const QString Ny = properties::stoduTexti(u"0");
const QString Ovirk = properties::stoduTexti(u"2");

QString dagsetning()
{
    return QLocale::system().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm"));
}

// The parcel's name: the linking workbench shows its own; otherwise the
// valuation-parts window's, open under the property list that asks.
QString lodarnafn(const grid::ActionWindow* gluggi)
{
    // The cast gives null both for another kind of window and for no window at all; either way the
    // valuation-parts window is tried next.
    if (const auto* vinnubord = dynamic_cast<const properties::frmTengjaFasteign*>(gluggi))
        return vinnubord->fraHeiti();
    const valuation::frmVMhl* w = forms::loadedInstance<valuation::frmVMhl>();
    return w ? w->lodarnafn() : QString();
}

// One run of the printout: the calling window, and the printer or the letter.
class Uthlutun {
public:
    // Just one of the two targets is set: the printer in mode 1, the letter in the other. Code
    // that touches either must therefore look at the mode first. The window is taken once, here,
    // and used for the whole run.
    Uthlutun(int hamur, grid::PrinterObject* prentari, QString* bref)
        : m_hamur(hamur), m_p(prentari), m_bref(bref), m_gluggi(grid::gAdgerdargluggi)
    {
    }

    QString birtLandnr() const { return m_gluggi ? m_gluggi->birtLandnr() : QString(); }

    void haus()
    {
        if (m_hamur == PrentaPrentara)
            hausPrentara();
        else
            hausBrefs();
    }

    void eignir(const QString& sia, bool baraNy)
    {
        const grid::ListView* listi = m_gluggi ? m_gluggi->lstvFasteignir() : nullptr;
        if (!listi)
            return;
        // List items are counted from 1.
        for (int i = 1; i <= listi->Count(); ++i) {
            const grid::ListItem& lina = *listi->Item(i);
            const QString stada = lina.SubItem(Stada);
            // With baraNy only the new properties pass; without it those in every state but Ovirk
            // do, the new ones included.
            if (!((stada != Ovirk && !baraNy) || (stada == Ny && baraNy)))
                continue;
            const QString merking = lina.SubItem(Merking);
            // The valuation part is the first two characters of the marking: "01" lets "010203"
            // through and stops "020101".
            if (!sia.isEmpty() && merking.left(2) != sia)
                continue;
            int yr = 0;
            if (m_hamur == PrentaPrentara) {
                // Printing moves the pen, so the height is remembered and set again for the
                // marking and the name, which belong on the same line.
                yr = m_p->currentY;
                m_p->currentX = 0;
                m_p->print(lina.Text());
                prentaVid(MerkingX, yr, merking);
                prentaVid(HeitiX, yr, lina.SubItem(Heiti));
                // The origins go on under the new page's header, not over it.
                if (rymiThrotid())
                    yr = m_p->currentY - m_p->textHeight();
            } else {
                *m_bref += u'\n' + fyllaMedBilum(lina.Text(), 15) + fyllaMedBilum(merking, 6) +
                           QStringLiteral("  ") + fyllaMedBilum(lina.SubItem(Heiti), 30);
            }
            // The request takes the item's tag, not the number shown in the list.
            uppruni(yr, lina.Tag());
        }
    }

private:
    void prentaVid(int x, int y, const QString& texti)
    {
        m_p->currentX = x;
        m_p->currentY = y;
        m_p->print(texti);
    }

    // A new page with its header when the pen is too near the bottom.
    bool rymiThrotid()
    {
        // With a page height of 15000 a pen at 13800 still stays on the page, since 13800 + 1200
        // is exactly 15000; at 13801 a new page begins.
        if (m_p->currentY + NedstaRymi <= m_p->scaleHeight())
            return false;
        m_p->newPage();
        hausPrentara();
        return true;
    }

    // Runs for the first page and again for each page rymiThrotid starts. It leaves the
    // fixed-pitch font at size 12 without bold, and the list lines are printed in whatever it
    // leaves.
    void hausPrentara()
    {
        grid::PrinterObject& p = *m_p;
        const QString fix = fixedPrintFont();
        p.setLandscape(false);
        p.setFontName(proportionalPrintFont());
        p.setFontSize(20);
        p.setBold(true);
        p.print(QString());
        p.setScaleLeft(-600);
        // Title and page number share this height, so both are printed from the remembered value.
        const int y0 = p.currentY;
        const QString titill = QStringLiteral("Úthlutun fasteignanúmera");
        // Centres the title: on a width of 10000 a title 4000 wide starts at 3000.
        prentaVid((p.scaleWidth() - p.textWidth(titill)) / 2, y0, titill);
        p.setFontName(fix);
        p.setFontSize(10);
        const QString bls = QStringLiteral("Bls ") + QString::number(p.page());
        // Sets the text against the right edge with 700 to spare: a width of 10000 and a text of
        // 900 give 8400.
        prentaVid(p.scaleWidth() - (p.textWidth(bls) + 700), y0, bls);
        p.setBold(false);
        p.currentY += 700;
        for (const QString& texti :
             {QStringLiteral("Dags.: ") + dagsetning(), QStringLiteral("Prentað af ") + core::mainWindowLink().userNameText()}) {
            p.currentX = p.scaleWidth() - (p.textWidth(texti) + 700);
            p.print(texti);
        }
        p.setFontSize(12);
        p.setBold(true);
        p.print(QStringLiteral("Úthlutuð fasteignanúmer."));
        p.print(QString());
        p.print(QStringLiteral("Landeignanúmer  Heiti                  Sveitarfélag"));
        p.setBold(false);
        // Remembered so that the municipality can be set on the same line as the land number and
        // the name.
        const int y1 = p.currentY;
        p.print(fyllaMedBilum(birtLandnr(), 15) + lodarnafn(m_gluggi));
        prentaVid(SveitX, y1, m_gluggi ? m_gluggi->sveitarfelag() : QString());
        p.setBold(true);
        p.print(QString());
        p.print(QStringLiteral("Fasteignanúmer Merking Heiti "));
        p.setBold(false);
    }

    // Assigns the letter instead of adding to it, so anything written before would be lost. The
    // text ends without a line break because eignir starts each property with one.
    void hausBrefs()
    {
        const QString sveit = m_gluggi ? m_gluggi->sveitarfelag() : QString();
        const QStringList linur = {
            QStringLiteral("Úthlutun fasteignanúmera"),
            QStringLiteral("Dags.: ") + dagsetning(),
            QStringLiteral("Afgreitt af ") + core::mainWindowLink().userNameText(),
            QStringLiteral("Úthlutuð fasteignanúmer."),
            QString(),
            QStringLiteral("Ný fasteign er alltaf stofnuð úr annarri eða öðrum fasteignum."),
            QStringLiteral("Nýtt fasteignanúmer hefur því alltaf upprunanúmer, eitt eða fleiri."),
            QStringLiteral(
                "Við gerð eignaskiptayfirlýsingar skal ávallt koma skýrt fram hver er uppruna fasteign "
                "nýrrar fasteignar."),
            QString(),
            QStringLiteral("Greiða þarf fyrir skráningu fasteigna samkvæmt gjaldskrá VKR."),
            QStringLiteral("Umsókn um skráningu fasteigna er að finna á heimasíðu VKR:"),
            records::SaekjaStillingu(QStringLiteral("Nyfasteign")),
            QString(),
            QStringLiteral(
                "Greiða þarf fyrir skráningu fasteignanna áður en VKR afhendir þær til staðfestingar hjá "
                "sýslumanni."),
            QString(),
            QString(),
            QStringLiteral("Landeignanúmer: ") + birtLandnr(),
            QStringLiteral("Sveitarfélag: ") + sveit,
            QStringLiteral("Staðfang: ") + lodarnafn(m_gluggi),
            QString(),
            QStringLiteral("Fasteignanúmer Merking  Heiti "),
        };
        *m_bref = linur.join(u'\n');
    }

    // The properties the one came from (885); none when the request fails.
    void uppruni(int& y, const QString& fasteign)
    {
        core::Reply reply(SaekjaUpprunaFasteignar, core::argText({fasteign}), 0, LesStaerd);
        if (!reply.ok())
            return;
        // The heading waits for the first row, so a property with an empty reply gets no heading.
        bool fyrsta = true;
        for (const core::ReplyRow& row : reply) {
            if (fyrsta) {
                fyrsta = false;
                upprunaHaus(y);
            }
            // This mark ends the list; rows after it are not printed.
            if (row[1] == u"&&&&")
                break;
            if (m_hamur == PrentaPrentara) {
                // Checked for each origin, so a long list can run over several pages.
                rymiThrotid();
                m_p->currentX = UppruniX;
                m_p->print(row.text(2) + QStringLiteral("  ") + row.text(4) + u' ' + row.text(6));
                y = m_p->currentY;
            } else {
                *m_bref += u'\t' + row.text(2) + QStringLiteral("  ") + row.text(4) + QStringLiteral("  ") +
                           row.text(6) + u'\n';
            }
        }
    }

    void upprunaHaus(int y)
    {
        // The line break in front closes the property's own line, which eignir leaves open. Each
        // origin then ends with a break, so a property that follows origins is set off by an empty
        // line.
        if (m_hamur != PrentaPrentara) {
            *m_bref += QStringLiteral("\n\tUppruni   Merking Staðfang\n");
            return;
        }
        // Back to the property's line; the empty line printed next brings the pen below it.
        m_p->currentY = y;
        m_p->print(QString());
        // The check comes before bold is switched on, as a new page's header ends by switching it
        // off and the heading would lose it.
        rymiThrotid();
        m_p->currentX = UppruniX;
        m_p->setBold(true);
        m_p->print(QStringLiteral("Uppruni  Merking Staðfang"));
        m_p->setBold(false);
    }

    int m_hamur;
    grid::PrinterObject* m_p;
    QString* m_bref;
    grid::ActionWindow* m_gluggi;
};

} // namespace

QString fyllaMedBilum(const QString& gildi, int breidd)
{
    // The last argument turns off cutting. A text of 17 characters in a field of 15 therefore
    // pushes the columns after it two places to the right.
    return gildi.leftJustified(breidd, u' ', false);
}

void PrentaUthlutun(const QString& birtLandnr, const QString& sia, int hamur, bool baraNy)
{
    Q_UNUSED(birtLandnr); // the land number is read from the window itself
    core::SetjaSkilabod(QStringLiteral("Prenta Úthlutun matseininganúmera"));
    // The letter is no printout: only the printed list may go to a file.
    if (!veljaPrentaraTilPrentunar(hamur == PrentaPrentara))
        return;
    if (hamur == PrentaPrentara) {
        grid::PrinterObject prentari;
        Uthlutun u(hamur, &prentari, nullptr);
        u.haus();
        prentari.print(QString());
        u.eignir(sia, baraNy);
        // The document is closed only after the whole list is printed, and a printer failure is
        // reported from this result.
        if (!prentari.endDoc())
            core::BirtaVillu(482, QStringLiteral("Villa í prentara"));
    } else {
        frmPrentun gluggi;
        gluggi.BaraNy = baraNy;
        gluggi.sia = sia;
        QString bref;
        // The object writes through a pointer to the text, so the text is declared before it, and
        // it is shown only once haus and eignir have both finished.
        Uthlutun u(hamur, nullptr, &bref);
        u.haus();
        u.eignir(sia, baraNy);
        gluggi.setWindowTitle(QStringLiteral("Prentun fasteignanúmera"));
        gluggi.txtsub->setText(QStringLiteral("Úthlutun fasteignanúmera"));
        gluggi.RTBox->setPlainText(bref);
        forms::execModal(gluggi);
    }
    core::SetjaSkilabod(QStringLiteral("Prentun lokið"));
}

} // namespace reports
