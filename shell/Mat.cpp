/*
 * Builds and runs the main window: a tool bar, an area of child windows and a status bar, with
 * menus made from the command table. The constructor lays out the bars and becomes the main window
 * link; the menus follow at once or through buildMenusAfterLogin, and refreshCommands enables what
 * can act. Events of the bars' labels and lists reach their handlers through eventFilter. A timer
 * counts idle minutes and sends the server a pulse when enough have passed. Closing marks the
 * shut-down first, closes the other windows, then ends the connection and the program.
 */
#include "shell/Mat.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/directrequest.h"
#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/reply.h"
#include "core/replycodes.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/activation.h"
#include "forms/fmrHaetta.h"
#include "forms/launcher.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/plainkey.h"
#include "forms/readonlylook.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/gridroutines.h"
#include "records/codelists.h"
#include "shell/childmnemonics.h"
#include "shell/commands.h"
#include "shell/frmAdg.h"
#include "shell/frmPrt.h"
#include "shell/frmUm.h"
#include "shell/logo.h"
#include "shell/matpanels.h"
#include "shell/menucommands.h"
#include "shell/requests.h"
#include "shell/toolbarpictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace shell {

namespace {

// What Mat::instance returns. The destructor clears it only while it still points at the window
// going away, so a Mat made later is not forgotten.
Mat* g_mat = nullptr;

// One minute, so that a tick of adgerdarleysi is worth one in the minute count that is compared
// with core::gPulsMinutur.
constexpr int IdleIntervalMs = 60000;

// Places a control in twips, the unit of the window's design.
void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(forms::twipsToPixelsX(left), forms::twipsToPixelsY(top), forms::twipsToPixelsX(width),
                   forms::twipsToPixelsY(height));
}

// The way back from place: layoutBars reads sizes in pixels and does its sums in twips, so a
// result can differ from the design number by the rounding to whole pixels.
double twipsX(int px)
{
    return forms::pixelsToTwipsX(px);
}

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // A child widget leaves its background to its parent unless told to fill it; without this the
    // palette colour would not show.
    w->setAutoFillBackground(true);
}

QLabel* panel(QWidget* parent, const char* name, const QString& tip)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setToolTip(tip);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setIndent(4);
    return l;
}

// Esc that no control of a child window took closes the window, as its
// close box does: the window's own close rules (a question about unsaved
// work) still decide. Esc always leads the user back out of a window.
class EscapeCloses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        if (!sub || forms::plainKey(e) != Qt::Key_Escape)
            return false;
        // The frame decides about the close itself. True then ends the key here, whether or not
        // the window went, so nothing else acts on the same Esc.
        sub->close();
        return true;
    }
};

// What the shut-down closes, last opened first: the frame of each child
// window, and each window of its own that shows beside the main window (a
// modal dialog is left to the end of the program); then any child window
// that is not a loaded window.
QList<QPointer<QWidget>> windowsToClose(const QWidget* main, const QMdiArea& area)
{
    QList<QWidget*> order;
    const QList<QWidget*> loaded = forms::loadedWindows();
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it) {
        // A child window is closed by its frame, since it is the frame that showChild sets to
        // delete itself on closing.
        if (QMdiSubWindow* sub = forms::subWindowOf(*it))
            order.append(sub);
        else if (*it != main && (*it)->isWindow() && (*it)->isVisible() && !(*it)->isModal())
            order.append(*it);
    }
    // The second round catches frames whose content is not among the loaded windows; the test for
    // what the list already holds keeps a window from being closed twice.
    const QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (!order.contains(*it))
            order.append(*it);
    // Handed back as guarded pointers: closing one window can delete another in the list, whose
    // entry then turns null instead of pointing at freed memory.
    return {order.cbegin(), order.cend()};
}

// Opens an address, a file or a program; says so when nothing could open it.
void openOrSay(const forms::LaunchRequest& request, const QString& what)
{
    if (!forms::launch(request))
        forms::iMsgBox(QStringLiteral("Gat ekki opnað ") + what, forms::vbExclamation);
}

// A small padlock, the marker of an encrypted connection.
QPixmap lockPicture(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The line is an eighth of the width but at least one pixel: a picture 16 wide gets 2, one 4
    // wide gets 1 and not 0.5.
    p.setPen(QPen(QColor(90, 90, 90), qMax(1.0, w / 8.0)));
    const QRectF shackle(w * 0.22, h * 0.05, w * 0.56, h * 0.6);
    // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this draws the upper half of the oval.
    p.drawArc(shackle, 0, 180 * 16);
    // The legs run from the ends of the arc, at 0.35 of the height, down to 0.45. The body starts
    // at 0.42 and is painted afterwards, so it covers their lower ends.
    p.drawLine(QPointF(shackle.left(), shackle.center().y()), QPointF(shackle.left(), h * 0.45));
    p.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), h * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 160, 40));
    p.drawRoundedRect(QRectF(w * 0.08, h * 0.42, w * 0.84, h * 0.55), 2, 2);
    return pm;
}

