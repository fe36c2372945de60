// The dialogs that have no cancel key: their own buttons (and a close box
// where they have one) are the way out, each with the steps it runs. Esc
// closes an open list of a control and otherwise nothing: the window stays
// with what was chosen in it, and nothing is sent.
#include "core/requests.h"
#include "forms/windowregistry.h"
#include "handover/FrmTekklisti.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/frmSia.h"
#include "handover/frmSiaEmnr.h"
#include "handover/frmSiaSvfn.h"
#include "handover/frmSiaTeg.h"
#include "handover/requests.h"
#include "parcels/frmSiaLod.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmUppgj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTest>

#include <functional>

namespace {

ServerScript lists()
{
    return on(handover::LesaFlokka)
               .row(QStringLiteral("ESK;Eignaskiptayfirlýsing"))
               .row(QStringLiteral("ANN;Annað")) +
           on(core::SaekjaSveitarfelogNotanda)
               .row(QStringLiteral("0000;00;Reykjavík"))
               .row(QStringLiteral("1000;00;Kópavogur")) +
           on(handover::SaekjaEmbaetti).row(QStringLiteral("01;Sýslumaðurinn á Kvarnaborg"));
}

template <class T> QDialog* make()
{
    return &forms::instance<T>();
}

// Set up for one road, as the hand-over sets it: one action button shown.
QDialog* handOver()
{
    auto& d = forms::instance<handover::frmAfhenda>();
    d.Command1[2]->hide();
    return &d;
}

} // namespace

class TestEscapeKeepsWindows : public QObject {
    Q_OBJECT
private slots:
    void escape_data()
    {
        QTest::addColumn<std::function<QDialog*()>>("open");
        QTest::newRow("Tegund landeigna") << std::function<QDialog*()>(make<parcels::frmSiaLod>);
        QTest::newRow("Flokkar sem eiga að birtast") << std::function<QDialog*()>(make<handover::frmSia>);
        QTest::newRow("the municipality filter") << std::function<QDialog*()>(make<handover::frmSiaSvfn>);
        QTest::newRow("the notice kind filter") << std::function<QDialog*()>(make<handover::frmSiaTeg>);
        QTest::newRow("the office filter") << std::function<QDialog*()>(make<handover::frmSiaEmnr>);
        QTest::newRow("Flokkun vinnugrunns aðgerðar") << std::function<QDialog*()>(make<handover::frmFlokkar>);
        QTest::newRow("Tékklisti") << std::function<QDialog*()>(make<handover::FrmTekklisti>);
        QTest::newRow("Afhending gagna") << std::function<QDialog*()>(handOver);
        QTest::newRow("Uppgjör") << std::function<QDialog*()>(make<valuation::frmUppgj>);
    }

    void escape()
    {
        QFETCH(std::function<QDialog*()>, open);
        WindowFixture fx(lists());
        QDialog* d = open();
        QVERIFY(d);
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d) || d->isVisible());
        // A choice made in it, where it has boxes to tick.
        QCheckBox* box = nullptr;
        for (QCheckBox* b : d->findChildren<QCheckBox*>())
            if (b->isVisibleTo(d) && b->isEnabled()) {
                box = b;
                break;
            }
        const bool ticked = box && !box->isChecked();
        if (box)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        fx.server.clearReceived();

        // An open list closes by the first Esc, the second is the window's.
        if (auto* list = d->findChild<QComboBox*>(); list && list->isVisibleTo(d) && list->isEnabled()) {
            list->setFocus();
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
            QTest::keyClick(list->view(), Qt::Key_Escape);
            QTRY_VERIFY(!list->view()->isVisible());
        }
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == d
                              ? QApplication::focusWidget()
                              : d;
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(d->isVisible());
        QVERIFY(forms::isLoaded(d));
        if (box)
            QCOMPARE(box->isChecked(), ticked);
        QCOMPARE(fx.server.requestLines(), QStringList());
        forms::unloadWindow(d);
    }
};

QTEST_MAIN(TestEscapeKeepsWindows)
#include "tst_escapekeepswindows.moc"
