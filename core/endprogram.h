#pragma once

#include <functional>

// Ending the program. Windows and routines call only endProgram(); after it
// returns (it does only when a test has intercepted it) the caller returns
// at once and does nothing more.
namespace core {

void endProgram(int exitCode = 0);

// Tests replace the ending; an empty handler restores it.
void setEndProgramHandler(std::function<void(int)> handler);

} // namespace core
