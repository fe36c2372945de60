// The floors and spaces of a registration table as the user edits them: a
// row stored once as the cursor leaves it, with its cells as shown; the
// checks that keep a row from being stored; a refused row left red; Alt+D
// on the server; the entries the workbook exchange stores its rows through.

#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

using grid::SpreadGrid;
using regtable::frmNyRein;

namespace {

const QColor Rautt(255, 0, 0);
constexpr int SidaHaedir = 1;

// Part 02 of L100350 opened by the sample user, with the sample world and
// the test's own rules after it; the requests the server got since the
// last clear(), without the database switches.
struct Table {
    explicit Table(const QString& rules = QString()) : fx(sampleWorld() + u'\n' + rules) { w = on.open(); }

    SpreadGrid& floors()
    {
        w->tabLysing->setCurrentIndex(SidaHaedir);
        return *w->sprHaed;
    }
    void clear() { fx.server.clearReceived(); }
    QStringList sent() const { return sentWithoutSwitches(fx.server); }
    QString status() const { return core::mainWindowLink().statusText(); }

    WindowFixture fx;
    OnMelavegur5 on;
    frmNyRein* w = nullptr;
};

// The valuation part's own row and one floor.
QString twoFloors()
{
    return on(253, "100350;02;").row("\tMatshluti\t240,0\t720,0").row("01\t1. hæð\t120,0\t360,0");
}

bool anyRed(const SpreadGrid& g, int row)
{
    for (int c = 1; c <= g.MaxCols(); ++c)
        if (g.cellForeColor(row, c) == Rautt)
            return true;
    return false;
}

// Picks `item` from the list of cell (col, row) as a user does (F2 opens
// it) and leaves the cell with `leaveWith`; false when no list opened.
bool pickInCell(SpreadGrid& g, int col, int row, const QString& item, Qt::Key leaveWith = Qt::Key_Tab)
{
    QApplication::setActiveWindow(g.window());
    if (!QTest::qWaitForWindowActive(g.window()) || !g.SetActiveCell(col, row))
        return false;
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!box)
        return false;
    const int i = box->findText(item);
    box->setCurrentIndex(i);
    emit box->activated(i);
    QTest::keyClick(QApplication::focusWidget(), leaveWith);
    QCoreApplication::processEvents();
    return true;
}

// Two spaces: 0102 of main class N, and one without a number of class U.
QString twoSpaces()
{
    return on(622, "100350;02;").row("A\t0102\tÍbúð\tN\tA;96,4").row("B\t\tGeymsla\tU\tA;5,0");
}

} // namespace

class TestFloorsSpaces : public QObject {
    Q_OBJECT
private slots:
    // The load: row 1 the valuation part without a floor number, the loaded
    // floors' numbers locked, one open row below. Tab within the new row
    // sends nothing; leaving it stores it once, the numbers as shown.
    void floorStored()
    {
        Table t(twoFloors());
        QVERIFY(t.w);
        SpreadGrid& g = t.floors();
        QCOMPARE(g.MaxRows(), 3);
        QCOMPARE(g.GetText(1, 1), QString());
        QCOMPARE(g.GetText(2, 1), QStringLiteral("Matshluti"));
        QVERIFY(g.cellLocked(1, 1));
        QVERIFY(g.cellLocked(2, 1));
        QVERIFY(!g.cellLocked(3, 1));
        t.clear();
        QVERIFY(typeInCell(&g, 1, 3, QStringLiteral("02")));
        QVERIFY(typeInCell(&g, 2, 3, QStringLiteral("2. hæð")));
        QVERIFY(typeInCell(&g, 3, 3, QStringLiteral("120,5")));
        QCOMPARE(t.sent(), QStringList{});
        QVERIFY(typeInCell(&g, 4, 3, QStringLiteral("350"), Qt::Key_Down));
        QCOMPARE(t.sent(), QStringList{"613 100350;02;02;2. hæð;120,5;350,0;312;"});
        QCOMPARE(t.fx.server.received().constFirst().batch, 0);
        QCOMPARE(t.status(), QStringLiteral("Færsla uppfærð"));
        QVERIFY(!anyRed(g, 3));
        QVERIFY(g.cellLocked(3, 1));
        QCOMPARE(records::gFaerslaBreytt, 0);
        // Past the last row a new one opens at its first cell.
        QCOMPARE(g.MaxRows(), 4);
        QCOMPARE(g.ActiveRow(), 4);
        QCOMPARE(g.ActiveCol(), 1);
    }

