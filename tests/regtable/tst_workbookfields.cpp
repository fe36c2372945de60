// A registration table through its workbook and back: "Skrifa skráningu"
// and then "E&xcel gögn" store what the table held, whatever the template's
// formats; the written book is the one read; a text longer than its column
// takes, or a cell that shows a huge text, refuses the book by name before
// anything is stored.

#include "bookfixture.h"
#include "core/mainlink.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString Forsida = QStringLiteral("Forsíða");

// Columns `first` to `last` of the table's row as its save request carries
// them, each ended by ";".
QString fields(const grid::SpreadGrid& g, int row, int first, int last)
{
    QString out;
    for (int c = first; c <= last; ++c)
        out += g.GetText(c, row) + u';';
    return out;
}

// Cells given a number format and left empty, as a template's are.
void format(Workbook& b, const QString& sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
            const QString& code)
{
    if (code.isEmpty())
        return;
    const int s = b.sheetIndex(sheet);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            QVERIFY(b.setNumber(s, r, c, 0, code));
    QVERIFY(b.clearContents(s, firstRow, firstColumn, lastRow, lastColumn));
}

// A template of the sheets the table is written into and read from, its
// version text in A21 of the cover: the share column of "Sameign_sumra"
// in the format `shares` and every number column the table writes in the
// format `numbers` (empty: General), as templates made by other programs
// differ.
QString makeTemplate(const QString& path, const QString& version, const QString& shares,
                     const QString& numbers)
{
    Workbook b = Workbook::create();
    b.renameSheet(0, Forsida);
    b.setText(0, 21, 1, version);
    for (const char* s :
         {"Matshluti", "Hæðir", "Sameign_sumra", "Athugasemdir", "Einingar", "Samantekt", "Hlutfallstölur"})
        b.addSheet(QString::fromUtf8(s));
    format(b, QStringLiteral("Matshluti"), 8, 3, 8, 10, numbers);
    format(b, QStringLiteral("Hæðir"), 8, 3, 15, 4, numbers);
    format(b, QStringLiteral("Einingar"), 8, 6, 30, 18, numbers);
    format(b, QStringLiteral("Sameign_sumra"), 8, 7, 30, 7, shares);
    workbook::WorkbookError e;
    return b.save(path, &e) ? path : QString();
}

// What the template's own calculation does to the book before it is read
// back, as the user's spreadsheet program would run it: the spaces copied
// into the summary, cell by cell as they stand, and the cover's mark that
// the book is computed.
void calculate(const QString& path)
{
    workbook::WorkbookError e;
    Workbook b = Workbook::open(path, &e);
    QVERIFY2(b.isValid(), qPrintable(e.description));
    const int ein = b.sheetIndex(QStringLiteral("Einingar"));
    const int sam = b.sheetIndex(QStringLiteral("Samantekt"));
    for (int r = 8; r <= b.usedRange(ein).lastRow; ++r)
        for (int c = 1; c <= 18; ++c) {
            const workbook::WorkbookCell cell = b.cell(ein, r, c);
            if (cell.type == workbook::WorkbookCell::Type::Number)
                b.setNumber(sam, r, c, cell.number);
            else if (cell.type == workbook::WorkbookCell::Type::Text)
                b.setText(sam, r, c, cell.text);
        }
    b.setText(b.sheetIndex(Forsida), 12, 2, QStringLiteral("Reikningi lokið"));
    QVERIFY2(b.save(path, &e, true), qPrintable(e.description));
}

