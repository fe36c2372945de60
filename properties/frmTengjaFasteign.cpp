/*
 * Builds and runs a modal window in which valuation units are linked to the properties of one
 * parcel. The units to pick from, the properties and the linked units each have a panel class with
 * its own controls; the window lays those controls out, loads the parcel and decides which buttons
 * are offered. The opener at the end sets the parcel's fields, after which Load fills the panels
 * and the first Activate settles the selection. What the property panel reports goes through
 * virkja, which turns it into visible and enabled buttons. Whether links are pending is carried by
 * the caption of the cancel button.
 */
#include "properties/frmTengjaFasteign.h"

#include "core/login.h"
#include "core/mainlink.h"
#include "core/runmodes.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/parcelheading.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "properties/linkinglists.h"
#include "records/parcelstatus.h"
#include "records/smallrequests.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace properties {

namespace {

// These sizes are in twips, 1440 to the inch, so 15210 is about 10.6 inches. The minimum below is
// larger than the design size in both directions, so it is the minimum that decides how small the
// window can be.
constexpr int Breidd = 15210; // design size, twips
constexpr int Haed = 8115;
constexpr int MinnstaBreidd = 15315;
constexpr int MinnstaHaed = 8715;
const QString RettindiNyLod = QStringLiteral("NYLODTAKKI");

} // namespace

// The caption of cmdhaetta also tells which of its two jobs a press does. It is compared as a
// whole string, ampersand included, so set it from these constants and not from a literal.
const QString frmTengjaFasteign::HaettaVid = QStringLiteral("&Hætta við");
const QString frmTengjaFasteign::TilBaka = QStringLiteral("Til &baka");

// The order of the steps matters: the panels need their frames, buildLayout places the panels'
// controls and makes cmdhaetta, and setUpForm is then given that button. Landnr and the other
// fields of the parcel are still unset here, so whatever depends on them belongs in Load.
frmTengjaFasteign::frmTengjaFasteign(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    pnlFlutningur = forms::control<QWidget>(this, QStringLiteral("pnlFlutningur"));
    Frame2 = forms::control<QGroupBox>(pnlFlutningur, QStringLiteral("Frame2"));
    Frame1 = forms::control<QGroupBox>(pnlFlutningur, QStringLiteral("Frame1"));
    einingar = new WorkbenchUnitsPanel(*this, Frame2);
    eignir = new WorkbenchPropertiesPanel(*this, Frame1);
    tengingar = new WorkbenchLinksPanel(*this, Frame1);
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmTengjaFasteign"),
                            .caption = QStringLiteral("Tengja matseiningar og fasteignir"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = Breidd,
                            .heightTwips = Haed,
                            .cancel = cmdhaetta,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { Load(); },
                            .activate = [this] { Activate(); }});
    setMinimumSize(forms::twipsToPixelsX(MinnstaBreidd, this), forms::twipsToPixelsY(MinnstaHaed, this));

    // The property list's pop-up is the hidden submenu "Breyta" of the unit list's.
    einingar->mnuStofna->addMenu(eignir->mnuBreyta)->setVisible(false);
    // The menu action belongs to the units panel and its handler to the properties panel, so they
    // are joined here, where both are at hand.
    connect(einingar->mnuStofnaFast, &QAction::triggered, eignir, &WorkbenchPropertiesPanel::mnuStofnaFastClick);
    tengjaLista(*tengingar->lstvTIL, einingar, [this] { einingar->uppfaeraTakaAf(); });
    setTargetField(einingar->tilLandnr);
    // The filter lets eventFilter notice that the user has left the land number field. Without it,
    // tilLandnrLostFocus would not be called from there.
    einingar->tilLandnr->installEventFilter(this);
    // The cancel button: the frame closes the window unless links are pending.
    disconnect(cmdhaetta, &QPushButton::clicked, nullptr, nullptr);
    // The disconnect before this takes every slot off the button's click signal. It must therefore
    // come after setUpForm, which was given the button, and before this connect, which it would
    // otherwise undo.
    connect(cmdhaetta, &QPushButton::clicked, this, &frmTengjaFasteign::cmdhaettaClick);
    connect(cmdAdur, &QPushButton::clicked, this, &frmTengjaFasteign::cmdAdurClick);
    connect(cmdvottord, &QPushButton::clicked, this, &frmTengjaFasteign::cmdvottordClick);
    for (QGroupBox* rammi : {Frame1, Frame2})
        rammi->installEventFilter(this);
}

// --- Layout ------------------------------------------------------------------

