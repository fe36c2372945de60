#pragma once

#include "parcels/parcellist.h"

#include <QAnyStringView>
#include <QString>

#include <array>
#include <vector>

namespace grid {
class SpreadGrid;
}

// The filter passes over filled lists: the parcel list window's rows by the
// class, kind, municipality and status choices, and the notification list's
// rows by the notice choices. Neither asks the server again.
namespace parcels {

// Re-applies the parcel filters to every row of the parcel list window.
void SiaLandeignir();

// The filter choices a pass over the parcel list applies, read from the
// filter dialogs and the list's status boxes.
struct ParcelFilter {
    std::vector<ClassBox> classes;
    KindChoice kinds;
    StatusBoxes status{};
    QString fraSvfn; // shown texts of the municipality range
    QString tilSvfn;
};

// The columns of the notification grid the notice filter reads.
enum NoticeColumn { noticeSvfn = 6, noticeEmnr = 7, noticeTeg = 9, noticeNotkun = 11 };

// The choices the notification window and its filter dialogs hand the
// notice filter.
struct NoticeFilter {
    // The notice categories: "Eignaskiptayfirlýsingar", "Eyðing lóðar",
    // "Breytt byggingarstig", "Beiðni um breytt matsstig", "Breytt stærð lóðar".
    std::array<bool, 5> categories{true, true, true, true, true};
    bool ibudir = true;  // "Íbúðarlóðir"
    bool idnadur = true; // "Atvinnulóðir"
    QString fraSvfn;     // shown texts of the municipality range
    QString tilSvfn;
    QString fraEmbaetti; // shown texts of the office range ("<number>: <name>")
    QString tilEmbaetti;
};

// The notice filter made ready for a pass over many notices. Making it
// narrows the categories to declarations of division in building-officers
// mode; `hides` then tells from one notice's texts (usage, type,
// municipality, office) whether the filter hides it. The texts may be a
// reply's fields as they came, bytes or text: only those a choice reads
// are made text.
class NoticeRule {
public:
    explicit NoticeRule(NoticeFilter& filter);
    bool hides(QAnyStringView notkun, QAnyStringView teg, QAnyStringView svfn, QAnyStringView emnr) const;

private:
    const NoticeFilter& m_filter;
    bool m_officers = false;
    bool m_readsType = false; // the type is read: a category is left out, or officers mode
    QString m_fraSvfn, m_tilSvfn; // first four characters of the range's ends
    bool m_offices = false;       // both ends of the office range are known
    int m_fraEmnr = 0, m_tilEmnr = 0;
};

// Applies the notice filter to every row of the grid. In building-officers
// mode the categories are first set to declarations of division only.
// Returns true when a row was hidden (the window then shows "Sía er virk").
bool SiaTilkynningar(grid::SpreadGrid& grid, NoticeFilter& filter);

} // namespace parcels
