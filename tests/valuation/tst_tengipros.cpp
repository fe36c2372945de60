// Changing the percentages of a settlement row: what the dialog shows, what
// it hands to the link record's change, and the row written back.
#include "core/reply.h"
#include "core/request.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/LodUppgjor.h"
#include "valuation/tengiPros.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using valuation::LodUppgjor;
using valuation::tengiPros;

namespace {

constexpr int SaekjaUppgjorMhl = 180;

// F2012345's row of the parcel's settlement records: part 01, floor 01,
// unit 01, its valuation share, method, area share and number.
const QString Row = QStringLiteral("010101R    60,4F  41,3742012345  1   148,2");

LodUppgjor& filled()
{
    LodUppgjor& w = forms::instance<LodUppgjor>();
    core::Reply svar(SaekjaUppgjorMhl, QStringLiteral("100345"), core::gRadafjoldi, 85);
    w.FyllaUppgjor(svar);
    w.resize(700, 400);
    return w;
}

QStringList rowTexts(grid::SpreadGrid& g, int row)
{
    QStringList t;
    for (int c = 1; c <= 5; ++c)
        t << g.GetText(c, row);
    return t;
}

} // namespace

class TestTengiPros : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        forms::clearOpeners();
        valuation::registerPercentagesWindow();
    }

    void cleanup()
    {
        if (LodUppgjor* w = forms::loadedInstance<LodUppgjor>())
            forms::unloadWindow(w);
        forms::clearOpeners();
    }

    void change_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("handedOn");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QStringList>("row");

        const QStringList before{"01 01 01", "R  ", "    60,4", "F  ", "  41,374"};
        QTest::newRow("accepted") << "accept" << QStringList{"12,5", "50,0"} << false
                                  << QStringList{"01 01 01", "R  ", "12,5", "  H", "50,0"};
        QTest::newRow("refused") << "refuse" << QStringList{"12,5", "50,0"} << true << before;
        QTest::newRow("escape") << "escape" << QStringList{} << false << before;
        QTest::newRow("another window activated") << "leave" << QStringList{} << false << before;
    }

    void change()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, handedOn);
        QFETCH(bool, stays);
        QFETCH(QStringList, row);

        WindowFixture fx(on(SaekjaUppgjorMhl, QStringLiteral("100345")).status(0).row(Row));
        QStringList given;
        forms::setOpener(forms::keys::BreytaTengi, [&](QString mapros, QString flpros, bool* tokst) {
            given << mapros << flpros;
            *tokst = how == QLatin1String("accept");
        });
        LodUppgjor& w = filled();
        showActive(w);
        QVERIFY(w.BreytaCMD->isEnabled());

        QStringList shown;
        bool open = false;
        fx.answerer.push([&](QDialog& d) {
            auto* t = qobject_cast<tengiPros*>(&d);
            QVERIFY(t);
            QApplication::setActiveWindow(t);
            QVERIFY(QTest::qWaitForWindowActive(t));
            shown = QStringList{t->windowTitle(), t->mheinText->text(), t->fnumText->text(),
                                t->Mapros->text(), t->FlPros->text()};
            if (how == QLatin1String("escape")) {
                press(t->Mapros, Qt::Key_Escape);
            } else if (how == QLatin1String("leave")) {
                QApplication::setActiveWindow(&w);
                QTRY_VERIFY(!t->isVisible());
            } else {
                type(t->Mapros, QStringLiteral("12.5"));
                press(t->Mapros, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), t->FlPros);
                type(t->FlPros, QStringLiteral("50,0"));
                press(t->FlPros, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), t->breytaCMD);
                click(t->breytaCMD);
            }
            open = t->isVisible();
        });
        QVERIFY(w.LodSpread->SetActiveCell(1, 1));
        click(w.BreytaCMD);

        QCOMPARE(shown, (QStringList{"Breyta prósentum", "01 01 01", "2012345", "60,4", "41,374"}));
        QCOMPARE(records::gFastanumer, QStringLiteral("2012345"));
        QCOMPARE(given, handedOn);
        QCOMPARE(open, stays);
        QCOMPARE(rowTexts(*w.LodSpread, 1), row);
    }

    // Without the link record's change there is nothing to send.
    void withoutTheChange()
    {
        forms::clearOpeners();
        tengiPros& t = forms::instance<tengiPros>();
        QVERIFY(!t.breytaCMD->isEnabled());
        forms::unloadWindow(&t);
        forms::setOpener(forms::keys::BreytaTengi, [](QString, QString, bool*) {});
        tengiPros& u = forms::instance<tengiPros>();
        QVERIFY(u.breytaCMD->isEnabled());
        forms::unloadWindow(&u);
    }

    void screenshot()
    {
        WindowFixture fx;
        tengiPros& t = forms::instance<tengiPros>();
        t.load(QStringLiteral("01 01 01"), QStringLiteral("60,4"), QStringLiteral("41,374"),
               QStringLiteral("2012345  "), QStringLiteral("LOD"));
        t.show();
        saveScreenshot(t, QStringLiteral("tengiPros.png"));
        QVERIFY(colourCount(t.grab().toImage(), 3) >= 3);
        forms::unloadWindow(&t);
    }
};

QTEST_MAIN(TestTengiPros)
#include "tst_tengipros.moc"
