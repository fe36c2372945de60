// The notice filters "Tegundir tilkynninga" and "Sýslumannsembætti": what
// they show from the saved choice and the server's offices, what they save,
// and the notices they narrow.
#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmSiaEmnr.h"
#include "handover/frmSiaTeg.h"
#include "handover/frmTilkynning.h"
#include "parcels/parcellist.h"
#include "parcels/parceltests.h"
#include "support/gridhelpers.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using handover::frmSiaEmnr;
using handover::frmSiaTeg;

namespace {

// The tests seed and read the saved choice under these two keys in parcels::SiurSection, so they
// have to match the keys the filter windows use, letter for letter.
const QString Teg = QStringLiteral("Tegund tilkynningar");
const QString Embaetti = QStringLiteral("Embætti");

ServerScript embaetti(const QStringList& numer)
{
    // Scripts the reply to request 396, one row per office: "411" becomes "411;Embætti 411", which
    // the combo boxes are expected to show as "411:Embætti 411". The rows keep the order given,
    // and the preselection cases depend on which office comes first.
    ServerScript s = on(396, QString());
    for (const QString& n : numer)
        s.row(n + QStringLiteral(";Embætti ") + n);
    return s;
}

// Notices of offices 411 and 449, one of each kind the test narrows.
ServerScript tilkynningar()
{
    // The expected lists rest on how these rows differ: L100345 is ESK and L100410 is BYG, both of
    // office 411, while L200112 is ESK of office 449. Dropping BYG therefore leaves the first and
    // third, and narrowing to 449 leaves the third alone.
    return on(679, QStringLiteral("1;"))
               .row(QStringLiteral("15.03.2024;;100345;411;;Melavegur 3;Reykjavíkurborg;11;ESK;0000;;L100345;;Opin;"))
               .row(QStringLiteral("16.03.2024;;100410;411;;Laugavegur 31;Reykjavíkurborg;22;BYG;0000;;L100410;;Opin;"))
               .row(QStringLiteral("17.03.2024;;200112;449;;Digranesvegur 12;Kópavogsbær;11;ESK;1000;;L200112;;Opin;"))
               .row(QStringLiteral("&&")) +
           on(686).row(QStringLiteral("0000;00;Reykjavíkurborg")).row(QStringLiteral("1000;00;Kópavogsbær"));
}

// Reads the boxes in the order of Check1 as "1" and "0", the same notation as the parts of the
// saved setting, so a saved "1|1|1|1|0" can be compared part by part.
QStringList ticked(const frmSiaTeg& d)
{
    QStringList out;
    for (const QCheckBox* b : d.Check1)
        out << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return out;
}

} // namespace

