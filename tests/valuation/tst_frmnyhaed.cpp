// Renumbering a space from the units-of-use window: the floor and order
// number sent, the units read again when the server takes it.
#include "buildingfixtures.h"
#include "unitsfixtures.h"

#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "support/screens.h"
#include "valuation/frmNyhaed.h"
#include "valuation/valuationwindows.h"

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using valuation::frmBRein;
using valuation::frmNyhaed;

// Each row of renumber() and each pass of escape() goes through the same two boxes: a Yes/No
// question, then the dialog itself. Answers are queued on the fixture's answerer before the
// command runs. The checks then compare what the dialog showed, what reached the server and what
// the status panel says.
class TestFrmNyhaed : public QObject {
    Q_OBJECT
private slots:
    void init() { startBuildingTest(); }
    void cleanup() { endBuildingTest(); }

    // An empty newKey leaves the prefilled box alone, and an empty status means the panel is not
    // checked. error picks the scripted reply to request 190, where 0 means accepted.
    void renumber_data()
    {
        QTest::addColumn<QString>("newKey");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("virkurGrunnur");
        QTest::addColumn<int>("breytingarheimild");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("status");

        // Expected only after an accepted 190; the refused rows end with the 190 itself.
        const QString reloaded = QStringLiteral("342 10034501");
        // The request carries the property number, the part, the old key and the new key, with
        // both keys split at the dash: 100345, 01, then 01-02 as 01;02 and 01-03 as 01;03.
        QTest::newRow("new order number")
            << "01-03" << 0 << 1 << 1 << QStringList{"190 100345;01;01;02;01;03;", reloaded} << false
            << "Færsla uppfærð";
        // Pressing the button with the key untouched still sends the request, with 01;02 as both
        // old and new, and the units are still read again.
        QTest::newRow("unchanged") << "" << 0 << 1 << 1 << QStringList{"190 100345;01;01;02;01;02;", reloaded}
                                   << false << "Færsla uppfærð";
        QTest::newRow("refused") << "02-01" << 239 << 1 << 1 << QStringList{"190 100345;01;01;02;02;01;"}
                                 << true << "";
        // The sender's box says it; the dialog's message goes to the panel
        // alone, not into a second box.
        QTest::newRow("refused, no right to update")
            << "02-01" << 273 << 1 << 1 << QStringList{"190 100345;01;01;02;02;01;"} << true
            << "Ekki 'UPDATE' réttindi á töflu/svið";
        // With either global at 0 nothing is sent and the dialog stays open, so the scripted reply
        // to 190 goes unused.
        QTest::newRow("register copy") << "01-03" << 0 << 0 << 1 << QStringList{} << true << "";
        QTest::newRow("no change right") << "01-03" << 0 << 1 << 0 << QStringList{} << true << "";
    }

