#pragma once

// Puts every shared variable of the program back to its start-up value, as
// each test begins and ends (see TestEnvironment). Each owner of shared
// state has a reset routine of its own; this calls them all.
void resetSharedState();
