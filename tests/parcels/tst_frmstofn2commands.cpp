// The parcel editor's address and owner commands on L100345: a new address,
// the street designator chosen and maintained, a side address and an owner
// deleted.
#include "editorworld.h"

#include "core/mainlink.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "search/frmGotur.h"
#include "search/requests.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace parcels;

namespace {

// The captions keep their ampersand because the tests both click by them and compare them with the
// question's button list.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// The identity number stands here without a hyphen, while the owner grid shows it as 460269-4539.
// That grid form is what the question and the delete request in deleteOwner carry, so the two
// spellings must stay different.
const QString Hamar =
    QStringLiteral("005;4602694539;Hamar ehf.;50.0000;;21;;01/03/2024;02/03/2024;01/03/2024;21;");

// Null when no editor is loaded, which cleanup relies on to skip the unloading.
frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

QString status()
{
    return core::mainWindowLink().statusText();
}

// Vesturbær with a farm and a place among its streets.
ServerScript withFarmAndPlace()
{
    // The third field is the kind that designatorChoice expects in cmbNumok: 2 for Melabær gives
    // "2: Bæjarheiti", 3 for Melatorg gives "3: Staðarheiti". The fifth field is the numeral, so
    // the farm is found in the combo box as "Melabær II", not "Melabær".
    return on(852, QStringLiteral("0000;01;"))
        .row(QStringLiteral("107;10110;1;Melavegur;;;24;Melaveg;Melavegi;Melavegar;Melav."))
        .row(QStringLiteral("107;10120;1;Hagamelur;;;40;Hagamel;Hagamel;Hagamels;Hagam."))
        .row(QStringLiteral("107;10130;2;Melabær;II;;1;Melabæ;Melabæ;Melabæjar;Melabær II"))
        .row(QStringLiteral("107;10140;3;Melatorg;;;5;Melatorg;Melatorgi;Melatorgs;Melatorg"))
        .row(QStringLiteral("&&&"));
}

// The side address Melavegur 3a and the main address read again.
ServerScript addressesWorld()
{
    // The side address answers the request for its points with no rows. The two point rows that
    // deleteSideAddress finds at the end can therefore only come from the main address being read
    // again. The delete request gets a general status 0 here, and deleteSideAddress adds its own
    // answer for 4011240.
    return editorWorld() +
           on(parcels::LesaStadfang, QStringLiteral("4011240;1;"))
               .row(QStringLiteral("4011240;100345;Melavegur;3;a;1;;;;;;;10110;;")) +
           on(parcels::LesaStadfang, QStringLiteral("4011234;1;"))
               .row(QStringLiteral("4011234;100345;Melavegur;3;;1;12345678;;;;;;10110;;")) +
           on(parcels::SaekjaHeitiGotu, QStringLiteral("4011240"))
               .row(QStringLiteral("10110;;;;;Melavegur;Melaveg;Melavegi;Melavegar;107;")) +
           on(search::SaekjaHnit, QStringLiteral("4011240;")).status(0) + on(parcels::EydaHeiti).status(0);
}

// The owners with Hamar ehf. in row 3, and without it once it is deleted.
ServerScript ownersWithHamar()
{
    // The answers before then() serve the read when the editor opens, those after it the read that
    // follows a deletion. With the open row for a new owner the grid thus goes from 3 + 1 = 4 rows
    // to 2 + 1 = 3.
    return editorWorld() +
           on(records::SaekjaEigendurVinnugrunns, QStringLiteral("100345;"))
               .row(ownerRows()[0])
               .row(ownerRows()[1])
               .row(Hamar)
               .then()
               .row(ownerRows()[0])
               .row(ownerRows()[1]) +
           on(parcels::EydaEigandaLandeignar).status(0);
}

} // namespace

// Each test opens the editor on the page it needs, queues the answers to the dialogs it expects,
// presses the button or changes the choice, and then checks the fields. Where the requests matter,
// the log is cleared after opening, so that expectSent sees only what the command itself sent; an
// empty list means the command stayed local.
class TestFrmStofn2Commands : public QObject {
    Q_OBJECT
private slots:
    // deleteOwner expects exactly one beep, so the count has to start from zero in each test.
    void init()
    {
        forms::clearOpeners();
        core::resetBeepCount();
    }

