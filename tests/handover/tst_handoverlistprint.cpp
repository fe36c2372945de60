// The user's hand-over list on paper and in a workbook: the line splitter,
// the printout's canvas log and PDF, the workbook read back, and the first
// failure of either ending the output with one box.
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/gridprint.h"
#include "grid/listview.h"
#include "handover/frmAfhendingar.h"
#include "handover/handoverlistprint.h"
#include "handover/handovertests.h"
#include "grid/printerobject.h"
#include "core/runmodes.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using handover::frmAfhendingar;
using grid::PrintedText;
using grid::PrinterObject;
using testing::kDownloadsKey;
using testing::ShowingInto;

namespace {

// Classes ESK (a hand-over and a confirmation), none and STA.
const QStringList FourRows = {
    "200112;Digranesvegur 12 og nágrenni við Hamraborg;13.03.2024;Eignaskiptayfirlýsing vegna nýrrar íbúðar "
    "í "
    "kjallara hússins, samþykkt af byggingarfulltrúa Kópavogsbæjar og undirrituð af öllum eigendum "
    "hússins;1000;00;ESK;A;1;",
    "100345;Melavegur 3;05.03.2024;Eignaskiptayfirlýsing staðfest;0000;01;ESK;B;1;",
    "100350;Melavegur 5;14.03.2024;Leiðrétt skráning;0000;01;;B;2;",
    "200112;Digranesvegur 12;19.03.2024;Staðfest eignaskiptayfirlýsing;1000;00;STA;B;1;",
};

// The window of user 312 in the main window, with the rows fetched for March 2024.
frmAfhendingar* filledList(WithMat& m, bool fetch = true)
{
    // The user must be in place before the window opens and fetches: request 709 in fixture() is
    // scripted for user 312, and the printout names the person put into panNot here.
    core::gNotandanumer = 312;
    m.mat.panVer->setText(QStringLiteral("312"));
    m.mat.panNot->setText(QStringLiteral("Prufa Prófdóttir"));
    core::gPropfont = QStringLiteral("Arial");
    core::gFixfont = QStringLiteral("Courier New");
    // Registration comes before forms::open, which asks for the window by its key. A window that
    // did not load goes back as null, because QVERIFY returns without a value and cannot be used
    // in a function with a result; the callers check the pointer instead.
    handover::registerHandoverList();
    forms::open(forms::keys::frmAfhendingar);
    frmAfhendingar* w = forms::loadedInstance<frmAfhendingar>();
    if (!w)
        return nullptr;
    // These two dates have to agree with the arguments of 709 in fixture(),
    // "312;01/03/2024;31/03/2024;", and with the period line that printout() looks for. Change one
    // and the others must follow.
    w->fpDagFra->setDate(QDate(2024, 3, 1));
    w->fpDagTil->setDate(QDate(2024, 3, 31));
    // Without the fetch the window is open with its dates set but its list is empty, which is what
    // emptyListMakesNothing needs and what countsPastSixteenBits fills by hand.
    if (fetch)
        click(w->CmdSaekja);
    return w;
}

QString fixture()
{
    // Only ESK and STA get a description here. The third of FourRows has an empty class field,
    // which the outputs show as "van", so its legend text does not come from this reply.
    ServerScript s = on(746, "").row("ESK;Eignaskiptayfirlýsing").row("STA;Staðfest eignaskiptayfirlýsing");
    s += on(709, "312;01/03/2024;31/03/2024;");
    // The rows are added once 709 stands last in the script, so that they become its reply and not
    // that of 746.
    for (const QString& r : FourRows)
        s.row(r);
    return s;
}

// Compares the whole text, tabs and trailing blanks included, and gives the first match in print
// order, or null. A text printed twice, such as "200112", therefore yields the earlier entry. The
// pointer leads into the caller's list, so that list must outlive it; do not pass a temporary.
const PrintedText* find(const QList<PrintedText>& log, const QString& text)
{
    for (const PrintedText& t : log)
        if (t.text == text)
            return &t;
    return nullptr;
}

QStringList texts(const QList<PrintedText>& log)
{
    QStringList out;
    for (const PrintedText& t : log)
        out << t.text;
    return out;
}

// Waits for the program to end, for at most Qt's default of 30 seconds, and returns only its
// standard output. A program that cannot be started gives an empty string, so a caller that needs
// the output has to check its content.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The tests that open the window share one course: a scripted server, filledList(), then a click
// on cmdPrenta, where chkexcel chooses between printout and workbook. The result is read from the
// printer log, the files made, the programs launched and the boxes shown.
class TestHandoverListPrint : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one. The
    // printer destination and the print file are set through static calls and would otherwise
    // carry over into the next test.
    void cleanup()
    {
        unloadHandoverList();
        PrinterObject::setTestDestination(std::nullopt);
        grid::setGridPrintFile(QString());
    }

