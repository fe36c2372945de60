// The server's check of a parcel's name (request 293).
#include "core/request.h"
#include "records/namecheck.h"
#include "records/requests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QTest>

using records::AthugaHeitiLandeignar;

namespace {

const QString Checked = QStringLiteral("100345;0;000001;Melavegur;5;;við sjóinn;10110;;");

QString check()
{
    return AthugaHeitiLandeignar(QStringLiteral("100345"), QStringLiteral("0"), QStringLiteral("000001"),
                                 QStringLiteral("Melavegur"), QStringLiteral("5"), QString(),
                                 QStringLiteral("við sjóinn"), QStringLiteral("10110"));
}

} // namespace

class TestNameCheck : public QObject {
    Q_OBJECT
private slots:
    // The complaint is field 2 of the first "V" row; other rows say nothing.
    // Eight fields given still send nine.
    void answer_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("result");
        QTest::newRow("two V rows") << QStringList{"A;til upplýsinga", "V;Heiti þegar til", "V;Annað"}
                                    << "Heiti þegar til";
        QTest::newRow("only other rows") << QStringList{"A;til upplýsinga", "X;v"} << "";
        QTest::newRow("no rows") << QStringList{} << "";
    }

    void answer()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, result);
        ServerScript s = on(records::YfirfaraHeiti, Checked);
        for (const QString& r : rows)
            s.row(r);
        WindowFixture fx(s);
        QCOMPARE(check(), result);
        fx.expectSent({{records::YfirfaraHeiti, Checked}});
    }

    // Nothing found to check against is no complaint; any other error is,
    // with the error code field as the status record holds it.
    void serverErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("result");
        QTest::newRow("100") << 100 << "";
        QTest::newRow("239") << 239 << "Villa kom upp við athugun á heiti (239     )";
    }

    void serverErrors()
    {
        QFETCH(int, code);
        QFETCH(QString, result);
        WindowFixture fx(on(records::YfirfaraHeiti).error(code));
        if (code != 100)
            fx.answerer.pushClick(Ok); // the request sender's own report
        QCOMPARE(check(), result);
    }

    // A ";" typed into a field cannot move the fields after it; the ninth
    // field is sent when given.
    void semicolonsAndNinthField()
    {
        WindowFixture fx(on(records::YfirfaraHeiti).status(0));
        AthugaHeitiLandeignar(QStringLiteral("100345"), QStringLiteral("4011234"), QStringLiteral("000001"),
                              QStringLiteral("Melavegur"), QStringLiteral("3"), QStringLiteral("a"),
                              QStringLiteral("10110"), QStringLiteral("norðan; við; sjó"),
                              QStringLiteral("9"));
        fx.expectSent(
            {{records::YfirfaraHeiti, "100345;4011234;000001;Melavegur;3;a;10110;norðan  við, sjó;9;"}});
    }
};

QTEST_MAIN(TestNameCheck)
#include "tst_namecheck.moc"
