/*
 * Opens the building-stage status window, sets years, stages and kind of property, presses its two
 * output buttons and checks both what is sent and what comes out. Replies to requests 315 and 444
 * are scripted into a WindowFixture, which has to exist before openWindow is called, because the
 * stage lists are already filled when that returns. The rows of 444 end up either in the preview,
 * read back through previewCalls, or in a workbook, whose path is taken from the recorded launch.
 * The last test goes the same way from the menu, with a sample client in place of scripted
 * replies.
 */
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "previewpages.h"
#include "reports/frmSkodaBstig.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "core/runmodes.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

using reports::ControlCall;
using reports::frmSkodaBstig;
using reports::frmskyrslur;
using testing::ShowingInto;

namespace {

const QString EkkertFannst = QStringLiteral("Ekkert fannst sem passaði við þessi skilyrði");

// Rows are "code;name", and only the code goes back in request 444. With its blank entry each list
// has three choices.
ServerScript stageCodes()
{
    return on(315, "BSTIG2;").row("1;Byggingarleyfi veitt").row("4;Fokheld bygging") +
           on(315, "TBSTIG;").row("B1;Byggingarleyfi").row("B3;Fokhelt");
}

// The status list of 2023 to 2024 in the municipalities 0000*: a heading
// row, and two parts of Melavegur 3.
ServerScript statusRows(const QString& text)
{
    // Two fields make a heading row. The parts have seven, with the municipality last, and both
    // outputs move it to the front.
    return on(444, text)
        .row("0000-00;Höfuðborgarsvæði")
        .row("2012345;Melavegur 3;01;Íbúð á 1. hæð;4;B3;0000")
        .row("2012346;Melavegur 3a;02;Bílskúr;7;B4;0000");
}

// The globals are process-wide and not put back, so they are set here anew for each test, before
// the window is made. They return as the first and third fields of request 444 ("312;…;0000*;…"),
// and the name in panNot is the one stamped on the report.
frmSkodaBstig& openWindow(WithMat& m)
{
    core::gNotandanumer = 312;
    core::gLeitarsvaedi = QStringLiteral("0000*");
    m.mat.panNot->setText(QStringLiteral("Prufa Prófdóttir"));
    frmSkodaBstig& w = forms::instance<frmSkodaBstig>();
    w.show();
    w.ArFra->setValue(2023);
    w.ArTil->setValue(2024);
    return w;
}

} // namespace

