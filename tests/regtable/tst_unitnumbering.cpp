// "&Nýtt matsnr." of the ownership parts: one part numbered, stored and
// given its reason through the delete dialog's formation mode; several
// parts numbered with one reason; what stops it; and the roads to both.

#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmFlokkar.h"
#include "properties/frmskyring.h"
#include "properties/reasonframe.h"
#include "properties/unitdeletion.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/unitnumbering.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein;

namespace {

// Stored parts of part 02 of L100350: 0103 and 0105 without a number, 0104
// numbered, and row 4's space `rymi4`.
QString table(const QString& rymi4 = QStringLiteral("0104"))
{
    const QString lina =
        QStringLiteral("  row %1\t02\t%2\t4011250\tMelavegur 5\t012\tÍbúð\t%3\t%4\tA\t1\t20,0\tm²\t50,0\t"
                       "0,0000\r0\n");
    return QStringLiteral("request 249 \"100350;02;\"\n") +
           lina.arg(QStringLiteral("2012410"), QStringLiteral("0101"), QStringLiteral("020101"),
                    QStringLiteral("F2012410")) +
           lina.arg(QStringLiteral("2012411"), QStringLiteral("0102"), QStringLiteral("020102"),
                    QStringLiteral("F2012411")) +
           lina.arg(QString(), QStringLiteral("0103"), QString(), QStringLiteral("0")) +
           lina.arg(QStringLiteral("2012412"), rymi4, QStringLiteral("02") + rymi4,
                    QStringLiteral("F2012412")) +
           lina.arg(QString(), QStringLiteral("0105"), QString(), QStringLiteral("0"));
}

// The requests that number, store and explain, in order.
QStringList numbering(const ScriptedServer& srv)
{
    return srv.requestLines().filter(QRegularExpression(QStringLiteral("^(166|616|595) ")));
}

// The sample user with the numbering right in the table of part 02 of
// L100350, on its ownership parts, with the real openers of the button and
// the dialogs.
struct OnTheParts : OnMelavegur5 {
    explicit OnTheParts(WindowFixture& fx)
    {
        regtable::registerUnitNumbering();
        properties::registerUnitDeletion();
        core::gbUthlMatsnr = true;
        w = open();
        if (!w)
            return;
        showActive(*w);
        w->tabLysing->setCurrentIndex(5);
        g = w->sprEignir;
        fx.server.clearReceived();
    }
    ~OnTheParts()
    {
        // The table is activated again once a dialog over it has closed:
        // that happens while this test's connection is still open.
        QCoreApplication::processEvents();
        core::gbUthlMatsnr = false;
    }
    OnTheParts(const OnTheParts&) = delete;
    OnTheParts& operator=(const OnTheParts&) = delete;

    // Rows `fyrsta` to `sidasta` selected as the user does: a click, then a
    // click with Shift on the last.
    void velja(int fyrsta, int sidasta)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(*g, fyrsta, 1));
        if (sidasta != fyrsta)
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(*g, sidasta, 1));
    }

    frmNyRein* w = nullptr;
    grid::SpreadGrid* g = nullptr;
};

} // namespace

