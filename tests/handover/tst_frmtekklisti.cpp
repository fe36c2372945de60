// The building officer's check list: the tree from the server's rows, the
// ticks stored on "Staðfesta" in the order of the rows, giving up, the
// view-only mode and the road from the parcel list's pop-up.

#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/FrmTekklisti.h"
#include "handover/handoverprep.h"
#include "parcels/frmVLand.h"
#include "parcels/parceltests.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using handover::FrmTekklisti;

namespace {

const QString Fetch = QStringLiteral("100345;");

// F1 > S1 > S11 and F2 > S2; `ticked` names the entries the server marks.
ServerScript list(const QStringList& ticked = {})
{
    const auto mark = [&](const char* id) { return ticked.contains(QLatin1String(id)) ? "1" : "0"; };
    return on(898, Fetch)
        .row(QStringLiteral("F;Gögn;F1;;%1;;").arg(mark("F1")))
        .row(QStringLiteral("S;Teikningar;S1;;%1;Aðaluppdrættir áritaðir;").arg(mark("S1")))
        .row(QStringLiteral("S1;Skráningartafla;S11;;%1;Tafla yfirfarin;").arg(mark("S11")))
        .row(QStringLiteral("F;Afhending;F2;;%1;;").arg(mark("F2")))
        .row(QStringLiteral("S;Lokaúttekt;S2;;%1;Úttekt gerð;").arg(mark("S2")));
}

QString store(const char* id, int flag)
{
    return QStringLiteral("100345;312;%1;%2").arg(QLatin1String(id)).arg(flag);
}

QTreeWidgetItem* node(FrmTekklisti& w, const QString& id)
{
    for (QTreeWidgetItemIterator it(w.Tekklisti); *it; ++it)
        if ((*it)->data(0, forms::NodeKeyRole).toString() == u'K' + id)
            return *it;
    return nullptr;
}

// The tree as "key:text" lines, children indented, ticked ones marked "+".
QStringList shape(const QTreeWidget& tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth * 2, u' ') + (*it)->data(0, forms::NodeKeyRole).toString() + u':' +
                   (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? QStringLiteral("+") : QString());
    }
    return out;
}

FrmTekklisti& fetched(int gerd = 0)
{
    core::gNotandanumer = 312;
    FrmTekklisti& w = forms::instance<FrmTekklisti>();
    w.SaekjaTekklistann(QStringLiteral("100345"), gerd);
    return w;
}

} // namespace

