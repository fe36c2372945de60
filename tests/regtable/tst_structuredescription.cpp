// The structure sizes and the building description of a registration
// table: row 1 stored with the table date, the locked sizes, Alt+D; the
// description confirmed with its checks, the stage and date rules, the
// table date's check and its save; the road to both pages through the real
// menus of the sample world.

#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein;

namespace {

const QColor Rautt(255, 0, 0);
const QString Ja = QStringLiteral("&Já");
const QString Nei = QStringLiteral("&Nei");

// A description of part 02 (252) with the stage and the year given.
QString lysing(const QString& stig = QStringLiteral("7"), const QString& ar = QStringLiteral("2020"))
{
    return QStringLiteral("1;1;1;1;1;1;6;2;0;1;1;1;1;1;") + stig + QStringLiteral(";15.05.2021;") + ar +
           QStringLiteral(";0;;;;;;;B4;01.06.2021;");
}

// The structure row of part 02 without its text, and its total.
const QString MannvirkiAnTexta =
    QStringLiteral("\t128,4\t82,0\t210,5\t32,4\t98,6\t4,2\t82,0\t\t0,0\t\t0,0\t\t38,2\t\t540,0\t540,0\t01");

QStringList sent(const ScriptedServer& srv, const QString& prefix = QString())
{
    QStringList s;
    for (const auto& r : srv.received()) {
        const QString line = QString::number(r.number) + u' ' + r.text;
        if (line.startsWith(prefix) && !line.startsWith(QStringLiteral("109 ")))
            s << line;
    }
    return s;
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The sample user on L100350 with the table of part 02 open; every window
// the test left open closed while the connection is still up.
struct Table : OnMelavegur5 {
    explicit Table(WindowFixture& fx) : server(fx.server)
    {
        core::gbSkrSkraningartoflu = true;
        w = open();
        if (w)
            showActive(*w);
    }
    ~Table()
    {
        // A box closed late gives the window its activation back now,
        // while the connection is still up, not in the next test.
        processEventsUntilIdle();
    }

    // "&Matshluti", on "Mann&virki".
    grid::SpreadGrid& mannvirki()
    {
        w->tabLysing->setCurrentIndex(0);
        w->tabBygg->setCurrentIndex(0);
        records::gFaerslaBreytt = 0;
        server.clearReceived();
        return *w->sprMannv;
    }
    // "&Matshluti", on "&Lýsing".
    regtable::LysingSida& lysing()
    {
        w->tabLysing->setCurrentIndex(0);
        w->tabBygg->setCurrentIndex(1);
        server.clearReceived();
        return *w->lysing;
    }

    ScriptedServer& server;
    frmNyRein* w = nullptr;
};

} // namespace

class TestStructureDescription : public QObject {
    Q_OBJECT
private slots:
    // Row 1 left with a value and no text: stored as "Matshluti" with the
    // table date, the cells as shown, the row black again.
    void structureRowStored()
    {
        WindowFixture fx(sampleWorld() + u'\n' + on(619, "100350;02;").row(MannvirkiAnTexta).text());
        Table t(fx);
        QVERIFY(t.w);
        grid::SpreadGrid& g = t.mannvirki();
        QCOMPARE(g.MaxRows(), 2);
        QVERIFY(typeInCell(&g, 9, 1, QStringLiteral("350")));
        QCOMPARE(sent(fx.server), QStringList{});
        press(&g, Qt::Key_Down);
        QCOMPARE(
            sent(fx.server),
            QStringList{"618 100350;02;Matshluti;128,4;82,0;210,5;32,4;98,6;4,2;82,0;350,0;0,0;;0,0;;38,2;;"
                        "540,0;540,000;1,0;12.05.2020;312;"});
        QCOMPARE(g.GetText(1, 1), QStringLiteral("Matshluti"));
        QVERIFY(g.cellForeColor(1, 9) != Rautt);
        QCOMPARE(records::gFaerslaBreytt, 0);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
    }

