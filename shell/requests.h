#pragma once

#include "core/requests.h"

// Numbers of the server requests the main window and the start-up send.
namespace shell {

constexpr int SendaPuls = 1;
constexpr int TeljaTilkynningar = 445;
constexpr int SaekjaFyrirspurnarheiti = 448;
constexpr int KannaUtgafu = 657;
constexpr int LokaTengingu = 999;

} // namespace shell
