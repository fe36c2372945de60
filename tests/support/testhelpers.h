#pragma once

#include "core/codelists.h"

#include <QImage>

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

// The texts and the numbers of a list's items, in order.
QStringList itemTexts(core::ListControl list);
QList<int> itemNumbers(core::ListControl list);

// How many different colours a picture holds (every second pixel of every
// second line), counting no further than `enough`: a window that drew its
// texts and controls has many, a blank one a few.
int colourCount(const QImage& image, int enough);