void frmTengjaFasteign::buildLayout()
{
    // The panels' own controls exist already; the first part makes the controls that belong to the
    // window itself, and the rest arranges both kinds. A control that is added to a panel also
    // needs a place in a layout here and in the tab order at the end.
    QWidget* p = pnlFlutningur;
    lblInfo = forms::fontLabel(p, QStringLiteral("lblInfo"), QString(), 9.75, false);
    lblInfo->setWordWrap(true);
    Label1_0 = forms::control<QLabel>(Frame1, QStringLiteral("Label1_0"), QStringLiteral("Landeignanúmer fasteignar"));
    Label1_0->setToolTip(QStringLiteral("Landnúmer lóðar"));
    intLandnr = forms::control<QLabel>(Frame1, QStringLiteral("intLandnr"));
    Label_FraHeiti = forms::control<QLabel>(Frame1, QStringLiteral("Label_FraHeiti"), QStringLiteral("Heiti"));
    Label_FraSvfn = forms::control<QLabel>(Frame1, QStringLiteral("Label_FraSvfn"), QStringLiteral("sveitarfélag"));
    Label2 = forms::control<QLabel>(p, QStringLiteral("Label2"),
                                    QStringLiteral("Ath. að gögnum er ekki breytt fyrr en búið er að smella á "
                                                   "\"Framkvæma\" hnappinn, þegar verið er að tengja undireignir "
                                                   "við fasteign."));
    Label2->setWordWrap(true);
    cmdAdur = forms::commandButton(p, QStringLiteral("cmdAdur"), QStringLiteral("Áður fra&mkvæmt"),
                                   QStringLiteral("Áður framkvæmt í þessari hópvinnslu"));
    cmdAdur->setEnabled(false);
    cmdvottord = forms::commandButton(p, QStringLiteral("cmdvottord"), QStringLiteral("Fasteignanr. listi"),
                                      QStringLiteral("Listi yfir úthlutuð fasteignanúmer"));
    // The window starts with nothing pending, so the first caption is the one that closes it.
    cmdhaetta = forms::commandButton(p, QStringLiteral("cmdhaetta"), TilBaka);

    WorkbenchUnitsPanel& u = *einingar;
    WorkbenchPropertiesPanel& e = *eignir;
    WorkbenchLinksPanel& t = *tengingar;

    // Left frame: the parcel to link from, its names and units.
    auto* vinstriHaus = new QGridLayout;
    vinstriHaus->addWidget(u.Label1_3, 0, 0);
    vinstriHaus->addWidget(u.tilLandnr, 0, 1);
    vinstriHaus->addWidget(u.cmdFinnaLandnr, 0, 2);
    vinstriHaus->addWidget(u.Label5, 1, 0);
    vinstriHaus->addWidget(u.cmbheiti, 1, 1, 1, 2);
    vinstriHaus->addWidget(u.Label_Heiti, 2, 0);
    vinstriHaus->addWidget(u.Label_Svfn, 2, 1, 1, 3);
    vinstriHaus->setColumnStretch(3, 1);
    auto* vinstri = new QVBoxLayout(Frame2);
    vinstri->addLayout(vinstriHaus);
    vinstri->addWidget(u.Label3);
    vinstri->addWidget(u.lstvFRA, 1);

    // The middle column: the buttons that move units across, 12 points.
    QFont stort = font();
    stort.setPointSize(12);
    auto* milli = new QVBoxLayout;
    milli->addStretch(1);
    // 600 twips are 40 pixels at 96 dots per inch, which keeps the column narrow despite the
    // larger font.
    for (QPushButton* b : {u.cmdBaetaVid, u.cmdTakaAf, t.cmdTengjaMarga}) {
        b->setFont(stort);
        b->setMaximumWidth(forms::twipsToPixelsX(600, this));
        milli->addWidget(b);
    }
    milli->addStretch(1);

    // Right frame: the parcel's properties, its labels and buttons, the
    // linked units.
    auto* haegriHaus = new QHBoxLayout;
    haegriHaus->addWidget(e.Label4);
    haegriHaus->addStretch(1);
    haegriHaus->addWidget(e.chkSynaOvirkar);
    auto* merkin = new QGridLayout;
    merkin->addWidget(Label1_0, 0, 0);
    merkin->addWidget(intLandnr, 0, 1);
    merkin->addWidget(Label_FraHeiti, 1, 0, 1, 2);
    merkin->addWidget(Label_FraSvfn, 2, 0, 1, 2);
    merkin->addWidget(e.cmdSameinaJ, 0, 3);
    merkin->addWidget(e.cmdNyFasteign, 0, 4);
    merkin->addWidget(e.cmdSameina, 1, 3);
    merkin->addWidget(e.cmdBreyta, 1, 4);
    merkin->addWidget(e.cmdNyAnUppruna, 2, 4);
    merkin->setColumnStretch(2, 1);
    auto* haegri = new QVBoxLayout(Frame1);
    haegri->addLayout(haegriHaus);
    haegri->addWidget(e.lstvFasteignir, 1);
    haegri->addLayout(merkin);
    haegri->addWidget(t.lbmatseining);
    haegri->addWidget(t.lstvTIL, 1);

    auto* listar = new QHBoxLayout;
    // The numbers are stretch factors, not sizes: the frames share the width 392 to 536, roughly
    // 42 and 58 percent, as far as their minimum sizes allow. The middle column has no factor and
    // keeps about its natural width.
    listar->addWidget(Frame2, 392);
    listar->addLayout(milli);
    listar->addWidget(Frame1, 536);

    auto* nidri = new QHBoxLayout;
    nidri->addWidget(cmdAdur);
    nidri->addWidget(Label2, 1);
    nidri->addWidget(t.lblvaldarfasteignir);
    nidri->addWidget(t.lbvaldarmatseiningar);
    nidri->addWidget(cmdvottord);
    nidri->addWidget(t.cmdFramkvaema);
    nidri->addWidget(cmdhaetta);

    // The inner layouts have no parent until they are added here. Qt then makes pnlFlutningur the
    // parent of the widgets placed directly in them, whichever parent a panel gave those widgets
    // before.
    auto* adal = new QVBoxLayout(pnlFlutningur);
    adal->addWidget(lblInfo);
    adal->addLayout(listar, 1);
    adal->addLayout(nidri);
    auto* allt = new QVBoxLayout(this);
    allt->setContentsMargins(0, 0, 0, 0);
    allt->addWidget(pnlFlutningur);

    // Tab goes as the eye does: the left frame, the middle column, the
    // right frame from the top, then the bottom row.
    QWidget* const rod[] = {u.tilLandnr,       u.cmdFinnaLandnr, u.cmbheiti,      u.lstvFRA,
                            u.cmdBaetaVid,     u.cmdTakaAf,      t.cmdTengjaMarga, e.chkSynaOvirkar,
                            e.lstvFasteignir,  e.cmdSameinaJ,    e.cmdNyFasteign, e.cmdSameina,
                            e.cmdBreyta,       e.cmdNyAnUppruna, t.lstvTIL,       cmdAdur,
                            cmdvottord,        t.cmdFramkvaema,  cmdhaetta};
    // Each call puts one widget right after the one before it, so the pairs must run from front to
    // back; 19 widgets take 18 calls.
    for (size_t i = 1; i < std::size(rod); ++i)
        setTabOrder(rod[i - 1], rod[i]);
}

