// The parcel editor's owners page: an owner typed cell by cell and stored
// row by row, the page as it is entered, Alt+U and Alt+D.
#include "editorworld.h"

#include "connector/codepage.h"
#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/requests.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "support/dialoganswerer.h"
#include "support/misbehavingserver.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace parcels;

namespace {

const QString Hamar =
    QStringLiteral("005;4602694539;Hamar ehf.;50.0000;;21;;01/03/2024;02/03/2024;01/03/2024;21;");

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The owner line the row of Hamar ehf. sends, as the grid shows it.
QString hamarLine(const QString& share = QStringLiteral("50,0000"))
{
    return QStringLiteral("100345;005;460269-4539;Hamar ehf.;") + share + QStringLiteral(";21;;;21;") +
           today() + u';' + today() + u';' + today() + QStringLiteral(";312;");
}

// The world of the owners page with the lookup of Hamar ehf. and the
// owners read again after a save: now with Hamar ehf.
ServerScript ownersWorld()
{
    return editorWorld() +
           on(core::FinnaNafnKennitolu, QStringLiteral("4602694539")).row(QStringLiteral("Hamar ehf.")) +
           on(records::SaekjaEigendurVinnugrunns, QStringLiteral("100345;"))
               .row(ownerRows()[0])
               .row(ownerRows()[1])
               .then()
               .row(ownerRows()[0])
               .row(ownerRows()[1])
               .row(Hamar) +
           on(core::SkraLandeigandaLinu).status(0);
}

frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

QString status()
{
    return core::mainWindowLink().statusText();
}

QPoint active(grid::SpreadGrid* g)
{
    return {g->ActiveCol(), g->ActiveRow()};
}

// The new owner's number, kennitala and share typed into row 3, the row
// for a new owner, leaving the cursor in the share's next cell.
void typeHamar(grid::SpreadGrid* g)
{
    QVERIFY(typeInCell(g, EigEignr, 3, QStringLiteral("5")));
    QVERIFY(typeInCell(g, EigKennitala, 3, QStringLiteral("4602694539")));
    QVERIFY(typeInCell(g, EigEignahlf, 3, QStringLiteral("50")));
}

} // namespace

