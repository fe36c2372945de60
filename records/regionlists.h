#pragma once

#include "records/codelists.h"

class QComboBox;

// The lists that start-up and the editor windows fill once: the main
// window's municipality list with the regions in front, the start-up code
// table and the building-stage list.
namespace records {

// Fills the municipality combo with the seven regions and the municipality
// parts, sorted by their text, selects the item at `index` (a position in the
// sorted list) and sets core::gLeitarsvaedi from it.
void FyllaSveitarfelog(QComboBox* cmbSveit, int index);

// The search-area filter of a municipality list item's number: a region
// (below 10) "<n>*    ", a whole municipality "<4 digits>*", a part as it is.
QString leitarsvaediFyrir(qint64 numer);

// Sends the start-up request and reads its reply through.
void SaekjaKodatoflu();

// Fills a list with the building-stage code table and an empty last item.
void FyllaByggingarstig(records::ListControl listi, Midlaravilla villa = Midlaravilla::Birta);

} // namespace records
