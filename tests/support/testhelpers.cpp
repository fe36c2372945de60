/*
 * Turns scenario rules, the trace file, list controls and the event loop into plain values and
 * waits a test can compare. The trace is read whole as text, split into lines, and those lines can
 * go to the order check. The wait for a painted window ends by draining the same event loop.
 */
#include "support/testhelpers.h"

#include "core/request.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

QString answerTo(int request, const QString& answer)
{
    return QStringLiteral("request %1 any\n").arg(request) + answer + QLatin1Char('\n');
}

QString traceText()
{
    QFile f(core::traceFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList traceLines()
{
    QStringList lines = traceText().split(QLatin1Char('\n'));
    // Text ending in a line feed splits into one empty string too many: "a\nb\n" gives a, b and
    // "". An empty trace gives just "", so it ends as no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool inOrder(const QStringList& lines, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& e : expected) {
        at = lines.indexOf(e, at);
        if (at < 0)
            return false;
        // The next search starts past the match, so a line expected twice must occur twice.
        ++at;
    }
    return true;
}

QStringList itemTexts(records::ListControl list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

QList<int> itemNumbers(records::ListControl list)
{
    QList<int> numbers;
    for (int i = 0; i < list.count(); ++i)
        numbers << list.itemData(i).toInt();
    return numbers;
}

void processEventsUntilIdle()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    // Bounded, so that a timer rearming itself at zero cannot hold the test.
    for (int round = 0; round < 200; ++round)
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            return;
}

bool waitUntilPainted(QWidget& w)
{
    // A window that is not shown is never exposed: nothing to wait for.
    QWidget* window = w.window();
    const bool exposed = window->isVisible() && QTest::qWaitForWindowExposed(window);
    processEventsUntilIdle();
    return exposed;
}
