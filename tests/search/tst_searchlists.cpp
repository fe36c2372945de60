#include "connector/profile.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmVLand2.h"
#include "parcels/parcellist.h"
#include "search/requests.h"
#include "search/searchlists.h"
#include "support/connectedclient.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QFile>
#include <QTest>

#include <optional>

using grid::SpreadGrid;
using search::FyllaLandeignatoflu;

namespace {

// A page of three register parcels: two in municipality 0000 (the second
// naming it differently, coloured 12 on 14, with a remark) and one in 1000.
// Field 3 of the first row keeps its blanks.
ServerScript threeParcels()
{
    return on(114) +
           on(645, "000001*;000001*;")
               .row("0000;01; 0123  "
                    ";100345;Einbýlishúsalóð;L;812.5;m2;J;45000000;Melavegur;3;Reykjavíkurborg;;0;;0;L100345;"
                    "A;")
               .row("0000;01;0125;100350;Einbýlishúsalóð;L;640;m2;N;1234,5;Melavegur;5;Rvk.;12;14;;2;L100350;"
                    "B;")
               .row("1000;00;0007;200100;Lóð;L;1500.25;ha;J;0;Hamraborg;7;Kópavogsbær;;0;;0;L200100;;");
}

// Today's row of the register list, kept to compare the fill through the
// field map with: the eighteen texts as strings of their own.
namespace byStrings {

std::optional<double> numberIn(QStringView field)
{
    double value = 0;
    if (!grid::parseNumber(field, value))
        return std::nullopt;
    return value;
}

void writeParcelRow(SpreadGrid& grid, int lina, const core::ReplyRow& row, const QString& sveitarfelag)
{
    QStringList cells(18);
    const auto cell = [&cells](int dalkur) -> QString& { return cells[dalkur - 1]; };
    QString& svfnb = cell(1);
    svfnb += row[1];
    svfnb += u'-';
    svfnb += row[2];
    svfnb += u' ';
    svfnb += row.raw(3);
    cell(2) = sveitarfelag;
    const std::optional<double> litur = numberIn(row[14]);
    if (litur)
        cell(3) = row.text(14);
    cell(4) = row.text(18);
    QString& heiti = cell(5);
    heiti += row[11];
    heiti += u' ';
    heiti += row[12];
    cell(7) = row.text(6);
    cell(8) = core::PunktIKommu(row.text(7));
    cell(9) = row.text(8);
    cell(12) = row.text(5);
    cell(13) = row.text(3);
    if (const std::optional<double> mat = numberIn(row[10]))
        cell(14) = QString::number(*mat, 'g', 15).replace(u'.', u',');
    cell(15) = row.text(9);
    cell(16) = row.text(19);
    if (const std::optional<double> ath = numberIn(row[17]); ath && *ath > 0)
        cell(17) = QStringLiteral("1");
    cell(18) = row.text(4);
    grid.setRowTexts(lina, cells);
    grid.setRow(lina);
    grid.setCol(-1);
    if (litur && grid::QBColor(int(*litur)).isValid() && *litur == int(*litur))
        grid.setForeColor(grid::QBColor(int(*litur)));
    if (const std::optional<double> bak = numberIn(row[15]); bak && *bak > 0 && *bak == int(*bak) &&
                                                                 grid::QBColor(int(*bak)).isValid())
        grid.setBackColor(grid::QBColor(int(*bak)));
}

void fill(SpreadGrid& grid, int beidni, const QString& text)
{
    core::Reply reply(beidni, text, core::gRadafjoldi, 512);
    const SpreadGrid::Fill hold(grid);
    int lina = 0;
    QString sveitarfelag, heiti;
    for (const core::ReplyRow& row : reply) {
        grid.setMaxRows(++lina);
        if (lina == 1 || row[1] != sveitarfelag) {
            sveitarfelag = row.text(1);
            heiti = row.text(13);
        }
        writeParcelRow(grid, lina, row, heiti);
    }
}

} // namespace byStrings

// `count` register rows of every kind the fill tells apart: decimal points
// and commas, numbers past the decimal places, whole numbers at and past
// fifteen digits, colours inside and outside the palette, remarks, blanks
// round the plot number, empty fields, letters outside Latin-1.
QString generatedRegisterRows(int count)
{
    static const char* const areas[] = {"812.5", "640", "1500,25", "", "0.001", "1.5.2"};
    static const char* const values[] = {
        "45000000", "1234,5",          "0", "0.1", "123456789012345678", "-7.25", "999999999999999",
        "12.0",     "1000000000000000"};
    // Letters outside Latin-1 in a street the list shows and in a field it does not.
    static const char* const streets[] = {"Þórsgata", "Œlgata", "Þórsgata"};
    static const char* const unshown[] = {"", "", "€", ""};
    QString rows;
    rows.reserve(count * 150);
    for (int r = 0; r < count; ++r)
        rows += QStringLiteral(
                    "  row %1;0%2; %3 ;%4;Lóð %5;L;%6;m2;%7;%8;%15;%9;Sveit %10;%11;%12;%16;%13;L%4;%14;\n")
                    .arg(r % 3 ? QStringLiteral("0000") : QStringLiteral("1000"))
                    .arg(r % 4)
                    .arg(r % 9000, 4, 10, QLatin1Char('0'))
                    .arg(100000 + r)
                    .arg(r % 7)
                    .arg(QString::fromUtf8(areas[r % 6]))
                    .arg(r % 2 ? QStringLiteral("J") : QString())
                    .arg(QString::fromUtf8(values[r % 9]))
                    .arg(r % 5 ? QString::number(r % 120) : QString())
                    .arg(r / 100)
                    .arg(r % 7 ? QString() : QString::number(r % 16))
                    .arg(r % 11 ? QStringLiteral("0") : QString::number(r % 16))
                    .arg(r % 4)
                    .arg(r % 3 ? QStringLiteral("ESK") : QString())
                    .arg(QString::fromUtf8(streets[r % 3]))
                    .arg(QString::fromUtf8(unshown[r % 4]));
    return rows;
}

// A reply row of 645 whose fields tell where each came from: a text field
// n holds "s<n>", the number fields numbers of their own.
QString telltaleRow()
{
    QStringList fields;
    for (int n = 1; n <= 22; ++n)
        fields << QStringLiteral("s%1").arg(n);
    fields[7 - 1] = QStringLiteral("812.5"); // area
    fields[10 - 1] = QStringLiteral("4500"); // value
    fields[14 - 1] = QStringLiteral("12");   // colour
    fields[15 - 1] = QStringLiteral("0");    // background
    fields[17 - 1] = QStringLiteral("2");    // remarks
    return fields.join(u';') + u';';
}

// A column added to the description, made from two fields of the row.
void composeAdded(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    out << row.field(16) << u'/' << row.field(13);
}

QStringList column(const SpreadGrid& grid, int col)
{
    QStringList cells;
    for (int row = 1; row <= grid.MaxRows(); ++row)
        cells << grid.GetText(col, row);
    return cells;
}

} // namespace

