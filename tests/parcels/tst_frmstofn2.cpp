/*
 * Drives the parcel editor window as a user would, against scripted server replies and scripted
 * answers to message boxes, and compares the fields, the requests sent and the messages shown. A
 * test builds a WindowFixture from a server script, sets the user and rights in globals, opens a
 * stored or a new parcel and then reads the one loaded editor. The replies and the answers must be
 * queued before the action that uses them. The editor and the globals in core and records outlive
 * a test's local fixture, so each test sets the values it depends on and the editor is unloaded
 * between tests.
 */
#include "editorworld.h"

#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "parcels/parcelopeners.h"
#include "search/addressroutines.h"
#include "search/requests.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace parcels;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// Puts the two requests that find the parcel's holder and the holder's name in front of the given
// ones. The numbers are fixed, so it only fits L100345 held by user 312. The user name is read
// when the function runs, so call it after signing in.
QStringList withHolderCheck(const QStringList& rest)
{
    return QStringList{QStringLiteral("520 100345;"),
                       QStringLiteral("291 312;") + core::gNotandanafn + u';'} +
           rest;
}

// Gives null when no editor is loaded and does not load one itself, which is why the tests can use
// it to prove that a window was closed or never opened.
frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

// A new parcel's editor with a first page that passes every check.
frmStofn2& fullNewParcel()
{
    // The opener already chooses a kind and the owner entries, so only the fields it leaves
    // unfilled are set here. The checks test then breaks one value at a time, so a new check in
    // the editor needs a passing value here too, or its unrelated rows will fail.
    opnaNyjaLandeign();
    frmStofn2& w = *editor();
    w.record->txtSvfnb->setText(QStringLiteral("000001"));
    w.record->labSveitarfelag->setText(QStringLiteral("Reykjavíkurborg"));
    // Usage 12 passes both usage checks, while 100 is refused as a wrong code and 13 as one
    // without a text.
    w.record->txtINotk->setText(QStringLiteral("12"));
    w.record->txtHTexti->setText(QStringLiteral("Íbúðarhúsalóð"));
    w.record->intNotandi->setText(QStringLiteral("312"));
    w.record->labNotandi->setText(QStringLiteral("Sigríður Jónsdóttir"));
    w.names->labsveit->setText(QStringLiteral("Reykjavíkurborg"));
    // A 0 means that no name number has been allocated yet; 4011234 in this field makes the check
    // on the second page fail.
    w.names->stadfang->txtIHeinum->setText(QStringLiteral("0"));
    w.names->stadfang->cboGotur->addItem(QStringLiteral("Melavegur"), 10110);
    // The designator check fails on index -1, so some entry has to be current.
    w.names->stadfang->cboGotur->setCurrentIndex(0);
    return w;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once per data row. The
// init and cleanup slots run around every row, not just around every test, so no row can count on
// an editor left by the one before.
class TestFrmStofn2 : public QObject {
    Q_OBJECT
private slots:
    // Openers are registered process-wide, so one registered by an earlier test would enable
    // commands that a later test expects to be disabled.
    void init() { forms::clearOpeners(); }

    // Runs after the test function has returned, also when a check failed halfway, so a failed
    // test does not hand its open editor to the next one. The pointer is null when the test closed
    // the editor or never got one.
    void cleanup()
    {
        if (frmStofn2* w = editor())
            forms::unloadWindow(w);
    }

    // Opens a parcel held by the signed-in user and follows the scripted reply into the fields of
    // all three pages. The other opening tests vary one part of this same case.
    void changeOpensFilled()
    {
        WindowFixture fx(editorWorld());
        signInAs312();
        BreytaLandeign(QStringLiteral("100345"));
        // The whole list is compared, so an extra, missing or reordered request fails: first the
        // holder check, then the reads that fill the window.
        QCOMPARE(fx.server.requestLines(), withHolderCheck(openingRequests()));
        QCOMPARE(fx.answerer.shown().size(), 0);

        frmStofn2* w = editor();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Breyta landeign L100345"));
        QCOMPARE(w->record->intLandnr->text(), QStringLiteral("L100345"));
        QCOMPARE(w->landnr(), QStringLiteral("100345"));
        QCOMPARE(w->record->txtSvfnb->text(), QStringLiteral("0000-01"));
        QCOMPARE(w->record->labSveitarfelag->text(), QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(w->record->labNotkun->text(), QStringLiteral("Íbúð"));
        QCOMPARE(w->record->txtHTexti->text(), QStringLiteral("Íbúðarhúsalóð"));
        QCOMPARE(w->record->cmbGerd->currentText(), QStringLiteral("L: Lóð"));
        QVERIFY(w->record->optM2->isChecked()); // "HA" is not "ha"
        // The ratio is shown with a decimal comma.
        QCOMPARE(w->record->txtFLproc->text(), QStringLiteral("0,35"));
        QCOMPARE(w->owners->cmbEigul->currentText(), QStringLiteral("3: Sveitarfélög"));
        QCOMPARE(w->owners->cmbEigul2->currentText(), QStringLiteral("9: Eigandi"));
        QCOMPARE(w->record->intNotandi->text(), QStringLiteral("312"));
        QCOMPARE(w->record->labNotandi->text(), QStringLiteral("Sigríður Jónsdóttir"));
        QCOMPARE(w->names->stadfang->txtIHeinum->text(), QStringLiteral("4011234"));
        QCOMPARE(w->HeinumLodar, QStringLiteral("4011234"));
        QCOMPARE(w->names->txtsveitarfelag->text(), QStringLiteral("000001"));
        QCOMPARE(w->names->txtHverfi->text(), QStringLiteral("107"));
        QCOMPARE(w->names->stadfang->txtLysing->text(), QStringLiteral("við sjóinn"));
        QCOMPARE(w->names->stadfang->txtSerTa->text(), QStringLiteral("Melavegi"));
        QCOMPARE(w->names->stadfang->cboGotur->currentText(), QStringLiteral("Melavegur"));
        QCOMPARE(w->names->stadfang->cboGotur->currentData().toInt(), 10110);
        QCOMPARE(w->names->sprStadfong->MaxRows(), 2);
        // The first address row carries the main mark and the second does not.
        QCOMPARE(w->names->sprStadfong->GetText(StadAdal, 1), QStringLiteral("1"));
        QCOMPARE(w->names->sprStadfong->GetText(StadAdal, 2), QStringLiteral("0"));
        QCOMPARE(w->names->sprStadfong->GetText(StadTexti, 2), QStringLiteral("Melavegur 3a"));
        QCOMPARE(w->names->hnit()->sprHnit->MaxRows(), 2);
        QCOMPARE(w->names->hnit()->sprHnit->GetText(search::HnitStadnr, 2), QStringLiteral("89"));
        QCOMPARE(w->names->hnit()->sprHnit->GetText(search::HnitTegund, 1), QStringLiteral("Inngangur mannvirkis"));
        // The owners page is not the current tab, so isVisible would be false for its widgets in
        // any case. isHidden only tells whether the widget itself was hidden.
        QVERIFY(!w->owners->butHenda->isHidden());
        QVERIFY(!w->record->cmdStofnaLodir->isHidden());
        QVERIFY(!w->record->cmdSameina->isHidden());
        QVERIFY(w->butNext->isEnabled());
        // Both flags stand at -1 after a filled opening. The tests of the back button set the
        // second one to 1 to stand for changes not yet saved.
        QCOMPARE(records::gLandeignFyllt, -1);
        QCOMPARE(records::gBreytingarOvistadar, -1);
    }

    // The test body compares the variant text literally. A misspelt one would match no setup and
    // fall into the last branch, which expects a free parcel.
    void changeVariants_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("only in the working database") << "712 is 96";
        QTest::newRow("read only") << "no write right";
        QTest::newRow("free parcel") << "holder 0";
    }

    // Opens the same parcel with one circumstance changed and checks which commands disappear or
    // are locked. None of the variants may show a message.
    void changeVariants()
    {
        QFETCH(QString, variant);
        EditorParcel p;
        // The holder has to be set before the script is built from the parcel.
        if (variant == QLatin1String("holder 0"))
            p.holder = 0;
        ServerScript s = editorWorld(p);
        if (variant == QLatin1String("712 is 96"))
            s += on(parcels::AthugaNyttLandnumer, QStringLiteral("100345")).status(96);
        WindowFixture fx(s);
        signInAs312();
        // The right is taken away after signing in and before the opening, because the opening
        // itself sends fewer requests without it.
        if (variant == QLatin1String("no write right"))
            core::gSkrifheimild = 0;
        BreytaLandeign(QStringLiteral("100345"));
        QCOMPARE(fx.answerer.shown().size(), 0);
        frmStofn2* w = editor();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->record->intLandnr->text(), QStringLiteral("L100345"));
        if (variant == QLatin1String("712 is 96")) {
            // Status 96 is no error: the editor opens, but without the commands for making plots
            // and for merging.
            QVERIFY(w->record->cmdStofnaLodir->isHidden());
            QVERIFY(w->record->cmdSameina->isHidden());
        } else if (variant == QLatin1String("no write right")) {
            // Without the write right the holder is not asked for, so the list lacks that prefix,
            // and requests 712 and 414 are left out as well. The remaining reads keep their order.
            QStringList expected = openingRequests();
            expected.removeAll(QStringLiteral("712 100345"));
            expected.removeAll(QStringLiteral("414 4011234;"));
            QCOMPARE(fx.server.requestLines(), expected);
            QVERIFY(w->owners->butHenda->isHidden());
            // A line edit may be locked by being read-only or by being disabled, and either is
            // accepted. A combo box has no read-only state, so the kind must be disabled.
            QVERIFY(w->record->txtHTexti->isReadOnly() || !w->record->txtHTexti->isEnabled());
            QVERIFY(!w->record->cmbGerd->isEnabled());
            // Leaving the window and paging through it must still work when nothing can be edited.
            QVERIFY(w->butTilbaka->isEnabled());
            QVERIFY(w->butNext->isEnabled());
        } else {
            // The button is shown when user 312 holds the parcel and hidden when the holder is 0.
            QVERIFY(w->owners->butHenda->isHidden());
        }
    }

    // Exactly "ha" is hectares; a ratio that is no number leaves its field empty.
    void unitAndRatio_data()
    {
        QTest::addColumn<QString>("eining");
        QTest::addColumn<QString>("hlutfall");
        QTest::addColumn<bool>("hectares");
        QTest::addColumn<QString>("shown");
        // A point is accepted as the decimal sign and shown as a comma, so 12.5 becomes 12,5.
        QTest::newRow("ha") << "ha"
                            << "12.5" << true << "12,5";
        QTest::newRow("m2, comma") << "m2"
                                   << "0,3456" << false << "0,3456";
        // Unit and ratio are read independently: the unreadable ratio leaves its field empty, yet
        // hectares are still chosen.
        QTest::newRow("not a number") << "ha"
                                      << "n/a" << true << "";
        // The capital letter alone is enough to make the unit m², and 1.234.5 is no number because
        // of its second point.
        QTest::newRow("two points") << "Ha"
                                    << "1.234.5" << false << "";
    }

    void unitAndRatio()
    {
        QFETCH(QString, eining);
        QFETCH(QString, hlutfall);
        QFETCH(bool, hectares);
        QFETCH(QString, shown);
        WindowFixture fx(editorWorld({.eining = eining, .hlutfall = hlutfall}));
        signInAs312();
        BreytaLandeign(QStringLiteral("100345"));
        QCOMPARE(editor()->record->optHa->isChecked(), hectares);
        QCOMPARE(editor()->record->optM2->isChecked(), !hectares);
        QCOMPARE(editor()->record->txtFLproc->text(), shown);
    }

    // A parcel held by user 205 must not open for user 312. The user gets one message naming the
    // holder, and no editor is loaded.
    void heldByAnother()
    {
        WindowFixture fx(editorWorld({.holder = 205}));
        signInAs312();
        fx.answerer.pushClick(Ok);
        BreytaLandeign(QStringLiteral("100345"));
        const QString name = QStringLiteral("291 205;") + core::gNotandanafn + u';';
        // The pair of holder and name requests is sent twice and nothing follows it, so the
        // parcel's own data is never read.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("520 100345;"), name, QStringLiteral("520 100345;"), name}));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Notandi Sigríður Jónsdóttir er með lóðina í vinngrunn"));
        QVERIFY(!editor());
    }

    // Without the parcel's row the editor is neither filled nor shown, so a
    // save cannot hit what it held before.
    void notInWorkingDatabase_data()
    {
        QTest::addColumn<bool>("emptyReply");
        QTest::newRow("error 100") << false;
        QTest::newRow("reply without rows") << true;
    }

    // A failed read with error 100 and a successful reply without rows must lead to the same
    // message, so the status alone does not decide whether the parcel was found.
    void notInWorkingDatabase()
    {
        QFETCH(bool, emptyReply);
        ServerScript s = editorWorld();
        // The base script already describes this parcel, so the test relies on the entry added
        // last being the one that answers the request.
        s += emptyReply ? on(parcels::SaekjaLandeignTilBreytingar).status(0)
                        : on(parcels::SaekjaLandeignTilBreytingar).error(100);
        WindowFixture fx(s);
        signInAs312();
        fx.answerer.pushClick(Ok);
        BreytaLandeign(QStringLiteral("100345"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Landeign L100345 ekki í vinnugrunni"));
        // Being the last request, it shows that the remaining reads of the opening are skipped
        // once the parcel's row is missing.
        QCOMPARE(fx.server.requestLines().last(), QStringLiteral("285 100345;1;"));
        QVERIFY(!editor() || !editor()->isVisible());
    }

    // A status other than 100 is not taken for a missing parcel: the message carries the number,
    // here 7, and no editor may stay loaded.
    void otherReadError()
    {
        WindowFixture fx(editorWorld() + on(parcels::SaekjaLandeignTilBreytingar).status(7));
        signInAs312();
        fx.answerer.pushClick(Ok);
        BreytaLandeign(QStringLiteral("100345"));
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa: 7, sækja stofnhluta"));
        QVERIFY(!editor());
    }

    // Opens a new parcel through the opener registry instead of calling the function directly, and
    // checks the values it starts with.
    void newParcelOpener()
    {
        WindowFixture fx(editorWorld());
        core::gNotandanumer = 312;
        // A value other than 0 is needed to show that opening a new parcel resets it.
        core::gMalsnumer = 5;
        // The init slot has emptied the registry, so without this line the key would have no
        // opener.
        registerParcelEditor();
        QVERIFY(forms::open(forms::keys::frmStofn2));
        frmStofn2* w = editor();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Ný landeign"));
        QCOMPARE(core::gMalsnumer, 0);
        QCOMPARE(core::gSkrifheimild, 1);
        QCOMPARE(w->landnr(), QStringLiteral("0"));
        // Land number 0 and name number 0 mark a parcel that has been given neither; the checks
        // refuse one that already has them.
        QCOMPARE(w->names->stadfang->txtIHeinum->text(), QStringLiteral("0"));
        QVERIFY(!w->record->frGjaldtaka->isHidden());
        QVERIFY(w->record->frGjaldtaka->opGjald[0]->isChecked());
        QVERIFY(w->butNext->isEnabled());
        QVERIFY(!w->butFyrri->isEnabled());
        QVERIFY(w->butLandnr[0]->isEnabled());
        QVERIFY(w->butLandnr[1]->isHidden());
        QCOMPARE(w->record->intNotandi->text(), QStringLiteral("312"));
        QCOMPARE(w->record->cmbGerd->currentText(), QStringLiteral("L: Lóð"));
        QCOMPARE(w->names->stadfang->cmbNumok->currentText(), QStringLiteral("1: Götuheiti"));
        QCOMPARE(w->owners->cmbEiguj->currentText(), QStringLiteral("2: Í einkaeign"));
        QCOMPARE(w->tabStofnhluti->count(), 3);
        QCOMPARE(w->tabStofnhluti->tabText(2), QStringLiteral("&Eigendur"));
        QVERIFY(w->record->cmdStofnaLodir->isHidden());
        // The location key is empty, so no street designators are read.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("291 312;") + core::gNotandanafn + u';', "315 GERDLODAR;"}));
    }

    // No opener is registered here, so the command for making plots stays disabled, while the
    // first land number button and the view command can be used without one.
    void commandsWaitForTheirOpeners()
    {
        WindowFixture fx(editorWorld());
        opnaNyjaLandeign();
        frmStofn2* w = editor();
        QVERIFY(w->butLandnr[0]->isEnabled());
        QVERIFY(!w->record->cmdStofnaLodir->isEnabled());
        QVERIFY(w->names->stadfang->cmdVista->isEnabled());
        QVERIFY(!w->butEydaStofnhl->isEnabled());
    }

    // The number in a row's name is the check's place in the order. The index is passed to
    // AthugaLandeign as it stands, the second text picks the field to break, and an empty message
    // means that the checks must pass.
    void checks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("message");

        QTest::newRow("1 land number allocated") << 0 << "key"
                                                 << "Búið að úthluta landeignanúmeri!!!";
        QTest::newRow("2 location key short") << 0 << "svfnb"
                                              << "Sveitarfélag ekki rétt!!!";
        QTest::newRow("3 municipality unknown") << 0 << "labSveitarfelag"
                                                << "Sveitarfélag ekki til!!!";
        QTest::newRow("4 usage 100") << 0 << "usage100"
                                     << "Notkunarkódi ekki réttur";
        // This row empties the field, and empty text gets the same message as a code out of range.
        QTest::newRow("4 usage not a number") << 0 << "usageText"
                                              << "Notkunarkódi ekki réttur";
        // The code is acceptable as a number, but the script answers it with status 0 and no row,
        // so it has no text.
        QTest::newRow("5 usage has no text") << 0 << "usage13"
                                             << "Notkunarkódi ekki til";
        QTest::newRow("6 explanation") << 0 << "txtHTexti"
                                       << "Vantar skýringartexta með landeign";
        QTest::newRow("7 kind") << 0 << "cmbGerd"
                                << "Vantar gerð landeignar";
        QTest::newRow("8 settlement 00") << 0 << "byggd00"
                                         << "Byggðarnúmer má ekki vera 00";
        QTest::newRow("9 registrant name") << 0 << "labNotandi"
                                           << "Vantar notandanúmer!!!";
        QTest::newRow("9 registrant 0") << 0 << "intNotandi"
                                        << "Vantar notandanúmer!!!";
        QTest::newRow("10 name allocated") << 1 << "txtIHeinum"
                                           << "Búið að úthluta heiti!!!";
        QTest::newRow("11 municipality copy") << 1 << "labsveit"
                                              << "Sveitarfélag ekki til!!!";
        QTest::newRow("12 designator") << 2 << "cboGotur"
                                       << "Vantar að velja staðvísir/götu";
        // The kind is still the plot that a new parcel starts with, so the plot holder is
        // required.
        QTest::newRow("13 holder of a plot") << 2 << "cmbEigul2"
                                             << "ekki búið taka afstöðu til umráðenda landeignar";
        QTest::newRow("13 user of a farm") << 2 << "cmbEiguj2"
                                           << "ekki búið taka afstöðu til umráðenda landeignar";
        // The plot holder is cleared here too, but the kind is J, which does not need one.
        // Together with the two rows above, this shows that the kind decides which owner field is
        // checked.
        QTest::newRow("13 farm asks no plot holder") << 2 << "farmPlotHolder"
                                                     << "";
        QTest::newRow("all pass") << 1 << ""
                                  << "";
    }

    // Starts from a parcel that passes, breaks the one field named by the row and expects just
    // that field's message. The row without a broken field proves that the starting point really
    // passes.
    void checks()
    {
        QFETCH(int, index);
        QFETCH(QString, broken);
        QFETCH(QString, message);

        WindowFixture fx(editorWorld() + on(171, QStringLiteral("13;1;")).status(0));
        core::gNotandanumer = 312;
        core::gbByggingarfulltruar = true;
        frmStofn2& w = fullNewParcel();
        // Opening and filling the window send requests of their own, which would spoil the count
        // of requests at the end.
        fx.server.clearReceived();
        // The location key typed wrong, without its lookups.
        const QSignalBlocker quiet(w.record->txtSvfnb);
        if (broken == QLatin1String("key"))
            w.setLandnr(QStringLiteral("100345"), QStringLiteral("L100345"));
        else if (broken == QLatin1String("svfnb"))
            w.record->txtSvfnb->setText(QStringLiteral("00000"));
        else if (broken == QLatin1String("labSveitarfelag"))
            w.record->labSveitarfelag->setText(QStringLiteral(" "));
        else if (broken == QLatin1String("usage100"))
            w.record->txtINotk->setText(QStringLiteral("100"));
        else if (broken == QLatin1String("usageText"))
            w.record->txtINotk->setText(QString());
        else if (broken == QLatin1String("usage13"))
            w.record->txtINotk->setText(QStringLiteral("13"));
        else if (broken == QLatin1String("txtHTexti"))
            w.record->txtHTexti->clear();
        else if (broken == QLatin1String("cmbGerd"))
            w.record->cmbGerd->setCurrentIndex(-1);
        else if (broken == QLatin1String("byggd00"))
            w.record->txtSvfnb->setText(QStringLiteral("000000"));
        else if (broken == QLatin1String("labNotandi"))
            w.record->labNotandi->clear();
        else if (broken == QLatin1String("intNotandi"))
            w.record->intNotandi->setText(QStringLiteral("0"));
        else if (broken == QLatin1String("txtIHeinum"))
            w.names->stadfang->txtIHeinum->setText(QStringLiteral("4011234"));
        else if (broken == QLatin1String("labsveit"))
            w.names->labsveit->clear();
        else if (broken == QLatin1String("cboGotur"))
            w.names->stadfang->cboGotur->setCurrentIndex(-1);
        else if (broken == QLatin1String("cmbEigul2"))
            w.owners->cmbEigul2->setCurrentIndex(-1);
        else if (broken == QLatin1String("cmbEiguj2") || broken == QLatin1String("farmPlotHolder")) {
            // The kind must become J in both rows. For cmbEiguj2 the required user entry is then
            // cleared and the check fails; for farmPlotHolder the plot's entry is cleared and the
            // check passes.
            forms::FinnaILista(w.record->cmbGerd, QStringLiteral("J"));
            (broken == QLatin1String("cmbEiguj2") ? w.owners->cmbEiguj2 : w.owners->cmbEigul2)->setCurrentIndex(-1);
        }
        // An answer is queued only when a message is expected.
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        QCOMPARE(w.AthugaLandeign(index), message.isEmpty());
        // Exactly one message: the first check that fails ends the run, and the later ones stay
        // silent.
        QCOMPARE(fx.answerer.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(fx.answerer.shown().at(0).text, message);
            QCOMPARE(fx.answerer.shown().at(0).icon, 4); // style 0
        }
        // Only the usage text is asked of the server, once checks 1 to 4 passed.
        const QStringList sent = fx.server.requestLines();
        // A row that fails before the usage lookup may send nothing at all, so none and one are
        // both allowed.
        QVERIFY(sent.size() <= 1);
        if (!sent.isEmpty())
            QVERIFY(sent.first().startsWith(QStringLiteral("171 ")));
    }

    // The modifiers are carried as int and turned back into Qt flags in the test. Rows with a
    // second modifier expect nothing to be pasted.
    void altU_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("first page") << 0 << int(Qt::AltModifier) << true;
        QTest::newRow("second page") << 1 << int(Qt::AltModifier) << true;
        QTest::newRow("Alt+Shift") << 0 << int(Qt::AltModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Alt") << 1 << int(Qt::AltModifier | Qt::ControlModifier) << false;
    }

    // Alt+U pastes the last used value that belongs to the current page: the location key on the
    // first, the name on the second. It must leave the other page's field alone.
    void altU()
    {
        QFETCH(int, page);
        QFETCH(int, modifiers);
        QFETCH(bool, pasted);
        // Any other location key has a district and no streets.
        WindowFixture fx(on(search::LesaHverfisnumer).row(QStringLiteral("200")) +
                         on(852).row(QStringLiteral("&&&")) + editorWorld());
        // These are the remembered values that the shortcut pastes, set before the editor opens.
        SidustuGildi.Sveitarfelag = QStringLiteral("0000-01");
        SidustuGildi.Heiti = QStringLiteral("Melavegur");
        opnaNyjaLandeign();
        frmStofn2* w = editor();
        // The pages without their checks: a new parcel has no land number.
        const QSignalBlocker quiet(w->tabStofnhluti);
        w->tabStofnhluti->setCurrentIndex(page);
        QWidget* target =
            page == 0 ? static_cast<QWidget*>(w->record->txtHTexti) : w->names->stadfang->txtSerNf;
        press(target, Qt::Key_U, Qt::KeyboardModifiers(modifiers));
        // An empty location key shows as a lone dash, because the field puts one after the fourth
        // digit: 000001 reads 0000-01. On the second page the key must therefore still read as the
        // dash.
        QCOMPARE(w->record->txtSvfnb->text(), pasted && page == 0 ? QStringLiteral("0000-01") : QStringLiteral("-"));
        QCOMPARE(w->names->stadfang->txtHeita->text(),
                 pasted && page == 1 ? QStringLiteral("Melavegur") : QString());
        // A filled location key is kept.
        w->record->txtSvfnb->setText(QStringLiteral("100002"));
        // The row for the second page has to return to the first, or the key press would not test
        // the location key at all.
        w->tabStofnhluti->setCurrentIndex(0);
        press(w->record->txtHTexti, Qt::Key_U, Qt::AltModifier);
        // The remembered 0000-01 must not replace the typed key 100002, which is merely shown with
        // its dash.
        QCOMPARE(w->record->txtSvfnb->text(), QStringLiteral("1000-02"));
    }

    // A parcel without a land number closes with no question, even though text was typed and the
    // change flag is set.
    void backWithoutLandNumberCloses()
    {
        WindowFixture fx(editorWorld());
        opnaNyjaLandeign();
        frmStofn2* w = editor();
        w->record->txtHTexti->setText(QStringLiteral("typed"));
        records::gBreytingarOvistadar = 1;
        click(w->butTilbaka);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QVERIFY(!editor());
    }

    // The first column is the opening code the editor finds when the user leaves, the second the
    // button pressed in the question.
    void backWithChangesAsks_data()
    {
        QTest::addColumn<int>("opening");
        QTest::addColumn<QString>("answer");
        QTest::newRow("No keeps it") << 0 << No;
        QTest::newRow("Yes closes") << 0 << Yes;
        // An opening code of -1 left from the register view still asks.
        QTest::newRow("stale -1 still asks") << -1 << No;
    }

    void backWithChangesAsks()
    {
        QFETCH(int, opening);
        QFETCH(QString, answer);
        WindowFixture fx(editorWorld());
        signInAs312();
        BreytaLandeign(QStringLiteral("100345"));
        // Both values are set after the opening, so that they and not those left by the opening
        // are what the editor finds on Escape.
        records::gLandeignarhamur = opening;
        records::gBreytingarOvistadar = 1;
        frmStofn2* w = editor();
        w->activateWindow();
        // Qt delivers window shortcuts only to the active window, so the test waits before
        // pressing Escape.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The question is answered while the key press is still being handled, so its answer has
        // to be queued beforehand.
        fx.answerer.pushClick(answer);
        press(w->record->txtHTexti, Qt::Key_Escape);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Hætta við breytingar ?"));
        QCOMPARE(fx.answerer.shown().at(0).buttons, (QStringList{Yes, No}));
        // No leaves the editor loaded, Yes unloads it.
        QCOMPARE(editor() != nullptr, answer == No);
    }

    // "Næsta" and "Fyrri" walk the pages of a parcel that has its land
    // number and main address; "Næsta" on the last one and "Fyrri" on the
    // first one say there is nothing further.
    void pages()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345();
        click(w.butNext);
        QCOMPARE(w.tabStofnhluti->currentIndex(), 1);
        // Neither land number button is offered on the second page, since this parcel has its
        // number.
        QVERIFY(w.butLandnr[1]->isHidden());
        QVERIFY(w.butLandnr[0]->isHidden());
        QVERIFY(w.butFyrri->isEnabled());
        click(w.butNext);
        QCOMPARE(w.tabStofnhluti->currentIndex(), 2);
        // The owners page is the last: entering it leaves only "Fyrri".
        QVERIFY(!w.butNext->isEnabled());
        QVERIFY(w.butFyrri->isEnabled());
        fx.answerer.pushClick(Ok);
        // The button is disabled on the last page and a click would do nothing, so the slot is
        // called directly to reach its message. The same is done with the other button on the
        // first page.
        w.butNextClick();
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Engar fleiri myndir í þessa átt!"));
        QVERIFY(!w.butNext->isEnabled());
        click(w.butFyrri);
        QCOMPARE(w.tabStofnhluti->currentIndex(), 1);
        QVERIFY(w.butNext->isEnabled());
        click(w.butFyrri);
        QCOMPARE(w.tabStofnhluti->currentIndex(), 0);
        // Back on the first page only the way forward is left.
        QVERIFY(!w.butFyrri->isEnabled());
        fx.answerer.pushClick(Ok);
        w.butFyrriClick();
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Engar fleiri myndir í þessa átt!"));
    }

    // Draws each of the three pages and checks that something appears on it; the look itself is
    // not compared.
    void screenshots()
    {
        WindowFixture fx(editorWorld());
        signInAs312();
        BreytaLandeign(QStringLiteral("100345"));
        frmStofn2* w = editor();
        // The window is at least 900 by 560, and larger in either direction if its size hint asks
        // for more.
        w->resize(w->sizeHint().expandedTo(QSize(900, 560)));
        for (int page = 0; page < 3; ++page) {
            w->tabStofnhluti->setCurrentIndex(page);
            const QImage shot = w->grab().toImage();
            QVERIFY(!shot.isNull());
            // Not blank: the page draws more than its background.
            QSet<QRgb> colours;
            // Every seventh pixel in both directions is enough to count colours and keeps the loop
            // short.
            for (int y = 0; y < shot.height(); y += 7)
                for (int x = 0; x < shot.width(); x += 7)
                    colours.insert(shot.pixel(x, y));
            QVERIFY(colours.size() > 4);
            // Pictures are written only when the environment variable names a folder, one file per
            // page numbered from 0.
            if (!qEnvironmentVariableIsEmpty("KORVALE_SHOTS"))
                shot.save(QStringLiteral("%1/frmStofn2-%2.png")
                              .arg(qEnvironmentVariable("KORVALE_SHOTS"))
                              .arg(page));
        }
    }
};

// Supplies the main function with a QApplication, which widgets need. The moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmStofn2)
#include "tst_frmstofn2.moc"
