// The property card: the record of request 535 read into its labels and
// four grids in both twins, the failures of the load, and the card
// read-only while another user's database is viewed.

#include "app/registerwindows.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/FrmFasteignNotaein.h"
#include "properties/propertycard.h"
#include "support/gridhelpers.h"
#include "support/mnemonicwatch.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using properties::FrmFasteign;
using properties::FrmFasteigno;
using properties::PropertyCard;

namespace {

QString fLine(const QString& thinglyst = QStringLiteral("1"), const QString& stada = QStringLiteral("3"))
{
    return QStringLiteral("F;2012399;Melavegur 3, íbúð 0101;Reykjavíkurborg;61500000;148,2;25000000;5000000;") +
           thinglyst + QStringLiteral(";0101;Íbúð;010101;;4011234;") + stada + QStringLiteral(";F2012345");
}

ServerScript card(const QString& fasteign = QStringLiteral("2012345;"))
{
    return on(535, fasteign)
        .row(fLine())
        .row(QStringLiteral("L;100345;Íbúðarhúsalóð;812,0 m²;Lóð;L100345"))
        .row(QStringLiteral("E;0101302989;Sigurður Pálsson;50,00%;Afsal;01.03.2019;12.03.2019"))
        .row(QStringLiteral("E;;Óþekktur;;;;"))
        .row(QStringLiteral("LE;12345;Anna Björk Sigurðardóttir;34,25%;Afsal;01.03.2019;12.03.2019"))
        .row(QStringLiteral("M;2012345;010101;Íbúð;Íbúð á 1. hæð;2020;7;148,20;m2;1;;;Melavegur 3;12;4011234"))
        .row(QStringLiteral("N;12;148,20;Melavegur 3;Íbúð;Íbúð á 1. hæð;4011234;010101;1;S"))
        .row(QStringLiteral("M;2012351;010103;Geymsla;Geymsla;2020;7;12,50;m2;1;;;Melavegur 3;;4011234"))
        .row(QStringLiteral("R;0101;Stofa;50,00;32,40;87,50;2012345"))
        .row(QStringLiteral("R;0001;Geymsla;50,00;12,50;31,25;2012351"))
        .row(QStringLiteral("LF;ekki lesið"))
        .row(QStringLiteral("&&&&"));
}

template <class Kort> std::unique_ptr<Kort> loaded(bool* result = nullptr)
{
    auto kort = std::make_unique<Kort>();
    kort->fasteignnr = QStringLiteral("2012345");
    kort->Form_Load();
    const bool ok = kort->saekjaGognin();
    if (result)
        *result = ok;
    return kort;
}

QStringList column(grid::SpreadGrid* g, int col)
{
    QStringList t;
    for (int r = 1; r <= g->MaxRows(); ++r)
        t << g->GetText(col, r);
    return t;
}


} // namespace

