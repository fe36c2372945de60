// The check list before a confirmation: where the focus goes, Enter and
// Escape, the two confirmations into the hand-over dialog, the property
// comparison, the printout and how the list looks.

#include "core/mainlink.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/gridprint.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "handover/comparisons.h"
#include "handover/frmVilla.h"
#include "handover/handoverprep.h"
#include "parcels/parceltests.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using handover::frmVilla;

namespace {

// The list as an error search leaves it for L100345: a heading, an error,
// a line, a blue line and the component section.
frmVilla& filled(bool intoRegister, bool toCommissioner, const QString& shown = QStringLiteral("L100345"))
{
    frmVilla& v = forms::instance<frmVilla>();
    v.setWindowTitle(shown + QStringLiteral(" - Villuleit"));
    forms::setWindowTag(v.lbLandnr, QStringLiteral("100345"));
    v.lbLandnr->setText(shown);
    const QColor text = v.Lstvilla->palette().color(QPalette::Text);
    v.baetaVid(QStringLiteral("K1"), QStringLiteral("Villuleit L100345 - Melavegur 3"), text, true);
    v.baetaVid(QStringLiteral("V1"), QStringLiteral("Matshluti 02    vantar notkun"), Qt::red);
    v.baetaVid(QStringLiteral("K3"), QStringLiteral("Matshluti 01    Einbýlishús"), text);
    v.baetaVid(QStringLiteral("K4"), QStringLiteral("Matshluti 02    Bílskúr: uppgjör vantar"), Qt::blue);
    v.baetaVid(QStringLiteral("K5"), QStringLiteral(" "), text);
    v.baetaVid(QStringLiteral("K6"), QStringLiteral("Stofnhlutabreytingar"), text, true);
    v.baetaVid(QStringLiteral("K7"), QStringLiteral("    Bílskúr stækkaður"), QColor(0, 0, 255));
    v.butBod[2]->setVisible(true);
    v.butBod[2]->setEnabled(intoRegister);
    v.butBod[5]->setVisible(toCommissioner);
    v.butBod[5]->setEnabled(toCommissioner);
    return v;
}

// The confirmations as the check list asks for them.
struct Confirmations {
    QStringList calls;
    Confirmations()
    {
        forms::setOpener(forms::keys::frmVilla_butBod, [this](int index, QString landnr, QString shown) {
            calls << QStringLiteral("%1|%2|%3").arg(index).arg(landnr, shown);
        });
    }
};

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestFrmVilla : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // The window comes with the focus on the confirmation into the register
    // when that can be pressed, else on "Til &baka".
    void focusOnActivation_data()
    {
        QTest::addColumn<bool>("intoRegister");
        QTest::addColumn<bool>("toCommissioner");
        QTest::addColumn<int>("focused");
        QTest::newRow("into the register") << true << false << 2;
        QTest::newRow("to the commissioner") << false << true << 0;
        QTest::newRow("neither") << false << false << 0;
    }
    void focusOnActivation()
    {
        QFETCH(bool, intoRegister);
        QFETCH(bool, toCommissioner);
        QFETCH(int, focused);
        WindowFixture fx;
        frmVilla& v = filled(intoRegister, toCommissioner);
        QCOMPARE(v.windowTitle(), QStringLiteral("L100345 - Villuleit"));
        v.syna();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QTRY_COMPARE(QApplication::focusWidget(), v.butBod[focused]);
    }

    // Enter presses "&Staðfesta til sýslumanns" only when the search made
    // it usable; Escape closes the list.
    void enterAndEscape()
    {
        WindowFixture fx;
        Confirmations c;
        frmVilla& v = filled(false, false);
        v.syna();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        press(v.Lstvilla, Qt::Key_Return);
        QVERIFY(c.calls.isEmpty());
        QVERIFY(forms::isLoaded(&v));
        press(v.Lstvilla, Qt::Key_Escape);
        QVERIFY(!forms::loadedInstance<frmVilla>());

        frmVilla& w = filled(false, true);
        w.syna();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        press(w.Lstvilla, Qt::Key_Return);
        QCOMPARE(c.calls, QStringList{"5|100345|L100345"});
        QVERIFY(!forms::loadedInstance<frmVilla>());
    }

