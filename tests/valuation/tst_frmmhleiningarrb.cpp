// The valuation-part tree: its fill from the register, the re-valuation
// request of ticked parts and units, and the building-stage change with its
// checks, against a scripted server.
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "records/frmBstig.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/FrmMhlEiningarRB.h"
#include "valuation/valuationwindows.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using valuation::FrmMhlEiningarRB;

namespace {

// The parcel the tree is opened for. The scripted answers and the expected requests spell the same
// number out, so a change here has to be made there too.
const QString Landnr = QStringLiteral("100345");

// The sample parcel's parts and units.
ServerScript sampleTree()
{
    // Fields are the kind (M part, E unit), number, description, building stage and valuation
    // stage. A unit has no field for its part: it belongs to the part row above it, which is how
    // 0101 can stand under both 01 and 02. Unit 0102 is the only one whose stages differ, 7
    // against 6.
    return on(423, QStringLiteral("100345;"))
        .row(QStringLiteral("M;01;Einbýlishús;7;7;"))
        .row(QStringLiteral("E;0101;Íbúð;7;7;"))
        .row(QStringLiteral("E;0102;Íbúð;7;6;"))
        .row(QStringLiteral("M;02;Bílskúr;7;7;"))
        .row(QStringLiteral("E;0101;Bílskúr;7;7;"));
}

// Building stages below the top: part 01 at 4 with units at 4 and 3, part
// 02 at 3 with one unit; the valuation stages are 4 and 3.
ServerScript stageTree()
{
    // The numbers are chosen for the checks in stageChange: 3 is too low for part 01, whose unit
    // 0101 is at 4, and is no change for part 02, while 7 raises any of them.
    return on(423, QStringLiteral("100345;"))
        .row(QStringLiteral("M;01;Einbýlishús;4;4;"))
        .row(QStringLiteral("E;0101;Íbúð;4;4;"))
        .row(QStringLiteral("E;0102;Íbúð;3;4;"))
        .row(QStringLiteral("M;02;Bílskúr;3;3;"))
        .row(QStringLiteral("E;0101;Bílskúr;3;3;"));
}

// The two modes read different lists: the re-valuation picker asks for BSTIG and the
// building-stage change for BSTIG2. The code X, which is not a number, is only in the second and
// serves the error case.
ServerScript codes()
{
    return on(315, QStringLiteral("BSTIG;"))
               .row(QStringLiteral("4;Fokhelt"))
               .row(QStringLiteral("5;Tilbúið undir tréverk"))
               .row(QStringLiteral("7;Fullgert")) +
           on(315, QStringLiteral("BSTIG2;"))
               .row(QStringLiteral("3;Burðarvirki reist"))
               .row(QStringLiteral("4;Fokheld bygging"))
               .row(QStringLiteral("7;Fullgerð bygging"))
               .row(QStringLiteral("X;Óþekkt"));
}

// Opens the tree as the parcel list's pop-up does, in the given mode.
FrmMhlEiningarRB* openTree(int teg = 2)
{
    // The user number ends up in the 424 requests, so the expected texts there hold 312. It is set
    // before the window opens.
    core::gNotandanumer = 312;
    forms::open(forms::keys::SaekjMhlogEiningar, Landnr, QStringLiteral("Melavegur 3"), teg);
    // Gives the window that is now loaded, or null when opening ended with the window unloaded, as
    // refusedTreeUnloads expects. The caller does not own it; cleanup() unloads it.
    return forms::loadedInstance<FrmMhlEiningarRB>();
}

QTreeWidgetItem* part(FrmMhlEiningarRB& w, const QString& id)
{
    // Node keys are the register's number with "K" in front: part 01 is K01.
    return w.hnutur(QStringLiteral("K") + id);
}

QTreeWidgetItem* unit(FrmMhlEiningarRB& w, const QString& partId, const QString& id)
{
    // The part has to go along, because unit numbers repeat between parts: K0101 stands under K01
    // and under K02.
    return w.hnutur(QStringLiteral("K") + id, part(w, partId));
}

void tick(QTreeWidgetItem* n)
{
    // A failing QVERIFY leaves only this helper, not the test that called it. It still keeps a
    // null node from being used on the next line.
    QVERIFY(n);
    // Setting the state on the item sends the tree's itemChanged signal, as a click on the box
    // does.
    n->setCheckState(0, Qt::Checked);
}

// Picks the stage code in the picker, or closes it with "Til baka" when
// the code is empty.
DialogAnswerer::Action pick(const QString& code)
{
    // The code is captured by copy, as the action runs later, when the picker comes up during a
    // click.
    return [code](QDialog& d) {
        auto* p = qobject_cast<records::frmBstig*>(&d);
        QVERIFY(p);
        // An empty code stands for a user who closes the picker without choosing.
        if (code.isEmpty()) {
            click(p->cmdTilBaka);
            return;
        }
        // Entries read as code, colon and text. Matching the colon too keeps a code from hitting a
        // longer one that begins the same way.
        for (int i = 0; i < p->lstBstig->count(); ++i)
            if (p->lstBstig->item(i)->text().startsWith(code + u':')) {
                doubleClick(p->lstBstig, i);
                // Leaving at the first match means the failure below is reached only when no entry
                // fits.
                return;
            }
        QFAIL("the code is not in the picker");
    };
}

// "from" is the number of requests counted before the step under test, so the load of the tree is
// cut off and only the later lines are returned.
QStringList after(const WindowFixture& fx, qsizetype from)
{
    return fx.server.requestLines().mid(from);
}

// The fill as it was when every node was a plain item with its key, stages,
// tick and colour set as item data one role after another; the window's
// fill must build the same tree as its users see it through the items.
namespace plain {

// The window's items are read through these same two role numbers in compare(), so they have to
// answer to them just as the plain items do.
constexpr int Lykill = Qt::UserRole;
constexpr int Stig = Qt::UserRole + 1;

// Builds the expected node from one row, whose fields count from 1: r[1] is the kind, r[2] the
// number. The stages line up because the description is filled with spaces to 30 characters:
// "Einbýlishús" has 11 and gets 19, "Íbúð" has 4 and gets 26.
QTreeWidgetItem* node(const core::ReplyRow& r, const QString& lykill)
{
    const QStringView id = r[2];
    const QStringView lysing = r[3];
    const QStringView bstig = r[4];
    const QStringView mstig = r[5];
    QString texti;
    texti.append(id).append(u' ').append(lysing);
    // A description of 30 characters or more gets no filling and is not cut either, so its stages
    // stand further to the right.
    if (lysing.size() < 30)
        texti.append(QString(30 - lysing.size(), u' '));
    texti.append(u"  byggingarstig ").append(bstig).append(u", matsstig ").append(mstig);

    auto* n = new QTreeWidgetItem(QStringList{texti});
    n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
    // An item shows a box only once it has a check state, so the unticked state is set as well.
    n->setCheckState(0, Qt::Unchecked);
    n->setData(0, Lykill, lykill);
    // Both stages are kept as one text, such as "7;6", the form that FrmMhlEiningarRB::stig() is
    // compared with.
    QString stig = bstig.toString();
    stig += u';';
    stig += mstig;
    n->setData(0, Stig, stig);
    // The fields are compared as text, so stages like B3 work too, and two empty ones count as
    // equal and stay without colour.
    if (bstig != mstig)
        n->setBackground(0, QColor(Qt::yellow));
    return n;
}

// Walks the rows once and remembers the part last seen, because a unit row does not name its part.
// Rows of a kind other than M or E are passed over and leave that part as it is.
void fill(QTreeWidget& tree, const QStringList& rows)
{
    // The hash finds a part by its key but has no order; the list "efst" keeps the parts in the
    // order the rows came.
    QHash<QString, QTreeWidgetItem*> hlutar;
    QSet<QString> einingar;
    QList<QTreeWidgetItem*> efst;
    QTreeWidgetItem* hluti = nullptr;
    QString hlutaLykill;
    for (const QString& line : rows) {
        const core::ReplyRow r(line);
        QString lykill = QStringLiteral("K");
        lykill += r[2];
        if (r[1] == u"M") {
            hlutaLykill = lykill;
            // The assignment in the condition is meant: a part seen before becomes the current one
            // again, keeps its first text, and takes the units that follow.
            if ((hluti = hlutar.value(lykill)))
                continue;
            hluti = node(r, lykill);
            hlutar.insert(lykill, hluti);
            efst.append(hluti);
        } else if (r[1] == u"E" && hluti && !einingar.contains(hlutaLykill + u'/' + lykill)) {
            // Part key and unit key together mark a unit as taken: K01/K0101 and K02/K0101 are two
            // units, while a second K01/K0102 is dropped. A unit before any part has no part to
            // hang on and is dropped as well.
            einingar.insert(hlutaLykill + u'/' + lykill);
            hluti->addChild(node(r, lykill));
        }
    }
    // The parts have no owner until this call; from here on the tree owns them and their units.
    tree.addTopLevelItems(efst);
}

// What a node shows and holds, role by role.
void compare(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    // The number of children is compared first, since the loop at the end takes the children of
    // both nodes by the same index.
    QCOMPARE(a->childCount(), b->childCount());
    QCOMPARE(a->flags(), b->flags());
    QCOMPARE(a->columnCount(), b->columnCount());
    // Reading through data() covers what a delegate would paint, and also roles that one side
    // could work out on demand and the other has stored.
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::CheckStateRole),
                     int(Qt::BackgroundRole), int(Qt::ForegroundRole), int(Qt::FontRole),
                     int(Qt::DecorationRole), int(Qt::ToolTipRole), Lykill, Stig})
        QCOMPARE(a->data(0, role), b->data(0, role));
    QCOMPARE(a->checkState(0), b->checkState(0));
    QCOMPARE(a->background(0), b->background(0));
    // The window's own static readers have to agree with the stored data: for the key K0101,
    // lykill() gives K0101 and audkenni() gives 0101.
    QCOMPARE(FrmMhlEiningarRB::lykill(a), b->data(0, Lykill).toString());
    QCOMPARE(FrmMhlEiningarRB::audkenni(a), b->data(0, Lykill).toString().mid(1));
    QCOMPARE(FrmMhlEiningarRB::stig(a), b->data(0, Stig).toString());
    QCOMPARE(FrmMhlEiningarRB::hakad(a), b->checkState(0) == Qt::Checked);
    // A failed comparison returns from one level only, so the loop asks for the failure itself;
    // otherwise one wrong node would be reported again further on.
    for (int i = 0; i < a->childCount() && !QTest::currentTestFailed(); ++i)
        compare(a->child(i), b->child(i));
}

