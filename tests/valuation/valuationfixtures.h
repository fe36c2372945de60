#pragma once

#include "records/recordvars.h"

// The sample parcel L100345 (Melavegur 3, location 0000-01) as the
// valuation-part window leaves it current.
inline void sampleParcel()
{
    records::gValinLandeign = {.Stadgreinir = QStringLiteral("000001"),
                               .Greinitala = QStringLiteral("0123"),
                               .Landnr = QStringLiteral("100345"),
                               .BirtLandnr = QStringLiteral("L100345"),
                               .Heiti = QStringLiteral("Melavegur 3")};
}
