/*
 * Drives the units window of a building part through its description and inspection pages against
 * a scripted server, comparing the requests sent with the cells, status texts and boxes shown. A
 * typical test makes the fixture, calls vinna() to set the global user and parcel, opens the
 * window with openUnits(), clears the server's log and then chooses a page or leaves a cell.
 * Choosing a page reads its lines, and leaving a changed line stores it, so the log is cleared
 * just before the step under test. Answers to boxes and pickers are queued before the action that
 * raises them. The last test takes the longer way in, from the working list.
 */
#include "buildingfixtures.h"

#include "core/errortexts.h"
#include "core/transactions.h"
#include "core/mainlink.h"
#include "core/user.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/frmBstig.h"
#include "records/frmMStilla.h"
#include "records/recordvars.h"
#include "search/frmLeit.h"
#include "support/gridhelpers.h"
#include "support/recordinglink.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/buildingpages.h"
#include "valuation/frmBRein.h"
#include "valuation/frmVMhl.h"
#include "valuation/unitdescriptiongrid.h"
#include "valuation/unitinspectiongrid.h"
#include "valuation/valuationparts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

using valuation::frmBRein;

namespace {

// Button texts are matched as written on the button, with the ampersand that marks the shortcut
// letter.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// The values are the tab indexes themselves and go straight to setCurrentIndex() and tabRect().
// Index 0 is the tab the tests use to be on neither page.
enum Sida { Lysing = 1, Skodun = 2 };

// The sample user in the working database, on the sample parcel.
void vinna()
{
    // These are globals, so they must be set before the window opens and reads them. The number
    // 312 comes back as the last field of the stored lines, and 100345 as the parcel in the
    // requests.
    core::gNotandanumer = 312;
    core::gBreytingarheimild = 1;
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = 1;
    records::gValinLandeign = {QStringLiteral("000001"), QStringLiteral("0123"), QStringLiteral("100345"),
                               QStringLiteral("L100345"), QStringLiteral("Melavegur 3")};
}

// A part of the sample parcel in its building record, valued by the method
// whose item begins with `adferd` when one is given, then "&Notaeining".
frmBRein* openUnits(WindowFixture& fx, const QString& mhlnr = QStringLiteral("01"),
                    const QString& adferd = QString())
{
    // The window classes have to be registered before openPart() can bring up the building window.
    valuation::registerBuildingWindows();
    if (!openPart(mhlnr))
        return nullptr;
    // Items are matched by their opening letter, "M" or "B" for instance. With no match the part
    // silently keeps the method it was loaded with, so a test that depends on the method should
    // check it.
    if (!adferd.isEmpty()) {
        QComboBox* c = buildingWindow()->mat->cmbTegmat;
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(adferd))
                c->setCurrentIndex(i);
    }
    // Drops what opening the part and changing its method sent. What the units window itself sends
    // as it opens stays in the log, so callers clear it again before they compare requests.
    fx.server.clearReceived();
    click(buildingWindow()->butRein);
    frmBRein* w = forms::loadedInstance<frmBRein>();
    // Null stands for a window that was not made, is not shown or could not be activated; callers
    // check it before going on, as the key and focus tests need an active window.
    return w && w->isVisible() && activate(*w) ? w : nullptr;
}

QStringList sent(const ScriptedServer& srv)
{
    // One string per request, number first and then its text, such as "342 10034501", so a single
    // comparison covers the order, the count and the content.
    QStringList s;
    for (const auto& r : srv.received())
        s << QString::number(r.number) + u' ' + r.text;
    return s;
}

QStringList boxTexts(const DialogAnswerer& answerer)
{
    QStringList texts;
    for (const auto& s : answerer.shown())
        texts << s.text;
    return texts;
}

// Chooses a page with the given grid's first cell in front.
void page(frmBRein& w, int sida)
{
    // QTabWidget reports a change only when the index differs. Going by tab 0 first makes choosing
    // the page already in front count as a new choice, and also makes the window leave that page.
    w.tabRein->setCurrentIndex(0);
    w.tabRein->setCurrentIndex(sida);
}

// A key as the user types it: into the cell's editor once one is open.
void type(grid::SpreadGrid& g, const QString& keys)
{
    for (const QChar c : keys) {
        // The focus is looked up anew for each key because the first key may open an editor that
        // takes it. When the focus is outside the grid, the key goes to the grid itself.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && g.isAncestorOf(target) ? target : static_cast<QWidget*>(&g), char(c.unicode()));
    }
}

// The user leaves the cell (col, row) with a key, having changed it to `texti`.
void changeAndLeave(grid::SpreadGrid& g, int col, int row, const QString& texti, Qt::Key key)
{
    // A failed QVERIFY in a helper returns from the helper alone, so the test that called it runs
    // on to its own checks.
    QVERIFY(g.SetActiveCell(col, row));
    // Mind the argument order: userSetText, cellValue and cellLocked take the row first, while
    // SetActiveCell, GetText and SetText take the column first.
    g.userSetText(row, col, texti);
    QTest::keyClick(&g, key);
    // Lets events posted by the move be handled before the caller looks at the cursor or the
    // requests.
    QCoreApplication::processEvents();
}

