#pragma once

#include "core/mainlink.h"
#include "shell/colTegundir.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;

namespace shell {

// The main window: an MDI frame holding every child window of the client,
// with the tool bar, the municipality combo that sets the search area, the
// task counter, the status bar, the idle timer with the keep-alive, and the
// report menu. Closing it is the program's orderly shut-down.
class Mat : public QMainWindow, public core::MainWindowLink {
    Q_OBJECT
public:
    // What the constructor makes: the whole window, or (for the start-up,
    // which shows the login dialog before the window) all but the menus,
    // which the start-up adds with buildMenusAfterLogin once the user is in.
    enum class Build { Whole, WithoutMenus };

    explicit Mat(QWidget* parent = nullptr, Build build = Build::Whole);
    ~Mat() override;

    // Makes the menus and enables the commands of a window made without
    // them; does nothing when they are there.
    void buildMenusAfterLogin();

    // The one main window, or nullptr before it is made.
    static Mat* instance();

    // Counts the user's open tasks into lblVinnLiFj.
    void TeljaVerkefni();
    // Builds the report menu from the server's report list.
    void StillaSkyrsluval();
    // Enables each command whose window is there; a pop-up item that the
    // current list row disallows stays disabled.
    void refreshCommands();
    // The keep-alive tick of the idle timer (every 60 seconds).
    void adgerdarleysiTick();

    QString Tag = QStringLiteral("Korvale - Tindavé");
    bool gbStopTimer = false;
    // The shut-down ends the program; tests that close the window themselves
    // may turn the shut-down's requests off.
    bool shutDownOnClose = true;

    // Controls, in on-screen order. Null until the constructor makes them:
    // events reach the window while it is being built.
    QWidget* PicToolBar = nullptr;
    QToolButton* Command3D1[4] = {};
    QFrame* Frame1 = nullptr;
    QLabel* PicVidhengi = nullptr;
    QLabel* picVerkefni = nullptr;
    QFrame* frVinnufj = nullptr;
    QLabel* lblVinnLiFj = nullptr;
    QLabel* lbleidbeiningar = nullptr;
    QLabel* labMidlari = nullptr;
    QComboBox* cmbMidlari = nullptr; // "cmbMiðlari"
    QLabel* labSveit = nullptr;
    QComboBox* cmbSveit = nullptr;
    QMdiArea* mdiArea = nullptr;
    QWidget* Panel3D1 = nullptr;
    QLabel* panBod = nullptr;
    QLabel* panBas = nullptr;
    QLabel* panVer = nullptr;
    QLabel* panNot = nullptr;
    QLabel* picLock = nullptr;
    QTimer* adgerdarleysi = nullptr;
    QTimer* StopTimer = nullptr;

    // Menus.
    QMenu* mnugs = nullptr;
    QList<QAction*> mnuReport;
    QAction* mnuHae = nullptr;
    QMenu* mnuGluggar = nullptr;
    // The building pop-up of the valuation-part windows.
    QMenu* mnuBygg = nullptr;
    // The pop-up over the parcel lists, and its filter submenu.
    QMenu* mnuAfhendingar = nullptr;
    QMenu* mnuSiur = nullptr;

    // The report entries behind mnuReport.
    const colTegundir* colSkyrslur() const { return m_skyrslur.get(); }

    // MainWindowLink
    void setStatusText(const QString& text) override;
    QString statusText() const override;
    void setIdleTimerEnabled(bool enabled) override;
    bool idleTimerEnabled() const override;
    void closeMainWindow() override;
    QWidget* mainWidget() const override;
    void showChild(QWidget* window) override;
    QString userNumberText() const override;
    QString userNameText() const override;

    // Gives the tool bar, the status bar and the task controls one colour (0xBBGGRR).
    void setBarColour(unsigned bgr);

    // Runs a tool button's action (0 print, 1 help, 2 close window, 3 search window).
    void Command3D1Click(int index);
    // Opens the instruction material (the link in the tool bar).
    void lbleidbeiningarClick();
    // Opens the stored query of a report item (element index of mnuReport).
    void onReportChosen(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildToolBar();
    void buildStatusBar();
    void buildMenus();
    void layoutBars();
    void setInstructionColour(bool hover);
    void cmbSveitLostFocus();
    void shutDown();

    std::unique_ptr<colTegundir> m_skyrslur;
    bool m_shutDown = false;
    bool m_menusBuilt = false;
    QAction* m_lina2 = nullptr;
};

} // namespace shell
