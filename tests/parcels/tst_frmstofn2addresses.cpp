// The parcel editor's address page grids: points typed, deleted and picked
// on the map; addresses loaded and made the parcel's name.
#include "editorworld.h"

#include "core/runmodes.h"
#include "forms/modal.h"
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
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "shell/frmBrowser.h"
#include "shell/shellwindows.h"
#include "support/gridhelpers.h"
#include "support/mappage.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace parcels;
using search::HnitAthugasemd;
using search::HnitKort;
using search::HnitStadnr;
using search::HnitTegund;
using search::HnitX;
using search::HnitY;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");
constexpr int MapTimeout = 30000;

const QString Point57 = QStringLiteral("57;356000.5;401000.2;0;");

// L100345 whose main address has the points given, and the points it has
// once a new one is stored; points are stored and deleted.
ServerScript pointsWorld(const QStringList& points, const QStringList& after = {Point57})
{
    ServerScript hnit = on(search::SaekjaHnit, QStringLiteral("4011234;")).status(0);
    for (const QString& p : points)
        hnit.row(p);
    hnit.then();
    for (const QString& p : after)
        hnit.row(p);
    return editorWorld() + hnit + on(search::VistaHnit).status(0) +
           on(search::FjarlaegjaHnitasetningu).status(0);
}

// The side address Melavegur 3a (4011240) as the editor loads it.
ServerScript sideAddressWorld()
{
    return editorWorld() + on(search::VistaHnit).status(0) +
           on(parcels::LesaStadfang, QStringLiteral("4011240;1;"))
               .row(QStringLiteral("4011240;100345;Melavegur;3;a;1;;;;;;;10110;;")) +
           on(parcels::SaekjaHeitiGotu, QStringLiteral("4011240"))
               .row(QStringLiteral("10110;;;;;Melavegur;Melaveg;Melavegi;Melavegar;107;")) +
           on(search::SaekjaHnit, QStringLiteral("4011240;")).status(0);
}

frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

// A click with the mouse on a cell of a grid, as on its map button.
void clickCell(grid::SpreadGrid* g, int row, int col)
{
    showActive(*g->window());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(*g, row, col));
}

// A map page of our own that publishes the pick given, as the map viewer
// does; the opener puts its own parameters after the address.
QString mapPage(const TestEnvironment& env, const QString& pick)
{
    const QString path = env.path(QStringLiteral("kort.html"));
    writeMapPage(path, "Kort");
    return mapPageAddress(path, pick).toString(QUrl::FullyEncoded) + u'&';
}

} // namespace