// --- Operation window --------------------------------------------------------

void frmTengjaFasteign::setAdurEnabled(bool enabled)
{
    cmdAdur->setEnabled(enabled);
}

// The name is read back from the label that Load fills, so before Load this gives the text the
// label was built with. The same holds for sveitarfelag.
QString frmTengjaFasteign::fraHeiti() const
{
    return Label_FraHeiti->text();
}

QString frmTengjaFasteign::sveitarfelag() const
{
    return Label_FraSvfn->text();
}

bool frmTengjaFasteign::ErLykillILista(const QString& lykill, const grid::ListView& listi)
{
    return listi.Item(lykill) != nullptr;
}

// --- Load and first activation -------------------------------------------------

void frmTengjaFasteign::Load()
{
    forms::UpphafsstillaGlugga(this);
    // This has to be read before SaekjaFasteignir, because virkja bases several buttons on it.
    gerdLandeignar = records::SaekjaGerdLandeignar(Landnr);
    eignir->cmdNyFasteign->setVisible(gerdLandeignar != u"J");
    eignir->cmdBreyta->setVisible(!core::gbByggingarfulltruar);
    lblInfo->setText(QStringLiteral(
        "Tengja saman matseiningar. Matseiningar sem hafa feitletrað matseiningarnúmer eru aðaleiningar.  Ef "
        "breyta á undireign í aðaleign er hægrismellt á undireignina í neðri glugganum hægra meginn og valið "
        "breyta í aðaleign."));
    einingar->Label3->setText(QStringLiteral("Veldu matseiningu til að tengja við fasteign"));

    // Arms Activate for a single run.
    fyrstaVirkjun = true;
    intLandnr->setText(BirtLandnr);
    setTilLandnr(Landnr, BirtLandnr);

    // Keeps the number the opener gave, since matseining may hold another one by the time Activate
    // compares the two. It must be saved before the property list is read.
    upphaflegMatseining = matseining;
    tengingar->lbmatseining->setText(QStringLiteral("Fasteign :") + matseining);
    forms::lesaLandeignarhaus(Landnr, Label_FraHeiti, Label_FraSvfn);
    SaekjaFasteignir();
    einingar->SaekjaHeiti(Landnr);
    // The field was filled by code, so no focus event follows; the handler is called by hand to
    // treat the number as if the user had typed it and moved on.
    einingar->tilLandnrLostFocus();
    if (synaHop(false))
        cmdAdur->setEnabled(true);
    tengingar->cmdFramkvaema->setEnabled(false);
    // The other windows' commands wait for their windows.
    eignir->virkjaValmynd(nullptr);
    cmdvottord->setEnabled(forms::hasOpener(forms::keys::PrentaUthlutun));

    const bool skrifa = core::gSkrifheimild != 0;
    const bool nyLod = core::heldurRetti(RettindiNyLod);
    // Needs the finished property list: the button shows only when the list is empty and the user
    // holds both the right and write access.
    eignir->cmdNyAnUppruna->setVisible(nyLod && skrifa && eignir->lstvFasteignir->Count() == 0);
    eignir->cmdNyFasteign->setEnabled(skrifa);
}

