#include "handover/frmVilla.h"

#include "core/mainlink.h"
#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "forms/openerkeys.h"

#include <QLabel>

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
    lbLandnr = forms::control<QLabel>(this, QStringLiteral("lbLandnr"));
    lbLandnr->setVisible(false);
    butBod[0] = forms::commandButton(this, QStringLiteral("butBod0"), QStringLiteral("Til &baka"));
    butBod[2] =
        forms::commandButton(this, QStringLiteral("butBod2"), QStringLiteral("&Staðfesta í merkjabók"));
    butBod[5] =
        forms::commandButton(this, QStringLiteral("butBod5"), QStringLiteral("&Staðfesta til sýslumanns"));

    auto* takkar = new QHBoxLayout;
    takkar->addWidget(butBod[2]);
    takkar->addWidget(butBod[5]);
    takkar->addStretch();
    takkar->addWidget(butBod[0]);
    for (int i : {2, 5}) {
        butBod[i]->setVisible(false);
        connect(butBod[i], &QPushButton::clicked, this, [this, i] { stadfesta(i); });
    }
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

// The confirmation itself: the parcel by lbLandnr's Tag and the caption's
// first seven characters; the list has done its work then.
void frmVilla::stadfesta(int index)
{
    const QString landnr = forms::windowTag(lbLandnr);
    const QString birt = windowTitle().left(7);
    forms::unloadWindow(this);
    forms::open(forms::keys::frmVilla_butBod, index, landnr, birt);
}

void frmVilla::syna()
{
    core::mainWindowLink().showChild(this);
}

} // namespace handover
