#include "unitsfixtures.h"

#include "core/mainlink.h"
#include "grid/listview.h"
#include "grid/roweditor.h"
#include "handover/frmVilla.h"
#include "valuation/machinevaluation.h"
#include "valuation/usagegrid.h"

#include <QCursor>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using valuation::frmBRein;

namespace {

QString status()
{
    return core::mainWindowLink().statusText();
}

// The error list's lines as "key|text"; all of them red.
QStringList errorLines()
{
    handover::frmVilla* v = forms::loadedInstance<handover::frmVilla>();
    QStringList lines;
    for (int i = 1; v && i <= v->Lstvilla->Count(); ++i) {
        const grid::ListItem* line = v->Lstvilla->Item(i);
        if (line->ForeColor() != grid::QBColor(12) || line->Bold())
            lines << QStringLiteral("not red: ") + line->Text();
        lines << line->Key() + u'|' + line->Text();
    }
    return lines;
}

// The units grid holds these rows ("key;area;volume;walls") and the
// building record these gross figures ("volume;area;walls").
void setSizes(frmBRein& w, const QStringList& rows, const QString& gross)
{
    w.sprVNot->setMaxRows(int(rows.size()) + 1);
    for (int c = 1; c <= valuation::FjoldiNotDalka; ++c)
        w.sprVNot->SetText(c, int(rows.size()) + 1, QString());
    for (int r = 1; r <= rows.size(); ++r) {
        const QStringList f = rows[r - 1].split(u';');
        w.sprVNot->SetText(valuation::nRymi, r, f[0]);
        w.sprVNot->SetText(valuation::nFlatarmal, r, f[1]);
        w.sprVNot->SetText(valuation::nRummal, r, f[2]);
        w.sprVNot->SetText(valuation::nUtveggir, r, f[3]);
    }
    const QStringList g = gross.split(u';');
    valuation::BuildingAreaFrame* b = buildingWindow()->frmFlatarmal;
    b->txtFBrm3->setText(g[0]);
    b->txtFBrm2->setText(g[1]);
    b->txtFUtvm2->setText(g[2]);
}

// The requests of a finished valuation of part 01, and the valuation-part
// list the building record reads again as it closes.
const QStringList Finished{"584 100345;01;", "504 100345;01;", "509 100345", "509 100345",
                           "509 100345",     "508 100345;01;", "660 1;100345;"};

} // namespace

class TestMachineValuation : public QObject {
    Q_OBJECT
private slots:
    void init() { startBuildingTest(); }
    void cleanup() { endBuildingTest(); }

