#pragma once

#include "core/messages.h"

#include <QString>

#include <functional>

// How the record editors and the owner routines send their requests straight
// through the connector: the main window's idle timer is off for the length
// of the call, so that the keep-alive cannot run meanwhile.
namespace core {

// How a direct call tells the user its outcome, when the caller has texts of
// its own instead of the numbered status messages.
struct BeintSkil {
    // Status panel text when the server took the request; empty leaves the panel.
    QString tokst{};
    // Status panel text, after a beep, when the server answered with an error
    // code; "%1" in it takes the code as a number.
    QString villa{};
    // Icon of the box with the connector's last message after a failed call.
    int kassi = vbCritical;
    // When set, takes the server's error code in place of `villa`: the
    // caller decides what, if anything, the user is told.
    std::function<void(int villukodi)> villukodi{};
};

// "Villa á samskiptum við gagnagrunn SQLCODE = " and the status record's
// error code, in a box with OK only: the lists that count or read the
// user's notices say so when the server answers with an error code.
void VillaASamskiptum();

// How much of the text a direct call hands to the connector: all of it
// (trailing blanks count), or the length of the text without its leading
// and trailing blanks, for the fixed-width records whose last field may be
// blank.
enum class Lengd { Oll, AnEndabila };

// Sends the request and reports the outcome: status message `tokst` (106
// "Færsla uppfærð", 111 "Færslu eytt") when the server took it without an
// error code, status message 105 when it answered with one, and after a
// failed call a beep and the connector's last message in a stop box.
// True only when the server took it. A text that argText or keyText refused
// (they have said so) is not sent, and gives false.
bool SendaBeint(int beidni, const QString& texti, int tokst, int radafjoldi = 0, Lengd lengd = Lengd::Oll);
// The same with the caller's own texts.
bool SendaBeint(int beidni, const QString& texti, const BeintSkil& skil, int radafjoldi = 0,
                Lengd lengd = Lengd::Oll);

// The same report for a call already made, from the connector's result
// (the caller chose what it sent).
bool MetaBeint(int nidurstada, int tokst);
bool MetaBeint(int nidurstada, const BeintSkil& skil);

} // namespace core
