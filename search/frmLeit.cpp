#include "search/frmLeit.h"

#include "core/fmrHaetta.h"
#include "core/formframe.h"
#include "core/mainlink.h"
#include "core/modal.h"
#include "core/request.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "search/frmVHeiti.h"
#include "search/keypreview.h"
#include "search/parcelchooser.h"
#include "search/searchlists.h"
#include "search/searchwindows.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace search {

namespace {

QPushButton* button(QWidget* form, const QString& name, const QString& caption, const QString& tip)
{
    return core::commandButton(form, name, caption, tip);
}

} // namespace

frmLeit::frmLeit(QWidget* parent) : QWidget(parent)
{
    butLeita = button(this, QStringLiteral("butLeita"), QStringLiteral("&Leita"),
                      QStringLiteral("Leita eftir leitarskilyrðum"));
    butVinnug[0] = button(this, QStringLiteral("butVinnug_0"), QStringLiteral("&Vinnugögn"),
                          QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    butVinnug[1] = button(this, QStringLiteral("butVinnug_1"), QStringLiteral("&Afh.gögn"),
                          QStringLiteral("Lista lóðir sem hafa verið afhentar"));
    butHreinsa = button(this, QStringLiteral("butHreinsa"), QStringLiteral("&Hreinsa"),
                        QStringLiteral("Hreinsa leitarskilyrði"));
    butHaetta = button(this, QStringLiteral("butHaetta"), QStringLiteral("Hæ&tta"),
                       QStringLiteral("Hætta í kerfinu"));
    buildSearchForm(this,
                    QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignanúmeri eða matsnúmeri."),
                    {butLeita, butVinnug[0], butVinnug[1], butHreinsa, butHaetta});
    core::setUpForm(this, {.name = QStringLiteral("frmLeit"),
                           .caption = QStringLiteral("Leit"),
                           .tag = QStringLiteral("g"),
                           .fixedSize = true,
                           .load =
                               [this] {
                                   core::UpphafsstillaGlugga(this);
                                   core::VenjulegurBendill(this);
                                   loadSearchForm();
                               },
                           .activate = [this] { core::LokaUndirgluggum(this); }});
    setKeyPreview(this, [this](QKeyEvent* e) { return searchKeyPress(e); });

    connect(butLeita, &QPushButton::clicked, this, [this] { butLeitaClick(); });
    connect(butVinnug[0], &QPushButton::clicked, this, [this] { butVinnugClick(0); });
    connect(butVinnug[1], &QPushButton::clicked, this, [this] { butVinnugClick(1); });
    connect(butHreinsa, &QPushButton::clicked, this, [this] { butHreinsaClick(); });
    connect(butHaetta, &QPushButton::clicked, this, &frmLeit::butHaettaClick);
}

void frmLeit::nameHits(const QString& heiti)
{
    frmVHeiti& picker = core::instance<frmVHeiti>();
    picker.txtHeiti->setText(heiti);
    FyllaHeitaToflu(picker, heiti, heiti);
    core::mainWindowLink().showChild(&picker);
}

void frmLeit::parcelHits(const QString& texti, int beidni)
{
    listaSkraningu(texti, beidni);
}

void frmLeit::butVinnugClick(int index)
{
    core::Stundaglas(this);
    if (index == 0)
        listaVinnugognum();
    else
        listaAfhentumGognum();
    core::VenjulegurBendill(this);
}

void frmLeit::butHaettaClick()
{
    core::SkrifaLogg(QStringLiteral("kallað á fmrHætta"));
    core::mainWindowLink().showChild(&core::instance<core::fmrHaetta>());
    core::SkrifaLogg(QStringLiteral("unload frmleit"));
    // Hidden, not unloaded: the open command shows it again as it was.
    if (QMdiSubWindow* sub = core::subWindowOf(this))
        sub->hide();
    else
        hide();
}

frmLeit2::frmLeit2(QWidget* parent) : QDialog(parent)
{
    butLeita = button(this, QStringLiteral("butLeita"), QStringLiteral("&Leita"),
                      QStringLiteral("Leita eftir leitarskilyrðum"));
    butVinnug = button(this, QStringLiteral("butVinnug"), QStringLiteral("&Vinnugögn"),
                       QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    butHreinsa = button(this, QStringLiteral("butHreinsa"), QStringLiteral("&Hreinsa"),
                        QStringLiteral("Hreinsa leitarskilyrði"));
    butTilBaka = button(this, QStringLiteral("butTilBaka"), QStringLiteral("&Til baka"),
                        QStringLiteral("Hætta í kerfinu"));
    buildSearchForm(this,
                    QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignarnúmeri eða matsnúmeri."),
                    {butLeita, butVinnug, butHreinsa, butTilBaka});
    core::setUpForm(this, {.name = QStringLiteral("frmLeit2"),
                           .caption = QStringLiteral("Leit"),
                           .tag = QStringLiteral("g"),
                           .fixedSize = true,
                           .cancel = butTilBaka,
                           .unloadOnClose = true,
                           .load =
                               [this] {
                                   core::UpphafsstillaGlugga(this);
                                   core::VenjulegurBendill(this);
                                   loadSearchForm();
                               },
                           .activate = [this] { core::LokaUndirgluggum(this); }});
    setKeyPreview(this, [this](QKeyEvent* e) { return searchKeyPress(e); });

    connect(butLeita, &QPushButton::clicked, this, [this] { butLeitaClick(); });
    connect(butVinnug, &QPushButton::clicked, this, &frmLeit2::butVinnugClick);
    connect(butHreinsa, &QPushButton::clicked, this, [this] { butHreinsaClick(); });
}

void frmLeit2::nameHits(const QString& heiti)
{
    frmVHeiti2 picker(this);
    picker.txtHeiti->setText(heiti);
    FyllaHeitaToflu(picker, heiti, heiti);
    core::execModal(picker);
}

void frmLeit2::parcelHits(const QString& texti, int beidni)
{
    ParcelChooser* chooser = parcelChooser();
    if (!chooser)
        return;
    FyllaLandeignatoflu(chooser->parcelGrid(), texti, beidni);
    chooser->setMoreEnabled(false);
    chooser->showModal();
}

void frmLeit2::searchDone()
{
    core::closeForm(this, QDialog::Accepted);
}

void frmLeit2::butVinnugClick()
{
    ParcelChooser* chooser = parcelChooser();
    if (!chooser)
        return;
    core::Stundaglas(this);
    listaVinnugognum(chooser->parcelGrid());
    setSearchFiltersEnabled(true);
    chooser->hidePeriodLabels();
    core::VenjulegurBendill(this);
    chooser->showModal();
    core::closeForm(this, QDialog::Accepted);
}

} // namespace search
