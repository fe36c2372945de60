/*
 * Tests the printout of a parcel's property numbers by reports::PrentaUthlutun, both as a letter
 * in a text window and as pages on a printer. Most cases feed it from two sides: a PropertyWindow,
 * made current by an ActionWindowScope, holds the rows, and the script from origins() answers the
 * requests for origins and for the application address. Handlers for the expected dialogs are
 * queued before the call, because the dialogs come and go while it runs. One case takes the user's
 * way through the workbench with the sample client instead.
 */
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "grid/printerchoice.h"
#include "grid/printerobject.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "reports/allocation.h"
#include "reports/frmPrentun.h"
#include "reports/receptionlist.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "support/workbookfiles.h"
#include "valuation/frmVMhl.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using grid::PrintedText;
using grid::PrinterObject;

namespace {

// The state that counts as new: with baraNy set, only rows with this text are expected in the
// printout.
const QString Ny = QStringLiteral("Óstaðfest/Ný");

// A parcel's property window as the printout reads it.
struct PropertyWindow : grid::ActionWindow {
    // Owned here and handed out by pointer through lstvFasteignir(), so the window must outlive
    // the ActionWindowScope. The tests declare the scope after the window, which destroys it
    // first.
    grid::ListView list;
    PropertyWindow()
    {
        properties::setUpFasteignir(list);
        add(QStringLiteral("2012360"), QStringLiteral("010101"), QStringLiteral("Melavegur 3, íbúð 0101"),
            Ny);
        // The only marking that does not begin with 01. It still contains "01" further in, so a
        // filter that merely searched the marking for "01" would wrongly take this row.
        add(QStringLiteral("2012361"), QStringLiteral("020101"), QStringLiteral("Melavegur 3a, bílskúr"), Ny);
        // Confirmed rather than new: expected when everything is asked for, left out when only new
        // ones are.
        add(QStringLiteral("2012345"), QStringLiteral("010102"), QStringLiteral("Melavegur 3, íbúð 0102"),
            QStringLiteral("Staðfest"));
        // Its marking 010103 fits the filter "01", so its absence from the filtered rows is due to
        // its state alone.
        add(QStringLiteral("2012340"), QStringLiteral("010103"), QStringLiteral("Melavegur 3, eldri"),
            QStringLiteral("Óvirk"));
    }
    void add(const QString& nr, const QString& merking, const QString& heiti, const QString& stada)
    {
        // One number in three forms: 2012360 gives the key "K2012360", the text "F2012360" and the
        // bare tag "2012360". The printout shows the F form, while the origin requests carry the
        // bare number.
        grid::ListItem* i = list.Add(QStringLiteral("K") + nr, QStringLiteral("F") + nr);
        i->SetSubItem(properties::FMerking, merking);
        i->SetSubItem(properties::FStadfang, heiti);
        i->SetSubItem(properties::FStada, stada);
        i->SetTag(nr);
    }
    const grid::ListView* lstvFasteignir() const override { return &list; }
    QString birtLandnr() const override { return QStringLiteral("L100345"); }
    QString sveitarfelag() const override { return QStringLiteral("0000 Reykjavíkurborg"); }
};

// The origins: 2012360 came from 2012300, 2012361 has only the end row, the
// others' requests fail.
ServerScript origins(int extra = 0)
{
    // Request 885 without a parameter is the fallback for properties not named below, such as
    // 2012345, and fails. The row for 458 is the address line the letter must contain.
    ServerScript s = on(885).status(100) + on(458, "Nyfasteign;").row("https://vkr.is/umsokn");
    // The second, fourth and sixth fields are the ones printed: 2012300, 01 and Melavegur 3 become
    // one origin line.
    ServerScript o = on(885, "2012360;").row("x;2012300;x;01;x;Melavegur 3");
    if (extra)
        o.rows(extra, "x;20124{n};x;0{n};x;Melavegur 3, hluti {n}");
    // The end row has to follow the extra origins, as it closes the list. It is not printed as an
    // origin itself.
    o.row("&&&&");
    return s + o + on(885, "2012361;").row("&&&&");
}

// The letter as the text window got it.
QString letter(WindowFixture& fx, const QString& sia, bool baraNy)
{
    QString text;
    // Queued before the printout is started, since the window is handled while PrentaUthlutun
    // runs. A failed check in here leaves the handler only, not letter(); the text then stays
    // empty and the caller's comparison fails as well.
    fx.answerer.push([&](QDialog& d) {
        auto* p = qobject_cast<reports::frmPrentun*>(&d);
        QVERIFY(p);
        auto& w = *p;
        text = w.RTBox->toPlainText();
        QCOMPARE(w.windowTitle(), QStringLiteral("Prentun fasteignanúmera"));
        QCOMPARE(w.BaraNy, baraNy);
        d.reject();
    });
    reports::PrentaUthlutun(QStringLiteral("L100345"), sia, reports::PrentaBref, baraNy);
    return text;
}

} // namespace

