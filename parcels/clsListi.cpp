/*
 * Looks up and adds keyed entries, answering false when the collection is null.
 */
#include "parcels/clsListi.h"

namespace parcels {

bool ErISafni(const QString& key, const ListaSafn* safn)
{
    return safn && safn->contains(key);
}

bool baetaVid(ListaSafn* safn, clsListi entry)
{
    if (!safn)
        return false;
    // Copied first, because the call below moves the entry away while it also needs the key.
    const QString key = entry.key;
    return safn->Add(std::make_unique<clsListi>(std::move(entry)), key) != nullptr;
}

} // namespace parcels
