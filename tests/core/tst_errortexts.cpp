/*
 * Runs the program's error and status messages against a scripted server and checks what the user
 * would notice: the text in the main window's panel, the box and its icon, the beep, and whether
 * the program ends. A test scripts the answers first, queues a click for each box it expects, then
 * sends a request through KallaABeidni, which reports refusals itself, or through directRequest,
 * which leaves the report to the caller. Later message calls take the code from the shared status
 * record gBeidniStada, so the request has to come before them. The same code can have a different
 * text, icon and place depending on which function reports it.
 */
#include "connector/connector.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "support/dialoganswerer.h"
#include "support/serverfixture.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QFile>
#include <QWidget>
#include <QTest>

using namespace core;
using namespace forms;

namespace {

// These are the values that DialogAnswerer records for a shown box. They are plain ints so that
// they can stand in a data column and be compared directly.
constexpr int Information = 4; // style 0
constexpr int Stop = 1;        // style 16

// A request sent as the windows that call the connector directly send it:
// the shared status record, no report of its own.
int directRequest(int request)
{
    // The connector works on a flat buffer of fixed size, so the shared record is written into it
    // before the call and read back after it.
    char record[connector::StatusRecordSize];
    gBeidniStada.toRecord(record);
    const int result = connector::beidniFR(int16_t(gTengingarNumer), request, "", 0, 0, record);
    // Without this copy back, BirtaSkilabod and failedRequestText would work from the state before
    // the request and miss its error code.
    gBeidniStada.fromRecord(record);
    return result;
}

} // namespace

// Qt Test runs each slot once for every row of the _data slot with the same name. Fixtures are
// locals of the test body, so a row starts with a new one and its own script.
class TestErrorTexts : public QObject {
    Q_OBJECT
private slots:
    // Message 105 after a request, by the server's error code.
    void serverErrors_data()
    {
        // The code is pasted after "error " in the script, so it may carry further lines such as a
        // message. The icon column counts only in rows that name a box.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("beeps");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("box"); // empty: no box
        QTest::addColumn<int>("icon");

        const QString none;
        // These codes give no beep, no panel text and no box, yet KallaABeidni still returns them,
        // so a caller can't take silence for success.
        for (const char* silent : {"9999", "99", "89", "88", "555", "81", "69", "98", "9998"})
            QTest::addRow("%s silent", silent) << QString::fromLatin1(silent) << false << none << none << 0;
        // Code 100 is told in the panel without a beep, while 20001 below also uses the panel but
        // beeps.
        QTest::newRow("100 panel, no beep") << "100" << false << "Fann ekki færslu" << none << 0;
        QTest::newRow("272") << "272" << true << none << "Engin 'SELECT' réttindi í töflu" << Information;
        QTest::newRow("273") << "273" << true << none << "Ekki 'UPDATE' réttindi í töflu/svið" << Information;
        QTest::newRow("274") << "274" << true << none << "Engin 'DELETE' réttindi í töflu" << Information;
        QTest::newRow("275") << "275" << true << none << "Engin 'INSERT' réttindi í töflu" << Information;
        QTest::newRow("284") << "284" << true << none << "Fleiri en einu gildi skilað í vali" << Information;
        QTest::newRow("674") << "674" << true << none << "Ekki tókst að keyra stefju á miðlara"
                             << Information;
        QTest::newRow("692") << "692" << true << none << "Tókst ekki að eyða færslu, undirfærslur til"
                             << Information;
        QTest::newRow("391") << "391" << true << none << "Vantar gildi í eitthvert sviðið" << Information;
        QTest::newRow("951") << "951" << true << none << "Notandanafn ekki rétt" << Information;
        QTest::newRow("952") << "952" << true << none << "Leyniorð ekki rétt" << Stop;
        QTest::newRow("255") << "255" << true << none << "Ekki í transaction" << Stop;
        QTest::newRow("388") << "388" << true << none << "Vantar réttindi á aðgerð" << Stop;
        QTest::newRow("20001 panel") << "20001" << true << "Oracle villa 20001" << none << 0;
        // A code without a text of its own falls back to "sqlvilla" and the number with its sign,
        // under the Stop icon.
        QTest::newRow("other code") << "239" << true << none << "sqlvilla 239" << Stop;
        QTest::newRow("negative code") << "-206" << true << none << "sqlvilla -206" << Stop;
        // A code the program has no text for shows the server's own text,
        // its number below it; a code it knows keeps the program's text.
        QTest::newRow("other code with the server's text")
            << "9997\nmessage Staðgengill á ekkert svar við beiðni 5" << true << none
            << "Staðgengill á ekkert svar við beiðni 5\n(sqlvilla 9997)" << Stop;
        QTest::newRow("known code with the server's text")
            << "272\nmessage Aðgangi hafnað" << true << none << "Engin 'SELECT' réttindi í töflu"
            << Information;
    }

