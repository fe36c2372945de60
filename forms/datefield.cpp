#include "forms/datefield.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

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
    setCalendarPopup(true);
    auto* calendar = new QCalendarWidget(this);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    setCalendarWidget(calendar);
    if (QTableView* view = calendarView(*calendar))
        view->setItemDelegate(new DayHeadings(calendar, view->itemDelegate()));
    nameMonths(*calendar);
    connect(calendar, &QCalendarWidget::currentPageChanged, calendar, [calendar] { nameMonths(*calendar); });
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
