// The new-parcels window's confirmation on L100345 (Melavegur 3, 3 ha):
// the checks of a row, the allocation and registration of the new rows, the
// summary and the origin's remaining area.
#include "editorworld.h"

#include "core/mainlink.h"
#include "core/user.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "support/gridhelpers.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace parcels;
using D = FrmStofnaLodir2;

namespace {

// The answers every confirmation of the three rows gets.
ServerScript confirmWorld()
{
    // The scripted replies are the numbers that the expected request texts carry on: 412 gives
    // serial number 88, 784 gives group 77, and 638 gives three replies in turn, one for each new
    // row. Changing one here means changing the request texts the tests compare with.
    ServerScript s = on(171, QStringLiteral("11;1;")).row(QStringLiteral("Íbúðarhúsalóð")) +
                     on(860).status(0) + on(293).status(0) + on(412).row(QStringLiteral("88")) +
                     on(722).status(0) + on(784).row(QStringLiteral("77")) + on(389).status(0) +
                     on(836).status(0) +
                     on(638)
                         .row(QStringLiteral("4011250"))
                         .then()
                         .row(QStringLiteral("4011251"))
                         .then()
                         .row(QStringLiteral("4011252"));
    // One 637 reply per plot, matched on the whole request text. For i = 0, 1, 2 the plots are
    // 00012, 00014, 00016 and the land numbers 213456, 213457, 213458. The 88 inside the text is
    // the serial number from 412, so a 637 sent before that number is known finds no match here.
    for (int i = 0; i < 3; ++i) {
        const QString plot = QStringLiteral("000%1").arg(12 + 2 * i);
        s += on(637, QStringLiteral("0000;01;%1;312;100345;88;0;").arg(plot))
                 .row(QStringLiteral("%1;L%1").arg(213456 + i));
    }
    return s;
}

// The starting values stand for "no summary seen": if the next dialog is not the report window,
// pages stays 0 and blank stays true, so a test comparing them fails instead of passing by
// accident.
struct Printed {
    int pages = 0;
    QString text;
    bool blank = true;
};

// Keeps what the next preview shows and closes it.
void catchPreview(WindowFixture& fx, Printed& p)
{
    // The handler keeps a reference to p and runs later, inside the confirmation. It therefore has
    // to be queued before the click, and p has to outlive that click.
    fx.answerer.push([&p](QDialog& d) {
        if (auto* r = qobject_cast<reports::frmskyrslur*>(&d)) {
            p.pages = r->VSskyrsla->pageCount();
            // Pages are numbered from 1, and the texts are joined with line breaks so that a test
            // can search the whole summary at once.
            for (int n = 1; n <= p.pages; ++n)
                p.text += r->VSskyrsla->pageText(n) + u'\n';
            const QImage bild = r->grab().toImage();
            // This only tells whether the window gave an image at all; it does not look at the
            // pixels.
            p.blank = bild.isNull();
        }
        // The dialog is closed whatever its type, so the code that opened it can go on and the
        // test does not hang.
        d.reject();
    });
}

// Files the name record that the confirmation looks up for a grid row. The key comes from
// heitalykill(row), so the row passed has to be the row's final place in the grid.
void addName(int row, const QString& street, const QString& number,
             const QString& gata = QStringLiteral("10110"))
{
    // The collection is global and empty after init(), so the first name added creates it and
    // later ones join it.
    if (!gHeitacol)
        gHeitacol = std::make_unique<records::KeyedCollection<clsHeiti>>();
    // The record is filled before it is moved into the collection, which owns it from then on; h
    // is empty after Add. The gata value turns up in the requests: 10110 is in the expected 293,
    // 638 and 836 texts.
    auto h = std::make_unique<clsHeiti>();
    h->Heiti = street;
    h->Husnumer = number;
    h->numok = QStringLiteral("1");
    h->Gata = gata;
    gHeitacol->Add(std::move(h), heitalykill(row));
}

// The editor on L100345 with its owners, and the split window over it:
// the origin in row 1, `before` parcels made earlier, then `rows` new
// rows Melavegur 12, 14, 16 ...
FrmStofnaLodir2& splitWindow(int rows, int before = 0)
{
    // The editor is opened first because the confirmation reads its owners and writes the
    // remaining area back into its txtFFlmal field.
    frmStofn2& ed = openL100345();
    // The field starts at 3, the same as gStaerdLodar below. A test that finds "3" here afterwards
    // knows that nothing was written back.
    ed.record->txtFFlmal->setText(QStringLiteral("3"));
    // One owner in the editor is enough for the summary to take the name from here; summary()
    // blanks these cells to force a read from the server.
    ed.owners->sprEigendur->setMaxRows(1);
    ed.owners->sprEigendur->SetText(2, 1, QStringLiteral("0101302989"));
    ed.owners->sprEigendur->SetText(3, 1, QStringLiteral("Sigurður Pálsson"));
    FrmStofnaLodir2& w = forms::instance<FrmStofnaLodir2>();
    // The remaining area is reckoned from this value, not from the editor's field, which is why
    // remainingArea() can set the two apart.
    w.newParcels->gStaerdLodar = QStringLiteral("3");
    w.newParcels->gLodarEining = QStringLiteral("ha");
    w.Upprunaland = QStringLiteral("100345");
    w.BirtUpprunaland = QStringLiteral("L100345");
    w.HeitiLodar = QStringLiteral("Melavegur");
    w.Husnumer = QStringLiteral("3");
    w.lbSveitarfelag->setText(QStringLiteral("0000-01"));
    w.lblSveitarfelagHeiti->setText(QStringLiteral("Reykjavíkurborg"));
    grid::SpreadGrid& g = *w.newParcels->sprLodir;
    // Row -1 stands for the whole column, so the list of types below applies to every row and not
    // just to the active one.
    g.setRow(-1);
    g.setCol(D::dGerd);
    g.setTypeComboBoxList(QStringLiteral("L: Lóð\tJ: Jörð"));
    // Row 1 is the origin, so new rows start at 2 plus the number of earlier parcels.
    // splitWindow(3) gives new rows 2 to 4; splitWindow(1, 1) gives an earlier parcel in row 2 and
    // one new row, 3.
    const int first = 2 + before;
    g.setMaxRows(first + rows - 1);
    // The origin's plot number 00003 is also what the duplicate check finds in row 1 when a new
    // row is given the same plot.
    g.setRowTexts(1, {QStringLiteral("L100345"), QStringLiteral("4011234"), QStringLiteral("0000-01"),
                      QStringLiteral("Melavegur 3"), QStringLiteral("11"), QStringLiteral("L: Lóð"),
                      QStringLiteral("3"), QStringLiteral("ha"), QStringLiteral("00003")});
    // The bare land number has a column of its own beside the shown "L100345", and is filled
    // separately from the row's texts.
    g.SetText(D::dLandnr, 1, QStringLiteral("100345"));
    // Earlier parcels already have a land number and a name number. Row 2 becomes L213402 with
    // 4011242, plot 00002 and 2000 m², an area that counts in the summary's total.
    for (int r = 2; r < first; ++r) {
        g.setRowTexts(r, {QStringLiteral("L21340%1").arg(r), QStringLiteral("40112%1").arg(r + 40),
                          QStringLiteral("0000-01"), QStringLiteral("Melavegur 5A"), QStringLiteral("11"),
                          QStringLiteral("L: Lóð"), QStringLiteral("2000"), QStringLiteral("m²"),
                          QStringLiteral("0000%1").arg(r)});
        g.SetText(D::dLandnr, r, QStringLiteral("21340%1").arg(r));
    }
    for (int i = 0; i < rows; ++i) {
        const int r = first + i;
        const QString nr = QString::number(12 + 2 * i);
        // The first two cells, land number and name number, are left empty: an empty land number
        // is what makes a confirmation allocate one, and both cells are filled in as the row goes
        // through. Each new row has 600 m².
        g.setRowTexts(r, {QString(), QString(), QStringLiteral("0000-01"), QStringLiteral("Melavegur ") + nr,
                          QStringLiteral("11"), QStringLiteral("L: Lóð"), QStringLiteral("600"),
                          QStringLiteral("m²"), QStringLiteral("000") + nr, QString(),
                          NewParcelsPanel::Hnitahnappur, QStringLiteral("Já")});
    }
    // Tells the panel where the new rows begin; the rows above are the origin and the parcels made
    // earlier.
    w.newParcels->byrjairod = qint16(first);
    showActive(w);
    // The window starts its names anew when it is shown.
    for (int i = 0; i < rows; ++i)
        addName(first + i, QStringLiteral("Melavegur"), QString::number(12 + 2 * i));
    return w;
}

// Gives each request as its number, a space and its text, in the order the server received them,
// so that one list comparison checks both content and order.
QStringList sent(WindowFixture& fx)
{
    QStringList s;
    for (const standin::ReceivedRequest& r : fx.server.received())
        s << QString::number(r.number) + u' ' + r.text;
    return s;
}

// The texts of one request number only, in order of arrival. An empty list means that the request
// was never sent since the last clearReceived().
QStringList sentOf(WindowFixture& fx, int number)
{
    QStringList s;
    for (const standin::ReceivedRequest& r : fx.server.received())
        if (r.number == number)
            s << r.text;
    return s;
}

} // namespace

