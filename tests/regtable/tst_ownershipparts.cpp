// The ownership parts of a registration table: storing a corrected part,
// its checks and pickers, the tax class, the sixteenth value and the change
// of a property number from the right button.

#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "records/frmBrFnum.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/ownershipparts.h"
#include "shell/shellwindows.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein;

namespace {

const QString Ja = QStringLiteral("&Já");
const QColor Rautt(255, 0, 0);

// A table of three stored parts: a number below the lowest, the lowest
// (its unit empty) and a part whose sixteenth value is `sextandi`, its
// tax-class field `skattflokkur`.
QString table(const QString& sextandi = QString(), const QString& thridjaLina = QStringLiteral("A"))
{
    return QStringLiteral("request 249 \"100350;02;\"\n"
                          "  row 1999999\t02\t0101\t4011250\tMelavegur "
                          "5\t012\tÍbúð\t020101\tF1999999\tA\t1\t74,4\tm²\t186,0\t52,3600\n"
                          "  row 2000000\t02\t0102\t4011250\tMelavegur "
                          "5\t012\tÍbúð\t020102\tF2000000\tA\t1\t67,7\t\t169,3\t47,6400\n"
                          "  row 2012382\t02\t0103\t4011250\tMelavegur "
                          "5\t012\tÍbúð\t020103\tF2012382\t%1\t1\t12,0\tm²\t30,0\t0,0000%2\n")
        .arg(thridjaLina, sextandi.isNull() ? QString() : u'\r' + sextandi);
}

QStringList sent(const ScriptedServer& srv)
{
    QStringList s = srv.requestLines();
    s.removeAll(QStringLiteral("109 0"));
    s.removeAll(QStringLiteral("109 1"));
    return s;
}

// The sample user in the table of part 02 of L100350, on its ownership parts.
struct OnTheParts : OnMelavegur5 {
    explicit OnTheParts(WindowFixture& fx) : fx(fx)
    {
        w = open();
        if (!w)
            return;
        showActive(*w);
        w->tabLysing->setCurrentIndex(5);
        g = w->sprEignir;
        fx.server.clearReceived();
    }

    WindowFixture& fx;
    frmNyRein* w = nullptr;
    grid::SpreadGrid* g = nullptr;
};

} // namespace

class TestOwnershipParts : public QObject {
    Q_OBJECT
private slots:
    void leavingAChangedRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("reloaded");

