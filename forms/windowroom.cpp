#include "forms/windowroom.h"

#include "forms/windowregistry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace forms {

int widenWindow(QWidget* window, int pixels)
{
    if (!window || pixels <= 0 || window->isMinimized() || window->isMaximized() || window->isFullScreen())
        return 0;
    // The frame that is moved and sized, and the room it stays within.
    QWidget* frame = window;
    QRect room;
    if (QMdiSubWindow* sub = subWindowOf(window)) {
        if (sub->isMinimized() || sub->isMaximized() || !sub->mdiArea())
            return 0;
        frame = sub;
        room = QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    } else {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return 0;
        room = screen->availableGeometry();
    }
    const QRect outer = frame->frameGeometry();
    const int grow = std::min(pixels, room.width() - outer.width());
    if (grow <= 0)
        return 0;

    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(window->width() + grow);
    if (frame != window)
        frame->resize(frame->width() + grow, frame->height());
    else
        window->resize(window->width() + grow, window->height());
    const int left = std::clamp(outer.left(), room.left(), room.right() + 1 - (outer.width() + grow));
    // A child window's place is in its area, a window of its own by its frame.
    if (left != outer.left())
        frame->move(left, frame->pos().y());
    return grow;
}

} // namespace forms
