/*
 * Runs the reports on where a property or land parcel came from, and on what was taken out of it,
 * against a scripted server, and checks the requests, the laid-out text and the messages. The
 * scripted tests start a WindowFixture on world(), call a print function and read the result from
 * the recorded preview calls and the frmskyrslur window. Property reports are modal, so their
 * checks are queued on the answerer before the call and copied into a Preview; parcel reports
 * return with the window still open. The last two tests reach the same reports through the real
 * windows of a SampleClient.
 */
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "previewpages.h"
#include "reports/frmskyrslur.h"
#include "reports/originreports.h"
#include "reports/printpreviewcontrol.h"
#include "search/frmLeit.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTest>

using reports::ControlCall;
using reports::frmskyrslur;

namespace {

// The property lists: F2012345's origins and what was taken out of it,
// each with a row past the end mark; F2012399's origin list is only the
// end mark, F2012398's request is refused and F2012397's reply is empty.
// With the sample's land parcels: 785 of L213457 (deletion.txt) and 786 of
// L100345 (origins.txt), and scripted lists of parcels of their own.
QString world()
{
    // Property lists end at "&&&&" and parcel lists at "&&&". A reply holding only the end mark is
    // not the same case as a reply with no rows at all, and both are scripted. In a 785 reply the
    // "S" row supplies the address for the title and the "N" rows become the table. The rows
    // placed after an end mark carry texts the tests look for, to catch a report that reads too
    // far.
    const ServerScript scripted =
        on(885, "2012345;")
            .row("U;2012300;x;01;Staðfest;Melavegur 3;Lokið")
            .row("U;2012301;x;02;Óstaðfest;Melavegur 3|a;Í vinnslu")
            .row("&&&&")
            .row("U;2012399;x;09;Eftir lok;Ekki prentað;x") +
        on(887, "2012345;")
            .row("U;2012356;2012345;0103;Óstaðfest;Melavegur 3, íbúð 0103;Í vinnslu")
            .row("&&&&") +
        on(885, "2012399;").row("&&&&") + on(885, "2012398;").status(100) + on(885, "2012397;") +
        on(785, "213500;")
            .row("S;100350;89;Melavegur 5")
            .row("N;213500;Melavegur 9;400;12.03.2024;89")
            .row("N;213501;Melavegur 9a;380;óstaðfest;89")
            .row("&&&")
            .row("N;213502;Eftir lok;1;óstaðfest;89") +
        on(785, "213501;").row("S;100350;89;Melavegur 5") +
        on(785, "213502;").row("S;100350;89;Melavegur 5").row("&&&") + on(785, "213503;").status(100) +
        on(785, "213504;") + on(786, "213600;") + on(786, "213601;").row("&&&") +
        on(786, "213602;").status(100);
    // The line breaks keep the last line of one script from running into the first line of the
    // next.
    return sampleScenario(QStringLiteral("deletion.txt")) + u'\n' +
           sampleScenario(QStringLiteral("origins.txt")) + u'\n' + scripted.text();
}

// The rows of the one table: the body cell of every add-table call.
QStringList bodyRows()
{
    QStringList rows;
    // An add-table call carries the column format as argument 0, the header as 1 and the body as
    // 2; look() reads the first two.
    for (const ControlCall& c : previewCalls(QStringLiteral("add table")))
        rows << c.args.at(2);
    return rows;
}

// The texts come in call order, which the checks rely on: the page number line is at index 0, and
// the agency with the print date at index 1.
QStringList tableTexts()
{
    QStringList texts;
    for (const ControlCall& c : previewCalls(QStringLiteral("table text")))
        texts << c.args.at(0);
    return texts;
}

// The print date as the reports write it, worked out when the check runs so that the expected text
// follows the day of the run.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// What a modal preview held when it came up.
struct Preview {
    QString caption;
    QString docName;
    QStringList rows;
    // The distinct formats over all add-table calls. A single entry means that every row was laid
    // out alike, and an empty list that no table was added.
    QStringList formats;
    QStringList headers;
    QStringList tableTexts;
    QString page1;
    // Starts at 0, so a check for one page also fails if the dialog never came up and look() never
    // ran.
    int pages = 0;
};

// Runs inside the answerer's callback and copies everything by value, because the window is gone
// by the time the print call returns. The cast is unchecked, so this may only be handed a
// frmskyrslur.
Preview look(QDialog& d)
{
    auto& s = static_cast<frmskyrslur&>(d);
    Preview p;
    p.caption = s.windowTitle();
    p.docName = s.VSskyrsla->docName();
    p.rows = bodyRows();
    for (const ControlCall& c : previewCalls(QStringLiteral("add table"))) {
        p.formats << c.args.at(0);
        p.headers << c.args.at(1);
    }
    // Two rows with the same format give the same string twice. Collapsing them lets a test
    // compare against a list of one, whatever the number of rows.
    p.formats.removeDuplicates();
    p.headers.removeDuplicates();
    p.tableTexts = tableTexts();
    p.page1 = s.VSskyrsla->pageText(1);
    p.pages = s.VSskyrsla->pageCount();
    return p;
}

} // namespace