// The keyboard goes to the window a command shows: to the control it had
// last, else to its first control that takes the focus.
void giveFocus(QWidget* window)
{
    // A window that already has the keyboard in one of its controls is left alone, so showing it
    // again does not move the cursor.
    QWidget* focus = QApplication::focusWidget();
    if (focus && window->isAncestorOf(focus))
        return;
    QWidget* target = window->focusWidget();
    // The control remembered from last time may have been hidden or disabled since; focus set on
    // it would be lost to the user.
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = nullptr;
        // The focus chain is a ring through the whole top-level window. Controls outside this
        // window are therefore passed over, and the walk ends when it is back where it began.
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
            if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
                w->isEnabled()) {
                target = w;
                break;
            }
    }
    if (target)
        target->setFocus(Qt::ActiveWindowFocusReason);
    else
        window->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

// Builds the whole window without showing it. Build::Whole makes the menus at once; with another
// value the caller must call buildMenusAfterLogin, and until then the menu members must not be
// used.
Mat::Mat(QWidget* parent, Build build) : QMainWindow(parent)
{
    // Set before the rest, so instance() already answers while the bars are still unbuilt; code
    // called from this constructor must not count on the controls.
    g_mat = this;
    setObjectName(QStringLiteral("Mat"));
    forms::registerWindow(this);
    forms::setOpener(forms::keys::fmrHaetta,
                     [] { core::mainWindowLink().showChild(&forms::instance<forms::fmrHaetta>()); });
    // The window is looked up when the opener runs and is not captured, so the opener does nothing
    // once the main window is gone.
    forms::setOpener(forms::keys::Mat_cmbSveit, [] {
        if (Mat* mat = Mat::instance())
            mat->cmbSveit->setFocus();
    });
    setWindowTitle(QStringLiteral("Korvale - Kvarnaborg"));
    // Every window of the program shows its own picture.
    QApplication::setWindowIcon(programIcon());
    setWindowIcon(programIcon());

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolBar();
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A window that closes hands the front to the one the user came from.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    new ChildMnemonics(mdiArea);
    forms::showReadOnlyFields();
    mdiArea->setBackground(QApplication::palette().color(QPalette::Dark));
    buildStatusBar();
    // The layout makes central the parent of the bars. They have fixed heights and the area has
    // the stretch, so a taller window gives all its new height to the child windows.
    column->addWidget(PicToolBar);
    column->addWidget(mdiArea, 1);
    column->addWidget(Panel3D1);
    setCentralWidget(central);

    adgerdarleysi = new QTimer(this);
    adgerdarleysi->setObjectName(QStringLiteral("adgerdarleysi"));
    adgerdarleysi->setInterval(IdleIntervalMs);
    connect(adgerdarleysi, &QTimer::timeout, this, &Mat::adgerdarleysiTick);
    adgerdarleysi->start();
    StopTimer = new QTimer(this);
    StopTimer->setObjectName(QStringLiteral("StopTimer"));
    connect(StopTimer, &QTimer::timeout, this, [this] { gbStopTimer = true; });

    // Comes after both bars are built, since the resize event leads to layoutBars, which measures
    // controls of each.
    resize(forms::twipsToPixelsX(16680), forms::twipsToPixelsY(10770));
    core::setMainWindowLink(this);
    new MatPanels(this, panBas, PicVidhengi);
    if (build == Build::Whole)
        buildMenusAfterLogin();
}

// Does its work once: a later call returns at once, so that menus and connections are not doubled.
// The items leave buildMenus disabled, which is why refreshCommands has to follow.
void Mat::buildMenusAfterLogin()
{
    if (m_menusBuilt)
        return;
    m_menusBuilt = true;
    buildMenus();
    refreshCommands();
}

Mat::~Mat()
{
    if (g_mat == this)
        g_mat = nullptr;
    // Dropped only while the link still leads here, so a link that has been given to another
    // window survives.
    if (&core::mainWindowLink() == this)
        core::setMainWindowLink(nullptr);
}

Mat* Mat::instance()
{
    return g_mat;
}

