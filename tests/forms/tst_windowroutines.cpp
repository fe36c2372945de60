/*
 * Tests the shared window routines on real Qt widgets: centring, choosing in lists and trees,
 * locking and enabling controls, closing windows by tag, the window registry, pointers, the stop
 * question, the error list, file dialogs and focus events. Where a main window is needed,
 * MainFixture makes one with an MDI area and publishes it through core::setMainWindowLink, and
 * child windows enter that area through TestLink::showChild. Tests of the case without a main
 * window call resetSharedState instead. Modal windows are answered by steps that must be queued in
 * a CheckedAnswerer before the window is run.
 */
#include "core/mainlink.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/translator.h"
#include "forms/filedialog.h"
#include "forms/focusleave.h"
#include "forms/fmrHaetta.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/frmVillulisti.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "support/dialoganswerer.h"
#include "support/sharedstate.h"
#include "support/testenv.h"
#include "support/testhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using forms::ControlKind;
using grid::SpreadGrid;

namespace {

// The main window as the routines see it, with a window area for child windows.
class TestMain : public QMainWindow {
public:
    TestMain()
    {
        area = new QMdiArea(this);
        setCentralWidget(area);
        // A filled pixmap gives the icon content and a cacheKey of its own, which midjaGlugga
        // compares with the icon of the window it centred.
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        setWindowIcon(QIcon(pixmap));
        resize(1000, 800);
    }
    QMdiArea* area;
    // While this is true, closeEvent ignores the request, so close() fails and the window stays
    // visible.
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuseClose)
            e->ignore();
        else
            QMainWindow::closeEvent(e);
    }
};

// Answers core::MainWindowLink for the tests. It keeps the status text, reports the idle timer as
// off, gives empty user texts, counts the requests to close and puts child windows into the area
// of TestMain.
class TestLink : public core::MainWindowLink {
public:
    explicit TestLink(QWidget* main) : m_main(main) {}
    void setStatusText(const QString& text) override { m_text = text; }
    QString statusText() const override { return m_text; }
    void setIdleTimerEnabled(bool) override {}
    bool idleTimerEnabled() const override { return false; }
    void closeMainWindow() override
    {
        // Counted before close() is tried, so a close that the main window refuses counts as well.
        // The row "yes, main window refuses" relies on this and expects 1.
        ++closes;
        if (m_main)
            m_main->close();
    }
    QWidget* mainWidget() const override { return m_main; }
    QString userNumberText() const override { return {}; }
    QString userNameText() const override { return {}; }
    // As the main window does it: a sub-window of its window area, made active.
    void showChild(QWidget* window) override
    {
        // The cast is not checked at run time: the widget given to the constructor must be a
        // TestMain, and it must still exist when showChild is called.
        auto* main = static_cast<TestMain*>(m_main.data());
        QMdiSubWindow* sub = forms::subWindowOf(window);
        // A window that is already in the area keeps its sub-window, so showing it a second time
        // only brings it forward and does not wrap it again.
        if (!sub)
            sub = main->area->addSubWindow(window);
        window->show();
        sub->show();
        main->area->setActiveSubWindow(sub);
    }
    int closes = 0;

private:
    // Becomes null by itself when the main window is destroyed, which is what closeMainWindow
    // tests before it calls close().
    QPointer<QWidget> m_main;
    QString m_text;
};

// Installs a main window for one test and takes it away again.
struct MainFixture {
    MainFixture() : link(&main)
    {
        // The reset comes before the link is set, so nothing the reset touches can undo the link.
        resetSharedState();
        core::setMainWindowLink(&link);
        main.show();
        // The result of the wait for activation is dropped: on a platform that does not activate
        // the window the test goes on after the time-out instead of failing here.
        QApplication::setActiveWindow(&main);
        (void)QTest::qWaitForWindowActive(&main);
    }
    // The link object dies with the fixture, so the global pointer is cleared first; otherwise it
    // would point to a destroyed object in the next test.
    ~MainFixture() { core::setMainWindowLink(nullptr); }
    // The order of these two members matters. main is built first, because link stores a QPointer
    // to it and that needs a finished QObject; on the way out link is destroyed before main.
    TestMain main;
    TestLink link;
};

// A window that writes its name into a log when asked to close.
class Recorder : public QWidget {
public:
    // The log is borrowed and must outlive the window. The name is kept as the object name, which
    // closeEvent reads back.
    Recorder(const QString& name, QStringList* log, bool refuse = false) : m_log(log), m_refuse(refuse)
    {
        setObjectName(name);
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Written before the refusal is looked at, so a window that refuses still appears in the
        // log. The log therefore shows who was asked to close, not who did close.
        m_log->append(objectName());
        if (m_refuse)
            e->ignore();
    }

private:
    QStringList* m_log;
    bool m_refuse;
};

