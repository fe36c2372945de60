/*
 * Builds the layout the filter dialogs share: a derived dialog makes its own widgets, may pair two
 * lists through rangeRows, and hands the result to setUpFilter, which returns the button for the
 * dialog to connect.
 */
#include "parcels/listfilterdialog.h"

#include "forms/formframe.h"
#include "forms/windowroutines.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace parcels {

ListFilterDialog::ListFilterDialog(QWidget* parent) : QDialog(parent) {}

QPushButton* ListFilterDialog::setUpFilter(const Frame& frame, QLabel* line, QLayout* choices)
{
    QPushButton* button = forms::commandButton(this, frame.buttonName, frame.buttonText);
    button->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    if (line)
        layout->addWidget(line);
    // The dialog's layout takes ownership of `choices` and its widgets become the dialog's
    // children, so it must not already have a parent.
    layout->addLayout(choices);
    if (frame.stretch)
        layout->addStretch();
    layout->addWidget(button, 0, Qt::AlignHCenter);
    forms::setUpForm(this, {.name = frame.name,
                            .caption = frame.caption,
                            .widthTwips = frame.widthTwips,
                            .heightTwips = frame.heightTwips,
                            .fixedSize = true,
                            .centreOnLoad = true});
    // Replaces all window flags, and Qt hides a visible window when they change, so this belongs
    // before the dialog is shown.
    if (frame.titleOnly)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Its one button is the way out: it applies the choices ticked.
    forms::keepEscapeFromClosing(this);
    return button;
}

QLayout* ListFilterDialog::rangeRows(const QString& fromCaption, QComboBox* from, const QString& toCaption,
                                     QComboBox* to)
{
    // Has no parent until setUpFilter adds it to the dialog's layout.
    auto* form = new QFormLayout;
    form->addRow(fromCaption, from);
    form->addRow(toCaption, to);
    return form;
}

} // namespace parcels
