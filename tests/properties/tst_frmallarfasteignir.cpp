// Every property of a parcel: the list of request 537 with its deleted
// rows, the units of use of the property selected and their status boxes,
// the card, units-of-use window and history it opens, the three run modes,
// and the road to it from Melavegur 3's connection records.

#include "app/registerwindows.h"
#include "core/user.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/FrmFasteignNotaein.h"
#include "properties/frmAllarFasteignir.h"
#include "properties/frmFasteignSaga.h"
#include "properties/frmNyFasteign.h"
#include "properties/frmTengi.h"
#include "properties/propertycard.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <functional>

using grid::SpreadGrid;
using properties::frmAllarFasteignir;
using W = frmAllarFasteignir;

namespace {

const QString F2012345 =
    QStringLiteral("1;2012345;010101;Melavegur 3, íbúð 0101;0101;Íbúð;4011234;100345;L100345;F2012345");
const QString F2012346 =
    QStringLiteral("0;2012346;010102;Melavegur 3, íbúð 0102;0101;Íbúð;4011234;100345;L100345;F2012346");
const QString F2012350 =
    QStringLiteral("1;2012350;020101;Melavegur 3a;0401;Bílskúr;4011240;100345;L100345;F2012350");
const QString F2012340 = QStringLiteral("2;2012340;01;Melavegur 3;0101;Íbúð;4011234;100345;L100345;F2012340");

ServerScript properties537()
{
    return on(537, QStringLiteral("100345;1;"))
        .row(F2012345)
        .row(F2012346)
        .row(F2012350)
        .row(F2012340)
        .row(QStringLiteral("&&&&"));
}

// The units of use of F2012345; `n7` and `n8` their status fields.
ServerScript units261(const QString& n7 = QStringLiteral("S"), const QString& n8 = QString())
{
    return on(261, QStringLiteral("2012345;"))
        .row(QStringLiteral("N;0;0,00;;;;;;;;;1"))
        .row(QStringLiteral("N;7;160,54;m2;Melavegur 3;1;Íbúð á 1. hæð;4011234;010101;;") + n7 +
             QStringLiteral(";2"))
        .row(QStringLiteral("N;8;0,00;m2;Melavegur 3;1;Í kjallara;4011234;010103;;") + n8 +
             QStringLiteral(";0"))
        .row(QStringLiteral("&&&&"));
}

// The connection-records window of L100345, whose land-number label the
// list reads.
properties::frmTengi& tengi()
{
    properties::frmTengi& t = forms::instance<properties::frmTengi>();
    t.labLandnr->setText(QStringLiteral("L100345"));
    forms::setWindowTag(t.labLandnr, QStringLiteral("100345"));
    return t;
}

// Opens the list with the connection-records window's "Fasteignir" and runs
// `act` on it while it is shown.
void openList(WindowFixture& fx, const std::function<void(W&)>& act)
{
    core::gNotandanumer = 312;
    properties::frmTengi& t = tengi();
    fx.answerer.push([&act](QDialog& d) {
        auto* w = qobject_cast<W*>(&d);
        QVERIFY(w);
        act(*w);
        if (w->isVisible())
            click(w->cmdTilbaka);
    });
    // The window itself is not shown: the button is pressed as its shortcut would.
    t.cmdFasteign->click();
}

QStringList column(const SpreadGrid* g, int col)
{
    QStringList t;
    for (int r = 1; r <= g->MaxRows(); ++r)
        t << g->GetText(col, r);
    return t;
}

QPoint centre(SpreadGrid* g, int col, int row)
{
    return g->visualRect(g->model()->index(row - 1, col - 1)).center();
}

void rightClick(SpreadGrid* g, int col, int row)
{
    const QPoint p = centre(g, col, row);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, p, g->viewport()->mapToGlobal(p), Qt::RightButton,
                      t == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    }
}

