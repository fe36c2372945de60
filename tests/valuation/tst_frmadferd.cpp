/*
 * Runs the dialog for choosing a method modally and checks what it offers, what it gives back in
 * gVal and how it lays out its question. Each test prepares the shared dialog, queues a handler
 * that acts as the user while the dialog is up, and then calls execModal, which returns once the
 * dialog is done. The handler records what it sees in local variables, and the comparisons follow
 * after the modal call. The dialog outlives that call, so it is unloaded after each row.
 */
#include "forms/modal.h"
#include "forms/windowregistry.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmAdferd.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using valuation::frmAdferd;

namespace {

// The dialog as its caller prepares it; its lines are built when it loads.
frmAdferd& prepared(const QString& teg, const QString& adferd)
{
    // The registry hands out one shared dialog, so both fields must be set before execModal loads
    // it; a change made later would not reach the list of lines.
    frmAdferd& d = forms::instance<frmAdferd>();
    d.gTeg = teg;
    d.gAdferd = adferd;
    d.lblSkilabod->setText(QStringLiteral("Lóðin er handskipt, reikna nýja skiptingu?"));
    return d;
}

// What the handler reads while the dialog is up, kept for comparing afterwards. A failing QCOMPARE
// returns only from the function it stands in, so within the handler it would end the handler and
// let the test run on.
struct Seen {
    QStringList lines;
    QList<int> numbers;
    QString chosen;
    bool stayedOpen = false;
};

} // namespace

