/*
 * Holds the one table behind setOpener, open and hasOpener, keyed by each key object's address, so
 * equal names never clash.
 */
#include "forms/openers.h"

#include <QHash>

namespace forms {

namespace {
QHash<const OpenerKey*, std::shared_ptr<detail::Slot>>& openers()
{
    static QHash<const OpenerKey*, std::shared_ptr<detail::Slot>> o;
    return o;
}
} // namespace

namespace detail {

void setSlot(const OpenerKey& key, std::shared_ptr<Slot> slot)
{
    if (slot)
        openers().insert(&key, std::move(slot));
    else
        openers().remove(&key);
}

// An unfilled key yields a null pointer, which open turns into false.
std::shared_ptr<Slot> slot(const OpenerKey& key)
{
    return openers().value(&key);
}

} // namespace detail

bool hasOpener(const OpenerKey& key)
{
    return openers().contains(&key);
}

void clearOpeners()
{
    openers().clear();
}

} // namespace forms
