// The parcel editor's records: "Vista" on a side address and on the main
// address (the whole parcel record), and the name check of the form.
#include "editorworld.h"

#include "core/mainlink.h"
#include "core/textroutines.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "records/requests.h"
#include "search/addressroutines.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace parcels;

namespace {

// The parcel record of L100345 as the editor opens it, field by field.
const QStringList Record{
    "100345",        // 1 land number
    "0000",          // 2 municipality
    "01",            // 3 settlement
    "0105",          // 4 plot number
    "12",            // 5 usage code
    "Íbúðarhúsalóð", // 6 explanation
    "L",             // 7 kind of parcel
    "0",             // 8
    "812,5",         // 9 area
    "m²",            // 10 area unit
    "",              // 11 serial number
    "312",           // 12 registrant
    "Melavegur",     // 13 street
    "3",             // 14 house number
    "",              // 15 extra letter
    "1",             // 16 designator kind
    "12345678",      // 17 registry number of the street name
    "4011234",       // 18 name number
    "3",             // 19 landowner kind of a plot
    "9",             // 20 holder kind of a plot
    "2",             // 21 landowner kind of a farm
    "1",             // 22 user of a farm
    "0,35",          // 23 utilisation ratio
    "10110",         // 24 designator
    "við sjóinn",    // 25 description
    "Melavegur",     // 26 street
    "",              // 27 Roman numeral
};

QString fields(const QStringList& f)
{
    return f.join(u';') + u';';
}

ServerScript saveWorld()
{
    return editorWorld() + on(records::YfirfaraHeiti).status(0) +
           on(parcels::SkraLandeign).row(QStringLiteral("4011234")) +
           on(parcels::StofnaHeiti).row(QStringLiteral(";;;;;;;;4011260;")) +
           on(parcels::BreytaHeiti).row(QStringLiteral(";;;;;;;;4011260;")) +
           on(search::VistaStadgreini).status(0) + on(search::VistaHnit).status(0) +
           on(core::SaekjaHeitiNumers, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3 ")) +
           on(core::SaekjaHeitiNumers, QStringLiteral("4011260;")).row(QStringLiteral("Melavegur 5"));
}

// What "Skrá nýtt" leaves for a new address of the chosen street, with the
// house number typed.
void newAddress(frmStofn2& w, const QString& husnr)
{
    w.names->stadfang->txtIHeinum->setText(QStringLiteral("0"));
    for (QLineEdit* f :
         {w.names->stadfang->txtPAukaHnum, w.names->stadfang->txtLysing, w.names->stadfang->txtTvnr,
          w.names->stadfang->txtSerNf, w.names->stadfang->txtSerTo, w.names->stadfang->txtSerTa,
          w.names->stadfang->txtSerEi, w.names->stadfang->txtHeita})
        f->clear();
    type(w.names->stadfang->txtIHnum, husnr);
}

frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

QString status()
{
    return core::mainWindowLink().statusText();
}

} // namespace

class TestFrmStofn2Record : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        core::gbFaerslaOpin = false;
        records::gValinLandeign.Heiti.clear();
    }

    void cleanup()
    {
        if (frmStofn2* w = editor())
            forms::unloadWindow(w);
        core::gbFaerslaOpin = false;
    }

    // A new side address is created (649) and gets its name number, its
    // address identifier and its name; saving it again changes it (650).
    void newSideAddress()
    {
        WindowFixture fx(saveWorld());
        frmStofn2& w = openL100345(1);
        newAddress(w, QStringLiteral("5"));
        w.BuidAdVista = false;
        records::gFaerslaBreytt = -1;
        fx.server.clearReceived();
        click(w.names->stadfang->cmdVista);
        fx.expectSent({{293, "100345;0;000001;Melavegur;5;;;10110;;"},
                       {649, "1;100345;0;000001;;Melavegur;5;;1;;312;Melavegur;;10110;;"},
                       {836, ";;4011260;100345;10110;5;;;;;;;"},
                       {648, "100345;1;"},
                       {684, "4011260;"}});
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011260"));
        QCOMPARE(w.names->stadfang->txtHeita->text(), QStringLiteral("Melavegur 5"));
        QVERIFY(w.BuidAdVista);
        QCOMPARE(records::gFaerslaBreytt, 0);
        // A side address is not the parcel's name.
        QCOMPARE(records::gValinLandeign.Heiti, QString());
        QCOMPARE(w.HeinumLodar, QStringLiteral("4011234"));

        fx.server.clearReceived();
        click(w.names->stadfang->cmdVista);
        QCOMPARE(fx.server.requestLines().at(1),
                 QStringLiteral("650 1;100345;4011260;000001;;Melavegur;5;;1;;312;Melavegur;;10110;;"));
    }

    // A name that exists is refused with its message and nothing after it.
    void nameExists()
    {
        WindowFixture fx(saveWorld() + on(parcels::StofnaHeiti).error(268));
        frmStofn2& w = openL100345(1);
        newAddress(w, QStringLiteral("5"));
        w.BuidAdVista = false;
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w.names->stadfang->cmdVista);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa heiti þegar til"));
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Villa"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 3);
        QCOMPARE(fx.server.requestLines().size(), 2);
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("0"));
        QVERIFY(!w.BuidAdVista);
    }

    // The main address goes with the whole parcel record, by 638 also
    // inside an open transaction; its name becomes the parcel's, in the
    // valuation-part window too.
    void mainAddressInTransaction()
    {
        // The valuation-part window goes back to the register copy as it closes.
        WindowFixture fx(saveWorld() + on(core::VeljaGagnagrunn).status(0));
        valuation::frmVMhl& hub = forms::instance<valuation::frmVMhl>();
        frmStofn2& w = openL100345(1);
        core::gbFaerslaOpin = true;
        fx.server.clearReceived();
        QCOMPARE(w.landeignarfaersla(), fields(Record));
        click(w.names->stadfang->cmdVista);
        fx.expectSent({{293, "100345;4011234;000001;Melavegur;3;;við sjóinn;10110;;"},
                       {638, fields(Record)},
                       {836, "við sjóinn;;4011234;100345;10110;3;;Melavegur;Melaveg;Melavegi;Melavegar;;"},
                       {648, "100345;1;"},
                       {684, "4011234;"}});
        QCOMPARE(records::gValinLandeign.Heiti, QStringLiteral("Melavegur 3"));
        QCOMPARE(w.names->stadfang->txtHeita->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(hub.txtPLodNafn->text(), QStringLiteral("Melavegur 3"));
        forms::unloadWindow(&hub);
    }

    // The record carries the chosen options and lists as their codes.
    void recordOptions()
    {
        WindowFixture fx(saveWorld());
        frmStofn2& w = openL100345(1);
        w.record->optHa->setChecked(true);
        w.record->txtFFlmal->setText(QStringLiteral("1.5"));
        w.RadnumerLodar = QStringLiteral("88");
        w.owners->cmbEigul2->setCurrentIndex(-1);
        QStringList expected = Record;
        expected[8] = QStringLiteral("1,5");
        expected[9] = QStringLiteral("ha");
        expected[10] = QStringLiteral("88");
        expected[19] = QString();
        QCOMPARE(w.landeignarfaersla(), fields(expected));
    }

    // Free texts cannot move the fields after them: a ";" becomes a blank,
    // then commas, in every request the save sends.
    void semicolonsInFreeTexts()
    {
        WindowFixture fx(saveWorld());
        frmStofn2& w = openL100345(1);
        w.record->txtHTexti->setText(QStringLiteral("Lóð; við sjó; norðan"));
        w.names->stadfang->txtLysing->setText(QStringLiteral("a;b"));
        w.names->stadfang->txtSerNf->setText(QStringLiteral("x;y"));
        fx.server.clearReceived();
        click(w.names->stadfang->cmdVista);
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.at(0), QStringLiteral("293 100345;4011234;000001;Melavegur;3;;a b;10110;;"));
        QStringList expected = Record;
        expected[5] = QStringLiteral("Lóð  við sjó, norðan");
        expected[24] = QStringLiteral("a b");
        QCOMPARE(sent.at(1), QStringLiteral("638 ") + fields(expected));
        QCOMPARE(sent.at(2),
                 QStringLiteral("836 a b;;4011234;100345;10110;3;;x y;Melaveg;Melavegi;Melavegar;;"));

        newAddress(w, QStringLiteral("5"));
        w.names->stadfang->txtLysing->setText(QStringLiteral("c;d;e"));
        fx.server.clearReceived();
        click(w.names->stadfang->cmdVista);
        QCOMPARE(fx.server.requestLines().at(1),
                 QStringLiteral("649 1;100345;0;000001;;Melavegur;5;;1;;312;Melavegur;c d,e;10110;;"));
    }

    // Changed points are stored once the address is saved, not before.
    void pointsAfterTheAddress()
    {
        WindowFixture fx(saveWorld());
        frmStofn2& w = openL100345(1);
        QVERIFY(typeInCell(w.names->hnit()->sprHnit, search::HnitX, 1, QStringLiteral("356001"), Qt::Key_Return));
        QVERIFY(w.names->hnitBreytt());
        fx.server.clearReceived();
        click(w.names->stadfang->cmdVista);
        QStringList numbers;
        for (const QString& line : fx.server.requestLines())
            numbers << line.section(u' ', 0, 0);
        QCOMPARE(numbers, (QStringList{"293", "638", "836", "648", "413", "684"}));
        QCOMPARE(fx.server.requestLines().at(4),
                 QStringLiteral("413 88;4011234;356001.0;401000.2;2;inngangur;312;;"));
        QVERIFY(!w.names->hnitBreytt());
    }

    // What stops the save: no designator, the name check's complaint, the
    // record refused. The page stays unsaved; the mark is cleared.
    void refusals_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sent");
        QTest::newRow("no designator") << "designator"
                                       << "" << 0;
        QTest::newRow("name check") << "293"
                                    << "Heiti ekki leyft í byggð" << 1;
        QTest::newRow("record refused") << "638"
                                        << "Villa við að vista staðfang 5" << 2;
    }

    void refusals()
    {
        QFETCH(QString, why);
        QFETCH(QString, message);
        QFETCH(int, sent);
        ServerScript s = saveWorld();
        if (why == QLatin1String("293"))
            s += on(records::YfirfaraHeiti).row(QStringLiteral("V;Heiti ekki leyft í byggð"));
        else if (why == QLatin1String("638"))
            s += on(parcels::SkraLandeign).status(5);
        WindowFixture fx(s);
        frmStofn2& w = openL100345(1);
        w.BuidAdVista = false;
        records::gFaerslaBreytt = -1;
        if (why == QLatin1String("designator"))
            w.names->stadfang->cboGotur->setCurrentIndex(-1);
        fx.server.clearReceived();
        const int beeps = core::beepCount();
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        click(w.names->stadfang->cmdVista);
        QCOMPARE(fx.server.requestLines().size(), sent);
        if (message.isEmpty()) {
            QCOMPARE(status(), QStringLiteral("Ekki búið að velja staðvísir"));
            QCOMPARE(core::beepCount() - beeps, 1);
        } else {
            QCOMPARE(fx.answerer.shown().at(0).text, message);
        }
        QVERIFY(!w.BuidAdVista);
        QCOMPARE(records::gFaerslaBreytt, 0);
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011234"));
    }

    // Once the parcel has a land number, the check of the form ends with the
    // server's name check, designator before description.
    void formCheckAsksTheName_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("passes");
        QTest::newRow("complaint") << "V;Heiti er þegar til" << false;
        QTest::newRow("no complaint") << "" << true;
    }

    void formCheckAsksTheName()
    {
        QFETCH(QString, answer);
        QFETCH(bool, passes);
        ServerScript s = saveWorld();
        if (!answer.isEmpty())
            s += on(records::YfirfaraHeiti).row(answer);
        WindowFixture fx(s);
        frmStofn2& w = openL100345(1);
        w.names->labsveit->setText(QStringLiteral("Reykjavíkurborg"));
        fx.server.clearReceived();
        if (!passes)
            fx.answerer.pushClick(Ok);
        QCOMPARE(w.AthugaLandeign(2), passes);
        QCOMPARE(fx.server.requestLines().last(),
                 QStringLiteral("293 100345;4011234;000001;Melavegur;3;;10110;við sjóinn;;"));
        if (!passes)
            QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Heiti er þegar til"));
    }
};

QTEST_MAIN(TestFrmStofn2Record)
#include "tst_frmstofn2record.moc"
