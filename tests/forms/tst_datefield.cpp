// The date fields of the forms as a user types into them: the date editor
// (forms::DateField, in the forms' two shapes) and the text date fields
// (masked or plain) with the new date a click begins. Each field holds
// 15/12/2030 when the user clicks on its day, month or year and types.
#include "forms/datefield.h"
#include "forms/maskedfield.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// The kinds of date field: the date editor shown "dd/MM/yyyy" (the forms'
// default) or "dd.MM.yyyy" (the registration table's), a masked text field
// ("99.99.9999"), and a plain text field.
enum class Kind { EditorSlash, EditorDot, Masked, Plain };

// A window with the date field and a field after it.
struct DateWindow {
    explicit DateWindow(Kind kind)
    {
        auto* layout = new QVBoxLayout(&window);
        if (kind == Kind::EditorSlash || kind == Kind::EditorDot) {
            editor = new forms::DateField(&window);
            if (kind == Kind::EditorDot)
                editor->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            editor->setDate(QDate(2030, 12, 15));
            layout->addWidget(editor);
            edit = editor->findChild<QLineEdit*>();
            field = editor;
        } else {
            edit = new QLineEdit(&window);
            if (kind == Kind::Masked)
                edit->setInputMask(QStringLiteral("99\\.99\\.9999; "));
            forms::keepCursorInMask(edit);
            forms::newDateAfterClick(edit);
            edit->setText(kind == Kind::Masked ? QStringLiteral("15122030") : QStringLiteral("15.12.2030"));
            layout->addWidget(edit);
            field = edit;
        }
        next = new QLineEdit(&window);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }

    // Clicks on the day (0), month (1) or year (2) of the date shown.
    void clickOn(int part) const
    {
        const int at[] = {1, 4, 8};
        const QFontMetrics fm(edit->font());
        const int x = edit->contentsMargins().left() + 3 + fm.horizontalAdvance(edit->text().left(at[part]));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    }

    QString shown() const { return edit->displayText(); }

    QWidget window;
    forms::DateField* editor = nullptr;
    QLineEdit* edit = nullptr;
    QWidget* field = nullptr;
    QLineEdit* next = nullptr;
};

} // namespace

