// Changing the percentages of a settlement row: what the dialog shows, what
// it hands to the link record's change, and the row written back.
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/settlementrequests.h"
#include "records/recordvars.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/LodUppgjor.h"
#include "valuation/tengiPros.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using valuation::LodUppgjor;
using valuation::tengiPros;

namespace {

constexpr int SaekjaUppgjorMhl = 180;
constexpr int BreytaTengifaerslu = 578;

// F2012345's row of the parcel's settlement records: part 01, floor 01,
// unit 01, its valuation share, method, area share and number.
const QString Row = QStringLiteral("010101R    60,4F  41,3742012345  1   148,2");

// Loads the settlement window with the answer to request 180, so the WindowFixture with that rule
// must exist before the call. The window stays loaded and cleanup unloads it.
LodUppgjor& filled()
{
    LodUppgjor& w = forms::instance<LodUppgjor>();
    core::Reply svar(SaekjaUppgjorMhl, QStringLiteral("100345"), core::gRadafjoldi, 85);
    w.FyllaUppgjor(svar);
    w.resize(700, 400);
    return w;
}

// Columns count from 1. The texts come back with their padding, so the comparisons are exact about
// blanks.
QStringList rowTexts(grid::SpreadGrid& g, int row)
{
    QStringList t;
    for (int c = 1; c <= 5; ++c)
        t << g.GetText(c, row);
    return t;
}

} // namespace

