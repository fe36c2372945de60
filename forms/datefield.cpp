#include "forms/datefield.h"

#include "core/mainlink.h"
#include "forms/msgbox.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace forms {

namespace {

constexpr std::array<const char16_t*, 7> DayNames{u"Sun", u"Mán", u"Þri", u"Mið", u"Fim", u"Fös", u"Lau"};
constexpr std::array<const char16_t*, 12> MonthNames{u"Janúar",    u"Febrúar", u"Mars",     u"Apríl",
                                                     u"Maí",       u"Júní",    u"Júlí",     u"Ágúst",
                                                     u"September", u"Október", u"Nóvember", u"Desember"};

QTableView* calendarView(const QCalendarWidget& calendar)
{
    return calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

QToolButton* monthButton(const QCalendarWidget& calendar)
{
    return calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
}

// Qt's calendar takes its day names from the locale; the heading row is the
// model's first row, painted by the delegate, so the delegate puts our names
// there and leaves the dates to the calendar's own delegate.
class DayHeadings : public QStyledItemDelegate {
public:
    DayHeadings(QCalendarWidget* calendar, QAbstractItemDelegate* own)
        : QStyledItemDelegate(calendar), m_calendar(calendar), m_own(own)
    {
    }

    static QString heading(const QCalendarWidget& calendar, int column)
    {
        if (column < 0 || column > 6 ||
            calendar.horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader)
            return QString();
        // Column 0 is the calendar's first day of the week (1 Monday … 7 Sunday).
        const int first = int(calendar.firstDayOfWeek());
        const int isoDay = (first - 1 + column) % 7 + 1;
        return DateField::dayName(isoDay % 7 + 1);
    }

    // The text painted into a cell.
    QString shownText(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.text;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (isHeading(index))
            QStyledItemDelegate::paint(painter, option, index);
        else
            m_own->paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (isHeading(index))
            option->text = heading(*m_calendar, index.column() - firstDayColumn());
    }

private:
    bool isHeading(const QModelIndex& index) const
    {
        return index.row() == 0 &&
               m_calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader &&
               index.column() >= firstDayColumn();
    }
    int firstDayColumn() const
    {
        return m_calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    }

    QCalendarWidget* m_calendar;
    QAbstractItemDelegate* m_own;
};

// The month button and its menu, after Qt has named them from the locale.
void nameMonths(QCalendarWidget& calendar)
{
    QToolButton* button = monthButton(calendar);
    if (!button)
        return;
    button->setText(DateField::monthName(calendar.monthShown()));
    if (QMenu* menu = button->menu()) {
        const QList<QAction*> months = menu->actions();
        for (int i = 0; i < months.size() && i < 12; ++i)
            months[i]->setText(DateField::monthName(i + 1));
    }
}

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(QDate::currentDate(), parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    // A date set by the program, the calendar or a step puts the typed one aside.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { m_typing = false; });
    setCalendarPopup(true);
    auto* calendar = new QCalendarWidget(this);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    setCalendarWidget(calendar);
    if (QTableView* view = calendarView(*calendar))
        view->setItemDelegate(new DayHeadings(calendar, view->itemDelegate()));
    nameMonths(*calendar);
    connect(calendar, &QCalendarWidget::currentPageChanged, calendar, [calendar] { nameMonths(*calendar); });
}

bool DateField::isPlace(int i) const
{
    const QString form = displayFormat();
    if (i < 0 || i >= form.size())
        return false;
    const QChar c = form.at(i);
    return c == u'd' || c == u'M' || c == u'y';
}

void DateField::showTyped(const QString& text, int cursor)
{
    if (!m_typing)
        m_before = date();
    // Shown as typed: the edit's own check would make a date of a part of
    // one, or move the day into the month's range, before the user is done.
    QLineEdit* edit = lineEdit();
    {
        const QSignalBlocker quiet(edit);
        const QValidator* check = edit->validator();
        edit->setValidator(nullptr);
        edit->setText(text);
        edit->setValidator(check);
        edit->setCursorPosition(cursor);
    }
    m_typing = true;
    // A whole date is taken as soon as it is typed.
    if (!text.contains(u' ')) {
        const QDate d = QDate::fromString(text, displayFormat());
        if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
            m_typing = false;
            setDate(d);
            edit->setCursorPosition(cursor);
        }
    }
}

void DateField::showDate(const QDate& d)
{
    QLineEdit* edit = lineEdit();
    {
        const QSignalBlocker quiet(edit);
        edit->setText(textFromDateTime(d.startOfDay()));
    }
    m_typing = false;
    setDate(d);
}

bool DateField::typeCharacter(QChar c)
{
    QLineEdit* edit = lineEdit();
    QString text = edit->text();
    const QString form = displayFormat();
    if (text.size() != form.size())
        text = textFromDateTime(date().startOfDay());
    int at = edit->cursorPosition();
    const bool all = edit->hasSelectedText() && edit->selectedText().size() >= text.size();
    if (m_freshEntry || all) {
        // A new date: nothing of the old one stays under it.
        for (int i = 0; i < text.size(); ++i)
            if (isPlace(i))
                text[i] = u' ';
        at = 0;
    } else if (edit->hasSelectedText()) {
        const int from = edit->selectionStart();
        for (int i = from; i < from + int(edit->selectedText().size()); ++i)
            if (isPlace(i))
                text[i] = u' ';
        at = from;
    }
    m_freshEntry = false;
    if (c.isDigit()) {
        while (at < text.size() && !isPlace(at))
            ++at;
        if (at >= text.size())
            return false;
        text[at++] = c;
        while (at < text.size() && !isPlace(at))
            ++at;
        showTyped(text, at);
        return true;
    }
    // A separator just after one is that one.
    if (at > 0 && !isPlace(at - 1)) {
        showTyped(text, at);
        return true;
    }
    int start = at;
    while (start > 0 && isPlace(start - 1))
        --start;
    int end = at;
    while (end < text.size() && isPlace(end))
        ++end;
    if (end >= text.size())
        return false;
    // One digit of a two-digit day or month is that number.
    if (end - start == 2 && at - start == 1) {
        text[start + 1] = text[start];
        text[start] = u'0';
    }
    showTyped(text, end + 1);
    return true;
}

bool DateField::takeTyped()
{
    if (!m_typing)
        return true;
    const QString typed = lineEdit()->text();
    const QDate d = QDate::fromString(typed, displayFormat());
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
        showDate(d);
        return true;
    }
    showDate(m_before);
    iMsgBox(QStringLiteral("Dagsetning ekki rétt"), vbExclamation);
    return false;
}

