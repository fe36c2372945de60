// The parcel editor's work order and field events: the page checks, the
// location key's lookups, the usage text, the change marks and the
// keyboard path.
#include "editorworld.h"

#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "search/requests.h"
#include "support/gridhelpers.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace parcels;

namespace {

frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

// A click on the page's tab, as the user changes the page.
void clickTab(frmStofn2& w, int page)
{
    showActive(w);
    QTabBar* bar = w.tabStofnhluti->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

// A new parcel as the parcel list opens it.
frmStofn2& newParcel()
{
    core::gNotandanumer = 312;
    opnaNyjaLandeign();
    return *editor();
}

// The new parcel once its land number is allocated.
void allocate(frmStofn2& w)
{
    w.setLandnr(QStringLiteral("100400"), QStringLiteral("L100400"));
}

// Location keys of the municipality 1234 and its settlements.
ServerScript prufubaer()
{
    return on(200, QStringLiteral("1234;00;S;")).row(QStringLiteral("Prufubær")) +
           on(200, QStringLiteral("1234;01;S;")).row(QStringLiteral("Prufubær")) +
           on(200, QStringLiteral("1234;02;S;")).status(0) +
           on(search::LesaHverfisnumer).row(QStringLiteral("300")) +
           on(852, QStringLiteral("1234;00;")).row(QStringLiteral("&&&")) +
           on(852, QStringLiteral("1234;01;"))
               .row(QStringLiteral("300;12310;1;Prufugata;;;3;Prufugötu;Prufugötu;Prufugötu;Prufug."))
               .row(QStringLiteral("&&&")) +
           on(852, QStringLiteral("1234;02;")).row(QStringLiteral("&&&")) +
           on(167)
               .row(QStringLiteral("1234;00;Prufubær"))
               .row(QStringLiteral("1234;01;Prufuþorp"))
               .row(QStringLiteral("1400;00;Hafnarfjörður")) +
           on(170, QStringLiteral("0;99;"))
               .row(QStringLiteral("011Einbýlishúsalóð"))
               .row(QStringLiteral("012Íbúðarhúsnæði")) +
           on(171, QStringLiteral("12;1;")).row(QStringLiteral("Íbúðarhúsnæði"));
}

} // namespace

class TestFrmStofn2Fields : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        records::resetPickState();
    }

    void cleanup()
    {
        if (frmStofn2* w = editor())
            forms::unloadWindow(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::gSkrifheimild = 1;
    }

    // Without a land number no page but the first may be shown; the user is
    // put back with the allocation button in view, told once: also when the
    // address page would have its own complaint (a merge opens unsaved).
    void landNumberFirst_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Heiti") << 1 << true;
        QTest::newRow("Eigendur") << 2 << true;
        QTest::newRow("Heiti, merge unsaved") << 1 << false;
    }

    void landNumberFirst()
    {
        QFETCH(int, page);
        QFETCH(bool, saved);
        WindowFixture fx(editorWorld());
        frmStofn2& w = newParcel();
        w.BuidAdVista = saved;
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        clickTab(w, page);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Vantar að úthluta landnúmeri"));
        QCOMPARE(fx.answerer.shown().at(0).title, forms::applicationTitle());
        QCOMPARE(w.tabStofnhluti->currentIndex(), int(frmStofn2::SidaLandeign));
        QVERIFY(!w.butLandnr[0]->isHidden());
        QVERIFY(w.butLandnr[1]->isHidden());
        QVERIFY(!w.butLandnr[2]->isEnabled());
        QVERIFY(!w.butFyrri->isEnabled());
        fx.expectSent({});
    }

    // "Næsta" from the first page takes the same check.
    void nextWithoutLandNumber()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = newParcel();
        fx.answerer.pushClick(Ok);
        click(w.butNext);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(w.tabStofnhluti->currentIndex(), int(frmStofn2::SidaLandeign));
        QVERIFY(!w.butLandnr[0]->isHidden());
        QVERIFY(w.butLandnr[1]->isHidden());
    }

    // The pages as they come up for a new parcel: the first one offers the
    // allocation, the second one the registration of the parcel with its
    // main address, and nothing of an address that is not there yet.
    void newParcelPages()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = newParcel();
        allocate(w);
        clickTab(w, frmStofn2::SidaHeiti);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(w.tabStofnhluti->currentIndex(), int(frmStofn2::SidaHeiti));
        QVERIFY(!w.butLandnr[1]->isHidden());
        QVERIFY(w.butLandnr[1]->isEnabled());
        QVERIFY(w.butLandnr[0]->isHidden());
        QVERIFY(!w.butLandnr[2]->isEnabled());
        QVERIFY(!w.names->stadfang->cmdEyda->isEnabled());
        QVERIFY(!w.names->stadfang->cmdVista->isEnabled());
        QVERIFY(!w.names->hnit()->frhnit->isEnabled());
        QVERIFY(w.butFyrri->isEnabled());
        QVERIFY(w.butNext->isEnabled());
    }

    // With a land number, the second page keeps the user until the main
    // address is stored; where the database may not be changed the
    // allocation buttons are left alone.
    void nameNumberBeforeLeaving_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("mayChange");
        QTest::newRow("to Landeign") << 0 << true;
        QTest::newRow("to Eigendur") << 2 << true;
        QTest::newRow("may not change") << 2 << false;
    }

    void nameNumberBeforeLeaving()
    {
        QFETCH(int, page);
        QFETCH(bool, mayChange);
        WindowFixture fx(editorWorld());
        frmStofn2& w = newParcel();
        allocate(w);
        clickTab(w, frmStofn2::SidaHeiti);
        if (!mayChange) {
            core::gSkrifheimild = 0;
            // As the page came up where nothing may be changed.
            w.butLandnr[1]->setVisible(false);
        }
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        clickTab(w, page);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Vantar að úthluta heitisnúmeri"));
        QCOMPARE(w.tabStofnhluti->currentIndex(), int(frmStofn2::SidaHeiti));
        QCOMPARE(w.butLandnr[1]->isHidden(), !mayChange);
        QVERIFY(w.butLandnr[0]->isHidden());
        fx.expectSent({});
    }

    // A new address of a parcel that has its main one, or a changed side
    // address, is saved before the page is left: the user is sent back to
    // "Vista". A changed main address is the parcel's to save. In a window
    // that may not be changed "Vista" is disabled and takes no focus.
    void unsavedAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("message");
        QTest::newRow("new address") << "new" << false << "Nýtt staðfang hefur ekki verið vistað";
        QTest::newRow("side address changed")
            << "side" << false << "Ekki búið að vista breytingar á staðfangi";
        QTest::newRow("side address, window locked")
            << "side" << true << "Ekki búið að vista breytingar á staðfangi";
        QTest::newRow("main address changed") << "main" << false << "";
    }

    void unsavedAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, locked);
        QFETCH(QString, message);
        WindowFixture fx(editorWorld() +
                         on(parcels::LesaStadfang, QStringLiteral("4011240;1;"))
                             .row(QStringLiteral("4011240;100345;Melavegur;3;a;1;;;;;;;10110;;")) +
                         on(parcels::SaekjaHeitiGotu, QStringLiteral("4011240"))
                             .row(QStringLiteral("10110;;;;;Melavegur;Melaveg;Melavegi;Melavegar;107;")) +
                         on(search::SaekjaHnit, QStringLiteral("4011240;")).status(0));
        signInAs312();
        if (locked)
            core::gSkrifheimild = 0;
        BreytaLandeign(QStringLiteral("100345"));
        frmStofn2& w = *editor();
        w.tabStofnhluti->setCurrentIndex(frmStofn2::SidaHeiti);
        showActive(w);
        if (address == QLatin1String("new"))
            click(w.names->stadfang->cmdnyttstadfang);
        if (address == QLatin1String("side"))
            w.names->hladaStadfangi(2);
        if (locked)
            w.BuidAdVista = false;
        else if (address != QLatin1String("new"))
            type(w.names->stadfang->txtIHnum, QStringLiteral("5"));
        QVERIFY(!w.BuidAdVista || address == QLatin1String("new"));
        QCOMPARE(w.names->stadfang->cmdVista->isEnabled(), !locked);
        w.names->stadfang->txtLysing->setFocus();
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        clickTab(w, frmStofn2::SidaEigendur);
        if (message.isEmpty()) {
            QCOMPARE(fx.answerer.shown().size(), 0);
            QCOMPARE(w.tabStofnhluti->currentIndex(), int(frmStofn2::SidaEigendur));
            return;
        }
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, message);
        QCOMPARE(w.tabStofnhluti->currentIndex(), int(frmStofn2::SidaHeiti));
        QCOMPARE(w.focusWidget() == w.names->stadfang->cmdVista, !locked);
    }

    // A whole location key brings the municipality's name, the district and
    // the streets; the land number may be allocated for a settlement other
    // than 00 of a municipality that exists, while none is allocated.
    void locationKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allocated");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("streets");
        QTest::addColumn<bool>("mayAllocate");
        QTest::newRow("1234-00") << "1234-00" << false << "Prufubær" << 0 << false;
        QTest::newRow("1234-01") << "1234-01" << false << "Prufubær" << 1 << true;
        QTest::newRow("1234-01, number allocated") << "1234-01" << true << "Prufubær" << 1 << false;
        QTest::newRow("1234-02 not found") << "1234-02" << false << "" << 0 << false;
    }

    void locationKey()
    {
        QFETCH(QString, typed);
        QFETCH(bool, allocated);
        QFETCH(QString, name);
        QFETCH(int, streets);
        QFETCH(bool, mayAllocate);
        WindowFixture fx(editorWorld() + prufubaer());
        frmStofn2& w = newParcel();
        if (allocated)
            allocate(w);
        showActive(w);
        fx.server.clearReceived();
        type(w.record->txtSvfnb, typed);
        const QString svf = typed.left(4);
        const QString byggd = typed.right(2);
        fx.expectSent({{200, svf + u';' + byggd + QStringLiteral(";S;")},
                       {851, svf + byggd + u';'},
                       {852, svf + u';' + byggd + u';'}});
        QCOMPARE(w.record->txtSvfnb->text(), typed);
        QCOMPARE(w.record->labSveitarfelag->text(), name);
        QCOMPARE(w.names->labsveit->text(), name);
        QCOMPARE(w.names->txtsveitarfelag->text(), typed);
        QCOMPARE(w.record->cmbHverfi->currentText(), QStringLiteral("300"));
        QCOMPARE(w.names->txtHverfi->text(), QStringLiteral("300"));
        QCOMPARE(w.names->stadfang->cboGotur->count(), streets);
        QCOMPARE(w.butLandnr[0]->isEnabled(), mayAllocate);
        QCOMPARE(records::gBreytingarOvistadar, 1);

        // One digit less: no lookups, nothing to allocate.
        fx.server.clearReceived();
        press(w.record->txtSvfnb, Qt::Key_Backspace);
        QVERIFY(!w.butLandnr[0]->isEnabled());
        fx.expectSent({});
    }

    // "?" in the field, or its "..." button, lists the settlements and
    // writes the one picked into the field, which brings its lookups.
    void settlementPicker_data()
    {
        QTest::addColumn<bool>("questionMark");
        QTest::newRow("?") << true;
        QTest::newRow("...") << false;
    }

    void settlementPicker()
    {
        QFETCH(bool, questionMark);
        WindowFixture fx(editorWorld() + prufubaer());
        frmStofn2& w = newParcel();
        showActive(w);
        fx.server.clearReceived();
        QStringList listed;
        fx.answerer.push([&](QDialog& d) {
            auto& picker = static_cast<records::frmNotk&>(d);
            listed = itemTexts(picker.lstNotk);
            picker.lstNotk->setCurrentRow(1);
            QTest::keyClick(picker.lstNotk, Qt::Key_Return);
        });
        if (questionMark)
            type(w.record->txtSvfnb, QStringLiteral("?"));
        else
            click(w.record->cmdsveitarfelog);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Listi yfir sveitarfélög/byggðir"));
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("1234-00 :Prufubær"), QStringLiteral("1234-01 :Prufuþorp"),
                              QStringLiteral("1400-00 :Hafnarfjörður")}));
        QCOMPARE(w.record->txtSvfnb->text(), QStringLiteral("1234-01"));
        fx.expectSent({{167, ""}, {200, "1234;01;S;"}, {851, "123401;"}, {852, "1234;01;"}});
        QVERIFY(w.butLandnr[0]->isEnabled());
        QVERIFY(!records::gValStyring);
    }

    // The usage code's text comes as the field is left, and becomes the
    // explanation too. The code alone is no unsaved change then; a base
    // field typed before it still is.
    void usageText_data()
    {
        QTest::addColumn<bool>("plotTyped");
        QTest::addColumn<int>("mark");
        QTest::newRow("usage code alone") << false << -1;
        QTest::newRow("plot number typed first") << true << 1;
    }

    void usageText()
    {
        QFETCH(bool, plotTyped);
        QFETCH(int, mark);
        WindowFixture fx(editorWorld() + prufubaer());
        frmStofn2& w = newParcel();
        showActive(w);
        records::gBreytingarOvistadar = -1;
        if (plotTyped)
            type(w.record->txtLodnr, QStringLiteral("7"));
        fx.server.clearReceived();
        type(w.record->txtINotk, QStringLiteral("12"));
        QCOMPARE(records::gBreytingarOvistadar, 4);
        press(w.record->txtINotk, Qt::Key_Tab);
        fx.expectSent({{171, "12;1;"}});
        QVERIFY(w.record->txtHTexti->hasFocus());
        QCOMPARE(w.record->labNotkun->text(), QStringLiteral("Íbúðarhúsnæði"));
        QCOMPARE(w.record->txtHTexti->text(), QStringLiteral("Íbúðarhúsnæði"));
        QCOMPARE(records::gBreytingarOvistadar, mark);
    }

    // The picked usage code brings its text without asking the server for it.
    void usagePicker()
    {
        WindowFixture fx(editorWorld() + prufubaer());
        frmStofn2& w = newParcel();
        fx.server.clearReceived();
        fx.answerer.push([](QDialog& d) {
            auto& picker = static_cast<records::frmNotk&>(d);
            picker.lstNotk->setCurrentRow(1);
            QTest::keyClick(picker.lstNotk, Qt::Key_Return);
        });
        click(w.record->butLNotk);
        fx.expectSent({{170, "0;99;"}});
        QCOMPARE(w.record->txtINotk->text(), QStringLiteral("12"));
        QCOMPARE(w.record->labNotkun->text(), QStringLiteral("Íbúðarhúsnæði"));
        QCOMPARE(w.record->txtHTexti->text(), QStringLiteral("Íbúðarhúsnæði"));
        QCOMPARE(records::gBreytingarOvistadar, 4);
        QVERIFY(!records::gValStyring);
        QCOMPARE(records::gValinnKodi.Kodi, 0);
    }

    // What the user types marks the window: a base field the base record,
    // an address field the address; the extra letter is upper case.
    void changeMarks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("baseChanged");
        QTest::addColumn<bool>("addressSaved");
        QTest::newRow("extra letter") << "txtPAukaHnum"
                                      << "a"
                                      << "A" << false << false;
        QTest::newRow("house number") << "txtIHnum"
                                      << "7"
                                      << "7" << false << false;
        QTest::newRow("special name") << "txtSerTa"
                                      << "Bæ"
                                      << "Bæ" << false << false;
        QTest::newRow("explanation") << "txtHTexti"
                                     << "Lóð"
                                     << "Lóð" << true << true;
        QTest::newRow("ratio") << "txtFLproc"
                               << "0,5"
                               << "0,5" << true << true;
    }

    void changeMarks()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, baseChanged);
        QFETCH(bool, addressSaved);
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345(baseChanged ? 0 : 1);
        showActive(w);
        QVERIFY(w.BuidAdVista);
        QCOMPARE(records::gBreytingarOvistadar, -1);
        auto* f = w.findChild<QLineEdit*>(field);
        QVERIFY(f);
        type(f, typed);
        QCOMPARE(f->text(), shown);
        QCOMPARE(records::gBreytingarOvistadar, baseChanged ? 1 : -1);
        QCOMPARE(w.BuidAdVista, addressSaved);
    }

    // Enter and Tab follow the path of the form, not the order on screen.
    void keyboardPath_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("page");
        QTest::newRow("intLandnr") << "intLandnr" << int(Qt::Key_Return) << "txtINotk" << 0;
        QTest::newRow("txtSvfnb") << "txtSvfnb" << int(Qt::Key_Return) << "txtLodnr" << 0;
        QTest::newRow("txtLodnr") << "txtLodnr" << int(Qt::Key_Tab) << "txtINotk" << 0;
        QTest::newRow("txtHTexti") << "txtHTexti" << int(Qt::Key_Return) << "cmbGerd" << 0;
        QTest::newRow("intNotandi") << "intNotandi" << int(Qt::Key_Enter) << "txtSvfnb" << 0;
        QTest::newRow("txtIHnum") << "txtIHnum" << int(Qt::Key_Return) << "txtPAukaHnum" << 1;
        QTest::newRow("txtPAukaHnum") << "txtPAukaHnum" << int(Qt::Key_Tab) << "cmbNumok" << 1;
        QTest::newRow("cmbNumok") << "cmbNumok" << int(Qt::Key_Return) << "txtTvnr" << 1;
        QTest::newRow("cmbNumok, Tab") << "cmbNumok" << int(Qt::Key_Tab) << "txtTvnr" << 1;
    }

    void keyboardPath()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(int, page);
        WindowFixture fx(editorWorld() + on(171).row(QStringLiteral("Íbúð")));
        frmStofn2& w = openL100345(page);
        showActive(w);
        auto* start = w.findChild<QWidget*>(from);
        QVERIFY(start);
        start->setFocus();
        QVERIFY(start->hasFocus());
        press(start, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }

    // The designator kind is shown, not chosen: keys and the mouse leave it.
    void designatorKindLocked()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        showActive(w);
        const int kind = w.names->stadfang->cmbNumok->currentIndex();
        w.names->stadfang->cmbNumok->setFocus();
        press(w.names->stadfang->cmbNumok, Qt::Key_Down);
        QTest::mouseClick(w.names->stadfang->cmbNumok, Qt::LeftButton);
        QCOMPARE(w.names->stadfang->cmbNumok->currentIndex(), kind);
        QVERIFY(w.names->stadfang->cmbNumok->isEnabled());
    }

    // The description is checked for characters a suffix may not hold as
    // it is left; the user is put back into it.
    void descriptionCheck()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        showActive(w);
        type(w.names->stadfang->txtLysing, QStringLiteral("hús/2"));
        fx.answerer.pushClick(Ok);
        w.names->stadfang->txtTvnr->setFocus();
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Tákn ( / ) ekki leyfileg í viðskeyti:hús/2"));
        QCOMPARE(w.focusWidget(), w.names->stadfang->txtLysing);
    }

    // The hint of the points shows over them and goes as the mouse moves
    // over the rest of the page.
    void pointsHint()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345(frmStofn2::SidaHeiti);
        showActive(w);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w.names->hnit()->sprHnit, &enter);
        QVERIFY(!w.names->hnit()->lbleyda->isHidden());
        // Over the points the frame's move keeps the hint.
        const QPoint overGrid = w.names->hnit()->sprHnit->mapTo(w.names->hnit()->frhnit, w.names->hnit()->sprHnit->rect().center());
        QMouseEvent overPoints(QEvent::MouseMove, overGrid, w.names->hnit()->frhnit->mapToGlobal(overGrid), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.names->hnit()->frhnit, &overPoints);
        QVERIFY(!w.names->hnit()->lbleyda->isHidden());
        const QPoint corner(2, 2);
        QMouseEvent offPoints(QEvent::MouseMove, corner, w.names->stadfang->Frame1->mapToGlobal(corner),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.names->stadfang->Frame1, &offPoints);
        QVERIFY(w.names->hnit()->lbleyda->isHidden());
    }

    // Opening a parcel shows its municipality's name on the address page
    // too, where the registration checks it.
    void municipalityOnAddressPage()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345();
        QCOMPARE(w.names->labsveit->text(), QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(w.record->txtHTexti->text(), QStringLiteral("Íbúðarhúsalóð"));
        QCOMPARE(records::gBreytingarOvistadar, -1);
        QVERIFY(w.BuidAdVista);
    }
};

QTEST_MAIN(TestFrmStofn2Fields)
#include "tst_frmstofn2fields.moc"
