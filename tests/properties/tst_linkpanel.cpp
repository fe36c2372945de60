// The link panel of the connection-records tab: the owners of a shared unit,
// records added and removed, the division method, the upload of the list
// and the link itself; moving between records and sorting them.

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/requests.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/frmTengi.h"
#include "parcels/parceltests.h"
#include "properties/linkpanel.h"
#include "records/recordvars.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using grid::SpreadGrid;
using properties::frmTengi;

namespace {

const QString Heading = QStringLiteral("Melavegur 3;4011234;Reykjavíkurborg;0");
enum Answer787 { Accepted, SecondRefused, ConnectorFails };
const QString List1 = QStringLiteral("'01','01','01','0.0','2012345'#");

ServerScript connectionRecords()
{
    return on(516, QStringLiteral("100345;"))
               .row(Heading)
               .row(QStringLiteral("01-0101\tA\tÍbúð\t148,2\t68,5\t2012345"))
               .row(QStringLiteral("01-0102\tA\tÍbúð\t96,4\t31,5\t2012346"))
               .row(QStringLiteral("02-0101\tB\tBílskúr\t32,0\t100,0\t2012350")) +
           on(519).row(QStringLiteral(" \t01-0101\t010101\t12\tÍbúð\t148,2\t160,5\t432,0")) +
           on(core::AthugaRettindiNotanda).status(1);
}

frmTengi& open()
{
    core::gNotandanumer = 312;
    forms::instance<frmTengi>().load(QStringLiteral("Melavegur 3"), QStringLiteral("100345"),
                                     QStringLiteral("L100345"));
    frmTengi& w = *forms::loadedInstance<frmTengi>();
    w.show();
    return w;
}

// Opens the panel on the record of `row`, chosen with a click, with the
// owners the server gives.
properties::LinkPanel& openPanel(frmTengi& w, int row)
{
    click(w.sprStengi, row - 1);
    click(w.butTengja);
    return *w.panTengi;
}

QStringList rowTexts(SpreadGrid& g, int row)
{
    QStringList t;
    for (int c = 1; c <= g.MaxCols(); ++c)
        t << g.GetText(c, row);
    return t;
}

// A click on the option's round mark: the middle of a wide option may lie
// past its caption, where a click does nothing.
void choose(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void doubleClickHeader(SpreadGrid* g, int col)
{
    QHeaderView* h = g->horizontalHeader();
    const QPoint at(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestLinkPanel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        core::gSkrifheimild = 1;
        core::gbTengingEigna = true;
    }
    void cleanup()
    {
        unloadAllWindows();
        records::resetRecordState();
        core::resetUserState();
    }

    // The shared garage 02-0101 linked to flat 01-0101 with equal shares:
    // the owners asked for, the record added once, the list uploaded bare in
    // one send, the link made and the records shown anew.
    void linkAUnit()
    {
        WindowFixture fx(connectionRecords() + on(352, QStringLiteral("100345;020101;")) +
                         on(787, QStringLiteral("1;31;") + List1).status(0) +
                         on(522, QStringLiteral("100345;02;01;01;J;")).status(0));
        frmTengi& w = open();
        QVERIFY(w.butTengja->isEnabled());
        properties::LinkPanel& p = openPanel(w, 3);
        QVERIFY(p.isVisible());
        QCOMPARE(p.txtSameign->text(), QStringLiteral("02-0101"));
        QCOMPARE(fx.server.texts(352), QStringList{QStringLiteral("100345;020101;")});
        QCOMPARE(p.sprSaman->MaxRows(), 1);

        emit w.sprStengi->DblClick(1, 1);
        QCOMPARE(p.sprSaman->MaxRows(), 2);
        QCOMPARE(rowTexts(*p.sprSaman, 1),
                 (QStringList{QStringLiteral("01-0101"), QStringLiteral("Íbúð"), QStringLiteral("2012345")}));
        QCOMPARE(rowTexts(*p.sprSaman, 2), QStringList(3));
        QVERIFY(p.sprSaman->cellLocked(1, 1));
        emit w.sprStengi->DblClick(1, 1);
        QCOMPARE(p.sprSaman->MaxRows(), 2);

        fx.server.clearReceived();
        choose(p.optAdferd[0]);
        click(p.Command3);
        const QList<standin::ReceivedRequest> got = fx.server.received();
        QVERIFY(got.size() >= 3);
        QCOMPARE(got[0].number, 787);
        QCOMPARE(got[0].text, QStringLiteral("1;31;") + List1);
        QCOMPARE(got[0].text.size(), 36);
        QCOMPARE(got[0].batch, 0);
        QCOMPARE(got[1].number, 522);
        QCOMPARE(got[1].text, QStringLiteral("100345;02;01;01;J;"));
        QCOMPARE(got[1].batch, 0);
        QCOMPARE(got[2].number, 516);
        QVERIFY(!p.isVisible());
    }

    // What stops a confirmation before or after the upload, and what it tells.
    void confirmationStops_data()
    {
        QTest::addColumn<bool>("method");
        QTest::addColumn<bool>("addRecord");
        QTest::addColumn<int>("status522");
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<QString>("panel");
        QTest::newRow("no method") << false << true << 0 << QList<int>{} << "Verður að velja aðferð!!";
        QTest::newRow("empty list") << true << false << 0 << QList<int>{} << "";
        QTest::newRow("link refused") << true << true << 239 << QList<int>{787, 522}
                                      << "Tenging mistókst!!!(239)";
    }
    void confirmationStops()
    {
        QFETCH(bool, method);
        QFETCH(bool, addRecord);
        QFETCH(int, status522);
        QFETCH(QList<int>, sent);
        QFETCH(QString, panel);
        WindowFixture fx(connectionRecords() + on(352).status(0) + on(787).status(0) + on(522).error(status522));
        frmTengi& w = open();
        properties::LinkPanel& p = openPanel(w, 3);
        if (addRecord)
            emit w.sprStengi->DblClick(1, 1);
        if (method)
            choose(p.optAdferd[1]);
        core::SetjaSkilabod(QString());
        const int beeps = core::beepCount();
        fx.server.clearReceived();
        // A refused link: the sender reports the server's code first.
        const bool refused = sent.contains(522);
        if (refused)
            fx.answerer.pushClick(Ok);
        click(p.Command3);
        QCOMPARE(fx.server.requestNumbers(), sent);
        QCOMPARE(core::mainWindowLink().statusText(), panel);
        QCOMPARE(core::beepCount() > beeps, refused);
        // One box for the refusal, the request sender's report of the code;
        // the panel's status text says which action was refused.
        QCOMPARE(fx.answerer.shown().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("sqlvilla 239"));
        QVERIFY(p.isVisible());
        if (!sent.isEmpty())
            QVERIFY(fx.server.texts(522).constFirst().endsWith(QStringLiteral(";L;")));
    }

    // "Teng&ja" links the record on the active row: record 1 as the window
    // opens (its units show), the one the user moved to by mouse or key;
    // the empty row below the records holds nothing to link.
    void linksTheActiveRecord_data()
    {
        QTest::addColumn<int>("row"); // clicked; 0 none
        QTest::addColumn<Qt::Key>("key"); // pressed after it
        QTest::addColumn<QString>("unit"); // the panel's; empty: it stays closed
        QTest::newRow("record 1 as the window opens") << 0 << Qt::Key_unknown << QStringLiteral("01-0101");
        QTest::newRow("the empty row") << 4 << Qt::Key_unknown << QString();
        QTest::newRow("row 3 clicked") << 3 << Qt::Key_unknown << QStringLiteral("02-0101");
        QTest::newRow("down from row 1") << 0 << Qt::Key_Down << QStringLiteral("01-0102");
    }
    void linksTheActiveRecord()
    {
        QFETCH(int, row);
        QFETCH(Qt::Key, key);
        QFETCH(QString, unit);
        WindowFixture fx(connectionRecords() + on(352).status(0));
        frmTengi& w = open();
        QCOMPARE(w.sprStengi->ActiveRow(), 1);
        if (row > 0)
            click(w.sprStengi, row - 1);
        if (key != Qt::Key_unknown)
            press(w.sprStengi, key);
        fx.server.clearReceived();
        core::SetjaSkilabod(QString());
        click(w.butTengja);
        QCOMPARE(w.panTengi->isVisible(), !unit.isEmpty());
        if (unit.isEmpty()) {
            QVERIFY(fx.server.received().isEmpty());
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Veldu línu fyrst"));
        } else {
            QCOMPARE(w.panTengi->txtSameign->text(), unit);
            QCOMPARE(fx.server.texts(352),
                     QStringList{QStringLiteral("100345;") + unit.left(2) + unit.mid(3) + u';'});
            QCOMPARE(core::mainWindowLink().statusText(), QString());
        }
    }

    // A list shown anew after another record was chosen starts on record 1
    // again, whose units it shows: "Teng&ja" links that one.
    void refilledListStartsOnRecord1()
    {
        WindowFixture fx(connectionRecords() + on(352).status(0));
        frmTengi& w = open();
        click(w.sprStengi, 2);
        QCOMPARE(w.sprStengi->ActiveRow(), 3);
        fx.server.clearReceived();
        open();
        QCOMPARE(w.sprStengi->ActiveRow(), 1);
        // Its units were read once, for row 1.
        QCOMPARE(fx.server.texts(519), QStringList{QStringLiteral("2012345;100345;01;")});
        fx.server.clearReceived();
        click(w.butTengja);
        QCOMPARE(fx.server.texts(352), QStringList{QStringLiteral("100345;010101;")});
    }

    // A unit without a valuation-unit number cannot be linked.
    void unitZeroRefused()
    {
        WindowFixture fx(on(516, QStringLiteral("100345;"))
                             .row(Heading)
                             .row(QStringLiteral("01-0101\tA\tÍbúð\t148,2\t68,5\t0")) +
                         on(519) + on(core::AthugaRettindiNotanda).status(1));
        frmTengi& w = open();
        fx.server.clearReceived();
        openPanel(w, 1);
        QVERIFY(!w.panTengi->isVisible());
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Ekki leyfileg tenging"));
        QVERIFY(fx.server.requestNumbers().isEmpty());
    }

    // Owners the server gives fill the list; a double click on one takes it
    // out; records added go below them.
    void ownersFromServerAndRemoval()
    {
        WindowFixture fx(connectionRecords() + on(352, QStringLiteral("100345;020101;"))
                                         .row(QStringLiteral("01-0102;Íbúð;2012346;"))
                                         .row(QStringLiteral("01-0101;Íbúð;2012345;")));
        frmTengi& w = open();
        properties::LinkPanel& p = openPanel(w, 3);
        QCOMPARE(p.sprSaman->MaxRows(), 2);
        QCOMPARE(p.sprSaman->GetText(3, 2), QStringLiteral("2012345"));
        emit w.sprStengi->DblClick(1, 1);
        QCOMPARE(p.sprSaman->MaxRows(), 2);
        emit p.sprSaman->DblClick(1, 1);
        QCOMPARE(p.sprSaman->MaxRows(), 1);
        QCOMPARE(p.sprSaman->GetText(1, 1), QStringLiteral("01-0101"));
        emit w.sprStengi->DblClick(1, 2);
        QCOMPARE(p.sprSaman->MaxRows(), 3);
        QCOMPARE(p.sprSaman->GetText(1, 2), QStringLiteral("01-0102"));
        // The panel closed: a double click on a record adds nothing.
        click(p.Command2);
        emit w.sprStengi->DblClick(1, 3);
        QCOMPARE(p.sprSaman->MaxRows(), 3);
    }

    // A list longer than one send goes in pieces before the link; a piece
    // the server refuses stops the link with the server's own text; the
    // connector failing on a piece ends the program.
    void upload_data()
    {
        QTest::addColumn<int>("answer787");
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("box");
        QTest::newRow("in three pieces") << int(Accepted) << QList<int>{787, 787, 787, 522, 516} << false << "";
        QTest::newRow("second piece refused") << int(SecondRefused) << QList<int>{787, 787} << true << "";
        QTest::newRow("single piece, connector fails") << int(ConnectorFails) << QList<int>{787} << true
                                                       << "VILLA7       ";
    }
    void upload()
    {
        QFETCH(int, answer787);
        QFETCH(QList<int>, sent);
        QFETCH(bool, open);
        QFETCH(QString, box);
        // 600 characters: twenty entries of 30 characters each (six-digit numbers).
        const bool single = box.startsWith(u'V');
        ServerScript owners = on(352);
        for (int i = 0; i < (single ? 1 : 20); ++i)
            owners.row(QStringLiteral("01-%1;Íbúð;201%2;").arg(1001 + i).arg(100 + i));
        ServerScript pieces787 = on(787);
        if (answer787 == Accepted)
            pieces787.status(0);
        else if (answer787 == SecondRefused)
            pieces787.error(0).then().error(239);
        else
            pieces787.fail().error(7);
        WindowFixture fx(connectionRecords() + owners + pieces787 + on(522).status(0));
        frmTengi& w = ::open();
        properties::LinkPanel& p = openPanel(w, 3);
        choose(p.optAdferd[0]);
        fx.server.clearReceived();
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        click(p.Command3);
        QList<int> numbers = fx.server.requestNumbers();
        numbers.removeAll(core::AthugaRettindiNotanda);
        numbers.removeAll(519);
        QCOMPARE(numbers, sent);
        QCOMPARE(p.isVisible(), open);
        const QStringList pieces = fx.server.texts(787);
        if (single) {
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown()[0].text, box);
            QCOMPARE(fx.answerer.shown()[0].title, QStringLiteral("Villuskilaboð"));
            QCOMPARE(fx.answerer.shown()[0].icon, 1);
            QCOMPARE(fx.env.endCount(), 1);
            return;
        }
        QCOMPARE(pieces[0].left(6), QStringLiteral("1;250;"));
        QCOMPARE(pieces[1].left(6), QStringLiteral("0;250;"));
        if (pieces.size() == 3)
            QCOMPARE(pieces[2].left(6), QStringLiteral("0;100;"));
        if (open)
            QVERIFY(core::mainWindowLink().statusText().startsWith(QStringLiteral("Færsla til með sama lykil, sqlvilla: 239")));
        QCOMPARE(fx.env.endCount(), 0);
    }

    // "Til &baka" closes an open panel first; the next press closes the
    // window. Escape does the same, from the record grid too.
    void backClosesThePanelFirst_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Til baka") << false;
        QTest::newRow("Escape in the records") << true;
    }
    void backClosesThePanelFirst()
    {
        QFETCH(bool, escape);
        WindowFixture fx(connectionRecords() + on(352).status(0));
        frmTengi& w = open();
        QApplication::setActiveWindow(&w);
        openPanel(w, 3);
        QVERIFY(w.panTengi->isVisible());
        const auto back = [&] {
            if (escape)
                press(w.sprStengi, Qt::Key_Escape);
            else
                click(w.Command1);
        };
        back();
        QVERIFY(!w.panTengi->isVisible());
        QVERIFY(forms::isLoaded(&w));
        back();
        QVERIFY(!forms::loadedInstance<frmTengi>());
    }

