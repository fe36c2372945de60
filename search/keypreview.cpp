/*
 * Lets a form handle key presses before its controls do, through an event filter on the whole
 * application that passes on only the keys aimed at the form or its descendants.
 */
#include "search/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace search {

namespace {

class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler)
        : QObject(form), m_form(form), m_handler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        // isAncestorOf stops at window borders, so keys typed in a dialog parented to the form are
        // not previewed.
        if (target != m_form && !m_form->isAncestorOf(target))
            return false;
        return m_handler(static_cast<QKeyEvent*>(e));
    }

private:
    QWidget* m_form;
    std::function<bool(QKeyEvent*)> m_handler;
};

} // namespace

void setKeyPreview(QWidget* form, std::function<bool(QKeyEvent* e)> handler)
{
    // The form owns the filter, which is destroyed with it; a null form or an empty handler
    // installs nothing.
    if (form && handler)
        new KeyPreview(form, std::move(handler));
}

} // namespace search
