#include "grid/gridcolumns.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/frmSia.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "parcels/requests.h"
#include "parceltests.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using grid::SpreadGrid;
using namespace parcels;

namespace {

// The sample row of the working list, with fields 14 (status), 16
// (background) and 23 (highlight) given.
QString listRow(const QString& status, const QString& background = QStringLiteral("0"),
                const QString& highlight = QStringLiteral("0"),
                const QString& landnr = QStringLiteral("100345"))
{
    return QStringLiteral("0000;01;0123;%4;Einbýlishúsalóð;L;812,5;m2;01.03.2024;45000000;Melavegur;3;"
                          "Reykjavíkurborg;%1;ESK;%2;11;;0;0,3456;0;L%4;%3;")
        .arg(status, background, highlight, landnr);
}

// Rights of user 312: everything asked is held.
ServerScript rights()
{
    return on(core::AthugaRettindiNotanda).status(1);
}

// A grid of the parcel list's layout, not the list window's.
struct ListGrid {
    ListGrid() { grid::setUpGrid(grid, parcelListColumns()); }
    SpreadGrid grid;
};

void userFillsAs312()
{
    core::gNotandanumer = 312;
}

// Today's fill of the list rows, kept to compare the fill through the column
// table with: the 18 column texts joined by ";" per row and split again by
// the grid, with the same colours and filters.
namespace joined {

bool wholeNumber(QStringView text, int& n)
{
    bool ok = false;
    n = core::trimBlanks(text).toInt(&ok);
    return ok;
}

void buildRowText(const core::ReplyRow& r, const StatusLook& look, QString& out)
{
    out.clear();
    const auto add = [&out](QStringView v) {
        out += v;
        out += QLatin1Char(';');
    };
    out += r[1];
    out += QLatin1Char('-');
    add(r[2]);
    add(r[13]);
    add(look.key);
    add(r[22]);
    QStringView street = r.raw(11);
    while (!street.isEmpty() && street.back() == u' ')
        street.chop(1);
    out += street;
    out += QLatin1Char(' ');
    add(r[12]);
    int group = 0;
    add(wholeNumber(r[21], group) && group != 0 ? r[21] : QStringView());
    add(r[6]);
    add(r[7]);
    add(r[8]);
    add(r[20]);
    add(r[17]);
    add(r[5]);
    add(r[3]);
    add(r[10]);
    add(listDate(r[9]));
    add(r[15]);
    int remarks = 0;
    add(wholeNumber(r[19], remarks) && remarks > 0 ? QStringView(u"1") : QStringView(u"0"));
    add(r[4]);
    // The status code, which the status boxes filter by.
    out += r[14];
}

void setRowColour(SpreadGrid& grid, int row, const QColor& colour, bool background)
{
    grid.setRow(row);
    grid.setCol(-1);
    if (background)
        grid.setBackColor(colour);
    else
        grid.setForeColor(colour);
}

void fill(SpreadGrid& grid, int beidni, const QString& text)
{
    const bool period = beidni == SaekjaAfhentGognTimabil;
    std::vector<ClassBox> classes;
    KindChoice kinds;
    StatusBoxes status{};
    if (period) {
        classes = currentClassBoxes();
        kinds = currentKinds();
        status = currentStatusBoxes();
    }
    SpreadGrid::Fill hold(grid);
    grid.setMaxRows(0);
    grid.setMaxRows(1);
    core::Reply reply(beidni, text, core::gRadafjoldi, 512);
    grid.setRow(-1);
    grid.setCol(colStada);
    grid.setColHidden(!period);
    grid.SetText(colAfhent, 0, QStringLiteral("Afhent"));
    QString rowText;
    int row = 0;
    for (const core::ReplyRow& r : reply) {
        if (++row > grid.MaxRows())
            grid.setMaxRows(grid.MaxRows() + 50);
        const StatusLook look = statusLook(r[14]);
        buildRowText(r, look, rowText);
        grid.setRowText(row, rowText);
        int flag = 0;
        if (wholeNumber(r[23], flag) && flag > 0)
            setRowColour(grid, row, QColor(206, 254, 255), true);
        if (period) {
            grid.setRow(row);
            grid.setRowHidden(false);
            applyClassAndKindRules(grid, row, classes, kinds);
        }
        if (look.colour >= 0)
            setRowColour(grid, row, grid::QBColor(look.colour), false);
        if (period)
            applyStatusRule(grid, row, status);
        int back = 0;
        if (wholeNumber(r[16], back) && back >= 1 && back <= 15)
            setRowColour(grid, row, grid::QBColor(back), true);
    }
    grid.setMaxRows(row);
}

} // namespace joined

// The palette index of a colour; -1 for a colour outside the palette.
int paletteIndex(const QColor& colour)
{
    if (!colour.isValid())
        return -1;
    for (int i = 0; i < 16; ++i)
        if (grid::QBColor(i).rgb() == colour.rgb())
            return i;
    return -1;
}

// `count` list rows of every kind the fill tells apart: each status code,
// backgrounds and highlights, day-first, ISO and other dates, groups and
// remarks that are not numbers, blanks round the street, no street or no
// house number, empty fields, letters outside Latin-1 (shown and not).
QString generatedRows(int count)
{
    static const char* const streets[] = {"Melavegur", "  Þórsgata  ", "", "Hringbraut ", "Œlbrú"};
    static const char* const dates[] = {"01.03.2024", "2024-01-22", "7-3-2024",
                                        "31/12/2023", "",           " 02.11.2023 "};
    static const char* const groups[] = {"0", "17", "x", "", " -3 "};
    static const char* const remarks[] = {"0", "2", "abc", "", "-1"};
    QString rows;
    rows.reserve(count * 180);
    for (int r = 0; r < count; ++r) {
        const QString row =
            QStringLiteral(
                "%1;0%2;%3;%4;Lóð %5;L;%6,5;m2;%7;%8;%9;%10;Sveit %11;%12;%13;%14;%15;%20;%16;0,%17;%18;"
                "L%4;%19;")
                .arg(r % 2 ? QStringLiteral("0000") : QStringLiteral("1000"))
                .arg(r % 4)
                .arg(r % 9000, 4, 10, QLatin1Char('0'))
                .arg(100000 + r)
                .arg(r % 7)
                .arg(300 + r % 900)
                .arg(QString::fromUtf8(dates[r % 6]))
                .arg(20000000 + r * 37)
                .arg(QString::fromUtf8(streets[r % 5]))
                .arg(r % 3 ? QString::number(r % 120 + 1) : QString())
                .arg(r % 11)
                .arg(r % 17) // status 0-16
                .arg(r % 9 ? QStringLiteral("ESK") : QString())
                .arg(r % 13 == 0   ? 14
                     : r % 29 == 0 ? 16
                                   : 0)
                .arg(r % 80)
                .arg(QString::fromUtf8(remarks[r % 5]))
                .arg(1000 + r % 9000)
                .arg(QString::fromUtf8(groups[r % 5]))
                .arg(r % 23 == 0 ? 1 : 0)
                .arg(r % 6 == 0 ? QStringLiteral("€") : QString()); // outside Latin-1, in a field not shown
        rows += QStringLiteral("  row ") + row + QLatin1Char('\n');
    }
    return rows;
}

// The rows of generatedRows cut short: row r keeps its first 1 + r % 23
// fields, so that columns find no field of their own.
QString shortRows(int count)
{
    const QStringList rows = generatedRows(count).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString cut;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList fields = rows.at(r).mid(6).split(QLatin1Char(';'));
        cut += QStringLiteral("  row ") + QStringList(fields.mid(0, 1 + r % 23)).join(QLatin1Char(';')) +
               QLatin1Char('\n');
    }
    return cut;
}

