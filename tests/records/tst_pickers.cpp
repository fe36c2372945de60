/*
 * Drives the picker dialogs with simulated clicks and keys and checks where a chosen line ends up:
 * in a line edit, in the active cell of a grid, in records::gValinnKodi or in a member of the
 * picker itself. The pickers that write to a control find it through records::gValStyring, so a
 * test sets that first. It then queues its user actions on fx.answerer and calls forms::execModal,
 * which runs them while the dialog is up; the queueing must come before the call. The globals
 * outlive a test, so init() resets the pick state before each one.
 */
#include "records/codelists.h"
#include "forms/modal.h"
#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "records/frmBstig.h"
#include "records/frmMStilla.h"
#include "records/frmNotk.h"
#include "records/frmVelja.h"
#include "records/pick.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A grid whose active cell (2, 3) differs from the cell it addresses (1, 1).
std::unique_ptr<grid::SpreadGrid> gridWithActiveCell()
{
    // The two positions have to stay different. A test then reads (2, 3) and (1, 1) after a pick
    // and can tell which of them the picker wrote to.
    auto grid = std::make_unique<grid::SpreadGrid>(5, 4);
    grid->SetActiveCell(2, 3);
    grid->setCol(1);
    grid->setRow(1);
    return grid;
}

} // namespace