    // A refused row keeps its red cell.
    void structureRowRefused()
    {
        WindowFixture fx(sampleWorld() + u'\n' +
                         onMatch(618, QStringLiteral("^100350;02;")).status(2).text());
        Table t(fx);
        QVERIFY(t.w);
        grid::SpreadGrid& g = t.mannvirki();
        QVERIFY(typeInCell(&g, 2, 1, QStringLiteral("130"), Qt::Key_Down));
        QCOMPARE(sent(fx.server, QStringLiteral("618 ")).size(), 1);
        QCOMPARE(g.cellForeColor(1, 2), Rautt);
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    void lockedCells_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("plates on fill, estimated") << 8 << 1;
        QTest::newRow("bearing plates, estimated") << 10 << 1;
        QTest::newRow("cold plates, estimated") << 12 << 1;
        QTest::newRow("perimeter, estimated") << 14 << 1;
        QTest::newRow("gross volume") << 16 << 1;
        QTest::newRow("split volume") << 17 << 1;
        QTest::newRow("row 2, text") << 1 << 2;
        QTest::newRow("row 2, a size") << 9 << 2;
    }

    // The server's estimates and totals cannot be typed over, also after
    // the grid is read again.
    void lockedCells()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        WindowFixture fx(sampleWorld());
        Table t(fx);
        QVERIFY(t.w);
        grid::SpreadGrid& g = t.mannvirki();
        t.w->FaMannvirki(QStringLiteral("100350"), QStringLiteral("02"), 0);
        const QString was = g.GetText(col, row);
        QVERIFY(!typeInCell(&g, col, row, QStringLiteral("5")));
        QCOMPARE(g.GetText(col, row), was);
        QVERIFY(typeInCell(&g, 9, 1, QStringLiteral("5")));
    }

    // Enter past the last cell stores the row and opens none.
    void advanceStoresWithoutANewRow()
    {
        WindowFixture fx(sampleWorld() + u'\n' + on(619, "100350;02;").text());
        Table t(fx);
        QVERIFY(t.w);
        grid::SpreadGrid& g = t.mannvirki();
        QCOMPARE(g.MaxRows(), 1);
        QVERIFY(typeInCell(&g, 2, 1, QStringLiteral("12")));
        g.SetActiveCell(18, 1);
        records::gFaerslaBreytt = 2;
        press(&g, Qt::Key_Return);
        const QStringList s = sent(fx.server, QStringLiteral("618 "));
        QCOMPARE(s.size(), 1);
        QVERIFY2(s.constFirst().startsWith(QStringLiteral("618 100350;02;Matshluti;12,0;")),
                 qPrintable(s[0]));
        QCOMPARE(g.MaxRows(), 1);
    }

