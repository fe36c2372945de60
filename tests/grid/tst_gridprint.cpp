#include "core/textroutines.h"
#include "grid/gridprint.h"
#include "grid/gridroutines.h"
#include "grid/listprint.h"
#include "grid/listview.h"
#include "grid/printerchoice.h"
#include "grid/spreadgrid.h"
#include "support/dialoganswerer.h"
#include "support/pdfpage.h"
#include "support/testenv.h"
#include "support/workbookfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

using grid::SpreadGrid;

namespace {

// The text of a PDF, laid out as on the page.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

int count(const QString& text, const QString& pattern)
{
    return int(text.count(QRegularExpression(pattern)));
}

// The main window with one child window: a text box and a 1000-row grid
// whose first 12 rows hold data ("L001-1" is row 1, column 1).
struct PrintFixture {
    PrintFixture()
    {
        main.setCentralWidget(area);
        main.resize(900, 700);
        child->setWindowTitle(QStringLiteral("Landeignir í vinnslu"));
        auto* layout = new QVBoxLayout(child);
        layout->addWidget(txtLandnr);
        layout->addWidget(spr);
        area->addSubWindow(child);
        child->show();
        main.show();
        spr->setMaxRows(1000);
        spr->setMaxCols(4);
        const char* headers[] = {"Landnr", "Heiti", "Sveitarfélag", "Staða"};
        for (int c = 1; c <= 4; ++c) {
            grid::SnidaReiti(spr, QString::fromUtf8(headers[c - 1]), c, 12);
            for (int r = 1; r <= 12; ++r)
                spr->SetText(c, r, QStringLiteral("L%1-%2").arg(r, 3, 10, QLatin1Char('0')).arg(c));
        }
        spr->setFocus();
    }
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    QWidget* child = new QWidget;
    QLineEdit* txtLandnr = new QLineEdit;
    SpreadGrid* spr = new SpreadGrid;
};

} // namespace

