// The space descriptions, the shares in parts shared by some and the
// remarks of a registration table as the user edits them: each row checked
// and stored on its own as it is left, refused rows kept, Alt+D on the
// server, the building-stage pickers and the split of a shared part.

#include "core/endprogram.h"
#include "core/errortexts.h"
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
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using grid::SpreadGrid;
using regtable::frmNyRein;

namespace {

const QColor Rautt(255, 0, 0);
const QColor Graent(0, 128, 0);
constexpr int SidaRymi = 2;
constexpr int SidaSameign = 3;
constexpr int SidaAthugasemdir = 1;
constexpr int SidaLysing = 2;

// Valuation part 02 of L100350 opened by the sample user, with the sample world and
// the test's own rules after it; the requests the server got since the
// last clear(), without the database switches.
struct Table {
    explicit Table(const QString& rules = QString(), int skrifheimild = 1)
        : fx(sampleWorld() + u'\n' + rules), on(skrifheimild)
    {
        w = on.open();
    }

    SpreadGrid& descriptions()
    {
        w->tabLysing->setCurrentIndex(SidaRymi);
        w->tabEin->setCurrentIndex(SidaLysing);
        return *w->sprRlys;
    }
    SpreadGrid& remarks()
    {
        w->tabLysing->setCurrentIndex(SidaRymi);
        w->tabEin->setCurrentIndex(SidaAthugasemdir);
        return *w->sprAth;
    }
    SpreadGrid& shares()
    {
        w->tabLysing->setCurrentIndex(SidaSameign);
        return *w->sprSumir;
    }
    void clear() { fx.server.clearReceived(); }
    QStringList sent() const { return sentWithoutSwitches(fx.server); }
    QString status() const { return core::mainWindowLink().statusText(); }

    WindowFixture fx;
    OnMelavegur5 on;
    frmNyRein* w = nullptr;
};

// One description marked "n" (green) and one marked "v" (red).
QString twoDescriptions()
{
    return on(255, "100350;02;")
        .row("0101\t2\tÍbúð á hæð\tB\t01/06/2021\t4\t15/05/2021\t1\t3\t1\t1\t1\t1\t1\t1\t1\t2\t ;n")
        .row("011\t3\tGeymsla\tB\t01/06/2021\t\t15/05/2021\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t ;v");
}

const QString Row1Stored =
    QStringLiteral("905 100350;02;01;01;0101;2;Íbúð;B;01.06.2021;4;15.05.2021;1;3;1;1;1;1;1;1;1;2; ;312;");

// Two shares, the first of rule S; the second shown red by its ninth cell.
QString twoShares()
{
    return on(254, "100350;02;")
        .row("02\t0101\tÍbúð\tS0101\tStigagangur\tS\t25,0000\t\t1")
        .row("02\t011\tGeymsla\tS0101\tStigagangur\tS\t75,0000\t\t0");
}

QString twoRemarks()
{
    return on(250, "100350;02;").row("Gluggar endurnýjaðir;1").row("Þak lekur;2");
}

bool anyRed(const SpreadGrid& g, int row, int lastCol)
{
    for (int c = 1; c <= lastCol; ++c)
        if (g.cellForeColor(row, c) == Rautt)
            return true;
    return false;
}

QPoint headerPoint(SpreadGrid& g, int col)
{
    QHeaderView* h = g.horizontalHeader();
    return QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
}

// Answers a list picker with the line that begins with `kodi`.
void pickLine(DialogAnswerer& answerer, const QString& kodi, const QString& button = QString())
{
    answerer.push([kodi, button](QDialog& d) {
        auto* list = d.findChild<QListWidget*>();
        QVERIFY(list);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(kodi))
                list->setCurrentRow(i);
        if (button.isEmpty())
            QTest::keyClick(list, Qt::Key_Return);
        else
            DialogAnswerer::click(d, button);
    });
}

// Makes (col, row) the grid's active cell with the keyboard focus in it.
bool focusCell(SpreadGrid& g, int col, int row)
{
    QApplication::setActiveWindow(g.window());
    if (!QTest::qWaitForWindowActive(g.window()) || !g.SetActiveCell(col, row))
        return false;
    g.setFocus();
    return true;
}

} // namespace

