/*
 * Drives the commands that open a parcel, from viewing to merging, against a server whose replies
 * are scripted, and checks the requests sent, the boxes shown and the windows left open. A test
 * builds its fixture or sample client first, signs in or starts it, and queues the button answers
 * before the call that raises a box. Results are then read from the request log, from the globals
 * in records and core, and from the loaded editor. Openers, windows and those globals are shared
 * by the whole process, so init() and cleanup() clear the first two around each test, while the
 * globals a test depends on are set in its own body.
 */
#include "editorworld.h"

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
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelopeners.h"
#include "parcels/parcelwindows.h"
#include "search/frmLeit.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace parcels;

namespace {

// Gives null when no editor is loaded and does not create one, so !editor() can prove that nothing
// opened. Code that needs the window must have opened it first.
frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

// The register view's opener, recording the record it was handed.
struct RegisterView {
    int opened = 0;
    QString landnr;
    QString birt;
    // The lambda keeps a pointer to this object, so the view has to stay in scope for as long as a
    // command may call the opener. The globals are copied at the moment of the call, which shows
    // that the record was filled before the view was asked to open.
    RegisterView()
    {
        forms::setOpener(forms::keys::frmLand, [this] {
            ++opened;
            landnr = records::gLandeignarfaersla.Landnr;
            birt = records::gLandeignarfaersla.BirtLandnr;
        });
    }
};

// Request 287's row for L100345 (28 fields).
QString registerRow()
{
    // All 28 places exist from the start, so the fields not set become empty text between
    // semicolons and the later ones keep their positions. Index 4 is the number the view test
    // expects in Landnr.
    QStringList f(28);
    f[0] = QStringLiteral("0000");
    f[1] = QStringLiteral("01");
    f[2] = QStringLiteral("0105");
    f[4] = QStringLiteral("100345");
    f[27] = QStringLiteral("L100345");
    return f.join(u';');
}

} // namespace

