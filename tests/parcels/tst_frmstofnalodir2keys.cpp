// The new-parcels window from the keyboard: Esc never leaves it, the name
// button of a row asks for the row's location key first, and a row made
// from the origin's row starts with the fee decision's default.
#include "editorworld.h"
#include "newparcelsworld.h"

#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmHeiti2.h"
#include "search/clsHnit.h"
#include "support/gridhelpers.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QTest>

using namespace parcels;
using D = FrmStofnaLodir2;

namespace {

// The origin alone: no parcel was made from it before.
ServerScript noneMadeBefore()
{
    return on(118, QStringLiteral("100345;")).error(9999) +
           on(parcels::SaekjaHeitiLandeignarLista, QStringLiteral("100345;")).row(QStringLiteral("&&&"));
}

} // namespace

class TestFrmStofnaLodir2Keys : public QObject {
    Q_OBJECT
private slots:
    void init() { openNewParcelsWorld(); }

    void cleanup() { closeNewParcelsWindows(); }

    // Only "Til baka" and the close box leave the window. Esc closes the
    // unit cell's open list editor, or undoes the edit of a text cell, and
    // otherwise does nothing: the window stays with its rows as typed and
    // nothing is sent.
    void escapeKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("list editor open") << QStringLiteral("list");
        QTest::newRow("a cell clicked") << QStringLiteral("click");
        QTest::newRow("a text cell being edited") << QStringLiteral("edit");
    }

    void escapeKeepsTheWindow()
    {
        QFETCH(QString, where);
        WindowFixture fx(editorWorld() + noneMadeBefore());
        bool stayed = false;
        QString svfn, flatarmal, skyring;
        qsizetype sentBefore = -1, sentAfter = -2;
        splitL100345(fx, [&](FrmStofnaLodir2& w) {
            grid::SpreadGrid* g = w.newParcels->sprLodir;
            QVERIFY(typeInCell(g, D::dSvfn, 2, QStringLiteral("0000-01")));
            QVERIFY(typeInCell(g, D::dFlatarmal, 2, QStringLiteral("0,5")));
            sentBefore = fx.server.received().size();
            if (where == u"list") {
                QCOMPARE(g->ActiveCol(), int(D::dEining));
                QVERIFY(qobject_cast<QComboBox*>(QApplication::focusWidget()));
            } else if (where == u"click") {
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(*g, 2, D::dNotkun));
            } else {
                g->setFocus();
                QVERIFY(g->SetActiveCell(D::dSkyring, 2));
                QTest::keyClicks(g, QStringLiteral("A"));
                QWidget* editor = QApplication::focusWidget();
                QVERIFY(editor && editor != g);
                QTest::keyClicks(editor, QStringLiteral("d krofu"));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            // A second Esc, with no editor open, is the window's: nothing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            stayed = w.isVisible() && forms::isLoaded(&w);
            svfn = g->GetText(D::dSvfn, 2);
            flatarmal = g->cellValue(2, D::dFlatarmal);
            skyring = g->GetText(D::dSkyring, 2);
            sentAfter = fx.server.received().size();
            click(w.cmdTilbaka);
        });
        QVERIFY(stayed);
        QCOMPARE(svfn, QStringLiteral("0000-01"));
        QCOMPARE(flatarmal.replace(u',', u'.').toDouble(), 0.5);
        QCOMPARE(skyring, QString());
        QCOMPARE(sentAfter, sentBefore);
    }

    // The name button of a row with no location key says what is missing
    // and asks the server nothing; with 0000-01 typed first it asks for the
    // designators of 0000-01 and proposes the editor's street.
    void nameButtonNeedsTheLocationKey_data()
    {
        QTest::addColumn<QString>("svfn");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("street");
        QTest::newRow("no location key")
            << QString()
            << "Vantar sveitarfélag og byggð í línu 4. Skráið þau í Svfn (t.d. 0000-01) áður en heiti er valið."
            << QString();
        QTest::newRow("0000-01") << "0000-01" << QString() << "Melavegur IV";
    }

    void nameButtonNeedsTheLocationKey()
    {
        QFETCH(QString, svfn);
        QFETCH(QString, box);
        QFETCH(QString, street);
        WindowFixture fx(editorWorld() + streetsWithFarm() + madeBefore());
        QString proposed;
        QStringList sent;
        int activeCol = 0;
        splitL100345(fx, [&](FrmStofnaLodir2& w) {
            grid::SpreadGrid* g = w.newParcels->sprLodir;
            if (!svfn.isEmpty())
                QVERIFY(typeInCell(g, D::dSvfn, 4, svfn));
            fx.server.clearReceived();
            if (box.isEmpty())
                fx.answerer.push([&](QDialog& d) {
                    proposed = static_cast<frmHeiti2&>(d).cboGotur->currentText();
                    click(static_cast<frmHeiti2&>(d).cmdHaetta);
                });
            else
                fx.answerer.pushClick(Ok);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(*g, 4, D::dHeiti));
            QTRY_COMPARE(fx.answerer.pending(), 0);
            sent = fx.server.requestLines();
            activeCol = g->ActiveCol();
            click(w.cmdTilbaka);
        });
        if (!box.isEmpty()) {
            QCOMPARE(fx.answerer.shown().constLast().text, box);
            QCOMPARE(sent, QStringList{});
            QCOMPARE(activeCol, int(D::dSvfn));
            return;
        }
        QCOMPARE(sent.value(0), QStringLiteral("852 0000;01;"));
        QCOMPARE(proposed, street);
    }

    // With every new row deleted, Down on the origin's row makes a new row
    // with the origin's location key, usage, kind and unit and the fee
    // decision "Já", the origin's row having none to copy.
    void rowFromTheOriginTakesTheFeeDefault()
    {
        WindowFixture fx(editorWorld() + noneMadeBefore());
        QString gjald, notkun;
        int rows = 0;
        splitL100345(fx, [&](FrmStofnaLodir2& w) {
            grid::SpreadGrid* g = w.newParcels->sprLodir;
            QCOMPARE(g->MaxRows(), 2);
            QVERIFY(g->GetText(D::dGjald, 1).isEmpty());
            g->setFocus();
            QVERIFY(g->SetActiveCell(D::dSvfn, 2));
            fx.answerer.pushClick(QStringLiteral("&Já"));
            press(g, Qt::Key_D, Qt::AltModifier);
            QCOMPARE(g->MaxRows(), 1);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(*g, 1, D::dSvfn));
            press(g, Qt::Key_Down);
            rows = g->MaxRows();
            gjald = g->GetText(D::dGjald, 2);
            notkun = g->GetText(D::dNotkun, 2);
            click(w.cmdTilbaka);
        });
        QCOMPARE(rows, 2);
        QCOMPARE(gjald, QStringLiteral("Já"));
        QCOMPARE(notkun, QStringLiteral("12"));
    }
};

QTEST_MAIN(TestFrmStofnaLodir2Keys)
#include "tst_frmstofnalodir2keys.moc"
