#pragma once

// Fills in the openers of the owners and ownership-division windows.
namespace owners {

void registerOwnerWindows();

} // namespace owners
