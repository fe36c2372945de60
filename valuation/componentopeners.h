#pragma once

#include <QString>
#include <QStringList>

// The plan, benefit and land-right records of a parcel: read from the server
// into their record variables (or prepared as new ones) and shown in their
// windows, valuation::frmSPlan, frmSHlun and frmLandRett.
namespace valuation {

// Each reads the record (662 plan, 663 benefit, 753 land right with its
// valuation units in the rows that follow). A found plan is saved with 583
// and a found land right with 756 whatever the caller gave; a found benefit
// with `vistkodi`. A missing record is offered as a new one, unless
// `vistkodi` is -1. When the current database may not be changed the window
// is made read-only (a new benefit stays editable).
void OpnaFlot(const QString& landnr, const QString& mhlnr, int vistkodi);
void OpnaHlunnindi(const QString& landnr, const QString& mhlnr, int vistkodi);
void OpnaLandrettindi(const QString& landnr, const QString& mhlnr, int vistkodi);

// Hand the record to its window, which shows it. A benefit may come
// locked (read-only); a land right comes with its valuation units.
void SynaFlot();
void SynaHlunnindi(bool laest = false);
void SynaLandrettindi(const QStringList& matseiningar);

// Fills the openers the valuation-part window dispatches to by kind:
// "OpnaFlot", "OpnaHlunnindi", "OpnaLandrettindi" (QString, QString, int).
void registerComponentOpeners();

} // namespace valuation
