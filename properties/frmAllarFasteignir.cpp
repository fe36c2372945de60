/*
 * Lists a parcel's properties in an upper grid and the units of use of the selected one in a lower
 * grid. Loading fills the upper grid, selects row 1 and passes it to velja, which later clicks and
 * cell moves also go through; it either empties the lower grid for a deleted property or, with
 * full access, fetches its units. The buttons find their property through virkEign, which reads
 * hidden grid columns because the server's reply is not kept. The loading flag keeps the grid's
 * own cell moves from starting requests during a fill, and the last shown row keeps clicks from
 * repeating them. Ticks in the lower grid are passed to StoduReitir, which tells the server.
 */
#include "properties/frmAllarFasteignir.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/localmenu.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "properties/FrmFasteignNotaein.h"
#include "properties/frmTengi.h"
#include "properties/propertygrids.h"
#include "properties/requests.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolTip>
#include <QVBoxLayout>

namespace properties {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;
using W = frmAllarFasteignir;

constexpr int LesStaerd = 200;
// Bound in both directions for the area column, which shows two decimals.
constexpr double Haest = 99999999.99;
const QString Endir = QStringLiteral("&&&&");

// Reply fields of request 537 and 261 that are not read by column.
enum { eStada = 1, eFastnr = 2 };
// Positions in a units reply of the two values that the row callback reads itself.
enum { uNoteinnr = 2, uStada = 11 };

// Only "2" and "0" are told apart; every other value, an empty one included, reads as confirmed.
QString stoduTexti(QAnyStringView stada)
{
    if (stada == u"2")
        return QStringLiteral("Eytt");
    if (stada == u"0")
        return QStringLiteral("Óstaðfest");
    return QStringLiteral("Staðfest");
}

// The single test for a deleted property while the list is filled. The hidden mark and the row
// colour both rest on it, and stoduTexti uses the same "2", so the three agree.
bool eytt(const core::ReplyRow& r)
{
    return r.field(eStada) == u"2";
}

// The status and the deleted mark are written with the row: a cell set on a
// row already in the grid costs the grid the whole row again.
void stodudalkur(const core::ReplyRow& r, grid::RowTexts& t, core::ReplyRowErrors&)
{
    t << QStringView(stoduTexti(r.field(eStada)));
}

// Writes "E" for a deleted property and "V" for others into a hidden column. velja and virkEign
// read this mark later to decide what a row may open.
void merkisdalkur(const core::ReplyRow& r, grid::RowTexts& t, core::ReplyRowErrors&)
{
    t << QStringView(eytt(r) ? u"E" : u"V");
}

// The order must match the FasteignaDalkur enum, since cells are read back by those column
// numbers, while .field is the position in the server's reply. Column 1 shows field 10, but the
// last, hidden column holds field 2, the number that requests and other windows are given.
const GridColumn Fasteignir[] = {
    {.header = QStringLiteral("Fasteignr"), .width = 7.62, .field = 10, .locked = true},
    {.header = QStringLiteral("Merking"), .width = 6.75, .field = 3, .locked = true},
    {.header = QStringLiteral("Heiti"), .width = 32.5, .field = 4, .locked = true},
    {.header = QStringLiteral("Flokkun"), .width = 6.62, .field = 5, .locked = true},
    {.header = QStringLiteral("Texti"), .width = 23, .field = 6, .locked = true},
    {.header = QStringLiteral("Staða"), .width = 15.12, .compose = stodudalkur, .locked = true},
    {.width = 0, .compose = merkisdalkur, .locked = true, .hidden = true},
    {.header = QStringLiteral("fasteignanumer"), .width = 0, .field = 2, .locked = true, .hidden = true},
};

// The order must match the NotkunarDalkur enum. Columns without .field get nothing straight from
// the reply: Notnum and the tick box are written by the row callback in SaekjaNotkunareiningar.
// The tick box is the one column not locked here, since the user changes it.
const GridColumn Notkunareiningar[] = {
    {.header = QStringLiteral("Notnum"), .width = 9.62, .locked = true},
    {.header = QStringLiteral("Staðfang"), .width = 29.5, .field = 5, .locked = true},
    {.header = QStringLiteral("Merking"), .width = 6.75, .field = 9, .locked = true},
    {.header = QStringLiteral("Flokkur"), .width = 5.5, .field = 6, .locked = true},
    {.header = QStringLiteral("Lýsing"), .width = 18.62, .field = 7, .locked = true},
    {.header = QStringLiteral("Flatarmál"),
     .kind = SpreadGrid::CellTypeFloat,
     .field = 3,
     .min = -Haest,
     .max = Haest,
     .decimals = 2,
     .locked = true},
    {.header = QStringLiteral("Ein."), .width = 3.37, .field = 4, .locked = true},
    {.header = QStringLiteral("Staða"), .kind = SpreadGrid::CellTypeCheckBox},
    {.header = QStringLiteral("Noteinnr"), .width = 0, .field = 2, .locked = true, .hidden = true},
    {.header = QStringLiteral("heinum"), .width = 0, .locked = true, .hidden = true},
    {.header = QStringLiteral("Fj. matsein."), .field = 12, .locked = true},
};


} // namespace

