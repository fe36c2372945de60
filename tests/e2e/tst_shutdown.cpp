#include "app/registerwindows.h"
#include "connector/profile.h"
#include "forms/fmrHaetta.h"
#include "forms/windowregistry.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2grids.h"
#include "properties/FastMynd.h"
#include "properties/unitdeletion.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/tablefixture.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "search/requests.h"
#include "shell/startup.h"
#include "support/misbehavingserver.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmBRein.h"
#include "valuation/frmSBygg.h"
#include "valuation/frmSHlun.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmVMhl.h"
#include "valuation/unitsfixtures.h"
#include "valuation/usagegrid.h"

#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

// The main window's close box, or "H&ætta" and "&Já", ends the program in
// one close, whatever window is open over it: every window unloads without
// bringing up another and without refusing, a row left changed is still
// offered to the server (and its refusal told), and the server hears the
// goodbye last.
namespace {

// What the user has open when the close box is clicked.
enum class Open {
    NamePicker,     // "Heiti fasteigna" over "Leit"
    Table,          // a registration table over "Matshlutar"
    RegisterTable,  // the register's copy of the table over the table
    Building,       // the building record over "Matshlutar"
    BaseRecord,     // the base record of a part over "Matshlutar"
    PropertyCard,   // a valuation unit's card after a change
    RefusedUnitRow, // the units of use with a row the server refuses
    RefusedFloor,   // a registration table with a floor the server refuses
    // A value typed into a cell whose editor is still open, in the units of
    // use, the registration table and the valuation-part list.
    OpenUnitCell,
    OpenTableCell,
    OpenPartListCell,
    RefusedOwnerRow, // the parcel editor's owners grid, a new row the server refuses
};

// Brings up the windows; false at the first step that fails.
bool bringUp(SampleClient& client, Open open)
{
    switch (open) {
    case Open::NamePicker: {
        if (!client.start())
            return false;
        auto& leit = forms::instance<search::frmLeit>();
        client.mat->showChild(&leit);
        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        click(leit.butLeita);
        auto* picker = forms::loadedInstance<search::frmVHeiti>();
        return picker && picker->isVisible();
    }
    case Open::Table:
        return tableThroughMenus(client) != nullptr;
    case Open::RegisterTable: {
        regtable::frmNyRein* table = tableThroughMenus(client);
        if (!table)
            return false;
        click(table->skraningIRB);
        return QTest::qWaitFor([] {
            auto* copy = forms::loadedInstance<regtable::frmNyRein2>();
            return copy && copy->isVisible();
        });
    }
    case Open::Building:
    case Open::RefusedUnitRow: {
        if (!client.start())
            return false;
        valuation::frmBRein* units = walkToUnits(client);
        if (!units || !units->isVisible())
            return false;
        if (open == Open::Building)
            return forms::unloadWindow(units) && buildingWindow() && buildingWindow()->isVisible();
        // A new space whose key the server refuses, left in the grid.
        QApplication::setActiveWindow(units);
        return typeInCell(units->sprVNot, 1, 4, QStringLiteral("0103")) &&
               typeInCell(units->sprVNot, 2, 4, QStringLiteral("1")) &&
               units->notkun()->rows().hasUnsavedChanges();
    }

    case Open::BaseRecord: {
        if (!client.start())
            return false;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        if (!hub)
            return false;
        click(hub->butBreyta);
        auto* stofn = forms::loadedInstance<valuation::frmSMhl>();
        return stofn && stofn->isVisible();
    }
    case Open::PropertyCard: {
        if (!client.start(QStringLiteral("prufa"), QStringLiteral("prufa1"),
                          {QStringLiteral("components.txt"), QStringLiteral("valuationunits.txt")}))
            return false;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("05"));
        if (!hub)
            return false;
        click(hub->butSkra);
        auto* hlunnindi = forms::loadedInstance<valuation::frmSHlun>();
        if (!hlunnindi || !hlunnindi->isVisible())
            return false;
        click(hlunnindi->Command1);
        auto* card = forms::loadedInstance<properties::FastMynd>();
        if (!card || !card->isVisible())
            return false;
        // "Eyða matseiningu", and its deletion window closed unused: the
        // card stays, changed.
        client.answerer.pushClick(QStringLiteral("&Já"));
        click(card->DelFasteCMD);
        auto* eyding = forms::loadedInstance<properties::frmEydaFast>();
        if (!eyding || !eyding->isVisible() || !eyding->close())
            return false;
        return client.answerer.pending() == 0 && card->isVisible();
    }
    case Open::OpenUnitCell: {
        if (!client.start())
            return false;
        valuation::frmBRein* units = walkToUnits(client);
        return units && units->isVisible() &&
               typeIntoOpenCell(units->sprVNot, valuation::nFlatarmal, 1, QStringLiteral("34,5"));
    }
    case Open::OpenTableCell: {
        regtable::frmNyRein* table = tableThroughMenus(client);
        return table && typeIntoOpenCell(table->sprEiningar[0], 3, 2, QStringLiteral("Borðstofa"));
    }
    case Open::OpenPartListCell: {
        if (!client.start())
            return false;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        return hub && typeIntoOpenCell(hub->sprVMhl, valuation::colSkiptitala, hub->sprVMhl->ActiveRow(),
                                       QStringLiteral("250"));
    }
    case Open::RefusedOwnerRow: {
        if (!client.start() ||
            !client.srv.script(QStringLiteral("request 647 match ^100345;004;\n  error 239\n")))
            return false;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        if (!hub)
            return false;
        click(hub->butStofnhl);
        auto* editor = forms::loadedInstance<parcels::frmStofn2>();
        if (!editor || !editor->isVisible())
            return false;
        QTabBar* tabs = editor->tabStofnhluti->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        grid::SpreadGrid* owners = editor->owners->sprEigendur;
        const int row = owners->MaxRows();
        return typeInCell(owners, parcels::EigEignr, row, QStringLiteral("4")) &&
               typeInCell(owners, parcels::EigKennitala, row, QStringLiteral("4602694539")) &&
               typeInCell(owners, parcels::EigEignahlf, row, QStringLiteral("50"));
    }
    case Open::RefusedFloor: {
        regtable::frmNyRein* table = tableThroughMenus(client);
        if (!table)
            return false;
        QTest::mouseClick(table->tabLysing->tabBar(), Qt::LeftButton, {},
                          table->tabLysing->tabBar()->tabRect(1).center());
        if (!QTest::qWaitFor([table] { return table->sprHaed->MaxRows() >= 5; }))
            return false;
        const int row = table->sprHaed->MaxRows();
        return typeInCell(table->sprHaed, 1, row, QStringLiteral("03"));
    }
    }
    return false;
}

