// The delete and reason dialog of valuation units: deleting one unit from
// its window, several in turn, recording why a new unit was formed; the
// reason dialog of numbering several units; and the road to a deletion
// through the base record of a valuation part.

#include "core/mainlink.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "properties/frmskyring.h"
#include "properties/propertynumbers.h"
#include "properties/reasonframe.h"
#include "properties/unitdeletion.h"
#include "records/recordvars.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmEydaMhl.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmVMhl.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using properties::frmEydaFast;

namespace {

const QString Adaleining =
    QStringLiteral("Matseining er aðaleining með undireignum. Aftengið eða eyðið undireignum fyrst!");

// What the valuation-unit window hands over when it deletes its unit.
properties::EydingMatseininga einEining(QWidget* gluggi)
{
    properties::EydingMatseininga e;
    e.txtPFnum = QStringLiteral("2012345");
    e.txtPEpilog = QStringLiteral("010101");
    e.txtPHeiti = QStringLiteral("Melavegur 3");
    e.txtMNotTexti = QStringLiteral("Íbúð");
    e.txtMLandnr = QStringLiteral("L100345");
    e.txtMLandnrTag = QStringLiteral("100345");
    e.txtMSveitarf = QStringLiteral("Reykjavíkurborg");
    e.matseiningarGluggi = gluggi;
    return e;
}

// Chooses reason `astaeda` of the frame shown, types the explanation and confirms.
void stadfesta(frmEydaFast& d, int astaeda, const QString& skyring)
{
    properties::Astaedur* a = d.fraEyda->isVisibleTo(&d) ? d.fraEyda : d.fraStofna;
    click(a->Option[astaeda]);
    type(a->txtNanar, skyring);
    click(d.butSkyrr[1]);
}

// A stand-in for the valuation-unit window that asks for its deletion.
struct Matseiningargluggi : QWidget {
    Matseiningargluggi() { forms::registerWindow(this, QStringLiteral("Matshlutar")); }
};

} // namespace

class TestUnitDeletion : public QObject {
    Q_OBJECT
private slots:
    void init() { properties::registerUnitDeletion(); }
    // Openers a test filled with its own recorders go with it.
    void cleanup() { forms::clearOpeners(); }

