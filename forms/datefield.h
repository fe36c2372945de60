#pragma once

#include <QDateEdit>
#include <QString>

class QCalendarWidget;

// The date field of the forms: a date edit shown as "dd/MM/yyyy" with a
// drop-down calendar that starts the week on Sunday and names days and
// months in the program's own Icelandic words, whatever the desktop's
// language. A form that shows dates otherwise sets its own display format
// (day, month and four-digit year in digits, in any order and with any
// separators).
//
// A date is typed as on paper: each digit takes the next place of the
// field's form, a separator closes the part typed ("1/2/2030" is
// 01/02/2030). A click into the field with nothing selected and then a typed
// character begin a new date; so does typing over the whole date selected.
// A typed date is taken when it is whole and a real date; when the field is
// left with one that is not, the field says so ("Dagsetning ekki rétt") and
// keeps the date it had: no part of the old date stays under a typed one.
// Tab leaves the field.
namespace forms {

class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The calendar's names: day 1 Sunday … 7 Saturday, month 1 … 12.
    static QString dayName(int day);
    static QString monthName(int month);

    // A typed date is under way, not yet taken as the field's date.
    bool typing() const { return m_typing; }
    // Takes the typed date: true when there is none or it was taken; false
    // when it was refused, the field then back at its date and the user told.
    bool takeTyped();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isPlace(int i) const;
    bool typeCharacter(QChar c);
    void showTyped(const QString& text, int cursor);
    void showDate(const QDate& date);

    bool m_freshEntry = false; // a click left the cursor: the next character begins a new date
    bool m_typing = false;
    QDate m_before; // the date before the typed one
};

// What the calendar shows at the moment: the month on its month button and
// the day name heading a column (0 the first, Sunday). Empty when it has no
// such part.
QString shownMonth(const QCalendarWidget& calendar);
QString shownDayHeading(const QCalendarWidget& calendar, int column);

} // namespace forms
