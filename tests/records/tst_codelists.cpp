/*
 * Fills lists, combos and pickers with codes and looks up single values against a scripted server,
 * then compares the controls, the shared collections and the requests sent. The server's answers
 * are scripted before the call, and so are the answers to dialogs, since pickers and message boxes
 * are dealt with while the call runs. Some data passes through globals: core::gNotandanumer goes
 * into a request, records::gValStyring points at the field that takes a pick, and gIst120col and
 * gGoturcol hold what was read. The last larger test replaces the small scripts with the sample
 * data file.
 */
#include "core/mainlink.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "records/codelists.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/regionlists.h"
#include "search/colGotur.h"
#include "support/dialoganswerer.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestCodeLists : public QObject {
    Q_OBJECT
private slots:
    void codeTable_data()
    {
        // The number n selects the item text: 2 gives "code: text", 0 the code alone. Numbers are
        // the values stored with the items, which need not follow the text.
        QTest::addColumn<bool>("combo");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("numbers");

        // Three kinds of code: 1 is plain, X is not a number, and 012 keeps its zero in the text
        // but is stored as 12.
        const QString mixed = QStringLiteral("  row 1;Sökkull;x\n  row X;Fokhelt;x\n  row 012;Tilbúið;x\n");
        // Every case runs once for a list and once for a combo, since ListControl has to behave
        // the same over both.
        for (const bool combo : {false, true}) {
            // X stands at position 2 behind the blank item and " 1: " row, so it gets number 2.
            // Without the blank item it stands at position 1 and gets 1, the same number as the
            // code before it.
            const char* kind = combo ? "combo: " : "list: ";
            // Non-numeric codes take their position as the number, after the blank item.
            QTest::addRow("%sblank first, numeric and non-numeric", kind)
                << combo << mixed << 2 << true << true
                << QStringList{QStringLiteral(" "), QStringLiteral("1: Sökkull"),
                               QStringLiteral("X: Fokhelt"), QStringLiteral("012: Tilbúið")}
                << QList<int>{0, 1, 2, 12};
            QTest::addRow("%sno blank", kind)
                << combo << mixed << 2 << false << true
                << QStringList{QStringLiteral("1: Sökkull"), QStringLiteral("X: Fokhelt"),
                               QStringLiteral("012: Tilbúið")}
                << QList<int>{1, 1, 12};
            QTest::addRow("%scodes only", kind)
                << combo << mixed << 0 << false << true
                << QStringList{QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("012")}
                << QList<int>{1, 1, 12};
            // An empty table gives false although the request succeeded. The blank item is still
            // added, and unlike a failed request it raises no message box.
            QTest::addRow("%sempty table", kind) << combo << QString() << 2 << true << false
                                                 << QStringList{QStringLiteral(" ")} << QList<int>{0};
        }
    }

    void codeTable()
    {
        QFETCH(bool, combo);
        QFETCH(QString, rows);
        QFETCH(int, n);
        QFETCH(bool, blank);
        QFETCH(bool, result);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, numbers);

        WindowFixture fx(QStringLiteral("request 315 \"BSTIG2;\"\n") + rows);
        QComboBox cmb;
        QListWidget lst;
        // Only the control chosen here is filled. The other stays empty and plays no part in the
        // checks.
        records::ListControl list = combo ? records::ListControl(&cmb) : records::ListControl(&lst);
        // What was in the list before is gone.
        list.addItem(QStringLiteral("gamalt"));
        // Made after the old item is added, because a QComboBox makes the first item put into an
        // empty box current and signals it. From here on the count covers the refill alone.
        QSignalSpy changes(&cmb, &QComboBox::currentIndexChanged);

        QCOMPARE(records::SaekjaKoda(list, QStringLiteral("BSTIG2"), n, blank), result);
        QCOMPARE(itemTexts(list), texts);
        QCOMPARE(itemNumbers(list), numbers);
        // Nothing is selected after a fill, not even the blank item. The combo must reach that
        // state without signalling, or handlers tied to the selection would run during loading.
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("315 BSTIG2;")});
        // The batch size travels with the request. Code tables, settlements, usage codes and
        // streets ask for 40, while the user's municipalities and the classification leave it at
        // 0.
        QCOMPARE(fx.server.received().at(0).batch, 40);
        QVERIFY(fx.answerer.shown().isEmpty());
    }

    void codeTableFailure()
    {
        WindowFixture fx(QStringLiteral("request 315 any\n  error 99\n"));
        fx.answerer.pushClick(Ok);
        QListWidget lst;
        // A failed request returns false like an empty table, and the blank item is added here
        // too. What sets it apart is the message box naming the table.
        QVERIFY(!records::SaekjaKoda(&lst, QStringLiteral("MHLGERD"), 2, true));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text, QStringLiteral("Tókst ekki að sækja kóða MHLGERD"));
        QCOMPARE(fx.answerer.shown()[0].icon, 1);
        QCOMPARE(itemTexts(&lst), QStringList{QStringLiteral(" ")});
    }

    // A municipality already in the combo is not added again, and the
    // number of a non-numeric key counts every row read, skipped or not.
    void userMunicipalities()
    {
        // The request carries the user number 105 set below. Two of the four rows must be skipped:
        // 0000 is in the combo beforehand, and the second 1000 repeats a code.
        ServerFixture fx(QStringLiteral("request 686 \"105;KORVALE;\"\n"
                                        "  row 1000;x;Kópavogur\n"
                                        "  row 0000;x;Reykjavík\n"
                                        "  row 1000;x;Kópavogsbær\n"
                                        "  row A1;x;Óþekkt\n"));
        core::gNotandanumer = 105;
        QComboBox cmb;
        cmb.addItem(QStringLiteral("0000: Reykjavík"), 0);
        records::SaekjaSveitarfelog(&cmb);
        // Duplicates are recognised by code, not by name: Kópavogsbær differs from Kópavogur but
        // is dropped because 1000 is already there. The first name read stands.
        QCOMPARE(itemTexts(&cmb),
                 (QStringList{QStringLiteral("0000: Reykjavík"), QStringLiteral("1000: Kópavogur"),
                              QStringLiteral("A1: Óþekkt")}));
        // A1 is the fourth row read, 3 when counted from 0, and gets that number although it
        // stands at position 2 in the combo.
        QCOMPARE(itemNumbers(&cmb), (QList<int>{0, 1000, 3}));
        // The combo is added to, not refilled, so the item selected before the call stays
        // selected.
        QCOMPARE(cmb.currentIndex(), 0);
        QCOMPARE(fx.server.received().at(0).batch, 0);
    }

    // The value does two things: the part before the dash limits the list to one municipality, and
    // the whole value selects a row. "1000-02" lists the two settlements of 1000 and selects the
    // second.
    void settlements_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("written");

        QTest::newRow("one municipality, its settlement selected")
            << QStringLiteral("1000-02")
            << QStringList{QStringLiteral("1000-01 :Kópavogur"), QStringLiteral("1000-02 :Vatnsendi")} << 1
            << QStringLiteral("1000-02");
        QTest::newRow("selected when first")
            << QStringLiteral("1000-01")
            << QStringList{QStringLiteral("1000-01 :Kópavogur"), QStringLiteral("1000-02 :Vatnsendi")} << 0
            << QStringLiteral("1000-01");
        // An empty value lists everything and selects nothing. Return then has no row to take, so
        // the target field keeps its old text.
        QTest::newRow("all, nothing selected")
            << QString()
            << QStringList{QStringLiteral("0000-00 :Reykjavík"), QStringLiteral("1000-01 :Kópavogur"),
                           QStringLiteral("1000-02 :Vatnsendi"), QStringLiteral("1400-00 :Hafnarfjörður")}
            << -1 << QStringLiteral("óbreytt");
    }

    void settlements()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, texts);
        QFETCH(int, selected);
        QFETCH(QString, written);

        // The request text is empty whatever the value is, so the server always sends the full
        // list and the narrowing to one municipality happens on this side.
        WindowFixture fx(QStringLiteral("request 167 \"\"\n"
                                        "  row 0000;00;Reykjavík\n"
                                        "  row 1000;01;Kópavogur\n"
                                        "  row 1000;02;Vatnsendi\n"
                                        "  row 1400;00;Hafnarfjörður\n"));
        QLineEdit target(QStringLiteral("óbreytt"));
        // The picker writes its result through this global pointer, so it must point at a living
        // field before the picker opens.
        records::gValStyring = &target;
        QStringList shownTexts;
        // A list never has index -2, so a handler that did not run can be told from one that found
        // nothing selected, which is -1.
        int shownSelection = -2;
        // Pushed before the call, since SaekjaByggdir shows the picker itself and the checks on
        // the open window can only run in here.
        fx.answerer.push([&](QDialog& d) {
            auto& picker = static_cast<records::frmNotk&>(d);
            shownTexts = itemTexts(picker.lstNotk);
            shownSelection = records::ListControl(picker.lstNotk).currentIndex();
            QCOMPARE(forms::windowTag(&picker), QStringLiteral("Byggdir"));
            QCOMPARE(picker.butMeira->toolTip(), QStringLiteral("Sækja allt"));
            // Return takes the selected row and closes the picker. The code of that row is what
            // the target field is compared with afterwards.
            QTest::keyClick(picker.lstNotk, Qt::Key_Return);
        });
        records::frmNotk picker;
        records::SaekjaByggdir(picker, value);

        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].title, QStringLiteral("Listi yfir sveitarfélög/byggðir"));
        QCOMPARE(shownTexts, texts);
        QCOMPARE(shownSelection, selected);
        QCOMPARE(target.text(), written);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("167 ")});
        QCOMPARE(fx.server.received().at(0).batch, 40);
    }

    // "Meira" lists every settlement in the picker that is already open.
    void settlementsMore()
    {
        WindowFixture fx(QStringLiteral("request 167 \"\"\n"
                                        "  row 1000;01;Kópavogur\n"
                                        "  row 1400;00;Hafnarfjörður\n"));
        QLineEdit target;
        records::gValStyring = &target;
        QStringList after;
        fx.answerer.push([&](QDialog& d) {
            auto& picker = static_cast<records::frmNotk&>(d);
            // Opened for 1000-01, so only the one settlement of municipality 1000 is listed until
            // the button is pressed.
            QCOMPARE(picker.lstNotk->count(), 1);
            QTest::mouseClick(picker.butMeira, Qt::LeftButton);
            QVERIFY(picker.isVisible());
            after = itemTexts(picker.lstNotk);
            // Chosen after the refill, because row 1 exists only in the full list.
            picker.lstNotk->setCurrentRow(1);
            QTest::keyClick(picker.lstNotk, Qt::Key_Return);
        });
        records::frmNotk picker;
        records::SaekjaByggdir(picker, QStringLiteral("1000-01"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(after, (QStringList{QStringLiteral("1000-01 :Kópavogur"),
                                     QStringLiteral("1400-00 :Hafnarfjörður")}));
        // The field receives the code alone, while the name goes to gValinnKodi. Both come from
        // the row added by the button, not from the value the picker was opened with.
        QCOMPARE(target.text(), QStringLiteral("1400-00"));
        QCOMPARE(records::gValinnKodi.Texti, QStringLiteral("Hafnarfjörður"));
        // The button reads the settlements from the server again and does not reuse the first
        // answer, hence two requests for one picker.
        QCOMPARE(fx.server.requestNumbers(), (QList<int>{167, 167}));
    }

    void pickerListFailure_data()
    {
        QTest::addColumn<bool>("settlements");
        QTest::newRow("settlements") << true;
        QTest::newRow("usage codes") << false;
    }

    // The connector's last message is shown and the picker stays closed.
    void pickerListFailure()
    {
        QFETCH(bool, settlements);
        // Both requests are scripted to fail alike, so the same checks hold for either picker
        // function and the data row only chooses which one is called.
        WindowFixture fx(QStringLiteral("request 167 any\n  error 99\n  message Enginn listi\n"
                                        "request 170 any\n  error 99\n  message Enginn listi\n"));
        fx.answerer.pushClick(Ok);
        records::frmNotk picker;
        if (settlements)
            records::SaekjaByggdir(picker, QString());
        else
            records::SaekjaNotkunarlista(picker, 10, 20, 0);
        // A single dialog was shown and it is the message box, which proves that the picker did
        // not open. The text is the one scripted with the failure, not one made up by the caller.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].form, QStringLiteral("frmBodBox"));
        QCOMPARE(fx.answerer.shown()[0].text, QStringLiteral("Enginn listi"));
        QCOMPARE(fx.answerer.shown()[0].icon, 4);
    }

    void usageCodes()
    {
        // These rows have fixed widths, not semicolons: three characters of code, then 22 of name.
        // The 99 after the first name lies beyond that and is cut off, while the padding in front
        // of it is kept. A shorter row is taken as it is.
        WindowFixture fx(QStringLiteral("request 170 \"10;20;\"\n"
                                        "  row 012Íbúðarhúsnæði         99\n"
                                        "  row 015Sumarhús\n"));
        QStringList shown;
        fx.answerer.push([&](QDialog& d) {
            auto& picker = static_cast<records::frmNotk&>(d);
            shown = itemTexts(picker.lstNotk);
            QCOMPARE(forms::windowTag(&picker), QStringLiteral("Notkun"));
            QVERIFY(!picker.butMeira->isEnabled());
            d.reject();
        });
        records::frmNotk picker;
        // Two items stand in the list beforehand to show where the new ones go and that the old
        // ones are kept.
        picker.lstNotk->addItem(QStringLiteral("fyrsta"));
        picker.lstNotk->addItem(QStringLiteral("síðasta"));
        // The 10 and 20 become the request text, and the last argument is the position of the
        // first new item. With 1 the codes land between the two old items, in the order they were
        // read.
        records::SaekjaNotkunarlista(picker, 10, 20, 1);
        QCOMPARE(shown, (QStringList{QStringLiteral("fyrsta"), QStringLiteral("012\tÍbúðarhúsnæði         "),
                                     QStringLiteral("015\tSumarhús"), QStringLiteral("síðasta")}));
        QCOMPARE(fx.server.received().at(0).batch, 40);
    }

    void singleValues_data()
    {
        // The call column names the function to run. For usage texts its last character is the
        // kind, so "texti2" passes 2.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("result");

        const QString text = QStringLiteral("  row Íbúðarhúsnæði með bílskúr og fleira\n");
        // The kind sets how much of the text is kept: 22 characters for 1, 8 for 2 and 21 for the
        // other kind tried here. The text is longer than all three, so each cut shows.
        QTest::newRow("usage text kind 1")
            << "texti1"
            << "12" << text << "171 12;1;" << QStringLiteral("Íbúðarhúsnæði með bíls");
        QTest::newRow("usage text kind 2") << "texti2"
                                           << "12" << text << "171 12;2;" << QStringLiteral("Íbúðarhú");
        QTest::newRow("usage text other kind")
            << "texti3"
            << "12" << text << "171 12;3;" << QStringLiteral("Íbúðarhúsnæði með bíl");
        QTest::newRow("usage text failed")
            << "texti1"
            << "12" << QStringLiteral("  error 99\n") << "171 12;1;" << QString();
        QTest::newRow("usage text no row") << "texti1"
                                           << "12" << QString() << "171 12;1;" << QString();
        QTest::newRow("category") << "flokkur"
                                  << "12" << QStringLiteral("  row  3  \n") << "906 12;"
                                  << QStringLiteral("3");
        // The functions differ in what they return on failure: a usage text and a setting come
        // back empty, a category as 0, and a stage as the code that was passed in.
        QTest::newRow("category failed")
            << "flokkur"
            << "12" << QStringLiteral("  error 99\n") << "906 12;" << QStringLiteral("0");
        // Only the first field of the stage row is returned. A setting, by contrast, comes back as
        // the whole row with its semicolons.
        QTest::newRow("stage") << "stig"
                               << "B4" << QStringLiteral("  row 4;Fokhelt\n") << "621 B4;"
                               << QStringLiteral("4");
        QTest::newRow("stage failed")
            << "stig"
            << "B4" << QStringLiteral("  error 99\n") << "621 B4;" << QStringLiteral("B4");
        QTest::newRow("setting by name") << "stilling"
                                         << "Kortasja" << QStringLiteral("  row  https://kort.example.is/ \n")
                                         << "458 Kortasja;" << QStringLiteral("https://kort.example.is/");
        // A municipality number gets "1;" added to the request, while a setting asked for by name
        // is sent with the name alone.
        QTest::newRow("setting by municipality")
            << "stilling"
            << "0000" << QStringLiteral("  row a;b\n") << "458 0000;1;" << QStringLiteral("a;b");
        QTest::newRow("setting failed")
            << "stilling"
            << "Loftmyndir" << QStringLiteral("  error 99\n") << "458 Loftmyndir;" << QString();
    }

    void singleValues()
    {
        QFETCH(QString, call);
        QFETCH(QString, argument);
        QFETCH(QString, scenario);
        QFETCH(QString, request);
        QFETCH(QString, result);

        // Only the request number, the part before the space, goes into the script, with any text
        // accepted. A wrong request text therefore still gets an answer and is caught by the last
        // comparison.
        ServerFixture fx(QStringLiteral("request ") + request.section(' ', 0, 0) + QStringLiteral(" any\n") +
                         scenario);
        QString got;
        if (call.startsWith(QLatin1String("texti")))
            got = records::SaekjaNotkunartexta(argument, call.right(1).toInt());
        else if (call == QLatin1String("flokkur"))
            got = records::SaekjaNotkunarflokk(argument);
        else if (call == QLatin1String("stig"))
            got = records::SaekjaByggingarstig(argument);
        else
            got = records::SaekjaStillingu(argument);
        QCOMPARE(got, result);
        QCOMPARE(fx.server.requestLines(), QStringList{request});
    }

    // A bad row of the classification costs at most its own entry: the first
    // of two equal codes is kept, an unreadable flag reads as 0, both traced.
    void usageClassification()
    {
        ServerFixture fx(QStringLiteral("request 472 \"\"\n"
                                        "  row 1000;Íbúðir;Íbúðarhúsnæði;Íbúðarhúsnæði (allt);1\n"
                                        "  row 1100;Einbýli;Stakt hús;;1\n"
                                        "  row 1100;Tvítekið;;;1\n"
                                        "  row 1200;Fjölbýli;;;já\n"
                                        "  row &&&&\n"
                                        "  row 9000;Eftir lok;;;1\n"));
        // Tracing has to be on before the read, or the two bad rows would leave nothing for
        // traceText() to find.
        core::gbRakning = true;
        records::SaekjaIst120();
        const auto& col = records::gIst120col;
        // Three entries come from six rows: the second 1100 is dropped, the &&&& row ends the
        // reading, and 9000 lies behind it. Row 1200 stays in spite of its flag.
        QCOMPARE(col.count(), 3);
        // The fourth field is the display name when it is filled. Row 1100 leaves it empty, and
        // there the short name from the second field is used instead.
        QCOMPARE(col.Item(QStringLiteral("K1000"))->birtheiti, QStringLiteral("Íbúðarhúsnæði (allt)"));
        const records::clsist120* einbyli = col.Item(QStringLiteral("K1100"));
        QCOMPARE(einbyli->Heiti, QStringLiteral("Einbýli"));
        QCOMPARE(einbyli->birtheiti, QStringLiteral("Einbýli"));
        QCOMPARE(einbyli->lysing, QStringLiteral("Stakt hús"));
        QCOMPARE(einbyli->leyfd, qint16(1));
        QCOMPARE(col.Item(QStringLiteral("K1200"))->leyfd, qint16(0));
        QVERIFY(!col.contains(QStringLiteral("K9000")));
        QCOMPARE(fx.server.received().at(0).batch, 0);
        const QString trace = traceText();
        QVERIFY(trace.contains(QStringLiteral("1100;Tvítekið")));
        QVERIFY(trace.contains(QStringLiteral("1200;Fjölbýli")));

        // A refused request leaves the collection empty.
        QVERIFY(fx.server.script(QStringLiteral("request 472 any\n  error 99\n")));
        // The collection still holds three entries from the first read, so a count of 0 shows that
        // old entries do not survive a failed read.
        records::SaekjaIst120();
        QCOMPARE(records::gIst120col.count(), 0);
    }

    void streets_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("before"); // selected item before the refill, -1 none
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("selected");

        // The second field is the designator stored with the item. The shown text joins the name
        // with the fifth or sixth field when one is filled, as in "Hóll II" and "Brekka a". The
        // &&& row ends the list.
        const QString three = QStringLiteral("  row 0;1233;1;Aðalgata;;\n"
                                             "  row 0;1234;2;Hóll;II;\n"
                                             "  row 0;1235;3;Brekka;;a\n"
                                             "  row &&&\n"
                                             "  row 0;9999;1;Eftir lok;;\n");
        const QStringList texts{QStringLiteral("Aðalgata"), QStringLiteral("Hóll II"),
                                QStringLiteral("Brekka a")};
        // The item selected before the refill wins over the tag: 1234 is selected and the tag says
        // 1235, and 1234 is selected again. The tag counts only when nothing was selected, as in
        // the next case.
        QTest::newRow("selected designator kept") << three << 1 << QStringLiteral("1235") << texts << 1;
        QTest::newRow("tag names the designator") << three << -1 << QStringLiteral("1235") << texts << 2;
        QTest::newRow("nothing to keep") << three << -1 << QString() << texts << -1;
        // Item 1 is selected beforehand, but its designator is not in the new list, so the
        // selection ends at -1.
        QTest::newRow("empty list") << QStringLiteral("  row &&&\n") << 1 << QString() << QStringList() << -1;
    }

    void streets()
    {
        QFETCH(QString, rows);
        QFETCH(int, before);
        QFETCH(QString, tag);
        QFETCH(QStringList, texts);
        QFETCH(int, selected);

        ServerFixture fx(QStringLiteral("request 852 \"1000;01;\"\n") + rows);
        // An entry from an earlier street list. It must be gone afterwards, because the collection
        // is refilled together with the combo.
        search::gGoturcol.Add(QStringLiteral("1"), 1, QString(), QStringLiteral("K1"));
        QComboBox cboGotur;
        cboGotur.addItem(QStringLiteral("Gamla"), 1233);
        cboGotur.addItem(QStringLiteral("Hóll"), 1234);
        // Needed for the -1 cases too, since the combo selected its first item by itself when that
        // was added.
        cboGotur.setCurrentIndex(before);
        forms::setWindowTag(&cboGotur, tag);

        // The combo still has its old items and selection at this point. The selected designator
        // can only be kept if it is read before the combo is emptied.
        records::SaekjaGotur(&cboGotur, QStringLiteral("1000;01;"));
        QCOMPARE(itemTexts(&cboGotur), texts);
        QCOMPARE(cboGotur.currentIndex(), selected);
        // Combo and collection must hold the same streets. The designator stored with an item
        // leads to its entry under "K" plus the number, so 1234 is found as K1234.
        QCOMPARE(search::gGoturcol.count(), texts.size());
        QVERIFY(!search::gGoturcol.Item(QStringLiteral("K1")));
        if (!texts.isEmpty()) {
            QCOMPARE(itemNumbers(&cboGotur), (QList<int>{1233, 1234, 1235}));
            const search::clsgotur* holl = search::gGoturcol.Item(QStringLiteral("K1234"));
            QVERIFY(holl);
            QCOMPARE(holl->tegund, qint16(2));
            QCOMPARE(holl->romversk, QStringLiteral("II"));
            QCOMPARE(holl->audkenni, QStringLiteral("1234"));
        }
        QCOMPARE(fx.server.received().at(0).batch, 40);
    }

    // The sample data of the stand-in answers what the start-up and the
    // editors ask for.
    void sampleScenario()
    {
        // The source directory comes from the environment. Without the variable the path is
        // relative, and the test then has to be started in the source root.
        QFile file(qEnvironmentVariable("KORVALE_SOURCE_DIR", QStringLiteral(".")) +
                   QStringLiteral("/standin/sample/codes.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        WindowFixture fx(QString::fromUtf8(file.readAll()));

        records::SaekjaIst120();
        // Only a lower limit, so the sample can grow without changing this test. The entries named
        // below must stay in it, though.
        QVERIFY(records::gIst120col.count() > 10);
        QCOMPARE(records::gIst120col.Item(QStringLiteral("K1100"))->birtheiti, QStringLiteral("Einbýlishús"));
        QComboBox cmbSveit;
        // The list is sorted: after the seven regions, the first municipality by name.
        records::FyllaSveitarfelog(&cmbSveit, 7);
        QCOMPARE(cmbSveit.currentText(), QStringLiteral("Akraneskaupstaður"));
        QCOMPARE(core::gLeitarsvaedi, QStringLiteral("3000*"));
        // Nothing is compared here. What it asks for is covered by the loop at the end, which
        // fails on any request the sample does not answer.
        records::SaekjaKodatoflu();
        QVERIFY(records::SaekjaStillingu(QStringLiteral("Kortasja")).startsWith(QStringLiteral("https://")));
        QVERIFY(!records::SaekjaStillingu(QStringLiteral("Loftmyndir")).isEmpty());
        QVERIFY(!records::SaekjaStillingu(QStringLiteral("Leidbeiningar")).isEmpty());
        QVERIFY(!records::SaekjaStillingu(QStringLiteral("0000")).isEmpty());
        // SaekjaKoda returns false for an empty table as well as for a failed request, so each of
        // these tables needs at least one row in the sample. The table name is given as the
        // failure text.
        for (const char* table : {"BYGGEFNI", "BSTIG2", "BSTIG", "TBSTIG", "MHLGERD", "TEGBYGGSKJOL",
                                  "TEGLANDMAT", "GERDLODAR", "NOTKUN", "NOTKUNFLOKKAR", "TIMABIL"}) {
            QListWidget lst;
            QVERIFY2(records::SaekjaKoda(&lst, QString::fromLatin1(table), 2, false), table);
        }
        // The municipality request carries the user number, so the sample has to hold more than
        // one municipality for user 312.
        core::gNotandanumer = 312;
        QComboBox mine;
        records::SaekjaSveitarfelog(&mine);
        QVERIFY(mine.count() > 1);
        QComboBox cboGotur;
        records::SaekjaGotur(&cboGotur, QStringLiteral("0000;03;"));
        QCOMPARE(cboGotur.itemText(1), QStringLiteral("Esjuberg I"));
        QCOMPARE(records::SaekjaNotkunartexta(QStringLiteral("012"), 1), QStringLiteral("Íbúð"));
        QCOMPARE(records::SaekjaByggingarstig(QStringLiteral("B3")), QStringLiteral("4"));
        QCOMPARE(records::SaekjaNotkunarflokk(QStringLiteral("012")), QStringLiteral("1"));
        fx.answerer.push([](QDialog& d) {
            auto& picker = static_cast<records::frmNotk&>(d);
            // The name field is 22 characters wide, so the four letters are followed by 18 spaces.
            // The sample row must keep its padding for this to match.
            QCOMPARE(picker.lstNotk->item(0)->text(), QStringLiteral("012\tÍbúð                  "));
            d.reject();
        });
        records::frmNotk picker;
        records::SaekjaNotkunarlista(picker, 10, 99, 0);
        // Goes through all requests received since the start of the test, including those sent
        // inside the functions above, and names the number and text of the first one the sample
        // left unanswered.
        for (const standin::ReceivedRequest& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + ' ' + r.text));
    }

    void streetsFailure()
    {
        // Both the combo and the collection are given an old entry first, so the zeros below show
        // that a failed read empties them and leaves no outdated streets to choose from.
        ServerFixture fx(QStringLiteral("request 852 any\n  error 99\n"));
        search::gGoturcol.Add(QStringLiteral("1"), 1, QString(), QStringLiteral("K1"));
        QComboBox cboGotur;
        cboGotur.addItem(QStringLiteral("Gamla"), 1233);
        records::SaekjaGotur(&cboGotur, QStringLiteral("1000;01;"));
        QCOMPARE(cboGotur.count(), 0);
        QCOMPARE(search::gGoturcol.count(), 0);
    }
};

// The class is declared in this source file, so the moc output has to be included here, after the
// class, for its test slots to be found and the program to link.
QTEST_MAIN(TestCodeLists)
#include "tst_codelists.moc"
