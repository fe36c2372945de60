/*
 * Prepares the deletion window for one parcel and shows it modally, or refuses with a message. The
 * rows of request 667 fill the grid and set two flags: an "E" row blocks deletion and a "V" row
 * rules out deleting here. These flags, the holder of the parcel and the user's right then decide
 * which buttons are offered and where a notice goes. The window's own click handlers do the rest,
 * reading the land number, VerdurAdStadfesta and blSendaqta that are set here.
 */
#include "parcels/componentdeletion.h"

#include "core/login.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmEydaStofnhl.h"
#include "records/parcelstatus.h"
#include "records/requests.h"
#include "shell/shellstate.h"
#include "valuation/fixedlists.h"

#include <QComboBox>
#include <QPushButton>

namespace parcels {

namespace {

constexpr int LesStaerd = 256;

// A row of request 667: its cells (tab-separated), text and background
// colours (palette numbers) and its kind.
enum StofnhlutaSvid { SHolf = 1, SLitur = 2, SBakgrunnur = 3, STegund = 4 };

const QString SendaVkr = QStringLiteral("Senda VKR til eyðingar");

// A palette colour number from 0 to 15; any other text is no colour.
QColor litur(QStringView svid)
{
    return grid::QBColor(core::digitsValue(svid.toString(), 15));
}

} // namespace

int EydaStofnhluta(const QString& landnr, const QString& birtLandnr)
{
    bool stodva = false;  // an "E" row: nothing may be deleted
    bool eydanleg = true; // no "V" row: the parcel may be deleted here

    parcels::frmEydaStofnhl& w = forms::instance<parcels::frmEydaStofnhl>();
    w.VerdurAdStadfesta = false;
    w.setLandnr(landnr, birtLandnr);

    core::Reply svar(records::SaekjaStofnhlutaTilEydingar, core::argText({landnr}), core::gRadafjoldi,
                     LesStaerd);
    if (svar.ok()) {
        w.setWindowTitle(QStringLiteral("Eyða stofnhluta ") + birtLandnr);
        grid::SpreadGrid& grid = *w.sprStofnhl;
        const grid::SpreadGrid::Fill fylling(grid);
        int lina = 0;
        for (const core::ReplyRow& rod : svar) {
            ++lina;
            // Growing by one more than needed means the next row finds room: row 1 makes two rows,
            // row 3 makes four.
            if (grid.MaxRows() < lina)
                grid.setMaxRows(lina + 1);
            grid.setRowText(lina, rod.text(SHolf), u'\t');
            grid.setRow(lina);
            // Column -1 stands for the whole row, so the colours below cover all its cells.
            grid.setCol(-1);
            if (const QColor c = litur(rod[SLitur]); c.isValid())
                grid.setForeColor(c);
            const QStringView tegund = rod[STegund];
            // An "H" row takes the shadow colour, whatever background the reply gives.
            const QColor bak =
                tegund == u"H" ? shell::bgrColour(shell::gSkuggalitur) : litur(rod[SBakgrunnur]);
            if (bak.isValid())
                grid.setBackColor(bak);
            if (tegund == u"E")
                stodva = true;
            if (tegund == u"V")
                eydanleg = false;
        }
    }

    valuation::SaekjaSkyringar(w.cmbDelSkyr, QStringLiteral("STOFNHL"), QStringLiteral("E"));

    int handhafi = records::AthugaStoduLodar(landnr.trimmed(), 0);
    // A parcel held by the user counts as free, but the flag makes the delete button consider a
    // confirmation first.
    if (handhafi == core::gNotandanumer) {
        w.VerdurAdStadfesta = true;
        handhafi = 0;
    }
    const bool laus = handhafi == 0;
    w.butEyda->setEnabled(laus && eydanleg && !stodva);
    // Reads the enabled state set just above, so the order matters. The notice is offered when a
    // "V" row exists without an "E" row.
    w.butTilkSysl->setVisible(!w.butEyda->isEnabled() && !eydanleg && !stodva);

    core::gBreytingarheimild = core::AthugaRettindi(
        core::gNotandanumer, QStringLiteral("STADFESTA_STOFNHLUTA"), core::AthugaRettindiNotanda, landnr);
    const bool rettur = core::gBreytingarheimild != 0;

    // The branches below are left with one case: no "V" row, and another user holds the parcel.
    if ((laus && eydanleg) || !eydanleg) {
        w.blSendaqta = !rettur;
        if (!rettur)
            w.butTilkSysl->setText(SendaVkr);
    } else if (stodva || rettur) {
        // Unloaded before the message, so the prepared window is never shown on this path.
        forms::unloadWindow(&w);
        forms::iMsgBox(QStringLiteral("Ekki hægt að eyða þessari landeign beint úr vinnugrunni"),
                       forms::vbOKOnly);
        return 0;
    } else {
        // Held by another user: the deletion can only go to the agency.
        w.blSendaqta = true;
        w.butTilkSysl->setText(SendaVkr);
        w.butTilkSysl->setVisible(true);
    }
    forms::execModal(w);
    return 0;
}

} // namespace parcels
