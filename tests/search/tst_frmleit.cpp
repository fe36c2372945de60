#include "connector/codepage.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/fmrHaetta.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "search/searchwindows.h"
#include "shell/Mat.h"
#include "support/dialoganswerer.h"
#include "support/misbehavingserver.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/serverscript.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using search::frmLeit;
using search::frmVHeiti;

namespace {

const QString ParcelRow = QStringLiteral(
    "0000;01;0123;100345;Einbýlishúsalóð;L;812.5;m2;J;45000000;Melavegur;3;Reykjavíkurborg;;0;;0;L100345;;");

// The sample register, with parcel L100345 behind the number 123456.
QString searchServer()
{
    return sampleWorld() + on(646, "123456; ;").row(ParcelRow).text();
}

// The main window with the search window open in it, as a new user of
// municipality 0000 sees it after the login.
struct SearchScreen {
    explicit SearchScreen(const QString& script = searchServer()) : fx(script)
    {
        mat.shutDownOnClose = false;
        core::gLeitarsvaedi = QStringLiteral("0000*");
        core::gNotandanumer = 312;
        search::registerSearchWindows();
        mat.show();
        forms::open(forms::keys::frmLeit);
        QApplication::setActiveWindow(&mat);
        active = QTest::qWaitForWindowActive(&mat);
    }
    ~SearchScreen() { forms::clearOpeners(); }

    frmLeit& leit() { return forms::instance<frmLeit>(); }
    bool siur() const { return mat.mnuSiur->menuAction()->isEnabled(); }
    bool active = false;

    WindowFixture fx;
    shell::Mat mat;
};

// The search window in the main window as SearchScreen has it, over a
// server that answers from the same script but can break a reply off.
struct HostileSearchScreen {
    HostileSearchScreen()
    {
        mat.shutDownOnClose = false;
        core::gLeitarsvaedi = QStringLiteral("0000*");
        core::gNotandanumer = 312;
        search::registerSearchWindows();
        parcels::registerParcelWindows();
        mat.show();
        forms::open(forms::keys::frmLeit);
    }
    ~HostileSearchScreen() { forms::clearOpeners(); }

    frmLeit& leit() { return forms::instance<frmLeit>(); }

    HostileWindowFixture fx{searchServer()};
    shell::Mat mat;
};

// The cells a list shows, row by row.
QStringList gridRows(grid::SpreadGrid& g)
{
    QStringList rows;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g.MaxCols(); ++c)
            cells << g.GetText(c, r);
        rows << cells.join(u'|');
    }
    return rows;
}

bool shownInMat(QWidget* window)
{
    QMdiSubWindow* sub = forms::subWindowOf(window);
    return sub && sub->isVisible() && window->isVisible();
}

} // namespace

class TestFrmLeit : public QObject {
    Q_OBJECT
private slots:
    void search_data()
    {
        QTest::addColumn<QString>("heiti");
        QTest::addColumn<QString>("stadgr");
        QTest::addColumn<QString>("landnr");
        // What the search sends, in order, first; the list window's own
        // requests when it comes up (its periods at load, its first row)
        // are not the search's.
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("heitiAfter");
        QTest::addColumn<int>("names"); // in the name picker; -1: no picker

        const QString NyLod = QStringLiteral("114 312;KORVALE;NYLODTAKKI;L;0;");
        QTest::newRow("name wins over number")
            << "Melavegur"
            << ""
            << "123456" << QStringList{"109 0", "659 0000*;Melavegur;Melavegur;1;"} << ""
            << "Melavegur" << 2;
        QTest::newRow("short number") << ""
                                      << ""
                                      << "12345" << QStringList{"109 0"} << "Ekki rétt númer"
                                      << "" << -1;
        QTest::newRow("number") << ""
                                << ""
                                << "123456"
                                << QStringList{"109 0", "646 123456; ;",
                                               "114 312;KORVALE;BREYTA_STOFNHLUTA;L;100345;", NyLod}
                                << ""
                                << "" << -1;
        QTest::newRow("number wins over key") << ""
                                              << "000001"
                                              << "L100345" << QStringList{"109 0", "646 L100345; ;"} << ""
                                              << "" << -1;
        QTest::newRow("municipality and settlement")
            << ""
            << "000001"
            << "" << QStringList{"109 0", "645 000001*;000001*;", NyLod} << ""
            << "" << -1;
        QTest::newRow("whole key") << ""
                                   << "00000100000123"
                                   << "" << QStringList{"109 0", "645 00000100000123;00000100000123;", NyLod}
                                   << ""
                                   << "" << -1;
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << QStringList{"109 0"} << "Vantar skilyrði"
                                 << "" << -1;
        QTest::newRow("blanks only") << "   "
                                     << ""
                                     << "" << QStringList{"109 0"} << "Vantar skilyrði"
                                     << "   " << -1;
        // A ";" would shift the fields of the request: the name is cleaned
        // first, and the field shows what was searched.
        QTest::newRow("semicolons") << "Mela;vegur;3"
                                    << ""
                                    << "" << QStringList{"109 0", "659 0000*;Mela vegur,3;Mela vegur,3;1;"}
                                    << ""
                                    << "Mela vegur,3" << 0;
    }

