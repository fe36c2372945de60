#include "support/testhelpers.h"
#include "valuation/fixedlists.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace valuation;

namespace {

using Filler = void (*)(core::ListControl, const QString&);

} // namespace

Q_DECLARE_METATYPE(Filler)

class TestFixedLists : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<Filler>("fill");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("selected");
        QTest::newRow("quality +") << Filler(FyllaGaedi) << "+"
                                   << "+: Gæði meiri";
        QTest::newRow("quality -") << Filler(FyllaGaedi) << "-"
                                   << "-: Gæði minni";
        QTest::newRow("condition empty") << Filler(FyllaAstand) << ""
                                         << "";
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
        QCOMPARE(combo.count(), 15);
        QCOMPARE(combo.itemText(14), QStringLiteral("X: Annað"));
        QCOMPARE(combo.currentIndex(), 11);
        QCOMPARE(combo.currentText(), QStringLiteral("2: Vandað"));
    }
};

QTEST_MAIN(TestFixedLists)
#include "tst_fixedlists.moc"
