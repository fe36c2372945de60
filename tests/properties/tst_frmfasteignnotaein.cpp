// The units of use of a property: the load of request 535 into the header
// and the grid, status boxes, deletion, creating and changing a unit of use
// through its dialog, and the right-button mouse work of the grid (menus,
// moving a valuation unit, merging, detaching, folding).

#include "app/registerwindows.h"
#include "core/endprogram.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/FrmFasteignNotaein.h"
#include "properties/frmNotkunareining.h"
#include "records/recordvars.h"
#include "search/frmLHeiti.h"
#include "support/gridhelpers.h"
#include "support/mnemonicwatch.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>

using properties::FrmFasteignNotaein;
using properties::frmNotkunareining;
using grid::SpreadGrid;
using F = FrmFasteignNotaein;

namespace {

const QString Yes = QStringLiteral("&Já");

const QString FLina = QStringLiteral(
    "F;2012345;Melavegur 3, íbúð 0101;Reykjavíkurborg;61500000;148,2;46800000;5500000;1;0101;Íbúð;010101;;4011234;1;F2012345");

// The record of F2012345: 2012352 under no unit of use, 2012345 and 2012351
// under N7, N8 empty.
ServerScript eignin()
{
    return on(535, QStringLiteral("2012345;"))
        .row(FLina)
        .row(QStringLiteral("E;0101302989;Sigurður Pálsson;50,00%;Afsal;01.03.2019;12.03.2019"))
        .row(QStringLiteral("N;0;0,00;;;;;;;"))
        .row(QStringLiteral("M;2012352;010104;012;Lóðarréttindi;2020;7;6,80;m2;1;;;Melavegur 3;0;4011234"))
        .row(QStringLiteral("N;7;160,54;Melavegur 3;1;Íbúð á 1. hæð;4011234;010101;012;S"))
        .row(QStringLiteral("M;2012345;010101;012;Íbúð á 1. hæð;2020;7;148,20;m2;1;;;;7;4011234"))
        .row(QStringLiteral("M;2012351;010103;012;Geymsla í kjallara;2020;7;12,34;m2;1;;;;7;4011234"))
        .row(QStringLiteral("N;8;0,00;Melavegur 3;1;Í kjallara;4011234;010103;012;"))
        .row(QStringLiteral("R;0101;Stofa;50,00;32,40;87,50;2012345"));
}

ServerScript kodar()
{
    return on(315, QStringLiteral("NOTKUN;")).row(QStringLiteral("012;Íbúð")).row(QStringLiteral("021;Bílskúr")) +
           on(315, QStringLiteral("NOTKUNFLOKKAR;"))
               .row(QStringLiteral("1;Íbúðarhúsnæði"))
               .row(QStringLiteral("2;Atvinnuhúsnæði")) +
           on(906, QStringLiteral("012;")).row(QStringLiteral("1")) +
           on(906, QStringLiteral("021;")).row(QStringLiteral("2"));
}

// The window loaded for F2012345 by user 312 on land 100345 (set after the
// fixture, which clears the user's state).
std::unique_ptr<FrmFasteignNotaein> hladinn(bool* tokst = nullptr)
{
    core::gNotandanumer = 312;
    records::gValinLandeign.Landnr = QStringLiteral("100345");
    auto w = std::make_unique<FrmFasteignNotaein>();
    w->fasteignnr = QStringLiteral("2012345");
    w->Form_Load();
    const bool ok = w->saekjaGognin();
    if (tokst)
        *tokst = ok;
    w->show();
    return w;
}

QStringList dalkur(const SpreadGrid* g, int col)
{
    QStringList t;
    for (int r = 1; r <= g->MaxRows(); ++r)
        t << g->GetText(col, r);
    return t;
}


// The row of a valuation unit or of a unit of use ("N7").
int rodin(const SpreadGrid* g, const QString& hvad)
{
    for (int r = 1; r <= g->MaxRows(); ++r)
        if (g->GetText(hvad.startsWith(u'N') ? F::dNotnum : F::dMatseining, r) == hvad)
            return r;
    return 0;
}

QPoint midja(SpreadGrid* g, int col, int row)
{
    return g->visualRect(g->model()->index(row - 1, col - 1)).center();
}

void mus(SpreadGrid* g, QEvent::Type tegund, Qt::MouseButton hnappur, Qt::MouseButtons haldid, QPoint p)
{
    QMouseEvent e(tegund, p, g->viewport()->mapToGlobal(p), hnappur, haldid, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &e);
}

// The right button pressed on one cell, moved over the rows between and let
// go on another (the same cell: a right click).
void draga(SpreadGrid* g, int col, int fra, int tilCol, int til)
{
    mus(g, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, midja(g, col, fra));
    const int skref = til >= fra ? 1 : -1;
    for (int r = fra; r != til; r += skref)
        mus(g, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, midja(g, tilCol, r + skref));
    mus(g, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, midja(g, tilCol, til));
}

void haegriSmellur(SpreadGrid* g, int col, int row)
{
    draga(g, col, row, col, row);
}

void yfirgefa(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestFrmFasteignNotaein : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { core::resetUserState(); }

    // Opened through the real registration: the caption with the number
    // the opener gave, the header as the card shows it, each unit of use
    // in bold over its valuation units, its status box, "N0" without one.
    void loadThroughOpener()
    {
        WindowFixture fx(eignin());
        QString titill;
        QStringList numer, einingar, noteinnr, stada;
        bool n7Merkt = false, n0Laest = false, feitt = false;
        QString haus[4];
        bool synd = false;
        fx.answerer.push([&](QDialog& d) {
            auto* w = qobject_cast<FrmFasteignNotaein*>(&d);
            QVERIFY(w);
            titill = w->windowTitle();
            SpreadGrid* g = w->vaSpread2;
            numer = dalkur(g, F::dNotnum);
            einingar = dalkur(g, F::dMatseining);
            noteinnr = dalkur(g, F::dNoteinnr);
            for (int r = 1; r <= g->MaxRows(); ++r)
                stada << g->cellCheckText(r, F::dStada);
            n7Merkt = g->cellValue(3, F::dStada) == u"1";
            n0Laest = g->cellType(1, F::dStada) != SpreadGrid::CellTypeCheckBox && g->cellLocked(1, F::dStada) &&
                      g->GetText(F::dStada, 1).isEmpty();
            feitt = g->cellBold(3, F::dNotnum) && g->cellBold(3, F::dFlatarmal) && !g->cellBold(4, F::dFlatarmal);
            haus[0] = w->haus.lblFasteignarnumer->text();
            haus[1] = w->haus.lblfasteignamat->text();
            haus[2] = w->haus.lblflokkuntexti->text();
            haus[3] = w->haus.lblheiti->text();
            synd = w->isVisible();
            saveScreenshot(*w, QStringLiteral("FrmFasteignNotaein.png"));
            QVERIFY(colourCount(w->grab().toImage(), 6) >= 6);
            click(w->cmdTilBaka);
        });
        app::registerAllWindows();
        forms::open(forms::keys::FrmFasteignNotaein, QStringLiteral("2012345"));
        QVERIFY(synd);
        QCOMPARE(fx.server.received().constFirst().batch, 40);
        fx.expectSent({{535, QStringLiteral("2012345;")}});
        QCOMPARE(titill, QStringLiteral("Fasteign / Notkunareiningar  F2012345"));
        QCOMPARE(numer, (QStringList{"N0", "", "N7", "", "", "N8"}));
        QCOMPARE(einingar, (QStringList{"", "2012352", "", "2012345", "2012351", ""}));
        QCOMPARE(noteinnr, (QStringList{"0", "0", "7", "7", "7", "8"}));
        QCOMPARE(stada, (QStringList{"", "", "staðfest", "", "", "óstaðfest"}));
        QVERIFY(n7Merkt);
        QVERIFY(n0Laest);
        QVERIFY(feitt);
        QCOMPARE(haus[0], QStringLiteral("F2012345"));
        QCOMPARE(haus[1], QStringLiteral("52.300.000"));
        QCOMPARE(haus[2], QStringLiteral("0101  Íbúð"));
        QCOMPARE(haus[3], QStringLiteral("Melavegur 3, íbúð 0101"));
    }

    // An F line alone opens an empty grid; a V line after rows stops the
    // load with its text and keeps the rows read, and the grid repaints.
    void loadEdges()
    {
        {
            WindowFixture fx(on(535).row(FLina));
            bool ok = false;
            auto w = hladinn(&ok);
            QVERIFY(ok);
            QCOMPARE(w->vaSpread2->MaxRows(), 0);
            QCOMPARE(w->haus.lblFasteignarnumer->text(), QStringLiteral("F2012345"));
        }
        {
            WindowFixture fx(on(535)
                                 .row(FLina)
                                 .row(QStringLiteral("N;7;160,54;Melavegur 3;1;Íbúð;4011234;010101;012;S"))
                                 .row(QStringLiteral("V;Fasteign læst;"))
                                 .row(QStringLiteral("N;8;0,00;Melavegur 3;1;Í kjallara;4011234;010103;012;")));
            fx.answerer.pushClick(Ok);
            bool ok = true;
            auto w = hladinn(&ok);
            QVERIFY(!ok);
            QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Villa Fasteign læst við að sækja gögn"));
            QCOMPARE(fx.answerer.shown().constFirst().icon, 1);
            QCOMPARE(dalkur(w->vaSpread2, F::dNotnum), QStringList{"N7"});
            QVERIFY(w->vaSpread2->ReDraw());
        }
    }

    // Each Alt+letter of the window and of its unit-of-use dialog does one thing.
    void mnemonics()
    {
        WindowFixture fx(eignin());
        auto w = hladinn();
        QCOMPARE(mnemonicCollisions(*w), QStringList());
        QCOMPARE(mnemonicCollisions(frmNotkunareining(*w)), QStringList());
    }

    // Escape in the grid closes the window as "Til &baka" does.
    void escapeCloses()
    {
        WindowFixture fx(eignin());
        auto w = hladinn();
        QApplication::setActiveWindow(w.get());
        press(w->vaSpread2, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // The status box: ticked sends "S", cleared "I"; a refusal is told and
    // the box and its caption go back to what the server holds.
    void statusBox_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("caption");
        QTest::newRow("N8 ticked") << 6 << "1" << false << "8;312;S;" << "staðfest";
        QTest::newRow("N7 cleared") << 3 << "0" << false << "7;312;I;" << "óstaðfest";
        QTest::newRow("N8 refused") << 6 << "1" << true << "8;312;S;" << "óstaðfest";
    }
    void statusBox()
    {
        QFETCH(int, row);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        QFETCH(QString, sent);
        QFETCH(QString, caption);
        WindowFixture fx(eignin() + (refused ? on(268).status(5) : on(268).status(0)));
        auto w = hladinn();
        fx.server.clearReceived();
        if (refused)
            fx.answerer.pushClick(Ok);
        w->vaSpread2->userSetText(row, F::dStada, value);
        fx.expectSent({{268, sent}});
        QCOMPARE(w->vaSpread2->cellCheckText(row, F::dStada), caption);
        QCOMPARE(w->vaSpread2->cellValue(row, F::dStada) == u"1", caption == QStringLiteral("staðfest"));
        if (refused)
            QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Ekki tókst að breyta stöðu notkunareiningar"));
    }

    // "Staðfesta allar" from N7's menu: only the unticked N8 is sent; N0 has
    // no box. A refusal is told and N8 stays unconfirmed.
    void confirmAll_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("confirmed") << false;
        QTest::newRow("refused") << true;
    }
    void confirmAll()
    {
        QFETCH(bool, refused);
        WindowFixture fx(eignin() + (refused ? on(268).status(5) : on(268).status(0)));
        auto w = hladinn();
        fx.server.clearReceived();
        if (refused)
            fx.answerer.pushClick(Ok);
        haegriSmellur(w->vaSpread2, F::dLysing, 3);
        QVERIFY(w->mnunotaval->isVisible());
        w->mnunotaval->close();
        w->mnusamthykkja->trigger();
        fx.expectSent({{268, QStringLiteral("8;312;S;")}});
        QCOMPARE(w->vaSpread2->cellCheckText(6, F::dStada), refused ? QStringLiteral("óstaðfest") : QStringLiteral("staðfest"));
        QCOMPARE(w->vaSpread2->cellValue(6, F::dStada), refused ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(w->vaSpread2->cellCheckText(3, F::dStada), QStringLiteral("staðfest"));
    }

    // Deleting N7 asks first; 99 keeps the row with its own text; 0 takes
    // the row out without a reload.
    void deleteUnit_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("rows");
        QTest::newRow("valuation units under it") << 99
                                                  << "Ekki hægt að eyða notkunareiningu þar sem matseiningar tengjast henni"
                                                  << 6;
        QTest::newRow("deleted") << 0 << "" << 5;
    }
    void deleteUnit()
    {
        QFETCH(int, error);
        QFETCH(QString, box);
        QFETCH(int, rows);
        WindowFixture fx(eignin() + (error ? on(545).error(error) : on(545).status(0)));
        auto w = hladinn();
        fx.server.clearReceived();
        fx.answerer.pushClick(Yes);
        if (error)
            fx.answerer.pushClick(Ok);
        haegriSmellur(w->vaSpread2, F::dNotnum, 3);
        QVERIFY(w->mnunotaval->isVisible());
        w->mnunotaval->close();
        w->mnueydanot->trigger();
        QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Ertu viss um að þú viljir eyða notkunareiningu 7?"));
        fx.expectSent({{545, QStringLiteral("7;")}});
        QCOMPARE(w->vaSpread2->MaxRows(), rows);
        if (error) {
            QCOMPARE(fx.answerer.shown().constLast().text, box);
            QCOMPARE(fx.answerer.shown().constLast().icon, 3);
        } else {
            QCOMPARE(rodin(w->vaSpread2, QStringLiteral("N7")), 0);
        }
    }

    // Creating from the unattached 2012352: the dialog shows "N0", the
    // property's name and the class of its usage; leaving the usage list
    // unchanged asks for the class once. OK stores the unit, puts 2012352
    // under the new number and reloads; "&Hætta við" sends nothing more.
    void createFromValuationUnit_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Staðfesta") << true;
        QTest::newRow("Hætta við") << false;
    }
    void createFromValuationUnit()
    {
        QFETCH(bool, ok);
        WindowFixture fx(eignin() + kodar() + on(542).row(QStringLiteral("9")) + on(543).status(0));
        auto w = hladinn();
        fx.server.clearReceived();
        w->vaSpread2->SetActiveCell(F::dLysing, 2);
        QString titill, heinum, flokkur, lysing, merking;
        fx.answerer.push([&](QDialog& d) {
            auto& dlg = static_cast<frmNotkunareining&>(d);
            titill = dlg.windowTitle();
            heinum = dlg.lblheinum->text();
            flokkur = dlg.cobflokkur->currentText();
            lysing = dlg.txtflokkun->text();
            merking = dlg.txtmerking->text();
            yfirgefa(dlg.cobnotk);
            yfirgefa(dlg.cobnotk);
            saveScreenshot(dlg, QStringLiteral("frmNotkunareining.png"));
            QVERIFY(colourCount(dlg.grab().toImage(), 4) >= 4);
            click(ok ? dlg.OKButton : dlg.CancelButton);
        });
        click(w->cmdStofna);
        QCOMPARE(titill, QStringLiteral("N0"));
        QCOMPARE(heinum, QStringLiteral("4011234"));
        QCOMPARE(flokkur, QStringLiteral("1: Íbúðarhúsnæði"));
        QCOMPARE(lysing, QStringLiteral("Íbúðarhúsnæði"));
        QCOMPARE(merking, QStringLiteral("010104"));
        if (ok) {
            fx.expectSent({{906, "012;"},
                           {315, "NOTKUN;"},
                           {315, "NOTKUNFLOKKAR;"},
                           {906, "012;"},
                           {542, "0;2012345;4011234;012;1;Íbúðarhúsnæði;010104;"},
                           {543, "9;2012352;"},
                           {535, "2012345;"}});
            QCOMPARE(fx.server.received().at(5).batch, 40);
            QCOMPARE(w->cNotkunarEining.notnum, QStringLiteral("9"));
        } else {
            fx.expectSent({{906, "012;"}, {315, "NOTKUN;"}, {315, "NOTKUNFLOKKAR;"}, {906, "012;"}});
        }
    }

