/*
 * Runs the main window's menu and pop-up commands as Qt Test cases and checks their outward
 * effects: request lines at a scripted server, message boxes, launched addresses, grid cells and
 * stored settings. A typical case starts a client, opens the window the command works on, clears
 * the requests already received, queues the dialog answers, triggers the action and compares. The
 * answers must be queued before the trigger, because the dialogs come up and are answered while
 * the trigger call is still running. The cases whose names begin with "road" send real mouse
 * events to the widgets instead of triggering the action directly. Commands find their target
 * through process-wide state, such as the current parcel or the query window that offered the
 * menu, so the order of set-up steps matters.
 */
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "grid/printerchoice.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "parcels/frmVLand.h"
#include "parcels/frmVLand2.h"
#include "parcels/parcellist.h"
#include "properties/frmTengi.h"
#include "properties/unitdeletion.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "reports/frmFyrirspurnir.h"
#include "search/frmLHeiti.h"
#include "shell/Mat.h"
#include "shell/commands.h"
#include "shell/menucommands.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// Button captions are given with the ampersand of their shortcut, since that is part of the text
// handed to pushClick.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// The texts of the message boxes shown, in order.
QStringList messages(const DialogAnswerer& answerer)
{
    // Pickers and other windows are in the answerer's list too; filtering on the form name lets a
    // test compare the message texts alone, even when a picker was shown before them.
    QStringList texts;
    for (const DialogAnswerer::Shown& d : answerer.shown())
        if (d.form == QLatin1String("frmBodBox"))
            texts << d.text;
    return texts;
}

// The requests of one number the server received, as "number text".
QStringList sent(const ScriptedServer& srv, int request)
{
    // The blank after the number is part of the prefix, so asking for 52 does not also return a
    // line such as "520 100345;".
    QStringList lines;
    for (const QString& line : srv.requestLines())
        if (line.startsWith(QString::number(request) + QLatin1Char(' ')))
            lines << line;
    return lines;
}

// Runs an item of the main window as its pop-up would, shown first.
void trigger(shell::Mat& mat, const char* item)
{
    // The item is looked up by object name anywhere below the main window. A failed check marks
    // the test as failed but returns from this helper only, so the caller's next lines still run.
    QAction* a = mat.findChild<QAction*>(QLatin1String(item));
    QVERIFY2(a, item);
    // Qt treats a hidden action as disabled, so it must be made visible before isEnabled can say
    // anything about the command itself.
    a->setVisible(true);
    QVERIFY2(a->isEnabled(), item);
    a->trigger();
}

// Records what the launcher is asked to start.
struct Launches {
    Launches()
    {
        // The handler captures this object's address. A test therefore creates the object before
        // the trigger and keeps it in scope until its checks are done.
        forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
            // A target without arguments is kept as it is; otherwise the arguments follow it,
            // separated by blanks. A browser program with one address becomes "program address",
            // the form the Chrome row of webPages_data expects.
            started << (r.arguments.isEmpty() ? r.target
                                              : r.target + QLatin1Char(' ') + r.arguments.join(u' '));
            return 0;
        });
    }
    // Clearing the handler here keeps a later launch from writing into a list that no longer
    // exists.
    ~Launches() { forms::setLaunchHandler({}); }
    QStringList started;
};

// The class picker's choice: the node of a class code, then "Á&fram".
DialogAnswerer::Action pickClass(const QString& code)
{
    // The code is captured by value because the action runs later, when the answerer meets the
    // dialog and this function has long returned. The cast to a reference throws if another kind
    // of dialog comes up first, so a wrong dialog cannot pass unnoticed.
    return [code](QDialog& d) {
        auto& f = dynamic_cast<handover::frmFlokkar&>(d);
        f.Flokkview->setCurrentItem(f.hnutur(code));
        click(f.OKButton);
    };
}

// A query window whose result has the columns "Heiti" and "Stærð", one row
// per value of "Stærð", the first row selected and "Stærð" clicked last;
// it is the window that offered the format menu.
struct QueryResult {
    // The values {"10", "20"} give the rows "Lína 1" with 10 and "Lína 2" with 20. The item text
    // fills "Heiti" and subitem 1 fills "Stærð".
    explicit QueryResult(const QStringList& values)
    {
        w = new reports::frmFyrirspurnir;
        grid::ListView& listi = *w->lstvutlistun;
        listi.AddColumnHeader(QStringLiteral("Heiti"), 2000);
        listi.AddColumnHeader(QStringLiteral("Stærð"), 1000);
        int n = 0;
        for (const QString& v : values)
            listi.Add(QString(), QStringLiteral("Lína %1").arg(++n))->SetSubItem(1, v);
        listi.SetSelectedItem(listi.Item(1));
        // gDalkur counts columns from 1 while subitems count from 0 with the item text as 0, so
        // column 2 here and SubItem(1) below are the same "Stærð" cells.
        w->gDalkur = 2;
        reports::gFyrirspurnGluggi = w;
    }
    // The window has no parent and belongs to this object. The QPointer turns null if the window
    // is destroyed earlier, and deleting null does nothing.
    ~QueryResult() { delete w.data(); }
    QStringList column() const
    {
        // List items are numbered from 1, hence the loop up to and including Count().
        QStringList texts;
        for (int i = 1; i <= w->lstvutlistun->Count(); ++i)
            texts << w->lstvutlistun->Item(i)->SubItem(1);
        return texts;
    }
    // The rows whose "Stærð" shows the total mark.
    QList<bool> marked() const
    {
        // One entry per row, true when the cell's text colour is exactly pure green; another shade
        // counts as unmarked.
        QList<bool> green;
        for (int i = 1; i <= w->lstvutlistun->Count(); ++i)
            green << (w->lstvutlistun->Item(i)->SubItemForeColor(1) == QColor(0, 255, 0));
        return green;
    }
    QPointer<reports::frmFyrirspurnir> w;
};

// Melavegur 3's connection records on the page of its valuation units, the
// three units 2012345, 2012346 and 2012350 selected.
properties::frmTengi* unitsOfMelavegur3()
{
    forms::open(forms::keys::SynaTengifaerslur, QStringLiteral("Melavegur 3"), QStringLiteral("100345"),
                QStringLiteral("L100345"));
    // Opening goes by key, so the window is fetched afterwards through its type; null means it did
    // not load, and callers check the result before using it.
    auto* w = forms::loadedInstance<properties::frmTengi>();
    if (!w)
        return nullptr;
    w->tabLod->setCurrentIndex(1);
    grid::SpreadGrid& g = *w->sprFaste;
    // GetText takes column, then row, both from 1. Finding 2012350 in row 3 proves the units are
    // loaded in the expected order before they are selected; otherwise the caller gets null.
    if (g.GetText(1, 3) != QLatin1String("2012350"))
        return nullptr;
    // The model counts from 0 and takes row, then column: (0, 0) to (2, 0) is column 1 of grid
    // rows 1 to 3. The Select flag adds to a selection already there instead of replacing it.
    g.selectionModel()->select(QItemSelection(g.model()->index(0, 0), g.model()->index(2, 0)),
                               QItemSelectionModel::Select);
    return w;
}

