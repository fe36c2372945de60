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
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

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

// A grid's open cell editor, which the message box closes when it takes the
// focus (the cell keeps what the editor held): the cell and where the
// cursor stood, to open it again after the box.
struct OpenEditor {
    QPointer<QAbstractItemView> view;
    QPersistentModelIndex cell;
    int cursor = 0;
};

OpenEditor openEditorOf(QObject* o)
{
    auto* line = qobject_cast<QLineEdit*>(o);
    QWidget* viewport = line ? line->parentWidget() : nullptr;
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view || view->indexWidget(view->currentIndex()) != line)
        return {};
    return {view, view->currentIndex(), line->cursorPosition()};
}

void reopen(const OpenEditor& e)
{
    if (!e.view || !e.cell.isValid() || e.view->indexWidget(e.cell))
        return;
    e.view->setFocus();
    e.view->edit(e.cell);
    if (auto* line = qobject_cast<QLineEdit*>(e.view->indexWidget(e.cell))) {
        line->deselect();
        line->setCursorPosition(std::min(e.cursor, int(line->text().size())));
    }
}

// Refuses the text when it holds a character the code page cannot carry:
// one message, and the user goes on typing where the key or paste was.
bool refuse(QObject* watched, const QString& text)
{
    const QString character = core::uncarriedCharacter(text);
    if (character.isEmpty())
        return false;
    const OpenEditor editor = openEditorOf(watched);
    core::refuseUncarried(character);
    reopen(editor);
    return true;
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
            if (!key->matches(QKeySequence::Paste))
                return refuse(watched, key->text());
            // A grid takes no paste; its cell editor does.
            return !qobject_cast<QAbstractItemView*>(watched) &&
                   refuse(watched, QGuiApplication::clipboard()->text());
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (takesText(watched) && refuse(watched, im->commitString()))
                im->setCommitString(QString());
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (takesText(watched) && drop->mimeData()->hasText() &&
                refuse(watched, drop->mimeData()->text())) {
                drop->ignore();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where there is one (X11).
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && pastesSelection(watched) &&
                refuse(watched, QGuiApplication::clipboard()->text(QClipboard::Selection)))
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
        refuse(line, character);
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