class TestTengiPros : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        valuation::registerPercentagesWindow();
        properties::registerSettlementRequests();
    }

    void cleanup()
    {
        // The tests that open just the dialog have no LodUppgjor, and the pointer is then null.
        if (LodUppgjor* w = forms::loadedInstance<LodUppgjor>())
            forms::unloadWindow(w);
        forms::clearOpeners();
    }

    // What the dialog hands to the link record's change (578, its fixed
    // record) and what the row shows after.
    void change_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("mapros");
        QTest::addColumn<QString>("flpros");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QStringList>("row");

        // The untouched cells keep the padding of the record, "    60,4", while a changed cell
        // shows "12,5" without it. That tells a rewritten row from one left alone.
        const QStringList before{"01 01 01", "R  ", "    60,4", "F  ", "  41,374"};
        // Land number 100345, part, floor and unit 010101, number 2012345, then the two
        // percentages right-aligned in 8 characters each. The typed "12.5" goes out with a decimal
        // comma.
        const QString record = QStringLiteral("578 1003450101012012345    12,5    50,0");
        QTest::newRow("accepted") << "accept" << "12.5" << "50,0" << record << false
                                  << QStringList{"01 01 01", "R  ", "12,5", "  H", "50,0"};
        // An empty percentage goes on empty and shows empty, not as a nought.
        QTest::newRow("area percentage emptied")
            << "accept" << "12.5" << "" << QStringLiteral("578 1003450101012012345    12,5") << false
            << QStringList{"01 01 01", "R  ", "12,5", "  H", ""};
        // Sent like the accepted change, but the dialog stays open and the row keeps its old
        // texts.
        QTest::newRow("refused") << "refuse" << "12.5" << "50,0" << record << true << before;
        QTest::newRow("escape") << "escape" << "" << "" << "" << false << before;
        QTest::newRow("another window activated") << "leave" << "" << "" << "" << false << before;
    }

    void change()
    {
        QFETCH(QString, how);
        QFETCH(QString, mapros);
        QFETCH(QString, flpros);
        QFETCH(QString, sent);
        QFETCH(bool, stays);
        QFETCH(QStringList, row);

        // Only the "refuse" case lets the server answer 578 with an error; for escape and leave
        // the request must not arrive at all.
        WindowFixture fx(on(SaekjaUppgjorMhl, QStringLiteral("100345")).status(0).row(Row) +
                         (how == QLatin1String("refuse") ? on(BreytaTengifaerslu).error(239)
                                                         : on(BreytaTengifaerslu).status(0)));
        records::gValinLandeign.Landnr = QStringLiteral("100345");
        LodUppgjor& w = filled();
        showActive(w);
        QVERIFY(w.BreytaCMD->isEnabled());
        fx.server.clearReceived();

        // Filled inside the handler and checked after the click, when the dialog has closed or
        // been left.
        QStringList shown;
        bool open = false;
        fx.answerer.push([&](QDialog& d) {
            auto* t = qobject_cast<tengiPros*>(&d);
            QVERIFY(t);
            QApplication::setActiveWindow(t);
            // Without an active window QApplication::focusWidget() is null, and the "leave" case
            // needs an active dialog that can lose its activation.
            QVERIFY(QTest::qWaitForWindowActive(t));
            shown = QStringList{t->windowTitle(), t->mheinText->text(), t->fnumText->text(),
                                t->Mapros->text(), t->FlPros->text()};
            if (how == QLatin1String("escape")) {
                press(t->Mapros, Qt::Key_Escape);
            } else if (how == QLatin1String("leave")) {
                QApplication::setActiveWindow(&w);
                // Activation changes arrive as events, so the dialog's closing is waited for.
                QTRY_VERIFY(!t->isVisible());
            } else {
                type(t->Mapros, mapros);
                // Return moves on from field to field: Mapros, FlPros, then breytaCMD. It does not
                // send by itself; the click does.
                press(t->Mapros, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), t->FlPros);
                type(t->FlPros, flpros);
                press(t->FlPros, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), t->breytaCMD);
                click(t->breytaCMD);
            }
            open = t->isVisible();
        });
        // The active cell decides which row the dialog changes, so it is set before the click.
        QVERIFY(w.LodSpread->SetActiveCell(1, 1));
        click(w.BreytaCMD);

        // The dialog gets the percentages without the padding of the cells: "60,4" for "    60,4".
        QCOMPARE(shown, (QStringList{"Breyta prósentum", "01 01 01", "2012345", "60,4", "41,374"}));
        QCOMPARE(records::gFastanumer, QStringLiteral("2012345"));
        // An empty text means no request, which is an empty list and not a list with one empty
        // line.
        QCOMPARE(fx.server.requestLines(), sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(open, stays);
        QCOMPARE(rowTexts(*w.LodSpread, 1), row);
        // The refusal is told in the status text of the main window and not in a dialog, so no
        // further answer is queued.
        if (how == QLatin1String("refuse"))
            QCOMPARE(core::mainWindowLink().statusText().trimmed(),
                     QStringLiteral("Færsla til með sama lykil, sqlvilla: 239"));
    }

    // Without the link record's change there is nothing to send.
    void withoutTheChange()
    {
        // Undoes what init registered. breytaCMD follows the registration at the time the dialog
        // is made, so t is unloaded before u is asked for; otherwise instance would return the
        // same dialog.
        forms::clearOpeners();
        tengiPros& t = forms::instance<tengiPros>();
        QVERIFY(!t.breytaCMD->isEnabled());
        forms::unloadWindow(&t);
        properties::registerSettlementRequests();
        tengiPros& u = forms::instance<tengiPros>();
        QVERIFY(u.breytaCMD->isEnabled());
        forms::unloadWindow(&u);
    }

    void screenshot()
    {
        WindowFixture fx;
        tengiPros& t = forms::instance<tengiPros>();
        // The texts are given directly, so this needs neither a settlement window nor a server
        // rule.
        t.load(QStringLiteral("01 01 01"), QStringLiteral("60,4"), QStringLiteral("41,374"),
               QStringLiteral("2012345  "), QStringLiteral("LOD"));
        t.show();
        saveScreenshot(t, QStringLiteral("tengiPros.png"));
        QVERIFY(colourCount(t.grab().toImage(), 3) >= 3);
        forms::unloadWindow(&t);
    }
};

// Creates the application object and runs the private slots as tests. The moc file is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestTengiPros)
#include "tst_tengipros.moc"
