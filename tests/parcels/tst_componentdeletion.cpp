/*
 * Checks what the component deletion window offers when it opens, against a scripted server
 * instead of a real one. The helper world builds the server's answers from who holds the parcel,
 * which extra rows it has and whether the user has the right. Each test loads these answers into a
 * WindowFixture, sets the user number and queues its dialog answers before calling EydaStofnhluta,
 * because the dialogs come up inside that call. A queued answer copies what the window shows into
 * local variables and then leaves by the back button. The comparisons follow once the call has
 * returned, when the window is no longer loaded.
 */
#include "core/login.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/componentdeletion.h"
#include "parcels/frmEydaStofnhl.h"
#include "core/runmodes.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using parcels::frmEydaStofnhl;

namespace {

// Unscoped so that the values pass through the data table as plain int; offers casts them back to
// Handhafi.
enum Handhafi { Laus, Eigin, Annar };

// A row is six tab-separated cells, then the text colour, the background colour and the kind of
// row, split by semicolons. The V row below thus has text colour 12 on background 14.
const QString Haus = QStringLiteral("Landeign\tHeitisnr.\tHeiti\tNotkun\tStærð\tEining;0;7;H;");
const QString Landeign = QStringLiteral("213457\t4011236\tMelavegur 3b\tEinbýlishúsalóð\t310,0\tm²;0;15;L;");
const QString VRod = QStringLiteral("Þinglýst skjal\t411-K-004471\tLóðarleigusamningur\t\t\t;12;14;V;");
const QString ERod = QStringLiteral("Matshluti 01\t\tEinbýlishús\t\t\t;15;12;E;");
const QString SendaVkr = QStringLiteral("Senda VKR til eyðingar");
const QString Tilkynna = QStringLiteral("&Tilkynna sýslum. eyðingu");
const QString EkkiHaegt = QStringLiteral("Ekki hægt að eyða þessari landeign beint úr vinnugrunni");

// What the window showed when it came up.
struct Synt {
    // The defaults are also the result when no window opens: syndur then stays false, which is
    // what offers compares with shown.
    bool syndur = false;
    bool eyda = false;
    bool tilkynna = false;
    QString texti;
    bool blSendaqta = false;
    bool VerdurAdStadfesta = false;
    QString fyrirsogn;
    QStringList skyringar;
    int linur = 0;
};

ServerScript world(Handhafi handhafi, bool v, bool e, bool rettur)
{
    // The heading and the parcel row are sent in every case, so the parcel is row 2 and an extra
    // row comes third or fourth.
    ServerScript rows = on(667, QStringLiteral("213457;")).row(Haus).row(Landeign);
    if (v)
        rows.row(VRod);
    if (e)
        rows.row(ERod);
    // A free parcel is answered with status 100 and no row; a held one with a row that starts with
    // the holder's user number.
    ServerScript holder = on(520, QStringLiteral("213457;")).status(100);
    // 312 is the number the tests give the current user, so Eigin means held by oneself; 205 is
    // somebody else.
    if (handhafi != Laus)
        holder = on(520, QStringLiteral("213457;"))
                     .row(QString::number(handhafi == Eigin ? 312 : 205) + QStringLiteral(";x;W;0;0;"));
    return rows +
           on(666, QStringLiteral("STOFNHL;E;"))
               .row(QStringLiteral("12:Röng skráning;1"))
               .row(QStringLiteral("14:Tvískráning;0")) +
           holder + on(291).row(QStringLiteral("Jón Jónsson")) +
           on(114, QStringLiteral("312;KORVALE;STADFESTA_STOFNHLUTA;L;213457;")).status(rettur ? 1 : 0);
}

// Drops the name lookups (291), so the order check in offers doesn't depend on whether or how
// often a name is fetched.
QStringList withoutNames(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (!l.startsWith(QStringLiteral("291 ")))
            out << l;
    return out;
}

} // namespace

