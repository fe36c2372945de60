// The registration table's commands on the whole valuation part: the
// settlement computed and shown, the last one shown, the property list and
// the structures register; and the road to them through the real menus.

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "properties/frmFasteignir.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"
#include "valuation/frmUppgj.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein;

namespace {

// Button captions go to pushClick with their mnemonic ampersand.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");
// Zero-based index in tabLysing of the page with the ownership parts, used for both the tab widget
// and its tab bar.
constexpr int SidaEignir = 5;

// Request lines in the order the server got them, without the two 109 lines, so the expected lists
// hold only what the command itself sends. Order and repeats still count in the comparison.
QStringList sent(const ScriptedServer& srv)
{
    QStringList s = srv.requestLines();
    s.removeAll(QStringLiteral("109 0"));
    s.removeAll(QStringLiteral("109 1"));
    return s;
}

QStringList texts(const grid::ListView& list)
{
    // Items are numbered from 1, so the loop runs up to and including Count().
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Text();
    return out;
}

// The sample user in the table of part 02 of L100350, on its ownership parts.
struct OnTheParts : OnMelavegur5 {
    // The property list is registered and the global flag set before open(). If open() gives no
    // window, w stays null and the page is never selected, so each test checks w before using it.
    explicit OnTheParts(WindowFixture& fx)
    {
        properties::registerPropertyList();
        core::gbUthlMatsnr = true;
        w = open();
        if (!w)
            return;
        showActive(*w);
        w->tabLysing->setCurrentIndex(SidaEignir);
        // Drops what opening the table and changing the page sent, so a test starts from an empty
        // request list.
        fx.server.clearReceived();
    }

    frmNyRein* w = nullptr;
};

// Closes the settlement window when it shows, keeping its first line's property.
void closeSettlement(DialogAnswerer& answerer, QString& first)
{
    // The answer is only queued here and runs later, when the dialog shows, so `first` must
    // outlive that click. The cast is unchecked: the next dialog has to be the settlement window.
    // Its cell is read before reject() closes it.
    answerer.push([&first](QDialog& d) {
        auto& u = static_cast<valuation::frmUppgj&>(d);
        first = u.sprSkoda->GetText(valuation::frmUppgj::colMatsnr, 1);
        d.reject();
    });
}

} // namespace

class TestRegtableCommands : public QObject {
    Q_OBJECT
private slots:
    // "&Uppgjör": 515 for the part, then its settlement read and shown and
    // the status line; a refusal shows its code and nothing more.
    // "Sk&oða" computes nothing.
    void settlement_data()
    {
        // A status other than 0 for 515 ends the chain: status 3 leaves one request, while status
        // 0 goes on to 790 and 271. The viewed row starts at 790 and leaves the status line empty.
        QTest::addColumn<bool>("compute");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("computed") << true << 0
                                  << QStringList{"515 100350;02;M;", "790 100350;02;M;", "271 100350;02;M;"}
                                  << QStringLiteral("Uppgjöri lokið");
        QTest::newRow("refused") << true << 3 << QStringList{"515 100350;02;M;"} << QString();
        QTest::newRow("viewed") << false << 0 << QStringList{"790 100350;02;M;", "271 100350;02;M;"}
                                << QString();
    }
    void settlement()
    {
        QFETCH(bool, compute);
        QFETCH(int, status);
        QFETCH(QStringList, requests);
        QFETCH(QString, statusLine);
        WindowFixture fx(sampleWorld() + QString(on(515, "100350;02;M;").status(status)));
        WithMat m;
        OnTheParts t(fx);
        QVERIFY(t.w);
        // Both settlement buttons are checked as enabled only after this click. What it sends is
        // cleared below, so it doesn't count among the expected requests.
        click(t.w->Command3);
        QVERIFY(t.w->butUppgj->isEnabled() && t.w->butSkoda->isEnabled());
        fx.server.clearReceived();
        // Empties the status line first, since two of the rows expect it to be still empty
        // afterwards.
        core::SetjaSkilabod(QString());
        QString first;
        // The answer must be queued before the click, because the click doesn't return until the
        // dialog is closed. Status 0 brings the settlement window, any other status a message box.
        if (status == 0)
            closeSettlement(fx.answerer, first);
        else
            fx.answerer.pushClick(No);
        click(compute ? t.w->butUppgj : t.w->butSkoda);
        QCOMPARE(sent(fx.server), requests);
        QCOMPARE(core::mainWindowLink().statusText(), statusLine);
        // `first` is filled only if the settlement window really opened, so this also proves that
        // it was shown. In the refused case the 3 at the end of the message is the scripted
        // status.
        if (status == 0)
            QCOMPARE(first, QStringLiteral("2012381"));
        else
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Villa í uppgjöri, 3"));
    }

