#pragma once

#include <functional>

// Ending the program. Windows and routines call only endProgram(); after it
// returns (it does only when a test has intercepted it) the caller returns
// at once and does nothing more.
namespace core {

void endProgram(int exitCode = 0);

// Tests replace the ending; an empty handler restores it (and forgets any
// earlier request to end, and a shut-down begun).
void setEndProgramHandler(std::function<void(int)> handler);

// Whether the program holds edits not stored on the server (the grids
// register the check); the end after a lost connection names them.
void setUnsavedEditsCheck(std::function<bool()> check);
bool hasUnsavedEdits();

// The exit code of an end that was not the user's choice (a lost connection).
constexpr int LostConnectionExitCode = 2;

// True once endProgram() was called: long routines that call services which
// may end the program look here before going on.
bool endRequested();

// The main window's shut-down has begun: it cannot be stopped and always ends
// the program. From here on a window that unloads brings up no other window
// and never refuses to go; it may still store what it holds.
void beginShutDown();
// True once the shut-down has begun or the end was requested.
bool shutDownBegun();

} // namespace core
