// "&Opna Excel" and "E&xcel gögn": a filled, computed registration-table
// workbook read back into the table of part 02 of L100350 and stored row by
// row; books of another parcel, part or version refused; the sheet readers'
// ends and the room counts.

#include "core/mainlink.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/launcher.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/workbookreader.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "support/workbookfiles.h"
#include "bookfixture.h"
#include "valuation/frmVMhl.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

QStringList column(const grid::SpreadGrid& g, int col, int rows)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g.GetText(col, r);
    return out;
}

// A link on a book of one sheet, for the readers alone.
struct SheetLink {
    explicit SheetLink(Book k, const QString& name)
    {
        path = k.save(env.path(QStringLiteral("blad.xlsx")));
        link.open(QStringLiteral("System"));
        link.execute(QStringLiteral("[Open(\"") + path + QStringLiteral("\")]"));
        link.open(name);
    }
    TestEnvironment env;
    QString path;
    workbook::WorkbookLink link;
};

} // namespace

class TestWorkbookReader : public QObject {
    Q_OBJECT
private slots:
    // The road: the working list, L100350, part 02, "&Skráning", then
    // "&Opna Excel" on the computed book and "E&xcel gögn".
    void road()
    {
        SampleClient client;
        LaunchRecorder launches;
        const QString bok = version5().save(client.env.path(QStringLiteral("melavegur5-02.xlsx")));
        frmNyRein* w = tableThroughMenus(client);
        QVERIFY(w);
        QVERIFY(w->Command1[0]->isEnabled() && w->Command1[1]->isEnabled());
        client.answerer.clear();
        QStringList titles;
        client.answerer.push(typeName(bok, &titles));
        click(w->Command1[0]);
        QCOMPARE(titles, QStringList{QStringLiteral("Opna Skráningartöflu")});
        QCOMPARE(launches.targets, QStringList{bok});
        click(w->Command1[1]);

        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Lestri lokið"));
        QCOMPARE(column(*w->sprEiningar[0], 2, 5),
                 (QStringList{"0001", "B01", "0002", "0005", ""}));
        QCOMPARE(w->datSkranDags->text(), QStringLiteral("17.05.2025"));
        QCOMPARE(column(*w->sprAth, 1, 2), (QStringList{"Þak endurnýjað 2015", "Gluggar 2020"}));
        saveScreenshot(*client.mat, QStringLiteral("regtable-workbook-read.png"));
    }

    // The whole read of a computed version-5 book, in the order the server
    // gets it: the spaces, the earlier shares deleted, the shares, floors,
    // remarks, the structure with the table's date and the figures.
    void version5Read()
    {
        Table t;
        QVERIFY(t.w);
        // The shares page shows the two shares the server holds.
        t.w->tabLysing->setCurrentIndex(3);
        QCOMPARE(t.w->sprSumir->MaxRows(), 3);
        t.choose(version5());
        const QStringList sent = t.read();

        QStringList expected;
        for (int i = 0; i < 4; ++i)
            expected << "614";
        expected << "611" << "611" << "615" << "615" << "613" << "613" << "613" << "617" << "617" << "618"
                 << "902" << "902" << "902";
        QCOMPARE(numbers(sent), expected);
        QVERIFY2(sent[1].startsWith(QStringLiteral("614 100350;02;B;B01;Stofa;N;0101;6,0;")), qPrintable(sent[1]));
        QCOMPARE(sent[4], QStringLiteral("611 Delete from tmat:sstengi Where landnr = 100350 and mhlnr = '02' and "
                                         "haed = '01' and ein = '01' and eign = 'R101'"));
        QVERIFY2(sent[6].startsWith(QStringLiteral("615 100350;02;02;0101;Íbúð;0008;Geymsla;S;60,4000;")),
                 qPrintable(sent[6]));
        QVERIFY2(sent[13].contains(QStringLiteral("17.05.2025")), qPrintable(sent[13]));
        QCOMPARE(sent[14], QStringLiteral("902 100350;02;0101;25,5;30;44,5;1"));
        QCOMPARE(sent[15], QStringLiteral("902 100350;02;0102;20;10;70;"));
        QCOMPARE(sent[16], QStringLiteral("902 100350;02;0008;1;2;3;"));

        grid::SpreadGrid& ein = *t.w->sprEiningar[0];
        QCOMPARE(ein.MaxRows(), 5);
        QCOMPARE(column(ein, 1, 4), (QStringList{"A", "B", "A", "S"}));
        QCOMPARE(ein.GetText(5, 2), QStringLiteral("0101"));
        QCOMPARE(column(*t.w->sprHaed, 2, 3), (QStringList{"Matshluti", "Fyrsta hæð", "Önnur hæð"}));
        QCOMPARE(t.w->sprMannv->GetText(3, 1), QStringLiteral("82,0"));
        QCOMPARE(t.w->sprMannv->GetText(15, 1), QStringLiteral("38,2"));
        QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
    }

