#include "standin/scenario.h"
#include "standin/server.h"
#include "support/connectedclient.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/serverscript.h"
#include "support/testenv.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QRegularExpression>
#include <QTest>

#include "connector/codepage.h"
#include "connector/connector.h"
#include "connector/profile.h"

#include <cstring>

namespace {

// A connection to the port service of the stand-in program on `port`, plain
// TCP, with drangur.ini written into the test's folder.
int16_t openPortService(const TestEnvironment& env, quint16 port)
{
    // The settings have to be in the file before opnaFR is called, as it is told only the service
    // and user names, not an address or port. A handle above 0 means the connection is open;
    // callers check that themselves and close it with lokaFR.
    const QString ini = env.path(QStringLiteral("drangur.ini"));
    const QString section = QStringLiteral("Socket Drangur");
    connector::writeProfileString(ini, section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    connector::writeProfileString(ini, section, QStringLiteral("PortServer"), QString::number(port));
    connector::writeProfileString(ini, section, QStringLiteral("Encryption"), QStringLiteral("None"));
    char reply[10];
    char st[connector::StatusRecordSize];
    // The service and user given here come back in the log: standinProgramLogsRequests looks for
    // PortServer and Gestir in its open and close lines, so a change here must be made there too.
    return connector::opnaFR(0, "PortServer", "Gestir", reply, sizeof reply, st);
}

} // namespace

// The class has no fields, and each test makes its own scenario, server or program, so the tests
// can run alone or in any order. A slot ending in _data fills the table for the slot of the same
// name, which Qt Test then runs once for each row; QFETCH must ask for the column names and types
// declared there.
class TestScenario : public QObject {
    Q_OBJECT
private slots:
    void sequenceAnswersInTurnAndRepeatsTheLast()
    {
        // The word then adds a further answer to the same rule. Three calls walk through the two
        // answers: status 0, error 239, and 239 again, since the last one stays in force. A
        // request without a rule gives an empty optional instead of a default answer.
        standin::Scenario s;
        QVERIFY(s.parse(QStringLiteral("request 501 any\n"
                                       "  status 0\n"
                                       "then\n"
                                       "  error 239\n")));
        QCOMPARE(s.answerRequest(501, QString())->villukodi, QByteArray("0"));
        QCOMPARE(s.answerRequest(501, QString())->villukodi, QByteArray("239"));
        QCOMPARE(s.answerRequest(501, QString())->villukodi, QByteArray("239"));
        QVERIFY(!s.answerRequest(502, QString()));
    }

    void patternExactAndLaterRuleWins()
    {
        // The text gudrun;leyni; fits both the pattern and the exact rule, and the exact one
        // answers because it stands later; gudrun;annad; fits the pattern alone, and jon;leyni;
        // fits neither.
        standin::Scenario s;
        QVERIFY(s.parse(QStringLiteral("request 111 match ^gudrun;\n row pattern\n"
                                       "request 111 \"gudrun;leyni;\"\n row exact\n"
                                       "request 113 any\n row first\n")));
        // A second parse adds to the rules already read and does not replace them. Its rule for
        // 113 therefore counts as later than the first one, and the answer is second, not first.
        QVERIFY(s.parse(QStringLiteral("request 113 any\n row second\n")));
        QCOMPARE(s.answerRequest(111, QStringLiteral("gudrun;leyni;"))->rows, QStringList{QStringLiteral("exact")});
        QCOMPARE(s.answerRequest(111, QStringLiteral("gudrun;annad;"))->rows, QStringList{QStringLiteral("pattern")});
        QVERIFY(!s.answerRequest(111, QStringLiteral("jon;leyni;")));
        QCOMPARE(s.answerRequest(113, QString())->rows, QStringList{QStringLiteral("second")});
    }

    void rowsKeepTheirBlanksAndGeneratedRowsCount()
    {
        standin::Scenario s;
        // Only the one blank after row separates it from the text. The first row has two, so its
        // text keeps a leading blank; row with nothing after it is an empty row, not an error. In
        // rows 3 the mark {n} counts from 1, giving n1; to n3;.
        QVERIFY(s.parse(QStringLiteral("request 1 any\n row  padded ;x\n row\n rows 3 n{n};\n")));
        QCOMPARE(s.answerRequest(1, QString())->rows,
                 (QStringList{QStringLiteral(" padded ;x"), QString(), QStringLiteral("n1;"), QStringLiteral("n2;"),
                              QStringLiteral("n3;")}));
    }

    // HTTPS rules: by method (any case, or any) and path with its query;
    // the rows are the body, the status that of the reply; requests and
    // opens never see them.
    void httpsRulesAnswerByMethodAndPath()
    {
        standin::Scenario s;
        QVERIFY(s.parse(QStringLiteral("https GET any\n"
                                       "  status 404\n"
                                       "  row {\"message\":\"ekki\"}\n"
                                       "https POST \"/TokenSvc/Token/ClientToken\"\n"
                                       "  row \"tok\"\n"
                                       "https any match ^/Skonnun/\n"
                                       "  row [1,\n"
                                       "  row 2]\n"
                                       "  delay 5\n")));
        // A rule without a status statement answers 200, as the token rule shows.
        const auto token = s.answerHttps(QStringLiteral("POST"), QStringLiteral("/TokenSvc/Token/ClientToken"));
        QVERIFY(token);
        QCOMPARE(token->httpStatus, 200);
        QCOMPARE(token->rows, QStringList{QStringLiteral("\"tok\"")});
        // Lower-case get still finds the GET rule. The query is part of the path that is compared,
        // and the method is wrong for the token rule anyway, so the general GET rule answers with
        // its 404.
        const auto other = s.answerHttps(QStringLiteral("get"), QStringLiteral("/TokenSvc/Token/ClientToken?x=1"));
        QVERIFY(other);
        QCOMPARE(other->httpStatus, 404);
        const auto scanned = s.answerHttps(QStringLiteral("PUT"), QStringLiteral("/Skonnun/411/3"));
        QVERIFY(scanned);
        QCOMPARE(scanned->rows, (QStringList{QStringLiteral("[1,"), QStringLiteral("2]")}));
        QCOMPARE(scanned->delayMs, 5);
        // The path is that of the token rule, but its method is POST, and the pattern of the
        // any-method rule wants /Skonnun/. Nothing is left to answer, so the result is empty.
        QVERIFY(!s.answerHttps(QStringLiteral("PUT"), QStringLiteral("/TokenSvc/Token/ClientToken")));
        QVERIFY(!s.answerRequest(0, QStringLiteral("/Skonnun/411/3")));
        QVERIFY(!s.answerOpen(QStringLiteral("GET"), QStringLiteral("/a")));

        QString error;
        // The range of status depends on the kind of rule: status 0 is accepted in a request rule
        // elsewhere in this test class, while an https rule refuses 99.
        QVERIFY(!s.parse(QStringLiteral("https GET \"/a\"\n  status 99\n"), &error));
        QCOMPARE(error, QStringLiteral("line 2: status needs an HTTP status code"));
    }

