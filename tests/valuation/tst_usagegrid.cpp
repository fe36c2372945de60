#include "unitsfixtures.h"

#include "core/mainlink.h"
#include "grid/roweditor.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "support/testhelpers.h"
#include "valuation/usagegrid.h"

#include <QLineEdit>
#include <QListWidget>

using valuation::frmBRein;

namespace {

QString status()
{
    return core::mainWindowLink().statusText();
}

// One user step in the units grid, written as the tables write them:
// "c,r=text" types the text into cell (c, r) and leaves it with Tab;
// "c,r" makes (c, r) the active cell; "up" and "tab" press those keys;
// "clear c,r" empties the cell as a delete would.
void step(frmBRein& w, const QString& s)
{
    grid::SpreadGrid* g = w.sprVNot;
    if (s == QLatin1String("up") || s == QLatin1String("tab")) {
        g->setFocus();
        QTest::keyClick(g, s == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Tab);
        QCoreApplication::processEvents();
        return;
    }
    const bool clear = s.startsWith(QLatin1String("clear "));
    const QString cell = clear ? s.mid(6) : s.section(u'=', 0, 0);
    const int col = cell.section(u',', 0, 0).toInt();
    const int row = cell.section(u',', 1, 1).toInt();
    if (clear)
        g->SetText(col, row, QString());
    else if (s.contains(u'='))
        QVERIFY2(typeInCell(g, col, row, s.section(u'=', 1)), qPrintable(s));
    else
        g->SetActiveCell(col, row);
}

QString activeCell(const frmBRein& w)
{
    return QStringLiteral("%1,%2").arg(w.sprVNot->ActiveCol()).arg(w.sprVNot->ActiveRow());
}

} // namespace

class TestUsageGrid : public QObject {
    Q_OBJECT
private slots:
    void init() { startBuildingTest(); }
    void cleanup()
    {
        // What a case left changed is not stored on a server that is gone.
        if (frmBRein* w = forms::loadedInstance<frmBRein>(); w && w->notkun())
            w->notkun()->rows().clearChanges();
        endBuildingTest();
    }

