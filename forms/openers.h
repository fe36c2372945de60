#pragma once

#include <QString>

#include <any>
#include <functional>
#include <type_traits>

// Windows of parts of the client that come later are reached through named
// openers: the window's own module fills its opener in, and the command that
// needs it stays disabled until then.
//
// Names: a routine's opener is named after the routine ("OpnaMatshluta"); a
// command of one window whose handler is built with another window is named
// "<form>.<control>" ("frmVMhl.butVinnug").
namespace forms {

using Opener = std::function<void()>;

void setOpener(const QString& window, Opener opener);
bool hasOpener(const QString& window);
// Runs the window's opener; false when it has none.
bool openWindow(const QString& window);
void clearOpeners();

// Openers that take the routine's own arguments. The argument types are part
// of the opener: the caller names them as the filler declared them, and a
// call whose types do not match runs nothing, is traced, and returns false.
namespace detail {
void setArgOpener(const QString& window, std::any opener);
const std::any* argOpener(const QString& window);
void traceArgMismatch(const QString& window);
} // namespace detail

template <typename... Args>
void setOpenerWith(const QString& window, std::type_identity_t<std::function<void(Args...)>> opener)
{
    if (opener)
        detail::setArgOpener(window, std::any(std::move(opener)));
    else
        detail::setArgOpener(window, std::any());
}

// The types are given explicitly at the call so that a literal does not pick
// another signature: openWindowWith<int, QString>("X", 1, s).
template <typename... Args> bool openWindowWith(const QString& window, std::type_identity_t<Args>... args)
{
    const std::any* held = detail::argOpener(window);
    if (!held)
        return false;
    const auto* opener = std::any_cast<std::function<void(Args...)>>(held);
    if (!opener) {
        detail::traceArgMismatch(window);
        return false;
    }
    const std::function<void(Args...)> copy = *opener;
    copy(std::forward<Args>(args)...);
    return true;
}

} // namespace forms
