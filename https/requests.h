#pragma once

// Numbers of the server requests of the HTTPS services and the registered
// documents.
namespace https {

constexpr int LesaSkjol = 891;
constexpr int SaekjaSkjalsefni = 895;
constexpr int SaekjaAudkenni = 904;

} // namespace https
