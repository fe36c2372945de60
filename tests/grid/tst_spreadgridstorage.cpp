// The grid's row store: large fills and sorting, rows kept whole from
// replies, hidden rows, the search by a stored text, and the store's rules
// against a plain table.
#include "spreadgridtesting.h"

namespace {

// A reply row of the large list: 18 fields with blanks around some, column 3
// a number whose text order differs from its numeric order.
QString listRow(int r)
{
    const int number = (r * 7919) % 100000; // every value once, in a scrambled order
    return QStringLiteral("L%1; Melavegur %2 ;%3,%4;  Ás;x;")
               .arg(r, 6, 10, QLatin1Char('0'))
               .arg(r % 97)
               .arg(number / 10)
               .arg(number % 10) +
           QStringLiteral("f;").repeated(12) + QStringLiteral("%1;").arg(r);
}

// The fields of listRow as the grid shows them (column 3 a number cell with one decimal).
QStringList listCells(int r)
{
    const int number = (r * 7919) % 100000;
    QStringList cells{
        QStringLiteral("L%1").arg(r, 6, 10, QLatin1Char('0')), QStringLiteral("Melavegur %1").arg(r % 97),
        QStringLiteral("%1,%2").arg(number / 10).arg(number % 10), QStringLiteral("Ás"), QStringLiteral("x")};
    for (int i = 0; i < 12; ++i)
        cells << QStringLiteral("f");
    cells << QString::number(r);
    return cells;
}

} // namespace

namespace grid {

// Breaks one rule of a row store, as a fault in it would.
struct SpreadRowsProbe {
    // The row's mark names an array the store does not have.
    static void markNoArray(SpreadRows& s, int row) { s.m_rows[row].array = qint32(s.m_arrays.size()) + 3; }
    // The row's mark and place are another row's: two rows, one block.
    static void shareBlock(SpreadRows& s, int row, int with)
    {
        s.m_rows[row].array = s.m_rows[with].array;
        s.m_rows[row].at = s.m_rows[with].at;
    }
    // The first column of the row ends past the second.
    static void endsFall(SpreadRows& s, int row)
    {
        reinterpret_cast<quint16*>(s.blockOf(s.m_rows[row]))[0] = 500;
    }
    // The row's array counts more bytes of rows than it holds.
    static void arrayMiscounts(SpreadRows& s, int row) { s.m_arrays[size_t(s.m_rows[row].array)].live += 4; }
};

} // namespace grid