class TestSplitConfirm : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with only the parcel editor's openers, no names and case number 0; the
    // first test expects that 0 in lblMalsnumer.
    void init()
    {
        forms::clearOpeners();
        parcels::registerParcelEditor();
        gHeitacol.reset();
        core::gMalsnumer = 0;
    }

    // Also called in the middle of summary() to get fresh windows, so it has to leave a state in
    // which splitWindow() can be called again.
    void cleanup()
    {
        // The split window is unloaded before the editor it writes to. A window that was never
        // opened, or is already gone, comes back as null and is skipped.
        for (QWidget* w : std::initializer_list<QWidget*>{forms::loadedInstance<FrmStofnaLodir2>(),
                                                          forms::loadedInstance<frmStofn2>()})
            if (w)
                forms::unloadWindow(w);
        // Objects released with deleteLater would otherwise wait for an event loop and could live
        // on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gHeitacol.reset();
    }

    // Checks, serial number once, then per row allocation, action code,
    // group link and registration; the summary and the remaining area. A
    // second run registers the rows again without allocating them.
    void firstAndSecondRun()
    {
        // The editor's own replies come first and the confirmation's are added to them; both
        // windows are served by the same scripted server.
        WindowFixture fx(editorWorld() + confirmWorld());
        FrmStofnaLodir2& w = splitWindow(3);
        QVERIFY(w.cmdStadfesta->isEnabled());
        // Opening the windows sends requests too. They are dropped here so that the lists below
        // start with the click.
        fx.server.clearReceived();
        Printed p;
        catchPreview(fx, p);
        click(w.cmdStadfesta);

        // All rows are checked before anything is allocated: 171, 860 and 293 for plot 00012, then
        // for 00014 and 00016, and only then 412. A row refused by a check therefore leaves
        // nothing half registered.
        const QStringList s = sent(fx);
        QStringList expected;
        for (const QString& plot :
             {QStringLiteral("00012"), QStringLiteral("00014"), QStringLiteral("00016")})
            expected << QStringLiteral("171 11;1;") << QStringLiteral("860 0000;01;%1;0;").arg(plot)
                     << QStringLiteral("293 0;0;000001;;;;;;%1;").arg(plot);
        expected << QStringLiteral("412 ");
        QCOMPARE(s.mid(0, expected.size()), expected);
        // The eight requests of the first row, which show how replies feed later requests: 637
        // gives 213456, used by all that follow except 171, and 638 gives 4011250, which 836 then
        // carries. The area 600 goes out as 600,00, and the usage text in 638 is the one 171
        // answered with.
        const QStringList row1{
            QStringLiteral("637 0000;01;00012;312;100345;88;0;"),
            QStringLiteral("722 213456;*;304;"),
            QStringLiteral("784 100345;213456;312; ;0;0;"),
            QStringLiteral("293 213456;;000001;Melavegur;12;;;10110;00012;"),
            QStringLiteral("171 11;1;"),
            QStringLiteral(
                "638 213456;0000;01;00012;11;Íbúðarhúsalóð;L;1;600,00;m²;88;312;Melavegur;12;;1;;;;;;;;"
                "10110;;Melavegur;;"),
            QStringLiteral("389 213456;00;J;312;;"),
            QStringLiteral("836 ;;4011250;213456;10110;12;;;;;;;")};
        QCOMPARE(s.mid(expected.size(), row1.size()), row1);
        // The serial number is shared by the whole run: three rows, but one 412.
        QCOMPARE(sentOf(fx, 412).size(), 1);
        // The first row has no group yet and sends 0. The reply, 77, is what the second and third
        // rows send, and so they are linked to the first.
        QCOMPARE(sentOf(fx, 784), (QStringList{QStringLiteral("100345;213456;312; ;0;0;"),
                                               QStringLiteral("100345;213457;312; ;77;0;"),
                                               QStringLiteral("100345;213458;312; ;77;0;")}));
        grid::SpreadGrid& g = *w.newParcels->sprLodir;
        QCOMPARE(g.GetText(D::dLnr, 2), QStringLiteral("L213456"));
        QCOMPARE(g.GetText(D::dLandnr, 2), QStringLiteral("213456"));
        QCOMPARE(g.GetText(D::dHeinum, 2), QStringLiteral("4011250"));
        QCOMPARE(g.GetText(D::dHeinum, 4), QStringLiteral("4011252"));
        // Row -1 again means the whole column. The name number column has to be visible once
        // numbers have been allotted.
        g.setRow(-1);
        g.setCol(D::dHeinum);
        QVERIFY(!g.ColHidden());
        // The status panel holds the last message, so it names the third row's number.
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Úthlutað heitisnúmeri 4011252"));
        QCOMPARE(w.lblMalsnumer->text(), QStringLiteral("0"));
        QCOMPARE(p.pages, 1);
        QVERIFY(p.text.contains(
            QStringLiteral("Eftirfarandi landeignir voru stofnaðar úr: L100345  Melavegur 3")));
        // Three rows of 600 m² make 1800.
        QVERIFY(p.text.contains(QStringLiteral("Stærð landeigna er 1800 fm")));
        QVERIFY(p.text.contains(QStringLiteral("Sigurður Pálsson")));
        // The 1800 m² are 0,18 ha, and 3 - 0,18 = 2,82. The result is written with a decimal
        // comma.
        QCOMPARE(forms::loadedInstance<frmStofn2>()->record->txtFFlmal->text(), QStringLiteral("2,82"));

        // Again in the same window.
        fx.server.clearReceived();
        // The replies added last take the place of the earlier ones for the same request. Group 78
        // instead of 77 shows that the second run uses the new reply and not a group remembered
        // from the first.
        fx.server.script(editorWorld() + confirmWorld() + on(638).row(QStringLiteral("4011250")) +
                         on(784).row(QStringLiteral("78")));
        Printed p2;
        catchPreview(fx, p2);
        click(w.cmdStadfesta);
        // The rows already hold land numbers, so neither a serial number nor a new land number is
        // asked for, while 722, 389 and 836 still go out for each of the three rows.
        QVERIFY(sentOf(fx, 412).isEmpty());
        QVERIFY(sentOf(fx, 637).isEmpty());
        QCOMPARE(sentOf(fx, 722).size(), 3);
        // The group starts from 0 again in each run, and the second row takes over the new reply.
        QCOMPARE(sentOf(fx, 784).value(0), QStringLiteral("100345;213456;312; ;0;0;"));
        QCOMPARE(sentOf(fx, 784).value(1), QStringLiteral("100345;213457;312; ;78;0;"));
        // In the first run this request had an empty second field; now the name number allotted
        // then is sent along, here and in 638, so that the existing name is registered again.
        QVERIFY(
            sentOf(fx, 293).contains(QStringLiteral("213456;4011250;000001;Melavegur;12;;;10110;00012;")));
        QVERIFY(sentOf(fx, 638).value(0).contains(QStringLiteral(";Melavegur;12;;1;;4011250;;;;;;10110;")));
        QCOMPARE(sentOf(fx, 389).size(), 3);
        QCOMPARE(sentOf(fx, 836).size(), 3);
        QCOMPARE(p2.pages, 1);
    }

    // A refused step: the message, what stays created, no summary and no
    // area written back.
    void failures_data()
    {
        // The columns landnrRow2 and heinumRow2 are what grid row 2, the first new row, shows
        // after the failure. The fees column is how many 389 and how many 836 requests went out,
        // that is, how many rows were completed.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("landnrRow2");
        QTest::addColumn<QString>("heinumRow2");
        QTest::addColumn<int>("fees");
        // "Row 2" in the tag is the second new row, plot 00014, in grid row 3. The first new row
        // has gone all the way by then, so it keeps L213456 and 4011250 and has its one pair of
        // 389 and 836.
        QTest::newRow("637 239 on row 2")
            << (on(637, QStringLiteral("0000;01;00014;312;100345;88;0;")).error(239)).text()
            << "Villa: 239 úthluta landeignanúmeri, staðgreinir 0000-01-00014 þegar til í vinnugrunni"
            << "L213456"
            << "4011250" << 1;
        // Every 637 is refused here, so the first row stops without a land number and no later
        // step is reached.
        QTest::newRow("637 99")
            << (on(637).status(99)).text()
            << "Villa: 99 landeign L100345 er hluti af samrunavinnslu, ekki hægt að stofna "
               "nýja landeign samhliða samruna."
            << ""
            << "" << 0;
        // The failure comes between the two allocations: the land number from 637 stays in the
        // grid, while the name number is missing and 389 and 836 are not sent.
        QTest::newRow("638 12") << (on(638).status(12)).text() << "Villa: 12 úthluta heitisnúmeri"
                                << "L213456"
                                << "" << 0;
        // The serial number is fetched before any row is registered, so this failure leaves all
        // rows untouched.
        QTest::newRow("412") << (on(412).status(7)).text() << "Villa 7 ekki tókst að fá raðnúmer"
                             << ""
                             << "" << 0;
    }

    void failures()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        QFETCH(QString, landnrRow2);
        QFETCH(QString, heinumRow2);
        QFETCH(int, fees);
        // The failing reply is added last so that it wins over the ordinary one from
        // confirmWorld().
        WindowFixture fx(editorWorld() + confirmWorld() + ServerScript() + script);
        FrmStofnaLodir2& w = splitWindow(2);
        fx.server.clearReceived();
        // The request sender reports an error code in a box of its own first.
        const bool errorCode = script.contains(QStringLiteral("239"));
        // A reply with an error code gives two boxes, the sender's and then the window's own; a
        // plain status gives only the second. Both answers have to be queued before the click.
        if (errorCode)
            fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        click(w.cmdStadfesta);
        QCOMPARE(fx.answerer.shown().size(), errorCode ? 2 : 1);
        // The last box is compared because the sender's box, when there is one, comes before it.
        QCOMPARE(fx.answerer.shown().last().text, message);
        QCOMPARE(w.newParcels->sprLodir->GetText(D::dLnr, 2), landnrRow2);
        QCOMPARE(w.newParcels->sprLodir->GetText(D::dHeinum, 2), heinumRow2);
        QCOMPARE(sentOf(fx, 389).size(), fees);
        QCOMPARE(sentOf(fx, 836).size(), fees);
        // The area is written back only when every row has gone through; after a failure the
        // editor still shows 3.
        QCOMPARE(forms::loadedInstance<frmStofn2>()->record->txtFFlmal->text(), QStringLiteral("3"));
        // A failed 412 must not leave a serial number behind. Radnumer stays empty, so a second
        // click in the same window asks for one again and goes on with 88 in 637.
        if (QTest::currentDataTag() == QLatin1String("412")) {
            QVERIFY(sentOf(fx, 637).isEmpty());
            QVERIFY(w.Radnumer.isEmpty());
            fx.server.clearReceived();
            fx.server.script(editorWorld() + confirmWorld());
            Printed p;
            catchPreview(fx, p);
            click(w.cmdStadfesta);
            QCOMPARE(sentOf(fx, 412).size(), 1);
            QCOMPARE(sentOf(fx, 637).value(0), QStringLiteral("0000;01;00012;312;100345;88;0;"));
        }
    }

    // An empty plot number: no 860, a blank in 637 and an empty field in 638.
    void emptyPlot()
    {
        // The extra 637 reply is needed because the request text now has a single space where the
        // plot was, which none of the texts in confirmWorld() match.
        WindowFixture fx(
            editorWorld() + confirmWorld() +
            on(637, QStringLiteral("0000;01; ;312;100345;88;0;")).row(QStringLiteral("213456;L213456")));
        FrmStofnaLodir2& w = splitWindow(1);
        // The plot is cleared after the window is shown, so the rest of the row is the ordinary
        // one.
        w.newParcels->sprLodir->SetText(D::dLodarnumer, 2, QString());
        fx.server.clearReceived();
        Printed p;
        catchPreview(fx, p);
        click(w.cmdStadfesta);
        QVERIFY(sentOf(fx, 860).isEmpty());
        QCOMPARE(sentOf(fx, 637), QStringList{QStringLiteral("0000;01; ;312;100345;88;0;")});
        // The same empty plot is written in two ways: as a space in 637 but as nothing between the
        // semicolons in 638.
        QVERIFY(sentOf(fx, 638).value(0).startsWith(QStringLiteral("213456;0000;01;;11;")));
        QCOMPARE(p.pages, 1);
    }

    // Each check's message, style, title and active cell; nothing registered.
    void checks_data()
    {
        // A positive col is the grid column that gets value. -1 removes the whole collection of
        // names, and -2 empties the Gata of row 2's name. An empty title or an activeCol of -1
        // means that the test does not look at it.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("activeCol");
        QTest::newRow("usage 100") << int(D::dNotkun) << "100" << QString() << "Notkunarkódi ekki réttur" << 4
                                   << QString() << int(D::dNotkun);
        // Status 0 without a row means that the code was not found, so 55 passes the range check
        // that stops 100 but fails the lookup.
        QTest::newRow("usage unknown") << int(D::dNotkun) << "55" << on(171, "55;1;").status(0).text()
                                       << "Notkunarkódi ekki til" << 4 << QString() << int(D::dNotkun);
        QTest::newRow("plot 1234") << int(D::dLodarnumer) << "1234" << QString() << "Lóðarnúmer ekki ílagi!!!"
                                   << 4 << QString() << int(D::dLodarnumer);
        QTest::newRow("origin's plot") << int(D::dLodarnumer) << "00003" << QString()
                                       << "Þú ert þegar búinn að nota þetta númer í línu 1" << 4
                                       << "Ath landeignanúmer" << int(D::dLodarnumer);
        // The plot is not used in the grid but is taken on the server, so the error comes from
        // 860, and the sender shows its own box first.
        QTest::newRow("860 268") << int(D::dLodarnumer) << "00012" << on(860).error(268).text()
                                 << "Villa: 268 staðgreinir 0000-01-00012 þegar til í Reitaból" << 4
                                 << QString() << -1;
        // Together with checksPass() this marks the limit: 99 passes and 99,5 is too high.
        QTest::newRow("ratio 99,5") << int(D::dNyting) << "99,5" << QString() << "Nýtingarhlutfall of hátt!!"
                                    << 4 << QString() << int(D::dNyting);
        QTest::newRow("no record") << -1 << "" << QString()
                                   << "Villa í heiti eða heiti hefur ekki verið skráð" << 3 << "Villa í heiti"
                                   << -1;
        // The name exists but has no Gata. The box's title is then the name itself, Melavegur 12.
        QTest::newRow("no designator")
            << -2 << "" << QString() << "Ekki búið að velja götu" << 4 << "Melavegur 12" << -1;
    }

    void checks()
    {
        QFETCH(int, col);
        QFETCH(QString, value);
        QFETCH(QString, script);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(int, activeCol);
        WindowFixture fx(editorWorld() + confirmWorld() + ServerScript() + script);
        FrmStofnaLodir2& w = splitWindow(1);
        // Exactly one thing is spoiled for each data row, in a window that would otherwise pass,
        // so the message can only come from that check.
        if (col > 0)
            w.newParcels->sprLodir->SetText(col, 2, value);
        else if (col == -1)
            gHeitacol.reset();
        else if (clsHeiti* h = gHeitacol->Item(heitalykill(2)))
            h->Gata.clear();
        fx.server.clearReceived();
        // Only the 860 case has an error code, and with it the sender's extra box before the
        // window's own.
        const bool errorCode = script.contains(QStringLiteral("268"));
        if (errorCode)
            fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        click(w.cmdStadfesta);
        QCOMPARE(fx.answerer.shown().size(), errorCode ? 2 : 1);
        QCOMPARE(fx.answerer.shown().last().text, message);
        QCOMPARE(fx.answerer.shown().last().icon, icon);
        if (!title.isEmpty())
            QCOMPARE(fx.answerer.shown().last().title, title);
        // Where a cell is at fault it is made active, so that the user can correct it at once; row
        // 2 is the only new row here.
        if (activeCol > 0) {
            QCOMPARE(w.newParcels->sprLodir->ActiveCol(), activeCol);
            QCOMPARE(w.newParcels->sprLodir->ActiveRow(), 2);
        }
        // The lookups 171, 860 and 293 may have been sent by the checks. These five belong to the
        // registration and must not go out once a check has failed.
        for (int n : {412, 637, 638, 722, 784})
            QVERIFY(sentOf(fx, n).isEmpty());
    }

    // Limits that pass: an empty usage code becomes 0, a ratio of 99.
    void checksPass()
    {
        // The lookup is scripted for code 0, since the empty usage code is replaced before it is
        // looked up.
        WindowFixture fx(editorWorld() + confirmWorld() + on(171, "0;1;").row(QStringLiteral("Óbyggt")));
        FrmStofnaLodir2& w = splitWindow(1);
        w.newParcels->sprLodir->SetText(D::dNotkun, 2, QString());
        w.newParcels->sprLodir->SetText(D::dNyting, 2, QStringLiteral("99"));
        // The row check is called directly, without the button, so nothing is registered and no
        // preview has to be answered.
        QVERIFY(w.newParcels->Athugalod(2));
        QCOMPARE(w.newParcels->sprLodir->GetText(D::dNotkun, 2), QStringLiteral("0"));
    }

    // The summary's texts: singular for one new row, the total over earlier
    // parcels too, the origin's owners read when the editor has none.
    void summary()
    {
        // The 286 reply holds two owners and is meant for the second half; in the first half the
        // editor's own owner is there.
        WindowFixture fx(editorWorld() + confirmWorld() +
                         on(286, QStringLiteral("100345;")).row(ownerRows()[0]).row(ownerRows()[1]));
        FrmStofnaLodir2& one = splitWindow(1);
        // The texts start at the first column, so this fills only the land number; the summary is
        // then printed as if the row had been registered.
        one.newParcels->sprLodir->setRowTexts(2, {QStringLiteral("L213456")});
        one.newParcels->sprLodir->SetText(D::dFlatarmal, 2, QStringLiteral("1,5"));
        one.newParcels->sprLodir->SetText(D::dEining, 2, QStringLiteral("ha"));
        Printed p;
        catchPreview(fx, p);
        one.PrentaStofnadarLandeignir();
        QVERIFY(
            p.text.contains(QStringLiteral("Eftirfarandi landeign var stofnuð úr: L100345  Melavegur 3")));
        // The total is given in square metres whatever the row's unit: 1,5 ha becomes 15000.
        QVERIFY(p.text.contains(QStringLiteral("Stærð landeignar er 15000 fm")));
        QVERIFY(p.text.contains(QStringLiteral("Síða: ")));
        QVERIFY(p.text.contains(QStringLiteral("1 af 1")));
        QVERIFY(p.text.contains(QStringLiteral("Yfirlit yfir stofnaðar landeignir")));
        QVERIFY(p.text.contains(QStringLiteral("Kvarnaborg")));
        QVERIFY(!p.blank);
        // Closes both windows and drops the names, so that the next splitWindow() builds
        // everything anew with an earlier parcel.
        cleanup();

        // Row 2 is the earlier parcel with 2000 m² and row 3 the new one with 15000, which gives
        // 17000. With two parcels in the list the text is in the plural, though only one is new.
        FrmStofnaLodir2& two = splitWindow(1, 1);
        two.newParcels->sprLodir->SetText(D::dLnr, 3, QStringLiteral("L213456"));
        two.newParcels->sprLodir->SetText(D::dFlatarmal, 3, QStringLiteral("1,5"));
        two.newParcels->sprLodir->SetText(D::dEining, 3, QStringLiteral("ha"));
        // The row stays but its cells are emptied, which counts as an editor without owners and
        // makes the summary send 286.
        forms::loadedInstance<frmStofn2>()->owners->sprEigendur->setMaxRows(1);
        forms::loadedInstance<frmStofn2>()->owners->sprEigendur->SetText(2, 1, QString());
        forms::loadedInstance<frmStofn2>()->owners->sprEigendur->SetText(3, 1, QString());
        forms::loadedInstance<frmStofn2>()->owners->sprEigendur->SetText(1, 1, QString());
        fx.server.clearReceived();
        Printed q;
        catchPreview(fx, q);
        two.PrentaStofnadarLandeignir();
        QVERIFY(q.text.contains(QStringLiteral("Stærð landeigna er 17000 fm")));
        QVERIFY(q.text.contains(QStringLiteral("Melavegur 5A")));
        QVERIFY(q.text.contains(QStringLiteral("Anna Björk Sigurðardóttir")));
        // The owners are read once for the origin, not once for each parcel.
        QCOMPARE(sentOf(fx, 286), QStringList{QStringLiteral("100345;")});
    }

    // The remaining area written into the editor after a run.
    void remainingArea_data()
    {
        // Area and unit are given for grid rows 2 and 3. The unit of row 3 is not a column here:
        // it is square metres unless area3 is "1".
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("area2");
        QTest::addColumn<QString>("unit2");
        QTest::addColumn<QString>("area3");
        QTest::addColumn<QString>("expected");
        // 3 - 2 ha - 5000 m² (0,5 ha) leaves 0,5.
        QTest::newRow("0,5 left") << "3"
                                  << "2"
                                  << "ha"
                                  << "5000"
                                  << "0,5";
        // 3 - 2 - 1 leaves nothing, and this is written as "0", not as an empty field.
        QTest::newRow("whole area") << "3"
                                    << "2"
                                    << "ha"
                                    << "1"
                                    << "0";
        // With an origin of 0 there is nothing to subtract from, so the editor's field keeps the 3
        // that splitWindow() put there.
        QTest::newRow("origin 0") << "0"
                                  << "2"
                                  << "ha"
                                  << "5000"
                                  << "3";
        // A unit without an area counts as nothing: only the 0,5 ha of row 3 is subtracted, which
        // leaves 2,5.
        QTest::newRow("ha without area") << "3"
                                         << ""
                                         << "ha"
                                         << "5000"
                                         << "2,5";
    }

    void remainingArea()
    {
        QFETCH(QString, origin);
        QFETCH(QString, area2);
        QFETCH(QString, unit2);
        QFETCH(QString, area3);
        QFETCH(QString, expected);
        WindowFixture fx(editorWorld() + confirmWorld());
        FrmStofnaLodir2& w = splitWindow(2);
        // Only the value the reckoning starts from is changed; the editor's field still shows 3.
        w.newParcels->gStaerdLodar = origin;
        w.newParcels->sprLodir->SetText(D::dFlatarmal, 2, area2);
        w.newParcels->sprLodir->SetText(D::dEining, 2, unit2);
        w.newParcels->sprLodir->SetText(D::dFlatarmal, 3, area3);
        w.newParcels->sprLodir->SetText(D::dEining, 3, QStringLiteral("m²"));
        // Only the "whole area" case has area3 of 1, and there it is meant in hectares; 1 m² would
        // not use up the origin.
        if (area3 == QLatin1String("1"))
            w.newParcels->sprLodir->SetText(D::dEining, 3, QStringLiteral("ha"));
        Printed p;
        catchPreview(fx, p);
        click(w.cmdStadfesta);
        QCOMPARE(forms::loadedInstance<frmStofn2>()->record->txtFFlmal->text(), expected);
    }
};

// The class is declared in this source file, so its generated moc code has to be included at the
// end.
QTEST_MAIN(TestSplitConfirm)
#include "tst_splitconfirm.moc"