    // Runs also when a failed check has left a test early, so either window may still be loaded
    // and both are looked up first.
    void cleanup()
    {
        if (frmStofn2* w = editor())
            forms::unloadWindow(w);
        if (search::frmGotur* g = forms::loadedInstance<search::frmGotur>())
            forms::unloadWindow(g);
        // deleteLater only posts an event. Delivering the deferred deletions here destroys the
        // closed windows before the next test looks for a loaded instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "Skrá nýtt" empties the address and its points for a new address of
    // the same designator, so that the next save makes a new one.
    void newAddress()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        showActive(w);
        // Shows that there are points to empty; without rows the loop below would check nothing.
        QCOMPARE(w.names->hnit()->sprHnit->MaxRows(), 2);
        fx.server.clearReceived();
        click(w.names->stadfang->cmdnyttstadfang);
        // The id 0 takes the place of the loaded address's own id, which is how the fields stop
        // referring to the existing address.
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("0"));
        for (QLineEdit* f :
             {w.names->stadfang->txtHeita, w.names->stadfang->txtIHnum, w.names->stadfang->txtPAukaHnum,
              w.names->stadfang->txtLysing, w.names->stadfang->txtSerNf, w.names->stadfang->txtSerTo,
              w.names->stadfang->txtSerTa, w.names->stadfang->txtSerEi})
            QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
        // Blanks are accepted in this field, unlike in the ones above, which must be truly empty.
        QVERIFY(w.names->stadfang->txtTvnr->text().trimmed().isEmpty());
        // The point rows may stay in the grid: their cells are emptied, but the map column keeps
        // its caption "Opna".
        for (int r = 1; r <= w.names->hnit()->sprHnit->MaxRows(); ++r) {
            QVERIFY(w.names->hnit()->sprHnit->GetText(search::HnitX, r).isEmpty());
            QVERIFY(w.names->hnit()->sprHnit->GetText(search::HnitStadnr, r).isEmpty());
            QCOMPARE(w.names->hnit()->sprHnit->GetText(search::HnitKort, r), QStringLiteral("Opna"));
        }
        QCOMPARE(w.names->stadfang->cboGotur->currentText(), QStringLiteral("Melavegur"));
        QCOMPARE(w.focusWidget(), w.names->stadfang->txtIHnum);
        // Emptying the points from code must not count as a change made by the user.
        QVERIFY(!w.names->hnitBreytt());
        fx.expectSent({});
    }

    // The designator chosen gives the kind of the address; a street's
    // address has no Roman numeral, a farm's keeps the box as it was.
    void designatorChoice_data()
    {
        QTest::addColumn<QString>("designator");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("romanShown");
        QTest::newRow("farm") << "Melabær II"
                              << "2: Bæjarheiti" << true;
        QTest::newRow("place") << "Melatorg"
                               << "3: Staðarheiti" << true;
        QTest::newRow("street") << "Hagamelur"
                                << "1: Götuheiti" << false;
    }

    void designatorChoice()
    {
        QFETCH(QString, designator);
        QFETCH(QString, kind);
        QFETCH(bool, romanShown);
        WindowFixture fx(editorWorld() + withFarmAndPlace());
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        // The box is shown beforehand so that the outcome depends on the choice alone: the street
        // must hide it, and the farm and the place must leave it visible.
        w.names->stadfang->txtRomv->setVisible(true);
        w.names->stadfang->cmbNumok->setCurrentIndex(0);
        fx.server.clearReceived();
        const int at = w.names->stadfang->cboGotur->findText(designator);
        // findText gives -1 for a missing text, and setting that index would clear the choice
        // instead of making one.
        QVERIFY(at >= 0);
        w.names->stadfang->cboGotur->setCurrentIndex(at);
        QCOMPARE(w.names->stadfang->cmbNumok->currentText(), kind);
        // isHidden looks at the box's own state. isVisible would also be false whenever a parent
        // is not shown, whatever the choice had done.
        QCOMPARE(!w.names->stadfang->txtRomv->isHidden(), romanShown);
        fx.expectSent({});
    }

    // "Breyta staðvísum" opens the designator window on the settlement and
    // the designator chosen; afterwards the streets and the addresses are
    // read again and the designator is chosen again.
    void maintainDesignators()
    {
        // The three reads of the designators differ only in their key: "0000;01;" fills the
        // editor's list, "0000;01;0;" the list of the designator window, and "0000;01;1;10120;"
        // reads the one designator chosen. Error 100 from request 901 must bring no message, as
        // the test allows a single dialog.
        WindowFixture fx(
            editorWorld() +
            on(852, QStringLiteral("0000;01;0;"))
                .row(QStringLiteral("107;10110;1;Melavegur;;;24;Melaveg;Melavegi;Melavegar;Melav."))
                .row(QStringLiteral("107;10120;1;Hagamelur;;;40;Hagamel;Hagamel;Hagamels;Hagam."))
                .row(QStringLiteral("&&&")) +
            on(852, QStringLiteral("0000;01;1;10120;"))
                .row(QStringLiteral("107;10120;1;Hagamelur;;;41;Hagamel;Hagamel;Hagamels;Hagam."))
                .row(QStringLiteral("&&&")) +
            on(901).error(100) + on(684, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3 ")));
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        // Hagamelur is chosen in place of the address's own Melavegur, so that the window must
        // take 10120 from the choice and not from the stored address.
        w.names->stadfang->cboGotur->setCurrentIndex(
            w.names->stadfang->cboGotur->findText(QStringLiteral("Hagamelur")));
        fx.server.clearReceived();
        QString caller, sveit, byggd, gata, sveitarfelag, hverfi, loaded;
        // The handler runs while the click on cmdGotur is still in progress. It copies the
        // window's values into locals, to be compared once the window has closed, and ends by
        // pressing Command1; the title checked afterwards confirms which window it was.
        fx.answerer.push([&](QDialog& d) {
            auto& g = static_cast<search::frmGotur&>(d);
            caller = g.KalladFra;
            sveit = g.sveit;
            byggd = g.Byggd;
            gata = g.Gata;
            sveitarfelag = g.txtSveitarfelag->text();
            hverfi = g.txtHverfi->text();
            loaded = g.txtHeitinf->text();
            click(g.Command1);
        });
        click(w.names->stadfang->cmdGotur);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Skráning staðvísis"));
        QCOMPARE(caller, QStringLiteral("frmStofn2"));
        QCOMPARE(sveit, QStringLiteral("0000"));
        QCOMPARE(byggd, QStringLiteral("01"));
        QCOMPARE(gata, QStringLiteral("10120"));
        // The settlement and the district joined: "0000" and "01" give "000001".
        QCOMPARE(sveitarfelag, QStringLiteral("000001"));
        QCOMPARE(hverfi, QStringLiteral("107"));
        QCOMPARE(loaded, QStringLiteral("Hagamelur"));
        // The first three requests belong to the designator window, the last three to the editor
        // after it closes: its streets, its address list and the text of the address.
        fx.expectSent({{852, "0000;01;0;"},
                       {852, "0000;01;1;10120;"},
                       {901, "10120;"},
                       {852, "0000;01;"},
                       {648, "100345;1;"},
                       {684, "4011234;"}});
        // Refilling the list would lose the choice, so Hagamelur must be set again after the read.
        QCOMPARE(w.names->stadfang->cboGotur->currentText(), QStringLiteral("Hagamelur"));
        // The server's text ends in a blank, "Melavegur 3 ", which the field must not keep.
        QCOMPARE(w.names->stadfang->txtHeita->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(w.names->sprStadfong->MaxRows(), 2);
    }

    // The parcel's own address is not deleted; nothing is asked or sent.
    void deleteMainAddress()
    {
        WindowFixture fx(addressesWorld());
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        fx.server.clearReceived();
        // The answer is queued before the click, because the message box opens and is answered
        // inside it.
        fx.answerer.pushClick(Ok);
        click(w.names->stadfang->cmdEyda);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Ekki er leyfilegt að eyða staðfangi landeignar!"));
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Aðvörun"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 4);
        fx.expectSent({});
    }

    // A side address goes after a question; the page then shows the main
    // address with its points. One in use stays, with the reason.
    void deleteSideAddress_data()
    {
        // stada is the status the server gives the delete request: 0 deletes, 99 means the address
        // is in use. In the "No" case the request is never sent, so its 0 plays no part.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("stada");
        QTest::newRow("deleted") << Yes << 0;
        QTest::newRow("No") << No << 0;
        QTest::newRow("in use") << Yes << 99;
    }

    void deleteSideAddress()
    {
        QFETCH(QString, answer);
        QFETCH(int, stada);
        WindowFixture fx(addressesWorld() +
                         on(parcels::EydaHeiti, QStringLiteral("4011240;1;")).status(stada));
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        // Row 2 of the address list is the side address; loading it puts 4011240 in the fields,
        // which is what the delete button acts on.
        w.names->hladaStadfangi(2);
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011240"));
        fx.server.clearReceived();
        fx.answerer.pushClick(answer);
        // Only the refusal brings a second message box, so only then is a second answer queued.
        if (stada == 99)
            fx.answerer.pushClick(Ok);
        click(w.names->stadfang->cmdEyda);

        const auto& question = fx.answerer.shown().at(0);
        // The question is built from the fields: the id, then the text of txtHeita. Here the
        // server's row gave just "Melavegur"; in sampleWorldAddressInUse the same place reads
        // "Melavegur 3a".
        QCOMPARE(question.text, QStringLiteral("Eyða staðfangi, 4011240, Melavegur"));
        QCOMPARE(question.title, QStringLiteral("Eyða staðfangi"));
        QCOMPARE(question.buttons, (QStringList{Yes, No}));
        if (answer == No) {
            fx.expectSent({});
            QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011240"));
            return;
        }
        // A refusal ends the command after the one request: nothing is read again and the side
        // address stays in the fields.
        if (stada == 99) {
            fx.expectSent({{653, "4011240;1;"}});
            QCOMPARE(fx.answerer.shown().size(), 2);
            QCOMPARE(fx.answerer.shown().at(1).text,
                     QStringLiteral("Staðfang er í notkun, ekki hægt að eyða"));
            QCOMPARE(fx.answerer.shown().at(1).icon, 3);
            QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011240"));
            QCOMPARE(w.names->stadfang->txtPAukaHnum->text(), QStringLiteral("a"));
            return;
        }
        // The order matters: the deletion first, then the address list without the deleted row,
        // then the main address with its designator and its points.
        fx.expectSent({{653, "4011240;1;"},
                       {648, "100345;1;"},
                       {652, "4011234;1;"},
                       {834, "4011234"},
                       {414, "4011234;"}});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(status(), QStringLiteral("Færslu eytt"));
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011234"));
        // The "a" of 3a must not linger once the main address, which has no such suffix, is shown.
        QCOMPARE(w.names->stadfang->txtPAukaHnum->text(), QString());
        QCOMPARE(w.names->stadfang->cboGotur->currentText(), QStringLiteral("Melavegur"));
        QCOMPARE(w.names->hnit()->sprHnit->MaxRows(), 2);
        QCOMPARE(w.names->hnit()->sprHnit->GetText(search::HnitStadnr, 1), QStringLiteral("88"));
        QCOMPARE(w.names->sprStadfong->ActiveRow(), 1);
        QVERIFY(w.BuidAdVista);
    }

    // In the sample world Melavegur 3a is the address of a valuation part
    // and stays.
    void sampleWorldAddressInUse()
    {
        // The newline between the scenarios keeps the last line of one from running into the first
        // line of the next.
        WindowFixture fx(sampleScenario(QStringLiteral("login.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("codes.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("property.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("editor.txt")));
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        // Melavegur 3a in the fields, as its row of the address list shows it.
        w.names->stadfang->txtIHeinum->setText(QStringLiteral("4011240"));
        // The question takes its wording from this field, so it must hold the list's text for the
        // expected "Melavegur 3a".
        w.names->stadfang->txtHeita->setText(w.names->sprStadfong->GetText(StadTexti, 2));
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Ok);
        click(w.names->stadfang->cmdEyda);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Eyða staðfangi, 4011240, Melavegur 3a"));
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Staðfang er í notkun, ekki hægt að eyða"));
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011240"));
    }

    // The owner row the cursor is on goes after a question, its first three
    // cells as the grid shows them; the row for a new owner is open again.
    void deleteOwner_data()
    {
        // An empty answer stands for a case where no question may appear. Row 3 is Hamar ehf.; row
        // 4 is the open row for a new owner, which has nothing to delete.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("stada");
        QTest::newRow("deleted") << 3 << Yes << 0;
        QTest::newRow("No") << 3 << No << 0;
        QTest::newRow("refused") << 3 << Yes << 5;
        QTest::newRow("blank row") << 4 << QString() << 0;
    }

    void deleteOwner()
    {
        QFETCH(int, row);
        QFETCH(QString, answer);
        QFETCH(int, stada);
        WindowFixture fx(ownersWithHamar() + on(parcels::EydaEigandaLandeignar).status(stada));
        frmStofn2& w = openL100345(frmStofn2::SidaEigendur);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        QCOMPARE(g->MaxRows(), 4);
        QVERIFY(!w.owners->butHenda->isHidden());
        // The delete button works on the row of the active cell, so the cursor must be placed
        // before the click.
        QVERIFY(g->SetActiveCell(EigNafn, row));
        fx.server.clearReceived();
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        click(w.owners->butHenda);

        // Without an owner in the row the user gets a beep and a status text instead of a message
        // box, and nothing is sent.
        if (answer.isEmpty()) {
            QCOMPARE(fx.answerer.shown().size(), 0);
            QCOMPARE(status(), QStringLiteral("Enginn eigandi valinn"));
            QCOMPARE(core::beepCount(), 1);
            fx.expectSent({});
            return;
        }
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Eyða eiganda \n005 460269-4539 Hamar ehf."));
        QCOMPARE(fx.answerer.shown().at(0).buttons, (QStringList{Yes, No}));
        // The click moved the focus to the button; it must be back in the grid whichever way the
        // question is answered.
        QCOMPARE(w.focusWidget(), g);
        if (answer == No) {
            fx.expectSent({});
            QCOMPARE(g->MaxRows(), 4);
            return;
        }
        // The server's status is shown in brackets, here (5). The owners are not read again, so
        // the grid keeps its 4 rows.
        if (stada != 0) {
            fx.expectSent({{554, "100345;005;460269-4539;Hamar ehf.;312;"}});
            QCOMPARE(status(), QStringLiteral("Tókst ekki að eyða færslu (5)"));
            QCOMPARE(g->MaxRows(), 4);
            return;
        }
        // The second read gets the answers after then() in ownersWithHamar, which lack Hamar ehf.
        fx.expectSent({{554, "100345;005;460269-4539;Hamar ehf.;312;"}, {286, "100345;"}});
        QCOMPARE(status(), QStringLiteral("Færslu eytt"));
        QCOMPARE(g->MaxRows(), 3);
        QCOMPARE(g->GetText(EigNafn, 2), QStringLiteral("Anna Björk Sigurðardóttir"));
        // Row 3, where the deleted owner stood, is now the open row: empty and editable, while the
        // number of the stored owner above it stays locked.
        QVERIFY(g->GetText(EigEignr, 3).isEmpty());
        QVERIFY(g->cellEditable(3, EigEignr));
        QVERIFY(g->cellLocked(2, EigEignr));
    }
};

// The test class is declared in this source file, so its moc output must be included after it;
// without it the Q_OBJECT code would be missing when linking.
QTEST_MAIN(TestFrmStofn2Commands)
#include "tst_frmstofn2commands.moc"
