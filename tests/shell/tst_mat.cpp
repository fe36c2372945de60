/*
 * Tests the main window, its menus, bars and timers, and the version check, mostly against
 * scripted server replies. Tests that need a server or dialog answers build a WindowFixture,
 * others only a TestEnvironment. Replies and answers are set up before the action, because a modal
 * dialog runs inside the call under test and returns only when answered. Except in the shutdown
 * test, a Mat has shutDownOnClose turned off, so that closing it doesn't run the program's
 * shutdown. Afterwards the tests compare the requests received, the dialogs shown, the number of
 * program ends and the globals in core.
 */
#include "connector/connector.h"
#include "core/endprogram.h"
#include "core/mainpanels.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "shell/Mat.h"
#include "shell/frmPrt.h"
#include "shell/frmStillingar.h"
#include "shell/logo.h"
#include "shell/shellwindows.h"
#include "shell/toolbarpictures.h"
#include "shell/versioncheck.h"
#include "support/dialoganswerer.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

// The menu also holds other items and a separator, so report items are picked by object name.
// Hidden ones are left out, which makes the unused placeholder count as absent. The captions come
// in menu order.
QStringList reportCaptions(const shell::Mat& mat)
{
    QStringList out;
    for (QAction* a : mat.mnugs->actions())
        if (a->objectName() == QLatin1String("mnuReport") && a->isVisible())
            out << a->text();
    return out;
}

} // namespace