    void syntaxErrorsNameTheLineAndAddNothing()
    {
        standin::Scenario s;
        QString error;
        QVERIFY(!s.parse(QStringLiteral("request 1 any\n row a\nbogus 3\n"), &error));
        QCOMPARE(error, QStringLiteral("line 3: unknown keyword 'bogus'"));
        QVERIFY(!s.answerRequest(1, QString()));
        QVERIFY(!s.parse(QStringLiteral("row a\n"), &error));
        // From here each text breaks one rule of the opening line: a request number that is no
        // number, a quoted text that is not closed, and a pattern that does not compile.
        QVERIFY(!s.parse(QStringLiteral("request x any\n"), &error));
        QVERIFY(!s.parse(QStringLiteral("request 1 \"open\n"), &error));
        QVERIFY(!s.parse(QStringLiteral("request 1 match (\n"), &error));
        // A count that would exhaust the memory is refused before any row is made.
        QVERIFY(!s.parse(QStringLiteral("request 1 any\n rows 200000000 x\n"), &error));
        QCOMPARE(error, QStringLiteral("line 2: rows 200000000 is more than 10000000"));
        QVERIFY(!s.parse(QStringLiteral("request 1 any\n\n rows 10000001 x\n"), &error));
        QCOMPARE(error, QStringLiteral("line 3: rows 10000001 is more than 10000000"));
        QVERIFY(!s.answerRequest(1, QString()));
    }

    // A settlement road: the pending action of part 02 goes once the part
    // is settled and comes back when the work is thrown away. Only a real
    // change of a state is reported.
    void statesChangeTheAnswersOfLaterRequests()
    {
        // Three rules for 721 lie on top of each other, the later one winning where it fits: the
        // general one with no pending action, the one for 100345 with its action, and the one for
        // 100345 that counts only while settled is on. Request 723 turns the state on and 580
        // turns it off, so the third rule comes and goes without being parsed again.
        const QString road = QStringLiteral("request 721 any\n"
                                            "  row &&&\n"
                                            "request 721 match ^100345;\n"
                                            "  row Uppgjör matshluta vantar;02;301\n"
                                            "  row &&&\n"
                                            "request 721 match ^100345;\n"
                                            "  when settled\n"
                                            "  row &&&\n"
                                            "request 723 \"100345;02;301;\"\n"
                                            "  set settled\n"
                                            "request 580 any\n"
                                            "  clear settled\n");
        const QStringList pending{QStringLiteral("Uppgjör matshluta vantar;02;301"), QStringLiteral("&&&")};
        const QStringList none{QStringLiteral("&&&")};
        standin::Scenario s;
        QVERIFY(s.parse(road));
        QCOMPARE(s.answerRequest(721, QStringLiteral("100345;"))->rows, pending);
        QStringList changes;
        QVERIFY(s.answerRequest(723, QStringLiteral("100345;02;301;"), &changes));
        QCOMPARE(changes,
                 QStringList{QStringLiteral("state settled on: request 723 \"100345;02;301;\" at line 9")});
        // Emptied first, so that the comparison sees only what the second save reports. The state
        // is on already, so setting it again reports nothing.
        changes.clear();
        QVERIFY(s.answerRequest(723, QStringLiteral("100345;02;301;"), &changes));
        QCOMPARE(changes, QStringList());
        QCOMPARE(s.answerRequest(721, QStringLiteral("100345;"))->rows, none);
        // For 100350 only the general rule fits, whatever the state is. This guards against the
        // state changing the answers of other parcels.
        QCOMPARE(s.answerRequest(721, QStringLiteral("100350;"))->rows, none);
        QVERIFY(s.answerRequest(580, QStringLiteral("100345;312;1;"), &changes));
        QCOMPARE(changes,
                 QStringList{QStringLiteral("state settled off: request 580 \"100345;312;1;\" at line 11")});
        QCOMPARE(s.answerRequest(721, QStringLiteral("100345;"))->rows, pending);

        // A cleared scenario starts with every state off again.
        QVERIFY(s.answerRequest(723, QStringLiteral("100345;02;301;")));
        // The state was turned on just before, so clear() has something to forget. Had it
        // survived, the third rule for 721 would answer the same text with the end mark alone
        // instead of the pending action.
        s.clear();
        QVERIFY(s.parse(road));
        QCOMPARE(s.answerRequest(721, QStringLiteral("100345;"))->rows, pending);
    }

    // A state changes when the answer that says so is given, not when its
    // rule is first used; a rule passed over for its conditions does not
    // move on in its sequence. A failing answer changes its states too.
    void statesAndSequences()
    {
        standin::Scenario s;
        // Request 1 sets s only in its second answer. Request 2 has a plain rule and, later and
        // thus stronger, a sequence of a, b and c that counts only while s is off. Request 4 needs
        // both s and f, and request 5 turns f on although its answer is a failure.
        QVERIFY(s.parse(QStringLiteral("request 1 any\n"
                                       "  row first\n"
                                       "then\n"
                                       "  row second\n"
                                       "  set s\n"
                                       "request 2 any\n"
                                       "  row plain\n"
                                       "request 2 any\n"
                                       "  unless s\n"
                                       "  row a\n"
                                       "then\n"
                                       "  row b\n"
                                       "then\n"
                                       "  row c\n"
                                       "request 3 any\n"
                                       "  clear s\n"
                                       "request 4 any\n"
                                       "  when s\n"
                                       "  when f\n"
                                       "  row on\n"
                                       "request 5 any\n"
                                       "  fail Villa\n"
                                       "  set f\n")));
        // Takes the answer without looking whether there is one, so it may be used only where a
        // rule is expected to fit. The cases without an answer call answerRequest directly.
        const auto rows = [&s](int number) { return s.answerRequest(number, QString())->rows.join(u'|'); };
        QCOMPARE(rows(2), QStringLiteral("a"));
        QCOMPARE(rows(1), QStringLiteral("first"));
        // The first answer of request 1 has been given, but s belongs to the second, so the
        // sequence of request 2 is still in force and goes from a to b.
        QCOMPARE(rows(2), QStringLiteral("b"));
        QCOMPARE(rows(1), QStringLiteral("second"));
        // Now s is on and the sequence is passed over. Asking twice shows that it stands still
        // meanwhile: once s is off again below, it goes on with c, where counting these two calls
        // would have used c up already.
        QCOMPARE(rows(2), QStringLiteral("plain"));
        QCOMPARE(rows(2), QStringLiteral("plain"));
        // Both conditions of a rule must hold. Here s is on and f still off, so request 4 has no
        // answer until request 5 has turned f on.
        QVERIFY(!s.answerRequest(4, QString()));
        QCOMPARE(s.answerRequest(5, QString())->result, 0);
        QCOMPARE(rows(4), QStringLiteral("on"));
        QVERIFY(s.answerRequest(3, QString()));
        QCOMPARE(rows(2), QStringLiteral("c"));
        // The reverse case: f is still on, but s has been cleared by request 3, and one missing
        // condition is enough to silence the rule.
        QVERIFY(!s.answerRequest(4, QString()));
    }

