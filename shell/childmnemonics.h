#pragma once

#include <QObject>

class QAction;
class QMdiArea;

namespace shell {

// The Alt+letters of the main window and its child windows. The menu bar's
// letters always open its menus, so that every menu can be reached by
// keyboard whatever window is open ("&Skrár" before a list's "&Skoða"); any
// other letter the active child window uses presses its button (or opens its
// page, or goes to a labelled field).
class ChildMnemonics : public QObject {
public:
    explicit ChildMnemonics(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QMdiArea* m_area;
};

// Opens a menu of the menu bar as its Alt+letter does, or runs a command
// that stands in the menu bar by itself.
void openMenuBarEntry(QAction* entry);

} // namespace shell
