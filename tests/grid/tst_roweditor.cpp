// The row editing every editable grid shares, on a small window whose saves
// and deletes are real requests to the scripted server.
#include "grid/gridcolumns.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "grid/roweditor.h"
#include "support/dialoganswerer.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace core;
using namespace forms;
using namespace grid;

namespace {

// The requests the window sends: a row store and a delete.
constexpr int SkraLinu = 647;
constexpr int EydaLinu = 611;

// The server stores and deletes every row.
ServerScript answers()
{
    return on(SkraLinu).status(0) + on(EydaLinu).status(0);
}

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

enum Col { ColNr = 1, ColHeiti, ColKodi, ColLaest };

const GridColumn Columns[] = {
    {.header = "Nr", .width = 5},
    {.header = "Heiti", .width = 20},
    {.header = "Kóði", .width = 5},
    {.header = "Læst", .width = 5, .locked = true},
};

// A window with one editable grid: the number must be a positive whole
// number, the row is stored with its land number and cells, a row is deleted
// after a Yes, and "?" in the code column picks "K".
class RowWindow : public QWidget {
public:
    RowWindow()
    {
        grid = new SpreadGrid(this);
        setUpGrid(*grid, Columns);
        grid->setMaxRows(3);
        grid->setRowText(1, QStringLiteral("1;Ás;A;x;"));
        grid->setRowText(2, QStringLiteral("2;Bær;B;y;"));
        (new QVBoxLayout(this))->addWidget(grid);
        resize(400, 200);

        rows = new RowEditor(*grid);
        rows->setCellCheck([this](int col, int row) {
            bool ok = false;
            if (col == ColNr && (grid->GetText(col, row).trimmed().toInt(&ok) <= 0 || !ok)) {
                beep();
                return false;
            }
            return true;
        });
        rows->setRowSave([this](int row) {
            ++saves;
            if (messageOnSave)
                iMsgBox(QStringLiteral("Lína vistuð"), vbOKOnly);
            return KallaABeidni(SkraLinu, argText({"100345"}) + rowText(*grid, row, Columns), 0) == 0;
        });
        rows->setRowDelete([this](int row) {
            if (iMsgBox(QStringLiteral("Viltu eyða línu?"), vbYesNo + vbQuestion) != vbYes)
                return false;
            return KallaABeidni(EydaLinu, argText({"100345", grid->GetText(ColNr, row)}), 0) == 0;
        });
        rows->setPicker(ColKodi, [this](int col, int row) { grid->SetText(col, row, QStringLiteral("K")); });
        rows->setPicker(ColLaest, [this](int, int) { ++lockedPicks; });
    }

    QPoint active() const { return {grid->ActiveCol(), grid->ActiveRow()}; }

    SpreadGrid* grid = nullptr;
    RowEditor* rows = nullptr;
    int saves = 0;
    int lockedPicks = 0;
    bool messageOnSave = false;
};

} // namespace

class TestRowEditor : public QObject {
    Q_OBJECT
private slots:
    // A refused cell keeps the cursor in it and sends nothing.
    void refusedCellKeepsCursor_data()
    {
        QTest::addColumn<int>("leaveWith");
        QTest::newRow("tab") << int(Qt::Key_Tab);
        QTest::newRow("down") << int(Qt::Key_Down);
    }

    void refusedCellKeepsCursor()
    {
        QFETCH(int, leaveWith);
        WindowFixture fx(answers());
        RowWindow w;
        const int beeps = beepCount();
        QVERIFY(typeInCell(w.grid, ColNr, 1, QStringLiteral("a1"), Qt::Key_Return));
        QTest::keyClick(w.grid, Qt::Key(leaveWith));
        QCOMPARE(w.active(), QPoint(ColNr, 1));
        QCOMPARE(beepCount() - beeps, 1);
        QVERIFY(w.rows->rowChanged(1));
        QCOMPARE(w.saves, 0);
        fx.expectSent({});

        // Put right, the cell lets the cursor go and the row is stored.
        QVERIFY(typeInCell(w.grid, ColNr, 1, QStringLiteral("7"), Qt::Key_Down));
        QCOMPARE(w.active(), QPoint(ColNr, 2));
        fx.expectSent({{SkraLinu, "100345;7;Ás;A;x;"}});
    }

