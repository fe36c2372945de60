#include "core/mainlink.h"
#include "core/modal.h"
#include "core/openers.h"
#include "core/windowregistry.h"
#include "records/frmBrFnum.h"
#include "support/connectedclient.h"
#include "support/dialoganswerer.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using records::frmBrFnum;

namespace {

const QString Ok = QStringLiteral("Í &lagi");
const QString Gamla = QStringLiteral("2012345");
const QString Landnr = QStringLiteral("100345");

// Types into a field as a user would, replacing what it held.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Key by key, also the letters that keyClicks cannot send.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clickReason(QListWidget* list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The window as the menu command opens it: the table's land number, then
// the current number, then shown modal with the user's actions.
int openWith(const QString& gamla, const std::function<void(frmBrFnum&)>& actions, DialogAnswerer& answerer)
{
    frmBrFnum& w = core::instance<frmBrFnum>();
    w.bLandnr = Landnr;
    w.txtGfnum->setText(gamla);
    answerer.push([&w, actions](QDialog&) { actions(w); });
    return core::execModal(w);
}

} // namespace

class TestFrmBrFnum : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { core::clearOpeners(); }

    // The number change request carries the reason as two digits and, for
    // reasons 0 to 2, the list's text in place of anything typed.
    void changeRequest_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("sent");

        QTest::newRow("reason 04 with explanation")
            << 4 << QStringLiteral("Flutt af landeign 100350")
            << QStringLiteral("100345;2012345;2012399;04;Flutt af landeign 100350;");
        QTest::newRow("reason 0 sends the list text")
            << 0 << QStringLiteral("hunsað") << QStringLiteral("100345;2012345;2012399;00;Nýbygging;");
        QTest::newRow("reason 1 sends the list text")
            << 1 << QString() << QStringLiteral("100345;2012345;2012399;01;Viðbygging;");
        QTest::newRow("reason 2 sends the list text")
            << 2 << QStringLiteral("x") << QStringLiteral("100345;2012345;2012399;02;Ofanábygging;");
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

        TestEnvironment env;
        ScriptedServer server;
        ConnectedClient client(server, env);
        QVERIFY(client.isOpen());
        QVERIFY(server.script(QStringLiteral("request 392 any\n  status 0\nrequest 391 any\n  status 0\n")));
        DialogAnswerer answerer;

        const int result = openWith(
            Gamla,
            [&](frmBrFnum& w) {
                if (reason >= 0)
                    clickReason(w.lstAstaeda, reason);
                type(w.txtSkyring, explanation);
                type(w.txtNfnum, QStringLiteral("2012399"));
                QTest::mouseClick(w.butStadfesta, Qt::LeftButton);
            },
            answerer);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(server.requestLines(),
                 (QStringList{QStringLiteral("392 2012345;"), QStringLiteral("391 ") + sent}));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // Every answer of the server to the change, and what the user sees.
    void changeResult_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("closed");

        QTest::newRow("0 changed") << QStringLiteral("status 0") << QString()
                                   << QStringLiteral("Færsla uppfærð") << true;
        QTest::newRow("78 exists") << QStringLiteral("status 78")
                                   << QStringLiteral("Fastanúmer 2012399 er þegar til!") << QString()
                                   << false;
        QTest::newRow("88 invalid") << QStringLiteral("status 88")
                                    << QStringLiteral("Fastanúmer 2012399 er ógilt!") << QString() << false;
        QTest::newRow("97 in another parcel's history")
            << QStringLiteral("status 97")
            << QStringLiteral("Fastanúmer 2012399 er til í sögu á öðru landnr!") << QString() << false;
        // This refusal names the current number, not the new one.
        QTest::newRow("98 in the register")
            << QStringLiteral("status 98") << QStringLiteral("Fastanúmer 2012345 er til í RB!") << QString()
            << false;
        // Anything else is a status message by its number (after the
        // sender's own report of the error code).
        QTest::newRow("other: status message")
            << QStringLiteral("error 121") << QStringLiteral("sqlvilla 121")
            << QStringLiteral("Vantar landnúmer") << false;
    }

    void changeResult()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, status);
        QFETCH(bool, closed);

        TestEnvironment env;
        ScriptedServer server;
        ConnectedClient client(server, env);
        QVERIFY(client.isOpen());
        QVERIFY(server.script(
            QStringLiteral("request 392 any\n  status 0\nrequest 391 any\n  %1\n").arg(answer)));
        DialogAnswerer answerer;
        int reloads = 0;
        core::setOpener(QStringLiteral("frmNyRein.FaMatseiningar"), [&] { ++reloads; });

        bool stayed = false;
        QString typed;
        openWith(
            Gamla,
            [&](frmBrFnum& w) {
                clickReason(w.lstAstaeda, 0);
                type(w.txtNfnum, QStringLiteral("2012399"));
                if (!message.isEmpty())
                    answerer.pushClick(Ok);
                QTest::mouseClick(w.butStadfesta, Qt::LeftButton);
                stayed = w.isVisible();
                typed = w.txtNfnum->text();
                if (stayed)
                    QTest::mouseClick(w.butTilBaka, Qt::LeftButton);
            },
            answerer);

        QCOMPARE(!stayed, closed);
        QCOMPARE(reloads, closed ? 1 : 0);
        if (!closed)
            QCOMPARE(typed, QStringLiteral("2012399")); // the input stays for another try
        if (!message.isEmpty()) {
            QCOMPARE(answerer.shown().size(), 2);
            QCOMPARE(answerer.shown().at(1).text, message);
            if (status.isEmpty())
                QCOMPARE(answerer.shown().at(1).icon, 1);
        } else {
            QCOMPARE(answerer.shown().size(), 1);
        }
        if (!status.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), status);
        QCOMPARE(answerer.unexpectedCount(), 0);
        // Unloaded either way: the next use starts from a fresh window.
        QVERIFY(!core::loadedInstance<frmBrFnum>());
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

        QTest::newRow("current number short") << QStringLiteral("201234") << 3 << QString() << QString()
                                              << QStringLiteral("Fastanúmer var vantar eða er rangt") << 1;
        QTest::newRow("reason 3 without explanation")
            << Gamla << 3 << QStringLiteral("   ") << QStringLiteral("2")
            << QStringLiteral("Það vantar nánari ástæðu!") << 4;
        QTest::newRow("new number short") << Gamla << 5 << QStringLiteral("Annað") << QStringLiteral("201239")
                                          << QStringLiteral("Fastanúmer vantar eða er rangt") << 1;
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

        TestEnvironment env;
        ScriptedServer server;
        ConnectedClient client(server, env);
        QVERIFY(client.isOpen());
        QVERIFY(server.script(QStringLiteral("request 392 any\n  status 0\nrequest 391 any\n  status 0\n")));
        DialogAnswerer answerer;

        openWith(
            gamla,
            [&](frmBrFnum& w) {
                clickReason(w.lstAstaeda, reason);
                type(w.txtSkyring, explanation);
                type(w.txtNfnum, nyja);
                answerer.pushClick(Ok);
                QTest::mouseClick(w.butStadfesta, Qt::LeftButton);
                QVERIFY(w.isVisible());
                QTest::mouseClick(w.butTilBaka, Qt::LeftButton);
            },
            answerer);
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().at(1).text, message);
        if (icon == 1)
            QCOMPARE(answerer.shown().at(1).icon, 1);
        else
            QVERIFY(answerer.shown().at(1).icon != 1);
        QVERIFY(!server.requestNumbers().contains(391));
    }

    // The stored reason preselects the list; only reasons above 2 bring
    // their explanation.
    void storedReason_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("explanation");

        QTest::newRow("reason 4 with explanation") << QStringLiteral("row 04;Flutt af landeign 100350") << 4
                                                   << QStringLiteral("Flutt af landeign 100350");
        QTest::newRow("reason 1 ignores the explanation") << QStringLiteral("row 1;texti") << 1 << QString();
        QTest::newRow("no row") << QStringLiteral("status 0") << -1 << QString();
        QTest::newRow("server error") << QStringLiteral("error 100") << -1 << QString();
        // A reason the list does not hold selects nothing.
        QTest::newRow("unknown reason") << QStringLiteral("row 09;x") << -1 << QString();
    }

    void storedReason()
    {
        QFETCH(QString, answer);
        QFETCH(int, selected);
        QFETCH(QString, explanation);

        TestEnvironment env;
        ScriptedServer server;
        ConnectedClient client(server, env);
        QVERIFY(client.isOpen());
        QVERIFY(server.script(QStringLiteral("request 392 \"2012345;\"\n  %1\n").arg(answer)));
        DialogAnswerer answerer;

        int shown = -2;
        QString text;
        openWith(
            Gamla,
            [&](frmBrFnum& w) {
                const auto items = w.lstAstaeda->selectedItems();
                shown = items.isEmpty() ? -1 : w.lstAstaeda->row(items.first());
                text = w.txtSkyring->text();
                QTest::mouseClick(w.butTilBaka, Qt::LeftButton);
            },
            answerer);
        QCOMPARE(shown, selected);
        QCOMPARE(text, explanation);
        QCOMPARE(server.requestLines(), QStringList{QStringLiteral("392 2012345;")});
    }

    // Coming back to the window after its own message must not read the
    // stored reason again over what the user chose.
    void choiceSurvivesMessages()
    {
        TestEnvironment env;
        ScriptedServer server;
        ConnectedClient client(server, env);
        QVERIFY(client.isOpen());
        QVERIFY(server.script(QStringLiteral("request 392 any\n  row 04;Flutt af landeign 100350\n"
                                             "request 391 any\n  status 78\n")));
        DialogAnswerer answerer;

        openWith(
            Gamla,
            [&](frmBrFnum& w) {
                clickReason(w.lstAstaeda, 5);
                type(w.txtSkyring, QStringLiteral("Skipt upp"));
                type(w.txtNfnum, QStringLiteral("2012399"));
                answerer.pushClick(Ok);
                QTest::mouseClick(w.butStadfesta, Qt::LeftButton);
                QCoreApplication::processEvents();
                QCOMPARE(w.lstAstaeda->row(w.lstAstaeda->selectedItems().value(0)), 5);
                QCOMPARE(w.txtSkyring->text(), QStringLiteral("Skipt upp"));
                QTest::mouseClick(w.butTilBaka, Qt::LeftButton);
            },
            answerer);
        QCOMPARE(server.requestNumbers(), (QList<int>{392, 391}));
    }
};

QTEST_MAIN(TestFrmBrFnum)
#include "tst_frmbrfnum.moc"
