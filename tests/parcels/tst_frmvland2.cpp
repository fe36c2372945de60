/*
 * Drives the land parcel chooser against a scripted server and checks which requests go out and in
 * what order, which message boxes open, and what ends up in the merge list or the move window. A
 * typical test sets up a WindowFixture with the replies, queues the answers to the boxes, fills
 * the chooser through chooserWith and calls Velja, which runs the whole exchange before it
 * returns, so the answers must be queued first. The chooser is one registered window and the merge
 * grid is found through a global callback, so both have to be gone before the next test.
 */
#include "core/mainlink.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/gridcolumns.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "parcelfixtures.h"
#include "parcels/frmVLand2.h"
#include "parcels/parcellist.h"
#include "parcels/takeover.h"
#include "search/parcelchooser.h"
#include "shell/Mat.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/moveworld.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using parcels::frmVLand2;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// A row of the chooser for a land number, as the register list fills it.
QString chooserRow(const QString& landnr)
{
    // The row has 18 fields, with the land number in the fourth after an L and bare in the last.
    // For 100350 the street number is its last two digits, giving Melavegur 50. The two-argument
    // arg() fills both %1 places in one pass.
    return QStringLiteral("1000-01;Reykjavík;;L%1;Melavegur %2;;L;850,0;m²;;10;Einbýlishús;;;;;;%1")
        .arg(landnr, landnr.right(2));
}

// The merge window's list: its eight columns, one empty row.
struct MergeGrid {
    MergeGrid()
    {
        static std::vector<grid::GridColumn> columns;
        if (columns.empty())
            for (int c = 0; c < 8; ++c)
                columns.push_back(grid::GridColumn{.header = QString::number(c + 1), .width = 8});
        grid::setUpGrid(grid, columns);
        grid.setMaxRows(1);
        // The callback captures this object and is valid only while it lives. The destructor
        // clears it, or a later caller would be handed a pointer to a destroyed grid.
        parcels::setMergeGrid([this] { return &grid; });
    }
    ~MergeGrid() { parcels::setMergeGrid({}); }
    // Column 1 is left out, so index 0 is column 2. The bare land number, at(5), is column 7, and
    // the two values from request 462 are at(4) and at(6).
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 2; c <= 8; ++c)
            cells << grid.cellText(r, c);
        return cells;
    }
    grid::SpreadGrid grid;
};

// The chooser, loaded and filled with these land numbers.
frmVLand2& chooserWith(const QStringList& landnr)
{
    // A chooser closed by the last choice is gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmVLand2& w = forms::instance<frmVLand2>();
    int r = 0;
    for (const QString& l : landnr)
        w.sprLand->setRowText(++r, l.isEmpty() ? QString() : chooserRow(l));
    w.sprLand->SetActiveCell(1, 1);
    return w;
}

void selectRows(frmVLand2& w, int first, int last)
{
    // The active cell is set first because moving it can change the selection; ClearAndSelect then
    // leaves just the block. Grid rows count from 1 and model rows from 0, so rows 1 to 3 become 0
    // to 2.
    w.sprLand->SetActiveCell(1, first);
    QItemSelection block(w.sprLand->model()->index(first - 1, 0),
                         w.sprLand->model()->index(last - 1, parcels::ParcelColumnCount - 1));
    w.sprLand->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
}

// Parcels A = 100350 (in no working database), B = 100351 and C = 100352
// linked to it.
// The move window's signed-in user for one test; the shared values are
// put back when it ends.
struct SignedInMover {
    // Default member initialisers run before the constructor body, so the members below hold the
    // values from before signedIn() is called.
    SignedInMover() { signedIn(); }
    ~SignedInMover()
    {
        core::gNotandanumer = numer;
        core::gNotandanafn = nafn;
        core::gbFlytjaMilliLoda = flytja;
        core::gSkrifheimild = skrifheimild;
        core::gVirkurGrunnur = grunnur;
    }
    int numer = core::gNotandanumer;
    QString nafn = core::gNotandanafn;
    bool flytja = core::gbFlytjaMilliLoda;
    int skrifheimild = core::gSkrifheimild;
    int grunnur = core::gVirkurGrunnur;
};

ServerScript takeOverWorld()
{
    // Status 100 for the chosen parcel leads to the take-over question. Request 740 then names two
    // linked parcels, and the later steps succeed with status 0. The 462 reply supplies the 3 and
    // the 5 of the merge row.
    return on(520, "100350;").status(100) +
           rowsUntilEnd(740, 0, {"100351;0;0;;0;", "100352;0;0;;0;"}) + on(107).status(0) + on(723).status(0) +
           on(722).status(0) + on(741).status(0) + on(109, "0").status(0) + on(712).status(0) +
           on(462, "100350;").row("3;5;");
}

} // namespace

