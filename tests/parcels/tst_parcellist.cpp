#include "grid/gridcolumns.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/frmSia.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "parcels/requests.h"
#include "parceltests.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using grid::SpreadGrid;
using namespace parcels;

namespace {

// The sample row of the working list, with fields 14 (status), 16
// (background) and 23 (highlight) given.
QString listRow(const QString& status, const QString& background = QStringLiteral("0"),
                const QString& highlight = QStringLiteral("0"),
                const QString& landnr = QStringLiteral("100345"))
{
    return QStringLiteral("0000;01;0123;%4;Einbýlishúsalóð;L;812,5;m2;01.03.2024;45000000;Melavegur;3;"
                          "Reykjavíkurborg;%1;ESK;%2;11;;0;0,3456;0;L%4;%3;")
        .arg(status, background, highlight, landnr);
}

// Rights of user 312: everything asked is held.
ServerScript rights()
{
    return on(core::AthugaRettindiNotanda).status(1);
}

// A grid of the parcel list's layout, not the list window's.
struct ListGrid {
    ListGrid() { grid::setUpGrid(grid, parcelListColumns()); }
    SpreadGrid grid;
};

void userFillsAs312()
{
    core::gNotandanumer = 312;
}

} // namespace

class TestParcelList : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    void cleanup() { unloadAllWindows(); }

    // Field 14 chooses the picture (by key) and the row's text colour.
    void statusPictureAndColour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("colour");

        QTest::newRow("1 own work") << "1"
                                    << "Korv" << 1;
        QTest::newRow("2 queue") << "2"
                                 << "qta" << 2;
        QTest::newRow("7 storage") << "7"
                                   << "qta" << 7;
        QTest::newRow("8 rejected by commissioner") << "8"
                                                    << "Syslfra" << 8;
        QTest::newRow("9 rejected") << "9"
                                    << "qtafra" << 9;
        QTest::newRow("12 commissioner") << "12"
                                         << "sysl" << 12;
        QTest::newRow("0 black") << "0"
                                 << "qta" << 0;
        QTest::newRow("15 white") << "15"
                                  << "qta" << 15;
        QTest::newRow("16 beyond the palette") << "16"
                                               << "qta" << -1;
        QTest::newRow("not a number") << "x"
                                      << "" << -1;
    }

    void statusPictureAndColour()
    {
        QFETCH(QString, status);
        QFETCH(QString, key);
        QFETCH(int, colour);

        WindowFixture fx(on(SaekjaVinnugognLista).row(listRow(status)) + rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);

        QCOMPARE(g.grid.MaxRows(), 1);
        QCOMPARE(g.grid.GetText(colStada, 1), key);
        QCOMPARE(paletteIndex(g.grid.cellForeColor(1, colHeiti)), colour);
        QCOMPARE(imgTakn().contains(key), !key.isEmpty());
    }

    // Field 16 is laid over the highlight of field 23.
    void rowBackground_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("expected");

        QTest::newRow("1/12 red") << "1"
                                  << "12" << QColor(255, 0, 0);
        QTest::newRow("1/0 highlight") << "1"
                                       << "0" << QColor(206, 254, 255);
        QTest::newRow("0/14 yellow") << "0"
                                     << "14" << QColor(255, 255, 0);
        QTest::newRow("0/0 none") << "0"
                                  << "0" << QColor();
        QTest::newRow("0/16 beyond the palette") << "0"
                                                 << "16" << QColor();
    }

    void rowBackground()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, background);
        QFETCH(QColor, expected);

        WindowFixture fx(on(SaekjaVinnugognLista).row(listRow(QStringLiteral("1"), background, highlight)) +
                         rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);
        for (int col : {int(colSvfnb), int(colLnr), int(colLandnr)})
            QCOMPARE(g.grid.cellBackColor(1, col), expected);
    }

    // The sample row in every column, and the list's shared state after it.
    void sampleRow()
    {
        WindowFixture fx(on(SaekjaVinnugognLista, QStringLiteral("312;312;"))
                             .row(listRow(QStringLiteral("1")))
                             .row(listRow(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("100350"))) +
                         rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);

        SpreadGrid& s = g.grid;
        QCOMPARE(s.MaxRows(), 2); // no empty rows after the data
        QCOMPARE(core::gRadateljari, 2);
        QCOMPARE(gHeitiSveitarfelags, QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(s.cellText(1, colSvfnb), QStringLiteral("0000-01"));
        QCOMPARE(s.cellText(1, colSveitarfelag), QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(s.cellText(1, colLnr), QStringLiteral("L100345"));
        QCOMPARE(s.cellText(1, colHeiti), QStringLiteral("Melavegur 3"));
        QCOMPARE(s.cellText(1, colHopur), QString());
        QCOMPARE(s.cellText(1, colGerd), QStringLiteral("L"));
        QCOMPARE(s.cellText(1, colFlatarmal), QStringLiteral("812,5"));
        QCOMPARE(s.cellText(1, colEining), QStringLiteral("m2"));
        QCOMPARE(s.cellText(1, colNytingarhlutf), QStringLiteral("0,3456"));
        QCOMPARE(s.cellText(1, colNotk), QStringLiteral("11"));
        QCOMPARE(s.cellText(1, colNotkun), QStringLiteral("Einbýlishúsalóð"));
        QCOMPARE(s.cellText(1, colLodarnr), QStringLiteral("0123"));
        QCOMPARE(s.cellText(1, colMat), QStringLiteral("45.000.000"));
        QCOMPARE(s.cellText(1, colAfhent), QStringLiteral("2024/03/01"));
        QCOMPARE(s.cellText(1, colFlokkur), QStringLiteral("ESK"));
        QCOMPARE(s.cellText(1, colAth), QStringLiteral("0"));
        QCOMPARE(s.GetText(colLandnr, 1), QStringLiteral("100345"));
        QCOMPARE(s.GetText(colLandnr, 2), QStringLiteral("100350"));
        QCOMPARE(s.GetText(colAfhent, 0), QStringLiteral("Afhent"));
        // The status column is hidden for the working list.
        s.setCol(colStada);
        QVERIFY(s.ColHidden());
        QCOMPARE(core::gBreytingarheimild, 1);
        QCOMPARE(s.ActiveRow(), 1);
        QCOMPARE(s.ActiveCol(), 1);
    }

    void listDate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day first") << "01.03.2024"
                                   << "2024/03/01";
        QTest::newRow("day first with dashes") << "01-03-2024"
                                               << "2024/03/01";
        QTest::newRow("iso") << "2024-03-01"
                             << "2024/03/01";
        QTest::newRow("other text as sent") << "mars 2024"
                                            << "mars 2024";
        QTest::newRow("empty") << ""
                               << "";
    }

    void listDate()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QCOMPARE(parcels::listDate(field), shown);
    }

    // Group and remark flag are taken only from numbers.
    void groupAndRemarks()
    {
        const QString row =
            QStringLiteral("0000;01;0123;100345;Lóð;L;1,0;m2;;0;Melavegur;3;R;1;;0;11;;%1;0;%2;L100345;0;");
        WindowFixture fx(on(SaekjaVinnugognLista)
                             .row(row.arg(QStringLiteral("3"), QStringLiteral("17")))
                             .row(row.arg(QStringLiteral("x"), QStringLiteral("abc"))) +
                         rights());
        userFillsAs312();
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);
        QCOMPARE(g.grid.GetText(colHopur, 1), QStringLiteral("17"));
        QCOMPARE(g.grid.GetText(colAth, 1), QStringLiteral("1"));
        QCOMPARE(g.grid.GetText(colHopur, 2), QString());
        QCOMPARE(g.grid.GetText(colAth, 2), QStringLiteral("0"));
    }

    // An empty list: the header is still set, no rights check on a land
    // number, but the document right is asked.
    void emptyReply()
    {
        WindowFixture fx(on(SaekjaVinnugognLista).status(0) + rights());
        userFillsAs312();
        gHeitiSveitarfelags = QStringLiteral("áður");
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("312"), SaekjaVinnugognLista, 0);
        QCOMPARE(g.grid.GetText(colAfhent, 0), QStringLiteral("Afhent"));
        QCOMPARE(g.grid.MaxRows(), 0);
        QCOMPARE(gHeitiSveitarfelags, QString());
        fx.expectSent({{SaekjaVinnugognLista, QStringLiteral("312;312;")},
                       {core::AthugaRettindiNotanda, QStringLiteral("312;KORVALE;TEIKN;L;0;")}});
    }

    // A refused list: the message, one empty row, the state left as it was.
    void refusedList()
    {
        WindowFixture fx(on(SaekjaAfhentGogn).status(5) + rights());
        fx.answerer.pushClick(Ok);
        userFillsAs312();
        gHeitiSveitarfelags = QStringLiteral("áður");
        ListGrid g;
        SaekjaLandeignalista(g.grid, QStringLiteral("0"), SaekjaAfhentGogn, 0);
        QVERIFY(!fx.answerer.shown().isEmpty());
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Ekki tókst að sækja færslur samkvæmt uppsettum skilyrðum"));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Villa"));
        QCOMPARE(g.grid.MaxRows(), 1);
        QCOMPARE(gHeitiSveitarfelags, QStringLiteral("áður"));
    }

    // The handed-over list with nothing saved: the range defaults are saved
    // first and sent, with a blank for the classes and the fourth period.
    void periodListWithNothingSaved()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) + QLatin1Char('\n') +
                         sampleScenario(QStringLiteral("parcels.txt")) + rights() +
                         on(core::LesaKodatoflu, QStringLiteral("TIMABIL;"))
                             .row(QStringLiteral("7;Síðasta vika"))
                             .row(QStringLiteral("30;Síðasti mánuður"))
                             .row(QStringLiteral("90;Síðustu 3 mánuðir"))
                             .row(QStringLiteral("365;Síðasta ár"))
                             .row(QStringLiteral("1825;Síðustu 5 ár")));
        userFillsAs312();
        opnaAfhentGogn();
        frmVLand& w = forms::instance<frmVLand>();

        QCOMPARE(core::userSetting(SiurSection, QStringLiteral("Frá svfn")),
                 QStringLiteral("0000-00: Reykjavík"));
        QCOMPARE(core::userSetting(SiurSection, QStringLiteral("Til svfn")),
                 QStringLiteral("8999-99: Tilraunasveit"));
        QCOMPARE(w.CmbTimabil->currentIndex(), 3);
        QCOMPARE(w.CmbTimabil->currentText(), QStringLiteral("Síðasta ár"));
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("273 0;312;0000-00;8999-99; ;365;")));
        QCOMPARE(w.sprLand->MaxRows(), 18);
        QCOMPARE(w.labSvfn->text(), QStringLiteral("0000-00: Reykjavík til og með 8999-99: Tilraunasveit"));
        QCOMPARE(w.butMeira->text(), QStringLiteral("Afh.gögn"));
        QCOMPARE(w.lblFlokkar->text(), QStringLiteral("Valdir flokkar : Allir"));
        QCOMPARE(w.lblLodir->text(), QStringLiteral("Valdar landeignir : Allar"));
        w.sprLand->setCol(colStada);
        QVERIFY(!w.sprLand->ColHidden());
    }

    // Clearing "Vkr" hides the queue rows (status 2) but not status 3,
    // which shows the same picture in another colour.
    void vkrHidesOnlyStatusTwo()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) + QLatin1Char('\n') +
                         sampleScenario(QStringLiteral("parcels.txt")) + rights() +
                         on(SaekjaAfhentGognTimabil)
                             .row(listRow(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("300001")))
                             .row(listRow(QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("300002"))));
        userFillsAs312();
        frmVLand& w = forms::instance<frmVLand>();
        w.chkstodur[3]->setChecked(false);
        opnaAfhentGogn();
        QCOMPARE(w.sprLand->MaxRows(), 2);
        w.sprLand->setRow(1);
        QVERIFY(w.sprLand->RowHidden());
        w.sprLand->setRow(2);
        QVERIFY(!w.sprLand->RowHidden());
    }

    // 346 answers 99 when there are attachments; a refusal is not passed on
    // as a status message (106 would read "Færsla uppfærð").
    void attachments_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("expected");

        QTest::newRow("99 attachments") << on(EruVidhengiLandeignar).status(99).text() << true;
        QTest::newRow("0 none") << on(EruVidhengiLandeignar).status(0).text() << false;
        QTest::newRow("error 106") << on(EruVidhengiLandeignar).error(106).text() << false;
    }

    void attachments()
    {
        QFETCH(QString, script);
        QFETCH(bool, expected);

        WindowFixture fx(script);
        if (script.contains(QLatin1String("106")))
            fx.answerer.pushClick(Ok); // the sender's own report of the error
        QCOMPARE(EruVidhengi(QStringLiteral("0;100345;%;2;")), expected);
        QVERIFY(core::mainWindowLink().statusText() != QStringLiteral("Færsla uppfærð"));
        fx.expectSent({{EruVidhengiLandeignar, QStringLiteral("0;100345;%;2;")}});
    }
};

QTEST_MAIN(TestParcelList)
#include "tst_parcellist.moc"