bool DateField::event(QEvent* event)
{
    // A command's key (Alt+letter, Ctrl+letter) may run the command without
    // the focus leaving the field: the typed date is taken, or refused and
    // the field back at its date, before the command reads it.
    if (event->type() == QEvent::ShortcutOverride && m_typing &&
        (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        takeTyped();
    return QDateEdit::event(event);
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The edit would make a date of the typed part as its cursor moves.
            if (m_typing && isEnabled() && !takeTyped())
                return true;
            break;
        case QEvent::MouseButtonRelease:
            m_freshEntry = !lineEdit()->hasSelectedText();
            break;
        default:
            break;
        }
    } else if (watched == this && event->type() == QEvent::Wheel && m_typing && !takeTyped()) {
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // Digits take the places of the date, any other mark (a blank too)
    // closes the part typed; letters have no place in it.
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isPrint()) {
        if (typed.at(0).isLetter() || !typeCharacter(typed.at(0)))
            core::beep();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        QLineEdit* edit = lineEdit();
        QString text = edit->text();
        int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        int to = edit->hasSelectedText() ? from + int(edit->selectedText().size()) : from;
        if (!edit->hasSelectedText()) {
            if (event->key() == Qt::Key_Backspace) {
                while (from > 0 && !isPlace(from - 1))
                    --from;
                to = from;
                from = std::max(0, from - 1);
            } else {
                while (to < text.size() && !isPlace(to))
                    ++to;
                from = to;
                to = std::min(int(text.size()), to + 1);
            }
        }
        for (int i = from; i < to && i < text.size(); ++i)
            if (isPlace(i))
                text[i] = u' ';
        m_freshEntry = false;
        showTyped(text, event->key() == Qt::Key_Backspace ? from : to);
        event->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!takeTyped()) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        m_freshEntry = false;
        // Moved within the typed date, not between the parts of the one shown.
        if (m_typing) {
            QLineEdit* edit = lineEdit();
            const QSignalBlocker quiet(edit);
            const bool mark = event->modifiers() & Qt::ShiftModifier;
            switch (event->key()) {
            case Qt::Key_Left:
                edit->cursorBackward(mark);
                break;
            case Qt::Key_Right:
                edit->cursorForward(mark);
                break;
            case Qt::Key_Home:
                edit->home(mark);
                break;
            default:
                edit->end(mark);
                break;
            }
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDateEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    // Told once the focus has settled where the user sent it.
    if (m_typing) {
        const QString typed = lineEdit()->text();
        const QDate d = QDate::fromString(typed, displayFormat());
        if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
            showDate(d);
        } else {
            showDate(m_before);
            QTimer::singleShot(0, this,
                               [] { iMsgBox(QStringLiteral("Dagsetning ekki rétt"), vbExclamation); });
        }
    }
    m_freshEntry = false;
    QDateEdit::focusOutEvent(event);
}

bool DateField::focusNextPrevChild(bool next)
{
    // Tab leaves the field, as it leaves every other field, once its typed
    // date is taken.
    if (!takeTyped())
        return true;
    return QWidget::focusNextPrevChild(next);
}

QString DateField::dayName(int day)
{
    return day >= 1 && day <= 7 ? QString::fromUtf16(DayNames[size_t(day - 1)]) : QString();
}

QString DateField::monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf16(MonthNames[size_t(month - 1)]) : QString();
}

QString shownMonth(const QCalendarWidget& calendar)
{
    const QToolButton* button = monthButton(calendar);
    return button ? button->text() : QString();
}

QString shownDayHeading(const QCalendarWidget& calendar, int column)
{
    const QTableView* view = calendarView(calendar);
    if (!view || !view->model())
        return QString();
    const int first = calendar.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    const QModelIndex index = view->model()->index(0, first + column);
    const auto* delegate = dynamic_cast<const DayHeadings*>(view->itemDelegate());
    return delegate && index.isValid() ? delegate->shownText(index) : QString();
}

} // namespace forms