// Compares two whole trees, top nodes in order and each with its units. The caller has to ask
// currentTestFailed() afterwards, since a failure here does not end the test.
void compare(const QTreeWidget& a, const QTreeWidget& b)
{
    QCOMPARE(a.topLevelItemCount(), b.topLevelItemCount());
    for (int i = 0; i < a.topLevelItemCount() && !QTest::currentTestFailed(); ++i)
        compare(a.topLevelItem(i), b.topLevelItem(i));
}

} // namespace plain

} // namespace

class TestFrmMhlEiningarRB : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. Openers and the user number are global, so they are
    // set up from nothing every time.
    void init()
    {
        forms::clearOpeners();
        valuation::registerValuationWindows();
        core::gNotandanumer = 312;
    }
    // The window stays loaded after a test, also after one that failed halfway, and a later
    // openTree() must not find it. The fixture is a local of the test and already gone at this
    // point.
    void cleanup()
    {
        if (FrmMhlEiningarRB* w = forms::loadedInstance<FrmMhlEiningarRB>())
            forms::unloadWindow(w);
        forms::clearOpeners();
    }

    // The sample tree: parts on top, units under them, the stages lined up
    // and a unit whose stages differ on yellow; nothing ticked or expanded.
    void fillsTheTree()
    {
        WindowFixture fx(sampleTree());
        FrmMhlEiningarRB* w = openTree();
        QVERIFY(w && w->isVisible());
        // One request fills the whole tree; the units do not need one each.
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("423 100345;")});
        QCOMPARE(w->windowTitle(), QStringLiteral("Mhl & einingar"));
        QCOMPARE(w->Label1->text(), QStringLiteral("100345 Melavegur 3"));
        // The default mode, 2, is the re-valuation: its button and menu entry show, and those for
        // the building stage are hidden. stageChange opens with 0 and checks the buttons the other
        // way round.
        QVERIFY(w->cmdBeidni->isVisibleTo(w));
        QVERIFY(!w->cmdBstig->isVisibleTo(w));
        QVERIFY(!w->mnuBreytaBstig->isVisible());
        QVERIFY(w->mnuBeidni->isVisible());
        QCOMPARE(w->lblSkyring->text(),
                 QStringLiteral("Hakaðu við þá mhl eða matseiningar sem þú vilt fá endurmetið"));

        QCOMPARE(w->trvListi->topLevelItemCount(), 2);
        QTreeWidgetItem* p01 = part(*w, QStringLiteral("01"));
        QVERIFY(p01);
        // The 19 spaces are the 30 characters of the description column less the 11 of
        // "Einbýlishús".
        QCOMPARE(p01->text(0), QStringLiteral("01 Einbýlishús") + QString(19, u' ') +
                                   QStringLiteral("  byggingarstig 7, matsstig 7"));
        QCOMPARE(p01->childCount(), 2);
        QCOMPARE(part(*w, QStringLiteral("02"))->childCount(), 1);
        // Both parts have a unit 0101; each keeps its own.
        QVERIFY(unit(*w, QStringLiteral("02"), QStringLiteral("0101")) !=
                unit(*w, QStringLiteral("01"), QStringLiteral("0101")));
        QTreeWidgetItem* u0102 = unit(*w, QStringLiteral("01"), QStringLiteral("0102"));
        QCOMPARE(FrmMhlEiningarRB::stig(u0102), QStringLiteral("7;6"));
        QCOMPARE(u0102->background(0).color(), QColor(Qt::yellow));
        // No brush at all, not a white one: a node with equal stages keeps the background of the
        // tree.
        QCOMPARE(p01->background(0).style(), Qt::NoBrush);
        QVERIFY(!p01->isExpanded());
        QCOMPARE(p01->checkState(0), Qt::Unchecked);

        // The pop-up's tick commands act on the part of the selected node.
        w->trvListi->setCurrentItem(u0102);
        w->mnuVeljaAlltImhl->trigger();
        QVERIFY(FrmMhlEiningarRB::hakad(p01) && FrmMhlEiningarRB::feitletrad(p01) && p01->isExpanded());
        QVERIFY(FrmMhlEiningarRB::hakad(u0102));
        // Takes back the ticks and the bold type of the part, which marks it as chosen as a whole.
        w->mnuTakaHakidAf->trigger();
        QVERIFY(!FrmMhlEiningarRB::hakad(p01) && !FrmMhlEiningarRB::feitletrad(p01));
        QVERIFY(!FrmMhlEiningarRB::hakad(u0102));

        w->show();
        // The picture is taken only when the window is really on the screen, or the colours could
        // be missing from it.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage shot = w->grab().toImage();
        saveScreenshot(*w, QStringLiteral("valuation-part-tree.png"));
        QVERIFY(colourCount(shot, 8) >= 4);
    }

    // Rows the server sends out of order: a part twice keeps one node and
    // takes the units after it, a unit before any part is dropped.
    void oddRows()
    {
        // The second row for part 01 comes after part 02, so the units that follow it must go back
        // to 01. The first 0102 does and the second is dropped, which leaves 01 with two units.
        // 0901 has no part above it, and X is neither part nor unit.
        WindowFixture fx(on(423, QStringLiteral("100345;"))
                             .row(QStringLiteral("E;0901;Laus eining;1;1;"))
                             .row(QStringLiteral("M;01;Einbýlishús;7;7;"))
                             .row(QStringLiteral("E;0101;Íbúð;7;7;"))
                             .row(QStringLiteral("X;99;Annað;1;1;"))
                             .row(QStringLiteral("M;02;Bílskúr;;;"))
                             .row(QStringLiteral("M;01;Einbýlishús aftur;7;7;"))
                             .row(QStringLiteral("E;0102;Íbúð;7;7;"))
                             .row(QStringLiteral("E;0102;Íbúð aftur;7;7;")));
        FrmMhlEiningarRB* w = openTree();
        QVERIFY(w);
        QCOMPARE(w->trvListi->topLevelItemCount(), 2);
        QTreeWidgetItem* p01 = part(*w, QStringLiteral("01"));
        QCOMPARE(p01->text(0).left(15), QStringLiteral("01 Einbýlishús "));
        QCOMPARE(p01->childCount(), 2);
        QCOMPARE(FrmMhlEiningarRB::audkenni(p01->child(1)), QStringLiteral("0102"));
        QVERIFY(!part(*w, QStringLiteral("99")));
        // Equal stages, also both empty, keep the tree's own background.
        QCOMPARE(part(*w, QStringLiteral("02"))->background(0).style(), Qt::NoBrush);
        // Rows that are passed over are dropped without a message.
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // The window's nodes against plain items filled from the same rows: the
    // same texts, ticks, colours, keys and stages as the tree and its users
    // read them, the same look-up by key, and a tick or colour set through
    // the tree acting on both alike.
    void fillMatchesPlainItems_data()
    {
        // The rows are given as plain text because they are used twice, as the server's answer and
        // as input to plain::fill().
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("sample") << QStringList{
            QStringLiteral("M;01;Einbýlishús;7;7;"), QStringLiteral("E;0101;Íbúð;7;7;"),
            QStringLiteral("E;0102;Íbúð;7;6;"), QStringLiteral("M;02;Bílskúr;7;7;"),
            QStringLiteral("E;0101;Bílskúr;7;7;")};
        // Beyond the cases in oddRows this has a description of 37 characters with its outer
        // spaces, stages with letters, a unit with the same number as its part, a row that ends
        // after the description, and a part with no number, whose key is just "K" and which still
        // takes a unit.
        QTest::newRow("odd rows") << QStringList{
            QStringLiteral("E;0901;Laus eining;1;1;"),
            QStringLiteral("M;01; Einbýlishús með aukaíbúð í kjallara ;B3;B2;"),
            QStringLiteral("E;0101;Íbúð;B3;B3;"),
            QStringLiteral("X;99;Annað;1;1;"),
            QStringLiteral("M;02;Bílskúr;;;"),
            QStringLiteral("E;02;Sama númer og hlutinn;;4;"),
            QStringLiteral("M;01;Einbýlishús aftur;7;7;"),
            QStringLiteral("E;0102;Íbúð;7;7;"),
            QStringLiteral("E;0102;Íbúð aftur;7;6;"),
            QStringLiteral("E;0103;Stutt"),
            QStringLiteral("M;;Ónúmeraður;5;5;"),
            QStringLiteral("E;0101;Undir ónúmeruðum;5;4;")};
    }
    void fillMatchesPlainItems()
    {
        QFETCH(QStringList, rows);
        // The window gets its rows through the server and the plain tree gets them directly, so a
        // difference below comes from the way the nodes are built.
        ServerScript tre = on(423, QStringLiteral("100345;"));
        for (const QString& r : rows)
            tre.row(r);
        WindowFixture fx(tre);
        FrmMhlEiningarRB* w = openTree();
        QVERIFY(w);
        QTreeWidget gamla;
        plain::fill(gamla, rows);
        plain::compare(*w->trvListi, gamla);
        // compare() leaves only itself when it fails, so the test has to stop here on its own
        // account before it walks two trees of different shape.
        if (QTest::currentTestFailed())
            return;
        // Two empty trees would compare as equal, so this makes sure that something was filled at
        // all.
        QVERIFY(w->trvListi->topLevelItemCount() > 0);

        // Every key finds the node in its place, parts among the parts and
        // units among their part's children; a key not held finds none.
        for (int i = 0; i < gamla.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* p = gamla.topLevelItem(i);
            // Without a second argument the look-up goes among the parts; with a part it goes
            // among that part's units.
            QTreeWidgetItem* hluti = w->hnutur(p->data(0, plain::Lykill).toString());
            QCOMPARE(hluti, w->trvListi->topLevelItem(i));
            for (int j = 0; j < p->childCount(); ++j)
                QCOMPARE(w->hnutur(p->child(j)->data(0, plain::Lykill).toString(), hluti), hluti->child(j));
            QVERIFY(!w->hnutur(QStringLiteral("K0999"), hluti));
        }
        QVERIFY(!w->hnutur(QStringLiteral("K99")));
        // The "K" belongs to the key: the bare number finds nothing.
        QVERIFY(!w->hnutur(QStringLiteral("01")));
        QVERIFY(!w->hnutur(QString()));

        // A tick through the tree's model (as a click sets it), the same tick
        // again, a colour set later and one taken away.
        QSignalSpy nyjar(w->trvListi, &QTreeWidget::itemChanged);
        QSignalSpy gamlar(&gamla, &QTreeWidget::itemChanged);
        // Changes the last unit of the first part, or the part itself when it has no units. It
        // goes through the model, the way the view does it on a click.
        const auto breyta = [](QTreeWidget& t, int role, const QVariant& v) {
            const QModelIndex p = t.model()->index(0, 0);
            const int einingar = t.model()->rowCount(p);
            QVERIFY(t.model()->setData(einingar ? t.model()->index(einingar - 1, 0, p) : p, v, role));
        };
        // The steps run in order on the same node: tick, the same tick again, red, no colour, no
        // tick. Both trees are compared after each one, so a failure points at the step that
        // caused it.
        for (const auto& [role, v] : std::initializer_list<std::pair<int, QVariant>>{
                 {Qt::CheckStateRole, int(Qt::Checked)},
                 {Qt::CheckStateRole, int(Qt::Checked)},
                 {Qt::BackgroundRole, QVariant::fromValue(QBrush(Qt::red))},
                 {Qt::BackgroundRole, QVariant()},
                 {Qt::CheckStateRole, int(Qt::Unchecked)}}) {
            breyta(*w->trvListi, role, v);
            breyta(gamla, role, v);
            plain::compare(*w->trvListi, gamla);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(nyjar.size(), gamlar.size());
        }
        // Five steps but four signals: the second tick changes nothing and must stay silent.
        QCOMPARE(nyjar.size(), 4);
    }

    void refusedTreeUnloads()
    {
        // Status 9 makes the answer to the fill a refusal. One message is shown and the window is
        // unloaded, so openTree() gives null instead of an empty tree.
        WindowFixture fx(on(423, QStringLiteral("100345;")).status(9));
        fx.answerer.pushClick(Ok);
        QVERIFY(!openTree());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Ekki tókst að sækja upplýsingar um mhl og matseiningar"));
    }

    // Which ticks go into the request, and how the answers end it.
    void revaluation_data()
    {
        // "stages" and "questions" are used in turn: a picker closed without a choice is followed
        // by a question, so such a row has one question for each picker.
        QTest::addColumn<QStringList>("ticks");     // "02*" the pop-up's whole part, else part or part-unit
        QTest::addColumn<QStringList>("stages");    // picker answers, "" closes it
        QTest::addColumn<QStringList>("questions"); // answers to the no-stage question
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("sent"); // the 425 text; empty: none sent

        // The parts and units are named in the order of the tree, not of the ticks: 02 is ticked
        // first but the text reads "01-0102,02". A whole part is named by its number alone and a
        // single unit as part and unit.
        QTest::newRow("whole part and a unit")
            << QStringList{QStringLiteral("02*"), QStringLiteral("01-0102")}
            << QStringList{QStringLiteral("7")} << QStringList{} << true
            << QStringLiteral("100345;MAT;01-0102,02. Óskað eftir matstigi 7;;");
        QTest::newRow("refused keeps the ticks")
            << QStringList{QStringLiteral("02*"), QStringLiteral("01-0102")}
            << QStringList{QStringLiteral("7")} << QStringList{} << false
            << QStringLiteral("100345;MAT;01-0102,02. Óskað eftir matstigi 7;;");
        // Both units of part 01 are ticked and the part itself is not, and the request asks for
        // "01" instead of naming the two.
        QTest::newRow("every unit makes the part")
            << QStringList{QStringLiteral("01-0101"), QStringLiteral("01-0102")}
            << QStringList{QStringLiteral("4")} << QStringList{} << true
            << QStringLiteral("100345;MAT;01. Óskað eftir matstigi 4;;");
        // "&Nei" brings the picker back and "&Já" goes on without a stage. The request is then
        // sent without the sentence about the stage, leaving only the list of parts and units.
        QTest::newRow("no stage, asked again, then none")
            << QStringList{QStringLiteral("02*"), QStringLiteral("01-0102")}
            << QStringList{QString(), QString()} << QStringList{QStringLiteral("&Nei"), QStringLiteral("&Já")}
            << true << QStringLiteral("100345;MAT;01-0102,02;;");
        // With no tick there is no picker and no question, and nothing is sent.
        QTest::newRow("nothing ticked")
            << QStringList{} << QStringList{} << QStringList{} << true << QString();
    }

    void revaluation()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, stages);
        QFETCH(QStringList, questions);
        QFETCH(bool, accepted);
        QFETCH(QString, sent);

        // The 425 request is matched by its start only, so that a wrong text still gets an answer
        // and fails in the comparison with the expected one. Status 0 accepts the request and 9
        // refuses it.
        WindowFixture fx(sampleTree() + codes() +
                         (accepted ? onMatch(425, QStringLiteral("^100345;")).status(0)
                                   : onMatch(425, QStringLiteral("^100345;")).status(9)));
        FrmMhlEiningarRB* w = openTree();
        QVERIFY(w);
        for (const QString& t : ticks) {
            if (t.endsWith(u'*')) {
                // The command works on the selected node, so the part is selected first; the "*"
                // is cut off to get its number.
                w->trvListi->setCurrentItem(part(*w, t.chopped(1)));
                w->mnuVeljaAlltImhl->trigger();
            } else {
                tick(unit(*w, t.section(u'-', 0, 0), t.section(u'-', 1)));
            }
        }
        // Queued in the order the boxes come up: picker, question, next picker, next question.
        for (qsizetype i = 0; i < stages.size(); ++i) {
            fx.answerer.push(pick(stages.at(i)));
            if (i < questions.size())
                fx.answerer.pushClick(questions.at(i));
        }
        if (!accepted)
            fx.answerer.pushClick(Ok);
        // Counted after the tree is filled, so the 423 request is not among the lines checked.
        const qsizetype from = fx.server.requestLines().size();
        click(w->cmdBeidni);
        // Nothing may be left in the queue; a picker or question that never came up would leave
        // its answer here.
        QCOMPARE(fx.answerer.pending(), 0);

        const QStringList lines = after(fx, from);
        if (sent.isEmpty()) {
            QVERIFY(lines.isEmpty());
            return;
        }
        // The codes are read again for each picker, so the row with two pickers has two of these
        // requests.
        QCOMPARE(lines.count(QStringLiteral("315 BSTIG;")), stages.size());
        QCOMPARE(lines.last(), QStringLiteral("425 ") + sent);
        const auto& shown = fx.answerer.shown();
        // The first box shown is the picker itself, and the question, where there is one, comes
        // second.
        if (stages.size() > 0 && !stages.at(0).isEmpty())
            QCOMPARE(shown.at(0).title, QStringLiteral("Veldu það matsstig sem óskað er eftir"));
        if (!questions.isEmpty())
            QCOMPARE(shown.at(1).text,
                     QStringLiteral(
                         "Ekkert matsstig valið er það rétt? (Ath. tvísmellið á matsstig til að velja)"));

        QTreeWidgetItem* p01 = part(*w, QStringLiteral("01"));
        QTreeWidgetItem* p02 = part(*w, QStringLiteral("02"));
        // Success takes all the ticks away. After a refusal they stay, so that the user can try
        // again without choosing anew.
        if (accepted) {
            QVERIFY(!FrmMhlEiningarRB::hakad(p01) && !FrmMhlEiningarRB::hakad(p02));
            QVERIFY(!FrmMhlEiningarRB::hakad(unit(*w, QStringLiteral("01"), QStringLiteral("0102"))));
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
        } else {
            QCOMPARE(shown.last().text,
                     QStringLiteral("Ekki tókst að skrá beiðni eða beiðni þegar til á þetta landnúmer"));
            QVERIFY(FrmMhlEiningarRB::hakad(p02));
            QVERIFY(FrmMhlEiningarRB::hakad(unit(*w, QStringLiteral("01"), QStringLiteral("0102"))));
        }
        // A part asked for as a whole stays bold.
        if (ticks.contains(QStringLiteral("02*")))
            QVERIFY(FrmMhlEiningarRB::feitletrad(p02));
        // All units ticked: the part is ticked with them until the request succeeds.
        if (ticks.contains(QStringLiteral("01-0101")))
            QCOMPARE(FrmMhlEiningarRB::hakad(p01), !accepted);
    }

    // The building-stage mode: the checks, the parcel's state and one
    // request per node, then the tree read again.
    void stageChange_data()
    {
        // The rows give the requests after the picker's 315 in full, so a check that stops the
        // change also shows in what is no longer sent. The usual order is the 621 checks, the
        // parcel's state with 520, one 424 per change, and 423 to read the tree again.
        QTest::addColumn<QStringList>("ticks"); // part, or part-unit
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("state"); // the 520 row; empty: no one holds it
        QTest::addColumn<bool>("officer");  // building-officers mode
        QTest::addColumn<QStringList>(
            "dialogs"); // expected boxes' texts, in order (answered by the button after "|")
        QTest::addColumn<QStringList>("sent"); // after the picker's 315

        // The last field of 424 tells what is changed: 1 the part with its units, 0 the part
        // alone, or a unit's number. With both units of 01 ticked, one request ending in 1 does
        // for the whole part.
        QTest::newRow("both units raise the whole part")
            << QStringList{QStringLiteral("01-0101"), QStringLiteral("01-0102")} << QStringLiteral("7")
            << QString() << false << QStringList{}
            << QStringList{QStringLiteral("621 4;"), QStringLiteral("621 3;"), QStringLiteral("520 100345;"),
                           QStringLiteral("424 01;100345;7;312;1;1;"), QStringLiteral("423 100345;")};
        // Part 01 is at 4 and may not be below its unit, so raising 0102 to 7 raises the part as
        // well. The part goes first, with 0, and the unit after it.
        QTest::newRow("one unit takes its part along")
            << QStringList{QStringLiteral("01-0102")} << QStringLiteral("7") << QString() << false
            << QStringList{}
            << QStringList{QStringLiteral("621 4;"),
                           QStringLiteral("621 3;"),
                           QStringLiteral("520 100345;"),
                           QStringLiteral("424 01;100345;7;312;1;0;"),
                           QStringLiteral("424 01;100345;7;312;1;0102;"),
                           QStringLiteral("423 100345;")};
        // Unit 0101 stays at 4, so part 01 cannot go down to 3. The check stops the change before
        // the parcel's state is asked for.
        QTest::newRow("part below its unit")
            << QStringList{QStringLiteral("01")} << QStringLiteral("3") << QString() << false
            << QStringList{QStringLiteral(
                   "Byggingarstig mhl (3) getur ekki verið minna en byggingarstig matseiningar (4)|Í &lagi")}
            << QStringList{QStringLiteral("621 4;")};
        // The 520 answer names 401 as holder and the user is 312, so the change ends after that
        // request and no 424 is sent.
        QTest::newRow("held by another user")
            << QStringList{QStringLiteral("01-0102")} << QStringLiteral("7")
            << QStringLiteral("401;x;W;401;0;") << false
            << QStringList{QStringLiteral("Landeign er í vinnugrunni í stöðunni: |Í &lagi")}
            << QStringList{QStringLiteral("621 4;"), QStringLiteral("621 3;"), QStringLiteral("520 100345;")};
        // Part 02 is at 3 already. "&Nei" ends it before the parcel's state is asked for.
        QTest::newRow("no change, stopped")
            << QStringList{QStringLiteral("02")} << QStringLiteral("3") << QString() << false
            << QStringList{QStringLiteral("Engin breyting gerð á byggingarstigi. Halda samt áfram?|&Nei")}
            << QStringList{QStringLiteral("621 4;"), QStringLiteral("621 3;")};
        // The same choice with "&Já": the request does go out, with 0 in its fifth field where a
        // real change has 1.
        QTest::newRow("no change, gone on")
            << QStringList{QStringLiteral("02")} << QStringLiteral("3") << QString() << false
            << QStringList{QStringLiteral("Engin breyting gerð á byggingarstigi. Halda samt áfram?|&Já")}
            << QStringList{QStringLiteral("621 4;"), QStringLiteral("621 3;"), QStringLiteral("520 100345;"),
                           QStringLiteral("424 02;100345;3;312;0;0;"), QStringLiteral("423 100345;")};
        // X is in the list of codes but is no number, so the change ends in an error box and
        // nothing is sent after the codes.
        QTest::newRow("a stage that is no number")
            << QStringList{QStringLiteral("02")} << QStringLiteral("X") << QString() << false
            << QStringList{QStringLiteral("Villa 13 kom upp við breytingu á byggingarstigi|Í &lagi")}
            << QStringList{};

        // A building officer may change a parcel another user holds, when
        // he agrees, but not one that his own office holds.
        QTest::newRow("officer, another user holds it")
            << QStringList{QStringLiteral("02")} << QStringLiteral("4") << QStringLiteral("401;x;W;401;0;")
            << true << QStringList{QStringLiteral("Landeign er í vinnugrunni í stöðunni: |&Já")}
            << QStringList{QStringLiteral("621 4;"),
                           QStringLiteral("621 3;"),
                           QStringLiteral("520 100345;"),
                           QStringLiteral("861 401;"),
                           QStringLiteral("424 02;100345;4;312;1;0;"),
                           QStringLiteral("423 100345;")};
        // The office of 402 is the building officer's own, so the box only informs, and no 424
        // follows the 861 request.
        QTest::newRow("officer, own office holds it")
            << QStringList{QStringLiteral("02")} << QStringLiteral("4") << QStringLiteral("402;x;W;402;0;")
            << true << QStringList{QStringLiteral("Landeign er í vinnugrunni í stöðunni: |Í &lagi")}
            << QStringList{QStringLiteral("621 4;"), QStringLiteral("621 3;"), QStringLiteral("520 100345;"),
                           QStringLiteral("861 402;")};
    }

    void stageChange()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, stage);
        QFETCH(QString, state);
        QFETCH(bool, officer);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, sent);

        // Status 100 is the answer for a parcel no one holds; a row names its holder in the first
        // field.
        ServerScript held = on(520, QStringLiteral("100345;"));
        if (state.isEmpty())
            held.status(100);
        else
            held.row(state);
        WindowFixture fx(stageTree() + codes() + onMatch(621, QStringLiteral("^.")).row(QStringLiteral("4")) +
                         held + onMatch(424, QStringLiteral("^0")).status(0) +
                         onMatch(291, QStringLiteral("^40[12];")).row(QStringLiteral("Jón Jónsson")) +
                         on(861, QStringLiteral("401;")).row(QStringLiteral("Skraning")) +
                         on(861, QStringLiteral("402;")).row(QStringLiteral("Byggfulltr")));
        // A global that init() does not touch. It is set for each row here, before the window
        // opens.
        core::gbByggingarfulltruar = officer;
        FrmMhlEiningarRB* w = openTree(0);
        QVERIFY(w);
        QVERIFY(w->cmdBstig->isVisibleTo(w));
        QVERIFY(!w->cmdBeidni->isVisibleTo(w));
        QVERIFY(w->lblSkyring->text().startsWith(QStringLiteral("Breytingar gerðar á byggingarstigi hér")));
        // A "-" in the text means part and unit; without it the tick goes on the part itself.
        for (const QString& t : ticks)
            tick(t.contains(u'-') ? unit(*w, t.section(u'-', 0, 0), t.section(u'-', 1)) : part(*w, t));
        fx.answerer.push(pick(stage));
        // Each entry is the start of the box's text and, after "|", the button that answers it.
        for (const QString& d : dialogs)
            fx.answerer.pushClick(d.section(u'|', 1));
        const qsizetype from = fx.server.requestLines().size();
        click(w->cmdBstig);
        QCOMPARE(fx.answerer.pending(), 0);

        QStringList lines = after(fx, from);
        // The holder's name is asked for the message.
        lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("291 ")); });
        // The first request is the picker's list of codes. It is checked on its own and removed,
        // because the expected lists begin after it.
        QCOMPARE(lines.value(0), QStringLiteral("315 BSTIG2;"));
        lines.removeFirst();
        QCOMPARE(lines, sent);
        const auto& shown = fx.answerer.shown();
        // One more than the expected boxes, for the picker that comes first; this is also why the
        // loop below looks at i + 1.
        QCOMPARE(shown.size(), dialogs.size() + 1);
        // Only the start of a text is compared, since the box about a held parcel goes on with
        // details that are checked further down.
        for (qsizetype i = 0; i < dialogs.size(); ++i)
            QVERIFY2(shown.at(i + 1).text.startsWith(dialogs.at(i).section(u'|', 0, 0)),
                     qPrintable(shown.at(i + 1).text));
        if (!state.isEmpty() && !officer) {
            QCOMPARE(shown.last().title, QStringLiteral("Byggingarstigi ekki breytt"));
            QVERIFY(
                shown.last().text.contains(QStringLiteral("Notandi Jón Jónsson er með lóðina í vinngrunn")));
        }
        // The two officer rows are told apart by the number of requests: six when the change went
        // through and four when it was refused. A new officer row has to fit this or bring its own
        // check.
        if (officer && sent.size() > 4)
            QVERIFY(shown.at(1).text.endsWith(QStringLiteral(".  Breyta samt?")));
        if (officer && sent.size() == 4)
            QVERIFY(shown.at(1).text.contains(
                QStringLiteral("Embætti byggingarfulltrúa er með lóðina í vinnslu.")));
        if (stage == u"X")
            QCOMPARE(shown.last().title, QStringLiteral("Villa"));
    }
};

// Only one test program comes from this source: QTEST_MAIN defines its main(), and the moc include
// brings in the code for the class declared above.
QTEST_MAIN(TestFrmMhlEiningarRB)
#include "tst_frmmhleiningarrb.moc"
