// The grid's cell kinds beyond plain text: pictures, grouped numbers, masks,
// dates with limits and buttons; sorting by kind and the cell under a point.
#include "grid/gridcolumns.h"
#include "grid/gridprint.h"
#include "core/mainlink.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "support/gridhelpers.h"
#include "support/testenv.h"
#include "support/useractions.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

using grid::SpreadGrid;

namespace {

// The reading of a number text through the locale-free conversion alone.
bool fullReading(QStringView text, double& value)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    if (!s.contains(u',') && s.count(u'.') < 2) {
        value = s.toDouble(&ok);
        return ok;
    }
    QString plain;
    for (QChar c : s)
        if (c != u'.')
            plain += c == u',' ? QChar(u'.') : c;
    value = plain.toDouble(&ok);
    return ok;
}

QPixmap filled(int w, int h, const QColor& colour)
{
    QPixmap p(w, h);
    p.fill(colour);
    return p;
}

} // namespace

class TestSpreadGridCells : public QObject {
    Q_OBJECT
private slots:
    // The users' locale: grouping by ".".
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    // A picture cell keeps its key as its text and shows the picture of that
    // key centred in the cell, scaled with its proportions kept.
    void pictureCells()
    {
        TestEnvironment env;
        SpreadGrid g(3, 2);
        g.setColWidth(1, 12);
        g.setRow(-1);
        g.setCol(1);
        g.setCellType(SpreadGrid::CellTypePicture);
        g.setPicture(QStringLiteral("qta"), filled(8, 8, Qt::red));
        g.SetText(1, 1, QStringLiteral("qta"));
        g.SetText(1, 2, QStringLiteral("sysl")); // no picture under this key
        g.setRow(1);
        g.setCol(1);
        QCOMPARE(g.Text(), QStringLiteral("qta"));
        QCOMPARE(g.Value(), QStringLiteral("qta"));
        QVERIFY(g.model()->data(g.model()->index(0, 0), Qt::DisplayRole).toString().isEmpty());
        QVERIFY(!g.cellEditable(1, 1));
        showActive(g);

        const QImage shot = g.viewport()->grab().toImage();
        const QRect one = cellRect(g, 1, 1);
        QCOMPARE(shot.pixelColor(one.center()), QColor(Qt::red));
        // Scaled to the cell's height, square: the sides of a wide cell stay clear.
        QVERIFY(one.width() > one.height() + 8);
        QVERIFY(shot.pixelColor(one.left() + 2, one.center().y()) != QColor(Qt::red));
        QVERIFY(shot.pixelColor(one.right() - 2, one.center().y()) != QColor(Qt::red));
        QCOMPARE(shot.pixelColor(one.center().x(), one.top() + 3), QColor(Qt::red));
        QVERIFY(shot.pixelColor(cellRect(g, 2, 1).center()) != QColor(Qt::red));

        // A picture given later shows at once; a null picture takes it away.
        g.setPicture(QStringLiteral("sysl"), filled(8, 8, Qt::blue));
        QCOMPARE(g.viewport()->grab().toImage().pixelColor(cellRect(g, 2, 1).center()), QColor(Qt::blue));
        g.setPicture(QStringLiteral("sysl"), QPixmap());
        QVERIFY(g.picture(QStringLiteral("sysl")).isNull());
    }

