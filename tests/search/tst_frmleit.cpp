#include "core/fmrHaetta.h"
#include "core/openers.h"
#include "core/request.h"
#include "core/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "core/windowregistry.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "search/searchwindows.h"
#include "shell/Mat.h"
#include "shell/shellstate.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using search::frmLeit;
using search::frmVHeiti;

namespace {

// Two names of Melavegur and the database switch.
ServerScript searchServer()
{
    return on(109, "0") + on(114) +
           onMatch(659, "^0000\\*;")
               .row("1;4011234;100345;Melavegur 3;Reykjavíkurborg;L100345")
               .row("1;4011240;100345;Melavegur 3a;Reykjavíkurborg;L100345");
}

// The main window with the search window open in it, as a new user of
// municipality 0000 sees it after the login.
struct SearchScreen {
    explicit SearchScreen(const QString& script) : fx(script)
    {
        mat.shutDownOnClose = false;
        shell::gLeitarsvaedi = QStringLiteral("0000*");
        core::gNotandanumer = 312;
        search::registerSearchWindows();
        mat.show();
        core::openWindow(QStringLiteral("frmLeit"));
        QApplication::setActiveWindow(&mat);
        active = QTest::qWaitForWindowActive(&mat);
    }
    ~SearchScreen() { core::clearOpeners(); }

    frmLeit& leit() { return core::instance<frmLeit>(); }
    bool active = false;

    WindowFixture fx;
    shell::Mat mat;
};

bool shownInMat(QWidget* window)
{
    QMdiSubWindow* sub = core::subWindowOf(window);
    return sub && sub->isVisible() && window->isVisible();
}

} // namespace

class TestFrmLeit : public QObject {
    Q_OBJECT
private slots:
    void search_data()
    {
        QTest::addColumn<QString>("heiti");
        QTest::addColumn<QString>("stadgr");
        QTest::addColumn<QString>("landnr");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("heitiAfter");

        QTest::newRow("name wins over number")
            << "Melavegur"
            << ""
            << "123456" << QStringList{"109 0", "659 0000*;Melavegur;Melavegur;1;"} << ""
            << "Melavegur";
        QTest::newRow("short number") << ""
                                      << ""
                                      << "12345" << QStringList{"109 0"} << "Ekki rétt númer"
                                      << "";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << QStringList{"109 0"} << "Vantar skilyrði"
                                 << "";
        QTest::newRow("blanks only") << "   "
                                     << ""
                                     << "" << QStringList{"109 0"} << "Vantar skilyrði"
                                     << "   ";
        // A ";" would shift the fields of the request: the name is cleaned
        // first, and the field shows what was searched.
        QTest::newRow("semicolons") << "Mela;vegur;3"
                                    << ""
                                    << "" << QStringList{"109 0", "659 0000*;Mela vegur,3;Mela vegur,3;1;"}
                                    << ""
                                    << "Mela vegur,3";
    }

    void search()
    {
        QFETCH(QString, heiti);
        QFETCH(QString, stadgr);
        QFETCH(QString, landnr);
        QFETCH(QStringList, requests);
        QFETCH(QString, message);
        QFETCH(QString, heitiAfter);

        SearchScreen screen(searchServer());
        core::gVirkurGrunnur = 1;
        core::gBreytingarheimild = 5;
        if (!message.isEmpty())
            screen.fx.answerer.pushClick(Ok);
        frmLeit& leit = screen.leit();
        type(leit.txtHeiti, heiti);
        type(leit.txtPStadgr, stadgr);
        type(leit.txtPLandnr, landnr);
        click(leit.butLeita);

        QCOMPARE(screen.fx.server.requestLines(), requests);
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(core::gBreytingarheimild, 0);
        QCOMPARE(leit.txtHeiti->text(), heitiAfter);
        if (!message.isEmpty()) {
            QCOMPARE(screen.fx.answerer.shown().size(), 1);
            QCOMPARE(screen.fx.answerer.shown().at(0).text, message);
            QVERIFY(!core::loadedInstance<frmVHeiti>());
        } else {
            frmVHeiti* picker = core::loadedInstance<frmVHeiti>();
            QVERIFY(picker);
            QVERIFY(shownInMat(picker));
            QCOMPARE(picker->txtHeiti->text(), heitiAfter);
            QCOMPARE(picker->sprHeiti->MaxRows(), 2);
            QCOMPARE(picker->sprHeiti->GetText(1, 2), QStringLiteral("Melavegur 3a"));
        }
        // The window stays as it was.
        QVERIFY(shownInMat(&leit));
    }