    void search()
    {
        QFETCH(QString, heiti);
        QFETCH(QString, stadgr);
        QFETCH(QString, landnr);
        QFETCH(QStringList, requests);
        QFETCH(QString, message);
        QFETCH(QString, heitiAfter);
        QFETCH(int, names);

        SearchScreen screen;
        core::gVirkurGrunnur = 1;
        core::gBreytingarheimild = 5;
        screen.mat.mnuSiur->menuAction()->setEnabled(true);
        if (!message.isEmpty())
            screen.fx.answerer.pushClick(Ok);
        frmLeit& leit = screen.leit();
        type(leit.txtHeiti, heiti);
        type(leit.txtPStadgr, stadgr);
        type(leit.txtPLandnr, landnr);
        click(leit.butLeita);

        QStringList sent = screen.fx.server.requestLines();
        sent.removeAll(QStringLiteral("315 TIMABIL;"));
        QCOMPARE(sent.mid(0, requests.size()), requests);
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(leit.txtHeiti->text(), heitiAfter);
        // Every search lists the register: the filter menu is off.
        QVERIFY(!screen.siur());
        // The window stays as it was.
        QVERIFY(shownInMat(&leit));
        frmVHeiti* picker = forms::loadedInstance<frmVHeiti>();
        parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
        if (!message.isEmpty()) {
            QCOMPARE(sent.size(), requests.size());
            QCOMPARE(screen.fx.answerer.shown().size(), 1);
            QCOMPARE(screen.fx.answerer.shown().at(0).text, message);
            QVERIFY(!picker && !list);
            QCOMPARE(core::gBreytingarheimild, 0);
        } else if (names >= 0) {
            QCOMPARE(sent.size(), requests.size());
            QVERIFY(picker && !list);
            QVERIFY(shownInMat(picker));
            QCOMPARE(picker->txtHeiti->text(), heitiAfter);
            QCOMPARE(picker->sprHeiti->MaxRows(), names);
            if (names > 1)
                QCOMPARE(picker->sprHeiti->GetText(1, 2), QStringLiteral("Melavegur 3a"));
            QCOMPARE(core::gBreytingarheimild, 0);
        } else {
            QVERIFY(!picker && list);
            QVERIFY(shownInMat(list));
            QCOMPARE(list->ListaHamur, 3);
            QVERIFY(list->butMeira->isEnabled());
        }
    }