    // The editor of a grouped number starts from the number without groups,
    // and what is typed is grouped when shown.
    void thousandsEditing()
    {
        TestEnvironment env;
        SpreadGrid g(2, 2);
        g.setRow(-1);
        g.setCol(1);
        g.setCellType(SpreadGrid::CellTypeFloat);
        g.setTypeNumberDecPlaces(0);
        g.setTypeNumberShowSep(true);
        g.SetText(1, 1, QStringLiteral("45000000"));
        showActive(g);
        QVERIFY(g.SetActiveCell(1, 1));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("45000000"));
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("1234567"));
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g.GetText(1, 1), QStringLiteral("1.234.567"));
    }

    // Sorting compares by the kind of each key column (numbers and dates by
    // value, pictures by key, text by text) and moves rows whole, with their
    // colours and pictures.
    // The quick reading of plain numbers gives what the full reading gives,
    // to the last bit, and leaves the rest to it.
    void numberReading_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* t : {"0", "14", "-3", "-0", "20000037", "0,5", "-0,25", "1.000,5", "1.234.567", "12.5",
                              "0,1", "0,3", "2,675", "99999999999999,9", "123456789012345", "1234567890123456",
                              "0,30000000000000004", ".5", "5.", "3,", ",5", "-", "+5", "1e5", " 7 ", "1,2,3",
                              "1,5.3", "1.2.3", "abc", "", "12a", "0x10", "1.000.000,123"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void numberReading()
    {
        QFETCH(QString, text);
        double quick = 0, full = 0;
        const bool quickOk = grid::parseNumber(text, quick);
        const bool fullOk = fullReading(text, full);
        QCOMPARE(quickOk, fullOk);
        if (fullOk)
            QCOMPARE(std::memcmp(&quick, &full, sizeof quick), 0);
    }

    // A number cell shows a stored number already written the way it is
    // shown straight from its text; it must show what formatting the
    // number's value gives, at every number of places, whether the row keeps
    // its texts in one byte a character or (for a text beside it that needs
    // them) in two.
    void numberShowing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("beside");
        for (const char* t : {"0", "7", "-3", "-0", "-0.0", "0.0", "0101", "00.5", "012", "-007.25", "000", "-000", "0000000000000001.5", "108.6", "8.5", "1.00", "1.0000",
                              "-12.5", "0.05", "2.675", "0.125", "99999999999999.9", "123456789012345",
                              "1234567890123456", "999999999999.99", "12345678901234.56", "0.30000000000000004",
                              "5.", ".5", "+5", " 7", "7 ", "1,5", "1.2.3", "12a", "1e5", "", "-", "100"}) {
            QTest::addRow("%s", t) << QString::fromLatin1(t) << QStringLiteral("Hæð");
            QTest::addRow("%s, two bytes a character", t) << QString::fromLatin1(t) << QStringLiteral("Ω");
        }
    }
    void numberShowing()
    {
        QFETCH(QString, stored);
        QFETCH(QString, beside);
        TestEnvironment env;
        SpreadGrid g(1, 9);
        g.SetText(9, 1, beside);
        for (int places = 0; places <= 6; ++places) {
            g.setRow(1);
            g.setCol(places + 1);
            g.setCellType(SpreadGrid::CellTypeFloat);
            g.setTypeNumberDecPlaces(places);
            g.SetText(places + 1, 1, stored);
            double v = 0;
            const QString formatted = grid::parseNumber(stored, v) ? grid::formatNumber(v, places, false) : stored;
            QCOMPARE(g.GetText(places + 1, 1), formatted);
        }
        g.setCol(8);
        g.setCellType(SpreadGrid::CellTypeInteger);
        g.SetText(8, 1, stored);
        double v = 0;
        QCOMPARE(g.GetText(8, 1), grid::parseNumber(stored, v) ? grid::formatNumber(v, 0, false) : stored);
    }

    void sortByKind_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("ids");

        QTest::newRow("number up") << 1 << 1 << "cadb";
        QTest::newRow("number down") << 1 << 2 << "bdac";
        QTest::newRow("date up") << 2 << 1 << "dbca";
        QTest::newRow("picture by key") << 3 << 1 << "dcab";
        QTest::newRow("text") << 4 << 1 << "cabd";
    }

    void sortByKind()
    {
        QFETCH(int, col);
        QFETCH(int, order);
        QFETCH(QString, ids);
        TestEnvironment env;

        SpreadGrid g(4, 5);
        g.setRow(-1);
        g.setCol(1);
        g.setCellType(SpreadGrid::CellTypeFloat);
        g.setTypeNumberShowSep(true);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypeDate);
        g.setTypeDateValueForm(SpreadGrid::DateValueMonthFirst);
        g.setCol(3);
        g.setCellType(SpreadGrid::CellTypePicture);
        g.setPicture(QStringLiteral("qta"), filled(4, 4, Qt::red));
        // number (its text order differs), date (month first), picture key, text, id
        const QStringList rows{
            QStringLiteral("100;12312023;qta;b;a"),
            QStringLiteral("45000000;01152020;sysl;d;b"),
            QStringLiteral("9,5;06302023;Korv;a;c"),
            QStringLiteral("2000;01012020;;e;d"),
        };
        for (int r = 1; r <= 4; ++r) {
            g.setRowText(r, rows.at(r - 1));
            g.setRow(r);
            g.setCol(-1);
            g.setForeColor(grid::QBColor(r)); // each row its own colour
        }
        g.setSortKey(1, col);
        g.setSortKeyOrder(1, order);
        g.setRow(1);
        g.setCol(1);
        g.setRow2(4);
        g.setCol2(5);
        g.setBlockMode(true);
        QVERIFY(g.setAction(SpreadGrid::ActionSort));
        g.setBlockMode(false);

        QString seen;
        for (int r = 1; r <= 4; ++r) {
            const QString id = g.GetText(5, r);
            seen += id;
            const int was = int(id.at(0).unicode() - 'a') + 1;
            QCOMPARE(g.cellForeColor(r, 4), grid::QBColor(was));
            QCOMPARE(g.GetText(3, r), rows.at(was - 1).section(u';', 2, 2));
        }
        QCOMPARE(seen, ids);
    }

    // A row set in bold shows bold in the view, in every column, and keeps
    // its type when a row above it is deleted; the others keep the view's font.
    void boldRows()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        g.setRow(2);
        g.setCol(-1);
        g.setFontBold(true);
        QVERIFY(g.FontBold());
        const auto font = [&g](int row, int col) {
            return g.model()->data(g.model()->index(row - 1, col - 1), Qt::FontRole);
        };
        for (int c = 1; c <= 3; ++c) {
            QVERIFY(g.cellBold(2, c));
            QVERIFY(font(2, c).value<QFont>().bold());
            QVERIFY(!g.cellBold(1, c));
            QVERIFY(!font(1, c).isValid());
        }
        g.DeleteRow(1);
        QVERIFY(g.cellBold(1, 3));
        QVERIFY(!g.cellBold(2, 3));
    }

    // A row put in between: empty, shown and in the columns' formats; the
    // rows below move down with their texts, formats and hidden state. A row
    // copied takes the other's texts and keeps its own formats.
    void insertAndCopyRows()
    {
        TestEnvironment env;
        SpreadGrid g(3, 2);
        for (int r = 1; r <= 3; ++r)
            g.SetText(1, r, QString::number(r));
        g.setRow(2);
        g.setCol(1);
        g.setFontItalic(true);
        g.setRow(3);
        g.setRowHidden(true);
        g.InsertRow(2);
        QCOMPARE(g.MaxRows(), 4);
        QCOMPARE(g.GetText(1, 2), QString());
        QVERIFY(!g.cellItalic(2, 1));
        QVERIFY(g.cellItalic(3, 1));
        QVERIFY(!g.isRowHidden(1));
        QVERIFY(g.isRowHidden(3));
        QCOMPARE(g.GetText(1, 4), QStringLiteral("3"));
        QVERIFY(g.model()->data(g.model()->index(2, 0), Qt::FontRole).value<QFont>().italic());
        g.InsertRow(5);
        QCOMPARE(g.MaxRows(), 5);
        g.CopyRow(3, 5);
        QCOMPARE(g.GetText(1, 5), QStringLiteral("2"));
        QVERIFY(!g.cellItalic(5, 1));
    }

    // A tick box shows its caption beside the box; Text and Value stay "1" or "0".
    void tickBoxCaption()
    {
        TestEnvironment env;
        SpreadGrid g(2, 1);
        g.setRow(1);
        g.setCol(1);
        g.setCellType(SpreadGrid::CellTypeCheckBox);
        g.setTypeCheckText(QStringLiteral("staðfest"));
        g.setText(QStringLiteral("1"));
        QCOMPARE(g.TypeCheckText(), QStringLiteral("staðfest"));
        QCOMPARE(g.Text(), QStringLiteral("1"));
        QCOMPARE(g.model()->data(g.model()->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("staðfest"));
        QCOMPARE(g.model()->data(g.model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(g.cellCheckText(2, 1), QString());
    }

    // The first row in view follows the scrolling, and setting it scrolls;
    // the mouse signals name the cell under the pointer while a button is held.
    void topRowAndMouse()
    {
        TestEnvironment env;
        SpreadGrid g(100, 3);
        g.resize(400, 300);
        showActive(g);
        QCOMPARE(g.TopRow(), 1);
        g.setTopRow(40);
        QCOMPARE(g.TopRow(), 40);
        g.setTopRow(1);
        QSignalSpy nidur(&g, &SpreadGrid::MouseDown);
        QSignalSpy hreyfd(&g, &SpreadGrid::MouseMove);
        QSignalSpy upp(&g, &SpreadGrid::MouseUp);
        const QPoint fra = cellRect(g, 2, 3).center();
        const QPoint til = cellRect(g, 4, 3).center();
        auto send = [&g](QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons held, QPoint p) {
            QMouseEvent e(t, p, g.viewport()->mapToGlobal(p), b, held, Qt::NoModifier);
            QApplication::sendEvent(g.viewport(), &e);
        };
        send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, fra);
        send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, til);
        send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, til);
        QCOMPARE(nidur.size(), 1);
        QCOMPARE(nidur[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(QPoint(nidur[0][1].toInt(), nidur[0][2].toInt()), QPoint(3, 2));
        QCOMPARE(hreyfd.size(), 1);
        QCOMPARE(QPoint(hreyfd[0][1].toInt(), hreyfd[0][2].toInt()), QPoint(3, 4));
        QCOMPARE(upp.size(), 1);
        QCOMPARE(QPoint(upp[0][1].toInt(), upp[0][2].toInt()), QPoint(3, 4));
    }

    // The cell under a point of the grid: headers are row or column 0, and
    // places past the last row or column -1.
    void cellUnderPoint()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        g.resize(400, 300);
        showActive(g);
        const QPoint origin = g.viewport()->geometry().topLeft();
        auto at = [&](QPoint p, int expectCol, int expectRow) {
            int col = 7, row = 7;
            const bool inside = g.GetCellFromScreenCoord(col, row, p.x(), p.y());
            QCOMPARE(QPoint(col, row), QPoint(expectCol, expectRow));
            QCOMPARE(inside, expectCol >= 0 && expectRow >= 0);
        };
        at(cellRect(g, 2, 3).center() + origin, 3, 2);
        at(cellRect(g, 1, 1).topLeft() + origin, 1, 1);
        const QRect colHeader = g.horizontalHeader()->geometry();
        at(QPoint(cellRect(g, 1, 2).center().x() + origin.x(), colHeader.center().y()), 2, 0);
        const QRect rowHeader = g.verticalHeader()->geometry();
        at(QPoint(rowHeader.center().x(), cellRect(g, 3, 1).center().y() + origin.y()), 0, 3);
        at(QPoint(rowHeader.center().x(), colHeader.center().y()), 0, 0);
        // Below the last row and right of the last column.
        const QRect last = cellRect(g, 3, 3);
        at(QPoint(last.center().x(), last.bottom() + 20) + origin, 3, -1);
        at(QPoint(last.right() + 20, last.center().y()) + origin, -1, 3);
        at(QPoint(-5, 10), -1, -1);
    }

    // Typing into a masked cell: a character the mask does not take at its
    // place is refused, the mask's own characters come by themselves.
    void maskedTyping_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");

        QTest::newRow("digits get the dash") << "####-##"
                                             << "000001"
                                             << "0000-01";
        QTest::newRow("letter refused where a digit goes") << "####-##"
                                                           << "00a00-01"
                                                           << "0000-01";
        QTest::newRow("dash typed") << "####-##"
                                    << "0100-01"
                                    << "0100-01";
        QTest::newRow("land number") << "&999999"
                                     << "L10x0345"
                                     << "L100345";
        QTest::newRow("nine takes digits only") << "999"
                                                << "1.2"
                                                << "12";
        QTest::newRow("id number") << "XXXXXX-XXXX"
                                   << "0102031234"
                                   << "010203-1234";
        QTest::newRow("no more than the mask") << "XXX"
                                               << "ABCD"
                                               << "ABC";
        QTest::newRow("upper case") << "9XU"
                                    << "2ga"
                                    << "2gA";
    }

    void maskedTyping()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestEnvironment env;
        SpreadGrid g(2, 2);
        g.setRow(-1);
        g.setCol(1);
        g.setCellType(SpreadGrid::CellTypePic);
        g.setTypePicMask(mask);
        typeInCell(&g, 1, 1, typed, Qt::Key_Return);
        QCOMPARE(g.rawText(1, 1), stored);
    }

    // Date cells with "/" between the parts, values month first and limits.
    void dateCells_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("beeps");

        QTest::newRow("typed with slashes") << "1/2/2024"
                                            << "01/02/2024"
                                            << "02012024" << 0;
        QTest::newRow("typed with dots") << "15.3.1950"
                                         << "15/03/1950"
                                         << "03151950" << 0;
        QTest::newRow("first day allowed") << "1/1/1900"
                                           << "01/01/1900"
                                           << "01011900" << 0;
        QTest::newRow("before the earliest") << "31/12/1899"
                                             << ""
                                             << "" << 1;
        QTest::newRow("after the latest") << "1/1/2101"
                                          << ""
                                          << "" << 1;
        QTest::newRow("no such day") << "30/2/2024"
                                     << ""
                                     << "" << 1;
    }

    void dateCells()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(int, beeps);
        TestEnvironment env;
        SpreadGrid g(2, 2);
        g.setRow(-1);
        g.setCol(1);
        g.setCellType(SpreadGrid::CellTypeDate);
        g.setTypeDateSeparator(QStringLiteral("/"));
        g.setTypeDateValueForm(SpreadGrid::DateValueMonthFirst);
        g.setTypeDateMin(QStringLiteral("01001900"));
        g.setTypeDateMax(QStringLiteral("12312100"));
        QCOMPARE(g.TypeDateMin(), QStringLiteral("01001900"));
        QCOMPARE(g.TypeDateMax(), QStringLiteral("12312100"));
        const int before = core::beepCount();
        typeInCell(&g, 1, 1, typed, Qt::Key_Return);
        QCOMPARE(core::beepCount() - before, beeps);
        g.setRow(1);
        g.setCol(1);
        QCOMPARE(g.Text(), text);
        QCOMPARE(g.Value(), value);

        // A value from the server, month first, shows day first.
        g.setValue(QStringLiteral("12312023"));
        QCOMPARE(g.Text(), QStringLiteral("31/12/2023"));
        QCOMPARE(g.Value(), QStringLiteral("12312023"));
    }

    // A button cell is clicked with the mouse (down and up on the same cell)
    // or the space bar; a locked one is not.
    void buttonCells()
    {
        TestEnvironment env;
        SpreadGrid g(3, 2);
        g.setRow(-1);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypeButton);
        g.SetText(2, 1, QStringLiteral("Velja"));
        g.SetText(2, 2, QStringLiteral("Velja"));
        g.SetText(2, 3, QStringLiteral("Læst"));
        g.setRow(3);
        g.setLock(true);
        QSignalSpy clicks(&g, &SpreadGrid::ButtonClicked);
        showActive(g);
        g.setFocus();
        QCOMPARE(g.GetText(2, 1), QStringLiteral("Velja"));
        QVERIFY(!g.cellEditable(1, 2));

        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellRect(g, 2, 2).center());
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.takeFirst(), (QList<QVariant>{2, 2}));
        QCOMPARE(g.ActiveRow(), 2);

        // Let go over another cell: no click.
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellRect(g, 1, 2).center());
        QVERIFY(g.buttonDown(1, 2));
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cellRect(g, 1, 1).center());
        QVERIFY(!g.buttonDown(1, 2));
        QCOMPARE(clicks.size(), 0);

        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.takeFirst(), (QList<QVariant>{2, 1}));

        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellRect(g, 3, 2).center());
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(clicks.size(), 0);

        // A refused move of the active cell is no click either.
        connect(&g, &SpreadGrid::LeaveCell, &g, [](int, int, int, int, bool& cancel) { cancel = true; });
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellRect(g, 1, 2).center());
        QCOMPARE(clicks.size(), 0);
    }

    // A printed picture cell shows its picture, not its key.
    void picturesPrinted()
    {
        TestEnvironment env;
        SpreadGrid g(2, 2);
        g.setRow(-1);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypePicture);
        g.setPicture(QStringLiteral("qta"), filled(16, 16, Qt::red));
        g.setRowText(1, QStringLiteral("Melavegur;qta;"));
        const QString pdf = env.path(QStringLiteral("myndir.pdf"));
        {
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            QCOMPARE(grid::paintGrid(g, {1, 1, 2, 2}, writer, painter), 1);
        }
        auto run = [](const QString& program, const QStringList& args) {
            QProcess p;
            p.start(program, args);
            return p.waitForFinished(30000) && p.exitCode() == 0
                       ? QString::fromUtf8(p.readAllStandardOutput())
                       : QStringLiteral("<%1 failed>").arg(program);
        };
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Melavegur")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("qta")), qPrintable(text));
        // "page num type ..." above a rule, then one line per image.
        const QStringList images =
            run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 3);
    }

    // The column table sets masks and grouping too.
    void columnTable()
    {
        TestEnvironment env;
        const grid::GridColumn columns[] = {
            {.header = "Staðgr.", .kind = SpreadGrid::CellTypePic, .mask = "####-##"},
            {.header = "Mat", .kind = SpreadGrid::CellTypeFloat, .decimals = 0, .thousands = true},
            {.header = " ", .width = 2.5, .kind = SpreadGrid::CellTypePicture},
            {.header = "Kaupdags.",
             .kind = SpreadGrid::CellTypeDate,
             .dateSeparator = "/",
             .monthFirst = true,
             .dateMin = "01011800",
             .dateMax = "12312100"},
        };
        SpreadGrid g(0, 0);
        grid::setUpGrid(g, columns);
        g.setMaxRows(1);
        g.setRowText(1, QStringLiteral("000001;45000000;qta;03152024;"));
        QCOMPARE(g.GetText(1, 1), QStringLiteral("0000-01"));
        QCOMPARE(g.GetText(2, 1), QStringLiteral("45.000.000"));
        QCOMPARE(g.GetText(3, 1), QStringLiteral("qta"));
        QCOMPARE(g.GetText(4, 1), QStringLiteral("15/03/2024"));
        QCOMPARE(g.cellDateMin(1, 4), 18000101);
        QCOMPARE(g.cellDateMax(1, 4), 21001231);
        QCOMPARE(grid::rowText(g, 1, columns), QStringLiteral("000001;45000000;qta;03152024;"));
    }
};

QTEST_MAIN(TestSpreadGridCells)
#include "tst_spreadgrid_cells.moc"