// Makes the controls at their design places in twips; layoutBars later moves those on the right to
// suit the window's width. The server label and list stay hidden here, yet layoutBars counts their
// widths and places them as well.
void Mat::buildToolBar()
{
    PicToolBar = new QWidget(this);
    PicToolBar->setObjectName(QStringLiteral("PicToolBar"));
    PicToolBar->setFixedHeight(forms::twipsToPixelsY(555));
    // The bars' controls were laid out for an 8-point font.
    QFont small = PicToolBar->font();
    small.setPointSizeF(8);
    PicToolBar->setFont(small);
    setBackground(PicToolBar, core::bgrColour(core::gBakgrunnslitur));
    PicToolBar->installEventFilter(this);

    struct Button {
        int index;
        double left, width;
        const char* tip;
        ToolbarPicture picture;
    };
    // The rows run from left to right, while index is the number Command3D1Click switches on: help
    // stands first at 45 but is 1, printing stands second at 675 but is 0.
    const Button buttons[] = {
        {1, 45, 615, "Hjálpartakki.", ToolbarPicture::Help},
        {0, 675, 615, "Prenta töflu.", ToolbarPicture::PrintTable},
        {2, 1290, 615, "Loka glugga", ToolbarPicture::CloseWindow},
        {3, 1920, 600, "Leitargluggi", ToolbarPicture::SearchWindow},
    };
    const QSize iconSize(forms::twipsToPixelsX(360), forms::twipsToPixelsY(360));
    for (const Button& b : buttons) {
        auto* t = new QToolButton(PicToolBar);
        t->setObjectName(QStringLiteral("Command3D1_%1").arg(b.index));
        t->setToolTip(QString::fromUtf8(b.tip));
        t->setIcon(QIcon(toolbarPicture(b.picture, iconSize)));
        t->setIconSize(iconSize);
        place(t, b.left, 30, b.width, 495);
        // Copied out of the row, because the table is local and gone by the time the button is
        // clicked.
        const int index = b.index;
        connect(t, &QToolButton::clicked, this, [this, index] { Command3D1Click(index); });
        Command3D1[b.index] = t;
    }

    Frame1 = new QFrame(PicToolBar);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 2910, 15, 315, 510);
    PicVidhengi = new QLabel(Frame1);
    PicVidhengi->setObjectName(QStringLiteral("PicVidhengi"));
    PicVidhengi->setToolTip(QStringLiteral("Viðhengi"));
    // Measured from the corner of Frame1 and not of the bar, as the picture is a child of the
    // frame.
    place(PicVidhengi, 45, 105, 240, 270);
    PicVidhengi->setPixmap(toolbarPicture(ToolbarPicture::Attachment, PicVidhengi->size()));
    PicVidhengi->hide();
    // A QLabel has no clicked signal, so eventFilter watches for the release of the mouse button;
    // the other labels that act on a click are watched the same way.
    PicVidhengi->installEventFilter(this);

    picVerkefni = new QLabel(PicToolBar);
    picVerkefni->setObjectName(QStringLiteral("picVerkefni"));
    place(picVerkefni, 4230, 60, 495, 450);
    setBackground(picVerkefni, QColor(0, 0, 255));
    picVerkefni->setPixmap(toolbarPicture(ToolbarPicture::Tasks, picVerkefni->size() * 0.8));
    picVerkefni->setAlignment(Qt::AlignCenter);
    // A label takes no focus by default. With it the label can receive the key presses that
    // eventFilter answers with a new count.
    picVerkefni->setFocusPolicy(Qt::StrongFocus);
    picVerkefni->installEventFilter(this);
    picVerkefni->hide();

    frVinnufj = new QFrame(PicToolBar);
    frVinnufj->setObjectName(QStringLiteral("frVinnufj"));
    place(frVinnufj, 4755, 75, 615, 415);
    setBackground(frVinnufj, QColor(0, 0, 255));
    lblVinnLiFj = new QLabel(QStringLiteral("?"), frVinnufj);
    lblVinnLiFj->setObjectName(QStringLiteral("lblVinnLiFj"));
    lblVinnLiFj->setAlignment(Qt::AlignCenter);
    // Reads the frame's size once, so the frame must be placed before this line, and a later
    // change of its size would not reach the label.
    lblVinnLiFj->setGeometry(frVinnufj->rect());
    {
        QPalette p = lblVinnLiFj->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        lblVinnLiFj->setPalette(p);
    }
    frVinnufj->hide();

    lbleidbeiningar = new QLabel(QStringLiteral("Kennslumyndbönd, leiðbeiningar og fleira"), PicToolBar);
    lbleidbeiningar->setObjectName(QStringLiteral("lbleidbeiningar"));
    lbleidbeiningar->setToolTip(lbleidbeiningar->text());
    lbleidbeiningar->setAlignment(Qt::AlignCenter);
    QFont bold = lbleidbeiningar->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lbleidbeiningar->setFont(bold);
    lbleidbeiningar->setCursor(Qt::PointingHandCursor);
    place(lbleidbeiningar, 5505, 150, 5970, 345);
    lbleidbeiningar->installEventFilter(this);
    setInstructionColour(false);

    labMidlari = new QLabel(QStringLiteral("Miðlari"), PicToolBar);
    labMidlari->setObjectName(QStringLiteral("labMidlari"));
    place(labMidlari, 5880, 180, 630, 195);
    labMidlari->hide();
    cmbMidlari = new QComboBox(PicToolBar);
    cmbMidlari->setObjectName(QStringLiteral("cmbMiðlari"));
    place(cmbMidlari, 6495, 105, 1935, 315);
    cmbMidlari->setEnabled(false);
    cmbMidlari->hide();

    labSveit = new QLabel(QStringLiteral("Leitarsvæði"), PicToolBar);
    labSveit->setObjectName(QStringLiteral("labSveit"));
    labSveit->setToolTip(QStringLiteral("Sveitarfélag sem unnið er í"));
    {
        QPalette p = labSveit->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        labSveit->setPalette(p);
    }
    place(labSveit, 8520, 180, 975, 195);
    cmbSveit = new QComboBox(PicToolBar);
    cmbSveit->setObjectName(QStringLiteral("cmbSveit"));
    cmbSveit->setToolTip(QStringLiteral("Sveitarfélag sem unnið er í"));
    place(cmbSveit, 9495, 105, 2355, 315);
    // Two events matter here: losing the focus stores the search area, and Return sends the
    // keyboard back to the active child window.
    cmbSveit->installEventFilter(this);
}

