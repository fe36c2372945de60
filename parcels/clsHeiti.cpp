/*
 * Holds the collection of parcel names by grid row and builds the row keys used to search it.
 */
#include "parcels/clsHeiti.h"

namespace parcels {

std::unique_ptr<records::KeyedCollection<clsHeiti>> gHeitacol;

QString heitalykill(int row)
{
    return QStringLiteral("K") + QString::number(row);
}

bool ErHeitiISafni(int row)
{
    return gHeitacol && gHeitacol->Item(heitalykill(row)) != nullptr;
}

void resetParcelNameState()
{
    gHeitacol.reset();
}

} // namespace parcels
