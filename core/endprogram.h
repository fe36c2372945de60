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

// Around the box that tells of a read cut short. A close of the main window
// that the user asked for while the rows came waits among the window
// system's events, and a box shown over the main window first would have the
// window system drop it. The guard takes the waiting events before the box,
// as the box would (the user's input to the windows it blocks goes
// unanswered), keeps a close of the main window among them, and carries it
// out once the guard goes, after the box, when the program next turns to
// its events.
class CloseAskedDuringRead {
public:
    CloseAskedDuringRead();
    ~CloseAskedDuringRead();
    CloseAskedDuringRead(const CloseAskedDuringRead&) = delete;
    CloseAskedDuringRead& operator=(const CloseAskedDuringRead&) = delete;

private:
    bool m_closeAsked = false;
};

} // namespace core
