#pragma once

#include <QString>

#include <functional>

// Windows of parts of the client that come later are reached through named
// openers: the window's own module fills its opener in, and the command that
// needs it stays disabled until then.
namespace core {

using Opener = std::function<void()>;

void setOpener(const QString& window, Opener opener);
bool hasOpener(const QString& window);
// Runs the window's opener; false when it has none.
bool openWindow(const QString& window);
void clearOpeners();

} // namespace core
