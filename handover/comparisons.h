#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace grid {
class ListView;
class SpreadGrid;
} // namespace grid

// What a confirmation would change in the register, as the server compares
// the working database with it for one parcel: the component changes as a
// section of the check list, and the properties side by side.
namespace handover {

// Appends the parcel's component changes (request 640) to the list, the
// keys going on from the list's count: a bold heading, then each line,
// indented beneath its first level and blue when it is a change. -1 when a
// change was listed, 0 otherwise (also when nothing could be read).
int BeraSamanStofnhluta(grid::ListView& listi, const QString& landnr);

// Fills the comparison window with the parcel's properties (request 641)
// and shows it. The window is emptied and given the parcel's caption first,
// so that a refused or empty answer never shows another parcel's lines.
void BeraSamanEignir(const QString& landnr);

// "Samanburður á eignum lóðar í Merkjabók og vinnugrunni": the parcel's
// properties in the working database (left) and in the register (right),
// changed lines red; a line clicked shows its changes below. A child window,
// one instance.
class frmSamanburdurRBVEignir : public QWidget {
    Q_OBJECT
public:
    explicit frmSamanburdurRBVEignir(QWidget* parent = nullptr);

    // The working columns of the property grids after the three shown ones.
    enum Dalkur { Fastnum = 1, Mhe = 2, Lysing = 3, Hopur = 4, Fjoldi = 5, FyrstaBreyting = 6 };

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    grid::SpreadGrid* sprVinnugr = nullptr;
    grid::SpreadGrid* sprRB = nullptr;
    grid::SpreadGrid* sprBreytingar = nullptr;
    QPushButton* Command1 = nullptr; // "Til &baka"

    // The comparison of the parcel's properties: see BeraSamanEignir.
    void beraSaman(const QString& landnr);
    // Shows the changes kept with one row of a property grid below.
    void SynaBreytingar(grid::SpreadGrid* tafla, int lina);
    // The right click on the register grid: both grids scrolled to the
    // line that opens the clicked line's property.
    void flettaAdEign(int lina);
};

// Fills the openers of the comparisons.
void registerComparisons();

} // namespace handover
