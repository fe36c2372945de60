#include "forms/modal.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "search/parcelchooser.h"
#include "core/runmodes.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using search::frmLeit2;

namespace {

// A parcel chooser for the twin: remembers how it was left when shown.
class TestChooser : public search::ParcelChooser {
public:
    grid::SpreadGrid grid{0, 18};
    bool more = true;
    bool labelsHidden = false;
    int shown = 0;
    QStringList landnrWhenShown;

    grid::SpreadGrid& parcelGrid() override { return grid; }
    void setMoreEnabled(bool on) override { more = on; }
    void hidePeriodLabels() override { labelsHidden = true; }
    void showModal() override
    {
        ++shown;
        for (int row = 1; row <= grid.MaxRows(); ++row)
            landnrWhenShown << grid.GetText(18, row);
    }
};

const QString ParcelRow = QStringLiteral(
    "0000;01;0123;100345;Einbýlishúsalóð;L;812.5;m2;J;45000000;Melavegur;3;Reykjavíkurborg;;0;;0;L100345;A;");

// Runs the twin modally, as a calling window does, with the user's actions.
void pick(WindowFixture& fx, const std::function<void(frmLeit2&)>& act)
{
    core::gLeitarsvaedi = QStringLiteral("0000*");
    core::gNotandanumer = 312;
    fx.answerer.push([act](QDialog& d) { act(static_cast<frmLeit2&>(d)); });
    frmLeit2 twin;
    forms::execModal(twin);
    QVERIFY(!forms::isLoaded(&twin));
}

} // namespace

class TestFrmLeit2 : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { search::setParcelChooser({}); }

    // A search without a condition says so and closes the twin: the caller
    // sees nothing picked.
    void messageClosesTheTwin()
    {
        WindowFixture fx(on(109, "0"));
        TestChooser chooser;
        search::setParcelChooser([&] { return &chooser; });
        pick(fx, [&fx](frmLeit2& twin) {
            QCOMPARE(twin.windowTitle(), QStringLiteral("Leit"));
            QVERIFY(twin.Label2->toolTip().contains(QStringLiteral("fasteignarnúmeri")));
            fx.answerer.pushClick(Ok);
            click(twin.butLeita);
        });
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Vantar skilyrði"));
        QCOMPARE(chooser.shown, 0);
        fx.expectSent({{109, "0"}});
    }

    // A number fills the chooser (without "M&eira"), shows it and then the
    // twin closes.
    void numberFillsTheChooser()
    {
        WindowFixture fx(on(109, "0") + on(114) + on(646, "L100345; ;").row(ParcelRow));
        TestChooser chooser;
        search::setParcelChooser([&] { return &chooser; });
        core::gVirkurGrunnur = 1;
        pick(fx, [](frmLeit2& twin) {
            type(twin.txtPLandnr, QStringLiteral("L100345"));
            click(twin.butLeita);
        });
        QCOMPARE(chooser.shown, 1);
        QCOMPARE(chooser.landnrWhenShown, QStringList{"100345"});
        QVERIFY(!chooser.more);
        QCOMPARE(core::gVirkurGrunnur, 0);
        fx.expectSent({{109, "0"}, {646, "L100345; ;"}, {114, "312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"}});
    }

    // A name as typed goes to the modal name picker; its choice fills the
    // chooser with "M&eira" and closes the picker, then the twin.
    void nameGoesThroughTheModalPicker()
    {
        WindowFixture fx(on(109, "0") + on(114) +
                         on(659, "0000*;Melavegur;Melavegur;1;")
                             .row("1;4011234;100345;Melavegur 3;Reykjavíkurborg;L100345")
                             .row("1;4011240;4011240;Melavegur 3a;Reykjavíkurborg;L100345") +
                         on(646, "4011240; ;").row(ParcelRow));
        TestChooser chooser;
        search::setParcelChooser([&] { return &chooser; });
        pick(fx, [&fx](frmLeit2& twin) {
            fx.answerer.push([](QDialog& d) {
                auto& picker = static_cast<search::frmVHeiti2&>(d);
                QCOMPARE(picker.txtHeiti->text(), QStringLiteral("Melavegur"));
                picker.sprHeiti->SetActiveCell(1, 2);
                picker.sprHeiti->setFocus();
                // Enter outside the search text chooses.
                press(picker.sprHeiti, Qt::Key_Return);
                QVERIFY(!picker.isVisible());
            });
            type(twin.txtHeiti, QStringLiteral("Melavegur"));
            click(twin.butLeita);
        });
        QCOMPARE(chooser.shown, 1);
        QVERIFY(chooser.more);
        fx.expectSent({{109, "0"},
                       {659, "0000*;Melavegur;Melavegur;1;"},
                       {646, "4011240; ;"},
                       {114, "312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"}});
    }

    // "&Vinnugögn" lists the user's working data in the chooser, with the
    // filter menu on and the period labels hidden, then the twin closes.
    void workingDataInTheChooser()
    {
        WindowFixture fx(sampleWorld());
        TestChooser chooser;
        search::setParcelChooser([&] { return &chooser; });
        parcels::setSiurEnabled(false);
        pick(fx, [](frmLeit2& twin) { click(twin.butVinnug); });
        QCOMPARE(chooser.shown, 1);
        QVERIFY(chooser.labelsHidden);
        QVERIFY(parcels::siurEnabled());
        QCOMPARE(chooser.landnrWhenShown.value(0), QStringLiteral("100345"));
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("193 312;312;"));
    }
};

QTEST_MAIN(TestFrmLeit2)
#include "tst_frmleit2.moc"
