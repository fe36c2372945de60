/*
 * Opens the register view of parcel L100352 against scripted server answers and checks what each
 * page shows, asks for and lets the user reach. The function world() gives the answers, with the
 * fields of Rod varied by a case, and skoda() opens the window the way the parcel list does. The
 * window is not modal, so the tests work on the returned pointer directly. The last test leaves
 * the script and goes through the sample world from the parcel list to the view.
 */
#include "forms/openerkeys.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmLand.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelopeners.h"
#include "parcels/parceltests.h"
#include "parcels/parcelwindows.h"
#include "records/recordvars.h"
#include "search/searchwindows.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using parcels::frmLand;

namespace {

// Request 287's row for L100352 Melavegur 7, with the fields a case changes.
struct Rod {
    // The numbers beside these fields count from 1, so field 14 is f[13] in registerRow.
    QString eining = QStringLiteral("m2");  // 14
    QString gerd = QStringLiteral("L");     // 12
    QString eigendur = QStringLiteral("1"); // 16
    QString hlutfall = QStringLiteral("0.45");
};

// Builds the 28 fields by index and ends the row with a semicolon as well. Indexes 8 to 10 and 17
// stay empty. Decimals have a point and dates slashes here, and the window turns them into its own
// form: "745.5" becomes "745,5" and "14/05/1998" becomes "14.05.1998".
QString registerRow(const Rod& r = {})
{
    QStringList f(28);
    f[0] = QStringLiteral("0000");
    f[1] = QStringLiteral("01");
    f[2] = QStringLiteral("00007");
    f[3] = QStringLiteral("03.02.2025 14:12");
    f[4] = QStringLiteral("100352");
    f[5] = QStringLiteral("4011270");
    f[6] = QStringLiteral("Einbýlishúsalóð");
    f[7] = QStringLiteral("11");
    f[11] = r.gerd;
    f[12] = QStringLiteral("1");
    f[13] = r.eining;
    f[14] = QStringLiteral("745.5");
    f[15] = r.eigendur;
    f[16] = QStringLiteral("25");
    f[18] = QStringLiteral("14/05/1998");
    f[19] = QStringLiteral("312");
    f[20] = QStringLiteral("4471");
    f[21] = QStringLiteral("01/01/2024");
    f[22] = QStringLiteral("1");
    f[23] = QStringLiteral("312");
    f[24] = QStringLiteral("327");
    f[25] = QStringLiteral("38400000.5");
    f[26] = r.hlutfall;
    f[27] = QStringLiteral("L100352");
    return f.join(u';') + u';';
}

// The order differs from the grid's. Counted from 0, the grid's columns 1 to 11 take fields 0, 1,
// 2, 3, 5, 6, 4, 10, 7, 9 and 8. The three dates differ from one another, so a mix-up between
// their columns shows.
const QString Eigandi1 = QStringLiteral(
    "001;1507654329;Guðrún Helgadóttir;60.5000;40.2500;21;R7;02/05/2010;15/05/2010;03/06/2010;22;");
const QString Eigandi2 =
    QStringLiteral("002;2208715589;Helgi Þórsson;39.5000;59.7500;21;;02/05/2010;15/05/2010;02/05/2010;21;");

// Answers are matched on request number and text, so their order here does not matter. A test can
// add its own answer after these to replace one of them, as codeTablesMissing does.
ServerScript world(const Rod& r = {})
{
    return on(315, QStringLiteral("TEGLANDMAT;"))
               .row(QStringLiteral("1;Lóðarmat"))
               .row(QStringLiteral("2;Landmat jarðar")) +
           on(315, QStringLiteral("GERDLODAR;")).row(QStringLiteral("L;Lóð")).row(QStringLiteral("J;Jörð")) +
           on(520, QStringLiteral("100352;")).status(100) +
           on(287, QStringLiteral("100352;")).row(registerRow(r)) +
           on(163, QStringLiteral("100352;")).row(Eigandi1).row(Eigandi2);
}

// L100352 opened from the parcel list's "&Skoða", with its name from the list.
frmLand* skoda()
{
    // The register row carries no name for the parcel, so the name must be set before the window
    // opens. The title, txtPHeiti and txtPGata all show it.
    records::gValinLandeign.Heiti = QStringLiteral("Melavegur 7");
    parcels::OpnaLandeign(QStringLiteral("100352"), records::LandeignAdeinsSynd);
    return forms::loadedInstance<frmLand>();
}

// The control that has the window's focus.
QString fokus()
{
    // Asks the window for its own focus widget, which Qt remembers even while the window is not
    // the active one. Without a window or a focus the result is empty, which matches no expected
    // name.
    const frmLand* w = forms::loadedInstance<frmLand>();
    return w && w->focusWidget() ? w->focusWidget()->objectName() : QString();
}

} // namespace

