#include "app/registerwindows.h"
#include "core/login.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "https/frmskjalalisti.h"
#include "parcels/frmHopur.h"
#include "parcels/parcelwindows.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "records/frmVelja.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <functional>

using properties::frmTengjaFasteign;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// The workbench's part of the sample world, with what it reads from beside it
// (any long text is stored).
QString linkingWorld()
{
    return sampleScenario(QStringLiteral("linking.txt")) + sampleScenario(QStringLiteral("move.txt")) +
           sampleScenario(QStringLiteral("property.txt")) + sampleScenario(QStringLiteral("login.txt")) +
           sampleScenario(QStringLiteral("search.txt")) + QString(on(787).status(0));
}

void signedIn()
{
    core::gNotandanumer = 312;
    core::gNotandanafn = QStringLiteral("prufa");
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = 1;
}

QStringList texts(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Text();
    return out;
}

QStringList keys(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Key();
    return out;
}

void rightClick(QAbstractItemView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rect.center());
}

QString selectedText(const grid::ListView& list)
{
    const auto rows = list.selectedItems();
    return rows.size() == 1 ? rows.first()->text(0) : QString::number(rows.size()) + QStringLiteral(" selected");
}

// Opens the workbench through its opener, by default on L100345 (unit
// 2012345, name 4011234), and runs `check` on it while it is shown; closes it after.
void openOn(WindowFixture& fx, const std::function<void(frmTengjaFasteign&)>& check,
            const QString& matseining = QStringLiteral("2012345"), const QString& landnr = QStringLiteral("100345"),
            const QString& heinum = QStringLiteral("4011234"))
{
    bool shown = false;
    fx.answerer.push([&](QDialog& d) {
        shown = true;
        auto& w = static_cast<frmTengjaFasteign&>(d);
        QCOMPARE(grid::gAdgerdargluggi, static_cast<grid::ActionWindow*>(&w));
        check(w);
        if (w.isVisible())
            click(w.cmdhaetta);
    });
    QVERIFY(forms::open(forms::keys::frmTengjaFasteign, landnr, u'L' + landnr, matseining, heinum));
    QVERIFY(shown);
    QCOMPARE(grid::gAdgerdargluggi, nullptr);
}

} // namespace

