#include "forms/fmrHaetta.h"
#include "forms/windowregistry.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/tablefixture.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The stop question as the user answers it from the keyboard, with a
// registration table open: Enter is "&Já" and ends the program through the
// whole shut-down; "&Nei" closes the question alone.
class TestStopQuestion : public QObject {
    Q_OBJECT
private slots:
    void answer_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter") << true;
        QTest::newRow("Nei") << false;
    }

    void answer()
    {
        QFETCH(bool, enter);
        SampleClient client;
        regtable::frmNyRein* table = tableThroughMenus(client);
        QVERIFY(table && table->isVisible());
        shell::Mat& mat = *client.mat;
        QApplication::setActiveWindow(&mat);
        QVERIFY(chooseMenuItem(mat, mat.findChild<QMenu*>(QStringLiteral("mnugs")), mat.mnuHae));
        auto* haetta = forms::loadedInstance<forms::fmrHaetta>();
        QVERIFY(haetta && haetta->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), haetta->Command1);
        client.srv.clearReceived();
        mat.shutDownOnClose = true;

        if (enter) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(client.env.endCount(), 1);
            QVERIFY(!mat.isVisible());
            // The table's part list leaves the working database, then the
            // goodbye.
            QCOMPARE(client.srv.requestLines(), (QStringList{"109 0", "999 "}));
            return;
        }
        QTest::mouseClick(haetta->Command2, Qt::LeftButton);
        QTRY_VERIFY(!forms::loadedInstance<forms::fmrHaetta>());
        QCOMPARE(client.env.endCount(), 0);
        QVERIFY(mat.isVisible());
        QVERIFY(forms::isLoaded(table) && table->isVisible());
        for (QMdiSubWindow* sub : mat.mdiArea->subWindowList())
            QVERIFY2(sub->isVisible(), qPrintable(sub->windowTitle()));
        // Nothing of a shut-down: at most the table's database switch, as
        // the table is the active window again.
        QCOMPARE(client.srv.requestLines().filter(QRegularExpression(QStringLiteral("^(?!109 )"))),
                 QStringList());
        mat.shutDownOnClose = false;
    }
};

QTEST_MAIN(TestStopQuestion)
#include "tst_stopquestion.moc"
