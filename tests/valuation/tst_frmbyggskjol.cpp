/*
 * Drives the window in which a parcel's documents are listed, registered and deleted, against a
 * scripted server: 315 reads the kinds, 348 the list, 347 saves, 349 deletes and 351 asks whether
 * there are documents. opnaByggSkjol does not return until the window closes, so a test queues its
 * steps as a callback on the answerer first, and the callback must end by closing the window. The
 * user number and the drawings right, core::gNotandanumer and core::gbTeikn, are shared globals
 * set before the window opens. Boxes are answered in the order in which they were queued.
 */
#include "buildingfixtures.h"

#include "grid/listview.h"
#include "core/mainlink.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "support/recordinglink.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmByggSkjol.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using valuation::frmByggSkjol;

namespace {

const QString Yes = QStringLiteral("&Já");

// Two kinds of document, and the two documents of the sample parcel.
QString documentWorld()
{
    // A row of 348 holds serial, parcel, kind, date, registrar and explanation; clicking the
    // second line thus shows 18, LOK, 10.09.1998 and 327. The rows are fixed, so the list read
    // after a save still has the same two, while 347 and 349 are simply accepted with status 0.
    return (on(315, QStringLiteral("TEGBYGGSKJOL;")).row("ABC;Aðaluppdráttur").row("LOK;Lokaúttekt") +
            on(348, QStringLiteral("100345;"))
                .row("17;100345;ABC;14.03.1997;312;Aðaluppdráttur samþykktur")
                .row("18;100345;LOK;10.09.1998;327;Lokaúttekt byggingarfulltrúa") +
            on(347).status(0) + on(349).status(0))
        .text();
}

// The date as request 347 carries it, day first with leading zeros, in the form of 14.03.1997.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The cast is unchecked, so a callback using it must be queued at the place where the documents
// window itself comes up, not where a message box does.
frmByggSkjol& documents(QDialog& d)
{
    return static_cast<frmByggSkjol&>(d);
}

// The documents window counts as a shown dialog too and takes a place in this list, which is why
// callers skip an element to reach the message boxes.
QStringList shownTexts(const DialogAnswerer& answerer)
{
    QStringList out;
    for (const auto& s : answerer.shown())
        out << s.text;
    return out;
}

} // namespace

class TestFrmByggSkjol : public QObject {
    Q_OBJECT
private slots:
    void init() { startBuildingTest(); }
    void cleanup() { endBuildingTest(); }