class TestFrmStofn2Owners : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        core::resetBeepCount();
        SidustuGildi = {};
    }

    void cleanup()
    {
        if (frmStofn2* w = editor())
            forms::unloadWindow(w);
        core::gbByggingarfulltruar = false;
    }

    // The page reads the owners again and opens them for change when the
    // user may change them.
    void pageSetUp()
    {
        WindowFixture fx(editorWorld());
        frmStofn2& w = openL100345();
        fx.server.clearReceived();
        w.tabStofnhluti->setCurrentIndex(2);
        fx.expectSent({{286, "100345;"},
                       {114, "312;KORVALE;NYLODTAKKI;L;0;"},
                       {720, "100345;1;"},
                       {288, "100345;312;"}});
        grid::SpreadGrid* g = w.owners->sprEigendur;
        QCOMPARE(g->MaxRows(), 3);
        QCOMPARE(g->GetText(EigNafn, 2), QStringLiteral("Anna Björk Sigurðardóttir"));
        for (int r = 1; r <= 3; ++r)
            QVERIFY(g->cellEditable(r, EigEignr));
        QVERIFY(!w.owners->butHenda->isHidden());
        QVERIFY(w.butLandnr[0]->isHidden());
        QVERIFY(w.butLandnr[1]->isHidden());
        QVERIFY(!w.butNext->isEnabled());
        QVERIFY(w.butFyrri->isEnabled());
        QCOMPARE(records::gBreytingarOvistadar, 0);
    }

    // Without the right, with a new parcel from the group, or on a parcel
    // that is not the user's to change, every cell is locked and there is no
    // delete button.
    void pageLocked_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("no right") << "114";
        QTest::newRow("new parcel in the group") << "720";
        QTest::newRow("not the user's") << "288";
    }

    void pageLocked()
    {
        QFETCH(QString, why);
        ServerScript s = editorWorld();
        if (why == QLatin1String("114"))
            s += on(core::AthugaRettindiNotanda).status(0);
        else if (why == QLatin1String("720"))
            s += on(parcels::SaekjaHopvinnslu, QStringLiteral("100345;1;"))
                     .status(69)
                     .row(QStringLiteral("100350;00;100345;00;prufa;17;;1;1;;;5;"))
                     .row(QStringLiteral("&&&"));
        else
            s += on(core::AthugaStoduFasteignar).status(5);
        WindowFixture fx(s);
        frmStofn2& w = openL100345(2);
        QVERIFY(w.owners->butHenda->isHidden());
        for (int r = 1; r <= w.owners->sprEigendur->MaxRows(); ++r)
            for (int c = 1; c <= w.owners->sprEigendur->MaxCols(); ++c)
                QVERIFY(w.owners->sprEigendur->cellLocked(r, c));
    }

    // The owner kinds of a plot or of a farm in the same place; the holder
    // or user of the land only for building officers. The other kind's
    // choices are cleared.
    void ownerKinds_data()
    {
        QTest::addColumn<bool>("farm");
        QTest::addColumn<bool>("officer");
        QTest::newRow("plot") << false << false;
        QTest::newRow("plot, officer") << false << true;
        QTest::newRow("farm") << true << false;
        QTest::newRow("farm, officer") << true << true;
    }

    void ownerKinds()
    {
        QFETCH(bool, farm);
        QFETCH(bool, officer);
        WindowFixture fx(editorWorld());
        core::gbByggingarfulltruar = officer;
        frmStofn2& w = openL100345();
        if (farm)
            w.record->cmbGerd->setCurrentIndex(w.record->cmbGerd->findText(QStringLiteral("J: Jörð")));
        w.tabStofnhluti->setCurrentIndex(2);
        QCOMPARE(w.owners->cmbEigul->isVisibleTo(&w), !farm);
        QCOMPARE(w.owners->labEigul->isVisibleTo(&w), !farm);
        QCOMPARE(w.owners->cmbEiguj->isVisibleTo(&w), farm);
        QCOMPARE(w.owners->labEiguj->isVisibleTo(&w), farm);
        QCOMPARE(w.owners->cmbEigul2->isVisibleTo(&w), !farm && officer);
        QCOMPARE(w.owners->labEigul2->isVisibleTo(&w), !farm && officer);
        QCOMPARE(w.owners->cmbEiguj2->isVisibleTo(&w), farm && officer);
        QCOMPARE(w.owners->labEiguj2->isVisibleTo(&w), farm && officer);
        QCOMPARE(w.owners->cmbEigul->currentIndex() < 0, farm);
        QCOMPARE(w.owners->cmbEigul2->currentIndex() < 0, farm);
        QCOMPARE(w.owners->cmbEiguj->currentIndex() < 0, !farm);
        QCOMPARE(w.owners->cmbEiguj2->currentIndex() < 0, !farm);
    }

    // The owner number is padded to three digits; nothing, 0 or letters are
    // refused and keep the cursor.
    void ownerNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("beeps");
        QTest::newRow("5") << "5"
                           << "005" << false << 0;
        QTest::newRow("12") << "12"
                            << "012" << false << 0;
        QTest::newRow("0") << "0"
                           << "0" << true << 1;
        // The number takes digits only: each letter is refused as it is typed.
        QTest::newRow("abc") << "abc"
                             << "" << false << 3;
    }

    void ownerNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(bool, refused);
        QFETCH(int, beeps);
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        fx.server.clearReceived();
        const int before = core::beepCount();
        typeInCell(w.owners->sprEigendur, EigEignr, 3, typed);
        QCOMPARE(w.owners->sprEigendur->GetText(EigEignr, 3), cell);
        QCOMPARE(active(w.owners->sprEigendur), refused ? QPoint(EigEignr, 3) : QPoint(EigKennitala, 3));
        QCOMPARE(status(), refused ? QStringLiteral("Ólöglegt eigandanúmer") : QString());
        QCOMPARE(core::beepCount() - before, beeps);
        fx.expectSent({});
    }

    // A ";" typed into a cell would become a field separator of the owner
    // line: the cell refuses it with a beep, and the line keeps its 13 fields.
    void typedSeparators_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("owner number 1;9") << int(EigEignr) << "1;9"
                                          << "019";
        QTest::newRow("kennitala 4602;694539") << int(EigKennitala) << "4602;694539"
                                               << "460269-4539";
        QTest::newRow("authority 2;2") << int(EigHeim) << "2;2"
                                       << "22";
        QTest::newRow("authority ;;") << int(EigHeim) << ";;"
                                      << "21";
    }

    void typedSeparators()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        typeHamar(g);
        const int before = core::beepCount();
        QVERIFY(typeInCell(g, col, 3, typed));
        QCOMPARE(core::beepCount() - before, int(typed.count(u';')));
        QCOMPARE(g->GetText(col, 3), cell);
        fx.server.clearReceived();
        QVERIFY(g->SetActiveCell(EigEignr, 2));
        const QStringList sent = fx.server.requestLines().filter(QRegularExpression(QStringLiteral("^647 ")));
        QCOMPARE(sent.size(), 1);
        const QString line = sent.first().mid(4);
        QCOMPARE(line.count(u';'), 13);
        QCOMPARE(line.section(u';', col, col), cell);
    }

    // The dates as typed reach the check: a day past the month's end is
    // the month's last day; a text that is no date is refused, the cursor
    // kept and nothing stored.
    void typedDates_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("31/04/2021") << int(EigKaupdags) << "31/04/2021"
                                    << "30/04/2021"
                                    << "";
        QTest::newRow("31/02/2024") << int(EigKaupdags) << "31/02/2024"
                                    << "29/02/2024"
                                    << "";
        QTest::newRow("31/02/2023 transfer") << int(EigFlutningsdags) << "31/02/2023"
                                             << "28/02/2023"
                                             << "";
        QTest::newRow("2024-13-45") << int(EigKaupdags) << "2024-13-45"
                                    << "2024-13-45"
                                    << "Kaupdagsetning röng";
    }

    void typedDates()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        typeHamar(g);
        fx.server.clearReceived();
        QVERIFY(typeInCell(g, col, 3, typed, Qt::Key_Tab));
        QCOMPARE(g->GetText(col, 3), cell);
        QCOMPARE(status(), message);
        QCOMPARE(active(g), message.isEmpty() ? QPoint(col + 1, 3) : QPoint(col, 3));
        // Leaving the row stores the normalised date; a refused one keeps the row.
        const bool left = g->SetActiveCell(EigEignr, 2);
        QCOMPARE(left, message.isEmpty());
        const QStringList sent = fx.server.requestLines().filter(QRegularExpression(QStringLiteral("^647 ")));
        QCOMPARE(sent.size(), message.isEmpty() ? 1 : 0);
        if (!sent.isEmpty())
            QCOMPARE(sent.first().mid(4).section(u';', col, col), cell);
    }

    // Closing the window with a changed owner row stores it as leaving the
    // row would, once, after the same checks; a row that is refused keeps
    // the window open on it, with the reason.
    void closingStoresTheChangedRow_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("stored") << "";
        QTest::newRow("purchase date missing") << "Vantar kaupdagsetningu";
    }

    void closingStoresTheChangedRow()
    {
        QFETCH(QString, refusal);
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        if (refusal.isEmpty()) {
            typeHamar(g);
        } else {
            QVERIFY(typeInCell(g, EigHeim, 3, QStringLiteral("21")));
        }
        fx.server.clearReceived();
        click(w.butTilbaka);
        const QStringList sent = fx.server.requestLines().filter(QRegularExpression(QStringLiteral("^647 ")));
        if (refusal.isEmpty()) {
            QCOMPARE(sent, QStringList{QStringLiteral("647 ") + hamarLine()});
            QVERIFY(!editor());
        } else {
            QVERIFY(sent.isEmpty());
            QCOMPARE(editor(), &w);
            QCOMPARE(g->ActiveRow(), 3);
            QCOMPARE(status(), refusal);
        }
    }

    // The connection lost while an owner row is changed and not stored: the
    // end says the edit is lost, on a line of its own, and the program ends
    // with an error code.
    void lostConnectionNamesUnsavedEdits()
    {
        WindowFixture fx(ownersWorld() + on(core::FinnaNafnKennitolu, QStringLiteral("4602694539"))
                                             .fail(QStringLiteral("Tenging rofnaði")));
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        int exitCode = -1;
        core::setEndProgramHandler([&](int code) { exitCode = code; });
        QVERIFY(typeInCell(g, EigEignr, 3, QStringLiteral("5")));
        fx.answerer.pushClick(Ok);
        // The end is only counted here, so the lookup goes on to say it failed.
        fx.answerer.pushClick(Ok);
        typeInCell(g, EigKennitala, 3, QStringLiteral("4602694539"));
        const QString shown = fx.answerer.shown().value(0).text;
        QVERIFY2(shown.startsWith(QStringLiteral("Samband við miðlara rofnaði.\n")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("\nÓvistaðar breytingar glatast.")), qPrintable(shown));
        QCOMPARE(exitCode, core::LostConnectionExitCode);
    }

    // A kennitala of nine digits is refused with the status text and a box;
    // one of ten brings the name, the authority codes and today's dates.
    void kennitala()
    {
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        g->SetText(EigKaupdags, 3, QStringLiteral("01/02/2020"));
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        typeInCell(g, EigKennitala, 3, QStringLiteral("460269453"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Ólögleg kennitala (460269453)"));
        QCOMPARE(status(), QStringLiteral("Ólögleg kennitala"));
        QCOMPARE(active(g), QPoint(EigKennitala, 3));
        fx.expectSent({});

        typeInCell(g, EigKennitala, 3, QStringLiteral("4602694539"));
        fx.expectSent({{153, "4602694539"}});
        QCOMPARE(g->GetText(EigKennitala, 3), QStringLiteral("460269-4539"));
        QCOMPARE(g->GetText(EigNafn, 3), QStringLiteral("Hamar ehf."));
        QCOMPARE(g->GetText(EigHeim, 3), QStringLiteral("21"));
        QCOMPARE(g->GetText(EigHeimSkatts, 3), QStringLiteral("21"));
        for (int c : {EigKaupdags, EigFlutningsdags, EigSkraningardags})
            QCOMPARE(g->GetText(c, 3), today());
        QCOMPARE(active(g), QPoint(EigNafn, 3));
    }

    // The purchase date: not in the future, not empty; a day past the
    // month's end becomes its last day. The empty date comes in by the
    // grid's own store.
    void purchaseDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cell");
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
        QTest::newRow("tomorrow") << tomorrow << true << "Kaupdagsetning röng"
                                  << QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("01/02/2020") << "01.02.2020" << true << ""
                                    << "01/02/2020";
        QTest::newRow("31/04/2020") << "31/04/2020" << true << ""
                                    << "30/04/2020";
        QTest::newRow("empty") << "" << false << "Vantar kaupdagsetningu"
                               << "";
    }

    void purchaseDate()
    {
        QFETCH(QString, date);
        QFETCH(bool, typed);
        QFETCH(QString, message);
        QFETCH(QString, cell);
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        QVERIFY(g->SetActiveCell(EigKaupdags, 3));
        if (typed) {
            QVERIFY(typeInCell(g, EigKaupdags, 3, date, Qt::Key_Tab));
        } else {
            g->userSetText(3, EigKaupdags, QStringLiteral("x"));
            g->userSetText(3, EigKaupdags, date);
            press(g, Qt::Key_Tab);
        }
        QCOMPARE(g->GetText(EigKaupdags, 3), cell);
        QCOMPARE(status(), message);
        QCOMPARE(active(g), message.isEmpty() ? QPoint(EigFlutningsdags, 3) : QPoint(EigKaupdags, 3));
    }

    // Moving within the row sends nothing; leaving it stores the owner line
    // as the grid shows it and reads the owners again. A refused line is
    // not read again and stays on screen; the cursor goes on.
    void rowSave_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("refused") << false;
    }

    void rowSave()
    {
        QFETCH(bool, stored);
        ServerScript s = ownersWorld();
        if (!stored)
            s += on(core::SkraLandeigandaLinu).status(5);
        WindowFixture fx(s);
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        fx.server.clearReceived();
        typeHamar(g);
        QCOMPARE(active(g), QPoint(EigHeim, 3));
        // The changed cell shows red once left.
        QCOMPARE(g->cellForeColor(3, EigEignahlf), QColor(255, 0, 0));
        fx.expectSent({{153, "4602694539"}});

        press(g, Qt::Key_Up);
        if (stored) {
            fx.expectSent({{153, "4602694539"}, {647, hamarLine()}, {286, "100345;"}});
            QCOMPARE(status(), QStringLiteral("Færslu breytt"));
            QCOMPARE(g->MaxRows(), 4);
            QCOMPARE(g->GetText(EigNafn, 3), QStringLiteral("Hamar ehf."));
            QVERIFY(g->cellLocked(3, EigEignr));
        } else {
            fx.expectSent({{153, "4602694539"}, {647, hamarLine()}});
            QCOMPARE(status(), QStringLiteral("Tókst ekki að uppfæra færslu"));
            QCOMPARE(g->MaxRows(), 3);
            QCOMPARE(g->GetText(EigKennitala, 3), QStringLiteral("460269-4539"));
        }
        QCOMPARE(g->cellForeColor(3, EigEignahlf), QColor(0, 0, 0));
        QCOMPARE(active(g), QPoint(EigHeim, 2));
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    // A line break or tab inside an owner's name from the server stays in
    // its own field of the owner line: the share and dates after it are
    // shown in their columns and stored as the grid shows them, and the
    // line keeps its 13 fields.
    void serverTextInAnOwnerLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("CR") << QStringLiteral("Sigurður\rPálsson");
        QTest::newRow("LF") << QStringLiteral("Sigurður\nPálsson");
        QTest::newRow("CR LF") << QStringLiteral("Sigurður\r\nPálsson");
        QTest::newRow("tab") << QStringLiteral("Sigurður\tPálsson");
        QTest::newRow("plain") << QStringLiteral("Sigurður Pálsson");
    }

    void serverTextInAnOwnerLine()
    {
        QFETCH(QString, name);
        HostileWindowFixture fx(ownersWorld().text());
        fx.hostile.answerWithRows(
            records::SaekjaEigendurVinnugrunns,
            {connector::toCodePage(
                 QStringLiteral("001;0101302989;") + name +
                 QStringLiteral(";50.0000;50.0000;21;;01/03/2019;12/03/2019;01/03/2019;21;")),
             connector::toCodePage(ownerRows()[1])});
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        QCOMPARE(g->GetText(EigNafn, 1), name);
        // The share, home and dates after the name are shown in their columns.
        QCOMPARE((QStringList{g->GetText(EigEignahlf, 1), g->GetText(EigHeim, 1), g->GetText(EigKaupdags, 1),
                              g->GetText(EigFlutningsdags, 1), g->GetText(EigSkraningardags, 1)}),
                 (QStringList{QStringLiteral("50,0000"), QStringLiteral("21"), QStringLiteral("01/03/2019"),
                              QStringLiteral("01/03/2019"), QStringLiteral("12/03/2019")}));
        QCOMPARE(g->MaxRows(), 3);
        fx.server.clearReceived();
        QVERIFY(typeInCell(g, EigEignahlf, 1, QStringLiteral("40")));
        press(g, Qt::Key_Down);
        const QString line = QStringLiteral("100345;001;010130-2989;") +
                             QString(name).replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ') +
                             QStringLiteral(";40,0000;21;;50,0000;21;01/03/2019;01/03/2019;12/03/2019;312;");
        QCOMPARE(fx.server.requestLines().filter(QRegularExpression(QStringLiteral("^647 "))),
                 QStringList{QStringLiteral("647 ") + line});
        QCOMPARE(line.count(u';'), 13);
    }

    // A new owner whose share was never typed is not stored with an empty
    // share: the line carries the share the check gives a text that is no
    // number.
    void emptyShareGoesAsZero()
    {
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        fx.server.clearReceived();
        QVERIFY(typeInCell(g, EigEignr, 3, QStringLiteral("5")));
        QVERIFY(typeInCell(g, EigKennitala, 3, QStringLiteral("4602694539")));
        QVERIFY(g->GetText(EigEignahlf, 3).isEmpty());
        press(g, Qt::Key_Up);
        fx.expectSent({{153, "4602694539"}, {647, hamarLine(QStringLiteral("0,0000"))}, {286, "100345;"}});
    }

    // Tab past the last cell of the new owner's row stores it and lands in
    // the next new row.
    void advancePastLastCell()
    {
        WindowFixture fx(ownersWorld());
        frmStofn2& w = openL100345(2);
        grid::SpreadGrid* g = w.owners->sprEigendur;
        fx.server.clearReceived();
        typeHamar(g);
        QVERIFY(g->SetActiveCell(EigSkraningardags, 3));
        fx.expectSent({{153, "4602694539"}});
        press(g, Qt::Key_Tab);
        fx.expectSent({{153, "4602694539"}, {647, hamarLine()}, {286, "100345;"}});
        QCOMPARE(g->MaxRows(), 4);
        QCOMPARE(active(g), QPoint(EigEignr, 4));
        QVERIFY(g->cellEditable(4, EigEignr));
    }

    // A parcel without a land number sends no owner line.
    void noLandNumberSendsNothing()
    {
        WindowFixture fx(ownersWorld());
        core::gNotandanumer = 312;
        opnaNyjaLandeign();
        frmStofn2& w = *editor();
        // The page change would send the user back for a land number first.
        {
            const QSignalBlocker quiet(w.tabStofnhluti);
            w.tabStofnhluti->setCurrentIndex(2);
        }
        w.stillaEigendasidu();
        fx.server.clearReceived();
        grid::SpreadGrid* g = w.owners->sprEigendur;
        QCOMPARE(g->MaxRows(), 1);
        QVERIFY(typeInCell(g, EigEignr, 1, QStringLiteral("5"), Qt::Key_Return));
        QVERIFY(g->SetActiveCell(EigSkraningardags, 1));
        press(g, Qt::Key_Tab);
        fx.expectSent({});
        QCOMPARE(status(), QStringLiteral("Tókst ekki að uppfæra færslu"));
    }

    // Alt+U pastes the last registration's first owner row into row 1 and
    // registers it as if the kennitala had been typed: the authority codes
    // and dates become the lookup's. A short kennitala stops it; a grid the
    // user may not change takes no paste.
    void altU_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("box");
        QTest::newRow("pasted") << "005;460269-4539;x;25;;;;;01/01/1999;;;" << false << "";
        QTest::newRow("short kennitala")
            << "005;46026945;x;25;;;;;;;;" << false << "Ólögleg kennitala (46026945)";
        QTest::newRow("locked grid") << "005;460269-4539;x;25;;;;;;;;" << true << "";
    }

    void altU()
    {
        QFETCH(QString, last);
        QFETCH(bool, locked);
        QFETCH(QString, box);
        ServerScript s = ownersWorld();
        if (locked)
            s += on(core::AthugaRettindiNotanda).status(0);
        WindowFixture fx(s);
        SidustuGildi.Eigendur = last;
        frmStofn2& w = openL100345(2);
        fx.server.clearReceived();
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        press(w.owners->sprEigendur, Qt::Key_U, Qt::AltModifier);
        if (locked) {
            fx.expectSent({});
            QCOMPARE(w.owners->sprEigendur->GetText(EigEignr, 1), QStringLiteral("001"));
        } else if (box.isEmpty()) {
            fx.expectSent(
                {{153, "4602694539"}, {647, hamarLine(QStringLiteral("25,0000"))}, {286, "100345;"}});
        } else {
            fx.expectSent({});
            QCOMPARE(fx.answerer.shown().at(0).text, box);
        }
    }

    // Alt+D is the delete button's command, only while the button is there:
    // it asks about the row the cursor is on.
    void altD_data()
    {
        QTest::addColumn<bool>("mayChange");
        QTest::newRow("delete button shown") << true;
        QTest::newRow("delete button hidden") << false;
    }

    void altD()
    {
        QFETCH(bool, mayChange);
        ServerScript s = ownersWorld();
        if (!mayChange)
            s += on(core::AthugaRettindiNotanda).status(0);
        WindowFixture fx(s);
        frmStofn2& w = openL100345(2);
        QVERIFY(w.owners->sprEigendur->SetActiveCell(EigNafn, 2));
        fx.server.clearReceived();
        if (mayChange)
            fx.answerer.pushClick(QStringLiteral("&Nei"));
        press(w.owners->sprEigendur, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(fx.answerer.shown().size(), mayChange ? 1 : 0);
        if (mayChange)
            QCOMPARE(fx.answerer.shown().at(0).text,
                     QStringLiteral("Eyða eiganda \n002 120365-4329 Anna Björk Sigurðardóttir"));
        fx.expectSent({});
        QCOMPARE(w.owners->sprEigendur->MaxRows(), 3);
    }
};

QTEST_MAIN(TestFrmStofn2Owners)
#include "tst_frmstofn2owners.moc"
