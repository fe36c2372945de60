/*
 * Exercises ReportDocument, which lays text and tables out on pages, by reading back the drawing
 * operations kept for each page instead of comparing pictures. A test sets margins if it needs
 * them, calls startDoc(), adds output and inspects it through opsOf(), textOp() and pageText(),
 * with pages numbered from 1. Tests about page breaks also call endDoc() and use MarkedDocument,
 * whose marker line shows where each page began. Two of them read callLog() as well, to see in
 * which order calls and page starts came.
 */
#include "reports/reportdocument.h"

#include <QTest>

#include <algorithm>

using reports::ControlCall;
using reports::ReportDocument;
using Op = ReportDocument::DrawOp;

namespace {

// A document whose page start prints a marker line, as the report window's
// page start prints its own lines.
class MarkedDocument : public ReportDocument {
public:
    // Counts the first page too, so after a run it has to equal pageCount().
    int starts = 0;

protected:
    void newPageEvent() override
    {
        ++starts;
        // By the time of this event pageCount() already includes the new page, so page 2 gets
        // "Síðuhaus 2". The marker is ordinary output printed during the page start and becomes
        // the first text of the page.
        setParagraph(QStringLiteral("Síðuhaus %1").arg(pageCount()));
    }
};

// Keeps the order in which the operations were drawn; the tests rely on it when they take the
// first or a numbered text of a page.
QList<Op> opsOf(const ReportDocument& doc, int page, Op::Kind kind)
{
    QList<Op> found;
    for (const Op& op : doc.pageOps(page))
        if (op.kind == kind)
            found.append(op);
    return found;
}

Op textOp(const ReportDocument& doc, int page, const QString& text)
{
    for (const Op& op : opsOf(doc, page, Op::Text))
        if (op.text == text)
            return op;
    // If the text is not on the page, the result is an operation of kind Frame with an empty box.
    // A caller that must tell the two apart checks for kind Text, as alignment() does before it
    // uses the box.
    return Op{Op::Frame, {}, {}, -1, {}};
}

double contentRight(const ReportDocument& doc)
{
    // An x position on the page, not a width: the left margin is not taken off.
    return doc.pageWidth() - doc.marginRight();
}

QString rowText(int i)
{
    // Padding to three digits, as in "Lína 004", keeps one row's text from being part of
    // another's. Without it the search for "Lína 4" in pageBreak() would also match "Lína 42".
    return QStringLiteral("Lína %1").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

class TestReportDocument : public QObject {
    Q_OBJECT
private slots:
    // The page start comes inside the call whose output overflowed, before
    // that output; no line is lost, repeated or put below the bottom margin.
    void pageBreak_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("paragraphs") << QStringLiteral("paragraph");
        QTest::newRow("table rows") << QStringLiteral("table");
        QTest::newRow("text ended by a paragraph") << QStringLiteral("text");
    }
    void pageBreak()
    {
        QFETCH(QString, kind);
        MarkedDocument doc;
        doc.setMarginTop(1000);
        doc.setMarginLeft(400);
        doc.startDoc();
        // 150 lines are enough to overflow the first page with each of the three kinds of output,
        // which the page count check below confirms.
        for (int i = 1; i <= 150; ++i) {
            if (kind == QLatin1String("paragraph")) {
                doc.setParagraph(rowText(i));
            } else if (kind == QLatin1String("table")) {
                doc.addTable(QStringLiteral("3000|>2000;"), QStringLiteral(" ;"),
                             rowText(i) + QStringLiteral("|x;"));
            } else {
                // Two texts on one line, closed by an empty paragraph. They are kept as separate
                // operations, so the row text can still be compared exactly.
                doc.setText(rowText(i));
                doc.setText(QStringLiteral(" og meira"));
                doc.setParagraph(QString());
            }
        }
        doc.endDoc();

        QVERIFY(doc.pageCount() >= 2);
        // One page start per page: a higher count would mean that a start ran twice, a lower one
        // that a page came without its marker.
        QCOMPARE(doc.starts, doc.pageCount());
        const double bottom = doc.pageHeight() - doc.marginBottom();
        QStringList rows;
        for (int page = 1; page <= doc.pageCount(); ++page) {
            const QList<Op> texts = opsOf(doc, page, Op::Text);
            QCOMPARE(texts.first().text, QStringLiteral("Síðuhaus %1").arg(page));
            for (const Op& op : texts) {
                QVERIFY2(op.box.top() <= bottom, qPrintable(op.text));
                if (op.text.startsWith(QStringLiteral("Lína")))
                    rows.append(op.text);
            }
        }
        QStringList expected;
        for (int i = 1; i <= 150; ++i)
            expected.append(rowText(i));
        // Comparing the whole ordered list finds a lost, repeated or swapped line at a page break
        // in one step.
        QCOMPARE(rows, expected);

        // Page 2 began inside the call that printed its first row.
        const QList<ControlCall>& log = doc.callLog();
        // The log entry just before the page start has to be the call that carries the page's
        // first row. If the start were delayed until the next call or came ahead of this one,
        // another row's call would stand there. A start of 0 or -1 would leave no entry to look
        // at.
        const qsizetype start = log.indexOf(ControlCall{QStringLiteral("new page"), {QStringLiteral("2")}});
        QVERIFY(start > 0);
        // Index 0 is the marker, so index 1 is the first row.
        const QString firstRow = opsOf(doc, 2, Op::Text).at(1).text;
        QVERIFY2(log.at(start - 1).args.join(QLatin1Char('|')).contains(firstRow),
                 qPrintable(log.at(start - 1).name));
    }

    // Rows added one by one with their column titles: between method 159
    // and method 160 the titles stand once atop every page the table flows
    // onto, right under the page start and above that page's first row;
    // outside them every call prints its own titles. A second table with
    // other titles gets its own; the call log keeps every call either way.
    void rowsAddedOneByOne_data()
    {
        QTest::addColumn<bool>("oneTable");
        QTest::newRow("between 159 and 160") << true;
        QTest::newRow("without them") << false;
    }
    void rowsAddedOneByOne()
    {
        QFETCH(bool, oneTable);
        const QString format = QStringLiteral("1200|3000|1500;");
        const QString titles = QStringLiteral("Sveit|Heiti|Dags");
        MarkedDocument doc;
        doc.startDoc();
        if (oneTable) {
            // The repeated call must change nothing: the checks below still expect one title row
            // per page.
            doc.method159();
            doc.method159();
        }
        // Each call is a complete table of one row with its titles. Whether these are printed
        // again is what the pair of methods decides.
        for (int i = 1; i <= 120; ++i)
            doc.addTable(format, titles, QStringLiteral("0000|") + rowText(i) + QStringLiteral("|1.1.2024|"),
                         Qt::yellow, QColor(), true);
        // This table has other titles, so it gets its own title row although method160() has not
        // been called yet.
        doc.addTable(QStringLiteral("2000|2000;"), QStringLiteral("Samtals|Fjöldi"),
                     QStringLiteral("Alls|120;"), Qt::yellow, QColor(), true);
        if (oneTable)
            doc.method160();
        doc.endDoc();

        QVERIFY(doc.pageCount() >= 2);
        int titleRows = 0;
        QStringList rows;
        for (int page = 1; page <= doc.pageCount(); ++page) {
            const QList<Op> texts = opsOf(doc, page, Op::Text);
            QCOMPARE(texts.at(0).text, QStringLiteral("Síðuhaus %1").arg(page));
            const int onPage = int(std::count_if(
                texts.begin(), texts.end(), [](const Op& op) { return op.text == QLatin1String("Sveit"); }));
            titleRows += onPage;
            if (oneTable) {
                // On a page the marker is text 0, the three titles are texts 1 to 3, and the first
                // cell of the first row, "0000", is text 4.
                QCOMPARE(onPage, 1);
                QCOMPARE(texts.at(1).text, QStringLiteral("Sveit"));
                QVERIFY(texts.at(4).text.startsWith(QStringLiteral("0000")));
            }
            for (const Op& op : texts)
                if (op.text.startsWith(QStringLiteral("Lína")))
                    rows.append(op.text);
        }
        QCOMPARE(rows.size(), 120);
        QCOMPARE(rows.last(), rowText(120));
        if (!oneTable)
            QCOMPARE(titleRows, 120);
        const QString last = doc.pageText(doc.pageCount());
        QVERIFY(last.contains(QStringLiteral("Samtals\nFjöldi\nAlls")));
        const auto added =
            std::count_if(doc.callLog().begin(), doc.callLog().end(),
                          [](const ControlCall& c) { return c.name == QLatin1String("add table"); });
        // The 120 rows and the closing table make 121 logged calls, also where titles were left
        // out on the page.
        QCOMPARE(int(added), 121);
    }

    // Output taller than a page goes on a page of its own instead of
    // beginning page after page.
    void oversizedOutput()
    {
        MarkedDocument doc;
        doc.startDoc();
        // A cell of 100 lines, more than a page can hold. The first table stays on page 1, where a
        // fresh page would give no more room; the second starts page 2 because page 1 is already
        // filled.
        const QString tall = QStringLiteral("x\n").repeated(100);
        doc.addTable(QStringLiteral("1000|1000;"), QString(), QStringLiteral("A|") + tall + QLatin1Char(';'));
        doc.addTable(QStringLiteral("1000|1000;"), QString(), QStringLiteral("B|") + tall + QLatin1Char(';'));
        doc.endDoc();
        QCOMPARE(doc.pageCount(), 2);
        QVERIFY(textOp(doc, 1, QStringLiteral("A")).kind == Op::Text);
        QVERIFY(textOp(doc, 2, QStringLiteral("B")).kind == Op::Text);
    }

    // Stamps go onto the finished page they name, wherever they are placed,
    // without a new page; output with no page to go on is dropped.
    void overlay()
    {
        MarkedDocument doc;
        doc.startDoc();
        for (int i = 1; i <= 150; ++i)
            doc.setParagraph(rowText(i));
        doc.endDoc();
        const int pages = doc.pageCount();
        QVERIFY(pages >= 2);

        // An overlay is opened after endDoc() on a page that is already finished. Output at 100
        // twips above the page's end would start a new page in normal flow; here both texts stay
        // on page 2.
        doc.startOverlay(2);
        doc.setCurrentY(doc.pageHeight() - 100);
        doc.setText(QStringLiteral("Stimpill"));
        doc.setParagraph(QStringLiteral("Önnur lína"));
        doc.endOverlay();
        // One past the last page: there is nothing to draw on, so the text is dropped and no page
        // is added.
        doc.startOverlay(pages + 1);
        doc.setParagraph(QStringLiteral("Hvergi"));
        doc.endOverlay();
        // After endDoc() and outside an overlay there is no current page, so this text is dropped
        // as well.
        doc.setParagraph(QStringLiteral("Eftir lok"));

        QCOMPARE(doc.pageCount(), pages);
        QCOMPARE(doc.starts, pages);
        for (int page = 1; page <= pages; ++page) {
            const QString text = doc.pageText(page);
            QCOMPARE(text.contains(QLatin1String("Stimpill")), page == 2);
            QCOMPARE(text.contains(QStringLiteral("Önnur lína")), page == 2);
            QVERIFY(!text.contains(QLatin1String("Hvergi")));
            QVERIFY(!text.contains(QLatin1String("Eftir lok")));
        }
        const Op stamp = textOp(doc, 2, QStringLiteral("Stimpill"));
        // The stamp keeps the height it was given instead of being moved up into the margins.
        QVERIFY(stamp.box.top() > doc.pageHeight() - 100);
    }

    void tableBorder_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("ruleUnder"); // the row the one rule lies under, or none
        QTest::newRow("0 none") << 0 << 0 << QString();
        // Three columns and three rows, the header included, make 9 cells. The short row "a|b"
        // counts with its empty third cell, which gets a frame too.
        QTest::newRow("1 every cell") << 1 << 9 << QString();
        // The rule is looked up by the first cell of the row above it: "c" begins the last row,
        // "A" the header.
        QTest::newRow("2 under the last row") << 2 << 0 << QStringLiteral("c");
        QTest::newRow("5 under the header") << 5 << 0 << QStringLiteral("A");
        QTest::newRow("unknown code") << 7 << 0 << QString();
    }
    void tableBorder()
    {
        QFETCH(int, border);
        QFETCH(int, frames);
        QFETCH(QString, ruleUnder);
        ReportDocument doc;
        doc.startDoc();
        doc.setTableBorder(border);
        doc.addTable(QStringLiteral("1000|1000|1000;"), QStringLiteral("A|B|C"),
                     QStringLiteral("a|b;c|d|e;"));
        QCOMPARE(opsOf(doc, 1, Op::Frame).size(), frames);
        const QList<Op> rules = opsOf(doc, 1, Op::Line);
        QCOMPARE(rules.size(), ruleUnder.isEmpty() ? 0 : 1);
        if (ruleUnder.isEmpty())
            return;
        const double y = rules.first().box.top();
        // Top and bottom are equal, so the rule is horizontal, and its 3000 twips are the three
        // columns of 1000 together.
        QCOMPARE(rules.first().box.bottom(), y);
        QCOMPARE(rules.first().box.width(), 3000.0);
        QVERIFY(y > textOp(doc, 1, ruleUnder).box.top());
        // For the header the rule also needs an upper bound, or a rule under a later row would
        // pass as well.
        if (ruleUnder == QLatin1String("A"))
            QVERIFY(y < textOp(doc, 1, QStringLiteral("a")).box.top());
    }

