#include "core/check.h"
#include "core/request.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QFile>
#include <QTest>

using namespace core;

class TestCheck : public QObject {
    Q_OBJECT
private slots:
    // The report names the file and line of the caller, not of the routine,
    // and reaches the user as the error box.
    void reportTracesWhereAndShowsTheBox()
    {
        TestEnvironment env;
        DialogAnswerer answerer;
        answerer.push([](QDialog& d) { d.accept(); });
        gbRakning = true;
        const int line = __LINE__ + 1;
        reportBroken(91, QStringLiteral("Hlutur er ekki til"), KORVALE_WHERE);

        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown()[0].text, QStringLiteral("Villa: 91 Hlutur er ekki til"));
        QFile trace(traceFilePath());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QString traced = QString::fromUtf8(trace.readAll());
        const QString where = QStringLiteral("tst_check.cpp:%1: Hlutur er ekki til ").arg(line);
        QVERIFY2(traced.contains(where), qPrintable(traced));
    }
};

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
