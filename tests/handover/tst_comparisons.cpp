// What a confirmation would change: the component changes appended to the
// check list, and the properties of the working database beside the
// register's with the changes of a clicked line.

#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/gridroutines.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "handover/comparisons.h"
#include "handover/handoverprep.h"
#include "parcels/parceltests.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using handover::frmSamanburdurRBVEignir;
using Dalkur = frmSamanburdurRBVEignir::Dalkur;

namespace {

// Blue is the colour expected on a check-list line that reports a change, Red the one on a
// property line that has changes. Both are compared as exact colours, so another shade would fail
// the cases.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// A property line of request 641: kind, line number, property, MHE, description.
QString eign(const QString& kind, const QString& numer, const QString& eignin, const QString& mhe,
             const QString& lysing)
{
    // The one call of arg with all five texts fills the places in a single pass, so a percent sign
    // inside a text is not taken for a place. For example V, A1, A, 01-0102 and Geymsla give
    // "V;A1;A;01-0102;;Geymsla;;;;;;;;": the fifth field is left empty and the description is the
    // sixth.
    return QStringLiteral("%1;%2;%3;%4;;%5;;;;;;;;").arg(kind, numer, eignin, mhe, lysing);
}

// Flattens each item to one string so that a whole list compares at once: key, equals sign, text,
// then a bar and the look if there is one. A bold heading reads "K2=Stofnhlutabreytingar|bold" and
// a blank plain line "K1=". Only bold and blue are told, so other colours have to be checked
// apart. Items count from 1.
QStringList items(const grid::ListView& l)
{
    QStringList out;
    for (int i = 1; i <= l.Count(); ++i) {
        const grid::ListItem* it = l.Item(i);
        QString look = it->Bold() ? QStringLiteral("bold") : QString();
        if (it->ForeColor() == Blue)
            look += QStringLiteral("blue");
        out << it->Key() + u'=' + it->Text() + (look.isEmpty() ? QString() : u'|' + look);
    }
    return out;
}

// Takes the column before the row, as GetText does, while cellForeColor and cellCentre take the
// row first. Mixing the two orders compiles, since both are plain numbers, and reads another cell.
QString cell(grid::SpreadGrid* g, int col, int row)
{
    return g->GetText(col, row);
}

} // namespace

