/*
 * Checks the printed reception list of the hand-over window by comparing what was printed, text by
 * text, with expected positions, fonts and page numbers. fylla() fills the window,
 * reports::PrentaMottokulista() prints it to a page of fixed size, and the printer's log is then
 * searched with finna(), sidur() and prentadarLinur(). The remark tests call PrentaHaus() and
 * PrentaTextaSkipt() on a PrinterObject of their own and read that object's log instead. Printer,
 * user and fonts are globals, so stilla() has to run once the WindowFixture exists, and cleanup()
 * takes the printer overrides back.
 */
#include "app/registerwindows.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/gridprint.h"
#include "grid/printerchoice.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhenda.h"
#include "parcels/parceltests.h"
#include "grid/printerobject.h"
#include "reports/receptionlist.h"
#include "shell/frmPrt.h"
#include "core/runmodes.h"
#include "support/recordinglink.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

using handover::frmAfhenda;
using grid::PrintedText;
using grid::PrinterObject;

namespace {

const QString Prentari = QStringLiteral("Prentari 2. hæð");
// The printable area in twips, on which the expected positions rest. Rows start at 4082 and lie
// 227 apart, so a height of 16000 puts row 44 at 4082 + 43 * 227 = 13843 and sends row 45 to a new
// page. Another width moves the centred and right-aligned texts; another height moves the page
// breaks and the signature block.
constexpr int Breidd = 11000;
constexpr int Haed = 16000;

// The hand-over dialog of L100345 with `radir` rows (column 4 filled) and the remark.
frmAfhenda& fylla(const QStringList& radir, const QString& ath)
{
    frmAfhenda& w = forms::instance<frmAfhenda>();
    w.txtPLandnr->setText(QStringLiteral("L100345"));
    w.txtPHeiti->setText(QStringLiteral("Melavegur 3"));
    w.labSveit->setText(QStringLiteral("Reykjavíkurborg"));
    w.fpAth->setPlainText(ath);
    // The Fill object lives until the return, so it spans both the clearing and the appending. The
    // grid is cut to 0 rows first so that the given rows are numbered from 1, which agencyList()
    // relies on when it reads the active row.
    grid::SpreadGrid::Fill fill(*w.sprVinnugr);
    w.sprVinnugr->setMaxRows(0);
    for (const QString& r : radir)
        w.sprVinnugr->appendRowText(r, u'\t');
    return w;
}

// Rows for the page-break tests: i = 1 gives "Hús 1" with part "01", i = 45 gives "Hús 45" with
// part "45". The fourth field is filled in every row, since a blank one would end the list early.
QStringList numeradar(int fjoldi)
{
    QStringList radir;
    for (int i = 1; i <= fjoldi; ++i)
        radir << QStringLiteral("L100345\tHús %1\tEinbýlishús\t%2\t7").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    return radir;
}

// Finds the first log entry whose text matches exactly, on the given page or, with page 0, on
// whichever page has it first. The pointer leads into the caller's log, so that list has to
// outlive it unchanged; nullptr means no such text was printed.
const PrintedText* finna(const QList<PrintedText>& log, const QString& texti, int page = 0)
{
    for (const PrintedText& t : log)
        if (t.text == texti && (page == 0 || t.page == page))
            return &t;
    return nullptr;
}

// Gives one page number per occurrence, in log order, so a result of {1, 2} shows both that the
// text stands on the two pages and that neither page has it twice.
QList<int> sidur(const QList<PrintedText>& log, const QString& texti)
{
    QList<int> p;
    for (const PrintedText& t : log)
        if (t.text == texti)
            p << t.page;
    return p;
}

// The remark lines printed from y on, as (text, page, y): 10 points, not
// bold, at x 227, below the header.
QList<std::tuple<QString, int, int>> prentadarLinur(const QList<PrintedText>& log, int fraY)
{
    QList<std::tuple<QString, int, int>> l;
    // The floor of 4082 keeps header texts out even if fraY is smaller, and bold texts are skipped
    // because the remark label also stands at x 227.
    for (const PrintedText& t : log)
        if (t.x == 227 && t.y >= std::max(fraY, 4082) && t.size == 10 && !t.bold)
            l << std::make_tuple(t.text, t.page, t.y);
    return l;
}

// The user, the printer settings and the test destination; after the
// fixture, which resets them.
void stilla()
{
    PrinterObject::setTestDestination(QSize(Breidd, Haed));
    core::gPrentari = Prentari;
    core::gPropfont = QStringLiteral("Arial");
    core::gFixfont = QStringLiteral("Courier New");
    // The name and number come back in commissionerForm() as the request "312;prufa;", and the
    // name also begins the date line that agencyList() expects.
    core::gNotandanafn = QStringLiteral("prufa");
    core::gNotandanumer = 312;
}

// A picture of one printed page, one pixel for 12 twips, kept with the
// screenshots for a look at the layout.
void myndAfSidu(const QList<PrintedText>& log, int page, const QString& nafn)
{
    constexpr int Kvardi = 12;
    // Integer division makes the picture 11000 / 12 = 916 by 16000 / 12 = 1333 pixels.
    QImage mynd(Breidd / Kvardi, Haed / Kvardi, QImage::Format_RGB32);
    mynd.fill(Qt::white);
    QPainter malari(&mynd);
    for (const PrintedText& t : log) {
        if (t.page != page)
            continue;
        QFont f(t.font);
        // A point is 20 twips, so 10 points become 10 * 20 / 12 = 16 pixels. The lower bound is
        // there because setPixelSize() needs a size above 0.
        f.setPixelSize(std::max(1, t.size * 20 / Kvardi));
        f.setBold(t.bold);
        malari.setFont(f);
        // The logged y is taken as the top of the text, while drawText() with a point expects the
        // baseline, so the ascent is added.
        malari.drawText(QPointF(t.x / Kvardi, t.y / Kvardi + QFontMetricsF(f).ascent()), t.text);
    }
    malari.end();
    QLabel synd;
    synd.setPixmap(QPixmap::fromImage(mynd));
    synd.resize(mynd.size());
    saveScreenshot(synd, nafn);
}

// Measures with the same class that prints, so the expected x of centred and right-aligned texts
// follows the metrics of the fonts on the machine instead of fixed numbers.
int breidd(const QString& texti, const QString& font, int size, bool bold)
{
    PrinterObject p;
    p.setFontName(font);
    p.setFontSize(size);
    p.setBold(bold);
    return p.textWidth(texti);
}

} // namespace

