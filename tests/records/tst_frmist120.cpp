/*
 * Checks a window that shows a two-level classification as a tree and hands the chosen class back
 * to the control that asked for it. The tests fill the global collection gIst120col, and the
 * window builds its tree from that. The pick passes through globals too: gValStyring points at the
 * control that receives the code, and gValinnKodi takes the outcome. The target is therefore set
 * before the modal call and the results are read after it, while the user's clicks are queued on
 * the answerer beforehand.
 */
#include "records/codelists.h"
#include "forms/modal.h"
#include "grid/spreadgrid.h"
#include "forms/windowroutines.h"
#include "records/frmist120.h"
#include "records/pick.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

void addClass(const QString& code, const QString& name, const QString& description, const QString& shown,
              qint16 allowed)
{
    auto entry = std::make_unique<records::clsist120>();
    entry->ist120 = code;
    entry->Heiti = name;
    entry->lysing = description;
    entry->birtheiti = shown;
    entry->leyfd = allowed;
    // The collection takes ownership of the entry. The key is K plus the full code, such as K1100,
    // while the tree names a top class by its first digit: K1 for 1000.
    records::gIst120col.Add(std::move(entry), QStringLiteral("K") + code);
}

// The classification in the server's order: a top class that may not be
// chosen (1000) with one class that may and one that may not, a top class
// that may be chosen (2000), and a class whose top class is missing.
void fillClassification()
{
    records::resetCodeListState();
    addClass(QStringLiteral("1000"), QStringLiteral("Íbúðarhúsnæði"), QStringLiteral("Hús til búsetu"),
             QStringLiteral("Íbúðarhúsnæði, allt"), 0);
    addClass(QStringLiteral("1100"), QStringLiteral("Einbýlishús"), QStringLiteral("Stakt íbúðarhús"),
             QStringLiteral("Einbýli"), 1);
    addClass(QStringLiteral("1200"), QStringLiteral("Fjölbýlishús"), QStringLiteral("Óleyft"), QString(), 0);
    addClass(QStringLiteral("2000"), QStringLiteral("Atvinnuhúsnæði"), QStringLiteral("Hús til atvinnu"),
             QStringLiteral("Atvinnuhúsnæði"), 1);
    addClass(QStringLiteral("2100"), QStringLiteral("Skrifstofur"), QStringLiteral("Skrifstofurými"),
             QStringLiteral("Skrifstofa"), 1);
    addClass(QStringLiteral("3100"), QStringLiteral("Án yfirflokks"), QString(), QString(), 1);
}

void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // visualItemRect is in viewport coordinates, so the clicks go to the viewport too. The item
    // must be visible: under a collapsed parent the rectangle is empty and the click would miss
    // it.
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

QStringList texts(const QList<QTreeWidgetItem*>& items)
{
    QStringList out;
    for (const QTreeWidgetItem* i : items)
        out << i->text(0);
    return out;
}

} // namespace

class TestFrmIst120 : public QObject {
    Q_OBJECT
private slots:
    // gValStyring may still point at a control local to an earlier test, so the pick state is
    // reset before the next one starts.
    void init() { records::resetPickState(); }
    void cleanup() { records::resetCodeListState(); }

    void tree()
    {
        TestEnvironment env;
        fillClassification();
        records::frmist120 w;
        w.FyllaIst120Tre();
        QList<QTreeWidgetItem*> top;
        for (int i = 0; i < w.viewIst120->topLevelItemCount(); ++i)
            top << w.viewIst120->topLevelItem(i);
        QCOMPARE(texts(top),
                 (QStringList{QStringLiteral("1000:Íbúðarhúsnæði"), QStringLiteral("2000:Atvinnuhúsnæði")}));
        QCOMPARE(top[0]->childCount(), 1);
        QCOMPARE(top[0]->child(0)->text(0), QStringLiteral("1100:Einbýlishús"));
        QCOMPARE(records::frmist120::nodeKey(top[0]->child(0)), QStringLiteral("K1100"));
        QCOMPARE(records::frmist120::nodeTag(top[0]), QStringLiteral("Hús til búsetu"));
        // Red marks a top class that may not be chosen: 1000 was added with 0 as its allowed
        // value, 2000 with 1.
        QCOMPARE(top[0]->foreground(0).color(), QColor(255, 0, 0));
        QVERIFY(top[1]->foreground(0).color() != QColor(255, 0, 0));
        QCOMPARE(top[1]->childCount(), 1);
        // Not allowed, or without a top class: not in the tree at all.
        QVERIFY(!w.ErHnuturTil(QStringLiteral("K1200")));
        QVERIFY(!w.ErHnuturTil(QStringLiteral("K3100")));
        QVERIFY(w.ErHnuturTil(QStringLiteral("K2")));
    }

