/*
 * Tests the dialog that lists the addresses of a land number and hands the picked one back to its
 * caller. A scripted server answers the request, and the user's actions are queued before the
 * chooser is called, because the outcome is checked as soon as the call returns. The pick travels
 * through shared state: the caller names its target in records::gValStyring, and the chooser
 * leaves the number and name in records::gValinnKodi. The dialog instance is shared too, so
 * windows are unloaded between tests.
 */
#include "records/codelists.h"
#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "parcels/parceltests.h"
#include "parcels/requests.h"
#include "records/addresschooser.h"
#include "records/pick.h"
#include "search/frmLHeiti.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using search::frmLHeiti;

namespace {

const QString Adfong = QStringLiteral("100345;1;");

ServerScript addresses()
{
    return on(parcels::LesaStadfongLandeignar, Adfong)
        .row(QStringLiteral("Melavegur 3;4011234"))
        .row(QStringLiteral("Melavegur 3a;4011240"));
}

// Runs the address chooser as its callers do: the target named, the
// dialog's list taken, the chooser called.
void choose(QWidget* target, const QString& landnr = QStringLiteral("100345"))
{
    // Set before the call, since VeljaStadfang itself is handed only the list and the land number.
    records::gValStyring = target;
    records::VeljaStadfang(forms::instance<frmLHeiti>().lstHeiti, landnr);
}

// Double-clicks line `row` of the dialog when it comes.
void pushDoubleClick(DialogAnswerer& answerer, int row)
{
    // Lines count from 0. A failed QVERIFY in here leaves the lambda but not the test function
    // around it.
    answerer.push([row](QDialog& d) {
        auto* w = qobject_cast<frmLHeiti*>(&d);
        QVERIFY(w);
        doubleClick(w->lstHeiti, row);
    });
}

} // namespace

class TestFrmLHeiti : public QObject {
    Q_OBJECT
private slots:
    // A dialog that stays loaded would otherwise carry its list over into the next test.
    void cleanup() { unloadAllWindows(); }

    // The pick goes into the caller's target, whatever kind of control it is.
    void pickIntoTarget_data()
    {
        // Qt Test runs pickIntoTarget once per row; "none" stands for a caller that names no
        // target.
        QTest::addColumn<QString>("kind");
        QTest::newRow("label") << "label";
        QTest::newRow("grid") << "grid";
        QTest::newRow("line edit") << "line edit";
        QTest::newRow("none") << "none";
    }
    void pickIntoTarget()
    {
        QFETCH(QString, kind);
        WindowFixture fx(addresses());
        QLabel label;
        QLineEdit edit;
        grid::SpreadGrid grid(3, 3);
        // The pick lands in the active cell, so column 2, row 3 is read back below.
        grid.SetActiveCell(2, 3);
        // The casts give the branches one common pointer type, which the conditional operator
        // needs.
        QWidget* target = kind == "label"       ? static_cast<QWidget*>(&label)
                          : kind == "grid"      ? static_cast<QWidget*>(&grid)
                          : kind == "line edit" ? static_cast<QWidget*>(&edit)
                                                : nullptr;
        pushDoubleClick(fx.answerer, 1);
        choose(target);
        fx.expectSent({{parcels::LesaStadfongLandeignar, Adfong}});
        QCOMPARE(fx.server.received().at(0).batch, 40);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Leita að heiti"));
        QCOMPARE(records::gValinnKodi.Kodi, 4011240);
        QCOMPARE(records::gValinnKodi.Texti, QStringLiteral("Melavegur 3a"));
        // The target receives the number as text, not the name; the controls that were not named
        // must stay empty.
        QCOMPARE(label.text(), kind == "label" ? QStringLiteral("4011240") : QString());
        QCOMPARE(edit.text(), kind == "line edit" ? QStringLiteral("4011240") : QString());
        QCOMPARE(grid.GetText(2, 3), kind == "grid" ? QStringLiteral("4011240") : QString());
        // The dialog leaves the target named for the caller.
        QCOMPARE(records::gValStyring.data(), target);
        // A finished pick unloads the dialog, whereas a refused request leaves it loaded.
        QVERIFY(!forms::loadedInstance<frmLHeiti>());
    }