class TestSpacePages : public QObject {
    Q_OBJECT
private slots:
    // --- Space descriptions --------------------------------------------------------------------

    // The load: dates with the date separator, "n" green and "v" red, one
    // open row below. A row left after a change is stored once with its
    // 18 cells as shown; tabbing within it stores nothing.
    void descriptionStored()
    {
        Table t(twoDescriptions());
        QVERIFY(t.w);
        t.clear();
        SpreadGrid& g = t.descriptions();
        QCOMPARE(t.sent(), QStringList{"255 100350;02;"});
        QCOMPARE(t.fx.server.received().constFirst().batch, 40);
        QCOMPARE(t.w->windowTitle(), QStringLiteral("L100350-02 Rými - lýsing,Melavegur 5"));
        QCOMPARE(g.MaxRows(), 3);
        QCOMPARE(g.GetText(5, 1), QStringLiteral("01.06.2021"));
        QCOMPARE(g.GetText(7, 1), QStringLiteral("15.05.2021"));
        QCOMPARE(g.cellForeColor(1, 3), Graent);
        QCOMPARE(g.cellForeColor(2, 3), Rautt);
        QVERIFY(g.cellLocked(1, 4) && g.cellLocked(1, 5));
        t.clear();
        QVERIFY(typeInCell(&g, 3, 1, QStringLiteral("Íbúð")));
        QCOMPARE(t.sent(), QStringList{});
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(t.sent(), QStringList{Row1Stored});
        QCOMPARE(t.fx.server.received().constFirst().batch, 0);
        QCOMPARE(t.status(), QStringLiteral("Færsla uppfærð"));
        QVERIFY(!anyRed(g, 1, 18));
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    // The stage date is typed afresh: the opened cell is empty, and the
    // date typed is stored as the cell shows it.
    void stageDateTyped()
    {
        Table t(twoDescriptions());
        QVERIFY(t.w);
        SpreadGrid& g = t.descriptions();
        QVERIFY(focusCell(g, 7, 1));
        QTest::keyClick(&g, Qt::Key_F2);
        auto* ritill = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(ritill);
        QCOMPARE(ritill->text(), QString());
        QTest::keyClicks(ritill, QStringLiteral("02.03.2022"));
        QTest::keyClick(ritill, Qt::Key_Tab);
        QCOMPARE(g.GetText(7, 1), QStringLiteral("02.03.2022"));
        t.clear();
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(t.sent().size(), 1);
        QVERIFY(t.sent().constFirst().contains(QLatin1String(";B;01.06.2021;4;02.03.2022;1;3;")));
    }

    void descriptionRefused_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("class 8") << QString() << 2 << "8"
                                 << "Ógild flokkun flatarmáls" << QStringList{};
        QTest::newRow("refused by the server")
            << on(905).status(1).text() << 3 << "Íbúð" << QString() << QStringList{Row1Stored};
    }

    // A class outside 0 to 7 keeps the cursor in its cell and the change;
    // a row the server refused keeps the cursor in the row, its cell red.
    void descriptionRefused()
    {
        QFETCH(QString, rules);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        Table t(twoDescriptions() + u'\n' + rules);
        QVERIFY(t.w);
        SpreadGrid& g = t.descriptions();
        t.clear();
        typeInCell(&g, col, 1, text, Qt::Key_Down);
        QCOMPARE(t.sent(), expected);
        if (!message.isEmpty()) {
            QCOMPARE(t.status(), message);
            QCOMPARE(g.ActiveCol(), col);
            QCOMPARE(records::gFaerslaBreytt, col);
        }
        QCOMPARE(g.ActiveRow(), 1);
        QCOMPARE(g.cellForeColor(1, col), Rautt);
        records::gFaerslaBreytt = 0;
    }

