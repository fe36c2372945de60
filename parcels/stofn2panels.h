#pragma once

#include "forms/widgetsfwd.h"

// The classes the parcel editor's panels name one another and their rows by.
namespace core {
class ReplyRow;
}
namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

namespace parcels {
class frmStofn2;
class HeitiPanel;
class HnitPanel;
class StadfangPanel;
} // namespace parcels
