#include "records/frmMStilla.h"

#include "core/msgbox.h"
#include "core/twips.h"
#include "core/windowregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace records {

frmMStilla::frmMStilla(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMStilla"));
    setWindowTitle(QStringLiteral("Stilla byggingarstig fyrir allar línur"));
    core::registerWindow(this);
    buildLayout();
    resize(core::twipsToPixelsX(4800, this), core::twipsToPixelsY(4800, this));

    connect(cmdStadfesta, &QPushButton::clicked, this, &frmMStilla::stadfesta);
    connect(cmdhaettavid, &QPushButton::clicked, this, &frmMStilla::haettaVid);
}

void frmMStilla::buildLayout()
{
    lblfyrirsogn = new QLabel(this);
    lblfyrirsogn->setObjectName(QStringLiteral("lblfyrirsogn"));
    QFont bold = lblfyrirsogn->font();
    bold.setBold(true);
    lblfyrirsogn->setFont(bold);

    lstListi = new QListWidget(this);
    lstListi->setObjectName(QStringLiteral("lstListi"));
    lstListi->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdStadfesta = new QPushButton(QStringLiteral("&Staðfesta"), this);
    cmdStadfesta->setObjectName(QStringLiteral("cmdStadfesta"));
    cmdStadfesta->setToolTip(QStringLiteral("Setur allar línur á sama stig"));
    cmdhaettavid = new QPushButton(QStringLiteral("Hætta við"), this);
    cmdhaettavid->setObjectName(QStringLiteral("cmdhaettavid"));
    cmdhaettavid->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStadfesta);
    buttons->addWidget(cmdhaettavid);

    auto* all = new QVBoxLayout(this);
    all->addWidget(lblfyrirsogn);
    all->addWidget(lstListi, 1);
    all->addLayout(buttons);
}

void frmMStilla::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        lblfyrirsogn->setText(MStillaGerd == 1   ? QStringLiteral("Byggingarstig")
                              : MStillaGerd == 2 ? QStringLiteral("Eitthvað")
                                                 : QStringLiteral("Annað"));
    }
    QDialog::showEvent(event);
}

void frmMStilla::stadfesta()
{
    const QListWidgetItem* item = lstListi->currentItem();
    if (!item || !item->isSelected()) {
        core::iMsgBox(QStringLiteral("Ekkert valið"), 0);
        return;
    }
    MStillaVal = item->text();
    accept();
}

void frmMStilla::haettaVid()
{
    MStillaVal.clear();
    reject();
}

} // namespace records