class TestPropertyCard : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        core::gSkrifheimild = 1;
        core::resetUserState();
    }

    // The whole record on the card with units of use: values summed and
    // grouped, owners with their kennitala, the units of use in bold among
    // the valuation units, the rooms of the first unit only.
    void fullCard()
    {
        WindowFixture fx(card());
        bool ok = false;
        auto kort = loaded<FrmFasteign>(&ok);
        QVERIFY(ok);
        fx.expectSent({{535, QStringLiteral("2012345;")}});
        QCOMPARE(fx.server.received().constFirst().batch, 40);
        QCOMPARE(kort->windowTitle(), QStringLiteral("Fasteign  F2012345"));
        QCOMPARE(kort->fasteignnr, QStringLiteral("2012399"));
        QCOMPARE(kort->lblFasteignarnumer->text(), QStringLiteral("F2012345"));
        QCOMPARE(kort->lblheiti->text(), QStringLiteral("Melavegur 3, íbúð 0101"));
        QCOMPARE(kort->lblfasteignamat->text(), QStringLiteral("30.000.000"));
        QCOMPARE(kort->lbllodarmat->text(), QStringLiteral("5.000.000"));
        QCOMPARE(kort->lblBrunabotamat->text(), QStringLiteral("61.500.000"));
        QCOMPARE(kort->lblflokkuntexti->text(), QStringLiteral("0101  Íbúð"));
        QCOMPARE(kort->lblstaerd->text(), QStringLiteral("148,2 m²"));
        QVERIFY(kort->lblstaerd->isHidden());
        QCOMPARE(kort->heitinumer(), QStringLiteral("4011234"));
        QCOMPARE(kort->stada(), 3);
        QCOMPARE(forms::windowTag(kort->lbllandnumer), QStringLiteral("100345"));
        QCOMPARE(kort->lbllandnumer->text(), QStringLiteral("L100345"));
        QCOMPARE(column(kort->vaEigandi, 1), (QStringList{QStringLiteral("010130-2989"), QStringLiteral("-")}));
        QCOMPARE(column(kort->vaEigandi, 2).constFirst(), QStringLiteral("Sigurður Pálsson"));
        QCOMPARE(column(kort->vaLandeig, 1), QStringList{QStringLiteral("12345-2345")});
        QCOMPARE(column(kort->vaSpread2, 2), (QStringList{QString(), QStringLiteral("N12"), QString()}));
        QCOMPARE(column(kort->vaSpread2, 1), (QStringList{QStringLiteral("2012345"), QString(), QStringLiteral("2012351")}));
        QVERIFY(kort->vaSpread2->cellBold(2, 2));
        QVERIFY(kort->vaSpread2->cellBold(2, 9));
        QVERIFY(!kort->vaSpread2->cellBold(1, 9));
        QCOMPARE(shownTexts(*kort->vaSpread3, 1), QStringList{QStringLiteral("0101")});
        // Moving to the storage unit shows its rooms instead.
        kort->vaSpread2->SetActiveCell(3, 3);
        QCOMPARE(shownTexts(*kort->vaSpread3, 1), QStringList{QStringLiteral("0001")});
        kort->show();
        saveScreenshot(*kort, QStringLiteral("FrmFasteign.png"));
        QVERIFY(colourCount(kort->grab().toImage(), 6) >= 6);
    }

    // The older twin: no units of use, the unit number first, "Fasteign" alone.
    void olderTwin()
    {
        WindowFixture fx(card());
        auto kort = loaded<FrmFasteigno>();
        QCOMPARE(kort->windowTitle(), QStringLiteral("Fasteign"));
        QVERIFY(!kort->cmdnotkunar);
        QCOMPARE(kort->Command1->text(), QStringLiteral("Sjá sögu"));
        QCOMPARE(kort->vaSpread2->MaxCols(), 10);
        QCOMPARE(column(kort->vaSpread2, 1), (QStringList{QStringLiteral("2012345"), QStringLiteral("2012351")}));
        QCOMPARE(kort->vaSpread2->GetText(10, 1), QStringLiteral("Melavegur 3"));
        kort->show();
        saveScreenshot(*kort, QStringLiteral("FrmFasteigno.png"));
        QVERIFY(colourCount(kort->grab().toImage(), 6) >= 6);
    }

    // The deed-register warning shows for "0" exactly; a status that is no
    // number is kept as 0.
    void warningAndStatus_data()
    {
        QTest::addColumn<QString>("field9");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("field15");
        QTest::addColumn<int>("status");
        QTest::newRow("0 warns") << "0" << true << "2" << 2;
        QTest::newRow("00 does not") << "00" << false << "x" << 0;
        QTest::newRow("empty does not") << "" << false << "" << 0;
    }
    void warningAndStatus()
    {
        QFETCH(QString, field9);
        QFETCH(bool, warning);
        QFETCH(QString, field15);
        QFETCH(int, status);
        WindowFixture fx(on(535, QStringLiteral("2012345;")).row(fLine(field9, field15)));
        auto kort = loaded<FrmFasteign>();
        QCOMPARE(!kort->lblthinglyst->isHidden(), warning);
        QCOMPARE(kort->stada(), status);
    }

    // A failure the server reports stops the load with its text and keeps
    // what was read; a refused request tells so; both give false.
    void failures_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("owners");
        QTest::newRow("V line") << false << "Villa Fasteign læst við að sækja gögn" << 1;
        QTest::newRow("request refused") << true << "Tókst ekki að sækja gögn" << 0;
    }
    void failures()
    {
        QFETCH(bool, refused);
        QFETCH(QString, box);
        QFETCH(int, owners);
        WindowFixture fx(refused ? on(535).status(5)
                                 : on(535)
                                       .row(QStringLiteral("E;0101302989;Sigurður Pálsson;50,00%;Afsal;;"))
                                       .row(QStringLiteral("V;Fasteign læst"))
                                       .row(QStringLiteral("E;1203654329;Anna Björk Sigurðardóttir;;;;")));
        core::gSkrifheimild = 0;
        fx.answerer.pushClick(Ok);
        bool ok = true;
        auto kort = loaded<FrmFasteign>(&ok);
        QVERIFY(!ok);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text, box);
        QCOMPARE(fx.answerer.shown()[0].icon, 1);
        QCOMPARE(kort->vaEigandi->MaxRows(), owners);
        // The load stopped before the card was made read-only.
        QVERIFY(kort->cmdTilBaka->isEnabled());
    }

    // The history and the units-of-use window open for the number the
    // server returned, the history captioned with the number shown.
    void historyAndUnitsOfUse()
    {
        WindowFixture fx(card() + on(536, QStringLiteral("2012399;")).row(QStringLiteral("&&&&")) +
                         on(535, QStringLiteral("2012399;")).row(fLine()));
        app::registerAllWindows();
        auto kort = loaded<FrmFasteign>();
        kort->show();
        fx.server.clearReceived();
        QString history;
        bool unitsOfUse = false;
        fx.answerer.push([&](QDialog& d) {
            history = d.windowTitle();
            d.reject();
        });
        click(kort->Command1);
        fx.answerer.push([&](QDialog& d) {
            unitsOfUse = qobject_cast<properties::FrmFasteignNotaein*>(&d) != nullptr;
            d.reject();
        });
        click(kort->cmdnotkunar);
        // The deed documents of the property, not of the parcel; the origin
        // reports wait for their window.
        QStringList documents;
        forms::setOpener(forms::keys::SaekjaSkjol, [&](QString numer, QString tegund) { documents << numer << tegund; });
        click(kort->cmdskonnud);
        QCOMPARE(documents, (QStringList{QStringLiteral("2012399"), QStringLiteral("F")}));
        QCOMPARE(kort->cmduppruni[0]->isEnabled(), forms::hasOpener(forms::keys::PrentaUpprunaFasteignar));
        QCOMPARE(history, QStringLiteral("Saga fasteignar F2012345"));
        QVERIFY(unitsOfUse);
        fx.expectSent({{536, QStringLiteral("2012399;")}, {535, QStringLiteral("2012399;")}});
    }

    // Moving to a unit of use shows only the rooms that belong to no
    // valuation unit; moving to a valuation unit only its own.
    void roomsOfUnitOfUse()
    {
        WindowFixture fx(on(535, QStringLiteral("2012345;"))
                             .row(fLine())
                             .row(QStringLiteral("M;2012345;010101;Íbúð;Íbúð á 1. hæð;2020;7;148,20;m2;1;;;Melavegur 3;12;4011234"))
                             .row(QStringLiteral("N;12;148,20;Melavegur 3;Íbúð;Íbúð á 1. hæð;4011234;010101;1;S"))
                             .row(QStringLiteral("M;2012351;010103;Geymsla;Geymsla;2020;7;12,50;m2;1;;;Melavegur 3;;4011234"))
                             .row(QStringLiteral("R;0101;Stofa;50,00;32,40;87,50;2012345"))
                             .row(QStringLiteral("R;0001;Geymsla;50,00;12,50;31,25;2012351"))
                             .row(QStringLiteral("R;0002;Gangur;50,00;5,00;12,00;")));
        auto kort = loaded<FrmFasteign>();
        kort->show();
        QCOMPARE(shownTexts(*kort->vaSpread3, 1), QStringList{QStringLiteral("0101")});
        kort->vaSpread2->SetActiveCell(3, 3);
        QCOMPARE(shownTexts(*kort->vaSpread3, 1), QStringList{QStringLiteral("0001")});
        kort->vaSpread2->SetActiveCell(3, 2);
        QCOMPARE(shownTexts(*kort->vaSpread3, 1), QStringList{QStringLiteral("0002")});
    }

    // Each Alt+letter of either card does one thing.
    void mnemonics()
    {
        WindowFixture fx(card());
        QCOMPARE(mnemonicCollisions(*loaded<FrmFasteign>()), QStringList());
        QCOMPARE(mnemonicCollisions(*loaded<FrmFasteigno>()), QStringList());
    }

    // Escape closes the card as "Til &baka" does, from any of its grids.
    void escapeCloses()
    {
        WindowFixture fx(card());
        auto kort = loaded<FrmFasteign>();
        kort->show();
        QApplication::setActiveWindow(kort.get());
        for (grid::SpreadGrid* g : {kort->vaEigandi, kort->vaSpread2, kort->vaSpread3, kort->vaLandeig})
            QVERIFY(g->isVisible());
        press(kort->vaSpread2, Qt::Key_Escape);
        QVERIFY(!kort->isVisible());
    }

    // Building officers see neither the classification nor the change button.
    void officers()
    {
        WindowFixture fx(card());
        core::gbByggingarfulltruar = true;
        app::registerAllWindows();
        auto kort = loaded<FrmFasteign>();
        QVERIFY(kort->Label6->isHidden());
        QVERIFY(kort->lblflokkuntexti->isHidden());
        QVERIFY(kort->cmdbreyta->isHidden());
        QVERIFY(!kort->Command1->isHidden());
    }

    // Another user's database viewed: only "Til &baka" can be pressed.
    void readOnly()
    {
        WindowFixture fx(card());
        core::gSkrifheimild = 0;
        auto kort = loaded<FrmFasteign>();
        QStringList enabled;
        for (QPushButton* b : kort->findChildren<QPushButton*>())
            if (b->isEnabled())
                enabled << b->text();
        QCOMPARE(enabled, QStringList{QStringLiteral("Til &baka")});
        QVERIFY(kort->vaEigandi->cellLocked(1, 1));
    }
};

QTEST_MAIN(TestPropertyCard)
#include "tst_propertycard.moc"