class TestSpreadGridStorage : public QObject {
    Q_OBJECT
private slots:
    // A 100,000-row list filled from reply rows: texts exact at the start,
    // middle and end; colours on a cell, a row and a column reach only their
    // cells; a hidden column stays hidden; sorting by a number column orders
    // by value and moves whole records with their own formats.
    void largeFill()
    {
        TestEnvironment env;
        constexpr int Rows = 100000;
        SpreadGrid g(0, 18);
        g.setRow(-1);
        g.setCol(3);
        g.setCellType(SpreadGrid::CellTypeFloat);
        g.setTypeNumberDecPlaces(1);
        g.setCol(5);
        g.setColHidden(true);
        {
            SpreadGrid::Fill fill(g);
            for (int r = 1; r <= Rows; ++r)
                QCOMPARE(g.appendRowText(listRow(r)), r);
        }
        QCOMPARE(g.MaxRows(), Rows);
        QCOMPARE(g.model()->rowCount(), Rows);
        for (int r : {1, 50000, Rows})
            QCOMPARE(rowOf(g, r), listCells(r));
        QVERIFY(g.isColumnHidden(4));
        QVERIFY(!g.isColumnHidden(3));

        g.setRow(7);
        g.setCol(2);
        g.setForeColor(Qt::red);
        g.setRow(50000);
        g.setCol(-1);
        g.setForeColor(Qt::blue);
        g.setRow(-1);
        g.setCol(4);
        g.setForeColor(Qt::darkGreen);
        auto expected = [](int row, int col) {
            if (col == 4)
                return QColor(Qt::darkGreen);
            if (row == 50000)
                return QColor(Qt::blue);
            if (row == 7 && col == 2)
                return QColor(Qt::red);
            return QColor();
        };
        for (int r : {1, 6, 7, 8, 49999, 50000, 50001, Rows})
            for (int c = 1; c <= 18; ++c)
                QCOMPARE(g.cellForeColor(r, c), expected(r, c));
        QCOMPARE(g.model()->data(g.model()->index(6, 1), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QVERIFY(!g.model()->data(g.model()->index(6, 0), Qt::ForegroundRole).isValid());

        g.setRow(1);
        g.setRow2(g.MaxRows());
        g.setCol(1);
        g.setCol2(g.MaxCols());
        g.setBlockMode(true);
        g.setSortKey(1, 3);
        g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderAscending);
        QVERIFY(g.setAction(SpreadGrid::ActionSort));
        g.setBlockMode(false);
        double previous = -1;
        for (int r = 1; r <= Rows; ++r) {
            g.setRow(r);
            g.setCol(3);
            const double value = g.Value().toDouble();
            QVERIFY2(value >= previous, qPrintable(QStringLiteral("row %1").arg(r)));
            previous = value;
        }
        // Value 0 comes from row 100,000 (r * 7919 divisible by 100,000).
        QCOMPARE(rowOf(g, 1), listCells(Rows));
        for (int r = 1; r <= Rows; ++r) {
            const int from = g.GetText(18, r).toInt();
            if (from == 7)
                QCOMPARE(g.cellForeColor(r, 2), QColor(Qt::red));
            if (from == 50000) {
                QCOMPARE(g.cellForeColor(r, 1), QColor(Qt::blue));
                QCOMPARE(rowOf(g, r), listCells(50000));
            }
        }
        QVERIFY(g.isColumnHidden(4));
    }

    // A grid's storage grows with its cells: a window that builds several
    // small grids must not pay a large block for each; a large one grows
    // with its rows, and gives back its room when it is emptied.
    void storageGrowsWithTheCells()
    {
        TestEnvironment env;
        SpreadGrid small(3, 6);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 6; ++c)
                small.SetText(c, r, QStringLiteral("%1-%2").arg(r).arg(c));
        const auto held = [](const SpreadGrid& g) {
            return static_cast<const grid::SpreadModel*>(g.model())->heldBytes();
        };
        QVERIFY2(held(small) < 8 * 1024, qPrintable(QString::number(held(small))));
        QCOMPARE(small.GetText(6, 3), QStringLiteral("3-6"));

        SpreadGrid large(0, 18);
        {
            SpreadGrid::Fill fill(large);
            for (int r = 1; r <= 20000; ++r)
                large.appendRowText(listRow(r));
        }
        const qsizetype full = held(large);
        QVERIFY2(full > 20000 * 18 * 4, qPrintable(QString::number(full)));
        QVERIFY2(full < 20000 * 400, qPrintable(QString::number(full)));
        QCOMPARE(rowOf(large, 20000), listCells(20000));
        large.setMaxRows(2);
        QCOMPARE(rowOf(large, 2), listCells(2));
        QVERIFY2(held(large) < full / 4, qPrintable(QString::number(held(large))));
        // Rows added again take their texts where the last ones went, and
        // on into new room: the rows before and after keep theirs.
        {
            SpreadGrid::Fill fill(large);
            for (int r = 3; r <= 20000; ++r)
                large.appendRowText(listRow(r));
        }
        for (int r : {1, 2, 3, 20000})
            QCOMPARE(rowOf(large, r), listCells(r));
        large.setMaxRows(0);
        QCOMPARE(large.MaxRows(), 0);
    }