class TestDateField : public QObject {
    Q_OBJECT
private slots:
    // A click on a part of the date and a typed date: the field holds the
    // date typed, in its form, or says why not and keeps its own; no part of
    // the old date stays under a typed one. Tab then leaves the field.
    void typedAfterClick_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("refused");
        const char* parts[] = {"day", "month", "year"};
        for (int part = 0; part < 3; ++part) {
            const QByteArray on = QByteArray(" on the ") + parts[part];
            QTest::newRow(("editor, whole date" + on).constData())
                << Kind::EditorSlash << part << "31/12/2030"
                << "31/12/2030" << false;
            QTest::newRow(("editor with dots, whole date" + on).constData())
                << Kind::EditorDot << part << "31.12.2030"
                << "31.12.2030" << false;
            QTest::newRow(("masked, whole date" + on).constData()) << Kind::Masked << part << "31/12/2030"
                                                                   << "31.12.2030" << false;
            QTest::newRow(("plain, whole date" + on).constData()) << Kind::Plain << part << "31.12.2030"
                                                                  << "31.12.2030" << false;
        }
        QTest::newRow("editor, digits only") << Kind::EditorSlash << 0 << "31122030"
                                             << "31/12/2030" << false;
        QTest::newRow("editor, other separators") << Kind::EditorSlash << 1 << "31.12-2030"
                                                  << "31/12/2030" << false;
        QTest::newRow("editor, one-digit day and month") << Kind::EditorDot << 2 << "1.2.2031"
                                                         << "01.02.2031" << false;
        QTest::newRow("masked, digits only") << Kind::Masked << 1 << "31122030"
                                             << "31.12.2030" << false;
        QTest::newRow("editor, impossible date") << Kind::EditorSlash << 0 << "31/02/2030"
                                                 << "15/12/2030" << true;
        QTest::newRow("editor, a day only") << Kind::EditorDot << 0 << "31"
                                            << "15.12.2030" << true;
        QTest::newRow("editor, year out of range") << Kind::EditorSlash << 2 << "01/01/0001"
                                                   << "15/12/2030" << true;
        // A text field takes the date as typed: the window's own check on
        // leaving it (its completion or its message) is the judge.
        QTest::newRow("masked, impossible date") << Kind::Masked << 0 << "31/02/2030"
                                                 << "31.02.2030" << false;
        QTest::newRow("masked, a day only") << Kind::Masked << 2 << "31"
                                            << "31.  .    " << false;
    }
    void typedAfterClick()
    {
        QFETCH(Kind, kind);
        QFETCH(int, part);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QFETCH(bool, refused);
        WindowFixture fx;
        DateWindow w(kind);
        QTRY_VERIFY(w.field->hasFocus());
        w.clickOn(part);
        QTest::keyClicks(w.field, typed);
        if (refused)
            fx.answerer.pushClick(QStringLiteral("OK"));
        QTest::keyClick(w.field, Qt::Key_Tab);
        QCOMPARE(w.shown(), held);
        QCOMPARE(fx.answerer.shown().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(fx.answerer.shown().first().text, QStringLiteral("Dagsetning ekki rétt"));
            QCOMPARE(w.editor->date(), QDate(2030, 12, 15));
            // The user stays in the field, to type the date again.
            QTRY_VERIFY(w.field->hasFocus());
        } else {
            if (w.editor)
                QCOMPARE(w.editor->date(), QDate::fromString(held, w.editor->displayFormat()));
            QTRY_VERIFY(w.next->hasFocus());
        }
    }

    // Leaving the editor by a click elsewhere takes the typed date the same
    // way: a whole one at once, one that is not with the box once the focus
    // has gone where the user sent it.
    void leftByClick_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("held");
        QTest::newRow("whole date") << "31/12/2030" << QDate(2030, 12, 31);
        QTest::newRow("part of a date") << "31/12" << QDate(2030, 12, 15);
    }
    void leftByClick()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, held);
        WindowFixture fx;
        DateWindow w(Kind::EditorSlash);
        QTRY_VERIFY(w.field->hasFocus());
        w.clickOn(0);
        QTest::keyClicks(w.field, typed);
        const bool refused = held == QDate(2030, 12, 15);
        if (refused)
            fx.answerer.pushClick(QStringLiteral("OK"));
        QTest::mouseClick(w.next, Qt::LeftButton);
        QTRY_COMPARE(fx.answerer.shown().size(), refused ? 1 : 0);
        QCOMPARE(w.editor->date(), held);
        QCOMPARE(w.shown(), held.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // A window that sees the keys before its fields runs a command on
    // Alt+K without the focus leaving the field: the command reads the date
    // typed, or, when that was no date, the field's own after the box.
    void commandKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::newRow("whole date") << "31/12/2030"
                                    << "31/12/2030";
        QTest::newRow("part of a date") << "31/12"
                                        << "15/12/2030";
    }
    void commandKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        WindowFixture fx;
        DateWindow w(Kind::EditorSlash);
        struct KeyPreview : QObject {
            forms::DateField* field = nullptr;
            QStringList read;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() != QEvent::KeyPress)
                    return false;
                const auto* key = static_cast<QKeyEvent*>(e);
                if (key->key() == Qt::Key_K && key->modifiers() == Qt::AltModifier) {
                    read << field->text();
                    return true;
                }
                return false;
            }
        } preview;
        preview.field = w.editor;
        w.editor->installEventFilter(&preview);
        QTRY_VERIFY(w.field->hasFocus());
        w.clickOn(0);
        QTest::keyClicks(w.field, typed);
        const bool refused = read != typed;
        if (refused)
            fx.answerer.pushClick(QStringLiteral("OK"));
        QTest::keyClick(w.field, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(preview.read, QStringList{read});
        QCOMPARE(fx.answerer.shown().size(), refused ? 1 : 0);
    }

    // Tab leaves the editor from any part of its date, forwards and back,
    // as it leaves every other field; the date stays as it was.
    void tabLeaves_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("from the day") << 0;
        QTest::newRow("from the month") << 1;
        QTest::newRow("from the year") << 2;
    }
    void tabLeaves()
    {
        QFETCH(int, part);
        WindowFixture fx;
        DateWindow w(Kind::EditorSlash);
        QTRY_VERIFY(w.field->hasFocus());
        w.clickOn(part);
        QTest::keyClick(w.field, Qt::Key_Tab);
        QTRY_VERIFY(w.next->hasFocus());
        QTest::keyClick(w.next, Qt::Key_Backtab);
        QTRY_VERIFY(w.field->hasFocus());
        QTest::keyClick(w.field, Qt::Key_Backtab);
        QTRY_VERIFY(!w.field->hasFocus());
        QCOMPARE(w.editor->date(), QDate(2030, 12, 15));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }
};

QTEST_MAIN(TestDateField)
#include "tst_datefield.moc"
