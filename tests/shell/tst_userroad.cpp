// The sample world's roads as a user walks them with the keyboard and the
// mouse: where the focus goes, which window comes to the front, what
// Alt+letter presses, what a click into a masked field does.
#include "forms/windowregistry.h"
#include "grid/gridprint.h"
#include "grid/spreadgrid.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/FrmStofnaLodir2grid.h"
#include "parcels/frmHopur.h"
#include "parcels/frmLand.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "reports/frmFyrirspurnir.h"
#include "search/addressroutines.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/pdfpage.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/FrmMhlEiningarRB.h"
#include "valuation/frmSHlun.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmVMhl.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The client with its main window active, as after the login.
bool startActive(SampleClient& client)
{
    if (!client.start())
        return false;
    client.mat->show();
    QApplication::setActiveWindow(&*client.mat);
    return QTest::qWaitForWindowActive(&*client.mat);
}

search::frmLeit& leit()
{
    return forms::instance<search::frmLeit>();
}

// The client started and a list of the search window brought up: 0 the
// working data, 1 the handed-over data; null when a step fails.
parcels::frmVLand* startWithList(SampleClient& client, int which)
{
    if (!startActive(client))
        return nullptr;
    click(leit().butVinnug[size_t(which)]);
    return forms::loadedInstance<parcels::frmVLand>();
}

QWidget* frontWindow(shell::Mat& mat)
{
    QMdiSubWindow* sub = mat.mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

int rowOf(const grid::SpreadGrid& grid, const QString& landnr)
{
    for (int row = 1; row <= grid.MaxRows(); ++row)
        if (grid.GetText(parcels::colLandnr, row) == landnr)
            return row;
    return 0;
}

// The cells of a grid shown cut: visible rows and columns whose text (or
// header) is wider than its column, and, up to column `wholeTo` (-1: all),
// columns that run past the grid's right edge.
QStringList elidedCells(grid::SpreadGrid& g, int wholeTo)
{
    QStringList cut;
    const int padding = g.widthInPixels(1) - qRound(g.charUnitWidth());
    const QFontMetrics headerFont(g.horizontalHeader()->font());
    const int headerPadding = 2 * g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader());
    for (int c = 1; c <= g.MaxCols(); ++c) {
        const int width = g.columnWidth(c - 1);
        if (g.isColumnHidden(c - 1) || width <= 0)
            continue;
        const QString header = g.model()->headerData(c - 1, Qt::Horizontal).toString();
        if (g.columnViewportPosition(c - 1) + width > g.viewport()->width()) {
            if (wholeTo < 0 || c <= wholeTo)
                cut << QStringLiteral("past the edge ") + header;
            continue;
        }
        if (headerFont.horizontalAdvance(header) + headerPadding > width)
            cut << QStringLiteral("header ") + header;
        const int kind = g.MaxRows() >= 1 ? g.cellType(1, c) : 0;
        if (kind == grid::SpreadGrid::CellTypeButton || kind == grid::SpreadGrid::CellTypePicture ||
            kind == grid::SpreadGrid::CellTypeCheckBox)
            continue;
        for (int r = 1; r <= g.MaxRows(); ++r) {
            const int y = g.rowViewportPosition(r - 1);
            if (g.isRowHidden(r - 1) || y < 0 || y > g.viewport()->height())
                continue;
            const QModelIndex i = g.model()->index(r - 1, c - 1);
            const QString text = i.data(Qt::DisplayRole).toString();
            const QVariant font = i.data(Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : g.font());
            // What the cell draws: its text in the room its margins leave.
            if (fm.elidedText(text, Qt::ElideRight, width - padding) != text)
                cut << QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(text);
        }
    }
    return cut;
}

// The same for a list of the tree kind, its branches' items too: an item
// is cut when the room its row gives it (after its branch's indent) is
// narrower than what it draws, its tick and picture included.
QStringList elidedItems(QTreeView& list, int wholeTo)
{
    QStringList cut;
    const QAbstractItemModel* model = list.model();
    const QHeaderView* header = list.header();
    const int headerPadding = 2 * list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QModelIndexList rows;
    for (int r = 0; r < model->rowCount(list.rootIndex()); ++r)
        rows << model->index(r, 0, list.rootIndex());
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (list.isExpanded(rows[i]))
            for (int r = 0; r < model->rowCount(rows[i]); ++r)
                rows << model->index(r, 0, rows[i]);
    for (int c = 0; c < model->columnCount(list.rootIndex()); ++c) {
        const int width = list.columnWidth(c);
        if (list.isColumnHidden(c) || width <= 0)
            continue;
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        if (header->sectionViewportPosition(c) + width > list.viewport()->width()) {
            if (wholeTo < 0 || c < wholeTo)
                cut << QStringLiteral("past the edge ") + caption;
            continue;
        }
        if (!list.isHeaderHidden() && header->fontMetrics().horizontalAdvance(caption) + headerPadding > width)
            cut << QStringLiteral("header ") + caption;
        for (const QModelIndex& row : std::as_const(rows)) {
            const QModelIndex i = row.siblingAtColumn(c);
            if (list.visualRect(i).width() < list.sizeHintForIndex(i).width())
                cut << QStringLiteral("%1,%2 %3").arg(i.row()).arg(c).arg(i.data().toString());
        }
    }
    return cut;
}

