/*
 * Prints where a property or land parcel came from, or what was taken out of it, as a five-column
 * table on the report window. Each printing function sends its request, tells the user when there
 * is no list, and fills an OriginList with texts, widths and a row converter. It then hands this
 * to printList together with the open reply. The reply is read forward only and shared between
 * them, so the row it stands on at the handover is the first one printed. Printing stops at the
 * list's end row or at the end of the reply.
 */
#include "reports/originreports.h"

#include "core/reply.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/queryprintout.h"
#include "reports/reportsteps.h"
#include "reports/requests.h"
#include "core/runmodes.h"

#include <functional>

namespace reports {

namespace {

// Used by the two parcel lists; their replies order the fields differently, so each has its own
// bodyRow to bring them under these titles.
const QString Titles = QStringLiteral("Sería|Landeign|Staðfang|Staða|Stærð|");

// One of the lists: its texts and how a reply row becomes a table row.
struct OriginList {
    QString caption;
    // Serves both as the heading on the page and as the document's name.
    QString title;
    QString format;
    QString header;
    QString agency;
    QString frame;
    bool modal = false;
    // The row that ends the list.
    QString end;
    // Gives the cells joined with "|", in the order of format and header.
    std::function<QString(const core::ReplyRow&)> bodyRow;
};

// Prints the list from the reply's current row (when `haveRow`) on: one
// table under one header row, the page band on every page.
void printList(const OriginList& list, core::Reply& reply, bool haveRow)
{
    ReportPlan plan;
    plan.caption = list.caption;
    plan.fontName = core::gFixfont;
    plan.fontSize = 10;
    plan.documentName = list.title;
    // Captures the list and the reply by reference, which holds because runReport is called before
    // this function returns.
    plan.body = [&](frmskyrslur& s) {
        PrintPreviewControl& vs = *s.VSskyrsla;
        vs.method159();
        // The end row is tested before printing, so it never reaches the table: rows A, B and the
        // end row print A and B. When haveRow is false the current row is not looked at, and the
        // report opens with no rows.
        for (bool row = haveRow; row && reply.row().line() != list.end; row = reply.next())
            vs.addTable(list.format, list.header, list.bodyRow(reply.row()), QColor(255, 255, 0), QColor(),
                        true);
        vs.method160();
    };
    plan.title = list.title;
    plan.agency = list.agency;
    plan.agencyRow = 2;
    plan.frame = list.frame;
    plan.modal = list.modal;
    runReport(plan);
}

} // namespace

void PrentaUpprunaFasteignar(const QString& fasteign, const QString& birt, int tegund)
{
    // This one flag picks the request, the caption, the title and the first column title, so they
    // must all keep testing it.
    const bool uppruni = tegund == 0;
    core::Reply reply(uppruni ? SaekjaUpprunaFasteignar : SaekjaTekidUrFasteign, core::argText({fasteign}), 0,
                      220);
    // The next call moves to the first row, which already belongs to the list; that is why true is
    // passed to printList below.
    if (!reply.ok() || !reply.next()) {
        forms::iMsgBox(QStringLiteral("Upplýsingar um uppruna/úrtöku ekki til"));
        return;
    }
    OriginList list;
    list.caption = uppruni ? QStringLiteral("Uppruni fasteignar ") : QStringLiteral("Tekið úr fasteign ");
    list.title = QStringLiteral("Fasteign ") + birt +
                 (uppruni ? QStringLiteral(" uppruni") : QStringLiteral(" úrtekið"));
    list.format = QStringLiteral("1200|1000|5000|1000|1700");
    list.header = (uppruni ? QStringLiteral("Uppruni") : QStringLiteral("Úrtekið")) +
                  QStringLiteral("|Merking|Staðfang|Staða|Vinnslustaða|");
    list.agency = QStringLiteral("Kvarnaborg");
    list.frame = FramePortraitWide;
    list.modal = true;
    // Four ampersands here, three in the parcel lists. The whole line is compared, so one cannot
    // stand in for the other.
    list.end = QStringLiteral("&&&&");
    // Fields 5 and 6 change places: Staðfang is field 6 and comes before Staða, which is field 5.
    list.bodyRow = [](const core::ReplyRow& r) {
        return r.text(2) + u'|' + r.text(4) + u'|' + r.text(6) + u'|' + r.text(5) + u'|' + r.text(7) + u'|';
    };
    printList(list, reply, true);
}

void PrentaUpprunaLandeignar(const QString& landnr, const QString& birt)
{
    PrentaUppruna(landnr, birt);
}

void PrentaUppruna(const QString& landnr, const QString& birt)
{
    core::Reply reply(SaekjaUppruna, core::argText({landnr}), core::gRadafjoldi, 150);
    if (!reply.ok() || !reply.next()) {
        forms::iMsgBox(QStringLiteral("Upplýsingar um uppruna ekki til"));
        return;
    }
    OriginList list;
    list.caption = QStringLiteral("Uppruni landeignar ");
    // The first row is not a table row: its field 4 goes into the title after birt. It must be
    // read here, before the next call in the last line moves on to the first row of the list.
    list.title = QStringLiteral("Landeign (") + birt + u' ' + reply.row().text(4) +
                 QStringLiteral(") stofnuð úr \r\n");
    list.format = QStringLiteral("900|1200|5000|2500|>1500");
    list.header = Titles;
    list.agency = QStringLiteral("VKR");
    list.frame = FramePortraitWide;
    list.end = QStringLiteral("&&&");
    list.bodyRow = [](const core::ReplyRow& r) {
        // Only the exact text "óstaðfest" is printed as it stands; any other value X becomes
        // "Staðfest X".
        const QString stada = r.text(5) == u"óstaðfest" ? r.text(5) : QStringLiteral("Staðfest ") + r.text(5);
        return r.text(6) + u'|' + r.text(2) + u'|' + r.text(3) + u'|' + stada + u'|' + r.text(4) +
               QStringLiteral("m²");
    };
    printList(list, reply, reply.next());
}

void PrentaTekidUrLandeign(const QString& landnr, const QString& birt)
{
    PrentaTekidUr(landnr, birt, QStringLiteral("Tekið úr landeign ") + birt);
}

void PrentaTekidUr(const QString& landnr, const QString& birt, const QString& titill)
{
    core::Reply reply(SaekjaTekidUr, core::argText({landnr}), core::gRadafjoldi, 150);
    // Only a failed reply stops here. A reply without rows still opens the report, since the next
    // call below then gives false.
    if (!reply.ok()) {
        forms::iMsgBox(QStringLiteral("Engar upplýsingar um landeignir stofnaðar úr ") + birt);
        return;
    }
    OriginList list;
    list.caption = titill;
    list.title = titill;
    list.format = QStringLiteral("1000|1200|4000|2500|>1500");
    list.header = Titles;
    list.agency = QStringLiteral("Kvarnaborg");
    list.frame = FramePortrait;
    list.end = QStringLiteral("&&&");
    list.bodyRow = [](const core::ReplyRow& r) {
        // The state has a field of its own here: "S" in field 4 gives "Staðfest " and field 5,
        // anything else gives "Ný" and leaves field 5 out.
        const QString stada =
            r.text(4) == u"S" ? QStringLiteral("Staðfest ") + r.text(5) : QStringLiteral("Ný");
        return r.text(2) + u'|' + r.text(1) + u'|' + r.text(3) + u'|' + stada + u'|' + r.text(6) +
               QStringLiteral("m²|");
    };
    // No row is used for the title, so the first row of the reply is also the first in the table.
    printList(list, reply, reply.next());
}

void registerOriginReports()
{
    // A null window is accepted and prints nothing.
    forms::setOpener(forms::keys::PrentaSkyrslu, [](frmFyrirspurnir* w) {
        if (w)
            PrentaSkyrslu(*w);
    });
    forms::setOpener(forms::keys::PrentaUpprunaFasteignar, [](QString fasteign, QString birt, int tegund) {
        PrentaUpprunaFasteignar(fasteign, birt, tegund);
    });
    forms::setOpener(forms::keys::PrentaUpprunaLandeignar,
                     [](QString landnr, QString birt) { PrentaUpprunaLandeignar(landnr, birt); });
    forms::setOpener(forms::keys::PrentaTekidUrLandeign,
                     [](QString landnr, QString birt) { PrentaTekidUrLandeign(landnr, birt); });
}

} // namespace reports