// The workbench: its load, the three lists, the left-hand parcel and the
// buttons it offers.
class TestFrmTengjaFasteign : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        properties::registerLinkingWorkbench();
        parcels::registerParcelWindows();
    }

    void loadOnTheSampleParcel()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            fx.expectSent({{879, "100345;"},
                           {706, "100345;"},
                           {537, "100345;0;100345;"},
                           {730, "100345"},
                           {726, "4011234;"},
                           {726, "4011234;"},
                           {706, "100345;"},
                           {538, "2012345;"},
                           {720, "100345;1;"},
                           {114, "312;KORVALE;NYLODTAKKI;L;0;"}});
            QCOMPARE(w.windowTitle(), QStringLiteral("Tengja matseiningar og fasteignir"));
            QCOMPARE(w.Label_FraHeiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.Label_FraSvfn->text(), QStringLiteral("Reykjavíkurborg (Vesturbær)"));
            QCOMPARE(w.Label_Heiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.intLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(w.tilLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(w.tilLandnrTag(), QStringLiteral("100345"));

            const grid::ListView& fasteignir = *w.lstvFasteignir();
            QCOMPARE(texts(fasteignir), (QStringList{"F2012345", "F2012346", "F2012350", "F2012399"}));
            QCOMPARE(fasteignir.Item(1)->Key(), QStringLiteral("K2012345"));
            QCOMPARE(fasteignir.Item(1)->Tag(), QStringLiteral("2012345"));
            QCOMPARE(fasteignir.Item(4)->SubItem(properties::FStada), QStringLiteral("Óstaðfest/Ný"));
            QCOMPARE(fasteignir.Item(1)->SubItem(properties::FStada), QStringLiteral("Staðfest"));
            QCOMPARE(selectedText(fasteignir), QStringLiteral("F2012345"));
            QCOMPARE(w.matseining, QStringLiteral("2012345"));
            QCOMPARE(w.lbmatseining->text(), QStringLiteral("Fasteign: F2012345  01  Melavegur 3"));
            QVERIFY(w.chkSynaOvirkar->isVisible());
            QCOMPARE(w.chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(1)"));
            QCOMPARE(fasteignir.selectionMode(), QAbstractItemView::ExtendedSelection);

            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            QVERIFY(w.lstvTIL().Item(1)->Bold());
            QVERIFY(!w.lstvTIL().Item(2)->Bold());
            QVERIFY(w.lstvTIL().Item(2)->Ghosted());
            QCOMPARE(w.lstvTIL().Item(2)->Tag(), QStringLiteral("2012345;2"));
            QVERIFY(!grid::hasPendingLink(w));

            QCOMPARE(w.cmbheiti->currentText(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.cmbheiti->itemText(0), QStringLiteral("Öll heiti"));
            QCOMPARE(w.cmbheiti->itemData(2).toInt(), 4011240);
            QCOMPARE(keys(*w.lstvFRA), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QCOMPARE(texts(*w.lstvFRA), (QStringList{"F2012345", "F2012345", "F0"}));
            QCOMPARE(w.lstvFRA->Item(1)->SubItem(properties::ELandnr), QStringLiteral("100345"));
            QCOMPARE(w.lstvFRA->Item(3)->SubItem(properties::EStadfang), QStringLiteral("Melavegur 3"));
            QCOMPARE(selectedText(*w.lstvFRA), QStringLiteral("F2012345"));

            QVERIFY(w.cmdAdur->isEnabled());
            QVERIFY(!w.cmdFramkvaema->isEnabled());
            QVERIFY(w.cmdSameina->isVisible());
            QVERIFY(w.cmdTengjaMarga->isHidden()); // one new property only
            QVERIFY(w.cmdNyAnUppruna->isHidden());
            QCOMPARE(w.birtLandnr(), QStringLiteral("L100345"));
            QCOMPARE(w.sveitarfelag(), QStringLiteral("Reykjavíkurborg (Vesturbær)"));

            // Ticking the box lists the inactive property.
            fx.server.clearReceived();
            click(w.chkSynaOvirkar);
            fx.expectSent({{537, "100345;0;100345;"}});
            QCOMPARE(texts(fasteignir).last(), QStringLiteral("F2012340"));
            QCOMPARE(fasteignir.Item(5)->SubItem(properties::FStada), QStringLiteral("Óvirk"));
        });
    }

    // Opened on a unit that is no property: the property of the name is
    // chosen on the right and the unit itself on the left.
    void openedOnAUnit()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(
            fx,
            [&](frmTengjaFasteign& w) {
                QCOMPARE(w.matseining, QStringLiteral("2012345"));
                QCOMPARE(selectedText(*w.lstvFasteignir()), QStringLiteral("F2012345"));
                QCOMPARE(w.lstvFRA->SelectedItem()->Key(), QStringLiteral("K2012360"));
            },
            QStringLiteral("2012360"));
    }

    // Building officers never get the inactive-properties box.
    void officersSeeNoInactiveBox()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        core::gbByggingarfulltruar = true;
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(w.chkSynaOvirkar->isHidden());
            QCOMPARE(w.chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(1)"));
            QVERIFY(w.cmdBreyta->isHidden());
            // No unit of flag 0 on the left.
            QCOMPARE(keys(*w.lstvFRA), (QStringList{"K2012345", "K2012346"}));
        });
    }

    // The look of a left-hand unit row by its flag and property.
    void unitLooks_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("officers");
        QTest::addColumn<QString>("look"); // bold, plain, hidden, or "" for not listed

        const QString one = "2012360;%1;0201;;Geymsla;Melavegur;3;%2;4011234;;F%1";
        const QString all = "2012360;%1;0201;;Geymsla;Melavegur;3;%2;4011234;F%1";
        QTest::newRow("726 flag 0") << 726 << one.arg("0", "0") << false << "bold";
        QTest::newRow("726 flag 1 with a property") << 726 << one.arg("2012345", "1") << false << "bold";
        QTest::newRow("726 flag 1 without") << 726 << one.arg("0", "1") << false << "plain";
        QTest::newRow("726 other flag") << 726 << one.arg("2012345", "2") << false << "hidden";
        QTest::newRow("726 flag 0 for officers") << 726 << one.arg("0", "0") << true << "";
        QTest::newRow("729 flag 0") << 729 << all.arg("0", "0") << false << "bold";
        QTest::newRow("729 flag 1 with a property") << 729 << all.arg("2012345", "1") << false << "bold";
        QTest::newRow("729 flag 1 without") << 729 << all.arg("0", "1") << false << "hidden";
        QTest::newRow("729 other flag") << 729 << all.arg("2012345", "3") << false << "hidden";
        QTest::newRow("729 flag 0 for officers") << 729 << all.arg("0", "0") << true << "";
    }
    void unitLooks()
    {
        QFETCH(int, request);
        QFETCH(QString, row);
        QFETCH(bool, officers);
        QFETCH(QString, look);
        const QString key = request == 726 ? QStringLiteral("4011234;") : QStringLiteral("100345;");
        // A repeated unit is skipped: the first row stays.
        WindowFixture fx(on(request, key).row(row).row(row).row("&"));
        core::gbByggingarfulltruar = officers;
        grid::ListView list;
        properties::setUpEiningar(list);
        if (request == 726)
            QVERIFY(properties::SaekjaMatseiningarLandeignar(list, "4011234", "100345", "2012345"));
        else
            properties::HeitiUpplLand(list, "100345", "2012345");
        if (look.isEmpty()) {
            QCOMPARE(list.Count(), 0);
            return;
        }
        QCOMPARE(list.Count(), 1);
        const grid::ListItem& r = *list.Item(1);
        QCOMPARE(r.Key(), QStringLiteral("K2012360"));
        const QColor base = list.palette().color(QPalette::Base);
        QCOMPARE(r.Bold(), look == u"bold");
        QCOMPARE(r.ForeColor() == base, look == u"hidden");
    }

    // The parcel typed on the left: checked, refused or listed.
    void leftParcel_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("units");

        const QStringList own{"K2012345", "K2012346", "K2012360"};
        // The refusal puts L100345 back: its names and the units of the chosen one.
        const QStringList back{"730 100345", "726 4011234;"};
        QTest::newRow("five digits do nothing") << QString(on(706, "10035;").row(";;;")) << "L10035" << QString() << QStringList{} << "L10035"
                                                << own;
        QTest::newRow("the neighbour")
            << QString() << "L100350" << QString()
            << QStringList{"882 100345;100350;", "520 100350;", "291 312;prufa;", "730 100350", "729 100350;",
                           "729 100350;", "706 100350;", "538 2012345;"}
            << "L100350" << QStringList{"K2012381", "K2012382"};
        QTest::newRow("another municipality")
            << QString(on(882, "100345;100502;").row("0;")) << "L100502"
            << "Landeign L100502 og L100345 ekki í sama sveitarfélagi og byggð"
            << QStringList{"882 100345;100502;"} + back << "L100345" << own;
        QTest::newRow("in nobody's working database")
            << QString(on(882, "100345;100347;").row("1;") + on(520, "100347;").status(100)) << "L100347"
            << "Landeign L100347 er ekki í vinnugrunni."
            << QStringList{"882 100345;100347;", "520 100347;"} + back << "L100345" << own;
        QTest::newRow("held by another user")
            << QString(on(882, "100345;100370;").row("1;") + on(291, "105;prufa;").row("Gestur")) << "L100370"
            << "Notandi Gestur er með eignina í vinnugrunn"
            << QStringList{"882 100345;100370;", "520 100370;", "291 105;prufa;", "291 105;prufa;"} + back
            << "L100345" << own;
        QTest::newRow("its own number") << QString() << "L100345" << QString()
                                        << QStringList{"730 100345", "726 4011234;"} << "L100345" << own;
    }
    void leftParcel()
    {
        QFETCH(QString, script);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        QFETCH(QString, after);
        QFETCH(QStringList, units);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            type(w.tilLandnr, typed);
            QCOMPARE(fx.server.requestLines(), sent);
            if (!message.isEmpty())
                QCOMPARE(fx.answerer.shown().last().text, message);
            QCOMPARE(w.tilLandnr->text(), after);
            QCOMPARE(keys(*w.lstvFRA), units);
        });
    }

    // What the window offers after its property list loaded.
    void offers_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("write");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("message");

        const QString own = "1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345";
        const QString own2 = "0;2012346;01;Melavegur 3;1;1;4011234;100345;L100345;F2012346";
        const QString own3 = "0;2012347;01;Melavegur 3;1;1;4011234;100345;L100345;F2012347";
        const QString other = "1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381";
        const auto list = [](const QStringList& rows) {
            ServerScript s = on(537, "100345;0;100345;");
            for (const QString& r : rows)
                s.row(r);
            return QString(s.row("&&&&"));
        };
        QTest::newRow("empty list") << list({}) << 1 << QStringList{} << QStringList{}
                                    << QStringList{"cmdSameina", "cmdTengjaMarga"} << QString();
        QTest::newRow("a farm of own properties")
            << QString(list({own, own2}) + on(879, "100345;").row("J")) << 1 << QStringList{"F2012345", "F2012346"}
            << QStringList{"cmdSameinaJ", "cmdSameina", "cmdvottord"} << QStringList{"cmdNyFasteign", "cmdTengjaMarga"}
            << QString();
        QTest::newRow("new properties of a plot") << list({own, own2, own3}) << 1
                                                  << QStringList{"F2012345", "F2012346", "F2012347"}
                                                  << QStringList{"cmdTengjaMarga", "cmdNyFasteign"}
                                                  << QStringList{"cmdSameinaJ"} << QString();
        QTest::newRow("a property of another parcel")
            << QString(list({own, other}) + on(879, "100345;").row("J")) << 1 << QStringList{"F2012345", "F2012381"}
            << QStringList{"cmdNyFasteign", "cmdSameina"} << QStringList{"cmdvottord", "cmdSameinaJ"} << QString();
        QTest::newRow("a number twice") << list({own, own2, own}) << 1 << QStringList{"F2012345", "F2012346"}
                                        << QStringList{} << QStringList{"cmdSameina"}
                                        << "Villa við að sækja lista yfir fasteignir fasteignanúmer F2012345 "
                                           "kemur tvisvar fyrir";
        QTest::newRow("viewing another's database")
            << list({own, own2}) << 0 << QStringList{"F2012345", "F2012346"} << QStringList{}
            << QStringList{"cmdSameina", "cmdTengjaMarga", "cmdSameinaJ"} << QString();
    }
    void offers()
    {
        QFETCH(QString, script);
        QFETCH(int, write);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, message);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        core::gSkrifheimild = write;
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        openOn(fx, [&](frmTengjaFasteign& w) {
            QCOMPARE(texts(*w.lstvFasteignir()), listed);
            for (const QString& name : shown)
                QVERIFY2(w.findChild<QPushButton*>(name)->isVisible(), qPrintable(name));
            for (const QString& name : hidden)
                QVERIFY2(w.findChild<QPushButton*>(name)->isHidden(), qPrintable(name));
            if (!message.isEmpty())
                QCOMPARE(fx.answerer.shown().first().text, message);
            if (listed.isEmpty())
                QVERIFY(!w.cmdBreyta->isEnabled());
            if (write == 0) {
                // The search and the earlier work are inert.
                fx.server.clearReceived();
                click(w.cmdFinnaLandnr);
                click(w.cmdAdur);
                QCOMPARE(fx.server.requestLines(), QStringList{});
                QVERIFY(!w.cmdNyFasteign->isEnabled());
            }
        });
    }

    // The search over the window: after it the working database is chosen
    // again and the left-hand parcel's names and units are read.
    void searchButton()
    {
        WindowFixture fx(linkingWorld() + on(109, "1").status(0));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            QString searchForm;
            fx.answerer.push([&](QDialog& leit) {
                searchForm = leit.objectName();
                leit.reject();
            });
            fx.server.clearReceived();
            click(w.cmdFinnaLandnr);
            QCOMPARE(searchForm, QStringLiteral("frmLeit2"));
            const QStringList sent = fx.server.requestLines();
            QVERIFY2(sent.contains(QStringLiteral("109 1")), qPrintable(sent.join(u'|')));
            QCOMPARE(sent.mid(sent.indexOf(QStringLiteral("109 1")) + 1),
                     (QStringList{"730 100345", "726 4011234;"}));
            QVERIFY(w.isVisible());
        });
    }

    // Whether a property has linked units (the merge asks it).
    void hasLinkedUnits()
    {
        WindowFixture fx(linkingWorld());
        QVERIFY(properties::HefurTengdarMatseiningar(QStringLiteral("2012345")));
        QVERIFY(!properties::HefurTengdarMatseiningar(QStringLiteral("2012346")));
        fx.expectSent({{538, "2012345;"}, {538, "2012346;"}});
    }

    // The earlier work of the group: a take-back reloads the lists.
    void earlierWorkReloads()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            fx.server.clearReceived();
            fx.answerer.push([&](QDialog& hopur) {
                QCOMPARE(forms::instance<parcels::frmHopur>().Hamur, 2);
                grid::gAdgerdargluggi->setBreytt(true);
                hopur.reject();
            });
            click(w.cmdAdur);
            QStringList sent = fx.server.requestLines();
            sent.removeAll(QStringLiteral("720 100345;1;"));
            QCOMPARE(sent, (QStringList{"726 4011234;", "537 100345;0;100345;", "538 2012345;"}));
        });
    }

    // "Til baka" with pending rows closes without asking; the window keeps
    // its least size; a chosen name is reloaded by its own number.
    void backSizeAndChosenName()
    {
        WindowFixture fx(linkingWorld() + on(706, "10034;").row(";;;"));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            w.resize(10, 10);
            QCOMPARE(w.width(), forms::twipsToPixelsX(15315, &w));
            QCOMPARE(w.height(), forms::twipsToPixelsY(8715, &w));

            // The names list holds the opener's name; choosing another one
            // and leaving the field changed lists that name.
            w.cmbheiti->setCurrentIndex(2);
            w.cmbheitiClick();
            QCOMPARE(keys(*w.lstvFRA), QStringList{"K2012350"});
            fx.server.clearReceived();
            type(w.tilLandnr, QStringLiteral("L10034"));
            w.cmdhaetta->setFocus();
            QCOMPARE(fx.server.requestLines().first(), QStringLiteral("726 4011240;"));

            grid::ListItem* pending = grid::ListView::MakeItem(QStringLiteral("K2012360"), QStringLiteral("2012360"));
            w.lstvTIL().AddItems({pending});
            QVERIFY(grid::hasPendingLink(w));
            fx.server.clearReceived();
            click(w.cmdhaetta);
            QVERIFY(!w.isVisible());
            QCOMPARE(fx.server.requestLines(), QStringList{});
        });
    }

    // Composing on F2012350: a unit of its own property cannot be moved; a
    // sub-unit of F2012345 and a unit of no property wait in the link list
    // without a request; an undo puts each back with its look; choosing
    // another property drops what waits.
    void composeAndUndo()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            grid::ListView& fra = *w.lstvFRA;
            const auto move = [&](const QString& key) {
                click(&fra, fra.Item(key)->Index() - 1);
                click(w.cmdBaetaVid);
            };
            fx.server.clearReceived();
            click(&fra, 0); // 2012345, the chosen property's own main unit
            QVERIFY(!w.cmdBaetaVid->isEnabled());
            doubleClick(&fra, 0);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));

            click(w.m_lstvFasteignir, 2);
            QCOMPARE(w.matseining, QStringLiteral("2012350"));
            QCOMPARE(keys(til), QStringList{"K2012350"});
            fx.server.clearReceived();
            move(QStringLiteral("K2012346"));
            move(QStringLiteral("K2012360"));
            QCOMPARE(fx.server.requestLines(), QStringList{});
            QCOMPARE(keys(til), (QStringList{"K2012350", "K2012346", "K2012360"}));
            const grid::ListItem& bid = *til.Item(2);
            QCOMPARE(bid.Text(), QStringLiteral("2012346"));
            QCOMPARE(bid.Tag(), QStringLiteral("2012345;2"));
            QCOMPARE(bid.SubItem(properties::TStadsetn), QStringLiteral("01 01 02"));
            QCOMPARE(grid::targetRowState(bid), grid::TargetRowState::None);
            QVERIFY(!bid.Bold() && !bid.Ghosted());
            QCOMPARE(keys(fra), QStringList{"K2012345"});
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("&Hætta við"));
            QVERIFY(w.cmdFramkvaema->isEnabled());

            // Back again: the sub-unit hidden as before, the unit of no
            // property bold as before.
            click(&til, 2);
            QCOMPARE(w.cmdTakaAf->text(), QStringLiteral("<<"));
            click(w.cmdTakaAf);
            click(&til, 1);
            click(w.cmdTakaAf);
            QCOMPARE(keys(til), QStringList{"K2012350"});
            QCOMPARE(fra.Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F2012345"));
            QVERIFY(!fra.Item(QStringLiteral("K2012346"))->Bold());
            QCOMPARE(fra.Item(QStringLiteral("K2012360"))->Text(), QStringLiteral("F0"));
            QVERIFY(fra.Item(QStringLiteral("K2012360"))->Bold());
            QCOMPARE(fx.server.requestLines(), QStringList{});

            move(QStringLiteral("K2012360"));
            click(w.m_lstvFasteignir, 0);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));
            QCOMPARE(keys(fra), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            QVERIFY(!w.cmdFramkvaema->isEnabled());
        });
    }

    // Moving the main unit of another property merges that property into
    // the chosen one at once.
    void mergeByMove_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");

        const QString question = QStringLiteral("Er ætlunin að sameina fasteign F2012350 við F2012345");
        const QStringList merged{"787 1;8;2012350#;", "199 2012345;312;", "537 100345;0;100345;", "538 2012345;"};
        QTest::newRow("yes") << QString() << "K2012350" << Yes << question << merged;
        QTest::newRow("no") << QString() << "K2012350" << No << question << QStringList{};
        QTest::newRow("a new property") << QString(on(729, "100345;")
                                                       .row("2012399;2012399;03;;Íbúð;Melavegur;3;1;4011234;F2012399")
                                                       .row("&"))
                                        << "K2012399" << Yes
                                        << "Ekki hægt að sameina óstaðfesta nýja fasteign (F2012399) við aðra"
                                        << QStringList{};
        QTest::newRow("refused") << QString(on(199, "2012345;312;").status(5)) << "K2012350" << Yes
                                 << "Ekki tókst að sameina eignir" << merged.mid(0, 2);
    }
    void mergeByMove()
    {
        QFETCH(QString, script);
        QFETCH(QString, unit);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            w.cmbheiti->setCurrentIndex(0); // every name
            w.cmbheitiClick();
            grid::ListView& fra = *w.lstvFRA;
            fx.server.clearReceived();
            const QString question = QStringLiteral("Er ætlunin að sameina fasteign ");
            fx.answerer.pushClick(answer);
            if (!message.startsWith(question))
                fx.answerer.pushClick(Ok);
            doubleClick(&fra, fra.Item(unit)->Index() - 1);
            QVERIFY(fx.answerer.shown().at(1).text.startsWith(question));
            QCOMPARE(fx.answerer.shown().last().text, message);
            const QStringList lines = fx.server.requestLines();
            QCOMPARE(lines.mid(0, sent.size()), sent);
            if (sent.isEmpty() || sent.size() == 2)
                QCOMPARE(lines.size(), sent.size());
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            QVERIFY(!grid::hasPendingLink(w));
        });
    }

    // 27 moves are taken between executions; the 28th is refused, and one
    // undo frees a place.
    void mostMovesAtOnce()
    {
        ServerScript units = on(726, "4011234;");
        for (int i = 1; i <= 28; ++i)
            units.row(QStringLiteral("20130%1;2012399;0%1;;Geymsla;Melavegur;3;2;4011234;;F2012399").arg(i, 2, 10, QChar(u'0')));
        WindowFixture fx(linkingWorld() + QString(units.row("&")));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            fx.server.clearReceived();
            for (int i = 0; i < 27; ++i) {
                click(w.lstvFRA, 0);
                click(w.cmdBaetaVid);
            }
            QCOMPARE(til.Count(), 2 + 27);
            fx.answerer.pushClick(Ok);
            click(w.lstvFRA, 0);
            click(w.cmdBaetaVid);
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Ekki hægt að tengja fleiri í einu, framkvæmið þær sem eru komnar áður fleirum "
                                    "er bætt við"));
            QCOMPARE(til.Count(), 2 + 27);
            QCOMPARE(w.lstvFRA->Count(), 1);
            QVERIFY(w.cmdFramkvaema->isEnabled());

            click(&til, 2);
            click(w.cmdTakaAf);
            QCOMPARE(w.lstvFRA->Count(), 2);
            click(w.lstvFRA, 0);
            click(w.cmdBaetaVid);
            QCOMPARE(til.Count(), 2 + 27);
            QCOMPARE(fx.server.requestLines(), QStringList{});
        });
    }

    // "0<" takes a linked unit off its property on the server; refused while
    // links wait; a failed take-off keeps the line.
    void takeOff_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("leftText");

        QTest::newRow("taken off") << QString() << false << QStringList{"K2012345"} << QString() << "F0";
        QTest::newRow("links waiting")
            << QString() << true << QStringList{"K2012345", "K2012346", "K2012360"}
            << "Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst" << QString();
        QTest::newRow("refused") << QString(on(883, "2012346;").status(3)) << false
                                 << QStringList{"K2012345", "K2012346"} << QString() << "F2012345";
    }
    void takeOff()
    {
        QFETCH(QString, script);
        QFETCH(bool, pending);
        QFETCH(QStringList, linked);
        QFETCH(QString, message);
        QFETCH(QString, leftText);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            if (pending) {
                click(w.lstvFRA, 2);
                click(w.cmdBaetaVid);
            }
            click(&til, 1);
            QCOMPARE(w.cmdTakaAf->text(), QStringLiteral("0<"));
            QCOMPARE(w.cmdTakaAf->toolTip(), QStringLiteral("Aftengir matseiningu"));
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            click(w.cmdTakaAf);
            QCOMPARE(keys(til), linked);
            if (!message.isEmpty()) {
                QCOMPARE(fx.answerer.shown().last().text, message);
                QCOMPARE(fx.server.requestLines(), QStringList{});
                return;
            }
            QCOMPARE(fx.server.requestLines().mid(0, 2), (QStringList{"883 2012346;", "726 4011234;"}));
            QCOMPARE(w.lstvFRA->Item(QStringLiteral("K2012346"))->Text(), leftText);
            QVERIFY(!w.cmdTakaAf->isEnabled());
        });
    }

    // A sub-unit cannot go back while the main unit of its former property
    // waits too; the main unit first can.
    void undoMainUnitFirst()
    {
        WindowFixture fx(linkingWorld() + on(726, "4011234;")
                                              .row("2012370;2012398;0301;;Íbúð;Melavegur;3;1;4011234;;F0")
                                              .row("2012371;2012398;0302;;Geymsla;Melavegur;3;2;4011234;;F0")
                                              .row("&"));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            for (int i = 0; i < 2; ++i) {
                click(w.lstvFRA, 0);
                click(w.cmdBaetaVid);
            }
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346", "K2012370", "K2012371"}));
            fx.answerer.pushClick(Ok);
            click(&til, 3);
            click(w.cmdTakaAf);
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Ekki hægt að færa undireign(2012371) til baka án þessa að færa "
                                    "aðaleign(2012398) líka til baka"));
            QCOMPARE(til.Count(), 4);
            click(&til, 2);
            click(w.cmdTakaAf);
            click(&til, 2);
            click(w.cmdTakaAf);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));
            QCOMPARE(keys(*w.lstvFRA), (QStringList{"K2012370", "K2012371"}));
            QVERIFY(w.lstvFRA->Item(1)->Bold());
            QCOMPARE(fx.answerer.shown().size(), 2); // the window and the refusal
        });
    }

    // The right-click menu of a property: which items it shows.
    void propertyMenu_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("write");
        QTest::addColumn<QStringList>("shown");

        const QString farm = on(879, "100345;").row("J");
        const QString noRight = on(114, "312;KORVALE;NYLODTAKKI;L;0;").status(0);
        const QStringList always{"Breyta fasteign", "Skoða þinglýst skjöl", "Skoða uppruna"};
        const auto with = [&](const QStringList& more) { return QStringList(always) << more; };
        QTest::newRow("confirmed") << QString() << 0 << 1 << with({"Sameina fasteignir"});
        QTest::newRow("new") << QString() << 3 << 1
                             << with({"Sameina fasteignir", "Óvirkja fasteign", "Stilla uppruna"});
        QTest::newRow("new, read only, with the right")
            << QString() << 3 << 0 << with({"Óvirkja fasteign", "Stilla uppruna"});
        QTest::newRow("new, read only, without it") << noRight << 3 << 0 << with({"Stilla uppruna"});
        QTest::newRow("new on a farm") << farm << 3 << 1 << with({"Óvirkja fasteign"});
        QTest::newRow("new on a farm, without the right") << QString(farm + noRight) << 3 << 1 << always;
        QTest::newRow("of another parcel")
            << QString(on(537, "100345;0;100345;")
                           .row("1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381")
                           .row("&&&&"))
            << 0 << 1 << QStringList{};
    }
    void propertyMenu()
    {
        QFETCH(QString, script);
        QFETCH(int, row);
        QFETCH(int, write);
        QFETCH(QStringList, shown);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        core::gSkrifheimild = write;
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.m_lstvFasteignir, row);
            rightClick(w.m_lstvFasteignir, row);
            QCOMPARE(w.mnuBreyta->isVisible(), !shown.isEmpty());
            if (shown.isEmpty())
                return;
            QStringList visible;
            for (const QAction* a : w.mnuBreyta->actions())
                if (a->isVisible())
                    visible << a->text();
            visible.sort();
            shown.sort();
            QCOMPARE(visible, shown);
            w.mnuBreyta->close();
        });
    }

    // "Skoða þinglýst skjöl" on a property: its registered documents (891
    // "<number>;F") in a list shown modally (the answerer gets it) over the
    // workbench, with the "Fasteign"
    // column; without a selected property only a message.
    void registeredDocuments()
    {
        WindowFixture fx(linkingWorld() + sampleScenario(QStringLiteral("documents.txt")));
        signedIn();
        https::registerDocumentListWindow();
        openOn(fx, [&](frmTengjaFasteign& w) {
            w.m_lstvFasteignir->clearSelection();
            fx.answerer.pushClick(Ok);
            w.mnuskodaskannad->trigger();
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Veldu fasteign til að skoða skönnuð skjöl"));
            QVERIFY(!fx.server.requestLines().contains(QStringLiteral("891 2012345;F")));

            // Modal as the program shows it (the answerer only shows it).
            w.hide();
            w.setModal(true);
            w.show();
            bool listed = false;
            fx.answerer.push([&](QDialog& d) {
                listed = true;
                auto* listi = qobject_cast<https::frmskjalalisti*>(&d);
                QVERIFY(listi);
                QCOMPARE(listi->parentWidget(), &w);
                QCOMPARE(listi->lstListi->Count(), 2);
                QVERIFY(listi->lstListi->ColumnHeaderAt(4).Width > 0);
                click(listi->cmdTilBaka);
            });
            click(w.m_lstvFasteignir, 0);
            rightClick(w.m_lstvFasteignir, 0);
            QVERIFY(w.mnuBreyta->isVisible() && w.mnuskodaskannad->isEnabled());
            QTest::mouseClick(w.mnuBreyta, Qt::LeftButton, {},
                              w.mnuBreyta->actionGeometry(w.mnuskodaskannad).center());
            QVERIFY(listed);
            QVERIFY(fx.server.requestLines().contains(QStringLiteral("891 2012345;F")));
        });
    }

    // The menus of the units: a unit of no property offers a property of
    // its own, a linked unit to become the main unit; neither without the
    // right to change the database.
    void unitMenus_data()
    {
        QTest::addColumn<int>("write");
        QTest::newRow("may change") << 1;
        QTest::newRow("read only") << 0;
    }
    void unitMenus()
    {
        QFETCH(int, write);
        WindowFixture fx(linkingWorld());
        signedIn();
        core::gSkrifheimild = write;
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.lstvFRA, 2);
            rightClick(w.lstvFRA, 2);
            QCOMPARE(w.mnuStofna->isVisible(), write != 0);
            if (write) {
                QCOMPARE(w.mnuStofnaFast->text(),
                         QStringLiteral("Stofna fasteign fyrir (2012360 - 0201 - Geymsla) og breyta í aðaleign"));
                w.mnuStofna->close();
            }
            rightClick(w.lstvFRA, 1); // a unit of a property
            QVERIFY(!w.mnuStofna->isVisible());
            rightClick(&w.lstvTIL(), 1);
            QCOMPARE(w.mnuadaleign->isVisible(), write != 0);
            if (write) {
                QCOMPARE(w.mnuBreyaIadal->text(), QStringLiteral("Breyta 2012346 í aðaleign"));
                w.mnuadaleign->close();
            }
        });
    }

    // "Sameina allar" merges every property of the farm into its own record
    // (marked "00"); with two such records, or none, it is refused.
    void mergeFarm_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");

        const QString question = QStringLiteral("Sameina fasteign F2100001\nF2100002\n Við F2100000");
        const QStringList merged{"787 1;16;2100001#2100002#;", "199 2100000;312;", "537 100502;0;100502;",
                                 "538 2100000;"};
        const auto list = [](const QString& second) {
            return QString(on(537, "100502;0;100502;")
                               .row("1;2100000;00;Esjuberg I;1;1;4012001;100502;L100502;F2100000")
                               .row("1;2100001;" + second + ";Esjuberg I;1;1;4012001;100502;L100502;F2100001")
                               .row("1;2100002;00;Esjuberg I;1;1;4012001;100502;L100502;F2100002")
                               .row("&&&&"));
        };
        QTest::newRow("merged") << QString() << Ok << question << merged;
        QTest::newRow("cancelled") << QString() << QStringLiteral("Hætta við") << question << QStringList{};
        QTest::newRow("refused") << QString(on(199, "2100000;312;").status(4)) << Ok
                                 << "Ekki tókst að sameina eignir" << merged.mid(0, 2);
        QTest::newRow("two of the farm's own")
            << list("01") << QString()
            << "Athugið að ekki er hægt að nota þessa aðferð ef fleiri en ein fasteign er merkt með 00.  Breytið "
               "merkingu á þeirri sem er ekki jarðarfærsla þessarar jarðar."
            << QStringList{};
        QTest::newRow("none of the farm's own")
            << QString(on(537, "100502;0;100502;")
                           .row("1;2100001;01;Esjuberg I;1;1;4012001;100502;L100502;F2100001")
                           .row("1;2100002;02;Esjuberg I;1;1;4012001;100502;L100502;F2100002")
                           .row("&&&&"))
            << QString() << "Athugið að ekki er hægt að nota þessa aðferð nema ein fasteign sé merkt með 00."
            << QStringList{};
    }
    void mergeFarm()
    {
        QFETCH(QString, script);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(
            fx,
            [&](frmTengjaFasteign& w) {
                QVERIFY(w.cmdSameinaJ->isVisible());
                fx.server.clearReceived();
                fx.answerer.pushClick(answer.isEmpty() ? Ok : answer);
                if (sent.size() == 2)
                    fx.answerer.pushClick(Ok);
                click(w.cmdSameinaJ);
                QCOMPARE(fx.answerer.shown().last().text, message);
                const QStringList lines = fx.server.requestLines();
                QCOMPARE(lines.mid(0, sent.size()), sent);
                if (sent.size() < 3)
                    QCOMPARE(lines.size(), sent.size());
                else
                    QCOMPARE(w.matseining, QStringLiteral("2100000"));
            },
            QStringLiteral("2100001"), QStringLiteral("100502"), QStringLiteral("4012001"));
    }

    // "Sameina fasteignir" on the selected properties: into the one marked
    // "00", or the one the user picks; refusals send nothing.
    void mergeSelected_data()
    {
        QTest::addColumn<QStringList>("properties"); // state;number;marking
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("picked"); // none: no picker expected
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        const QStringList withOwn{"1;2012345;00", "1;2012346;01", "1;2012347;02"};
        const QStringList plain{"1;2012346;01", "1;2012347;02", "1;2012348;03"};
        const QStringList merged{"787 1;20;2012346,0#2012347,0#;", "199 99;312;", "537 100345;0;100345;",
                                 "538 2012345;"};
        const QString one = QStringLiteral("Veljið tvær eða fleiri fasteignir til að sameina. Haldið niðri ctrl "
                                           "eða shift meðan smellt er á fasteignir til að velja fleiri en eina");
        QTest::newRow("into the farm's own record")
            << withOwn << QList<int>{1, 2} << QList<int>{} << QString()
            << QStringList{"Sameina fasteignir F2012346\nF2012347\n Við F2012345"} << merged;
        QTest::newRow("too many owners")
            << withOwn << QList<int>{1, 2} << QList<int>{} << QString(on(199, "99;312;").status(99))
            << QStringList{"Sameina fasteignir F2012346\nF2012347\n Við F2012345",
                           "Ekki tókst að sameina eignir of margir eigendur"}
            << merged.mid(0, 2);
        QTest::newRow("the one picked remains")
            << plain << QList<int>{0, 1} << QList<int>{1} << QString()
            << QStringList{"Sameina fasteignir F2012346\n Við F2012347"}
            << QStringList{"538 2012346;", "787 1;20;2012346,0#2012347,1#;", "199 99;312;", "537 100345;0;100345;",
                           "538 2012347;"};
        QTest::newRow("a merged one still has units")
            << plain << QList<int>{0, 1} << QList<int>{1} << QString(on(538, "2012346;").row("2012346;01;Íbúð;x;100345;1;2012346").row("&"))
            << QStringList{"Fasteign F2012346 er ennþá með matseiningar, ráðstafið áður en sameining er framkvæmd"}
            << QStringList{"538 2012346;"};
        QTest::newRow("none selected") << withOwn << QList<int>{} << QList<int>{} << QString() << QStringList{one}
                                       << QStringList{};
        QTest::newRow("one selected") << withOwn << QList<int>{1} << QList<int>{} << QString() << QStringList{one}
                                      << QStringList{};
        QTest::newRow("an inactive among two")
            << QStringList{"1;2012346;01", "2;2012347;02"} << QList<int>{0, 1} << QList<int>{} << QString()
            << QStringList{"Ekki hægt að sameina óvirkar fasteignir"} << QStringList{};
        QTest::newRow("two new") << QStringList{"0;2012346;01", "0;2012347;02"} << QList<int>{0, 1} << QList<int>{}
                                 << QString() << QStringList{"Ekki hægt að sameina óstaðfestar fasteignir"}
                                 << QStringList{};
        QTest::newRow("a new one merged away")
            << QStringList{"1;2012345;00", "0;2012346;01"} << QList<int>{0, 1} << QList<int>{} << QString()
            << QStringList{"Sameina fasteignir F2012346\n Við F2012345",
                           "Ekki hægt að sameina óstaðfesta nýja fasteign (F2012346) við aðra"}
            << QStringList{};
    }
    void mergeSelected()
    {
        QFETCH(QStringList, properties);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, picked);
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        ServerScript list = on(537, "100345;0;100345;");
        for (const QString& p : properties) {
            const QStringList f = p.split(u';');
            list.row(f[0] + u';' + f[1] + u';' + f[2] + ";Melavegur 3;1;1;4011234;100345;L100345;F" + f[1]);
        }
        WindowFixture fx(linkingWorld() + QString(list.row("&&&&")) + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fasteignir = *w.m_lstvFasteignir;
            if (w.chkSynaOvirkar->isVisible())
                click(w.chkSynaOvirkar); // the inactive ones listed too
            fasteignir.clearSelection();
            for (int row : selected)
                fasteignir.Item(row + 1)->setSelected(true);
            QString pickerTitle;
            if (!picked.isEmpty())
                fx.answerer.push([&](QDialog& d) {
                    auto& velja = static_cast<records::frmVelja&>(d);
                    pickerTitle = velja.windowTitle();
                    QCOMPARE(velja.lstListi->topLevelItemCount(), int(selected.size()));
                    for (int row : picked)
                        velja.lstListi->topLevelItem(row)->setSelected(true);
                    click(velja.cmdVelja);
                });
            for (int i = 0; i < messages.size(); ++i)
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            click(w.cmdSameina);
            if (!picked.isEmpty())
                QCOMPARE(pickerTitle, records::frmVelja::sameiningarfyrirsogn());
            QStringList shown;
            for (const auto& d : fx.answerer.shown().mid(picked.isEmpty() ? 1 : 2))
                shown << d.text;
            QCOMPARE(shown, messages);
            const QStringList lines = fx.server.requestLines();
            QCOMPARE(lines.mid(0, sent.size()), sent);
            if (sent.size() < 4)
                QCOMPARE(lines.size(), sent.size());
            else // the remaining property is chosen and its units shown
                QCOMPARE(QStringLiteral("538 ") + w.matseining + u';', sent.last());
        });
    }

    // Keypad + and - change a list's font by 2 points, never to 0; a column
    // heading sorts the properties, the other way round on each click.
    void fontKeysAndSorting()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fra = *w.lstvFRA;
            const int size = fra.font().pointSize();
            press(&fra, Qt::Key_Plus, Qt::KeypadModifier);
            QCOMPARE(fra.font().pointSize(), size + 2);
            press(&fra, Qt::Key_Plus);
            QCOMPARE(fra.font().pointSize(), size + 2);
            for (int i = 0; i < 20; ++i)
                press(&fra, Qt::Key_Minus, Qt::KeypadModifier);
            QCOMPARE(fra.font().pointSize(), (size + 2) % 2 == 0 ? 2 : 1);

            w.lstvFasteignirColumnClick(2); // Merking
            QCOMPARE(texts(*w.lstvFasteignir()).first(), QStringLiteral("F2012399"));
            w.lstvFasteignirColumnClick(2);
            QCOMPARE(texts(*w.lstvFasteignir()).last(), QStringLiteral("F2012399"));
        });
    }

    // The sample user's road: the client against the whole sample world with
    // every window registered; the workbench opened through its opener as
    // the connection-records window opens it, then the neighbour typed in.
    void sampleRoad()
    {
        app::registerAllWindows();
        SampleClient client;
        QVERIFY(client.start());
        bool shown = false;
        client.answerer.push([&](QDialog& d) {
            shown = true;
            auto& w = static_cast<frmTengjaFasteign&>(d);
            QCOMPARE(texts(*w.lstvFasteignir()), (QStringList{"F2012345", "F2012346", "F2012350", "F2012399"}));
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            QCOMPARE(keys(*w.lstvFRA), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QTest::qWait(20);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign.png"));
            QVERIFY(colourCount(w.grab().toImage(), 9) > 8);

            // 2012346 taken off F2012345 belongs to no property from then
            // on; moved onto F2012350 it waits there until cancelled.
            click(&w.lstvTIL(), 1);
            click(w.cmdTakaAf);
            QCOMPARE(texts(w.lstvTIL()), QStringList{"2012345"});
            QCOMPARE(w.lstvFRA->Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F0"));
            click(w.m_lstvFasteignir, 2);
            click(w.lstvFRA, w.lstvFRA->Item(QStringLiteral("K2012346"))->Index() - 1);
            click(w.cmdBaetaVid);
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012350", "2012346"}));
            QTest::qWait(20);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-pending.png"));
            QVERIFY(colourCount(w.grab().toImage(), 9) > 8);
            click(w.cmdhaetta);
            QCOMPARE(texts(w.lstvTIL()), QStringList{"2012350"});

            type(w.tilLandnr, QStringLiteral("L100350"));
            QCOMPARE(w.Label_Heiti->text(), QStringLiteral("Melavegur 5"));
            QCOMPARE(w.cmbheiti->currentText(), QStringLiteral("Öll heiti"));
            QCOMPARE(texts(*w.lstvFRA), (QStringList{"F2012381", "F2012382"}));
            QVERIFY(w.lstvFRA->Item(1)->Bold());
            QTest::qWait(20);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-neighbour.png"));
            click(w.cmdhaetta);
        });
        QVERIFY(forms::open(forms::keys::frmTengjaFasteign, QStringLiteral("100345"), QStringLiteral("L100345"),
                            QStringLiteral("2012345"), QStringLiteral("4011234")));
        QVERIFY(shown);
        QCOMPARE(client.answerer.unexpectedCount(), 0);
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestFrmTengjaFasteign)
#include "tst_frmtengjafasteign.moc"
