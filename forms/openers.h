#pragma once

#include <functional>
#include <memory>
#include <type_traits>

// Windows of parts of the client that come later are reached through
// openers: the window's own module fills its opener in, and the command that
// needs it stays disabled until then.
//
// An opener is found by its key, which carries the routine's signature:
//
//     inline const Opener<void(QString, QString)> OpnaMatshluta{"OpnaMatshluta"};
//
// Every key is declared once in forms/openerkeys.h. setOpener and open take
// the function and the arguments the key's signature names, so a wrong key
// or a wrong argument does not compile.
namespace forms {

// What every key has, whatever its signature: its readable name, for
// tracing and for the tables of commands. The registry finds an opener by the
// key's address.
struct OpenerKey {
    const char* name;

    constexpr explicit OpenerKey(const char* n) : name(n) {}
    OpenerKey(const OpenerKey&) = delete;
    OpenerKey& operator=(const OpenerKey&) = delete;
};

template <typename Sig> struct Opener;

template <typename... Args> struct Opener<void(Args...)> : OpenerKey {
    using Function = std::function<void(Args...)>;
    constexpr explicit Opener(const char* n) : OpenerKey(n) {}
};

namespace detail {
struct Slot {
    virtual ~Slot() = default;
};
template <typename... Args> struct FunctionSlot final : Slot {
    explicit FunctionSlot(std::function<void(Args...)> f) : fn(std::move(f)) {}
    std::function<void(Args...)> fn;
};
void setSlot(const OpenerKey& key, std::shared_ptr<Slot> slot);
std::shared_ptr<Slot> slot(const OpenerKey& key);
} // namespace detail

// Fills the key's opener in; an empty function removes it.
template <typename... Args>
void setOpener(const Opener<void(Args...)>& key, std::type_identity_t<std::function<void(Args...)>> fn)
{
    if (fn)
        detail::setSlot(key, std::make_shared<detail::FunctionSlot<Args...>>(std::move(fn)));
    else
        detail::setSlot(key, nullptr);
}

// Runs the key's opener with the arguments; false when it has none.
template <typename... Args> bool open(const Opener<void(Args...)>& key, std::type_identity_t<Args>... args)
{
    // The opener is held while it runs: it may replace itself.
    const std::shared_ptr<detail::Slot> held = detail::slot(key);
    if (!held)
        return false;
    static_cast<const detail::FunctionSlot<Args...>&>(*held).fn(std::forward<Args>(args)...);
    return true;
}

bool hasOpener(const OpenerKey& key);
void clearOpeners();

} // namespace forms
