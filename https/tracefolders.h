#pragma once

#include <QDate>
#include <QString>

// The folders of the HTTPS trace files: a tree by year, month and day under a
// root folder of the program's own, and the clean-up of old ones.
namespace https {

// The root of the trace tree: "korvale-rest" in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache), never a shared temporary folder, since the
// clean-up deletes year folders in it.
QString rakningarrot();
// The folder of one call's trace: root/yyyy/MM/dd/name.
QString rakningarmappa(const QString& heiti, const QDateTime& hvenaer);

// The text before the last separator of a path ("/" or "\"); empty when there is none.
QString Yfirmappa(const QString& slod);
// Makes sure a folder exists, creating missing parents. Reports nothing.
void BuaTilMoppu(const QString& mappa);
// Deletes old trace folders: keeps this month's and last month's, looks back
// at most 36 months.
void HreinsaRestLogg(const QDate& idag = QDate::currentDate());
// Deletes a folder with everything in it; stops silently at the first failure.
bool EydaMoppu(const QString& mappa);

} // namespace https