// Each case scripts the server's answer to request 640 (components) or 641 (properties) in a
// WindowFixture, runs the comparison, and reads the result back from the list or the grids. The
// script must be in place before the comparison is called.
class TestComparisons : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each case and each data row, also when a check failed midway.
    // Without it a later case could find the window of an earlier one through loadedInstance.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // The component section by the server's answer; its keys go on from
    // the items the list already holds.
    void componentSection_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<int>("result");
        // Error 100 is the answer that stands for no change: a blank line, the heading and a line
        // saying so, with result 0.
        QTest::newRow("no change (100)")
            << QString(on(640, QStringLiteral("100345;")).error(100)) << 0
            << QStringList{"K1=", "K2=Stofnhlutabreytingar|bold", "K3=Engin breyting á stofnhluta"} << 0;
        // An end marker as the first row still gives the heading, but neither the blank line nor
        // the text for no change.
        QTest::newRow("end at once") << QString(on(640, QStringLiteral("100345;")).row(QStringLiteral("&&")))
                                     << 0 << QStringList{"K1=Stofnhlutabreytingar|bold"} << 0;
        // The first field marks a change, the second the level. "0;2;Bílskúr;" is indented by four
        // spaces and stays plain; "1;1;Matshluti 02;" is not indented, turns blue and makes the
        // result -1. The row after "&&" must not be added.
        QTest::newRow("a change, after two items")
            << QString(on(640, QStringLiteral("100345;"))
                           .row(QStringLiteral("0;2;Bílskúr;"))
                           .row(QStringLiteral("1;1;Matshluti 02;"))
                           .row(QStringLiteral("&&"))
                           .row(QStringLiteral("1;1;Ekki lesin;")))
            << 2 << QStringList{"K3=Stofnhlutabreytingar|bold", "K4=    Bílskúr", "K5=Matshluti 02|blue"} << -1;
        QTest::newRow("lines without a change, no end marker")
            << QString(on(640, QStringLiteral("100345;")).row(QStringLiteral("0;1;Lóð;")))
            << 0 << QStringList{"K1=Stofnhlutabreytingar|bold", "K2=Lóð"} << 0;
        // An answer with no rows and no error adds nothing at all, not even the heading, unlike
        // the end marker alone.
        QTest::newRow("no rows") << QString(on(640, QStringLiteral("100345;"))) << 0 << QStringList{} << 0;
    }
    void componentSection()
    {
        QFETCH(QString, scenario);
        QFETCH(int, before);
        QFETCH(QStringList, added);
        QFETCH(int, result);
        WindowFixture fx(scenario);
        // The section is reached through its opener key below, so the openers must be registered
        // in each run; cleanup clears them again.
        handover::registerHandoverWindows();
        grid::ListView list;
        list.AddColumnHeader(QString(), 5000);
        // Fills the list with K1 up to K<before>, so with two items the section has to go on at K3
        // and not use a key twice.
        for (int i = 1; i <= before; ++i)
            list.Add(QStringLiteral("K%1").arg(i), QStringLiteral("fyrir"));
        bool heading = false;
        // Starts at a value that is neither 0 nor -1, so an opener that never wrote its result
        // would fail the check.
        int changed = 7;
        QVERIFY(forms::open(forms::keys::BeraSamanStofnhluta, &list, QStringLiteral("100345"), &heading, &changed));
        QCOMPARE(changed, result);
        QCOMPARE(items(list).mid(before), added);
        // items() names no colour but blue, so this catches a line given some other one: a line
        // without a change must have no colour set.
        for (int i = before + 1; i <= list.Count(); ++i)
            if (list.Item(i)->ForeColor() != Blue)
                QVERIFY(!list.Item(i)->ForeColor().isValid());
    }

    // The properties side by side: each grid's first opening line on row 1,
    // a line that does not open a property one row down, the change kept
    // whole with its line and the line red; a click shows the changes, a
    // right click on the register scrolls both grids to the property. A
    // refused comparison of another parcel then shows nothing of this one.
    void properties()
    {
        // A property line opens its property when its own number equals the property's, as A does;
        // A1 belongs to A without opening it. The two rows that follow A1 start with a number and
        // so become its changes.
        ServerScript rows = on(641, QStringLiteral("100345;"))
                                .row(eign("V", "A", "A", "01-0101", "Einbýlishús"))
                                .row(eign("V", "A1", "A", "01-0102", "Geymsla"))
                                .row(QStringLiteral("3;Birt flatarmál breytt úr 12,0 í 14,5;"))
                                .row(QStringLiteral("9;Notkun breytt;"));
        // The number is padded to two digits, P01 to P40. Each opens its own property, so P01
        // lands on row 3 and P40 on row 42.
        for (int i = 1; i <= 40; ++i) {
            const QString p = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
            rows.row(eign("V", p, p, "02-0101", QStringLiteral("Eign ") + p));
        }
        rows.row(QStringLiteral("W;Ekki lína;")).row(QStringLiteral("1;Á ekki við;"));
        rows.row(eign("L", "A", "A", "01-0101", "Einbýlishús"));
        // The register gets two lines for each property, the second a part such as P01a, so the
        // same property sits on different rows in the two grids and the scrolling has to search
        // for it.
        for (int i = 1; i <= 30; ++i) {
            const QString p = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
            rows.row(eign("L", p, p, "02-0101", QStringLiteral("Eign ") + p));
            rows.row(eign("L", p + u'a', p, "02-0102", QStringLiteral("Hluti ") + p));
        }
        // The line after the end marker would be a 62nd register row if it were read.
        rows.row(QStringLiteral("&&")).row(eign("L", "Z", "Z", "", "Ekki lesin"));
        WindowFixture fx(rows + on(641, QStringLiteral("100350;")).error(100));
        handover::BeraSamanEignir(QStringLiteral("100345"));
        auto* w = forms::loadedInstance<frmSamanburdurRBVEignir>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("100345 - Samanburður á eignum í RB og vinnugrunni"));
        grid::SpreadGrid* v = w->sprVinnugr;
        grid::SpreadGrid* rb = w->sprRB;
        // Two lines for A and forty properties make 42; the register has one line for A and thirty
        // pairs, which makes 61.
        QCOMPARE(v->MaxRows(), 42);
        QCOMPARE(rb->MaxRows(), 61);
        QCOMPARE(cell(v, Dalkur::Fastnum, 1), QStringLiteral("A"));
        // A line that does not open its property leaves the number column blank, and the hidden
        // Hopur column still says which property it belongs to.
        QCOMPARE(cell(v, Dalkur::Fastnum, 2), QString());
        QCOMPARE(cell(v, Dalkur::Mhe, 2), QStringLiteral("01-0102"));
        QCOMPARE(cell(v, Dalkur::Hopur, 2), QStringLiteral("A"));
        QCOMPARE(cell(v, Dalkur::Fjoldi, 1), QStringLiteral("0"));
        QCOMPARE(cell(v, Dalkur::Fjoldi, 2), QStringLiteral("2"));
        // The hidden cell keeps the row as the server sent it, with its leading field and
        // semicolons; these are taken off only when the changes are shown.
        QCOMPARE(cell(v, Dalkur::FyrstaBreyting, 2), QStringLiteral("3;Birt flatarmál breytt úr 12,0 í 14,5;"));
        QCOMPARE(v->cellForeColor(2, Dalkur::Lysing), Red);
        QVERIFY(v->cellForeColor(1, Dalkur::Lysing) != Red);
        // Rows of any other kind are changes of the line before them.
        QCOMPARE(cell(v, Dalkur::Fastnum, 42), QStringLiteral("P40"));
        QCOMPARE(cell(v, Dalkur::Fjoldi, 42), QStringLiteral("2"));
        QCOMPARE(cell(v, Dalkur::FyrstaBreyting, 42), QStringLiteral("W;Ekki lína;"));
        QCOMPARE(v->cellForeColor(42, Dalkur::Lysing), Red);
        QCOMPARE(cell(v, Dalkur::Fjoldi, 41), QStringLiteral("0"));
        QCOMPARE(cell(rb, Dalkur::Fastnum, 1), QStringLiteral("A"));
        QCOMPARE(cell(rb, Dalkur::Fastnum, 2), QStringLiteral("P01"));
        QCOMPARE(cell(rb, Dalkur::Fastnum, 3), QString());
        QCOMPARE(cell(rb, Dalkur::Hopur, 3), QStringLiteral("P01"));
        // ColHidden answers for the current column, so setCol must come first. From Hopur on the
        // columns hold working data and none may show.
        for (int c = Dalkur::Hopur; c <= v->MaxCols(); ++c) {
            v->setCol(c);
            QVERIFY(v->ColHidden());
        }

        // The clicks below go to positions in the viewport, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCentre(*v, 2, Dalkur::Lysing));
        QCOMPARE(w->sprBreytingar->MaxRows(), 2);
        // The clicked row has a blank number cell, yet its changes are listed under A, the
        // property it belongs to.
        QCOMPARE(cell(w->sprBreytingar, 1, 1), QStringLiteral("A"));
        QCOMPARE(cell(w->sprBreytingar, 2, 1), QStringLiteral("01-0102"));
        QCOMPARE(cell(w->sprBreytingar, 3, 1), QStringLiteral("Birt flatarmál breytt úr 12,0 í 14,5"));
        QCOMPARE(cell(w->sprBreytingar, 3, 2), QStringLiteral("Notkun breytt"));
        QCOMPARE(w->Label3->text(), QStringLiteral("Vinnugrunnur"));
        saveScreenshot(*w, QStringLiteral("frmSamanburdurRBVEignir.png"));
        QVERIFY(colourCount(w->grab().toImage(), 6) >= 6);

        // The right click on a part line of P20 in the register.
        rb->setTopRow(36);
        QCOMPARE(rb->TopRow(), 36);
        // A takes row 1 and P01 starts on row 2, so P20 starts on 2 + 19 * 2 = 40 and its part
        // line is row 41. The grid was scrolled to row 36 beforehand to bring that row into view
        // for the click.
        const int partRow = 2 + 19 * 2 + 1;
        QCOMPARE(cell(rb, Dalkur::Hopur, partRow), QStringLiteral("P20"));
        QTest::mouseClick(rb->viewport(), Qt::RightButton, {}, cellCentre(*rb, partRow, Dalkur::Lysing));
        QCOMPARE(w->Label3->text(), QStringLiteral("Merkjabók"));
        QCOMPARE(w->sprBreytingar->MaxRows(), 0);
        // Both grids go to the line that opens P20 and not to the clicked part: row 40 in the
        // register, and row 2 + 20 = 22 in the working database.
        QCOMPARE(rb->TopRow(), partRow - 1);
        QCOMPARE(v->TopRow(), 22);
        QCOMPARE(cell(v, Dalkur::Fastnum, 22), QStringLiteral("P20"));

        // The second comparison reuses the loaded window, so the title must change and all three
        // grids must be emptied of the first parcel's rows.
        handover::BeraSamanEignir(QStringLiteral("100350"));
        QCOMPARE(forms::loadedInstance<frmSamanburdurRBVEignir>(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("100350 - Samanburður á eignum í RB og vinnugrunni"));
        for (grid::SpreadGrid* g : {w->sprVinnugr, w->sprRB, w->sprBreytingar})
            QCOMPARE(g->DataRowCnt(), 0);
        click(w->Command1);
        QVERIFY(!forms::loadedInstance<frmSamanburdurRBVEignir>());
    }

    // Working-database lines again after the register's: the first of them
    // is written over the line it left off at, whose later changes stay
    // beside the new line's own.
    void workingLinesAgain()
    {
        WindowFixture fx(on(641, QStringLiteral("100345;"))
                             .row(eign("V", "A", "A", "01-0101", "Einbýlishús"))
                             .row(QStringLiteral("3;Fyrsta;"))
                             .row(QStringLiteral("5;Önnur;"))
                             .row(eign("L", "B", "B", "01-0101", "Íbúð"))
                             .row(eign("V", "C", "C", "02-0101", "Geymsla"))
                             .row(QStringLiteral("9;Þriðja;"))
                             .row(eign("V", "C1", "C", "02-0102", "Hluti"))
                             .row(QStringLiteral("&&")));
        handover::BeraSamanEignir(QStringLiteral("100345"));
        auto* w = forms::loadedInstance<frmSamanburdurRBVEignir>();
        QVERIFY(w);
        grid::SpreadGrid* v = w->sprVinnugr;
        QCOMPARE(v->MaxRows(), 2);
        QCOMPARE(v->MaxCols(), int(Dalkur::FyrstaBreyting) + 1);
        QStringList first, second;
        for (int c = 1; c <= v->MaxCols(); ++c) {
            first << cell(v, c, 1);
            second << cell(v, c, 2);
        }
        // C takes over row 1 with its count started afresh: "9;Þriðja;" replaces "3;Fyrsta;" in
        // the first change column and the count is 1, while "5;Önnur;" stays in the second.
        QCOMPARE(first, (QStringList{"C", "02-0101", "Geymsla", "C", "1", "9;Þriðja;", "5;Önnur;"}));
        QCOMPARE(second, (QStringList{"", "02-0102", "Hluti", "C", "0", "", ""}));
        QCOMPARE(v->cellForeColor(1, Dalkur::Lysing), Red);
        QVERIFY(v->cellForeColor(2, Dalkur::Lysing) != Red);
        QCOMPARE(w->sprRB->MaxRows(), 1);
        QCOMPARE(cell(w->sprRB, Dalkur::Fastnum, 1), QStringLiteral("B"));
    }

    // A line of a dozen changes keeps each in a hidden column of its own and
    // counts them in two digits; clicking it lists them all in order.
    void manyChanges()
    {
        ServerScript rows = on(641, QStringLiteral("100345;")).row(eign("V", "A", "A", "01-0101", "Einbýlishús"));
        for (int i = 1; i <= 12; ++i)
            rows.row(QStringLiteral("5;Breyting %1;").arg(i));
        rows.row(eign("V", "B", "B", "02-0101", "Geymsla")).row(QStringLiteral("&&"));
        WindowFixture fx(rows);
        handover::BeraSamanEignir(QStringLiteral("100345"));
        auto* w = forms::loadedInstance<frmSamanburdurRBVEignir>();
        QVERIFY(w);
        grid::SpreadGrid* v = w->sprVinnugr;
        QCOMPARE(v->MaxRows(), 2);
        // The first change sits in FyrstaBreyting itself, so twelve changes end in FyrstaBreyting
        // + 11. The columns are added for the whole grid, and B's cells in them stay empty.
        QCOMPARE(v->MaxCols(), int(Dalkur::FyrstaBreyting) + 11);
        QCOMPARE(cell(v, Dalkur::Fjoldi, 1), QStringLiteral("12"));
        QCOMPARE(cell(v, Dalkur::FyrstaBreyting + 11, 1), QStringLiteral("5;Breyting 12;"));
        QCOMPARE(cell(v, Dalkur::Fjoldi, 2), QStringLiteral("0"));
        QCOMPARE(cell(v, Dalkur::FyrstaBreyting, 2), QString());
        QCOMPARE(v->cellForeColor(1, Dalkur::Lysing), Red);
        QVERIFY(v->cellForeColor(2, Dalkur::Lysing) != Red);
        for (int c = Dalkur::Hopur; c <= v->MaxCols(); ++c) {
            v->setCol(c);
            QVERIFY(v->ColHidden());
        }
        // Calls the listing directly with the grid and row, so no click and no exposed window are
        // needed here.
        w->SynaBreytingar(v, 1);
        QCOMPARE(w->sprBreytingar->MaxRows(), 12);
        QCOMPARE(cell(w->sprBreytingar, 3, 1), QStringLiteral("Breyting 1"));
        QCOMPARE(cell(w->sprBreytingar, 3, 12), QStringLiteral("Breyting 12"));
        QCOMPARE(cell(w->sprBreytingar, 1, 12), QStringLiteral("A"));
    }

    // A change row before any property line has no line to go to: it is
    // left out and the lines after it come.
    void changeBeforeAnyLine()
    {
        WindowFixture fx(on(641, QStringLiteral("100345;"))
                             .row(QStringLiteral("3;Á enga línu;"))
                             .row(eign("L", "B", "B", "01-0101", "Íbúð"))
                             .row(QStringLiteral("&&")));
        handover::BeraSamanEignir(QStringLiteral("100345"));
        auto* w = forms::loadedInstance<frmSamanburdurRBVEignir>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->sprVinnugr->DataRowCnt(), 0);
        QCOMPARE(cell(w->sprRB, Dalkur::Fastnum, 1), QStringLiteral("B"));
        // The stray change must not be counted on the next line that comes, and no message box may
        // appear for it.
        QCOMPARE(cell(w->sprRB, Dalkur::Fjoldi, 1), QStringLiteral("0"));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }
};

// Makes the program's main, with the application object that widgets need. The moc file is
// included after it because a Q_OBJECT class declared in a .cpp file has its meta-object code
// there.
QTEST_MAIN(TestComparisons)
#include "tst_comparisons.moc"
