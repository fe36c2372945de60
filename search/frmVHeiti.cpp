/*
 * Sets up the two property-name pickers on top of PropertyNamePicker and decides what a chosen
 * name's number leads to. The shared VeljaCMDClick passes the number to veljaNumer: the child
 * window lists the parcels and stays open, while the modal twin fills the parcel chooser and
 * closes after it. Both constructors build the controls before setting up the frame, because the
 * frame takes the TilBakaCMD button made there.
 */
#include "search/frmVHeiti.h"

#include "forms/formframe.h"
#include "core/endprogram.h"
#include "core/mainlink.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "search/frmLeit.h"
#include "search/parcelchooser.h"
#include "search/requests.h"
#include "search/searchlists.h"
#include "search/searchwindows.h"

#include <QCloseEvent>
#include <QPushButton>

namespace search {

namespace {

forms::FormFrame pickerFrame(QWidget* form, const QString& name, QPushButton* cancel)
{
    return {.name = name,
            .caption = QStringLiteral("Heiti fasteigna"),
            .tag = QStringLiteral("g"),
            .fixedSize = true,
            .cancel = cancel,
            .unloadOnClose = true,
            .centreOnLoad = true,
            .restoreOnActivate = true,
            .activate = [form] { forms::LokaUndirgluggum(form); }};
}

} // namespace

frmVHeiti::frmVHeiti(QWidget* parent) : QWidget(parent)
{
    buildNamePicker(this);
    forms::setUpForm(this, pickerFrame(this, QStringLiteral("frmVHeiti"), TilBakaCMD));
}

void frmVHeiti::veljaNumer(const QString& numer)
{
    // The picker stays open for another choice.
    listaSkraningu(numer, LeitaAdNumeri);
}

void frmVHeiti::closeEvent(QCloseEvent* e)
{
    // The base handler runs first, so that e->isAccepted() below tells whether the window is
    // really closing.
    QWidget::closeEvent(e);
    // Only a search window still loaded comes back, and none while the
    // program shuts down.
    if (frmLeit* leit = forms::loadedInstance<frmLeit>(); leit && e->isAccepted() && !core::shutDownBegun())
        core::mainWindowLink().showChild(leit);
}

frmVHeiti2::frmVHeiti2(QWidget* parent) : QDialog(parent)
{
    buildNamePicker(this);
    forms::setUpForm(this, pickerFrame(this, QStringLiteral("frmVHeiti2"), TilBakaCMD));
}

void frmVHeiti2::veljaNumer(const QString& numer)
{
    // With no chooser nothing is listed and the picker stays open.
    ParcelChooser* chooser = parcelChooser();
    if (!chooser)
        return;
    FyllaLandeignatoflu(chooser->parcelGrid(), numer, LeitaAdNumeri);
    chooser->setMoreEnabled(true);
    chooser->showModal();
    forms::closeForm(this, QDialog::Accepted);
}

} // namespace search