    void serverErrors()
    {
        QFETCH(QString, code);
        QFETCH(bool, beeps);
        QFETCH(QString, panel);
        QFETCH(QString, box);
        QFETCH(int, icon);

        WindowFixture fx(answerTo(5, QStringLiteral("error ") + code));
        // The box opens while KallaABeidni is still running, so its click must be queued before
        // the request is sent.
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);

        // The return value is the server's code with its sign. For the rows with a message only
        // the first line is the number: "9997\nmessage ..." gives 9997.
        QCOMPARE(KallaABeidni(5, QString(), 0), code.section(u'\n', 0, 0).toInt());
        QCOMPARE(beepCount(), beeps ? 1 : 0);
        // Rows with a box or a silent code hold a null string here. QString compares null and
        // empty as equal, so the check demands an empty panel.
        QCOMPARE(mainWindowLink().statusText(), panel);
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            const DialogAnswerer::Shown& s = fx.answerer.shown()[0];
            QCOMPARE(s.form, QStringLiteral("frmBodBox"));
            QCOMPARE(s.text, box);
            QCOMPARE(s.icon, icon);
            QCOMPARE(s.title, applicationTitle());
            QCOMPARE(s.buttons, QStringList{Ok});
        }
        // An ordinary refusal must not end the program; in this class that is expected for code
        // 1801.
        QCOMPARE(fx.env.endCount(), 0);
        // Exactly one request may reach the server: reporting the refusal must neither repeat it
        // nor send another.
        QCOMPARE(fx.server.requestNumbers(), QList<int>{5});
    }

    // Error 1801: an open transaction is rolled back (503) before the
    // message, and the program ends.
    void transactionErrorEnds_data()
    {
        // The second column lists the request numbers in the order the server must see them. With
        // a transaction open that is 501 to begin, 5 which fails, and 503 to roll back; without
        // one, 503 must not be sent.
        QTest::addColumn<bool>("open");
        QTest::addColumn<QList<int>>("requests");
        QTest::newRow("transaction open") << true << QList<int>{501, 5, 503};
        QTest::newRow("no transaction") << false << QList<int>{5};
    }

    void transactionErrorEnds()
    {
        QFETCH(bool, open);
        QFETCH(QList<int>, requests);
        // All three answers are scripted for both rows. The row without a transaction simply
        // leaves those for 501 and 503 unused.
        WindowFixture fx(answerTo(501, QStringLiteral("status 0")) +
                         answerTo(503, QStringLiteral("status 0")) +
                         answerTo(5, QStringLiteral("error 1801")));
        // This sends request 501, which is why the first row's expected list starts with it.
        if (open)
            QVERIFY(HefjaFaerslu(0));
        fx.answerer.pushClick(Ok);

        QCOMPARE(KallaABeidni(5, QString(), 0), 1801);
        QCOMPARE(fx.server.requestNumbers(), requests);
        // The flag must be down in both rows, otherwise later code would believe a transaction is
        // still running.
        QVERIFY(!gbFaerslaOpin);
        QCOMPARE(beepCount(), 1);
        // The rollback succeeds here, so it adds no box: the user sees one message for the whole
        // failure.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text,
                 QStringLiteral("Transaction villa, reynt að velja annan grunn meðan transaction er í gangi. "
                                "Keyrslu verður hætt!"));
        QCOMPARE(fx.answerer.shown()[0].icon, Stop);
        QCOMPARE(fx.env.endCount(), 1);
    }

    // The rollback drawing 1801 itself must not roll back again and again.
    void transactionErrorOnTheRollbackDoesNotLoop()
    {
        // Request 5 draws 1801, which triggers 503, and that draws 1801 again. If the flag for the
        // open transaction were still set at that point, the second error would start another
        // rollback, and so on.
        WindowFixture fx(answerTo(501, QStringLiteral("status 0")) +
                         answerTo(503, QStringLiteral("error 1801")) +
                         answerTo(5, QStringLiteral("error 1801")));
        QVERIFY(HefjaFaerslu(0));
        // Two clicks are queued because the failed rollback may bring a box of its own. The number
        // of boxes is deliberately not checked.
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);

        KallaABeidni(5, QString(), 0);
        // A single 503 proves that the loop is cut. The parentheses keep the preprocessor from
        // splitting the list at its commas, since braces don't protect macro arguments.
        QCOMPARE(fx.server.requestNumbers(), (QList<int>{501, 5, 503}));
        // The nested error may ask for the end as well, so more than one is accepted, but there
        // must be at least one.
        QVERIFY(fx.env.endCount() >= 1);
        QVERIFY(!gbFaerslaOpin);
    }

    void requestSenderMessages_data()
    {
        // The numbers are handed straight to BirtaMidlaravillu. It puts 106 and 107 in a box,
        // whereas BirtaSkilabod in the next test writes the same two texts to the panel.
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("beeps");
        QTest::addColumn<QString>("box");
        QTest::newRow("106") << 106 << false << "Færsla uppfærð";
        QTest::newRow("107") << 107 << true << "Ekki fleiri færslur";
        QTest::newRow("108 nothing") << 108 << false << "";
    }

    void requestSenderMessages()
    {
        QFETCH(int, number);
        QFETCH(bool, beeps);
        QFETCH(QString, box);
        // No answers are scripted, as the message number is passed in directly and no request is
        // needed.
        WindowFixture fx;
        DialogAnswerer& answerer = fx.answerer;
        if (!box.isEmpty())
            answerer.pushClick(Ok);
        BirtaMidlaravillu(number);
        QCOMPARE(beepCount(), beeps ? 1 : 0);
        QCOMPARE(answerer.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(answerer.shown()[0].text, box);
            QCOMPARE(answerer.shown()[0].icon, Information);
        }
    }

    // Numbered status messages; the code comes from the status record of a
    // direct connector call, as the windows that show 105 and 128 use it.
    void statusMessages_data()
    {
        // The panel column is compared only in rows without a box. In rows with one, the old panel
        // text must stay, so their empty panel value is just a filler.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("code"); // error code the server returns
        QTest::addColumn<bool>("beeps");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("box"); // style 16 when given

        const QString none;
        const QString old = QStringLiteral("gamalt");
        QTest::newRow("0 clears") << 0 << "0" << false << "" << none;
        QTest::newRow("101") << 101 << "0" << true << "Ástand ekki rétt" << none;
        QTest::newRow("102") << 102 << "0" << true << "Gæði ekki rétt" << none;
        QTest::newRow("103") << 103 << "0" << true << "Dagsetning ekki rétt" << none;
        QTest::newRow("104") << 104 << "0" << true << "Aðeins 1 eða 0 leyfilegt" << none;
        QTest::newRow("106") << 106 << "0" << false << "Færsla uppfærð" << none;
        QTest::newRow("107") << 107 << "0" << true << "Ekki fleiri færslur" << none;
        QTest::newRow("108") << 108 << "0" << true << "Matsaðferð ekki rétt" << none;
        QTest::newRow("109") << 109 << "0" << true
                             << "Aðeins tveggja stafa númer leyfileg. (01,02..11,12..,99)" << none;
        QTest::newRow("110") << 110 << "0" << false << "Nýtt mat myndað" << none;
        QTest::newRow("111") << 111 << "0" << true << "Færslu eytt" << none;
        QTest::newRow("112") << 112 << "0" << false << "Breytingar færðar yfir í matsgrunn" << none;
        // Messages 113 to 115 add the error code without padding: code 42 gives a text ending in
        // "42". Compare 128, which keeps the blanks of the field.
        QTest::newRow("113") << 113 << "42" << true << "Villa eyða úr log-skrá 42" << none;
        QTest::newRow("114") << 114 << "42" << true << "Villa eyða úr vinnugrunni 42" << none;
        QTest::newRow("115") << 115 << "42" << true << "Villa eyða út matsgrunni 42" << none;
        QTest::newRow("116") << 116 << "0" << false << "Nýtt Fastanúmer myndað" << none;
        // The blank at the end belongs to the expected text, because the comparison is exact.
        QTest::newRow("117") << 117 << "0" << true << "Tókst ekki að skrifa í tengi " << none;
        QTest::newRow("118") << 118 << "0" << false << "Skrifað í tengitöflu" << none;
        QTest::newRow("119") << 119 << "0" << true << "Athugið, munið að gera upp lóðina líka" << none;
        QTest::newRow("120") << 120 << "0" << false << "Fasteign mynduð" << none;
        QTest::newRow("121") << 121 << "0" << true << "Vantar landnúmer" << none;
        QTest::newRow("122") << 122 << "0" << false << "Færslum eytt úr vinnugrunni" << none;
        QTest::newRow("123") << 123 << "0" << true << "Vélmat ekki reiknað fyrir handmatshús" << none;
        QTest::newRow("124") << 124 << "0" << false << "Vélmati lokið" << none;
        QTest::newRow("125") << 125 << "0" << true << "Hæð og raðnúmer ekki í lagi" << none;
        QTest::newRow("126") << 126 << "0" << true << "Raðnúmer þegar til á hæð" << none;
        // For 127 and 130 the panel must still hold the text that the test put there beforehand,
        // which tells "does nothing" apart from "clears", the behaviour of 0.
        QTest::newRow("127 leaves the panel") << 127 << "0" << false << old << none;
        QTest::newRow("128 code field as stored")
            << 128 << "42" << true << "Villa: 42       . Gögn ekki send" << none;
        QTest::newRow("129") << 129 << "0" << true << "Uppruni brunabótamats ekki réttur" << none;
        QTest::newRow("130 nothing") << 130 << "0" << false << old << none;

        // 105: by the error code, with no silent codes.
        QTest::newRow("105 272") << 105 << "272" << true << ""
                                 << "Engin 'SELECT' réttindi á töflu";
        // These rights errors differ from the request sender's in serverErrors: the wording is "á
        // töflu" instead of "í töflu", and the icon is Stop instead of Information.
        QTest::newRow("105 273") << 105 << "273" << true << ""
                                 << "Ekki 'UPDATE' réttindi á töflu/svið";
        QTest::newRow("105 274") << 105 << "274" << true << ""
                                 << "Engin 'DELETE' réttindi á töflu";
        QTest::newRow("105 275") << 105 << "275" << true << ""
                                 << "Engin 'INSERT' réttindi á töflu";
        // Code 674 has three texts: this one, another from the request sender and a third from
        // InformixVilla. Changing one must not be assumed to change the others.
        QTest::newRow("105 674") << 105 << "674" << true << ""
                                 << "Stefja finnst ekki eða ekki næganleg réttindi";
        QTest::newRow("105 284") << 105 << "284" << true << "Fleiri en einu gildi skilað í vali" << none;
        QTest::newRow("105 692") << 105 << "692" << true << "Tókst ekki að eyða færslu, undirfærslur til"
                                 << none;
        QTest::newRow("105 391") << 105 << "391" << true << "Vantar gildi í eitthvert sviðið" << none;
        // Not finding a record beeps here, while the request sender reports the same code 100
        // without a beep.
        QTest::newRow("105 100") << 105 << "100" << true << "Fann ekki færslu" << none;
        QTest::newRow("105 951") << 105 << "951" << true << "Notandanafn ekki rétt" << none;
        QTest::newRow("105 952") << 105 << "952" << true << "Leyniorð ekki rétt" << none;
        // The code goes in as the record's field holds it, filled with blanks to eight characters:
        // 239 is followed by five blanks, and 99 in the last row by six.
        QTest::newRow("105 239") << 105 << "239" << true << "Færsla til með sama lykil, sqlvilla: 239     "
                                 << none;
        // The request sender keeps quiet about 99, but a window that asks for message 105 wants it
        // told, so it gets the general text with the code.
        QTest::newRow("105 99 is not silent here")
            << 105 << "99" << true << "Tókst ekki að uppfæra færslu, sqlvilla: 99      " << none;
    }

    void statusMessages()
    {
        QFETCH(int, number);
        QFETCH(QString, code);
        QFETCH(bool, beeps);
        QFETCH(QString, panel);
        QFETCH(QString, box);

        WindowFixture fx(answerTo(5, QStringLiteral("error ") + code));
        // The request comes first because it fills the status record that the message reads its
        // code from. A positive result is demanded in each row, even for "error 0".
        QVERIFY(directRequest(5) > 0);
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        // The marker text is set after the request, since a request can clear the panel. From here
        // on, a change can only come from BirtaSkilabod.
        mainWindowLink().setStatusText(QStringLiteral("gamalt"));

        BirtaSkilabod(number);
        QCOMPARE(beepCount(), beeps ? 1 : 0);
        // A message goes either to the panel or to a box. When it goes to a box, the marker must
        // be left untouched.
        QCOMPARE(mainWindowLink().statusText(), box.isEmpty() ? panel : QStringLiteral("gamalt"));
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(fx.answerer.shown()[0].text, box);
            QCOMPARE(fx.answerer.shown()[0].icon, Stop);
        }
    }

    void informixTexts_data()
    {
        // InformixVilla takes the code as text. The lookup ignores the sign and surrounding
        // blanks, so "-206" finds the text of 206 and " 243  " that of 243.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("100") << "100"
                             << "Fann ekki færslu";
        QTest::newRow("202") << "202"
                             << "Óþekkt tákn í gagnagrunnsskipun";
        QTest::newRow("206") << "206"
                             << "Tafla finnst ekki í gagnagrunn";
        QTest::newRow("217") << "217"
                             << "Dálkur finnst ekki í töflu";
        QTest::newRow("236") << "236"
                             << "Fjöldi dálka í insert skipun ekki jafn og fjöldi gildi";
        QTest::newRow("239") << "239"
                             << "Færsla þegar til í töflu";
        QTest::newRow("243") << "243"
                             << "Færsla þegar læst af öðrum";
        QTest::newRow("244") << "244"
                             << "Ekki hægt að lesa gögn, tafla eða færsla læst";
        QTest::newRow("272") << "272"
                             << "Engin 'SELECT' réttindi í töflu";
        QTest::newRow("273") << "273"
                             << "Ekki 'UPDATE' réttindi í töflu/svið";
        QTest::newRow("274") << "274"
                             << "Engin 'DELETE' réttindi í töflu";
        QTest::newRow("275") << "275"
                             << "Engin 'INSERT' réttindi í töflu";
        QTest::newRow("284") << "284"
                             << "Fleiri en einu gildi skilað í vali";
        // The number at the end is not part of the code's text: it is gNotandanumer, which the
        // test body sets to 105.
        QTest::newRow("329 with the registrant") << "329"
                                                 << "Vantar lesréttindi í gagnagrunn fyrir notanda, 105";
        QTest::newRow("391") << "391"
                             << "Vantar gildi í eitthvert sviðið";
        QTest::newRow("400") << "400"
                             << "Reynt að sækja færslur sem ekki er búið að lesa";
        QTest::newRow("404") << "404"
                             << "Tókst ekki að opna cursor";
        QTest::newRow("674") << "674"
                             << "Gagnagrunnsfall ekki til, eða notandi hefur ekki réttindi til að nota það";
        QTest::newRow("692") << "692"
                             << "Tókst ekki að eyða færslu, undirfærslur til";
        QTest::newRow("951") << "951"
                             << "Notandanafn ekki rétt";
        QTest::newRow("952") << "952"
                             << "Leyniorð ekki rétt";
        QTest::newRow("negative known code") << "-206"
                                             << "Tafla finnst ekki í gagnagrunn";
        QTest::newRow("negative 329") << "-329"
                                      << "Vantar lesréttindi í gagnagrunn fyrir notanda, 105";
        QTest::newRow("blanks around") << " 243  "
                                       << "Færsla þegar læst af öðrum";
        // A code that isn't found, or isn't a number at all, is shown behind "Informix villa", and
        // a minus sign is kept: "-999" stays "-999".
        QTest::newRow("unknown keeps its text") << "12345"
                                                << "Informix villa 12345";
        QTest::newRow("negative unknown keeps its sign") << "-999"
                                                         << "Informix villa -999";
        QTest::newRow("not a number") << "abc"
                                      << "Informix villa abc";
    }

    void informixTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        // The lookup needs neither a server nor a window, so the bare environment is enough. The
        // user number is set after it, ready for the 329 rows.
        TestEnvironment env;
        gNotandanumer = 105;
        QCOMPARE(InformixVilla(code), expected);
    }

    // The error log of a failed hand-over: field 3 and the text of field 2
    // of each row, in one box or returned.
    void errorLog()
    {
        // A row holds its number, the error code and a description, parted by semicolons. The
        // answer is tied to the exact request text, so wrong parameters would not match it.
        WindowFixture fx(QStringLiteral("request 738 \"2000123;%;107;\"\n"
                                        "  row 1;-239;Landeign 2000123 er þegar til;\n"
                                        "  row 2; 9876 ;Óþekkt;\n"));
        // Each row gives two lines. Row 1 gives its description and then the text for -239,
        // "Færsla þegar til í töflu". Row 2 has the unknown code " 9876 ", which loses its blanks
        // and becomes "Informix villa 9876".
        const QString expected = QStringLiteral("Landeign 2000123 er þegar til\nFærsla þegar til í töflu\n"
                                                "Óþekkt\nInformix villa 9876\n");
        fx.answerer.pushClick(Ok);
        SaekjaVillulogg(QStringLiteral("2000123"), QStringLiteral("%"), 107);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text, expected);
        QCOMPARE(fx.answerer.shown()[0].icon, Stop);
        const auto got = fx.server.received();
        QCOMPARE(got.size(), 1);
        // The three arguments are sent as one text with a semicolon after each, including the
        // last.
        QCOMPARE(got[0].text, QStringLiteral("2000123;%;107;"));
        QCOMPARE(got[0].batch, 40);

        // The text form shows nothing and traces each row.
        gbRakning = true;
        // No click is queued for this call, because the text form returns what SaekjaVillulogg
        // would show. Tracing has to be switched on before it for the rows to reach the trace
        // file.
        QCOMPARE(SaekjaVillulogsTexta(QStringLiteral("2000123"), QStringLiteral("%"), 107), expected);
        // Still one: this is the box from the first call.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QFile trace(traceFilePath());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QString traced = QString::fromUtf8(trace.readAll());
        // Each row starts a new line in the trace and is written as received. Row 2 below keeps
        // the blanks around 9876 that the returned text drops.
        QVERIFY2(traced.contains(QStringLiteral("\nvillulog 1;-239;Landeign 2000123 er þegar til;")),
                 qPrintable(traced));
        QVERIFY(traced.contains(QStringLiteral("\nvillulog 2; 9876 ;Óþekkt;")));
    }

    void errorLogFailsOrIsEmpty()
    {
        // Two answers for the same request number: a general refusal, and a match for the text
        // "0;%;108;" that returns no rows. Asking for 0 therefore gets an empty log, while 2000123
        // is refused.
        WindowFixture fx(answerTo(738, QStringLiteral("error 239")) +
                         QStringLiteral("request 738 \"0;%;108;\"\n"));
        // The sender's report tells the refusal; no second box repeats it.
        fx.answerer.pushClick(Ok);
        SaekjaVillulogg(QStringLiteral("2000123"), QStringLiteral("%"), 108);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text, QStringLiteral("sqlvilla 239"));

        // Clearing the list restarts the count, so each part of the test can expect exactly one
        // box.
        fx.answerer.clear();
        fx.answerer.pushClick(Ok);
        // The text form hands the failure back as its result, with the code and what was being
        // fetched, in addition to the box that the request sender shows.
        QCOMPARE(SaekjaVillulogsTexta(QStringLiteral("2000123"), QStringLiteral("%"), 108),
                 QStringLiteral("Villa: 239, sækja úr villulog"));
        QCOMPARE(fx.answerer.shown().size(), 1); // only the sender's report

        // An empty log says so: an empty box would tell nothing.
        fx.answerer.clear();
        fx.answerer.pushClick(Ok);
        SaekjaVillulogg(QStringLiteral("0"), QStringLiteral("%"), 108);
        QCOMPARE(fx.answerer.shown().size(), 1);
        // The text names both the request number and the key, 108 and 0, so the user can see which
        // log was empty.
        QCOMPARE(fx.answerer.shown()[0].text, QStringLiteral("Villulog beiðni 108 fyrir 0 er tómt"));
    }

    // A window's message after a save (or its refusal) is not wiped by the
    // list the same action reads again; the user's next press ends it, and
    // the next request clears the panel as before. The request sender's own
    // report of an expected code goes with the next request.
    void statusTextStandsUntilTheUserActs()
    {
        // This test sends its own mouse and key presses, and the window below exists to receive
        // them.
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(5, QStringLiteral("status 0")) + answerTo(6, QStringLiteral("error 239"))));
        QWidget window;
        window.show();
        // The panel after the next request, a list read again.
        const auto afterRequest = [] {
            // A refused request returns a word of its own, so it can't pass for an empty panel in
            // the checks below.
            return KallaABeidni(5, QString(), 0) == 0 ? mainWindowLink().statusText() : QStringLiteral("refused");
        };

        BirtaSkilabod(106);
        // The message outlives the first request because the user has done nothing since it
        // appeared. After the click, the same request wipes it.
        QCOMPARE(afterRequest(), QStringLiteral("Færsla uppfærð"));
        QTest::mouseClick(&window, Qt::LeftButton);
        QCOMPARE(afterRequest(), QString());

        // The code for message 105 has to be in the status record, so request 6 goes straight to
        // the connector, which also avoids a report by the request sender.
        QVERIFY(directRequest(6) > 0);
        BirtaSkilabod(105);
        QCOMPARE(afterRequest(), QStringLiteral("Færsla til með sama lykil, sqlvilla: 239     "));
        // A key press must release the message just as a mouse click does.
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(afterRequest(), QString());

        // Request 6 answered 239 until now; from here it answers 100, which the request sender
        // reports in the panel.
        QVERIFY(fx.server.script(answerTo(6, QStringLiteral("error 100"))));
        QCOMPARE(KallaABeidni(6, QString(), 0), 100);
        QCOMPARE(mainWindowLink().statusText(), QStringLiteral("Fann ekki færslu"));
        // No press is needed in between: unlike a message from BirtaSkilabod, the sender's own
        // text doesn't survive the next request.
        QCOMPARE(afterRequest(), QString());

        // A text cleared by the program is cleared.
        BirtaSkilabod(106);
        // Message 0 must also lift the protection that 106 set up. Otherwise the plain text
        // written next would wrongly survive the following request.
        BirtaSkilabod(0);
        mainWindowLink().setStatusText(QStringLiteral("gamalt"));
        QCOMPARE(afterRequest(), QString());
    }

    // What a box after a refused request says: the server's words, or,
    // when it gave none, the code and what failed; never nothing.
    void failedRequestTexts_data()
    {
        // The answer column holds the whole script answer, so that rows can mix errors, plain
        // statuses and message lines.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("the server's words") << "error 239\n message Landeign er læst"
                                            << "Landeign er læst";
        QTest::newRow("no words") << "error 9997" << "Villa: 9997, sækja landeign";
        // A message of nothing but blanks counts as no words, so the text falls back to the code.
        // The code may come from a status as well as from an error: "status 7" gives "Villa: 7".
        QTest::newRow("blank words, a status") << "status 7\n message   " << "Villa: 7, sækja landeign";
    }

    void failedRequestTexts()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(287, answer)));
        // The direct call fills the shared status record without reporting anything.
        // failedRequestText is given just the description of what failed and takes the rest from
        // there.
        QVERIFY(directRequest(287) > 0);
        QCOMPARE(failedRequestText(QStringLiteral("sækja landeign")), text);
    }

    // A window's own box after a failed request follows only a refusal the
    // request sender did not put in a box: one failure, one box. A refusal
    // told before belongs to that request alone.
    void requestFailureToldOnce_data()
    {
        // The columns are the server's answer, whether the caller claims the report for itself,
        // whether tellRequestFailure should show its box, and the texts of all boxes in the order
        // they appear.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ownTells");
        QTest::addColumn<bool>("ownBox");
        QTest::addColumn<QStringList>("boxes");
        const QString own = QStringLiteral("Villa: %1, sækja landeign");
        QTest::newRow("unanswered") << "error 9997\n message Staðgengill á ekkert svar við beiðni 285"
                                    << false << false
                                    << QStringList{
                                           "Staðgengill á ekkert svar við beiðni 285\n(sqlvilla 9997)"};
        QTest::newRow("code with a text")
            << "error 692" << false << false << QStringList{"Tókst ekki að eyða færslu, undirfærslur til"};
        // Here and in the next two rows the request sender opens no box: 9999 is silent, 100 goes
        // to the panel and 7 is a status. The caller's box is then the one the user gets.
        QTest::newRow("silent code") << "error 9999" << false << true << QStringList{own.arg(9999)};
        QTest::newRow("in the panel") << "error 100" << false << true << QStringList{own.arg(100)};
        QTest::newRow("a status") << "status 7" << false << true << QStringList{own.arg(7)};
        // Code 239 would normally bring the sender's box "sqlvilla 239". With the report claimed
        // by the caller that box is held back, and the caller's own text appears instead.
        QTest::newRow("left to the caller") << "error 239" << true << true << QStringList{own.arg(239)};
    }

    void requestFailureToldOnce()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ownTells);
        QFETCH(bool, ownBox);
        QFETCH(QStringList, boxes);
        WindowFixture fx(answerTo(285, answer) + answerTo(200, QStringLiteral("status 0")));
        // One click for each expected box, whether the request sender or the caller opens it.
        for (int i = 0; i < boxes.size(); ++i)
            fx.answerer.pushClick(Ok);
        int svar = 0;
        {
            // The claim lasts as long as this object lives. The inner block ends it right after
            // the request, so the later request 200 is sent under the normal rules.
            const EiginVilluskil eigin(ownTells);
            svar = KallaABeidni(285, QStringLiteral("100350;1;"), 0);
        }
        QVERIFY(svar != 0);
        // The result says whether the box was shown. For 9997 it is false, because the request
        // sender has already told the refusal, and the text passed in is dropped.
        QCOMPARE(tellRequestFailure(QStringLiteral("Villa: %1, sækja landeign").arg(svar)), ownBox);
        QStringList shown;
        for (const DialogAnswerer::Shown& b : fx.answerer.shown())
            shown << b.text;
        QCOMPARE(shown, boxes);

        // The next request answered: a box of its caller's is its own again.
        QCOMPARE(KallaABeidni(200, QString(), 0), 0);
        fx.answerer.pushClick(Ok);
        QVERIFY(tellRequestFailure(QStringLiteral("Villa: 1, sækja sveitarfélag")));
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Villa: 1, sækja sveitarfélag"));
    }

    void errorBox()
    {
        WindowFixture fx;
        DialogAnswerer& answerer = fx.answerer;
        // The dialog is accepted directly instead of by a button's name, and further down just the
        // number of buttons is checked.
        answerer.push([](QDialog& d) { d.accept(); });
        BirtaVillu(13, QStringLiteral("Type mismatch"));
        QCOMPARE(answerer.shown().size(), 1);
        // The box joins the number and the description into one line: 13 and "Type mismatch"
        // become "Villa: 13 Type mismatch".
        QCOMPARE(answerer.shown()[0].text, QStringLiteral("Villa: 13 Type mismatch"));
        QCOMPARE(answerer.shown()[0].title, applicationTitle());
        QCOMPARE(answerer.shown()[0].buttons.size(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it, or the test would not link.
QTEST_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"
