#include "core/mainlink.h"
#include "core/mainpanels.h"
#include "core/requests.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "parcels/mergeworld.h"
#include "parcels/parceltests.h"
#include "properties/frmNyFasteign.h"
#include "properties/propertydialog.h"
#include "properties/propertycreation.h"
#include "records/smallrequests.h"
#include "support/dialoganswerer.h"
#include "support/recordinglink.h"
#include "support/screens.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"
#include "valuation/valuationwindows.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace core;
using namespace forms;

namespace {

// A text of n characters that shows where each piece was cut.
QString sampleText(int n)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzþæöð");
    QString t;
    t.reserve(n);
    for (int i = 0; i < n; ++i)
        t += letters.at(i % letters.size());
    return t;
}

// The roads that begin a transaction of their own, each run from the user's
// command (or the call its window makes) on the scripted server.
enum class Road {
    PropertyDialog,    // the property dialog's OK
    NewProperties,     // properties without origin, one per transaction
    Origins,           // the origins of a property set again
    PropertyFromUnit,  // the workbench's new property out of a valuation unit
    MergeAllocation,   // a merge's new land number and its merge steps
    MergeConfirmation, // the merged parcel's record confirmed
    Discard,           // the working data of a parcel thrown away
    GroupRemoval,      // a parcel created in a group taken out of it first
};

// L100345 in the user's working database: its hand-over line (field 6 the
// group figure), in no group, and every deletion accepted.
ServerScript discardWorld(const QString& hopsvid = QStringLiteral("0"))
{
    return hub() + granted(QStringLiteral("BREYTA_MANNVIRKI")) + on(311).status(0) +
           on(311, QStringLiteral("100345;")).row(QStringLiteral(";ESK;;;0;") + hopsvid + QStringLiteral(";4711;")) +
           on(720).status(0) + on(712).status(0) + on(740, QStringLiteral("100345;1;")).row(QStringLiteral("&&&")) +
           on(803).status(0) + on(580).status(0) + on(502).status(0) + on(503).status(0) + on(732).status(0) +
           on(733).status(0);
}

// What follows a refused request in the road's transaction.
enum Outcome { RolledBack, Committed, CommitLeft, Stopped };

// What each road's requests answer when nothing fails.
ServerScript roadWorld(Road road)
{
    const ServerScript transactions =
        on(501).status(0) + on(502).status(0) + on(503).status(0) + on(803).status(0) + on(804).status(0);
    switch (road) {
    case Road::PropertyDialog:
        return transactions + on(802).status(0) + on(541).status(0);
    case Road::NewProperties:
        return transactions + on(877, QStringLiteral("123456;")).row(QStringLiteral("2000001")) +
               on(541).status(0);
    case Road::Origins:
        return transactions + on(787).status(0) + on(842).status(0) + on(446).status(0);
    case Road::PropertyFromUnit:
        return transactions + on(787).status(0) + on(842).status(0) + on(541).status(0);
    case Road::MergeAllocation:
    case Road::MergeConfirmation:
        return mergeWorld();
    case Road::Discard:
        return discardWorld();
    case Road::GroupRemoval:
        return discardWorld(QStringLiteral("2")) + granted(QStringLiteral("(BREYTA_MANNVIRKI|FELLAURHOP)")) +
               on(712).status(96).then().status(96).then().status(0) +
               on(874, QStringLiteral("100345;312;")).status(0).row(QStringLiteral("17;")) +
               on(654, QStringLiteral("100345;312;1;")).row(QStringLiteral("4011299 Melavegur 7;1;")) +
               on(416).status(0) + on(837).status(0);
    }
    return transactions;
}

// The merge window confirmed with the three parcels of Melavegur: the
// editor comes up new in merge mode, its fields filled in.
parcels::frmStofn2& mergeEditor(WindowFixture& fx)
{
    startMergeTest();
    parcels::frmSamruni& s = mergeWindow(melavegur());
    fx.server.clearReceived();
    click(s.cmdStadfesta);
    parcels::frmStofn2& w = *forms::loadedInstance<parcels::frmStofn2>();
    fillNewParcel(w, QStringLiteral("0000-01"));
    return w;
}