class TestComponentDeletion : public QObject {
    Q_OBJECT
private slots:
    void offers_data()
    {
        // Deleting is offered only when the parcel has neither a V nor an E row and isn't held by
        // another user. The notice needs a V row without an E row, whoever holds the parcel; the
        // one case without a V row is "other".
        QTest::addColumn<int>("holder");
        QTest::addColumn<bool>("vRow");
        QTest::addColumn<bool>("eRow");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("deletes");
        QTest::addColumn<bool>("notice");

        // holder, V, E, right -> window, "&Eyða", notice
        QTest::newRow("free") << int(Laus) << false << false << false << true << true << false;
        QTest::newRow("free, right") << int(Laus) << false << false << true << true << true << false;
        QTest::newRow("free, V") << int(Laus) << true << false << false << true << false << true;
        QTest::newRow("free, V, right") << int(Laus) << true << false << true << true << false << true;
        QTest::newRow("free, E") << int(Laus) << false << true << false << true << false << false;
        QTest::newRow("free, E, right") << int(Laus) << false << true << true << true << false << false;
        QTest::newRow("free, V+E") << int(Laus) << true << true << false << true << false << false;
        QTest::newRow("free, V+E, right") << int(Laus) << true << true << true << true << false << false;
        QTest::newRow("own") << int(Eigin) << false << false << false << true << true << false;
        QTest::newRow("own, right") << int(Eigin) << false << false << true << true << true << false;
        QTest::newRow("own, V") << int(Eigin) << true << false << false << true << false << true;
        QTest::newRow("own, V, right") << int(Eigin) << true << false << true << true << false << true;
        QTest::newRow("own, E") << int(Eigin) << false << true << false << true << false << false;
        QTest::newRow("own, E, right") << int(Eigin) << false << true << true << true << false << false;
        QTest::newRow("own, V+E") << int(Eigin) << true << true << false << true << false << false;
        QTest::newRow("own, V+E, right") << int(Eigin) << true << true << true << true << false << false;
        // Held by another user: only a notice to the agency, and only
        // without the right and without a stopping row.
        QTest::newRow("other") << int(Annar) << false << false << false << true << false << true;
        // With the right, another user's parcel without extra rows leaves nothing to offer, so a
        // message box replaces the window.
        QTest::newRow("other, right") << int(Annar) << false << false << true << false << false << false;
        QTest::newRow("other, V") << int(Annar) << true << false << false << true << false << true;
        QTest::newRow("other, V, right") << int(Annar) << true << false << true << true << false << true;
        QTest::newRow("other, E") << int(Annar) << false << true << false << false << false << false;
        QTest::newRow("other, E, right") << int(Annar) << false << true << true << false << false << false;
        // The V row makes the window open even though the E row blocks both commands; with the E
        // row alone it doesn't open.
        QTest::newRow("other, V+E") << int(Annar) << true << true << false << true << false << false;
        QTest::newRow("other, V+E, right") << int(Annar) << true << true << true << true << false << false;
    }