// The data functions pair a reply from world() with the text it must produce, so a change to a
// scripted row there has to be matched in the expected rows here.
class TestOriginReports : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and every data row. The parcel reports leave
    // their window loaded, and without the unload a later check that no frmskyrslur is loaded
    // would fail on the leftover.
    void cleanup()
    {
        forms::clearOpeners();
        if (frmskyrslur* s = forms::loadedInstance<frmskyrslur>())
            forms::unloadWindow(s);
    }

    // A property's origins (885) or what was taken out of it (887, any kind
    // but 0): the texts of the kind, a row per reply row up to "&&&&" (a
    // "|" in a field starts a further cell), the wide frame with
    // "Kvarnaborg" and the print date; modal, and saved by "PDF" under the
    // caption before "Til baka" closes it.
    void propertyLists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("rows");
        // The cells are the reply's fields in another order, with some left out:
        // "U;2012300;x;01;Staðfest;Melavegur 3;Lokið" prints fields 1, 3, 5, 4 and 6. In the
        // second row the address "Melavegur 3|a" splits in two, so the status moves one column to
        // the right and the row has six cells under five headings.
        const QStringList origins{"2012300|01|Melavegur 3|Staðfest|Lokið|",
                                  "2012301|02|Melavegur 3|a|Óstaðfest|Í vinnslu|"};
        const QStringList out{"2012356|0103|Melavegur 3, íbúð 0103|Óstaðfest|Í vinnslu|"};
        QTest::newRow("origin") << 0 << 885 << "Uppruni fasteignar "
                                << "Fasteign F2012345 uppruni"
                                << "Uppruni|Merking|Staðfang|Staða|Vinnslustaða|" << origins;
        QTest::newRow("taken out") << 1 << 887 << "Tekið úr fasteign "
                                   << "Fasteign F2012345 úrtekið"
                                   << "Úrtekið|Merking|Staðfang|Staða|Vinnslustaða|" << out;
        // Expects exactly what kind 1 gives, which fixes that the choice is between 0 and
        // everything else, not between 0 and 1.
        QTest::newRow("kind 2") << 2 << 887 << "Tekið úr fasteign "
                                << "Fasteign F2012345 úrtekið"
                                << "Úrtekið|Merking|Staðfang|Staða|Vinnslustaða|" << out;
    }
    void propertyLists()
    {
        QFETCH(int, kind);
        QFETCH(int, request);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, header);
        QFETCH(QStringList, rows);
        WindowFixture fx(world());
        WithMat m;
        // The PDF is written to the documents folder, so that folder is moved into the fixture's
        // own environment, and its path is kept for the message and file checks.
        const QString docs = pointDocumentsFolder(fx.env);
        Preview p;
        // Both answers must be queued before the print call, which does not return until the
        // report is closed. The first handles the report. The second answers the "saved" message,
        // which comes up while the first is still running, right after the click on "PDF".
        fx.answerer.push([&](QDialog& d) {
            p = look(d);
            QTest::mouseClick(static_cast<frmskyrslur&>(d).cmdPDF, Qt::LeftButton);
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });
        fx.answerer.pushClick(Ok);
        reports::PrentaUpprunaFasteignar(QStringLiteral("2012345"), QStringLiteral("F2012345"), kind);

        QVERIFY(fx.expectSent({{request, "2012345;"}}));
        // The property lists are asked for with batch 0, whereas the parcel lists further down are
        // asked for with 40.
        QCOMPARE(fx.server.received().first().batch, 0);
        // Shown through the modal loop: the answerer had it.
        QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("frmskyrslur"));
        QCOMPARE(p.caption, caption);
        QCOMPARE(p.docName, title);
        QCOMPARE(p.formats, QStringList{"1200|1000|5000|1000|1700"});
        QCOMPARE(p.headers, QStringList{header});
        QCOMPARE(p.rows, rows);
        // The third text is compared with itself, so this check fixes the number of texts at three
        // and the contents of the first two.
        QCOMPARE(p.tableTexts, (QStringList{"8500|+>1750|+>1250;|Síða: |1 af 1;",
                                            "8500|+>1750|+>1250;Kvarnaborg|Prentað: |" + today() + ";",
                                            p.tableTexts.value(2)}));
        QVERIFY(p.page1.contains(title));
        QVERIFY(!p.page1.contains(QStringLiteral("Ekki prentað")));
        // The file is named after the caption, and the caption's trailing blank is kept: kind 0
        // gives "Uppruni fasteignar .pdf".
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Ath skjalið var vistað sem ") + docs + u'/' +
                                                     caption + QStringLiteral(".pdf"));
        QVERIFY(QFile::exists(docs + u'/' + caption + QStringLiteral(".pdf")));
        QVERIFY(!forms::loadedInstance<frmskyrslur>());
    }

    // Only the end mark: one page with the band and no table.
    void propertyListEmpty()
    {
        WindowFixture fx(world());
        WithMat m;
        Preview p;
        fx.answerer.push([&](QDialog& d) {
            p = look(d);
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });
        reports::PrentaUpprunaFasteignar(QStringLiteral("2012399"), QStringLiteral("F2012399"), 0);
        // A reply with just the end mark counts as an answer, so the report comes up; a reply
        // without any row ends in a message instead, as propertyListMissing() checks.
        QCOMPARE(p.pages, 1);
        QVERIFY(p.rows.isEmpty());
        QVERIFY(p.page1.contains(QStringLiteral("Fasteign F2012399 uppruni")));
        QVERIFY(p.page1.contains(QStringLiteral("1 af 1")));
        QVERIFY(p.page1.contains(QStringLiteral("Kvarnaborg")));
    }

    // A refused request or a reply without rows: the message, no window.
    void propertyListMissing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("refused") << "2012398";
        QTest::newRow("no rows") << "2012397";
    }
    void propertyListMissing()
    {
        QFETCH(QString, key);
        WindowFixture fx(world());
        WithMat m;
        fx.answerer.pushClick(Ok);
        // The key alone goes to the server, and the name with the "F" is what the reader sees.
        // Kind 0 asks for request 885, which is where both failing replies are scripted.
        reports::PrentaUpprunaFasteignar(key, QStringLiteral("F") + key, 0);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Upplýsingar um uppruna/úrtöku ekki til"));
        QVERIFY(!forms::loadedInstance<frmskyrslur>());
    }

    // The land parcel reports, from the sample and scripted lists: title,
    // caption, rows up to "&&&", the status cells, the frame with its
    // agency; not modal. A list without rows prints the band alone.
    void parcelLists_data()
    {
        QTest::addColumn<bool>("origin");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("agencyRow");
        // The origin report uses the wider frame with "VKR", the taken-out report the narrower one
        // with "Kvarnaborg". Both strings stop before the date, which parcelLists() appends
        // together with the closing ";".
        const QString wide = QStringLiteral("8500|+>1750|+>1250;VKR|Prentað: |");
        const QString narrow = QStringLiteral("8500|+>1150|+>1250;Kvarnaborg|Prentað: |");
        QTest::newRow("origin of L213457")
            << true << "213457"
            << "Uppruni landeignar "
            << "Landeign (L213457 Melavegur 3) stofnuð úr \r\n"
            << QStringList{"88|213457|Melavegur 3b|óstaðfest|310m²", "88|213458|Melavegur 3c|óstaðfest|295m²"}
            << wide;
        // A date in the status field gets "Staðfest " put before it, and other text is printed as
        // it stands. So "N;213500;Melavegur 9;400;12.03.2024;89" becomes "89|213500|Melavegur
        // 9|Staðfest 12.03.2024|400m²", while "óstaðfest" for 213501 is unchanged.
        QTest::newRow("confirmed origin") << true << "213500"
                                          << "Uppruni landeignar "
                                          << "Landeign (L213500 Melavegur 5) stofnuð úr \r\n"
                                          << QStringList{"89|213500|Melavegur 9|Staðfest 12.03.2024|400m²",
                                                         "89|213501|Melavegur 9a|óstaðfest|380m²"}
                                          << wide;
        // The reply stops after its "S" row with no end mark. Running out of rows has to end the
        // list just as "&&&" does in the next case.
        QTest::newRow("title row only") << true << "213501"
                                        << "Uppruni landeignar "
                                        << "Landeign (L213501 Melavegur 5) stofnuð úr \r\n"
                                        << QStringList{} << wide;
        QTest::newRow("end after title") << true << "213502"
                                         << "Uppruni landeignar "
                                         << "Landeign (L213502 Melavegur 5) stofnuð úr \r\n"
                                         << QStringList{} << wide;
        // This report words the status differently: 213457 is "Ný" here but "óstaðfest" in the
        // origin report above. Its rows also close with a "|", which the origin rows do not have.
        QTest::newRow("taken out of L100345")
            << false << "100345"
            << "Tekið úr landeign L100345"
            << "Tekið úr landeign L100345"
            << QStringList{"87|213401|Melavegur 5A|Ný|5000m²|",
                           "87|213402|Melavegur 7|Staðfest 12.03.2024|4000m²|",
                           "88|213457|Melavegur 3b|Ný|310m²|", "88|213458|Melavegur 3c|Ný|295m²|"}
            << narrow;
        QTest::newRow("nothing taken") << false << "213600"
                                       << "Tekið úr landeign L213600"
                                       << "Tekið úr landeign L213600" << QStringList{} << narrow;
        QTest::newRow("end mark first") << false << "213601"
                                        << "Tekið úr landeign L213601"
                                        << "Tekið úr landeign L213601" << QStringList{} << narrow;
    }
    void parcelLists()
    {
        QFETCH(bool, origin);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QFETCH(QString, agencyRow);
        WindowFixture fx(world());
        WithMat m;
        const QString shown = QStringLiteral("L") + key;
        if (origin)
            reports::PrentaUpprunaLandeignar(key, shown);
        else
            reports::PrentaTekidUrLandeign(key, shown);
        // No dialog was answered, which shows that the call returned with the window still open.
        // The window can therefore be inspected directly, without a Preview.
        QCOMPARE(fx.answerer.shown().size(), 0);
        QVERIFY(fx.expectSent({{origin ? 785 : 786, key + u';'}}));
        QCOMPARE(fx.server.received().first().batch, 40);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QVERIFY(!s->isModal());
        QCOMPARE(s->windowTitle(), caption);
        QCOMPARE(s->VSskyrsla->docName(), title);
        QCOMPARE(bodyRows(), rows);
        // With no rows there is no add-table call and this loop does nothing; the empty cases are
        // covered by the comparison of rows above and the page count below.
        for (const ControlCall& c : previewCalls(QStringLiteral("add table"))) {
            QCOMPARE(c.args.at(0), origin ? QStringLiteral("900|1200|5000|2500|>1500")
                                          : QStringLiteral("1000|1200|4000|2500|>1500"));
            QCOMPARE(c.args.at(1), QStringLiteral("Sería|Landeign|Staðfang|Staða|Stærð|"));
        }
        QCOMPARE(tableTexts().value(1), agencyRow + today() + u';');
        if (rows.isEmpty())
            QCOMPARE(s->VSskyrsla->pageCount(), 1);
        // The origin titles end in a blank and a line break, so they are trimmed before being
        // looked for in the page text.
        QVERIFY(s->VSskyrsla->pageText(1).contains(title.trimmed()));
        QVERIFY(!s->VSskyrsla->pageText(1).contains(QStringLiteral("Eftir lok")));
    }

    // A report that cannot be had: its message, no window.
    void parcelListMissing_data()
    {
        QTest::addColumn<bool>("origin");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("origin refused") << true << "213503"
                                        << "Upplýsingar um uppruna ekki til";
        // An origin report takes its title address from the first row, so an empty reply cannot be
        // printed. The same empty reply to request 786 gives a report with no rows, as "nothing
        // taken" above shows.
        QTest::newRow("origin without rows") << true << "213504"
                                             << "Upplýsingar um uppruna ekki til";
        // Only this message names the parcel, by the shown name with the "L" and not by the bare
        // key.
        QTest::newRow("taken out refused") << false << "213602"
                                           << "Engar upplýsingar um landeignir stofnaðar úr L213602";
    }
    void parcelListMissing()
    {
        QFETCH(bool, origin);
        QFETCH(QString, key);
        QFETCH(QString, message);
        WindowFixture fx(world());
        WithMat m;
        fx.answerer.pushClick(Ok);
        if (origin)
            reports::PrentaUpprunaLandeignar(key, QStringLiteral("L") + key);
        else
            reports::PrentaTekidUrLandeign(key, QStringLiteral("L") + key);
        QCOMPARE(fx.answerer.shown().last().text, message);
        QVERIFY(!forms::loadedInstance<frmskyrslur>());
    }

    // A report left the window set to print its heading and column titles
    // at the next page start: the origin reports' first page has neither.
    void earlierHeadingNotPrinted_data()
    {
        QTest::addColumn<int>("report");
        QTest::newRow("parcel origin") << 0;
        QTest::newRow("parcel taken out") << 1;
        QTest::newRow("property origin") << 2;
    }
    void earlierHeadingNotPrinted()
    {
        QFETCH(int, report);
        WindowFixture fx(world());
        WithMat m;
        // Creates the window before any report runs. The reports print through this same instance,
        // so the four values set next are what they find, and the reference can still be read
        // after a parcel report returns.
        frmskyrslur& s = forms::instance<frmskyrslur>();
        s.sNewPageTable = true;
        s.sHaus = QStringLiteral("Gömul fyrirsögn");
        s.sFormat = QStringLiteral("3000|3000");
        s.sHeader = QStringLiteral("Gamall dálkur|Annar dálkur|");
        QString page1;
        if (report == 0) {
            reports::PrentaUpprunaLandeignar(QStringLiteral("213457"), QStringLiteral("L213457"));
            page1 = s.VSskyrsla->pageText(1);
        } else if (report == 1) {
            reports::PrentaTekidUrLandeign(QStringLiteral("100345"), QStringLiteral("L100345"));
            page1 = s.VSskyrsla->pageText(1);
        } else {
            // The property report is closed before its call returns, so its page has to be read
            // while the dialog is up.
            fx.answerer.push([&](QDialog& d) {
                page1 = static_cast<frmskyrslur&>(d).VSskyrsla->pageText(1);
                DialogAnswerer::click(d, QStringLiteral("Til &baka"));
            });
            reports::PrentaUpprunaFasteignar(QStringLiteral("2012345"), QStringLiteral("F2012345"), 0);
        }
        // Makes sure the new report was really printed; on a blank page the two checks for old
        // text would pass without proving anything.
        QVERIFY(page1.contains(QStringLiteral("Melavegur")));
        QVERIFY2(!page1.contains(QStringLiteral("Gömul fyrirsögn")), qPrintable(page1));
        QVERIFY2(!page1.contains(QStringLiteral("Gamall dálkur")), qPrintable(page1));
    }

    // As prufa: "Vinnugögn", the right button on Melavegur 3 and "Sjá
    // úrteknar landeignir" print the parcels taken out of it.
    void withdrawalRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        int row = 0;
        parcels::frmVLand* list = workingParcels(row);
        QVERIFY(list);
        // Requests from starting up and opening the list are dropped, so the 786 request found
        // below can only come from the popup item.
        client.srv.clearReceived();
        QVERIFY(choosePopupItem(*client.mat, *list, row, QStringLiteral("mnuFaurtekid")));
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("786 100345;")));
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Tekið úr landeign L100345"));
        const QString page = s->VSskyrsla->pageText(1);
        for (const char* text :
             {"Melavegur 5A", "Staðfest 12.03.2024", "Melavegur 3c", "5000m²", "Kvarnaborg"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        // Painting may lag behind the call, so this retries until the picture has at least eight
        // colours, and only then is the screenshot saved.
        QTRY_VERIFY(colourCount(s->grab().toImage(), 8) >= 8);
        saveScreenshot(*s, QStringLiteral("withdrawal-report.png"));
    }

    // As prufa: a register search for L213457, the right button on it and
    // "Sjá uppruna landeignar"; then its parcel editor's "Uppruni" asks the
    // same.
    void originRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        search::frmLeit& leit = forms::instance<search::frmLeit>();
        type(leit.txtPLandnr, QStringLiteral("L213457"));
        click(leit.butLeita);
        parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(list);
        // The row is looked up by parcel number, as the position in the search result is not fixed
        // by the test; a result of 0 or less fails here before it is used for the popup.
        const int row = parcelRow(*list->sprLand, QStringLiteral("213457"));
        QVERIFY(row > 0);
        client.srv.clearReceived();
        QVERIFY(choosePopupItem(*client.mat, *list, row, QStringLiteral("mnuuppruni")));
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("785 213457;")));
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Uppruni landeignar "));
        const QString page = s->VSskyrsla->pageText(1);
        for (const char* text : {"Landeign (L213457 Melavegur 3) stofnuð úr", "Melavegur 3b", "Melavegur 3c",
                                 "óstaðfest", "310m²", "VKR"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        saveScreenshot(*s, QStringLiteral("origin-report.png"));

        // The button acts on the list's active row, so the parcel is made active before the click.
        // From there the way leads through frmVMhl to the editor in frmStofn2.
        QVERIFY(list->sprLand->SetActiveCell(1, row));
        click(list->Command1);
        valuation::frmVMhl* hlutar = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hlutar && hlutar->isVisible());
        click(hlutar->butVinnug);
        click(hlutar->butStofnhl);
        parcels::frmStofn2* editor = forms::loadedInstance<parcels::frmStofn2>();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(editor->record->cmdStofn->isEnabled());
        // The popup item has already sent this very request. Without clearing the list again, the
        // last check would pass even if the editor's button sent nothing.
        client.srv.clearReceived();
        click(editor->record->cmdStofn);
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("785 213457;")));
    }
};

// The test class is declared in a source file and not in a header, so its generated moc code has
// to be included here, after the class.
QTEST_MAIN(TestOriginReports)
#include "tst_originreports.moc"
