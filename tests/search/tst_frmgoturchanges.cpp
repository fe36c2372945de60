// The designators window's changes: saving a designator, with the
// questions and refusals before it, and deleting one.
#include "frmgoturtesting.h"

namespace {

// The command numbers are shortened to names here. The tests that compare whole request lines
// spell them out: 833 saves a designator, 838 deletes one, 787 uploads a piece of long text and
// 900 ties that text to the designator.
constexpr int Skra = search::SkraStadvisi;
constexpr int Eyda = search::EydaStadvisi;

constexpr int SkraSkyringu = search::SkraSkyringuStadvisis;
constexpr int Langur = core::SkrifaLangtTexta;

// A new farm Hólmur in the fields, as the user types it.
void typeHolmur(frmGotur& w)
{
    // The click must come first, because it empties the fields and sets the identifier to 0, which
    // the save request then carries. Type index 2 is sent as the 2 near the end of that request.
    // The short name is left untyped on purpose: the window fills it from the nominative, and
    // save() checks that it became "Hólmur".
    click(w.cmdnygata);
    w.cboTegund->setCurrentIndex(2);
    type(w.txtHeitinf, QStringLiteral("Hólmur"));
    type(w.txtheititf, QStringLiteral("Hólm"));
    type(w.txtheitigf, QStringLiteral("Hólmi"));
    type(w.txtheitief, QStringLiteral("Hólms"));
}

} // namespace

