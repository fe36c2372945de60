/*
 * Runs the login dialog in its two modes against scripted server answers, then checks the splash
 * window. A dialog test builds its fixture with the script, queues the answers for the dialogs it
 * expects in the order they appear, and only then runs the dialog, since the modal call blocks
 * until it is closed. The queued actions type and click meanwhile. Afterwards the test compares
 * the requests the server received, the boxes shown and the globals in core and forms where the
 * dialog leaves its result. Tests preset globals to values that make a missing change, or an
 * unwanted one, show up.
 */
#include "core/mainlink.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "shell/Mat.h"
#include "shell/frmAdg.h"
#include "shell/frmSplash.h"
#include "support/dialoganswerer.h"
#include "support/serverfixture.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/userrights.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using shell::frmAdg;

namespace {

// The caption with its mnemonic marker, since buttons are compared and clicked by this full text.
const QString Afram = QStringLiteral("Á&fram");

// Types into a field as a user would, replacing what it held.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    // Deleting the selection first means that an empty text also leaves the field empty; keyClicks
    // alone would then change nothing.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The cast is unchecked, so this may only be used in an action that is queued for the login dialog
// itself, not in one for a message box.
frmAdg& adg(QDialog& d)
{
    return static_cast<frmAdg&>(d);
}

// Fills in the dialog and presses "Á&fram".
DialogAnswerer::Action loginAs(const QString& user, const QString& password)
{
    // Captures copies, because the action runs later, when the strings passed to loginAs may be
    // gone.
    return [user, password](QDialog& d) {
        type(adg(d).txtNotandi, user);
        type(adg(d).txtPasswd, password);
        DialogAnswerer::click(d, Afram);
    };
}

// Answers the system's message box.
void answerOk(QDialog& d)
{
    d.accept();
}

// The dialog is gone when this returns. Tests that read its labels or visibility afterwards build
// their own instead.
int showLogin()
{
    frmAdg dialog(frmAdg::Mode::Login);
    return forms::execModal(dialog);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. There is no init slot: each test sets itself up with a local fixture, which is torn
// down on an early return too.
class TestFrmAdg : public QObject {
    Q_OBJECT
private slots:
    void captionsAndButtons_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("label2");
        QTest::newRow("login") << false << QStringList{Afram, "&Hætta"} << "Aðgangsorð";
        // Change mode has one button more, and its second box takes a user number instead of a
        // password, hence the other label. The field is txtPasswd in both modes.
        QTest::newRow("change") << true << QStringList{"&Skipta", Afram, "&Hætta"} << "Notandanúmer";
    }

    void captionsAndButtons()
    {
        QFETCH(bool, change);
        QFETCH(QStringList, buttons);
        QFETCH(QString, label2);
        WindowFixture fx;
        fx.answerer.pushClick(QStringLiteral("&Hætta"));
        // Cleared first, so that the 0 checked at the end belongs to this run and is not left from
        // an earlier dialog.
        forms::gGluggaSvar = 0;

        frmAdg dialog(change ? frmAdg::Mode::Change : frmAdg::Mode::Login);
        forms::execModal(dialog);

        // The first entry is the login dialog as it was when it came up.
        const DialogAnswerer::Shown& s = fx.answerer.shown().first();
        QCOMPARE(s.form, QStringLiteral("frmAdg"));
        QCOMPARE(s.title, QStringLiteral("Aðgangur"));
        QCOMPARE(s.buttons, buttons);
        QCOMPARE(s.defaultButton, Afram);
        QCOMPARE(dialog.Label1->text(), QStringLiteral("Notandi"));
        QCOMPARE(dialog.Label2->text(), label2);
        QCOMPARE(dialog.Label3->text(), QStringLiteral("Kvarnaborg"));
        QCOMPARE(dialog.txtPasswd->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.butAdg[3]->toolTip(), QStringLiteral("Senda notanda, aðgangsorð og tengjast QTA"));
        // "&Hætta" closes without an answer.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(forms::gGluggaSvar, 0);
    }

    // The login as a user makes it: the three requests, the rights from the
    // rights rows, the user's modes and the answer 6.
    void loginAccepted_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("pressEnter");
        QTest::addColumn<bool>("buildingOfficer");
        QTest::newRow("staff") << "Skraning" << false << false;
        QTest::newRow("building officer") << "Byggfulltr" << false << true;
        QTest::newRow("Enter in the password box") << "Skraning" << true << false;
    }

