// Texts a window shows whole at the size it opens with: the land right's
// button for a new valuation unit, the address point dialog's type list (the
// dialog alone and as the new-parcels window opens it) and
// the change times of the registration table's open dialog in a long folder.
// Run on a real window system too, where fonts and scroll bars take the room
// they take on a user's screen.
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/FrmStofnaLodir2grid.h"
#include "records/recordvars.h"
#include "regtable/workbookwriter.h"
#include "search/frmHnit.h"
#include "support/dialoganswerer.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "valuation/componentopeners.h"
#include "valuation/frmLandRett.h"
#include "valuation/hubfixtures.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// A button shows its text whole when it is as wide as its text asks.
QString cut(const QPushButton* b)
{
    if (b->width() >= b->sizeHint().width())
        return {};
    return QStringLiteral("%1: %2 of %3").arg(b->text()).arg(b->width()).arg(b->sizeHint().width());
}

// The first type of the list not shown whole (cut by the list's edge or
// under another control), or a scroll bar; empty when every type is whole.
QString typesCut(const QListWidget& list)
{
    if (list.horizontalScrollBar()->isVisible() || list.verticalScrollBar()->isVisible())
        return QStringLiteral("a scroll bar beside the types");
    if (list.count() < 6)
        return QStringLiteral("%1 types").arg(list.count());
    const QRect room = list.viewport()->rect();
    // What no other control of the window lies over.
    QRegion seen(room);
    const QWidget* window = list.window();
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w != &list && !w->isAncestorOf(&list) && !list.isAncestorOf(w))
            seen -= QRect(list.viewport()->mapFrom(window, w->mapTo(window, QPoint())), w->size());
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        const QRect r = list.visualItemRect(item);
        const int text = list.fontMetrics().horizontalAdvance(item->text());
        if (!room.contains(r) || !(QRegion(r) - seen).isEmpty() || text > r.width())
            return QStringLiteral("%1: %2 in %3 of %4, row %5 to %6 of %7")
                .arg(item->text())
                .arg(text)
                .arg(r.width())
                .arg(room.width())
                .arg(r.top())
                .arg(r.bottom())
                .arg(room.height());
    }
    return {};
}

} // namespace

