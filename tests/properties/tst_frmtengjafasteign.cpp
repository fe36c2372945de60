/*
 * Drives the window that links units to properties through its own widgets, against a scripted
 * server, and compares the rows, captions, message boxes and request lines that result. A typical
 * test builds a WindowFixture from linkingWorld() plus a script of its own, calls signedIn() and
 * gives openOn() a function that runs while the window is shown. Answers to message boxes have to
 * be queued before the step that raises them, and clearReceived() comes right before the step
 * whose requests are compared. The sign-in values and the openers are globals shared by the tests.
 * The last test, sampleRoad(), walks one long path through a SampleClient instead.
 */
#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/login.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "https/frmskjalalisti.h"
#include "parcels/frmHopur.h"
#include "parcels/parcelwindows.h"
#include "properties/creationdialogs.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "properties/propertydialog.h"
#include "records/frmVelja.h"
#include "support/mnemonicwatch.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

using properties::frmTengjaFasteign;

namespace {

// The ampersand is part of the caption, because a queued answer names the button by the text it
// carries, mnemonic included.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// The workbench's part of the sample world, with what it reads from beside it
// (any long text is stored).
QString linkingWorld()
{
    // Tests append their own script to this world and count on the appended reply being the one
    // used for the same request, so this text has to come first. The closing reply answers request
    // 787 with status 0 whatever its arguments, which lets merges and new properties get past it
    // without each script naming it.
    return sampleScenario(QStringLiteral("linking.txt")) + sampleScenario(QStringLiteral("move.txt")) +
           sampleScenario(QStringLiteral("property.txt")) + sampleScenario(QStringLiteral("login.txt")) +
           sampleScenario(QStringLiteral("search.txt")) + QString(on(787).status(0));
}

// Sets the sign-in globals directly, without a login. The values come back in the expected request
// lines, such as "291 312;prufa;" and "199 2012345;312;", so changing one here means changing
// those too. A test of the read-only state sets gSkrifheimild to 0 after this call, since the call
// itself sets it to 1.
void signedIn()
{
    core::gNotandanumer = 312;
    core::gNotandanafn = QStringLiteral("prufa");
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = 1;
}

// Items are counted from 1, so the loop runs up to and including Count(). The result keeps the
// order of the rows, which makes one comparison check order, number and content together. An empty
// list gives an empty result.
QStringList texts(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Text();
    return out;
}

// On the left-hand list the text of a row is the property the unit belongs to, so two rows can
// both read F2012345 and a unit of no property reads F0. The key is "K" and the row's own number
// and tells such rows apart, which is why comparisons of that list mostly go through here.
QStringList keys(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Key();
    return out;
}

// The row is counted from 0, as in the Qt model, while ListView::Item() counts from 1: row 3 here
// is Item(4). The click goes to the viewport because visualRect() gives its rectangle in viewport
// coordinates.
void rightClick(QAbstractItemView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rect.center());
}

// Queues an "OK" for each of `count` message boxes.
void okTimes(WindowFixture& fx, qsizetype count)
{
    // A count of 0 queues nothing, so a data row that expects no message can pass messages.size()
    // like the others.
    for (qsizetype i = 0; i < count; ++i)
        fx.answerer.pushClick(QStringLiteral("OK"));
}

// The texts of the dialogs shown so far, but the first `skip` (the workbench).
QStringList boxTexts(const WindowFixture& fx, qsizetype skip = 1)
{
    // Dialogs are kept in the order they were shown. With one dialog skipped the rest are the
    // boxes it raised. linkMany() skips two, since its first press of the button raises a box
    // before the part it checks, and in countDialog() the skipped dialog is the count dialog
    // itself.
    QStringList out;
    for (const auto& d : fx.answerer.shown().mid(skip))
        out << d.text;
    return out;
}

// Gives the first column of the one selected row. With none or several selected it gives a count
// instead, such as "0 selected", so that a failed comparison shows what was selected rather than
// only that it differed.
QString selectedText(const grid::ListView& list)
{
    const auto rows = list.selectedItems();
    return rows.size() == 1 ? rows.first()->text(0) : QString::number(rows.size()) + QStringLiteral(" selected");
}

// Opens the workbench through its opener, by default on L100345 (unit
// 2012345, name 4011234), and runs `check` on it while it is shown; closes it after.
void openOn(WindowFixture& fx, const std::function<void(frmTengjaFasteign&)>& check,
            const QString& matseining = QStringLiteral("2012345"), const QString& landnr = QStringLiteral("100345"),
            const QString& heinum = QStringLiteral("4011234"))
{
    // Proves that the queued function ran. Without it an opener that never showed the window would
    // leave the checks inside unexecuted and the test would still pass. The function is queued
    // before forms::open(), because the whole check takes place inside that call.
    bool shown = false;
    fx.answerer.push([&](QDialog& d) {
        shown = true;
        auto& w = static_cast<frmTengjaFasteign&>(d);
        // While it is shown the window is also the shared action window, which other windows use
        // to report a change, as earlierWorkReloads() does. The pointer has to be null again once
        // the opener has returned, or a later window would report to a dialog that is gone.
        QCOMPARE(grid::gAdgerdargluggi, static_cast<grid::ActionWindow*>(&w));
        check(w);
        // A failing check returns from its own function only, so control still comes back here and
        // the cancel button is pressed. A test that has closed the window itself leaves it
        // invisible, and then there is nothing to press.
        if (w.isVisible())
            click(w.cmdhaetta);
    });
    // The opener takes the parcel both bare and as displayed, here 100345 and L100345, followed by
    // the unit and the name number.
    QVERIFY(forms::open(forms::keys::frmTengjaFasteign, landnr, u'L' + landnr, matseining, heinum));
    QVERIFY(shown);
    QCOMPARE(grid::gAdgerdargluggi, nullptr);
}

} // namespace

