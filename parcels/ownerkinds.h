#pragma once

#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

// The fixed lists of a parcel's owner kinds, in the order the windows list
// them: the landowner and the holder of a plot, the ownership and the use
// of a farm. Each item is the code, ": " and its text.
namespace parcels {

const QStringList& eigendurLodar();   // landowner of a plot
const QStringList& umradendurLodar(); // holder of a plot
const QStringList& eigendurJardar();  // ownership of a farm
const QStringList& nytingJardar();    // who uses a farm

// The four owner-kind lists of a parcel window with their labels: the
// landowner and holder of a plot, and of a farm, which take the plot's
// places when the parcel is a farm.
struct OwnerKindLists {
    // Made on `page`, each list wide enough for its longest item; the
    // farm's landowner is labelled `jardareigandi`.
    void buildOwnerKinds(QWidget* page, const QString& jardareigandi);

    QLabel* labEigul = nullptr;
    QComboBox* cmbEigul = nullptr;
    QLabel* labEiguj = nullptr;
    QComboBox* cmbEiguj = nullptr;
    QLabel* labEigul2 = nullptr;
    QComboBox* cmbEigul2 = nullptr;
    QLabel* labEiguj2 = nullptr;
    QComboBox* cmbEiguj2 = nullptr;
};

} // namespace parcels