int twipsHigh(const QWidget& w)
{
    return int(forms::pixelsToTwipsY(w.height(), &w));
}

} // namespace

class TestFrmAllarFasteignir : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (auto* t = forms::loadedInstance<properties::frmTengi>())
            forms::unloadWindow(t);
        core::resetUserState();
    }

    // With full access: the list and the first property's units of use in
    // two requests of batch 0; the deleted property in the tooltip colour,
    // "Eytt" and "E"; selecting it empties the units; "Skoða" on it shows
    // its history and no card.
    void fullAccess()
    {
        WindowFixture fx(properties537() + units261() +
                         on(536, QStringLiteral("2012340;")).row(QStringLiteral("&&&&")));
        core::gbFullurAdgangur = true;
        app::registerAllWindows();
        QString caption, historyCaption;
        QStringList numbers, states, markers, units;
        bool deletedColoured = false, othersPlain = false, classShown = false, notaShown = false;
        int unitsAfterDeleted = -1;
        QList<Sent> beforeDeleted;
        openList(fx, [&](W& w) {
            caption = w.windowTitle();
            SpreadGrid* g = w.sprFasteignir;
            numbers = column(g, W::fFastnr);
            states = column(g, W::fStada);
            markers = column(g, W::fMerki);
            units = column(w.sprnotkunareiningar, W::nNotnum);
            const QColor tip = QToolTip::palette().color(QPalette::ToolTipBase);
            deletedColoured = g->cellBackColor(4, 1) == tip && g->cellBackColor(4, W::fStada) == tip;
            othersPlain = g->cellBackColor(1, 1) != tip;
            g->setCol(W::fFlokkun);
            classShown = !g->ColHidden();
            notaShown = w.cmdnota->isVisible();
            saveScreenshot(w, QStringLiteral("frmAllarFasteignir.png"));
            QVERIFY(colourCount(w.grab().toImage(), 6) >= 6);
            for (const auto& s : fx.server.received())
                beforeDeleted << Sent{s.number, s.text};
            QCOMPARE(fx.server.received().constFirst().batch, 0);
            QCOMPARE(fx.server.received().constLast().batch, 0);
            fx.server.clearReceived();
            QVERIFY(g->SetActiveCell(1, 4));
            unitsAfterDeleted = w.sprnotkunareiningar->MaxRows();
            fx.answerer.push([&](QDialog& d) {
                QVERIFY(qobject_cast<properties::frmFasteignSaga*>(&d));
                historyCaption = d.windowTitle();
                d.reject();
            });
            click(w.Command1);
        });
        QCOMPARE(caption, QStringLiteral("Fasteignir á landeign L100345"));
        QCOMPARE(beforeDeleted.size(), 2);
        QCOMPARE(beforeDeleted[0].request, 537);
        QCOMPARE(beforeDeleted[0].text, QStringLiteral("100345;1;"));
        QCOMPARE(beforeDeleted[1].request, 261);
        QCOMPARE(beforeDeleted[1].text, QStringLiteral("2012345;"));
        QCOMPARE(numbers, (QStringList{"F2012345", "F2012346", "F2012350", "F2012340"}));
        QCOMPARE(states, (QStringList{"Staðfest", "Óstaðfest", "Staðfest", "Eytt"}));
        QCOMPARE(markers, (QStringList{"V", "V", "V", "E"}));
        QCOMPARE(units, (QStringList{"N0", "N7", "N8"}));
        QVERIFY(deletedColoured);
        QVERIFY(othersPlain);
        QVERIFY(classShown);
        QVERIFY(notaShown);
        QCOMPARE(unitsAfterDeleted, 0);
        QCOMPARE(historyCaption, QStringLiteral("Saga fasteignar F2012340"));
        fx.expectSent({{536, QStringLiteral("2012340;")}});
    }

    // Without full access: no "Notkunareiningar", no units of use, and
    // "Skoða" opens the older card, after which the list is read anew.
    void withoutFullAccess()
    {
        WindowFixture fx(properties537() + units261() +
                         on(535, QStringLiteral("2012345;")).row(QStringLiteral("V;Fasteign læst")));
        app::registerAllWindows();
        bool notaShown = true;
        int units = -1;
        openList(fx, [&](W& w) {
            notaShown = w.cmdnota->isVisible();
            units = w.sprnotkunareiningar->MaxRows();
            // The card's load fails here: it is told and the card unloaded.
            fx.answerer.pushClick(Ok);
            click(w.Command1);
        });
        QVERIFY(!notaShown);
        QCOMPARE(units, 0);
        fx.expectSent({{537, QStringLiteral("100345;1;")},
                       {535, QStringLiteral("2012345;")},
                       {537, QStringLiteral("100345;1;")}});
    }

    // Opened through the real registration the card is the older twin.
    void olderCardWithoutFullAccess()
    {
        WindowFixture fx(
            properties537() +
            on(535, QStringLiteral("2012345;"))
                .row(QStringLiteral("F;2012345;Melavegur 3, íbúð "
                                    "0101;Reykjavíkurborg;1;1;1;1;1;0101;Íbúð;010101;;4011234;1;F2012345")));
        app::registerAllWindows();
        bool older = false;
        openList(fx, [&](W& w) {
            fx.answerer.push([&](QDialog& d) {
                older = qobject_cast<properties::FrmFasteigno*>(&d) != nullptr;
                d.reject();
            });
            doubleClick(w.sprFasteignir, 0, 1);
        });
        QVERIFY(older);
    }

    // Building-officers mode: the class column hidden, no units grid, and
    // the window kept at least 3900 twips high.
    void officers()
    {
        WindowFixture fx(properties537());
        core::gbByggingarfulltruar = true;
        bool classHidden = false, unitsHidden = false;
        int high = 0, wide = 0;
        openList(fx, [&](W& w) {
            w.sprFasteignir->setCol(W::fFlokkun);
            classHidden = w.sprFasteignir->ColHidden();
            unitsHidden = !w.sprnotkunareiningar->isVisible();
            w.resize(w.width(), 40);
            QApplication::processEvents();
            high = twipsHigh(w);
            wide = int(forms::pixelsToTwipsX(w.width(), &w));
        });
        QVERIFY(classHidden);
        QVERIFY(unitsHidden);
        QVERIFY2(high >= 3900 - 30, qPrintable(QString::number(high)));
        QVERIFY2(qAbs(wide - 12000) <= 30, qPrintable(QString::number(wide)));
        fx.expectSent({{537, QStringLiteral("100345;1;")}});
    }

    // A list read again with fewer properties keeps no rows of the first;
    // a refused list leaves the grid empty.
    void reload()
    {
        WindowFixture fx(on(537, QStringLiteral("100345;1;"))
                             .row(F2012345)
                             .row(F2012346)
                             .row(F2012340)
                             .then()
                             .row(F2012350)
                             .then()
                             .status(5));
        QStringList first, second, third;
        openList(fx, [&](W& w) {
            first = column(w.sprFasteignir, W::fFastnr);
            w.Form_Load();
            second = column(w.sprFasteignir, W::fFastnr);
            w.Form_Load();
            third = column(w.sprFasteignir, W::fFastnr);
        });
        QCOMPARE(first, (QStringList{"F2012345", "F2012346", "F2012340"}));
        QCOMPARE(second, QStringList{"F2012350"});
        QVERIFY(third.join(QString()).isEmpty());
    }

    // A list read again: a row that held a deleted property and now holds
    // another is plain again, and the deleted one has the colour in its new
    // row.
    void reloadColours()
    {
        WindowFixture fx(on(537, QStringLiteral("100345;1;"))
                             .row(F2012340)
                             .row(F2012345)
                             .then()
                             .row(F2012345)
                             .row(F2012340));
        const QColor tip = QToolTip::palette().color(QPalette::ToolTipBase);
        QList<bool> first, second;
        QStringList states;
        openList(fx, [&](W& w) {
            SpreadGrid* g = w.sprFasteignir;
            first = {g->cellBackColor(1, W::fHeiti) == tip, g->cellBackColor(2, W::fHeiti) == tip};
            w.Form_Load();
            second = {g->cellBackColor(1, W::fHeiti) == tip, g->cellBackColor(2, W::fStada) == tip};
            states = column(g, W::fStada) + column(g, W::fMerki);
        });
        QCOMPARE(first, (QList<bool>{true, false}));
        QCOMPARE(second, (QList<bool>{false, true}));
        QCOMPARE(states, (QStringList{"Staðfest", "Eytt", "V", "E"}));
    }

    // The status box of a unit of use: N0's is locked and offers no menu;
    // ticking N8 sends "S"; a refusal is told and the box goes back.
    void statusBox_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void statusBox()
    {
        QFETCH(bool, refused);
        WindowFixture fx(properties537() + units261() + (refused ? on(268).status(5) : on(268).status(0)));
        core::gbFullurAdgangur = true;
        bool n0Locked = false, menuOnN0 = true, menuOnN7 = false;
        QString caption, value;
        openList(fx, [&](W& w) {
            SpreadGrid* g = w.sprnotkunareiningar;
            n0Locked = g->cellLocked(1, W::nStada) && !g->cellLocked(3, W::nStada);
            QVERIFY(g->SetActiveCell(W::nLysing, 1));
            rightClick(g, W::nLysing, 1);
            menuOnN0 = w.mnunotval->isVisible();
            QVERIFY(g->SetActiveCell(W::nLysing, 2));
            rightClick(g, W::nLysing, 2);
            menuOnN7 = w.mnunotval->isVisible();
            w.mnunotval->close();
            fx.server.clearReceived();
            if (refused)
                fx.answerer.pushClick(Ok);
            g->userSetText(3, W::nStada, QStringLiteral("1"));
            caption = g->cellCheckText(3, W::nStada);
            value = g->cellValue(3, W::nStada);
        });
        QVERIFY(n0Locked);
        QVERIFY(!menuOnN0);
        QVERIFY(menuOnN7);
        fx.expectSent({{268, QStringLiteral("8;312;S;")}});
        QCOMPARE(caption, refused ? QStringLiteral("óstaðfest") : QStringLiteral("staðfest"));
        QCOMPARE(value, refused ? QStringLiteral("0") : QStringLiteral("1"));
        if (refused)
            QCOMPARE(fx.answerer.shown().constLast().text,
                     QStringLiteral("Ekki tókst að breyta stöðu notkunareiningar"));
    }

    // "Staðfesta allar" sends for the unticked units other than N0 only,
    // and nothing when every box is ticked already.
    void confirmAll_data()
    {
        QTest::addColumn<QString>("n8");
        QTest::addColumn<bool>("sent");
        QTest::newRow("N8 unticked") << QString() << true;
        QTest::newRow("all ticked") << QStringLiteral("S") << false;
    }
    void confirmAll()
    {
        QFETCH(QString, n8);
        QFETCH(bool, sent);
        WindowFixture fx(properties537() + units261(QStringLiteral("S"), n8) + on(268).status(0));
        core::gbFullurAdgangur = true;
        QStringList values;
        openList(fx, [&](W& w) {
            fx.server.clearReceived();
            w.mnustadfesta->trigger();
            for (int r = 1; r <= 3; ++r)
                values << w.sprnotkunareiningar->cellValue(r, W::nStada);
        });
        if (sent)
            fx.expectSent({{268, QStringLiteral("8;312;S;")}});
        else
            QVERIFY(fx.server.received().isEmpty());
        QCOMPARE(values, (QStringList{"0", "1", "1"}));
    }

    // "Notkunareiningar" opens the units-of-use window of the property and
    // reads its units of use again afterwards.
    void unitsOfUseWindow()
    {
        WindowFixture fx(
            properties537() + units261() +
            on(535, QStringLiteral("2012345;"))
                .row(QStringLiteral("F;2012345;Melavegur 3, íbúð "
                                    "0101;Reykjavíkurborg;1;1;1;1;1;0101;Íbúð;010101;;4011234;1;F2012345")));
        core::gbFullurAdgangur = true;
        app::registerAllWindows();
        bool unitsWindow = false;
        openList(fx, [&](W& w) {
            fx.server.clearReceived();
            fx.answerer.push([&](QDialog& d) {
                unitsWindow = qobject_cast<properties::FrmFasteignNotaein*>(&d) != nullptr;
                d.reject();
            });
            click(w.cmdnota);
        });
        QVERIFY(unitsWindow);
        fx.expectSent({{535, QStringLiteral("2012345;")}, {261, QStringLiteral("2012345;")}});
    }

    // The run command's road: Melavegur 3's connection records, the
    // valuation-units tab, "Fasteignir"; "Skoða" on F2012345 opens its card,
    // whose "Breyta &fasteign" opens on its class and stores a new marking,
    // and whose "Notkunareiningar" shows the units of use.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        properties::frmTengi* t = openConnectionRecords(client, QStringLiteral("100345"));
        QVERIFY(t);
        t->tabLod->setCurrentIndex(1);
        QVERIFY(t->cmdFasteign->isEnabled());
        QStringList listed, units;
        QString cardCaption, dialogCaption, dialogClass, stored;
        bool unitsWindow = false;
        client.answerer.push([&](QDialog& d) {
            auto& w = static_cast<W&>(d);
            listed = column(w.sprFasteignir, W::fFastnr);
            units = column(w.sprnotkunareiningar, W::nNotnum);
            client.answerer.push([&](QDialog& kort) {
                auto& k = static_cast<properties::PropertyCard&>(kort);
                cardCaption = k.windowTitle();
                client.answerer.push([&](QDialog& breyta) {
                    auto& b = static_cast<properties::frmNyFasteign&>(breyta);
                    dialogCaption = b.windowTitle();
                    dialogClass = b.txtist120->text();
                    saveScreenshot(b, QStringLiteral("frmNyFasteign.png"));
                    QVERIFY(colourCount(b.grab().toImage(), 4) >= 4);
                    type(b.txtmerking, QStringLiteral("0101A"));
                    client.srv.clearReceived();
                    click(b.OKButton);
                    for (const auto& s : client.srv.received())
                        if (s.number == 541)
                            stored = s.text;
                });
                click(k.cmdbreyta);
                client.answerer.push([&](QDialog& n) {
                    unitsWindow = qobject_cast<properties::FrmFasteignNotaein*>(&n) != nullptr;
                    n.reject();
                });
                click(k.cmdnotkunar);
                click(k.cmdTilBaka);
            });
            click(w.Command1);
            click(w.cmdTilbaka);
        });
        click(t->cmdFasteign);
        QCOMPARE(listed, (QStringList{"F2012345", "F2012346", "F2012350", "F2012340"}));
        QCOMPARE(units, (QStringList{"N0", "N7", "N8"}));
        QCOMPARE(cardCaption, QStringLiteral("Fasteign  F2012345"));
        QCOMPARE(dialogCaption, QStringLiteral("Breyta fasteign"));
        // The card's class is one of the classification's: the dialog opens
        // on it and stores it.
        QCOMPARE(dialogClass, QStringLiteral("0101:Íbúð"));
        QCOMPARE(stored, QStringLiteral("2012345;100345;4011234;2012345;0101A;0101;Íbúð;1; ;"));
        QVERIFY(unitsWindow);
    }
};

QTEST_MAIN(TestFrmAllarFasteignir)
#include "tst_frmallarfasteignir.moc"
