#include "buildingfixtures.h"

#include "core/mainlink.h"
#include "core/user.h"
#include "records/recordvars.h"
#include "support/screens.h"
#include "support/windowfixture.h"
#include "valuation/FrmMhlEiningarRB.h"
#include "valuation/LodUppgjor.h"
#include "valuation/frmAdferd.h"
#include "valuation/frmBRein.h"
#include "valuation/frmBSaga.h"
#include "valuation/frmByggSkjol.h"
#include "valuation/frmEydaMhl.h"
#include "valuation/frmLandRett.h"
#include "valuation/frmNyhaed.h"
#include "valuation/frmSHlun.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmSPlan.h"
#include "valuation/frmUppgj.h"
#include "valuation/frmVMhl.h"
#include "valuation/frmfluttmats.h"
#include "valuation/tengiPros.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

// Keeps a picture of the window; the number of its colours, up to 12.
int shot(QWidget& w, const QString& name)
{
    QCoreApplication::processEvents();
    saveScreenshot(w, name);
    return colourCount(w.grab().toImage(), 12);
}

// The letter after a single "&" of a caption, lower case; none without one.
QChar mnemonic(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// The captions of the window's controls that Alt and a letter reach, by
// their letter: buttons, the pages of tab sets, labels with a buddy.
QMap<QChar, QStringList> mnemonics(QWidget& w)
{
    QMap<QChar, QStringList> by;
    const auto add = [&by](const QString& caption) {
        if (const QChar c = mnemonic(caption); !c.isNull())
            by[c] << caption;
    };
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        add(b->text());
    for (const QTabBar* t : w.findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
            add(t->tabText(i));
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->buddy())
            add(l->text());
    for (const QGroupBox* g : w.findChildren<QGroupBox*>())
        if (g->isCheckable())
            add(g->title());
    return by;
}

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

template <class W> WindowMaker maker()
{
    return [] { return std::unique_ptr<QWidget>(new W); };
}

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

// The building record, its history and the documents of the sample parcel,
// as the user sees them.
class TestBuildingScreens : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    // In each valuation window one letter reaches one control: where two
    // captions would share one, Alt and the letter would only move the focus
    // between them and press neither. Controls that never show together
    // may share one: they are listed with the reason.
    void oneControlALetter_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QStringList>("together");
        QTest::newRow("frmVMhl") << maker<valuation::frmVMhl>() << QStringList{};
        QTest::newRow("frmSBygg") << maker<valuation::frmSBygg>() << QStringList{};
        QTest::newRow("frmBRein") << maker<valuation::frmBRein>() << QStringList{};
        QTest::newRow("frmSMhl") << maker<valuation::frmSMhl>() << QStringList{};
        QTest::newRow("frmSHlun") << maker<valuation::frmSHlun>() << QStringList{};
        QTest::newRow("frmSPlan") << maker<valuation::frmSPlan>() << QStringList{};
        QTest::newRow("frmLandRett") << maker<valuation::frmLandRett>() << QStringList{};
        QTest::newRow("frmByggSkjol") << maker<valuation::frmByggSkjol>() << QStringList{};
        QTest::newRow("frmBSaga") << maker<valuation::frmBSaga>() << QStringList{};
        QTest::newRow("frmNyhaed") << maker<valuation::frmNyhaed>() << QStringList{};
        QTest::newRow("tengiPros") << maker<valuation::tengiPros>() << QStringList{};
        QTest::newRow("frmAdferd") << maker<valuation::frmAdferd>() << QStringList{};
        QTest::newRow("LodUppgjor") << maker<valuation::LodUppgjor>() << QStringList{};
        QTest::newRow("frmUppgj") << maker<valuation::frmUppgj>() << QStringList{};
        QTest::newRow("frmEydaMhl") << maker<valuation::frmEydaMhl>() << QStringList{};
        QTest::newRow("FrmMhlEiningarRB") << maker<valuation::FrmMhlEiningarRB>() << QStringList{};
        // The planning panel's cancel and the window's own: the window's
        // panel is disabled while the planning panel is open, and the other
        // way round.
        QTest::newRow("frmfluttmats") << maker<valuation::frmfluttmats>()
                                      << QStringList{QStringLiteral("&Hætta við|&Hætta við")};
    }

    void oneControlALetter()
    {
        QFETCH(WindowMaker, make);
        QFETCH(QStringList, together);
        WindowFixture fx(sampleWorld());
        const std::unique_ptr<QWidget> w = make();
        QStringList shared;
        const QMap<QChar, QStringList> by = mnemonics(*w);
        for (auto it = by.begin(); it != by.end(); ++it)
            if (it.value().size() > 1)
                shared << it.value().join(u'|');
        QCOMPARE(shared, together);
        forms::unloadWindow(w.get());
    }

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
