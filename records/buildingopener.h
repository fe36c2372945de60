#pragma once

#include <QString>

// The building record of a valuation part: read from the server into
// records::gMatshlutafaersla and shown in the building record window.
namespace records {

// Request 290 for the part; on success keeps `vistkodi` as the window's save
// request, reads the record, fills and shows the window, and makes it
// read-only when the current database may not be changed. A part the server
// does not have is only reported: building parts are made with a
// registration table.
void OpnaMatshluta(const QString& landnr, const QString& mhlnr, int vistkodi);

// Has the building record window show gMatshlutafaersla and come up;
// `nafn` is the parcel's name shown in its caption.
void SynaMatshluta(const QString& nafn);

} // namespace records
