/*
 * Runs the login, rights, lookup and database-check calls of core against a scripted server and
 * checks what they leave behind. A test builds a fixture, gives it the server's replies, seeds the
 * globals the call may change and queues a click for a box it expects, all before the call.
 * Depending on the test, it then compares the return value, the globals, the boxes shown and the
 * requests the server recorded. A seeded global shows whether the call wrote it or left it alone.
 */
#include "core/login.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/user.h"
#include "support/dialoganswerer.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"
#include "support/userrights.h"
#include "support/windowfixture.h"

#include <QTest>

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot it
// is named after, which then runs once per row. QFETCH looks a column up by its name, so names and
// types have to agree in both slots.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    // -1 and "fyrri" are the values login() seeds before the call, so a row that expects them says
    // the failed login left both globals alone.
    void login_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message"); // the box shown; empty for none
        QTest::addColumn<int>("number");      // gInnskradNumer afterwards
        QTest::addColumn<QString>("text");    // gInnskraningTexti afterwards

        // The reply is split at semicolons: field 1 decides the outcome, field 2 (312) becomes the
        // number and field 5 the text.
        QTest::newRow("tengdur") << "row tengdur;312;7;x;Skráningarsvið" << true << "" << 312
                                 << "Skráningarsvið";
        // A missing field 5 still overwrites the text: it ends up empty, not "fyrri".
        QTest::newRow("tengdur without field 5") << "row tengdur;312" << true << "" << 312 << "";
        QTest::newRow("password") << "row password;0" << false << "Lykilorð rangt" << -1 << "fyrri";
        QTest::newRow("lokun") << "row lokun" << false << "Aðgangi hefur verið lokað" << -1 << "fyrri";
        QTest::newRow("Vantar rettindi")
            << "row Vantar rettindi;" << false << "Hefur ekki réttindi í þessu kerfi" << -1 << "fyrri";
        QTest::newRow("timeout") << "row timeout" << false << "Aðgangur útrunninn" << -1 << "fyrri";
        QTest::newRow("Notandi fannst ekki")
            << "row Notandi fannst ekki" << false << "Notandi fannst ekki" << -1 << "fyrri";
        QTest::newRow("no connect") << "row no connect" << false << "Gat ekki tengst gagnagrunni" << -1
                                    << "fyrri";
        // The word is matched with its case, so TENGDUR counts neither as a login nor as one of
        // the refusals above: false, no box, and the 312 is not taken.
        QTest::newRow("other word") << "row TENGDUR;312" << false << "" << -1 << "fyrri";
        QTest::newRow("no row") << "status 0" << false << "" << -1 << "fyrri";
        // The error code outranks the row sent along with it: the login fails with the code in the
        // box and 312 is not stored.
        QTest::newRow("negative error code")
            << "error -206\n row tengdur;312" << false << "sqlvilla -206" << -1 << "fyrri";
    }

    void login()
    {
        QFETCH(QString, reply);
        QFETCH(bool, result);
        QFETCH(QString, message);
        QFETCH(int, number);
        QFETCH(QString, text);
        // The reply is tied to the exact text "anna;leyndo;", in which the name and the password
        // are each closed by a semicolon.
        WindowFixture fx(QStringLiteral("request 111 \"anna;leyndo;\"\n  ") + reply + '\n');
        core::gInnskradNumer = -1;
        core::gInnskraningTexti = QStringLiteral("fyrri");
        // The box comes up while SkraInn is still running, so its click has to be queued
        // beforehand.
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);

        QCOMPARE(core::SkraInn(QStringLiteral("anna"), QStringLiteral("leyndo")), result);

        // Comparing the whole list also proves that no second request was sent.
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("111 anna;leyndo;")});
        QCOMPARE(fx.server.received().first().batch, 1);
        QCOMPARE(core::gInnskradNumer, number);
        QCOMPARE(core::gInnskraningTexti, text);
        // The count is checked for the silent rows too: a box where none is expected fails the
        // row.
        QCOMPARE(fx.answerer.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().first().text, message);
    }

    // A registrant number the server garbles is no number: the error box
    // says so and the login record holds 0, not a wrapped value.
    void loginWithBadNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("text") << "abc";
        // 40000 is above 32767, the top of a signed 16-bit number; wrapped it would come out as
        // 40000 - 65536 = -25536.
        QTest::newRow("past 16 bits") << "40000";
        QTest::newRow("empty") << "";
    }

    void loginWithBadNumber()
    {
        QFETCH(QString, field);
        WindowFixture fx(QStringLiteral("request 111 any\n  row tengdur;%1;0;;x\n").arg(field));
        // Starts at 312 so that the 0 checked below must have been written by this call.
        core::gInnskradNumer = 312;
        fx.answerer.push([](QDialog& d) { d.accept(); });
        // The login still succeeds: a bad number costs an error box and a 0, not the login.
        QVERIFY(core::SkraInn(QStringLiteral("anna"), QStringLiteral("leyndo")));
        QCOMPARE(core::gInnskradNumer, 0);
        QCOMPARE(fx.answerer.shown().size(), 1);
        // Only the start of the text is compared, which pins the error number and leaves the rest
        // of the wording open.
        QVERIFY(fx.answerer.shown().first().text.startsWith(QStringLiteral("Villa: 13 ")));
    }

    // Codes in any case set their flags; unknown codes and the codes without
    // a flag are skipped; every read starts from cleared flags.
    void rightsList_data()
    {
        // The held codes stand in the order heldRights() gives them, not in reply order: the first
        // row receives Teikn before gjaldtaka but expects GJALDTAKA first.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("held");

        // Text after a semicolon and blanks round a code do not stop a match. BREYTA_MANNVIRKI,
        // OTHER and SKODA_VINNUGRUNN set nothing, so these seven rows give four flags.
        QTest::newRow("codes")
            << "row STADFESTA_MANNVIRKI\n row afhenda_qta;x\n row Teikn\n row BREYTA_MANNVIRKI\n row OTHER\n"
               " row  gjaldtaka \n row SKODA_VINNUGRUNN"
            << QStringList{"STADFESTA_MANNVIRKI", "AFHENDA_QTA", "GJALDTAKA", "TEIKN"};
        QTest::newRow("every flag")
            << "row STADFESTA_STOFNHLUTA\n row TENGING_EIGNA\n row STADFESTA_MANNVIRKI\n row "
               "BREYTA_STOFNHLUTA\n"
               " row AFHENDA_QTA\n row AFHENDA_SYSLARA\n row SKRA_GJALDENDUR\n row UTHL_MATSNR\n"
               " row SKR_SKRANINGARTOFLU\n row FLYTJA_MILLI_LODA\n row LANDUPPLYSINGAR\n row GJALDTAKA\n row "
               "TEIKN"
            << QStringList{"STADFESTA_STOFNHLUTA",
                           "TENGING_EIGNA",
                           "STADFESTA_MANNVIRKI",
                           "BREYTA_STOFNHLUTA",
                           "AFHENDA_QTA",
                           "AFHENDA_SYSLARA",
                           "SKRA_GJALDENDUR",
                           "UTHL_MATSNR",
                           "SKR_SKRANINGARTOFLU",
                           "FLYTJA_MILLI_LODA",
                           "LANDUPPLYSINGAR",
                           "GJALDTAKA",
                           "TEIKN"};
        QTest::newRow("empty list") << "status 0" << QStringList();
        // Here and in the next row a TEIKN row comes with the failure; it must not be taken, and
        // the old flags must be gone all the same.
        QTest::newRow("request fails") << "error 9999\n row TEIKN" << QStringList();
        QTest::newRow("non-zero status") << "status 1\n row TEIKN" << QStringList();
    }

    void rightsList()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, held);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(QStringLiteral("request 113 \"\"\n  ") + answer + '\n'));
        // With all flags set beforehand, one that LesaRettindi forgets to clear shows up in
        // heldRights().
        setAllRights();

        core::LesaRettindi();

        QCOMPARE(heldRights(), held);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("113 ")});
        QCOMPARE(fx.server.received().first().batch, 40);
    }

    // Only a success status with a non-zero value is the right held; an
    // error code, reported or silent, never is.
    void rightsCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("box");

        QTest::newRow("held") << "status 1" << 1 << "";
        QTest::newRow("not held") << "status 0" << 0 << "";
        // The status alone would say held; the error code sent with it turns the answer into 0,
        // without a box. Code 388 in the next row also gives 0 but does show one.
        QTest::newRow("silent error code") << "status 1\n error 9999" << 0 << "";
        QTest::newRow("reported error code") << "error 388" << 0 << "Vantar réttindi á aðgerð";
        QTest::newRow("negative error code") << "error -206" << 0 << "sqlvilla -206";
    }

    void rightsCheck()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(QString, box);
        WindowFixture fx(answerTo(114, answer));
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);

        // The number, the code and the last argument go into the request text, and 114 is the
        // request number the server sees. KORVALE and L come from none of the arguments.
        QCOMPARE(core::AthugaRettindi(312, QStringLiteral("BREYTA_LOD"), 114, QStringLiteral("1234")),
                 result);

        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("114 312;KORVALE;BREYTA_LOD;L;1234;")});
        // This check goes out with batch 0, where the login uses 1 and the rights list 40.
        QCOMPARE(fx.server.received().first().batch, 0);
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(fx.answerer.shown().first().text, box);
    }

    // The 17 checks in their order; a flag follows its own answer only, and
    // an error-code answer sets none.
    void rightsOneByOne()
    {
        // The first block answers 0 to the checks that no later block matches by code. Status 2
        // counts as held just as 1 does; BREYTA_LOD is granted but has no entry in heldRights();
        // TEIKN has status 1 but also an error code, so it is not held.
        WindowFixture fx(QStringLiteral("request 114 any\n  status 0\n"
                                        "request 114 match ;TENGING_EIGNA;\n  status 1\n"
                                        "request 114 match ;UTHL_MATSNR;\n  status 2\n"
                                        "request 114 match ;BREYTA_LOD;\n  status 1\n"
                                        "request 114 match ;TEIKN;\n  status 1\n  error 9999\n"
                                        "request 114 match ;GJALDTAKA;\n  error 388\n"
                                        "request 861 \"77;\"\n  row Skraning\n"));
        fx.answerer.pushClick(Ok); // the box of error 388
        core::gNotandanumer = 77;
        // Starting from all flags set proves that an answer of 0, or an error, clears a flag and
        // does not merely leave it unset.
        setAllRights();
        core::gbByggingarfulltruar = true;

        core::SaekjaRettindi();

        QStringList expected;
        // Builds the expected requests from the code list, for example "114
        // 77;KORVALE;TEIKN;L;0;". The order of rightsCheckedInOrder is therefore part of what is
        // tested.
        for (const QString& code : rightsCheckedInOrder)
            expected << QStringLiteral("114 77;KORVALE;%1;L;0;").arg(code);
        // The group lookup comes last, after the rights checks, and uses the same user number.
        expected << QStringLiteral("861 77;");
        QCOMPARE(fx.server.requestLines(), expected);
        QCOMPARE(heldRights(), (QStringList{"TENGING_EIGNA", "UTHL_MATSNR"}));
        // Another group leaves building-officers mode as it was.
        QVERIFY(core::gbByggingarfulltruar);
    }

    // The group name arrives with blanks round it and must still be recognised as Byggfulltr,
    // which switches building-officers mode on. The checks all answer 0, so no right is held.
    void rightsOneByOneOfBuildingOfficer()
    {
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(
            QStringLiteral("request 114 any\n  status 0\nrequest 861 \"5;\"\n  row  Byggfulltr \n")));
        core::gNotandanumer = 5;
        core::SaekjaRettindi();
        QVERIFY(core::gbByggingarfulltruar);
        QVERIFY(heldRights().isEmpty());
    }

    void lookups_data()
    {
        QTest::addColumn<bool>("group"); // Fanothop, else FaNotanda
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("expected");

        // The blanks round the argument are gone in the request, and those round the reply are
        // gone in the result.
        QTest::newRow("group") << true << " 312 "
                               << "row  Byggfulltr "
                               << "861 312;"
                               << "Byggfulltr";
        QTest::newRow("group, request fails") << true << "312"
                                              << "error 9999\n row Byggfulltr"
                                              << "861 312;"
                                              << "Fannst ekki";
        // A successful reply without a row gives an empty text; "Fannst ekki" is kept for a
        // request that fails, as in the row above.
        QTest::newRow("group, no row") << true << "312"
                                       << "status 0"
                                       << "861 312;"
                                       << "";
        QTest::newRow("name") << false << " 312 "
                              << "row Anna Jónsdóttir "
                              << "291 312;Gestir;"
                              << "Anna Jónsdóttir";
        // The argument goes out as it is and gets its own closing semicolon, so "400;jon;" leaves
        // an empty field before Gestir.
        QTest::newRow("name with the change dialog's text") << false << "400;jon;"
                                                            << "row Jón"
                                                            << "291 400;jon;;Gestir;"
                                                            << "Jón";
        QTest::newRow("name, request fails") << false << "312"
                                             << "status 100"
                                             << "291 312;Gestir;"
                                             << "Fannst ekki";
    }

    void lookups()
    {
        QFETCH(bool, group);
        QFETCH(QString, argument);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(group ? 861 : 291, answer)));
        // FaNotanda sends this name as the last field of request 291; Fanothop does not send it.
        core::gNotandanafn = QStringLiteral("Gestir");

        QCOMPARE(group ? core::Fanothop(argument) : core::FaNotanda(argument), expected);
        QCOMPARE(fx.server.requestLines(), QStringList{sent});
        QCOMPARE(fx.server.received().first().batch, 1);
    }

    void databaseCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("development");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("icon");
        // How many times the call ended the program: 1 when the reply gives no database name, 0
        // when the name is usable or the request itself failed.
        QTest::addColumn<int>("ends");

        const QString empty =
            QStringLiteral("VILLA í AthugaGrunn. Fallið skilaði ekki upplýsingum um tenginguna !\r\n"
                           "Forritið hættir keyrslu.  Vinsamlegast reyndu aftur");
        QTest::newRow("development server")
            << "row kvarna_qta;x" << true << "Verið er að tengjast þróunarvél" << 4 << 0;
        QTest::newRow("live server") << "row kvarna;x" << false << "" << 0 << 0;
        // The name has to end in qta to count as the development server; finding it elsewhere in
        // the name is not enough.
        QTest::newRow("qta not at the end") << "row qta_kvarna" << false << "" << 0 << 0;
        QTest::newRow("empty name") << "row ;x" << false << empty << 3 << 1;
        QTest::newRow("blank name") << "row    " << false << empty << 3 << 1;
        QTest::newRow("no row") << "status 0" << false << empty << 3 << 1;
        // The row names a development database, but the error code wins: development is false, and
        // the program goes on after the box.
        QTest::newRow("error code") << "error 9999\n row kvarna_qta" << false
                                    << "Samskiptavilla við gagnagrunn " << 4 << 0;
        QTest::newRow("non-zero status") << "status 1\n row kvarna_qta" << false << "" << 0 << 0;
        // The box shows the failure text from the script word for word, with an icon number of its
        // own.
        QTest::newRow("call fails") << "fail Beiðni 708 mistókst" << false << "Beiðni 708 mistókst" << 1 << 0;
    }

    void databaseCheck()
    {
        QFETCH(QString, answer);
        QFETCH(bool, development);
        QFETCH(QString, box);
        QFETCH(int, icon);
        QFETCH(int, ends);
        WindowFixture fx(QStringLiteral("request 708 \"\"\n  ") + answer + '\n');
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        core::gAdgerdarleysisMinutur = 3;
        core::mainWindowLink().setIdleTimerEnabled(true);
        // Starts true, so the rows that expect false prove that AthugaGrunn writes its argument
        // even when the request fails.
        bool flag = true;

        core::AthugaGrunn(flag);

        QCOMPARE(flag, development);
        QCOMPARE(core::gbThrounarvel, development);
        QCOMPARE(fx.env.endCount(), ends);
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(fx.answerer.shown().first().text, box);
            QCOMPARE(fx.answerer.shown().first().icon, icon);
        }
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("708 ")});
        QCOMPARE(fx.server.received().first().batch, 40);
        // Straight through the connector: the idle count is not reset, and
        // the idle timer runs again afterwards.
        QCOMPARE(core::gAdgerdarleysisMinutur, 3);
        // After a program end the timer's state is left unchecked.
        if (!ends)
            QVERIFY(core::mainWindowLink().idleTimerEnabled());
    }
};

// The boxes are QDialogs, so the tests need the application object that QTEST_MAIN creates.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
