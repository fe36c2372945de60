// The valuation-unit window: forming a new unit (its number, record and
// reason), changing a stored one, its address, its connection units through
// the connection-unit dialog, and the road from the valuation-part list of
// the sample world.

#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/parceltests.h"
#include "properties/AddTengi.h"
#include "properties/FastMynd.h"
#include "properties/reasonframe.h"
#include "properties/unitdeletion.h"
#include "properties/unitrecords.h"
#include "records/recordvars.h"
#include "search/frmLHeiti.h"
#include "support/mnemonicwatch.h"
#include "support/recordinglink.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmSHlun.h"
#include "valuation/hubfixtures.h"
#include "valuation/valuationparts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using properties::AddTengi;
using properties::FastMynd;

namespace {

// The queued answer has to be the button's text as written, with the ampersand of its Alt letter.
const QString Ja = QStringLiteral("&Já");
// The reply to request 753, the land right of part 04 that is read again after a new unit has been
// formed.
const QString Rett04 = QStringLiteral("100345;04;01.06.2021;312;02.02.2022;312;150;m2;1200");

// A new unit as the land-right window of part 04 prepares it.
valuation::NyMatseining landRettur(const QString& notkun = QStringLiteral("012"))
{
    // Designated initializers have to stand in the order the struct declares its fields. Fields
    // left out, such as fpMHaed and fpMEin, keep their defaults, and these two show up as the
    // empty fields in the expected 570. The number 0000000 stands for a unit that has none yet.
    return {.NotKodi = notkun,
            .NotTexti = QStringLiteral("Íbúð"),
            .txtPEpilog = QStringLiteral("04"),
            .fpMMhl = QStringLiteral("04"),
            .labHeinum = QStringLiteral("4011234"),
            .HeTexti = QStringLiteral("Melavegur 3"),
            .LandnrCaption = QStringLiteral("L100345"),
            .LandnrTag = QStringLiteral("100345"),
            .sveit = QStringLiteral("Reykjavíkurborg"),
            .HeimTexti = QStringLiteral("312"),
            .FnrTexti = QStringLiteral("0000000"),
            .Tag = QStringLiteral("LandRett"),
            .DagsTexti = QStringLiteral("02.02.2022")};
}

// Unit 2012345 of part 01 (01 01 01), stored, opened from the valuation-part list.
FastMynd& storedUnit()
{
    // Starts from the new unit and replaces only what differs, so name, land and usage code are
    // the same in both; the tests on changes rely on 4011234 and 012 from there.
    valuation::NyMatseining n = landRettur();
    n.FnrTexti = QStringLiteral("2012345");
    n.fpMMhl = QStringLiteral("01");
    n.fpMHaed = QStringLiteral("01");
    n.fpMEin = QStringLiteral("01");
    n.txtPEpilog = QStringLiteral("010101");
    n.Tag = QStringLiteral("Matshlutar");
    // The chosen part is global state beside the window's own fields and is set here to the same
    // place, 01 01 01, before the window opens.
    records::gValinnMatshluti = {.Landnr = QStringLiteral("100345"),
                                 .Mhlnr = QStringLiteral("01"),
                                 .Haed = QStringLiteral("01"),
                                 .Numer = QStringLiteral("01")};
    forms::open(forms::keys::FastMynd, n);
    FastMynd& w = *forms::loadedInstance<FastMynd>();
    // The opener alone fills the window as for a new unit; this call turns it to changing a stored
    // one, with the other title and button text that changeUnit() checks.
    w.breytingarhamur();
    return w;
}

// The reason dialog's opener, recorded with the status panel as it stood.
struct ReasonDialog {
    // Stands in for the reason dialog: the call is recorded and returns at once, so no dialog has
    // to be answered. calls and panel grow together, one entry for each opening.
    QList<properties::EydingMatseininga> calls;
    QStringList panel;
    ReasonDialog()
    {
        // The opener keeps a pointer to this object, so the object has to live as long as a window
        // may ask for the dialog. cleanup() clears the openers after each test.
        forms::setOpener(forms::keys::frmEydaFast, [this](properties::EydingMatseininga e) {
            calls << e;
            // The text is copied at the moment of the call, since later steps may write another
            // message to the panel.
            panel << core::mainWindowLink().statusText();
        });
    }
};

// The sample parcel chosen, the window's opener filled.
void opnaLand()
{
    chooseSampleParcel();
    properties::registerValuationUnitWindow();
}

// Gives null for a window that is loaded but hidden as well as for one that is not loaded, so a
// test can use it to check that the user no longer sees the window.
FastMynd* shownUnit()
{
    FastMynd* w = forms::loadedInstance<FastMynd>();
    return w && w->isVisible() ? w : nullptr;
}

// Empty cells are skipped, so an index in the result is the grid row less one only when no row
// above is empty.
QStringList gridColumn(const grid::SpreadGrid* g)
{
    QStringList t;
    for (int r = 1; r <= g->MaxRows(); ++r)
        if (!g->GetText(1, r).isEmpty())
            t << g->GetText(1, r);
    return t;
}

// The reply row of request 661: fields by number, 50 in all.
QString unitRow(const QMap<int, QString>& f)
{
    // A field missing from the map becomes an empty one, so a test names only the fields it needs
    // and the positions still hold. The row ends with a semicolon too, which makes 50 of them.
    QString row;
    for (int i = 1; i <= 50; ++i)
        row += f.value(i) + u';';
    return row;
}

// Unit 2012345 as the server reads it: 01 01 01, shares with ".".
QString unit2012345(const QString& rLod = QStringLiteral("12.5"), const QString& rMhl = QStringLiteral("0"))
{
    // The values are in the server's form, and readUnit() checks what the window makes of them:
    // 12.5 is shown as 12,5 and 0042 as 42, and the name is put together from fields 18 and 19,
    // where the space before the 3 belongs to the data.
    return unitRow({{1, "2012345"},    {2, "100345"},  {3, "01"},      {4, "01"},          {5, "01"},
                    {6, "4011234"},    {7, "012"},     {8, "Íbúð"},    {11, "X"},          {12, "1"},
                    {13, "S-100"},     {14, "12.5"},   {15, "100"},    {16, "12.05.2020"}, {17, "0042"},
                    {18, "Melavegur"}, {19, " 3"},     {20, "010101"}, {35, "010100"},     {43, "0.25"},
                    {44, "0"},         {45, "68.5"},   {46, rLod},     {47, rMhl},         {48, "100"},
                    {49, "100"},       {50, "L100345"}});
}

// The part is given, while the two places after it are empty and go out as "* ".
const QString Lesa01 = QStringLiteral("F;100345;01;* ;* ;2012345;");

// The requests of opening a unit: 661, the kind code's table, the
// connection units and the tax-class check.
ServerScript unitReads()
{
    // The unit can be asked for with part 01 or with "*" for an empty part, and both get the same
    // row, so one script serves all the modes. The 176 reply has a trailing space in its first
    // row, which must not show in the grid.
    return on(661, Lesa01).row(unit2012345()) +
           on(661, QStringLiteral("F;100345;*;* ;* ;2012345;")).row(unit2012345()) +
           on(315, QStringLiteral("MHLGERD;"))
               .row(QStringLiteral("1;Íbúðarhús"))
               .row(QStringLiteral("3;Útihús")) +
           on(176, QStringLiteral("2012345;1;"))
               .row(QStringLiteral("01;01;01 ;Íbúð"))
               .row(QStringLiteral("02;01;01;Bílskúr")) +
           on(269).status(0) + on(269, QStringLiteral("2012345;")).status(88);
}

// A grabbed window that shows something: enough pixels differ from the corner's.
bool notBlank(const QImage& image)
{
    // Every fourth pixel in both directions is enough: a window of 400 by 300 gives 7500 samples,
    // of which more than 50 have to differ from the top left corner. A few stray pixels are
    // therefore not taken for content.
    int ljosir = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            ljosir += image.pixelColor(x, y) != image.pixelColor(0, 0);
    return ljosir > 50;
}

bool readOnly(const FastMynd& w)
{
    // Both signs have to be there, the locked field and the disabled button; a half-locked window
    // counts as open to change.
    return w.HeimTexti->isReadOnly() && !w.OkCMD->isEnabled();
}

} // namespace

