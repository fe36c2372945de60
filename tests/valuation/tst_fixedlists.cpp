/*
 * Checks the functions that fill a combo box or list widget with fixed, coded lines, and the one
 * that fetches such lines from the server. The fixed fills run as data rows, each row carrying the
 * fill function itself, and one row is tried on both kinds of control. The fetch runs against a
 * scripted server built from the row's text; afterwards the list's texts, its item data and the
 * request sent are compared.
 */
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "valuation/fixedlists.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace valuation;

namespace {

using Filler = void (*)(records::ListControl, const QString&);

} // namespace

// QTest stores a column's values as QVariant, so the function pointer type must be known to the
// meta-type system. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Filler)

class TestFixedLists : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<Filler>("fill");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("selected");
        // The cast gives the value exactly the column's type, which QTest checks for each cell;
        // the plain literals that follow become QString by themselves.
        QTest::newRow("quality +") << Filler(FyllaGaedi) << "+"
                                   << "+: Gæði meiri";
        QTest::newRow("quality -") << Filler(FyllaGaedi) << "-"
                                   << "-: Gæði minni";
        QTest::newRow("condition empty") << Filler(FyllaAstand) << ""
                                         << "";
        // A single space is a code of its own and selects the " " line, while the empty code in
        // the row above selects nothing.
        QTest::newRow("condition blank") << Filler(FyllaAstand) << " "
                                         << " ";
        QTest::newRow("method G") << Filler(FyllaMatsadferd) << "G"
                                  << "G: Grunnmat";
        QTest::newRow("method lower-case g") << Filler(FyllaMatsadferd) << "g"
                                             << "";
        QTest::newRow("two characters") << Filler(FyllaMatsadferd) << "GG"
                                        << "";
    }

    // The item whose first character is the code, and none for any other code.
    void selection()
    {
        QFETCH(Filler, fill);
        QFETCH(QString, code);
        QFETCH(QString, selected);
        QComboBox combo;
        fill(&combo, code);
        // Qt makes the first item added to an empty combo box current, so an expected empty text
        // also shows that no item was left current by the filling.
        QCOMPARE(combo.currentText(), selected);
        QListWidget list;
        fill(&list, code);
        QCOMPARE(list.selectedItems().isEmpty() ? QString() : list.selectedItems().at(0)->text(), selected);
    }

    void items()
    {
        QComboBox combo;
        FyllaAstand(&combo, QString());
        QCOMPARE(itemTexts(&combo), (QStringList{"A: Í góðu lagi", "B: Vel nothæfur", "C: Í ólagi", " "}));
        FyllaMatsadferd(&combo, QString());
        // The second fill lands above the four condition lines already there, so only the first
        // eight items are compared.
        QCOMPARE(itemTexts(&combo).mid(0, 8),
                 (QStringList{"B: Bílskúr", "E: Einbýlishús", "F: Fjölbýlishús", "H: Handmat", "U: Útihús",
                              "G: Grunnmat", "M: Markaðsaðferð", " "}));
    }

    // The items go in at the top; filled twice, the list holds them twice and
    // the code selects the older one, the last that matches.
    void filledTwice()
    {
        QComboBox combo;
        combo.addItem(QStringLiteral("X: Annað"));
        FyllaGaedi(&combo, QStringLiteral("2"));
        FyllaGaedi(&combo, QStringLiteral("2"));
        // Seven lines per fill, twice, and the one added by hand: 7 + 7 + 1 = 15. The newer copy
        // takes 0 to 6, the older 7 to 13, so "2: Vandað", fifth in its copy, stands at 4 and at
        // 11.
        QCOMPARE(combo.count(), 15);
        QCOMPARE(combo.itemText(14), QStringLiteral("X: Annað"));
        QCOMPARE(combo.currentIndex(), 11);
        QCOMPARE(combo.currentText(), QStringLiteral("2: Vandað"));
    }

    void explanations_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("codes");
        // The field after the semicolon becomes the item data: "12:Röng skráning;1" gives that
        // text with 1, not 12.
        QTest::newRow("two reasons") << on(666, QStringLiteral("STOFNHL;E;"))
                                            .row(QStringLiteral("12:Röng skráning;1"))
                                            .row(QStringLiteral("14:Tvískráning;0"))
                                            .text()
                                     << QStringList{"X: Fyrir", "12:Röng skráning", "14:Tvískráning"}
                                     << QList<int>{7, 1, 0};
        // A code that is no number must not leave the list half filled.
        QTest::newRow("code not a number")
            << on(666, QStringLiteral("STOFNHL;E;"))
                   .row(QStringLiteral("Annað;x"))
                   .row(QStringLiteral("14:Tvískráning;0"))
                   .row(QStringLiteral("Óþekkt"))
                   .text()
            << QStringList{"X: Fyrir", "Annað", "14:Tvískráning", "Óþekkt"} << QList<int>{7, 0, 0, 0};
        // The call still returns true when the server refuses; nothing is added, and the 7 belongs
        // to the item put in beforehand.
        QTest::newRow("refused") << on(666).error(904).text() << QStringList{"X: Fyrir"} << QList<int>{7};
    }

    // The texts go at the end of the list, each with its code as item data.
    void explanations()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, items);
        QFETCH(QList<int>, codes);
        WindowFixture fx(script);
        // Only the refused row expects a single item, and it alone brings up a message box that
        // needs an answer.
        if (items.size() == 1)
            fx.answerer.pushClick(Ok);
        QComboBox combo;
        combo.addItem(QStringLiteral("X: Fyrir"), 7);
        QVERIFY(SaekjaSkyringar(&combo, QStringLiteral("STOFNHL"), QStringLiteral("E")));
        QCOMPARE(itemTexts(&combo), items);
        // toInt() also gives 0 for an item without data, so a 0 here does not tell a stored zero
        // from no data.
        QList<int> data;
        for (int i = 0; i < combo.count(); ++i)
            data << combo.itemData(i).toInt();
        QCOMPARE(data, codes);
        QVERIFY(fx.expectSent({{666, "STOFNHL;E;"}}));
    }
};

QTEST_MAIN(TestFixedLists)
#include "tst_fixedlists.moc"
