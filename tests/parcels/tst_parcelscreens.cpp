/*
 * Starts the sample client, opens the parcel windows and checks them as they appear on screen. One
 * test fills the list with two kinds of data in turn, saving pictures of it and of its filter
 * dialogs; the other opens one window for each data row and looks for Alt+letters used twice. Both
 * need client.start() to succeed before a window is opened. Windows are shared instances from the
 * registry, so each test unloads those it used.
 */
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmSia.h"
#include "handover/frmSiaSvfn.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/frmEydaStofnhl.h"
#include "parcels/frmHeiti2.h"
#include "parcels/frmHopur.h"
#include "parcels/frmLand.h"
#include "parcels/frmSamruni.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmVLand.h"
#include "parcels/frmVLand2.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "shell/Mat.h"
#include "shell/shellwindows.h"
#include "shell/startup.h"
#include "support/dialoganswerer.h"
#include "support/mnemonicwatch.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

// The parcel list as the user sees it after the sample login.
class TestParcelScreens : public QObject {
    Q_OBJECT
private slots:
    // Only QLocale objects made after this call take the new default, so it is set before the
    // client and its windows are built.
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }

    void listsAfterLogin()
    {
        SampleClient client;
        QVERIFY(client.start());
        shell::Mat& mat = *client.mat;
        ScriptedServer& srv = client.srv;
        DialogAnswerer& answerer = client.answerer;

        // "&Vinnugögn" of the search window.
        parcels::opnaVinnugogn();
        parcels::frmVLand& w = forms::instance<parcels::frmVLand>();
        QVERIFY(w.isVisible());
        // On failure the message is the list of requests sent, which shows whether the list was
        // asked for at all.
        QVERIFY2(w.sprLand->MaxRows() == 13, qPrintable(srv.requestLines().join(QLatin1Char('|'))));
        QCOMPARE(w.sprLand->GetText(parcels::colHeiti, 1), QStringLiteral("Melavegur 3"));
        // Retries until the grid has painted at least 8 colours, so that the picture is not taken
        // of an empty surface.
        QTRY_VERIFY(colourCount(w.sprLand->viewport()->grab().toImage(), 8) >= 8);
        saveScreenshot(mat, QStringLiteral("parcellist-working.png"));

        // "&Afh.gögn": the handed-over list with its pictures and filters.
        parcels::opnaAfhentGogn();
        // The same window is filled again, so the reference w stays good while its row count goes
        // from 13 to 18.
        QCOMPARE(w.sprLand->MaxRows(), 18);
        QCOMPARE(w.sprLand->GetText(parcels::colStada, 1), QStringLiteral("Korv"));
        QVERIFY(w.frstodur->isVisible());
        QTRY_VERIFY(colourCount(w.sprLand->viewport()->grab().toImage(), 12) >= 12);
        saveScreenshot(mat, QStringLiteral("parcellist-handedover.png"));
        // The three filter dialogs, as the list's links show them.
        const std::pair<QDialog*, const char*> dialogs[] = {
            {&forms::instance<handover::frmSia>(), "parcelfilter-classes.png"},
            {&forms::instance<handover::frmSiaSvfn>(), "parcelfilter-municipalities.png"},
            {&forms::instance<parcels::frmSiaLod>(), "parcelfilter-kinds.png"}};
        // show() returns at once, unlike exec(), so the loop can wait for the dialog to be
        // exposed, save it and hide it before the next one comes up.
        for (const auto& [dialog, file] : dialogs) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            saveScreenshot(*dialog, QLatin1String(file));
            dialog->hide();
        }
        QCOMPARE(forms::instance<handover::frmSia>().ChkFlokkur.size(), 8);
        QCOMPARE(forms::instance<handover::frmSiaSvfn>().cmbTsvfn->currentText(),
                 QStringLiteral("1000-00: Kópavogsbær"));
        QVERIFY(answerer.checkNoUnexpected());
        // The main window is passed over; the others are unloaded while the client is still in
        // scope.
        for (QWidget* lw : forms::loadedWindows())
            if (lw != &mat)
                forms::unloadWindow(lw);
    }

    // In each parcel window one Alt+letter does one thing: no letter is
    // used twice by controls shown at the same time (a tab's caption counts
    // on every page).
    void oneLetterOneControl_data()
    {
        // Eleven rows cover ten windows, as frmStofn2 is tried a second time for a building
        // officer.
        QTest::addColumn<QString>("form");
        for (const char* form :
             {"frmStofn2", "frmStofn2 building officer", "FrmStofnaLodir2", "frmSamruni", "frmEydaStofnhl",
              "frmHeiti2", "frmHopur", "frmLand", "frmSiaLod", "frmVLand", "frmVLand2"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }

    void oneLetterOneControl()
    {
        QFETCH(QString, form);
        SampleClient client;
        QVERIFY(client.start());
        parcels::registerParcelWindows();
        // Has to be set before the window is opened, so that the window is built for the right
        // kind of user.
        core::gbByggingarfulltruar = form.endsWith(QLatin1String("officer"));
        // The lambdas capture nothing and so convert to plain function pointers. Listing a window
        // here does not create it; that happens only when its entry is called.
        const std::pair<const char*, QWidget& (*)()> windows[] = {
            {"frmStofn2",
             []() -> QWidget& {
                 parcels::frmStofn2& w = forms::instance<parcels::frmStofn2>();
                 // The owners' delete button, which shows for a parcel the user may change.
                 w.owners->butHenda->setVisible(true);
                 return w;
             }},
            {"FrmStofnaLodir2", []() -> QWidget& { return forms::instance<parcels::FrmStofnaLodir2>(); }},
            {"frmSamruni", []() -> QWidget& { return forms::instance<parcels::frmSamruni>(); }},
            {"frmEydaStofnhl", []() -> QWidget& { return forms::instance<parcels::frmEydaStofnhl>(); }},
            {"frmHeiti2", []() -> QWidget& { return forms::instance<parcels::frmHeiti2>(); }},
            {"frmHopur", []() -> QWidget& { return forms::instance<parcels::frmHopur>(); }},
            {"frmLand", []() -> QWidget& { return forms::instance<parcels::frmLand>(); }},
            {"frmSiaLod", []() -> QWidget& { return forms::instance<parcels::frmSiaLod>(); }},
            {"frmVLand", []() -> QWidget& { return forms::instance<parcels::frmVLand>(); }},
            {"frmVLand2", []() -> QWidget& { return forms::instance<parcels::frmVLand2>(); }},
        };
        QStringList found;
        bool opened = false;
        for (const auto& [name, open] : windows) {
            // Compares only the first word, so "frmStofn2 building officer" picks frmStofn2. The
            // match is exact, which keeps "frmVLand" from also opening frmVLand2.
            if (form.section(u' ', 0, 0) != QLatin1String(name))
                continue;
            QWidget& w = open();
            // The letters are collected before the unload, as w must not be used after it.
            found = mnemonicCollisions(w);
            forms::unloadWindow(&w);
            opened = true;
        }
        // A data row whose name is not in the table would leave found empty and seem to pass; this
        // check makes it fail.
        QVERIFY(opened);
        // Put back before the last check, because a failing check returns at once and would leave
        // the officer setting on for later tests.
        core::gbByggingarfulltruar = false;
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestParcelScreens)
#include "tst_parcelscreens.moc"