class TestFastMynd : public QObject {
    Q_OBJECT
private slots:
    // Windows go first, while the openers and the record state they may use are still in place.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
        records::resetRecordState();
    }

    // "Nýtt matsnr": the usage code checked, a number allotted, the unit
    // created with its 18 fields, its reason asked for, and the land right
    // read again once the window closes.
    void newUnit()
    {
        // The key of 166 is the name number and the part run together: 4011234 and 04 give
        // 401123404. The 570 reply is matched on its beginning only, because the rest of the text
        // holds many fields that are checked on their own below.
        WindowFixture fx(
            hub() + on(171, QStringLiteral("012;3;")).row(QStringLiteral("Íbúð")) +
            on(166, QStringLiteral("401123404")).row(QStringLiteral("2012371")) +
            onMatch(570, QStringLiteral("^2012371;")).status(0) +
            on(753, QStringLiteral("100345;04;1;")).row(Rett04) + on(core::SaekjaHeitiNumers).row(QString()) +
            on(core::SaekjaHeitiNumers, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3")));
        opnaLand();
        // Registered before the window opens, so that the request for a reason is recorded instead
        // of showing a dialog nobody answers.
        ReasonDialog reason;
        forms::open(forms::keys::FastMynd, landRettur());
        FastMynd* w = shownUnit();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Mynda matseiningu"));
        QCOMPARE(w->OkCMD->text(), QStringLiteral("Nýtt matsnr"));
        // A unit that is not stored yet has no connection units to change and nothing to delete,
        // so both are hidden.
        QVERIFY(!w->BrTengi->isVisibleTo(w));
        QVERIFY(!w->DelFasteCMD->isVisibleTo(w));
        QVERIFY(w->SkattFl[0]->isChecked());
        // Leaves out what opening the window sent, so that the positions in the list below count
        // from the click.
        fx.server.clearReceived();

        click(w->OkCMD);
        const QStringList sent = fx.server.requestLines();
        // The usage code is checked before a number is asked for, so that a wrong code uses up no
        // number.
        QCOMPARE(sent.mid(0, 2), (QStringList{"171 012;3;", "166 401123404"}));
        // value() gives an empty text when the request is missing, so the check below fails with a
        // message instead of reading past the end.
        const QString faersla = sent.value(2);
        QVERIFY2(faersla.startsWith(QStringLiteral("570 2012371;100345;04;;;04;4011234;012;Íbúð;A;")),
                 qPrintable(faersla));
        // Each field ends with a semicolon, so counting them counts the fields, the empty ones
        // included.
        QCOMPARE(faersla.count(u';'), 18);
        QVERIFY(faersla.endsWith(QStringLiteral(";02.02.2022;312;;;")));
        QCOMPARE(reason.calls.size(), 1);
        const properties::EydingMatseininga& e = reason.calls.constFirst();
        // The same dialog serves forming and deleting; this flag is true here and false in
        // deleteUnit().
        QVERIFY(e.mynda);
        QCOMPARE(e.txtPFnum, QStringLiteral("2012371"));
        QCOMPARE(e.txtMLandnr, QStringLiteral("L100345"));
        QCOMPARE(e.txtMLandnrTag, QStringLiteral("100345"));
        QCOMPARE(e.txtPEpilog, QStringLiteral("04"));
        QCOMPARE(e.txtPHeiti, QStringLiteral("Melavegur 3"));
        QCOMPARE(e.txtMNotTexti, QStringLiteral("Íbúð"));
        // The panel already says that the unit is formed when the dialog is asked for: the reason
        // comes after the creation, not before it.
        QCOMPARE(reason.panel, QStringList{QStringLiteral("Fasteign mynduð")});
        // Comes fourth, after the creation, so the land right is read with the new unit in place.
        QCOMPARE(sent.value(3), QStringLiteral("753 100345;04;1;"));
        QVERIFY(!shownUnit());
    }

    // What stops a new unit: the window stays with its input and no
    // reason is asked for.
    void newUnitStopped_data()
    {
        // In each data row, sent lists the requests up to the step that failed, and panel is a
        // message that must have been shown on the way; an empty panel is not checked.
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("icon"); // the box's style by 16: 1 stop, 3 exclamation, 4 information
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("panel");
        // The reply has no row, so there is no number to go on with and 570 is not sent.
        QTest::newRow("no number allotted")
            << "012" << on(166, QStringLiteral("401123404")).text() << "Engu matseiningarnúmeri úthlutað" << 3
            << QStringList{"171 012;3;", "166 401123404"} << "";
        // The connector's own words after its failed call, as information.
        QTest::newRow("creation refused")
            << "012"
            << (on(166, QStringLiteral("401123404")).row(QStringLiteral("2012371")) +
                onMatch(570, QStringLiteral("^2012371;")).fail(QStringLiteral("Matseining er þegar til")))
                   .text()
            << "Matseining er þegar til" << 4 << QStringList{"171 012;3;", "166 401123404", "570"}
            << "Nýtt matseiningarnúmer 2012371";
        // Stops at the first step: the code is looked up, not found, and no number is asked for.
        QTest::newRow("unknown usage code")
            << "999" << QString() << "Notkunarkódi 999 ekki til" << 1 << QStringList{"171 999;3;"} << "";
    }
    void newUnitStopped()
    {
        QFETCH(QString, usage);
        QFETCH(QString, script);
        QFETCH(QString, box);
        QFETCH(int, icon);
        QFETCH(QStringList, sent);
        QFETCH(QString, panel);
        // The data row's script goes in between the replies for the two usage codes. 999 gets a
        // reply without a row, which means an unknown code.
        WindowFixture fx(on(171, QStringLiteral("012;3;")).row(QStringLiteral("Íbúð")).text() + script +
                         on(171, QStringLiteral("999;3;")).text());
        opnaLand();
        // The panel's messages are recorded through a link of the test's own. It is a local
        // object, so the former link has to be put back before the test ends.
        RecordingLink link;
        core::MainWindowLink* fyrri = &core::mainWindowLink();
        core::setMainWindowLink(&link);
        ReasonDialog reason;
        forms::open(forms::keys::FastMynd, landRettur(usage));
        FastMynd* w = forms::loadedInstance<FastMynd>();
        QVERIFY(w);
        // The text is put in by hand so that it is there for code 999 too, and only the code
        // itself can be what stops the unit.
        w->NotTexti->setText(QStringLiteral("Íbúð"));
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w->OkCMD);
        // Put back before the comparisons, because a failing one leaves the function at once and
        // the global link would then point to a destroyed object.
        core::setMainWindowLink(fyrri);
        QCOMPARE(fx.answerer.shown().value(0).text, box);
        QCOMPARE(fx.answerer.shown().value(0).icon, icon);
        // The 570 text is long and is checked in newUnit(); here it is cut down to its number,
        // since only the order of the steps matters.
        QStringList got = fx.server.requestLines();
        for (QString& l : got)
            if (l.startsWith(QLatin1String("570 ")))
                l = QStringLiteral("570");
        QCOMPARE(got, sent);
        QVERIFY(reason.calls.isEmpty());
        QCOMPARE(forms::loadedInstance<FastMynd>(), w);
        // Even where 2012371 had been allotted, the window goes back to showing 0000000, so the
        // unit still counts as new.
        QCOMPARE(w->FnrTexti->text(), QStringLiteral("0000000"));
        QCOMPARE(w->NotKodi->text(), usage);
        if (!panel.isEmpty())
            QVERIFY(link.events.contains(QStringLiteral("panel:") + panel));
    }

    // A change: "Færslu breytt", the unit of use's address checked, the
    // valuation-part list read again; another address goes into the next
    // change; a sub-unit's refused rename keeps the window.
    void changeUnit()
    {
        // The two 576 replies differ only in the name number: status 1 refuses the unit with
        // 4011234, and 0 accepts it with 4011240. This way the same button fails first and
        // succeeds after the name has been changed.
        WindowFixture fx(hub() + on(171, QStringLiteral("012;3;")).row(QStringLiteral("Íbúð")) +
                         onMatch(576, QStringLiteral("^2012345;100345;01;01;01;010101;4011234;")).status(1) +
                         onMatch(576, QStringLiteral("^2012345;100345;01;01;01;010101;4011240;")).status(0) +
                         on(598, QStringLiteral("2012345;")).row(QStringLiteral("0;;0")) +
                         on(648, QStringLiteral("100345;1;"))
                             .row(QStringLiteral("Melavegur 3;4011234"))
                             .row(QStringLiteral("Melavegur 3a;4011240")));
        opnaLand();
        // The list is read again when the window closes, and the request then goes out as 660
        // 1;100345;.
        core::gVirkurGrunnur = 1;
        RecordingLink link;
        core::MainWindowLink* fyrri = &core::mainWindowLink();
        core::setMainWindowLink(&link);
        FastMynd& w = storedUnit();
        QCOMPARE(w.windowTitle(), QStringLiteral("Breyta matseiningu"));
        QCOMPARE(w.OkCMD->text(), QStringLiteral("Sta&ðfesta"));
        QVERIFY(w.DelFasteCMD->isVisibleTo(&w));
        QVERIFY(w.EheitiCMD->isVisibleTo(&w));

        fx.server.clearReceived();
        // The first try is refused: the box is answered, the window stays, and only 171 and 576
        // have been sent, so nothing is read again.
        fx.answerer.pushClick(Ok);
        click(w.OkCMD);
        QCOMPARE(fx.answerer.shown().value(0).text,
                 QStringLiteral("Ekki leyfilegt að breyta heiti undireignar!"));
        QCOMPARE(forms::loadedInstance<FastMynd>(), &w);
        QCOMPARE(fx.server.requestLines().size(), 2);

        // The list counts from 0, so item 1 is the second name, Melavegur 3a. The handler is
        // queued first because the click on EheitiCMD opens the list and waits for it.
        fx.answerer.push([](QDialog& d) { doubleClick(static_cast<search::frmLHeiti&>(d).lstHeiti, 1); });
        fx.server.clearReceived();
        click(w.EheitiCMD);
        // Choosing another address only reads the names; the window shows the new one, and it is
        // stored with the next confirmation.
        QCOMPARE(fx.server.requestLines(), QStringList{"648 100345;1;"});
        QCOMPARE(w.labHeinum->text(), QStringLiteral("4011240"));
        QCOMPARE(w.HeTexti->text(), QStringLiteral("Melavegur 3a"));

        fx.server.clearReceived();
        click(w.OkCMD);
        core::setMainWindowLink(fyrri);
        // The second try sends the new name number in 576, and after it come 598 for the unit and
        // 660 for the list.
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.value(0), QStringLiteral("171 012;3;"));
        QVERIFY(sent.value(1).startsWith(
            QStringLiteral("576 2012345;100345;01;01;01;010101;4011240;012;Íbúð;A;")));
        QCOMPARE(sent.mid(2, 2), (QStringList{"598 2012345;", "660 1;100345;"}));
        QVERIFY(link.events.contains(QStringLiteral("panel:Færslu breytt")));
        QVERIFY(!shownUnit());
    }

    // The connection-unit dialog's unit: the three characters after the
    // dash, the last two when the first is "0".
    void connectionUnitNumber_data()
    {
        // Three characters are taken after the dash. "102" stays whole, "001" begins with 0 and
        // becomes "01", "01" has only two characters and stays, and nothing gives an empty text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::newRow("three digits") << "01-102"
                                      << "102";
        QTest::newRow("leading zero") << "01-001"
                                      << "01";
        QTest::newRow("two typed") << "01-01"
                                   << "01";
        QTest::newRow("nothing after the dash") << "01-"
                                                << "";
    }
    void connectionUnitNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, unit);
        // A static function, so the rule is tested without opening the dialog.
        QCOMPARE(AddTengi::eining(text), unit);
    }

    // "Te&ngja" adds through the dialog: looked up, written, linked and
    // logged; an unknown unit is reported and adds nothing. "&Eyða" removes
    // one after the question; the unit's own place is never removed.
    void connectionUnits()
    {
        // The first 177 reply, an error, holds for all units that are not named after it. The
        // known ones are keyed by land, part, floor and unit run together, so 01 01 102 gives
        // 1003450101102, one digit longer than 01 01 01.
        WindowFixture fx(on(177).error(100) +
                         on(177, QStringLiteral("100345010101")).row(QStringLiteral("01;01;01;Íbúð")) +
                         on(177, QStringLiteral("1003450101102")).row(QStringLiteral("01;01;102;Geymsla")) +
                         onMatch(571, QStringLiteral("^100345;")).status(0) +
                         onMatch(574, QStringLiteral("^100345")).status(0) +
                         onMatch(575, QStringLiteral("^100345;")).status(0));
        opnaLand();
        core::gbStadfestaMannvirki = true;
        FastMynd& w = storedUnit();
        // Row 1 holds a unit of another part, so the tests below have one row that may be removed
        // and can tell it from the unit's own place.
        w.skrifaTengieiningu(1, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("001"),
                             QStringLiteral("Bílskúr"));
        QVERIFY(w.cmdTengja->isVisibleTo(&w));

        // Adds one unit through the dialog and gives back the requests this took. The handler has
        // to be queued before the click, since the dialog holds the click until it closes.
        const auto tengja = [&](const QString& haedEin) {
            // haedEin is copied into the handler, as the handler is kept in the queue and runs
            // later.
            fx.answerer.push([haedEin](QDialog& d) {
                auto& a = static_cast<AddTengi&>(d);
                QCOMPARE(a.LandNr->text(), QStringLiteral("L100345"));
                QCOMPARE(forms::windowTag(a.LandNr), QStringLiteral("100345"));
                // The dialog starts with part 02, which the test replaces with 01 before it types
                // the rest.
                QCOMPARE(a.fpMmhlnr->text(), QStringLiteral("02"));
                a.fpMmhlnr->setText(QStringLiteral("01"));
                // Typed key by key, as the user does, without the dash that eining() looks for;
                // the digits 01001 are then read as floor 01 and unit 001.
                QTest::keyClicks(a.MhlTxt, haedEin);
                click(a.okCMD);
            });
            fx.server.clearReceived();
            click(w.cmdTengja);
            return fx.server.requestLines();
        };
        // A successful addition has three steps: 177 looks the unit up, 571 links it to 2012345,
        // and 574 logs it with a "+". The unit 001 goes out as 01.
        QCOMPARE(
            tengja(QStringLiteral("01001")),
            (QStringList{"177 100345010101", "571 100345;01;01;01;R;0;T;0;2012345;", "574 100345010101+"}));
        QCOMPARE(tengja(QStringLiteral("01102")),
                 (QStringList{"177 1003450101102", "571 100345;01;01;102;R;0;T;0;2012345;",
                              "574 1003450101102+"}));
        // 09 and 009 give the key 100345010909, which has no reply of its own. The error stops the
        // addition after the lookup, and the grid below has no row for it.
        QCOMPARE(tengja(QStringLiteral("09009")), QStringList{"177 100345010909"});
        QCOMPARE(gridColumn(w.EinSpread), (QStringList{"02  01 001", "01  01 01", "01  01 102"}));
        // The colour is asked for by row and then column, while GetText and SetActiveCell take the
        // column first. Row 2 is 01 01 01, the unit's own place, in red; the other added unit has
        // another colour.
        QCOMPARE(w.EinSpread->cellForeColor(2, 1), grid::QBColor(12));
        QCOMPARE(w.EinSpread->cellForeColor(3, 1), grid::QBColor(5));

        // The unit's own place.
        QVERIFY(w.EinSpread->SetActiveCell(1, 2));
        // Only an OK is queued, not a yes: the own place is refused at once, without the question,
        // and nothing is sent.
        fx.answerer.pushClick(Ok);
        fx.server.clearReceived();
        click(w.Command1);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Það má ekki eyða aðaleiningu"));
        QVERIFY(fx.server.requestLines().isEmpty());

        // Back to row 1, the unit of part 02, which may be removed.
        QVERIFY(w.EinSpread->SetActiveCell(1, 1));
        fx.answerer.pushClick(Ja);
        click(w.Command1);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Viltu eyða tengi-einingu 02  01 001"));
        // The removal goes first and the log entry, with a "-", after it, so that only a removal
        // that succeeded is logged. The list is still clean from the refused try above.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{"575 100345;02;01;001;2012345;", "574 1003450201001-"}));
        // The rows below move up, so the unit's own place is now row 1.
        QCOMPARE(gridColumn(w.EinSpread), (QStringList{"01  01 01", "01  01 102"}));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færslu eytt"));
    }

    // A removal the connector failed shows its words as information and
    // leaves the unit in the grid: nothing is logged and nothing removed.
    void connectionUnitRemovalFailed()
    {
        // 574 would succeed if it were sent, so its absence below shows that the window stopped by
        // itself after the failed 575.
        WindowFixture fx(onMatch(575, QStringLiteral("^100345;")).fail(QStringLiteral("Samband rofnaði")) +
                         onMatch(574, QStringLiteral("^100345")).status(0));
        opnaLand();
        core::gbStadfestaMannvirki = true;
        FastMynd& w = storedUnit();
        w.skrifaTengieiningu(1, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("001"),
                             QStringLiteral("Bílskúr"));
        QVERIFY(w.EinSpread->SetActiveCell(1, 1));
        // Two boxes come in this order: the question, answered with yes, and then the connector's
        // message.
        fx.answerer.pushClick(Ja);
        fx.answerer.pushClick(Ok);
        fx.server.clearReceived();
        click(w.Command1);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Samband rofnaði"));
        QCOMPARE(fx.answerer.shown().constLast().icon, 4);
        QCOMPARE(fx.server.requestLines(), QStringList{"575 100345;02;01;001;2012345;"});
        // The row is taken out of the grid only after the server has removed the unit, so it is
        // still the first one here.
        QCOMPARE(gridColumn(w.EinSpread).value(0), QStringLiteral("02  01 001"));
    }

    // A stored unit read into the window: the request texts, every field in
    // its place, the connection units with the unit's own place in red. A
    // second unit opened in the same window shows only its own units.
    void readUnit()
    {
        // The second unit has both calculated shares zero, written in two ways, "0" and "0,00" in
        // fields 46 and 47, so the window has to compare them as numbers and not as text.
        WindowFixture fx(unitReads() +
                         on(661, QStringLiteral("F;100345;05;* ;* ;2012355;"))
                             .row(unitRow({{1, "2012355"},
                                           {2, "100345"},
                                           {3, "05"},
                                           {4, "00"},
                                           {5, "00"},
                                           {11, "B"},
                                           {12, "3"},
                                           {46, "0"},
                                           {47, "0,00"},
                                           {50, "L100345"}})) +
                         on(176, QStringLiteral("2012355;1;")).row(QStringLiteral("05;00;00;Laxveiði")) +
                         on(269, QStringLiteral("2012355;")).status(0));
        opnaLand();
        core::gSkrifheimild = 1;
        // The municipality's name is not among the fields of the reply; the window takes it from
        // this global.
        records::gSveitarfelag = QStringLiteral("Sveitarfélagið Prufa");
        // The two empty texts are the floor and the unit, which go out as "* " in the request. The
        // 0 asks for the unit for change; readUnitModes() passes -1 there for viewing. The last
        // text ends up as the window's tag.
        properties::LesaMatseiningu(QStringLiteral("100345"), QStringLiteral("01"), QString(), QString(), 0,
                                    -1, QStringLiteral("2012345"), QStringLiteral("Yfirlit"));
        const QList<standin::ReceivedRequest> sent = fx.server.received();
        QStringList lines;
        for (const standin::ReceivedRequest& r : sent)
            lines << QString::number(r.number) + u' ' + r.text;
        // The unit itself is read first, since the later reads depend on it: the table for its
        // kind code, its connection units and its tax-class check.
        QCOMPARE(lines, (QStringList{"661 " + Lesa01, "315 MHLGERD;", "176 2012345;1;", "269 2012345;"}));
        QCOMPARE(sent.value(0).batch, 1);
        FastMynd* w = shownUnit();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Breyta matseiningu"));
        QCOMPARE(w->OkCMD->text(), QStringLiteral("Sta&ðfesta"));
        // The tag keeps where the unit was opened from, and it changes when the window is used
        // again from another place.
        QCOMPARE(forms::windowTag(w), QStringLiteral("Yfirlit"));
        QVERIFY(w->BrTengi->isVisibleTo(w));
        QVERIFY(w->DelFasteCMD->isVisibleTo(w));
        QVERIFY(w->EheitiCMD->isVisibleTo(w));
        QCOMPARE(w->FnrTexti->text(), QStringLiteral("2012345"));
        QCOMPARE(w->HeTexti->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(w->sveit->text(), QStringLiteral("Sveitarfélagið Prufa"));
        QCOMPARE(w->labHeinum->text(), QStringLiteral("4011234"));
        QCOMPARE(w->NotKodi->text(), QStringLiteral("012"));
        QCOMPARE(w->NotTexti->text(), QStringLiteral("Íbúð"));
        QCOMPARE(w->GjaldFl->text(), QStringLiteral("1"));
        // The window shows the word for kind code 1, found in the table that 315 gave.
        QCOMPARE(w->labGerd->text(), QStringLiteral("Íbúðarhús"));
        QCOMPARE(w->SkjalNr->text(), QStringLiteral("S-100"));
        // Numbers arrive with a point and are shown with a comma; this holds for all four shares
        // with decimals below.
        QCOMPARE(w->LodPros->text(), QStringLiteral("12,5"));
        QCOMPARE(w->MhlPros->text(), QStringLiteral("100"));
        QCOMPARE(w->DagsTexti->text(), QStringLiteral("12.05.2020"));
        QCOMPARE(w->HeimTexti->text(), QStringLiteral("42"));
        QCOMPARE(w->txtPEpilog->text(), QStringLiteral("010101"));
        QCOMPARE(w->txtPFepilog->text(), QStringLiteral("010100"));
        QCOMPARE(w->fpMMhl->text() + w->fpMHaed->text() + w->fpMEin->text(), QStringLiteral("010101"));
        QCOMPARE(w->fpSkattpr->text(), QStringLiteral("0,25"));
        QCOMPARE(w->HusPros->text(), QStringLiteral("68,5"));
        QCOMPARE(w->rLodPros->text(), QStringLiteral("12,5"));
        QCOMPARE(w->Landnr->text(), QStringLiteral("L100345"));
        QCOMPARE(forms::windowTag(w->Landnr), QStringLiteral("100345"));
        QVERIFY(w->SkattFl[3]->isChecked());
        QVERIFY(w->cmdsamth->isEnabled());
        QVERIFY(w->Frame3->isEnabled());
        QVERIFY(!readOnly(*w));
        // Reading a unit also makes it the chosen part, so code that uses this global works on the
        // unit now shown.
        QCOMPARE(records::gValinnMatshluti.Mhlnr + records::gValinnMatshluti.Haed +
                     records::gValinnMatshluti.Numer,
                 QStringLiteral("010101"));
        // The two rows of the 176 reply, without the trailing space. The first is the unit's own
        // place and is red.
        QCOMPARE(gridColumn(w->EinSpread), (QStringList{"01  01 01", "02  01 01"}));
        QCOMPARE(w->EinSpread->cellForeColor(1, 1), grid::QBColor(12));
        QCOMPARE(w->EinSpread->cellForeColor(2, 1), grid::QBColor(5));

        // The benefit's unit through the opener, in the same window: both
        // calculated shares 0.
        fx.server.clearReceived();
        // Opened while the first unit is still shown: the same window is filled again, so w stays
        // valid, and whatever the first unit left behind would show here.
        QVERIFY(forms::open(forms::keys::LesaMatseiningu, QStringLiteral("100345"), QStringLiteral("05"),
                            QStringLiteral("2012355"), QStringLiteral("Hlun")));
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("661 F;100345;05;* ;* ;2012355;"));
        QCOMPARE(shownUnit(), w);
        QCOMPARE(forms::windowTag(w), QStringLiteral("Hlun"));
        QVERIFY(w->SkattFl[1]->isChecked());
        // With both shares zero there is nothing to work on, so the button and the frame that were
        // open for the first unit are closed.
        QVERIFY(!w->cmdsamth->isEnabled());
        QVERIFY(!w->Frame3->isEnabled());
        // One row only: the grid is emptied before the new unit's connection units are written.
        QCOMPARE(gridColumn(w->EinSpread), QStringList{"05  00 00"});
        QCOMPARE(w->EinSpread->cellForeColor(1, 1), grid::QBColor(12));
    }

    // How the unit is asked for and who may change it.
    void readUnitModes_data()
    {
        // A view of -1 means viewing and 0 means changing. The column locked is what the window
        // should be after the right to write and the view have been weighed together.
        QTest::addColumn<int>("writeRight");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("locked");
        // The title is still the one for changing; only the fields are locked. Viewing, in the
        // last row, has a title of its own.
        QTest::newRow("no write right") << 0 << "01" << 0 << Lesa01 << "Breyta matseiningu" << true;
        // A part of blanks only is asked for as "*", which the second 661 reply in unitReads()
        // answers.
        QTest::newRow("empty part") << 1 << " " << 0 << "F;100345;*;* ;* ;2012345;"
                                    << "Breyta matseiningu" << false;
        QTest::newRow("viewing") << 1 << "01" << -1 << Lesa01 << "Skoða matseiningu" << true;
    }
    void readUnitModes()
    {
        QFETCH(int, writeRight);
        QFETCH(QString, part);
        QFETCH(int, view);
        QFETCH(QString, request);
        QFETCH(QString, caption);
        QFETCH(bool, locked);
        WindowFixture fx(unitReads());
        opnaLand();
        core::gSkrifheimild = writeRight;
        properties::LesaMatseiningu(QStringLiteral("100345"), part, QString(), QString(), view, -1,
                                    QStringLiteral("2012345"), QStringLiteral("Matshlutar"));
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.value(0), "661 " + request);
        // The tax-class check matters only to someone who can change the unit, so a locked window
        // leaves it out.
        QCOMPARE(sent.contains(QStringLiteral("269 2012345;")), !locked);
        FastMynd* w = shownUnit();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(readOnly(*w), locked);
        // The connection units are read in every mode, locked or not.
        QCOMPARE(gridColumn(w->EinSpread).size(), 2);
        // The next unit opened for change is open to change again.
        core::gSkrifheimild = 1;
        // Opened a second time in the window that may just have been locked, to show that the lock
        // is lifted again and the title set anew.
        properties::LesaMatseiningu(QStringLiteral("100345"), QStringLiteral("01"), QString(), QString(), 0,
                                    -1, QStringLiteral("2012345"), QStringLiteral("Matshlutar"));
        QVERIFY(shownUnit());
        QVERIFY(!readOnly(*shownUnit()));
        QCOMPARE(shownUnit()->windowTitle(), QStringLiteral("Breyta matseiningu"));
    }

    // A refused read or one without a row shows nothing; the pointer is back.
    void readUnitFails()
    {
        // Two kinds of failure: an error for 2012345, and for 2012399 a good reply without a row.
        WindowFixture fx(on(661, Lesa01).error(239) + on(661, QStringLiteral("F;100345;01;* ;* ;2012399;")));
        opnaLand();
        RecordingLink link;
        core::MainWindowLink* fyrri = &core::mainWindowLink();
        core::setMainWindowLink(&link);
        // One answer for the error's box. The count is checked before the second read, for which
        // no answer is queued.
        fx.answerer.pushClick(Ok);
        properties::LesaMatseiningu(QStringLiteral("100345"), QStringLiteral("01"), QString(), QString(), 0,
                                    -1, QStringLiteral("2012345"), QStringLiteral("Yfirlit"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY(link.events.contains(QStringLiteral("panel:Villa: (239) lesa faste")));
        QVERIFY(!shownUnit());
        fx.server.clearReceived();
        properties::LesaMatseiningu(QStringLiteral("100345"), QStringLiteral("01"), QString(), QString(), 0,
                                    -1, QStringLiteral("2012399"), QStringLiteral("Yfirlit"));
        core::setMainWindowLink(fyrri);
        // Without a row the reading stops after 661: no table and no connection units are asked
        // for.
        QCOMPARE(fx.server.requestLines().size(), 1);
        QVERIFY(!shownUnit());
        // Either there is no override pointer at all or it is not the hourglass; one left behind
        // would stay over the whole program.
        QVERIFY(!QApplication::overrideCursor() || QApplication::overrideCursor()->shape() != Qt::WaitCursor);
    }

    // A connection unit the server refuses to link leaves no row behind and
    // is not logged.
    void connectionUnitRefused()
    {
        // The lookup succeeds and the linking is refused, so this covers the step after the one
        // where connectionUnits() has its unknown unit. The 574 reply is there so that only the
        // window can be the reason why nothing is logged.
        WindowFixture fx(on(177, QStringLiteral("100345010101")).row(QStringLiteral("01;01;01;Íbúð")) +
                         onMatch(571, QStringLiteral("^100345;")).error(239) +
                         onMatch(574, QStringLiteral("^100345")).status(0));
        opnaLand();
        core::gbStadfestaMannvirki = true;
        RecordingLink link;
        core::MainWindowLink* fyrri = &core::mainWindowLink();
        core::setMainWindowLink(&link);
        FastMynd& w = storedUnit();
        w.skrifaTengieiningu(1, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("01"),
                             QStringLiteral("Bílskúr"));
        // The dialog's handler comes first in the queue and the OK second, for the error box that
        // the refused link brings up.
        fx.answerer.push([](QDialog& d) {
            auto& a = static_cast<AddTengi&>(d);
            a.fpMmhlnr->setText(QStringLiteral("01"));
            QTest::keyClicks(a.MhlTxt, QStringLiteral("01001"));
            click(a.okCMD);
        });
        fx.answerer.pushClick(Ok);
        fx.server.clearReceived();
        click(w.cmdTengja);
        core::setMainWindowLink(fyrri);
        // Ends at 571: no 574 follows, and the grid below still has only the row it had before.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{"177 100345010101", "571 100345;01;01;01;R;0;T;0;2012345;"}));
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("sqlvilla 239"));
        QCOMPARE(gridColumn(w.EinSpread), QStringList{"02  01 01"});
        // The server's own text for its error, in the status panel.
        QVERIFY(
            !link.events.filter(QStringLiteral("panel:Færsla til með sama lykil, sqlvilla: 239")).isEmpty());
    }

    // The delete button hands the unit to the delete dialog, which closes
    // this window itself after a deletion; the list is then read again.
    void deleteUnit()
    {
        WindowFixture fx(hub());
        opnaLand();
        // No opener for the delete dialog is registered yet, and the button is disabled. The state
        // is settled when the window opens, so the window is unloaded and opened again after the
        // opener has been set.
        QVERIFY(!storedUnit().DelFasteCMD->isEnabled());
        forms::unloadWindow(forms::loadedInstance<FastMynd>());
        ReasonDialog dialog;
        FastMynd& w = storedUnit();
        QVERIFY(w.DelFasteCMD->isEnabled());
        // The question comes before the dialog is opened; the dialog itself is only recorded.
        fx.answerer.pushClick(Ja);
        click(w.DelFasteCMD);
        QCOMPARE(fx.answerer.shown().value(0).text, QStringLiteral("Eyða matseiningu"));
        QCOMPARE(dialog.calls.size(), 1);
        const properties::EydingMatseininga& e = dialog.calls.constFirst();
        // False for a deletion, where newUnit() has true; the window passes itself along so that
        // the dialog can close it.
        QVERIFY(!e.mynda);
        // The dialog gets this very window, not just the unit's number.
        QCOMPARE(e.matseiningarGluggi.data(), &w);
        QCOMPARE(e.txtPFnum, QStringLiteral("2012345"));
        QCOMPARE(e.txtPEpilog, QStringLiteral("010101"));
        QCOMPARE(e.txtPHeiti, QStringLiteral("Melavegur 3"));
        QCOMPARE(e.txtMNotTexti, QStringLiteral("Íbúð"));
        QCOMPARE(e.txtMLandnr, QStringLiteral("L100345"));
        QCOMPARE(e.txtMLandnrTag, QStringLiteral("100345"));
        QCOMPARE(e.txtMSveitarf, QStringLiteral("Reykjavíkurborg"));
        core::gVirkurGrunnur = 1;
        fx.server.clearReceived();
        // The recorded dialog deletes nothing and closes nothing, so the test closes the window in
        // its place. The closing alone is what sends 660.
        forms::unloadWindow(&w);
        QCOMPARE(fx.server.requestLines().value(0), QStringLiteral("660 1;100345;"));
    }

    // Enter walks the fields and goes round from the usage type.
    void enterWalk()
    {
        // No replies are scripted, as moving between the fields needs none.
        WindowFixture fx;
        opnaLand();
        forms::open(forms::keys::FastMynd, landRettur());
        FastMynd& w = *forms::loadedInstance<FastMynd>();
        // The walk needs a known starting point; each Return is then sent to the field that should
        // have the focus by now.
        w.HusPros->setFocus();
        press(w.HusPros, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.GjaldFl);
        press(w.GjaldFl, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.HeimTexti);
        press(w.HeimTexti, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.DagsTexti);
    }

    // The window and the connection-unit dialog as the user sees them.
    void screenshots()
    {
        WindowFixture fx;
        opnaLand();
        FastMynd& w = storedUnit();
        w.skrifaTengieiningu(1, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"),
                             QStringLiteral("Íbúð"));
        // Shown with show() and not run as a dialog, so the test goes on and can take pictures of
        // both windows at the same time.
        AddTengi d;
        d.LandNr->setText(QStringLiteral("L100345"));
        d.fpMmhlnr->setText(QStringLiteral("01"));
        d.show();
        for (QWidget* s : std::initializer_list<QWidget*>{&w, &d}) {
            const QImage image = s->grab().toImage();
            QVERIFY(!image.isNull());
            // Saved under the window's object name before it is checked, so that a picture that
            // fails the check can still be looked at.
            image.save(QStringLiteral("/tmp/korvale-%1.png").arg(s->objectName()));
            QVERIFY(notBlank(image));
        }
    }

    // The sample world through the real registrations: the land's row 00
    // (red, no unit) opens the window, "Nýtt matsnr" forms 2012370, the
    // reason dialog records "Nýbygging", and the list shows the row black.
    void sampleLandUnit()
    {
        SampleHub sample;
        QVERIFY(sample.open({QStringLiteral("components.txt")}));
        app::registerAllWindows();
        QString reasonCaption;
        // Queued long before the dialog comes, and it writes to reasonCaption, which is compared
        // after the click. Here the real reason dialog opens, so its first option is checked and
        // then its button is pressed.
        sample.answerer.push([&](QDialog& dlg) {
            auto& d = static_cast<properties::frmEydaFast&>(dlg);
            reasonCaption = d.windowTitle();
            QVERIFY(d.fraStofna->Option[0]->isChecked());
            click(d.butSkyrr[1]);
        });
        // The new unit changes what the parcel's confirmation would do: the
        // error search follows, and part 02's pending settlement is told in a box.
        sample.answerer.pushClick(Ok);
        core::gVirkurGrunnur = 1;
        // Fills the list that the rest of the test works on; its first row is the land's row 00.
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        core::gBreytingarheimild = 1;
        valuation::frmVMhl& hub = *sample.w;
        QCOMPARE(hub.sprVMhl->GetText(1, 1), QStringLiteral("00"));
        // Red marks a row without a unit. After the unit has been formed the same cell is compared
        // with black.
        QCOMPARE(hub.sprVMhl->cellForeColor(1, 1), grid::QBColor(12));
        QVERIFY(hub.sprVMhl->SetActiveCell(1, 1));
        QVERIFY(hub.butSkra->isEnabled());
        click(hub.butSkra);
        FastMynd* w = shownUnit();
        QVERIFY(w);
        QCOMPARE(w->HeTexti->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(w->sveit->text(), QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(w->NotTexti->text(), QStringLiteral("Lóð"));
        // Each Alt+letter of the window does one thing, none of them the
        // main window's menus'.
        QCOMPARE(mnemonicCollisions(*w, menuTitles(*sample.mat->menuBar())), QStringList());
        sample.mat->grab().save(QStringLiteral("/tmp/korvale-FastMynd-sample.png"));
        // Only the requests from the confirmation are wanted; the list and the window have sent
        // many before.
        sample.srv.clearReceived();
        click(w->OkCMD);
        QStringList sent;
        for (const standin::ReceivedRequest& r : sample.srv.received())
            sent << QString::number(r.number) + u' ' + r.text;
        // The first request is the check of the usage code. The key is the name number 4011234 and
        // part 00.
        QCOMPARE(sent.value(1), QStringLiteral("166 401123400"));
        QVERIFY(sent.value(2).startsWith(QStringLiteral("570 2012370;100345;00;;;00;4011234;11;")));
        QCOMPARE(reasonCaption, QStringLiteral("Mynda fasteign"));
        // Sent by the reason dialog, so it shows that the number allotted a moment ago was passed
        // on to it.
        QVERIFY(sent.contains(QStringLiteral("595 100345;2012370;N;0;Nýbygging;")));
        QVERIFY(sent.contains(QStringLiteral("660 1;100345;")));
        QVERIFY(!shownUnit());
        // Column 7 has the unit's number, so the list was read again and not just repainted.
        QCOMPARE(hub.sprVMhl->GetText(7, 1), QStringLiteral("2012370"));
        QCOMPARE(hub.sprVMhl->cellForeColor(1, 1), grid::QBColor(0));
        sample.verifyClean();
    }

    // The sample world through the real registrations: in L100345's working
    // database the benefit of row 05 opens, and its "&Matseining" shows its
    // stored unit 2012355 for change, its own connection unit in red.
    void sampleBenefitUnit()
    {
        SampleHub sample;
        // The second scenario file is added for the stored units; sampleLandUnit() does without
        // it.
        QVERIFY(sample.open({QStringLiteral("components.txt"), QStringLiteral("valuationunits.txt")}));
        app::registerAllWindows();
        core::gVirkurGrunnur = 1;
        valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
        core::gBreytingarheimild = 1;
        valuation::frmVMhl& hub = *sample.w;
        // The row is looked for by its part number, so the test does not depend on the order of
        // the list; 0 means not found, as rows count from 1.
        int rod = 0;
        for (int r = 1; r <= hub.sprVMhl->MaxRows(); ++r)
            if (hub.sprVMhl->GetText(1, r) == QStringLiteral("05"))
                rod = r;
        QVERIFY(rod > 0);
        QVERIFY(hub.sprVMhl->SetActiveCell(1, rod));
        click(hub.butSkra);
        // The click opens the benefit's window first; the unit's window comes from a button in it.
        valuation::frmSHlun* hlun = forms::loadedInstance<valuation::frmSHlun>();
        QVERIFY(hlun && hlun->isVisible());
        QCOMPARE(hlun->fplFnum->text(), QStringLiteral("2012355"));
        QVERIFY(hlun->Command1->isEnabled());
        sample.srv.clearReceived();
        click(hlun->Command1);
        // Part 05 and the unit's number are handed on from the benefit's window, in the same form
        // as readUnit() expects.
        QCOMPARE(sample.srv.received().value(0).text, QStringLiteral("F;100345;05;* ;* ;2012355;"));
        FastMynd* w = shownUnit();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Breyta matseiningu"));
        QCOMPARE(w->FnrTexti->text(), QStringLiteral("2012355"));
        QCOMPARE(w->NotTexti->text(), QStringLiteral("Veiðihlunnindi"));
        QCOMPARE(gridColumn(w->EinSpread), QStringList{"05  00 00"});
        QCOMPARE(w->EinSpread->cellForeColor(1, 1), grid::QBColor(12));
        // The button is disabled for this unit as it is in readUnit(), now with the sample world's
        // data.
        QVERIFY(!w->cmdsamth->isEnabled());
        const QImage image = w->grab().toImage();
        image.save(QStringLiteral("/tmp/korvale-FastMynd-stored.png"));
        // Checked after saving, so the picture is there to look at even when the check fails.
        QVERIFY(notBlank(image));
        sample.mat->grab().save(QStringLiteral("/tmp/korvale-FastMynd-stored-sample.png"));
        sample.verifyClean();
    }
};

// The test class stands in this source file, so the moc output is included below for its slots to
// be found.
QTEST_MAIN(TestFastMynd)
#include "tst_fastmynd.moc"
