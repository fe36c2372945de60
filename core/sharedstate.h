#pragma once

// Puts every shared variable of the program back to its start-up value.
// Tests call it before each case; each owner of shared state adds its reset here.
namespace core {

void resetSharedState();

} // namespace core