    // Reply rows kept whole: fields without their blanks, columns past the
    // last field emptied, fields past the last column left out, a field
    // map, and columns before the first filled one kept.
    void rowTexts()
    {
        TestEnvironment env;
        SpreadGrid g(3, 4);
        g.setRowText(1, QStringLiteral(" a ; b;;d;e;f"));
        QCOMPARE(rowOf(g, 1), (QStringList{"a", "b", "", "d"}));
        g.setRowText(1, QStringLiteral("x;"));
        QCOMPARE(rowOf(g, 1), (QStringList{"x", "", "", ""}));
        g.setRowText(2, QStringLiteral("1|2"), u'|');
        QCOMPARE(rowOf(g, 2), (QStringList{"1", "2", "", ""}));
        g.setRowText(2, QStringLiteral("c;d;"), u';', 3);
        QCOMPARE(rowOf(g, 2), (QStringList{"1", "2", "c", "d"}));
        const int map[] = {3, 0, 1, 9};
        g.setRowText(3, QStringLiteral("p;q; r ;"), u';', map);
        QCOMPARE(rowOf(g, 3), (QStringList{"r", "", "p", ""}));
        g.setRowTexts(3, {QStringLiteral("m"), QStringLiteral("n")}, 2);
        QCOMPARE(rowOf(g, 3), (QStringList{"r", "m", "n", ""}));
        const int shortMap[] = {2};
        g.setRowText(3, QStringLiteral("k;l;"), u';', shortMap);
        QCOMPARE(rowOf(g, 3), (QStringList{"l", "m", "n", ""}));
        QCOMPARE(g.appendRowText(QStringLiteral("s;t;u;v;")), 4);
        QCOMPARE(rowOf(g, 4), (QStringList{"s", "t", "u", "v"}));
        QCOMPARE(g.DataRowCnt(), 4);
        QCOMPARE(g.DataColCnt(), 4);

        // A row built in place: fields by a map, written columns after them,
        // a character outside Latin-1, a field two columns show with one of
        // them changed, columns past the built ones kept.
        g.setMaxCols(6);
        g.SetText(6, 2, QStringLiteral("kept"));
        grid::RowTexts t;
        const core::ReplyRow reply(QStringLiteral(" 1.5 ;Ás; x "));
        const int fields[] = {1, 3, 0, 1};
        t.start(reply, fields, 5);
        t.open(3) << reply[2] << u'-' << QStringView(u"€");
        t.replaceFirst(4, u'.', u',');
        g.setRowTexts(2, t);
        QCOMPARE(rowOf(g, 2), (QStringList{"1.5", "x", "Ás-€", "1,5", "", "kept"}));
        t.start(reply, fields, 5);
        g.setRowTexts(2, t);
        QCOMPARE(rowOf(g, 2), (QStringList{"1.5", "x", "", "1.5", "", "kept"}));

        // The reply row's text kept whole: a letter outside Latin-1 in a
        // field no column shows, a row past 65,535 characters, and the
        // row's colours set with its texts over the whole row.
        const core::ReplyRow wide(QStringLiteral("a;€;") + QString(70000, u'z') + QStringLiteral(";b"));
        const int wideFields[] = {1, 4, 3};
        t.start(wide, wideFields, 3);
        t.open(5) << QStringView(u"end");
        t.setForeColor(grid::QBColor(12));
        t.setBackColor(grid::QBColor(14));
        g.setRowTexts(3, t);
        QCOMPARE(g.rawText(3, 1), QStringLiteral("a"));
        QCOMPARE(g.rawText(3, 2), QStringLiteral("b"));
        QCOMPARE(g.rawText(3, 3), QString(70000, u'z'));
        QCOMPARE(g.rawText(3, 5), QString());
        for (int col = 1; col <= 6; ++col) {
            QCOMPARE(g.cellForeColor(3, col), grid::QBColor(12));
            QCOMPARE(g.cellBackColor(3, col), grid::QBColor(14));
            QVERIFY(!g.cellForeColor(2, col).isValid());
        }
        t.start(reply, fields, 5);
        g.setRowTexts(3, t);
        QCOMPARE(rowOf(g, 3), (QStringList{"1.5", "x", "", "1.5", "", ""}));
        QCOMPARE(g.cellForeColor(3, 1), grid::QBColor(12)); // a row without colours keeps its own

        // A row from bytes whose written texts outgrow the room a row starts
        // with, written a few bytes at a time; a written column changed in
        // place while its copy needs a larger room still; texts of every
        // width after them. The next row, from the same texts, starts with
        // none of them written.
        const QByteArray kl("k;l");
        const QList<qsizetype> klEnds{1, 3};
        const int klFields[] = {1};
        t.start(QLatin1StringView(kl), klEnds, klFields, 3, false);
        t.open(2);
        QString long2;
        for (int i = 0; i < 60; ++i) {
            const QByteArray piece = QByteArray::number(i) + "ab";
            t << QAnyStringView(QLatin1StringView(piece)) << u'.';
            long2 += QString::fromLatin1(piece) + u'.';
        }
        QVERIFY(long2.size() > 256);
        t.replaceFirst(2, u'a', u'A');
        long2.replace(long2.indexOf(u'a'), 1, u'A');
        t.open(3) << QAnyStringView(QLatin1StringView("l")) << QAnyStringView(QUtf8StringView(u8"ó"))
                  << QAnyStringView(QStringView(u"€"));
        g.setRowTexts(4, t);
        QCOMPARE(rowOf(g, 4).mid(0, 3), (QStringList{"k", long2, "ló€"}));
        t.start(QLatin1StringView(kl), klEnds, klFields, 3, false);
        t.open(3) << QAnyStringView(QLatin1StringView("m"));
        g.setRowTexts(4, t);
        QCOMPARE(rowOf(g, 4).mid(0, 3), (QStringList{"k", "", "m"}));
    }

