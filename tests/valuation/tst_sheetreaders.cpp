// Reading a workbook's sheets into grids: one sheet row per grid row until
// the second empty row or the end text, and the cell map of the shared parts.
#include "core/mainlink.h"
#include "grid/spreadgrid.h"
#include "support/dialoganswerer.h"
#include "support/recordinglink.h"
#include "support/testenv.h"
#include "support/windowfixture.h"
#include "support/testhelpers.h"
#include "support/workbookfiles.h"
#include "valuation/sheetreaders.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QTest>

using valuation::SaekjaSameignSumra;
using valuation::SaekjaUrToflureikni;

namespace {

// A link that keeps the items it was asked for.
// A link that keeps the items it was asked for; the items that begin with
// `failing` fail as a bad item does.
class ItemLog : public workbook::WorkbookLink {
public:
    QStringList items;
    QString failing;
    bool request(const QString& item) override
    {
        items << item;
        if (!failing.isEmpty() && item.startsWith(failing))
            return WorkbookLink::request(QStringLiteral("R0C1"));
        return WorkbookLink::request(item);
    }
};

// Sheet rows by number, each "cell|cell|…".
using Rows = QMap<int, QString>;

// A book with one sheet of those rows, written with the program's writer.
QString writeBook(const TestEnvironment& env, const QString& sheet, const Rows& rows)
{
    workbook::Workbook b = workbook::Workbook::create();
    b.renameSheet(0, QStringLiteral("Forsíða"));
    const int s = b.addSheet(sheet);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const QStringList cells = it.value().split(u'|');
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                b.setText(s, it.key(), c + 1, cells[c]);
    }
    const QString path = env.path(QStringLiteral("tafla.xlsx"));
    workbook::WorkbookError e;
    if (!b.save(path, &e, true))
        qWarning("%s", qPrintable(e.description));
    return path;
}

bool openBook(workbook::WorkbookLink& link, const QString& path)
{
    return link.open(QStringLiteral("Excel|System")) &&
           link.execute(QStringLiteral("[Open(\"%1\")]").arg(path));
}

// A grid of `cols` columns whose rows 1 to 6 hold "old" in every cell.
void oldGrid(grid::SpreadGrid& g, int cols)
{
    g.setMaxCols(cols);
    g.setMaxRows(6);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= cols; ++c)
            g.SetText(c, r, QStringLiteral("old"));
}

// Every row of the grid as "cell|cell|…".
QStringList gridRows(const grid::SpreadGrid& g)
{
    QStringList rows;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g.MaxCols(); ++c)
            cells << g.GetText(c, r);
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList panelTexts(const RecordingLink& link)
{
    QStringList t;
    for (const QString& e : link.events)
        if (e.startsWith(QLatin1String("panel:")))
            t << e.mid(6);
    return t;
}

QStringList items(int from, int to, int cols)
{
    QStringList t;
    for (int r = from; r <= to; ++r)
        t << QStringLiteral("R%1C1:R%1C%2").arg(r).arg(cols);
    return t;
}

const QString Reading = QStringLiteral("Sæki gögn Hæðir");
const QString Done = QStringLiteral("Lestri lokið");

} // namespace

