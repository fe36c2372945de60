#include "app/registerwindows.h"
#include "connector/codepage.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhenda.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parceltests.h"
#include "parcels/parcelwindows.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "shell/Mat.h"
#include "shell/shellwindows.h"
#include "shell/startup.h"
#include "support/gridhelpers.h"
#include "support/misbehavingserver.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"
#include "valuation/requests.h"
#include "valuation/valuationparts.h"
#include "valuation/valuationwindows.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using grid::SpreadGrid;
using namespace valuation;

namespace {

const QString Yes = QStringLiteral("&Já");

const QString Skiptitala12 =
    QStringLiteral("Update tmat:mhl set skm3 = 12 where landnr= 100345 and mhlnr = '01'");

// What the openers of the editors were asked to open.
QStringList& opened()
{
    static QStringList o;
    return o;
}

QString argText(const QString& s)
{
    return s;
}

QString argText(int n)
{
    return QString::number(n);
}

// Fills the opener with one that notes its name and arguments in opened(),
// so that a button it makes usable is seen to reach it.
template <typename... A> void recordOpener(const forms::Opener<void(A...)>& key)
{
    forms::setOpener(key, [n = QLatin1String(key.name)](A... args) {
        const QStringList parts{argText(args)...};
        opened() << QStringLiteral("%1(%2)").arg(n, parts.join(u','));
    });
}

void recordOpeners()
{
    opened().clear();
    for (const auto* key : {&forms::keys::OpnaMatshluta, &forms::keys::OpnaFlot, &forms::keys::OpnaHlunnindi,
                            &forms::keys::OpnaLandrettindi, &forms::keys::OpnaMatshlutaIVinnugrunni})
        recordOpener(*key);
    forms::setOpener(forms::keys::OpnaSkraningartoflu,
                     [](QString l, QString m) { opened() << QStringLiteral("OpnaSkraningartoflu(%1,%2)").arg(l, m); });
    forms::setOpener(forms::keys::LesaMatseiningu, [](QString l, QString m, QString n, QString t) {
        opened() << QStringLiteral("LesaMatseiningu(%1,%2,%3,%4)").arg(l, m, n, t);
    });
    forms::setOpener(forms::keys::FastMynd, [](valuation::NyMatseining n) {
        opened() << QStringLiteral("FastMynd(%1,%2,%3,%4,%5,%6,%7)")
                        .arg(n.NotKodi, n.NotTexti, n.labHeinum, n.LandnrCaption, n.LandnrTag, n.FnrTexti,
                             n.Tag);
    });
}

QColor textColour(const SpreadGrid& grid, int row, int col)
{
    return grid.cellForeColor(row, col);
}

} // namespace

