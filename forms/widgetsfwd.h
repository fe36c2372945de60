#pragma once

// The Qt controls and events the windows' headers name by pointer, declared
// once: a header that only holds them includes this in place of its own
// list of declarations.
class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QEvent;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