frmAllarFasteignir::frmAllarFasteignir(QWidget* parent) : QDialog(parent)
{
    // The controls must exist before setUpForm, which is handed cmdTilbaka as the cancel button.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmAllarFasteignir"),
                            .caption = QStringLiteral("Fasteignir á landeign"),
                            .tag = QStringLiteral("Fasteignir á landeign"),
                            .widthTwips = 11745,
                            .heightTwips = 5070,
                            .cancel = cmdTilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // A click on the row already shown is skipped; otherwise its units would be fetched again on
    // each click.
    connect(sprFasteignir, &SpreadGrid::Click, this, [this](int, int rod) {
        if (rod != m_valinRod)
            velja(rod);
    });
    // Follows moves between rows, such as those by keyboard. Moves within a row change nothing,
    // and those raised while Form_Load fills the grid are ignored, as they would start a request
    // for a half-loaded list.
    connect(sprFasteignir, &SpreadGrid::LeaveCell, this, [this](int, int rod, int, int nyRod, bool&) {
        if (!m_hledur && nyRod > 0 && nyRod != rod)
            velja(nyRod);
    });
    connect(sprFasteignir, &SpreadGrid::DblClick, this, [this](int, int rod) {
        if (rod > 0)
            Command1Click();
    });
    connect(Command1, &QPushButton::clicked, this, &W::Command1Click);
    connect(cmdnota, &QPushButton::clicked, this, &W::cmdnotaClick);
    connect(mnustadfesta, &QAction::triggered, this, &W::mnustadfestaClick);
    // Only the tick-box column is reported. StoduReitir holds just a grid reference and two column
    // numbers, so a temporary one is enough for each call.
    connect(sprnotkunareiningar, &SpreadGrid::Change, this, [this](int dalkur, int rod) {
        if (dalkur == nStada)
            StoduReitir{*sprnotkunareiningar, nStada, nNoteinnr}.breytt(rod);
    });
    connect(sprnotkunareiningar, &SpreadGrid::MouseUp, this,
            [this](Qt::MouseButton b, int, int rod, const QPoint& stadur) {
                sprnotkunareiningarMouseUp(b, rod, stadur);
            });
}

void frmAllarFasteignir::buildLayout()
{
    sprFasteignir = listaTafla(this, QStringLiteral("sprFasteignir"), Fasteignir);
    sprFasteignir->setOperationMode(SpreadGrid::OperationModeRow);
    cmdnota = forms::commandButton(this, QStringLiteral("cmdnota"), QStringLiteral("Notkunareiningar"));
    // Stays hidden until Form_Load shows it to users with full access.
    cmdnota->hide();
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Skoða"));
    cmdTilbaka = forms::commandButton(this, QStringLiteral("cmdTilbaka"), QStringLiteral("Til &baka"));
    lblnotkunareiningar = forms::control<QLabel>(this, QStringLiteral("lblnotkunareiningar"),
                                                 QStringLiteral("Notkunareiningar á fasteign"));
    sprnotkunareiningar = listaTafla(this, QStringLiteral("sprnotkunareiningar"), Notkunareiningar);
    static const forms::MenuItem Valmynd[] = {{"mnustadfesta", "Staðfesta allar"}};
    mnunotval = forms::buildMenu(this, "mnunotval", QStringLiteral("noteinval"), Valmynd);
    mnustadfesta = forms::menuItem(mnunotval, "mnustadfesta");

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(Command1);
    hnappar->addWidget(cmdnota);
    hnappar->addStretch(1);
    hnappar->addWidget(cmdTilbaka);
    auto* l = new QVBoxLayout(this);
    l->addWidget(sprFasteignir, 1);
    l->addLayout(hnappar);
    l->addWidget(lblnotkunareiningar);
    l->addWidget(sprnotkunareiningar);
}