class TestFrmLand : public QObject {
    Q_OBJECT
private slots:
    // The locale gives the decimal comma that the expected texts have. Openers are cleared first
    // because sampleWorldScreens registers more of them, and each test should start from the
    // register view's alone.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
        forms::clearOpeners();
        parcels::registerRegisterView();
    }
    void cleanup() { unloadAllWindows(); }

    // The register record as the window shows it, every page read-only.
    void showsTheRecord()
    {
        WindowFixture fx(world());
        frmLand* w = skoda();
        QVERIFY(w && w->isVisible());
        // The owners, request 163, are not fetched yet. They are asked for when their page is
        // first turned to, as ownersPage shows.
        QVERIFY(
            fx.expectSent({{520, "100352;"}, {287, "100352;"}, {315, "TEGLANDMAT;"}, {315, "GERDLODAR;"}}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Lóð/jörð - stofn - Melavegur 7"));
        // Put together from the first three fields: "0000", a hyphen, "01", a blank and "00007".
        QCOMPARE(w->txtPStadgr->text(), QStringLiteral("0000-01 00007"));
        QCOMPARE(w->txtPHeiti->text(), QStringLiteral("Melavegur 7"));
        QCOMPARE(w->txtPGata->text(), QStringLiteral("Melavegur 7"));
        QCOMPARE(w->txtPLandnr->text(), QStringLiteral("L100352"));
        QCOMPARE(w->landnr(), QStringLiteral("100352"));
        QCOMPARE(w->txtPHeinum->text(), QStringLiteral("4011270"));
        QCOMPARE(w->txtINotk->text(), QStringLiteral("11"));
        QCOMPARE(w->txtHTexti->text(), QStringLiteral("Einbýlishúsalóð"));
        QCOMPARE(w->cmbGerd->currentText(), QStringLiteral("L"));
        QCOMPARE(w->cmbLmork->currentText(), QStringLiteral("1: Óumdeild"));
        QCOMPARE(w->txtFFlmal->text(), QStringLiteral("745,5"));
        QCOMPARE(w->txtIHeimild->text(), QStringLiteral("312"));
        QCOMPARE(w->txtISkjal->text(), QStringLiteral("4471"));
        QCOMPARE(w->txtPBreytt->text(), QStringLiteral("03.02.2025 14:12"));
        QCOMPARE(w->datSdags->text(), QStringLiteral("14.05.1998"));
        QCOMPARE(w->datMdags->text(), QStringLiteral("01.01.2024"));
        QCOMPARE(w->cmbTegmat->currentText(), QStringLiteral("1: Lóðarmat"));
        QCOMPARE(w->txtIMheim->text(), QStringLiteral("312"));
        QCOMPARE(w->txtIMmadur->text(), QStringLiteral("327"));
        QCOMPARE(w->txtFLmat->text(), QStringLiteral("38400000,5"));
        QCOMPARE(w->txtFLproc->text(), QStringLiteral("0,45"));
        // Field 16 of one character: the owner kind, and no holder kind.
        QCOMPARE(w->cmbEigul->currentText(), QStringLiteral("1: Einstaklingur"));
        QCOMPARE(w->cmbEigul2->currentIndex(), -1);
        // These fields are read-only but not disabled, since a disabled widget cannot take the
        // focus and Enter could not walk through them. The controls in the next loop are disabled
        // outright.
        for (QLineEdit* f : {w->txtINotk, w->txtFFlmal, w->txtIHeimild, w->txtISkjal, w->datMdags,
                             w->txtIMheim, w->txtIMmadur, w->txtFLmat, w->txtFLproc, w->txtPStadgr})
            QVERIFY2(f->isReadOnly(), qPrintable(f->objectName()));
        for (QWidget* c :
             std::initializer_list<QWidget*>{w->txtHTexti, w->cmbGerd, w->cmbLmork, w->cmbEigul, w->cmbEigul2,
                                             w->optM2, w->optHa, w->cmbTegmat, w->butLNotk, w->butLHeiti})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QCOMPARE(w->sprEigendur->OperationMode(), int(grid::SpreadGrid::OperationModeReadOnly));
        QCOMPARE(fokus(), QStringLiteral("txtINotk"));
        QCOMPARE(records::gLandeignarhamur, records::LandeignAdeinsSynd);
    }

    // Field 16 is read one character at a time for a plot: "12" selects entry 1 in the first box
    // and entry 2 in the second, "8" only the first, and an empty field neither. The farm row sets
    // field 16 to "31" to show that it is ignored there.
    void unitAndKind_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("owners");
        QTest::addColumn<bool>("hectares");
        QTest::addColumn<bool>("plot");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("hectares, plot") << "ha"
                                        << "L"
                                        << "12" << true << true << "1: Einstaklingur"
                                        << "2: Leigjandi fél.,sj.,st";
        // An empty kind counts as a plot, and "ha." is hectares because only the start of the unit
        // is compared.
        QTest::newRow("hectares by its start") << "ha."
                                               << ""
                                               << "8" << true << true << "8: Óviss eignarréttur"
                                               << "";
        // A farm's kinds come from field 17 ("25").
        QTest::newRow("no unit, farm") << ""
                                       << "J"
                                       << "31" << false << false << "2: Í einkaeign"
                                       << "5: Öðrum utan hrepps";
        QTest::newRow("square metres") << "m2"
                                       << "L"
                                       << "" << false << true << ""
                                       << "";
    }

    // The unit from the start of field 14; a plot's or a farm's owner pair
    // by field 12, chosen from the characters of field 16 or 17.
    void unitAndKind()
    {
        QFETCH(QString, unit);
        QFETCH(QString, kind);
        QFETCH(QString, owners);
        QFETCH(bool, hectares);
        QFETCH(bool, plot);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // The share keeps its default from Rod, as none of these cases depend on it.
        WindowFixture fx(world({.eining = unit, .gerd = kind, .eigendur = owners}));
        frmLand* w = skoda();
        QVERIFY(w);
        QCOMPARE(w->optHa->isChecked(), hectares);
        QCOMPARE(w->optM2->isChecked(), !hectares);
        QCOMPARE(w->cmbEigul->isVisible(), plot);
        QCOMPARE(w->labEigul2->isVisible(), plot);
        QCOMPARE(w->cmbEiguj->isVisible(), !plot);
        QCOMPARE(w->labEiguj2->isVisible(), !plot);
        QCOMPARE((plot ? w->cmbEigul : w->cmbEiguj)->currentText(), first);
        QCOMPARE((plot ? w->cmbEigul2 : w->cmbEiguj2)->currentText(), second);
    }

    void ownerPair_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("plot");
        QTest::newRow("L") << "L" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "  " << true;
        // The kind is compared with its blanks in place, so "L " is not "L", although blanks alone
        // count as no kind.
        QTest::newRow("L and a blank") << "L " << false;
        QTest::newRow("J") << "J" << false;
    }

    // Only a blank kind or exactly "L" is a plot.
    void ownerPair()
    {
        QFETCH(QString, kind);
        QFETCH(bool, plot);
        WindowFixture fx(world());
        frmLand* w = skoda();
        QVERIFY(w);
        // Called on a window already open, so the boxes must switch both ways and not only when
        // the record is first shown.
        w->StillaEigendaheiti(kind);
        QCOMPARE(w->cmbEigul->isVisible(), plot);
        QCOMPARE(w->cmbEigul2->isVisible(), plot);
        QCOMPARE(w->cmbEiguj->isVisible(), !plot);
        QCOMPARE(w->cmbEiguj2->isVisible(), !plot);
    }

    // The owners page reads the register's owners, every column from its
    // field; the back button takes the focus of a view from the list.
    void ownersPage()
    {
        WindowFixture fx(world());
        frmLand* w = skoda();
        QVERIFY(w);
        // Forgets the requests of the opening, so the next check sees only what turning the page
        // sends.
        fx.server.clearReceived();
        w->tabLand->setCurrentIndex(frmLand::FlipiEigendur);
        QVERIFY(fx.expectSent({{163, "100352;"}}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Landeign - eigendur - Melavegur 7"));
        grid::SpreadGrid& g = *w->sprEigendur;
        // Two owners and one more row, which the check on column 3 below finds empty.
        QCOMPARE(g.MaxRows(), 3);
        QStringList rod;
        // cellValue takes the row first, whereas GetText takes the column first.
        for (int c = 1; c <= 11; ++c)
            rod << g.cellValue(1, c);
        // The dates come out as year, month and day without separators: "02/05/2010" becomes
        // "20100502". The shares keep their decimal point.
        QCOMPARE(rod, (QStringList{"001", "1507654329", "Guðrún Helgadóttir", "60.5000", "21", "R7",
                                   "40.2500", "22", "20100502", "20100603", "20100515"}));
        QVERIFY(g.cellLocked(1, 1));
        QVERIFY(g.GetText(1, 3).isEmpty());
        QCOMPARE(fokus(), QStringLiteral("Command5"));

        // Another parcel opened into the window on this page shows its owners.
        fx.server.clearReceived();
        skoda();
        QCOMPARE(w->tabLand->currentIndex(), int(frmLand::FlipiEigendur));
        // The window is reused with its page kept, so the owners are fetched at once. The code
        // tables, request 315, were read when the window was loaded and are not asked for again.
        QVERIFY(fx.expectSent({{520, "100352;"}, {287, "100352;"}, {163, "100352;"}}));
        QCOMPARE(fokus(), QStringLiteral("Command5"));

        w->tabLand->setCurrentIndex(frmLand::FlipiMat);
        QCOMPARE(w->windowTitle(), QStringLiteral("Landeign - mat - Melavegur 7"));
        QCOMPARE(fokus(), QStringLiteral("datMdags"));
    }

    // Each cycle ends with its first field repeated, which proves the way back from the last
    // field. On the valuation page txtIMmadur is not a stop, although it is read-only like the
    // others.
    void enterCycle_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("base") << int(frmLand::FlipiStofn)
                              << QStringList{"txtPLandnr",  "txtPHeinum", "txtINotk",  "txtFFlmal",
                                             "txtIHeimild", "txtISkjal",  "txtPLandnr"};
        QTest::newRow("valuation") << int(frmLand::FlipiMat)
                                   << QStringList{"datMdags", "txtIMheim", "txtFLmat", "txtFLproc",
                                                  "datMdags"};
    }

    // With every page locked, Enter walks the page's fields that may take
    // the focus, and from its last field back to its first.
    void enterCycle()
    {
        QFETCH(int, page);
        QFETCH(QStringList, cycle);
        WindowFixture fx(world());
        frmLand* w = skoda();
        QVERIFY(w);
        w->tabLand->setCurrentIndex(page);
        // Starting on the page's last field makes the first Enter wrap around, so the walk begins
        // with the first field of the cycle.
        QWidget* start = page == frmLand::FlipiStofn ? static_cast<QWidget*>(w->txtISkjal) : w->txtFLproc;
        start->setFocus();
        QStringList walked;
        for (int i = 0; i < cycle.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, so one wrong step
            // shows in all the names after it.
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
            walked << fokus();
        }
        QCOMPARE(walked, cycle);
    }

    // Code tables that do not come are told; the window opens all the same.
    void codeTablesMissing()
    {
        // The two failures differ: a server error on the first table and an answer without rows on
        // the second. The error leads to three boxes, from the error itself up to the missing
        // valuation kinds, and the empty answer to one.
        WindowFixture fx(world() + on(315, QStringLiteral("TEGLANDMAT;")).error(904) +
                         on(315, QStringLiteral("GERDLODAR;")).status(0));
        // One Ok for each of the four boxes, queued beforehand because they appear while skoda()
        // is still running.
        for (int i = 0; i < 4; ++i)
            fx.answerer.pushClick(Ok);
        frmLand* w = skoda();
        QVERIFY(w && w->isVisible());
        QStringList boxes;
        for (const auto& s : fx.answerer.shown())
            boxes << s.text;
        QCOMPARE(boxes,
                 (QStringList{"sqlvilla 904", "Tókst ekki að sækja kóða TEGLANDMAT",
                              "Tókst ekki að sækja gerð mats", "Tókst ekki að sækja gerð landeignar"}));
    }

    // "Til &baka" and Esc close the view.
    void closes()
    {
        WindowFixture fx(world());
        frmLand* w = skoda();
        QVERIFY(w);
        click(w->Command5);
        QVERIFY(!forms::loadedInstance<frmLand>());
        // Closing unloads the window, so the old pointer must not be used again and is taken anew
        // from skoda().
        w = skoda();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        press(w->txtINotk, Qt::Key_Escape);
        QVERIFY(!forms::loadedInstance<frmLand>());
    }

    // Melavegur 7 of the sample world, as the user reaches it: found in the
    // register by its number, then "&Skoða" of the parcel list.
    void sampleWorldScreens()
    {
        SampleClient client;
        // Adds the parcel list and the other parcel windows to the register view that init()
        // registered, since this test needs the list that leads there.
        parcels::registerParcelWindows();
        search::registerSearchWindows();
        QVERIFY(client.start());

        parcels::opnaSkraningarlista([](grid::SpreadGrid& grid) {
            parcels::fyllaSkraningarlista(grid, QStringLiteral("L100352"), 646);
        });
        parcels::frmVLand& listi = forms::instance<parcels::frmVLand>();
        QCOMPARE(listi.sprLand->GetText(parcels::colHeiti, 1), QStringLiteral("Melavegur 7"));
        // "&Skoða" works on the active row, so a row has to be chosen before the button is checked
        // and clicked.
        QVERIFY(listi.sprLand->SetActiveCell(1, 1));
        QVERIFY(listi.Command3->isEnabled());
        click(listi.Command3);

        frmLand* w = forms::loadedInstance<frmLand>();
        QVERIFY(w && w->isVisible());
        QVERIFY(client.answerer.checkNoUnexpected());
        QCOMPARE(w->txtPLandnr->text(), QStringLiteral("L100352"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Lóð/jörð - stofn - Melavegur 7"));
        // The check is repeated until enough colours are there, because painting may finish after
        // the window has become visible. The picture is saved only then.
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("frmland-base.png"));
        w->tabLand->setCurrentIndex(frmLand::FlipiEigendur);
        // Column 3 of row 2, the second owner's name, shows that the rows have arrived before the
        // picture is taken.
        QCOMPARE(w->sprEigendur->GetText(3, 2), QStringLiteral("Helgi Þórsson"));
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*client.mat, QStringLiteral("frmland-owners.png"));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestFrmLand)
#include "tst_frmland.moc"
