#pragma once

#include <QString>

// Server error texts, the numbered status messages of the status panel, the
// server's error log and the error box.
namespace core {

// Sets the status panel's text; the empty text clears it.
void SetjaSkilabod(const QString& texti);
// Reports the last server error (message 105), or shows message 106/107.
void BirtaMidlaravillu(int skilabod);
// Shows a numbered status message.
void BirtaSkilabod(int skilabod);
// The Icelandic text of a database error code.
QString InformixVilla(const QString& kodi);
// Fetches the server's error log for a key and shows it in one box.
void SaekjaVillulogg(const QString& lykill, const QString& maski, int beidni);
// The same, returning the text instead of showing it.
QString SaekjaVillulogsTexta(const QString& lykill, const QString& maski, int beidni);
// The error box of error handlers: "Villa: " with the number and the text.
void BirtaVillu(int villunumer, const QString& villutexti);

// The error boxes of the unreadable rows of one reply: the first row's box
// is shown, the rest are only traced, so one bad reply cannot bury the user
// in boxes. One object per reply read.
class ReplyRowErrors {
public:
    void report(int villunumer, const QString& villutexti);
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace core
