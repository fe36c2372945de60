#include "core/endprogram.h"

#include <cstdio>
#include <cstdlib>

namespace core {

namespace {
std::function<void(int)>& handler()
{
    static std::function<void(int)> h;
    return h;
}
bool g_endRequested = false;
} // namespace

void endProgram(int exitCode)
{
    g_endRequested = true;
    if (handler()) {
        handler()(exitCode);
        return;
    }
    // The program ends at once, as the old client did: no window is asked,
    // nothing more is sent to the server.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndProgramHandler(std::function<void(int)> h)
{
    handler() = std::move(h);
    g_endRequested = false;
}

bool endRequested()
{
    return g_endRequested;
}

} // namespace core
