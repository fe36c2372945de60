#pragma once

#include "core/codelists.h"

#include <QString>

// The fixed code lists of the building record's one-character fields:
// condition, quality and valuation method. Each inserts its items at the top
// of the list (a list already filled keeps its items after them), then
// selects the last item whose first character is the code; none when no
// item has it.
namespace valuation {

void FyllaAstand(core::ListControl listi, const QString& kodi);
void FyllaGaedi(core::ListControl listi, const QString& kodi);
void FyllaMatsadferd(core::ListControl listi, const QString& kodi);

} // namespace valuation
