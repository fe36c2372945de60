#include "app/registerwindows.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "shell/Mat.h"
#include "core/runmodes.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using handover::frmAfhenda;

class TestHandoverRoad : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clearOpeners(); }

    // The user's road in the sample world: the parcel list's "&Matshlutar" on
    // L100345, "&Vinnugrunnur", then "Frávísa": the dialog shows the parcel's
    // valuation parts, its stored remark and its class, and "..." changes the
    // class from the tree. The pictures are kept.
    void rejectFromTheHub()
    {
        SampleHub sample;
        QVERIFY(sample.open({QStringLiteral("takeover.txt")}));
        app::registerAllWindows();
        valuation::frmVMhl* w = sample.w;
        sample.answerer.pushClick(Ok); // the linked L100350 goes along
        click(w->butVinnug);
        QVERIFY(w->cmdFravisa->isVisible());
        QVERIFY(w->cmdFravisa->isEnabled());

        // prufa took the parcel, so is asked whether to reject it anyway.
        sample.answerer.pushClick(QStringLiteral("&Já"));
        bool kom = false;
        sample.answerer.push([&](QDialog& d) {
            auto& a = dynamic_cast<frmAfhenda&>(d);
            kom = true;
            QCOMPARE(a.windowTitle(), QStringLiteral("Frávísa til upprunaaðila"));
            QCOMPARE(a.txtPLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(a.txtPNafnNot->text(), QStringLiteral("Prufa Prófdóttir"));
            QCOMPARE(a.sprVinnugr->MaxRows(), 2);
            QCOMPARE(a.sprVinnugr->GetText(2, 2), QStringLiteral("Melavegur 3a"));
            QVERIFY(a.fpAth->toPlainText().startsWith(QStringLiteral("Bílskúr stækkaður")));
            QCOMPARE(a.fpFlokkur->text(), QStringLiteral("ESK:Eignaskiptayfirlýsing"));
            QVERIFY(a.Command1[handover::Fravisa]->isVisible());
            QCoreApplication::sendPostedEvents(); // the layout settles before the picture
            saveScreenshot(a, QStringLiteral("handover-reject.png"));

            sample.answerer.push([](QDialog& p) {
                auto& f = dynamic_cast<handover::frmFlokkar&>(p);
                f.Flokkview->setCurrentItem(f.hnutur(QStringLiteral("BYG")));
                saveScreenshot(f, QStringLiteral("handover-classes.png"));
                click(f.OKButton);
            });
            click(a.Command2);
            QCOMPARE(a.fpFlokkur->text(), QStringLiteral("BYG:Breytt byggingarstig"));
            click(a.Command1[handover::TilBaka]);
        });
        click(w->cmdFravisa);
        QVERIFY(kom);
        QVERIFY(sample.srv.requestLines().contains(
            QStringLiteral("611 update mat:tlog set bflokkun = 'BYG' where landnr = 100345")));
        QVERIFY(!forms::loadedInstance<frmAfhenda>());
        sample.verifyClean();
    }

    // The same road to its end: the dialog's "&Frávísa" rejects Melavegur 3
    // inside one transaction and leaves the connection in the register copy.
    void rejectingFromTheHub()
    {
        SampleHub sample;
        QVERIFY(sample.open({QStringLiteral("takeover.txt")}));
        app::registerAllWindows();
        valuation::frmVMhl* w = sample.w;
        sample.answerer.pushClick(Ok); // the linked L100350 goes along
        click(w->butVinnug);
        sample.answerer.pushClick(QStringLiteral("&Já"));
        bool kom = false;
        sample.answerer.push([&](QDialog& d) {
            auto& a = dynamic_cast<frmAfhenda&>(d);
            kom = true;
            QVERIFY(a.Command1[handover::Fravisa]->isEnabled());
            sample.srv.clearReceived();
            click(a.Command1[handover::Fravisa]);
        });
        click(w->cmdFravisa);
        QVERIFY(kom);
        const QStringList sent = sample.srv.requestLines();
        QVERIFY(sent.size() >= 5);
        QCOMPARE(sent.mid(0, 3), (QStringList{QStringLiteral("803 "), QStringLiteral("311 100345;"),
                                             QStringLiteral("897 100345;312;0;ESK;4711;1;Bílskúr stækkaður, "
                                                            "sjá teikningu frá 12.03.2025;")}));
        QCOMPARE(sent.mid(3, 2), (QStringList{QStringLiteral("804 "), QStringLiteral("109 0")}));
        // The valuation-part window then refreshes the parcel list and, set
        // back to the working database for its own closing, switches the
        // connection to the register copy once more as it goes: the
        // connection ends in the register copy either way.
        QCOMPARE(sent.count(QStringLiteral("109 0")), 2);
        const qsizetype listi = sent.indexOf(QStringLiteral("193 312;312;"));
        QVERIFY(listi > 4 && sent.lastIndexOf(QStringLiteral("109 0")) > listi);
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(sample.mat->findChild<QLabel*>(QStringLiteral("panBas"))->text(), QStringLiteral("Matsgrunnur"));
        QVERIFY(core::gbFravisad);
        QVERIFY(!forms::loadedInstance<frmAfhenda>());
        QVERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        sample.verifyClean();
    }
};

QTEST_MAIN(TestHandoverRoad)
#include "tst_handoverroad.moc"