// Tracing into the test's folder for as long as it lives.
struct TraceOn {
    // The folder is put into the environment before tracing starts and removed after tracing has
    // stopped, so tracing is never on through this object while the variable is unset.
    explicit TraceOn(const QString& folder)
    {
        qputenv("KORVALE_PROGRAM_DIR", folder.toUtf8());
        core::gbRakning = true;
    }
    ~TraceOn()
    {
        core::gbRakning = false;
        qunsetenv("KORVALE_PROGRAM_DIR");
    }
};

} // namespace

// A single-instance window for the registry test.
class SingleWindow : public QWidget {
    Q_OBJECT
public:
    // The constructor registers the window itself, so an object made by forms::instance counts as
    // loaded from the start and carries the tag "vg".
    SingleWindow() { forms::registerWindow(this, QStringLiteral("vg")); }
};

class TestWindowRoutines : public QObject {
    Q_OBJECT
private slots:
    // Child windows centre on the main window's outer size, 800 twips higher,
    // never above the window area; other windows centre over the main window
    // unless they are bigger, then they take its top or left.
    void midjaGlugga_data()
    {
        QTest::addColumn<bool>("child");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("state");

        QTest::newRow("child") << true << QSize(400, 300) << int(Qt::WindowNoState);
        QTest::newRow("child taller than the main window")
            << true << QSize(300, 900) << int(Qt::WindowNoState);
        // For this row and the next the test expects neither the place nor the icon to change.
        QTest::newRow("maximised child stays") << true << QSize(400, 300) << int(Qt::WindowMaximized);
        QTest::newRow("minimised child stays") << true << QSize(400, 300) << int(Qt::WindowMinimized);
        QTest::newRow("dialog") << false << QSize(400, 300) << int(Qt::WindowNoState);
        QTest::newRow("dialog taller than the main window")
            << false << QSize(300, 900) << int(Qt::WindowNoState);
        QTest::newRow("dialog wider than the main window")
            << false << QSize(1200, 300) << int(Qt::WindowNoState);
    }

    void midjaGlugga()
    {
        QFETCH(bool, child);
        QFETCH(QSize, size);
        QFETCH(int, state);
        TestEnvironment env;
        MainFixture fx;
        fx.main.move(100, 50);
        // The outer size, with title bar and borders, read after the move, since the expected
        // places below are computed from it.
        const QRect main = fx.main.frameGeometry();

        if (child) {
            auto* w = new QWidget;
            // A fixed size keeps the area from choosing another size for the child. The sums below
            // still use the sub-window, which is larger by its own frame.
            w->setFixedSize(size);
            fx.link.showChild(w);
            QMdiSubWindow* sub = forms::subWindowOf(w);
            QVERIFY(sub);
            // An unusual place, so that a window left alone can be told from one that was centred
            // or pushed to 0.
            sub->move(7, 9);
            sub->setWindowState(Qt::WindowStates(state));
            // Read after the state change, because maximising or minimising can move the
            // sub-window by itself.
            const QPoint before = sub->pos();
            // Sets an explicit empty icon, so that windowIcon() does not fall back to an inherited
            // one and the checks below show whether MidjaGlugga gave the window the main window's
            // icon.
            w->setWindowIcon(QIcon());
            forms::MidjaGlugga(w);
            if (state != Qt::WindowNoState) {
                QCOMPARE(sub->pos(), before);
                QVERIFY(w->windowIcon().isNull());
                return;
            }
            // At 96 dpi a pixel is 15 twips, so 800 twips are about 53 pixels. Leaving frames
            // aside, a child 300 high in a main window 800 high gets (800 - 300) / 2 - 53, about
            // 197. A child 900 high would get -50 - 53, which is below zero and becomes 0.
            const int top = (main.height() - sub->height()) / 2 - forms::twipsToPixelsY(800, sub);
            const int left = (main.width() - sub->width()) / 2;
            QCOMPARE(sub->pos(), QPoint(std::max(left, 0), std::max(top, 0)));
            QCOMPARE(w->windowIcon().cacheKey(), fx.main.windowIcon().cacheKey());
        } else {
            QDialog d(&fx.main);
            d.resize(size);
            forms::MidjaGlugga(&d);
            // Leaving frames aside, with the main window at (100, 50) and 1000 by 800 in size, a
            // dialog of 400 by 300 goes to (400, 300). One of 300 by 900 is too tall and takes the
            // top, giving (450, 50); one of 1200 by 300 is too wide and takes the left, giving
            // (100, 300).
            const QRect own = d.frameGeometry();
            const int top =
                main.height() < own.height() ? main.top() : main.top() + (main.height() - own.height()) / 2;
            const int left =
                main.width() < own.width() ? main.left() : main.left() + (main.width() - own.width()) / 2;
            QCOMPARE(own.topLeft(), QPoint(left, top));
            QCOMPARE(d.windowIcon().cacheKey(), fx.main.windowIcon().cacheKey());
        }
    }