    void loginAccepted()
    {
        QFETCH(QString, group);
        QFETCH(bool, pressEnter);
        QFETCH(bool, buildingOfficer);
        // The rights rows vary on purpose: lower and mixed case and a trailing semicolon must
        // still be recognised. BREYTA_MANNVIRKI and NYR_KODI are sent as well but are not among
        // the rights expected from heldRights below.
        WindowFixture fx(QStringLiteral("request 111 \" anna;leyndo;\"\n  row tengdur;312;0;;Skráning\n"
                                        "request 113 \"\"\n  row stadfesta_mannvirki\n  row TENGING_EIGNA;\n"
                                        "  row BREYTA_MANNVIRKI\n  row NYR_KODI\n  row Teikn\n"
                                        "request 861 \"312;\"\n  row %1\n")
                             .arg(group));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        // Differs from the 312 the server answers, so the later check proves that the login set
        // the number.
        core::gNotandanumer = 105;
        forms::gGluggaSvar = 0;
        // Return in the password box has to do the same as a click on the default button; all
        // checks below are shared by both ways.
        if (pressEnter) {
            fx.answerer.push([](QDialog& d) {
                type(adg(d).txtNotandi, QStringLiteral(" anna"));
                type(adg(d).txtPasswd, QStringLiteral("leyndo"));
                QTest::keyClick(adg(d).txtPasswd, Qt::Key_Return);
            });
        } else {
            fx.answerer.push(loginAs(QStringLiteral(" anna"), QStringLiteral("leyndo")));
        }

        showLogin();

        // The first request has two blanks after 111: one separates the number from the data, the
        // other is the blank typed before the name. The 312 in the last request comes from the
        // answer to the first.
        QCOMPARE(fx.server.requestLines(), (QStringList{QStringLiteral("111  anna;leyndo;"),
                                                        QStringLiteral("113 "), QStringLiteral("861 312;")}));
        QCOMPARE(fx.server.received().at(1).batch, 40);
        QCOMPARE(heldRights(), (QStringList{"TENGING_EIGNA", "STADFESTA_MANNVIRKI", "TEIKN"}));
        QCOMPARE(forms::gGluggaSvar, 6);
        QCOMPARE(core::gNotandanumer, 312);
        QCOMPARE(core::gInnskraningTexti, QStringLiteral("Skráning"));
        QCOMPARE(core::gNotandanafn, QStringLiteral(" anna")); // as typed
        // The two modes exclude each other: the group Byggfulltr gives the building officer's
        // mode, Skraning gives full access.
        QCOMPARE(core::gbByggingarfulltruar, buildingOfficer);
        QCOMPARE(core::gbFullurAdgangur, !buildingOfficer);
        QCOMPARE(mat.panVer->text(), QStringLiteral("312"));
        // Only the login dialog itself was shown, so an accepted login brings up no message box.
        QCOMPARE(fx.answerer.shown().size(), 1);
    }

