// The comments on a parcel: which comments show and how, the whole text of
// the chosen one, a new comment, marking one as dealt with, and the parcel
// list's comment mark.
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmAthugasemd.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parceltests.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using handover::frmAthugasemd;

namespace {

const QString Opin = QStringLiteral("12.03.2025;Prufa Prófdóttir;Vantar undirritun;0;312;0;");
const QString Aridandi = QStringLiteral("14.03.2025;Jón Jónsson;Lóðarblað rangt;0;401;1;");
const QString Afgreidd = QStringLiteral("02.02.2025;Prufa Prófdóttir;Bílskúr skráður;1;312;0;");

ServerScript thrjar()
{
    return on(656, QStringLiteral("100345;")).row(Opin).row(Aridandi).row(Afgreidd);
}

// The fixture signs the user out: the comments are written as user 312.
frmAthugasemd& hlada(const QString& landnr = QStringLiteral("100345"))
{
    core::gNotandanumer = 312;
    frmAthugasemd& w = forms::instance<frmAthugasemd>();
    w.SaekjaAthugasemdir(landnr);
    w.show();
    return w;
}

bool falin(grid::SpreadGrid& g, int row)
{
    return g.isRowHidden(row - 1);
}

} // namespace

class TestFrmAthugasemd : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { unloadAllWindows(); }

    // An open comment of high weight in blue, one dealt with in yellow and
    // hidden until "Sjá eldri færslur"; the first open comment's text shown.
    void listAndOlderComments()
    {
        WindowFixture fx(thrjar());
        frmAthugasemd& w = hlada();
        grid::SpreadGrid& g = *w.sprListi;
        QCOMPARE(g.MaxRows(), 3);
        QVERIFY(!g.cellForeColor(1, 1).isValid());
        QCOMPARE(g.cellForeColor(2, 3), QColor(Qt::blue));
        QCOMPARE(g.cellBackColor(3, 2), QColor(Qt::yellow));
        QVERIFY(!falin(g, 1) && !falin(g, 2) && falin(g, 3));
        QVERIFY(!w.SSCsjaeldri->isHidden());
        QCOMPARE(w.txtAth->toPlainText(), QStringLiteral("Vantar undirritun"));
        QVERIFY(w.vaegi[0]->isChecked());
        QVERIFY(w.Checklokid->isHidden());

        w.SSCsjaeldri->click();
        QVERIFY(!falin(g, 3));
        w.SSCsjaeldri->click();
        QVERIFY(falin(g, 3));
        QCOMPARE(w.txtAth->toPlainText(), QString());
    }

    // "Merkja sem afgreitt" is offered on an open comment only.
    void markOfferedOnOpenComments()
    {
        WindowFixture fx(thrjar());
        frmAthugasemd& w = hlada();
        w.SSCsjaeldri->click();
        QVERIFY(w.sprListi->SetActiveCell(2, 1));
        QVERIFY(w.sprListi->SetActiveCell(1, 2));
        QVERIFY(!w.Checklokid->isHidden());
        QCOMPARE(w.txtAth->toPlainText(), QStringLiteral("Lóðarblað rangt"));
        QVERIFY(w.vaegi[1]->isChecked());
        QVERIFY(w.sprListi->SetActiveCell(1, 3));
        QVERIFY(w.Checklokid->isHidden());
    }

    // A new comment: the semicolons made safe, the weight chosen, then the
    // list read again. Moving to a row abandons the comment being written.
    void newComment()
    {
        WindowFixture fx(thrjar() + on(655).status(0));
        frmAthugasemd& w = hlada(QStringLiteral("L100345"));
        click(w.cmdskra);
        QCOMPARE(w.cmdskra->text(), QStringLiteral("Staðfesta"));
        QCOMPARE(w.Label1->text(), QStringLiteral("Skráðu athugasemd"));
        QVERIFY(!w.txtAth->isReadOnly());
        QVERIFY(w.vaegi[1]->isEnabled());
        QCOMPARE(w.txtAth->toPlainText(), QString());

        QVERIFY(w.sprListi->SetActiveCell(2, 1));
        QVERIFY(w.sprListi->SetActiveCell(1, 2));
        QCOMPARE(w.cmdskra->text(), QStringLiteral("Skrá nýja"));
        QVERIFY(w.txtAth->isReadOnly());

        click(w.cmdskra);
        w.txtAth->setPlainText(QStringLiteral("a;b;c"));
        w.vaegi[1]->setChecked(true);
        fx.server.clearReceived();
        click(w.cmdskra);
        QVERIFY(fx.expectSent({{655, "100345;312;a b,c;1;"}, {656, "100345;"}}));
        QCOMPARE(w.cmdskra->text(), QStringLiteral("Skrá nýja"));
        QCOMPARE(w.landnr(), QStringLiteral("100345"));
        QVERIFY(!w.vaegi[1]->isEnabled());
    }

    // A refusal is told; a line break typed into the comment goes as a blank,
    // not as the end of the request's field.
    void registerRefused()
    {
        WindowFixture fx(thrjar() + on(655).status(1));
        frmAthugasemd& w = hlada();
        click(w.cmdskra);
        w.txtAth->setPlainText(QStringLiteral("x\ny"));
        fx.answerer.pushClick(Ok);
        fx.server.clearReceived();
        click(w.cmdskra);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Tókst ekki að skrá færslu"));
        QVERIFY(fx.expectSent({{655, "100345;312;x y;0;"}, {656, "100345;"}}));
    }

    // Marking sends the comment back with its user, weight and date; a
    // refusal unticks the box and keeps the list.
    void markAsDealtWith_data()
    {
        QTest::addColumn<int>("stada");
        QTest::newRow("taken") << 0;
        QTest::newRow("refused") << 1;
    }
    void markAsDealtWith()
    {
        QFETCH(int, stada);
        WindowFixture fx(thrjar() + on(655).status(stada));
        frmAthugasemd& w = hlada();
        QVERIFY(w.sprListi->SetActiveCell(1, 2));
        QVERIFY(w.sprListi->SetActiveCell(1, 1));
        QVERIFY(!w.Checklokid->isHidden());
        fx.server.clearReceived();
        if (stada != 0)
            fx.answerer.pushClick(Ok);
        w.Checklokid->click();
        if (stada == 0) {
            QVERIFY(fx.expectSent({{655, "100345;312;Vantar undirritun;0;1;12.03.2025;"}, {656, "100345;"}}));
            QVERIFY(w.Checklokid->isHidden());
        } else {
            QVERIFY(fx.expectSent({{655, "100345;312;Vantar undirritun;0;1;12.03.2025;"}}));
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Tókst ekki að merkja færslu"));
            QVERIFY(!w.Checklokid->isHidden());
        }
        QVERIFY(!w.Checklokid->isChecked());
    }

    // The parcel list's row of the parcel shows whether an open comment is
    // left; a status or weight that is not a number reads as 0 (open, normal).
    void parcelListMark_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("mark");
        QTest::newRow("open comment") << QStringList{Opin, Afgreidd} << "1";
        QTest::newRow("all dealt with") << QStringList{Afgreidd} << "0";
        QTest::newRow("status not a number")
            << QStringList{QStringLiteral("01.01.2025;Jón;Texti;x;401;y;")} << "1";
    }
    void parcelListMark()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, mark);
        ServerScript s = on(656, QStringLiteral("100345;"));
        for (const QString& r : rows)
            s.row(r);
        // The list window reads its own settings from the sample world.
        WindowFixture fx(sampleWorld() + QString(s));
        parcels::frmVLand& listi = forms::instance<parcels::frmVLand>();
        listi.sprLand->setMaxRows(2);
        listi.sprLand->SetText(parcels::colLandnr, 2, QStringLiteral("100345"));
        listi.sprLand->SetText(parcels::colAth, 2, QStringLiteral("7"));
        listi.show();
        QVERIFY(listi.sprLand->SetActiveCell(1, 2));
        frmAthugasemd& w = hlada();
        QCOMPARE(listi.sprLand->GetText(parcels::colAth, 2), mark);
        if (mark == QLatin1String("0")) {
            QCOMPARE(w.txtAth->toPlainText(), QString());
            QVERIFY(!w.SSCsjaeldri->isHidden());
            QVERIFY(!w.SSCsjaeldri->isChecked());
        }
        if (rows.first().contains(QLatin1String(";x;"))) {
            QVERIFY(!w.sprListi->isRowHidden(0));
            QCOMPARE(w.athugasemdir().value(QStringLiteral("K1")).vaegi, short(0));
        }
    }
};

QTEST_MAIN(TestFrmAthugasemd)
#include "tst_frmathugasemd.moc"
