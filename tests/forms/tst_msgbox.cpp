/*
 * Drives the program's message box through scripted dialogs and through boxes that are filled but
 * not shown, checking buttons, icons, answers, sizes and line breaking. In the tests that show a
 * box, the expected reactions are queued on the fixture's answerer first, because iMsgBox returns
 * only once its dialog has ended; afterwards the answerer's record of shown dialogs is compared.
 * The layout tests call fill on a frmBodBox and read its widgets' geometry directly. The breaking
 * of long words is tested both as a plain string function and through the boxes on the screen.
 */
#include "core/errortexts.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/twips.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using forms::frmBodBox;
using forms::iMsgBox;

class TestMsgBox : public QObject {
    Q_OBJECT
private slots:
    // A style is a sum: the button set, plus 16, 32, 48 or 64 for the icon, plus 256 or 512 to
    // move the default to the second or third button. The icon column is the icon part divided by
    // 16, so 48 gives 3. Without an icon part, sets 3 and 4 expect 2 and the other sets 4. The
    // onClick column is the answer of the clicked button: 1 ok, 2 cancel, 4 retry, 5 ignore, 6
    // yes, 7 no.
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<int>("onEscape"); // 0: Escape does nothing
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("onClick");

        const QString ok = QStringLiteral("Í &lagi"), cancel = QStringLiteral("Hætta við");
        const QString yes = QStringLiteral("&Já"), no = QStringLiteral("&Nei");
        QTest::newRow("0 ok, information") << 0 << QStringList() << QStringList{ok} << 4 << ok << 0 << ok << 1;
        QTest::newRow("1 ok/cancel") << 1 << QStringList() << QStringList{ok, cancel} << 4 << ok << 2 << ok << 1;
        QTest::newRow("3 yes/no/cancel, a question")
            << 3 << QStringList() << QStringList{yes, no, cancel} << 2 << yes << 2 << no << 7;
        QTest::newRow("4 yes/no, a question")
            << 4 << QStringList() << QStringList{yes, no} << 2 << yes << 0 << yes << 6;
        QTest::newRow("5 retry/cancel") << 5 << QStringList() << QStringList{QStringLiteral("&Aftur"), cancel} << 4
                                        << QStringLiteral("&Aftur") << 2 << QStringLiteral("&Aftur") << 4;
        QTest::newRow("16 stop") << 16 << QStringList() << QStringList{ok} << 1 << ok << 0 << ok << 1;
        QTest::newRow("36 yes/no question") << 36 << QStringList() << QStringList{yes, no} << 2 << yes << 0 << no
                                            << 7;
        // 52 is 4 + 48: the yes/no set gets the question icon only where the style names no other,
        // so icon 3 stays.
        QTest::newRow("52 yes/no keeps its exclamation")
            << 52 << QStringList() << QStringList{yes, no} << 3 << yes << 0 << no << 7;
        QTest::newRow("48 exclamation") << 48 << QStringList() << QStringList{ok} << 3 << ok << 0 << ok << 1;
        QTest::newRow("64 information") << 64 << QStringList() << QStringList{ok} << 4 << ok << 0 << ok << 1;
        // 260 is 4 + 256, so the second of the two buttons is the default. The click goes to yes,
        // which shows that the answer follows the clicked button and not the default.
        QTest::newRow("260 no is default")
            << 260 << QStringList() << QStringList{yes, no} << 2 << no << 0 << yes << 6;
        // 515 is 3 + 512, which makes the third button the default.
        QTest::newRow("515 cancel is default")
            << 515 << QStringList() << QStringList{yes, no, cancel} << 2 << cancel << 2 << cancel << 2;
        QTest::newRow("2 abort/retry/ignore")
            << 2 << QStringList()
            << QStringList{QStringLiteral("&Hætta"), QStringLiteral("&Aftur"), QStringLiteral("H&unsa")} << 4
            << QStringLiteral("&Hætta") << 0 << QStringLiteral("H&unsa") << 5;
        // A set outside 0 to 5 falls back to one button that answers 1. Its caption has no
        // ampersand, unlike the ok button of set 0.
        QTest::newRow("9 unknown set") << 9 << QStringList() << QStringList{QStringLiteral("Í lagi")} << 4
                                       << QStringLiteral("Í lagi") << 0 << QStringLiteral("Í lagi") << 1;
        // An empty caption keeps the set's standard text, here for no, and the third caption is
        // ignored because set 36 has only two buttons. The answer stays 6 whatever the yes button
        // is called.
        QTest::newRow("custom captions")
            << 36 << QStringList{QStringLiteral("&Vista"), QString(), QStringLiteral("ónotað")}
            << QStringList{QStringLiteral("&Vista"), no} << 2 << QStringLiteral("&Vista") << 0 << QStringLiteral("&Vista")
            << 6;
    }

    void styles()
    {
        QFETCH(int, style);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        QFETCH(QString, defaultButton);
        QFETCH(int, onEscape);
        QFETCH(QString, click);
        QFETCH(int, onClick);
        // Most rows give an empty list; padding it to three empty strings makes the indexing below
        // valid and means standard captions.
        captions.resize(3);

        WindowFixture fx;

        // Escape first: it answers only where the set has a Cancel button.
        forms::gGluggaSvar = -99;
        fx.answerer.pushKey(Qt::Key_Escape);
        const int escAnswer = iMsgBox(QStringLiteral("Texti"), style, QString(), captions[0], captions[1], captions[2]);
        // The answer variable was set to -99 beforehand, so getting -99 back shows that Escape
        // chose no button. With a Cancel button the answer must be 2.
        QCOMPARE(escAnswer, onEscape ? onEscape : -99);

        fx.answerer.pushClick(click);
        QCOMPARE(iMsgBox(QStringLiteral("Texti"), style, QString(), captions[0], captions[1], captions[2]), onClick);

        QCOMPARE(fx.answerer.shown().size(), 2);
        // The last record belongs to the clicked box; the first is the one that got Escape.
        const DialogAnswerer::Shown& s = fx.answerer.shown().last();
        QCOMPARE(s.form, QStringLiteral("frmBodBox"));
        // No title was passed, so the box must show the default one.
        QCOMPARE(s.title, QStringLiteral("Korvale"));
        QCOMPARE(s.text, QStringLiteral("Texti"));
        QCOMPARE(s.buttons, buttons);
        QCOMPARE(s.icon, icon);
        QCOMPARE(s.defaultButton, defaultButton);
    }

    // A box is its window's own while it is up, a box over that box too,
    // and so is the box shown right after one closed, before the window is
    // active again (the server's answer to what the user confirmed). The
    // window can then keep what it chose its connection for.
    void boxesAreTheirWindowsOwn()
    {
        WindowFixture fx;
        QWidget window;
        window.show();
        QApplication::setActiveWindow(&window);
        // Activation arrives through the event loop, so the test waits for it before the first box
        // goes up over this window.
        QTRY_VERIFY(window.isActiveWindow());
        QWidget other;
        QList<bool> own;
        // Each box adds three entries: whether the window, an unrelated widget and the box itself
        // have a modal of their own up. Only the window should, which gives true, false, false for
        // both boxes.
        const auto note = [&own, &window, &other](QDialog& d) {
            own << forms::ownModalUp(&window) << forms::ownModalUp(&other) << forms::ownModalUp(&d);
        };
        fx.answerer.push([&note](QDialog& d) {
            note(d);
            DialogAnswerer::click(d, QStringLiteral("&Já"));
        });
        fx.answerer.push([&note](QDialog& d) {
            note(d);
            DialogAnswerer::click(d, Ok);
        });
        QCOMPARE(iMsgBox(QStringLiteral("Eyða?"), forms::vbYesNo), int(forms::vbYes));
        QVERIFY(!forms::ownModalUp(&window));
        // Follows the first box with no wait for the window to become active again, which is the
        // case the second triple in the list covers.
        iMsgBox(QStringLiteral("Villa"), forms::vbOKOnly);
        QCOMPARE(own, (QList<bool>{true, false, false, true, false, false}));
        QVERIFY(!forms::ownModalUp(&window));
    }

    void titleIsUsedWhenGiven()
    {
        WindowFixture fx;
        // Return presses the default button, so the ok-only box answers 1.
        fx.answerer.pushKey(Qt::Key_Return);
        QCOMPARE(iMsgBox(QStringLiteral("Villa"), 16, QStringLiteral("Villuskilaboð")), 1);
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Villuskilaboð"));
    }

    // A carriage return alone ends a line as a line feed does; one before a
    // line feed makes no second break.
    void carriageReturnsEndLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("alone") << QStringLiteral("Fyrsta\rÖnnur\r") << QStringLiteral("Fyrsta\nÖnnur\n");
        // The pair is kept as it is, carriage return included; only a lone carriage return is
        // replaced.
        QTest::newRow("before a line feed")
            << QStringLiteral("Fyrsta\r\nÖnnur") << QStringLiteral("Fyrsta\r\nÖnnur");
        QTest::newRow("twice") << QStringLiteral("Fyrsta\r\rÖnnur") << QStringLiteral("Fyrsta\n\nÖnnur");
    }
    void carriageReturnsEndLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TestEnvironment env;
        frmBodBox box;
        box.fill(text, 0, QString(), QString(), QString(), QString());
        QCOMPARE(box.lblSkilabod->text(), shown);
        frmBodBox one;
        one.fill(QStringLiteral("Fyrsta"), 0, QString(), QString(), QString(), QString());
        // Comparing with a one-line box shows that the break also takes up room in the label, not
        // just that the string holds it.
        QVERIFY(box.lblSkilabod->height() > one.lblSkilabod->height());
    }

    // Sizes follow the form's rules in twips: a short one-line text gives
    // the label's width plus 1400, widened to 2600 or 3600 for two or three
    // buttons; a caption wider than 850 twips widens its button.
    void sizing()
    {
        TestEnvironment env;
        // At 96 dots per inch a pixel is 15 twips, so the tolerance of 30 used below allows two
        // pixels of rounding.
        auto widthTwips = [](QWidget* w) { return forms::pixelsToTwipsX(w->width(), w); };

        frmBodBox one;
        one.fill(QStringLiteral("Stutt"), 0, QString(), QString(), QString(), QString());
        QVERIFY(qAbs(widthTwips(&one) - (widthTwips(one.lblSkilabod) + 1400)) <= 30);
        QVERIFY(qAbs(one.cmd1->x() + one.cmd1->width() / 2 - one.width() / 2) <= 2);

        frmBodBox two;
        two.fill(QStringLiteral("Stutt"), 4, QString(), QString(), QString(), QString());
        QVERIFY(qAbs(widthTwips(&two) - 2600) <= 30);
        QVERIFY(qAbs(widthTwips(two.cmd1) - 1000) <= 30);
        // Two buttons do not touch, and no empty band is left below them.
        QVERIFY(two.cmd2->x() - (two.cmd1->x() + two.cmd1->width()) >= 5);
        QVERIFY(two.height() - (two.cmd1->y() + two.cmd1->height()) <= forms::twipsToPixelsY(300, &two));

        frmBodBox three;
        three.fill(QStringLiteral("Stutt"), 3, QString(), QStringLiteral("Mjög langur hnappatexti hér"), QString(),
                   QString());
        QVERIFY(widthTwips(three.cmd1) > 1100);
        // Only a lower bound: the long caption widens the first button and may push the form past
        // 3600.
        QVERIFY(widthTwips(&three) >= 3600 - 30);
        QVERIFY(three.cmd2->x() > three.cmd1->x() + three.cmd1->width());
        QVERIFY(three.cmd3->x() > three.cmd2->x() + three.cmd2->width());

        // A text wider than 0.8 of the screen wraps and the form grows downward.
        frmBodBox wide;
        // Turns every tenth x into a blank, giving 40 words of nine letters, so the text can wrap
        // at ordinary blanks.
        wide.fill(QString(400, QLatin1Char('x')).replace(QRegularExpression(QStringLiteral("x{10}")),
                                                         QStringLiteral("xxxxxxxxx ")),
                  0, QString(), QString(), QString(), QString());
        const int screenWidth = wide.screen()->geometry().width();
        QVERIFY(wide.lblSkilabod->wordWrap());
        // The extra pixel allows for the fraction that the conversion to int cuts off.
        QVERIFY(wide.lblSkilabod->width() <= int(0.8 * screenWidth) + 1);
        QVERIFY(wide.height() > forms::twipsToPixelsY(1665, &wide));
        QVERIFY(wide.cmd1->y() + wide.cmd1->height() < wide.height());
    }

    // A long word (a path, a server row) and a text of many lines: the box
    // wraps and scrolls within the screen instead of growing past it, shows
    // the text unchanged, and its buttons stay in it. The error box too.
    void longTextsStayOnTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one long word") << QString(900, QLatin1Char('x'));
        QStringList lines;
        for (int i = 1; i <= 400; ++i)
            lines << QStringLiteral("Lína %1").arg(i);
        QTest::newRow("many lines") << lines.join('\n');
        // Joins both cases: 200 lines of 300 letters, too long and too many at once.
        QTest::newRow("long words on many lines")
            << QStringList(200, QString(300, QLatin1Char('y'))).join('\n');
    }

    void longTextsStayOnTheScreen()
    {
        QFETCH(QString, text);
        WindowFixture fx;
        QSize boxSize, errorBoxSize;
        QRect okButton;
        // The two handlers run in the order they are pushed, so this one must match the iMsgBox
        // call and the next the BirtaVillu call. Both write to locals that outlive the calls.
        fx.answerer.push([&](QDialog& d) {
            boxSize = d.size();
            const auto* box = qobject_cast<frmBodBox*>(&d);
            // If the dialog is not a frmBodBox the rectangle stays null, and the contains check
            // below then fails, since QRect holds no null rectangle.
            okButton = box ? box->cmd1->geometry() : QRect();
            DialogAnswerer::click(d, QStringLiteral("Í &lagi"));
        });
        fx.answerer.push([&](QDialog& d) {
            // Takes the larger of the hint and the present size, so a box that wants to be wider
            // than it is now is caught too.
            errorBoxSize = d.sizeHint().expandedTo(d.size());
            DialogAnswerer::click(d, QStringLiteral("OK"));
        });
        iMsgBox(text, 16);
        core::BirtaVillu(13, text);

        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QVERIFY2(boxSize.width() <= screen.width() && boxSize.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(boxSize.width()).arg(boxSize.height())));
        QVERIFY(QRect(QPoint(0, 0), boxSize).contains(okButton));
        // The box may add zero-width spaces as break points; without them the text must equal what
        // was passed in.
        QCOMPARE(QString(fx.answerer.shown()[0].text).remove(QChar(0x200B)), text);
        QVERIFY2(errorBoxSize.width() <= screen.width(), qPrintable(QString::number(errorBoxSize.width())));
    }

    void breakPoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString z(QChar(0x200B));
        QTest::newRow("short words stay") << "Stutt orð hér"
                                          << "Stutt orð hér";
        // A run of 20 is the longest left whole, and no break is added at its end.
        QTest::newRow("a run of exactly 20") << QString(20, 'a') << QString(20, 'a');
        QTest::newRow("a run of 45") << QString(45, 'a')
                                     << QString(20, 'a') + z + QString(20, 'a') + z + QString(5, 'a');
        // The blank restarts the count: 31 characters in all, but no run above 15.
        QTest::newRow("a blank starts a new run")
            << QString(15, 'a') + ' ' + QString(15, 'b') << QString(15, 'a') + ' ' + QString(15, 'b');
        // A character outside the basic plane is never split in two.
        const QString house = QString::fromUcs4(U"\U0001F3E0");
        // Each house takes two UTF-16 units, so ten of them fill a run of 20.
        QTest::newRow("surrogate pairs") << house.repeated(15) << house.repeated(10) + z + house.repeated(5);
        // The leading letter puts the 20th unit in the middle of the tenth pair, so the break
        // waits until that pair is complete, after 21 units.
        QTest::newRow("odd run of pairs")
            << 'a' + house.repeated(15) << 'a' + house.repeated(10) + z + house.repeated(5);
    }

    void breakPoints()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString got = forms::breakableText(text);
        QCOMPARE(got, expected);
        // Taking the breaks out must give back the input, so nothing is lost or reordered.
        QCOMPARE(QString(got).remove(QChar(0x200B)), text);
        // Starts at 1 because each step looks at the unit before; a break followed by a low
        // surrogate would mean a split pair.
        for (qsizetype i = 1; i < got.size(); ++i)
            QVERIFY(!(got[i - 1] == QChar(0x200B) && got[i].isLowSurrogate()));
    }
};

// Makes a full QApplication, which the widgets here need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