    // The fourth argument shades the header row, the fifth colours its text.
    void headerShadeAndColour()
    {
        ReportDocument doc;
        doc.startDoc();
        doc.addTable(QStringLiteral("1000|1000;"), QStringLiteral("A|B"), QStringLiteral("a|b;"),
                     QColor(255, 255, 0), QColor(255, 0, 0), true);
        const QList<Op> fills = opsOf(doc, 1, Op::Fill);
        // The shade is one rectangle for the header row, not one per cell. It holds the corner of
        // the header text but not that of the row below.
        QCOMPARE(fills.size(), 1);
        QCOMPARE(fills.first().colour, QColor(255, 255, 0));
        QVERIFY(fills.first().box.contains(textOp(doc, 1, QStringLiteral("A")).box.topLeft()));
        QVERIFY(!fills.first().box.contains(textOp(doc, 1, QStringLiteral("a")).box.topLeft()));
        QCOMPARE(textOp(doc, 1, QStringLiteral("A")).colour, QColor(255, 0, 0));
        QCOMPARE(textOp(doc, 1, QStringLiteral("a")).colour, QColor(Qt::black));
    }

    // Data rows come with the header " ;": no row is printed for it.
    void blankHeader()
    {
        ReportDocument blank;
        blank.startDoc();
        blank.addTable(QStringLiteral("1000|1000;"), QStringLiteral(" ;"), QStringLiteral("a|b;"));
        ReportDocument none;
        none.startDoc();
        none.addTable(QStringLiteral("1000|1000;"), QString(), QStringLiteral("a|b;"));
        QCOMPARE(blank.pageText(1), QStringLiteral("a\nb"));
        // Comparing with a table that has no header at all shows that the blank one takes up no
        // height either.
        QCOMPARE(blank.currentY(), none.currentY());
        QCOMPARE(textOp(blank, 1, QStringLiteral("a")).box, textOp(none, 1, QStringLiteral("a")).box);
    }