// Can run repeatedly on the same window, so it clears what an earlier run left. The order matters:
// the loading flag is up while rows are written and the active cell is set, then it is lowered and
// velja(1) fetches the first property's units once. A request that fails outright returns before
// the flag is raised.
void frmAllarFasteignir::Form_Load()
{
    SpreadGrid& g = *sprFasteignir;
    grid::HreinsaToflu(&g);
    QString landnr, birtLandnr;
    // The parcel comes from the connection-records window if that is loaded; otherwise both
    // numbers stay empty. The request uses landnr, while birtLandnr is only for the title.
    if (const frmTengi* tengi = forms::loadedInstance<frmTengi>()) {
        landnr = tengi->landnr();
        birtLandnr = tengi->birtLandnr();
    }
    setWindowTitle(forms::windowTag(this) + u' ' + birtLandnr);
    cmdnota->setVisible(core::gbFullurAdgangur);
    core::Reply svar(SaekjaFasteignirLandeignar, core::argText({landnr, QStringLiteral("1")}), 0, LesStaerd);
    if (!svar.ok())
        return;
    svar.until(Endir).takeFailure();
    const QColor eyddar = QToolTip::palette().color(QPalette::ToolTipBase);
    m_hledur = true;
    // Deleted properties of an earlier load lose their colour first, in one
    // block; this load's deleted rows get theirs with their texts.
    if (g.MaxRows() > 0) {
        g.setRow(1);
        g.setRow2(g.MaxRows());
        // Column -1 addresses whole rows, so the block from row 1 to the last covers the entire
        // grid.
        g.setCol(-1);
        g.setBlockMode(true);
        g.setBackColor(QColor());
        g.setBlockMode(false);
    }
    const int radir = grid::fillGrid(g, Fasteignir, svar, {.compose = [&eyddar](const core::ReplyRow& r, grid::RowTexts& t) {
                                         if (eytt(r))
                                             t.setBackColor(eyddar);
                                     }});
    // Rows that arrived before the break stay in the grid, but no units are fetched. The loading
    // flag must be lowered on this path too, or later cell moves would be ignored for as long as
    // the window lives.
    if (svar.brokenOff()) {
        // The current row the broken fill ended at, as after a whole one.
        if (radir > 0) {
            g.setRow(radir);
            g.setCol(-1);
        }
        m_hledur = false;
        forms::iMsgBox(QStringLiteral("Villa við að sækja lista yfir fasteignir ") + core::SaekjaBod(),
                       forms::vbExclamation);
        return;
    }
    // Row -1 addresses the whole column: the classification is hidden in building-officers mode
    // and shown otherwise.
    g.setRow(-1);
    g.setCol(fFlokkun);
    g.setColHidden(core::gbByggingarfulltruar);
    if (g.MaxRows() > 0)
        g.SetActiveCell(fFastnr, 1);
    m_hledur = false;
    // Forgets the row of the previous load. The same row number may now stand for another
    // property, and if velja turns the row down, a later click on it still counts as new.
    m_valinRod = 0;
    velja(1);
}

// Shows what belongs to a property row and remembers it as the shown one. Rows outside 1 to
// MaxRows, or without a key, are turned down before m_valinRod changes. A deleted property gets an
// empty units grid without asking the server; for others the units are fetched only with full
// access.
void frmAllarFasteignir::velja(int rod)
{
    const SpreadGrid& g = *sprFasteignir;
    if (g.ActiveRow() <= 0 || rod < 1 || rod > g.MaxRows())
        return;
    const QString fastnr = g.GetText(fLykill, rod);
    if (fastnr.isEmpty())
        return;
    m_valinRod = rod;
    if (g.GetText(fMerki, rod) == u"E") {
        grid::HreinsaToflu(sprnotkunareiningar);
        sprnotkunareiningar->setMaxRows(0);
    } else if (core::gbFullurAdgangur) {
        SaekjaNotkunareiningar(fastnr);
    }
}

// Empties the grid before asking, so a failed request leaves no units of the property shown
// before. It takes the hidden key of a property, not the number displayed in column 1.
void frmAllarFasteignir::SaekjaNotkunareiningar(const QString& fastnr)
{
    SpreadGrid& g = *sprnotkunareiningar;
    grid::HreinsaToflu(&g);
    g.setMaxRows(0);
    core::Reply svar(SaekjaNotkunareiningarFasteignar, core::argText({fastnr}), 0, LesStaerd);
    if (svar.ok()) {
        svar.until(Endir);
        const StoduReitir stada{g, nStada, nNoteinnr};
        grid::fillGrid(g, Notkunareiningar, svar, {.perRow = [&g, &stada](int rod, const core::ReplyRow& r) {
                           // The shown number gets an "N" in front, so unit 3 reads "N3" and unit
                           // 0 "N0". The bare number goes into the hidden nNoteinnr column, which
                           // StoduReitir uses to identify the unit.
                           g.SetText(nNotnum, rod, u'N' + r.text(uNoteinnr));
                           stada.setja(rod, r[uStada] == u"S");
                           // Unit "0" holds the valuation units under none: it has no status.
                           g.setLock(r[uNoteinnr] == u"0");
                       }});
    }
    sprFasteignir->setRow(-1);
    sprFasteignir->setCol(fFlokkun);
    sprFasteignir->setColHidden(core::gbByggingarfulltruar);
}

