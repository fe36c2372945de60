#include "workbook/workbooklink.h"
#include "workbook/bookdata.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace workbook {

namespace {

// No answer larger than this many cells: a reader asks for rows, not sheets.
constexpr qint64 kMostCellsPerRequest = 1000000;

QString withoutService(const QString& topic)
{
    static const QString service = QStringLiteral("Excel|");
    return topic.startsWith(service, Qt::CaseInsensitive) ? topic.mid(service.size()) : topic;
}

CellTextCheck& cellTextCheck()
{
    static CellTextCheck check = nullptr;
    return check;
}

} // namespace

void setCellTextCheck(CellTextCheck check)
{
    cellTextCheck() = check;
}

// A book near the limits takes seconds to read. On the interface thread it is
// read on a thread of its own while the interface goes on drawing itself and
// serving its timers and connections; input waits until the book is read, so
// nothing can start a second read or close the window the link belongs to
// meanwhile. Elsewhere (a tool, a test without an application) it is read in
// place.
Workbook openServingInterface(const QString& path, WorkbookError* error)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return Workbook::open(path, error);
    Workbook book;
    WorkbookError e;
    // The read refuses whatever it cannot take as a named error (no
    // exception leaves it); an exception that left a thread would end the
    // program, so none may leave this one.
    const std::unique_ptr<QThread> reader(QThread::create([&]() noexcept {
        try {
            book = Workbook::open(path, &e);
        } catch (const std::bad_alloc&) {
            book = Workbook();
            e = detail::outOfMemory();
        } catch (const std::length_error&) {
            book = Workbook();
            e = detail::outOfMemory();
        } catch (...) {
            book = Workbook();
            e = {kWorkbookRefused, QStringLiteral("Ekki tókst að lesa vinnubókina")};
        }
    }));
    QEventLoop wait;
    QObject::connect(reader.get(), &QThread::finished, &wait, &QEventLoop::quit);
    reader->start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    reader->wait();
    if (error)
        *error = e;
    return book;
}

bool WorkbookLink::fail(int number, const QString& description)
{
    m_error = {number, description};
    return false;
}

bool WorkbookLink::open(const QString& topic)
{
    end();
    m_error = WorkbookError();
    const QString name = withoutService(topic);
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) {
        m_topic = name;
        m_topicSheet = -1;
        return true;
    }
    if (!m_book.isValid())
        return fail(kWorkbookRefused, QStringLiteral("Engin vinnubók er opin"));
    const int sheet = m_book.sheetIndex(name);
    if (sheet < 0)
        return fail(kWorkbookRefused, QStringLiteral("Enginn flipi heitir %1").arg(name));
    m_topic = name;
    m_topicSheet = sheet;
    return true;
}

bool WorkbookLink::execute(const QString& command)
{
    m_error = WorkbookError();
    if (!isOpen())
        return fail(kWorkbookRefused, QStringLiteral("Ekkert samtal er opið"));
    static const QRegularExpression form(QStringLiteral(R"(^\s*\[\s*([A-Za-z.]+)\s*\((.*)\)\s*\]\s*$)"));
    const QRegularExpressionMatch m = form.match(command);
    if (!m.hasMatch())
        return fail(kWorkbookRefused, QStringLiteral("Óþekkt skipun %1").arg(command));
    const QString verb = m.captured(1).toLower();
    QString argument = m.captured(2).trimmed();
    const bool quoted =
        argument.size() >= 2 && argument.startsWith(QLatin1Char('"')) && argument.endsWith(QLatin1Char('"'));
    if (quoted)
        argument = argument.mid(1, argument.size() - 2);
    if (verb == QLatin1String("open") && quoted) {
        WorkbookError e;
        Workbook b = openServingInterface(argument, &e);
        if (!b.isValid())
            return fail(e.number, e.description);
        m_book = std::move(b);
        m_cellsLastRow = -1;
        m_path = argument;
        m_activeSheet = m_book.activeSheet();
        if (m_topicSheet >= 0 && (m_topicSheet = m_book.sheetIndex(m_topic)) < 0)
            end();
        return true;
    }
    if (verb == QLatin1String("workbook.activate") && quoted) {
        const int sheet = m_book.isValid() ? m_book.sheetIndex(argument) : -1;
        if (sheet < 0)
            return fail(kWorkbookRefused, QStringLiteral("Enginn flipi heitir %1").arg(argument));
        m_activeSheet = sheet;
        return true;
    }
    if (verb == QLatin1String("run"))
        return fail(kWorkbookRefused, QStringLiteral("Fjölvinn %1 var ekki keyrður").arg(argument));
    if (verb == QLatin1String("column.width"))
        return true; // the link only reads
    return fail(kWorkbookRefused, QStringLiteral("Óþekkt skipun %1").arg(command));
}

