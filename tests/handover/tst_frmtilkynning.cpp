// The notices window: what the list shows from 679 and how it is filtered,
// the outcome of a refused or failed 679, the heading sort, the double click
// into the parcel list and the filter pop-up.
#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmSiaTeg.h"
#include "handover/frmTilkynning.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parceltests.h"
#include "support/gridhelpers.h"
#include "support/recordinglink.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using handover::frmTilkynning;

namespace {

// The filter dialogs' lists: every municipality and the offices 411 to 449.
ServerScript siulistar()
{
    return on(686)
               .row(QStringLiteral("0000;00;Reykjavíkurborg"))
               .row(QStringLiteral("1000;00;Kópavogsbær")) +
           on(396, QString())
               .row(QStringLiteral("400;Höfuðborgarsvæðið"))
               .row(QStringLiteral("411;Reykjavík"))
               .row(QStringLiteral("449;Kópavogur"));
}

const QString EskRod =
    QStringLiteral("15.03.2024;;100345;411;411-A-001234/2024;Melavegur 3;Reykjavíkurborg;11;ESK;0000;"
                   "Eignaskiptayfirlýsing;L100345;;Opin;");

// ESK, BYG, BSL and SAL, then the end marker.
ServerScript fjorar()
{
    return on(679, QStringLiteral("1;"))
               .row(EskRod)
               .row(QStringLiteral("2024-04-02;2024-03-28;100410;411;;Laugavegur 31;Reykjavíkurborg;22;BYG;0000;"
                                   "B4;L100410;;Opin;"))
               .row(QStringLiteral("5.5.2024;2.5.2024;100502;411;;Esjuberg I;Reykjavíkurborg;5;BSL;0000;"
                                   "Stærð;L100502;;Opin;"))
               .row(QStringLiteral("03/07/2024;01/07/2024;200009;449;;Hamraborg 9;Kópavogsbær;23;SAL;1000;"
                                   "Sala;L200009;;Lokið;"))
               .row(QStringLiteral("&&")) +
           siulistar();
}

frmTilkynning& opna()
{
    frmTilkynning& w = forms::instance<frmTilkynning>();
    w.show();
    return w;
}

QStringList dalkur(grid::SpreadGrid& g, int col)
{
    QStringList out;
    for (int row = 1; row <= g.MaxRows(); ++row)
        out << g.GetText(col, row);
    return out;
}

} // namespace

