#pragma once

namespace forms {

// While one lives, the windows' activate steps do not run: the program is
// closing its windows, and a window that comes to the front only because
// the one over it went must not wake up and ask the server for anything.
// Once the shut-down has begun they never run again.
class ActivationPause {
public:
    ActivationPause();
    ~ActivationPause();
    ActivationPause(const ActivationPause&) = delete;
    ActivationPause& operator=(const ActivationPause&) = delete;
};

bool activationPaused();

} // namespace forms
