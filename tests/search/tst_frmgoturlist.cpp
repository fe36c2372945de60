// The designators window over its list: the row loaded on opening and on a
// click, failures of the load, the search, the fields' keys, and the
// window's size and look.
#include "frmgoturtesting.h"

// Each test scripts the server's replies in a WindowFixture, opens frmGotur through open(), and
// reads or drives the window in the callback passed to it. The callback copies what it sees into
// locals, which are compared once open() has returned. Most locals start at a value the check
// would reject, so a callback that never ran is noticed. The requests the server received are then
// compared too, because they show which row was loaded and that nothing else was asked for.
class TestFrmGoturList : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so each case starts with
    // the Icelandic locale whatever ran before it.
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    // Runs after each case, also after one that failed half way, so the next case does not meet a
    // window left loaded.
    void cleanup() { unloadGotur(); }

    // The caller's designator is found in the list and loaded with its
    // count and its explanation, joined from pieces up to "&&&&".
    void opensOnTheCallersDesignator()
    {
        // The explanation comes in pieces that are joined with nothing between them: "máld" and
        // "ögum." must give "máldögum.". The "&&&" row adds no text, and the row after "&&&&" must
        // not show up.
        WindowFixture fx(kjalarnes() + on(Skyring, QStringLiteral("30020;"))
                                           .row(QStringLiteral("Jörð undir Esju, getið í máld"))
                                           .row(QStringLiteral("&&&"))
                                           .row(QStringLiteral("ögum."))
                                           .row(QStringLiteral("&&&&"))
                                           .row(QStringLiteral("ekki meira")));
        QStringList fields;
        int rows = 0, active = 0;
        // Both start opposite to what is expected, so the checks pass only if the callback has
        // read the buttons.
        bool romanOn = false, deleteOn = true;
        QString title;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                title = w.windowTitle();
                rows = w.sprgotur->MaxRows();
                active = w.sprgotur->ActiveRow();
                fields = {w.txtgotunumer->text(),  w.txtHeitinf->text(),       w.txtromvnr->text(),
                          w.txtheititf->text(),    w.txtheitigf->text(),       w.txtheitief->text(),
                          w.txtStyttheiti->text(), w.cboTegund->currentText(), w.txtFjoldistadfanga->text(),
                          w.txtHverfi->text(),     w.fplysing->toPlainText()};
                romanOn = w.txtromvnr->isEnabled();
                deleteOn = w.cmdEyda->isEnabled();
            },
            QStringLiteral("30020"));
        QCOMPARE(title, QStringLiteral("Skráning staðvísis"));
        QCOMPARE(rows, 5);
        // Grid rows count from 1, and 30020 is the second row of the list.
        QCOMPARE(active, 2);
        QCOMPARE(fields,
                 (QStringList{"30020", "Esjuberg", "I", "Esjuberg", "Esjubergi", "Esjubergs", "Esjuberg",
                              "2: Bæjarheiti", "1", "162", "Jörð undir Esju, getið í máldögum."}));
        QVERIFY(romanOn);
        QVERIFY(!deleteOn);
        // Three requests in order: the whole list, then the list request again with 1 and the
        // designator for the count, then the explanation. There is none for 30010, so row 1 is not
        // loaded on the way to the caller's row.
        fx.expectSent({{Lista, "0000;03;0;"}, {Lista, "0000;03;1;30020;"}, {Skyring, "30020;"}});
    }

    // The grid's columns, from the fields of a list row.
    void gridColumns()
    {
        WindowFixture fx(kjalarnes());
        QStringList headers, row4;
        open(fx.answerer, [&](frmGotur& w) {
            // Columns count from 1 and row 0 holds the headers. Mind the argument order: cellText
            // takes row then column, GetText takes column then row.
            for (int c = 1; c <= w.sprgotur->MaxCols(); ++c) {
                headers << w.sprgotur->cellText(0, c);
                row4 << w.sprgotur->GetText(c, 4);
            }
        });
        QCOMPARE(headers, (QStringList{"Auðkenni", "Heiti", "rómv", "viðskeyti", "Stf", "Þolfall", "Þágufall",
                                       "Eignafall", "Tegund", "Styttheiti"}));
        // Row 4 is 30030, of type 3, with neither numeral nor suffix. Other tests here rely on
        // that row being a place name.
        QCOMPARE(row4, (QStringList{"30030", "Grundarhverfi", "", "", "5", "Grundarhverfi", "Grundarhverfi",
                                    "Grundarhverfis", "3", "Grundarhv."}));
    }

    // Failures of the row load are told in the status panel; the fields
    // keep the list's values.
    void rowLoadFailures_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("status");

        // The load of a row asks for the count first. The refusal's number ends up in the panel's
        // text, so status 7 gives "Villa 7".
        QTest::newRow("count refused")
            << on(Lista, single("30010")).status(7).text() << QStringLiteral("Villa 7, sækja staðvísir");
        // Here the count is answered and only the second request of the row load is refused, which
        // has a message of its own.
        QTest::newRow("explanation refused") << on(Skyring, QStringLiteral("30010;")).status(9).text()
                                             << QStringLiteral("Villa 9, sækja skýringu fyrir staðvísir");
    }

    void rowLoadFailures()
    {
        QFETCH(QString, script);
        QFETCH(QString, status);
        // The failing reply is for 30010 because that is row 1, the row loaded when the caller
        // names no designator.
        WindowFixture fx(kjalarnes().text() + script);
        // The link records what the window tells the main window. It lives on this function's
        // stack, so it may be installed only while the function runs.
        RecordingLink link;
        core::setMainWindowLink(&link);
        // The explanation starts as "x" so that the empty text compared below must have come from
        // the window.
        QString id, explanation = QStringLiteral("x");
        open(fx.answerer, [&](frmGotur& w) {
            id = w.txtgotunumer->text();
            explanation = w.fplysing->toPlainText();
        });
        // The link is taken out before the first check: a failing QCOMPARE returns at once and
        // would leave the global pointer aimed at a dead object.
        core::setMainWindowLink(nullptr);
        QCOMPARE(id, QStringLiteral("30010"));
        QCOMPARE(explanation, QString());
        // On failure the message lists all recorded events, which shows what the panel was told
        // instead.
        QVERIFY2(link.events.contains(QStringLiteral("panel:") + status), qPrintable(link.events.join(u'|')));
    }

    // A designator the list does not hold: row 1 is loaded.
    void callersDesignatorNotListed()
    {
        WindowFixture fx(kjalarnes());
        QString id;
        open(
            fx.answerer, [&](frmGotur& w) { id = w.txtgotunumer->text(); }, QStringLiteral("99999"));
        QCOMPARE(id, QStringLiteral("30010"));
        // The empty last argument means no requests beyond those of opening on 30010; the unknown
        // 99999 is never asked for.
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // An empty settlement: nothing loaded, the caller's district stays.
    void emptyList()
    {
        // A reply holding just "&&&" has no designators: that row must not become a grid row,
        // hence 0 rows below.
        WindowFixture fx(on(Lista, ListText).row(QStringLiteral("&&&")));
        int rows = -1;
        QString id, district;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                rows = w.sprgotur->MaxRows();
                id = w.txtgotunumer->text();
                district = w.txtHverfi->text();
            },
            QStringLiteral("30010"), QStringLiteral("170"));
        QCOMPARE(rows, 0);
        // "0" is what the number field holds when no designator is loaded; the tests of new and
        // unusable rows check for the same value.
        QCOMPARE(id, QStringLiteral("0"));
        QCOMPARE(district, QStringLiteral("170"));
        // With no row to load, neither the count nor the explanation is requested.
        fx.expectSent({{Lista, ListText}});
    }

    // A refused list: the connector's message, and nothing loaded.
    void listRefused()
    {
        // The refusal carries its own text, and that text is what the box must show, not one made
        // up by the window.
        WindowFixture fx(on(Lista, ListText).status(1).message(QStringLiteral("Byggð fannst ekki")));
        int rows = -1;
        // The box comes while the window loads, before it is shown.
        fx.answerer.pushClick(Ok);
        open(fx.answerer, [&](frmGotur& w) { rows = w.sprgotur->MaxRows(); });
        // The window itself counts as a shown dialog, so there are two: the message box first,
        // then frmGotur.
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Byggð fannst ekki"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 4);
        QCOMPARE(rows, 0);
        fx.expectSent({{Lista, ListText}});
    }

    // One designator: the fields stay empty until the user double-clicks it.
    void singleRow()
    {
        // The list is cut down to one row, which unlike longer lists is not loaded on opening.
        WindowFixture fx(kjalarnes({Hof}));
        QString before, after, district;
        open(fx.answerer, [&](frmGotur& w) {
            before = w.txtgotunumer->text() + u'|' + w.txtHeitinf->text();
            district = w.txtHverfi->text();
            // So far only the list has been requested. A failure here leaves just the callback,
            // but then "after" stays empty and the comparison below fails as well.
            QCOMPARE(fx.server.requestLines().size(), 1);
            // The mouse helpers count rows from 0, so 0 is the grid's row 1.
            doubleClick(w.sprgotur, 0);
            after = w.txtgotunumer->text() + u'|' + w.txtHeitinf->text();
        });
        QCOMPARE(before, QStringLiteral("0|"));
        QCOMPARE(district, QStringLiteral("162"));
        QCOMPARE(after, QStringLiteral("30010|Hof"));
        // The count and the explanation follow the double-click, in the same order as when a row
        // is loaded on opening.
        fx.expectSent({{Lista, ListText}, {Lista, single("30010")}, {Skyring, "30010;"}});
    }

    // Moving to another row with the mouse loads it.
    void clickLoadsAnotherRow()
    {
        WindowFixture fx(kjalarnes());
        QString id;
        open(fx.answerer, [&](frmGotur& w) {
            // Index 3 counted from 0 is grid row 4, which is 30030.
            click(w.sprgotur, 3);
            id = w.txtgotunumer->text();
        });
        QCOMPARE(id, QStringLiteral("30030"));
        // openedOn begins with the list request. The list is not read again for a click, so mid(1)
        // drops it and leaves the count and the explanation of 30030.
        expectSentAfterOpening(fx, QStringLiteral("30010"), openedOn(QStringLiteral("30030")).mid(1));
    }

    // The search finds the first name that begins with the text as typed.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("row");

        QTest::newRow("Esj finds") << "Esj"
                                   << "30020" << 2;
        // Case matters: "esj" begins no name, so the window stays on row 1 as loaded on opening.
        QTest::newRow("esj does not") << "esj"
                                      << "30010" << 1;
        // Only the beginning of the name is needed: "Grundarhv" finds Grundarhverfi in row 4.
        QTest::newRow("Grundarhv") << "Grundarhv"
                                   << "30030" << 4;
        QTest::newRow("nothing begins so") << "Xyz"
                                           << "30010" << 1;
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, id);
        QFETCH(int, row);
        WindowFixture fx(kjalarnes());
        QString loaded;
        int active = 0;
        open(fx.answerer, [&](frmGotur& w) {
            type(w.Text1, text);
            loaded = w.txtgotunumer->text();
            active = w.sprgotur->ActiveRow();
        });
        QCOMPARE(loaded, id);
        QCOMPARE(active, row);
        const QStringList sent = fx.server.requestLines();
        // The last request is the explanation of the loaded row. When nothing was found it is
        // still the one sent on opening for 30010.
        QCOMPARE(sent.last(), QString::number(Skyring) + u' ' + id + u';');
    }

    // --- Editing ---------------------------------------------------------------------

    void shortName_data()
    {
        QTest::addColumn<QString>("roman");
        QTest::addColumn<QString>("nominative");
        QTest::addColumn<QString>("shortName");

        // The short name holds 20 characters. A name of 21 is not cut down; the short name is left
        // empty.
        QTest::newRow("21 characters") << ""
                                       << "Hólmavíkurbæjarhverfi"
                                       << "";
        QTest::newRow("21 characters with II") << "II"
                                               << "Hólmavíkurbæjarhverfi"
                                               << "";
        // 12 characters and " II" make 15, which fits.
        QTest::newRow("12 characters with II") << "II"
                                               << "Hvammshólmur"
                                               << "Hvammshólmur II";
        // The name alone just fits with 20, but " II" would make 23, so the numeral is dropped and
        // the name kept whole.
        QTest::newRow("20 characters: no room for II") << "II"
                                                       << "Hólmavíkurbæjarhverf"
                                                       << "Hólmavíkurbæjarhverf";
        QTest::newRow("no numeral") << ""
                                    << "Hvammshólmur"
                                    << "Hvammshólmur";
    }

    void shortName()
    {
        QFETCH(QString, roman);
        QFETCH(QString, nominative);
        QFETCH(QString, shortName);
        WindowFixture fx(kjalarnes());
        QString result;
        open(fx.answerer, [&](frmGotur& w) {
            // Starts from empty fields, so nothing of the row loaded on opening is left in the
            // short name.
            click(w.cmdnygata);
            // The numeral is in place before the name is typed, so the short name read afterwards
            // has both to draw on.
            w.txtromvnr->setText(roman);
            type(w.txtHeitinf, nominative);
            result = w.txtStyttheiti->text();
        });
        QCOMPARE(result, shortName);
    }

    // Keys typed into the Roman numeral box: digits of the main keyboard,
    // blanks and letters that are no numeral are taken out again.
    void romanNumeral_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("roman");

        // Small letters become capitals, and the 4 is taken out: "ii4" gives "II".
        QTest::newRow("i i 4") << "ii4"
                               << "II";
        QTest::newRow("x i v") << "xiv"
                               << "XIV";
        QTest::newRow("blank and b") << "i b"
                                     << "I";
        QTest::newRow("m c d l") << "mcdl"
                                 << "MCDL";
        QTest::newRow("digits only") << "12"
                                     << "";
    }

    void romanNumeral()
    {
        QFETCH(QString, keys);
        QFETCH(QString, roman);
        WindowFixture fx(kjalarnes());
        QString typed, shortName;
        open(fx.answerer, [&](frmGotur& w) {
            QTest::keyClicks(w.txtromvnr, keys);
            typed = w.txtromvnr->text();
            shortName = w.txtStyttheiti->text();
        });
        QCOMPARE(typed, roman);
        // Row 1, Hof, is loaded and the short name follows the numeral box: "xiv" gives "Hof XIV".
        // When every key is taken out again there must be no trailing blank after "Hof".
        QCOMPARE(shortName, roman.isEmpty() ? QStringLiteral("Hof") : QStringLiteral("Hof ") + roman);
    }

    // The numeric pad's digits are other keys: they stay; the caret stays
    // where the user typed.
    void romanNumeralPadAndCaret()
    {
        WindowFixture fx(kjalarnes());
        QString padded, middle;
        int caret = -1;
        open(fx.answerer, [&](frmGotur& w) {
            QTest::keyClicks(w.txtromvnr, QStringLiteral("v"));
            // The keypad modifier is all that sets this 4 apart from the one typed in the test
            // above.
            QTest::keyClick(w.txtromvnr, Qt::Key_4, Qt::KeypadModifier);
            padded = w.txtromvnr->text();
            w.txtromvnr->setText(QStringLiteral("XV"));
            // setText leaves the caret at the end, so it is moved between X and V. If taking out
            // the 7 reset it, the caret would be found at 2 instead of 1.
            w.txtromvnr->setCursorPosition(1);
            QTest::keyClicks(w.txtromvnr, QStringLiteral("7"));
            middle = w.txtromvnr->text();
            caret = w.txtromvnr->cursorPosition();
        });
        QCOMPARE(padded, QStringLiteral("V4"));
        QCOMPARE(middle, QStringLiteral("XV"));
        QCOMPARE(caret, 1);
    }

    // Streets and places have no Roman numeral.
    void typeSetsTheRomanBox_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");

        // The type number is also the index in the combo box, as in "2: Bæjarheiti" at index 2.
        QTest::newRow("0 undefined") << 0 << true;
        QTest::newRow("1 street") << 1 << false;
        QTest::newRow("2 farm") << 2 << true;
        QTest::newRow("3 place") << 3 << false;
    }

    void typeSetsTheRomanBox()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        WindowFixture fx(kjalarnes());
        bool box = !enabled, label = !enabled, loaded = false;
        open(fx.answerer, [&](frmGotur& w) {
            // Row 1 is already of type 2, and a combo box reports no change when set to its
            // current index. In the farm case the box's state therefore comes from the row load.
            w.cboTegund->setCurrentIndex(type);
            box = w.txtromvnr->isEnabled();
            label = w.Label10->isEnabled();
            // Loading a place name sets its type, and the box with it.
            w.hladaLinu(4);
            loaded = w.txtromvnr->isEnabled();
        });
        QCOMPARE(box, enabled);
        QCOMPARE(label, enabled);
        QVERIFY(!loaded);
    }

    // "Skrá nýjan" empties the fields and keeps the type.
    void newClearsTheFields()
    {
        // 30010 is given an explanation here so that there is a text for "Skrá nýjan" to clear.
        WindowFixture fx(kjalarnes() + on(Skyring, QStringLiteral("30010;")).row("Gamalt býli").row("&&&&"));
        QStringList fields;
        bool deleteOn = true;
        open(fx.answerer, [&](frmGotur& w) {
            // The suffix and the numeral are filled by hand, so that clearing them can be seen.
            type(w.txtVidskeyti, QStringLiteral("eystra"));
            w.txtromvnr->setText(QStringLiteral("II"));
            click(w.cmdnygata);
            fields = {w.txtgotunumer->text(),       w.txtHeitinf->text(),      w.txtheititf->text(),
                      w.txtheitigf->text(),         w.txtheitief->text(),      w.txtStyttheiti->text(),
                      w.txtVidskeyti->text(),       w.txtromvnr->text(),       w.fplysing->toPlainText(),
                      w.txtFjoldistadfanga->text(), w.cboTegund->currentText()};
            deleteOn = w.cmdEyda->isEnabled();
        });
        // The number and the count go back to "0", the texts to empty, and the type stays that of
        // the row loaded before.
        QCOMPARE(fields, (QStringList{"0", "", "", "", "", "", "", "", "", "0", "2: Bæjarheiti"}));
        QVERIFY(!deleteOn);
        // Clearing is done in the window alone; the server is not asked for anything.
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // A row without a designator, or of a type the list does not know,
    // loads as "Skrá nýjan" leaves the fields.
    void rowWithoutDesignator_data()
    {
        QTest::addColumn<QString>("row");

        // The second field is the identifier, the third the type and the fourth the name. Only one
        // of the first two is spoiled in each case.
        QTest::newRow("type 7") << "162;30060;7;Skrýtið;;;0;;;;Skrýtið";
        QTest::newRow("empty type") << "162;30060;;Skrýtið;;;0;;;;Skrýtið";
        QTest::newRow("no identifier") << "162;;2;Skrýtið;;;0;;;;Skrýtið";
    }

    void rowWithoutDesignator()
    {
        QFETCH(QString, row);
        // The odd row comes second, so Hof is loaded on opening. The "0" and the empty name below
        // then show that its values were cleared, not merely never filled.
        WindowFixture fx(kjalarnes({Hof, row}));
        QString id, name;
        open(fx.answerer, [&](frmGotur& w) {
            w.hladaLinu(2);
            id = w.txtgotunumer->text();
            name = w.txtHeitinf->text();
        });
        QCOMPARE(id, QStringLiteral("0"));
        QCOMPARE(name, QString());
        // Such a row is turned down before any request: neither its count nor its explanation is
        // asked for.
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // --- Closing and size ------------------------------------------------------------

    void backAndEscapeClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Til baka") << false;
        QTest::newRow("Esc") << true;
    }

    void backAndEscapeClose()
    {
        QFETCH(bool, escape);
        WindowFixture fx(kjalarnes());
        const int result = open(fx.answerer, [&](frmGotur& w) {
            // Escape is pressed in the search field, so it must reach the window from a field that
            // has the focus.
            if (escape)
                press(w.Text1, Qt::Key_Escape);
            else
                click(w.Command1);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("frmGotur"));
        // Only the window was shown: closing without changes asks no question.
        QCOMPARE(fx.answerer.shown().size(), 1);
        // Gives whatever closing left to the event loop its turn before the window is looked for.
        QApplication::processEvents();
        QVERIFY(!forms::loadedInstance<frmGotur>());
    }

    // A larger window gives the grid and the explanation the room;
    // "Til baka" stays in the bottom right corner.
    void resizing()
    {
        WindowFixture fx(kjalarnes());
        QSize least;
        int gridBefore = 0, gridAfter = 0, boxBefore = 0, boxAfter = 0;
        QRect back;
        QSize size;
        open(fx.answerer, [&](frmGotur& w) {
            least = w.minimumSize();
            gridBefore = w.sprgotur->height();
            boxBefore = w.fplysing->height();
            // The growth is counted from the smallest size the window allows.
            w.resize(least + QSize(300, 200));
            // The layout moves its widgets when the resize is handled, so events are run before
            // anything is measured.
            QApplication::processEvents();
            gridAfter = w.sprgotur->height();
            boxAfter = w.fplysing->height();
            back = w.Command1->geometry();
            size = w.size();
        });
        QVERIFY(least.width() > 700 && least.height() > 500);
        // Of the 200 pixels added in height at least 150 must reach the grid, and the same goes
        // for the explanation.
        QVERIFY(gridAfter >= gridBefore + 150);
        QVERIFY(boxAfter >= boxBefore + 150);
        QVERIFY(size.width() - back.right() < 30);
        QVERIFY(size.height() - back.bottom() < 30);
    }

    // --- The sample world ------------------------------------------------------------

    // The window over the sample designators of Kjalarnes, as a picture.
    void screenshot()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) +
                         sampleScenario(QStringLiteral("designators.txt")));
        int rows = 0, colours = 0, gridColours = 0;
        QString count, explanation;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                QApplication::processEvents();
                rows = w.sprgotur->MaxRows();
                count = w.txtFjoldistadfanga->text();
                explanation = w.fplysing->toPlainText();
                // The picture is saved before any check, so there is one to look at when a check
                // fails.
                saveScreenshot(w, QStringLiteral("frmGotur.png"));
                colours = colourCount(w.grab().toImage(), 40);
                gridColours = colourCount(w.sprgotur->viewport()->grab().toImage(), 12);
            },
            QStringLiteral("30020"));
        // The sample files have their own list of four rows, not the five the other tests use.
        QCOMPARE(rows, 4);
        QCOMPARE(count, QStringLiteral("1"));
        // Beginning and end are compared, which shows that the pieces were joined through to the
        // last one.
        QVERIFY(explanation.startsWith(QStringLiteral("Jörð undir Esju.")));
        QVERIFY(
            explanation.endsWith(QStringLiteral("fyrstu á landinu. Esjuberg II var skipt út úr jörðinni.")));
        // Texts drawn, in the grid and around it: more than a background and frames.
        QVERIFY2(colours >= 40, qPrintable(QString::number(colours)));
        QVERIFY2(gridColours >= 12, qPrintable(QString::number(gridColours)));
    }
};

// QTEST_MAIN supplies the main function with the application object that widgets need, and runs
// the private slots. The .moc include after it is needed because the Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(TestFrmGoturList)
#include "tst_frmgoturlist.moc"
