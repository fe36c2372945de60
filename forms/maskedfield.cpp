/*
 * Adjusts how line edits react to clicks and typing through event filters installed on the field
 * itself. One filter pulls the cursor back to the first blank after a click; the other remembers a
 * click and lets the next typed character replace the whole text. Both return false, so the field
 * still handles each event itself.
 */
#include "forms/maskedfield.h"

#include "forms/formframe.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace forms {

namespace {

class MaskCursor : public QObject {
public:
    // The field is the filter's parent and deletes it, so the bare new in keepCursorInMask needs
    // no matching delete.
    explicit MaskCursor(QLineEdit* field) : QObject(field), m_field(field) { field->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // After the field has placed the cursor where the click fell.
        if (watched == m_field && e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !m_field->inputMask().isEmpty() &&
            !m_field->hasSelectedText()) {
            const int blank = firstBlankPosition(m_field);
            if (m_field->cursorPosition() > blank)
                m_field->setCursorPosition(blank);
        }
        return false;
    }

private:
    QLineEdit* m_field;
};

class NewDateAfterClick : public QObject {
public:
    explicit NewDateAfterClick(QLineEdit* field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_field)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
            // A drag that selected text does not arm, so typing then replaces just that selection.
            m_armed = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !m_field->hasSelectedText();
            break;
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusOut:
            m_armed = false;
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(e);
            const QString text = key->text();
            const bool typed =
                text.size() == 1 && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            // The typed character takes the place of the whole date: a masked
            // field blanks it and writes from its first place.
            if (m_armed && typed && !m_field->isReadOnly())
                m_field->selectAll();
            // Any key ends the armed state, so the second character of a new date follows the
            // first, and an arrow key returns to ordinary editing.
            m_armed = false;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* m_field;
    bool m_armed = false;
};

} // namespace

void newDateAfterClick(QLineEdit* field)
{
    if (field)
        new NewDateAfterClick(field);
}

int firstBlankPosition(const QLineEdit* field)
{
    const QString mask = field->inputMask();
    // The blank character is the one after the mask's last semicolon, or a space if there is none.
    // With mask "00.00.0000; " and "12" typed, the field shows "12.  .    " and the result is 3,
    // past the dot; a full date gives 10.
    const qsizetype end = mask.lastIndexOf(u';');
    const QChar blank = end >= 0 && end + 1 < mask.size() ? mask.at(end + 1) : QChar(u' ');
    const QString shown = field->displayText();
    const qsizetype at = shown.indexOf(blank);
    return int(at < 0 ? shown.size() : at);
}

void keepCursorInMask(QLineEdit* field)
{
    if (field)
        new MaskCursor(field);
}

QLineEdit* maskedField(QWidget* parent, const QString& name, const QString& mask)
{
    QLineEdit* f = control<QLineEdit>(parent, name);
    // The suffix makes the space the blank character, so callers pass the mask without a semicolon
    // part.
    f->setInputMask(mask + QStringLiteral("; "));
    keepCursorInMask(f);
    beepOnRefusedInput(f);
    return f;
}

} // namespace forms
