#include "connector/profile.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/fmrHaetta.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "parcels/requests.h"
#include "parceltests.h"
#include "records/recordvars.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

using grid::SpreadGrid;
using namespace parcels;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// The sample world's parcel lists and rights, as user 312 sees them.
QString world()
{
    return sampleScenario(QStringLiteral("login.txt")) + QLatin1Char('\n') +
           sampleScenario(QStringLiteral("codes.txt")) + QLatin1Char('\n') +
           sampleScenario(QStringLiteral("parcels.txt"));
}

// The row of a land number in the list; 0 when it is not there.
int rowOf(const SpreadGrid& grid, const QString& landnr)
{
    for (int row = 1; row <= grid.MaxRows(); ++row)
        if (grid.GetText(colLandnr, row) == landnr)
            return row;
    return 0;
}

// Opens the working list as the search window's "&Vinnugögn" does.
frmVLand& workingList()
{
    core::gNotandanumer = 312;
    opnaVinnugogn();
    return forms::instance<frmVLand>();
}

// A point on the header of a column, in the grid's viewport coordinates.
QPoint headerPoint(const SpreadGrid& grid, int col)
{
    return QPoint(grid.columnViewportPosition(col - 1) + grid.columnWidth(col - 1) / 2, -4);
}

QPoint cellPoint(const SpreadGrid& grid, int col, int row)
{
    return QPoint(grid.columnViewportPosition(col - 1) + 2, grid.rowViewportPosition(row - 1) + 2);
}

QStringList column(const SpreadGrid& grid, int col)
{
    QStringList texts;
    for (int row = 1; row <= grid.MaxRows(); ++row)
        texts << grid.GetText(col, row);
    return texts;
}

// Takes in what the window system still has to deliver about the windows
// that went: on an X display the activations and focus changes they cause
// come after the windows themselves. A round trip to the X server has it send
// every event it made before its answer, and those are then taken; taking
// them (a window deleted, another brought to the front) asks the server again,
// so that is done a few times over. Offscreen there is no server to ask.
// The connection to the X display; none on the offscreen platform, which
// answers for an X application too, with no connection behind it.
xcb_connection_t* xDisplay()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection() : nullptr;
}

void settle()
{
    xcb_connection_t* x = xDisplay();
    for (int i = 0; i < 5; ++i) {
        if (x)
            std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The windows "&Gluggar" lists below its two items, as the user reads
// them when the menu is open.
QStringList listedUnderGluggar(shell::Mat& mat)
{
    QMenu* gluggar = mat.mnuGluggar;
    QApplication::setActiveWindow(&mat);
    QMenuBar* bar = mat.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(gluggar->menuAction()).center());
    if (!QTest::qWaitFor([gluggar] { return gluggar->isVisible(); }))
        return {QStringLiteral("the menu did not open")};
    QStringList listed;
    for (const QAction* a : gluggar->actions())
        if (a->isCheckable())
            listed << a->text();
    gluggar->close();
    if (!QTest::qWaitFor([gluggar] { return !gluggar->isVisible(); }))
        listed << QStringLiteral("the menu did not close");
    return listed;
}

} // namespace