class TestFrmSkodaBstig : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and, for those with data, after each row, also
    // when a check has failed, so openers don't carry over.
    void cleanup() { forms::clearOpeners(); }

    // The request: the user, 1 or 0 for the kind of property, the search
    // area, the years, and the two stage codes or a blank each, the last
    // without ";". The report lays the rows out as one table (field 7
    // first; a heading row's two fields under SvByggð and Heiti) and
    // stamps every page with the kind of property and the user.
    void requestAndReport_data()
    {
        QTest::addColumn<bool>("atvinnu");
        QTest::addColumn<int>("bstig");
        QTest::addColumn<int>("mstig");
        QTest::addColumn<QString>("sent");
        // bstig and mstig are positions in the lists, not codes. The blank is first in coBstig but
        // last in coMstig, so "both stages" picks position 2, code 4, and position 1, code B3.
        QTest::newRow("no stages") << false << 0 << 4 << "312;1;0000*;2023;2024; ; ";
        QTest::newRow("Atvinnuhúsnæði") << true << 0 << 4 << "312;0;0000*;2023;2024; ; ";
        QTest::newRow("both stages") << false << 2 << 1 << "312;1;0000*;2023;2024;4;B3";
    }
    void requestAndReport()
    {
        QFETCH(bool, atvinnu);
        QFETCH(int, bstig);
        QFETCH(int, mstig);
        QFETCH(QString, sent);
        WindowFixture fx(stageCodes() + statusRows(sent));
        WithMat m;
        frmSkodaBstig& w = openWindow(m);
        QCOMPARE(w.coBstig->itemText(0), QStringLiteral(" "));
        QCOMPARE(w.coMstig->count(), 3);
        w.coBstig->setCurrentIndex(bstig);
        // The 4 in the data rows stands for the blank entry, which is at position 2 after B1 and
        // B3.
        w.coMstig->setCurrentIndex(mstig == 4 ? 2 : mstig);
        if (atvinnu)
            click(w.optgerd[1]);
        click(w.cmdSkoda);
        QVERIFY(fx.expectSent({{315, "BSTIG2;"}, {315, "TBSTIG;"}, {444, sent}}));

        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QStringList bodies;
        // Tables are picked by their header text, so any other table in the preview is passed
        // over.
        for (const ControlCall& c : previewCalls(QStringLiteral("add table")))
            if (c.args.at(1) == QStringLiteral("SvByggð|Landeign|Heiti|Mhl|Texti/heiti|Bstig|Mstig"))
                bodies << c.args.at(2);
        // Each of the seven columns is closed by a bar. The heading row has an empty Landeign
        // before its name and four empty columns after it, which gives the five bars at its end.
        QCOMPARE(bodies, (QStringList{"0000-00||Höfuðborgarsvæði|||||",
                                      "0000|2012345|Melavegur 3|01|Íbúð á 1. hæð|4|B3|",
                                      "0000|2012346|Melavegur 3a|02|Bílskúr|7|B4|"}));
        QStringList stamps;
        for (const ControlCall& c : previewCalls(QStringLiteral("table text")))
            stamps << c.args.at(0);
        const QString kind = atvinnu ? QStringLiteral("Atvinnuhúsnæði") : QStringLiteral("Íbúðarhúsnæði");
        // Only the start of this stamp is compared; what follows the kind of property and the
        // blank column is left open.
        QVERIFY(std::any_of(stamps.begin(), stamps.end(), [&](const QString& t) {
            return t.startsWith(QStringLiteral("8500|+>1150|+>1250;") + kind + QStringLiteral("| | "));
        }));
        QVERIFY(stamps.contains(QStringLiteral("8500|+>2400;|Prufa Prófdóttir;")));
        QVERIFY(s->VSskyrsla->pageText(1).contains(QStringLiteral("Staða byggingarstigs í RB")));
        // True for the "no stages" row alone, so the picture is taken once and not overwritten by
        // the other rows.
        if (!atvinnu && bstig == 0) {
            saveScreenshot(w, QStringLiteral("frmSkodaBstig.png"));
            QVERIFY(colourCount(w.grab().toImage(), 6) >= 6);
        }
    }

    // Nothing found, by an empty reply or a refused request: the message,
    // and neither a report nor a workbook.
    void nothingFound_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::addColumn<int>("status");
        QTest::newRow("report, no rows") << false << 0;
        QTest::newRow("report, refused") << false << 100;
        QTest::newRow("Excel, no rows") << true << 0;
        QTest::newRow("Excel, refused") << true << 100;
    }
    void nothingFound()
    {
        QFETCH(bool, excel);
        QFETCH(int, status);
        // No request text is given for 444, and the test doesn't check what was sent, only how the
        // window takes the reply.
        WindowFixture fx(stageCodes() + on(444).status(status));
        WithMat m;
        ShowingInto launches(fx.env.path(QStringLiteral("Niðurhal")));
        frmSkodaBstig& w = openWindow(m);
        // The answer is queued before the press, since the message comes up while the click is
        // still being handled.
        fx.answerer.pushClick(Ok);
        click(excel ? w.cmdExcel : w.cmdSkoda);
        QCOMPARE(fx.answerer.shown().at(0).text, EkkertFannst);
        QVERIFY(!forms::loadedInstance<frmskyrslur>() || !forms::loadedInstance<frmskyrslur>()->isVisible());
        QVERIFY(launches.launched.isEmpty());
        QVERIFY(QDir(fx.env.path(QStringLiteral("Niðurhal"))).isEmpty());
    }

    // The workbook as our reader and openpyxl read it back: the sheet, the
    // titles in row 2, the municipality first, the valuation part a text
    // with its leading zero, columns C and E 30 wide.
    void workbook()
    {
        const QString sent = QStringLiteral("312;1;0000*;2023;2024; ; ");
        WindowFixture fx(stageCodes() + statusRows(sent));
        WithMat m;
        ShowingInto launches(fx.env.path(QStringLiteral("Niðurhal")));
        frmSkodaBstig& w = openWindow(m);
        click(w.cmdExcel);
        QCOMPARE(launches.launched.size(), 1);
        const QString path = launches.launched.at(0).target;
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Staðabyggingarstigs.xlsx"));
        workbook::WorkbookError e;
        const workbook::Workbook b = workbook::Workbook::open(path, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.sheetNames(), QStringList{QStringLiteral("Staðabyggingarstigs")});
        // Sheets count from 0, rows and columns from 1: this is A1 to G4, with row 1 blank. Unlike
        // in the report, the heading row's code lies under Landeign, and column A stays empty.
        QCOMPARE(b.rangeText(0, 1, 1, 4, 7),
                 QStringLiteral("\t\t\t\t\t\t\r\nSveit\tLandeign\tHeiti\tMhl\tTexti/heiti\tBstig\tMstig\r\n"
                                "\t0000-00\tHöfuðborgarsvæði\t\t\t\t\r\n"
                                "0000\t2012345\tMelavegur 3\t01\tÍbúð á 1. hæð\t4\tB3\r\n"));
        // D4 has to be text; as a number "01" would lose its zero.
        QCOMPARE(b.cell(0, 4, 4).type, workbook::WorkbookCell::Type::Text);
        QCOMPARE(b.cell(0, 4, 4).text, QStringLiteral("01"));
        QCOMPARE(b.columnWidth(0, 3), 30.0);
        QCOMPARE(b.columnWidth(0, 5), 30.0);
        // The checks above have already run here; without openpyxl only the second reading is left
        // out, and the test is reported as skipped.
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        QString error;
        const QString dump =
            QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {path}, &error));
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        for (const char* line : {"sheet Staðabyggingarstigs", "A2 'Sveit'", "G2 'Mstig'", "D4 '01' General",
                                 "A4 '0000' General"})
            QVERIFY2(dump.contains(QString::fromUtf8(line)), line);
    }

    // While the list is read the window paints between rows; a press of
    // either output meanwhile sends nothing.
    void pressWhileReading()
    {
        const QString sent = QStringLiteral("312;1;0000*;2023;2024; ; ");
        WindowFixture fx(stageCodes() + on(444, sent).rows(60, "20123{n};Melavegur {n};01;Íbúð;4;B3;0000"));
        WithMat m;
        frmSkodaBstig& w = openWindow(m);
        // Starts as true so that the test fails if the timer doesn't fire during the click. The
        // timer can only run when the window handles events while it reads the 60 rows, and it
        // then presses both buttons from inside the first press.
        bool enabledMeanwhile = true;
        QTimer::singleShot(0, &w, [&] {
            enabledMeanwhile = w.cmdSkoda->isEnabled() || w.cmdExcel->isEnabled();
            click(w.cmdSkoda);
            click(w.cmdExcel);
        });
        click(w.cmdSkoda);
        QVERIFY(!enabledMeanwhile);
        // A single 444 shows that neither inner press sent a request; afterwards both buttons must
        // be usable again.
        QVERIFY(fx.expectSent({{315, "BSTIG2;"}, {315, "TBSTIG;"}, {444, sent}}));
        QVERIFY(w.cmdSkoda->isEnabled() && w.cmdExcel->isEnabled());
    }

    // As prufa in the sample world: "&Skrár", "Skoða stöðu byggingarstigs í
    // RB", "&Skoða" shows the status of Melavegur 3 and 5 in the preview,
    // and "Excel" writes the same list to a workbook that is opened.
    void roadFromTheMenu()
    {
        SampleClient client;
        QVERIFY(client.start());
        client.mat->show();
        ShowingInto launches(client.env.path(QStringLiteral("Niðurhal")));
        QAction* item = client.mat->findChild<QAction*>(QStringLiteral("mnuStadaBstigs"));
        QVERIFY(item && item->isEnabled());
        QVERIFY(client.mat->mnugs->actions().contains(item));
        item->trigger();
        // loadedInstance looks for a window that is already there, so a null result means the menu
        // item opened nothing.
        frmSkodaBstig* w = forms::loadedInstance<frmSkodaBstig>();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->isWindow());
        QCOMPARE(w->coBstig->itemText(4), QStringLiteral("4: Fokheld bygging"));
        click(w->cmdSkoda);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        const QString page = s->VSskyrsla->pageText(1);
        for (const char* text :
             {"Staða byggingarstigs í RB", "Melavegur 3a", "Bílskúr", "Íbúðarhúsnæði", "Prufa Prófdóttir"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        saveScreenshot(*s, QStringLiteral("buildingstage-status-preview.png"));
        s->close();

        click(w->cmdExcel);
        QCOMPARE(launches.launched.size(), 1);
        workbook::WorkbookError e;
        const workbook::Workbook b = workbook::Workbook::open(launches.launched.at(0).target, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // C5 is the second part: row 1 is blank, row 2 has the titles, row 3 the heading and row 4
        // the first part.
        QCOMPARE(b.cell(0, 5, 3).text, QStringLiteral("Melavegur 3a"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestFrmSkodaBstig)
#include "tst_frmskodabstig.moc"
