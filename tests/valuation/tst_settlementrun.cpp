// Settling the parcel ("&Uppgjör") and a valuation part ("U&ppgjör") from
// the valuation-part window in the working database: the pending-action
// gate, the farm, the server's own method, the user's choice, the hand
// division question and the results, then the road a user walks through the
// real menus: a re-valuation request from the parcel list's pop-up and the
// settlement of part 02 that frees the parcel's own.
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/frmBstig.h"
#include "search/frmLeit.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "valuation/FrmMhlEiningarRB.h"
#include "valuation/frmAdferd.h"
#include "valuation/frmUppgj.h"
#include "valuation/hubfixtures.h"
#include "valuation/settlement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>

using valuation::frmAdferd;
using valuation::frmVMhl;

namespace {

// The sample parcel's parts as the working database lists them: no part has
// a registration table.
const QStringList SampleRows{
    QStringLiteral("00;2;11;L;Lóð;01.03.2019;4011234;4011234;;;0;0;100;0;;0;0;L100345"),
    QStringLiteral("01;1;1;M;Einbýlishús;12.05.2020;4011234;4011234;;;612.5;1;68.5;0;;100345;0;L100345"),
    QStringLiteral(
        "02;1;1;M;Bílskúr;12.05.2020;4011240;4011234;Melavegur;3a;98.0;1;31.5;0;;100345;0;L100345")};

// Part 01 with a registration table.
const QString TableRow01 =
    QStringLiteral("01;1;1;M;Einbýlishús;12.05.2020;4011234;4011234;;;612.5;1;68.5;F;;100345;0;L100345");

// The hub's parts, the sample's settlement and pending actions, any
// municipality, and the test's own rules after them.
QString world(const QString& more, const QStringList& rows = SampleRows)
{
    // The blocks are joined with line breaks so that each starts on a line of its own. The pattern
    // "^" matches any argument, so every request 200 is answered with Reykjavíkurborg, which comes
    // back as the fourth field in Seen::gera.
    return QString(hub(rows)) + u'\n' + sampleScenario(QStringLiteral("groups.txt")) + u'\n' +
           sampleScenario(QStringLiteral("settlement.txt")) + u'\n' +
           QString(onMatch(200, QStringLiteral("^")).row(QStringLiteral("Reykjavíkurborg"))) + u'\n' + more;
}

// What the openers and views were asked to do.
struct Seen {
    QStringList gera;  // GeraUppgjor: land;method;name;municipality
    QStringList views; // the settlement views' captions
};

// The opener keeps a reference to the caller's Seen, so that object has to live as long as the
// opener can be called; cleanup() removes the opener after each test. Nothing is computed here: a
// call just leaves one joined line, for example "100345;F;Melavegur 3;Reykjavíkurborg".
void recordGeraUppgjor(Seen& seen)
{
    forms::setOpener(forms::keys::GeraUppgjor, [&seen](QString l, QString a, QString h, QString s) {
        seen.gera << l + u';' + a + u';' + h + u';' + s;
    });
}

// The caption is stored before reject() ends the dialog, so the number of entries in Seen::views
// is the number of settlement views that came up. A failed QCOMPARE returns from the lambda alone,
// not from the test function, and then no caption is stored.
DialogAnswerer::Action closeView(Seen& seen)
{
    return [&seen](QDialog& d) {
        QCOMPARE(d.objectName(), QStringLiteral("frmUppgj"));
        seen.views << d.windowTitle();
        d.reject();
    };
}

// Answers the method dialog with the line of this number; 0 cancels.
DialogAnswerer::Action choose(int line, QString* question = nullptr)
{
    return [line, question](QDialog& d) {
        auto* a = qobject_cast<frmAdferd*>(&d);
        QVERIFY(a);
        // The question is copied before any button is pressed, so a cancelled dialog yields its
        // text too. The pointer is held by the returned action, so the caller's string must
        // outlive the dialog.
        if (question)
            *question = a->lblSkilabod->text();
        if (line == 0) {
            click(a->CancelButton);
            return;
        }
        // The line is looked up by the number stored as item data, not by its position in the box.
        // A method that is not offered gives -1 and fails the test instead of leaving some other
        // line chosen.
        const int at = a->cobAdferd->findData(line);
        QVERIFY2(at >= 0, "the line is not offered");
        a->cobAdferd->setCurrentIndex(at);
        click(a->cmdStadfesta);
    };
}

// Grid rows count from 1, which leaves 0 free to mean "not found"; callers check for a row above 0
// before using it. With duplicates the first match wins.
int rowOf(const grid::SpreadGrid& g, int col, const QString& text)
{
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (g.GetText(col, r) == text)
            return r;
    return 0;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row as well as around every plain test, so
// each row starts with fresh openers and a beep count of zero.
class TestSettlementRun : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Clearing comes before the two register calls so that it cannot remove anything they set
        // up. GeraUppgjor is left for the tests to add themselves, since one of them checks the
        // window without it.
        forms::clearOpeners();
        valuation::registerValuationWindows();
        valuation::registerSettlementWindows();
        core::resetBeepCount();
    }
    void cleanup()
    {
        // Windows are unloaded before the openers go. An opener from recordGeraUppgjor() refers to
        // a Seen local to the test that has just ended, so it must not survive into the next one.
        for (QWidget* w : forms::loadedWindows())
            forms::unloadWindow(w);
        forms::clearOpeners();
    }

