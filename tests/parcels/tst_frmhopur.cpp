/*
 * Shows group processing windows to the tests with a scripted server behind them, and prints lists
 * to PDF files that are read back. A test builds the server's rows, queues an answer for each
 * dialog in the order the dialogs will appear, and calls SynaHop, which runs the queued lambda
 * while the window is open. The lambda drives the buttons and copies out what it sees, and the
 * checks on texts, results and sent requests follow once SynaHop has returned. Rights, user
 * number, the dealt-with flag and the print file are global, so they must be set before the call
 * that reads them.
 */
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/gridprint.h"
#include "grid/listprint.h"
#include "grid/listview.h"
#include "grid/printerobject.h"
#include "parcelfixtures.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "parcels/requests.h"
#include "support/pdfpage.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmfluttmats.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using parcels::frmHopur;

namespace {

// Group 17 as the whole group shows it: a valuation part moved from 100350
// to 100345, and a unit of 100345 connected to a property of its own.
const QString MoveRow =
    QStringLiteral("100350;01;100345;01;prufa;17;Einbýlishús;1;1;;Flutt vegna sameiningar;1;"
                   "010101;2012399;2012345;4011250;4011234;L100350;L100345;F2012399;F2012345");
// Counted from 0, the tests change three fields of this row: 9 is the code an undo sends back, 11
// the kind (1 move, 3 connection) and 20 the property the unit was connected to. Fields 0 and 2
// are the parcels from and to, 1 and 3 their parts, 12 the unit.
const QString ConnectionRow =
    QStringLiteral("100345;01;100345;01;prufa;17;Einbýlishús;1;1;1;;3;"
                   "010102;2012346;2012345;4011234;4011234;L100345;L100345;F2012346;"
                   "F2012345");

// Answers the group request, 720 on the wire, with the given rows. A test that needs another
// answer to a second fetch chains then() to the result.
ServerScript group(const QStringList& rows)
{
    return rowsUntilEnd(parcels::SaekjaHopvinnslu, 69, rows);
}

// SubItem counts from 0 and includes the first column, while Item and ColumnHeaderAt on the list
// count from 1.
QStringList rowTexts(const grid::ListItem* item)
{
    QStringList cells;
    for (int c = 0; c < frmHopur::DalkaFjoldi; ++c)
        cells << item->SubItem(c);
    return cells;
}

// The text of a PDF file as pdftotext reads it.
QString pdfText(const QString& pdf)
{
    // The "-" sends the text to standard output, so no second file is left behind. If pdftotext
    // cannot run, the result is empty and the contains checks that use it fail.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The raw report of pdfinfo, from which pdfLandscape and pdfPages each pick one labelled line.
QString pdfInfo(const QString& pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Compares width with height on the "Page size:" line. A line such as "Page size: 842 x 595 pts"
// splits into "842", "x", "595" and so on, so parts 0 and 2 are the two sides, and 842 > 595 means
// landscape. An empty report gives a single empty part and so false.
bool pdfLandscape(const QString& pdf)
{
    const QString info = pdfInfo(pdf);
    const int at = info.indexOf("Page size:");
    const QStringList parts = info.mid(at + 10).simplified().split(u' ');
    return parts.size() > 2 && parts[0].toDouble() > parts[2].toDouble();
}

// Reads the first word after "Pages:", whose six characters are skipped. A report without a number
// there gives 0, which no test expects.
int pdfPages(const QString& pdf)
{
    const QString info = pdfInfo(pdf);
    const int at = info.indexOf("Pages:");
    return info.mid(at + 6).simplified().section(u' ', 0, 0).toInt();
}

} // namespace

// Each test gets its own WindowFixture, holding both the server's script and the dialog answers.
// In fx.answerer.shown() entry 0 is the group window itself where SynaHop shows it, so the first
// question or message box is entry 1.
class TestFrmHopur : public QObject {
    Q_OBJECT
private slots:
    // A failed check returns early and can leave the window loaded with its rows and its Hamur.
    // Unloading it here keeps that state out of the next test.
    void cleanup()
    {
        if (frmHopur* w = forms::loadedInstance<frmHopur>())
            forms::unloadWindow(w);
    }

    void wholeGroupShown()
    {
        WindowFixture fx(group({MoveRow, ConnectionRow}));
        QStringList headers;
        QStringList move;
        QString caption, moveTag, connectionKind, windowTag;
        bool undo = false;
        // Starts at the value the test does not expect, as undo does, so that a lambda that never
        // ran cannot pass.
        bool discard = true;
        int colours = 0;
        bool refilled = false;
        // Values are mostly copied out and compared after SynaHop has returned. A QCOMPARE that
        // fails in here returns from the lambda only, and the click on cmdTilBaka that closes the
        // window would then be skipped.
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            caption = w.windowTitle();
            for (int c = 1; c <= w.lstvHopur->ColumnHeaderCount(); ++c)
                headers << w.lstvHopur->ColumnHeaderAt(c).Text;
            QCOMPARE(w.lstvHopur->Count(), 2);
            // The first row is selected without any click, which is why cmdTakaAftur already has a
            // meaning when the window opens.
            QCOMPARE(w.lstvHopur->SelectedItem(), w.lstvHopur->Item(1));
            move = rowTexts(w.lstvHopur->Item(1));
            moveTag = w.lstvHopur->Item(1)->Tag();
            connectionKind = w.lstvHopur->Item(2)->SubItem(frmHopur::Adgerd);
            undo = w.cmdTakaAftur->isEnabled();
            discard = w.hopurEydaUrVinnugrunni;
            windowTag = forms::windowTag(&w);
            const QImage shot = w.grab().toImage();
            colours = colourCount(shot, 1000);
            if (qEnvironmentVariableIsSet("KORVALE_SHOT_DIR"))
                shot.save(
                    QDir(qEnvironmentVariable("KORVALE_SHOT_DIR")).filePath(QStringLiteral("frmHopur.png")));
            // The window refills itself after an undo: the list is filled
            // again, and the window not shown a second time.
            refilled = parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
            QCOMPARE(w.lstvHopur->Count(), 2);
            click(w.cmdTilBaka);
        });

        QVERIFY(parcels::SynaHop(QStringLiteral("100345;1;"), true, false));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("frmHopur"));
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral(
                     "Ath. að ekki er hægt að taka aftur sameiningar nema með því að eyða úr vinnugrunni."));
        QCOMPARE(fx.answerer.shown().at(0).buttons,
                 (QStringList{QStringLiteral("Taka &aftur"), QStringLiteral("&Til baka")}));
        QCOMPARE(caption, QStringLiteral("Hópvinnsla nr:17"));
        QCOMPARE(headers, (QStringList{"Landeignanr. frá", "Mhl frá", "Notkun", "Landeignanr Til", "Mhl til",
                                       "Notandi", "Aðgerð", "RaðnrFrá", "RaðnrTil", "Matseining",
                                       "fastnumfra", "fastnumtil", "HeitinrFra", "HeitinrTil"}));
        // The parcels and properties shown are the prefixed texts of fields 17 to 20, not the bare
        // numbers of fields 0, 2, 13 and 14. The kind "1" of field 11 is shown as "Flutningur",
        // and field 10 lands in cell 8.
        QCOMPARE(move, (QStringList{"L100350", "01", "Einbýlishús", "L100345", "01", "prufa", "Flutningur",
                                    "", "Flutt vegna sameiningar", "010101", "F2012399", "F2012345",
                                    "4011250", "4011234"}));
        // The tag keeps the bare numbers that the cells do not show: fields 0, 2, 13 and 14, which
        // are both parcels and then both properties.
        QCOMPARE(moveTag, QStringLiteral("100350;100345;2012399;2012345"));
        QCOMPARE(connectionKind, QStringLiteral("Tenging"));
        QVERIFY(undo);
        QVERIFY(!discard);
        QCOMPARE(windowTag, QStringLiteral("100345"));
        // A window that was never painted would show hardly more than its background colour.
        QVERIFY2(colours > 8, qPrintable(QString::number(colours)));
        QVERIFY(refilled);
        // Closed, it is unloaded: the next showing starts from the design caption.
        QVERIFY(!forms::loadedInstance<frmHopur>());
        // One request for the showing and one for the refill from inside the lambda. The refill
        // shows no second dialog, as the size of shown() above proves.
        fx.expectSent({{720, "100345;1;"}, {720, "100345;1;"}});
    }

    // The window closed with the group dealt with: the caller goes no further.
    void closedDealtWith()
    {
        WindowFixture fx(group({MoveRow}));
        fx.answerer.push([&](QDialog& d) {
            // SynaHop reports this flag to its caller inverted: set while the window is open, it
            // turns the result to false.
            parcels::gHopurAfgreiddur = true;
            click(static_cast<frmHopur&>(d).cmdTilBaka);
        });
        QVERIFY(!parcels::SynaHop(QStringLiteral("100345;1;"), true, false));
    }

    // A row whose key repeats an earlier one is still listed; the key stays
    // with the first. Undo follows the kind of the selected row.
    void repeatedRowKey()
    {
        WindowFixture fx(group({ConnectionRow, ConnectionRow, MoveRow}));
        int count = 0;
        bool firstHoldsKey = false;
        bool undo = true;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            count = w.lstvHopur->Count();
            // The key is "K" followed by both parcels, both parts, the unit and the property
            // connected to: 100345 100345 01 01 010102 2012345. Two identical rows therefore give
            // the same key.
            const QString key = QStringLiteral("K10034510034501010101022012345");
            // Looking the key up must find row 1, and row 2 must hold no key at all. Both rows
            // still count, which makes three with the move.
            firstHoldsKey =
                w.lstvHopur->Item(key) == w.lstvHopur->Item(1) && w.lstvHopur->Item(2)->Key().isEmpty();
            undo = w.cmdTakaAftur->isEnabled();
            click(w.cmdTilBaka);
        });
        QVERIFY(parcels::SynaHop(QStringLiteral("100345;1;"), true, false));
        QCOMPARE(count, 3);
        QVERIFY(firstHoldsKey);
        QVERIFY(undo);
    }

    // Kinds 1 and 3 can be taken back one at a time. The others leave the button off, in line with
    // the window's text that merges are undone only by deleting from the working base.
    void undoFollowsKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("undo");
        QTest::newRow("move") << "1" << true;
        QTest::newRow("merge") << "2" << false;
        QTest::newRow("connection") << "3" << true;
        QTest::newRow("linked parcel") << "4" << false;
        QTest::newRow("new parcel") << "5" << false;
    }
    // Only field 11 differs between the cases, so the state of the button depends on the kind
    // alone.
    void undoFollowsKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, undo);
        QStringList fields = ConnectionRow.split(u';');
        fields[11] = kind;
        WindowFixture fx(group({fields.join(u';')}));
        // Starts opposite to the expected value, so the comparison fails if the lambda did not
        // run.
        bool enabled = !undo;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            // Calls the click handler directly, so the button is set by the same path as when a
            // user picks a row.
            w.lstvHopurClick();
            enabled = w.cmdTakaAftur->isEnabled();
            click(w.cmdTilBaka);
        });
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        QCOMPARE(enabled, undo);
    }

    // The code in field 9 and the property in field 20 choose the question, while the code alone
    // chooses the shape of the request. Code 1 sends the unit before the code, code 5 sends "0" in
    // its place and the unit last, and another code sends no unit. The status of the reply picks
    // the message, and 0 tells nothing.
    void undoConnection_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("toProperty");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told"); // empty: nothing told
        const QString askUnit = QStringLiteral("Aftengja matseiningu 010102 frá F2012345");
        QTest::newRow("main unit again") << "1" << "2012345" << askUnit + " og gera aftur að aðaleiningu á F2012346"
                                         << "312;2012346;010102;1;" << 0 << "";
        QTest::newRow("linked again") << "5" << "2012345" << askUnit + " og tengja aftur við F2012346"
                                      << "312;2012346;0;5;010102;" << 1 << "Fasteign ekki til";
        // Field 20 now equals field 19, F2012346, so there is no other property to link back to
        // and the question falls to the general text. The request is the same as in the case
        // before.
        QTest::newRow("same property") << "5" << "2012346" << "HA hvað nú" << "312;2012346;0;5;010102;" << 2
                                       << "Tókst ekki að breyta aðaleign í aukaeign";
        QTest::newRow("other code") << "7" << "2012345" << "HA hvað nú" << "312;2012346;0;7;" << 3
                                    << "Aðaleign er upptekin í breytingu";
    }
    // Answers Yes to the question and then follows the server's status to the message, if there is
    // one.
    void undoConnection()
    {
        QFETCH(QString, code);
        QFETCH(QString, toProperty);
        QFETCH(QString, question);
        QFETCH(QString, sent);
        QFETCH(int, status);
        QFETCH(QString, told);
        QStringList fields = ConnectionRow.split(u';');
        fields[9] = code;
        // Field 14 keeps 2012345. The property named in the question and the choice between the
        // questions both follow field 20.
        fields[20] = u'F' + toProperty;
        WindowFixture fx(group({fields.join(u';')}) + on(parcels::FramkvaemaTengingu).status(status));
        core::gNotandanumer = 312;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            click(w.cmdTakaAftur);
            click(w.cmdTilBaka);
        });
        fx.answerer.pushClick(QStringLiteral("&Já"));
        // An answer is queued only when a box is due, since answers are taken in order.
        if (!told.isEmpty())
            fx.answerer.pushClick(Ok);
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        QCOMPARE(fx.answerer.shown().size(), told.isEmpty() ? 2 : 3);
        QCOMPARE(fx.answerer.shown().at(1).text, question);
        if (!told.isEmpty()) {
            QCOMPARE(fx.answerer.shown().at(2).text, told);
            QCOMPARE(fx.answerer.shown().at(2).icon, 4);
        }
        // The group is fetched again after the undo whatever status came back, so the list shows
        // what the server holds even when the undo failed.
        fx.expectSent({{720, "100345;1;"}, {727, sent}, {720, "100345;1;"}});
    }

    // The last row of a discard list moved back: the group is dealt with.
    void undoMoveInDiscardList()
    {
        const QString row =
            QStringLiteral("100350;03;100345;03;prufa;17;Einbýlishús;1;1;;;1;010101;2012399;2012345;4011240;"
                           "4011234;L100350;L100345;F2012399;F2012345");
        // The second fetch of the group returns status 0 and no rows. That empty answer is what
        // makes the list empty after the undo and lets the window close.
        WindowFixture fx(group({row}).then().status(0) + on(parcels::FlytjaMatshluta).status(0).row("Í lagi"));
        core::gNotandanumer = 312;
        core::gbFlytjaMilliLoda = true;
        // There is no click on cmdTilBaka here, because the window closes by itself once its last
        // row is gone.
        fx.answerer.push([&](QDialog& d) { click(static_cast<frmHopur&>(d).cmdTakaAftur); });
        fx.answerer.pushClick(QStringLiteral("&Já"));
        QVERIFY(!parcels::SynaHop(QStringLiteral("100345;1;"), true, true));
        QVERIFY(parcels::gHopurAfgreiddur);
        QCOMPARE(fx.answerer.shown().at(1).text,
                 QStringLiteral("Taka mhl 03 af landeign L100345 og setja aftur í mhl 03 á landeign L100350"));
        QVERIFY(!forms::loadedInstance<frmHopur>());
        // The move is sent reversed: out of 100345 and into 100350, then both parts, the user 312
        // and the land numbers of fields 15 and 16. The closing "1;" belongs to the discard list,
        // and lastRowUndone sends the same request without it. No request 808 about connected
        // units goes out first.
        fx.expectSent({{720, "100345;1;"},
                       {707, "100345;100350;03;03;312; ;Afturkallað;4011240;4011234;1;"},
                       {720, "100345;1;"}});
    }

    // Without gbFlytjaMilliLoda the refusal comes in place of the question. It is the second
    // dialog shown, and nothing is sent after the first fetch.
    void moveBetweenParcelsNeedsRight()
    {
        WindowFixture fx(group({MoveRow}));
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            click(w.cmdTakaAftur);
            click(w.cmdTilBaka);
        });
        fx.answerer.pushClick(Ok);
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        QCOMPARE(fx.answerer.shown().at(1).text,
                 QStringLiteral("Þú hefur ekki réttindi til að framkvæma flutning á milli landeigna"));
        fx.expectSent({{720, "100345;1;"}});
    }

    // Before a move is taken back, request 808 asks whether units of the part are connected to
    // another part. Answering No to the box that follows stops the undo: no 707 is sent and the
    // list is not fetched again.
    void connectedUnitsAsked()
    {
        // Each row pairs a unit with the part it is connected to, here 010101 with 02. The "&&&&"
        // row must not turn up in the question's text.
        WindowFixture fx(group({MoveRow}) +
                         on(parcels::TakaAfturFlutning, "100345;01;").status(0).row("010101;02").row("&&&&"));
        core::gbFlytjaMilliLoda = true;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            click(w.cmdTakaAftur);
            click(w.cmdTilBaka);
        });
        fx.answerer.pushClick(QStringLiteral("&Já"));
        fx.answerer.pushClick(QStringLiteral("&Nei"));
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(2);
        QCOMPARE(box.title, QStringLiteral("Matseiningar tengjast í annan mhl!"));
        QCOMPARE(box.text, QStringLiteral("010101 tengist mhl 02\nEr ætlunin að flytja þessa mhl einnig?"));
        QCOMPARE(box.defaultButton, QStringLiteral("&Nei"));
        fx.expectSent({{720, "100345;1;"}, {808, "100345;01;"}});
    }

    // Taking a move or a connection back undoes work done: Enter on the
    // question answers "&Nei", and nothing is sent.
    void enterKeepsTheWork_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("question");
        QStringList connection = ConnectionRow.split(u';');
        connection[9] = QStringLiteral("1");
        connection[20] = QStringLiteral("F2012345");
        QTest::newRow("a move") << MoveRow
                                << "Taka mhl 01 af landeign L100345 og setja aftur í mhl 01 á landeign L100350";
        QTest::newRow("a connection") << connection.join(u';')
                                      << "Aftengja matseiningu 010102 frá F2012345 og gera aftur að aðaleiningu "
                                         "á F2012346";
    }
    void enterKeepsTheWork()
    {
        QFETCH(QString, row);
        QFETCH(QString, question);
        WindowFixture fx(group({row}));
        core::gNotandanumer = 312;
        core::gbFlytjaMilliLoda = true;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            click(w.cmdTakaAftur);
            click(w.cmdTilBaka);
        });
        fx.answerer.pushKey(Qt::Key_Return);
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text, question);
        QCOMPARE(fx.answerer.shown().at(1).defaultButton, QStringLiteral("&Nei"));
        // The second 720 is the list being fetched again after No. Neither 707 nor 727 goes out,
        // and for the move not even the 808 query.
        fx.expectSent({{720, "100345;1;"}, {720, "100345;1;"}});
    }

    // A move still planned in the move window: No keeps it and sends nothing.
    void plannedMoveKept()
    {
        WindowFixture fx(group({MoveRow}) + on(parcels::TakaAfturFlutning).status(100));
        valuation::frmfluttmats caller;
        // One executed and one planned row: it is the PlannedMove row that brings up the extra
        // question, as lastRowUndone has only an executed row and is not asked.
        grid::setTargetRowState(*caller.lstvTIL().Add("K1", "L100345"), grid::TargetRowState::Executed);
        grid::setTargetRowState(*caller.lstvTIL().Add("K2", "L100350"), grid::TargetRowState::PlannedMove);
        // Declared after caller, so the scope ends before the window it points to is destroyed.
        grid::ActionWindowScope scope(&caller);
        core::gbFlytjaMilliLoda = true;
        // SynaHop takes no mode, so Hamur has to be set on the window's instance before the call.
        forms::instance<frmHopur>().Hamur = 1;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            click(w.cmdTakaAftur);
            click(w.cmdTilBaka);
        });
        // Yes to taking the move back, then No to the warning about planned moves. That warning
        // comes before the 808 query, which is why only the first fetch is sent.
        fx.answerer.pushClick(QStringLiteral("&Já"));
        fx.answerer.pushClick(QStringLiteral("&Nei"));
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        QVERIFY(fx.answerer.shown().at(2).text.startsWith(
            QStringLiteral("Það eru óstaðfestir (framkvæmdir) flutningar í fyrri skjámynd\n")));
        QVERIFY(!caller.Breytt);
        fx.expectSent({{720, "100345;1;"}});
    }

    // The last row undone from the move window: its cmdAdur goes off and
    // the window closes.
    void lastRowUndone()
    {
        // Three answers work together: the second group fetch is empty, 808 returns status 100,
        // which lets the undo go on without a question about connected units, and 707 reports
        // success.
        WindowFixture fx(group({MoveRow}).then().status(0) + on(parcels::TakaAfturFlutning).status(100) +
                         on(parcels::FlytjaMatshluta).status(0).row(""));
        valuation::frmfluttmats caller;
        grid::setTargetRowState(*caller.lstvTIL().Add("K1", "L100345"), grid::TargetRowState::Executed);
        // As the move window leaves it with an executed row in its list.
        caller.cmdAdur->setEnabled(true);
        grid::ActionWindowScope scope(&caller);
        core::gbFlytjaMilliLoda = true;
        core::gNotandanumer = 312;
        forms::instance<frmHopur>().Hamur = 1;
        fx.answerer.push([&](QDialog& d) { click(static_cast<frmHopur&>(d).cmdTakaAftur); });
        fx.answerer.pushClick(QStringLiteral("&Já"));
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        QVERIFY(caller.Breytt);
        QVERIFY(!caller.cmdAdur->isEnabled());
        QVERIFY(!forms::loadedInstance<frmHopur>());
        // The order matters: connected units are checked before the move is reversed, and the
        // group is fetched again only afterwards.
        fx.expectSent({{720, "100345;1;"},
                       {808, "100345;01;"},
                       {707, "100345;100350;01;01;312; ;Afturkallað;4011250;4011234;"},
                       {720, "100345;1;"}});
    }

    // Links not yet executed in the linking window: any plain row asks.
    void pendingLinks_data()
    {
        QTest::addColumn<bool>("plainRow");
        QTest::newRow("all executed or inactive") << false;
        QTest::newRow("one plain row") << true;
    }
    void pendingLinks()
    {
        QFETCH(bool, plainRow);
        WindowFixture fx;
        valuation::frmfluttmats caller;
        grid::setTargetRowState(*caller.lstvTIL().Add("K1", "a"), grid::TargetRowState::Executed);
        grid::setTargetRowState(*caller.lstvTIL().Add("K2", "b"), grid::TargetRowState::Inactive);
        // A row added without a state is the plain one. Executed and Inactive rows do not count as
        // pending.
        if (plainRow)
            caller.lstvTIL().Add("K3", "c");
        QCOMPARE(grid::hasPendingLink(caller), plainRow);
        QVERIFY(!grid::hasPlannedMove(caller));
    }

    // With discard on and Hamur 0, a move whose parts differ keeps the group open, while equal
    // parts or a merge count as dealt with. Without discard the flag is left as it was. The value
    // before is mostly chosen opposite to the expected one, so that a rule that does nothing
    // fails.
    void closeRule_data()
    {
        QTest::addColumn<int>("hamur");
        QTest::addColumn<bool>("discard");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("dealtWith");
        const QString sameParts = MoveRow;
        QStringList fields = MoveRow.split(u';');
        fields[3] = "02";
        const QString otherPart = fields.join(u';');
        // The part set above stays "02", so this row shows that a merge passes even though its
        // parts differ, 01 against 02.
        fields[11] = "2";
        const QString merge = fields.join(u';');
        QTest::newRow("discard, parts equal") << 0 << true << sameParts << false << true;
        QTest::newRow("discard, part differs") << 0 << true << otherPart << true << false;
        QTest::newRow("discard, merge") << 0 << true << merge << false << true;
        QTest::newRow("no discard keeps it") << 0 << false << otherPart << true << true;
        // The same row counts as dealt with under Hamur 0. Under Hamur 3 a row still in the list
        // is enough to clear the flag.
        QTest::newRow("hamur 3 with rows") << 3 << true << sameParts << true << false;
    }
    // Fills the one row by hand and calls TilBaka directly, without SynaHop, so the flag is
    // changed by the closing rule alone.
    void closeRule()
    {
        QFETCH(int, hamur);
        QFETCH(bool, discard);
        QFETCH(QString, row);
        QFETCH(bool, before);
        QFETCH(bool, dealtWith);
        WindowFixture fx(group({row}));
        frmHopur& w = forms::instance<frmHopur>();
        w.Hamur = hamur;
        w.hopurEydaUrVinnugrunni = discard;
        // The kind is stored as its text, because the list holds no code for the rule to read.
        w.lstvHopur->Add("K", "L100350")->SetSubItem(frmHopur::Adgerd, parcels::tegundarTexti(row.split(u';')[11]));
        w.lstvHopur->Item(1)->SetSubItem(frmHopur::MhlFra, row.split(u';')[1]);
        w.lstvHopur->Item(1)->SetSubItem(frmHopur::MhlTil, row.split(u';')[3]);
        parcels::gHopurAfgreiddur = before;
        w.TilBaka();
        QCOMPARE(parcels::gHopurAfgreiddur, dealtWith);
    }

    void printedList()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hopur.pdf");
        grid::setGridPrintFile(pdf);
        QList<grid::ColumnHeader> listHeaders;
        QList<QStringList> listRows;
        WindowFixture fx(group({MoveRow, ConnectionRow}));
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            for (int c = 1; c <= w.lstvHopur->ColumnHeaderCount(); ++c)
                listHeaders << w.lstvHopur->ColumnHeaderAt(c);
            for (int i = 1; i <= w.lstvHopur->Count(); ++i)
                listRows << rowTexts(w.lstvHopur->Item(i));
            // Ctrl+P on the list prints it. This must happen while the window is open, as the list
            // is gone once SynaHop returns.
            QTest::keyClick(w.lstvHopur, Qt::Key_P, Qt::ControlModifier);
            click(w.cmdTilBaka);
        });
        parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
        // The print file is global. It is reset before the first check, since a failing check
        // returns at once and would leave later printing aimed at a folder that has been removed.
        grid::setGridPrintFile(QString());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Áður framkvæmdar aðgerðir : Hópvinnsla nr:17"), qPrintable(text));
        QVERIFY(text.contains("Síða 1"));
        // Each header and cell as it fits its column on the printer.
        grid::PrinterObject printer;
        printer.setFontName("Courier New");
        printer.setFontSize(10);
        // Cuts the text with the same font and column width as the print, so a shortened cell is
        // looked for in its shortened form. The trim drops the filling blanks, which pdftotext
        // does not keep as they were. An empty cell gives an empty text, which is found on any
        // page.
        const auto fitted = [&](const QString& t, int column) {
            return grid::SnidaTexta(printer, t, listHeaders.at(column).Width).trimmed();
        };
        for (int c = 0; c < frmHopur::DalkaFjoldi; ++c)
            QVERIFY2(text.contains(fitted(listHeaders.at(c).Text, c)), qPrintable(listHeaders.at(c).Text));
        for (const QStringList& row : listRows)
            for (int c = 0; c < frmHopur::DalkaFjoldi; ++c)
                QVERIFY2(text.contains(fitted(row.at(c), c)), qPrintable(row.at(c)));
        // This printer only measured text, so its job is dropped and not printed.
        printer.abort();
        // The fourteen columns turn the page to landscape, while the two columns of
        // emptyListPrintsHead stay upright.
        QVERIFY(pdfLandscape(pdf));
    }

    // A list without rows still prints one page with title, page number, column headers and date.
    void emptyListPrintsHead()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("tomur.pdf");
        grid::setGridPrintFile(pdf);
        grid::ListView list;
        list.AddColumnHeader("Villa", 3000);
        list.AddColumnHeader("Lýsing", 3000);
        grid::PrentaLista(list, "Villur og athugasemdir");
        grid::setGridPrintFile(QString());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Villur og athugasemdir"), qPrintable(text));
        QVERIFY(text.contains("Síða 1"));
        QVERIFY(text.contains("Lýsing"));
        // Only the two-digit year is looked for, which leaves the order of day and month in the
        // head open.
        QVERIFY(text.contains(QDate::currentDate().toString("yy")));
        QVERIFY(!pdfLandscape(pdf));
        QCOMPARE(pdfPages(pdf), 1);
    }

    // Cut or filled to the column, on the printer's font.
    void cellsFitTheirColumn()
    {
        grid::PrinterObject printer;
        printer.setFontName("Courier New");
        printer.setFontSize(10);
        // The mark takes a place of its own: three characters' width leaves room for "ab" and the
        // mark, not for "abc".
        QCOMPARE(grid::SnidaTexta(printer, "abcdef", printer.textWidth("abc")), QStringLiteral("ab…"));
        const int width = printer.textWidth("abcd");
        const QString filled = grid::SnidaTexta(printer, "ab", width);
        QVERIFY(filled.startsWith("ab  ") && filled.trimmed() == "ab");
        // The filling stops at the first blank that reaches the width: the text is at least as
        // wide as the column, and one character less would be too narrow.
        QVERIFY(printer.textWidth(filled) >= width && printer.textWidth(filled.chopped(1)) < width);
        QCOMPARE(grid::SnidaTexta(printer, "ab", 0), QString());
        printer.abort();
    }

    // The printed list keeps its columns' widths: a value wider than its
    // column loses its end and shows the mark of the cut, so that a
    // nine-digit amount, a land number or a municipality code that lost a
    // figure on paper does not read as another value. Read from the page's
    // picture: every word shows whole, none lies over its neighbour.
    void widerValuesAreMarkedCut()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("breidd.pdf");
        grid::setGridPrintFile(pdf);
        grid::ListView list;
        const QStringList values{"L100345", "Langholtsvegur við Sundahöfn", "0000-01", "128.500.000"};
        list.AddColumnHeader("Landeign", 700);
        list.AddColumnHeader("Heiti", 1500);
        list.AddColumnHeader("Svfnr", 600);
        list.AddColumnHeader("Mat", 900);
        grid::ListItem* item = list.Add(QStringLiteral("K1"), values.at(0));
        for (int c = 1; c < values.size(); ++c)
            item->SetSubItem(c, values.at(c));
        grid::PrentaLista(list, "Titill");
        grid::setGridPrintFile(QString());
        const QStringList hidden = wordsNotShownWhole(pdf);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u'|')));
        QStringList words;
        for (const PdfWord& w : pdfWords(pdf))
            words << w.text;
        // The blank at the end lets the last word be found between two blanks like the others.
        const QString line = words.join(u' ') + u' ';
        for (const QString& value : values) {
            // The value whole, or its beginning and the mark.
            const bool whole = line.contains(u' ' + value + u' ');
            // A word is compared with the beginning of the value, so a value of several words
            // counts as marked only if the cut falls in its first word, as in "Langh…" for the
            // street name. The size check rules out a lone mark, whose empty beginning would match
            // every value.
            const bool marked = std::any_of(words.begin(), words.end(), [&](const QString& w) {
                return w.size() > 1 && w.endsWith(u'…') && value.startsWith(w.chopped(1));
            });
            QVERIFY2(whole || marked, qPrintable(value + u'\n' + line));
        }
        // The name and the amount are wider than their columns.
        QVERIFY2(line.count(u'…') >= 2, qPrintable(line));
    }

    // No file can be created under /proc, so the print job cannot start. The failure must end in
    // exactly one message, which names the job's title.
    void failureAbandonsJob()
    {
        grid::setGridPrintFile("/proc/no-such-folder/x.pdf");
        grid::ListView list;
        list.AddColumnHeader("A", 1000);
        WindowFixture fx;
        fx.answerer.pushClick(Ok);
        grid::PrentaLista(list, "Titill");
        grid::setGridPrintFile(QString());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa: 1 Ekki tókst að hefja prentun Prenta Titill"));
    }
};

QTEST_MAIN(TestFrmHopur)
#include "tst_frmhopur.moc"
