/*
 * Checks the report window and its preview control: what is printed at a page break, and how a
 * report is saved as PDF, shown, resized, closed and printed. Some tests run a complete plan
 * through runReport, while others set the window's members and write to the control directly.
 * Results are read from the control's call log, from the text pdftotext finds in a written file,
 * from widget geometry, and from the recorded message boxes. The window, the print file and the
 * printer list outlast a single test, so they are reset after each one.
 */
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"
#include "shell/frmPrt.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"
#include "support/testhelpers.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using reports::ControlCall;
using reports::frmskyrslur;
using reports::PrintPreviewControl;
using reports::ReportPlan;

namespace {

// Format ends in ";" and Titles has the same three columns split by bars, so Format + Titles forms
// the single string handed to setTableText, which the page start is also expected to use.
const QString Format = QStringLiteral("<1200|^5000|>1500;");
const QString Titles = QStringLiteral("Lnr|Heiti|Stærð");
const QString Heading = QStringLiteral("Landeignir í vinnslu");

// Points the user's documents folder at a folder of the test's own.
QString useDocumentsFolder(const TestEnvironment& env, const QString& folder)
{
    // On Linux, Qt looks up the documents folder in user-dirs.dirs under the configuration folder.
    // Opening a file does not create its folder, hence mkpath. The documents folder itself is
    // deliberately left unmade here, since the tests expect the window to make it.
    QDir().mkpath(env.path(QStringLiteral("xdg-config")));
    QFile dirs(env.path(QStringLiteral("xdg-config/user-dirs.dirs")));
    // Stops the whole run, because without this file the PDFs could land in the real documents
    // folder of whoever runs the tests.
    if (!dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write user-dirs.dirs");
    dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(folder).toUtf8());
    return folder;
}

// The pages of a PDF as pdftotext reads them.
QStringList pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A program that does not start, takes over 30 seconds or fails gives one marker page instead
    // of an empty list, so the reason appears in the output of the failing comparison.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed>")};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so two pages "a\fb\f" split into three parts, the
    // last one empty. Only that one part is dropped; blank pages before it still count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool isPdf(const QString& path)
{
    // Looks only at the five-byte signature; a file that cannot be opened counts as no PDF.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

QString rowKey(int i)
{
    // Pads to four digits, so 60 gives "L0060". The row pattern in reportToPdf expects exactly
    // four, which holds up to 9999 rows.
    return QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
}

// A report of `rows` parcels, its heading and column titles repeated on
// every page, stamped with the agency's name, in the order every report follows.
ReportPlan parcelReport(int rows, bool modal)
{
    ReportPlan plan;
    plan.marginTop = 1000;
    plan.marginLeft = 400;
    plan.runningHeadings = true;
    plan.headingFontName = QStringLiteral("Arial Narrow");
    plan.headingFontSize = 12;
    plan.fontName = QStringLiteral("Arial");
    plan.fontSize = 10;
    plan.documentName = QStringLiteral("Landeignir");
    // The row count is captured by value, since the plan carries this function out of parcelReport
    // and it runs later, when the window exists.
    plan.body = [rows](frmskyrslur& w) {
        PrintPreviewControl& vs = *w.VSskyrsla;
        // The heading, format and titles go into the window's members as well as onto the page,
        // because the page start reads them again at every page break.
        w.sHaus = Heading;
        w.sFormat = Format;
        w.sHeader = Titles;
        vs.setFontName(w.HausFontName);
        vs.setFontSize(w.HausFontsize);
        vs.setFontBold(true);
        vs.setText(w.sHaus);
        vs.setParagraph(QString());
        vs.setFontName(QStringLiteral("Arial"));
        vs.setFontSize(8);
        vs.setTableText(Format + Titles);
        vs.setFontBold(false);
        vs.setFontSize(4);
        vs.addTable(Format, Titles, QStringLiteral(";"), QColor(255, 255, 255), QColor(0, 0, 0), true);
        vs.setFontSize(10);
        for (int i = 1; i <= rows; ++i) {
            // The page start clears this flag once it has used it. Set only once before the loop,
            // it would give heading and titles at the first page break and none at the later ones.
            w.sNewPageTable = true;
            // Row 60 becomes "L0060|Landeign 60|600 m²;". The titles argument is blank, as the
            // titles are printed once above the rows and then by the page start.
            vs.addTable(Format, QStringLiteral(" ;"),
                        QStringLiteral("%1|Landeign %2|%3 m²;").arg(rowKey(i)).arg(i).arg(i * 10),
                        QColor(255, 255, 255), QColor(), true);
        }
    };
    plan.title = QStringLiteral("Yfirlit yfir landeignir");
    plan.agency = QStringLiteral("Kvarnaborg");
    plan.agencyRow = 1;
    plan.frame = QStringLiteral("8500|+>1150|+>1250;");
    // A modal report keeps runReport waiting until the window is closed, so its answers have to be
    // queued first; otherwise the window is still loaded when runReport returns.
    plan.modal = modal;
    return plan;
}

// The calls the page start made at the beginning of page n: those after
// "new page" up to the next line of the test's own ("Lína ...").
QList<ControlCall> pageStartCalls(const QList<ControlCall>& log, int page)
{
    // If the page never began, indexOf gives -1, the loop does not run and the list stays empty.
    const qsizetype start = log.indexOf(ControlCall{QStringLiteral("new page"), {QString::number(page)}});
    QList<ControlCall> calls;
    for (qsizetype i = start + 1; start >= 0 && i < log.size(); ++i) {
        // The line that overflowed is logged just before "new page", so the first "Lína" found
        // here would be the one after it. If no further line was printed, the calls run to the end
        // of the log. value(0) gives an empty string for a call without arguments, where at(0)
        // would fail.
        if (log[i].name == QLatin1String("paragraph") &&
            log[i].args.value(0).startsWith(QStringLiteral("Lína")))
            break;
        calls.append(log[i]);
    }
    return calls;
}

// The window with its page-start members set and its document started.
frmskyrslur& startedWindow(const QString& haus, const QString& format, const QString& titles,
                           qint16 extraLines)
{
    // The document is started but not ended, so the caller can go on printing into it and change
    // the members before the next page break.
    frmskyrslur& w = forms::instance<frmskyrslur>();
    w.sMarginTop = 1000;
    w.sMarginLeft = 400;
    w.HausFontName = QStringLiteral("Arial Narrow");
    w.HausFontsize = 12;
    w.sHaus = haus;
    w.sFormat = format;
    w.sHeader = titles;
    w.sAukalinur = extraLines;
    w.VSskyrsla->startDoc();
    return w;
}

// A finished document of one line.
void writeOneLine(PrintPreviewControl& vs)
{
    vs.startDoc();
    vs.setParagraph(QStringLiteral("Efni"));
    vs.endDoc();
}

// Fills the window's document with lines until page 2 has begun.
void printUntilPage2(PrintPreviewControl& vs)
{
    // Stops with the very line that opened page 2. The limit of 1000 turns a missing page break
    // into a failed page count instead of an endless loop. Numbering the lines makes each text
    // unique, so a single one can be found again.
    for (int i = 1; vs.pageCount() < 2 && i < 1000; ++i)
        vs.setParagraph(QStringLiteral("Lína %1").arg(i));
}

QRect twipsRect(const QWidget* w, double left, double top, double width, double height)
{
    // Width and height are converted on their own and not as the difference of two converted
    // edges, which could round to a pixel more or less.
    return QRect(forms::twipsToPixelsX(left, w), forms::twipsToPixelsY(top, w), forms::twipsToPixelsX(width, w),
                 forms::twipsToPixelsY(height, w));
}

} // namespace

class TestFrmskyrslur : public QObject {
    Q_OBJECT
private slots:
    // Unloading a window only queues its deletion, so the last call carries out the queued deletes
    // before the next test begins. The print file and the printer list are static settings that
    // closing the window does not touch, so each is taken back separately.
    void cleanup()
    {
        if (frmskyrslur* w = forms::loadedInstance<frmskyrslur>())
            forms::unloadWindow(w);
        PrintPreviewControl::setPrintFile(QString());
        grid::setInstalledPrintersForTests(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A report built in the common order, saved with "PDF": every page
    // carries the stamps, the running heading and the column titles, and
    // every row is printed once, in order.
    void reportToPdf()
    {
        TestEnvironment env;
        const QString docs = useDocumentsFolder(env, env.path(QStringLiteral("Skjöl")));
        CheckedAnswerer answerer;
        int shownPages = 0;
        // Runs while the modal window is open inside runReport. The click on "PDF" opens the saved
        // message, which takes the second queued answer before control comes back here and the
        // window is closed. The page count is read now because the window is gone once runReport
        // returns.
        answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmskyrslur&>(d);
            shownPages = w.VSskyrsla->pageCount();
            QTest::mouseClick(w.cmdPDF, Qt::LeftButton);
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });
        answerer.pushClick(Ok);

        reports::runReport(parcelReport(150, true));

        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().at(0).form, QStringLiteral("frmskyrslur"));
        QCOMPARE(answerer.shown().at(0).title, QStringLiteral("Skýrslur"));
        const QString path = docs + QStringLiteral("/Landeignir í vinnslu.pdf");
        QCOMPARE(answerer.shown().at(1).text, QStringLiteral("Ath skjalið var vistað sem ") + path);
        QCOMPARE(answerer.shown().at(1).icon, 4);
        QVERIFY(!forms::loadedInstance<frmskyrslur>());

