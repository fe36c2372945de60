// The roads to the notices and the comments in the sample world: "&Tilkynningar"
// as the registration user, the notices at a building officer's start-up,
// and "Skrá/Skoða athugasemdir" on Melavegur 3 in the parcel list.
#include "core/runmodes.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmAthugasemd.h"
#include "handover/frmSiaTeg.h"
#include "handover/frmTilkynning.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using handover::frmTilkynning;

namespace {

bool notBlank(QWidget& w)
{
    return colourCount(w.grab().toImage(), 12) >= 12;
}

} // namespace

class TestNoticeRoads : public QObject {
    Q_OBJECT
private slots:
    // "&Tilkynningar" lists the sample notices; a heading sorts them,
    // "Tegundir" from the right button narrows them, and a double click
    // opens the parcel in the parcel list.
    void noticesFromTheMenu()
    {
        SampleClient client;
        QVERIFY(client.start());
        client.mat->show();
        QAction* tilkynningar = client.mat->menuBar()->findChild<QAction*>(QStringLiteral("mnuSyslumTilkynning"));
        if (!tilkynningar)
            tilkynningar = client.mat->findChild<QAction*>(QStringLiteral("mnuSyslumTilkynning"));
        QVERIFY(tilkynningar);
        QVERIFY(tilkynningar->isVisible());
        QVERIFY(tilkynningar->isEnabled());
        tilkynningar->trigger();
        frmTilkynning* w = forms::loadedInstance<frmTilkynning>();
        QVERIFY(w);
        grid::SpreadGrid& g = *w->SprTilkynningar;
        QCOMPARE(g.MaxRows(), 12);
        QCOMPARE(shownTexts(g, 9).size(), 12);
        QVERIFY(w->imSia->isHidden());

        QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(g.columnViewportPosition(0) + 5, g.horizontalHeader()->height() / 2));
        QCOMPARE(g.GetText(1, 1), QStringLiteral("2024/03/15"));
        QCoreApplication::sendPostedEvents(); // the layout settles before the picture
        QVERIFY(notBlank(*w));
        saveScreenshot(*client.mat, QStringLiteral("notices.png"));

        // The right button, "Tegundir": size changes left out.
        QMenu* siur = client.mat->findChild<QMenu*>(QStringLiteral("mnuTilkynningSiur"));
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, cellCentre(g, 1, 4));
        QTRY_VERIFY(siur->isVisible());
        QAction* tegundir = client.mat->findChild<QAction*>(QStringLiteral("mnuTegSiur"));
        QVERIFY(tegundir->isEnabled());
        client.answerer.push([](QDialog& d) {
            auto& teg = dynamic_cast<handover::frmSiaTeg&>(d);
            saveScreenshot(teg, QStringLiteral("notices-types.png"));
            teg.Check1[4]->setChecked(false);
            click(teg.Command1);
        });
        QTest::mouseClick(siur, Qt::LeftButton, {}, siur->actionGeometry(tegundir).center());
        QTRY_VERIFY(!siur->isVisible());
        QCOMPARE(client.answerer.pending(), 0);
        QVERIFY(!shownTexts(g, 9).contains(QStringLiteral("BSL")));
        QCOMPARE(shownTexts(g, 9).size(), 10);
        QVERIFY(!w->imSia->isHidden());

        // The double click on Melavegur 3's declaration.
        int row = 0;
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.GetText(13, r) == QLatin1String("100345") && g.GetText(9, r) == QLatin1String("ESK"))
                row = r;
        QVERIFY(row > 0);
        doubleClick(&g, row - 1, 3);
        parcels::frmVLand* listi = nullptr;
        QTRY_VERIFY((listi = forms::loadedInstance<parcels::frmVLand>()));
        QCOMPARE(listi->ListaHamur, 3);
        QCOMPARE(parcelRow(*listi->sprLand, QStringLiteral("100345")), 1);
    }

    // A building officer gets the declarations of division at start-up.
    void noticesAtBuildingOfficersStartUp()
    {
        SampleClient client;
        QVERIFY(client.start(QStringLiteral("jona"), QStringLiteral("jona1")));
        QVERIFY(core::gbByggingarfulltruar);
        frmTilkynning* w = forms::loadedInstance<frmTilkynning>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tilkynning um ESK"));
        QCOMPARE(shownTexts(*w->SprTilkynningar, 9), (QStringList{"ESK", "ESK", "ESK", "ESK"}));
        QVERIFY(!client.srv.requestNumbers().contains(396));
        client.mat->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*client.mat));
        QVERIFY(notBlank(*w));
        saveScreenshot(*client.mat, QStringLiteral("notices-jona.png"));
    }

    // "Vinnugögn", the right button on Melavegur 3, "Skrá/Skoða athugasemdir":
    // its comments, the older one hidden, and a new one registered.
    void commentsFromTheParcelList()
    {
        SampleClient client;
        QVERIFY(client.start());
        client.mat->show();
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        QVERIFY(listi->sprLand->SetActiveCell(parcels::colHeiti, row));
        bool kom = false;
        client.answerer.push([&](QDialog& d) {
            auto& a = dynamic_cast<handover::frmAthugasemd&>(d);
            kom = true;
            QCOMPARE(a.windowTitle(), QStringLiteral("Athugasemdir fyrir  L100345"));
            QCOMPARE(a.sprListi->MaxRows(), 3);
            QVERIFY(a.sprListi->isRowHidden(2));
            QVERIFY(!a.SSCsjaeldri->isHidden());
            QCOMPARE(a.txtAth->toPlainText(), QStringLiteral("Vantar undirritun eiganda á eignaskiptayfirlýsingu"));
            QCoreApplication::sendPostedEvents(); // the layout settles before the picture
            QVERIFY(notBlank(a));
            saveScreenshot(a, QStringLiteral("comments.png"));
            // The three columns fit: no scroll bar across.
            QTRY_COMPARE(a.sprListi->horizontalScrollBar()->maximum(), 0);
            click(a.cmdskra);
            // While the comment is written the main window's timer runs: the
            // keep-alive goes, the window loses the activation and gets it back.
            core::gPulsMinutur = 1;
            client.mat->adgerdarleysiTick();
            QApplication::setActiveWindow(&*client.mat);
            QApplication::setActiveWindow(&a);
            QCOMPARE(a.cmdskra->text(), QStringLiteral("Staðfesta"));
            a.txtAth->setPlainText(QStringLiteral("Mæliblað komið"));
            click(a.cmdskra);
            click(a.Command1);
        });
        QVERIFY(choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuAth")));
        QTRY_VERIFY(kom);
        const QStringList lines = client.srv.requestLines();
        QVERIFY(lines.contains(QStringLiteral("656 100345;")));
        QVERIFY2(lines.contains(QStringLiteral("1 1;")), qPrintable(lines.join(u'|')));
        QVERIFY(lines.contains(QStringLiteral("655 100345;312;Mæliblað komið;0;")));
        QCOMPARE(listi->sprLand->GetText(parcels::colAth, row), QStringLiteral("1"));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestNoticeRoads)
#include "tst_noticeroads.moc"
