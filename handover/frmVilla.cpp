#include "handover/frmVilla.h"

#include "core/mainlink.h"
#include "forms/formframe.h"
#include "grid/listview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace handover {

frmVilla::frmVilla(QWidget* parent) : QWidget(parent)
{
    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"));
    Lstvilla = forms::control<grid::ListView>(Frame1, QStringLiteral("Lstvilla"));
    // One column of texts, as wide as its longest line.
    Lstvilla->AddColumnHeader(QString(), 7800);
    Lstvilla->setHeaderHidden(true);
    Lstvilla->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    (new QVBoxLayout(Frame1))->addWidget(Lstvilla);
    butBod[0] = forms::commandButton(this, QStringLiteral("butBod0"), QStringLiteral("Til &baka"));

    auto* takkar = new QHBoxLayout;
    takkar->addStretch();
    takkar->addWidget(butBod[0]);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1, 1);
    main->addLayout(takkar);

    forms::setUpForm(this, {.name = QStringLiteral("frmVilla"),
                            .caption = QStringLiteral("Villulisti"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = 8400,
                            .heightTwips = 4800,
                            .fixedSize = true,
                            .cancel = butBod[0],
                            .unloadOnClose = true,
                            .centreOnLoad = true});
}

void frmVilla::baetaVid(const QString& key, const QString& text, const QColor& colour, bool bold)
{
    grid::ListItem* lina = Lstvilla->Add(key, text);
    lina->SetForeColor(colour);
    lina->SetBold(bold);
}

void frmVilla::syna()
{
    core::mainWindowLink().showChild(this);
}

} // namespace handover