// Each test scripts the server's answers in a WindowFixture, then drives the window in the
// function given to open(). What the window shows is copied into locals there and compared after
// open() has returned. The answerer's list of shown windows already holds one entry from the
// opening, so the first question or message box is at index 1 and a test without boxes ends with a
// size of 1.
class TestFrmGoturChanges : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each data row, also when a row fails. A row
    // therefore can't leave its window loaded, or another locale set, for the next one.
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    void cleanup() { unloadGotur(); }

    // "Eyða" goes by the count the server gives now, not the list's.
    void deleteFollowsTheCount_data()
    {
        QTest::addColumn<QString>("listCount");
        QTest::addColumn<QString>("singleAnswer"); // the count, or "100" for no answer
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");

        // The two counts disagree on purpose: the list says 1 and the fresh answer says 0, so an
        // enabled button proves that the fresh one decides.
        QTest::newRow("now unused") << "1"
                                    << "0"
                                    << "0" << true;
        QTest::newRow("now used") << "0"
                                  << "3"
                                  << "3" << false;
        // Without an answer the window falls back on the list's count, and the button follows it:
        // 0 enables here, 2 disables in the next row.
        QTest::newRow("no count: the list's stays") << "0"
                                                    << "100"
                                                    << "0" << true;
        QTest::newRow("no count, used") << "2"
                                        << "100"
                                        << "2" << false;
    }

    void deleteFollowsTheCount()
    {
        QFETCH(QString, listCount);
        QFETCH(QString, singleAnswer);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);

        // The seventh field, %1, is the number of addresses using the designator. The same
        // template makes the list's row and the single answer, so the two differ in nothing but
        // that count.
        const QString listed =
            QStringLiteral("162;30020;2;Esjuberg;I;;%1;Esjuberg;Esjubergi;Esjubergs;Esjuberg");
        ServerScript s = kjalarnes({Hof, listed.arg(listCount)});
        // "100" is a marker and not a count: it makes the server fail the single query with error
        // 100.
        if (singleAnswer == u"100")
            s += on(Lista, single("30020")).error(100);
        else
            s += on(Lista, single("30020")).row(listed.arg(singleAnswer)).row("&&&");
        WindowFixture fx(s);
        QString count;
        // Starts as the opposite of what is expected, so the comparison fails if the function
        // below never runs.
        bool enabledNow = !enabled;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                count = w.txtFjoldistadfanga->text();
                enabledNow = w.cmdEyda->isEnabled();
            },
            QStringLiteral("30020"));
        QCOMPARE(count, shown);
        QCOMPARE(enabledNow, enabled);
        // The failed count must pass silently too: error 100 leaves no text in the main window's
        // status line.
        QCOMPARE(core::mainWindowLink().statusText(), QString());
    }

    // The three refusals of "Staðfesta": nothing is sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");

        QTest::newRow("empty short name")
            << "short"
            << "Fyllið út í stytt heiti" << forms::applicationTitle() << "txtStyttheiti";
        QTest::newRow("new of undefined type") << "new"
                                               << "Ekki leyfilegt að stofna staðvísir sem óskilgreindann"
                                               << forms::applicationTitle() << "cboTegund";
        QTest::newRow("existing of undefined type") << "existing"
                                                    << "Vinsamlegast tilgreinið tegund staðvísis."
                                                    << "Tegund óskilgreind"
                                                    << "cboTegund";
    }

    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        WindowFixture fx(kjalarnes());
        QString focused;
        open(fx.answerer, [&](frmGotur& w) {
            showActive(w);
            // Each branch breaks one rule and leaves the rest valid, so the box shown can be
            // traced to that rule. Two spaces stand for an empty short name, which shows that
            // blanks alone don't count as text.
            if (what == u"short") {
                type(w.txtStyttheiti, QStringLiteral("  "));
            } else {
                // typeHolmur() picks type 2, so index 0 has to be set after it. For the existing
                // designator the loaded fields stay as they are and the type alone is changed.
                if (what == u"new") {
                    typeHolmur(w);
                }
                w.cboTegund->setCurrentIndex(0);
            }
            // The answer is queued before the click because the box opens, and must be answered,
            // while the click is still being handled.
            fx.answerer.pushClick(Ok);
            click(w.cmdStadfesta);
            focused = w.focusWidget() ? w.focusWidget()->objectName() : QString();
        });
        // One entry from the opening and one for the refusal; a further question would make it
        // three.
        QCOMPARE(fx.answerer.shown().size(), 2);
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, title);
        QCOMPARE(box.icon, 3);
        QCOMPARE(focused, focus);
        // The empty list means that no request followed those of the opening. 30010 is the
        // designator the window opens on when open() is given none.
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // Renaming a designator that addresses use asks first.
    void renameAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("idAfter");
        QTest::addColumn<QString>("nameAfter");

        // The three answers leave different states. "Já" sends and keeps identifier and name.
        // "Nei, skrá nýjan" sends nothing and empties the fields, with identifier 0, so that a new
        // designator can be typed. "Hætta við" sends nothing but keeps the typed name for further
        // editing.
        QTest::newRow("Já saves") << "&Já" << true << "30030"
                                  << "Grundarhverfið";
        QTest::newRow("Nei, skrá nýjan clears") << "Nei, skrá nýjan" << false << "0"
                                                << "";
        QTest::newRow("Hætta við stops") << "Hætta við" << false << "30030"
                                         << "Grundarhverfið";
    }

    void renameAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, sent);
        QFETCH(QString, idAfter);
        QFETCH(QString, nameAfter);
        WindowFixture fx(kjalarnes() + on(Skra).row(QStringLiteral("30030")));
        QString id, name;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                type(w.txtHeitinf, QStringLiteral("Grundarhverfið"));
                // Typed after the name, since a change of the nominative can fill the short name.
                // The request below expects exactly "Grundarhv.".
                type(w.txtStyttheiti, QStringLiteral("Grundarhv."));
                fx.answerer.pushClick(answer);
                click(w.cmdStadfesta);
                id = w.txtgotunumer->text();
                name = w.txtHeitinf->text();
            },
            QStringLiteral("30030"));
        QCOMPARE(fx.answerer.shown().size(), 2);
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
        // The 5 is the number of addresses using 30030. The comparison stops at the start of the
        // text, and the whole text is printed if it differs.
        QVERIFY2(
            box.text.startsWith(QStringLiteral("5 heinum tengd viðkomandi staðvísi munu breyta um heiti, "
                                               "Lögheimili þeirra einstaklinga sem þar eru skráðir")),
            qPrintable(box.text));
        QCOMPARE(box.title, QStringLiteral("Athugið"));
        QCOMPARE(box.buttons, (QStringList{"&Já", "Nei, skrá nýjan", "Hætta við"}));
        // Cancelling is the default, so a hasty Enter doesn't rename the addresses.
        QCOMPARE(box.defaultButton, QStringLiteral("Hætta við"));
        QCOMPARE(id, idAfter);
        QCOMPARE(name, nameAfter);
        // A save is followed by a reload of the list. In the request the nominative alone is new:
        // the other three case forms still read "Grundarhverfi" and "Grundarhverfis", because the
        // window doesn't derive them from the changed name.
        if (sent)
            expectSentAfterOpening(fx, QStringLiteral("30030"),
                                   {{Skra, "30030;Grundarhverfið;Grundarhverfi;Grundarhverfi;Grundarhverfis;"
                                           "Grundarhv.;;;3;162;0000;;"},
                                    {Lista, ListText}});
        else
            expectSentAfterOpening(fx, QStringLiteral("30030"), {});
    }

    // The same name, or a designator no address uses: no question.
    void saveWithoutQuestion_data()
    {
        QTest::addColumn<QString>("gata");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");

        // 30030 is used by 5 addresses, so this row shows that use alone doesn't raise the
        // question; the name must change as well. The next row has the reverse: a changed name
        // with no addresses to be affected.
        QTest::newRow("used, name kept") << "30030"
                                         << "Grundarhverfi"
                                         << "30030;Grundarhverfi;Grundarhverfi;Grundarhverfi;Grundarhverfis;"
                                            "Grundarhv.;;;3;162;0000;;";
        QTest::newRow("unused, renamed")
            << "30021"
            << "Esjubergskot"
            << "30021;Esjubergskot;Esjuberg;Esjubergi;Esjubergs;Esjuberg;;II;2;162;"
               "0000;;";
    }

    void saveWithoutQuestion()
    {
        QFETCH(QString, gata);
        QFETCH(QString, name);
        QFETCH(QString, sent);
        WindowFixture fx(kjalarnes() + on(Skra).row(gata));
        open(
            fx.answerer,
            [&](frmGotur& w) {
                // Read before the name is typed and put back afterwards, so that the expected
                // request can hold the loaded short name whatever typing the name did to it. For
                // 30021 that is "Esjuberg" beside the new "Esjubergskot".
                const QString shortName = w.txtStyttheiti->text();
                type(w.txtHeitinf, name);
                type(w.txtStyttheiti, shortName);
                click(w.cmdStadfesta);
            },
            gata);
        expectSentAfterOpening(fx, gata, {{Skra, sent}, {Lista, ListText}});
    }

    // Saving: the designator, then its explanation, then the list again.
    void save_data()
    {
        // The script is carried as text so that save() can append it to the text of the common
        // opening script.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QStringList>("sent"); // after opening on Hof
        QTest::addColumn<QString>("message");  // text|title of the box shown, if any
        QTest::addColumn<QString>("id");       // the identifier box and Gata afterwards

        // The fields in order: identifier (0 for a new designator), the four case forms, short
        // name, suffix, numeral, type, and then the place. Fields left empty keep their
        // semicolons, so the positions never shift.
        const QString holmur = QStringLiteral("833 0;Hólmur;Hólm;Hólmi;Hólms;Hólmur;;;2;162;0000;;");
        const QString reload = QStringLiteral("852 0000;03;0;");
        // The server gives the new identifier, 30040, in its answer to the save. The explanation
        // can be attached only after that, as its request has to name the designator.
        const ServerScript accepted =
            on(Skra).row(QStringLiteral("30040")) + on(Langur).status(0) + on(SkraSkyringu).status(0);

        // The 19 is the length of the explanation in characters: "Skipt úr landi Hofs" has 19,
        // with "ú" counted as one. The 1 before it marks the first piece; later pieces have 0, as
        // the long explanation below shows.
        QTest::newRow("new, with explanation")
            << accepted.text() << "Skipt úr landi Hofs"
            << QStringList{holmur, "787 1;19;Skipt úr landi Hofs;", "900 30040;312;", reload} << QString()
            << "30040";
        // An empty explanation sends neither 787 nor 900, although the script would accept both.
        QTest::newRow("new, without explanation")
            << accepted.text() << "" << QStringList{holmur, reload} << QString() << "30040";
        // Two pieces of 250 characters and the rest.
        QTest::newRow("long explanation") << accepted.text() << QString(520, u'a')
                                          << QStringList{holmur,
                                                         "787 1;250;" + QString(250, u'a'),
                                                         "787 0;250;" + QString(250, u'a'),
                                                         "787 0;20;" + QString(20, u'a'),
                                                         "900 30040;312;",
                                                         reload}
                                          << QString() << "30040";
        // The designator would get a partial text, or an earlier one.
        QTest::newRow("refused upload: no 900")
            << (on(Skra).row(QStringLiteral("30040")) + on(Langur).error(5)).text() << "Skipt úr landi Hofs"
            << QStringList{holmur, "787 1;19;Skipt úr landi Hofs;", reload} << " villa 5       |Villuskilaboð"
            << "30040";
        // The designator already exists on the server when attaching fails. The window therefore
        // keeps 30040, reports the failure and still reloads the list.
        QTest::newRow("explanation not attached")
            << (on(Skra).row(QStringLiteral("30040")) + on(Langur).status(0) + on(SkraSkyringu).status(3))
                   .text()
            << "Skipt úr landi Hofs"
            << QStringList{holmur, "787 1;19;Skipt úr landi Hofs;", "900 30040;312;", reload}
            << "Ekki tókst að skrá skýringu með staðvísi|" + forms::applicationTitle() << "30040";
        // Status 7 gives no identifier, so the explanation isn't sent and the box stays at 0. The
        // list is reloaded all the same, unlike after error 268 in the next row.
        QTest::newRow("not created") << on(Skra).status(7).text() << "Skipt úr landi Hofs"
                                     << QStringList{holmur, reload}
                                     << "Villa: 7stofna staðvísir|" + forms::applicationTitle() << "0";
        // The duplicate ends the save at once: no explanation, no reload. The 0000 and 03 in the
        // message are the same values that the reload request carries.
        QTest::newRow("268: the name exists")
            << on(Skra).error(268).text() << "Skipt úr landi Hofs" << QStringList{holmur}
            << "Villa staðvísir þegar til í byggð 0000-03, ekki er leyfilegt að tvískrá sama staðvísir innan "
               "byggðar.|Villa"
            << "0";
    }

    void save()
    {
        QFETCH(QString, script);
        QFETCH(QString, explanation);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        QFETCH(QString, id);
        WindowFixture fx(kjalarnes().text() + script);
        QString shownId, gata, shortName;
        open(fx.answerer, [&](frmGotur& w) {
            typeHolmur(w);
            w.fplysing->setPlainText(explanation);
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            click(w.cmdStadfesta);
            shownId = w.txtgotunumer->text();
            gata = w.Gata;
            shortName = w.txtStyttheiti->text();
        });
        // The first three requests belong to the opening and are skipped. Comparing the complete
        // rest checks the order too, and that nothing extra was sent.
        QCOMPARE(fx.server.requestLines().mid(3), sent);
        QCOMPARE(shownId, id);
        // After a failed save the identifier box shows 0 while Gata still holds 30010, the
        // designator the window was opened on. Gata moves to the new identifier only when the save
        // succeeded.
        QCOMPARE(gata, id == u"0" ? QStringLiteral("30010") : id);
        QCOMPARE(shortName, QStringLiteral("Hólmur"));
        if (message.isEmpty()) {
            QCOMPARE(fx.answerer.shown().size(), 1);
        } else {
            QCOMPARE(fx.answerer.shown().size(), 2);
            const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
            QCOMPARE(box.text + u'|' + box.title, message);
        }
    }

    // A ";" typed into any field stays inside it; the boxes show what was sent.
    void semicolonsStayInTheirFields()
    {
        // A semicolon separates the fields of a request, so one left in a value would shift those
        // after it. The first in a text becomes a space and the second a comma: "a;b;c" is sent as
        // "a b,c" and "Hól;mur" as "Hól mur". The explanation is treated the same way, and its
        // length, 5, is that of "x y,z".
        WindowFixture fx(kjalarnes() + on(Skra).row(QStringLiteral("30040")) + on(Langur).status(0) +
                         on(SkraSkyringu).status(0));
        QString nominative, explanation;
        open(fx.answerer, [&](frmGotur& w) {
            click(w.cmdnygata);
            w.cboTegund->setCurrentIndex(2);
            type(w.txtHeitinf, QStringLiteral("Hól;mur"));
            type(w.txtheititf, QStringLiteral("a;b;c"));
            type(w.txtVidskeyti, QStringLiteral("ytra;"));
            w.txtromvnr->setText(QStringLiteral("I;I"));
            type(w.txtStyttheiti, QStringLiteral("Hól;m"));
            w.fplysing->setPlainText(QStringLiteral("x;y;z"));
            click(w.cmdStadfesta);
            nominative = w.txtHeitinf->text();
            explanation = w.fplysing->toPlainText();
        });
        expectSentAfterOpening(fx, QStringLiteral("30010"),
                               {{Skra, "0;Hól mur;a b,c;;;Hól m;ytra ;I I;2;162;0000;;"},
                                {Langur, "1;5;x y,z;"},
                                {SkraSkyringu, "30040;312;"},
                                {Lista, ListText}});
        // The replaced text is put back into the boxes, so the user sees what was stored and not
        // what was typed.
        QCOMPARE(nominative, QStringLiteral("Hól mur"));
        QCOMPARE(explanation, QStringLiteral("x y,z"));
    }

    // After a save the saved designator's row is active; the fields keep
    // what they hold, and the new designator can be deleted.
    void savedRowActive()
    {
        WindowFixture fx(kjalarnes() + on(Skra).row(QStringLiteral("30021")));
        int active = 0;
        QString name;
        bool deleteOn = false;
        open(fx.answerer, [&](frmGotur& w) {
            // Row 3 holds 30021, the identifier the scripted save returns.
            w.hladaLinu(3);
            type(w.txtheititf, QStringLiteral("Esjubergskot"));
            click(w.cmdStadfesta);
            active = w.sprgotur->ActiveRow();
            name = w.txtheititf->text();
            deleteOn = w.cmdEyda->isEnabled();
        });
        // The reload fills the list anew, so the row has to be found again by the saved
        // identifier.
        QCOMPARE(active, 3);
        // The scripted list still has the old form "Esjuberg". Keeping "Esjubergskot" thus shows
        // that making the row active didn't load its fields over the user's.
        QCOMPARE(name, QStringLiteral("Esjubergskot"));
        QVERIFY(deleteOn);
    }

    // --- Deleting --------------------------------------------------------------------

    // The designator below takes the deleted one's place in the fields.
    void deleteRow3Of5()
    {
        WindowFixture fx(kjalarnes() + on(Eyda).status(0));
        int rows = 0;
        QString id, name;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                QVERIFY(w.cmdEyda->isEnabled());
                // Button texts are matched with their "&" shortcut mark, as the box holds them.
                fx.answerer.pushClick(QStringLiteral("&Já"));
                click(w.cmdEyda);
                rows = w.sprgotur->MaxRows();
                id = w.txtgotunumer->text();
                name = w.txtHeitinf->text();
            },
            QStringLiteral("30021"));
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
        QCOMPARE(box.text, QStringLiteral("Ertu viss um að þú viljir eyða Esjuberg"));
        QCOMPARE(box.title, QStringLiteral("Eyða götu"));
        QCOMPARE(box.defaultButton, QStringLiteral("&Nei"));
        // Five rows become four without a new list request. 30030 moves up into row 3 and is
        // loaded, which is why its count and its explanation are asked for after the deletion.
        QCOMPARE(rows, 4);
        QCOMPARE(id, QStringLiteral("30030"));
        QCOMPARE(name, QStringLiteral("Grundarhverfi"));
        expectSentAfterOpening(fx, QStringLiteral("30021"),
                               {{Eyda, "30021;"}, {Lista, single("30030")}, {Skyring, "30030;"}});
    }

    // Deleting the last row leaves the fields for a new designator.
    void deleteLastRow()
    {
        WindowFixture fx(kjalarnes() + on(Eyda).status(0));
        QString id;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                fx.answerer.pushClick(QStringLiteral("&Já"));
                click(w.cmdEyda);
                id = w.txtgotunumer->text();
            },
            QStringLiteral("30050"));
        // With no row below to load, the identifier becomes 0 as for a new designator, and the
        // deletion is the last request.
        QCOMPARE(id, QStringLiteral("0"));
        expectSentAfterOpening(fx, QStringLiteral("30050"), {{Eyda, "30050;"}});
    }

    void deleteRefused_data()
    {
        QTest::addColumn<QString>("gata");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sent");

        // In all three rows the designator must stay. They differ in where the deletion stops: at
        // the question, at the count after "Já", or at the server.
        QTest::newRow("answered Nei") << "30021"
                                      << "&Nei" << QString() << false;
        // Pressed while disabled (by code): the count refuses it.
        QTest::newRow("used by addresses")
            << "30030"
            << "&Já"
            << "Ekki hægt að eyða.  Þessi staðvísir er notaður af 5 staðföngum" << false;
        QTest::newRow("server refuses") << "30021"
                                        << "&Já"
                                        << "Villa: 7 eyða götu" << true;
    }

    void deleteRefused()
    {
        QFETCH(QString, gata);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(bool, sent);
        WindowFixture fx(kjalarnes() + on(Eyda).status(7));
        int rows = 0;
        QString id;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                fx.answerer.pushClick(answer);
                // A refusal is a second box after the question, so its answer is queued second and
                // its text is found at index 2.
                if (!message.isEmpty())
                    fx.answerer.pushClick(Ok);
                // The handler is called directly because a click on a disabled button does
                // nothing, and for 30030, used by 5 addresses, the button is disabled. This
                // reaches the handler's own check of the count.
                w.cmdEydaClick();
                rows = w.sprgotur->MaxRows();
                id = w.txtgotunumer->text();
            },
            gata);
        QCOMPARE(rows, 5);
        QCOMPARE(id, gata);
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().at(2).text, message);
        // Status 7 is scripted for every row, but the request may go out only where the server is
        // the one to refuse.
        expectSentAfterOpening(fx, gata, sent ? QList<Sent>{{Eyda, gata + u';'}} : QList<Sent>{});
    }

    // A designator not yet saved has nothing to delete: nothing is asked or sent.
    void deleteNewDesignator()
    {
        WindowFixture fx(kjalarnes({Hof, EsjubergII}));
        // Starts as true, so the test fails if the function below never runs.
        bool deleteOn = true;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                click(w.cmdnygata);
                deleteOn = w.cmdEyda->isEnabled();
                // Called past the disabled button to show that the handler itself stops at an
                // unsaved designator. It must not fall back on 30021, which was loaded before.
                w.cmdEydaClick();
            },
            QStringLiteral("30021"));
        QVERIFY(!deleteOn);
        QCOMPARE(fx.answerer.shown().size(), 1);
        expectSentAfterOpening(fx, QStringLiteral("30021"), {});
    }

    // The sample world's save, refusal and deletion of a designator.
    void sampleWorldSaveAndDelete()
    {
        // One window goes through the whole sequence, so each step starts from what the previous
        // one left: save Hólmur as 30040, delete it, then try to create a second Hof.
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) +
                         sampleScenario(QStringLiteral("designators.txt")));
        QString saved;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                typeHolmur(w);
                w.fplysing->setPlainText(QStringLiteral("Nýbýli"));
                click(w.cmdStadfesta);
                saved = w.txtgotunumer->text();
                fx.answerer.pushClick(QStringLiteral("&Já"));
                click(w.cmdEyda);
                click(w.cmdnygata);
                w.cboTegund->setCurrentIndex(2);
                // Only the nominative is typed, so the request checked at the end has three empty
                // case forms and a short name filled in as "Hof".
                type(w.txtHeitinf, QStringLiteral("Hof"));
                fx.answerer.pushClick(Ok);
                click(w.cmdStadfesta);
            },
            QStringLiteral("30010"));
        QCOMPARE(saved, QStringLiteral("30040"));
        // The opening, the question before deleting and the refusal of the duplicate. The first
        // save, though it had an explanation, showed no box.
        QCOMPARE(fx.answerer.shown().size(), 3);
        QVERIFY(fx.answerer.shown().at(2).text.startsWith(QStringLiteral("Villa staðvísir þegar til")));
        const QStringList sent = fx.server.requestLines();
        QVERIFY(sent.contains(QStringLiteral("838 30040;")));
        // The refused save is the last request, so here too the list isn't reloaded after a
        // duplicate.
        QCOMPARE(sent.last(), QStringLiteral("833 0;Hof;;;;Hof;;;2;162;0000;;"));
    }
};

// The tests use widgets, for which this macro sets up the application object. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFrmGoturChanges)
#include "tst_frmgoturchanges.moc"