    // With the drawings right: the list, a new entry registered, an entry's
    // explanation read, an entry deleted.
    void registerAndDelete()
    {
        WindowFixture fx(documentWorld());
        // Keeps the messages sent to the main window as events, so that a text already cleared
        // from the panel can still be found at the end.
        RecordingLink link;
        core::setMainWindowLink(&link);
        core::gNotandanumer = 312;
        core::gbTeikn = true;
        // These are filled inside the callback and compared after the call, when the window no
        // longer exists.
        QStringList beforeSave;
        QString caption, serial, kind;
        bool deleteAtFirst = true, deleteOnEntry = false;
        fx.answerer.push([&](QDialog& d) {
            frmByggSkjol& w = documents(d);
            caption = w.windowTitle();
            // Copied before anything is clicked, so it holds the opening requests alone: the
            // kinds, then the list.
            beforeSave = fx.server.requestLines();
            // Deleting needs a chosen entry: the button is off on opening and on once a line has
            // been clicked.
            deleteAtFirst = w.cmdEyda->isEnabled();
            QCOMPARE(w.LstListi->Count(), 2);
            QCOMPARE(w.txtSkraningarAdili->text(), QStringLiteral("312"));

            click(w.cmdTabbi);
            QCOMPARE(w.tabSkraning->currentIndex(), 1);
            QCOMPARE(w.cmdTabbi->text(), QStringLiteral("L&isti"));
            // The box shows code and name joined by ": ", but the save sends the code alone, here
            // ABC.
            w.lstTegund->setCurrentIndex(w.lstTegund->findText(QStringLiteral("ABC: Aðaluppdráttur")));
            type(w.txtSkyring, QStringLiteral(" x "));
            click(w.cmdStadfesta);
            QCOMPARE(w.tabSkraning->currentIndex(), 0);
            QCOMPARE(w.txtSkyring->toPlainText(), QString()); // cleared for the next one

            click(w.LstListi, 1); // the second line: serial 18
            serial = w.txtSerial->text();
            kind = w.lstTegund->currentText();
            QCOMPARE(w.txtSkraningarAdili->text(), QStringLiteral("327"));
            QCOMPARE(w.DatDag->date(), QDate(1998, 9, 10));
            // A double click shows the entry's explanation in a box, which takes the first queued
            // click.
            doubleClick(w.LstListi, 1);

            click(w.LstListi, 0); // serial 17
            deleteOnEntry = w.cmdEyda->isEnabled();
            click(w.cmdEyda);
            // Serial 0 marks an entry not yet stored, the value a new one sends in request 347;
            // after the deletion the fields no longer point at serial 17.
            QCOMPARE(w.txtSerial->text(), QStringLiteral("0"));
            click(w.cmdTilBaka);
        });
        // Both boxes open while the callback above is still running, so their answers are queued
        // behind it in the order of the clicks: the double click, then the delete button.
        fx.answerer.pushClick(Ok);  // the explanation
        fx.answerer.pushClick(Yes); // the deletion

        valuation::opnaByggSkjol(QStringLiteral("100345"), QStringLiteral("L100345"),
                                 QStringLiteral("L100345"));

        QCOMPARE(caption, QStringLiteral("Skjöl á landeign, L100345"));
        QCOMPARE(beforeSave, (QStringList{"315 TEGBYGGSKJOL;", "348 100345;"}));
        QVERIFY(!deleteAtFirst);
        QCOMPARE(serial, QStringLiteral("18"));
        QCOMPARE(kind, QStringLiteral("LOK: Lokaúttekt"));
        QVERIFY(deleteOnEntry);
        // Element 0 is the documents window; the explanation and the deletion question follow.
        QCOMPARE(
            shownTexts(fx.answerer).mid(1),
            (QStringList{"Lokaúttekt byggingarfulltrúa", "Ertu viss um að þú viljir eyða þessari færslu?"}));
        QCOMPARE(fx.answerer.shown().at(1).title, QStringLiteral("Skýring"));
        // The list is read again after the save and after the deletion, while choosing a line or
        // reading its explanation sends nothing. The blanks around "x" are kept as typed.
        fx.expectSent({{315, "TEGBYGGSKJOL;"},
                       {348, "100345;"},
                       {347, "0;100345;ABC;" + today() + ";312; x ;"},
                       {348, "100345;"},
                       {349, "17;100345"},
                       {348, "100345;"}});
        // Each message stands until the list's own request clears the panel.
        QVERIFY(link.events.contains(QStringLiteral("panel:Færsla uppfærð")));
        QVERIFY(link.events.contains(QStringLiteral("panel:Færslu eytt")));
        QVERIFY(!forms::loadedInstance<frmByggSkjol>());
    }

    // Without the drawings right only the list and "&Til baka" are there.
    void readOnly()
    {
        WindowFixture fx(documentWorld());
        core::gbTeikn = false;
        fx.answerer.push([&](QDialog& d) {
            frmByggSkjol& w = documents(d);
            QCOMPARE(w.LstListi->Count(), 2);
            QVERIFY(!w.tabSkraning->isTabVisible(1));
            for (QPushButton* b : {w.cmdEyda, w.cmdHreinsa, w.cmdStadfesta, w.cmdTabbi})
                QVERIFY(!b->isVisible());
            QVERIFY(w.cmdTilBaka->isVisible());
            // Escape closes the window as well, so this user can leave without the button.
            press(&w, Qt::Key_Escape);
        });
        valuation::opnaByggSkjol(QStringLiteral("100345"), QStringLiteral("L100345"),
                                 QStringLiteral("L100345"));
        // The one dialog shown is the window itself: missing the right raises no message.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY(!forms::loadedInstance<frmByggSkjol>());
    }

