#pragma once

#include "records/codelists.h"

#include <QString>

#include <memory>

// The keyed entries the group and linking routines hand back to the windows
// that call them: linked parcels, group members, related records.
namespace parcels {

// One entry, stored in its collection under `key`.
class clsListi {
public:
    QString Gildi;         // the value: a land number or a record's fields
    QString key;           // "K" followed by the value's key
    bool Stadfest = false; // confirmed
    QString birt;          // the value as shown
};

using ListaSafn = records::KeyedCollection<clsListi>;

// The caller's collection, which a routine may clear to nothing: the
// callers then act on no entry at all.
using ListaSafnRef = std::unique_ptr<ListaSafn>;

// True when the collection holds an entry under `key`; false for nothing.
bool ErISafni(const QString& key, const ListaSafn* safn);
inline bool ErISafni(const QString& key, const ListaSafnRef& safn)
{
    return ErISafni(key, safn.get());
}

// Adds an entry under its key; false (nothing added) when the collection is
// nothing or already holds the key.
bool baetaVid(ListaSafn* safn, clsListi entry);

} // namespace parcels
