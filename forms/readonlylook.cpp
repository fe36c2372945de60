/*
 * An application-wide event filter recolours text widgets when their read-only state changes. The
 * original base colour waits in a property on the widget itself, which also marks the widget as
 * recoloured.
 */
#include "forms/readonlylook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace forms {

namespace {

const char* const EditableBase = "korvaleEditableBase";

// `known` tells an editable field from a widget of another kind, as both return false.
bool readOnly(const QObject* o, bool& known)
{
    known = true;
    if (const auto* line = qobject_cast<const QLineEdit*>(o))
        return line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(o))
        return spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(o))
        return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(o))
        return plain->isReadOnly();
    known = false;
    return false;
}

class ReadOnlyLook : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::ReadOnlyChange || !watched->isWidgetType())
            return false;
        bool known = false;
        const bool locked = readOnly(watched, known);
        if (!known)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        QPalette p = w->palette();
        if (locked) {
            // A repeated lock must not overwrite the saved colour with the window colour already
            // applied.
            if (!w->property(EditableBase).isValid())
                w->setProperty(EditableBase, p.color(QPalette::Active, QPalette::Base));
            p.setColor(QPalette::Base, p.color(QPalette::Window));
        } else {
            const QVariant base = w->property(EditableBase);
            // No saved colour means this filter never recoloured the field, so its palette is left
            // alone.
            if (!base.isValid())
                return false;
            p.setColor(QPalette::Base, base.value<QColor>());
            // An invalid QVariant removes the property, so the next lock saves the base colour
            // current then.
            w->setProperty(EditableBase, QVariant());
        }
        w->setPalette(p);
        // False lets the widget handle the change itself too.
        return false;
    }
};

} // namespace

void showReadOnlyFields()
{
    // The application owns the filter; the QPointer clears when it is destroyed, so a later call
    // can install a new one.
    static QPointer<ReadOnlyLook> look;
    if (look || !qApp)
        return;
    look = new ReadOnlyLook;
    look->setParent(qApp);
    qApp->installEventFilter(look);
}

} // namespace forms
