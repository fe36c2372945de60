/*
 * Drives the report window for changed building stages from its input to the finished pages. The
 * window is filled with a user and a period, a click on its print button sends request 443 to a
 * scripted server, and the rows that come back are followed into the preview window. Results are
 * read from the control calls the preview has logged, from the page texts of a written PDF, and
 * from the message boxes the fixture has answered. The last test takes the same road through the
 * menu of a running sample client.
 */
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "previewpages.h"
#include "reports/frmskodun.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using reports::ControlCall;
using reports::frmskodun;
using reports::frmskyrslur;

namespace {

const QString EkkertFannst = QStringLiteral("Ekkert fannst sem passaði við þessi skilyrði");

// The user is set before anything is clicked, since the number becomes the first field of the
// request ("312;") and the name is looked for on the printed pages. The returned window belongs to
// the window registry, not to the caller.
frmskodun& openWindow(WithMat& m)
{
    core::gNotandanumer = 312;
    m.mat.panNot->setText(QStringLiteral("Prufa Prófdóttir"));
    frmskodun& w = forms::instance<frmskodun>();
    w.show();
    return w;
}

// Sets the dates without comparing them, so that a reversed period reaches the window's own check
// when its button is clicked.
void setPeriod(frmskodun& w, const QDate& fra, const QDate& til)
{
    w.fpDagFra->setDate(fra);
    w.fpDagTil->setDate(til);
}

} // namespace