    void deleteOne_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("burnt") << 1 << "" << 0 << "592 100345;2012345;1;Eyðilögð í bruna;"
                               << "" << true;
        QTest::newRow("moved: the explanation")
            << 4 << " á L100350 " << 0 << "592 100345;2012345;4;á L100350;"
            << "" << true;
        QTest::newRow("a main unit") << 0 << "" << 99 << "592 100345;2012345;0;Rifin;" << Adaleining << false;
        QTest::newRow("other, blanks only") << 5 << "   " << 0 << ""
                                            << "Vantar nánari skýringu" << false;
        QTest::newRow("merged, no explanation") << 3 << "" << 0 << ""
                                                << "Vantar nánari skýringu" << false;
        // A ";" in the explanation would split the request into other fields.
        QTest::newRow("a semicolon") << 5 << "x;y" << 0 << "592 100345;2012345;5;x y;"
                                     << "" << true;
    }

    // One unit from its own window: the dialog waits for nothing, sends the
    // seven digits of its number with the reason and, once the unit is
    // gone, closes itself and the unit's window.
    void deleteOne()
    {
        QFETCH(int, reason);
        QFETCH(QString, explanation);
        QFETCH(int, status);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        QFETCH(bool, deleted);
        WindowFixture fx(on(592).status(status).text());
        Matseiningargluggi gluggi;
        forms::open(forms::keys::frmEydaFast, einEining(&gluggi));
        frmEydaFast* d = forms::loadedInstance<frmEydaFast>();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Eyða matseiningu"));
        QCOMPARE(d->txtPFnum->text(), QStringLiteral("201-2345"));
        QCOMPARE(d->txtMLandnr->text(), QStringLiteral("L100345"));
        QVERIFY(d->fraEyda->Option[0]->isChecked());
        QVERIFY(!d->fraStofna->isVisibleTo(d));
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        stadfesta(*d, reason, explanation);
        QCOMPARE(fx.server.requestLines(), sent.isEmpty() ? QStringList{} : QStringList{sent});
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().constLast().text, message);
        QCOMPARE(forms::isLoaded(d), !deleted);
        QCOMPARE(forms::isLoaded(&gluggi), !deleted);
        if (deleted)
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Fasteign var eytt"));
        if (d && forms::isLoaded(d))
            forms::unloadWindow(d);
        if (forms::isLoaded(&gluggi))
            forms::unloadWindow(&gluggi);
    }

    // A second delete while the dialog is up raises it and keeps what it shows;
    // a unit's window closed meanwhile is not touched by the deletion.
    void secondDeleteRaisesIt()
    {
        WindowFixture fx(on(592).status(0).text());
        Matseiningargluggi gluggi;
        forms::open(forms::keys::frmEydaFast, einEining(&gluggi));
        frmEydaFast* d = forms::loadedInstance<frmEydaFast>();
        QVERIFY(d);
        properties::EydingMatseininga onnur = einEining(&gluggi);
        onnur.txtPFnum = QStringLiteral("2012346");
        forms::open(forms::keys::frmEydaFast, onnur);
        int fjoldi = 0;
        for (QWidget* w : forms::loadedWindows())
            fjoldi += qobject_cast<frmEydaFast*>(w) != nullptr;
        QCOMPARE(fjoldi, 1);
        QCOMPARE(d->matsnr(), QStringLiteral("2012345"));
        forms::unloadWindow(&gluggi);
        stadfesta(*d, 0, QString());
        QCOMPARE(fx.server.requestLines(), QStringList{"592 100345;2012345;0;Rifin;"});
        QVERIFY(!forms::isLoaded(d));
    }

    // Several units go one by one under the shared land number; the third
    // is a main unit: its message names it, the first two stay deleted,
    // nothing is sent for the rest, and the dialog closes.
    void deleteSeveral()
    {
        WindowFixture fx(on(592).status(0).text() +
                         on(592, "100345;2012362;1;Eyðilögð í bruna;").status(99).text());
        records::gFasteignarLandnr = QStringLiteral("100345");
        properties::EydingMatseininga e;
        for (int i = 0; i < 5; ++i)
            e.Eydaspredd.append(
                {QString::number(2012360 + i), QStringLiteral("01010%1").arg(i), QStringLiteral("Íbúð")});
        e.txtMLandnrTag = QStringLiteral("999999");
        bool framan = false;
        bool rammi2 = true;
        fx.answerer.push([&](QDialog& dlg) {
            auto& d = static_cast<frmEydaFast&>(dlg);
            framan = d.fraeydamatseiningum->isVisibleTo(&d) && d.Eydaspredd->MaxRows() == 5 &&
                     d.Eydaspredd->GetText(1, 3) == QLatin1String("2012362");
            rammi2 = d.Frame2->isVisibleTo(&d);
            stadfesta(d, 1, QString());
        });
        fx.answerer.pushClick(Ok);
        forms::open(forms::keys::frmEydaFast, e);
        QVERIFY(framan);
        QVERIFY(!rammi2);
        QCOMPARE(fx.server.requestLines(), (QStringList{"592 100345;2012360;1;Eyðilögð í bruna;",
                                                        "592 100345;2012361;1;Eyðilögð í bruna;",
                                                        "592 100345;2012362;1;Eyðilögð í bruna;"}));
        QCOMPARE(fx.answerer.shown().constLast().text,
                 QStringLiteral("Matseining 2012362 er aðaleining með undireignum. Aftengið eða eyðið "
                                "undireignum fyrst!"));
        QVERIFY(!forms::loadedInstance<frmEydaFast>());
    }

    void formation_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("message");
        QTest::newRow("new building") << 0 << "" << 0 << "595 100345;2012371;N;0;Nýbygging;"
                                      << "";
        QTest::newRow("changed division, no explanation needed")
            << 3 << "" << 0 << "595 100345;2012371;N;3;Breytt skipting;"
            << "";
        QTest::newRow("moved needs an explanation") << 4 << " " << 0 << ""
                                                    << "Vantar nánari skýringu";
        QTest::newRow("other with its explanation")
            << 5 << "Skipt úr 2012345" << 0 << "595 100345;2012371;N;5;Skipt úr 2012345;"
            << "";
        QTest::newRow("refused: the dialog stays") << 0 << "" << 1 << "595 100345;2012371;N;0;Nýbygging;"
                                                   << "";
    }

    // A unit just formed: "Mynda fasteign" with its formation reasons, the
    // first chosen, and the reason recorded with 595.
    void formation()
    {
        QFETCH(int, reason);
        QFETCH(QString, explanation);
        QFETCH(int, status);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        WindowFixture fx(on(595).status(status).text());
        // The error search follows a stored reason.
        QStringList leit;
        forms::setOpener(forms::keys::Villuleit,
                         [&leit](QString landnr, QString birt) { leit << landnr + u' ' + birt; });
        QString caption;
        bool fyrsta = false;
        bool eydingFalin = false;
        bool opinEftir = false;
        fx.answerer.push([&](QDialog& dlg) {
            auto& d = static_cast<frmEydaFast&>(dlg);
            caption = d.windowTitle();
            fyrsta = d.fraStofna->Option[0]->isChecked();
            eydingFalin = !d.fraEyda->isVisibleTo(&d) && d.Frame2->isVisibleTo(&d);
            stadfesta(d, reason, explanation);
            opinEftir = d.isVisible();
            if (opinEftir)
                d.reject();
        });
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        properties::FaAstaedu(QStringLiteral("2012371"), QStringLiteral("100345"), QStringLiteral("04"),
                              QStringLiteral(" Melavegur 3 "), QStringLiteral("Reykjavíkurborg"),
                              QStringLiteral("Íbúð"), QStringLiteral("S"), QStringLiteral("L100345"));
        QCOMPARE(caption, QStringLiteral("Mynda fasteign"));
        QVERIFY(fyrsta);
        QVERIFY(eydingFalin);
        QCOMPARE(fx.server.requestLines(), sent.isEmpty() ? QStringList{} : QStringList{sent});
        QCOMPARE(opinEftir, !message.isEmpty() || status != 0);
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().constLast().text, message);
        QCOMPARE(leit, status == 0 && !sent.isEmpty() ? QStringList{"100345 L100345"} : QStringList{});
    }

    void reasonForSeveral_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("skyring");
        QTest::addColumn<QString>("message");
        QTest::newRow("extension") << 1 << "" << false << ";1;Viðbygging;"
                                   << "";
        QTest::newRow("other: the explanation, not the caption")
            << 5 << " Frá L100345 " << false << ";5;Frá L100345;"
            << "";
        QTest::newRow("moved, blanks only") << 4 << "  " << false << ""
                                            << "Vantar nánari skýringu";
        QTest::newRow("back") << 2 << "" << true << ""
                              << "";
    }

    // The reason of several new units goes back as ";code;text;", and
    // nothing when the user goes back.
    void reasonForSeveral()
    {
        QFETCH(int, reason);
        QFETCH(QString, explanation);
        QFETCH(bool, back);
        QFETCH(QString, skyring);
        QFETCH(QString, message);
        WindowFixture fx(QString{});
        QString gSkyring = QStringLiteral("eldri");
        gSkyring.clear();
        properties::frmskyring d(gSkyring);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("mynda matseiningu"));
        QVERIFY(d.fraStofna->Option[0]->isChecked());
        properties::Astaedur& a = *d.fraStofna;
        click(a.Option[reason]);
        type(a.txtNanar, explanation);
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        click(d.butSkyrr[back ? 0 : 1]);
        QCOMPARE(gSkyring, skyring);
        QCOMPARE(d.isVisible(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().constLast().text, message);
        QCOMPARE(fx.server.requestLines(), QStringList{});
    }

    // Enter in an explanation goes to the first button shown: "Til baka" in
    // the reason dialog, "Staðfesta" in the delete dialog (its "Til baka" is hidden).
    void enterInTheExplanation()
    {
        WindowFixture fx(QString{});
        QString gSkyring;
        properties::frmskyring s(gSkyring);
        showActive(s);
        s.fraStofna->txtNanar->setFocus();
        press(s.fraStofna->txtNanar, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.butSkyrr[0]));
        QVERIFY(s.isVisible());
        s.reject();

        Matseiningargluggi gluggi;
        forms::open(forms::keys::frmEydaFast, einEining(&gluggi));
        frmEydaFast* d = forms::loadedInstance<frmEydaFast>();
        QVERIFY(d);
        showActive(*d);
        d->fraEyda->txtNanar->setFocus();
        press(d->fraEyda->txtNanar, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->butSkyrr[1]));
        QCOMPARE(fx.server.requestLines(), QStringList{});
        forms::unloadWindow(d);
        forms::unloadWindow(&gluggi);
    }

    // The three modes of the delete dialog and the reason dialog, as the user sees them.
    void screens()
    {
        WindowFixture fx(QString{});
        WithMat m;
        records::gFasteignarLandnr = QStringLiteral("100345");
        properties::EydingMatseininga margar;
        margar.Eydaspredd = {{QStringLiteral("2012345"), QStringLiteral("010101"), QStringLiteral("Íbúð")},
                             {QStringLiteral("2012346"), QStringLiteral("010102"), QStringLiteral("Íbúð")}};
        properties::EydingMatseininga mynda = einEining(nullptr);
        mynda.mynda = true;
        const struct {
            const char* nafn;
            properties::EydingMatseininga eyding;
        } hamir[] = {{"unitdeletion-one.png", einEining(nullptr)},
                     {"unitdeletion-several.png", margar},
                     {"unitdeletion-formation.png", mynda}};
        for (const auto& h : hamir) {
            bool synd = false;
            fx.answerer.push([&](QDialog& d) {
                synd = QTest::qWaitFor([&d] { return colourCount(d.grab().toImage(), 6) >= 6; });
                saveScreenshot(d, QString::fromLatin1(h.nafn));
                d.reject();
            });
            forms::open(forms::keys::frmEydaFast, h.eyding);
            QVERIFY2(synd, h.nafn);
        }
        QString gSkyring;
        properties::frmskyring s(gSkyring);
        showActive(s);
        QTRY_VERIFY(colourCount(s.grab().toImage(), 6) >= 6);
        saveScreenshot(s, QStringLiteral("unitdeletion-reason.png"));
    }

    // The road: L100345's working database, part 01, "S&tofn", "&Eyða
    // færslu", the unit 2012345 and "&Eyða matseiningu": the delete dialog
    // with the unit, and the unit deleted for the reason chosen.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        QVERIFY(hub);
        click(hub->butBreyta);
        valuation::frmSMhl* stofn = nullptr;
        QTRY_VERIFY((stofn = forms::loadedInstance<valuation::frmSMhl>()) && stofn->isVisible());
        client.srv.clearReceived();
        QString numer;
        QString sveit;
        client.answerer.push([&](QDialog& dlg) {
            auto& eyda = static_cast<valuation::frmEydaMhl&>(dlg);
            eyda.lstEignir->Item(1)->setSelected(true);
            client.answerer.push([&](QDialog& d2) {
                auto* dp = qobject_cast<frmEydaFast*>(&d2);
                if (!dp) {
                    d2.reject();
                    return;
                }
                frmEydaFast& d = *dp;
                numer = d.txtPFnum->text();
                sveit = d.txtMSveitarf->text();
                saveScreenshot(d, QStringLiteral("unitdeletion-road.png"));
                stadfesta(d, 1, QString());
            });
            click(eyda.cmdEyda);
            eyda.reject();
        });
        click(stofn->butEyda);
        QCOMPARE(numer, QStringLiteral("201-2345"));
        QCOMPARE(sveit, QStringLiteral("Reykjavíkurborg"));
        const QStringList s = client.srv.requestLines();
        const qsizetype eytt = s.indexOf(QStringLiteral("592 100345;2012345;1;Eyðilögð í bruna;"));
        QVERIFY2(eytt >= 0, qPrintable(s.join(u'|')));
        // The part's units are listed again after the deletion.
        QCOMPARE(s.value(eytt + 1), QStringLiteral("387 01;100345;"));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestUnitDeletion)
#include "tst_unitdeletion.moc"
