#include "core/mainlink.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/FrmStofnaLodir2grid.h"
#include "parcels/frmHopur.h"
#include "parcels/frmSamruni.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "search/frmLeit.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmAdferd.h"
#include "valuation/frmByggSkjol.h"
#include "valuation/frmEydaMhl.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmUppgj.h"
#include "valuation/frmVMhl.h"
#include "valuation/frmfluttmats.h"
#include "valuation/movelists.h"
#include "valuation/moveplanpanel.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <optional>

// The README's roads that save something, walked from the login through the
// real menus against the whole sample world: after each save the list the
// user looks at shows the saved row, and the save's message stands in the
// status panel.
namespace {

const QString Ja = QStringLiteral("&Já");

QString status()
{
    return core::mainWindowLink().statusText();
}

// The valuation-part numbers the hub lists.
QStringList parts(const valuation::frmVMhl& hub)
{
    QStringList out;
    for (int r = 1; r <= hub.sprVMhl->MaxRows(); ++r)
        if (const QString mhl = hub.sprVMhl->GetText(valuation::colMhlnr, r).trimmed(); !mhl.isEmpty())
            out << mhl;
    return out;
}

// Clicks the hub's row of part `mhl`, or its empty last row when `mhl` is
// empty; false when there is no such row.
bool chooseRow(valuation::frmVMhl& hub, const QString& mhl)
{
    for (int r = 1; r <= hub.sprVMhl->MaxRows(); ++r)
        if (hub.sprVMhl->GetText(valuation::colMhlnr, r).trimmed() == mhl) {
            QTest::mouseClick(hub.sprVMhl->viewport(), Qt::LeftButton, {}, cellCentre(*hub.sprVMhl, r, 2));
            return hub.sprVMhl->ActiveRow() == r;
        }
    return false;
}

QStringList texts(const grid::ListView& list, int column = 0)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->SubItem(column);
    return out;
}

int itemRow(const grid::ListView& list, const QString& text)
{
    for (int i = 1; i <= list.Count(); ++i)
        if (list.Item(i)->Text() == text)
            return i - 1;
    return -1;
}

// The spaces of a registration table's grid: space and use of each row.
QStringList spaces(const grid::SpreadGrid& g)
{
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (const QString rymi = g.GetText(2, r).trimmed(); !rymi.isEmpty())
            out << rymi + u' ' + g.GetText(3, r).trimmed();
    return out;
}

// The registration table of part 02 of Melavegur 5 from its hub, once it shows.
regtable::frmNyRein* openTable(valuation::frmVMhl& hub)
{
    click(hub.butSkra);
    regtable::frmNyRein* w = nullptr;
    return QTest::qWaitFor([&w] { return (w = forms::loadedInstance<regtable::frmNyRein>()) && w->isVisible(); })
               ? w
               : nullptr;
}

// The base-record window once it shows.
valuation::frmSMhl* baseRecord()
{
    valuation::frmSMhl* w = nullptr;
    return QTest::qWaitFor([&w] { return (w = forms::loadedInstance<valuation::frmSMhl>()) && w->isVisible(); })
               ? w
               : nullptr;
}

} // namespace

class TestSavedWork : public QObject {
    Q_OBJECT
private slots:
    // Each road starts from the login into a fresh sample world, and every
    // request it sends must be answered without a dialog nobody expected.
    void init()
    {
        m_client.emplace();
        QVERIFY(m_client->start());
    }
    void cleanup()
    {
        const bool answered = m_client->allAnswered();
        // The client's end check fails the road for a dialog nobody expected.
        m_client.reset();
        QVERIFY(answered);
    }

    // "S&kjalaskráning" on Melavegur 3 in "Vinnugögn": a building permit
    // registered on the second tab is listed on the first once saved.
    void buildingDocumentIsListed()
    {
        SampleClient& client = *m_client;
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        QStringList before, after;
        QString said;
        client.answerer.push([&](QDialog& d) {
            auto& w = dynamic_cast<valuation::frmByggSkjol&>(d);
            before = texts(*w.LstListi, 3);
            click(w.cmdTabbi);
            QCOMPARE(w.tabSkraning->currentIndex(), 1);
            QCOMPARE(w.lstTegund->currentText(), QStringLiteral("1: Byggingarleyfi"));
            type(w.txtSkyring, QStringLiteral("Byggingarleyfi fyrir sólstofu"));
            click(w.cmdStadfesta);
            after = texts(*w.LstListi, 3);
            said = status();
            click(w.cmdTilBaka);
        });
        click(listi->cmdTeikning);
        QCOMPARE(client.answerer.pending(), 0);
        QCOMPARE(before, (QStringList{"Aðaluppdráttur samþykktur", "Lokaúttekt byggingarfulltrúa"}));
        QCOMPARE(after, (QStringList{"Aðaluppdráttur samþykktur", "Lokaúttekt byggingarfulltrúa",
                                     "Byggingarleyfi fyrir sólstofu"}));
        QCOMPARE(said, QStringLiteral("Færsla uppfærð"));
    }