    // "Senda í mannvirkjaskrá": the pending 308 listed, the question, and
    // 722 only on yes.
    void structuresRegister_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("yes") << Yes << QStringList{"721 100350;02;", "722 100350;02;308;"};
        QTest::newRow("no") << No << QStringList{"721 100350;02;"};
    }
    void structuresRegister()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, requests);
        WindowFixture fx(sampleWorld());
        WithMat m;
        OnTheParts t(fx);
        QVERIFY(t.w);
        QVERIFY(t.w->cmdAnddyri->isEnabled());
        // Answers are used in the order they are queued: OK closes the listing of what is pending,
        // then the row's answer goes to the question.
        fx.answerer.pushClick(QStringLiteral("OK"));
        fx.answerer.pushClick(answer);
        click(t.w->cmdAnddyri);
        QCOMPARE(sent(fx.server), requests);
        const auto& shown = fx.answerer.shown();
        // Guards the index size() - 2 below. Counting from the end keeps the check on the last two
        // boxes, whatever was shown before them.
        QVERIFY(shown.size() >= 2);
        QVERIFY(
            shown.at(shown.size() - 2).text.contains(QStringLiteral("Nýtt mannvirki sent í mannvirkjaskrá")));
        QCOMPARE(shown.last().text, QStringLiteral("Senda nýtt mannvirki í mannvirkjaskrá"));
        QCOMPARE(shown.last().title, QStringLiteral("Skráning mannvirkis"));
    }

    // From the working parcels to the table of part 02 of L100350: its
    // "Fasteignir" lists the part's properties, "&Uppgjör" after "&Reikna"
    // computes and shows the settlement.
    void road()
    {
        SampleClient client;
        frmNyRein* w = tableThroughMenus(client);
        QVERIFY(w);
        // Goes through the tab bar, then waits for the button to become visible before it is
        // clicked further down.
        w->tabLysing->tabBar()->setCurrentIndex(SidaEignir);
        QTRY_VERIFY(w->buttVott->isVisible());

        QStringList listed;
        bool held = false;
        // Everything about the property window is read while it is open: its lines, and whether
        // the global action window pointer is this very dialog. The window's own button then
        // closes it, which lets the click on buttVott return.
        client.answerer.push([&](QDialog& d) {
            auto& p = static_cast<properties::frmFasteignir&>(d);
            listed = texts(*p.lstvFasteignir());
            held = grid::gAdgerdargluggi == &p;
            saveScreenshot(*client.mat, QStringLiteral("regtable-properties-road.png"));
            click(p.cmdtilbaka);
        });
        click(w->buttVott);
        QCOMPARE(listed, (QStringList{"F2012381", "F2012382"}));
        QVERIFY(held);

        // The settlement button is checked as enabled after this click, as in settlement().
        click(w->Command3);
        QVERIFY(w->butUppgj->isEnabled());
        QString first;
        client.answerer.push([&](QDialog& d) {
            auto& u = static_cast<valuation::frmUppgj&>(d);
            first = u.sprSkoda->GetText(valuation::frmUppgj::colMatsnr, 1);
            saveScreenshot(u, QStringLiteral("regtable-settlement-road.png"));
            d.reject();
        });
        click(w->butUppgj);
        QCOMPARE(first, QStringLiteral("2012381"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Uppgjöri lokið"));
    }
};

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TestRegtableCommands)
#include "tst_regtablecommands.moc"