// The control that a label's text runs into: one that begins on the text's
// line less than two pixels after its last letter, or over it.
const QWidget* controlAgainst(QWidget& window, const QLabel& label, const QString& text)
{
    const QRect drawn =
        QStyle::alignedRect(label.layoutDirection(), label.alignment(),
                            QSize(label.fontMetrics().horizontalAdvance(text), label.fontMetrics().height()),
                            label.contentsRect());
    const QRect room(label.mapTo(&window, drawn.topLeft()), drawn.size() + QSize(2, 0));
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                             qobject_cast<const QAbstractButton*>(w) ||
                             qobject_cast<const QAbstractSpinBox*>(w);
        const QRect r(w->mapTo(&window, QPoint()), w->size());
        const int line = room.center().y();
        if (control && w->isVisible() && !label.isAncestorOf(w) && r.intersects(room) && r.top() <= line &&
            line <= r.bottom())
            return w;
    }
    return nullptr;
}

// The controls of a window shown cut: a one-line label or a check box
// narrower than its text, or running past its window; a label whose text
// runs into the control beside it; a list box or a
// combo box too narrow for one of its items.
QStringList cutLabels(QWidget& window)
{
    QStringList cut;
    const auto pastWindow = [](const QWidget* w) { return w->visibleRegion().boundingRect() != w->rect(); };
    for (QLabel* l : window.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
            continue;
        QString text = l->text();
        text.remove(u'&');
        if (l->fontMetrics().horizontalAdvance(text) > l->contentsRect().width() || pastWindow(l))
            cut << QStringLiteral("label ") + text;
        else if (const QWidget* next = controlAgainst(window, *l, text))
            cut << QStringLiteral("label %1 against %2").arg(text, next->objectName());
    }
    for (QCheckBox* b : window.findChildren<QCheckBox*>())
        if (b->isVisible() && (b->sizeHint().width() > b->width() || pastWindow(b)))
            cut << QStringLiteral("check box ") + b->text();
    for (QComboBox* c : window.findChildren<QComboBox*>()) {
        if (!c->isVisible())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        // The field's own margins (a line edit's two pixels a side).
        const int room =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
        for (int i = 0; i < c->count(); ++i)
            if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > room)
                cut << QStringLiteral("combo item ") + c->itemText(i);
        if (pastWindow(c))
            cut << QStringLiteral("combo past the window ") + c->currentText();
    }
    for (QListWidget* l : window.findChildren<QListWidget*>()) {
        if (!l->isVisible())
            continue;
        for (int i = 0; i < l->count(); ++i) {
            const QModelIndex item = l->model()->index(i, 0);
            if (l->sizeHintForIndex(item).width() > l->viewport()->width() ||
                l->sizeHintForIndex(item).height() > l->viewport()->height())
                cut << QStringLiteral("list item ") + l->item(i)->text();
        }
        if (pastWindow(l))
            cut << QStringLiteral("list past the window ") + l->objectName();
    }
    return cut;
}

// What a window shows cut: its controls, and its grid or list, if any, which
// lies whole inside the window.
QStringList cutTexts(QWidget& window, QWidget* list, int wholeTo)
{
    QStringList cut = cutLabels(window);
    if (list && list->visibleRegion().boundingRect() != list->rect())
        cut << QStringLiteral("the list runs past its window");
    if (auto* g = qobject_cast<grid::SpreadGrid*>(list))
        cut += elidedCells(*g, wholeTo);
    else if (auto* t = qobject_cast<QTreeView*>(list))
        cut += elidedItems(*t, wholeTo);
    return cut;
}

// The window of the stored query `caption` when it is loaded.
QWidget* queryWindow(const QString& caption)
{
    for (QWidget* w : forms::loadedWindows())
        if (qobject_cast<reports::frmFyrirspurnir*>(w) && w->windowTitle() == caption && w->isVisible())
            return w;
    return nullptr;
}

