// The settlement windows as the user sees them, filled from the sample
// world: pictures in <build>/screenshots, and none of them blank.
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "records/recordvars.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "valuation/LodUppgjor.h"
#include "valuation/frmAdferd.h"
#include "valuation/frmUppgj.h"
#include "valuation/settlement.h"
#include "valuation/valuationfixtures.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

// Saves the window's picture; false when it shows next to nothing.
bool saved(QWidget& w, const QString& name)
{
    // The window is drawn once the events its showing posted have run.
    QCoreApplication::processEvents();
    // Events have to be run before this call, since grab() paints the widget as it stands at that
    // moment.
    const QPixmap picture = w.grab();
    const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
    // QPixmap::save makes no directories, so the folder has to exist first; mkpath also succeeds
    // when it is already there.
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name);
    return colourCount(picture.toImage(), 6) >= 6;
}

} // namespace

// Each test queues a callback with the fixture's answerer and then opens its window modally. The
// callback gets the open dialog, takes the picture and leaves its findings in locals captured by
// reference, which the test checks once the modal call has returned.
class TestSettlementScreens : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before every test function, so numbers are formatted with a decimal comma
    // whatever the machine's own locale.
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    void methodDialog()
    {
        WindowFixture fx;
        valuation::frmAdferd& d = forms::instance<valuation::frmAdferd>();
        d.gTeg = QStringLiteral("L");
        d.gAdferd = QStringLiteral("S");
        d.lblSkilabod->setText(QStringLiteral("Lóðin er með skiptitölu, reikna nýja skiptingu?"));
        bool ok = false;
        // Queued before execModal, because that call does not return until the dialog has closed.
        fx.answerer.push(
            [&](QDialog& dialog) { ok = saved(dialog, QStringLiteral("settlement-method.png")); });
        forms::execModal(d);
        QVERIFY(ok);
        forms::unloadWindow(&d);
    }

    void parcelSettlement()
    {
        WindowFixture fx(sampleWorld());
        sampleParcel();
        valuation::registerSettlementWindows();
        // The findings are carried out of the callback because a failing QCOMPARE or QVERIFY
        // inside the lambda would return from the lambda only and let the test run on.
        bool settlement = false;
        bool overview = false;
        int rows = 0;
        QString total;
        fx.answerer.push([&](QDialog& dialog) {
            auto& w = static_cast<valuation::frmUppgj&>(dialog);
            rows = w.sprSkoda->MaxRows();
            total = w.lblSamtala->text();
            settlement = saved(w, QStringLiteral("settlement-parcel.png"));
            // The picture shows only the current tab, so the second tab is brought forward before
            // it is taken.
            w.tabTengi->setCurrentIndex(1);
            overview = saved(w, QStringLiteral("settlement-overview.png")) && w.sprYfirlit->MaxRows() == 3;
        });
        forms::open(forms::keys::frmVMhl_Command1);
        QCOMPARE(rows, 4);
        QCOMPARE(total, QStringLiteral("100%"));
        QVERIFY(settlement);
        QVERIFY(overview);
        // A request the sample world has no answer for fails the test, with its number and text as
        // the message.
        for (const auto& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + ' ' + r.text));
        forms::clearOpeners();
    }

    void olderView()
    {
        const QString rows[] = {
            QStringLiteral("010000M100,0000F 68,50000000000"),
            QStringLiteral("010101R 60,4000F 41,37402012345  1   148,2"),
            QStringLiteral("010102R 39,6000F 27,12602012346  1    96,4"),
            QStringLiteral("020000X100,0000H 31,50002012350"),
        };
        // The number and text here are the same as those of the Reply made below, so that the
        // script's rows are the ones it receives.
        ServerScript records = on(180, QStringLiteral("100345")).status(0);
        for (const QString& r : rows)
            records.row(r);
        WindowFixture fx(records);
        valuation::LodUppgjor& w = forms::instance<valuation::LodUppgjor>();
        core::Reply svar(180, QStringLiteral("100345"), core::gRadafjoldi, 85);
        w.FyllaUppgjor(svar);
        w.LandnrTxt->setText(QStringLiteral("L100345"));
        w.HeitiTxt->setText(QStringLiteral("Melavegur 3"));
        w.SveitTxt->setText(QStringLiteral("Reykjavíkurborg"));
        bool ok = false;
        fx.answerer.push(
            [&](QDialog& dialog) { ok = saved(dialog, QStringLiteral("settlement-older.png")); });
        forms::execModal(w);
        QVERIFY(ok);
        // Four records were scripted, and the filled grid has one row more than that.
        QCOMPARE(w.LodSpread->MaxRows(), 5);
    }
};

QTEST_MAIN(TestSettlementScreens)
#include "tst_settlementscreens.moc"