bool WorkbookLink::request(const QString& item)
{
    m_text.clear();
    m_cellsLastRow = -1;
    m_error = WorkbookError();
    // Every answer is held to limits well inside the machine's memory;
    // should one still find none, it is refused as a book the reader finds
    // no memory for, and the reader that asked goes on.
    try {
        return answer(item);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    m_text.clear();
    const WorkbookError none = detail::outOfMemory();
    return fail(none.number, none.description);
}

bool WorkbookLink::answer(const QString& item)
{
    if (!isOpen() || m_topicSheet < 0)
        return fail(kWorkbookRefused, QStringLiteral("Ekkert samtal við flipa er opið"));
    static const QRegularExpression form(
        QStringLiteral(R"(^R(\d{1,7})C(\d{1,5})(?::R(\d{1,7})C(\d{1,5}))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(item.trimmed());
    if (!m.hasMatch())
        return fail(kWorkbookRefused, QStringLiteral("Ógilt svið %1").arg(item));
    const qint64 r1 = m.captured(1).toLongLong(), c1 = m.captured(2).toLongLong();
    const qint64 r2 = m.captured(3).isEmpty() ? r1 : m.captured(3).toLongLong();
    const qint64 c2 = m.captured(4).isEmpty() ? c1 : m.captured(4).toLongLong();
    if (r1 < 1 || c1 < 1 || r2 < r1 || c2 < c1 || r2 > kWorkbookMaxRows || c2 > kWorkbookMaxColumns ||
        (r2 - r1 + 1) * (c2 - c1 + 1) > kMostCellsPerRequest)
        return fail(kWorkbookRefused, QStringLiteral("Ógilt svið %1").arg(item));
    // The readers take numbers: a share written as 0,25 into a column the
    // template shows in per cent comes back as the 25 it was, not "25,00%".
    WorkbookError refused;
    m_text = m_book.rangeText(m_topicSheet, int(r1), int(c1), int(r2), int(c2), Workbook::PercentSign::Left,
                              &refused, &m_cells);
    if (refused)
        return fail(refused.number, refused.description);
    // A letter written decomposed (an "e" and a combining accent, as text
    // pasted from documents often is) is read as the one letter it is.
    if (std::any_of(m_text.cbegin(), m_text.cend(), [](QChar c) { return c.unicode() >= 0x300; }))
        m_text = m_text.normalized(QString::NormalizationForm_C);
    const CellTextCheck check = cellTextCheck();
    if (check && !check(m_text).isEmpty()) {
        const QString whole = std::exchange(m_text, QString());
        // The refused cell is found one cell at a time: only on this road.
        for (int r = int(r1); r <= int(r2); ++r)
            for (int c = int(c1); c <= int(c2); ++c) {
                const QString why =
                    check(m_book.rangeText(m_topicSheet, r, c, r, c, Workbook::PercentSign::Left));
                if (!why.isEmpty())
                    return fail(kWorkbookRefused, QStringLiteral("%1 (flipi %2, reitur %3)")
                                                      .arg(why, m_topic, Workbook::cellReference(r, c)));
            }
        return fail(kWorkbookRefused, check(whole));
    }
    m_cellsRow = int(r1);
    m_cellsColumn = int(c1);
    m_cellsLastRow = int(r2);
    m_cellsLastColumn = int(c2);
    return true;
}

WorkbookNumberCell WorkbookLink::numberCell(int row, int column) const
{
    if (row < m_cellsRow || row > m_cellsLastRow || column < m_cellsColumn || column > m_cellsLastColumn)
        return m_book.numberCell(m_topicSheet, row, column);
    const size_t width = size_t(m_cellsLastColumn - m_cellsColumn + 1);
    return m_cells[size_t(row - m_cellsRow) * width + size_t(column - m_cellsColumn)];
}

void WorkbookLink::end()
{
    m_topic.clear();
    m_topicSheet = -1;
    m_cellsLastRow = -1;
}

} // namespace workbook