void frmTengjaFasteign::Activate()
{
    // Qt activates a window again whenever it regains the focus, for instance after a message box.
    // The flag keeps those later activations from moving a selection the user has made.
    if (!fyrstaVirkjun)
        return;
    // The opener's number was no property of the parcel: its unit is chosen
    // on the left instead.
    grid::ListView& fra = *einingar->lstvFRA;
    // If the opener gave 100 and matseining is now 200, or the property list is empty, the unit
    // with the key "K100" is looked up on the left. When there is no such row the selection stays
    // as it is.
    if ((matseining != upphaflegMatseining || eignir->lstvFasteignir->Count() == 0) && fra.Count() > 0) {
        if (grid::ListItem* lina = fra.Item(u'K' + upphaflegMatseining))
            fra.SetSelectedItem(lina);
    }
    eignir->lstvFasteignir->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fyrstaVirkjun = false;
}

// --- The property list and what the window offers ---------------------------------

void frmTengjaFasteign::SaekjaFasteignir()
{
    // The panel reads the list and returns a summary of it; the buttons are decided here because
    // they are spread over several panels and the window.
    virkja(eignir->SaekjaFasteignir());
}

// Works in stages, and later stages overrule earlier ones, so the order must be kept. The two
// early returns leave the remaining buttons in the state they already had.
void frmTengjaFasteign::virkja(const Eignalisti& listi)
{
    // A refused request leaves the offers as they were.
    if (!listi.lesinn)
        return;
    WorkbenchPropertiesPanel& e = *eignir;
    const bool skrifa = core::gSkrifheimild != 0;
    // The check box is only ever changed when inactive properties were counted; a later list
    // without them does not hide it.
    if (listi.ovirkar > 0)
        e.chkSynaOvirkar->setVisible(!core::gbByggingarfulltruar);
    if (!listi.allarEigin)
        e.cmdNyFasteign->setVisible(skrifa);
    // A list that broke off decides nothing more.
    if (!listi.heill)
        return;
    const bool jord = gerdLandeignar == u"J";
    if (jord && listi.allarEigin)
        e.cmdNyFasteign->hide();
    // With write access, type "J", three properties and allarEigin true, both merge buttons show
    // and cmdNyFasteign is hidden. With a single property neither merge button shows, as there is
    // nothing to merge it with.
    e.cmdSameinaJ->setVisible(jord && skrifa && listi.fjoldi > 1 && listi.allarEigin);
    e.cmdSameina->setVisible(skrifa && listi.fjoldi > 1);
    cmdvottord->setVisible(listi.allarEigin);
    // "++" is offered for the new properties of a plot; otherwise it keeps
    // its state (creating several properties shows it too).
    if (!jord && listi.allarEigin && listi.nyjar > 1)
        tengingar->cmdTengjaMarga->setVisible(skrifa);
    // Comes after the general rules because a selected property can take back what they have just
    // offered, such as cmdSameina and cmdvottord.
    if (listi.valin) {
        if (listi.valinAnnarrar && core::gbFHamur) {
            e.cmdBreyta->hide();
            e.cmdSameina->hide();
            cmdvottord->hide();
        } else {
            e.cmdBreyta->setVisible(skrifa && !core::gbByggingarfulltruar);
            e.cmdSameina->setVisible(skrifa && listi.fjoldi > 1);
        }
    }
    // Enabling is separate from showing: the button can be visible but grey when the list is
    // empty, the user may not write or no opener is registered for its window.
    e.cmdBreyta->setEnabled(listi.fjoldi > 0 && skrifa && forms::hasOpener(forms::keys::frmNyFasteign));
}

