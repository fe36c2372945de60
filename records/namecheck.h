#pragma once

#include <QString>

// The server's check of a name or address given to a land parcel.
namespace records {

// Asks the server whether the name may be given to the parcel. Returns the
// server's complaint, or an empty text when there is none (also when the
// server found nothing to check against); a server error gives
// "Villa kom upp við athugun á heiti (<error code>)". The fields go in this
// order; the parcel editor's check of the form gives the designator before
// the description. A ";" inside a field cannot move the fields after it.
QString AthugaHeitiLandeignar(const QString& landnr, const QString& heinum, const QString& svfnb,
                              const QString& heiti, const QString& husnr, const QString& aukanr,
                              const QString& lysing, const QString& gata, const QString& niunda = QString());

} // namespace records