// An empty result tells the callers to stop, and it covers three cases: no active row, a row
// without a key, and a deleted property whose history was opened instead. The history is given
// both numbers: the key for its request and the displayed one for its title.
QString frmAllarFasteignir::virkEign() const
{
    const SpreadGrid& g = *sprFasteignir;
    const int rod = g.ActiveRow();
    if (rod <= 0 || rod > g.MaxRows())
        return {};
    const QString fastnr = g.GetText(fLykill, rod);
    if (fastnr.isEmpty() || g.GetText(fMerki, rod) != u"E")
        return fastnr;
    // A deleted property has only its history to show.
    forms::open(forms::keys::frmFasteignSaga, fastnr, g.GetText(fFastnr, rod));
    return {};
}

void frmAllarFasteignir::Command1Click()
{
    const QString fastnr = virkEign();
    if (fastnr.isEmpty())
        return;
    forms::open(forms::keys::FrmFasteign, fastnr);
    // The card may have changed the property, so the whole list is read anew. This also moves the
    // selection back to row 1.
    Form_Load();
}

void frmAllarFasteignir::cmdnotaClick()
{
    const QString fastnr = virkEign();
    if (fastnr.isEmpty())
        return;
    forms::open(forms::keys::FrmFasteignNotaein, fastnr);
    // Only the units can have changed the lower grid's content here, so the property list and its
    // selection are left as they are.
    SaekjaNotkunareiningar(fastnr);
}

void frmAllarFasteignir::mnustadfestaClick()
{
    // Lives until the end of the method, so it spans the whole run of confirmations.
    forms::Bidbendill bidid(this);
    StoduReitir{*sprnotkunareiningar, nStada, nNoteinnr}.stadfestaAllar();
}

// Opens the menu only over the active row, and only when that row holds a unit other than "0". The
// row merely decides whether the menu appears; its command works on the whole grid.
void frmAllarFasteignir::sprnotkunareiningarMouseUp(Qt::MouseButton hnappur, int rod, const QPoint& stadur)
{
    const SpreadGrid& g = *sprnotkunareiningar;
    if (hnappur != Qt::RightButton || rod < 1 || rod != g.ActiveRow())
        return;
    const QString numer = g.GetText(nNoteinnr, rod);
    if (!numer.isEmpty() && numer != u"0")
        mnunotval->popup(stadur);
}

// Works out the permitted size without touching the window. In the ordinary mode an unmaximised
// 11000 by 3000 becomes 12000 by 4200; maximised, the width stays 11000 and only the height is
// raised.
QSize frmAllarFasteignir::Form_Resize(QSize twips, bool hamarki)
{
    const int breidd = hamarki ? twips.width() : 12000;
    const int lagmark = core::gbByggingarfulltruar ? 3900 : 4200;
    return {breidd, std::max(twips.height(), lagmark)};
}

// Corrects the window's size, then fits the lower grid to it. Setting the size raises another
// resize event inside this one; m_staerd makes that inner call return at once, so that rounding
// between pixels and twips cannot keep the correction going.
void frmAllarFasteignir::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (m_staerd || isMinimized())
        return;
    const QSize twips(int(forms::pixelsToTwipsX(width(), this)), int(forms::pixelsToTwipsY(height(), this)));
    const QSize rett = Form_Resize(twips, isMaximized());
    if (rett != twips) {
        m_staerd = true;
        resize(forms::twipsToPixelsX(rett.width(), this), forms::twipsToPixelsY(rett.height(), this));
        m_staerd = false;
    }
    const bool einingar = !core::gbByggingarfulltruar;
    sprnotkunareiningar->setVisible(einingar);
    lblnotkunareiningar->setVisible(einingar);
    if (einingar) {
        // The units grid gets about a third of the window, cut to whole pixels: a height of 410
        // gives 135. The property grid has the layout's stretch and takes the remaining space.
        sprnotkunareiningar->setFixedHeight(int(0.33 * height()));
        core::SetjaSkilabod(QStringLiteral("Hæð ") + QString::number(rett.height()));
    }
}

void synaAllarFasteignir()
{
    frmAllarFasteignir w(core::mainWindowLink().mainWidget());
    // The list is filled before the window is shown, so the user first sees it complete.
    w.Form_Load();
    forms::execModal(w);
}

} // namespace properties