    // Rows of one list come and go with the saves that change them, in any
    // mix; a row is judged by the states before its own answer's changes.
    void rowsComeAndGoWithTheirStates()
    {
        standin::Scenario s;
        // Conditions written in front of a row belong to that row alone, while the rule itself
        // always fits. They can be combined, as for row 06, and can stand before rows, where they
        // hold for the whole generated group.
        QVERIFY(s.parse(QStringLiteral("request 660 any\n"
                                       "  row 01\n"
                                       "  unless moved row 02\n"
                                       "  unless deleted-03 row 03\n"
                                       "  when new-06 unless deleted-06 row 06\n"
                                       "  when new-06 rows 2 06-{n}\n"
                                       "request 707 any\n"
                                       "  set moved\n"
                                       "request 388 \"03;\"\n"
                                       "  set deleted-03\n"
                                       "request 388 \"06;\"\n"
                                       "  set deleted-06\n"
                                       "request 558 any\n"
                                       "  set new-06\n"
                                       "  row saved\n"
                                       "  unless new-06 row first time\n")));
        const auto list = [&s] { return s.answerRequest(660, QString())->rows.join(u' '); };
        QCOMPARE(list(), QStringLiteral("01 02 03"));
        // The answer both sets new-06 and has a row that is given only while it is off. The first
        // save still gives that row, because rows are chosen before the state changes; the second
        // save finds the state on and leaves it out.
        QCOMPARE(s.answerRequest(558, QString())->rows.join(u'|'), QStringLiteral("saved|first time"));
        QCOMPARE(s.answerRequest(558, QString())->rows.join(u'|'), QStringLiteral("saved"));
        QCOMPARE(list(), QStringLiteral("01 02 03 06 06-1 06-2"));
        QVERIFY(s.answerRequest(388, QStringLiteral("03;")));
        QVERIFY(s.answerRequest(707, QString()));
        // Row 02 is gone through moved and row 03 through its own state. The two saves come in the
        // opposite order of the rows, and the rest of the list keeps its written order.
        QCOMPARE(list(), QStringLiteral("01 06 06-1 06-2"));
        QVERIFY(s.answerRequest(388, QStringLiteral("06;")));
        // deleted-06 is named only by the single row 06. The two generated rows depend on new-06
        // alone and so stay.
        QCOMPARE(list(), QStringLiteral("01 06-1 06-2"));
        // The rows go out in the wire's code page as they were read.
        const std::optional<standin::Answer> a = s.answerRequest(660, QString());
        // encodedRows runs parallel to rows, one entry for each row given. Rows held back by their
        // states must be missing from both, or the two lists would no longer match by index.
        QCOMPARE(a->encodedRows.size(), a->rows.size());
        QCOMPARE(a->encodedRows.last(), QByteArray("06-2"));

        QString why;
        // Conditions on the same line can only lead to something that gives rows. A set cannot be
        // made conditional this way, and the message lists what may follow.
        QVERIFY(!s.parse(QStringLiteral("request 1 any\n  when a set b\n"), &why));
        QCOMPARE(why, QStringLiteral("line 2: after a row's conditions comes row, rows or list, not 'set'"));
    }

    // The one rule for two files that both answer a request: the file read
    // later wins, in serving and in --check alike. A folder is read in the
    // byte order of its file names, whatever the locale: property.txt before
    // propertycard.txt (a locale's collation would put it after).
    // Kept rows: what the client saves and deletes row by row shows on
    // every later read of the list, in its place among the rows as
    // written, until the list is restored; rows without a key, such as an
    // end mark, stay where they are.
    void keptRowsShowOnLaterReads_data()
    {
        // Each request is written as its number, a blank and its text, and the test splits it at
        // the first blank. The expected rows are joined with a bar, and && is the row without a
        // key that has to stay last.
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("rows");

        QTest::newRow("nothing saved") << QStringList() << QStringLiteral("0101 Anddyri|0103 Eldhús|&&");
        QTest::newRow("a row changed")
            << QStringList{QStringLiteral("614 x;0101;Stofa;")} << QStringLiteral("0101 Stofa|0103 Eldhús|&&");
        // The key decides the place: 0102 falls between 0101 and 0103, although it was saved after
        // both were written.
        QTest::newRow("a new key in its place")
            << QStringList{QStringLiteral("614 x;0102;Bað;")} << QStringLiteral("0101 Anddyri|0102 Bað|0103 Eldhús|&&");
        // R101 is saved before 0201 but comes out after it, so new rows are ordered by key and not
        // by time of saving. Both stay in front of the end mark.
        QTest::newRow("a new key after the last, before the end mark")
            << QStringList{QStringLiteral("614 x;R101;Geymsla;"), QStringLiteral("614 x;0201;Stofa;")}
            << QStringLiteral("0101 Anddyri|0103 Eldhús|0201 Stofa|R101 Geymsla|&&");
        QTest::newRow("a row deleted") << QStringList{QStringLiteral("611 del 01 01")}
                                       << QStringLiteral("0103 Eldhús|&&");
        QTest::newRow("deleted, then saved again")
            << QStringList{QStringLiteral("611 del 01 01"), QStringLiteral("614 x;0101;Ný;")}
            << QStringLiteral("0101 Ný|0103 Eldhús|&&");
        // With no keyed row left there is nothing to sort the new one against. It must still land
        // before the end mark, not after it.
        QTest::newRow("every row deleted, then a new one")
            << QStringList{QStringLiteral("611 del 01 01"), QStringLiteral("611 del 01 03"),
                           QStringLiteral("614 x;0105;Gangur;")}
            << QStringLiteral("0105 Gangur|&&");
        QTest::newRow("thrown away")
            << QStringList{QStringLiteral("614 x;0102;Bað;"), QStringLiteral("611 del 01 03"), QStringLiteral("580 x")}
            << QStringLiteral("0101 Anddyri|0103 Eldhús|&&");
        // Request 109 with 0 turns copy on, and the list statement has the condition unless copy.
        // The saved Stofa is then not shown, and the rows appear as written in the scenario.
        QTest::newRow("the register's copy shows the rows as written")
            << QStringList{QStringLiteral("614 x;0101;Stofa;"), QStringLiteral("109 0")}
            << QStringLiteral("0101 Anddyri|0103 Eldhús|&&");
        // Turning copy off again brings Stofa back: showing the written rows only hides what was
        // kept and does not discard it, as restore does.
        QTest::newRow("the working copy again")
            << QStringList{QStringLiteral("614 x;0101;Stofa;"), QStringLiteral("109 0"), QStringLiteral("109 1")}
            << QStringLiteral("0101 Stofa|0103 Eldhús|&&");
    }