    // A code list that cannot be fetched ends the program, after saying so;
    // no dialog opens.
    void codeListFails()
    {
        WindowFixture fx(eignin() + on(906).row(QStringLiteral("1")) + on(315).status(3));
        auto w = hladinn();
        int lok = -1;
        core::setEndProgramHandler([&lok](int kodi) { lok = kodi; });
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        w->vaSpread2->SetActiveCell(F::dLysing, 2);
        click(w->cmdStofna);
        core::setEndProgramHandler({});
        QCOMPARE(lok, 0);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Tókst ekki að setja inn flokkun, hætti í kerfi"));
        QCOMPARE(fx.answerer.shown().constLast().icon, 3);
    }

    // Several rows selected: only the unattached valuation unit gets a unit
    // of use; one reload, and the grid back in row mode.
    void createFromSeveralRows()
    {
        WindowFixture fx(eignin() + kodar() + on(542).row(QStringLiteral("9")) + on(543).status(0));
        auto w = hladinn();
        fx.server.clearReceived();
        click(w->chkVelja);
        QCOMPARE(w->vaSpread2->OperationMode(), int(SpreadGrid::OperationModeMulti));
        QItemSelectionModel* val = w->vaSpread2->selectionModel();
        for (int r : {2, 3, 5})
            val->select(w->vaSpread2->model()->index(r - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        click(w->cmdStofna);
        fx.expectSent({{906, "012;"},
                       {315, "NOTKUNFLOKKAR;"},
                       {542, "0;2012345;4011234;012;1;Íbúðarhúsnæði;010104;"},
                       {543, "9;2012352;"},
                       {535, "2012345;"}});
        QVERIFY(!w->chkVelja->isChecked());
        QCOMPARE(w->vaSpread2->OperationMode(), int(SpreadGrid::OperationModeRow));
    }

    // Changing N7 with another name picked: the record carries the new name
    // number and the row shows what was stored. A ";" typed in the texts
    // does not split the record.
    void changeUnit()
    {
        WindowFixture fx(eignin() + kodar() + on(542).status(0) +
                         on(648, QStringLiteral("100345;1;"))
                             .row(QStringLiteral("Melavegur 3;4011234"))
                             .row(QStringLiteral("Melavegur 3a;4011240")));
        auto w = hladinn();
        fx.server.clearReceived();
        QString titill;
        fx.answerer.push([&](QDialog& d) {
            auto& dlg = static_cast<frmNotkunareining&>(d);
            titill = dlg.windowTitle();
            click(dlg.cmdheiti);
            dlg.txtmerking->setText(QStringLiteral("0101;A"));
            click(dlg.OKButton);
        });
        fx.answerer.push([](QDialog& d) {
            auto* val = qobject_cast<search::frmLHeiti*>(&d);
            QVERIFY(val);
            doubleClick(val->lstHeiti, 1);
        });
        haegriSmellur(w->vaSpread2, F::dLysing, 3);
        w->mnunotaval->close();
        w->mnubreytanotkunareiningu->trigger();
        QCOMPARE(titill, QStringLiteral("N7"));
        fx.expectSent({{315, "NOTKUNFLOKKAR;"},
                       {315, "NOTKUN;"},
                       {648, "100345;1;"},
                       {542, "7;2012345;4011240;012;1;Íbúð á 1. hæð;0101 A;"}});
        SpreadGrid* g = w->vaSpread2;
        QCOMPARE(g->GetText(F::dStadfang, 3), QStringLiteral("Melavegur 3a"));
        QCOMPARE(g->GetText(F::dHeinum, 3), QStringLiteral("4011240"));
        QCOMPARE(g->GetText(F::dMerking, 3), QStringLiteral("0101 A"));
    }

    // Dragging 2012351 (12,34) from N7 onto N8: asked, sent, moved under N8
    // with the areas carried over; onto a folded N8 the row is hidden.
    void moveValuationUnit_data()
    {
        QTest::addColumn<bool>("folded");
        QTest::newRow("open") << false;
        QTest::newRow("folded") << true;
    }
    void moveValuationUnit()
    {
        QFETCH(bool, folded);
        WindowFixture fx(eignin() + on(543).status(0));
        auto w = hladinn();
        SpreadGrid* g = w->vaSpread2;
        if (folded) {
            g->setRow(6);
            g->setCol(F::dNotnum);
            g->setFontItalic(true);
        }
        fx.server.clearReceived();
        fx.answerer.pushClick(Yes);
        draga(g, F::dNotnum, 5, F::dNotnum, 6);
        QCOMPARE(fx.answerer.shown().constFirst().text,
                 QStringLiteral("setja matseiningu 2012351-010103-Geymsla í kjallara undir N8"));
        fx.expectSent({{543, QStringLiteral("8;2012351;")}});
        QCOMPARE(dalkur(g, F::dNotnum), (QStringList{"N0", "", "N7", "", "N8", ""}));
        const int rod = rodin(g, QStringLiteral("2012351"));
        QCOMPARE(rod, 6);
        QCOMPARE(g->GetText(F::dNoteinnr, rod), QStringLiteral("8"));
        QCOMPARE(g->GetText(F::dFlatarmal, 5), QStringLiteral("12,34"));
        QCOMPARE(g->GetText(F::dFlatarmal, 3), QStringLiteral("148,20"));
        g->setRow(rod);
        QCOMPARE(g->RowHidden(), folded);
    }

    // Drops that change nothing on the server: onto a valuation-unit row,
    // onto the unit it is under; onto N0 it is detached, N0's area stays and,
    // N0 having no name number, the row shows its own name text.
    void dropsElsewhere_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("sent");
        QTest::newRow("valuation-unit row") << 4 << "";
        QTest::newRow("its own unit") << 3 << "";
        QTest::newRow("N0") << 1 << "0;2012351;";
    }
    void dropsElsewhere()
    {
        QFETCH(int, target);
        QFETCH(QString, sent);
        WindowFixture fx(eignin() + on(543).status(0) + on(684, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3")));
        auto w = hladinn();
        SpreadGrid* g = w->vaSpread2;
        fx.server.clearReceived();
        if (!sent.isEmpty())
            fx.answerer.pushClick(Yes);
        draga(g, F::dNotnum, 5, F::dNotnum, target);
        if (sent.isEmpty()) {
            fx.expectSent({});
            QCOMPARE(rodin(g, QStringLiteral("2012351")), 5);
        } else {
            fx.expectSent({{543, sent}, {684, QStringLiteral("4011234;")}});
            const int rod = rodin(g, QStringLiteral("2012351"));
            QCOMPARE(rod, 2);
            QCOMPARE(g->GetText(F::dNoteinnr, rod), QStringLiteral("0"));
            QCOMPARE(g->GetText(F::dStadfang, rod), QStringLiteral("Melavegur 3"));
            QCOMPARE(g->GetText(F::dFlatarmal, 1), QStringLiteral("0,00"));
        }
        QCOMPARE(g->ActiveRow(), target);
    }

    // N0 dragged onto N8 asks to merge; the window reloads also when the
    // server refuses, after telling so.
    void mergeUnits_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("merged") << false;
        QTest::newRow("refused") << true;
    }
    void mergeUnits()
    {
        QFETCH(bool, refused);
        WindowFixture fx(eignin() + (refused ? on(544).error(88) : on(544).status(0)));
        auto w = hladinn();
        fx.server.clearReceived();
        fx.answerer.pushClick(Yes);
        if (refused)
            fx.answerer.pushClick(Ok);
        draga(w->vaSpread2, F::dNotnum, 1, F::dNotnum, 6);
        QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Sameina notkunareiningu N0 við N8"));
        fx.expectSent({{544, QStringLiteral("0;8;")}, {535, QStringLiteral("2012345;")}});
        if (refused) {
            QVERIFY(fx.answerer.shown().constLast().text.startsWith(
                QStringLiteral("Tókst ekki að sameina notkunareiningu 0 við 8  88")));
            QCOMPARE(fx.answerer.shown().constLast().icon, 3);
        }
    }

    // Right clicks: N7's number cell or another cell of it opens the unit
    // menu, N0 none; a valuation unit's description opens "Aftengja
    // matseiningu", which detaches it to the top row without touching N7's area.
    void rightClicksAndDetach()
    {
        WindowFixture fx(eignin() + on(543).status(0));
        auto w = hladinn();
        SpreadGrid* g = w->vaSpread2;
        fx.server.clearReceived();
        haegriSmellur(g, F::dNotnum, 3);
        QVERIFY(w->mnunotaval->isVisible());
        w->mnunotaval->close();
        haegriSmellur(g, F::dNotnum, 1);
        haegriSmellur(g, F::dLysing, 1);
        QVERIFY(!w->mnunotaval->isVisible());
        haegriSmellur(g, F::dNotnum, 4);
        QVERIFY(!w->mnuMatseiningar->isVisible());
        haegriSmellur(g, F::dLysing, 4);
        QVERIFY(w->mnuMatseiningar->isVisible());
        w->mnuMatseiningar->close();
        w->mnuAftengja->trigger();
        fx.expectSent({{543, QStringLiteral("0;2012345;")}});
        QCOMPARE(dalkur(g, F::dMatseining).constFirst(), QStringLiteral("2012345"));
        QCOMPARE(g->GetText(F::dNoteinnr, 1), QStringLiteral("0"));
        QCOMPARE(g->GetText(F::dFlatarmal, rodin(g, QStringLiteral("N7"))), QStringLiteral("160,54"));
        QCOMPARE(g->MaxRows(), 6);
    }

    // Double clicks: the header folds everything and unfolds it again; a
    // unit of use toggles its own rows.
    void folding()
    {
        WindowFixture fx(eignin());
        auto w = hladinn();
        SpreadGrid* g = w->vaSpread2;
        QHeaderView* haus = g->horizontalHeader();
        const QPoint a(haus->sectionViewportPosition(F::dStadfang - 1) + haus->sectionSize(F::dStadfang - 1) / 2,
                       haus->height() / 2);
        QTest::mouseDClick(haus->viewport(), Qt::LeftButton, {}, a);
        QCOMPARE(shownTexts(*g, F::dNotnum), (QStringList{"N0", "N7", "N8"}));
        QVERIFY(g->cellItalic(3, F::dNotnum));
        QTest::mouseDClick(haus->viewport(), Qt::LeftButton, {}, a);
        QCOMPARE(shownTexts(*g, F::dNotnum).size(), 6);
        QVERIFY(!g->cellItalic(3, F::dNotnum));
        doubleClick(g, 2, F::dNotnum - 1);
        QCOMPARE(shownTexts(*g, F::dMatseining), (QStringList{"", "2012352", "", ""}));
        QVERIFY(g->cellItalic(3, F::dNotnum));
        doubleClick(g, 2, F::dNotnum - 1);
        QCOMPARE(shownTexts(*g, F::dMatseining).size(), 6);
        QVERIFY(!g->cellItalic(3, F::dNotnum));
    }
};

QTEST_MAIN(TestFrmFasteignNotaein)
#include "tst_frmfasteignnotaein.moc"