QString status()
{
    return core::mainWindowLink().statusText();
}

// Sample row 01-01 of 342 with other fields.
QString unitRow(std::initializer_list<std::pair<int, QString>> changes)
{
    // The fields keep the order of the server's row. Field 15 is shown in column 10, field 16 in
    // column 9 and field 37 in column 20, so the numbers given here are not grid columns.
    QStringList f = QStringLiteral("100345;01;01;01;010101;1;;0101;012;Íbúð;1;;;1;10.09.1998;7;0;108.6;8.5;120.5;"
                                   "282.4;2.6;1.00;1.00;1.0000;108.6;;1;2;1;3;1;1;1;0;0;03.04.2019;;;1.0000;"
                                   "31500000;28000000;;07.11.2023;4")
                        .split(u';');
    for (const auto& [n, v] : changes)
        f[n - 1] = v;
    return f.join(u';');
}

// Answers the picker with the line that begins with `kodi`.
void pickLine(DialogAnswerer& answerer, const QString& kodi, const QString& button = QString())
{
    // The answer runs later, when the dialog is up, so the code and button text are captured by
    // value; references would outlive the arguments they name.
    answerer.push([kodi, button](QDialog& d) {
        auto* list = d.findChild<QListWidget*>();
        // Inside the lambda a failed check leaves the lambda only, without choosing a line or
        // closing the dialog.
        QVERIFY(list);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(kodi))
                list->setCurrentRow(i);
        // With no button named, Return on the list makes the choice. The dialogs that set a value
        // for all lines are closed by a button instead.
        if (button.isEmpty())
            QTest::keyClick(list, Qt::Key_Return);
        else
            DialogAnswerer::click(d, button);
    });
}

QPoint headerPoint(grid::SpreadGrid& g, int col)
{
    // Grid columns count from 1 and header sections from 0, so column 9 is section 8. The result
    // is the middle of that section, in the coordinates of the header's viewport.
    QHeaderView* h = g.horizontalHeader();
    return QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
}

} // namespace