// Every text a dialog shows: its caption, labels, buttons and frames.
QStringList visibleTexts(QDialog& d)
{
    // Visibility holds only while the dialog is on screen, so this must be called from an answerer
    // action before the dialog is closed. Texts keep their shortcut ampersands, and the expected
    // values are written with them.
    QStringList texts{d.windowTitle()};
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            texts << l->text();
    // QAbstractButton takes in check boxes, radio buttons and tool buttons as well as push
    // buttons.
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            texts << b->text();
    for (QGroupBox* g : d.findChildren<QGroupBox*>())
        if (g->isVisible())
            texts << g->title();
    return texts;
}

// Answers the colour dialog with `colour`, or cancels it when invalid.
DialogAnswerer::Action answerColour(const QColor& colour)
{
    return [colour](QDialog& d) {
        auto& c = dynamic_cast<QColorDialog&>(d);
        // A default-made QColor is invalid, so answerColour(QColor()) is the way to ask for a
        // cancel.
        if (!colour.isValid()) {
            c.reject();
            return;
        }
        // The colour has to be current before accept, because accepting is what turns the current
        // colour into the dialog's result.
        c.setCurrentColor(colour);
        c.accept();
    };
}

} // namespace

// Qt Test calls the private slots as tests in the order declared. A slot ending in _data fills a
// table, and the test of the same name runs once per row. The class has no fields: clients,
// windows and recorders are locals of each test, and what they share lies in the globals of the
// core, records, reports and forms code.
class TestMenuCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each data row, also after a failed one, so no launch recorder
    // outlives the test that set it.
    void cleanup() { forms::setLaunchHandler({}); }

    // Every pop-up command acts on the list that opened the menu: the
    // merge-search list frmVLand2 on L100350 while the parcel list keeps
    // L100345, and the parcel list again after it.
    void popupActsOnTheOfferingList()
    {
        SampleClient client;
        QVERIFY(client.start());
        // workingParcels takes the variable by reference and fills in the grid row of L100345,
        // which the later pop-up clicks aim at.
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        QStringList uppruni;
        // The opener is replaced by a recorder, so the command opens no window and its two
        // arguments can be compared as one text, such as "100350|L100350".
        forms::setOpener(forms::keys::PrentaUpprunaLandeignar, [&uppruni](QString lykill, QString birt) {
            uppruni << lykill + QLatin1Char('|') + birt;
        });

        parcels::frmVLand2& leit = forms::instance<parcels::frmVLand2>();
        // L100345 goes into row 1 and L100350 into row 2, told apart by the last digit. Having
        // both in the chooser means a command that took the first row, or the other list's parcel,
        // would give 100345 and fail.
        for (const QString& landnr : {QStringLiteral("100345"), QStringLiteral("100350")})
            leit.sprLand->setRowText(landnr.endsWith(u'5') ? 1 : 2,
                                     QStringLiteral("1000-01;Reykjavík;;L%1;Melavegur;;L;850,0;m²;;10;"
                                                    "Einbýlishús;;;;;;%1")
                                         .arg(landnr));
        leit.show();
        QMenu* popup = client.mat->findChild<QMenu*>(QStringLiteral("mnuAfhendingar"));
        QVERIFY(popup);
        // Goes the user's way: press the right button on row 2, wait for the menu, click the item.
        // The waiting checks keep the event loop running until the menu has opened or closed.
        const auto fromChooser = [&](const char* item) {
            QTest::mousePress(leit.sprLand->viewport(), Qt::RightButton, {},
                              cellCentre(*leit.sprLand, 2, parcels::colHeiti));
            QTRY_VERIFY(popup->isVisible());
            QAction* a = client.mat->findChild<QAction*>(QLatin1String(item));
            QVERIFY(a && a->isVisible() && a->isEnabled());
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
            QTRY_VERIFY(!popup->isVisible());
        };

        // The parcel list still stands on L100345 at this point, so an answer of 100350 can come
        // only from the chooser's own row.
        fromChooser("mnuuppruni");
        QCOMPARE(uppruni, QStringList{QStringLiteral("100350|L100350")});

        // Cleared so that the comparison below sees only what this one command sends.
        client.srv.clearReceived();
        client.answerer.pushClick(QStringLiteral("Í &lagi"));
        fromChooser("mnuAthVinnugrunn");
        QCOMPARE(sent(client.srv, 520), QStringList{QStringLiteral("520 100350;")});
        // An empty queue proves that the message box was really shown and used up its answer.
        QCOMPARE(client.answerer.pending(), 0);

        // The parcel list opens it next, the chooser still loaded: its row.
        client.srv.clearReceived();
        // Same command, other list: the chooser offered the menu last time, and its parcel must
        // not stick.
        QVERIFY(choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuAthVinnugrunn")));
        QCOMPARE(sent(client.srv, 520), QStringList{QStringLiteral("520 100345;")});
        QVERIFY(choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuuppruni")));
        QCOMPARE(uppruni.last(), QStringLiteral("100345|L100345"));
    }

    // "Setja í biðskrá sýsla" on L100345: the class picked, request 876 and
    // the message of its answer.
    void queue_data()
    {
        // The answer is the tail of a server rule; queue() puts "request 876 any" in front of it.
        // The expected text is compared with the last dialog shown.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("icon");
        // The icon column also steers the test: the rows with 4 end after one message box, the row
        // with 3 after two.
        QTest::newRow("queued") << " status 0\n"
                                << "Landeign 100345 sett í biðskrá sýslumanns" << 4;
        QTest::newRow("already held") << " error 88\n"
                                      << "Landeign þegar í vinnugrunni" << 4;
        // After the sender's own text of the server error.
        QTest::newRow("refused") << " error 239\n"
                                 << "Villa við að setja landeign í biðskrá sýslumanns" << 3;
    }

    void queue()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(int, icon);
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        QVERIFY(workingParcels(row));
        // The rule is completed here, for example to "request 876 any" followed by " error 88".
        QVERIFY(client.srv.script(QStringLiteral("request 876 any\n") + answer));
        client.srv.clearReceived();
        client.answerer.clear();
        client.answerer.push(pickClass(QStringLiteral("ESK")));
        // Two box answers are queued for every row, since a refused request shows the server error
        // first and the command's own message after it.
        for (int i = 0; i < 2; ++i)
            client.answerer.pushClick(QStringLiteral("Í &lagi"));
        trigger(*client.mat, "mnuBaetaIBidskra");
        // Exactly one 876 must go out, for parcel 100345 with the picked class code ESK as its
        // last field.
        QCOMPARE(sent(client.srv, 876), QStringList{QStringLiteral("876 100345;312;ESK;")});
        QVERIFY(!client.answerer.shown().isEmpty());
        const DialogAnswerer::Shown& last = client.answerer.shown().last();
        QCOMPARE(last.text, shown);
        QCOMPARE(last.icon, icon);
        // The picker must be unloaded by now, not just hidden, so that the next use starts afresh.
        QVERIFY(!forms::loadedInstance<handover::frmFlokkar>());
        // With one box shown, one of the two answers is left over. It is counted and then taken
        // back, so the queue ends empty.
        if (icon == 4) {
            QCOMPARE(client.answerer.pending(), 1);
            client.answerer.takeBackLast();
        }
    }

    // A class without a code asks again; Cancel ends with nothing sent. A
    // picker with no classes at all ends the command as Cancel does.
    void queueWithoutAClassSendsNothing()
    {
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        QVERIFY(workingParcels(row));
        // The second row has an empty first field, where ESK-like codes stand otherwise. The
        // answer below picks it as the first child of the first node.
        QVERIFY(client.srv.script(QStringLiteral("request 752 \"\"\n  row 20;Eignaskipti;20;-1;\n"
                                                 "  row ;Óflokkað;21;1;\n")));
        client.srv.clearReceived();
        // Choosing the node without a code and pressing OK brings up the question whether to
        // choose again, which the queued "Hætta við" then answers.
        client.answerer.push([](QDialog& d) {
            auto& f = dynamic_cast<handover::frmFlokkar&>(d);
            f.Flokkview->setCurrentItem(f.Flokkview->topLevelItem(0)->child(0));
            click(f.OKButton);
        });
        client.answerer.pushClick(QStringLiteral("Hætta við"));
        trigger(*client.mat, "mnuBaetaIBidskra");
        QCOMPARE(messages(client.answerer),
                 QStringList{QStringLiteral("Ekki leyfilegur flokkur valinn. Velja aftur?")});
        QVERIFY(sent(client.srv, 876).isEmpty());
        QVERIFY(!forms::loadedInstance<handover::frmFlokkar>());

        // The same request is scripted again, now with a status and no rows, so the picker has
        // nothing to offer.
        QVERIFY(client.srv.script(QStringLiteral("request 752 \"\"\n  status 0\n")));
        // Also empties the list of dialogs shown; the check after the trigger then speaks for the
        // second run alone.
        client.answerer.clear();
        trigger(*client.mat, "mnuBaetaIBidskra");
        QVERIFY(client.answerer.shown().isEmpty());
        QVERIFY(sent(client.srv, 876).isEmpty());
    }

    // The user as the parcel's origin party is asked first; "Nei" opens
    // nothing.
    void rejectionByTheOriginPartyAsksFirst()
    {
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        QVERIFY(workingParcels(row));
        // This reply to request 520 is what makes the command ask; the queued "Nei" must then stop
        // it before frmAfhenda is loaded.
        QVERIFY(client.srv.script(QStringLiteral("request 520 \"100345;\"\n  row 312;x;W;312;0;\n")));
        client.answerer.pushClick(No);
        trigger(*client.mat, "mnuFravisa");
        QCOMPARE(messages(client.answerer),
                 QStringList{QStringLiteral("Þú ert upprunaaðli ætlar þú samt að frávísa?")});
        QVERIFY(!forms::loadedInstance<handover::frmAfhenda>());
    }

    // The aerial photo, the drawings and the document web of L100345: what
    // the launcher is asked to open, or the message instead.
    void webPages_data()
    {
        // In each row, an empty browser leaves the setting untouched, empty rules leave the sample
        // world's answers, and empty opened or message fields mean that nothing is launched or
        // said.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");

        // With no rule added, the number in the expected address, 4011234, comes from the sample
        // world's own reply.
        QTest::newRow("photo, working database") << "mnuLoftmynd"
                                                 << ""
                                                 << ""
                                                 << "https://loftmyndir.korvale.example/skoda?4011234"
                                                 << "";
        // Request 654 fails with status 100, so the number comes from request 189 instead: 4011299
        // rather than 4011234. With Edge chosen, the address gets that browser's scheme in front.
        QTest::newRow("photo, refused there: the register's")
            << "mnuLoftmynd"
            << "Edge"
            << "request 654 match ^100345\n  status 100\nrequest 189 \"100345;\"\n  row 4011299;Melavegur 3\n"
            << "microsoft-edge:https://loftmyndir.korvale.example/skoda?4011299"
            << "";
        // A good status without a row counts as not found too, and the lookup goes on to request
        // 189 just as after an error.
        QTest::newRow("photo, a reply without a row")
            << "mnuLoftmynd"
            << ""
            << "request 654 match ^100345\n  status 0\nrequest 189 \"100345;\"\n  row 4011299;Melavegur 3\n"
            << "https://loftmyndir.korvale.example/skoda?4011299"
            << "";
        // Both replies carry the number 0. That is taken as no number at all, so a message is
        // shown and nothing is opened.
        QTest::newRow("photo, found nowhere")
            << "mnuLoftmynd"
            << ""
            << "request 654 match ^100345\n  row 0\nrequest 189 \"100345;\"\n  row 0\n"
            << ""
            << "Heitisnúmer finnst ekki";
        // CHROME stands for the path of the program file, which is known only once the test has
        // made its temporary folder.
        QTest::newRow("photo, Chrome") << "mnuLoftmynd"
                                       << "Chrome"
                                       << ""
                                       << "CHROME https://loftmyndir.korvale.example/skoda?4011234"
                                       << "";
        QTest::newRow("drawings") << "mnuSaekjaTeikn"
                                  << ""
                                  << ""
                                  << "https://teikningar.korvale.example/100345sveitarfelag"
                                  << "";
        // The pattern covers any four digits followed by ";1;", for example "0000;1;". The reply
        // holds no value, so no address can be built.
        QTest::newRow("drawings, no setting") << "mnuSaekjaTeikn"
                                              << ""
                                              << "request 458 match ^[0-9]{4};1;$\n  status 0\n"
                                              << ""
                                              << "Gat ekki sótt teikningar";
        // Chrome is set here as well, yet the address is expected without a program in front: the
        // browser setting does not touch this command.
        QTest::newRow("document web")
            << "mnuSkodaVidhengi"
            << "Chrome"
            << ""
            << "https://skjalasafn.korvale.example/leita.aspx?searchItem=2&searchValue=100345"
            << "";
    }

    void webPages()
    {
        QFETCH(QString, item);
        QFETCH(QString, browser);
        QFETCH(QString, rules);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        QVERIFY(workingParcels(row));
        if (!rules.isEmpty())
            QVERIFY(client.srv.script(rules));
        // Chrome only under the 32-bit program folder.
        QTemporaryDir folders;
        // The folder tree copies Chrome's usual place below the program folder, because the lookup
        // goes by path.
        const QString x86 = folders.path() + QStringLiteral("/x86");
        QVERIFY(QDir().mkpath(x86 + QStringLiteral("/Google/Chrome/Application")));
        const QString chrome = x86 + QStringLiteral("/Google/Chrome/Application/chrome.exe");
        // One byte is enough: the file has to exist, and it is not run, since the launch is only
        // recorded.
        QVERIFY(writeTextFile(chrome, "x"));
        // The first program folder points to a path that was not created, so finding Chrome proves
        // that the 32-bit folder is searched too.
        qputenv("ProgramFiles", QFile::encodeName(folders.path() + QStringLiteral("/none")));
        qputenv("ProgramFiles(x86)", QFile::encodeName(x86));
        if (!browser.isEmpty())
            core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Vafri"), browser);
        if (!message.isEmpty())
            client.answerer.pushClick(QStringLiteral("Í &lagi"));
        Launches launches;
        trigger(*client.mat, qPrintable(item));
        // Puts the real path in place of the mark, giving "path address" as Launches joins it;
        // rows without the mark stay unchanged.
        opened.replace(QStringLiteral("CHROME"), chrome);
        QCOMPARE(launches.started, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(messages(client.answerer), message.isEmpty() ? QStringList() : QStringList{message});
        // The environment belongs to the whole process; without this, later tests would look for
        // programs in a folder deleted at the end of this one.
        qunsetenv("ProgramFiles");
        qunsetenv("ProgramFiles(x86)");
    }

    // Chrome in neither program folder nor on the path: said, nothing opened.
    void chromeMissing()
    {
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        QVERIFY(workingParcels(row));
        QTemporaryDir empty;
        // One empty folder serves as both program folders and as the search path, so a Chrome
        // installed on the test machine cannot be found.
        qputenv("ProgramFiles", QFile::encodeName(empty.path()));
        qputenv("ProgramFiles(x86)", QFile::encodeName(empty.path()));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(empty.path()));
        core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Vafri"), QStringLiteral("Chrome"));
        client.answerer.pushClick(QStringLiteral("Í &lagi"));
        Launches launches;
        trigger(*client.mat, "mnuLoftmynd");
        // The path is put back before the checks, because a failing check returns at once and
        // would leave the rest of the run with an empty one.
        qputenv("PATH", path);
        qunsetenv("ProgramFiles");
        qunsetenv("ProgramFiles(x86)");
        QVERIFY(launches.started.isEmpty());
        QCOMPARE(messages(client.answerer), QStringList{QStringLiteral("Fann ekki Chrome vafra")});
    }

    // "Samtala" marks the clicked column for totals and takes the mark off
    // again; "Nei" changes nothing.
    void totals()
    {
        WindowFixture fx;
        WithMat m;
        QueryResult q({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")});
        QAction* samtala = m.mat.findChild<QAction*>(QStringLiteral("mnuSamtala"));
        QVERIFY(samtala && samtala->isEnabled());
        const QList<bool> none{false, false, false};
        const QList<bool> all{true, true, true};
        // The steps build on each other and their order counts: the question asked depends on
        // whether the column is marked, which is what the step before left behind.
        const struct {
            QString answer;
            QString question;
            QList<bool> after;
        } steps[] = {
            {No, QStringLiteral("Setja samtölu á dálk Stærð"), none},
            {Yes, QStringLiteral("Setja samtölu á dálk Stærð"), all},
            {No, QStringLiteral("Taka samtölu af dálk Stærð"), all},
            {Yes, QStringLiteral("Taka samtölu af dálk Stærð"), none},
        };
        for (const auto& step : steps) {
            // Clears the earlier questions as well, so each step is compared with its own single
            // message.
            fx.answerer.clear();
            fx.answerer.pushClick(step.answer);
            samtala->trigger();
            QCOMPARE(messages(fx.answerer), QStringList{step.question});
            QCOMPARE(q.marked(), step.after);
        }
    }

    // "Þúsundir" groups the column's digits and takes the grouping off again,
    // with the decimals of row 2 (of row 1 when it is alone).
    void thousands_data()
    {
        // Numbers are written the Icelandic way, with a comma for decimals and dots between
        // thousands.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("grouped");
        // Row 2, "10,25", has two decimals and row 1 has two as well, so only the grouping dots
        // are new.
        QTest::newRow("back and forth")
            << QStringList{"1234567,50", "10,25"} << QStringList{"1.234.567,50", "10,25"};
        // Row 2 has two decimals, so the other rows are filled up to two: 12 becomes 12,00 and 3,5
        // becomes 3,50.
        QTest::newRow("decimals of row 2")
            << QStringList{"12", "12,75", "3,5"} << QStringList{"12,00", "12,75", "3,50"};
        // With no decimals in row 2, the others lose theirs by rounding, not by cutting: 1234,6
        // becomes 1.235.
        QTest::newRow("row 2 without decimals") << QStringList{"1234,6", "7"} << QStringList{"1.235", "7"};
        // Zero must stay a visible "0" and not turn into an empty cell.
        QTest::newRow("zero shows") << QStringList{"0", "1000"} << QStringList{"0", "1.000"};
        // There is no row 2 to look at, so the row's own single decimal is kept.
        QTest::newRow("one row") << QStringList{"1234,5"} << QStringList{"1.234,5"};
        // Text that is not a number passes through untouched and does not stop the rows after it
        // from being grouped.
        QTest::newRow("not a number kept") << QStringList{"abc", "1000"} << QStringList{"abc", "1.000"};
    }

    void thousands()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, grouped);
        WindowFixture fx;
        WithMat m;
        QueryResult q(values);
        QAction* thus = m.mat.findChild<QAction*>(QStringLiteral("mnuthus"));
        QVERIFY(thus && thus->isEnabled());
        thus->trigger();
        QCOMPARE(q.column(), grouped);
        // The tag "Þ" is on the cell while it is grouped and must be gone after the second run.
        QCOMPARE(q.w->lstvutlistun->Item(1)->SubItemTag(1), QStringLiteral("Þ"));
        thus->trigger();
        // The way back takes off the dots and nothing else. Rounding and added decimals stay, so
        // "12" ends as "12,00" and "1234,6" as "1235", not as they were at the start.
        QStringList plain = grouped;
        plain.replaceInStrings(QStringLiteral("."), QString());
        QCOMPARE(q.column(), plain);
        QVERIFY(q.w->lstvutlistun->Item(1)->SubItemTag(1).isEmpty());
    }

    // "Breyta staðfangi" on three units: a closed picker or "Nei" sends
    // nothing; "Já" stores the unit list, sends 889 and reloads the units of
    // frmTengi's parcel.
    void addressChange()
    {
        SampleClient client;
        QVERIFY(client.start());
        // Gives request 889 a plain success, so the "Já" round can run to its end.
        QVERIFY(client.srv.script(QStringLiteral("request 889 any\n  status 0\n")));
        properties::frmTengi* w = unitsOfMelavegur3();
        QVERIFY(w);
        // The current parcel is another one: the units' parcel counts.
        records::gValinLandeign.Landnr = QStringLiteral("100350");

        client.srv.clearReceived();
        // Escape closes the address picker without a choice. The one request allowed is the
        // picker's own 648, and it already names 100345 rather than the current parcel.
        client.answerer.pushKey(Qt::Key_Escape);
        trigger(*client.mat, "mnubreytastadfangi");
        QCOMPARE(client.srv.requestLines(), QStringList{QStringLiteral("648 100345;1;")});

        // The box shows each carriage return as a line break.
        const QString question = QStringLiteral(
            "Setja staðfang Melavegur 3a á eftirfarandi matseiningar:\n2012345  01 0101  Íbúð\n"
            "2012346  01 0102  Íbúð\n2012350  02 0101  Bílskúr");
        // "Nei" goes first, while nothing has been stored yet; the "Já" round then repeats the
        // same steps and goes on to the end.
        for (const QString& answer : {No, Yes}) {
            client.srv.clearReceived();
            client.answerer.clear();
            client.answerer.push(
                [](QDialog& d) { doubleClick(static_cast<search::frmLHeiti&>(d).lstHeiti, 1); });
            client.answerer.pushClick(answer);
            trigger(*client.mat, "mnubreytastadfangi");
            // The caption ends in a blank, which is compared too.
            QCOMPARE(client.answerer.shown().last().title, QStringLiteral("Setja staðfang "));
            // Blank space at either end is ignored, but the line breaks between the units must
            // match.
            QCOMPARE(client.answerer.shown().last().text.trimmed(), question.trimmed());
            // Checked for both answers: the picked address number stays in the global even when
            // the user then says "Nei".
            QCOMPARE(records::gValinnKodi.Kodi, 0);
            QCOMPARE(core::gValidHeitisnumer, QStringLiteral("4011240"));
            if (answer == No) {
                QCOMPARE(client.srv.requestLines(), QStringList{QStringLiteral("648 100345;1;")});
                continue;
            }
            // The unit numbers travel in request 787, each followed by "#". Request 889 carries
            // only the new address number, so the list has to be stored for it.
            QCOMPARE(sent(client.srv, 787),
                     QStringList{QStringLiteral("787 1;24;2012345#2012346#2012350#;")});
            QCOMPARE(sent(client.srv, 889), QStringList{QStringLiteral("889 4011240;")});
            // Must come before the next line, because first() on an empty list is not allowed.
            QVERIFY(!sent(client.srv, 328).isEmpty());
            QCOMPARE(sent(client.srv, 328).first(), QStringLiteral("328 100345"));
        }
    }

    // "Eyða matseiningum": the deletion window gets the three selected
    // units, in grid order, under frmTengi's parcel.
    void unitDeletion()
    {
        SampleClient client;
        QVERIFY(client.start());
        properties::frmTengi* w = unitsOfMelavegur3();
        QVERIFY(w);
        // Filled inside the dialog action, because the deletion window's grid can be read only
        // while the window is up.
        QList<QStringList> rows;
        client.answerer.push([&rows](QDialog& d) {
            auto& e = dynamic_cast<properties::frmEydaFast&>(d);
            for (int r = 1; r <= e.Eydaspredd->MaxRows(); ++r)
                rows << QStringList{e.Eydaspredd->GetText(1, r), e.Eydaspredd->GetText(2, r),
                                    e.Eydaspredd->GetText(3, r)};
            QVERIFY(e.fraeydamatseiningum->isVisible());
            QVERIFY(!e.Frame2->isVisible());
            // Closes the window without deleting; the units are nevertheless expected to be read
            // again afterwards.
            e.reject();
        });
        // Opening the window has already sent 328, so the number of requests is noted here and
        // must grow by exactly one.
        const qsizetype lesid = sent(client.srv, 328).size();
        trigger(*client.mat, "mnuEydamatseiningum");
        const QList<QStringList> expected{{"2012345", "01 0101", "Íbúð"},
                                          {"2012346", "01 0102", "Íbúð"},
                                          {"2012350", "02 0101", "Bílskúr"}};
        QCOMPARE(rows, expected);
        QCOMPARE(records::gFasteignarLandnr, QStringLiteral("100345"));
        // Reading the units again must not throw the user back to the first page.
        QCOMPARE(w->tabLod->currentIndex(), 1);
        // The units tab is read anew once the deletion window has closed.
        QCOMPARE(sent(client.srv, 328).size(), lesid + 1);
        QCOMPARE(sent(client.srv, 328).last(), QStringLiteral("328 100345"));
    }

    // Both menus as data: each item of this client's own commands on the
    // sample world, with the first request it sends and the first window or
    // message it shows.
    void bothMenus_data()
    {
        // The source names the window to set up: "parcels", "units" or "query". An empty request
        // means that none is sent. The shown field is "form: title", or "frmBodBox: text" for a
        // message box, and is empty when no dialog comes up.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Ath. vinnugrunn") << "mnuAthVinnugrunn"
                                         << "parcels"
                                         << "520 100345;"
                                         << "";
        // Only the first request is compared: 311 goes out ahead of the picker, and 876 would
        // follow only after a class had been chosen.
        QTest::newRow("Setja í biðskrá sýsla") << "mnuBaetaIBidskra"
                                               << "parcels"
                                               << "311 100345;"
                                               << "frmFlokkar: Flokkun vinnugrunns aðgerðar";
        QTest::newRow("Frávísa landeign") << "mnuFravisa"
                                          << "parcels"
                                          << "520 100345;"
                                          << "frmAfhenda: Frávísa til upprunaaðila";
        QTest::newRow("Skoða loftmynd") << "mnuLoftmynd"
                                        << "parcels"
                                        << "654 100345;"
                                        << "";
        QTest::newRow("Sækja teikningar") << "mnuSaekjaTeikn"
                                          << "parcels"
                                          << "458 0000;1;"
                                          << "";
        QTest::newRow("Skoða viðhengi") << "mnuSkodaVidhengi"
                                        << "parcels"
                                        << "458 Skjalasafn;"
                                        << "";
        QTest::newRow("Breyta staðfangi") << "mnubreytastadfangi"
                                          << "units"
                                          << "648 100345;1;"
                                          << "frmLHeiti: Leita að heiti";
        QTest::newRow("Eyða matseiningum") << "mnuEydamatseiningum"
                                           << "units"
                                           << "328 100345"
                                           << "frmEydaFast: Eyða matseiningu";
        // The two format commands work on rows already in the list, so no request is expected of
        // them.
        QTest::newRow("Samtala") << "mnuSamtala"
                                 << "query"
                                 << ""
                                 << "frmBodBox: Setja samtölu á dálk Stærð";
        QTest::newRow("Þúsundir") << "mnuthus"
                                  << "query"
                                  << ""
                                  << "";
    }

    void bothMenus()
    {
        QFETCH(QString, item);
        QFETCH(QString, source);
        QFETCH(QString, request);
        QFETCH(QString, shown);
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        // The query window is needed for some rows only but must live to the end of the test.
        // Building it in place avoids a copy, whose destructor would delete the same window.
        std::optional<QueryResult> query;
        if (source == QLatin1String("parcels"))
            QVERIFY(workingParcels(row));
        else if (source == QLatin1String("units"))
            QVERIFY(unitsOfMelavegur3());
        else
            query.emplace(QStringList{QStringLiteral("10"), QStringLiteral("20")});
        // Setting up the windows has sent requests of its own; without clearing them, the first
        // line would not be the command's.
        client.srv.clearReceived();
        client.answerer.clear();
        // More answers than a row needs: each rejects whatever dialog comes, so the command ends
        // without changing anything.
        for (int i = 0; i < 3; ++i)
            client.answerer.push([](QDialog& d) { d.reject(); });
        Launches launches;
        trigger(*client.mat, qPrintable(item));
        const QStringList lines = client.srv.requestLines();
        QCOMPARE(lines.isEmpty() ? QString() : lines.first(), request);
        QString first;
        if (!client.answerer.shown().isEmpty()) {
            const DialogAnswerer::Shown& d = client.answerer.shown().first();
            // Message boxes are told apart by their text, other windows by their caption.
            first = d.form + QStringLiteral(": ") + (d.form == QLatin1String("frmBodBox") ? d.text : d.title);
        }
        QCOMPARE(first, shown);
    }

    // With no window open, "&Prenta" of "&Skrár" and the tool bar's print
    // button say in one box, in words, that there is nothing to print; no
    // item of the menu bar shows the error box with its number.
    void nothingOpen_data()
    {
        QTest::addColumn<QString>("item");      // a menu bar item; "Command3D1" the print button
        QTest::addColumn<QStringList>("boxes"); // the message boxes shown; "*" any
        const QStringList nothing{QStringLiteral("Ekkert að prenta: enginn gluggi er opinn")};
        QTest::newRow("mnuPrint") << QStringLiteral("mnuPrint") << nothing;
        QTest::newRow("print button") << QStringLiteral("Command3D1") << nothing;
        // Collects the names of the top-level menus first, because an item names its parent only
        // by text.
        QSet<QString> bar;
        for (const shell::Command& c : shell::commands())
            if (c.kind == shell::Command::Kind::Menu && !c.parent)
                bar.insert(QString::fromUtf8(c.name));
        // Takes the available items that have no parent or hang directly under a top-level menu;
        // items of deeper menus are left out. As the rows come from the command table, a command
        // added there is tested without a change here. mnuPrint is skipped because it has its own
        // row with an exact text.
        for (const shell::Command& c : shell::commands()) {
            const QString name = QString::fromUtf8(c.name);
            if (c.kind == shell::Command::Kind::Item && name != QLatin1String("mnuPrint") &&
                (!c.parent || bar.contains(QString::fromUtf8(c.parent))) && shell::commandAvailable(c))
                QTest::newRow(c.name) << name << QStringList{QStringLiteral("*")};
        }
    }
    void nothingOpen()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, boxes);
        SampleClient client;
        QVERIFY(client.start());
        // Makes the main window the active one without relying on the desktop to give it focus.
        QApplication::setActiveWindow(&*client.mat);
        // The search window the start-up opened is closed as the user closes it.
        QVERIFY(chooseMenuItem(*client.mat, client.mat->findChild<QMenu*>(QStringLiteral("mnugs")),
                               menuItem(*client.mat, QStringLiteral("mnugs"), QStringLiteral("&Loka"))));
        // The premise of the whole test: with a child window still active, printing would have
        // something to work on.
        QCOMPARE(forms::activeChildWindow(&*client.mat), nullptr);
        client.answerer.clear();
        // Whatever dialog an item opens is closed again.
        for (int i = 0; i < 4; ++i)
            client.answerer.push([](QDialog& d) { d.reject(); });
        // Catches launches, so that an item which opens an address is recorded by the test's
        // handler.
        Launches launches;
        if (item == QLatin1String("Command3D1")) {
            click(client.mat->Command3D1[0]);
        } else if (item == QLatin1String("mnuPrint")) {
            QVERIFY(chooseMenuItem(*client.mat, client.mat->findChild<QMenu*>(QStringLiteral("mnugs")),
                                   client.mat->findChild<QAction*>(item)));
        } else {
            trigger(*client.mat, qPrintable(item));
        }
        // An error box is known by its form name or by a text that begins with "Villa: ". Either
        // one fails the row, also in rows marked "*", where other boxes are not compared.
        for (const DialogAnswerer::Shown& d : client.answerer.shown())
            QVERIFY2(d.form != QLatin1String("villubox") && !d.text.startsWith(QLatin1String("Villa: ")),
                     qPrintable(d.form + QStringLiteral(": ") + d.text));
        if (boxes != QStringList{QStringLiteral("*")})
            QCOMPARE(messages(client.answerer), boxes);
    }

    // The road from the parcel list: "Vinnugögn", the right button on
    // Melavegur 3, "Skoða loftmynd": the aerial photo in the browser.
    void roadAerialPhoto()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        Launches launches;
        QVERIFY(choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuLoftmynd")));
        QCOMPARE(launches.started,
                 QStringList{QStringLiteral("https://loftmyndir.korvale.example/skoda?4011234")});
    }

    // The road from a query result: "Eignir í sveitarfélagi" from the report
    // menu, "Sækja gögn", a click on the heading "Stærð", the right button
    // on a row, "Samtala" and "Þúsundir".
    void roadQueryFormat()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        QMenu* skrar = client.mat->findChild<QMenu*>(QStringLiteral("mnugs"));
        QAction* eignir = nullptr;
        // This item is found by its visible text, just as the user would find it, not by an object
        // name.
        for (QAction* a : skrar->actions())
            if (a->text() == u"Eignir í sveitarfélagi")
                eignir = a;
        QVERIFY(eignir && eignir->isEnabled());
        QMenuBar* bar = client.mat->menuBar();
        // Opens the menu by a click on its title in the bar; the item's position is asked for only
        // once the menu is visible.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(skrar->menuAction()).center());
        QTRY_VERIFY(skrar->isVisible());
        QTest::mouseClick(skrar, Qt::LeftButton, {}, skrar->actionGeometry(eignir).center());
        QTRY_VERIFY(!skrar->isVisible());
        reports::frmFyrirspurnir* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<reports::frmFyrirspurnir>()) != nullptr);
        auto* svaedi = w->findChild<QComboBox*>(QStringLiteral("Gildi1"));
        svaedi->setCurrentIndex(svaedi->findText(QStringLiteral("0000: Reykjavíkurborg")));
        w->findChild<QComboBox*>(QStringLiteral("Gildi2"))->setCurrentIndex(0);
        click(w->cmdSaekja);
        grid::ListView& listi = *w->lstvutlistun;
        // Row 2 is read further down, so the query has to bring more than a row or two.
        QVERIFY(listi.Count() > 2);
        // Header columns count from 1. 0 means not found, and 1 would be the item text, which has
        // no subitem; hence the check for more than 1 after the loop.
        int staerd = 0;
        for (int c = 1; c <= listi.ColumnHeaderCount(); ++c)
            if (listi.ColumnHeaderAt(c).Text == u"Stærð")
                staerd = c;
        QVERIFY(staerd > 1);
        QHeaderView* haus = listi.header();
        // Clicks the middle of the heading. The header counts its sections from 0, so column 3
        // would be section 2.
        QTest::mouseClick(
            haus->viewport(), Qt::LeftButton, {},
            QPoint(haus->sectionViewportPosition(staerd - 1) + haus->sectionSize(staerd - 1) / 2,
                   haus->height() / 2));
        QCOMPARE(w->gDalkur, staerd);
        // The centre of row 1 serves for the left click that selects the row and for each right
        // click afterwards.
        const QPoint lina = listi.visualItemRect(listi.Item(1)).center();
        QTest::mouseClick(listi.viewport(), Qt::LeftButton, {}, lina);
        QMenu* snid = client.mat->findChild<QMenu*>(QStringLiteral("mnusnið"));
        const auto choose = [&](const char* item) {
            QTest::mousePress(listi.viewport(), Qt::RightButton, {}, lina);
            QTRY_VERIFY(snid->isVisible());
            QAction* a = client.mat->findChild<QAction*>(QLatin1String(item));
            QTest::mouseClick(snid, Qt::LeftButton, {}, snid->actionGeometry(a).center());
            QTRY_VERIFY(!snid->isVisible());
        };
        client.answerer.pushClick(Yes);
        choose("mnuSamtala");
        QCOMPARE(messages(client.answerer).last(), QStringLiteral("Setja samtölu á dálk Stærð"));
        // Row 2 is looked at although row 1 was clicked, which shows that the mark goes to the
        // whole column.
        QCOMPARE(listi.Item(2)->SubItemForeColor(staerd - 1), QColor(0, 255, 0));
        // Kept before the grouping; with the dots removed from both texts, digits and decimals
        // must be the same as before.
        const QString adur = listi.Item(1)->SubItem(staerd - 1);
        choose("mnuthus");
        QCOMPARE(listi.Item(1)->SubItemTag(staerd - 1), QStringLiteral("Þ"));
        QCOMPARE(QString(listi.Item(1)->SubItem(staerd - 1)).remove(u'.'), QString(adur).remove(u'.'));
        saveScreenshot(*w, QStringLiteral("query-totals-thousands.png"));
    }

    // The road from the connection records: Melavegur 3's units selected,
    // the right button in column 1, "Breyta staðfangi", Melavegur 3a, "Já".
    void roadAddressChange()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        properties::frmTengi* w = unitsOfMelavegur3();
        QVERIFY(w);
        w->activateWindow();
        // The menu and its item have similar names: "mnubreytastafang" is the pop-up,
        // "mnubreytastadfangi" the command in it.
        QMenu* popup = client.mat->findChild<QMenu*>(QStringLiteral("mnubreytastafang"));
        QVERIFY(popup);
        // Row 2, column 1 lies inside the three selected rows, so the command is offered on the
        // selection.
        QTest::mousePress(w->sprFaste->viewport(), Qt::RightButton, {}, cellCentre(*w->sprFaste, 2, 1));
        QTRY_VERIFY(popup->isVisible());
        QAction* breyta = client.mat->findChild<QAction*>(QStringLiteral("mnubreytastadfangi"));
        QVERIFY(breyta && breyta->isEnabled());
        client.srv.clearReceived();
        // The answers wait in the queue before the click that runs the command: first the double
        // click on the first address, then "Já" to the question.
        client.answerer.push([](QDialog& d) { doubleClick(static_cast<search::frmLHeiti&>(d).lstHeiti, 1); });
        client.answerer.pushClick(Yes);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(breyta).center());
        QTRY_VERIFY(!popup->isVisible());
        QTRY_COMPARE(sent(client.srv, 889), QStringList{QStringLiteral("889 4011240;")});
    }

    // The colour dialog and the system's printer dialog speak Icelandic: each
    // text of Qt's own is shown in ours, and none of the English ones is left.
    void dialogTexts_data()
    {
        // The english column is Qt's own text, which must be gone; the icelandic one must be
        // there. Both are compared whole, ampersand included.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("icelandic");
        QTest::newRow("basic") << "mnuBackColor"
                               << "&Basic colors"
                               << "&Grunnlitir";
        QTest::newRow("custom") << "mnuBackColor"
                                << "&Custom colors"
                                << "&Sérsniðnir litir";
        // Some rows go through mnuShadowColor, so both colour commands have their dialog looked
        // at.
        QTest::newRow("add") << "mnuShadowColor"
                             << "&Add to Custom Colors"
                             << "&Bæta við sérsniðna liti";
        QTest::newRow("pick") << "mnuBackColor"
                              << "&Pick Screen Color"
                              << "&Velja lit af skjá";
        QTest::newRow("hue") << "mnuBackColor"
                             << "Hu&e:"
                             << "Lit&blær:";
        QTest::newRow("red") << "mnuBackColor"
                             << "&Red:"
                             << "&Rauður:";
        QTest::newRow("green") << "mnuBackColor"
                               << "&Green:"
                               << "Græ&nn:";
        QTest::newRow("blue") << "mnuBackColor"
                              << "Bl&ue:"
                              << "Bl&ár:";
        QTest::newRow("ok") << "mnuBackColor"
                            << "OK"
                            << "Í &lagi";
        QTest::newRow("cancel") << "mnuShadowColor"
                                << "Cancel"
                                << "Hætta við";
        QTest::newRow("caption") << "mnuBackColor"
                                 << "Select Color"
                                 << "Veldu lit";
        QTest::newRow("printer") << "mnuPrinter"
                                 << "Printer"
                                 << "Prentari";
        QTest::newRow("printer name") << "mnuPrinter"
                                      << "&Name:"
                                      << "&Heiti:";
        QTest::newRow("printer print") << "mnuPrinter"
                                       << "&Print"
                                       << "&Prenta";
        QTest::newRow("printer cancel") << "mnuPrinter"
                                        << "Cancel"
                                        << "Hætta við";
        QTest::newRow("printer options") << "mnuPrinter"
                                         << "&Options >>"
                                         << "&Valkostir >>";
        QTest::newRow("printer file") << "mnuPrinter"
                                      << "Output &file:"
                                      << "Úttaks&skrá:";
        // This is the caption, without an ampersand, and so a different text from the button
        // "&Print" above.
        QTest::newRow("printer caption") << "mnuPrinter"
                                         << "Print"
                                         << "Prenta";
    }

    void dialogTexts()
    {
        QFETCH(QString, item);
        QFETCH(QString, english);
        QFETCH(QString, icelandic);
        SampleClient client;
        QVERIFY(client.start());
        // A made-up printer lets the printer dialog open on a machine that has none installed.
        grid::setInstalledPrintersForTests(QStringList{QStringLiteral("Prentari 1")});
        QStringList texts;
        // The printer setup comes before the printer dialog.
        for (int i = 0; i < 2; ++i)
            client.answerer.push([&texts, item](QDialog& d) {
                // The print dialog is known by its class name through inherits, which also matches
                // classes derived from it. Texts and picture are taken before the reject, while
                // the widgets are still visible.
                if (qobject_cast<QColorDialog*>(&d) || d.inherits("QPrintDialog")) {
                    texts = visibleTexts(d);
                    saveScreenshot(d, item + QStringLiteral("-dialog.png"));
                }
                d.reject();
            });
        client.mat->findChild<QAction*>(item)->trigger();
        // The override is process-wide and is lifted before the checks, which return at once when
        // they fail.
        grid::setInstalledPrintersForTests(std::nullopt);
        QVERIFY2(texts.contains(icelandic), qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.contains(english), qPrintable(texts.join(u'|')));
    }

    // "Litur á hnappalínu": the bar takes the colour chosen and the settings
    // keep it; a cancelled dialog keeps and saves the colour there was.
    void barColour()
    {
        WindowFixture fx;
        WithMat m;
        core::gBakgrunnslitur = 0x00C0C0C0;
        QAction* litur = m.mat.findChild<QAction*>(QStringLiteral("mnuBackColor"));
        // The first round cancels. The colour stays, but it is still written to the settings, as
        // the decimal 12632256, which is 0x00C0C0C0.
        fx.answerer.push(answerColour(QColor()));
        litur->trigger();
        QCOMPARE(core::gBakgrunnslitur, 0x00C0C0C0u);
        QCOMPARE(core::userSetting(QStringLiteral("Litir"), QStringLiteral("Back")),
                 QStringLiteral("12632256"));
        fx.answerer.push(answerColour(QColor(0x10, 0x20, 0x30)));
        litur->trigger();
        // Colours are held with red in the lowest byte: red 0x10, green 0x20 and blue 0x30 give
        // 0x00302010, stored as the decimal 3153936.
        QCOMPARE(core::gBakgrunnslitur, 0x00302010u);
        QCOMPARE(core::userSetting(QStringLiteral("Litir"), QStringLiteral("Back")),
                 QString::number(0x00302010));
        QCOMPARE(m.mat.PicToolBar->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    }

    // "Litur á dálkaskýringum": the headings of a grid open now and of one
    // opened later.
    void shadowColour()
    {
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        // Three different parts are used so that swapped red and blue would show: 0x40, 0x80, 0xC0
        // is held as 0x00C08040.
        client.answerer.push(answerColour(QColor(0x40, 0x80, 0xC0)));
        client.mat->findChild<QAction*>(QStringLiteral("mnuShadowColor"))->trigger();
        QCOMPARE(core::gSkuggalitur, 0x00C08040u);
        QCOMPARE(listi->sprLand->ShadowColor(), QColor(0x40, 0x80, 0xC0));
        // This window is first asked for after the change, so its grid must have picked up the
        // stored colour by itself.
        QCOMPARE(forms::instance<valuation::frmVMhl>().sprVMhl->ShadowColor(), QColor(0x40, 0x80, 0xC0));
    }

    // The tool bar's attachment picture opens the document web of the
    // parcel list's row.
    void attachmentPicture()
    {
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        QVERIFY(workingParcels(row));
        // The picture is shown by hand, so the click lands on a visible widget whatever state the
        // tool bar was in.
        client.mat->PicVidhengi->show();
        Launches launches;
        QTest::mouseClick(client.mat->PicVidhengi, Qt::LeftButton);
        QCOMPARE(launches.started,
                 QStringList{QStringLiteral(
                     "https://skjalasafn.korvale.example/leita.aspx?searchItem=2&searchValue=100345")});
    }

    // The document web's address from its setting.
    void documentWebAddress_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("address");
        // The scheme is recognised whatever its case and left as typed; only the query part is
        // added.
        QTest::newRow("http kept, any case") << "HTTP://x/?"
                                             << "HTTP://x/?searchItem=2&searchValue=100345";
        // Just the scheme name and its colon are put in front, with no slashes added: "x/?"
        // becomes "https:x/?" plus the query.
        QTest::newRow("no scheme") << "x/?"
                                   << "https:x/?searchItem=2&searchValue=100345";
        QTest::newRow("no setting") << ""
                                    << "https://skjalavefur.korvale.is/Skjalavefur/leita.aspx?"
                                       "searchItem=2&searchValue=100345";
    }

    void documentWebAddress()
    {
        QFETCH(QString, setting);
        QFETCH(QString, address);
        // The function needs just the setting and the parcel number, so it is called directly
        // without a client or window.
        QCOMPARE(shell::skjalasafnSlod(setting, QStringLiteral("100345")), address);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
