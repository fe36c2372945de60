// The merge window: which rows make a merge, the checks of the parcels to be
// deleted, the server's check, the stored merge request, the kept number
// and the hand-over to the parcel editor with the summed area.
#include "editorworld.h"
#include "mergeworld.h"

#include "forms/openerkeys.h"
#include "parcels/takeover.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

using namespace parcels;

namespace {

const QString EinLod = QStringLiteral("Aðeins ein lóð. Samruni ekki framkvæmdur");

frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

MergeRow row(const QString& key, const QString& assets = QStringLiteral("0"))
{
    return {key, QStringLiteral("Lóð ") + key, QStringLiteral("100"), QStringLiteral("m²"), assets};
}

bool isKept(const frmSamruni& s, int r)
{
    return s.sprSamruni->cellForeColor(r, frmSamruni::colLnr) == grid::QBColor(12) &&
           s.sprSamruni->GetText(frmSamruni::colHalda, r) == QLatin1String("1");
}

// The headers of a grid's shown columns that its column shows cut: wider,
// with the header's margins, than the column is drawn.
QStringList cutHeaders(grid::SpreadGrid& g)
{
    QStringList cut;
    QHeaderView* header = g.horizontalHeader();
    const QFontMetrics fm(header->font());
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < g.model()->columnCount(); ++c) {
        if (g.isColumnHidden(c) || g.columnWidth(c) <= 0)
            continue;
        const QString text = g.model()->headerData(c, Qt::Horizontal).toString();
        if (fm.horizontalAdvance(text) + margins > g.columnWidth(c))
            cut << text;
    }
    return cut;
}

} // namespace

class TestFrmSamruni : public QObject {
    Q_OBJECT
private slots:
    void init() { startMergeTest(); }
    void cleanup() { endMergeTest(); }

