// The error search before a parcel's work is confirmed: the error list in
// the check list, the component changes, and which confirmation the user
// is left with, through the deed book, the hand-over class, linked records,
// the server's test and pending actions.

#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "handover/comparisons.h"
#include "handover/frmFlokkar.h"
#include "handover/frmVilla.h"
#include "parcels/parceltests.h"
#include "properties/villuleit.h"
#include "records/recordvars.h"
#include "support/dialoganswerer.h"
#include "support/recordinglink.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using handover::frmVilla;

namespace {

// Request text for the error list: user number 312, then the parcel number 100345. The tests set
// core::gNotandanumer to 312 before searching; with any other number the search would send a text
// that this script does not name.
const QString Villuleit100345 = QStringLiteral("312;100345;");

// The classes offered, as the hand-over's classification reads them.
ServerScript flokkar()
{
    // The decision cases pick only ESK and BYG, the two rows whose last field is 1. An empty text
    // for request 752 matches the class request, which carries no parcel number.
    return on(752, QString())
        .row(QStringLiteral("20;Eignaskipti;20;-1;"))
        .row(QStringLiteral("ESK;Eignaskiptayfirlýsing;23;1;"))
        .row(QStringLiteral("30;Breytingar á landeign;30;-1;"))
        .row(QStringLiteral("BYG;Breytt byggingarstig;31;1;"));
}

// The parcel's component changes as the comparison reads them: none listed,
// or (changes -1) one changed component.
ServerScript stofnhlutar(int changes)
{
    // Only -1 gives rows, closed by the && row. Any other value gives a plain status 0 with no
    // rows, which is why the cases without changes pass 0.
    if (changes == -1)
        return on(640, QStringLiteral("100345;"))
            .row(QStringLiteral("0;1;Matshluti 01"))
            .row(QStringLiteral("1;2;Birt stærð breytt"))
            .row(QStringLiteral("&&"));
    return on(640, QStringLiteral("100345;")).status(0);
}

// What every search here meets unless a case says otherwise: confirmations
// open, the deed book not confirmed, no pending action, the test accepted,
// the parcel classed BYG with no linked records.
ServerScript grunnur()
{
    // Cases append their own answers behind these and count on the later answer to the same
    // request being used, for example on(118).error(9999) over the status 0 given here. Keep this
    // block first when joining scripts.
    return on(841).row(QStringLiteral("0")) + on(118).status(0) + on(721).row(QStringLiteral("&&&")) +
           on(117).status(0) + flokkar() + on(611).status(0) +
           on(311, QStringLiteral("100345;")).row(QStringLiteral(";BYG;;;0;0;;")) + stofnhlutar(0);
}

// The search's neighbours: the real component comparison, and the check
// list's confirmations, recorded as they are asked for.
struct Neighbours {
    // One entry for each call of the confirmation opener, written as index|parcel|shown text. The
    // search must leave it empty, since confirming is left to the user.
    QStringList confirmed;
    Neighbours()
    {
        handover::registerComparisons();
        // The opener keeps the address of this object, so a Neighbours has to stay in scope for as
        // long as a search can run. The openers themselves are dropped in cleanup.
        forms::setOpener(forms::keys::frmVilla_butBod, [this](int index, QString landnr, QString shown) {
            confirmed << QStringLiteral("%1|%2|%3").arg(index).arg(landnr, shown);
        });
        // Must come after the two registrations above: the search registers its own opener only
        // when both neighbours are there, as offeredWithItsNeighbours shows.
        properties::registerErrorSearch();
    }
};

// Turns the list into "key=text" strings so one comparison covers keys, texts and order. The grid
// counts its items from 1, hence the loop from 1 up to and including Count().
QStringList keysAndTexts(const grid::ListView& l)
{
    QStringList t;
    for (int i = 1; i <= l.Count(); ++i)
        t << l.Item(i)->Key() + u'=' + l.Item(i)->Text();
    return t;
}

} // namespace

