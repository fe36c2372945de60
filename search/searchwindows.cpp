/*
 * Ties the search windows to the parcel lists and the main window. At start-up
 * registerSearchWindows stores the opener of the search window and hands the parcel lists the
 * register fill, so both are reached through stored functions. The remaining functions pass their
 * call on to the parcel lists, to an opener or to the chooser source, which is kept in one static
 * that setParcelChooser replaces.
 */
#include "search/searchwindows.h"

#include "core/mainlink.h"
#include "forms/openerkeys.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "parcels/requests.h"
#include "search/frmLeit.h"
#include "search/parcelchooser.h"
#include "search/searchlists.h"

#include <QComboBox>

namespace search {

namespace {

ParcelChooserSource& chooserSource()
{
    static ParcelChooserSource source;
    return source;
}

} // namespace

void registerSearchWindows()
{
    forms::setOpener(forms::keys::frmLeit,
                     [] { core::mainWindowLink().showChild(&forms::instance<frmLeit>()); });
    // The register pages of the parcel lists: "M&eira" and the refresh.
    parcels::setFyllaLandeignatoflu([](grid::SpreadGrid& grid, const QString& texti, int beidni) {
        FyllaLandeignatoflu(grid, texti, beidni);
    });
}

void setParcelChooser(ParcelChooserSource source)
{
    chooserSource() = std::move(source);
}

ParcelChooser* parcelChooser()
{
    // Null until a source is set; a set source is asked anew on each call and may answer null
    // itself.
    return chooserSource() ? chooserSource()() : nullptr;
}

void listaSkraningu(const QString& texti, int beidni)
{
    parcels::opnaSkraningarlista([&](grid::SpreadGrid& grid) { FyllaLandeignatoflu(grid, texti, beidni); });
}

void listaVinnugognum()
{
    parcels::opnaVinnugogn();
}

void listaAfhentumGognum()
{
    parcels::opnaAfhentGogn();
}

void listaVinnugognum(grid::SpreadGrid& grid)
{
    parcels::SaekjaLandeignalista(grid, QString::number(core::gNotandanumer), parcels::SaekjaVinnugognLista,
                                  0);
}

void setSearchFiltersEnabled(bool on)
{
    parcels::setSiurEnabled(on);
}

void focusMunicipalityList()
{
    forms::open(forms::keys::Mat_cmbSveit);
}

} // namespace search
