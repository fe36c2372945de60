#pragma once

// The registration table's commands that act on the whole valuation part:
// the property list, the settlement and the structures register.
namespace regtable {

class frmNyRein;

// "Fasteignir": the property list of the table's valuation part, modal.
void buttVottClick(frmNyRein& w);

// "Senda í mannvirkjaskrá": after a question, records on the land number
// that the new structure was sent to the structures register (308).
void cmdAnddyriClick(frmNyRein& w);

// Fills the openers of "&Uppgjör" and "Sk&oða".
void registerRegtableCommands();

} // namespace regtable