class TestFrmStofn2Addresses : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        shell::registerMapView();
        core::gKortasja.clear();
        search::gKortapunktur = {};
    }

    void cleanup()
    {
        if (frmStofn2* w = editor())
            forms::unloadWindow(w);
        if (shell::frmBrowser* kort = forms::loadedInstance<shell::frmBrowser>())
            forms::unloadWindow(kort);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A point is stored as the cursor leaves a changed cell: without its
    // northing it is refused, with it the new set is stored and read back.
    void typedPoint()
    {
        WindowFixture fx(pointsWorld({}));
        frmStofn2& w = openL100345(1);
        grid::SpreadGrid* g = w.names->hnit()->sprHnit;
        QCOMPARE(g->MaxRows(), 1);
        fx.server.clearReceived();

        fx.answerer.pushClick(Ok);
        typeInCell(g, HnitX, 1, QStringLiteral("356000,5"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Ekki búið að skrá hnit"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 3);
        fx.expectSent({});

        typeInCell(g, HnitY, 1, QStringLiteral("401000,2"));
        fx.expectSent({{413, "0;4011234;356000.5;401000.2;0;;312;;"}, {414, "4011234;"}});
        QCOMPARE(g->GetText(HnitStadnr, 1), QStringLiteral("57"));
        QCOMPARE(g->GetText(HnitKort, 1), QStringLiteral("Opna"));
        QVERIFY(!w.names->hnitBreytt());

        // Moving on without a change stores nothing again.
        press(g, Qt::Key_Tab);
        fx.expectSent({{413, "0;4011234;356000.5;401000.2;0;;312;;"}, {414, "4011234;"}});
    }

    // Alt+D asks first (No is the default); the set goes on the server
    // before the row goes. A row never stored sends nothing; the last row
    // leaves one empty row.
    void deletePoint_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("status859");
        QTest::addColumn<bool>("gone");
        QTest::newRow("No") << No << true << 0 << false;
        QTest::newRow("Yes, refused") << Yes << true << 5 << false;
        QTest::newRow("Yes") << Yes << true << 0 << true;
        QTest::newRow("Yes, never stored") << Yes << false << 0 << true;
    }

    void deletePoint()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stored);
        QFETCH(int, status859);
        QFETCH(bool, gone);
        ServerScript s = pointsWorld(stored ? QStringList{Point57} : QStringList{});
        s += on(search::FjarlaegjaHnitasetningu).status(status859);
        WindowFixture fx(s);
        frmStofn2& w = openL100345(1);
        grid::SpreadGrid* g = w.names->hnit()->sprHnit;
        if (!stored) {
            g->SetText(HnitX, 1, QStringLiteral("356000,5"));
            g->SetText(HnitY, 1, QStringLiteral("401000,2"));
        }
        QVERIFY(g->SetActiveCell(HnitY, 1));
        fx.server.clearReceived();
        fx.answerer.pushClick(answer);
        if (status859 != 0)
            fx.answerer.pushClick(Ok);
        press(g, Qt::Key_D, Qt::AltModifier);

        const auto& question = fx.answerer.shown().at(0);
        QCOMPARE(question.text, QStringLiteral("Eyða viðkomandi hniti 356000,5:401000,2"));
        QCOMPARE(question.title, QStringLiteral("Eyða hniti"));
        QCOMPARE(question.buttons, (QStringList{Yes, No}));
        QCOMPARE(question.defaultButton, No);
        if (answer == Yes && stored)
            fx.expectSent({{859, "57;"}});
        else
            fx.expectSent({});
        if (status859 != 0)
            QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Villa gat ekki eytt hnitasetningu "));
        QCOMPARE(g->MaxRows(), 1);
        QCOMPARE(g->GetText(HnitX, 1), gone ? QString() : QStringLiteral("356000,5"));
        QCOMPARE(g->GetText(HnitKort, 1), QStringLiteral("Opna"));
    }

    // "Opna" opens the map on the row's point (with a decimal point), else
    // on the last known point, else without a point.
    void mapAddress_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("lastKnown");
        QTest::addColumn<QString>("address");
        QTest::newRow("the row's point")
            << 1 << true
            << "kort:sfNum=0000&bNum=01&Xhnit=356000.5&Yhnit=401000.2&tNum=0&lNum=100345&hNum=4011234";
        QTest::newRow("the last known point")
            << 2 << true
            << "kort:sfNum=0000&bNum=01&Xhnit=356000.5&Yhnit=401000.2&tNum=3&lNum=100345&hNum=4011234";
        QTest::newRow("no point") << 2 << false << "kort:sfNum=0000&bNum=01&tNum=3&lNum=100345&hNum=4011234";
    }

    void mapAddress()
    {
        QFETCH(int, row);
        QFETCH(bool, lastKnown);
        QFETCH(QString, address);
        WindowFixture fx(pointsWorld({Point57, QStringLiteral("58;;;3;")}));
        core::gKortasja = QStringLiteral("kort:");
        frmStofn2& w = openL100345(1);
        if (!lastKnown)
            search::gSidastiPunktur = {};
        QString opened;
        QString caption;
        fx.answerer.push([&](QDialog& d) {
            auto* map = qobject_cast<shell::frmBrowser*>(&d);
            QVERIFY2(map, qPrintable(d.objectName()));
            auto& kort = *map;
            opened = kort.StartingAddress;
            caption = kort.Heiti;
            QCOMPARE(kort.gerd, 5);
            QTest::mouseClick(kort.cmdTilbaka, Qt::LeftButton);
        });
        clickCell(w.names->hnit()->sprHnit, row, HnitKort);
        QCOMPARE(opened, address);
        QCOMPARE(caption, QStringLiteral("Melavegur"));
    }

    // The point picked on the map goes into the active row with its kind,
    // and is stored as the cursor next moves.
    void mapPick()
    {
        WindowFixture fx(pointsWorld({Point57}));
        core::gKortasja = mapPage(fx.env, QStringLiteral("x=356100,5;y=401050;t=3"));
        frmStofn2& w = openL100345(1);
        grid::SpreadGrid* g = w.names->hnit()->sprHnit;
        fx.server.clearReceived();
        fx.answerer.push([&](QDialog& d) {
            auto* map = qobject_cast<shell::frmBrowser*>(&d);
            QVERIFY2(map, qPrintable(d.objectName()));
            auto& kort = *map;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return kort.cmdHnit->isEnabled() &&
                           search::gKortapunktur.TegundHnits == QLatin1String("3");
                },
                MapTimeout));
            QTest::mouseClick(kort.cmdHnit, Qt::LeftButton);
        });
        clickCell(g, 1, HnitKort);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(g->GetText(HnitX, 1), QStringLiteral("356100,5"));
        QCOMPARE(g->GetText(HnitY, 1), QStringLiteral("401050,0"));
        QCOMPARE(g->GetText(HnitTegund, 1), QStringLiteral("Aðkoma landeignar"));
        QVERIFY(w.names->hnitBreytt());
        fx.expectSent({});

        QVERIFY(g->SetActiveCell(HnitAthugasemd, 1));
        fx.expectSent({{413, "57;4011234;356100.5;401050.0;3;;312;;"}});
        QVERIFY(!w.names->hnitBreytt());
    }

    // In a database opened for viewing the grid's events do nothing.
    void readOnly()
    {
        WindowFixture fx(pointsWorld({Point57}));
        core::gSkrifheimild = 0;
        signInAs312();
        core::gSkrifheimild = 0;
        BreytaLandeign(QStringLiteral("100345"));
        frmStofn2& w = *editor();
        w.tabStofnhluti->setCurrentIndex(1);
        fx.server.clearReceived();
        w.names->hnit()->sprHnit->userSetText(1, HnitX, QStringLiteral("1"));
        QVERIFY(!w.names->hnitBreytt());
        press(w.names->hnit()->sprHnit, Qt::Key_D, Qt::AltModifier);
        w.names->hnit()->opnaKort(1);
        QCOMPARE(fx.answerer.shown().size(), 0);
        fx.expectSent({});
        core::gSkrifheimild = 1;
    }

    // The main address cannot lose its tick.
    void untickMainAddress()
    {
        WindowFixture fx(sideAddressWorld());
        frmStofn2& w = openL100345(1);
        fx.server.clearReceived();
        QVERIFY(w.names->sprStadfong->SetActiveCell(StadAdal, 1));
        press(w.names->sprStadfong, Qt::Key_Space);
        QCOMPARE(w.names->sprStadfong->GetText(StadAdal, 1), QStringLiteral("1"));
        QCOMPARE(fx.answerer.shown().size(), 0);
        fx.expectSent({});
    }

    // Ticking a side address asks; Yes makes it the parcel's name and loads
    // it, No takes the tick off again.
    void tickSideAddress_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Yes") << Yes;
        QTest::newRow("No") << No;
    }

    void tickSideAddress()
    {
        QFETCH(QString, answer);
        WindowFixture fx(sideAddressWorld());
        frmStofn2& w = openL100345(1);
        grid::SpreadGrid* g = w.names->sprStadfong;
        fx.server.clearReceived();
        fx.answerer.pushClick(answer);
        QVERIFY(g->SetActiveCell(StadAdal, 2));
        press(g, Qt::Key_Space);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Gera þetta að heiti landeignar"));
        QCOMPARE(fx.answerer.shown().at(0).buttons, (QStringList{Yes, No}));
        if (answer == Yes) {
            fx.expectSent({{652, "4011240;1;"}, {834, "4011240"}, {414, "4011240;"}});
            QCOMPARE(w.HeinumLodar, QStringLiteral("4011240"));
            QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011240"));
            QCOMPARE(g->GetText(StadAdal, 1), QStringLiteral("0"));
            QCOMPARE(g->GetText(StadAdal, 2), QStringLiteral("1"));
            QVERIFY(!w.BuidAdVista);
        } else {
            fx.expectSent({});
            QCOMPARE(w.HeinumLodar, QStringLiteral("4011234"));
            QCOMPARE(g->GetText(StadAdal, 1), QStringLiteral("1"));
            QCOMPARE(g->GetText(StadAdal, 2), QStringLiteral("0"));
            QVERIFY(w.BuidAdVista);
        }
    }

    // Loading another address with a changed point asks whether to store it
    // first; Yes stores it before the address is read.
    void unsavedPointsAskFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Yes") << Yes;
        QTest::newRow("No") << No;
    }

    void unsavedPointsAskFirst()
    {
        QFETCH(QString, answer);
        WindowFixture fx(sideAddressWorld());
        frmStofn2& w = openL100345(1);
        QVERIFY(typeInCell(w.names->hnit()->sprHnit, HnitX, 1, QStringLiteral("356001"), Qt::Key_Return));
        QVERIFY(w.names->hnitBreytt());
        fx.server.clearReceived();
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(answer);
        QVERIFY(w.names->sprStadfong->SetActiveCell(StadAdal, 2));
        press(w.names->sprStadfong, Qt::Key_Space);
        QCOMPARE(fx.answerer.shown().at(1).text,
                 QStringLiteral("Ekki búið að vista breytingar á hniti. Viltu vista?"));
        const QList<Sent> load{{652, "4011240;1;"}, {834, "4011240"}, {414, "4011240;"}};
        QStringList expected;
        if (answer == Yes)
            expected << QStringLiteral("413 88;4011234;356001.0;401000.2;2;inngangur;312;;");
        for (const Sent& s : load)
            expected << QString::number(s.request) + u' ' + s.text;
        QCOMPARE(fx.server.requestLines(), expected);
        QVERIFY(!w.names->hnitBreytt());
    }

    // A double click loads the address of its row; on the header it loads nothing.
    void doubleClickLoads()
    {
        WindowFixture fx(sideAddressWorld());
        frmStofn2& w = openL100345(1);
        showActive(*w.names->sprStadfong->window());
        fx.server.clearReceived();
        QHeaderView* header = w.names->sprStadfong->horizontalHeader();
        const int x = header->sectionViewportPosition(StadTexti - 1) + header->sectionSize(StadTexti - 1) / 2;
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        fx.expectSent({});
        doubleClick(w.names->sprStadfong, 1, StadTexti - 1);
        fx.expectSent({{652, "4011240;1;"}, {834, "4011240"}, {414, "4011240;"}});
        QCOMPARE(w.names->stadfang->txtIHeinum->text(), QStringLiteral("4011240"));
        QCOMPARE(w.names->stadfang->txtPAukaHnum->text(), QStringLiteral("a"));
        QCOMPARE(w.HeinumLodar, QStringLiteral("4011234"));
        QVERIFY(w.BuidAdVista);
    }
};

QTEST_MAIN(TestFrmStofn2Addresses)
#include "tst_frmstofn2addresses.moc"
