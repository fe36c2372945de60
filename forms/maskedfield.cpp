#include "forms/maskedfield.h"

#include "forms/formframe.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace forms {

namespace {

class MaskCursor : public QObject {
public:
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

} // namespace

int firstBlankPosition(const QLineEdit* field)
{
    const QString mask = field->inputMask();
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
    f->setInputMask(mask + QStringLiteral("; "));
    keepCursorInMask(f);
    beepOnRefusedInput(f);
    return f;
}

} // namespace forms
