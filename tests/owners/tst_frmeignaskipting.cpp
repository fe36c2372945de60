/*
 * Drives frmEignaskipting, the window with the percentage lines of one part of a parcel, against a
 * scripted server. Request 684 reads the part's name, 849 its lines, 850 saves one line and 458
 * reads a setting. A test builds its replies first, usually divisionWorld() with its own replies
 * after it, then opens the window through opna, the part list or the whole client. It then acts on
 * the grid and buttons and compares requests, cells and boxes. Clearing the received requests
 * between the steps limits expectSent to what the last step sent.
 */
#include "core/request.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "owners/documentweb.h"
#include "owners/frmEignaskipting.h"
#include "owners/ownerswindows.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/hubfixtures.h"
#include "valuation/unitsfixtures.h"

#include <QCoreApplication>
#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using owners::frmEignaskipting;

namespace {

const QString Skjal = QStringLiteral("411-A-002020/2020");
// The fifth and sixth fields are the calculated shares, with four decimals. The next three are the
// entered shares of part, parcel and house, the last one empty here; the user's number, the date
// and the document follow.
const QString Lina1 = QStringLiteral(
    "2012345;2012345;010101;010101;50,5000;30,2500;50,50;30,25;;312;12/05/2020;411-A-002020/2020");
// Chosen so that the two lines' entered shares add up to round sums: 50,50 + 49,50 = 100,00 and
// 30,25 + 29,75 = 60,00.
const QString Lina2 = QStringLiteral(
    "2012346;2012346;010102;010101;49,5000;29,7500;49,50;29,75;;312;12/05/2020;411-A-002020/2020");

// The division sample and the names of the parts' name numbers.
QString divisionWorld()
{
    // The line break keeps the sample's last line apart from the first added one. Name number
    // 4011234 belongs to part 01 and 4011240 to part 02.
    return sampleScenario(QStringLiteral("division.txt")) + u'\n' + on(684, "4011234;").row("Melavegur 3") +
           on(684, "4011240;").row("Melavegur 3a");
}

// The window on part `mhlnr` of L100345, as the pop-up's command leaves it.
frmEignaskipting& opna(const QString& mhlnr = QStringLiteral("01"),
                       const QString& heinum = QStringLiteral("4011234"))
{
    // A global that the saves send as their last field, hence the 312 in the expected 850
    // requests.
    core::gNotandanumer = 312;
    frmEignaskipting& w = forms::instance<frmEignaskipting>();
    // The members must be set before show(), which sends the first requests from them: vheinum
    // goes into 684, vLandnr and vmhlnr into 849.
    w.vLandnr = QStringLiteral("100345");
    w.vbirtLandnr = QStringLiteral("L100345");
    w.vmhlnr = mhlnr;
    w.vheinum = heinum;
    w.show();
    return w;
}

QStringList linurDalks(const frmEignaskipting& w, int col)
{
    QStringList t;
    // Grid rows count from 1. Without lines the result is an empty list.
    for (int row = 1; row <= w.sprProsentur->MaxRows(); ++row)
        t << w.sprProsentur->GetText(col, row);
    return t;
}

} // namespace

