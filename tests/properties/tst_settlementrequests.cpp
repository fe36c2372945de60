// A parcel's settlement: computing it, its figures and lines in the older
// settlement view, a line's percentages changed by hand, and the road from
// the valuation-part window's settlement view to the older one.

#include "core/mainlink.h"
#include "core/request.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "properties/settlementrequests.h"
#include "records/recordvars.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/LodUppgjor.h"
#include "valuation/frmUppgj.h"
#include "valuation/frmVMhl.h"
#include "valuation/tengiPros.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using properties::Uppgjorstolur;
using valuation::LodUppgjor;

namespace {

constexpr int ReiknaUppgjorJardar = 322;
constexpr int SaekjaMhlTolur = 174;
constexpr int SaekjaUppgjorMhl = 180;
constexpr int BreytaTengifaerslu = 578;

const QString Figures = QStringLiteral("   12,50    0,00   3");

// The settlement lines of Melavegur 3: a part's M line, its properties' R
// lines, and the parcel's own line of another type.
const QStringList Lines{
    QStringLiteral("010000M   68,50F 68,50000000000"),
    QStringLiteral("010101R   60,40F 41,37402012345  1   612,5"),
    QStringLiteral("010102R   39,60F 27,12602012346  1   402,1"),
    QStringLiteral("000000L  100,00 100,00000000000"),
};

ServerScript lines180()
{
    ServerScript s = on(SaekjaUppgjorMhl, QStringLiteral("100345")).status(0);
    for (const QString& r : Lines)
        s.row(r);
    return s;
}

// The parcel and the line the percentages are changed on.
void sampleLine()
{
    records::gValinLandeign.Landnr = QStringLiteral("100345");
    records::gValinLandeign.BirtLandnr = QStringLiteral("L100345");
    records::gValinnMatshluti.Mhlnr = QStringLiteral("01");
    records::gValinnMatshluti.Haed = QStringLiteral("01");
    records::gValinnMatshluti.Numer = QStringLiteral("01");
    records::gFastanumer = QStringLiteral("2012345");
}

QString status()
{
    return core::mainWindowLink().statusText().trimmed();
}

QStringList rowTexts(grid::SpreadGrid& g, int row)
{
    QStringList t;
    for (int c = 1; c <= g.MaxCols(); ++c)
        t << g.GetText(c, row);
    return t;
}

// What the older settlement view showed when it came up.
struct Seen {
    bool shown = false;
    QString caption;
    QStringList labels; // land number, name, municipality, separate properties, division number
    int rows = 0;
    QStringList firstRow;
    QStringList otherRow;
    QColor mColour;
    QColor otherColour;
};

DialogAnswerer::Action look(Seen& seen)
{
    return [&seen](QDialog& d) {
        auto* w = qobject_cast<LodUppgjor*>(&d);
        QVERIFY(w);
        seen.shown = true;
        seen.caption = w->windowTitle();
        seen.labels = QStringList{w->LandnrTxt->text(), w->HeitiTxt->text(), w->SveitTxt->text(),
                                  w->FjSerTxt->text(), w->Skflm->text()};
        grid::SpreadGrid& g = *w->LodSpread;
        seen.rows = g.MaxRows();
        seen.firstRow = rowTexts(g, 2);
        seen.otherRow = rowTexts(g, 4);
        seen.mColour = g.cellForeColor(1, 8);
        seen.otherColour = g.cellForeColor(4, 1);
        click(w->HaettaCMD);
    };
}

} // namespace

