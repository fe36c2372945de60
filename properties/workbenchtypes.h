#pragma once

// The types that the headers of the property-linking workbench's panels and
// steps name without needing their definitions.

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QWidget;

namespace grid {
class ListItem;
class ListView;
} // namespace grid

namespace properties {
class frmTengjaFasteign;
} // namespace properties
