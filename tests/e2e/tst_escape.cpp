#include "forms/datefield.h"
#include "forms/windowregistry.h"
#include "handover/frmAfhendingar.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/frmSkodaBstig.h"
#include "reports/frmskodun.h"
#include "support/screens.h"
#include "support/useractions.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTest>

// Esc in an open drop-down list or calendar closes that list or calendar
// and nothing more: the window keeps what was chosen in it. Only a second
// Esc is the window's own, which closes it.
namespace {

// The window as the user opens it: the main window's "&Skrár" and the item,
// and the control whose list or calendar is opened in it.
struct Opened {
    QPointer<QWidget> window;
    QWidget* control = nullptr;
};

template <class W> W* shownWindow()
{
    W* w = nullptr;
    return QTest::qWaitFor([&w] { return (w = forms::loadedInstance<W>()) && w->isVisible(); }) ? w : nullptr;
}

Opened openFromMenu(shell::Mat& mat, const QString& item, const QString& control)
{
    QMenu* skrar = mat.findChild<QMenu*>(QStringLiteral("mnugs"));
    if (!chooseMenuItem(mat, skrar, menuItem(mat, QStringLiteral("mnugs"), item)))
        return {};
    QWidget* w = nullptr;
    if (item == u"Eignir í sveitarfélagi")
        w = shownWindow<reports::frmFyrirspurnir>();
    else if (item == u"Skoða stöðu byggingarstigs í RB")
        w = shownWindow<reports::frmSkodaBstig>();
    else if (item == u"Skoða Breytingar á byggingarstigi")
        w = shownWindow<reports::frmskodun>();
    else if (item == u"Skoða afhendingar")
        w = shownWindow<handover::frmAfhendingar>();
    if (!w)
        return {};
    return {w, w->findChild<QWidget*>(control)};
}

// Opens the control's list or calendar as the user does: F4 on the list,
// a click on the calendar's arrow.
bool openPopup(QWidget* control)
{
    control->setFocus();
    if (auto* list = qobject_cast<QComboBox*>(control))
        QTest::keyClick(list, Qt::Key_F4);
    else
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() - 4, control->height() / 2));
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
}

// Esc as the user presses it: to the control that has the keyboard (in an
// open list or calendar, the one inside it; else the control the list or
// calendar belongs to).
void pressEscape(QWidget* control)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    if (QWidget* popup = QApplication::activePopupWidget())
        target = popup->focusWidget() ? popup->focusWidget() : popup;
    QTest::keyClick(target, Qt::Key_Escape);
}

} // namespace

class TestEscape : public QObject {
    Q_OBJECT
private slots:
    void escapeClosesTheListFirst_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("control");
        // A query window has no cancel button: Esc is its own close.
        QTest::newRow("query window, region list") << "Eignir í sveitarfélagi" << "Gildi1";
        QTest::newRow("query window, from-date calendar") << "Eignir í sveitarfélagi" << "Gildi3";
        // The others close through their cancel button.
        QTest::newRow("stage status, stage list") << "Skoða stöðu byggingarstigs í RB" << "coBstig";
        QTest::newRow("stage changes, from-date calendar") << "Skoða Breytingar á byggingarstigi" << "fpDagFra";
        QTest::newRow("user's hand-overs, from-date calendar") << "Skoða afhendingar" << "fpDagFra";
    }

    void escapeClosesTheListFirst()
    {
        QFETCH(QString, item);
        QFETCH(QString, control);
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        const Opened opened = openFromMenu(*client.mat, item, control);
        QVERIFY(opened.window);
        QVERIFY2(opened.control, qPrintable(control));
        QApplication::setActiveWindow(opened.window->window());
        QVERIFY(QTest::qWaitForWindowActive(opened.window->window()));
        QVERIFY(openPopup(opened.control));

        pressEscape(opened.control);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCoreApplication::processEvents();
        QVERIFY(opened.window && forms::isLoaded(opened.window) && opened.window->isVisible());

        pressEscape(opened.control);
        QTRY_VERIFY(!opened.window || !forms::isLoaded(opened.window));
    }
};

QTEST_MAIN(TestEscape)
#include "tst_escape.moc"