    // Each refusal shows its word's message and then the dialog's own; the
    // dialog stays open with the password selected for another try.
    void loginRefused_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("message");
        QTest::newRow("password") << "password"
                                  << "Lykilorð rangt";
        QTest::newRow("lokun") << "lokun"
                               << "Aðgangi hefur verið lokað";
        QTest::newRow("Vantar rettindi") << "Vantar rettindi"
                                         << "Hefur ekki réttindi í þessu kerfi";
        QTest::newRow("timeout") << "timeout"
                                 << "Aðgangur útrunninn";
        QTest::newRow("Notandi fannst ekki") << "Notandi fannst ekki"
                                             << "Notandi fannst ekki";
        QTest::newRow("no connect") << "no connect"
                                    << "Gat ekki tengst gagnagrunni";
        // A word without a message of its own. The empty text tells loginRefused to expect, and to
        // queue an answer for, the dialog's own box only.
        QTest::newRow("unknown word") << "hafnad"
                                      << "";
    }

    void loginRefused()
    {
        QFETCH(QString, word);
        QFETCH(QString, message);
        WindowFixture fx(QStringLiteral("request 111 any\n  row %1;0;0;;\n").arg(word));
        // Not empty, so that the check for an empty name below shows that the refusal cleared it.
        core::gNotandanafn = QStringLiteral("Gestir");
        forms::gGluggaSvar = 0;
        bool stayedOpen = false;
        QString selected;
        // The locals captured by reference are still alive, as showLogin returns before the test
        // ends. The state is read inside the action, right after the click, because the dialog
        // object no longer exists once showLogin has returned.
        fx.answerer.push([&](QDialog& d) {
            loginAs(QStringLiteral("anna"), QStringLiteral("rangt"))(d);
            stayedOpen = d.isVisible();
            selected = adg(d).txtPasswd->selectedText();
        });
        // Queued in the order of the boxes: the message of the word, if it has one, comes before
        // the dialog's general one.
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        fx.answerer.push(answerOk);

        showLogin();

        QVERIFY(stayedOpen);
        QCOMPARE(selected, QStringLiteral("rangt"));
        // One beep for the refusal, even when two boxes are shown.
        QCOMPARE(core::beepCount(), 1);
        QVERIFY(forms::gGluggaSvar != 6);
        QCOMPARE(core::gNotandanumer, 0);
        QCOMPARE(core::gNotandanafn, QString());
        // Nothing follows the refused 111: neither rights nor group are asked for.
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("111 anna;rangt;")});
        QStringList texts;
        // Skips the login dialog, which is the first entry, and leaves the message boxes.
        for (const DialogAnswerer::Shown& s : fx.answerer.shown().mid(1))
            texts << s.text;
        QStringList expected;
        if (!message.isEmpty())
            expected << message;
        expected << QStringLiteral("Rangt notandanafn eða leyniorð");
        QCOMPARE(texts, expected);
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Korvale"));
    }

    void blankUserNameSendsNothing()
    {
        WindowFixture fx;
        bool stayedOpen = false;
        fx.answerer.push([&](QDialog& d) {
            // Three blanks instead of an empty box: a name of nothing but blanks counts as
            // missing.
            loginAs(QStringLiteral("   "), QStringLiteral("leyndo"))(d);
            stayedOpen = d.isVisible();
        });
        fx.answerer.push(answerOk);

        showLogin();

        QVERIFY(stayedOpen);
        QVERIFY(fx.server.received().isEmpty());
        // The login dialog and one message box.
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Vantar notandanafn"));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Korvale"));
    }

    // A refused re-login never passes as the earlier user: the number of the
    // earlier login is not taken for this one. A correct try then closes
    // the dialog with the new number.
    void refusedReloginThenAccepted()
    {
        // The password in the request tells the two tries apart. The refusal row is the bare word
        // with no number field, which is the case where the 312 of the earlier login could slip
        // through. The accepting row stops after the number.
        WindowFixture fx(QStringLiteral("request 111 \"jon;rangt;\"\n  row password\n"
                                        "request 111 \"jon;rett;\"\n  row tengdur;400\n"
                                        "request 113 any\n  row TEIKN\n"
                                        "request 861 any\n  row Skraning\n"));
        // An earlier login as 312 in this session.
        core::gInnskradNumer = 312;
        core::gNotandanumer = 312;
        forms::gGluggaSvar = 0;
        bool openAfterRefusal = false;
        int answerAfterRefusal = -1;
        fx.answerer.push([&](QDialog& d) {
            loginAs(QStringLiteral("jon"), QStringLiteral("rangt"))(d);
            openAfterRefusal = d.isVisible();
            // Read between the tries, because the second one sets the answer to 6.
            answerAfterRefusal = forms::gGluggaSvar;
            loginAs(QStringLiteral("jon"), QStringLiteral("rett"))(d);
        });
        // Both boxes belong to the first try and appear while its click is still being handled;
        // the second try brings up none.
        fx.answerer.pushClick(Ok);  // "Lykilorð rangt"
        fx.answerer.push(answerOk); // "Rangt notandanafn eða leyniorð"

        // "Á&fram" logs in from change mode as well: the requests below begin with 111, not with
        // the 291 that "&Skipta" sends.
        frmAdg dialog(frmAdg::Mode::Change);
        forms::execModal(dialog);

        QVERIFY(openAfterRefusal);
        QVERIFY(answerAfterRefusal != 6);
        QCOMPARE(forms::gGluggaSvar, 6);
        QCOMPARE(core::gNotandanumer, 400);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fx.server.requestNumbers(), (QList<int>{111, 111, 113, 861}));
    }

    // Leaving the user-name box keeps the trimmed name; a blank one is not kept.
    void leavingTheNameBox()
    {
        WindowFixture fx;
        core::gNotandanafn = QStringLiteral("Gestir");
        QStringList seen;
        fx.answerer.push([&](QDialog& d) {
            // In a window that is not active, setFocus only notes which widget is to have the
            // focus. No focus-out event would reach the name box, and leaving it would go
            // unnoticed.
            QApplication::setActiveWindow(&d);
            type(adg(d).txtNotandi, QStringLiteral("   "));
            adg(d).txtPasswd->setFocus();
            seen << core::gNotandanafn;
            type(adg(d).txtNotandi, QStringLiteral(" anna "));
            adg(d).txtPasswd->setFocus();
            seen << core::gNotandanafn;
            // Escape does not close the dialog.
            QTest::keyClick(&d, Qt::Key_Escape);
            seen << (d.isVisible() ? "open" : "closed");
        });
        showLogin();
        // The three blanks left "Gestir" in place, and " anna " was kept without its blanks.
        QCOMPARE(seen, (QStringList{"Gestir", "anna", "open"}));
    }

    // Change mode: the name lookup, the 17 rights checks in order, the group;
    // an error-code answer sets no flag.
    void changeUser_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("buildingOfficer");
        QTest::addColumn<QString>("caption");
        QTest::newRow("staff") << "Skraning" << false << "Korvale - Tindavé";
        QTest::newRow("building officer") << "Byggfulltr" << true << "Korvale - Tindavé - Byggingarfulltrúar";
    }

    void changeUser()
    {
        QFETCH(QString, group);
        QFETCH(bool, buildingOfficer);
        QFETCH(QString, caption);
        // Status 1 grants a right and the general answer 0 denies it. TEIKN has status 1 together
        // with an error code, which must not count as granted, and AFHENDA_QTA answers with error
        // 388, which brings up a box. BREYTA_LOD is granted too but is not expected from
        // heldRights. The blanks around the name must be gone in the main window's panel.
        WindowFixture fx(QStringLiteral("request 291 \"400;jon;;jon;\"\n  row  Jón Jónsson \n"
                                        "request 114 any\n  status 0\n"
                                        "request 114 match ;STADFESTA_MANNVIRKI;\n  status 1\n"
                                        "request 114 match ;BREYTA_LOD;\n  status 1\n"
                                        "request 114 match ;TEIKN;\n  status 1\n  error 9999\n"
                                        "request 114 match ;AFHENDA_QTA;\n  error 388\n"
                                        "request 861 \"400;\"\n  row %1\n")
                             .arg(group));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        core::gNotandanafn = QStringLiteral("anna");
        core::gNotandanumer = 312;
        // Held beforehand, so the check of heldRights proves that the answer with the error code
        // takes the right away.
        core::gbTeikn = true;
        // Starts as the opposite of the expected mode, so the test fails if the group's answer is
        // not applied.
        core::gbByggingarfulltruar = !buildingOfficer;
        core::gbFullurAdgangur = false;
        forms::gGluggaSvar = 0;
        fx.answerer.push([](QDialog& d) {
            type(adg(d).txtNotandi, QStringLiteral("jon"));
            // The second box holds the new user number here. It goes first in request 291, before
            // the name.
            type(adg(d).txtPasswd, QStringLiteral("400"));
            DialogAnswerer::click(d, QStringLiteral("&Skipta"));
        });
        fx.answerer.pushClick(Ok); // the box of error 388

        frmAdg dialog(frmAdg::Mode::Change);
        forms::execModal(dialog);

        QStringList expected{QStringLiteral("291 400;jon;;jon;")};
        // One request per code, including those answered with an error, so a failing check does
        // not end the series.
        for (const QString& code : rightsCheckedInOrder)
            expected << QStringLiteral("114 400;KORVALE;%1;L;0;").arg(code);
        // The group is asked for twice, and both requests belong to the expected sequence.
        expected << QStringLiteral("861 400;") << QStringLiteral("861 400;");
        QCOMPARE(fx.server.requestLines(), expected);
        QCOMPARE(heldRights(), QStringList{"STADFESTA_MANNVIRKI"});
        QCOMPARE(core::gNotandanumer, 400);
        QCOMPARE(core::gNotandanafn, QStringLiteral("jon"));
        QCOMPARE(core::gbByggingarfulltruar, buildingOfficer);
        QCOMPARE(core::gbFullurAdgangur, !buildingOfficer);
        QCOMPARE(mat.panNot->text(), QStringLiteral("Jón Jónsson"));
        QCOMPARE(mat.panVer->text(), QStringLiteral("400"));
        QCOMPARE(mat.windowTitle(), caption);
        // 6 stands for an accepted login only; a change of user closes the dialog without it.
        QVERIFY(forms::gGluggaSvar != 6);
        QVERIFY(!dialog.isVisible());
    }

    // A number the server does not know falls back to 105 and leaves the
    // rights and modes as they were.
    void changeUserNotFound()
    {
        // Status 100 is the answer for the unknown number 999. The second lookup, for 105, has
        // only number and name in its data.
        WindowFixture fx(QStringLiteral("request 291 \"999;jon;;jon;\"\n  status 100\n"
                                        "request 291 \"105;jon;\"\n  row Gestur\n"));
        shell::Mat mat;
        mat.shutDownOnClose = false;
        core::gNotandanafn = QStringLiteral("anna");
        core::gNotandanumer = 312;
        core::gbTeikn = true;
        core::gbFullurAdgangur = true;
        fx.answerer.push([](QDialog& d) {
            type(adg(d).txtNotandi, QStringLiteral("jon"));
            type(adg(d).txtPasswd, QStringLiteral("999"));
            DialogAnswerer::click(d, QStringLiteral("&Skipta"));
        });

        frmAdg dialog(frmAdg::Mode::Change);
        forms::execModal(dialog);

        // The exact list also shows that no 114 or 861 was sent after the fallback, in line with
        // TEIKN and full access staying as they were set above.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("291 999;jon;;jon;"), QStringLiteral("291 105;jon;")}));
        QCOMPARE(core::gNotandanumer, 105);
        QCOMPARE(heldRights(), QStringList{"TEIKN"});
        QVERIFY(core::gbFullurAdgangur);
        QCOMPARE(mat.panNot->text(), QStringLiteral("Gestur"));
        QVERIFY(!dialog.isVisible());
    }

    // A user the server finds but a number box that is no 16-bit integer:
    // nothing changes and the dialog stays for a correction.
    void changeUserBadNumber()
    {
        WindowFixture fx(QStringLiteral("request 291 any\n  row Jón Jónsson\n"));
        core::gNotandanumer = 312;
        core::gbTeikn = true;
        bool stayedOpen = false;
        fx.answerer.push([&](QDialog& d) {
            type(adg(d).txtNotandi, QStringLiteral("jon"));
            // Numeric, but above 32767, the largest signed 16-bit value.
            type(adg(d).txtPasswd, QStringLiteral("70000"));
            DialogAnswerer::click(d, QStringLiteral("&Skipta"));
            stayedOpen = d.isVisible();
        });
        fx.answerer.pushClick(Ok);

        frmAdg dialog(frmAdg::Mode::Change);
        forms::execModal(dialog);

        QVERIFY(stayedOpen);
        // The lookup is sent before the number is judged, and no rights check follows it.
        QCOMPARE(fx.server.requestNumbers(), QList<int>{291});
        QCOMPARE(core::gNotandanumer, 312);
        QCOMPARE(heldRights(), QStringList{"TEIKN"});
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Notandanúmer verður að vera heiltala"));
    }

    void splashWindow()
    {
        // Declared first, so it is destroyed after the splash window. No server is needed here.
        TestEnvironment env;
        shell::frmSplash splash;
        splash.show();
        // Waits until the window is really on screen; windowHandle() below returns null for a
        // widget that has no native window yet.
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.lblProductName->text(), QStringLiteral("Korvale"));
        QCOMPARE(splash.lblVersion->text(), QStringLiteral("Útgáfa %1.%2.%3")
                                                .arg(KORVALE_VERSION_MAJOR)
                                                .arg(KORVALE_VERSION_MINOR)
                                                .arg(KORVALE_VERSION_PATCH));
        QCOMPARE(splash.lblCompanyProduct->text(), QStringLiteral("Kvarnaborg"));
        QCOMPARE(splash.lblPlatform->text(), QStringLiteral("Linux útgáfa"));
        // The splash itself is visible at this point, so a false here means that the label is
        // hidden in its own right.
        QVERIFY(!splash.labLf->isVisible());
        QVERIFY(!splash.LabBeta->isVisible());
        // Neither keys nor the window system close it.
        QTest::keyClick(&splash, Qt::Key_Escape);
        QVERIFY(splash.isVisible());
        // Closing through the QWindow sends the widget a close event, as a window manager's close
        // button would, and the splash has to refuse it.
        splash.windowHandle()->close();
        QVERIFY(splash.isVisible());
    }
};

// Supplies main() and the application object. The .moc file is included below because a class with
// Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TestFrmAdg)
#include "tst_frmadg.moc"
