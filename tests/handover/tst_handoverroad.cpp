#include "app/registerwindows.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/FrmTekklisti.h"
#include "handover/comparisons.h"
#include "handover/frmAfhendingar.h"
#include "handover/frmAfhlst.h"
#include "handover/frmAthugasemd.h"
#include "handover/frmSenda.h"
#include "handover/frmSia.h"
#include "handover/frmSiaEmnr.h"
#include "handover/frmSiaSvfn.h"
#include "handover/frmSiaTeg.h"
#include "handover/frmTilkynning.h"
#include "handover/frmVilla.h"
#include "owners/InsEig.h"
#include "owners/frmAfgrESK.h"
#include "owners/frmEignaskipting.h"
#include "shell/Mat.h"
#include "core/runmodes.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QMap>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using handover::frmAfhenda;

namespace {

// The mnemonics a window offers as the user sees it, each with the controls
// that carry it: buttons and boxes, labels' buddies, framed groups and tabs.
QMap<QString, QStringList> mnemonics(QWidget& w)
{
    QMap<QString, QStringList> letters;
    const auto add = [&letters](const QString& caption) {
        if (const QKeySequence k = QKeySequence::mnemonic(caption); !k.isEmpty())
            letters[k.toString()] << caption;
    };
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&w))
            add(b->text());
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w) && l->buddy())
            add(l->text());
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        if (g->isVisibleTo(&w))
            add(g->title());
    for (QTabBar* t : w.findChildren<QTabBar*>())
        if (t->isVisibleTo(&w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
    return letters;
}

// The letters two controls of the window share; empty when none does.
QString sharedLetters(QWidget& w)
{
    QStringList shared;
    const QMap<QString, QStringList> letters = mnemonics(w);
    for (auto i = letters.cbegin(); i != letters.cend(); ++i)
        if (i.value().size() > 1)
            shared << i.key() + QStringLiteral(": ") + i.value().join(QStringLiteral(", "));
    return shared.join(u'\n');
}

} // namespace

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

    // One letter, one control: in each window of the hand-over and the
    // owners, as each of its roads shows it, no mnemonic is shared. The
    // hand-over dialog shows one action button a road; the check list one
    // of its two confirmations.
    void oneLetterOneControl()
    {
        SampleClient client;
        QVERIFY(client.start());
        app::registerAllWindows();
        QStringList shared;
        const auto check = [&shared](QWidget& w) {
            if (const QString s = sharedLetters(w); !s.isEmpty())
                shared << w.objectName() + QStringLiteral(": ") + s;
        };
        auto& afhenda = forms::instance<frmAfhenda>();
        for (int index : {handover::AfhendaGogn, handover::AfhendaSyslumanni, handover::StadfestaIMerkjabok,
                          handover::Fravisa}) {
            afhenda.synaHnapp(index, true);
            check(afhenda);
        }
        auto& villa = forms::instance<handover::frmVilla>();
        check(villa);
        for (int index : {2, 5}) {
            villa.butBod[index]->show();
            check(villa);
            villa.butBod[index]->hide();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{
                 &forms::instance<handover::FrmTekklisti>(), &forms::instance<handover::frmSamanburdurRBVEignir>(),
                 &forms::instance<handover::frmAfhendingar>(), &forms::instance<handover::frmAfhlst>(),
                 &forms::instance<handover::frmAthugasemd>(), &forms::instance<handover::frmFlokkar>(),
                 &forms::instance<handover::frmSenda>(), &forms::instance<handover::frmSia>(),
                 &forms::instance<handover::frmSiaEmnr>(), &forms::instance<handover::frmSiaSvfn>(),
                 &forms::instance<handover::frmSiaTeg>(), &forms::instance<handover::frmTilkynning>(),
                 &forms::instance<owners::InsEig>(), &forms::instance<owners::frmAfgrESK>(),
                 &forms::instance<owners::frmEignaskipting>()})
            check(*w);
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u'\n')));
    }
};

QTEST_MAIN(TestHandoverRoad)
#include "tst_handoverroad.moc"