class TestFrmEignaskipting : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (QWidget* w : forms::loadedWindows())
            forms::unloadWindow(w);
        // The handler set in viewingOpensTheDocumentWeb refers to a local list of that test, so it
        // must not outlive the test.
        forms::setLaunchHandler({});
    }

    // Opening reads the name and the part's lines; the registration table
    // reloads with its flag and renames the approval.
    void openingShowsThePart()
    {
        WindowFixture fx(divisionWorld());
        frmEignaskipting& w = opna();
        fx.expectSent({{684, QStringLiteral("4011234;")}, {849, QStringLiteral("100345;01")}});
        QCOMPARE(fx.server.received().constLast().batch, core::gRadafjoldi);
        QCOMPARE(w.lblheiti->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(w.lbllandnr->text(), QStringLiteral("L100345"));
        // The label shows the number with its L, while its Tag keeps the bare number that the
        // requests use.
        QCOMPARE(w.lbllandnr->property("Tag").toString(), QStringLiteral("100345"));
        QCOMPARE(w.txtskjalnr->text(), Skjal);
        QCOMPARE(linurDalks(w, owners::colMatseining), (QStringList{"2012345", "2012346"}));
        QCOMPARE(w.lblsumMhl->text(), QStringLiteral("100,00"));
        QCOMPARE(w.lblsumLod->text(), QStringLiteral("60,00"));
        // The house shares are empty in both lines and count as 0; a zero sum is written without a
        // digit before the comma.
        QCOMPARE(w.lblsumhus->text(), QStringLiteral(",00"));
        QVERIFY(w.cmdskoda->isVisible());
        QVERIFY(w.cmdskraning->isVisible());
        QVERIFY(w.cmdsamthykkja->isEnabled());
        QCOMPARE(w.cmdsamthykkja->text(), QStringLiteral("Samþykkja reiknaðar"));

        fx.server.clearReceived();
        click(w.cmdskraning);
        // The third field, 1, asks for the registration table. Its lines differ from those at
        // opening: 50,00 and 50,00 instead of 50,50 and 49,50.
        fx.expectSent({{849, QStringLiteral("100345;01;1")}});
        QCOMPARE(w.cmdsamthykkja->text(), QStringLiteral("Samþykkja skráningu"));
        QCOMPARE(linurDalks(w, owners::colInnslMhl), (QStringList{"50,00", "50,00"}));
    }

    void approvalNeedsLinesAndADocument_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("lines");
        // This row and the next differ only in the closing "&&&". With it the approval is enabled
        // even though no line came; without it, it stays disabled.
        QTest::newRow("document row only") << QStringList{Skjal} << false << 0;
        QTest::newRow("end right after the document") << QStringList{Skjal, "&&&"} << true << 0;
        // The first row of a reply is the document. "0" means that there is none, and the approval
        // stays disabled although a line was read.
        QTest::newRow("one-character document") << QStringList{"0", Lina1, "&&&"} << false << 1;
        // The entered part share of the first line is unreadable, so the sum is 0 + 49,50 = 49,50;
        // the line itself is still listed.
        QTest::newRow("bad entered percentage counts as 0")
            << QStringList{Skjal, QString(Lina1).replace("50,50", "x"), Lina2, "&&&"} << true << 2;
    }
    void approvalNeedsLinesAndADocument()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, enabled);
        QFETCH(int, lines);
        ServerScript svar = on(849, "100345;01");
        for (const QString& r : rows)
            svar.row(r);
        // The sample already answers 849 for this part, so the test's own reply is added behind it
        // in order to replace it.
        WindowFixture fx(divisionWorld() + u'\n' + svar.text());
        frmEignaskipting& w = opna();
        QCOMPARE(w.cmdsamthykkja->isEnabled(), enabled);
        QCOMPARE(w.sprProsentur->MaxRows(), lines);
        // The rows in this table name no declaration, that is, none begins with "ESK", so there is
        // nothing to view.
        QCOMPARE(w.cmdskoda->isVisible(), false);
        if (lines == 0)
            QCOMPARE(w.lblsumMhl->text(), QStringLiteral(",00"));
        if (lines == 2)
            QCOMPARE(w.lblsumMhl->text(), QStringLiteral("49,50"));
    }

    // An edited cell is saved as it is left, with the user's number, today
    // and the document; a refused save keeps the cursor in the cell.
    void editingSavesTheLine()
    {
        WindowFixture fx(divisionWorld());
        frmEignaskipting& w = opna();
        fx.server.clearReceived();
        // typeInCell takes the column before the row. The typed 10,5 is brought to two decimals
        // before it is sent and shown.
        QVERIFY(typeInCell(w.sprProsentur, owners::colInnslMhl, 1, QStringLiteral("10,5")));
        // The fields are line, document, the three entered shares and the user. The untouched
        // shares go along with the changed one, the empty house share as an empty field.
        fx.expectSent({{850, QStringLiteral("2012345;411-A-002020/2020;10,50;30,25;;312;")}});
        QCOMPARE(w.sprProsentur->GetText(owners::colSkrad, 1), QStringLiteral("312"));
        // The date is not part of the request; the window writes it into the row itself, in the
        // form the server's lines use.
        QCOMPARE(w.sprProsentur->GetText(owners::colDags, 1),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(w.sprProsentur->GetText(owners::colSkjalnr, 1), Skjal);
        // 10,50 + 49,50 = 60,00: the sum follows the edit without the lines being read again.
        QCOMPARE(w.lblsumMhl->text(), QStringLiteral("60,00"));

        // Replaces the reply to 850 from here on, so that the next save is refused.
        fx.server.script(on(850).status(1));
        fx.answerer.pushClick(Ok);
        QVERIFY(typeInCell(w.sprProsentur, owners::colInnslLod, 2, QStringLiteral("1")));
        QCOMPARE(boxTexts(fx.answerer).constLast(),
                 QStringLiteral("Tókst ekki að vista færslu fyrir 2012346"));
        // QCOMPARE wants the same type on both sides, hence the int() around the enumerator.
        QCOMPARE(w.sprProsentur->ActiveCol(), int(owners::colInnslLod));
        QCOMPARE(w.sprProsentur->ActiveRow(), 2);
        // The refused edit is dropped, so that the rest of the test starts with none pending and
        // can expect that nothing is sent.
        grid::RowEditor::forgetAll();

        // Without a document nothing is sent.
        fx.server.clearReceived();
        w.txtskjalnr->setText(QStringLiteral("0"));
        fx.answerer.pushClick(Ok);
        // The direct call refuses by returning false and shows the short message. A key typed into
        // the grid, below, gets the longer one and moves the focus to the document field.
        QVERIFY(!w.skraeignaskiptingu(1));
        QCOMPARE(boxTexts(fx.answerer).constLast(), QStringLiteral("Skjalnúmer hefur ekki verið skráð"));
        fx.answerer.pushClick(Ok);
        QTest::keyClick(w.sprProsentur, Qt::Key_5);
        QCOMPARE(boxTexts(fx.answerer).constLast(),
                 QStringLiteral("Skjalnúmer hefur ekki verið skráð. Skráið það fyrst."));
        QCOMPARE(w.focusWidget(), w.txtskjalnr);

        // A key typed into a cell being edited is told the same, and goes
        // nowhere.
        QApplication::setActiveWindow(&w);
        // QApplication::focusWidget() gives a widget only while the application has an active
        // window, so the test waits for the activation before it looks for the cell's editor.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.sprProsentur->setFocus();
        const QPoint celli = cellCentre(*w.sprProsentur, 1, owners::colInnslMhl);
        QTest::mouseClick(w.sprProsentur->viewport(), Qt::LeftButton, {}, celli);
        // The click picks the cell and the double click opens its editor, which becomes the focus
        // widget used below.
        QTest::mouseDClick(w.sprProsentur->viewport(), Qt::LeftButton, {}, celli);
        QWidget* ritill = QApplication::focusWidget();
        // An editor opened in a cell is a child of the viewport. This makes sure that the next key
        // goes to it and not to the grid, which the step before has covered.
        QVERIFY(ritill && w.sprProsentur->viewport()->isAncestorOf(ritill));
        fx.answerer.pushClick(Ok);
        QTest::keyClick(ritill, Qt::Key_7);
        // The four are the refused save, the direct call, the key on the grid and this key.
        QCOMPARE(boxTexts(fx.answerer).size(), 4);
        QCOMPARE(boxTexts(fx.answerer).constLast(),
                 QStringLiteral("Skjalnúmer hefur ekki verið skráð. Skráið það fyrst."));
        QCOMPARE(w.focusWidget(), w.txtskjalnr);
        // The 7 didn't replace the text: the cell still holds what the first edit saved.
        QCOMPARE(w.sprProsentur->GetText(owners::colInnslMhl, 1), QStringLiteral("10,50"));
        fx.expectSent({});
    }

    // Closing saves a pending edit first; a refused save keeps the window.
    void closingSavesAPendingEdit()
    {
        // The first 850 gets status 1, a refusal, and the one after it status 0.
        WindowFixture fx(divisionWorld() + u'\n' + on(850).status(1).then().status(0).text());
        frmEignaskipting& w = opna();
        // Changes the cell as the user would, but without leaving it, so the edit is still pending
        // when the window is closed. userSetText takes the row first, unlike GetText and
        // typeInCell.
        w.sprProsentur->userSetText(1, owners::colInnslHus, QStringLiteral("7"));
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w.cmdloka);
        // The refused save has stopped the closing and kept the edit, which is why the second
        // click can send the same line once more.
        QVERIFY(forms::loadedInstance<frmEignaskipting>());
        click(w.cmdloka);
        // The window need not be gone as soon as the click returns, so the check lets the event
        // loop run.
        QTRY_VERIFY(!forms::loadedInstance<frmEignaskipting>());
        const QString lina = QStringLiteral("2012345;411-A-002020/2020;50,50;30,25;7,00;312;");
        fx.expectSent({{850, lina}, {850, lina}});
    }

    // Approval copies the calculated shares rounded to two places, saves
    // every line (a refused one does not stop the rest) and reloads.
    void approvalSavesEveryLine()
    {
        // The first line's calculated part share becomes 12,3450 to make the rounding visible. The
        // refusal is scripted for the full text of that line's request, so the second line's save
        // is still accepted.
        WindowFixture fx(divisionWorld() + u'\n' +
                         (on(849, "100345;01")
                              .row(Skjal)
                              .row(QString(Lina1).replace("50,5000", "12,3450"))
                              .row(Lina2)
                              .row("ESK;411-A;002020/2020;Þinglýst;1;0")
                              .row("&&&") +
                          on(850, "2012345;411-A-002020/2020;12,35;30,25;;312;").status(1))
                             .text());
        frmEignaskipting& w = opna();
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w.cmdsamthykkja);
        // 12,3450 rounds up to 12,35 and replaces the entered 50,50. The house share stays empty.
        // The lines go out in grid order, and the reload follows without the flag that the
        // registration table adds.
        fx.expectSent({{850, QStringLiteral("2012345;411-A-002020/2020;12,35;30,25;;312;")},
                       {850, QStringLiteral("2012346;411-A-002020/2020;49,50;29,75;;312;")},
                       {849, QStringLiteral("100345;01")}});
        QCOMPARE(boxTexts(fx.answerer),
                 QStringList{QStringLiteral("Tókst ekki að vista færslu fyrir 2012345")});
        QVERIFY(w.cmdskoda->isVisible());
    }

    void popUpOffersTheCopyOfItsColumn_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("request");
        // The copy goes one column to the right. In the parcel column the part's 50,50 replaces
        // the parcel's 30,25; the house share stays empty.
        QTest::newRow("parcel column") << int(owners::colInnslLod) << true
                                       << QStringLiteral("2012345;411-A-002020/2020;50,50;50,50;;312;");
        // In the house column the parcel's 30,25 fills the empty house share, and the other two
        // stay as they were.
        QTest::newRow("house column") << int(owners::colInnslHus) << true
                                      << QStringLiteral("2012345;411-A-002020/2020;50,50;30,25;30,25;312;");
        QTest::newRow("epilog column") << int(owners::colEpilog) << false << QString();
    }
    void popUpOffersTheCopyOfItsColumn()
    {
        QFETCH(int, col);
        QFETCH(bool, shown);
        QFETCH(QString, request);
        WindowFixture fx(divisionWorld());
        frmEignaskipting& w = opna();
        // Sends the grid's signal directly, with column, row and a place on the screen.
        // roadFromTheValuationPartList covers a real right click on the part list.
        emit w.sprProsentur->RightClick(col, 1, w.mapToGlobal(QPoint(20, 20)));
        QCOMPARE(w.mnueskadgerdir->isVisible(), shown);
        if (!shown)
            return;
        // The same menu serves both columns, and the column clicked decides which of the two
        // commands it shows.
        QCOMPARE(w.mnuAfritaFraMhlILod->isVisible(), col == owners::colInnslLod);
        QCOMPARE(w.mnuAfritafraLodIhus->isVisible(), col == owners::colInnslHus);
        w.mnueskadgerdir->hide();
        fx.server.clearReceived();
        (col == owners::colInnslLod ? w.mnuAfritaFraMhlILod : w.mnuAfritafraLodIhus)->trigger();
        // The copy covers both lines, not only the one clicked: two saves and then the reload.
        QCOMPARE(fx.server.received().size(), 3);
        QCOMPARE(fx.server.received().at(0).text, request);
        QCOMPARE(fx.server.received().at(2).number, 849);
    }

    // Two declarations: the picker; none chosen and "0" left: the question,
    // and Yes closes the window at its next activation.
    void twoDeclarationsOfferThePicker()
    {
        // The document row is "0", so the declarations listed below it decide. The second one
        // comes twice in the reply but must be offered once.
        WindowFixture fx(divisionWorld() + u'\n' +
                         on(849, "100345;01")
                             .row("0")
                             .row(Lina1)
                             .row("ESK;411-A;002020/2020;Þinglýst;1;0")
                             .row("ESK;411-A;003030/2021;Í vinnslu;0;0")
                             .row("ESK;411-A;003030/2021;Í vinnslu;0;0")
                             .row("&&&")
                             .text());
        QStringList listed;
        // The picker opens while opna is still showing the window, so this answer and the Yes
        // below must be queued before that call.
        fx.answerer.push([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Veldu eignaskiptayfirlýsingu"));
            auto* listi = d.findChild<QTreeWidget*>(QStringLiteral("lstListi"));
            // If the list isn't found, the loop doesn't run and the comparison of listed below
            // fails, instead of a null pointer being used.
            for (int i = 0; listi && i < listi->topLevelItemCount(); ++i)
                listed << listi->topLevelItem(i)->text(0);
            DialogAnswerer::click(d, QStringLiteral("&Hætta við"));
        });
        fx.answerer.pushClick(Yes);
        frmEignaskipting& w = opna();
        // An offered number joins two fields of its ESK row with a hyphen: 411-A and 002020/2020
        // give 411-A-002020/2020.
        QCOMPARE(listed, (QStringList{Skjal, "411-A-003030/2021"}));
        QCOMPARE(boxTexts(fx.answerer).constLast(),
                 QStringLiteral("Ekkert skjal valið, viltu hætta við að opna skráningarmynd"));
        QCOMPARE(fx.answerer.shown().constLast().icon, 2); // a question
        // Yes only notes that the window is to close. It is still loaded here, since it was in the
        // middle of opening when the question came.
        QVERIFY(w.lokaGlugga());
        QVERIFY(!w.cmdsamthykkja->isEnabled());
        // Activation carries out the noted closing; QTRY_VERIFY gives the event loop time to
        // deliver it.
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QTRY_VERIFY(!forms::loadedInstance<frmEignaskipting>());
    }

    // Page Down saves a pending edit first and loads the next part; a
    // refused save or the first part's Page Up changes nothing.
    void pagingStepsThroughTheParts()
    {
        WindowFixture fx(hub({Row01, Row02}).text() + u'\n' + divisionWorld());
        valuation::frmVMhl& listi = openHub(1);
        // forms::open finds a window by its key, so the owners' windows have to be registered
        // first.
        owners::registerOwnerWindows();
        // The active row of the part list decides which part the command opens. The arguments are
        // column and row.
        QVERIFY(listi.sprVMhl->SetActiveCell(1, 1));
        QVERIFY(forms::open(forms::keys::frmEignaskipting));
        frmEignaskipting* w = forms::loadedInstance<frmEignaskipting>();
        QVERIFY(w);
        QCOMPARE(w->vmhlnr, QStringLiteral("01"));

        fx.server.clearReceived();
        // Part 01 is the first row of the list, so there is no part to go back to and not even a
        // name is requested.
        QTest::keyClick(w->sprProsentur, Qt::Key_PageUp);
        fx.expectSent({});
        QCOMPARE(w->lblmhlnr->text(), QStringLiteral("01"));

        // The command again while the window is open only sets the members.
        QVERIFY(listi.sprVMhl->SetActiveCell(1, 2));
        QVERIFY(forms::open(forms::keys::frmEignaskipting));
        QCOMPARE(w->vmhlnr, QStringLiteral("02"));
        QCOMPARE(w->lblmhlnr->text(), QStringLiteral("01"));
        fx.expectSent({});
        // The second command has set the members to part 02 while the window still shows 01. Both
        // members and the list's active row go back to part 01, so that Page Down starts from
        // there.
        w->vmhlnr = QStringLiteral("01");
        w->vheinum = QStringLiteral("4011234");
        QVERIFY(listi.sprVMhl->SetActiveCell(1, 1));

        w->sprProsentur->userSetText(1, owners::colInnslHus, QStringLiteral("5"));
        fx.server.script(on(850).status(1));
        fx.answerer.pushClick(Ok);
        // The save comes before the move. As it is refused, neither the name nor the lines of part
        // 02 are requested.
        QTest::keyClick(w->sprProsentur, Qt::Key_PageDown);
        fx.expectSent({{850, QStringLiteral("2012345;411-A-002020/2020;50,50;30,25;5,00;312;")}});
        QCOMPARE(w->lblmhlnr->text(), QStringLiteral("01"));

        fx.server.script(on(850).status(0));
        fx.server.clearReceived();
        QTest::keyClick(w->sprProsentur, Qt::Key_PageDown);
        // The edit has survived the refusal and is sent again unchanged. Only after it is accepted
        // do the name and then the lines of the next part follow.
        fx.expectSent({{850, QStringLiteral("2012345;411-A-002020/2020;50,50;30,25;5,00;312;")},
                       {684, QStringLiteral("4011240;")},
                       {849, QStringLiteral("100345;02")}});
        QCOMPARE(w->lblmhlnr->text(), QStringLiteral("02"));
        // Paging also moves the part list, so that the list and the window stay on the same part.
        QCOMPARE(listi.sprVMhl->ActiveRow(), 2);
        QCOMPARE(linurDalks(*w, owners::colMatseining), QStringList{"2012350"});
    }

    // "Skoða" on a scanned document opens the document web's search at the
    // server's address; without one the user is told, and nothing is opened.
    void viewingOpensTheDocumentWeb_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("address");
        // The address is the setting with the search fields added as they are, so the setting has
        // to end in "?". The slash of the document number is written as %2f.
        QTest::newRow("configured")
            << "https://skjalavefur.example.is/Skjalavefur/leita.aspx?"
            << "https://skjalavefur.example.is/Skjalavefur/leita.aspx?searchItem=3&searchValue=411-A-002020%2f2020";
        QTest::newRow("not configured") << QString() << QString();
    }
    void viewingOpensTheDocumentWeb()
    {
        QFETCH(QString, setting);
        QFETCH(QString, address);
        // Status 0 without a row is a successful answer with no content, which is how a setting
        // without a value arrives.
        ServerScript stilling = on(458, "Skjalasafn;");
        if (setting.isEmpty())
            stilling.status(0);
        else
            stilling.row(setting);
        WindowFixture fx(divisionWorld() + u'\n' + stilling.text());
        QStringList opened;
        // Takes the place of the real launch and keeps the target for comparison.
        forms::setLaunchHandler([&](const forms::LaunchRequest& r) {
            opened << r.target;
            return 0;
        });
        frmEignaskipting& w = opna();
        QVERIFY(w.cmdskoda->isVisible());
        // Only the case without an address shows a box. An Ok queued in the other case would be
        // left over.
        if (address.isEmpty())
            fx.answerer.pushClick(Ok);
        click(w.cmdskoda);
        QCOMPARE(opened, address.isEmpty() ? QStringList() : QStringList{address});
        QCOMPARE(boxTexts(fx.answerer),
                 address.isEmpty() ? QStringList{QStringLiteral("Slóð skjalavefsins er ekki stillt (stillingin "
                                                                "Skjalasafn á þjóninum er tóm). Skjal "
                                                                "411-A-002020/2020 var ekki opnað.")}
                                   : QStringList());
        if (address.isEmpty()) {
            QCOMPARE(fx.answerer.shown().constLast().title, QStringLiteral("Prósentur eignaskiptingar"));
            QCOMPARE(fx.answerer.shown().constLast().icon, 3);
        }
        // Viewing leaves the window open, whether or not an address was found.
        QVERIFY(forms::isLoaded(&w));
    }

    // An electronic declaration that is not scanned: "Skoða" only after a
    // reload that keeps the document, and only when the viewer is there.
    void electronicDocumentGoesToTheViewer()
    {
        // The last two fields of an ESK row differ from the scanned declaration's 1;0: here they
        // are 0;1, electronic and not scanned.
        WindowFixture fx(
            divisionWorld() + u'\n' +
            on(849, "100345;01").row(Skjal).row(Lina1).row("ESK;411-A;002020/2020;Þinglýst;0;1").text());
        QStringList viewed;
        // Stands in for the viewer and records the number and the kind it is given. With an opener
        // set, the viewer counts as present.
        forms::setOpener(forms::keys::SkodaSkjal,
                         [&](QString numer, QString tegund) { viewed << numer << tegund; });
        frmEignaskipting& w = opna();
        QVERIFY(!w.cmdskoda->isVisible());
        // Approving serves here as the way to reload: the button was hidden after opening and
        // appears once the same reply has been read a second time.
        click(w.cmdsamthykkja);
        QVERIFY(w.cmdskoda->isVisible());
        fx.answerer.pushClick(Ok);
        click(w.cmdskoda);
        // The box comes before the viewer; its Ok is queued above.
        QCOMPARE(boxTexts(fx.answerer), QStringList{QStringLiteral("rafrænt")});
        QCOMPARE(viewed, (QStringList{Skjal, "1"}));
        // The opener refers to the local list viewed, and cleanup resets only the launch handler,
        // so it is taken out here.
        forms::setOpener(forms::keys::SkodaSkjal, nullptr);
    }

    void addressOfADocument_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        // The slash becomes %2f with a small letter, other characters their UTF-8 bytes in
        // capitals, so ð gives %C3%B0; the space stays. Left as they are, & would end the value
        // and # would begin a fragment. The scheme is recognised in capitals and kept.
        QTest::newRow("encoded") << QStringLiteral("HTTPS://s/l?") << QStringLiteral("a/b ð&#")
                                 << QStringLiteral("HTTPS://s/l?searchItem=3&searchValue=a%2fb %C3%B0%26%23");
        // An address beginning with // gets https: in front. The percent sign is encoded as well,
        // since it would otherwise be read as the start of an escape.
        QTest::newRow("no scheme") << QStringLiteral("//s/l?") << QStringLiteral("Þ%+")
                                   << QStringLiteral("https://s/l?searchItem=3&searchValue=%C3%9E%25%2B");
    }
    void addressOfADocument()
    {
        QFETCH(QString, setting);
        QFETCH(QString, number);
        QFETCH(QString, address);
        QCOMPARE(owners::skjalavefsslod(setting, number), address);
    }

    // The road: the working database of L100345, the pop-up "Skrá Esk
    // prósentur" on part 01, a percentage entered, the calculated ones
    // approved, Page Down to part 02.
    void roadFromTheValuationPartList()
    {
        SampleClient client;
        QVERIFY(client.start());
        // The run command loads the rights of parcels.txt (SKJOL) after
        // login.txt, which the start loads again.
        QVERIFY(client.srv.script(sampleScenario(QStringLiteral("parcels.txt"))));
        // Windows opened from the client's main window need an active application for the clicks
        // and keys that follow.
        QApplication::setActiveWindow(&*client.mat);
        click(forms::instance<search::frmLeit>().butVinnug[0]);
        auto* lodir = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(lodir);
        int row = 0;
        // Row 0 stands for not found, as rows count from 1. The loop ends at the first match,
        // because row is then no longer 0.
        for (int r = 1; r <= lodir->sprLand->MaxRows() && !row; ++r)
            if (lodir->sprLand->GetText(parcels::colLandnr, r) == QLatin1String("100345"))
                row = r;
        QVERIFY(row > 0);
        QTest::mouseClick(lodir->sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*lodir->sprLand, row, parcels::colHeiti));
        click(lodir->Command1);
        auto* hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub && hub->isVisible());
        // butVinnug shows a box that blocks the click, so its answer is queued first.
        client.answerer.pushClick(Ok);
        click(hub->butVinnug);
        QCOMPARE(core::gVirkurGrunnur, 1);
        int part = 0;
        for (int r = 1; r <= hub->sprVMhl->MaxRows() && !part; ++r)
            if (hub->sprVMhl->GetText(valuation::colMhlnr, r) == QLatin1String("01"))
                part = r;
        QVERIFY(part > 0);

        // cellCentre takes the row before the column. The click goes to the viewport, since that
        // is the widget that receives the mouse in a scrolling grid.
        QTest::mouseClick(hub->sprVMhl->viewport(), Qt::RightButton, {}, cellCentre(*hub->sprVMhl, part, 2));
        auto* vidhengi = client.mat->findChild<QMenu*>(QStringLiteral("mnuVidhengi"));
        auto* skraesk = client.mat->findChild<QAction*>(QStringLiteral("mnuskraesk"));
        // The menu can open after the click has returned. Until it is visible, the position of its
        // command is of no use.
        QTRY_VERIFY(vidhengi->isVisible());
        QVERIFY(skraesk->isVisible() && skraesk->isEnabled());
        // Clicks the place of the command in the menu instead of triggering it, so the test also
        // shows that the user can reach it.
        QTest::mouseClick(vidhengi, Qt::LeftButton, {}, vidhengi->actionGeometry(skraesk).center());
        frmEignaskipting* w = nullptr;
        // The pointer is fetched again at each try, because the window may not exist yet when the
        // menu click returns.
        QTRY_VERIFY((w = forms::loadedInstance<frmEignaskipting>()) && w->isVisible());
        QCOMPARE(w->txtskjalnr->text(), Skjal);
        QCOMPARE(w->lblheiti->text(), QStringLiteral("Melavegur 3"));

        QVERIFY(typeInCell(w->sprProsentur, owners::colInnslHus, 1, QStringLiteral("25")));
        QCOMPARE(w->sprProsentur->GetText(owners::colInnslHus, 1), QStringLiteral("25,00"));
        QCOMPARE(w->sprProsentur->GetText(owners::colSkrad, 1), QStringLiteral("312"));
        // The other line's house share is empty and adds 0 to the 25,00.
        QCOMPARE(w->lblsumhus->text(), QStringLiteral("25,00"));
        QCoreApplication::sendPostedEvents(); // the layout settles before the picture
        saveScreenshot(*w, QStringLiteral("frmEignaskipting-road.png"));
        QVERIFY(colourCount(w->grab().toImage(), 8) >= 8);

        click(w->cmdsamthykkja);
        // The approval has read the lines again; two rows show that they replaced the old ones and
        // weren't added to them.
        QCOMPARE(w->sprProsentur->MaxRows(), 2);
        // The window was opened from the part list, so Page Down can find the following part
        // there. A window opened through opna has no such list behind it.
        QTest::keyClick(w->sprProsentur, Qt::Key_PageDown);
        QCOMPARE(w->lblmhlnr->text(), QStringLiteral("02"));
        QCOMPARE(w->lblheiti->text(), QStringLiteral("Melavegur 3a"));
        // Esc goes back as "Til baka" does.
        QTest::keyClick(w->sprProsentur, Qt::Key_Escape);
        QTRY_VERIFY(!forms::loadedInstance<frmEignaskipting>());
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestFrmEignaskipting)
#include "tst_frmeignaskipting.moc"
