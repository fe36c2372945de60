#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2landeign.h"

#include "forms/openers.h"
#include "core/request.h"
#include "forms/windowregistry.h"
#include "parcels/componentdeletion.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// The parcel editor's commands on the parcel as a whole: deleting its base
// record and printing where it came from and what was taken from it.
namespace parcels {

namespace {

// The origin reports; their commands stay off until the reports are there.
const QString UpprunaskyrslaName = QStringLiteral("PrentaUpprunaLandeignar");
const QString UrtekidSkyrslaName = QStringLiteral("PrentaTekidUrLandeign");

} // namespace

void frmStofn2::butEydaStofnhl_Click()
{
    // A new parcel without a land number has nothing to delete.
    if (core::leadingNumber(landnr()) <= 0)
        return;
    const QPointer<frmStofn2> ritill(this);
    parcels::EydaStofnhluta(landnr(), record->birtLandnr());
    // The editor goes whatever the deletion window did; its unload drops a
    // deleted parcel from the parcel list.
    if (ritill && forms::isLoaded(ritill))
        forms::unloadWindow(ritill);
}

void frmStofn2::cmdStofn_Click()
{
    forms::openWindowWith<QString, QString>(UpprunaskyrslaName, landnr(), record->birtLandnr());
}

void frmStofn2::cmdAdurStofnad_Click()
{
    forms::openWindowWith<QString, QString>(UrtekidSkyrslaName, landnr(), record->birtLandnr());
}

void registerEditorDeletionCommands()
{
    const std::pair<const char*, void (frmStofn2::*)()> skipanir[] = {
        {"frmStofn2.butEydaStofnhl", &frmStofn2::butEydaStofnhl_Click},
        {"frmStofn2.cmdStofn", &frmStofn2::cmdStofn_Click},
        {"frmStofn2.cmdAdurStofnad", &frmStofn2::cmdAdurStofnad_Click},
    };
    for (const auto& par : skipanir) {
        const auto skipun = par.second;
        forms::setOpener(QLatin1String(par.first), [skipun] {
            if (frmStofn2* w = forms::loadedInstance<frmStofn2>())
                (w->*skipun)();
        });
    }
}

} // namespace parcels