class TestSearchLists : public QObject {
    Q_OBJECT
private slots:
    // The register fill writes each column from its field, keeps the
    // location number as it came, names each municipality run by its first
    // row and colours a row from the palette.
    void registerFill()
    {
        WindowFixture fx(threeParcels());
        core::gNotandanumer = 312;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("000001*"), search::LeitaAdHeitiLandeignar);

        QCOMPARE(grid.MaxRows(), 3);
        QCOMPARE(column(grid, 1), (QStringList{"0000-01  0123  ", "0000-01 0125", "1000-00 0007"}));
        QCOMPARE(column(grid, 2), (QStringList{"Reykjavíkurborg", "Reykjavíkurborg", "Kópavogsbær"}));
        QCOMPARE(column(grid, 3), (QStringList{"", "12", ""}));
        QCOMPARE(column(grid, 4), (QStringList{"L100345", "L100350", "L200100"}));
        QCOMPARE(column(grid, 5), (QStringList{"Melavegur 3", "Melavegur 5", "Hamraborg 7"}));
        QCOMPARE(column(grid, 8), (QStringList{"812,5", "640", "1500,25"}));
        QCOMPARE(column(grid, 13), (QStringList{"0123", "0125", "0007"}));
        QCOMPARE(column(grid, 14), (QStringList{"45000000", "1234,5", "0"}));
        QCOMPARE(column(grid, 17), (QStringList{"", "1", ""}));
        QCOMPARE(column(grid, 18), (QStringList{"100345", "100350", "200100"}));
        QCOMPARE(core::gRadateljari, 3);
        for (int col : {1, 9, 18}) {
            QCOMPARE(grid.cellForeColor(2, col), grid::QBColor(12));
            QCOMPARE(grid.cellBackColor(2, col), grid::QBColor(14));
            QVERIFY(!grid.cellForeColor(1, col).isValid());
            QVERIFY(!grid.cellBackColor(3, col).isValid());
        }
        grid.setCol(3);
        QVERIFY(grid.ColHidden());
        // A refresh finds a parcel's row again by its land number or its
        // location number as the list shows them.
        QCOMPARE(parcels::listRowOf(grid, QStringLiteral("100350")), 2);
        QCOMPARE(parcels::listRowOf(grid, QStringLiteral("200100")), 3);
        QCOMPARE(parcels::listRowOf(grid, QStringLiteral("1000-00 0007")), 3);
        QCOMPARE(parcels::listRowOf(grid, QStringLiteral("999999")), 0);
        // The first parcel decides the change right; no parcel list window
        // is loaded, so the new-parcel right is not asked for.
        fx.expectSent({{645, "000001*;000001*;"}, {114, "312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"}});
    }

    // The fill through the field map gives each row the cells and colours of
    // the fill that made a string of every cell: the row's text stored whole
    // with the written cells after it, and the row's colours set with it.
    void fillMatchesStringRows_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("beidni");
        QTest::addColumn<QString>("texti");
        QTest::addColumn<QString>("sent");

        const QString sample = sampleScenario(QStringLiteral("search.txt"));
        QTest::newRow("sample 645 Reykjavik") << sample << int(search::LeitaAdHeitiLandeignar) << "000000*"
                                              << "000000*;000000*;";
        QTest::newRow("sample 645 Kjalarnes") << sample << int(search::LeitaAdHeitiLandeignar) << "000003*"
                                              << "000003*;000003*;";
        QTest::newRow("sample 646") << sample << int(search::LeitaAdNumeri) << "100345"
                                    << "100345; ;";
        // Rows of one municipality take the name of its first row, whose
        // letter the code page has past Latin-1; a row cut short.
        QTest::newRow("645 code-page name, short rows")
            << QStringLiteral("request 645 any\n"
                              "  row 0000;01;0123;100345;Lóð;L;812.5;m2;J;45000000;Melavegur;3;Œlfus;;0;;0;L100345;A;\n"
                              "  row 0000;01;0125;100350;Lóð;L;640;m2;N;1234,5;Melavegur;5;Rvk.;12;14;;2;L100350;B;\n"
                              "  row 0000;02;0126;100351;Lóð;L;7.5;m2;J;99;Melavegur;9;Rvk.;;0;;1\n"
                              "  row 1000;00; 7 ;200100;Lóð;L;1500.25;ha;J;0;Hamraborg;7;Kópavogsbær;3;0;;0;L200100;;\n")
            << int(search::LeitaAdHeitiLandeignar) << "1*"
            << "1*;1*;";
        // Values with leading zeros, a negative zero and blanks; areas with
        // a point first or last; a row with more fields than most, and rows
        // of one municipality with and without a code-page letter (0x80).
        QTest::newRow("645 leading zeros, points, many fields")
            << QStringLiteral("request 645 any\n"
                              "  row 0000;01;0123;100345;Lóð;L;.5;m2;J;007;Melavegur;3;Rvk.;;0;;0;L100345;A;\n"
                              "  row 0000;01;0124;100346;Lóð;L;5.;m2;J;00;Melavegur;4;Rvk.;2;0;;0;L100346;A;\n"
                              "  row 0000;01;0125;100347;Lóð;L; 6.25 ;m2;J;-0;€gata;5;Önnur;;3;;1;L100347;B;"
                              "x;y;z;1;2;3;4;5;6;7;8;\n"
                              "  row 0000;01;0126;100348;Lóð;L;;m2;J; 12 ;Melavegur;6;Þriðja;;0;;0;L100348;;"
                              "a;b;c;d;e;f;g;h;i;j;k;l;\n"
                              "  row 0000;02;0127;100349;Lóð;L;1.2.3;m2;J;0;;;;;;;0;;\n")
            << int(search::LeitaAdHeitiLandeignar) << "1*"
            << "1*;1*;";
        // One municipality name in a run of rows read as text (a letter past
        // Latin-1 in the street) and as bytes, with blanks round it and
        // without; remark counts shown as they came ("1") and changed; a row
        // that ends a few bytes after the house number.
        QTest::newRow("645 one name over text and bytes rows, remark flags")
            << QStringLiteral("request 645 any\n"
                              "  row 0000;01;0123;100345;Lóð;L;8.5;m2;J;45;€gata;3;Ölfus;;0;;1;L100345;A;\n"
                              "  row 0000;01;0124;100346;Lóð;L;9.5;m2;J;46;Melavegur;4;Ölfus;;0;;1;L100346;A;\n"
                              "  row 0000;01;0125;100347;Lóð;L;7;m2;J;47;Melavegur;5; Ölfus ;;0;; 1 ;L100347;A;\n"
                              "  row 0000;01;0126;100348;Lóð;L;6;m2;J;48;Melavegur;6;Ölfusá;;0;;01;L100348;A;\n"
                              "  row 0000;01;0127;100349;Lóð;L;5;m2;J;49;Melavegur;7;Ölfus;;0;;2;L100349;A;\n"
                              "  row 0000;02;0128;100350;Lóð;L;4.;m2;J;50;Hamraborg;8;Rvk.;;0;;+1;L100350;;\n"
                              "  row 0000;02;0129;100351;Lóð;L;3;m2;J;51;Hb;9;R;;0;;1\n")
            << int(search::LeitaAdHeitiLandeignar) << "1*"
            << "1*;1*;";
        // Rows without a blank at any field's edge, whose joined columns are
        // copied from the row's bytes in one run.
        QTest::newRow("generated 645, no blanks")
            << QStringLiteral("request 645 any\n") +
                   generatedRegisterRows(2000).replace(QStringLiteral("; "), QStringLiteral(";")).replace(
                       QStringLiteral(" ;"), QStringLiteral(";"))
            << int(search::LeitaAdHeitiLandeignar) << "1*"
            << "1*;1*;";
        QTest::newRow("generated 645") << QStringLiteral("request 645 any\n") + generatedRegisterRows(10000)
                                       << int(search::LeitaAdHeitiLandeignar) << "1*"
                                       << "1*;1*;";
    }

    void fillMatchesStringRows()
    {
        QFETCH(QString, script);
        QFETCH(int, beidni);
        QFETCH(QString, texti);
        QFETCH(QString, sent);

        WindowFixture fx(script + QLatin1Char('\n') + on(114).text());
        core::gNotandanumer = 312;
        core::gRadafjoldi = 20000;
        SpreadGrid now(0, 18), before(0, 18);
        FyllaLandeignatoflu(now, texti, beidni);
        byStrings::fill(before, beidni, sent);
        QVERIFY(now.MaxRows() >= 1);
        QCOMPARE(now.MaxRows(), before.MaxRows());
        for (int row = 1; row <= before.MaxRows(); ++row) {
            for (int col = 1; col <= 18; ++col)
                QVERIFY2(now.rawText(row, col) == before.rawText(row, col),
                         qPrintable(QStringLiteral("row %1 column %2: %3 / %4")
                                        .arg(row)
                                        .arg(col)
                                        .arg(now.rawText(row, col), before.rawText(row, col))));
            for (int col = 1; col <= 18; ++col) {
                QCOMPARE(now.cellForeColor(row, col), before.cellForeColor(row, col));
                QCOMPARE(now.cellBackColor(row, col), before.cellBackColor(row, col));
            }
        }
    }

    // The register list is one description: the chooser window's grid takes
    // each column's header, width and hidden flag from it, and the fill
    // writes each column from the field it names and hides the columns it
    // marks. A column added to the description shows in the window and is
    // filled from its own field; the columns before it keep theirs.
    void oneDescription_data()
    {
        QTest::addColumn<QString>("header"); // of the added column; null: none added
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("composed");
        QTest::addColumn<bool>("hiddenByFill");
        QTest::addColumn<QString>("shown"); // the added column's cell after the fill
        QTest::newRow("as it is") << QString() << 0 << false << false << QString();
        QTest::newRow("a field's column added") << "Nýr" << 16 << false << false << "s16";
        QTest::newRow("a joined column added") << "Tveir" << 0 << true << false << "s16/s13";
        QTest::newRow("a column the fill hides added") << "Falinn" << 20 << false << true << "s20";
    }

    void oneDescription()
    {
        QFETCH(QString, header);
        QFETCH(int, field);
        QFETCH(bool, composed);
        QFETCH(bool, hiddenByFill);
        QFETCH(QString, shown);
        std::vector<search::RegisterColumn> lysing(search::registerList().begin(),
                                                   search::registerList().end());
        if (!header.isNull())
            lysing.push_back({.column = {.header = header,
                                         .width = 4.5,
                                         .field = field,
                                         .compose = composed ? composeAdded : nullptr,
                                         .locked = true},
                              .hiddenByFill = hiddenByFill});
        WindowFixture fx(on(114) + on(645, "1*;1*;").row(telltaleRow()));
        core::gNotandanumer = 312;
        SpreadGrid& grid = *forms::instance<parcels::frmVLand2>().sprLand;
        // The window's own set-up, with the column added.
        if (!header.isNull())
            search::setUpRegisterList(grid, lysing);

        QCOMPARE(grid.MaxCols(), int(lysing.size()));
        for (int c = 1; c <= int(lysing.size()); ++c) {
            const grid::GridColumn& d = lysing[size_t(c - 1)].column;
            QCOMPARE(grid.GetText(c, 0), d.header);
            QCOMPARE(grid.ColWidth(c), d.width);
            grid.setCol(c);
            QCOMPARE(grid.ColHidden(), d.hidden);
        }
        search::FyllaLandeignatoflu(grid, QStringLiteral("1*"), search::LeitaAdHeitiLandeignar, lysing);
        QCOMPARE(grid.MaxRows(), 1);
        for (int c = 1; c <= int(lysing.size()); ++c) {
            const search::RegisterColumn& d = lysing[size_t(c - 1)];
            grid.setCol(c);
            QVERIFY2(grid.ColHidden() == (d.column.hidden || d.hiddenByFill), qPrintable(QString::number(c)));
            if (d.column.field > 0 && !d.column.compose)
                QCOMPARE(grid.GetText(c, 1), QStringLiteral("s%1").arg(d.column.field));
        }
        if (!header.isNull())
            QCOMPARE(grid.GetText(int(lysing.size()), 1), shown);
        // The columns the list names by number read as before.
        QCOMPARE(grid.GetText(1, 1), QStringLiteral("s1-s2 s3"));
        QCOMPARE(grid.GetText(2, 1), QStringLiteral("s13"));
        QCOMPARE(grid.GetText(3, 1), QStringLiteral("12"));
        QCOMPARE(grid.GetText(18, 1), QStringLiteral("s4"));
        forms::unloadWindow(forms::loadedInstance<parcels::frmVLand2>());
    }

    // The next page is asked for after the last row's location, and the
    // rows follow the ones shown.
    void nextPageAppends()
    {
        WindowFixture fx(
            threeParcels() +
            on(645, "&&&&&&;1000-00 0007;")
                .row("1000;00;0009;200110;Lóð;L;10;m2;J;0;Hamraborg;9;Kópavogsbær;;0;;0;L200110;;"));
        core::gNotandanumer = 312;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("000001*"), search::LeitaAdHeitiLandeignar);
        fx.server.clearReceived();
        FyllaLandeignatoflu(grid, QStringLiteral("&&&&&&"), search::LeitaAdHeitiLandeignar);

        QCOMPARE(column(grid, 4), (QStringList{"L100345", "L100350", "L200100", "L200110"}));
        QCOMPARE(column(grid, 2).last(), QStringLiteral("Kópavogsbær"));
        QCOMPARE(core::gRadateljari, 4);
        fx.expectSent({{645, "&&&&&&;1000-00 0007;"}, {114, "312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"}});
    }

    // A successful search without rows leaves the old row count raised by
    // the batch plus one, all blank; a failed one leaves the list as it was.
    void emptyAndFailedReplies()
    {
        WindowFixture fx(threeParcels() + on(646, "999999; ;") + on(646, "888888; ;").error(100));
        core::gRadafjoldi = 40;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("000001*"), search::LeitaAdHeitiLandeignar);
        core::gBreytingarheimild = 7;

        core::gRadateljari = 0;
        FyllaLandeignatoflu(grid, QStringLiteral("888888"), search::LeitaAdNumeri);
        QCOMPARE(grid.MaxRows(), 3);
        QCOMPARE(grid.GetText(4, 1), QStringLiteral("L100345"));
        QCOMPARE(core::gBreytingarheimild, 7);

        FyllaLandeignatoflu(grid, QStringLiteral(" 999999 "), search::LeitaAdNumeri);
        QCOMPARE(grid.MaxRows(), 3 + 41);
        QCOMPARE(grid.DataRowCnt(), 0);
        QCOMPARE(core::gBreytingarheimild, 0);
    }

    // A page longer than the batch still shows every row; a row whose
    // value or colour is not usable says so once and keeps the rest.
    void longPageAndBadFields()
    {
        WindowFixture fx(
            on(114) +
            on(646, "100345; ;")
                .rows(5, "0000;01;0123;10034{n};Lóð;L;1;m2;J;xx;Melavegur;{n};Rvk;44;0;;0;L10034{n};;"));
        fx.answerer.pushClick(Ok);
        core::gRadafjoldi = 2;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("100345"), search::LeitaAdNumeri);

        QCOMPARE(grid.MaxRows(), 5);
        QCOMPARE(column(grid, 5).last(), QStringLiteral("Melavegur 5"));
        QCOMPARE(column(grid, 14), QStringList(5, QString()));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa: 13 Ógilt talnagildi: xx"));
    }

    // A server that floods the register list: the reader stops at the row
    // limit with the connector's text and the list stays as it was. Until
    // then the rows held for the list cost no more than twice what the list
    // grid holds for as many rows. (KORVALE_FLOOD_ROWS sets another limit,
    // to measure a large flood by hand.)
    void floodLeavesTheListAsItWas()
    {
        const int limit = qEnvironmentVariableIsSet("KORVALE_FLOOD_ROWS")
                              ? qEnvironmentVariableIntValue("KORVALE_FLOOD_ROWS")
                              : 1000;
        HostileWindowFixture fx(threeParcels() + on(645, "1*;1*;").rows(limit, "{n};00;Röð {n}"));
        fx.hostile.misbehave(646, MisbehavingServer::Fault::FloodRows);
        core::gNotandanumer = 312;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("000001*"), search::LeitaAdHeitiLandeignar);
        QCOMPARE(grid.MaxRows(), 3);
        const QStringList lnr = column(grid, 4);
        QCOMPARE(lnr, (QStringList{"L100345", "L100350", "L200100"}));

        QVERIFY(connector::writeProfileString(fx.env.path(QStringLiteral("drangur.ini")),
                                              QStringLiteral("Socket Drangur"), QStringLiteral("MaxRows"),
                                              QString::number(limit)));
        const QString why = QStringLiteral("Svar miðlara of langt (fleiri en %1 raðir).").arg(limit);
        {
            ConnectedClient limited(fx.hostile, fx.env);
            QVERIFY(limited.isOpen());
            fx.answerer.pushClick(Ok);
            FyllaLandeignatoflu(grid, QStringLiteral("100345"), search::LeitaAdNumeri);
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown().last().text, why);
            QCOMPARE(grid.MaxRows(), 3);
            QCOMPARE(column(grid, 4), lnr);
            QCOMPARE(core::gRadateljari, 3);
        }

        // What the rows cost until the limit stopped them, and what the list
        // grid holds for as many rows of the same kind.
        qsizetype held = 0;
        {
            ConnectedClient again(fx.hostile, fx.env);
            fx.answerer.pushClick(Ok);
            core::Reply reply(search::LeitaAdNumeri, QStringLiteral("100345; ;"), core::gRadafjoldi, 512);
            core::HeldReply rows;
            QVERIFY(!rows.readAll(reply));
            QCOMPARE(rows.size(), limit);
            held = rows.heldBytes();
        }
        qsizetype shown = 0;
        {
            ConnectedClient third(fx.hostile, fx.env);
            SpreadGrid same(0, 18);
            core::gRadateljari = 0;
            // Rows of three fields have no value, which the list says once.
            fx.answerer.pushClick(Ok);
            FyllaLandeignatoflu(same, QStringLiteral("1*"), search::LeitaAdHeitiLandeignar);
            QCOMPARE(same.MaxRows(), limit);
            QCOMPARE(same.GetText(1, limit), QStringLiteral("%1-00 Röð %1").arg(limit));
            shown = static_cast<const grid::SpreadModel*>(same.model())->heldBytes();
        }
        QFile status(QStringLiteral("/proc/self/status"));
        const QByteArray peak = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
        qInfo("a flood of %d rows held %lld bytes; the list grid holds %lld for as many (%s)", limit,
              qlonglong(held), qlonglong(shown),
              peak.mid(peak.indexOf("VmHWM:"), peak.indexOf('\n', peak.indexOf("VmHWM:")) - peak.indexOf("VmHWM:"))
                  .simplified()
                  .constData());
        QVERIFY2(held <= 2 * shown, qPrintable(QStringLiteral("%1 / %2").arg(held).arg(shown)));
    }

    void taxClass_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("mayChange");
        QTest::addColumn<bool>("reported"); // by the request sender
        QTest::newRow("88 may change") << "status 88" << true << false;
        QTest::newRow("88 as error code") << "error 88" << true << false;
        QTest::newRow("0 may not") << "status 0" << false << false;
        QTest::newRow("239 may not") << "error 239" << false << true;
    }

    void taxClass()
    {
        QFETCH(QString, answer);
        QFETCH(bool, mayChange);
        QFETCH(bool, reported);
        WindowFixture fx(QStringLiteral("request 269 \"2012345;\"\n  ") + answer + '\n');
        if (reported)
            fx.answerer.pushClick(Ok);
        QCOMPARE(search::MaBreytaSkattflokki(QStringLiteral("2012345")), mayChange);
        fx.expectSent({{269, "2012345;"}});
    }

    void nameRecordLookup_data()
    {
        QTest::addColumn<QStringList>("keys"); // empty: no collection at all
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("found");
        QTest::newRow("no collection") << QStringList() << 7 << false;
        QTest::newRow("K7") << QStringList{"K7"} << 7 << true;
        QTest::newRow("leading zero") << QStringList{"K07"} << 7 << false;
        QTest::newRow("other row") << QStringList{"K17", "K70"} << 7 << false;
    }

    void nameRecordLookup()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, row);
        QFETCH(bool, found);
        parcels::resetParcelNameState();
        if (!keys.isEmpty()) {
            parcels::gHeitacol = std::make_unique<records::KeyedCollection<parcels::clsHeiti>>();
            for (const QString& key : keys)
                QVERIFY(parcels::gHeitacol->Add(std::make_unique<parcels::clsHeiti>(), key));
        }
        QCOMPARE(parcels::ErHeitiISafni(row), found);
        parcels::resetParcelNameState();
    }
};

QTEST_MAIN(TestSearchLists)
#include "tst_searchlists.moc"
