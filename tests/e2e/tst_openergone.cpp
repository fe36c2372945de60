#include "core/endprogram.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmSamruni.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmVLand.h"
#include "parcels/frmVLand2.h"
#include "properties/frmTengi.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/workbenchunits.h"
#include "search/frmLeit.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"
#include "valuation/frmfluttmats.h"
#include "valuation/moveworld.h"
#include "valuation/movelists.h"
#include "valuation/moveplanpanel.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// A modal window whose opener goes while it is up: the search it opens
// closes every working-database window as it comes to the front, its opener
// among them, or the program closes under it. When the modal returns, the
// code that opened it finds its window gone and goes on without it: no
// crash, nothing asked of the server for the window that went, and the
// program answers the user's next command.
namespace {

using properties::frmTengi;
using properties::frmTengjaFasteign;

// The windows the modal is opened from.
enum class Opener {
    Workbench, // "Te&ngja" on the owners tab of the connection records
    Move,      // "Flytja/sameina" of "Matshlutar"
    Merge,     // "Sameina" of the parcel editor, which goes as the merge window comes
};

// What happens while the modal is up.
// How the user closes a window shown again.
enum Way { TilBaka, CloseBox, GluggarLeit };

enum class Under {
    SearchBack,    // ".." and "&Til baka" in "Leit"
    SearchChosen,  // ".." , a search and "&Velja" in the chooser
    RefusedSwitch, // ".." and "&Til baka", and the server refuses the switch back
    ShutDown,      // the main window closes
    SearchBackMoved, // ".." and "&Til baka", then a move carried out ("&Framkvæma")
};

// The database the last switch on the wire went to, as the status panel
// names it; empty when nothing switched.
QString lastSwitchNamed(const QStringList& requests)
{
    for (auto it = requests.crbegin(); it != requests.crend(); ++it)
        if (it->startsWith(QLatin1String("109 ")))
            return it->mid(4).trimmed() == u"1" ? QStringLiteral("Vinnugrunnur") : QStringLiteral("Matsgrunnur");
    return QString();
}

QString panelText(SampleClient& client)
{
    return client.mat->panBas->text();
}


frmTengi* ownersTab(SampleClient& client)
{
    frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
    if (!w)
        return nullptr;
    QTabBar* bar = w->tabLod->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    return w->tabLod->currentIndex() == 2 ? w : nullptr;
}

// Answers the search dialog as the case says; `seen` is set when the
// search came up.
void answerSearch(SampleClient& client, Under under, bool& seen)
{
    client.answerer.push([&client, under, &seen](QDialog& d) {
        auto* leit = dynamic_cast<search::frmLeit2*>(&d);
        if (!leit) {
            d.reject();
            return;
        }
        seen = true;
        if (under != Under::SearchChosen) {
            click(leit->butTilBaka);
            return;
        }
        client.answerer.push([](QDialog& c) {
            auto* chooser = dynamic_cast<parcels::frmVLand2*>(&c);
            if (!chooser) {
                c.reject();
                return;
            }
            chooser->sprLand->SetActiveCell(1, 1);
            click(chooser->Command1);
        });
        type(leit->txtPLandnr, QStringLiteral("L100350"));
        click(leit->butLeita);
    });
}

// The modal's own way out: "Til &baka" of the workbench, "&Hætta við" of the
// move window, or there the move carried out: part 02 to L100350, fee "Nei",
// "&Framkvæma".
void leave(QDialog& d, Under under)
{
    auto* m = dynamic_cast<valuation::frmfluttmats*>(&d);
    if (m && under == Under::SearchBackMoved) {
        type(m->tilListi->tilLandnr, QStringLiteral("L100350"));
        click(m->fraListi->lstvFRA, rowOf(*m->fraListi->lstvFRA, QStringLiteral("02")));
        click(m->cmdBaetaVid);
        if (m->skipulag->frGjaldtaka->isEnabled())
            click(m->skipulag->opGjald[1]);
        click(m->skipulag->cmdStadfesta[0]);
        click(m->cmdFramkvaema);
    }
    if (auto* w = dynamic_cast<frmTengjaFasteign*>(&d))
        click(w->cmdhaetta);
    else if (m && d.isVisible())
        click(m->Command4);
    else if (auto* s = dynamic_cast<parcels::frmSamruni*>(&d))
        click(s->cmdTilbaka);
    if (d.isVisible())
        d.reject();
}

// What the test saw while the modal was up.
struct Seen {
    bool modal = false;
    bool search = false;
    bool openerShown = true;       // the opener loaded and shown as the modal left
    QStringList before;            // the requests up to the modal's own way out
};

// Brings up the opener, opens its modal and does what `under` says in it.
// Returns the opener as it was before the modal came up (its pointer only,
// never followed afterwards), nullptr at the first step that fails.
QWidget* walk(SampleClient& client, Opener opener, Under under, Seen& seen)
{
    QWidget* start = nullptr;
    QAbstractButton* open = nullptr;
    if (opener == Opener::Workbench) {
        frmTengi* w = ownersTab(client);
        if (!w)
            return nullptr;
        start = w;
        open = w->CmdTengjaFasteignir;
    } else if (opener == Opener::Move) {
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        if (!hub || !hub->butSaman->isEnabled())
            return nullptr;
        start = hub;
        open = hub->butSaman;
    } else {
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        parcels::frmStofn2* w = nullptr;
        if (!listi || !choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuBreytaLod")) ||
            !QTest::qWaitFor([&w] { return (w = forms::loadedInstance<parcels::frmStofn2>()) && w->isVisible(); }))
            return nullptr;
        start = w;
        open = w->record->cmdSameina;
    }
    if (under == Under::RefusedSwitch)
        client.srv.script(on(109, "1").status(5));
    client.mat->shutDownOnClose = true;
    client.srv.clearReceived();
    client.answerer.push([&client, &seen, under, start](QDialog& d) {
        seen.modal = true;
        QAbstractButton* search = nullptr;
        if (auto* w = dynamic_cast<frmTengjaFasteign*>(&d))
            search = w->einingar->cmdFinnaLandnr;
        else if (auto* m = dynamic_cast<valuation::frmfluttmats*>(&d))
            search = m->tilListi->cmdFinnaLandnr;
        else if (auto* merge = dynamic_cast<parcels::frmSamruni*>(&d))
            search = merge->cmdBaetavid;
        if (under == Under::ShutDown) {
            client.mat->close();
        } else if (search) {
            answerSearch(client, under, seen.search);
            if (under == Under::RefusedSwitch)
                client.answerer.pushClick(Ok);
            click(search);
        }
        seen.openerShown = forms::isLoaded(start) && start->isVisible();
        seen.before = client.srv.requestLines();
        leave(d, under);
    });
    click(open);
    return start;
}

} // namespace

