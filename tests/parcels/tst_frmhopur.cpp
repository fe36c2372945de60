#include "core/listview.h"
#include "core/windowregistry.h"
#include "parcelfixtures.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "parcels/requests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

using parcels::frmHopur;

namespace {

// Group 17 as the whole group shows it: a valuation part moved from 100350
// to 100345, and a unit of 100345 connected to a property of its own.
const QString MoveRow =
    QStringLiteral("100350;01;100345;01;prufa;17;Einbýlishús;1;1;;Flutt vegna sameiningar;1;"
                   "010101;2012399;2012345;4011250;4011234;L100350;L100345;F2012399;F2012345");
const QString ConnectionRow =
    QStringLiteral("100345;01;100345;01;prufa;17;Einbýlishús;1;1;1;;3;"
                   "010102;2012346;2012345;4011234;4011234;L100345;L100345;F2012346;"
                   "F2012345");

ServerScript group(const QStringList& rows)
{
    return rowsUntilEnd(parcels::SaekjaHopvinnslu, 69, rows);
}

QStringList rowTexts(const core::ListItem* item)
{
    QStringList cells;
    for (int c = 0; c < frmHopur::DalkaFjoldi; ++c)
        cells << item->SubItem(c);
    return cells;
}

// More than a background and a frame: the list's texts were drawn.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

class TestFrmHopur : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (frmHopur* w = core::loadedInstance<frmHopur>())
            core::unloadWindow(w);
    }

    void wholeGroupShown()
    {
        WindowFixture fx(group({MoveRow, ConnectionRow}));
        QStringList headers;
        QStringList move;
        QString caption, moveTag, connectionKind, windowTag;
        bool undo = false;
        bool discard = true;
        int colours = 0;
        bool refilled = false;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            caption = w.windowTitle();
            for (int c = 1; c <= w.lstvHopur->ColumnHeaderCount(); ++c)
                headers << w.lstvHopur->ColumnHeaderAt(c).Text;
            QCOMPARE(w.lstvHopur->Count(), 2);
            QCOMPARE(w.lstvHopur->SelectedItem(), w.lstvHopur->Item(1));
            move = rowTexts(w.lstvHopur->Item(1));
            moveTag = w.lstvHopur->Item(1)->Tag();
            connectionKind = w.lstvHopur->Item(2)->SubItem(frmHopur::Adgerd);
            undo = w.cmdTakaAftur->isEnabled();
            discard = w.hopurEydaUrVinnugrunni;
            windowTag = core::windowTag(&w);
            const QImage shot = w.grab().toImage();
            colours = colourCount(shot);
            if (qEnvironmentVariableIsSet("KORVALE_SHOT_DIR"))
                shot.save(
                    QDir(qEnvironmentVariable("KORVALE_SHOT_DIR")).filePath(QStringLiteral("frmHopur.png")));
            // The window refills itself after an undo: the list is filled
            // again, and the window not shown a second time.
            refilled = parcels::SynaHop(QStringLiteral("100345;1;"), true, false);
            QCOMPARE(w.lstvHopur->Count(), 2);
            click(w.cmdTilBaka);
        });

        QVERIFY(parcels::SynaHop(QStringLiteral("100345;1;"), true, false));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("frmHopur"));
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral(
                     "Ath. að ekki er hægt að taka aftur sameiningar nema með því að eyða úr vinnugrunni."));
        QCOMPARE(fx.answerer.shown().at(0).buttons,
                 (QStringList{QStringLiteral("Taka &aftur"), QStringLiteral("&Til baka")}));
        QCOMPARE(caption, QStringLiteral("Hópvinnsla nr:17"));
        QCOMPARE(headers, (QStringList{"Landeignanr. frá", "Mhl frá", "Notkun", "Landeignanr Til", "Mhl til",
                                       "Notandi", "Aðgerð", "RaðnrFrá", "RaðnrTil", "Matseining",
                                       "fastnumfra", "fastnumtil", "HeitinrFra", "HeitinrTil"}));
        QCOMPARE(move, (QStringList{"L100350", "01", "Einbýlishús", "L100345", "01", "prufa", "Flutningur",
                                    "", "Flutt vegna sameiningar", "010101", "F2012399", "F2012345",
                                    "4011250", "4011234"}));
        QCOMPARE(moveTag, QStringLiteral("100350;100345;2012399;2012345"));
        QCOMPARE(connectionKind, QStringLiteral("Tenging"));
        QVERIFY(undo);
        QVERIFY(!discard);
        QCOMPARE(windowTag, QStringLiteral("100345"));
        QVERIFY2(colours > 8, qPrintable(QString::number(colours)));
        QVERIFY(refilled);
        // Closed, it is unloaded: the next showing starts from the design caption.
        QVERIFY(!core::loadedInstance<frmHopur>());
        fx.expectSent({{720, "100345;1;"}, {720, "100345;1;"}});
    }

    // The window closed with the group dealt with: the caller goes no further.
    void closedDealtWith()
    {
        WindowFixture fx(group({MoveRow}));
        fx.answerer.push([&](QDialog& d) {
            parcels::gHopurAfgreiddur = true;
            click(static_cast<frmHopur&>(d).cmdTilBaka);
        });
        QVERIFY(!parcels::SynaHop(QStringLiteral("100345;1;"), true, false));
    }

    // A row whose key repeats an earlier one is still listed; the key stays
    // with the first. A connection within one parcel leaves undo off.
    void repeatedRowKey()
    {
        WindowFixture fx(group({ConnectionRow, ConnectionRow, MoveRow}));
        int count = 0;
        bool firstHoldsKey = false;
        bool undo = true;
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            count = w.lstvHopur->Count();
            const QString key = QStringLiteral("K10034510034501010101022012345");
            firstHoldsKey =
                w.lstvHopur->Item(key) == w.lstvHopur->Item(1) && w.lstvHopur->Item(2)->Key().isEmpty();
            undo = w.cmdTakaAftur->isEnabled();
            click(w.cmdTilBaka);
        });
        QVERIFY(parcels::SynaHop(QStringLiteral("100345;1;"), true, false));
        QCOMPARE(count, 3);
        QVERIFY(firstHoldsKey);
        QVERIFY(!undo);
    }
};

QTEST_MAIN(TestFrmHopur)
#include "tst_frmhopur.moc"
