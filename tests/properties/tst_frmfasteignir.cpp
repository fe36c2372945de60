// The property list of one valuation part: what it lists and ticks, the
// properties it creates out of chosen ones, its refusals, and the road to
// it from a land right through the real menus.

#include "app/registerwindows.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "properties/frmFasteignir.h"
#include "properties/linkinglists.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmLandRett.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

using properties::frmFasteignir;

namespace {

// The answerer picks a button by its full text, so the ampersand that marks the shortcut letter
// belongs to it.
const QString Yes = QStringLiteral("&Já");

// The sample data plus a success answer for the two requests a creation sends, 787 and 886. Tests
// append their own answers after this text and expect those to be used instead: the refusals case
// adds an 886 error although 886 already succeeds here.
QString world()
{
    return sampleScenario(QStringLiteral("regtable-properties.txt")) + QString(on(787).status(0)) +
           QString(on(886).status(0));
}

// List items count from 1, so the loop runs up to and including Count(). The order is the list's
// own, which lets callers compare order as well as content.
QStringList texts(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Text();
    return out;
}

QStringList selected(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        if (list.Item(i)->isSelected())
            out << list.Item(i)->Text();
    return out;
}

// The texts of the message boxes alone: the first window the answerer records is the property list
// opened by openOn, and mid(1) drops it.
QStringList boxTexts(const WindowFixture& fx)
{
    QStringList out;
    for (const auto& d : fx.answerer.shown().mid(1))
        out << d.text;
    return out;
}

// Opens the list of part `mhlnr` of L100350 through its opener and runs
// `check` on it while it is shown; closes it after.
void openOn(WindowFixture& fx, const std::function<void(frmFasteignir&)>& check,
            const QString& mhlnr = QStringLiteral("02"))
{
    // Without this flag a list that never appeared would skip every check inside the handler and
    // the test would still pass.
    bool shown = false;
    // Queued before the list is opened, because the handler runs while forms::open is still
    // waiting for the window to close.
    fx.answerer.push([&](QDialog& d) {
        shown = true;
        auto& w = static_cast<frmFasteignir&>(d);
        // The list is the current action window only while it is open; the last line of openOn
        // checks that closing it clears the pointer.
        QCOMPARE(grid::gAdgerdargluggi, static_cast<grid::ActionWindow*>(&w));
        check(w);
        // A failed comparison inside `check` returns from `check` alone, so the window is still
        // closed here. A check that has closed it already is left alone.
        if (w.isVisible())
            click(w.cmdtilbaka);
    });
    QVERIFY(forms::open(forms::keys::frmFasteignir, QStringLiteral("100350"), QStringLiteral("L100350"),
                        mhlnr, QStringLiteral("Reykjavíkurborg")));
    QVERIFY(shown);
    QCOMPARE(grid::gAdgerdargluggi, nullptr);
}

} // namespace

class TestFrmFasteignir : public QObject {
    Q_OBJECT
private slots:
    // Registered once for the class: openOn opens the list by its key and needs the opener in
    // place.
    void initTestCase()
    {
        properties::registerPropertyList();
        core::gNotandanumer = 312;
        core::gSkrifheimild = 1;
    }

