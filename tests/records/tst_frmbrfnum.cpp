/*
 * Plays the user against scripted server answers in a window that replaces a current number with a
 * new one. A test builds a WindowFixture from its script and calls openWith, which loads the
 * window and queues the test's actions ahead of the modal call, so that they run while the window
 * is open. The actions choose a reason, type texts, press buttons and queue answers for the
 * message boxes they are about to raise. Afterwards the test compares the requests sent, the
 * dialogs shown or values copied out of the window.
 */
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "records/frmBrFnum.h"
#include "records/requests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using records::BreytaFastanumeri;
using records::frmBrFnum;
using records::SaekjaAstaeduFastanumers;

namespace {

const QString Gamla = QStringLiteral("2012345");
const QString Landnr = QStringLiteral("100345");

// Both requests answered without a word.
ServerScript accepted()
{
    return on(SaekjaAstaeduFastanumers).status(0) + on(BreytaFastanumeri).status(0);
}

// The window as the menu command opens it: the table's land number, then
// the current number, then shown modal with the user's actions.
int openWith(const QString& gamla, const std::function<void(frmBrFnum&)>& actions, DialogAnswerer& answerer)
{
    // The window is a shared instance that is unloaded once the modal call ends, as changeResult
    // verifies, so a caller copies what it needs from w inside its actions.
    frmBrFnum& w = forms::instance<frmBrFnum>();
    w.load(Landnr, gamla);
    // Queued before execModal because that call blocks until the window closes. The actions must
    // therefore close it themselves, by a successful change or with butTilBaka.
    answerer.push([&w, actions](QDialog&) { actions(w); });
    return forms::execModal(w);
}

} // namespace

// QFETCH finds a column of the matching _data slot by name and type, so a column and its variable
// must be renamed together.
class TestFrmBrFnum : public QObject {
    Q_OBJECT
private slots:
    // changeResult registers an opener that holds a reference to its local counter. Clearing the
    // openers after each row keeps it from being called once that counter is gone.
    void cleanup() { forms::clearOpeners(); }

    // The number change request carries the reason as two digits and, for
    // reasons 0 to 2, the list's text in place of anything typed.
    void changeRequest_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("sent");

