#pragma once

#include <QStringList>

// The codes of the rights whose flags are set, in a fixed order.
QStringList heldRights();

// Sets every rights flag, so that a test sees which ones a read clears.
void setAllRights();

// The right codes the client checks one by one, in the order the server must
// receive them.
extern const QStringList rightsCheckedInOrder;