        const QStringList pages = pdfPages(path);
        // One page would not do: without a page break, the repeated heading and titles would go
        // untested.
        QVERIFY2(pages.size() >= 2, qPrintable(pages.join(QLatin1String("\n----\n"))));
        QCOMPARE(pages.size(), shownPages);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QList<int> rows;
        static const QRegularExpression rowPattern(QStringLiteral("\\bL(\\d{4})\\b"));
        for (int n = 1; n <= pages.size(); ++n) {
            const QString& page = pages[n - 1];
            // On page 1 the heading and the column titles come from the report's body, on later
            // pages from the page start, so the same list covers both sources.
            for (const QString& expected :
                 {QStringLiteral("Síða:"), QStringLiteral("%1 af %2").arg(n).arg(pages.size()),
                  QStringLiteral("Prentað:"), today, QStringLiteral("Kvarnaborg"),
                  QStringLiteral("Yfirlit yfir landeignir"), Heading, QStringLiteral("Lnr"),
                  QStringLiteral("Heiti"), QStringLiteral("Stærð")})
                QVERIFY2(page.contains(expected),
                         qPrintable(QStringLiteral("page %1: %2").arg(n).arg(expected)));
            // Only "L" with four digits as a word of its own matches, so "L0007" gives 7 while
            // "Lnr" and "Landeign" are passed over.
            for (const QRegularExpressionMatch& m : rowPattern.globalMatch(page))
                rows.append(m.captured(1).toInt());
        }
        QList<int> expectedRows;
        for (int i = 1; i <= 150; ++i)
            expectedRows.append(i);
        // Comparing the whole lists catches a lost, a doubled and a swapped row alike, where a
        // plain count could miss the last.
        QCOMPARE(rows, expectedRows);
    }

