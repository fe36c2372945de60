/*
 * Shows the properties of one part of a parcel, creates new ones out of the selected rows and
 * starts the printout of allocated numbers. The opener set by registerPropertyList builds a window
 * per call, gives it its keys and runs it modally; loading then fills the list through
 * SaekjaFasteignir. The same fill runs again when the user toggles the check box and after
 * properties have been created. Since the fill may set that box itself, m_hledur keeps the box's
 * handler from starting a second fill inside the first.
 */
#include "properties/frmFasteignir.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "properties/linkinglists.h"
#include "properties/propertycreation.h"
#include "properties/requests.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace properties {

namespace {

constexpr int Breidd = 12000; // design size, twips
constexpr int Haed = 5200;
constexpr int LesStaerd = 200;
constexpr int ListiHluta = 2; // the middle field of 537 for one part's list (the workbench sends 0)
// Stands in field 1 of the row that ends the list; that row and whatever follows it are not shown.
const QString Endir = QStringLiteral("&&&&");
const QString Ovirk = QStringLiteral("2");

} // namespace

frmFasteignir::frmFasteignir(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come first: the header gives the control pointers no initial values, and setUpForm and
    // the connects below use them.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmFasteignir"),
                            .caption = QStringLiteral("Fasteignir"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = Breidd,
                            .heightTwips = Haed,
                            .cancel = cmdtilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { Load(); }});
    connect(chksjaadramhl, &QCheckBox::toggled, this, &frmFasteignir::chksjaadramhlClick);
    connect(cmdNyFasteign, &QPushButton::clicked, this, &frmFasteignir::cmdNyFasteignClick);
    connect(cmdvottord, &QPushButton::clicked, this, &frmFasteignir::cmdvottordClick);
}

void frmFasteignir::buildLayout()
{
    m_lstvFasteignir = forms::control<grid::ListView>(this, QStringLiteral("lstvFasteignir"));
    m_lstvFasteignir->setToolTip(
        QStringLiteral("Ef stofna á nýja.  Veldu þá þær sem á að stofna uppúr.  Haldið niðri ctrl (ef ekki "
                       "samliggjandi) eða shift (ef samliggjandi) ef velja á fleiri en eina."));
    setUpFasteignir(*m_lstvFasteignir);
    m_lstvFasteignir->headerItem()->setText(FStadfang, QStringLiteral("Heit"));
    m_lstvFasteignir->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chksjaadramhl = forms::control<QCheckBox>(this, QStringLiteral("chksjaadramhl"),
                                              QStringLiteral("Sjá allar fasteignir á landeign"));
    cmdNyFasteign = forms::commandButton(
        this, QStringLiteral("cmdNyFasteign"), QStringLiteral("Stofna nýja fasteign"),
        QStringLiteral("Stofna nýja fasteign (veldu þá eða þær fasteignir sem á að stofna uppúr)"));
    cmdvottord =
        forms::commandButton(this, QStringLiteral("cmdvottord"), QStringLiteral("Afhending fasteignanúmera"),
                             QStringLiteral("Listi yfir úthlutuð fasteignanúmer"));
    CmdanUppruna = forms::commandButton(this, QStringLiteral("CmdanUppruna"),
                                        QStringLiteral("Stofna fasteign án uppruna"));
    CmdanUppruna->hide();
    cmdtilbaka = forms::commandButton(this, QStringLiteral("cmdtilbaka"), QStringLiteral("Til &baka"));
    cmdtilbaka->setDefault(true);
    Label_FraSvfn =
        forms::control<QLabel>(this, QStringLiteral("Label_FraSvfn"), QStringLiteral("sveitarfélag"));
    Label_FraSvfn->hide();

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(chksjaadramhl);
    hnappar->addStretch(1);
    for (QPushButton* b : {cmdNyFasteign, cmdvottord, CmdanUppruna, cmdtilbaka})
        hnappar->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_lstvFasteignir, 1);
    v->addLayout(hnappar);
}

QString frmFasteignir::sveitarfelag() const
{
    return Label_FraSvfn->text();
}

void frmFasteignir::Load()
{
    // The keys are set between construction and loading, so the first fill belongs here; in the
    // constructor Landnr and cmhl would still be empty.
    SaekjaFasteignir();
    setWindowTitle(QStringLiteral("Fasteignir") + QStringLiteral(" fyrir mhl ") + cmhl);
    // The printout's window comes with its own issue.
    cmdvottord->setEnabled(forms::hasOpener(forms::keys::PrentaUthlutun));
}

// --- The list -------------------------------------------------------------------