    // Inactive properties never show; other parts' only with the box ticked;
    // a list that begins with another parcel's property is ticked, its box
    // hidden and that property selected.
    void listing_data()
    {
        // An empty `reply` keeps the sample scenario's answer; otherwise each line of it becomes
        // one row of the 537 reply.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("own part") << QString() << QStringList{"F2012381", "F2012382"} << false
                                  << QStringList{"F2012381"};
        // The window is opened for 100350, but the first row lies on 100345, so the box is
        // expected ticked and F2012345 selected. F2012380 is on the right parcel and part, yet its
        // leading 2 keeps it out of the list.
        QTest::newRow("another parcel first")
            << QStringLiteral(
                   "1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345\n"
                   "1;2012381;02;Melavegur 5;1100;Einbýlishús;4011250;100350;L100350;F2012381\n"
                   "2;2012380;02;Melavegur 5;1100;Einbýlishús;4011250;100350;L100350;F2012380\n&&&&")
            << QStringList{"F2012345", "F2012381"} << true << QStringList{"F2012345"};
        // Only the end marker arrives: no rows and no selection, yet the box is expected ticked.
        QTest::newRow("nothing") << QStringLiteral("&&&&") << QStringList{} << true << QStringList{};
    }
    void listing()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, listed);
        QFETCH(bool, ticked);
        QFETCH(QStringList, chosen);
        QString scenario = world();
        if (!reply.isEmpty()) {
            auto r = on(537, "100350;2;100350;");
            for (const QString& row : reply.split(u'\n'))
                r.row(row);
            scenario += QString(r);
        }
        WindowFixture fx(scenario);
        openOn(fx, [&](frmFasteignir& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Fasteignir fyrir mhl 02"));
            QCOMPARE(texts(*w.lstvFasteignir()), listed);
            QCOMPARE(w.chksjaadramhl->isChecked(), ticked);
            QCOMPARE(selected(*w.m_lstvFasteignir), chosen);
            QCOMPARE(w.birtLandnr(), QStringLiteral("L100350"));
            QCOMPARE(w.sveitarfelag(), QStringLiteral("Reykjavíkurborg"));
            QVERIFY(!w.cmdvottord->isEnabled());
        });
        // Part "02" is sent as 2, without its leading zero. The request is the same in all the
        // data rows and is sent once, so a box ticked by the load itself causes no second read.
        fx.expectSent({{537, QStringLiteral("100350;2;100350;")}});
    }

    // Ticking the box lists every part's properties, inactive still not.
    void allParts()
    {
        WindowFixture fx(world());
        openOn(fx, [&](frmFasteignir& w) {
            click(w.chksjaadramhl);
            QCOMPARE(texts(*w.lstvFasteignir()), (QStringList{"F2012381", "F2012382", "F2012384"}));
            click(w.chksjaadramhl);
            QCOMPARE(texts(*w.lstvFasteignir()), (QStringList{"F2012381", "F2012382"}));
        });
        // One read on opening and one for each of the two clicks. The text sent does not change
        // with the box, so other parts' properties are sorted out by the window and not by the
        // server.
        QCOMPARE(fx.server.requestLines().count(QStringLiteral("537 100350;2;100350;")), 3);
    }

    // One origin: its number in the single-origin field and the list, the
    // part's marking on the new property, the list read again.
    void createFromOne()
    {
        // No row is chosen here: the list opens with F2012381 selected, and that becomes the
        // origin.
        WindowFixture fx(world());
        openOn(fx, [&](frmFasteignir& w) {
            // Drops the 537 of the opening, so that the expected list holds the creation's own
            // requests, ending with the re-read.
            fx.server.clearReceived();
            fx.answerer.pushClick(Yes);
            click(w.cmdNyFasteign);
            fx.expectSent({{787, QStringLiteral("1;8;2012381#;")},
                           {886, QStringLiteral("0;100350;4011250;2012381;02;1100;Einbýlishús;0; ;NYF;1;")},
                           {537, QStringLiteral("100350;2;100350;")}});
        });
        // Index 0 is the list window, index 1 the question. The question names the property with
        // its F, while the requests carry the bare number 2012381.
        QCOMPARE(fx.answerer.shown().at(1).text,
                 QStringLiteral("Stofna fasteign uppúr eftirfarandi fasteignum F2012381"));
    }

    // What stops a creation, and what the user is told.
    void refusals_data()
    {
        // `extra` is appended to the sample answers; `sent886` is how many creation requests leave
        // before the refusal, 0 where the window itself stops it.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("select"); // -1 none selected
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sent886");
        QTest::newRow("none selected") << QString() << -1 << QStringLiteral("Ekkert valið sem uppruni") << 0;
        // The same property as in the sample, but its row begins with 0 instead of 1, which makes
        // it unconfirmed.
        QTest::newRow("an unconfirmed origin")
            << QString(on(537, "100350;2;100350;")
                           .row("0;2012381;02;Melavegur 5;1100;Einbýlishús;4011250;100350;L100350;F2012381")
                           .row("&&&&"))
            << 0 << QStringLiteral("Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri fasteign.") << 0;
        // The comparison is exact, so the spaces after the error number are part of the expected
        // text.
        QTest::newRow("refused by the server")
            << QString(on(886).error(239)) << 0
            << QStringLiteral("Tókst ekki að breyta/búa til fasteign 239     ") << 1;
    }
    void refusals()
    {
        QFETCH(QString, extra);
        QFETCH(int, select);
        QFETCH(QString, message);
        QFETCH(int, sent886);
        WindowFixture fx(world() + extra);
        openOn(fx, [&](frmFasteignir& w) {
            grid::ListView& list = *w.m_lstvFasteignir;
            // The list selects its first row when it loads, so having no origin takes an explicit
            // clearing; a `select` of 0 keeps that first row.
            if (select < 0)
                list.clearSelection();
            // Answers are used in the order queued. Only the server's refusal gets as far as the
            // question, so it needs Yes and one more OK before the OK for the window's own
            // message, which every case shows.
            if (sent886) {
                fx.answerer.pushClick(Yes);
                // The request sender's own report of the server's error.
                fx.answerer.pushClick(QStringLiteral("OK"));
            }
            fx.answerer.pushClick(QStringLiteral("OK"));
            fx.server.clearReceived();
            click(w.cmdNyFasteign);
            // The last box is compared because the server's refusal shows two others before it.
            QCOMPARE(boxTexts(fx).last(), message);
            QCOMPARE(fx.server.requestLines().filter(QStringLiteral("886 ")).size(), sent886);
            // A refused creation does not read the list again.
            QCOMPARE(fx.server.requestLines().filter(QStringLiteral("537 ")).size(), 0);
        });
    }

    void screenshot()
    {
        WindowFixture fx(world());
        openOn(fx, [&](frmFasteignir& w) {
            w.resize(900, 320);
            // Retried until enough colours are drawn, so the picture is not saved from a window
            // still unpainted.
            QTRY_VERIFY(colourCount(w.grab().toImage(), 6) >= 6);
            saveScreenshot(w, QStringLiteral("frmfasteignir.png"));
        });
    }

    // The land right of L100345 (part 04) from the working parcels: its
    // "Fasteignir" lists the land right's property.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("04"));
        QVERIFY(hub);
        click(hub->butSkra);
        valuation::frmLandRett* rett = nullptr;
        // The land-right window is looked up again on each try, since it need not be loaded and
        // visible as soon as the click returns.
        QTRY_VERIFY((rett = forms::loadedInstance<valuation::frmLandRett>()) && rett->isVisible());
        QVERIFY(rett->cmdFasteignir->isEnabled());
        QStringList listed;
        QString title;
        // The handler only copies values and closes the list; they are compared after the click
        // returns. A comparison failing in here would leave the handler before the closing click.
        client.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmFasteignir&>(d);
            listed = texts(*w.lstvFasteignir());
            title = w.windowTitle();
            saveScreenshot(w, QStringLiteral("frmfasteignir-landright.png"));
            click(w.cmdtilbaka);
        });
        click(rett->cmdFasteignir);
        QCOMPARE(title, QStringLiteral("Fasteignir fyrir mhl 04"));
        QCOMPARE(listed, QStringList{QStringLiteral("F2012352")});
        QCOMPARE(grid::gAdgerdargluggi, nullptr);
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmFasteignir)
#include "tst_frmfasteignir.moc"