class TestOpenerGone : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { core::setEndProgramHandler({}); }

    // The crash the user met: the workbench's search closed the connection
    // records it was opened from, and "Til &baka" refilled their owners
    // list. Now the workbench leaves the list alone, the program answers the
    // next command, and every request came in the order the road makes.
    void workbenchSearchThenBack_data()
    {
        QTest::addColumn<int>("under");
        QTest::addColumn<QStringList>("requests");
        // The workbench reads the parcel, its units and its properties.
        const QStringList load{"879 100345;", "706 100345;", "537 100345;0;100345;", "730 100345",
                               "726 4011234;", "726 4011234;", "706 100345;", "538 2012345;",
                               "720 100345;1;", "114 312;KORVALE;NYLODTAKKI;L;0;"};
        // The search closes the connection records and the hub, whose unload
        // switches to the register copy; the parcel list, uncovered, runs its
        // row change.
        const QStringList closed{"109 0", "114 312;KORVALE;BREYTA_STOFNHLUTA;L;100345;", "311 100345;",
                                 "346 0;100345;%;2;", "114 312;KORVALE;TEIKN;L;0;"};
        // The workbench switches back and reads the names and lists of the
        // parcel in its field; after its "Til &baka" nothing more.
        QTest::newRow("back") << int(Under::SearchBack)
                              << load + closed + QStringList{"109 1", "730 100345", "726 4011234;"};
        QTest::newRow("parcel chosen")
            << int(Under::SearchChosen)
            << load + closed +
                   QStringList{"109 0", "646 L100350; ;", "114 312;KORVALE;BREYTA_STOFNHLUTA;L;100350;",
                               "114 312;KORVALE;NYLODTAKKI;L;0;", "882 100345;100350;", "520 100350;",
                               "291 312;prufa;", "730 100350", "729 100350;", "729 100350;",
                               "706 100350;", "538 2012345;", "109 1", "730 100350", "729 100350;"};
    }

    void workbenchSearchThenBack()
    {
        QFETCH(int, under);
        QFETCH(QStringList, requests);
        SampleClient client;
        QVERIFY(client.start());
        Seen seen;
        QPointer<QWidget> opener = walk(client, Opener::Workbench, Under(under), seen);
        QVERIFY(opener);
        QVERIFY(seen.modal);
        QVERIFY(seen.search);
        QVERIFY(!seen.openerShown);
        QCOMPARE(client.env.endCount(), 0);
        QCOMPARE(seen.before, requests);
        // Nothing after the workbench's "Til &baka": the owners list is gone.
        QCOMPARE(client.srv.requestLines(), requests);
        QCOMPARE(core::gVirkurGrunnur, 1);
        // The panel names the database the workbench switched to last.
        QCOMPARE(panelText(client), QStringLiteral("Vinnugrunnur"));
        QVERIFY(!forms::loadedInstance<frmTengi>());
        QVERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        // The window that went is deleted once the workbench has returned.
        QTRY_VERIFY(!opener);
        // The next command: "&Vinnugögn" of "Leit" lists the working parcels.
        client.srv.clearReceived();
        auto& leit = forms::instance<search::frmLeit>();
        client.mat->showChild(&leit);
        click(leit.butVinnug[0]);
        QCOMPARE(client.srv.requestNumbers().value(0), 193);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        QTRY_VERIFY(listi->isVisible());
        QVERIFY(listi->sprLand->DataRowCnt() >= 2);
        QVERIFY(client.allAnswered());
    }

    // Every modal whose opener can go under it, and every way it goes:
    // the modal returns, the program is still there (or ended once, for the
    // shut-down), and the code that opened the modal sends nothing more.
    void modalReturnsWithoutItsOpener_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<int>("under");
        QTest::addColumn<bool>("ends");
        const auto row = [](const char* name, Opener opener, Under under, bool ends) {
            QTest::newRow(name) << int(opener) << int(under) << ends;
        };
        row("workbench, search back", Opener::Workbench, Under::SearchBack, false);
        row("workbench, parcel chosen", Opener::Workbench, Under::SearchChosen, false);
        row("workbench, switch refused", Opener::Workbench, Under::RefusedSwitch, true);
        row("workbench, shut-down", Opener::Workbench, Under::ShutDown, true);
        row("move window, search back", Opener::Move, Under::SearchBack, false);
        row("move window, parcel chosen", Opener::Move, Under::SearchChosen, false);
        row("move window, switch refused", Opener::Move, Under::RefusedSwitch, true);
        row("move window, shut-down", Opener::Move, Under::ShutDown, true);
        row("merge window, search back", Opener::Merge, Under::SearchBack, false);
        row("merge window, shut-down", Opener::Merge, Under::ShutDown, true);
    }

    void modalReturnsWithoutItsOpener()
    {
        QFETCH(int, opener);
        QFETCH(int, under);
        QFETCH(bool, ends);
        SampleClient client;
        QVERIFY(client.start());
        Seen seen;
        QPointer<QWidget> start = walk(client, Opener(opener), Under(under), seen);
        QVERIFY(start);
        QVERIFY(seen.modal);
        QVERIFY(seen.search || Under(under) == Under::ShutDown);
        QVERIFY(!seen.openerShown);
        QCOMPARE(client.env.endCount(), ends ? 1 : 0);
        const QStringList after = client.srv.requestLines().mid(seen.before.size());
        if (ends) {
            // The program said goodbye while the modal was up; nothing after.
            QVERIFY2(seen.before.contains(QStringLiteral("999 ")), qPrintable(seen.before.join(u'|')));
            QVERIFY2(after.isEmpty(), qPrintable(after.join(u'|')));
        } else if (Opener(opener) != Opener::Move) {
            QVERIFY2(after.isEmpty(), qPrintable(after.join(u'|')));
        } else {
            // The move window's opener comes back with what the move did.
            QTRY_VERIFY(forms::loadedInstance<valuation::frmVMhl>());
            QVERIFY(forms::loadedInstance<valuation::frmVMhl>()->isVisible());
        }
        QTRY_VERIFY(!start);
        QCOMPARE(client.answerer.unexpectedCount(), 0);
        // The status panel and the connection name the same database.
        if (!ends)
            QCOMPARE(panelText(client), lastSwitchNamed(client.srv.requestLines()));
    }

    // The move window's opener, closed under its search, comes back loaded
    // anew: the list read in the working database, and its own close (its
    // "Til &baka" or its close box) switches back to the register copy
    // before anything else, as the window closed under the search did.
    void openerShownAgainIsLoadedAnew_data()
    {
        QTest::addColumn<int>("under");
        QTest::addColumn<int>("way");
        static const char* const ways[] = {"Til baka", "close box", "Gluggar, Leit"};
        for (int way = TilBaka; way <= GluggarLeit; ++way) {
            QTest::addRow("search back, %s", ways[way]) << int(Under::SearchBack) << way;
            QTest::addRow("parcel chosen, %s", ways[way]) << int(Under::SearchChosen) << way;
            QTest::addRow("search back and moved, %s", ways[way]) << int(Under::SearchBackMoved) << way;
        }
    }

    void openerShownAgainIsLoadedAnew()
    {
        QFETCH(int, under);
        QFETCH(int, way);
        SampleClient client;
        QVERIFY(client.start());
        Seen seen;
        QPointer<QWidget> start = walk(client, Opener::Move, Under(under), seen);
        QVERIFY(start);
        QVERIFY(seen.search);
        QVERIFY(!seen.openerShown);
        // The window that went is deleted; the one shown is another, loaded
        // from the list read after the move window.
        QTRY_VERIFY(!start);
        auto* hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub);
        QTRY_VERIFY(hub->isVisible());
        const QStringList after = client.srv.requestLines().mid(seen.before.size());
        QVERIFY2(after.contains(QStringLiteral("660 1;100345;")), qPrintable(after.join(u'|')));
        if (Under(under) == Under::SearchBackMoved)
            QVERIFY2(after.filter(QRegularExpression(QStringLiteral("^707 "))).size() == 1, qPrintable(after.join(u'|')));
        QCOMPARE(hub->stada(), valuation::frmVMhl::Stada::Vinnugrunnur);
        QVERIFY(!hub->butVinnug->isEnabled());
        QCOMPARE(core::gVirkurGrunnur, 1);
        QCOMPARE(lastSwitchNamed(client.srv.requestLines()), QStringLiteral("Vinnugrunnur"));
        QCOMPARE(panelText(client), QStringLiteral("Vinnugrunnur"));

        client.srv.clearReceived();
        QPointer<valuation::frmVMhl> shown(hub);
        if (way == CloseBox)
            forms::subWindowOf(hub)->close();
        else if (way == TilBaka)
            click(hub->butTilbaka);
        else
            QVERIFY(chooseUnderGluggar(*client.mat, QStringLiteral("Leit"), false));
        const QStringList closing = client.srv.requestLines();
        QVERIFY2(closing.value(0) == QLatin1String("109 0"), qPrintable(closing.join(u'|')));
        if (way == GluggarLeit) {
            // The search comes to the front, the working-database windows
            // closed under it, and nothing else is asked.
            QCOMPARE(closing.size(), 1);
            QTRY_COMPARE(forms::activeChildWindow(&*client.mat), static_cast<QWidget*>(&forms::instance<search::frmLeit>()));
        } else {
            // Then the parcel list, uncovered, runs its row change; "Til &baka"
            // refreshes it after that.
            QCOMPARE(closing.value(1), QStringLiteral("114 312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"));
            QCOMPARE(closing.contains(QStringLiteral("193 312;312;")), way == TilBaka);
        }
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(panelText(client), QStringLiteral("Matsgrunnur"));
        QTRY_VERIFY(!forms::isLoaded(shown));
        QCOMPARE(client.env.endCount(), 0);
        QCOMPARE(client.answerer.unexpectedCount(), 0);
    }
};

QTEST_MAIN(TestOpenerGone)
#include "tst_openergone.moc"