class TestFrmTilkynning : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        app::registerAllWindows();
        core::gbByggingarfulltruar = false;
    }
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
        core::gbByggingarfulltruar = false;
        core::setMainWindowLink(nullptr);
    }

    // The rows as the server gave them, with year-first dates; the saved
    // type choice hides BSL; the request goes straight through the connector
    // with the list batch, the idle timer off for the call.
    void fillsAndFilters()
    {
        WindowFixture fx(fjorar());
        core::setUserSetting(parcels::SiurSection, QStringLiteral("Tegund tilkynningar"),
                             QStringLiteral("1|1|1|1|0"));
        RecordingLink link;
        link.idle = true;
        core::setMainWindowLink(&link);
        core::gbRakning = true;
        frmTilkynning& w = opna();
        grid::SpreadGrid& g = *w.SprTilkynningar;

        QCOMPARE(w.windowTitle(), QStringLiteral("Tilkynning um ESK,  EYL, BYG, FOK & SAF"));
        QCOMPARE(g.MaxRows(), 4);
        QCOMPARE(shownTexts(g, 9), (QStringList{"ESK", "BYG", "SAL"}));
        QVERIFY(!w.imSia->isHidden());
        QStringList esk;
        for (int c = 1; c <= 13; ++c)
            esk << g.GetText(c, 1);
        QCOMPARE(esk, (QStringList{"2024/03/15", "", "Opin", "L100345", "Reykjavíkurborg", "0000", "411",
                                   "Melavegur 3", "ESK", "411-A-001234/2024", "11", "Eignaskiptayfirlýsing",
                                   "100345"}));
        QCOMPARE(dalkur(g, 1), (QStringList{"2024/03/15", "2024/04/02", "2024/05/05", "2024/07/03"}));
        QCOMPARE(dalkur(g, 2), (QStringList{"", "2024/03/28", "2024/05/02", "2024/07/01"}));

        const auto sent = fx.server.received();
        const auto it = std::find_if(sent.begin(), sent.end(), [](const auto& r) { return r.number == 679; });
        QVERIFY(it != sent.end());
        QCOMPARE(it->text, QStringLiteral("1;"));
        QCOMPARE(it->batch, 40);
        QVERIFY2(link.events.join(u',').contains(QStringLiteral("idle off,idle on")), qPrintable(link.events.join(u',')));
        QVERIFY(link.idle);
        // Sent straight through the connector: no line of the request sender.
        QVERIFY(traceText().contains(QStringLiteral("Kalla á beiðni 686")));
        QVERIFY(!traceText().contains(QStringLiteral("Kalla á beiðni 679")));
        QVERIFY(traceText().contains(QStringLiteral("opna tilkynning")));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // Opening asks in the load step's order: the municipality list as the
    // filter dialogs load, the notices, then the office list when the filter
    // pass first reads the office dialog. That pass still narrows the
    // notices by the saved offices. Read again, the notices come alone.
    void requestOrder()
    {
        WindowFixture fx(fjorar());
        core::setUserSetting(parcels::SiurSection, QStringLiteral("Embætti"), QStringLiteral("449|449"));
        frmTilkynning& w = opna();
        const auto numbers = [&fx] {
            QList<int> out;
            for (const auto& r : fx.server.received())
                out << r.number;
            return out;
        };
        QCOMPARE(numbers(), (QList<int>{686, 679, 396}));
        QCOMPARE(shownTexts(*w.SprTilkynningar, 7), QStringList{"449"});
        QVERIFY(!w.imSia->isHidden());

        fx.server.clearReceived();
        w.cmd_SaekjaAftur->click();
        QCOMPARE(numbers(), QList<int>{679});
        QCOMPARE(shownTexts(*w.SprTilkynningar, 7), QStringList{"449"});
    }

    // The office list refused: its box comes once the notices are listed,
    // and the notices are not narrowed by an office range it could not fill.
    void officesRefusedAfterTheList()
    {
        WindowFixture fx(fjorar() + on(396, QString()).status(1));
        int listed = -1;
        fx.answerer.push([&listed](QDialog& d) {
            if (const frmTilkynning* w = forms::loadedInstance<frmTilkynning>())
                listed = w->SprTilkynningar->MaxRows();
            DialogAnswerer::click(d, Ok);
        });
        frmTilkynning& w = opna();
        QCOMPARE(fx.answerer.pending(), 0);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Tókst ekki að sækja embætti fyrir síur"));
        QCOMPARE(listed, 4);
        QCOMPARE(shownTexts(*w.SprTilkynningar, 7), (QStringList{"411", "411", "411", "449"}));
    }

    // Building officers see declarations of division only, whatever was saved.
    void buildingOfficers()
    {
        WindowFixture fx(fjorar());
        core::gbByggingarfulltruar = true;
        frmTilkynning& w = opna();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tilkynning um ESK"));
        QCOMPARE(w.Label1->text(), QStringLiteral("Dagbókarfærðar eignaskiptayfirlýsingar"));
        QCOMPARE(shownTexts(*w.SprTilkynningar, 9), QStringList{"ESK"});
        // The office list is not asked for.
        for (const auto& r : fx.server.received())
            QVERIFY(r.number != 396);
    }

    void endMarkerFirst()
    {
        WindowFixture fx(on(679, QStringLiteral("1;")).row(QStringLiteral("&&")) + siulistar());
        frmTilkynning& w = opna();
        QCOMPARE(w.SprTilkynningar->MaxRows(), 0);
        QVERIFY(w.imSia->isHidden());
    }

    // "Sækja aftur" writes the new notices over the rows the list holds:
    // each row is shown or hidden by the filter as it is now, whatever the
    // row at its place was, rows past the new ones go, and the list shows
    // from its top with nothing chosen.
    void readAgain_data()
    {
        QTest::addColumn<QString>("adur");       // the saved type choice at the first reading
        QTest::addColumn<QString>("nu");         // the type boxes at the second, one digit each
        QTest::addColumn<QStringList>("seinni"); // the types of the second reply's rows
        QTest::addColumn<QStringList>("synd");   // the types shown after it
        const QStringList fjorarTeg{"ESK", "BYG", "BSL", "SAL"};
        QTest::newRow("a hidden row written over by a shown one") << "1|1|1|1|0" << "11111" << fjorarTeg << fjorarTeg;
        QTest::newRow("fewer rows, a kept row hidden anew")
            << "1|1|1|1|1" << "01111" << QStringList{"BSL", "ESK"} << QStringList{"BSL"};
        QTest::newRow("hidden before and after, at other rows")
            << "1|1|1|1|0" << "11110" << QStringList{"BSL", "SAL", "ESK", "BYG"} << QStringList{"SAL", "ESK", "BYG"};
        QTest::newRow("more rows than before, some hidden")
            << "1|1|1|1|0" << "11110" << QStringList{"ESK", "BSL", "BYG", "SAL", "BSL", "ESK"}
            << QStringList{"ESK", "BYG", "SAL", "ESK"};
    }
    void readAgain()
    {
        QFETCH(QString, adur);
        QFETCH(QString, nu);
        QFETCH(QStringList, seinni);
        QFETCH(QStringList, synd);
        const auto rod = [](const QString& teg) {
            return QStringLiteral("15.03.2024;;100345;411;;Melavegur 3;Reykjavíkurborg;11;%1;0000;;L100345;;Opin;")
                .arg(teg);
        };
        ServerScript svar = on(679, QStringLiteral("1;"));
        for (const QString& teg : QStringList{"ESK", "BYG", "BSL", "SAL"})
            svar.row(rod(teg));
        svar.row(QStringLiteral("&&")).then();
        for (const QString& teg : seinni)
            svar.row(rod(teg));
        svar.row(QStringLiteral("&&"));
        WindowFixture fx(svar + siulistar());
        core::setUserSetting(parcels::SiurSection, QStringLiteral("Tegund tilkynningar"), adur);
        frmTilkynning& w = opna();
        grid::SpreadGrid& g = *w.SprTilkynningar;
        QCOMPARE(g.MaxRows(), 4);
        g.selectRow(1);
        QVERIFY(g.selectionModel()->hasSelection());

        handover::frmSiaTeg& teg = forms::instance<handover::frmSiaTeg>();
        for (int i = 0; i < 5; ++i)
            teg.Check1[size_t(i)]->setChecked(nu.at(i) == u'1');
        w.cmd_SaekjaAftur->click();
        QCOMPARE(g.MaxRows(), seinni.size());
        QCOMPARE(dalkur(g, 9), seinni);
        QCOMPARE(shownTexts(g, 9), synd);
        QCOMPARE(w.imSia->isHidden(), synd.size() == seinni.size());
        QVERIFY(!g.selectionModel()->hasSelection());
    }

    // A date in none of the server's forms: the error box, the cell empty,
    // the row still listed.
    void badDate()
    {
        WindowFixture fx(on(679, QStringLiteral("1;"))
                             .row(QStringLiteral("15.3.2024;í gær;100345;411;;Melavegur 3;Reykjavíkurborg;11;ESK;0000;;"
                                                 "L100345;;Opin;"))
                             .row(QStringLiteral("&&")) +
                         siulistar());
        fx.answerer.pushClick(Ok);
        frmTilkynning& w = opna();
        QCOMPARE(w.SprTilkynningar->MaxRows(), 1);
        QCOMPARE(w.SprTilkynningar->GetText(1, 1), QStringLiteral("2024/03/15"));
        QCOMPARE(w.SprTilkynningar->GetText(2, 1), QString());
        QVERIFY(fx.answerer.shown().value(0).text.contains(QStringLiteral("í gær")));
    }

    void dateForms_data()
    {
        QTest::addColumn<QString>("texti");
        QTest::addColumn<QString>("arFyrst");
        QTest::newRow("d.m.yyyy") << "5.3.2024" << "2024/03/05";
        QTest::newRow("dd.mm.yyyy") << "05.03.2024" << "2024/03/05";
        QTest::newRow("yyyy-mm-dd") << "2024-03-05" << "2024/03/05";
        QTest::newRow("dd/mm/yyyy") << "05/03/2024" << "2024/03/05";
        QTest::newRow("no such day") << "31.02.2024" << "";
        QTest::newRow("leap day, ten characters") << "29/02/2024" << "2024/02/29";
        QTest::newRow("no leap day, ten characters") << "2023-02-29" << "";
        QTest::newRow("a letter in the day") << "0x.03.2024" << "";
        QTest::newRow("two separators") << "05.03/2024" << "";
        QTest::newRow("year nought") << "01.01.0000" << "";
        QTest::newRow("leap day") << "29.2.2024" << "2024/02/29";
        QTest::newRow("no leap day") << "29/2/2023" << "";
        QTest::newRow("no such month") << "2024-13-01" << "";
        QTest::newRow("blanks around") << "  1.12.1999 " << "1999/12/01";
        QTest::newRow("words") << "í gær" << "";
    }
    void dateForms()
    {
        QFETCH(QString, texti);
        QFETCH(QString, arFyrst);
        QString out;
        QCOMPARE(handover::dagsetningArFyrst(texti, out), !arFyrst.isEmpty());
        if (!arFyrst.isEmpty())
            QCOMPARE(out, arFyrst);
    }

    // The same forms as the list reads them from the reply: the cell holds
    // the year-first date, or stays empty after the error box.
    void dateFormsInTheList_data()
    {
        dateForms_data();
    }
    void dateFormsInTheList()
    {
        QFETCH(QString, texti);
        QFETCH(QString, arFyrst);
        WindowFixture fx(on(679, QStringLiteral("1;"))
                             .row(texti + QStringLiteral(";2024-02-01;100345;411;;Melavegur 3;Reykjavíkurborg;11;"
                                                         "ESK;0000;;L100345;;Opin;"))
                             .row(QStringLiteral("&&")) +
                         siulistar());
        if (arFyrst.isEmpty())
            fx.answerer.pushClick(Ok);
        frmTilkynning& w = opna();
        QCOMPARE(w.SprTilkynningar->MaxRows(), 1);
        QCOMPARE(w.SprTilkynningar->GetText(1, 1), arFyrst);
        QCOMPARE(w.SprTilkynningar->GetText(2, 1), QStringLiteral("2024/02/01"));
        QCOMPARE(fx.answerer.shown().size(), arFyrst.isEmpty() ? 1 : 0);
    }

    // What the user is told when 679 does not give rows; the idle timer is
    // on again after each.
    void failures_data()
    {
        QTest::addColumn<QString>("svar");
        QTest::addColumn<bool>("byggingarfulltruar");
        QTest::addColumn<QString>("bod");
        QTest::addColumn<int>("takn"); // the box's picture: 4 for style 0, 1 for style 16
        QTest::newRow("100 for building officers") << "error 100" << true << "" << 0;
        QTest::newRow("100 for registration staff")
            << "error 100" << false << "Villa á samskiptum við gagnagrunn SQLCODE = 100" << 4;
        QTest::newRow("negative code") << "error -5" << false << "" << 0;
        QTest::newRow("failed call") << "fail" << false << "Sambandið rofnaði" << 1;
    }
    void failures()
    {
        QFETCH(QString, svar);
        QFETCH(bool, byggingarfulltruar);
        QFETCH(QString, bod);
        QFETCH(int, takn);
        ServerScript s = on(679, QStringLiteral("1;"));
        if (svar == QLatin1String("fail"))
            s.fail(QStringLiteral("Sambandið rofnaði"));
        else
            s.error(svar.section(u' ', 1).toInt());
        WindowFixture fx(s + siulistar());
        core::gbByggingarfulltruar = byggingarfulltruar;
        RecordingLink link;
        core::setMainWindowLink(&link);
        if (!bod.isEmpty())
            fx.answerer.pushClick(Ok);
        frmTilkynning& w = opna();
        QCOMPARE(w.SprTilkynningar->MaxRows(), 0);
        QVERIFY(link.idle);
        if (bod.isEmpty()) {
            QCOMPARE(fx.answerer.shown().size(), 0);
        } else {
            QCOMPARE(fx.answerer.shown().size(), 1);
            QVERIFY2(fx.answerer.shown().at(0).text.contains(bod), qPrintable(fx.answerer.shown().at(0).text));
            QCOMPARE(fx.answerer.shown().at(0).icon, takn);
        }
    }

    // A heading sorts ascending, the same heading again descending, a third
    // time ascending; another heading after a descending sort ascending.
    void headingSort()
    {
        WindowFixture fx(fjorar());
        frmTilkynning& w = opna();
        grid::SpreadGrid& g = *w.SprTilkynningar;
        const QStringList upp{"L100345", "L100410", "L100502", "L200009"};
        QStringList nidur = upp;
        std::reverse(nidur.begin(), nidur.end());
        w.SprTilkynningarClick(4, 1); // a notice row: nothing
        QCOMPARE(dalkur(g, 4), (QStringList{"L100345", "L100410", "L100502", "L200009"}));
        w.SprTilkynningarClick(4, 0);
        QCOMPARE(dalkur(g, 4), upp);
        w.SprTilkynningarClick(4, 0);
        QCOMPARE(dalkur(g, 4), nidur);
        w.SprTilkynningarClick(4, 0);
        QCOMPARE(dalkur(g, 4), upp);
        w.SprTilkynningarClick(4, 0);
        QCOMPARE(dalkur(g, 4), nidur);
        w.SprTilkynningarClick(9, 0);
        QCOMPARE(dalkur(g, 9), (QStringList{"BSL", "BYG", "ESK", "SAL"}));
        // The hidden state goes with its row.
        QCOMPARE(shownTexts(g, 9), (QStringList{"BSL", "BYG", "ESK", "SAL"}));
    }

    // A double click opens the notice's parcel in the register list; the
    // heading row does nothing; a notice without a land number only resets.
    void doubleClick()
    {
        WindowFixture fx(sampleWorld());
        WithMat main;
        // The register list pages on with "M&eira" through the search
        // windows' fill, which the fixture's fresh state cleared: registered
        // again as the client has it.
        app::registerAllWindows();
        frmTilkynning& w = opna();
        grid::SpreadGrid& g = *w.SprTilkynningar;
        QVERIFY(g.MaxRows() >= 1);
        QCOMPARE(g.GetText(13, 1), QStringLiteral("100345"));

        fx.server.clearReceived();
        w.SprTilkynningarDblClick(4, 0);
        QVERIFY(!forms::loadedInstance<parcels::frmVLand>());
        QVERIFY(fx.server.received().isEmpty());

        core::gBreytingarheimild = 1;
        core::gRadateljari = 7;
        parcels::setSiurEnabled(true);
        w.SprTilkynningarDblClick(4, 1);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        QCOMPARE(listi->ListaHamur, 3);
        QVERIFY(listi->butMeira->isEnabled());
        QVERIFY(!parcels::siurEnabled());
        QCOMPARE(core::gBreytingarheimild, 0);
        QCOMPARE(parcelRow(*listi->sprLand, QStringLiteral("100345")), 1);
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("646 100345; ;")));

        forms::unloadWindow(listi);
        g.SetText(13, 2, QString());
        core::gRadateljari = 7;
        core::gHeitaRod = 3;
        parcels::setSiurEnabled(true);
        w.SprTilkynningarDblClick(4, 2);
        QVERIFY(!forms::loadedInstance<parcels::frmVLand>());
        QCOMPARE(core::gRadateljari, 0);
        QCOMPARE(core::gHeitaRod, 0);
        QVERIFY(!parcels::siurEnabled());
    }

    // The right button on a notice pops up the filters; not on the heading
    // row, not with the left button, not for building officers.
    void filterPopup_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("byggingarfulltruar");
        QTest::addColumn<bool>("synd");
        QTest::newRow("right on a notice") << 1 << true << false << true;
        QTest::newRow("left on a notice") << 1 << false << false << false;
        QTest::newRow("building officers") << 1 << true << true << false;
    }
    void filterPopup()
    {
        QFETCH(int, row);
        QFETCH(bool, right);
        QFETCH(bool, byggingarfulltruar);
        QFETCH(bool, synd);
        WindowFixture fx(fjorar());
        WithMat main;
        core::gbByggingarfulltruar = byggingarfulltruar;
        frmTilkynning& w = opna();
        QMenu* siur = main.mat.findChild<QMenu*>(QStringLiteral("mnuTilkynningSiur"));
        QVERIFY(siur);
        QTest::mousePress(w.SprTilkynningar->viewport(), right ? Qt::RightButton : Qt::LeftButton, {},
                          cellCentre(*w.SprTilkynningar, row, 4));
        if (synd) {
            QTRY_VERIFY(siur->isVisible());
        } else {
            QCoreApplication::sendPostedEvents();
            QVERIFY(!siur->isVisible());
        }
        siur->hide();
    }

    void filterPopupOnTheMark()
    {
        WindowFixture fx(fjorar());
        WithMat main;
        core::setUserSetting(parcels::SiurSection, QStringLiteral("Tegund tilkynningar"),
                             QStringLiteral("1|1|1|1|0"));
        frmTilkynning& w = opna();
        QVERIFY(!w.imSia->isHidden());
        QMenu* siur = main.mat.findChild<QMenu*>(QStringLiteral("mnuTilkynningSiur"));
        QTest::mouseClick(w.imSia, Qt::LeftButton);
        QTRY_VERIFY(siur->isVisible());
        siur->hide();
    }
};

QTEST_MAIN(TestFrmTilkynning)
#include "tst_frmtilkynning.moc"
