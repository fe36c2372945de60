// The new-parcels window on L100345: opened by the editor's split command,
// names of its rows, remaining area, row deletion and leaving.
#include "editorworld.h"
#include "newparcelsworld.h"

#include "forms/openerkeys.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmHeiti2.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "search/clsHnit.h"
#include "search/frmGotur.h"
#include "search/frmHnit.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace parcels;
using D = FrmStofnaLodir2;

namespace {

// The texts carry the "&" of the button's shortcut, because a queued answer names its button by
// the caption as written.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");
const QColor Yellow(255, 255, 0);

// The window on its own, as the split command fills it: origin 3 ha, the
// rows up to `firstNew` - 1 made before, `rows` rows in all.
FrmStofnaLodir2& standalone(int firstNew, int rows)
{
    // The area and unit of the origin are set on the panel as well as in row 1 below. The 3 ha is
    // what remainingArea and deleteRow reckon against.
    FrmStofnaLodir2& w = forms::instance<FrmStofnaLodir2>();
    w.newParcels->gStaerdLodar = QStringLiteral("3");
    w.newParcels->gLodarEining = QStringLiteral("ha");
    w.Upprunaland = QStringLiteral("100345");
    w.lbSveitarfelag->setText(QStringLiteral("0000-01"));
    grid::SpreadGrid& g = *w.newParcels->sprLodir;
    // setRow and setCol choose the cells the next call acts on. Row -1 means the whole column, so
    // rows added by setMaxRows share the same list of kinds.
    g.setRow(-1);
    g.setCol(D::dGerd);
    g.setTypeComboBoxList(QStringLiteral("L: Lóð\tJ: Jörð"));
    g.setMaxRows(rows);
    // setRowTexts fills a row from its first column on: land number, name number, location key,
    // name, usage, kind, area, unit. A shorter list fills only the leading cells, as the two-text
    // rows of leaving() do.
    g.setRowTexts(1, {QStringLiteral("L100345"), QStringLiteral("4011234"), QStringLiteral("0000-01"),
                      QStringLiteral("Melavegur 3"), QStringLiteral("12"), QStringLiteral("L: Lóð"),
                      QStringLiteral("3"), QStringLiteral("ha")});
    // Parcels made before have a land number and a name number: row 2 gets L213402 and 4011242,
    // row 3 gets L213403 and 4011243. With `firstNew` 2 the loop makes none, and the new rows
    // follow the origin directly.
    for (int r = 2; r < firstNew; ++r)
        g.setRowTexts(r, {QStringLiteral("L21340%1").arg(r), QStringLiteral("40112%1").arg(r + 40),
                          QStringLiteral("0000-01")});
    // New rows start without land number, name number, name and area. Those blanks are what the
    // tests fill in to bring a row to the stage they need, while usage, kind and unit are already
    // those of the origin.
    for (int r = firstNew; r <= rows; ++r)
        g.setRowTexts(r, {QString(), QString(), QStringLiteral("0000-01"), QString(), QStringLiteral("12"),
                          QStringLiteral("L: Lóð"), QString(), QStringLiteral("ha")});
    for (int r = 1; r <= rows; ++r)
        g.SetText(D::dHnit, r, NewParcelsPanel::Hnitahnappur);
    // byrjairod is the boundary between the rows that exist in the register and the new ones. It
    // has to agree with the texts written above, or a row would look new and be treated as made
    // before.
    w.newParcels->byrjairod = qint16(firstNew);
    showActive(w);
    return w;
}

// Puts a name straight into the shared collection, as if the name dialog had been confirmed for
// that row. The grid cell is not touched, so a test that reads the cell sees only what the window
// wrote itself.
void addName(int row, const QString& heiti)
{
    // The collection exists only while there are names, so the first caller creates it. Tests read
    // a null gHeitacol as "no names held".
    if (!gHeitacol)
        gHeitacol = std::make_unique<records::KeyedCollection<clsHeiti>>();
    auto h = std::make_unique<clsHeiti>();
    h->Heiti = heiti;
    // The collection takes ownership, and the key is made from the row number. Removing a row from
    // the grid therefore means giving new keys to the names of the rows below it, which deleteRow
    // checks.
    gHeitacol->Add(std::move(h), heitalykill(row));
}

// The counterpart of addName for points. `inherited` marks a point the row did not get for itself;
// leaving() shows that such a point is not registered. `note` ends up in the text of request 413.
void addPoint(int row, const QString& x, bool inherited = false, const QString& note = QString())
{
    if (!search::gHnitcol)
        search::gHnitcol = std::make_unique<records::KeyedCollection<search::clsHnit>>();
    auto h = std::make_unique<search::clsHnit>();
    h->stadsetnr = QStringLiteral("0");
    // Coordinates are kept as text with a decimal comma, as they are typed. The point replaces the
    // comma only when the request is built.
    h->xHnit = x;
    h->yHnit = QStringLiteral("401000");
    h->TegundHnits = 2;
    h->athugasemd = note;
    h->sjalfgefid = inherited;
    search::gHnitcol->Add(std::move(h), search::hnitalykill(row));
}

// Gives an empty text for a missing collection, a missing key and a blank name alike. A test that
// must tell these apart looks at gHeitacol or its count, as nameCancelled does.
QString nameOf(int row)
{
    const clsHeiti* h = gHeitacol ? gHeitacol->Item(heitalykill(row)) : nullptr;
    return h ? h->Heiti : QString();
}

QString pointOf(int row)
{
    const search::clsHnit* h = search::gHnitcol ? search::gHnitcol->Item(search::hnitalykill(row)) : nullptr;
    return h ? h->xHnit : QString();
}

} // namespace