    // Fewer than two rows with a land number make no merge: nothing is sent.
    void fewerThanTwo_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("one row") << QStringList{"100345"};
        QTest::newRow("one of three counted") << QStringList{"", "100347", ""};
        QTest::newRow("none counted") << QStringList{"", ""};
    }

    void fewerThanTwo()
    {
        QFETCH(QStringList, keys);
        WindowFixture fx(mergeWorld());
        QList<MergeRow> rows;
        for (const QString& k : keys)
            rows << row(k);
        frmSamruni& s = mergeWindow(rows);
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(s.cmdStadfesta);
        QCOMPARE(fx.answerer.shown().last().text, EinLod);
        fx.expectSent({});
        QVERIFY(!editor() || !editor()->Samruni);
    }

    // Assets on a parcel that is to be deleted stop the merge; on the kept
    // parcel, or for building officers, they do not.
    void assetsOnADeletedParcel_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("officers");
        QTest::addColumn<bool>("passes");
        QTest::newRow("deleted") << false << false << false;
        QTest::newRow("kept") << true << false << true;
        QTest::newRow("building officers") << false << true << true;
    }

    void assetsOnADeletedParcel()
    {
        QFETCH(bool, kept);
        QFETCH(bool, officers);
        QFETCH(bool, passes);
        // The kept parcel, held by nobody, opens in the register view.
        WindowFixture fx(mergeWorld() + on(893).status(0) + on(655).status(0) +
                         on(287).row(QStringLiteral("0000;01;0105;100347;")));
        core::gbByggingarfulltruar = officers;
        frmSamruni& s = mergeWindow({row(QStringLiteral("100345")), row(QStringLiteral("100347"), "2")});
        if (kept) {
            s.sprSamruni->setRow(2);
            s.sprSamruni->setCol(frmSamruni::colLnr);
            s.sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
            s.mnuHaldanumeriClick();
            QVERIFY(isKept(s, 2));
        }
        fx.server.clearReceived();
        if (!passes)
            fx.answerer.pushClick(Ok);
        click(s.cmdStadfesta);
        if (passes) {
            QVERIFY(fx.server.requestLines().contains(QStringLiteral("787 1;14;100345#100347#;")));
            QVERIFY(editor() && editor()->Samruni);
        } else {
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Eignir verður að flytja af landeign L100347 sem á að eyða áður en þessi "
                                    "aðgerð er keyrð"));
            fx.expectSent({});
        }
    }

    // The server's refusal 99 stops the merge after its message; another
    // status is shown the same way and the merge goes on.
    void serverCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("99") << 99 << false;
        QTest::newRow("12") << 12 << true;
    }

    void serverCheck()
    {
        QFETCH(int, status);
        QFETCH(bool, goesOn);
        WindowFixture fx(mergeWorld() +
                         on(788).status(status).row(QStringLiteral("Lóðir ekki samliggjandi")));
        frmSamruni& s = mergeWindow({row(QStringLiteral("100345")), row(QStringLiteral("100347"))});
        fx.answerer.pushClick(Ok);
        click(s.cmdStadfesta);
        const QString villa = QStringLiteral("Villa: Lóðir ekki samliggjandi (%1)").arg(status);
        QCOMPARE(fx.answerer.shown().last().text, villa);
        QCOMPARE(editor() && editor()->Samruni, goesOn);
    }

    // The stored request's entries still in the grid stay; only those the
    // user took out of the grid are taken out on the server.
    void storedRequest_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("takenOut");
        QTest::newRow("A,B") << QStringList{"100345", "100347"} << QStringList{};
        QTest::newRow("A") << QStringList{"100345", "100348"} << QStringList{"893 100347;0;0;2;"};
        QTest::newRow("A,C,B") << QStringList{"100345", "100348", "100347"} << QStringList{};
    }

    void storedRequest()
    {
        QFETCH(QStringList, grid);
        QFETCH(QStringList, takenOut);
        WindowFixture fx(mergeWorld() + on(893).status(0) +
                         on(894, QStringLiteral("100345;"))
                             .row(QStringLiteral("0;L100345;Melavegur 3;812,5;m²;0;100345;0;0;"))
                             .row(QStringLiteral("1;L100347;Melavegur 9;1,5;ha;0;100347;0;0;"))
                             .row(QStringLiteral("&&&")));
        frmSamruni& s = forms::instance<frmSamruni>();
        QVERIFY(s.SaekjaSamruna(QStringLiteral("100345")));
        QCOMPARE(s.sprSamruni->MaxRows(), 2);
        QCOMPARE(s.sprSamruni->GetText(frmSamruni::colHeiti, 2), QStringLiteral("Melavegur 9"));
        // A row stored as kept is kept: tick and colour.
        QVERIFY(isKept(s, 2));
        QCOMPARE(s.haldaRod(), 2);

        // The user's grid, no number kept.
        QList<MergeRow> rows;
        for (const QString& k : grid)
            rows << row(k);
        mergeWindow(rows);
        fx.server.clearReceived();
        click(s.cmdStadfesta);
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.filter(QRegularExpression(QStringLiteral("^893 "))), takenOut);
        QVERIFY(sent.filter(QRegularExpression(QStringLiteral("^787 "))).size() == 1);
        QVERIFY(!s.gsamrunicol);
    }

    // The summed area in the editor's unit: hectares count 10000 m².
    void summedArea_data()
    {
        QTest::addColumn<bool>("hectares");
        QTest::addColumn<QString>("sum");
        QTest::newRow("m²") << false << "15500";
        QTest::newRow("ha") << true << "1,55";
    }

    void summedArea()
    {
        QFETCH(bool, hectares);
        QFETCH(QString, sum);
        WindowFixture fx(mergeWorld());
        forms::instance<frmStofn2>().record->optHa->setChecked(hectares);
        frmSamruni& s = mergeWindow({{QStringLiteral("100347"), QStringLiteral("Melavegur 9"),
                                      QStringLiteral("1,5"), QStringLiteral("ha")},
                                     {QStringLiteral("100348"), QStringLiteral("Melavegur 11"),
                                      QStringLiteral("500"), QStringLiteral("m²")}});
        click(s.cmdStadfesta);
        frmStofn2& w = *editor();
        QCOMPARE(w.record->txtFFlmal->text(), sum);
        QCOMPARE(w.record->txtSvfnb->text(), QStringLiteral("0000-01"));
        QVERIFY(w.Samruni);
        QCOMPARE(w.landnr(), QStringLiteral("0"));
        QVERIFY(!w.record->frGjaldtaka->isHidden());
    }

    // The kept number: chosen by Ctrl+H, the right-button menu names the
    // row, a second row asks first, and No leaves both marks as they were.
    void keptNumberChoice()
    {
        WindowFixture fx(mergeWorld());
        frmSamruni& s = mergeWindow(melavegur());
        s.show();
        s.sprSamruni->setRow(1);
        s.sprSamruni->setCol(frmSamruni::colHeiti);
        s.sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
        press(s.sprSamruni, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(isKept(s, 1));
        QCOMPARE(s.sprSamruni->GetText(frmSamruni::colHeiti, 1), QStringLiteral("Melavegur 3"));

        // The right button over row 3: the menu names its land number.
        QObject::connect(s.mnuHalda, &QMenu::aboutToShow, s.mnuHalda, [m = s.mnuHalda] { m->close(); });
        emit s.sprSamruni->RightClick(3, 3, QPoint(10, 10));
        QCOMPARE(s.mnuHaldanumeri->text(), QStringLiteral("Halda landeignanúmeri L100348"));
        QCOMPARE(s.sprSamruni->ActiveRow(), 3);

        fx.answerer.pushClick(QStringLiteral("&Nei"));
        s.mnuHaldanumeri->trigger();
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Hætta við að halda landeignanúmeri L100345 og setja L100348 í staðinn"));
        QVERIFY(isKept(s, 1));
        QCOMPARE(s.sprSamruni->GetText(frmSamruni::colHalda, 3), QStringLiteral("0"));
        QCOMPARE(s.haldaRod(), 1);

        fx.answerer.pushClick(QStringLiteral("&Já"));
        s.mnuHaldanumeri->trigger();
        QVERIFY(isKept(s, 3));
        QVERIFY(!isKept(s, 1));
        QCOMPARE(s.haldaRod(), 3);
    }

    // The tick of "Stendur eftir" is the kept mark: ticking another row
    // asks first, and the mark moves only on Yes; the row kept is found by
    // its tick, whatever colour its number shows.
    void keptNumberByTick_data()
    {
        QTest::addColumn<QString>("answer"); // empty: Enter
        QTest::newRow("yes") << "&Já";
        QTest::newRow("no") << "&Nei";
        // Giving up the number kept undoes a choice made: Enter keeps it.
        QTest::newRow("Enter") << "";
    }

    void keptNumberByTick()
    {
        QFETCH(QString, answer);
        WindowFixture fx(mergeWorld());
        frmSamruni& s = mergeWindow(melavegur());
        s.show();
        grid::SpreadGrid& g = *s.sprSamruni;
        QVERIFY(g.SetActiveCell(frmSamruni::colHalda, 1));
        press(&g, Qt::Key_Space);
        QVERIFY(isKept(s, 1));
        // A colour is only what the row shows.
        g.setRow(1);
        g.setCol(frmSamruni::colLnr);
        g.setForeColor(grid::QBColor(0));
        QCOMPARE(s.haldaRod(), 1);

        QVERIFY(g.SetActiveCell(frmSamruni::colHalda, 3));
        if (answer.isEmpty())
            fx.answerer.pushKey(Qt::Key_Return);
        else
            fx.answerer.pushClick(answer);
        press(&g, Qt::Key_Space);
        QCOMPARE(fx.answerer.shown().last().defaultButton, QStringLiteral("&Nei"));
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Hætta við að halda landeignanúmeri L100345 og setja L100348 í staðinn"));
        const bool moved = answer == QStringLiteral("&Já");
        QCOMPARE(s.haldaRod(), moved ? 3 : 1);
        QCOMPARE(g.GetText(frmSamruni::colHalda, 1), moved ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(g.GetText(frmSamruni::colHalda, 3), moved ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(isKept(s, 3) == moved);
    }

    // Ctrl+D deletes the active row after the question; the only row is emptied.
    void deleteRow()
    {
        WindowFixture fx(mergeWorld());
        frmSamruni& s = mergeWindow({row(QStringLiteral("100345")), row(QStringLiteral("100347"))});
        s.show();
        s.sprSamruni->setRow(1);
        s.sprSamruni->setCol(frmSamruni::colLnr);
        s.sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
        fx.answerer.pushClick(QStringLiteral("&Já"));
        press(s.sprSamruni, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Viltu eyða þessari línu (lnr L100345)"));
        QCOMPARE(s.sprSamruni->MaxRows(), 1);
        QCOMPARE(s.sprSamruni->GetText(frmSamruni::colLykill, 1), QStringLiteral("100347"));
        fx.answerer.pushClick(QStringLiteral("&Já"));
        press(s.sprSamruni, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(s.sprSamruni->MaxRows(), 1);
        QCOMPARE(s.sprSamruni->GetText(frmSamruni::colLykill, 1), QString());
    }

    // "Sameina landeignir" on the editor: the parcel itself is row 1 with
    // its assets and properties, unless a stored merge was read; the editor
    // closes under the merge window.
    void mergeCommand_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("nothing stored") << false;
        QTest::newRow("stored merge") << true;
    }

    void mergeCommand()
    {
        QFETCH(bool, stored);
        WindowFixture fx(editorWorld() + on(462, QStringLiteral("100345;")).row(QStringLiteral("3;2;")) +
                         (stored ? on(894, QStringLiteral("100345;"))
                                       .row(QStringLiteral("0;L100345;Melavegur 3;812,5;m²;0;100345;0;0;"))
                                       .row(QStringLiteral("0;L100347;Melavegur 9;1,5;ha;0;100347;0;1;"))
                                       .row(QStringLiteral("&&&"))
                                 : on(894).error(100)));
        frmStofn2& w = openL100345();
        QVERIFY(w.record->cmdSameina->isEnabled());
        // The parcel's own main address, as its address list names it.
        const QString heiti = QStringLiteral("Melavegur 3");
        QStringList row1;
        int rows = 0;
        bool editorGone = false;
        fx.answerer.push([&](QDialog& d) {
            auto* merge = qobject_cast<frmSamruni*>(&d);
            if (!merge) {
                d.reject();
                return;
            }
            frmSamruni& s = *merge;
            for (int c = frmSamruni::colLnr; c <= frmSamruni::colFasteignir; ++c)
                row1 << s.sprSamruni->GetText(c, 1);
            rows = s.sprSamruni->MaxRows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            editorGone = !editor();
            d.reject();
        });
        fx.server.clearReceived();
        click(w.record->cmdSameina);
        QCOMPARE(fx.answerer.shown().value(0).form, QStringLiteral("frmSamruni"));
        QVERIFY(editorGone);
        if (stored) {
            QCOMPARE(rows, 2);
            QCOMPARE(row1.value(0), QStringLiteral("L100345"));
            QCOMPARE(row1.value(4), QStringLiteral("0"));
            QVERIFY(!fx.server.requestLines().contains(QStringLiteral("462 100345;")));
        } else {
            QCOMPARE(rows, 1);
            QCOMPARE(row1, (QStringList{"L100345", heiti, "812,50", "m²", "3", "100345", "2"}));
        }
    }

    // The chooser writes a chosen parcel into the active empty row; moving
    // forward out of a filled last row adds a row for the next one.
    void chooserAndAdvance()
    {
        WindowFixture fx(mergeWorld() +
                         on(520, QStringLiteral("100348;")).row(QStringLiteral("312;x;W;312;0;")) +
                         on(712).status(0));
        core::gNotandanumer = 312;
        frmSamruni& s = mergeWindow({row(QStringLiteral("100345"))});
        QCOMPARE(mergeGrid(), s.sprSamruni);
        s.sprSamruni->setMaxRows(2);
        s.sprSamruni->setRow(2);
        s.sprSamruni->setCol(frmSamruni::colLnr);
        s.sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
        QVERIFY(BaetaISamruna({.key = QStringLiteral("100348"),
                               .birt = QStringLiteral("L100348"),
                               .heiti = QStringLiteral("Melavegur 11"),
                               .flatarmal = QStringLiteral("500"),
                               .eining = QStringLiteral("m²")}));
        QCOMPARE(s.sprSamruni->GetText(frmSamruni::colLykill, 2), QStringLiteral("100348"));
        QCOMPARE(s.sprSamruni->GetText(frmSamruni::colEignir, 2), QStringLiteral("0"));

        emit s.sprSamruni->Advance(true);
        QCOMPARE(s.sprSamruni->MaxRows(), 3);
        QCOMPARE(s.sprSamruni->ActiveRow(), 3);
        // An empty last row adds nothing.
        emit s.sprSamruni->Advance(true);
        QCOMPARE(s.sprSamruni->MaxRows(), 3);
    }

    // The window as the user sees it, with three parcels: every header of
    // its list whole, "Stendur eftir" over its ticks too.
    void screenshot()
    {
        WindowFixture fx(mergeWorld());
        frmSamruni& s = mergeWindow(melavegur());
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        const QImage image = s.grab().toImage();
        image.save(QDir::temp().filePath(QStringLiteral("frmSamruni.png")));
        QVERIFY(image.width() > 300 && image.height() > 150);
        // Not blank: more than the background colour.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() > 10);
        QCOMPARE(s.windowTitle(), QStringLiteral("Samruni landeigna"));
        QVERIFY(s.sprSamruni->GetText(frmSamruni::colHeiti, 3) == QStringLiteral("Melavegur 11"));
        QCOMPARE(s.sprSamruni->model()->headerData(frmSamruni::colHalda - 1, Qt::Horizontal).toString(),
                 QStringLiteral("Stendur eftir"));
        QTRY_COMPARE(cutHeaders(*s.sprSamruni), QStringList());
    }
};

QTEST_MAIN(TestFrmSamruni)
#include "tst_frmsamruni.moc"