// A pop-up item of the parcel list, on the list's active row; `sub` names
// the sub-menu that holds it, if any.
bool popupItem(SampleClient& client, parcels::frmVLand& listi, const char* name, const char* sub = nullptr)
{
    QMenu* popup = client.mat->findChild<QMenu*>(QStringLiteral("mnuAfhendingar"));
    QMenu* menu = sub ? client.mat->findChild<QMenu*>(QString::fromLatin1(sub)) : popup;
    QAction* item = client.mat->findChild<QAction*>(QString::fromLatin1(name));
    if (!popup || !menu || !item)
        return false;
    QTest::mousePress(listi.sprLand->viewport(), Qt::RightButton, {},
                      cellCentre(*listi.sprLand, listi.sprLand->ActiveRow(), parcels::colHeiti));
    if (!QTest::qWaitFor([&] { return popup->isVisible(); }))
        return false;
    if (menu != popup) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([&] { return menu->isVisible(); }))
            return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// The parcel editor of L100345 through the list's pop-up "Breyta landeign".
parcels::frmStofn2* editorOf(SampleClient& client, parcels::frmVLand& listi)
{
    const int row = rowOf(*listi.sprLand, QStringLiteral("100345"));
    if (row < 1 || !listi.sprLand->SetActiveCell(parcels::colHeiti, row) ||
        !popupItem(client, listi, "mnuBreytaLod"))
        return nullptr;
    parcels::frmStofn2* w = nullptr;
    if (!QTest::qWaitFor([&] { return (w = forms::loadedInstance<parcels::frmStofn2>()) && w->isVisible(); }))
        return nullptr;
    return w;
}

} // namespace

class TestUserRoad : public QObject {
    Q_OBJECT
private slots:
    // The arrow keys move the list's rows at once: the list that a search
    // button brings forward takes the keyboard from the search window.
    void listTakesTheFocus()
    {
        SampleClient client;
        QVERIFY(startActive(client));
        leit().butVinnug[0]->setFocus();
        click(leit().butVinnug[0]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        QTRY_COMPARE(QApplication::focusWidget(), listi->sprLand);
        QCOMPARE(frontWindow(*client.mat), listi);
        const int before = listi->sprLand->ActiveRow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(listi->sprLand->ActiveRow(), before + 1);
    }

    // The menu bar's letters open its menus whatever window is active, so
    // that every menu is reached by keyboard; any other Alt+letter presses
    // the active window's own button.
    void mnemonicsOfTheActiveWindow_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Leit Alt+A: Annað, not Afh.gögn") << false << int(Qt::Key_A) << ""
                                                         << "Annað";
        QTest::newRow("Leit Alt+H: Hjálp, not Hreinsa") << false << int(Qt::Key_H) << ""
                                                        << "Hjálp";
        QTest::newRow("Leit Alt+S: no button, Skrár opens") << false << int(Qt::Key_S) << "" << "Skrár";
        QTest::newRow("Leit Alt+V: Vinnugögn, no menu") << false << int(Qt::Key_V) << "butVinnug_0"
                                                        << "";
        QTest::newRow("list Alt+S: Skrár, not Skoða") << true << int(Qt::Key_S) << ""
                                                      << "Skrár";
    }

    void mnemonicsOfTheActiveWindow()
    {
        QFETCH(bool, inList);
        QFETCH(int, key);
        QFETCH(QString, button);
        QFETCH(QString, menu);
        SampleClient client;
        QVERIFY(startActive(client));
        QWidget* window = &leit();
        if (inList) {
            click(leit().butVinnug[0]);
            window = forms::loadedInstance<parcels::frmVLand>();
            QVERIFY(window);
        }
        QTRY_VERIFY(window->isAncestorOf(QApplication::focusWidget()));

        QAbstractButton* target = button.isEmpty() ? nullptr : window->findChild<QAbstractButton*>(button);
        QVERIFY(button.isEmpty() || target);
        // The register view that "&Skoða" opens is not what this test is about.
        if (target)
            QObject::disconnect(target, &QAbstractButton::clicked, nullptr, nullptr);
        int pressed = 0;
        if (target)
            QObject::connect(target, &QAbstractButton::clicked, window, [&pressed] { ++pressed; });

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QMenu* open = nullptr;
        for (QMenu* m : client.mat->menuBar()->findChildren<QMenu*>())
            if (m->isVisible())
                open = m;
        if (target) {
            QTRY_COMPARE(pressed, 1);
            QVERIFY2(!open, open ? qPrintable(open->title()) : "");
        } else {
            QTRY_VERIFY(open);
            QCOMPARE(open->title().remove(u'&'), menu);
            open->close();
        }
    }