    void emptyStage_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("stored");
        QTest::newRow("yes") << "&Já" << 1;
        QTest::newRow("no") << "&Nei" << 0;
    }

    // A row without a building stage is stored only when the user means it.
    void emptyStage()
    {
        QFETCH(QString, answer);
        QFETCH(int, stored);
        Table t(twoDescriptions());
        QVERIFY(t.w);
        SpreadGrid& g = t.descriptions();
        t.clear();
        t.fx.answerer.pushClick(answer);
        typeInCell(&g, 3, 2, QStringLiteral("Geymsla í kjallara"), Qt::Key_Up);
        QCOMPARE(t.fx.answerer.shown().constLast().text,
                 QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"));
        QCOMPARE(t.fx.answerer.shown().constLast().title, QStringLiteral("Byggingarstig"));
        const QStringList s = t.sent();
        QCOMPARE(s.size(), stored);
        if (stored)
            QVERIFY(
                s.constFirst().startsWith(QStringLiteral("905 100350;02;01;1;011;3;Geymsla í kjallara;")));
        else
            QCOMPARE(g.ActiveRow(), 2);
    }

    // "?" in the stage column opens the picker (only with the right to
    // change the database); the pick is stored as the row is left. Typed
    // characters are kept only as the beginning of a known stage.
    void stagePicked()
    {
        Table t(twoDescriptions());
        QVERIFY(t.w);
        SpreadGrid& g = t.descriptions();
        QVERIFY(focusCell(g, 6, 1));
        t.clear();
        pickLine(t.fx.answerer, QStringLiteral("7:"));
        QTest::keyClick(&g, Qt::Key_Question);
        QCOMPARE(t.sent(), QStringList{"315 BSTIG2;"});
        QCOMPARE(t.fx.answerer.shown().constLast().form, QStringLiteral("frmBstig"));
        QCOMPARE(g.GetText(6, 1), QStringLiteral("7"));
        t.clear();
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(t.sent().size(), 1);
        QVERIFY(t.sent().constFirst().contains(QLatin1String(";B;01.06.2021;7;15.05.2021;")));

        // Typed: "x" is no stage's beginning, "5" is.
        QVERIFY(focusCell(g, 6, 2));
        QTest::keyClick(&g, Qt::Key_X);
        QCOMPARE(g.GetText(6, 2), QString());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(g.GetText(6, 2), QStringLiteral("5"));

        // Without the right: "?" and the double click open nothing.
        core::gSkrifheimild = 0;
        QVERIFY(focusCell(g, 6, 1));
        t.clear();
        QTest::keyClick(&g, Qt::Key_Question);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 6));
        QCOMPARE(t.sent(), QStringList{});
        records::gFaerslaBreytt = 0;
    }

    // The stage picker's list refused with a server error: one box, its
    // message, then the end it promises; no picker and nothing more sent.
    void stagePickerServerError()
    {
        Table t(twoDescriptions());
        QVERIFY(t.w);
        SpreadGrid& g = t.descriptions();
        QVERIFY(focusCell(g, 6, 1));
        QVERIFY(t.fx.server.script(on(315, "BSTIG2;").error(239).text()));
        t.clear();
        int ended = 0;
        core::setEndProgramHandler([&ended](int) { ++ended; });
        t.fx.answerer.pushClick(Ok);
        QTest::keyClick(&g, Qt::Key_Question);
        core::setEndProgramHandler({});
        QCOMPARE(ended, 1);
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        QCOMPARE(t.fx.answerer.shown().constFirst().text,
                 QStringLiteral("Tókst ekki að sækja byggingarstig, hætti í kerfi"));
        QCOMPARE(t.sent(), QStringList{"315 BSTIG2;"});
        QCOMPARE(g.GetText(6, 1), QStringLiteral("4"));
    }

    // The heading of the stage column sets one stage on every row with a
    // space, each row stored.
    void stageForAllRows()
    {
        Table t(twoDescriptions());
        QVERIFY(t.w);
        SpreadGrid& g = t.descriptions();
        showActive(*t.w);
        t.clear();
        pickLine(t.fx.answerer, QStringLiteral("7:"), QStringLiteral("&Staðfesta"));
        QTest::mousePress(g.horizontalHeader()->viewport(), Qt::RightButton, {}, headerPoint(g, 6));
        QCOMPARE(t.fx.answerer.shown().constLast().title,
                 QStringLiteral("Stilla byggingarstig fyrir allar línur"));
        QStringList s = t.sent();
        QCOMPARE(s.takeFirst(), QStringLiteral("315 BSTIG2;"));
        QCOMPARE(s.size(), 2);
        QVERIFY(s[0].startsWith(QLatin1String("905 100350;02;01;01;0101;")));
        QVERIFY(s[1].startsWith(QLatin1String("905 100350;02;01;1;011;")));
        for (const QString& r : s)
            QVERIFY(r.contains(QLatin1String(";B;01.06.2021;7;15.05.2021;")));
    }

    void descriptionDeleted_data()
    {
        rowDeleteColumns();
        const QString ein1 = QStringLiteral(
            "611 Delete from tmat:rlys Where landnr = 100350 and mhlnr = '02' and haed = '01' and ein = '1'");
        QTest::newRow("a three-character space") << 2 << 0 << QStringList{ein1} << 2;
        sharedRowDeleteCases(ein1);
    }

    // Alt+D deletes the space's description by the space as it was stored;
    // a refused delete keeps the row.
    void descriptionDeleted()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        QFETCH(int, rowsAfter);
        Table t(twoDescriptions() + u'\n' + onMatch(611, "^Delete from tmat:rlys ").status(answer).text());
        QVERIFY(t.w);
        SpreadGrid& g = t.descriptions();
        showActive(*t.w);
        g.SetActiveCell(3, row);
        t.clear();
        core::SetjaSkilabod(QString());
        if (!expected.isEmpty())
            t.fx.answerer.pushClick(QStringLiteral("&Já"));
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(t.fx.answerer.pending(), 0);
        QCOMPARE(t.sent(), expected);
        QCOMPARE(g.MaxRows(), rowsAfter);
        QCOMPARE(t.status() == QStringLiteral("Færslu eytt"), !expected.isEmpty() && answer == 0);
    }

    // --- Shares in parts shared by some ---------------------------------------------------------

    // The rule of the first row chosen, the row colours from their ninth
    // cell, the owning spaces locked; a row left is stored with the part
    // number in place of the hidden cell; 99 stores it red.
    void shareStored()
    {
        Table t(twoShares() + u'\n' + onMatch(615, "^100350;02;02;011;").status(99).text());
        QVERIFY(t.w);
        SpreadGrid& g = t.shares();
        QVERIFY(t.w->optRegla[1]->isChecked());
        QCOMPARE(t.w->optRegla[1]->text(), QStringLiteral("S = Eftir skiptarúmmáli"));
        QCOMPARE(g.MaxRows(), 3);
        QVERIFY(g.cellLocked(1, 2) && g.cellLocked(2, 2) && !g.cellLocked(3, 2));
        QVERIFY(!anyRed(g, 1, 7));
        QCOMPARE(g.cellForeColor(2, 3), Rautt);
        t.clear();
        QVERIFY(typeInCell(&g, 6, 1, QStringLiteral("j"), Qt::Key_Down));
        QCOMPARE(t.sent(), QStringList{"615 100350;02;02;0101;Íbúð;S0101;Stigagangur;J;25,0000; ;312;1;"});
        QCOMPARE(t.status(), QStringLiteral("Færsla uppfærð"));
        QVERIFY(!anyRed(g, 1, 7));

        t.clear();
        QVERIFY(typeInCell(&g, 3, 2, QStringLiteral("Geymsla 2"), Qt::Key_Up));
        QCOMPARE(t.sent().size(), 1);
        QCOMPARE(t.status(), QStringLiteral("Færsla uppfærð"));
        QCOMPARE(g.cellForeColor(2, 4), Rautt);
        QVERIFY(g.cellLocked(2, 2));

        // A new row: its owning space typed, then locked once stored.
        t.clear();
        QVERIFY(typeInCell(&g, 2, 3, QStringLiteral("0102")));
        QVERIFY(typeInCell(&g, 4, 3, QStringLiteral("S0101"), Qt::Key_Up));
        QCOMPARE(t.sent(), QStringList{"615 100350;02;02;0102;;S0101;;;; ;312;1;"});
        QVERIFY(g.cellLocked(3, 2));
    }

    void shareRefused_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("neither space nor marking") << 3 << "Íbúð"
                                                   << "Vantar hæð og einingu";
        QTest::newRow("no marking") << 2 << "0103"
                                    << "Eignarhald vantar";
    }

    // A new row without its owning space or its marking is told, not stored.
    void shareRefused()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Table t(twoShares());
        QVERIFY(t.w);
        SpreadGrid& g = t.shares();
        t.clear();
        typeInCell(&g, col, 3, text, Qt::Key_Up);
        QCOMPARE(t.status(), message);
        QCOMPARE(t.sent(), QStringList{});
        QCOMPARE(g.ActiveRow(), 3);
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    void split_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("equal shares")
            << 0 << 1 << 0 << QStringList{"630 100350;02;S0101;J;", "254 100350;02;"} << QString();
        QTest::newRow("no rule") << -1 << 1 << 0 << QStringList{"630 100350;02;S0101;;", "254 100350;02;"}
                                 << QString();
        QTest::newRow("refused") << 0 << 1 << 3 << QStringList{"630 100350;02;S0101;J;"}
                                 << "Villa: (3) reikna skiptingu";
        QTest::newRow("no marking") << 0 << 3 << 0 << QStringList{} << "Vantar sameignar merkingu";
    }

    // "&Sk&ipta" splits the active row's shared part by the chosen rule
    // and reads the shares again.
    void split()
    {
        QFETCH(int, rule);
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        QFETCH(QString, message);
        Table t(twoShares() + u'\n' + on(630).status(answer).text());
        QVERIFY(t.w);
        SpreadGrid& g = t.shares();
        QCOMPARE(t.w->butSkipta->text(), QStringLiteral("&Sk&ipta"));
        QVERIFY(t.w->butSkipta->isEnabled());
        for (QRadioButton* o : t.w->optRegla)
            o->setAutoExclusive(false), o->setChecked(false), o->setAutoExclusive(true);
        if (rule >= 0)
            t.w->optRegla[rule]->setChecked(true);
        g.SetActiveCell(4, row);
        t.clear();
        core::SetjaSkilabod(QString());
        click(t.w->butSkipta);
        QCOMPARE(t.sent(), expected);
        if (!message.isEmpty())
            QCOMPARE(t.status(), message);
    }

    void shareDeleted_data()
    {
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("ein");
        QTest::newRow("three characters") << "011"
                                          << "1";
        QTest::newRow("four") << "0101"
                              << "01";
        QTest::newRow("five") << "01101"
                              << "101";
    }

    // Alt+D takes the space part of the owning space by its length; the
    // row then last may take a new owning space.
    void shareDeleted()
    {
        QFETCH(QString, space);
        QFETCH(QString, ein);
        Table t(twoShares());
        QVERIFY(t.w);
        SpreadGrid& g = t.shares();
        g.SetText(2, 1, space);
        showActive(*t.w);
        g.SetActiveCell(3, 1);
        t.clear();
        t.fx.answerer.pushClick(QStringLiteral("&Já"));
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(t.fx.answerer.pending(), 0);
        QCOMPARE(t.sent(),
                 QStringList{QStringLiteral("611 Delete from tmat:sstengi Where landnr = 100350 and mhlnr "
                                            "= '02' and haed = '01' and ein = '%1' and eign = 'S0101'")
                                 .arg(ein)});
        QCOMPARE(t.status(), QStringLiteral("Færslu eytt"));
        QCOMPARE(g.MaxRows(), 2);
        QVERIFY(!g.cellLocked(2, 2));
    }

    // --- Remarks ---------------------------------------------------------------------------------

    // A remark is stored as its cell is left, under its row number; after a
    // delete moved the rows up, a new remark takes a line no row carries.
    void remarks()
    {
        Table t(twoRemarks());
        QVERIFY(t.w);
        t.clear();
        SpreadGrid& g = t.remarks();
        QCOMPARE(t.sent(), QStringList{"250 100350;02;"});
        QCOMPARE(g.MaxRows(), 3);
        t.clear();
        QVERIFY(typeInCell(&g, 1, 3, QStringLiteral("Nýtt gler")));
        QCOMPARE(t.sent(), QStringList{"617 100350;02;3;Nýtt gler;;312;"});
        QCOMPARE(g.MaxRows(), 4);
        QCOMPARE(g.ActiveRow(), 4);
        QCOMPARE(g.GetText(2, 3), QStringLiteral("3"));
        QCOMPARE(t.status(), QStringLiteral("Færsla uppfærð"));

        showActive(*t.w);
        g.SetActiveCell(1, 1);
        t.clear();
        t.fx.answerer.pushClick(QStringLiteral("&Já"));
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(t.fx.answerer.pending(), 0);
        QCOMPARE(t.sent(),
                 QStringList{"611 Delete from einath  Where landnr = 100350 and mhlnr = '02' and lina = 1"});
        QCOMPARE(t.status(), QStringLiteral("Færslu eytt"));
        // Tab past the last cell had opened a row below the new remark.
        QCOMPARE(g.MaxRows(), 3);
        QCOMPARE(g.GetText(1, 2), QStringLiteral("Nýtt gler"));

        t.clear();
        QVERIFY(typeInCell(&g, 1, 3, QStringLiteral("Hurð biluð")));
        QCOMPARE(t.sent(), QStringList{"617 100350;02;4;Hurð biluð;;312;"});
    }

    // A remark the server refused stays red; the next load shows every
    // remark black again.
    void remarkRefused()
    {
        Table t(twoRemarks() + u'\n' + on(617).status(1).text());
        QVERIFY(t.w);
        SpreadGrid& g = t.remarks();
        t.clear();
        QVERIFY(typeInCell(&g, 1, 1, QStringLiteral("Gluggar ekki endurnýjaðir"), Qt::Key_Down));
        QCOMPARE(t.sent(), QStringList{"617 100350;02;1;Gluggar ekki endurnýjaðir;;312;"});
        QCOMPARE(g.cellForeColor(1, 1), Rautt);
        QCOMPARE(records::gFaerslaBreytt, 0);
        t.w->tabEin->setCurrentIndex(SidaLysing);
        t.w->tabEin->setCurrentIndex(SidaAthugasemdir);
        QCOMPARE(g.GetText(1, 1), QStringLiteral("Gluggar endurnýjaðir"));
        QCOMPARE(g.cellForeColor(1, 1), QColor(Qt::black));
    }

    void remarkNotDeleted_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused")
            << "1"
            << QStringList{"611 Delete from einath  Where landnr = 100350 and mhlnr = '02' and "
                           "lina = 1"}
            << "Villa : 239 eyða færslu";
        QTest::newRow("never stored") << "" << QStringList{} << "";
        QTest::newRow("not a line number") << "1 or 1=1" << QStringList{} << "";
    }

    // A refused delete is told and keeps the row; a remark without a line
    // on the server sends nothing.
    void remarkNotDeleted()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        QFETCH(QString, message);
        Table t(twoRemarks() + u'\n' + on(611).error(239).text());
        QVERIFY(t.w);
        SpreadGrid& g = t.remarks();
        g.SetText(2, 1, line);
        showActive(*t.w);
        g.SetActiveCell(1, 1);
        t.clear();
        core::SetjaSkilabod(QString());
        // The question, then the request sender tells the server's error.
        if (!expected.isEmpty()) {
            t.fx.answerer.pushClick(QStringLiteral("&Já"));
            t.fx.answerer.pushClick(Ok);
        }
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(t.sent(), expected);
        QCOMPARE(t.status(), message);
        QCOMPARE(g.MaxRows(), 3);
    }

    // The workbook exchange leaves each row for the next with column 1
    // marked: every filled row is stored under its line.
    void remarksFromAWorkbook()
    {
        Table t(twoRemarks());
        QVERIFY(t.w);
        SpreadGrid& g = t.remarks();
        t.clear();
        for (int r = 1; r <= g.MaxRows(); ++r) {
            records::gFaerslaBreytt = 1;
            bool cancel = false;
            t.w->sprAthLeaveCell(1, r, 1, r + 1, cancel);
        }
        QCOMPARE(t.sent(), (QStringList{"617 100350;02;1;Gluggar endurnýjaðir;;312;",
                                        "617 100350;02;2;Þak lekur;;312;"}));
        records::gFaerslaBreytt = 0;
    }

    // --- The road ------------------------------------------------------------------------------

    // "&Vinnugögn", L100350, "&Matshlutar", "&Vinnugrunnur", part 02 and
    // "&Skráning"; on "Rými" a description changed and a remark added, on
    // "Same&ign sumra" a share stored red and its part split.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
        QVERIFY(hub);
        QVERIFY(hub->butSkra->isEnabled());
        click(hub->butSkra);
        frmNyRein* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<frmNyRein>()) && w->isVisible());
        QTRY_COMPARE(core::gVirkurGrunnur, 1);
        const auto sent = [&client](int number) {
            QStringList s;
            for (const auto& r : client.srv.received())
                if (r.number == number)
                    s << r.text;
            return s;
        };

        // "L&ýsing": the stage of 0101 typed over and stored.
        client.srv.clearReceived();
        QTest::mouseClick(w->tabEin->tabBar(), Qt::LeftButton, {}, w->tabEin->tabBar()->tabRect(2).center());
        SpreadGrid& lysing = *w->sprRlys;
        QCOMPARE(sent(255), QStringList{"100350;02;"});
        QCOMPARE(lysing.GetText(3, 1), QStringLiteral("Íbúð á fyrstu hæð"));
        QCOMPARE(lysing.GetText(7, 1), QStringLiteral("21.09.2026"));
        QCOMPARE(lysing.cellForeColor(2, 3), Rautt);
        QCOMPARE(lysing.cellForeColor(3, 3), Graent);
        client.srv.clearReceived();
        QVERIFY(typeInCell(&lysing, 3, 1, QStringLiteral("Íbúð, endurnýjuð"), Qt::Key_Down));
        QCOMPARE(sent(905).size(), 1);
        QCOMPARE(sent(905).constFirst().section(u';', 0, 6),
                 QStringLiteral("100350;02;01;01;0101;2;Íbúð, endurnýjuð"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*client.mat, QStringLiteral("regtable-descriptions-road.png"));

        // The right button on a row offers the building history of its space.
        QMenu* menu = client.mat->findChild<QMenu*>(QStringLiteral("mnuBygg"));
        QVERIFY(menu);
        lysing.SetActiveCell(3, 2);
        QTest::mouseRelease(lysing.viewport(), Qt::RightButton, {}, cellCentre(lysing, 2, 3));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QCOMPARE(records::gValinnMatshluti.Landnr, QStringLiteral("100350"));
        QCOMPARE(records::gValinnMatshluti.Mhlnr, QStringLiteral("02"));
        QCOMPARE(records::gValinnMatshluti.Haed, QStringLiteral("01"));
        QCOMPARE(records::gValinnMatshluti.Numer, QStringLiteral("02"));

        // "A&thugasemdir": a remark added below the three of the sample.
        QTest::mouseClick(w->tabEin->tabBar(), Qt::LeftButton, {}, w->tabEin->tabBar()->tabRect(1).center());
        SpreadGrid& ath = *w->sprAth;
        QCOMPARE(ath.MaxRows(), 4);
        client.srv.clearReceived();
        QVERIFY(typeInCell(&ath, 1, 4, QStringLiteral("Nýtt gler í stofu 2026")));
        QCOMPARE(sent(617), QStringList{"100350;02;4;Nýtt gler í stofu 2026;;312;"});
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*client.mat, QStringLiteral("regtable-remarks-road.png"));

        // "Same&ign sumra": 0102's share stored red (99), then split equally.
        QTest::mouseClick(w->tabLysing->tabBar(), Qt::LeftButton, {},
                          w->tabLysing->tabBar()->tabRect(3).center());
        SpreadGrid& sumir = *w->sprSumir;
        QVERIFY(w->optRegla[1]->isChecked());
        QCOMPARE(sumir.cellForeColor(2, 3), Rautt);
        client.srv.clearReceived();
        QVERIFY(typeInCell(&sumir, 7, 2, QStringLiteral("40"), Qt::Key_Up));
        QCOMPARE(sent(615), QStringList{"100350;02;02;0102;Íbúð;R101;Geymsla;J;40,0000; ;312;1;"});
        QCOMPARE(sumir.cellForeColor(2, 7), Rautt);
        QVERIFY(sumir.cellLocked(2, 2));
        click(w->optRegla[0]);
        sumir.SetActiveCell(4, 1);
        client.srv.clearReceived();
        click(w->butSkipta);
        QCOMPARE(sent(630), QStringList{"100350;02;R101;J;"});
        QCOMPARE(sent(254), QStringList{"100350;02;"});
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*client.mat, QStringLiteral("regtable-shares-road.png"));

        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestSpacePages)
#include "tst_spacepages.moc"