// Each test opens its own window and scripted server, so tests share nothing but the program's
// globals.
class TestUnitPages : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so a
    // window left open by one row is dealt with before the next begins.
    void init() { startBuildingTest(); }
    void cleanup()
    {
        // The test's server is gone: a line left changed is not stored as the window goes.
        if (frmBRein* w = forms::loadedInstance<frmBRein>()) {
            w->lysingBMat->rows().clearChanges();
            w->skodunBSkod->rows().clearChanges();
        }
        endBuildingTest();
    }

    // The description page reads the part's spaces at every choice, in the
    // columns its method shows and opens.
    void descriptionLoad_data()
    {
        // An empty `adferd` keeps the method the sample part comes with, which is E for part 01
        // and H for part 02. The two bool columns say whether column 20 is hidden and whether
        // columns 22 and 23 are locked.
        QTest::addColumn<QString>("mhlnr");
        QTest::addColumn<QString>("adferd");
        QTest::addColumn<bool>("dagsFalin");
        QTest::addColumn<bool>("afskriftLaest");
        QTest::addColumn<QString>("skodad");
        QTest::newRow("house E") << "01" << QString() << true << true << "03.04.2019";
        QTest::newRow("market M") << "01" << "M" << true << false << "03.04.2019";
        QTest::newRow("garage H") << "02" << QString() << false << false << "03.04.2019";
    }

    void descriptionLoad()
    {
        QFETCH(QString, mhlnr);
        QFETCH(QString, adferd);
        QFETCH(bool, dagsFalin);
        QFETCH(bool, afskriftLaest);
        QFETCH(QString, skodad);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx, mhlnr, adferd);
        QVERIFY(w);
        QVERIFY(w->tabRein->isTabEnabled(Lysing) && w->tabRein->isTabEnabled(Skodun));
        fx.server.clearReceived();
        page(*w, Lysing);
        // The key is the parcel and part run together: 100345 and 01 give 10034501. Comparing the
        // whole list also shows that nothing else was asked.
        QCOMPARE(sent(fx.server), QStringList{QStringLiteral("342 100345") + mhlnr});
        QCOMPARE(w->HelpContextID, 56);
        grid::SpreadGrid& g = *w->sprBMat;
        // Part 01 has three lines with a space key and a fourth without one, which setForAll()
        // relies on too.
        QCOMPARE(g.MaxRows(), mhlnr == QLatin1String("01") ? 4 : 2);
        QCOMPARE(g.GetText(1, 1), QStringLiteral("01-01"));
        QCOMPARE(g.GetText(8, 1), mhlnr == QLatin1String("01") ? QStringLiteral("07.11.2023")
                                                               : QStringLiteral("15.05.2020"));
        // A date cell has two forms: the text reads 07.11.2023, day first, while the value
        // underneath is 11072023, month first.
        QCOMPARE(g.cellValue(1, 8), mhlnr == QLatin1String("01") ? QStringLiteral("11072023")
                                                                 : QStringLiteral("05152020"));
        QCOMPARE(g.GetText(9, 1), QStringLiteral("7"));
        // Column 20 is filled even where the method hides it, so its text is compared for all
        // three rows.
        QCOMPARE(g.GetText(20, 1), skodad);
        // The factor arrives as 1.0000 and is shown with a decimal comma. The same form goes back
        // in the store request.
        QCOMPARE(g.GetText(23, 1), mhlnr == QLatin1String("01") ? QStringLiteral("1,0000")
                                                                : QStringLiteral("0,8500"));
        // ColHidden() answers for the column last chosen with setCol().
        g.setCol(20);
        QCOMPARE(g.ColHidden(), dagsFalin);
        for (const int c : {22, 23})
            QCOMPARE(g.cellLocked(1, c), afskriftLaest);
        for (const int c : {1, 5, 7, 8})
            QVERIFY(g.cellLocked(1, c));
        QVERIFY(!g.cellLocked(1, 9) && !g.cellLocked(1, 6));
        QCOMPARE(g.ActiveRow(), 1);

        // A new stage date is typed from scratch; Enter on the strip goes into the grid.
        const QString bstigsdags = g.GetText(10, 1);
        // The editor must open empty, not holding the old date, and Escape must bring the old date
        // back without marking the line as changed. Otherwise just looking into the cell would
        // cause a store later.
        QVERIFY(g.SetActiveCell(10, 1));
        g.setEditMode(true);
        auto* ritill = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
        QVERIFY(ritill);
        QCOMPARE(ritill->text(), QString());
        QTest::keyClick(ritill, Qt::Key_Escape);
        QCOMPARE(g.GetText(10, 1), bstigsdags);
        QVERIFY(!w->lysingBMat->rows().hasUnsavedChanges());
        w->tabRein->tabBar()->setFocus();
        QTest::keyClick(w->tabRein->tabBar(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->sprBMat);

        // Every choice of the page reads it again.
        fx.server.clearReceived();
        page(*w, Lysing);
        QCOMPARE(sent(fx.server), QStringList{QStringLiteral("342 100345") + mhlnr});
    }

    // A refused read is told once, by the request sender, and leaves the
    // grid with no rows.
    void descriptionRefused()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, Lysing);
        // The four lines are read first so that the refusal has something to clear away.
        QCOMPARE(w->sprBMat->MaxRows(), 4);
        // The new script answers the next 342 with an error. The list of boxes holds exactly one
        // text, so a second message from the page itself would fail the comparison.
        fx.server.script(on(342).error(239).text());
        fx.answerer.pushClick(Ok);
        page(*w, Lysing);
        QCOMPARE(boxTexts(fx.answerer), QStringList{QStringLiteral("sqlvilla 239")});
        // An emptied grid still counts one row here, so the blank first cell is what shows that
        // the old lines are gone.
        QCOMPARE(w->sprBMat->MaxRows(), 1);
        QCOMPARE(w->sprBMat->GetText(1, 1), QString());
    }

    // The building stage is typed only as far as a code of the table begins
    // with it; every key asks the table once.
    void stageKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("asked");
        // "B" begins all three scripted codes and "B3" begins one, so both keys are kept at the
        // cost of two requests.
        QTest::newRow("B then 3") << "B3" << "B3" << 2;
        QTest::newRow("no code begins with X") << "X" << "" << 1;
        QTest::newRow("lower case") << "b" << "" << 1;
        // No code begins with "B34", so the third key is dropped and B3 stays, but the key has
        // still been looked up: three requests.
        QTest::newRow("a third character") << "B34" << "B3" << 3;
    }

    void stageKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        QFETCH(int, asked);
        WindowFixture fx(sampleWorld() + u'\n' +
                         on(315, QStringLiteral("BSTIG2;"))
                             .row(QStringLiteral("B2;Undirstöður"))
                             .row(QStringLiteral("B3;Burðarvirki"))
                             .row(QStringLiteral("B4;Fokhelt"))
                             .text());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, Lysing);
        grid::SpreadGrid& g = *w->sprBMat;
        // The sample line already has a stage; it is cleared so that what is typed is the whole
        // beginning that gets compared.
        g.SetText(9, 1, QString());
        QVERIFY(g.SetActiveCell(9, 1));
        g.setFocus();
        fx.server.clearReceived();
        type(g, keys);
        QCOMPARE(fx.server.requestLines().count(QStringLiteral("315 BSTIG2;")), asked);
        // The total equals the number of stage requests, so typing asks for nothing besides the
        // table.
        QCOMPARE(fx.server.requestLines().size(), asked);
        // Closes the editor, so that the grid's own text is read and not what is still being
        // typed.
        g.setEditMode(false);
        QCOMPARE(g.GetText(9, 1), cell);

        // "?" opens the picker; its choice goes into the cell and marks the row.
        g.SetText(9, 1, QString());
        // Typing may have marked the row already. With the marks cleared, the check below can only
        // pass through the picker's choice.
        w->lysingBMat->rows().clearChanges();
        pickLine(fx.answerer, QStringLiteral("B4"));
        type(g, QStringLiteral("?"));
        QCOMPARE(fx.answerer.shown().constLast().form, QStringLiteral("frmBstig"));
        QCOMPARE(g.GetText(9, 1), QStringLiteral("B4"));
        QVERIFY(w->lysingBMat->rows().rowChanged(1));
    }

    // A changed line is stored as the cursor leaves it; a line with no stage
    // is stored only when the user says so, and a refused one stays changed.
    void rowStore()
    {
        // Replaces the first read with one line of known content: stage 4 from 01.06.2019 and an
        // empty column 20. The later requests can then be compared in full.
        WindowFixture fx(sampleWorld() + u'\n' +
                         on(342, QStringLiteral("10034501"))
                             .row(unitRow({{15, "01.06.2019"}, {16, "4"}, {17, "0"}, {37, ""}}))
                             .text());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, Lysing);
        grid::SpreadGrid& g = *w->sprBMat;
        g.setFocus();
        fx.server.clearReceived();
        // The "1" typed is the value already loaded in column 11. The line is stored all the same,
        // so it is the user's edit that marks a line, not a difference in the text.
        changeAndLeave(g, 11, 1, QStringLiteral("1"), Qt::Key_Down);
        // After the space key 0101 come the approval mark from column 6, then 4 and 07.11.2023,
        // then the stage and its date. Near the end stand the method letter E and the user number.
        QCOMPARE(sent(fx.server),
                 QStringList{QStringLiteral("421 1;100345;01;0101;1;4;07.11.2023;4;01.06.2019;1;2;1;3;1;1;1;0;0;;;;"
                                            "1,0000;31500000;28000000;E;312;")});
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));
        QCOMPARE(g.ActiveRow(), 2);

        // No stage: No keeps the line and asks again at the next leave.
        fx.server.clearReceived();
        // Two answers are queued for two attempts to leave. The line stays changed after No, so
        // the second key raises the question again without another edit.
        fx.answerer.pushClick(No);
        fx.answerer.pushClick(No);
        changeAndLeave(g, 9, 1, QString(), Qt::Key_Down);
        QCOMPARE(g.ActiveRow(), 1);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.ActiveRow(), 1);
        QCOMPARE(boxTexts(fx.answerer), QStringList(2, QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?")));
        QCOMPARE(fx.answerer.shown().constFirst().title, QStringLiteral("Byggingarstig"));
        QVERIFY(sent(fx.server).isEmpty());
        fx.answerer.pushClick(Yes);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.ActiveRow(), 2);
        QCOMPARE(sent(fx.server).size(), 1);
        // With Yes the stage goes as an empty field between the two dates, and the stage date is
        // kept.
        QVERIFY(sent(fx.server).constFirst().contains(QLatin1String(";07.11.2023;;01.06.2019;")));

        // The approval mark takes 0, 1 or a blank.
        fx.server.clearReceived();
        // The line is entered again with its stage still empty. The mark's message appears and no
        // box is queued, so the bad mark must stop the line before the stage question could come
        // up.
        changeAndLeave(g, 6, 1, QStringLiteral("2"), Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Aðeins 1 eða 0 leyfilegt"));
        QCOMPARE(g.ActiveRow(), 1);
        QVERIFY(sent(fx.server).isEmpty());

        // A refused store keeps the line changed: leaving it again sends again.
        g.SetText(9, 1, QStringLiteral("4"));
        g.userSetText(1, 6, QStringLiteral("0"));
        // From here the server answers a 421 that begins with "1;" with status 7. Each of the two
        // Down keys must then send the same line, and the cursor must stay on row 1.
        fx.server.script(onMatch(421, QStringLiteral("^1;")).status(7).text());
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.ActiveRow(), 1);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(fx.server.requestLines().count(QStringLiteral("421 1;100345;01;0101;0;4;07.11.2023;4;01.06.2019;1;2;1;"
                                                               "3;1;1;1;0;0;;;;1,0000;31500000;28000000;E;312;")),
                 2);
        QVERIFY(w->lysingBMat->rows().rowChanged(1));
    }

    // Leaving the page, or closing the window, stores the changed line
    // before anything reads the page again.
    void leavingStores_data()
    {
        QTest::addColumn<int>("sida");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("store");
        // The number expected depends on the page: 421 stores a description line and 587 an
        // inspection line.
        QTest::newRow("description, other page") << int(Lysing) << false << 421;
        QTest::newRow("description, closing") << int(Lysing) << true << 421;
        QTest::newRow("inspection, other page") << int(Skodun) << false << 587;
        QTest::newRow("inspection, closing") << int(Skodun) << true << 587;
    }

    void leavingStores()
    {
        QFETCH(int, sida);
        QFETCH(bool, close);
        QFETCH(int, store);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, sida);
        grid::SpreadGrid& g = sida == Lysing ? *w->sprBMat : *w->sprBSkod;
        // Column 11 can be edited on both pages and takes "1" on both, so one edit serves all four
        // rows.
        QVERIFY(g.SetActiveCell(11, 1));
        g.setFocus();
        // Focus may arrive a moment later, and leaving the cell means little unless the grid
        // really had it.
        QTRY_VERIFY(g.hasFocus());
        g.userSetText(1, 11, QStringLiteral("1"));
        fx.server.clearReceived();
        if (close) {
            w->close();
            QCoreApplication::processEvents();
        } else {
            // A real click on the tab moves the focus as a user's click does, which a call to
            // setCurrentIndex() would not.
            QTest::mouseClick(w->tabRein->tabBar(), Qt::LeftButton, {}, w->tabRein->tabBar()->tabRect(0).center());
        }
        QList<int> numbers = fx.server.requestNumbers();
        QVERIFY(!numbers.isEmpty());
        // The store must come before any other request, or a fresh read would bring back the old
        // line. The count then rules out the same line being stored twice.
        QCOMPARE(numbers.first(), store);
        QCOMPARE(numbers.count(store), 1);
    }

    // The right button on column 9's header sets one stage for every line
    // with a space key, each stored; "Hætta við" sets nothing.
    void setForAll_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("stored");
        // `stored` also serves as a yes or no below: 3 means the stage was set, and 0 means that
        // the lines are as they were read.
        QTest::newRow("chosen") << QStringLiteral("&Staðfesta") << 3;
        QTest::newRow("cancelled") << QStringLiteral("Hætta við") << 0;
    }

    void setForAll()
    {
        QFETCH(QString, button);
        QFETCH(int, stored);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, Lysing);
        grid::SpreadGrid& g = *w->sprBMat;
        fx.server.clearReceived();
        pickLine(fx.answerer, QStringLiteral("4: Fokheld bygging"), button);
        QTest::mousePress(g.horizontalHeader()->viewport(), Qt::RightButton, {}, headerPoint(g, 9));
        QCOMPARE(fx.answerer.shown().constLast().form, QStringLiteral("frmMStilla"));
        QCOMPARE(fx.answerer.shown().constLast().title, QStringLiteral("Stilla byggingarstig fyrir allar línur"));
        QStringList got = sent(fx.server);
        // The stage table is asked for before the picker shows, so this request comes first even
        // when the choice is cancelled.
        QCOMPARE(got.takeFirst(), QStringLiteral("315 BSTIG2;"));
        QCOMPARE(got.size(), stored);
        // The fourth line has no space key, so there is nothing to store it under; it gets no
        // request and its stage stays blank.
        const QStringList keys{"0101", "0102", "0201"};
        for (int i = 0; i < stored; ++i) {
            QVERIFY2(got[i].startsWith(QStringLiteral("421 1;100345;01;") + keys[i] + u';'), qPrintable(got[i]));
            // The stage between the two dates has become 4, while the stage date 10.09.1998 is
            // sent as it was read.
            QVERIFY2(got[i].contains(QLatin1String(";07.11.2023;4;10.09.1998;")), qPrintable(got[i]));
        }
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(g.GetText(9, r), stored ? QStringLiteral("4") : QStringLiteral("7"));
        QCOMPARE(g.GetText(9, 4), QString());
        // Holds both ways: the chosen stage is stored at once, and a cancelled choice marks no
        // line.
        QVERIFY(!w->lysingBMat->rows().hasUnsavedChanges());
    }

    // A double click on a stage opens the picker, as "?" does.
    void doubleClickPicksStage()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, Lysing);
        grid::SpreadGrid& g = *w->sprBMat;
        pickLine(fx.answerer, QStringLiteral("5: Tilbúin"));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 9));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 9));
        // The picker may come up after the mouse event has returned, so the test waits for it.
        QTRY_COMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().constFirst().form, QStringLiteral("frmBstig"));
        QCOMPARE(g.GetText(9, 2), QStringLiteral("5"));
        QVERIFY(w->lysingBMat->rows().rowChanged(2));
    }

    // The register copy: both pages locked, and no stage set for all lines.
    void readOnlyPages()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        // Must follow vinna(), which sets it to 1, and come before the window is opened.
        core::gVirkurGrunnur = 0;
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        for (const int sida : {Lysing, Skodun}) {
            page(*w, sida);
            grid::SpreadGrid& g = sida == Lysing ? *w->sprBMat : *w->sprBSkod;
            QCOMPARE(g.MaxRows(), 4);
            // Goes through each cell of both grids, hidden columns included, and names the first
            // one found open.
            for (int r = 1; r <= g.MaxRows(); ++r)
                for (int c = 1; c <= g.MaxCols(); ++c)
                    QVERIFY2(g.cellLocked(r, c), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
        }
        page(*w, Lysing);
        fx.server.clearReceived();
        QTest::mousePress(w->sprBMat->horizontalHeader()->viewport(), Qt::RightButton, {},
                          headerPoint(*w->sprBMat, 9));
        // An empty log means that not even the stage table was asked for, so the header click
        // stopped before the picker.
        QVERIFY(sent(fx.server).isEmpty());
        // The value is global and outlives the test, so it is put back. If a check above fails,
        // this line is not reached, and vinna() sets it again in the tests that call it.
        core::gVirkurGrunnur = 1;
    }

    // The inspection page of a part valued "E": the lines of 343, a space
    // not inspected with its key and use only.
    void inspectionLoad()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        fx.server.clearReceived();
        page(*w, Skodun);
        QCOMPARE(sent(fx.server), QStringList{QStringLiteral("343 10034501")});
        QCOMPARE(w->HelpContextID, 57);
        grid::SpreadGrid& g = *w->sprBSkod;
        QVERIFY(g.isVisible());
        QCOMPARE(g.MaxRows(), 4);
        // The cursor starts on column 6, the date, although that cell is locked for this method.
        QCOMPARE(g.ActiveCol(), 6);
        QCOMPARE(g.ActiveRow(), 1);
        QStringList row1, row3;
        for (int c = 1; c <= 17; ++c) {
            row1 << g.GetText(c, 1);
            row3 << g.GetText(c, 3);
        }
        // Joining the 17 cells makes a missing or shifted column visible at once. Here the
        // inspection date is shown with slashes, unlike the dates of the description page.
        QCOMPARE(row1.join(u'|'), QStringLiteral("01-01|1|01-01|012|Íbúð|03/04/2019|4|2B|11A||2|2B|2|022B|061B|1212B|2"));
        // The 0 in column 2 goes with a line that has no inspection: its key and use fill columns
        // 1 to 5, and the twelve columns from the date on are blank.
        QCOMPARE(row3.join(u'|'), QStringLiteral("02-01|0|01-01|072|Geymsla||||||||||||"));
        for (int c = 1; c <= 6; ++c)
            QVERIFY(g.cellLocked(1, c));
        QVERIFY(!g.cellLocked(1, 7));

        // The coded cells are typed in a font of fixed pitch; the keys are not.
        for (const auto& [col, fast] : {std::pair{8, true}, std::pair{7, false}}) {
            QVERIFY(g.SetActiveCell(col, 2));
            g.setEditMode(true);
            QWidget* ritill = g.indexWidget(g.currentIndex());
            QVERIFY(ritill);
            // QFontInfo tells of the font actually in use, where QFont would only tell what was
            // requested.
            QCOMPARE(QFontInfo(ritill->font()).fixedPitch(), fast);
            g.setEditMode(false);
        }
        // Leaving for tab 0 must hide the grid as well, not just cover it.
        w->tabRein->setCurrentIndex(0);
        QVERIFY(g.isHidden());
    }

    // Each coded cell is checked as it is left: quality before condition;
    // the fittings' condition only warns.
    void inspectionChecks_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("texti");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stored");
        // A code is a quality followed by a condition letter: "2C" is quality 2 in condition C.
        // The message tells which half was refused, so "4C" fails on quality and "2E" on
        // condition.
        QTest::newRow("windows 2C") << 8 << "2C" << "Færsla uppfærð" << true;
        QTest::newRow("windows 4C") << 8 << "4C" << "Gæði ekki rétt" << false;
        QTest::newRow("windows 2E") << 8 << "2E" << "Ástand ekki rétt" << false;
        // Typed only in part: the condition is missing, not blank.
        QTest::newRow("windows 2, no condition") << 8 << "2" << "Ástand ekki rétt" << false;
        QTest::newRow("doors 1+, no condition") << 9 << "1+" << "Ástand ekki rétt" << false;
        QTest::newRow("floors 3, no condition") << 12 << "3" << "Ástand ekki rétt" << false;
        // The quality of doors can take two characters, so in "1+B" the condition is the third.
        QTest::newRow("doors 1+B") << 9 << "1+B" << "Færsla uppfærð" << true;
        // Condition E stops a windows cell but not the fittings, where the warning is shown and
        // the line is stored after it.
        QTest::newRow("fittings 122E") << 14 << "122E" << "Færsla uppfærð" << true;
        QTest::newRow("sanitary unchecked") << 16 << "999ZZ" << "Færsla uppfærð" << true;
        QTest::newRow("electrical 5") << 17 << "5" << "Gæði ekki rétt" << false;
    }

    void inspectionChecks()
    {
        QFETCH(int, col);
        QFETCH(QString, texti);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, Skodun);
        grid::SpreadGrid& g = *w->sprBSkod;
        g.setFocus();
        fx.server.clearReceived();
        // The status panel holds just the latest text, and the fittings' warning is soon replaced
        // by the message of the store. The recording link keeps each text in order.
        RecordingLink link;
        core::setMainWindowLink(&link);
        changeAndLeave(g, col, 1, texti, Qt::Key_Down);
        // The link is a local object, so it is taken out again before any check can return early
        // and leave the program pointing at it.
        core::setMainWindowLink(nullptr);
        QStringList messages;
        // "panel:" is six characters long; a longer event carries a text, and those that merely
        // clear the panel are passed over.
        for (const QString& e : link.events)
            if (e.startsWith(QLatin1String("panel:")) && e.size() > 6)
                messages << e.mid(6);
        // A stored line lets the cursor go on to row 2, while a refused one holds it on row 1.
        QCOMPARE(g.ActiveRow(), stored ? 2 : 1);
        QCOMPARE(fx.server.requestNumbers().count(587), stored ? 1 : 0);
        // For the fittings the warning must come first and the message of the store last.
        if (col == 14)
            QCOMPARE(messages.first(), QStringLiteral("Ástand ekki rétt"));
        QCOMPARE(messages.last(), message);
    }

    // A line not yet inspected is stored with its date empty and shows none:
    // no day is made up for it (it once went as 1 January 1970).
    void inspectionEmptyDate()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        page(*w, Skodun);
        grid::SpreadGrid& g = *w->sprBSkod;
        g.setFocus();
        fx.server.clearReceived();
        // The cursor leaves upwards from row 2, so the checks below also cover a line left in that
        // direction.
        changeAndLeave(g, 8, 2, QStringLiteral("2C"), Qt::Key_Up);
        QCOMPARE(sent(fx.server),
                 QStringList{QStringLiteral("587 100345;01;0102;;3;2C;11A;;1;1A;1;021A;081A;1211A;1;312;")});
        QCOMPARE(g.GetText(6, 2), QString());
        QCOMPARE(g.cellValue(2, 6), QString());
        QCOMPARE(g.ActiveRow(), 1);
    }

    // Method "B": its own layout, 344 by the floors' land number, the yes/no
    // characters checked one by one, condition A to D, stored with 590.
    void inspectionMethodB()
    {
        // The sample part is given method B below, and the sample data is extended with the lines
        // of 344 and an accepting answer to 590. The second line is one without an inspection.
        WindowFixture fx(sampleWorld() + u'\n' +
                         (on(344, QStringLiteral("10034502"))
                              .row(QStringLiteral("0101;1;0201;021;Bílskúr;2001;01;01;020101;1;;03/04/2019;1;1;"
                                                  "101;1;1;1;2;12;12;A"))
                              .row(QStringLiteral("0102;0;0201;021;Geymsla;&&")) +
                          onMatch(590, QStringLiteral("^100345;02;")).status(0))
                             .text());
        vinna();
        frmBRein* w = openUnits(fx, QStringLiteral("02"), QStringLiteral("B"));
        QVERIFY(w);
        // Confirms that the method was really changed, since openUnits() does not complain when no
        // item matches.
        QVERIFY(w->txtPTegmat->text().startsWith(u'B'));
        fx.server.clearReceived();
        page(*w, Skodun);
        QCOMPARE(sent(fx.server), QStringList{QStringLiteral("344 10034502")});
        QCOMPARE(w->HelpContextID, 58);
        grid::SpreadGrid& g = *w->sprBSkod;
        QCOMPARE(g.GetText(6, 1), QStringLiteral("2001"));
        QCOMPARE(g.GetText(7, 1), QStringLiteral("03/04/2019"));
        QCOMPARE(g.GetText(10, 1), QStringLiteral("101"));
        QCOMPARE(g.GetText(17, 1), QStringLiteral("A"));
        QCOMPARE(g.GetText(5, 2), QStringLiteral("Geymsla"));
        QCOMPARE(g.GetText(6, 2), QString());
        // In this layout the date is in column 7 and open, whereas the method E page has it locked
        // in column 6.
        QVERIFY(g.cellLocked(1, 6) && !g.cellLocked(1, 7));
        g.setFocus();

        // The date is typed from scratch.
        QVERIFY(g.SetActiveCell(7, 1));
        g.setEditMode(true);
        auto* ritill = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(ritill);
        QCOMPARE(ritill->text(), QString());
        QTest::keyClick(ritill, Qt::Key_Escape);

        fx.server.clearReceived();
        const int beeps = core::beepCount();
        // Column 10 holds three marks in one cell. The 2 in the middle of "121" is enough to
        // refuse it, with one beep.
        changeAndLeave(g, 10, 1, QStringLiteral("121"), Qt::Key_Down);
        QCOMPARE(core::beepCount() - beeps, 1);
        QCOMPARE(status(), QStringLiteral("Aðeins 1 eða 0 leyfilegt"));
        QCOMPARE(g.ActiveRow(), 1);
        // Puts an acceptable value back, so that the next refusal can come from column 17 alone.
        g.userSetText(1, 10, QStringLiteral("101"));
        changeAndLeave(g, 17, 1, QStringLiteral("E"), Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Ástand ekki rétt"));
        QCOMPARE(g.ActiveRow(), 1);
        // Covers both refusals above: neither the bad marks nor the bad condition sent anything.
        QVERIFY(sent(fx.server).isEmpty());
        changeAndLeave(g, 17, 1, QStringLiteral("D"), Qt::Key_Down);
        // The log was last cleared before the first refusal, so this single 590 is all that three
        // attempts to leave have sent.
        QCOMPARE(sent(fx.server),
                 QStringList{QStringLiteral("590 100345;02;0101;2001;03/04/2019;1;1;101;1;1;1;2;12;12;D;312;")});
        QCOMPARE(g.ActiveRow(), 2);
    }

    // A part valued by hand has no inspection grid: the page says so and asks nothing.
    void inspectionHandValued()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        // Part 02 keeps its own method here, which the message below names as H.
        frmBRein* w = openUnits(fx, QStringLiteral("02"));
        QVERIFY(w);
        fx.server.clearReceived();
        // The answer has to be waiting before the page is chosen, since choosing it raises the
        // box.
        fx.answerer.pushClick(Ok);
        page(*w, Skodun);
        QCOMPARE(boxTexts(fx.answerer),
                 QStringList{QStringLiteral("Engin vélmatsgögn fyrir matsaðferð = H: Handmat")});
        QVERIFY(w->sprBSkod->isHidden());
        QVERIFY(sent(fx.server).isEmpty());
    }

    // The road a user takes: the working list, part 01's units, the stage of
    // all lines from column 9's header, the building menu of a line, and an
    // inspection line stored as the cursor leaves it.
    void roadFromTheWorkingList()
    {
        // The client brings its own server and main window, so neither WindowFixture nor vinna()
        // is used; the parcel is chosen by clicking through the lists.
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        click(forms::instance<search::frmLeit>().butVinnug[0]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        int row = 0;
        // The row is looked up by parcel number instead of assumed, and the loop ends at the first
        // match. Rows count from 1, so 0 can stand for "not found".
        for (int r = 1; r <= listi->sprLand->MaxRows() && !row; ++r)
            if (listi->sprLand->GetText(parcels::colLandnr, r) == QLatin1String("100345"))
                row = r;
        QVERIFY(row > 0);
        QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*listi->sprLand, row, parcels::colHeiti));
        click(listi->Command1);
        valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub && hub->isVisible());
        // Opening the working copy raises a box, answered here in advance.
        client.answerer.pushClick(Ok);
        click(hub->butVinnug);
        int part = 0;
        for (int r = 1; r <= hub->sprVMhl->MaxRows() && !part; ++r)
            if (hub->sprVMhl->GetText(valuation::colMhlnr, r) == QLatin1String("01"))
                part = r;
        QVERIFY(part > 0);
        // Clicking the line makes it the chosen part, which the button then opens.
        QTest::mouseClick(hub->sprVMhl->viewport(), Qt::LeftButton, {}, cellCentre(*hub->sprVMhl, part, 2));
        click(hub->butSkra);
        QVERIFY(buildingWindow() && buildingWindow()->isVisible());
        click(buildingWindow()->butRein);
        frmBRein* w = forms::loadedInstance<frmBRein>();
        QVERIFY(w && w->isVisible());

        // "&Lýsing", then the stage of every line from column 9's header.
        QTest::mouseClick(w->tabRein->tabBar(), Qt::LeftButton, {}, w->tabRein->tabBar()->tabRect(Lysing).center());
        grid::SpreadGrid& lysing = *w->sprBMat;
        QCOMPARE(lysing.GetText(9, 1), QStringLiteral("7"));
        client.srv.clearReceived();
        pickLine(client.answerer, QStringLiteral("4: Fokheld bygging"), QStringLiteral("&Staðfesta"));
        QTest::mousePress(lysing.horizontalHeader()->viewport(), Qt::RightButton, {}, headerPoint(lysing, 9));
        QCOMPARE(client.srv.requestNumbers().count(421), 3);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(lysing.GetText(9, r), QStringLiteral("4"));
        // Waits until the picture has at least eight colours, a sign that the window has been
        // painted and not left blank, before the screenshot is kept.
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("frmBRein-lysing.png"));

        // The right button on a line pops up the building menu for its space.
        QMenu* menu = client.mat->findChild<QMenu*>(QStringLiteral("mnuBygg"));
        QVERIFY(menu);
        QTest::mouseRelease(lysing.viewport(), Qt::RightButton, {}, cellCentre(lysing, 2, 5));
        QTRY_VERIFY(menu->isVisible());
        // The menu is closed again so that it does not catch the clicks that follow.
        menu->hide();
        QCOMPARE(records::gValinnMatshluti.Landnr, QStringLiteral("100345"));
        QCOMPARE(records::gValinnMatshluti.Mhlnr, QStringLiteral("01"));
        QCOMPARE(records::gValinnMatshluti.Haed, QStringLiteral("01"));
        QCOMPARE(records::gValinnMatshluti.Numer, QStringLiteral("02"));

        // "S&koðun": the windows of the second flat typed, stored as the cursor leaves the line.
        QTest::mouseClick(w->tabRein->tabBar(), Qt::LeftButton, {}, w->tabRein->tabBar()->tabRect(Skodun).center());
        grid::SpreadGrid& skodun = *w->sprBSkod;
        QVERIFY(skodun.isVisible());
        QTest::mouseClick(skodun.viewport(), Qt::LeftButton, {}, cellCentre(skodun, 2, 8));
        QCOMPARE(skodun.ActiveCol(), 8);
        client.srv.clearReceived();
        // The first key opens the cell's editor and the second goes into it, as type() follows the
        // focus.
        type(skodun, QStringLiteral("2C"));
        // The key goes to whatever has the focus, which is the open editor, so this also checks
        // that Up leaves the cell from within it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTRY_COMPARE(skodun.ActiveRow(), 1);
        // The same line and request as in inspectionEmptyDate(), reached this time by mouse and
        // keys alone: the date stays empty here too.
        QCOMPARE(client.srv.requestLines(),
                 QStringList{QStringLiteral("587 100345;01;0102;;3;2C;11A;;1;1A;1;021A;081A;1211A;1;312;")});
        QCOMPARE(skodun.GetText(6, 2), QString());
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("frmBRein-skodun.png"));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestUnitPages)
#include "tst_unitpages.moc"
