/*
 * Drives the settings window through its own controls and checks what it leaves in the user
 * settings. Each test builds a TestEnvironment and puts any settings or matari.ini in place before
 * it calls opened(), because the window takes its values on opening. A click on cmdStadfesta is
 * then judged through setting(), which makes an absent key visible. File dialogs and message boxes
 * are answered by handlers queued before the click that brings them up. cleanup() runs after each
 * test or data row and removes the window and the openers, so the next one starts without them.
 */
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "shell/Mat.h"
#include "shell/frmStillingar.h"
#include "core/runmodes.h"
#include "shell/shellwindows.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using shell::frmStillingar;

namespace {

// Holds the template, older-table and browser settings; the keep-alive interval is kept in a
// section of its own, "puls".
const QString Almennt = QStringLiteral("Almennt");

// The "<ekkert>" fallback tells a key that was never stored from one stored as an empty string.
// templateSources() relies on this: "nowhere" expects the marker, "stored sentinel" an empty text.
QString setting(const QString& section, const QString& key)
{
    return core::userSetting(section, key, QStringLiteral("<ekkert>"));
}

// Call it before opened(). A failing QVERIFY in here records the failure but returns only from
// this helper, so the calling test goes on.
void writeMatariIni(const TestEnvironment& env, const QByteArray& content)
{
    QFile ini(env.path(QStringLiteral("matari.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(content);
}

// The settings window as the menu opens it, through its opener.
frmStillingar& opened()
{
    // Registered on each opening because cleanup() clears the openers after each test.
    shell::registerShellWindows();
    forms::open(forms::keys::frmStillingar);
    frmStillingar* w = forms::loadedInstance<frmStillingar>();
    Q_ASSERT(w && w->isVisible());
    return *w;
}

// Does nothing when no settings window is loaded, so cleanup() can call it after a test that has
// already closed its own.
void closeWindow()
{
    if (frmStillingar* w = forms::loadedInstance<frmStillingar>())
        forms::unloadWindow(w);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot without that ending, and cleanup() runs after each row, also after a failed one.
class TestFrmStillingar : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        closeWindow();
        forms::clearOpeners();
    }

    // The keep-alive takes the new interval at once: 0 switches the main
    // window's idle timer off, a positive interval switches it on.
    void pulseSwitchesIdleTimer_data()
    {
        // The first two columns set the state before the window opens; "puls" is the value entered
        // and "running" the timer state expected after confirming.
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("runningBefore");
        QTest::addColumn<int>("puls");
        QTest::addColumn<bool>("running");

        QTest::newRow("0 stops it") << 15 << true << 0 << false;
        QTest::newRow("15 starts it") << 0 << false << 15 << true;
    }

    void pulseSwitchesIdleTimer()
    {
        QFETCH(int, before);
        QFETCH(bool, runningBefore);
        QFETCH(int, puls);
        QFETCH(bool, running);

        TestEnvironment env;
        // The main window has to exist before the settings window opens, since it becomes that
        // window's parent and owns the timer under test.
        shell::Mat mat;
        mat.shutDownOnClose = false;
        // The interval and the timer are set separately, so both must describe the same starting
        // state. Nothing is stored under "puls" yet, so the field is expected to show this global.
        core::gPulsMinutur = before;
        mat.setIdleTimerEnabled(runningBefore);

        frmStillingar& w = opened();
        QCOMPARE(w.parentWidget(), &mat);
        QCOMPARE(w.fppuls->value(), before);
        w.fppuls->setValue(puls);
        QTest::mouseClick(w.cmdStadfesta, Qt::LeftButton);

        QCOMPARE(mat.adgerdarleysi->isActive(), running);
        QCOMPARE(core::gPulsMinutur, puls);
        QCOMPARE(setting(QStringLiteral("puls"), QStringLiteral("puls")), QString::number(puls));
        // "Staðfesta" leaves the window open.
        QVERIFY(w.isVisible());
        // The window is a child of mat, and cleanup() runs only after mat has been destroyed.
        // Closing it here unloads it while its parent still exists.
        closeWindow();
    }

    // What "Staðfesta" stores, a new window reads back; "Til baka" stores nothing.
    void roundTrip()
    {
        TestEnvironment env;
        const QString template1 = env.path(QStringLiteral("tafla.xlsm"));
        QFile(template1).open(QIODevice::WriteOnly);
        CheckedAnswerer answerer;
        // Queued before Command1 is clicked: the click returns only once the file dialog has been
        // closed, so nothing after it could answer the dialog.
        answerer.push([&](QDialog& d) {
            // Typed into the dialog's name field, as a user would.
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(template1);
            QTest::keyClick(name, Qt::Key_Return);
        });
        {
            // The block keeps the reference from outliving the window, which "Til baka" unloads at
            // its end.
            frmStillingar& w = opened();
            w.fppuls->setValue(20);
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            QCOMPARE(w.txtskra->text(), template1);
            QCOMPARE(w.txtskra->toolTip(), template1);
            w.chkEldra->setChecked(true);
            // Index 1 is "Chrome" and index 2 "Edge", as browserChoice_data() pairs them.
            w.cobVafri->setCurrentIndex(1);
            QTest::mouseClick(w.cmdStadfesta, Qt::LeftButton);
            // Changed after the last confirmation: lost with "Til baka".
            w.cobVafri->setCurrentIndex(2);
            w.fppuls->setValue(3);
            QTest::mouseClick(w.cmdTilBaka, Qt::LeftButton);
            QVERIFY(!forms::loadedInstance<frmStillingar>());
        }
        QCOMPARE(answerer.shown().at(0).title, QStringLiteral("Velja grunnskjal fyrir skráningartöflur"));
        QCOMPARE(setting(QStringLiteral("puls"), QStringLiteral("puls")), QStringLiteral("20"));
        QCOMPARE(setting(Almennt, QStringLiteral("ExcelTemp")), template1);
        QCOMPARE(setting(Almennt, QStringLiteral("Eldriskraning")), QStringLiteral("1"));
        QCOMPARE(setting(Almennt, QStringLiteral("Vafri")), QStringLiteral("Chrome"));

        // The first window is gone, so this is a new one and its values must come from what was
        // kept outside the window.
        frmStillingar& again = opened();
        QCOMPARE(again.fppuls->value(), 20);
        QCOMPARE(again.txtskra->text(), template1);
        QVERIFY(again.chkEldra->isChecked());
        QCOMPARE(again.cobVafri->currentText(), QStringLiteral("Chrome"));
    }

    void browserChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");

        QTest::newRow("none stored") << QString() << 0;
        QTest::newRow("Sjálfgefinn") << QStringLiteral("Sjálfgefinn") << 0;
        // Both spellings of the default choice lead to index 0, the same as no setting or an
        // unknown name.
        QTest::newRow("Sjálfgefið") << QStringLiteral("Sjálfgefið") << 0;
        QTest::newRow("Chrome") << QStringLiteral("Chrome") << 1;
        QTest::newRow("Edge") << QStringLiteral("Edge") << 2;
        QTest::newRow("anything else") << QStringLiteral("Annar") << 0;
    }

    void browserChoice()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);

        TestEnvironment env;
        // An empty column leaves the key out altogether instead of storing an empty string.
        if (!stored.isEmpty())
            core::setUserSetting(Almennt, QStringLiteral("Vafri"), stored);
        QCOMPARE(opened().cobVafri->currentIndex(), index);
    }

