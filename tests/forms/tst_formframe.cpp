// The text fields of a form: what goes into a request as one field cannot
// carry the request's separators, typed or pasted.
#include "core/mainlink.h"
#include "forms/formframe.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

class TestFormFrame : public QObject {
    Q_OBJECT
private slots:
    void separatorsRefused_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // The search form's branch numbers and key, and a land number.
        QTest::newRow("branch numbers 000001;x") << "0000-00-xxxxxxxx;_"
                                                 << "000001;x"
                                                 << "0000-01-x" << 1;
        QTest::newRow("key ;100345") << "x0000000;_"
                                     << ";L100345"
                                     << "L100345" << 1;
        QTest::newRow("land number L10;345") << ""
                                             << "L10;345"
                                             << "L10345" << 1;
    }
    void separatorsRefused()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        TestEnvironment env;
        QWidget form;
        QLineEdit* field = forms::control<QLineEdit>(&form, QStringLiteral("txtReitur"));
        if (!mask.isEmpty())
            field->setInputMask(mask);
        forms::refuseSeparators(field);
        core::resetBeepCount();
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), text);
        QCOMPARE(core::beepCount(), beeps);
    }

    // A paste that holds a separator, a tab or a line break is refused whole.
    void pasteRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("semicolon") << " ehf.;9";
        QTest::newRow("tab") << " ehf.\t9";
        QTest::newRow("line feed") << " ehf.\n9";
        QTest::newRow("carriage return") << " ehf.\r9";
    }
    void pasteRefused()
    {
        QFETCH(QString, pasted);
        TestEnvironment env;
        QWidget form;
        QLineEdit* field = forms::editField(&form, QStringLiteral("txtPLandnr"));
        forms::refuseSeparators(field);
        field->setText(QStringLiteral("Hamar"));
        field->insert(pasted);
        QCOMPARE(field->text(), QStringLiteral("Hamar"));
        field->insert(QStringLiteral(" ehf."));
        QCOMPARE(field->text(), QStringLiteral("Hamar ehf."));
    }
};

QTEST_MAIN(TestFormFrame)
#include "tst_formframe.moc"
