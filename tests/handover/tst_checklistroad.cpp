// The roads to the check lists through the real menus and registrations,
// in the sample world: the connection records' "Staðfesta" on Melavegur 3
// to the error list and its property comparison, the same on Hagamelur 50
// on to the hand-over dialog, and the parcel list's "Skoða tékklista".

#include "app/registerwindows.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "handover/FrmTekklisti.h"
#include "handover/comparisons.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/frmVilla.h"
#include "parcels/frmVLand.h"
#include "properties/frmTengi.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"

#include <QCoreApplication>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using handover::frmVilla;

namespace {

QStringList texts(const grid::ListView& l)
{
    QStringList out;
    for (int i = 1; i <= l.Count(); ++i)
        out << l.Item(i)->Text();
    return out;
}

} // namespace

class TestCheckListRoad : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clearOpeners(); }

    // Melavegur 3: "Staðfesta" lists the search's lines and the component
    // changes; the pending settlement of part 02 leaves no confirmation.
    // "Samanb.stofnhl.." shows the properties side by side, the garage red
    // with its two changes.
    void recordsToTheErrorList()
    {
        SampleClient client;
        QVERIFY(client.start());
        app::registerAllWindows();
        QApplication::setActiveWindow(&*client.mat);
        properties::frmTengi* t = openConnectionRecords(client, QStringLiteral("100345"));
        QVERIFY(t);
        QVERIFY(t->butStadfesting->isVisible() && t->butStadfesting->isEnabled());
        // Part 02's pending settlement is told in a box and stops both confirmations.
        client.answerer.pushClick(Ok);
        click(t->butStadfesting);
        QVERIFY(client.answerer.shown().constLast().title.startsWith(QStringLiteral("Aðgerðir á landeign")));
        frmVilla* v = nullptr;
        QTRY_VERIFY((v = forms::loadedInstance<frmVilla>()) && v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("L100345 - Villuleit"));
        QCOMPARE(texts(*v->Lstvilla),
                 (QStringList{"Villuleit L100345 - Melavegur 3", "Matshluti 01    Einbýlishús",
                              "Matshluti 02    Bílskúr: uppgjör vantar", "Stofnhlutabreytingar",
                              "Matshluti 01 Einbýlishús", "    Matshluti 02 Bílskúr stækkaður úr 32,0 m² í 38,5 m²"}));
        QCOMPARE(v->Lstvilla->Item(6)->ForeColor(), QColor(0, 0, 255));
        QVERIFY(!v->butBod[2]->isEnabled());
        QVERIFY(!v->butBod[5]->isEnabled());
        QCoreApplication::sendPostedEvents(); // the layout settles before the picture
        saveScreenshot(*client.mat, QStringLiteral("frmVilla-road.png"));

        click(v->butBod[4]);
        handover::frmSamanburdurRBVEignir* s = nullptr;
        QTRY_VERIFY((s = forms::loadedInstance<handover::frmSamanburdurRBVEignir>()) && s->isVisible());
        QCOMPARE(s->sprVinnugr->MaxRows(), 2);
        QCOMPARE(s->sprRB->MaxRows(), 2);
        QCOMPARE(s->sprVinnugr->GetText(3, 2), QStringLiteral("Bílskúr 38,5 m²"));
        QCOMPARE(s->sprVinnugr->cellForeColor(2, 3), QColor(255, 0, 0));
        QTest::mouseClick(s->sprVinnugr->viewport(), Qt::LeftButton, {}, cellCentre(*s->sprVinnugr, 2, 3));
        QCOMPARE(s->sprBreytingar->MaxRows(), 2);
        QCOMPARE(s->sprBreytingar->GetText(3, 2), QStringLiteral("Byggingarstig breytt úr 4 í 7"));
        QVERIFY(forms::isLoaded(v));
        QCoreApplication::sendPostedEvents(); // the layout settles before the picture
        saveScreenshot(*client.mat, QStringLiteral("frmSamanburdurRBVEignir-road.png"));
        QVERIFY(colourCount(client.mat->grab().toImage(), 8) >= 8);
        QVERIFY(client.allAnswered());
    }

    // Hagamelur 50: no component change, the class picked, and
    // "&Staðfesta í merkjabók" sets the hand-over dialog up for the
    // confirmation with the parcel's name and municipality.
    void confirmIntoTheRegister()
    {
        SampleClient client;
        QVERIFY(client.start());
        app::registerAllWindows();
        QApplication::setActiveWindow(&*client.mat);
        properties::frmTengi* t = openConnectionRecords(client, QStringLiteral("100390"));
        QVERIFY(t);
        client.answerer.push([](QDialog& d) {
            auto& f = dynamic_cast<handover::frmFlokkar&>(d);
            QTreeWidgetItem* byg = f.hnutur(QStringLiteral("BYG"));
            QVERIFY(byg);
            f.Flokkview->setCurrentItem(byg);
            click(f.OKButton);
        });
        click(t->butStadfesting);
        frmVilla* v = nullptr;
        QTRY_VERIFY((v = forms::loadedInstance<frmVilla>()) && v->isVisible());
        QCOMPARE(texts(*v->Lstvilla).mid(2), (QStringList{"", "Stofnhlutabreytingar", "Engin breyting á stofnhluta"}));
        QVERIFY(v->butBod[2]->isVisible() && v->butBod[2]->isEnabled());
        QString title, name, kind;
        client.answerer.push([&](QDialog& d) {
            auto& a = dynamic_cast<handover::frmAfhenda&>(d);
            title = a.windowTitle();
            name = a.txtPHeiti->text();
            kind = a.txtPLandnr->text();
            click(a.Command1[handover::TilBaka]);
        });
        click(v->butBod[2]);
        QCOMPARE(title, QStringLiteral("Staðfesta í Merkjabók"));
        QCOMPARE(name.trimmed(), QStringLiteral("Hagamelur 50"));
        QCOMPARE(kind, QStringLiteral("L100390"));
        QTRY_VERIFY(!forms::loadedInstance<frmVilla>());
    }

    // "Vinnugögn", the right button on Melavegur 3, "Skoða tékklista": the
    // parcel's check list, only to look at, closed by "Til baka".
    void checkListFromThePopup()
    {
        SampleClient client;
        QVERIFY(client.start());
        app::registerAllWindows();
        QApplication::setActiveWindow(&*client.mat);
        int row = 0;
        parcels::frmVLand* list = workingParcels(row);
        QVERIFY(list);
        QStringList tree;
        bool stadfesta = true;
        client.answerer.push([&](QDialog& d) {
            auto& w = dynamic_cast<handover::FrmTekklisti&>(d);
            for (QTreeWidgetItemIterator it(w.Tekklisti); *it; ++it)
                tree << (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? QStringLiteral("+") : QString());
            stadfesta = w.cmdStadfesta->isVisible();
            QCoreApplication::sendPostedEvents(); // the layout settles before the picture
            saveScreenshot(w, QStringLiteral("FrmTekklisti.png"));
            QVERIFY(colourCount(w.grab().toImage(), 6) >= 6);
            click(w.Command1);
        });
        QVERIFY(choosePopupItem(*client.mat, *list, row, QStringLiteral("mnutekklisti")));
        QCOMPARE(tree, (QStringList{"Gögn með afhendingu", "Aðaluppdrættir áritaðir+", "Skráningartafla yfirfarin",
                                    "Eignaskiptayfirlýsing", "Úttektir", "Lokaúttekt", "Öryggisúttekt"}));
        QVERIFY(!stadfesta);
        QVERIFY(!forms::loadedInstance<handover::FrmTekklisti>());
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestCheckListRoad)
#include "tst_checklistroad.moc"
