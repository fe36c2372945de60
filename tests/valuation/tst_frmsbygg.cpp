/*
 * Drives the building-part window against a scripted server and compares the request lines sent,
 * the widgets shown and the record variables in records. A typical test builds a WindowFixture
 * from a world of scripted answers, opens part 01 with openPart() or openForChange(), clears the
 * received requests, acts as the user would, and reads the 422 save back through savedPositions().
 * Answers to message boxes are queued before the action that raises the box. User, permissions and
 * active database are globals, so they are set before the step that depends on them. Row fields
 * count from 0 and saved positions from 1: row field 27 is saved position 28.
 */
#include "buildingfixtures.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "support/recordinglink.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/buildingrecord.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"
#include "valuationfixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using valuation::frmSBygg;

namespace {

// Button captions that saveChecksStage() queues as answers, with the ampersand that marks the
// shortcut letter.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// A main window that notes how many requests the server had received each
// time the idle timer went off or on.
struct IdleWatch : RecordingLink {
    // Keeps a reference to the server, so the fixture that owns the server has to be created first
    // and outlive this link.
    explicit IdleWatch(const ScriptedServer& s) : server(s) {}
    void setIdleTimerEnabled(bool e) override
    {
        // The base call must come first: it appends the event that the next line extends. Tagging
        // before it would mark the previous event, or read the last element of an empty list.
        RecordingLink::setIdleTimerEnabled(e);
        events.last() += u'@' + QString::number(server.requestLines().size());
    }
    const ScriptedServer& server;
};

// The fields of the 422 sent last, from position 1.
QStringList savedPositions(const ScriptedServer& server)
{
    // Stays empty when no 422 was sent, so callers either check the size or the request count, or
    // read with value() instead of at().
    QStringList saved;
    // Later saves overwrite earlier ones, which leaves the last. mid(4) drops "422 ", and because
    // the final field also ends in ";" the split yields one empty extra element: 57 fields give 58
    // entries. Position n is at(n - 1).
    for (const QString& line : server.requestLines())
        if (line.startsWith(QLatin1String("422 ")))
            saved = line.mid(4).split(u';');
    return saved;
}

// Counts the requests with this number since the server's list was last cleared; tests clear it
// after opening so that the opening's own requests stay out of what they check.
int countOf(const ScriptedServer& server, int request)
{
    return int(server.requestNumbers().count(request));
}

// Moves the focus away from the field, as the Tab key does.
void leave(QWidget* field)
{
    // The field must hold the focus first, otherwise moving on would not make it lose the focus
    // and its leave handling would not run.
    field->setFocus();
    QWidget* next = field->nextInFocusChain();
    // Hidden and disabled widgets are passed over as Tab would do. The focus chain is a ring, so
    // the walk relies on another visible, enabled widget being in it.
    while (next && (next == field || !next->isVisible() || !next->isEnabled()))
        next = next->nextInFocusChain();
    if (next)
        next->setFocus(Qt::TabFocusReason);
    // Lets queued events run, so that a focus sent back to the field, as typedDates() expects, has
    // taken effect before the caller looks.
    QCoreApplication::processEvents();
}

// Opens part 01 as the hub does, for the signed-in user 312 who may change it.
frmSBygg* openForChange()
{
    // User and permission are set before the part is opened, because the state of the window's
    // buttons is settled during the opening.
    valuation::registerBuildingWindows();
    core::gNotandanumer = 312;
    core::gBreytingarheimild = 1;
    // Null when openPart() reports failure and also when it succeeds without leaving a window, as
    // notFound() shows can happen; callers therefore verify the pointer before using it.
    return openPart() ? buildingWindow() : nullptr;
}

// Selects by the start of the item text, so a code such as "5" finds its "5: ..." item. There is
// no break: with several matches the last one wins, and with none the selection stays. The list
// gets the focus first so that a following leave() counts as leaving it.
void choose(QComboBox* list, const QString& startsWith)
{
    list->setFocus();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(startsWith))
            list->setCurrentIndex(i);
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once per row.
// The names and types in QFETCH must match the columns added there, or the row fails when it is
// fetched.
class TestFrmSBygg : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and, for a data-driven one, before each of its rows, with
    // cleanup() after it, so a row can set the globals it needs without relying on the row before.
    void init() { startBuildingTest(); }
    void cleanup() { endBuildingTest(); }