// Runs the road from its command with `refusal` scripted from where the
// road begins; `sent` gets the road's own requests, before the test closes
// its windows.
void runRoad(Road road, WindowFixture& fx, const QString& refusal, QStringList& sent)
{
    core::gNotandanumer = 312;
    const auto refuse = [&fx, &refusal] { QVERIFY(fx.server.script(refusal)); };
    switch (road) {
    case Road::PropertyDialog: {
        properties::frmNyFasteign d;
        d.fylla({.Fasteignist120 = QStringLiteral("1100: Einbýlishús"),
                 .FasteignBreyta = true,
                 .caption = QStringLiteral("Breyta fasteign"),
                 .okCaption = QStringLiteral("Staðfesta"),
                 .upprunaTag = QStringLiteral("2012345"),
                 .upprunaTexti = QStringLiteral("F2012345"),
                 .txtflokkun = QStringLiteral("Einbýlishús"),
                 .FasteignHeinum = QStringLiteral("4011234"),
                 .FasteignLandnr = QStringLiteral("100345"),
                 .FasteignStada = 1});
        d.show();
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        fx.server.clearReceived();
        refuse();
        d.txtmerking->setText(QStringLiteral("0101"));
        click(d.OKButton);
        sent = fx.server.requestLines();
        return;
    }
    case Road::NewProperties:
        refuse();
        records::StofnaFasteignir(QStringLiteral("0"), QStringLiteral("123456"), QStringLiteral("  "), 1);
        sent = fx.server.requestLines();
        return;
    case Road::Origins:
        refuse();
        properties::SkraUppruna({QStringLiteral("2000001"), QStringLiteral("2000002")}, QStringLiteral("2000003"),
                                true);
        sent = fx.server.requestLines();
        return;
    case Road::PropertyFromUnit: {
        refuse();
        {
            // As the workbench begins it before the unit's property is made,
            // and rolls back what is left open as it returns.
            core::TransactionGuard faersla;
            if (faersla.begin(0))
                properties::StofnaFasteignUrEiningu(faersla,
                                                    {.landnr = QStringLiteral("123456"),
                                                     .heitisnr = QStringLiteral("  "),
                                                     .uppruni = {QStringLiteral("2000001")},
                                                     .merking = QStringLiteral("  "),
                                                     .ist120 = QStringLiteral("1100"),
                                                     .flokkun = QStringLiteral("Einbýli")},
                                                    QStringLiteral("2000009"));
        }
        sent = fx.server.requestLines();
        return;
    }
    case Road::MergeAllocation: {
        parcels::frmStofn2& w = mergeEditor(fx);
        fx.server.clearReceived();
        refuse();
        w.butLandnrClick(0);
        sent = fx.server.requestLines();
        endMergeTest();
        return;
    }
    case Road::MergeConfirmation: {
        parcels::frmStofn2& w = mergeEditor(fx);
        w.butLandnrClick(0);
        QVERIFY(!core::gbFaerslaOpin);
        fx.server.clearReceived();
        refuse();
        w.butLandnrClick(2);
        sent = fx.server.requestLines();
        endMergeTest();
        return;
    }
    case Road::Discard:
    case Road::GroupRemoval: {
        valuation::registerValuationWindows();
        WithMat m;
        valuation::frmVMhl& w = openHub(1);
        core::gMalsnumer = 4711;
        fx.server.clearReceived();
        refuse();
        click(w.butHenda);
        sent = fx.server.requestLines();
        unloadAllWindows();
        forms::clearOpeners();
        return;
    }
    }
}

QStringList requestTexts(const ScriptedServer& server, int number)
{
    QStringList out;
    for (const auto& r : server.received())
        if (r.number == number)
            out << r.text;
    return out;
}

} // namespace

class TestTransactions : public QObject {
    Q_OBJECT
private slots:
    // A begin while one is open sends nothing; the first commit closes it for
    // all. Each call picks its request from its own mode.
    void beginTwiceCommitOnce_data()
    {
        QTest::addColumn<int>("beginMode");
        QTest::addColumn<int>("commitMode");
        QTest::addColumn<QList<int>>("requests");
        QTest::newRow("mode 0") << 0 << 0 << QList<int>{501, 502};
        QTest::newRow("mode 1") << 1 << 1 << QList<int>{803, 804};
        QTest::newRow("begin 1, commit 0") << 1 << 0 << QList<int>{803, 502};
        QTest::newRow("other mode is 0") << 7 << 2 << QList<int>{501, 502};
    }