    // The valuation parts of Melavegur 3 in the working database: part 03
    // deleted, a new part 06 saved and part 02 moved to Melavegur 5 as 08
    // each show in the list read again; "Hætta við skráningu" throws the
    // work away, and the parts taken again are as they were.
    void valuationPartsShowTheWork()
    {
        SampleClient& client = *m_client;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("03"));
        QVERIFY(hub);
        const QStringList register_{"00", "01", "02", "03", "04", "05"};
        QCOMPARE(parts(*hub), register_);

        // "S&tofn" on 03, "&Eyða færslu" and "Eyða &mhl".
        click(hub->butBreyta);
        valuation::frmSMhl* stofn = baseRecord();
        QVERIFY(stofn);
        QString deleted;
        client.answerer.push([&](QDialog& d) {
            auto& e = dynamic_cast<valuation::frmEydaMhl&>(d);
            client.answerer.pushClick(Ok);
            click(e.cmdAfram);
            deleted = client.answerer.shown().constLast().text;
        });
        click(stofn->butEyda);
        QCOMPARE(deleted, QStringLiteral("Mhl 03 eytt"));
        QTRY_COMPARE(parts(*hub), (QStringList{"00", "01", "02", "04", "05"}));

        // "S&tofn" on the empty last row offers part 06; "&Staðfesta" saves it.
        QVERIFY(chooseRow(*hub, QString()));
        client.answerer.pushClick(Ja);
        click(hub->butBreyta);
        stofn = baseRecord();
        QVERIFY(stofn);
        QCOMPARE(stofn->txtPMhl->text(), QStringLiteral("06"));
        click(stofn->butNyskra);
        QTRY_COMPARE(parts(*hub), (QStringList{"00", "01", "02", "04", "05", "06"}));
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));

        // "Sa&meina/flytja": part 02 to L100350, fee "Nei", "&Framkvæma".
        QString proposed, moved;
        client.answerer.push([&](QDialog& d) {
            auto& w = dynamic_cast<valuation::frmfluttmats&>(d);
            type(w.tilListi->tilLandnr, QStringLiteral("L100350"));
            click(w.fraListi->lstvFRA, itemRow(*w.fraListi->lstvFRA, QStringLiteral("02")));
            click(w.cmdBaetaVid);
            proposed = w.skipulag->txtMhl->text();
            if (w.skipulag->frGjaldtaka->isEnabled())
                click(w.skipulag->opGjald[1]);
            click(w.skipulag->cmdStadfesta[0]);
            click(w.cmdFramkvaema);
        });
        click(hub->butSaman);
        QCOMPARE(proposed, QStringLiteral("08"));
        QTRY_COMPARE(parts(*hub), (QStringList{"00", "01", "04", "05", "06"}));
        QCOMPARE(status(), QStringLiteral("Matshluti fluttur"));

        // The window again: Melavegur 5 holds 08, and "Áður framkvæmt" lists
        // the move in the group.
        QStringList target, group;
        client.answerer.push([&](QDialog& d) {
            auto& w = dynamic_cast<valuation::frmfluttmats&>(d);
            type(w.tilListi->tilLandnr, QStringLiteral("L100350"));
            target = texts(w.lstvTIL());
            client.answerer.push([&group](QDialog& g) {
                auto& hopur = dynamic_cast<parcels::frmHopur&>(g);
                for (int i = 1; i <= hopur.lstvHopur->Count(); ++i)
                    group << hopur.lstvHopur->Item(i)->Text();
                click(hopur.cmdTilBaka);
            });
            click(w.cmdAdur);
            click(w.Command4);
        });
        click(hub->butSaman);
        QCOMPARE(target, (QStringList{"00", "02", "07", "08"}));
        QCOMPARE(group.size(), 4);

        // "&Hætta við skráningu", "Já", and the group window closed with the
        // move still standing: nothing is deleted, and the user is told why
        // and what to do.
        client.srv.clearReceived();
        client.answerer.pushClick(Ja);
        client.answerer.push([](QDialog& g) { click(dynamic_cast<parcels::frmHopur&>(g).cmdTilBaka); });
        client.answerer.pushClick(Ok);
        click(hub->butHenda);
        QCOMPARE(client.answerer.pending(), 0);
        QVERIFY(client.answerer.shown().constLast().text.startsWith(
            QStringLiteral("Ekki var hætt við skráningu: landeignin er í hópvinnslu")));
        QCOMPARE(client.srv.requestLines().filter(QStringLiteral("580 ")), QStringList{});
        QCOMPARE(parts(*hub), (QStringList{"00", "01", "04", "05", "06"}));

        // Again: in the group window the move between the parcels is taken
        // back first ("Taka aftur", "Já"), as the window asks before the
        // group leaves the working database; "Til &baka", and the linked
        // parcel confirmed.
        int groupRows = 0;
        client.answerer.pushClick(Ja);
        client.answerer.push([&](QDialog& g) {
            auto& hopur = dynamic_cast<parcels::frmHopur&>(g);
            for (int i = 1; i <= hopur.lstvHopur->Count(); ++i)
                if (hopur.lstvHopur->Item(i)->SubItem(parcels::frmHopur::MhlTil) == QLatin1String("08"))
                    click(hopur.lstvHopur, i - 1, parcels::frmHopur::MhlTil);
            click(hopur.cmdTakaAftur);
            groupRows = hopur.lstvHopur->Count();
            click(hopur.cmdTilBaka);
        });
        client.answerer.pushClick(Ja);
        client.answerer.pushClick(Ok);
        click(hub->butHenda);
        QCOMPARE(groupRows, 3);
        QTRY_COMPARE(parts(*hub), register_);
        QCOMPARE(client.answerer.pending(), 0);
        hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        QVERIFY(hub);
        QCOMPARE(parts(*hub), register_);
    }

    // Settling in the working database of Melavegur 3: part 02 keeps its
    // hand division ("U&ppgjör", "Handskipt"), which ends its pending
    // settlement, and the parcel's "&Uppgjör" then divides the land by
    // volume: the settlement it shows and the list read again carry the new
    // shares.
    void settlementShowsTheNewShares()
    {
        SampleClient& client = *m_client;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("02"));
        QVERIFY(hub);
        QString asked;
        client.answerer.push([&asked](QDialog& d) {
            auto& a = dynamic_cast<valuation::frmAdferd&>(d);
            asked = a.lblSkilabod->text();
            QCOMPARE(a.cobAdferd->currentText(), QStringLiteral("Handskipt"));
            click(a.cmdStadfesta);
        });
        click(hub->butMUppgj);
        QCOMPARE(asked, QStringLiteral("Matshluta 02 er handskipt, reikna nýja skiptingu?"));

        QStringList shares;
        client.answerer.push([](QDialog& d) {
            auto& a = dynamic_cast<valuation::frmAdferd&>(d);
            // The list's choice is confirmed by its button, whole in the dialog
            // beside "Hætta við".
            QVERIFY(a.cmdStadfesta->isVisible() && a.CancelButton->isVisible());
            QVERIFY(a.rect().contains(a.cmdStadfesta->geometry()));
            QVERIFY(a.rect().contains(a.CancelButton->geometry()));
            saveScreenshot(a, QStringLiteral("settlement-method-road.png"));
            a.cobAdferd->setCurrentIndex(a.cobAdferd->findText(QStringLiteral("Rúmmáli")));
            click(a.cmdStadfesta);
        });
        client.answerer.push([&shares](QDialog& d) {
            auto& u = dynamic_cast<valuation::frmUppgj&>(d);
            for (int r = 1; r <= u.sprSkoda->MaxRows(); ++r)
                if (!u.sprSkoda->GetText(valuation::frmUppgj::colMatsnr, r).isEmpty())
                    shares << u.sprSkoda->GetText(valuation::frmUppgj::colLod, r);
            click(u.buttilbaka);
        });
        click(hub->butEtengi);
        QCOMPARE(client.answerer.pending(), 0);
        QCOMPARE(shares, (QStringList{"55,0512", "36,1406", "8,8082"}));
        // The list behind the settlement was read again with it.
        QCOMPARE(hub->sprVMhl->GetText(valuation::colProsenta, 2), QStringLiteral("91,1918"));

        // And again when the window is opened afresh (the hub's "Til &baka" and "&Matshlutar").
        hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        QVERIFY(hub);
        QCOMPARE(hub->sprVMhl->GetText(valuation::colProsenta, 2), QStringLiteral("91,1918"));
    }

    // "Frávísa" in the working database of Melavegur 3: a class chosen from
    // the tree with "Á&fram" is the parcel's when the dialog opens again,
    // and "Vinnugögn" lists it.
    void classBecomesTheParcels()
    {
        SampleClient& client = *m_client;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        QVERIFY(hub);
        QStringList classes;
        const auto reject = [&](bool choose) {
            client.answerer.pushClick(Ja); // prufa is the parcel's origin
            client.answerer.push([&, choose](QDialog& d) {
                auto& a = dynamic_cast<handover::frmAfhenda&>(d);
                classes << a.fpFlokkur->text();
                if (choose) {
                    client.answerer.push([](QDialog& p) {
                        auto& f = dynamic_cast<handover::frmFlokkar&>(p);
                        f.Flokkview->setCurrentItem(f.hnutur(QStringLiteral("BYG")));
                        click(f.OKButton);
                    });
                    click(a.Command2);
                    classes << a.fpFlokkur->text();
                }
                click(a.Command1[handover::TilBaka]);
            });
            click(hub->cmdFravisa);
        };
        reject(true);
        reject(false);
        QCOMPARE(classes, (QStringList{"ESK:Eignaskiptayfirlýsing", "BYG:Breytt byggingarstig",
                                       "BYG:Breytt byggingarstig"}));
        click(hub->butTilbaka);
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        QCOMPARE(listi->sprLand->GetText(parcels::colFlokkur, row), QStringLiteral("BYG"));
    }

    // The registration table of part 02 of Melavegur 5: its spaces carry
    // their floor and main class, and the first row of "&Hæðir", the
    // valuation part itself, is stored as the cursor leaves it.
    void registrationTableStoresThePartsRow()
    {
        SampleClient& client = *m_client;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
        QVERIFY(hub);
        click(hub->butSkra);
        regtable::frmNyRein* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<regtable::frmNyRein>()) && w->isVisible());
        const grid::SpreadGrid& rymi = *w->sprEiningar[0];
        QCOMPARE(rymi.GetText(2, 1), QStringLiteral("0101"));
        QCOMPARE(rymi.GetText(4, 1), QStringLiteral("N"));
        QCOMPARE(rymi.GetText(2, 8), QStringLiteral("R101"));

        QTest::mouseClick(w->tabLysing->tabBar(), Qt::LeftButton, {}, w->tabLysing->tabBar()->tabRect(1).center());
        grid::SpreadGrid* haedir = w->sprHaed;
        QTRY_COMPARE(haedir->MaxRows(), 5);
        QCOMPARE(haedir->GetText(2, 1), QStringLiteral("Einbýlishús"));
        client.srv.clearReceived();
        QVERIFY(typeInCell(haedir, 2, 1, QStringLiteral("Einbýlishús, tvíbýli"), Qt::Key_Down));
        QCOMPARE(client.srv.requestLines().filter(QStringLiteral("613 ")),
                 QStringList{QStringLiteral("613 100350;02;;Einbýlishús, tvíbýli;187,4;540,0;312;")});
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));
    }

    // The registration table of part 02 of Melavegur 5 keeps what was
    // saved and deleted in it: a space renamed, a space deleted (Alt+D) and
    // the valuation part's own floor row renamed show when the table is
    // opened again, while the register's copy ("Skoða í Merkjabók") shows
    // the table as the register holds it.
    void registrationTableKeepsItsEdits()
    {
        SampleClient& client = *m_client;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
        QVERIFY(hub);
        regtable::frmNyRein* w = openTable(*hub);
        QVERIFY(w);
        grid::SpreadGrid* rymi = w->sprEiningar[0];
        const QStringList asRegistered{"0101 Anddyri", "0102 Stofa",         "0103 Eldhús",
                                       "0104 Svefnherbergi", "0105 Baðherbergi", "0201 Stofa",
                                       "0202 Svefnherbergi", "R101 Geymsla"};
        QCOMPARE(spaces(*rymi), asRegistered);

        QVERIFY(typeInCell(rymi, 3, 1, QStringLiteral("Forstofa"), Qt::Key_Down));
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));
        rymi->SetActiveCell(3, 5);
        client.answerer.pushClick(Ja); // a stored space goes only when the user says so
        press(rymi, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(status(), QStringLiteral("Færslu eytt"));
        QTest::mouseClick(w->tabLysing->tabBar(), Qt::LeftButton, {}, w->tabLysing->tabBar()->tabRect(1).center());
        QTRY_COMPARE(w->sprHaed->MaxRows(), 5);
        QVERIFY(typeInCell(w->sprHaed, 2, 1, QStringLiteral("Einbýlishús, tvíbýli"), Qt::Key_Down));
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));

        // "Til &baka", and "Sk&ráning" again.
        click(w->Command2);
        QTRY_VERIFY(!forms::loadedInstance<regtable::frmNyRein>() || !w->isVisible());
        w = openTable(*hub);
        QVERIFY(w);
        QStringList edited = asRegistered;
        edited[0] = QStringLiteral("0101 Forstofa");
        edited.removeAt(4);
        QTRY_COMPARE(spaces(*w->sprEiningar[0]), edited);
        QTest::mouseClick(w->tabLysing->tabBar(), Qt::LeftButton, {}, w->tabLysing->tabBar()->tabRect(1).center());
        QTRY_COMPARE(w->sprHaed->GetText(2, 1), QStringLiteral("Einbýlishús, tvíbýli"));

        click(w->skraningIRB);
        regtable::frmNyRein2* copy = nullptr;
        QTRY_VERIFY((copy = forms::loadedInstance<regtable::frmNyRein2>()) && copy->isVisible());
        QTRY_COMPARE(spaces(*copy->sprEiningar[0]), asRegistered);
    }

    // The hand-over dialog of Melavegur 3 ("Frávísa") no longer lists part
    // 02 once it was moved to Melavegur 5.
    void handOverDialogAfterTheMove()
    {
        SampleClient& client = *m_client;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        QVERIFY(hub);
        QStringList listed;
        const auto reject = [&] {
            listed.clear();
            client.answerer.pushClick(Ja); // prufa is the parcel's origin
            client.answerer.push([&](QDialog& d) {
                auto& a = dynamic_cast<handover::frmAfhenda&>(d);
                for (int r = 1; r <= a.sprVinnugr->MaxRows(); ++r)
                    if (const QString mhl = a.sprVinnugr->GetText(4, r).trimmed(); !mhl.isEmpty())
                        listed << mhl;
                click(a.Command1[handover::TilBaka]);
            });
            click(hub->cmdFravisa);
            QCOMPARE(client.answerer.pending(), 0);
        };
        reject();
        QCOMPARE(listed, (QStringList{"01", "02"}));

        client.answerer.push([&](QDialog& d) {
            auto& m = dynamic_cast<valuation::frmfluttmats&>(d);
            type(m.tilListi->tilLandnr, QStringLiteral("L100350"));
            click(m.fraListi->lstvFRA, itemRow(*m.fraListi->lstvFRA, QStringLiteral("02")));
            click(m.cmdBaetaVid);
            if (m.skipulag->frGjaldtaka->isEnabled())
                click(m.skipulag->opGjald[1]);
            click(m.skipulag->cmdStadfesta[0]);
            click(m.cmdFramkvaema);
        });
        click(hub->butSaman);
        QTRY_COMPARE(status(), QStringLiteral("Matshluti fluttur"));
        reject();
        QCOMPARE(listed, QStringList{"01"});
    }

    // The parcel editor of Melavegur 3 ("Breyta landeign" on its row of
    // "Vinnugögn"): a side address saved on "&Heiti" ("Skrá nýtt", house
    // number 5, "Vista") is listed beside the others, and Hamar ehf. typed
    // as owner 3 on "&Eigendur" is stored as the row is left; each list is
    // read again with its message.
    void parcelEditorListsTheSaves()
    {
        SampleClient& client = *m_client;
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        QVERIFY(choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuBreytaLod")));
        parcels::frmStofn2* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<parcels::frmStofn2>()) && w->isVisible());

        w->tabStofnhluti->setCurrentIndex(1);
        grid::SpreadGrid* stadfong = w->names->sprStadfong;
        QTRY_COMPARE(stadfong->MaxRows(), 2);
        click(w->names->stadfang->cmdnyttstadfang);
        type(w->names->stadfang->txtIHnum, QStringLiteral("5"));
        click(w->names->stadfang->cmdVista);
        QTRY_COMPARE(stadfong->MaxRows(), 3);
        QCOMPARE(stadfong->GetText(2, 3), QStringLiteral("4011260"));
        QCOMPARE(stadfong->GetText(3, 3), QStringLiteral("Melavegur 5"));
        QCOMPARE(status(), QStringLiteral("Færsla uppfærð"));

        w->tabStofnhluti->setCurrentIndex(2);
        grid::SpreadGrid* g = w->owners->sprEigendur;
        QTRY_COMPARE(g->MaxRows(), 3);
        QVERIFY(typeInCell(g, parcels::EigEignr, 3, QStringLiteral("3")));
        QVERIFY(typeInCell(g, parcels::EigKennitala, 3, QStringLiteral("4602694539")));
        QCOMPARE(g->GetText(parcels::EigNafn, 3), QStringLiteral("Hamar ehf."));
        press(g, Qt::Key_Up);
        QTRY_COMPARE(g->MaxRows(), 4);
        QCOMPARE(g->GetText(parcels::EigEignr, 3), QStringLiteral("003"));
        QCOMPARE(g->GetText(parcels::EigNafn, 3), QStringLiteral("Hamar ehf."));
        QCOMPARE(status(), QStringLiteral("Færslu breytt"));
    }

    // The parcel editor of Melavegur 3 names the parcel by its main address
    // in the new-parcels window ("Stof&na landeign/ir úr þessari") and in
    // the merge list ("Sa&meina landeignir"): before an address is added,
    // after a side address Melavegur 5 is saved on "&Heiti" and shown
    // there, and once the editor is opened again.
    void parcelIsNamedByItsMainAddress()
    {
        SampleClient& client = *m_client;
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        const auto editor = [&]() -> parcels::frmStofn2* {
            parcels::frmStofn2* w = nullptr;
            if (!choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuBreytaLod")) ||
                !QTest::qWaitFor(
                    [&w] { return (w = forms::loadedInstance<parcels::frmStofn2>()) && w->isVisible(); }))
                return nullptr;
            return w;
        };
        // The origin row of the new-parcels window: name number and name.
        const auto splitRow = [&](parcels::frmStofn2& w) {
            QString seen;
            client.answerer.push([&seen](QDialog& d) {
                const grid::SpreadGrid& g = *dynamic_cast<parcels::FrmStofnaLodir2&>(d).newParcels->sprLodir;
                seen = g.GetText(parcels::NewParcelsPanel::dHeinum, 1) + u' ' +
                       g.GetText(parcels::NewParcelsPanel::dHeiti, 1);
                DialogAnswerer::click(d, QStringLiteral("Til &baka"));
            });
            click(w.record->cmdStofnaLodir);
            return client.answerer.pending() == 0 ? seen : QStringLiteral("not shown");
        };
        // Row 1 of the merge list; the merge closes the editor.
        const auto mergeRow = [&](parcels::frmStofn2& w) {
            QString seen;
            client.answerer.push([&seen](QDialog& d) {
                auto& m = dynamic_cast<parcels::frmSamruni&>(d);
                QStringList cells;
                for (int c = parcels::frmSamruni::colLnr; c <= parcels::frmSamruni::colEining; ++c)
                    cells << m.sprSamruni->GetText(c, 1);
                seen = cells.join(u' ');
                click(m.cmdTilbaka);
            });
            click(w.record->cmdSameina);
            return client.answerer.pending() == 0 ? seen : QStringLiteral("not shown");
        };
        const QString origin = QStringLiteral("4011234 Melavegur 3");
        const QString merged = QStringLiteral("L100345 Melavegur 3 812,50 m²");

        parcels::frmStofn2* w = editor();
        QVERIFY(w);
        QCOMPARE(splitRow(*w), origin);
        QCOMPARE(mergeRow(*w), merged);

        QVERIFY((w = editor()));
        w->tabStofnhluti->setCurrentIndex(1);
        QTRY_COMPARE(w->names->sprStadfong->MaxRows(), 2);
        click(w->names->stadfang->cmdnyttstadfang);
        type(w->names->stadfang->txtIHnum, QStringLiteral("5"));
        click(w->names->stadfang->cmdVista);
        QTRY_COMPARE(w->names->sprStadfong->MaxRows(), 3);
        QCOMPARE(w->names->stadfang->heiti(), QStringLiteral("Melavegur 5"));
        QCOMPARE(splitRow(*w), origin);
        QCOMPARE(mergeRow(*w), merged);

        QVERIFY((w = editor()));
        QCOMPARE(splitRow(*w), origin);
        QCOMPARE(mergeRow(*w), merged);
    }

private:
    std::optional<SampleClient> m_client;
};

QTEST_MAIN(TestSavedWork)
#include "tst_savedwork.moc"
