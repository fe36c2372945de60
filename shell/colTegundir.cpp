/*
 * Fills an entry before handing its ownership to the keyed collection, and looks up a kind by
 * scanning from position 1 to the first match.
 */
#include "shell/colTegundir.h"

namespace shell {

clsTegundir* colTegundir::Add(const QString& tegund, const QString& Gildi, const QString& sKey)
{
    auto item = std::make_unique<clsTegundir>();
    item->tegund = tegund;
    item->Gildi = Gildi;
    return KeyedCollection::Add(std::move(item), sKey);
}

bool colTegundir::ErTil(const QString& tegund) const
{
    for (int i = 1; i <= count(); ++i)
        if (Item(i)->tegund == tegund)
            return true;
    return false;
}

} // namespace shell