    // The hub opens a part: the record, the window's lists, the part's mark,
    // in that order; the window shows the record under its key.
    void opening()
    {
        WindowFixture fx(buildingWorld());
        valuation::registerBuildingWindows();
        core::gNotandanumer = 312;
        // Set before the opening because the window composes its location text from them: 000001
        // is shown as 0000-01, followed by 0123, giving "0000-01 0123-01" below.
        records::gValinLandeign.Stadgreinir = QStringLiteral("000001");
        records::gValinLandeign.Greinitala = QStringLiteral("0123");
        QVERIFY(openPart());
        frmSBygg* w = buildingWindow();
        QVERIFY(w && w->isVisible());
        QCOMPARE(fx.server.requestLines(), firstOpening());
        QCOMPARE(w->windowTitle(), QStringLiteral("Byggingarmatshluti 01, Melavegur 3"));
        QCOMPARE(w->lysing->txtPLandNr->text(), QStringLiteral("L100345"));
        // The field shows the number with an "L" in front while landnr() returns it bare, which is
        // the form the requests use as key.
        QCOMPARE(w->landnr(), QStringLiteral("100345"));
        QCOMPARE(w->txtPStadgr->text(), QStringLiteral("0000-01 0123-01"));
        QCOMPARE(w->txtPLodNafn->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(w->skodun->datDags->text(), QStringLiteral("03.04.2019"));
        QCOMPARE(w->datDags1->text(), QStringLiteral("03.04.2019"));
        QCOMPARE(w->lysing->cmbEfnu->currentText(), QStringLiteral("1: Steinsteypa"));
        QCOMPARE(w->lysing->cmbBstig->currentText(), QStringLiteral("7: Fullgerð bygging"));
        QCOMPARE(w->lysing->cmbmBstig->currentText(), QStringLiteral("B4: Fullgert"));
        QCOMPARE(w->mat->cmbModel->currentText(), QStringLiteral("11: Einbýlishúsamódel"));
        QCOMPARE(w->lysing->cmbTskod->currentText(), QStringLiteral("E: Einbýlishús"));
        QCOMPARE(w->skodun->cmbThak_a->currentText(), QStringLiteral("B: Vel nothæfur"));
        QCOMPARE(w->mat->txtIAfskar->text(), QStringLiteral("1998"));
        // Holds 422 after a part was found, the same number the save request carries; notFound()
        // expects 0 instead.
        QCOMPARE(records::gVistkodiMatshluta, 422);

        // A second opening refills the window: the lists are not fetched again.
        fx.server.clearReceived();
        QVERIFY(openPart());
        // The window is reused rather than created again, so pointers to it stay valid across a
        // second opening. Only the record (290) and the mark (594) are read anew.
        QCOMPARE(buildingWindow(), w);
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("290 100345;01;"), QStringLiteral("594 100345;01;")}));
    }

    void openingShows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("bsaga");
        QTest::addColumn<bool>("valuationEditable");
        QTest::addColumn<bool>("outbuilding");
        QTest::addColumn<QString>("outbuildingQuality");

        // Row field 7 unticks the box only for "N"; an empty value counts as ticked, just as "J"
        // does.
        QTest::newRow("history N") << buildingRow({{7, "N"}}) << false << false << false << "";
        QTest::newRow("history empty") << buildingRow({{7, ""}}) << true << false << false << "";
        QTest::newRow("history J") << buildingRow({{7, "J"}}) << true << false << false << "";
        // Row field 49 decides whether the valuation fields can be edited: "H" and "U" open them,
        // an empty value leaves them locked.
        QTest::newRow("valued by hand") << buildingRow({{49, "H"}}) << true << true << false << "";
        QTest::newRow("outbuilding valuation") << buildingRow({{49, "U"}}) << true << true << false << "";
        QTest::newRow("no valuation kind") << buildingRow({{49, ""}}) << true << false << false << "";
        // Row field 33 set to "U" makes the part an outbuilding. Fields 43 and 44 are joined to
        // find the grade, so "1" and "+" select the item that starts with "1+".
        QTest::newRow("outbuilding 1+") << buildingRow({{33, "U"}, {43, "1"}, {44, "+"}}) << true << false
                                        << true << "1+  Mjög, sérstaklega vandað";
        // The sign of a grade comes trimmed: no sign is the grade's blank, not "1+".
        QTest::newRow("outbuilding without sign")
            << buildingRow({{33, "U"}, {43, "1"}, {44, ""}}) << true << false << true << "1   Mjög vandað";
    }

    void openingShows()
    {
        QFETCH(QString, row);
        QFETCH(bool, bsaga);
        QFETCH(bool, valuationEditable);
        QFETCH(bool, outbuilding);
        QFETCH(QString, outbuildingQuality);

        WindowFixture fx(buildingWorld(row));
        valuation::registerBuildingWindows();
        QVERIFY(openPart());
        frmSBygg& w = *buildingWindow();
        QCOMPARE(w.lysing->chkBsaga->isChecked(), bsaga);
        // A locked field must be read-only and also out of the Tab order, so both properties are
        // compared with the same expectation.
        for (QLineEdit* f : {w.mat->txtFEst, w.mat->txtFAest, w.mat->datMdags}) {
            QCOMPARE(!f->isReadOnly(), valuationEditable);
            QCOMPARE(bool(f->focusPolicy() & Qt::TabFocus), valuationEditable);
        }
        // The two frames replace each other: frm10 for an outbuilding, frm5 otherwise. isHidden()
        // is used because isVisible() would also be false when their tab page is merely not in
        // front.
        QCOMPARE(!w.skodun->frm10->isHidden(), outbuilding);
        QCOMPARE(w.skodun->frm5->isHidden(), outbuilding);
        QCOMPARE(w.skodun->cmbUhus_g->currentText(), outbuildingQuality);
    }

    // "&Notaeining" follows the part's mark, once the units-of-use window is there.
    void unitsOfUseButton_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("hasOpener");
        QTest::addColumn<bool>("enabled");
        // Mark "1" disables the button and "0" enables it. A failed mark request also leaves it
        // enabled, while a missing opener disables it whatever the mark says.
        QTest::newRow("mark 1") << "1" << true << false;
        QTest::newRow("mark 0") << "0" << true << true;
        QTest::newRow("mark request failed") << "" << true << true;
        QTest::newRow("no units-of-use window") << "0" << false << false;
    }

    void unitsOfUseButton()
    {
        QFETCH(QString, mark);
        QFETCH(bool, hasOpener);
        QFETCH(bool, enabled);

        // An empty mark in the data stands for a failed request: the world is extended with an
        // error answer to 594, which has to take effect in place of the world's ordinary answer.
        const QString world = mark.isEmpty() ? buildingWorld() + u'\n' + on(594).error(100).text()
                                             : buildingWorld(buildingRow(), mark);
        WindowFixture fx(world);
        valuation::registerBuildingWindows();
        // The opener below writes into this list by reference, so it may be called only while this
        // test function is running. It receives the land number first and the part number second.
        QStringList asked;
        // Recorded, or taken away as before the units-of-use window was built.
        forms::setOpener(forms::keys::SaekjaHaedir, hasOpener ? std::function<void(QString, QString)>(
                                                                    [&](QString l, QString m) { asked << l << m; })
                                                              : nullptr);
        QVERIFY(openPart());
        frmSBygg& w = *buildingWindow();
        QCOMPARE(w.butRein->isEnabled(), enabled);
        if (enabled) {
            click(w.butRein);
            QCOMPARE(asked, (QStringList{"100345", "01"}));
        }
    }

    void notFound_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("boxes");
        // Error 100 is treated as "not there" and gives a single explanatory box; another error,
        // here 239, gives the error box and then one naming the step that failed.
        QTest::newRow("no such part")
            << 100
            << QStringList{"Færsla fannst ekki, aðeins hægt að stofna nýjan matshluta með skráningartöflu."};
        QTest::newRow("server error") << 239 << QStringList{"sqlvilla 239", "Villa: leita að færslu"};
    }

    void notFound()
    {
        QFETCH(int, error);
        QFETCH(QStringList, boxes);
        WindowFixture fx(on(290).error(error));
        valuation::registerBuildingWindows();
        // One click is queued for each expected box before opening, because the boxes come up
        // while openPart() is still running.
        for (int i = 0; i < boxes.size(); ++i)
            fx.answerer.pushClick(Ok);
        QVERIFY(openPart());
        QStringList shown;
        for (const auto& s : fx.answerer.shown())
            shown << s.text;
        QCOMPARE(shown, boxes);
        // openPart() returned true although nothing was found, so its result alone does not tell
        // whether a window exists.
        QVERIFY(!buildingWindow());
        QCOMPARE(records::gVistkodiMatshluta, 0);
    }

    // Without building stages the window warns and opens all the same.
    void noBuildingStages()
    {
        // Answers 315 for "BSTIG2;" with status 0 and no rows, so the call succeeds but the list
        // stays without stages.
        WindowFixture fx(buildingWorld() + u'\n' + on(315, "BSTIG2;").status(0).text());
        fx.answerer.pushClick(Ok);
        frmSBygg* w = openForChange();
        QVERIFY(w && w->isVisible());
        QCOMPARE(fx.answerer.shown().value(0).text, QStringLiteral("Tókst ekki að sækja byggingarstig"));
        QCOMPARE(fx.answerer.shown().value(0).icon, 3);
        // A single item remains in the list, and it does not stand for stage 7. The record must
        // therefore keep its code by itself, or the next save would wipe out the stage.
        QCOMPARE(w->lysing->cmbBstig->count(), 1);
        QCOMPARE(records::gMatshlutafaersla.Byggingarstig, QStringLiteral("7")); // no item, the code kept
    }

    // A database that may not be changed shows the part read-only, with its
    // units of use still at hand.
    void lockedDatabase()
    {
        // Mark "1" would disable the units-of-use button in a database that can be changed, which
        // makes it the telling value for the check further down.
        WindowFixture fx(buildingWorld(buildingRow(), QStringLiteral("1")));
        valuation::registerBuildingWindows();
        QStringList asked;
        forms::setOpener(forms::keys::SaekjaHaedir, [&](QString l, QString m) { asked << l << m; });
        // The user's own permission is on, so it is gSkrifheimild = 0 alone that locks the window.
        core::gBreytingarheimild = 1;
        core::gSkrifheimild = 0;
        QVERIFY(openPart());
        frmSBygg& w = *buildingWindow();
        QVERIFY(!w.butBreyta->isHidden());
        QVERIFY(!w.butBreyta->isEnabled());
        QVERIFY(!w.butEyda->isEnabled());
        QVERIFY(w.butRein->isEnabled()); // whatever the mark
        QVERIFY(w.butTilbaka->isEnabled());
        // Opening the window must not call the opener by itself; the list is filled only by the
        // click that follows.
        QVERIFY(asked.isEmpty());
        click(w.butRein);
        QCOMPARE(asked, (QStringList{"100345", "01"}));
    }

    // The save sends the record by the position table, with the values the
    // user changed and the signed-in user as inspector and valuer; the idle
    // timer is off while the connector works.
    void save()
    {
        // Fields 27, 28 and 50 start empty, so what the save holds in positions 28, 29 and 51 can
        // only come from the input below.
        WindowFixture fx(buildingWorld(buildingRow({{27, ""}, {28, ""}, {50, ""}})));
        IdleWatch link(fx.server);
        core::setMainWindowLink(&link);
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        // Keyboard focus belongs to the active window in Qt. Without activation the focus changes
        // that store and compute values would not take place.
        QVERIFY(activate(w));

        leave(w.lysing->txtPLandNr); // the shown number never reaches the key
        // Once this list loses the focus, walls "5" select depreciation code 4, shown as "4:
        // 2,00%", since the row left depreciation empty.
        choose(w.lysing->cmbEfnu, QStringLiteral("5"));
        type(w.frmFlatarmal->txtFUmmal, QStringLiteral("12,5"));
        // The decimal point is accepted and saved as a comma: "2.4" is sent as "2,4". Leaving the
        // field multiplies the two sizes: 12,5 x 2,4 = 30, checked in the widget and in position
        // 30.
        type(w.frmFlatarmal->txtFMhaed, QStringLiteral("2.4"));
        w.tabBygg->setCurrentIndex(1);
        // Stays in the record as typed, but position 33 is sent as 312: the signed-in user
        // replaces the inspector's number when the save record is built, not in the record itself.
        type(w.skodun->txtISheimd, QStringLiteral("999"));
        QCOMPARE(w.frmFlatarmal->txtFUtvm2->text(), QStringLiteral("30"));
        QCOMPARE(w.mat->cmbAfskr->currentText(), QStringLiteral("4: 2,00%"));

        // Both logs are emptied just before the click, so "@0" and "@1" below count from the save:
        // the timer goes off before the 422 is sent and on again after it.
        fx.server.clearReceived();
        link.events.clear();
        click(w.butBreyta);
        const QStringList p = savedPositions(fx.server);
        QCOMPARE(p.size(), 58); // 57 fields, each followed by ";"
        QCOMPARE(p.last(), QString());
        // Pairs of 1-based position and text. Note the two date forms: position 4 uses slashes,
        // while positions 6 and 32 use dots.
        const std::pair<int, QString> expected[] = {
            {1, "100345"}, {2, "01"},    {3, " "},     {4, "15/05/2020"}, {5, "B4"},  {6, "12.05.1998"},
            {7, "7"},      {13, "5"},    {28, "12,5"}, {29, "2,4"},       {30, "30"}, {32, "03.04.2019"},
            {33, "312"},   {34, "E"},    {51, "4"},    {52, "1998"},      {53, "11"}, {54, "312"},
            {55, "1,00"},  {56, "1,05"}, {57, "0,98"}};
        // The message carries the position and the value found; without it a failure in the loop
        // would not tell which field differed.
        for (const auto& [pos, value] : expected)
            QVERIFY2(p.at(pos - 1) == value,
                     qPrintable(QStringLiteral("%1: %2").arg(pos).arg(p.at(pos - 1))));
        QCOMPARE(countOf(fx.server, 422), 1);
        QCOMPARE(link.events, (QStringList{"idle off@0", "idle on@1", "panel:Færsla uppfærð"}));
        QCOMPARE(QApplication::focusWidget(), w.skodun->datDags); // the first field of the page shown
        QCOMPARE(records::gMatshlutafaersla.Skodunarmadur, qint16(999));
        // The link is a local object, so it is unhooked before it goes out of scope.
        core::setMainWindowLink(nullptr);
    }

    void saveChecksDates_data()
    {
        // Holds the row field that gets the date: 31 is the inspection, 5 the building and 48 the
        // valuation date. The days column is an offset from today, which keeps the cases
        // independent of the day the test runs; 9999 marks an empty date.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("message");
        QTest::newRow("inspection tomorrow") << 31 << 1 << "Ath. færsla ekki skráð. Skoðunardagsetning of ný";
        QTest::newRow("building tomorrow") << 5 << 1 << "Ath. færsla ekki skráð. Byggingadagsetning of ný";
        QTest::newRow("valuation tomorrow") << 48 << 1 << "Ath. færsla ekki skráð. Matsdagsetning of ný";
        QTest::newRow("valuation today") << 48 << 0 << "";
        QTest::newRow("valuation empty") << 48 << 9999 << "";
    }

    // A date later than today stops the save on the page's first field;
    // today and an empty date pass.
    void saveChecksDates()
    {
        QFETCH(int, field);
        QFETCH(int, days);
        QFETCH(QString, message);
        const QString date = days == 9999 ? QString() : serverDate(days);
        // Kind "H" opens the valuation fields, so the valuation date is an editable field in these
        // cases.
        WindowFixture fx(buildingWorld(buildingRow({{49, "H"}, {field, date}})));
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        QVERIFY(activate(w));
        // The first field of this page, cmbTegmat, is where the focus ends after a save and after
        // a refusal alike, even when the refused date sits on another page.
        w.tabBygg->setCurrentIndex(2);
        fx.server.clearReceived();
        // A click is queued only when a box is expected, and the passing cases check that none was
        // shown.
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        click(w.butBreyta);
        if (message.isEmpty()) {
            QCOMPARE(countOf(fx.server, 422), 1);
            QCOMPARE(fx.answerer.shown().size(), 0);
        } else {
            QCOMPARE(countOf(fx.server, 422), 0);
            QCOMPARE(fx.answerer.shown().at(0).text, message);
            QCOMPARE(fx.answerer.shown().at(0).icon, 1);
        }
        // A box took the window's activation: the focus waits in the window.
        QCOMPARE(w.focusWidget(), w.mat->cmbTegmat);
    }

    void saveChecksStage_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("sent");
        // Without a stage the user is asked, and only "No" stops the save. The missing-year
        // message is a notice: after Ok the record is sent all the same.
        QTest::newRow("no stage, No")
            << ""
            << "1998" << No << QStringList{"Er ætlunin að hafa ekkert byggingarstig?"} << false;
        QTest::newRow("no stage, Yes")
            << ""
            << "1998" << Yes << QStringList{"Er ætlunin að hafa ekkert byggingarstig?"} << true;
        // Year "0" and an empty year both count as not set. The notice comes for "B3" and for the
        // old code "4", while "B1" lies below the limit and passes without a box.
        QTest::newRow("B3 with year 0")
            << "B3"
            << "0" << Ok
            << QStringList{"Byggingarár verður að vera sett ef byggingarstig orðið >=B2 (áður 4)"} << true;
        QTest::newRow("4 without a year")
            << "4"
            << "" << Ok << QStringList{"Byggingarár verður að vera sett ef byggingarstig orðið >=B2 (áður 4)"}
            << true;
        QTest::newRow("B1 with year 0") << "B1"
                                        << "0" << QString() << QStringList{} << true;
    }

    void saveChecksStage()
    {
        QFETCH(QString, stage);
        QFETCH(QString, year);
        QFETCH(QString, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, sent);
        WindowFixture fx(buildingWorld(buildingRow({{6, stage}, {8, year}})));
        valuation::registerBuildingWindows();
        QVERIFY(openPart());
        frmSBygg& w = *buildingWindow();
        fx.server.clearReceived();
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        // Calls the handler directly, so the result does not depend on whether the button is
        // enabled; this test does not set the change permission.
        w.butBreytaClick();
        QStringList shown;
        for (const auto& s : fx.answerer.shown())
            shown << s.text;
        QCOMPARE(shown, boxes);
        QCOMPARE(countOf(fx.server, 422), sent ? 1 : 0);
        // The positions are read only after a save was sent, since the list is empty otherwise and
        // at(6) would be out of range. Row field 6 comes back at the same index.
        if (sent)
            QCOMPARE(savedPositions(fx.server).at(6), stage);
    }

    // A refused save and a failed call change nothing and say why.
    void saveRefused()
    {
        // Two answers in sequence for 422: the first save is refused with error 391, the second
        // fails as a call.
        WindowFixture fx(buildingWorld() + u'\n' + on(422).error(391).then().fail("Tenging rofin").text());
        valuation::registerBuildingWindows();
        QVERIFY(openPart());
        frmSBygg& w = *buildingWindow();
        w.butBreytaClick();
        // A refusal is reported in the status text alone; no answer is queued for it, and the
        // first box shown later belongs to the failed call.
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Vantar gildi í eitthvert sviðið"));
        fx.answerer.pushClick(Ok);
        // Reset between the two saves, so the single beep counted below belongs to the failed
        // call.
        core::resetBeepCount();
        w.butBreytaClick();
        QCOMPARE(fx.answerer.shown().value(0).text, QStringLiteral("Tenging rofin"));
        QCOMPARE(fx.answerer.shown().value(0).icon, 1);
        QCOMPARE(core::beepCount(), 1);
        QVERIFY(w.isVisible());
    }

    // The deletion sends the key and the part number run together; the
    // window then closes, and the valuation-part list is read again from
    // the database the client works in.
    void deleteClosesAndRefreshesList()
    {
        WindowFixture fx(buildingWorld() + u'\n' +
                         (valuationParts({{"01", "M"}}) + on(560).status(0)).text());
        RecordingLink link;
        core::setMainWindowLink(&link);
        sampleParcel();
        // The valuation-part list has to be loaded before the part is opened, as it is the window
        // that gets refreshed when the part closes.
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        // Changed after the list was opened, so the leading "1" of the 660 request shows that the
        // refresh uses the value in force when the part is deleted.
        core::gVirkurGrunnur = 1; // as the list's "&Vinnugrunnur" leaves it
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        fx.server.clearReceived();
        click(w.butEyda);
        fx.expectSent({{560, "10034501"}, {660, "1;100345;"}});
        QVERIFY(link.events.contains(QStringLiteral("panel:Færslu eytt")));
        QVERIFY(!buildingWindow());
        // Only the part's window goes away; the list stays loaded and receives the fresh rows.
        QVERIFY(forms::loadedInstance<valuation::frmVMhl>());
    }

    // Page Down passes over the rows of other kinds to the next building
    // part of the valuation-part list; past the last it says there are no more.
    void pagingThroughTheList()
    {
        // Grid rows 1 to 3 hold parts 01, 02 and 03, of which 02 has kind "P". Part 03 needs its
        // own scripted record, as paging is meant to reach it.
        WindowFixture fx(buildingWorld() + u'\n' +
                         (valuationParts({{"01", "M"}, {"02", "P"}, {"03", "M"}}) +
                          on(290, "100345;03;").row(buildingRow({}, "03")))
                             .text());
        sampleParcel();
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        grid::SpreadGrid& list = *forms::loadedInstance<valuation::frmVMhl>()->sprVMhl;
        // Column first, then row. Paging starts from the list's active row, so it must stand on
        // the part that is about to be opened.
        list.SetActiveCell(1, 1);
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        fx.server.clearReceived();
        press(w.lysing->cmbAfst, Qt::Key_PageDown);
        fx.expectSent({{290, "100345;03;"}, {594, "100345;03;"}});
        // Paging moves the list's active row along with the window, from 1 over the "P" row to 3,
        // and loads the record and the mark into the same window.
        QCOMPARE(list.ActiveRow(), 3);
        QCOMPARE(w.lysing->txtPMhlnr->text(), QStringLiteral("03"));
        QCOMPARE(buildingWindow(), &w);

        fx.server.clearReceived();
        press(w.lysing->cmbAfst, Qt::Key_PageDown);
        // At the end of the list the search finds no further part and sends nothing; the window
        // keeps part 03, from which Page Up then returns to row 1.
        QCOMPARE(fx.server.requestLines(), QStringList());
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Ekki fleiri færslur"));

        press(w.lysing->cmbAfst, Qt::Key_PageUp);
        fx.expectSent({{290, "100345;01;"}, {594, "100345;01;"}});
        QCOMPARE(list.ActiveRow(), 1);
        press(w.lysing->cmbAfst, Qt::Key_PageUp);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Ekki fleiri færslur"));
    }

    // The sample parcel from its valuation-part list in the working
    // database: "&Skráning" on part 01 opens its record, a change is saved,
    // Page Down goes on to the garage, and closing reads the list again.
    void fromTheHub()
    {
        WindowFixture fx(sampleWorld());
        valuation::registerBuildingWindows();
        core::gNotandanumer = 312;
        sampleParcel();
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        core::gVirkurGrunnur = 1;
        core::gBreytingarheimild = 1; // as the parcel list found it
        valuation::frmVMhl& hub = *forms::loadedInstance<valuation::frmVMhl>();
        // In this list part 01 stands in row 2, which the next check confirms; Page Down later
        // moves the active row to 3, part 02.
        hub.sprVMhl->SetActiveCell(1, 2);
        QCOMPARE(hub.sprVMhl->GetText(valuation::colMhlnr, 2), QStringLiteral("01"));
        QVERIFY(hub.butSkra->isEnabled());
        fx.server.clearReceived();
        click(hub.butSkra);
        frmSBygg* opened = buildingWindow();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        // Only the first request is compared, because a first opening goes on to fetch the
        // window's lists and the mark.
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("290 100345;01;"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Byggingarmatshluti 01, Melavegur 3"));

        QVERIFY(activate(w));
        type(w.lysing->txtIFjib, QStringLiteral("2"));
        fx.server.clearReceived();
        click(w.butBreyta);
        // Index 24 is saved position 25. value() gives an empty string when no save was sent, so
        // the comparison fails instead of reading past the list.
        QCOMPARE(savedPositions(fx.server).value(24), QStringLiteral("2"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));

        fx.server.clearReceived();
        press(w.lysing->cmbAfst, Qt::Key_PageDown);
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("290 100345;02;"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Byggingarmatshluti 02, Melavegur 3a"));
        QCOMPARE(hub.sprVMhl->ActiveRow(), 3);

        fx.server.clearReceived();
        // Closing sends exactly one request, the list's 660, whose "1" comes from gVirkurGrunnur
        // set above.
        click(w.butTilbaka);
        QVERIFY(!buildingWindow());
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("660 1;100345;")});
    }

    void depreciationFromWalls_data()
    {
        // Row field 50 is the depreciation code before the change, and the walls column is the
        // start of the item chosen. Different walls can share a code: both 1 and 4 give code 2.
        QTest::addColumn<QString>("depreciation");
        QTest::addColumn<QString>("walls");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("1") << ""
                           << "1"
                           << "2: 1,00%"
                           << "2";
        QTest::newRow("2") << ""
                           << "2"
                           << "3: 1,33%"
                           << "3";
        QTest::newRow("4") << ""
                           << "4"
                           << "2: 1,00%"
                           << "2";
        QTest::newRow("9") << ""
                           << "9"
                           << "4: 2,00%"
                           << "4";
        QTest::newRow("blank item") << ""
                                    << " "
                                    << ""
                                    << "";
        // A code already there is kept: walls "5" would give code 4 to an empty field, as save()
        // shows, but here 6 remains.
        QTest::newRow("already chosen") << "6"
                                        << "5"
                                        << "6: 4,00%"
                                        << "6";
    }

    void depreciationFromWalls()
    {
        QFETCH(QString, depreciation);
        QFETCH(QString, walls);
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        WindowFixture fx(buildingWorld(buildingRow({{50, depreciation}})));
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        QVERIFY(activate(w));
        choose(w.lysing->cmbEfnu, walls);
        // The depreciation is looked at after the walls list has lost the focus; choosing the item
        // is only the first half of the step.
        leave(w.lysing->cmbEfnu);
        QCOMPARE(w.mat->cmbAfskr->currentText(), chosen);
        QCOMPARE(records::gMatshlutafaersla.Afskriftir, stored);
        QCOMPARE(records::gMatshlutafaersla.Utveggir, walls);
    }

    // Leaving "Teg. mats." opens the valuation fields for M, U and H; the
    // page change only for M and H.
    void valuationKindOpensFields()
    {
        WindowFixture fx(buildingWorld());
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        QVERIFY(activate(w));
        w.tabBygg->setCurrentIndex(2);
        choose(w.mat->cmbTegmat, QStringLiteral("U"));
        leave(w.mat->cmbTegmat);
        QVERIFY(!w.mat->txtFEst->isReadOnly());
        QVERIFY(!w.mat->datMdags->isReadOnly());
        QCOMPARE(records::gMatshlutafaersla.TegundMats, QStringLiteral("U"));
        // Going to another page and back applies the page-change rule to the stored kind "U". That
        // rule does not open the fields for "U", so what leaving the list had opened is locked
        // again.
        w.tabBygg->setCurrentIndex(0);
        w.tabBygg->setCurrentIndex(2);
        QVERIFY(w.mat->txtFEst->isReadOnly());
        QVERIFY(w.mat->txtFAest->isReadOnly());
        // The fields are already locked here; the check is that leaving the list with kind "E"
        // does not open them.
        choose(w.mat->cmbTegmat, QStringLiteral("E"));
        leave(w.mat->cmbTegmat);
        QVERIFY(w.mat->datMdags->isReadOnly());
    }

    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("status");
        const int year = QDate::currentDate().year();
        QTest::newRow("one-digit day and month") << "1.2.2020"
                                                 << "01.02.2020"
                                                 << "";
        // A day beyond the month is cut back to the month's last day and does not run over into
        // the next month: 31.04 becomes 30.04, not 01.05.
        QTest::newRow("day past the month's end") << "31.04.2021"
                                                  << "30.04.2021"
                                                  << "";
        QTest::newRow("no year") << "05.06" << QStringLiteral("05.06.%1").arg(year) << "";
        // The first of January next year is later than today on whatever day the test runs.
        QTest::newRow("next year") << QStringLiteral("01.01.%1").arg(year + 1)
                                   << QStringLiteral("01.01.%1").arg(year + 1) << "Dagsetning ekki rétt";
    }

    // A typed date is completed and stored as it is left; a date later than
    // today is kept but reported, and the focus goes back to it.
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, status);
        WindowFixture fx(buildingWorld());
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        QVERIFY(activate(w));
        w.tabBygg->setCurrentIndex(1);
        type(w.skodun->datDags, typed);
        leave(w.skodun->datDags);
        QCOMPARE(w.skodun->datDags->text(), stored);
        QCOMPARE(records::gMatshlutafaersla.Skodunardagur, stored);
        QCOMPARE(core::mainWindowLink().statusText(), status);
        // Compares two conditions: the focus is back on the field exactly when a message was
        // given. leave() had moved it away, so finding it there means it was sent back.
        QCOMPARE(QApplication::focusWidget() == w.skodun->datDags, !status.isEmpty());
    }

    // A building year later than this year is reported and kept.
    void futureYear()
    {
        WindowFixture fx(buildingWorld());
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        QVERIFY(activate(w));
        fx.answerer.pushClick(Ok);
        type(w.lysing->txtPByggar, QString::number(QDate::currentDate().year() + 1));
        leave(w.lysing->txtPByggar);
        QCOMPARE(fx.answerer.shown().value(0).text,
                 QStringLiteral("Byggingarár getur ekki verið fram í tíman!"));
        QCOMPARE(fx.answerer.shown().value(0).title, QStringLiteral("Villa"));
        QCOMPARE(records::gMatshlutafaersla.Byggingaar, QString::number(QDate::currentDate().year() + 1));
        // Asks the window and not the application, since the box took the activation and the
        // window remembers which field is to have the focus.
        QCOMPARE(w.focusWidget(), w.lysing->txtPByggar);

        // The depreciation year starts from the building year.
        QVERIFY(activate(w));
        // 2001 differs from the 1998 of the sample record, so a value left over from the opening
        // could not pass the check below.
        type(w.lysing->txtPByggar, QStringLiteral("2001"));
        // "0" counts as not filled in. When the field receives the focus it takes over the
        // building year, so it changes from 0 to 2001.
        w.mat->txtIAfskar->setText(QStringLiteral("0"));
        w.tabBygg->setCurrentIndex(2);
        w.mat->txtIAfskar->setFocus();
        QCOMPARE(w.mat->txtIAfskar->text(), QStringLiteral("2001"));
    }

    void enterWalk_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("page");
        // Kind "H" keeps the valuation fields open in both rows, so they can take part in the
        // walk; field 33 set to "U" adds the outbuilding's frames.
        const QString building = buildingRow({{49, "H"}});
        const QString outbuilding = buildingRow({{33, "U"}, {49, "H"}});
        QTest::newRow("Afstaða to Útveggir") << building << "cmbAfst"
                                             << "cmbEfnu" << 0;
        QTest::newRow("Fj. gripa to the inspection date") << outbuilding << "txtIFjgrip"
                                                          << "datDags" << 1;
        QTest::newRow("Flokkur to the inspection date") << building << "txtIFlokk"
                                                        << "datDags" << 1;
        QTest::newRow("AEST to Teg. mats.") << building << "txtFAest"
                                            << "cmbTegmat" << 2;
        QTest::newRow("Meðalhæð to Brúttó") << building << "txtFMhaed"
                                            << "txtFBrm2" << 0;
        // The hidden "Einkunn" is passed over; the page of the target comes to the front.
        QTest::newRow("Byggingaár to page 1") << building << "txtPByggar"
                                              << "datDags" << 1;
        QTest::newRow("Arinn to Flokkur") << building << "txtIArinn"
                                          << "txtIFlokk" << 1;
        // The building fields of an outbuilding are in a hidden frame.
        QTest::newRow("past the hidden frame") << outbuilding << "txtISheimd"
                                               << "cmbUhus_g" << 1;
        // After the last field the walk starts over at txtFBrm2 on the first page, not at cmbAfst;
        // the button butTilbaka leads to the same place.
        QTest::newRow("last to Brúttó") << building << "datBdags"
                                        << "txtFBrm2" << 0;
        QTest::newRow("Til baka to Brúttó") << building << "butTilbaka"
                                            << "txtFBrm2" << 0;
    }

    void enterWalk()
    {
        QFETCH(QString, row);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, page);
        WindowFixture fx(buildingWorld(row));
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        QVERIFY(activate(w));
        // Looked up by object name, so the names in the data must be those given to the widgets.
        auto* start = w.findChild<QWidget*>(from);
        QVERIFY(start);
        // Brings the page holding the start field to the front, as a field on a hidden page cannot
        // take the focus. If no page contains the start, the current page stays.
        for (int i = 0; i < w.tabBygg->count(); ++i)
            if (w.tabBygg->widget(i)->isAncestorOf(start))
                w.tabBygg->setCurrentIndex(i);
        start->setFocus();
        press(start, Qt::Key_Return);
        // Comparing names makes a failure readable, and the empty string covers the case where
        // nothing has the focus.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), to);
        QCOMPARE(w.tabBygg->currentIndex(), page);
    }

    // Enter on the tab strip goes to the page's first field, or, when that
    // field is disabled, from the start of the tab order.
    void enterOnTheTabStrip()
    {
        WindowFixture fx(buildingWorld());
        frmSBygg* opened = openForChange();
        QVERIFY(opened);
        frmSBygg& w = *opened;
        QVERIFY(activate(w));
        w.tabBygg->setCurrentIndex(2);
        w.tabBygg->tabBar()->setFocus();
        press(w.tabBygg->tabBar(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.mat->cmbTegmat);
        // With the page's first field disabled, the search begins at the start of the tab order
        // and not at the next field of this page, so the focus lands on cmbAfst and page 0 comes
        // to the front.
        w.mat->cmbTegmat->setEnabled(false);
        w.tabBygg->tabBar()->setFocus();
        press(w.tabBygg->tabBar(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.lysing->cmbAfst);
        QCOMPARE(w.tabBygg->currentIndex(), 0);
    }

    // The save record built from the record variables alone.
    void saveRecordFromTheRecord()
    {
        // No part is opened here: the row is read straight into the record variables and the save
        // record is built from them.
        WindowFixture fx;
        core::gNotandanumer = 327;
        // The two 999 values are the stored inspector and valuer; both must come out as the
        // signed-in 327. Field 16 has blanks around it to show that they are trimmed in the save.
        records::LesaMatshlutafaerslu(buildingRow({{12, "5"}, {16, " 182,4 "}, {32, "999"}, {53, "999"}}));
        const QStringList p = valuation::SetjaSamanMatshlutafaerslu().split(u';');
        QCOMPARE(p.size(), 58);
        // at() takes the row field number directly, as saved position 13 is row field 12.
        QCOMPARE(p.at(12), QStringLiteral("5"));
        QCOMPARE(p.at(16), QStringLiteral("182,4"));
        QCOMPARE(p.at(32), QStringLiteral("327"));
        QCOMPARE(p.at(53), QStringLiteral("327"));
        QCOMPARE(p.at(14), QStringLiteral("2"));
        QCOMPARE(p.at(3), QStringLiteral("15/05/2020"));
    }
};

// Supplies main() with the application object the widgets need. The class is declared in this
// source file, so its moc output is included right after; without that the Q_OBJECT members would
// not be defined.
QTEST_MAIN(TestFrmSBygg)
#include "tst_frmsbygg.moc"