    // Titles over a blank body only rule the table off; titles with no body
    // at all are printed, as a table with no rows shows its titles.
    void titlesOverNoBody()
    {
        ReportDocument rule;
        rule.startDoc();
        // The body " ;" is a blank row and suppresses the titles, whereas the empty body further
        // down lets them print.
        rule.addTable(QStringLiteral("1000|1000;"), QStringLiteral("A|B;"), QStringLiteral(" ;"));
        QCOMPARE(rule.pageText(1), QString());
        ReportDocument titles;
        titles.startDoc();
        titles.addTable(QStringLiteral("1000|1000;"), QStringLiteral("A|B;"), QString());
        QCOMPARE(titles.pageText(1), QStringLiteral("A\nB"));
    }

    // A row with fewer cells than columns leaves the last ones empty; each
    // cell keeps to its column and its alignment.
    void shortRow()
    {
        ReportDocument doc;
        doc.setMarginLeft(400);
        doc.startDoc();
        doc.setTableText(QStringLiteral("1000|^1000|>1000;a|b;"));
        QCOMPARE(doc.pageText(1), QStringLiteral("a\nb"));
        const Op a = textOp(doc, 1, QStringLiteral("a"));
        const Op b = textOp(doc, 1, QStringLiteral("b"));
        // With a left margin of 400 and columns of 1000, the first runs from 400 to 1400 and the
        // second from 1400 to 2400. The centre of the second is 1900, where the "^" column puts
        // its text.
        QVERIFY(a.box.left() >= 400 && a.box.right() <= 1400);
        QVERIFY(qAbs(b.box.left() + b.box.width() / 2 - 1900) < 1);
    }