class TestSettlementRequests : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        properties::registerSettlementRequests();
    }

    void cleanup() { forms::clearOpeners(); }

    // Status 10 (nothing to compute) is a beep and no text; any other
    // refusal also puts the server's error text in the status panel.
    void computeSettlement_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("box");
        QTest::newRow("computed") << QString(on(ReiknaUppgjorJardar).status(0)) << 0 << QString() << false;
        QTest::newRow("nothing to compute")
            << QString(on(ReiknaUppgjorJardar).status(10)) << 1 << QString() << false;
        // The request sender's box, the refusal's own beep and message 105's.
        QTest::newRow("server error")
            << QString(on(ReiknaUppgjorJardar).error(239)) << 3
            << QStringLiteral("Færsla til með sama lykil, sqlvilla: 239") << true;
    }

    void computeSettlement()
    {
        QFETCH(QString, answer);
        QFETCH(int, beeps);
        QFETCH(QString, panel);
        QFETCH(bool, box);

        WindowFixture fx(answer);
        if (box)
            fx.answerer.pushClick(Ok);
        const int before = core::beepCount();
        QVERIFY(forms::open(forms::keys::GeraUppgjor, QStringLiteral(" 100345 "), QStringLiteral("F"),
                            QStringLiteral("Melavegur 3"), QStringLiteral("Reykjavíkurborg")));
        fx.expectSent({{ReiknaUppgjorJardar, QStringLiteral("100345;F;")}});
        QCOMPARE(fx.server.received().constFirst().batch, 0);
        QCOMPARE(core::beepCount() - before, beeps);
        QCOMPARE(status(), panel);
    }

    // The figures come straight from the connector, one row of 20
    // characters; blanks give 0, and a refused or failed call leaves all
    // three at 0. The key is trimmed, two characters of the prefix follow,
    // and the trailing blank is sent.
    void figures_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("division");
        QTest::addColumn<double>("second");
        QTest::addColumn<int>("separate");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("box");

        const QString key = QStringLiteral("100345");
        const QString all = QStringLiteral("* ");
        QTest::newRow("figures") << key << all << QString(on(SaekjaMhlTolur).row(Figures)) << 12.5 << 0.0 << 3
                                 << QString() << false;
        QTest::newRow("second figure, longer row")
            << QStringLiteral(" 100345 ") << QStringLiteral("* all")
            << QString(on(SaekjaMhlTolur).row(QStringLiteral("    1,5   12,25  12 and more"))) << 1.5 << 12.25
            << 12 << QString() << false;
        QTest::newRow("blank figures")
            << key << all << QString(on(SaekjaMhlTolur).row(QStringLiteral("                    "))) << 0.0
            << 0.0 << 0 << QString() << false;
        QTest::newRow("no row") << key << all << QString(on(SaekjaMhlTolur).status(0)) << 0.0 << 0.0 << 0
                                << QString() << false;
        QTest::newRow("server error")
            << key << all << QString(on(SaekjaMhlTolur).error(239).row(Figures)) << 0.0 << 0.0 << 0
            << QStringLiteral("Færsla til með sama lykil, sqlvilla: 239") << false;
        QTest::newRow("call failed") << key << all
                                     << QString(on(SaekjaMhlTolur).fail(QStringLiteral("Samband rofnaði")))
                                     << 0.0 << 0.0 << 0 << QString() << true;
    }

    void figures()
    {
        QFETCH(QString, key);
        QFETCH(QString, prefix);
        QFETCH(QString, answer);
        QFETCH(double, division);
        QFETCH(double, second);
        QFETCH(int, separate);
        QFETCH(QString, panel);
        QFETCH(bool, box);

        WindowFixture fx(answer);
        if (box)
            fx.answerer.pushClick(Ok);
        const Uppgjorstolur t = properties::SaekjaUppgjorstolur(key, prefix);
        fx.expectSent({{SaekjaMhlTolur, QStringLiteral("100345* ")}});
        QCOMPARE(fx.server.received().constFirst().batch, 1);
        QCOMPARE(t.skiptitala, division);
        QCOMPARE(t.onnurTala, second);
        QCOMPARE(t.fjoldiSereigna, separate);
        QCOMPARE(status(), panel);
        if (box) {
            QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Samband rofnaði"));
            QCOMPARE(fx.answerer.shown().constFirst().icon, 4);
        }
    }

    // The view: 174 before 180 (also when 180 is refused), the lines as the
    // view's filler writes them, the parcel's labels and figures. Refused
    // lines show no view; refused figures still show it, with 0.
    void view_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<int>("boxes");

        QTest::newRow("shown") << QString(on(SaekjaMhlTolur).row(Figures) + lines180()) << true
                               << QStringList{"3", "12,5"} << 0;
        QTest::newRow("lines refused")
            << QString(on(SaekjaMhlTolur).row(Figures) + on(SaekjaUppgjorMhl).error(239)) << false
            << QStringList{} << 1;
        QTest::newRow("figures refused")
            << QString(on(SaekjaMhlTolur).error(239) + lines180()) << true << QStringList{"0", "0"} << 0;
    }

    void view()
    {
        QFETCH(QString, answers);
        QFETCH(bool, shown);
        QFETCH(QStringList, figures);
        QFETCH(int, boxes);

        WindowFixture fx(answers);
        sampleLine();
        for (int i = 0; i < boxes; ++i)
            fx.answerer.pushClick(Ok);
        Seen seen;
        if (shown)
            fx.answerer.push(look(seen));
        QVERIFY(forms::open(forms::keys::SkodaUppgjor, QStringLiteral("100345"),
                            QStringLiteral("Melavegur 3"), QStringLiteral("Reykjavíkurborg")));

        fx.expectSent(
            {{SaekjaMhlTolur, QStringLiteral("100345* ")}, {SaekjaUppgjorMhl, QStringLiteral("100345")}});
        QCOMPARE(fx.server.received().at(1).batch, core::gRadafjoldi);
        QCOMPARE(seen.shown, shown);
        QVERIFY(!forms::loadedInstance<LodUppgjor>());
        if (!shown)
            return;
        QCOMPARE(seen.caption, QStringLiteral("Skoða uppgjör"));
        QCOMPARE(seen.labels, (QStringList{"L100345", "Melavegur 3", "Reykjavíkurborg"} + figures));
        // Four lines, an empty row after the parcel's own line.
        QCOMPARE(seen.rows, 5);
        QCOMPARE(seen.firstRow, (QStringList{"01 01 01", "R  ", "   60,40", "F  ", " 41,3740", "2012345  ",
                                             "  1", "612,5"}));
        QCOMPARE(seen.otherRow,
                 (QStringList{"00 00 00", "L  ", "  100,00", "   ", "100,0000", "0000000  ", "", ""}));
        QCOMPARE(seen.mColour, grid::QBColor(5));
        QCOMPARE(seen.otherColour, grid::QBColor(1));
    }

    // The fixed-width record: land number, part, floor and unit, the unit
    // number, then each percentage right-aligned in eight characters; the
    // length sent leaves trailing blanks out. A percentage longer than
    // eight characters would push later fields out of place: refused,
    // nothing sent.
    void changeLine_data()
    {
        QTest::addColumn<QString>("valuation");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("box"); // empty: no box

        const QString ok = on(BreytaTengifaerslu).status(0);
        const QString tooLong = QStringLiteral("Prósenta má ekki vera lengri en 8 stafir");
        const QString record = QStringLiteral("1003450101012012345    12,5       3");
        QTest::newRow("changed") << "12,5"
                                 << "3" << ok << record << true << "Færsla uppfærð"
                                 << "";
        QTest::newRow("eight characters")
            << "12345,67"
            << "100,0000" << ok << "100345010101201234512345,67100,0000" << true << "Færsla uppfærð"
            << "";
        QTest::newRow("empty area percentage")
            << "12,5"
            << "" << ok << "1003450101012012345    12,5" << true << "Færsla uppfærð"
            << "";
        QTest::newRow("valuation percentage too long") << "123,45678"
                                                       << "3" << ok << "" << false << tooLong << "";
        QTest::newRow("area percentage too long") << "12,5"
                                                  << "100,00001" << ok << "" << false << tooLong << "";
        QTest::newRow("server error") << "12,5"
                                      << "3" << QString(on(BreytaTengifaerslu).error(239)) << record << false
                                      << "Færsla til með sama lykil, sqlvilla: 239"
                                      << "";
        QTest::newRow("call failed") << "12,5"
                                     << "3"
                                     << QString(
                                            on(BreytaTengifaerslu).fail(QStringLiteral("Samband rofnaði")))
                                     << record << false << ""
                                     << "Samband rofnaði";
        // A field separator typed into a percentage is refused before
        // anything reaches the connector.
        QTest::newRow("separator in a percentage") << "12;5"
                                                   << "3" << ok << "" << false << ""
                                                   << "Villa: 380 Ógilt gildi";
    }

    void changeLine()
    {
        QFETCH(QString, valuation);
        QFETCH(QString, area);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        QFETCH(bool, changed);
        QFETCH(QString, panel);
        QFETCH(QString, box);

        WindowFixture fx(answer);
        sampleLine();
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        const int before = core::beepCount();
        bool tokst = !changed;
        QVERIFY(forms::open(forms::keys::BreytaTengi, valuation, area, &tokst));
        QCOMPARE(tokst, changed);
        if (sent.isEmpty()) {
            fx.expectSent({});
        } else {
            fx.expectSent({{BreytaTengifaerslu, sent}});
            QCOMPARE(fx.server.received().constFirst().batch, 0);
        }
        QCOMPARE(status(), panel);
        // A refusal the panel tells of comes with a beep.
        if (!panel.isEmpty() && !changed)
            QVERIFY(core::beepCount() > before);
        if (!box.isEmpty()) {
            QCOMPARE(fx.answerer.shown().constFirst().text, box);
            // The connector's own words come with the information icon.
            if (!sent.isEmpty())
                QCOMPARE(fx.answerer.shown().constFirst().icon, 4);
        }
    }

    // The road through the real menus and registrations: the working
    // parcel's valuation-part window, "Sko&ða", then "&Eldra uppgjör" shows the
    // parcel's settlement lines; a line's percentages changed there are
    // stored and written into the line.
    void roadThroughTheMenus()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        QVERIFY(hub);
        QVERIFY(hub->Command1->isEnabled());

        bool oldStyle = false;
        QStringList line;
        QStringList changedLine;
        client.answerer.push([&](QDialog& d) {
            auto* uppgjor = qobject_cast<valuation::frmUppgj*>(&d);
            QVERIFY(uppgjor);
            showActive(*uppgjor);
            oldStyle = uppgjor->Command1->isVisible() && uppgjor->Command1->isEnabled();
            if (oldStyle)
                click(uppgjor->Command1);
            click(uppgjor->buttilbaka);
        });
        client.answerer.push([&](QDialog& d) {
            auto* w = qobject_cast<LodUppgjor*>(&d);
            QVERIFY(w);
            showActive(*w);
            grid::SpreadGrid& g = *w->LodSpread;
            line = rowTexts(g, 2);
            saveScreenshot(*w, QStringLiteral("LodUppgjor-sample.png"));
            QVERIFY(g.SetActiveCell(1, 2));
            click(w->BreytaCMD);
            changedLine = rowTexts(g, 2);
            click(w->HaettaCMD);
        });
        client.answerer.push([](QDialog& d) {
            auto* t = qobject_cast<valuation::tengiPros*>(&d);
            QVERIFY(t);
            showActive(*t);
            t->Mapros->setText(QStringLiteral("61,5"));
            t->FlPros->setText(QStringLiteral("42"));
            click(t->breytaCMD);
        });
        client.srv.clearReceived();
        click(hub->Command1);

        QVERIFY(oldStyle);
        QCOMPARE(line, (QStringList{"01 01 01", "R  ", "   60,40", "F  ", " 41,3740", "2012345  ", "  1",
                                    "612,5"}));
        QCOMPARE(changedLine,
                 (QStringList{"01 01 01", "R  ", "61,5", "  H", "42", "2012345  ", "  1", "612,5"}));
        const QStringList sent = client.srv.requestLines();
        QVERIFY(sent.contains(QStringLiteral("174 100345* ")));
        QVERIFY(sent.contains(QStringLiteral("180 100345")));
        QVERIFY(sent.contains(QStringLiteral("578 1003450101012012345    61,5      42")));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestSettlementRequests)
#include "tst_settlementrequests.moc"
