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
bool g_shutDownBegun = false;
std::function<bool()> g_unsavedEdits;
} // namespace

void endProgram(int exitCode)
{
    g_endRequested = true;
    if (handler()) {
        handler()(exitCode);
        return;
    }
    // The program ends at once, wherever it stands (inside a request or a
    // message box): no window is asked, nothing more is sent to the server.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndProgramHandler(std::function<void(int)> h)
{
    handler() = std::move(h);
    g_endRequested = false;
    g_shutDownBegun = false;
}

void setUnsavedEditsCheck(std::function<bool()> check)
{
    g_unsavedEdits = std::move(check);
}

bool hasUnsavedEdits()
{
    return g_unsavedEdits && g_unsavedEdits();
}

bool endRequested()
{
    return g_endRequested;
}

void beginShutDown()
{
    g_shutDownBegun = true;
}

bool shutDownBegun()
{
    return g_shutDownBegun || g_endRequested;
}

} // namespace core