    // The unit-size check: the sums of the units against the gross figures
    // of the building record, compared in whole numbers.
    void sizeCheck_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("within the whole number")
            << QStringList{"0101;50;100,9;10", "0102;;;"} << "100,2;50;10" << 1 << QStringList{};
        QTest::newRow("volume above")
            << QStringList{"0101;50;60;10", "0102;;41;"} << "100,9;50;10" << 1
            << QStringList{"V1|Einingarúmmál 101 stærra en brúttórúmmál 100,9"};
        QTest::newRow("no lines and no gross volume")
            << QStringList{} << ";;" << 1 << QStringList{"V1|Einingarúmmál 0 stærra en brúttórúmmál "};
        QTest::newRow("all three, in order")
            << QStringList{"0101;50,5;200;30"} << "100;40;20,5" << 1
            << QStringList{"V1|Einingarúmmál 200 stærra en brúttórúmmál 100",
                           "V2|Einingaflatarmál 50,5 stærra en brúttóflatarmál 40",
                           "V3|Einingaútveggjaflatarmál 30 stærra en brúttóútveggjaflatarmál 20,5"};
        // A gross figure that is no number counts as exceeded; the sum is
        // written as the decimals add up.
        QTest::newRow("gross no number")
            << QStringList{"0101;;0,1;", "0102;;0,2;"} << "x;;" << 1
            << QStringList{"V1|Einingarúmmál 0,3 stærra en brúttórúmmál x"};
        // A row begun and not stored ends the walk.
        QTest::newRow("empty key ends the sums")
            << QStringList{"0101;10;10;10", ";500;500;500", "0201;500;500;500"} << "20;20;20" << 1
            << QStringList{};
        QTest::newRow("second run appends")
            << QStringList{"0101;50;200;10"} << "100;50;10" << 2
            << QStringList{"V1|Einingarúmmál 200 stærra en brúttórúmmál 100",
                           "V2|Einingarúmmál 200 stærra en brúttórúmmál 100"};
    }

    void sizeCheck()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, gross);
        QFETCH(int, runs);
        QFETCH(QStringList, lines);
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        w->notkun()->rows().clearChanges();
        setSizes(*w, rows, gross);
        fx.server.clearReceived();
        for (int i = 0; i < runs; ++i) {
            if (lines.isEmpty())
                fx.answerer.pushClick(Ok);
            w->butAdgClick(1);
        }
        QCOMPARE(errorLines(), lines);
        if (lines.isEmpty()) {
            QCOMPARE(boxTexts(fx.answerer), QStringList{QStringLiteral("Einingasummur í lagi")});
            QCOMPARE(fx.answerer.shown().constFirst().icon, 4);
            QVERIFY(!forms::loadedInstance<handover::frmVilla>());
        } else {
            QVERIFY(boxTexts(fx.answerer).isEmpty());
            QVERIFY(forms::loadedInstance<handover::frmVilla>()->isVisible());
        }
        QVERIFY(fx.server.received().isEmpty());
    }

    // The sample parts as loaded: the house is within its gross figures,
    // the garage's one space is larger than its gross area. The error list
    // shows its line.
    void sizeCheckOfTheSample()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        fx.answerer.pushClick(Ok);
        click(w->butAdg[1]);
        QCOMPARE(boxTexts(fx.answerer), QStringList{QStringLiteral("Einingasummur í lagi")});

        w = openUnits(fx, QStringLiteral("02"));
        QVERIFY(w);
        QCOMPARE(w->txtFBrm2->text(), QStringLiteral("38,4"));
        click(w->butAdg[1]);
        // The house's spaces shown before are gone from the grid.
        QCOMPARE(w->sprVNot->MaxRows(), 2);
        QCOMPARE(w->sprVNot->GetText(1, 2), QString());
        QCOMPARE(errorLines(), QStringList{"V1|Einingaflatarmál 40,2 stærra en brúttóflatarmál 38,4"});
        handover::frmVilla* v = forms::loadedInstance<handover::frmVilla>();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("Villulisti"));
        QCOMPARE(forms::windowTag(v), QStringLiteral("vg"));
        QCOMPARE(v->butBod[0]->text(), QStringLiteral("Til &baka"));
        // The line is drawn, in red.
        const auto red = [v] {
            const QImage list = v->Lstvilla->viewport()->grab().toImage();
            int n = 0;
            for (int y = 0; y < list.height(); ++y)
                for (int x = 0; x < list.width(); ++x)
                    if (const QColor c = list.pixelColor(x, y); c.red() > 180 && c.green() < 90 && c.blue() < 90)
                        ++n;
            return n;
        };
        QTRY_VERIFY2(red() > 20, qPrintable(QString::number(red())));
        saveScreenshot(*v, QStringLiteral("frmVilla.png"));
        click(v->butBod[0]);
        QTRY_VERIFY(!forms::loadedInstance<handover::frmVilla>());
    }

    // "&Vélmat": refused for a part valued by hand, asked, then the areas,
    // the start, the wait and the result. The wait is driven here a poll at
    // a time, as its timer would.
    void valuation_data()
    {
        QTest::addColumn<QString>("mhlnr");
        QTest::addColumn<QString>("script"); // rules over the sample's
        QTest::addColumn<QString>("answer"); // to the question; empty: none asked
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("boxes"); // after the question, the server's own left out
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closed");

        QTest::newRow("valued by hand") << "02" << QString() << QString() << QStringList{} << QStringList{}
                                        << "Vélmat ekki reiknað fyrir handmatshús" << false;
        QTest::newRow("answered no")
            << "01" << QString() << No << QStringList{} << QStringList{} << QString() << false;
        QTest::newRow("finished") << "01" << QString() << Yes << Finished << QStringList{}
                                  << "Vélmat 01: 48.250.000 kr." << true;
        QTest::newRow("areas refused")
            << "01" << on(584).error(239).text() << Yes << QStringList{"584 100345;01;"} << QStringList{}
            << QString() << false;
        QTest::newRow("start refused")
            << "01" << on(504).error(239).text() << Yes << QStringList{"584 100345;01;", "504 100345;01;"}
            << QStringList{} << QString() << false;
        QTest::newRow("result refused") << "01" << on(508).error(239).text() << Yes << Finished.mid(0, 6)
                                        << QStringList{} << QString() << false;
        // The sender has reported the error: nothing more is sent.
        QTest::newRow("poll refused")
            << "01" << on(509).error(239).text() << Yes
            << QStringList{"584 100345;01;", "504 100345;01;", "509 100345"} << QStringList{} << QString()
            << false;
    }

    void valuation()
    {
        QFETCH(QString, mhlnr);
        QFETCH(QString, script);
        QFETCH(QString, answer);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(bool, closed);
        WindowFixture fx(sampleWorld() + u'\n' + script);
        vinna();
        frmBRein* w = openUnits(fx, mhlnr);
        QVERIFY(w);
        QPointer<valuation::frmSBygg> bygg = buildingWindow();
        fx.server.clearReceived();
        core::mainWindowLink().setStatusText(QString());
        const int beeps = core::beepCount();
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        // The server's error boxes, and the client's own; those not shown
        // are dropped below.
        for (int i = 0; i < 4; ++i)
            fx.answerer.pushClick(Ok);
        click(w->butAdg[2]);
        QPointer<valuation::Velmat> velmat = w->velmat();
        if (velmat && velmat->bidur()) {
            // Waiting: no input to the two windows, the hourglass.
            QVERIFY(!w->isEnabled() && !bygg->isEnabled());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            while (velmat && velmat->timi().isActive()) {
                QCOMPARE(velmat->timi().interval(), 1000);
                velmat->timi().stop();
                velmat->athuga();
            }
        }
        QStringList shown = boxTexts(fx.answerer);
        const int questionIcon = fx.answerer.shown().isEmpty() ? 0 : fx.answerer.shown().constFirst().icon;
        fx.answerer.clear();
        if (!answer.isEmpty()) {
            QCOMPARE(shown.value(0),
                     QStringLiteral("Reikna nýtt vélmat fyrir matshluta 01 á landeign L100345?"));
            QCOMPARE(questionIcon, 2);
            shown.removeFirst();
        }
        shown.removeIf([](const QString& s) { return s.startsWith(QLatin1String("sqlvilla")); });
        QCOMPARE(shown, boxes);
        QTRY_COMPARE(bool(forms::loadedInstance<frmBRein>()), !closed);
        QCOMPARE(sent(fx), requests);
        if (!message.isEmpty())
            QCOMPARE(status(), message);
        if (mhlnr == QLatin1String("02"))
            QCOMPARE(core::beepCount(), beeps + 1);
        QVERIFY(!QApplication::overrideCursor() || QApplication::overrideCursor()->shape() != Qt::WaitCursor);
        QCOMPARE(valuation::gVelmatLokid, closed ? -1 : 0);
        if (closed) {
            QVERIFY(!buildingWindow());
            QCOMPARE(records::gValinnMatshluti.Mhlnr, QStringLiteral("01"));
        } else {
            QVERIFY(bygg && bygg->isEnabled() && w->isEnabled());
        }
    }

    // The road a user takes: a new space of the house typed and stored, the
    // floors summed again, the sums checked, and the machine valuation run
    // with its real timer; its result stands in the status bar.
    void roadFromTheWorkingList()
    {
        SampleClient client;
        QVERIFY(client.start());
        frmBRein* w = walkToUnits(client);
        QVERIFY(w && w->isVisible());
        const std::pair<int, const char*> cells[] = {{1, "A105"}, {2, "1"}, {4, "12"}, {6, "1"}, {8, "100,0"}};
        for (const auto& [col, text] : cells)
            QVERIFY(typeInCell(w->sprVNot, col, 4, QString::fromUtf8(text)));
        QTest::keyClick(w->sprVNot, Qt::Key_Up);
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));
        QVERIFY(w->sprVNot->cellLocked(4, 1));
        QCOMPARE(floors(*w).constLast(), QStringLiteral(" =|282,4|470,3|222,7"));
        QTRY_VERIFY(colourCount(client.mat->grab().toImage(), 8) >= 8);
        saveScreenshot(*client.mat, QStringLiteral("frmBRein-newspace.png"));

        // The sums now pass the gross area of the house.
        w->tabRein->setCurrentIndex(3);
        click(w->butAdg[1]);
        QCOMPARE(errorLines(), QStringList{"V1|Einingaflatarmál 282,4 stærra en brúttóflatarmál 182,4"});
        QTRY_VERIFY(colourCount(client.mat->grab().toImage(), 8) >= 8);
        saveScreenshot(*client.mat, QStringLiteral("frmBRein-villuleit.png"));
        forms::unloadWindow(forms::loadedInstance<handover::frmVilla>());

        client.answerer.pushClick(Yes);
        QApplication::setActiveWindow(&*client.mat);
        click(w->butAdg[2]);
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Vélmat 01: 48.250.000 kr."), 5000);
        QTRY_VERIFY(!forms::loadedInstance<frmBRein>() && !buildingWindow());
        QTRY_VERIFY(colourCount(client.mat->grab().toImage(), 8) >= 8);
        saveScreenshot(*client.mat, QStringLiteral("frmBRein-velmat.png"));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestMachineValuation)
#include "tst_machinevaluation.moc"