// Each search runs against scripted answers, and the tests then read the check list's rows, its
// two confirmation buttons butBod[2] and butBod[5], and the requests the server received.
class TestVilluleit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, also after a failed check.
    // The check list is a single registered window, so one left loaded would carry its rows and
    // button states into the next case.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
        records::resetRecordState();
        handover::resetHandoverState();
    }

    // The rows by kind: headings bold with a blank line before all but the
    // first, errors red and numbered apart, TABs opened up except in
    // headings. An error stops both confirmations without asking anything.
    void errorRows()
    {
        // The &&& row ends the reading, so the last row must not reach the list although the
        // server sends it.
        WindowFixture fx(grunnur() + on(292, Villuleit100345)
                                         .row(QStringLiteral("C;Matshluti\t01"))
                                         .row(QStringLiteral("V;Vantar\tnotkun"))
                                         .row(QStringLiteral("C;Matshluti 02"))
                                         .row(QStringLiteral("B;Blá\tlína"))
                                         .row(QStringLiteral("&&&"))
                                         .row(QStringLiteral("A;ekki lesin")));
        core::gNotandanumer = 312;
        Neighbours n;
        // Goes through the registered opener instead of calling properties::Villuleit directly, so
        // the registration and its argument order are tested as well.
        QVERIFY(forms::open(forms::keys::Villuleit, QStringLiteral("100345"), QStringLiteral("L100345")));
        frmVilla* v = forms::loadedInstance<frmVilla>();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("L100345 - Villuleit"));
        QCOMPARE(forms::windowTag(v->lbLandnr), QStringLiteral("100345"));
        QCOMPARE(v->lbLandnr->text(), QStringLiteral("L100345"));
        const grid::ListView& l = *v->Lstvilla;
        // K keys carry the row's position in the list, while V keys have a count of their own. The
        // error stands second but is V1, so the blank line after it is K3 and the next heading K4.
        // A TAB outside headings becomes four spaces.
        QCOMPARE(keysAndTexts(l), (QStringList{"K1=Matshluti\t01", "V1=Vantar    notkun",
                                               "K3= ", "K4=Matshluti 02", "K5=Blá    lína"}));
        QVERIFY(l.Item(1)->Bold());
        QVERIFY(!l.Item(2)->Bold());
        QCOMPARE(l.Item(2)->ForeColor(), QColor(Qt::red));
        QVERIFY(l.Item(4)->Bold());
        QCOMPARE(l.Item(5)->ForeColor(), QColor(Qt::blue));
        // The component comparison is asked for exactly once, with the parcel number alone, even
        // though the list holds an error.
        QCOMPARE(fx.server.texts(640), QStringList{"100345;"});
        // With an error in the list butBod[2] stays in sight but disabled, while butBod[5] is
        // hidden as well as disabled.
        QVERIFY(v->butBod[2]->isVisible());
        QVERIFY(!v->butBod[2]->isEnabled());
        QVERIFY(!v->butBod[5]->isVisible());
        QVERIFY(!v->butBod[5]->isEnabled());
        // The error decides the outcome, so the search must not go on to ask whether confirmations
        // are open (841), which classes there are (752) or for the server's test (117).
        const QStringList sent = fx.server.requestLines();
        for (const QString& s : sent)
            QVERIFY2(!s.startsWith(QLatin1String("117")) && !s.startsWith(QLatin1String("752")) &&
                         !s.startsWith(QLatin1String("841")),
                     qPrintable(s));

        // The search itself confirms nothing.
        QVERIFY(n.confirmed.isEmpty());

        // A second search refills the same window.
        fx.server.clearReceived();
        properties::Villuleit(QStringLiteral("100345"), QStringLiteral("L100345"));
        // The same window pointer shows that no second check list was made. The count would be 10
        // instead of 5 if the old rows were not removed first.
        QCOMPARE(forms::loadedInstance<frmVilla>(), v);
        QCOMPARE(l.Count(), 5);
    }

    // Which confirmation is left, case by case.
    void decision_data()
    {
        // The script is appended to the common answers, and changes goes to stofnhlutar. Picks
        // holds one class for each time the picker is shown, an empty one closing it. Sent and
        // notSent are beginnings of request lines, and an empty panel text means the panel is not
        // checked.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<bool>("intoRegister");
        QTest::addColumn<bool>("commissionerShown");
        QTest::addColumn<bool>("commissioner");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("notSent");
        QTest::addColumn<QString>("panel");

        // Clean holds only the end row. Heading holds a C row and no end row, so its cases also
        // show that a heading is not an error and that a list may simply stop.
        const QString clean = on(292, Villuleit100345).row(QStringLiteral("&&&")).text();
        const QString heading = on(292, Villuleit100345).row(QStringLiteral("C;Villuleit")).text();
        // ESK leads to butBod[5], which is enabled only after the server's test (117) and the
        // pending actions (721) have both been asked. With no component changes the deed book
        // (118) is left alone.
        QTest::newRow("clean, class ESK") << clean << 0 << QStringList{"ESK"} << false << true << true
                                          << QStringList{"841", "752", "117 312;100345;ERR;", "721 100345;"}
                                          << QStringList{"118", "457"} << "";
        // The 57 in the sixth field of the 311 answer is what request 457 is sent with. Of the
        // three linked parcels 100346 has no action and 100347 has one, which settles the matter,
        // so 100348 must not be asked about.
        QTest::newRow("class BYG, a linked record handed to the commissioner")
            << heading + on(311, QStringLiteral("100345;")).row(QStringLiteral(";BYG;;;0;57;;")).text() +
                   on(457, QStringLiteral("57;"))
                       .row(QStringLiteral("100346;x;01;a;b;c;d"))
                       .row(QStringLiteral("100347;x;01;a;b;c;d"))
                       .row(QStringLiteral("100348;x;01;a;b;c;d"))
                       .text() +
                   onMatch(721, QStringLiteral("^100347;"))
                       .row(QStringLiteral("Afhent;01;305"))
                       .row(QStringLiteral("&&&"))
                       .text()
            << 0 << QStringList{"BYG"} << false << true << true
            << QStringList{"457 57;", "117 312;100345;ERR;"} << QStringList{"721 100348;"} << "";
        // The common 311 answer has 0 in the sixth field, so 457 is not sent. The work goes
        // straight to butBod[2], without the server's test.
        QTest::newRow("class BYG, no linked records")
            << heading << 0 << QStringList{"BYG"} << true << false << false << QStringList{"311 100345;"}
            << QStringList{"457", "117"} << "";
        // Error 9999 on request 118 is the answer for a confirmed deed. It settles the choice by
        // itself, so neither 841 nor the class picker is needed, but the server's test still is.
        QTest::newRow("changes, confirmed in the deed book")
            << clean + on(118).error(9999).text() << -1 << QStringList{} << false << true << true
            << QStringList{"118 100345;", "117 312;100345;ERR;"} << QStringList{"841", "752"} << "";
        // Status 0 on 118 means not confirmed, and the search carries on as it does for a parcel
        // without changes: 841 is asked and the user picks a class.
        QTest::newRow("changes, not in the deed book")
            << clean << -1 << QStringList{"BYG"} << true << false << false
            << QStringList{"118 100345;", "841"} << QStringList{"117"} << "";
        QTest::newRow("deed book check fails")
            << clean + on(118).status(3).text() << -1 << QStringList{} << false << false << false
            << QStringList{"118 100345;"} << QStringList{"841", "117"} << "";
        // The 1 replaces the common 0 on request 841. The search stops there, before any class is
        // offered, and tells the user in the panel.
        QTest::newRow("confirmations closed")
            << clean + on(841).row(QStringLiteral("1")).text() << 0 << QStringList{} << false << false
            << false << QStringList{"841"} << QStringList{"752", "117", "721"}
            << "Lokað er fyrir staðfestingar sem stendur";
        // A refused test leaves butBod[5] visible but disabled, and the reason is fetched with
        // request 738.
        QTest::newRow("test refused")
            << clean + on(117).error(239).text() + on(738).row(QStringLiteral("Villa í prófun")).text() << 0
            << QStringList{"ESK"} << false << true << false
            << QStringList{"117 312;100345;ERR;", "738 100345;%;108;"} << QStringList{} << "";
        // The pattern is anchored at both ends so that it matches only the request for the parcel
        // itself. The test is accepted here, and the pending action alone keeps butBod[5]
        // disabled.
        QTest::newRow("actions pending") << clean + onMatch(721, QStringLiteral("^100345;$"))
                                                        .row(QStringLiteral("Uppgjör vantar;02;301"))
                                                        .row(QStringLiteral("&&&"))
                                                        .text()
                                         << 0 << QStringList{"ESK"} << false << true << false
                                         << QStringList{"117 312;100345;ERR;"} << QStringList{} << "";
        QTest::newRow("no class offered")
            << clean + on(752, QString()).text() << 0 << QStringList{} << false << false << false
            << QStringList{"752"} << QStringList{"117"} << "Vantar flokkun á afhendingu";
        // Closing the picker writes the panel message and brings the picker up again. Both
        // showings are counted, so the two picks must be used up.
        QTest::newRow("picker closed, asked again")
            << clean << 0 << QStringList{"", "BYG"} << true << false << false << QStringList{"752"}
            << QStringList{"117"} << "Vantar flokkun á afhendingu";
    }
    void decision()
    {
        QFETCH(QString, script);
        QFETCH(int, changes);
        QFETCH(QStringList, picks);
        QFETCH(bool, intoRegister);
        QFETCH(bool, commissionerShown);
        QFETCH(bool, commissioner);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, notSent);
        QFETCH(QString, panel);
        WindowFixture fx(grunnur() + stofnhlutar(changes) + script);
        core::gNotandanumer = 312;
        Neighbours n;
        // The picker takes the picks in turn; any other box is answered
        // with its first button.
        int shownPicker = 0;
        QStringList boxes;
        // Eight answers are more than any case uses. Those left over are removed by the clear()
        // after the search.
        for (int i = 0; i < 8; ++i)
            fx.answerer.push([&](QDialog& d) {
                auto* f = qobject_cast<handover::frmFlokkar*>(&d);
                if (!f) {
                    boxes << d.windowTitle();
                    DialogAnswerer::click(d, d.findChildren<QPushButton*>().value(0)->text());
                    return;
                }
                // value() gives an empty string past the end of the list, so an unexpected extra
                // picker is closed, and the count check afterwards reports it.
                const QString pick = picks.value(shownPicker++);
                if (pick.isEmpty()) {
                    f->reject();
                    return;
                }
                f->Flokkview->clearSelection();
                QTreeWidgetItem* node = f->hnutur(pick);
                QVERIFY(node);
                node->setSelected(true);
                click(f->OKButton);
            });
        RecordingLink link;
        // The global link points at a local object during the search. It is put back before the
        // first check, because a failing check returns from the function at once and would leave
        // the pointer dangling.
        core::MainWindowLink* fyrri = &core::mainWindowLink();
        core::setMainWindowLink(&link);
        properties::Villuleit(QStringLiteral("100345"), QStringLiteral("L100345"));
        core::setMainWindowLink(fyrri);
        fx.answerer.clear();
        QCOMPARE(shownPicker, picks.size());
        frmVilla* v = forms::loadedInstance<frmVilla>();
        QVERIFY(v);
        QCOMPARE(v->butBod[2]->isEnabled(), intoRegister);
        // isVisibleTo(v) asks whether the button would show together with its window, so the
        // result does not depend on the window itself being on screen.
        QVERIFY(v->butBod[2]->isVisibleTo(v));
        QCOMPARE(v->butBod[5]->isVisibleTo(v), commissionerShown);
        QCOMPARE(v->butBod[5]->isEnabled(), commissioner);
        const QStringList got = fx.server.requestLines();
        for (const QString& s : sent) {
            bool found = false;
            for (const QString& g : got)
                found = found || g.startsWith(s);
            QVERIFY2(found, qPrintable(s + u'|' + got.join(u'|')));
        }
        for (const QString& s : notSent)
            for (const QString& g : got)
                QVERIFY2(!g.startsWith(s), qPrintable(g));
        if (!panel.isEmpty())
            QVERIFY2(link.events.contains(QStringLiteral("panel:") + panel),
                     qPrintable(link.events.join(u'|')));
        // The failure is also written as the last row of the check list. The text names SQLCODE
        // -1, not the status 3 that the script returned.
        if (QByteArray(QTest::currentDataTag()) == "deed book check fails")
            QCOMPARE(v->Lstvilla->Item(v->Lstvilla->Count())->Text(),
                     QStringLiteral("chkThinglyst skilar villu SQLCODE = -1"));
    }

    // A refused error list is told once, in the request sender's box, and
    // leaves the check list as it was.
    void listRefused()
    {
        WindowFixture fx(grunnur() + on(292, Villuleit100345).error(239));
        core::gNotandanumer = 312;
        Neighbours n;
        // The window is made beforehand and given a title of its own, so that any change by the
        // refused search can be seen.
        frmVilla& v = forms::instance<frmVilla>();
        v.setWindowTitle(QStringLiteral("Fyrri"));
        fx.answerer.pushClick(Ok);
        properties::Villuleit(QStringLiteral("100345"), QStringLiteral("L100345"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("sqlvilla 239"));
        QCOMPARE(fx.answerer.shown().constLast().buttons, QStringList{Ok});
        QCOMPARE(v.windowTitle(), QStringLiteral("Fyrri"));
        QVERIFY(!v.isVisible());
        // The search ends at the refusal, before the component comparison is asked for.
        QVERIFY(fx.server.texts(640).isEmpty());
    }

    // The search is offered only with the check list's confirmations and
    // the component comparison, which the real registrations fill.
    void offeredWithItsNeighbours()
    {
        // Cleanup or a fresh start has left no openers, so this call finds neither neighbour and
        // must register nothing.
        properties::registerErrorSearch();
        QVERIFY(!forms::hasOpener(forms::keys::Villuleit));
        app::registerAllWindows();
        QVERIFY(forms::hasOpener(forms::keys::frmVilla_butBod));
        QVERIFY(forms::hasOpener(forms::keys::BeraSamanStofnhluta));
        QVERIFY(forms::hasOpener(forms::keys::Villuleit));
    }
};

QTEST_MAIN(TestVilluleit)
#include "tst_villuleit.moc"