    void beginTwiceCommitOnce()
    {
        QFETCH(int, beginMode);
        QFETCH(int, commitMode);
        QFETCH(QList<int>, requests);
        ServerFixture fx;
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        QVERIFY(fx.server.script(
            QStringLiteral("request 501 \"\"\nrequest 502 \"\"\nrequest 803 \"\"\nrequest 804 \"\"\n")));

        QVERIFY(HefjaFaerslu(beginMode));
        QVERIFY(gbFaerslaOpin);
        QVERIFY(HefjaFaerslu(beginMode));
        QVERIFY(gbFaerslaOpin);
        QVERIFY(StadfestaFaerslu(commitMode));
        QVERIFY(!gbFaerslaOpin);
        QCOMPARE(fx.server.requestNumbers(), requests);
        for (const auto& r : fx.server.received())
            QCOMPARE(r.batch, 0);
    }

    // Commit and rollback close the transaction whether or not the server
    // took them; a refused begin leaves it closed.
    void outcomes_data()
    {
        QTest::addColumn<QString>("step"); // begin, commit, rollback
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("openAfter");
        QTest::newRow("begin accepted") << "begin"
                                        << "status 0" << true << true;
        QTest::newRow("begin refused") << "begin"
                                       << "error 239" << false << false;
        QTest::newRow("begin with a status") << "begin"
                                             << "status 1" << false << false;
        QTest::newRow("commit accepted") << "commit"
                                         << "status 0" << true << false;
        QTest::newRow("commit refused") << "commit"
                                        << "error 239" << false << false;
        QTest::newRow("rollback accepted") << "rollback"
                                           << "status 0" << true << false;
        QTest::newRow("rollback refused") << "rollback"
                                          << "error 239" << false << false;
    }

    void outcomes()
    {
        QFETCH(QString, step);
        QFETCH(QString, answer);
        QFETCH(bool, expected);
        QFETCH(bool, openAfter);
        const int number = step == QLatin1String("begin") ? 501 : step == QLatin1String("commit") ? 502 : 503;
        WindowFixture fx(answerTo(number, answer));
        if (answer.startsWith(QLatin1String("error")))
            fx.answerer.pushClick(Ok); // the sender's report
        gbFaerslaOpin = step != QLatin1String("begin");

        bool result = false;
        if (step == QLatin1String("begin"))
            result = HefjaFaerslu(0);
        else if (step == QLatin1String("commit"))
            result = StadfestaFaerslu(0);
        else
            result = HaettaVidFaerslu();
        QCOMPARE(result, expected);
        QCOMPARE(gbFaerslaOpin, openAfter);
        QCOMPARE(fx.server.requestLines(), QStringList{QString::number(number) + QLatin1Char(' ')});
    }

