#include "core/runmodes.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "previewpages.h"
#include "querywindow.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/frmskyrslur.h"
#include "reports/originreports.h"
#include "reports/printpreviewcontrol.h"
#include "reports/queryprintout.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using reports::ControlCall;
using reports::frmFyrirspurnir;
using reports::frmskyrslur;

namespace {

const QColor Green(0, 255, 0);

// Query 12 "Eignir" with a region, a date, the user number and a text left
// empty; query 13 with three long texts and a check box.
ServerScript queries()
{
    return on(449, "12;")
               .row("Svæði;CHAR;SVEIT1;Veldu svæði")
               .row("Frá;TEXT;DATE;")
               .row("Notandi;INT;USERID;")
               .row("Heiti;CHAR;TEXT;") +
           on(686, "312;KORVALE;").row("0000;00;Reykjavíkurborg") +
           on(449, "13;")
               .row("Fyrsta;CHAR;TEXT;")
               .row("Önnur;CHAR;TEXT;")
               .row("Þriðja;CHAR;TEXT;")
               .row("Aðeins;INT;CHECKBOX;");
}

// The result list: its columns (a ">" before a width right-aligns it) and
// rows of "|"-separated cells.
void fill(grid::ListView& list, const QStringList& columns, const QStringList& rows)
{
    list.Clear();
    list.ClearColumnHeaders();
    int c = 0;
    for (const QString& column : columns) {
        ++c;
        const bool right = column.startsWith(u'>');
        list.AddColumnHeader(QStringLiteral("Dálkur ") + QString::number(c),
                             column.mid(right ? 1 : 0).toInt());
        if (right)
            list.SetColumnHeaderAlignment(c, Qt::AlignRight);
    }
    int r = 0;
    for (const QString& row : rows) {
        const QStringList cells = row.split(u'|');
        grid::ListItem* item = list.Add(QStringLiteral("K") + QString::number(++r), cells.value(0));
        for (int i = 1; i < cells.size(); ++i)
            item->SetSubItem(i, cells.at(i));
    }
}

} // namespace

class TestQueryPrintout : public QObject {
    Q_OBJECT
private slots:
    void init() { reports::registerOriginReports(); }
    void cleanup()
    {
        forms::clearOpeners();
        if (frmskyrslur* s = forms::loadedInstance<frmskyrslur>())
            forms::unloadWindow(s);
    }

