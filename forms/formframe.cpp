#include "forms/formframe.h"

#include "core/mainlink.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace forms {

namespace {

const char* const UnloadOnCloseProperty = "korvaleUnloadOnClose";

// Runs a form's load step on its first show, before the form's own show
// handling, so that a dialog is placed before Qt would centre it itself.
class LoadStep : public QObject {
public:
    LoadStep(QWidget* form, bool centre, std::function<void()> step)
        : QObject(form), m_form(form), m_centre(centre), m_step(std::move(step))
    {
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Show) {
            // Once per load: the step does not run again when the form comes
            // back after a message box of its own.
            m_form->removeEventFilter(this);
            if (m_centre)
                MidjaGlugga(m_form);
            if (m_step)
                m_step();
        }
        return false;
    }

private:
    QWidget* m_form;
    bool m_centre;
    std::function<void()> m_step;
};

void setSize(QWidget* form, const FormFrame& frame)
{
    QSize size = form->sizeHint();
    if (frame.widthTwips > 0)
        size.setWidth(twipsToPixelsX(frame.widthTwips, form));
    if (frame.heightTwips > 0)
        size.setHeight(twipsToPixelsY(frame.heightTwips, form));
    // A fixed window is never smaller than its layout needs: nothing in it
    // is squeezed below its own smallest size.
    if (frame.fixedSize)
        form->setFixedSize(size.expandedTo(form->minimumSizeHint()));
    else if (frame.widthTwips > 0 || frame.heightTwips > 0)
        form->resize(size);
}

} // namespace

void setUpForm(QWidget* form, const FormFrame& frame)
{
    if (!form)
        return;
    form->setObjectName(frame.name);
    form->setWindowTitle(frame.caption);
    registerWindow(form, frame.tag);
    setSize(form, frame);

    form->setProperty(UnloadOnCloseProperty, frame.unloadOnClose);
    keepEscapeForPopups();
    if (frame.cancel) {
        setCancelButton(form, frame.cancel);
        QObject::connect(frame.cancel, &QAbstractButton::clicked, form,
                         [form] { closeForm(form, QDialog::Rejected); });
    }
    auto* dialog = qobject_cast<QDialog*>(form);
    if (frame.unloadOnClose && dialog) {
        // The close box closes the dialog without its cancel button; it is
        // unloaded once it has closed.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
            QTimer::singleShot(0, dialog, [dialog] {
                if (!dialog->isVisible())
                    unloadWindow(dialog);
            });
        });
    }

    if (frame.centreOnLoad || frame.load)
        new LoadStep(form, frame.centreOnLoad, frame.load);
    if (frame.restoreOnActivate || frame.activate) {
        whenActivated(form, [form, restore = frame.restoreOnActivate, step = frame.activate] {
            if (restore)
                UpphafsstillaGlugga(form);
            if (step)
                step();
        });
    }
}

void closeForm(QWidget* form, int result)
{
    if (!form)
        return;
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        // A child window closes by being unloaded.
        unloadWindow(form);
        return;
    }
    dialog->done(result);
    if (form->property(UnloadOnCloseProperty).toBool())
        unloadWindow(form);
}

QLabel* fontLabel(QWidget* parent, const QString& name, const QString& caption, double points, bool bold)
{
    auto* label = control<QLabel>(parent, name, caption);
    QFont font = label->font();
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

void beepOnRefusedInput(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::inputRejected, field, [] { core::beep(); });
}

void refuseSeparators(QLineEdit* field)
{
    static const QRegularExpression utanSkila(QStringLiteral("[^;\\t\\r\\n]*"));
    field->setValidator(new QRegularExpressionValidator(utanSkila, field));
    beepOnRefusedInput(field);
}

QLineEdit* editField(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* field = control<QLineEdit>(parent, name);
    if (!toolTip.isEmpty())
        field->setToolTip(toolTip);
    return field;
}

void labelledRow(QGridLayout* grid, int row, const QString& caption, QWidget* control, int span)
{
    grid->addWidget(new QLabel(caption, control->parentWidget()), row, 0);
    grid->addWidget(control, row, 1, 1, span);
}

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& toolTip)
{
    auto* button = control<QPushButton>(parent, name, caption);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

} // namespace forms
