/*
 * Checks the road a request takes: from the sender, through the connector to a scripted server,
 * and back as a result code, rows and fields. A test gives the server its answers, makes the call,
 * then compares what came back with what the user saw (panel, box, beep), what the trace holds and
 * what the server received. Answers are scripted, and clicks for expected boxes queued, before the
 * call that needs them. The code tested works on shared state, such as the trace switch, the idle
 * count, the main window link and the splitter's store, so the tests set up an environment or
 * fixture of their own before they touch it.
 */
#include "core/check.h"
#include "core/directrequest.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/transactions.h"
#include "support/dialoganswerer.h"
#include "support/recordinglink.h"
#include "support/serverfixture.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace core;

namespace {

// A trace line is its text followed at once by the date and the time.
bool isTraceLine(const QString& line, const QString& text)
{
    // Anchored at both ends and matched against what is left after the text: one run without
    // blanks for the date, in whatever form, then one blank and the time. A line with anything
    // after the time does not match.
    static const QRegularExpression stamp(QStringLiteral("^\\S+ \\d\\d:\\d\\d:\\d\\d$"));
    return line.startsWith(text) && stamp.match(line.mid(text.size())).hasMatch();
}

} // namespace

// Qt Test runs each private slot as a test, and runs a slot once for each row its namesake ending
// in _data adds. The fixtures are locals of the slots, so each row starts with a new one.
class TestRequest : public QObject {
    Q_OBJECT
private slots:
    // How the sender turns the status record and the connector's result into
    // its result, a report or the end of the program.
    void results_data()
    {
        // The values streamed into a row must follow the order and the types of these columns. The
        // last three tell how the user learns of a failure: the text of a box, the number of
        // beeps, and how many times the program was told to end.
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("box"); // empty: no box
        QTest::addColumn<int>("beeps");
        QTest::addColumn<int>("ends");

        // An empty text in the panel column still means a check: the panel must be empty after the
        // call.
        const QString none;
        QTest::newRow("status 0") << 5 << "status 0" << 0 << none << none << 0 << 0;
        QTest::newRow("status is the result") << 5 << "status 3" << 3 << none << none << 0 << 0;
        QTest::newRow("blank status reads 0") << 5 << "status" << 0 << none << none << 0 << 0;
        QTest::newRow("status not a number reads 0") << 5 << "status x" << 0 << none << none << 0 << 0;
        // The answer carries both a status of 1 and a code of 239: the result is 239, and the code
        // is reported in a box with one beep.
        QTest::newRow("error code wins over status")
            << 5 << "status 1\nerror 239" << 239 << none << "sqlvilla 239" << 1 << 0;
        QTest::newRow("silent error 99") << 5 << "error 99" << 99 << none << none << 0 << 0;
        // Whether a code is reported depends on the request as well as the code: 100 passes
        // silently on 901 but not on 902, 268 silently on 649 but not on 901. Code 100 is told in
        // the panel alone, without box or beep, while 268 gets both.
        QTest::newRow("100 silent on 901") << 901 << "error 100" << 100 << none << none << 0 << 0;
        QTest::newRow("100 reported on 902")
            << 902 << "error 100" << 100 << "Fann ekki færslu" << none << 0 << 0;
        QTest::newRow("100 reported on 649")
            << 649 << "error 100" << 100 << "Fann ekki færslu" << none << 0 << 0;
        QTest::newRow("268 silent on 649") << 649 << "error 268" << 268 << none << none << 0 << 0;
        QTest::newRow("268 silent on 833") << 833 << "error 268" << 268 << none << none << 0 << 0;
        QTest::newRow("268 reported on 901") << 901 << "error 268" << 268 << none << "sqlvilla 268" << 1 << 0;
        // The server's own text, for a code the program has no text of its own for.
        QTest::newRow("failed call with a code is reported")
            << 5 << "fail Villa í miðlara\nerror 239" << 239 << none << "Villa í miðlara\n(sqlvilla 239)" << 1
            << 0;
        // With no code to go by, the result cannot tell the caller what happened, so the box gives
        // the reason and the program ends. These boxes come without a beep, unlike those that
        // report a code.
        QTest::newRow("failed call without a code says why and ends")
            << 5 << "fail Villa í miðlara" << -1 << none << "Samband við miðlara rofnaði.\nVilla í miðlara"
            << 0 << 1;
        QTest::newRow("dropped connection says why and ends")
            << 5 << "drop" << -1 << none << "Samband við miðlara rofnaði.\nTenging við miðlara rofnaði" << 0
            << 1;
    }

