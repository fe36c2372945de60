#include "forms/launcher.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "shell/Mat.h"
#include "shell/frmUm.h"
#include "shell/shellwindows.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using shell::frmUm;

class TestFrmUm : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        forms::setLaunchHandler({});
        forms::clearOpeners();
    }

    // Opened as the help menu opens it: modal, through its opener.
    void showsTitleAndVersion()
    {
        TestEnvironment env;
        shell::registerShellWindows();
        CheckedAnswerer answerer;
        QString title, version, description;
        answerer.push([&](QDialog& d) {
            auto& um = static_cast<frmUm&>(d);
            title = um.lblTitle->text();
            version = um.lblVersion->text();
            description = um.lblDescription->text();
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });

        QVERIFY(forms::open(forms::keys::frmUm));
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().at(0).form, QStringLiteral("frmUm"));
        QCOMPARE(answerer.shown().at(0).title, QStringLiteral("Um Korvale"));
        QCOMPARE(answerer.shown().at(0).defaultButton, QStringLiteral("Til &baka"));
        QCOMPARE(title, QStringLiteral("Korvale"));
        // The version is the build's own.
        QCOMPARE(version, QStringLiteral("Útgáfa ") + QStringLiteral(KORVALE_VERSION));
        QCOMPARE(description.count(QLatin1Char('\n')), 1);
        QVERIFY(forms::loadedWindows().isEmpty());
    }

    // This system has no system information program: the box says so and
    // nothing is started.
    void systemInformationUnavailable()
    {
        TestEnvironment env;
        QList<forms::LaunchRequest> started;
        forms::setLaunchHandler([&](const forms::LaunchRequest& r) {
            started << r;
            return 0;
        });
        CheckedAnswerer answerer;
        answerer.push([](QDialog& d) { d.accept(); });

        frmUm um;
        um.show();
        QTest::mouseClick(um.cmdSysInfo, Qt::LeftButton);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().at(0).text,
                 QStringLiteral("System Information Is Unavailable At This Time"));
        QVERIFY(started.isEmpty());
        QVERIFY(um.isVisible());
    }

    // Two toggles leave the bar as it was; the check mark follows the bar,
    // also when a checkable menu item has already flipped its own mark.
    void buttonBarToggle()
    {
        TestEnvironment env;
        shell::Mat mat;
        mat.shutDownOnClose = false;
        QAction* mnuLina = mat.findChild<QAction*>(QStringLiteral("mnuLina"));
        QVERIFY(mnuLina);
        QVERIFY(mnuLina->isChecked());
        QVERIFY(!mat.PicToolBar->isHidden());

        shell::SynaHnappalinu(mat);
        QVERIFY(mat.PicToolBar->isHidden());
        QVERIFY(!mnuLina->isChecked());

        shell::SynaHnappalinu(mat);
        QVERIFY(!mat.PicToolBar->isHidden());
        QVERIFY(mnuLina->isChecked());

        // The item's own click has unchecked it already.
        mnuLina->setChecked(false);
        shell::SynaHnappalinu(mat);
        QVERIFY(mat.PicToolBar->isHidden());
        QVERIFY(!mnuLina->isChecked());
    }
};

QTEST_MAIN(TestFrmUm)
#include "tst_frmum.moc"