    // The run command's computed book of part 02, as the spreadsheet
    // program saves it, reads whole.
    void runCommandBook()
    {
        if (!testing::hasOpenpyxl())
            QSKIP("python3 without openpyxl");
        Table t;
        QVERIFY(t.w);
        t.w->tabLysing->setCurrentIndex(3);
        QFile script(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/maketemplate.py"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString bok = t.fx.env.path(QStringLiteral("melavegur5-02.xlsx"));
        QString error;
        testing::runPython(QString::fromUtf8(script.readAll()), {QStringLiteral("--computed"), bok}, &error);
        QVERIFY2(QFile::exists(bok), qPrintable(error));
        t.choosePath(bok);
        const QStringList sent = t.read();
        QStringList expected;
        for (int i = 0; i < 8; ++i)
            expected << "614";
        expected << "611" << "611" << "615" << "615" << "613" << "613" << "613" << "613" << "617" << "617" << "618"
                 << "902" << "902";
        QCOMPARE(numbers(sent), expected);
        QCOMPARE(sent.last(), QStringLiteral("902 100350;02;0102;20;10;70;"));
        QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
    }

    // "&Opna Excel" when no program opens the book: nothing asks for a
    // program; one message says where the book is, and it stays on the link.
    void noProgramOpensTheBook()
    {
        Table t;
        QVERIFY(t.w);
        const QString bok = version5().save(t.fx.env.path(QStringLiteral("bok.xlsx")));
        core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelPath"), QString());
        QStringList kinds;
        forms::setLaunchHandler([&](const forms::LaunchRequest& r) {
            kinds << QStringLiteral("open ") + r.target;
            return 1;
        });
        QStringList titles;
        t.fx.answerer.push(typeName(bok, &titles));
        t.fx.answerer.pushClick(Ok);
        QTest::mouseClick(t.w->Command1[0], Qt::LeftButton);

        QCOMPARE(titles, QStringList{QStringLiteral("Opna Skráningartöflu")});
        QCOMPARE(t.fx.answerer.shown().size(), 2);
        QCOMPARE(QString(t.fx.answerer.shown().at(1).text).remove(QChar(0x200B)), forms::notOpenedText(bok));
        QCOMPARE(kinds, QStringList{QStringLiteral("open ") + bok});
        QVERIFY(QFile::exists(bok));
        QCOMPARE(t.w->Text14->path(), bok);
    }

    // A line break or a tab inside a cell of a space, a share, a floor or a
    // remark: the stored line keeps its field count, its numbers stay in
    // their fields and the cell's text is whole.
    void breaksInCells_data()
    {
        QTest::addColumn<QString>("cell"); // "sheet!row!column!text"
        QTest::addColumn<QString>("line"); // the start of the stored line checked
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("number"); // the field of a number after the cell
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("textField"); // the field of the cell's text
        QTest::addColumn<QString>("text");  // blanks made single
        const QString space = QStringLiteral("614 100350;02;A;0001;");
        const QString share = QStringLiteral("615 100350;02;02;0101;Íbúð;0008;");
        QTest::newRow("LF in a space") << "Samantekt!8!3!Sto\nfa" << space << 22 << 7 << "8,4" << 4 << "Sto fa";
        QTest::newRow("CR LF in a space")
            << "Samantekt!8!3!Sto\r\nfa" << space << 22 << 7 << "8,4" << 4 << "Sto fa";
        QTest::newRow("tab in a space") << "Samantekt!8!3!Sto\tfa" << space << 22 << 7 << "8,4" << 4 << "Sto fa";
        QTest::newRow("LF in a share")
            << "Sameign_sumra!8!5!Geym\nsla" << share << 13 << 8 << "60,4000" << 6 << "Geym sla";
        QTest::newRow("tab in a share")
            << "Sameign_sumra!8!5!Geym\tsla" << share << 13 << 8 << "60,4000" << 6 << "Geym sla";
        QTest::newRow("LF in a floor")
            << "Hæðir!9!2!Fyrsta\nhæð" << "613 100350;02;01;" << 8 << 4 << "82,0" << 3 << "Fyrsta hæð";
        QTest::newRow("LF in a remark") << "Athugasemdir!8!1!Þak\nendurnýjað 2015"
                                        << "617 100350;02;1;" << 7 << 5 << "312" << 3 << "Þak endurnýjað 2015";
        // Not a break, but the letters that must pass the code page's check whole.
        QTest::newRow("the code page's own letters in a remark")
            << "Athugasemdir!8!1!ÁÐÉÍÓÚÝÞÆÖ „nýtt“ – 50 € … Œ™" << "617 100350;02;1;" << 7 << 5 << "312" << 3
            << "ÁÐÉÍÓÚÝÞÆÖ „nýtt“ – 50 € … Œ™";
    }
    void breaksInCells()
    {
        QFETCH(QString, cell);
        QFETCH(QString, line);
        QFETCH(int, fields);
        QFETCH(int, number);
        QFETCH(QString, value);
        QFETCH(int, textField);
        QFETCH(QString, text);
        Table t;
        QVERIFY(t.w);
        const QStringList c = cell.split(u'!');
        Book k = version5();
        k.cell(c[0], c[1].toInt(), c[2].toInt(), c[3]);
        t.choose(std::move(k));
        const QStringList sent = t.read();
        const QStringList stored = sent.filter(QRegularExpression(u'^' + QRegularExpression::escape(line)));
        QVERIFY2(stored.size() == 1, qPrintable(sent.join(u'\n')));
        const QStringList f = stored.first().mid(4).split(u';');
        QCOMPARE(f.size(), fields);
        QCOMPARE(f.value(number), value);
        QCOMPARE(f.value(textField).simplified(), text);
        QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
    }

    // A book that is not whole stores nothing: a sheet missing, a number
    // that is none. A row the server refuses stops the read after its one
    // box, and the end names the row and what was not stored after it.
    void badBooks_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("change"); // "sheet!row!column!text", or "-sheet" to take a sheet away
        QTest::addColumn<QString>("refused"); // "<request>|<pattern>" answered with error 239
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("status");
        const QStringList spaces{"614", "614", "614", "614"};
        const QStringList upToFloors = spaces + QStringList{"611", "611", "615", "615", "613"};
        QTest::newRow("no structure sheet")
            << 5 << "-Matshluti" << "" << "Villa: 1004 Enginn flipi heitir Matshluti" << QStringList{}
            << "Lestri hætt, ekkert vistað";
        QTest::newRow("an area that is no number")
            << 6 << "Rýmiseiningar!9!6!sextíu" << ""
            << "Rýmiseiningar, lína 9: Botnflötur (F9) er ekki tala: „sextíu“" << QStringList{}
            << "Lestri hætt, ekkert vistað";
        QTest::newRow("a share that is no number")
            << 5 << "Sameign_sumra!9!7!fjórðungur" << ""
            << "Sameign_sumra, lína 9: Eignar hlutur (G9) er ekki tala: „fjórðungur“" << QStringList{}
            << "Lestri hætt, ekkert vistað";
        // A letter the server's code page cannot carry would be stored as
        // "?": the book is refused, naming the letter, the sheet and the cell.
        const QStringList foreign{
            "Samantekt!8!3!Kőrösi|ő|Samantekt, reitur C8",
            "Sameign_sumra!9!5!Čapek|Č|Sameign_sumra, reitur E9",
            "Hæðir!10!2!Wałesa|ł|Hæðir, reitur B10",
            "Athugasemdir!8!1!Þak 東|東|Athugasemdir, reitur A8",
            "Athugasemdir!9!1!Gluggar \U0001F600|\U0001F600|Athugasemdir, reitur A9",
        };
        for (const QString& f : foreign) {
            const QStringList p = f.split(u'|');
            QTest::addRow("%s in a cell", qPrintable(p[1]))
                << 5 << p[0] << "" << QStringLiteral("Villa: 1004 Stafurinn %1 er ekki leyfður (flipi %2)").arg(p[1], p[2])
                << QStringList{} << "Lestri hætt, ekkert vistað";
        }
        QTest::newRow("emoji in a version-6 space")
            << 6 << "Rýmiseiningar!9!3!Stofa \U0001F600" << ""
            << "Villa: 1004 Stafurinn \U0001F600 er ekki leyfður (flipi Rýmiseiningar, reitur C9)" << QStringList{}
            << "Lestri hætt, ekkert vistað";
        QTest::newRow("second space refused")
            << 5 << "" << "614|^100350;02;B;B01;" << "sqlvilla 239" << QStringList{"614", "614"}
            << "Lestri hætt: rými B01 ekki vistað, né það sem á eftir kemur (sameign sumra, hæðir, "
               "athugasemdir, mannvirki, hlutfallstölur)";
        QTest::newRow("first floor refused")
            << 5 << "" << "613|^100350;02;;Matshluti;" << "sqlvilla 239" << upToFloors
            << "Lestri hætt: hæð Matshluti ekki vistað, né það sem á eftir kemur (athugasemdir, mannvirki, "
               "hlutfallstölur)";
        QTest::newRow("figures refused")
            << 5 << "" << "902|^100350;02;0102;" << "sqlvilla 239"
            << upToFloors + QStringList{"613", "613", "617", "617", "618", "902", "902"}
            << "Lestri hætt: hlutfallstölur 0102 ekki vistað";
    }
    void badBooks()
    {
        QFETCH(int, version);
        QFETCH(QString, change);
        QFETCH(QString, refused);
        QFETCH(QString, box);
        QFETCH(QStringList, sent);
        QFETCH(QString, status);
        Table t;
        QVERIFY(t.w);
        t.w->tabLysing->setCurrentIndex(3);
        Book k = version == 6 ? version6() : version5();
        if (change.startsWith(u'-')) {
            k.b.renameSheet(k.b.sheetIndex(change.mid(1)), QStringLiteral("Annað"));
        } else if (!change.isEmpty()) {
            const QStringList c = change.split(u'!');
            k.cell(c[0], c[1].toInt(), c[2].toInt(), c[3]);
        }
        if (!refused.isEmpty())
            QVERIFY(t.fx.server.script(
                onMatch(refused.section(u'|', 0, 0).toInt(), refused.section(u'|', 1)).error(239).text()));
        t.choose(std::move(k));
        t.fx.answerer.pushClick(Ok);
        const QStringList got = t.read();
        QCOMPARE(numbers(got), sent);
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        QCOMPARE(t.fx.answerer.shown().first().text, box);
        QCOMPARE(t.status(), status);
    }