    // Enter searches only when a field holds something; with all three
    // empty it moves on to the next field, round to the first.
    void enterCyclesEmptyFields()
    {
        SearchScreen screen(searchServer());
        frmLeit& leit = screen.leit();
        leit.txtHeiti->setFocus();
        const QList<QLineEdit*> order{leit.txtPStadgr, leit.txtPLandnr, leit.txtHeiti, leit.txtPStadgr};
        for (QLineEdit* next : order) {
            press(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // With the focus outside the fields nothing happens.
        leit.butHreinsa->setFocus();
        press(leit.butHreinsa, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), leit.butHreinsa);
        QVERIFY(screen.fx.server.requestLines().isEmpty());

        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        press(leit.txtHeiti, Qt::Key_Enter);
        QCOMPARE(screen.fx.server.requestLines(), (QStringList{"109 0", "659 0000*;Melavegur;Melavegur;1;"}));
    }

    void keysAndButtons()
    {
        SearchScreen screen(searchServer());
        frmLeit& leit = screen.leit();
        QCOMPARE(leit.windowTitle(), QStringLiteral("Leit"));
        QCOMPARE(core::windowTag(&leit), QStringLiteral("g"));
        QVERIFY(leit.Label2->toolTip().startsWith(
            QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignanúmeri")));
        QCOMPARE(leit.txtPLandnr->toolTip(), leit.Label2->toolTip());
        QVERIFY(leit.txtHeiti->toolTip().startsWith(QStringLiteral("Leita eftir götuheiti.")));

        // F5 goes to the main window's municipality list.
        leit.txtPLandnr->setFocus();
        press(leit.txtPLandnr, Qt::Key_F5);
        QCOMPARE(QApplication::focusWidget(), screen.mat.cmbSveit);

        type(leit.txtHeiti, QStringLiteral("Hof"));
        type(leit.txtPStadgr, QStringLiteral("000003"));
        type(leit.txtPLandnr, QStringLiteral("L100345"));
        QCOMPARE(leit.stadgreinir(), QStringLiteral("000003"));
        click(leit.butHreinsa);
        QVERIFY(leit.txtHeiti->text().isEmpty());
        QVERIFY(leit.stadgreinir().isEmpty());
        QVERIFY(leit.txtPLandnr->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), leit.txtHeiti);

        // "Hæ&tta" asks the quit question and hides the window, which keeps its fields.
        type(leit.txtHeiti, QStringLiteral("Hof"));
        click(leit.butHaetta);
        core::fmrHaetta* question = core::loadedInstance<core::fmrHaetta>();
        QVERIFY(question && question->isVisible());
        QVERIFY(core::isLoaded(&leit));
        QVERIFY(!core::subWindowOf(&leit)->isVisible());
        click(question->Command2);
        core::openWindow(QStringLiteral("frmLeit"));
        QVERIFY(shownInMat(&leit));
        QCOMPARE(leit.txtHeiti->text(), QStringLiteral("Hof"));
    }

    // Closing the name picker shows the search window again.
    void closingThePickerShowsTheSearch()
    {
        SearchScreen screen(searchServer());
        frmLeit& leit = screen.leit();
        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        click(leit.butLeita);
        core::subWindowOf(&leit)->hide();
        frmVHeiti* picker = core::loadedInstance<frmVHeiti>();
        QVERIFY(picker);
        click(picker->TilBakaCMD);
        QVERIFY(!core::loadedInstance<frmVHeiti>());
        QVERIFY(shownInMat(&leit));
    }
};

QTEST_MAIN(TestFrmLeit)
#include "tst_frmleit.moc"