class TestUnitNumbering : public QObject {
    Q_OBJECT
private slots:
    // One part: its number, the table's name number and its marking, the
    // part stored, the next row active and "Mynda fasteign" recording why.
    void oneRow()
    {
        WindowFixture fx(sampleWorld() + u'\n' + table());
        OnTheParts t(fx);
        QVERIFY(t.g);
        t.velja(3, 3);
        QVERIFY(t.w->butMatsnr->isEnabled());
        QString caption;
        QString notkun;
        QString numer;
        fx.answerer.push([&](QDialog& dlg) {
            auto& d = static_cast<properties::frmEydaFast&>(dlg);
            caption = d.windowTitle();
            notkun = d.txtMNotTexti->text();
            numer = d.txtPFnum->text();
            click(d.butSkyrr[1]);
        });
        click(t.w->butMatsnr);
        QCOMPARE(t.g->GetText(1, 3), QStringLiteral("2012383"));
        QCOMPARE(t.g->GetText(4, 3), QStringLiteral("4011250"));
        QCOMPARE(t.g->GetText(8, 3), QStringLiteral("020103"));
        const QStringList s = numbering(fx.server);
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0], QStringLiteral("166 4011250020103"));
        QVERIFY(s[1].startsWith(QStringLiteral("616 100350;02;2012383;02;0103;4011250;")));
        QCOMPARE(s[2], QStringLiteral("595 100350;2012383;N;0;Nýbygging;"));
        QCOMPARE(t.g->ActiveRow(), 4);
        QCOMPARE(t.g->ActiveCol(), 1);
        QCOMPARE(caption, QStringLiteral("Mynda fasteign"));
        QCOMPARE(notkun, QStringLiteral("Ný matseining"));
        QCOMPARE(numer, QStringLiteral("201-2383"));
    }

    // No number from the server: the user is told, the row stays as it was
    // and nothing is stored or asked.
    void oneRowWithoutANumber()
    {
        WindowFixture fx(sampleWorld() + u'\n' + table() + on(166).status(1).text());
        OnTheParts t(fx);
        QVERIFY(t.g);
        t.velja(3, 3);
        fx.answerer.pushClick(Ok);
        click(t.w->butMatsnr);
        QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Engu matseiningarnúmeri úthlutað"));
        QCOMPARE(numbering(fx.server), QStringList{"166 4011250020103"});
        QCOMPARE(t.g->GetText(1, 3), QString());
    }

    void severalRows_data()
    {
        QTest::addColumn<QString>("world");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("row3");
        QTest::addColumn<QString>("row5");

        const QString s3 = QStringLiteral("616 100350;02;2012383;");
        const QString s5 = QStringLiteral("616 100350;02;2012384;");
        QTest::newRow("extension for rows 3 and 5")
            << table() << 1 << ""
            << QStringList{"166 4011250020103", s3, "595 100350;2012383;N;1;Viðbygging;",
                           "166 4011250020105", s5, "595 100350;2012384;N;1;Viðbygging;"}
            << ""
            << "2012383"
            << "2012384";
        // The number is the unit's once given: its reason is recorded even
        // when the server refused to store the part.
        QTest::newRow("a refused store still explained")
            << table() + on(616).status(2).text() << 0 << ""
            << QStringList{"166 4011250020103", s3, "595 100350;2012383;N;0;Nýbygging;",
                           "166 4011250020105", s5, "595 100350;2012384;N;0;Nýbygging;"}
            << ""
            << "2012383"
            << "2012384";
        QTest::newRow("no number for the second")
            << table() + on(166, "4011250020105").status(1).text() << 0 << ""
            << QStringList{"166 4011250020103", s3, "595 100350;2012383;N;0;Nýbygging;", "166 4011250020105"}
            << "Matseiningarnúmeri ekki úthlutað fyrir 020105"
            << "2012383"
            << "";
        QTest::newRow("a refused reason stops the rest")
            << table() + on(595).status(1).text() << 0 << ""
            << QStringList{"166 4011250020103", s3, "595 100350;2012383;N;0;Nýbygging;"} << ""
            << "2012383"
            << "";
        QTest::newRow("back: nothing numbered") << table() << -1 << "" << QStringList{} << ""
                                                << ""
                                                << "";
    }

    // Rows 3 to 5 with one reason: each row without a number is numbered,
    // stored and explained in turn; the row already numbered is passed by.
    void severalRows()
    {
        QFETCH(QString, world);
        QFETCH(int, reason);
        QFETCH(QString, explanation);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        QFETCH(QString, row3);
        QFETCH(QString, row5);
        WindowFixture fx(sampleWorld() + u'\n' + world);
        OnTheParts t(fx);
        QVERIFY(t.g);
        t.velja(3, 5);
        QCOMPARE(t.g->SelBlockRow2(), 5);
        QString caption;
        fx.answerer.push([&](QDialog& dlg) {
            auto& d = static_cast<properties::frmskyring&>(dlg);
            caption = d.windowTitle();
            if (reason < 0) {
                click(d.butSkyrr[0]);
                return;
            }
            click(d.fraStofna->Option[reason]);
            type(d.fraStofna->txtNanar, explanation);
            click(d.butSkyrr[1]);
        });
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        click(t.w->butMatsnr);
        QCOMPARE(caption, QStringLiteral("mynda matseiningu"));
        QStringList s = numbering(fx.server);
        for (QString& l : s)
            if (l.startsWith(QLatin1String("616 ")))
                l = l.left(22);
        QCOMPARE(s, sent);
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().constLast().text, message);
        QCOMPARE(t.g->GetText(1, 3), row3);
        QCOMPARE(t.g->GetText(1, 4), QStringLiteral("2012412"));
        QCOMPARE(t.g->GetText(1, 5), row5);
    }

    // A selected row without a space: nothing numbered, no reason asked,
    // and the cursor on that row's space.
    void severalRowsWithoutASpace()
    {
        WindowFixture fx(sampleWorld() + u'\n' + table(QStringLiteral(" ")));
        OnTheParts t(fx);
        QVERIFY(t.g);
        t.velja(3, 5);
        click(t.w->butMatsnr);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Vantar eign (rýmisnúmer)"));
        QCOMPARE(t.g->ActiveRow(), 4);
        QCOMPARE(t.g->ActiveCol(), 3);
        QCOMPARE(numbering(fx.server), QStringList{});
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // Reason 5 needs its explanation: the reason dialog stays until it is
    // given or the user goes back.
    void otherWithoutAnExplanation()
    {
        WindowFixture fx(sampleWorld() + u'\n' + table());
        OnTheParts t(fx);
        QVERIFY(t.g);
        t.velja(3, 5);
        bool opinn = false;
        fx.answerer.push([&](QDialog& dlg) {
            auto& d = static_cast<properties::frmskyring&>(dlg);
            click(d.fraStofna->Option[5]);
            click(d.butSkyrr[1]);
            opinn = d.isVisible();
            click(d.butSkyrr[0]);
        });
        fx.answerer.pushClick(Ok);
        click(t.w->butMatsnr);
        QVERIFY(opinn);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Vantar nánari skýringu"));
        QCOMPARE(numbering(fx.server), QStringList{});
        QCOMPARE(t.w->gSkyring, QString());
    }

    // Enter in the explanation moves the focus to the first button shown,
    // marked as the keyboard marks it, and Enter there presses it: in
    // "Mynda fasteign" that is "Staðfesta"; in "mynda matseiningu" it is
    // "Til baka", and Tab goes on to its "Staðfesta".
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("last"); // rows 3 to `last` numbered
        QTest::addColumn<QList<int>>("keys"); // after Enter in the explanation
        QTest::addColumn<QString>("focused");  // the button Enter moved the focus to
        QTest::addColumn<QStringList>("reasons");
        const QString annad = QStringLiteral(";N;5;Frá L100345;");
        QTest::newRow("Mynda fasteign: Enter") << 3 << QList<int>{Qt::Key_Return} << "&Staðfesta"
                                                << QStringList{"595 100350;2012383" + annad};
        QTest::newRow("mynda matseiningu: Tab, Enter")
            << 5 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << "Til &baka"
            << QStringList{"595 100350;2012383" + annad, "595 100350;2012384" + annad};
        QTest::newRow("mynda matseiningu: Enter goes back")
            << 5 << QList<int>{Qt::Key_Return} << "Til &baka" << QStringList{};
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, last);
        QFETCH(QList<int>, keys);
        QFETCH(QString, focused);
        QFETCH(QStringList, reasons);
        WindowFixture fx(sampleWorld() + u'\n' + table());
        OnTheParts t(fx);
        QVERIFY(t.g);
        t.velja(3, last);
        QString focusedText;
        bool marked = false;
        fx.answerer.push([&](QDialog& d) {
            auto* a = d.findChild<properties::Astaedur*>(QStringLiteral("fraStofna"));
            QVERIFY(a);
            click(a->Option[5]);
            type(a->txtNanar, QStringLiteral("Frá L100345"));
            press(a->txtNanar, Qt::Key_Return);
            auto* button = qobject_cast<QPushButton*>(d.focusWidget());
            QVERIFY(button);
            focusedText = button->text();
            marked = d.testAttribute(Qt::WA_KeyboardFocusChange);
            for (int key : keys)
                press(d.focusWidget(), Qt::Key(key));
            QTRY_VERIFY(!d.isVisible());
        });
        click(t.w->butMatsnr);
        QCOMPARE(focusedText, focused);
        QVERIFY(marked);
        QCOMPARE(numbering(fx.server).filter(QRegularExpression(QStringLiteral("^595 "))), reasons);
    }

    void road_data()
    {
        QTest::addColumn<int>("first"); // the row clicked
        QTest::addColumn<int>("last");  // the row clicked with Shift; the button follows it
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("reason"); // as 595 sends it
        QTest::newRow("0103 alone, the delete dialog's formation mode") << 3 << 3 << "frmEydaFast"
                                                                        << "0;Nýbygging;";
        QTest::newRow("0105 up to 0103, one reason for the parts") << 4 << 3 << "frmskyring"
                                                                   << "1;Viðbygging;";
    }

    // The road: L100350's part 02, "&Skráning", "&Eignarhlutar", "&Reikna",
    // the new part 0103 (alone, or with 0105, numbered already, passed by)
    // and "&Nýtt matsnr.": its number from the sample world, stored, and
    // the reason recorded.
    void road()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, dialog);
        QFETCH(QString, reason);
        SampleClient client;
        frmNyRein* w = tableThroughMenus(client);
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        if (w->tabLysing->currentIndex() != 5)
            w->tabLysing->tabBar()->setCurrentIndex(5);
        click(w->Command3);
        grid::SpreadGrid& g = *w->sprEignir;
        QCOMPARE(g.GetText(3, 3), QStringLiteral("0103"));
        QCOMPARE(g.GetText(3, 4), QStringLiteral("0105"));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, first, 1));
        if (last != first)
            QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(g, last, 1));
        QVERIFY(w->butMatsnr->isEnabled());
        client.srv.clearReceived();
        QString shown;
        client.answerer.push([&](QDialog& dlg) {
            shown = dlg.objectName();
            saveScreenshot(*client.mat, QStringLiteral("unitnumbering-road-%1.png").arg(dialog));
            saveScreenshot(dlg, QStringLiteral("unitnumbering-reason-%1.png").arg(dialog));
            if (auto* several = qobject_cast<properties::frmskyring*>(&dlg)) {
                click(several->fraStofna->Option[1]);
                click(several->butSkyrr[1]);
            } else {
                click(static_cast<properties::frmEydaFast&>(dlg).butSkyrr[1]);
            }
        });
        // The new unit changes what the parcel's confirmation would do, so the
        // error search follows; it asks how the hand-over is classified.
        client.answerer.push([](QDialog& d) {
            auto& f = dynamic_cast<handover::frmFlokkar&>(d);
            QTreeWidgetItem* byg = f.hnutur(QStringLiteral("BYG"));
            QVERIFY(byg);
            f.Flokkview->setCurrentItem(byg);
            click(f.OKButton);
        });
        click(w->butMatsnr);
        QCOMPARE(shown, dialog);
        QCOMPARE(g.GetText(1, 3), QStringLiteral("2012383"));
        QCOMPARE(g.GetText(1, 4), QStringLiteral("2012412"));
        const QStringList s = numbering(client.srv);
        QVERIFY2(s.size() == 3, qPrintable(client.srv.requestLines().join(u'|')));
        QCOMPARE(s[0], QStringLiteral("166 4011250020103"));
        QVERIFY(s[1].startsWith(QStringLiteral("616 100350;02;2012383;")));
        QCOMPARE(s[2], QStringLiteral("595 100350;2012383;N;") + reason);
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestUnitNumbering)
#include "tst_unitnumbering.moc"