// Makes the panels at their design places; layoutBars then stretches panBod and sets the others
// after it. The texts double as storage: statusText, userNumberText and userNameText read them
// back from panBod, panVer and panNot.
void Mat::buildStatusBar()
{
    Panel3D1 = new QWidget(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFixedHeight(forms::twipsToPixelsY(465));
    QFont small = Panel3D1->font();
    small.setPointSizeF(8);
    Panel3D1->setFont(small);
    setBackground(Panel3D1, core::bgrColour(core::gBakgrunnslitur));
    panBod = panel(Panel3D1, "panBod", QStringLiteral("Villuboð og athugasemdir"));
    place(panBod, 75, 75, 6525, 315);
    panBas = panel(Panel3D1, "panBas", QStringLiteral("Gagnagrunnur"));
    place(panBas, 6630, 75, 1575, 315);
    panVer = panel(Panel3D1, "panVer", QStringLiteral("Notandanúmer skráningaraðila"));
    place(panVer, 8250, 75, 735, 315);
    panNot = panel(Panel3D1, "panNot", QStringLiteral("Notandi"));
    place(panNot, 9030, 75, 2325, 315);
    panNot->installEventFilter(this);
    picLock = new QLabel(Panel3D1);
    picLock->setObjectName(QStringLiteral("picLock"));
    picLock->setToolTip(QStringLiteral("Samskipti dulkóðuð"));
    place(picLock, 11430, 90, 225, 255);
    picLock->setPixmap(lockPicture(picLock->width(), picLock->height()));
    picLock->hide();
}

// Makes menus, pop-ups, separators and items in the order of the command table. A menu can be
// found as a parent only after its own row has been handled, so its row must come before those of
// its children: an item whose parent is not found lands on the menu bar, and a separator cannot do
// without one.
void Mat::buildMenus()
{
    QMenuBar* bar = menuBar();
    QHash<QString, QMenu*> menus;
    QAction* cascade = nullptr;
    QAction* arrange = nullptr;
    for (const Command& c : commands()) {
        const QString name = QString::fromUtf8(c.name);
        const QString caption = QString::fromUtf8(c.caption);
        QMenu* parent = c.parent ? menus.value(QString::fromUtf8(c.parent)) : nullptr;
        switch (c.kind) {
        case Command::Kind::Menu:
        case Command::Kind::Popup: {
            // A pop-up belongs to the window and hangs in no menu, whatever its parent entry says;
            // a menu without a parent goes on the menu bar.
            QMenu* m = c.kind == Command::Kind::Popup ? new QMenu(caption, this)
                       : parent                       ? parent->addMenu(caption)
                                                      : bar->addMenu(caption);
            m->setObjectName(name);
            m->menuAction()->setVisible(!(c.flags & Command::Hidden));
            m->menuAction()->setEnabled(!(c.flags & Command::Disabled));
            if (const forms::PopupKey* key = popupKey(c))
                forms::setPopupItem(*key, m->menuAction());
            menus.insert(name, m);
            break;
        }
        case Command::Kind::Separator:
            parent->addSeparator()->setObjectName(name);
            break;
        case Command::Kind::Item: {
            QAction* a = parent ? parent->addAction(caption) : bar->addAction(caption);
            a->setObjectName(name);
            if (c.shortcut)
                a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut), QKeySequence::PortableText));
            if (c.flags & Command::Checkable) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            a->setVisible(!(c.flags & Command::Hidden));
            // Enabled from the table (refreshCommands).
            a->setEnabled(false);
            if (c.run)
                connect(a, &QAction::triggered, this, [this, run = c.run] { run(*this); });
            // The lambda keeps a pointer to the table row and reads it later, so the rows that
            // commands() hands out must live as long as the menus.
            if (const forms::PopupKey* key = popupKey(c))
                forms::setPopupItem(*key, a, [command = &c] { return commandAvailable(*command); });
            // Items that later code needs are picked out by name. The table's mnuReport goes first
            // in its list; StillaSkyrsluval gives it the first report and appends the others
            // behind it.
            if (name == QLatin1String("mnuReport"))
                mnuReport.append(a);
            else if (name == QLatin1String("mnuHae"))
                mnuHae = a;
            else if (name == QLatin1String("mnuCascade"))
                cascade = a;
            else if (name == QLatin1String("mnuArrange"))
                arrange = a;
            break;
        }
        }
    }
    // A name the table lacks gives null here. The table must hold mnugs and mnuGluggar, which are
    // used further on without a check, while mnuAfhendingar is tested first.
    mnugs = menus.value(QStringLiteral("mnugs"));
    // Looked for among the window's actions, because the hash holds only menus and pop-ups; the
    // added report items are inserted before it.
    m_lina2 = findChild<QAction*>(QStringLiteral("lina2"));
    mnuGluggar = menus.value(QStringLiteral("mnuGluggar"));
    mnuBygg = menus.value(QStringLiteral("mnuBygg"));
    mnuAfhendingar = menus.value(QStringLiteral("mnuAfhendingar"));
    mnuSiur = menus.value(QStringLiteral("mnuSiur"));
    if (mnuAfhendingar)
        watchParcelPopup(mnuAfhendingar, this);

    // F10 goes to the menu bar, also while a child window has the keyboard:
    // its first menu opens, and the arrow keys go on from there.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // Hidden and disabled entries are passed over, as are separators, so F10 lands on the first
    // one that can open. With none, it does nothing.
    connect(f10, &QShortcut::activated, this, [bar] {
        for (QAction* a : bar->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                openMenuBarEntry(a);
                return;
            }
    });

    // The open child windows are listed below the two items: those the user
    // can bring to the front. A hidden one (the search window after "Hætta"
    // and "Nei") is left out until it is shown again.
    connect(mnuGluggar, &QMenu::aboutToShow, this, [this, cascade, arrange] {
        // The window list is made anew each time the menu opens, so the old entries and their
        // separator go first. actions() gives a copy of the list, and taking entries out of the
        // menu does not disturb the loop.
        for (QAction* a : mnuGluggar->actions())
            if (a != cascade && a != arrange)
                mnuGluggar->removeAction(a), a->deleteLater();
        QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
        windows.removeIf([](const QMdiSubWindow* w) { return w->isHidden(); });
        if (!windows.isEmpty())
            mnuGluggar->addSeparator();
        int n = 0;
        for (QMdiSubWindow* w : std::as_const(windows)) {
            // The number goes in before the title, so a percent sign in a title is not taken for a
            // place marker. It is also the mnemonic, but by its first digit alone: from the tenth
            // window on, 1 belongs to several entries.
            QAction* a = mnuGluggar->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
            a->setCheckable(true);
            a->setChecked(w == mdiArea->activeSubWindow());
            // The window may be closed or hidden between the making of the entry and the click,
            // hence the guarded pointer and the second look at isHidden.
            connect(a, &QAction::triggered, mdiArea, [this, w = QPointer<QMdiSubWindow>(w)] {
                if (w && !w->isHidden())
                    mdiArea->setActiveSubWindow(w);
            });
        }
    });
}