// The rows with field `field` of row r set to values[r % values.size()].
QString withFieldValues(const QString& rows, int field, const QStringList& values)
{
    QString changed;
    qsizetype r = 0;
    for (const QString& row : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList fields = row.mid(6).split(QLatin1Char(';'));
        fields[field - 1] = values.at(r++ % values.size());
        changed += QStringLiteral("  row ") + fields.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return changed;
}

// The text of the last call of `beidni`, as the server received it.
QString lastSent(const QStringList& lines, int beidni)
{
    const QString prefix = QString::number(beidni) + QLatin1Char(' ');
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).startsWith(prefix))
            return lines.at(i).mid(prefix.size());
    return QString();
}

// Every cell, colour, picture key and hidden row of two list grids alike.
void compareLists(SpreadGrid& got, SpreadGrid& expected)
{
    QCOMPARE(got.MaxRows(), expected.MaxRows());
    for (int row = 1; row <= expected.MaxRows(); ++row) {
        for (int col = 1; col <= ParcelColumnCount; ++col)
            QVERIFY2(got.rawText(row, col) == expected.rawText(row, col),
                     qPrintable(QStringLiteral("row %1 column %2: %3 / %4")
                                    .arg(row)
                                    .arg(col)
                                    .arg(got.rawText(row, col), expected.rawText(row, col))));
        for (int col = 1; col <= ParcelColumnCount; ++col) {
            QCOMPARE(got.cellForeColor(row, col), expected.cellForeColor(row, col));
            QCOMPARE(got.cellBackColor(row, col), expected.cellBackColor(row, col));
        }
        QCOMPARE(got.isRowHidden(row - 1), expected.isRowHidden(row - 1));
        got.setRow(row);
        expected.setRow(row);
        QCOMPARE(got.RowHidden(), expected.RowHidden());
    }
}

} // namespace

