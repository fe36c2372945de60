#pragma once

#include "records/codelists.h"

#include <QString>

// The fixed code lists of the building record's one-character fields:
// condition, quality and valuation method; and the server's explanation
// texts. Each inserts its items at the top
// of the list (a list already filled keeps its items after them), then
// selects the last item whose first character is the code; none when no
// item has it.
namespace valuation {

void FyllaAstand(records::ListControl listi, const QString& kodi);
void FyllaGaedi(records::ListControl listi, const QString& kodi);
void FyllaMatsadferd(records::ListControl listi, const QString& kodi);

// Adds the server's explanation texts of a kind and sub-kind ("STOFNHL",
// "E") at the end of the list, each with its numeric code as item data (0
// for a code that is no number). A refused request leaves the list as it
// was. Always true.
bool SaekjaSkyringar(records::ListControl listi, const QString& tegund, const QString& undirtegund);

} // namespace valuation
