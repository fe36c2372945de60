#pragma once

#include "records/codelists.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The caption of the message box's button.
inline const QString Ok = QStringLiteral("Í &lagi");

// A scenario rule that answers every call of a request the same way.
QString answerTo(int request, const QString& answer);

// The trace file as written; empty when there is none.
QString traceText();
// The trace file's lines; none when there is no file.
QStringList traceLines();

// True when `expected` come in this order among `lines`, other lines between.
bool inOrder(const QStringList& lines, const QStringList& expected);

// The texts and the numbers of a list's items, in order.
QStringList itemTexts(records::ListControl list);
QList<int> itemNumbers(records::ListControl list);

// Turns the event loop until it has nothing left to do: posted events, zero
// timers and window events, with no fixed time. What a test asserts after it
// did not happen will not happen later from anything already queued.
void processEventsUntilIdle();

// Waits until the widget's window is shown on the screen and has painted
// what the event loop held for it; false when it is hidden or never exposed.
bool waitUntilPainted(QWidget& w);