    // A word wider than its cell is cut into lines that each fit the cell
    // and together give the whole word, character for character.
    void longWordCut()
    {
        ReportDocument doc;
        doc.setMarginLeft(400);
        doc.startDoc();
        QString word;
        // Runs through a to z again and again, so a letter lost or doubled at a cut would show in
        // the comparison.
        for (int i = 0; i < 600; ++i)
            word += QChar(u'a' + i % 26);
        doc.setTableText(QStringLiteral("1240;") + word + u';');
        const QStringList lines = doc.pageText(1).split(u'\n');
        QVERIFY(lines.size() > 10);
        // Joining without a separator gives the word back, so the cuts add no hyphen or space.
        QCOMPARE(lines.join(QString()), word);
        for (const QString& line : lines) {
            const Op op = textOp(doc, 1, line);
            // The cell reaches from 400 to 400 + 1240 = 1640; the 1 allows for rounding of the
            // text width.
            QVERIFY(op.box.left() >= 400 && op.box.right() <= 1640 + 1);
        }
    }

    void alignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("place");
        QTest::newRow("0 left") << 0 << QStringLiteral("left");
        QTest::newRow("1 centred") << 1 << QStringLiteral("centre");
        QTest::newRow("3 justified, one line") << 3 << QStringLiteral("left");
        QTest::newRow("unknown code") << 2 << QStringLiteral("left");
    }
    void alignment()
    {
        QFETCH(int, align);
        QFETCH(QString, place);
        ReportDocument doc;
        doc.setMarginLeft(400);
        doc.startDoc();
        doc.setTextAlign(align);
        doc.setParagraph(QStringLiteral("Stutt lína"));
        const Op op = textOp(doc, 1, QStringLiteral("Stutt lína"));
        QCOMPARE(op.kind, Op::Text);
        // For centred text the left edge is 400 plus half the free space, (right - 400 - width) /
        // 2, which comes to (400 + right - width) / 2. Code 3 stays at the left here because a
        // single line is also the paragraph's last.
        const double expected =
            place == QLatin1String("left") ? 400 : (400 + contentRight(doc) - op.box.width()) / 2;
        QVERIFY2(qAbs(op.box.left() - expected) < 1, qPrintable(QString::number(op.box.left())));
    }

    // Justified lines reach the right margin; the paragraph's last line does not.
    void justifiedParagraph()
    {
        ReportDocument doc;
        doc.setMarginLeft(400);
        doc.startDoc();
        doc.setTextAlign(3);
        doc.setParagraph(QStringLiteral("Lóð og landeign í vinnslu hjá byggingarfulltrúa ").repeated(12));
        // A justified line may consist of several operations, so they are gathered by their top
        // edge. QMap sorts by key, which puts the lines in order from top to bottom and the
        // paragraph's last line at the end.
        QMap<double, QList<Op>> lines;
        for (const Op& op : opsOf(doc, 1, Op::Text))
            lines[op.box.top()].append(op);
        QVERIFY(lines.size() >= 3);
        const double right = contentRight(doc);
        int n = 0;
        for (const QList<Op>& words : std::as_const(lines)) {
            const bool last = ++n == lines.size();
            QCOMPARE(words.first().box.left(), 400.0);
            const double end = words.last().box.right();
            // The last line is not stretched, so it has to stop clearly short of the margin, by
            // more than 100 twips.
            if (last)
                QVERIFY(end < right - 100);
            else
                QVERIFY2(qAbs(end - right) < 1, qPrintable(QString::number(end)));
        }
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // A value halfway between two whole numbers goes to the even one: 8.5 gives 8, while
        // rounding halves up would give 9. The rows with 9.75 and 10.25 are not halfway and go to
        // the nearest number. All these values are exact in binary, so the halves are true halves.
        QTest::newRow("8.5 to 8") << 8.5 << 8.0;
        QTest::newRow("9.5 to 10") << 9.5 << 10.0;
        QTest::newRow("10.5 to 10") << 10.5 << 10.0;
        QTest::newRow("9.75 to 10") << 9.75 << 10.0;
        QTest::newRow("10.25 to 10") << 10.25 << 10.0;
        QTest::newRow("whole") << 12.0 << 12.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(reports::roundHalfEven(value), rounded);
    }
};

QTEST_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