class TestAllocation : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Qt Test runs this after every test function and every data row, also after a failure, so
        // openers and printout state do not reach the next one. The printer name is set by each
        // test for itself.
        forms::clearOpeners();
        reports::resetPrintoutState();
    }

    // New and confirmed properties, never inactive ones; only the new ones
    // when asked; a valuation part's only when filtered.
    void rowsTaken_data()
    {
        QTest::addColumn<bool>("baraNy");
        QTest::addColumn<QString>("sia");
        QTest::addColumn<QStringList>("taken");
        // Of the four rows only the inactive 2012340 drops out. The expected numbers stand in the
        // order of the list, and the comparison is sensitive to that order.
        QTest::newRow("all") << false << "" << QStringList{"F2012360", "F2012361", "F2012345"};
        QTest::newRow("only new") << true << "" << QStringList{"F2012360", "F2012361"};
        // Markings 010101 and 010102 pass, 020101 belongs to another part, and 010103 is inactive.
        QTest::newRow("part 01") << false << "01" << QStringList{"F2012360", "F2012345"};
        QTest::newRow("only new of 01") << true << "01" << QStringList{"F2012360"};
    }
    void rowsTaken()
    {
        QFETCH(bool, baraNy);
        QFETCH(QString, sia);
        QFETCH(QStringList, taken);
        WindowFixture fx(origins());
        core::gPrentari = QStringLiteral("Prentari 1");
        PropertyWindow w;
        grid::ActionWindowScope scope(&w);
        const QString text = letter(fx, sia, baraNy);
        QStringList found;
        // "F20" picks out the property lines: the column heading begins with "Fa" and the origin
        // lines with a tab. The number is what stands before the first blank.
        for (const QString& line : text.split(u'\n'))
            if (line.startsWith(QStringLiteral("F20")))
                found << line.section(u' ', 0, 0);
        QCOMPARE(found, taken);
    }

    // The letter's 21 lines with the application address from the server,
    // then each property padded into its columns (a name longer than its
    // room whole), its origin block, and a header alone where the origins
    // hold only the end row.
    void letterText()
    {
        WindowFixture fx(origins());
        core::gPrentari = QStringLiteral("Prentari 1");
        WithMat m;
        m.mat.panNot->setText(QStringLiteral("Prufa Prófdóttir"));
        PropertyWindow w;
        // Items count from 1, so this is 2012361. The new name has 44 characters against the 30 a
        // name is padded to, and must come out uncut.
        w.list.Item(2)->SetSubItem(properties::FStadfang,
                                   QStringLiteral("Melavegur 3a, bílskúr við norðurgafl hússins"));
        grid::ActionWindowScope scope(&w);
        const QStringList lines = letter(fx, QString(), true).split(u'\n');
        QVERIFY(lines.size() > 21);
        // The date changes from day to day, so only the start of its line is checked; the line is
        // then blanked in the copy that is compared as a whole.
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Dags.: ")));
        QStringList head = lines.mid(0, 21);
        head[1] = QString();
        // Two of the entries are adjacent literals that join into one long line, which makes 21 in
        // all. "Staðfang: " stays empty because PropertyWindow supplies no address for the parcel.
        QCOMPARE(
            head,
            (QStringList{
                "Úthlutun fasteignanúmera",
                "",
                "Afgreitt af Prufa Prófdóttir",
                "Úthlutuð fasteignanúmer.",
                "",
                "Ný fasteign er alltaf stofnuð úr annarri eða öðrum fasteignum.",
                "Nýtt fasteignanúmer hefur því alltaf upprunanúmer, eitt eða fleiri.",
                "Við gerð eignaskiptayfirlýsingar skal ávallt koma skýrt fram hver er uppruna fasteign "
                "nýrrar fasteignar.",
                "",
                "Greiða þarf fyrir skráningu fasteigna samkvæmt gjaldskrá VKR.",
                "Umsókn um skráningu fasteigna er að finna á heimasíðu VKR:",
                "https://vkr.is/umsokn",
                "",
                "Greiða þarf fyrir skráningu fasteignanna áður en VKR afhendir þær til staðfestingar hjá "
                "sýslumanni.",
                "",
                "",
                "Landeignanúmer: L100345",
                "Sveitarfélag: 0000 Reykjavíkurborg",
                "Staðfang: ",
                "",
                "Fasteignanúmer Merking  Heiti "}));
        // The number is padded to 15 characters, the marking to 8 and the name to 30: "Melavegur
        // 3, íbúð 0101" has 22, so 8 blanks follow it. An empty line ends each property's block.
        QCOMPARE(lines.mid(21),
                 (QStringList{"F2012360       010101  Melavegur 3, íbúð 0101        ",
                              "\tUppruni   Merking Staðfang", "\t2012300  01  Melavegur 3", "",
                              "F2012361       020101  Melavegur 3a, bílskúr við norðurgafl hússins",
                              "\tUppruni   Merking Staðfang", ""}));
    }

    // On the printer: marking and name at 2288 and 3888 on the property's
    // line, its origins at 1500 under it; a page break inside the origins
    // goes on under the new page's header, and the header is on every page.
    void printedList()
    {
        // With the row that is there anyway, 2012360 gets 41 origins, enough to run over the end
        // of the first page.
        WindowFixture fx(origins(40));
        core::gPrentari = QStringLiteral("Prentari 1");
        PropertyWindow w;
        grid::ActionWindowScope scope(&w);
        // Width and height in the units of the logged positions; it must be set before printing
        // starts.
        PrinterObject::setTestDestination(QSize(9000, 11000));
        reports::PrentaUthlutun(QStringLiteral("L100345"), QString(), reports::PrentaPrentara, true);
        const QList<PrintedText> log = PrinterObject::lastLog();
        QVERIFY(!log.isEmpty());
        // Gives the first entry with exactly this text, or a default one when there is none. The
        // printed lines have fewer blanks than the letter's, for example "01 Melavegur 3" against
        // "01  Melavegur 3", so the lookups need the printer's spelling.
        const auto at = [&](const QString& text) {
            for (const PrintedText& t : log)
                if (t.text == text)
                    return t;
            return PrintedText{};
        };
        const PrintedText eign = at(QStringLiteral("F2012360"));
        QCOMPARE(at(QStringLiteral("010101")).x, 2288);
        QCOMPARE(at(QStringLiteral("010101")).y, eign.y);
        QCOMPARE(at(QStringLiteral("Melavegur 3, íbúð 0101")).x, 3888);
        QCOMPARE(at(QStringLiteral("2012300  01 Melavegur 3")).x, 1500);
        QVERIFY(at(QStringLiteral("Uppruni  Merking Staðfang")).bold);

        // The log is in printing order, so the page of its last entry is the number of pages.
        const int pages = log.last().page;
        QVERIFY(pages >= 2);
        for (int page = 1; page <= pages; ++page) {
            // -1 means not seen on this page. A page may lack origins, which skips the last check,
            // but it may not lack the header.
            int headerBottom = -1;
            int firstOrigin = -1;
            for (const PrintedText& t : log) {
                if (t.page != page)
                    continue;
                // The lowest 1000 units of the page stay free, so no text may start at 10000 or
                // below it.
                QVERIFY2(t.y < 11000 - 1000, qPrintable(t.text));
                if (t.text == QStringLiteral("Fasteignanúmer Merking Heiti "))
                    headerBottom = t.y;
                if (firstOrigin < 0 && t.x == 1500)
                    firstOrigin = t.y;
            }
            QVERIFY2(headerBottom >= 0, qPrintable(QString::number(page)));
            if (firstOrigin >= 0)
                QVERIFY2(firstOrigin > headerBottom, qPrintable(QString::number(page)));
        }
        QVERIFY(at(QStringLiteral("Bls 2")).page == 2);
    }

    // As prufa in the sample world: Melavegur 3's workbench, "Fasteignanr.
    // listi", all properties: the letter lists them with their origins.
    void roadFromTheWorkbench()
    {
        SampleClient client;
        QVERIFY(client.start());
        core::gPrentari = QStringLiteral("Prentari 1");
        QString text;
        // The handlers nest as the windows do: the workbench's handler queues the answer to the
        // question and the letter's handler, in that order, before it presses the button that
        // brings both up.
        client.answerer.push([&](QDialog& d) {
            auto& w = static_cast<properties::frmTengjaFasteign&>(d);
            QVERIFY(w.cmdvottord->isEnabled());
            client.answerer.pushClick(QStringLiteral("&Nei"));
            client.answerer.push([&](QDialog& p) {
                auto* letter = qobject_cast<reports::frmPrentun*>(&p);
                QVERIFY(letter);
                text = letter->RTBox->toPlainText();
                // Waits until the letter is really drawn, so that the saved picture is not of an
                // empty window.
                QTRY_VERIFY(colourCount(letter->grab().toImage(), 6) >= 6);
                saveScreenshot(*letter, QStringLiteral("allocation-letter.png"));
                click(letter->cmdTilBaka);
            });
            click(w.cmdvottord);
            // Closes the workbench, which lets forms::open below return; the checks on the text
            // depend on that.
            click(w.cmdhaetta);
        });
        QVERIFY(forms::open(forms::keys::frmTengjaFasteign, QStringLiteral("100345"),
                            QStringLiteral("L100345"), QStringLiteral("2012345"), QStringLiteral("4011234")));
        // The workbench's own parcel name, with no valuation-parts window open.
        QVERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        // The line break after "Melavegur 3" makes sure that nothing follows the parcel's name,
        // and the blanks after F2012345 check the padding to 15 characters.
        for (const char* line :
             {"Landeignanúmer: L100345", "Staðfang: Melavegur 3\n", "F2012345       ", "\t2012340  010101  Melavegur 3", "F2012350",
              "Umsókn um skráningu fasteigna er að finna"})
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("885 2012346;")));
    }

    // No printer installed, a name typed in the printer setup: the letter
    // shows, and its "&Prenta" says there is no printer and offers a PDF
    // file in the download folder; taken, one box names the file written,
    // declined, nothing is written and the status says so.
    void noPrinterInstalled_data()
    {
        QTest::addColumn<bool>("take");
        QTest::newRow("PDF taken") << true;
        QTest::newRow("PDF declined") << false;
    }
    void noPrinterInstalled()
    {
        QFETCH(bool, take);
        WindowFixture fx(origins());
        const QString downloads = fx.env.path(QStringLiteral("Niðurhal"));
        const testing::ShowingInto showing(downloads);
        // An empty list stands for a machine without printers. The printer name set below still
        // matters: without one the printout stops at the question tested in noPrinter().
        grid::setInstalledPrintersForTests(QStringList());
        core::gPrentari = QStringLiteral("Prentari 1");
        PropertyWindow w;
        grid::ActionWindowScope scope(&w);
        fx.answerer.push([&](QDialog& d) {
            auto* letter = qobject_cast<reports::frmPrentun*>(&d);
            QVERIFY(letter);
            // The answers are used in the order queued: first the PDF question, then, only if it
            // was accepted, the box that names the file.
            fx.answerer.pushClick(take ? QStringLiteral("&Já") : QStringLiteral("&Nei"));
            if (take)
                fx.answerer.pushClick(Ok);
            click(letter->cmdPrenta);
        });
        reports::PrentaUthlutun(QStringLiteral("L100345"), QString(), reports::PrentaBref, false);
        // Put back before the first check, because a failing QCOMPARE leaves the function at once
        // and the empty list would stay for later tests.
        grid::setInstalledPrintersForTests(std::nullopt);
        QCOMPARE(fx.answerer.pending(), 0);
        const auto& shown = fx.answerer.shown();
        // The letter itself counts as shown: letter and question make 2, and the box with the file
        // name makes 3.
        QCOMPARE(shown.size(), take ? 3 : 2);
        // The message holds zero-width spaces (U+200B), which would break the comparison with the
        // plain folder path.
        QVERIFY2(QString(shown.at(1).text)
                     .remove(QChar(0x200B))
                     .startsWith(
                         QStringLiteral(
                             "Enginn prentari er uppsettur. Vista útprentunina sem PDF skjal í möppunni ") +
                         downloads),
                 qPrintable(shown.at(1).text));
        const QStringList written = QDir(downloads).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(written.size(), take ? 1 : 0);
        if (take)
            QCOMPARE(QString(shown.at(2).text).remove(QChar(0x200B)),
                     QStringLiteral("Ath skjalið var vistað sem ") +
                         QDir(downloads).filePath(written.first()));
    }

    // No printer set up and none chosen: nothing printed or shown.
    void noPrinter()
    {
        WindowFixture fx(origins());
        core::gPrentari = QStringLiteral("Prentari 1");
        PropertyWindow w;
        grid::ActionWindowScope scope(&w);
        core::gPrentari.clear();
        fx.answerer.pushClick(QStringLiteral("&Nei"));
        reports::PrentaUthlutun(QStringLiteral("L100345"), QString(), reports::PrentaBref, false);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Stilla á prentara"));
        // Not even the origins or the application address are requested, so the printer is settled
        // before the server is asked.
        QVERIFY(fx.expectSent({}));
    }
};

// QTEST_MAIN supplies main(). The generated moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestAllocation)
#include "tst_allocation.moc"