// QtTest runs init() before and cleanup() after each test slot, and again for each row that a
// matching _data() slot supplies, so settings held in globals do not carry over from one row to
// the next.
class TestReceptionList : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        app::registerAllWindows();
        // Prentari stands second, so taking the first printer in the list would give the wrong
        // one. "Horfinn" in printerChoice_data() is not listed here, which makes it the
        // uninstalled case.
        grid::setInstalledPrintersForTests(QStringList{QStringLiteral("Annar prentari"), Prentari});
    }
    void cleanup()
    {
        // A failed check returns from its test at once, but cleanup() still runs. That is why the
        // overrides are undone here and not at the end of the tests.
        unloadAllWindows();
        forms::clearOpeners();
        PrinterObject::setTestDestination(std::nullopt);
        grid::setInstalledPrintersForTests(std::nullopt);
        grid::setGridPrintFile(QString());
        grid::resetPrinterState();
    }

    // The agency's list: the header where the form has it, the rows up to
    // the first without a valuation part, then the remark label and text.
    void agencyList()
    {
        WindowFixture fx;
        stilla();
        RecordingLink link;
        core::setMainWindowLink(&link);
        frmAfhenda& w = fylla({QStringLiteral("L100345\tMelavegur 3\tEinbýlishús\t01\t7"),
                               QStringLiteral("L100345\tMelavegur 3a\tBílskúr\t02\t4"),
                               QStringLiteral("L100345\tMelavegur 3b\tGeymsla\t \t4"),
                               QStringLiteral("L100345\tMelavegur 3c\tGeymsla\t03\t4")},
                              QStringLiteral("Bílskúr stækkaður"));
        // The number picks the form: 257 prints the agency's list, 642 in commissionerForm() the
        // other one.
        QCOMPARE(reports::PrentaMottokulista(w, 257), 0);
        core::setMainWindowLink(nullptr);
        const QList<PrintedText> log = PrinterObject::lastLog();
        myndAfSidu(log, 1, QStringLiteral("reception-list.png"));
        // The agency's form needs nothing from the server; the commissioner's form asks it for the
        // user's full name.
        fx.expectSent({});
        QCOMPARE(grid::gVirkurPrentari, Prentari);
        QCOMPARE(link.events.first(), QStringLiteral("panel:Prenta móttökulista"));
        QCOMPARE(link.text, QStringLiteral("Prentun lokið"));
        QCOMPARE(reports::gSidubreidd, Breidd);
        QCOMPARE(reports::gSiduhaed, Haed);

        const QString titill = QStringLiteral("Móttökulisti fyrir matsgögn");
        const PrintedText* t = finna(log, titill);
        QVERIFY(t);
        // The title is centred: its left edge is half of what the text's own width leaves of
        // 11000.
        QCOMPARE(std::make_tuple(t->x, t->y, t->font, t->size, t->bold),
                 std::make_tuple((Breidd - breidd(titill, QStringLiteral("Arial"), 20, true)) / 2, 1644,
                                 QStringLiteral("Arial"), 20, true));
        t = finna(log, QStringLiteral("Eftirfarandi gögn um fasteignir sendast hér með:"));
        QVERIFY(t);
        QCOMPARE(std::make_tuple(t->x, t->y, t->bold), std::make_tuple(227, 2495, true));
        const QString dags =
            QStringLiteral("prufa, ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        t = finna(log, dags);
        QVERIFY(t);
        // This line is right-aligned: it ends 800 twips before the right edge of 11000, so its x
        // depends on the width of the user name and date.
        QCOMPARE(std::make_tuple(t->x, t->y, t->font, t->bold),
                 std::make_tuple(Breidd - breidd(dags, QStringLiteral("Courier New"), 10, false) - 800, 1361,
                                 QStringLiteral("Courier New"), false));
        t = finna(log, QStringLiteral("Bls: 1"));
        QVERIFY(t && t->y == 1814);
        for (const auto& [texti, x, y] :
             {std::make_tuple("MHL", 7420, 3572), std::make_tuple("B.STIG", 8598, 3572),
              std::make_tuple("Reykjavíkurborg", 5043, 3062), std::make_tuple("Melavegur 3", 1304, 3062)}) {
            t = finna(log, QString::fromUtf8(texti));
            QVERIFY2(t && t->x == x && t->y == y, texti);
        }

        // The rows in the fixed-pitch font; the row without a part ends them.
        t = finna(log, QStringLiteral("Melavegur 3a"));
        QVERIFY(t);
        // The first row stands at 4082 and this second one at 4082 + 227 = 4309.
        QCOMPARE(std::make_tuple(t->x, t->y, t->font, t->bold),
                 std::make_tuple(1400, 4309, QStringLiteral("Courier New"), false));
        t = finna(log, QStringLiteral("02"));
        QVERIFY(t && t->x == 7420 && t->y == 4309);
        QVERIFY(!finna(log, QStringLiteral("Melavegur 3b")));
        QVERIFY(!finna(log, QStringLiteral("Melavegur 3c")));
        // The part of the third row is a single space and counts as blank. Printing stops there,
        // so the fourth row is left out although its part is "03", and the active row stays at 3.
        QCOMPARE(w.sprVinnugr->ActiveRow(), 3);

        t = finna(log, QStringLiteral("Skýringar með afhendingu:"));
        QVERIFY(t);
        // The label's height is 4309 + 227 per printed row, here 4309 + 2 * 227 = 4763. The remark
        // follows two line steps lower, at 4763 + 454 = 5217.
        QCOMPARE(std::make_tuple(t->x, t->y, t->font, t->bold),
                 std::make_tuple(227, 4763, QStringLiteral("Arial"), true));
        t = finna(log, QStringLiteral("Bílskúr stækkaður"));
        QVERIFY(t);
        QCOMPARE(std::make_tuple(t->x, t->y, t->font, t->bold),
                 std::make_tuple(227, 5217, QStringLiteral("Courier New"), false));
    }

    // With a printable height of 16000 the first page holds 44 rows; the
    // 45th begins page 2 under its own header.
    void rowsBreakPages()
    {
        WindowFixture fx;
        stilla();
        frmAfhenda& w = fylla(numeradar(50), QString());
        reports::PrentaMottokulista(w, 257);
        const QList<PrintedText> log = PrinterObject::lastLog();
        const PrintedText* t = finna(log, QStringLiteral("Hús 44"));
        QVERIFY(t && t->page == 1 && t->y == 13843);
        t = finna(log, QStringLiteral("Hús 45"));
        QVERIFY(t && t->page == 2 && t->y == 4082);
        t = finna(log, QStringLiteral("Bls: 2"));
        QVERIFY(t && t->page == 2);
        QCOMPARE(sidur(log, QStringLiteral("Móttökulisti fyrir matsgögn")), (QList<int>{1, 2}));
        // 6 rows on page 2: the remark label under them.
        t = finna(log, QStringLiteral("Skýringar með afhendingu:"));
        // The label's height counts the rows of the current page, not of the whole list: 6 * 227 +
        // 4309 = 5671, where 50 rows would lie far below the page.
        QVERIFY(t && t->page == 2 && t->y == 6 * 227 + 4309);
    }

    // The commissioner's form: its own title, no agency line, and the
    // signature block with the user's full name on every page.
    void commissionerForm()
    {
        // The scripted answer to request 291 supplies the full name that the signature block
        // prints; the request carries the number and name set by stilla().
        WindowFixture fx(on(291, QStringLiteral("312;prufa;")).row(QStringLiteral("Prufa Prófdóttir")));
        stilla();
        frmAfhenda& w = fylla(numeradar(50), QString());
        reports::PrentaMottokulista(w, 642);
        const QList<PrintedText> log = PrinterObject::lastLog();
        myndAfSidu(log, 2, QStringLiteral("reception-list-commissioner.png"));
        QCOMPARE(sidur(log, QStringLiteral("Afhending til sýslumanns")), (QList<int>{1, 2}));
        QVERIFY(!finna(log, QStringLiteral("Móttökulisti fyrir matsgögn")));
        QVERIFY(!finna(log, QStringLiteral("Eftirfarandi gögn um fasteignir sendast hér með:")));
        for (int page : {1, 2}) {
            const PrintedText* t = finna(log, QStringLiteral("f. h. VKR"), page);
            // The block is placed from the bottom edge up: 16000 - 667 = 15333 for this line and
            // 16000 - 440 = 15560 for the name, one line step of 227 apart.
            QVERIFY(t && t->x == 7938 && t->y == Haed - 667 && t->bold);
            t = finna(log, QStringLiteral("Prufa Prófdóttir"), page);
            QVERIFY(t && t->x == 7938 && t->y == Haed - 440 && t->bold);
        }
        // Two pages send two equal requests: the name is fetched anew for each page.
        fx.expectSent({{291, "312;prufa;"}, {291, "312;prufa;"}});
    }

    // The remark in lines 227 twips apart: a line break starts a line, an
    // empty line stays empty, and a line past the rows' limit goes on at the
    // top of a new page.
    void remarkLines_data()
    {
        QTest::addColumn<QString>("ath");
        QTest::addColumn<QStringList>("linur");
        QTest::addColumn<QList<int>>("ys");
        QTest::addColumn<QList<int>>("sidur");
        // From 4763 on, four lines take 4763, 4990, 5217 and 5444. The empty third line uses up
        // its height but leaves no entry in the filtered log, so 5217 is not listed.
        const QList<int> fjorar{4763, 4990, 5444};
        QTest::newRow("CR") << "a b\rc\r\rd" << QStringList{"a b", "c", "d"} << fjorar << QList<int>{1, 1, 1};
        QTest::newRow("CR LF") << "a b\r\nc\r\n\r\nd" << QStringList{"a b", "c", "d"} << fjorar
                               << QList<int>{1, 1, 1};
        QTest::newRow("LF") << "a b\nc\n\nd" << QStringList{"a b", "c", "d"} << fjorar << QList<int>{1, 1, 1};
        QStringList margar;
        for (int i = 1; i <= 42; ++i)
            margar << QStringLiteral("lína %1").arg(i);
        QTest::newRow("onto a new page")
            << margar.join(u'\n') << margar.mid(39) << QList<int>{13616, 13843, 4082} << QList<int>{1, 1, 2};
    }
    void remarkLines()
    {
        QFETCH(QString, ath);
        QFETCH(QStringList, linur);
        QFETCH(QList<int>, ys);
        QFETCH(QList<int>, sidur);
        WindowFixture fx;
        stilla();
        frmAfhenda& w = fylla({}, QString());
        PrinterObject p;
        // The header is printed first because the remark function is called directly here, without
        // PrentaMottokulista(), and a page has to be begun before it.
        reports::PrentaHaus(p, w, 257);
        reports::PrentaTextaSkipt(p, w, 257, ath, 10, 227, 4763);
        QList<std::tuple<QString, int, int>> vaent;
        for (int i = 0; i < linur.size(); ++i)
            vaent << std::make_tuple(linur[i], sidur[i], ys[i]);
        const auto prentad = prentadarLinur(p.log(), 4082);
        // Compares the tail of the printed lines, since the last data row prints 42 lines and
        // lists three.
        QCOMPARE(prentad.mid(prentad.size() - vaent.size()), vaent);
        if (sidur.last() == 2)
            QVERIFY(finna(p.log(), QStringLiteral("Bls: 2"), 2));
    }

    // A long remark without line breaks wraps after the first word whose
    // end passes the printable width less 2048 twips.
    void longRemarkWraps()
    {
        WindowFixture fx;
        stilla();
        frmAfhenda& w = fylla({}, QString());
        QStringList ord;
        for (int i = 0; i < 60; ++i)
            ord << QStringLiteral("orð%1").arg(i);
        PrinterObject p;
        reports::PrentaHaus(p, w, 257);
        reports::PrentaTextaSkipt(p, w, 257, ord.join(u' '), 10, 227, 4763);
        const auto l = prentadarLinur(p.log(), 4763);
        QVERIFY(l.size() > 1);
        // The limit for a line's own width: 11000 - 2048 - 227 = 8725. The left margin of 227 is
        // taken off because breidd() measures from the start of the text, not from the page edge.
        const int mark = Breidd - 2048 - 227;
        // The last line is left out, as it ends where the words do and may be short.
        for (int i = 0; i + 1 < l.size(); ++i) {
            const QString lina = std::get<0>(l[i]);
            QCOMPARE(std::get<2>(l[i]), 4763 + i * 227);
            // The text before the last word, with its space, must still lie within the limit,
            // while the whole line passes it. Together the two checks pin the break to the first
            // word that crosses.
            const QString anSidasta = lina.left(lina.lastIndexOf(u' ') + 1);
            QVERIFY(breidd(lina + u' ', QStringLiteral("Courier New"), 10, false) > mark);
            QVERIFY(breidd(anSidasta, QStringLiteral("Courier New"), 10, false) <= mark);
        }
        QStringList saman;
        for (const auto& x : l)
            saman << std::get<0>(x);
        // Joining with single spaces gives the remark back, which shows that no word was lost,
        // repeated or split at a break.
        QCOMPARE(saman.join(u' '), ord.join(u' '));
    }

    // The printer choice: a missing printer is asked for; the list is not
    // printed without one, nor on a printer whose port is a file.
    void printerChoice_data()
    {
        QTest::addColumn<QString>("prentari");
        QTest::addColumn<QString>("svar");   // to "Stilla á prentara"; empty: not asked
        QTest::addColumn<bool>("skra");      // printouts go to a PDF file
        QTest::addColumn<QString>("stada");  // the status text at the end
        QTest::addColumn<QString>("virkur"); // the current printer afterwards
        // The names "unknown" and "" both bring up the question, but No has different results:
        // "unknown" prints with no current printer set, "" does not print.
        QTest::newRow("unknown, No prints") << "unknown"
                                            << "&Nei" << false << "Prentun lokið" << QString();
        QTest::newRow("empty, No") << ""
                                   << "&Nei" << false << "Listi ekki prentaður" << QString();
        QTest::newRow("empty, Yes, set up") << ""
                                            << "&Já" << false << "Prentun lokið" << Prentari;
        QTest::newRow("not installed") << "Horfinn"
                                       << "" << false << "Prentun lokið" << QString();
        QTest::newRow("PDF file") << Prentari << "" << true << "Prentara port ekki prentari" << Prentari;
    }
    void printerChoice()
    {
        QFETCH(QString, prentari);
        QFETCH(QString, svar);
        QFETCH(bool, skra);
        QFETCH(QString, stada);
        QFETCH(QString, virkur);
        WindowFixture fx;
        stilla();
        RecordingLink link;
        core::setMainWindowLink(&link);
        core::gPrentari = prentari;
        // The real printer setup: the user picks the printer from its list.
        int uppsetning = 0;
        // The answers are queued in the order the dialogs open: the question first, then, after
        // Yes, the printer setup.
        if (!svar.isEmpty())
            fx.answerer.pushClick(svar);
        if (svar == QStringLiteral("&Já"))
            fx.answerer.push([&uppsetning](QDialog& d) {
                auto& prt = dynamic_cast<shell::frmPrt&>(d);
                ++uppsetning;
                const QList<QListWidgetItem*> items = prt.List1->findItems(Prentari, Qt::MatchExactly);
                QCOMPARE(items.size(), 1);
                // The click goes to the viewport because visualItemRect() gives viewport
                // coordinates. A real click also lets the dialog's own handling fill Text1, which
                // is checked before Command1 confirms it.
                QTest::mouseClick(prt.List1->viewport(), Qt::LeftButton, {},
                                  prt.List1->visualItemRect(items.first()).center());
                QCOMPARE(prt.Text1->text(), Prentari);
                click(prt.Command1);
            });
        if (skra) {
            // The test destination is removed so that the print file set on the next line decides
            // where the output goes.
            PrinterObject::setTestDestination(std::nullopt);
            grid::setGridPrintFile(fx.env.folder() + QStringLiteral("/listi.pdf"));
        }
        frmAfhenda& w = fylla({QStringLiteral("L100345\tMelavegur 3\tEinbýlishús\t01\t7")}, QString());
        reports::PrentaMottokulista(w, 257);
        // The recorder is a local object, so the global link is dropped before the first check; a
        // failing one returns at once and would leave the link pointing to a destroyed object.
        core::setMainWindowLink(nullptr);
        QCOMPARE(link.text, stada);
        QCOMPARE(grid::gVirkurPrentari, virkur);
        QCOMPARE(uppsetning, svar == QStringLiteral("&Já") ? 1 : 0);
        if (!svar.isEmpty()) {
            QCOMPARE(fx.answerer.shown().first().text, QStringLiteral("Stilla á prentara"));
            QCOMPARE(fx.answerer.shown().first().icon, 2);
        }
        // Ties the status text to the outcome: the row is in the log exactly when the status
        // reports a finished printout.
        QCOMPARE(finna(PrinterObject::lastLog(), QStringLiteral("Melavegur 3")) != nullptr,
                 stada == QStringLiteral("Prentun lokið"));
        // A printer whose port is a file is turned down before output begins, so no file may
        // appear.
        QVERIFY(!QFile::exists(fx.env.folder() + QStringLiteral("/listi.pdf")));
    }
};

// The .moc include is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestReceptionList)
#include "tst_receptionlist.moc"
