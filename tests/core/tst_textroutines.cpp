/*
 * Compares the text, date, settings and file routines of the core with fixed expected results.
 * Most tests come in pairs: a slot ending in _data fills a table, and the slot of the same name
 * runs once for each row, fetches the columns and compares. Tests that depend on folders,
 * settings, the date separator or windows first build a TestEnvironment or WindowFixture, then put
 * their input in place, and only then call the routine. The separator gDateSign and the user
 * settings are state that routines read besides their arguments, so the order of these steps
 * matters.
 */
#include "core/textroutines.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"
#include "support/windowfixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

#include <unistd.h>

using namespace core;

namespace {

// Registry form of the path, with backslashes and the root key in front, as LesaSkrasetningu takes
// it. saekjaNidurhalsmoppu stores its value under the same path written with forward slashes and
// no root key, so the two literals have to change together.
const QString kDownloads =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell "
                   "Folders\\{374DE290-123F-4565-9164-39C4925E467B}");

} // namespace

// Qt Test runs the private slots as tests, apart from init() and the slots ending in _data. A new
// table is found by its name alone: it must be the test's name followed by _data.
class TestTextRoutines : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and again before each row of a table, so a separator set
    // by one row does not decide the result of the next.
    void init() { resetTextRoutinesState(); }

    void kommaFyrirPunkt_data()
    {
        QTest::addColumn<QString>("tala");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one dot") << "12.5"
                                 << "12,5";
        // Just one dot is exchanged: in "1.234.5" the first becomes a comma and the second stays,
        // giving "1,234.5".
        QTest::newRow("only the first dot") << "1.234.5"
                                            << "1,234.5";
        // Empty input gives a written zero, not an empty text.
        QTest::newRow("empty") << ""
                               << "0,0";
        QTest::newRow("no dot") << "125"
                                << "125";
        QTest::newRow("already a comma") << "12,5"
                                         << "12,5";
    }

    void kommaFyrirPunkt()
    {
        QFETCH(QString, tala);
        QFETCH(QString, expected);
        TestEnvironment env;
        QCOMPARE(KommaFyrirPunkt(tala), expected);
    }

    // "DD", "MM" and "YYYY" in the expected text stand for today's parts.
    void setjaSamanDagsetningu_data()
    {
        // The arguments come as day, month, year, but the result is month, day, year in eight
        // characters without separators: "5", "2", "2024" gives "02052024".
        QTest::addColumn<QString>("dagur");
        QTest::addColumn<QString>("manudur");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one-digit parts padded") << "5"
                                                << "2"
                                                << "2024"
                                                << "02052024";
        // A day past the end of its month is lowered to the last day instead of running on into
        // the next month: 31 April gives 30 April, not 1 May.
        QTest::newRow("31 April cut to 30") << "31"
                                            << "04"
                                            << "2023"
                                            << "04302023";
        QTest::newRow("30 February, common year") << "30"
                                                  << "02"
                                                  << "2023"
                                                  << "02282023";
        QTest::newRow("31 February, leap year") << "31"
                                                << "02"
                                                << "2024"
                                                << "02292024";
        // Pins that a century year is taken like other years divisible by 4. The Gregorian
        // calendar gives February 1900 only 28 days, so a check built on QDate would change this
        // result.
        QTest::newRow("29 February 1900 counts as leap") << "29"
                                                         << "02"
                                                         << "1900"
                                                         << "02291900";
        QTest::newRow("31 November cut") << "31"
                                         << "11"
                                         << "2000"
                                         << "11302000";
        QTest::newRow("31 December kept") << "31"
                                          << "12"
                                          << "2023"
                                          << "12312023";
        // The one-digit "0" is raised to 01, while the two-digit "00" in the next row goes through
        // as it is. The length of the input makes the difference.
        QTest::newRow("day 0 becomes 01") << "0"
                                          << "03"
                                          << "2020"
                                          << "03012020";
        QTest::newRow("day 00 stays") << "00"
                                      << "05"
                                      << "2024"
                                      << "05002024";
        // Month 13 has no last day to cut to, so neither part is changed; the routine does not
        // reject such a date.
        QTest::newRow("out of range passes") << "45"
                                             << "13"
                                             << "2024"
                                             << "13452024";
        // Blanks are removed before the length counts: " 7 " has three characters but is one
        // digit, so it is padded to 07. Compare "123" below, which is three digits and is refused.
        QTest::newRow("blanks around one digit") << " 7 "
                                                 << "11"
                                                 << "2023"
                                                 << "11072023";
        QTest::newRow("padded year is used trimmed") << "15"
                                                     << "03"
                                                     << " 2024 "
                                                     << "03152024";
        // A part that cannot be used is replaced by the same part of today's date, and the other
        // two are still taken from the arguments.
        QTest::newRow("empty year keeps this year") << "15"
                                                    << "03"
                                                    << ""
                                                    << "0315YYYY";
        QTest::newRow("three-digit year keeps this year") << "15"
                                                          << "03"
                                                          << "202"
                                                          << "0315YYYY";
        // The two rows that fall back to today's day use December and January. Both have 31 days,
        // so today's day is never cut and the expected text holds on every date.
        QTest::newRow("three-digit day keeps today's") << "123"
                                                       << "12"
                                                       << "2023"
                                                       << "12DD2023";
        QTest::newRow("empty day keeps today's") << ""
                                                 << "01"
                                                 << "2023"
                                                 << "01DD2023";
        QTest::newRow("empty month keeps today's") << "15"
                                                   << ""
                                                   << "2023"
                                                   << "MM152023";
    }

    void setjaSamanDagsetningu()
    {
        QFETCH(QString, dagur);
        QFETCH(QString, manudur);
        QFETCH(QString, ar);
        QFETCH(QString, expected);
        TestEnvironment env;
        gDateSign = QStringLiteral("/"); // the separator plays no part in the result
        const QDate today = QDate::currentDate();
        // Turns the placeholders into today's digits. On 5 March 2025 "12DD2023" becomes
        // "12052023" and "0315YYYY" becomes "03152025"; rows without placeholders stay as they
        // are. In the format strings "MM" must be upper case, since Qt reads "mm" as minutes.
        expected.replace(QLatin1String("DD"), today.toString(QStringLiteral("dd")));
        expected.replace(QLatin1String("MM"), today.toString(QStringLiteral("MM")));
        expected.replace(QLatin1String("YYYY"), today.toString(QStringLiteral("yyyy")));
        QCOMPARE(SetjaSamanDagsetningu(dagur, manudur, ar), expected);
    }

    void leidrettaDag_data()
    {
        // The input is the joined form that SetjaSamanDagsetningu returns, month first: in
        // "06312023" the day is the third and fourth character, and 31 is lowered to 30 because
        // June is the month.
        QTest::addColumn<QString>("dags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("31 June") << "06312023"
                                 << "06302023";
        QTest::newRow("31 September") << "09312020"
                                      << "09302020";
        // Day 30 is lowered to 29, not 28: 2100 follows the same divisible-by-4 rule as 1900 in
        // the table above.
        QTest::newRow("30 February 2100") << "02302100"
                                          << "02292100";
        QTest::newRow("29 February 2023") << "02292023"
                                          << "02282023";
        QTest::newRow("29 February 2024 kept") << "02292024"
                                               << "02292024";
        QTest::newRow("28 February kept") << "02282023"
                                          << "02282023";
        QTest::newRow("30 June kept") << "06302023"
                                      << "06302023";
        QTest::newRow("31 July kept") << "07312023"
                                      << "07312023";
        // Text that is not a date comes back unchanged, here and in the next row, so a half-filled
        // field does not lose its content.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a date") << "abc"
                                    << "abc";
    }

    void leidrettaDag()
    {
        QFETCH(QString, dags);
        QFETCH(QString, expected);
        TestEnvironment env;
        QCOMPARE(LeidrettaDag(dags), expected);
    }

    void stillaDagsetningu_data()
    {
        // The input has slashes as separators, and each of them is exchanged for the sign:
        // "01/02/2024" with "-" gives "01-02-2024".
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("dags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dot") << "."
                             << "01/02/2024"
                             << "01.02.2024";
        QTest::newRow("slash unchanged") << "/"
                                         << "01/02/2024"
                                         << "01/02/2024";
        QTest::newRow("dash") << "-"
                              << "01/02/2024"
                              << "01-02-2024";
        // Only one character is put in for each slash, so ".-" works like ".".
        QTest::newRow("first character of a longer sign") << ".-"
                                                          << "01/02/2024"
                                                          << "01.02.2024";
        // Without a sign the slashes stay; they are not removed, which would run the digits
        // together.
        QTest::newRow("empty sign keeps the text") << ""
                                                   << "01/02/2024"
                                                   << "01/02/2024";
        QTest::newRow("no slash") << "."
                                  << "01022024"
                                  << "01022024";
    }

    void stillaDagsetningu()
    {
        QFETCH(QString, sign);
        QFETCH(QString, dags);
        QFETCH(QString, expected);
        TestEnvironment env;
        // The routine takes the separator from this global and not from an argument, so it has to
        // be set before the call.
        gDateSign = sign;
        QCOMPARE(StillaDagsetningu(dags), expected);
    }

    void dateSignStartsAsDot()
    {
        // gDateSign is deliberately not set here: the test shows the value it has after init() and
        // a fresh environment, although rows of the test before it set other signs. The parts are
        // not padded either, so "1/2/2024" becomes "1.2.2024".
        TestEnvironment env;
        QCOMPARE(StillaDagsetningu(QStringLiteral("1/2/2024")), QStringLiteral("1.2.2024"));
    }

    void geraLeitarlykil_data()
    {
        QTest::addColumn<QString>("nafn");
        QTest::addColumn<QString>("expected");
        // Þ, Æ and Ö become ], ^ and _, three characters that follow Z in this order in ASCII. A
        // plain comparison by character code then puts them after Z. Each letter gives one
        // character, so the key is as long as the name.
        QTest::newRow("thorn") << "ÞÓRSGATA"
                               << "]ORSGATA";
        QTest::newRow("ae, i, eth") << "ÆGISÍÐA"
                                    << "^GISIDA";
        QTest::newRow("o umlaut") << "ÖLDUGATA"
                                  << "_LDUGATA";
        // Accented vowels lose their accent, so they sort among the plain ones; ð is treated
        // likewise above, where Ð gives D.
        QTest::newRow("accented vowels") << "ÁÉÍÓÚÝ"
                                         << "AEIOUY";
        // Lower-case letters are not converted, so a name has to be in upper case before the call
        // to get a usable key.
        QTest::newRow("lower case unchanged") << "þóra æði"
                                              << "þóra æði";
        QTest::newRow("other letters unchanged") << "ÄÜ ST. 12"
                                                 << "ÄÜ ST. 12";
    }

    void geraLeitarlykil()
    {
        QFETCH(QString, nafn);
        QFETCH(QString, expected);
        TestEnvironment env;
        QCOMPARE(GeraLeitarlykil(nafn), expected);
    }

    // The server sorts by the key: Z, then Þ, Æ, Ö, with Á beside A.
    void searchKeysSortIcelandic()
    {
        TestEnvironment env;
        const QStringList ordered{QStringLiteral("AKUR"), QStringLiteral("ÁLFUR"), QStringLiteral("AUSTUR"),
                                  QStringLiteral("ZETA"), QStringLiteral("ÞING"),  QStringLiteral("ÆGIR"),
                                  QStringLiteral("ÖLDUR")};
        // QString's < compares character codes and knows no locale, so the order has to come from
        // the keys. Unconverted, "ÁLFUR" would come after "ZETA"; its key "ALFUR" falls between
        // "AKUR" and "AUSTUR". Comparing neighbours is enough, since the order carries over to the
        // pairs further apart.
        for (int i = 1; i < ordered.size(); ++i)
            QVERIFY2(GeraLeitarlykil(ordered[i - 1]) < GeraLeitarlykil(ordered[i]), qPrintable(ordered[i]));
    }

    void athugaVidskeyti_data()
    {
        QTest::addColumn<QString>("texti");
        QTest::addColumn<QString>("reported"); // empty: the text passes
        QTest::newRow("letters, digits, dash") << "12a-b"
                                               << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("Icelandic letters, blank, dot") << "Á. Þ-ö ðÐæÆýÝ"
                                                       << "";
        QTest::newRow("slash") << "12/b"
                               << "/";
        // The check stops at the first character that is not allowed: in "a,b/c" the comma is
        // reported and the slash is not mentioned.
        QTest::newRow("only the first bad character") << "a,b/c"
                                                      << ",";
        QTest::newRow("foreign accent") << "Ärni"
                                        << "Ä";
        QTest::newRow("semicolon") << "1;2"
                                   << ";";
        // This character takes two QChars in a QString. Reporting only the first would show half a
        // character, so both must be in the message.
        QTest::newRow("outside the basic plane shown whole") << "a😀"
                                                             << "😀";
    }

    void athugaVidskeyti()
    {
        QFETCH(QString, texti);
        QFETCH(QString, reported);
        WindowFixture fx;
        DialogAnswerer& answerer = fx.answerer;

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* txtLysing = new QLineEdit(texti);
        auto* other = new QLineEdit;
        layout->addWidget(txtLysing);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus starts in the other field, so that a later move to txtLysing can only come
        // from the routine. Focus changes arrive through the event loop, hence the waiting check.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());

        // The answer is queued before the call because the box is shown and closed within it. Rows
        // whose text passes queue nothing. The & marks the button's shortcut key and is part of
        // the label to match.
        if (!reported.isEmpty())
            answerer.pushClick(QStringLiteral("Í &lagi"));
        AthugaVidskeyti(txtLysing);

        // A text that passes must leave no trace: no box, and the focus still where it was.
        if (reported.isEmpty()) {
            QCOMPARE(answerer.shown().size(), 0);
            QVERIFY(other->hasFocus());
            return;
        }
        QCOMPARE(answerer.shown().size(), 1);
        const DialogAnswerer::Shown& box = answerer.shown().first();
        // The message names the character and then repeats the whole text directly after the
        // colon. For "a,b/c" it ends in "viðskeyti:a,b/c", with no blank between.
        QCOMPARE(box.text, QStringLiteral("Tákn ( ") + reported +
                               QStringLiteral(" ) ekki leyfileg í viðskeyti:") + texti);
        QCOMPARE(box.title, QStringLiteral("Korvale"));
        QCOMPARE(box.buttons.size(), 1);
        // The box has taken the activation; the field is the one that gets
        // the keys when the window is active again.
        QCOMPARE(window.focusWidget(), txtLysing);
        // The refused text is left in the field for the user to correct.
        QCOMPARE(txtLysing->text(), texti);
    }

    void hreinsaNumer_data()
    {
        QTest::addColumn<QString>("numer");
        QTest::addColumn<QString>("expected");
        // One leading letter is dropped and the rest is kept as text: "F2012345" gives "2012345",
        // and "FL12" keeps its second letter.
        QTest::newRow("property") << "F2012345"
                                  << "2012345";
        QTest::newRow("land") << "L123456"
                              << "123456";
        // When nothing is left after the letter the result is "0", while input that was empty from
        // the start stays empty.
        QTest::newRow("letter alone") << "L"
                                      << "0";
        QTest::newRow("plain number") << "123"
                                      << "123";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one letter only dropped") << "FL12"
                                                 << "L12";
    }

    void hreinsaNumer()
    {
        QFETCH(QString, numer);
        QFETCH(QString, expected);
        TestEnvironment env;
        // The cast picks the overload for const text, which leaves its argument alone. Without it,
        // the non-const numer would go to the overload that changes its argument, and the copy
        // made below would already be altered.
        QCOMPARE(HreinsaNumer(static_cast<const QString&>(numer)), expected);
        QString arg = numer;
        QCOMPARE(HreinsaNumer(arg), expected);
        // The overload for a changeable text both returns the result and writes it back to its
        // argument, so both are checked.
        QCOMPARE(arg, expected);
    }

    void skiptaUtSemikommum_data()
    {
        QTest::addColumn<QString>("texti");
        QTest::addColumn<QString>("expected");
        // The first semicolon becomes a blank and the later ones become commas: "a;b;c" gives "a
        // b,c", and ";;;" gives a blank and two commas.
        QTest::newRow("three fields") << "a;b;c"
                                      << "a b,c";
        QTest::newRow("none") << "Aðalstræti 6"
                              << "Aðalstræti 6";
        QTest::newRow("only semicolons") << ";;;"
                                         << " ,,";
        QTest::newRow("at the end") << "athugasemd;"
                                    << "athugasemd ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void skiptaUtSemikommum()
    {
        QFETCH(QString, texti);
        QFETCH(QString, expected);
        TestEnvironment env;
        QCOMPARE(SkiptaUtSemikommum(static_cast<const QString&>(texti)), expected);
        QString arg = texti;
        QCOMPARE(SkiptaUtSemikommum(arg), expected);
        QCOMPARE(arg, expected);
        // One character is exchanged for one, so the length must not change.
        QCOMPARE(arg.size(), texti.size());
    }

    void printable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        // A text holds something when a visible character stands before its last position. "x"
        // alone fails because its only character is the last, while "x\r\n" passes on the x.
        QTest::newRow("one character") << "x" << false;
        QTest::newRow("x and a line end") << "x\r\n" << true;
        // ÿ does not count as visible, but the character beyond the code page three rows down
        // does.
        QTest::newRow("ÿ and a carriage return") << "ÿ\r" << false;
        QTest::newRow("blanks and tabs") << " \t \t\r\n" << false;
        QTest::newRow("the last character is not looked at") << "  x" << false;
        QTest::newRow("a character outside the code page") << QStringLiteral("\u0151\r") << true;
        QTest::newRow("empty") << "" << false;
    }

    void printable()
    {
        QFETCH(QString, text);
        QFETCH(bool, holds);
        QCOMPARE(ErTextiIGildi(text), holds);
    }

    void firstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // The carriage return ends the line and is not part of it. In "a\r\nb" it comes before the
        // line feed, so neither reaches the result; without one, the whole text is the first line.
        QTest::newRow("cut at the carriage return") << "a\r\nb"
                                                    << "a";
        QTest::newRow("begins with one") << "\rb"
                                         << "";
        QTest::newRow("a line feed alone does not end it") << "a\nb"
                                                           << "a\nb";
        QTest::newRow("none") << "abc"
                              << "abc";
    }

    void firstLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(FyrstaLina(text), line);
    }

    void skraTil()
    {
        TestEnvironment env;
        QFile f(env.path(QStringLiteral("til.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // The temporary file object is there only to create an empty file; it closes the file when
        // it is destroyed at the end of the statement.
        QFile(env.path(QStringLiteral("tom.txt"))).open(QIODevice::WriteOnly);
        QDir(env.folder()).mkdir(QStringLiteral("mappa"));

        QVERIFY(SkraTil(env.path(QStringLiteral("til.txt"))));
        // An empty file counts as present; the size plays no part.
        QVERIFY(SkraTil(env.path(QStringLiteral("tom.txt"))));
        QVERIFY(SkraTil(QStringLiteral("til.txt"))); // relative to the current folder
        QVERIFY(!SkraTil(env.path(QStringLiteral("vantar.txt"))));
        // The remaining cases are a missing parent folder, a folder in place of a file, and no
        // path at all. Each must give false.
        QVERIFY(!SkraTil(env.path(QStringLiteral("engin/til.txt"))));
        QVERIFY(!SkraTil(env.path(QStringLiteral("mappa"))));
        QVERIFY(!SkraTil(QString()));
    }

    void skraTilUnreadable()
    {
        // File permissions do not stop root from reading, so the refusal expected below could not
        // occur.
        if (geteuid() == 0)
            QSKIP("root reads every file");
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("lokud.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Only the owner's write permission remains. The file exists but cannot be opened for
        // reading, so a check for existence alone would fail this test.
        QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        QVERIFY(!SkraTil(path));
    }

    void userSettingsRoundTrip()
    {
        TestEnvironment env;
        // Nothing is stored yet, so the third argument comes back as the default.
        QCOMPARE(userSetting(QStringLiteral("Intl"), QStringLiteral("DateSign"), QStringLiteral(".")),
                 QStringLiteral("."));
        // Group and key contain Icelandic letters and a blank, which must survive being written
        // and read again.
        setUserSetting(QStringLiteral("Síur"), QStringLiteral("Frá svfn"), QStringLiteral("0000-00"));
        QCOMPARE(userSetting(QStringLiteral("Síur"), QStringLiteral("Frá svfn")), QStringLiteral("0000-00"));
        // Kept in this test's own folder, not the user's.
        QVERIFY(userSettings()->fileName().startsWith(env.folder()));
    }

    void lesaSkrasetningu()
    {
        TestEnvironment env;
        // The settings path has no root key and uses slashes. LesaSkrasetningu is given the
        // registry form and must map both HKEY_CURRENT_USER and HKCU to this same entry.
        userSettings()->setValue(QStringLiteral("Software/Korvale/Gildi"), QStringLiteral("eitt"));
        QCOMPARE(LesaSkrasetningu(QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvale\\Gildi")),
                 QStringLiteral("eitt"));
        QCOMPARE(LesaSkrasetningu(QStringLiteral("HKCU\\Software\\Korvale\\Gildi")), QStringLiteral("eitt"));
        QCOMPARE(LesaSkrasetningu(QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvale\\Vantar")), QString());
        // The same path under the machine's root key finds nothing, although the value exists for
        // the user. The cases after it lack a value name, a path, or everything. QCOMPARE treats
        // null and empty strings as equal, so these lines do not tell the two apart.
        QCOMPARE(LesaSkrasetningu(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Korvale\\Gildi")), QString());
        QCOMPARE(LesaSkrasetningu(QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvale\\")), QString());
        QCOMPARE(LesaSkrasetningu(QStringLiteral("HKEY_CURRENT_USER")), QString());
        QCOMPARE(LesaSkrasetningu(QString()), QString());
    }

    // The download folder is one that exists, in this platform's form: the
    // stored value (its placeholder the home folder, its backslashes
    // separators), made when it is missing; else the platform's Downloads
    // folder, the documents folder, the home folder, the first that is or
    // can be made. ENV stands for the test's folder, HOME for the home folder.
    void saekjaNidurhalsmoppu_data()
    {
        QTest::addColumn<QString>("value"); // the stored value; empty: none stored
        QTest::addColumn<QString>("home");
        QTest::addColumn<QStringList>("files"); // files made first, where folders would be
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("exists");
        const QString home = QStringLiteral("ENV/heima");
        QTest::newRow("none: the platform's Downloads, made")
            << "" << home << QStringList() << "HOME/Downloads" << true;
        QTest::newRow("the stored form of the Downloads folder")
            << "%USERPROFILE%\\Downloads" << home << QStringList() << "HOME/Downloads" << true;
        QTest::newRow("placeholder with backslashes")
            << "%USERPROFILE%\\Niðurhal\\pdf" << home << QStringList() << "HOME/Niðurhal/pdf" << true;
        QTest::newRow("plain path") << "ENV" << home << QStringList() << "ENV" << true;
        QTest::newRow("path not there yet") << "ENV/ny/mappa/" << home << QStringList() << "ENV/ny/mappa" << true;
        // Only the word between percent signs is a placeholder; as a plain folder name it is left
        // alone.
        QTest::newRow("word inside a path kept")
            << "ENV\\USERPROFILE\\x" << home << QStringList() << "ENV/USERPROFILE/x" << true;
        // ENV/skra is made as a file first, so no folder can be created beneath it and the stored
        // path has to be given up.
        QTest::newRow("cannot be made: the platform's Downloads")
            << "ENV/skra/inni" << home << QStringList{"ENV/skra"} << "HOME/Downloads" << true;
        QTest::newRow("drive of another platform") << "D:\\Gogn\\Nidurhal" << home << QStringList()
                                                   << "HOME/Downloads" << true;
        QTest::newRow("placeholder in lower case: no path here")
            << "%userprofile%\\Downloads" << home << QStringList() << "HOME/Downloads" << true;
        // A file named Downloads blocks the first fallback, so the next one is tried. The
        // following row blocks Documents as well, which leaves the home folder itself.
        QTest::newRow("no Downloads: the documents folder")
            << "" << home << QStringList{"HOME/Downloads"} << "HOME/Documents" << true;
        QTest::newRow("neither: the home folder")
            << "" << home << QStringList{"HOME/Downloads", "HOME/Documents"} << "HOME" << true;
        // The home lies beneath a file too, so every fallback fails. The stored path is then
        // returned even though no such folder exists, and this is the one row with exists false.
        QTest::newRow("nothing can be made: the one wanted")
            << "ENV/skra/inni" << "ENV/skra/heima" << QStringList{"ENV/skra"} << "ENV/skra/inni" << false;
    }

    void saekjaNidurhalsmoppu()
    {
        QFETCH(QString, value);
        QFETCH(QString, home);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QFETCH(bool, exists);
        TestEnvironment env;
        // This must come before the lambda is used: it holds home by reference and puts it in for
        // HOME, so "HOME/Downloads" becomes the test folder followed by /heima/Downloads.
        home.replace(QLatin1String("ENV"), env.folder());
        const auto here = [&](QString text) {
            return text.replace(QLatin1String("HOME"), home).replace(QLatin1String("ENV"), env.folder());
        };
        // The files first: a home under one of them cannot be made.
        for (const QString& file : files) {
            QFile f(here(file));
            QVERIFY(QDir().mkpath(QFileInfo(f).absolutePath()));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The result is not checked because in the last row the home cannot be made, and that is
        // the case under test.
        QDir().mkpath(home);
        HomeAt homeAt(home);
        // For an empty value the entry is left out altogether, so the row tests a missing setting
        // and not a stored empty text.
        if (!value.isEmpty())
            userSettings()->setValue(
                QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Explorer/"
                               "User Shell Folders/{374DE290-123F-4565-9164-39C4925E467B}"),
                here(value));
        // Reading gives the text exactly as stored, with placeholder and backslashes. Turning it
        // into a folder path is left to SaekjaNidurhalsmoppu.
        QCOMPARE(LesaSkrasetningu(kDownloads), here(value));
        const QString folder = SaekjaNidurhalsmoppu();
        QCOMPARE(folder, here(expected));
        // The path alone is not enough: in rows where the folder was missing, this shows that the
        // call has created it.
        QCOMPARE(QFileInfo(folder).isDir(), exists);
        // A value that names no folder here makes none in the current folder.
        QCOMPARE(QDir(env.folder()).entryList({QStringLiteral("D:"), QStringLiteral("%userprofile%")}), QStringList());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"
