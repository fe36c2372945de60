// The grid's columns and headers: widths that show texts and captions
// whole, the counts of columns and rows, and headers measured as a plain
// view measures them.
#include "spreadgridtesting.h"

class TestSpreadGridWidths : public QObject {
    Q_OBJECT
private slots:
    // A grid as wide as widthForColumns asks shows those columns whole, as
    // the column fit widens them: a header wider than its column, the widest
    // item of a list column shown in a row; the columns after them may run
    // past the edge.
    void widthForColumnsShowsThemWhole_data()
    {
        QTest::addColumn<int>("lastCol");
        QTest::newRow("all") << 0;
        QTest::newRow("up to the list") << 2;
    }

    void widthForColumnsShowsThemWhole()
    {
        QFETCH(int, lastCol);
        TestEnvironment env;
        SpreadGrid g(2, 3);
        g.setDisplayRowHeaders(false);
        g.SetText(1, 0, QStringLiteral("Langur dálkhaus"));
        g.setColWidth(1, 4);
        g.setColWidth(2, 5);
        g.setColWidth(3, 30);
        g.setRow(-1);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypeComboBox);
        g.setTypeComboBoxList(QStringLiteral("Inngangur\tMiðpunktur mannvirkis"));
        g.SetText(2, 1, QStringLiteral("Miðpunktur mannvirkis"));
        const int shown = lastCol > 0 ? lastCol : g.MaxCols();
        g.resize(grid::widthForColumns(g, lastCol), 120);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QFontMetrics fm(g.font());
        // The columns are fitted once the grid shows.
        QTRY_VERIFY(g.columnWidth(0) > fm.horizontalAdvance(QStringLiteral("Langur dálkhaus")));
        QTRY_VERIFY(g.columnWidth(1) > fm.horizontalAdvance(QStringLiteral("Miðpunktur mannvirkis")));
        for (int c = 0; c < shown; ++c)
            QVERIFY2(g.columnViewportPosition(c) + g.columnWidth(c) <= g.viewport()->width(),
                     qPrintable(QString::number(c)));
        if (lastCol > 0)
            QVERIFY(g.columnViewportPosition(2) + g.columnWidth(2) > g.viewport()->width());
    }

    // The fit widens a column to its widest text as that text lays out in
    // the type it is shown in: numbers, dates and codes as well as words,
    // texts repeated down the rows, bold cells, and fonts spaced out.
    void fitWidensToTheWidestText_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("type");
        const QStringList numbers{"45,6", "1.234.567,8", "9,99", "100,0", "-7,25", "0"};
        const QStringList words{"Íbúð", "Bílskúr", "Geymsla í kjallara", "AVATAR To"};
        QTest::newRow("numbers") << numbers << QString();
        QTest::newRow("dates, keys and times")
            << QStringList{"01.01.1900", "31.12.2100", "01-00", "0101", "15/05 12:30", "1111"} << QString();
        QTest::newRow("words") << words << QString();
        QTest::newRow("figures beside letters") << QStringList{"12a", "1x1", "W1", "7 7", "1,0 m2"} << QString();
        QStringList alike(59, QStringLiteral("1,0"));
        alike << QStringLiteral("1111111,0");
        QTest::newRow("the widest last of many alike") << alike << QString();
        QTest::newRow("bold cells") << numbers + words << QStringLiteral("bold");
        QTest::newRow("letters spaced out") << numbers << QStringLiteral("letters");
        QTest::newRow("words spaced out") << QStringList{"7 7 7", "1 000 000", "12 34"} << QStringLiteral("words");
    }

    void fitWidensToTheWidestText()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, type);
        TestEnvironment env;
        SpreadGrid g(int(texts.size()), 2);
        g.setDisplayRowHeaders(false);
        g.setColWidth(1, 1);
        g.setColWidth(2, 4);
        QFont font = g.font();
        if (type == u"letters")
            font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        if (type == u"words")
            font.setWordSpacing(3.5);
        g.setFont(font);
        for (int r = 1; r <= texts.size(); ++r) {
            g.SetText(1, r, texts[r - 1]);
            if (type == u"bold") {
                g.setRow(r);
                g.setCol(1);
                g.setFontBold(r % 2 == 0);
            }
        }
        // Narrow: the last column takes what room there is, not the first.
        g.resize(120, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Each text laid out in its cell's type, with the cell's margins.
        const int padding = g.widthInPixels(1) - qRound(g.charUnitWidth()) + 3;
        int widest = 0;
        for (int r = 0; r < texts.size(); ++r) {
            const QVariant cellFont = g.model()->data(g.model()->index(r, 0), Qt::FontRole);
            const QFontMetrics shown(cellFont.isValid() ? cellFont.value<QFont>() : g.font());
            widest = std::max(widest, shown.horizontalAdvance(texts[r]) + padding);
        }
        QVERIFY(widest > g.widthInPixels(1));
        QTRY_COMPARE(g.columnWidth(0), std::min(widest, g.widthInPixels(48)));
    }

    // A header shows its caption whole from the grid's first showing, in
    // the bold type the header gives the current cell's column as well.
    void headerWholeWhenShown()
    {
        TestEnvironment env;
        SpreadGrid g(2, 3);
        g.setDisplayRowHeaders(false);
        const QString caption = QStringLiteral("Fasteignanúmer / Kennitala");
        grid::SnidaReiti(&g, caption, 1, 11); // a header that may wrap
        g.resize(900, 150);
        QVERIFY(g.SetActiveCell(1, 1));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QFont bold = g.horizontalHeader()->font();
        bold.setBold(true);
        QVERIFY2(g.columnWidth(0) > QFontMetrics(bold).horizontalAdvance(caption),
                 qPrintable(QString::number(g.columnWidth(0))));
        // On one line.
        QVERIFY2(g.horizontalHeader()->height() < 2 * QFontMetrics(bold).height(),
                 qPrintable(QString::number(g.horizontalHeader()->height())));
    }

    // Captions measured once are kept for later grids: a later grid whose
    // header shows them in another type still gets columns that show them whole.
    void captionsWholeAfterOtherGrids_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("as the grid before") << QString();
        QTest::newRow("a bigger font") << QStringLiteral("bigger");
        QTest::newRow("letters spaced out") << QStringLiteral("spaced");
    }

    void captionsWholeAfterOtherGrids()
    {
        QFETCH(QString, setting);
        TestEnvironment env;
        const QStringList captions{"Flatarmál\nútveggja", "Ib\nfla\ntar\nmál"};
        const auto make = [&](SpreadGrid& g) {
            g.setDisplayRowHeaders(false);
            for (int c = 1; c <= 2; ++c) {
                g.SetText(c, 0, captions[c - 1]);
                g.setColWidth(c, 1);
            }
            g.setColWidth(3, 4);
            g.resize(120, 150);
        };
        {
            SpreadGrid first(2, 3);
            make(first);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
        }
        SpreadGrid g(2, 3);
        make(g);
        QFont font = g.horizontalHeader()->font();
        if (setting == u"bigger")
            font.setPointSize(font.pointSize() + 6);
        if (setting == u"spaced")
            font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        g.horizontalHeader()->setFont(font);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        font.setBold(true);
        for (int c = 0; c < 2; ++c)
            for (const QString& line : captions[c].split(u'\n'))
                QTRY_VERIFY2(g.columnWidth(c) > QFontMetrics(font).horizontalAdvance(line), qPrintable(line));
    }

    void columnsAndRows()
    {
        TestEnvironment env;
        SpreadGrid g(4, 4);
        g.setColWidth(2, 13.5);
        QCOMPARE(g.ColWidth(2), 13.5);
        QCOMPARE(g.columnWidth(1), g.widthInPixels(13.5));
        // The register's narrow key columns show their keys whole, inside the
        // cell's margins: a location key in 5.5, a land number in 6.
        const QFontMetrics fm(g.font());
        const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
        QVERIFY(fm.horizontalAdvance(QStringLiteral("0000-01")) + margins <= g.widthInPixels(5.5));
        QVERIFY(fm.horizontalAdvance(QStringLiteral("L100345")) + margins <= g.widthInPixels(6));
        QCOMPARE(g.widthInCharacters(g.widthInPixels(7)),
                 double(qRound(7 * g.charUnitWidth())) / g.charUnitWidth());
        g.setColWidth(3, 0);
        QCOMPARE(g.columnWidth(2), 0);

        g.setCol(2);
        g.setColHidden(true);
        QVERIFY(g.ColHidden());
        QVERIFY(g.isColumnHidden(1));
        g.setRow(-1);
        g.setCol(-1);
        g.setRow(3);
        g.setRowHidden(true);
        QVERIFY(g.isRowHidden(2));
        QVERIFY(!g.isRowHidden(1));
        g.setCol(0);
        g.setColHidden(true);
        QVERIFY(!g.DisplayRowHeaders());
    }

    // The headers keep the sizes of the captions they measured: they must
    // come to what a plain view of the same cells measures, after captions,
    // rows and the font change.
    void headersMeasureAsAPlainView()
    {
        TestEnvironment env;
        SpreadGrid g(3, 4);
        QTableView plain;
        plain.setModel(g.model());
        const auto same = [&](const char* step) {
            QVERIFY2(g.horizontalHeader()->sizeHint() == plain.horizontalHeader()->sizeHint(), step);
            QVERIFY2(g.verticalHeader()->sizeHint() == plain.verticalHeader()->sizeHint(), step);
            for (int c = 0; c < g.MaxCols(); ++c)
                QVERIFY2(g.horizontalHeader()->sectionSizeHint(c) ==
                             plain.horizontalHeader()->sectionSizeHint(c),
                         step);
        };
        g.SetText(1, 0, QStringLiteral("Rými\nhæð\nröð"));
        g.SetText(2, 0, QStringLiteral("Ib\nfla\ntar\nmál"));
        g.SetText(3, 0, QStringLiteral("Flatarmál m2"));
        same("captions");
        g.SetText(3, 0, QStringLiteral("Flatarmál\nútveggja\nog svala"));
        same("a caption changed");
        const auto alignLeft = [&g](int row, int col) {
            g.setRow(row);
            g.setCol(col);
            g.setTypeHAlign(SpreadGrid::TypeHAlignLeft);
        };
        alignLeft(0, 4);
        same("an alignment");
        g.setMaxRows(2000);
        same("rows grown");
        g.SetText(0, 7, QStringLiteral("Samtals"));
        same("a row caption");
        g.SetText(0, 7, QStringLiteral("Samtals allra hæða"));
        same("a row caption changed");
        alignLeft(1999, 0);
        same("a row number's alignment");
        QFont big = g.font();
        big.setPointSize(big.pointSize() + 6);
        g.setFont(big);
        plain.setFont(big);
        same("a bigger font");
    }

    // Grids made after others find the captions those measured: the sizes
    // must still be a plain view's under the later grid's own font, style
    // sheet and state.
    void headersMeasureAsAPlainViewAfterOthers_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("as the grid before") << QString();
        QTest::newRow("a bigger font") << QStringLiteral("font");
        QTest::newRow("a style sheet on the window") << QStringLiteral("sheet");
        QTest::newRow("a style sheet for this grid alone") << QStringLiteral("named");
        QTest::newRow("disabled") << QStringLiteral("disabled");
        QTest::newRow("a sort mark") << QStringLiteral("sort");
    }

    void headersMeasureAsAPlainViewAfterOthers()
    {
        QFETCH(QString, setting);
        TestEnvironment env;
        const auto fill = [](SpreadGrid& g) {
            g.setMaxRows(2000);
            g.SetText(1, 0, QStringLiteral("Rými\nhæð\nröð"));
            g.SetText(2, 0, QStringLiteral("Ib\nfla\ntar\nmál"));
            g.SetText(3, 0, QStringLiteral("Flatarmál m2"));
        };
        QSize firstColumns, firstRows;
        {
            SpreadGrid first(0, 4);
            fill(first);
            firstColumns = first.horizontalHeader()->sizeHint();
            firstRows = first.verticalHeader()->sizeHint();
        }
        QWidget window;
        if (setting == u"sheet")
            window.setStyleSheet(
                QStringLiteral("QHeaderView::section { padding: 7px 11px; font-size: 19px; }"));
        if (setting == u"named") {
            // A grid of the same window the sheet leaves as it is measures first.
            window.setStyleSheet(
                QStringLiteral("QTableView#wide QHeaderView::section { padding: 7px 15px; }"));
            auto* neighbour = new SpreadGrid(0, 4, &window);
            fill(*neighbour);
            QCOMPARE(neighbour->horizontalHeader()->sizeHint(), firstColumns);
            QCOMPARE(neighbour->verticalHeader()->sizeHint(), firstRows);
        }
        if (setting == u"font") {
            QFont big = window.font();
            big.setPointSize(big.pointSize() + 5);
            window.setFont(big);
        }
        // Named before they join the window, whose style sheet then styles them by name.
        auto* g = new SpreadGrid(0, 4);
        auto* plain = new QTableView;
        g->setObjectName(QStringLiteral("wide"));
        plain->setObjectName(QStringLiteral("wide"));
        g->setParent(&window);
        plain->setParent(&window);
        fill(*g);
        plain->setModel(g->model());
        if (setting == u"disabled") {
            g->setEnabled(false);
            plain->setEnabled(false);
        } else if (setting == u"sort") {
            g->horizontalHeader()->setSortIndicatorShown(true);
            plain->horizontalHeader()->setSortIndicatorShown(true);
        }
        QCOMPARE(g->horizontalHeader()->sizeHint(), plain->horizontalHeader()->sizeHint());
        QCOMPARE(g->verticalHeader()->sizeHint(), plain->verticalHeader()->sizeHint());
        for (int c = 0; c < g->MaxCols(); ++c)
            QCOMPARE(g->horizontalHeader()->sectionSizeHint(c),
                     plain->horizontalHeader()->sectionSizeHint(c));
        // The settings that change a size did change it here.
        if (setting == u"font" || setting == u"sheet" || setting == u"named")
            QVERIFY(g->horizontalHeader()->sizeHint() != firstColumns &&
                    g->verticalHeader()->sizeHint() != firstRows);
        if (setting == u"sort")
            QVERIFY(g->horizontalHeader()->sizeHint() != firstColumns);
    }
};

QTEST_MAIN(TestSpreadGridWidths)
#include "tst_spreadgridwidths.moc"
