/*
 * Asks the sample data through the client's own functions and compares the answers with fixed
 * values: two logins, a street, the parcels 100345 and 100350, and the states that a take and a
 * settlement leave behind. Each test puts up a WindowFixture on sampleWorld() before its first
 * call, since the calls that follow are answered by the fixture's server. The parcel and state
 * tests end by walking the requests that server received and fail on one not marked as answered.
 */
#include "records/codelists.h"
#include "core/login.h"
#include "core/reply.h"
#include "core/user.h"
#include "parcels/actioncodes.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "support/samplestartup.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "valuation/requests.h"

#include <QComboBox>
#include <QTest>

// The sample files hold what standin/sample/WORLD.md says they hold.
class TestSampleWorld : public QObject {
    Q_OBJECT
private slots:
    void users_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("registrant");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");

        QTest::newRow("prufa") << "prufa"
                               << "prufa1" << 312 << "Prufa Prófdóttir"
                               << "Skraning";
        QTest::newRow("jona") << "jona"
                              << "jona1" << 327 << "Jóna Jónsdóttir"
                              << "Byggfulltr";
    }

    void users()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, registrant);
        QFETCH(QString, name);
        QFETCH(QString, group);

        WindowFixture fx(sampleWorld());
        // The login comes first: it leaves the registrant number in gInnskradNumer, and the two
        // lookups below then ask for group and name by that number.
        QVERIFY(core::SkraInn(user, password));
        QCOMPARE(core::gInnskradNumer, registrant);
        QCOMPARE(core::Fanothop(QString::number(registrant)), group);
        QCOMPARE(core::FaNotanda(QString::number(registrant)), name);
    }

    void parcels()
    {
        WindowFixture fx(sampleWorld());

        // Melavegur stands in Vesturbær, 0000-01.
        QComboBox streets;
        records::SaekjaGotur(&streets, QStringLiteral("0000;01;"));
        // indexOf gives -1 for a missing street, so the check must stand before at(), which needs
        // an index inside the list.
        const int melavegur = itemTexts(&streets).indexOf(QStringLiteral("Melavegur"));
        QVERIFY(melavegur >= 0);
        QCOMPARE(itemNumbers(&streets).at(melavegur), 10110);

        // Nobody holds 100345, prufa holds 100350, and both are members of
        // group 17.
        QCOMPARE(records::AthugaStoduLodar(QStringLiteral("100345"), 0), 0);
        QCOMPARE(records::AthugaStoduLodar(QStringLiteral("100350"), 0), 312);
        for (const QString& landnr : {QStringLiteral("100345"), QStringLiteral("100350")}) {
            // 69: the group's rows follow.
            QCOMPARE(core::KallaABeidni(720, core::argText({landnr, 1}), 0), 69);
            // Reads the rows that the 720 request has just announced with 69, so it must follow
            // that call. Fields count from 1. Both parcels must bring the same row, 100350 in
            // field 1 and 100345 in field 3.
            core::Reply group = core::Reply::pending(350);
            QVERIFY(group.next());
            QCOMPARE(group.row().number(6), 17);
            QCOMPARE(group.row().text(1), QStringLiteral("100350"));
            QCOMPARE(group.row().text(3), QStringLiteral("100345"));
        }
        QCOMPARE(records::FaFjoldaEigna(QStringLiteral("100345")), QStringLiteral("3|3"));

        // The valuation parts of 100345 in either database, every row whole.
        for (const char* hamur : {"0", "1"}) {
            core::Reply parts(660, core::argText({QLatin1String(hamur), QStringLiteral("100345")}), 40, 512);
            QStringList numbers;
            for (const core::ReplyRow& row : parts) {
                numbers << row.text(1);
                QCOMPARE(row.fieldCount(), 18);
                QCOMPARE(row.text(18), QStringLiteral("L100345"));
            }
            // Joining the numbers checks count and order in one go: a missing, doubled or
            // misplaced part changes the string.
            QCOMPARE(numbers.join(u' '), QStringLiteral("00 01 02 03 04 05"));
        }

        for (const standin::ReceivedRequest& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + ' ' + r.text));
    }

    // The roads of WORLD.md "States": the sample world remembers prufa's
    // take of L100345 until she throws the work away, and the settlement of
    // part 02 once it is kept by hand.
    void states()
    {
        WindowFixture fx(sampleWorld());
        const QString landnr = QStringLiteral("100345");

        QCOMPARE(records::AthugaStoduLodar(landnr, 0), 0);
        // The take carries registrant 312 and the parcel. The holder goes from 0 to 312 and back
        // to 0 once HaettaVidSkraningu is answered, so the order of these calls is itself what is
        // tested.
        QCOMPARE(core::KallaABeidni(parcels::FlytjaLandeignIVinnugrunn, core::argText({312, landnr}), 0), 0);
        QCOMPARE(records::AthugaStoduLodar(landnr, 0), 312);
        QCOMPARE(core::KallaABeidni(valuation::HaettaVidSkraningu, core::argText({landnr, 312, 1}), 0), 0);
        QCOMPARE(records::AthugaStoduLodar(landnr, 0), 0);

        QVERIFY(parcels::AthugaAdgerd(QStringLiteral("100345;"), parcels::AdgerdUppgjor, false));
        QVERIFY(parcels::EydaAdgerd(QStringLiteral("100345;02;"), parcels::AdgerdUppgjor));
        QVERIFY(!parcels::AthugaAdgerd(QStringLiteral("100345;"), parcels::AdgerdUppgjor, false));

        for (const standin::ReceivedRequest& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + ' ' + r.text));
    }
};

QTEST_MAIN(TestSampleWorld)
#include "tst_sampleworld.moc"