// How the program comes to its end: the main window's close box (the window
// comes to the front and the window system asks it to close), "H&ætta" in
// the main window's menu and "&Já" in the window it shows, or the server
// refusing to switch to the register's copy for "Skoða í Merkjabók" of the
// registration table.
enum class End { CloseBox, Quit, RefusedSwitch };

// The step before the last: the stop question shown for "H&ætta". What the
// windows do as it comes to the front (a row left is stored as the focus
// leaves its grid) is theirs, not the shut-down's.
bool askToEnd(SampleClient& client, End how)
{
    QApplication::setActiveWindow(&*client.mat);
    if (how == End::CloseBox)
        return true;
    if (how == End::RefusedSwitch)
        return client.srv.script(QStringLiteral("request 109 \"0\"\n  status 5\n"));
    shell::Mat& mat = *client.mat;
    if (!chooseMenuItem(mat, mat.findChild<QMenu*>(QStringLiteral("mnugs")), mat.mnuHae))
        return false;
    auto* haetta = forms::loadedInstance<forms::fmrHaetta>();
    if (!haetta || !haetta->isVisible())
        return false;
    client.answerer.acceptUnexpected();
    return true;
}

void end(shell::Mat& mat, End how)
{
    switch (how) {
    case End::CloseBox: {
        QCloseEvent e;
        QCoreApplication::sendEvent(mat.windowHandle(), &e);
        return;
    }
    case End::Quit:
        click(forms::loadedInstance<forms::fmrHaetta>()->Command1);
        return;
    case End::RefusedSwitch:
        click(forms::loadedInstance<regtable::frmNyRein>()->skraningIRB);
        return;
    }
}