    // A red top class is refused with its message and the window stays; its
    // allowed child is then picked with its code and name.
    void redTopClassRefused()
    {
        TestEnvironment env;
        fillClassification();
        CheckedAnswerer answerer;
        QLineEdit target(QStringLiteral("9000: Fyrri"));
        records::gValStyring = &target;
        records::frmist120 w;
        // This action is used up by the window itself. The button press queued after it answers
        // the refusal box, which opens inside the first doubleClick.
        answerer.push([&](QDialog& d) {
            QTreeWidgetItem* top = w.node(QStringLiteral("K1"));
            doubleClick(w.viewIst120, top);
            QVERIFY(d.isVisible());
            QCOMPARE(target.text(), QStringLiteral("9000: Fyrri"));
            QCOMPARE(w.txtlysing->toPlainText(), QStringLiteral("Hús til búsetu"));
            // The child has no rectangle to click until its parent is expanded.
            top->setExpanded(true);
            QTreeWidgetItem* child = w.node(QStringLiteral("K1100"));
            // A single click only shows the texts of the class; the double click below is what
            // picks it.
            QTest::mouseClick(w.viewIst120->viewport(), Qt::LeftButton, {},
                              w.viewIst120->visualItemRect(child).center());
            QCOMPARE(w.txtbirt->toPlainText(), QStringLiteral("Einbýli"));
            doubleClick(w.viewIst120, child);
        });
        answerer.pushClick(QStringLiteral("Í &lagi"));
        QCOMPARE(forms::execModal(w), int(QDialog::Accepted));
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown()[1].text, QStringLiteral("Ekki hægt að velja þennan yfirflokk"));
        QCOMPARE(answerer.shown()[1].title, QStringLiteral("Ath"));
        QCOMPARE(answerer.shown()[1].icon, 1);
        QCOMPARE(target.text(), QStringLiteral("1100"));
        QCOMPARE(records::gValinnKodi.Texti, QStringLiteral("Einbýlishús"));
        QCOMPARE(records::gValinnKodi.Kodi, 1);
        // The pick clears the pointer, so a later one cannot write to this target by way of it.
        QVERIFY(!records::gValStyring);
    }

    void preselection_data()
    {
        QTest::addColumn<QString>("valid");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("description");

        // The preselected class is selected and shown, with the texts still empty.
        QTest::newRow("preselected") << QStringLiteral("2100") << QStringLiteral("K2100") << QString()
                                     << QString();
        // No class has the code 9999, so the window falls back to the first top class, as it does
        // when no code is given.
        QTest::newRow("unknown class")
            << QStringLiteral("9999") << QStringLiteral("K1") << QStringLiteral("Íbúðarhúsnæði, allt")
            << QStringLiteral("Hús til búsetu");
        QTest::newRow("none") << QString() << QStringLiteral("K1") << QStringLiteral("Íbúðarhúsnæði, allt")
                              << QStringLiteral("Hús til búsetu");
    }

    void preselection()
    {
        QFETCH(QString, valid);
        QFETCH(QString, selected);
        QFETCH(QString, shown);
        QFETCH(QString, description);

        TestEnvironment env;
        fillClassification();
        CheckedAnswerer answerer;
        records::frmist120 w;
        // Set before the modal call, because the selection is already made when the queued action
        // looks at it.
        w.validIst120 = valid;
        QString current;
        bool visible = false;
        answerer.push([&](QDialog& d) {
            QTreeWidgetItem* item = w.viewIst120->currentItem();
            current = records::frmist120::nodeKey(item);
            QVERIFY(item && item->isSelected());
            QCOMPARE(w.txtbirt->toPlainText(), shown);
            QCOMPARE(w.txtlysing->toPlainText(), description);
            // A child under a collapsed parent has an empty rectangle, so for 2100 this shows that
            // its parent 2000 was expanded.
            visible = !w.viewIst120->visualItemRect(item).isEmpty();
            QTest::mouseClick(w.cmdTilBaka, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(forms::execModal(w), int(QDialog::Rejected));
        QCOMPARE(current, selected);
        QVERIFY(visible);
        QCOMPARE(answerer.shown().at(0).title, QStringLiteral("Listi yfir Ist120 flokkun"));
    }

    // An allowed top class is picked with its own code; a grid gets it in its
    // active cell and the picked name is not handed back.
    void pickIntoGrid()
    {
        TestEnvironment env;
        fillClassification();
        CheckedAnswerer answerer;
        grid::SpreadGrid grid(4, 4);
        // The active cell differs from the cell given by setCol and setRow, so the test can tell
        // which of the two receives the code.
        grid.SetActiveCell(3, 2);
        grid.setCol(1);
        grid.setRow(1);
        records::gValStyring = &grid;
        // An old name that must survive: with a grid as target only Kodi is set, whereas the text
        // field case above also gets the name in Texti.
        records::gValinnKodi.Texti = QStringLiteral("fyrra");
        records::frmist120 w;
        answerer.push([&](QDialog&) { doubleClick(w.viewIst120, w.node(QStringLiteral("K2"))); });
        QCOMPARE(forms::execModal(w), int(QDialog::Accepted));
        QCOMPARE(grid.GetText(3, 2), QStringLiteral("2000"));
        QCOMPARE(grid.GetText(1, 1), QString());
        QCOMPARE(records::gValinnKodi.Texti, QStringLiteral("fyrra"));
        QCOMPARE(records::gValinnKodi.Kodi, 1);
    }
};

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestFrmIst120)
#include "tst_frmist120.moc"