// There is no cleanup() slot: launch handlers, openers and the printer list are process-wide, so a
// test that sets one takes it back itself.
class TestMat : public QObject {
    Q_OBJECT
private slots:
    // Three report rows, one a duplicate number: two items, captioned from
    // field 2 of the last name row before the end marker.
    void reportMenuFromServer()
    {
        // Request 315 lists the numbers 10, 20 and 10 again; request 448 then asks for the name of
        // each. For 10, "Fyrsta" is replaced by "Eignaskýrsla", and the row after &&&& is ignored.
        WindowFixture fx(QStringLiteral(
            "request 315 \"KORVREPORT;\"\n row 10;Skýrsla A\n row 20;Skýrsla B\n row 10;Tvítekin\n"
            "request 448 \"10;\"\n row 10;Fyrsta;lýsing\n row 10;Eignaskýrsla;lýsing 2\n row &&&&\n row "
            "10;Eftir lok;x\n"
            "request 448 \"20;\"\n row 20;Önnur skýrsla;lýsing\n row &&&&\n"));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.StillaSkyrsluval();
        QCOMPARE(reportCaptions(mat), (QStringList{QStringLiteral("Eignaskýrsla"), QStringLiteral("Önnur skýrsla")}));
        QCOMPARE(mat.colSkyrslur()->count(), 2);
        // Item() counts from 1, and an entry keeps the whole name row, not just the caption.
        QCOMPARE(mat.colSkyrslur()->Item(1)->Gildi, QStringLiteral("10;Eignaskýrsla;lýsing 2"));
        // Three requests and not four: the repeated 10 is dropped before its name is asked for a
        // second time.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("315 KORVREPORT;"), QStringLiteral("448 10;"),
                              QStringLiteral("448 20;")}));
        // The items stand before the separator, in the reply's order.
        const QList<QAction*> all = mat.mnugs->actions();
        // Position of the separator "lina2". With two report items, the first stands at sep - 2
        // and the second at sep - 1.
        const qsizetype sep = std::find_if(all.begin(), all.end(), [](QAction* a) { return a->objectName() == "lina2"; }) - all.begin();
        QCOMPARE(all.at(sep - 1)->text(), QStringLiteral("Önnur skýrsla"));
        QCOMPARE(all.at(sep - 2)->text(), QStringLiteral("Eignaskýrsla"));
    }

    // A reply without rows leaves the single placeholder item in mnuReport, hidden but not
    // removed.
    void emptyReportListHidesEkkert()
    {
        WindowFixture fx(QStringLiteral("request 315 any\n"));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.StillaSkyrsluval();
        QVERIFY(reportCaptions(mat).isEmpty());
        QCOMPARE(mat.mnuReport.size(), 1);
        QVERIFY(!mat.mnuReport.first()->isVisible());
    }

    void taskCount_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // The count is the field before the semicolon, so "17;" is shown as "17".
        QTest::newRow("count") << QStringLiteral("row 17;") << QStringLiteral("17") << QString();
        // SQLCODE 100 means that no row was found. It therefore counts as zero tasks and brings no
        // message.
        QTest::newRow("none, error 100") << QStringLiteral("error 100") << QStringLiteral("0") << QString();
        // Any other code also shows "0" but brings a message box. The blanks after the number
        // belong to the expected text.
        QTest::newRow("other error") << QStringLiteral("error 239") << QStringLiteral("0")
                                     << QStringLiteral("Villa á samskiptum við gagnagrunn SQLCODE = 239     ");
    }

    // The task count goes straight through the connector, so it neither
    // clears the status panel nor resets the idle count.
    void taskCount()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        WindowFixture fx(QStringLiteral("request 445 \";\"\n ") + answer + '\n');
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.setStatusText(QStringLiteral("óbreytt"));
        // A value other than zero, so that a reset of the idle count would show in the comparison
        // below.
        core::gAdgerdarleysisMinutur = 4;
        if (!message.isEmpty())
            fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        mat.TeljaVerkefni();
        QCOMPARE(mat.lblVinnLiFj->text(), shown);
        QCOMPARE(fx.answerer.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().first().text, message);
        QCOMPARE(mat.statusText(), QStringLiteral("óbreytt"));
        QCOMPARE(core::gAdgerdarleysisMinutur, 4);
        QVERIFY(mat.idleTimerEnabled());
        QCOMPARE(fx.server.received().first().batch, 40);
    }

    // The server drops the connection instead of replying. The box then carries the connector's
    // own text, not the SQLCODE message, and the count falls back to "0".
    void taskCountConnectorFailureShowsItsMessage()
    {
        WindowFixture fx(QStringLiteral("request 445 any\n drop\n"));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        mat.TeljaVerkefni();
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().first().text, QStringLiteral("Tenging við miðlara rofnaði"));
        QCOMPARE(fx.answerer.shown().first().icon, 1);
        QCOMPARE(mat.lblVinnLiFj->text(), QStringLiteral("0"));
    }

    void versionRequestText()
    {
        TestEnvironment env;
        const QString text = shell::versionRequestText(QStringLiteral("KORVALE"), 105);
        QVERIFY2(text.startsWith(QStringLiteral("KORVALE;1;3;62;Korvale;shell_tst_mat;")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(";105;")));
        // The checked beginning holds six semicolons and the checked end two. A total of 8
        // therefore leaves exactly one field between them, whose content is not compared.
        QCOMPARE(text.count(';'), 8);
    }

    void versionCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("click");   // empty: no box expected
        QTest::addColumn<QString>("second");  // caption of the second button
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("opened");
        const QString web = QStringLiteral("https://dæmi.is/korvale.msi");
        // Status 0 means the version is current: even though the reply carries an address, no box
        // appears.
        QTest::newRow("current") << 0 << web << QString() << QString() << false << false;
        QTest::newRow("server error") << 100 << web << QString() << QString() << false << false;
        // A negative status makes the new version mandatory. The second button is then "Hætta",
        // and both buttons end the program.
        QTest::newRow("mandatory, Hætta") << -1 << web << QStringLiteral("Hætta") << QStringLiteral("Hætta") << true << false;
        QTest::newRow("mandatory, Sækja") << -1 << web << QStringLiteral("Sækja") << QStringLiteral("Hætta") << true << true;
        // A positive status below 100 offers the version as optional. "Halda áfram" lets the
        // program go on, while "Sækja" opens the address and ends it.
        QTest::newRow("optional, Halda áfram") << 5 << web << QStringLiteral("Halda áfram") << QStringLiteral("Halda áfram")
                                                << false << false;
        QTest::newRow("optional, Sækja") << 5 << web << QStringLiteral("Sækja") << QStringLiteral("Halda áfram") << true
                                          << true;
        // An address that is not a web address is never handed to the system.
        QTest::newRow("Sækja, a program") << -1 << QStringLiteral("C:\\\\forrit\\\\setup.exe") << QStringLiteral("Sækja")
                                           << QStringLiteral("Hætta") << true << false;
        // "Sækja" still ends the program here, but nothing is launched, because a file address is
        // not a web address.
        QTest::newRow("Sækja, file address") << 5 << QStringLiteral("file:///etc/passwd") << QStringLiteral("Sækja")
                                              << QStringLiteral("Halda áfram") << true << false;
    }

    void versionCheck()
    {
        QFETCH(int, status);
        QFETCH(QString, address);
        QFETCH(QString, click);
        QFETCH(QString, second);
        QFETCH(bool, ends);
        QFETCH(bool, opened);
        // Statuses from 100 up are scripted as a server error without a row. Lower ones become a
        // status line and a row with message and address, so 5 gives " status 5" followed by " row
        // Ný útgáfa er komin;" and the address.
        const QString answer = status >= 100 ? QStringLiteral(" error %1\n").arg(status)
                                             : QStringLiteral(" status %1\n row Ný útgáfa er komin;%2;\n").arg(status).arg(address);
        WindowFixture fx(QStringLiteral("request 657 any\n") + answer);
        QStringList launched;
        // Records the target instead of opening it. Returning 0 reports a successful launch; other
        // tests return -1 for a failed one.
        forms::setLaunchHandler([&](const forms::LaunchRequest& r) {
            launched << r.target;
            return 0;
        });
        if (!click.isEmpty())
            fx.answerer.pushClick(click);
        core::gInnskradNumer = 105;
        shell::AthugaUtgafu(QStringLiteral("KORVALE"));
        // Taken back before the comparisons: a failing QCOMPARE returns at once and would leave a
        // process-wide handler that refers to the local list.
        forms::setLaunchHandler({});
        QCOMPARE(fx.env.endCount(), ends ? 1 : 0);
        QCOMPARE(launched, opened ? QStringList{address} : QStringList());
        QCOMPARE(fx.server.received().first().batch, 1);
        if (!click.isEmpty()) {
            const DialogAnswerer::Shown& box = fx.answerer.shown().last();
            QCOMPARE(box.title, QStringLiteral("Nýrri útgáfa til"));
            QCOMPARE(box.text, QStringLiteral("Ný útgáfa er komin"));
            QCOMPARE(box.buttons, (QStringList{QStringLiteral("Sækja"), second}));
        } else {
            // A current version or a server error (100: no answer) says nothing.
            QVERIFY(fx.answerer.shown().isEmpty());
        }
    }

    void instructionLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("started");
        const QString a = QStringLiteral("https://leidbeiningar.example/korvale");
        QTest::newRow("default handler") << a << QString() << QStringList{a} << true;
        // For Edge the address gets the "microsoft-edge:" scheme in front, so the system hands it
        // to that browser and not to the default one.
        QTest::newRow("Edge") << a << QStringLiteral("Edge") << QStringList{QStringLiteral("microsoft-edge:") + a}
                              << true;
        // Without an address nothing is launched and no message appears, even though a browser is
        // chosen.
        QTest::newRow("no address") << QString() << QStringLiteral("Edge") << QStringList() << true;
        // Nothing can open it: the user is told, with the address.
        QTest::newRow("no handler") << a << QString() << QStringList{a} << false;
    }

    void instructionLink()
    {
        QFETCH(QString, address);
        QFETCH(QString, browser);
        QFETCH(QStringList, opened);
        QFETCH(bool, started);
        // An empty address is scripted as a reply without any row, not as a row with an empty
        // field.
        WindowFixture fx(QStringLiteral("request 458 \"Leidbeiningar;\"\n") +
                         (address.isEmpty() ? QString() : QStringLiteral(" row ") + address + '\n'));
        if (!started)
            fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        if (!browser.isEmpty())
            core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Vafri"), browser);
        QStringList launched;
        forms::setLaunchHandler([&](const forms::LaunchRequest& r) {
            launched << r.target;
            return started ? 0 : -1;
        });
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.lbleidbeiningarClick();
        forms::setLaunchHandler({});
        QCOMPARE(launched, opened);
        if (!started) {
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown().at(0).text, forms::notOpenedAddressText(opened.first()));
            QVERIFY(fx.answerer.shown().at(0).text.contains(opened.first()));
            QCOMPARE(fx.answerer.shown().at(0).icon, 4);
        } else {
            QVERIFY(fx.answerer.shown().isEmpty());
        }
    }

    // The menu items whose windows exist open them; the items of windows
    // still to come stay disabled.
    void menuCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("escape"); // each dialog left with Esc, not its close box
        QTest::newRow("Stilla prentara: setup, then the printer dialog")
            << QStringLiteral("mnuPrinter") << QStringList{QStringLiteral("frmPrt"), QStringLiteral("CMDialog1")}
            << false;
        // Esc is the setup window's cancel: no printer dialog after it.
        QTest::newRow("Stilla prentara, Esc: the setup alone")
            << QStringLiteral("mnuPrinter") << QStringList{QStringLiteral("frmPrt")} << true;
        QTest::newRow("Um") << QStringLiteral("mnuUm") << QStringList{QStringLiteral("frmUm")} << false;
        QTest::newRow("Loka with no child window")
            << QStringLiteral("mnuLoka") << QStringList{QStringLiteral("frmBodBox")} << false;
        // The dialog list is empty because a modeless window never reaches the answerer; the test
        // looks it up among the loaded windows instead.
        QTest::newRow("Stillingar: modeless") << QStringLiteral("mnustillingar") << QStringList() << false;
    }

    void menuCommands()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, escape);
        WindowFixture fx;
        shell::registerShellWindows();
        // A fixed list makes the printer windows behave the same whatever printers the machine
        // has.
        grid::setInstalledPrintersForTests(QStringList{QStringLiteral("Prentari 1")});
        for (int i = 0; i < dialogs.size(); ++i)
            fx.answerer.push([escape](QDialog& d) {
                // The two ways out differ for the printer setup: after reject() the printer dialog
                // still follows, after Esc it doesn't. The Esc rows must therefore send a real key
                // press.
                if (!escape) {
                    d.reject();
                    return;
                }
                // The key goes to the control with the focus, as a user's would, or to the dialog
                // itself when no control has it.
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
                QVERIFY(!d.isVisible());
            });
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        QAction* action = mat.findChild<QAction*>(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        QStringList shown;
        for (const DialogAnswerer::Shown& d : fx.answerer.shown())
            shown << d.form;
        QCOMPARE(shown, dialogs);
        if (item == QLatin1String("mnuLoka"))
            QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Allir gluggar lokaðir"));
        if (item == QLatin1String("mnustillingar")) {
            shell::frmStillingar* w = forms::loadedInstance<shell::frmStillingar>();
            QVERIFY(w && w->isVisible());
            forms::unloadWindow(w);
        }
        for (const char* later :
             {"mnuAfhend", "mnuBreyttBstig", "mnuStadaBstigs", "mnuEfni", "mnuLeitaAd", "mnuHelpOnHelp"})
            QVERIFY2(!mat.findChild<QAction*>(QLatin1String(later))->isEnabled(), later);
        // Takes the override away again, so that the fixed printer name doesn't reach later tests.
        grid::setInstalledPrintersForTests(std::nullopt);
        forms::clearOpeners();
    }

    // "Hnappa&lína" from the menu hides and shows the button bar.
    void buttonBarFromTheMenu()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        QAction* mnuLina = mat.findChild<QAction*>(QStringLiteral("mnuLina"));
        QVERIFY(mnuLina && mnuLina->isEnabled());
        // Triggering a checkable action flips its mark before the command runs. The command must
        // set the mark from the bar's state; flipping it once more would undo the change.
        mnuLina->trigger();
        QVERIFY(mat.PicToolBar->isHidden());
        QVERIFY(!mnuLina->isChecked());
        mnuLina->trigger();
        QVERIFY(!mat.PicToolBar->isHidden());
        QVERIFY(mnuLina->isChecked());
    }

    // The program's own picture is the icon of the main window and of its
    // child windows, not Qt's.
    void programIconOnEveryWindow()
    {
        TestEnvironment env;
        // QIcon has no comparison of its own, so the icons are compared as images drawn at 32 by
        // 32.
        const QImage logo = shell::programIcon().pixmap(32, 32).toImage();
        QVERIFY(!logo.isNull());
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        auto* child = new QWidget;
        child->setAttribute(Qt::WA_DeleteOnClose);
        forms::registerWindow(child);
        mat.showChild(child);
        QMdiSubWindow* sub = forms::subWindowOf(child);
        QVERIFY(sub);
        QCOMPARE(sub->windowIcon().pixmap(32, 32).toImage(), logo);
        QCOMPARE(mat.windowIcon().pixmap(32, 32).toImage(), logo);
        // A dialog without a parent has nothing to inherit from but the application, which shows
        // that the icon is set for the whole program.
        QDialog box;
        QCOMPARE(box.windowIcon().pixmap(32, 32).toImage(), logo);
        forms::unloadWindow(child);
    }

    // The toolbar shows the program's own pictures, each drawn once and
    // kept: a picture of each kind, none blank, none like another.
    void toolbarPicturesOfItsOwn()
    {
        using shell::ToolbarPicture;
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        // Listed by index in Command3D1, which is not the order on screen: index 0 prints the
        // table and index 1 is help, though help stands first.
        const ToolbarPicture buttons[] = {ToolbarPicture::PrintTable, ToolbarPicture::Help,
                                          ToolbarPicture::CloseWindow, ToolbarPicture::SearchWindow};
        QList<QImage> seen;
        for (int i = 0; i < 4; ++i) {
            const QSize size = mat.Command3D1[i]->iconSize();
            const QPixmap own = shell::toolbarPicture(buttons[i], size);
            // Equal cache keys mean that the second call returned the same pixmap and didn't draw
            // it again.
            QCOMPARE(shell::toolbarPicture(buttons[i], size).cacheKey(), own.cacheKey());
            const QImage image = mat.Command3D1[i]->icon().pixmap(size).toImage();
            QCOMPARE(image, own.toImage());
            seen << image;
        }
        // These two follow the four buttons, so the attachment picture is seen[4] and the task
        // picture seen[5].
        seen << mat.PicVidhengi->pixmap().toImage() << mat.picVerkefni->pixmap().toImage();
        QCOMPARE(seen[4], shell::toolbarPicture(ToolbarPicture::Attachment, mat.PicVidhengi->size()).toImage());
        for (int i = 0; i < seen.size(); ++i) {
            // Brought to a format with an alpha channel, so that the loop can tell drawn pixels
            // from transparent ones.
            const QImage image = seen[i].convertToFormat(QImage::Format_ARGB32);
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    inked += qAlpha(image.pixel(x, y)) > 0;
            // More than a tenth of the pixels must be drawn. At 24 by 24, which is 576 pixels, 58
            // are enough (580 > 576) and 57 are not.
            QVERIFY2(inked * 10 > image.width() * image.height(), qPrintable(QString::number(i)));
            // Compares only with earlier pictures, so each pair is checked once.
            for (int j = 0; j < i; ++j)
                QVERIFY(seen[i] != seen[j]);
        }
    }

    // The toolbar keeps its buttons in their order, each with its tip and
    // a picture.
    void toolbarButtonsInTheirPlaces_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tip");
        QTest::newRow("help") << 1 << QStringLiteral("Hjálpartakki.");
        QTest::newRow("print table") << 0 << QStringLiteral("Prenta töflu.");
        QTest::newRow("close window") << 2 << QStringLiteral("Loka glugga");
        QTest::newRow("search window") << 3 << QStringLiteral("Leitargluggi");
    }
    void toolbarButtonsInTheirPlaces()
    {
        QFETCH(int, index);
        QFETCH(QString, tip);
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QToolButton* const button = mat.Command3D1[index];
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), mat.PicToolBar);
        QCOMPARE(button->toolTip(), tip);
        QVERIFY(!button->icon().isNull());
        QVERIFY(!button->icon().pixmap(button->iconSize()).isNull());
        // Left to right: help, print table, close window, search window.
        const int order[] = {1, 0, 2, 3};
        // Finds the button's place on screen. Index 2 has place 2, so its left neighbour is
        // order[1], button 0. Help has place 0 and no neighbour to compare with.
        const int place = int(std::find(std::begin(order), std::end(order), index) - std::begin(order));
        if (place > 0)
            QVERIFY(mat.Command3D1[order[place - 1]]->geometry().right() < button->geometry().left());
    }

    // The help button says so when nothing can open the help file.
    void helpFileThatCannotOpenSaysSo()
    {
        WindowFixture fx;
        core::gHjalparskra = QStringLiteral("/enginn/mat.hlp");
        // Makes each launch fail, whatever the system running the test could open.
        forms::setLaunchHandler([](const forms::LaunchRequest&) { return -1; });
        fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.Command3D1Click(1);
        forms::setLaunchHandler({});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Gat ekki opnað /enginn/mat.hlp"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 3);
    }

    // "Leitargluggi" closes every window but the main window, last loaded
    // first, then opens the search window.
    void searchButtonClosesChildWindows()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        QStringList closed;
        QList<QPointer<QWidget>> children;
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            auto* w = new QWidget;
            w->setObjectName(name);
            w->setAttribute(Qt::WA_DeleteOnClose);
            forms::registerWindow(w, QStringLiteral("vg"));
            // The name is captured by value, because it has to be noted while the window is being
            // destroyed and the loop variable is long gone.
            connect(w, &QObject::destroyed, this, [&closed, name] { closed << name; });
            mat.showChild(w);
            children << w;
        }
        int searchOpened = 0;
        forms::setOpener(forms::keys::frmLeit, [&] { ++searchOpened; });
        mat.Command3D1Click(3);
        // Windows closed with WA_DeleteOnClose are deleted by a posted event. It is delivered here
        // so that the order of deletion is complete before it is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The opener refers to the local counter and must not outlive this test.
        forms::setOpener(forms::keys::frmLeit, {});
        QCOMPARE(searchOpened, 1);
        for (const auto& c : children)
            QVERIFY(!c || !forms::isLoaded(c));
        // The windows were loaded as a, b, c, so they go as c, b, a.
        QCOMPARE(closed, (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
        QVERIFY(forms::isLoaded(&mat));
    }

    void closeButton()
    {
        WindowFixture fx;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        // Only the first click, with no child window open, needs an answer. The second one closes
        // the child, and the count at the end stays at 1 because no further box appears.
        fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        mat.Command3D1Click(2);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Allir gluggar lokaðir"));
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        forms::registerWindow(w);
        QPointer<QWidget> guard(w);
        mat.showChild(w);
        mat.Command3D1Click(2);
        QVERIFY(!guard || !forms::isLoaded(guard));
        QCOMPARE(fx.answerer.shown().size(), 1);
    }

    // A window whose unload has run is never shown again, also while it is
    // kept under a modal (its deletion held): code that goes on after the
    // modal shows nothing for it. Loaded again, it can be shown.
    void unloadedWindowIsNotShownAgain()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        auto* w = new QWidget;
        forms::registerWindow(w, QStringLiteral("vg"));
        mat.showChild(w);
        QVERIFY(forms::subWindowOf(w));
        QPointer<QWidget> guard(w);
        {
            // While this object lives, windows that were unloaded are not deleted. That gives the
            // state after a modal: the widget still exists though its unload has run.
            const forms::DeletionHold hold;
            forms::subWindowOf(w)->setAttribute(Qt::WA_DeleteOnClose);
            QVERIFY(forms::unloadWindow(w));
            // Without the hold this would delete the window, and the check of guard on the next
            // line would fail.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(guard);
            QVERIFY(forms::wasUnloaded(w));
            mat.showChild(w);
            QVERIFY(!w->isVisible());
            QVERIFY(mat.mdiArea->subWindowList().isEmpty());
        }
        // The deletion comes only after the hold has ended and events are processed, so the test
        // waits for it.
        QTRY_VERIFY(!guard);
        // A window loaded anew in its place is shown.
        auto* anew = new QWidget;
        forms::registerWindow(anew, QStringLiteral("vg"));
        mat.showChild(anew);
        QVERIFY(!forms::wasUnloaded(anew));
        QVERIFY(anew->isVisible());
        forms::unloadWindow(anew);
    }

    // A switch of the database while the panel looks busy is the caption it
    // shows when the calculation ends.
    void switchWhileBusyNamesThePanel()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.panBas->setText(QStringLiteral("Vinnugrunnur"));
        {
            const core::BusyDatabasePanel busy;
            // Changes the caption from "Vinnugrunnur" to "Matsgrunnur" while busy is alive. When
            // busy ends, it must not put back the caption it found at its start.
            core::databaseSwitched(0);
            QCOMPARE(mat.panBas->text(), QStringLiteral("Matsgrunnur"));
        }
        QCOMPARE(mat.panBas->text(), QStringLiteral("Matsgrunnur"));
        {
            // A second busy period without a switch must end with the caption it began with, with
            // nothing left over from the first.
            const core::BusyDatabasePanel busy;
        }
        QCOMPARE(mat.panBas->text(), QStringLiteral("Matsgrunnur"));
    }

    // Esc in a child window that no control of it takes closes the window
    // as its close box would, its own close rules deciding; with Alt or
    // Ctrl held it does nothing.
    void escapeClosesAChildWindow_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Esc") << int(Qt::NoModifier) << false << true;
        QTest::newRow("Alt+Esc") << int(Qt::AltModifier) << false << false;
        QTest::newRow("Ctrl+Esc") << int(Qt::ControlModifier) << false << false;
        // The key reaches the window, but its close event is ignored, so it stays loaded.
        QTest::newRow("a window that will not close") << int(Qt::NoModifier) << true << false;
    }

    void escapeClosesAChildWindow()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, refuses);
        QFETCH(bool, closed);
        WindowFixture fx;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        // Stands in for a window with close rules of its own: ignoring the close event keeps it
        // open.
        struct Child : QWidget {
            bool refuse = false;
            void closeEvent(QCloseEvent* e) override { refuse ? e->ignore() : e->accept(); }
        };
        auto* w = new Child;
        w->refuse = refuses;
        w->setAttribute(Qt::WA_DeleteOnClose);
        auto* field = new QLineEdit(w);
        forms::registerWindow(w);
        QPointer<QWidget> guard(w);
        mat.showChild(w);
        // setFocus() gives the field the keyboard focus only in an active window.
        QApplication::setActiveWindow(&mat);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
        // Deletion may need a turn of the event loop, so the check is repeated until it holds. In
        // the rows that expect an open window it passes at the first look.
        QTRY_COMPARE(!guard || !forms::isLoaded(guard), closed);
        QCOMPARE(mat.mdiArea->subWindowList().size(), closed ? 0 : 1);
        if (guard) {
            // The refusal is lifted first, because the unload asks the window's close rules too
            // and would otherwise leave it open.
            w->refuse = false;
            forms::unloadWindow(w);
        }
    }

    // Shift+Alt with the right button over the user panel opens the login
    // dialog in change mode; a plain right click does nothing.
    void userPanelGestureOpensChangeMode()
    {
        WindowFixture fx;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        QTest::mouseClick(mat.panNot, Qt::RightButton);
        QCOMPARE(fx.answerer.shown().size(), 0);
        // Queued only after the plain right click, which is expected to bring up no dialog.
        fx.answerer.pushClick(QStringLiteral("&Hætta"));
        QTest::mouseClick(mat.panNot, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(fx.answerer.shown().size(), 1);
        // The "&Skipta" button is what marks the login dialog as being in change mode.
        QVERIFY(fx.answerer.shown().first().buttons.contains(QStringLiteral("&Skipta")));
    }

    void municipalityFocusOutSetsSearchArea()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mat));
        // The item's data, not its caption, gives the search area. The blanks are trimmed and an
        // asterisk is added, so " 1000 " becomes "1000*".
        mat.cmbSveit->addItem(QStringLiteral("Reykjavík"), QStringLiteral(" 1000 "));
        mat.cmbSveit->setCurrentIndex(0);
        mat.cmbSveit->setFocus();
        QVERIFY(mat.cmbSveit->hasFocus());
        mat.PicToolBar->setFocus();
        // Moving the focus to another control is what makes the box hand over its value.
        mat.Command3D1[1]->setFocus();
        QCOMPARE(core::gLeitarsvaedi, QStringLiteral("1000*"));
    }

    // The status bar keeps its design on a narrow window and follows the
    // right edge on a wide one.
    void statusBarLayout()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        // 4000 twips is narrower than the 6525 that panBod takes by design, so its width and the
        // place of panBas must hold even where they reach past the window's edge.
        mat.resize(forms::twipsToPixelsX(4000), mat.height());
        mat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mat));
        QCOMPARE(mat.panBod->width(), forms::twipsToPixelsX(6525));
        QCOMPARE(mat.panBas->x(), forms::twipsToPixelsX(6630));
        mat.resize(forms::twipsToPixelsX(20000), mat.height());
        QVERIFY(mat.panBod->width() > forms::twipsToPixelsX(6525));
        // The right edge of picLock must stay within 600 twips of the window's right edge, while
        // panBod takes up the extra width.
        QVERIFY(qAbs(mat.picLock->x() + mat.picLock->width() - mat.width()) < forms::twipsToPixelsX(600));
        QVERIFY(mat.panBas->x() >= mat.panBod->x() + mat.panBod->width());
    }

    // The main window at its start size: the tool bar's and the status
    // bar's visible controls do not overlap, and a picture of it is kept.
    void screenshotAtStartSize()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        // The loops below skip hidden controls, so these are shown first to have them checked for
        // overlap as well.
        mat.picVerkefni->show();
        mat.frVinnufj->show();
        mat.picLock->show();
        mat.PicVidhengi->show();
        mat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mat));
        QCOMPARE(mat.size(), QSize(forms::twipsToPixelsX(16680), forms::twipsToPixelsY(10770)));
        for (QWidget* bar : {mat.PicToolBar, mat.Panel3D1}) {
            QList<QWidget*> kids;
            for (QObject* o : bar->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                    kids << w;
            // Keeps the overlap check from passing merely because too few controls were visible.
            QVERIFY(kids.size() >= 5);
            for (int i = 0; i < kids.size(); ++i) {
                QVERIFY2(bar->rect().contains(kids[i]->geometry()), qPrintable(kids[i]->objectName()));
                for (int j = i + 1; j < kids.size(); ++j)
                    QVERIFY2(!kids[i]->geometry().intersects(kids[j]->geometry()),
                             qPrintable(kids[i]->objectName() + " / " + kids[j]->objectName()));
            }
        }
        // KORVALE_BUILD_DIR has to be set: an unset variable reads as an empty string, and the
        // path would then start at the root directory.
        const QString out = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
        QDir().mkpath(out);
        QVERIFY(mat.grab().save(out + QStringLiteral("/mat.png")));
    }

    void shutDownStoresIdefAndSendsClosingRequest()
    {
        WindowFixture fx(QStringLiteral("request 999 any\n"));
        {
            shell::Mat mat;
            // shutDownOnClose is left as it is here, so closing the window runs the whole
            // shutdown: it stores "Idef", sends request 999 with an empty text and ends the
            // program once.
            mat.close();
        }
        QCOMPARE(core::userSetting(QStringLiteral("Almennt"), QStringLiteral("Idef")), QStringLiteral("-1"));
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("999 ")});
        QCOMPARE(fx.env.endCount(), 1);
    }

    void keepAlive_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("ends");
        // Together with the next row this brackets the interval: 14 ticks send nothing and 16 send
        // exactly one request, whose text is the interval and a semicolon.
        QTest::newRow("15 minutes") << 15 << QStringLiteral("OK") << 16 << QStringList{QStringLiteral("1 15;")} << false;
        QTest::newRow("14 ticks send nothing") << 15 << QStringLiteral("OK") << 14 << QStringList() << false;
        // The reply is compared with its case, so "ok" is not "OK" and ends the program with a
        // message.
        QTest::newRow("lower-case ok ends") << 2 << QStringLiteral("ok") << 2 << QStringList{QStringLiteral("1 2;")} << true;
        // A negative interval does not switch the keep-alive off as 0 does: two ticks send two
        // requests.
        QTest::newRow("negative sends every tick") << -1 << QStringLiteral("OK") << 2
                                                   << QStringList{QStringLiteral("1 -1;"), QStringLiteral("1 -1;")} << false;
    }

    void keepAlive()
    {
        QFETCH(int, interval);
        QFETCH(QString, reply);
        QFETCH(int, ticks);
        QFETCH(QStringList, sent);
        QFETCH(bool, ends);
        WindowFixture fx(QStringLiteral("request 1 any\n row %1;\n").arg(reply));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        core::gPulsMinutur = interval;
        if (ends)
            fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        // Calls the tick directly instead of waiting for the timer, and stops once the program has
        // been ended, as no tick would follow then.
        for (int i = 0; i < ticks && fx.env.endCount() == 0; ++i)
            mat.adgerdarleysiTick();
        QCOMPARE(fx.server.requestLines(), sent);
        QCOMPARE(fx.env.endCount(), ends ? 1 : 0);
        if (ends)
            QCOMPARE(fx.answerer.shown().first().text,
                     QStringLiteral("Hámarks tengitíma náð. Endurræsið forritið"));
    }

    void keepAliveOffSwitchesTheTimerOff()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QVERIFY(mat.idleTimerEnabled());
        // The timer fires each 60000 ms, so one tick is one minute and the interval can be counted
        // in ticks.
        QCOMPARE(mat.adgerdarleysi->interval(), 60000);
        core::gPulsMinutur = 0;
        // The tick itself notices an interval of 0 and stops the timer, even when the global was
        // changed without touching the timer.
        mat.adgerdarleysiTick();
        QVERIFY(!mat.idleTimerEnabled());
    }
};

QTEST_MAIN(TestMat)
#include "tst_mat.moc"