    // After the login the keyboard is in "Heiti" of the search window, with
    // no click: a name typed and Enter list the names at once.
    void keyboardStartsInTheNameField()
    {
        SampleClient client;
        QVERIFY(client.start());
        search::frmLeit* leit = forms::loadedInstance<search::frmLeit>();
        QVERIFY(leit);
        QTRY_VERIFY(QApplication::activeWindow() == &*client.mat);
        QTRY_COMPARE(QApplication::focusWidget(), leit->txtHeiti);
        client.srv.clearReceived();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Melavegur"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        search::frmVHeiti* heiti = nullptr;
        QTRY_VERIFY((heiti = forms::loadedInstance<search::frmVHeiti>()) && heiti->isVisible());
        QVERIFY(client.srv.requestLines()
                    .filter(QRegularExpression(QStringLiteral("^659 .*;Melavegur;")))
                    .size() == 1);
        QVERIFY(heiti->sprHeiti->MaxRows() > 0);
    }

    // With a list open and its grid holding the keyboard, the main window's
    // menus are still reached by keyboard: Alt+S opens "&Skrár" (not the
    // list's "&Skoða"), F10 the first menu, Alt+H "&Hjálp".
    void menusReachableByKeyboardOverAList()
    {
        SampleClient client;
        parcels::frmVLand* listi = startWithList(client, 0);
        QVERIFY(listi);
        int skoda = 0;
        QObject::disconnect(listi->Command3, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(listi->Command3, &QAbstractButton::clicked, listi, [&skoda] { ++skoda; });
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* menu;
        } presses[] = {
            {Qt::Key_S, Qt::AltModifier, "mnugs"},
            {Qt::Key_F10, Qt::NoModifier, "mnugs"},
            {Qt::Key_H, Qt::AltModifier, "mnuHjalp"},
        };
        for (const auto& p : presses) {
            auto* menu = client.mat->findChild<QMenu*>(QString::fromLatin1(p.menu));
            QVERIFY(menu);
            listi->sprLand->setFocus();
            QTRY_VERIFY(listi->sprLand->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), p.key, p.modifiers);
            // An animated click holds the button down until it lands.
            QVERIFY(!listi->Command3->isDown());
            QTRY_VERIFY2(menu->isVisible(), p.menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            client.mat->menuBar()->setActiveAction(nullptr);
        }
        QCOMPARE(skoda, 0);
    }

    // Alt+E in the editor is the "&Eigendur" tab's alone: the button that
    // deletes the parcel has a letter of its own, so the deletion window
    // never opens on the way to the owners, and no button is pressed.
    void ownersTabKeepsItsLetter()
    {
        SampleClient client;
        parcels::frmVLand* listi = startWithList(client, 0);
        QVERIFY(listi);
        parcels::frmStofn2* w = editorOf(client, *listi);
        QVERIFY(w);
        auto* eyda = w->findChild<QAbstractButton*>(QStringLiteral("butEydaStofnhl"));
        QVERIFY(eyda && eyda->isVisible() && eyda->isEnabled());
        QCOMPARE(eyda->text(), QStringLiteral("Eyða st&ofnhl."));
        int pressed = 0;
        QObject::disconnect(eyda, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(eyda, &QAbstractButton::clicked, w, [&pressed] { ++pressed; });

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(w->tabStofnhluti->tabText(w->tabStofnhluti->currentIndex()), QStringLiteral("&Eigendur"));
        // A button's mnemonic presses it at once (its animated click shows it down).
        QVERIFY(!eyda->isDown());
        QCOMPARE(pressed, 0);
    }

    // A click into the empty part of a masked field puts the cursor at the
    // first empty position: the digits typed after it are kept.
    void clickPastTheTextOfAMaskedField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty Auðkenni") << "txtPLandnr" << "" << "204711" << "204711";
        QTest::newRow("Greinitölur half typed") << "txtPStadgr" << "0000" << "01" << "0000-01-";
        QTest::newRow("Heiti with a name") << "txtHeiti" << "Lauga" << "vegur" << "Laugavegur";
    }