    void floorNumberRefused_data()
    {
        QTest::addColumn<QString>("floors");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leaveWith");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("activeRow");
        QTest::newRow("a floor number in the valuation part's row")
            << on(253, "100350;02;").text() << 1 << 1 << "01" << int(Qt::Key_Tab) << "Matshluti í fyrstu línu"
            << 1;
        // Leaving the row goes on: only the number's own cell holds the cursor.
        QTest::newRow("a floor without a number")
            << twoFloors() << 2 << 3 << "Önnur hæð" << int(Qt::Key_Up) << "Vantar hæðarnúmer" << 2;
    }

    // A wrong floor number is told and the row is not stored.
    void floorNumberRefused()
    {
        QFETCH(QString, floors);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, leaveWith);
        QFETCH(QString, message);
        QFETCH(int, activeRow);
        Table t(floors);
        QVERIFY(t.w);
        SpreadGrid& g = t.floors();
        t.clear();
        typeInCell(&g, col, row, text, Qt::Key(leaveWith));
        QCOMPARE(t.status(), message);
        QCOMPARE(t.sent(), QStringList{});
        QCOMPARE(g.ActiveRow(), activeRow);
        QCOMPARE(g.ActiveCol(), col);
    }

    // A refused floor keeps its red cells and its number open to be put
    // right; stored again, it is locked.
    void floorRefused()
    {
        Table t(twoFloors() + u'\n' + onMatch(613, "^100350;02;03;").status(1).text());
        QVERIFY(t.w);
        SpreadGrid& g = t.floors();
        t.clear();
        QVERIFY(typeInCell(&g, 1, 3, QStringLiteral("03")));
        QVERIFY(typeInCell(&g, 2, 3, QStringLiteral("Þriðja hæð"), Qt::Key_Up));
        QCOMPARE(t.sent(), QStringList{"613 100350;02;03;Þriðja hæð;;;312;"});
        QCOMPARE(t.status(), QStringLiteral("Villa: (-1) skrá færslu"));
        QCOMPARE(g.cellForeColor(3, 1), Rautt);
        QCOMPARE(g.cellForeColor(3, 2), Rautt);
        QCOMPARE(records::gFaerslaBreytt, 0);
        QVERIFY(!g.cellLocked(3, 1));

        t.clear();
        QVERIFY(typeInCell(&g, 1, 3, QStringLiteral("04"), Qt::Key_Up));
        QCOMPARE(t.sent(), QStringList{"613 100350;02;04;Þriðja hæð;;;312;"});
        QVERIFY(!anyRed(g, 3));
        QVERIFY(g.cellLocked(3, 1));
    }

    void floorDeleted_data()
    {
        rowDeleteColumns();
        const QString haed01 =
            QStringLiteral("611 Delete from tmat:haedir Where landnr = 100350 and mhlnr = '02' and haed = '01'");
        QTest::newRow("a floor") << 2 << 0 << QStringList{haed01} << 2;
        QTest::newRow("the valuation part's row, by its name")
            << 1 << 0
            << QStringList{"611 Delete from tmat:haedir Where landnr = 100350 and mhlnr = '02' and haed = ''"} << 2;
        sharedRowDeleteCases(haed01);
    }

    // Alt+D deletes the active row on the server; the grid row goes only
    // when the server took the delete, and the row then last may take a
    // new floor number.
    void floorDeleted()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        QFETCH(int, rowsAfter);
        Table t(twoFloors() + u'\n' + onMatch(611, "^Delete from tmat:haedir ").status(answer).text());
        QVERIFY(t.w);
        SpreadGrid& g = t.floors();
        showActive(*t.w);
        g.SetActiveCell(2, row);
        t.clear();
        // A row with something to delete asks first.
        if (!expected.isEmpty())
            t.fx.answerer.pushClick(QStringLiteral("&Já"));
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(t.fx.answerer.pending(), 0);
        QCOMPARE(t.sent(), expected);
        QCOMPARE(g.MaxRows(), rowsAfter);
        if (expected.isEmpty() || answer != 0)
            return;
        QCOMPARE(t.status(), QStringLiteral("Færslu eytt"));
        QVERIFY(!g.cellLocked(g.MaxRows(), 1));
    }

    // The workbook exchange marks column 1 and leaves each filled row for
    // the next: every row is checked and stored in turn.
    void floorsFromAWorkbook()
    {
        Table t(twoFloors());
        QVERIFY(t.w);
        SpreadGrid& g = t.floors();
        g.SetText(1, 1, QStringLiteral("09"));
        t.clear();
        QStringList messages;
        for (int r = 1; r < g.MaxRows(); ++r) {
            records::gFaerslaBreytt = 1;
            bool cancel = false;
            t.w->sprHaedLeaveCell(1, r, 1, r + 1, cancel);
            messages << t.status();
        }
        QCOMPARE(messages.constFirst(), QStringLiteral("Matshluti í fyrstu línu"));
        QCOMPARE(t.sent(), QStringList{"613 100350;02;01;1. hæð;120,0;360,0;312;"});
    }

    // A new space: the ownership part in capitals without its blanks, the
    // sizes as shown; a new row opens at the first column, scrolled back.
    void spaceStored()
    {
        Table t;
        QVERIFY(t.w);
        SpreadGrid& g = *t.w->sprEiningar[0];
        const int row = g.MaxRows();
        t.clear();
        QVERIFY(pickInCell(g, 1, row, QStringLiteral("A")));
        QVERIFY(typeInCell(&g, 2, row, QStringLiteral("0102")));
        QVERIFY(typeInCell(&g, 3, row, QStringLiteral("Íbúð")));
        QVERIFY(pickInCell(g, 4, row, QStringLiteral("N")));
        QVERIFY(typeInCell(&g, 5, row, QStringLiteral("a b")));
        QCOMPARE(t.sent(), QStringList{});
        QVERIFY(typeInCell(&g, 6, row, QStringLiteral("96,4"), Qt::Key_Down));
        QCOMPARE(t.sent(), QStringList{"614 100350;02;A;0102;Íbúð;N;AB;96,4;;;;;;;;;;;;;312;"});
        QCOMPARE(g.GetText(5, row), QStringLiteral("AB"));
        QVERIFY(!anyRed(g, row));
        QCOMPARE(g.MaxRows(), row + 1);
        QCOMPARE(g.ActiveRow(), row + 1);
        QCOMPARE(g.ActiveCol(), 1);
        QCOMPARE(g.LeftCol(), 1);
    }

    void spaceRefused_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leaveWith");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank closure class") << 1 << " " << int(Qt::Key_Tab) << "Vantar lokun";
        QTest::newRow("blank main class") << 4 << " " << int(Qt::Key_Tab) << "Vantar höfuðflokk";
        QTest::newRow("no space number") << 3 << "Geymsla" << int(Qt::Key_Up) << "Vantar hæðarnúmer";
    }

    // A space the checks refuse is told, not stored, and keeps the cursor.
    void spaceRefused()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(int, leaveWith);
        QFETCH(QString, message);
        Table t;
        QVERIFY(t.w);
        SpreadGrid& g = *t.w->sprEiningar[0];
        const int row = g.MaxRows();
        t.clear();
        if (col == 3)
            typeInCell(&g, col, row, text, Qt::Key(leaveWith));
        else
            QVERIFY(pickInCell(g, col, row, text, Qt::Key(leaveWith)));
        QCOMPARE(t.status(), message);
        QCOMPARE(t.sent(), QStringList{});
        QCOMPARE(g.ActiveRow(), row);
        QCOMPARE(g.ActiveCol(), col);
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    void spaceDeleted_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("rowsAfter");
        const QString brein = QStringLiteral(
            "611 Delete from tmat:brein Where landnr = 100350 and mhlnr = '02' and haed = '01' and ein = '02' "
            "and flokkun = 'N'");
        const QString rlys = QStringLiteral(
            "611 Delete from tmat:rlys Where landnr = 100350 and mhlnr = '02' and haed = '01' and "
            "ein = '02'");
        const QString ja = QStringLiteral("&Já");
        const QString spurning = QStringLiteral("Eyða rými 0102 og lýsingu þess?");
        QTest::newRow("a space") << 1 << ja << spurning << 0 << QStringList{brein, rlys} << 2;
        QTest::newRow("a space, the user says no")
            << 1 << QStringLiteral("&Nei") << spurning << 0 << QStringList{} << 3;
        QTest::newRow("a space without a number")
            << 2 << ja << QStringLiteral("Eyða rými án númers (höfuðflokkur U) og lýsingu þess?") << 0
            << QStringList{"611 Delete from tmat:brein Where landnr = 100350 and mhlnr = '02' and haed = "
                           "'99' "
                           "and ein = '99' and flokkun = 'U'",
                           "611 Delete from tmat:rlys Where landnr = 100350 and mhlnr = '02' and haed = '' "
                           "and "
                           "ein = ''"}
            << 2;
        QTest::newRow("refused") << 1 << ja << spurning << 1 << QStringList{brein} << 3;
    }

    // Alt+D asks first, "Nei" the default, since nothing takes a delete
    // back; on "Já" it deletes the space, and only when that went its
    // descriptions.
    void spaceDeleted()
    {
        QFETCH(int, row);
        QFETCH(QString, reply);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        QFETCH(int, rowsAfter);
        Table t(twoSpaces() + u'\n' + onMatch(611, "^Delete from tmat:brein ").status(answer).text());
        QVERIFY(t.w);
        SpreadGrid& g = *t.w->sprEiningar[0];
        showActive(*t.w);
        g.SetActiveCell(3, row);
        t.clear();
        t.fx.answerer.pushClick(reply);
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(t.fx.answerer.pending(), 0);
        const DialogAnswerer::Shown& box = t.fx.answerer.shown().last();
        QVERIFY2(box.text.startsWith(question), qPrintable(box.text));
        QCOMPARE(box.buttons, (QStringList{QStringLiteral("&Já"), QStringLiteral("&Nei")}));
        QCOMPARE(box.defaultButton, QStringLiteral("&Nei"));
        QCOMPARE(box.icon, 2);
        QCOMPARE(t.sent(), expected);
        QCOMPARE(g.MaxRows(), rowsAfter);
        if (!expected.isEmpty() && answer == 0)
            QCOMPARE(t.status(), QStringLiteral("Færslu eytt"));
    }

    // The summary read of the workbook exchange marks column 2 and leaves
    // each row for the next: a row with a space number is stored, one
    // without is told.
    void spacesFromAWorkbook()
    {
        Table t(twoSpaces());
        QVERIFY(t.w);
        SpreadGrid& g = *t.w->sprEiningar[0];
        t.clear();
        QStringList messages;
        for (int r = 1; r < g.MaxRows(); ++r) {
            records::gFaerslaBreytt = 2;
            bool cancel = false;
            t.w->sprEiningarLeaveCell(2, r, 2, r + 1, cancel);
            messages << t.status();
        }
        QCOMPARE(t.sent(), QStringList{"614 100350;02;A;0102;Íbúð;N;A;96,4;;;;;;;;;;;;;312;"});
        QCOMPARE(messages, (QStringList{"Færsla uppfærð", "Vantar hæðarnúmer"}));
    }

    // A description change waits for its own save or question: moving from
    // space to space neither stores a space nor clears its marker.
    void pendingDescriptionKept()
    {
        Table t;
        QVERIFY(t.w);
        SpreadGrid& g = *t.w->sprEiningar[0];
        QApplication::setActiveWindow(g.window());
        QVERIFY(QTest::qWaitForWindowActive(g.window()));
        QVERIFY(g.SetActiveCell(3, 1));
        g.setFocus();
        records::gFaerslaBreytt = -1;
        t.clear();
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.ActiveRow(), 2);
        QCOMPARE(t.sent(), QStringList{});
        QCOMPARE(records::gFaerslaBreytt, -1);
        records::gFaerslaBreytt = 0;
    }

    // The summary is the server's: typing there marks nothing and sends nothing.
    void summaryNotStored()
    {
        Table t;
        QVERIFY(t.w);
        t.w->tabLysing->setCurrentIndex(4);
        SpreadGrid& g = *t.w->sprEiningar[1];
        t.clear();
        typeInCell(&g, 3, 2, QStringLiteral("Íbúð"), Qt::Key_Down);
        QCOMPARE(records::gFaerslaBreytt, 0);
        QCOMPARE(t.sent(), QStringList{});
    }
};

QTEST_MAIN(TestFloorsSpaces)
#include "tst_floorsspaces.moc"
