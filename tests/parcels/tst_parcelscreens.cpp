#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "handover/frmSia.h"
#include "handover/frmSiaSvfn.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "shell/Mat.h"
#include "shell/shellwindows.h"
#include "shell/startup.h"
#include "support/dialoganswerer.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTest>

// The parcel list as the user sees it after the sample login.
class TestParcelScreens : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    void listsAfterLogin()
    {
        TestEnvironment env;
        DialogAnswerer answerer;
        ScriptedServer srv;
        srv.writeConnectorSettings(env.folder());
        QVERIFY(loadSampleScenarios(srv));
        QVERIFY(srv.script(sampleScenario(QStringLiteral("parcels.txt"))));
        shell::registerShellWindows();
        parcels::registerParcelWindows();
        pushSampleLogin(answerer);
        shell::Mat mat;
        mat.shutDownOnClose = false;
        mat.resize(1300, 760);
        QVERIFY(shell::MDIForm_Load(mat, QString()));

        // "&Vinnugögn" of the search window.
        parcels::opnaVinnugogn();
        parcels::frmVLand& w = forms::instance<parcels::frmVLand>();
        QVERIFY(w.isVisible());
        QVERIFY2(w.sprLand->MaxRows() == 13, qPrintable(srv.requestLines().join(QLatin1Char('|'))));
        QCOMPARE(w.sprLand->GetText(parcels::colHeiti, 1), QStringLiteral("Melavegur 3"));
        QTest::qWait(50);
        QVERIFY(colourCount(w.sprLand->viewport()->grab().toImage(), 8) >= 8);
        saveScreenshot(mat, QStringLiteral("parcellist-working.png"));

        // "&Afh.gögn": the handed-over list with its pictures and filters.
        parcels::opnaAfhentGogn();
        QCOMPARE(w.sprLand->MaxRows(), 18);
        QCOMPARE(w.sprLand->GetText(parcels::colStada, 1), QStringLiteral("Korv"));
        QVERIFY(w.frstodur->isVisible());
        QTest::qWait(50);
        QVERIFY(colourCount(w.sprLand->viewport()->grab().toImage(), 12) >= 12);
        saveScreenshot(mat, QStringLiteral("parcellist-handedover.png"));
        // The three filter dialogs, as the list's links show them.
        const std::pair<QDialog*, const char*> dialogs[] = {
            {&forms::instance<handover::frmSia>(), "parcelfilter-classes.png"},
            {&forms::instance<handover::frmSiaSvfn>(), "parcelfilter-municipalities.png"},
            {&forms::instance<parcels::frmSiaLod>(), "parcelfilter-kinds.png"}};
        for (const auto& [dialog, file] : dialogs) {
            dialog->show();
            QTest::qWait(20);
            saveScreenshot(*dialog, QLatin1String(file));
            dialog->hide();
        }
        QCOMPARE(forms::instance<handover::frmSia>().ChkFlokkur.size(), 8);
        QCOMPARE(forms::instance<handover::frmSiaSvfn>().cmbTsvfn->currentText(),
                 QStringLiteral("1000-00: Kópavogsbær"));
        QCOMPARE(answerer.unexpectedCount(), 0);
        for (QWidget* lw : forms::loadedWindows())
            if (lw != &mat)
                forms::unloadWindow(lw);
    }
};

QTEST_MAIN(TestParcelScreens)
#include "tst_parcelscreens.moc"