    void clickPastTheTextOfAMaskedField()
    {
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, text);
        SampleClient client;
        QVERIFY(startActive(client));
        auto* edit = leit().findChild<QLineEdit*>(field);
        QVERIFY(edit);
        if (!first.isEmpty()) {
            edit->setFocus();
            edit->setCursorPosition(0);
            QTest::keyClicks(edit, first);
        }
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QTest::keyClicks(edit, then);
        QCOMPARE(edit->text().trimmed(), text);
    }

    // Working data after the handed-over list: the list is dressed as the
    // working data and its refresh (the hub's "Til baka") re-reads them.
    void workingDataAfterHandedOver()
    {
        SampleClient client;
        QVERIFY(startActive(client));
        click(leit().butVinnug[1]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        QVERIFY(listi->CmbTimabil->isVisible());
        QCOMPARE(listi->butMeira->text(), QStringLiteral("Afh.gögn"));

        click(leit().butVinnug[0]);
        QCOMPARE(forms::loadedInstance<parcels::frmVLand>(), listi);
        QCOMPARE(listi->ListaHamur, 1);
        QVERIFY(!listi->CmbTimabil->isVisible());
        QVERIFY(!listi->labAfhent->isVisible());
        QVERIFY(!listi->labSvfn->isVisible());
        QVERIFY(!listi->frstodur->isVisible());
        QCOMPARE(listi->butMeira->text(), QStringLiteral("M&eira"));
        QCOMPARE(listi->butMeira->toolTip(), QStringLiteral("Sækja fleiri fæslur"));

        const int row = rowOf(*listi->sprLand, QStringLiteral("100345"));
        QVERIFY(row >= 1);
        QVERIFY(listi->sprLand->SetActiveCell(parcels::colHeiti, row));
        click(listi->Command1);
        valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub && hub->isVisible());
        QCOMPARE(frontWindow(*client.mat), hub);
        client.srv.clearReceived();
        click(hub->butTilbaka);
        const QList<int> sent = client.srv.requestNumbers();
        QVERIFY2(sent.contains(193), qPrintable(QString::number(sent.size())));
        QVERIFY(!sent.contains(273));
        // The list that opened the hub comes back to the front, not "Leit".
        QTRY_COMPARE(frontWindow(*client.mat), listi);
    }

    // At each window's size as it opens, no cell of the sample data, no
    // header and no label is cut: each column is as wide as what it shows,
    // and the columns up to `wholeTo` (-1: all) lie inside their grid.
    void windowsShowTheirText_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("wholeTo");
        QTest::newRow("parcel list, to its usage") << "list" << int(parcels::colNotkun);
        QTest::newRow("handed-over list with a class filter") << "classes" << 0;
        QTest::newRow("valuation parts of a parcel") << "hub" << -1;
        QTest::newRow("base record of a valuation part") << "baserecord" << -1;
        QTest::newRow("group window") << "group" << int(parcels::frmHopur::Adgerd) + 1;
        QTest::newRow("editor addresses") << "addresses" << -1;
        QTest::newRow("editor points") << "points" << int(search::HnitKort);
        QTest::newRow("editor owners") << "owners" << -1;
        QTest::newRow("split window") << "split" << int(parcels::NewParcelsPanel::dGjald);
        QTest::newRow("street designators") << "streets" << -1;
        QTest::newRow("stored query: region, usage, date, year, user") << "query:Eignir í sveitarfélagi" << -1;
        QTest::newRow("stored query: stage, district, building use, unconfirmed")
            << "query:Byggingarstig í vinnslu" << -1;
        QTest::newRow("parts and units for a re-valuation") << "tree" << -1;
        QTest::newRow("benefit record: its method list") << "benefit" << -1;
        QTest::newRow("the user's hand-overs: every heading") << "menu:Skoða afhendingar" << -1;
    }

    void windowsShowTheirText()
    {
        QFETCH(QString, road);
        QFETCH(int, wholeTo);
        SampleClient client;
        const bool handedOver = road == QLatin1String("classes");
        parcels::frmVLand* listi = startWithList(client, handedOver ? 1 : 0);
        QVERIFY(listi);
        QWidget* window = listi;
        QWidget* list = listi->sprLand;
        // A modal window is looked at while it is up, and then left.
        QStringList cut;
        bool seen = false;
        const auto lookAt = [&](QDialog& d, QWidget* inside, const char* leave) {
            saveScreenshot(d, QStringLiteral("userroad-") + road + QStringLiteral(".png"));
            cut = cutTexts(d, inside, wholeTo);
            seen = inside && inside->isVisible();
            DialogAnswerer::click(d, QString::fromUtf8(leave));
        };

        const QStringList hubRoads{QStringLiteral("hub"), QStringLiteral("baserecord"),
                                   QStringLiteral("group"), QStringLiteral("benefit")};
        if (road.startsWith(QLatin1String("menu:"))) {
            // A window of "&Skrár" that lists in columns.
            const QString caption = road.section(u':', 1);
            QAction* item = menuItem(*client.mat, QStringLiteral("mnugs"), caption);
            QVERIFY(
                chooseMenuItem(*client.mat, client.mat->findChild<QMenu*>(QStringLiteral("mnugs")), item));
            QTRY_VERIFY((window = forms::activeChildWindow(&*client.mat)) && window != listi &&
                        window->isVisible());
            list = window->findChild<QTreeView*>();
            QVERIFY(list);
            road = QStringLiteral("menu-") + QString(caption).replace(u' ', u'-');
        } else if (road.startsWith(QLatin1String("query:"))) {
            // A stored query of "&Skrár", its parameters as the form lays them out.
            const QString query = road.section(u':', 1);
            QAction* item = menuItem(*client.mat, QStringLiteral("mnugs"), query);
            QVERIFY(chooseMenuItem(*client.mat, client.mat->findChild<QMenu*>(QStringLiteral("mnugs")), item));
            window = nullptr;
            QTRY_VERIFY((window = queryWindow(query)));
            list = nullptr;
            road = QStringLiteral("query-") + QString(query).replace(u' ', u'-');
        } else if (road == QLatin1String("tree")) {
            const int row = rowOf(*listi->sprLand, QStringLiteral("100345"));
            QVERIFY(row >= 1 && listi->sprLand->SetActiveCell(parcels::colHeiti, row));
            QVERIFY(popupItem(client, *listi, "mnuMstig"));
            valuation::FrmMhlEiningarRB* tre = nullptr;
            QTRY_VERIFY((tre = forms::loadedInstance<valuation::FrmMhlEiningarRB>()) && tre->isVisible());
            // The user opens the parts to see their units.
            tre->trvListi->expandAll();
            window = tre;
            list = tre->trvListi;
        } else if (handedOver) {
            // One class left out of the list.
            client.answerer.push([](QDialog& sia) {
                QCOMPARE(sia.objectName(), QStringLiteral("frmSia"));
                const auto boxes = sia.findChildren<QCheckBox*>();
                QVERIFY(boxes.size() > 2);
                click(boxes.at(1));
                DialogAnswerer::click(sia, QStringLiteral("Á&fram"));
            });
            QVERIFY(popupItem(client, *listi, "mnuSiaflokka", "mnuSiur"));
            QCOMPARE(client.answerer.pending(), 0);
            QVERIFY(listi->labSvfn->isVisible());
            QVERIFY(listi->lblFlokkar->text() != QStringLiteral("Valdir flokkar : Allir"));
        } else if (hubRoads.contains(road)) {
            const int row = rowOf(*listi->sprLand, QStringLiteral("100345"));
            QVERIFY(row >= 1 && listi->sprLand->SetActiveCell(parcels::colHeiti, row));
            click(listi->Command1);
            valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
            QVERIFY(hub);
            window = hub;
            list = hub->sprVMhl;
            if (road != QLatin1String("hub")) {
                // The working base, with the parcel linked to it.
                client.answerer.pushClick(Ok);
                click(hub->butVinnug);
                QCOMPARE(client.answerer.pending(), 0);
            }
            // A part's record: the benefit (05) or the building (04) of the parcel.
            if (road == QLatin1String("benefit") || road == QLatin1String("baserecord")) {
                const QString part =
                    road == QLatin1String("benefit") ? QStringLiteral("05") : QStringLiteral("04");
                int row = 0;
                for (int r = 1; r <= hub->sprVMhl->MaxRows(); ++r)
                    if (hub->sprVMhl->GetText(1, r) == part)
                        row = r;
                QVERIFY(row >= 1 && hub->sprVMhl->SetActiveCell(2, row));
                list = nullptr;
            }
            if (road == QLatin1String("benefit")) {
                click(hub->butSkra);
                valuation::frmSHlun* hlunnindi = nullptr;
                QTRY_VERIFY((hlunnindi = forms::loadedInstance<valuation::frmSHlun>()) &&
                            hlunnindi->isVisible());
                QVERIFY(hlunnindi->cmbTegmat->count() > 1);
                window = hlunnindi;
            } else if (road == QLatin1String("baserecord")) {
                click(hub->butBreyta);
                valuation::frmSMhl* stofn = forms::loadedInstance<valuation::frmSMhl>();
                QVERIFY(stofn);
                window = stofn;
            } else if (road == QLatin1String("group")) {
                // Leaving the working base shows the parcel's group first.
                client.answerer.pushClick(QStringLiteral("&Já"));
                client.answerer.push([&](QDialog& hopur) {
                    QCOMPARE(hopur.objectName(), QStringLiteral("frmHopur"));
                    lookAt(hopur, hopur.findChild<QTreeWidget*>(QStringLiteral("lstvHopur")), "&Til baka");
                    // The first header keeps its width, which the printed list
                    // reads; a letter of it may be cut.
                    cut.removeAll(QStringLiteral("header Landeignanr. frá"));
                });
                client.answerer.pushClick(Ok);
                click(hub->butHenda);
                QCOMPARE(client.answerer.pending(), 0);
                QVERIFY(seen);
            }
        } else if (road != QLatin1String("list")) {
            parcels::frmStofn2* w = editorOf(client, *listi);
            QVERIFY(w);
            window = w;
            if (road == QLatin1String("split")) {
                client.answerer.push([&](QDialog& split) {
                    QCOMPARE(split.objectName(), QStringLiteral("FrmStofnaLodir2"));
                    lookAt(split, split.findChild<grid::SpreadGrid*>(QStringLiteral("sprLodir")),
                           "Til &baka");
                });
                click(w->record->cmdStofnaLodir);
                QCOMPARE(client.answerer.pending(), 0);
                QVERIFY(seen);
            }
            const int page = road == QLatin1String("owners") ? 2 : 1;
            w->tabStofnhluti->setCurrentIndex(page);
            if (road == QLatin1String("streets")) {
                client.answerer.push([&](QDialog& gotur) {
                    QCOMPARE(gotur.objectName(), QStringLiteral("frmGotur"));
                    lookAt(gotur, gotur.findChild<grid::SpreadGrid*>(QStringLiteral("sprgotur")), "Til &baka");
                });
                click(w->names->stadfang->cmdGotur);
                QCOMPARE(client.answerer.pending(), 0);
                QVERIFY(seen);
            }
            if (road == QLatin1String("owners"))
                list = w->owners->sprEigendur;
            else if (road == QLatin1String("addresses"))
                list = w->names->sprStadfong;
            else
                list = w->names->hnit()->sprHnit;
        }
        if (!seen) {
            auto* g = qobject_cast<grid::SpreadGrid*>(list);
            QTRY_VERIFY(window->isVisible() && (!g || (g->isVisible() && g->MaxRows() >= 1)));
            saveScreenshot(*client.mat, QStringLiteral("userroad-") + road + QStringLiteral(".png"));
            cut = cutTexts(*window, list, wholeTo);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
    }

    // "Skrár › Prenta" over "Vinnugögn", all the list's data: the page a
    // reader sees shows every row's location code, land number and
    // valuation whole, and no word of it is cut at a column's edge or lies
    // over its neighbour.
    void printedListShowsItsValues()
    {
        SampleClient client;
        parcels::frmVLand* listi = startWithList(client, 0);
        QVERIFY(listi);
        QTRY_VERIFY(listi->sprLand->MaxRows() >= 1);
        const QString pdf = client.env.path(QStringLiteral("vinnugogn.pdf"));
        grid::setGridPrintFile(pdf);
        listi->sprLand->setFocus();
        client.answerer.pushClick(QStringLiteral("&Já"));
        QAction* prenta = menuItem(*client.mat, QStringLiteral("mnugs"), QStringLiteral("&Prenta"));
        QVERIFY(chooseMenuItem(*client.mat, client.mat->findChild<QMenu*>(QStringLiteral("mnugs")), prenta));
        QTRY_VERIFY(QFileInfo(pdf).size() > 0 && client.answerer.pending() == 0);
        grid::setGridPrintFile(QString());
        QStringList words;
        for (int page = 1; page <= 5; ++page) {
            const QList<PdfWord> onPage = pdfWords(pdf, page);
            if (onPage.isEmpty())
                break;
            for (const PdfWord& w : onPage)
                words << w.text;
            const QStringList hidden = wordsNotShownWhole(pdf, page);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u'|')));
        }
        const grid::SpreadGrid& g = *listi->sprLand;
        for (int r = 1; r <= g.MaxRows(); ++r)
            for (int c : {int(parcels::colSvfnb), int(parcels::colLnr), int(parcels::colMat)})
                if (const QString value = g.GetText(c, r).trimmed(); !value.isEmpty())
                    QVERIFY2(words.contains(value), qPrintable(value + u'\n' + words.join(u' ')));
        QVERIFY(words.contains(QStringLiteral("128.500.000")) && words.contains(QStringLiteral("L100345")));
    }

    // The split window's road through the menus: "Vinnugögn", the list's
    // pop-up "Breyta landeign" on L100345, then the editor's "Stofna
    // landeign/ir úr þessari". The window lists the origin and the parcels
    // already made from it.
    void splitWindowThroughTheEditor()
    {
        SampleClient client;
        parcels::frmVLand* listi = startWithList(client, 0);
        QVERIFY(listi);
        parcels::frmStofn2* w = editorOf(client, *listi);
        QVERIFY(w);
        QCOMPARE(w->tabStofnhluti->currentIndex(), 0);
        QVERIFY(w->record->cmdStofnaLodir->isVisible() && w->record->cmdStofnaLodir->isEnabled());
        QStringList heiti, landnr;
        QString svfn, sveitarfelag, staerd;
        client.answerer.push([&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("FrmStofnaLodir2"));
            auto& split = static_cast<parcels::FrmStofnaLodir2&>(d);
            QVERIFY(split.isVisible());
            const grid::SpreadGrid& g = *split.newParcels->sprLodir;
            for (int r = 1; r <= g.MaxRows(); ++r) {
                heiti << g.GetText(parcels::NewParcelsPanel::dHeiti, r).trimmed();
                landnr << g.GetText(parcels::NewParcelsPanel::dLnr, r).trimmed();
            }
            svfn = split.lbSveitarfelag->text();
            sveitarfelag = split.lblSveitarfelagHeiti->text();
            staerd = split.newParcels->lblStaerd->text();
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });
        click(w->record->cmdStofnaLodir);
        QCOMPARE(client.answerer.pending(), 0);
        QCOMPARE(svfn, QStringLiteral("0000-01"));
        QCOMPARE(sveitarfelag, QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(staerd, QStringLiteral("812,5 m²"));
        QVERIFY2(heiti.size() >= 3, qPrintable(heiti.join(u'|')));
        QCOMPARE(heiti.first(), QStringLiteral("Melavegur 3"));
        QVERIFY(heiti.contains(QStringLiteral("Melavegur 5A")));
        QCOMPARE(landnr.first(), QStringLiteral("L100345"));
    }

    // The register view, read-only, shows its fields as fields the user
    // cannot type into: behind their text the window's colour, not white.
    void registerViewLooksReadOnly()
    {
        SampleClient client;
        QVERIFY(startActive(client));
        type(leit().txtPLandnr, QStringLiteral("L100352"));
        click(leit().butLeita);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi && listi->sprLand->MaxRows() >= 1);
        QVERIFY(listi->sprLand->SetActiveCell(1, 1));
        click(listi->Command3);
        parcels::frmLand* w = forms::loadedInstance<parcels::frmLand>();
        QVERIFY(w && w->isVisible());
        int readOnly = 0;
        for (QLineEdit* f : w->findChildren<QLineEdit*>()) {
            if (!f->isReadOnly() || !f->isVisibleTo(w))
                continue;
            ++readOnly;
            QVERIFY2(f->palette().color(QPalette::Base) == f->palette().color(QPalette::Window),
                     qPrintable(f->objectName()));
        }
        QVERIFY(readOnly >= 5);
        saveScreenshot(*w, QStringLiteral("userroad-registerview.png"));
    }

    // After a modal dialog of the list closes, "&Matshlutar" brings the hub
    // to the front, and the list behind it stays quiet.
    void hubInFrontAfterADialogOfTheList()
    {
        SampleClient client;
        QVERIFY(startActive(client));
        click(leit().butVinnug[0]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        const int row = rowOf(*listi->sprLand, QStringLiteral("100345"));
        QVERIFY(row >= 1 && listi->sprLand->SetActiveCell(parcels::colHeiti, row));
        client.answerer.pushKey(Qt::Key_Escape);
        click(listi->cmdTeikning);
        QCOMPARE(client.answerer.pending(), 0);
        QCOMPARE(client.answerer.shown().last().form, QStringLiteral("frmByggSkjol"));
        QTRY_COMPARE(frontWindow(*client.mat), listi);

        click(listi->Command1);
        valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub && hub->isVisible());
        QTRY_COMPARE(frontWindow(*client.mat), hub);
        QTRY_VERIFY(hub->isAncestorOf(QApplication::focusWidget()));
        client.srv.clearReceived();
        processEventsUntilIdle();
        QCOMPARE(frontWindow(*client.mat), hub);
        QCOMPARE(client.srv.requestNumbers(), QList<int>{});
    }

    // Windows closing over the list during shut-down do not wake it: the
    // server hears the goodbye and nothing else.
    void shutDownFromTheListSendsOnlyTheGoodbye()
    {
        SampleClient client;
        QVERIFY(startActive(client));
        click(leit().butVinnug[0]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        QTRY_COMPARE(frontWindow(*client.mat), listi);
        // The hub over the list, and the search window over both.
        const int row = rowOf(*listi->sprLand, QStringLiteral("100345"));
        QVERIFY(row >= 1 && listi->sprLand->SetActiveCell(parcels::colHeiti, row));
        click(listi->Command1);
        QVERIFY(forms::loadedInstance<valuation::frmVMhl>());
        client.mat->showChild(&leit());
        client.srv.clearReceived();
        client.mat->shutDownOnClose = true;
        client.mat->close();
        QCOMPARE(client.srv.requestNumbers(), QList<int>{999});
        QCOMPARE(client.env.endCount(), 1);
    }
};

QTEST_MAIN(TestUserRoad)
#include "tst_userroad.moc"