    // A new space typed into the empty row and left upwards: its usage text
    // on leaving the code, then one store with the row's values; the key
    // locks and the floors are summed again. Moves within the row store nothing.
    void newSpaceStored()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        fx.server.clearReceived();
        for (const char* s : {"1,4=A105", "2,4=1", "4,4=12", "6,4=1", "8,4=100,0", "14,4=1,00", "15,4=1,00",
                                 "16,4=0,5000"})
            step(*w, QString::fromUtf8(s));
        QCOMPARE(sent(fx), QStringList{QStringLiteral("171 12;1;")});
        QCOMPARE(w->sprVNot->GetText(5, 4), QStringLiteral("Íbúð"));
        QVERIFY(w->notkun()->rows().rowChanged(4));
        step(*w, QStringLiteral("up"));
        QCOMPARE(sent(fx),
                 (QStringList{"171 12;1;",
                              "421 0;100345;01;A105;1;;12;Íbúð;1;;100.0;;;;;;1.00;1.00;0.5000;0;50.0;1998;312;"}));
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));
        QCOMPARE(w->sprVNot->ActiveRow(), 3);
        QVERIFY(w->sprVNot->cellLocked(4, 1));
        QCOMPARE(w->sprVNot->GetText(18, 4), QStringLiteral("50,0"));
        QVERIFY(!w->notkun()->rows().hasUnsavedChanges());
        QCOMPARE(records::gBreytingarOvistadar, 0);
        QCOMPARE(floors(*w), (QStringList{"01|162,4|422,3|182,7", "02|20,0|48,0|40,0", "A1|100,0|0,0|0,0",
                                          " =|282,4|470,3|222,7"}));
    }

    // The cell checks as the cursor leaves a cell of a changed row, and the
    // store as it leaves the row.
    void checks_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("script"); // extra scenario lines
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cell");     // the active cell after the steps
        QTest::addColumn<QString>("message");  // the status panel; "*" the server's error
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("shown"); // "c,r=text" of a cell after the steps

        const QString e = QStringLiteral("E: Einbýlishús");
        QTest::newRow("key of another row") << e << QString() << QStringList{"1,4=0102", "up"} << "1,4"
                                            << "Raðnúmer þegar til á hæð" << QStringList{} << QString();
        QTest::newRow("key incomplete") << e << QString() << QStringList{"1,4=A15", "up"} << "1,4"
                                        << "Hæð og raðnúmer ekki í lagi" << QStringList{} << QString();
        // The key cell itself left for another row: the new row is given up.
        QTest::newRow("empty key left for another row")
            << e << QString() << QStringList{"8,4=12,5", "1,4", "up"} << "1,3" << QString() << QStringList{}
            << QString();
        QTest::newRow("empty key, row left from the area")
            << e << QString() << QStringList{"8,4=12,5", "8,4", "up"} << "8,4" << "Hæð og raðnúmer ekki í lagi"
            << QStringList{} << QString();
        QTest::newRow("property emptied") << e << QString() << QStringList{"11,1=x", "clear 2,1", "2,1", "tab"}
                                          << "2,1" << QString() << QStringList{} << QString();
        QTest::newRow("usage code emptied")
            << e << QString() << QStringList{"11,1=x", "clear 4,1", "4,1", "tab"} << "5,1" << QString()
            << QStringList{} << "5,1=";
        QTest::newRow("area class 8") << e << QString() << QStringList{"6,1=8"} << "6,1"
                                      << "Ógild flokkun flatarmáls" << QStringList{} << QString();
        QTest::newRow("weight of a space of no property")
            << e << QString() << QStringList{"11,3=x", "14,3", "tab"} << "15,3" << QString() << QStringList{}
            << "14,3=0,00";
        QTest::newRow("weight of a new space")
            << e << QString() << QStringList{"1,4=A105", "2,4=1", "14,4", "tab"} << "15,4" << QString()
            << QStringList{} << "14,4=1,00";
        QTest::newRow("weight kept for method B")
            << QStringLiteral("B: Blokk") << QString() << QStringList{"11,3=x", "14,3", "tab"} << "15,3"
            << QString() << QStringList{} << "14,3=1,00";
        QTest::newRow("factors default")
            << e << QString() << QStringList{"11,3=x", "clear 16,3", "16,3", "tab"} << "17,3" << QString()
            << QStringList{} << "16,3=1,0000";
        // The refused store keeps the row changed: leaving again sends it again.
        const QString refused = QStringLiteral(
            "421 0;100345;01;0103;1;;;;0;;;;;;;;;;;0;0.0;1998;312;");
        QTest::newRow("store refused")
            << e << QString() << QStringList{"1,4=0103", "2,4=1", "6,4=0", "up", "up"} << "8,4"
            << "*" << QStringList{refused, refused} << QString();
    }

    void checks()
    {
        QFETCH(QString, method);
        QFETCH(QString, script);
        QFETCH(QStringList, steps);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        QFETCH(QStringList, requests);
        QFETCH(QString, shown);
        WindowFixture fx(sampleWorld() + u'\n' + script);
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        w->txtPTegmat->setText(method);
        fx.server.clearReceived();
        core::mainWindowLink().setStatusText(QString());
        // The server's error box for each refused store.
        for (const QString& r : requests)
            if (r.startsWith(QLatin1String("421")))
                fx.answerer.pushClick(Ok);
        for (const QString& s : steps)
            step(*w, s);
        QCOMPARE(activeCell(*w), cell);
        if (message != QLatin1String("*"))
            QCOMPARE(status(), message);
        QCOMPARE(sent(fx), requests);
        if (!shown.isEmpty()) {
            const QString c = shown.section(u'=', 0, 0);
            QCOMPARE(w->sprVNot->GetText(c.section(u',', 0, 0).toInt(), c.section(u',', 1, 1).toInt()),
                     shown.section(u'=', 1));
        }
    }

    // Leaving the grid is leaving the row: another page, or closing the
    // window, stores it first; a refused store keeps the window open.
    void leavingTheGrid_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("stored");
        QTest::newRow("another page") << "A107" << false << true;
        QTest::newRow("window closed") << "A107" << true << true;
        QTest::newRow("window closed, store refused") << "0103" << true << false;
    }

    void leavingTheGrid()
    {
        QFETCH(QString, key);
        QFETCH(bool, close);
        QFETCH(bool, stored);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        step(*w, QStringLiteral("1,4=") + key);
        step(*w, QStringLiteral("2,4=1"));
        fx.server.clearReceived();
        if (!stored)
            fx.answerer.pushClick(Ok);
        if (close)
            forms::unloadWindow(w);
        else
            w->tabRein->setCurrentIndex(3);
        // What the close left to run after the window went has run.
        QCoreApplication::processEvents();
        const QStringList got = sent(fx);
        QVERIFY2(!got.isEmpty() && got.constFirst().startsWith(QStringLiteral("421 0;100345;01;") + key),
                 qPrintable(got.join(u'\n')));
        QCOMPARE(bool(forms::loadedInstance<frmBRein>()), !(close && stored));
        if (!(close && stored))
            QCOMPARE(w->notkun()->rows().hasUnsavedChanges(), !stored);
    }

    // "?" in the usage column opens the usage list from the cell's code
    // (200 for an empty cell); the pick counts as a change of the row.
    void usagePicker_data()
    {
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("empty cell") << 1 << QString() << QStringList{"170 200;999;"};
        QTest::newRow("code 510") << 1 << QStringLiteral("510") << QStringList{"170 510;999;"};
        QTest::newRow("no write right") << 0 << QString() << QStringList{};
    }

    void usagePicker()
    {
        QFETCH(int, skrifheimild);
        QFETCH(QString, code);
        QFETCH(QStringList, requests);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        core::gSkrifheimild = skrifheimild;
        if (!code.isEmpty())
            w->sprVNot->SetText(4, 4, code);
        w->notkun()->rows().clearChanges();
        fx.server.clearReceived();
        if (!requests.isEmpty())
            fx.answerer.push([](QDialog& d) {
                auto& picker = static_cast<records::frmNotk&>(d);
                picker.lstNotk->setCurrentRow(2);
                press(picker.lstNotk, Qt::Key_Return);
            });
        QVERIFY(w->sprVNot->SetActiveCell(4, 4));
        w->sprVNot->setFocus();
        QTest::keyClicks(w->sprVNot, QStringLiteral("?"));
        QCOMPARE(sent(fx), requests);
        QCOMPARE(activeCell(*w), QStringLiteral("4,4"));
        QCOMPARE(records::gValinnKodi.Kodi, 0);
        if (requests.isEmpty()) {
            QVERIFY(!w->notkun()->rows().rowChanged(4));
            return;
        }
        QCOMPARE(w->sprVNot->GetText(4, 4), QStringLiteral("21"));
        QVERIFY(w->notkun()->rows().rowChanged(4));
        // The row is stored as it is left, the usage text read on the way.
        fx.server.clearReceived();
        step(*w, QStringLiteral("1,4=A106"));
        step(*w, QStringLiteral("2,4=1"));
        step(*w, QStringLiteral("up"));
        const QStringList got = sent(fx);
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.constFirst(), QStringLiteral("171 21;1;"));
        QVERIFY2(got.constLast().startsWith(QStringLiteral("421 0;100345;01;A106;1;;21;Bílskúr;")),
                 qPrintable(got.join(u'\n')));
    }
};

QTEST_MAIN(TestUsageGrid)
#include "tst_usagegrid.moc"
