/*
 * Checks the window that lists a building part's history, with the server's reply to request 251
 * scripted by the test. What the history is about travels in the shared records::gValinnMatshluti:
 * a right click in the building window or the test itself fills it, and the menu action or
 * SynaByggingarsogu turns it into the request, so it has to be filled first. The checks then look
 * at the request text, the labels and the lines in the list.
 */
#include "buildingfixtures.h"

#include "core/mainlink.h"
#include "records/recordvars.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmBSaga.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using valuation::frmBSaga;

namespace {

// The reply is tied to one request text, which lets refillsTheOpenWindow script the histories of
// parts 01 and 02 side by side.
ServerScript historyReply(const QString& text, const QStringList& rows)
{
    ServerScript s = on(251, text);
    for (const QString& r : rows)
        s.row(r);
    return s;
}

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Looks the window up without creating it, so null means that no history window is open; the
// refusal and closing checks rest on this.
frmBSaga* historyWindow()
{
    return forms::loadedInstance<frmBSaga>();
}

} // namespace

class TestFrmBSaga : public QObject {
    Q_OBJECT
private slots:
    void init() { startBuildingTest(); }
    void cleanup() { endBuildingTest(); }

    // The right button on a caption of the description page, or on the tab
    // strip, pops up the main window's building menu for the whole part;
    // its "Byggingsaga" shows the part's history.
    void fromTheBuildingWindow()
    {
        // The row "&&" ends the history: it is not shown itself, nor is the row after it, so the
        // list is expected to hold the first two.
        const QStringList rows{"B1  Byggingarleyfi  12.03.1997", "B4  Fullgert  10.09.1998", "&&",
                               "not a line"};
        WindowFixture fx(buildingWorld() + u'\n' + historyReply("100345;01;%;%;", rows).text());
        valuation::registerBuildingWindows();
        WithMat m;
        shell::Mat& mat = m.mat;
        QVERIFY(openPart());
        valuation::frmSBygg& w = *buildingWindow();
        QMenu* menu = mat.findChild<QMenu*>(QStringLiteral("mnuBygg"));
        QAction* saga = mat.findChild<QAction*>(QStringLiteral("mnuBsaga"));
        QVERIFY(menu && saga && saga->isEnabled());
        QCOMPARE(saga->text(), QStringLiteral("Byggingsaga"));
        // The menu has no visible entry of its own in the main window; it is reached as a pop-up.
        QVERIFY(!menu->menuAction()->isVisible());

        // Both pointers are cast to QWidget* because a braced list in a range-for needs elements
        // of one type.
        for (QWidget* over :
             {static_cast<QWidget*>(w.lysing->Label1.at(2)), static_cast<QWidget*>(w.tabBygg->tabBar())}) {
            // Emptied before the click, so that the values read below come from this click and not
            // from the round before.
            records::gValinnMatshluti = {};
            QTest::mouseRelease(over, Qt::RightButton, {}, QPoint(4, 4));
            QVERIFY(menu->isVisible());
            // Hidden again so that the next round, and the left-button check after the loop, start
            // without a menu showing.
            menu->hide();
            QCOMPARE(records::gValinnMatshluti.Landnr, QStringLiteral("100345"));
            // Two blanks in the floor stand for the whole part; request 251 below carries them as
            // "%".
            QCOMPARE(records::gValinnMatshluti.Haed, QStringLiteral("  "));
        }
        // The left button pops up nothing.
        QTest::mouseRelease(w.lysing->Label1.at(2), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!menu->isVisible());

        // Drops the requests made while the part was opened, leaving just what the menu action
        // sends.
        fx.server.clearReceived();
        saga->trigger();
        fx.expectSent({{251, "100345;01;%;%;"}});
        frmBSaga* h = historyWindow();
        QVERIFY(h && h->isVisible());
        QCOMPARE(h->windowTitle(), QStringLiteral("Byggingasaga"));
        QCOMPARE(h->labLandnr->text(), QStringLiteral("100345"));
        // The label is the part, a blank, the floor, a dash and the number: "01", "  " and "  "
        // give "01   -  ", while 02 and 03 give "01 02-03".
        QCOMPARE(h->labMhl->text(), QStringLiteral("01   -  "));
        QCOMPARE(lines(h->lstBSaga), rows.mid(0, 2));
        QCOMPARE(h->lstBSaga->currentRow(), 0);
        QVERIFY(h->lstBSaga->currentItem()->isSelected());

        // "Til&baka" closes it.
        click(h->butTilbaka);
        QVERIFY(!historyWindow());
    }

