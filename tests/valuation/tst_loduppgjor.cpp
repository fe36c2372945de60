// The older settlement view: its rows by kind from the fixed-width records,
// and the change of a row's percentages handed to the percentages dialog.
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "properties/settlementrequests.h"
#include "records/recordvars.h"
#include "support/gridhelpers.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/LodUppgjor.h"
#include "valuation/tengiPros.h"

#include <QPushButton>
#include <QTest>

using valuation::LodUppgjor;

namespace {

constexpr int SaekjaUppgjorMhl = 180;
constexpr int BreytaTengifaerslu = 578;

// One record as the server lays it out: part, floor and unit (two
// characters each), the kind, the valuation share (8), the method (1), the
// area share (8), the valuation-unit number (7) and, for kind R, the unit
// count (3) and the split area (8).
QString record(const QString& hluti, QChar kind, const QString& mat, QChar skipt, const QString& flm,
               const QString& matsnr, const QString& efj = QString(), const QString& skptfl = QString())
{
    QString r =
        hluti + kind + mat.rightJustified(8) + skipt + flm.rightJustified(8) + matsnr.leftJustified(7);
    if (!efj.isEmpty() || !skptfl.isEmpty())
        r += efj.rightJustified(3) + skptfl.rightJustified(8);
    return r;
}

const QString RowR =
    record(QStringLiteral("010203"), u'R', QStringLiteral("60.4"), u'F', QStringLiteral("41,374"),
           QStringLiteral("2012345"), QStringLiteral("1"), QStringLiteral("148,2"));
const QString RowM = record(QStringLiteral("010000"), u'M', QStringLiteral("100,0000"), u'F',
                            QStringLiteral("68,5000"), QStringLiteral("0000000"));
const QString RowX = record(QStringLiteral("020000"), u'X', QStringLiteral("100,0"), u'H',
                            QStringLiteral("31,5"), QStringLiteral("2012350"));

// The view filled as its filler fills it from the server's records.
LodUppgjor& filled()
{
    LodUppgjor& w = forms::instance<LodUppgjor>();
    core::Reply svar(SaekjaUppgjorMhl, QStringLiteral("100345"), core::gRadafjoldi, 85);
    w.FyllaUppgjor(svar);
    return w;
}

ServerScript records180(const QStringList& rows)
{
    ServerScript s = on(SaekjaUppgjorMhl, QStringLiteral("100345")).status(0);
    for (const QString& r : rows)
        s.row(r);
    return s;
}

struct Given {
    QStringList args;
    int calls = 0;
};

// The percentages dialog's opener, keeping what it was given.
void percentagesDialog(Given& given)
{
    forms::setOpener(forms::keys::tengiPros,
                     [&given](QString mhein, QString mapros, QString flpros, QString fnum, QString tag) {
                         given.args = QStringList{mhein, mapros, flpros, fnum, tag};
                         ++given.calls;
                     });
}

QStringList rowTexts(grid::SpreadGrid& g, int row)
{
    QStringList t;
    for (int c = 1; c <= g.MaxCols(); ++c)
        t << g.GetText(c, row);
    return t;
}

} // namespace

class TestLodUppgjor : public QObject {
    Q_OBJECT
private slots:
    void init() { forms::clearOpeners(); }

    void cleanup()
    {
        if (LodUppgjor* w = forms::loadedInstance<LodUppgjor>())
            forms::unloadWindow(w);
        forms::clearOpeners();
    }

