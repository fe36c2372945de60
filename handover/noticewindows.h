#pragma once

namespace handover {

// Registers the openers of the notices window, its two filter dialogs and
// the comments window.
void registerNoticeWindows();

} // namespace handover