        // The expected string holds land number, current number, new number, reason and
        // explanation, a semicolon closing each field: reason 4 becomes 04, and the typed text
        // follows unchanged.
        QTest::newRow("reason 04 with explanation")
            << 4 << QStringLiteral("Flutt af landeign 100350")
            << QStringLiteral("100345;2012345;2012399;04;Flutt af landeign 100350;");
        QTest::newRow("reason 0 sends the list text")
            << 0 << QStringLiteral("hunsað") << QStringLiteral("100345;2012345;2012399;00;Nýbygging;");
        QTest::newRow("reason 1 sends the list text")
            << 1 << QString() << QStringLiteral("100345;2012345;2012399;01;Viðbygging;");
        QTest::newRow("reason 2 sends the list text")
            << 2 << QStringLiteral("x") << QStringLiteral("100345;2012345;2012399;02;Ofanábygging;");
        // With -1 no list entry is clicked. The reason then goes out as -01 and the last field is
        // empty, so the typed text is dropped here as well.
        QTest::newRow("no reason") << -1 << QStringLiteral("hunsað")
                                   << QStringLiteral("100345;2012345;2012399;-01;;");
        // A semicolon typed into the explanation must not add a field.
        QTest::newRow("semicolon in explanation")
            << 5 << QStringLiteral("a;b;c") << QStringLiteral("100345;2012345;2012399;05;a b,c;");
    }

    void changeRequest()
    {
        QFETCH(int, reason);
        QFETCH(QString, explanation);
        QFETCH(QString, sent);

        WindowFixture fx(accepted());
        const int result = openWith(
            Gamla,
            [&](frmBrFnum& w) {
                if (reason >= 0)
                    click(w.lstAstaeda, reason);
                type(w.txtSkyring, explanation);
                type(w.txtNfnum, QStringLiteral("2012399"));
                click(w.butStadfesta);
            },
            fx.answerer);
        QCOMPARE(result, int(QDialog::Accepted));
        // The first request goes out when the window opens and asks for the stored reason by the
        // current number alone; the second comes from butStadfesta. In the semicolon row a;b;c
        // arrives as a b,c, which leaves the number of fields at five.
        fx.expectSent({{SaekjaAstaeduFastanumers, "2012345;"}, {BreytaFastanumeri, sent}});
    }

    // Every answer of the server to the change, and what the user sees.
    void changeResult_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("closed");

        // The one row that closes the window. Its empty message means no box is expected, and the
        // confirmation is looked for in the main window's status text instead.
        QTest::newRow("0 changed") << on(BreytaFastanumeri).status(0).text() << QString()
                                   << QStringLiteral("Færsla uppfærð") << true;
        QTest::newRow("78 exists") << on(BreytaFastanumeri).status(78).text()
                                   << QStringLiteral("Fastanúmer 2012399 er þegar til!") << QString()
                                   << false;
        QTest::newRow("88 invalid") << on(BreytaFastanumeri).status(88).text()
                                    << QStringLiteral("Fastanúmer 2012399 er ógilt!") << QString() << false;
        QTest::newRow("97 in another parcel's history")
            << on(BreytaFastanumeri).status(97).text()
            << QStringLiteral("Fastanúmer 2012399 er til í sögu á öðru landnr!") << QString() << false;
        // This refusal names the current number, not the new one.
        QTest::newRow("98 in the register")
            << on(BreytaFastanumeri).status(98).text() << QStringLiteral("Fastanúmer 2012345 er til í RB!")
            << QString() << false;
        // Anything else is a status message by its number (after the
        // sender's own report of the error code).
        QTest::newRow("other: status message")
            << on(BreytaFastanumeri).error(121).text() << QStringLiteral("sqlvilla 121")
            << QStringLiteral("Vantar landnúmer") << false;
    }

    void changeResult()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, status);
        QFETCH(bool, closed);

        WindowFixture fx(on(SaekjaAstaeduFastanumers).status(0) + answer);
        int reloads = 0;
        // Counts how often the opener is asked to reload: once after a change, not at all after a
        // refusal.
        forms::setOpener(forms::keys::frmNyRein_FaMatseiningar, [&] { ++reloads; });

        bool stayed = false;
        QString typed;
        openWith(
            Gamla,
            [&](frmBrFnum& w) {
                click(w.lstAstaeda, 0);
                type(w.txtNfnum, QStringLiteral("2012399"));
                // The box is modal and opens inside the click on butStadfesta, so its answer has
                // to be queued first. Rows without a message queue nothing, as no box would use
                // it.
                if (!message.isEmpty())
                    fx.answerer.pushClick(Ok);
                click(w.butStadfesta);
                stayed = w.isVisible();
                typed = w.txtNfnum->text();
                if (stayed)
                    click(w.butTilBaka);
            },
            fx.answerer);

        QCOMPARE(!stayed, closed);
        QCOMPARE(reloads, closed ? 1 : 0);
        if (!closed)
            QCOMPARE(typed, QStringLiteral("2012399")); // the input stays for another try
        // Entry 0 is the window itself and entry 1 the message box, so a refusal gives two entries
        // and a success one.
        const auto& shown = fx.answerer.shown();
        if (!message.isEmpty()) {
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown.at(1).text, message);
            if (status.isEmpty())
                QCOMPARE(shown.at(1).icon, 1);
        } else {
            QCOMPARE(shown.size(), 1);
        }
        if (!status.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), status);
        // Unloaded either way: the next use starts from a fresh window.
        QVERIFY(!forms::loadedInstance<frmBrFnum>());
    }

    // The checks before anything is sent, in their order.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("gamla");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("nyja");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");

        // This row also lacks an explanation for reason 3 and a new number, so it would fail later
        // checks too. Getting the message about the current number proves that check comes first.
        QTest::newRow("current number short") << QStringLiteral("201234") << 3 << QString() << QString()
                                              << QStringLiteral("Fastanúmer var vantar eða er rangt") << 1;
        // Three blanks count as no explanation. The new number 2 is too short as well, which shows
        // that the explanation is checked before the new number.
        QTest::newRow("reason 3 without explanation")
            << Gamla << 3 << QStringLiteral("   ") << QStringLiteral("2")
            << QStringLiteral("Það vantar nánari ástæðu!") << 4;
        QTest::newRow("new number short") << Gamla << 5 << QStringLiteral("Annað") << QStringLiteral("201239")
                                          << QStringLiteral("Fastanúmer vantar eða er rangt") << 1;
        // Gamla has seven digits and so passes the length check that refuses 201239 above; the
        // comparison with the current number is what stops it.
        QTest::newRow("same number") << Gamla << 0 << QString() << Gamla
                                     << QStringLiteral("Fastanúmer það sama") << 1;
    }

    void refusedBeforeSending()
    {
        QFETCH(QString, gamla);
        QFETCH(int, reason);
        QFETCH(QString, explanation);
        QFETCH(QString, nyja);
        QFETCH(QString, message);
        QFETCH(int, icon);

        WindowFixture fx(accepted());
        openWith(
            gamla,
            [&](frmBrFnum& w) {
                click(w.lstAstaeda, reason);
                type(w.txtSkyring, explanation);
                type(w.txtNfnum, nyja);
                fx.answerer.pushClick(Ok);
                click(w.butStadfesta);
                QVERIFY(w.isVisible());
                click(w.butTilBaka);
            },
            fx.answerer);
        const auto& shown = fx.answerer.shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).text, message);
        // Only icon 1 is compared exactly; the 4 in the data stands for any icon other than 1.
        if (icon == 1)
            QCOMPARE(shown.at(1).icon, 1);
        else
            QVERIFY(shown.at(1).icon != 1);
        // The lookup on opening goes out even for the short current number, while no change
        // request follows, although the script holds an answer for one.
        fx.expectSent({{SaekjaAstaeduFastanumers, gamla + ';'}});
    }

    // The stored reason preselects the list; only reasons above 2 bring
    // their explanation.
    void storedReason_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("explanation");

        const auto reply = [] { return on(SaekjaAstaeduFastanumers, QStringLiteral("2012345;")); };
        QTest::newRow("reason 4 with explanation") << reply().row("04;Flutt af landeign 100350").text() << 4
                                                   << QStringLiteral("Flutt af landeign 100350");
        QTest::newRow("reason 1 ignores the explanation") << reply().row("1;texti").text() << 1 << QString();
        QTest::newRow("no row") << reply().status(0).text() << -1 << QString();
        QTest::newRow("server error") << reply().error(100).text() << -1 << QString();
        // A reason the list does not hold selects nothing.
        QTest::newRow("unknown reason") << reply().row("09;x").text() << -1 << QString();
    }

    void storedReason()
    {
        QFETCH(QString, answer);
        QFETCH(int, selected);
        QFETCH(QString, explanation);

        WindowFixture fx(answer);
        // Neither a list entry nor the -1 for no selection, so the comparison fails if the actions
        // did not run.
        int shown = -2;
        QString text;
        openWith(
            Gamla,
            [&](frmBrFnum& w) {
                const auto items = w.lstAstaeda->selectedItems();
                shown = items.isEmpty() ? -1 : w.lstAstaeda->row(items.first());
                text = w.txtSkyring->text();
                click(w.butTilBaka);
            },
            fx.answerer);
        QCOMPARE(shown, selected);
        QCOMPARE(text, explanation);
        fx.expectSent({{SaekjaAstaeduFastanumers, "2012345;"}});
    }

    // Coming back to the window after its own message must not read the
    // stored reason again over what the user chose.
    void choiceSurvivesMessages()
    {
        // The stored reason 4 differs from the 5 chosen below, so a second read would be noticed.
        // Answer 78 refuses the change and keeps the window open for the checks.
        WindowFixture fx(on(SaekjaAstaeduFastanumers).row("04;Flutt af landeign 100350") +
                         on(BreytaFastanumeri).status(78));
        openWith(
            Gamla,
            [&](frmBrFnum& w) {
                click(w.lstAstaeda, 5);
                type(w.txtSkyring, QStringLiteral("Skipt upp"));
                type(w.txtNfnum, QStringLiteral("2012399"));
                fx.answerer.pushClick(Ok);
                click(w.butStadfesta);
                // Delivers events still waiting after the box has closed, such as the window's
                // activation, so that a reload triggered by them would happen before the checks.
                QCoreApplication::processEvents();
                // With nothing selected, value(0) is null and row gives -1, so the comparison
                // fails without a crash.
                QCOMPARE(w.lstAstaeda->row(w.lstAstaeda->selectedItems().value(0)), 5);
                QCOMPARE(w.txtSkyring->text(), QStringLiteral("Skipt upp"));
                click(w.butTilBaka);
            },
            fx.answerer);
        fx.expectSent({{SaekjaAstaeduFastanumers, "2012345;"},
                       {BreytaFastanumeri, "100345;2012345;2012399;05;Skipt upp;"}});
    }
};

QTEST_MAIN(TestFrmBrFnum)
#include "tst_frmbrfnum.moc"
