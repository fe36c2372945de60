// The plan, benefit and land-right windows: opening them by kind from the
// valuation-part window, new records, saving, deleting, going back, paging
// and the valuation-unit commands.
#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "parcels/parceltests.h"
#include "properties/FastMynd.h"
#include "records/recordvars.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/componentopeners.h"
#include "valuation/frmLandRett.h"
#include "valuation/frmSHlun.h"
#include "valuation/frmSPlan.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"
#include "valuation/valuationparts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace valuation;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");
const QString Geyma = QStringLiteral("Færslu breytt, geyma breytingar ?");
const QString Fyrst = QStringLiteral("Ath það þarf að eyða matseiningum fyrst!");

QString kindRow(const QString& mhlnr, const QString& kind, const QString& text)
{
    return mhlnr + QStringLiteral(";0;0;") + kind + u';' + text +
           QStringLiteral(";01.06.2021;4011234;4011234;;;;;;1;;100345;0;L100345");
}

const QStringList Rows{Row00,
                       kindRow(QStringLiteral("03"), QStringLiteral("P"), QStringLiteral("Ræktað land")),
                       kindRow(QStringLiteral("04"), QStringLiteral("R"), QStringLiteral("Landréttindi")),
                       kindRow(QStringLiteral("05"), QStringLiteral("O"), QStringLiteral("Laxveiði")),
                       kindRow(QStringLiteral("06"), QStringLiteral("P"), QStringLiteral("Tún"))};

const QString Plan03 = QStringLiteral("100345;03;ha;12.5;01.06.2021;F;3;205;205;1,2;0,9;4500;0");
const QString Plan06 = QStringLiteral("100345;06;m2;800;02.06.2021;G;;205;205;0;0;900;0");
const QString Rett04 = QStringLiteral("100345;04;01.06.2021;205;02.02.2022;205;150;m2;1200");
const QString Hlun05 = QStringLiteral("100345;05;01.06.2021;M;250000;0,07;205;205;3000000;0");

// The sample parcel's records and the name of its valuation part.
ServerScript records3()
{
    return hub(Rows) + on(662, QStringLiteral("100345;03;")).row(Plan03) +
           on(662, QStringLiteral("100345;06;")).row(Plan06) +
           on(753, QStringLiteral("100345;04;1;")).row(Rett04) +
           on(663, QStringLiteral("100345;05;")).row(Hlun05) +
           on(core::SaekjaHeitiNumers, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3"));
}

QStringList& opened()
{
    static QStringList o;
    return o;
}

// The valuation-unit windows, as their openers are asked.
void unitOpeners()
{
    opened().clear();
    forms::setOpener(forms::keys::LesaMatseiningu, [](QString l, QString m, QString n, QString t) {
        opened() << QStringLiteral("LesaMatseiningu(%1,%2,%3,%4)").arg(l, m, n, t);
    });
    forms::setOpener(forms::keys::FastMynd, [](valuation::NyMatseining n) {
        opened() << QStringLiteral("FastMynd(%1,%2,%3,%4,%5)")
                        .arg(n.NotKodi, n.NotTexti, n.LandnrTag, n.Tag, n.FelaHlutfoll ? "falin" : "synd");
    });
}

// The hub of the working database with the change right, on row `row`.
frmVMhl& hubAt(int row)
{
    valuation::registerComponentOpeners();
    frmVMhl& w = openHub(1);
    core::gBreytingarheimild = 1;
    w.sprVMhl->SetActiveCell(1, row);
    return w;
}

template <class W> W* shown()
{
    W* w = forms::loadedInstance<W>();
    return w && w->isVisible() ? w : nullptr;
}

QString status()
{
    return core::mainWindowLink().statusText();
}

} // namespace

class TestComponentWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
        records::resetRecordState();
    }

    // "&Skráning" on a row opens its record in the window of its kind.
    void openingByKind_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("text");
        QTest::newRow("plan") << 2 << 662 << QStringLiteral("100345;03;");
        QTest::newRow("land right") << 3 << 753 << QStringLiteral("100345;04;1;");
        QTest::newRow("benefit") << 4 << 663 << QStringLiteral("100345;05;");
    }
    void openingByKind()
    {
        QFETCH(int, row);
        QFETCH(int, request);
        QFETCH(QString, text);
        WindowFixture fx(records3());
        frmVMhl& hub = hubAt(row);
        fx.server.clearReceived();
        click(hub.butSkra);
        QVERIFY(!fx.server.received().isEmpty());
        QCOMPARE(fx.server.received().at(0).number, request);
        QCOMPARE(fx.server.received().at(0).text, text);
        QCOMPARE(records::gFaerslaBreytt, 0);
        if (request == 662) {
            frmSPlan* w = shown<frmSPlan>();
            QVERIFY(w);
            QCOMPARE(w->txtFFlm->text(), QStringLiteral("12,5"));
            QCOMPARE(w->cmbEining->currentText(), QStringLiteral("ha"));
            QCOMPARE(w->txtFGrunnmat->text(), QStringLiteral("4500"));
            QCOMPARE(w->txtPStadgr->text(), QStringLiteral("0000-01 0123"));
            QVERIFY(w->txtFEst->isVisibleTo(w));
        } else if (request == 753) {
            frmLandRett* w = shown<frmLandRett>();
            QVERIFY(w);
            QCOMPARE(w->txtPlodnafn->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w->txtFFlm->text(), QStringLiteral("150,0"));
            QCOMPARE(w->txtPLandnr->text(), QStringLiteral("L100345"));
            QVERIFY(w->butEyda->isEnabled());
            QCOMPARE(w->lstfnum->currentText(), QStringLiteral("0"));
        } else {
            frmSHlun* w = shown<frmSHlun>();
            QVERIFY(w);
            QCOMPARE(w->cmbTegmat->currentText(), QStringLiteral("M: Markaðsaðferð"));
            QCOMPARE(w->txtFAkrafa->text(), QStringLiteral("0,07"));
            QCOMPARE(w->txtFGrunmat->text(), QStringLiteral("3000000"));
        }
    }

    // A missing benefit is offered as a new one unless the caller said -1;
    // a second fill does not list the methods twice.
    void missingBenefit()
    {
        WindowFixture fx(hub(Rows) + on(663, QStringLiteral("100345;05;")).error(100));
        chooseSampleParcel();
        fx.answerer.pushClick(Ok);
        valuation::OpnaHlunnindi(QStringLiteral("100345"), QStringLiteral("05"), -1);
        QCOMPARE(fx.answerer.shown().value(0).text, QStringLiteral("Færsla fannst ekki"));
        QVERIFY(!shown<frmSHlun>());

        fx.answerer.pushClick(Yes);
        valuation::OpnaHlunnindi(QStringLiteral("100345"), QStringLiteral("05"), 568);
        QCOMPARE(fx.answerer.shown().value(1).text,
                 QStringLiteral("Færsla fannst ekki,\nskrá ný hlunnindi ?"));
        frmSHlun* w = shown<frmSHlun>();
        QVERIFY(w);
        QCOMPARE(records::gVistkodiHlunninda, 567);
        QCOMPARE(w->txtFNettot->text(), QStringLiteral("0"));
        QCOMPARE(w->txtFAkrafa->text(), QStringLiteral("0"));
        const int methods = w->cmbTegmat->count();
        QVERIFY(methods > 0);
        valuation::SynaHlunnindi();
        QCOMPARE(w->cmbTegmat->count(), methods);
    }

    // A plan read from the server is saved with 583 whatever the caller
    // gave; a land right lists its valuation units.
    void savedCodesAndUnits()
    {
        WindowFixture fx(records3() + on(753, QStringLiteral("100345;07;1;"))
                                          .row(Rett04)
                                          .row(QStringLiteral("2012345"))
                                          .row(QStringLiteral("2012346"))
                                          .row(QStringLiteral("2012347")));
        chooseSampleParcel();
        records::gHeitisnumer = QStringLiteral("4011234");
        valuation::OpnaFlot(QStringLiteral("100345"), QStringLiteral("03"), 582);
        QCOMPARE(records::gVistkodiFlatar, 583);
        valuation::OpnaLandrettindi(QStringLiteral("100345"), QStringLiteral("07"), 756);
        frmLandRett* w = shown<frmLandRett>();
        QVERIFY(w);
        QCOMPARE(w->lstfnum->count(), 3);
        QCOMPARE(w->lstfnum->currentIndex(), 0);
        QCOMPARE(records::gLandrettindafaersla.Matseiningarnumer, QStringLiteral("2012347"));
        QVERIFY(!w->butEyda->isEnabled());
    }

    // Viewing another user's working database: a new plan is read-only, a
    // new benefit stays editable.
    void newRecordsWithoutWriteRight()
    {
        WindowFixture fx(hub(Rows) + on(662, QStringLiteral("100345;09;")).error(100) +
                         on(663, QStringLiteral("100345;09;")).error(100));
        chooseSampleParcel();
        core::gSkrifheimild = 0;
        core::gVirkurGrunnur = 1;
        core::gBreytingarheimild = 1;
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Yes);
        valuation::OpnaFlot(QStringLiteral("100345"), QStringLiteral("09"), 583);
        valuation::OpnaHlunnindi(QStringLiteral("100345"), QStringLiteral("09"), 568);
        QVERIFY(shown<frmSPlan>()->txtFFlm->isReadOnly());
        QVERIFY(!shown<frmSHlun>()->txtFNettot->isReadOnly());
    }

    // A new land right: 755 with the user as its source, then read again
    // as stored with its valuation-unit command.
    void newLandRight()
    {
        WindowFixture fx(
            hub(Rows) +
            on(core::SaekjaHeitiNumers, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3")) +
            on(753, QStringLiteral("100345;04;1;")).error(100).then().row(Rett04) +
            on(755, QStringLiteral("100345;04;312;0;0,0;m2;0;")).status(0));
        unitOpeners();
        frmVMhl& hub = hubAt(3);
        fx.answerer.pushClick(Yes);
        click(hub.butSkra);
        frmLandRett* w = shown<frmLandRett>();
        QVERIFY(w);
        QCOMPARE(w->NyLandRett, 1);
        QVERIFY(!w->Command1->isEnabled());
        fx.server.clearReceived();
        click(w->butSam);
        fx.expectSent({{755, QStringLiteral("100345;04;312;0;0,0;m2;0;")},
                       {753, QStringLiteral("100345;04;1;")},
                       {core::SaekjaHeitiNumers, QStringLiteral("4011234;")}});
        QCOMPARE(records::gVistkodiLandrettinda, 756);
        QCOMPARE(w->NyLandRett, 0);
        QVERIFY(w->Command1->isEnabled());
        QVERIFY(w->cmdFasteignir->isVisible());
    }

    // A stored land right keeps its source and names the user as the one
    // who changed it; "% " goes as the two characters.
    void storedLandRight()
    {
        WindowFixture fx(records3() + on(756).status(0));
        frmVMhl& hub = hubAt(3);
        click(hub.butSkra);
        frmLandRett* w = shown<frmLandRett>();
        QVERIFY(w);
        w->cmbEining->setCurrentIndex(2);
        fx.server.clearReceived();
        click(w->butSam);
        fx.expectSent({{756, QStringLiteral("100345;04;205;312;150,0;% ;1200;")}});
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));
        QVERIFY(shown<frmLandRett>());
    }

    // Deleting a land right: the key and number run together; the window
    // goes back whatever the outcome.
    void deleteLandRight_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("deleted") << QStringLiteral("ok") << QStringLiteral("Færslu eytt");
        QTest::newRow("error code") << QStringLiteral("error") << QString();
        QTest::newRow("failed call") << QStringLiteral("fail") << QStringLiteral("Tenging rofnaði");
    }
    void deleteLandRight()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        ServerScript eyda = on(754, QStringLiteral("10034504"));
        if (answer == QLatin1String("ok"))
            eyda.status(0);
        else if (answer == QLatin1String("error"))
            eyda.error(239);
        else
            eyda.fail(QStringLiteral("Tenging rofnaði"));
        WindowFixture fx(records3() + eyda);
        frmVMhl& hub = hubAt(3);
        click(hub.butSkra);
        frmLandRett* w = shown<frmLandRett>();
        QVERIFY(w);
        if (answer == QLatin1String("fail"))
            fx.answerer.pushClick(Ok);
        click(w->butEyda);
        if (answer == QLatin1String("fail"))
            QCOMPARE(fx.answerer.shown().value(0).text, expected);
        else if (answer == QLatin1String("ok"))
            QCOMPARE(status(), expected);
        else
            QVERIFY(status() != QStringLiteral("Færslu eytt"));
        QVERIFY(!shown<frmLandRett>());
    }

    // Back: a changed record asks where the database may be changed.
    void landRightBack_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<bool>("asked");
        QTest::newRow("unchanged") << false << 1 << false;
        QTest::newRow("price changed") << true << 1 << true;
        QTest::newRow("viewing") << true << 0 << false;
    }
    void landRightBack()
    {
        QFETCH(bool, change);
        QFETCH(int, skrifheimild);
        QFETCH(bool, asked);
        WindowFixture fx(records3());
        frmVMhl& hub = hubAt(3);
        click(hub.butSkra);
        frmLandRett* w = shown<frmLandRett>();
        QVERIFY(w);
        if (change)
            type(w->txtFEiningaverd, QStringLiteral("1300"));
        core::gSkrifheimild = skrifheimild;
        if (asked)
            fx.answerer.pushClick(No);
        click(w->butTilbaka);
        QCOMPARE(fx.answerer.shown().size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(fx.answerer.shown().at(0).text, Geyma);
        QVERIFY(!shown<frmLandRett>());
    }

    // A negative valuation-unit number is the server's error: reported
    // when the window fills, and by the valuation-unit command.
    void landRightUnitError()
    {
        WindowFixture fx(records3() +
                         on(753, QStringLiteral("100345;04;1;")).row(Rett04).row(QStringLiteral("-100")));
        frmVMhl& hub = hubAt(3);
        fx.answerer.pushClick(Ok);
        click(hub.butSkra);
        QCOMPARE(fx.answerer.shown().value(0).title, QStringLiteral("Sækja matseiningu"));
        QCOMPARE(status(), QStringLiteral("Villa -100 við að sækja matseiningarnúmer"));
        frmLandRett* w = shown<frmLandRett>();
        QVERIFY(w);
        QVERIFY(!w->butEyda->isEnabled());
        QVERIFY(w->Command1->isEnabled());
        fx.answerer.pushClick(Ok);
        click(w->Command1);
        QCOMPARE(fx.answerer.shown().value(1).text,
                 QStringLiteral("Villa -100 kom upp við að sækja matseiningar"));
    }

    // A plan of type "G" hides EST and AEST and sends them all the same;
    // a typed base value makes the user the valuer.
    void planSave()
    {
        WindowFixture fx(records3() + on(583).status(0));
        frmVMhl& hub = hubAt(2);
        click(hub.butSkra);
        frmSPlan* w = shown<frmSPlan>();
        QVERIFY(w);
        forms::FinnaILista(w->cmbTegmat, QStringLiteral("G"));
        w->stillaEst();
        QVERIFY(!w->txtFEst->isVisibleTo(w));
        QVERIFY(!w->Label7->isVisibleTo(w));
        type(w->txtFGrunnmat, QStringLiteral("4600"));
        QCOMPARE(records::gFaerslaBreytt, -1);
        fx.server.clearReceived();
        click(w->butSam);
        fx.expectSent({{583, QStringLiteral("100345;03;ha;12,5;G;3;312;312;1,2;0,9;4600;")}});
        QVERIFY(!shown<frmSPlan>());
    }

    // A delete the server refuses while units are linked keeps the window;
    // a delete that went through closes it without the save question.
    void planDelete()
    {
        WindowFixture fx(records3() + on(581, QStringLiteral("10034503")).result(99).then().status(0));
        frmVMhl& hub = hubAt(2);
        click(hub.butSkra);
        frmSPlan* w = shown<frmSPlan>();
        QVERIFY(w);
        type(w->txtFFlm, QStringLiteral("13"));
        fx.answerer.pushClick(Ok);
        click(w->butEyda);
        QCOMPARE(fx.answerer.shown().value(0).text, Fyrst);
        QVERIFY(shown<frmSPlan>());
        click(w->butEyda);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(status(), QStringLiteral("Færslu eytt"));
        QVERIFY(!shown<frmSPlan>());
    }

    // PgDn passes over rows of other kinds to the next plan, and stops at
    // the end of the list.
    void planPaging()
    {
        WindowFixture fx(records3());
        frmVMhl& hub = hubAt(2);
        click(hub.butSkra);
        frmSPlan* w = shown<frmSPlan>();
        QVERIFY(w);
        fx.server.clearReceived();
        press(w->txtFFlm, Qt::Key_PageDown);
        fx.expectSent({{662, QStringLiteral("100345;06;")}});
        QCOMPARE(w->txtPMhl->text(), QStringLiteral("06"));
        QVERIFY(!w->txtFEst->isVisibleTo(w));
        press(w->txtFFlm, Qt::Key_PageDown);
        QCOMPARE(status(), QStringLiteral("Ekki fleiri færslur"));
        QCOMPARE(w->txtPMhl->text(), QStringLiteral("06"));
        // Any other key clears the status panel.
        press(w->txtFFlm, Qt::Key_Left);
        QCOMPARE(status(), QString());
    }

    // Enter moves on through the fields; with EST and AEST hidden the base
    // value is the last one and Enter goes back to the unit number.
    void planEnterWalk()
    {
        WindowFixture fx(records3());
        frmVMhl& hub = hubAt(5);
        click(hub.butSkra);
        frmSPlan* w = shown<frmSPlan>();
        QVERIFY(w);
        QVERIFY(!w->txtFEst->isVisibleTo(w));
        w->txtIAfsk->setFocus();
        press(w->txtIAfsk, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->txtFGrunnmat);
        press(w->txtFGrunnmat, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->fplFnum);
    }

    // A found benefit in another user's working database stays read-only
    // when the window comes to the front again.
    void viewedBenefitStaysLocked()
    {
        WindowFixture fx(records3());
        frmVMhl& hub = hubAt(4);
        core::gSkrifheimild = 0;
        click(hub.butSkra);
        frmSHlun* w = shown<frmSHlun>();
        QVERIFY(w);
        w->virkja();
        QVERIFY(w->txtFNettot->isReadOnly());
    }

    // The benefit's fields reach its record when left; the save text is the
    // record's.
    void benefitSave()
    {
        WindowFixture fx(records3() + on(568).status(0));
        frmVMhl& hub = hubAt(4);
        click(hub.butSkra);
        frmSHlun* w = shown<frmSHlun>();
        QVERIFY(w);
        type(w->txtFAkrafa, QStringLiteral("0.0825"));
        w->yfirgefa(w->txtFAkrafa);
        QCOMPARE(records::gHlunnindafaersla.Avoxtunarkrafa, QStringLiteral("0,0825"));
        type(w->txtFGrunmat, QStringLiteral("3100000"));
        w->yfirgefa(w->txtFGrunmat);
        QCOMPARE(records::gHlunnindafaersla.Matsmadur, 312);
        fx.server.clearReceived();
        click(w->butSam);
        fx.expectSent({{568, QStringLiteral("100345;05;M;250000;0,0825;312;312;3100000;")}});
        QVERIFY(!shown<frmSHlun>());
    }

    // Deleting a benefit goes through the request sender: 99 keeps the
    // window, 0 closes it without the question, another code only beeps.
    void benefitDelete()
    {
        WindowFixture fx(records3() +
                         on(566, QStringLiteral("100345;05;")).status(99).then().error(106).then().status(0));
        frmVMhl& hub = hubAt(4);
        click(hub.butSkra);
        frmSHlun* w = shown<frmSHlun>();
        QVERIFY(w);
        type(w->txtFNettot, QStringLiteral("260000"));
        fx.answerer.pushClick(Ok);
        click(w->butEyda);
        QCOMPARE(fx.answerer.shown().value(0).text, Fyrst);
        QVERIFY(shown<frmSHlun>());

        // The request sender reports the server's code; the window only beeps.
        const int beeps = core::beepCount();
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(No);
        click(w->butEyda);
        QVERIFY(core::beepCount() > beeps);
        QVERIFY(status() != QStringLiteral("Færsla uppfærð"));
        QCOMPARE(fx.answerer.shown().value(2).text, Geyma);
        QVERIFY(!shown<frmSHlun>());

        click(hub.butSkra);
        w = shown<frmSHlun>();
        QVERIFY(w);
        type(w->txtFNettot, QStringLiteral("260000"));
        click(w->butEyda);
        QCOMPARE(status(), QStringLiteral("Færslu eytt"));
        QCOMPARE(fx.answerer.shown().size(), 3);
        QVERIFY(!shown<frmSHlun>());
    }

    // Paging from a new benefit not yet stored: the record found is saved
    // with the change request.
    void benefitPagingFromNew()
    {
        WindowFixture fx(records3() + on(663, QStringLiteral("100345;03;")).error(100) + on(568).status(0));
        frmVMhl& hub = hubAt(2);
        fx.answerer.pushClick(Yes);
        valuation::OpnaHlunnindi(QStringLiteral("100345"), QStringLiteral("03"), 568);
        frmSHlun* w = shown<frmSHlun>();
        QVERIFY(w);
        QCOMPARE(records::gVistkodiHlunninda, 567);
        QVERIFY(!w->txtPMhl->isReadOnly());
        QCOMPARE(hub.sprVMhl->ActiveRow(), 2);
        press(w->txtFNettot, Qt::Key_PageDown);
        QCOMPARE(w->txtPMhl->text(), QStringLiteral("05"));
        QCOMPARE(records::gVistkodiHlunninda, 568);
        fx.server.clearReceived();
        click(w->butSam);
        QCOMPARE(fx.server.received().value(0).number, 568);
    }

    // The valuation-unit command of a plan: a new unit with usage "0".
    void planNewUnit()
    {
        WindowFixture fx(records3() +
                         on(core::SaekjaSveitarfelagsheiti).row(QStringLiteral("Reykjavíkurborg")));
        unitOpeners();
        frmVMhl& hub = hubAt(2);
        click(hub.butSkra);
        frmSPlan* w = shown<frmSPlan>();
        QVERIFY(w);
        QVERIFY(w->Command1->isEnabled());
        click(w->Command1);
        QCOMPARE(opened(), QStringList{QStringLiteral("FastMynd(0,,100345,Plan,falin)")});
    }

    // The sample world: the parcel's plan, land right and benefit opened
    // from the valuation-part window and saved.
    void sampleComponents_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("save");
        QTest::newRow("plan") << 4 << 583;
        QTest::newRow("land right") << 5 << 756;
        QTest::newRow("benefit") << 6 << 568;
    }
    void sampleComponents()
    {
        QFETCH(int, row);
        QFETCH(int, save);
        SampleHub sample;
        valuation::registerComponentOpeners();
        QVERIFY(sample.open({QStringLiteral("components.txt")}));
        // The parcel in the user's own working database, as a take-over leaves it.
        core::gVirkurGrunnur = 1;
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        core::gBreytingarheimild = 1;
        QVERIFY(sample.w->sprVMhl->SetActiveCell(1, row));
        sample.srv.clearReceived();
        QVERIFY(sample.w->butSkra->isEnabled());
        click(sample.w->butSkra);
        ComponentEditor* w = nullptr;
        for (QWidget* lw : forms::loadedWindows())
            if (auto* e = qobject_cast<ComponentEditor*>(lw); e && e->isVisible())
                w = e;
        QVERIFY(w);
        sample.srv.clearReceived();
        QVERIFY(w->vista());
        QCOMPARE(sample.srv.received().value(0).number, save);
        sample.verifyClean();
    }

    // The benefit's valuation unit reached from the working list: its window
    // names the parcel's municipality, which the list knew.
    void benefitUnitNamesTheMunicipality()
    {
        SampleHub sample;
        QVERIFY(sample.open());
        app::registerAllWindows();
        sample.answerer.pushClick(Ok); // the linked L100350 goes along
        click(sample.w->butVinnug);
        int row = 0;
        for (int r = 1; r <= sample.w->sprVMhl->MaxRows() && !row; ++r)
            if (sample.w->sprVMhl->GetText(colMhlnr, r) == QLatin1String("05"))
                row = r;
        QVERIFY(row > 0 && sample.w->sprVMhl->SetActiveCell(1, row));
        click(sample.w->butSkra);
        frmSHlun* hlunnindi = shown<frmSHlun>();
        QVERIFY(hlunnindi);
        click(hlunnindi->Command1);
        auto* eining = forms::loadedInstance<properties::FastMynd>();
        QVERIFY(eining && eining->isVisible());
        QCOMPARE(eining->sveit->text(), QStringLiteral("Reykjavíkurborg"));
        sample.verifyClean();
    }

    // The three windows filled, as the user sees them.
    void screenshots()
    {
        WindowFixture fx(records3());
        for (int row : {2, 3, 4}) {
            frmVMhl& hub = hubAt(row);
            click(hub.butSkra);
        }
        for (QWidget* w :
             std::initializer_list<QWidget*>{shown<frmSPlan>(), shown<frmLandRett>(), shown<frmSHlun>()}) {
            QVERIFY(w);
            const QImage image = w->grab().toImage();
            QVERIFY(!image.isNull());
            image.save(QStringLiteral("/tmp/korvale-%1.png").arg(w->objectName()));
            QVERIFY(!w->findChildren<QLineEdit*>().isEmpty());
        }
    }
};

QTEST_MAIN(TestComponentWindows)
#include "tst_componentwindows.moc"