    // What the page start prints at a page break, read from the control's call log.
    void pageStart_data()
    {
        QTest::addColumn<QString>("haus");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<int>("extraLines");
        QTest::addColumn<bool>("newPageTable");
        QTest::addColumn<int>("emptyLines"); // empty 17-point Arial paragraphs
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("columnTitles");
        // The expected values follow one scheme. With the flag set there are three empty lines;
        // without it two, plus the extra lines if positive. The heading needs the flag and a text
        // of its own; the titles need the flag, a format and titles.
        QTest::newRow("titles without heading")
            << QString() << Format << Titles << 0 << true << 3 << false << true;
        QTest::newRow("heading and titles") << Heading << Format << Titles << 0 << true << 3 << true << true;
        // The heading does not depend on the table: without a format it is still printed and only
        // the titles are left out.
        QTest::newRow("empty format") << Heading << QString() << Titles << 0 << true << 3 << true << false;
        QTest::newRow("empty titles") << QString() << Format << QString() << 0 << true << 3 << false << false;
        QTest::newRow("flag not set") << Heading << Format << Titles << 0 << false << 2 << false << false;
        QTest::newRow("two extra lines")
            << QString() << Format << Titles << 2 << false << 4 << false << false;
        // A negative number adds nothing and takes nothing away: the two usual lines remain, not
        // one.
        QTest::newRow("negative extra lines")
            << QString() << Format << Titles << -1 << false << 2 << false << false;
    }
    void pageStart()
    {
        QFETCH(QString, haus);
        QFETCH(QString, format);
        QFETCH(QString, titles);
        QFETCH(int, extraLines);
        QFETCH(bool, newPageTable);
        QFETCH(int, emptyLines);
        QFETCH(bool, heading);
        QFETCH(bool, columnTitles);
        TestEnvironment env;
        frmskyrslur& w = startedWindow(haus, format, titles, qint16(extraLines));
        PrintPreviewControl& vs = *w.VSskyrsla;
        // Set only after the document has started, so that the break to page 2 is the one that
        // uses it.
        w.sNewPageTable = newPageTable;
        printUntilPage2(vs);
        QCOMPARE(vs.pageCount(), 2);
        // The flag holds for one page break only; a report that wants titles on the next page has
        // to set it again.
        QVERIFY(!w.sNewPageTable);

        const QList<ControlCall> calls = pageStartCalls(vs.callLog(), 2);
        QString font, size;
        int empty = 0;
        // The log records font changes and paragraphs as separate calls, so the latest name and
        // size are carried along. An empty paragraph counts only while they stand at Arial 17,
        // which leaves out empty lines printed for other reasons.
        for (const ControlCall& c : calls) {
            if (c.name == QLatin1String("font name"))
                font = c.args.value(0);
            else if (c.name == QLatin1String("font size"))
                size = c.args.value(0);
            else if (c.name == QLatin1String("paragraph") && c.args.value(0).isEmpty() &&
                     font == QLatin1String("Arial") && size == QLatin1String("17"))
                ++empty;
        }
        QCOMPARE(empty, emptyLines);
        QCOMPARE(calls.contains(ControlCall{QStringLiteral("text"), {haus}}), heading);
        const qsizetype tableText =
            calls.indexOf(ControlCall{QStringLiteral("table text"), {format + titles}});
        const qsizetype rule =
            calls.indexOf(ControlCall{QStringLiteral("add table"),
                                      {format, titles, QStringLiteral(";"), QStringLiteral("#ffffff"),
                                       QStringLiteral("#000000"), QStringLiteral("True")}});
        QCOMPARE(tableText >= 0, columnTitles);
        // With titles, the table drawn as a rule has to come after the title text. Without them
        // both positions are -1, and -1 > -1 is false, which matches the expected false.
        QCOMPARE(rule > tableText, columnTitles);
        // The two searches above find only calls with exactly these arguments; this loop also
        // rules out tables drawn with other ones.
        if (!columnTitles) {
            for (const ControlCall& c : calls)
                QVERIFY(c.name != QLatin1String("table text") && c.name != QLatin1String("add table"));
        }
    }