    // Moving inside a changed row stores nothing; leaving it sends one save,
    // and leaving the stored row again sends none.
    void leavingChangedRowSendsOneSave()
    {
        WindowFixture fx(answers());
        RowWindow w;
        QVERIFY(typeInCell(w.grid, ColHeiti, 1, QStringLiteral("Ásgarður"), Qt::Key_Tab));
        QCOMPARE(w.active(), QPoint(ColKodi, 1));
        QVERIFY(w.rows->hasUnsavedChanges());
        fx.expectSent({});

        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                          w.grid->visualRect(w.grid->model()->index(1, 0)).center());
        QCOMPARE(w.active(), QPoint(ColNr, 2));
        fx.expectSent({{SkraLinu, "100345;1;Ásgarður;A;x;"}});
        QVERIFY(!w.rows->hasUnsavedChanges());

        QTest::keyClick(w.grid, Qt::Key_Up);
        QTest::keyClick(w.grid, Qt::Key_Down);
        QCOMPARE(w.saves, 1);
        fx.expectSent({{SkraLinu, "100345;1;Ásgarður;A;x;"}});
    }

    // A save the server refuses keeps the row marked and the cursor in it;
    // the next try stores it.
    void refusedSaveKeepsRow()
    {
        WindowFixture fx(answers() + on(SkraLinu).status(78).then().status(0));
        RowWindow w;
        QVERIFY(typeInCell(w.grid, ColHeiti, 2, QStringLiteral("Bakki"), Qt::Key_Return));
        QTest::keyClick(w.grid, Qt::Key_Up);
        QCOMPARE(w.active(), QPoint(ColHeiti, 2));
        QVERIFY(w.rows->rowChanged(2));
        QVERIFY(w.rows->hasUnsavedChanges());

        QTest::keyClick(w.grid, Qt::Key_Down);
        QCOMPARE(w.active(), QPoint(ColHeiti, 3));
        QVERIFY(!w.rows->hasUnsavedChanges());
        fx.expectSent({{SkraLinu, "100345;2;Bakki;B;y;"}, {SkraLinu, "100345;2;Bakki;B;y;"}});
    }

    // A row a program filled is stored by the call leaving a changed row
    // makes, with no cursor move: the cursor stays, the row is no longer
    // changed, and a window that keeps its own change mark gets no row
    // marked by the editor.
    void storeRowWithoutACursorMove()
    {
        WindowFixture fx(answers());
        RowWindow w;
        QVERIFY(w.grid->SetActiveCell(ColHeiti, 1));
        w.grid->SetText(ColHeiti, 2, QStringLiteral("Bakkagerði"));
        QVERIFY(w.rows->storeRow(2));
        QCOMPARE(w.active(), QPoint(ColHeiti, 1));
        fx.expectSent({{SkraLinu, "100345;2;Bakkagerði;B;y;"}});
        QVERIFY(!w.rows->storeRow(4));
        QCOMPARE(w.saves, 1);

        w.rows->setWindowMarksChanges(true);
        QVERIFY(typeInCell(w.grid, ColHeiti, 1, QStringLiteral("Ásgarður"), Qt::Key_Down));
        QVERIFY(!w.rows->hasUnsavedChanges());
        QCOMPARE(w.saves, 1);
        QCOMPARE(grid::RowEditor::of(*w.grid), w.rows);
    }

    // Moves made while the save's message box is up are not stored again.
    void noSecondSaveWhileBoxIsUp()
    {
        WindowFixture fx(answers());
        RowWindow w;
        w.messageOnSave = true;
        QVERIFY(typeInCell(w.grid, ColHeiti, 1, QStringLiteral("Ásgarður"), Qt::Key_Return));
        fx.answerer.push([&](QDialog& box) {
            // The user clicks another row while the box is up.
            QVERIFY(w.grid->SetActiveCell(ColHeiti, 3));
            DialogAnswerer::click(box, Ok);
        });
        QTest::keyClick(w.grid, Qt::Key_Down);
        QCOMPARE(w.saves, 1);
        QCOMPARE(fx.answerer.shown().size(), 1);
        fx.expectSent({{SkraLinu, "100345;1;Ásgarður;A;x;"}});
        QVERIFY(!w.rows->hasUnsavedChanges());
    }

    // Alt+D asks, sends the delete and takes the row out; No keeps it.
    void altDDeletesRow()
    {
        WindowFixture fx(answers());
        RowWindow w;
        w.show();
        QVERIFY(w.grid->SetActiveCell(ColHeiti, 2));
        fx.answerer.pushClick(No);
        press(w.grid, Qt::Key_D, Qt::AltModifier);
        fx.expectSent({});
        QCOMPARE(w.grid->MaxRows(), 3);

        fx.answerer.pushClick(Yes);
        press(w.grid, Qt::Key_D, Qt::AltModifier);
        fx.expectSent({{EydaLinu, "100345;2;"}});
        QCOMPARE(w.grid->MaxRows(), 2);
        QCOMPARE(w.grid->GetText(ColHeiti, 1), QStringLiteral("Ás"));
        QCOMPARE(w.grid->GetText(ColHeiti, 2), QString());
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Viltu eyða línu?"));
    }

    // A refused delete takes nothing out; a deleted row takes its mark
    // with it, and the marks below move up with their rows.
    void deleteKeepsOtherChanges()
    {
        WindowFixture fx(answers() + on(EydaLinu).status(5).then().status(0));
        RowWindow w;
        QVERIFY(typeInCell(w.grid, ColHeiti, 2, QStringLiteral("Bakki"), Qt::Key_Return));
        w.rows->markRowChanged(3);
        fx.answerer.pushClick(Yes);
        press(w.grid, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(w.grid->MaxRows(), 3);
        QVERIFY(w.rows->rowChanged(2));

        fx.answerer.pushClick(Yes);
        press(w.grid, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(w.grid->MaxRows(), 2);
        QVERIFY(w.rows->rowChanged(2)); // the row that was 3
        QVERIFY(!w.rows->rowChanged(3));
        fx.expectSent({{EydaLinu, "100345;2;"}, {EydaLinu, "100345;2;"}});
    }

    // "?" opens the column's picker, from the grid or from an open editor;
    // what it picked marks the row. A locked cell and a column without a
    // picker take "?" as it is.
    void questionMarkOpensPicker()
    {
        WindowFixture fx(answers());
        RowWindow w;
        QVERIFY(!typeInCell(w.grid, ColKodi, 1, QStringLiteral("?"), Qt::Key_Escape)); // no editor opens
        QCOMPARE(w.grid->GetText(ColKodi, 1), QStringLiteral("K"));
        QVERIFY(w.rows->rowChanged(1));

        w.rows->clearChanges();
        QVERIFY(typeInCell(w.grid, ColKodi, 2, QStringLiteral("Z?"), Qt::Key_Escape));
        QCOMPARE(w.grid->GetText(ColKodi, 2), QStringLiteral("K"));
        QVERIFY(w.rows->rowChanged(2));

        w.rows->clearChanges();
        QVERIFY(!typeInCell(w.grid, ColLaest, 1, QStringLiteral("?"), Qt::Key_Escape));
        QCOMPARE(w.lockedPicks, 0);
        QVERIFY(typeInCell(w.grid, ColHeiti, 3, QStringLiteral("?"), Qt::Key_Return));
        QCOMPARE(w.grid->GetText(ColHeiti, 3), QStringLiteral("?"));
        fx.expectSent({});
    }

    // Moving on past the last cell leaves the last row: it is stored, and
    // the window hears of it; an unchanged row moves on to nothing.
    void advancePastLastCellStores()
    {
        WindowFixture fx(answers());
        RowWindow w;
        QSignalSpy advanced(w.rows, &RowEditor::advanced);
        QVERIFY(typeInCell(w.grid, ColKodi, 3, QStringLiteral("Q"), Qt::Key_Tab));
        QCOMPARE(w.active(), QPoint(ColLaest, 3));
        fx.expectSent({});
        QTest::keyClick(w.grid, Qt::Key_Tab);
        QCOMPARE(w.active(), QPoint(ColLaest, 3));
        fx.expectSent({{SkraLinu, "100345;;;Q;;"}});
        QVERIFY(!w.rows->hasUnsavedChanges());
        QCOMPARE(advanced.size(), 1);
        QCOMPARE(advanced.first().first().toInt(), 3);

        QTest::keyClick(w.grid, Qt::Key_Tab);
        QCOMPARE(advanced.size(), 1);
        QCOMPARE(w.saves, 1);
    }

    // The window may take the cursor on to a new row as it hears of the move
    // past the end; the key leaves it there.
    void advanceToTheWindowsNewRow()
    {
        WindowFixture fx(answers());
        RowWindow w;
        connect(w.rows, &RowEditor::advanced, &w, [&w](int) {
            w.grid->setMaxRows(4);
            QVERIFY(w.grid->SetActiveCell(ColNr, 4));
        });
        QVERIFY(typeInCell(w.grid, ColKodi, 3, QStringLiteral("R"), Qt::Key_Tab));
        QTest::keyClick(w.grid, Qt::Key_Tab);
        QCOMPARE(w.active(), QPoint(ColNr, 4));
        fx.expectSent({{SkraLinu, "100345;;;R;;"}});
        QVERIFY(!w.rows->hasUnsavedChanges());
    }

    // A row filled by code goes through the same check and save as a typed
    // one, by the move the window names.
    void leaveCellForARowChangedByCode()
    {
        WindowFixture fx(answers());
        RowWindow w;
        w.grid->SetText(ColNr, 1, QStringLiteral("x"));
        w.rows->markRowChanged(1);
        QVERIFY(!w.rows->leaveCell(ColNr, 1, 2));
        QVERIFY(w.rows->rowChanged(1));
        w.grid->SetText(ColNr, 1, QStringLiteral("9"));
        QVERIFY(w.rows->leaveCell(ColNr, 1, 1)); // within the row: checked only
        fx.expectSent({});
        QVERIFY(w.rows->leaveCell(ColNr, 1, 2));
        fx.expectSent({{SkraLinu, "100345;9;Ás;A;x;"}});
        QVERIFY(!w.rows->rowChanged(1));
    }

    // Before a window closes: the flag, and storing what is left.
    void storeBeforeClosing()
    {
        WindowFixture fx(answers());
        RowWindow w;
        QVERIFY(!w.rows->hasUnsavedChanges());
        QVERIFY(typeInCell(w.grid, ColHeiti, 2, QStringLiteral("Bakki"), Qt::Key_Return));
        QVERIFY(w.rows->hasUnsavedChanges());
        QVERIFY(w.rows->storeChanges());
        QVERIFY(!w.rows->hasUnsavedChanges());
        fx.expectSent({{SkraLinu, "100345;2;Bakki;B;y;"}});
        QVERIFY(w.rows->storeChanges()); // nothing left: nothing sent
        fx.expectSent({{SkraLinu, "100345;2;Bakki;B;y;"}});
    }
};

QTEST_MAIN(TestRowEditor)
#include "tst_roweditor.moc"
