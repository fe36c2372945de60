/*
 * Builds the search window and its modal twin, and decides where the hits of the shared SearchForm
 * search go. SearchForm::butLeitaClick calls nameHits or parcelHits and then searchDone. The
 * main-window form hands its hits to the name picker window or the list routines and is itself
 * only ever hidden by its own button, while the twin runs the name picker or the parcel chooser
 * modally and closes itself afterwards. The working-data buttons bypass the search fields and fill
 * their lists directly.
 */
#include "search/frmLeit.h"

#include "forms/fmrHaetta.h"
#include "forms/formframe.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "core/request.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "search/frmVHeiti.h"
#include "search/parcelchooser.h"
#include "search/searchlists.h"
#include "search/searchwindows.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace search {

frmLeit::frmLeit(QWidget* parent) : QWidget(parent)
{
    butVinnug[0] = forms::commandButton(this, QStringLiteral("butVinnug_0"), QStringLiteral("&Vinnugögn"),
                                       QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    butVinnug[1] = forms::commandButton(this, QStringLiteral("butVinnug_1"), QStringLiteral("A&fh.gögn"),
                                       QStringLiteral("Lista lóðir sem hafa verið afhentar"));
    butHaetta = forms::commandButton(this, QStringLiteral("butHaetta"), QStringLiteral("H&ætta"),
                                    QStringLiteral("Hætta í kerfinu"));
    buildSearchForm(this, {.name = QStringLiteral("frmLeit")},
                    QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignanúmeri eða matsnúmeri."),
                    {butVinnug[0], butVinnug[1]}, butHaetta);
    connect(butVinnug[0], &QPushButton::clicked, this, [this] { butVinnugClick(0); });
    connect(butVinnug[1], &QPushButton::clicked, this, [this] { butVinnugClick(1); });
    connect(butHaetta, &QPushButton::clicked, this, &frmLeit::butHaettaClick);
}

void frmLeit::nameHits(const QString& heiti)
{
    // The one picker instance is reused, so leita() replaces its search text before showChild
    // brings it up.
    frmVHeiti& picker = forms::instance<frmVHeiti>();
    picker.leita(heiti);
    core::mainWindowLink().showChild(&picker);
}

void frmLeit::parcelHits(const QString& texti, int beidni)
{
    listaSkraningu(texti, beidni);
}

void frmLeit::butVinnugClick(int index)
{
    forms::Stundaglas(this);
    if (index == 0)
        listaVinnugognum();
    else
        listaAfhentumGognum();
    forms::VenjulegurBendill(this);
}

void frmLeit::butHaettaClick()
{
    core::SkrifaLogg(QStringLiteral("kallað á fmrHætta"));
    core::mainWindowLink().showChild(&forms::instance<forms::fmrHaetta>());
    core::SkrifaLogg(QStringLiteral("unload frmleit"));
    // Hidden, not unloaded: the open command shows it again as it was.
    if (QMdiSubWindow* sub = forms::subWindowOf(this))
        sub->hide();
    else
        hide();
}

frmLeit2::frmLeit2(QWidget* parent) : QDialog(parent)
{
    butVinnug = forms::commandButton(this, QStringLiteral("butVinnug"), QStringLiteral("&Vinnugögn"),
                                    QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    butTilBaka = forms::commandButton(this, QStringLiteral("butTilBaka"), QStringLiteral("&Til baka"),
                                     QStringLiteral("Hætta í kerfinu"));
    // butTilBaka is both the frame's cancel button and the last button of the row, so it has to be
    // created before this call.
    buildSearchForm(this, {.name = QStringLiteral("frmLeit2"), .cancel = butTilBaka, .unloadOnClose = true},
                    QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignarnúmeri eða matsnúmeri."),
                    {butVinnug}, butTilBaka);
    connect(butVinnug, &QPushButton::clicked, this, &frmLeit2::butVinnugClick);
}

void frmLeit2::nameHits(const QString& heiti)
{
    // execModal holds butLeitaClick here until the picker has closed; searchDone closes the twin
    // only after that.
    frmVHeiti2 picker(this);
    picker.leita(heiti);
    forms::execModal(picker);
}

void frmLeit2::parcelHits(const QString& texti, int beidni)
{
    // Without a chooser nothing is listed, yet butLeitaClick still goes on to searchDone and the
    // twin closes.
    ParcelChooser* chooser = parcelChooser();
    if (!chooser)
        return;
    FyllaLandeignatoflu(chooser->parcelGrid(), texti, beidni);
    // Off for the hits of a number or location key, whereas frmVHeiti2::veljaNumer turns it on for
    // the parcels of a name.
    chooser->setMoreEnabled(false);
    chooser->showModal();
}

void frmLeit2::searchDone()
{
    forms::closeForm(this, QDialog::Accepted);
}

void frmLeit2::butVinnugClick()
{
    // Checked before Stundaglas, so this return needs no VenjulegurBendill and leaves the twin
    // open.
    ParcelChooser* chooser = parcelChooser();
    if (!chooser)
        return;
    forms::Stundaglas(this);
    listaVinnugognum(chooser->parcelGrid());
    setSearchFiltersEnabled(true);
    chooser->hidePeriodLabels();
    // Called before showModal, which returns only when the chooser has closed; Stundaglas would
    // otherwise stay in force all that time.
    forms::VenjulegurBendill(this);
    chooser->showModal();
    forms::closeForm(this, QDialog::Accepted);
}

} // namespace search