class TestFrmTekklisti : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // The tree as the rows give it: headings bold and expanded, ticks from
    // field 5, the explanation as the item's tool tip; rows that cannot be
    // placed (an item before any heading, a sub-item before any item, an
    // entry seen before, an unknown kind) are left out and the rest goes on.
    void treeFromRows()
    {
        WindowFixture fx(on(898, Fetch)
                             .row(QStringLiteral("S;Munaðarlaus;S0;;0;;"))
                             .row(QStringLiteral("F;Gögn;F1;;1;;"))
                             .row(QStringLiteral("S1;Of snemma;S10;;0;;"))
                             .row(QStringLiteral("S;Teikningar;S1;;0;Aðaluppdrættir;"))
                             .row(QStringLiteral("X;Óþekkt;X1;;0;;"))
                             .row(QStringLiteral("S1;Tafla;S11;;1;Tafla yfirfarin;"))
                             .row(QStringLiteral("S;Tvítekið;S1;;0;;"))
                             .row(QStringLiteral("S1;Undir;S12;;0;;")));
        core::gNotandanumer = 312;
        FrmTekklisti& w = forms::instance<FrmTekklisti>();
        QCOMPARE(w.TekkHaettavid, -1);
        QCOMPARE(w.SaekjaTekklistann(QStringLiteral("100345"), 0), -1);
        QCOMPARE(shape(*w.Tekklisti),
                 (QStringList{"KF1:Gögn+", "  KS1:Teikningar", "    KS11:Tafla+", "    KS12:Undir"}));
        QTreeWidgetItem* f1 = node(w, "F1");
        QVERIFY(f1->font(0).bold() && f1->isExpanded());
        QVERIFY(node(w, "S1")->isExpanded());
        QVERIFY(!node(w, "S11")->font(0).bold());
        QCOMPARE(w.windowTitle(), QStringLiteral("Tékklisti"));
        QVERIFY(w.cmdStadfesta->isVisibleTo(&w));
        QCOMPARE(w.Command1->text(), QStringLiteral("Hætta við"));

        // The tool tip follows the mouse: an item's explanation, nothing
        // over empty space.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint over = w.Tekklisti->visualItemRect(node(w, "S11")).center();
        QTest::mouseMove(w.Tekklisti->viewport(), over);
        QTRY_COMPARE(w.Tekklisti->toolTip(), QStringLiteral("Tafla yfirfarin"));
        QTest::mouseMove(w.Tekklisti->viewport(), QPoint(5, w.Tekklisti->viewport()->height() - 3));
        QTRY_COMPARE(w.Tekklisti->toolTip(), QString());
    }

    // "Staðfesta" ticks the parents of a ticked leaf, then stores every
    // ticked entry in the order of the rows, the first with "0", and the
    // window hides with the list confirmed. An entry the server ticked goes
    // again with the others.
    void confirmStoresTicks_data()
    {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("a sub-item ticks its item and heading")
            << QStringList{} << QStringList{"S11"} << QStringList{store("F1", 0), store("S1", 1), store("S11", 1)};
        QTest::newRow("item already ticked: the heading stays")
            << QStringList{"S1"} << QStringList{"S11"} << QStringList{store("S1", 0), store("S11", 1)};
        QTest::newRow("a leaf item ticks its heading")
            << QStringList{} << QStringList{"S2"} << QStringList{store("F2", 0), store("S2", 1)};
        QTest::newRow("ticked by the server, sent again")
            << QStringList{"F2", "S2"} << QStringList{}
            << QStringList{store("F2", 0), store("S2", 1)};
    }
    void confirmStoresTicks()
    {
        QFETCH(QStringList, server);
        QFETCH(QStringList, user);
        QFETCH(QStringList, stored);
        WindowFixture fx(list(server) + on(899).status(0));
        FrmTekklisti& w = fetched();
        w.show();
        for (const QString& id : user)
            node(w, id)->setCheckState(0, Qt::Checked);
        fx.server.clearReceived();
        click(w.cmdStadfesta);
        QCOMPARE(fx.server.requestLines().size(), stored.size());
        for (int i = 0; i < stored.size(); ++i)
            QVERIFY2(fx.server.requestLines().at(i).endsWith(stored.at(i)),
                     qPrintable(fx.server.requestLines().join(u'|')));
        QCOMPARE(w.TekkHaettavid, 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // Nothing ticked: the box asks for ticks, nothing is stored, the list
    // is not confirmed and the window hides.
    void nothingTicked()
    {
        WindowFixture fx(list() + on(899).status(0));
        FrmTekklisti& w = fetched();
        w.show();
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w.cmdStadfesta);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("ATH"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 3);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Haka þarf í reitina til að hægt sé að afhenda nýja eða breytta skráningu"));
        QVERIFY(fx.server.requestLines().isEmpty());
        QCOMPARE(w.TekkHaettavid, -1);
        QVERIFY(!w.isVisible());
    }

    // A refused store ends the confirmation: the panel tells it, the later
    // entries are not sent, the window stays open and the list is not
    // confirmed, also when the user then closes the window. A second try
    // starts again from "0".
    void refusedStore()
    {
        WindowFixture fx(list() + on(899).status(0) + on(899, store("F1", 0)).status(0) +
                         on(899, store("S1", 1)).error(99));
        FrmTekklisti& w = fetched();
        w.show();
        node(w, "S11")->setCheckState(0, Qt::Checked);
        fx.server.clearReceived();
        click(w.cmdStadfesta);
        QCOMPARE(fx.server.requestLines().size(), 2);
        QVERIFY(core::mainWindowLink().statusText().startsWith(QStringLiteral("Tókst ekki að uppfæra færslu")));
        QVERIFY(w.isVisible());
        QCOMPARE(w.TekkHaettavid, -1);
        w.close();
        QCOMPARE(w.TekkHaettavid, -1);

        // "Hætta við" after a confirmation gives the list up again.
        w.show();
        w.TekkHaettavid = 0;
        click(w.Command1);
        QCOMPARE(w.TekkHaettavid, -1);
        QVERIFY(!w.isVisible());
    }

    // View only: "Til baka" alone and a tree that cannot be ticked.
    void viewOnly()
    {
        WindowFixture fx(list(QStringList{"S1"}));
        FrmTekklisti& w = fetched(1);
        QVERIFY(!w.cmdStadfesta->isVisibleTo(&w));
        QCOMPARE(w.Command1->text(), QStringLiteral("Til &baka"));
        QVERIFY(!w.Tekklisti->isEnabled());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect r = w.Tekklisti->visualItemRect(node(w, "S2"));
        QTest::mouseClick(w.Tekklisti->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 4, r.center().y()));
        QCOMPARE(node(w, "S2")->checkState(0), Qt::Unchecked);
    }

    // A refused list is told and the window comes empty.
    void refusedList()
    {
        WindowFixture fx(on(898, Fetch).error(243));
        fx.answerer.pushClick(Ok); // the server's error
        fx.answerer.pushClick(Ok);
        core::gNotandanumer = 312;
        FrmTekklisti& w = forms::instance<FrmTekklisti>();
        QCOMPARE(w.SaekjaTekklistann(QStringLiteral("100345"), 0), 0);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Ekki tókst að sækja tékklistann"));
        QCOMPARE(w.Tekklisti->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestFrmTekklisti)
#include "tst_frmtekklisti.moc"