    // Moving to another record shows its units; moving within it asks nothing.
    void movingBetweenRecords()
    {
        WindowFixture fx(connectionRecords());
        frmTengi& w = open();
        fx.server.clearReceived();
        w.sprStengi->SetActiveCell(1, 2);
        QCOMPARE(fx.server.texts(519), QStringList{QStringLiteral("2012346;100345;01;")});
        w.sprStengi->SetActiveCell(3, 2);
        QCOMPARE(fx.server.texts(519).size(), 1);
    }

    // A header double click on the first or last column marks it with one
    // "*" and sorts by it, then by share and area, largest first; records
    // that compare equal keep their order.
    void sorting()
    {
        WindowFixture fx(on(516, QStringLiteral("100345;"))
                             .row(Heading)
                             .row(QStringLiteral("01-0101\tA\tÍbúð\t10,0\t50,0\t2012350"))
                             .row(QStringLiteral("01-0102\tA\tÍbúð\t20,0\t50,0\t2012350"))
                             .row(QStringLiteral("01-0103\tA\tÍbúð\t20,0\t50,0\t2012350"))
                             .row(QStringLiteral("01-0104\tA\tÍbúð\t5,0\t70,0\t2012345")) +
                         on(519) + on(core::AthugaRettindiNotanda).status(1));
        frmTengi& w = open();
        SpreadGrid* g = w.sprStengi;
        doubleClickHeader(g, 6);
        doubleClickHeader(g, 6);
        QCOMPARE(g->GetText(6, 0), QStringLiteral("Matseininganr.*"));
        QStringList order;
        for (int r = 1; r <= 4; ++r)
            order << g->GetText(1, r);
        QCOMPARE(order, (QStringList{QStringLiteral("01-0104"), QStringLiteral("01-0102"),
                                     QStringLiteral("01-0103"), QStringLiteral("01-0101")}));
        QCOMPARE(g->GetText(1, 5), QString());
        doubleClickHeader(g, 1);
        QCOMPARE(g->GetText(6, 0), QStringLiteral("Matseininganr."));
        QCOMPARE(g->GetText(1, 0), QStringLiteral("Mhl-eign.*"));
        QCOMPARE(g->GetText(1, 1), QStringLiteral("01-0101"));
        // Other headers sort nothing.
        doubleClickHeader(g, 3);
        QCOMPARE(g->GetText(3, 0), QStringLiteral("Notkun"));
    }
};

QTEST_MAIN(TestLinkPanel)
#include "tst_linkpanel.moc"