    // The template comes from the user's setting, else from matari.ini; a
    // missing entry is no path: the field stays empty and "unknown" is never
    // stored.
    void templateSources_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("afterConfirm");

        // Both sources are filled with different paths, which shows that the user's setting wins.
        QTest::newRow("user setting")
            << QStringLiteral("/sniðmát/a.xlsm") << QByteArray("[Almennt]\nExcelTemp=/annað/b.xlsm\n")
            << QStringLiteral("/sniðmát/a.xlsm") << QStringLiteral("/sniðmát/a.xlsm");
        // Confirming copies the path from matari.ini into the user's setting, where it takes
        // precedence from then on.
        QTest::newRow("matari.ini") << QString() << QByteArray("[Almennt]\nExcelTemp=/annað/b.xlsm\n")
                                    << QStringLiteral("/annað/b.xlsm") << QStringLiteral("/annað/b.xlsm");
        QTest::newRow("nowhere") << QString() << QByteArray() << QString() << QStringLiteral("<ekkert>");
        // The stored word counts as a missing entry, so the field is empty. Confirming overwrites
        // it with an empty string, while "nowhere" leaves the key absent.
        QTest::newRow("stored sentinel")
            << QStringLiteral("unknown") << QByteArray() << QString() << QString();
    }

    void templateSources()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, ini);
        QFETCH(QString, shown);
        QFETCH(QString, afterConfirm);

        TestEnvironment env;
        if (!stored.isEmpty())
            core::setUserSetting(Almennt, QStringLiteral("ExcelTemp"), stored);
        if (!ini.isEmpty())
            writeMatariIni(env, ini);

        frmStillingar& w = opened();
        QCOMPARE(w.txtskra->text(), shown);
        QCOMPARE(w.grunnskra(), shown);
        QTest::mouseClick(w.cmdStadfesta, Qt::LeftButton);
        QCOMPARE(setting(Almennt, QStringLiteral("ExcelTemp")), afterConfirm);
    }

    // The file dialog speaks Icelandic: its labels and buttons are the
    // program's, and none of its visible texts is left in English.
    void templateDialogInIcelandic()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        // Filled while the dialog is open, because its widgets can't be read once the click has
        // returned; the comparisons follow afterwards.
        QStringList texts;
        answerer.push([&](QDialog& d) {
            for (const QLabel* l : d.findChildren<QLabel*>())
                if (l->isVisible())
                    texts << l->text();
            // Buttons that show only an icon have no text, so their tool tip is taken. That is how
            // "Back" and "Parent Directory" would be caught.
            for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
                if (b->isVisible())
                    texts << (b->text().isEmpty() ? b->toolTip() : b->text());
            d.reject();
        });
        // No template chosen: the window says so.
        answerer.pushClick(QStringLiteral("Í &lagi"));
        frmStillingar& w = opened();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(answerer.shown().size(), 2);
        for (const QString& text :
             {QStringLiteral("Leita í:"), QStringLiteral("Skráar&heiti:"), QStringLiteral("Skráargerð:"),
              QStringLiteral("&Opna"), QStringLiteral("Hætta við")})
            QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
        for (const QString& english :
             {QStringLiteral("Look in:"), QStringLiteral("File &name:"), QStringLiteral("Files of type:"),
              QStringLiteral("&Open"), QStringLiteral("Cancel"), QStringLiteral("Back"),
              QStringLiteral("Parent Directory")})
            QVERIFY2(!texts.contains(english), qPrintable(texts.join(u'|')));
        closeWindow();
    }

    // Cancelling the file dialog changes nothing; without any template it
    // says one is needed.
    void templateDialogCancelled_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("messages");

        QTest::newRow("with a template") << QStringLiteral("/sniðmát/a.xlsm") << 0;
        QTest::newRow("without one") << QString() << 1;
    }

    void templateDialogCancelled()
    {
        QFETCH(QString, stored);
        QFETCH(int, messages);

        TestEnvironment env;
        if (!stored.isEmpty())
            core::setUserSetting(Almennt, QStringLiteral("ExcelTemp"), stored);
        CheckedAnswerer answerer;
        answerer.push([](QDialog& d) { d.reject(); });
        if (messages)
            answerer.pushClick(QStringLiteral("Í &lagi"));

        frmStillingar& w = opened();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // The file dialog counts as one; the message makes it two when no template is stored.
        QCOMPARE(answerer.shown().size(), 1 + messages);
        if (messages)
            QCOMPARE(answerer.shown().at(1).text,
                     QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"));
        QCOMPARE(w.txtskra->text(), stored);
    }

    // In building-officers mode the flag is hidden, but its loaded value is
    // still stored.
    void olderTableFlagHiddenForBuildingOfficers()
    {
        TestEnvironment env;
        core::gbByggingarfulltruar = true;
        core::setUserSetting(Almennt, QStringLiteral("Eldriskraning"), QStringLiteral("1"));

        frmStillingar& w = opened();
        QVERIFY(!w.chkEldra->isVisible());
        QVERIFY(w.chkEldra->isChecked());
        // Changed behind the open window. The box was loaded as checked, so confirming must write
        // "1" over this "0"; a "0" at the end would mean the hidden flag was skipped.
        core::setUserSetting(Almennt, QStringLiteral("Eldriskraning"), QStringLiteral("0"));
        QTest::mouseClick(w.cmdStadfesta, Qt::LeftButton);
        QCOMPARE(setting(Almennt, QStringLiteral("Eldriskraning")), QStringLiteral("1"));
    }

    // Escape closes the window without storing.
    void escapeCloses()
    {
        TestEnvironment env;
        frmStillingar& w = opened();
        w.activateWindow();
        // Key handling depends on the active window, so the test waits for that before it sends
        // Escape.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.fppuls->setValue(9);
        QTest::keyClick(w.fppuls, Qt::Key_Escape);
        QVERIFY(!forms::loadedInstance<frmStillingar>());
        QCOMPARE(setting(QStringLiteral("puls"), QStringLiteral("puls")), QStringLiteral("<ekkert>"));
    }
};

// QTEST_MAIN sets up the application object the widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFrmStillingar)
#include "tst_frmstillingar.moc"
