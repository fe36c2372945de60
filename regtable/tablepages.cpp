/*
 * Builds the header and the nested tab pages that both registration-table windows derive from, and
 * fills a page's grid when that page is opened. byggjaSidur has to run before the page openers,
 * haus() or the title, since they use the widgets it creates. The deriving window puts its own
 * readers into `lesarar` and passes a page number to opnaSidu, opnaRymissidu or opnaByggSidu,
 * which read the rows, place the focus and return the page text for setjaFyrirsogn. The pages of
 * tabBygg look at records::gFaerslaBreytt first, so a pending change is not overwritten by a fresh
 * read.
 */
#include "regtable/tablepages.h"

#include "core/transactions.h"
#include "forms/datefield.h"
#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "grid/columnfit.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "records/unitsgrid.h"
#include "regtable/descriptionpage.h"
#include "regtable/pageloaders.h"
#include "regtable/regtablecolumns.h"
#include "regtable/regtablelayout.h"
#include "regtable/workbookwriter.h"
#include "valuation/settlement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace regtable {

Reinarsidur::Reinarsidur(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void Reinarsidur::setjaUppGlugga(const QString& nafn, QPushButton* tilBaka, std::function<void()> virkja)
{
    forms::setUpForm(this, {.name = nafn,
                            .caption = QStringLiteral("Byggingahluti"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = BreiddTwips,
                            .heightTwips = HaedTwips,
                            .cancel = tilBaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .activate = std::move(virkja)});
}

namespace {

// Calling an empty std::function throws, so a reader the window has not set is passed over here.
void lesa(const std::function<void()>& lesari)
{
    if (lesari)
        lesari();
}

} // namespace

// A refusal is final for this window: once a switch has failed, later calls return false without
// asking skiptaUmGrunn again.
bool Reinarsidur::skipta(int grunnur, Skipti skipti)
{
    if (m_skiptiHafnad)
        return false;
    if (skiptaUmGrunn(grunnur, skipti))
        return true;
    // Set before the close is queued, so that calls arriving in between neither ask again nor
    // queue a second close.
    m_skiptiHafnad = true;
    // Closed once the switch's own handling has returned: the activation or
    // the page change that asked is still under way.
    QTimer::singleShot(0, this, [this] {
        // Something else may have unloaded the window before the timer fires. The timer also has
        // `this` as its context, so it is dropped if the object is destroyed first.
        if (forms::isLoaded(this))
            forms::unloadWindow(this);
    });
    return false;
}

// labHeinum2 remembers the name number that labHeiti was last read for, which saves a lookup when
// the number is unchanged. It is updated whatever FaHeiti returns, so an empty name is not asked
// for again until the number changes.
void Reinarsidur::uppfaeraHeiti()
{
    if (labHeinum->text() != labHeinum2->text()) {
        labHeiti->setText(records::FaHeiti(labHeinum->text()));
        labHeinum2->setText(labHeinum->text());
    }
}

// `flipi` is an index of tabLysing. Pages that the two windows read differently go through
// `lesarar`; the overview and the floors are read the same way for both.
QString Reinarsidur::opnaSidu(int flipi)
{
    switch (flipi) {
    case SidaMatshluti:
        lesa(lesarar.mannvirki);
        valuation::FaYfirlit(*sprYfirlit, lykill(), mhlnr());
        tabBygg->setCurrentIndex(SidaMannvirki);
        sprMannv->setFocus();
        return QStringLiteral("Matshluti - mannvirki");
    case SidaHaedir:
        faHaedir(*sprHaed, lykill(), mhlnr());
        sprHaed->setFocus();
        return QStringLiteral("Hæðir");
    case SidaRymi:
        // No rows are read in this case. It only brings the first inner page forward; the spaces
        // grid itself is filled by opnaRymissidu.
        tabEin->setCurrentIndex(SidaStaerdir);
        return QStringLiteral("Rými - stærðir");
    case SidaSameign:
        lesa(lesarar.sameign);
        sprSumir->setFocus();
        return QStringLiteral("Sameign sumra");
    case SidaSamantekt:
        lesa(lesarar.samantekt);
        sprEiningar[1]->setFocus();
        return QStringLiteral("Samantekt");
    case SidaEignir:
        lesa(lesarar.eignir);
        sprEignir->setFocus();
        return QStringLiteral("Eignarhlutar");
    default:
        return {};
    }
}

// `flipi` is an index of tabEin. Only the space descriptions go through `lesarar`; sizes and
// remarks are requested directly by key and part number.
QString Reinarsidur::opnaRymissidu(int flipi)
{
    switch (flipi) {
    case SidaStaerdir:
        records::SaekjaEiningar(*sprEiningar[0], lykill(), mhlnr());
        sprEiningar[0]->setFocus();
        return QStringLiteral("Rými - stærðir");
    case SidaAthugasemdir:
        faAthugasemdir(*sprAth, lykill(), mhlnr());
        sprAth->setFocus();
        return QStringLiteral("Rými - athugasemdir");
    case SidaRlys:
        lesa(lesarar.rymislysingar);
        sprRlys->setFocus();
        return QStringLiteral("Rými - lýsing");
    default:
        return {};
    }
}

QString Reinarsidur::opnaByggSidu(int flipi)
{
    if (flipi == SidaMannvirki) {
        // With a change pending the sizes are not read again.
        if (records::gFaerslaBreytt == 0) {
            lesa(lesarar.mannvirki);
            sprMannv->setFocus();
        } else {
            sprYfirlit->setFocus();
        }
        return QStringLiteral("Matshluti - mannvirki");
    }
    if (flipi == SidaLysing) {
        // A description still being edited is kept: with a change pending the page opens with the
        // fields as they stand.
        if (records::gFaerslaBreytt == 0) {
            lysing->lesa(lykill(), mhlnr());
            // The flag was 0 on entry, so whatever it holds now came from filling the fields.
            // Clearing it keeps the load from counting as an edit.
            records::gFaerslaBreytt = 0;
        }
        if (core::gSkrifheimild != 0)
            lysing->cmbAfst->setFocus();
        update();
        return QStringLiteral("Matshluti - lýsing");
    }
    return {};
}

QString Reinarsidur::lykill() const
{
    // The request key is kept in the label's tag, because its text is the land number in the form
    // shown to the user.
    return forms::windowTag(labLandnr);
}

QString Reinarsidur::mhlnr() const
{
    return labMhlnr->text();
}

// Returns a layout without a parent, which the window has to place in its own layout. The labels
// and the date field must exist already.
QGridLayout* Reinarsidur::haus()
{
    auto* h = new QGridLayout;
    h->addWidget(new QLabel(QStringLiteral("Landeignanr:"), this), 0, 0);
    h->addWidget(labLandnr, 0, 1);
    h->addWidget(new QLabel(QStringLiteral("Mhl. númer:"), this), 0, 2);
    h->addWidget(labMhlnr, 0, 3);
    h->addWidget(new QLabel(QStringLiteral("Dags. skráningartöflu"), this), 0, 5);
    h->addWidget(datSkranDags, 0, 6);
    h->addWidget(labHeiti, 1, 0, 1, 4);
    h->addWidget(labSveit, 1, 4, 1, 3);
    // The empty space goes to column 4, which keeps the date at the right edge and the land and
    // part numbers together at the left.
    h->setColumnStretch(4, 1);
    return h;
}

// The order of the addTab calls fixes the page numbers, so it must agree with the enums Sida,
// ByggSida and EinSida. Inserting or moving a page means changing the enum with it, or the openers
// read the wrong grid.
void Reinarsidur::byggjaSidur(const Hlidar& hlidar)
{
    labLandnr = forms::fontLabel(this, QStringLiteral("labLandnr"), QString(), 12, true);
    labMhlnr = forms::fontLabel(this, QStringLiteral("labMhlnr"), QString(), 12, true);
    labHeiti = forms::fontLabel(this, QStringLiteral("labHeiti"), QString(), 13.5, true);
    labHeiti->setToolTip(QStringLiteral("Heiti lóðar"));
    labSveit = forms::fontLabel(this, QStringLiteral("labSveit"), QString(), 12, true);
    labSveit->setToolTip(QStringLiteral("Sveitarfélag"));
    labHeinum = forms::control<QLabel>(this, QStringLiteral("labHeinum"));
    labHeinum->hide();
    labHeinum2 = forms::control<QLabel>(this, QStringLiteral("labHeinum2"));
    labHeinum2->hide();
    datSkranDags = forms::control<forms::DateField>(this, QStringLiteral("datSkranDags"));

    // "&Matshluti": the structure sizes and the overview, and the description.
    sprMannv = reinarTafla(this, QStringLiteral("sprMannv"), MannvirkiRadir, MannvirkisDalkar,
                           QStringLiteral("Stærðir matshluta"));
    sprYfirlit = reinarTafla(this, QStringLiteral("sprYfirlit"), HannadarRadir, YfirlitsDalkar);
    auto* mannvirki = new QWidget;
    auto* m = new QVBoxLayout(mannvirki);
    m->addWidget(sprMannv, 1);
    m->addWidget(sprYfirlit, 1);
    // Created without a parent, like the plain page widgets here; addTab hands each of them to its
    // tab widget, which then owns it.
    lysing = new LysingSida;
    tabBygg = forms::control<QTabWidget>(this, QStringLiteral("tabBygg"));
    tabBygg->addTab(mannvirki, QStringLiteral("Mann&virki"));
    tabBygg->addTab(lysing, QStringLiteral("&Lýsing"));

    sprHaed = reinarTafla(this, QStringLiteral("sprHaed"), HannadarRadir, HaedDalkar);

    // "Rými": sizes, remarks and descriptions of the spaces. The remarks
    // take their letter from the middle of their caption: "S&tærðir", where
    // the table opens, keeps the T.
    sprEiningar = {reinarTafla(this, QStringLiteral("sprEiningar"), HannadarRadir, EiningaDalkar),
                   reinarTafla(this, QStringLiteral("sprEiningar"), HannadarRadir, EiningaDalkar,
                               QStringLiteral("Samantekt, mynduð í reikningi."))};
    sprAth = reinarTafla(this, QStringLiteral("sprAth"), HannadarRadir, AthDalkar);
    sprRlys = reinarTafla(this, QStringLiteral("sprRlys"), HannadarRlysRadir, RlysDalkar,
                          QStringLiteral("Lýsing á einingum"));
    tabEin = forms::control<QTabWidget>(this, QStringLiteral("tabEin"));
    tabEin->setToolTip(QStringLiteral("Athugasemdir með skráningartöflu"));
    tabEin->addTab(einSida(sprEiningar[0]), QStringLiteral("S&tærðir"));
    tabEin->addTab(einSida(sprAth), QStringLiteral("Athu&gasemdir"));
    tabEin->addTab(einSida(sprRlys), QStringLiteral("L&ýsing"));

    // "Same&ign sumra": the shares and the window's split rules beside them.
    sprSumir = reinarTafla(this, QStringLiteral("sprSumir"), HannadarRadir, SumirDalkar,
                           QStringLiteral("Eignaraðild á sameign sumra"));
    auto* sameign = new QWidget;
    auto* s = new QHBoxLayout(sameign);
    s->addWidget(sprSumir, 1);
    // The side widgets are optional. A window that leaves one null gets the grid alone.
    if (hlidar.vidSameign)
        s->addWidget(hlidar.vidSameign, 0, Qt::AlignTop);

    // "&Eignarhlutar": the ownership parts and the window's commands.
    sprEignir = reinarTafla(this, QStringLiteral("sprEignir"), HannadarRadir, EignirDalkar);
    auto* eignir = new QWidget;
    auto* e = new QGridLayout(eignir);
    e->addWidget(sprEignir, 0, 0);
    if (hlidar.vidEignum)
        e->addWidget(hlidar.vidEignum, 0, 1, Qt::AlignTop);
    if (hlidar.undirEignum)
        e->addWidget(hlidar.undirEignum, 1, 0);
    e->setColumnStretch(0, 1);
    e->setRowStretch(0, 1);

    // Built last because it takes tabBygg and tabEin as pages of its own.
    tabLysing = forms::control<QTabWidget>(this, QStringLiteral("tabLysing"));
    tabLysing->setToolTip(QStringLiteral("Einingastærðir"));
    tabLysing->addTab(tabBygg, QStringLiteral("&Matshluti"));
    tabLysing->addTab(einSida(sprHaed), QStringLiteral("H&æðir"));
    tabLysing->addTab(tabEin, QStringLiteral("Rými"));
    tabLysing->addTab(sameign, QStringLiteral("Same&ign sumra"));
    tabLysing->addTab(einSida(sprEiningar[1]), QStringLiteral("Samante&kt"));
    tabLysing->addTab(eignir, QStringLiteral("&Eignarhlutar"));
}

QList<grid::SpreadGrid*> Reinarsidur::toflur() const
{
    return {sprEignir, sprEiningar[0], sprEiningar[1], sprSumir, sprHaed,
            sprRlys,   sprAth,         sprYfirlit,     sprMannv};
}

// With an empty prefix, land number "L100350", part "01" and page "Hæðir" the title starts
// "L100350-01 Hæðir," and the parcel's name follows the comma directly.
void Reinarsidur::setjaFyrirsogn(const QString& forskeyti, const QString& sidutexti)
{
    setWindowTitle(forskeyti + labLandnr->text() + u'-' + mhlnr() + u' ' + sidutexti + u',' +
                   labHeiti->text());
}

int Reinarsidur::breiddRyma() const
{
    // The grid inside the spaces page, inside the main pages: each adds its
    // frame and its layout's margins.
    const int rammi = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int spassia = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    // The frame and margins count twice for the two nested tab widgets, and one more pair of
    // margins is added. With a frame of 1 and a margin of 9 that is 2 * (2 + 18) + 18 = 58 pixels
    // beyond the columns.
    return grid::widthForColumns(*sprEiningar[0]) + 2 * (rammi + spassia) + spassia;
}

// A tab widget signals a page change only when its index really changes, so the order matters.
// tabEin is moved to pages 1 and 2 before tabLysing reaches page 2: opnaSidu then puts tabEin back
// to 0, which is a real change for the sizes page too. The ownership parts are left out, as
// skraningartafla() hands over no grid of theirs.
void Reinarsidur::endurhladaSidum()
{
    const int var = tabLysing->currentIndex();
    for (const auto& [tabs, sida] : {std::pair{tabLysing, 0}, {tabLysing, 1}, {tabEin, 1}, {tabEin, 2}, {tabLysing, 2},
                                      {tabLysing, 3}, {tabLysing, 4}})
        tabs->setCurrentIndex(sida);
    tabLysing->setCurrentIndex(var);
}

// The result borrows the window's widgets and owns none of them, so it must not outlive the
// window. Of sprEiningar only the spaces grid is passed; value(0) gives null rather than failing
// when the pages have not been built.
Skraningartafla Reinarsidur::skraningartafla(std::function<bool()> hesthus, bool undirbuningstextar)
{
    return {.gluggi = this,
            .labHeiti = labHeiti,
            .labLandnr = labLandnr,
            .labMhlnr = labMhlnr,
            .datSkranDags = datSkranDags,
            .sprMannv = sprMannv,
            .sprHaed = sprHaed,
            .sprSumir = sprSumir,
            .sprAth = sprAth,
            .sprEiningar = sprEiningar.value(0),
            .hesthus = std::move(hesthus),
            .undirbuningstextar = undirbuningstextar};
}

} // namespace regtable