    // Rows started from bytes keep their texts when the arrays the bytes
    // lay in are gone: the grid copies each column's text into the row. The
    // row reads as built, and again once a cell of it is changed.
    void rowTextsOutliveTheirBytes()
    {
        TestEnvironment env;
        SpreadGrid g(3, 4);
        {
            const QByteArray first("a;b;"), second("x;\xDE\xF3rsgata;"), elsewhere("p;q");
            const int fields[] = {2, 1, 0, 3};
            grid::RowTexts t;
            int row = 0;
            for (const QByteArray& bytes : {second, first, elsewhere}) {
                QList<qsizetype> ends;
                for (qsizetype i = bytes.indexOf(';'); i >= 0; i = bytes.indexOf(';', i + 1))
                    ends << i;
                ends << bytes.size();
                t.start(QLatin1StringView(bytes), ends, fields, 4, false);
                t.open(3) << QLatin1StringView("w") << u'-' << QString::number(row + 1);
                g.setRowTexts(++row, t);
            }
        }
        QCOMPARE(rowOf(g, 1), (QStringList{"Þórsgata", "x", "w-1", ""}));
        QCOMPARE(rowOf(g, 2), (QStringList{"b", "a", "w-2", ""}));
        QCOMPARE(rowOf(g, 3), (QStringList{"q", "p", "w-3", ""}));
        g.SetText(4, 1, QStringLiteral("ný"));
        g.SetText(1, 2, QString());
        QCOMPARE(rowOf(g, 1), (QStringList{"Þórsgata", "x", "w-1", "ný"}));
        QCOMPARE(rowOf(g, 2), (QStringList{"", "a", "w-2", ""}));
        QVERIFY(rulesHold(g));
    }

    // A cell of every length a row's texts are copied by, from none to past
    // thirty-two characters, reads back whole and in place, both from a
    // row's bytes and from texts, each cell's characters all different so
    // that a byte copied to the wrong place shows.
    void cellsOfEveryLengthReadBack()
    {
        TestEnvironment env;
        constexpr int Cols = 41;
        SpreadGrid g(2, Cols);
        QByteArray bytes;
        QList<qsizetype> ends;
        QStringList texts;
        for (int n = 0; n < Cols; ++n) {
            QByteArray cell;
            for (int k = 0; k < n; ++k)
                cell += char(k < 26 ? 'a' + k : 'A' + k - 26);
            bytes += cell;
            ends << bytes.size();
            bytes += ';';
            texts << QString::fromLatin1(cell);
        }
        std::vector<int> fields(Cols);
        std::iota(fields.begin(), fields.end(), 1);
        grid::RowTexts t;
        t.start(QLatin1StringView(bytes), ends, fields, Cols, false);
        g.setRowTexts(1, t);
        g.setRowTexts(2, texts);
        QCOMPARE(rowOf(g, 1), texts);
        QCOMPARE(rowOf(g, 2), texts);
        QVERIFY(rulesHold(g));
    }

