#include "buildingfixtures.h"
#include "unitsfixtures.h"

#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/recordvars.h"
#include "search/frmLeit.h"
#include "support/gridhelpers.h"
#include "support/misbehavingserver.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmBRein.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

using valuation::frmBRein;

namespace {

// A units window of its own with the given rows typed into its units grid:
// keys, and areas (column 8).
frmBRein& unitsWith(const QStringList& keys, const QList<double>& areas)
{
    frmBRein& w = forms::instance<frmBRein>();
    w.sprVNot->setMaxRows(int(keys.size()) + 1);
    for (int r = 1; r <= keys.size(); ++r) {
        w.sprVNot->SetText(1, r, keys[r - 1]);
        w.sprVNot->SetText(8, r, QString::number(areas.value(r - 1)));
    }
    return w;
}

} // namespace

class TestFrmBRein : public QObject {
    Q_OBJECT
private slots:
    void init() { startBuildingTest(); }
    void cleanup() { endBuildingTest(); }

    // The sample part opened from its building record: one request, the
    // header, the spaces with their keys locked, the floors summed.
    void sampleSpaces()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        QCOMPARE(sent(fx), QStringList{QStringLiteral("342 10034501")});
        QCOMPARE(w->windowTitle(), QStringLiteral("Notaeiningar 01,Melavegur 3"));
        QVERIFY(w->txtPTegmat->text().startsWith(u'E'));
        QCOMPARE(w->txtPByggar->text(), QStringLiteral("1998"));
        QCOMPARE(w->txtFBrm2->text(), QStringLiteral("182,4"));
        QCOMPARE(w->txtFBrm3->text(), QStringLiteral("612,5"));
        QCOMPARE(w->sprVNot->MaxRows(), 4);
        const QStringList keys{"01-01", "01-02", "02-01", ""};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(w->sprVNot->GetText(1, r), keys[r - 1]);
            QCOMPARE(w->sprVNot->cellLocked(r, 1), r < 4);
        }
        QCOMPARE(w->sprVNot->GetText(5, 1), QStringLiteral("Íbúð"));
        QCOMPARE(w->sprVNot->GetText(8, 1), QStringLiteral("108,6"));
        QCOMPARE(w->sprVNot->GetText(17, 3), QStringLiteral("0"));
        QVERIFY(w->sprVNot->cellLocked(1, 17));
        QVERIFY(!w->sprVNot->cellLocked(4, 8));
        QCOMPARE(floors(*w),
                 (QStringList{"01|162,4|422,3|182,7", "02|20,0|48,0|40,0", " =|182,4|470,3|222,7"}));
        QCOMPARE(forms::windowTag(w->sprHaed), QStringLiteral("Hæðir   Landnúmer: 100345"));
        QCOMPARE(w->landnr(), QStringLiteral("100345"));
        QCOMPARE(w->mhlnr(), QStringLiteral("01"));
        QCOMPARE(w->focusWidget(), w->sprVNot);
        QCOMPARE(records::gBreytingarOvistadar, 0);
        QVERIFY(w->butAdg[1]->isEnabled() && w->butAdg[2]->isEnabled() && w->butAdg[0]->isHidden());
        QVERIFY(w->tabRein->isTabEnabled(1) && w->tabRein->isTabEnabled(2));

        // The scroll bar shows the right half of the grid and back.
        w->HScroll1->setValue(1);
        QVERIFY(w->sprVNot->LeftCol() > 1);
        w->HScroll1->setValue(0);
        QCOMPARE(w->sprVNot->LeftCol(), 1);

        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("frmBRein.png"));
    }

    // The register copy, or no right to change: every cell locked and the
    // commands that change anything off.
    void readOnly()
    {
        WindowFixture fx(sampleWorld());
        vinna(0);
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        for (int r = 1; r <= w->sprVNot->MaxRows(); ++r)
            for (int c = 1; c <= w->sprVNot->MaxCols(); ++c)
                QVERIFY2(w->sprVNot->cellLocked(r, c), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
        QVERIFY(!w->butAdg[1]->isEnabled() && !w->butAdg[2]->isEnabled());
        QVERIFY(w->butAdg[3]->isEnabled());
        QVERIFY(!w->sprVNot->RowDrag());
    }

    // A refused load says so and shows the window with nothing of the part
    // shown before.
    void refusedLoadEmptiesTheGrids()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        fx.server.script(on(342).status(3));
        fx.answerer.pushClick(Ok);
        click(buildingWindow()->butRein);
        QCOMPARE(boxTexts(fx.answerer), QStringList{QStringLiteral("Færsla fannst ekki")});
        QCOMPARE(fx.answerer.shown().constFirst().icon, 4);
        QVERIFY(w->isVisible());
        QCOMPARE(w->sprVNot->MaxRows(), 1);
        QCOMPARE(w->sprVNot->GetText(1, 1), QString());
        QVERIFY(!w->sprVNot->cellLocked(1, 1));
        QCOMPARE(floors(*w), QStringList());
    }

    // Spaces whose reply breaks off (the connection dropped after two of
    // them) are said once, with the connector's text; the window is not
    // shown with the rows read and stores nothing as it goes.
    void brokenOffList()
    {
        HostileWindowFixture fx;
        fx.hostile.cutOffAfter(342, {"100345;01;01;01;010101;1;;0101;012;Ibud;1;;;1;10.09.1998;B4;1;108.6;",
                                     "100345;01;01;02;010102;1;;0102;012;Ibud;1;;;1;10.09.1998;B4;1;53.8;"});
        fx.answerer.push([](QDialog& d) { d.accept(); });
        vinna();
        valuation::registerBuildingWindows();
        forms::open(forms::keys::SaekjaHaedir, QStringLiteral("100345"), QStringLiteral("01"));
        // One box: no store of the areas was tried on the lost connection.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY(!fx.answerer.shown().at(0).text.isEmpty());
        QCOMPARE(fx.answerer.shown().at(0).text, core::bodText());
        const frmBRein* w = forms::loadedInstance<frmBRein>();
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(fx.server.requestLines().filter(QStringLiteral("584 ")), QStringList());
    }

    void floorSums_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<double>>("areas");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one floor twice")
            << QStringList{"0101", "0102", "0201"} << QList<double>{10, 20, 5}
            << QStringList{"01|30,0|0,0|0,0", "02|5,0|0,0|0,0", " =|35,0|0,0|0,0"};
        QTest::newRow("a floor coming back")
            << QStringList{"0101", "0201", "0102"} << QList<double>{10, 20, 5}
            << QStringList{"01|10,0|0,0|0,0", "02|20,0|0,0|0,0", "01|5,0|0,0|0,0", " =|35,0|0,0|0,0"};
        // A row begun and not stored ends the sums.
        QTest::newRow("empty key in between") << QStringList{"0101", "", "0201"} << QList<double>{10, 20, 5}
                                              << QStringList{"01|10,0|0,0|0,0", " =|10,0|0,0|0,0"};
        QTest::newRow("no rows") << QStringList{} << QList<double>{} << QStringList{};
    }

    void floorSums()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<double>, areas);
        QFETCH(QStringList, expected);
        WindowFixture fx;
        vinna();
        frmBRein& w = unitsWith(keys, areas);
        w.ReiknaSamtolur();
        QCOMPARE(floors(w), expected);
        QVERIFY(fx.server.received().isEmpty());
    }

    // The load sums the floors from the reply rows as they come; they must
    // come to what the window sums again from its grid.
    void loadSumsAsTheGrid_data()
    {
        QTest::addColumn<QStringList>("spaces"); // floor, order, area, walls, volume[, notes]
        QTest::addColumn<int>("fields");         // fields a row has
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a floor coming back")
            << QStringList{"01|01|10.5|4.1|30.2", "01|02|20|2.5|50", "02|01|5.5||12.4", "01|03|1.2|0.3|3.1"} << 45
            << QStringList{"01|30,5|80,2|6,6", "02|5,5|12,4|0,0", "01|1,2|3,1|0,3", " =|37,2|95,7|6,9"};
        QTest::newRow("decimal commas and blanks")
            << QStringList{"01|01| 12,5 |1,5|30", "02|01||| 7,5"} << 45
            << QStringList{"01|12,5|30,0|1,5", "02|0,0|7,5|0,0", " =|12,5|37,5|1,5"};
        // A negative area, and a volume of more digits than the quick
        // reading takes (the full one reads it), are summed all the same.
        QTest::newRow("a negative area and a number of many digits")
            << QStringList{"01|01|-2.5|0.5|1234567890.123456", "01|02|4|0|1"} << 45
            << QStringList{"01|1,5|1234567891,1|0,5", " =|1,5|1234567891,1|0,5"};
        QTest::newRow("a space without a key ends the sums")
            << QStringList{"01|01|10|1|20", "||5|5|5", "02|01|7|7|7"} << 45
            << QStringList{"01|10,0|20,0|1,0", " =|10,0|20,0|1,0"};
        // A row with a character of the code page's own (0x80-0x9F) among
        // rows of Latin-1 letters: every row shows its texts whole.
        QTest::newRow("code-page characters")
            << QStringList{"01|01|10|1|20|Þvottahús", "01|02|5|1|10|Geymsla – kjallari", "01|03|2|0|4|Œ ‰ Ÿ €"}
            << 45 << QStringList{"01|17,0|34,0|2,0", " =|17,0|34,0|2,0"};
        QTest::newRow("blanks around the key")
            << QStringList{" 01 | 02 |3|1|9|  Aths  ", "01 |03|4|1|8"} << 45
            << QStringList{"01|7,0|17,0|2,0", " =|7,0|17,0|2,0"};
        // Rows that end after the area: the walls and the volume count 0.
        QTest::newRow("fewer fields than columns")
            << QStringList{"01|01|10|1|20|Stutt", "02|01|5|1|10|Styttri"} << 18
            << QStringList{"01|10,0|0,0|0,0", "02|5,0|0,0|0,0", " =|15,0|0,0|0,0"};
    }

    void loadSumsAsTheGrid()
    {
        QFETCH(QStringList, spaces);
        QFETCH(int, fields);
        QFETCH(QStringList, expected);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        ServerScript svar = on(342);
        for (const QString& rymi : spaces) {
            const QStringList f = rymi.split(u'|');
            QStringList svid(45);
            svid[0] = QStringLiteral("100345");
            svid[1] = QStringLiteral("01");
            svid[2] = f[0];
            svid[3] = f[1];
            svid[12] = f.value(5);
            svid[17] = f[2];
            svid[19] = f[3];
            svid[20] = f[4];
            svar.row(svid.first(fields).join(u';'));
        }
        fx.server.script(svar);
        click(buildingWindow()->butRein);
        QCOMPARE(w->sprVNot->MaxRows(), int(spaces.size()) + 1);
        // Each space's key is its floor and order put together.
        for (int r = 1; r <= int(spaces.size()); ++r) {
            const QStringList f = spaces[r - 1].split(u'|');
            QCOMPARE(w->sprVNot->cellValue(r, 1), f[0].trimmed() + f[1].trimmed());
            QCOMPARE(w->sprVNot->GetText(11, r), f.value(5).trimmed());
            if (fields < 20)
                QVERIFY(w->sprVNot->GetText(10, r).isEmpty() && w->sprVNot->GetText(12, r).isEmpty());
        }
        QCOMPARE(floors(*w), expected);
        w->ReiknaSamtolur();
        QCOMPARE(floors(*w), expected);
    }

    // A space dropped on the bin, with the questions answered.
    void binDrop_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("virkurGrunnur");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("answers"); // the buttons clicked; empty: Enter
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("floorRows");

        const QStringList all{"01|162,4|422,3|182,7", "02|20,0|48,0|40,0", " =|182,4|470,3|222,7"};
        QTest::newRow("storage deleted")
            << 3 << 1 << false << QStringList{Yes} << QStringList{"Henda færslu ? 02-01"}
            << QStringList{"579 100345010201"} << QStringLiteral("Færslu eytt")
            << QStringList{"01|162,4|422,3|182,7", " =|162,4|422,3|182,7"};
        QTest::newRow("linked flat kept")
            << 1 << 1 << false << QStringList{No} << QStringList{"Eining tengd fasteign, henda samt ?"}
            << QStringList{} << QStringLiteral("Færslu ekki hent") << all;
        QTest::newRow("linked flat deleted")
            << 1 << 1 << false << QStringList{Yes, Yes}
            << QStringList{"Eining tengd fasteign, henda samt ?", "Henda færslu ? 01-01"}
            << QStringList{"579 100345010101"} << QStringLiteral("Færslu eytt")
            << QStringList{"01|53,8|139,9|62,2", "02|20,0|48,0|40,0", " =|73,8|187,9|102,2"};
        QTest::newRow("second question declined")
            << 3 << 1 << false << QStringList{No} << QStringList{"Henda færslu ? 02-01"} << QStringList{}
            << QString() << all;
        // Enter answers what the box offers first: "&Nei".
        QTest::newRow("Enter on the question")
            << 3 << 1 << false << QStringList{QString()} << QStringList{"Henda færslu ? 02-01"} << QStringList{}
            << QString() << all;
        QTest::newRow("Enter on the linked flat's question")
            << 1 << 1 << false << QStringList{QString()} << QStringList{"Eining tengd fasteign, henda samt ?"}
            << QStringList{} << QStringLiteral("Færslu ekki hent") << all;
        QTest::newRow("server refuses")
            << 3 << 1 << true << QStringList{Yes} << QStringList{"Henda færslu ? 02-01"}
            << QStringList{"579 100345010201"} << QString() << all;
        QTest::newRow("register copy")
            << 3 << 0 << false << QStringList{} << QStringList{} << QStringList{} << QString() << all;
        QTest::newRow("empty key") << 4 << 1 << false << QStringList{} << QStringList{} << QStringList{}
                                   << QString() << all;
    }

    void binDrop()
    {
        QFETCH(int, row);
        QFETCH(int, virkurGrunnur);
        QFETCH(bool, refused);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, requests);
        QFETCH(QString, status);
        QFETCH(QStringList, floorRows);
        WindowFixture fx(sampleWorld() + u'\n' + (refused ? on(579).status(7).text() : QString()));
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        QVERIFY(w->sprVNot->RowDrag());
        QVERIFY(w->sprVNot->SetActiveCell(2, row));
        core::gVirkurGrunnur = virkurGrunnur;
        fx.server.clearReceived();
        core::mainWindowLink().setStatusText(QString());
        for (const QString& a : answers) {
            if (a.isEmpty())
                fx.answerer.pushKey(Qt::Key_Return);
            else
                fx.answerer.pushClick(a);
        }
        w->Image1DragDrop();
        QCOMPARE(boxTexts(fx.answerer), boxes);
        QCOMPARE(sent(fx), requests);
        if (!status.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), status);
        const bool deleted = !requests.isEmpty() && !refused;
        QCOMPARE(w->sprVNot->MaxRows(), deleted ? 3 : 4);
        QCOMPARE(floors(*w), floorRows);
        core::gVirkurGrunnur = 1;
    }

    // Closing stores the areas and brings the building record back, unless
    // the store fails, the window is read-only or a valuation closed it.
    void close_data()
    {
        QTest::addColumn<int>("virkurGrunnur");
        QTest::addColumn<int>("velmatLokid");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("stored") << 1 << 0 << 0 << QStringList{"584 100345;01;", "290 100345;01;"}
                                << QStringList{};
        QTest::newRow("store fails") << 1 << 0 << 239 << QStringList{"584 100345;01;"}
                                     << QStringList{"Tókst ekki að uppfæra flatarmál. SQL-villa:=239     "};
        QTest::newRow("register copy") << 0 << 0 << 0 << QStringList{} << QStringList{};
        QTest::newRow("after a valuation") << 1 << -1 << 0 << QStringList{} << QStringList{};
    }

    void close()
    {
        QFETCH(int, virkurGrunnur);
        QFETCH(int, velmatLokid);
        QFETCH(int, error);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, boxes);
        WindowFixture fx(sampleWorld() + u'\n' + (error ? on(584).error(error).text() : QString()));
        vinna(virkurGrunnur);
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        valuation::gVelmatLokid = velmatLokid;
        fx.server.clearReceived();
        // The server's own error box comes first.
        for (int i = 0; i < boxes.size() * 2; ++i)
            fx.answerer.pushClick(Ok);
        click(w->butAdg[3]);
        QVERIFY(!forms::loadedInstance<frmBRein>());
        // What follows the close comes once the window is gone.
        settle();
        QStringList got = sent(fx);
        // Reading the record again also reads the part's mark.
        got.removeIf([](const QString& s) { return !s.startsWith(u'5') && !s.startsWith(u'2'); });
        got.removeIf([](const QString& s) { return s.startsWith(QLatin1String("594")); });
        QCOMPARE(got, requests);
        QStringList shown = boxTexts(fx.answerer);
        shown.removeIf([](const QString& s) { return s.startsWith(QLatin1String("sqlvilla")); });
        QCOMPARE(shown, boxes);
        if (!boxes.isEmpty())
            QCOMPARE(fx.answerer.shown().constLast().icon, 1);
    }

    // "Til &baka" stands on the last page only: Escape and its Alt+B go
    // back from every page, as the button does.
    void backFromEveryPage_data()
    {
        QTest::addColumn<int>("sida");
        QTest::addColumn<bool>("alt");
        for (int sida = 0; sida < 4; ++sida) {
            QTest::addRow("page %d, Escape", sida) << sida << false;
            QTest::addRow("page %d, Alt+B", sida) << sida << true;
        }
    }

    void backFromEveryPage()
    {
        QFETCH(int, sida);
        QFETCH(bool, alt);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        w->tabRein->setCurrentIndex(sida);
        w->tabRein->tabBar()->setFocus();
        QTRY_VERIFY(w->tabRein->tabBar()->hasFocus());
        fx.server.clearReceived();
        if (alt)
            QTest::keyClick(w->tabRein->tabBar(), Qt::Key_B, Qt::AltModifier);
        else
            QTest::keyClick(w->tabRein->tabBar(), Qt::Key_Escape);
        QTRY_VERIFY(!forms::loadedInstance<frmBRein>());
        QTRY_VERIFY(sent(fx).contains(QStringLiteral("290 100345;01;")));
        QCOMPARE(sent(fx).constFirst(), QStringLiteral("584 100345;01;"));
    }

    // The program ending closes the units window with the others: the areas
    // are stored, and no building record is opened behind it.
    void programEnding()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        fx.server.clearReceived();
        core::endProgram();
        QVERIFY(core::endRequested());
        forms::unloadWindow(w);
        settle();
        QCOMPARE(sent(fx), QStringList{QStringLiteral("584 100345;01;")});
    }

    // A parcel list that comes to the front closes every working-database
    // window: the units window stores its areas as it goes, and the
    // building record does not come back after the others have closed.
    void closedWithTheWorkingWindows()
    {
        SampleClient client;
        QVERIFY(client.start());
        frmBRein* w = walkToUnits(client);
        QVERIFY(w && w->isVisible());
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        client.srv.clearReceived();
        auto* sub = qobject_cast<QMdiSubWindow*>(listi->parentWidget());
        QVERIFY(sub && sub->mdiArea());
        sub->mdiArea()->setActiveSubWindow(sub);
        QTRY_VERIFY(!forms::loadedInstance<frmBRein>());
        QTRY_VERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        settle();
        QVERIFY(!buildingWindow());
        const QStringList got = client.srv.requestLines();
        QVERIFY2(inOrder(got, {QStringLiteral("584 100345;01;"), QStringLiteral("109 0")}), qPrintable(got.join(u'|')));
        QCOMPARE(got.filter(QStringLiteral("290 ")), QStringList());
        QCOMPARE(core::gVirkurGrunnur, 0);
        QVERIFY(client.allAnswered());
    }

    // The page change sets the help topic; the inspection page of a part
    // valued by hand has nothing to show. Enter on the strip goes into the page.
    void pages()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        QCOMPARE(w->HelpContextID, 55);
        w->tabRein->setCurrentIndex(3);
        QCOMPARE(w->HelpContextID, 59);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->tabRein->tabBar()->setFocus();
        QTest::keyClick(w->tabRein->tabBar(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->butAdg[1]);
        QCOMPARE(w->butAdg[1]->text(), QStringLiteral("V&illuleit"));
        w->tabRein->setCurrentIndex(0);
        w->tabRein->tabBar()->setFocus();
        QTest::keyClick(w->tabRein->tabBar(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->sprVNot);

        // The header's texts pass the focus on.
        w->txtPAfst->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w->sprVNot);

        fx.answerer.pushClick(Ok);
        w->txtPTegmat->setText(QStringLiteral("H: Handmat"));
        w->tabReinClick(2);
        QCOMPARE(boxTexts(fx.answerer),
                 QStringList{QStringLiteral("Engin vélmatsgögn fyrir matsaðferð = H: Handmat")});
    }

    // The road a user takes: the working list, "&Matshlutar", "&Vinnugrunnur",
    // part 01, "&Skráning", "&Notaeining"; closing brings the record back.
    void roadFromTheWorkingList()
    {
        SampleClient client;
        QVERIFY(client.start());
        frmBRein* w = walkToUnits(client);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->sprVNot->GetText(1, 3), QStringLiteral("02-01"));
        QCOMPARE(floors(*w).constLast(), QStringLiteral(" =|182,4|470,3|222,7"));
        QTRY_VERIFY(colourCount(client.mat->grab().toImage(), 8) >= 8);
        saveScreenshot(*client.mat, QStringLiteral("frmBRein-road.png"));

        client.answerer.pushClick(Yes);
        QVERIFY(w->sprVNot->SetActiveCell(1, 3));
        w->Image1DragDrop();
        QCOMPARE(w->sprVNot->MaxRows(), 3);
        click(w->butAdg[3]);
        QTRY_VERIFY(buildingWindow() && buildingWindow()->isVisible());
        QVERIFY(!forms::loadedInstance<frmBRein>());
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestFrmBRein)
#include "tst_frmbrein.moc"