    void results()
    {
        QFETCH(int, request);
        QFETCH(QString, answer);
        QFETCH(int, expected);
        QFETCH(QString, panel);
        QFETCH(QString, box);
        QFETCH(int, beeps);
        QFETCH(int, ends);

        WindowFixture fx(answerTo(request, answer));
        // The box opens inside the call below, so its click has to be waiting before the call is
        // made. It is queued just for the rows that expect a box.
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        // Old text is put in the panel first. Without it the rows expecting an empty panel would
        // pass even if the call never cleared it.
        mainWindowLink().setStatusText(QStringLiteral("gamalt"));

        const int result = KallaABeidni(request, QStringLiteral("1;"), 0);
        // The result is compared only where the program goes on; for a row with an end, the -1 in
        // its expected column is not looked at here.
        QCOMPARE(fx.env.endCount(), ends);
        if (ends == 0)
            QCOMPARE(result, expected);
        QCOMPARE(mainWindowLink().statusText(), panel);
        QCOMPARE(beepCount(), beeps);
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(fx.answerer.shown()[0].text, box);
            QCOMPARE(fx.answerer.shown()[0].icon, 1);
        }
        // The server notes a request as its number, a blank and its text, here "5 1;" for request
        // 5. Comparing the whole list also shows that a failed request was sent once and not tried
        // again.
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("%1 1;").arg(request)});
    }

    // A failed call must not be read with the error code of the call before
    // it: the program ends instead of reporting the old code again.
    void staleErrorCodeIsNotReused()
    {
        WindowFixture fx;
        // Each answer belongs to the request number it is made for. Request 5 leaves 239 behind as
        // the last error code; request 6 then loses the connection without giving a code of its
        // own.
        QVERIFY(
            fx.server.script(answerTo(5, QStringLiteral("error 239")) + answerTo(6, QStringLiteral("drop"))));
        fx.answerer.pushClick(Ok);
        QCOMPARE(KallaABeidni(5, QString(), 0), 239);
        QCOMPARE(fx.env.endCount(), 0);

        fx.answerer.pushClick(Ok);
        // Were the 239 of the call before read again, it would be reported as an ordinary error
        // and the count of ends would stay 0.
        KallaABeidni(6, QString(), 0);
        QCOMPARE(fx.env.endCount(), 1);
        // The connection is gone: the next call fails at once, and ends too.
        fx.answerer.pushClick(Ok);
        KallaABeidni(7, QString(), 0);
        // The ends add up over the test: none after request 5, one after 6, two after 7. Each of
        // the three calls has shown one box.
        QCOMPARE(fx.env.endCount(), 2);
        QCOMPARE(fx.answerer.shown().size(), 3);
    }

    // A connection lost during a request: the user reads why in the box,
    // the trace keeps it, and only then does the program end.
    void droppedConnectionSaysWhyBeforeTheEnd()
    {
        WindowFixture fx(answerTo(5, QStringLiteral("drop")));
        gbRakning = true;
        // Starts at -1, a value no count can have, so that a box that never opened is not taken
        // for one shown before the end.
        int endsWhenShown = -1;
        // Runs while the box is open and notes the count of ends at that moment, then clicks so
        // that the call can return. A count of 0 here and 1 after the call proves the order.
        fx.answerer.push([&](QDialog& d) {
            endsWhenShown = fx.env.endCount();
            DialogAnswerer::click(d, Ok);
        });
        QCOMPARE(KallaABeidni(5, QStringLiteral("1;"), 0), -1);
        QCOMPARE(endsWhenShown, 0);
        QCOMPARE(fx.env.endCount(), 1);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].form, QStringLiteral("frmBodBox"));
        QCOMPARE(fx.answerer.shown()[0].text,
                 QStringLiteral("Samband við miðlara rofnaði.\nTenging við miðlara rofnaði"));
        // The trace holds the box's text on one line: the line break between the two sentences has
        // become a blank.
        QVERIFY2(
            traceText().contains(QStringLiteral("Samband við miðlara rofnaði. Tenging við miðlara rofnaði ")),
            qPrintable(traceText()));
    }

    void requestTextAndBatchReachTheServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("batch");
        QTest::newRow("empty text") << QString() << 0;
        QTest::newRow("fields") << QStringLiteral("2000123;1;") << 40;
        QTest::newRow("Icelandic letters") << QStringLiteral("Þórsgata 5;Ægisíða;ö€;") << 1;
        QTest::newRow("every Icelandic letter and the code page's own")
            << QStringLiteral("áðéíóúýþæöÁÐÉÍÓÚÝÞÆÖ;€„“”–—…ŠŽŒ™;") << 0;
        QTest::newRow("bare value") << QStringLiteral("1") << 0;
    }

    void requestTextAndBatchReachTheServer()
    {
        QFETCH(QString, text);
        QFETCH(int, batch);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(204, QStringLiteral("status 0"))));
        QCOMPARE(KallaABeidni(204, text, batch), 0);
        // The text is compared after it has crossed in the code page and been read back, so a
        // letter lost on either way shows up here. The batch size must arrive as the caller gave
        // it, 0 included.
        const auto got = fx.server.received();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].number, 204);
        QCOMPARE(got[0].text, text);
        QCOMPARE(got[0].batch, batch);
    }

    // A character the code page cannot carry would reach the server as "?":
    // on every road to the connector the text is not sent, the user is told
    // the character once (a pair of surrogates as the one character it is),
    // and the caller sees a failure.
    void uncarriedTextIsNotSent_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        // Each text is paired with the character the message must name. "Hús 東京;" holds two the
        // code page lacks and just the first is named; in "Kőrösi€;" the euro sign is no fault, as
        // the code page has it.
        const QList<QPair<QString, QString>> texts{
            {QStringLiteral("Kőrösi€;"), QStringLiteral("ő")},
            {QStringLiteral("Čapek;"), QStringLiteral("Č")},
            {QStringLiteral("Łódź;"), QStringLiteral("Ł")},
            {QStringLiteral("Hús 東京;"), QStringLiteral("東")},
            {QStringLiteral("Þak \U0001F600;"), QStringLiteral("\U0001F600")},
        };
        // Every text is sent by every road, four roads by five texts, which makes 20 rows. The
        // test picks the call by the road's name and takes a name it does not know as the
        // connector call, so a new road needs a branch there too.
        for (const char* road : {"request sender", "direct call", "long text", "connector call"})
            for (const auto& [text, character] : texts)
                QTest::addRow("%s, %s", road, qPrintable(character)) << QString::fromLatin1(road) << text << character;
    }
    void uncarriedTextIsNotSent()
    {
        QFETCH(QString, road);
        QFETCH(QString, text);
        QFETCH(QString, character);
        // Both requests are given a good answer, so that a text sent after all would succeed and
        // be caught by the checks below, rather than fail for some other reason.
        WindowFixture fx(answerTo(204, QStringLiteral("status 0")) +
                         answerTo(787, QStringLiteral("status 0")));
        fx.answerer.pushClick(Ok);
        // The roads report a refusal in different ways: the sender by a result other than 0, the
        // direct call and the long text by false, the connector call by RequestNotSent. The 300
        // characters added make the text long and leave the refused character near its start.
        if (road == QLatin1String("request sender"))
            QVERIFY(KallaABeidni(204, text, 0) != 0);
        else if (road == QLatin1String("direct call"))
            QVERIFY(!SendaBeint(204, text, 106));
        else if (road == QLatin1String("long text"))
            QVERIFY(!skrifalangan(text + QString(300, u'x')));
        else
            QCOMPARE(beidniBeint(204, text, 0), RequestNotSent);
        QCOMPARE(fx.server.requestLines(), QStringList());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text,
                 QStringLiteral("Stafurinn ") + character + QStringLiteral(" er ekki leyfður"));
        // A refused text is no lost connection: the program goes on, and the panel stays empty
        // because the message went to the box.
        QCOMPARE(fx.env.endCount(), 0);
        QCOMPARE(mainWindowLink().statusText(), QString());
    }

    // The panel is cleared before the call, the idle timer is off only while
    // the connector works and on afterwards whatever it was, and the idle
    // count starts again.
    void panelAndIdleTimerAroundTheCall()
    {
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(5, QStringLiteral("status 0"))));
        // Takes the main window's place and notes what the sender does to it, in order, so the
        // check below covers the sequence as well as the calls.
        RecordingLink link;
        setMainWindowLink(&link);
        // Set to something other than 0, so that the reset by the call can be seen.
        gAdgerdarleysisMinutur = 9;
        QCOMPARE(KallaABeidni(5, QStringLiteral("a;"), 0), 0);
        QCOMPARE(link.events, (QStringList{QStringLiteral("panel:"), QStringLiteral("idle off"),
                                           QStringLiteral("idle on")}));
        QCOMPARE(gAdgerdarleysisMinutur, 0);
        KallaABeidniAnVillu(5, QStringLiteral("b;"));
        QCOMPARE(fx.server.received().last().batch, 0);
        // The link is a local of this test, so it is taken out before it goes out of scope;
        // otherwise the sender would be left with a pointer to a destroyed object.
        setMainWindowLink(nullptr);
    }

    void tracing()
    {
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(5, QStringLiteral("status 0"))));

        // The same call is made twice, first with the switch off, then on. Only the second may
        // leave a trace file and a text in the panel.
        KallaABeidni(5, QStringLiteral("2000123;1;"), 0);
        QVERIFY2(!QFile::exists(traceFilePath()), "no trace without the switch");
        QCOMPARE(mainWindowLink().statusText(), QString());

        gbRakning = true;
        QCOMPARE(KallaABeidni(5, QStringLiteral("2000123;1;"), 0), 0);
        // One call writes two lines: the request before it goes out and the result when it is
        // back.
        const QStringList lines = traceLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(isTraceLine(lines[0], QStringLiteral("Kalla á beiðni 5 gögn 2000123;1;")),
                 qPrintable(lines[0]));
        // The code field and the status as stored: 8 and 2 characters.
        QVERIFY2(isTraceLine(lines[1], QStringLiteral("komið aftur 0         0 ")), qPrintable(lines[1]));
        QCOMPARE(mainWindowLink().statusText(), QStringLiteral("5:2000123;1;"));
    }

    void passwordIsMasked_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The mask is five stars whatever the password's length, so it does not give the length
        // away: "Lykill9" has 7 characters and "Lyk;ill9" has 8, and both show as "*****". A
        // closing semicolon is kept if there was one.
        QTest::newRow("login") << 111 << QStringLiteral("gudrun;Lykill9;") << QStringLiteral("gudrun;*****;");
        QTest::newRow("password holding a semicolon")
            << 111 << QStringLiteral("gudrun;Lyk;ill9;") << QStringLiteral("gudrun;*****;");
        QTest::newRow("no closing semicolon")
            << 111 << QStringLiteral("gudrun;Lykill9") << QStringLiteral("gudrun;*****");
        QTest::newRow("other requests are shown whole")
            << 112 << QStringLiteral("gudrun;Lykill9;") << QStringLiteral("gudrun;Lykill9;");
    }

    void passwordIsMasked()
    {
        QFETCH(int, request);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(request, QStringLiteral("status 0\nrow tengdur;105;"))));
        gbRakning = true;

        QCOMPARE(KallaABeidni(request, text, 1), 0);
        // The server gets the password; only what is shown is masked.
        QCOMPARE(fx.server.received()[0].text, text);
        const QString trace = traceLines().join(QLatin1Char('\n'));
        QVERIFY2(trace.contains(QStringLiteral(" gögn ") + shown), qPrintable(trace));
        QCOMPARE(mainWindowLink().statusText(), QString::number(request) + QLatin1Char(':') + shown);
        // The two halves are looked for apart, because a password split at its semicolon could
        // leave one of them showing. Both are found in "Lykill9" as well, so the check holds for
        // each login row.
        if (request == 111) {
            QVERIFY(!trace.contains(QStringLiteral("Lyk")));
            QVERIFY(!trace.contains(QStringLiteral("ill9")));
        }
    }

    void traceFileLimit_data()
    {
        QTest::addColumn<int>("sizeBefore"); // -1: no file
        QTest::addColumn<bool>("emptied");
        QTest::newRow("no file yet") << -1 << false;
        QTest::newRow("26800 bytes are kept") << 26800 << false;
        // The size is measured before the new line is written. A file of exactly 26800 bytes is
        // kept and grows past that by the line added; one byte more and it is emptied first.
        QTest::newRow("26801 bytes are emptied") << 26801 << true;
    }

    void traceFileLimit()
    {
        QFETCH(int, sizeBefore);
        QFETCH(bool, emptied);
        TestEnvironment env;
        if (sizeBefore >= 0) {
            // This file object lives only inside the block, so it is closed, and its bytes are on
            // disk, before the trace is written to the same path.
            QFile f(traceFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(sizeBefore, 'x'));
        }
        gbRakning = true;
        SkrifaLogg(QStringLiteral("lína"));

        QFile f(traceFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        // How many old bytes should still stand in front of the new line. For an emptied file this
        // is 0, and any old byte left over would then come before "lína" and fail the check of the
        // added line.
        const qsizetype kept = (sizeBefore < 0 || emptied) ? 0 : sizeBefore;
        QCOMPARE(all.left(kept), QByteArray(kept, 'x'));
        const QString added = QString::fromUtf8(all.mid(kept));
        // The line break is checked first, so that chopped(1) runs only on a text that has a
        // character to take off.
        QVERIFY2(added.endsWith(QLatin1Char('\n')) && isTraceLine(added.chopped(1), QStringLiteral("lína")),
                 qPrintable(added));
    }

    // The reader reads into at least 256 characters; a row longer than the
    // buffer is cut at the buffer, never written past it.
    void readSizes_data()
    {
        QTest::addColumn<int>("readSize");
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<int>("expectedLength");
        QTest::newRow("0 reads into 256") << 0 << 300 << 256;
        QTest::newRow("20 reads into 256") << 20 << 300 << 256;
        QTest::newRow("100 reads into 256") << 100 << 300 << 256;
        QTest::newRow("short row whole") << 20 << 30 << 30;
        QTest::newRow("1024 holds 300") << 1024 << 300 << 300;
        QTest::newRow("1024 cuts a longer row") << 1024 << 1100 << 1024;
    }

    void readSizes()
    {
        QFETCH(int, readSize);
        QFETCH(int, rowLength);
        QFETCH(int, expectedLength);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        // "Þ" is one byte in the code page but two in UTF-8. Were the row cut as UTF-8, 256 bytes
        // would hold 255 characters and the length would not match.
        const QString row = QStringLiteral("Þ") + QString(rowLength - 1, QLatin1Char('x'));
        QVERIFY(fx.server.script(answerTo(5, QStringLiteral("row ") + row + QStringLiteral("\nrow næst"))));
        QCOMPARE(KallaABeidni(5, QString(), 0), 0);

        // Reading a row starts the idle count again, just as sending a request does; 3 makes the
        // reset visible.
        gAdgerdarleysisMinutur = 3;
        QString got;
        QCOMPARE(LesaSvar(got, readSize), 0);
        QCOMPARE(got, row.left(expectedLength));
        QCOMPARE(gAdgerdarleysisMinutur, 0);
        // The part cut off is gone: of 300 characters read into 256, the other 44 do not turn up
        // as a row of their own, and the next read gives the next row.
        QCOMPARE(LesaSvar(got, readSize), 0);
        QCOMPARE(got, QStringLiteral("næst"));
        // After the last row the result is not 0 and the caller's text is emptied, so the last row
        // cannot be taken for a new one.
        QVERIFY(LesaSvar(got, readSize) != 0);
        QCOMPARE(got, QString());
    }

    // Rows cross in the 8-bit code page, including its characters outside
    // Latin-1; a row the caller kept is not touched by the next read.
    void rowsKeepTheirText()
    {
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        const QString first = QStringLiteral("Verð 5€ – „gæsalappir“ ‰ Šš Žž Ÿ;");
        const QString second = QStringLiteral("Þórsgata 5;");
        QVERIFY(fx.server.script(
            answerTo(5, QStringLiteral("row ") + first + QStringLiteral("\nrow ") + second)));
        QCOMPARE(KallaABeidni(5, QString(), 0), 0);
        QString row;
        QCOMPARE(LesaSvar(row), 0);
        QCOMPARE(row, first);
        // A QString copy shares its characters with the original until one of them changes.
        // Reading the next row into the same variable must therefore not write into the shared
        // characters.
        const QString kept = row;
        QCOMPARE(LesaSvar(row), 0);
        QCOMPARE(row, second);
        QCOMPARE(kept, first);
    }

    // A caller that stops after the first row does not see the rest of that
    // reply in the next request's rows.
    void nextRequestStartsAfresh()
    {
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        // The first reply has 100 rows, {n} standing for the row's number, and just "fyrri 1;" is
        // read. The last check shows that the second reply holds its one row and nothing left
        // over.
        QVERIFY(fx.server.script(answerTo(5, QStringLiteral("rows 100 fyrri {n};")) +
                                 answerTo(6, QStringLiteral("row seinni;"))));
        QString row;
        QCOMPARE(KallaABeidni(5, QString(), 1), 0);
        QCOMPARE(LesaSvar(row), 0);
        QCOMPARE(row, QStringLiteral("fyrri 1;"));
        QCOMPARE(KallaABeidni(6, QString(), 1), 0);
        QCOMPARE(LesaSvar(row), 0);
        QCOMPARE(row, QStringLiteral("seinni;"));
        QVERIFY(LesaSvar(row) != 0);
    }

    void splitter_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("expected");
        const QString semi = QStringLiteral(";");
        QTest::newRow("first field trimmed") << "  2000123  ;Jón;" << 1 << semi << "2000123";
        QTest::newRow("second field") << "  2000123  ;Jón;" << 2 << semi << "Jón";
        // Fields are counted from 1, and "a;b;" has three, the last one empty. Field 4 does not
        // exist but reads as empty too, so a caller cannot tell the two apart by the text.
        QTest::newRow("trailing delimiter gives an empty last field") << "a;b;" << 3 << semi << "";
        QTest::newRow("past the end") << "a;b;" << 4 << semi << "";
        QTest::newRow("field 0") << "a;b;" << 0 << semi << "";
        QTest::newRow("negative field") << "a;b;" << -1 << semi << "";
        QTest::newRow("empty row") << "" << 1 << semi << "";
        QTest::newRow("empty field inside") << "a;;c" << 2 << semi << "";
        QTest::newRow("only blanks are trimmed") << "\tx\t ;" << 1 << semi << "\tx\t";
        QTest::newRow("no delimiter in the row") << " heild " << 1 << semi << "heild";
        QTest::newRow("colon") << "12:30:15" << 2 << ":"
                               << "30";
        QTest::newRow("bar") << "0|0" << 2 << "|"
                             << "0";
        QTest::newRow("bar keeps semicolons") << "a;b|c" << 1 << "|"
                                              << "a;b";
        QTest::newRow("equals") << "Slod = https://kort" << 2 << "="
                                << "https://kort";
        QTest::newRow("blank") << "Jón Jónsson" << 2 << " "
                               << "Jónsson";
        // Delimiters side by side are not run together: "a  b" split at blanks is "a", an empty
        // field and "b", which is why "b" is field 3.
        QTest::newRow("two blanks make an empty field") << "a  b" << 2 << " "
                                                        << "";
        QTest::newRow("two blanks, field after") << "a  b" << 3 << " "
                                                 << "b";
        QTest::newRow("tab") << "a\t b \tc" << 2 << "\t"
                             << "b";
        QTest::newRow("tab, last field") << "a\t b \tc" << 3 << "\t"
                                         << "c";
    }

    void splitter()
    {
        QFETCH(QString, row);
        QFETCH(int, n);
        QFETCH(QString, delimiter);
        QFETCH(QString, expected);
        QCOMPARE(SaekjaSvid(row, n, delimiter), expected);
        // The delimiter may be left out and is then ";", so those rows are read both ways.
        if (delimiter == QLatin1String(";"))
            QCOMPARE(SaekjaSvid(row, n), expected);
    }

    // Split once, read many fields; the store is shared by every caller.
    void untrimmedSplitterReuse()
    {
        // The checks build on one another and must stay in this order: flag 0 splits the row given
        // and stores its fields, flag 1 reads the fields stored last. The first check needs a
        // store with nothing in it.
        TestEnvironment env;
        QCOMPARE(SaekjaSvidOsnert(QString(), 1, QStringLiteral(";"), 1), QString()); // nothing stored
        QCOMPARE(SaekjaSvidOsnert(QStringLiteral(" a ;b;"), 1, QStringLiteral(";"), 0),
                 QStringLiteral(" a "));
        // With flag 1 the row given is not looked at: field 2 comes from " a ;b;", stored by the
        // call before.
        QCOMPARE(SaekjaSvidOsnert(QStringLiteral("ekki notuð"), 2, QStringLiteral(";"), 1),
                 QStringLiteral("b"));
        QCOMPARE(SaekjaSvidOsnert(QString(), 3, QStringLiteral(";"), 1), QString());
        QCOMPARE(SaekjaSvidOsnert(QString(), 4, QStringLiteral(";"), 1), QString());
        QCOMPARE(SaekjaSvidOsnert(QString(), 0, QStringLiteral(";"), 1), QString());

        // Splitting a new row replaces the fields of the old one. Blanks round a field are kept
        // here, where SaekjaSvid would trim them.
        QCOMPARE(SaekjaSvidOsnert(QStringLiteral("x\t y \t"), 2, QStringLiteral("\t"), 0),
                 QStringLiteral(" y "));
        // The delimiter is passed over as well with flag 1: the stored row was split at tabs, and
        // asking with ";" still gives its first field.
        QCOMPARE(SaekjaSvidOsnert(QString(), 1, QStringLiteral(";"), 1), QStringLiteral("x"));
        QCOMPARE(SaekjaSvidOsnert(QString(), 3, QStringLiteral("\t"), 1), QString());

        // An empty row with flag 0 empties the store.
        QCOMPARE(SaekjaSvidOsnert(QString(), 1, QStringLiteral(";"), 0), QString());
        QCOMPARE(SaekjaSvidOsnert(QString(), 1, QStringLiteral(";"), 1), QString());
    }
};

// Makes the main function that runs the slots. The moc file is included after it because the
// class, with its Q_OBJECT, is defined in this source file and not in a header.
QTEST_MAIN(TestRequest)
#include "tst_request.moc"