    void keptRowsShowOnLaterReads()
    {
        QFETCH(QStringList, requests);
        QFETCH(QString, rows);
        standin::Scenario s;
        // keep takes the list, the key and the text of the row, here filled from the fields of the
        // request: x;0101;Stofa; gives list spaces-x, key 0101 and row 0101 Stofa. remove builds
        // its key from two groups of the pattern, so del 01 03 takes away 0103. All the rules must
        // arrive at the same list name, or a save would not show in request 622.
        QVERIFY(s.parse(QStringLiteral("request 622 \"x\"\n"
                                       "  unless copy list spaces-x\n"
                                       "  key 0101 row 0101 Anddyri\n"
                                       "  key 0103 row 0103 Eldhús\n"
                                       "  row &&\n"
                                       "request 614 match ^x;\n"
                                       "  keep spaces-{1} {2} {2} {3}\n"
                                       "request 611 match ^del ([0-9]{2}) ([0-9]+)$\n"
                                       "  remove spaces-x $1$2\n"
                                       "request 580 any\n"
                                       "  restore spaces-x\n"
                                       "request 109 \"0\"\n"
                                       "  set copy\n"
                                       "request 109 \"1\"\n"
                                       "  clear copy\n")));
        for (const QString& r : requests) {
            // Only the first blank separates number and text, since the text of 611 has blanks of
            // its own: 611 del 01 01 becomes request 611 with del 01 01.
            const qsizetype sp = r.indexOf(u' ');
            QVERIFY(s.answerRequest(r.left(sp).toInt(), r.mid(sp + 1)));
        }
        const auto read = s.answerRequest(622, QStringLiteral("x"));
        QVERIFY(read);
        QCOMPARE(read->rows.join(u'|'), rows);
        // What goes on the wire is what the rows say.
        QCOMPARE(read->encodedRows.size(), read->rows.size());
        // Decoding the bytes back finds a kept row whose encoded form was left stale or was
        // encoded wrongly. The letters in Eldhús and Bað make this a real test, as plain ASCII
        // would pass with many encodings.
        for (qsizetype i = 0; i < read->rows.size(); ++i)
            QCOMPARE(connector::fromCodePage(read->encodedRows.at(i).constData(), read->encodedRows.at(i).size()),
                     read->rows.at(i));
    }

    // The parts of a kept row come from the request: groups of the pattern,
    // fields, and runs of fields joined by tabs; an answer sees the list as
    // it was before its own save, and each change is reported.
    void keptRowsAreFilledFromTheRequest()
    {
        standin::Scenario s;
        // The request 7;4;Gluggar;a;b; fills the keep line as follows: ${1} is 7, $2 is 4 and
        // becomes the key, {3};{2} gives Gluggar;4, and {3-5} gives Gluggar, a and b with tabs
        // between. $0 stands for the whole request text, although the pattern itself matches only
        // 7;4; at its start.
        QVERIFY(s.parse(QStringLiteral("request 250 \"7;\"\n"
                                       "  list remarks-7\n"
                                       "  key 3 row Þak;3\n"
                                       "request 617 match ^(7);([0-9]+);\n"
                                       "  list remarks-7\n"
                                       "  key 3 row Þak;3\n"
                                       "  keep remarks-${1} $2 {3};{2}|{3-5}|$0\n")));
        QStringList changes;
        const auto saved = s.answerRequest(617, QStringLiteral("7;4;Gluggar;a;b;"), &changes);
        QVERIFY(saved);
        QCOMPARE(saved->rows, QStringList{QStringLiteral("Þak;3")});
        QCOMPARE(changes, QStringList{QStringLiteral("list remarks-7 row 4 kept: request 617 \"7;4;Gluggar;a;b;\" at "
                                                     "line 7")});
        // Request 250 reads what 617 saved because both name the list remarks-7. The new row has
        // key 4 and therefore follows the written row with key 3.
        QCOMPARE(s.answerRequest(250, QStringLiteral("7;"))->rows,
                 (QStringList{QStringLiteral("Þak;3"), QStringLiteral("Gluggar;4|Gluggar\ta\tb|7;4;Gluggar;a;b;")}));

        QString error;
        // What is refused, in turn: keep without anything, keep with a list name alone, remove
        // with a word too many, a key before generated rows, which would all share it, a key
        // without a row, and list without a name.
        for (const QString& bad : {QStringLiteral("request 1 any\n keep\n"), QStringLiteral("request 1 any\n keep l\n"),
                                   QStringLiteral("request 1 any\n remove l k x\n"),
                                   QStringLiteral("request 1 any\n key 1 rows 2 x\n"),
                                   QStringLiteral("request 1 any\n key 1\n"), QStringLiteral("request 1 any\n list\n")})
            QVERIFY2(!s.parse(bad, &error), qPrintable(bad));
    }

    void fileReadLaterWins_data()
    {
        // order holds what is passed to the program, answered the row that must come back. earlier
        // and later are the file names in the order they are read, for the message of --check.
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");

        // The two names are the same up to property, where one goes on with a full stop and the
        // other with c. The full stop is the lower byte, so property.txt is read first and
        // propertycard.txt wins.
        QTest::newRow("the folder") << QStringList{QStringLiteral("sample")} << QStringLiteral("propertycard")
                                    << QStringLiteral("property.txt") << QStringLiteral("propertycard.txt");
        // Files named one by one keep the order of the command line and are not sorted. Here
        // property.txt comes last and wins, the opposite of what the folder gives.
        QTest::newRow("files in the order given")
            << QStringList{QStringLiteral("sample/propertycard.txt"), QStringLiteral("sample/property.txt")}
            << QStringLiteral("property") << QStringLiteral("propertycard.txt") << QStringLiteral("property.txt");
    }