class TestFrmVMhl : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // The register view of a parcel: one rights check, the list, every cell
    // locked, the land row red while the land has no valuation unit.
    void fillInTheRegister()
    {
        WindowFixture fx(hub());
        frmVMhl& w = openHub();
        fx.expectSent({{core::AthugaRettindiNotanda, RettindiMannvirki}, {660, QStringLiteral("0;100345;")}});
        QCOMPARE(fx.server.received().at(1).batch, 40);

        const SpreadGrid& grid = *w.sprVMhl;
        QCOMPARE(grid.MaxRows(), 5);
        QCOMPARE(records::gLinuTeljari, 4);
        for (int row = 1; row <= 5; ++row)
            for (int col = 1; col <= MatshlutaDalkar; ++col)
                QVERIFY2(grid.cellLocked(row, col), qPrintable(QStringLiteral("%1,%2").arg(row).arg(col)));
        QCOMPARE(textColour(grid, 1, colMhlnr), grid::QBColor(12));
        QCOMPARE(textColour(grid, 1, colAdferd), grid::QBColor(12));
        QCOMPARE(grid.GetText(colNotkun, 2), QStringLiteral("Einbýlishús"));
        QCOMPARE(grid.GetText(colNotkun, 3), QStringLiteral("Melavegur 3a"));
        QCOMPARE(grid.GetText(colBrm3, 2), QStringLiteral("612,5"));
        QCOMPARE(grid.GetText(colProsenta, 2), QStringLiteral("68,5000"));
        QCOMPARE(grid.GetText(colBrm3, 4), QString());
        QCOMPARE(grid.GetText(colSkiptitala, 4), QString());
        QCOMPARE(grid.GetText(colTegund, 4), QStringLiteral("P"));
        QCOMPARE(grid.GetText(colLandnr, 2), QStringLiteral("100345"));
        QCOMPARE(grid.GetText(colHeinum, 3), QStringLiteral("4011240"));
        QCOMPARE(grid.GetText(colMhlnr, 5), QString());
        QCOMPARE(records::gbGamaltUppgjor, -1); // part 01 is settled the old way
        QVERIFY(w.optTeg[0]->isChecked());

        QCOMPARE(w.windowTitle(), QStringLiteral("Matshlutar - Melavegur 3"));
        QCOMPARE(w.txtPStadgr->text(), QStringLiteral("0000-01 0123"));
        QCOMPARE(w.txtPLandnr->text(), QStringLiteral("L100345"));
        QCOMPARE(w.landnr(), QStringLiteral("100345"));
        QCOMPARE(w.txtPLodNafn->text(), QStringLiteral("Melavegur 3"));
        QVERIFY(w.isVisible());
        QVERIFY(!w.imFjoleign->isVisibleTo(&w));
        QVERIFY(!w.framLod->isVisibleTo(&w));
        for (QPushButton* b : {w.butBreyta, w.butSkra, w.butEtengi, w.butVelja, w.butMUppgj})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton* b :
             {w.butHenda, w.butSaman, w.cmdFravisa, w.butSenda[0], w.butSenda[1], w.butStofnhl})
            QVERIFY2(!b->isVisibleTo(&w), qPrintable(b->objectName()));
        QVERIFY(w.butTilbaka->isEnabled());
    }

    // A farm with several property numbers, a land row that has its
    // valuation unit, and the split by division figure.
    void landRowMarks()
    {
        WindowFixture fx(
            hub({QStringLiteral("00;2;11;L;Lóð;01.03.2019;4011234;4011234;;;0;0;100;1;;2012340;1;L100345"),
                 QStringLiteral("01;1;1;M;Hús;12.05.2020;4011234;4011234;;;1;1;1;1;S;100345;0;L100345")}));
        frmVMhl& w = openHub();
        QVERIFY(w.imFjoleign->isVisibleTo(&w));
        QCOMPARE(textColour(*w.sprVMhl, 1, colMhlnr), grid::QBColor(0));
        QVERIFY(w.optTeg[1]->isChecked());
        QCOMPARE(records::gbGamaltUppgjor, 0);
        fx.answerer.pushClick(Ok);
        QTest::mouseClick(w.imFjoleign, Qt::LeftButton);
        QCOMPARE(fx.answerer.shown().value(0).text, QStringLiteral("Ath jörð með mörg fastanúmer."));
        QCOMPARE(fx.answerer.shown().value(0).icon, 3);
    }

    // "&Vinnugrunnur" in the register view: the right and the lock flag.
    void takeOverByRightAndLock_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("right, free") << true << 0 << true;
        QTest::newRow("right, locked") << true << -1 << false;
        QTest::newRow("no right, free") << false << 0 << false;
        QTest::newRow("no right, locked") << false << -1 << false;
    }
    void takeOverByRightAndLock()
    {
        QFETCH(bool, right);
        QFETCH(int, lock);
        QFETCH(bool, enabled);
        WindowFixture fx(hub() + (right ? granted(QStringLiteral("BREYTA_MANNVIRKI")) : ServerScript()));
        opened().clear();
        recordOpener(forms::keys::frmVMhl_butVinnug);
        frmVMhl& w = openHub(0, lock);
        QCOMPARE(core::gBreytingarheimild != 0, right);
        QVERIFY(w.butVinnug->isVisibleTo(&w));
        QCOMPARE(w.butVinnug->isEnabled(), enabled);
        click(w.butVinnug);
        QCOMPARE(opened(), enabled ? QStringList{QStringLiteral("frmVMhl.butVinnug()")} : QStringList());
    }

    // The working database: the own (changes allowed) or another user's
    // (viewed). No rights check; the division figure open only in the own.
    void workingDatabase_data()
    {
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<bool>("open");
        QTest::newRow("own") << 1 << true;
        QTest::newRow("viewed") << 0 << false;
    }
    void workingDatabase()
    {
        QFETCH(int, skrifheimild);
        QFETCH(bool, open);
        WindowFixture fx(hub());
        recordOpeners();
        for (const auto* key : {&forms::keys::frmVMhl_butHenda, &forms::keys::frmVMhl_butMUppgj,
                                &forms::keys::frmVMhl_butEtengi, &forms::keys::frmVMhl_Command1,
                                &forms::keys::frmVMhl_butVinnug})
            recordOpener(*key);
        recordOpener(forms::keys::frmfluttmats);
        recordOpener(forms::keys::StillaAfhendingu);
        recordOpener(forms::keys::UndirbuaSendingu);
        recordOpener(forms::keys::SynaTengifaerslur);
        recordOpener(forms::keys::frmVMhl_butVelja);
        recordOpener(forms::keys::GeraUppgjor);
        frmVMhl& w = openHub(1, 0, skrifheimild);
        fx.expectSent({{660, QStringLiteral("1;100345;")}});
        QCOMPARE(w.stada(), open ? frmVMhl::Stada::Vinnugrunnur : frmVMhl::Stada::Skodun);
        for (int row = 1; row <= w.sprVMhl->MaxRows(); ++row) {
            QCOMPARE(w.sprVMhl->cellLocked(row, colSkiptitala), !open);
            QVERIFY(w.sprVMhl->cellLocked(row, colNotkun));
        }
        // Usable in both.
        for (QPushButton* b :
             {w.butBreyta, w.butSkra, w.butVelja, w.Command1, w.butSMat, w.butStofnhl, w.butTilbaka})
            QVERIFY2(b->isEnabled() && b->isVisibleTo(&w), qPrintable(b->objectName()));
        QVERIFY(w.framLod->isVisibleTo(&w));
        QVERIFY(w.butVinnug->isVisibleTo(&w));
        QVERIFY(!w.butVinnug->isEnabled());
        // Only in the own working database.
        for (QPushButton* b :
             {w.butMUppgj, w.butEtengi, w.butHenda, w.butSaman, w.cmdFravisa, w.butSenda[0], w.butSenda[1]})
            QVERIFY2(b->isEnabled() == open, qPrintable(b->objectName()));
        QCOMPARE(w.butSaman->isVisibleTo(&w), open);
        QCOMPARE(w.optTeg[0]->isEnabled(), open);
        QVERIFY(opened().isEmpty());

        // Each usable command reaches its opener, for the parcel and its
        // part 01 in view.
        QVERIFY(w.sprVMhl->SetActiveCell(colMhlnr, 2));
        const std::pair<QPushButton*, QString> commands[] = {
            {w.butBreyta, QStringLiteral("OpnaMatshlutaIVinnugrunni(100345,01,")},
            {w.butVelja, QStringLiteral("frmVMhl.butVelja(01)")},
            {w.Command1, QStringLiteral("frmVMhl.Command1()")},
            {w.butSMat, QStringLiteral("SynaTengifaerslur(Melavegur 3,100345,L100345)")},
            {w.butMUppgj, QStringLiteral("frmVMhl.butMUppgj()")},
            {w.butEtengi, QStringLiteral("frmVMhl.butEtengi()")},
            {w.butHenda, QStringLiteral("frmVMhl.butHenda()")},
            {w.butSenda[1], QStringLiteral("UndirbuaSendingu(0000,01,100345,Melavegur 3,1,L100345)")},
            {w.butSaman, QStringLiteral("frmfluttmats(100345)")},
        };
        for (const auto& [button, call] : commands) {
            if (!button->isEnabled())
                continue;
            opened().clear();
            click(button);
            QVERIFY2(opened().size() == 1 && opened().constFirst().startsWith(call),
                     qPrintable(button->objectName() + u' ' + opened().join(u'|')));
        }

        // Viewed work is sent on only in the name of the user who holds it.
        if (!open) {
            QVERIFY(!w.butSenda[0]->isVisibleTo(&w));
            forms::setWindowTag(w.butSenda[0], QStringLiteral("401"));
            w.stillaSkipanir();
            QVERIFY(w.butSenda[0]->isVisibleTo(&w) && w.butSenda[0]->isEnabled());
        }
    }

    // A command whose opener is not there stays disabled in any state.
    void commandsWaitForTheirOpeners()
    {
        WindowFixture fx(hub());
        frmVMhl& w = openHub(1);
        for (QPushButton* b : {w.butBreyta, w.butSkra, w.butVelja, w.butMUppgj, w.butEtengi, w.Command1,
                               w.butSMat, w.butHenda, w.butSaman, w.cmdFravisa, w.butSenda[0], w.butSenda[1]})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(w.butStofnhl->isEnabled()); // the parcel editor is there
        QVERIFY(w.butTilbaka->isEnabled());
    }

    // 100: the window with one empty row and the text in the status panel;
    // another error: the box after the sender's own report, and no window.
    void notFoundAndFailure()
    {
        WindowFixture fx(on(core::AthugaRettindiNotanda).status(0) + on(660).error(100));
        frmVMhl& w = openHub();
        QVERIFY(w.isVisible());
        QCOMPARE(w.sprVMhl->MaxRows(), 1);
        QCOMPARE(w.sprVMhl->GetText(colMhlnr, 1), QString());
        QCOMPARE(records::gLinuTeljari, 0);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Fann ekki færslu"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Matshlutar - Melavegur 3"));
        QCOMPARE(fx.answerer.shown().size(), 0);
        unloadAllWindows();

        fx.server.script(on(660).error(239));
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        core::resetBeepCount();
        chooseSampleParcel();
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 0, 0);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Færsla þegar til í töflu"));
        QCOMPARE(fx.answerer.shown().at(1).icon, 1);
        QVERIFY(core::beepCount() >= 1);
        QVERIFY(!forms::loadedInstance<frmVMhl>());
    }

    // The division figure is stored when the cursor leaves its row, once,
    // and the row turns blue; a refusal keeps it red, marked and the cursor
    // in it, and the next leave sends it again.
    void divisionFigure()
    {
        WindowFixture fx(hub() + on(valuation::FramkvaemaSql).error(239).then().status(0));
        frmVMhl& w = openHub(1);
        SpreadGrid& grid = *w.sprVMhl;
        fx.server.clearReceived();

        QVERIFY(typeInCell(&grid, colSkiptitala, 2, QStringLiteral("12")));
        QVERIFY(w.skiptitolur().rowChanged(2));
        QCOMPARE(grid.ActiveRow(), 2);
        fx.expectSent({});
        QCOMPARE(textColour(grid, 2, colSkiptitala), grid::QBColor(12));

        // Refused: the box of the sender, the cell still red, the cursor kept.
        fx.answerer.pushClick(Ok);
        QVERIFY(!grid.SetActiveCell(colSkiptitala, 3));
        fx.expectSent({{valuation::FramkvaemaSql, Skiptitala12}});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(grid.ActiveRow(), 2);
        QCOMPARE(textColour(grid, 2, colSkiptitala), grid::QBColor(12));
        QVERIFY(w.skiptitolur().rowChanged(2));

        // Sent again on the next leave, stored, the row blue.
        fx.server.clearReceived();
        QVERIFY(grid.SetActiveCell(colSkiptitala, 3));
        fx.expectSent({{valuation::FramkvaemaSql, Skiptitala12}});
        for (int col = 1; col <= MatshlutaDalkar; ++col)
            QCOMPARE(textColour(grid, 2, col), grid::QBColor(1));
        QVERIFY(!w.skiptitolur().hasUnsavedChanges());

        // Moving on sends nothing more.
        fx.server.clearReceived();
        QVERIFY(grid.SetActiveCell(colSkiptitala, 4));
        fx.expectSent({});
    }

    // What is not stored: the empty last row (the mark goes), an empty
    // figure (the mark stays), and a mark another window left.
    void divisionFigureNotSent()
    {
        WindowFixture fx(hub() + on(valuation::FramkvaemaSql).status(0));
        frmVMhl& w = openHub(1);
        SpreadGrid& grid = *w.sprVMhl;
        fx.server.clearReceived();

        QVERIFY(typeInCell(&grid, colSkiptitala, 5, QStringLiteral("7")));
        QVERIFY(grid.SetActiveCell(colSkiptitala, 4));
        QVERIFY(!w.skiptitolur().hasUnsavedChanges());

        QVERIFY(typeInCell(&grid, colSkiptitala, 4, QStringLiteral("3")));
        grid.userSetText(4, colSkiptitala, QString());
        QVERIFY(!grid.SetActiveCell(colSkiptitala, 3));
        QVERIFY(w.skiptitolur().rowChanged(4));
        w.skiptitolur().clearChanges();
        QVERIFY(grid.SetActiveCell(colSkiptitala, 3));

        records::gFaerslaBreytt = -1;
        QVERIFY(grid.SetActiveCell(colSkiptitala, 2));
        fx.expectSent({});
    }

    // Closing the window: from the register view nothing is sent; from a
    // working database the connection goes back to the register copy.
    void closing()
    {
        WindowFixture fx(hub());
        WithMat m;
        frmVMhl& w = openHub();
        fx.server.clearReceived();
        core::gMalsnumer = 4711;
        forms::unloadWindow(&w);
        fx.expectSent({});
        QCOMPARE(core::gMalsnumer, 0);

        frmVMhl& vinna = openHub(1);
        m.mat.panBas->setText(QStringLiteral("Vinnugrunnur"));
        core::gMalsnumer = 4711;
        fx.server.clearReceived();
        forms::unloadWindow(&vinna);
        fx.expectSent({{core::VeljaGagnagrunn, QStringLiteral("0")}});
        QCOMPARE(m.mat.panBas->text(), QStringLiteral("Matsgrunnur"));
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(core::gMalsnumer, 0);
        QCOMPARE(core::gSkrifheimild, 1);
        QCOMPARE(fx.env.endCount(), 0);
    }

    // A failed switch back ends the program, once.
    void closingFails()
    {
        WindowFixture fx(hub() + on(core::VeljaGagnagrunn).status(2));
        frmVMhl& w = openHub(1);
        fx.answerer.pushClick(Ok);
        forms::unloadWindow(&w);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa: 2 loka vinnugrunni, loka forriti"));
        QCOMPARE(fx.env.endCount(), 1);
    }

    // "Til &baka" closes the window and shows the parcel list at its parcel.
    void backToTheList()
    {
        WindowFixture fx(QString(hub()) + u'\n' + sampleScenario(QStringLiteral("codes.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("parcels.txt")));
        core::gNotandanumer = 312;
        parcels::opnaVinnugogn();
        frmVMhl& w = openHub(1);
        core::gMalsnumer = 4711;
        fx.server.clearReceived();
        click(w.butTilbaka);
        QVERIFY(!forms::loadedInstance<frmVMhl>());
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.value(0), QStringLiteral("109 0"));
        QVERIFY2(sent.contains(QStringLiteral("193 312;312;")), qPrintable(sent.join(u'|')));
        QCOMPARE(core::gMalsnumer, 0);
        const parcels::frmVLand& listi = forms::instance<parcels::frmVLand>();
        QCOMPARE(listi.sprLand->GetText(parcels::colLandnr, listi.sprLand->ActiveRow()),
                 QStringLiteral("100345"));
    }

    // A changed division figure goes to the server as the window closes,
    // once, as leaving its row would send it; a refused save keeps the
    // window open on the row, still marked ("Til baka" then does nothing
    // more).
    void closingStoresTheChangedRow_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("refused") << false;
    }
    void closingStoresTheChangedRow()
    {
        QFETCH(bool, stored);
        WindowFixture fx(hub() + (stored ? on(valuation::FramkvaemaSql).status(0)
                                         : on(valuation::FramkvaemaSql).error(239)));
        frmVMhl& w = openHub(1);
        SpreadGrid& grid = *w.sprVMhl;
        QVERIFY(typeInCell(&grid, colSkiptitala, 2, QStringLiteral("12")));
        fx.server.clearReceived();
        if (stored) {
            QVERIFY(forms::unloadWindow(&w));
            QVERIFY(!forms::loadedInstance<frmVMhl>());
            fx.expectSent({{valuation::FramkvaemaSql, Skiptitala12}, {core::VeljaGagnagrunn, "0"}});
        } else {
            fx.answerer.pushClick(Ok);
            click(w.butTilbaka);
            fx.expectSent({{valuation::FramkvaemaSql, Skiptitala12}});
            QCOMPARE(forms::loadedInstance<frmVMhl>(), &w);
            QCOMPARE(grid.ActiveRow(), 2);
            QVERIFY(w.skiptitolur().rowChanged(2));
        }
    }

    // A list whose reply breaks off (the connection dropped after 3 of its
    // rows) is said once, with the connector's text, and the window does not
    // show the rows read as the parcel's whole list.
    void brokenOffList()
    {
        HostileWindowFixture fx(on(core::AthugaRettindiNotanda).status(0));
        fx.hostile.cutOffAfter(
            660, {connector::toCodePage(Row00), connector::toCodePage(Row01), connector::toCodePage(Row02)});
        fx.answerer.push([](QDialog& d) { d.accept(); });
        chooseSampleParcel();
        valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 1, 0);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY(!fx.answerer.shown().at(0).text.isEmpty());
        QCOMPARE(fx.answerer.shown().at(0).text, core::bodText());
        const frmVMhl* w = forms::loadedInstance<frmVMhl>();
        QVERIFY(!w || !w->isVisible());
    }

    // "&Skráning" opens the row in the editor of its kind.
    void openingByKind_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<QString>("expected");
        const QString tail =
            QStringLiteral(";1;1;%1;Hús;12.05.2020;4011234;4011234;;;1;1;1;%2;;100345;0;L100345");
        QTest::newRow("building") << QStringLiteral("01") + tail.arg("M", "0") << 1
                                  << QStringLiteral("OpnaMatshluta(100345,01,422)");
        QTest::newRow("registration table") << QStringLiteral("01") + tail.arg("M", "1") << 1
                                            << QStringLiteral("OpnaSkraningartoflu(100345,01)");
        QTest::newRow("registration table, viewed") << QStringLiteral("01") + tail.arg("M", "1") << 0
                                                    << QStringLiteral("OpnaSkraningartoflu(100345,01)");
        QTest::newRow("plan") << QStringLiteral("03") + tail.arg("P", "0") << 1
                              << QStringLiteral("OpnaFlot(100345,03,583)");
        QTest::newRow("benefit") << QStringLiteral("05") + tail.arg("O", "0") << 1
                                 << QStringLiteral("OpnaHlunnindi(100345,05,568)");
        QTest::newRow("land right") << QStringLiteral("04") + tail.arg("R", "0") << 1
                                    << QStringLiteral("OpnaLandrettindi(100345,04,756)");
        QTest::newRow("lower case") << QStringLiteral("01") + tail.arg("m", "0") << 1 << QString();
    }
    void openingByKind()
    {
        QFETCH(QString, row);
        QFETCH(int, skrifheimild);
        QFETCH(QString, expected);
        WindowFixture fx(hub({row}));
        recordOpeners();
        frmVMhl& w = openHub(1, 0, skrifheimild);
        QVERIFY(w.sprVMhl->SetActiveCell(1, 1));
        click(w.butSkra);
        QCOMPARE(opened().join(u'|'), expected);
        QCOMPARE(records::gHeitisnumer, QStringLiteral("4011234"));
    }

    // "&Skráning" on a part with a registration table opens the real table
    // (Melavegur 5, part 02), which only shows in another user's work.
    void registrationTableByState_data()
    {
        QTest::addColumn<int>("skrifheimild");
        QTest::newRow("own work") << 1;
        QTest::newRow("viewed") << 0;
    }
    void registrationTableByState()
    {
        QFETCH(int, skrifheimild);
        WindowFixture fx(sampleWorld());
        regtable::registerRegtableWindows();
        core::gNotandanumer = 312;
        records::gValinLandeign = {QStringLiteral("000001"), QStringLiteral("0125"), QStringLiteral("100350"),
                                   QStringLiteral("L100350"), QStringLiteral("Melavegur 5")};
        frmVMhl& w = openParcelHub(1, 0, skrifheimild);
        QVERIFY(w.sprVMhl->SetActiveCell(colMhlnr, 2));
        QCOMPARE(w.sprVMhl->GetText(colMhlnr, 2), QStringLiteral("02"));
        click(w.butSkra);
        auto* table = forms::loadedInstance<regtable::frmNyRein>();
        QVERIFY(table && table->isVisible());
        QCOMPARE(table->sprEiningar[0]->cellLocked(2, 3), skrifheimild == 0);
        forms::unloadWindow(table);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::gSkrifheimild = 1;
    }

    // The empty row names what is missing; Stofn on it offers a new part,
    // Stofn on the land's row runs Skráning, which prepares a new valuation
    // unit of the land or opens the land's own unit read-only.
    void emptyRowAndLandRow()
    {
        WindowFixture fx(
            hub() + granted(QStringLiteral("BREYTA_MANNVIRKI")) +
            on(core::SaekjaHeitiNumers, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3")) +
            on(core::SaekjaSveitarfelagsheiti, QStringLiteral("100345; ;L;"))
                .row(QStringLiteral("Reykjavíkurborg")));
        recordOpeners();
        frmVMhl& w = openHub(1);
        QVERIFY(w.sprVMhl->SetActiveCell(1, 5));
        fx.answerer.pushClick(Ok);
        click(w.butSkra);
        QCOMPARE(fx.answerer.shown().value(0).text, QStringLiteral("Veldu matshluta"));

        fx.server.clearReceived();
        click(w.butBreyta);
        QCOMPARE(opened(), QStringList{QStringLiteral("OpnaMatshlutaIVinnugrunni(100345,,-1)")});
        fx.expectSent({{core::AthugaRettindiNotanda, RettindiMannvirki}});
        QCOMPARE(core::gBreytingarheimild, 1);
        QCOMPARE(records::gFasteignarLandnr, QStringLiteral("100345"));

        opened().clear();
        QVERIFY(w.sprVMhl->SetActiveCell(1, 1));
        click(w.butBreyta);
        QCOMPARE(opened(),
                 QStringList{QStringLiteral("FastMynd(11,Lóð,4011234,L100345,100345,0000000,Matshlutar)")});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(w.cursor().shape() != Qt::WaitCursor);

        // The land's own valuation unit.
        fx.server.script(on(660, QStringLiteral("1;100345;"))
                             .row(QStringLiteral(
                                 "00;2;11;L;Lóð;01.03.2019;4011234;4011234;;;0;0;100;1;;2012340;0;L100345")));
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        opened().clear();
        QVERIFY(w.sprVMhl->SetActiveCell(1, 1));
        click(w.butSkra);
        QCOMPARE(opened(), QStringList{QStringLiteral("LesaMatseiningu(100345,00,2012340,Matshlutar)")});
    }

    // Double click opens a row only in the working database. Every press of
    // a mouse button on the grid asks for SKJOL first, whichever button;
    // the right button opens the attachments menu only for its holders.
    void doubleAndRightClick()
    {
        WindowFixture fx(hub() + on(valuation::FramkvaemaSql).status(0));
        WithMat m;
        recordOpeners();
        frmVMhl& skra = openHub();
        emit skra.sprVMhl->DblClick(1, 2);
        QVERIFY(opened().isEmpty());

        frmVMhl& w = openHub(1);
        emit w.sprVMhl->DblClick(3, 2);
        QCOMPARE(opened(), QStringList{QStringLiteral("OpnaMatshluta(100345,01,422)")});
        QCOMPARE(w.sprVMhl->ActiveRow(), 2);

        // A left click: the right asked before the changed division figure
        // of the row left is stored; no menu.
        const Sent skjol{core::AthugaRettindiNotanda, QStringLiteral("312;KORVALE;SKJOL;L;0;")};
        QVERIFY(typeInCell(w.sprVMhl, colSkiptitala, 2, QStringLiteral("12")));
        QMenu* vidhengi = m.mat.findChild<QMenu*>(QStringLiteral("mnuVidhengi"));
        QAction* skraesk = m.mat.findChild<QAction*>(QStringLiteral("mnuskraesk"));
        QVERIFY(vidhengi && skraesk);
        fx.server.clearReceived();
        QTest::mouseClick(w.sprVMhl->viewport(), Qt::LeftButton, {}, cellCentre(*w.sprVMhl, 3, colSkiptitala));
        fx.expectSent({skjol, {valuation::FramkvaemaSql, Skiptitala12}});
        QCOMPARE(w.sprVMhl->ActiveRow(), 3);
        QVERIFY(!vidhengi->isVisible());

        // The right button without the right: nothing but the question.
        fx.server.clearReceived();
        QTest::mousePress(w.sprVMhl->viewport(), Qt::RightButton, {}, cellCentre(*w.sprVMhl, 2, colNotkun));
        QTest::mouseRelease(w.sprVMhl->viewport(), Qt::RightButton, {}, cellCentre(*w.sprVMhl, 2, colNotkun));
        fx.expectSent({skjol});
        QVERIFY(!vidhengi->isVisible());
        QCOMPARE(w.sprVMhl->ActiveRow(), 3);

        // With it: the row under the pointer first, then the menu.
        fx.server.script(granted(QStringLiteral("(SKJOL|STADFESTA_MANNVIRKI)")));
        core::gVidhengiUppruni = 1;
        fx.server.clearReceived();
        QTest::mousePress(w.sprVMhl->viewport(), Qt::RightButton, {}, cellCentre(*w.sprVMhl, 4, colNotkun));
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("114 312;KORVALE;SKJOL;L;0;"));
        QCOMPARE(w.sprVMhl->ActiveRow(), 4);
        QCOMPARE(core::gVidhengiUppruni, 2);
        QTRY_VERIFY(vidhengi->isVisible());
        QVERIFY(skraesk->isVisible());
        vidhengi->hide();
    }

    // "Sa&meina/flytja": the move window runs with the parcel's location as
    // the search area and the hourglass up; afterwards both are as before
    // and the list is read again from the working database.
    void moveAndMerge()
    {
        WindowFixture fx(hub());
        QStringList seen;
        forms::setOpener(forms::keys::frmfluttmats, [&seen](QString landnr) {
            seen << landnr << core::gLeitarsvaedi
                 << QString::number(QApplication::overrideCursor() != nullptr);
        });
        core::gLeitarsvaedi = QStringLiteral("1000*");
        frmVMhl& w = openHub(1);
        QVERIFY(w.sprVMhl->SetActiveCell(1, 3));
        records::gValinLandeign.Landnr = QStringLiteral("100345");
        fx.server.clearReceived();
        click(w.butSaman);
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("100345"), QStringLiteral("000001*"), QStringLiteral("1")}));
        QCOMPARE(core::gLeitarsvaedi, QStringLiteral("1000*"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        fx.expectSent({{660, QStringLiteral("1;100345;")}});
        QCOMPARE(records::gLinuTeljari, 4);
    }

    // "&Afhenda" and "Senda á&fram" hand the parcel to the sending routine.
    void handOverAndSend()
    {
        WindowFixture fx(hub());
        QStringList calls;
        forms::setOpener(forms::keys::UndirbuaSendingu, [&calls](QString svf, QString byggd, QString landnr,
                                                                 QString heiti, int visir, QString birt) {
            calls << QStringList{svf, byggd, landnr, heiti, QString::number(visir), birt}.join(u',');
        });
        frmVMhl& w = openHub(1);
        click(w.butSenda[1]);
        click(w.butSenda[0]);
        QCOMPARE(calls, (QStringList{QStringLiteral("0000,01,100345,Melavegur 3,1,L100345"),
                                     QStringLiteral("0000,01,100345,Melavegur 3,0,L100345")}));
        fx.expectSent({{660, QStringLiteral("1;100345;")}});
    }

    // "Frávísa" in the sample world: the parcel's own originator is asked
    // first; the hand-over dialog gets the parcel; a rejection left with
    // "Til &baka" leaves the window as it was, one that went through closes
    // it back to the register copy and shows the list at the parcel.
    void reject()
    {
        SampleHub sample;
        QVERIFY(sample.open({QStringLiteral("takeover.txt")}));
        app::registerAllWindows();
        frmVMhl* w = sample.w;
        sample.answerer.pushClick(Ok); // the linked L100350 goes along
        click(w->butVinnug);
        QVERIFY(w->cmdFravisa->isEnabled());

        sample.answerer.pushClick(QStringLiteral("&Nei"));
        click(w->cmdFravisa);
        QCOMPARE(sample.answerer.shown().constLast().text,
                 QStringLiteral("Þú ert upprunaaðli ætlar þú samt að frávísa?"));
        QVERIFY(!forms::loadedInstance<handover::frmAfhenda>());

        QStringList given;
        const auto answer = [&](int button) {
            sample.answerer.pushClick(Yes);
            sample.answerer.push([&, button](QDialog& d) {
                auto& a = dynamic_cast<handover::frmAfhenda&>(d);
                given = QStringList{a.windowTitle(), a.txtPLandnr->text(), forms::windowTag(a.txtPLandnr),
                                    a.txtPHeiti->text(), a.labSveit->text()};
                click(a.Command1[size_t(button)]);
            });
            click(w->cmdFravisa);
        };
        answer(handover::TilBaka);
        QCOMPARE(given, (QStringList{"Frávísa til upprunaaðila", "L100345", "100345", "Melavegur 3",
                                     "Reykjavíkurborg"}));
        QCOMPARE(forms::loadedInstance<frmVMhl>(), w);
        QCOMPARE(core::gVirkurGrunnur, 1);

        sample.srv.clearReceived();
        answer(handover::Fravisa);
        QVERIFY(!forms::loadedInstance<frmVMhl>());
        const QStringList sent = sample.srv.requestLines();
        QVERIFY2(inOrder(sent, {QStringLiteral("109 0"), QStringLiteral("193 312;312;")}), qPrintable(sent.join(u'|')));
        QCOMPARE(core::gVirkurGrunnur, 0);
        const parcels::frmVLand& listi = forms::instance<parcels::frmVLand>();
        QCOMPARE(listi.sprLand->GetText(parcels::colLandnr, listi.sprLand->ActiveRow()), QStringLiteral("100345"));
        sample.verifyClean();
    }

    // "Stof&nuppl.": the parcel in the parcel editor, with its fee decision,
    // counting as saved.
    void parcelRecord()
    {
        WindowFixture fx(sampleWorld() + on(core::SaekjaGjaldtokuakvordun, QStringLiteral("100345;00;"))
                                             .row(QStringLiteral("J;N;Gjald tekið;312;")));
        frmVMhl& w = openHub(1);
        records::gLandeignarhamur = records::LandeignEytt;
        records::gFaerslaBreytt = -1;
        fx.server.clearReceived();
        click(w.butStofnhl);
        const QStringList sent = fx.server.requestLines();
        QVERIFY2(sent.contains(QStringLiteral("285 100345;1;")), qPrintable(sent.join(u'|')));
        QCOMPARE(sent.last(), QStringLiteral("390 100345;00;"));
        parcels::frmStofn2* stofn = forms::loadedInstance<parcels::frmStofn2>();
        QVERIFY(stofn);
        QVERIFY(stofn->BuidAdVista);
        QVERIFY(stofn->record->frGjaldtaka->isVisibleTo(stofn));
        QCOMPARE(records::gLandeignarhamur, 0);
        QCOMPARE(records::gFaerslaBreytt, 0);
        for (const standin::ReceivedRequest& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + u' ' + r.text));
    }

    // The user's road: the parcel list's "&Matshlutar" on the sample parcel,
    // the hub filled from the sample world; its picture is kept.
    void sampleParcelScreen()
    {
        SampleHub sample;
        QVERIFY(sample.open());
        frmVMhl* w = sample.w;
        shell::Mat& mat = *sample.mat;
        QCOMPARE(w->windowTitle(), QStringLiteral("Matshlutar - Melavegur 3"));
        QCOMPARE(w->sprVMhl->MaxRows(), 7);
        QCOMPARE(w->sprVMhl->GetText(colNotkun, 3), QStringLiteral("Melavegur 3a"));
        QCOMPARE(w->sprVMhl->GetText(colNotkun, 6), QStringLiteral("Laxveiði"));
        QCOMPARE(textColour(*w->sprVMhl, 1, colMhlnr), grid::QBColor(12));
        QVERIFY(w->butVinnug->isVisible());
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("valuationparts.png"));
        saveScreenshot(mat, QStringLiteral("valuationparts-main.png"));

        // The same parcel in the user's own working database, as a take-over leaves it.
        core::gVirkurGrunnur = 1;
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        QVERIFY(w->framLod->isVisible());
        QVERIFY(w->butStofnhl->isEnabled());
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("valuationparts-working.png"));
        sample.verifyClean();
    }
};

QTEST_MAIN(TestFrmVMhl)
#include "tst_frmvmhl.moc"