    void offers()
    {
        QFETCH(int, holder);
        QFETCH(bool, vRow);
        QFETCH(bool, eRow);
        QFETCH(bool, right);
        QFETCH(bool, shown);
        QFETCH(bool, deletes);
        QFETCH(bool, notice);
        WindowFixture fx(world(Handhafi(holder), vRow, eRow, right));
        // Must be set before the window is opened: it decides whether holder 312 counts as the
        // user and is sent in request 114.
        core::gNotandanumer = 312;
        Synt synt;
        if (shown) {
            fx.answerer.push([&synt](QDialog& d) {
                auto& w = dynamic_cast<frmEydaStofnhl&>(d);
                // Read while the window is up, since isVisible is true only for a button in a
                // window that is shown.
                synt = {.syndur = true,
                        .eyda = w.butEyda->isEnabled(),
                        .tilkynna = w.butTilkSysl->isVisible(),
                        .texti = w.butTilkSysl->text(),
                        .blSendaqta = w.blSendaqta,
                        .VerdurAdStadfesta = w.VerdurAdStadfesta,
                        .fyrirsogn = w.windowTitle(),
                        .skyringar = itemTexts(w.cmbDelSkyr),
                        .linur = w.sprStofnhl->DataRowCnt()};
                DialogAnswerer::click(d, QStringLiteral("Til &baka"));
            });
        } else {
            fx.answerer.pushClick(Ok);
        }
        QCOMPARE(parcels::EydaStofnhluta(QStringLiteral("213457"), QStringLiteral("L213457")), 0);

        // The same four requests go out in this order even when the window is then not shown.
        QCOMPARE(withoutNames(fx.server.requestLines()),
                 (QStringList{"667 213457;", "666 STOFNHL;E;", "520 213457;",
                              "114 312;KORVALE;STADFESTA_STOFNHLUTA;L;213457;"}));
        // The answer to 114 is left in this global, where status 1 gives a non-zero value.
        QCOMPARE(core::gBreytingarheimild != 0, right);
        QCOMPARE(synt.syndur, shown);
        QVERIFY(!forms::loadedInstance<frmEydaStofnhl>());
        if (!shown) {
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown().at(0).text, EkkiHaegt);
            return;
        }
        // One dialog in all: the window came up without a message box before or after it.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(synt.eyda, deletes);
        QCOMPARE(synt.tilkynna, notice);
        QCOMPARE(synt.texti, right ? Tilkynna : SendaVkr);
        QCOMPARE(synt.blSendaqta, !right);
        QCOMPARE(synt.VerdurAdStadfesta, holder == Eigin);
        QCOMPARE(synt.fyrirsogn, QStringLiteral("Eyða stofnhluta L213457"));
        // The last field of each reason, the 1 or 0 after the semicolon, isn't part of the text in
        // the list.
        QCOMPARE(synt.skyringar, (QStringList{"12:Röng skráning", "14:Tvískráning"}));
        // Heading and parcel make two; with both a V and an E row the grid holds four.
        QCOMPARE(synt.linur, 2 + int(vRow) + int(eRow));
    }

    // The grid takes each row's cells, its server colours and, for a
    // heading, the shared heading colour.
    void rowsAndColours()
    {
        WindowFixture fx(world(Laus, true, false, false));
        core::gNotandanumer = 312;
        core::gSkuggalitur = 0x00C0C0C0;
        QStringList cells;
        QList<QColor> colours;
        fx.answerer.push([&](QDialog& d) {
            auto& w = dynamic_cast<frmEydaStofnhl&>(d);
            grid::SpreadGrid& g = *w.sprStofnhl;
            // GetText takes the column first and then the row, so this reads the six cells of row
            // 2, the parcel.
            for (int c = 1; c <= 6; ++c)
                cells << g.GetText(c, 2);
            // The colour calls take the row first, unlike GetText: (3, 6) is the last column of
            // the V row. Its "12;14" gives text 12 and background 14, and the parcel's "0;15"
            // gives text 0 at (2, 3).
            colours << g.cellBackColor(1, 1) << g.cellForeColor(2, 3) << g.cellBackColor(3, 6)
                    << g.cellForeColor(3, 6);
            QCOMPARE(w.landnr(), QStringLiteral("213457"));
            QCOMPARE(w.lblandnr->text(), QStringLiteral("L213457"));
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });
        parcels::EydaStofnhluta(QStringLiteral("213457"), QStringLiteral("L213457"));
        QCOMPARE(cells, (QStringList{"213457", "4011236", "Melavegur 3b", "Einbýlishúsalóð", "310,0", "m²"}));
        QCOMPARE(colours, (QList<QColor>{QColor(0xC0, 0xC0, 0xC0), grid::QBColor(0), grid::QBColor(14),
                                         grid::QBColor(12)}));
    }

    // A failed 667 still opens the window, with nothing listed and the design caption.
    void listRefused()
    {
        // The error for 667 is added after the rows from world and has to take precedence over
        // them, though it names no arguments.
        WindowFixture fx(world(Laus, false, false, false) + on(667).error(904));
        core::gNotandanumer = 312;
        QString fyrirsogn;
        // Starts at -1 so that the 0 expected below can only have been read from the grid.
        int linur = -1;
        // Answers are queued in the order the dialogs appear: first a message box about the
        // failure, then the window.
        fx.answerer.pushClick(Ok);
        fx.answerer.push([&](QDialog& d) {
            auto& w = dynamic_cast<frmEydaStofnhl&>(d);
            fyrirsogn = w.windowTitle();
            linur = w.sprStofnhl->DataRowCnt();
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });
        parcels::EydaStofnhluta(QStringLiteral("213457"), QStringLiteral("L213457"));
        // The parcel's label isn't appended to the caption here, unlike "Eyða stofnhluta L213457"
        // after a successful reading.
        QCOMPARE(fyrirsogn, QStringLiteral("Eyða stofnhluta"));
        QCOMPARE(linur, 0);
    }
};

// Supplies main with an application object, which the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestComponentDeletion)
#include "tst_componentdeletion.moc"
