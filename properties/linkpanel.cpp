/*
 * Links a unit to the properties that own a share of it. opna takes the unit from the active
 * record and fills the list from the server; double clicks then add records to the list through
 * baetaVid or remove them through sprSamanDblClick. Command3Click first uploads the list and then
 * sends the link request, which names only the unit and the way of sharing. The panel closes
 * itself only when both have succeeded.
 */
#include "properties/linkpanel.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/endprogram.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "properties/frmTengi.h"
#include "properties/propertygrids.h"
#include "properties/requests.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace properties {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

constexpr int HannadarRadir = 500;
constexpr int SameignLesStaerd = 80;
// The letter at each place belongs to the radio button at the same place in optAdferd.
const QString Adferdir[2] = {QStringLiteral("J"), QStringLiteral("L")};

// The properties that own a part of the unit being linked.
enum { sMhlEign = 1, sNotkun, sFnum };
// The order follows the enum above, which counts from 1 as the grid's columns do.
const GridColumn Sameign[] = {
    {.header = QStringLiteral("Mhl-eign."), .width = 7, .kind = SpreadGrid::CellTypePic, .mask = QStringLiteral("XX-XXXXX")},
    {.header = QStringLiteral("Notkun"), .width = 15.37, .maxLength = 25},
    {.header = QStringLiteral("Fnum"), .width = 9.62, .kind = SpreadGrid::CellTypeInteger, .min = 0, .max = 9999999},
};

} // namespace

LinkPanel::LinkPanel(frmTengi& gluggi, QWidget* parent) : QWidget(parent), m_gluggi(gluggi)
{
    setObjectName(QStringLiteral("panTengi"));
    buildLayout();
    connect(Command3, &QPushButton::clicked, this, &LinkPanel::Command3Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
    connect(sprSaman, &SpreadGrid::DblClick, this, &LinkPanel::sprSamanDblClick);
    // The panel starts hidden, and baetaVid does nothing until opna has shown it.
    hide();
}

void LinkPanel::buildLayout()
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Eignarhluti"));
    txtSameign = forms::editField(this, QStringLiteral("txtSameign"),
                                  QStringLiteral("Matshluti, hæðar og einingarnúmer einingar sem tengja á"));
    sprSaman = listaTafla(this, QStringLiteral("sprSaman"), Sameign, HannadarRadir);
    sprSaman->setToolTip(QStringLiteral("Eignir sem eiga í einingu"));
    frmUppgjor = forms::control<QGroupBox>(this, QStringLiteral("frmUppgjor"), QStringLiteral("Skipti aðferð"));
    optAdferd[0] = forms::control<QRadioButton>(frmUppgjor, QStringLiteral("optAdferd0"), QStringLiteral("Jöfn skipti"));
    optAdferd[0]->setToolTip(QStringLiteral("Jöfn eignahluteild í einingu"));
    optAdferd[1] =
        forms::control<QRadioButton>(frmUppgjor, QStringLiteral("optAdferd1"), QStringLiteral("Skipt eftir % í lóð"));
    optAdferd[1]->setToolTip(QStringLiteral("Einarhluteild skipt eftir stærð eigna"));
    // Both buttons sit in frmUppgjor, and radio buttons under one parent exclude each other, so at
    // most one way of sharing is chosen.
    auto* adferd = new QVBoxLayout(frmUppgjor);
    adferd->addWidget(optAdferd[0]);
    adferd->addWidget(optAdferd[1]);
    Command3 = forms::commandButton(this, QStringLiteral("Command3"), QStringLiteral("Staðfesta"),
                                    QStringLiteral("Staðfesta tengingu milli matshluta"));
    Command2 = forms::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Loka"),
                                    QStringLiteral("Loka tengingarglugga"));
    auto* panel = new QVBoxLayout(this);
    auto* sameign = new QHBoxLayout;
    sameign->addWidget(Label1);
    sameign->addWidget(txtSameign);
    panel->addLayout(sameign);
    panel->addWidget(sprSaman, 1);
    panel->addWidget(frmUppgjor);
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(Command3);
    hnappar->addWidget(Command2);
    panel->addLayout(hnappar);
}

void LinkPanel::opna()
{
    SpreadGrid& stengi = *m_gluggi.sprStengi;
    // The record on the active row: the first one, whose units show, until
    // the user moves to another.
    const int rod = stengi.ActiveRow();
    stengi.setRow(rod);
    // The empty row below the records holds no unit to link: a link sent for
    // it would name none.
    if (stengi.GetText(frmTengi::tMatsnr, rod).trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Veldu línu fyrst"));
        return;
    }
    if (stengi.GetText(frmTengi::tMatsnr, rod).trimmed() == u"0") {
        core::SetjaSkilabod(QStringLiteral("Ekki leyfileg tenging"));
        return;
    }
    txtSameign->setText(stengi.GetText(frmTengi::tMhlEign, rod).trimmed());
    grid::HreinsaToflu(sprSaman);
    // One row is left for the fill to start from. If the request fails or gives no rows, baetaVid
    // puts its first record there.
    sprSaman->setMaxRows(1);
    const QString eining = txtSameign->text();
    // The request takes the unit without its dash: "02-0101" goes as "020101".
    FyllaEignirISameign(core::argText({m_gluggi.landnr(), eining.left(2) + eining.mid(3)}));
    show();
}

