/*
 * Drives the modal window frmAfgrESK through owners::SaekjaESK against a scripted server. A test
 * scripts the replies in a WindowFixture, queues what the user does in each dialog, and only then
 * makes the call, which returns once the window is gone. After that it compares the requests, the
 * listed items and the boxes shown. Request 881 reads the list and 880 marks one declaration.
 */
#include "core/request.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "owners/frmAfgrESK.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

using owners::frmAfgrESK;

namespace {

// Ends the whole run on a wrong dialog, since there is no window to return a reference to and the
// caller's next steps would work on nothing.
frmAfgrESK& listi(QDialog& d)
{
    auto* w = qobject_cast<frmAfgrESK*>(&d);
    if (!w)
        qFatal("not the declarations window: %s", qPrintable(d.objectName()));
    return *w;
}

// Ticks or clears an item's box as a click on it would.
void haka(grid::ListItem* item, bool on)
{
    item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

QStringList texts(const grid::ListView& lv)
{
    QStringList t;
    // Items are numbered from 1. An item gives its text and first sub-item, as in "ESK-0002|2".
    for (int i = 1; i <= lv.Count(); ++i)
        t << lv.Item(i)->Text() + u'|' + lv.Item(i)->SubItem(1);
    return t;
}

QStringList boxes(const DialogAnswerer& a)
{
    QStringList t;
    // The answerer's record can hold other dialogs too, so only those of the form frmBodBox count
    // as boxes.
    for (const auto& s : a.shown())
        if (s.form == QLatin1String("frmBodBox"))
            t << s.text;
    return t;
}

} // namespace

class TestFrmAfgrESK : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each test and each data row. A window left loaded by a failed check would
        // otherwise be found by the next test's loadedInstance.
        for (QWidget* w : forms::loadedWindows())
            forms::unloadWindow(w);
    }

    // The list opens modally with the first positive count selected; the
    // user closes it and the caller goes on.
    void declarationsInWorkAreShown()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("division.txt")));
        QStringList seen;
        QString selected;
        // Queued before SaekjaESK, because that call blocks while the window is open and this
        // lambda runs meanwhile. A failed QVERIFY in here leaves only the lambda, not the test.
        fx.answerer.push([&](QDialog& d) {
            frmAfgrESK& w = listi(d);
            seen = texts(*w.LstEsk);
            selected = w.LstEsk->SelectedItem() ? w.LstEsk->SelectedItem()->Text() : QString();
            QVERIFY(!w.cmdstadfesta->isEnabled());
            QVERIFY(colourCount(w.grab().toImage(), 4) >= 4);
            saveScreenshot(w, QStringLiteral("frmAfgrESK.png"));
            click(w.cmdTilBaka);
        });
        owners::SaekjaESK(QStringLiteral("100350"));
        fx.expectSent({{881, QStringLiteral("100350;")}});
        QCOMPARE(fx.server.received().constLast().batch, core::gRadafjoldi);
        QCOMPARE(seen, (QStringList{"ESK-0001|0", "ESK-0002|2"}));
        // ESK-0001 has the count 0 and is passed over; ESK-0002, with 2, is the first above zero.
        QCOMPARE(selected, QStringLiteral("ESK-0002"));
        QVERIFY(!forms::loadedInstance<frmAfgrESK>());
    }

    void nothingInWorkShowsNothing_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("boxCount");
        QTest::newRow("none (100)") << on(881).status(100).text() << 0;
        QTest::newRow("no rows") << on(881).row("&&&").text() << 0;
        QTest::newRow("server error") << on(881).error(239).text() << 1;
    }
    void nothingInWorkShowsNothing()
    {
        QFETCH(QString, script);
        QFETCH(int, boxCount);
        WindowFixture fx(script);
        // The box blocks until it is answered, so its answer has to be queued before the call.
        // Only the server error shows one.
        for (int i = 0; i < boxCount; ++i)
            fx.answerer.pushClick(Ok);
        owners::SaekjaESK(QStringLiteral("100345"));
        QCOMPARE(fx.answerer.shown().size(), boxCount);
        QVERIFY(!forms::loadedInstance<frmAfgrESK>());
    }

    // A box ticked and cleared again sends nothing; both ticked are marked,
    // and the emptied list closes the window.
    void confirmingMarksTheTicked()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("division.txt")));
        fx.answerer.push([&](QDialog& d) {
            frmAfgrESK& w = listi(d);
            haka(w.LstEsk->Item(1), true);
            haka(w.LstEsk->Item(1), false);
            // The button stays enabled after the box is cleared again, so the click itself has to
            // cope with nothing being ticked.
            QVERIFY(w.cmdstadfesta->isEnabled());
            fx.server.clearReceived();
            click(w.cmdstadfesta);
            fx.expectSent({});
            QVERIFY(w.isVisible());
            haka(w.LstEsk->Item(1), true);
            haka(w.LstEsk->Item(2), true);
            click(w.cmdstadfesta);
        });
        owners::SaekjaESK(QStringLiteral("100350"));
        // A mark carries the digits after "ESK-". The marks go out in list order, and the list is
        // read again once, after the last.
        fx.expectSent({{880, QStringLiteral("100350;0001;")},
                       {880, QStringLiteral("100350;0002;")},
                       {881, QStringLiteral("100350;")}});
        QVERIFY(!forms::loadedInstance<frmAfgrESK>());
    }

    // A refused mark is told and the next is still sent; the reload keeps
    // the window with what is left. A count that is not a number is listed,
    // a repeated number once.
    void refusedMarkGoesOn()
    {
        // The same 881 reply serves the opening and the reload, so two items are still listed
        // after the marks. Status 1 refuses the first mark, 0 accepts the second.
        WindowFixture fx(
            on(881, "100350;").row("ESK-0001;;x").row("ESK-0002;;0").row("ESK-0001;;1").row("&&&") +
            on(880, "100350;0001;").status(1) + on(880, "100350;0002;").status(0));
        QStringList seen;
        fx.answerer.push([&](QDialog& d) {
            frmAfgrESK& w = listi(d);
            seen = texts(*w.LstEsk);
            // "x" is no number, 0 is not positive, and the 1 went with the repeated row, so there
            // is nothing to select.
            QVERIFY(!w.LstEsk->SelectedItem());
            haka(w.LstEsk->Item(1), true);
            haka(w.LstEsk->Item(2), true);
            fx.server.clearReceived();
            click(w.cmdstadfesta);
            QVERIFY(w.isVisible());
            QCOMPARE(w.LstEsk->Count(), 2);
            click(w.cmdTilBaka);
        });
        // Answers are used in the order queued: the window takes the lambda, and the box that
        // opens during its click takes this Ok.
        fx.answerer.pushClick(Ok);
        owners::SaekjaESK(QStringLiteral("100350"));
        QCOMPARE(seen, (QStringList{"ESK-0001|x", "ESK-0002|0"}));
        fx.expectSent({{880, QStringLiteral("100350;0001;")},
                       {880, QStringLiteral("100350;0002;")},
                       {881, QStringLiteral("100350;")}});
        QCOMPARE(boxes(fx.answerer), QStringList{QStringLiteral("Tókst ekki að merkja færslu")});
    }
};

QTEST_MAIN(TestFrmAfgrESK)
#include "tst_frmafgresk.moc"
