// The parcel editor's split command: the new-parcels window on the parcel shown.
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"

#include "records/codelists.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "forms/windowregistry.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace parcels {

namespace {

using D = FrmStofnaLodir2;

const QColor Gulur(255, 255, 0);
constexpr int Othinglyst = 0;

// The first item of a list cell that begins with the text; none when no item does.
void finnaIComboSellu(grid::SpreadGrid& grid, int col, int row, const QString& texti)
{
    grid.setRow(row);
    grid.setCol(col);
    const int fjoldi = grid.TypeComboBoxCount();
    for (int i = 0; i < fjoldi && !texti.isEmpty(); ++i) {
        grid.setTypeComboBoxIndex(i);
        if (grid.TypeComboBoxString().startsWith(texti)) {
            grid.setTypeComboBoxCurSel(i);
            return;
        }
    }
    grid.setTypeComboBoxCurSel(-1);
}

// The parcels already made from the origin, each in a new last row.
void SaekjaAdurStofnadar(grid::SpreadGrid& grid, const QString& landnr)
{
    core::Reply svar(SaekjaHeitiLandeignarLista, core::argText({landnr}), 0);
    if (!svar.ok())
        return;
    svar.until(QStringLiteral("&&&"));
    for (const core::ReplyRow& f : svar) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        grid.setRowTexts(row, {QStringLiteral("L") + f.text(1), f.text(2), f.text(3), f.text(10), f.text(4)});
        finnaIComboSellu(grid, D::dGerd, row, f.text(5));
        grid.setRowTexts(row, {f.text(6), f.text(7), f.text(8), f.text(9)}, D::dFlatarmal);
        grid.setRowTexts(
            row, {f[11] == u"N" ? QStringLiteral("Nei") : QStringLiteral("Já"), f.text(12), f.text(1)},
            D::dGjald);
    }
}

} // namespace

void frmStofn2::cmdStofnaLodirClick()
{
    core::gMalsnumer = names->malsnumer();
    if (names->erGotuskraTom()) {
        forms::iMsgBox(
            QStringLiteral("Ekki hægt að stofna nýjar landeignir þar sem staðvísaskrá (götuskrá) fyrir "
                           "hverfi er tóm"),
            forms::vbCritical);
        return;
    }
    if (records::AthugaThinglysingu(landnr()) == Othinglyst) {
        record->cmdStofnaLodir->setProperty("othinglyst", true);
        record->cmdStofnaLodir->setEnabled(false);
        forms::iMsgBox(QStringLiteral("Ekki hægt að stofna landeignir uppúr óþinglýstri landeign"),
                      forms::vbExclamation);
        return;
    }

    FrmStofnaLodir2& w = forms::instance<FrmStofnaLodir2>();
    const QString svfnb = record->sveitarfelagslykill();
    const QString eining = record->eining();
    const QString flatarmal = record->flatarmal();
    const QString birt = record->birtLandnr();
    w.lbSveitarfelag->setText(svfnb);
    w.HeitiLodar = names->gata();
    w.Husnumer = names->husnumerSkiptingar();
    w.Upprunaland = landnr();
    w.BirtUpprunaland = birt;
    w.setWindowTitle(QStringLiteral("Stofna landeignir úr landeign nr ") + birt);
    w.gLodarEining = eining;
    w.gStaerdLodar = flatarmal;
    w.lblStaerd->setText(flatarmal + u' ' + eining);
    w.lblSveitarfelagHeiti->setText(record->sveitarfelag());

    grid::SpreadGrid& grid = *w.sprLodir;
    const QStringList gerdir = record->gerdir();
    grid.setRow(-1);
    grid.setCol(D::dGerd);
    grid.setTypeComboBoxList(gerdir.join(u'\t'));

    grid.setMaxRows(1);
    grid.setRowTexts(1, {birt, names->heinum(), svfnb, names->heiti(), record->notkun(), record->gerd(),
                         flatarmal, eining, record->lodarnumer(), record->nytingarhlutfall()});
    grid.SetText(D::dLandnr, 1, landnr());
    SaekjaAdurStofnadar(grid, landnr());

    // The origin and the parcels made before cannot be changed here.
    grid.setRow(1);
    grid.setCol(1);
    grid.setRow2(grid.MaxRows());
    grid.setCol2(D::dSkyring);
    grid.setBlockMode(true);
    grid.setBackColor(Gulur);
    grid.setLock(true);
    grid.setBlockMode(false);

    const int ny = grid.MaxRows() + 1;
    grid.setMaxRows(ny);
    grid.SetText(D::dEining, ny, eining);
    grid.SetText(D::dGerd, ny, record->gerd());
    grid.SetText(D::dNotkun, ny, record->notkun());
    grid.SetText(D::dGjald, ny, QStringLiteral("Já"));
    for (int r = 1; r <= ny; ++r)
        grid.SetText(D::dHnit, r, D::Hnitahnappur);
    w.byrjairod = qint16(ny);
    grid.SetActiveCell(D::dSvfn, ny);
    forms::execModal(w);

    records::SaekjaGoturISafn(core::argText({svfnb.left(4), svfnb.right(2)}));
    // The window wrote the origin's remaining area back: register it.
    if (record->flatarmal() != flatarmal)
        butLandnrClick(2);
}

} // namespace parcels
