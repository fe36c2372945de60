// The user's hand-over list: the class names on load, request 709 into the
// list, the column clicks, the resize rule and the road from the main menu.
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "handover/frmAfhendingar.h"
#include "handover/handovertests.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidgetItem>

using handover::frmAfhendingar;

namespace {

const QString Fra = QStringLiteral("01/03/2024");
const QString Til = QStringLiteral("31/03/2024");

// What the width of the list's columns is for: nothing runs past the
// list's edge, and each column but "Lýsing" (which takes the room the
// others leave) shows every text whole, the date with its year. Empty when
// so, else what is cut.
QString cutTexts(const grid::ListView& list)
{
    QStringList cut;
    if (list.horizontalScrollBar()->maximum() > 0)
        cut << QStringLiteral("scrolls across");
    const QFontMetrics fm(list.font());
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    for (int c = 0; c < list.ColumnHeaderCount(); ++c) {
        const int shown = list.header()->sectionSize(c);
        if (c == 4) {
            if (list.header()->sectionSizeHint(c) > shown)
                cut << QStringLiteral("Lýsing");
            continue;
        }
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (fm.horizontalAdvance(list.topLevelItem(i)->text(c)) + margins > shown)
                cut << list.topLevelItem(i)->text(c);
    }
    return cut.join(QStringLiteral(", "));
}

ServerScript classes()
{
    return on(746, "")
        .row("ESK;Eignaskiptayfirlýsing")
        .row("EYL;Eyðing lóðar")
        .row("STA;Staðfest eignaskiptayfirlýsing");
}

ServerScript handovers(const QStringList& rows)
{
    ServerScript s = on(709, "312;01/03/2024;31/03/2024;");
    for (const QString& r : rows)
        s.row(r);
    return s;
}

const QStringList MarchRows = {
    "100345;Melavegur 3;05.03.2024;Afhent;0000;01;;B;1;",
    "200112;Digranesvegur 12;13.03.2024;Eignaskiptayfirlýsing vegna kjallara;1000;00;ESK;A;1;",
    "100360;Hagamelur 12;06.03.2024;Eyðing lóðar;0000;01; EYL ;A;2;",
};

// The window of user 312 in the main window, opened by its registration.
frmAfhendingar* openList(WithMat& m)
{
    core::gNotandanumer = 312;
    m.mat.panVer->setText(QStringLiteral(" 312 "));
    m.mat.panNot->setText(QStringLiteral("Prufa Prófdóttir"));
    handover::registerHandoverList();
    forms::open(forms::keys::frmAfhendingar);
    return forms::loadedInstance<frmAfhendingar>();
}

void fetch(frmAfhendingar& w)
{
    w.fpDagFra->setDate(QDate(2024, 3, 1));
    w.fpDagTil->setDate(QDate(2024, 3, 31));
    click(w.CmdSaekja);
}

QStringList column(const grid::ListView& list, int col)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->SubItem(col - 1);
    return out;
}

QStringList line(const grid::ListItem& item)
{
    QStringList out;
    for (int c = 0; c < item.columnCount(); ++c)
        out << item.text(c);
    return out;
}