    // The kind is an index into the box: 0 is no choice, 1 is ABC and 2 is LOK. An empty "sent"
    // means that the save must be refused before any request goes out.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sent");
        // An explanation of blanks alone counts as empty, although blanks around a real text are
        // stored.
        QTest::newRow("spaces only") << "   " << 1 << "";
        QTest::newRow("no kind") << "Teikning" << 0 << "";
        // A semicolon would end the field: the first becomes a blank, the others commas.
        QTest::newRow("semicolons") << "a;b;c" << 2 << "0;100345;LOK;" + today() + ";312;a b,c;";
    }

    void saveChecks()
    {
        QFETCH(QString, explanation);
        QFETCH(int, kind);
        QFETCH(QString, sent);
        WindowFixture fx(documentWorld());
        core::gNotandanumer = 312;
        core::gbTeikn = true;
        fx.answerer.push([&](QDialog& d) {
            frmByggSkjol& w = documents(d);
            // Drops the requests for the kinds and the list, so that the save comes first in what
            // is compared below.
            fx.server.clearReceived();
            w.tabSkraning->setCurrentIndex(1);
            w.lstTegund->setCurrentIndex(kind);
            w.txtSkyring->setPlainText(explanation);
            click(w.cmdStadfesta);
            click(w.cmdTilBaka);
        });
        // The warning box comes up in the refused cases only; its answer stands behind the
        // window's callback in the queue.
        if (sent.isEmpty())
            fx.answerer.pushClick(Ok);
        valuation::opnaByggSkjol(QStringLiteral("100345"), QStringLiteral("L100345"), QString());
        if (sent.isEmpty()) {
            QCOMPARE(fx.answerer.shown().at(1).text,
                     QStringLiteral("það verður að skrá skýringu og velja tegund"));
            QCOMPARE(fx.server.requestLines(), QStringList());
        } else {
            // The list is read again after a save, so just the first request is compared. With
            // nothing sent, value(0) gives an empty string and the comparison fails in the normal
            // way.
            QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("347 ") + sent);
        }
    }

    // Without kinds the window says so, opens, and refuses every save.
    void noKinds()
    {
        // The reply added last for the same request is the one in force: it has no rows and takes
        // the place of the two kinds scripted before it.
        WindowFixture fx(documentWorld() + u'\n' + on(315, "TEGBYGGSKJOL;").status(0).text());
        core::gbTeikn = true;
        // The message about the kinds comes before the window, so its answer is queued ahead of
        // the callback; the refused save is answered by the click queued after it.
        fx.answerer.pushClick(Ok);
        fx.answerer.push([&](QDialog& d) {
            frmByggSkjol& w = documents(d);
            // What is left is the entry for no choice, so even a proper explanation cannot be
            // saved.
            QCOMPARE(w.lstTegund->count(), 1);
            w.tabSkraning->setCurrentIndex(1);
            w.txtSkyring->setPlainText(QStringLiteral("Teikning"));
            click(w.cmdStadfesta);
            click(w.cmdTilBaka);
        });
        fx.answerer.pushClick(Ok);
        valuation::opnaByggSkjol(QStringLiteral("100345"), QStringLiteral("L100345"), QString());
        // The middle element is the window, whose text is not under test, so it is compared with
        // itself to keep the two messages in their places.
        QCOMPARE(shownTexts(fx.answerer),
                 (QStringList{"Tókst ekki að sækja skjalategundir", shownTexts(fx.answerer).value(1),
                              "það verður að skrá skýringu og velja tegund"}));
        QCOMPARE(fx.answerer.shown().at(0).icon, 1);
        QVERIFY(!fx.server.requestNumbers().contains(347));
    }

    // A refused save keeps what was typed on the registration page and
    // reports only the server's error.
    void refusedSaveKeepsTheEntry()
    {
        WindowFixture fx(documentWorld() + u'\n' + on(347).error(239).text());
        core::gNotandanumer = 312;
        core::gbTeikn = true;
        fx.answerer.push([&](QDialog& d) {
            frmByggSkjol& w = documents(d);
            w.tabSkraning->setCurrentIndex(1);
            // No kind is set here: the window opens with the first kind chosen, which lets the
            // save pass its own check and reach the server.
            w.txtSkyring->setPlainText(QStringLiteral("Aðaluppdráttur"));
            fx.server.clearReceived();
            click(w.cmdStadfesta);
            QCOMPARE(w.tabSkraning->currentIndex(), 1);
            QCOMPARE(w.txtSkyring->toPlainText(), QStringLiteral("Aðaluppdráttur"));
            click(w.cmdTilBaka);
        });
        fx.answerer.pushClick(Ok);
        valuation::opnaByggSkjol(QStringLiteral("100345"), QStringLiteral("L100345"), QString());
        // A refused save does not read the list again, so 347 stands alone.
        QCOMPARE(fx.server.requestNumbers(), QList<int>{347});
        QCOMPARE(shownTexts(fx.answerer).mid(1), QStringList{"sqlvilla 239"});
        QCOMPARE(core::mainWindowLink().statusText(), QString());
    }

    void eruTeiknEsk_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("registered");
        QTest::newRow("99") << 99 << 0 << true;
        QTest::newRow("0") << 0 << 0 << false;
        // A neighbour of 99 shows that the status is compared for equality and not merely for
        // being other than zero.
        QTest::newRow("98") << 98 << 0 << false;
        QTest::newRow("server error") << 0 << 239 << false;
    }

    // Request 351 with the text as it is; only the status 99 means documents.
    // Nothing but the sender's own report reaches the user.
    void eruTeiknEsk()
    {
        QFETCH(int, status);
        QFETCH(int, error);
        QFETCH(bool, registered);
        ServerScript reply = on(351).status(status);
        if (error)
            reply.error(error);
        WindowFixture fx(reply);
        if (error)
            fx.answerer.pushClick(Ok);
        // Called on the class without a window, and the last check makes sure that asking has not
        // loaded one.
        QCOMPARE(frmByggSkjol::EruTeiknEsk(QStringLiteral("100345")), registered);
        fx.expectSent({{351, "100345"}});
        QCOMPARE(core::mainWindowLink().statusText(), QString());
        QVERIFY(!forms::loadedInstance<frmByggSkjol>());
    }

    // From the sample parcel list: the list's button and the main window's
    // pop-up item open the documents of the active row; a user without the
    // drawings right sees the button where documents are registered.
    void fromTheParcelList()
    {
        WindowFixture fx(sampleWorld());
        // Both sets of windows are registered before use: the list comes from the parcels, the
        // documents window from the valuation side.
        parcels::registerParcelWindows();
        valuation::registerBuildingWindows();
        WithMat m;
        shell::Mat& mat = m.mat;
        core::gNotandanumer = 312;
        core::gbTeikn = true;
        parcels::opnaVinnugogn();
        parcels::frmVLand& list = forms::instance<parcels::frmVLand>();
        // Rows count from 1, so 0 is free to mean that the parcel was not found.
        int row = 0;
        for (int r = 1; r <= list.sprLand->MaxRows(); ++r)
            if (list.sprLand->GetText(parcels::colLandnr, r) == QLatin1String("100345"))
                row = r;
        QVERIFY(row > 0);
        // Goes to another row first, so that choosing the parcel's row is a real change even if it
        // was active already; row 1 goes by way of 2, any other by way of 1.
        list.sprLand->SetActiveCell(1, row == 1 ? 2 : 1);
        list.sprLand->SetActiveCell(1, row);
        QVERIFY(list.cmdTeikning->isEnabled());

        QStringList captions, keys, shown;
        int entries = 0;
        const auto look = [&](QDialog& d) {
            frmByggSkjol& w = documents(d);
            captions << w.windowTitle();
            keys << w.landnr();
            shown << w.txtLandnr->text();
            entries = w.LstListi->Count();
            // The same callback serves both openings. The caption has just been added, so a size
            // of 1 means the first one, and the document is registered once.
            if (captions.size() == 1) {
                // A document of the first kind, registered from the list.
                fx.server.clearReceived();
                w.tabSkraning->setCurrentIndex(1);
                w.txtSkyring->setPlainText(QStringLiteral("Séruppdráttur"));
                click(w.cmdStadfesta);
            }
            click(w.cmdTilBaka);
        };
        fx.answerer.push(look);
        click(list.cmdTeikning);
        // The kind goes out as 1, the code of the first kind in the sample world, and closing the
        // window adds no request.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("347 0;100345;1;%1;312;Séruppdráttur;").arg(today()),
                              QStringLiteral("348 100345;")}));

        // A queued callback answers one dialog, so it is pushed again for the second opening.
        fx.answerer.push(look);
        QAction* item = mat.findChild<QAction*>(QStringLiteral("mnuSkraTeiknESK"));
        QVERIFY(item && item->isEnabled());
        item->trigger();
        // The button hands over the parcel's text with its "L", the menu item the bare number; the
        // key behind both is 100345.
        QCOMPARE(captions, (QStringList{"Skjöl á landeign, L100345", "Skjöl á landeign, 100345"}));
        QCOMPARE(keys, (QStringList{"100345", "100345"}));
        QCOMPARE(shown, (QStringList{"L100345", "100345"}));
        // Overwritten at each opening, so this is the count the second one found.
        QCOMPARE(entries, 2);

        // Without the drawings right the button shows where there are documents.
        core::gbTeikn = false;
        QVERIFY(parcels::EruTeiknEsk(QStringLiteral("100345")));
        QVERIFY(!parcels::EruTeiknEsk(QStringLiteral("100350")));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc code for it has to be included after the
// class.
QTEST_MAIN(TestFrmByggSkjol)
#include "tst_frmbyggskjol.moc"
