// The delete dialog of a valuation part's base record: its units, the
// valuation-unit delete window for the chosen ones, and the part itself.

#include "valuation/frmsmhltesting.h"

using namespace frmsmhltesting;

// Runs the dialog that deletes a part against a scripted server and compares what it enables,
// hands on and sends. One test goes through the hub window's delete button and answers the dialogs
// from a queue; the others build the dialog directly, set its part and parcel numbers, fetch the
// units and call its methods. The opener set by skraEydingu() stands in for the unit delete
// window, and what it is given is read back through eydingar(). Windows, openers and record
// variables are shared by the whole process, so each test sets up what it needs.
class TestFrmSMhlDeletion : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    // Qt Test calls this after each test function and data row, also after a failed check, so
    // windows left open by an early return do not reach the next one.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // The delete dialog of part 02: its units, the valuation-unit delete
    // window for the chosen ones, then the part itself once none is left.
    void deletePart()
    {
        // The first 387 gets the three units, the next only status 0, so the list read again after
        // the unit window comes back empty.
        WindowFixture fx(vinnugrunnur() + base(QStringLiteral("02")) + threeUnits().then().status(0) +
                         on(388, QStringLiteral("02;100345;")).status(0));
        skraEydingu();
        opnaLista();
        frmSMhl* w = opna(QStringLiteral("02"));
        QVERIFY(w);
        QString caption;
        QStringList boldness;
        bool afram = true;
        bool eyda = false;
        // Queued before the click on butEyda, because the dialog is answered while that click is
        // still running. A failed QVERIFY in here returns from the lambda only and leaves the
        // remaining clicks undone.
        fx.answerer.push([&](QDialog& d) {
            auto& dialog = static_cast<frmEydaMhl&>(d);
            caption = dialog.windowTitle();
            grid::ListView& listi = *dialog.lstEignir;
            for (int i = 1; i <= listi.Count(); ++i)
                boldness << listi.Item(i)->Text() +
                                (listi.Item(i)->Bold() ? QStringLiteral(" bold") : QString());
            // Read before anything is clicked: handing on the units swaps the two buttons' states.
            afram = dialog.cmdAfram->isEnabled();
            eyda = dialog.cmdEyda->isEnabled();
            listi.selectAll();
            click(dialog.cmdEyda);
            QVERIFY(dialog.cmdAfram->isEnabled());
            QVERIFY(!dialog.cmdEyda->isEnabled());
            QCOMPARE(listi.Count(), 0);
            click(dialog.cmdAfram);
        });
        // Answers the second dialog, the "Mhl 02 eytt" box; the queue is used in order.
        fx.answerer.pushClick(Ok);
        // Marks where the requests of the deletion begin, so those sent while opening the windows
        // are not compared.
        const int from = fx.server.received().size();
        click(w->butEyda);
        QCOMPARE(caption, QStringLiteral("Eyða matshluta (02) Melavegur 3"));
        QCOMPARE(boldness, (QStringList{"F2012350", "F2012351 bold", "F2012352"}));
        QVERIFY(!afram);
        QVERIFY(eyda);
        // Three chosen units make one opening of the delete window, with one Eydaspredd row each.
        QCOMPARE(eydingar().size(), 1);
        const properties::EydingMatseininga& e = eydingar().constFirst();
        QCOMPARE(e.Eydaspredd.size(), 3);
        QCOMPARE(e.Eydaspredd[0].eining, QStringLiteral("2012350"));
        QCOMPARE(e.Eydaspredd[1].epilog, QStringLiteral("020102"));
        QCOMPARE(e.Eydaspredd[2].texti, QStringLiteral("Verkstæði"));
        QCOMPARE(records::gFasteignarLandnr, QStringLiteral("100345"));
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Mhl 02 eytt"));
        // The units, the units again after the delete window, the deletion itself, then the
        // parcel's list read anew.
        QCOMPARE(sentSince(fx, from),
                 (QStringList{"387 02;100345;", "387 02;100345;", "388 02;100345;", "660 1;100345;"}));
        QCOMPARE(fx.server.received().at(from).batch, 40);
        QVERIFY(!forms::loadedInstance<frmSMhl>());
        QVERIFY(!forms::loadedInstance<frmEydaMhl>());
    }

    // "Eyða &mhl" only on the server's word that the part has no units;
    // "&Eyða matseiningu" only with units to hand on and a window to take them.
    void deleteButtons_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("opener");
        QTest::addColumn<bool>("afram");
        QTest::addColumn<bool>("eyda");
        QTest::newRow("units") << "units" << true << false << true;
        QTest::newRow("units, no delete window") << "units" << false << false << false;
        QTest::newRow("none") << "none" << true << true << false;
        // Error 100 counts as an empty list, so it gives the same buttons as "none"; 239 leaves
        // unknown whether units exist, and both stay disabled.
        QTest::newRow("not found") << "100" << true << true << false;
        QTest::newRow("failed") << "239" << true << false << false;
    }
    void deleteButtons()
    {
        QFETCH(QString, reply);
        QFETCH(bool, opener);
        QFETCH(bool, afram);
        QFETCH(bool, eyda);
        WindowFixture fx(reply == "units"  ? threeUnits()
                         : reply == "none" ? on(387).status(0)
                                           : on(387).error(reply.toInt()));
        if (opener)
            skraEydingu();
        // Only this reply brings up a box; 100 is taken without one.
        if (reply == "239")
            fx.answerer.pushClick(Ok);
        frmEydaMhl d;
        // Both numbers must be set before the fetch, which builds its request from them, as in
        // "07;123456;".
        d.Mhlnr = QStringLiteral("02");
        d.Landnr = QStringLiteral("100345");
        // Emptied first, so that a text left by an earlier row cannot fail the check below.
        core::mainWindowLink().setStatusText(QString());
        d.SaekjaMatseiningarMhl();
        QCOMPARE(d.cmdAfram->isEnabled(), afram);
        QCOMPARE(d.cmdEyda->isEnabled(), eyda);
        // A part without units is no record that was not found.
        QVERIFY2(!core::mainWindowLink().statusText().contains(QStringLiteral("Fann ekki færslu")),
                 qPrintable(core::mainWindowLink().statusText()));
    }

    // One unit chosen: its values in the fields of the delete window.
    // Nothing chosen: nothing opens, but the record counts as changed.
    void deleteOneUnit()
    {
        WindowFixture fx(threeUnits() + on(core::SaekjaSveitarfelagsheiti, QStringLiteral("100345; ;L;"))
                                            .row(QStringLiteral("Reykjavíkurborg")));
        skraEydingu();
        frmEydaMhl d;
        d.Mhlnr = QStringLiteral("02");
        d.Landnr = QStringLiteral("100345");
        d.BirtLandnr = QStringLiteral("L100345");
        d.SaekjaMatseiningarMhl();
        // Set to 0 so that the -1 below can only come from the click with nothing chosen.
        records::gFaerslaBreytt = 0;
        d.cmdEydaClick();
        QVERIFY(eydingar().isEmpty());
        QCOMPARE(records::gFaerslaBreytt, -1);
        // Items count from 1, so this is the second unit, 2012351.
        d.lstEignir->Item(2)->setSelected(true);
        d.cmdEydaClick();
        QCOMPARE(eydingar().size(), 1);
        const properties::EydingMatseininga& e = eydingar().constFirst();
        QCOMPARE(e.txtPFnum, QStringLiteral("2012351"));
        QCOMPARE(e.txtPEpilog, QStringLiteral("020102"));
        QCOMPARE(e.txtPHeiti, QStringLiteral("4011240 Melavegur 3a"));
        QCOMPARE(e.txtMNotTexti, QStringLiteral("Geymsla"));
        // The field shows BirtLandnr, while its tag carries the plain Landnr.
        QCOMPARE(e.txtMLandnr, QStringLiteral("L100345"));
        QCOMPARE(e.txtMLandnrTag, QStringLiteral("100345"));
        QCOMPARE(e.txtMSveitarf, QStringLiteral("Reykjavíkurborg"));
        // A single unit travels in the fields alone; the rows are filled when several are chosen.
        QVERIFY(e.Eydaspredd.isEmpty());
    }

    // A deletion the server refuses: the request sender's one box, and the
    // dialog stays.
    void deleteRefused()
    {
        // 100 lets the part pass as one without units; 692 then refuses the deletion. One Ok is
        // enough, since only the second brings up a box.
        WindowFixture fx(on(387).error(100) + on(388).error(692));
        fx.answerer.pushClick(Ok);
        frmEydaMhl d;
        d.Mhlnr = QStringLiteral("07");
        d.Landnr = QStringLiteral("123456");
        d.SaekjaMatseiningarMhl();
        d.EydaMatshluta();
        fx.expectSent({{387, QStringLiteral("07;123456;")}, {388, QStringLiteral("07;123456;")}});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().constLast().text,
                 QStringLiteral("Tókst ekki að eyða færslu, undirfærslur til"));
        // 0 is the result a QDialog starts with, so the refusal has not accepted the dialog.
        QCOMPARE(d.result(), 0);
    }
};

QTEST_MAIN(TestFrmSMhlDeletion)
#include "tst_frmsmhldeletion.moc"
