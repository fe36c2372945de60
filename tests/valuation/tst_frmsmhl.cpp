// The base record of a valuation part ("Matshluti - stofn"): opening it from
// the valuation-part window, a new part, saving, the pickers and browsing
// the list (its delete dialog: tst_frmsmhldeletion).

#include "valuation/frmsmhltesting.h"

using namespace frmsmhltesting;

// Opens the base record window against canned server answers and checks three things: the texts it
// sends, what its fields show, and the shared state in records. A fixture made at the start of
// each test supplies the answers. Clicks for modal boxes are queued before the action that opens
// them, since a box runs inside that action. Several tests note how many requests have been
// received, act, and compare just what came after. The functions ending in _data fill the tables
// that QtTest runs row by row, so column names and types there must match the QFETCH lines.
class TestFrmSMhl : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row, so number and date texts
    // don't depend on the machine's own language settings.
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    // Runs after each row even when a check has failed and returned early. Many tests check that
    // no window is loaded, or that a window is the same instance, so one left over from the row
    // before would mislead them.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // "S&tofn" on the list's empty row: the part is not in the working
    // database, the user creates it with the next number and the defaults,
    // saves it with the fee decision, and the list is read again.
    void newPartFromTheList()
    {
        // The two added answers let both halves of the save succeed: 558 stores the new part and
        // 389 its fee decision.
        WindowFixture fx(vinnugrunnur() + on(558).status(0) + on(389).status(0));
        core::gbGjaldtaka = true;
        registerBaseRecordWindow();
        frmVMhl& listi = opnaLista();
        QVERIFY(listi.butBreyta->isEnabled());
        // The arguments are column and row. Row 2 holds part 01 and row 3 part 02, so row 4 is the
        // first one past the listed parts and has no part number to open.
        QVERIFY(listi.sprVMhl->SetActiveCell(1, 4));
        // Opening the list has already sent requests. Without clearing them the exact list below
        // would not match, and index 1 would not be request 160.
        fx.server.clearReceived();
        // Must be queued before the click, because the question appears while the click is still
        // being handled.
        fx.answerer.pushClick(Yes);
        click(listi.butBreyta);
        // The rights are asked first, then the part, then the names for the new record. With no
        // part number on the row, both keys carry two stars after the land number 100345.
        fx.expectSent({{core::AthugaRettindiNotanda, Rettindi},
                       {160, QStringLiteral("100345**;1;")},
                       {654, QStringLiteral("100345**;1;")}});
        QCOMPARE(fx.server.received().at(1).batch, 1);
        QCOMPARE(fx.answerer.shown().value(0).text,
                 QStringLiteral("Færsla fannst ekki,\nskrá nýjan matshluta ?"));

        frmSMhl* w = forms::loadedInstance<frmSMhl>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Matshluti - stofn"));
        QCOMPARE(forms::windowTag(w), QStringLiteral("vg"));
        // The highest listed part is 02, so the new one is proposed as 03. The field stays open
        // for typing, unlike that of a stored part.
        QCOMPARE(w->txtPMhl->text(), QStringLiteral("03"));
        QVERIFY(!w->txtPMhl->isReadOnly());
        QCOMPARE(w->cmbTypa->currentText(), QStringLiteral("2: Notarými"));
        QCOMPARE(w->cmbUpphaf->currentText(), QStringLiteral("SV: Sívinnsla"));
        QCOMPARE(w->cmbTegund->currentText(), QStringLiteral("M:Bygging"));
        QCOMPARE(w->cmbAdferd->currentText(), QStringLiteral("1: Skráningartafla"));
        QCOMPARE(w->txtPHeinum->text(), QStringLiteral("4011234"));
        QCOMPARE(w->txtHeiti->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(w->txtPStadgr->text(), QStringLiteral("0000-01 0123"));
        QCOMPARE(w->txtPLandnr->text(), QStringLiteral("L100345"));
        QCOMPARE(w->txtPHeim->text(), QStringLiteral("312"));
        // Type 2 shows the kind code field and hides the usage code field; type 1 swaps them, as
        // enterOrder checks.
        QVERIFY(w->txtIGerd->isVisibleTo(w) && !w->txtPNotk->isVisibleTo(w));
        QVERIFY(w->frGjaldtaka->isVisibleTo(w) && w->frGjaldtaka->isEnabled());
        QVERIFY(w->frGjaldtaka->opGjald[0]->isChecked());
        QVERIFY(w->butNyskra->isEnabled() && w->butEyda->isEnabled());
        // The state code decides which request a save sends: in this state 558 goes out, while a
        // stored part goes out as 559.
        QCOMPARE(records::gVistkodiStofnfaerslu, records::StofnaMatshluta);
        // A new part counts as changed: Back would ask.
        QCOMPARE(records::gFaerslaBreytt, -1);

        fx.server.clearReceived();
        click(w->butNyskra);
        // The order matters: the part is stored before its fee decision, and the list is read last
        // so that it can show the new row. In the 558 text, 03 is the proposed number, 2 the type,
        // SV the origin, M the kind, and the empty field the text nobody typed. The J in 389 is
        // the first fee option, checked by default.
        fx.expectSent({{558, QStringLiteral("100345;03;4011234;0;2;SV;M;0;0;;312;0;1;")},
                       {389, QStringLiteral("100345;03;J;312;;")},
                       {660, QStringLiteral("1;100345;")}});
        QVERIFY(!forms::loadedInstance<frmSMhl>());
        // Once saved, the state goes back to changing a stored part, so a later save is not taken
        // for a new part.
        QCOMPARE(records::gVistkodiStofnfaerslu, records::BreytaMatshluta);
    }

    // The number after the highest listed, two digits; none above 99.
    void newNumber_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after 02") << QStringList{"00", "01", "02"} << "03";
        QTest::newRow("after 09") << QStringList{"00", "09"} << "10";
        // Part 05 stands before 02, so taking the last row would give 03; the highest number gives
        // 06.
        QTest::newRow("highest, not last") << QStringList{"00", "05", "02"} << "06";
        // 99 + 1 is 100, which does not fit in two characters, so the field is left empty for the
        // user.
        QTest::newRow("after 99") << QStringList{"00", "98", "99"} << "";
        QTest::newRow("no parts") << QStringList{} << "01";
    }
    void newNumber()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, expected);
        // With no parts the list request 660 gets an error instead of rows. The window must still
        // open from that empty list and propose 01.
        WindowFixture fx(parts.isEmpty() ? vinnugrunnur() + on(660).error(100) : vinnugrunnur(parts));
        opnaLista();
        frmSMhl* w = nyr(fx);
        QVERIFY(w);
        QCOMPARE(w->txtPMhl->text(), expected);
        // The proposed number must be in the shared record as well as in the field.
        QCOMPARE(records::gMatshlutaStofnfaersla.Mhlnr, expected);
    }

    // The key of request 160: land number, two characters of part number,
    // blanks sent as "*".
    void readOnlyModes_data()
    {
        QTest::addColumn<QString>("mhlnr");
        QTest::addColumn<QString>("text");
        QTest::newRow("two digits") << "07"
                                    << "10034507;1;";
        // A leading blank and a missing second character give different keys: " 1" becomes "*1",
        // while "1" is filled on the right and becomes "1*".
        QTest::newRow("blank and digit") << " 1"
                                         << "100345*1;1;";
        QTest::newRow("one digit") << "1"
                                   << "1003451*;1;";
        QTest::newRow("empty") << ""
                               << "100345**;1;";
    }
    // Reading only (mode 0) fills the record and never shows or asks, found
    // or not.
    void readOnlyModes()
    {
        QFETCH(QString, mhlnr);
        QFETCH(QString, text);
        // The first answer makes any part unknown; the second, bound to one exact text, gives a
        // row for part 07 alone. So only the first data row finds a record.
        WindowFixture fx(on(160).error(100) +
                         on(160, QStringLiteral("10034507;1;")).row(stofn(QStringLiteral("07"))));
        vinna();
        // Set to "changed" beforehand, so that the reset can be seen: a record that is found puts
        // it to 0, and one that is not found leaves -1 alone.
        records::gFaerslaBreytt = -1;
        // Called directly with mode 0 instead of through the window helper, since in this mode no
        // window may appear and the record in records is the whole result.
        valuation::OpnaMatshlutaIVinnugrunni(QStringLiteral("100345"), mhlnr, 0);
        fx.expectSent({{160, text}});
        QVERIFY(!forms::loadedInstance<frmSMhl>());
        const bool found = mhlnr == QLatin1String("07");
        // When nothing is found the record's part number ends up empty, so callers can tell the
        // two outcomes apart by it.
        QCOMPARE(records::gMatshlutaStofnfaersla.Mhlnr, found ? QStringLiteral("07") : QString());
        QCOMPARE(records::gFaerslaBreytt, found ? 0 : -1);
        QCOMPARE(records::gVistkodiStofnfaerslu, 0);
    }

    // A part that is not there: a new one only in the working database with
    // the change right; otherwise the user is told; No creates nothing; a
    // failed name request still opens the new part.
    void partNotFound_data()
    {
        QTest::addColumn<int>("grunnur");
        QTest::addColumn<int>("heimild");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("opens");
        // The answer column also tells which box is expected: Ok goes with the plain message, Yes
        // and No with the question about a new part.
        QTest::newRow("register copy") << 0 << 1 << Ok << false;
        QTest::newRow("no right") << 1 << 0 << Ok << false;
        QTest::newRow("declined") << 1 << 1 << No << false;
        QTest::newRow("created") << 1 << 1 << Yes << true;
    }
    void partNotFound()
    {
        QFETCH(int, grunnur);
        QFETCH(int, heimild);
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        // Request 654 is made to fail here, which matters just for the row that opens the window:
        // there the name fields must fall back to their defaults.
        WindowFixture fx(vinnugrunnur() + on(654).error(100));
        opnaLista();
        // The right and the database are set after the list has been opened, so the values of the
        // data row are the ones in force when the part is opened.
        vinna(heimild, grunnur);
        fx.server.clearReceived();
        fx.answerer.pushClick(answer);
        QCOMPARE(opna(QString()) != nullptr, opens);
        QCOMPARE(fx.answerer.shown().value(0).text, answer == Ok
                                                        ? QStringLiteral("Færsla fannst ekki")
                                                        : QStringLiteral("Færsla fannst ekki,\nskrá nýjan "
                                                                         "matshluta ?"));
        // Without a new part the lookup is the one request sent; the names are not asked for until
        // the user has said Yes.
        if (!opens) {
            QCOMPARE(fx.server.received().size(), 1);
            return;
        }
        frmSMhl* w = forms::loadedInstance<frmSMhl>();
        // The failed name request leaves name number 0 and "Fannst ekki" in both name fields, in
        // place of the 4011234 and "Melavegur 3" that newPartFromTheList gets.
        QCOMPARE(w->txtPHeinum->text(), QStringLiteral("0"));
        QCOMPARE(w->txtPLodNafn->text(), QStringLiteral("Fannst ekki"));
        QCOMPARE(w->txtHeiti->text(), QStringLiteral("Fannst ekki"));
    }

    // Leaving the part number: two characters, or a number 0-9 written with
    // a leading zero, or 11-99; anything else keeps the cursor there.
    void partNumberCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("07") << "07" << true;
        QTest::newRow("10") << "10" << true;
        // A lone "0" passes because it starts with a zero, while "7" does not. "012" passes for
        // the same reason, so the check by itself does not limit the length.
        QTest::newRow("0") << "0" << true;
        QTest::newRow("99") << "99" << true;
        QTest::newRow("012") << "012" << true;
        QTest::newRow("7") << "7" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("100") << "100" << false;
    }
    void partNumberCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // The rule is tested directly for every row, and through the window just for texts that
        // fit the field.
        QCOMPARE(frmSMhl::AthugaMatshlutanumer(text), accepted);
        // The field takes two characters; longer numbers never reach it.
        if (text.size() > 2)
            return;
        WindowFixture fx(vinnugrunnur());
        opnaLista();
        frmSMhl* w = nyr(fx);
        QVERIFY(w && virkur(*w));
        type(w->txtPMhl, text);
        press(w->txtPMhl, Qt::Key_Return);
        // The check is retried while events run, because focus may move after the key press has
        // returned. An accepted number moves on to the name number; a refused one stays in the
        // part number.
        QTRY_COMPARE(QApplication::focusWidget(), accepted ? w->txtPHeinum : w->txtPMhl);
        QCOMPARE(stada(), accepted
                              ? QString()
                              : QStringLiteral("Aðeins tveggja stafa númer leyfileg. (01,02..11,12..,99)"));
        // Focus is compared once more after the status text has been read. For a refused number
        // the first comparison can succeed before anything has moved, so this one confirms that
        // the cursor stayed.
        QCOMPARE(QApplication::focusWidget(), accepted ? w->txtPHeinum : w->txtPMhl);
        // A refused number is left as typed for the user to correct, not cleared.
        QCOMPARE(w->txtPMhl->text(), text);
    }

    // What may be typed follows the change right and the database; the save
    // and delete buttons are decided when the window loads.
    void editable_data()
    {
        QTest::addColumn<int>("heimild");
        QTest::addColumn<int>("grunnur");
        QTest::addColumn<bool>("editable");
        QTest::newRow("own working database") << 1 << 1 << true;
        QTest::newRow("without the right") << 0 << 1 << false;
        QTest::newRow("register copy") << 1 << 0 << false;
    }
    void editable()
    {
        QFETCH(int, heimild);
        QFETCH(int, grunnur);
        QFETCH(bool, editable);
        // The fee request is answered with an error, so no decision exists for this part and the
        // fee frame must stay hidden, as checked further down.
        WindowFixture fx(base(QStringLiteral("01")) + on(core::SaekjaGjaldtokuakvordun).error(100));
        vinna(heimild, grunnur);
        frmSMhl* w = opna(QStringLiteral("01"));
        QVERIFY(w);
        // Text fields are locked by read-only, which still lets the user select and copy, while
        // lists, the text field and the buttons are disabled outright.
        for (QLineEdit* f : {w->txtPSkjal, w->txtPHeinum, w->txtIGerd, w->txtPNotk})
            QCOMPARE(f->isReadOnly(), !editable);
        QCOMPARE(w->cmbTegund->isEnabled(), editable);
        QCOMPARE(w->cmbTypa->isEnabled(), editable);
        QCOMPARE(w->txtTexti->isEnabled(), editable);
        QCOMPARE(w->butNyskra->isEnabled(), editable);
        QCOMPARE(w->butEyda->isEnabled(), editable);
        // The origin stays locked in all three rows, even where everything else may be edited.
        QVERIFY(!w->cmbUpphaf->isEnabled());
        // A stored part keeps its number.
        QVERIFY(w->txtPMhl->isReadOnly());
        QCOMPARE(w->txtPBreytt->text(), QStringLiteral("12.03.2024 10:15"));
        QCOMPARE(w->cmbUpphaf->currentText(), QStringLiteral("AM: Mannvirki"));
        QCOMPARE(w->txtIGerd->text(), QStringLiteral("1"));
        // Filling the fields must not count as an edit; otherwise Back would ask about saving a
        // record nobody has touched.
        QCOMPARE(records::gFaerslaBreytt, 0);
        QVERIFY(!w->frGjaldtaka->isVisibleTo(w));
        // Back has to work in every mode, since a window opened for reading must also be closed.
        QVERIFY(w->butTilbaka->isEnabled());
    }

    // Enter walks the fields in the window's order; a changed kind code
    // fetches its text; the part number of a stored part is skipped.
    void enterOrder()
    {
        WindowFixture fx(base(QStringLiteral("01")) + on(core::SaekjaGjaldtokuakvordun).error(100) + kinds());
        vinna();
        frmSMhl* w = opna(QStringLiteral("01"));
        // Focus checks need an active window: Qt reports no focus widget for a window that is not
        // active.
        QVERIFY(w && virkur(*w));
        // The cursor starts in the name number, because the part number before it is locked for a
        // stored part.
        QCOMPARE(QApplication::focusWidget(), w->txtPHeinum);
        // Sends Enter to whatever has focus and returns where focus went, so each line below is
        // one step of the chain.
        const auto enter = [] {
            press(QApplication::focusWidget(), Qt::Key_Return);
            return QApplication::focusWidget();
        };
        QCOMPARE(enter(), w->cmbTegund);
        QCOMPARE(enter(), w->cmbTypa);
        QCOMPARE(enter(), w->txtIGerd);
        fx.server.clearReceived();
        QCOMPARE(enter(), w->txtTexti); // unchanged: nothing looked up
        QCOMPARE(fx.server.received().size(), 0);
        w->txtIGerd->setFocus();
        // The stored code is 1. Typing 5 makes it differ, and leaving the field then reads the
        // code table MHLGERD and puts the text for 5 into the text field.
        type(w->txtIGerd, QStringLiteral("5"));
        QCOMPARE(enter(), w->txtTexti);
        fx.expectSent({{core::LesaKodatoflu, QStringLiteral("MHLGERD;")}});
        QCOMPARE(w->txtTexti->text(), QStringLiteral("Bílskúr"));
        QCOMPARE(enter(), w->cmbAdferd);
        QCOMPARE(enter(), w->txtPSkjal);
        // The last step goes back to the name number where the walk began, so the order is a
        // closed ring.
        QCOMPARE(enter(), w->txtPHeinum);
        // Unit flag 1: the usage code in the kind code's place.
        w->cmbTypa->setFocus();
        // Setting the index from code does not emit activated, which Qt sends just for a user's
        // choice. It is emitted by hand so the window reacts as it would to a real pick.
        w->cmbTypa->setCurrentIndex(0);
        emit w->cmbTypa->activated(0);
        QVERIFY(w->txtPNotk->isVisibleTo(w) && !w->txtIGerd->isVisibleTo(w));
        QVERIFY(w->Label8->isVisibleTo(w) && !w->Label9->isVisibleTo(w));
        // Enter from the type must follow the field that is now visible, so it goes to the usage
        // code and not to the hidden kind code.
        QCOMPARE(enter(), w->txtPNotk);
        QCOMPARE(records::gFaerslaBreytt, -1);
    }

    // A building turned into a land right asks first and goes through 534,
    // which leaves no units and no table; other kinds are saved as they are.
    void landRight_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("saved");
        const QString breyta = QStringLiteral("534 100345;01;312;");
        // Compare this with the "benefit" row: after 534 the type is sent as 1 instead of 2 and
        // the last field as 0 instead of 1. So the window takes over what 534 did to the part
        // before it sends 559.
        QTest::newRow("building, yes")
            << "M" << Yes << false
            << QStringList{breyta, "559 100345;01;4011234;1;1;AM;R;1;0;Einbýlishús;312;0;0;"} << true;
        // When 534 is refused no 559 may follow, or the part would be stored as a land right while
        // its units remain.
        QTest::newRow("building, refused") << "M" << Yes << true << QStringList{breyta} << false;
        QTest::newRow("building, no") << "M" << No << false << QStringList{} << false;
        // An empty answer means no box is expected: kind O turns into R without a question and
        // without 534.
        QTest::newRow("benefit") << "O" << QString() << false
                                 << QStringList{"559 100345;01;4011234;1;2;AM;R;1;0;Einbýlishús;312;0;1;"}
                                 << true;
    }
    void landRight()
    {
        QFETCH(QString, stored);
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        QFETCH(QStringList, sent);
        QFETCH(bool, saved);
        // The base record is given type 2 and the kind under test. The refusal is an error that
        // comes with a row, and that row's text, without its closing semicolon, is what the user
        // reads.
        WindowFixture fx(base(QStringLiteral("01"), QStringLiteral("2"), stored) +
                         on(core::SaekjaGjaldtokuakvordun).error(100) + on(559).status(0) +
                         (refused ? on(534).error(100).row(QStringLiteral("Matshluti hefur undirfærslur;"))
                                  : on(534).status(0)));
        vinna();
        frmSMhl* w = opna(QStringLiteral("01"));
        QVERIFY(w);
        // Index 3 is kind R, the land right. The window still holds the stored kind, and the two
        // together decide whether the question is asked.
        w->cmbTegund->setCurrentIndex(3);
        const int from = fx.server.received().size();
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        // The order of the queue is the order of the boxes: first the answer to the question, then
        // Ok for the error that follows a refusal.
        if (refused)
            fx.answerer.pushClick(Ok);
        click(w->butNyskra);
        QCOMPARE(sentSince(fx, from), sent);
        if (!answer.isEmpty()) {
            QCOMPARE(fx.answerer.shown().value(0).text,
                     QStringLiteral("Breyta mannvirki í lóðarréttindi og eyða undirfærslum?"));
            QCOMPARE(fx.answerer.shown().value(0).title, QStringLiteral("Breyta tegund matshluta"));
        }
        if (refused) {
            QCOMPARE(fx.answerer.shown().value(1).title, QStringLiteral("Villa"));
            QCOMPARE(fx.answerer.shown().value(1).text, QStringLiteral("Matshluti hefur undirfærslur"));
            QCOMPARE(fx.answerer.shown().value(1).icon, 1);
            // After a refusal the type must still be 2; taking it down to 1 before 534 has
            // succeeded would show a change that was not made.
            QCOMPARE(w->cmbTypa->currentText(), QStringLiteral("2: Notarými"));
        }
        // Saved, the window goes; refused or declined, it stays.
        QCOMPARE(forms::loadedInstance<frmSMhl>() == nullptr, saved);
    }

    // A save the server refuses changes nothing in the window: a count of
    // units in a box, a server error as its text in the status panel. Back's
    // save that fails keeps the window and the edits.
    void saveRefused_data()
    {
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        // Status 3 with no error means that three units hang on the part, and the number turns up
        // in the message: "Matshluti er með 3 notaeiningar".
        QTest::newRow("units") << false << 3 << 0;
        QTest::newRow("server error") << false << 0 << 239;
        QTest::newRow("units, on Back") << true << 3 << 0;
    }
    void saveRefused()
    {
        QFETCH(bool, back);
        QFETCH(int, status);
        QFETCH(int, error);
        WindowFixture fx(base(QStringLiteral("01")) + on(core::SaekjaGjaldtokuakvordun).error(100) +
                         (error ? on(559).error(error) : on(559).status(status)));
        vinna();
        frmSMhl* w = opna(QStringLiteral("01"));
        QVERIFY(w);
        // Semicolons separate the fields of a request, so a raw one would push every later field
        // out of place. In the text sent below, the first semicolon becomes a space, giving two
        // spaces with the one that followed it, and the second becomes a comma.
        type(w->txtTexti, QStringLiteral("Nýr texti; með semíkommu; tveimur"));
        QCOMPARE(records::gFaerslaBreytt, -1);
        // On Back two boxes come up: the question whether to save, answered Yes, and then the
        // refusal, answered Ok. With the save button there is just the second.
        if (back)
            fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Ok);
        // The counter is shared, so it is reset to make sure the beep checked below belongs to
        // this save.
        core::resetBeepCount();
        click(back ? w->butTilbaka : w->butNyskra);
        QCOMPARE(fx.server.received().constLast().text,
                 QStringLiteral("100345;01;4011234;1;2;AM;M;1;0;Nýr texti  með semíkommu, tveimur;312;0;1;"));
        const DialogAnswerer::Shown& box = fx.answerer.shown().constLast();
        if (error) {
            QCOMPARE(box.text, QStringLiteral("sqlvilla 239"));
            QVERIFY(stada().startsWith(QStringLiteral("Færsla til með sama lykil, sqlvilla: ")));
        } else {
            QCOMPARE(box.text, QStringLiteral("Færslu ekki breytt. Matshluti er með 3 notaeiningar"));
            QCOMPARE(box.icon, 1);
        }
        QVERIFY(core::beepCount() > 0);
        QCOMPARE(forms::loadedInstance<frmSMhl>(), w);
        // The replacement of semicolons happens in the sent text alone; the field keeps exactly
        // what the user typed.
        QCOMPARE(w->txtTexti->text(), QStringLiteral("Nýr texti; með semíkommu; tveimur"));
        // The record must still count as changed, so that Back asks again and the edits are not
        // lost without a question.
        QCOMPARE(records::gFaerslaBreytt, -1);
        QCOMPARE(records::gVistkodiStofnfaerslu, records::BreytaMatshluta);
    }

    // Back asks only about a change, and only where changes are allowed; the
    // fee question must be answered first.
    void back()
    {
        WindowFixture fx(vinnugrunnur() + on(558).status(0));
        opnaLista();
        frmSMhl* w = nyr(fx);
        QVERIFY(w);
        // An untouched new part still asks.
        fx.answerer.pushClick(No);
        click(w->butTilbaka);
        QCOMPARE(fx.answerer.shown().constLast().text, Geyma);
        QVERIFY(!forms::loadedInstance<frmSMhl>());

        // Escape presses "Til baka"; the fee frame with no answer keeps the window.
        w = nyr(fx);
        QVERIFY(w && virkur(*w));
        // Fee handling is switched on after the window has opened, so the frame has to be enabled
        // by hand on the next line.
        core::gbGjaldtaka = true;
        w->frGjaldtaka->setEnabled(true);
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // turned off first. That gives the state with no option chosen.
        w->frGjaldtaka->opGjald[0]->setAutoExclusive(false);
        w->frGjaldtaka->opGjald[0]->setChecked(false);
        // One click is queued, for the fee message. The missing fee answer stops Back before the
        // window can close.
        fx.answerer.pushClick(Ok);
        press(w->txtPHeinum, Qt::Key_Escape);
        QCOMPARE(fx.answerer.shown().constLast().text,
                 QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"));
        QCOMPARE(forms::loadedInstance<frmSMhl>(), w);
    }

    // A stored part's fee decision that may still change is shown and
    // registered again with the save; ";" in the explanation shifts nothing.
    void feeDecision()
    {
        // The fee answer is bound to part 01. Its third field, the explanation, is empty, and its
        // fourth, the user shown in the title, is 0, so the title is a question. In browsing the
        // fourth field is 312 and the title names that user instead.
        WindowFixture fx(
            base(QStringLiteral("01")) + on(559).status(0) + on(389).status(0) +
            on(core::SaekjaGjaldtokuakvordun, QStringLiteral("100345;01;")).row(QStringLiteral("N;N;;0;")));
        core::gbGjaldtaka = true;
        vinna();
        frmSMhl* w = opna(QStringLiteral("01"));
        QVERIFY(w && w->frGjaldtaka->isVisibleTo(w));
        QCOMPARE(w->frGjaldtaka->title(), QStringLiteral("Á matshluti að koma til gjaldtöku?"));
        QVERIFY(w->frGjaldtaka->opGjald[1]->isChecked());
        // Moves the choice from the second option to the first, which turns the stored N into the
        // J sent in 389.
        click(w->frGjaldtaka->opGjald[0]);
        type(w->frGjaldtaka->txtSkyring, QStringLiteral("Fyrsta; önnur; þriðja"));
        const int from = fx.server.received().size();
        click(w->butNyskra);
        // The record goes first and the decision second, as for a new part. The explanation
        // follows the same semicolon rule as the part's text: a space for the first, a comma for
        // the second.
        QCOMPARE(sentSince(fx, from), (QStringList{"559 100345;01;4011234;1;2;AM;M;1;0;Einbýlishús;312;0;1;",
                                                   "389 100345;01;J;312;Fyrsta  önnur, þriðja;"}));
        QVERIFY(!forms::loadedInstance<frmSMhl>());
    }

    // The window filled again for another part: a stored part's number is
    // not typed over, and the fee frame is that part's own.
    void secondOpening()
    {
        WindowFixture fx(vinnugrunnur() + base(QStringLiteral("01")));
        core::gbGjaldtaka = true;
        opnaLista();
        frmSMhl* w = nyr(fx);
        QVERIFY(w && !w->txtPMhl->isReadOnly() && w->frGjaldtaka->isVisibleTo(w));
        // The same instance is reused, so anything the new part left in it (open number, visible
        // fee frame, state code) must be set anew for the stored part.
        QCOMPARE(opna(QStringLiteral("01")), w);
        QVERIFY(w->txtPMhl->isReadOnly());
        // Read-only alone would still let Tab stop in the field, so it must leave the tab order
        // too.
        QVERIFY(!(w->txtPMhl->focusPolicy() & Qt::TabFocus));
        QVERIFY(!w->frGjaldtaka->isVisibleTo(w));
        QCOMPARE(records::gVistkodiStofnfaerslu, records::BreytaMatshluta);
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    // The usage codes "?" and "..." list for each kind.
    void usageLists_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("expected");
        // The typed code is the lower bound of the list when "?" is used: 250 gives "250;999;".
        // With an empty field the kind's own lower bound of 200 applies.
        QTest::newRow("M, typed 250") << "M"
                                      << "250" << false << "250;999;";
        QTest::newRow("M, empty") << "M"
                                  << "" << false << "200;999;";
        // The button ignores what is typed, so 250 in the field still gives the full range from
        // 200.
        QTest::newRow("M, button") << "M"
                                   << "250" << true << "200;999;";
        QTest::newRow("O") << "O"
                           << "" << false << "100;200;";
        QTest::newRow("P, button") << "P"
                                   << "" << true << "200;500;";
        // For kind R a typed "?" sends nothing and opens no list, while the button in the next row
        // asks for 0 to 99.
        QTest::newRow("R") << "R"
                           << "" << false << "";
        QTest::newRow("R, button") << "R"
                                   << "" << true << "0;99;";
    }
    void usageLists()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(bool, button);
        QFETCH(QString, expected);
        // Type 1 is what makes the usage code field visible; with type 2 the same button would
        // list kind codes, as in kindCodePicker.
        WindowFixture fx(base(QStringLiteral("04"), QStringLiteral("1"), kind) +
                         on(core::SaekjaGjaldtokuakvordun).error(100) +
                         on(170).row(QStringLiteral("045Landréttindi")));
        vinna();
        frmSMhl* w = opna(QStringLiteral("04"));
        QVERIFY(w && w->txtPNotk->isVisibleTo(w));
        type(w->txtPNotk, typed);
        const int from = fx.server.received().size();
        // A handler is queued just where a list is expected, because it would otherwise wait for a
        // box that does not come.
        if (!expected.isEmpty())
            fx.answerer.push([](QDialog& d) {
                auto& picker = static_cast<records::frmNotk&>(d);
                QVERIFY(!picker.butMeira->isEnabled());
                d.reject();
            });
        if (button)
            click(w->butLgerd);
        else
            type(w->txtPNotk, typed + u'?');
        QCOMPARE(sentSince(fx, from), expected.isEmpty() ? QStringList{} : QStringList{"170 " + expected});
        // Neither the "?" nor the cancelled list may leave a trace: the field holds what was typed
        // before.
        QCOMPARE(w->txtPNotk->text(), typed);
    }

    // A picked usage code, its text, and the text of a typed one (171).
    void usagePick()
    {
        // Each row of 170 is a three-character code followed by its text. The text for 250 is 23
        // characters long, so it shows where texts are cut.
        WindowFixture fx(base(QStringLiteral("04"), QStringLiteral("1"), QStringLiteral("M")) +
                         on(core::SaekjaGjaldtokuakvordun).error(100) +
                         on(170, QStringLiteral("200;999;"))
                             .row(QStringLiteral("012Íbúð                  "))
                             .row(QStringLiteral("250Fjölnota hús tuttugu og"))
                             .row(QStringLiteral("021Bílskúr               ")) +
                         on(171, QStringLiteral("250;1;")).row(QStringLiteral("Fjölnota hús")));
        vinna();
        frmSMhl* w = opna(QStringLiteral("04"));
        QVERIFY(w && virkur(*w));
        fx.answerer.push([](QDialog& d) {
            auto& picker = static_cast<records::frmNotk&>(d);
            // Index 1 is the second row, code 250; Enter in the list then picks it as a double
            // click would.
            picker.lstNotk->setCurrentRow(1);
            press(picker.lstNotk, Qt::Key_Return);
        });
        type(w->txtPNotk, QStringLiteral("?"));
        QCOMPARE(w->txtPNotk->text(), QStringLiteral("250"));
        // 22 of the 23 characters reach the text field when the code is picked. Leaving the code
        // field below shortens the text further, to 20.
        QCOMPARE(w->txtTexti->text(), QStringLiteral("Fjölnota hús tuttugu o"));
        // Leaving the field takes the pick's text, cut short, and asks nothing.
        const int from = fx.server.received().size();
        QVERIFY(virkur(*w));
        w->txtPNotk->setFocus();
        press(w->txtPNotk, Qt::Key_Tab);
        QCOMPARE(w->txtTexti->text(), QStringLiteral("Fjölnota hús tuttugu"));
        QCOMPARE(sentSince(fx, from), QStringList{});
        // Left again, the code differs from the record's: its text from 171.
        w->txtPNotk->setFocus();
        press(w->txtPNotk, Qt::Key_Tab);
        QCOMPARE(sentSince(fx, from), QStringList{QStringLiteral("171 250;1;")});
        QCOMPARE(w->txtTexti->text(), QStringLiteral("Fjölnota hús"));
        // The record holds the code as a 16-bit number, and QCOMPARE wants both sides to be of the
        // same type.
        QCOMPARE(records::gMatshlutaStofnfaersla.Notkun, qint16(250));
    }

    // "?" in the name number lists the parcel's addresses; the pick fills
    // the number and the names. A typed number fetches its name on leaving.
    void namePicker()
    {
        WindowFixture fx(
            base(QStringLiteral("01")) + on(core::SaekjaGjaldtokuakvordun).error(100) +
            on(648, QStringLiteral("100345;1;"))
                .row(QStringLiteral("Melavegur 3;4011234"))
                .row(QStringLiteral("Melavegur 3a;4011240")) +
            on(core::SaekjaHeitiNumers, QStringLiteral("4011250;")).row(QStringLiteral("Melavegur 5")));
        vinna();
        frmSMhl* w = opna(QStringLiteral("01"));
        QVERIFY(w && virkur(*w));
        // Index 1 is the second address, "Melavegur 3a" with number 4011240, so the pick differs
        // from the stored 4011234 and the change can be seen.
        fx.answerer.push([](QDialog& d) { doubleClick(static_cast<search::frmLHeiti&>(d).lstHeiti, 1); });
        const int from = fx.server.received().size();
        type(w->txtPHeinum, QStringLiteral("?"));
        QCOMPARE(sentSince(fx, from), QStringList{QStringLiteral("648 100345;1;")});
        QCOMPARE(w->txtPHeinum->text(), QStringLiteral("4011240"));
        QCOMPARE(w->txtHeiti->text(), QStringLiteral("Melavegur 3a"));
        QCOMPARE(w->txtPLodNafn->text(), QStringLiteral("Melavegur 3a"));
        // The shared pick must be empty again once used; a leftover code could be taken as the
        // choice of the next picker.
        QCOMPARE(records::gValinnKodi.Kodi, 0);
        // Leaving after the pick looks nothing up.
        QVERIFY(virkur(*w));
        w->txtPHeinum->setFocus();
        press(w->txtPHeinum, Qt::Key_Tab);
        // The one request counted is the 648 that filled the list; the name came with the pick, so
        // 684 is not needed.
        QCOMPARE(fx.server.received().size(), from + 1);

        type(w->txtPHeinum, QStringLiteral("4011250"));
        press(w->txtPHeinum, Qt::Key_Tab);
        // Counting from one further on skips the 648 from the list, which leaves the lookup of the
        // typed number.
        QCOMPARE(sentSince(fx, from + 1), QStringList{QStringLiteral("684 4011250;")});
        QCOMPARE(w->txtHeiti->text(), QStringLiteral("Melavegur 5"));
        QCOMPARE(records::gMatshlutaStofnfaersla.Heinum, QStringLiteral("4011250"));
    }

    // The kind codes open beside the window; a pick fills the code and the text.
    void kindCodePicker()
    {
        WindowFixture fx(base(QStringLiteral("01")) + on(core::SaekjaGjaldtokuakvordun).error(100) + kinds());
        vinna();
        frmSMhl* w = opna(QStringLiteral("01"));
        QVERIFY(w);
        // With type 2 the kind code field is showing, so this button opens the kind codes here and
        // not the usage codes.
        click(w->butLgerd);
        // This picker does not block, so it is fetched as a loaded window after the click instead
        // of being handled through the queue. That is also why no box is counted at the end.
        records::frmNotk* picker = forms::loadedInstance<records::frmNotk>();
        QVERIFY(picker && picker->isVisible() && !picker->isModal());
        QVERIFY(!picker->butMeira->isEnabled());
        QCOMPARE(itemTexts(picker->lstNotk), (QStringList{"1: Íbúðarhús", "5: Bílskúr"}));
        doubleClick(picker->lstNotk, 1);
        QCOMPARE(w->txtIGerd->text(), QStringLiteral("5"));
        QCOMPARE(w->txtTexti->text(), QStringLiteral("Bílskúr"));
        QCOMPARE(records::gValinnKodi.Kodi, 0);
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // PgDn and PgUp walk the list's rows in the same window; unsaved
    // changes are saved or dropped by the user's answer; each part shows
    // its own fee decision.
    void browsing()
    {
        // Only part 01 has a fee decision, so moving to 02 shows whether the frame is left over
        // from the part before. Request 559 is made to fail to test a save that does not go
        // through.
        WindowFixture fx(vinnugrunnur() + base(QStringLiteral("01")) + base(QStringLiteral("02")) +
                         on(core::SaekjaGjaldtokuakvordun, QStringLiteral("100345;01;"))
                             .row(QStringLiteral("N;N;Ekki gjaldskylt;312;")) +
                         on(559).error(100));
        core::gbGjaldtaka = true;
        frmVMhl& listi = opnaLista();
        // Browsing moves from the list's active row, so the row has to match the part that is
        // opened: row 2 is part 01.
        QVERIFY(listi.sprVMhl->SetActiveCell(1, 2));
        frmSMhl* w = opna(QStringLiteral("01"));
        QVERIFY(w);
        QVERIFY(w->frGjaldtaka->isVisibleTo(w));
        QVERIFY(w->frGjaldtaka->opGjald[1]->isChecked() && !w->frGjaldtaka->opGjald[0]->isChecked());
        QCOMPARE(w->frGjaldtaka->title(), QStringLiteral("Gjaldtaka skráð af notanda (312)"));
        QCOMPARE(w->frGjaldtaka->txtSkyring->text(), QStringLiteral("Ekki gjaldskylt"));

        // A change, and a save that fails: the part stays.
        type(w->txtTexti, QStringLiteral("Breytt"));
        int from = fx.server.received().size();
        fx.answerer.pushClick(Yes);
        press(w->txtTexti, Qt::Key_PageDown);
        // The question is still the last box shown, so this failed save opens none of its own,
        // unlike error 239 in saveRefused.
        QCOMPARE(fx.answerer.shown().constLast().text, Geyma);
        QCOMPARE(sentSince(fx, from).size(), 1);
        QVERIFY(sentSince(fx, from).value(0).startsWith(QStringLiteral("559 100345;01;")));
        QCOMPARE(w->txtPMhl->text(), QStringLiteral("01"));
        QCOMPARE(listi.virkLina(), 2);

        // Dropped on No: the next part in the same window.
        from = fx.server.received().size();
        fx.answerer.pushClick(No);
        press(w->txtTexti, Qt::Key_PageDown);
        // After No there is no 559: the edit is dropped, and the next part is read together with
        // its own fee decision.
        QCOMPARE(sentSince(fx, from), (QStringList{"160 10034502;1;", "390 100345;02;"}));
        QCOMPARE(forms::loadedInstance<frmSMhl>(), w);
        QCOMPARE(w->txtPMhl->text(), QStringLiteral("02"));
        QCOMPARE(listi.virkLina(), 3);
        QCOMPARE(records::gFaerslaBreytt, 0);
        QVERIFY(!w->frGjaldtaka->isVisibleTo(w));

        // Past the last part: nothing more.
        from = fx.server.received().size();
        press(w->txtPHeinum, Qt::Key_PageDown);
        QCOMPARE(stada(), QStringLiteral("Ekki fleiri færslur"));
        // At the end of the list nothing is read again and the active row stays at 3, so PgUp then
        // goes one step back to part 01.
        QCOMPARE(sentSince(fx, from), QStringList{});
        QCOMPARE(listi.virkLina(), 3);
        press(w->txtPHeinum, Qt::Key_PageUp);
        QCOMPARE(sentSince(fx, from), (QStringList{"160 10034501;1;", "390 100345;01;"}));
        QCOMPARE(w->txtPMhl->text(), QStringLiteral("01"));
    }

    // The windows filled from the sample world, with their pictures kept.
    void sampleScreens()
    {
        WindowFixture fx(sampleWorld());
        // A main window is needed here for the last picture, which shows the base record in its
        // place. It is given a fixed size so the pictures are comparable between runs.
        WithMat m;
        m.mat.resize(1100, 760);
        core::gbGjaldtaka = true;
        vinna();
        // Part 01 shows the kind code field and part 04 the usage code field, so both layouts are
        // measured and pictured.
        for (const char* part : {"01", "04"}) {
            frmSMhl* w = opna(QString::fromLatin1(part));
            QVERIFY(w);
            QCOMPARE(w->txtPNotk->isVisibleTo(w), part == QLatin1String("04"));
            // Waits until the picture holds at least 8 colours, so that a window not yet painted
            // is not saved as a blank.
            QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
            saveScreenshot(*w, QStringLiteral("baserecord-%1.png").arg(QLatin1String(part)));
            // Every label shows its text whole and ends clear of the field
            // beside it ("Mannvirkjahlutanr" the longest).
            for (const QLabel* l : w->findChildren<QLabel*>()) {
                if (!l->isVisibleTo(w) || l->text().isEmpty() || l->wordWrap())
                    continue;
                // The width is measured with the label's own font, so a label that is cut off
                // under another font or style is caught with its text in the message.
                const int texti = l->fontMetrics().horizontalAdvance(l->text());
                QVERIFY2(l->contentsRect().width() >= texti, qPrintable(l->text()));
                const QRect hja(l->mapTo(w, QPoint(0, 0)), l->size());
                // The end of the text in window coordinates, not the end of the label, since a
                // label may be wider than its text. A text 80 wide that starts at 10 ends at 90,
                // so a field beside it must start at 96 or later.
                const int endar = hja.left() + l->contentsRect().left() + texti;
                for (const QWidget* f : w->findChildren<QWidget*>()) {
                    if (!f->isVisibleTo(w) ||
                        !(qobject_cast<const QLineEdit*>(f) || qobject_cast<const QComboBox*>(f)))
                        continue;
                    const QRect svid(f->mapTo(w, QPoint(0, 0)), f->size());
                    // Skips fields that start left of the label or whose middle lies above or
                    // below it; what is left are the fields on the label's own line, to its right.
                    if (svid.left() < hja.left() || svid.center().y() < hja.top() ||
                        svid.center().y() > hja.bottom())
                        continue;
                    QVERIFY2(svid.left() - endar >= 6, qPrintable(l->text()));
                }
            }
        }
        frmSMhl* w = forms::loadedInstance<frmSMhl>();
        QCOMPARE(w->txtTexti->text(), QStringLiteral("Landréttindi"));
        QCOMPARE(w->cmbTegund->currentText(), QStringLiteral("R:Landréttindi"));
        QVERIFY(w->frGjaldtaka->isVisibleTo(w)); // "Nei", decided by prufa
        saveScreenshot(m.mat, QStringLiteral("baserecord-main.png"));

        // Both are filled inside the handler by reference and checked after the dialog has closed,
        // so they must live outside it.
        bool synd = false;
        int einingar = 0;
        fx.answerer.push([&](QDialog& d) {
            auto& dialog = static_cast<frmEydaMhl&>(d);
            einingar = dialog.lstEignir->Count();
            QTRY_VERIFY(colourCount(dialog.grab().toImage(), 8) >= 8);
            // Set after the wait for painting, so a dialog that never opened or never painted
            // leaves it false and the check after execModal fails.
            synd = true;
            saveScreenshot(dialog, QStringLiteral("baserecord-delete.png"));
            d.reject();
        });
        // The dialog is filled by hand here, without the base record window, and its fields are
        // set before it is run modally.
        frmEydaMhl d;
        d.Mhlnr = QStringLiteral("01");
        d.Landnr = QStringLiteral("100345");
        d.BirtLandnr = QStringLiteral("L100345");
        d.Heiti = QStringLiteral("Melavegur 3");
        forms::execModal(d);
        QVERIFY(synd);
        QCOMPARE(einingar, 2);
        // Every request sent in this test must have found an answer in the sample world; one that
        // did not is named by its number and text.
        for (const auto& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + u' ' + r.text));
    }
};

// Supplies a main with a QApplication, which widgets need. The moc file is included below because
// the class is declared in this source file, and QtTest finds the tests through its meta-object.
QTEST_MAIN(TestFrmSMhl)
#include "tst_frmsmhl.moc"