class TestGridPrint : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        grid::setGridPrintFile(QString());
        grid::setInstalledPrintersForTests(std::nullopt);
    }

    // No block selected, "all data?" answered Yes: one page with the
    // program's header, the caption, the user (cut at a NUL) and exactly
    // the 12 rows that hold data.
    void allRowsAnsweredYes()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        PrintFixture fx;
        const QString pdf = env.path(QStringLiteral("prentun.pdf"));
        grid::setGridPrintFile(pdf);
        answerer.pushClick(QStringLiteral("&Já"));

        grid::PrentaToflu(&fx.main, QStringLiteral("jonjons") + QChar(0) + QStringLiteral("rusl"));

        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().first().text, QStringLiteral("Prenta öll gögn í töflu "));
        QCOMPARE(answerer.shown().first().icon, 2);
        QCOMPARE(answerer.shown().first().buttons,
                 (QStringList{QStringLiteral("&Já"), QStringLiteral("&Nei")}));
        QVERIFY(!fx.spr->BlockMode());
        QVERIFY(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Prentun úr skrám Merkjabók Íslands")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Landeignir í vinnslu")));
        QVERIFY(text.contains(QStringLiteral("jonjons")));
        QVERIFY(!text.contains(QStringLiteral("rusl")));
        QVERIFY(text.contains(QStringLiteral("Bls. -1-")));
        QVERIFY(!text.contains(QStringLiteral("Bls. -2-")));
        QVERIFY(text.contains(QStringLiteral("Sveitarfélag")));
        QCOMPARE(count(text, QStringLiteral("L\\d{3}-\\d")), 12 * 4);
        for (int r = 1; r <= 12; ++r)
            QCOMPARE(
                count(text, QStringLiteral("L%1-1 +L%1-2 +L%1-3 +L%1-4").arg(r, 3, 10, QLatin1Char('0'))), 1);
        // The header line and the title line, in this order, above the rows.
        QVERIFY(text.indexOf(QStringLiteral("Prentun úr skrám")) <
                text.indexOf(QStringLiteral("Landeignir í vinnslu")));
        QVERIFY(text.indexOf(QStringLiteral("Landeignir í vinnslu")) <
                text.indexOf(QStringLiteral("L001-1")));
    }

    void allRowsAnsweredNo()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        PrintFixture fx;
        const QString pdf = env.path(QStringLiteral("prentun.pdf"));
        grid::setGridPrintFile(pdf);
        answerer.pushClick(QStringLiteral("&Nei"));
        grid::PrentaToflu(&fx.main, QStringLiteral("jonjons"));
        QCOMPARE(answerer.shown().size(), 1);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!fx.spr->BlockMode());
    }

    // With the focus on a text box there is no grid to print: no question, no output.
    void focusOnTextBox()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        PrintFixture fx;
        const QString pdf = env.path(QStringLiteral("prentun.pdf"));
        grid::setGridPrintFile(pdf);
        fx.txtLandnr->setFocus();
        grid::PrentaToflu(&fx.main, QStringLiteral("jonjons"));
        QVERIFY(answerer.shown().isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }

    // A selected block prints without a question: in a cell grid just the
    // block, in a row grid the rows from the block's first column on.
    void selectedBlock_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("select"); // columns x, rows y
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<int>("cells");

        QTest::newRow("cells") << 0 << QRect(QPoint(2, 3), QPoint(3, 5))
                               << QStringList{"L003-2 +L003-3", "L004-2 +L004-3", "L005-2 +L005-3"} << 6;
        QTest::newRow("rows") << 5 << QRect(QPoint(1, 2), QPoint(1, 4))
                              << QStringList{"L002-1 +L002-2 +L002-3 +L002-4",
                                             "L003-1 +L003-2 +L003-3 +L003-4",
                                             "L004-1 +L004-2 +L004-3 +L004-4"}
                              << 12;
    }

    void selectedBlock()
    {
        QFETCH(int, mode);
        QFETCH(QRect, select);
        QFETCH(QStringList, printed);
        QFETCH(int, cells);
        TestEnvironment env;
        CheckedAnswerer answerer;
        PrintFixture fx;
        const QString pdf = env.path(QStringLiteral("blokk.pdf"));
        grid::setGridPrintFile(pdf);
        fx.spr->setOperationMode(mode);
        fx.spr->setRow(select.top());
        fx.spr->setCol(select.left());
        fx.spr->setRow2(select.bottom());
        fx.spr->setCol2(select.right());
        fx.spr->setBlockMode(true);
        fx.spr->setAction(SpreadGrid::ActionSelectBlock);
        fx.spr->setBlockMode(false);

        grid::PrentaToflu(&fx.main, QStringLiteral("jonjons"));

        QVERIFY(answerer.shown().isEmpty());
        const QString text = pdfText(pdf);
        for (const QString& row : printed)
            QVERIFY2(count(text, row) == 1, qPrintable(row + QLatin1Char('\n') + text));
        QCOMPARE(count(text, QStringLiteral("L\\d{3}-\\d")), cells);
    }

    // Without an active child window one box says in words that there is
    // nothing to print, and nothing prints.
    void noActiveChildWindow()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        answerer.pushKey(Qt::Key_Return);
        QMainWindow main;
        main.setCentralWidget(new QMdiArea);
        grid::setGridPrintFile(env.path(QStringLiteral("x.pdf")));
        grid::PrentaToflu(&main, QStringLiteral("jonjons"));
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().first().form, QStringLiteral("frmBodBox"));
        QCOMPARE(answerer.shown().first().text, QStringLiteral("Ekkert að prenta: enginn gluggi er opinn"));
        QVERIFY(!QFile::exists(env.path(QStringLiteral("x.pdf"))));
    }

    // Values wider than their columns on the screen: a land number, a
    // municipality code, a long name and nine-digit amounts aligned right.
    // On the page a reader sees, each column takes the room of its widest
    // text; a name longer than the page loses its end and shows the mark of
    // the cut, and no amount or key loses a figure. The page is read from its
    // picture: a clip at the column's edge leaves the text layer whole.
    void widerValuesPrintWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("room on the page") << QStringLiteral("Langholtsvegur við Sundahöfn") << false;
        QTest::newRow("a name longer than the page")
            << QStringLiteral("Langholtsvegur við Sundahöfn ").repeated(12).trimmed() << true;
    }

    void widerValuesPrintWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        TestEnvironment env;
        CheckedAnswerer answerer;
        PrintFixture fx;
        SpreadGrid& g = *fx.spr;
        g.setMaxRows(3);
        g.setMaxCols(4);
        const char* headers[] = {"Landnr", "Heiti", "Svfnr", "Fasteignamat"};
        const int widths[] = {5, 10, 4, 7};
        for (int c = 1; c <= 4; ++c)
            grid::SnidaReiti(&g, QString::fromUtf8(headers[c - 1]), c, widths[c - 1]);
        const QStringList amounts{QStringLiteral("128.500.000"), QStringLiteral("210.000.000"),
                                  QStringLiteral("9.750.000")};
        for (int r = 1; r <= 3; ++r)
            g.setRowTexts(r, {QStringLiteral("L10034%1").arg(r + 4), r == 1 ? name : QStringLiteral("Sel"),
                              QStringLiteral("0000-0%1").arg(r), amounts[r - 1]});
        g.setCol(4);
        g.setCol2(4);
        g.setRow(1);
        g.setRow2(3);
        g.setBlockMode(true);
        g.setTypeHAlign(SpreadGrid::TypeHAlignRight);
        g.setBlockMode(false);
        g.setFocus();
        const QString pdf = env.path(QStringLiteral("breidd.pdf"));
        grid::setGridPrintFile(pdf);
        answerer.pushClick(QStringLiteral("&Já"));

        grid::PrentaToflu(&fx.main, QStringLiteral("jonjons"));

        QVERIFY(QFile::exists(pdf));
        const QStringList hidden = wordsNotShownWhole(pdf);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u'|')));
        QStringList words;
        for (const PdfWord& w : pdfWords(pdf))
            words << w.text;
        for (int r = 1; r <= 3; ++r)
            for (const QString& value :
                 {QStringLiteral("L10034%1").arg(r + 4), QStringLiteral("0000-0%1").arg(r), amounts[r - 1]})
                QVERIFY2(words.contains(value), qPrintable(value + u'\n' + words.join(u' ')));
        const QString line = words.join(u' ');
        if (cut) {
            // The name's beginning, then the mark where it was cut.
            const qsizetype mark = line.indexOf(u'…');
            QVERIFY2(mark > 0, qPrintable(line));
            const QString shown = line.left(mark).section(QStringLiteral("L100345 "), 1);
            QVERIFY2(shown.size() >= 20 && name.startsWith(shown), qPrintable(shown));
        } else {
            QVERIFY2(line.contains(name) && !line.contains(u'…'), qPrintable(line));
        }
    }

    // With no printer installed a printout says so and offers a PDF file in
    // the download folder; taken, one box names the file written, for the
    // grid and the printed list alike; declined, nothing is written.
    void noPrinterOffersPdf_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("take");
        QTest::newRow("grid, taken") << false << true;
        QTest::newRow("grid, declined") << false << false;
        QTest::newRow("list, taken") << true << true;
        QTest::newRow("list, declined") << true << false;
    }

    void noPrinterOffersPdf()
    {
        QFETCH(bool, list);
        QFETCH(bool, take);
        TestEnvironment env;
        CheckedAnswerer answerer;
        PrintFixture fx;
        const QString downloads = env.path(QStringLiteral("Niðurhal"));
        const testing::ShowingInto showing(downloads);
        grid::setInstalledPrintersForTests(QStringList());
        if (!list)
            answerer.pushClick(QStringLiteral("&Já"));
        answerer.pushClick(take ? QStringLiteral("&Já") : QStringLiteral("&Nei"));
        if (take)
            answerer.pushKey(Qt::Key_Return);

        if (list) {
            grid::ListView listi;
            listi.AddColumnHeader(QStringLiteral("Landeign"), 1500);
            listi.Add(QStringLiteral("K1"), QStringLiteral("L001-1"));
            grid::PrentaLista(listi, QStringLiteral("Listi"));
        } else {
            grid::PrentaToflu(&fx.main, QStringLiteral("jonjons"));
        }

        QCOMPARE(answerer.pending(), 0);
        const qsizetype asked = list ? 0 : 1;
        QCOMPARE(answerer.shown().size(), asked + 1 + (take ? 1 : 0));
        // The box may break a long path with invisible break marks.
        const QString offer = QString(answerer.shown().at(asked).text).remove(QChar(0x200B));
        QVERIFY2(offer == QStringLiteral(
                              "Enginn prentari er uppsettur. Vista útprentunina sem PDF skjal í möppunni ") +
                              QDir::toNativeSeparators(downloads) + u'?',
                 qPrintable(offer));
        const QStringList written = QDir(downloads).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(written.size(), take ? 1 : 0);
        if (!take)
            return;
        const QString file = QDir(downloads).filePath(written.first());
        QCOMPARE(QString(answerer.shown().last().text).remove(QChar(0x200B)),
                 QStringLiteral("Ath skjalið var vistað sem ") + file);
        QVERIFY(pdfText(file).contains(QStringLiteral("L001-1")));
    }

    // A printout that cannot be made is said in words, and block mode still ends.
    void printFailureIsReported()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        PrintFixture fx;
        grid::setGridPrintFile(QStringLiteral("/proc/korvale-ekki-til/x.pdf"));
        answerer.pushClick(QStringLiteral("&Já"));
        answerer.pushKey(Qt::Key_Return);
        grid::PrentaToflu(&fx.main, QStringLiteral("jonjons"));
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().last().form, QStringLiteral("frmBodBox"));
        QVERIFY(answerer.shown().last().text.startsWith(
            QStringLiteral("Prentun tókst ekki: Ekki tókst að skrifa")));
        QCOMPARE(answerer.shown().last().icon, 1);
        QVERIFY(!fx.spr->BlockMode());
    }

    // Rows that do not fit go on to more pages, each with the page header,
    // the column headers and its number in the footer.
    void manyPages()
    {
        TestEnvironment env;
        SpreadGrid g(150, 2);
        grid::SnidaReiti(&g, QStringLiteral("Dálkur"), 1, 10);
        for (int r = 1; r <= 150; ++r) {
            g.SetText(1, r, QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0')));
            g.SetText(2, r, QStringLiteral("gildi"));
        }
        g.setPrintHeader(grid::gridPrintHeader(QStringLiteral("Prófun"), QStringLiteral("notandi"),
                                               QDateTime(QDate(2024, 3, 5), QTime(14, 7))));
        g.setPrintFooter(QStringLiteral("/cBls. -/p-"));
        g.setPrintType(SpreadGrid::PrintTypeAll);
        const QString pdf = env.path(QStringLiteral("margar.pdf"));
        grid::setGridPrintFile(pdf);
        QVERIFY(g.setAction(SpreadGrid::ActionPrint));
        QCOMPARE(grid::lastGridPrintFile(), pdf);
        const QString text = pdfText(pdf);
        const int pages = count(text, QStringLiteral("Bls\\. -\\d+-"));
        QVERIFY2(pages >= 2, qPrintable(text));
        QCOMPARE(count(text, QStringLiteral("Dálkur")), pages);
        QCOMPARE(count(text, QStringLiteral("Prentun úr skrám Merkjabók Íslands")), pages);
        for (int p = 1; p <= pages; ++p)
            QVERIFY(text.contains(QStringLiteral("Bls. -%1-").arg(p)));
        for (int r = 1; r <= 150; ++r)
            QCOMPARE(count(text, QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0'))), 1);
    }

    // The print codes of the page header and footer: lines, the left,
    // centre and right parts of a line, fonts and the page number.
    void printCodes()
    {
        TestEnvironment env;
        const QFont start(QStringLiteral("DejaVu Sans"), 8);
        const QString header = grid::gridPrintHeader(QStringLiteral("Mynd"), QStringLiteral("notandi"),
                                                     QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
        const QList<grid::PrintLine> lines = grid::parsePrintCodes(header, 1, start);
        auto zoneText = [](const QList<grid::PrintRun>& runs) {
            QString s;
            for (const grid::PrintRun& r : runs)
                s += r.text;
            return s;
        };
        QCOMPARE(lines.size(), 5);
        QVERIFY(zoneText(lines[0].zones[0]).isEmpty());
        QCOMPARE(zoneText(lines[1].zones[0]), QStringLiteral("Prentun úr skrám Merkjabók Íslands"));
        QCOMPARE(lines[1].zones[0].first().font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(lines[1].zones[0].first().font.pointSizeF(), 10.0);
        QVERIFY(!lines[1].zones[0].first().font.bold());
        QVERIFY(zoneText(lines[2].zones[0]).isEmpty());
        QCOMPARE(zoneText(lines[3].zones[1]), QStringLiteral("Mynd"));
        QVERIFY(lines[3].zones[1].first().font.bold());
        QCOMPARE(lines[3].zones[1].first().font.pointSizeF(), 12.0);
        const QString right = zoneText(lines[3].zones[2]);
        QVERIFY2(right.startsWith(QStringLiteral("05-")) &&
                     right.endsWith(QStringLiteral("-24 14:07 notandi")),
                 qPrintable(right));
        QCOMPARE(lines[3].zones[2].first().font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(lines[3].zones[2].first().font.pointSizeF(), 9.75);
        QVERIFY(!lines[3].zones[2].first().font.bold());

        const QList<grid::PrintLine> footer = grid::parsePrintCodes(QStringLiteral("/cBls. -/p-"), 3, start);
        QCOMPARE(footer.size(), 1);
        QCOMPARE(zoneText(footer[0].zones[1]), QStringLiteral("Bls. -3-"));

        // Anything that is not a code prints as it stands.
        const QList<grid::PrintLine> odd = grid::parsePrintCodes(QStringLiteral("a/x/fz\"b"), 1, start);
        QCOMPARE(zoneText(odd[0].zones[0]), QStringLiteral("a/x/fz\"b"));
    }
};

QTEST_MAIN(TestGridPrint)
#include "tst_gridprint.moc"