void clickHeader(grid::ListView& list, int col)
{
    QHeaderView* h = list.header();
    const int x = h->sectionViewportPosition(col - 1) + std::max(1, h->sectionSize(col - 1) / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

} // namespace

class TestFrmAfhendingar : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { unloadHandoverList(); }

    // The caption carries the user's number and the class names come with
    // the load (746 with the list batch); "&Sækja" sends the period as the
    // fields show it and fills the list in the server's order, each line
    // under its key.
    void loadAndFetch()
    {
        WindowFixture fx(classes() + handovers(MarchRows));
        WithMat m;
        frmAfhendingar* w = openList(m);
        QVERIFY(w && w->isVisible());
        QVERIFY(forms::subWindowOf(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Afhendingar notanda 312"));
        const QList<standin::ReceivedRequest> load = fx.server.received();
        QCOMPARE(load.size(), 1);
        QCOMPARE(std::make_tuple(load[0].number, load[0].text, load[0].batch),
                 std::make_tuple(746, QString(), 40));
        QCOMPARE(w->colFlokkaheiti.Item(QStringLiteral("EYL"))->Gildi, QStringLiteral("Eyðing lóðar"));
        // The period starts as the month so far.
        QCOMPARE(w->fpDagFra->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        QCOMPARE(w->fpDagTil->date(), QDate::currentDate());

        fetch(*w);
        fx.expectSent({{746, ""}, {709, "312;01/03/2024;31/03/2024;"}});
        const grid::ListView& list = *w->LvwAfhendingar;
        QCOMPARE(line(*list.Item(QStringLiteral("K0"))),
                 (QStringList{"100345", "Melavegur 3", "0000-01", "05.03.2024", "Afhent", "van", "1", "B"}));
        QCOMPARE(line(*list.Item(QStringLiteral("K2"))),
                 (QStringList{"100360", "Hagamelur 12", "0000-01", "06.03.2024", "Eyðing lóðar", "EYL", "2",
                              "A"}));
        QCOMPARE(column(list, 1), (QStringList{"100345", "200112", "100360"}));
        QCOMPARE(list.ColumnHeaderAt(5).Text, QStringLiteral("Lýsing"));
        QCOMPARE(list.ColumnHeaderAlignment(7), Qt::AlignRight);
    }

    // The period typed as the user types it: a click on the day, month or
    // year of "Frá:" and a whole date, Tab to "Til:" and its date, and
    // "Sæ&kja" sends the dates typed, nothing of the dates the fields held.
    void typedPeriod_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("click on the day") << 0;
        QTest::newRow("click on the month") << 1;
        QTest::newRow("click on the year") << 2;
    }
    void typedPeriod()
    {
        QFETCH(int, part);
        WindowFixture fx(classes() + handovers(MarchRows));
        WithMat m;
        frmAfhendingar* w = openList(m);
        QVERIFY(w);
        w->fpDagFra->setDate(QDate(2030, 12, 15));
        w->fpDagTil->setDate(QDate(2030, 12, 16));
        QLineEdit* fra = w->fpDagFra->findChild<QLineEdit*>();
        const int at[] = {1, 4, 8};
        const int x = fra->contentsMargins().left() + 3 +
                      QFontMetrics(fra->font()).horizontalAdvance(fra->text().left(at[part]));
        QTest::mouseClick(fra, Qt::LeftButton, {}, QPoint(x, fra->height() / 2));
        QTest::keyClicks(w->fpDagFra, QStringLiteral("01/03/2024"));
        QTest::keyClick(w->fpDagFra, Qt::Key_Tab);
        QTRY_VERIFY(w->fpDagTil->hasFocus());
        QTest::keyClicks(w->fpDagTil, QStringLiteral("31/03/2024"));
        QTest::keyClick(w->fpDagTil, Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(w->LvwAfhendingar->Count(), 3);
        QVERIFY(fx.expectSent({{746, ""}, {709, "312;01/03/2024;31/03/2024;"}}));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // Each click reverses the direction, whichever column it is on; a
    // second "&Sækja" shows the server's order again, and the next click
    // goes on from the direction the last one left.
    void columnClicksAndRefetch()
    {
        WindowFixture fx(classes() + handovers(MarchRows));
        WithMat m;
        frmAfhendingar* w = openList(m);
        QVERIFY(w);
        fetch(*w);
        grid::ListView& list = *w->LvwAfhendingar;
        clickHeader(list, 2);
        QCOMPARE(column(list, 2), (QStringList{"Melavegur 3", "Hagamelur 12", "Digranesvegur 12"}));
        clickHeader(list, 4);
        QCOMPARE(column(list, 4), (QStringList{"05.03.2024", "06.03.2024", "13.03.2024"}));
        clickHeader(list, 1);
        QCOMPARE(column(list, 1), (QStringList{"200112", "100360", "100345"}));
        // The key stays with its line.
        QCOMPARE(list.Item(QStringLiteral("K0"))->Text(), QStringLiteral("100345"));
        QVERIFY(w->sorted());

        click(w->CmdSaekja);
        QCOMPARE(column(list, 1), (QStringList{"100345", "200112", "100360"}));
        QVERIFY(!w->sorted());
        QCOMPARE(list.Item(QStringLiteral("K1"))->Text(), QStringLiteral("200112"));
        clickHeader(list, 1);
        QCOMPARE(column(list, 1), (QStringList{"100345", "100360", "200112"}));
    }

    // A refused 709 leaves the list empty after the sender's box; a period
    // without hand-overs too.
    void refusedOrEmpty_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("no hand-overs") << false;
    }
    void refusedOrEmpty()
    {
        QFETCH(bool, refused);
        WindowFixture fx(classes() + handovers(MarchRows));
        WithMat m;
        frmAfhendingar* w = openList(m);
        QVERIFY(w);
        fetch(*w);
        QCOMPARE(w->LvwAfhendingar->Count(), 3);
        fx.server.script(refused ? QStringLiteral("request 709 any\n  error 239\n")
                                 : QStringLiteral("request 709 any\n  status 0\n"));
        if (refused)
            fx.answerer.pushClick(Ok);
        click(w->CmdSaekja);
        QCOMPARE(w->LvwAfhendingar->Count(), 0);
    }

    void resizeRule_data()
    {
        QTest::addColumn<QSize>("outer");    // twips
        QTest::addColumn<QSize>("expected"); // twips
        QTest::newRow("8000 x 4000 becomes 5000 x 5000") << QSize(8000, 4000) << QSize(5000, 5000);
        QTest::newRow("4000 wide, tall") << QSize(4000, 9000) << QSize(5000, 5000);
        QTest::newRow("wide") << QSize(12000, 7000) << QSize(12000, 7000);
        QTest::newRow("a little wider than the columns") << QSize(7500, 6000) << QSize(7500, 6000);
    }

    // Below 5000 on either side the window becomes 5000 x 5000; the list
    // and the frame follow the width, the button keeps to the lower right,
    // and "Lýsing" takes whatever width the other columns leave, or keeps
    // its width when they leave none.
    void resizeRule()
    {
        QFETCH(QSize, outer);
        QFETCH(QSize, expected);
        WindowFixture fx(classes() + handovers(MarchRows));
        WithMat m;
        frmAfhendingar* w = openList(m);
        QVERIFY(w);
        QMdiSubWindow* sub = forms::subWindowOf(w);
        QVERIFY(sub);
        grid::ListView& list = *w->LvwAfhendingar;
        // A width of its own first, to see it kept or replaced.
        list.SetColumnHeaderWidth(5, 3000);
        auto x = [w](double t) { return forms::twipsToPixelsX(t, w); };
        auto y = [w](double t) { return forms::twipsToPixelsY(t, w); };
        sub->resize(x(outer.width()), y(outer.height()));
        QCoreApplication::processEvents();
        const QSize size = sub->frameGeometry().size();
        QVERIFY2(std::abs(size.width() - x(expected.width())) <= 1 &&
                     std::abs(size.height() - y(expected.height())) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        const double W = forms::pixelsToTwipsX(size.width(), w);
        const double H = forms::pixelsToTwipsY(size.height(), w);
        QVERIFY(std::abs(list.width() - x(W - 400)) <= 1);
        QVERIFY(std::abs(list.height() - y(H - 2300)) <= 1);
        QCOMPARE(w->Frame1->width(), list.width());
        QVERIFY(std::abs(w->Frame1->y() - (list.y() + list.height())) <= 1);
        QVERIFY(std::abs(w->cmdHaetta->x() - x(W - 1995)) <= 1 &&
                std::abs(w->cmdHaetta->y() - y(H - 1000)) <= 1);
        // "Lýsing" takes the room inside the list's frame and scroll bar that
        // the other columns leave, at their design widths or their texts';
        // or keeps its width when they leave it too little for its heading.
        const int design[] = {900, 2000, 850, 1100, 0, 1440, 500, 200};
        int others = 0;
        for (int c : {1, 2, 3, 4, 6, 7, 8}) {
            QVERIFY(list.ColumnHeaderAt(c).Width >= design[c - 1]);
            others += list.header()->sectionSize(c - 1);
        }
        const int lysing = list.header()->sectionSize(4);
        const int spare = list.viewport()->width() - others;
        if (spare >= list.header()->sectionSizeHint(4)) {
            QVERIFY2(lysing <= spare && lysing >= spare - 1,
                     qPrintable(QStringLiteral("%1 %2").arg(lysing).arg(spare)));
            QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
        } else {
            QVERIFY2(std::abs(list.ColumnHeaderAt(5).Width - 3000) <= 15,
                     qPrintable(QString::number(list.ColumnHeaderAt(5).Width)));
        }
    }

    // However many lines come, each column but "Lýsing" shows its widest
    // text whole, the last line's too, whether that text is the longest or
    // only the widest.
    void widestTextInTheLastRow_data()
    {
        QTest::addColumn<int>("field"); // of the reply row
        QTest::addColumn<QString>("usual");
        QTest::addColumn<QString>("widest");
        QTest::newRow("name") << 2 << QStringLiteral("Melavegur 3")
                              << QStringLiteral("Digranesvegur 12, íbúð 0301 og geymsla");
        QTest::newRow("land number") << 1 << QStringLiteral("100345") << QStringLiteral("1003451234567");
        QTest::newRow("class") << 7 << QStringLiteral("ESK")
                               << QStringLiteral("Staðfest eignaskiptayfirlýsing");
        QTest::newRow("wide letters fewer than narrow ones") << 7 << QString(30, u'i') << QString(12, u'W');
    }
    void widestTextInTheLastRow()
    {
        QFETCH(int, field);
        QFETCH(QString, usual);
        QFETCH(QString, widest);
        constexpr int Rows = 1200;
        QStringList rows;
        for (int r = 1; r <= Rows; ++r) {
            QStringList fields =
                QStringLiteral("100345;Melavegur 3;05.03.2024;Afhent;0000;01;ESK;A;1").split(u';');
            fields[field - 1] = r < Rows ? usual : widest;
            rows << fields.join(u';') + u';';
        }
        WindowFixture fx(classes() + handovers(rows));
        WithMat m;
        frmAfhendingar* w = openList(m);
        QVERIFY(w);
        // Room for every column.
        forms::subWindowOf(w)->resize(forms::twipsToPixelsX(12000, w), forms::twipsToPixelsY(6000, w));
        fetch(*w);
        QCOMPARE(w->LvwAfhendingar->Count(), Rows);
        QCOMPARE(w->LvwAfhendingar->Item(Rows)->SubItem(field == 1 ? 0 : field == 7 ? 5 : 1), widest);
        QTRY_COMPARE(cutTexts(*w->LvwAfhendingar), QString());
    }

    // "&Skrár" → "Skoða afhendingar" through the real menus and
    // registrations, March 2024, "&Sækja": the sample's dozen hand-overs.
    void fromTheMainMenu()
    {
        SampleClient client;
        QVERIFY(client.start());
        client.mat->show();
        QMenu* skrar = client.mat->findChild<QMenu*>(QStringLiteral("mnugs"));
        QAction* afhend = client.mat->findChild<QAction*>(QStringLiteral("mnuAfhend"));
        QVERIFY(skrar && afhend);
        QCOMPARE(afhend->text(), QStringLiteral("Skoða afhendingar"));
        QVERIFY(afhend->isEnabled());
        QVERIFY(chooseMenuItem(*client.mat, skrar, afhend));
        frmAfhendingar* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<frmAfhendingar>()) && w->isVisible());
        QVERIFY(forms::subWindowOf(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Afhendingar notanda 312"));
        fetch(*w);
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("709 312;01/03/2024;31/03/2024;")));
        const grid::ListView& list = *w->LvwAfhendingar;
        QCOMPARE(list.Count(), 12);
        QVERIFY(column(list, 6).contains(QStringLiteral("van")));
        QVERIFY(column(list, 6).contains(QStringLiteral("STA")));
        QCOMPARE(w->colFlokkaheiti.Item(QStringLiteral("STA"))->Gildi,
                 QStringLiteral("Staðfest eignaskiptayfirlýsing"));
        QTRY_COMPARE(cutTexts(list), QString());
        QCoreApplication::sendPostedEvents(); // the layout settles before the picture
        saveScreenshot(*w, QStringLiteral("handover-list.png"));
        saveScreenshot(*client.mat, QStringLiteral("handover-list-main.png"));
        QVERIFY2(colourCount(w->grab().toImage(), 12) >= 12,
                 qPrintable(QString::number(colourCount(w->grab().toImage(), 12))));
        QVERIFY(client.allAnswered());
        // Esc goes back as "&Til baka" does.
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!forms::loadedInstance<frmAfhendingar>());
    }
};

QTEST_MAIN(TestFrmAfhendingar)
#include "tst_frmafhendingar.moc"
