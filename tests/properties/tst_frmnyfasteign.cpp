// The property dialog: opened from a property card to change the record,
// the classification note, storing the record inside a transaction with
// its failures, and the class field's checks and tree.

#include "app/registerwindows.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "properties/frmNyFasteign.h"
#include "properties/propertycard.h"
#include "properties/propertydialog.h"
#include "records/codelists.h"
#include "records/frmist120.h"
#include "search/frmLHeiti.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using properties::frmNyFasteign;

namespace {

// The reply row for property 2012345, split at each ";". storeFromCard() expects its parts again
// in the dialog and in the stored record: 2012345, the class 1100, the text, 4011234, the 1 and
// F2012345. A value changed here must be changed there too.
const QString Card = QStringLiteral(
    "F;2012345;Melavegur 3, íbúð 0101;Reykjavíkurborg;61500000;148,2;46800000;5500000;1;1100;Einbýlishús við "
    "sjó;010101;;4011234;1;F2012345");

// Two rows answer the card's request. The land number 100345, second in the record stored by
// storeFromCard(), occurs only in the "L" row, so that row is needed although the tests never look
// at it on the card.
ServerScript card535()
{
    return on(535, QStringLiteral("2012345;"))
        .row(Card)
        .row(QStringLiteral("L;100345;Íbúðarhúsalóð;812,0 m²;Lóð;L100345"));
}

// Fills the shared class list with just enough to reach each outcome in classField(). 1000 and
// 1150 both carry 0 but only 1000 is refused, 2000 carries 1 and is accepted, and 1199 is left out
// on purpose.
void classes()
{
    struct Flokkur {
        const char16_t* kodi;
        const char16_t* heiti;
        // What a chosen class puts into the text field, kept different from heiti so that a mix-up
        // shows: 1300 gives "1300:Fjölbýlishús" in the class field and "Fjölbýli" in the text.
        const char16_t* birt;
        qint16 leyfd;
    };
    static const Flokkur listi[] = {{u"1000", u"Íbúðarhúsnæði", u"Íbúðarhúsnæði", 0},
                                    {u"1100", u"Einbýlishús", u"Einbýli", 1},
                                    {u"1150", u"Gamalt einbýli", u"Eldra einbýli", 0},
                                    {u"1300", u"Fjölbýlishús", u"Fjölbýli", 1},
                                    {u"2000", u"Atvinnuhúsnæði", u"Atvinnuhúsnæði", 1}};
    // The list is global, so it is emptied first; a second call then starts afresh instead of
    // adding the same keys again.
    records::gIst120col.clear();
    for (const Flokkur& f : listi) {
        auto e = std::make_unique<records::clsist120>();
        e->ist120 = QString::fromUtf16(f.kodi);
        e->Heiti = QString::fromUtf16(f.heiti);
        e->birtheiti = QString::fromUtf16(f.birt);
        e->leyfd = f.leyfd;
        // The key is built before the entry is moved, because e may no longer be read afterwards.
        // The tree finds its nodes by the same form, "K1300" for class 1300.
        const QString lykill = QStringLiteral("K") + e->ist120;
        records::gIst120col.Add(std::move(e), lykill);
    }
}

// The card of F2012345 loaded; its "Breyta &fasteign" runs `act` on the dialog.
void changeFromCard(WindowFixture& fx, const std::function<void(frmNyFasteign&)>& act)
{
    core::gNotandanumer = 312;
    classes();
    app::registerAllWindows();
    properties::FrmFasteign kort;
    kort.fasteignnr = QStringLiteral("2012345");
    kort.Form_Load();
    QVERIFY(kort.saekjaGognin());
    kort.show();
    // Queued before the click, since the dialog is modal and the click returns only once it has
    // closed. A failed QVERIFY in here leaves just this lambda, so act does not run and the
    // caller's captured values keep their starting state.
    fx.answerer.push([&](QDialog& d) {
        auto* b = qobject_cast<frmNyFasteign*>(&d);
        QVERIFY(b);
        QApplication::setActiveWindow(b);
        act(*b);
    });
    // A disabled button would swallow the click and no dialog would open, so this is checked first
    // to make the failure point at the button.
    QVERIFY(kort.cmdbreyta->isEnabled());
    click(kort.cmdbreyta);
}

// A dialog filled as a caller fills it, shown but not modal.
std::unique_ptr<frmNyFasteign> filled(const QString& tag = QStringLiteral("2012345"))
{
    // The classes go in before the dialog exists, so that the class given below can be looked up.
    // noProperty() and classificationNote() use the result without calling show(), which keeps
    // activation from sending request 802 on its own.
    classes();
    auto d = std::make_unique<frmNyFasteign>();
    // Designated initialisers must follow the order in which the members are declared. The land
    // number, name number and status given here come back in the record that
    // newNameAndSeparators() expects, apart from the name number, which it replaces.
    d->fylla({.Fasteignist120 = QStringLiteral("1100: Einbýlishús"),
              .FasteignBreyta = true,
              .caption = QStringLiteral("Breyta fasteign"),
              .okCaption = QStringLiteral("Staðfesta"),
              .upprunaTag = tag,
              .upprunaTexti = QStringLiteral("F2012345"),
              .txtflokkun = QStringLiteral("Einbýlishús"),
              .FasteignHeinum = QStringLiteral("4011234"),
              .FasteignLandnr = QStringLiteral("100345"),
              .FasteignStada = 1});
    return d;
}

// Hands the widget a focus-out event directly without moving the real focus, so the same field can
// be left several times in a row. sendEvent handles it before returning, and the outcome can be
// compared at once.
void leave(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Each test declares its WindowFixture before the dialog. Locals are destroyed in reverse order,
// so the dialog goes first, while the scripted server is still there.
class TestFrmNyFasteign : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this after every test and every data row, failed ones included. Without it the
    // officers flag, the user number and the class list would carry over into the next row.
    void cleanup()
    {
        core::resetUserState();
        records::gIst120col.clear();
    }

    // The card's record in the dialog; an empty marking stored as three
    // blanks in one transaction; the card read again after the dialog
    // closes, whether it stored or not.
    void storeFromCard_data()
    {
        QTest::addColumn<bool>("store");
        QTest::newRow("stored") << true;
        QTest::newRow("cancelled") << false;
    }
    void storeFromCard()
    {
        QFETCH(bool, store);
        WindowFixture fx(card535() + on(802).status(0) + on(501).status(0) + on(541).status(0) +
                         on(502).status(0));
        QString caption, ok, shown, tag, klass, text, status;
        bool closed = false;
        // Values are copied out while the dialog is open and compared after it has closed, where a
        // failed check ends the test itself and not just the handler.
        changeFromCard(fx, [&](frmNyFasteign& d) {
            caption = d.windowTitle();
            ok = d.OKButton->text();
            shown = d.lbluppruni->text();
            // The label shows the number as people read it, F2012345, while its tag holds the
            // plain 2012345 that the requests carry.
            tag = forms::windowTag(d.lbluppruni);
            klass = d.txtist120->text();
            text = d.txtflokkun->text();
            status = d.cobstada->currentText();
            d.txtmerking->clear();
            click(store ? d.OKButton : d.CancelButton);
            closed = !d.isVisible();
        });
        QCOMPARE(caption, QStringLiteral("Breyta fasteign"));
        QCOMPARE(ok, QStringLiteral("Staðfesta"));
        QCOMPARE(shown, QStringLiteral("F2012345"));
        QCOMPARE(tag, QStringLiteral("2012345"));
        QCOMPARE(klass, QStringLiteral("1100:Einbýlishús"));
        QCOMPARE(text, QStringLiteral("Einbýlishús við sjó"));
        QCOMPARE(status, QStringLiteral("Virk"));
        QVERIFY(closed);
        // Request 802 comes from opening the dialog, so both cases have it. Storing adds 501 to
        // begin, 541 with the record and 502 to commit. The class goes out as its bare code, 1100,
        // although the field shows "1100:Einbýlishús".
        if (store)
            fx.expectSent(
                {{535, QStringLiteral("2012345;")},
                 {802, QStringLiteral("2012345;")},
                 {501, QString()},
                 {541, QStringLiteral("2012345;100345;4011234;2012345;   ;1100;Einbýlishús við sjó;1; ;")},
                 {502, QString()},
                 {535, QStringLiteral("2012345;")}});
        else
            fx.expectSent({{535, QStringLiteral("2012345;")},
                           {802, QStringLiteral("2012345;")},
                           {535, QStringLiteral("2012345;")}});
    }

    // A record the server does not take, or a commit it refuses, is rolled
    // back and told with the error code; the dialog stays open for another try.
    void storeRefused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("sent");
        // The record fails, so no commit is tried and 503 rolls back straight after 541.
        QTest::newRow("record refused")
            << QString(on(541).error(239) + on(502).status(0)) << QList<int>{501, 541, 503};
        // Here the record is taken and the commit itself fails, so 503 has to follow 502.
        QTest::newRow("commit refused")
            << QString(on(541).status(0) + on(502).error(239)) << QList<int>{501, 541, 502, 503};
    }
    void storeRefused()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, sent);
        WindowFixture fx(QString(on(802).status(0) + on(501).status(0) + on(503).status(0)) + script);
        auto d = filled();
        d->show();
        QApplication::setActiveWindow(d.get());
        // Lets showing and activation finish, with their request 802, so that the log cleared next
        // holds nothing but what the OK button causes.
        QApplication::processEvents();
        fx.server.clearReceived();
        d->txtmerking->setText(QStringLiteral("0101"));
        // The request sender tells the server's code first, then the dialog.
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        click(d->OKButton);
        QVERIFY(d->isVisible());
        // The last message is the dialog's own. It ends with the server's code, 239 as scripted,
        // and the blanks after it are part of the text compared.
        QCOMPARE(fx.answerer.shown().constLast().text,
                 QStringLiteral("Tókst ekki að breyta/búa til fasteign 239     "));
        // Nothing else reaches the server while the record is being stored.
        QList<int> numbers;
        for (const auto& s : fx.server.received())
            numbers << s.number;
        // Only the start of the log is compared, three or four numbers depending on the row. A
        // request slipped in between fails the test, while anything sent after the rollback does
        // not matter.
        QCOMPARE(numbers.mid(0, sent.size()), sent);
        QCOMPARE(d->txtmerking->text(), QStringLiteral("0101"));
    }

    // A name chosen with "&Breyta heiti" is stored as the name number and
    // shown; a ";" typed into the marking or the text cannot split the record.
    void newNameAndSeparators()
    {
        // The name list is asked for with the land number, 100345. The second row, index 1 in the
        // list, is the one picked, so a dialog that kept the old name or took the first row would
        // still send 4011234.
        WindowFixture fx(on(802).status(0) + on(501).status(0) + on(541).status(0) + on(502).status(0) +
                         on(648, QStringLiteral("100345;1;"))
                             .row(QStringLiteral("Melavegur 3;4011234"))
                             .row(QStringLiteral("Melavegur 3a;4011240")));
        auto d = filled();
        d->show();
        QApplication::setActiveWindow(d.get());
        QApplication::processEvents();
        fx.answerer.push([](QDialog& v) {
            auto* val = qobject_cast<search::frmLHeiti*>(&v);
            QVERIFY(val);
            doubleClick(val->lstHeiti, 1);
        });
        click(d->cmdheiti);
        QCOMPARE(d->lblheiti->text(), QStringLiteral("Melavegur 3a"));
        d->txtmerking->setText(QStringLiteral("0101;A"));
        d->txtflokkun->setText(QStringLiteral("Einbýli; við sjó"));
        fx.server.clearReceived();
        click(d->OKButton);
        // Each ";" becomes a blank: "0101;A" goes out as "0101 A", and "Einbýli; við sjó" gets two
        // blanks because one already followed the separator. The record keeps its number of
        // fields.
        fx.expectSent({{501, QString()},
                       {541, QStringLiteral("2012345;100345;4011240;2012345;0101 A;1100;Einbýli  við sjó;1; ;")},
                       {502, QString()}});
    }

    // Esc from a field closes the dialog as "Hætta við" does, storing
    // nothing; no letter presses two of its buttons.
    void escapeAndMnemonics_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("marking") << "txtmerking";
        QTest::newRow("classification text") << "txtflokkun";
    }
    void escapeAndMnemonics()
    {
        QFETCH(QString, field);
        WindowFixture fx(on(802).status(0));
        auto d = filled();
        d->show();
        QApplication::setActiveWindow(d.get());
        QStringList letters;
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (!QKeySequence::mnemonic(b->text()).isEmpty())
                letters << QKeySequence::mnemonic(b->text()).toString();
        QCOMPARE(letters.size(), 2); // "&Breyta heiti", "&Hætta við"
        // When two buttons share a letter, Qt treats the shortcut as ambiguous and presses
        // neither.
        QVERIFY(letters[0] != letters[1]);
        auto* target = d->findChild<QLineEdit*>(field);
        target->setFocus();
        // Focus arrives only after the window has been activated through the event loop, hence the
        // waiting compare. The key then goes to the field, which shows that the line edit lets
        // Escape through to the dialog.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        fx.server.clearReceived();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(fx.server.requestLines(), QStringList{});
    }

    // A property numbered "0" is not stored: nothing is sent.
    void noProperty()
    {
        WindowFixture fx;
        auto d = filled(QStringLiteral("0"));
        click(d->OKButton);
        QVERIFY(fx.server.received().isEmpty());
    }

    // 9999 from the classification check shows the note, except to
    // building officers, who see no class fields either.
    void classificationNote_data()
    {
        QTest::addColumn<bool>("officers");
        QTest::newRow("staff") << false;
        QTest::newRow("officers") << true;
    }
    void classificationNote()
    {
        QFETCH(bool, officers);
        WindowFixture fx(on(802, QStringLiteral("2012345;")).error(9999));
        // Set before the dialog is built, so that it holds whenever the dialog reads it.
        core::gbByggingarfulltruar = officers;
        auto d = filled();
        d->Form_Activate();
        // The dialog is never shown here, so isVisible() would be false for all its children.
        // isHidden() tells whether the widget itself was hidden.
        QCOMPARE(!d->lblskilabod->isHidden(), !officers);
        QCOMPARE(d->txtist120->isHidden(), officers);
        QCOMPARE(d->txtflokkun->isHidden(), officers);
        fx.expectSent({{802, QStringLiteral("2012345;")}});
    }

    // What the class field accepts when the user leaves it after typing.
    void classField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("a class") << "1300"
                                 << "1300:Fjölbýlishús"
                                 << "Fjölbýli";
        QTest::newRow("a class with any name") << "1300:xyz"
                                               << "1300:Fjölbýlishús"
                                               << "Fjölbýli";
        QTest::newRow("a group that may be chosen") << "2000"
                                                    << "2000:Atvinnuhúsnæði"
                                                    << "Atvinnuhúsnæði";
        // Like 1150 this class carries 0, but it is a group, and for groups that mark decides. On
        // refusal the class field is emptied and the text stays as filled() set it.
        QTest::newRow("no group that may not") << "1000"
                                               << ""
                                               << "Einbýlishús";
        QTest::newRow("a class whatever its mark") << "1150"
                                                   << "1150:Gamalt einbýli"
                                                   << "Eldra einbýli";
        QTest::newRow("not in the list") << "1199"
                                         << ""
                                         << "Einbýlishús";
        QTest::newRow("too short") << "110"
                                   << ""
                                   << "Einbýlishús";
        QTest::newRow("no colon") << "11000"
                                  << ""
                                  << "Einbýlishús";
        QTest::newRow("emptied") << ""
                                 << ""
                                 << "Einbýlishús";
    }
    void classField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, text);
        WindowFixture fx(on(802).status(0));
        auto d = filled();
        d->show();
        QApplication::setActiveWindow(d.get());
        // An empty text would give no keystroke, and the field would not count as typed in. One
        // digit is typed and then deleted instead.
        type(d->txtist120, typed.isEmpty() ? QStringLiteral("1") : typed);
        if (typed.isEmpty())
            QTest::keyClick(d->txtist120, Qt::Key_Backspace);
        // A row with no expected class stands for a refusal. Such a row is left twice: the second
        // time the field is already empty and nothing new was typed, yet the message must come
        // again, making two in all.
        const bool refused = field.isEmpty();
        // Each leaving is checked again until a class is accepted.
        for (int i = 0; i < (refused ? 2 : 1); ++i) {
            if (refused)
                fx.answerer.pushClick(Ok);
            leave(d->txtist120);
            QCOMPARE(d->txtist120->text(), field);
            QCOMPARE(d->txtflokkun->text(), text);
        }
        if (refused) {
            QCOMPARE(fx.answerer.shown().size(), 2);
            QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Ólögleg flokkun"));
            QCOMPARE(fx.answerer.shown().constLast().icon, 3);
            QCOMPARE(d->focusWidget(), d->txtist120);
        }
    }

    // "?" opens the tree on the field's class; a class chosen there is
    // written with its name, and its display name goes into the text.
    void classTree()
    {
        WindowFixture fx(on(802).status(0));
        auto d = filled();
        d->show();
        QApplication::setActiveWindow(d.get());
        QString preselected;
        fx.answerer.push([&](QDialog& t) {
            auto& tre = static_cast<records::frmist120&>(t);
            // Read before anything is clicked, so it is the class the tree was opened with: 1100,
            // the code in front of the colon in the field.
            preselected = tre.validIst120;
            QTreeWidgetItem* val = tre.node(QStringLiteral("K1300"));
            QVERIFY(val);
            // Brings the item into view first; otherwise its rectangle could lie outside the
            // viewport and the clicks would miss it.
            tre.viewIst120->scrollToItem(val);
            const QPoint at = tre.viewIst120->visualItemRect(val).center();
            // Qt's item views accept a double click only on the item that was pressed just before,
            // so a single click at the same point comes first. Both go to the viewport, whose
            // coordinates visualItemRect() uses.
            QTest::mouseClick(tre.viewIst120->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tre.viewIst120->viewport(), Qt::LeftButton, {}, at);
        });
        d->txtist120->setFocus();
        QTest::keyClick(d->txtist120, '?');
        QCOMPARE(preselected, QStringLiteral("1100"));
        QCOMPARE(d->txtist120->text(), QStringLiteral("1300:Fjölbýlishús"));
        QCOMPARE(d->txtflokkun->text(), QStringLiteral("Fjölbýli"));
        // Leaving the field afterwards checks nothing: the class was chosen.
        leave(d->txtist120);
        for (const auto& s : fx.answerer.shown())
            QVERIFY(s.text != QStringLiteral("Ólögleg flokkun"));
    }
};

QTEST_MAIN(TestFrmNyFasteign)
#include "tst_frmnyfasteign.moc"