class TestParcelOpeners : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. An opener left by an earlier
    // RegisterView points at an object that is gone by then, so it must be dropped before a
    // command can call it.
    void init() { forms::clearOpeners(); }

    // Qt Test calls this after a failed check too, where the test function has returned early, so
    // a window left open by one row cannot be found by editor() in the next.
    void cleanup()
    {
        for (QWidget* w : forms::loadedWindows())
            forms::unloadWindow(w);
    }

    // Viewing reads the register record whoever holds the parcel.
    void viewReadsTheRegister_data()
    {
        // The signed-in user is 312, so the three rows stand for the user's own parcel, one held
        // by 205 and one with no holder.
        QTest::addColumn<int>("holder");
        QTest::newRow("own") << 312;
        QTest::newRow("another user") << 205;
        QTest::newRow("free") << 0;
    }

    void viewReadsTheRegister()
    {
        QFETCH(int, holder);
        // The reply is bound to the exact argument text "100345;", and the last request checked
        // below, 287, carries the same text.
        WindowFixture fx(editorWorld({.holder = holder}) +
                         on(parcels::SaekjaLandeign, QStringLiteral("100345;")).row(registerRow()));
        signInAs312();
        RegisterView view;
        // Starts from a value other than the expected one, so the 0 found afterwards must have
        // been written by the call.
        records::gFaerslaBreytt = -1;
        OpnaLandeign(QStringLiteral("100345"), -1);
        const QStringList sent = fx.server.requestLines();
        // Only the two ends of the log are compared: the holder is asked for first and the
        // register record last. What is sent between them is left open, as the rows differ in
        // holder.
        QCOMPARE(sent.first(), QStringLiteral("520 100345;"));
        QCOMPARE(sent.last(), QStringLiteral("287 100345;"));
        QCOMPARE(view.opened, 1);
        QCOMPARE(view.landnr, QStringLiteral("100345"));
        // The mode is the second argument of OpnaLandeign, kept in the global for the window that
        // opens.
        QCOMPARE(records::gLandeignarhamur, -1);
        QCOMPARE(records::gFaerslaBreytt, 0);
        QVERIFY(!editor());
    }

    void registerFailures_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("boxes");
        // For 100 the program's own text is expected, although the server sends a message here as
        // well.
        QTest::newRow("only in a working database") << 100 << QStringList{"Færsla aðeins til í vinnugrunni"};
        // A code the program has no text for: the server's own text with
        // the code below it, told once.
        QTest::newRow("other error") << 904 << QStringList{"Tenging við skrá rofin\n(sqlvilla 904)"};
    }

    void registerFailures()
    {
        QFETCH(int, error);
        QFETCH(QStringList, boxes);
        WindowFixture fx(
            editorWorld() +
            on(parcels::SaekjaLandeign).error(error).message(QStringLiteral("Tenging við skrá rofin")));
        signInAs312();
        RegisterView view;
        // One click is queued for each expected box, before the call, because the box is answered
        // while the call is still running.
        for (int i = 0; i < boxes.size(); ++i)
            fx.answerer.pushClick(Ok);
        OpnaLandeign(QStringLiteral("100345"), -1);
        QStringList shown;
        for (const auto& b : fx.answerer.shown())
            shown << b.text;
        QCOMPARE(shown, boxes);
        // The icon number follows the error: 4 goes with code 100, and 1 with 904.
        QCOMPARE(fx.answerer.shown().last().icon, error == 100 ? 4 : 1);
        QCOMPARE(view.opened, 0);
    }

    // "Breyta landeign" on Melavegur 5 in "Vinnugögn", whose record the
    // server does not answer: the request sender's box says so, and the
    // editor adds no second box with the bare code; nothing opens.
    void unansweredRecordIsToldOnce()
    {
        SampleClient client;
        QVERIFY(client.start());
        // Goes through the search window's button, so the list is opened the way a user opens it.
        // The loadedInstance call after it then proves that the click did load the list.
        click(forms::instance<search::frmLeit>().butVinnug[0]);
        frmVLand* listi = forms::loadedInstance<frmVLand>();
        QVERIFY(listi);
        // Grid rows count from 1, so a result below 1 means the parcel is not listed.
        const int row = parcelRow(*listi->sprLand, QStringLiteral("100350"));
        QVERIFY(row >= 1);
        QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*listi->sprLand, row, colHeiti));
        // Boxes shown up to now are counted first, so only those raised by the menu choice are
        // measured below.
        const int before = client.answerer.shown().size();
        client.answerer.pushClick(Ok);
        QVERIFY(choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuBreytaLod")));
        // Waits until the queued click has been used, which means the first box has come and gone.
        // The events still waiting are then processed, so that a second box would have its chance
        // to appear before the count.
        QTRY_COMPARE(client.answerer.pending(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(client.answerer.shown().size(), before + 1);
        QCOMPARE(client.answerer.shown().constLast().text,
                 QStringLiteral("Staðgengill á ekkert svar við beiðni 285\n(sqlvilla 9997)"));
        QCOMPARE(client.srv.requestLines().constLast(), QStringLiteral("285 100350;1;"));
        // Passes both when the editor was never loaded and when it was loaded but not shown.
        QVERIFY(!editor() || !editor()->isVisible());
    }

    // A merge confirming a parcel the user holds opens the editor with the fee decision.
    void mergeOpensTheEditor()
    {
        // The third field of this row, "Lóð sameinuð", is the text looked for in txtSkyring
        // further down.
        WindowFixture fx(editorWorld() +
                         on(390, QStringLiteral("100345;00;")).row(QStringLiteral("N;N;Lóð sameinuð;312;")));
        signInAs312();
        RegisterView view;
        OpnaLandeign(QStringLiteral("100345"), OpnunEftirSamruna);
        const QString name = QStringLiteral("291 312;") + core::gNotandanafn + u';';
        // The order is part of the check: the holder and the holder's name are asked for twice,
        // then come the editor's opening requests, and the fee decision 390 is fetched last, once
        // the editor has its data.
        const QStringList expected =
            QStringList{QStringLiteral("520 100345;"), name, QStringLiteral("520 100345;"), name} +
            openingRequests() + QStringList{QStringLiteral("390 100345;00;")};
        QCOMPARE(fx.server.requestLines(), expected);
        QCOMPARE(view.opened, 0);
        frmStofn2* w = editor();
        QVERIFY(w && w->isVisible());
        // isHidden() looks at the frame's own state, so the check does not depend on whether a
        // parent of the frame is on screen.
        QVERIFY(!w->record->frGjaldtaka->isHidden());
        QVERIFY(w->record->frGjaldtaka->opGjald[1]->isChecked());
        QCOMPARE(w->record->frGjaldtaka->txtSkyring->text(), QStringLiteral("Lóð sameinuð"));
        QCOMPARE(records::gLandeignarhamur, OpnunEftirSamruna);
    }

    void mergeOfAnotherUsersParcel()
    {
        // Holder 205 is not the signed-in 312, so the merge has to stop after the holder lookup
        // with a single box naming the holder.
        WindowFixture fx(editorWorld({.holder = 205}));
        signInAs312();
        RegisterView view;
        fx.answerer.pushClick(Ok);
        OpnaLandeign(QStringLiteral("100345"), OpnunEftirSamruna);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Notandi Sigríður Jónsdóttir er með lóðina í vinngrunn"));
        QCOMPARE(view.opened, 0);
        QVERIFY(!editor());
        // Only the holder and name requests may have gone out. An opening request or 390 in the
        // log would mean that the command went on past the refusal.
        for (const QString& line : fx.server.requestLines())
            QVERIFY(line.startsWith(QStringLiteral("520 ")) || line.startsWith(QStringLiteral("291 ")));
    }

    // "Skoða" waits for the register view; "Ný landeign" for the editor only.
    void openersFollowTheRegisterView()
    {
        // No view opener is registered at this first call, since init() cleared them. The same
        // call is repeated once the view exists, and only then does OpnaLandeign get its opener.
        registerParcelEditor();
        QVERIFY(forms::hasOpener(forms::keys::frmStofn2));
        QVERIFY(forms::hasOpener(forms::keys::BreytaLandeign));
        QVERIFY(!forms::hasOpener(forms::keys::OpnaLandeign));
        RegisterView view;
        registerParcelEditor();
        QVERIFY(forms::hasOpener(forms::keys::OpnaLandeign));
    }

    // The sample world's L100345 opens in the editor, free of any holder.
    void sampleWorldParcel()
    {
        // The scripts are joined with a line break so that the last line of one does not run into
        // the first line of the next.
        WindowFixture fx(sampleScenario(QStringLiteral("login.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("codes.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("property.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("editor.txt")));
        signInAs312();
        BreytaLandeign(QStringLiteral("100345"));
        QCOMPARE(fx.answerer.shown().size(), 0);
        frmStofn2* w = editor();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Breyta landeign L100345"));
        QCOMPARE(w->record->labSveitarfelag->text(), QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(w->record->labNotkun->text(), QStringLiteral("Einbýlishúsalóð"));
        QCOMPARE(w->record->labNotandi->text(), QStringLiteral("Prufa Prófdóttir"));
        // The figure is expected with a decimal comma, as the user reads it.
        QCOMPARE(w->record->txtFLproc->text(), QStringLiteral("0,3456"));
        QCOMPARE(w->names->stadfang->cboGotur->currentText(), QStringLiteral("Melavegur"));
        QCOMPARE(w->names->txtHverfi->text(), QStringLiteral("107"));
        QCOMPARE(w->names->sprStadfong->MaxRows(), 2);
        QCOMPARE(w->names->hnit()->sprHnit->MaxRows(), 2);
        QVERIFY(w->owners->butHenda->isHidden());
        // Looks through the whole log, because a request marked UNANSWERED could otherwise pass
        // unseen behind fields that happen to look right.
        for (const QString& line : fx.server.requestLines())
            QVERIFY2(!line.contains(QStringLiteral("UNANSWERED")), qPrintable(line));
    }

    // The readers the address commands use again, on the opened editor.
    void addressReaders()
    {
        // Two of the replies carry status 1 and no row, for 4011299 and 100347; they serve the
        // not-found checks at the end.
        WindowFixture fx(
            editorWorld() +
            on(parcels::LesaStadfang, QStringLiteral("4011240;1;"))
                .row(QStringLiteral("4011240;100345;Hagamelur;-1;b;2;555;;;;;bakhús;10120;;IV")) +
            on(parcels::LesaStadfang, QStringLiteral("4011299;1;")).status(1) +
            on(parcels::SaekjaHeitiGotu, QStringLiteral("4011240"))
                .row(QStringLiteral("99999;;;;annað;A;B;C;D;")) +
            on(parcels::LesaStadfongLandeignar, QStringLiteral("100346;1;"))
                .row(QStringLiteral("Hof;4030010")) +
            on(parcels::LesaStadfongLandeignar, QStringLiteral("100347;1;")).status(1));
        signInAs312();
        BreytaLandeign(QStringLiteral("100345"));
        frmStofn2& w = *editor();

        // Counting from 0, field 2 of the row goes to txtHeita, 3 to the house number, 4 to the
        // letter after it, 11 to txtLysing and 14 to txtRomv.
        w.names->stadfang->SaekjaStadfang(QStringLiteral("4011240"));
        QCOMPARE(w.names->stadfang->txtHeita->text(), QStringLiteral("Hagamelur"));
        QCOMPARE(w.names->stadfang->txtIHnum->text(), QString()); // -1: no house number
        QCOMPARE(w.names->stadfang->txtPAukaHnum->text(), QStringLiteral("b"));
        // The designator chosen decides the kind: Hagamelur is a street.
        QCOMPARE(w.names->stadfang->cmbNumok->currentText(), QStringLiteral("1: Götuheiti"));
        QCOMPARE(w.names->stadfang->txtLysing->text(), QStringLiteral("bakhús"));
        QCOMPARE(w.names->stadfang->txtRomv->text(), QStringLiteral("IV"));
        QCOMPARE(w.names->stadfang->cboGotur->currentText(), QStringLiteral("Hagamelur"));

        // A designator the list does not hold leaves it without a selection,
        // and the description typed stays.
        w.names->stadfang->SaekjaHeitisfaerslu(QStringLiteral("4011240"));
        // The reply names 99999, which matches nothing in the combo box, so the index becomes -1.
        // Its "annað" must not replace "bakhús", which the previous reader put in txtLysing.
        QCOMPARE(w.names->stadfang->cboGotur->currentIndex(), -1);
        QCOMPARE(w.names->stadfang->txtLysing->text(), QStringLiteral("bakhús"));
        QCOMPARE(w.names->stadfang->txtSerNf->text(), QStringLiteral("Melavegur"));

        // Main id "0": the ticks are left as they were.
        w.names->SaekjaStadfongLandeignar(QStringLiteral("100346"), QStringLiteral("0"), QStringLiteral("0"));
        // The rows are replaced, not added to: the reply has one row, so one remains, with its
        // second field in the StadAudkenni column.
        QCOMPARE(w.names->sprStadfong->MaxRows(), 1);
        QCOMPARE(w.names->sprStadfong->GetText(StadAudkenni, 1), QStringLiteral("4030010"));
        QCOMPARE(w.names->sprStadfong->GetText(StadAdal, 1), QStringLiteral("1"));

        // Each of the two failing readers raises its own box, so two clicks are queued.
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        w.names->stadfang->SaekjaStadfang(QStringLiteral("4011299"));
        w.names->SaekjaStadfongLandeignar(QStringLiteral("100347"), QStringLiteral("0"), QStringLiteral("0"));
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Færsla fannst ekki"));
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Færsla fannst ekki"));
    }

    // Unloading after the parcel's deletion takes its row out of the parcel
    // list only when the list's land-number column shows it.
    void unloadAfterDeletion_data()
    {
        // The parcel deleted is 100345 in both rows; only the active row of the list differs.
        QTest::addColumn<QString>("activeLandnr");
        QTest::addColumn<bool>("removed");
        QTest::newRow("the deleted parcel's row") << "100345" << true;
        QTest::newRow("another row") << "100360" << false;
    }

    void unloadAfterDeletion()
    {
        QFETCH(QString, activeLandnr);
        QFETCH(bool, removed);
        WindowFixture fx(sampleScenario(QStringLiteral("login.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("codes.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("parcels.txt")));
        core::gNotandanumer = 312;
        opnaVinnugogn();
        frmVLand& list = forms::instance<frmVLand>();
        const int rows = list.sprLand->MaxRows();
        int active = 0;
        // Finds the active row by its land number. Rows start at 1, so 0 is free to mean that
        // nothing was found.
        for (int r = 1; r <= rows; ++r)
            if (list.sprLand->GetText(colLandnr, r) == activeLandnr)
                active = r;
        QVERIFY(active > 0);
        list.sprLand->SetActiveCell(1, active);
        // Set to the true row count, so that it can be seen to go down together with the grid or
        // stay with it.
        core::gRadateljari = rows;

        // Opens the editor for a new parcel and then gives it the number by hand, so no stored
        // parcel has to be fetched. The mode is set to LandeignEytt before the unload, which is
        // the step under test.
        opnaNyjaLandeign();
        editor()->setLandnr(QStringLiteral("100345"), QStringLiteral("L100345"));
        records::gLandeignarhamur = records::LandeignEytt;
        records::gBreytingarOvistadar = -1;
        forms::unloadWindow(editor());
        // When row 100345 is active, both the grid and the counter lose one. When 100360 is
        // active, neither changes.
        QCOMPARE(list.sprLand->MaxRows(), removed ? rows - 1 : rows);
        QCOMPARE(core::gRadateljari, removed ? rows - 1 : rows);
        // The count alone would not tell which row went, so the whole list is searched for 100345.
        bool still = false;
        for (int r = 1; r <= list.sprLand->MaxRows(); ++r)
            still = still || list.sprLand->GetText(colLandnr, r) == QLatin1String("100345");
        QCOMPARE(still, !removed);
    }
};

// Supplies main(). The moc output is included after it because a Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TestParcelOpeners)
#include "tst_parcelopeners.moc"
