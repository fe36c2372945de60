/*
 * Lays out a list above one button and registers the dialog with the window registry once both
 * exist. The button's click goes to unloadWindow, and the first show places the dialog.
 */
#include "forms/frmVillulisti.h"

#include "core/mainlink.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

// With no parent given, the main window's widget becomes the parent.
frmVillulisti::frmVillulisti(QWidget* parent) : QDialog(parent ? parent : core::mainWindowLink().mainWidget())
{
    setObjectName(QStringLiteral("frmVillulisti"));
    setWindowTitle(QStringLiteral("Villur"));
    // A fixed dialog frame without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lstVillur = new QListWidget(this);
    lstVillur->setObjectName(QStringLiteral("lstVillur"));
    lstVillur->setMinimumSize(twipsToPixelsX(7200), twipsToPixelsY(3600));
    cmdTilbaka = new QPushButton(QStringLiteral("Til baka"), this);
    cmdTilbaka->setObjectName(QStringLiteral("cmdTilbaka"));
    // A push button in a dialog is auto-default unless told otherwise, so Enter in the list would
    // press it.
    cmdTilbaka->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTilbaka);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstVillur);
    layout->addLayout(buttons);
    // The dialog keeps the layout's size hint, so the list's minimum size above decides how large
    // it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCancelButton(this, cmdTilbaka);
    connect(cmdTilbaka, &QPushButton::clicked, this, [this] { unloadWindow(this); });
    registerWindow(this);
}

void frmVillulisti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showing it again after a hide leaves it where the user moved it.
    if (m_loaded)
        return;
    m_loaded = true;
    MidjaGlugga(this);
}

} // namespace forms
