#pragma once

#include <QObject>

class QMdiArea;

namespace shell {

// Lets the active child window's own Alt+letter win over the menu bar's:
// the letter presses the window's button (or opens its page, or goes to a
// labelled field) when the window uses it, and opens the menu otherwise.
class ChildMnemonics : public QObject {
public:
    explicit ChildMnemonics(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QMdiArea* m_area;
};

} // namespace shell