// Each item of the command table is enabled when it can act (its opener is
// filled in); a pop-up item that the window showing it disallows stays
// disabled.
void Mat::refreshCommands()
{
    // The search button and, at the end, the attachment picture are not rows of the table, so each
    // follows its own opener.
    const bool search = forms::hasOpener(forms::keys::frmLeit);
    Command3D1[3]->setEnabled(search);
    for (const Command& c : commands()) {
        if (c.kind != Command::Kind::Item)
            continue;
        const bool on = commandAvailable(c);
        // The report items share one name, and findChild would give just one of them; the list
        // reaches them all.
        if (QLatin1String(c.name) == QLatin1String("mnuReport")) {
            for (QAction* a : mnuReport)
                a->setEnabled(on);
            continue;
        }
        QAction* action = findChild<QAction*>(QString::fromUtf8(c.name));
        if (!action)
            continue;
        // A window that shows the pop-up may have stored its own yes or no on the action. Unset,
        // it counts as yes; a stored no keeps the item disabled even when the command is
        // available.
        const QVariant allowed = action->property(forms::AllowedProperty);
        action->setEnabled(on && (!allowed.isValid() || allowed.toBool()));
    }
    PicVidhengi->setEnabled(forms::hasOpener(forms::keys::SkodaVidhengi));
}

void Mat::setBarColour(unsigned bgr)
{
    // Also replaces the blue that buildToolBar gave picVerkefni and frVinnufj.
    for (QWidget* w : {PicToolBar, Panel3D1, static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(picVerkefni), static_cast<QWidget*>(frVinnufj)})
        setBackground(w, core::bgrColour(bgr));
}

void Mat::setStatusText(const QString& text)
{
    panBod->setText(text);
}

QString Mat::statusText() const
{
    return panBod->text();
}

// Starting a timer that already runs begins its interval afresh, so the next tick is then a full
// minute away. The minutes already counted are not touched.
void Mat::setIdleTimerEnabled(bool enabled)
{
    if (enabled)
        adgerdarleysi->start();
    else
        adgerdarleysi->stop();
}

bool Mat::idleTimerEnabled() const
{
    return adgerdarleysi->isActive();
}

void Mat::closeMainWindow()
{
    close();
}

QWidget* Mat::mainWidget() const
{
    // The method is const but has to hand out a widget the caller can change, hence the cast.
    return const_cast<Mat*>(this);
}

QString Mat::userNumberText() const
{
    return panVer->text();
}

QString Mat::userNameText() const
{
    return panNot->text();
}

// Brings a window to the front of the area, with the keyboard in it. A window shown before keeps
// the frame it has, so asking twice does not make a second one; null and an already unloaded
// window are ignored.
void Mat::showChild(QWidget* window)
{
    if (!window || forms::wasUnloaded(window))
        return;
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : mdiArea->subWindowList())
        if (s->widget() == window)
            sub = s;
    if (!sub) {
        // A window of fixed size gets a fixed frame: no minimise or maximise buttons.
        const bool fixed = window->minimumSize() == window->maximumSize();
        // Fixed means that the least and greatest size are equal; left unset, they are 0 and a
        // very large number. CustomizeWindowHint drops the usual buttons, and the hints after it
        // put back just the title, the system menu and the close box.
        sub = fixed ? mdiArea->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                        Qt::WindowCloseButtonHint)
                    : mdiArea->addSubWindow(window);
        // An accepted close deletes the frame and with it the window inside, so pointers kept to
        // either across a close must be guarded.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(windowIcon());
        // The frame owns its filter, so the two go together.
        sub->installEventFilter(new EscapeCloses(sub));
        // The frame holds a window of fixed size exactly, with no empty band
        // around it.
        if (fixed)
            sub->resize(sub->size() - sub->contentsRect().size() + window->size());
    }
    // A window that was hidden by itself stays hidden when only its frame is shown, so both are
    // shown.
    window->show();
    sub->show();
    mdiArea->setActiveSubWindow(sub);
    // Comes last because giveFocus accepts only controls that are visible, which they are not
    // until the frame is shown.
    giveFocus(window);
}

