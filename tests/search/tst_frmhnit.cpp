// The address point dialog: loading a row's point, the map viewer's address,
// and confirming a point carried over from the map.
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "search/clsHnit.h"
#include "search/frmHnit.h"
#include "core/runmodes.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace search;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// Row 4's point: inherited from the origin, or the row's own.
clsHnit& pointOfRow4(bool inherited, qint16 type = 2)
{
    gHnitcol = std::make_unique<records::KeyedCollection<clsHnit>>();
    auto h = std::make_unique<clsHnit>();
    h->stadsetnr = QStringLiteral("0");
    h->xHnit = QStringLiteral("356000,5");
    h->yHnit = QStringLiteral("401000,0");
    h->TegundHnits = type;
    h->athugasemd = QStringLiteral("við hlið");
    h->sjalfgefid = inherited;
    gKortapunktur.sjalfgefid = inherited ? -1 : 0;
    return *gHnitcol->Add(std::move(h), hnitalykill(4));
}

frmHnit& dialogOnRow4()
{
    frmHnit& d = forms::instance<frmHnit>();
    d.radnumerHnita = 4;
    d.landnumer = QStringLiteral("L213456");
    d.heitinr = QStringLiteral("4011250");
    d.sveit = QStringLiteral("0000-01");
    d.Heiti = QStringLiteral("Melavegur 9 ");
    d.lblath->setVisible(true);
    d.txtath->setVisible(true);
    d.show();
    return d;
}

// The map viewer carries a point over.
void mapPoint(const QString& x, const QString& y, const QString& type)
{
    gKortapunktur.sjalfgefid = 0;
    gKortapunktur.xHnit = x;
    gKortapunktur.yHnit = y;
    gKortapunktur.TegundHnits = type;
    forms::open(forms::keys::frmHnit_Kortapunktur);
}

} // namespace

class TestFrmHnit : public QObject {
    Q_OBJECT
private slots:
    void init() { forms::clearOpeners(); }

    void cleanup()
    {
        if (frmHnit* d = forms::loadedInstance<frmHnit>())
            forms::unloadWindow(d);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetAddressClassState();
    }

    // An inherited point shows nothing of its own, but opens the map on it.
    void inheritedPoint()
    {
        WindowFixture fx;
        core::gKortasja = QStringLiteral("https://kort.example/kort?");
        pointOfRow4(true);
        frmHnit& d = dialogOnRow4();
        QVERIFY(d.txtXhnit->text().isEmpty());
        QVERIFY(d.txtYhnit->text().isEmpty());
        QVERIFY(d.txtGerd->text().isEmpty());
        QVERIFY(d.txtath->text().isEmpty());
        QCOMPARE(d.lstteg->currentRow(), 2);
        QCOMPARE(d.kortaslod(), QStringLiteral("https://kort.example/kort?sfNum=0000&bNum=01&Xhnit=356000.5&"
                                               "Yhnit=401000.0&tNum=2&lNum=L213456&hNum=4011250"));
        // Confirming without the map keeps the default point as it was.
        click(d.cmdStadfesta);
        const clsHnit& h = *gHnitcol->Item(hnitalykill(4));
        QVERIFY(h.sjalfgefid);
        QCOMPARE(h.xHnit, QStringLiteral("356000,5"));
        QCOMPARE(h.athugasemd, QStringLiteral("við hlið"));
    }

    // The row's own point fills the fields.
    void ownPoint()
    {
        WindowFixture fx;
        pointOfRow4(false, 5);
        frmHnit& d = dialogOnRow4();
        QCOMPARE(d.txtXhnit->text(), QStringLiteral("356000,5"));
        QCOMPARE(d.txtGerd->text(), QStringLiteral("5"));
        QCOMPARE(d.txtath->text(), QStringLiteral("við hlið"));
        QCOMPARE(d.lstteg->currentItem()->text(), QStringLiteral("Innan áætlaðs byggingarreits"));
    }

    // The default point taken from the map asks first; No keeps the dialog.
    void mapPointSameAsDefault_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no") << No;
        QTest::newRow("yes") << Yes;
    }

    void mapPointSameAsDefault()
    {
        QFETCH(QString, answer);
        WindowFixture fx;
        pointOfRow4(true);
        frmHnit& d = dialogOnRow4();
        mapPoint(QStringLiteral("356000,5"), QStringLiteral("401000"), QStringLiteral("2"));
        QCOMPARE(d.txtYhnit->text(), QStringLiteral("401000"));
        fx.answerer.pushClick(answer);
        click(d.cmdStadfesta);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Staðfang sama og það sjálfgefna ertu viss um að þú viljir nota það?"));
        const clsHnit& h = *gHnitcol->Item(hnitalykill(4));
        if (answer == No) {
            QVERIFY(d.isVisible());
            QVERIFY(h.sjalfgefid);
            QCOMPARE(h.yHnit, QStringLiteral("401000,0"));
        } else {
            QVERIFY(!h.sjalfgefid);
            QCOMPARE(h.yHnit, QStringLiteral("401000"));
        }
    }

    // Another point from the map is the row's own; a type beyond the list is
    // stored as given and leaves the list without a selection.
    void mapPointStored_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("row");
        QTest::newRow("type 3") << "3" << 3;
        QTest::newRow("type 7") << "7" << -1;
    }

    void mapPointStored()
    {
        QFETCH(QString, type);
        QFETCH(int, row);
        WindowFixture fx;
        pointOfRow4(true);
        frmHnit& d = dialogOnRow4();
        mapPoint(QStringLiteral("356100,5"), QStringLiteral("401010,0"), type);
        QCOMPARE(d.lstteg->currentRow(), row);
        type_(d.txtath);
        click(d.cmdStadfesta);
        QCOMPARE(fx.answerer.shown().size(), 0);
        const clsHnit& h = *gHnitcol->Item(hnitalykill(4));
        QVERIFY(!h.sjalfgefid);
        QCOMPARE(h.xHnit, QStringLiteral("356100,5"));
        QCOMPARE(h.yHnit, QStringLiteral("401010,0"));
        QCOMPARE(h.TegundHnits, qint16(type.toInt()));
        QCOMPARE(h.athugasemd, QStringLiteral("norðan við"));
    }

private:
    static void type_(QLineEdit* f) { type(f, QStringLiteral("norðan við")); }
};

QTEST_MAIN(TestFrmHnit)
#include "tst_frmhnit.moc"