    // Rows hidden or shown while the grid fills are held and reach the view
    // at the end: the grid reads them back at once, and a row hidden and
    // shown again within the fill stays shown.
    void rowsHiddenDuringFill()
    {
        TestEnvironment env;
        SpreadGrid g(0, 2);
        QSignalSpy inserted(g.model(), &QAbstractItemModel::rowsInserted);
        {
            SpreadGrid::Fill fill(g);
            for (int r = 1; r <= 120; ++r) {
                if (r > g.MaxRows())
                    g.setMaxRows(g.MaxRows() + 50);
                g.setRowTexts(r, {QString::number(r), QStringLiteral("x")});
                g.setRow(r);
                g.setRowHidden(r % 3 == 0 || r == 7);
                if (r == 7)
                    g.setRowHidden(false);
                QCOMPARE(g.RowHidden(), r % 3 == 0);
            }
            g.setMaxRows(120);
            QCOMPARE(g.model()->rowCount(), 0);
            QVERIFY(!g.isRowHidden(2));
        }
        QCOMPARE(inserted.size(), 1);
        for (int r = 1; r <= 120; ++r) {
            QCOMPARE(g.isRowHidden(r - 1), r % 3 == 0);
            g.setRow(r);
            QCOMPARE(g.RowHidden(), r % 3 == 0);
        }
        // Held rows move with their records when the fill sorts them.
        {
            SpreadGrid::Fill fill(g);
            g.setRow(1);
            g.setRowHidden(true);
            g.setRow(1);
            g.setRow2(120);
            g.setCol(1);
            g.setCol2(2);
            g.setBlockMode(true);
            g.setSortKey(1, 1);
            g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderDescending);
            QVERIFY(g.setAction(SpreadGrid::ActionSort));
            g.setBlockMode(false);
        }
        for (int r = 1; r <= 120; ++r) {
            const int was = g.GetText(1, r).toInt();
            QCOMPARE(g.isRowHidden(r - 1), was % 3 == 0 || was == 1);
        }
    }

    // A row is found by its stored text as it is now, whatever moved,
    // emptied or cut off rows since they were filled; the search starts at
    // the row asked for.
    void rowWhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("l7");  // the first row of "L7"
        QTest::addColumn<int>("l7next"); // the next after it
        QTest::addColumn<int>("l35"); // the first row of "L35"

        QTest::newRow("nothing") << "" << 7 << 47 << 35;
        QTest::newRow("rows added") << "grow" << 7 << 47 << 35;
        QTest::newRow("rows cut off") << "cut" << 7 << 0 << 0;
        QTest::newRow("sorted") << "sort" << 3 << 9 << 22; // by the texts of column 2, last first
        QTest::newRow("a row deleted") << "delete" << 6 << 46 << 34;
        QTest::newRow("a row inserted") << "insert" << 8 << 48 << 36;
        QTest::newRow("a cell changed") << "edit" << 47 << 0 << 35;
        QTest::newRow("texts cleared") << "clear" << 0 << 0 << 0;
        QTest::newRow("emptied") << "empty" << 0 << 0 << 0;
    }
    void rowWhere()
    {
        QFETCH(QString, change);
        QFETCH(int, l7);
        QFETCH(int, l7next);
        QFETCH(int, l35);
        TestEnvironment env;
        SpreadGrid g(0, 2);
        {
            SpreadGrid::Fill fill(g);
            g.setMaxRows(50);
            for (int r = 1; r <= 50; ++r) // rows 41-50 repeat the keys of rows 1-10
                g.setRowTexts(r, {QStringLiteral("L%1").arg(r % 40), QString::number(r)});
        }
        if (change == u"grow") {
            g.setMaxRows(100);
        } else if (change == u"cut") {
            g.setMaxRows(30);
        } else if (change == u"sort") {
            g.setRow(1);
            g.setRow2(50);
            g.setCol(1);
            g.setCol2(2);
            g.setBlockMode(true);
            g.setSortKey(1, 2);
            g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderDescending);
            QVERIFY(g.setAction(SpreadGrid::ActionSort));
            g.setBlockMode(false);
        } else if (change == u"delete") {
            g.DeleteRow(3);
        } else if (change == u"insert") {
            g.InsertRow(1);
        } else if (change == u"edit") {
            g.SetText(1, 7, QStringLiteral("M7"));
        } else if (change == u"clear") {
            grid::HreinsaToflu(&g);
        } else if (change == u"empty") {
            g.setMaxRows(0);
            g.setMaxRows(50);
        }
        const auto is = [](QStringView key) {
            return [key](QAnyStringView cell) { return cell == key; };
        };
        QCOMPARE(grid::rowWhere(g, 1, 1, is(u"L7")), l7);
        QCOMPARE(grid::rowWhere(g, 1, 1, is(u"L35")), l35);
        // From a later row on: the key's next row, or none.
        QCOMPARE(grid::rowWhere(g, 1, l7 + 1, is(u"L7")), l7next);
        QCOMPARE(grid::rowWhere(g, 1, 1, is(u"L99")), 0);
        // Outside the grid's columns nothing is found.
        QCOMPARE(grid::rowWhere(g, 3, 1, [](QAnyStringView) { return true; }), 0);
    }

    // The compact row storage against a plain table of texts, and the
    // format levels against formats kept for every cell, through a long
    // run of random operations of every kind the grid offers.
    void matchesPlainTable()
    {
        TestEnvironment env;
        QRandomGenerator rng(1234);
        SpreadGrid g(6, 5);
        QList<QStringList> texts(7, QStringList(5));    // by row from 1 and column from 1
        QList<QList<int>> colours(7, QList<int>(5, 0)); // 0: none, else a palette number
        QList<int> rowLevel(7, 0), colLevel(6, 0);      // unlimited settings, newest stamp wins
        QList<quint64> rowStamp(7, 0), colStamp(6, 0);
        int sheet = 0;
        quint64 sheetStamp = 0, stamp = 0;
        // Icelandic texts, one that needs two bytes a character, and one
        // longer than 65,535 characters.
        auto word = [&] {
            static const QStringList words{"",    "a",     "Ás", "Þórsgata 12", "1", "22,5", "xyzxyzxyzxyz",
                                           "5 €", "Œ og Š"};
            if (rng.bounded(60) == 0)
                return QString(70000, QLatin1Char('y'));
            return words.at(int(rng.bounded(int(words.size()))));
        };
        auto levelFor = [&](int r, int c) {
            int v = 0;
            quint64 best = 0;
            if (rowStamp[r] > best)
                best = rowStamp[r], v = rowLevel[r];
            if (colStamp[c] > best)
                best = colStamp[c], v = colLevel[c];
            if (sheetStamp > best)
                v = sheet;
            return v;
        };
        for (int step = 0; step < 3000; ++step) {
            const int rows = g.MaxRows(), cols = g.MaxCols();
            const int r1 = 1 + int(rng.bounded(std::max(rows, 1))),
                      c1 = 1 + int(rng.bounded(std::max(cols, 1)));
            const int r2 = r1 + int(rng.bounded(3)), c2 = c1 + int(rng.bounded(3));
            const int op = int(rng.bounded(12));
            if (op == 0 && rows > 0 && cols > 0) {
                const QString t = word();
                g.SetText(c1, r1, t);
                texts[r1][c1 - 1] = t;
            } else if (op == 1 && rows > 0 && cols > 0) {
                QStringList list;
                for (int c = c1; c <= std::min(c2, cols); ++c)
                    list << word();
                g.setRowTexts(r1, list, c1);
                for (int i = 0; i < list.size(); ++i)
                    texts[r1][c1 - 1 + i] = list.at(i);
            } else if (op == 2 && rows > 0 && cols > 0) {
                QStringList fields;
                for (int i = int(rng.bounded(cols + 2)); i >= 0; --i)
                    fields << word();
                g.setRowText(r1, fields.join(QLatin1Char(';')), u';', c1);
                for (int c = c1; c <= cols; ++c)
                    texts[r1][c - 1] = c - c1 < fields.size() ? fields.at(c - c1).trimmed() : QString();
            } else if (op == 3) {
                g.setRow(r1);
                g.setCol(c1);
                g.setRow2(r2);
                g.setCol2(c2);
                g.setBlockMode(true);
                g.setAction(SpreadGrid::ActionClearText);
                g.setBlockMode(false);
                for (int r = r1; r <= std::min(r2, rows); ++r)
                    for (int c = c1; c <= std::min(c2, cols); ++c)
                        texts[r][c - 1].clear();
            } else if (op == 4) {
                // A colour on a cell block, whole rows, whole columns, the sheet, or every cell there is.
                const int colour = 1 + int(rng.bounded(15));
                const int kind = int(rng.bounded(5));
                const bool allRows = kind == 1 || kind == 3 || kind == 4;
                const bool allCols = kind == 2 || kind == 3 || kind == 4;
                g.setRow(kind == 4 ? 1 : allRows ? -1 : r1);
                g.setCol(kind == 4 ? 1 : allCols ? -1 : c1);
                g.setRow2(kind == 4 ? rows : r2);
                g.setCol2(kind == 4 ? cols : c2);
                g.setBlockMode(true);
                g.setForeColor(grid::QBColor(colour));
                g.setBlockMode(false);
                ++stamp;
                if (kind == 3) {
                    sheet = colour;
                    sheetStamp = stamp;
                } else if (kind == 1) {
                    for (int c = c1; c <= std::min(c2, cols); ++c)
                        colLevel[c] = colour, colStamp[c] = stamp;
                } else if (kind == 2) {
                    for (int r = r1; r <= std::min(r2, rows); ++r)
                        rowLevel[r] = colour, rowStamp[r] = stamp;
                }
                for (int r = 1; r <= rows; ++r)
                    for (int c = 1; c <= cols; ++c)
                        if ((allRows || (r >= r1 && r <= r2)) && (allCols || (c >= c1 && c <= c2)))
                            colours[r][c - 1] = colour;
            } else if (op == 5) {
                const int n = int(rng.bounded(9));
                g.setMaxRows(n);
                texts.resize(n + 1, QStringList(cols));
                rowLevel.resize(n + 1, 0);
                rowStamp.resize(n + 1, 0);
                colours.resize(n + 1, QList<int>(cols, 0));
                for (int r = rows + 1; r <= n; ++r)
                    for (int c = 1; c <= cols; ++c)
                        colours[r][c - 1] = levelFor(r, c);
            } else if (op == 6) {
                const int n = int(rng.bounded(7));
                g.setMaxCols(n);
                colLevel.resize(n + 1, 0);
                colStamp.resize(n + 1, 0);
                for (int r = 0; r < texts.size(); ++r) {
                    texts[r].resize(n);
                    colours[r].resize(n, 0);
                    for (int c = cols + 1; c <= n; ++c)
                        colours[r][c - 1] = r == 0 ? 0 : levelFor(r, c);
                }
            } else if (op == 7 && cols > 0) {
                // Rows move with their texts and their own formats.
                const bool descending = rng.bounded(2) == 1;
                g.setRow(-1);
                g.setSortKey(1, c1);
                g.setSortKeyOrder(1, descending ? SpreadGrid::SortKeyOrderDescending
                                                : SpreadGrid::SortKeyOrderAscending);
                QVERIFY(g.setAction(SpreadGrid::ActionSort));
                QList<int> order;
                for (int r = 1; r <= rows; ++r)
                    order << r;
                std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                    const QString& x = texts[a][c1 - 1];
                    const QString& y = texts[b][c1 - 1];
                    // Text cells: by their characters, empty first.
                    const int cmp = x.compare(y);
                    return descending ? cmp > 0 : cmp < 0;
                });
                const auto oldTexts = texts;
                const auto oldColours = colours;
                const auto oldLevel = rowLevel;
                const auto oldStamp = rowStamp;
                for (int i = 0; i < order.size(); ++i) {
                    texts[i + 1] = oldTexts[order[i]];
                    colours[i + 1] = oldColours[order[i]];
                    rowLevel[i + 1] = oldLevel[order[i]];
                    rowStamp[i + 1] = oldStamp[order[i]];
                }
            } else if (op == 9 && rows > 0 && cols > 0) {
                // A field for each of the first columns; the others keep their texts.
                QStringList fields;
                for (int i = int(rng.bounded(cols + 2)); i >= 0; --i)
                    fields << word();
                std::vector<int> map;
                for (int i = int(rng.bounded(cols + 2)); i > 0; --i)
                    map.push_back(int(rng.bounded(int(fields.size()) + 2)));
                g.setRowText(r1, fields.join(QLatin1Char(';')), u';', map);
                for (int c = 1; c <= std::min(int(map.size()), cols); ++c) {
                    const int f = map[size_t(c - 1)];
                    texts[r1][c - 1] = f >= 1 && f <= fields.size() ? fields.at(f - 1).trimmed() : QString();
                }
            } else if (op == 8 && cols > 0) {
                QStringList fields;
                for (int c = 0; c < cols; ++c)
                    fields << word();
                const int row = g.appendRowText(fields.join(QLatin1Char(';')) + QLatin1Char(';'));
                QCOMPARE(row, rows + 1);
                texts.append(QStringList());
                for (const QString& f : fields)
                    texts.last() << f.trimmed();
                rowLevel.append(0);
                rowStamp.append(0);
                colours.append(QList<int>());
                for (int c = 1; c <= cols; ++c)
                    colours.last() << levelFor(row, c);
            } else if (op == 10 && rows > 0) {
                // Rows deleted as a block: the rows below move up with their
                // texts and their own formats.
                const int last = std::min(r2, rows);
                g.setRow(r1);
                g.setRow2(last);
                g.setCol(1);
                g.setCol2(std::max(cols, 1));
                g.setBlockMode(true);
                QVERIFY(g.setAction(SpreadGrid::ActionDeleteRow));
                g.setBlockMode(false);
                const int gone = last - r1 + 1;
                texts.remove(r1, gone);
                colours.remove(r1, gone);
                rowLevel.remove(r1, gone);
                rowStamp.remove(r1, gone);
            } else if (op == 11) {
                // An empty row inserted: it shows the settings of its
                // columns and of the sheet only.
                const int at = 1 + int(rng.bounded(rows + 1));
                g.InsertRow(at);
                texts.insert(at, QStringList(cols));
                rowLevel.insert(at, 0);
                rowStamp.insert(at, 0);
                colours.insert(at, QList<int>(cols, 0));
                for (int c = 1; c <= cols; ++c)
                    colours[at][c - 1] = levelFor(at, c);
            }
            QCOMPARE(g.MaxRows(), int(texts.size()) - 1);
            for (int r = 1; r <= g.MaxRows(); ++r)
                for (int c = 1; c <= g.MaxCols(); ++c) {
                    QVERIFY2(g.rawText(r, c) == texts[r][c - 1],
                             qPrintable(QStringLiteral("step %1 op %2 cell %3,%4: %5 / %6")
                                            .arg(step)
                                            .arg(op)
                                            .arg(r)
                                            .arg(c)
                                            .arg(g.rawText(r, c), texts[r][c - 1])));
                    const int want = colours[r][c - 1];
                    QVERIFY2(g.cellForeColor(r, c) == (want ? grid::QBColor(want) : QColor()),
                             qPrintable(QStringLiteral("step %1 op %2 colour %3,%4: %5 / %6")
                                            .arg(step)
                                            .arg(op)
                                            .arg(r)
                                            .arg(c)
                                            .arg(g.cellForeColor(r, c).name(),
                                                 want ? grid::QBColor(want).name() : QString())));
                }
            // The store keeps its rules after every kind of change.
            QVERIFY2(rulesHold(g), qPrintable(QStringLiteral("step %1 op %2").arg(step).arg(op)));
        }
    }

    // A broken rule of the row store fails its check, which says so in the
    // error box in every build; a cell read through a broken mark or ends
    // reads empty, said once, instead of reading past the row's texts.
    void brokenRuleFailsTheCheck_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("readSaysSo"); // reading row 2's cells finds the fault
        QTest::newRow("a mark naming no array") << "no array" << true;
        QTest::newRow("two rows in one block") << "shared" << false;
        QTest::newRow("column ends that fall") << "ends fall" << true;
        QTest::newRow("an array miscounting its rows' bytes") << "miscount" << false;
    }
    void brokenRuleFailsTheCheck()
    {
        QFETCH(QString, fault);
        QFETCH(bool, readSaysSo);
        TestEnvironment env;
        CheckedAnswerer answerer;
        grid::SpreadRows rows;
        rows.setCols(3);
        rows.setRows(3);
        for (int r = 1; r <= 3; ++r)
            rows.setRowTexts(r, {QStringLiteral("L%1").arg(r), QStringLiteral("Ás"), QStringLiteral("12,5")}, 1);
        QVERIFY(rows.checkRules());
        QCOMPARE(answerer.shown().size(), 0);

        if (fault == u"no array")
            grid::SpreadRowsProbe::markNoArray(rows, 2);
        else if (fault == u"shared")
            grid::SpreadRowsProbe::shareBlock(rows, 2, 1);
        else if (fault == u"ends fall")
            grid::SpreadRowsProbe::endsFall(rows, 2);
        else
            grid::SpreadRowsProbe::arrayMiscounts(rows, 2);
        answerer.pushKey(Qt::Key_Return);
        if (readSaysSo) {
            QCOMPARE(rows.text(2, 1), QString());
            QCOMPARE(rows.text(2, 2), QString());
            QCOMPARE(rows.text(3, 1), QStringLiteral("L3"));
            QCOMPARE(answerer.shown().size(), 1);
            answerer.pushKey(Qt::Key_Return);
        }
        QVERIFY(!rows.checkRules());
        QCOMPARE(answerer.shown().size(), readSaysSo ? 2 : 1);
        QVERIFY2(answerer.shown().last().text.startsWith(QStringLiteral("Villa: 51 Innri villa í töflu: ")),
                 qPrintable(answerer.shown().last().text));
        QCOMPARE(answerer.shown().last().form, QStringLiteral("villubox"));
    }
};

QTEST_MAIN(TestSpreadGridStorage)
#include "tst_spreadgridstorage.moc"