void LinkPanel::FyllaEignirISameign(const QString& texti)
{
    core::Reply svar(SaekjaEignirISameign, texti, core::gRadafjoldi, SameignLesStaerd);
    // On a failed reply the list stays as opna left it, and the panel still opens.
    if (!svar.ok())
        return;
    const SpreadGrid::Fill fill(*sprSaman);
    int rod = 0;
    for (const core::ReplyRow& r : svar) {
        // The row must exist before its texts are set. The first record uses the row opna left, so
        // the list ends with as many rows as the reply.
        sprSaman->setMaxRows(++rod);
        sprSaman->setRowTexts(rod, {r.text(sMhlEign), r.text(sNotkun), r.text(sFnum)});
    }
    grid::LaesaToflu(sprSaman, true);
}

void LinkPanel::baetaVid(int rod)
{
    if (!isVisible())
        return;
    const SpreadGrid& stengi = *m_gluggi.sprStengi;
    const QString mhlEign = stengi.GetText(frmTengi::tMhlEign, rod);
    // The form used to look for a duplicate: both "02-0101" and "020101" give "02-0101". A unit
    // already in the list is not added again.
    const QString lykill = mhlEign.left(2) + u'-' + mhlEign.right(4);
    for (int r = 1; r <= sprSaman->MaxRows(); ++r)
        if (sprSaman->GetText(sMhlEign, r) == lykill)
            return;
    int sidasta = sprSaman->MaxRows();
    if (sprSaman->GetText(sMhlEign, sidasta) != txtSameign->text()) {
        // A blank last row is used as it is; otherwise one is added. With three filled rows the
        // record goes into row 4 and the list grows to 5, so a blank row follows it.
        if (!sprSaman->GetText(sMhlEign, sidasta).trimmed().isEmpty())
            sprSaman->setMaxRows(++sidasta);
        sprSaman->setRowTexts(sidasta, {mhlEign, stengi.GetText(frmTengi::tNotkun, rod),
                                        stengi.GetText(frmTengi::tMatsnr, rod)});
        sprSaman->setMaxRows(sidasta + 1);
    }
    grid::LaesaToflu(sprSaman, true);
}

void LinkPanel::sprSamanDblClick(int dalkur, int rod)
{
    // The test is on the clicked cell, not the whole row: a double click on a blank cell deletes
    // nothing, and neither does one outside the rows and columns.
    if (rod < 1 || dalkur < 1 || sprSaman->GetText(dalkur, rod).trimmed().isEmpty())
        return;
    sprSaman->DeleteRow(rod);
}

// Each owning property as "'mhl','hæð','ein','0.0','fnum'#", up to the first
// row without a unit.
QString LinkPanel::listaTexti() const
{
    QString texti;
    for (int r = 1; r <= sprSaman->MaxRows(); ++r) {
        const QString mhlEign = sprSaman->GetText(sMhlEign, r);
        // The blank row that baetaVid keeps at the end stops the loop. A list without owners gives
        // an empty text, on which Command3Click sends nothing.
        if (mhlEign.trimmed().isEmpty())
            break;
        // "02-0103" with the number 1234567 becomes '02','01','03','0.0','1234567'#. The pieces
        // are cut by position, so the unit must have its dash in third place.
        texti += u'\'' + mhlEign.left(2) + QStringLiteral("','") + mhlEign.mid(3, 2) + QStringLiteral("','") +
                 mhlEign.right(2) + QStringLiteral("','0.0','") + sprSaman->GetText(sFnum, r) +
                 QStringLiteral("'#");
    }
    return texti;
}

void LinkPanel::Command3Click()
{
    // Stays empty until one of the buttons is checked, so the user has to choose a way of sharing
    // before anything is sent.
    QString adferd;
    for (int i = 0; i < 2; ++i)
        if (optAdferd[i]->isChecked())
            adferd = Adferdir[i];
    if (adferd.isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Verður að velja aðferð!!"));
        return;
    }
    const QString listi = listaTexti();
    if (listi.isEmpty())
        return;
    // The server's own text says why a piece was refused; the panel stays
    // open for another try.
    if (!core::skrifalangan(listi, core::StakaSending::AnSemikommu)) {
        if (!core::endRequested())
            core::BirtaSkilabod(105);
        return;
    }
    const QString eining = txtSameign->text();
    const QString landnr = m_gluggi.landnr();
    // For "02-0101" the three parts are "02", "01" and "01", after the land number and before the
    // letter for the way of sharing.
    const int s = core::KallaABeidni(TengjaSameignMatshluta,
                                     core::argText({landnr, eining.left(2), eining.mid(3, 2), eining.mid(5), adferd}), 0);
    // Any answer but 0 leaves the panel open with its list, so the user can change it and confirm
    // again.
    if (s != 0) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Tenging mistókst!!!(") + QString::number(s) + u')');
        return;
    }
    // The record grid is read again only after the server has made the link.
    m_gluggi.reload();
    hide();
}

} // namespace properties