class TestNoticeFilters : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. Without it a filter window
    // from one row could stay loaded and show the previous row's choice.
    void cleanup() { unloadAllWindows(); }

    void typeBoxes_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("nothing saved") << "" << QStringList{"1", "1", "1", "1", "1"};
        QTest::newRow("size changes left out") << "1|1|1|1|0" << QStringList{"1", "1", "1", "1", "0"};
        // A saved text that runs out is not treated like a missing one: the boxes past its two
        // parts are expected unticked, whereas with nothing saved all five are ticked.
        QTest::newRow("shorter than the boxes") << "0|1" << QStringList{"0", "1", "0", "0", "0"};
    }
    void typeBoxes()
    {
        QFETCH(QString, saved);
        QFETCH(QStringList, boxes);
        WindowFixture fx;
        // The setting has to be stored before forms::instance creates the window, which is when
        // the boxes take their state. The "nothing saved" row skips the call, so the key is not
        // written at all.
        if (!saved.isEmpty())
            core::setUserSetting(parcels::SiurSection, Teg, saved);
        QCOMPARE(ticked(forms::instance<frmSiaTeg>()), boxes);
    }

    // "Á&fram" keeps the choice and narrows the open notices at once.
    void typeChoiceNarrowsTheNotices()
    {
        WindowFixture fx(tilkynningar() + embaetti({"400", "411", "449"}));
        handover::frmTilkynning& w = forms::instance<handover::frmTilkynning>();
        w.show();
        QCOMPARE(shownTexts(*w.SprTilkynningar, 4), (QStringList{"L100345", "L100410", "L200112"}));
        QVERIFY(w.imSia->isHidden());
        frmSiaTeg& d = forms::instance<frmSiaTeg>();
        // Check1[2] is the box that governs the BYG notice: unticking it turns the third part of
        // the setting to 0 and takes L100410 off the list.
        d.Check1[2]->setChecked(false);
        click(d.Command1);
        QCOMPARE(core::userSetting(parcels::SiurSection, Teg), QStringLiteral("1|1|0|1|1"));
        QCOMPARE(shownTexts(*w.SprTilkynningar, 4), (QStringList{"L100345", "L200112"}));
        QVERIFY(!w.imSia->isHidden());
        // Accepting the choice leaves the window loaded, so the reference d still points to a live
        // window here.
        QVERIFY(forms::isLoaded(&d));
    }

    // The offices preselected from the saved range, never the first item
    // unless it is the only one.
    void officePreselection_data()
    {
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("fra");
        QTest::addColumn<QString>("til");
        const QStringList five{"400", "411", "420", "449", "450"};
        QTest::newRow("nothing saved") << five << "" << "411:Embætti 411" << "449:Embætti 449";
        QTest::newRow("one office saved") << five << "420|420" << "420:Embætti 420" << "420:Embætti 420";
        // 400 is listed but stands first, and 999 is not listed at all; both boxes are expected to
        // fall back to 411, so the upper end does not go to 449 as it does when nothing is saved.
        QTest::newRow("first item saved") << five << "400|999" << "411:Embætti 411" << "411:Embætti 411";
        QTest::newRow("one office listed") << QStringList{"411"} << "" << "411:Embætti 411" << "411:Embætti 411";
    }
    void officePreselection()
    {
        QFETCH(QStringList, offices);
        QFETCH(QString, saved);
        QFETCH(QString, fra);
        QFETCH(QString, til);
        WindowFixture fx(embaetti(offices));
        if (!saved.isEmpty())
            core::setUserSetting(parcels::SiurSection, Embaetti, saved);
        frmSiaEmnr& d = forms::instance<frmSiaEmnr>();
        // The box holds the server's offices and nothing more, so an added blank or "all" entry
        // would fail here.
        QCOMPARE(d.cbfra->count(), offices.size());
        QCOMPARE(d.cbfra->currentText(), fra);
        QCOMPARE(d.cbtil->currentText(), til);
    }

    // An equal range is kept and leaves the notices of that office; a
    // reversed one is refused and nothing is saved.
    void officeRange()
    {
        WindowFixture fx(tilkynningar() + embaetti({"400", "411", "420", "449", "450"}));
        handover::frmTilkynning& w = forms::instance<handover::frmTilkynning>();
        w.show();
        frmSiaEmnr& d = forms::instance<frmSiaEmnr>();

        d.cbfra->setCurrentIndex(3); // 449
        d.cbtil->setCurrentIndex(1); // 411
        // The answer is queued before the click because the message comes up while the click is
        // still being handled. The later click with 449 at both ends queues none, as an accepted
        // range is expected to pass without a message.
        fx.answerer.pushClick(Ok);
        click(d.Command1);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Embætti frá má ekki hafa hærra númer en embætti til"));
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Röng skilyrði"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 4); // style 0: the information picture
        QCOMPARE(core::userSetting(parcels::SiurSection, Embaetti), QString());
        QCOMPARE(shownTexts(*w.SprTilkynningar, 4), (QStringList{"L100345", "L100410", "L200112"}));

        // Both ends are set again, so this half does not depend on what the refused attempt left
        // in the boxes. With 449 to 449 the range must include both its ends, or L200112 would
        // vanish too.
        d.cbfra->setCurrentIndex(3);
        d.cbtil->setCurrentIndex(3);
        click(d.Command1);
        QCOMPARE(core::userSetting(parcels::SiurSection, Embaetti), QStringLiteral("449|449"));
        QCOMPARE(shownTexts(*w.SprTilkynningar, 4), QStringList{"L200112"});
    }

    // A refused office request still yields a window, with an empty list and an error message. The
    // request goes out while the window is being created, so the answer is queued before
    // forms::instance. The emptiness check comes before last(), which may not be called on an
    // empty list.
    void officesRefused()
    {
        WindowFixture fx(on(396, QString()).status(1));
        fx.answerer.pushClick(Ok);
        frmSiaEmnr& d = forms::instance<frmSiaEmnr>();
        QCOMPARE(d.cbfra->count(), 0);
        QVERIFY(!fx.answerer.shown().isEmpty());
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Tókst ekki að sækja embætti fyrir síur"));
        QCOMPARE(fx.answerer.shown().last().icon, 1);
    }
};

// The windows under test are widgets, so this needs the QApplication that QTEST_MAIN creates; the
// guiless variant would not do.
QTEST_MAIN(TestNoticeFilters)
#include "tst_noticefilters.moc"
