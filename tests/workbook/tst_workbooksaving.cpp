// What the workbook module writes: a new book, a template written under a
// new name, and copies that read back the same, or are refused before they
// are written.
#include "workbooktestbooks.h"

namespace {

// Hashes a file's whole contents, so that two calls with equal results show that the file's bytes
// did not change between them. templateCopy calls it before the template is opened and again after
// the copy is saved.
QByteArray sha(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row and takes the row's values with
// QFETCH. Every test makes its own books and its own TestEnvironment, so none leans on what
// another wrote, and they may run alone or in another order.
class TestWorkbookSaving : public QObject {
    Q_OBJECT
private slots:
    // A new book written and read again by both readers.
    void newBookRoundTrip()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        // Sheets count from 0, rows and columns from 1: (0, 1, 1) is A1 of the first sheet. The
        // text holds <, &, > and quotes, which have to be escaped in XML on the way out and come
        // back as they were.
        QVERIFY(b.setText(0, 1, 1, QStringLiteral("Heiti <&> \"x\"")));
        QVERIFY(b.setNumber(0, 2, 1, 12.5, QStringLiteral("#,##0.0")));
        QVERIFY(b.setDate(0, 3, 1, QDateTime(QDate(2025, 5, 17), QTime(10, 30)),
                          QStringLiteral("dd/mm/yyyy hh:mm:ss")));
        // The formula is given with its leading "=" and read back below without it, which is also
        // how the file format holds it.
        QVERIFY(b.setFormula(0, 4, 1, QStringLiteral("=SUM(A2:A3)")));
        // One column past the last is refused with false rather than moved to the nearest column
        // or dropped in silence.
        QVERIFY(!b.setText(0, 1, workbook::kWorkbookMaxColumns + 1, QStringLiteral("x")));
        b.setColumnHidden(0, 3, true);
        b.setColumnWidth(0, 2, 20);
        // A new book has one sheet already, so the added one gets index 1. The check of
        // activeSheet() after reading rests on that.
        const int second = b.addSheet(QStringLiteral("Annað"));
        QVERIFY(b.setText(second, 2, 2, QStringLiteral("y")));
        b.setActiveSheet(second);
        const QString path = env.path(QStringLiteral("ny.xlsx"));
        WorkbookError e;
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        // Never over a file.
        QVERIFY(!b.save(path, &e));
        // The second save names a path that now exists. With the overwrite argument left out, the
        // save fails with the file error's number; sheetsAddedInTwoSavesKeepTheirCells passes true
        // there to write over a book.
        QCOMPARE(e.number, workbook::kWorkbookFileError);

        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.displayText(0, 1, 1), QStringLiteral("Heiti <&> \"x\""));
        // The format's code is kept with its decimal point, as the file format wants it, while the
        // shown text has a decimal comma: 12.5 under "#,##0.0" shows as "12,5".
        QCOMPARE(r.displayText(0, 2, 1), QStringLiteral("12,5"));
        QCOMPARE(r.numberFormat(0, 2, 1), QStringLiteral("#,##0.0"));
        // The time was set without seconds, but the format asks for them, so they show as 00.
        QCOMPARE(r.displayText(0, 3, 1), QStringLiteral("17/05/2025 10:30:00"));
        QCOMPARE(r.cell(0, 4, 1).formula, QStringLiteral("SUM(A2:A3)"));
        QVERIFY(r.columnHidden(0, 3));
        QCOMPARE(r.columnWidth(0, 2), 20.0);
        QCOMPARE(r.activeSheet(), 1);
        QCOMPARE(r.displayText(1, 2, 2), QStringLiteral("y"));
        // This attribute tells a spreadsheet program to calculate every formula when it loads the
        // book. A4 was given a formula and no value, so without it a program could show a stale or
        // empty result.
        QVERIFY(QString::fromUtf8(testing::zipEntries(path).value(QStringLiteral("xl/workbook.xml")))
                    .contains(QStringLiteral("fullCalcOnLoad=\"1\"")));

        // Written again with one cell changed: the cells kept as they were
        // come through whole, after texts with letters beyond ASCII too.
        Workbook again = Workbook::open(path, &e);
        // The accented letters take two bytes each in UTF-8. A copy that counted characters where
        // bytes are meant would cut the kept cells after them at the wrong place, and the next two
        // saves would show it.
        QVERIFY(again.setText(0, 1, 2, QStringLiteral("Hæð ðþæö")));
        QVERIFY(again.setText(0, 2, 3, QStringLiteral("ný")));
        const QString path2 = env.path(QStringLiteral("aftur.xlsx"));
        QVERIFY2(again.save(path2, &e), qPrintable(e.description));
        Workbook third = Workbook::open(path2, &e);
        // E5 lies outside the block compared below (A1 to C3). It gives the third save a change to
        // write while the cells under test stay as they were read.
        QVERIFY(third.setNumber(0, 5, 5, 1));
        const QString path3 = env.path(QStringLiteral("þriðja.xlsx"));
        QVERIFY2(third.save(path3, &e), qPrintable(e.description));
        const Workbook last = Workbook::open(path3, &e);
        QVERIFY2(last.isValid(), qPrintable(e.description));
        // rangeText puts a tab between columns and ends every row, the last one too, with CR LF.
        // Three columns thus give two tabs a row, also where cells are empty: row 2 is "12,5",
        // nothing, "ný".
        QCOMPARE(last.rangeText(0, 1, 1, 3, 3),
                 QStringLiteral("Heiti <&> \"x\"\tHæð ðþæö\t\r\n12,5\t\tný\r\n17/05/2025 10:30:00\t\t\r\n"));
        QCOMPARE(last.cell(0, 4, 1).formula, QStringLiteral("SUM(A2:A3)"));

        // The skip stands after the checks with the module's own reader, so those have run even
        // where openpyxl is missing. What follows has a second, independent reader confirm the
        // first file, so that a mistake shared by writer and reader does not go unseen.
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        QString error;
        const QString dump =
            QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {path}, &error));
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        QVERIFY(dump.contains(QStringLiteral("A1 'Heiti <&> \"x\"' General")));
        QVERIFY(dump.contains(QStringLiteral("A2 12.5 #,##0.0")));
        QVERIFY(
            dump.contains(QStringLiteral("A3 datetime.datetime(2025, 5, 17, 10, 30) dd/mm/yyyy hh:mm:ss")));
        // openpyxl gives formulas with the "=" that the file leaves out, so the text differs here
        // from the cell's formula checked above.
        QVERIFY(dump.contains(QStringLiteral("A4 '=SUM(A2:A3)'")));
        QVERIFY(dump.contains(QStringLiteral("hidden C")));
        // The sheet's heading and its first cell are matched together, which shows that B2 went to
        // the second sheet and that nothing is listed before it.
        QVERIFY(dump.contains(QStringLiteral("sheet Annað\nB2 'y'")));
    }

    // A template's copy: what was not changed comes through as it was.
    void templateCopy()
    {
        // Here the skip comes first: the template itself is made by a Python script, so without
        // openpyxl there is nothing to test.
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        TestEnvironment env;
        const QString templ =
            pythonBook(env, QStringLiteral("templatebook.py"), QStringLiteral("sniðmát.xlsm"));
        // Taken before the book is opened, so that the comparison after the save covers both the
        // reading and the writing.
        const QByteArray before = sha(templ);
        const auto original = testing::zipEntries(templ);
        // The template must have a calculation chain to begin with. Otherwise the checks below
        // that the copy has none would pass without showing anything.
        QVERIFY(original.contains(QStringLiteral("xl/calcChain.xml")));

        WorkbookError e;
        Workbook b = Workbook::open(templ, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // The two indices are used again on the saved copy, so the checks there also need the
        // sheets to have kept their order.
        const int cover = b.sheetIndex(QStringLiteral("Forsíða"));
        const int floors = b.sheetIndex(QStringLiteral("hæðir"));
        QCOMPARE(b.displayText(cover, 21, 1), QStringLiteral("Útgáfa 5.1"));
        QVERIFY(b.setText(cover, 6, 5, QStringLiteral("Melavegur 3")));
        QVERIFY(b.setNumber(floors, 8, 3, 0.125, QStringLiteral("0.0%")));
        // The arguments are first row, first column, last row, last column: A11 to B15. Row 10,
        // just above, must keep its number and formula, which is checked after the copy is read.
        QVERIFY(b.clearContents(floors, 11, 1, 15, 2));
        b.setActiveSheet(cover);
        const QString written = env.path(QStringLiteral("skráning.xlsm"));
        QVERIFY2(b.save(written, &e), qPrintable(e.description));
        QCOMPARE(sha(templ), before);

        const auto copy = testing::zipEntries(written);
        // The macros and the document's properties are not touched by any change made here, so
        // their bytes have to be the same in the copy as in the template.
        QCOMPARE(copy.value(QStringLiteral("xl/vbaProject.bin")),
                 original.value(QStringLiteral("xl/vbaProject.bin")));
        QCOMPARE(copy.value(QStringLiteral("docProps/core.xml")),
                 original.value(QStringLiteral("docProps/core.xml")));
        // The calculation chain lists the cells that hold formulas. After cells are changed or
        // cleared it may name a cell that has none, so the copy goes without it; a spreadsheet
        // program can build it again.
        QVERIFY(!copy.contains(QStringLiteral("xl/calcChain.xml")));
        // With the part gone, its content type and its relationship must go too, or they would
        // point at a part that is not in the container.
        QVERIFY(!copy.value(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
        QVERIFY(!copy.value(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
        // Taking out the chain's relationship must leave the others in the same file. Without this
        // one the macros' part would be in the container with nothing leading to it.
        QVERIFY(copy.value(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("vbaProject.bin"));
        QVERIFY(copy.value(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));

        const Workbook r = Workbook::open(written, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.displayText(cover, 6, 5), QStringLiteral("Melavegur 3"));
        // The percent format multiplies by a hundred for showing: 0.125 under "0.0%" gives
        // "12,5%", while the stored number stays 0.125, as the dump shows further down.
        QCOMPARE(r.displayText(floors, 8, 3), QStringLiteral("12,5%"));
        QCOMPARE(r.displayText(floors, 10, 1), QStringLiteral("10"));
        QCOMPARE(r.cell(floors, 10, 2).formula, QStringLiteral("A10*2"));
        // Two of the five cleared rows, two columns wide: one tab and a CR LF for each row, with
        // nothing between them.
        QCOMPARE(r.rangeText(floors, 11, 1, 12, 2), QStringLiteral("\t\r\n\t\r\n"));
        QCOMPARE(r.cell(cover, 5, 2).formula, QStringLiteral("SUM(B3:B4)"));

        // The readers' link sees the written texts.
        workbook::WorkbookLink link;
        // The order matters: the book is opened by a command on the System topic, and after that
        // the link is opened anew with one of its sheets as the topic. A request before that would
        // have no sheet to answer for.
        QVERIFY(link.open(QStringLiteral("Excel|System")));
        QVERIFY(link.execute(QStringLiteral("[Open(\"%1\")]").arg(written)));
        QVERIFY(link.open(QStringLiteral("Excel|Forsíða")));
        // Cells are named by row and column number here: R6C5 is E6, the cell written above. The
        // answer ends with CR LF even for a single cell.
        QVERIFY(link.request(QStringLiteral("R6C5:R6C5")));
        QCOMPARE(link.text(), QStringLiteral("Melavegur 3\r\n"));

        QString error;
        const QString dump =
            QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {written}, &error));
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        // setText was given no format, so the cell keeps the template's own style, bold included.
        QVERIFY(dump.contains(QStringLiteral("E6 'Melavegur 3' General bold")));
        QVERIFY(dump.contains(QStringLiteral("C8 0.125 0.0%")));
        // The space after A11 ends the reference, so that a cell such as A110 would not be taken
        // for it.
        QVERIFY(!dump.contains(QStringLiteral("A11 ")));
        QVERIFY(dump.contains(QStringLiteral("B5 '=SUM(B3:B4)'")));
    }

    // A formula filled over cells is written once, in its first cell, and
    // shared by the others. Writing or clearing that first cell (as the
    // writer does to a template's rows) must leave the others their
    // formulas, each with its references moved to its own place.
    void sharedFormulaFirstCellChanged_data()
    {
        // The formula of the first cell, C2, is the one in the file. The followers are what C3, D2
        // and D3 must hold after C2 has been changed and the book saved.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("followers"); // C3, D2, D3
        const QStringList changes{"clear", "number", "text"};
        // Three ways to change the first cell, each with two formulas, give six rows. Clearing, a
        // number and a text all take the formula away, and the followers must come out the same
        // whichever it was.
        for (const QString& change : changes) {
            // With no $ both parts of a reference move: from C2 to C3 is one row down, so B2
            // becomes B3; to D2 is one column right, so B2 becomes C2; D3 gets both, C3.
            QTest::addRow("%s, relative", qPrintable(change))
                << change << "B2*2" << QStringList{"B3*2", "C2*2", "C3*2"};
            // A $ holds the part after it in place. $B$2 stays everywhere, while $A1 moves by rows
            // alone: $A2 in C3 and D3, still $A1 in D2. The range's far end, B2, moves both ways,
            // so the range grows.
            QTest::addRow("%s, fixed", qPrintable(change))
                << change << "SUM($B$2:B2)*$A1"
                << QStringList{"SUM($B$2:B3)*$A2", "SUM($B$2:C2)*$A1", "SUM($B$2:C3)*$A2"};
        }
        // Three things that look alike and must be told apart: C2 after a quoted sheet name is a
        // reference and moves, "B2" in quotes is text and stays, and LOG10 has the shape of a
        // cell's name but is a function because a parenthesis follows.
        QTest::newRow("another sheet, a text, a function")
            << "clear"
            << "'Hæðir og ris'!C2&\"B2\"&LOG10(B2)"
            << QStringList{"'Hæðir og ris'!C3&\"B2\"&LOG10(B3)", "'Hæðir og ris'!D2&\"B2\"&LOG10(C2)",
                           "'Hæðir og ris'!D3&\"B2\"&LOG10(C3)"};
        // A range of whole rows moves only when the formula goes down, one of whole columns only
        // when it goes sideways: C3 gets 3:3 with B:B, D2 gets 2:2 with C:C.
        QTest::newRow("whole rows and columns")
            << "clear"
            << "SUM(2:2)+SUM(B:B)"
            << QStringList{"SUM(3:3)+SUM(B:B)", "SUM(2:2)+SUM(C:C)", "SUM(3:3)+SUM(C:C)"};
        // 1048576 is a sheet's last row and XFD its last column. One row down, A1048576 falls off
        // and becomes #REF! while XFD1 becomes XFD2; one column right it is the other way round;
        // D3 loses both.
        QTest::newRow("moved off the sheet")
            << "clear"
            << "A1048576+XFD1" << QStringList{"#REF!+XFD2", "B1048576+#REF!", "#REF!+#REF!"};
        // A range whose far end is longer than a column's letters or a
        // row's digits is no reference: it stays as it was written.
        QTest::newRow("a range's end too long to be a reference")
            << "clear" << "SUM(A:GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)+SUM(2:99999999999)"
            << QStringList(3, "SUM(A:GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)+SUM(2:99999999999)");
    }

    void sharedFormulaFirstCellChanged()
    {
        QFETCH(QString, change);
        QFETCH(QString, formula);
        QFETCH(QStringList, followers);
        // The formula goes into XML written by hand. The & and the quotes in one of the rows would
        // break or change it unescaped.
        const QByteArray f = formula.toHtmlEscaped().toUtf8();
        // C2 holds the formula's text and the range it covers, C2:D3. The other three cells carry
        // just the number of the shared formula, si="0", so what they calculate can be known only
        // through C2. The values stand for the last calculation's results.
        const QByteArray cells =
            "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c r=\"C2\"><f t=\"shared\" ref=\"C2:D3\" si=\"0\">" + f +
            "</f><v>2</v></c><c r=\"D2\"><f t=\"shared\" si=\"0\"/><v>2</v></c></row>"
            "<row r=\"3\"><c r=\"B3\"><v>2</v></c><c r=\"C3\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"
            "<c r=\"D3\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>";
        WorkbookError e;
        Workbook b =
            Workbook::fromData(testing::zipBytes(bookWithCells({QStringLiteral("Gögn")}, {cells})), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // The first cell must read as the formula in the table before it is changed; otherwise a
        // failure further down could come from the reading and not from the change.
        QCOMPARE(b.cell(0, 2, 3).formula, formula);
        if (change == QLatin1String("clear"))
            QVERIFY(b.clearContents(0, 2, 3, 2, 3));
        else if (change == QLatin1String("number"))
            QVERIFY(b.setNumber(0, 2, 3, 7));
        else
            QVERIFY(b.setText(0, 2, 3, QStringLiteral("Matshluti")));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("deilt.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));

        // With its first cell changed the formula can no longer be shared from there. A follower
        // left with t="shared" would refer to a formula that is nowhere in the sheet, so each one
        // has to be written with a text of its own.
        QVERIFY(!testing::zipEntries(path)
                     .value(QStringLiteral("xl/worksheets/sheet1.xml"))
                     .contains("t=\"shared\""));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.cell(0, 2, 3).formula, QString());
        // Listed in the table's order: C3, D2, D3.
        QCOMPARE((QStringList{r.cell(0, 3, 3).formula, r.cell(0, 2, 4).formula, r.cell(0, 3, 4).formula}),
                 followers);
        // The values they showed stay until the book is calculated.
        QCOMPARE(r.displayText(0, 3, 4), QStringLiteral("4"));
    }

    // A renamed sheet takes the names, formulas and the book's title list
    // that refer to it along, as it does in a spreadsheet program.
    void renamedSheetFollowed()
    {
        // The sheet "Samtals" has four cases: a plain formula naming two sheets, a shared formula
        // that names the sheet in lower case, its follower in B2 with no text, and a text in
        // quotes that looks like a reference. A rename must change the first three and leave the
        // last.
        const QByteArray samtals =
            "<row r=\"1\"><c r=\"A1\"><f>SUM(Gögn!B2:B5)+Annað!A1</f><v>0</v></c>"
            "<c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" si=\"0\">gögn!A1*2</f><v>0</v></c>"
            "<c r=\"C1\" t=\"str\"><f>\"Gögn!A1\"</f><v>Gögn!A1</v></c></row>"
            "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row>";
        auto entries =
            bookWithCells({QStringLiteral("Gögn"), QStringLiteral("Samtals"), QStringLiteral("Annað")},
                          {"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", samtals});
        QByteArray& book = entries[QStringLiteral("xl/workbook.xml")];
        // Three names: one that refers to the sheet bare, one that belongs to it and quotes it
        // without need, and one for another sheet, which must come out unchanged.
        book.replace("</sheets>",
                     "</sheets><definedNames><definedName name=\"Svid\">Gögn!$A$1:$B$4</definedName>"
                     "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'Gögn'!$A$1:$C$9"
                     "</definedName><definedName name=\"Annad\">Annað!$A$1</definedName></definedNames>");
        // The list of titles has the three sheets and one defined name, written with its sheet in
        // front: "Gögn!Svid". "Worksheets" is a heading in the same kind of element and no title,
        // so the rename must pass it by.
        entries[QStringLiteral("docProps/app.xml")] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Properties xmlns=\"http://schemas.openxmlformats.org/"
            "officeDocument/2006/extended-properties\" "
            "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/docPropsVTypes\"><HeadingPairs><vt:vector size=\"2\" "
            "baseType=\"variant\"><vt:variant><vt:lpstr>"
            "Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>3</vt:i4></vt:variant></vt:vector></"
            "HeadingPairs>"
            "<TitlesOfParts><vt:vector size=\"4\" "
            "baseType=\"lpstr\"><vt:lpstr>Gögn</vt:lpstr><vt:lpstr>Samtals"
            "</vt:lpstr><vt:lpstr>Annað</vt:lpstr><vt:lpstr>Gögn!Svid</vt:lpstr></vt:vector></TitlesOfParts>"
            "</Properties>";
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // The new name has spaces in it. Where it stands in a reference it therefore needs quotes
        // that the old name did without, so replacing the name alone would give formulas that
        // cannot be read.
        QVERIFY(b.renameSheet(0, QStringLiteral("Gögn og tölur")));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("nafn.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));

        const auto saved = testing::zipEntries(path);
        const QString names = QString::fromUtf8(saved.value(QStringLiteral("xl/workbook.xml")));
        QVERIFY2(names.contains(
                     QStringLiteral("<definedName name=\"Svid\">'Gögn og tölur'!$A$1:$B$4</definedName>")),
                 qPrintable(names));
        QVERIFY(names.contains(QStringLiteral(">'Gögn og tölur'!$A$1:$C$9</definedName>")));
        QVERIFY(names.contains(QStringLiteral("<definedName name=\"Annad\">Annað!$A$1</definedName>")));
        const QString titles = QString::fromUtf8(saved.value(QStringLiteral("docProps/app.xml")));
        // As a sheet's title the new name stands bare, but in front of a defined name it is part
        // of a reference and gets its quotes.
        QVERIFY2(titles.contains(
                     QStringLiteral("<vt:lpstr>Gögn og tölur</vt:lpstr><vt:lpstr>Samtals</vt:lpstr>"
                                    "<vt:lpstr>Annað</vt:lpstr><vt:lpstr>'Gögn og tölur'!Svid</vt:lpstr>")),
                 qPrintable(titles));
        QVERIFY(titles.contains(QStringLiteral("<vt:lpstr>Worksheets</vt:lpstr>")));

        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.sheetNames(), (QStringList{"Gögn og tölur", "Samtals", "Annað"}));
        QCOMPARE(r.cell(1, 1, 1).formula, QStringLiteral("SUM('Gögn og tölur'!B2:B5)+Annað!A1"));
        // Sheet names are compared without regard to case, so "gögn" in the formula follows the
        // rename as well.
        QCOMPARE(r.cell(1, 1, 2).formula, QStringLiteral("'Gögn og tölur'!A1*2"));
        // B2 has no text of its own in the file. Its formula is B1's moved one row down, A1 to A2,
        // and the new sheet name has to reach it too.
        QCOMPARE(r.cell(1, 2, 2).formula, QStringLiteral("'Gögn og tölur'!A2*2"));
        // A text that only looks like a reference is a text.
        QCOMPARE(r.cell(1, 1, 3).formula, QStringLiteral("\"Gögn!A1\""));
    }

    // A sheet added to a book that was saved with a sheet added before keeps
    // a relationship of its own: with the earlier one's id the two sheets
    // would read as one part, and the first sheet's cells would be lost.
    void sheetsAddedInTwoSavesKeepTheirCells()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        // The index is checked, not assumed, because the text that follows is written to sheet 1
        // by number.
        QCOMPARE(b.addSheet(QStringLiteral("Annað")), 1);
        QVERIFY(b.setText(1, 1, 1, QStringLiteral("fyrst")));
        const QString path = env.path(QStringLiteral("bok.xlsx"));
        WorkbookError e;
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        Workbook again = Workbook::open(path, &e);
        QVERIFY2(again.isValid(), qPrintable(e.description));
        QCOMPARE(again.addSheet(QStringLiteral("Þriðja")), 2);
        QVERIFY(again.setText(2, 1, 1, QStringLiteral("síðan")));
        // The third argument lets the save replace the file, here the same one the book was read
        // from.
        QVERIFY2(again.save(path, &e, true), qPrintable(e.description));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.sheetNames(), (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Annað"), QStringLiteral("Þriðja")}));
        // Both added sheets are checked for their own text. If they shared a relationship, the two
        // would give the same cells, and one of these lines would fail.
        QCOMPARE(r.cell(1, 1, 1).text, QStringLiteral("fyrst"));
        QCOMPARE(r.cell(2, 1, 1).text, QStringLiteral("síðan"));
    }

    // What the writer writes it reads back to the same sheets, names and
    // cells: a "sheet" elsewhere than the book's list of sheets is none of
    // them, and a namespace an attribute needs stays declared. (The first
    // two are the fuzz target's reduced inputs.)
    void copyReadsBackTheSame_data()
    {
        // A row swaps one piece of a part's XML for another before the book is read. The last
        // column is the list of sheet names the reader must then give.
        QTest::addColumn<QByteArray>("from"); // replaced in the book's parts ...
        QTest::addColumn<QByteArray>("to");   // ... by this
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("sheets");
        const QString book = QStringLiteral("xl/workbook.xml");
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        // The sheet loses its name attribute altogether. It is still one sheet, read with an empty
        // name, and it can be renamed like any other.
        QTest::newRow("unnamed sheets, one in a name")
            << QByteArray("<sheet name=\"Gögn\" ") << QByteArray("<sheet ") << book << QStringList{QString()};
        // The element inside the defined name has a name, an id and a relationship like a real
        // sheet's. A reader that took every "sheet" element would find two; the expected list has
        // one.
        QTest::newRow("a sheet inside a defined name")
            << QByteArray("</sheets>")
            << QByteArray("</sheets><definedNames><definedName name=\"x\"><sheet name=\"Falinn\" sheetId=\"9\" "
                          "r:id=\"rId1\"/>Gögn!A1</definedName></definedNames>")
            << book << QStringList{QStringLiteral("Gögn")};
        // The prefixed name belongs to another namespace and comes first. The sheet's name must
        // still be the plain attribute, and the prefix must stay declared when the list of sheets
        // is written anew.
        QTest::newRow("a prefix declared on the sheet")
            << QByteArray("<sheet name=\"Gögn\" ")
            << QByteArray("<sheet xmlns:p=\"urn:korvale:prufa\" p:name=\"Annað\" name=\"Gögn\" ") << book
            << QStringList{QStringLiteral("Gögn")};
        QTest::newRow("a prefix declared on the list of sheets")
            << QByteArray("<sheets>") << QByteArray("<sheets xmlns:q=\"urn:korvale:prufa\">") << book
            << QStringList{QStringLiteral("Gögn")};
        QTest::newRow("a prefix declared on the list of cells")
            << QByteArray("<sheetData>") << QByteArray("<sheetData xmlns:q=\"urn:korvale:prufa\">") << sheet
            << QStringList{QStringLiteral("Gögn")};
        // The row both declares the prefix and uses it, in an attribute with letters beyond ASCII.
        // Writing the row without its declaration would leave XML that does not parse.
        QTest::newRow("a prefix declared on a row")
            << QByteArray("<row r=\"2\">") << QByteArray("<row r=\"2\" xmlns:w=\"urn:korvale:prufa\" w:hæð=\"3\">")
            << sheet << QStringList{QStringLiteral("Gögn")};
    }
    void copyReadsBackTheSame()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, part);
        QFETCH(QStringList, sheets);
        // A1 carries an attribute with the prefix q, which nothing declares yet. Until a
        // declaration is added below, the sheet is not well formed as namespaced XML.
        auto entries = bookWithCells({QStringLiteral("Gögn")},
                                     {"<row r=\"1\"><c r=\"A1\" q:x=\"1\"><v>1</v></c></row>"
                                      "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>Hús</t></is></c></row>"});
        QByteArray& cells = entries[QStringLiteral("xl/worksheets/sheet1.xml")];
        // The first cell's attribute needs its namespace: on the list of
        // cells in one row, and on the root in the others.
        if (!to.contains("<sheetData"))
            cells.replace("<worksheet ", "<worksheet xmlns:q=\"urn:korvale:prufa\" ");
        // replace() does nothing when the piece is not found. Without this check a change in the
        // helper's XML would leave the row testing an ordinary book.
        QVERIFY(entries[part].contains(from));
        entries[part].replace(from, to);
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.sheetNames(), sheets);
        // A change to the sheets and to the cells, so that both are written anew.
        QVERIFY(b.renameSheet(0, QStringLiteral("Nýtt")));
        QVERIFY(b.setText(0, 3, 1, QStringLiteral("Viðbót")));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("afrit.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        // Exactly one sheet under its new name: nothing that only resembled a sheet has become one
        // in the copy.
        QCOMPARE(r.sheetNames(), QStringList{QStringLiteral("Nýtt")});
        // A1 and B2 were left alone, so reading them back shows that the kept cells and the
        // prefixes they need came through; A3 is the one added.
        QCOMPARE(r.cell(0, 1, 1).number, 1.0);
        QCOMPARE(r.cell(0, 2, 2).text, QStringLiteral("Hús"));
        QCOMPARE(r.cell(0, 3, 1).text, QStringLiteral("Viðbót"));
    }

    // A changed sheet goes into the container a piece at a time: a sheet
    // of many pieces reads back whole, the bytes kept as read (cells between
    // the changed ones, a long list after the cells) come through as they
    // were, and the part's header gives its size, with no zip64 record
    // (which some spreadsheet programs refuse in a book of ordinary size).
    void sheetInPieces_data()
    {
        QTest::addColumn<int>("keptRows"); // rows of the book as read, each left as it is
        QTest::addColumn<int>("merged");   // merged ranges after the cells, left as they are
        QTest::addColumn<int>("newRows");  // rows written after them
        QTest::newRow("a new book of many pieces") << 0 << 0 << 6000;
        // Here nearly all of the sheet is bytes that must pass unchanged: rows before the written
        // ones and a list after them, with 40 new rows in between.
        QTest::newRow("kept rows and a long list after the cells") << 4000 << 4000 << 40;
    }
    void sheetInPieces()
    {
        QFETCH(int, keptRows);
        QFETCH(int, merged);
        QFETCH(int, newRows);
        QByteArray kept;
        // The same bytes are put into the book and looked for in the saved part, so they are built
        // once and kept. arg() fills every %1 in the text: row 7 gets the references A7 and B7 and
        // the number 7.5.
        for (int r = 1; r <= keptRows; ++r)
            kept += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>Eldri lína %1</t></is></c>"
                                   "<c r=\"B%1\"><v>%1.5</v></c></row>")
                        .arg(r)
                        .toUtf8();
        QByteArray tail;
        // A list of no merged cells is left out altogether, so the tail is empty in that row and
        // the check on the part's end then asks for the closing tag alone.
        if (merged > 0) {
            tail = QByteArrayLiteral("<mergeCells count=\"") + QByteArray::number(merged) + "\">";
            // The merges take columns C and D, which no row of this test writes, so they do not
            // meet the cells set below.
            for (int m = 1; m <= merged; ++m)
                tail += "<mergeCell ref=\"C" + QByteArray::number(m) + ":D" + QByteArray::number(m) + "\"/>";
            tail += "</mergeCells>";
        }
        auto entries = bookWithCells({QStringLiteral("Gögn")}, {kept});
        const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
        // The merged ranges belong after the list of cells in a sheet's part, so they are put in
        // right behind its end tag.
        entries[sheetPart].replace("</sheetData>", "</sheetData>" + tail);
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // New rows follow the kept ones: with 4000 kept they are 4001 to 4040, in a new book 1 to
        // 6000.
        for (int i = 1; i <= newRows; ++i) {
            const int r = keptRows + i;
            QVERIFY(b.setText(0, r, 1, QStringLiteral("Ný lína %1 <&> ðæ").arg(r)));
            QVERIFY(b.setNumber(0, r, 2, r + 0.25, QStringLiteral("#,##0.00")));
            QVERIFY(b.setText(0, r, 5, QStringLiteral("Hús %1").arg(r % 7)));
        }
        b.setColumnWidth(0, 1, 30);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("stor.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));

        const QByteArray written = testing::zipEntries(path).value(sheetPart);
        // More than 262,144 bytes, so that the sheet is large enough for the test to mean
        // something; a small one could go out in a single piece.
        QVERIFY(written.size() > 4 * 64 * 1024);
        // The kept rows must be found as one unbroken run of bytes. Rows written anew with the
        // same meaning but another spelling would fail here.
        QVERIFY(written.contains(kept));
        QVERIFY(written.trimmed().endsWith(tail + "</worksheet>"));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        const int last = keptRows + newRows;
        QCOMPARE(r.usedRange(0).lastRow, last);
        QCOMPARE(r.columnWidth(0, 1), 30.0);
        // Both ends and both sides of the border between kept and new rows: 1, 2000, 4000, 4001,
        // 4039 and 4040. With nothing kept, the second and third are 0 and are passed over.
        for (const int row : {1, keptRows / 2, keptRows, keptRows + 1, last - 1, last}) {
            if (row < 1)
                continue;
            const bool old = row <= keptRows;
            QCOMPARE(r.cell(0, row, 1).text,
                     old ? QStringLiteral("Eldri lína %1").arg(row) : QStringLiteral("Ný lína %1 <&> ðæ").arg(row));
            // Kept rows end in .5 and new ones in .25. Both fractions are exact in binary, so the
            // numbers can be compared for equality.
            QCOMPARE(r.cell(0, row, 2).number, row + (old ? 0.5 : 0.25));
            QCOMPARE(r.cell(0, row, 5).text, old ? QString() : QStringLiteral("Hús %1").arg(row % 7));
        }

        // The sheet's local header: version needed 2.0, and no zip64 record
        // among its extra fields.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray zip = f.readAll();
        const qsizetype at = zip.indexOf(QByteArray("PK\x03\x04"));
        qsizetype header = -1;
        // The signature of a local header can also turn up by chance inside packed data, so a hit
        // counts only when the sheet's name follows at its place.
        for (qsizetype h = at; h >= 0; h = zip.indexOf(QByteArray("PK\x03\x04"), h + 4)) {
            // Two bytes at offset 26, low byte first, give the length of the name, which starts at
            // offset 30.
            const int nameLength = uchar(zip[h + 26]) | uchar(zip[h + 27]) << 8;
            if (zip.mid(h + 30, nameLength) == sheetPart.toUtf8()) {
                header = h;
                break;
            }
        }
        QVERIFY(header >= 0);
        // The version is held as ten times its number: 20 is 2.0. An entry that needs zip64 would
        // ask for 45.
        QCOMPARE(int(uchar(zip[header + 4])), 20);
        const int nameLength = uchar(zip[header + 26]) | uchar(zip[header + 27]) << 8;
        const int extraLength = uchar(zip[header + 28]) | uchar(zip[header + 29]) << 8;
        // The extra fields follow the name. Each has two bytes of id, two of size and then its
        // data, so the step is 4 plus the size: a field with 5 bytes of data is 9 long. The id of
        // a zip64 record is 1.
        for (qsizetype x = header + 30 + nameLength; x + 4 <= header + 30 + nameLength + extraLength;) {
            const int id = uchar(zip[x]) | uchar(zip[x + 1]) << 8;
            QVERIFY2(id != 1, "a zip64 record");
            x += 4 + (uchar(zip[x + 2]) | uchar(zip[x + 3]) << 8);
        }
    }

    // A cell without "r" is the one after the cell before it. Clearing,
    // writing or leaving cells keeps every other cell where it was in the
    // copy, with or without "r" on its row and on the cells around it.
    void cellsWithoutReferencesStayInPlace_data()
    {
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QString>("change"); // "clear B1:D1", "set C1 x", joined by "; "
        QTest::addColumn<QString>("shown");  // rows 1 to 3, columns A to E
        // Makes a cell that holds its text inline. With no attributes given it has no "r", so its
        // column depends on the cells before it.
        const auto text = [](const char* t, const QByteArray& attributes = QByteArray()) {
            return "<c" + attributes + " t=\"inlineStr\"><is><t>" + QByteArray(t) + "</t></is></c>";
        };
        const QByteArray abcde = text("a") + text("b") + text("c") + text("d") + text("e");
        const QByteArray row1 = "<row r=\"1\">" + abcde + "</row>";
        // Each expected row has four tabs for five columns. The point is the e: if B to D were
        // dropped and e still had no reference, it would read back in B1 instead of E1.
        QTest::newRow("B to D cleared") << row1 << "clear B1:D1"
                                        << "a\t\t\t\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("the first cleared") << row1 << "clear A1:A1"
                                           << "\tb\tc\td\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        // The steps run in order: C1 is emptied with its neighbours and then written, so the new
        // cell stands between two gaps and both it and e need their places kept.
        QTest::newRow("cleared and one written between") << row1 << "clear B1:D1; set C1 x"
                                                         << "a\t\tx\t\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("one written over") << row1 << "set C1 x"
                                          << "a\tb\tx\td\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        // b comes after A1 and is therefore B1; d says D1 itself, and e after it is E1. C1 was
        // empty from the start, so clearing b leaves two empty columns before d.
        QTest::newRow("some with references") << "<row r=\"1\">" + text("a", " r=\"A1\"") + text("b") +
                                                     text("d", " r=\"D1\"") + text("e") + "</row>"
                                              << "clear B1:B1"
                                              << "a\t\t\td\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("a cleared cell keeps its format")
            << "<row r=\"1\">" + text("a") + text("b") + text("c", " s=\"0\"") + text("d") + text("e") +
                   "</row>"
            << "clear B1:D1"
            << "a\t\t\t\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        // Rows without a number count on from the row before. If the emptied middle row vanished
        // from the copy, e and f would move up to row 2.
        QTest::newRow("rows without references, the middle one cleared")
            << "<row>" + text("a") + text("b") + "</row><row>" + text("c") + text("d") + "</row><row>" +
                   text("e") + text("f") + "</row>"
            << "clear A2:B2"
            << "a\tb\t\t\t\r\n\t\t\t\t\r\ne\tf\t\t\t\r\n";
        // An empty row element still takes a number, here 2, so the last row is 3. The step then
        // writes D3, past its two cells, and leaves C3 empty.
        QTest::newRow("rows without references, a cell written in the last")
            << "<row>" + text("a") + "</row><row/><row>" + text("e") + text("f") + "</row>"
            << "clear A1:A1; set D3 x"
            << "\t\t\t\t\r\n\t\t\t\t\r\ne\tf\t\tx\t\r\n";
    }
    void cellsWithoutReferencesStayInPlace()
    {
        QFETCH(QByteArray, cells);
        QFETCH(QString, change);
        QFETCH(QString, shown);
        WorkbookError e;
        Workbook b =
            Workbook::fromData(testing::zipBytes(bookWithCells({QStringLiteral("Gögn")}, {cells})), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // A step is a verb, a cell or range and, for "set", the text. A single cell has no colon,
        // so the first and last parts of the split are the same and both corners are parsed from
        // it.
        for (const QString& step : change.split(QStringLiteral("; "))) {
            const QStringList words = step.split(u' ');
            const QStringList ends = words.at(1).split(u':');
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            QVERIFY(Workbook::parseCellReference(ends.first(), &r1, &c1));
            QVERIFY(Workbook::parseCellReference(ends.last(), &r2, &c2));
            if (words.at(0) == QLatin1String("clear"))
                QVERIFY(b.clearContents(0, r1, c1, r2, c2));
            else
                QVERIFY(b.setText(0, r1, c1, words.at(2)));
        }
        // Checked before the save as well, which tells a mistake in changing the cells from one in
        // writing them.
        QCOMPARE(b.rangeText(0, 1, 1, 3, 5), shown);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("afrit.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.rangeText(0, 1, 1, 3, 5), shown);
        // And once more, with nothing changed but a cell far off.
        QVERIFY(r.setText(0, 9, 9, QStringLiteral("z")));
        const QString again = env.path(QStringLiteral("aftur.xlsx"));
        QVERIFY2(r.save(again, &e), qPrintable(e.description));
        // The second copy is made from the first, so it shows that what the writer put out can
        // itself be kept in place when it is read and saved again.
        QCOMPARE(Workbook::open(again, &e).rangeText(0, 1, 1, 3, 5), shown);
    }

    // The save writes no copy the reader would refuse: it refuses it, naming
    // the limit. What a spreadsheet cannot hold is refused for a
    // spreadsheet program too; the reader's own limits only for a copy the
    // program reads back.
    void saveRefusesWhatTheReaderWould_data()
    {
        // A verb and a number, taken apart in the test. The number is a length for most verbs; for
        // "cells" it is how many cells the book has beyond 200,000.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");       // empty: saved, and reads back
        QTest::addColumn<bool>("forSpreadsheet"); // saved for a spreadsheet program
        QTest::newRow("a text at the limit") << "text 32767"
                                             << "" << true;
        QTest::newRow("a text past the limit") << "text 32768"
                                               << "lengri en 32.767 stafir" << false;
        QTest::newRow("a formula past the limit") << "formula 8193"
                                                  << "lengri en 8.192 stafir" << false;
        QTest::newRow("a format's code past the limit") << "format 256"
                                                        << "lengra en 255 stafir" << false;
        // The two rows start from the same sheet with 10 KB to spare. The letter used is two bytes
        // in UTF-8, so 1000 of them take 2000 bytes and fit, while 32,000 take 64,000 and do not,
        // though the text itself is under the limit for a cell.
        QTest::newRow("a sheet near 16 MB and a short text") << "near 1000"
                                                             << "" << true;
        QTest::newRow("a sheet near 16 MB and a text of 32.000 letters") << "near 32000"
                                                                         << "16 MB" << true;
        QTest::newRow("200.000 cells") << "cells 0"
                                       << "" << true;
        QTest::newRow("200.000 cells and one more") << "cells 1"
                                                    << "fleiri en 200.000" << true;
        QTest::newRow("a cell of 64 attributes moved from its neighbour") << "attributes"
                                                                          << "fleiri en 64" << true;
    }
    void saveRefusesWhatTheReaderWould()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        QFETCH(bool, forSpreadsheet);
        const QString what = change.section(u' ', 0, 0);
        // "attributes" has no number after it; the missing section converts to 0, which that case
        // does not use.
        const int n = change.section(u' ', 1).toInt();
        QByteArray bytes = testing::zipBytes(bookWithCells({QStringLiteral("Gögn")}, {QByteArray()}));
        if (what == QLatin1String("near")) {
            // The sheet's part 10 KB under 16 MB: blanks after its cells,
            // between comments so that no run of them is past its limit.
            const QByteArray head =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/>";
            const QByteArray end = "</worksheet>";
            // 32,761 line breaks and a 7-byte empty comment make a block of exactly 32,768 bytes.
            const QByteArray blanks = QByteArray(32768 - 7, '\n') + "<!---->";
            const qint64 size = (qint64(16) << 20) - 10240 - head.size() - end.size();
            // Whole blocks first, then the remainder as line breaks before the end tag. Together
            // with the head this makes the part exactly 16,777,216 less 10,240 bytes, whatever the
            // lengths of the head and end are.
            bytes =
                testing::zipWithRuns(testing::newBookEntries(),
                                     {{QStringLiteral("xl/worksheets/sheet1.xml"), head, blanks,
                                       size / blanks.size(), QByteArray(size % blanks.size(), '\n') + end}});
        } else if (what == QLatin1String("cells")) {
            bytes = testing::cellsBomb(200000);
        } else if (what == QLatin1String("attributes")) {
            // B1 has no reference: it is written with one when A1 goes.
            const QByteArray a = " t=\"inlineStr\"><is><t>a</t></is></c>";
            QByteArray many;
            // 63 made-up attributes and the cell's own "t" make 64, which is still read. Once A1
            // is cleared B1 needs an "r" to stay in place, and that would be the 65th.
            for (int i = 1; i <= 63; ++i)
                many += " k" + QByteArray::number(i) + "=\"\"";
            bytes = testing::zipBytes(bookWithCells({QStringLiteral("Gögn")},
                                                    {"<row r=\"1\"><c" + a + "<c" + many + a + "</row>"}));
        }
        WorkbookError e;
        Workbook b = Workbook::fromData(bytes, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // Cells hold a count of characters, not bytes: 32,767 of this letter are 65,534 bytes in
        // UTF-8 and still within the limit.
        if (what == QLatin1String("text"))
            QVERIFY(b.setText(0, 1, 1, QString(n, QChar(u'Þ'))));
        else if (what == QLatin1String("formula"))
            QVERIFY(b.setFormula(0, 1, 1, QString(n, QLatin1Char('1'))));
        else if (what == QLatin1String("format"))
            QVERIFY(b.setNumber(0, 1, 1, 1, QString(n, QLatin1Char('0'))));
        else if (what == QLatin1String("near"))
            QVERIFY(b.setText(0, 1, 1, QString(n, QChar(u'Þ'))));
        else if (what == QLatin1String("cells"))
            QVERIFY(b.setNumber(0, 10001, 1, 1) && (n == 1 || b.clearContents(0, 1, 1, 1, 1)));
        else
            QVERIFY(b.clearContents(0, 1, 1, 1, 1));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("afrit.xlsx"));
        // With no limit named the save must succeed, and A1 must read back as it stands in the
        // book in memory: the long text in some rows, nothing in the row of 200,000 cells.
        if (named.isEmpty()) {
            QVERIFY2(b.save(path, &e), qPrintable(e.description));
            const Workbook r = Workbook::open(path, &e);
            QVERIFY2(r.isValid(), qPrintable(e.description));
            QCOMPARE(r.cell(0, 1, 1).text, b.cell(0, 1, 1).text);
            return;
        }
        QVERIFY(!b.save(path, &e));
        // The number differs from the file error seen when a path is taken: the path is free here,
        // and it is the book's contents that are refused.
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QVERIFY2(e.description.startsWith(QStringLiteral("Vinnubókin var ekki skrifuð: ")) &&
                     e.description.contains(named),
                 qPrintable(e.description));
        // A refusal leaves nothing behind: no file under the asked name and no temporary one in
        // the folder. Hidden files are listed too, so that a temporary name starting with a dot
        // would be found.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")),
                 QStringList());
        // The same book goes to the same path, still free after the refusal. A text, formula or
        // format that is too long is refused again, while the sheet's size, the number of cells
        // and the attributes no longer stop it.
        QCOMPARE(b.save(path, &e, false, Workbook::ReadBy::Spreadsheet), forSpreadsheet);
    }
};

// Gives the program its main(), which runs the class's tests. As the class with Q_OBJECT is
// declared in this source and not in a header, the output of moc has to be included after it, or
// its meta-object would be missing when linking.
QTEST_MAIN(TestWorkbookSaving)
#include "tst_workbooksaving.moc"
