#include "forms/textguard.h"

#include "core/check.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace forms {

namespace {

// The text a line edit held when its context menu opened: the menu's paste
// is the one road the filter does not see before the text changes.
constexpr char BeforeMenu[] = "korvaleTextBeforeMenu";

// Whether the widget takes typed text into something that reaches the
// server: a field, a grid (its first key opens the cell's editor), or the
// viewport of either. A file dialog's name field names a file on this
// machine, and may.
bool takesText(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || qobject_cast<QFileDialog*>(w->window()))
        return false;
    const auto fieldLike = [](QWidget* x) {
        if (auto* combo = qobject_cast<QComboBox*>(x))
            return combo->isEditable();
        // A list takes no text; a grid opens a cell's editor on a typed key.
        if (auto* view = qobject_cast<QAbstractItemView*>(x))
            return view->editTriggers().testFlag(QAbstractItemView::AnyKeyPressed);
        return qobject_cast<QLineEdit*>(x) || qobject_cast<QTextEdit*>(x) || qobject_cast<QPlainTextEdit*>(x) ||
               qobject_cast<QAbstractSpinBox*>(x);
    };
    return fieldLike(w) || (w->parentWidget() && fieldLike(w->parentWidget()));
}

// A field that pastes the selection on a click of the middle button: a line
// edit, or the viewport of a text box.
bool pastesSelection(QObject* o)
{
    if (!QGuiApplication::clipboard()->supportsSelection() || !takesText(o))
        return false;
    const QObject* box = o->parent();
    return qobject_cast<QLineEdit*>(o) || qobject_cast<const QTextEdit*>(box) ||
           qobject_cast<const QPlainTextEdit*>(box);
}

class TextGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            if (!takesText(watched))
                break;
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text()
                                                                   : key->text();
            return core::refuseUncarried(text);
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (takesText(watched) && core::refuseUncarried(im->commitString()))
                im->setCommitString(QString());
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (takesText(watched) && drop->mimeData()->hasText() &&
                core::refuseUncarried(drop->mimeData()->text())) {
                drop->ignore();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where there is one (X11).
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && pastesSelection(watched) &&
                core::refuseUncarried(QGuiApplication::clipboard()->text(QClipboard::Selection)))
                return true;
            break;
        case QEvent::ContextMenu:
            if (auto* line = qobject_cast<QLineEdit*>(watched); line && takesText(line)) {
                line->setProperty(BeforeMenu, line->text());
                connect(line, &QLineEdit::textEdited, this, &TextGuard::editedAfterMenu, Qt::UniqueConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void editedAfterMenu()
    {
        auto* line = qobject_cast<QLineEdit*>(sender());
        if (!line)
            return;
        const QVariant before = line->property(BeforeMenu);
        line->setProperty(BeforeMenu, QVariant());
        if (!before.isValid() || !core::uncarriedCharacter(before.toString()).isEmpty())
            return;
        const QString character = core::uncarriedCharacter(line->text());
        if (character.isEmpty())
            return;
        line->setText(before.toString());
        core::refuseUncarried(character);
    }
};

} // namespace

void installTextGuard()
{
    static QPointer<QObject> installed;
    auto* app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new TextGuard(app);
    app->installEventFilter(installed);
}

} // namespace forms