class TestFrmAdferd : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every data row, also after a failed one. Without it the next row would get
        // the same dialog back, with the lines and choice of the row before.
        if (frmAdferd* d = forms::loadedInstance<frmAdferd>())
            forms::unloadWindow(d);
    }

    // The lines offered, the one preselected and the number "&Staðfesta"
    // gives, after the user picked line `pick` (-1: kept the preselection).
    // Without a chosen line the dialog says so and stays open.
    void choose_data()
    {
        QTest::addColumn<QString>("teg");
        QTest::addColumn<QString>("adferd");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("chosen");
        // An index into the list, not the number the line gives: 1 picks the second line.
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("val");

        const QString flat = QStringLiteral("Skiptiflatarmáli");
        const QString volume = QStringLiteral("Rúmmáli");
        const QString hand = QStringLiteral("Handskipt");
        QTest::newRow("parcel F") << "L"
                                  << "F" << QStringList{flat, volume} << QList<int>{1, 2} << flat << -1 << 1;
        QTest::newRow("parcel R") << "L"
                                  << "R" << QStringList{flat, volume} << QList<int>{1, 2} << volume << -1
                                  << 2;
        QTest::newRow("parcel S") << "L"
                                  << "S" << QStringList{flat, volume, QStringLiteral("Skiptitölu")}
                                  << QList<int>{1, 2, 3} << QStringLiteral("Skiptitölu") << -1 << 3;
        // The result is the line's item data and not its position: "Handskipt" is third in the
        // list, at index 2, yet gives 4.
        QTest::newRow("parcel H gives 4")
            << "L"
            << "H" << QStringList{flat, volume, hand} << QList<int>{1, 2, 4} << hand << -1 << 4;
        QTest::newRow("parcel M gives 5")
            << "L"
            << "M" << QStringList{flat, volume, QStringLiteral("Markaðsaðferð")} << QList<int>{1, 2, 5}
            << QStringLiteral("Markaðsaðferð") << -1 << 5;
        QTest::newRow("parcel unmarked")
            << "L"
            << "" << QStringList{flat, volume} << QList<int>{1, 2} << QString() << -1 << 0;
        // A method without a line of its own leaves the list with no preselection, as an empty one
        // does, but picking index 1 still gives that line's number, 2.
        QTest::newRow("parcel unmarked, volume picked")
            << "L"
            << "X" << QStringList{flat, volume} << QList<int>{1, 2} << QString() << 1 << 2;
        // For "M" the numbers have another meaning than for "L": "Handskipt" gives 1 here and 4
        // there, so gVal can only be read together with gTeg.
        QTest::newRow("part H") << "M"
                                << "H" << QStringList{hand, QStringLiteral("Endurreikna")} << QList<int>{1, 2}
                                << hand << -1 << 1;
        QTest::newRow("part H, recompute picked")
            << "M"
            << "H" << QStringList{hand, QStringLiteral("Endurreikna")} << QList<int>{1, 2} << hand << 1 << 2;
        QTest::newRow("part F") << "M"
                                << "F" << QStringList{hand, QStringLiteral("Endurreikna")} << QList<int>{1, 2}
                                << QStringLiteral("Endurreikna") << -1 << 2;
        // A kind other than these two gets an empty list, so confirming can only end in the
        // message and 0.
        QTest::newRow("other kind") << "X"
                                    << "F" << QStringList{} << QList<int>{} << QString() << -1 << 0;
    }

    void choose()
    {
        QFETCH(QString, teg);
        QFETCH(QString, adferd);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, chosen);
        QFETCH(int, pick);
        QFETCH(int, val);

        WindowFixture fx;
        frmAdferd& d = prepared(teg, adferd);
        // None of the rows expects 9, so a gVal the dialog failed to set would show.
        d.gVal = 9;
        Seen seen;
        fx.answerer.push([&](QDialog&) {
            for (int i = 0; i < d.cobAdferd->count(); ++i) {
                seen.lines << d.cobAdferd->itemText(i);
                seen.numbers << d.cobAdferd->itemData(i).toInt();
            }
            seen.chosen = d.cobAdferd->currentIndex() < 0 ? QString() : d.cobAdferd->currentText();
            if (pick >= 0)
                d.cobAdferd->setCurrentIndex(pick);
            click(d.cmdStadfesta);
            seen.stayedOpen = d.isVisible();
        });
        // True only when nothing was preselected and nothing picked. The message box opens from
        // within the click on cmdStadfesta, while the handler is still running, so its Ok must be
        // queued behind the handler and before execModal.
        const bool noLine = chosen.isEmpty() && pick < 0;
        if (noLine)
            fx.answerer.pushClick(Ok);

        forms::execModal(d);

        QCOMPARE(seen.lines, lines);
        QCOMPARE(seen.numbers, numbers);
        QCOMPARE(seen.chosen, chosen);
        QCOMPARE(seen.stayedOpen, noLine);
        QCOMPARE(int(d.gVal), val);
        // The dialog only hides itself: the caller unloads it.
        QVERIFY(forms::isLoaded(&d));
        if (noLine) {
            // The dialog itself is counted as the first one shown, so the message box is at index
            // 1.
            QCOMPARE(fx.answerer.shown().size(), 2);
            const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
            QCOMPARE(box.text, QStringLiteral("Engin aðferð valin!"));
            QCOMPARE(box.title, QStringLiteral("Velja aðferð"));
            QCOMPARE(box.icon, 3);
        }
    }

    // The question, set after the dialog was made, shows whole: its label
    // has the height its lines take, inside the dialog, above the list.
    void questionWhole_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("one line") << QStringLiteral("Lóðin er handskipt, reikna nýja skiptingu?");
        QTest::newRow("several lines")
            << QStringLiteral("Lóðin er með skiptitölu og matshlutar hennar eru skráðir með ómerktri "
                              "skiptingu, reikna nýja skiptingu eftir þeirri aðferð sem valin er hér?");
    }

    void questionWhole()
    {
        QFETCH(QString, question);
        WindowFixture fx;
        frmAdferd& d = prepared(QStringLiteral("L"), QStringLiteral("S"));
        d.lblSkilabod->setText(question);
        QRect label;
        int needed = 0;
        QRect dialog;
        int listTop = 0;
        fx.answerer.push([&](QDialog&) {
            // Measured while the dialog is up, when the layout for the new text has taken effect.
            label = d.lblSkilabod->geometry();
            needed = d.lblSkilabod->heightForWidth(d.lblSkilabod->width());
            dialog = d.rect();
            listTop = d.cobAdferd->geometry().top();
            click(d.CancelButton);
        });
        forms::execModal(d);
        // Both heights start at 0, and 0 >= 0 would pass the next check; this one proves that the
        // handler ran and the label had text to measure.
        QVERIFY(needed > 0);
        QVERIFY2(label.height() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(label.height()).arg(needed)));
        QVERIFY(dialog.contains(label));
        // geometry() is relative to the parent widget, so these comparisons hold only while label
        // and list are direct children of the dialog. bottom() is the last row inside the label,
        // so strictly less means they do not overlap.
        QVERIFY(label.bottom() < listTop);
    }

    // However the dialog is left without "&Staðfesta", nothing is chosen.
    void cancel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Hætta við") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }

    void cancel()
    {
        QFETCH(QString, how);

        WindowFixture fx;
        frmAdferd& d = prepared(QStringLiteral("L"), QStringLiteral("F"));
        // Stands for a number left from an earlier use; leaving without a choice must put it back
        // to 0.
        d.gVal = 4;
        bool hidden = false;
        fx.answerer.push([&](QDialog&) {
            if (how == QLatin1String("button"))
                click(d.CancelButton);
            else if (how == QLatin1String("escape"))
                press(d.cobAdferd, Qt::Key_Escape);
            else
                d.close();
            // Read inside the handler, so it shows that the action itself hid the dialog and not
            // the end of the modal call.
            hidden = !d.isVisible();
        });
        forms::execModal(d);
        QVERIFY(hidden);
        QCOMPARE(int(d.gVal), 0);
        QCOMPARE(d.windowTitle(), QStringLiteral("Velja aðferð"));
    }
};

QTEST_MAIN(TestFrmAdferd)
#include "tst_frmadferd.moc"
