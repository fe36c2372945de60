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

// What the connector call beidniBeint returns for a text it did not send
// (a character the code page cannot carry; the user has been told):
// outside the connector's 16-bit results.
inline constexpr int RequestNotSent = -100000;

// The text as it goes to the server: a letter written decomposed (an "e"
// and a combining acute accent, as text from documents and other systems
// often comes) composed into the one letter the code page carries. The text
// itself when nothing in it can compose (every text below U+0300).
QString wireText(const QString& text);

// The first character of the text, as it goes to the server (wireText),
// that the server's code page cannot carry, whole (both halves of a
// surrogate pair); empty when the code page carries every one. Runs for
// every request sent and every key typed: a table, not a converter, unless
// a character is not in it.
QString uncarriedCharacter(QStringView text);
// What the user is told about such a character: "Stafurinn ő er ekki
// leyfður"; a character that does not show (a joiner, a direction mark, a
// line separator, a control character, an accent alone) is named by its
// code: "Stafurinn U+200D er ekki leyfður".
QString uncarriedMessage(const QString& character);
// True when the text holds such a character, after the message (once for
// the whole text) and a trace line.
bool refuseUncarried(QStringView text);

} // namespace core