// The main window's close box as the window system tells it: the request
// to close, from another client of the display, waiting for the program
// until it next turns to its events. False when it could not be sent.
bool askToCloseOnX11(QWidget& window)
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        return false;
    }
    const auto atom = [x](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = xcb_window_t(window.winId());
    close.type = atom("WM_PROTOCOLS");
    close.data.data32[0] = atom("WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, close.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    // A round trip: the display has passed the request on before this returns.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    const bool sent = close.type != XCB_ATOM_NONE && !xcb_connection_has_error(x);
    xcb_disconnect(x);
    return sent;
}

// The program's own boxes block the main window while they are up (their
// event loop is a modal one); the tests' answerer shows them without it.
// This shows them as the program does.
class BoxesBlock : public QObject {
public:
    BoxesBlock() { qApp->installEventFilter(this); }
    ~BoxesBlock() override { qApp->removeEventFilter(this); }
    BoxesBlock(const BoxesBlock&) = delete;
    BoxesBlock& operator=(const BoxesBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QDialog*>(watched); box && !box->isModal())
                box->setWindowModality(Qt::ApplicationModal);
        return false;
    }
};

} // namespace

class TestShutDown : public QObject {
    Q_OBJECT
private slots:
    void oneCloseEndsTheProgram_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("open");
        QTest::addColumn<QStringList>("tried"); // the requests the way out sends before the goodbye
        QTest::addColumn<QStringList>("boxes"); // what it tells
        const QString lost = QStringLiteral("Óvistaðar breytingar glatast.");
        // The refused row is offered once, in the working database, and
        // the refusal told; the areas are stored as the window goes.
        const QString unit = QStringLiteral("421 0;100345;01;0103;1;;;;;;;;;;;;;;;0;0.0;1998;312;");
        const QString floor = QStringLiteral("613 100350;02;03;;;;312;");
        for (const auto& [how, name] :
             {std::pair{End::CloseBox, "close box"}, std::pair{End::Quit, "Hætta"}}) {
            const auto row = [&, how = how, name = name](const char* what, Open open,
                                                         const QStringList& tried, const QStringList& boxes) {
                QTest::addRow("%s, %s", name, what) << int(how) << int(open) << tried << boxes;
            };
            row("name picker", Open::NamePicker, {}, {});
            row("registration table", Open::Table, {"109 0"}, {});
            // The copy goes first and leaves the connection in the working
            // database, which the valuation-part list then leaves.
            row("register's copy of the table", Open::RegisterTable, {"109 1", "109 0"}, {});
            row("building record", Open::Building, {"109 0"}, {});
            row("base record", Open::BaseRecord, {"109 0"}, {});
            row("property card after a change", Open::PropertyCard, {"109 0"}, {});
            row("units of use, row refused", Open::RefusedUnitRow, {unit, "584 100345;01;", "109 0"},
                {"sqlvilla 239", lost});
            // The stop question's window takes the focus from the table: the
            // table's rule drops the refused floor then, as it does whenever
            // the floor is left.
            if (how == End::CloseBox)
                row("table, floor refused", Open::RefusedFloor, {floor, "109 0"}, {lost});
        }
        // What the user typed into a cell still open is stored before the
        // window's close step, and before what is computed from it: the
        // units go before the part's areas.
        const auto closeBox = [](const char* what, Open open, const QStringList& tried,
                                 const QStringList& boxes) {
            QTest::addRow("close box, %s", what) << int(End::CloseBox) << int(open) << tried << boxes;
        };
        closeBox(
            "units of use, cell open", Open::OpenUnitCell,
            {"421 "
             "0;100345;01;0101;1;0101;12;Íbúð;1;;34.5;2.6;282.4;;120.5;8.5;1.00;1.00;1.0000;1;34.5;1998;312;",
             "584 100345;01;", "109 0"},
            {});
        closeBox(
            "registration table, cell open", Open::OpenTableCell,
            {"614 100350;02;A;0102;Borðstofa;N;0101;32,6;0,0;0,0;0,0;32,6;0,0;2,50;2,50;23,0;32,6;32,6;1,00;"
             "23,000;312;",
             "109 0"},
            {});
        closeBox("valuation-part list, cell open", Open::OpenPartListCell,
                 {"611 Update tmat:mhl set skm3 = 250 where landnr= 100345 and mhlnr = '01'", "109 0"}, {});
        // The refused owner row is told, and then that it is lost.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString owner =
            QStringLiteral("647 100345;004;460269-4539;Hamar ehf.;50,0000;21;;;21;%1;%1;%1;312;");
        closeBox("owners grid, row refused", Open::RefusedOwnerRow, {owner.arg(today), "109 0"},
                 {"sqlvilla 239", lost});
        // The refused switch is told, and no switch is tried again as the
        // valuation-part list goes.
        QTest::newRow("refused switch, registration table")
            << int(End::RefusedSwitch) << int(Open::Table) << QStringList{"109 0"}
            << QStringList{"Villa: 5 ekki tókst að skipta á grunni, loka forriti"};
    }

    void oneCloseEndsTheProgram()
    {
        QFETCH(int, how);
        QFETCH(int, open);
        QFETCH(QStringList, tried);
        QFETCH(QStringList, boxes);
        SampleClient client;
        QVERIFY(bringUp(client, Open(open)));
        QVERIFY(client.mat->isVisible());
        QVERIFY(askToEnd(client, End(how)));
        client.srv.clearReceived();
        const qsizetype shownBefore = client.answerer.shown().size();
        for (qsizetype i = 0; i < boxes.size(); ++i)
            client.answerer.pushClick(Ok);
        client.mat->shutDownOnClose = true;
        end(*client.mat, End(how));
        QCOMPARE(client.env.endCount(), 1);
        QVERIFY(!client.mat->isVisible());
        QCOMPARE(client.srv.requestLines(), tried + QStringList{QStringLiteral("999 ")});
        QStringList told;
        for (qsizetype i = shownBefore; i < client.answerer.shown().size(); ++i)
            told << client.answerer.shown().at(i).text;
        QCOMPARE(told, boxes);
        // Nothing came up as the windows went, and nothing comes after.
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : client.mat->mdiArea->subWindowList())
            QVERIFY2(!sub->isVisible(), qPrintable(sub->windowTitle()));
        for (QWidget* w : forms::loadedWindows())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(client.srv.requestLines().size(), tried.size() + 1);
    }

    // The close box pressed while a search's reply floods in: the window
    // system hands the close over only when the program next turns to its
    // events, and by then the box that says the read was cut short would be
    // up over the main window. The close is kept, and carried out once the
    // box has gone: the program ends, saying goodbye to the server.
    void closeDuringAFloodOfRowsEndsTheProgramOnX11()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the window system's close request is sent on X11 only");
        TestEnvironment env;
        DialogAnswerer answerer;
        ScriptedServer srv;
        MisbehavingServer hostile(srv);
        hostile.writeConnectorSettings(env.folder());
        QVERIFY(connector::writeProfileString(env.path(QStringLiteral("drangur.ini")),
                                              QStringLiteral("Socket Drangur"), QStringLiteral("MaxRows"),
                                              QStringLiteral("1000")));
        QVERIFY(srv.script(sampleWorld()));
        QVERIFY(srv.script(QStringLiteral("request 777 any\n row %1\n").arg(hostile.port())));
        app::registerAllWindows();
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.resize(1300, 760);
        QVERIFY(shell::MDIForm_Load(mat, QString()));
        QVERIFY(QTest::qWaitForWindowExposed(&mat));

        auto& leit = forms::instance<search::frmLeit>();
        mat.showChild(&leit);
        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        hostile.misbehave(search::SaekjaHeitalista, MisbehavingServer::Fault::FloodRows);
        srv.clearReceived();
        const BoxesBlock blocking;
        const qsizetype shownBefore = answerer.shown().size();
        answerer.pushClick(Ok);
        QVERIFY(askToCloseOnX11(mat));
        click(leit.butLeita);
        QVERIFY(hostile.floodRowsSent() >= 1000);
        QCOMPARE(answerer.shown().size(), shownBefore + 1);
        QCOMPARE(answerer.shown().last().text,
                 QStringLiteral("Svar miðlara of langt (fleiri en 1000 raðir)."));
        QVERIFY(mat.isVisible());
        // The way out finds the connection that the cut read closed, and
        // says so as it ends.
        answerer.pushClick(Ok);
        QTRY_VERIFY(env.endCount() >= 1);
        QVERIFY(!mat.isVisible());
        QCOMPARE(answerer.shown().size(), shownBefore + 2);
        QVERIFY2(answerer.shown().last().text.startsWith(QStringLiteral("Samband við miðlara rofnaði.")),
                 qPrintable(answerer.shown().last().text));
        answerer.checkNoUnexpected();
    }
};

QTEST_MAIN(TestShutDown)
#include "tst_shutdown.moc"