    // "Kőrösi€" typed into "Heiti": the ő is refused as it is typed, a paste
    // of letters the server cannot take leaves the field as it was, and the
    // search sends the name the field shows, never a "?" for a letter.
    void foreignLettersInTheName()
    {
        SearchScreen screen;
        frmLeit& leit = screen.leit();
        screen.fx.answerer.pushClick(Ok);
        type(leit.txtHeiti, QStringLiteral("Kőrösi€"));
        QCOMPARE(leit.txtHeiti->text(), QStringLiteral("Krösi€"));
        screen.fx.answerer.pushClick(Ok);
        QGuiApplication::clipboard()->setText(QStringLiteral("Łódź 東京 \U0001F600"));
        press(leit.txtHeiti, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(leit.txtHeiti->text(), QStringLiteral("Krösi€"));
        QCOMPARE(screen.fx.answerer.shown().size(), 2);
        QCOMPARE(screen.fx.answerer.shown()[0].text, QStringLiteral("Stafurinn ő er ekki leyfður"));
        QCOMPARE(screen.fx.answerer.shown()[1].text, QStringLiteral("Stafurinn Ł er ekki leyfður"));

        click(leit.butLeita);
        QStringList sent = screen.fx.server.requestLines();
        sent.removeAll(QStringLiteral("315 TIMABIL;"));
        QCOMPARE(sent, (QStringList{"109 0", "659 0000*;Krösi€;Krösi€;1;"}));
    }

    // A ";" typed into "Greinitölur" or "Auðkenni" would become a field
    // separator of the search request: the field refuses it with a beep,
    // and the request keeps its fields.
    void typedSeparators_data()
    {
        QTest::addColumn<QString>("stadgr");
        QTest::addColumn<QString>("landnr");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("fields");
        QTest::newRow("Greinitölur 000001;x") << "000001;x"
                                              << ""
                                              << "645 000001x*;000001x*;" << 2;
        QTest::newRow("Auðkenni ;100345") << ""
                                          << ";100345"
                                          << "646 100345; ;" << 2;
    }
    void typedSeparators()
    {
        QFETCH(QString, stadgr);
        QFETCH(QString, landnr);
        QFETCH(QString, request);
        QFETCH(int, fields);
        SearchScreen screen(searchServer() + on(645, "000001x*;000001x*;").error(100).text() +
                            on(646, "100345; ;").row(ParcelRow).text());
        frmLeit& leit = screen.leit();
        const int beeps = core::beepCount();
        type(leit.txtPStadgr, stadgr);
        type(leit.txtPLandnr, landnr);
        QCOMPARE(core::beepCount() - beeps, 1);
        click(leit.butLeita);
        QStringList sent = screen.fx.server.requestLines();
        sent.removeAll(QStringLiteral("315 TIMABIL;"));
        QCOMPARE(sent.value(0), QStringLiteral("109 0"));
        QCOMPARE(sent.value(1), request);
        QCOMPARE(sent.value(1).count(u';'), fields);
    }

    // "&Vinnugögn" and "&Afh.gögn" list the user's own work, with the
    // filter menu on.
    void workingAndHandedOverData()
    {
        SearchScreen screen;
        frmLeit& leit = screen.leit();
        screen.mat.mnuSiur->menuAction()->setEnabled(false);
        click(leit.butVinnug[0]);
        parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(list && shownInMat(list));
        QVERIFY(screen.fx.server.requestLines().contains(QStringLiteral("193 312;312;")));
        QCOMPARE(list->ListaHamur, 1);
        QVERIFY(!list->labAfhent->isVisible());
        QVERIFY(!list->labSvfn->isVisible());
        QVERIFY(screen.siur());
        QCOMPARE(list->sprLand->GetText(4, 1), QStringLiteral("L100345"));

        screen.mat.mnuSiur->menuAction()->setEnabled(false);
        screen.fx.server.clearReceived();
        click(leit.butVinnug[1]);
        QVERIFY(screen.fx.server.requestLines().contains(QStringLiteral("273 0;312;0000-00;8999-99; ;4;")));
        QCOMPARE(list->ListaHamur, 2);
        QVERIFY(list->CmbTimabil->isVisible());
        QVERIFY(list->labAfhent->isVisible());
        QVERIFY(list->fpmSkyrr->isEnabled());
        // The list saved the default range before the label was set.
        QVERIFY(list->labSvfn->isVisible());
        QCOMPARE(list->labSvfn->text(),
                 QStringLiteral("0000-00: Reykjavík til og með 8999-99: Tilraunasveit"));
        QCOMPARE(list->butMeira->text(), QStringLiteral("Afh.gögn"));
        QCOMPARE(list->butMeira->toolTip(), QStringLiteral("Lista óstaðfest gögn sem notandi hefur afhent"));
        QVERIFY(screen.siur());
    }

    // The register list pages on with "M&eira"; the first parcel listed
    // decides the new-parcel button and the change command, a failed search
    // leaves them, and one without parcels turns them off.
    void registerPagesAndRights()
    {
        SearchScreen screen(searchServer() +
                            on(645, "&&&&&&;0000-03 0040;")
                                .row("0000;03;0041;100521;Sumarhúsalóð;L;2800.0;m2;N;9800000;Grundarhverfi;6;"
                                     "Reykjavíkurborg;;0;;0;L100521;;")
                                .text() +
                            on(645, "000008*;000008*;").error(100).text());
        // The commands act once the parcel editor is there.
        parcels::registerParcelWindows();
        QAction* mnuBreytaLod = screen.mat.findChild<QAction*>(QStringLiteral("mnuBreytaLod"));
        QVERIFY(mnuBreytaLod);
        frmLeit& leit = screen.leit();
        type(leit.txtPStadgr, QStringLiteral("000003"));
        click(leit.butLeita);
        parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(list);
        QCOMPARE(list->sprLand->MaxRows(), 3);
        QVERIFY(list->butStofnhl->isEnabled());
        QVERIFY(list->butStofnhl->isVisible());
        QVERIFY(mnuBreytaLod->isEnabled());

        screen.fx.server.clearReceived();
        click(list->butMeira);
        QCOMPARE(screen.fx.server.requestLines().value(0), QStringLiteral("645 &&&&&&;0000-03 0040;"));
        QCOMPARE(list->sprLand->MaxRows(), 4);
        QCOMPARE(list->sprLand->GetText(4, 3), QStringLiteral("L100520"));
        QCOMPARE(list->sprLand->GetText(4, 4), QStringLiteral("L100521"));

        // The list's refresh in register mode asks for the parcel's page.
        screen.fx.server.clearReceived();
        parcels::EndurnyjaLandeignalista(QStringLiteral(" 100503 "));
        QCOMPARE(screen.fx.server.requestLines().value(0), QStringLiteral("645 100503;100503;"));

        type(leit.txtPStadgr, QStringLiteral("000008"));
        click(leit.butLeita);
        QCOMPARE(list->sprLand->GetText(4, 1), QStringLiteral("L100502"));
        QVERIFY(list->butStofnhl->isEnabled());
        QVERIFY(mnuBreytaLod->isEnabled());

        type(leit.txtPStadgr, QStringLiteral("000009"));
        click(leit.butLeita);
        QCOMPARE(list->sprLand->DataRowCnt(), 0);
        QVERIFY(!list->butStofnhl->isEnabled());
        QVERIFY(!mnuBreytaLod->isEnabled());
    }

    // Enter searches only when a field holds something; with all three
    // empty it moves on to the next field, round to the first.
    void enterCyclesEmptyFields()
    {
        SearchScreen screen(searchServer());
        frmLeit& leit = screen.leit();
        leit.txtHeiti->setFocus();
        const QList<QLineEdit*> order{leit.txtPStadgr, leit.txtPLandnr, leit.txtHeiti, leit.txtPStadgr};
        for (QLineEdit* next : order) {
            press(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // With the focus outside the fields nothing happens.
        leit.butHreinsa->setFocus();
        press(leit.butHreinsa, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), leit.butHreinsa);
        QVERIFY(screen.fx.server.requestLines().isEmpty());

        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        press(leit.txtHeiti, Qt::Key_Enter);
        QCOMPARE(screen.fx.server.requestLines(), (QStringList{"109 0", "659 0000*;Melavegur;Melavegur;1;"}));
    }

    void keysAndButtons()
    {
        SearchScreen screen(searchServer());
        frmLeit& leit = screen.leit();
        QCOMPARE(leit.windowTitle(), QStringLiteral("Leit"));
        QCOMPARE(forms::windowTag(&leit), QStringLiteral("g"));
        QVERIFY(leit.Label2->toolTip().startsWith(
            QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignanúmeri")));
        QCOMPARE(leit.txtPLandnr->toolTip(), leit.Label2->toolTip());
        QVERIFY(leit.txtHeiti->toolTip().startsWith(QStringLiteral("Leita eftir götuheiti.")));

        // F5 goes to the main window's municipality list.
        leit.txtPLandnr->setFocus();
        press(leit.txtPLandnr, Qt::Key_F5);
        QCOMPARE(QApplication::focusWidget(), screen.mat.cmbSveit);

        type(leit.txtHeiti, QStringLiteral("Hof"));
        type(leit.txtPStadgr, QStringLiteral("000003"));
        type(leit.txtPLandnr, QStringLiteral("L100345"));
        QCOMPARE(leit.stadgreinir(), QStringLiteral("000003"));
        click(leit.butHreinsa);
        QVERIFY(leit.txtHeiti->text().isEmpty());
        QVERIFY(leit.stadgreinir().isEmpty());
        QVERIFY(leit.txtPLandnr->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), leit.txtHeiti);

        // "Hæ&tta" asks the quit question and hides the window, which keeps its fields.
        type(leit.txtHeiti, QStringLiteral("Hof"));
        click(leit.butHaetta);
        forms::fmrHaetta* question = forms::loadedInstance<forms::fmrHaetta>();
        QVERIFY(question && question->isVisible());
        QVERIFY(forms::isLoaded(&leit));
        QVERIFY(!forms::subWindowOf(&leit)->isVisible());
        click(question->Command2);
        forms::open(forms::keys::frmLeit);
        QVERIFY(shownInMat(&leit));
        QCOMPARE(leit.txtHeiti->text(), QStringLiteral("Hof"));
    }

    // A reply that breaks off (the connection dropped after one row) is
    // not the list: the list keeps the rows it had, as after a refused
    // request (a new search no longer shows the rows read before the
    // break), the user is told with the connector's text, and the rights of
    // the list's first parcel are not asked again.
    void brokenReplyKeepsTheList_data()
    {
        QTest::addColumn<QString>("search"); // what the second search does
        QTest::addColumn<int>("request");    // the request whose reply breaks off
        QTest::addColumn<int>("lost");       // the boxes saying the connection is gone
        QTest::newRow("register list, new search") << "key" << 645 << 3;
        QTest::newRow("register list, next page") << "more" << 645 << 0;
        QTest::newRow("register list, number") << "number" << 646 << 3;
        QTest::newRow("name list, next page") << "names" << 659 << 0;
    }

    void brokenReplyKeepsTheList()
    {
        QFETCH(QString, search);
        QFETCH(int, request);
        QFETCH(int, lost);
        HostileSearchScreen screen;
        frmLeit& leit = screen.leit();
        const bool names = search == QLatin1String("names");
        if (names)
            type(leit.txtHeiti, QStringLiteral("Melavegur"));
        else
            type(leit.txtPStadgr, QStringLiteral("000003"));
        click(leit.butLeita);
        frmVHeiti* picker = forms::loadedInstance<frmVHeiti>();
        parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(names ? picker != nullptr : list != nullptr);
        grid::SpreadGrid& grid = names ? *picker->sprHeiti : *list->sprLand;
        const QStringList before = gridRows(grid);
        QCOMPARE(before.size(), names ? 2 : 3);
        const bool butStofnhl = names ? false : list->butStofnhl->isEnabled();
        const QString typed = names ? picker->txtHeiti->text() : QString();

        screen.fx.hostile.cutOffAfter(request, {connector::toCodePage(ParcelRow)});
        screen.fx.server.clearReceived();
        for (int i = 0; i <= lost; ++i)
            screen.fx.answerer.push([](QDialog& d) { d.accept(); });
        if (search == QLatin1String("key")) {
            type(leit.txtPStadgr, QStringLiteral("000008"));
            click(leit.butLeita);
        } else if (search == QLatin1String("number")) {
            type(leit.txtPStadgr, QString());
            type(leit.txtPLandnr, QStringLiteral("123456"));
            click(leit.butLeita);
        } else if (search == QLatin1String("more")) {
            click(list->butMeira);
        } else {
            click(picker->Command2);
        }

        QCOMPARE(gridRows(grid), before);
        // The break said once, with the connector's text. A new search then
        // shows the list window, whose next request finds the connection
        // gone: the program ends, saying why.
        const QList<DialogAnswerer::Shown>& shown = screen.fx.answerer.shown();
        QCOMPARE(shown.size(), 1 + lost);
        QVERIFY(!core::bodText().isEmpty());
        QCOMPARE(shown.at(0).text, core::bodText());
        for (qsizetype i = 1; i < shown.size(); ++i)
            QCOMPARE(shown.at(i).text, QStringLiteral("Samband við miðlara rofnaði.\n") + core::bodText());
        QCOMPARE(screen.fx.env.endCount(), int(shown.size()) - 1);
        if (names)
            QCOMPARE(picker->txtHeiti->text(), typed);
        else
            QVERIFY(screen.fx.server.requestLines().filter(QStringLiteral("114 ")).isEmpty());
        // A next page leaves the new-parcel button as it was (a new search
        // turns it off before it sends anything).
        if (search == QLatin1String("more"))
            QCOMPARE(list->butStofnhl->isEnabled(), butStofnhl);
    }

    // Closing the name picker shows the search window again.
    void closingThePickerShowsTheSearch()
    {
        SearchScreen screen(searchServer());
        frmLeit& leit = screen.leit();
        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        click(leit.butLeita);
        forms::subWindowOf(&leit)->hide();
        frmVHeiti* picker = forms::loadedInstance<frmVHeiti>();
        QVERIFY(picker);
        click(picker->TilBakaCMD);
        QVERIFY(!forms::loadedInstance<frmVHeiti>());
        QVERIFY(shownInMat(&leit));
    }
};

QTEST_MAIN(TestFrmLeit)
#include "tst_frmleit.moc"
