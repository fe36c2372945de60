#pragma once

// Every folder's windows, registered: each folder's register…Windows()
// fills in the openers of forms/openerkeys.h that its windows stand for.
// The program calls it once at start-up, and the tests that want the real
// client call it too.
namespace app {

void registerAllWindows();

} // namespace app