// The workbench: its load, the three lists, the left-hand parcel and the
// buttons it offers.
class TestFrmTengjaFasteign : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. It fills the openers that forms::open() looks
    // up by key, and otherwise only otherWindows() touches it, calling it again after clearing the
    // openers.
    void initTestCase()
    {
        properties::registerLinkingWorkbench();
        parcels::registerParcelWindows();
    }

    void loadOnTheSampleParcel()
    {
        // The exact list below pins the order and the number of the requests sent on load, repeats
        // included: 706 and 726 each come twice. A change that adds, drops or moves a request
        // during the load has to change this list as well.
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            fx.expectSent({{879, "100345;"},
                           {706, "100345;"},
                           {537, "100345;0;100345;"},
                           {730, "100345"},
                           {726, "4011234;"},
                           {726, "4011234;"},
                           {706, "100345;"},
                           {538, "2012345;"},
                           {720, "100345;1;"},
                           {114, "312;KORVALE;NYLODTAKKI;L;0;"}});
            QCOMPARE(w.windowTitle(), QStringLiteral("Tengja matseiningar og fasteignir"));
            QCOMPARE(w.Label_FraHeiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.Label_FraSvfn->text(), QStringLiteral("Reykjavíkurborg (Vesturbær)"));
            QCOMPARE(w.einingar->Label_Heiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.intLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(w.einingar->tilLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(w.tilLandnrTag(), QStringLiteral("100345"));

            const grid::ListView& fasteignir = *w.lstvFasteignir();
            QCOMPARE(texts(fasteignir), (QStringList{"F2012345", "F2012346", "F2012350", "F2012399"}));
            QCOMPARE(fasteignir.Item(1)->Key(), QStringLiteral("K2012345"));
            QCOMPARE(fasteignir.Item(1)->Tag(), QStringLiteral("2012345"));
            QCOMPARE(fasteignir.Item(4)->SubItem(properties::FStada), QStringLiteral("Óstaðfest/Ný"));
            QCOMPARE(fasteignir.Item(1)->SubItem(properties::FStada), QStringLiteral("Staðfest"));
            QCOMPARE(selectedText(fasteignir), QStringLiteral("F2012345"));
            QCOMPARE(w.matseining, QStringLiteral("2012345"));
            QCOMPARE(w.tengingar->lbmatseining->text(), QStringLiteral("Fasteign: F2012345  01  Melavegur 3"));
            // The inactive property is not among the four rows but is counted in the caption of
            // the box, hence "(1)". Ticking the box further down brings it in as the fifth row.
            QVERIFY(w.eignir->chkSynaOvirkar->isVisible());
            QCOMPARE(w.eignir->chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(1)"));
            QCOMPARE(fasteignir.selectionMode(), QAbstractItemView::ExtendedSelection);

            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            QVERIFY(w.lstvTIL().Item(1)->Bold());
            QVERIFY(!w.lstvTIL().Item(2)->Bold());
            QVERIFY(w.lstvTIL().Item(2)->Ghosted());
            // The Tag of a linked unit joins the property and the unit's order in the reply, so
            // the second unit of F2012345 has "2012345;2". The row of order 1 is the bold one and
            // the next is ghosted.
            QCOMPARE(w.lstvTIL().Item(2)->Tag(), QStringLiteral("2012345;2"));
            QVERIFY(!grid::hasPendingLink(w));

            QCOMPARE(w.einingar->cmbheiti->currentText(), QStringLiteral("Melavegur 3"));
            // Entry 0 stands for every name, so the names proper begin at entry 1. The item data
            // holds the name number that request 726 is sent with: entry 2 has 4011240, which
            // backSizeAndChosenName() relies on.
            QCOMPARE(w.einingar->cmbheiti->itemText(0), QStringLiteral("Öll heiti"));
            QCOMPARE(w.einingar->cmbheiti->itemData(2).toInt(), 4011240);
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QCOMPARE(texts(*w.einingar->lstvFRA), (QStringList{"F2012345", "F2012345", "F0"}));
            QCOMPARE(w.einingar->lstvFRA->Item(1)->SubItem(properties::ELandnr), QStringLiteral("100345"));
            QCOMPARE(w.einingar->lstvFRA->Item(3)->SubItem(properties::EStadfang), QStringLiteral("Melavegur 3"));
            QCOMPARE(selectedText(*w.einingar->lstvFRA), QStringLiteral("F2012345"));

            QVERIFY(w.cmdAdur->isEnabled());
            QVERIFY(!w.tengingar->cmdFramkvaema->isEnabled());
            QVERIFY(w.eignir->cmdSameina->isVisible());
            QVERIFY(w.tengingar->cmdTengjaMarga->isHidden()); // one new property only
            QVERIFY(w.eignir->cmdNyAnUppruna->isHidden());
            QCOMPARE(w.birtLandnr(), QStringLiteral("L100345"));
            QCOMPARE(w.sveitarfelag(), QStringLiteral("Reykjavíkurborg (Vesturbær)"));

            // Ticking the box lists the inactive property.
            fx.server.clearReceived();
            click(w.eignir->chkSynaOvirkar);
            fx.expectSent({{537, "100345;0;100345;"}});
            QCOMPARE(texts(fasteignir).last(), QStringLiteral("F2012340"));
            QCOMPARE(fasteignir.Item(5)->SubItem(properties::FStada), QStringLiteral("Óvirk"));
        });
    }

    // Opened on a unit that is no property: the property of the name is
    // chosen on the right and the unit itself on the left.
    void openedOnAUnit()
    {
        // The left-hand list shows 2012360 with F0, so no property has that number and the
        // right-hand list cannot select it. The window then keeps 2012345 as its chosen property
        // while the unit it was opened on is the one selected on the left.
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(
            fx,
            [&](frmTengjaFasteign& w) {
                QCOMPARE(w.matseining, QStringLiteral("2012345"));
                QCOMPARE(selectedText(*w.lstvFasteignir()), QStringLiteral("F2012345"));
                QCOMPARE(w.einingar->lstvFRA->SelectedItem()->Key(), QStringLiteral("K2012360"));
            },
            QStringLiteral("2012360"));
    }

    // Building officers never get the inactive-properties box.
    void officersSeeNoInactiveBox()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        core::gbByggingarfulltruar = true;
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(w.eignir->chkSynaOvirkar->isHidden());
            // The caption is filled in even though the box stays hidden, so visibility and text
            // are checked separately.
            QCOMPARE(w.eignir->chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(1)"));
            QVERIFY(w.eignir->cmdBreyta->isHidden());
            // No unit of flag 0 on the left.
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012345", "K2012346"}));
        });
    }

    // The look of a left-hand unit row by its flag and property.
    void unitLooks_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("officers");
        QTest::addColumn<QString>("look"); // bold, plain, hidden, or "" for not listed

        // "%1" is the property and stands in two places, alone and after the F; "%2" is the flag.
        // With "0" and "1" the row says property 0, flag 1 and F0. The rows for 729 have one field
        // fewer, as the empty field before the last one exists only in the reply to 726.
        const QString one = "2012360;%1;0201;;Geymsla;Melavegur;3;%2;4011234;;F%1";
        const QString all = "2012360;%1;0201;;Geymsla;Melavegur;3;%2;4011234;F%1";
        QTest::newRow("726 flag 0") << 726 << one.arg("0", "0") << false << "bold";
        QTest::newRow("726 flag 1 with a property") << 726 << one.arg("2012345", "1") << false << "bold";
        // This is the one case in which the two requests differ: flag 1 without a property is
        // plain in the list of one name and hidden in the list of every name. Flag 0, flag 1 with
        // a property, other flags and the officers' view come out the same for both.
        QTest::newRow("726 flag 1 without") << 726 << one.arg("0", "1") << false << "plain";
        QTest::newRow("726 other flag") << 726 << one.arg("2012345", "2") << false << "hidden";
        QTest::newRow("726 flag 0 for officers") << 726 << one.arg("0", "0") << true << "";
        QTest::newRow("729 flag 0") << 729 << all.arg("0", "0") << false << "bold";
        QTest::newRow("729 flag 1 with a property") << 729 << all.arg("2012345", "1") << false << "bold";
        QTest::newRow("729 flag 1 without") << 729 << all.arg("0", "1") << false << "hidden";
        QTest::newRow("729 other flag") << 729 << all.arg("2012345", "3") << false << "hidden";
        QTest::newRow("729 flag 0 for officers") << 729 << all.arg("0", "0") << true << "";
    }
    void unitLooks()
    {
        QFETCH(int, request);
        QFETCH(QString, row);
        QFETCH(bool, officers);
        QFETCH(QString, look);
        const QString key = request == 726 ? QStringLiteral("4011234;") : QStringLiteral("100345;");
        // A repeated unit is skipped: the first row stays.
        WindowFixture fx(on(request, key).row(row).row(row).row("&"));
        // Set for each row, true or false, before the list is filled, because the fill leaves out
        // units of flag 0 when it is true.
        core::gbByggingarfulltruar = officers;
        grid::ListView list;
        properties::setUpEiningar(list);
        if (request == 726)
            QVERIFY(properties::SaekjaMatseiningarLandeignar(list, "4011234", "100345", "2012345"));
        else
            properties::HeitiUpplLand(list, "100345", "2012345");
        if (look.isEmpty()) {
            QCOMPARE(list.Count(), 0);
            return;
        }
        // The reply held the same unit twice and then "&". Neither the repeat nor the closing "&"
        // gives an item, which leaves one.
        QCOMPARE(list.Count(), 1);
        const grid::ListItem& r = *list.Item(1);
        QCOMPARE(r.Key(), QStringLiteral("K2012360"));
        // A hidden row is not removed: it is written in the list's own background colour and can
        // still be clicked and moved, as composeAndUndo() does with 2012346. Hidden therefore
        // means that the text colour equals the palette's base colour.
        const QColor base = list.palette().color(QPalette::Base);
        QCOMPARE(r.Bold(), look == u"bold");
        QCOMPARE(r.ForeColor() == base, look == u"hidden");
    }

    // The unit lists keep every field of the reply as the server sent it
    // (trimmed), letters of the code page's 0x80-0x9F among them, each row
    // with its key, Tag and look on every column, whether its texts are the
    // same as the row above or not; a unit that comes again is left out and
    // the first one stays.
    void unitFillKeepsEveryText_data()
    {
        QTest::addColumn<int>("request");
        QTest::newRow("one name (726)") << 726;
        QTest::newRow("every name (729)") << 729;
    }
    void unitFillKeepsEveryText()
    {
        QFETCH(int, request);
        // These are the 27 characters that Windows-1252 places at 0x80-0x9F, where Latin-1 has
        // control codes, so reading the reply as Latin-1 would lose them. The slices below take
        // the first 9, then 3, 8 and the last 7, which puts each of them into some field.
        const QString odd = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
        // unit, property, location, usage, street, number, flag, name number
        const QList<QStringList> units{
            {"2012360", "0", "02 01", " Geymsla " + odd.left(9), "Melavegur ", " 3", "0", "4011234"},
            {"2012361", "2012350", "01" + odd.mid(9, 3), "Íbúð " + odd.mid(12, 8), "Þórs" + odd.mid(20), "5a", "1",
             "4011240"},
            {"2012362", "0", "03", "Bílskúr", "Melavegur", "3", "1", "4011234"},
            {"2012363", "2012350", "04", "Sameign Ÿ", "Melavegur", "3", "2", "4011234"},
            {"2012364", "2012350", "05", "Sameign Ÿ", "Melavegur", "3", "2", "4011234"},
            {"2012361", "2012399", "99", "Tvisvar", "Gata", "1", "0", "4011234"},
        };
        ServerScript script = on(request, request == 726 ? "4011234;" : "100345;");
        for (const QStringList& u : units) {
            // Builds the reply line in the server's order, with an empty fourth field. For 726
            // another empty field follows the name number, so the property text is the eleventh
            // field there and the tenth for 729.
            QStringList fields{u[0], u[1], u[2], "", u[3], u[4], u[5], u[6], u[7]};
            if (request == 726)
                fields << "";
            fields << (u[1] == u"0" ? QStringLiteral("F0") : u'F' + u[1] + odd.left(2));
            script.row(fields.join(u';'));
        }
        WindowFixture fx(script.row("&"));
        grid::ListView list;
        properties::setUpEiningar(list);
        if (request == 726)
            QVERIFY(properties::SaekjaMatseiningarLandeignar(list, "4011234", "100345", "2012350"));
        else
            properties::HeitiUpplLand(list, "100345", "2012350");

        // Six units are sent, but 2012361 comes twice and the later one, with property 2012399 and
        // the street Gata, is dropped. As the dropped one is last, units[i - 1] stays in step with
        // Item(i) in the loop.
        QCOMPARE(list.Count(), 5);
        const QColor base = list.palette().color(QPalette::Base);
        for (int i = 1; i <= list.Count(); ++i) {
            const QStringList& u = units[i - 1];
            const grid::ListItem& r = *list.Item(i);
            QCOMPARE(r.Key(), u'K' + u[0]);
            QCOMPARE(r.Text(), u[1] == u"0" ? QStringLiteral("F0") : u'F' + u[1] + odd.left(2));
            QCOMPARE(r.Tag(), u[1] + u';' + u[6]);
            QCOMPARE(r.SubItem(properties::EStadsetn), u[2]);
            // Street and number are trimmed each on its own and then joined by one blank, so
            // "Melavegur " and " 3" give "Melavegur 3".
            QCOMPARE(r.SubItem(properties::EStadfang), u[4].trimmed() + u' ' + u[5].trimmed());
            QCOMPARE(r.SubItem(properties::ENotkun), u[3].trimmed());
            // The reply carries no parcel number. The fill for 726 writes the one it was called
            // with, while the fill for 729 leaves the column empty although it is given the number
            // too.
            QCOMPARE(r.SubItem(properties::ELandnr), request == 726 ? QStringLiteral("100345") : QString());
            QCOMPARE(r.SubItem(properties::Eheinum), u[7]);
            // Works out the look again from property and flag. For 2012362, with property 0 and
            // flag 1, bold is false, and hidden is then false for 726 and true for 729. For
            // 2012363, with flag 2, the row is hidden either way.
            const bool bold = u[6] == u"0" || (u[6] == u"1" && u[1] != u"0");
            const bool hidden = !bold && (request == 729 || u[6] != u"1");
            QCOMPARE(r.Bold(), bold);
            // The look is set per column, so each one is checked. A row that is not hidden must
            // have no colour of its own at all, which is why the test asks whether the value is
            // valid and not whether it is black.
            for (int c = 0; c < list.columnCount(); ++c) {
                QCOMPARE(r.font(c).bold(), bold);
                const QVariant colour = r.data(c, Qt::ForegroundRole);
                QCOMPARE(colour.isValid(), hidden);
                if (hidden)
                    QCOMPARE(colour.value<QBrush>().color(), base);
            }
        }
        // The main unit of the chosen property is selected.
        QCOMPARE(list.SelectedItem(), list.Item(QStringLiteral("K2012361")));
    }

    // The link list keeps every field of request 538 (trimmed) in its
    // column; a unit that comes again is left out and the first one stays,
    // so no two lines share a key.
    void linkFillKeepsEveryText()
    {
        const QString odd = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
        // unit, location, usage, address, land number, order, property
        const QList<QStringList> units{
            {"2012345", "01 01", " Íbúð " + odd.left(8), "Melavegur 3", "100345", "1", "2012345"},
            {"2012346", "02" + odd.mid(8, 2), "Geymsla", "Þórs" + odd.mid(10), "100345", "2", "2012345"},
            {"2012345", "99", "Tvisvar", "Gata 1", "100346", "3", "2012399"},
        };
        // Only the property asked for goes into the request; the third unit names another
        // property, 2012399, in its last field and is there for its repeated number.
        ServerScript script = on(538, "2012345;");
        for (const QStringList& u : units)
            script.row(u.join(u';'));
        WindowFixture fx(script.row("&"));
        grid::ListView list;
        properties::setUpTengdar(list);
        properties::SaekjaTengdarMatseiningar(list, QStringLiteral("2012345"));

        QCOMPARE(keys(list), (QStringList{"K2012345", "K2012346"}));
        QCOMPARE(list.Item(QStringLiteral("K2012345")), list.Item(1));
        for (int i = 1; i <= list.Count(); ++i) {
            const QStringList& u = units[i - 1];
            const grid::ListItem& r = *list.Item(i);
            QCOMPARE(r.Text(), u[0]);
            // The Tag is built from the property that was asked for and the order field, so the
            // rows get "2012345;1" and "2012345;2".
            QCOMPARE(r.Tag(), QStringLiteral("2012345;") + u[5]);
            // The columns do not follow the reply: the address comes before the usage in the list,
            // after it in the reply. Column TStadsetn is 1, so column c is compared with columns[c
            // - 1].
            const QStringList columns{u[1], u[3], u[2].trimmed(), u[4], u[5], u[6]};
            for (int c = properties::TStadsetn; c <= properties::TFastnum; ++c)
                QCOMPARE(r.SubItem(c), columns[c - 1]);
        }
        QVERIFY(list.Item(1)->Bold());
        QVERIFY(list.Item(2)->Ghosted());
    }

    // The parcel typed on the left: checked, refused or listed.
    void leftParcel_data()
    {
        // An empty message means that no box is expected. The requests are compared in full, so a
        // row also fails on a request too many, and the last two columns say what the field and
        // the list hold afterwards.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("units");

        const QStringList own{"K2012345", "K2012346", "K2012360"};
        // The refusal puts L100345 back: its names and the units of the chosen one.
        const QStringList back{"730 100345", "726 4011234;"};
        QTest::newRow("five digits do nothing") << QString(on(706, "10035;").row(";;;")) << "L10035" << QString() << QStringList{} << "L10035"
                                                << own;
        // Shows the full chain for an accepted parcel: 882, 520 and 291 are the checks, and only
        // then are names, units and links read. The refusals below break it at different places:
        // an 882 reply of "0;" ends it before 520, and a status of 100 on 520 ends it before 291.
        QTest::newRow("the neighbour")
            << QString() << "L100350" << QString()
            << QStringList{"882 100345;100350;", "520 100350;", "291 312;prufa;", "730 100350", "729 100350;",
                           "729 100350;", "706 100350;", "538 2012345;"}
            << "L100350" << QStringList{"K2012381", "K2012382"};
        QTest::newRow("another municipality")
            << QString(on(882, "100345;100502;").row("0;")) << "L100502"
            << "Landeign L100502 og L100345 ekki í sama sveitarfélagi og byggð"
            << QStringList{"882 100345;100502;"} + back << "L100345" << own;
        QTest::newRow("in nobody's working database")
            << QString(on(882, "100345;100347;").row("1;") + on(520, "100347;").status(100)) << "L100347"
            << "Landeign L100347 er ekki í vinnugrunni."
            << QStringList{"882 100345;100347;", "520 100347;"} + back << "L100345" << own;
        QTest::newRow("held by another user")
            << QString(on(882, "100345;100370;").row("1;") + on(291, "105;prufa;").row("Gestur")) << "L100370"
            << "Notandi Gestur er með eignina í vinnugrunn"
            << QStringList{"882 100345;100370;", "520 100370;", "291 105;prufa;", "291 105;prufa;"} + back
            << "L100345" << own;
        // The parcel's own number skips the checks: no 882, 520 or 291 is sent, only the names and
        // the units are read again.
        QTest::newRow("its own number") << QString() << "L100345" << QString()
                                        << QStringList{"730 100345", "726 4011234;"} << "L100345" << own;
    }
    void leftParcel()
    {
        QFETCH(QString, script);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        QFETCH(QString, after);
        QFETCH(QStringList, units);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The box opens while the number is still being typed, so its answer has to be waiting
            // before type() is called.
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            type(w.einingar->tilLandnr, typed);
            QCOMPARE(fx.server.requestLines(), sent);
            if (!message.isEmpty())
                QCOMPARE(fx.answerer.shown().last().text, message);
            QCOMPARE(w.einingar->tilLandnr->text(), after);
            QCOMPARE(keys(*w.einingar->lstvFRA), units);
        });
    }

    // What the window offers after its property list loaded.
    void offers_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("write");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("message");

        // The first field is the state, 1 for a confirmed property and 0 for a new one, so own2
        // and own3 count as new. The eighth field is the parcel, which makes the last of the four
        // a property of another parcel than the one opened.
        const QString own = "1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345";
        const QString own2 = "0;2012346;01;Melavegur 3;1;1;4011234;100345;L100345;F2012346";
        const QString own3 = "0;2012347;01;Melavegur 3;1;1;4011234;100345;L100345;F2012347";
        const QString other = "1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381";
        const auto list = [](const QStringList& rows) {
            ServerScript s = on(537, "100345;0;100345;");
            for (const QString& r : rows)
                s.row(r);
            return QString(s.row("&&&&"));
        };
        QTest::newRow("empty list") << list({}) << 1 << QStringList{} << QStringList{}
                                    << QStringList{"cmdSameina", "cmdTengjaMarga"} << QString();
        // The reply "J" to request 879 makes the parcel a farm. The farm merge is then offered and
        // creating a new property is not.
        QTest::newRow("a farm of own properties")
            << QString(list({own, own2}) + on(879, "100345;").row("J")) << 1 << QStringList{"F2012345", "F2012346"}
            << QStringList{"cmdSameinaJ", "cmdSameina", "cmdvottord"} << QStringList{"cmdNyFasteign", "cmdTengjaMarga"}
            << QString();
        // Linking several at once needs more than one new property. Two of them, F2012346 and
        // F2012347, bring the button up here, while the sample parcel has only one and keeps it
        // hidden.
        QTest::newRow("new properties of a plot") << list({own, own2, own3}) << 1
                                                  << QStringList{"F2012345", "F2012346", "F2012347"}
                                                  << QStringList{"cmdTengjaMarga", "cmdNyFasteign"}
                                                  << QStringList{"cmdSameinaJ"} << QString();
        // Still a farm, but one property lies on another parcel. That alone takes the farm merge
        // away and brings back the button for a new property.
        QTest::newRow("a property of another parcel")
            << QString(list({own, other}) + on(879, "100345;").row("J")) << 1 << QStringList{"F2012345", "F2012381"}
            << QStringList{"cmdNyFasteign", "cmdSameina"} << QStringList{"cmdvottord", "cmdSameinaJ"} << QString();
        // In both rows with a repeated number the repeat comes last, so the rows before it stay
        // listed while the merge button is withheld. The second of them has its numbers in falling
        // order, since finding a repeat must not depend on a rising list.
        QTest::newRow("a number twice") << list({own, own2, own}) << 1 << QStringList{"F2012345", "F2012346"}
                                        << QStringList{} << QStringList{"cmdSameina"}
                                        << "Villa við að sækja lista yfir fasteignir fasteignanúmer F2012345 "
                                           "kemur tvisvar fyrir";
        QTest::newRow("a number twice, the numbers falling")
            << list({own3, own2, own, own2}) << 1 << QStringList{"F2012347", "F2012346", "F2012345"}
            << QStringList{} << QStringList{"cmdSameina"}
            << "Villa við að sækja lista yfir fasteignir fasteignanúmer F2012346 kemur tvisvar fyrir";
        QTest::newRow("viewing another's database")
            << list({own, own2}) << 0 << QStringList{"F2012345", "F2012346"} << QStringList{}
            << QStringList{"cmdSameina", "cmdTengjaMarga", "cmdSameinaJ"} << QString();
    }
    void offers()
    {
        QFETCH(QString, script);
        QFETCH(int, write);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, message);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        core::gSkrifheimild = write;
        // The box comes up during the load, before the workbench is shown. Its answer therefore
        // has to be queued ahead of the function that openOn() queues, and the box is the first
        // dialog in shown().
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        openOn(fx, [&](frmTengjaFasteign& w) {
            QCOMPARE(texts(*w.lstvFasteignir()), listed);
            for (const QString& name : shown)
                QVERIFY2(w.findChild<QPushButton*>(name)->isVisible(), qPrintable(name));
            for (const QString& name : hidden)
                QVERIFY2(w.findChild<QPushButton*>(name)->isHidden(), qPrintable(name));
            if (!message.isEmpty())
                QCOMPARE(fx.answerer.shown().first().text, message);
            if (listed.isEmpty())
                QVERIFY(!w.eignir->cmdBreyta->isEnabled());
            if (write == 0) {
                // The search and the earlier work are inert.
                fx.server.clearReceived();
                click(w.einingar->cmdFinnaLandnr);
                click(w.cmdAdur);
                QCOMPARE(fx.server.requestLines(), QStringList{});
                QVERIFY(!w.eignir->cmdNyFasteign->isEnabled());
            }
        });
    }

    // The property list keeps every field of the reply (trimmed), letters of
    // the code page's 0x80-0x9F among them, in the columns the printed list
    // of allocated numbers reads by place.
    void propertyFillKeepsEveryText()
    {
        // The slices take the first 10 characters, then 5, 1 and the last 11, so that the 27
        // characters are spread over address, classification and marking.
        const QString odd = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
        // status, number, marking, address, class, classification, name, land key, land shown, shown
        const QList<QStringList> rows{
            {"1", "2012345", "01", "Melavegur 3 " + odd.left(10), "1", "Íbúð " + odd.mid(10, 5), "4011234",
             "100345", "L100345", "F2012345"},
            {"0", "2012346", " 0" + odd.mid(15, 1), odd.mid(16), "0101", "x", "4011240", "100345", "L100345",
             "F2012346" + odd.right(2)},
            {"7", "2012347", "", "Gata ‰", "", "", "", "100345", "L100345", "F2012347"},
            // Lines that repeat the one before in some columns and not in
            // others: each keeps its own texts.
            {"1", "2012348", "01", "Gata ‰", "1", "Íbúð", "4011234", "100345", "L100345", "F2012348"},
            {"1", "2012349", "01 ", " Gata ‰", "1", "Íbúð", "4011240", "100345", "L100345", "F2012349"},
            {"0", "2012350", "", "Gata", "1", "", "4011240", "100345", "L100345", "F2012350"},
            {"1", "2012351", "01", "Gata ‰", "2", "Íbúð", "4011240", "100345", "L100345", "F2012351"},
        };
        ServerScript list = on(537, "100345;0;100345;");
        for (const QStringList& r : rows)
            list.row(r.join(u';'));
        WindowFixture fx(linkingWorld() + QString(list.row("&&&&")));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            const grid::ListView& fasteignir = *w.lstvFasteignir();
            QCOMPARE(fasteignir.Count(), int(rows.size()));
            for (int i = 1; i <= fasteignir.Count(); ++i) {
                const QStringList& r = rows[i - 1];
                const grid::ListItem& lina = *fasteignir.Item(i);
                QCOMPARE(lina.Key(), u'K' + r[1]);
                QCOMPARE(lina.Tag(), r[1]);
                QCOMPARE(lina.Text(), r[9]);
                // The state comes first in the reply but seventh in the list, where it is turned
                // into text, and the displayed parcel stands well ahead of its bare number.
                // FMerking is 1, so column c is compared with columns[c - 1].
                const QStringList columns{r[2].trimmed(), r[3].trimmed(), r[8], r[4], r[5].trimmed(), r[6],
                                          properties::stoduTexti(r[0]), r[7]};
                for (int c = properties::FMerking; c <= properties::Flandnr; ++c)
                    QCOMPARE(lina.SubItem(c), columns[c - 1]);
                QVERIFY(!lina.Bold());
                QVERIFY(!lina.data(1, Qt::ForegroundRole).isValid());
            }
            // The state 7 sent for this row has no text of its own, and the column stays empty
            // while the row itself is kept.
            QCOMPARE(fasteignir.Item(3)->SubItem(properties::FStada), QString());
        });
    }

    // The keys a fill has taken: "+" where a key is new, "-" where it came
    // before; "~key" gives a key back. Numbers are mostly listed rising,
    // but any order is read right.
    void rowKeys_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("taken");
        QTest::newRow("rising") << QStringList{"1", "2", "30", "400"} << "++++";
        QTest::newRow("the last again") << QStringList{"5", "7", "7"} << "++-";
        QTest::newRow("falling") << QStringList{"9", "8", "7", "8"} << "+++-";
        // The 2 breaks the rising order. After that 3 and 1 must still be known as taken although
        // both were read earlier, and 4 must still be new, which gives "+++--+".
        QTest::newRow("an earlier one after the order broke")
            << QStringList{"1", "3", "2", "3", "1", "4"} << "+++--+";
        // 1 and 01 are equal as numbers but are two keys, each new once. A quick way of comparing
        // keys as numbers has to keep them apart.
        QTest::newRow("letters, noughts and numbers apart")
            << QStringList{"A1", "1", "A1", "01", "1", "01"} << "++-+--";
        // After 2 is given back it can be taken once more, while 3 is still held; once 3 is given
        // back it is new again. Steps with "~" add no sign, so the eight steps give the six signs
        // "++++-+".
        QTest::newRow("given back while rising")
            << QStringList{"1", "2", "3", "~2", "2", "3", "~3", "3"} << "++++-+";
        QTest::newRow("given back out of order")
            << QStringList{"5", "1", "~5", "5", "~1", "1", "1"} << "++++-";
    }
    void rowKeys()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, taken);
        // taka() answers whether the key is new and marks it as taken, and sleppa() frees one. A
        // fill uses such an answer to leave out a number that comes twice, so a wrong "new" would
        // put two rows with one key into a list.
        properties::TeknirLyklar lyklar;
        QString svar;
        for (const QString& skref : steps) {
            if (skref.startsWith(u'~'))
                lyklar.sleppa(QStringView(skref).mid(1));
            else
                svar += lyklar.taka(skref) ? u'+' : u'-';
        }
        QCOMPARE(svar, taken);
    }

    // The search over the window: after it the working database is chosen
    // again and the left-hand parcel's names and units are read.
    void searchButton()
    {
        WindowFixture fx(linkingWorld() + on(109, "1").status(0));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The function for the search window is queued from inside the check, while the
            // workbench is open, because the search opens on top of it.
            QString searchForm;
            fx.answerer.push([&](QDialog& leit) {
                searchForm = leit.objectName();
                leit.reject();
            });
            fx.server.clearReceived();
            click(w.einingar->cmdFinnaLandnr);
            QCOMPARE(searchForm, QStringLiteral("frmLeit2"));
            const QStringList sent = fx.server.requestLines();
            QVERIFY2(sent.contains(QStringLiteral("109 1")), qPrintable(sent.join(u'|')));
            // Only what follows "109 1" is compared. The search window may send requests of its
            // own before that, and these are left open here.
            QCOMPARE(sent.mid(sent.indexOf(QStringLiteral("109 1")) + 1),
                     (QStringList{"730 100345", "726 4011234;"}));
            QVERIFY(w.isVisible());
        });
    }

    // Whether a property has linked units (the merge asks it).
    void hasLinkedUnits()
    {
        // The answer comes from one 538 request for each property asked about, without the
        // workbench being open.
        WindowFixture fx(linkingWorld());
        QVERIFY(properties::HefurTengdarMatseiningar(QStringLiteral("2012345")));
        QVERIFY(!properties::HefurTengdarMatseiningar(QStringLiteral("2012346")));
        fx.expectSent({{538, "2012345;"}, {538, "2012346;"}});
    }

    // The earlier work of the group: a take-back reloads the lists.
    void earlierWorkReloads()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            fx.server.clearReceived();
            // Plays the part of the group window: it marks the shared action window as changed and
            // closes. The workbench reads that mark when the window is gone and loads its lists
            // anew.
            fx.answerer.push([&](QDialog& hopur) {
                QCOMPARE(forms::instance<parcels::frmHopur>().Hamur, 2);
                grid::gAdgerdargluggi->setBreytt(true);
                hopur.reject();
            });
            click(w.cmdAdur);
            QStringList sent = fx.server.requestLines();
            // Request 720 is taken out wherever it stands, so the comparison fixes the order of
            // the three lists but leaves the place and the number of the 720 requests open.
            sent.removeAll(QStringLiteral("720 100345;1;"));
            QCOMPARE(sent, (QStringList{"726 4011234;", "537 100345;0;100345;", "538 2012345;"}));
        });
    }

    // "Til baka" with pending rows closes without asking; the window keeps
    // its least size; a chosen name is reloaded by its own number.
    void backSizeAndChosenName()
    {
        // The reply to 706 for the five digits 10034 is needed because the test leaves the field
        // with an unfinished parcel number in it.
        WindowFixture fx(linkingWorld() + on(706, "10034;").row(";;;"));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // A size far below the least one is asked for, and the window has to come out at its
            // least size, 15315 by 8715 twips turned into pixels for this window.
            w.resize(10, 10);
            QCOMPARE(w.width(), forms::twipsToPixelsX(15315, &w));
            QCOMPARE(w.height(), forms::twipsToPixelsY(8715, &w));

            // The names list holds the opener's name; choosing another one
            // and leaving the field changed lists that name.
            w.einingar->cmbheiti->setCurrentIndex(2);
            // Setting the index from code does not send Qt's activated signal, which comes only
            // from a user's choice, so the handler is called by hand.
            w.einingar->cmbheitiClick();
            QCOMPARE(keys(*w.einingar->lstvFRA), QStringList{"K2012350"});
            fx.server.clearReceived();
            type(w.einingar->tilLandnr, QStringLiteral("L10034"));
            w.cmdhaetta->setFocus();
            // 4011240 is the number of the chosen name, entry 2, not the 4011234 the window was
            // opened with. Leaving the field must reload what the user is looking at.
            QCOMPARE(fx.server.requestLines().first(), QStringLiteral("726 4011240;"));

            // A row put into the link list by hand is enough to count as a pending link. The
            // caption of the button is not changed by it, and the press closes the window without
            // a question and without a request.
            grid::ListItem* pending = grid::ListView::MakeItem(QStringLiteral("K2012360"), QStringLiteral("2012360"));
            w.lstvTIL().AddItems({pending});
            QVERIFY(grid::hasPendingLink(w));
            fx.server.clearReceived();
            click(w.cmdhaetta);
            QVERIFY(!w.isVisible());
            QCOMPARE(fx.server.requestLines(), QStringList{});
        });
    }

    // Esc does what the cancel button does, from any field or list: with
    // nothing pending it closes the window; with links pending it drops them
    // and the window stays. No letter presses two controls.
    void escapeAndMnemonics_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("pending");
        // Five places for the focus, each with and without a pending link, give ten rows.
        for (const char* focus : {"tilLandnr", "cmbheiti", "lstvFRA", "lstvFasteignir", "lstvTIL"}) {
            QTest::addRow("%s, nothing pending", focus) << QString::fromLatin1(focus) << false;
            QTest::addRow("%s, a link pending", focus) << QString::fromLatin1(focus) << true;
        }
    }
    void escapeAndMnemonics()
    {
        QFETCH(QString, focus);
        QFETCH(bool, pending);
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // Qt gives the keyboard focus only within the active window, so the window is made
            // active before setFocus(), and the focus is then waited for rather than read at once.
            QApplication::setActiveWindow(&w);
            if (pending) {
                grid::ListView& fra = *w.einingar->lstvFRA;
                // Index() counts from 1 and click() takes rows from 0, hence the minus one.
                // Finding the row by its key keeps the test right when the order of the list
                // changes.
                click(&fra, fra.Item(QStringLiteral("K2012360"))->Index() - 1);
                click(w.einingar->cmdBaetaVid);
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("&Hætta við"));
            }
            // Checked with and without a pending link, because the cancel button changes its
            // caption, and with it its letter, from "Til &baka" to "&Hætta við".
            QCOMPARE(mnemonicCollisions(w), QStringList{});

            auto* target = w.findChild<QWidget*>(focus);
            QVERIFY(target);
            target->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), target);
            fx.server.clearReceived();
            // The press is the cancel; letting a key go selects on a list.
            QTest::keyPress(target, Qt::Key_Escape);
            QCOMPARE(w.isVisible(), pending);
            if (pending) {
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
                QCOMPARE(keys(w.lstvTIL()), (QStringList{"K2012345", "K2012346"}));
                // Dropping the links rereads the linked units and the left-hand units. The
                // property list has not changed and is not asked for again.
                QCOMPARE(fx.server.requestLines(), (QStringList{"538 2012345;", "726 4011234;"}));
            } else {
                QCOMPARE(fx.server.requestLines(), QStringList{});
            }
        });
    }

    // Composing on F2012350: a unit of its own property cannot be moved; a
    // sub-unit of F2012345 and a unit of no property wait in the link list
    // without a request; an undo puts each back with its look; choosing
    // another property drops what waits.
    void composeAndUndo()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            grid::ListView& fra = *w.einingar->lstvFRA;
            // Chooses a unit on the left by its key and presses the button that moves it to the
            // link list. The row is looked up at each call, as earlier moves shift the rows.
            const auto move = [&](const QString& key) {
                click(&fra, fra.Item(key)->Index() - 1);
                click(w.einingar->cmdBaetaVid);
            };
            fx.server.clearReceived();
            click(&fra, 0); // 2012345, the chosen property's own main unit
            QVERIFY(!w.einingar->cmdBaetaVid->isEnabled());
            // A double click is the other way to move a unit and must respect the same refusal as
            // the disabled button.
            doubleClick(&fra, 0);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));

            click(w.eignir->lstvFasteignir, 2);
            QCOMPARE(w.matseining, QStringLiteral("2012350"));
            QCOMPARE(keys(til), QStringList{"K2012350"});
            fx.server.clearReceived();
            move(QStringLiteral("K2012346"));
            move(QStringLiteral("K2012360"));
            QCOMPARE(fx.server.requestLines(), QStringList{});
            QCOMPARE(keys(til), (QStringList{"K2012350", "K2012346", "K2012360"}));
            const grid::ListItem& bid = *til.Item(2);
            QCOMPARE(bid.Text(), QStringLiteral("2012346"));
            // The waiting row still carries the unit's former property and its flag, here F2012345
            // and 2, although it now stands in the list of F2012350. It shows where the unit came
            // from until the move is executed or undone.
            QCOMPARE(bid.Tag(), QStringLiteral("2012345;2"));
            QCOMPARE(bid.SubItem(properties::TStadsetn), QStringLiteral("01 01 02"));
            // Linked units from the server are bold or ghosted, while a waiting one has the state
            // None and neither look. This is how the two kinds can be told apart in one list.
            QCOMPARE(grid::targetRowState(bid), grid::TargetRowState::None);
            QVERIFY(!bid.Bold() && !bid.Ghosted());
            QCOMPARE(keys(fra), QStringList{"K2012345"});
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("&Hætta við"));
            QVERIFY(w.tengingar->cmdFramkvaema->isEnabled());

            // Back again: the sub-unit hidden as before, the unit of no
            // property bold as before.
            click(&til, 2);
            // The caption follows the chosen row: "<<" for a waiting unit, which only goes back to
            // the left-hand list, and "0<" for a linked one, which is taken off on the server, as
            // in takeOff().
            QCOMPARE(w.einingar->cmdTakaAf->text(), QStringLiteral("<<"));
            click(w.einingar->cmdTakaAf);
            // The rows are undone from the bottom, so the other waiting unit keeps its place as
            // row 1.
            click(&til, 1);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(keys(til), QStringList{"K2012350"});
            QCOMPARE(fra.Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F2012345"));
            QVERIFY(!fra.Item(QStringLiteral("K2012346"))->Bold());
            QCOMPARE(fra.Item(QStringLiteral("K2012360"))->Text(), QStringLiteral("F0"));
            QVERIFY(fra.Item(QStringLiteral("K2012360"))->Bold());
            QCOMPARE(fx.server.requestLines(), QStringList{});

            // One more unit is left waiting when another property is chosen. The left-hand list
            // has to show 2012360 again, and the cancel button has to say that nothing is pending.
            move(QStringLiteral("K2012360"));
            click(w.eignir->lstvFasteignir, 0);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));
            QCOMPARE(keys(fra), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            QVERIFY(!w.tengingar->cmdFramkvaema->isEnabled());
        });
    }

    // Moving the main unit of another property merges that property into
    // the chosen one at once.
    void mergeByMove_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");

        const QString question = QStringLiteral("Er ætlunin að sameina fasteign F2012350 við F2012345");
        // In request 787 the second number equals the length of the text after it: "2012350#" has
        // 8 characters. mergeFarm_data() has 16 for two such numbers and mergeSelected_data() has
        // 20 for two pairs like "2012346,0#".
        const QStringList merged{"787 1;8;2012350#;", "199 2012345;312;", "537 100345;0;100345;", "538 2012345;"};
        QTest::newRow("yes") << QString() << "K2012350" << Yes << question << merged;
        QTest::newRow("no") << QString() << "K2012350" << No << question << QStringList{};
        // The question is asked first and only the answer yes leads to the refusal, so this row
        // sees two boxes and no request at all.
        QTest::newRow("a new property") << QString(on(729, "100345;")
                                                       .row("2012399;2012399;03;;Íbúð;Melavegur;3;1;4011234;F2012399")
                                                       .row("&"))
                                        << "K2012399" << Yes
                                        << "Ekki hægt að sameina óstaðfesta nýja fasteign (F2012399) við aðra"
                                        << QStringList{};
        // Status 5 on request 199 ends the merge there. The 787 before it has been sent, but the
        // lists are not read again.
        QTest::newRow("refused") << QString(on(199, "2012345;312;").status(5)) << "K2012350" << Yes
                                 << "Ekki tókst að sameina eignir" << merged.mid(0, 2);
    }
    void mergeByMove()
    {
        QFETCH(QString, script);
        QFETCH(QString, unit);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // With every name chosen the left-hand list is filled by request 729, whose rows
            // include main units of other properties such as 2012350.
            w.einingar->cmbheiti->setCurrentIndex(0); // every name
            w.einingar->cmbheitiClick();
            grid::ListView& fra = *w.einingar->lstvFRA;
            fx.server.clearReceived();
            const QString question = QStringLiteral("Er ætlunin að sameina fasteign ");
            fx.answerer.pushClick(answer);
            if (!message.startsWith(question))
                fx.answerer.pushClick(Ok);
            doubleClick(&fra, fra.Item(unit)->Index() - 1);
            QVERIFY(fx.answerer.shown().at(1).text.startsWith(question));
            QCOMPARE(fx.answerer.shown().last().text, message);
            const QStringList lines = fx.server.requestLines();
            // After a merge that went through only the first four requests are fixed and more may
            // follow. When nothing or just two requests are expected the number is compared as
            // well, which shows that the work stopped there.
            QCOMPARE(lines.mid(0, sent.size()), sent);
            if (sent.isEmpty() || sent.size() == 2)
                QCOMPARE(lines.size(), sent.size());
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            QVERIFY(!grid::hasPendingLink(w));
        });
    }

    // 27 moves are taken between executions; the 28th is refused, and one
    // undo frees a place.
    void mostMovesAtOnce()
    {
        ServerScript units = on(726, "4011234;");
        // The padded number goes into both places of "%1": for i = 7 the unit is 2013007 and its
        // location 007. With flag 2 and one property for the whole lot these are sub-units, so no
        // move starts a merge.
        for (int i = 1; i <= 28; ++i)
            units.row(QStringLiteral("20130%1;2012399;0%1;;Geymsla;Melavegur;3;2;4011234;;F2012399").arg(i, 2, 10, QChar(u'0')));
        WindowFixture fx(linkingWorld() + QString(units.row("&")));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            fx.server.clearReceived();
            for (int i = 0; i < 27; ++i) {
                // The first row is taken each time, because a moved unit leaves the left-hand list
                // and the next one becomes the first. After 27 moves one of the 28 remains.
                click(w.einingar->lstvFRA, 0);
                click(w.einingar->cmdBaetaVid);
            }
            QCOMPARE(til.Count(), 2 + 27);
            fx.answerer.pushClick(Ok);
            click(w.einingar->lstvFRA, 0);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Ekki hægt að tengja fleiri í einu, framkvæmið þær sem eru komnar áður fleirum "
                                    "er bætt við"));
            QCOMPARE(til.Count(), 2 + 27);
            QCOMPARE(w.einingar->lstvFRA->Count(), 1);
            QVERIFY(w.tengingar->cmdFramkvaema->isEnabled());

            // Rows 0 and 1 are the units already linked, so row 2 is the first waiting one.
            // Undoing it leaves 26 waiting, and one more move is then taken without a message.
            click(&til, 2);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(w.einingar->lstvFRA->Count(), 2);
            click(w.einingar->lstvFRA, 0);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(til.Count(), 2 + 27);
            QCOMPARE(fx.server.requestLines(), QStringList{});
        });
    }

    // "0<" takes a linked unit off its property on the server; refused while
    // links wait; a failed take-off keeps the line.
    void takeOff_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("leftText");

        // The unit leaves the link list and the left-hand list shows it with F0, as belonging to
        // no property.
        QTest::newRow("taken off") << QString() << false << QStringList{"K2012345"} << QString() << "F0";
        // The refusal comes before anything is sent, and the waiting unit stays in the list with
        // the two linked ones.
        QTest::newRow("links waiting")
            << QString() << true << QStringList{"K2012345", "K2012346", "K2012360"}
            << "Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst" << QString();
        // Status 3 on request 883 keeps the unit linked. The left-hand list is read again all the
        // same, and the unit still shows F2012345.
        QTest::newRow("refused") << QString(on(883, "2012346;").status(3)) << false
                                 << QStringList{"K2012345", "K2012346"} << QString() << "F2012345";
    }
    void takeOff()
    {
        QFETCH(QString, script);
        QFETCH(bool, pending);
        QFETCH(QStringList, linked);
        QFETCH(QString, message);
        QFETCH(QString, leftText);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            if (pending) {
                // Row 2 on the left is 2012360, the unit of no property, which can wait in the
                // list without starting a merge.
                click(w.einingar->lstvFRA, 2);
                click(w.einingar->cmdBaetaVid);
            }
            click(&til, 1);
            QCOMPARE(w.einingar->cmdTakaAf->text(), QStringLiteral("0<"));
            QCOMPARE(w.einingar->cmdTakaAf->toolTip(), QStringLiteral("Aftengir matseiningu"));
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            click(w.einingar->cmdTakaAf);
            QCOMPARE(keys(til), linked);
            if (!message.isEmpty()) {
                QCOMPARE(fx.answerer.shown().last().text, message);
                QCOMPARE(fx.server.requestLines(), QStringList{});
                return;
            }
            QCOMPARE(fx.server.requestLines().mid(0, 2), (QStringList{"883 2012346;", "726 4011234;"}));
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Text(), leftText);
            QVERIFY(!w.einingar->cmdTakaAf->isEnabled());
        });
    }

    // A sub-unit cannot go back while the main unit of its former property
    // waits too; the main unit first can.
    void undoMainUnitFirst()
    {
        WindowFixture fx(linkingWorld() + on(726, "4011234;")
                                              .row("2012370;2012398;0301;;Íbúð;Melavegur;3;1;4011234;;F0")
                                              .row("2012371;2012398;0302;;Geymsla;Melavegur;3;2;4011234;;F0")
                                              .row("&"));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            // Row 0 is taken twice: first 2012370, the main unit with flag 1, and then 2012371,
            // which has moved up into its place. Both name the property 2012398.
            for (int i = 0; i < 2; ++i) {
                click(w.einingar->lstvFRA, 0);
                click(w.einingar->cmdBaetaVid);
            }
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346", "K2012370", "K2012371"}));
            fx.answerer.pushClick(Ok);
            click(&til, 3);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Ekki hægt að færa undireign(2012371) til baka án þessa að færa "
                                    "aðaleign(2012398) líka til baka"));
            QCOMPARE(til.Count(), 4);
            // Row 2 is now the main unit. When it has gone back, 2012371 moves up to row 2, so the
            // same row is clicked again and this time the undo is taken.
            click(&til, 2);
            click(w.einingar->cmdTakaAf);
            click(&til, 2);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012370", "K2012371"}));
            QVERIFY(w.einingar->lstvFRA->Item(1)->Bold());
            QCOMPARE(fx.answerer.shown().size(), 2); // the window and the refusal
        });
    }

    // The right-click menu of a property: which items it shows.
    void propertyMenu_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("write");
        QTest::addColumn<QStringList>("shown");

        const QString farm = on(879, "100345;").row("J");
        const QString noRight = on(114, "312;KORVALE;NYLODTAKKI;L;0;").status(0);
        const QStringList always{"Breyta fasteign", "Skoða þinglýst skjöl", "Skoða uppruna"};
        const auto with = [&](const QStringList& more) { return QStringList(always) << more; };
        // The rows show what each extra item hangs on. Merging needs the right to write and a
        // parcel that is no farm. Making inactive needs a new property and the right asked for
        // with request 114, even when the database is read only. Setting origins needs a new
        // property on a parcel that is no farm.
        QTest::newRow("confirmed") << QString() << 0 << 1 << with({"Sameina fasteignir"});
        QTest::newRow("new") << QString() << 3 << 1
                             << with({"Sameina fasteignir", "Óvirkja fasteign", "Stilla uppruna"});
        QTest::newRow("new, read only, with the right")
            << QString() << 3 << 0 << with({"Óvirkja fasteign", "Stilla uppruna"});
        QTest::newRow("new, read only, without it") << noRight << 3 << 0 << with({"Stilla uppruna"});
        QTest::newRow("new on a farm") << farm << 3 << 1 << with({"Óvirkja fasteign"});
        QTest::newRow("new on a farm, without the right") << QString(farm + noRight) << 3 << 1 << always;
        QTest::newRow("of another parcel")
            << QString(on(537, "100345;0;100345;")
                           .row("1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381")
                           .row("&&&&"))
            << 0 << 1 << QStringList{};
    }
    void propertyMenu()
    {
        QFETCH(QString, script);
        QFETCH(int, row);
        QFETCH(int, write);
        QFETCH(QStringList, shown);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        core::gSkrifheimild = write;
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The left click selects the row first, as the menu is judged by the chosen property.
            // Row 3 is F2012399, the new one.
            click(w.eignir->lstvFasteignir, row);
            rightClick(w.eignir->lstvFasteignir, row);
            QCOMPARE(w.eignir->mnuBreyta->isVisible(), !shown.isEmpty());
            if (shown.isEmpty())
                return;
            QStringList visible;
            for (const QAction* a : w.eignir->mnuBreyta->actions())
                if (a->isVisible())
                    visible << a->text();
            // Both lists are sorted, so the test fixes which items are visible and not their order
            // in the menu.
            visible.sort();
            shown.sort();
            QCOMPARE(visible, shown);
            w.eignir->mnuBreyta->close();
        });
    }

    // "Skoða þinglýst skjöl" on a property: its registered documents (891
    // "<number>;F") in a list shown modally (the answerer gets it) over the
    // workbench, with the "Fasteign"
    // column; without a selected property only a message.
    void registeredDocuments()
    {
        WindowFixture fx(linkingWorld() + sampleScenario(QStringLiteral("documents.txt")));
        signedIn();
        // The document list has an opener of its own that initTestCase() does not fill, so it is
        // registered here before it is needed.
        https::registerDocumentListWindow();
        openOn(fx, [&](frmTengjaFasteign& w) {
            w.eignir->lstvFasteignir->clearSelection();
            fx.answerer.pushClick(Ok);
            w.eignir->mnuskodaskannad->trigger();
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Veldu fasteign til að skoða skönnuð skjöl"));
            QVERIFY(!fx.server.requestLines().contains(QStringLiteral("891 2012345;F")));

            // Modal as the program shows it (the answerer only shows it).
            w.hide();
            // Qt applies a change of modality only when a window is shown anew, so the window is
            // hidden before and shown after it.
            w.setModal(true);
            w.show();
            bool listed = false;
            fx.answerer.push([&](QDialog& d) {
                listed = true;
                auto* listi = qobject_cast<https::frmskjalalisti*>(&d);
                QVERIFY(listi);
                QCOMPARE(listi->parentWidget(), &w);
                QCOMPARE(listi->lstListi->Count(), 2);
                QVERIFY(listi->lstListi->ColumnHeaderAt(4).Width > 0);
                click(listi->cmdTilBaka);
            });
            click(w.eignir->lstvFasteignir, 0);
            rightClick(w.eignir->lstvFasteignir, 0);
            QVERIFY(w.eignir->mnuBreyta->isVisible() && w.eignir->mnuskodaskannad->isEnabled());
            // The item is pressed with the mouse at its place in the open menu instead of being
            // triggered from code, so the menu closes the way it does for a user before the list
            // comes up.
            QTest::mouseClick(w.eignir->mnuBreyta, Qt::LeftButton, {},
                              w.eignir->mnuBreyta->actionGeometry(w.eignir->mnuskodaskannad).center());
            QVERIFY(listed);
            QVERIFY(fx.server.requestLines().contains(QStringLiteral("891 2012345;F")));
        });
    }

    // The menus of the units: a unit of no property offers a property of
    // its own, a linked unit to become the main unit; neither without the
    // right to change the database.
    void unitMenus_data()
    {
        QTest::addColumn<int>("write");
        QTest::newRow("may change") << 1;
        QTest::newRow("read only") << 0;
    }
    void unitMenus()
    {
        QFETCH(int, write);
        WindowFixture fx(linkingWorld());
        signedIn();
        core::gSkrifheimild = write;
        openOn(fx, [&](frmTengjaFasteign& w) {
            // Row 2 is 2012360, the unit with F0. The text of its menu item is put together from
            // the unit, its location and its usage, and row 1 belongs to a property and must bring
            // up no menu.
            click(w.einingar->lstvFRA, 2);
            rightClick(w.einingar->lstvFRA, 2);
            QCOMPARE(w.einingar->mnuStofna->isVisible(), write != 0);
            if (write) {
                QCOMPARE(w.einingar->mnuStofnaFast->text(),
                         QStringLiteral("Stofna fasteign fyrir (2012360 - 0201 - Geymsla) og breyta í aðaleign"));
                w.einingar->mnuStofna->close();
            }
            rightClick(w.einingar->lstvFRA, 1); // a unit of a property
            QVERIFY(!w.einingar->mnuStofna->isVisible());
            rightClick(&w.lstvTIL(), 1);
            QCOMPARE(w.tengingar->mnuadaleign->isVisible(), write != 0);
            if (write) {
                QCOMPARE(w.tengingar->mnuBreyaIadal->text(), QStringLiteral("Breyta 2012346 í aðaleign"));
                w.tengingar->mnuadaleign->close();
            }
        });
    }

    // "Sameina allar" merges every property of the farm into its own record
    // (marked "00"); with two such records, or none, it is refused.
    void mergeFarm_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");

        const QString question = QStringLiteral("Sameina fasteign F2100001\nF2100002\n Við F2100000");
        const QStringList merged{"787 1;16;2100001#2100002#;", "199 2100000;312;", "537 100502;0;100502;",
                                 "538 2100000;"};
        // The argument is the marking of F2100001. With "01" the parcel has F2100000 and F2100002
        // both marked "00", so there is no single record to merge into.
        const auto list = [](const QString& second) {
            return QString(on(537, "100502;0;100502;")
                               .row("1;2100000;00;Esjuberg I;1;1;4012001;100502;L100502;F2100000")
                               .row("1;2100001;" + second + ";Esjuberg I;1;1;4012001;100502;L100502;F2100001")
                               .row("1;2100002;00;Esjuberg I;1;1;4012001;100502;L100502;F2100002")
                               .row("&&&&"));
        };
        QTest::newRow("merged") << QString() << Ok << question << merged;
        QTest::newRow("cancelled") << QString() << QStringLiteral("Hætta við") << question << QStringList{};
        // The user has said yes, so 787 and 199 are sent. Status 4 on the latter ends it there,
        // and the failure is told in a second box.
        QTest::newRow("refused") << QString(on(199, "2100000;312;").status(4)) << Ok
                                 << "Ekki tókst að sameina eignir" << merged.mid(0, 2);
        QTest::newRow("two of the farm's own")
            << list("01") << QString()
            << "Athugið að ekki er hægt að nota þessa aðferð ef fleiri en ein fasteign er merkt með 00.  Breytið "
               "merkingu á þeirri sem er ekki jarðarfærsla þessarar jarðar."
            << QStringList{};
        QTest::newRow("none of the farm's own")
            << QString(on(537, "100502;0;100502;")
                           .row("1;2100001;01;Esjuberg I;1;1;4012001;100502;L100502;F2100001")
                           .row("1;2100002;02;Esjuberg I;1;1;4012001;100502;L100502;F2100002")
                           .row("&&&&"))
            << QString() << "Athugið að ekki er hægt að nota þessa aðferð nema ein fasteign sé merkt með 00."
            << QStringList{};
    }
    void mergeFarm()
    {
        QFETCH(QString, script);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(
            fx,
            [&](frmTengjaFasteign& w) {
                QVERIFY(w.eignir->cmdSameinaJ->isVisible());
                fx.server.clearReceived();
                // An empty answer stands for a row in which only a refusal appears, and that box
                // is closed with OK. Exactly two expected requests mark the merge that the server
                // turned down, which needs a second answer.
                fx.answerer.pushClick(answer.isEmpty() ? Ok : answer);
                if (sent.size() == 2)
                    fx.answerer.pushClick(Ok);
                click(w.eignir->cmdSameinaJ);
                QCOMPARE(fx.answerer.shown().last().text, message);
                const QStringList lines = fx.server.requestLines();
                QCOMPARE(lines.mid(0, sent.size()), sent);
                // Fewer than three requests means that nothing was merged and nothing more may be
                // sent. After a merge the farm's own record 2100000 is the chosen property,
                // although the window was opened on 2100001.
                if (sent.size() < 3)
                    QCOMPARE(lines.size(), sent.size());
                else
                    QCOMPARE(w.matseining, QStringLiteral("2100000"));
            },
            QStringLiteral("2100001"), QStringLiteral("100502"), QStringLiteral("4012001"));
    }

    // "Sameina fasteignir" on the selected properties: into the one marked
    // "00", or the one the user picks; refusals send nothing.
    void mergeSelected_data()
    {
        QTest::addColumn<QStringList>("properties"); // state;number;marking
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("picked"); // none: no picker expected
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        // Rows in the columns below are counted from 0, so {1, 2} selects F2012346 and F2012347
        // and leaves F2012345, the one marked "00", unselected; it is still the one merged into.
        const QStringList withOwn{"1;2012345;00", "1;2012346;01", "1;2012347;02"};
        const QStringList plain{"1;2012346;01", "1;2012347;02", "1;2012348;03"};
        // Each pair is a property and a mark. Both properties are merged away here and have 0.
        // Where the user picks the one that remains it is sent along with 1, as in
        // "2012346,0#2012347,1#".
        const QStringList merged{"787 1;20;2012346,0#2012347,0#;", "199 99;312;", "537 100345;0;100345;",
                                 "538 2012345;"};
        const QString one = QStringLiteral("Veljið tvær eða fleiri fasteignir til að sameina. Haldið niðri ctrl "
                                           "eða shift meðan smellt er á fasteignir til að velja fleiri en eina");
        QTest::newRow("into the farm's own record")
            << withOwn << QList<int>{1, 2} << QList<int>{} << QString()
            << QStringList{"Sameina fasteignir F2012346\nF2012347\n Við F2012345"} << merged;
        // Status 99 on request 199 has a message of its own about too many owners, and as with
        // other refusals the lists are not read again.
        QTest::newRow("too many owners")
            << withOwn << QList<int>{1, 2} << QList<int>{} << QString(on(199, "99;312;").status(99))
            << QStringList{"Sameina fasteignir F2012346\nF2012347\n Við F2012345",
                           "Ekki tókst að sameina eignir of margir eigendur"}
            << merged.mid(0, 2);
        // Without a property marked "00" the user picks the one that remains. Before anything is
        // stored, request 538 asks whether F2012346, the one to disappear, still has units; in the
        // next row it has, and nothing more is sent.
        QTest::newRow("the one picked remains")
            << plain << QList<int>{0, 1} << QList<int>{1} << QString()
            << QStringList{"Sameina fasteignir F2012346\n Við F2012347"}
            << QStringList{"538 2012346;", "787 1;20;2012346,0#2012347,1#;", "199 99;312;", "537 100345;0;100345;",
                           "538 2012347;"};
        QTest::newRow("a merged one still has units")
            << plain << QList<int>{0, 1} << QList<int>{1} << QString(on(538, "2012346;").row("2012346;01;Íbúð;x;100345;1;2012346").row("&"))
            << QStringList{"Fasteign F2012346 er ennþá með matseiningar, ráðstafið áður en sameining er framkvæmd"}
            << QStringList{"538 2012346;"};
        QTest::newRow("none selected") << withOwn << QList<int>{} << QList<int>{} << QString() << QStringList{one}
                                       << QStringList{};
        QTest::newRow("one selected") << withOwn << QList<int>{1} << QList<int>{} << QString() << QStringList{one}
                                      << QStringList{};
        QTest::newRow("an inactive among two")
            << QStringList{"1;2012346;01", "2;2012347;02"} << QList<int>{0, 1} << QList<int>{} << QString()
            << QStringList{"Ekki hægt að sameina óvirkar fasteignir"} << QStringList{};
        QTest::newRow("two new") << QStringList{"0;2012346;01", "0;2012347;02"} << QList<int>{0, 1} << QList<int>{}
                                 << QString() << QStringList{"Ekki hægt að sameina óstaðfestar fasteignir"}
                                 << QStringList{};
        // The question names both properties first, and only after it is answered does the new
        // property stop the merge. Two boxes come up and no request goes out.
        QTest::newRow("a new one merged away")
            << QStringList{"1;2012345;00", "0;2012346;01"} << QList<int>{0, 1} << QList<int>{} << QString()
            << QStringList{"Sameina fasteignir F2012346\n Við F2012345",
                           "Ekki hægt að sameina óstaðfesta nýja fasteign (F2012346) við aðra"}
            << QStringList{};
    }
    void mergeSelected()
    {
        QFETCH(QStringList, properties);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, picked);
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        ServerScript list = on(537, "100345;0;100345;");
        for (const QString& p : properties) {
            const QStringList f = p.split(u';');
            // Fills the short form up to a whole reply row: "1;2012346;01" becomes a confirmed
            // property with marking 01 on L100345, shown as F2012346.
            list.row(f[0] + u';' + f[1] + u';' + f[2] + ";Melavegur 3;1;1;4011234;100345;L100345;F" + f[1]);
        }
        WindowFixture fx(linkingWorld() + QString(list.row("&&&&")) + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fasteignir = *w.eignir->lstvFasteignir;
            if (w.eignir->chkSynaOvirkar->isVisible())
                click(w.eignir->chkSynaOvirkar); // the inactive ones listed too
            fasteignir.clearSelection();
            for (int row : selected)
                fasteignir.Item(row + 1)->setSelected(true);
            QString pickerTitle;
            // The choice among the selected properties opens before the message boxes, so it has
            // to be queued ahead of their answers.
            if (!picked.isEmpty())
                fx.answerer.push([&](QDialog& d) {
                    auto& velja = static_cast<records::frmVelja&>(d);
                    pickerTitle = velja.windowTitle();
                    QCOMPARE(velja.lstListi->topLevelItemCount(), int(selected.size()));
                    for (int row : picked)
                        velja.lstListi->topLevelItem(row)->setSelected(true);
                    click(velja.cmdVelja);
                });
            for (int i = 0; i < messages.size(); ++i)
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            click(w.eignir->cmdSameina);
            if (!picked.isEmpty())
                QCOMPARE(pickerTitle, records::frmVelja::sameiningarfyrirsogn());
            QStringList shown;
            // The workbench is left out of the comparison, and so is the picker when there was
            // one, since only message boxes are compared.
            for (const auto& d : fx.answerer.shown().mid(picked.isEmpty() ? 1 : 2))
                shown << d.text;
            QCOMPARE(shown, messages);
            const QStringList lines = fx.server.requestLines();
            QCOMPARE(lines.mid(0, sent.size()), sent);
            if (sent.size() < 4)
                QCOMPARE(lines.size(), sent.size());
            else // the remaining property is chosen and its units shown
                QCOMPARE(QStringLiteral("538 ") + w.matseining + u';', sent.last());
        });
    }

    // Keypad + and - change a list's font by 2 points, never to 0; a column
    // heading sorts the properties, the other way round on each click.
    void fontKeysAndSorting()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fra = *w.einingar->lstvFRA;
            const int size = fra.font().pointSize();
            // Only the plus of the keypad changes the font. The same key without the keypad
            // modifier, pressed next, leaves the size as it was.
            press(&fra, Qt::Key_Plus, Qt::KeypadModifier);
            QCOMPARE(fra.font().pointSize(), size + 2);
            press(&fra, Qt::Key_Plus);
            QCOMPARE(fra.font().pointSize(), size + 2);
            for (int i = 0; i < 20; ++i)
                press(&fra, Qt::Key_Minus, Qt::KeypadModifier);
            // Steps of 2 keep a size odd or even. A font of 9 points goes to 11 and ends at 1, one
            // of 10 goes to 12 and ends at 2. The next step would reach 0 or less and is not
            // taken.
            QCOMPARE(fra.font().pointSize(), (size + 2) % 2 == 0 ? 2 : 1);

            // The heading is counted from 1 with the number column first, so the marking, which is
            // subitem 1, is heading 2.
            w.eignir->lstvFasteignirColumnClick(2); // Merking
            QCOMPARE(texts(*w.lstvFasteignir()).first(), QStringLiteral("F2012399"));
            w.eignir->lstvFasteignirColumnClick(2);
            QCOMPARE(texts(*w.lstvFasteignir()).last(), QStringLiteral("F2012399"));
        });
    }

    // The sample user's road: the client against the whole sample world with
    // every window registered; the workbench opened through its opener as
    // the connection-records window opens it, then the neighbour typed in.
    // "Framkvæma" on the own parcel: 2012360 moved onto F2012345 is sent
    // with the main unit; each reply of 727 by its table, the lists shown
    // again and the units valued anew on success.
    void execute_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("after");

        // The order matters: links, properties and units are shown again first, and only then does
        // 728 have the units valued and 720 ask about earlier work.
        const QStringList success{"538 2012345;", "537 100345;0;100345;", "726 4011234;",
                                  "728 2012345,2012345,2012345;312;", "720 100345;1;"};
        const auto reply = [](int status) { return QString(on(727).status(status)); };
        QTest::newRow("0") << reply(0) << QStringList{} << success;
        // Status 99 brings a message, yet the move counts as done: the lists are read again and
        // the units valued. The statuses 1, 2, 3, 4 and 7 and the error leave the units waiting.
        QTest::newRow("99") << reply(99) << QStringList{"Of margir eigendur til að flytja"} << success;
        QTest::newRow("1") << reply(1) << QStringList{"Tókst ekki að flytja eigendur"} << QStringList{};
        QTest::newRow("2") << reply(2) << QStringList{"Tókst ekki að breyta aðaleign í aukaeign"} << QStringList{};
        QTest::newRow("3") << reply(3) << QStringList{"Aðaleign er upptekin í breytingu"} << QStringList{};
        QTest::newRow("7") << reply(7)
                           << QStringList{"Eignin hefur áður verið tengd! Takið það aftur fyrst ef tengja á eignina "
                                          "eitthvað annað"}
                           << QStringList{};
        QTest::newRow("-100") << QString(on(727).error(-100)) << QStringList{"sqlvilla -100", "Færsla fannst ekki"} << QStringList{};
        // A status without a text of its own shows no box, and the links simply stay pending.
        QTest::newRow("4") << reply(4) << QStringList{} << QStringList{};
        // The move itself has gone through when the valuation fails, so the rest of the requests
        // is the same as after a full success and only the message differs.
        QTest::newRow("728 not found") << QString(on(727).status(0) + on(728).error(-1))
                                       << QStringList{"sqlvilla -1", "Færsla fannst ekki. mat ekki reiknað."} << success;
        QTest::newRow("728 refused") << QString(on(727).status(0) + on(728).status(5))
                                     << QStringList{"Mat ekki reiknað."} << success;
    }
    void execute()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, after);
        // The reply to 520 names user 312, the one signed in, as holder of the parcel. The check
        // then passes without the parcel having to be taken in.
        WindowFixture fx(linkingWorld() + QString(on(520, "100345;").row("312;x;W;312;0;") + on(728).status(0)) + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fra = *w.einingar->lstvFRA;
            click(&fra, fra.Item(QStringLiteral("K2012360"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            QVERIFY(w.tengingar->cmdFramkvaema->isEnabled());
            okTimes(fx, messages.size());
            fx.server.clearReceived();
            click(w.tengingar->cmdFramkvaema);
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(),
                     QStringList({"520 100345;", "291 312;prufa;", "727 312;2012345;2012345;1;2012360;"}) + after);
            QVERIFY(!w.tengingar->cmdFramkvaema->isEnabled());
            // No requests after 727 means the move failed. The unit must still be waiting and the
            // cancel button must still offer to drop it, so that the user can try again.
            if (after.isEmpty()) {
                QCOMPARE(keys(w.lstvTIL()), (QStringList{"K2012345", "K2012346", "K2012360"}));
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("&Hætta við"));
            } else {
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
                QVERIFY(w.cmdAdur->isEnabled());
            }
        });
    }

    // The parcel of the units before anything is sent: taken in with its
    // linked parcel when nobody holds it, refused when another user does;
    // no main unit, or too long a text, sends nothing.
    void executeChecks_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("pending"); // pending units added by hand
        QTest::addColumn<bool>("empty");  // lstvTIL emptied first
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        // Request 740 names L100350 as tied to the parcel. Both are therefore taken in, with one
        // 107 each, before 741 and the move. The move ends with status 1, which keeps the expected
        // requests short, as nothing is read again.
        const QString free = on(740, "100345;").row("100350;0;0;;0;").row("&&&") + on(107).status(0) +
                             on(741).status(0) + on(727).status(1);
        QTest::newRow("taken in")
            << free << 0 << false << QStringList{"OK", "OK"}
            << QStringList{"Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100350\n\nATH þessar "
                           "landeignir verða einnig teknar í þinn vinnugrunn.",
                           "Tókst ekki að flytja eigendur"}
            << QStringList{"520 100345;",         "740 100345;",
                           "107 312;100345;",     "107 312;100350;",
                           "741 100345;100350;312;0;", "727 312;2012345;2012345;1;2012360;"};
        QTest::newRow("held by another")
            << QString(on(520, "100345;").row("105;x;W;105;0;")) << 0 << false << QStringList{"OK"}
            << QStringList{"Vinsamlegast athugið að lóðin er þegar í vinnugrunni.\nGestur(105) hefur lóðina í "
                           "vinnugrunni. Tenging verður ekki framkvæmd"}
            << QStringList{"520 100345;", "291 105;prufa;", "291 105;prufa;"};
        QTest::newRow("no main unit") << QString() << 0 << true << QStringList{"OK"}
                                      << QStringList{"Veljið aðaleiningu. Hægri smellið á þá sem á að vera "
                                                     "aðaleining og veljið að gera að aðaleiningu"}
                                      << QStringList{};
        const QString held = on(520, "100345;").row("312;x;W;312;0;") + on(727).status(1);
        // 30 characters with 2012360, 8 for each unit more: 27 units and
        // one of three digits make 250.
        QString units;
        // The request text for 2012360 alone, "312;2012345;2012345;1;2012360;", has 30 characters.
        // The 27 units add 8 each, 216 in all, and "123;" adds 4, which makes 250 and is still
        // sent. With "1234;" it is 251 and is refused.
        for (int i = 0; i < 27; ++i)
            units += QString::number(2013000 + i) + u';';
        QTest::newRow("250 characters")
            << held << 28 << false << QStringList{"OK"} << QStringList{"Tókst ekki að flytja eigendur"}
            << QStringList{"520 100345;", "291 312;prufa;", "727 312;2012345;2012345;1;2012360;" + units + "123;"};
        // The length is looked at after the parcel has been checked, so 520 and 291 are sent and
        // 727 is not.
        QTest::newRow("251 characters")
            << held << -28 << false << QStringList{"OK"}
            << QStringList{"Of margar tengingar í einu, fækkið tenginum og reynið aftur"}
            << QStringList{"520 100345;", "291 312;prufa;"};
    }
    void executeChecks()
    {
        QFETCH(QString, script);
        QFETCH(int, pending);
        QFETCH(bool, empty);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fra = *w.einingar->lstvFRA;
            click(&fra, fra.Item(QStringLiteral("K2012360"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            grid::ListView& til = w.lstvTIL();
            // The unit was moved before the list is emptied, because that move is what enables the
            // button pressed below.
            if (empty)
                til.Clear();
            // The 28th unit "123", or "1234" (a negative count) for one character more.
            for (int i = 0; i < std::abs(pending); ++i) {
                const QString nr = i < 27 ? QString::number(2013000 + i)
                                          : pending > 0 ? QStringLiteral("123") : QStringLiteral("1234");
                // None is the state a moved unit has in this list, so the added rows are taken for
                // waiting links like any other.
                grid::setTargetRowState(*til.Add(u'K' + nr, nr), grid::TargetRowState::None);
            }
            for (const QString& a : std::as_const(answers))
                fx.answerer.pushClick(a);
            fx.server.clearReceived();
            click(w.tengingar->cmdFramkvaema);
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
        });
    }

    // "Ný fasteign" out of the selected properties: one or many, the origins
    // stored first; an unconfirmed origin, a count of 0 or a cancel send nothing.
    void newProperty_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("count"); // typed into the count dialog; empty: none
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        const QStringList reload{"537 100345;0;100345;", "538 2012345;"};
        // With several origins the fourth field of request 886 is 0, with a single one it is that
        // property, as in the next row. The last field is how many properties to create, 3 here.
        // The origins themselves go ahead in request 787.
        QTest::newRow("three out of two")
            << QString() << QList<int>{0, 1} << QStringLiteral("Stofna fleiri en eina") << QStringLiteral("3")
            << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345\r\nF2012346"}
            << (QStringList{"787 1;16;2012345#2012346#;", "886 0;100345;4011234;0;  ;1;1;0; ;NYF;3;"} + reload);
        QTest::newRow("one out of one") << QString() << QList<int>{0} << Yes << QString()
                                        << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
                                        << (QStringList{"787 1;8;2012345#;",
                                                        "886 0;100345;4011234;2012345;  ;1;1;0; ;NYF;1;"} +
                                            reload);
        // The origin lies on another parcel, so the name number is sent as two blanks, while the
        // parcel is still the one the window was opened on.
        QTest::newRow("origin of another parcel")
            << QString(on(537, "100345;0;100345;")
                           .row("1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381")
                           .row("&&&&"))
            << QList<int>{0} << Yes << QString()
            << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012381"}
            << QStringList{"787 1;8;2012381#;", "886 0;100345;  ;2012381;  ;1;1;0; ;NYF;1;",
                           "537 100345;0;100345;", "538 2012381;"};
        QTest::newRow("unconfirmed") << QString() << QList<int>{0, 3} << QString() << QString()
                                     << QStringList{"Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri "
                                                    "fasteign."}
                                     << QStringList{};
        QTest::newRow("count 0") << QString() << QList<int>{0} << QStringLiteral("Stofna fleiri en eina")
                                 << QStringLiteral("0")
                                 << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
                                 << QStringList{};
        QTest::newRow("cancel") << QString() << QList<int>{0} << QStringLiteral("Hætta við") << QString()
                                << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
                                << QStringList{};
    }
    void newProperty()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, rows);
        QFETCH(QString, answer);
        QFETCH(QString, count);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + QString(on(886).status(0)) + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& listi = *w.eignir->lstvFasteignir;
            listi.clearSelection();
            for (int r : std::as_const(rows))
                listi.Item(r + 1)->setSelected(true);
            // Makes the first row the current one without touching the selection just built; the
            // usual call would replace it by that single row.
            listi.setCurrentItem(listi.Item(rows.first() + 1), 0, QItemSelectionModel::NoUpdate);
            fx.answerer.pushClick(answer.isEmpty() ? QStringLiteral("OK") : answer);
            if (!count.isEmpty())
                fx.answerer.push([&](QDialog& d) {
                    QCOMPARE(d.windowTitle(), QStringLiteral("Stofna fasteign"));
                    auto* field = d.findChild<QLineEdit*>(QStringLiteral("fpfjoldi"));
                    QCOMPARE(field->text(), QStringLiteral("1"));
                    field->selectAll();
                    type(field, count);
                    // Waits until the dialog has been painted in more than three colours, so that
                    // the picture saved next is not a blank one.
                    QTRY_VERIFY(colourCount(d.grab().toImage(), 9) > 3);
                    saveScreenshot(d, QStringLiteral("frmfjoldi.png"));
                    DialogAnswerer::click(d, QStringLiteral("Í lagi"));
                });
            fx.server.clearReceived();
            click(w.eignir->cmdNyFasteign);
            QStringList shown;
            // The count dialog is among the shown dialogs too. Only the message boxes are picked
            // out by their form name.
            for (const auto& d : fx.answerer.shown().mid(1))
                if (d.form == u"frmBodBox")
                    shown << d.text;
            QCOMPARE(shown, messages);
            QCOMPARE(fx.server.requestLines(), sent);
            // The button for linking several is offered once properties have been created, told
            // here by more than two requests, and stays hidden when nothing was sent.
            QCOMPARE(w.tengingar->cmdTengjaMarga->isVisible(), sent.size() > 2);
            if (answer.isEmpty())
                QVERIFY(!listi.Item(4)->isSelected());
        });
    }

    // "Ný fasteign án uppruna" on a parcel without properties: one property
    // with a new number, or the refusal's message.
    void newWithoutOrigin_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");
        // Request 877 supplies the number 2012400, which then goes into 541. The writing stands
        // between 501 and 502, and without a number, as in the next row, not even 501 is sent.
        QTest::newRow("created") << QString(on(877).row("2012400")) << QStringList{}
                                 << QStringList{"877 100345;", "501 ", "541 2012400;100345;0;0;  ;9999; ;0; ;",
                                                "502 ", "537 100345;0;100345;", "538 2012345;"};
        QTest::newRow("no number") << QString(on(877).status(3)) << QStringList{"Ekki tókst að mynda fasteign"}
                                   << QStringList{"877 100345;"};
    }
    void newWithoutOrigin()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        // The property list is answered with its closing row only, since the button for a property
        // without origin is offered on a parcel that has none.
        WindowFixture fx(linkingWorld() +
                         QString(on(537, "100345;0;100345;").row("&&&&") + on(501).status(0) + on(502).status(0) +
                                 on(541).status(0)) +
                         script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(w.eignir->cmdNyAnUppruna->isVisible());
            okTimes(fx, messages.size());
            fx.server.clearReceived();
            click(w.eignir->cmdNyAnUppruna);
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
        });
    }

    // The count dialog takes whole numbers from 0 to 32767; a larger one is
    // refused with a message and the dialog stays.
    void countDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("count");
        QTest::newRow("7") << "7" << QStringList{} << 7;
        QTest::newRow("32767") << "32767" << QStringList{} << 32767;
        // 40000 is over the limit, so the message comes and the dialog stays open. It is then
        // cancelled, and a cancelled dialog gives 0.
        QTest::newRow("40000") << "40000" << QStringList{"Fjöldinn verður að vera heil tala frá 0 til 32767"} << 0;
        // Neither the letter nor the minus is taken by the field, which leaves 1.
        QTest::newRow("letters") << "a-1" << QStringList{} << 1;
    }
    void countDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(int, count);
        WindowFixture fx;
        properties::frmfjoldi fj;
        fx.answerer.push([&](QDialog& d) {
            auto* field = d.findChild<QLineEdit*>(QStringLiteral("fpfjoldi"));
            field->selectAll();
            type(field, typed);
            // The answers are queued before the button is pressed, because the refusal comes up
            // inside that press.
            okTimes(fx, messages.size());
            DialogAnswerer::click(d, QStringLiteral("Í lagi"));
            if (!messages.isEmpty()) {
                QVERIFY(d.isVisible());
                DialogAnswerer::click(d, QStringLiteral("Hætta við"));
            }
        });
        QCOMPARE(fj.FaFjoldann(1, nullptr), count);
        QCOMPARE(boxTexts(fx), messages);
    }

    // "Stofna fasteign" for a unit of no property: origin and record in one
    // transaction, then the unit linked to it as its main unit.
    void propertyForUnit_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        // This list, with the new property F2012360 in it, is given only once "made" is set, and
        // the reply to 541 sets it. Before the record is stored the old list is answered, so the
        // test also shows that the list is read after the storing.
        const QString made = on(537, "100345;0;100345;")
                                 .when("made")
                                 .row("1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345")
                                 .row("0;2012360;  ;Melavegur 3;1;1;4011234;100345;L100345;F2012360")
                                 .row("&&&&") +
                             on(541).status(0).set("made");
        // The new property takes the unit's own number, 2012360, and its origin 2012345 goes along
        // in 541. The requests between 501 and 502 stand or fall together.
        const QStringList created{"501 ", "787 1;8;2012345#;", "842 2012360;NYF;",
                                  "541 2012360;100345;4011234;2012345;  ;1;1;0; ;", "502 "};
        QTest::newRow("created and linked")
            << made << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
            << (created + QStringList{"537 100345;0;100345;", "538 2012360;", "520 100345;", "291 312;prufa;",
                                      "727 312;2012360;2012360;1;", "538 2012360;", "537 100345;0;100345;",
                                      "726 4011234;", "728 2012360,2012360,2012360;312;", "720 100345;1;",
                                      "537 100345;0;100345;", "538 2012345;"});
        // The error on 842 comes before 541, so no record is stored: 503 undoes the origins sent
        // with 787, and nothing is linked or read again.
        QTest::newRow("origin refused")
            << QString(made + on(842).error(239))
            << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345", "sqlvilla 239",
                           "Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. 239"}
            << QStringList{"501 ", "787 1;8;2012345#;", "842 2012360;NYF;", "503 "};
    }
    void propertyForUnit()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() +
                         QString(on(501).status(0) + on(502).status(0) + on(503).status(0) + on(842).status(0) +
                                 on(520, "100345;").row("312;x;W;312;0;") + on(727).status(0) + on(728).status(0) +
                                 on(538, "2012360;").when("linked").row("2012360;0201;Geymsla;Melavegur 3;100345;1;2012360").row("&") +
                                 on(727, "312;2012360;2012360;1;").status(0).set("linked")) +
                         script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.eignir->lstvFasteignir, 0);
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Index() - 1);
            // The first box is a question and wants yes; the others, if there are any, are plain
            // messages, hence one less for okTimes().
            fx.answerer.pushClick(Yes);
            okTimes(fx, messages.size() - 1);
            fx.server.clearReceived();
            w.einingar->mnuStofnaFast->trigger();
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
            // Back on the origin at the end.
            QCOMPARE(w.matseining, QStringLiteral("2012345"));
        });
    }

    // "Stilla uppruna": the ticked properties become the origins in one
    // transaction, with their owners when the box is ticked. Owners that
    // could not be fetched are said in the status panel after the rollback,
    // whose request would clear it.
    void setOrigins_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("owners");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("panel"); // null: not looked at

        // The possible origins are fetched before the dialog opens, so even a cancelled choice has
        // sent this one request.
        const QStringList start{"888 2012399;100345;"};
        const QStringList stored{"501 ", "787 1;8;2012345#;", "842 2012399;NYF;"};
        QTest::newRow("with owners") << QString() << true << QStringLiteral("Halda áfram")
                                     << (start + stored + QStringList{"446 2012399;", "502 "}) << QString();
        QTest::newRow("without owners") << QString() << false << QStringLiteral("Halda áfram")
                                        << (start + stored + QStringList{"502 "}) << QString();
        // The owners are fetched inside the transaction. Status 99 on 446 therefore ends with 503
        // in place of 502, and the origins are not kept.
        QTest::newRow("too many owners") << QString(on(446).status(99)) << true << QStringLiteral("Halda áfram")
                                         << (start + stored + QStringList{"446 2012399;", "503 "})
                                         << QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!");
        QTest::newRow("cancelled") << QString() << true << QStringLiteral("Hætta við") << start << QString();
        QTest::newRow("closed by its frame") << QString() << true << QString() << start << QString();
        // Esc stores the choice like the button that continues, whereas closing the dialog by its
        // frame gives it up like the cancel button.
        QTest::newRow("Esc continues") << QString() << false << QStringLiteral("Esc")
                                       << (start + stored + QStringList{"502 "}) << QString();
    }
    void setOrigins()
    {
        QFETCH(QString, script);
        QFETCH(bool, owners);
        QFETCH(QString, button);
        QFETCH(QStringList, sent);
        QFETCH(QString, panel);
        WindowFixture fx(linkingWorld() +
                         QString(on(501).status(0) + on(502).status(0) + on(503).status(0) + on(842).status(0) +
                                 on(446).status(0) +
                                 on(888, "2012399;100345;")
                                     .row("x;2012345;01;Melavegur 3;1;1;0;100345;L100345;F2012345")
                                     .row("x;2012346;01;Melavegur 3;1;1;0;100345;L100345;F2012346")
                                     .row("&&&&")) +
                         script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.eignir->lstvFasteignir, 3);
            // A question is answered with yes before the dialog with the possible origins appears,
            // so this answer has to be queued first.
            fx.answerer.pushClick(Yes);
            fx.answerer.push([&](QDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Velja uppruna fyrir F2012399"));
                auto* listi = d.findChild<grid::ListView*>(QStringLiteral("lstvFasteignir"));
                QCOMPARE(texts(*listi), (QStringList{"F2012345", "F2012346"}));
                QVERIFY(!listi->Item(1)->Checked());
                listi->Item(1)->SetChecked(true);
                d.findChild<QCheckBox*>(QStringLiteral("chksaekjaeigendur"))->setChecked(owners);
                QTRY_VERIFY(colourCount(d.grab().toImage(), 9) > 3);
                saveScreenshot(d, QStringLiteral("frmVeljaUppruna.png"));
                if (button.isEmpty())
                    d.close();
                else if (button == u"Esc")
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    DialogAnswerer::click(d, button);
            });
            fx.server.clearReceived();
            w.eignir->mnuuppruni->trigger();
            QCOMPARE(fx.server.requestLines(), sent);
            // A null text means that the row does not look at the panel; an empty one that is not
            // null would be compared.
            if (!panel.isNull())
                QCOMPARE(core::mainWindowLink().statusText(), panel);
        });
    }

    // "++": the first press hides the buttons, the second links each chosen
    // unit to a chosen property in list order and shows them again.
    void linkMany_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("properties");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("modeLeft");

        // Units and properties are paired in the order of their lists: the first chosen unit goes
        // to F2012398 and the second to F2012399, with one request 296 for each pair.
        const QStringList linked{"296 312;2012398;2012360;", "296 312;2012399;2012361;"};
        QTest::newRow("two pairs") << QString() << 2 << QStringList{"K2012360", "K2012361"} << QStringList{}
                                   << (linked + QStringList{"538 2012398;", "537 100345;0;100345;", "726 4011234;",
                                                            "720 100345;1;"})
                                   << true;
        QTest::newRow("unequal") << QString() << 2 << QStringList{"K2012360"} << QStringList{"Ekki sami fjöldi"}
                                 << QStringList{} << false;
        QTest::newRow("a main unit") << QString() << 2 << QStringList{"K2012345", "K2012360"}
                                     << QStringList{"Ekki hægt að tengja matseiningu 2012345   K2012345"}
                                     << QStringList{} << false;
        // The first pair has been linked when the second is refused. Nothing is read again and the
        // window stays in the linking mode with both units still selected.
        QTest::newRow("second refused") << QString(on(296, "312;2012399;2012361;").status(3)) << 2
                                        << QStringList{"K2012360", "K2012361"} << QStringList{"Villa"} << linked
                                        << false;
    }
    void linkMany()
    {
        QFETCH(QString, script);
        QFETCH(int, properties);
        QFETCH(QStringList, units);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        QFETCH(bool, modeLeft);
        WindowFixture fx(
            linkingWorld() +
            QString(on(537, "100345;0;100345;")
                        .row("1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345")
                        .row("0;2012398;03;Melavegur 3;1;1;4011234;100345;L100345;F2012398")
                        .row("0;2012399;03;Melavegur 3;1;1;4011234;100345;L100345;F2012399")
                        .row("&&&&") +
                    on(726, "4011234;")
                        .row("2012345;2012345;01 01 01;;Íbúð;Melavegur;3;1;4011234;;F2012345")
                        .row("2012360;0;0201;;Geymsla;Melavegur;3;0;4011234;;F0")
                        .row("2012361;0;0202;;Geymsla;Melavegur;3;0;4011234;;F0")
                        .row("&") +
                    on(296).status(0)) +
            script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(w.tengingar->cmdTengjaMarga->isVisible());
            // Takes down which of the eight buttons are visible. The same list taken before the
            // first press is the measure for the end, as some of them may have been hidden from
            // the start.
            const auto synd = [&] {
                QList<bool> s;
                for (QWidget* b : std::initializer_list<QWidget*>{w.cmdAdur, w.tengingar->cmdFramkvaema, w.eignir->cmdBreyta,
                                                                   w.cmdvottord, w.eignir->cmdNyFasteign, w.eignir->cmdNyAnUppruna,
                                                                   w.eignir->cmdSameina, w.einingar->cmdFinnaLandnr})
                    s << b->isVisible();
                return s;
            };
            const QList<bool> fyrir = synd();
            fx.answerer.pushClick(QStringLiteral("OK"));
            click(w.tengingar->cmdTengjaMarga);
            QCOMPARE(synd(), QList<bool>(8, false));
            QVERIFY(!w.einingar->cmdBaetaVid->isVisible());
            grid::ListView& fra = *w.einingar->lstvFRA;
            fra.clearSelection();
            for (const QString& k : std::as_const(units))
                fra.Item(k)->setSelected(true);
            // Selecting from code sends no click, so the handlers are called by hand. The unit
            // handler is called once more after the properties are chosen, when both counts are
            // known.
            w.einingar->lstvFRAClick();
            w.eignir->lstvFasteignir->clearSelection();
            // Item(1) is the confirmed F2012345, so the new properties begin at Item(2).
            for (int i = 0; i < properties; ++i)
                w.eignir->lstvFasteignir->Item(i + 2)->setSelected(true);
            w.eignir->lstvFasteignirClick();
            w.einingar->lstvFRAClick();
            // The button turns green when as many units as properties are chosen. It does so for
            // the row with a main unit too, which is refused only at the second press.
            QCOMPARE(w.tengingar->cmdTengjaMarga->palette().color(QPalette::Button) == QColor(0, 255, 0),
                     units.size() == properties);
            okTimes(fx, messages.size());
            fx.server.clearReceived();
            click(w.tengingar->cmdTengjaMarga);
            QCOMPARE(boxTexts(fx, 2), messages);
            QCOMPARE(fx.server.requestLines(), sent);
            if (modeLeft) {
                QCOMPARE(synd(), fyrir);
                QVERIFY(w.einingar->cmdBaetaVid->isVisible());
                QVERIFY(!w.tengingar->lblvaldarfasteignir->isVisible());
            } else {
                QCOMPARE(synd(), QList<bool>(8, false));
                QCOMPARE(fra.selectedItems().size(), units.size());
            }
        });
    }

    // "Óvirkja fasteign" and "Breyta í aðaleign".
    void deactivate()
    {
        WindowFixture fx(linkingWorld() + QString(on(541).status(0)));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // F2012345 has its units: refused.
            fx.answerer.pushClick(QStringLiteral("OK"));
            fx.server.clearReceived();
            w.eignir->mnuovirkja->trigger();
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Það verður fyrst að aftengja/flytja þær matseiningar sem eru á þessari fasteign"));
            QCOMPARE(fx.answerer.shown().last().icon, 1);
            QCOMPARE(fx.server.requestLines(), QStringList{});
            // F2012346 has none; its empty marking goes as one blank.
            w.eignir->lstvFasteignir->Item(2)->SetSubItem(properties::FMerking, QString());
            // Choosing the row fills the link list for F2012346. An empty list is the condition
            // for making the property inactive.
            click(w.eignir->lstvFasteignir, 1);
            QCOMPARE(w.lstvTIL().Count(), 0);
            fx.server.clearReceived();
            w.eignir->mnuovirkja->trigger();
            // The eighth field is the new state: 2 for inactive, where the 541 of a newly created
            // property has 0. The other fields repeat what the list holds.
            QCOMPARE(fx.server.requestLines(), (QStringList{"541 2012346;100345;4011234; ; ;1;1;2; ;",
                                                            "537 100345;0;100345;", "538 2012346;"}));
        });
    }
    void mainUnit_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");
        const QStringList reload{"537 100345;0;100345;", "538 2012345;", "726 4011234;"};
        QTest::newRow("changed") << QString(on(540).status(0)) << QStringList{}
                                 << (QStringList{"540 2012346;"} + reload);
        // When the unit is not found only the links are read again, as no property can have
        // changed.
        QTest::newRow("not found") << QString(on(540).error(-1))
                                   << QStringList{"sqlvilla -1", "Færsla fannst ekki"}
                                   << QStringList{"540 2012346;", "538 2012345;"};
        // Status 81 brings a message but is followed by the same full reload as a change that went
        // through.
        QTest::newRow("farm") << QString(on(540).status(81))
                              << QStringList{"Ekki hægt að breyta aðaleign á jörðum"}
                              << (QStringList{"540 2012346;"} + reload);
    }
    void mainUnit()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            click(&til, 0);
            fx.server.clearReceived();
            w.tengingar->mnuBreyaIadal->trigger(); // already the main unit
            QCOMPARE(fx.server.requestLines(), QStringList{});
            click(&til, 1);
            okTimes(fx, messages.size());
            w.tengingar->mnuBreyaIadal->trigger();
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
            // As the server has them: the main unit bold, the other grey.
            QVERIFY(til.Item(1)->Bold());
            QVERIFY(!til.Item(2)->Bold());
        });
    }

    // The commands that open other windows: disabled until their openers
    // are filled, then handed the selected property.
    void otherWindows()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The commands depend on openers that initTestCase() does not fill, and without an
            // opener they are disabled instead of doing nothing when pressed.
            QVERIFY(!w.eignir->cmdBreyta->isEnabled());
            QVERIFY(!w.eignir->mnuBreytaFast->isEnabled());
            QVERIFY(!w.eignir->mnuskodauppruna->isEnabled());
            QVERIFY(!w.cmdvottord->isEnabled());
        });

        std::optional<properties::FasteignIGlugga> breyta;
        QStringList opnad;
        forms::setOpener(forms::keys::frmNyFasteign, [&](properties::FasteignIGlugga f) { breyta = f; });
        forms::setOpener(forms::keys::PrentaUpprunaFasteignar, [&](QString tag, QString texti, int tegund) {
            opnad << tag + u' ' + texti + u' ' + QString::number(tegund);
        });
        forms::setOpener(forms::keys::PrentaUthlutun, [&](QString landnr, QString mhl, int hamur, bool nyjar) {
            opnad << landnr + u'|' + mhl + u'|' + QString::number(hamur) + (nyjar ? "|new" : "|all");
        });
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.eignir->lstvFasteignir, 0);
            QVERIFY(w.eignir->cmdBreyta->isEnabled());
            fx.server.clearReceived();
            click(w.eignir->cmdBreyta);
            QVERIFY(breyta);
            QCOMPARE(breyta->Fasteignist120, QStringLiteral("1: 1"));
            QVERIFY(breyta->FasteignBreyta);
            QCOMPARE(breyta->caption, QStringLiteral("Breyta fasteign"));
            QCOMPARE(breyta->okCaption, QStringLiteral("Staðfesta"));
            QCOMPARE(breyta->upprunaTag, QStringLiteral("2012345"));
            QCOMPARE(breyta->upprunaTexti, QStringLiteral("F2012345"));
            QCOMPARE(breyta->lblsveit, QStringLiteral("Reykjavíkurborg (Vesturbær)"));
            QCOMPARE(breyta->txtmerking, QStringLiteral("01"));
            QCOMPARE(breyta->FasteignHeinum, QStringLiteral("4011234"));
            QCOMPARE(breyta->FasteignLandnr, QStringLiteral("100345"));
            QCOMPARE(breyta->FasteignStada, 1);
            // One reading of the property list follows the edit window, so that a change made
            // there shows up.
            QCOMPARE(fx.server.requestLines(), QStringList{"537 100345;0;100345;"});
            click(w.eignir->lstvFasteignir, 3);
            click(w.eignir->cmdBreyta);
            QCOMPARE(breyta->FasteignStada, 0);

            // F2012399 is still the chosen row, so its number and text are handed over together
            // with a 0. The answer yes to the next question limits the printed list to new
            // properties, noted as "|new".
            w.eignir->mnuskodauppruna->trigger();
            fx.answerer.pushClick(Yes);
            click(w.cmdvottord);
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Bara birta nýjar fasteignir "));
            QCOMPARE(opnad, (QStringList{"2012399 F2012399 0", "L100345||2|new"}));
            w.eignir->lstvFasteignir->clearSelection();
            w.eignir->mnuskodauppruna->trigger();
            // Without a chosen property the opener is not called, and the two earlier calls are
            // the only ones noted.
            QCOMPARE(opnad.size(), 2);
        });
        // Takes away the openers that refer to this test's variables and then registers the usual
        // ones again, which the tests after this one need.
        forms::clearOpeners();
        initTestCase();
    }

    void sampleRoad()
    {
        // Registers the windows of the whole program, since this test goes through windows that
        // initTestCase() leaves out.
        app::registerAllWindows();
        SampleClient client;
        QVERIFY(client.start());
        bool shown = false;
        client.answerer.push([&](QDialog& d) {
            shown = true;
            auto& w = static_cast<frmTengjaFasteign&>(d);
            QCOMPARE(texts(*w.lstvFasteignir()), (QStringList{"F2012345", "F2012346", "F2012350", "F2012399"}));
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QTRY_VERIFY(colourCount(w.grab().toImage(), 9) > 8);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign.png"));

            // 2012346 taken off F2012345 belongs to no property from then
            // on; moved onto F2012350 it waits there until cancelled.
            click(&w.lstvTIL(), 1);
            // Row 1 is linked on the server, so this take-off is final. The later cancel drops
            // only the wait on F2012350 and does not bring the unit back to F2012345.
            click(w.einingar->cmdTakaAf);
            QCOMPARE(texts(w.lstvTIL()), QStringList{"2012345"});
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F0"));
            click(w.eignir->lstvFasteignir, 2);
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012350", "2012346"}));
            QTRY_VERIFY(colourCount(w.grab().toImage(), 9) > 8);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-pending.png"));
            click(w.cmdhaetta);
            QCOMPARE(texts(w.lstvTIL()), QStringList{"2012350"});

            type(w.einingar->tilLandnr, QStringLiteral("L100350"));
            QCOMPARE(w.einingar->Label_Heiti->text(), QStringLiteral("Melavegur 5"));
            // The name the window was opened with is not among the neighbour's names, so the list
            // falls back to every name.
            QCOMPARE(w.einingar->cmbheiti->currentText(), QStringLiteral("Öll heiti"));
            QCOMPARE(texts(*w.einingar->lstvFRA), (QStringList{"F2012381", "F2012382"}));
            QVERIFY(w.einingar->lstvFRA->Item(1)->Bold());
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-neighbour.png"));

            // Back on L100345: 2012346 put back onto F2012345 and executed.
            // Nobody holds the parcel, so it is taken in with L100350 first;
            // the first execution meets too many owners to move.
            type(w.einingar->tilLandnr, QStringLiteral("L100345"));
            click(w.eignir->lstvFasteignir, 0);
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            // Boxes may have been shown before this point, so the two expected from the execution
            // are counted from here.
            const qsizetype before = client.answerer.shown().size();
            client.answerer.pushClick(QStringLiteral("OK"));
            client.answerer.pushClick(QStringLiteral("OK"));
            click(w.tengingar->cmdFramkvaema);
            QCOMPARE(client.answerer.shown().size(), before + 2);
            QCOMPARE(client.answerer.shown().last().text, QStringLiteral("Of margir eigendur til að flytja"));
            // Too many owners does not stop the move. The unit is linked again, ghosted below the
            // main unit, and the left-hand list shows it with F2012345.
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            QVERIFY(w.lstvTIL().Item(1)->Bold() && w.lstvTIL().Item(2)->Ghosted());
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F2012345"));
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-executed.png"));

            // A property of its own for 2012360, out of F2012345.
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Index() - 1);
            rightClick(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Index() - 1);
            QVERIFY(w.einingar->mnuStofna->isVisible());
            client.answerer.pushClick(QStringLiteral("&Já"));
            w.einingar->mnuStofnaFast->trigger();
            w.einingar->mnuStofna->close();
            // The new property takes the number of its unit and comes last in the list although
            // 2012360 is below 2012399; the rows stand in the server's order.
            QCOMPARE(texts(*w.lstvFasteignir()),
                     (QStringList{"F2012345", "F2012346", "F2012350", "F2012399", "F2012360"}));
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Text(), QStringLiteral("F2012360"));
            QCOMPARE(w.matseining, QStringLiteral("2012345"));
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-created.png"));

            // The new F2012399 has no units: made inactive, it is no longer
            // listed.
            click(w.eignir->lstvFasteignir, 3);
            QCOMPARE(w.lstvTIL().Count(), 0);
            rightClick(w.eignir->lstvFasteignir, 3);
            QVERIFY(w.eignir->mnuBreyta->isVisible());
            QVERIFY(w.eignir->mnuovirkja->isVisible());
            w.eignir->mnuovirkja->trigger();
            w.eignir->mnuBreyta->close();
            QCOMPARE(texts(*w.lstvFasteignir()), (QStringList{"F2012345", "F2012346", "F2012350", "F2012360"}));
            // The count is now 2: the property that was inactive from the start and F2012399.
            QCOMPARE(w.eignir->chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(2)"));
            QTRY_VERIFY(colourCount(w.grab().toImage(), 9) > 8);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-deactivated.png"));
            // openOn() is not used here, so the test closes the window itself; forms::open() below
            // does not return before that.
            click(w.cmdhaetta);
        });
        QVERIFY(forms::open(forms::keys::frmTengjaFasteign, QStringLiteral("100345"), QStringLiteral("L100345"),
                            QStringLiteral("2012345"), QStringLiteral("4011234")));
        QVERIFY(shown);
        // Fails if the client asked for anything that the sample world has no reply to, which the
        // checks on the lists might not show.
        QVERIFY(client.allAnswered());
    }
};

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The generated moc source
// is included below it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestFrmTengjaFasteign)
#include "tst_frmtengjafasteign.moc"
