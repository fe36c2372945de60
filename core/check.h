#pragma once

#include <QString>
#include <QtGlobal>

// "file:line" of the place that expands it, for reportBroken.
#define KORVALE_WHERE __FILE__ ":" QT_STRINGIFY(__LINE__)

// The one report of a broken assumption (an index out of range, a missing
// window): the caller reports it here and stops its action.
namespace core {

// Writes the report to the trace with where it was caught, and shows it in
// the error box.
void reportBroken(int number, const QString& text, const char* where);

} // namespace core
