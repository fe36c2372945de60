/*
 * Drives the parcel editor's "Eyða stofnhl." button against a scripted server and checks the
 * requests sent, the dialogs shown and which windows are left. The first tests build a small world
 * with WindowFixture, open the editor directly and compare server traffic; the last two use the
 * sample world, one by way of the search list and the valuation window. Dialogs are answered by
 * handlers queued before the click that opens them, so a test reads its results once the click has
 * returned. Openers, windows and record variables are shared by the whole process, which is why
 * the tests register their windows anew and unload them afterwards.
 */
#include "editorworld.h"

#include "forms/openerkeys.h"
#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmEydaStofnhl.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelopeners.h"
#include "parcels/parceltests.h"
#include "parcels/parcelwindows.h"
#include "records/recordvars.h"
#include "search/searchwindows.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"
#include "valuation/valuationwindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace parcels;

namespace {

// Null when no editor is loaded, so the tests use it both to reach the window and to prove that it
// has gone.
frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

// L100345 as the deletion sees it: listed, free, deletable.
ServerScript deletionWorld()
{
    // Replies are matched on the request number and its parameters. The single 666 row is the
    // deletion reason: "14:Tvískráning;0" comes back in the 665 request as "14;Tvískráning ;",
    // code and text split at the colon.
    return on(667, QStringLiteral("100345;"))
               .row(QStringLiteral("Landeign\tHeitisnr.\tHeiti\t\t\t;0;7;H;"))
               .row(QStringLiteral("100345\t4011234\tMelavegur 3\t\t\t;0;15;L;")) +
           on(666, QStringLiteral("STOFNHL;E;")).row(QStringLiteral("14:Tvískráning;0")) +
           on(114, QStringLiteral("312;KORVALE;STADFESTA_STOFNHLUTA;L;100345;")).status(1) +
           on(712, QStringLiteral("100345;")).status(0) + on(665).status(0) +
           on(315, QStringLiteral("TIMABIL;")).row(QStringLiteral("1;Síðasta ár")) + on(746).status(0);
}

} // namespace

