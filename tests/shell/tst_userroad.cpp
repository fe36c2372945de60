// The sample world's roads as a user walks them with the keyboard and the
// mouse: where the focus goes, which window comes to the front, what
// Alt+letter presses, what a click into a masked field does.
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmLand.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "search/frmLeit.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QTabWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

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
// header) is wider than its column.
QStringList elidedCells(grid::SpreadGrid& g)
{
    QStringList cut;
    const int padding = g.widthInPixels(1) - qRound(g.charUnitWidth());
    const QFontMetrics headerFont(g.horizontalHeader()->font());
    const int headerPadding = 2 * g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader());
    for (int c = 1; c <= g.MaxCols(); ++c) {
        const int width = g.columnWidth(c - 1);
        if (g.isColumnHidden(c - 1) || width <= 0 || g.columnViewportPosition(c - 1) + width > g.viewport()->width())
            continue;
        const QString header = g.model()->headerData(c - 1, Qt::Horizontal).toString();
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

// The parcel editor of L100345 through the list's pop-up "Breyta landeign".
parcels::frmStofn2* editorOf(SampleClient& client, parcels::frmVLand& listi)
{
    const int row = rowOf(*listi.sprLand, QStringLiteral("100345"));
    if (row < 1 || !listi.sprLand->SetActiveCell(parcels::colHeiti, row))
        return nullptr;
    QMenu* popup = client.mat->findChild<QMenu*>(QStringLiteral("mnuAfhendingar"));
    QAction* breyta = client.mat->findChild<QAction*>(QStringLiteral("mnuBreytaLod"));
    if (!popup || !breyta)
        return nullptr;
    QTest::mousePress(listi.sprLand->viewport(), Qt::RightButton, {},
                      cellCentre(*listi.sprLand, row, parcels::colHeiti));
    if (!QTest::qWaitFor([&] { return popup->isVisible(); }))
        return nullptr;
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(breyta).center());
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
        QCOMPARE(client.answerer.unexpectedCount(), 0);
    }

    // Alt+letter presses the active window's own button; a letter none of
    // its buttons uses still opens the menu bar's menu.
    void mnemonicsOfTheActiveWindow_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Leit Alt+A: Afh.gögn, not Annað") << false << int(Qt::Key_A) << "butVinnug_1" << "";
        QTest::newRow("Leit Alt+H: Hreinsa, not Hjálp") << false << int(Qt::Key_H) << "butHreinsa" << "";
        QTest::newRow("Leit Alt+S: no button, Skrár opens") << false << int(Qt::Key_S) << "" << "Skrár";
        QTest::newRow("list Alt+S: Skoða, not Skrár") << true << int(Qt::Key_S) << "Command3" << "";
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
        QCOMPARE(client.answerer.unexpectedCount(), 0);
    }

    // At each window's size as it opens, no cell of the sample data and no
    // header is cut: each column is as wide as what it shows.
    void gridsShowTheirText_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::newRow("parcel list") << "list";
        QTest::newRow("valuation parts of a parcel") << "hub";
        QTest::newRow("editor addresses") << "addresses";
        QTest::newRow("editor points") << "points";
        QTest::newRow("editor owners") << "owners";
    }

    void gridsShowTheirText()
    {
        QFETCH(QString, grid);
        SampleClient client;
        QVERIFY(startActive(client));
        click(leit().butVinnug[0]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        grid::SpreadGrid* g = listi->sprLand;
        if (grid == QLatin1String("hub")) {
            const int row = rowOf(*listi->sprLand, QStringLiteral("100345"));
            QVERIFY(row >= 1 && listi->sprLand->SetActiveCell(parcels::colHeiti, row));
            click(listi->Command1);
            valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
            QVERIFY(hub);
            g = hub->sprVMhl;
        } else if (grid != QLatin1String("list")) {
            parcels::frmStofn2* w = editorOf(client, *listi);
            QVERIFY(w);
            const int page = grid == QLatin1String("owners") ? 2 : 1;
            w->tabStofnhluti->setCurrentIndex(page);
            if (grid == QLatin1String("owners"))
                g = w->owners->sprEigendur;
            else if (grid == QLatin1String("addresses"))
                g = w->names->sprStadfong;
            else
                g = w->names->hnit()->sprHnit;
        }
        QTRY_VERIFY(g->isVisible() && g->MaxRows() >= 1);
        QTest::qWait(20);
        saveScreenshot(*client.mat, QStringLiteral("userroad-") + grid + QStringLiteral(".png"));
        const QStringList cut = elidedCells(*g);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
        QCOMPARE(client.answerer.unexpectedCount(), 0);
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
        QCOMPARE(client.answerer.unexpectedCount(), 0);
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
        QTest::qWait(100);
        QCOMPARE(frontWindow(*client.mat), hub);
        QCOMPARE(client.srv.requestNumbers(), QList<int>{});
        QCOMPARE(client.answerer.unexpectedCount(), 0);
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