// The tests reach the window in two ways. Those using splitL100345 go through the editor's command
// and check what it fills in and sends; their function runs while the window is open and ends by
// clicking cmdTilbaka. Those using standalone() start from rows they chose themselves and need
// little or no server script. Names, points and the development flag are globals, so init and
// cleanup run around each data row.
class TestFrmStofnaLodir2 : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        openNewParcelsWorld();
        // leaving() switches this flag on for one of its rows. Without the reset the rows after it
        // would send no points.
        core::gbThrounarvel = false;
        core::gMalsnumer = 0;
    }

    void cleanup() { closeNewParcelsWindows(); }

    // The origin in row 1, the parcels made before below it (yellow,
    // locked), one new row with the origin's usage, kind and unit; the
    // streets are read again on return and the origin is registered only
    // when its area changed: the confirmation then begins with the switch
    // to the working database, here stopped by a refused name check.
    void splitFromEditor_data()
    {
        // An empty `remaining` leaves the editor's area alone. "0,5" differs from the 812,5 the
        // parcel was opened with, and that difference alone decides whether the origin is
        // registered.
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<bool>("registered");
        QTest::newRow("area kept") << QString() << false;
        QTest::newRow("area changed") << QStringLiteral("0,5") << true;
    }

    void splitFromEditor()
    {
        QFETCH(QString, remaining);
        QFETCH(bool, registered);
        WindowFixture fx(editorWorld() + madeBefore() + on(109, "1").status(0) + on(293).error(239));
        QString caption;
        // The function runs while the window is open. What the window shows is checked or copied
        // here, since cmdTilbaka closes it; what was sent is checked after the split command has
        // come back.
        splitL100345(fx, [&](FrmStofnaLodir2& w) {
            caption = w.windowTitle();
            grid::SpreadGrid& g = *w.newParcels->sprLodir;
            // One origin, two parcels made before and one new row make four rows, and the new rows
            // begin at 4.
            QCOMPARE(g.MaxRows(), 4);
            QCOMPARE(w.newParcels->byrjairod, 4);
            // dLandnr holds the bare number, while the titles and the visible land numbers put an
            // "L" in front of it.
            QCOMPARE(g.GetText(D::dLandnr, 1), QStringLiteral("100345"));
            QCOMPARE(g.GetText(D::dHeiti, 2), QStringLiteral("Melavegur 5A"));
            QCOMPARE(g.GetText(D::dGerd, 3), QStringLiteral("J: Jörð"));
            QCOMPARE(g.GetText(D::dGjald, 2), QStringLiteral("Já"));
            QCOMPARE(g.GetText(D::dGjald, 3), QStringLiteral("Nei"));
            QCOMPARE(g.GetText(D::dSkyring, 3), QStringLiteral("Að kröfu"));
            // The origin is locked together with the earlier parcels: its area is what the new
            // ones are taken from, so it cannot be typed over here. The colours are compared by
            // rgb(), because QColor's own comparison also looks at how the colour was specified.
            for (int r : {1, 2, 3}) {
                QCOMPARE(g.cellBackColor(r, D::dSvfn).rgb(), Yellow.rgb());
                QVERIFY(g.cellLocked(r, D::dFlatarmal));
            }
            QVERIFY(!g.cellLocked(4, D::dFlatarmal));
            QCOMPARE(g.GetText(D::dNotkun, 4), QStringLiteral("12"));
            QCOMPARE(g.GetText(D::dGerd, 4), QStringLiteral("L: Lóð"));
            QCOMPARE(g.GetText(D::dEining, 4), g.GetText(D::dEining, 1));
            QCOMPARE(g.GetText(D::dGjald, 4), QStringLiteral("Já"));
            // The location key is the one cell of the new row left for the user, and the cursor
            // waits in it. Tests that open the name dialog from this row fill the key in first.
            QVERIFY(g.GetText(D::dSvfn, 4).isEmpty());
            QCOMPARE(g.ActiveRow(), 4);
            QCOMPARE(g.ActiveCol(), int(D::dSvfn));
            QVERIFY(w.cmdStadfesta->isEnabled());
            // The window writes the remaining area back into the editor.
            if (!remaining.isEmpty())
                forms::loadedInstance<frmStofn2>()->record->txtFFlmal->setText(remaining);
            // Two boxes come up for one refused name check: the request sender's, then the
            // window's own message. Both answers must be queued before the click, since the click
            // does not return until the boxes are closed.
            if (registered) {
                fx.answerer.pushClick(Ok); // the request sender's own box of 239
                fx.answerer.pushClick(Ok);
            }
            click(w.cmdTilbaka);
        });
        QCOMPARE(caption, QStringLiteral("Stofna landeignir úr landeign nr L100345"));
        if (registered)
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Villa kom upp við athugun á heiti (239     )"));
        QList<standin::ReceivedRequest> sent = fx.server.received();
        // The sizes are checked before the list is indexed, so a missing request fails the test
        // instead of reading past the end.
        QVERIFY(sent.size() >= 3);
        QCOMPARE(sent[0].number, 118);
        QCOMPARE(sent[1].number, 862);
        QCOMPARE(sent[2].number, 852);
        QCOMPARE(sent[2].text, QStringLiteral("0000;01;"));
        if (!registered) {
            QCOMPARE(sent.size(), 3);
        } else {
            QVERIFY(sent.size() > 3);
            // Request 109 with "1" comes first, before anything is registered. The refused 293
            // then ends the confirmation, so the test needs no answers for the requests that would
            // follow.
            QCOMPARE(sent[3].number, 109);
            QCOMPARE(sent[3].text, QStringLiteral("1"));
            QCOMPARE(forms::loadedInstance<frmStofn2>()->LandnrHnappur, 2);
        }
    }

    // Without street designators, or from a parcel not in the deed book,
    // nothing is split.
    void splitRefused_data()
    {
        // The script travels through the table as text and is added after the common world. An
        // answer added later takes the place of an earlier one for the same request, so each row
        // changes a single reply.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("asked");
        QTest::newRow("no streets") << on(852, QStringLiteral("0000;01;")).status(100).text()
                                    << "Ekki hægt að stofna nýjar landeignir þar sem staðvísaskrá (götuskrá) "
                                       "fyrir hverfi er tóm"
                                    << 1 << false;
        // Status 0 without a row means that the parcel was looked up and not found in the deed
        // book. The missing streets are noticed earlier, before 118 is sent, which is what `asked`
        // tells apart.
        QTest::newRow("not in deed book")
            << on(118, QStringLiteral("100345;")).status(0).text()
            << "Ekki hægt að stofna landeignir uppúr óþinglýstri landeign" << 3 << true;
    }

    void splitRefused()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(bool, asked);
        WindowFixture fx(editorWorld() + madeBefore() + scenario);
        frmStofn2& w = openL100345();
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w.record->cmdStofnaLodir);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, message);
        QCOMPARE(fx.answerer.shown().at(0).icon, icon);
        QVERIFY(!forms::loadedInstance<FrmStofnaLodir2>());
        if (asked) {
            // The refusal also disables the button, so the same parcel is not asked about again.
            // With no streets the button's state is not checked.
            fx.expectSent({{118, QStringLiteral("100345;")}});
            QVERIFY(!w.record->cmdStofnaLodir->isEnabled());
        } else {
            // Only the editor's own reading of its streets when it is active again.
            for (const auto& r : fx.server.received())
                QCOMPARE(r.number, 852);
        }
    }

    // The first name proposes the editor's street with its Roman numeral;
    // the next row the house number 2 up, nothing after "12A".
    void names_data()
    {
        // In both rows the letter "a" is typed into its own box. It does not hinder the proposal:
        // 12 with the letter A is still followed by 14. Only a letter inside the number box,
        // "12A", leaves nothing to count on from.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("number") << "12"
                                << "14";
        QTest::newRow("number with letter") << "12A" << QString();
    }

    void names()
    {
        QFETCH(QString, number);
        QFETCH(QString, proposed);
        WindowFixture fx(editorWorld() + streetsWithFarm() + madeBefore());
        QString street, roman, next, nextStreet, cell4;
        splitL100345(fx, [&](FrmStofnaLodir2& w) {
            // The name dialog needs the row's location key to know whose streets to list, and the
            // split leaves that cell empty.
            w.newParcels->sprLodir->SetText(D::dSvfn, 4, QStringLiteral("0000-01"));
            // The dialog is modal, so its answer is queued before the button is pressed. The
            // function then works inside the open dialog and must close it, or the button call
            // below never returns.
            fx.answerer.push([&](QDialog& d) {
                auto& h = static_cast<frmHeiti2&>(d);
                street = h.cboGotur->currentText();
                roman = h.txtRomv->text();
                QVERIFY(h.txtIHnum->text().isEmpty());
                type(h.txtIHnum, number);
                type(h.txtPAukaHnum, QStringLiteral("a"));
                QCOMPARE(h.txtPAukaHnum->text(), QStringLiteral("A"));
                click(h.cmdStadfesta);
            });
            w.sprLodirButtonClicked(D::dHeiti, 4);
            cell4 = w.newParcels->sprLodir->GetText(D::dHeiti, 4);
            // A confirmed name moves the cursor on to the usage cell and shows the label that
            // belongs to it.
            QCOMPARE(w.newParcels->sprLodir->ActiveCol(), int(D::dNotkun));
            QVERIFY(!w.newParcels->lblnotkun->isHidden());
            // Advancing from the last cell of the last row adds a row. Row 5 takes over the
            // location key "0000-01" and the "Já" of row 4, but no name, so its dialog has to
            // propose one.
            w.newParcels->sprLodir->SetActiveCell(D::dSkyring, 4);
            w.newParcels->sprLodirAdvance(true);
            QCOMPARE(w.newParcels->sprLodir->MaxRows(), 5);
            QCOMPARE(w.newParcels->sprLodir->GetText(D::dSvfn, 5), QStringLiteral("0000-01"));
            QCOMPARE(w.newParcels->sprLodir->GetText(D::dGjald, 5), QStringLiteral("Já"));
            fx.answerer.push([&](QDialog& d) {
                auto& h = static_cast<frmHeiti2&>(d);
                next = h.txtIHnum->text();
                nextStreet = h.cboGotur->currentText();
                click(h.cmdHaetta);
            });
            w.sprLodirButtonClicked(D::dHeiti, 5);
            click(w.cmdTilbaka);
        });
        QCOMPARE(street, QStringLiteral("Melavegur IV"));
        QCOMPARE(roman, QStringLiteral("IV"));
        // The cell text is street, Roman numeral, number with letter, and a closing blank: 12
        // gives "Melavegur IV 12A ", and 12A gives "Melavegur IV 12AA ".
        QCOMPARE(cell4, QStringLiteral("Melavegur IV ") + number + QStringLiteral("A "));
        QCOMPARE(next, proposed);
        QCOMPARE(nextStreet, QStringLiteral("Melavegur IV"));
    }

    // The dialog's own checks: a farm empties the house number, a "/" in
    // the description and a missing designator are refused; kind "R" shows
    // no house number.
    void nameChecks()
    {
        WindowFixture fx(editorWorld() + streetsWithFarm() + madeBefore());
        QStringList messages;
        QString afterFarm, kind;
        splitL100345(fx, [&](FrmStofnaLodir2& w) {
            w.newParcels->sprLodir->SetText(D::dSvfn, 4, QStringLiteral("0000-01"));
            fx.answerer.push([&](QDialog& d) {
                auto& h = static_cast<frmHeiti2&>(d);
                // Leaving a field is noticed through focus events, and Qt sends those only in an
                // active window. Without this the check of the description would not run.
                showActive(h);
                type(h.txtIHnum, QStringLiteral("12"));
                h.cboGotur->setCurrentIndex(h.cboGotur->findText(QStringLiteral("Melabær")));
                afterFarm = h.txtIHnum->text();
                kind = h.cmbNumok->currentText();
                // Answers can be queued from within an answer. This one is for the message box
                // that opens on top of the name dialog when the focus leaves the description.
                fx.answerer.pushClick(Ok);
                type(h.txtLysing, QStringLiteral("x/y"));
                h.txtIHnum->setFocus();
                // The refused description gets the focus back, so the user stays in the field
                // until it is corrected.
                QCOMPARE(h.focusWidget(), h.txtLysing);
                // Neither a chosen designator nor a typed text is left. The confirmation then
                // complains and the dialog stays open, so it has to be cancelled to let the button
                // call return.
                h.cboGotur->setCurrentIndex(-1);
                h.cboGotur->setEditText(QString());
                fx.answerer.pushClick(Ok);
                click(h.cmdStadfesta);
                QVERIFY(h.isVisible());
                click(h.cmdHaetta);
            });
            w.sprLodirButtonClicked(D::dHeiti, 4);
            // A new record of the first new row, cancelled: the collection goes.
            QVERIFY(!gHeitacol);
            click(w.cmdTilbaka);
        });
        for (const auto& s : fx.answerer.shown())
            messages << s.text;
        QCOMPARE(afterFarm, QString());
        QCOMPARE(kind, QStringLiteral("2: Bæjarheiti"));
        QVERIFY(messages.contains(QStringLiteral("Tákn ( / ) ekki leyfileg í viðskeyti:x/y")));
        QVERIFY(messages.contains(QStringLiteral("Vantar heiti!!!")));

        // heitistexti is checked directly, without a window. For kind "R" the house number 12 is
        // dropped but the blanks around it stay, hence the two at the end.
        clsHeiti r;
        r.Heiti = QStringLiteral("Melavegur");
        r.Husnumer = QStringLiteral("12");
        r.numok = QStringLiteral("R");
        QCOMPARE(D::heitistexti(r), QStringLiteral("Melavegur  "));
    }

    // "Breyta staðvísum" opens the designator window on the row's settlement;
    // the designator chosen there is chosen in the name dialog afterwards.
    void designatorWindow()
    {
        // The designator lists end with the row "&&&". The two 852 answers differ in their
        // parameters: the first lists all designators of the settlement, the second asks with
        // 10110 added and gets that one row.
        WindowFixture fx(
            editorWorld() + madeBefore() +
            on(852, QStringLiteral("0000;01;0;"))
                .row(QStringLiteral("107;10110;1;Melavegur;;;24;Melaveg;Melavegi;Melavegar;Melav."))
                .row(QStringLiteral("107;10120;1;Hagamelur;;;40;Hagamel;Hagamel;Hagamels;Hagam."))
                .row(QStringLiteral("&&&")) +
            on(852, QStringLiteral("0000;01;1;10110;"))
                .row(QStringLiteral("107;10110;1;Melavegur;;;24;Melaveg;Melavegi;Melavegar;Melav."))
                .row(QStringLiteral("&&&")) +
            on(901).error(100));
        QString caller, sveit, byggd, sveitarfelag, hverfi, chosen;
        splitL100345(fx, [&](FrmStofnaLodir2& w) {
            w.newParcels->sprLodir->SetText(D::dSvfn, 4, QStringLiteral("0000-01"));
            fx.answerer.push([&](QDialog& d) {
                auto& h = static_cast<frmHeiti2&>(d);
                // Two dialogs are open at once. The answer for the inner one is queued while the
                // outer one runs, just before cmdgotur opens it.
                fx.answerer.push([&](QDialog& gd) {
                    auto& g = static_cast<search::frmGotur&>(gd);
                    caller = g.KalladFra;
                    sveit = g.sveit;
                    byggd = g.Byggd;
                    sveitarfelag = g.txtSveitarfelag->text();
                    hverfi = g.txtHverfi->text();
                    // Gata is set directly instead of picking a row, and the window is then left
                    // by its button. The name dialog finds 10120 among the designators and shows
                    // its street, Hagamelur.
                    g.Gata = QStringLiteral("10120");
                    click(g.Command1);
                });
                click(h.cmdgotur);
                chosen = h.cboGotur->currentText();
                click(h.cmdHaetta);
            });
            w.sprLodirButtonClicked(D::dHeiti, 4);
            click(w.cmdTilbaka);
        });
        QCOMPARE(caller, QStringLiteral("frmHeiti2"));
        // The cell's "0000-01" arrives split at the hyphen: municipality "0000" and settlement
        // "01".
        QCOMPARE(sveit, QStringLiteral("0000"));
        QCOMPARE(byggd, QStringLiteral("01"));
        QCOMPARE(sveitarfelag, QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(hverfi, QStringLiteral("107"));
        QCOMPARE(chosen, QStringLiteral("Hagamelur"));
    }

    // Cancelling a later row's new name drops that name only; the close box
    // acts as cancel, so "NÝ" never reaches the row.
    void nameCancelled_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel") << false;
        QTest::newRow("close box") << true;
    }

    void nameCancelled()
    {
        QFETCH(bool, closeBox);
        WindowFixture fx(editorWorld() + madeBefore());
        // The editor is open here, although the rows are made by standalone(), because this test
        // opens the name dialog. The tests that never open it do without the editor.
        frmStofn2& editor = openL100345();
        Q_UNUSED(editor);
        FrmStofnaLodir2& w = standalone(4, 5);
        // Row 4 already has a name, so the dialog for row 5 adds a second one for the time it is
        // open. Cancelling must take that one out and leave the collection, unlike in nameChecks,
        // where the only name goes and the collection with it.
        addName(4, QStringLiteral("Melavegur"));
        gHeitacol->Item(heitalykill(4))->Gata = QStringLiteral("10110");
        fx.answerer.push([&](QDialog& d) {
            auto& h = static_cast<frmHeiti2&>(d);
            if (closeBox)
                h.close();
            else
                click(h.cmdHaetta);
        });
        w.sprLodirButtonClicked(D::dHeiti, 5);
        QVERIFY(gHeitacol);
        QCOMPARE(gHeitacol->count(), 1);
        QCOMPARE(nameOf(4), QStringLiteral("Melavegur"));
        QVERIFY(w.newParcels->sprLodir->GetText(D::dHeiti, 5).isEmpty());
    }

    // Origin of 3 ha: what is left, and the warning when the new parcels
    // take it all or more.
    void remainingArea_data()
    {
        // `areas` holds pairs of area and unit, the first pair for row 2 and the next for row 3. 2
        // ha and 5000 m² are 2,5 ha, which leaves 0,5 of 3 ha. Taking exactly everything leaves "0
        // ha" and already warns; taking more never shows a negative area, only "0" without a unit.
        QTest::addColumn<QStringList>("areas");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("warned");
        QTest::newRow("2 ha and 5000 m²") << QStringList{"2", "ha", "5000", "m²"} << "0,5 ha" << false;
        QTest::newRow("exactly 3 ha") << QStringList{"3", "ha"} << "0 ha" << true;
        QTest::newRow("4 ha") << QStringList{"4", "ha"} << "0" << true;
    }

    void remainingArea()
    {
        QFETCH(QStringList, areas);
        QFETCH(QString, left);
        QFETCH(bool, warned);
        WindowFixture fx;
        FrmStofnaLodir2& w = standalone(2, 3);
        if (warned)
            fx.answerer.pushClick(Ok);
        for (int i = 0; i < areas.size(); i += 2) {
            const int row = 2 + i / 2;
            // The unit goes in before the area, because typing the area starts the sum. New rows
            // begin with "ha", so 5000 typed first would count as 5000 ha and bring up the
            // warning.
            w.newParcels->sprLodir->SetText(D::dEining, row, areas[i + 1]);
            QVERIFY(typeInCell(w.newParcels->sprLodir, D::dFlatarmal, row, areas[i]));
        }
        QCOMPARE(w.newParcels->lblStaerd->text(), left);
        if (warned) {
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown().at(0).text,
                     QStringLiteral("Stærð nýrra landeigna er umfram stærð upprunalandeignar"));
            QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Athugasemd"));
            QCOMPARE(fx.answerer.shown().at(0).icon, 3);
        }
    }

    // Alt+D takes only an entered row, renumbering the names and points
    // below it; the area is recomputed without the warning.
    void deleteRow_data()
    {
        // With standalone(4, 7) row 1 is the origin, rows 2 and 3 were made before, and row 4 is
        // new but gets a land number below. Only rows 5 to 7 are still mere entries, so only they
        // can go.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("origin") << 1 << false;
        QTest::newRow("made before") << 2 << false;
        QTest::newRow("numbered") << 4 << false;
        QTest::newRow("entered") << 5 << true;
    }

    void deleteRow()
    {
        QFETCH(int, row);
        QFETCH(bool, deleted);
        WindowFixture fx;
        FrmStofnaLodir2& w = standalone(4, 7);
        grid::SpreadGrid& g = *w.newParcels->sprLodir;
        g.SetText(D::dLnr, 4, QStringLiteral("L213456"));
        for (int r = 5; r <= 7; ++r) {
            // Three rows of 2 ha ask for 6 of the 3 ha. After one is deleted 4 ha remain, still
            // too much, so the case shows that the deletion recomputes without warning.
            g.SetText(D::dFlatarmal, r, QStringLiteral("2"));
            addName(r, QStringLiteral("Nafn %1").arg(r));
            addPoint(r, QStringLiteral("35600%1").arg(r));
        }
        if (deleted)
            fx.answerer.pushClick(Yes);
        QVERIFY(g.SetActiveCell(D::dSvfn, row));
        press(&g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(g.MaxRows(), deleted ? 6 : 7);
        if (!deleted) {
            // A row that cannot be deleted is passed over silently: not even the question is
            // asked.
            QCOMPARE(fx.answerer.shown().size(), 0);
            return;
        }
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Viltu eyða þessari línu"));
        // Names and points move up together: those of rows 6 and 7 are now under 5 and 6, and
        // nothing is left under 7. If one collection lagged behind, a parcel would be registered
        // with its neighbour's point.
        QCOMPARE(nameOf(5), QStringLiteral("Nafn 6"));
        QCOMPARE(nameOf(6), QStringLiteral("Nafn 7"));
        QVERIFY(nameOf(7).isEmpty());
        QCOMPARE(pointOf(5), QStringLiteral("356006"));
        QCOMPARE(pointOf(6), QStringLiteral("356007"));
        QVERIFY(pointOf(7).isEmpty());
        // The area asked for exceeds the origin, so "0" is shown. The single box counted above is
        // the question, which proves that no warning came.
        QCOMPARE(w.newParcels->lblStaerd->text(), QStringLiteral("0"));
    }

    // "?" in a new row's usage or location-key cell opens its list and
    // writes the code picked into the cell; the location keys listed are
    // the cell's municipality's. The origin's row has no list.
    void pickers_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("cell");
        // An empty `listed` means that the list's contents are not compared, and the second entry
        // is picked. For the location key the first is picked, which changes the cell from 0000-01
        // to 0000-00.
        QTest::newRow("usage") << int(D::dNotkun) << 5 << "Listi yfir notkun" << QStringList() << "12";
        QTest::newRow("location key") << int(D::dSvfn) << 5 << "Listi yfir sveitarfélög/byggðir"
                                      << QStringList{"0000-00 :Reykjavík", "0000-01 :Vesturbær"} << "0000-00";
        QTest::newRow("origin") << int(D::dNotkun) << 1 << QString() << QStringList() << "12";
    }

    void pickers()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QStringList, listed);
        QFETCH(QString, cell);
        // The server sends usage codes with three digits and the cell holds "12". Of the location
        // keys, 1234 belongs to another municipality and must not be listed for a cell starting
        // with 0000.
        WindowFixture fx(on(170, QStringLiteral("0;99;"))
                             .row(QStringLiteral("011Einbýlishúsalóð"))
                             .row(QStringLiteral("012Íbúðarhúsnæði")) +
                         on(167)
                             .row(QStringLiteral("0000;00;Reykjavík"))
                             .row(QStringLiteral("0000;01;Vesturbær"))
                             .row(QStringLiteral("1234;00;Prufubær")));
        FrmStofnaLodir2& w = standalone(4, 5);
        QStringList shown;
        if (!title.isEmpty())
            fx.answerer.push([&](QDialog& d) {
                auto& picker = static_cast<records::frmNotk&>(d);
                shown = itemTexts(picker.lstNotk);
                picker.lstNotk->setCurrentRow(listed.isEmpty() ? 1 : 0);
                QTest::keyClick(picker.lstNotk, Qt::Key_Return);
            });
        QVERIFY(!typeInCell(w.newParcels->sprLodir, col, row, QStringLiteral("?"), Qt::Key_Escape));
        QCOMPARE(fx.answerer.shown().size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty())
            QCOMPARE(fx.answerer.shown().at(0).title, title);
        if (!listed.isEmpty())
            QCOMPARE(shown, listed);
        QCOMPARE(w.newParcels->sprLodir->GetText(col, row), cell);
        // gValStyring is shared between the pickers and their callers. It must be clear again
        // whether a list was opened or not, so that the next picker does not find an old choice.
        QVERIFY(!records::gValStyring);
    }

    // A row with a name number takes a point from the map; its button
    // turns light green.
    void ownPoint()
    {
        WindowFixture fx;
        FrmStofnaLodir2& w = standalone(2, 2);
        fx.answerer.pushClick(Ok);
        // The new row has no name number yet, and a point is registered under that number. The
        // window says so and creates neither a point nor the collection.
        w.sprLodirButtonClicked(D::dHnit, 2);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Ekki er hægt að skrá staðfang fyrr en heitinúmer hefur verið stofnað"));
        QVERIFY(!search::gHnitcol);

        w.newParcels->sprLodir->SetText(D::dHeinum, 2, QStringLiteral("4011250"));
        fx.answerer.push([&](QDialog& d) {
            auto& h = static_cast<search::frmHnit&>(d);
            // The map hands over its point through a global, which must be filled before the
            // opener key tells the open window to fetch it.
            search::gKortapunktur = {QStringLiteral("356100,5"), QStringLiteral("401000,0"),
                                     QStringLiteral("2"), 0};
            forms::open(forms::keys::frmHnit_Kortapunktur);
            click(h.cmdStadfesta);
        });
        w.sprLodirButtonClicked(D::dHnit, 2);
        QCOMPARE(pointOf(2), QStringLiteral("356100,5"));
        // Only the row with a point of its own gets the colour. An invalid QColor on row 1 means
        // that its button was never given one.
        QCOMPARE(w.newParcels->sprLodir->cellButtonColor(2, D::dHnit).rgb(), QColor(128, 255, 128).rgb());
        QVERIFY(!w.newParcels->sprLodir->cellButtonColor(1, D::dHnit).isValid());
    }

    // Leaving registers the rows' own points and logs the parcels created.
    void leaving_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("development");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("message");
        // A refused point is reported by its name number and does not stop the leaving: the log is
        // still sent. On the development server the points are skipped but the log goes out. With
        // nothing created neither is sent, although points are held.
        QTest::newRow("points and log") << on(413).status(0).text() << false << true << QString();
        QTest::newRow("point refused") << on(413).status(12).text() << false << true
                                       << "Villa 12 ekki tókst að skrá hnit fyrir landeign nr 4011250";
        QTest::newRow("development server") << QString() << true << true << QString();
        QTest::newRow("nothing created") << QString() << false << false << QString();
    }

    void leaving()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, development);
        QFETCH(bool, created);
        QFETCH(QString, message);
        WindowFixture fx(scenario + on(733).status(0));
        core::gNotandanumer = 312;
        core::gbThrounarvel = development;
        FrmStofnaLodir2& w = standalone(2, 3);
        if (created) {
            w.newParcels->sprLodir->setRowTexts(2, {QStringLiteral("L213456"), QStringLiteral("4011250")});
            w.newParcels->sprLodir->setRowTexts(3, {QStringLiteral("L213457"), QStringLiteral("4011251")});
        }
        // The note contains the field separator ";", which would shift the fields after it. It is
        // sent as a blank, and the coordinate 356000,5 as 356000.5.
        addPoint(2, QStringLiteral("356000,5"), false, QStringLiteral("við hlið;norður"));
        // This row has a name number too, so being inherited is the only reason its point is
        // missing from the requests.
        addPoint(3, QStringLiteral("356010,0"), true);
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        click(w.cmdTilbaka);
        // Both collections are gone after leaving in every case, also when a point was refused.
        // Rows left behind would turn up under the same keys in the next split.
        QVERIFY(!search::gHnitcol);
        QVERIFY(!gHeitacol);
        // One log entry covers all parcels created, their land numbers joined by commas. It comes
        // after the points.
        const Sent log{733, QStringLiteral("100345;312;;312;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                                           "L213456,L213457;RAU;0;")};
        if (!created)
            fx.expectSent({});
        else if (development)
            fx.expectSent({log});
        else
            fx.expectSent({{413, QStringLiteral("0;4011250;356000.5;401000;2;við hlið norður;;")}, log});
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().at(0).text, message);
    }

    // The close box leaves as "Til baka" once something was edited.
    void closeBoxLeaves()
    {
        WindowFixture fx(on(733).status(0));
        core::gNotandanumer = 312;
        FrmStofnaLodir2& w = standalone(2, 2);
        w.newParcels->sprLodir->setRowTexts(2, {QStringLiteral("L213456"), QStringLiteral("4011250")});
        w.newParcels->sprLodir->SetText(D::dHeinum, 2, QStringLiteral("4011250"));
        // The point window is opened and cancelled, so the window has been worked in but holds no
        // point. That is why only the log is expected and no 413.
        fx.answerer.push([](QDialog& d) { DialogAnswerer::click(d, QStringLiteral("&Hætta við")); });
        w.sprLodirButtonClicked(D::dHnit, 2);
        w.close();
        fx.expectSent({{733, QStringLiteral("100345;312;;312;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                                            "L213456;RAU;0;")}});
    }

    void screenshots()
    {
        WindowFixture fx(editorWorld() + madeBefore());
        openL100345();
        FrmStofnaLodir2& w = standalone(4, 5);
        w.setWindowTitle(QStringLiteral("Stofna landeignir úr landeign nr L100345"));
        w.newParcels->sprLodir->setRowTexts(2, {QStringLiteral("L213401"), QStringLiteral("4011245"),
                                                QStringLiteral("0000-01"), QStringLiteral("Melavegur 5A"),
                                                QStringLiteral("12"), QStringLiteral("L: Lóð"),
                                                QStringLiteral("5000"), QStringLiteral("m²")});
        w.newParcels->sprLodir->setRowTexts(
            4, {QString(), QString(), QStringLiteral("0000-01"), QStringLiteral("Melavegur 9 "),
                QStringLiteral("12"), QStringLiteral("L: Lóð"), QStringLiteral("1"), QStringLiteral("ha")});
        // The texts were written into the grid without typing, so the label is set by hand to
        // match them: 3 ha less the 1 ha of row 4. The 5000 m² of row 2 belong to a parcel made
        // before and do not count.
        w.newParcels->lblStaerd->setText(QStringLiteral("2 ha"));
        // Counting colours catches a picture that came out blank or nearly so, which saving alone
        // would not.
        QVERIFY(colourCount(w.grab().toImage(), 8) >= 8);
        saveScreenshot(w, QStringLiteral("split-window.png"));

        addName(4, QStringLiteral("Melavegur"));
        // With the designator, number and kind filled in, the dialog opens on an existing name and
        // has something to show.
        gHeitacol->Item(heitalykill(4))->Gata = QStringLiteral("10110");
        gHeitacol->Item(heitalykill(4))->Husnumer = QStringLiteral("9");
        gHeitacol->Item(heitalykill(4))->numok = QStringLiteral("1");
        fx.answerer.push([](QDialog& d) {
            QVERIFY(colourCount(d.grab().toImage(), 6) >= 6);
            saveScreenshot(d, QStringLiteral("split-name.png"));
            click(static_cast<frmHeiti2&>(d).cmdHaetta);
        });
        w.sprLodirButtonClicked(D::dHeiti, 4);

        // Without a name number the button would bring up the message checked in ownPoint instead
        // of the point window.
        w.newParcels->sprLodir->SetText(D::dHeinum, 4, QStringLiteral("4011250"));
        addPoint(4, QStringLiteral("356000,5"), false, QStringLiteral("við hlið"));
        fx.answerer.push([](QDialog& d) {
            QVERIFY(colourCount(d.grab().toImage(), 6) >= 6);
            saveScreenshot(d, QStringLiteral("split-point.png"));
            click(static_cast<search::frmHnit&>(d).cmdHaettavid);
        });
        w.sprLodirButtonClicked(D::dHnit, 4);
    }
};

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The class is declared in
// a source file, so its moc output has to be included after it.
QTEST_MAIN(TestFrmStofnaLodir2)
#include "tst_frmstofnalodir2.moc"
