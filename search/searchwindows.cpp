#include "search/searchwindows.h"

#include "core/mainlink.h"
#include "core/openers.h"
#include "core/windowregistry.h"
#include "search/frmLeit.h"
#include "search/parcelchooser.h"
#include "shell/Mat.h"

#include <QAction>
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
    core::setOpener(QStringLiteral("frmLeit"),
                    [] { core::mainWindowLink().showChild(&core::instance<frmLeit>()); });
}

void setParcelChooser(ParcelChooserSource source)
{
    chooserSource() = std::move(source);
}

ParcelChooser* parcelChooser()
{
    return chooserSource() ? chooserSource()() : nullptr;
}

void listaSkraningu(const QString&, int) {}
void listaVinnugognum() {}
void listaAfhentumGognum() {}
void listaVinnugognum(core::SpreadGrid&) {}

void setSearchFiltersEnabled(bool on)
{
    QWidget* main = core::mainWindowLink().mainWidget();
    if (QAction* mnuSiur = main ? main->findChild<QAction*>(QStringLiteral("mnuSiur")) : nullptr)
        mnuSiur->setEnabled(on);
}

void focusMunicipalityList()
{
    if (shell::Mat* mat = shell::Mat::instance(); mat && mat->cmbSveit)
        mat->cmbSveit->setFocus();
}

} // namespace search