class TestParcelList : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    void cleanup() { unloadAllWindows(); }

    // Field 14 chooses the picture (by key) and the row's text colour.
    void statusPictureAndColour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("colour");

        QTest::newRow("1 own work") << "1"
                                    << "Korv" << 1;
        QTest::newRow("2 queue") << "2"
                                 << "qta" << 2;
        QTest::newRow("7 storage") << "7"
                                   << "qta" << 7;
        QTest::newRow("8 rejected by commissioner") << "8"
                                                    << "Syslfra" << 8;
        QTest::newRow("9 rejected") << "9"
                                    << "qtafra" << 9;
        QTest::newRow("12 commissioner") << "12"
                                         << "sysl" << 12;
        QTest::newRow("0 black") << "0"
                                 << "qta" << 0;
        QTest::newRow("15 white") << "15"
                                  << "qta" << 15;
        QTest::newRow("16 beyond the palette") << "16"
                                               << "qta" << -1;
        QTest::newRow("not a number") << "x"
                                      << "" << -1;
    }

    void statusPictureAndColour()
    {
        QFETCH(QString, status);
        QFETCH(QString, key);
        QFETCH(int, colour);

        WindowFixture fx(on(SaekjaVinnugognLista).row(listRow(status)) + rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);

        QCOMPARE(g.grid.MaxRows(), 1);
        QCOMPARE(g.grid.GetText(colStada, 1), key);
        QCOMPARE(paletteIndex(g.grid.cellForeColor(1, colHeiti)), colour);
        QCOMPARE(imgTakn().contains(key), !key.isEmpty());
    }

    // Field 16 is laid over the highlight of field 23.
    void rowBackground_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("expected");

        QTest::newRow("1/12 red") << "1"
                                  << "12" << QColor(255, 0, 0);
        QTest::newRow("1/0 highlight") << "1"
                                       << "0" << QColor(206, 254, 255);
        QTest::newRow("0/14 yellow") << "0"
                                     << "14" << QColor(255, 255, 0);
        QTest::newRow("0/0 none") << "0"
                                  << "0" << QColor();
        QTest::newRow("0/16 beyond the palette") << "0"
                                                 << "16" << QColor();
    }

    void rowBackground()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, background);
        QFETCH(QColor, expected);

        WindowFixture fx(on(SaekjaVinnugognLista).row(listRow(QStringLiteral("1"), background, highlight)) +
                         rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);
        for (int col : {int(colSvfnb), int(colLnr), int(colLandnr)})
            QCOMPARE(g.grid.cellBackColor(1, col), expected);
    }

    // The sample row in every column, and the list's shared state after it.
    void sampleRow()
    {
        WindowFixture fx(on(SaekjaVinnugognLista, QStringLiteral("312;312;"))
                             .row(listRow(QStringLiteral("1")))
                             .row(listRow(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("100350"))) +
                         rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);

        SpreadGrid& s = g.grid;
        QCOMPARE(s.MaxRows(), 2); // no empty rows after the data
        QCOMPARE(core::gRadateljari, 2);
        QCOMPARE(gHeitiSveitarfelags, QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(s.cellText(1, colSvfnb), QStringLiteral("0000-01"));
        QCOMPARE(s.cellText(1, colSveitarfelag), QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(s.cellText(1, colLnr), QStringLiteral("L100345"));
        QCOMPARE(s.cellText(1, colHeiti), QStringLiteral("Melavegur 3"));
        QCOMPARE(s.cellText(1, colHopur), QString());
        QCOMPARE(s.cellText(1, colGerd), QStringLiteral("L"));
        QCOMPARE(s.cellText(1, colFlatarmal), QStringLiteral("812,5"));
        QCOMPARE(s.cellText(1, colEining), QStringLiteral("m2"));
        QCOMPARE(s.cellText(1, colNytingarhlutf), QStringLiteral("0,3456"));
        QCOMPARE(s.cellText(1, colNotk), QStringLiteral("11"));
        QCOMPARE(s.cellText(1, colNotkun), QStringLiteral("Einbýlishúsalóð"));
        QCOMPARE(s.cellText(1, colLodarnr), QStringLiteral("0123"));
        QCOMPARE(s.cellText(1, colMat), QStringLiteral("45.000.000"));
        QCOMPARE(s.cellText(1, colAfhent), QStringLiteral("2024/03/01"));
        QCOMPARE(s.cellText(1, colFlokkur), QStringLiteral("ESK"));
        QCOMPARE(s.cellText(1, colAth), QStringLiteral("0"));
        QCOMPARE(s.GetText(colLandnr, 1), QStringLiteral("100345"));
        QCOMPARE(s.GetText(colLandnr, 2), QStringLiteral("100350"));
        QCOMPARE(s.GetText(colAfhent, 0), QStringLiteral("Afhent"));
        // The status column is hidden for the working list.
        s.setCol(colStada);
        QVERIFY(s.ColHidden());
        QCOMPARE(core::gBreytingarheimild, 1);
        QCOMPARE(s.ActiveRow(), 1);
        QCOMPARE(s.ActiveCol(), 1);
    }

    void listDate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day first") << "01.03.2024"
                                   << "2024/03/01";
        QTest::newRow("day first with dashes") << "01-03-2024"
                                               << "2024/03/01";
        QTest::newRow("iso") << "2024-03-01"
                             << "2024/03/01";
        QTest::newRow("other text as sent") << "mars 2024"
                                            << "mars 2024";
        QTest::newRow("empty") << ""
                               << "";
    }

    void listDate()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QCOMPARE(parcels::listDate(field), shown);
    }

    // Group and remark flag are taken only from numbers.
    void groupAndRemarks()
    {
        const QString row =
            QStringLiteral("0000;01;0123;100345;Lóð;L;1,0;m2;;0;Melavegur;3;R;1;;0;11;;%1;0;%2;L100345;0;");
        WindowFixture fx(on(SaekjaVinnugognLista)
                             .row(row.arg(QStringLiteral("3"), QStringLiteral("17")))
                             .row(row.arg(QStringLiteral("x"), QStringLiteral("abc"))) +
                         rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);
        QCOMPARE(g.grid.GetText(colHopur, 1), QStringLiteral("17"));
        QCOMPARE(g.grid.GetText(colAth, 1), QStringLiteral("1"));
        QCOMPARE(g.grid.GetText(colHopur, 2), QString());
        QCOMPARE(g.grid.GetText(colAth, 2), QStringLiteral("0"));
    }

    // An empty list: the header is still set, no rights check on a land
    // number, but the document right is asked.
    void emptyReply()
    {
        WindowFixture fx(on(SaekjaVinnugognLista).status(0) + rights());
        userFillsAs312();
        gHeitiSveitarfelags = QStringLiteral("áður");
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);
        QCOMPARE(g.grid.GetText(colAfhent, 0), QStringLiteral("Afhent"));
        QCOMPARE(g.grid.MaxRows(), 0);
        QCOMPARE(gHeitiSveitarfelags, QString());
        fx.expectSent({{SaekjaVinnugognLista, QStringLiteral("312;312;")},
                       {core::AthugaRettindiNotanda, QStringLiteral("312;KORVALE;TEIKN;L;0;")}});
    }

    // A refused list: the message, one empty row, the state left as it was.
    void refusedList()
    {
        WindowFixture fx(on(SaekjaAfhentGogn).status(5) + rights());
        fx.answerer.pushClick(Ok);
        userFillsAs312();
        gHeitiSveitarfelags = QStringLiteral("áður");
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("0"), SaekjaAfhentGogn, 0);
        QVERIFY(!fx.answerer.shown().isEmpty());
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Ekki tókst að sækja færslur samkvæmt uppsettum skilyrðum"));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Villa"));
        QCOMPARE(g.grid.MaxRows(), 1);
        QCOMPARE(gHeitiSveitarfelags, QStringLiteral("áður"));
    }

    // The handed-over list with nothing saved: the range defaults are saved
    // first and sent, with a blank for the classes and the fourth period.
    void periodListWithNothingSaved()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) + QLatin1Char('\n') +
                         sampleScenario(QStringLiteral("parcels.txt")) + rights() +
                         on(core::LesaKodatoflu, QStringLiteral("TIMABIL;"))
                             .row(QStringLiteral("7;Síðasta vika"))
                             .row(QStringLiteral("30;Síðasti mánuður"))
                             .row(QStringLiteral("90;Síðustu 3 mánuðir"))
                             .row(QStringLiteral("365;Síðasta ár"))
                             .row(QStringLiteral("1825;Síðustu 5 ár")));
        userFillsAs312();
        opnaAfhentGogn();
        frmVLand& w = forms::instance<frmVLand>();

        QCOMPARE(core::userSetting(SiurSection, QStringLiteral("Frá svfn")),
                 QStringLiteral("0000-00: Reykjavík"));
        QCOMPARE(core::userSetting(SiurSection, QStringLiteral("Til svfn")),
                 QStringLiteral("8999-99: Tilraunasveit"));
        QCOMPARE(w.CmbTimabil->currentIndex(), 3);
        QCOMPARE(w.CmbTimabil->currentText(), QStringLiteral("Síðasta ár"));
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("273 0;312;0000-00;8999-99; ;365;")));
        QCOMPARE(w.sprLand->MaxRows(), 18);
        QCOMPARE(w.labSvfn->text(), QStringLiteral("0000-00: Reykjavík til og með 8999-99: Tilraunasveit"));
        QCOMPARE(w.butMeira->text(), QStringLiteral("Afh.gögn"));
        QCOMPARE(w.lblFlokkar->text(), QStringLiteral("Valdir flokkar : Allir"));
        QCOMPARE(w.lblLodir->text(), QStringLiteral("Valdar landeignir : Allar"));
        w.sprLand->setCol(colStada);
        QVERIFY(!w.sprLand->ColHidden());
    }

    // Clearing "Vkr" hides the queue rows (status 2) but not status 3,
    // which shows the same picture in another colour: cleared before the
    // fill, or after it on rows that show each other's colour (the boxes
    // filter by the status code, not by a colour).
    void vkrHidesOnlyStatusTwo_data()
    {
        QTest::addColumn<bool>("afterFill");
        QTest::newRow("cleared before the fill") << false;
        QTest::newRow("cleared after, rows recoloured") << true;
    }

    void vkrHidesOnlyStatusTwo()
    {
        QFETCH(bool, afterFill);
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) + QLatin1Char('\n') +
                         sampleScenario(QStringLiteral("parcels.txt")) + rights() +
                         on(SaekjaAfhentGognTimabil)
                             .row(listRow(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("300001")))
                             .row(listRow(QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("300002"))));
        userFillsAs312();
        frmVLand& w = forms::instance<frmVLand>();
        if (!afterFill)
            w.chkstodur[3]->setChecked(false);
        opnaAfhentGogn();
        QCOMPARE(w.sprLand->MaxRows(), 2);
        if (afterFill) {
            for (const auto& [row, colour] : {std::pair{1, 3}, std::pair{2, 2}}) {
                w.sprLand->setRow(row);
                w.sprLand->setCol(-1);
                w.sprLand->setForeColor(grid::QBColor(colour));
            }
            w.chkstodur[3]->click();
        }
        w.sprLand->setRow(1);
        QVERIFY(w.sprLand->RowHidden());
        w.sprLand->setRow(2);
        QVERIFY(!w.sprLand->RowHidden());
    }

    // The fill through the column table gives each row the cells, colours,
    // pictures and hidden state of the fill that joined and split every row.
    void fillMatchesJoinedRows_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("beidni");
        QTest::addColumn<QString>("texti");
        QTest::addColumn<int>("timabil");

        const QString sample = sampleScenario(QStringLiteral("codes.txt")) + QLatin1Char('\n') +
                               sampleScenario(QStringLiteral("parcels.txt"));
        QTest::newRow("sample 193") << sample << int(SaekjaVinnugognLista) << "312" << 0;
        QTest::newRow("sample 273") << sample << int(SaekjaAfhentGognTimabil) << "0" << 365;
        QTest::newRow("sample 279") << sample << int(SaekjaAfhentGogn) << "0" << 0;
        const QString generated = generatedRows(10000);
        QTest::newRow("generated 193")
            << QStringLiteral("request %1 any\n").arg(SaekjaVinnugognLista) + generated
            << int(SaekjaVinnugognLista) << "312" << 0;
        QTest::newRow("generated 193, short rows")
            << QStringLiteral("request %1 any\n").arg(SaekjaVinnugognLista) + shortRows(480)
            << int(SaekjaVinnugognLista) << "312" << 0;
        // Streets so long that a joined column does not fit the room kept
        // for joining on the stack.
        QTest::newRow("generated 193, long streets")
            << QStringLiteral("request %1 any\n").arg(SaekjaVinnugognLista) +
                   generatedRows(200).replace(QStringLiteral("Melavegur"), QString(280, u'M'))
            << int(SaekjaVinnugognLista) << "312" << 0;
        // Remark counts the flag column shows as they came ("0", "1") and
        // ones it shows changed, with and without blanks round them.
        QTest::newRow("generated 193, remark flags")
            << QStringLiteral("request %1 any\n").arg(SaekjaVinnugognLista) +
                   withFieldValues(generatedRows(480), 19, {"1", "0", " 1 ", "01", "+1", "", "1 ", "10", " 0"})
            << int(SaekjaVinnugognLista) << "312" << 0;
        QTest::newRow("generated 273") << sample + QStringLiteral("\nrequest %1 any\n").arg(SaekjaAfhentGognTimabil) +
                                              generated
                                       << int(SaekjaAfhentGognTimabil) << "0" << 30;
    }

    void fillMatchesJoinedRows()
    {
        QFETCH(QString, script);
        QFETCH(int, beidni);
        QFETCH(QString, texti);
        QFETCH(int, timabil);

        WindowFixture fx(script + QLatin1Char('\n') + rights().text());
        userFillsAs312();
        ListGrid now, before;
        SaekjaLandeignalista(now.grid, texti, beidni, timabil);
        QVERIFY(now.grid.MaxRows() > 1);
        joined::fill(before.grid, beidni, lastSent(fx.server.requestLines(), beidni));
        compareLists(now.grid, before.grid);
    }

    // Rows the status boxes hide while the handed-over list fills reach the
    // view once, at the end: the same rows as a fill with every box ticked
    // followed by the hide, with the same colours and pictures.
    void statusHiddenDuringFill_data()
    {
        QTest::addColumn<QString>("boxes"); // chkstodur 0..6, 1 ticked

        QTest::newRow("all ticked") << "1111111";
        QTest::newRow("commissioner") << "0111111";
        QTest::newRow("rejected") << "1011111";
        QTest::newRow("queue") << "1110111";
        QTest::newRow("colours 4 6 7") << "1111000";
        QTest::newRow("half") << "0001011";
        QTest::newRow("none ticked") << "0000000";
    }

    void statusHiddenDuringFill()
    {
        QFETCH(QString, boxes);

        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) + QLatin1Char('\n') +
                         sampleScenario(QStringLiteral("parcels.txt")) + rights() +
                         QStringLiteral("\nrequest %1 any\n").arg(SaekjaAfhentGognTimabil) + generatedRows(400));
        userFillsAs312();
        frmVLand& w = forms::instance<frmVLand>();
        const auto tick = [&w](const QString& ticks) {
            for (int i = 0; i < 7; ++i)
                w.chkstodur[size_t(i)]->setChecked(ticks[i] == u'1');
        };

        tick(boxes);
        ListGrid during;
        SaekjaLandeignalista(during.grid, QStringLiteral("0"), SaekjaAfhentGognTimabil, 30);

        tick(QStringLiteral("1111111"));
        ListGrid after;
        SaekjaLandeignalista(after.grid, QStringLiteral("0"), SaekjaAfhentGognTimabil, 30);
        tick(boxes);
        const StatusBoxes status = currentStatusBoxes();
        int hidden = 0;
        for (int row = 1; row <= after.grid.MaxRows(); ++row) {
            applyStatusRule(after.grid, row, status);
            hidden += after.grid.isRowHidden(row - 1);
        }
        QCOMPARE(after.grid.MaxRows(), 400);
        QCOMPARE(hidden > 0, boxes != QStringLiteral("1111111"));
        compareLists(during.grid, after.grid);
        for (int row = 1; row <= 400; ++row)
            QCOMPARE(during.grid.GetText(colStada, row), after.grid.GetText(colStada, row));
    }

    // The kept row is found again by reading the stored texts in place: the
    // row the scan of every shown text found, for land numbers and location
    // codes, with a leading letter, missing ones, and after a sort has
    // moved the rows.
    void keptRowFoundAgain_data()
    {
        QTest::addColumn<QString>("landnr");
        QTest::addColumn<bool>("sorted");

        for (const bool sorted : {false, true}) {
            const char* how = sorted ? "sorted" : "as filled";
            QTest::addRow("first land number, %s", how) << "100000" << sorted;
            QTest::addRow("land number, %s", how) << "100377" << sorted;
            QTest::addRow("last land number, %s", how) << "100399" << sorted;
            QTest::addRow("missing land number, %s", how) << "999999" << sorted;
            QTest::addRow("location code, %s", how) << "1000-02" << sorted;
            QTest::addRow("missing location code, %s", how) << "5000-00" << sorted;
            QTest::addRow("empty, %s", how) << "" << sorted;
        }
    }

    void keptRowFoundAgain()
    {
        QFETCH(QString, landnr);
        QFETCH(bool, sorted);

        WindowFixture fx(QStringLiteral("request %1 any\n").arg(SaekjaVinnugognLista) + generatedRows(400) +
                         QLatin1Char('\n') + rights().text());
        userFillsAs312();
        ListGrid list;
        SpreadGrid& g = list.grid;
        SaekjaLandeignalista(g, QStringLiteral("312"), SaekjaVinnugognLista, 0);
        QCOMPARE(g.MaxRows(), 400);
        if (sorted) {
            g.setRow(1);
            g.setRow2(g.MaxRows());
            g.setCol(1);
            g.setCol2(ParcelColumnCount);
            g.setBlockMode(true);
            g.setSortKey(1, colLnr);
            g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderDescending);
            QVERIFY(g.setAction(SpreadGrid::ActionSort));
            g.setBlockMode(false);
        }
        // The refresh's search of the shown texts: the first row that holds it.
        const int searchCol = landnr.size() <= 6 ? colLandnr : colSvfnb;
        int scanned = 0;
        for (int row = 1; row <= g.MaxRows() && !scanned; ++row)
            if (core::HreinsaNumer(g.GetText(searchCol, row)) == landnr)
                scanned = row;
        QCOMPARE(listRowOf(g, landnr), scanned);
    }

    // 346 answers 99 when there are attachments; a refusal is not passed on
    // as a status message (106 would read "Færsla uppfærð").
    void attachments_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("expected");

        QTest::newRow("99 attachments") << on(EruVidhengiLandeignar).status(99).text() << true;
        QTest::newRow("0 none") << on(EruVidhengiLandeignar).status(0).text() << false;
        QTest::newRow("error 106") << on(EruVidhengiLandeignar).error(106).text() << false;
    }

    void attachments()
    {
        QFETCH(QString, script);
        QFETCH(bool, expected);

        WindowFixture fx(script);
        if (script.contains(QLatin1String("106")))
            fx.answerer.pushClick(Ok); // the sender's own report of the error
        QCOMPARE(EruVidhengi(QStringLiteral("0;100345;%;2;")), expected);
        QVERIFY(core::mainWindowLink().statusText() != QStringLiteral("Færsla uppfærð"));
        fx.expectSent({{EruVidhengiLandeignar, QStringLiteral("0;100345;%;2;")}});
    }
};

QTEST_MAIN(TestParcelList)
#include "tst_parcellist.moc"