    void design()
    {
        LodUppgjor& w = forms::instance<LodUppgjor>();
        grid::SpreadGrid& g = *w.LodSpread;
        QCOMPARE(w.windowTitle(), QStringLiteral("Uppgjör landeignar"));
        QCOMPARE(forms::windowTag(&w), QStringLiteral("vg"));
        QCOMPARE(rowTexts(g, 0), (QStringList{"Mhl Hæð Ein", "Typa  ", "Mat%   ", "Skipt  ", "Flmál%  ",
                                              "Matsnr ", "Efjold  ", "SkptFl  "}));
        const double widths[] = {10, 5, 8, 5, 8, 8, 5, 8};
        for (int c = 1; c <= 8; ++c) {
            QCOMPARE(g.ColWidth(c), widths[c - 1]);
            QVERIFY(g.cellShadow(0, c));
        }
        g.setMaxRows(1);
        for (int c = 1; c <= 8; ++c) {
            QCOMPARE(g.cellType(1, c), int(grid::SpreadGrid::CellTypeStaticText));
            const bool centred = c == 3 || c == 5 || c == 7 || c == 8;
            QCOMPARE(bool(g.cellAlignment(1, c) & Qt::AlignHCenter), centred);
        }
        // Without the percentages dialog there is nothing to change.
        QVERIFY(!w.BreytaCMD->isEnabled());
        QCOMPARE(w.HaettaCMD->text(), QStringLiteral("Til &baka"));
    }

    // R rows fill all eight columns; M rows are dark magenta; other kinds
    // dark blue with an empty row after them. A row that begins with "&"
    // ends the list.
    void fillByKind()
    {
        WindowFixture fx(records180({RowR, RowM, RowX, QStringLiteral("&&"), RowR}));
        LodUppgjor& w = filled();
        grid::SpreadGrid& g = *w.LodSpread;

        QCOMPARE(g.MaxRows(), 4);
        QCOMPARE(rowTexts(g, 1), (QStringList{"01 02 03", "R  ", "    60.4", "F  ", "  41,374", "2012345  ",
                                              "  1", "148,2"}));
        QCOMPARE(rowTexts(g, 2),
                 (QStringList{"01 00 00", "M  ", "100,0000", "F  ", " 68,5000", "0000000  ", "", ""}));
        QCOMPARE(rowTexts(g, 3),
                 (QStringList{"02 00 00", "X  ", "   100,0", "H  ", "    31,5", "2012350  ", "", ""}));
        QCOMPARE(rowTexts(g, 4), QStringList(8, QString()));
        QVERIFY(!g.cellForeColor(1, 1).isValid());
        QCOMPARE(g.cellForeColor(2, 1), grid::QBColor(5));
        QCOMPARE(g.cellForeColor(2, 8), grid::QBColor(5));
        QCOMPARE(g.cellForeColor(3, 1), grid::QBColor(1));
        QCOMPARE(g.cellForeColor(3, 8), grid::QBColor(1));
    }