class TestFrmVLand2 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, and mergeListTargets also calls it between its
    // steps. DeferredDelete events are sent explicitly because they would otherwise wait for an
    // event loop.
    void cleanup()
    {
        if (frmVLand2* w = forms::loadedInstance<frmVLand2>())
            forms::unloadWindow(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void takeOverWithLinkedParcels()
    {
        WindowFixture fx(takeOverWorld());
        core::gNotandanumer = 312;
        MergeGrid merge;
        frmVLand2& w = chooserWith({"100350"});
        fx.answerer.pushClick(Yes); // take it into the working database
        fx.answerer.pushClick(Ok);  // the linked parcels go along
        w.Velja();
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Landeign L100350 er ekki í vinnugrunni. Taka lóð í vinnugrunn?"));
        QCOMPARE(merge.grid.MaxRows(), 1);
        QCOMPARE(merge.row(1), (QStringList{"L100350", "Melavegur 50", "850,0", "m²", "3", "100350", "5"}));
        QVERIFY(!forms::loadedInstance<frmVLand2>());
        // Requests 107, 723 and 722 run as a set for the chosen parcel and then for each linked
        // one. Only when all three sets are through does 741 tie 100350 to 100351 and 100352. Then
        // 109 is sent, and 712 and 462 follow for the chosen parcel alone.
        fx.expectSent({{520, "100350;"},
                       {740, "100350;"},
                       {107, "312;100350;"},
                       {723, "100350;*;305;"},
                       {722, "100350;*;304;"},
                       {107, "312;100351;"},
                       {723, "100351;*;305;"},
                       {722, "100351;*;304;"},
                       {107, "312;100352;"},
                       {723, "100352;*;305;"},
                       {722, "100352;*;304;"},
                       {741, "100350;100351;312;0;"},
                       {741, "100350;100352;312;0;"},
                       {109, "0"},
                       {712, "100350;"},
                       {462, "100350;"}});
    }

    void takeOverStopsAtRefusedLink()
    {
        // The added 107 reply names a request text and takes precedence for that text over the
        // general one in takeOverWorld, so 100350 still succeeds and 100351 is refused with status
        // 5.
        WindowFixture fx(takeOverWorld() + on(107, "312;100351;").status(5) +
                         on(738, "100351;%;107;").row("Lóð er læst").row("&&&"));
        core::gNotandanumer = 312;
        MergeGrid merge;
        frmVLand2& w = chooserWith({"100350"});
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok); // the server's error log
        w.Velja();
        QCOMPARE(merge.row(1).at(0), QStringLiteral("L100350"));
        // The refusal ends the work on the links: 723 and 722 are not sent for 100351, 100352 is
        // not tried and no 741 follows. Request 738 fetches the log text for the third box. The
        // chosen parcel was already through, so 109, 712 and 462 still run and it gets its row.
        fx.expectSent({{520, "100350;"},
                       {740, "100350;"},
                       {107, "312;100350;"},
                       {723, "100350;*;305;"},
                       {722, "100350;*;304;"},
                       {107, "312;100351;"},
                       {738, "100351;%;107;"},
                       {109, "0"},
                       {712, "100350;"},
                       {462, "100350;"}});
    }

    void heldByAnotherUser()
    {
        // The 520 row does not carry the signed-in 312, so the parcel counts as held by someone
        // else. Its first field, 105, goes into request 291, which returns the name shown in the
        // message.
        WindowFixture fx(on(520, "100350;").row("105;x;W;210;0;") + on(291, "105;prufa;").row("Gestur"));
        core::gNotandanumer = 312;
        core::gNotandanafn = QStringLiteral("prufa");
        MergeGrid merge;
        frmVLand2& w = chooserWith({"100350"});
        fx.answerer.pushClick(Ok);
        w.Velja();
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(0);
        QCOMPARE(box.text, QStringLiteral("Notandi Gestur er með eignina í vinnugrunn"));
        QCOMPARE(box.title, QStringLiteral("Í vinnugrunni"));
        QCOMPARE(box.icon, 1);
        QVERIFY(merge.row(1).at(0).isEmpty());
        QVERIFY(forms::loadedInstance<frmVLand2>());
        fx.expectSent({{520, "100350;"}, {291, "105;prufa;"}, {291, "105;prufa;"}});
    }

    // Own parcels go in without a question; the merge list's rules.
    void mergeListTargets()
    {
        // The 520 row carries 312, the signed-in user, so no take-over question comes. Request 712
        // answers 0 in general but 96 for 100346, and the 96 brings the message that the number
        // exists only in the working database.
        WindowFixture fx(on(520).row("312;x;W;312;0;") + on(291).row("Prufa") + on(712).status(0) +
                         on(712, "100346;").status(96) + on(462).row("1;1;"));
        core::gNotandanumer = 312;
        MergeGrid merge;

        // Only in the working database.
        fx.answerer.pushClick(Ok);
        chooserWith({"100346"}).Velja();
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Landnúmer 100346 er aðeins til í vinnugrunni"));
        QVERIFY(merge.row(1).at(0).isEmpty());
        // The refused chooser is still open, so it is closed by hand before the next one is
        // filled.
        cleanup();

        // An empty active row takes it; the same number again is refused.
        chooserWith({"100345"}).Velja();
        QCOMPARE(merge.row(1).at(5), QStringLiteral("100345"));
        fx.answerer.pushClick(Ok);
        chooserWith({"100345"}).Velja();
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("þetta landeignanúmer er þegar í komið í listann"));
        cleanup();

        // An occupied active row: the buttons say what they do; "Bæta við"
        // appends, "Skrifa yfir" overwrites.
        fx.answerer.pushClick(QStringLiteral("&Bæta við"));
        chooserWith({"100350"}).Velja();
        const DialogAnswerer::Shown& spurning = fx.answerer.shown().last();
        QVERIFY2(spurning.text.startsWith(QStringLiteral("Á að skrifa yfir núverandi færslu (L100345)?")),
                 qPrintable(spurning.text));
        QCOMPARE(spurning.buttons,
                 (QStringList{QStringLiteral("Skrifa &yfir"), QStringLiteral("&Bæta við")}));
        QCOMPARE(spurning.icon, 2);
        QCOMPARE(merge.grid.MaxRows(), 2);
        QCOMPARE(merge.row(2).at(5), QStringLiteral("100350"));
        // Row 1 is active while 100350 sits in row 2, so the refusal shows that the search for
        // duplicates goes beyond the active row.
        merge.grid.SetActiveCell(1, 1);
        fx.answerer.pushClick(Ok); // 100350 is in the list now
        chooserWith({"100350"}).Velja();
        cleanup();
        // Cutting the list to one row drops 100350 and keeps the occupied row 1, so the next
        // choice meets the overwrite question again.
        merge.grid.setMaxRows(1);
        fx.answerer.pushClick(QStringLiteral("Skrifa &yfir"));
        chooserWith({"100352"}).Velja();
        QCOMPARE(merge.grid.MaxRows(), 1);
        QCOMPARE(merge.row(1).at(5), QStringLiteral("100352"));
        cleanup();

        // Enter adds: the row in hand is not written over.
        fx.answerer.pushKey(Qt::Key_Return);
        chooserWith({"100350"}).Velja();
        QCOMPARE(fx.answerer.shown().last().defaultButton, QStringLiteral("&Bæta við"));
        QCOMPARE(merge.grid.MaxRows(), 2);
        QCOMPARE(merge.row(1).at(5), QStringLiteral("100352"));
        QCOMPARE(merge.row(2).at(5), QStringLiteral("100350"));
    }

    // With a calling window, the move window, only the last non-blank row is
    // written into its target, once. The chooser asks the server nothing:
    // what follows is the move window's own handling of its new target.
    void callingWindowGetsLastRow()
    {
        WindowFixture fx(loadWorld() + targetWorld());
        // Declared before the move window, so the user is in place while the window loads and is
        // put back only after it is destroyed.
        SignedInMover user;
        MoveWindow move;
        QSignalSpy writes(move.w.tilListi->tilLandnr, &QLineEdit::textChanged);
        // Requests sent while the move window loaded are dropped, so the final check sees only
        // what the choice causes.
        fx.server.clearReceived();
        frmVLand2& w = chooserWith({"100352", "", "100350"});
        // The row has text, but its last field, where the land number belongs, is a single space.
        // It must be passed over although the row is not empty.
        w.sprLand->setRowText(2, QStringLiteral(";;;;;;;;;;;;;;;;; "));
        selectRows(w, 1, 3);
        w.Velja();
        QCOMPARE(writes.count(), 1);
        QCOMPARE(move.w.tilLandnrTag(), QStringLiteral("100350"));
        QCOMPARE(move.w.tilLandnrText(), QStringLiteral("L100350"));
        QVERIFY(!forms::loadedInstance<frmVLand2>());
        QVERIFY(expectTargetTaken(fx));
    }

    void blankRowClosesAndEscCloses()
    {
        WindowFixture fx;
        MergeGrid merge;
        chooserWith({""}).Velja();
        QVERIFY(!forms::loadedInstance<frmVLand2>());
        frmVLand2& w = chooserWith({""});
        w.Meira(); // a blank first cell asks for nothing
        fx.expectSent({});
    }

    // The sample world: L100365 goes in with its linked L100366.
    void sampleTakeOver()
    {
        QString world;
        for (const char* f : {"chooser.txt", "groups.txt", "property.txt", "search.txt"})
            world += sampleScenario(QString::fromLatin1(f)) + u'\n';
        WindowFixture fx(world);
        core::gNotandanumer = 312;
        MergeGrid merge;
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Ok);
        chooserWith({"100365"}).Velja();
        QCOMPARE(merge.row(1).mid(4), (QStringList{"3", "100365", "5"}));
        fx.expectSent({{520, "100365;"},
                       {740, "100365;"},
                       {107, "312;100365;"},
                       {723, "100365;*;305;"},
                       {722, "100365;*;304;"},
                       {107, "312;100366;"},
                       {723, "100366;*;305;"},
                       {722, "100366;*;304;"},
                       {741, "100365;100366;312;0;"},
                       {109, "0"},
                       {712, "100365;"},
                       {462, "100365;"}});
    }

    // The main window's pop-up, as its command table builds it: the list's
    // own items hidden, "Síur" off while it is up and on again after.
    void popupMenu()
    {
        WindowFixture fx;
        WithMat m;
        QMenu* menu = m.mat.mnuAfhendingar;
        QVERIFY(menu);
        auto item = [&](const char* name) { return m.mat.findChild<QAction*>(QString::fromUtf8(name)); };
        QAction* nyLod = item("mnuNyLod");
        QAction* breyta = item("mnuBreytaLod");
        QAction* ath = item("mnuAthVinnugrunn");
        QMenu* siur = m.mat.mnuSiur;
        QVERIFY(nyLod && breyta && ath && siur);
        QVERIFY(breyta->isVisible());

        frmVLand2& w = chooserWith({"100345", "100350"});
        w.show();
        // Model row 1 is grid row 2. chooserWith left row 1 active, so the 2 below shows that the
        // right click moved the active row.
        w.gridRightButton(w.sprLand->visualRect(w.sprLand->model()->index(1, 4)).center());
        QCOMPARE(w.sprLand->ActiveRow(), 2);
        // The menu may open from the event loop, so this check waits for it. The check after
        // hide() does not wait: "Síur" has to be on again at once.
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(!nyLod->isVisible());
        QVERIFY(!breyta->isVisible());
        QVERIFY(ath->isVisible());
        QVERIFY(!m.mat.mnuSiur->menuAction()->isEnabled());
        menu->hide();
        QVERIFY(siur->menuAction()->isEnabled());
    }

    void chooserSeamAndScreen()
    {
        WindowFixture fx;
        parcels::registerParcelChooser();
        search::ParcelChooser* chooser = search::parcelChooser();
        QVERIFY(dynamic_cast<frmVLand2*>(chooser));
        auto* w = dynamic_cast<frmVLand2*>(chooser);
        chooserWith({"100345", "100350", "100351"});
        QCOMPARE(w->windowTitle(), QStringLiteral("Landeignir"));
        QCOMPARE(forms::windowTag(w), QStringLiteral("g"));
        // showModal blocks, so the checks run inside it as a queued answer. The click on Command4
        // closes the window and lets showModal return.
        fx.answerer.push([&](QDialog& d) {
            const QImage shot = d.grab().toImage();
            QVERIFY(shot.width() > 200);
            if (qEnvironmentVariableIsSet("KORVALE_SHOT_DIR"))
                shot.save(QDir(qEnvironmentVariable("KORVALE_SHOT_DIR")).filePath("frmVLand2.png"));
            click(static_cast<frmVLand2&>(d).Command4);
        });
        chooser->showModal();
        QVERIFY(!forms::loadedInstance<frmVLand2>());
        // The registration is global, so it is emptied again and does not outlast this test.
        search::setParcelChooser({});
    }
};

QTEST_MAIN(TestFrmVLand2)
#include "tst_frmvland2.moc"