// Asks the server for the number of notifications and shows it beside the picture. The count
// starts at 0 and changes only when a good number is read, so a failed request or an unreadable
// field ends up showing 0.
void Mat::TeljaVerkefni()
{
    char row[200];
    std::memset(row, 0, sizeof row);
    qint64 count = 0;
    core::SkrifaLogg(QStringLiteral("telja tilkynningar"));
    // Paused until the reply is dealt with: a message box below runs an event loop, in which a
    // tick could send a pulse in the middle of this work.
    setIdleTimerEnabled(false);
    const int result = core::beidniBeint(TeljaTilkynningar, QStringLiteral(";"), core::gRadafjoldi);
    if (result > 0) {
        const int code = core::gBeidniStada.errorCode();
        if (code == 0) {
            connector::lesaFR(int16_t(core::gTengingarNumer), row, sizeof row);
            // strnlen stops at the first zero byte or at the end of the buffer, so a row that
            // fills all 200 bytes is not read beyond them.
            const QString text = connector::fromCodePage(row, qsizetype(strnlen(row, sizeof row)));
            bool ok = false;
            const QString field = core::SaekjaSvid(text, 1);
            const qint64 n = field.toLongLong(&ok);
            // Only a 32-bit number is accepted: 3000000000 fits the qint64 but is above
            // 2147483647, so it is reported and the count stays 0.
            if (ok && n >= INT32_MIN && n <= INT32_MAX)
                count = n;
            else
                core::BirtaVillu(13, QStringLiteral("Ógilt talnagildi: ") + field);
        } else if (code != core::FaerslaFannstEkki) {
            // A row that was not found passes without a message and leaves the 0; other error
            // codes are reported here.
            core::VillaASamskiptum();
        }
    } else {
        forms::iMsgBox(core::SaekjaBod(), forms::vbCritical);
    }
    setIdleTimerEnabled(true);
    core::SkrifaLogg(QStringLiteral("Telja tilkynningar búið"));
    lblVinnLiFj->setText(QString::number(count));
}

// Turns the server's list of reports into menu items: one request gives the reports, then one more
// for each fetches its texts. The menus must be built first, since the table's own report item is
// taken for the first report.
void Mat::StillaSkyrsluval()
{
    m_skyrslur = std::make_unique<colTegundir>();
    const QString kind = QStringLiteral("KORVREPORT");
    core::Reply reports(core::LesaKodatoflu, core::argText({kind}), core::gRadafjoldi, 255);
    for (const core::ReplyRow& row : reports)
        m_skyrslur->Add(kind, row.line(), kind + row.text(1));
    // With no reports the table's item is hidden and not removed, so mnuReport is never left empty
    // by this.
    if (!m_skyrslur->ErTil(kind)) {
        mnuReport.first()->setVisible(false);
        return;
    }
    for (int i = 0; i < m_skyrslur->count(); ++i) {
        // Item counts from 1 while the menu list and onReportChosen count from 0: menu item 0
        // belongs to entry 1.
        clsTegundir* entry = m_skyrslur->Item(i + 1);
        const QString number = core::SaekjaSvid(entry->Gildi, 1);
        core::Reply query(SaekjaFyrirspurnarheiti, core::argText({number}), 0, 400);
        // Replaces the entry's value with the three fields that the caption and onReportChosen
        // read. If several rows come, the last one stands; if none comes, the value from the code
        // table is kept.
        for (const core::ReplyRow& row : query.until(QStringLiteral("&&&&")))
            entry->Gildi = row.text(1) + u';' + row.text(2) + u';' + row.text(3);
        QAction* action = nullptr;
        // The first report reuses the table's item, connected in buildMenus if its row has
        // something to run, so just the added items are connected here.
        if (i == 0) {
            action = mnuReport.first();
        } else {
            action = new QAction(mnugs);
            action->setObjectName(QStringLiteral("mnuReport"));
            // Each new item goes after the last one, in the order of the reply.
            mnugs->insertAction(m_lina2, action);
            connect(action, &QAction::triggered, this, [this, i] { onReportChosen(i); });
            mnuReport.append(action);
        }
        action->setText(core::SaekjaSvid(entry->Gildi, 2));
    }
    // A new action starts out enabled in Qt; this gives the added items the same state as the
    // table's.
    refreshCommands();
}

// Takes the position in mnuReport, counted from 0, and passes the report's three fields to the
// opener. Nothing happens before the reports are read or when there is no such entry.
void Mat::onReportChosen(int index)
{
    const clsTegundir* entry = m_skyrslur ? m_skyrslur->Item(index + 1) : nullptr;
    if (!entry)
        return;
    forms::open(forms::keys::frmFyrirspurnir, core::SaekjaSvid(entry->Gildi, 1), core::SaekjaSvid(entry->Gildi, 2),
                core::SaekjaSvid(entry->Gildi, 3));
}

