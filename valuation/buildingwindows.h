#pragma once

// The openers the building record, its history and the building documents
// fill in at start-up:
//   "OpnaMatshluta"    (land number, part number, save code): the building
//                      record of a valuation part, as the valuation-part list opens it
//   "SaekjaHaedir"     (land number, part number): the units of use of the
//                      open building record ("&Notaeining")
//   "SynaByggingarsogu" the building history of records::gValinnMatshluti
//   "frmByggSkjol"     the documents of the parcel list's active row (its "S&kjalaskráning")
//   "SkraTeiknEsk"     the same from the main window's pop-up over the list
// and the parcel list's check for registered documents.
namespace valuation {

void registerBuildingWindows();

} // namespace valuation
