#pragma once

#include "core/requests.h"

// Numbers of the server requests the main window and the start-up send.
namespace shell {

constexpr int SendaPuls = 1;
constexpr int TeljaTilkynningar = 445;
constexpr int SaekjaFyrirspurnarheiti = 448;
constexpr int KannaUtgafu = 657;
constexpr int LokaTengingu = 999;
// The parcel pop-up's own requests.
constexpr int SetjaIBidskraBeidni = 876;   // land;user;class;
constexpr int LandeignIVinnugrunni = 88;   // 876: the parcel is already in a working database
constexpr int SaekjaHeitiLandeignar = 189; // land; the name number in the register
constexpr int BreytaStadfangi = 889;       // address number; on the long text stored just before

} // namespace shell
