#pragma once

#include "core/keyedcollection.h"

#include <QString>

namespace shell {

// One entry of the report menu: its kind and a ";"-separated value.
class clsTegundir {
public:
    QString Gildi;
    QString tegund;
};

// A keyed collection of report-menu entries, positions from 1, optional
// unique text keys; keys compare without regard to case.
class colTegundir : public core::KeyedCollection<clsTegundir> {
public:
    // Adds an entry at the end; nullptr (and nothing added) when the key is taken.
    clsTegundir* Add(const QString& tegund, const QString& Gildi, const QString& sKey = QString());
    // True when some entry's kind equals the text exactly.
    bool ErTil(const QString& tegund) const;
};

} // namespace shell