class TestPickers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. The tests that expect Kodi to
    // be 0 after a dialog without a pick rely on it, because gValinnKodi is global and would still
    // hold an earlier pick.
    void init() { records::resetPickState(); }

    // The three blocks share one fixture and build on each other: the target set in the first is
    // still set in the second, because a rejected dialog leaves it alone, and the pick in the
    // second clears it.
    void stagePicker()
    {
        WindowFixture fx;
        QLineEdit target(QStringLiteral("óbreytt"));

        // Enter with no line selected writes nothing and keeps the window.
        {
            records::gValStyring = &target;
            records::frmBstig picker;
            picker.lstBstig->addItems({QStringLiteral("1: Byggingarleyfi"), QStringLiteral("4: Fokhelt")});
            fx.answerer.push([&](QDialog& d) {
                // Return is sent to the list before any line is selected, so the dialog must still
                // be visible before the button closes it with Rejected.
                press(picker.lstBstig, Qt::Key_Return);
                QVERIFY(d.isVisible());
                click(picker.cmdTilBaka);
            });
            QCOMPARE(forms::execModal(picker), int(QDialog::Rejected));
            QCOMPARE(target.text(), QStringLiteral("óbreytt"));
            QCOMPARE(records::gValinnKodi.Kodi, 0);
        }
        // A double click picks the code of the line.
        {
            records::frmBstig picker;
            // The blank before the colon is not part of the code: "4 : Fokhelt" must be written as
            // "4".
            picker.lstBstig->addItems({QStringLiteral("1: Byggingarleyfi"), QStringLiteral("4 : Fokhelt")});
            fx.answerer.push([&](QDialog&) { doubleClick(picker.lstBstig, 1); });
            QCOMPARE(forms::execModal(picker), int(QDialog::Accepted));
            QCOMPARE(target.text(), QStringLiteral("4"));
            // After this picker Kodi is 1 although the code of the line is 4, so Kodi can't be
            // read here as the picked code. The usage picker below does put the number of the code
            // there.
            QCOMPARE(records::gValinnKodi.Kodi, 1);
            // A completed pick clears the target, so the next block has to set its own.
            QVERIFY(!records::gValStyring);
        }
        // Into a grid: the active cell gets it.
        {
            auto grid = gridWithActiveCell();
            records::gValStyring = grid.get();
            records::frmBstig picker;
            picker.lstBstig->addItems({QStringLiteral("7: Fullgert")});
            fx.answerer.push([&](QDialog&) {
                click(picker.lstBstig, 0);
                // Key_Enter is the key of the number pad; the first block uses Key_Return. Both
                // have to be handled.
                press(picker.lstBstig, Qt::Key_Enter);
            });
            forms::execModal(picker);
            QCOMPARE(grid->GetText(2, 3), QStringLiteral("7"));
            QCOMPARE(grid->GetText(1, 1), QString());
        }
        // shown() collects the dialogs of the whole fixture, so index 0 is the picker of the first
        // block.
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Listi yfir byggingarstig"));
    }

    void usagePicker_data()
    {
        // The tag decides how a line is split: the "Notkun" lines have a tab after the code, the
        // others a colon. The column written is the text expected in the grid cell, and the last
        // three columns are the expected members of gValinnKodi, where 7 and "fyrri" mean that the
        // pick left the member as it was.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("kodi");
        QTest::addColumn<QString>("texti");
        QTest::addColumn<QString>("kodiTexti");

        // Leading zeros of a code are dropped.
        QTest::newRow("usage line 012")
            << QStringLiteral("Notkun") << QStringLiteral("012\tÍbúðarhúsnæði         ")
            << QStringLiteral("12") << 12 << QStringLiteral("Íbúðarhúsnæði") << QStringLiteral("fyrri");
        QTest::newRow("short usage line")
            << QStringLiteral("Notkun") << QStringLiteral("015\tSumarhús") << QStringLiteral("15") << 15
            << QStringLiteral("Sumarhús") << QStringLiteral("fyrri");
        QTest::newRow("code table line")
            << QStringLiteral("vg") << QStringLiteral("03: Steypt") << QStringLiteral("3") << 3
            << QStringLiteral("Steypt") << QStringLiteral("fyrri");
        // A settlement is written as its code text; Kodi keeps what it held.
        QTest::newRow("settlement") << QStringLiteral("Byggdir") << QStringLiteral("0000-00 :Reykjavík")
                                    << QStringLiteral("0000-00") << 7 << QStringLiteral("Reykjavík")
                                    << QStringLiteral("0000-00");
    }

    // Runs one line of each kind through the picker into a grid. gValinnKodi is filled with 7 and
    // "fyrri" beforehand, so a member that the pick should leave alone can be told from one that
    // it cleared.
    void usagePicker()
    {
        QFETCH(QString, tag);
        QFETCH(QString, line);
        QFETCH(QString, written);
        QFETCH(int, kodi);
        QFETCH(QString, texti);
        QFETCH(QString, kodiTexti);

        WindowFixture fx;
        records::gValinnKodi.Kodi = 7;
        records::gValinnKodi.KodiTexti = QStringLiteral("fyrri");
        auto grid = gridWithActiveCell();
        records::gValStyring = grid.get();

        records::frmNotk picker;
        forms::setWindowTag(&picker, tag);
        // The line under test is the second one. Taking the first line instead of the selected one
        // would give 999 and fail.
        picker.lstNotk->addItems({QStringLiteral("999\tAnnað"), line});
        fx.answerer.push([&](QDialog&) {
            click(picker.lstNotk, 1);
            press(picker.lstNotk, Qt::Key_Return);
        });
        QCOMPARE(forms::execModal(picker), int(QDialog::Accepted));
        QCOMPARE(grid->GetText(2, 3), written);
        QCOMPARE(grid->GetText(1, 1), QString());
        QCOMPARE(records::gValinnKodi.Kodi, kodi);
        QCOMPARE(records::gValinnKodi.Texti, texti);
        QCOMPARE(records::gValinnKodi.KodiTexti, kodiTexti);
        QVERIFY(!records::gValStyring);
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Listi yfir notkun"));
    }

    void usagePickerWithoutSelection()
    {
        WindowFixture fx;
        QLineEdit target(QStringLiteral("óbreytt"));
        records::gValStyring = &target;
        records::frmNotk picker;
        picker.lstNotk->addItems({QStringLiteral("012\tÍbúð")});
        // Without a tag from the caller the picker has "vg", the tag of the code table lines.
        QCOMPARE(forms::windowTag(&picker), QStringLiteral("vg"));
        fx.answerer.push([&](QDialog& d) {
            press(picker.lstNotk, Qt::Key_Return);
            QVERIFY(d.isVisible());
            press(&d, Qt::Key_Escape);
        });
        QCOMPARE(forms::execModal(picker), int(QDialog::Rejected));
        QCOMPARE(target.text(), QStringLiteral("óbreytt"));
        QCOMPARE(records::gValinnKodi.Kodi, 0);
    }

    void generalPicker_data()
    {
        // The column select holds row indexes counted from 0, and its first entry also becomes the
        // current row. "fyrra" under writtenTag means that the tag of the target was not touched.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("select");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("writtenTag");
        QTest::addColumn<QString>("unit");

        QTest::newRow("valuation part")
            << QStringLiteral("Veldu mhl") << QList<int>{1} << QStringLiteral("02") << QStringLiteral("fyrra")
            << QStringLiteral("0");
        QTest::newRow("valuation unit")
            << QStringLiteral("Veldu matseiningu") << QList<int>{2} << QStringLiteral("03")
            << QStringLiteral("fyrra") << QStringLiteral("E03");
        // The caption alone decides which part of an item is written. Row 1 gives its text "02"
        // under "Veldu mhl", but here it gives "-1", which is its key "K-1" without the "K".
        QTest::newRow("queue state") << QStringLiteral("Veldu afhendingarstöðu") << QList<int>{1}
                                     << QStringLiteral("-1") << QStringLiteral("fyrra")
                                     << QStringLiteral("0");
        // Rows are selected in the order 2, 0, yet the result is "01;03;": the picked items are
        // joined in list order, each ended by ";". Their tags go to the tag of the target in the
        // same way.
        QTest::newRow("merge keeps two")
            << QStringLiteral("Veldu þá fasteign sem á að standa eftir") << QList<int>{2, 0}
            << QStringLiteral("01;03;") << QStringLiteral("F2001;F2003;") << QStringLiteral("0");
    }

    void generalPicker()
    {
        QFETCH(QString, caption);
        QFETCH(QList<int>, select);
        QFETCH(QString, written);
        QFETCH(QString, writtenTag);
        QFETCH(QString, unit);

        WindowFixture fx;
        QWidget window;
        auto* target = new QLineEdit(QStringLiteral("fyrra"), &window);
        forms::setWindowTag(target, QStringLiteral("fyrra"));
        records::gValStyring = target;

        records::frmVelja picker;
        picker.setWindowTitle(caption);
        picker.addColumn(QStringLiteral("Fasteign"), 2000);
        picker.addColumn(QStringLiteral("Lýsing"), 6000);
        // An item has a key, a text, further values and a tag. The second of the further values is
        // the unit that valinEining() returns in the "valuation unit" row.
        picker.addItem(QStringLiteral("K0"), QStringLiteral("01"),
                       {QStringLiteral("Íbúð"), QStringLiteral("E01")}, QStringLiteral("F2001"));
        picker.addItem(QStringLiteral("K-1"), QStringLiteral("02"),
                       {QStringLiteral("Bílskúr"), QStringLiteral("E02")}, QStringLiteral("F2002"));
        picker.addItem(QStringLiteral("K-2"), QStringLiteral("03"),
                       {QStringLiteral("Geymsla"), QStringLiteral("E03")}, QStringLiteral("F2003"));
        picker.setMultiSelect(select.size() > 1);
        fx.answerer.push([&](QDialog&) {
            for (int row : select)
                picker.lstListi->topLevelItem(row)->setSelected(true);
            // NoUpdate moves the current item without changing the selection made in the loop; the
            // merge row needs both of its rows to stay selected.
            picker.lstListi->setCurrentItem(picker.lstListi->topLevelItem(select.first()), 0,
                                            QItemSelectionModel::NoUpdate);
            click(picker.cmdVelja);
        });
        QCOMPARE(forms::execModal(picker), int(QDialog::Accepted));
        QCOMPARE(target->text(), written);
        QCOMPARE(forms::windowTag(target), writtenTag);
        // The picked unit is the picker's to give: the attachment window
        // shows it in its own unit field ("0" there when none was picked).
        QCOMPARE(picker.valinEining().value_or(QStringLiteral("0")), unit);
        // The callers clear the target themselves.
        QCOMPARE(records::gValStyring.data(), target);
        QCOMPARE(picker.lstListi->headerItem()->text(1), QStringLiteral("Lýsing"));
    }

    // Keeping every property is refused before anything reaches the field;
    // with nothing selected "Velja" does nothing.
    void generalPickerRefusals()
    {
        WindowFixture fx;
        QLineEdit target(QStringLiteral("fyrra"));
        records::gValStyring = &target;
        records::frmVelja picker;
        // The picker knows a merge by its caption, so the test takes the caption from the class
        // itself.
        picker.setWindowTitle(records::frmVelja::sameiningarfyrirsogn());
        picker.addColumn(QStringLiteral("Fasteign"));
        picker.addItem(QStringLiteral("K1"), QStringLiteral("01"), {}, QStringLiteral("F2001"));
        picker.addItem(QStringLiteral("K2"), QStringLiteral("02"), {}, QStringLiteral("F2002"));
        picker.setMultiSelect(true);
        fx.answerer.push([&](QDialog& d) {
            click(picker.cmdVelja);
            QVERIFY(d.isVisible());
            picker.lstListi->selectAll();
            click(picker.cmdVelja);
            QVERIFY(d.isVisible());
            click(picker.cmdHaetta);
        });
        // Answers are used in the order they are queued. This one goes to the message that opens
        // while the answer above is still running, after its second click on cmdVelja.
        fx.answerer.pushClick(Ok);
        QCOMPARE(forms::execModal(picker), int(QDialog::Rejected));
        // The picker and one message: the first click, with nothing selected, must not have
        // brought up a message of its own.
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown()[1].text,
                 QStringLiteral("Veldu hvaða fasteignir eiga standa eftir, ekki hægt að velja allar."));
        QCOMPARE(fx.answerer.shown()[1].icon, 4);
        QCOMPARE(target.text(), QStringLiteral("fyrra"));
        QCOMPARE(forms::windowTag(&target), QString());
    }

    void oneStageForAll_data()
    {
        QTest::addColumn<int>("gerd");
        QTest::addColumn<QString>("heading");
        QTest::newRow("1") << 1 << QStringLiteral("Byggingarstig");
        QTest::newRow("2") << 2 << QStringLiteral("Eitthvað");
        QTest::newRow("3") << 3 << QStringLiteral("Annað");
    }

    void oneStageForAll()
    {
        QFETCH(int, gerd);
        QFETCH(QString, heading);
        WindowFixture fx;
        records::frmMStilla picker;
        picker.MStillaGerd = qint16(gerd);
        picker.lstListi->addItems({QStringLiteral("1: Byggingarleyfi"), QStringLiteral("4: Fokhelt")});
        QString shownHeading;
        fx.answerer.push([&](QDialog& d) {
            // The heading is read while the dialog is up and compared after execModal has
            // returned.
            shownHeading = picker.lblfyrirsogn->text();
            // Nothing is selected yet, so this click brings up the message that the queued Ok
            // answers, and the picker stays open for a second try.
            click(picker.cmdStadfesta);
            QVERIFY(d.isVisible());
            click(picker.lstListi, 1);
            click(picker.cmdStadfesta);
        });
        fx.answerer.pushClick(Ok);
        QCOMPARE(forms::execModal(picker), int(QDialog::Accepted));
        QCOMPARE(shownHeading, heading);
        QCOMPARE(fx.answerer.shown()[1].text, QStringLiteral("Ekkert valið"));
        // The whole line is handed back, not just its code as in the other pickers.
        QCOMPARE(picker.MStillaVal, QStringLiteral("4: Fokhelt"));

        // "Hætta við" empties the choice.
        fx.answerer.pushClick(QStringLiteral("Hætta við"));
        QCOMPARE(forms::execModal(picker), int(QDialog::Rejected));
        QCOMPARE(picker.MStillaVal, QString());
    }

    // Leaving without "Staðfesta" by Escape or the close box must not hand
    // back the choice of an earlier use.
    void oneStageForAllLeftWithoutChoice_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close box") << false;
    }

    void oneStageForAllLeftWithoutChoice()
    {
        QFETCH(bool, escape);
        WindowFixture fx;
        records::frmMStilla picker;
        picker.lstListi->addItems({QStringLiteral("1: Byggingarleyfi"), QStringLiteral("4: Fokhelt")});
        // Stands for the choice of an earlier use. The answer then selects another line without
        // confirming it, so neither of the two may come back.
        picker.MStillaVal = QStringLiteral("4: Fokhelt");
        fx.answerer.push([&](QDialog& d) {
            click(picker.lstListi, 0);
            if (escape)
                press(picker.lstListi, Qt::Key_Escape);
            else
                d.close();
        });
        QCOMPARE(forms::execModal(picker), int(QDialog::Rejected));
        QCOMPARE(picker.MStillaVal, QString());
    }
};

// QTEST_MAIN sets up a QApplication, which the widgets here need. The moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