    // Sixty rows through "Prenta" and "PDF": every page has its number of
    // the count, the agency and date, the title and the column titles once;
    // the parameters without the user number; "Samtals" once, on the last
    // page, with the grouped total and the unmarked one in their columns.
    // The file is named by the query; pages 1 and N kept as pictures.
    void printedToPdf()
    {
        WindowFixture fx(queries());
        WithMat m;
        const QString docs = pointDocumentsFolder(fx.env);
        auto w = openQuery(QStringLiteral("12"));
        gildi<QComboBox>(*w, 1)->setCurrentText(QStringLiteral("1:Höfuðborgarsvæðið"));
        gildi<forms::DateField>(*w, 2)->setDate(QDate(2025, 5, 1));
        grid::ListView& list = *w->lstvutlistun;
        list.ClearColumnHeaders();
        // 1000 twips are 67 pixels on the screen; they print as 1000, and hold
        // the eight characters of a property number in the fixed font.
        list.AddColumnHeader(QStringLiteral("Númer"), 1000);
        list.AddColumnHeader(QStringLiteral("Staðsetning"), 3000);
        list.AddColumnHeader(QStringLiteral("Fjárhæð"), 1500);
        list.AddColumnHeader(QStringLiteral("Flatarmál"), 1500);
        list.SetColumnHeaderAlignment(3, Qt::AlignRight);
        for (int r = 1; r <= 60; ++r) {
            grid::ListItem* item = list.Add(QStringLiteral("K%1").arg(r),
                                            QStringLiteral("F20123%1").arg(r, 2, 10, QLatin1Char('0')));
            item->SetSubItem(1, QStringLiteral("Melavegur %1, íbúð 0101").arg(r));
            item->SetSubItem(2, r == 1 ? QStringLiteral("54567") : QStringLiteral("20000"));
            item->SetSubItem(3, r == 1 ? QString() : QStringLiteral("1,5"));
            item->SetSubItemForeColor(2, Green);
            item->SetSubItemForeColor(3, Green);
            item->SetSubItemTag(2, QStringLiteral("Þ"));
        }
        QVERIFY(w->cmdPrenta->isEnabled());
        click(w->cmdPrenta);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QVERIFY(!w->Gangurinn->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Eignir"));
        const QList<ControlCall> rows = previewCalls(QStringLiteral("add table"));
        QCOMPARE(rows.size(), 61);
        QCOMPARE(rows.first().args.mid(0, 3),
                 (QStringList{"1000|3000|>1500|1500", "Númer|Staðsetning|Fjárhæð|Flatarmál|",
                              "F2012301|Melavegur 1, íbúð 0101|54567|"}));
        QCOMPARE(rows.last().args.at(2), QStringLiteral("Samtals||1.234.567|88,5|"));

        fx.answerer.pushClick(Ok);
        click(s->cmdPDF);
        const QString pdf = docs + QStringLiteral("/Eignir.pdf");
        QVERIFY(QFile::exists(pdf));
        const QStringList pages = pdfPageTexts(pdf);
        const int n = int(pages.size());
        QVERIFY2(n >= 2, qPrintable(pages.join(u'\n')));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        for (int p = 1; p <= n; ++p) {
            const QString& page = pages.at(p - 1);
            for (const QString& text :
                 {QStringLiteral("Síða:"), QStringLiteral("%1 af %2").arg(p).arg(n),
                  QStringLiteral("Tindavé"), QStringLiteral("Prentað:"), today, QStringLiteral("Eignir")})
                QVERIFY2(page.contains(text), qPrintable(QString::number(p) + u' ' + text));
            for (const char* title : {"Númer", "Staðsetning", "Fjárhæð", "Flatarmál"})
                QVERIFY2(page.count(QString::fromUtf8(title)) == 1, qPrintable(page));
            const qsizetype svaedi = page.indexOf(QStringLiteral("Svæði 1:Höfuðborgarsvæðið"));
            QVERIFY(svaedi >= 0);
            QVERIFY(page.indexOf(QStringLiteral("Frá 01/05/2025")) > svaedi);
            QVERIFY(!page.contains(QStringLiteral("Notandi")));
            QVERIFY(!page.contains(QStringLiteral("Heiti")));
            QCOMPARE(page.count(QStringLiteral("Samtals")), p == n ? 1 : 0);
        }
        // The totals stand under their columns: the grouped one right-aligned
        // with the amounts, the other where the areas begin.
        const QStringList lines = pages.last().split(u'\n');
        QString totals;
        QString row;
        for (const QString& line : lines) {
            if (line.contains(QStringLiteral("Samtals")))
                totals = line;
            else if (line.contains(QStringLiteral("20000")))
                row = line;
        }
        QVERIFY2(!totals.isEmpty() && !row.isEmpty(), qPrintable(pages.last()));
        // A property number on one line, not wrapped in its column.
        QVERIFY2(pages.first().contains(QStringLiteral("F2012301")), qPrintable(pages.first()));
        QCOMPARE(totals.indexOf(QStringLiteral("1.234.567")) + 9, row.indexOf(QStringLiteral("20000")) + 5);
        QCOMPARE(totals.indexOf(QStringLiteral("88,5")), row.indexOf(QStringLiteral("1,5")));

        QVERIFY(savePdfPagePicture(pdf, 1, QStringLiteral("query-printout-page1")));
        QVERIFY(savePdfPagePicture(pdf, n, QStringLiteral("query-printout-pageN")));
    }

    // Values and titles that fill the list's columns of 1000 twips (a
    // 14-character number, the longest title) print whole, each on its line
    // of every page, in the print font the user chose: the columns are made
    // as wide as their widest word needs in that font. Words with blanks
    // between them may still go onto two lines; a word is never cut.
    void valuesWhole_data()
    {
        QTest::addColumn<QString>("font");
        QTest::newRow("the fixed-pitch font") << "Courier New";
        QTest::newRow("a proportional font") << "Arial";
    }
    void valuesWhole()
    {
        QFETCH(QString, font);
        WindowFixture fx(queries());
        WithMat m;
        core::gFixfont = font;
        const QString docs = pointDocumentsFolder(fx.env);
        auto w = openQuery(QStringLiteral("12"));
        gildi<QComboBox>(*w, 1)->setCurrentText(QStringLiteral("1:Höfuðborgarsvæðið"));
        gildi<forms::DateField>(*w, 2)->setDate(QDate(2025, 5, 1));
        grid::ListView& list = *w->lstvutlistun;
        list.ClearColumnHeaders();
        const QStringList titles{"Fastanúmer", "Fasteignamat", "Brunabótamat", "Flatarmál", "Lóðarmat"};
        for (const QString& title : titles)
            list.AddColumnHeader(title, 1000);
        for (int c = 2; c <= 5; ++c)
            list.SetColumnHeaderAlignment(c, Qt::AlignRight);
        const QStringList values{"F2012345", "48.200.000", "146.550.000", "1.234,5", "12.345.678.901",
                                 "F2012346", "52.300.000", "WWWWWWWWWW",  "88,25",   "1"};
        for (int r = 0; r < 80; ++r) {
            grid::ListItem* item = list.Add(QStringLiteral("K%1").arg(r + 1), values.at((r % 2) * 5));
            for (int c = 1; c < 5; ++c)
                item->SetSubItem(c, values.at((r % 2) * 5 + c));
            item->SetSubItemForeColor(1, Green);
            item->SetSubItemTag(1, QStringLiteral("Þ"));
        }
        click(w->cmdPrenta);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        // No column narrower than the list's.
        const QStringList widths = previewCalls(QStringLiteral("add table")).first().args.at(0).split(u'|');
        QCOMPARE(widths.size(), 5);
        for (const QString& width : widths)
            QVERIFY2(QString(width).remove(u'>').toInt() >= 1000, qPrintable(widths.join(u'|')));

        fx.answerer.pushClick(Ok);
        click(s->cmdPDF);
        const QStringList pages = pdfPageTexts(docs + QStringLiteral("/Eignir.pdf"));
        QVERIFY(pages.size() >= 2);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QString& page = pages.at(p);
            for (const QString& title : titles)
                QVERIFY2(page.contains(title), qPrintable(title + u'\n' + page));
            for (const QString& value : values)
                QVERIFY2(page.contains(value), qPrintable(value + u'\n' + page));
        }
        // The total of 80 rows of the 48.200.000 and 52.300.000 amounts.
        QVERIFY2(pages.last().contains(QStringLiteral("4.020.000.000")), qPrintable(pages.last()));
        QVERIFY(savePdfPagePicture(docs + QStringLiteral("/Eignir.pdf"), 1,
                                   QStringLiteral("query-printout-whole-") + QString(font).remove(u' ')));
    }