    void splitter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString word = QStringLiteral("abcdefghi");
        const QString words = QStringList(15, word).join(u' ');
        QStringList wrapped;
        // Six words of nine letters with five blanks make 6 * 9 + 5 = 59 characters; a seventh
        // would bring the line to 69, one past the limit of 68. So the fifteen words fall into
        // lines of 6, 6 and 3.
        for (int n : {6, 6, 3})
            wrapped << QStringList(n, word).join(u' ');
        QTest::newRow("68 characters: one line") << QString(68, u'x') << QStringList{QString(68, u'x')};
        QTest::newRow("150 in words of 9: lines end at words") << words << wrapped;
        QTest::newRow("CR LF: a blank") << QStringLiteral("Fyrri setning.\r\nSeinni setning.")
                                        << QStringList{QStringLiteral("Fyrri setning. Seinni setning.")};
        QTest::newRow("80 with no blank: 68 and 12")
            << QString(80, u'y') << QStringList{QString(68, u'y'), QString(12, u'y')};
        // The line ends at the blank after "stutt", and that blank is dropped. The 70 letters that
        // follow have no blank to break at, so they are cut hard into 68 and 2.
        QTest::newRow("a long word after a short one")
            << QStringLiteral("stutt ") + QString(70, u'z')
            << QStringList{QStringLiteral("stutt"), QString(68, u'z'), QStringLiteral("zz")};
        // Empty text gives one empty line, not an empty list, so code that takes the first line
        // always has one.
        QTest::newRow("empty") << QString() << QStringList{QString()};
    }
    void splitter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const QStringList got = handover::SkiptaILinur(text, 68);
        QCOMPARE(got, lines);
        // Guards the limit itself, apart from the expected lists: a data row whose own lines were
        // too long would pass the comparison above but fail here.
        for (const QString& l : got)
            QVERIFY(l.size() <= 68);
    }

    // The printout on the PDF destination: the header, the entries at
    // their columns, the counts with the total and the legend without STA;
    // pdftotext finds the same lines, and page 1 is kept as a picture.
    void printout()
    {
        WindowFixture fx(fixture());
        WithMat m;
        frmAfhendingar* w = filledList(m);
        QVERIFY(w);
        const QString pdf = fx.env.folder() + QStringLiteral("/afhendingar.pdf");
        // Has to be set before the click, since the printing is done by the time the click
        // returns.
        grid::setGridPrintFile(pdf);
        QVERIFY(!w->chkexcel->isChecked());
        click(w->cmdPrenta);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(m.mat.statusText(), QStringLiteral("Prentun lokið"));
        const QList<PrintedText> log = PrinterObject::lastLog();

        const PrintedText* title = find(log, QStringLiteral("Afhendingarlisti notanda (312)"));
        QVERIFY(title);
        QVERIFY(title->bold && title->size == 20 && title->font == QStringLiteral("Arial"));
        // The texts must match exactly: a count line is a tab, the class and the number with
        // nothing between, and the total ends in a blank. Type A in FourRows gives the starred
        // ESK*, type B the plain ESK, so the two are tallied apart: 1 + 1 + 1 + 1 = 4.
        for (const char* t :
             {"Bls 1", "Tímabil 01/03/2024 til 31/03/2024", "Prentað af Prufa Prófdóttir",
              "Landeignanr. Heiti                     Sv.nr. Dags       Lýsing", "ESK*", "ESK", "van", "STA",
              "\tFjöldi pr. flokk", "\tESK*1", "\tESK1", "\tvan1", "\tSTA1", "\tSamtals 4 ",
              "Skýringar:", "Flokkun með * eru afhendingar, en staðfestingar án *",
              "Flokkar á þessum lista eru:", "ESK  = Eignaskiptayfirlýsing", "van  = Óskilgreint eða vantar"})
            QVERIFY2(find(log, QString::fromUtf8(t)), t);
        // STA is counted in the printout, as "\tSTA1" above shows, but left out of its legend. The
        // workbook does list it; see workbook().
        QVERIFY(!texts(log).contains(QStringLiteral("STA  = Staðfest eignaskiptayfirlýsing")));
        const PrintedText* columns = find(log, QStringLiteral("Efj Flokkun"));
        QVERIFY(columns && columns->x == 14500 && columns->bold);
        QCOMPARE(
            columns->y,
            find(log, QStringLiteral("Landeignanr. Heiti                     Sv.nr. Dags       Lýsing"))->y);
        // The print date is the day of the run, so only its form is checked, and that it is
        // printed once.
        QVERIFY(texts(log).filter(QRegularExpression(QStringLiteral("^Dags\\.: \\d\\d-"))).size() == 1);

        // The first entry: its columns on its line, the name cut at 25, the
        // date small, the description wrapped below at 6100.
        const PrintedText* land = find(log, QStringLiteral("200112"));
        // Land number 200112 is in the first and the fourth row; find() returns the first, whose y
        // then serves as the reference for the other columns of that entry.
        QVERIFY(land && land->x == 0);
        // "Digranesvegur 12 og nágre" is 13 + 1 + 2 + 1 + 2 + 1 + 5 = 25 characters.
        const PrintedText* name = find(log, QStringLiteral("Digranesvegur 12 og nágre"));
        QVERIFY(name && name->x == 785 && name->y == land->y);
        const PrintedText* date = find(log, QStringLiteral("13.03.2024"));
        QVERIFY(date && date->x == 4800 && date->size == 6 && date->y == land->y);
        // The expected lines come from the same splitter with the same width, so this checks where
        // they are placed; how text is split is the business of splitter(). The description is
        // field 3 of the row, counted from 0, and must give at least two lines for the wrapping to
        // be seen.
        const QStringList lysing = handover::SkiptaILinur(FourRows[0].section(u';', 3, 3), 68);
        QVERIFY(lysing.size() >= 2);
        const PrintedText* first = find(log, lysing[0]);
        const PrintedText* second = find(log, lysing[1]);
        QVERIFY(first && first->x == 6100 && first->y == land->y);
        QVERIFY(second && second->x == 6100 && second->y > land->y);
        QVERIFY(find(log, QStringLiteral("ESK*"))->x == 15000);
        // The next entry starts below the wrapped description.
        QVERIFY(find(log, QStringLiteral("100345"))->y > find(log, lysing.last())->y);

        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // simplified() folds the padding that -layout puts in to single blanks, which is why the
        // legend lines are written here with one blank before the equals sign and in the log with
        // two.
        for (const char* t : {"Afhendingarlisti notanda (312)", "Bls 1", "Tímabil 01/03/2024 til 31/03/2024",
                              "Prentað af Prufa Prófdóttir", "Efj Flokkun", "ESK*", "Fjöldi pr. flokk",
                              "Samtals 4", "ESK = Eignaskiptayfirlýsing", "van = Óskilgreint eða vantar"})
            QVERIFY2(text.simplified().contains(QString::fromUtf8(t)), t);
        QVERIFY(!text.contains(QStringLiteral("STA = ")));
        const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        // The picture is for people to look at: nothing is checked on it. With -singlefile the
        // name gets no page number, so each run writes over the same file.
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             pdf, folder + QStringLiteral("/handover-list-print")});

        // The title is centred on the landscape page's width.
        PrinterObject measure;
        // The width of a text depends on font, size and weight, so the measuring object needs the
        // title's own settings before textWidth() is asked. The tolerance of 2 leaves room for
        // rounding.
        measure.setLandscape(true);
        measure.setFontName(QStringLiteral("Arial"));
        measure.setFontSize(20);
        measure.setBold(true);
        QVERIFY2(std::abs(title->x - (measure.scaleWidth() - measure.textWidth(title->text)) / 2) <= 2,
                 qPrintable(QString::number(title->x)));
    }

    // Nothing in the list: no page is started and no workbook made.
    void emptyListMakesNothing_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::newRow("print") << false;
        QTest::newRow("workbook") << true;
    }
    void emptyListMakesNothing()
    {
        QFETCH(bool, excel);
        WindowFixture fx(fixture());
        WithMat m;
        ShowingInto showing(fx.env.path(QStringLiteral("Niðurhal")));
        frmAfhendingar* w = filledList(m, false);
        QVERIFY(w);
        const QString pdf = fx.env.folder() + QStringLiteral("/tomt.pdf");
        grid::setGridPrintFile(pdf);
        w->chkexcel->setChecked(excel);
        click(w->cmdPrenta);
        // The traces of both outputs are looked for in either case, so a printout made by the
        // workbook choice, or the reverse, would be noticed too.
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(PrinterObject::lastLog().isEmpty());
        QVERIFY(showing.launched.isEmpty());
        QVERIFY(QDir(fx.env.path(QStringLiteral("Niðurhal"))).isEmpty());
    }

    // A printer that cannot start the document, or a download folder that
    // takes no file: one error box, and the output stops there.
    void firstFailureStops_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::addColumn<QString>("box");
        // Only the beginning of the box's text is compared, so what follows the error number may
        // differ.
        QTest::newRow("printer") << false << "Villa: 482 Villa í prentara";
        QTest::newRow("workbook") << true << "Villa: 75";
    }
    void firstFailureStops()
    {
        QFETCH(bool, excel);
        QFETCH(QString, box);
        WindowFixture fx(fixture());
        WithMat m;
        const QString blocked = fx.env.path(QStringLiteral("lokad"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A file where the folder should be, and where the home is: nothing
        // can be written under it, and there is no folder to fall back on.
        ShowingInto showing(fx.env.path(QStringLiteral("Niðurhal")));
        // Written after ShowingInto was made, so that the blocked folder is the download setting
        // in force when the button is clicked.
        core::userSettings()->setValue(kDownloadsKey, blocked + QStringLiteral("/inni"));
        HomeAt homeAt(blocked + QStringLiteral("/heima"));
        grid::setGridPrintFile(blocked + QStringLiteral("/inni/listi.pdf"));
        frmAfhendingar* w = filledList(m);
        QVERIFY(w);
        w->chkexcel->setChecked(excel);
        // Queued before the click, because the box is shown and answered while that click is still
        // being handled.
        fx.answerer.pushClick(Ok);
        click(w->cmdPrenta);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY2(fx.answerer.shown().first().text.startsWith(box),
                 qPrintable(fx.answerer.shown().first().text));
        QVERIFY(showing.launched.isEmpty());
        // The closing message "Prentun lokið" must not appear after a failure, though the click
        // itself returns normally.
        QVERIFY(m.mat.statusText().isEmpty());
    }

    // Past 32767 lines the counts and the total still come out whole. (The
    // workbook sums in the same width; its book of 33,000 rows would cost
    // the test run several seconds more.)
    void countsPastSixteenBits()
    {
        // Just past the 16-bit limit: a signed count of that width would turn 33000 into 33000 -
        // 65536 = -32536.
        constexpr int Lines = 33000;
        WindowFixture fx(fixture());
        WithMat m;
        // One long page: the counts are what this is about.
        PrinterObject::setTestDestination(QSize(100000000, 100000000));
        frmAfhendingar* w = filledList(m, false);
        QVERIFY(w);
        QList<grid::ListItem*> lines;
        for (int i = 0; i < Lines; ++i) {
            auto* item = grid::ListView::MakeItem(QStringLiteral("K%1").arg(i), QStringLiteral("100345"));
            // Sub-item 5 is the class and 7 the type, so each line counts as ESK*; the other
            // columns only need some text. With a single class, its count and the total must both
            // be 33000.
            for (int c = 1; c < 8; ++c)
                item->SetSubItem(c, c == 5   ? QStringLiteral("ESK")
                                    : c == 7 ? QStringLiteral("A")
                                             : QStringLiteral("x"));
            lines << item;
        }
        w->LvwAfhendingar->AddItems(lines);
        click(w->cmdPrenta);
        QCOMPARE(fx.answerer.shown().size(), 0);
        const QStringList log = texts(PrinterObject::lastLog());
        QVERIFY(log.contains(QStringLiteral("\tESK*33000")));
        QVERIFY(log.contains(QStringLiteral("\tSamtals 33000 ")));
    }

    // The workbook of the same rows, read back by our reader and by
    // openpyxl: the list and its legend with STA, the tallies with their X
    // and the totals as numbers; saved under the window's caption in the
    // download folder and opened.
    void workbook()
    {
        WindowFixture fx(fixture());
        WithMat m;
        ShowingInto showing(fx.env.path(QStringLiteral("Niðurhal")));
        frmAfhendingar* w = filledList(m);
        QVERIFY(w);
        w->chkexcel->setChecked(true);
        click(w->cmdPrenta);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(m.mat.statusText(), QStringLiteral("Prentun lokið"));
        QCOMPARE(showing.launched.size(), 1);
        // The path is taken from the launch, so the file examined is the one the user would see
        // opened.
        const QString path = showing.launched.at(0).target;
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Afhendingar notanda 312.xlsx"));
        QCOMPARE(QFileInfo(path).dir().dirName(), QStringLiteral("Niðurhal"));

        workbook::WorkbookError e;
        const workbook::Workbook b = workbook::Workbook::open(path, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.sheetNames(), (QStringList{"Listi", "Samtölur notanda"}));
        // The arguments are sheet, first row, first column, last row and last column. Sheets count
        // from 0, rows and columns from 1; cells are parted by tabs and each row ends in CR LF.
        QCOMPARE(b.rangeText(0, 1, 1, 1, 7),
                 QStringLiteral("Landeign\tHeiti\tsv.nr.\tDags\tLýsing\tFlokk\tEfj.\r\n"));
        const QString lysing = FourRows[0].section(u';', 3, 3);
        // Unlike the printout, the workbook keeps the whole name and description in one cell. The
        // two number fields are joined, 1000 and 00 into "1000-00", and the empty class becomes
        // "van".
        QCOMPARE(
            b.rangeText(0, 2, 1, 5, 7),
            QStringLiteral("200112\tDigranesvegur 12 og nágrenni við Hamraborg\t1000-00\t13.03.2024\t") +
                lysing +
                QStringLiteral(
                    "\tESK*\t1\r\n"
                    "100345\tMelavegur 3\t0000-01\t05.03.2024\tEignaskiptayfirlýsing staðfest\tESK\t1\r\n"
                    "100350\tMelavegur 5\t0000-01\t14.03.2024\tLeiðrétt skráning\tvan\t2\r\n"
                    "200112\tDigranesvegur 12\t1000-00\t19.03.2024\tStaðfest "
                    "eignaskiptayfirlýsing\tSTA\t1\r\n"));
        // The last column looks like a number but is stored as text, unlike the tallies on the
        // second sheet.
        QCOMPARE(b.cell(0, 2, 7).type, workbook::WorkbookCell::Type::Text);
        QCOMPARE(b.rangeText(0, 6, 1, 11, 1),
                 QStringLiteral("Skýringar:\r\n"
                                "Flokkun með * eru afhendingar, en staðfestingar án *\r\n"
                                "Flokkar á þessum lista eru:\r\n"
                                "ESK  = Eignaskiptayfirlýsing\r\n"
                                "van  = Óskilgreint eða vantar\r\n"
                                "STA  = Staðfest eignaskiptayfirlýsing\r\n"));
        // One heading row, four entries and six legend rows: 1 + 4 + 6 = 11, with nothing below.
        QVERIFY(b.usedRange(0).lastRow == 11);
        // An X stands under Afhent for a hand-over and under Staðf. for a confirmation. The last
        // row adds up the counts and the marks: 4 lines, of which 1 handed over and 3 confirmed.
        QCOMPARE(b.rangeText(1, 1, 1, 6, 5), QStringLiteral("\tFlokkur\tFjöldi\tAfhent\tStaðf.\r\n"
                                                            "\tESK\t1\tX\t\r\n"
                                                            "\tESK\t1\t\tX\r\n"
                                                            "\tvan\t1\t\tX\r\n"
                                                            "\tSTA\t1\t\tX\r\n"
                                                            "Samtals:\t\t4\t1\t3\r\n"));
        for (int col : {3, 4, 5})
            QCOMPARE(b.cell(1, 6, col).type, workbook::WorkbookCell::Type::Number);
        QCOMPARE(b.cell(1, 2, 3).number, 1.0);
        QCOMPARE(b.cell(1, 6, 5).number, 3.0);

        // Skipping here costs only the second reading; the checks above have already run.
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        QString error;
        const QString dump =
            QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {path}, &error));
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        // Text cells are dumped in quotes and numbers without, so these lines check the type as
        // well. The blank after a number is part of the match: "C2 1 " does not fit a cell holding
        // 12.
        for (const char* line :
             {"sheet Listi", "A1 'Landeign'", "G1 'Efj.'", "F2 'ESK*'", "A5 '200112'",
              "A11 'STA  = Staðfest eignaskiptayfirlýsing'", "sheet Samtölur notanda", "B1 'Flokkur'",
              "E1 'Staðf.'", "D2 'X'", "C2 1 ", "A6 'Samtals:'", "C6 4 ", "D6 1 ", "E6 3 "})
            QVERIFY2(dump.contains(QString::fromUtf8(line)), line);
    }
};

QTEST_MAIN(TestHandoverListPrint)
#include "tst_handoverlistprint.moc"
