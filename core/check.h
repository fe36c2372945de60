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

// A request text that must not be sent: what argText gives for a field that
// would split into fields of its own. The request sender refuses any text
// that holds it, however it was joined to others.
QString refusedRequestText();
bool isRefusedRequestText(QStringView text);

} // namespace core