// With syna false the call is made for its answer alone, which decides whether cmdAdur is enabled;
// cmdAdurClick passes true and ignores the answer.
bool frmTengjaFasteign::synaHop(bool syna)
{
    return parcels::SynaHop(parcels::groupKey(Landnr, parcels::GroupScope::WholeGroup), syna, false);
}

// Only turns the button on. When the answer is false, a button that is already enabled stays so.
void frmTengjaFasteign::virkjaAdur()
{
    if (synaHop(false))
        cmdAdur->setEnabled(true);
}

// --- Cancel, back and earlier work ------------------------------------------------

void frmTengjaFasteign::sleppaBid()
{
    // Puts the window back to nothing pending. The caption has to change along with the count,
    // since cmdhaettaClick goes by the caption alone and would otherwise cancel again instead of
    // closing.
    tengingar->cmdFramkvaema->setEnabled(false);
    einingar->cmbheitiClick();
    cmdhaetta->setText(TilBaka);
    fjoldiBaettVid = 0;
}

// While links are pending, the first press reads the linked units anew, which discards the pending
// rows, and sleppaBid restores the caption; a second press then closes the window.
void frmTengjaFasteign::cmdhaettaClick()
{
    if (cmdhaetta->text() == HaettaVid) {
        tengingar->SaekjaTengdarMatseiningar();
        sleppaBid();
        return;
    }
    // Pending rows, if any, are dropped: nothing was sent for them.
    forms::closeForm(this, QDialog::Rejected);
}

void frmTengjaFasteign::cmdAdurClick()
{
    // Cleared before the groups are shown and tested afterwards, so it is true only if something
    // run in between has set it. Without the reset, a change from an earlier visit would cause a
    // needless reload.
    Breytt = false;
    if (core::gSkrifheimild == 0)
        return;
    // The mode is set before synaHop so that it is in place when the groups are shown.
    forms::instance<parcels::frmHopur>().Hamur = 2;
    synaHop(true);
    if (!Breytt)
        return;
    einingar->cmbheitiClick();
    SaekjaFasteignir();
    tengingar->SaekjaTengdarMatseiningar();
    virkjaAdur();
}

void frmTengjaFasteign::cmdvottordClick()
{
    // Yes limits the list to new properties, and No prints it for all of them. The parcel is
    // passed by the number shown to the user, not by the key used for requests.
    const bool baraNyjar =
        forms::iMsgBox(QStringLiteral("Bara birta nýjar fasteignir "), forms::vbYesNo) == forms::vbYes;
    forms::open(forms::keys::PrentaUthlutun, BirtLandnr, QString(), 2, baraNyjar);
}

// --- Events -----------------------------------------------------------------------

void frmTengjaFasteign::closeEvent(QCloseEvent* e)
{
    // The search over the window closes the working-database windows; this
    // one stays open under it.
    if (einingar->leitOpin()) {
        // An ignored close event leaves a Qt window open. The base handler is skipped because it
        // would reject the dialog.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool frmTengjaFasteign::eventFilter(QObject* watched, QEvent* e)
{
    // Both branches go on to the base class, so the watched control still gets its event; this
    // only adds a reaction to it.
    if (targetFieldLeft(watched, e)) {
        einingar->tilLandnrLostFocus();
    } else if ((watched == Frame1 || watched == Frame2) && e->type() == QEvent::MouseButtonDblClick) {
        // The cast holds because the condition has narrowed watched down to the two group boxes.
        static_cast<QGroupBox*>(watched)->setFlat(true);
    }
    return QDialog::eventFilter(watched, e);
}

// --- Opener -------------------------------------------------------------------------

void registerLinkingWorkbench()
{
    forms::setOpener(forms::keys::frmTengjaFasteign,
                     [](QString landnr, QString birtLandnr, QString matseining, QString heinum) {
                         // The window lives on the stack for one modal run, so each opening starts
                         // from fresh state. The four fields must be set before execModal, as Load
                         // reads them to fill the window.
                         frmTengjaFasteign gluggi(core::mainWindowLink().mainWidget());
                         gluggi.Landnr = landnr;
                         gluggi.BirtLandnr = birtLandnr;
                         gluggi.matseining = matseining;
                         gluggi.heinum = heinum;
                         // Declared after the window, so it is destroyed first and never outlives
                         // the window it points to.
                         grid::ActionWindowScope adgerd(&gluggi);
                         forms::execModal(gluggi);
                     });
}

} // namespace properties