class TestFrmVLand : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // Entering a row asks for the change right, the open hand-over line, the
    // attachments and the document right, and nothing else.
    void enteringARow()
    {
        WindowFixture fx(world());
        frmVLand& w = workingList();
        const int row = rowOf(*w.sprLand, QStringLiteral("100345"));
        QVERIFY(row >= 1);
        w.sprLand->SetActiveCell(1, row == 1 ? 2 : 1);
        fx.server.clearReceived();
        w.sprLand->SetActiveCell(1, row);
        fx.expectSent(
            {{core::AthugaRettindiNotanda, QStringLiteral("312;KORVALE;BREYTA_STOFNHLUTA;L;100345;")},
             {SaekjaAfhendingarlinu, QStringLiteral("100345;")},
             {EruVidhengiLandeignar, QStringLiteral("0;100345;%;2;")},
             {core::AthugaRettindiNotanda, QStringLiteral("312;KORVALE;TEIKN;L;0;")}});
        QCOMPARE(core::gBreytingarheimild, 1);
    }

    // "Landeignir" chosen in "&Gluggar" while "Matshlutar" shows the
    // working database: the list closes the valuation-part window, which
    // switches back to the register copy, and runs the row change of its
    // active row once; the list is then the active window, so the user's
    // next click on that row asks nothing more. On an X display the list
    // comes to the front a second time when the window it closed goes: that
    // must not run the row change again. By mouse and by keyboard alike.
    void activationClosingPartsRunsRowChangeOnce_data()
    {
        QTest::addColumn<int>("route");
        QTest::newRow("Gluggar, mouse") << 0;
        QTest::newRow("Gluggar, keyboard") << 1;
        QTest::newRow("a click on the list's frame") << 2;
    }

    void activationClosingPartsRunsRowChangeOnce()
    {
        QFETCH(int, route);
        SampleClient client;
        QVERIFY(client.start());
        QVERIFY(workingPart(client, QStringLiteral("100345"), QStringLiteral("01")));
        QCOMPARE(core::gVirkurGrunnur, 1);
        client.srv.clearReceived();
        if (route == 2) {
            QMdiSubWindow* frame = forms::subWindowOf(forms::loadedInstance<frmVLand>());
            QVERIFY(frame);
            QApplication::setActiveWindow(&*client.mat);
            QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 8));
        } else {
            QVERIFY(chooseUnderGluggar(*client.mat, QStringLiteral("Landeignir"), route == 1));
        }
        QTRY_VERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        frmVLand* listi = forms::loadedInstance<frmVLand>();
        QVERIFY(listi);
        QTRY_COMPARE(client.mat->mdiArea->currentSubWindow(), forms::subWindowOf(listi));
        // Whatever the window system still has to deliver about the window
        // that went arrives before the list is looked at.
        settle();
        QCOMPARE(client.mat->mdiArea->currentSubWindow(), forms::subWindowOf(listi));
        const int row = listi->sprLand->ActiveRow();
        QCOMPARE(listi->sprLand->GetText(colLandnr, row), QStringLiteral("100345"));
        QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*listi->sprLand, row, colHeiti));
        settle();
        QStringList sent;
        for (const standin::ReceivedRequest& r : client.srv.received())
            sent << QString::number(r.number) + u' ' + r.text;
        QCOMPARE(sent, (QStringList{QStringLiteral("109 0"),
                                    QStringLiteral("114 312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"),
                                    QStringLiteral("311 100345;"), QStringLiteral("346 0;100345;%;2;"),
                                    QStringLiteral("114 312;KORVALE;TEIKN;L;0;")}));
        QCOMPARE(core::gVirkurGrunnur, 0);
    }

    // "Leit" chosen in "&Gluggar" while a working-database window is open:
    // the search closes it and is the window in front; the parcel list, which
    // the closing uncovers, stays asleep and asks nothing.
    void searchChosenComesToFront_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("valuation parts, mouse") << false << false;
        QTest::newRow("valuation parts, keyboard") << false << true;
        QTest::newRow("registration table, mouse") << true << false;
        QTest::newRow("registration table, keyboard") << true << true;
    }

    void searchChosenComesToFront()
    {
        QFETCH(bool, table);
        QFETCH(bool, keyboard);
        SampleClient client;
        QVERIFY(client.start());
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        QVERIFY(hub);
        if (table) {
            click(hub->butSkra);
            QTRY_VERIFY(client.mat->mdiArea->currentSubWindow() &&
                        client.mat->mdiArea->currentSubWindow() != forms::subWindowOf(hub));
        }
        settle();
        client.srv.clearReceived();
        QVERIFY(chooseUnderGluggar(*client.mat, QStringLiteral("Leit"), keyboard));
        QTRY_VERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        auto* leit = forms::loadedInstance<search::frmLeit>();
        QVERIFY(leit);
        QTRY_COMPARE(client.mat->mdiArea->currentSubWindow(), forms::subWindowOf(leit));
        settle();
        QCOMPARE(client.mat->mdiArea->currentSubWindow(), forms::subWindowOf(leit));
        QVERIFY(leit->isAncestorOf(QApplication::focusWidget()) || !QApplication::focusWidget() ||
                forms::subWindowOf(leit)->isAncestorOf(QApplication::focusWidget()));
        // Only the closing windows' own requests: the parcel list ran no row change.
        const QList<int> numbers = client.srv.requestNumbers();
        QVERIFY2(!numbers.contains(core::AthugaRettindiNotanda) && !numbers.contains(SaekjaAfhendingarlinu),
                 qPrintable(client.srv.requestLines().join(u'|')));
        QCOMPARE(core::gVirkurGrunnur, 0);
    }

    // "Hæ&tta" and "&Nei" in "Leit" hide the search window: "&Gluggar"
    // leaves it out and numbers the windows it lists from 1, and each of
    // them, chosen there, comes to the front as the active window. Shown
    // again by "&Opna", the search window is listed again. By mouse and by
    // keyboard; on an X display too, which delivers the activations itself.
    void gluggarListsWhatComesToFront_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }

    void gluggarListsWhatComesToFront()
    {
        QFETCH(bool, keyboard);
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        auto& leit = forms::instance<search::frmLeit>();
        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        click(leit.butLeita);
        auto* heiti = forms::loadedInstance<search::frmVHeiti>();
        QVERIFY(heiti);
        QTRY_VERIFY(heiti->isVisible());
        click(leit.butHaetta);
        auto* question = forms::loadedInstance<forms::fmrHaetta>();
        QVERIFY(question && question->isVisible());
        click(question->Command2);
        QTRY_VERIFY(!forms::loadedInstance<forms::fmrHaetta>() ||
                    !forms::loadedInstance<forms::fmrHaetta>()->isVisible());
        QVERIFY(forms::isLoaded(&leit) && forms::subWindowOf(&leit)->isHidden());
        settle();

        const QString list = forms::subWindowOf(listi)->windowTitle();
        const QString names = forms::subWindowOf(heiti)->windowTitle();
        QCOMPARE(listedUnderGluggar(*client.mat),
                 (QStringList{QStringLiteral("&1 ") + list, QStringLiteral("&2 ") + names}));
        for (QWidget* w : std::initializer_list<QWidget*>{listi, heiti, listi}) {
            QMdiSubWindow* frame = forms::subWindowOf(w);
            QVERIFY(chooseUnderGluggar(*client.mat, frame->windowTitle(), keyboard));
            QTRY_COMPARE(client.mat->mdiArea->activeSubWindow(), frame);
            settle();
            QCOMPARE(client.mat->mdiArea->activeSubWindow(), frame);
            QVERIFY(frame->isVisible());
            // The offscreen platform gives the main window no activation
            // back from a closed menu; an X display does.
            if (xDisplay())
                QTRY_COMPARE(QApplication::activeWindow(), &*client.mat);
        }

        // "&Opna" unloads every window and shows the search window anew.
        QAction* opna = menuItem(*client.mat, QStringLiteral("mnugs"), QStringLiteral("&Opna"));
        QVERIFY(chooseMenuItem(*client.mat, client.mat->findChild<QMenu*>(QStringLiteral("mnugs")), opna));
        QMdiSubWindow* search = nullptr;
        QTRY_VERIFY((search = forms::subWindowOf(forms::loadedInstance<search::frmLeit>())) &&
                    search->isVisible());
        settle();
        QCOMPARE(listedUnderGluggar(*client.mat), QStringList{QStringLiteral("&1 Leit")});
        QVERIFY(chooseUnderGluggar(*client.mat, QStringLiteral("Leit"), keyboard));
        QTRY_COMPARE(client.mat->mdiArea->activeSubWindow(), search);
        QVERIFY(client.allAnswered());
    }

    // A parcel handed over for deletion may not be changed while it is current.
    void handedOverForDeletion()
    {
        WindowFixture fx(world());
        // The real parcel editor's openers: "Ný &landeign" and "Breyta landeign".
        registerParcelWindows();
        WithMat m;
        frmVLand& w = workingList();
        QAction* breyta = m.mat.findChild<QAction*>(QStringLiteral("mnuBreytaLod"));
        QVERIFY(breyta);

        w.sprLand->SetActiveCell(1, rowOf(*w.sprLand, QStringLiteral("100345")));
        QVERIFY(w.butStofnhl->isEnabled());
        QVERIFY(breyta->isEnabled());

        w.sprLand->SetActiveCell(1, rowOf(*w.sprLand, QStringLiteral("100360")));
        QCOMPARE(core::gBreytingarheimild, 0);
        QVERIFY(!w.butStofnhl->isEnabled());
        QVERIFY(!breyta->isEnabled());
        // The main window refreshing its commands (a rebuilt report menu) keeps it so.
        m.mat.refreshCommands();
        QVERIFY(!breyta->isEnabled());
    }

    // A yellow row opens its valuation parts locked without asking the server.
    void valuationPartsOfYellowRow()
    {
        WindowFixture fx(world());
        bool opened = false;
        forms::setOpener(forms::keys::SynaMatshlutalista, [&opened] { opened = true; });
        frmVLand& w = workingList();
        const int yellow = rowOf(*w.sprLand, QStringLiteral("100520"));
        QVERIFY(yellow >= 1);
        w.sprLand->SetActiveCell(1, yellow);
        fx.server.clearReceived();
        w.bMatshlutarLaest = false;
        QVERIFY(w.Command1->isEnabled());
        click(w.Command1);
        QVERIFY(opened);
        QVERIFY(w.bMatshlutarLaest);
        QCOMPARE(records::gValinLandeign.Landnr, QStringLiteral("100520"));
        QCOMPARE(records::gValinLandeign.BirtLandnr, QStringLiteral("L100520"));
        QCOMPARE(records::gValinLandeign.Stadgreinir, QStringLiteral("000003"));
        QCOMPARE(records::gValinLandeign.Heiti, QStringLiteral("Grundarhverfi 4"));
        fx.expectSent({});
    }

    // "&Skoða" on an empty list names the missing row.
    void viewWithoutRow()
    {
        WindowFixture fx(world() + on(SaekjaVinnugognLista).status(0));
        forms::setOpener(forms::keys::OpnaLandeign, [] { QFAIL("opened without a row"); });
        fx.answerer.pushClick(Ok);
        frmVLand& w = workingList();
        QCOMPARE(w.sprLand->MaxRows(), 0);
        click(w.Command3);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Engin röð valin"));
    }

    // Three Yes on the same header sort up, down and up again; No leaves it.
    void headerSort()
    {
        WindowFixture fx(world());
        frmVLand& w = workingList();
        for (int i = 0; i < 3; ++i)
            fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(No);
        QStringList names = column(*w.sprLand, colHeiti);
        QStringList up = names;
        std::sort(up.begin(), up.end(),
                  [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
        QStringList down(up.rbegin(), up.rend());

        const QPoint heiti = headerPoint(*w.sprLand, colHeiti);
        w.gridRightButton(heiti);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Viltu raða eftir dálk Heiti?"));
        const QStringList first = column(*w.sprLand, colHeiti);
        w.gridRightButton(heiti);
        const QStringList second = column(*w.sprLand, colHeiti);
        w.gridRightButton(heiti);
        const QStringList third = column(*w.sprLand, colHeiti);
        QCOMPARE(first, up);
        QCOMPARE(second, down);
        QCOMPARE(third, up);
        // Rows move whole: the land number stays with its name.
        QCOMPARE(w.sprLand->GetText(colLandnr, rowOf(*w.sprLand, QStringLiteral("100345"))),
                 QStringLiteral("100345"));
        QCOMPARE(w.sprLand->GetText(colHeiti, rowOf(*w.sprLand, QStringLiteral("100345"))),
                 QStringLiteral("Melavegur 3"));
        w.gridRightButton(heiti);
        QCOMPARE(column(*w.sprLand, colHeiti), up);
        QCOMPARE(fx.answerer.shown().size(), 4);
    }

    // The pop-up comes only for a row with a land number.
    void popUpNeedsLandNumber()
    {
        const QString noKey = QStringLiteral(
            "0000;01;0999;;Lóð;L;1,0;m2;01.03.2024;0;Melavegur;9;Reykjavíkurborg;1;;0;11;;0;0;0;;0;");
        WindowFixture fx(
            world() + on(SaekjaVinnugognLista, QStringLiteral("312;312;"))
                          .row(QStringLiteral("0000;01;0123;100345;Einbýlishúsalóð;L;812,5;m2;01.03.2024;"
                                              "45000000;Melavegur;3;Reykjavíkurborg;1;ESK;0;11;;0;0,3456;0;"
                                              "L100345;0;"))
                          .row(noKey));
        WithMat m;
        frmVLand& w = workingList();
        QMenu* menu = m.mat.findChild<QMenu*>(QStringLiteral("mnuAfhendingar"));
        QVERIFY(menu);
        QAction* bstig = m.mat.findChild<QAction*>(QStringLiteral("mnuBstig"));
        bstig->setVisible(true);

        w.gridRightButton(cellPoint(*w.sprLand, colHeiti, 2));
        QVERIFY(!menu->isVisible());
        QVERIFY(!bstig->isVisible()); // the items changed all the same

        w.gridRightButton(cellPoint(*w.sprLand, colHeiti, 1));
        QVERIFY(menu->isVisible());
        QCOMPARE(core::gVidhengiUppruni, 1);
        QVERIFY(m.mat.findChild<QMenu*>(QStringLiteral("mnuVidhengi"))->menuAction()->isVisible()); // SKJOL
        QVERIFY(m.mat.findChild<QAction*>(QStringLiteral("mnuFravisa"))->isVisible() ==
                core::gbStadfestaMannvirki);
        menu->hide();
    }

    // In the handed-over list the remarks of the row entered are its tooltip;
    // "Afh.gögn" then lists the unconfirmed work without the period filters.
    void handedOverList()
    {
        WindowFixture fx(world());
        core::gNotandanumer = 312;
        opnaAfhentGogn();
        frmVLand& w = forms::instance<frmVLand>();
        QVERIFY(w.fpmSkyrr->isEnabled());
        const int row = rowOf(*w.sprLand, QStringLiteral("300100"));
        QVERIFY(row >= 1);
        w.sprLand->SetActiveCell(1, row == 1 ? 2 : 1);
        fx.server.clearReceived();
        w.sprLand->SetActiveCell(1, row);
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("751 300100;")));
        QCOMPARE(w.sprLand->toolTip(),
                 QStringLiteral("02.04.2024, Jóna Jónsdóttir : Beðið eftir eignaskiptayfirlýsingu. "));
        // Another cell of the same row clears the tip until another row is entered.
        w.sprLand->SetActiveCell(3, row);
        QCOMPARE(w.sprLand->toolTip(), QString());

        QVERIFY(w.CmbTimabil->isVisible());
        fx.server.clearReceived();
        QVERIFY(w.butMeira->isEnabled());
        QVERIFY(w.butMeira->isVisible());
        click(w.butMeira);
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("279 0;312;"));
        QCOMPARE(w.sprLand->MaxRows(), 4);
        QVERIFY(!w.CmbTimabil->isVisible());
        QVERIFY(!w.labSvfn->isVisible());
        QCOMPARE(w.ListaHamur, 2);
    }

    // After an action the list is filled again and the parcel's row made active.
    void refreshFindsTheParcel()
    {
        WindowFixture fx(world());
        frmVLand& w = workingList();
        w.sprLand->SetActiveCell(1, 1);
        fx.server.clearReceived();
        EndurnyjaLandeignalista(QStringLiteral("200301"));
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("193 312;312;"));
        QCOMPARE(w.sprLand->GetText(colLandnr, w.sprLand->ActiveRow()), QStringLiteral("200301"));
        QCOMPARE(w.sprLand->ActiveCol(), int(colSveitarfelag));
    }

    // The filter items of the pop-up show their dialogs.
    void filterMenu()
    {
        WindowFixture fx(world());
        registerParcelWindows();
        WithMat m;
        QAction* lod = m.mat.findChild<QAction*>(QStringLiteral("mnuSiaLod"));
        QVERIFY(lod && lod->isEnabled());
        QVERIFY(m.mat.findChild<QAction*>(QStringLiteral("mnuSiaflokka"))->isEnabled());
        QVERIFY(m.mat.findChild<QAction*>(QStringLiteral("mnuSiaSvfn"))->isEnabled());
        QVERIFY(!m.mat.findChild<QAction*>(QStringLiteral("mnuLoftmynd"))->isEnabled()); // no opener yet
        fx.answerer.pushClick(QStringLiteral("Áfram"));
        lod->trigger();
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("frmSiaLod"));
        QCOMPARE(forms::instance<frmVLand>().lblLodir->text(), QStringLiteral("Valdar landeignir : Allar"));
    }

    // The main window's attachment mark follows the parcel entered: shown for
    // one with attachments, gone for one without and when the list closes.
    void attachmentMark()
    {
        WindowFixture fx(world());
        WithMat m;
        frmVLand& w = workingList();
        const int med = rowOf(*w.sprLand, QStringLiteral("100345"));
        const int an = rowOf(*w.sprLand, QStringLiteral("100360"));
        QVERIFY(med >= 1 && an >= 1);

        w.sprLand->SetActiveCell(1, med);
        QVERIFY(!m.mat.PicVidhengi->isHidden());
        w.sprLand->SetActiveCell(1, an);
        QVERIFY(m.mat.PicVidhengi->isHidden());
        w.sprLand->SetActiveCell(1, med);
        QVERIFY(!m.mat.PicVidhengi->isHidden());
        forms::unloadWindow(&w);
        QVERIFY(m.mat.PicVidhengi->isHidden());
    }

    // The period position is kept in drangur.ini when the window closes.
    void closingKeepsPeriod()
    {
        WindowFixture fx(world());
        frmVLand& w = workingList();
        QCOMPARE(w.CmbTimabil->currentIndex(), 3);
        forms::unloadWindow(&w);
        QCOMPARE(connector::readProfileString(fx.env.path(QStringLiteral("drangur.ini")),
                                              QStringLiteral("KORVALE"), QStringLiteral("AFHENT_TIMABIL")),
                 QStringLiteral("3"));
    }

    // A stored period that is no position of the list selects the fourth.
    void storedPeriod_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("position");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("beyond the list") << "9" << 3;
        QTest::newRow("not a number") << "x" << 3;
    }

    void storedPeriod()
    {
        QFETCH(QString, stored);
        QFETCH(int, position);
        WindowFixture fx(world());
        connector::writeProfileString(fx.env.path(QStringLiteral("drangur.ini")), QStringLiteral("KORVALE"),
                                      QStringLiteral("AFHENT_TIMABIL"), stored);
        QCOMPARE(workingList().CmbTimabil->currentIndex(), position);
    }

    // The period list cannot be read: the list says so and selects nothing.
    void periodsUnreadable()
    {
        WindowFixture fx(world() + on(core::LesaKodatoflu, QStringLiteral("TIMABIL;")).status(5));
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        frmVLand& w = forms::instance<frmVLand>();
        QCOMPARE(w.CmbTimabil->count(), 0);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Tókst ekki að sækja kóða TIMABIL"));
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Gat ekki stillt tímabil"));
    }
};

QTEST_MAIN(TestFrmVLand)
#include "tst_frmvland.moc"
