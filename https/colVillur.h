#pragma once

#include "core/keyedcollection.h"

#include <QString>

// The errors the HTTPS services collect from their replies, and how they are
// shown to the user.
namespace https {

// One error: where it comes from, its number (0 for none), its description,
// and the style and title of the message box that shows it alone.
struct clsVillur {
    QString uppruni;
    int Villunumer = 0;
    QString Villubod;
    int Style = 0;
    QString Titill;
};

// The errors collected, in order, by position (from 1) or by key; keys
// compare exactly.
class colVillur : public core::KeyedCollection<clsVillur> {
public:
    colVillur() : KeyedCollection(Qt::CaseSensitive) {}
    void HreinsaVillur();
    // One error in a message box of its own style and title; two or more as
    // rows of the error list, shown modal; none shows nothing.
    void Birtavillur() const;

    // Appends a new error, under sKey when that is not empty.
    clsVillur* Add(const QString& Villubod, int Villunumer, const QString& uppruni, int Style, const QString& Titill,
                   const QString& sKey = QString());
};

// The text of an error shown alone: origin, description and number, each on
// a line of its own when present.
QString villuTexti(const clsVillur& villa);

// The errors of the HTTPS services' replies, made on first use.
colVillur& gRestVillur();
// Empties it (a fresh start for tests).
void resetRestErrorState();

} // namespace https
