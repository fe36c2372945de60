#pragma once

#include "records/codelists.h"

#include <QList>
#include <QString>
#include <QStringList>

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