    // A confirmation fetches the parcel's name and municipality, sets the
    // hand-over dialog up for its kind with the land number shown as the
    // list shows it (whole, whatever its length), and closes the list.
    void confirmation_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("kind");
        QTest::newRow("into the register") << 2 << QStringLiteral("L100345") << 3;
        QTest::newRow("to the commissioner") << 5 << QStringLiteral("L100345") << 1;
        QTest::newRow("six characters shown") << 2 << QStringLiteral("100345") << 3;
        QTest::newRow("longer than seven") << 5 << QStringLiteral("L1003456") << 1;
    }
    void confirmation()
    {
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(int, kind);
        WindowFixture fx(on(684, QStringLiteral("100345;")).row(QStringLiteral("Melavegur 3")) +
                         on(200, QStringLiteral("100345; ;L;")).row(QStringLiteral("Reykjavíkurborg")));
        handover::registerHandoverWindows();
        QStringList setUp;
        forms::setOpener(forms::keys::StillaAfhendingu,
                         [&](QString landnr, QString heiti, QString sveitarfelag, int tegund, QString birt) {
                             QVERIFY(forms::isLoaded(forms::loadedInstance<frmVilla>()));
                             setUp << QStringList{landnr, heiti.trimmed(), sveitarfelag, QString::number(tegund),
                                                  birt}
                                          .join(u'|');
                         });
        frmVilla& v = filled(index == 2, index == 5, shown);
        v.syna();
        click(v.butBod[index]);
        fx.expectSent({{684, QStringLiteral("100345;")}, {200, QStringLiteral("100345; ;L;")}});
        QCOMPARE(setUp, QStringList{QStringLiteral("100345|Melavegur 3|Reykjavíkurborg|%1|%2").arg(kind).arg(shown)});
        QVERIFY(!forms::loadedInstance<frmVilla>());
    }

    // "Samanb.stofnhl.." compares the properties of the parcel in the
    // list's tag and leaves the list open.
    void comparison()
    {
        WindowFixture fx(on(641, QStringLiteral("100345;"))
                             .row(QStringLiteral("V;2012345;2012345;01-0101;;Einbýlishús;;;;;;;;"))
                             .row(QStringLiteral("&&")));
        handover::registerHandoverWindows();
        frmVilla& v = filled(true, false);
        v.syna();
        click(v.butBod[4]);
        fx.expectSent({{641, QStringLiteral("100345;")}});
        auto* s = forms::loadedInstance<handover::frmSamanburdurRBVEignir>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->sprVinnugr->GetText(1, 1), QStringLiteral("2012345"));
        QVERIFY(forms::isLoaded(&v) && v.isVisible());
    }

    // "&Prenta" prints the whole list under its title.
    void printout()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("villur.pdf"));
        grid::setGridPrintFile(pdf);
        WindowFixture fx;
        frmVilla& v = filled(true, false);
        v.syna();
        click(v.butBod[1]);
        grid::setGridPrintFile(QString());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Villur og athugasemdir")), qPrintable(text));
        for (int i = 1; i <= v.Lstvilla->Count(); ++i)
            QVERIFY2(text.simplified().contains(v.Lstvilla->Item(i)->Text().simplified()),
                     qPrintable(v.Lstvilla->Item(i)->Text() + QStringLiteral(" | ") + text));
        QVERIFY(forms::isLoaded(&v));
    }

    // The list as the user sees it: red, blue and bold lines, the
    // confirmation into the register and the buttons; the picture is kept.
    void looks()
    {
        WindowFixture fx;
        frmVilla& v = filled(true, false);
        v.syna();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(v.Frame1->title(), QStringLiteral("Villur í villuleit"));
        QStringList captions;
        for (QPushButton* b : v.butBod)
            if (b && b->isVisibleTo(&v))
                captions << b->text();
        QCOMPARE(captions, (QStringList{"Til &baka", "&Prenta", "Sta&ðfesta í merkjabók", "Samanb.stofnhl.."}));
        const QImage image = v.grab().toImage();
        saveScreenshot(v, QStringLiteral("frmVilla-checklist.png"));
        QVERIFY(colourCount(image, 6) >= 6);
    }
};

QTEST_MAIN(TestFrmVilla)
#include "tst_frmvilla.moc"