    void fileReadLaterWins()
    {
        QFETCH(QStringList, order);
        QFETCH(QString, answered);
        QFETCH(QString, earlier);
        QFETCH(QString, later);

        TestEnvironment env;
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("sample"))));
        QVERIFY(writeTextFile(env.path(QStringLiteral("sample/property.txt")),
                              "# parts\nrequest 660 any\n  row property\n"));
        QVERIFY(writeTextFile(env.path(QStringLiteral("sample/propertycard.txt")),
                              "# card\nrequest 660 any\n  row propertycard\n"));
        QStringList arguments;
        for (const QString& path : order)
            arguments << QStringLiteral("--scenario") << env.path(path);
        const quint16 port = freeLoopbackPort();
        QVERIFY(port > 0);

        QProcess standin;
        // An Icelandic locale is asked for here so that sorting by the locale, if the program did
        // it, could show as the wrong winner. The rest of the environment is passed on unchanged.
        standin.setProcessEnvironment([] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("LC_ALL"), QStringLiteral("is_IS.UTF-8"));
            return e;
        }());
        standin.start(standinProgram(), arguments + QStringList{QStringLiteral("--listen"), QString::number(port)});
        // The first output is the sign to go on; connecting right after start() could come before
        // the program listens.
        QVERIFY(standin.waitForReadyRead(10000));
        char st[connector::StatusRecordSize];
        char row[40];
        const int16_t h = openPortService(env, port);
        QVERIFY(h > 0);
        // The 9 is the length of the request text, and 40 matches the size of the row buffer that
        // lesaFR fills next. A changed text needs its length changed with it.
        QVERIFY(connector::beidniFR(h, 660, "1;100345;", 9, 40, st) > 0);
        QCOMPARE(connector::lesaFR(h, row, sizeof row), int16_t(0));
        QCOMPARE(QString::fromLatin1(row), answered);
        connector::lokaFR(h, st);
        standin.terminate();
        standin.waitForFinished(5000);

        QProcess check;
        // The same arguments go to --check, so serving and checking must agree on which file wins.
        // The rule of the earlier file is the one reported as unused, and a finding makes the exit
        // code 1.
        check.start(standinProgram(), QStringList{QStringLiteral("--check")} + arguments);
        QVERIFY(check.waitForFinished(10000));
        QCOMPARE(check.exitCode(), 1);
        const QString dir = env.path(QStringLiteral("sample/"));
        QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()),
                 dir + earlier + QStringLiteral(":2: request 660 any is never used: ") + dir + later +
                     QStringLiteral(":2 answers first\n"));
    }

    // The states belong to the scenario: what one client did, another sees.
    void statesAreSharedByAllClients()
    {
        TestEnvironment env;
        ScriptedServer server;
        // Request 520 gives status 100 until held-100345 is on; then the later rule fits and gives
        // the row with holder 312. Only request 107 turns the state on.
        QVERIFY(server.script(on(520).status(100) +
                              on(520, QStringLiteral("100345;"))
                                  .when(QStringLiteral("held-100345"))
                                  .row(QStringLiteral("312;x;W;312;0;")) +
                              on(107, QStringLiteral("312;100345;")).set(QStringLiteral("held-100345"))));
        ConnectedClient first(server, env);
        ConnectedClient second(server, env);
        QVERIFY(first.isOpen() && second.isOpen());
        // Two different handles make sure that the clients really have separate connections. With
        // a shared one the test would pass without showing anything about other clients.
        QVERIFY(first.handle() != second.handle());
        char st[connector::StatusRecordSize];
        char row[40];
        // The second client asks before and after the first one's take. The status changes from
        // 100 to 0 although it has sent nothing but the same question.
        QVERIFY(connector::beidniFR(second.handle(), 520, "100345;", 7, 1, st) > 0);
        QCOMPARE(QByteArray(st, 3), QByteArray("100"));
        QVERIFY(connector::beidniFR(first.handle(), 107, "312;100345;", 11, 1, st) > 0);
        QVERIFY(connector::beidniFR(second.handle(), 520, "100345;", 7, 1, st) > 0);
        QCOMPARE(QByteArray(st, 3), QByteArray("0 0"));
        QCOMPARE(connector::lesaFR(second.handle(), row, sizeof row), int16_t(0));
        QCOMPARE(QByteArray(row), QByteArray("312;x;W;312;0;"));
        // lesaFR returns 0 with a row and 1 when there are no more, so this shows that the reply
        // holds exactly one row.
        QCOMPARE(connector::lesaFR(second.handle(), row, sizeof row), int16_t(1));
    }

    // A condition may only open a rule; a state name is one plain word.
    void stateStatementErrors_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("error");

        // The condition stands after a row, when the answer has already begun. On a line of its
        // own it would be a condition of the rule, and that has to be settled before its answers.
        QTest::newRow("when after an answer statement")
            << QStringLiteral("request 1 any\n  row a\n  when x\n")
            << QStringLiteral(
                   "line 3: 'when' after the answer has begun: conditions follow the request or open "
                   "line");
        QTest::newRow("set before any rule")
            << QStringLiteral("set x\nrequest 1 any\n")
            << QStringLiteral("line 1: 'set' outside a request, open or https rule");
        // Everything after set is taken as the name, so the message quotes held x in full instead
        // of complaining about the second word.
        QTest::newRow("two words") << QStringLiteral("request 1 any\n  set held x\n")
                                   << QStringLiteral(
                                          "line 2: bad state name 'held x': use ASCII letters, digits, - "
                                          "and _");
        QTest::newRow("not ASCII") << QStringLiteral("request 1 any\n  when ö\n")
                                   << QStringLiteral(
                                          "line 2: bad state name 'ö': use ASCII letters, digits, - and _");
    }

    void stateStatementErrors()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, error);
        standin::Scenario s;
        QString why;
        QVERIFY(!s.parse(scenario, &why));
        QCOMPARE(why, error);
        // Each scenario in the table has a rule for request 1, so an empty answer here means that
        // the whole text was dropped and not just the faulty line.
        QVERIFY(!s.answerRequest(1, QString()));
    }

    // The stand-in program itself: its request log has one line per request,
    // unanswered requests marked, and they get the unanswered error code;
    // each open and close is logged with its time, service, user and port.
    void standinProgramLogsRequests()
    {
        TestEnvironment env;
        const QString scenario = env.path(QStringLiteral("s.txt"));
        // Request 777 has a rule and 778 has none, which gives the log one line of each kind.
        QVERIFY(writeTextFile(scenario, "# sample\nrequest 777 \"RBkorvale\"\n  row 5000\n"));
        const quint16 port = freeLoopbackPort();
        QVERIFY(port > 0);

        QProcess standin;
        standin.start(standinProgram(), {QStringLiteral("--scenario"), scenario, QStringLiteral("--listen"), QString::number(port),
                            QStringLiteral("--log"), env.path(QStringLiteral("requests.log"))});
        QVERIFY(standin.waitForReadyRead(10000));

        char st[connector::StatusRecordSize];
        const int16_t h = openPortService(env, port);
        QVERIFY(h > 0);
        QVERIFY(connector::beidniFR(h, 777, "RBkorvale", 9, 1, st) > 0);
        // The text has a real tab in it. The log separates its columns with tabs and therefore
        // writes this one as a backslash and t; otherwise the line would seem to have a column
        // more.
        QVERIFY(connector::beidniFR(h, 778, "a\tb;", 4, 40, st) > 0);
        // The error code begins at the third character of the status record and is filled up with
        // blanks to eight: 9997 and four blanks.
        QCOMPARE(QByteArray(st + 2, 8), QByteArray("9997    "));
        // The client's box after an unanswered request says what failed.
        QCOMPARE(connectorMessage(), QStringLiteral("Staðgengill á ekkert svar við beiðni 778"));
        // Closing before the program is stopped puts the close line into the log. The file is read
        // only after the program has ended, when nothing more is written to it.
        connector::lokaFR(h, st);
        standin.terminate();
        standin.waitForFinished(5000);

        QFile log(env.path(QStringLiteral("requests.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        // Open, two requests and close make four lines. The count also catches a stray line that
        // the comparisons by index below would not look at.
        QCOMPARE(lines.size(), 4);
        // The time cannot be known beforehand, so these lines are matched by shape: date, T, time
        // with three decimals, then service, user and port. %1 becomes open or close and %2 the
        // port, and the anchors at both ends allow no further columns.
        const QString connection = QStringLiteral("^%1\t\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\tPortServer\tGestir\t%2$");
        QVERIFY2(QRegularExpression(connection.arg(QStringLiteral("open")).arg(port)).match(lines[0]).hasMatch(),
                 qPrintable(lines[0]));
        // The last number is the one passed to beidniFR after the length, 1 and 40 here.
        // UNANSWERED is a column of its own after it.
        QCOMPARE(lines.mid(1, 2),
                 (QStringList{QStringLiteral("777\tRBkorvale\t1"), QStringLiteral("778\ta\\tb;\t40\tUNANSWERED")}));
        QVERIFY2(QRegularExpression(connection.arg(QStringLiteral("close")).arg(port)).match(lines[3]).hasMatch(),
                 qPrintable(lines[3]));
    }

    // The log holds no login password, answered or not, as the client's
    // trace holds none, and neither do the words on standard error (the
    // unanswered request, the state it turned on); the log is its user's
    // alone, also when an earlier run left it readable.
    void standinLogHidesPasswords_data()
    {
        QTest::addColumn<bool>("leftReadable");
        QTest::newRow("new log") << false;
        QTest::newRow("log an earlier run left readable") << true;
    }
    void standinLogHidesPasswords()
    {
        QFETCH(bool, leftReadable);
        TestEnvironment env;
        const QString scenario = env.path(QStringLiteral("s.txt"));
        // The rule knows the first login and turns a state on, which makes the program report the
        // request text a second way, on standard error. The other login below has no rule and goes
        // through the report for unanswered requests.
        QVERIFY(writeTextFile(scenario, "request 111 \"prufa;prufa1;\"\n  row tengdur;312;\n  set inni\n"));
        const QString logFile = env.path(QStringLiteral("requests.log"));
        // The file must exist with its wide permissions before the program starts. This is the
        // case where giving a mode at creation would not help, because the file is already there.
        if (leftReadable) {
            QVERIFY(writeTextFile(logFile, "777\tRBkorvale\t1\n"));
            QVERIFY(QFile::setPermissions(logFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                       QFile::ReadOther));
        }
        const quint16 port = freeLoopbackPort();
        QVERIFY(port > 0);

        QProcess standin;
        standin.start(standinProgram(), {QStringLiteral("--scenario"), scenario, QStringLiteral("--listen"),
                                         QString::number(port), QStringLiteral("--log"), logFile});
        QVERIFY(standin.waitForReadyRead(10000));
        char st[connector::StatusRecordSize];
        const int16_t h = openPortService(env, port);
        QVERIFY(h > 0);
        QVERIFY(connector::beidniFR(h, 111, "prufa;prufa1;", 13, 1, st) > 0);
        // This password contains a semicolon, the sign that separates the fields. It must be
        // hidden as a whole: jona;leyn;do9; becomes jona;*****; and not a line in which only leyn
        // is replaced.
        QVERIFY(connector::beidniFR(h, 111, "jona;leyn;do9;", 14, 1, st) > 0);
        connector::lokaFR(h, st);
        standin.terminate();
        standin.waitForFinished(5000);

        QFile log(logFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        // The rows are looked up anywhere in the log and not by index, since the open and close
        // lines and, in the second case, the earlier run's content are of no interest here.
        QVERIFY(lines.contains(QStringLiteral("111\tprufa;*****;\t1")));
        QVERIFY(lines.contains(QStringLiteral("111\tjona;*****;\t1\tUNANSWERED")));
        const QString said = QString::fromLocal8Bit(standin.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("unanswered request 111 \"jona;*****;\"")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("state inni on: request 111 \"prufa;*****;\"")), qPrintable(said));
        // The two halves of the second password are searched for one by one, so that a leak of the
        // part after the semicolon is found even when the first part is hidden.
        for (const QString& secret : {QStringLiteral("prufa1"), QStringLiteral("leyn"), QStringLiteral("do9")}) {
            QVERIFY2(!text.contains(secret), qPrintable(text));
            QVERIFY2(!said.contains(secret), qPrintable(said));
        }
        // Read and write for its owner, nothing for others: 0600.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions mode = QFile::permissions(logFile);
        QVERIFY(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        // Only the bits of the mask are compared. QFile also reports the rights of the current
        // user as separate flags, so comparing the whole value with 0600 would fail. ExeOwner is
        // in the mask because the owner should not have it either.
        QCOMPARE(int(mode & (others | QFile::ExeOwner)), 0);
    }

    // --https serves the scenario's https rules over TLS with the stand-in's
    // certificate, a page with its own content type, and logs each request
    // without the token it carried or the secret of a token request.
    void standinProgramServesHttps()
    {
        TestEnvironment env;
        TestCertificates certs(env.path(QStringLiteral("tls")));
        QVERIFY2(certs.ok(), qPrintable(certs.error()));
        const QString scenario = env.path(QStringLiteral("s.txt"));
        // Three kinds of answer: an exact path with its query and no type, a pattern with a type
        // of its own, and a token for POST. The question mark in the pattern is escaped because it
        // is meant literally.
        QVERIFY(writeTextFile(scenario, "https GET \"/v1/skjal?id=1\"\n  row {\"message\":\"OK\"}\n"
                                        "https GET match ^/kort\\?\n  type text/html; charset=utf-8\n  row <p>Kort</p>\n"
                                        "https POST \"/TokenSvc/Token/ClientToken\"\n  row \"eyJ.leyndur.lykill\"\n"));
        const quint16 port = freeLoopbackPort();
        const quint16 httpsPort = freeLoopbackPort();
        // The two ports are looked up one after the other while neither is in use yet, so the same
        // number could come twice. That has to be ruled out before the program is given both.
        QVERIFY(port > 0 && httpsPort > 0 && port != httpsPort);

        QProcess standin;
        const ServerTls tls = certs.server();
        standin.start(standinProgram(), {QStringLiteral("--scenario"), scenario, QStringLiteral("--listen"), QString::number(port),
                            QStringLiteral("--cert"), tls.certificateFile, QStringLiteral("--key"), tls.keyFile,
                            QStringLiteral("--https"), QString::number(httpsPort), QStringLiteral("--log"),
                            env.path(QStringLiteral("requests.log"))});
        QVERIFY(standin.waitForReadyRead(10000));

        QNetworkAccessManager manager;
        QByteArray type;
        // Sends one request and waits for its end. Without a body it is a GET that carries the
        // token, with one it is a POST without a token. It returns status and body and leaves the
        // content type in type, so type must be compared before the next call overwrites it.
        const auto send = [&](const QString& path, const QByteArray& body = QByteArray()) {
            QNetworkRequest request(QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(httpsPort).arg(path)));
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            // The certificate comes from the test's own authority. Only with that set as the
            // authority for this request does the TLS handshake succeed; certificate errors are
            // not ignored.
            conf.setCaCertificates(QSslCertificate::fromPath(certs.caFile()));
            request.setSslConfiguration(conf);
            QNetworkReply* reply = nullptr;
            // isNull() tells the default argument from a body that is given but empty, which would
            // still be sent as a POST.
            if (body.isNull()) {
                request.setRawHeader("Authorization", "Bearer eyJ.leyndur.lykill");
                reply = manager.get(request);
            } else {
                request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
                reply = manager.post(request, body);
            }
            // The spy can be set up after the request is sent, as finished comes through the event
            // loop, which runs only in wait().
            QSignalSpy done(reply, &QNetworkReply::finished);
            done.wait(10000);
            // deleteLater() deletes the reply when control is back in an event loop, so header and
            // body can still be read in the lines that follow.
            reply->deleteLater();
            type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            return qMakePair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
        };
        const QByteArray credentials =
            QByteArrayLiteral("{\"clientId\":\"korvale\",\"clientSecret\":\"leyndo-42\",\"scope\":\"x\"}");
        QCOMPARE(send(QStringLiteral("/TokenSvc/Token/ClientToken"), credentials),
                 qMakePair(200, QByteArray("\"eyJ.leyndur.lykill\"")));
        QCOMPARE(send(QStringLiteral("/v1/skjal?id=1")), qMakePair(200, QByteArray("{\"message\":\"OK\"}")));
        // The rule names no type, so this is the default. The page below shows that a type
        // statement replaces it.
        QCOMPARE(type, QByteArray("application/json"));
        QCOMPARE(send(QStringLiteral("/kort?lNum=100345")), qMakePair(200, QByteArray("<p>Kort</p>")));
        QCOMPARE(type, QByteArray("text/html; charset=utf-8"));
        // Without a fitting rule the answer is 404, so a client sees a normal HTTP reply and not a
        // dropped connection.
        QCOMPARE(send(QStringLiteral("/v1/annad")).first, 404);
        standin.terminate();
        standin.waitForFinished(5000);

        QFile log(env.path(QStringLiteral("requests.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The word leyndur is part of the token both in the request header and in the reply body,
        // so one search covers the two ways it could reach the log.
        QVERIFY2(!text.contains(QStringLiteral("leyndo-42")) && !text.contains(QStringLiteral("leyndur")),
                 qPrintable(text));
        // The columns are https, method, path with query, a mark for the authorization and the
        // body. The token request carried no authorization, so its fourth column is empty, and in
        // its body only the value of clientSecret is replaced. The request without a rule has the
        // same form as the answered ones.
        QCOMPARE(text.split('\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("https\tPOST\t/TokenSvc/Token/ClientToken\t\t{\"clientId\":\"korvale\","
                                             "\"clientSecret\":\"***\",\"scope\":\"x\"}"),
                              QStringLiteral("https\tGET\t/v1/skjal?id=1\t***\t"),
                              QStringLiteral("https\tGET\t/kort?lNum=100345\t***\t"),
                              QStringLiteral("https\tGET\t/v1/annad\t***\t")}));
    }

    // A rule that a later rule for the same request always beats is named;
    // rules a later one only partly covers are not.
    void shadowedRules_data()
    {
        // scenario is the text to parse and shadowed the messages expected for it, in order. An
        // empty list means that the check must stay silent, which matters as much as finding the
        // real cases.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("shadowed");

        QTest::newRow("catch-all after a specific rule")
            << QStringLiteral("request 664 \"\"\n row a\nrequest 664 any\n row b\n")
            << QStringList{QStringLiteral("line 1: request 664 \"\" is never used: line 3 answers first")};
        QTest::newRow("same exact text twice")
            << QStringLiteral("request 1 \"x;\"\nrequest 2 \"x;\"\nrequest 1 \"x;\"\n")
            << QStringList{QStringLiteral("line 1: request 1 \"x;\" is never used: line 3 answers first")};
        QTest::newRow("pattern covering an exact text")
            << QStringLiteral("request 111 \"gudrun;leyni;\"\nrequest 111 match ^gudrun;\n")
            << QStringList{QStringLiteral("line 1: request 111 \"gudrun;leyni;\" is never used: line 2 answers first")};
        // An open rule without a text of its own is reported with any after the service name.
        QTest::newRow("open of any service after one service")
            << QStringLiteral("open RBkorvale\n reply 5\nopen any\n reply 6\n")
            << QStringList{QStringLiteral("line 1: open RBkorvale any is never used: line 3 answers first")};
        QTest::newRow("https: any method after one method")
            << QStringLiteral("https GET \"/a\"\nhttps any match ^/\n")
            << QStringList{QStringLiteral("line 1: https GET \"/a\" is never used: line 2 answers first")};
        // Neither later rule can take the place of the first: one has another method, the other
        // has the same text but belongs to requests.
        QTest::newRow("https: other method, or a request of the same text")
            << QStringLiteral("https GET \"/a\"\nhttps POST any\nrequest 1 \"/a\"\n") << QStringList();
        QTest::newRow("specific after catch-all: both answer") << QStringLiteral("request 664 any\nrequest 664 \"\"\n")
                                                             << QStringList();
        QTest::newRow("pattern not covering the text")
            << QStringLiteral("request 111 \"jon;\"\nrequest 111 match ^gudrun;\n") << QStringList();
        QTest::newRow("other request numbers") << QStringLiteral("request 1 any\nrequest 2 any\n") << QStringList();

        // Each scenario below sets and tests its states (request 9), unless
        // the case is about that.
        QTest::newRow("conditional after unconditional, same match")
            << QStringLiteral("request 721 any\nrequest 721 any\n when a\nrequest 9 any\n set a\n")
            << QStringList();
        QTest::newRow("unconditional after conditional")
            << QStringLiteral("request 721 any\n when a\nrequest 721 any\nrequest 9 any\n set a\n")
            << QStringList{
                   QStringLiteral("line 1: request 721 any when a is never used: line 3 answers first")};
        // Whenever a and b are both on, a is on, so the later rule with the single condition fits
        // too and wins. The earlier rule is never reached.
        QTest::newRow("when a after when a and when b")
            << QStringLiteral("request 721 any\n when a\n when b\nrequest 721 any\n when a\n"
                              "request 9 any\n set a\n set b\n")
            << QStringList{QStringLiteral(
                   "line 1: request 721 any when a when b is never used: line 4 answers first")};
        // The same rules the other way round. With a on and b off only the first one fits, so it
        // is still needed.
        QTest::newRow("when a and when b after when a")
            << QStringLiteral("request 721 any\n when a\nrequest 721 any\n when a\n when b\n"
                              "request 9 any\n set a\n set b\n")
            << QStringList();
        // With a off and b on the second rule is out and the first answers. The conditions
        // overlap, but neither contains the other.
        QTest::newRow("unless after a different unless")
            << QStringLiteral("request 721 any\n unless a\nrequest 721 any\n unless b\n"
                              "request 9 any\n set a\n set b\n")
            << QStringList();
        QTest::newRow("when a state no rule sets")
            << QStringLiteral("request 721 any\n when never\n row &&&\n")
            << QStringList{QStringLiteral(
                   "line 1: request 721 any when never cannot answer: no rule sets state never")};
        // Clearing does not count as setting, so the state can never be on. The rule can still
        // answer, since unless holds all the time, and the wording is therefore milder than for
        // when.
        QTest::newRow("unless a state no rule sets")
            << QStringLiteral("request 721 any\n unless nobody\nrequest 9 any\n clear nobody\n")
            << QStringList{QStringLiteral(
                   "line 1: request 721 any unless nobody tests state nobody, which no rule sets")};
        QTest::newRow("a state set that no rule tests")
            << QStringLiteral("request 9 any\n row x\nthen\n set unused\n")
            << QStringList{QStringLiteral("line 4: state unused is set, but no rule tests it")};
        QTest::newRow("when and unless on one state")
            << QStringLiteral("request 721 any\n when x\n unless x\nrequest 9 any\n set x\n")
            << QStringList{QStringLiteral("line 1: request 721 any when x unless x cannot answer: it tests "
                                          "state x both on and off")};
        // A condition on a single row counts as a test of the state. Without that, moved would be
        // reported as set for nothing.
        QTest::newRow("a state only a row tests")
            << QStringLiteral("request 660 any\n row 01\n unless moved row 02\nrequest 707 any\n set moved\n")
            << QStringList();
        // The same difference as between whole rules: the row waiting for nev can never be given,
        // while the row with unless gone is given each time and its condition is merely without
        // effect.
        QTest::newRow("a row waiting for a state no rule sets")
            << QStringLiteral("request 660 any\n row 01\n when nev row 06\n unless gone row 03\n")
            << QStringList{QStringLiteral("line 3: row cannot be given: no rule sets state nev"),
                           QStringLiteral("line 4: row tests state gone, which no rule sets")};
        // Only rooms is reported. The name spaces{2} is completed by the request, so it may turn
        // out to be the list spaces, and the check lets it count as a change of that list.
        QTest::newRow("kept rows of a list no answer gives")
            << QStringLiteral("request 614 any\n keep rooms {1} x\nrequest 622 any\n list spaces\n"
                              "request 611 any\n remove spaces{2} 1\n")
            << QStringList{QStringLiteral("line 2: list rooms is changed, but no answer gives it")};
        // restore only returns a list to its written rows. With no keep or remove there is nothing
        // to return from, so it does not count as a change.
        QTest::newRow("a list nothing changes")
            << QStringLiteral("request 622 any\n list spaces\n key 1 row a\nrequest 580 any\n restore spaces\n")
            << QStringList{QStringLiteral("line 1: request 622 any gives list spaces, but no rule keeps or removes a "
                                          "row of it")};
    }

    void shadowedRules()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, shadowed);
        standin::Scenario s;
        QVERIFY(s.parse(scenario));
        // The whole list is compared, so an additional message fails the test just as a missing
        // one does.
        QCOMPARE(s.shadowedRules(), shadowed);
    }

    // The program's --check: names the shadowed rule with its file and
    // line, and fails; a clean scenario passes.
    void standinCheck()
    {
        TestEnvironment env;
        const QString bad = env.path(QStringLiteral("bad.txt"));
        const QString good = env.path(QStringLiteral("good.txt"));
        for (const auto& [path, text] : {std::pair{bad, QByteArray("request 445 \";\"\n  row 3;\n\nrequest 445 any\n  row 0;\n")},
                                          std::pair{good, QByteArray("request 445 any\n  row 0;\n")}}) {
            // The file object ends with each round of the loop, which writes out and closes the
            // file before the program reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        const QString exe = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/standin/korvale-standin");
        QProcess check;
        check.start(exe, {QStringLiteral("--check"), bad});
        QVERIFY(check.waitForFinished(10000));
        QCOMPARE(check.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()),
                 bad + QStringLiteral(":1: request 445 \";\" is never used: ") + bad + QStringLiteral(":4 answers first\n"));
        check.start(exe, {QStringLiteral("--check"), good});
        QVERIFY(check.waitForFinished(10000));
        QCOMPARE(check.exitCode(), 0);
        // The first output was read completely above, so nothing from that run is left over. A
        // scenario without findings prints nothing at all.
        QVERIFY(check.readAllStandardOutput().isEmpty());
    }

    // The check reads its files as one scenario: a state tested in one file
    // and set in another is fine, a misspelt one is named with its file and
    // line in both.
    void standinCheckOfStatesAcrossFiles()
    {
        TestEnvironment env;
        const QString tests = env.path(QStringLiteral("property.txt"));
        const QString sets = env.path(QStringLiteral("takeover.txt"));
        // Compares the number of bytes written with the size, so a short write fails here and not
        // later as a puzzling result of the check. The file is closed on return, and opening it
        // for writing empties it, which the second version of takeover.txt relies on.
        const auto write = [](const QString& path, const QByteArray& text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        QVERIFY(write(tests, "request 520 any\n  status 100\nrequest 520 \"100345;\"\n  when held-100345\n"
                             "  row 312;x;W;312;0;\n"));
        // One digit is missing: held-10345 instead of held-100345. Such a slip gives two findings,
        // a state tested but never set and one set but never tested.
        QVERIFY(write(sets, "# take\nrequest 107 any\n  set held-10345\n"));
        const QString exe =
            qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/standin/korvale-standin");
        QProcess check;
        check.start(exe, {QStringLiteral("--check"), tests, sets});
        QVERIFY(check.waitForFinished(10000));
        QCOMPARE(check.exitCode(), 1);
        QCOMPARE(
            QString::fromUtf8(check.readAllStandardOutput()),
            tests +
                QStringLiteral(":3: request 520 \"100345;\" when held-100345 cannot answer: no rule sets "
                               "state held-100345\n") +
                sets + QStringLiteral(":3: state held-10345 is set, but no rule tests it\n"));

        // Only the name is corrected. The same two files now pass, which shows that the findings
        // came from the spelling and not from the state being spread over two files.
        QVERIFY(write(sets, "# take\nrequest 107 any\n  set held-100345\n"));
        check.start(exe, {QStringLiteral("--check"), tests, sets});
        QVERIFY(check.waitForFinished(10000));
        QCOMPARE(check.exitCode(), 0);
        QVERIFY(check.readAllStandardOutput().isEmpty());
    }

    // The sample scenario shipped for the run command must always parse.
    void sampleScenarioParses()
    {
        const QDir dir(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/standin/sample"));
        const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
        // With an empty folder or a wrong path the loop would not run at all and the test would
        // pass without reading anything.
        QVERIFY(!files.isEmpty());
        for (const QString& f : files) {
            // A new Scenario for each file, so each has to parse by itself and cannot lean on
            // rules read from another. On failure the message is the parser's own.
            standin::Scenario s;
            QString error;
            QVERIFY2(s.load(dir.filePath(f), &error), qPrintable(error));
        }
    }
};

// No widgets are used here, so the variant without a GUI application is enough; it still gives the
// event loop that the network replies and signal spies need.
QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"