    // After a page break the report finds its own settings (the font size
    // as a whole number), and the page start's margins and table settings.
    void pageStartRestores()
    {
        TestEnvironment env;
        frmskyrslur& w = startedWindow(QString(), Format, Titles, 0);
        PrintPreviewControl& vs = *w.VSskyrsla;
        // The members as they stand at the break are what the page takes.
        w.sMarginTop = 1200;
        // Both margins differ from the 1000 and 400 that startedWindow sets, so the checks below
        // can tell which values page 2 took.
        w.sMarginLeft = 500;
        w.sNewPageTable = true;
        vs.setFontName(QStringLiteral("Arial Narrow"));
        vs.setFontSize(8.5);
        vs.setFontBold(true);
        vs.setTextAlign(3);
        vs.setProperty53(7);
        vs.setProperty55(3);
        vs.setTableBorder(2);
        printUntilPage2(vs);
        QCOMPARE(vs.pageCount(), 2);

        // The font, bold, alignment and property 53 come back as the report had them, except that
        // 8.5 returns as 8. Property 55 and the table border do not: set to 3 and 2 above, they
        // stand at 0 and 5 after the break, so a report that needs its own values must set them
        // again.
        QCOMPARE(vs.fontSize(), 8.0);
        QCOMPARE(vs.fontBold(), true);
        QCOMPARE(vs.textAlign(), 3);
        QCOMPARE(vs.fontName(), QStringLiteral("Arial Narrow"));
        QCOMPARE(vs.property53(), 7.0);
        QCOMPARE(vs.property52(), 540);
        QCOMPARE(vs.marginTop(), 1200.0);
        QCOMPARE(vs.marginLeft(), 500.0);
        QCOMPARE(vs.tableBorder(), 5);
        QCOMPARE(vs.property55(), 0);
        // The line that overflowed starts page 2's body at the new left margin.
        const QString first =
            vs.callLog()
                .at(vs.callLog().indexOf(ControlCall{QStringLiteral("new page"), {QStringLiteral("2")}}) - 1)
                .args.value(0);
        // Without this flag the test would pass even if the overflowed line were missing from page
        // 2, as the checks in the loop would never run.
        bool found = false;
        for (const auto& op : vs.pageOps(2)) {
            if (op.text == first) {
                QCOMPARE(op.box.left(), 500.0);
                QVERIFY(op.box.top() > 1200);
                found = true;
            }
        }
        QVERIFY(found);
    }