    // A guard answers for the transaction it began and for no other: it
    // rolls its own back once when it goes (after an explicit rollback, not
    // again), commits it when told, and sends nothing for a transaction that
    // was open before it, that another road ended, or that another road
    // opened after its own ended. A joined transaction ends only when told.
    void guard_data()
    {
        QTest::addColumn<bool>("joined");      // a JoinedTransaction, not a guard
        QTest::addColumn<bool>("alreadyOpen"); // another road's transaction is open at the start
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("openAfter");
        const auto row = [](const char* name, bool joined, bool alreadyOpen, const QStringList& steps,
                            const QStringList& requests, bool openAfter) {
            QTest::newRow(name) << joined << alreadyOpen << steps << requests << openAfter;
        };
        row("left: rolled back", false, false, {"begin"}, {"803 ", "503 "}, false);
        row("rolled back, then left: once", false, false, {"begin", "rollback"}, {"803 ", "503 "}, false);
        row("committed", false, false, {"begin", "commit"}, {"803 ", "804 "}, false);
        row("refused commit rolled back once", false, false, {"begin", "refused commit"},
            {"803 ", "804 ", "503 "}, false);
        row("no begin: ends nothing", false, true, {"rollback", "empty commit"}, {}, true);
        row("open before: joined, ends nothing", false, true, {"begin", "rollback"}, {}, true);
        row("open before: a joined commit sends nothing", false, true, {"begin", "commit"}, {}, true);
        row("its own ended elsewhere: a later one is not its own", false, false,
            {"begin", "other rollback", "other begin", "rollback"}, {"803 ", "503 ", "803 "}, true);
        row("refused begin: nothing to end", false, false, {"refused begin", "rollback"}, {"803 "}, false);
        row("joined: left, ends nothing", true, true, {"begin"}, {}, true);
        row("joined: rolls back the open one when told", true, true, {"rollback"}, {"503 "}, false);
        row("joined: commits the open one when told", true, true, {"commit"}, {"804 "}, false);
        row("joined: begins one when none is open", true, false, {"begin", "commit"}, {"803 ", "804 "},
            false);
        row("joined: nothing open, nothing sent", true, false, {"rollback", "empty commit"}, {}, false);
    }
    void guard()
    {
        QFETCH(bool, joined);
        QFETCH(bool, alreadyOpen);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, requests);
        QFETCH(bool, openAfter);
        const bool refusedCommit = steps.contains(QStringLiteral("refused commit"));
        const bool refusedBegin = steps.contains(QStringLiteral("refused begin"));
        WindowFixture fx(
            answerTo(803, refusedBegin ? QStringLiteral("error 239") : QStringLiteral("status 0")) +
            answerTo(804, refusedCommit ? QStringLiteral("error 239") : QStringLiteral("status 0")) +
            answerTo(503, QStringLiteral("status 0")));
        // The sender's report of the refusal.
        if (refusedCommit || refusedBegin)
            fx.answerer.pushClick(Ok);
        gbFaerslaOpin = alreadyOpen;
        {
            TransactionGuard guard;
            JoinedTransaction joinedTransaction;
            for (const QString& step : steps) {
                if (step == QLatin1String("begin"))
                    QVERIFY(joined ? joinedTransaction.begin(1) : guard.begin(1));
                else if (step == QLatin1String("refused begin"))
                    QVERIFY(!guard.begin(1));
                else if (step == QLatin1String("commit"))
                    QVERIFY(joined ? joinedTransaction.commit(1) : guard.commit(1));
                else if (step == QLatin1String("refused commit") || step == QLatin1String("empty commit"))
                    QVERIFY(joined ? !joinedTransaction.commit(1) : !guard.commit(1));
                else if (step == QLatin1String("rollback"))
                    joined ? joinedTransaction.rollback() : guard.rollback();
                else if (step == QLatin1String("other rollback"))
                    HaettaVidFaerslu();
                else if (step == QLatin1String("other begin"))
                    QVERIFY(HefjaFaerslu(1));
            }
        }
        QCOMPARE(fx.server.requestLines(), requests);
        QCOMPARE(gbFaerslaOpin, openAfter);
        gbFaerslaOpin = false;
    }

    // A routine whose own guard joins the caller's transaction, refused and
    // returning, leaves that transaction to the caller: the caller's guard
    // rolls it back, once, when the caller returns.
    void joinedRolledBackByItsOwnerOnly()
    {
        WindowFixture fx(on(501).status(0) + on(503).status(0) + on(502).status(0) +
                         on(877, QStringLiteral("123456;")).row(QStringLiteral("2000001")) +
                         on(541).error(239));
        fx.answerer.pushClick(Ok); // the sender's report of 541
        fx.answerer.pushClick(Ok); // "Tókst ekki að búa til fasteign F2000001 ..."
        core::gNotandanumer = 312;
        const auto callersRoad = [&fx] {
            TransactionGuard faersla;
            QVERIFY(faersla.begin(0));
            QVERIFY(records::StofnaFasteignir(QStringLiteral("0"), QStringLiteral("123456"),
                                              QStringLiteral("  "), 1));
            // The property's refusal ended nothing of the caller's.
            QVERIFY(gbFaerslaOpin);
            QCOMPARE(fx.server.requestNumbers(), (QList<int>{501, 877, 541}));
        };
        callersRoad();
        QCOMPARE(fx.server.requestNumbers(), (QList<int>{501, 877, 541, 503}));
        QVERIFY(!gbFaerslaOpin);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QVERIFY(fx.answerer.shown().last().text.startsWith(
            QStringLiteral("Tókst ekki að búa til fasteign F2000001")));
    }

    // Each road that begins a transaction, refused at each request it sends
    // inside it: a refusal that stops the road is rolled back, with nothing
    // sent after the rollback; a read the road can do without lets it go on
    // to its commit; a refused begin leaves nothing to roll back and sends
    // nothing more; a refused commit is rolled back at once where the road
    // stops on it, and left as the server left it where the road reports the
    // refusal and goes on.
    void roadRefusedInside_data()
    {
        QTest::addColumn<int>("roadNumber");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text"); // the refused request's text; null: every call
        QTest::addColumn<int>("outcome");
        // What the road sends after its rollback whatever became of the work.
        QTest::addColumn<QStringList>("afterRollback");
        const QString any;
        const auto row = [](const char* name, Road road, int number, const QString& text, Outcome outcome,
                            const QStringList& afterRollback = {}) {
            QTest::newRow(name) << int(road) << number << text << int(outcome) << afterRollback;
        };
        row("property dialog: begin", Road::PropertyDialog, 501, any, Stopped);
        row("property dialog: record", Road::PropertyDialog, 541, any, RolledBack);
        row("property dialog: commit", Road::PropertyDialog, 502, any, RolledBack);
        row("new properties: begin", Road::NewProperties, 501, any, Stopped);
        row("new properties: record", Road::NewProperties, 541, any, RolledBack);
        row("new properties: commit", Road::NewProperties, 502, any, CommitLeft);
        row("origins: begin", Road::Origins, 501, any, Stopped);
        row("origins: origin list", Road::Origins, 787, any, RolledBack);
        row("origins: origins stored", Road::Origins, 842, any, RolledBack);
        row("origins: owners fetched", Road::Origins, 446, any, RolledBack);
        row("origins: commit", Road::Origins, 502, any, CommitLeft);
        row("property from a unit: origin list", Road::PropertyFromUnit, 787, any, RolledBack);
        row("property from a unit: origins stored", Road::PropertyFromUnit, 842, any, RolledBack);
        row("property from a unit: record", Road::PropertyFromUnit, 541, any, RolledBack);
        row("property from a unit: commit", Road::PropertyFromUnit, 502, any, CommitLeft);
        row("merge allocation: begin", Road::MergeAllocation, 803, any, Stopped);
        row("merge allocation: serial number", Road::MergeAllocation, 412, any, RolledBack);
        row("merge allocation: first group link", Road::MergeAllocation, 784,
            QStringLiteral("100345;213456;312; ;0;0;"), RolledBack);
        row("merge allocation: work code", Road::MergeAllocation, 722, QStringLiteral("100345;*;304;"), RolledBack);
        row("merge allocation: owners moved", Road::MergeAllocation, 451, QStringLiteral("213456;100345;88;"),
            Committed);
        row("merge allocation: deletion note", Road::MergeAllocation, 685,
            QStringLiteral("100347;312;99;Landeign sameinuð við 213456;-1;1;"), RolledBack);
        row("merge allocation: last group link", Road::MergeAllocation, 784,
            QStringLiteral("100348;213456;312; ;17;0;"), RolledBack);
        row("merge allocation: commit", Road::MergeAllocation, 804, any, RolledBack);
        row("merge confirmation: begin", Road::MergeConfirmation, 803, any, Stopped);
        row("merge confirmation: record", Road::MergeConfirmation, 805, any, RolledBack);
        row("merge confirmation: fee decision", Road::MergeConfirmation, 389, any, RolledBack);
        row("merge confirmation: commit", Road::MergeConfirmation, 804, any, RolledBack);
        row("discard: begin", Road::Discard, 803, any, Stopped);
        row("discard: deletion", Road::Discard, 580, any, RolledBack);
        // The connection goes back to the register copy however the discard ended.
        row("discard: commit", Road::Discard, 502, any, RolledBack, {QStringLiteral("109 0")});
        row("group removal: begin", Road::GroupRemoval, 803, any, Stopped);
        row("group removal: out of the group", Road::GroupRemoval, 874, any, RolledBack);
        row("group removal: name read", Road::GroupRemoval, 654, any, Committed);
        row("group removal: commit", Road::GroupRemoval, 502, any, CommitLeft);
    }
    void roadRefusedInside()
    {
        QFETCH(int, roadNumber);
        const auto road = Road(roadNumber);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QFETCH(QStringList, afterRollback);
        const ServerScript refusal = (text.isNull() ? on(number) : on(number, text)).error(239);
        WindowFixture fx(roadWorld(road));
        // The road's own questions say yes; every message is taken.
        if (road == Road::Discard || road == Road::GroupRemoval)
            fx.answerer.pushClick(QStringLiteral("&Já"));
        if (road == Road::GroupRemoval)
            fx.answerer.pushClick(QStringLiteral("&Já"));
        for (int i = 0; i < 4; ++i)
            fx.answerer.pushClick(Ok);
        QStringList sent;
        runRoad(road, fx, refusal, sent);
        while (fx.answerer.pending() > 0)
            fx.answerer.takeBackLast();

        const QString refused = QString::number(number) + u' ' + text;
        qsizetype at = -1;
        for (qsizetype i = 0; i < sent.size() && at < 0; ++i)
            if (text.isNull() ? sent[i].startsWith(refused) : sent[i] == refused)
                at = i;
        QVERIFY2(at >= 0, qPrintable(sent.join(u'\n')));
        QStringList after = sent.mid(at + 1);
        // The parcel list the closing editor brings up reads its own lists:
        // no part of the road's transaction.
        if (road == Road::MergeConfirmation)
            after = after.filter(QRegularExpression(QStringLiteral("^(?!746 |315 TIMABIL;)")));
        const QRegularExpression rollback(QStringLiteral("^503 "));
        const QRegularExpression commit(QStringLiteral("^(502|804) "));
        switch (outcome) {
        case RolledBack:
            QVERIFY2(after.filter(rollback).size() == 1, qPrintable(after.join(u'\n')));
            QCOMPARE(after.mid(after.indexOf(QStringLiteral("503 ")) + 1), afterRollback);
            QVERIFY(after.filter(commit).isEmpty());
            break;
        case Committed:
            QVERIFY2(after.filter(rollback).isEmpty(), qPrintable(after.join(u'\n')));
            QVERIFY(!after.filter(commit).isEmpty());
            break;
        case CommitLeft:
            QVERIFY2(after.value(0) != QStringLiteral("503 "), qPrintable(after.join(u'\n')));
            break;
        case Stopped:
            QCOMPARE(after, QStringList());
            break;
        }
        QVERIFY(!gbFaerslaOpin);
    }

    void databaseSwitch_data()
    {
        QTest::addColumn<int>("database");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("box"); // the switch's own message; empty: none
        QTest::newRow("result 0") << 1 << "status 0" << true << "";
        QTest::newRow("result 1 is success too") << 0 << "status 1" << true << "";
        QTest::newRow("result 5 fails")
            << 1 << "status 5" << false << "Villa: 5 ekki tókst að skipta á grunni, loka forriti";
        QTest::newRow("error 100 fails")
            << 1 << "error 100" << false << "Villa: 100 ekki tókst að skipta á grunni, loka forriti";
    }

    void databaseSwitch()
    {
        QFETCH(int, database);
        QFETCH(QString, answer);
        QFETCH(bool, switched);
        QFETCH(QString, box);
        WindowFixture fx(answerTo(109, answer));
        RecordingLink link;
        setMainWindowLink(&link);
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        gVirkurGrunnur = 1 - database;
        gSkrifheimild = 0;

        SkiptaUmGrunn(database);
        setMainWindowLink(nullptr);
        const auto got = fx.server.received();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].text, QString::number(database));
        QCOMPARE(got[0].batch, 0);
        QCOMPARE(gSkrifheimild, 1);
        QCOMPARE(gVirkurGrunnur, switched ? database : 1 - database);
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 0 : 1);
        QCOMPARE(link.events.contains(QStringLiteral("close")), !box.isEmpty());
        if (!box.isEmpty()) {
            QCOMPARE(fx.answerer.shown()[0].text, box);
            QCOMPARE(fx.answerer.shown()[0].icon, 4);
            QCOMPARE(fx.answerer.shown()[0].title, applicationTitle());
            QCOMPARE(link.events.last(), QStringLiteral("close")); // after the message
        }
    }

    // The status panel names the database of every switch carried out,
    // whichever window made it; a refused switch leaves it as it was. The
    // viewing caption stays through the switches made while the viewing
    // lasts, until a window names another database.
    void panelNamesEverySwitch_data()
    {
        QTest::addColumn<QString>("named");        // what a window named last
        QTest::addColumn<QString>("answer");       // the answer to every switch
        QTest::addColumn<QStringList>("captions"); // the panel after each switch: to 0, to 1, ...
        const QString mats = QStringLiteral("Matsgrunnur"), vinna = QStringLiteral("Vinnugrunnur"),
                      skoda = QStringLiteral("Vinnugrunnur, skoða");
        QTest::newRow("own working database") << mats << "status 0" << QStringList{mats, vinna};
        QTest::newRow("viewed") << skoda << "status 0" << QStringList{mats, skoda, mats};
        QTest::newRow("result 1") << vinna << "status 1" << QStringList{mats};
        QTest::newRow("refused") << vinna << "status 5" << QStringList{vinna};
        QTest::newRow("error") << vinna << "error 100" << QStringList{vinna};
    }

    void panelNamesEverySwitch()
    {
        QFETCH(QString, named);
        QFETCH(QString, answer);
        QFETCH(QStringList, captions);
        struct Panels : MainPanels {
            QString text;
            void setDatabaseText(const QString& t) override { text = t; }
            void setDatabaseBusy(bool) override {}
            void setAttachmentMarkVisible(bool) override {}
        } panels;
        WindowFixture fx(answerTo(109, answer));
        setMainPanels(&panels);
        nameDatabase(named);
        for (int i = 0; i < captions.size(); ++i) {
            KallaABeidni(VeljaGagnagrunn, QString::number(i % 2), 0);
            QCOMPARE(panels.text, captions[i]);
        }
        setMainPanels(nullptr);
        nameDatabase(QStringLiteral("Matsgrunnur"));
        QCOMPARE(fx.answerer.unexpectedCount(), 0);
    }

    // Pieces of 250 characters, flagged 1 then 0; a text that fits is one
    // request closed by ";".
    void longText_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("bare");
        const QString t250 = sampleText(250), t251 = sampleText(251), t600 = sampleText(600);
        QTest::newRow("empty") << 0 << QStringList{QStringLiteral("1;0;;")} << false;
        QTest::newRow("250 in one") << 250 << QStringList{QStringLiteral("1;250;") + t250 + ';'} << false;
        QTest::newRow("251 in two") << 251
                                    << QStringList{QStringLiteral("1;250;") + t251.left(250),
                                                   QStringLiteral("0;1;") + t251.right(1)} << false;
        QTest::newRow("600 in three") << 600
                                      << QStringList{QStringLiteral("1;250;") + t600.left(250),
                                                     QStringLiteral("0;250;") + t600.mid(250, 250),
                                                     QStringLiteral("0;100;") + t600.right(100)} << false;
        // The caller's choice of a bare single send changes that send only.
        QTest::newRow("31 bare") << 31 << QStringList{QStringLiteral("1;31;") + sampleText(31)} << true;
        QTest::newRow("600 bare in three") << 600
                                           << QStringList{QStringLiteral("1;250;") + t600.left(250),
                                                          QStringLiteral("0;250;") + t600.mid(250, 250),
                                                          QStringLiteral("0;100;") + t600.right(100)}
                                           << true;
    }

    void longText()
    {
        QFETCH(int, length);
        QFETCH(QStringList, requests);
        QFETCH(bool, bare);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(787, QStringLiteral("status 0"))));
        RecordingLink link(QStringLiteral("gamalt"));
        setMainWindowLink(&link);
        gAdgerdarleysisMinutur = 4;
        gbRakning = true;

        QVERIFY(skrifalangan(sampleText(length), bare ? StakaSending::AnSemikommu : StakaSending::MedSemikommu));
        setMainWindowLink(nullptr);
        QCOMPARE(requestTexts(fx.server, 787), requests);
        for (const auto& r : fx.server.received())
            QCOMPARE(r.batch, 0);
        // Straight to the connector: the panel and the idle count stay, the
        // idle timer is off around each piece only.
        QCOMPARE(link.text, QStringLiteral("gamalt"));
        QCOMPARE(gAdgerdarleysisMinutur, 4);
        QStringList toggles;
        for (int i = 0; i < requests.size(); ++i)
            toggles << QStringLiteral("idle off") << QStringLiteral("idle on");
        QCOMPARE(link.events, toggles);

        QFile f(traceFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString trace = QString::fromUtf8(f.readAll());
        QVERIFY(trace.startsWith(QStringLiteral("skrifalangan %1").arg(length)));
        QVERIFY(!trace.contains(QStringLiteral("Kalla á beiðni")));
        QCOMPARE(trace.count(QStringLiteral("\nsendi niður ")), requests.size() > 1 ? requests.size() : 0);
        if (requests.size() > 1)
            QVERIFY(trace.contains(QStringLiteral("\nsendi niður ") + requests.last()));
    }

    // The length is not a 16-bit count: a text past 32767 characters is
    // still cut into pieces of 250 with its true length.
    void veryLongText()
    {
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(787, QStringLiteral("status 0"))));
        const QString text = sampleText(33001);
        QVERIFY(skrifalangan(text));
        const QStringList got = requestTexts(fx.server, 787);
        QCOMPARE(got.size(), 133);
        QCOMPARE(got.first(), QStringLiteral("1;250;") + text.left(250));
        QCOMPARE(got.last(), QStringLiteral("0;1;") + text.right(1));
        QString joined;
        for (const QString& piece : got)
            joined += piece.section(QLatin1Char(';'), 2);
        QCOMPARE(joined, text);
    }

    // A refused piece stops the upload; the caller gets false and no message.
    void refusedPiece_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("sent");
        QTest::newRow("single refused") << 10 << "error 239" << 1;
        QTest::newRow("second of three refused") << 600 << "error 0\nthen\nerror 239\nthen\nerror 0" << 2;
        QTest::newRow("last of three refused") << 600 << "error 0\nthen\nerror 0\nthen\nerror 239" << 3;
    }

    void refusedPiece()
    {
        QFETCH(int, length);
        QFETCH(QString, answer);
        QFETCH(int, sent);
        WindowFixture fx(answerTo(787, answer));
        QVERIFY(!skrifalangan(sampleText(length)));
        QCOMPARE(requestTexts(fx.server, 787).size(), sent);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(beepCount(), 0);
        QCOMPARE(fx.env.endCount(), 0);
    }

    // The connector failing on a piece: an open transaction is rolled back,
    // the code field is shown as it stood after the failed piece, and the
    // program ends.
    void connectorFailure_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<QString>("box");
        QTest::newRow("single, transaction open")
            << 10 << "fail\nerror 7" << true << QList<int>{501, 787, 503} << "VILLA7       ";
        QTest::newRow("single, no transaction")
            << 10 << "fail" << false << QList<int>{787} << "VILLA0       ";
        QTest::newRow("second piece, transaction open")
            << 600 << "status 0\nthen\nfail\nerror 7" << true << QList<int>{501, 787, 787, 503}
            << " villa 7       ";
    }

    void connectorFailure()
    {
        QFETCH(int, length);
        QFETCH(QString, answer);
        QFETCH(bool, open);
        QFETCH(QList<int>, requests);
        QFETCH(QString, box);
        WindowFixture fx(answerTo(501, QStringLiteral("status 0")) +
                         answerTo(503, QStringLiteral("status 0")) + answerTo(787, answer));
        if (open)
            QVERIFY(HefjaFaerslu(0));
        fx.answerer.pushClick(Ok);

        QVERIFY(!skrifalangan(sampleText(length)));
        QCOMPARE(fx.server.requestNumbers(), requests);
        QVERIFY(!gbFaerslaOpin);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].title, QStringLiteral("Villuskilaboð"));
        QCOMPARE(fx.answerer.shown()[0].text, box);
        QCOMPARE(fx.answerer.shown()[0].icon, 1);
        QCOMPARE(fx.env.endCount(), 1);
    }

    // A dropped connection leaves the status record blank, so the message
    // carries no code of an earlier call.
    void droppedConnectionShowsABlankCode()
    {
        WindowFixture fx(answerTo(5, QStringLiteral("error 239")) + answerTo(787, QStringLiteral("drop")));
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        QCOMPARE(KallaABeidni(5, QString(), 0), 239);
        QVERIFY(!skrifalangan(QStringLiteral("texti")));
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown()[1].text, QStringLiteral("VILLA") + QString(8, QLatin1Char(' ')));
        QCOMPARE(fx.env.endCount(), 1);
    }
};

QTEST_MAIN(TestTransactions)
#include "tst_transactions.moc"