class TestTextsWhole : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (QWidget* w : std::initializer_list<QWidget*>{forms::loadedInstance<valuation::frmLandRett>(),
                                                          forms::loadedInstance<search::frmHnit>(),
                                                          forms::loadedInstance<parcels::FrmStofnaLodir2>()})
            if (w)
                forms::unloadWindow(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A land right with valuation units shows "&Ný matseining" beside its
    // other buttons, each whole.
    void landRightButtons()
    {
        WindowFixture fx(hub({Row00}) + on(753, QStringLiteral("100345;07;1;"))
                                            .row(QStringLiteral("100345;07;01.06.2021;205;02.02.2022;205;150;m2;1200"))
                                            .row(QStringLiteral("2012345")) +
                         on(core::SaekjaHeitiNumers, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3")));
        chooseSampleParcel();
        records::gHeitisnumer = QStringLiteral("4011234");
        valuation::OpnaLandrettindi(QStringLiteral("100345"), QStringLiteral("07"), 756);
        auto* w = forms::loadedInstance<valuation::frmLandRett>();
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w->window()));
        QVERIFY(w->butNy->isVisible());
        QCOMPARE(w->butNy->text(), QStringLiteral("&Ný matseining"));
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible())
                QVERIFY2(cut(b).isEmpty(), qPrintable(cut(b)));
    }

    // Every point type stands whole in the list, with no scroll bar: on the
    // dialog alone, and as the new-parcels window opens it for a row with a
    // name number, where the note shows below the list.
    void pointTypes_data()
    {
        QTest::addColumn<bool>("fromNewParcels");
        QTest::newRow("the dialog alone") << false;
        QTest::newRow("from a row of the new-parcels window, with its note") << true;
    }

    void pointTypes()
    {
        QFETCH(bool, fromNewParcels);
        WindowFixture fx;
        QString why = QStringLiteral("never shown");
        const auto look = [&why](search::frmHnit& d) {
            if (!QTest::qWaitForWindowExposed(&d))
                return;
            why = typesCut(*d.lstteg);
            if (why.isEmpty() &&
                d.lstteg->findItems(QStringLiteral("Innan afmörkunar landeignar"), Qt::MatchExactly).size() !=
                    1)
                why = QStringLiteral("a type missing");
        };
        if (!fromNewParcels) {
            search::frmHnit& d = forms::instance<search::frmHnit>();
            d.show();
            look(d);
        } else {
            using D = parcels::NewParcelsPanel;
            auto& w = forms::instance<parcels::FrmStofnaLodir2>();
            grid::SpreadGrid& g = *w.newParcels->sprLodir;
            g.setMaxRows(2);
            g.SetText(D::dSvfn, 2, QStringLiteral("0000-01"));
            g.SetText(D::dHeinum, 2, QStringLiteral("4011301"));
            g.SetText(D::dHeiti, 2, QStringLiteral("Melavegur 9"));
            w.newParcels->byrjairod = 2;
            w.show();
            fx.answerer.push([&](QDialog& d) {
                auto& hnit = static_cast<search::frmHnit&>(d);
                QVERIFY(hnit.txtath->isVisible());
                look(hnit);
                click(hnit.cmdHaettavid);
            });
            w.sprLodirButtonClicked(D::dHnit, 2);
            QCOMPARE(fx.answerer.pending(), 0);
        }
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The open dialog in a folder long enough for a scroll bar, after a
    // dialog whose name column was widened: the change time ends inside the
    // list, with no scroll bar under it.
    void openDialogInALongFolder()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (int i = 0; i < 60; ++i) {
            QFile f(folder.filePath(QStringLiteral("skraningartafla-%1.xlsm").arg(i, 2, 10, QLatin1Char('0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 25), QTime(14, 28)), QFileDevice::FileModificationTime));
            f.close();
        }
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        {
            // A dialog of earlier whose name column the user widened: the
            // dialogs of a run share their columns.
            QFileDialog earlier(nullptr, QStringLiteral("x"));
            earlier.setOption(QFileDialog::DontUseNativeDialog);
            earlier.setViewMode(QFileDialog::Detail);
            earlier.setDirectory(folder.path());
            auto* t = earlier.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(t);
            t->header()->resizeSection(0, 320);
        }
        QString why = QStringLiteral("never shown");
        answerer.push([&](QDialog& d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(tree);
            if (!tree->isVisible())
                if (auto* detail = d.findChild<QWidget*>(QStringLiteral("detailModeButton")))
                    QTest::mouseClick(detail, Qt::LeftButton);
            QTRY_VERIFY(tree->isVisible() && tree->model()->rowCount(tree->rootIndex()) == 60);
            QTRY_VERIFY(tree->verticalScrollBar()->isVisible());
            const auto inside = [tree] {
                return tree->header()->sectionViewportPosition(3) + tree->columnWidth(3) <=
                           tree->viewport()->width() &&
                       !tree->horizontalScrollBar()->isVisible();
            };
            QTRY_VERIFY2(inside(), qPrintable(QStringLiteral("time column %1..%2 of %3")
                                                  .arg(tree->header()->sectionViewportPosition(3))
                                                  .arg(tree->columnWidth(3))
                                                  .arg(tree->viewport()->width())));
            const QString time = tree->model()->index(0, 3, tree->rootIndex()).data().toString();
            why = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(3) > tree->columnWidth(3)
                      ? time + QStringLiteral(" cut")
                      : QString();
            d.reject();
        });
        regtable::skraarval(nullptr, QStringLiteral("Opna Skráningartöflu"), QFileDialog::AcceptOpen,
                            QStringLiteral(".xlsm"), QStringLiteral("*.xlsm"));
        QDir::setCurrent(before);
        QCOMPARE(answerer.pending(), 0);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
};

QTEST_MAIN(TestTextsWhole)
#include "tst_textswhole.moc"
