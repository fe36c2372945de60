#pragma once

#include "core/messages.h"
#include "core/requeststatus.h"

#include <QString>

// Server error texts, the numbered status messages of the status panel, the
// server's error log and the error box.
namespace core {

// The connector's last message for a box after a refused request; when the
// server gave no text, "Villa: <code>, <hvad>", so that no box is empty.
QString failedRequestText(const QString& hvad);
// A caller's own box after a failed request ("Villa: <code>, <what>"),
// shown only when the request sender has not put the refusal in a box of
// its own already: one failure, one box. True when it showed the box.
bool tellRequestFailure(const QString& texti, int style = vbOKOnly, const QString& title = QString());
// Reports the last server error (message 105), or shows message 106/107.
void BirtaMidlaravillu(int skilabod);
// Shows a numbered status message.
void BirtaSkilabod(int skilabod);
// The numbers of the status messages many windows show.
inline constexpr int SkilabodVilla = 105;      // the server's last error
inline constexpr int SkilabodUppfaerd = 106;   // "Færsla uppfærð"
inline constexpr int SkilabodEkkiFleiri = 107; // "Ekki fleiri færslur"
inline constexpr int SkilabodEytt = 111;       // "Færslu eytt"
// The same in the status panel only: message 105 of a refusal that the
// request sender has reported already shows no second box.
void BirtaSkilabodAnKassa(int skilabod);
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

private:
    int m_count = 0;
};

} // namespace core