    void renumber()
    {
        QFETCH(QString, newKey);
        QFETCH(int, error);
        QFETCH(int, virkurGrunnur);
        QFETCH(int, breytingarheimild);
        QFETCH(QStringList, requests);
        QFETCH(bool, stays);
        QFETCH(QString, status);

        // The reply to 190 is added to the sample world as one more scripted line, either the
        // row's error or status 0.
        WindowFixture fx(sampleWorld() + u'\n' +
                         (error ? on(190).error(error).text() : on(190).status(0).text()));
        vinna();
        valuation::registerValuationWindows();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        // Column 1, row 2 holds 01-02, the key that the question and the dialog must both show.
        QVERIFY(w->sprVNot->SetActiveCell(1, 2));
        // Opening the window has its own traffic; clearing it leaves only the renumbering for the
        // comparison with requests.
        fx.server.clearReceived();
        core::mainWindowLink().setStatusText(QString());

        QStringList shown;
        bool open = false;
        // Queue order must follow the order of the boxes: the question, the dialog, then the error
        // box if there is one.
        fx.answerer.pushClick(Yes);
        // QVERIFY and QCOMPARE return only from this handler, not from the test. shown and open
        // are therefore captured by reference and compared outside, where an unfilled shown fails
        // the comparison.
        fx.answerer.push([&](QDialog& d) {
            auto* n = qobject_cast<frmNyhaed*>(&d);
            QVERIFY(n);
            QVERIFY(activate(*n));
            shown = QStringList{n->windowTitle(), n->Frame1->title(), n->txtPMhl->text(),
                                n->txtPHaedein->text(), n->txtPNyhaedein->text()};
            QCOMPARE(QApplication::focusWidget(), n->txtPNyhaedein);
            // Set only once the dialog is up, so the row's values bear on the change button and
            // not on opening the dialog.
            core::gVirkurGrunnur = virkurGrunnur;
            core::gBreytingarheimild = breytingarheimild;
            if (!newKey.isEmpty())
                type(n->txtPNyhaedein, newKey);
            click(n->butBreyta);
            // Read straight after the click, while the handler still runs, to tell a dialog that
            // closed itself from one that stayed.
            open = n->isVisible();
        });
        if (error)
            fx.answerer.pushClick(Ok);
        w->butNyhaedClick();

        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Breyta hæðar og raðnúmeri 01-02"));
        // One box for a refusal, none otherwise.
        QCOMPARE(fx.answerer.shown().size(), error ? 3 : 2);
        QCOMPARE(shown, (QStringList{"Breyta hæð/einingu", "Landeignanúmer 100345", "01", "01-02", "01-02"}));
        QCOMPARE(sent(fx), requests);
        QCOMPARE(open, stays);
        if (!status.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), status);
        // Rows with stays set must also end with the dialog hidden once the command has returned.
        QVERIFY(!forms::loadedInstance<frmNyhaed>() || !forms::loadedInstance<frmNyhaed>()->isVisible());
        // Holds for the accepted 01-03 too: the typed key is not what the list shows afterwards.
        QCOMPARE(w->sprVNot->GetText(1, 2), QStringLiteral("01-02"));
        // These globals outlive the window, so they go back to 1 for the tests that follow.
        core::gVirkurGrunnur = 1;
        core::gBreytingarheimild = 1;
    }

    // Escape closes without a word to the server; the next opening starts afresh.
    void escape()
    {
        WindowFixture fx(sampleWorld());
        vinna();
        valuation::registerValuationWindows();
        frmBRein* w = openUnits(fx);
        QVERIFY(w);
        QVERIFY(w->sprVNot->SetActiveCell(1, 3));
        fx.server.clearReceived();
        QString title;
        // The second pass shows that a dialog closed by Escape can be opened again for the same
        // row with its title filled in.
        for (int i = 0; i < 2; ++i) {
            fx.answerer.pushClick(Yes);
            fx.answerer.push([&](QDialog& d) {
                auto* n = qobject_cast<frmNyhaed*>(&d);
                QVERIFY(n);
                title = n->Frame1->title();
                QVERIFY(activate(*n));
                press(n->txtPNyhaedein, Qt::Key_Escape);
                QVERIFY(!n->isVisible());
            });
            w->butNyhaedClick();
            QCOMPARE(title, QStringLiteral("Landeignanúmer 100345"));
        }
        // Covers both passes together, since the received list is cleared only before the loop.
        QCOMPARE(sent(fx), QStringList{});
    }

    // The real road as far as it goes: the sample client's working list to
    // part 01's units, whose renumbering command opens the dialog on row 2.
    void roadFromTheUnits()
    {
        SampleClient client;
        QVERIFY(client.start());
        frmBRein* w = walkToUnits(client);
        QVERIFY(w && w->isVisible());
        QVERIFY(w->sprVNot->SetActiveCell(1, 2));
        QStringList shown;
        client.answerer.pushClick(Yes);
        client.answerer.push([&](QDialog& d) {
            auto* n = qobject_cast<frmNyhaed*>(&d);
            QVERIFY(n);
            shown = QStringList{n->Frame1->title(), n->txtPMhl->text(), n->txtPHaedein->text()};
            click(n->butTilbaka);
        });
        // Clicks the real button, where the other tests call butNyhaedClick() directly, so the
        // button's connection is tested as well.
        w->butNyhaed->click();
        QCOMPARE(shown, (QStringList{"Landeignanúmer 100345", "01", "01-02"}));
        QVERIFY(client.allAnswered());
    }

    void screenshot()
    {
        WindowFixture fx;
        frmNyhaed& n = forms::instance<frmNyhaed>();
        // Filled by hand with the property number, part and key, so no units window or scripted
        // reply is needed.
        n.load(QStringLiteral("100345"), QStringLiteral("01"), QStringLiteral("01-02"));
        n.show();
        saveScreenshot(n, QStringLiteral("frmNyhaed.png"));
        // A blank or unpainted window would have too few colours to pass.
        QVERIFY(colourCount(n.grab().toImage(), 3) >= 3);
        forms::unloadWindow(&n);
    }
};

QTEST_MAIN(TestFrmNyhaed)
#include "tst_frmnyhaed.moc"