// The table of part 02 with the sample world and the test's rules after it.
struct WrittenTable {
    explicit WrittenTable(const QString& rules = QString()) : fx(sampleWorld() + u'\n' + rules)
    {
        core::gbSkrSkraningartoflu = true;
        w = on.open();
    }
    // "Skrifa skráningu" from `button` with the template, the new book
    // named `nytt` in the save dialog.
    void write(QPushButton* button, const QString& snid, const QString& nytt)
    {
        core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
        QStringList titles;
        fx.answerer.push(typeName(nytt, &titles));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QStringList read()
    {
        fx.server.clearReceived();
        QTest::mouseClick(w->Command1[1], Qt::LeftButton);
        return sentWithoutSwitches(fx.server);
    }

    WindowFixture fx;
    OnMelavegur5 on;
    frmNyRein* w = nullptr;
    LaunchRecorder launches;
};

QStringList requests(const QStringList& sent, int number)
{
    return sent.filter(QRegularExpression(QStringLiteral("^%1 ").arg(number)));
}

// A cell's text shown `times` over by its number format's "@": a book of a
// few kilobytes that shows megabytes.
void showRepeated(Book& k, const QString& sheet, int row, int column, int letters, int times)
{
    const int s = k.sheet(sheet);
    QVERIFY(k.b.setNumber(s, row, column, 0, QString(times, u'@')));
    QVERIFY(k.b.setText(s, row, column, QString(letters, u'A')));
}

} // namespace

