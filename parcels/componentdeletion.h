#pragma once

#include <QString>

// The deletion of a parcel component: what it would touch, and which of the
// deletion window's actions are offered.
namespace parcels {

// Prepares the deletion window (parcels::frmEydaStofnhl) for the land
// number (key and as shown) and shows it modally: the rows request 667
// lists, the reasons, the holder and the right STADFESTA_STOFNHLUTA decide
// whether "&Eyða" is enabled and whether the notice to the district
// commissioner is offered. When neither may be, it says so instead and
// shows no window. Always 0.
int EydaStofnhluta(const QString& landnr, const QString& birtLandnr);

} // namespace parcels
