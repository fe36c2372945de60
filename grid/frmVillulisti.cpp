/*
 * Builds a fixed-size dialog holding a four-column list without headings and one button that
 * unloads it. The constructor leaves the list empty; rows need to be in lstVillur before the first
 * show, which fits the columns once to the texts then present.
 */
#include "grid/frmVillulisti.h"

#include "core/mainlink.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace grid {

frmVillulisti::frmVillulisti(QWidget* parent) : QDialog(parent ? parent : core::mainWindowLink().mainWidget())
{
    setObjectName(QStringLiteral("frmVillulisti"));
    setWindowTitle(QStringLiteral("Villur"));
    // A fixed dialog frame without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lstVillur = new ListView(this);
    lstVillur->setObjectName(QStringLiteral("lstVillur"));
    lstVillur->setHeaderHidden(true);
    // These widths last only until the first show, which replaces them with widths taken from the
    // contents.
    for (const int width : {1200, 1800, 3600, 1200})
        lstVillur->AddColumnHeader(QString(), width);
    // At 96 dpi, 7200 by 3600 twips is 480 by 240 pixels.
    lstVillur->setMinimumSize(forms::twipsToPixelsX(7200), forms::twipsToPixelsY(3600));
    cmdTilbaka = new QPushButton(QStringLiteral("Til &baka"), this);
    cmdTilbaka->setObjectName(QStringLiteral("cmdTilbaka"));
    cmdTilbaka->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTilbaka);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstVillur);
    layout->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so the list's minimum size bounds the window
    // from below.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    forms::setCancelButton(this, cmdTilbaka);
    connect(cmdTilbaka, &QPushButton::clicked, this, [this] { forms::unloadWindow(this); });
    forms::registerWindow(this);
}

void frmVillulisti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event comes again after each hide; column widths and placement are settled only once.
    if (m_loaded)
        return;
    m_loaded = true;
    // Each column as wide as its texts, so a one-text row is not cut short
    // and an empty first column takes little room.
    for (int column = 0; column < lstVillur->columnCount(); ++column)
        lstVillur->resizeColumnToContents(column);
    forms::MidjaGlugga(this);
}

} // namespace grid