class TestFrmStofn2Deletion : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row. Clearing the openers
    // matters because originReports expects its buttons disabled until it has set the report
    // openers itself.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
        forms::clearOpeners();
    }
    void cleanup() { unloadAllWindows(); }

    // A new parcel has no land number: "Eyða st&ofnhl." sends nothing and
    // the editor stays.
    void deleteWithoutLandNumber()
    {
        WindowFixture fx(editorWorld());
        registerParcelEditor();
        opnaNyjaLandeign();
        frmStofn2* w = editor();
        QVERIFY(w && w->butEydaStofnhl->isEnabled());
        // Opening the editor talks to the server too; those requests are dropped so that the empty
        // list below speaks for the click alone.
        fx.server.clearReceived();
        click(w->butEydaStofnhl);
        QVERIFY(fx.expectSent({}));
        QVERIFY(editor());
    }

    void deleteThenUnload_data()
    {
        QTest::addColumn<bool>("deletes");
        QTest::newRow("deleted") << true;
        QTest::newRow("left") << false;
    }

    // The editor opens the deletion of its parcel and goes whatever was done
    // there; a deleted parcel leaves the parcel list.
    void deleteThenUnload()
    {
        QFETCH(bool, deletes);
        WindowFixture fx(editorWorld() + deletionWorld());
        registerParcelEditor();
        frmVLand& listi = forms::instance<frmVLand>();
        // Two rows show which one goes: after deleting L100345 in row 1, L100350 has to move up
        // into its place. When the dialog is left, both rows stay.
        listi.sprLand->setMaxRows(2);
        listi.sprLand->SetText(colLnr, 1, QStringLiteral("L100345"));
        listi.sprLand->SetText(colLnr, 2, QStringLiteral("L100350"));
        QVERIFY(listi.sprLand->SetActiveCell(colLnr, 1));
        frmStofn2& w = openL100345();
        fx.server.clearReceived();
        // Queued before the click, since the dialog runs while the click is still being handled. A
        // QCOMPARE that fails in here returns from the handler only, not from the test. The cast
        // to a reference throws if some other dialog comes up.
        fx.answerer.push([deletes](QDialog& d) {
            auto& eyding = dynamic_cast<frmEydaStofnhl&>(d);
            QCOMPARE(eyding.windowTitle(), QStringLiteral("Eyða stofnhluta L100345"));
            if (!deletes) {
                click(eyding.butTilbaka);
                return;
            }
            // The scripted world offers one reason, so index 0 is 14, Tvískráning.
            eyding.cmbDelSkyr->setCurrentIndex(0);
            click(eyding.butEyda);
        });
        click(w.butEydaStofnhl);
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.first(), QStringLiteral("667 100345;"));
        // Compared with the flag, this covers both data rows: the 665 request is the last one sent
        // after a deletion, and must not be last when the dialog was left. The blank after the
        // reason stands before the details, which are empty here.
        QCOMPARE(sent.last().startsWith(QStringLiteral("665 100345;312;14;Tvískráning ;")), deletes);
        QVERIFY(!editor());
        QCOMPARE(listi.sprLand->MaxRows(), deletes ? 1 : 2);
        QCOMPARE(listi.sprLand->GetText(colLnr, 1),
                 deletes ? QStringLiteral("L100350") : QStringLiteral("L100345"));
    }

    // The origin reports wait for the printing; with it they print the
    // parcel's land number, key and shown.
    void originReports()
    {
        WindowFixture fx(editorWorld());
        registerParcelEditor();
        frmStofn2* w = &openL100345();
        QVERIFY(!w->record->cmdStofn->isEnabled());
        QVERIFY(!w->record->cmdAdurStofnad->isEnabled());
        // The editor is closed and opened again because the openers set below are to be seen by a
        // newly opened window.
        forms::unloadWindow(w);

        QStringList printed;
        for (const auto* report :
             {&forms::keys::PrentaUpprunaLandeignar, &forms::keys::PrentaTekidUrLandeign})
            forms::setOpener(*report, [&printed, name = report->name](QString landnr, QString birt) {
                printed << QLatin1String(name) + u' ' + landnr + u' ' + birt;
            });
        w = &openL100345();
        QVERIFY(w->record->cmdStofn->isEnabled());
        QVERIFY(w->record->cmdAdurStofnad->isEnabled());
        QCOMPARE(w->record->cmdStofn->text(), QStringLiteral("Uppruni"));
        QCOMPARE(w->record->cmdAdurStofnad->text(), QStringLiteral("Úrtekið"));
        // The text holds two blanks before "því", and contains() compares them exactly.
        QVERIFY(w->record->cmdStofn->toolTip().contains(QStringLiteral("tekin ásamt  því")));
        click(w->record->cmdStofn);
        click(w->record->cmdAdurStofnad);
        QCOMPARE(printed, (QStringList{"PrentaUpprunaLandeignar 100345 L100345",
                                       "PrentaTekidUrLandeign 100345 L100345"}));
    }

    // The user's road in the sample world: Melavegur 3b, split from
    // Melavegur 3, found in the register by its number, taken into the
    // working database from its valuation parts, opened by "Stofn&uppl."
    // and deleted: listed with its series, the origin reminded of its size,
    // and the parcel's windows gone. Every request is answered.
    void sampleWorldRoad()
    {
        SampleClient client;
        parcels::registerParcelWindows();
        search::registerSearchWindows();
        valuation::registerValuationWindows();
        QVERIFY(client.start());
        DialogAnswerer& answerer = client.answerer;

        parcels::opnaSkraningarlista([](grid::SpreadGrid& grid) {
            parcels::fyllaSkraningarlista(grid, QStringLiteral("L213457"), 646);
        });
        frmVLand& listi = forms::instance<frmVLand>();
        QCOMPARE(listi.sprLand->GetText(colLandnr, 1), QStringLiteral("213457"));
        QVERIFY(listi.sprLand->SetActiveCell(1, 1));
        click(listi.Command1);
        valuation::frmVMhl* hlutar = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hlutar && hlutar->isVisible());
        QVERIFY(hlutar->butVinnug->isEnabled());
        click(hlutar->butVinnug);
        QCOMPARE(hlutar->stada(), valuation::frmVMhl::Stada::Vinnugrunnur);
        click(hlutar->butStofnhl);
        frmStofn2* w = editor();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Breyta landeign L213457"));
        QVERIFY(w->butEydaStofnhl->isEnabled());

        bool skjamynd = false;
        answerer.push([&](QDialog& d) {
            auto& eyding = dynamic_cast<frmEydaStofnhl&>(d);
            QVERIFY(eyding.butEyda->isEnabled());
            // The reason is found by its text, so its place in the list does not matter; findText
            // gives -1 if it is missing, which would leave nothing selected.
            eyding.cmbDelSkyr->setCurrentIndex(
                eyding.cmbDelSkyr->findText(QStringLiteral("12:Röng skráning")));
            type(eyding.txtNanar, QStringLiteral("Skráð tvisvar"));
            // Waits for the dialog to be painted, judged by at least 8 colours in its image,
            // before the screenshot is saved. The flag is checked after the click, which also
            // proves that this handler ran.
            skjamynd = QTest::qWaitFor([&eyding] { return colourCount(eyding.grab().toImage(), 8) >= 8; });
            saveScreenshot(eyding, QStringLiteral("frmeydastofnhl.png"));
            click(eyding.butEyda);
        });
        // Two more dialogs follow the deletion, the series and then the reminder about the origin,
        // and are answered in that order.
        answerer.pushClick(Ok);
        answerer.pushClick(Ok);
        client.srv.clearReceived();
        click(w->butEydaStofnhl);
        QVERIFY(skjamynd);
        // Counted from the end, so dialogs shown earlier do not shift the two that matter.
        const int n = int(answerer.shown().size());
        QCOMPARE(answerer.shown().at(n - 2).title, QStringLiteral("Sería 88"));
        QCOMPARE(answerer.shown().at(n - 1).text,
                 QStringLiteral("Ath að laga stærð upprunalandeignar(100345)"));
        const QStringList sent = client.srv.requestLines();
        // Reason and typed details are joined by a blank: "Röng skráning" and "Skráð tvisvar"
        // become one field after code 12.
        QVERIFY(sent.contains(QStringLiteral("665 213457;312;12;Röng skráning Skráð tvisvar;")));
        QVERIFY(sent.contains(QStringLiteral("722 100345;*;304;")));
        QVERIFY(!editor());
        QVERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        QCOMPARE(records::gLandeignarhamur, records::LandeignEytt);
        QVERIFY(client.allAnswered());
    }

    // The sample world's Melavegur 11 has a registered lease: its deletion
    // is a notice, handed over to the agency as the sample user may not
    // register it.
    void sampleWorldNotice()
    {
        WindowFixture fx(sampleWorld());
        registerParcelEditor();
        signInAs312();
        records::gValinLandeign.BirtLandnr = QStringLiteral("L100356");
        BreytaLandeign(QStringLiteral("100356"));
        frmStofn2* w = editor();
        QVERIFY(w && w->isVisible());
        QString texti;
        // Starts as true so that the check for a disabled button fails if the handler did not run.
        bool eyda = true;
        fx.answerer.push([&](QDialog& d) {
            auto& eyding = dynamic_cast<frmEydaStofnhl&>(d);
            eyda = eyding.butEyda->isEnabled();
            texti = eyding.butTilkSysl->text();
            eyding.cmbDelSkyr->setCurrentIndex(eyding.cmbDelSkyr->findText(QStringLiteral("14:Tvískráning")));
            // Cleared inside the dialog, after it has loaded and the reason is chosen, so that the
            // list below holds only what the button sends and what follows it.
            fx.server.clearReceived();
            click(eyding.butTilkSysl);
        });
        click(w->butEydaStofnhl);
        QVERIFY(!eyda);
        QCOMPARE(texti, QStringLiteral("Senda VKR til eyðingar"));
        // The order counts: the 257 request has to lie between 109 with "1" and 109 with "0". No
        // 665 may appear, as the parcel is handed over and not deleted here.
        QVERIFY(fx.expectSent({{720, "100356;0;"},
                               {768, "100356;312;14;Tvískráning ;"},
                               {109, "1"},
                               {257, "312;100356;0;Tvískráning ;SAL; ;"},
                               {109, "0"}}));
        QVERIFY(!editor());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFrmStofn2Deletion)
#include "tst_frmstofn2deletion.moc"
