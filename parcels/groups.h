#pragma once

#include "parcels/clsListi.h"

#include <QString>

namespace grid {
class ListView;
}

// Groups of parcels changed together (hópvinnsla): a valuation part moved
// between parcels, parcels merged, valuation units connected to properties of
// another parcel, linked parcels and new parcels from an origin all put rows
// into a numbered group on the server (request 720). These routines read a
// land number's group, tell the user which other parcels go along, and show
// the rows in the group window.
namespace parcels {

// Set by the group window when it closed with nothing left that would stop
// the caller; cleared by the showing routines before they ask.
extern bool gHopurAfgreiddur;

// The text of an action kind (field 12 of a group row), as the group window
// shows it.
QString tegundarTexti(QStringView tegund);

// What a group request asks for: the rows that concern the land number, or
// its whole group.
enum class GroupScope { Concerning = 0, WholeGroup = 1 };

// The text of a group request for a land number: "<land>;<scope>;".
QString groupKey(const QString& landnr, GroupScope scope);

// The group of the land number L in `texti` (groupKey). Without
// `syna` a membership test: true when L is in a group. With it the group
// window lists the rows and is shown modally (only refilled when it is
// already showing); with `eyda` a group without moves or connections is not
// shown and the result is false. After the window closes, false when it was
// closed with the group dealt with (gHopurAfgreiddur), else true.
bool SynaHop(const QString& texti, bool syna, bool eyda);

// The moves of valuation parts that concern L, in the group window, before
// a new parcel is discarded and taken out of its group. True when the group
// has no other new parcel left (told), when the window was already showing,
// or when it closed without the group dealt with; false when L is in no
// group, no move concerns it, or the window closed with the group dealt with.
bool SynaFlutninga(const QString& texti);

// Tells the user which other parcels belong to L's group before a take
// (`stadfesting` false) or a confirmation, and adds them to `medlimir`.
// `flagg` comes in as the wording of a take (true: into the working database,
// false: handed over) and goes out in confirm mode as "every member is
// confirmed". Take mode: true when the user cancelled. Confirm mode: true
// when L is in a group. With the wording false and the flag false on the
// way out the collection is cleared to nothing.
bool AthugaHopvinnslu(const QString& texti, bool stadfesting, bool& flagg, ListaSafnRef& medlimir);

// True when the group holds another new parcel than L.
bool ErNyLandeignIHop(const QString& texti);

// Lists the other members of L's group before changes are discarded and adds
// them to `medlimir`. True when other members go along; when a new parcel is
// among them and `spyrja` is set, only when the user cancelled. A collection
// that held entries on entry holds just those again unless a new parcel
// went along.
bool HaettaVidHop(const QString& texti, ListaSafnRef& medlimir, bool spyrja);

// The move window's lists: the valuation parts moved from `landnr` to
// `mark` get, in `listi`, their old part number as sub-item 2.
void SetjaFyrraMhl(const QString& landnr, const QString& mark, grid::ListView& listi);
// The parts moved to `mark` from another parcel than `landnr` are marked
// with where they came from and ghosted.
void MerkjaFluttMhl(const QString& landnr, const QString& mark, grid::ListView& listi);

// Back to the start-up values (tests).
void resetGroupState();

} // namespace parcels
