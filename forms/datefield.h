#pragma once

#include <QDateEdit>
#include <QString>

class QCalendarWidget;

// The date field of the forms: a date edit shown as "dd/MM/yyyy" with a
// drop-down calendar that starts the week on Sunday and names days and
// months in the program's own Icelandic words, whatever the desktop's
// language. A form that shows dates otherwise sets its own display format.
namespace forms {

class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The calendar's names: day 1 Sunday … 7 Saturday, month 1 … 12.
    static QString dayName(int day);
    static QString monthName(int month);
};

// What the calendar shows at the moment: the month on its month button and
// the day name heading a column (0 the first, Sunday). Empty when it has no
// such part.
QString shownMonth(const QCalendarWidget& calendar);
QString shownDayHeading(const QCalendarWidget& calendar, int column);

} // namespace forms