void frmFasteignir::SaekjaFasteignir()
{
    grid::ListView& listi = *m_lstvFasteignir;
    // setChecked emits toggled at once, which would run this method again from chksjaadramhlClick.
    // The flag has to be cleared on every way out, a failed reply included, or the check box would
    // no longer refill the list.
    m_hledur = true;
    listi.Clear();
    core::Reply svar(SaekjaFasteignirLandeignar, core::argText({Landnr, ListiHluta, Landnr}), 0, LesStaerd);
    if (!svar.ok()) {
        m_hledur = false;
        return;
    }
    bool fyrsta = true;
    QList<grid::ListItem*> radir;
    QList<grid::ListItem*> adrar; // of other parcels: selected
    for (const core::ReplyRow& rod : svar) {
        if (fyrsta) {
            // A list that begins with another parcel's property is the whole parcel's.
            if (rod[8] != Landnr)
                chksjaadramhl->setChecked(true);
            // Cleared before the end marker is tested, so a reply holding only the marker still
            // counts as having had a row.
            fyrsta = false;
        }
        if (rod[1] == Endir)
            break;
        // With cmhl "01" and the box clear, a row whose field 3 begins "0102" is kept and one
        // beginning "0201" is skipped. The first row may just have set the box, and then the rows
        // of other parts pass too.
        if (rod[1] == Ovirk || (!chksjaadramhl->isChecked() && rod[3].left(2) != cmhl))
            continue;
        grid::ListItem* lina = fasteignalina(rod);
        radir.append(lina);
        if (rod[8] != Landnr)
            adrar.append(lina);
    }
    // No row came back at all. The box is set while m_hledur is still true, so this does not ask
    // the server again.
    if (fyrsta)
        chksjaadramhl->setChecked(true);
    // Selection works through the list widget, so the rows must be in it before setSelected has
    // any effect.
    listi.AddItems(radir);
    for (grid::ListItem* lina : std::as_const(adrar))
        lina->setSelected(true);
    if (listi.Count() > 0) {
        // The current row matters beyond display: cmdNyFasteignClick takes the name number and
        // class of the new properties from it. The first row of another parcel is preferred;
        // without one it is the first row, Item counting from 1.
        grid::ListItem* nuverandi = adrar.isEmpty() ? listi.Item(1) : adrar.first();
        listi.setCurrentItem(nuverandi, 0, QItemSelectionModel::Select);
        listi.scrollToItem(nuverandi);
        // With a row of another parcel current, the choice is taken away: the box is hidden and
        // left set, and the rows selected above stay selected.
        if (nuverandi->SubItem(Flandnr) != Landnr) {
            chksjaadramhl->hide();
            chksjaadramhl->setChecked(true);
        } else {
            // Leaves only the current row selected. selectedItems() returns a list of its own, so
            // deselecting inside the loop does not disturb it.
            for (QTreeWidgetItem* valin : listi.selectedItems())
                if (valin != nuverandi)
                    valin->setSelected(false);
        }
    }
    m_hledur = false;
}

void frmFasteignir::chksjaadramhlClick()
{
    if (!m_hledur)
        SaekjaFasteignir();
}

// --- Creating properties --------------------------------------------------------

void frmFasteignir::cmdNyFasteignClick()
{
    grid::ListView& listi = *m_lstvFasteignir;
    if (!listi.currentItem()) {
        forms::iMsgBox(QStringLiteral("Veldu eina eða fleiri fasteignir sem uppruna fyrir nýju fasteignina"));
        return;
    }
    QStringList uppruni;
    QString birt;
    if (!valdarUpprunaeignir(listi, uppruni, birt))
        return;
    const int fjoldi = spyrjaUmFjolda(birt, this);
    if (fjoldi <= 0)
        return;
    // Fetched after the dialogs rather than held across them. All the chosen properties go in as
    // origins, but the name number, ist120 and class come from the current row alone.
    const auto* nuverandi = static_cast<const grid::ListItem*>(listi.currentItem());
    if (!nuverandi)
        return;
    // The new properties carry this part's marking.
    if (MyndaFasteignirUrUppruna({.landnr = Landnr,
                                  .heitisnr = heitisnumerUppruna(*nuverandi, Landnr),
                                  .uppruni = uppruni,
                                  .merking = cmhl,
                                  .ist120 = nuverandi->SubItem(Fist120),
                                  .flokkun = nuverandi->SubItem(Fflokkun),
                                  .fjoldi = fjoldi},
                                 QStringLiteral("Tókst ekki að breyta/búa til fasteign ")))
        SaekjaFasteignir();
}

void frmFasteignir::cmdvottordClick()
{
    const bool baraNyjar =
        forms::iMsgBox(QStringLiteral("Bara birta nýjar fasteignir "), forms::vbYesNo) == forms::vbYes;
    forms::open(forms::keys::PrentaUthlutun, BirtLandnr, cmhl, 2, baraNyjar);
}

// --- Opener -----------------------------------------------------------------------

void registerPropertyList()
{
    forms::setOpener(forms::keys::frmFasteignir,
                     [](QString landnr, QString birtLandnr, QString mhlnr, QString sveitarfelag) {
                         frmFasteignir gluggi(core::mainWindowLink().mainWidget());
                         gluggi.Landnr = landnr;
                         gluggi.BirtLandnr = birtLandnr;
                         gluggi.cmhl = mhlnr;
                         gluggi.Label_FraSvfn->setText(sveitarfelag);
                         // Declared after the window so that it is destroyed first: the window
                         // stops being the operation window while it still exists.
                         grid::ActionWindowScope adgerd(&gluggi);
                         forms::execModal(gluggi);
                     });
}

} // namespace properties