    void history_data()
    {
        QTest::addColumn<QString>("haed");
        QTest::addColumn<QString>("numer");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("whole part") << "  "
                                    << "  "
                                    << "100345;01;%;%;" << QStringList{"B3  Fokhelt", "&&"} << 0 << "01   -  "
                                    << QStringList{"B3  Fokhelt"};
        // This reply has no "&&" row: the list also ends where the reply does.
        QTest::newRow("one unit") << "02"
                                  << "03"
                                  << "100345;01;02;03;" << QStringList{"B2  Sökklar"} << 0 << "01 02-03"
                                  << QStringList{"B2  Sökklar"};
        // With "&&" first, the "B1" behind it is left out and the window opens empty.
        QTest::newRow("no history") << "  "
                                    << "  "
                                    << "100345;01;%;%;" << QStringList{"&&", "B1"} << 0 << "01   -  "
                                    << QStringList{};
        // The label is left blank because the test returns before it would compare one.
        QTest::newRow("refused") << "  "
                                 << "  "
                                 << "100345;01;%;%;" << QStringList{} << 239 << "" << QStringList{};
    }

    // Request 251 for the target of the building pop-up; a refusal shows no
    // window, a history without lines an empty one.
    void history()
    {
        QFETCH(QString, haed);
        QFETCH(QString, numer);
        QFETCH(QString, sent);
        QFETCH(QStringList, rows);
        QFETCH(int, error);
        QFETCH(QString, label);
        QFETCH(QStringList, shown);

        ServerScript reply = historyReply(sent, rows);
        if (error)
            reply.error(error);
        WindowFixture fx(reply);
        // Queued before the call, as the report comes up while SynaByggingarsogu is still running.
        if (error)
            fx.answerer.pushClick(Ok); // the sender's report
        // Filled by position, in the order request 251 sends the values: 100345, 01, floor,
        // number.
        records::gValinnMatshluti = {QStringLiteral("100345"), QStringLiteral("01"), haed, numer};
        valuation::SynaByggingarsogu();
        fx.expectSent({{251, sent}});
        if (error) {
            QVERIFY(!historyWindow());
            // The error number ends the message, so error 239 gives "Engin byggingasaga fannst
            // 239".
            QCOMPARE(core::mainWindowLink().statusText(),
                     QStringLiteral("Engin byggingasaga fannst %1").arg(error));
            return;
        }
        frmBSaga* h = historyWindow();
        QVERIFY(h && h->isVisible());
        QCOMPARE(h->labMhl->text(), label);
        QCOMPARE(lines(h->lstBSaga), shown);
        // The first line comes up selected; an empty list has nothing to select.
        QCOMPARE(h->lstBSaga->selectedItems().size(), shown.isEmpty() ? 0 : 1);
    }

    // A second history refills the window that is open.
    void refillsTheOpenWindow()
    {
        WindowFixture fx(historyReply("100345;01;%;%;", {"B1"}) +
                         historyReply("100345;02;%;%;", {"B2", "B4"}));
        records::gValinnMatshluti = {QStringLiteral("100345"), QStringLiteral("01"), "  ", "  "};
        valuation::SynaByggingarsogu();
        frmBSaga* first = historyWindow();
        records::gValinnMatshluti.Mhlnr = QStringLiteral("02");
        valuation::SynaByggingarsogu();
        // The same pointer shows that the second call reused the open window.
        QCOMPARE(historyWindow(), first);
        // "B1" from the first history must be gone: the list is emptied before it is filled again.
        QCOMPARE(lines(first->lstBSaga), (QStringList{"B2", "B4"}));
    }
};

QTEST_MAIN(TestFrmBSaga)
#include "tst_frmbsaga.moc"