    void pdfName_data()
    {
        QTest::addColumn<QString>("haus");
        QTest::addColumn<QString>("vidbskra");
        QTest::addColumn<QString>("file");
        QTest::newRow("no heading: the caption") << QString() << QString() << QStringLiteral("Skýrslur.pdf");
        QTest::newRow("text appended")
            << Heading << QStringLiteral("_2") << QStringLiteral("Landeignir í vinnslu_2.pdf");
        // Only the star and the slash are replaced, each by "_"; the space and the accented
        // letters stay in the name.
        QTest::newRow("characters a file name cannot hold")
            << QStringLiteral("*Skjöl/á eign") << QString() << QStringLiteral("_Skjöl_á eign.pdf");
        // Eight of the characters stand in the heading and the ninth, the slash, in the appended
        // text, so the replacement has to cover the joined name and not the heading alone.
        QTest::newRow("every such character") << QStringLiteral("a\\b:c*d?e\"f<g>h|i") << QStringLiteral("/1")
                                              << QStringLiteral("a_b_c_d_e_f_g_h_i_1.pdf");
    }
    void pdfName()
    {
        QFETCH(QString, haus);
        QFETCH(QString, vidbskra);
        QFETCH(QString, file);
        TestEnvironment env;
        // A documents folder that does not exist yet is made.
        const QString docs = useDocumentsFolder(env, env.path(QStringLiteral("Mín skjöl")));
        CheckedAnswerer answerer;
        answerer.pushClick(Ok);
        frmskyrslur& w = forms::instance<frmskyrslur>();
        w.sHaus = haus;
        w.vidbskra = vidbskra;
        writeOneLine(*w.VSskyrsla);
        // click() works on a window that is not shown, so this test never needs to display it.
        w.cmdPDF->click();

        const QString path = docs + QLatin1Char('/') + file;
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().at(0).text, QStringLiteral("Ath skjalið var vistað sem ") + path);
        QCOMPARE(answerer.shown().at(0).icon, 4);
        QVERIFY(isPdf(path));
        // The folder has to hold this one file and nothing else, so a second copy under another
        // name would be noticed.
        QCOMPARE(QDir(docs).entryList(QDir::Files), QStringList{file});
    }

    // A documents folder that cannot be made: the failure is told, not success.
    void pdfNotWritten()
    {
        TestEnvironment env;
        // A plain file stands where the parent folder would have to be, so making the folder fails
        // whatever rights the user has.
        QFile blocker(env.path(QStringLiteral("skrá")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString docs = useDocumentsFolder(env, env.path(QStringLiteral("skrá/Skjöl")));
        CheckedAnswerer answerer;
        answerer.pushClick(Ok);
        frmskyrslur& w = forms::instance<frmskyrslur>();
        w.sHaus = Heading;
        writeOneLine(*w.VSskyrsla);
        w.cmdPDF->click();

        const QString path = docs + QStringLiteral("/Landeignir í vinnslu.pdf");
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().at(0).text, QStringLiteral("Ekki tókst að vista skjalið sem ") + path);
        QCOMPARE(answerer.shown().at(0).icon, 1);
        QVERIFY(!QFileInfo::exists(path));
        // A failed save leaves the window loaded, so the report is not lost with it.
        QVERIFY(forms::isLoaded(&w));
    }

    // The window with a two-page report: the preview shows the pages, the
    // buttons follow the window's size, and Escape closes the window and
    // discards the document and the members.
    void window()
    {
        TestEnvironment env;
        reports::runReport(parcelReport(60, false));
        frmskyrslur* w = forms::loadedInstance<frmskyrslur>();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->VSskyrsla->pageCount(), 2);
        QCOMPARE(w->cmdPDF->text(), QStringLiteral("PDF"));
        QCOMPARE(w->cmdPDF->toolTip(), QStringLiteral("Breyta skjali í PDF skjal"));
        QCOMPARE(w->butTilbaka->text(), QStringLiteral("Til &baka"));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Lets the window lay itself out and paint before the picture below is taken.
        QCoreApplication::processEvents();

        // Not blank: white paper with dark print on it.
        const QImage shot = w->grab(w->VSskyrsla->geometry()).toImage();
        qsizetype dark = 0, white = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                dark += grey < 100 ? 1 : 0;
                white += grey > 245 ? 1 : 0;
            }
        }
        // Between the two limits lie greys that count as neither paper nor print. At least 200
        // dark pixels show that something is printed, and white over more than a fifth of the area
        // shows the paper.
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
        QVERIFY2(white > qsizetype(shot.width()) * shot.height() / 5, qPrintable(QString::number(white)));

        // Sizes in pixels, among them one smaller than the fixed borders.
        for (const QSize size : {QSize(900, 700), QSize(640, 480), QSize(30, 60)}) {
            w->resize(size);
            QCoreApplication::processEvents();
            QCOMPARE(w->size(), size);
            // At 15 twips a pixel, 900 by 700 pixels are 13500 by 10500 twips: the control gets
            // 12900 by 9000, and the buttons stand at 9455 from the top, at 11655 and 10035 from
            // the left. At 30 by 60 pixels both control sizes would be negative and are held at 0,
            // while the buttons are not held back and start left of the window's edge.
            const double width = forms::pixelsToTwipsX(size.width(), w);
            const double height = forms::pixelsToTwipsY(size.height(), w);
            const double controlWidth = std::max(0.0, width - 600);
            const double controlHeight = std::max(0.0, height - 1500);
            const double top = 255 + controlHeight + 200;
            const double left = width - (1245 + 600);
            QCOMPARE(w->VSskyrsla->geometry(), twipsRect(w, 165, 255, controlWidth, controlHeight));
            QCOMPARE(w->butTilbaka->geometry(), twipsRect(w, left, top, 1245, 315));
            QCOMPARE(w->cmdPDF->geometry(), twipsRect(w, left - 1620, top, 1245, 315));
        }

        // Key presses are only reliable in the active window, hence the wait before Escape.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(!forms::isLoaded(w));
        // The closed window can still be read, as its deletion is only queued until the event loop
        // or cleanup carries it out. For the same reason the next instance must have another
        // address.
        QCOMPARE(w->VSskyrsla->pageCount(), 0);
        frmskyrslur& next = forms::instance<frmskyrslur>();
        QVERIFY(&next != w);
        QVERIFY(next.sHaus.isEmpty() && next.sFormat.isEmpty() && next.HausFontsize == 0 &&
                next.sMarginTop == 0 && !next.sNewPageTable);
    }

    // "Prenta" in the control's context menu and Ctrl+P print every page.
    void print()
    {
        TestEnvironment env;
        // The made-up printer list keeps the test independent of the printers on the machine, and
        // the print file catches the output so that it can be read back.
        grid::setInstalledPrintersForTests(QStringList{QStringLiteral("Prentari A")});
        PrintPreviewControl::setPrintFile(env.path(QStringLiteral("prentun.pdf")));
        reports::runReport(parcelReport(60, false));
        frmskyrslur* w = forms::loadedInstance<frmskyrslur>();
        QVERIFY(w);
        QCOMPARE(w->VSskyrsla->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction*> menu = w->VSskyrsla->actions();
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first()->text(), QStringLiteral("Prenta"));

        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The key goes to the preview inside the control, where the focus lies in use, so the
        // shortcut has to work from the child widget too.
        QTest::keyClick(static_cast<QWidget*>(w->VSskyrsla->preview()), Qt::Key_P, Qt::ControlModifier);
        const QStringList pages = pdfPages(env.path(QStringLiteral("prentun.pdf")));
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QLatin1String("1 af 2")));
        QVERIFY(pages.at(1).contains(QLatin1String("2 af 2")));
        // The last of the 60 rows on the second page shows that the whole document was printed and
        // not just the page in view.
        QVERIFY(pages.at(1).contains(QLatin1String("L0060")));
    }

    void printWithoutPrinter()
    {
        TestEnvironment env;
        // An empty list means that no printer is installed, unlike the nullopt in cleanup, which
        // takes the test's list away altogether.
        grid::setInstalledPrintersForTests(QStringList{});
        CheckedAnswerer answerer;
        answerer.pushClick(Ok);
        frmskyrslur& w = forms::instance<frmskyrslur>();
        writeOneLine(*w.VSskyrsla);
        // Triggers the action directly, so neither a shown window nor keyboard focus is needed.
        w.VSskyrsla->printAction()->trigger();
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().at(0).text, QStringLiteral("Villa í prentara"));
        QCOMPARE(answerer.shown().at(0).icon, 1);
    }
};

QTEST_MAIN(TestFrmskyrslur)
#include "tst_frmskyrslur.moc"
