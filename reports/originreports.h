#pragma once

#include <QString>

// Where a property or a land parcel came from and what was taken out of
// it, printed on the report window.
namespace reports {

// The properties a property was formed from (kind 0), or those taken out of
// it (any other kind); shown modal, owned by the active window. Tells the
// user and opens nothing when the server has no list.
void PrentaUpprunaFasteignar(const QString& fasteign, const QString& birt, int tegund);

// The parcel a land parcel was taken from, with the parcels made at the
// same time; shown not modal.
void PrentaUpprunaLandeignar(const QString& landnr, const QString& birt);
void PrentaUppruna(const QString& landnr, const QString& birt);

// The parcels taken out of a land parcel; shown not modal, the title also
// the window's caption.
void PrentaTekidUrLandeign(const QString& landnr, const QString& birt);
void PrentaTekidUr(const QString& landnr, const QString& birt, const QString& titill);

// The openers of the printed query result and of these reports.
void registerOriginReports();

} // namespace reports
