// The owners tab of the connection-records window: which owner buttons a
// row allows, the grid's keys, changing an owner through the owner dialog,
// deleting owners (one, a property's, the marked ones), fetching a
// property's owners anew, and the road to it from the sample world.

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/requests.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "owners/EigSkpt.h"
#include "owners/InsEig.h"
#include "parcels/parceltests.h"
#include "properties/frmTengi.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkpanel.h"
#include "properties/ownertab.h"
#include "properties/propertylist.h"
#include "records/recordvars.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using properties::frmTengi;
using namespace properties::EignaDalkur;

namespace {

// Both captions keep the mnemonic ampersand, because the answerer is handed button texts in this
// form and reports a box's defaultButton in it too.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");
// The cell background of a marked owner, and below it that of an unmarked one, as markedOwners()
// reads them back from the grid.
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

// Rows of the grid: 1 F2012345, 2 its main unit, 3-4 other units, 5 a unit
// of use, 6-8 owners 001, 002 and holder 201, 9 F2012346, 10 its main unit,
// 11-12 its owners, 13 empty.
enum { rF = 1, rA = 2, rU = 3, rN = 5, r001 = 6, r002 = 7, r201 = 8, rA2 = 10, r001b = 11 };

// The server's answer to request 539 for key 4011234. Its twelve rows become grid rows 1 to 12 in
// this order, so a row added or moved here shifts the numbers in the enum above and every test
// that uses them. The first field gives the kind of line: F0 a property, F a unit, N a unit of
// use, E an owner or holder. The grid's own letters differ: F0 shows as F, and the first unit
// below it as A.
ServerScript list539()
{
    return on(539, QStringLiteral("4011234"))
               .row(QStringLiteral("F0;2012345;010101;Íbúð;4011234;148,2;52300000;48500000;0101;0;Melavegur 3;"))
               .row(QStringLiteral("F;2012345;100345;01;;;0010101;Íbúð;;;148,2;m2;;;;;52300000;42300000;6200000;;"
                                   "2012345;4011234;;1;Melavegur 3;"))
               .row(QStringLiteral("F;2012351;100345;01;;;0010001;Geymsla;;;12,5;m2;;;;;0;0;0;;2012345;4011234;;0;;"))
               .row(QStringLiteral("F;2012352;100345;04;;;0040001;Land;;;0,1;ha;;;;;0;0;0;;2012345;4011234;;0;;"))
               .row(QStringLiteral("N;7;12,5;2012345;Geymsla;;Í kjallara;"))
               .row(QStringLiteral("E;001;0101302989;Sigurður Pálsson;50,0000;50,0000;21;;01.03.2019;;12.03.2019;21;"
                                   "2012345;"))
               .row(QStringLiteral("E;002;1203654329;Anna Björk Sigurðardóttir;50,0000;;21;;01.03.2019;;12.03.2019;21;"
                                   "2012345;"))
               .row(QStringLiteral("E;201;4602694539;Hamar ehf.;0,0000;0,0000;;;05.05.2021;;05.05.2021;;2012345;"))
               .row(QStringLiteral("F0;2012346;010102;Íbúð;4011234;96,4;34100000;31500000;0101;0;Melavegur 3;"))
               .row(QStringLiteral("F;2012346;100345;01;;;0010102;Íbúð;;;96,4;m2;;;;;0;0;0;;2012346;4011234;;1;;"))
               .row(QStringLiteral("E;001;0101302989;Sigurður Pálsson;50,0000;50,0000;21;;;;;21;2012346;"))
               .row(QStringLiteral("E;002;1203654329;Anna Björk Sigurðardóttir;50,0000;50,0000;21;;;;;21;2012346;"));
}

// The replies most tests share, with the test's own script placed last. That order matters:
// rowRule() adds a narrower status reply after the general status 0, and the case "total above
// 100" adds a second 196 reply for the same key, and both count on the added one being used.
QString world(const QString& more = QString())
{
    return QString(list539() + on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur 3")) +
                   on(core::AthugaStoduFasteignar).status(0) +
                   on(196, QStringLiteral("2012345")).row(QStringLiteral("100,0000;100,0000;25,0000"))) +
           u'\n' + more;
}

// The window on its owners tab, filled from the list above.
// The user and the start-up values (a fixture starts from none).
void user()
{
    // The write right and, below it, the right to confirm owners decide which buttons a row
    // allows. All rights are on by default, so a test has to take away the one it wants missing,
    // as rowRule() does.
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = 1;
    core::gbSkraGjaldendur = true;
    core::gbStadfestaStofnhluta = true;
    core::gDateSign = QStringLiteral(".");
    core::gMerkistafir[0] = QStringLiteral("E");
    core::gMerkistafir[2] = QStringLiteral("U");
    // This number shows up in the expected requests: as the last field of a change, in the status
    // check "2012345;312;", and as the last three characters of a deletion text.
    core::gNotandanumer = 312;
    core::gInnskradNumer = 312;
}

// A WindowFixture with the scripted list must already exist when this is called, because the
// window fills itself from the server. The key, the name and the parcel tag are set before show(),
// so the window has them when its tab is opened. The reference belongs to the window registry;
// cleanup() unloads the window.
frmTengi& ownersTab()
{
    user();
    frmTengi& w = forms::instance<frmTengi>();
    w.prHeinum = QStringLiteral("4011234");
    w.prHeiti = QStringLiteral("Melavegur 3");
    forms::setWindowTag(w.labLandnr, QStringLiteral("100345"));
    w.show();
    // Qt gives keyboard focus only inside the active window, and the key and focus checks depend
    // on it.
    QApplication::setActiveWindow(&w);
    w.tabLod->setCurrentIndex(2);
    return w;
}

QString today()
{
    // The form in which a change sends its dates and writes them into the row, with the same dot
    // as gDateSign.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Clicks the second column of a grid row, with Ctrl held unless told otherwise. The button and
// keys can be replaced, so that markedOwners() can also try the combinations that must not mark.
void ctrlClick(grid::SpreadGrid* g, int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::ControlModifier)
{
    // The enum and the grid count from 1, the model from 0: r001 is 6 and becomes model row 5, and
    // model column 1 is grid column 2. visualRect() answers in viewport coordinates, so the click
    // has to go to the viewport and not to the grid itself.
    const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
    QTest::mouseClick(g->viewport(), button, keys, cell.center());
}

} // namespace

// Each slot with a partner ending in _data runs once per row of that table. Most tests drive the
// real window against a scripted server and queue the answers to its boxes beforehand; the last
// two go through the menus of a SampleClient instead.
class TestOwnerTab : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, also when one failed.
    // Windows, record values, user values and owner values are all global, so anything left here
    // would leak into the next row. The test's local fixture is already gone by then.
    void cleanup()
    {
        unloadAllWindows();
        records::resetRecordState();
        core::resetUserState();
        owners::resetOwnerState();
    }