    // Hostile books, past the reader's limits in a few hundred kilobytes at
    // most: entities referenced many times in a cell, a shared text and a
    // row's attribute, a declaration that declares nothing used, a row of
    // 100,000 attributes, elements nested 100,000 deep. Each is refused when it is opened, in
    // one box naming the limit, and nothing of it is stored. (Their time and
    // memory are korvale-bench's hostile-books line.)
    void hostileBooks_data()
    {
        QTest::addColumn<QString>("part"); // the part given the hostile text
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("named");
        const QByteArray entity = "<!DOCTYPE x [<!ENTITY a \"" + QByteArray(4096, 'a') + "\">]>";
        const QByteArray root = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        QByteArray cells;
        for (int r = 1; r <= 2000; ++r)
            cells += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
                     "\" t=\"inlineStr\"><is><t>" + QByteArray("&a;").repeated(8) + "</t></is></c></row>";
        const QString sheet = QStringLiteral("xl/worksheets/sheet2.xml");
        QTest::newRow("an entity in 2,000 cells")
            << sheet << entity + root + "<sheetData>" + cells + "</sheetData></worksheet>" << "<!DOCTYPE>";
        QTest::newRow("an entity in 10,000 shared texts")
            << QStringLiteral("xl/sharedStrings.xml")
            << entity + "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                   QByteArray("<si><t>&a;</t></si>").repeated(10000) + "</sst>"
            << "<!DOCTYPE>";
        QTest::newRow("an entity in a row's attribute")
            << sheet
            << entity + root + "<sheetData><row r=\"1\" ht=\"" + QByteArray("&a;").repeated(20000) +
                   "\"/></sheetData></worksheet>"
            << "<!DOCTYPE>";
        QTest::newRow("a declaration without entities")
            << sheet << "<!DOCTYPE worksheet>" + root + "<sheetData/></worksheet>" << "<!DOCTYPE>";
        QByteArray attributes = "<row r=\"1\"";
        for (int i = 0; i < 100000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("100,000 attributes on a row")
            << sheet << root + "<sheetData>" + attributes + "/></sheetData></worksheet>" << "fleiri en 64";
        QTest::newRow("100,000 elements deep")
            << sheet
            << root + "<sheetData/><extLst>" + QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000) +
                   "</extLst></worksheet>"
            << "dýpra en 256";
    }
    void hostileBooks()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, text);
        QFETCH(QString, named);
        Table t;
        QVERIFY(t.w);
        const QString path = t.fx.env.path(QStringLiteral("bok.xlsx"));
        t.choose(version5());
        auto entries = testing::zipEntries(path);
        QVERIFY(entries.contains(QStringLiteral("xl/worksheets/sheet2.xml")));
        entries[part] = text;
        if (part.endsWith(QLatin1String("sharedStrings.xml"))) {
            entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
                "</Relationships>",
                "<Relationship Id=\"rIdTextar\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
        }
        // The user saved the book over the one chosen, as hostile as it is.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testing::zipBytes(entries));
        f.close();
        QVERIFY(QFileInfo(path).size() < 512 * 1024);
        t.fx.answerer.pushClick(Ok);
        const QString before = t.w->sprEiningar[0]->GetText(2, 1);
        QCOMPARE(t.read(), QStringList());
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        // The box may break a long name of a file where it shows it.
        const QString box = QString(t.fx.answerer.shown().first().text).remove(QChar(0x200B));
        QVERIFY2(box.startsWith(QStringLiteral("Villa: 1004 Hlutinn ") + part) ||
                     box.startsWith(QStringLiteral("Villa: 1004 Merki í hlutanum ") + part) ||
                     box.startsWith(QStringLiteral("Villa: 1004 Einingar í hlutanum ") + part),
                 qPrintable(box));
        QVERIFY2(box.contains(named), qPrintable(box));
        QCOMPARE(t.w->sprEiningar[0]->GetText(2, 1), before);
    }

    // The parts the reader parses under names without ".xml", each made
    // hostile: a book refused where "&Opna Excel" opens it, or where "E&xcel
    // gögn" reads it again after the user saved it so, in one box naming the
    // part; nothing is sent or stored, and the window reads the next book.
    void hostilePartsUnderOtherNames_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("button"); // of Command1: 0 "&Opna Excel", 1 "E&xcel gögn"
        const QList<std::pair<QString, QString>> parts = {
            {"xl/worksheets/sheet2.xml", "xl/worksheets/sheet2.bin"},
            {"xl/sharedStrings.xml", "xl/strings"},
            {"xl/workbook.xml", "xl/book"},
            {"xl/styles.xml", "xl/styles"},
        };
        const QList<std::pair<QString, QString>> faults = {
            {"declaration", "<!DOCTYPE>"},
            {"attributes", "fleiri en 64"},
            {"nesting", "dýpra en 256"},
            {"encoding", "hvorki í UTF-8 né UTF-16"},
        };
        int button = 0;
        for (const auto& [part, name] : parts)
            for (const auto& [fault, named] : faults) {
                QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(fault),
                              button % 2 ? "E&xcel gögn" : "&Opna Excel")
                    << part << name << fault << named << button % 2;
                ++button;
            }
    }
    void hostilePartsUnderOtherNames()
    {
        QFETCH(QString, part);
        QFETCH(QString, name);
        QFETCH(QString, fault);
        QFETCH(QString, named);
        QFETCH(int, button);
        Table t;
        QVERIFY(t.w);
        const QString path = t.fx.env.path(QStringLiteral("bok.xlsx"));
        QVERIFY(!version5().save(path).isEmpty());
        auto entries = testing::zipEntries(path);
        if (part == QLatin1String("xl/sharedStrings.xml")) {
            entries[part] =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>Melavegur</t>"
                "</si></sst>";
            entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
                "</Relationships>",
                "<Relationship Id=\"rIdTextar\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
        }
        QVERIFY(entries.contains(part));
        testing::renamePart(entries, part, name);
        const QByteArray good = testing::zipBytes(entries);
        QVERIFY(Workbook::fromData(good, nullptr).isValid());
        entries[name] = testing::hostilePart(entries[name], fault);
        const auto write = [&path](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        if (button == 1)
            t.choosePath(path); // the book as it was when the user opened it
        write(testing::zipBytes(entries));
        QStringList titles;
        if (button == 0)
            t.fx.answerer.push(typeName(path, &titles));
        t.fx.answerer.pushClick(Ok);
        const QString before = t.w->sprEiningar[0]->GetText(2, 1);
        t.fx.server.clearReceived();
        QTest::mouseClick(t.w->Command1[button], Qt::LeftButton);

        QCOMPARE(sentWithoutSwitches(t.fx.server), QStringList());
        QCOMPARE(t.launched, QStringList());
        QCOMPARE(titles, button == 0 ? QStringList{QStringLiteral("Opna Skráningartöflu")} : QStringList());
        const QString box = QString(t.fx.answerer.shown().last().text).remove(QChar(0x200B));
        QVERIFY2(box.startsWith(QStringLiteral("Villa: 1004 ")) && box.contains(name) && box.contains(named),
                 qPrintable(box));
        QCOMPARE(t.w->sprEiningar[0]->GetText(2, 1), before);

        // The program goes on: the same book whole reads and is stored.
        write(good);
        t.choosePath(path);
        QVERIFY(!t.read().isEmpty());
        QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
    }

    // Books that are not this table's, not allowed or not computed are
    // refused before anything is sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("cell"); // "sheet!row!column!text"
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("launched");
        QTest::newRow("another parcel") << "Forsíða!8!5!100351"
                                        << "Ekki sama landeignanúmer 100351 og L100350" << "" << false;
        QTest::newRow("another part") << "Forsíða!9!5!1" << "Ekki sami matshluti" << "" << false;
        QTest::newRow("older version")
            << "Forsíða!21!1!Útgáfa 4.2" << "Ekki rétt útgáfa af excel-skjali.  Aðeins leyfð útgáfa 5.x eða nýrra"
            << "" << false;
        QTest::newRow("not computed") << "Forsíða!12!2!Í vinnslu"
                                      << "Reikna skjal, reyndu aftur þegar reikning er lokið" << "" << true;
        QTest::newRow("no such day") << "Forsíða!13!5!31.02.2025" << "Lestri hætt, ekkert vistað"
                                     << "Skráningardagsetning töflu, 31.02.2025 ekki í lagi, verður að lagfærast."
                                     << false;
        QTest::newRow("nothing chosen") << "" << ""
                                        << "Ekkert excelskjal opið eða hefur ekki verið valið" << false;
    }
    void refusals()
    {
        QFETCH(QString, cell);
        QFETCH(QString, status);
        QFETCH(QString, box);
        QFETCH(bool, launched);
        Table t;
        QVERIFY(t.w);
        if (!cell.isEmpty()) {
            const QStringList c = cell.split(u'!');
            Book k = version5();
            k.cell(c[0], c[1].toInt(), c[2].toInt(), c[3]);
            t.choose(std::move(k));
        }
        if (!box.isEmpty())
            t.fx.answerer.pushClick(Ok);
        const QString before = t.w->sprEiningar[0]->GetText(2, 1);
        QVERIFY(!before.isEmpty());
        QCOMPARE(t.read(), QStringList());
        if (!status.isEmpty())
            QCOMPARE(t.status(), status);
        if (!box.isEmpty()) {
            QCOMPARE(t.fx.answerer.shown().size(), 1);
            QCOMPARE(t.fx.answerer.shown().first().text, box);
        }
        QCOMPARE(t.launched.size(), launched ? 1 : 0);
        // Only a refused date comes after the spaces were emptied.
        QCOMPARE(t.w->sprEiningar[0]->GetText(2, 1).isEmpty(), box.startsWith(QStringLiteral("Skráningar")));
    }

    // A book not computed, on a machine where no program opens it: the box
    // says where the book is, the status what the user must do, since
    // nothing there will compute it.
    void notComputedAndNoProgram()
    {
        Table t;
        QVERIFY(t.w);
        Book k = version5();
        k.cell(QStringLiteral("Forsíða"), 12, 2, QStringLiteral("Í vinnslu"));
        t.choose(std::move(k));
        forms::setLaunchHandler([](const forms::LaunchRequest&) { return -1; });
        t.fx.answerer.pushClick(Ok);
        QCOMPARE(t.read(), QStringList());
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        QCOMPARE(t.fx.answerer.shown().first().text, forms::notOpenedText(t.fx.env.path(QStringLiteral("bok.xlsx"))));
        QCOMPARE(t.status(), QStringLiteral("Skjalið er óreiknað og ekkert forrit á tölvunni reiknar það. Opnið "
                                            "það í töflureikni, vistið það reiknað og lesið það svo aftur"));
    }

    // A version-6 book: no cover, the swapped columns, floors gathered from
    // the spaces (a floor met again adds to its first run), the structure's
    // windows and doors summed, figures after "Alls", the description last.
    void version6Read()
    {
        Table t;
        QVERIFY(t.w);
        t.w->tabLysing->setCurrentIndex(3);
        QVERIFY(!t.w->sprSumir->GetText(3, 1).isEmpty());
        t.choose(version6());
        const QStringList sent = t.read();
        QVERIFY2(!sent.isEmpty() && sent.last().startsWith(QStringLiteral("418 ")), qPrintable(sent.join(u'\n')));
        QCOMPARE(sent.filter(QStringLiteral("902 ")),
                 QStringList{QStringLiteral("902 100350;02;0101;25,5;30;44,5;1")});
        QCOMPARE(sent.filter(QStringLiteral("613 ")).size(), 3);

        const grid::SpreadGrid& ein = *t.w->sprEiningar[0];
        QCOMPARE(ein.GetText(14, 1), QStringLiteral("125,0"));
        QCOMPARE(ein.GetText(17, 1), QStringLiteral("1,00"));
        const grid::SpreadGrid& h = *t.w->sprHaed;
        QCOMPARE(h.MaxRows(), 4);
        QCOMPARE(column(h, 1, 3), (QStringList{"", "01", "02"}));
        QCOMPARE(column(h, 2, 3), (QStringList{"Matshluti", "1. Hæð", "2. Hæð"}));
        QCOMPARE(h.GetText(3, 2), QStringLiteral("90,0"));
        QCOMPARE(h.GetText(4, 2), QStringLiteral("225,0"));
        QCOMPARE(t.w->sprMannv->GetText(5, 1), QStringLiteral("5,5"));
        QCOMPARE(t.w->sprMannv->GetText(11, 1), QStringLiteral("5,0"));
        QCOMPARE(t.w->lysing->cmbUpph_v->currentText(), QStringLiteral("2: Olíukynding"));
        QCOMPARE(t.w->lysing->txtIFjhaed->text(), QStringLiteral("2"));
        QCOMPARE(t.w->lysing->txtIFjib->text(), QStringLiteral("3"));
        // The share's row was emptied before it was filled.
        QCOMPARE(t.w->sprSumir->GetText(3, 1), QString());
        QCOMPARE(t.w->sprSumir->GetText(2, 1), QStringLiteral("0101"));
        QCOMPARE(t.w->sprSumir->GetText(4, 1), QStringLiteral("0008"));
    }

    // Without "Alls" the figures are not read: the error box, no 902.
    void version6WithoutAlls()
    {
        Table t;
        QVERIFY(t.w);
        Book k = version6();
        k.cell(QStringLiteral("Hlutfallstölur"), 12, 2, QStringLiteral(" Alls"));
        t.choose(std::move(k));
        t.fx.answerer.pushClick(Ok);
        const QStringList sent = t.read();
        QVERIFY(sent.filter(QStringLiteral("902 ")).isEmpty());
        QVERIFY(sent.last().startsWith(QStringLiteral("418 ")));
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        QVERIFY(t.fx.answerer.shown().first().text.contains(QStringLiteral("Fann ekki Alls í Hlutfallstölur")));
    }

    // The shares are deleted only when their sheet was read: a missing
    // sheet keeps them (after its error box), an empty one clears them.
    void shares_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("no sheet") << false;
        QTest::newRow("empty sheet") << true;
    }
    void shares()
    {
        QFETCH(bool, sheet);
        Table t;
        QVERIFY(t.w);
        t.w->tabLysing->setCurrentIndex(3);
        Book k = version5();
        const int s = k.b.sheetIndex(QStringLiteral("Sameign_sumra"));
        if (sheet)
            k.b.clearContents(s, 1, 1, 20, 10);
        else
            k.b.renameSheet(s, QStringLiteral("Annað"));
        t.choose(std::move(k));
        if (!sheet)
            t.fx.answerer.pushClick(Ok);
        const QStringList sent = t.read();
        QCOMPARE(sent.filter(QStringLiteral("611 ")).size(), sheet ? 2 : 0);
        QCOMPARE(sent.filter(QStringLiteral("615 ")).size(), 0);
        QCOMPARE(t.w->sprSumir->GetText(2, 1).isEmpty(), sheet);
    }

    // The spaces sheet's ends: seven empty rows go on, the eighth ends;
    // "Athugasemdir" ends at once; rows that are no space are passed over;
    // one empty grid row follows the spaces.
    void spacesSheet_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("remarksRow");
        QTest::addColumn<QStringList>("spaces");
        QTest::newRow("seven empty rows") << 7 << false << QStringList{"0001", "0002", "B01"};
        QTest::newRow("eight empty rows") << 8 << false << QStringList{"0001"};
        QTest::newRow("remarks row") << 0 << true << QStringList{"0001"};
    }
    void spacesSheet()
    {
        QFETCH(int, gap);
        QFETCH(bool, remarksRow);
        QFETCH(QStringList, spaces);
        Book k;
        const QString s = QStringLiteral("Samantekt");
        k.row(s, 8, space("A", "0001")).row(s, 9, space("AB", "0009")).row(s, 10, space("D", "0008"));
        int r = 11;
        if (remarksRow)
            k.cell(s, r++, 3, QStringLiteral("Athugasemdir"));
        r += gap;
        k.row(s, r, space("C", "0002")).row(s, r + 1, space("E", "B1"));
        SheetLink l(std::move(k), s);
        grid::SpreadGrid g(nullptr);
        g.setMaxCols(18);
        g.setMaxRows(2);
        QCOMPARE(regtable::lesaRymi(l.link, g, 5), int(spaces.size()));
        QCOMPARE(g.MaxRows(), int(spaces.size()) + 1);
        QCOMPARE(column(g, 2, int(spaces.size())), spaces);
    }

    // The floors of the spaces and their names.
    void floorNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("floor");
        QTest::addColumn<QString>("name");
        QTest::newRow("basement") << "00" << 0 << "Kjallari";
        QTest::newRow("second") << "02" << 2 << "2. Hæð";
        QTest::newRow("K1") << "K1" << 0 << "Kjallari";
    }
    void floorNames()
    {
        QFETCH(QString, code);
        QFETCH(int, floor);
        QFETCH(QString, name);
        regtable::clshaedir h{.haedkodi = code};
        regtable::SetjaHaedarheiti(h);
        QCOMPARE(h.haed, floor);
        QCOMPARE(h.lysing, name);
    }

    // The figures' first row by the cover's parameter.
    void figuresStart_data()
    {
        QTest::addColumn<int>("p");
        QTest::addColumn<QString>("first");
        QTest::newRow("E10 3") << 3 << "0011";
        QTest::newRow("E10 empty") << 1 << "0009";
    }
    void figuresStart()
    {
        QFETCH(int, p);
        QFETCH(QString, first);
        Table t;
        QVERIFY(t.w);
        Book k = version5();
        const QString h = QStringLiteral("Hlutfallstölur");
        k.b.clearContents(k.b.sheetIndex(h), 1, 1, 30, 10);
        for (int r = 9; r <= 12; ++r)
            k.row(h, r, {"", QStringLiteral("00%1").arg(r, 2, 10, QChar(u'0')), "", "", "", "", "1", "2", "3"});
        t.choose(std::move(k));
        t.fx.server.clearReceived();
        t.w->LesaHlutfallstolur(QString(), 1, p);
        const QStringList sent = sentWithoutSwitches(t.fx.server);
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first(), QStringLiteral("902 100350;02;%1;1;2;3;1").arg(first));
    }

    // The room counts: "0101A" matches the grid's 0101; "Vaskar" gets the
    // sum of the toilets and the basins; the grid ends one row past the
    // sheet's spaces.
    void roomCounts()
    {
        Table t;
        QVERIFY(t.w);
        Book k = version5();
        const QString e = QStringLiteral("Einingar");
        QStringList row(30);
        row[1] = QStringLiteral("0101A");
        for (int c = 21; c <= 30; ++c)
            row[c - 1] = QString::number(c - 20);
        k.row(e, 8, row).row(e, 9, {"", "7777"});
        t.choose(std::move(k));
        t.w->LesaEiningarUrExcel(QString(), 1);
        const grid::SpreadGrid& g = *t.w->sprRlys;
        QCOMPARE(g.GetText(1, 1), QStringLiteral("0101"));
        QCOMPARE(column(g, 9, 1), QStringList{"1"});
        QCOMPARE(g.GetText(15, 1), QStringLiteral("6"));
        QCOMPARE(g.GetText(17, 1), QStringLiteral("8"));
        QCOMPARE(g.GetText(18, 1), QStringLiteral("17"));
        QCOMPARE(g.MaxRows(), 3);
    }
};

QTEST_MAIN(TestWorkbookReader)
#include "tst_workbookreader.moc"