    // Without a way to compute a new settlement the parcel's command is off.
    void parcelCommandNeedsItsOpener()
    {
        WindowFixture fx(world(QString()));
        // The window is opened while GeraUppgjor has no opener, so the parcel's command starts
        // disabled. The part's own command is enabled all the same, as it does not depend on that
        // opener.
        frmVMhl& w = openHub(1);
        QVERIFY(!w.butEtengi->isEnabled());
        QVERIFY(w.butMUppgj->isEnabled());
        Seen seen;
        recordGeraUppgjor(seen);
        // The opener was added after the window came up, so the window has to work out its
        // commands again before the button changes.
        w.stillaSkipanir();
        QVERIFY(w.butEtengi->isEnabled());
    }

    void parcel_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("option");   // the split option chosen: -1 none
        QTest::addColumn<int>("line");     // the method dialog's answer; -1 no dialog
        QTest::addColumn<QString>("box");  // the message shown, if any
        QTest::addColumn<QString>("gera"); // method given to GeraUppgjor; empty: not called
        QTest::addColumn<bool>("view");
        QTest::addColumn<QStringList>("sent"); // in this order, after 721
        QTest::addColumn<QString>("status");

        // Answers the pending-action request 721 for this parcel so that the settlement may go on.
        // The first row leaves it out and is stopped by the message; the other rows build on it to
        // reach the later steps.
        const QString free = onMatch(721, QStringLiteral("^100345;")).row(QStringLiteral("&&&"));
        QTest::newRow("a part unsettled")
            << QString() << 1 << -1 << QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:")
            << QString() << false << QStringList{} << QString();
        // The answer FJ to the plain 593 request marks the farm case: GeraUppgjor gets method J
        // and the view opens without any method dialog, although option 0 is checked.
        QTest::newRow("farm") << free + QString(on(593, QStringLiteral("100345")).row(QStringLiteral("FJ")))
                              << 0 << -1 << QString() << QStringLiteral("J") << true
                              << QStringList{QStringLiteral("593 100345")} << QString();
        // Option 1 sends S in request 515 straight away, with no dialog, and 660 follows.
        // GeraUppgjor is not called, because the server does the settlement itself.
        QTest::newRow("division figure option")
            << free << 1 << -1 << QString() << QString() << true
            << QStringList{QStringLiteral("593 100345"), QStringLiteral("658 100345;%;"),
                           QStringLiteral("515 100345;00;L;S;"), QStringLiteral("660 1;100345;")}
            << QStringLiteral("Uppgjöri lokið");
        // Status 1 on request 658 is the mark. With it option 0 goes directly to 515 with R,
        // whereas the unmarked rows further down use the same option 0 and get the method dialog.
        QTest::newRow("marked, volume option")
            << free + QString(on(658, QStringLiteral("100345;%;")).status(1)) << 0 << -1 << QString()
            << QString() << true << QStringList{QStringLiteral("515 100345;00;L;R;")}
            << QStringLiteral("Uppgjöri lokið");
        // Marked but with neither option checked, the run ends after 658: no 515, no view, a
        // status text and one beep.
        QTest::newRow("marked, no option")
            << free + QString(on(658, QStringLiteral("100345;%;")).status(1)) << -1 << -1 << QString()
            << QString() << false << QStringList{QStringLiteral("658 100345;%;")}
            << QStringLiteral("Vantar að velja aðferð!!!");
        // Error 555 has a message of its own, while a plain status such as 17 in the next row is
        // put into the general text as its number. Neither opens the view.
        QTest::newRow("unknown kind")
            << free + QString(onMatch(515, QStringLiteral("^100345;00;")).error(555)) << 1 << -1
            << QStringLiteral("Óþekkt gerð landeignar!!") << QString() << false
            << QStringList{QStringLiteral("515 100345;00;L;S;")} << QString();
        QTest::newRow("server error")
            << free + QString(onMatch(515, QStringLiteral("^100345;00;")).status(17)) << 1 << -1
            << QStringLiteral("Villa í uppgjöri, 17") << QString() << false
            << QStringList{QStringLiteral("515 100345;00;L;S;")} << QString();
        const struct {
            const char* name;
            int line;
            const char* split;
            const char* method;
        } choices[] = {{"by area", 1, "F", "F"}, {"by volume", 2, "F", "R"},
                       {"market", 5, "M", "M"},  {"division figure", 3, "S", ""},
                       {"by hand", 4, "H", ""},  {"cancelled", 0, "F", ""}};
        for (const auto& c : choices)
            QTest::newRow(c.name)
                << free + QString(on(593, QStringLiteral("100345;L;")).row(QLatin1String(c.split))) << 0
                << c.line << QString() << QString::fromLatin1(c.method) << (c.line > 0)
                << QStringList{QStringLiteral("658 100345;%;"), QStringLiteral("593 100345;L;")} << QString();
    }

    void parcel()
    {
        QFETCH(QString, rules);
        QFETCH(int, option);
        QFETCH(int, line);
        QFETCH(QString, box);
        QFETCH(QString, gera);
        QFETCH(bool, view);
        QFETCH(QStringList, sent);
        QFETCH(QString, status);

        WindowFixture fx(world(rules));
        Seen seen;
        recordGeraUppgjor(seen);
        frmVMhl& w = openHub(1);
        // An auto-exclusive radio button that is checked cannot be unchecked by setChecked(false).
        // Switching that off lets option -1 clear both buttons in the loop below.
        for (QRadioButton* o : w.optTeg)
            o->setAutoExclusive(false);
        for (int i = 0; i < 2; ++i)
            w.optTeg[size_t(i)]->setChecked(i == option);
        QVERIFY(w.butEtengi->isEnabled());

        QString question;
        // Answers are queued in the order the dialogs are expected: the method choice, then a
        // message, then the settlement view. The check that pending() is 0 after the click proves
        // that each expected dialog really appeared.
        if (line >= 0)
            fx.answerer.push(choose(line, &question));
        // Messages starting with "Villa" are closed with the "&Já" button here, the others with
        // Ok.
        if (!box.isEmpty())
            fx.answerer.pushClick(box.startsWith(QStringLiteral("Villa")) ? QStringLiteral("&Já") : Ok);
        if (view)
            fx.answerer.push(closeView(seen));
        // Opening the window has already talked to the server. Dropping those requests makes 721
        // the first line recorded, and emptying the status text keeps an earlier message from
        // passing as the result.
        fx.server.clearReceived();
        core::SetjaSkilabod(QString());
        click(w.butEtengi);
        QCOMPARE(fx.answerer.pending(), 0);

        const QStringList lines = fx.server.requestLines();
        // value(0) gives an empty string when nothing was sent, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(lines.value(0), QStringLiteral("721 100345;"));
        if (sent.isEmpty())
            QCOMPARE(lines.size(), 1);
        // Requests outside the sent list are tolerated: 721 itself is not in it. A row therefore
        // proves that its requests came in this order, not that there were no others; an empty
        // sent list is the stricter case checked above.
        QVERIFY2(inOrder(lines, sent), qPrintable(lines.join(u'\n')));
        // Compared by its beginning, because the text of the pending-action message goes on after
        // its heading.
        if (!box.isEmpty())
            QVERIFY2(fx.answerer.shown().value(0).text.startsWith(box),
                     qPrintable(fx.answerer.shown().value(0).text));
        // Among the rows with a dialog, "by area" is the one with method F, so the wording is
        // checked once, for a parcel split by area.
        if (line >= 0 && gera == u"F")
            QCOMPARE(question, QStringLiteral("Lóðin er flatarmáls skipt, reikna nýja skiptingu?"));
        // The whole list is compared, so a second call to GeraUppgjor would fail just as a missing
        // one would.
        QCOMPARE(seen.gera, gera.isEmpty() ? QStringList{}
                                           : QStringList{QStringLiteral("100345;") + gera +
                                                         QStringLiteral(";Melavegur 3;Reykjavíkurborg")});
        QCOMPARE(seen.views.size(), view ? 1 : 0);
        if (view)
            QCOMPARE(seen.views.at(0), QStringLiteral("Uppgjör Melavegur 3 L100345"));
        if (!status.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), status);
        QCOMPARE(core::beepCount(), status.startsWith(QStringLiteral("Vantar")) ? 1 : 0);
    }

    void part_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("tableRow"); // part 01 with a registration table
        QTest::addColumn<QString>("part");  // the active row's part; empty: the empty row
        QTest::addColumn<int>("line");      // the hand-division dialog's answer; -1 none
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("done");

        // The land row and the empty row are refused with a message before any request goes out;
        // part() checks that the list of requests is empty for both.
        QTest::newRow("land row") << QString() << false << QStringLiteral("00") << -1
                                  << QStringLiteral("Ekkert matshlutauppgjör fyrir jarðarfærslu")
                                  << QStringList{} << false;
        QTest::newRow("empty row") << QString() << false << QString() << -1
                                   << QStringLiteral("Engin lína valin") << QStringList{} << false;
        // With a registration table the part is settled by request 515 with M. Parts without one
        // start with 593 and are computed by 572, whose argument is parcel and part run together:
        // 100345 and 01 give 10034501.
        QTest::newRow("registration table") << QString() << true << QStringLiteral("01") << -1 << QString()
                                            << QStringList{QStringLiteral("515 100345;01;M;")} << true;
        QTest::newRow("table, positive result")
            << QString(on(515, QStringLiteral("100345;01;M;")).status(7)) << true << QStringLiteral("01")
            << -1 << QStringLiteral("Villa í uppgjöri, 7") << QStringList{QStringLiteral("515 100345;01;M;")}
            << false;
        QTest::newRow("by area") << QString() << false << QStringLiteral("01") << -1 << QString()
                                 << QStringList{QStringLiteral("593 100345;M;01;"),
                                                QStringLiteral("572 10034501")}
                                 << true;
        QTest::newRow("hand division kept")
            << QString() << false << QStringLiteral("02") << 1 << QString()
            << QStringList{QStringLiteral("593 100345;M;02;"), QStringLiteral("723 100345;02;301;")} << false;
        QTest::newRow("hand division cancelled")
            << QString() << false << QStringLiteral("02") << 0 << QString()
            << QStringList{QStringLiteral("593 100345;M;02;"), QStringLiteral("723 100345;02;301;")} << false;
        QTest::newRow("recomputed") << QString() << false << QStringLiteral("02") << 2 << QString()
                                    << QStringList{QStringLiteral("593 100345;M;02;"),
                                                   QStringLiteral("572 10034502")}
                                    << true;
        QTest::newRow("server error")
            << QString(on(572, QStringLiteral("10034501")).error(239)) << false << QStringLiteral("01") << -1
            << QStringLiteral("Villa í uppgjöri, 239")
            << QStringList{QStringLiteral("593 100345;M;01;"), QStringLiteral("572 10034501")} << false;
    }

    void part()
    {
        QFETCH(QString, rules);
        QFETCH(bool, tableRow);
        QFETCH(QString, part);
        QFETCH(int, line);
        QFETCH(QString, box);
        QFETCH(QStringList, sent);
        QFETCH(bool, done);

        // A copy is changed, so the shared sample rows stay as they are for the other data rows.
        // Index 1 is part 01.
        QStringList rows = SampleRows;
        if (tableRow)
            rows[1] = TableRow01;
        WindowFixture fx(world(rules, rows));
        Seen seen;
        frmVMhl& w = openHub(1);
        // An empty part name stands for the grid's last row, which holds no part; any other name
        // is looked up in the part number column.
        const int row = part.isEmpty() ? w.sprVMhl->MaxRows() : rowOf(*w.sprVMhl, valuation::colMhlnr, part);
        QVERIFY(row > 0);
        QVERIFY(w.sprVMhl->SetActiveCell(valuation::colNotkun, row));

        QString question;
        if (line >= 0)
            fx.answerer.push(choose(line, &question));
        // A rule that answers with an error brings up two messages, one reporting the error and
        // then the settlement's own "Villa í uppgjöri" text, so two Ok answers are queued. The row
        // with status 7 has just the second.
        const bool reported = rules.contains(QStringLiteral("error "));
        if (reported)
            fx.answerer.pushClick(Ok);
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        if (done)
            fx.answerer.push(closeView(seen));
        fx.server.clearReceived();
        core::SetjaSkilabod(QString());
        click(w.butMUppgj);
        QCOMPARE(fx.answerer.pending(), 0);

        const QStringList lines = fx.server.requestLines();
        QVERIFY2(inOrder(lines, sent), qPrintable(lines.join(u'\n')));
        // The full list is compared here, not just its order, so an extra 572 after keeping or
        // cancelling would fail.
        if (line == 0 || line == 1)
            QCOMPARE(lines, sent); // keeping the hand division computes nothing
        if (part == u"00" || part.isEmpty())
            QVERIFY(lines.isEmpty());
        if (line >= 0)
            QCOMPARE(question, QStringLiteral("Matshluta 02 er handskipt, reikna nýja skiptingu?"));
        if (!box.isEmpty()) {
            // The last message is the one to compare, since in the error row another has been
            // shown before it.
            const DialogAnswerer::Shown& s = fx.answerer.shown().last();
            QCOMPARE(s.text, box);
            QCOMPARE(s.icon, box.startsWith(QStringLiteral("Villa")) ? 1 : 4);
        }
        if (box.contains(QStringLiteral("239")))
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Villa: (239) í uppgjöri"));
        QCOMPARE(seen.views.size(), done ? 1 : 0);
        if (done) {
            // The caption is checked at both ends and the text between them is left open. For part
            // 01 it has to end with " L100345, matshluti 01".
            QVERIFY(seen.views.at(0).startsWith(QStringLiteral("Uppgjör Melavegur 3")));
            QVERIFY(seen.views.at(0).endsWith(QStringLiteral(" L100345, matshluti ") + part));
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Uppgjöri lokið"));
        }
    }

    // The road through the real menus: "Vinnugögn", the right button on
    // L100345, "Beiðni um breytt matsstig", parts and units ticked and a
    // stage asked for; then in the valuation-part window part 02 kept hand
    // divided with "U&ppgjör", after which the parcel's "&Uppgjör" is no
    // longer stopped by it.
    void roadThroughTheMenus()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        click(forms::instance<search::frmLeit>().butVinnug[0]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        const int row = rowOf(*listi->sprLand, parcels::colLandnr, QStringLiteral("100345"));
        QVERIFY(row > 0);
        // The left click makes L100345 the active row before the right button is pressed on the
        // same cell, so the pop-up's command applies to that parcel.
        QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*listi->sprLand, row, parcels::colHeiti));

        QMenu* popup = client.mat->findChild<QMenu*>(QStringLiteral("mnuAfhendingar"));
        QVERIFY(popup);
        QTest::mousePress(listi->sprLand->viewport(), Qt::RightButton, {},
                          cellCentre(*listi->sprLand, row, parcels::colHeiti));
        QTRY_VERIFY(popup->isVisible());
        QAction* mstig = client.mat->findChild<QAction*>(QStringLiteral("mnuMstig"));
        QVERIFY(mstig && mstig->isVisible() && mstig->isEnabled());
        // The action is clicked at its place in the pop-up instead of being triggered, so the test
        // also covers the menu being open and the item being reachable.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(mstig).center());
        QTRY_VERIFY(!popup->isVisible());

        valuation::FrmMhlEiningarRB* tre = nullptr;
        // The assignment sits inside the condition because QTRY_VERIFY evaluates it repeatedly
        // until the window is loaded and visible; tre is then valid for the lines that follow.
        QTRY_VERIFY((tre = forms::loadedInstance<valuation::FrmMhlEiningarRB>()) && tre->isVisible());
        QCOMPARE(tre->Label1->text(), QStringLiteral("100345 Melavegur 3"));
        QCOMPARE(tre->trvListi->topLevelItemCount(), 2);
        tre->trvListi->expandAll();
        saveScreenshot(*client.mat, QStringLiteral("valuation-part-tree-road.png"));

        // The menu command ticks everything within the current part, so K02 must be made current
        // first. After that a single unit, 0102 under K01, is ticked by hand. Together they become
        // "01-0102,02" in the request: one unit of part 01 and the whole of part 02.
        tre->trvListi->setCurrentItem(tre->hnutur(QStringLiteral("K02")));
        tre->mnuVeljaAlltImhl->trigger();
        tre->hnutur(QStringLiteral("K0102"), tre->hnutur(QStringLiteral("K01")))
            ->setCheckState(0, Qt::Checked);
        client.answerer.push([](QDialog& d) {
            auto* p = qobject_cast<records::frmBstig*>(&d);
            QVERIFY(p);
            // The stage is found by the "7:" its text starts with, so the test does not depend on
            // its position in the list. A double click picks it.
            for (int i = 0; i < p->lstBstig->count(); ++i)
                if (p->lstBstig->item(i)->text().startsWith(QStringLiteral("7:")))
                    doubleClick(p->lstBstig, i);
        });
        client.srv.clearReceived();
        click(tre->cmdBeidni);
        QCOMPARE(client.srv.requestLines(),
                 (QStringList{QStringLiteral("315 BSTIG;"),
                              QStringLiteral("425 100345;MAT;01-0102,02. Óskað eftir matstigi 7;;")}));
        // Sending the request clears the ticks, so the same parts are not left marked for another
        // one.
        QVERIFY(!valuation::FrmMhlEiningarRB::hakad(tre->hnutur(QStringLiteral("K02"))));
        click(tre->cmdTilbaka);
        QTRY_VERIFY(!forms::loadedInstance<valuation::FrmMhlEiningarRB>());

        // The valuation-part window of the working parcel.
        listi->sprLand->SetActiveCell(parcels::colHeiti, row);
        click(listi->Command1);
        frmVMhl* w = forms::loadedInstance<frmVMhl>();
        QVERIFY(w && w->isVisible());
        // Taken into the working database, with its linked parcel listed.
        client.answerer.pushClick(Ok);
        click(w->butVinnug);
        QCOMPARE(w->stada(), frmVMhl::Stada::Vinnugrunnur);
        const int rod02 = rowOf(*w->sprVMhl, valuation::colMhlnr, QStringLiteral("02"));
        QVERIFY(rod02 > 0);
        QVERIFY(w->sprVMhl->SetActiveCell(valuation::colNotkun, rod02));
        QVERIFY(w->butMUppgj->isEnabled());
        client.answerer.push(choose(1));
        client.srv.clearReceived();
        click(w->butMUppgj);
        QCOMPARE(client.srv.requestLines(),
                 (QStringList{QStringLiteral("593 100345;M;02;"), QStringLiteral("723 100345;02;301;")}));

        // The parcel's settlement, its computing recorded: part 02 no longer
        // stops it, so the user is asked for the method.
        Seen seen;
        recordGeraUppgjor(seen);
        // As in the test of the opener, the window is already open when GeraUppgjor is added, so
        // its commands are worked out again.
        w->stillaSkipanir();
        QVERIFY(w->butEtengi->isEnabled());
        QString question;
        // Reaching the method dialog is what proves that the pending-action gate now lets the
        // parcel through. Answering 0 cancels there, and the question is still captured for the
        // check below.
        client.answerer.push(choose(0, &question));
        client.srv.clearReceived();
        click(w->butEtengi);
        QCOMPARE(question, QStringLiteral("Lóðin er með skiptitölu, reikna nýja skiptingu?"));
        QVERIFY(inOrder(client.srv.requestLines(),
                        {QStringLiteral("721 100345;"), QStringLiteral("593 100345"),
                         QStringLiteral("658 100345;%;"), QStringLiteral("593 100345;L;")}));
        QVERIFY(client.allAnswered());
    }
};

// The test class is declared in a .cpp, so its generated meta-object code has to be included at
// the end, after the class is complete.
QTEST_MAIN(TestSettlementRun)
#include "tst_settlementrun.moc"