    void altD_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<QStringList>("deletes");
        const QString d = QStringLiteral("611 Delete from tmat:%1 Where landnr = 100350 and mhlnr = '02'");
        QTest::newRow("deleted") << 0 << QStringList{d.arg("bbygg"), d.arg("blys"), d.arg("bsaga")};
        QTest::newRow("refused") << 1 << QStringList{d.arg("bbygg")};
    }

    // The sizes go with the description and the stage history; a refused
    // first delete sends nothing more and keeps the row.
    void altD()
    {
        QFETCH(int, firstStatus);
        QFETCH(QStringList, deletes);
        ServerScript bbygg = onMatch(611, QStringLiteral("tmat:bbygg")).status(firstStatus);
        if (firstStatus != 0)
            bbygg.error(114);
        WindowFixture fx(sampleWorld() + u'\n' + bbygg.text());
        Table t(fx);
        QVERIFY(t.w);
        grid::SpreadGrid& g = t.mannvirki();
        g.setFocus();
        g.SetActiveCell(2, 1);
        // The question first; then the sender tells of the server's error.
        fx.answerer.pushClick(QStringLiteral("&Já"));
        if (firstStatus != 0)
            fx.answerer.pushClick(Ok);
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(fx.answerer.pending(), 0);
        QCOMPARE(sent(fx.server), deletes);
        if (firstStatus == 0) {
            QCOMPARE(g.MaxRows(), 2);
            QCOMPARE(g.GetText(1, 1), QStringLiteral("Samtals"));
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færslu eytt"));
        } else {
            QCOMPARE(g.MaxRows(), 3);
            // The refusal is told in its box. The status panel's text of it
            // goes with the user's press on that box, at the working
            // database's switch the table sends when it is active again.
            QStringList boxes;
            for (const auto& box : fx.answerer.shown())
                boxes << box.text;
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes.last(), QStringLiteral("sqlvilla 114"));
        }
    }

    void tableDateLeft_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed") << true;
        QTest::newRow("nothing pending") << false;
    }

    // Leaving a changed table date stores row 1 with it; the structure
    // page not yet read, its rows are read first so that the stored row is
    // the server's own.
    void tableDateLeft()
    {
        QFETCH(bool, changed);
        WindowFixture fx(sampleWorld());
        Table t(fx);
        QVERIFY(t.w);
        records::gFaerslaBreytt = 0;
        fx.server.clearReceived();
        t.w->datSkranDags->setFocus();
        QTRY_VERIFY(t.w->datSkranDags->hasFocus());
        if (changed)
            t.w->datSkranDags->setDate(QDate(2024, 3, 1));
        t.w->sprEiningar[0]->setFocus(Qt::TabFocusReason);
        if (!changed) {
            QCOMPARE(sent(fx.server), QStringList{});
            return;
        }
        QCOMPARE(
            sent(fx.server),
            (QStringList{"619 100350;02;",
                         "618 100350;02;Áætlað;128,4;82,0;210,5;32,4;98,6;4,2;82,0;;0,0;;0,0;;38,2;;540,0;"
                         "540,000;1,0;01.03.2024;312;"}));
        // The change stays to be confirmed, as one of the description would.
        QCOMPARE(records::gFaerslaBreytt, -1);
    }

    // A table date still to come keeps the cursor (the field holds no
    // text that is not a date).
    void tableDateInTheFuture()
    {
        WindowFixture fx(sampleWorld());
        Table t(fx);
        QVERIFY(t.w);
        forms::DateField* d = t.w->datSkranDags;
        d->setFocus();
        QTRY_VERIFY(d->hasFocus());
        d->setDate(QDate::currentDate().addDays(1));
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        t.w->sprEiningar[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Villa í dagsetningu"));
        QTRY_VERIFY(d->hasFocus());
        QCOMPARE(sent(fx.server, QStringLiteral("618 ")), QStringList{});
    }

    // "Stað&festa": the 22 fields of the description behind the key.
    void descriptionConfirmed()
    {
        WindowFixture fx(sampleWorld() + u'\n' + on(252, "100350;02;").row(lysing()).text());
        Table t(fx);
        QVERIFY(t.w);
        regtable::LysingSida& l = t.lysing();
        QCOMPARE(l.butMannv->text(), QStringLiteral("Stað&festa"));
        type(l.txtIFjser, QStringLiteral("1"));
        QCOMPARE(records::gFaerslaBreytt, -1);
        click(l.butMannv);
        QCOMPARE(
            sent(fx.server),
            QStringList{
                "418 100350;02;1;1;1;1;6;1;1;1;1;1;2;0;1;1;B4;01.06.2021;2020;0;xxxx;x;7;15.05.2021;312;"});
        QCOMPARE(records::gFaerslaBreytt, 0);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
    }

    void descriptionChecks_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("excel");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("focusOnYear");
        const QString thisYear = QString::number(QDate::currentDate().year());
        const QString nextYear = QString::number(QDate::currentDate().year() + 1);
        const QString past = QStringLiteral("Byggingarár getur ekki verið fram í tímann!");
        QTest::newRow("no stage, Nei")
            << ""
            << "2020" << false << 0 << Nei << "Er ætlunin að hafa ekkert byggingarstig?" << false << false;
        QTest::newRow("no stage, Já")
            << ""
            << "2020" << false << 0 << Ja << "Er ætlunin að hafa ekkert byggingarstig?" << true << false;
        QTest::newRow("next year") << "7" << nextYear << false << 0 << Ok << past << false << true;
        QTest::newRow("this year") << "7" << thisYear << false << 0 << ""
                                   << "" << true << false;
        QTest::newRow("stage 4, no year")
            << "4"
            << "" << false << 0 << Ok << "Byggingarár verður að vera sett ef byggingarstig orðið >=4 (B2)"
            << true << false;
        QTest::newRow("workbook read") << "" << nextYear << true << 0 << ""
                                       << "" << true << false;
        QTest::newRow("refused") << "7"
                                 << "2020" << false << 2 << ""
                                 << "" << false << false;
    }

    // The checks before the description is stored; what is not stored stays
    // to be confirmed.
    void descriptionChecks()
    {
        QFETCH(QString, stage);
        QFETCH(QString, year);
        QFETCH(bool, excel);
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(bool, stored);
        QFETCH(bool, focusOnYear);
        WindowFixture fx(sampleWorld() + u'\n' + on(252, "100350;02;").row(lysing(stage, year)).text() +
                         u'\n' + onMatch(418, QStringLiteral("^100350;02;")).status(status).text());
        Table t(fx);
        QVERIFY(t.w);
        regtable::LysingSida& l = t.lysing();
        type(l.txtILyftur, QStringLiteral("1"));
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        l.bExcelLestur = excel;
        click(l.butMannv);
        l.bExcelLestur = false;
        QStringList texts;
        for (const DialogAnswerer::Shown& s : fx.answerer.shown())
            texts << s.text;
        QCOMPARE(texts, box.isEmpty() ? QStringList{} : QStringList{box});
        const QStringList s = sent(fx.server, QStringLiteral("418 "));
        QCOMPARE(s.size(), status != 0 || stored ? 1 : 0);
        if (!s.isEmpty())
            QVERIFY2(s.constFirst().contains(u';' + year + QStringLiteral(";1;xxxx;x;") + stage + u';'),
                     qPrintable(s.constFirst()));
        QCOMPARE(records::gFaerslaBreytt, stored ? 0 : -1);
        if (status != 0)
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Villa: skrá lýsingu"));
        if (focusOnYear)
            QTRY_VERIFY(l.txtPByggar->hasFocus());
    }

    void newStage_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("filled");
        QTest::newRow("3 to 4") << "4" << true;
        QTest::newRow("unchanged") << "3" << false;
    }

    // A stage from which a year is needed, chosen with no year: the stage
    // date and the year become today's as the list is left.
    void newStage()
    {
        QFETCH(QString, to);
        QFETCH(bool, filled);
        WindowFixture fx(sampleWorld() + u'\n' + on(252, "100350;02;").row(lysing("3", "")).text());
        Table t(fx);
        QVERIFY(t.w);
        regtable::LysingSida& l = t.lysing();
        l.cmbBstig->setFocus();
        QTRY_VERIFY(l.cmbBstig->hasFocus());
        l.cmbBstig->setCurrentIndex(l.cmbBstig->findText(to + u':', Qt::MatchStartsWith));
        l.txtILyftur->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l.txtILyftur->hasFocus());
        QCOMPARE(l.datBdags->text(), filled ? today() : QStringLiteral("15.05.2021"));
        QCOMPARE(l.txtPByggar->text(), filled ? today().right(4) : QString());
    }

    void stageDateCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("shown");
        QTest::newRow("31 April") << "31.04.2023" << true << "30.04.2023";
        QTest::newRow("30 February") << "30.02.2023" << true << "28.02.2023";
        QTest::newRow("31 February, leap year") << "31.02.2024" << true << "29.02.2024";
        QTest::newRow("one-digit day and month") << "5.1.2023" << true << "05.01.2023";
        QTest::newRow("nothing pending") << "31.04.2023" << false << "31.04.2023";
    }

    void stageDateCompleted()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pending);
        QFETCH(QString, shown);
        WindowFixture fx(sampleWorld());
        Table t(fx);
        QVERIFY(t.w);
        regtable::LysingSida& l = t.lysing();
        l.datBdags->setFocus();
        QTRY_VERIFY(l.datBdags->hasFocus());
        l.datBdags->setText(typed);
        records::gFaerslaBreytt = pending ? -1 : 0;
        l.txtPByggar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l.txtPByggar->hasFocus());
        QCOMPARE(l.datBdags->text(), shown);
    }

    // Enter goes round the description's controls.
    void enterRing()
    {
        WindowFixture fx(sampleWorld());
        Table t(fx);
        QVERIFY(t.w);
        regtable::LysingSida& l = t.lysing();
        const QList<QWidget*> ring{l.cmbAfst,    l.cmbUndir,   l.cmbBotn,    l.cmbMilli,  l.cmbThak,
                                   l.cmbEfnu,    l.cmbEfnb,    l.cmbUpph_v,  l.cmbUpph_k, l.cmbFrav,
                                   l.txtIFjhaed, l.txtIFjkjal, l.txtIFjser,  l.txtIFjib,  l.cmbBstig,
                                   l.datBdags,   l.txtPByggar, l.txtILyftur, l.cmbAfst};
        l.cmbAfst->setFocus();
        for (int i = 0; i + 1 < ring.size(); ++i) {
            QTRY_VERIFY2(ring[i]->hasFocus(), qPrintable(ring[i]->objectName()));
            press(ring[i], Qt::Key_Return);
        }
        QTRY_VERIFY(l.cmbAfst->hasFocus());
    }

    void leavingTheDescription_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Já") << Ja;
        QTest::newRow("Nei") << Nei;
    }

    // A description change and a table date change: leaving the date
    // stores the structure row and the description stays to be confirmed;
    // leaving the page asks, "&Já" stores it.
    void leavingTheDescription()
    {
        QFETCH(QString, answer);
        WindowFixture fx(sampleWorld());
        Table t(fx);
        QVERIFY(t.w);
        regtable::LysingSida& l = t.lysing();
        type(l.txtIFjhaed, QStringLiteral("3"));
        t.w->datSkranDags->setFocus();
        QTRY_VERIFY(t.w->datSkranDags->hasFocus());
        t.w->datSkranDags->setDate(QDate(2024, 3, 1));
        l.txtIFjkjal->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l.txtIFjkjal->hasFocus());
        const QStringList stored = sent(fx.server, QStringLiteral("618 "));
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored.constFirst().endsWith(QStringLiteral(";01.03.2024;312;")));
        QCOMPARE(records::gFaerslaBreytt, -1);

        fx.server.clearReceived();
        fx.answerer.pushClick(answer);
        t.w->tabBygg->setCurrentIndex(0);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Færslu breytt, geyma breytingar ?"));
        QCOMPARE(t.w->tabBygg->currentIndex(), 1);
        const QStringList s = sent(fx.server);
        if (answer == Ja) {
            QCOMPARE(s.size(), 1);
            QVERIFY2(s.constFirst().startsWith(QStringLiteral("418 100350;02;1;1;1;1;6;1;2;1;1;1;3;0;2;2;")),
                     qPrintable(s.constFirst()));
        } else {
            QCOMPARE(s, QStringList{});
        }
        QCOMPARE(records::gFaerslaBreytt, 0);
        // Nothing pending: the structure page is read again.
        t.w->tabBygg->setCurrentIndex(0);
        QCOMPARE(sent(fx.server, QStringLiteral("619 ")), QStringList{"619 100350;02;"});
    }

    // The road a user takes: L100350, "&Matshlutar", "&Vinnugrunnur", part
    // 02, "&Skráning"; the structure sizes edited, a description confirmed
    // with a new stage; both pages photographed.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
        QVERIFY(hub);
        click(hub->butSkra);
        frmNyRein* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<frmNyRein>()) && w->isVisible());

        // "&Matshluti", "Mann&virki": a size changed and stored.
        w->tabLysing->setCurrentIndex(0);
        QCOMPARE(w->tabBygg->tabText(0), QStringLiteral("Mann&virki"));
        grid::SpreadGrid& g = *w->sprMannv;
        QCOMPARE(g.GetText(1, 1), QStringLiteral("Áætlað"));
        client.srv.clearReceived();
        QVERIFY(typeInCell(&g, 9, 1, QStringLiteral("12,5"), Qt::Key_Down));
        const QStringList s = sent(client.srv, QStringLiteral("618 "));
        QCOMPARE(s.size(), 1);
        QVERIFY2(s.constFirst().startsWith(
                     QStringLiteral("618 100350;02;Áætlað;128,4;82,0;210,5;32,4;98,6;4,2;82,0;12,5;")),
                 qPrintable(s.constFirst()));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*client.mat, QStringLiteral("regtable-structure.png"));

        // "&Lýsing": the stage raised to 6 and confirmed.
        w->tabBygg->setCurrentIndex(1);
        regtable::LysingSida& l = *w->lysing;
        QCOMPARE(l.cmbBstig->currentText(), QStringLiteral("5: Tilbúin til innréttingar"));
        client.srv.clearReceived();
        l.cmbBstig->setFocus();
        QTRY_VERIFY(l.cmbBstig->hasFocus());
        l.cmbBstig->setCurrentIndex(l.cmbBstig->findText(QStringLiteral("6:"), Qt::MatchStartsWith));
        l.butMannv->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(l.datBdags->text(), today());
        click(l.butMannv);
        QCOMPARE(sent(client.srv),
                 QStringList{"418 100350;02;1;1;1;1;6;1;2;1;1;1;2;0;2;2;B3;15.10.2019;2019;0;xxxx;x;6;" +
                             today() + ";312;"});
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*client.mat, QStringLiteral("regtable-description.png"));

        QApplication::setActiveWindow(&*client.mat);
        click(w->Command2);
        QVERIFY(!forms::loadedInstance<frmNyRein>());
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestStructureDescription)
#include "tst_structuredescription.moc"
