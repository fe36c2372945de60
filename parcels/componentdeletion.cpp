#include "parcels/componentdeletion.h"

#include "forms/modal.h"
#include "forms/windowregistry.h"
#include "parcels/frmEydaStofnhl.h"

namespace parcels {

int EydaStofnhluta(const QString& landnr, const QString& birtLandnr)
{
    frmEydaStofnhl& w = forms::instance<frmEydaStofnhl>();
    if (w.load(landnr, birtLandnr))
        forms::execModal(w);
    return 0;
}

} // namespace parcels
