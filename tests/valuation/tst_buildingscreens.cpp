#include "buildingfixtures.h"

#include "core/mainlink.h"
#include "core/user.h"
#include "records/recordvars.h"
#include "support/screens.h"
#include "support/windowfixture.h"
#include "valuation/frmBSaga.h"
#include "valuation/frmByggSkjol.h"

#include <QImage>
#include <QTabWidget>

namespace {

// Keeps a picture of the window; the number of its colours, up to 12.
int shot(QWidget& w, const QString& name)
{
    QCoreApplication::processEvents();
    saveScreenshot(w, name);
    return colourCount(w.grab().toImage(), 12);
}

} // namespace

// The building record, its history and the documents of the sample parcel,
// as the user sees them.
class TestBuildingScreens : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    void sampleParcel()
    {
        WindowFixture fx(sampleWorld());
        valuation::registerBuildingWindows();
        core::gNotandanumer = 312;
        core::gBreytingarheimild = 1;
        core::gbTeikn = true;
        records::gValinLandeign = {QStringLiteral("000001"), QStringLiteral("0123"), QStringLiteral("100345"),
                                   QStringLiteral("L100345"), QStringLiteral("Melavegur 3")};
        QVERIFY(openPart());
        valuation::frmSBygg& w = *buildingWindow();
        QVERIFY(activate(w));
        const char* pages[] = {"frmSBygg-lysing.png", "frmSBygg-skodun.png", "frmSBygg-mat.png"};
        for (int i = 0; i < 3; ++i) {
            w.tabBygg->setCurrentIndex(i);
            QVERIFY2(shot(w, QLatin1String(pages[i])) >= 8, pages[i]);
        }

        // The sample server takes the record back.
        w.butBreytaClick();
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));

        records::gValinnMatshluti = {QStringLiteral("100345"), QStringLiteral("01"), "  ", "  "};
        valuation::SynaByggingarsogu();
        valuation::frmBSaga* saga = forms::loadedInstance<valuation::frmBSaga>();
        QVERIFY(saga && saga->isVisible());
        QVERIFY(shot(*saga, QStringLiteral("frmBSaga.png")) >= 8);

        int colours = 0;
        fx.answerer.push([&](QDialog& d) {
            colours = shot(d, QStringLiteral("frmByggSkjol.png"));
            static_cast<valuation::frmByggSkjol&>(d).tabSkraning->setCurrentIndex(1);
            shot(d, QStringLiteral("frmByggSkjol-skraning.png"));
            d.reject();
        });
        valuation::opnaByggSkjol(QStringLiteral("100345"), QStringLiteral("L100345"),
                                 QStringLiteral("L100345"));
        QVERIFY(colours >= 8);
        endBuildingTest();
    }
};

QTEST_MAIN(TestBuildingScreens)
#include "tst_buildingscreens.moc"