// Runs once a minute while the idle timer is on. With gPulsMinutur at 3, two ticks only count and
// the third sends the pulse; this method raises the count but does not put it back to 0.
void Mat::adgerdarleysiTick()
{
    // Zero minutes means no pulse is wanted, so the timer stops itself. If it is started again,
    // the next tick stops it again.
    if (core::gPulsMinutur == 0) {
        adgerdarleysi->stop();
        return;
    }
    ++core::gAdgerdarleysisMinutur;
    if (core::gAdgerdarleysisMinutur >= core::gPulsMinutur) {
        core::SkrifaLogg(QStringLiteral("sendi púls"));
        // Only a result of 0 is followed by reading the answer; with another result the tick ends
        // as usual and the timer goes on.
        if (core::KallaABeidni(SendaPuls, core::argText({core::gPulsMinutur}), 0) == 0) {
            core::SkrifaLogg(QStringLiteral("kalla á getrec"));
            QString row;
            const int read = core::LesaSvar(row, 100);
            core::SkrifaLogg(QStringLiteral("svar ") + QString::number(read));
            if (core::SaekjaSvid(row, 1) != QLatin1String("OK")) {
                // Stopped before the message, which runs an event loop while it is open: another
                // tick there could send a pulse and put up a second message.
                adgerdarleysi->stop();
                forms::iMsgBox(QStringLiteral("Hámarks tengitíma náð. Endurræsið forritið"),
                               forms::vbCritical);
                core::endProgram();
                return;
            }
        }
    }
    QCoreApplication::processEvents();
    core::SkrifaLogg(QStringLiteral("Timer búinn"));
}

// The index is the number from the table in buildToolBar. A window closed from here goes through
// forms::unloadWindow and not through its frame.
void Mat::Command3D1Click(int index)
{
    switch (index) {
    case 0:
        grid::PrentaToflu(this, core::gNotandanafn);
        return;
    case 1:
        if (!core::gHjalparskra.isEmpty())
            openOrSay({forms::LaunchRequest::Kind::Open, core::gHjalparskra, {}}, core::gHjalparskra);
        return;
    case 2: {
        const QList<QWidget*> loaded = forms::loadedWindows();
        // The main window registered itself in its constructor and is one of the loaded windows,
        // so fewer than two means no other is open.
        if (loaded.size() < 2) {
            forms::iMsgBox(QStringLiteral("Allir gluggar lokaðir"), forms::vbOKOnly);
            return;
        }
        QWidget* active = forms::activeChildWindow(this);
        if (!active || active == this) {
            forms::iMsgBox(QStringLiteral("Ekki hægt að loka aðalglugga"), forms::vbOKOnly);
            return;
        }
        forms::unloadWindow(active);
        return;
    }
    case 3: {
        // Every window but the main window closes, last loaded first.
        const QList<QWidget*> loaded = forms::loadedWindows();
        // The list is a copy taken before the first window closes. Unloading one can take others
        // with it, so each is looked up again before it is touched.
        for (auto it = loaded.crbegin(); it != loaded.crend(); ++it)
            if (*it != this && forms::isLoaded(*it))
                forms::unloadWindow(*it);
        forms::open(forms::keys::frmLeit);
        return;
    }
    default:
        return;
    }
}

void Mat::lbleidbeiningarClick()
{
    // Without an address in the settings the click does nothing.
    const QString address = records::SaekjaStillingu(QStringLiteral("Leidbeiningar"));
    if (!address.isEmpty())
        opnaIVafra(address);
}

void Mat::setInstructionColour(bool hover)
{
    QPalette p = lbleidbeiningar->palette();
    p.setColor(QPalette::WindowText,
               hover ? QColor(0, 0, 255) : QApplication::palette().color(QPalette::HighlightedText));
    lbleidbeiningar->setPalette(p);
}

// Makes the chosen municipality the search area: an item whose data is "1000 " gives "1000*". An
// empty text leaves the former area in force.
void Mat::cmbSveitLostFocus()
{
    if (cmbSveit->currentText().trimmed().isEmpty())
        return;
    core::gLeitarsvaedi = cmbSveit->currentData().toString().trimmed() + '*';
}