    // "Til &baka" picks nothing; a line whose last places are blank cannot
    // be picked, a short name can.
    void noPick()
    {
        WindowFixture fx(on(parcels::LesaStadfongLandeignar, Adfong).row(QStringLiteral("Hof;4030010")));
        QLineEdit edit;
        edit.setText(QStringLiteral("4011234"));
        fx.answerer.pushClick(QStringLiteral("Til &baka"));
        choose(&edit);
        QCOMPARE(records::gValinnKodi.Kodi, 0);
        QCOMPARE(edit.text(), QStringLiteral("4011234"));

        fx.answerer.push([](QDialog& d) {
            auto* w = qobject_cast<frmLHeiti*>(&d);
            QVERIFY(w);
            auto* blank = new QListWidgetItem(QStringLiteral("Melavegur        "), w->lstHeiti);
            blank->setData(records::ItemDataRole, 4011299);
            doubleClick(w->lstHeiti, 1);
            QVERIFY(d.isVisible());
            // Comes last because a successful pick ends the dialog.
            doubleClick(w->lstHeiti, 0);
        });
        choose(&edit);
        QCOMPARE(records::gValinnKodi.Kodi, 4030010);
        QCOMPARE(records::gValinnKodi.Texti, QStringLiteral("Hof"));
        QCOMPARE(edit.text(), QStringLiteral("4030010"));
    }

    // A refused request says so and shows no dialog; a later success lists
    // only its own rows, with no pick left from before.
    void refusedThenListed()
    {
        WindowFixture fx(addresses() +
                         on(parcels::LesaStadfongLandeignar, QStringLiteral("100350;1;")).error(100));
        pushDoubleClick(fx.answerer, 0);
        choose(nullptr);
        QCOMPARE(records::gValinnKodi.Kodi, 4011234);

        // The dialog is taken again and left hidden and filled by the failure.
        fx.answerer.pushClick(Ok);
        frmLHeiti& dialog = forms::instance<frmLHeiti>();
        // An old line and an old number are planted, so the checks below can tell clearing from
        // never having been filled.
        dialog.lstHeiti->addItem(QStringLiteral("Gamalt heiti"));
        records::gValinnKodi.Kodi = 4011234;
        // The blanks around the land number are trimmed: " 100350 " is sent as "100350;1;".
        choose(nullptr, QStringLiteral(" 100350 "));
        QCOMPARE(fx.server.requestLines().last(), QStringLiteral("648 100350;1;"));
        // The first is the dialog of the earlier pick, the second the message; the refused call
        // adds no dialog.
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Færsla fannst ekki"));
        QCOMPARE(fx.answerer.shown().at(1).icon, 4);
        QCOMPARE(records::gValinnKodi.Kodi, 0);
        QVERIFY(!dialog.isVisible());

        // Reads the list without picking, so the number must still be 0 afterwards.
        fx.answerer.push([](QDialog& d) {
            auto* w = qobject_cast<frmLHeiti*>(&d);
            QVERIFY(w);
            QCOMPARE(itemTexts(w->lstHeiti),
                     (QStringList{QStringLiteral("Melavegur 3"), QStringLiteral("Melavegur 3a")}));
        });
        choose(nullptr);
        QCOMPARE(records::gValinnKodi.Kodi, 0);
    }

    // The dialog as the user sees it.
    void screenshot()
    {
        WindowFixture fx(addresses());
        fx.answerer.push([](QDialog& d) {
            // The window must be exposed before it is grabbed.
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            const QImage picture = d.grab().toImage();
            QVERIFY(!picture.isNull());
            const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
            // QImage::save creates no folders, so the path has to exist first.
            QDir().mkpath(folder);
            picture.save(folder + QStringLiteral("/frmlheiti.png"));
            d.reject();
        });
        choose(nullptr);
    }
};

QTEST_MAIN(TestFrmLHeiti)
#include "tst_frmlheiti.moc"