    // Without a main window a window centres on the screen.
    void midjaGluggaWithoutMainWindow()
    {
        TestEnvironment env;
        resetSharedState();
        QDialog d;
        d.resize(300, 200);
        forms::MidjaGlugga(&d);
        const QRect screen = d.screen()->availableGeometry();
        // One pixel of slack, because QRect::center() works in whole pixels and rounds: a width of
        // 300 that starts at 0 has its centre at 149.
        QVERIFY(qAbs(d.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(d.frameGeometry().center().y() - screen.center().y()) <= 1);
    }

    // UpphafsstillaGlugga has to bring a minimised child back and also centre it. The expected
    // place is worked out from the size of the restored sub-window, by the same rule as in
    // midjaGlugga.
    void upphafsstillaGluggaRestoresMinimised()
    {
        TestEnvironment env;
        MainFixture fx;
        auto* w = new QWidget;
        w->setFixedSize(400, 300);
        fx.link.showChild(w);
        QMdiSubWindow* sub = forms::subWindowOf(w);
        sub->showMinimized();
        QVERIFY(sub->isMinimized());
        forms::UpphafsstillaGlugga(w);
        QVERIFY(!sub->isMinimized());
        const int top =
            (fx.main.frameGeometry().height() - sub->height()) / 2 - forms::twipsToPixelsY(800, sub);
        QCOMPARE(sub->pos(), QPoint((fx.main.frameGeometry().width() - sub->width()) / 2, std::max(top, 0)));
    }

    void finnaILista_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");

        // "10" stands before "1" on purpose. The search compares beginnings, not whole codes, so
        // "1" finds "10: Reykjavík" at index 0, while "1:" passes over it and finds "1: Kópavogur"
        // at index 1. A caller who means the code 1 must include the colon.
        const QStringList codes{QStringLiteral("10: Reykjavík"), QStringLiteral("1: Kópavogur"),
                                QStringLiteral("2: Akureyri")};
        // Starts from a chosen item, so the row proves that an empty text clears the choice. As a
        // plain prefix the empty text would match the first item.
        QTest::newRow("empty text selects nothing") << codes << 2 << QString() << -1;
        QTest::newRow("first item that begins so") << codes << -1 << QStringLiteral("1") << 0;
        QTest::newRow("longer text") << codes << -1 << QStringLiteral("1:") << 1;
        QTest::newRow("no match clears the old choice") << codes << 2 << QStringLiteral("7") << -1;
        QTest::newRow("case counts") << QStringList{QStringLiteral("abc"), QStringLiteral("Abc")} << -1
                                     << QStringLiteral("Ab") << 1;
        QTest::newRow("text longer than the item")
            << QStringList{QStringLiteral("ab")} << -1 << QStringLiteral("abc") << -1;
    }

    // Each row is run on a combo box and on a list widget, since FinnaILista accepts both and must
    // choose alike.
    void finnaILista()
    {
        QFETCH(QStringList, items);
        QFETCH(int, before);
        QFETCH(QString, text);
        QFETCH(int, selected);
        TestEnvironment env;

        QComboBox combo;
        combo.addItems(items);
        combo.setCurrentIndex(before);
        forms::FinnaILista(&combo, text);
        QCOMPARE(combo.currentIndex(), selected);

        QListWidget list;
        list.addItems(items);
        list.setCurrentRow(before);
        forms::FinnaILista(&list, text);
        QCOMPARE(list.currentRow(), selected);
        // In a QListWidget the current row and the selection are separate things, so the count
        // shows that the found row is also selected and that the old choice did not stay selected.
        QCOMPARE(list.selectedItems().size(), selected >= 0 ? 1 : 0);
    }