class TestSheetReaders : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { core::setMainWindowLink(nullptr); }

    void readsSheet_data()
    {
        QTest::addColumn<Rows>("sheet");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<int>("columnCount");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("asked");

        const Rows sample{{7, "01|B1|Íbúð|108,6"},
                          {8, "01|B12|Íbúð|53,8"},
                          {9, "02|A1|Geymsla|20"},
                          {11, "03|B2|Bílskúr|40,2"}};
        QTest::newRow("an empty row passed over, the second ends")
            << sample << QString() << 0
            << QStringList{"01|B01|Íbúð|108,6", "01|B12|Íbúð|53,8", "02|A1|Geymsla|20", "03|B02|Bílskúr|40,2",
                           "|||"}
            << items(7, 12, 4);
        QTest::newRow("first two rows empty")
            << Rows{{9, "01|B1|Íbúð|1"}} << QString() << 0 << QStringList{"|||"} << items(7, 8, 4);
        QTest::newRow("end text ends unstored")
            << Rows{{7, "01|B1|a|1"}, {8, "01|B2|b|2"}, {9, "Samtals|||3"}, {10, "01|B3|c|4"}}
            << QStringLiteral(" Samtals ") << 0 << QStringList{"01|B01|a|1", "01|B02|b|2", "|||"}
            << items(7, 9, 4);
        // The rows are asked for across the grid; columns past the count keep theirs.
        QTest::newRow("column count 2")
            << Rows{{7, "01|B1|a|1"}, {8, "02|B12|b|2"}} << QString() << 2
            << QStringList{"01|B01|old|old", "02|B12|old|old", "||old|old"} << items(7, 10, 4);
        QTest::newRow("a row of blanks is empty")
            << Rows{{7, "01|B1|a|1"}, {8, "  | | |  "}, {9, "02|B2|b|2"}} << QString() << 0
            << QStringList{"01|B01|a|1", "02|B02|b|2", "|||"} << items(7, 10, 4);
    }

    void readsSheet()
    {
        QFETCH(Rows, sheet);
        QFETCH(QString, endText);
        QFETCH(int, columnCount);
        QFETCH(QStringList, grid);
        QFETCH(QStringList, asked);

        WindowFixture fx;
        RecordingLink main;
        core::setMainWindowLink(&main);
        ItemLog link;
        QVERIFY(openBook(link, writeBook(fx.env, QStringLiteral("Hæðir"), sheet)));
        grid::SpreadGrid g;
        oldGrid(g, 4);

        QVERIFY(SaekjaUrToflureikni(link, g, QStringLiteral("Hæðir"), 7, 1, endText, true, columnCount));
        QCOMPARE(gridRows(g), grid);
        QCOMPARE(link.items, asked);
        QCOMPARE(panelTexts(main), (QStringList{Reading, Done}));
        QVERIFY(!link.isOpen());
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // The first grid row given: rows above it keep what they hold.
    void fromAGridRow()
    {
        WindowFixture fx;
        ItemLog link;
        QVERIFY(openBook(link, writeBook(fx.env, QStringLiteral("Athugasemdir"), {{3, "a|b"}, {4, "c|d"}})));
        grid::SpreadGrid g;
        oldGrid(g, 2);
        QVERIFY(SaekjaUrToflureikni(link, g, QStringLiteral("Athugasemdir"), 3, 2, QString(), true));
        QCOMPARE(gridRows(g), (QStringList{"|", "a|b", "c|d", "|"}));
    }

    // Without the empty-row rule and an end text the sheet's last used row
    // ends the reading.
    void withoutEndsStopsAtTheLastRow()
    {
        WindowFixture fx;
        ItemLog link;
        QVERIFY(openBook(link, writeBook(fx.env, QStringLiteral("Hæðir"), {{7, "a|b"}, {10, "c|d"}})));
        grid::SpreadGrid g;
        oldGrid(g, 2);
        QVERIFY(SaekjaUrToflureikni(link, g, QStringLiteral("Hæðir"), 7, 1, QString(), false));
        QCOMPARE(gridRows(g), (QStringList{"a|b", "c|d", "|"}));
        QCOMPARE(link.items, items(7, 10, 2));
    }

    // A fetch that fails in the middle (a cell the code page cannot carry)
    // stops the read: the sheet is not read on as if the row were empty,
    // so the caller stores none of it, and one box says why.
    void failedFetchStopsTheRead()
    {
        WindowFixture fx;
        fx.answerer.pushClick(Ok);
        ItemLog link;
        link.failing = QStringLiteral("R8C");
        QVERIFY(
            openBook(link, writeBook(fx.env, QStringLiteral("Hæðir"), {{7, "a|b"}, {8, "c|d"}, {9, "e|f"}})));
        grid::SpreadGrid g;
        oldGrid(g, 2);
        QVERIFY(!SaekjaUrToflureikni(link, g, QStringLiteral("Hæðir"), 7, 1, QString(), true));
        QCOMPARE(link.items.size(), 2);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY(fx.answerer.shown().at(0).text.startsWith(QStringLiteral("Villa: 1004 ")));
    }

    // A sheet that cannot be read leaves the grid as it was: an import
    // must not go on to store an emptied table.
    void sheetNotThere_data()
    {
        QTest::addColumn<bool>("bookOpen");
        QTest::addColumn<bool>("shared");
        QTest::newRow("no such sheet") << true << false;
        QTest::newRow("no book open") << false << false;
        QTest::newRow("shared parts, no such sheet") << true << true;
    }

    void sheetNotThere()
    {
        QFETCH(bool, bookOpen);
        QFETCH(bool, shared);

        WindowFixture fx;
        fx.answerer.pushClick(Ok);
        RecordingLink main;
        core::setMainWindowLink(&main);
        ItemLog link;
        const QString path = writeBook(fx.env, QStringLiteral("Matshluti"), {{7, "a|b"}});
        if (bookOpen)
            QVERIFY(openBook(link, path));
        else
            QVERIFY(link.open(QStringLiteral("System")));
        grid::SpreadGrid g;
        oldGrid(g, 8);
        const QStringList before = gridRows(g);

        const bool read = shared
                              ? SaekjaSameignSumra(link, g)
                              : SaekjaUrToflureikni(link, g, QStringLiteral("Hæðir"), 7, 1, QString(), true);
        QVERIFY(!read);
        QCOMPARE(gridRows(g), before);
        QVERIFY(link.items.isEmpty());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY(fx.answerer.shown().at(0).text.startsWith(QStringLiteral("Villa: 1004 ")));
        QVERIFY(!panelTexts(main).contains(Done));
    }

    // Version-6 shared parts: cell by cell into their own columns, each row
    // emptied first so that nothing of an earlier share goes with it.
    void sharedParts()
    {
        WindowFixture fx;
        RecordingLink main;
        core::setMainWindowLink(&main);
        ItemLog link;
        QVERIFY(openBook(link,
                         writeBook(fx.env, QStringLiteral("Sameign sumra"),
                                   {{7, "x|0101|Stigagangur|B2|5|20,5|50"}, {8, "y|0102|Lóð|C12|6|30|50"}})));
        grid::SpreadGrid g;
        g.setMaxCols(8);
        g.setMaxRows(1);
        g.SetText(1, 1, QStringLiteral("k1"));
        g.SetText(3, 1, QStringLiteral("k3"));

        QVERIFY(SaekjaSameignSumra(link, g));
        QCOMPARE(gridRows(g),
                 (QStringList{"|B02||0101|Stigagangur|20,5|50|0", "|C12||0102|Lóð|30|50|0", "|||||||"}));
        QStringList asked;
        for (int r : {7, 8})
            asked << QStringLiteral("R%1C1:R%1C8").arg(r) << QStringLiteral("R%1C4:R%1C4").arg(r)
                  << QStringLiteral("R%1C3:R%1C3").arg(r) << QStringLiteral("R%1C2:R%1C2").arg(r)
                  << QStringLiteral("R%1C6:R%1C6").arg(r) << QStringLiteral("R%1C7:R%1C7").arg(r);
        asked << QStringLiteral("R9C1:R9C8") << QStringLiteral("R10C1:R10C8");
        QCOMPARE(link.items, asked);
        QCOMPARE(panelTexts(main), (QStringList{"Sæki gögn Sameign sumra", Done}));
    }

    // A book written by another program reads as the program's own does.
    void anotherWritersBook()
    {
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        WindowFixture fx;
        const QString path = fx.env.path(QStringLiteral("annar.xlsx"));
        QString error;
        testing::runPython(
            QStringLiteral("import sys, openpyxl\n"
                           "b = openpyxl.Workbook()\n"
                           "s = b.active\n"
                           "s.title = 'Hæðir'\n"
                           "for r, row in {7: ['01', 'B1', 'Íbúð', 108.6], 8: ['01', 'B12', 'Íbúð', 53.8],\n"
                           "               10: ['03', 'B2', 'Bílskúr', 40]}.items():\n"
                           "    for c, v in enumerate(row, 1):\n"
                           "        s.cell(row=r, column=c, value=v)\n"
                           "b.save(sys.argv[1])\n"),
            {path}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        ItemLog link;
        QVERIFY(openBook(link, path));
        grid::SpreadGrid g;
        oldGrid(g, 4);
        QVERIFY(SaekjaUrToflureikni(link, g, QStringLiteral("Hæðir"), 7, 1, QString(), true));
        QCOMPARE(gridRows(g),
                 (QStringList{"01|B01|Íbúð|108,6", "01|B12|Íbúð|53,8", "03|B02|Bílskúr|40", "|||"}));
    }
};

QTEST_MAIN(TestSheetReaders)
#include "tst_sheetreaders.moc"
