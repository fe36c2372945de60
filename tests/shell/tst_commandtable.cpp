#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "forms/windowregistry.h"
#include "grid/printerchoice.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/recordvars.h"
#include "search/frmLeit.h"
#include "shell/Mat.h"
#include "shell/commands.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/useractions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using shell::Command;

namespace {

// The items that act without opening a window: their commands are tested
// with the main window (tst_mat).
const QSet<QString>& withoutWindow()
{
    static const QSet<QString> names{QStringLiteral("mnuLoka"), QStringLiteral("mnuPrint"),
                                     QStringLiteral("mnuLina"), QStringLiteral("mnuCascade"),
                                     QStringLiteral("mnuArrange")};
    return names;
}

QStringList windowsCalled(const DialogAnswerer& answerer, const QList<QWidget*>& before)
{
    QStringList seen;
    for (const DialogAnswerer::Shown& d : answerer.shown())
        seen << d.form + QLatin1String(": ") + d.title;
    for (QWidget* w : forms::loadedWindows())
        if (!before.contains(w) && w->isVisible())
            seen << w->objectName() + QLatin1String(": ") + w->windowTitle();
    return seen;
}

} // namespace

class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    // Every entry of the table: a menu or an item in a menu of its own
    // table; names unique; the items that run an opener name it.
    void tableIsWhole()
    {
        QSet<QString> names;
        QSet<QString> menus;
        for (const Command& c : shell::commands()) {
            const QString name = QString::fromUtf8(c.name);
            QVERIFY2(!names.contains(name), c.name);
            names.insert(name);
            if (c.parent)
                QVERIFY2(menus.contains(QString::fromUtf8(c.parent)), c.name);
            if (c.kind == Command::Kind::Menu || c.kind == Command::Kind::Popup)
                menus.insert(name);
        }
        // The eleven items of the parcel pop-up that were dead run openers.
        for (const char* item : {"mnuBreytaLod", "mnuAfhendingarlisti", "mnuFravisa", "mnuAthVinnugrunn",
                                 "mnuLoftmynd", "mnuSaekjaTeikn", "mnuMstig", "mnuAth", "mnuFaurtekid",
                                 "mnuuppruni", "mnuskodaskonnud", "mnutekklisti"}) {
            const Command* c = shell::findCommand(QString::fromLatin1(item));
            QVERIFY2(c && c->opener && c->run, item);
        }
        QCOMPARE(shell::findCommand(u"mnuBreytaLod")->opener, &forms::keys::BreytaLandeign);
    }

    // Every pop-up key reaches the main window's own menu or item of that
    // name: a key the table does not fill would leave a window's pop-up dead.
    void popupKeysFilledByTheTable()
    {
        shell::Mat mat;
        mat.shutDownOnClose = false;
        for (const forms::PopupKey* key : forms::popups::All) {
            const Command* c = shell::findCommand(QString::fromUtf8(key->name));
            QVERIFY2(c, key->name);
            QVERIFY2(forms::popupItem(*key), key->name);
            const bool menu = c->kind == Command::Kind::Menu || c->kind == Command::Kind::Popup;
            QCOMPARE(forms::popupMenu(*key) != nullptr, menu);
            const QObject* named =
                menu ? static_cast<QObject*>(forms::popupMenu(*key)) : forms::popupItem(*key);
            QCOMPARE(named->objectName(), QString::fromUtf8(key->name));
        }
    }

    // With the real registrations, each enabled item whose window exists
    // opens it: item → the window that comes up (object name: caption).
    void itemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");

        QTest::newRow("Breyta landeign") << "mnuBreytaLod"
                                         << "frmStofn2: Breyta landeign L100345";
        QTest::newRow("Opna") << "mnuOpna"
                              << "frmLeit: Leit";
        QTest::newRow("Stilla prentara") << "mnuPrinter"
                                         << "frmPrt: Stilla á prentara";
        QTest::newRow("Stillingar") << "mnustillingar"
                                    << "frmStillingar: Stillingar";
        QTest::newRow("Hætta") << "mnuHae"
                               << "fmrHaetta: Hætta";
        QTest::newRow("Um") << "mnuUm"
                            << "frmUm: Um Korvale";
        QTest::newRow("Flokkar") << "mnuSiaflokka"
                                 << "frmSia: Flokkar sem eiga að birtast";
        QTest::newRow("Sveitarfélög") << "mnuSiaSvfn"
                                      << "frmSiaSvfn: Sveitarfélög sem eiga að birtast í afhentum gögnum";
        QTest::newRow("Tegund landeigna") << "mnuSiaLod"
                                          << "frmSiaLod: Tegund landeigna";
        QTest::newRow("Setja inn viðhengi") << "mnuSetjaInnVidhengi"
                                            << "frmVidhengi: Viðhengi";
        QTest::newRow("Skjalaskráning") << "mnuSkraTeiknESK"
                                        << "frmByggSkjol: Skjöl á landeign, 100345";
        QTest::newRow("Byggingsaga") << "mnuBsaga"
                                     << "frmBSaga: Byggingasaga";
        QTest::newRow("Eignir í sveitarfélagi") << "mnuReport"
                                                << "frmFyrirspurnir: Eignir í sveitarfélagi";
        QTest::newRow("Beiðni um breytt matsstig") << "mnuMstig"
                                                   << "FrmMhlEiningarRB: Mhl & einingar";
        QTest::newRow("Frávísa landeign") << "mnuFravisa"
                                          << "frmAfhenda: Frávísa til upprunaaðila";
        QTest::newRow("Skoða þinglýst skjöl") << "mnuskodaskonnud"
                                              << "frmskjalalisti: Þinglýst skjöl";
        QTest::newRow("Skoða tékklista") << "mnutekklisti"
                                         << "FrmTekklisti: Tékklisti";
        QTest::newRow("Tilkynningar") << "mnuSyslumTilkynning"
                                      << "frmTilkynning: Tilkynning um ESK,  EYL, BYG, FOK & SAF";
        QTest::newRow("Tegundir") << "mnuTegSiur"
                                  << "frmSiaTeg: Tegundir tilkynninga";
        QTest::newRow("Embætti") << "mnuSiaEmnr"
                                 << "frmSiaEmnr: Sýslumannsembætti";
        QTest::newRow("Skrá/Skoða athugasemdir") << "mnuAth"
                                                 << "frmAthugasemd: Athugasemdir fyrir  L100345";
        QTest::newRow("Afhendingarlisti") << "mnuAfhendingarlisti"
                                          << "frmAfhlst: 100345-Melavegur 3";
        QTest::newRow("Skoða afhendingar") << "mnuAfhend"
                                           << "frmAfhendingar: Afhendingar notanda 312";
    }

    void itemsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        SampleClient client;
        QVERIFY(client.start());
        grid::setInstalledPrintersForTests(QStringList{QStringLiteral("Prentari 1")});
        int row = 0;
        QVERIFY(workingParcels(row));
        // The building pop-up's target, as a valuation-part window sets it.
        records::gValinnMatshluti = {QStringLiteral("100345"), QStringLiteral("01"), QStringLiteral("  "),
                                     QStringLiteral("  ")};

        QAction* action = client.mat->findChild<QAction*>(item);
        QVERIFY(action);
        // A hidden item is also disabled until its pop-up shows it, as the
        // parcel list shows "Skoða tékklista".
        action->setVisible(true);
        QVERIFY2(action->isEnabled(), qPrintable(item));
        const QList<QWidget*> before = forms::loadedWindows();
        client.answerer.clear();
        action->trigger();
        const QStringList seen = windowsCalled(client.answerer, before);
        // A modal window came with nothing queued for it and was closed
        // unanswered: it is the window looked for here, not a fault.
        client.answerer.acceptUnexpected();
        grid::setInstalledPrintersForTests(std::nullopt);
        QVERIFY2(seen.contains(window), qPrintable(seen.join(u'|')));
    }

    // Every enabled item of the real client is in the table above or acts
    // without a window; every item whose opener nothing fills in is disabled.
    void enabledItemsAreListed()
    {
        SampleClient client;
        QVERIFY(client.start());
        int row = 0;
        QVERIFY(workingParcels(row));
        client.mat->refreshCommands();
        QSet<QString> known = withoutWindow();
        for (const char* name :
             {"mnuBreytaLod", "mnuOpna", "mnuPrinter", "mnustillingar", "mnuHae", "mnuUm", "mnuSiaflokka",
              "mnuSiaSvfn", "mnuSiaLod", "mnuSetjaInnVidhengi", "mnuSkraTeiknESK", "mnuBsaga", "mnuReport",
              "mnuMstig", "mnuFravisa", "mnuskodaskonnud", "mnutekklisti", "mnuBreytaFnum",
              "mnuSyslumTilkynning", "mnuTegSiur", "mnuSiaEmnr", "mnuAth", "mnuAfhendingarlisti",
              "mnuAfhend", "mnuBreyttBstig", "mnuStadaBstigs", "mnuFaurtekid", "mnuuppruni"})
            known.insert(QString::fromLatin1(name));
        // Their windows and requests: tst_menucommands.
        for (const char* name : {"mnuAthVinnugrunn", "mnuBaetaIBidskra", "mnuLoftmynd", "mnuSaekjaTeikn",
                                 "mnuSkodaVidhengi", "mnuSamtala", "mnuthus", "mnubreytastadfangi",
                                 "mnuEydamatseiningum", "mnuBackColor", "mnuShadowColor"})
            known.insert(QString::fromLatin1(name));
        for (const Command& c : shell::commands()) {
            if (c.kind != Command::Kind::Item)
                continue;
            const QString name = QString::fromUtf8(c.name);
            QAction* a = client.mat->findChild<QAction*>(name);
            QVERIFY2(a, c.name);
            if (a->isEnabled())
                QVERIFY2(known.contains(name), c.name);
            if (c.opener && !forms::hasOpener(*c.opener))
                QVERIFY2(!a->isEnabled(), c.name);
        }
    }

    // The README's first road through the real menus: log in as prufa,
    // "Vinnugögn", the right button on L100345, "Breyta landeign", page
    // "&Eigendur": the editor shows the sample owners. A left click on
    // another row before it does not lead the command astray: the row the
    // pop-up was opened on is the one it acts on.
    void firstRoadShowsTheOwners()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        const int onnur = parcelRow(*listi->sprLand, QStringLiteral("100350"));
        QVERIFY(onnur >= 1 && onnur != row);
        QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*listi->sprLand, onnur, parcels::colHeiti));
        QCOMPARE(listi->sprLand->ActiveRow(), onnur);
        client.srv.clearReceived();

        QMenu* popup = client.mat->findChild<QMenu*>(QStringLiteral("mnuAfhendingar"));
        QVERIFY(popup);
        QTest::mousePress(listi->sprLand->viewport(), Qt::RightButton, {},
                          cellCentre(*listi->sprLand, row, parcels::colHeiti));
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(listi->sprLand->ActiveRow(), row);
        QAction* breyta = client.mat->findChild<QAction*>(QStringLiteral("mnuBreytaLod"));
        QVERIFY(breyta && breyta->isVisible() && breyta->isEnabled());
        QCOMPARE(breyta->text(), QStringLiteral("Breyta landeign"));
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(breyta).center());
        QTRY_VERIFY(!popup->isVisible());

        parcels::frmStofn2* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<parcels::frmStofn2>()) && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Breyta landeign L100345"));
        QCOMPARE(client.srv.requestLines().filter(QRegularExpression(QStringLiteral("^285 "))),
                 QStringList{QStringLiteral("285 100345;1;")});
        QVERIFY(client.answerer.checkNoUnexpected());

        const int eigendur = [&] {
            for (int i = 0; i < w->tabStofnhluti->count(); ++i)
                if (w->tabStofnhluti->tabText(i) == QLatin1String("&Eigendur"))
                    return i;
            return -1;
        }();
        QVERIFY(eigendur >= 0);
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        if (w->tabStofnhluti->currentIndex() != eigendur)
            w->tabStofnhluti->tabBar()->setCurrentIndex(eigendur);
        QCOMPARE(w->tabStofnhluti->currentIndex(), eigendur);
        QTRY_COMPARE(w->owners->sprEigendur->GetText(2, 1), QStringLiteral("010130-2989"));
        QCOMPARE(w->owners->sprEigendur->GetText(3, 1), QStringLiteral("Sigurður Pálsson"));
        QCOMPARE(w->owners->sprEigendur->GetText(2, 2), QStringLiteral("120365-4329"));
        QCOMPARE(w->owners->sprEigendur->GetText(3, 2), QStringLiteral("Anna Björk Sigurðardóttir"));
        saveScreenshot(*client.mat, QStringLiteral("firstroad-owners.png"));
    }
};

QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
