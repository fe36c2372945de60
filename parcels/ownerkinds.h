#pragma once

#include <QStringList>

// The fixed lists of a parcel's owner kinds, in the order the windows list
// them: the landowner and the holder of a plot, the ownership and the use
// of a farm. Each item is the code, ": " and its text.
namespace parcels {

const QStringList& eigendurLodar();   // landowner of a plot
const QStringList& umradendurLodar(); // holder of a plot
const QStringList& eigendurJardar();  // ownership of a farm
const QStringList& nytingJardar();    // who uses a farm

} // namespace parcels