        const QString second =
            QStringLiteral("616 100350;02;2000000;02;0102;4011250;Melavegur 5;012;Stofa;020102;F2000000;A;1;"
                           "67,7;m²;169,3;4011250;;312;");
        QTest::newRow("number below the lowest")
            << 1 << 0 << QString() << "Ólöglegt matsnúmer" << true << false;
        QTest::newRow("the lowest number, its unit m²") << 2 << 0 << second << "" << false << false;
        QTest::newRow("sub-property name kept") << 2 << 1 << second << "" << false << true;
        QTest::newRow("refused") << 2 << 2 << second << "" << true << false;
    }

    // A changed part is stored when its row is left, field by field: never
    // the split ratio, the table's name number and the sixteenth value
    // after the fourteen cells. A refused part keeps its red cell; a refused
    // name of a sub-property brings the stored parts back.
    void leavingAChangedRow()
    {
        QFETCH(int, row);
        QFETCH(int, status);
        QFETCH(QString, record);
        QFETCH(QString, panel);
        QFETCH(bool, red);
        QFETCH(bool, reloaded);
        WindowFixture fx(sampleWorld() + u'\n' + table() +
                         onMatch(616, QStringLiteral("^100350;02;")).status(status).text() +
                         on(598).row(QStringLiteral("0;;0")).text());
        OnTheParts t(fx);
        QVERIFY(t.g);
        if (status == 1)
            fx.answerer.pushClick(Ok);
        QVERIFY(typeInCell(t.g, 7, row, QStringLiteral("Stofa"), Qt::Key_Down));
        const QStringList s = sent(fx.server);
        QCOMPARE(s.filter(QStringLiteral("616 ")), record.isEmpty() ? QStringList{} : QStringList{record});
        if (!panel.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), panel);
        QCOMPARE(t.g->cellForeColor(row, 7) == Rautt, red);
        QCOMPARE(s.contains(QStringLiteral("249 100350;02;")), reloaded);
        if (reloaded)
            QCOMPARE(t.g->GetText(7, row), QStringLiteral("Íbúð"));
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    // After a store the valuation unit's unit of use is offered the part's
    // address when its own differs.
    void unitOfUseGivenTheAddress()
    {
        WindowFixture fx(sampleWorld() + u'\n' + table() +
                         on(598, "2000000;").row(QStringLiteral("3005;4011251;2")).text() +
                         on(542, "3005;;4011250").row(QStringLiteral("OK")).text());
        OnTheParts t(fx);
        QVERIFY(t.g);
        fx.answerer.pushClick(Ja);
        QVERIFY(typeInCell(t.g, 7, 2, QStringLiteral("Stofa"), Qt::Key_Down));
        const QStringList s = sent(fx.server);
        const qsizetype stored = s.indexOf(QRegularExpression(QStringLiteral("^616 .*")));
        QVERIFY(stored >= 0);
        QCOMPARE(s.mid(stored + 1, 2), (QStringList{"598 2000000;", "542 3005;;4011250"}));
        QCOMPARE(fx.answerer.shown().constLast().text,
                 QStringLiteral("Stilla notkunareiningu á sama staðfang"));
        QCOMPARE(fx.answerer.shown().constLast().title,
                 QStringLiteral("Ekki sama staðfang á notkunareiningu"));
    }

    // An unknown usage code keeps the cursor in its cell; Tab from the name
    // number passes over the name; "?" in an empty usage cell lists the codes from 200.
    void usageAndNameColumns()
    {
        WindowFixture fx(sampleWorld() + u'\n' + table() + on(171, "999;3;").status(0).text());
        OnTheParts t(fx);
        QVERIFY(t.g);
        QVERIFY(t.g->SetActiveCell(4, 2));
        press(t.g, Qt::Key_Tab);
        QTRY_COMPARE(t.g->ActiveCol(), 6);
        QCOMPARE(t.g->ActiveRow(), 2);

        t.g->SetText(6, 2, QString());
        fx.answerer.push([](QDialog& d) { d.reject(); });
        QTest::keyClicks(t.g, QStringLiteral("?"));
        QCOMPARE(sent(fx.server).value(0), QStringLiteral("170 200;999;"));

        QVERIFY(typeInCell(t.g, 6, 3, QStringLiteral("999")));
        QVERIFY(sent(fx.server).contains(QStringLiteral("171 999;3;")));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Notkunarkódi 999 ekki til"));
        QCOMPARE(t.g->ActiveCol(), 6);
        QCOMPARE(t.g->ActiveRow(), 3);
        QVERIFY(!t.g->SetActiveCell(6, 2));
    }

    void taxClass_data()
    {
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("editable");
        QTest::newRow("may be changed") << 1 << 88 << true << true;
        QTest::newRow("may not") << 1 << 0 << true << false;
        QTest::newRow("database only looked at") << 0 << 88 << false << false;
    }

    // Entering the tax class asks the server about the row's number; a
    // database that is only looked at asks nothing and "?" does nothing.
    void taxClass()
    {
        QFETCH(int, skrifheimild);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, editable);
        WindowFixture fx(sampleWorld() + u'\n' + table() + on(269, "2012382;").status(answer).text());
        OnTheParts t(fx);
        QVERIFY(t.g);
        core::gSkrifheimild = skrifheimild;
        QVERIFY(t.g->SetActiveCell(10, 3));
        QCOMPARE(sent(fx.server).contains(QStringLiteral("269 2012382;")), asked);
        QCOMPARE(t.g->cellEditable(3, 10), editable);
        if (skrifheimild == 0) {
            QVERIFY(t.g->SetActiveCell(6, 3));
            fx.server.clearReceived();
            QTest::keyClicks(t.g, QStringLiteral("?"));
            QCOMPARE(sent(fx.server), QStringList{});
        }
    }

    // A load whose row says "0" in its second ";"-field opens that row's tax
    // class and asks the server no more.
    void loadOpensATaxClass()
    {
        WindowFixture fx(sampleWorld() + u'\n' + table(QString(), QStringLiteral("A;0;")));
        OnTheParts t(fx);
        QVERIFY(t.g);
        QVERIFY(t.g->cellEditable(3, 10));
        QVERIFY(t.g->SetActiveCell(10, 1));
        QVERIFY(!sent(fx.server).contains(QStringLiteral("269 1999999;")));
    }

    void changeOfNumber_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("sextandi");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a numbered unit") << true << "1" << true;
        QTest::newRow("a sub-property") << true << "" << false;
        QTest::newRow("without the right") << false << "1" << false;
    }

    // The right button offers "Skipta út fastanúmeri" to a holder of
    // BREYTAFASTNUM; the number goes to frmBrFnum when the sixteenth value
    // says so, and after the change the table's own key reloads the parts.
    void changeOfNumber()
    {
        QFETCH(bool, granted);
        QFETCH(QString, sextandi);
        QFETCH(bool, opens);
        WindowFixture fx(sampleWorld() + u'\n' + table(sextandi) +
                         on(114, "312;KORVALE;BREYTAFASTNUM;L;0;").status(granted ? 1 : 0).text());
        WithMat m;
        shell::registerShellWindows();
        OnTheParts t(fx);
        QVERIFY(t.g);
        m.mat.refreshCommands();
        QVERIFY(t.g->SetActiveCell(1, 3));
        auto* popup = m.mat.findChild<QMenu*>(QStringLiteral("mnuBrFnum"));
        QVERIFY(popup);
        QTest::mousePress(t.g->viewport(), Qt::RightButton, {}, cellCentre(*t.g, 3, 2));
        QVERIFY(sent(fx.server).contains(QStringLiteral("114 312;KORVALE;BREYTAFASTNUM;L;0;")));
        QCOMPARE(forms::instance<records::frmBrFnum>().bLandnr, QStringLiteral("100350"));
        if (!granted) {
            processEventsUntilIdle();
            QVERIFY(!popup->isVisible());
            return;
        }
        QTRY_VERIFY(popup->isVisible());
        QAction* item = m.mat.findChild<QAction*>(QStringLiteral("mnuBreytaFnum"));
        QVERIFY(item && item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("Skipta út fastanúmeri"));
        popup->hide();
        QString gamla;
        if (opens)
            fx.answerer.push([&gamla](QDialog& d) {
                auto& w = static_cast<records::frmBrFnum&>(d);
                gamla = w.txtGfnum->text();
                w.txtNfnum->setText(QStringLiteral("2012999"));
                w.lstAstaeda->setCurrentRow(0);
                click(w.butStadfesta);
            });
        else
            fx.answerer.pushClick(Ok);
        fx.server.clearReceived();
        item->trigger();
        if (!opens) {
            QCOMPARE(fx.answerer.shown().constLast().text,
                     QStringLiteral("Ekki hægt að breyta fastanúmeri á undireign!"));
            return;
        }
        QCOMPARE(gamla, QStringLiteral("2012382"));
        const QStringList s = sent(fx.server);
        const qsizetype changed =
            s.indexOf(QRegularExpression(QStringLiteral("^391 100350;2012382;2012999;.*")));
        QVERIFY2(changed >= 0, qPrintable(s.join(u'|')));
        QCOMPARE(s.value(changed + 1), QStringLiteral("249 100350;02;"));
    }
};

QTEST_MAIN(TestOwnershipParts)
#include "tst_ownershipparts.moc"