// Handles what the watched controls have no signal for. True ends an event here; the others, even
// those already acted upon, go on to the base class and then to the control itself.
bool Mat::eventFilter(QObject* watched, QEvent* e)
{
    // The release is acted on only while refreshCommands has the picture enabled; otherwise it
    // goes on like any other event.
    if (watched == PicVidhengi && e->type() == QEvent::MouseButtonRelease && PicVidhengi->isEnabled()) {
        // The picture belongs to the parcel list frmVLand, whose row it opens.
        forgetParcelPopup();
        forms::open(forms::keys::SkodaVidhengi);
        return true;
    }
    if (watched == lbleidbeiningar) {
        if (e->type() == QEvent::Enter)
            setInstructionColour(true);
        else if (e->type() == QEvent::Leave)
            setInstructionColour(false);
        else if (e->type() == QEvent::MouseButtonRelease)
            lbleidbeiningarClick();
    } else if (watched == cmbSveit) {
        if (e->type() == QEvent::FocusOut) {
            cmbSveitLostFocus();
        } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
            // The keyboard returns to the control the child window had last, or to the window
            // itself if it had none. Return is taken even when no child window is open.
            if (QMdiSubWindow* sub = mdiArea->activeSubWindow()) {
                QWidget* w = sub->widget();
                QWidget* target = w && w->focusWidget() ? w->focusWidget() : w;
                if (target)
                    target->setFocus();
            }
            return true;
        }
    } else if (watched == panNot && e->type() == QEvent::MouseButtonRelease) {
        // The hidden gesture for changing the registrant number.
        const auto* m = static_cast<QMouseEvent*>(e);
        // The modifiers are compared as a whole: Shift and Alt together and nothing more, so a
        // click with Ctrl held as well goes on as an ordinary one.
        if (m->button() == Qt::RightButton && m->modifiers() == (Qt::ShiftModifier | Qt::AltModifier)) {
            frmAdg adg(frmAdg::Mode::Change, this);
            forms::execModal(adg);
            return true;
        }
    } else if (watched == picVerkefni) {
        if (e->type() == QEvent::MouseButtonRelease) {
            core::SkrifaLogg(QStringLiteral("pic clik"));
            TeljaVerkefni();
        } else if (e->type() == QEvent::KeyPress) {
            // Whichever key is pressed starts a new count, and the key then goes on to the label.
            core::SkrifaLogg(QStringLiteral("pic key"));
            TeljaVerkefni();
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void Mat::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    layoutBars();
}

// Fits both bars to the window's width, working in twips. Each bar is arranged only when its
// controls have room; in a narrower window they stay where they were last put.
void Mat::layoutBars()
{
    const double W = twipsX(width());
    auto left = [](QWidget* w, double twips) { w->move(forms::twipsToPixelsX(twips), w->y()); };
    auto widthOf = [](QWidget* w) { return forms::pixelsToTwipsX(w->width()); };

    const double button = widthOf(Command3D1[1]);
    // With the design widths the left side comes to 4 * 615 + 100 + 630 + 1935 + 100 + 975 + 2355
    // + 200 = 8755, so the controls move only in a window wider than that.
    if (4 * button + 100 + widthOf(labMidlari) + widthOf(cmbMidlari) + 100 + widthOf(labSveit) +
            widthOf(cmbSveit) + 200 <
        W) {
        left(labMidlari, W - widthOf(labMidlari) + 40 - widthOf(cmbMidlari) - 100 - widthOf(labSveit) -
                             widthOf(cmbSveit) - 200);
        left(cmbMidlari, W - widthOf(cmbMidlari) - 100 - widthOf(labSveit) - widthOf(cmbSveit) - 200);
        // In a window 16680 wide, apart from rounding, the list goes to 16680 - 2355 - 250 = 14075
        // and its label to 13100, so the label ends where the list begins.
        left(labSveit, W - widthOf(labSveit) - widthOf(cmbSveit) - 250);
        left(cmbSveit, W - widthOf(cmbSveit) - 250);
    }
    const double bas = widthOf(panBas), ver = widthOf(panVer), notw = widthOf(panNot),
                 lock = widthOf(picLock);
    // With the design widths the limit is 7195. The message panel gets the width less 5300, so the
    // test also keeps that positive: about 1895 at the limit, and 11380 in a window 16680 wide.
    if (2175 + 40 + bas + 40 + ver + 40 + notw + 40 + lock < W) {
        const double bodWidth = W - 120 - bas - 40 - ver - 40 - notw - 40 - lock - 200;
        panBod->resize(forms::twipsToPixelsX(bodWidth), panBod->height());
        // From here each panel is placed from the one before it. With a message panel of 11380 the
        // lefts are 11460, 13075, 13850 and, for the lock, 16185.
        const double basLeft = bodWidth + 80;
        const double verLeft = basLeft + bas + 40;
        const double notLeft = verLeft + ver + 40;
        left(panBas, basLeft);
        left(panVer, verLeft);
        left(panNot, notLeft);
        left(picLock, notLeft + notw + 10);
    }
}

void Mat::closeEvent(QCloseEvent* e)
{
    // The shut-down is final: it is marked begun before any window closes,
    // so that none of them brings up another or refuses to go. They close
    // last opened first, each while the windows it was opened from (and the
    // database they chose) are still there; the windows left behind as the
    // others go stay asleep.
    core::beginShutDown();
    {
        // Lasts to the end of this block, so it covers the closing of the windows and is over
        // before shutDown runs.
        const forms::ActivationPause closing;
        for (const QPointer<QWidget>& w : windowsToClose(this, *mdiArea))
            if (w)
                w->close();
    }
    // What close() returned for the other windows is not looked at: the main window goes even if
    // one of them stayed.
    e->accept();
    shutDown();
}

// Stores the chosen municipality, takes leave of the server and ends the program. It does nothing
// when shutDownOnClose is off, and nothing the second time.
void Mat::shutDown()
{
    if (m_shutDown || !shutDownOnClose)
        return;
    // Set before the request goes out, so another close event that arrives meanwhile turns back at
    // the test above.
    m_shutDown = true;
    core::SkrifaLogg(QStringLiteral("MDIForm_Unload.."));
    // Stored as the position in the list and not as the municipality's code, so it fits only a
    // list in the same order; it is -1 when nothing is chosen.
    core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"),
                         QString::number(cmbSveit->currentIndex()));
    core::SkrifaLogg(QStringLiteral("MDIForm_Unload keyra beiðni 999"));
    // After a refused login the connection is already closed: there is no
    // one to say goodbye to, and no failure to report.
    if (core::gTengingarNumer > 0)
        core::KallaABeidni(LokaTengingu, QString(), 0);
    core::SkrifaLogg(QStringLiteral("MDIForm_Unload Loka tengi"));
    core::SkrifaLogg(QStringLiteral("endir"));
    // Comes last: the setting must be stored and the connection closed before the program ends.
    core::endProgram();
}

} // namespace shell