    // The owner buttons as the user enters a row.
    void rowRule_data()
    {
        // The inputs are the row entered, the status the server answers, the two rights and a
        // replacement text for column eFastnr, where empty leaves the cell alone. The outputs are
        // independent: delete and change share one flag, "refetch" is the visibility of
        // cmdEndursaekja, and "asked" tells whether the server was consulted.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("confirmRight");
        QTest::addColumn<int>("writable");
        QTest::addColumn<QString>("col16");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("refetch");
        QTest::addColumn<bool>("asked");
        // A holder, number 201, keeps its buttons even with status 1 and without the right to
        // confirm. The next row is the counterpart: owner 001 loses them without that right
        // although the status is 0, yet may still be fetched anew.
        QTest::newRow("holder, status refused") << int(r201) << 1 << false << 1 << QString() << true << true << true;
        QTest::newRow("owner without the right") << int(r001) << 0 << false << 1 << QString() << false << true << true;
        QTest::newRow("unit of use") << int(rN) << 0 << true << 1 << QString() << false << false << false;
        // The property's status is still asked with "0" in eFastnr, but neither the buttons nor
        // the fetching are offered.
        QTest::newRow("no property number") << int(rA) << 0 << true << 1 << QStringLiteral("0") << false << false << true;
        QTest::newRow("main unit") << int(rA) << 0 << true << 1 << QString() << true << true << true;
        // Without the write right the rule ends before the server is asked, so not even the status
        // check goes out.
        QTest::newRow("viewed database") << int(r001) << 0 << true << 0 << QString() << false << false << false;
    }
    void rowRule()
    {
        QFETCH(int, row);
        QFETCH(int, status);
        QFETCH(bool, confirmRight);
        QFETCH(int, writable);
        QFETCH(QString, col16);
        QFETCH(bool, buttons);
        QFETCH(bool, refetch);
        QFETCH(bool, asked);
        WindowFixture fx(world(on(core::AthugaStoduFasteignar, QStringLiteral("2012345;312;")).status(status)));
        frmTengi& w = ownersTab();
        // Row 1 is a property row: nothing may be done on it.
        QVERIFY(w.fyrstaLinaLaest());
        QVERIFY(!w.butEEyda->isEnabled());
        // isVisibleTo() asks whether the button would show when its window does, so the check does
        // not depend on the state of the window on the screen.
        QVERIFY(!w.cmdEndursaekja->isVisibleTo(&w));
        QVERIFY(!w.butESkra->isEnabled());
        // The rights are changed only after the list is loaded and row 1 is checked. Row 1 was
        // therefore refused with full rights, and the changed values first count when the next row
        // is entered.
        core::gbStadfestaStofnhluta = confirmRight;
        core::gSkrifheimild = writable;
        if (!col16.isEmpty())
            w.FastSpread->SetText(eFastnr, row, col16);
        // Loading the window has sent requests of its own. Dropping them makes "asked" speak only
        // of the row entered on the next line.
        fx.server.clearReceived();
        // Mind the argument order: SetActiveCell(), SetText() and GetText() take the column first,
        // while cellForeColor() and cellBackColor() take the row first.
        QVERIFY(w.FastSpread->SetActiveCell(1, row));
        QCOMPARE(w.butEEyda->isEnabled(), buttons);
        QCOMPARE(w.butEBreyta->isEnabled(), buttons);
        QCOMPARE(w.cmdEndursaekja->isVisibleTo(&w), refetch);
        QCOMPARE(!fx.server.texts(core::AthugaStoduFasteignar).isEmpty(), asked);
        // Registering stays off in every case of the table, whatever the other two buttons do.
        QVERIFY(!w.butESkra->isEnabled());
    }