    // A window with a control of every kind, some inside a frame and a tab page.
    void laesaGlugga()
    {
        TestEnvironment env;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* lbl = new QLabel(QStringLiteral("Landnúmer"));
        auto* frame = new QGroupBox(QStringLiteral("Ramminn"));
        auto* frameLayout = new QVBoxLayout(frame);
        auto* txtBox = new QLineEdit(QStringLiteral("texti"));
        auto* fpText = new QLineEdit(QStringLiteral("snið"));
        // The mark, not the widget class, decides the treatment here: this QLineEdit stays enabled
        // and becomes read-only, while the unmarked txtBox of the same class is disabled.
        forms::setControlKind(fpText, ControlKind::EditField);
        auto* fpDouble = new QDoubleSpinBox;
        auto* fpDate = new QDateEdit;
        auto* opt = new QRadioButton(QStringLiteral("Val"));
        frameLayout->addWidget(txtBox);
        frameLayout->addWidget(fpText);
        frameLayout->addWidget(fpDouble);
        frameLayout->addWidget(fpDate);
        frameLayout->addWidget(opt);
        auto* tabs = new QTabWidget;
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        auto* spr = new SpreadGrid(5, 3);
        // Starts in single mode, so that the check for normal mode after the call sees a real
        // change.
        spr->setOperationMode(SpreadGrid::OperationModeSingle);
        // A grid without rows, to show that locking copes with an empty range; the row count must
        // still be 0 at the end.
        auto* sprEmpty = new SpreadGrid(0, 2);
        auto* cmb = new QComboBox;
        cmb->addItem(QStringLiteral("1: a"));
        pageLayout->addWidget(spr);
        pageLayout->addWidget(sprEmpty);
        pageLayout->addWidget(cmb);
        tabs->addTab(page, QStringLiteral("Síða"));
        auto* chk = new QCheckBox(QStringLiteral("Merkt"));
        auto* lst = new QListWidget;
        auto* tree = new QTreeWidget;
        auto* img = new QLabel;
        // Marked as a choice, this label must be disabled, whereas the plain label lbl must stay
        // as it is.
        forms::setControlKind(img, ControlKind::Choice);
        auto* cmdVista = new QPushButton(QStringLiteral("&Vista"));
        auto* tool3d = new QToolButton;
        auto* marked3d = new QPushButton(QStringLiteral("&Skrá"));
        forms::setControlKind(marked3d, ControlKind::Button3D);
        auto* cmdTilbaka = new QPushButton(QStringLiteral("Til &baka"));
        // Starts disabled, so the check after the call proves that LaesaGlugga enables the
        // window's cancel button and does not merely pass over it.
        cmdTilbaka->setEnabled(false);
        forms::setCancelButton(&window, cmdTilbaka);
        for (QWidget* w : std::initializer_list<QWidget*>{lbl, frame, tabs, chk, lst, tree, img, cmdVista,
                                                          tool3d, marked3d, cmdTilbaka})
            layout->addWidget(w);

        forms::LaesaGlugga(&window);

        QVERIFY(cmdTilbaka->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{cmdVista, tool3d, marked3d, txtBox, cmb, opt, img})
            QVERIFY2(!w->isEnabled(), w->metaObject()->className());
        QVERIFY(fpText->isEnabled() && fpText->isReadOnly());
        QVERIFY(fpDouble->isEnabled() && fpDouble->isReadOnly());
        QVERIFY(fpDate->isEnabled() && fpDate->isReadOnly());
        // Only disabled: the read-only flag of a plain text field is left alone.
        QVERIFY(!txtBox->isReadOnly());
        // The frame and the tabs have to stay enabled, because Qt disables every child together
        // with its parent. Otherwise the read-only fields in the frame and the grid on the page
        // would go dead too.
        for (QWidget* w : std::initializer_list<QWidget*>{lbl, frame, tabs, chk, lst, tree, spr})
            QVERIFY2(w->isEnabled(), w->metaObject()->className());
        QCOMPARE(lbl->text(), QStringLiteral("Landnúmer"));
        QCOMPARE(spr->OperationMode(), int(SpreadGrid::OperationModeNormal));
        QVERIFY(!spr->BlockMode());
        // Grid rows and columns count from 1, so these loops visit all 15 cells of the 5 by 3
        // grid.
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 3; ++c)
                QVERIFY(spr->cellLocked(r, c));
        QCOMPARE(sprEmpty->MaxRows(), 0);
    }

    void virkjaStyringar()
    {
        TestEnvironment env;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* lbl = new QLabel(QStringLiteral("Heiti"));
        auto* frame = new QGroupBox;
        auto* inner = new QLineEdit;
        (new QVBoxLayout(frame))->addWidget(inner);
        auto* cmd = new QPushButton(QStringLiteral("&Vista"));
        auto* tool3d = new QToolButton;
        auto* chk = new QCheckBox;
        auto* spr = new SpreadGrid(2, 2);
        auto* txt = new QLineEdit;
        txt->setFocusPolicy(Qt::StrongFocus);
        for (QWidget* w : std::initializer_list<QWidget*>{lbl, frame, cmd, tool3d, chk, spr, txt})
            layout->addWidget(w);

        // Labels, frames and ordinary push buttons are passed over, but the walk goes on into the
        // frame: inner is disabled in its own right while its frame stays enabled. A QToolButton
        // is switched off, unlike a QPushButton.
        forms::VirkjaStyringar(&window, false);
        QVERIFY(lbl->isEnabled() && frame->isEnabled() && cmd->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{inner, tool3d, chk, spr, txt}) {
            QVERIFY2(!w->isEnabled(), w->metaObject()->className());
            // A mask and not a comparison, because Qt::StrongFocus contains the tab bit as well. A
            // disabled control must have lost that bit.
            QVERIFY(!(w->focusPolicy() & Qt::TabFocus));
        }

        forms::VirkjaStyringar(&window, true);
        for (QWidget* w : std::initializer_list<QWidget*>{inner, tool3d, chk, spr, txt})
            QVERIFY(w->isEnabled());
        // Enabling has to bring the focus policy back too; a field that was only enabled would
        // still be skipped by the Tab key.
        QCOMPARE(txt->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(spr->focusPolicy(), Qt::StrongFocus);
    }

    // Only "vg" windows close, the last loaded first, and only when a
    // register window ("g...") comes forward in the working database.
    void lokaUndirgluggum_data()
    {
        QTest::addColumn<int>("database");
        QTest::addColumn<QString>("callerTag");
        QTest::addColumn<bool>("vg1Refuses");
        QTest::addColumn<QStringList>("closed");

        // The reverse of the order in which the test registers them: vg1, vgInArea, vg3. The
        // windows g1, vgx and plain are absent because the tag must be exactly "vg"; "vgx" only
        // begins with it.
        const QStringList all{QStringLiteral("vg3"), QStringLiteral("vgInArea"), QStringLiteral("vg1")};
        QTest::newRow("working database") << 1 << QStringLiteral("g") << false << all;
        QTest::newRow("tag that begins with g") << 1 << QStringLiteral("gLeit") << false << all;
        QTest::newRow("register database") << 0 << QStringLiteral("g") << false << QStringList();
        QTest::newRow("capital G") << 1 << QStringLiteral("G") << false << QStringList();
        // The caller's tag must begin with a small "g"; a "g" further on, as in "vg", does not
        // count.
        QTest::newRow("working-database caller") << 1 << QStringLiteral("vg") << false << QStringList();
        // The whole list is expected here too, because a refusal does not stop the round and vg1
        // writes its name before it refuses. The difference shows in isLoaded afterwards.
        QTest::newRow("a window that refuses stays") << 1 << QStringLiteral("g") << true << all;
    }

    void lokaUndirgluggum()
    {
        QFETCH(int, database);
        QFETCH(QString, callerTag);
        QFETCH(bool, vg1Refuses);
        QFETCH(QStringList, closed);
        TestEnvironment env;
        MainFixture fx;
        // The main window gets the very tag that is closed, so only its being the main window can
        // spare it.
        forms::registerWindow(&fx.main, QStringLiteral("vg")); // the main window never closes
        core::gVirkurGrunnur = database;

        QStringList log;
        Recorder vg1(QStringLiteral("vg1"), &log, vg1Refuses);
        forms::registerWindow(&vg1, QStringLiteral("vg"));
        Recorder g1(QStringLiteral("g1"), &log);
        forms::registerWindow(&g1, QStringLiteral("g"));
        // Made on the heap, because the sub-window of the area becomes its parent and deletes it.
        // The other windows of this test live on the stack.
        auto* inArea = new Recorder(QStringLiteral("vgInArea"), &log);
        forms::registerWindow(inArea, QStringLiteral("vg"));
        fx.link.showChild(inArea);
        const QPointer<QMdiSubWindow> sub = forms::subWindowOf(inArea);
        Recorder vgx(QStringLiteral("vgx"), &log);
        forms::registerWindow(&vgx, QStringLiteral("vgx"));
        Recorder plain(QStringLiteral("plain"), &log);
        forms::registerWindow(&plain);
        Recorder vg3(QStringLiteral("vg3"), &log);
        forms::registerWindow(&vg3, QStringLiteral("vg"));
        QWidget caller;
        forms::registerWindow(&caller, callerTag);

        forms::LokaUndirgluggum(&caller);

        QCOMPARE(log, closed);
        QVERIFY(forms::isLoaded(&fx.main));
        QVERIFY(fx.main.isVisible());
        QVERIFY(forms::isLoaded(&g1) && forms::isLoaded(&vgx) && forms::isLoaded(&plain));
        QCOMPARE(forms::isLoaded(&vg3), closed.isEmpty());
        // vg1 is still loaded in two cases: nothing was to be closed, or it was asked and refused.
        QCOMPARE(forms::isLoaded(&vg1), closed.isEmpty() || vg1Refuses);
        if (!closed.isEmpty()) {
            // A deferred deletion happens only when its event is delivered, and no event loop runs
            // here. The events are therefore delivered by hand before the QPointer is expected to
            // be null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!sub); // the child window's sub-window went with it
        }
    }

    void registry()
    {
        TestEnvironment env;
        resetSharedState();
        auto* a = new QWidget;
        forms::registerWindow(a, QStringLiteral("g"));
        QDialog b;
        forms::registerWindow(&b);
        QCOMPARE(forms::windowTag(a), QStringLiteral("g"));
        forms::setWindowTag(&b, QStringLiteral("vg"));
        QCOMPARE(forms::windowTag(&b), QStringLiteral("vg"));
        QList<QWidget*> order = forms::loadedWindows();
        QVERIFY(order.indexOf(a) >= 0 && order.indexOf(a) < order.indexOf(&b));
        // Destroying a window without unloading it must take it off the list as well, or
        // loadedWindows would hand out a pointer to a deleted widget.
        delete a;
        QVERIFY(!forms::loadedWindows().contains(a));

        // instance makes the window on the first call and returns the same one while it is loaded;
        // loadedInstance only looks it up and gives null when there is none.
        SingleWindow& first = forms::instance<SingleWindow>();
        QCOMPARE(&forms::instance<SingleWindow>(), &first);
        QCOMPARE(forms::loadedInstance<SingleWindow>(), &first);
        QVERIFY(forms::unloadWindow(&first));
        QCOMPARE(forms::loadedInstance<SingleWindow>(), nullptr);
        SingleWindow& second = forms::instance<SingleWindow>();
        // The new window is checked through the registry and its place at the end of the order,
        // not by comparing its address with the first one's, since memory can be used again.
        QVERIFY(forms::isLoaded(&second));
        QCOMPARE(forms::loadedWindows().last(), &second);
        QVERIFY(forms::unloadWindow(&second));
    }

    // A window that was unloaded but not yet destroyed keeps its event
    // filter; an activation still queued for it (a dialog over it closed)
    // must not run its activate step, which would ask the server.
    void activateStepOnlyWhileLoaded()
    {
        TestEnvironment env;
        resetSharedState();
        SingleWindow& w = forms::instance<SingleWindow>();
        int runs = 0;
        // The step holds a reference to runs, so it may run only while this function is active.
        forms::setUpForm(&w, {.name = QStringLiteral("frmVirkur"), .activate = [&runs] { ++runs; }});
        w.show();
        // Sent by hand straight to the window, so the count does not depend on whether the
        // platform activates windows.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        QCOMPARE(runs, 1);
        QVERIFY(forms::unloadWindow(&w));
        QApplication::sendEvent(&w, &activate);
        QCOMPARE(runs, 1);
    }

    void veljaHnutITre()
    {
        TestEnvironment env;
        QTreeWidget tree;
        auto* top = new QTreeWidgetItem(&tree, {QStringLiteral("Flokkar")});
        // The search goes by the key stored in column 0 under NodeKeyRole, not by the text shown.
        top->setData(0, forms::NodeKeyRole, QStringLiteral("K0"));
        auto* leaf = new QTreeWidgetItem(top, {QStringLiteral("Íbúð")});
        leaf->setData(0, forms::NodeKeyRole, QStringLiteral("K12"));
        // Everything is collapsed first, so an expanded parent afterwards proves that
        // VeljaHnutITre opened the way to the node.
        tree.collapseAll();

        QVERIFY(forms::VeljaHnutITre(&tree, QStringLiteral("K12")));
        QCOMPARE(tree.currentItem(), leaf);
        QVERIFY(leaf->isSelected());
        QVERIFY(top->isExpanded());

        // An unknown key returns false and leaves the old choice alone, unlike FinnaILista, which
        // clears it.
        QVERIFY(!forms::VeljaHnutITre(&tree, QStringLiteral("K99")));
        QCOMPARE(tree.currentItem(), leaf);
        QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem*>{leaf});
    }

    void pointers()
    {
        TestEnvironment env;
        QWidget w;
        forms::Stundaglas(&w);
        QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
        forms::VenjulegurBendill(&w);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);

        // Two calls against one restore. Qt keeps override cursors on a stack, so a push for each
        // call would leave one hourglass behind; Stundaglas and VenjulegurBendill must act as a
        // switch and not as a counter.
        forms::Stundaglas();
        forms::Stundaglas();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        forms::VenjulegurBendill();
        QVERIFY(!QApplication::overrideCursor());

        // The hourglass of a command goes with it, over a window or, without
        // one, over the whole screen.
        {
            // The object needs a name: an unnamed temporary would be destroyed at the end of the
            // statement and take the hourglass away at once.
            const forms::Bidbendill bid(&w);
            QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
        }
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        {
            const forms::Bidbendill bid(nullptr);
            QVERIFY(QApplication::overrideCursor());
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    // "&Nei" closes only the question; "&Já" closes the main window, and
    // "Hættur" is written only when the main window refused to close.
    void fmrHaetta_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("mainRefuses");
        // Beginnings of the trace lines expected, in the order in which they are written.
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<int>("closes");

        QTest::newRow("no") << QStringLiteral("&Nei") << false
                            << QStringList{QStringLiteral("Birta hætta form")} << 0;
        // "&Já" is the default button and has the focus: Enter ends the program.
        QTest::newRow("Enter") << QString() << false
                               << QStringList{QStringLiteral("Birta hætta form"), QStringLiteral("ýtt á hætta")}
                               << 1;
        QTest::newRow("yes") << QStringLiteral("&Já") << false
                             << QStringList{QStringLiteral("Birta hætta form"), QStringLiteral("ýtt á hætta")}
                             << 1;
        QTest::newRow("yes, main window refuses")
            << QStringLiteral("&Já") << true
            << QStringList{QStringLiteral("Birta hætta form"), QStringLiteral("ýtt á hætta"),
                           QStringLiteral("Hættur")}
            << 1;
    }

    void fmrHaetta()
    {
        QFETCH(QString, button);
        QFETCH(bool, mainRefuses);
        QFETCH(QStringList, trace);
        QFETCH(int, closes);
        TestEnvironment env;
        MainFixture fx;
        TraceOn tracing(env.folder());
        fx.main.refuseClose = mainRefuses;
        auto* other = new QWidget;
        // A second child window, tagged "vg", to show that answering "&Nei" leaves the other
        // windows open.
        forms::registerWindow(other, QStringLiteral("vg"));
        fx.link.showChild(other);

        forms::fmrHaetta& f = forms::instance<forms::fmrHaetta>();
        fx.link.showChild(&f);
        QMdiSubWindow* sub = forms::subWindowOf(&f);
        QVERIFY(sub);
        QCOMPARE(f.windowTitle(), QStringLiteral("Hætta"));
        QCOMPARE(f.Label1->text(), QStringLiteral("Hætta vinnslu ?"));
        // The focus must be on Command1 as soon as the window is shown, because the row "Enter"
        // sends its key to whatever has the focus.
        QCOMPARE(f.focusWidget(), f.Command1);

        if (button.isEmpty())
            QTest::keyClick(f.focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(button == QStringLiteral("&Já") ? f.Command1 : f.Command2, Qt::LeftButton);
        QCOMPARE(fx.link.closes, closes);
        // The main window stays visible if it was never asked to close or if it refused.
        QCOMPARE(fx.main.isVisible(), closes == 0 || mainRefuses);
        if (closes == 0) {
            QVERIFY(!forms::isLoaded(&f));
            QVERIFY(forms::isLoaded(other) && other->isVisible());
        }
        QStringList written;
        // A trace line counts when it begins with an expected text, whatever follows, and each
        // text is noted once. The order in written is that of the first appearance, so the
        // comparison also checks the sequence.
        for (const QString& line : traceLines())
            for (const QString& t : std::as_const(trace))
                if (line.startsWith(t) && !written.contains(t))
                    written << t;
        QCOMPARE(written, trace);
        // With a main window the question only asks it to close and does not end the program
        // directly, not even when the close is refused. Compare fmrHaettaWithoutMainWindow, where
        // the count is 1.
        QCOMPARE(env.endCount(), 0);
    }

    // Each activation puts the focus back on "&Já".
    void fmrHaettaActivation()
    {
        TestEnvironment env;
        MainFixture fx;
        forms::fmrHaetta& f = forms::instance<forms::fmrHaetta>();
        fx.link.showChild(&f);
        // Showing another child takes the activation away from the question, so that the later
        // setActiveSubWindow is a real change. Meanwhile the focus is moved to Command2, so its
        // return to Command1 can be seen.
        auto* other = new QWidget;
        fx.link.showChild(other);
        f.Command2->setFocus();
        fx.main.area->setActiveSubWindow(forms::subWindowOf(&f));
        QCOMPARE(f.focusWidget(), f.Command1);
        forms::unloadWindow(&f);
    }

    // With no main window the stop question ends the program itself.
    void fmrHaettaWithoutMainWindow()
    {
        TestEnvironment env;
        resetSharedState();
        forms::fmrHaetta f;
        f.show();
        f.Command1->click();
        // The test environment counts the request to end the program, which lets the test go on
        // and read the count.
        QCOMPARE(env.endCount(), 1);
    }

    void frmVillulisti_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Til baka") << false;
        QTest::newRow("Escape") << true;
    }

    void frmVillulisti()
    {
        QFETCH(bool, escape);
        TestEnvironment env;
        MainFixture fx;
        CheckedAnswerer answerer;
        if (escape)
            answerer.pushKey(Qt::Key_Escape);
        else
            answerer.pushClick(QStringLiteral("Til &baka"));

        grid::frmVillulisti f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Villur"));
        f.lstVillur->Add(QString(), QStringLiteral("Matshluti 01 vantar notkun"));
        // Set before the window is run, because the answerer records the title of the window as
        // shown; this one replaces the constructor's "Villur".
        f.setWindowTitle(QStringLiteral("Villur á L123456"));
        forms::execModal(f);

        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().first().title, QStringLiteral("Villur á L123456"));
        QCOMPARE(answerer.shown().first().buttons, QStringList{QStringLiteral("Til &baka")});
        // f lives on the stack and is still read here, so closing it has to hide it and take it
        // off the registry without deleting it.
        QVERIFY(!f.isVisible());
        QVERIFY(!forms::isLoaded(&f));
        QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // The file dialogs speak Icelandic all through: every text the dialog
    // looks up while it is made and shown, its side bar and the type column
    // of its folder view included, has an Icelandic text in the program's
    // table, and no label shows an "&" it cannot use.
    void fileDialogInIcelandic_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("open") << int(QFileDialog::AcceptOpen);
        QTest::newRow("save") << int(QFileDialog::AcceptSave);
    }

    void fileDialogInIcelandic()
    {
        QFETCH(int, mode);
        TestEnvironment env;
        CheckedAnswerer answerer;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A folder and a file give the views rows to draw; texts such as those of the type column
        // are looked up only for real entries.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("undirmappa")));
        QFile skra(folder.filePath(QStringLiteral("tafla.xlsx")));
        QVERIFY(skra.open(QIODevice::WriteOnly));
        skra.close();

        // Asked before the program's table (installed first), the recorder
        // notes every text looked up and answers none of them.
        core::installIcelandicTexts();
        struct Recorder : QTranslator {
            QString translate(const char* context, const char* source, const char*, int) const override
            {
                // Repeated lookups fall together in the set. The texts are copied, so the set does
                // not depend on the caller's pointers, and asked is mutable because translate is
                // const.
                if (context && source)
                    asked.insert({QByteArray(context), QByteArray(source)});
                // A null string makes Qt go on to the translator installed before this one. An
                // empty string that is not null would count as the answer.
                return QString();
            }
            // A QTranslator that has loaded no file reports itself as empty, and Qt announces no
            // language change for an empty translator.
            bool isEmpty() const override { return false; }
            mutable QSet<std::pair<QByteArray, QByteArray>> asked;
        } recorder;
        QCoreApplication::installTranslator(&recorder);

        QStringList labels;
        // This step runs while execFileDialog holds the dialog open, and hands its findings out
        // through labels, which it captures by reference.
        answerer.push([&](QDialog& d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // Both views and the side bar draw their rows, with the folder's
            // type, once the folder is read.
            for (QToolButton* b : d.findChildren<QToolButton*>())
                if (b->objectName() == QLatin1String("detailModeButton"))
                    b->click();
            // The file system model reads the folder in the background, so rows are waited for;
            // drawing too early would look up no texts for entries.
            for (QAbstractItemView* v : d.findChildren<QAbstractItemView*>())
                if (v->isVisible() && v->model())
                    QTRY_VERIFY(v->model()->rowCount(v->rootIndex()) > 0);
            for (QAbstractItemView* v : d.findChildren<QAbstractItemView*>())
                if (v->isVisible())
                    v->viewport()->grab();
            // An "&" in a QLabel works as a shortcut mark only if the label has a buddy; without
            // one it is shown as a character.
            for (const QLabel* l : d.findChildren<QLabel*>())
                if (l->isVisible() && l->text().contains(u'&') && !l->buddy())
                    labels << l->text();
            // Ends the modal call below; nothing else in this test closes the dialog.
            d.reject();
        });
        {
            QFileDialog dialog(nullptr, QStringLiteral("Skráarval"), folder.path());
            // The platform's own dialog has no Qt widgets to search, and its texts do not pass
            // through Qt's translators.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
            dialog.setNameFilters({QStringLiteral("Excel (*.xlsx *.xlsm)"), QStringLiteral("Allt (*)")});
            forms::execFileDialog(dialog);
        }
        // Removed before the loop below, whose own calls to translate would otherwise add to the
        // set while it is being walked.
        QCoreApplication::removeTranslator(&recorder);
        // Shows that the step really ran; without it the list of labels would be empty for the
        // wrong reason.
        QCOMPARE(answerer.pending(), 0);
        QStringList missing;
        for (const auto& [context, source] : std::as_const(recorder.asked)) {
            const QString text = QString::fromUtf8(source);
            // Words, not Qt's own keys (QT_LAYOUT_DIRECTION), nor the names of
            // keys on the keyboard ("Alt+Left", "Esc"), which are the same here.
            static const QRegularExpression lykill(QStringLiteral("^\\w+(\\+\\w+)*$"));
            // "QT_LAYOUT_DIRECTION" is skipped because it has no small letter, and "Alt+Left"
            // because it has a plus and consists of words joined by it. "Esc" has neither mark and
            // is skipped only in the context QShortcut.
            if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLower(); }) ||
                context == "QShortcut" || (text.contains(u'+') && lykill.match(text).hasMatch()))
                continue;
            // translate gives the source text back when no translator knows it, so an unchanged
            // text counts as missing.
            if (QCoreApplication::translate(context.constData(), source.constData()) == text)
                missing << QString::fromLatin1(context) + QStringLiteral(": ") + text;
        }
        // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'|')));
        QVERIFY2(labels.isEmpty(), qPrintable(labels.join(u'|')));
    }

    // A field's leave step runs for the user's own moves only: a message
    // box, a picker or a list's pop-up taking the focus for a while must not
    // check or store the field behind the user's back.
    void fieldLeftAndEntered_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("byUser");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("click") << int(Qt::MouseFocusReason) << true;
        // setFocus() without an argument gives this reason, so a move made by the window's own
        // code counts like the user's.
        QTest::newRow("set by the window") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("list pop-up") << int(Qt::PopupFocusReason) << false;
    }
    void fieldLeftAndEntered()
    {
        QFETCH(int, reason);
        QFETCH(bool, byUser);
        const QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        const QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reason));
        // Both the event type and the reason decide: the same reason is tried with a FocusOut for
        // fieldLeft and a FocusIn for fieldEntered.
        QCOMPARE(forms::fieldLeft(&out), byUser);
        QCOMPARE(forms::fieldEntered(&in), byUser);
        // A leave is never an entry, nor the other way round.
        QVERIFY(!forms::fieldLeft(&in));
        QVERIFY(!forms::fieldEntered(&out));
        // Not a QFocusEvent at all, so fieldLeft must look at the type before it reads a reason
        // from the event.
        const QEvent other(QEvent::KeyPress);
        QVERIFY(!forms::fieldLeft(&other));
    }
};

QTEST_MAIN(TestWindowRoutines)
#include "tst_windowroutines.moc"