class TestWorkbookFields : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shares");  // the share column's format
        QTest::addColumn<QString>("numbers"); // the other number columns'
        QTest::addColumn<QString>("rules");   // after the sample world
        QTest::newRow("shares in per cent") << "Útgáfa 5.0"
                                            << "0.00%"
                                            << "0.0" << QString();
        QTest::newRow("general format") << "Útgáfa 5.0" << QString() << QString() << QString();
        // Shown "60%" and "8": what the table held is in the cells, not in
        // what they show.
        QTest::newRow("whole per cent and whole numbers") << "Útgáfa 5.0"
                                                          << "0%"
                                                          << "0" << QString();
        // The part's own row, its zero area written as an empty cell.
        QTest::newRow("the part's zero in the floors") << "Útgáfa 5.1"
                                                       << "0.00%" << QString()
                                                       << QString(on(253, "100350;02;")
                                                                      .row("\tMatshluti\t0,0\t720,0")
                                                                      .row("01\t1. hæð\t120,0\t360,0")
                                                                      .row("02\t2. hæð\t120,0\t360,0"));
        // The spaces read back from the sheet they were written to.
        QTest::newRow("an older layout") << "Útgáfa 3.0" << QString() << "0" << QString();
    }

    // "Skrifa skráningu", the book's own calculation and "E&xcel gögn"
    // without "&Opna Excel": every row stored carries what the table showed
    // when it was written (a share back as the per cent it was, areas and
    // volumes with their decimals, codes, the date, remarks on their own
    // lines, the structure's text), in the order the server has them.
    void roundTrip()
    {
        QFETCH(QString, version);
        QFETCH(QString, shares);
        QFETCH(QString, numbers);
        QFETCH(QString, rules);
        WrittenTable t(rules);
        QVERIFY(t.w);
        if (version.contains(QLatin1String("3.")))
            core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Eldriskraning"),
                                 QStringLiteral("1"));
        const QString snid =
            makeTemplate(t.fx.env.path(QStringLiteral("sniðmát.xlsx")), version, shares, numbers);
        QVERIFY(!snid.isEmpty());
        const QString nytt = t.fx.env.path(QStringLiteral("Melavegur 5.xlsx"));
        t.write(t.w->cmdSkrifaExcel, snid, nytt);
        QVERIFY(QFile::exists(nytt));
        QCOMPARE(t.w->Text14->path(), nytt);

        // The table as the write left it: every page read again from the server.
        const QString key = QStringLiteral("100350;02;");
        QStringList spaces, shareRows, floors, remarks;
        const grid::SpreadGrid& ein = *t.w->sprEiningar[0];
        for (int r = 1; r <= ein.MaxRows() && !ein.GetText(1, r).isEmpty(); ++r)
            spaces << QStringLiteral("614 ") + key + fields(ein, r, 1, 18) + QStringLiteral("312;");
        const grid::SpreadGrid& sumir = *t.w->sprSumir;
        for (int r = 1; r <= sumir.MaxRows() && !sumir.GetText(2, r).isEmpty(); ++r)
            shareRows << QStringLiteral("615 ") + key + QStringLiteral("02;") + fields(sumir, r, 2, 7) +
                             QStringLiteral(" ;312;1;");
        const grid::SpreadGrid& haedir = *t.w->sprHaed;
        for (int r = 1; r < haedir.MaxRows(); ++r)
            floors << QStringLiteral("613 ") + key + fields(haedir, r, 1, 4) + QStringLiteral("312;");
        const grid::SpreadGrid& ath = *t.w->sprAth;
        for (int r = 1; r <= ath.MaxRows() && !ath.GetText(1, r).isEmpty(); ++r)
            remarks << QStringLiteral("617 ") + key + ath.GetText(2, r) + u';' + ath.GetText(1, r) +
                           QStringLiteral(";;312;");
        const QString structure = QStringLiteral("618 ") + key + fields(*t.w->sprMannv, 1, 1, 18) +
                                  t.w->datSkranDags->text() + QStringLiteral(";312;");
        QCOMPARE(spaces.size(), 8);
        QCOMPARE(shareRows.size(), 2);
        QCOMPARE(remarks.size(), 3);
        QVERIFY2(shareRows.first().contains(QStringLiteral(";60,4000;")), qPrintable(shareRows.first()));

        calculate(nytt);
        const QStringList sent = t.read();
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Lestri lokið"));
        QCOMPARE(requests(sent, 614), spaces);
        QCOMPARE(requests(sent, 615), shareRows);
        QCOMPARE(requests(sent, 613), floors);
        QCOMPARE(requests(sent, 617), remarks);
        QCOMPARE(requests(sent, 618), QStringList{structure});
        QStringList order;
        for (const QString& s : sent)
            if (order.isEmpty() || order.last() != s.left(3))
                order << s.left(3);
        QCOMPARE(order, (QStringList{"614", "611", "615", "613", "617", "618"}));
        QCOMPARE(requests(sent, 611).size(), 2);
    }

    void writtenBookIsRead_data()
    {
        QTest::addColumn<bool>("registerCopy");
        QTest::newRow("the table") << false;
        QTest::newRow("its register copy") << true;
    }

    // The book just written is the open one: "E&xcel gögn" reads it (and
    // finds it not yet computed) without the user finding it again.
    void writtenBookIsRead()
    {
        QFETCH(bool, registerCopy);
        WrittenTable t;
        QVERIFY(t.w);
        const QString snid = makeTemplate(t.fx.env.path(QStringLiteral("t.xlsx")),
                                          QStringLiteral("Útgáfa 5.0"), QString(), QString());
        const QString nytt = t.fx.env.path(QStringLiteral("ny.xlsx"));
        QPushButton* button = t.w->cmdSkrifaExcel;
        if (registerCopy) {
            QTest::mouseClick(t.w->skraningIRB, Qt::LeftButton);
            auto* copy = forms::loadedInstance<regtable::frmNyRein2>();
            QVERIFY(copy);
            button = copy->cmdSkrifaExcel;
        }
        t.write(button, snid, nytt);
        QCOMPARE(t.launches.targets, QStringList{nytt});
        QCOMPARE(t.read(), QStringList());
        QCOMPARE(core::mainWindowLink().statusText(),
                 QStringLiteral("Reikna skjal, reyndu aftur þegar reikning er lokið"));
        QCOMPARE(t.launches.targets, (QStringList{nytt, nytt}));
    }

    void textsLongerThanTheirFields_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("cell"); // sheet!row!column!text
        QTest::addColumn<QString>("box");  // empty: stored
        const QString a21(21, u'A');
        QTest::newRow("a space's use of 20 letters") << 5 << "Samantekt!8!3!" + QString(20, u'A') << "";
        QTest::newRow("a space's use of 21 letters")
            << 5 << "Samantekt!8!3!" + a21
            << "Samantekt, lína 8: Notkun (C8) er lengri en 20 stafir: „" + a21 + "“";
        QTest::newRow("a space of 6 letters")
            << 5 << "Samantekt!9!2!012345"
            << "Samantekt, lína 9: Rými (B9) er lengri en 5 stafir: „012345“";
        QTest::newRow("a main class that is no item's")
            << 5 << "Samantekt!8!4!01"
            << "Samantekt, lína 8: Fl. (D8) er lengri en 1 stafur: „01“";
        QTest::newRow("a version-6 space's property")
            << 6 << "Rýmiseiningar!9!5!010101"
            << "Rýmiseiningar, lína 9: Eign (E9) er lengri en 5 stafir: „010101“";
        QTest::newRow("a share's use")
            << 5 << "Sameign_sumra!9!5!" + QString(23, u'x')
            << "Sameign_sumra, lína 9: Notkun (E9) er lengri en 22 stafir: „" + QString(23, u'x') + "“";
        QTest::newRow("a share's rule")
            << 5 << "Sameign_sumra!8!6!SS"
            << "Sameign_sumra, lína 8: Skipti regla (F8) er lengri en 1 stafur: „SS“";
        QTest::newRow("a share of 1000 per cent")
            << 5 << "Sameign_sumra!8!7!10"
            << "Sameign_sumra, lína 8: Eignar hlutur (G8) er utan marka 0 til 999,9999: „1000“";
        QTest::newRow("a version-6 share's use")
            << 6 << "Sameign sumra!7!3!" + QString(23, u'x')
            << "Sameign sumra, lína 7: Notkun (C7) er lengri en 22 stafir: „" + QString(23, u'x') + "“";
        QTest::newRow("a floor's name")
            << 5 << "Hæðir!9!2!" + a21 << "Hæðir, lína 9: Heiti (B9) er lengri en 20 stafir: „" + a21 + "“";
        QTest::newRow("a floor's code") << 5 << "Hæðir!10!1!021"
                                        << "Hæðir, lína 10: Hæð (A10) er lengri en 2 stafir: „021“";
        QTest::newRow("a remark of 256 letters")
            << 5 << "Athugasemdir!9!1!" + QString(256, u'y')
            << "Athugasemdir, lína 9: Athugasemdir (A9) er lengri en 255 stafir: „" + QString(40, u'y') +
                   "…“";
        QTest::newRow("a remark's line that is no number")
            << 5 << "Athugasemdir!8!2!x"
            << "Athugasemdir, lína 8: Línunúmer (B8) er ekki heil tala: „x“";
        QTest::newRow("the structure's text")
            << 5 << "Matshluti!8!1!" + QString(22, u'M')
            << "Matshluti, lína 8: Texti (A8) er lengri en 21 stafur: „" + QString(22, u'M') + "“";
        QTest::newRow("a figures row's property")
            << 5 << "Hlutfallstölur!10!2!010201"
            << "Hlutfallstölur, lína 10: Eign (B10) er lengri en 5 stafir: „010201“";
    }

    // Each text a book gives the table is held to what its column takes
    // when typed: longer, it refuses the book in one box naming the sheet,
    // the row, the column and its width, and nothing of the book is sent;
    // a text of the width is stored whole.
    void textsLongerThanTheirFields()
    {
        QFETCH(int, version);
        QFETCH(QString, cell);
        QFETCH(QString, box);
        Table t;
        QVERIFY(t.w);
        t.w->tabLysing->setCurrentIndex(3);
        const QStringList c = cell.split(u'!');
        Book k = version == 6 ? version6() : version5();
        k.cell(c[0], c[1].toInt(), c[2].toInt(), c[3]);
        t.choose(std::move(k));
        if (!box.isEmpty())
            t.fx.answerer.pushClick(Ok);
        const QString before = t.w->sprEiningar[0]->GetText(3, 1);
        const QStringList sent = t.read();
        if (box.isEmpty()) {
            QVERIFY2(sent.first().startsWith(QStringLiteral("614 100350;02;A;0001;") + c[3] + u';'),
                     qPrintable(sent.first()));
            QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
            return;
        }
        QCOMPARE(sent, QStringList());
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        // The box breaks long words where it may.
        QCOMPARE(QString(t.fx.answerer.shown().first().text).remove(QChar(0x200B)), box);
        QCOMPARE(t.status(), QStringLiteral("Lestri hætt, ekkert vistað"));
        QCOMPARE(t.w->sprEiningar[0]->GetText(3, 1), before);
    }

    void sharesOfTheNewestLayout_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("in per cent") << "0.00%" << 0.604 << "60,4000";
        QTest::newRow("in whole per cent") << "0%" << 0.60449 << "60,4490";
        QTest::newRow("general") << "General" << 60.4 << "60,4000";
    }

    // The newest layout's shares, which the program does not write: a cell
    // shown in per cent is the per cent it shows, to its last digit, and a
    // plain number is the per cent it is.
    void sharesOfTheNewestLayout()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, stored);
        Table t;
        QVERIFY(t.w);
        Book k = version6();
        QVERIFY(k.b.setNumber(k.sheet(QStringLiteral("Sameign sumra")), 7, 7, value, format));
        t.choose(std::move(k));
        const QStringList shares = requests(t.read(), 615);
        QCOMPARE(shares.size(), 1);
        QVERIFY2(shares.first().contains(u';' + stored + u';'), qPrintable(shares.first()));
    }

    // A day typed into an area is no area: refused as the date the sheet
    // shows, not stored as the day count it holds.
    void aDateInAnArea()
    {
        Table t;
        QVERIFY(t.w);
        Book k = version5();
        QVERIFY(
            k.b.setNumber(k.sheet(QStringLiteral("Samantekt")), 8, 6, 45794, QStringLiteral("dd.mm.yyyy")));
        t.choose(std::move(k));
        t.fx.answerer.pushClick(Ok);
        QCOMPARE(t.read(), QStringList());
        QCOMPARE(t.fx.answerer.shown().first().text,
                 QStringLiteral("Samantekt, lína 8: Botnflötur (F8) er dagsetning, ekki tala: „17.05.2025“"));
    }

    void hugeShownTexts_data()
    {
        QTest::addColumn<QString>("cell"); // sheet!row!column
        QTest::addColumn<int>("letters");  // of the cell's own text
        QTest::addColumn<int>("times");    // "@" in its format
        QTest::newRow("a space's use, 32,767 letters shown 255 times") << "Samantekt!8!3" << 32767 << 255;
        QTest::newRow("a space's use, 32,767 letters shown twice") << "Samantekt!8!3" << 32767 << 2;
        QTest::newRow("a space's area, 32,767 letters shown twice") << "Samantekt!8!6" << 32767 << 2;
        QTest::newRow("a remark, 32,767 letters shown 16 times") << "Athugasemdir!8!1" << 32767 << 16;
        QTest::newRow("a floor's name, 20 letters shown twice") << "Hæðir!9!2" << 20 << 2;
    }

    // A book of a few kilobytes whose cell shows its text again for each
    // "@" of its format, read through "E&xcel gögn" after the user saved it
    // so: one box that names the cell, and nothing is sent, not the space
    // row that would have carried the text; the window reads the next book.
    void hugeShownTexts()
    {
        QFETCH(QString, cell);
        QFETCH(int, letters);
        QFETCH(int, times);
        Table t;
        QVERIFY(t.w);
        const QString path = t.fx.env.path(QStringLiteral("bok.xlsx"));
        t.choose(version5());
        Book k = version5();
        const QStringList c = cell.split(u'!');
        showRepeated(k, c[0], c[1].toInt(), c[2].toInt(), letters, times);
        workbook::WorkbookError e;
        QVERIFY2(k.b.save(path, &e, true, Workbook::ReadBy::Spreadsheet), qPrintable(e.description));
        t.fx.answerer.pushClick(Ok);
        QCOMPARE(t.read(), QStringList());
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        const QString box = QString(t.fx.answerer.shown().first().text).remove(QChar(0x200B));
        const QString ref = workbook::Workbook::cellReference(c[1].toInt(), c[2].toInt());
        QVERIFY2(box.size() < 300 && box.contains(ref), qPrintable(box.left(300)));

        t.choose(version5());
        QVERIFY(!t.read().isEmpty());
        QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
    }
};

QTEST_MAIN(TestWorkbookFields)
#include "tst_workbookfields.moc"
