// The address of a valuation unit's unit of use: when it is offered the
// unit's name number, what the user is asked and what a refusal says; a new
// valuation unit's number and the reason asked for it.

#include "core/request.h"
#include "forms/openerkeys.h"
#include "properties/unitdeletion.h"
#include "properties/propertynumbers.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QTest>

namespace {

// The captions keep Qt's mnemonic ampersand, because a queued click names its button by this text.
const QString Ja = QStringLiteral("&Já");
const QString Nei = QStringLiteral("&Nei");

} // namespace

// The tests call functions of properties against a scripted server. What went out is read back
// from the server's request lines, and what the user saw from the answerer's record of shown
// dialogs. Clicks are queued before the call that needs them. An opener stands in for the reason
// dialog and keeps the details it is handed.
class TestPropertyNumbers : public QObject {
    Q_OBJECT
private slots:
    void AthugaStadfang_data()
    {
        // The unit column is the row that answers request 598. The cases turn on its second field,
        // an address to compare with 4011250, and on its third: 1 lets the change go out unasked,
        // 2 brings the question. An empty unit means that 598 gets no row.
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("question");
        QTest::newRow("no unit of use") << "" << QString() << QStringList{} << "";
        QTest::newRow("unit 0") << "0;4011251;1" << QString() << QStringList{} << "";
        QTest::newRow("same address") << "3005;4011250;2" << QString() << QStringList{} << "";
        QTest::newRow("one unit: no question")
            << "3005;4011251;1" << QString() << QStringList{"542 3005;;4011250"} << "";
        QTest::newRow("two units, yes") << "3005;4011251;2" << Ja << QStringList{"542 3005;;4011250"}
                                        << "Stilla notkunareiningu á sama staðfang";
        QTest::newRow("two units, no")
            << "3005;4011251;2" << Nei << QStringList{} << "Stilla notkunareiningu á sama staðfang";
    }

    void AthugaStadfang()
    {
        QFETCH(QString, unit);
        QFETCH(QString, answer);
        QFETCH(QStringList, sent);
        QFETCH(QString, question);
        ServerScript script = on(598, "2012382;");
        if (!unit.isEmpty())
            script.row(unit);
        // Request 542 has an answer in every case, so the comparison of request lines decides
        // whether it should have gone out.
        WindowFixture fx(script.text() + on(542).row(QStringLiteral("OK")).text());
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        properties::AthugaStadfang(QStringLiteral("2012382"), QStringLiteral("4011250"));
        QStringList got = fx.server.requestLines();
        // value(0) gives an empty string when nothing was sent, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(got.value(0), QStringLiteral("598 2012382;"));
        QCOMPARE(got.mid(1), sent);
        if (!question.isEmpty())
            QCOMPARE(fx.answerer.shown().constLast().text, question);
    }

    // A refused change is told, with the status record's error code.
    void refusedChange()
    {
        WindowFixture fx(on(542).status(1).text());
        fx.answerer.pushClick(Ok);
        QVERIFY(!properties::BreytaNotkunareiningu(QStringLiteral("3005;;4011250")));
        QVERIFY(fx.answerer.shown().constLast().text.startsWith(
            QStringLiteral("Tókst ekki að breyta notkunareiningu ")));
        QCOMPARE(fx.server.requestLines(), QStringList{"542 3005;;4011250"});
    }

    // The name number is trimmed, the epilog sent as it stands; a refusal
    // gives no number.
    void newUnitNumber()
    {
        // Trimming " 4011234" and appending " 04 " gives "4011234 04 "; the second call gives
        // "401123400". The letters after the number in the first answer must not reach the result.
        WindowFixture fx(on(166, "4011234 04 ").row(QStringLiteral("2012371xyz")).text() +
                         on(166, "401123400").status(1).text());
        QCOMPARE(properties::FaNyttMatsnumer(QStringLiteral(" 4011234"), QStringLiteral(" 04 ")),
                 QStringLiteral("2012371"));
        QCOMPARE(properties::FaNyttMatsnumer(QStringLiteral("4011234"), QStringLiteral("00")), QString());
        // The outer parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(fx.server.requestLines(), (QStringList{"166 4011234 04 ", "166 401123400"}));
    }

    // The reason dialog is opened in its formation set-up with the unit's details.
    void reasonForNewUnit()
    {
        WindowFixture fx;
        QList<properties::EydingMatseininga> opnad;
        forms::setOpener(forms::keys::frmEydaFast, [&](properties::EydingMatseininga e) { opnad << e; });
        properties::FaAstaedu(QStringLiteral("2012371"), QStringLiteral("100345"), QStringLiteral("04"),
                              QStringLiteral(" Skógarás 4 "), QStringLiteral(" Reykjavík "),
                              QStringLiteral("Ný matseining "), QStringLiteral("S"), QStringLiteral("L100345"));
        // QCOMPARE leaves the test on a mismatch, so constFirst below is not reached with an empty
        // list.
        QCOMPARE(opnad.size(), 1);
        const properties::EydingMatseininga& e = opnad.constFirst();
        QVERIFY(e.mynda);
        QCOMPARE(e.txtPFnum, QStringLiteral("2012371"));
        // The plain land number goes into the tag and the one with the L prefix into the field
        // itself; swapping the two arguments would fail here.
        QCOMPARE(e.txtMLandnrTag, QStringLiteral("100345"));
        QCOMPARE(e.txtMLandnr, QStringLiteral("L100345"));
        QCOMPARE(e.txtPEpilog, QStringLiteral("04"));
        QCOMPARE(e.txtPHeiti, QStringLiteral("Skógarás 4"));
        QCOMPARE(e.txtMSveitarf, QStringLiteral("Reykjavík"));
        QCOMPARE(e.txtMNotTexti, QStringLiteral("Ný matseining"));
        QVERIFY(e.Eydaspredd.isEmpty());
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file, not in a
// header.
QTEST_MAIN(TestPropertyNumbers)
#include "tst_propertynumbers.moc"
