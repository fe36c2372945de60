#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "search/frmVHeiti.h"
#include "core/runmodes.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using search::frmVHeiti;

namespace {

// A reply row of 659: unused, name number, the number to list by, name,
// municipality, land number.
QString nameRow(const QString& heiti, int n = 1)
{
    return QStringLiteral("1;40112%1;1003%1;%2;Reykjavíkurborg;L1003%1")
        .arg(n, 2, 10, QLatin1Char('0'))
        .arg(heiti);
}

QStringList names(const grid::SpreadGrid& grid)
{
    QStringList out;
    for (int row = 1; row <= grid.MaxRows(); ++row)
        out << grid.GetText(1, row);
    return out;
}

// The picker as the search window leaves it: the first page of a search.
frmVHeiti& searched(const QString& heiti)
{
    core::gLeitarsvaedi = QStringLiteral("0000*");
    core::gHeitaRod = 0;
    frmVHeiti& picker = forms::instance<frmVHeiti>();
    picker.show();
    QApplication::setActiveWindow(&picker);
    if (!QTest::qWaitForWindowActive(&picker))
        qWarning("the picker did not become active");
    type(picker.txtHeiti, heiti);
    click(picker.butNyttVal);
    return picker;
}

} // namespace

class TestFrmVHeiti : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (frmVHeiti* w = forms::loadedInstance<frmVHeiti>())
            forms::unloadWindow(w);
    }

    // The next page starts after the last name, its house number raised by
    // one, and is appended below the names shown.
    void nextPageAppends()
    {
        WindowFixture fx(on(659, "0000*;Melavegur;Melavegur;1;")
                             .row(nameRow("Melavegur 10", 1))
                             .row(nameRow("Melavegur 12", 2)) +
                         on(659, "0000*;Melavegur;Melavegur  13;1;")
                             .row(nameRow("Melavegur 13", 3))
                             .row(nameRow("Melavegur 15", 4)));
        frmVHeiti& picker = searched(QStringLiteral("Melavegur"));
        QCOMPARE(picker.windowTitle(), QStringLiteral("Heiti fasteigna"));
        QCOMPARE(names(*picker.sprHeiti), (QStringList{"Melavegur 10", "Melavegur 12"}));
        QCOMPARE(picker.sprHeiti->GetText(4, 2), QStringLiteral("4011202"));
        QCOMPARE(picker.sprHeiti->GetText(3, 2), QStringLiteral("L100302"));
        picker.sprHeiti->setCol(5);
        QVERIFY(picker.sprHeiti->ColHidden());

        click(picker.Command2);
        QCOMPARE(names(*picker.sprHeiti),
                 (QStringList{"Melavegur 10", "Melavegur 12", "Melavegur 13", "Melavegur 15"}));
        QCOMPARE(core::gHeitaRod, 4);
        fx.expectSent({{659, "0000*;Melavegur;Melavegur;1;"}, {659, "0000*;Melavegur;Melavegur  13;1;"}});
    }

    void startText_data()
    {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QStringList>("sent"); // after the first page
        QTest::newRow("letter after the number") << "Hof 12a" << QStringList{"659 0000*;Hof;Hof  12a;1;"};
        QTest::newRow("no house number") << "Esjuberg" << QStringList{"659 0000*;Hof;Esjuberg;1;"};
        QTest::newRow("blank last row") << "" << QStringList();
    }

    void startText()
    {
        QFETCH(QString, lastName);
        QFETCH(QStringList, sent);
        WindowFixture fx(on(659).row(nameRow(QStringLiteral("Hof 2"), 1)).row(nameRow(lastName, 2)));
        frmVHeiti& picker = searched(QStringLiteral("Hof"));
        QCOMPARE(picker.sprHeiti->MaxRows(), 2);
        fx.server.clearReceived();
        click(picker.Command2);
        QCOMPARE(fx.server.requestLines(), sent);
    }

    // An empty new search sends nothing and keeps the names, but starts the
    // count again: the next page then replaces the list.
    void emptyNewSearchRestartsTheList()
    {
        WindowFixture fx(on(659, "0000*;Hof;Hof;1;").row(nameRow("Hof 1", 1)).row(nameRow("Hof 3", 2)) +
                         on(659, "0000*;;Hof  4;1;").row(nameRow("Hof 5", 3)));
        frmVHeiti& picker = searched(QStringLiteral("Hof"));
        fx.server.clearReceived();
        type(picker.txtHeiti, QStringLiteral("  "));
        click(picker.butNyttVal);
        QVERIFY(fx.server.requestLines().isEmpty());
        QCOMPARE(names(*picker.sprHeiti), (QStringList{"Hof 1", "Hof 3"}));

        click(picker.Command2);
        QCOMPARE(fx.server.requestLines(), QStringList{"659 0000*;;Hof  4;1;"});
        QCOMPARE(names(*picker.sprHeiti), QStringList{"Hof 5"});
        QCOMPARE(picker.sprHeiti->DataRowCnt(), 1);
    }

    // Choosing a name lists its parcels in the register list and leaves
    // the picker open for another choice; a blank row chooses nothing.
    void chooseListsTheParcels()
    {
        WindowFixture fx(sampleWorld());
        core::gNotandanumer = 312;
        frmVHeiti& picker = searched(QStringLiteral("Melavegur"));
        picker.sprHeiti->setMaxRows(3);
        fx.server.clearReceived();
        picker.sprHeiti->SetActiveCell(1, 3);
        click(picker.VeljaCMD);
        QVERIFY(fx.server.requestLines().isEmpty());

        core::gRadateljari = 9;
        picker.sprHeiti->SetActiveCell(2, 2);
        click(picker.VeljaCMD);
        QStringList sent = fx.server.requestLines();
        sent.removeAll(QStringLiteral("315 TIMABIL;")); // the list window's load
        QCOMPARE(sent.mid(0, 3), (QStringList{"646 4011240; ;", "114 312;KORVALE;BREYTA_STOFNHLUTA;L;100345;",
                                              "114 312;KORVALE;NYLODTAKKI;L;0;"}));
        parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->ListaHamur, 3);
        QVERIFY(list->butMeira->isEnabled());
        QCOMPARE(list->sprLand->MaxRows(), 1);
        QCOMPARE(list->sprLand->GetText(4, 1), QStringLiteral("L100345"));
        QVERIFY(forms::isLoaded(&picker) && picker.isVisible());

        // A double click chooses too: a new list, not one appended.
        fx.server.clearReceived();
        doubleClick(picker.sprHeiti, 0, 0);
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("646 4011234; ;")));
        QCOMPARE(list->sprLand->MaxRows(), 1);
        forms::unloadWindow(list);
    }

    // Enter in the search text starts a new search; a failed one keeps the list.
    void enterInTheTextSearches()
    {
        WindowFixture fx(on(659, "0000*;Hof;Hof;1;").row(nameRow("Hof 1", 1)) +
                         on(659, "0000*;Esjuberg;Esjuberg;1;").error(100));
        frmVHeiti& picker = searched(QStringLiteral("Hof"));
        type(picker.txtHeiti, QStringLiteral("Esjuberg"));
        picker.txtHeiti->setFocus();
        press(picker.txtHeiti, Qt::Key_Return);
        fx.expectSent({{659, "0000*;Hof;Hof;1;"}, {659, "0000*;Esjuberg;Esjuberg;1;"}});
        QCOMPARE(names(*picker.sprHeiti), QStringList{"Hof 1"});
    }
};

QTEST_MAIN(TestFrmVHeiti)
#include "tst_frmvheiti.moc"