    // Page keys, left and right and Tab are swallowed; Ctrl+Tab passes.
    void keyFilter()
    {
        WindowFixture fx(world());
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        // Column 2 leaves room on both sides, so Left and Right would each show if they moved.
        // From column 1, Left could not move and the check would prove nothing.
        QVERIFY(g->SetActiveCell(2, r001));
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Left}) {
            press(g, k);
            QCOMPARE(g->ActiveRow(), int(r001));
            QCOMPARE(g->ActiveCol(), 2);
        }
        // Down is not filtered. It also shows that the grid does receive keys, so the silence
        // above is the filter's work and not a lack of focus.
        press(g, Qt::Key_Down);
        QCOMPARE(g->ActiveRow(), int(r002));
        press(g, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(g->ActiveCol(), 3);
    }

    // Changing 002's share: the dialog prefilled, the record sent, the row
    // rewritten, the share total shown.
    void changeOwner()
    {
        WindowFixture fx(world(on(553).status(0)));
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        QVERIFY(g->SetActiveCell(1, r002));
        // Entering the row asked for the property's status; without this, that request would stand
        // among the ones expected below.
        fx.server.clearReceived();
        // QCOMPARE and QVERIFY return from the function they stand in, which inside the answerer
        // is only the lambda. The flag is set on its last line, so the test notices when the
        // lambda was left early or never ran.
        bool checked = false;
        // The click on butEBreyta does not return until the dialog has closed, so everything done
        // in the dialog is queued beforehand. The queue is used up in the order the boxes appear:
        // first this dialog, then the question answered with Yes.
        fx.answerer.push([&](QDialog& d) {
            auto& e = static_cast<owners::InsEig&>(d);
            QCOMPARE(e.windowTitle(), QStringLiteral("Breyta Eigandafærslu"));
            // The dialog shows the kennitala with a hyphen after six digits, 120365-4329, while
            // the request further down carries the ten digits without it.
            QCOMPARE(e.PICkt->text(), QStringLiteral("120365-4329"));
            QVERIFY(e.PICkt->isReadOnly());
            QVERIFY(e.PICeignr->isReadOnly());
            QCOMPARE(e.PICeignr->text(), QStringLiteral("002"));
            QCOMPARE(e.PICepros->text(), QStringLiteral("50,0000"));
            // While the dialog is open the row stands in the working colour; after a completed
            // change it must have the owner colour again.
            QCOMPARE(g->cellForeColor(r002, 1), owners::vinnulitur());
            // Focus may arrive only after further events, so this polls instead of comparing once.
            QTRY_COMPARE(e.focusWidget(), e.PICepros);
            QVERIFY(owners::gbHlutfallFokus);
            QCOMPARE(owners::gEigandaHamur, 4);
            QCOMPARE(records::gFastanumer, QStringLiteral("2012345"));
            // Typing 50 over the prefilled 50,0000 must give 50,0000 in both the request and the
            // row, so the typed share is brought to four decimals on the way.
            type(e.PICepros, QStringLiteral("50"));
            click(e.Command1);
            checked = true;
        });
        fx.answerer.pushClick(Yes);
        click(w.butEBreyta);
        QVERIFY(checked);
        // The list row held 01.03.2019 and 12.03.2019, but both dates go out as today's, and the
        // user number closes the text. Request 196 then gets the share total of the whole
        // property.
        fx.expectSent({{553, QStringLiteral("2012345;002;1203654329;Anna Björk Sigurðardóttir;50,0000;21;0,0000;21;;  ;") +
                                 today() + u';' + today() + QStringLiteral(";312;")},
                       {196, QStringLiteral("2012345")}});
        // The share total is asked with batch 1, the change itself with batch 0.
        for (const standin::ReceivedRequest& r : fx.server.received())
            QCOMPARE(r.batch, r.number == 196 ? 1 : 0);
        // Entry 0 of the shown boxes is the owner dialog itself, so the question is entry 1.
        QCOMPARE(fx.answerer.shown().value(1).text, QStringLiteral("Staðfesta skráningu"));
        QCOMPARE(g->GetText(eStaerd, r002), QStringLiteral("50,0000"));
        QCOMPARE(g->GetText(eMat, r002), today());
        QCOMPARE(g->GetText(eBrunabotamat, r002), today());
        QCOMPARE(g->GetText(eFastnr, r002), QStringLiteral("E"));
        QCOMPARE(g->GetText(eTegund, r002), QStringLiteral("E"));
        QCOMPARE(g->cellForeColor(r002, 1), owners::eigandalitur());
        // The third field of the 196 reply, 25,0000, with "%=" added by the change and not by the
        // fetching: shareTotal() finds the panel empty after the bare call.
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("25,0000%="));
    }

    // What stops a change, or refuses it.
    void changeRefused_data()
    {
        // Name and answer together choose the way through the dialog. A name is typed and refused,
        // after which the dialog is cancelled; an answer confirms the dialog and meets the
        // question; with both empty the dialog is left with Escape. The case "total above 100"
        // takes the Escape way too.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer"); // to "Staðfesta skráningu"; empty: Cancel in the dialog
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("status");
        QTest::newRow("no name") << QStringLiteral("Jó") << QString() << QString() << QStringList{QStringLiteral("196")}
                                 << owners::eigandalitur() << QStringLiteral("25,0000%=");
        // Answering No differs from cancelling the dialog: no request follows, the row keeps the
        // working colour and the panel stays empty. Cancelling still asks for the total, restores
        // the owner colour and shows the percentage.
        QTest::newRow("answered no") << QString() << No << QString() << QStringList{} << owners::vinnulitur()
                                     << QString();
        QTest::newRow("cancelled") << QString() << QString() << QString() << QStringList{QStringLiteral("196")}
                                   << owners::eigandalitur() << QStringLiteral("25,0000%=");
        // A refused 553 does not end the routine: the share total is still asked afterwards and
        // the row gets its owner colour back.
        QTest::newRow("server refuses") << QString() << Yes << QString(on(553).error(239))
                                        << QStringList{QStringLiteral("553"), QStringLiteral("196")}
                                        << owners::eigandalitur() << QStringLiteral("25,0000%=");
        // The first field, 120, is what sets this reply apart from the usual 100;100;25. It brings
        // an extra box and two beeps, although the percentage shown is still the third field,
        // 25,0000.
        QTest::newRow("total above 100")
            << QString() << QString()
            << QString(on(196, QStringLiteral("2012345")).row(QStringLiteral("120,0000;100,0000;25,0000")))
            << QStringList{QStringLiteral("196")} << owners::eigandalitur() << QStringLiteral("25,0000%=");
    }
    void changeRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, answer);
        QFETCH(QString, script);
        QFETCH(QStringList, requests);
        QFETCH(QColor, colour);
        QFETCH(QString, status);
        WindowFixture fx(world(script));
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        QVERIFY(g->SetActiveCell(1, r002));
        fx.server.clearReceived();
        // The panel is emptied so that a text left from before cannot pass for the expected one.
        // The beep counter only counts up, so its value is kept to compare the difference.
        core::SetjaSkilabod(QString());
        const int beeps = core::beepCount();
        fx.answerer.push([&](QDialog& d) {
            auto& e = static_cast<owners::InsEig&>(d);
            // The dialog has to be the active window before its share field can hold the focus
            // that the next line waits for.
            QApplication::setActiveWindow(&e);
            QTRY_COMPARE(e.focusWidget(), e.PICepros);
            if (!name.isEmpty()) {
                e.PICnafn->setText(name);
                click(e.Command1);
                // This box opens and is answered while the outer dialog's own step is still
                // running, so it is already the last one shown. The dialog must survive the
                // refusal, and therefore needs the Cancel click to close.
                QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Eiganda vantar"));
                QVERIFY(e.isVisible());
                click(e.HaettaCMD);
            } else if (!answer.isEmpty()) {
                click(e.Command1);
            } else {
                QTest::keyClick(&e, Qt::Key_Escape);
            }
        });
        // These answers are queued in the order the boxes come: for "server refuses" first Yes to
        // the question, then Ok to the error report. The case "answered no" needs nothing after
        // its answer.
        if (!name.isEmpty())
            fx.answerer.pushClick(Ok);
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        if (QTest::currentDataTag() == QByteArray("total above 100"))
            fx.answerer.pushClick(Ok);
        if (QTest::currentDataTag() == QByteArray("server refuses"))
            fx.answerer.pushClick(Ok); // the request sender's own report of the code
        click(w.butEBreyta);
        // The numbers are collected in the order received, so the comparison also proves that 553
        // goes before 196.
        QStringList numbers;
        for (const standin::ReceivedRequest& r : fx.server.received())
            numbers << QString::number(r.number);
        QCOMPARE(numbers, requests);
        QCOMPARE(g->cellForeColor(r002, 1), colour);
        QCOMPARE(g->GetText(eStaerd, r002), QStringLiteral("50,0000"));
        QCOMPARE(core::mainWindowLink().statusText(), status);
        if (QTest::currentDataTag() == QByteArray("server refuses")) {
            // After the owner dialog itself: its question, then one box for
            // the refusal, the request sender's.
            QStringList kassar;
            for (const auto& box : fx.answerer.shown())
                kassar << box.text;
            // sliced(1) drops the owner dialog itself. The parentheses around the list keep the
            // comma inside its braces from splitting the macro's arguments.
            QCOMPARE(kassar.sliced(1),
                     (QStringList{QStringLiteral("Staðfesta skráningu"), QStringLiteral("sqlvilla 239")}));
        }
        if (QTest::currentDataTag() == QByteArray("total above 100")) {
            QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Umráðendahlutur 25,0000%"));
            QCOMPARE(core::beepCount() - beeps, 2);
        }
    }

    // The refused change's own text keeps the server's code as stored.
    void changeRefusedText()
    {
        // No window is opened here: the routine gets a bare grid, which leaves the panel text to
        // be read before any later step can replace it.
        WindowFixture fx(on(553).error(239));
        user();
        grid::SpreadGrid g(3, 18);
        g.SetActiveCell(1, 1);
        fx.answerer.pushClick(Ok);
        const int beeps = core::beepCount();
        // The caller's text ends after the owner number; the routine adds the user number and a
        // semicolon, giving 2012345;002;312; in the request.
        owners::SkraBreytingarEiganda(g, QStringLiteral("2012345;002;"));
        // One box for the refusal, the request sender's; the change routine's
        // own word is in the status panel.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().first().text, QStringLiteral("sqlvilla 239"));
        QCOMPARE(core::beepCount() - beeps, 2);
        // The code stands in the brackets padded to eight characters, 239 and five blanks. The
        // message in refetch_data() shows the same code without padding.
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Aðgerð tókst ekki(239     )"));
        fx.expectSent({{553, QStringLiteral("2012345;002;%1;").arg(core::gNotandanumer)}});
        // A refused change must not write to the row, so its kind stays empty.
        QCOMPARE(g.GetText(eTegund, 1), QString());
    }

    // The share total: 196 for a property number, 197 for anything else,
    // sent as held with batch 1; the whole reply row is read; a failed call
    // shows the connector's message as information.
    void shareTotal_data()
    {
        // The icon column doubles as a switch: 0 means no box at all, any other value means one
        // box that needs an Ok and must carry that icon.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("icon");
        QTest::newRow("property, all full")
            << QStringLiteral("2012345")
            << QString(on(196, QStringLiteral("2012345")).row(QStringLiteral("100,0000;100,0000;100,0000")))
            << QStringLiteral("100,0000") << QString() << 0;
        // The blank at the end of the key belongs to the case: it has to reach the server
        // unchanged. Of the reply 50;50;12,5 the third field is returned as it stands, without
        // being brought to four decimals.
        QTest::newRow("parcel") << QStringLiteral("100345 ")
                                << QString(on(197, QStringLiteral("100345 ")).row(QStringLiteral("50;50;12,5")))
                                << QStringLiteral("12,5") << QString() << 0;
        // An error answered by the server and a call that fails are told apart. The first puts a
        // text in the panel and shows no box, the second shows the box and leaves the panel empty.
        // Both return 0,0000, and so does a reply without a row.
        QTest::newRow("server error") << QStringLiteral("2012345") << QString(on(196).error(239))
                                      << QStringLiteral("0,0000") << QStringLiteral("Tókst ekki að sækja prósentur ")
                                      << 0;
        QTest::newRow("call failed") << QStringLiteral("2012345") << QString(on(196).fail(QStringLiteral("Samband rofnaði")))
                                     << QStringLiteral("0,0000") << QString() << 4;
        QTest::newRow("no row") << QStringLiteral("2012345") << QString(on(196).status(0)) << QStringLiteral("0,0000")
                                << QString() << 0;
    }
    void shareTotal()
    {
        QFETCH(QString, key);
        QFETCH(QString, script);
        QFETCH(QString, total);
        QFETCH(QString, status);
        QFETCH(int, icon);
        WindowFixture fx(script);
        user();
        if (icon)
            fx.answerer.pushClick(Ok);
        QCOMPARE(owners::SaekjaProsentur(key), total);
        // Exactly one request in every case, so neither an error nor a failed call is tried again.
        QCOMPARE(fx.server.received().size(), 1);
        QCOMPARE(fx.server.received().constFirst().text, key);
        QCOMPARE(fx.server.received().constFirst().batch, 1);
        QCOMPARE(core::mainWindowLink().statusText(), status);
        if (icon) {
            QCOMPARE(fx.answerer.shown().constFirst().icon, icon);
            QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Samband rofnaði"));
        }
    }

    // Deleting every owner of a property from its main unit, or one owner.
    void deleteOwners_data()
    {
        // The deletion text has fixed widths: property 7, kennitala 10, owner number 3, user 3.
        // Thus 20123451203654329002312 reads 2012345, 1203654329, 002, 312. For all owners of a
        // property an asterisk, filled with blanks to the same width, replaces the kennitala and
        // the owner number.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("left"); // owner numbers of 2012345 left in the grid
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("all three") << int(rA) << 3 << QStringLiteral("2012345*         *  312") << QStringList{}
                                   << false;
        // The server reports two deleted where the grid holds three, so the grid cannot know which
        // ones went and the list is read again. The script still answers with the full list, which
        // is why all three are back.
        QTest::newRow("count differs") << int(rA) << 2 << QStringLiteral("2012345*         *  312")
                                       << QStringList{"001", "002", "201"} << true;
        QTest::newRow("one owner") << int(r002) << 1 << QStringLiteral("20123451203654329002312")
                                   << QStringList{"001", "201"} << false;
        // Nothing deleted is not treated as a differing count: one beep, no reload, and the panel
        // keeps its earlier text.
        QTest::newRow("none deleted") << int(r002) << 0 << QStringLiteral("20123451203654329002312")
                                      << QStringList{"001", "002", "201"} << false;
    }
    void deleteOwners()
    {
        QFETCH(int, row);
        QFETCH(int, deleted);
        QFETCH(QString, text);
        QFETCH(QStringList, left);
        QFETCH(bool, reloaded);
        WindowFixture fx(world(on(551).value(deleted)));
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        QVERIFY(g->SetActiveCell(1, row));
        // A recognisable text in the panel, so that the case with nothing deleted can prove it was
        // not touched.
        core::SetjaSkilabod(QStringLiteral("áður"));
        fx.server.clearReceived();
        const int rows = g->MaxRows();
        const int beeps = core::beepCount();
        fx.answerer.pushClick(Yes);
        click(w.butEEyda);
        QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Staðfesta brottfellingu eiganda"));
        QCOMPARE(fx.server.texts(551), QStringList{text});
        QCOMPARE(fx.server.texts(539).size(), reloaded ? 1 : 0);
        QStringList owners;
        // Both properties have owners 001 and 002, so the number alone does not tell whose they
        // are; the property number in eMatsnr has to match as well.
        for (int r = 1; r <= g->MaxRows(); ++r)
            if (g->GetText(eTegund, r) == u"E" && g->GetText(eMatsnr, r) == u"2012345")
                owners << g->GetText(eMerking, r);
        QCOMPARE(owners, left);
        // The unit of use and the other property's owners stay.
        QCOMPARE(g->GetText(eNumer, rN), QStringLiteral("N7"));
        // The last row is the empty one, so the last owner stands just above it: in row 12 of 13
        // before, and in row 9 of 10 once three owners are deleted.
        QCOMPARE(g->GetText(eMatsnr, g->MaxRows() - 1), QStringLiteral("2012346"));
        if (deleted == 0) {
            QCOMPARE(core::beepCount() - beeps, 1);
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("áður"));
            QCOMPARE(g->MaxRows(), rows);
        } else if (!reloaded) {
            QCOMPARE(core::mainWindowLink().statusText(),
                     QStringLiteral("Samtals %1 eiganda(um) eytt").arg(deleted));
            QCOMPARE(g->MaxRows(), rows - deleted);
        }
    }

    // The owner below a deleted one takes its row and is the chosen row:
    // "Bre&yta" right after "Ey&ða" changes that owner, not row 1.
    void changeAfterDelete()
    {
        WindowFixture fx(world(on(551).value(1) + on(553).status(0)));
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        // Column 2 and not 1, so that the check after the deletion can tell a kept column from one
        // reset to the start.
        QVERIFY(g->SetActiveCell(2, r001));
        fx.server.clearReceived();
        fx.answerer.pushClick(Yes);
        click(w.butEEyda);
        QCOMPARE(g->GetText(eMerking, r001), QStringLiteral("002"));
        QCOMPARE(g->ActiveRow(), int(r001));
        QCOMPARE(g->ActiveCol(), 2);
        // After the deletion the owner that moved up is entered like any other row, hence the
        // status check. That check is what switches the two buttons on for it, and the list is not
        // read again.
        fx.expectSent({{551, QStringLiteral("20123450101302989001312")},
                       {core::AthugaStoduFasteignar, QStringLiteral("2012345;312;")}});
        QVERIFY(w.butEBreyta->isEnabled());
        QVERIFY(w.butEEyda->isEnabled());

        fx.server.clearReceived();
        fx.answerer.push([&](QDialog& d) {
            auto& e = static_cast<owners::InsEig&>(d);
            // Number and name must be those of the owner that moved up, not of the deleted one;
            // otherwise the change would be sent for the wrong person.
            QCOMPARE(e.PICeignr->text(), QStringLiteral("002"));
            QCOMPARE(e.PICnafn->text(), QStringLiteral("Anna Björk Sigurðardóttir"));
            click(e.Command1);
        });
        fx.answerer.pushClick(Yes);
        click(w.butEBreyta);
        fx.expectSent({{553, QStringLiteral("2012345;002;1203654329;Anna Björk Sigurðardóttir;50,0000;21;0,0000;21;;  ;") +
                                 today() + u';' + today() + QStringLiteral(";312;")},
                       {196, QStringLiteral("2012345")}});
        QCOMPARE(g->GetText(eMat, r001), today());

        // The marked owners' deletion leaves a chosen row too: entering
        // another row decides the buttons again.
        ctrlClick(g, r001);
        fx.answerer.pushClick(Yes);
        w.butEEyda->setEnabled(true);
        click(w.butEEyda);
        // Both owners are gone, so holder 201 has moved up to row 6. After the deletion of marked
        // owners the buttons stay off until a row is entered, unlike after the deletion of a
        // single one.
        QCOMPARE(g->GetText(eMerking, r001), QStringLiteral("201"));
        QVERIFY(!w.butEBreyta->isEnabled());
        QVERIFY(g->currentIndex().isValid());
        // Row 7 is now the line of property 2012346, where nothing is allowed. Going there and
        // back makes row 6 a newly entered row, and only that runs the rule again.
        QVERIFY(g->SetActiveCell(1, r001 + 1));
        QVERIFY(g->SetActiveCell(1, r001));
        QVERIFY(w.butEBreyta->isEnabled());
    }

    // No to the question, and an empty line.
    void deleteNothing()
    {
        WindowFixture fx(world());
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        QVERIFY(g->SetActiveCell(1, r001));
        fx.server.clearReceived();
        fx.answerer.pushClick(No);
        click(w.butEEyda);
        // A declined question says so in the panel, whereas a deletion that the server answers
        // with 0 leaves the panel as it was.
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Engum eigendum eytt!"));
        QCOMPARE(g->cellForeColor(r001, 1), owners::eigandalitur());
        QVERIFY(fx.server.texts(551).isEmpty());
        QVERIFY(g->SetActiveCell(1, g->MaxRows()));
        // The button is switched on by hand, since a disabled one ignores clicks and the refusal
        // inside the deletion itself would never be reached.
        w.butEEyda->setEnabled(true);
        fx.answerer.pushClick(Ok);
        click(w.butEEyda);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Veldu línu fyrst"));
        QVERIFY(fx.server.texts(551).isEmpty());
    }

    // Ctrl+click marks and unmarks owners; the marked ones go without more
    // questions, each tried once.
    void markedOwners_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("both deleted") << Yes << QString(on(551).value(1)) << QStringList{"201"};
        // The general reply deletes one owner, and the narrower one refuses 001 only. The refusal
        // must not stop the run: 002 is still deleted and 001 stays in the list.
        QTest::newRow("first refused")
            << Yes
            << QString(on(551).value(1) + on(551, QStringLiteral("20123450101302989001312")).error(239))
            << QStringList{"001", "201"};
        QTest::newRow("answered no") << No << QString() << QStringList{"001", "002", "201"};
    }
    void markedOwners()
    {
        QFETCH(QString, answer);
        QFETCH(QString, script);
        QFETCH(QStringList, left);
        WindowFixture fx(world(script));
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        ctrlClick(g, r001);
        ctrlClick(g, r002);
        QCOMPARE(g->cellBackColor(r001, 2), Yellow);
        // The window's count, the cell colour and the button's caption all follow the marks, so
        // each is checked as marks come and go.
        QCOMPARE(w.merktirEigendur(), 2);
        QCOMPARE(w.butEEyda->text(), QStringLiteral("Ey&ða M"));
        ctrlClick(g, r002);
        QCOMPARE(g->cellBackColor(r002, 2), White);
        QCOMPARE(w.merktirEigendur(), 1);
        // Other buttons and keys mark nothing; nor does a unit row.
        ctrlClick(g, r002, Qt::RightButton);
        // Ctrl must be the only key held: with Shift added the click marks nothing.
        ctrlClick(g, r002, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        ctrlClick(g, rU);
        QCOMPARE(w.merktirEigendur(), 1);
        ctrlClick(g, r002);
        QCOMPARE(w.merktirEigendur(), 2);

        fx.server.clearReceived();
        fx.answerer.pushClick(answer);
        // The row rule may have left the button off, as no owner row was chosen through
        // SetActiveCell() here.
        w.butEEyda->setEnabled(true);
        click(w.butEEyda);
        QCOMPARE(fx.answerer.shown().constLast().title, QStringLiteral("Eyða eigendum"));
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Eyða merktum eigendum?"));
        // The question is the only box even when the server refuses one of the owners, so a
        // refusal among marked owners is not reported in a box of its own.
        QCOMPARE(fx.answerer.shown().size(), 1);
        // The marks and the caption are cleared whatever the answer was; a No does not keep them
        // for another try.
        QCOMPARE(w.butEEyda->text(), QStringLiteral("Ey&ða"));
        QCOMPARE(w.merktirEigendur(), 0);
        const QStringList deletes = fx.server.texts(551);
        if (answer == No) {
            QVERIFY(deletes.isEmpty());
            QCOMPARE(g->cellBackColor(r001, 2), White);
            QCOMPARE(g->cellBackColor(r002, 2), White);
        } else {
            QCOMPARE(deletes, (QStringList{QStringLiteral("20123450101302989001312"),
                                           QStringLiteral("20123451203654329002312")}));
            QVERIFY(!w.butEEyda->isEnabled());
        }
        QStringList owners;
        for (int r = 1; r <= g->MaxRows(); ++r)
            if (g->GetText(eTegund, r) == u"E" && g->GetText(eMatsnr, r) == u"2012345")
                owners << g->GetText(eMerking, r);
        QCOMPARE(owners, left);
    }

    // Fetching a property's owners anew.
    void refetch_data()
    {
        // Only status 0 reads the list again. Status 99 is a reply and gives just a panel text,
        // while error 239 gives a panel text and the request sender's box as well.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("status");
        QTest::newRow("fetched") << QString(on(446).status(0)) << QString();
        QTest::newRow("too many") << QString(on(446).status(99))
                                  << QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!");
        QTest::newRow("refused") << QString(on(446).error(239))
                                 << QStringLiteral("Ekki tókst að sækja eigendur aftur!!!(239)");
    }
    void refetch()
    {
        QFETCH(QString, script);
        QFETCH(QString, status);
        WindowFixture fx(world(script));
        frmTengi& w = ownersTab();
        QVERIFY(w.FastSpread->SetActiveCell(1, r201));
        fx.server.clearReceived();
        fx.answerer.pushClick(Yes);
        // Of the two failure texts only the refusal ends in a bracket, the one closing its code,
        // so this picks out the case with an extra box to answer.
        if (!status.isEmpty() && status.endsWith(u')'))
            fx.answerer.pushClick(Ok);
        click(w.cmdEndursaekja);
        QCOMPARE(fx.answerer.shown().constFirst().title, QStringLiteral("Stofna eigendur"));
        QCOMPARE(fx.answerer.shown().constFirst().text,
                 QStringLiteral("Ertu viss um að þú viljir henda eigendum og sækja upp á nýtt fyrir 2012345"));
        // The request carries the property number alone, though the chosen row is holder 201:
        // fetching anew concerns all owners of the property.
        QCOMPARE(fx.server.texts(446), QStringList{QStringLiteral("2012345;")});
        QCOMPARE(fx.server.texts(539).size(), status.isEmpty() ? 1 : 0);
        if (!status.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), status);
        fx.server.clearReceived();
        fx.answerer.pushClick(No);
        click(w.cmdEndursaekja);
        QVERIFY(fx.server.texts(446).isEmpty());
    }

    // The questions that throw owners away answer "&Nei" to Enter: nothing
    // is deleted or fetched anew, and every owner stays in the list.
    void enterKeepsTheOwners_data()
    {
        QTest::addColumn<QString>("how"); // "one", "marked" or "anew"
        QTest::addColumn<QString>("question");
        QTest::newRow("one owner") << QStringLiteral("one") << QStringLiteral("Staðfesta brottfellingu eiganda");
        QTest::newRow("marked owners") << QStringLiteral("marked") << QStringLiteral("Eyða merktum eigendum?");
        QTest::newRow("owners fetched anew")
            << QStringLiteral("anew")
            << QStringLiteral("Ertu viss um að þú viljir henda eigendum og sækja upp á nýtt fyrir 2012345");
    }
    void enterKeepsTheOwners()
    {
        QFETCH(QString, how);
        QFETCH(QString, question);
        // Both requests are scripted to succeed, so if Enter did confirm a question, the deletion
        // or the fetching would go through and the checks below would catch it.
        WindowFixture fx(world(on(551).value(1) + on(446).status(0)));
        frmTengi& w = ownersTab();
        grid::SpreadGrid* g = w.FastSpread;
        QVERIFY(g->SetActiveCell(1, r002));
        // For the marked case 002 is the active row and 001 the marked one; the mark decides which
        // question comes.
        if (how == u"marked")
            ctrlClick(g, r001);
        fx.server.clearReceived();
        // A key and not a click on a button, so the box itself decides which button Enter presses.
        fx.answerer.pushKey(Qt::Key_Return);
        click(how == u"anew" ? w.cmdEndursaekja : w.butEEyda);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().constFirst().text, question);
        QCOMPARE(fx.answerer.shown().constFirst().defaultButton, No);
        QVERIFY(fx.server.texts(551).isEmpty());
        QVERIFY(fx.server.texts(446).isEmpty());
        QStringList owners;
        for (int r = 1; r <= g->MaxRows(); ++r)
            if (g->GetText(eTegund, r) == u"E" && g->GetText(eMatsnr, r) == u"2012345")
                owners << g->GetText(eMerking, r);
        QCOMPARE(owners, (QStringList{"001", "002", "201"}));
    }

    // The owner number: padded by the right, refused when it is none or a
    // holder number is all the user may give.
    void ownerNumber_data()
    {
        // With the right and status 0 a short number is filled with zeros, 7 to 007 and 45 to 045.
        // Without the right, or with a status above 0, it becomes a holder number, 207 or 245.
        // Three digits are left as typed and only judged: without the right 101 is refused and 201
        // accepted. Empty and zero are refused and stay unchanged.
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("7, right") << 1 << 0 << QStringLiteral("7") << QStringLiteral("007") << true;
        QTest::newRow("7, no right") << 0 << 0 << QStringLiteral("7") << QStringLiteral("207") << true;
        QTest::newRow("45, right") << 1 << 0 << QStringLiteral("45") << QStringLiteral("045") << true;
        QTest::newRow("45, status above 0") << 1 << 1 << QStringLiteral("45") << QStringLiteral("245") << true;
        QTest::newRow("101 without the right") << 0 << 0 << QStringLiteral("101") << QStringLiteral("101") << false;
        QTest::newRow("201 without the right") << 0 << 0 << QStringLiteral("201") << QStringLiteral("201") << true;
        QTest::newRow("empty") << 1 << 0 << QString() << QString() << false;
        QTest::newRow("zero") << 1 << 0 << QStringLiteral("0") << QStringLiteral("0") << false;
    }
    void ownerNumber()
    {
        QFETCH(int, right);
        QFETCH(int, status);
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QFETCH(bool, leaves);
        // The rights request names parcel 100345 and the status request names property 2012345.
        // The dialog takes both from the global record values, which is why they are set before it
        // is used.
        WindowFixture fx(on(core::AthugaRettindiNotanda, QStringLiteral("312;KORVALE;STADFESTA_STOFNHLUTA;L;100345;"))
                             .status(right) +
                         on(core::AthugaStoduFasteignar, QStringLiteral("2012345;312;")).status(status));
        user();
        records::gEignarnumer = QStringLiteral("100345");
        records::gFastanumer = QStringLiteral("2012345");
        owners::InsEig& d = forms::instance<owners::InsEig>();
        d.PICeignr->setText(typed);
        // The check is called directly on a dialog that is never shown, so no focus change can run
        // it a second time.
        QCOMPARE(d.PICeignrAthuga(), leaves);
        QCOMPARE(d.PICeignr->text(), number);
        QCOMPARE(core::mainWindowLink().statusText(), leaves ? QString() : QStringLiteral("Ólöglegt eigandanúmer"));
        // The status is asked only when the user has the right, for without it the answer could
        // not change the outcome. It is asked for an empty number too.
        QCOMPARE(fx.server.texts(core::AthugaStoduFasteignar).size(), right == 1 ? 1 : 0);
        forms::unloadWindow(&d);
    }

    // The kennitala's name looked up with Enter or Tab; nobody found leaves
    // the name empty and the field may not be left.
    void kennitala()
    {
        // The name comes from the server with a blank at its end, and the field must show it
        // without. Status 100 stands for a kennitala that nobody has.
        WindowFixture fx(on(153, QStringLiteral("1203654329")).row(QStringLiteral("Anna Björk Sigurðardóttir ")) +
                         on(153, QStringLiteral("0101010000")).status(100));
        owners::InsEig& d = forms::instance<owners::InsEig>();
        d.show();
        QApplication::setActiveWindow(&d);
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
            // The name is emptied in each round, so that the second key cannot pass on the name
            // the first one fetched.
            d.PICnafn->clear();
            d.PICkt->setText(QStringLiteral("1203654329"));
            d.PICkt->setFocus();
            fx.server.clearReceived();
            press(d.PICkt, k);
            QCOMPARE(fx.server.texts(153), QStringList{QStringLiteral("1203654329")});
            QCOMPARE(d.PICnafn->text(), QStringLiteral("Anna Björk Sigurðardóttir"));
            QTRY_COMPARE(d.focusWidget(), d.PICepros);
        }
        d.PICkt->setText(QStringLiteral("0101010000"));
        fx.answerer.pushClick(Ok);
        // Called directly: false means the field may not be left. The name found in the loop is
        // still in its field at this point and has to be cleared.
        QVERIFY(!d.PICktFara());
        QCOMPARE(d.PICnafn->text(), QString());
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Viðkomandi fannst ekki"));
        // The name field hands the focus on to the share.
        d.PICnafn->setFocus();
        QTRY_COMPARE(d.focusWidget(), d.PICepros);
        saveScreenshot(d, QStringLiteral("InsEig.png"));
        // An image of one flat colour would fail here, so a dialog that drew nothing does not
        // pass.
        QVERIFY(colourCount(d.grab().toImage(), 4) >= 4);
        forms::unloadWindow(&d);
    }

    // The road through the real menus to Melavegur 3's owners: Anna's share
    // changed, Sigurður marked and deleted, the owners fetched anew.
    void sampleRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        // The rights come from the client's own start and not from user(), so they are confirmed
        // before any button depends on them.
        QVERIFY(core::gbSkraGjaldendur && core::gbStadfestaStofnhluta);
        frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
        QVERIFY(w);
        w->tabLod->setCurrentIndex(2);
        grid::SpreadGrid* g = w->FastSpread;
        QCOMPARE(g->GetText(eHeiti, r002), QStringLiteral("Anna Björk Sigurðardóttir"));
        QVERIFY(g->SetActiveCell(1, r002));
        QVERIFY(w->butEBreyta->isEnabled());
        client.mat->move(0, 0);
        client.answerer.push([&](QDialog& d) {
            auto& e = static_cast<owners::InsEig&>(d);
            QApplication::setActiveWindow(&e);
            QTRY_COMPARE(e.focusWidget(), e.PICepros);
            // Over the middle of the main window, wherever that stands on the screen.
            const QPoint middle = client.mat->frameGeometry().center();
            // Centres computed in whole pixels may be off by one in each direction.
            // manhattanLength() adds both distances, so 2 allows exactly that, or two pixels in a
            // single direction.
            QVERIFY2((e.frameGeometry().center() - middle).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("dialog at %1,%2, main window's middle %3,%4")
                                    .arg(e.frameGeometry().center().x())
                                    .arg(e.frameGeometry().center().y())
                                    .arg(middle.x())
                                    .arg(middle.y())));
            saveScreenshot(e, QStringLiteral("InsEig-road.png"));
            type(e.PICepros, QStringLiteral("50"));
            click(e.Command1);
        });
        client.answerer.pushClick(Yes);
        click(w->butEBreyta);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("25,0000%="));
        QCOMPARE(g->GetText(eMat, r002), today());

        // One marked owner is enough for the caption and for the way marked owners are deleted,
        // here with 001 marked while 002 is the active row.
        ctrlClick(g, r001);
        QCOMPARE(w->butEEyda->text(), QStringLiteral("Ey&ða M"));
        client.answerer.pushClick(Yes);
        click(w->butEEyda);
        // Anna was in row 7 and moves up to row 6 when Sigurður's row goes.
        QCOMPARE(g->GetText(eHeiti, r001), QStringLiteral("Anna Björk Sigurðardóttir"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Samtals 1 eiganda(um) eytt"));
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-owner-deleted.png"));

        // Fetching anew works on the property of the chosen row, so an owner row of 2012345 is
        // chosen first.
        QVERIFY(g->SetActiveCell(1, r001));
        client.answerer.pushClick(Yes);
        click(w->cmdEndursaekja);
        // Sigurður is back in row 6, which shows that the list was read again after the owners had
        // been fetched.
        QCOMPARE(g->GetText(eHeiti, r001), QStringLiteral("Sigurður Pálsson"));
        QVERIFY(client.allAnswered());
    }

    // The road through the real menus to Melavegur 3's records: "Teng&ja"
    // right after the window opens links record 1, whose units it shows.
    // On the owners tab the linking workbench ("Te&ngja", then "Til &baka")
    // reads the list again; the user's first click on the main unit's row
    // then runs the row rule once: one status check of its property,
    // "Endursækja" shown, "Bre&yta" and "Ey&ða" enabled.
    void firstClickAfterTheWorkbench()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
        QVERIFY(w);
        client.srv.clearReceived();
        click(w->butTengja);
        QVERIFY(w->panTengi->isVisible());
        // The shared part's number is shown split after two digits, 01-0101, while the request
        // keeps 010101 in one piece.
        QCOMPARE(w->panTengi->txtSameign->text(), QStringLiteral("01-0101"));
        QCOMPARE(client.srv.texts(352), QStringList{QStringLiteral("100345;010101;")});
        QCOMPARE(w->panTengi->sprSaman->GetText(3, 1), QStringLiteral("2012345"));
        click(w->panTengi->Command2);

        QTabBar* flipar = w->tabLod->tabBar();
        // A real click on the tab instead of setCurrentIndex(), so the tab is opened the way the
        // user does it.
        QTest::mouseClick(flipar, Qt::LeftButton, {}, flipar->tabRect(2).center());
        QCOMPARE(w->tabLod->currentIndex(), 2);
        grid::SpreadGrid* g = w->FastSpread;
        QCOMPARE(g->GetText(eTegund, 1), QStringLiteral("F"));
        QCOMPARE(g->GetText(eTegund, 2), QStringLiteral("A"));
        QVERIFY(!w->cmdEndursaekja->isVisibleTo(w));
        // Queued before the click, which does not return until the dialog is closed. The cast to a
        // reference throws when another dialog appears, so a wrong window cannot go unnoticed.
        client.answerer.push([](QDialog& d) {
            auto& t = dynamic_cast<properties::frmTengjaFasteign&>(d);
            QCOMPARE(t.cmdhaetta->text(), QStringLiteral("Til &baka"));
            click(t.cmdhaetta);
        });
        // Cleared once more, so that exactly one reading of the list is counted for the way to the
        // workbench and back.
        client.srv.clearReceived();
        click(w->CmdTengjaFasteignir);
        QCOMPARE(client.srv.texts(539), QStringList{QStringLiteral("4011234")});

        client.srv.clearReceived();
        // Model row 1 is grid row 2, the main unit, and the column is likewise one less than
        // eHeiti. No key is held, so this is a plain choice of a row and not a mark.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(1, eHeiti - 1)).center());
        QCOMPARE(g->ActiveRow(), 2);
        QCOMPARE(client.srv.texts(core::AthugaStoduFasteignar), QStringList{QStringLiteral("2012345;312;")});
        // The line above looks only at status checks; this one proves that nothing else was sent
        // either.
        QCOMPARE(client.srv.requestNumbers(), QList<int>{core::AthugaStoduFasteignar});
        QVERIFY(w->cmdEndursaekja->isVisibleTo(w));
        QCOMPARE(w->cmdEndursaekja->text(), QStringLiteral("Endursækja"));
        QVERIFY(w->butEBreyta->isEnabled());
        QCOMPARE(w->butEBreyta->text(), QStringLiteral("Bre&yta"));
        QVERIFY(w->butEEyda->isEnabled());
        QCOMPARE(w->butEEyda->text(), QStringLiteral("Ey&ða"));
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-owners-first-click.png"));
        QVERIFY(client.allAnswered());
    }
};

// Builds the application object that widgets need and runs the class. The moc file is included
// below because a class with Q_OBJECT declared in a source file needs its generated code in the
// same file.
QTEST_MAIN(TestOwnerTab)
#include "tst_ownertab.moc"