class TestFrmskodun : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row as well as after every plain test, also when one has
    // failed.
    void cleanup() { forms::clearOpeners(); }

    // The request carries the period as shown and "2" only with the
    // history records; the table takes six or five columns. A field 1 with
    // "-" at its fourth character or later is a heading row (field 1 under
    // Sveit, field 2 under Heiti); "12-3" is data. Every row, heading or
    // not, gets property 161 with its running number.
    void requestAndTable_data()
    {
        QTest::addColumn<bool>("saga");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("bodies");
        // The server sends the table's first column last. With history "12-3;Melavegur
        // 3;03.05.2024;Fokhelt;01;0000" becomes "0000|12-3|Melavegur 3|03.05.2024|01|Fokhelt|", so
        // the fifth field also moves before the fourth. Each body closes every column with a bar,
        // giving six bars here and five without history; a heading row keeps its empty columns.
        QTest::newRow("Nota sögufærslur")
            << true << "312;01/01/2024;31/12/2024;2;"
            << "1200|1120|3130|1500|1000|5000;"
            << QStringList{"0000-00||Höfuðborgarsvæði||||", "0000|12-3|Melavegur 3|03.05.2024|01|Fokhelt|",
                           "1000|2012345|Melavegur 3a|04.05.2024|02|Tilbúið|"};
        QTest::newRow("without history")
            << false << "312;01/01/2024;31/12/2024;"
            << "1200|1120|3130|1500|6000;"
            << QStringList{"0000-00||Höfuðborgarsvæði|||", "0000|12-3|Melavegur 3|03.05.2024|Fokhelt|",
                           "1000|2012345|Melavegur 3a|04.05.2024|Tilbúið|"};
    }
    void requestAndTable()
    {
        QFETCH(bool, saga);
        QFETCH(QString, sent);
        QFETCH(QString, format);
        QFETCH(QStringList, bodies);
        const ServerScript rows = saga ? on(443, sent)
                                             .row("0000-00;Höfuðborgarsvæði")
                                             .row("12-3;Melavegur 3;03.05.2024;Fokhelt;01;0000")
                                             .row("2012345;Melavegur 3a;04.05.2024;Tilbúið;02;1000")
                                       : on(443, sent)
                                             .row("0000-00;Höfuðborgarsvæði")
                                             .row("12-3;Melavegur 3;03.05.2024;Fokhelt;0000")
                                             .row("2012345;Melavegur 3a;04.05.2024;Tilbúið;1000");
        WindowFixture fx(rows);
        WithMat m;
        frmskodun& w = openWindow(m);
        setPeriod(w, QDate(2024, 1, 1), QDate(2024, 12, 31));
        // The click toggles the box, so this relies on it being unchecked when the window opens;
        // the row without history, which expects no "2;", depends on the same start.
        if (saga)
            click(w.chksaga);
        click(w.cmdPrenta);
        // Nothing waits between the click and this check: request, answer and report are all
        // expected to be finished when the click returns.
        QVERIFY(fx.expectSent({{443, sent}}));

        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Breytt byggingarstig"));
        QStringList got;
        // The log also holds tables that are not data rows, so the column format picks out the
        // rows. A wrong format therefore shows up as an empty list in the comparison below.
        for (const ControlCall& c : previewCalls(QStringLiteral("add table"))) {
            if (c.args.at(0) != format)
                continue;
            QCOMPARE(c.args.at(1), saga ? QStringLiteral("Sveit|Landeign|Heiti|Dags|Merking|Byggingarstig")
                                        : QStringLiteral("Sveit|Landeign|Heiti|Dags|Lýsing"));
            QCOMPARE(c.args.at(3), QStringLiteral("#ffff00"));
            got << c.args.at(2);
        }
        QCOMPARE(got, bodies);
        QList<QStringList> marks;
        for (const ControlCall& c : previewCalls(QStringLiteral("property 161")))
            marks << c.args;
        QCOMPARE(marks,
                 (QList<QStringList>{{"24", "1", "3", "7"}, {"24", "2", "3", "7"}, {"24", "3", "3", "7"}}));
        QCOMPARE(previewCalls(QStringLiteral("method 159")).size(), 2);
        QCOMPARE(previewCalls(QStringLiteral("method 160")).size(), 1);
        QCOMPARE(s->VSskyrsla->docName(), QStringLiteral("Byggingarstig"));
    }

    // The period is compared as dates: 2 January to 1 February runs, though
    // its texts compare the other way; a from date after the to date only
    // gets the message, and nothing is sent. A refused request gets the
    // nothing-found message and no report.
    void periodAndRefusal_data()
    {
        QTest::addColumn<QDate>("fra");
        QTest::addColumn<QDate>("til");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // As shown texts, "02/01/2024" sorts after "01/02/2024", so a comparison of texts would
        // refuse this valid period.
        QTest::newRow("2 Jan to 1 Feb") << QDate(2024, 1, 2) << QDate(2024, 2, 1) << 0 << QString();
        // Both ends count: only a from date later than the to date is refused, not an equal one.
        QTest::newRow("same day") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << 0 << QString();
        QTest::newRow("from after to") << QDate(2024, 2, 1) << QDate(2024, 1, 2) << 0
                                       << "Til og frá dagsetningar ekki réttar. Vinsamlegast athugið.";
        QTest::newRow("refused") << QDate(2024, 1, 1) << QDate(2024, 1, 31) << 100 << EkkertFannst;
    }
    void periodAndRefusal()
    {
        QFETCH(QDate, fra);
        QFETCH(QDate, til);
        QFETCH(int, status);
        QFETCH(QString, message);
        WindowFixture fx(on(443).row("0000-00;Höfuðborgarsvæði").status(status));
        WithMat m;
        frmskodun& w = openWindow(m);
        setPeriod(w, fra, til);
        // The answer has to be queued before the click, because the message box opens and waits
        // inside it.
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        click(w.cmdPrenta);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        // A report window that was never made and one that is loaded but hidden both count as no
        // report.
        QCOMPARE(bool(s && s->isVisible()), message.isEmpty());
        if (message.isEmpty())
            return;
        QCOMPARE(fx.answerer.shown().at(0).text, message);
        // A message together with status 0 can only come from the date check, so here the box
        // title is checked too and no request may have gone out. With status 100 the request was
        // sent and then refused.
        if (status == 0) {
            QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Villa í dagsetningu"));
            QVERIFY(fx.expectSent({}));
        }
    }

    // 120 rows over three pages: the column titles once at the top of every
    // page, not above every row; every page stamped with its own number of
    // the same count, the period and the user. Page 2 kept as a picture.
    void pagesOfTheReport()
    {
        // Each row holds "Melavegur" once, so counting that word over the pages counts the rows.
        WindowFixture fx(on(443, "312;01/01/2024;31/12/2024;")
                             .rows(120, "20123{n};Melavegur {n};03.05.2024;Fokhelt;0000"));
        WithMat m;
        frmskodun& w = openWindow(m);
        setPeriod(w, QDate(2024, 1, 1), QDate(2024, 12, 31));
        click(w.cmdPrenta);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s);
        const QString pdf = fx.env.path(QStringLiteral("byggingarstig.pdf"));
        QVERIFY(s->VSskyrsla->writePdf(pdf));
        const QStringList pages = pdfPageTexts(pdf);
        QCOMPARE(pages.size(), 3);
        int rows = 0;
        for (int n = 1; n <= pages.size(); ++n) {
            const QString& page = pages.at(n - 1);
            QCOMPARE(page.count(QStringLiteral("Lýsing")), 1);
            QVERIFY(page.contains(QStringLiteral("Breytt byggingarstig")));
            QVERIFY(page.contains(QStringLiteral("Síða:")));
            // The page number differs for each page while the count stays the same: "1 af 3", "2
            // af 3", "3 af 3".
            QVERIFY2(page.contains(QStringLiteral("%1 af 3").arg(n)), qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("Tímabil 01/01/2024 til 31/12/2024")));
            QVERIFY(page.contains(QStringLiteral("Prufa Prófdóttir")));
            rows += int(page.count(QStringLiteral("Melavegur")));
        }
        // The sum over all pages has to come out at the number of rows sent, so a row lost or
        // printed twice at a page break changes it.
        QCOMPARE(rows, 120);

        QVERIFY(savePdfPagePicture(pdf, 2, QStringLiteral("buildingstage-changes-page2")));
        saveScreenshot(w, QStringLiteral("frmskodun.png"));
        QVERIFY(colourCount(w.grab().toImage(), 6) >= 6);
    }

    // As prufa in the sample world: "&Skrár", "Skoða Breytingar á
    // byggingarstigi", "Nota sögufærslur" and "&Skoða": the changes of
    // Melavegur 3 and 5 in the preview, stamped with the user.
    void roadFromTheMenu()
    {
        SampleClient client;
        QVERIFY(client.start());
        client.mat->show();
        QAction* item = client.mat->findChild<QAction*>(QStringLiteral("mnuBreyttBstig"));
        QVERIFY(item && item->isEnabled());
        // Finding the action by name only shows that it exists; this shows that it hangs in the
        // menu the user opens.
        QVERIFY(client.mat->mnugs->actions().contains(item));
        item->trigger();
        frmskodun* w = forms::loadedInstance<frmskodun>();
        QVERIFY(w && w->isVisible());
        click(w->chksaga);
        click(w->cmdPrenta);
        // No dates are set in this test, so the request is expected to carry today in both places;
        // a single arg() fills both "%1".
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("443 312;%1;%1;2;").arg(today)));
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        const QString page = s->VSskyrsla->pageText(1);
        // The literals are UTF-8 bytes, so they are converted before the search, while the raw
        // pointer serves as the failure message that names the missing text.
        for (const char* text : {"Breytt byggingarstig", "Melavegur 3a", "Tilbúin til innréttingar",
                                 "Reykjavíkurborg", "Prufa Prófdóttir", "Byggingarstig"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        saveScreenshot(*s, QStringLiteral("buildingstage-changes-preview.png"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after the class
// for the test to link.
QTEST_MAIN(TestFrmskodun)
#include "tst_frmskodun.moc"