    // Orientation by the columns' total width against A4's less 800 twips,
    // with its frame and parameter line; the totals row by column number.
    void layoutAndTotals_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("marked"); // "row,sub-item"
        QTest::addColumn<QList<int>>("thousands");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("totals");
        const QStringList six{"1000", "1000", "1000", ">1000", "1000", ">1000"};
        const QStringList rows{"a|1|2|1234|x|5", "b|3|4|1000|y|6"};
        // The list keeps whole pixels, 15 twips each: 11100 is the widest
        // total under A4's 11106 that it can hold, 11115 the narrowest over.
        QTest::newRow("width 11100 portrait")
            << QStringList{"4995", "6105"} << QStringList{"a|b"} << QStringList{} << QList<int>{} << 0 << "";
        QTest::newRow("width 11115 landscape")
            << QStringList{"4995", "6120"} << QStringList{"a|b"} << QStringList{} << QList<int>{} << 1 << "";
        QTest::newRow("sub-items 3 and 5") << six << rows << QStringList{"1,3", "2,3", "1,5", "2,5"}
                                           << QList<int>{} << 0 << "Samtals|||2234||11|";
        QTest::newRow("sub-item 1") << six << rows << QStringList{"1,1", "2,1"} << QList<int>{} << 0
                                    << "Samtals|4|";
        QTest::newRow("later column tallied first")
            << six << QStringList{"a|1||1234|x|5", "b|3|4|1000|y|6"} << QStringList{"1,5", "2,2", "2,5"}
            << QList<int>{} << 0 << "Samtals||4|||11|";
        QTest::newRow("marked cells empty")
            << six << QStringList{"a|1||3", "b|3||4"} << QStringList{"1,2", "2,2", "1,3", "2,3"}
            << QList<int>{} << 0 << "Samtals|||7|";
        QTest::newRow("thousands, whole") << six << QStringList{"a|1|2|1234567"} << QStringList{"1,3"}
                                          << QList<int>{3} << 0 << "Samtals|||1.234.567|";
        QTest::newRow("thousands, decimal") << six << QStringList{"a|1|2|1234,5"} << QStringList{"1,3"}
                                            << QList<int>{3} << 0 << "Samtals|||1.234,50|";
        QTest::newRow("no thousands mark") << six << QStringList{"a|1|2|1234,5"} << QStringList{"1,3"}
                                           << QList<int>{} << 0 << "Samtals|||1234,5|";
    }
    void layoutAndTotals()
    {
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, marked);
        QFETCH(QList<int>, thousands);
        QFETCH(int, orientation);
        QFETCH(QString, totals);
        WindowFixture fx(queries());
        WithMat m;
        auto w = openQuery(QStringLiteral("12"));
        gildi<QComboBox>(*w, 1)->setCurrentText(QStringLiteral("1:Höfuðborgarsvæðið"));
        gildi<forms::DateField>(*w, 2)->setDate(QDate(2025, 5, 1));
        fill(*w->lstvutlistun, columns, rows);
        for (const QString& mark : marked)
            w->lstvutlistun->Item(mark.section(u',', 0, 0).toInt())
                ->SetSubItemForeColor(mark.section(u',', 1).toInt(), Green);
        for (int c : thousands)
            w->lstvutlistun->Item(1)->SetSubItemTag(c, QStringLiteral("Þ"));
        press(w.get(), Qt::Key_P, Qt::AltModifier);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->VSskyrsla->orientation(), orientation);
        QStringList texts;
        for (const ControlCall& c : previewCalls(QStringLiteral("table text")))
            texts << c.args.at(0);
        const QString frame =
            orientation ? QStringLiteral("13000|+>1150|+>1250;") : QStringLiteral("8500|+>1150|+>1250;");
        const QString line = orientation ? QStringLiteral("16400|;") : QStringLiteral("11200|;");
        QCOMPARE(texts.size(), 4 * s->VSskyrsla->pageCount());
        QVERIFY(texts.at(0).startsWith(frame));
        QVERIFY(texts.at(1).startsWith(frame + QStringLiteral("Tindavé|Prentað: |")));
        QCOMPARE(texts.at(3), line + QStringLiteral("Svæði 1:Höfuðborgarsvæðið   Frá 01/05/2025   ;"));
        const QList<ControlCall> added = previewCalls(QStringLiteral("add table"));
        const QString last = added.last().args.at(2);
        if (totals.isEmpty()) {
            QCOMPARE(added.size(), rows.size());
            QVERIFY(!last.startsWith(QStringLiteral("Samtals")));
        } else {
            QCOMPARE(added.size(), rows.size() + 1);
            QCOMPARE(last, totals);
        }
    }

    // A large result lays out into the same pages, line for line, however
    // the report layer keeps its pages: 5,000 rows with short and long cells,
    // cells that wrap (one with runs of blanks, which wrapping closes up),
    // empty cells and a right-aligned column, and the totals row. The print
    // date and time are the only texts that change from run to run.
    void largeResultPages()
    {
        WindowFixture fx(queries());
        WithMat m;
        auto w = openQuery(QStringLiteral("12"));
        gildi<QComboBox>(*w, 1)->setCurrentText(QStringLiteral("1:Höfuðborgarsvæðið"));
        gildi<forms::DateField>(*w, 2)->setDate(QDate(2025, 5, 1));
        grid::ListView& list = *w->lstvutlistun;
        list.ClearColumnHeaders();
        list.AddColumnHeader(QStringLiteral("Númer"), 1200);
        list.AddColumnHeader(QStringLiteral("Heiti"), 2400);
        list.AddColumnHeader(QStringLiteral("Sveitarfélag"), 2000);
        list.AddColumnHeader(QStringLiteral("Mat"), 1500);
        list.AddColumnHeader(QStringLiteral("Athugasemd"), 3000);
        list.SetColumnHeaderAlignment(4, Qt::AlignRight);
        constexpr int Rows = 5000;
        QList<grid::ListItem*> items;
        for (int r = 1; r <= Rows; ++r) {
            grid::ListItem* item = grid::ListView::MakeItem(QStringLiteral("K%1").arg(r),
                                                            QStringLiteral("F%1").arg(2000000 + r));
            item->SetSubItem(1, r % 11 ? QStringLiteral("Melavegur %1").arg(r % 300)
                                       : QStringLiteral("Lóð við Melaveg %1 og Hagamel ásamt spildu").arg(r));
            item->SetSubItem(2, r % 3 ? QStringLiteral("Reykjavíkurborg") : QString());
            item->SetSubItem(3, QString::number(1000 * r));
            if (r % 7 == 0)
                item->SetSubItem(4, QStringLiteral("Skráð  af   byggingarfulltrúa,  bíður  yfirferðar hjá "
                                                   "Kvarnaborg nr. %1")
                                        .arg(r));
            else if (r % 5 == 0)
                item->SetSubItem(
                    4,
                    QStringLiteral("Ekkert_bil_í_þessari_athugasemd_sem_er_lengri_en_dálkurinn_%1").arg(r));
            item->SetSubItemForeColor(3, Green);
            item->SetSubItemTag(3, QStringLiteral("Þ"));
            items << item;
        }
        list.AddItems(items);
        click(w->cmdPrenta);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        const reports::PrintPreviewControl& vs = *s->VSskyrsla;

        QStringList pages;
        const QRegularExpression stamp(QStringLiteral("^\\s*(\\d\\d\\.\\d\\d\\.\\d{4}|\\d\\d:\\d\\d)$"),
                                       QRegularExpression::MultilineOption);
        for (int p = 1; p <= vs.pageCount(); ++p)
            pages << vs.pageText(p).replace(stamp, QStringLiteral("<stamp>"));
        // Every row once, in order, each on one page.
        QStringList numbers;
        for (const QString& page : std::as_const(pages))
            for (const QString& line : page.split(u'\n'))
                if (line.startsWith(QStringLiteral("F2")))
                    numbers << line;
        QCOMPARE(numbers.size(), Rows);
        QCOMPARE(numbers.first(), QStringLiteral("F2000001"));
        QCOMPARE(numbers.last(), QStringLiteral("F2005000"));

        // The pages as this layout makes them: any change to where a page
        // breaks or a cell wraps changes the digest. The columns are as wide
        // as their longest word (the remark without blanks, the total): the
        // table goes across the paper laid sideways, and only texts with
        // blanks wrap, at their blanks.
        QCOMPARE(vs.pageCount(), 195);
        QCOMPARE(vs.orientation(), 1);
        QVERIFY(pages.first().startsWith(
            QStringLiteral("Númer\nHeiti\nSveitarfélag\nMat\nAthugasemd\nF2000001\n")));
        QVERIFY(pages.first().contains(
            QStringLiteral("\nSkráð af byggingarfulltrúa, bíður yfirferðar hjá Kvarnaborg nr.\n7\n")));
        QVERIFY(pages.first().contains(QStringLiteral("\nLóð við Melaveg 11\nog Hagamel ásamt\nspildu\n")));
        QVERIFY(pages.first().contains(
            QStringLiteral("\nEkkert_bil_í_þessari_athugasemd_sem_er_lengri_en_dálkurinn_5\n")));
        QVERIFY(pages.last().contains(
            QStringLiteral("\nF2005000\nMelavegur 200\nReykjavíkurborg\n5000000\n"
                           "Ekkert_bil_í_þessari_athugasemd_sem_er_lengri_en_dálkurinn_5000\n"
                           "Samtals\n12.502.500.000\nEignir\n"
                           "Síða: \n195 af 195\n")));
        const QByteArray digest =
            QCryptographicHash::hash(pages.join(u'\f').toUtf8(), QCryptographicHash::Sha1).toHex();
        QCOMPARE(digest, QByteArray("9c523f0fe5b25c5b02a517754ef1a4c4339c58a1"));
    }

    // Parameters follow one another on a line until the next would pass the
    // width; a check box prints 0 or 1; "|" and ";" typed into a value do not
    // split the line.
    void parameterLines()
    {
        WindowFixture fx(queries());
        WithMat m;
        auto w = openQuery(QStringLiteral("13"));
        const QString longText = QString(60, u'x');
        gildi<QLineEdit>(*w, 1)->setText(longText);
        gildi<QLineEdit>(*w, 2)->setText(longText);
        gildi<QLineEdit>(*w, 3)->setText(QStringLiteral("a|b;c"));
        gildi<QCheckBox>(*w, 4)->setChecked(true);
        QCOMPARE(reports::parameterLines(*w, 13000),
                 (QStringList{QStringLiteral("Fyrsta ") + longText + QStringLiteral("   "),
                              QStringLiteral("Önnur ") + longText +
                                  QStringLiteral("   Þriðja a b,c   Aðeins 1   ")}));
        gildi<QCheckBox>(*w, 4)->setChecked(false);
        QCOMPARE(reports::parameterLines(*w, 100000).join(u'#'),
                 QStringLiteral("Fyrsta ") + longText + QStringLiteral("   Önnur ") + longText +
                     QStringLiteral("   Þriðja a b,c   Aðeins 0   "));
    }

    // As prufa: "&Skrár" → "Eignir í sveitarfélagi", "Sækja gögn", "Prenta":
    // the preview shows the sample's result with its band, not blank.
    void printRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        frmFyrirspurnir* w = openQueryFromMenu(*client.mat);
        QVERIFY(w);
        fetchReykjavik(*w);
        QCOMPARE(w->lstvutlistun->Count(), 40);
        // The user widens the numbers' columns and marks the valuation's total.
        w->lstvutlistun->SetColumnHeaderWidth(1, 1500);
        w->lstvutlistun->SetColumnHeaderWidth(6, 1500);
        w->lstvutlistun->Item(1)->SetSubItemForeColor(5, Green);
        w->lstvutlistun->Item(2)->SetSubItemForeColor(5, Green);
        QVERIFY(w->cmdPrenta->isEnabled());
        click(w->cmdPrenta);
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Eignir í sveitarfélagi"));
        const QString page = s->VSskyrsla->pageText(1);
        for (const char* text :
             {"Eignir í sveitarfélagi", "Tindavé", "Heiti", "F2012345", "Svæði 0000: Reykjavíkurborg"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        const QString last = s->VSskyrsla->pageText(s->VSskyrsla->pageCount());
        QVERIFY(last.contains(QStringLiteral("68500000")));
        QTRY_VERIFY(colourCount(s->grab().toImage(), 8) >= 8);
        saveScreenshot(*s, QStringLiteral("query-printout-preview.png"));
    }
};

QTEST_MAIN(TestQueryPrintout)
#include "tst_queryprintout.moc"