    // A list that ends with an R or M row gets one empty row; a short
    // record fills what it reaches, and without a kind it is one of the others.
    void endsWithEmptyRow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<QStringList>("last");
        QTest::newRow("R and M") << QStringList{RowR, RowM} << 3 << QStringList{"01 00 00", "M  "};
        QTest::newRow("short record")
            << QStringList{QStringLiteral("0101")} << 2 << QStringList{"01 01 ", "  "};
        QTest::newRow("none") << QStringList{} << 1 << QStringList{"", ""};
    }

    void endsWithEmptyRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, maxRows);
        QFETCH(QStringList, last);

        WindowFixture fx(records180(rows));
        grid::SpreadGrid& g = *filled().LodSpread;
        QCOMPARE(g.MaxRows(), maxRows);
        QCOMPARE(rowTexts(g, maxRows), QStringList(8, QString()));
        const int lastFilled = rows.isEmpty() ? 1 : int(rows.size());
        QCOMPARE((QStringList{g.GetText(1, lastFilled), g.GetText(2, lastFilled)}), last);
    }

    // "Breyta prósentum" (or a double click) hands the active row to the
    // percentages dialog: the part, floor and unit into ValinnMatshluti,
    // the valuation-unit number into gFastanumer, and the row's texts.
    void change_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("part");

        QTest::newRow("button on an R row")
            << "button" << 1 << QStringList{"01 02 03", "60,4", "41,374", "2012345  ", "LOD"}
            << QStringList{"01", "02", "03"};
        QTest::newRow("double click on an M row")
            << "double" << 2 << QStringList{"01 00 00", "100", "68,5", "0000000  ", "LOD"}
            << QStringList{"01", "00", "00"};
        QTest::newRow("button on the empty row") << "button" << 4 << QStringList{} << QStringList{"", "", ""};
        QTest::newRow("double click on the empty row")
            << "double" << 4 << QStringList{} << QStringList{"", "", ""};
    }

    void change()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(QStringList, args);
        QFETCH(QStringList, part);

        WindowFixture fx(records180({RowR, RowM, RowX}));
        Given given;
        percentagesDialog(given);
        LodUppgjor& w = filled();
        w.resize(700, 400);
        showActive(w);
        QVERIFY(w.BreytaCMD->isEnabled());
        const bool empty = args.isEmpty();
        if (empty)
            fx.answerer.pushClick(Ok);

        if (how == QLatin1String("button")) {
            QVERIFY(w.LodSpread->SetActiveCell(2, row));
            click(w.BreytaCMD);
        } else {
            click(w.LodSpread, row - 1, 1);
            doubleClick(w.LodSpread, row - 1, 1);
        }

        QCOMPARE(given.args, args);
        QCOMPARE(given.calls, empty ? 0 : 1);
        const records::ValinnMatshluti& m = records::gValinnMatshluti;
        QCOMPARE((QStringList{m.Mhlnr, m.Haed, m.Numer}), part);
        QCOMPARE(records::gFastanumer, empty ? QString() : args.at(3).trimmed());
        if (empty) {
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Veldu línu fyrst"));
            QCOMPARE(fx.answerer.shown().at(0).icon, 4);
        }
    }

    // What the dialog writes back after a change the server accepted: the
    // shares with a decimal comma and "  H" as the method.
    void writtenBack_data()
    {
        QTest::addColumn<QString>("mapros");
        QTest::addColumn<QString>("flpros");
        QTest::addColumn<QString>("mat");
        QTest::addColumn<QString>("flm");
        QTest::newRow("points") << "55.5"
                                << "40.25"
                                << "55,5"
                                << "40,25";
        QTest::newRow("commas") << "55,5"
                                << "40,25"
                                << "55,5"
                                << "40,25";
    }

    void writtenBack()
    {
        QFETCH(QString, mapros);
        QFETCH(QString, flpros);
        QFETCH(QString, mat);
        QFETCH(QString, flm);

        // The real percentages dialog and the change of the link record.
        WindowFixture fx(records180({RowR, RowM, RowX}) + on(BreytaTengifaerslu).status(0));
        valuation::registerPercentagesWindow();
        properties::registerSettlementRequests();
        records::gValinLandeign.Landnr = QStringLiteral("100345");
        LodUppgjor& w = filled();
        fx.answerer.push([&](QDialog& d) {
            auto* t = qobject_cast<valuation::tengiPros*>(&d);
            QVERIFY(t);
            type(t->Mapros, mapros);
            type(t->FlPros, flpros);
            click(t->breytaCMD);
        });
        QVERIFY(w.LodSpread->SetActiveCell(1, 2));
        w.BreytaProsentum();
        QCOMPARE(fx.server.requestNumbers().count(BreytaTengifaerslu), 1);

        grid::SpreadGrid& g = *w.LodSpread;
        QCOMPARE(g.GetText(3, 2), mat);
        QCOMPARE(g.GetText(4, 2), QStringLiteral("  H"));
        QCOMPARE(g.GetText(5, 2), flm);
        // The other rows are left as they were.
        QCOMPARE(g.GetText(4, 1), QStringLiteral("F  "));
        QCOMPARE(g.GetText(4, 3), QStringLiteral("H  "));
    }
};

QTEST_MAIN(TestLodUppgjor)
#include "tst_loduppgjor.moc"
