/*
 * Fills and serves the list of a parcel's properties, and from it merges, creates, changes and
 * deactivates properties. The chosen property lives in the window as w.matseining and
 * w.valinFasteign; fetching the list keeps that choice when its number is still there and
 * otherwise makes a new one. Each change follows the same path: check the permission or the
 * selection, ask the user where needed, send the request, then refetch the properties and the
 * units that hang on them. Rows are destroyed by a refetch, so values needed afterwards are copied
 * first. The link panel and the unit panel are reached through the window, and creating a property
 * from a unit ends in the link panel's execution.
 */
#include "properties/workbenchproperties.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/localmenu.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "properties/creationdialogs.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "properties/propertycreation.h"
#include "properties/propertydialog.h"
#include "properties/requests.h"
#include "properties/workbenchlinks.h"
#include "properties/workbenchunits.h"
#include "records/frmVelja.h"
#include "records/pick.h"
#include "records/smallrequests.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace properties {

namespace {

constexpr int FasteignaLesStaerd = 200;
// Stands in the status field of the row after the last property.
const QString FasteignaEndir = QStringLiteral("&&&&");
// The right that lets its holder deactivate a property without units, whatever its status; see
// virkjaValmynd.
const QString RettindiNyLod = QStringLiteral("NYLODTAKKI");
const QString Jardarfaersla = QStringLiteral("00"); // marking of a farm's own record
// Sent as the marking, and as the heitisnr where there is no row to take one from.
const QString TvoBil = QStringLiteral("  ");
const QString EkkertValid = QStringLiteral("Ekkert valið sem uppruni");
const QString Spurning = QStringLiteral("Stofna fasteign uppúr eftirfarandi fasteignum ");
const QString SpurningTitill = QStringLiteral("Stofna nýja fasteign");

// The property's pop-up. "Stilla uppruna" is named apart from the main
// window's item of the same words, which the main window finds by name.
const forms::MenuItem BreytaValmynd[] = {
    {"mnuBreytaFast", "Breyta fasteign"},
    {.name = "mnuSameina", .caption = "Sameina fasteignir", .hidden = true},
    {.name = "mnuovirkja", .caption = "Óvirkja fasteign", .hidden = true},
    {"mnuStillaUppruna", "Stilla uppruna"},
    {"mnuskodaskannad", "Skoða þinglýst skjöl"},
    {"mnuskodauppruna", "Skoða uppruna"},
};

// The selected lines of a list, in list order.
QList<const grid::ListItem*> valdarLinur(const grid::ListView& listi)
{
    // Built from the rows by index, so the order is that of the list and not the order in which
    // the user clicked.
    QList<const grid::ListItem*> valdar;
    for (int i = 1; i <= listi.Count(); ++i)
        if (listi.Item(i)->isSelected())
            valdar.append(listi.Item(i));
    return valdar;
}

} // namespace

WorkbenchPropertiesPanel::WorkbenchPropertiesPanel(frmTengjaFasteign& gluggi, QWidget* rammi)
    : QObject(&gluggi), w(gluggi)
{
    // The controls belong to the right frame but the menu to the window. Handlers are connected
    // last, when the controls and menu items they use exist.
    Label4 = forms::control<QLabel>(rammi, QStringLiteral("Label4"), QStringLiteral("Fasteignir"));
    chkSynaOvirkar = forms::control<QCheckBox>(rammi, QStringLiteral("chkSynaOvirkar"), QStringLiteral("Sýna óvirkar"));
    lstvFasteignir = forms::control<grid::ListView>(rammi, QStringLiteral("lstvFasteignir"));
    lstvFasteignir->setToolTip(
        QStringLiteral("Ef sameina á fasteignir eða stofna nýja.  Veldu þá þær sem á að sameina eða þá eða þær "
                       "sem á að stofna uppúr.  Haldið niðri ctrl (ef ekki samliggjandi) eða shift (ef "
                       "samliggjandi) ef velja á fleiri en eina."));
    setUpFasteignir(*lstvFasteignir);
    cmdSameinaJ = forms::commandButton(rammi, QStringLiteral("cmdSameinaJ"), QStringLiteral("Sameina allar"),
                                       QStringLiteral("Sameinar allar eignir á jörð í eina."));
    cmdNyFasteign = forms::commandButton(rammi, QStringLiteral("cmdNyFasteign"), QStringLiteral("Ný fasteign"),
                                         QStringLiteral("Stofna nýja fasteign (veldu þá eða þær fasteignir sem á "
                                                        "að stofna uppúr)"));
    cmdSameina = forms::commandButton(rammi, QStringLiteral("cmdSameina"), QStringLiteral("Sameina fasteignir"),
                                      QStringLiteral("Sameinar tvær eða fleiri eignir í eina"));
    cmdBreyta = forms::commandButton(rammi, QStringLiteral("cmdBreyta"), QStringLiteral("Breyta  fasteign"),
                                     QStringLiteral("Breyta fasteign"));
    cmdNyAnUppruna = forms::commandButton(rammi, QStringLiteral("cmdNyAnUppruna"),
                                          QStringLiteral("Ný fasteign án uppruna"),
                                          QStringLiteral("Stofna fasteign án uppruna"));
    txtSameign = forms::control<QLineEdit>(rammi, QStringLiteral("txtSameign"));
    txtSameign->setReadOnly(true);
    // Hidden from the start. txtSameign is never meant for the eye: mnuSameinaClick uses it to
    // receive the choice made in a dialogue.
    for (QWidget* falin : std::initializer_list<QWidget*>{chkSynaOvirkar, cmdSameina, cmdSameinaJ, cmdNyAnUppruna,
                                                          txtSameign})
        falin->hide();

    mnuBreyta = forms::buildMenu(&w, "mnuBreyta", QStringLiteral("Breyta"), BreytaValmynd);
    mnuBreytaFast = forms::menuItem(mnuBreyta, "mnuBreytaFast");
    mnuSameina = forms::menuItem(mnuBreyta, "mnuSameina");
    mnuovirkja = forms::menuItem(mnuBreyta, "mnuovirkja");
    mnuuppruni = forms::menuItem(mnuBreyta, "mnuStillaUppruna");
    mnuskodaskannad = forms::menuItem(mnuBreyta, "mnuskodaskannad");
    mnuskodauppruna = forms::menuItem(mnuBreyta, "mnuskodauppruna");

    tengjaLista(*lstvFasteignir, this, [this] { lstvFasteignirClick(); });
    connect(lstvFasteignir, &grid::ListView::ColumnClick, this, &WorkbenchPropertiesPanel::lstvFasteignirColumnClick);
    connect(lstvFasteignir, &grid::ListView::MouseDown, this, &WorkbenchPropertiesPanel::lstvFasteignirMouseDown);
    // Goes to the window's method and not to the panel's own, as the other refetches here do.
    connect(chkSynaOvirkar, &QCheckBox::clicked, &w, &frmTengjaFasteign::SaekjaFasteignir);
    connect(cmdSameinaJ, &QPushButton::clicked, this, &WorkbenchPropertiesPanel::cmdSameinaJClick);
    // Button and menu item share one handler, and so do the pair for changing a property below;
    // the checks therefore stand in the handlers and not only in the menu.
    connect(cmdSameina, &QPushButton::clicked, this, &WorkbenchPropertiesPanel::mnuSameinaClick);
    connect(mnuSameina, &QAction::triggered, this, &WorkbenchPropertiesPanel::mnuSameinaClick);
    connect(cmdNyFasteign, &QPushButton::clicked, this, &WorkbenchPropertiesPanel::cmdNyFasteignClick);
    connect(cmdNyAnUppruna, &QPushButton::clicked, this, &WorkbenchPropertiesPanel::cmdNyAnUpprunaClick);
    connect(mnuuppruni, &QAction::triggered, this, &WorkbenchPropertiesPanel::mnuuppruniClick);
    connect(cmdBreyta, &QPushButton::clicked, this, &WorkbenchPropertiesPanel::mnuBreytaFastClick);
    connect(mnuBreytaFast, &QAction::triggered, this, &WorkbenchPropertiesPanel::mnuBreytaFastClick);
    connect(mnuovirkja, &QAction::triggered, this, &WorkbenchPropertiesPanel::mnuovirkjaClick);
    connect(mnuskodaskannad, &QAction::triggered, this, &WorkbenchPropertiesPanel::mnuskodaskannadClick);
    connect(mnuskodauppruna, &QAction::triggered, this, &WorkbenchPropertiesPanel::mnuskodaupprunaClick);
}

// --- The property list -------------------------------------------------------------------

Eignalisti WorkbenchPropertiesPanel::SaekjaFasteignir()
{
    // The result tells how far the reading came: lesinn when the request was accepted, heill when
    // no number came twice, valin when a property is chosen. A refused request returns with all of
    // these unset and the list empty.
    Eignalisti f;
    grid::ListView& listi = *lstvFasteignir;
    chkSynaOvirkar->hide();
    listi.Clear();
    core::Reply svar(SaekjaFasteignirLandeignar, core::argText({w.Landnr, 0, w.Landnr}), 0, FasteignaLesStaerd);
    if (!svar.ok())
        return f;
    f.lesinn = true;
    // Read once, before the rows: it decides whether inactive properties get a line, while their
    // count is kept either way.
    const bool ovirkarMed = chkSynaOvirkar->isChecked();
    QList<grid::ListItem*> radir;
    // Holds the numbers already used as keys. Inactive rows that are passed over never reach it,
    // so they cannot count as duplicates.
    TeknirLyklar lyklar;
    Fasteignalinur linur;
    grid::ListItem* valin = nullptr;
    // Kept aside because a row can be selected only once it is in the list.
    QList<grid::ListItem*> adrar; // of other parcels: selected too
    bool tvisvar = false;
    QString tvitekid;
    for (const core::ReplyRow& rod : svar) {
        const QStringView stada = rod[1];
        if (stada == FasteignaEndir)
            break;
        // The reply can also hold properties of other parcels; field 8 tells whose a row is.
        const bool eigin = rod[8] == w.Landnr;
        if (stada == u"2") {
            // Adds 1 for the parcel's own and 0 for others, so the number behind the check box
            // speaks of this parcel alone.
            f.ovirkar += eigin;
            if (!ovirkarMed)
                continue;
        }
        // A number twice would give two lines one key: the reading stops there.
        const QStringView numer = rod[2];
        if (!lyklar.taka(numer)) {
            tvisvar = true;
            tvitekid = rod.text(10);
            break;
        }
        grid::ListItem* lina = linur(rod);
        radir.append(lina);
        if (stada == u"0")
            ++f.nyjar;
        // The property chosen before the refetch is found again by its number, whatever its place
        // in the new list.
        if (numer == w.matseining) {
            w.valinFasteign = lina->Text();
            valin = lina;
        }
        if (!eigin) {
            adrar.append(lina);
            f.allarEigin = false;
        }
    }
    // Rows read before a duplicate are shown as well; only what comes after this is skipped in
    // that case.
    listi.AddItems(radir);
    for (grid::ListItem* lina : std::as_const(adrar))
        lina->setSelected(true);
    if (valin)
        valin->setSelected(true);
    // Returns with lesinn set but heill not, before a default property is chosen, so w.matseining
    // keeps its value.
    if (tvisvar) {
        forms::iMsgBox(QStringLiteral("Villa við að sækja lista yfir fasteignir ") +
                           QStringLiteral("fasteignanúmer %1 kemur tvisvar fyrir").arg(tvitekid),
                       forms::vbExclamation);
        return f;
    }
    f.heill = true;
    f.fjoldi = listi.Count();

    // The earlier choice is gone or there was none. The first row with the window's heinum is
    // taken, and failing that row 1: with heinum 7 and rows 5, 7, 7 the choice is row 2.
    if (!valin && f.fjoldi > 0) {
        valin = listi.Item(1);
        for (int i = 1; i <= f.fjoldi; ++i)
            if (listi.Item(i)->SubItem(Fheinum) == w.heinum) {
                valin = listi.Item(i);
                break;
            }
        valin->setSelected(true);
        // The window must follow the new choice, since the unit list is fetched by w.matseining
        // and not by the selected row.
        w.matseining = valin->Tag();
        w.valinFasteign = valin->Text();
        w.tengingar->lbmatseining->setText(QStringLiteral("Fasteign :") + valin->Text() + QStringLiteral("  ") +
                                           valin->SubItem(FMerking) + QStringLiteral("  ") +
                                           valin->SubItem(FStadfang) + QStringLiteral("  ") +
                                           valin->SubItem(FLandnr));
    }
    if (valin) {
        f.valin = true;
        f.valinAnnarrar = valin->SubItem(Flandnr) != w.Landnr;
        // NoUpdate moves only the current row. Any other mode could clear the selection of the
        // other parcels' rows set above.
        listi.setCurrentItem(valin, 0, QItemSelectionModel::NoUpdate);
        listi.scrollToItem(valin);
        // The rows of other parcels stay selected only when the chosen one is another parcel's and
        // gbFHamur is set. Otherwise the chosen row alone is left, also when it is itself in
        // adrar.
        if (!(f.valinAnnarrar && core::gbFHamur))
            for (grid::ListItem* lina : std::as_const(adrar))
                if (lina != valin)
                    lina->setSelected(false);
    }
    // Unticked when the parcel has no inactive properties, so that the next fetch does not ask for
    // them.
    if (f.ovirkar == 0)
        chkSynaOvirkar->setChecked(false);
    chkSynaOvirkar->setText(QStringLiteral("Sýna óvirkar(") + QString::number(f.ovirkar) + u')');
    return f;
}

// --- Choosing ----------------------------------------------------------------------------

grid::ListItem* WorkbenchPropertiesPanel::fokusFasteign() const
{
    // With several rows selected the current one is preferred, as the row last worked on. It can
    // be current without being selected, for instance after a ctrl click that deselects it; then
    // the list's selected item is used, which may be null.
    auto* valin = static_cast<grid::ListItem*>(lstvFasteignir->currentItem());
    return valin && valin->isSelected() ? valin : lstvFasteignir->SelectedItem();
}

void WorkbenchPropertiesPanel::lstvFasteignirClick()
{
    // Starts at 0 so that the early returns leave no old count behind; linking many compares it
    // with the number of units.
    w.fjoldiFasteigna = 0;
    const grid::ListItem* valin = fokusFasteign();
    if (!valin)
        return;
    // Set before SynaValdaFasteign, which fetches the units by w.matseining.
    w.matseining = valin->Tag();
    w.valinFasteign = valin->Text();
    w.tengingar->SynaValdaFasteign();
    // The pending units go with the property they were meant for.
    if (w.cmdhaetta->text() == frmTengjaFasteign::HaettaVid)
        w.sleppaBid();
    // What follows concerns a unit and a property together, so without a chosen unit the buttons
    // and the count label stay as they are.
    const grid::ListItem* eining = w.einingar->lstvFRA->SelectedItem();
    if (!eining)
        return;
    // A unit whose number equals the property's own cannot be added to it.
    w.einingar->cmdBaetaVid->setEnabled(eining->Text() != w.valinFasteign && core::gSkrifheimild != 0);
    w.fjoldiFasteigna = int(lstvFasteignir->selectedItems().size());
    w.tengingar->lblvaldarfasteignir->setText(QStringLiteral("Valdar fasteignir ") +
                                             QString::number(w.fjoldiFasteigna));
    w.einingar->uppfaeraTakaAf();
}

void WorkbenchPropertiesPanel::lstvFasteignirColumnClick(int dalkur)
{
    // One flag serves all columns, so a click on another column also turns the direction round.
    m_laekkandi = !m_laekkandi;
    lstvFasteignir->SortByColumn(dalkur, m_laekkandi ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void WorkbenchPropertiesPanel::lstvFasteignirMouseDown(Qt::MouseButton hnappur, const QPoint& stadur)
{
    // No menu while many are being linked: its actions refetch the list and would lose the
    // selection being built up.
    if (hnappur != Qt::RightButton || w.tengingar->tengjaMarga())
        return;
    const grid::ListItem* valin = lstvFasteignir->SelectedItem();
    // A property of another parcel can be seen and chosen as an origin but gets no menu here.
    if (!valin || valin->SubItem(Flandnr) != w.Landnr)
        return;
    // The states depend on the row and on the unit list, so they are worked out at each opening.
    virkjaValmynd(valin);
    mnuBreyta->popup(lstvFasteignir->viewport()->mapToGlobal(stadur));
}

void WorkbenchPropertiesPanel::virkjaValmynd(const grid::ListItem* valin)
{
    // valin may be null; eigin and ny are then false, and the items that need a row stay hidden.
    const bool skrifa = core::gSkrifheimild != 0;
    const bool eigin = valin && core::HreinsaNumer(valin->SubItem(FLandnr)) == w.Landnr;
    const bool ny = valin && valin->SubItem(FStada) == stoduTexti(u"0");
    const bool jord = w.gerdLandeignar == u"J";
    // Asked once for each item by name. Changing and viewing are greyed out when not possible, the
    // others are hidden altogether; a name without a case gets the default state.
    forms::setMenuItems(mnuBreyta, [&](QStringView nafn) -> forms::MenuItemState {
        if (nafn == u"mnuBreytaFast")
            return {.enabled = !core::gbByggingarfulltruar && forms::hasOpener(forms::keys::frmNyFasteign) && skrifa};
        if (nafn == u"mnuSameina")
            return {.visible = eigin && !jord && skrifa && lstvFasteignir->Count() > 1};
        // Two separate ways lead here: an own, unconfirmed property outside farms for a user who
        // may write, or a property without linked units for a holder of the right. The second does
        // not look at status or parcel.
        if (nafn == u"mnuovirkja")
            return {.visible = valin && ((eigin && ny && !jord && skrifa) ||
                                         (w.tengingar->lstvTIL->Count() == 0 && core::heldurRetti(RettindiNyLod)))};
        // Setting the origin is for unconfirmed properties outside farms, so a confirmed one does
        // not offer it.
        if (nafn == u"mnuStillaUppruna")
            return {.visible = !valin || (ny && !jord && !core::gbByggingarfulltruar)};
        if (nafn == u"mnuskodaskannad")
            return {.enabled = forms::hasOpener(forms::keys::SaekjaSkjol)};
        if (nafn == u"mnuskodauppruna")
            return {.enabled = forms::hasOpener(forms::keys::PrentaUpprunaFasteignar)};
        return {};
    });
}

void WorkbenchPropertiesPanel::endurhlada()
{
    // The list comes first, since SynaValdaFasteign writes its label from the list's current row.
    w.SaekjaFasteignir();
    w.tengingar->SynaValdaFasteign();
}

// --- Merging -----------------------------------------------------------------------------

bool WorkbenchPropertiesPanel::SameinaEignir(const QString& texti, const QString& eftir)
{
    // Any reply other than 0 is a failure and leaves the lists untouched. The numbers to be merged
    // must already have been sent with skrifalangan, as cmdSameinaJClick does.
    if (core::KallaABeidni(SameinaFasteignir, texti, 0) != 0) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að sameina eignir"));
        return false;
    }
    synaEftirSameiningu(eftir);
    return true;
}

void WorkbenchPropertiesPanel::synaEftirSameiningu(const QString& eftir)
{
    // Set before the refetch, which looks for this number and selects it. An empty text keeps the
    // current choice.
    if (!eftir.isEmpty())
        w.matseining = eftir;
    endurhlada();
    w.einingar->cmbheitiClick();
    // Without write permission the window shows its group as off instead of offering the undo
    // button.
    if (core::gSkrifheimild != 0)
        w.virkjaAdur();
    else
        w.synaHop(false);
}

void WorkbenchPropertiesPanel::mnuSameinaClick()
{
    // Works in three stages: collect the selected rows, settle which properties remain, then send
    // the whole list in one go. Every refusal comes before the first sending.
    if (core::gSkrifheimild == 0)
        return;
    const grid::ListView& listi = *lstvFasteignir;
    const QList<const grid::ListItem*> valdar = valdarLinur(listi);
    const QString ovirk = stoduTexti(u"2");
    const QString ostadfest = stoduTexti(u"0");
    // A single inactive row is let through here, because the demand for two or more properties
    // below is the better answer to it.
    if (valdar.size() != 1 &&
        std::any_of(valdar.begin(), valdar.end(), [&](const grid::ListItem* l) { return l->SubItem(FStada) == ovirk; })) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óvirkar fasteignir"), forms::vbExclamation);
        return;
    }
    records::frmVelja velja(&w);
    velja.addColumn(QStringLiteral("Fasteign"), 2000);
    velja.addColumn(QStringLiteral("Lýsing"), 6000);
    // The properties that remain, by number: the farm's own record ("00")
    // when there is one, otherwise those the user picks.
    QStringList standaEftir;
    // markTexti names the property that remains and texti those that go; both are only for the
    // question to the user. The numbers that are sent come from standaEftir and the selection.
    QString markTexti;
    QString texti;
    QString nyTexti;
    QString nyTag;
    int nyjar = 0;
    int valdir = 0;
    // Runs over all rows, not just the selected: a "00" row is taken as the one that remains even
    // when the user did not select it.
    for (int i = 1; i <= listi.Count(); ++i) {
        const grid::ListItem* lina = listi.Item(i);
        if (lina->SubItem(FMerking) == Jardarfaersla) {
            markTexti = lina->Text();
            standaEftir.append(lina->Tag());
        }
        if (!lina->isSelected())
            continue;
        // Keys run K0, K1 and so on, for the dialogue needs one for each row; the tag carries the
        // number that comes back as the choice.
        velja.addItem(u'K' + QString::number(valdir), lina->Text(),
                      {lina->SubItem(FMerking) + u' ' + lina->SubItem(FStadfang)}, lina->Tag());
        ++valdir;
        // Counted because at most one unconfirmed property may take part, and its name is kept for
        // the message.
        if (lina->SubItem(FStada) == ostadfest) {
            ++nyjar;
            nyTexti = lina->Text();
            nyTag = lina->Tag();
        }
        if (lina->Text() != markTexti)
            texti += lina->Text() + u'\n';
    }
    // Nothing selected is refused as one is: there is nothing to merge.
    if (valdir <= 1) {
        forms::iMsgBox(QStringLiteral("Veljið tvær eða fleiri fasteignir til að sameina. Haldið niðri ctrl eða "
                                      "shift meðan smellt er á fasteignir til að velja fleiri en eina"),
                       forms::vbExclamation, QStringLiteral("Aðeins ein fasteign valin ekki hægt að sameina"));
        return;
    }
    // Two unconfirmed properties are refused outright. A single one is judged later, when it is
    // known which properties remain.
    if (nyjar >= 2) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óstaðfestar fasteignir"), forms::vbExclamation);
        return;
    }
    // No "00" row, so the user picks what remains. With two selected only one can be picked; from
    // three on, several.
    if (markTexti.isEmpty()) {
        velja.setWindowTitle(records::frmVelja::sameiningarfyrirsogn());
        velja.lstListi->setToolTip(QStringLiteral("Veldu þá fasteign sem stendur eftir sem sameinuð fasteign."));
        velja.setMultiSelect(valdir > 2);
        // Emptied first, so that a choice from an earlier merge cannot be taken for the one made
        // now.
        txtSameign->clear();
        forms::setWindowTag(txtSameign, QString());
        // The dialogue hands back its choice through this global pointer, into the field's text
        // and tag. It is set just for the call and cleared straight after, so no later dialogue
        // writes into the field.
        records::gValStyring = txtSameign;
        forms::execModal(velja);
        records::gValStyring = nullptr;
        // Closed without a choice: nothing remains, so nothing is merged.
        if (!txtSameign->text().contains(u';'))
            return;
        // The tag holds the numbers, split at semicolons; "1001;1002;" gives two, as empty parts
        // are dropped.
        standaEftir = forms::windowTag(txtSameign).split(u';', Qt::SkipEmptyParts);
        // Gathered anew, because the first loop could not know which of the selected rows would
        // remain.
        texti.clear();
        for (const grid::ListItem* lina : valdar) {
            if (standaEftir.contains(lina->Tag()))
                continue;
            texti += lina->Text() + u'\n';
            // A property that goes away must have no units left. This asks the server for each of
            // them, and the first one with units ends the merge before anything is sent.
            if (HefurTengdarMatseiningar(lina->Tag())) {
                forms::iMsgBox(QStringLiteral("Fasteign ") + lina->Text() +
                                   QStringLiteral(" er ennþá með matseiningar, ráðstafið áður en sameining er "
                                                  "framkvæmd"),
                               forms::vbExclamation);
                return;
            }
        }
        QStringList markmid;
        for (const QString& nr : std::as_const(standaEftir))
            markmid.append(u'F' + nr);
        markTexti = markmid.join(QStringLiteral(" og "));
    }
    if (forms::iMsgBox(QStringLiteral("Sameina fasteignir ") + texti + QStringLiteral(" Við ") + markTexti,
                       forms::vbOKCancel, QStringLiteral("Sameining")) != forms::vbOK)
        return;
    // An unconfirmed property may only be the one that remains; it cannot be merged into another.
    if (nyjar == 1 && !standaEftir.contains(nyTag)) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óstaðfesta nýja fasteign (") + nyTexti +
                           QStringLiteral(") við aðra"),
                       forms::vbExclamation);
        return;
    }
    // Each selected property gets its number and a mark, 1 for remaining and 0 for going. If 1001
    // remains and 1002 goes, the text is "1001,1#1002,0#".
    QString eignir;
    for (const grid::ListItem* lina : valdar)
        eignir += lina->Tag() + (standaEftir.contains(lina->Tag()) ? QStringLiteral(",1#") : QStringLiteral(",0#"));
    core::SkrifaLogg(QStringLiteral("mnusameina.skrifalangan ") + eignir);
    // The list goes ahead in its own sending and the request below names no properties, so the
    // order cannot be turned round. If the sending fails, the merge is not asked for.
    if (!core::skrifalangan(eignir))
        return;
    const int stada = core::KallaABeidni(SameinaFasteignir, core::argText({99, core::gNotandanumer}), 0);
    if (stada != 0) {
        // Reply 99 adds the reason, too many owners, to the general text.
        forms::iMsgBox(QStringLiteral("Ekki tókst að sameina eignir") +
                       (stada == 99 ? QStringLiteral(" of margir eigendur") : QString()));
        return;
    }
    // When several remain, the first of them becomes the chosen property.
    synaEftirSameiningu(standaEftir.first());
}

void WorkbenchPropertiesPanel::cmdSameinaJClick()
{
    // Works on the whole list, whatever is selected. Exactly one row must be marked "00": a second
    // ends the loop with a message, and none is refused after it.
    const grid::ListView& listi = *lstvFasteignir;
    const grid::ListItem* jord = nullptr;
    QString texti;
    for (int i = 1; i <= listi.Count(); ++i) {
        const grid::ListItem* lina = listi.Item(i);
        if (lina->SubItem(FMerking) == Jardarfaersla) {
            if (jord) {
                forms::iMsgBox(QStringLiteral("Athugið að ekki er hægt að nota þessa aðferð ef fleiri en ein "
                                              "fasteign er merkt með 00.  Breytið merkingu á þeirri sem er ekki "
                                              "jarðarfærsla þessarar jarðar."),
                               forms::vbInformation);
                return;
            }
            jord = lina;
        }
        // Lists the rows that go, for the question. Rows ahead of the "00" row are added without a
        // comparison, since that row has not been met yet.
        if (!jord || lina->Text() != jord->Text())
            texti += lina->Text() + u'\n';
    }
    // Without the farm's own record there is nothing to merge into.
    if (!jord) {
        forms::iMsgBox(QStringLiteral("Athugið að ekki er hægt að nota þessa aðferð nema ein fasteign sé merkt "
                                      "með 00."),
                       forms::vbInformation);
        return;
    }
    if (forms::iMsgBox(QStringLiteral("Sameina fasteign ") + texti + QStringLiteral(" Við ") + jord->Text(),
                       forms::vbOKCancel, QStringLiteral("Sameining")) != forms::vbOK)
        return;
    // Here the numbers go without a mark, as in "1002#1003#"; the one that remains is named in the
    // request itself.
    QString eignir;
    for (int i = 1; i <= listi.Count(); ++i)
        if (listi.Item(i)->Tag() != jord->Tag())
            eignir += listi.Item(i)->Tag() + u'#';
    if (!core::skrifalangan(eignir))
        return;
    // A copy, since jord points to a row that the refetch inside SameinaEignir destroys.
    const QString eftir = jord->Tag();
    SameinaEignir(core::argText({eftir, core::gNotandanumer}), eftir);
}

// --- Creating ----------------------------------------------------------------------------

bool WorkbenchPropertiesPanel::valdarUpprunaeignir(QStringList& uppruni, QString& birt)
{
    // Refuses with a message when no row is selected. Otherwise the free function of the same name
    // fills both lists; without its namespace the call would find this member instead.
    if (!fokusFasteign()) {
        forms::iMsgBox(QStringLiteral("Veldu eina eða fleiri fasteignir sem uppruna fyrir nýju fasteignina"));
        return false;
    }
    return properties::valdarUpprunaeignir(*lstvFasteignir, uppruni, birt);
}

void WorkbenchPropertiesPanel::cmdNyFasteignClick()
{
    if (core::gSkrifheimild == 0)
        return;
    QStringList uppruni;
    QString birt;
    if (!valdarUpprunaeignir(uppruni, birt))
        return;
    // 0 or less means that the user gave no number, and nothing is created.
    const int fjoldi = spyrjaUmFjolda(birt, &w);
    if (fjoldi <= 0)
        return;
    // Looked up again after the dialogue. Of all the origins this one row gives the new properties
    // their ist120, flokkun and heitisnr.
    const grid::ListItem* fokus = fokusFasteign();
    if (!fokus)
        return;
    if (StofnaFasteignirUrUppruna(uppruni, fokus->SubItem(Fist120), fokus->SubItem(Fflokkun),
                                  heitisnumerUppruna(*fokus, w.Landnr), fjoldi)) {
        // Only after success; a failure leaves both lists as they were.
        w.SaekjaFasteignir();
        w.tengingar->SaekjaTengdarMatseiningar();
    }
}

// Creates fjoldi properties on the window's parcel with the given origins, each with a blank
// marking. The message passed along is the text for a failure. After success the "++" button is
// shown, since there are now several properties that units can be linked to.
bool WorkbenchPropertiesPanel::StofnaFasteignirUrUppruna(const QStringList& uppruni, const QString& ist120,
                                                         const QString& flokkun, const QString& heitisnr, int fjoldi)
{
    if (!MyndaFasteignirUrUppruna({.landnr = w.Landnr,
                                   .heitisnr = heitisnr,
                                   .uppruni = uppruni,
                                   .merking = TvoBil,
                                   .ist120 = ist120,
                                   .flokkun = flokkun,
                                   .fjoldi = fjoldi},
                                  QStringLiteral("Tókst ekki að búa til fasteign ")))
        return false;
    w.tengingar->cmdTengjaMarga->setVisible(true);
    return true;
}

void WorkbenchPropertiesPanel::mnuStofnaFastClick()
{
    if (core::gSkrifheimild == 0)
        return;
    // A row that is neither bold nor grey is a pending link. It must be executed first, because
    // this action fills the same list and then executes it.
    grid::ListView& til = *w.tengingar->lstvTIL;
    for (int i = 1; i <= til.Count(); ++i) {
        const grid::ListItem* lina = til.Item(i);
        if (!lina->Bold() && !lina->Ghosted()) {
            forms::iMsgBox(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"));
            return;
        }
    }
    grid::ListView& fra = *w.einingar->lstvFRA;
    const grid::ListItem* eining = fra.SelectedItem();
    if (!eining)
        return;
    QStringList uppruni;
    QString birt;
    if (!valdarUpprunaeignir(uppruni, birt))
        return;
    // The key is one leading character and then the number, so mid(1) gives the number.
    const QString lykill = eining->Key();
    const QString numer = lykill.mid(1);
    // The new property takes the unit's number. w.matseining is set before the creation so that
    // the refetch in stofnaFasteignEiningar finds and selects the new row; fyrri allows the way
    // back.
    const QString fyrri = w.matseining;
    w.matseining = numer;
    core::TransactionGuard faersla;
    // The transaction is begun only after a yes, as && stops at the first false. A no goes on to
    // the end of the method.
    if (forms::iMsgBox(Spurning + birt, forms::vbYesNo, SpurningTitill) == forms::vbYes && faersla.begin(0)) {
        if (!stofnaFasteignEiningar(faersla, uppruni, numer)) {
            // Nothing was created: the chosen property stays the current one.
            w.matseining = fyrri;
            return;
        }
        // Moves the unit into the link list. Its sub-items are copied before Remove, which takes
        // the source row away.
        grid::ListItem* adal = til.Add(lykill, numer);
        if (grid::ListItem* fraLina = fra.Item(lykill)) {
            afritaUndirlidi(*fraLina, *adal);
            fra.Remove(fraLina->Index());
        }
        // Bold marks the unit as the main one, which cmdFramkvaemaClick needs before it will send
        // anything.
        adal->SetBold(true);
        // Removing the row leaves another one selected, if any; choosing it again makes it the
        // list's choice in full.
        if (grid::ListItem* naesta = fra.SelectedItem())
            fra.SetSelectedItem(naesta);
        w.tengingar->cmdFramkvaemaClick();
    }
    // The origins are chosen again; the last of them is the current property.
    for (int i = 1; i <= lstvFasteignir->Count(); ++i) {
        grid::ListItem* lina = lstvFasteignir->Item(i);
        // Matched by number, because the rows were replaced in the refetch. This also runs after a
        // no, where it takes w.matseining from the unit's number back to an origin.
        lina->setSelected(uppruni.contains(lina->Tag()));
        if (lina->isSelected())
            w.matseining = lina->Tag();
    }
    endurhlada();
}

// Creates the property that carries the unit's number, within the caller's transaction. The
// current row supplies heitisnr, ist120 and flokkun; without one, blanks or empty texts are sent.
// After success the refetch selects the new property, because the caller has already put its
// number into w.matseining.
bool WorkbenchPropertiesPanel::stofnaFasteignEiningar(core::TransactionGuard& faersla, const QStringList& uppruni,
                                                      const QString& numer)
{
    const grid::ListItem* fokus = fokusFasteign();
    if (!StofnaFasteignUrEiningu(faersla, {.landnr = w.Landnr,
                                  .heitisnr = fokus ? heitisnumerUppruna(*fokus, w.Landnr) : TvoBil,
                                  .uppruni = uppruni,
                                  .merking = TvoBil,
                                  .ist120 = fokus ? fokus->SubItem(Fist120) : QString(),
                                  .flokkun = fokus ? fokus->SubItem(Fflokkun) : QString()},
                                 numer))
        return false;
    endurhlada();
    return true;
}

void WorkbenchPropertiesPanel::cmdNyAnUpprunaClick()
{
    // Origin "0" stands for none; one property is created with a blank heitisnr.
    if (!records::StofnaFasteignir(QStringLiteral("0"), w.Landnr, TvoBil, 1)) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að mynda fasteign"));
        return;
    }
    endurhlada();
}

void WorkbenchPropertiesPanel::mnuuppruniClick()
{
    if (core::gSkrifheimild == 0)
        return;
    // Without a row there is no question, as || stops at the missing one.
    const grid::ListItem* valin = fokusFasteign();
    if (!valin ||
        forms::iMsgBox(QStringLiteral("Endurstilla uppruna fyrir ") + valin->Text(), forms::vbYesNo) != forms::vbYes)
        return;
    // Copied before the dialogue opens, so nothing below depends on the row.
    const QString numer = valin->Key().mid(1);
    QStringList uppruni;
    bool eigendur = false;
    {
        // The block ends the dialogue's life before the messages and the request; what was chosen
        // is copied out into uppruni and eigendur first.
        frmVeljaUppruna velja(core::mainWindowLink().mainWidget());
        velja.Fasteign = numer;
        velja.Landnr = w.Landnr;
        forms::execModal(velja);
        // The dialogue writes to this field as well: a value that does not begin with a number
        // other than 0 ends the action without a change.
        if (core::leadingNumber(velja.Fasteign) == 0)
            return;
        const grid::ListView& listi = *velja.lstvFasteignir;
        for (int i = 1; i <= listi.Count(); ++i)
            if (listi.Item(i)->Checked())
                uppruni << listi.Item(i)->Tag();
        eigendur = velja.chksaekjaeigendur->isChecked();
    }
    // Confirming with no row ticked is refused, so an origin cannot be replaced by an empty list.
    if (uppruni.isEmpty()) {
        forms::iMsgBox(EkkertValid);
        return;
    }
    if (SkraUppruna(uppruni, numer, eigendur))
        core::SetjaSkilabod(QStringLiteral("Uppruna breytt fyrir F") + numer);
}

bool WorkbenchPropertiesPanel::SkraUppruna(const QStringList& uppruni, const QString& fasteign, bool saekjaEigendur)
{
    // Qualified, as the bare name would call this method again without end.
    return properties::SkraUppruna(uppruni, fasteign, saekjaEigendur);
}

// --- Changing and viewing ----------------------------------------------------------------

void WorkbenchPropertiesPanel::mnuBreytaFastClick()
{
    if (core::gSkrifheimild == 0)
        return;
    grid::ListItem* valin = fokusFasteign();
    if (!valin)
        return;
    // The window takes over the row before the dialogue opens, so that the refetch afterwards
    // finds the same property and selects it.
    w.matseining = valin->Key().mid(1);
    w.valinFasteign = valin->Text();
    valin->setSelected(true);
    const QString stada = valin->SubItem(FStada);
    // The dialogue gets copies of the row's values and not the row. The status text is turned back
    // into its number: 1 and 2 by their texts, anything else 0.
    forms::open(forms::keys::frmNyFasteign,
                FasteignIGlugga{.Fasteignist120 = valin->SubItem(Fist120) + QStringLiteral(": ") + valin->SubItem(Fflokkun),
                                .FasteignBreyta = true,
                                .caption = QStringLiteral("Breyta fasteign"),
                                .okCaption = QStringLiteral("Staðfesta"),
                                .upprunaTag = valin->Tag(),
                                .upprunaTexti = valin->Text(),
                                .lblheiti = valin->SubItem(FStadfang),
                                .txtflokkun = valin->SubItem(Fflokkun),
                                .lblsveit = w.Label_FraSvfn->text(),
                                .FasteignHeinum = valin->SubItem(Fheinum),
                                .FasteignLandnr = valin->SubItem(Flandnr),
                                .txtmerking = valin->SubItem(FMerking),
                                .FasteignStada = stada == stoduTexti(u"1") ? 1 : stada == stoduTexti(u"2") ? 2 : 0});
    // Refetched whether or not something was changed. valin points to a destroyed row from here
    // on, so the selected row is looked up afresh for the scrolling.
    w.SaekjaFasteignir();
    if (grid::ListItem* eftir = lstvFasteignir->SelectedItem())
        lstvFasteignir->scrollToItem(eftir);
}

void WorkbenchPropertiesPanel::mnuovirkjaClick()
{
    // Units must be moved away first, or they would be left on an inactive property. The list
    // shows the units of the chosen property, the same one that is deactivated below.
    if (w.tengingar->lstvTIL->Count() > 0) {
        forms::iMsgBox(QStringLiteral("Það verður fyrst að aftengja/flytja þær matseiningar sem eru á þessari fasteign"),
                       forms::vbCritical);
        return;
    }
    const grid::ListItem* valin = fokusFasteign();
    if (!valin)
        return;
    const QString merking = valin->SubItem(FMerking);
    // There is no request for the status alone: the property is recorded again with its present
    // values and status "2". An empty marking is sent as one blank, so that its field is not
    // empty.
    const int stada = core::KallaABeidni(
        core::SkraFasteign,
        core::argText({core::HreinsaNumer(valin->Text()), w.Landnr, valin->SubItem(Fheinum), QStringLiteral(" "),
                       merking.isEmpty() ? QStringLiteral(" ") : merking, valin->SubItem(Fist120),
                       valin->SubItem(Fflokkun), QStringLiteral("2"), QStringLiteral(" ")}),
        0);
    // On failure the list is not refetched and still shows the property with its old status.
    if (stada != 0) {
        core::tellRequestFailure(QStringLiteral("Tókst ekki að óvirkja fasteign ") +
                                 QString::fromLatin1(core::gBeidniStada.Villukodi));
        return;
    }
    w.SaekjaFasteignir();
    w.tengingar->SaekjaTengdarMatseiningar();
}

void WorkbenchPropertiesPanel::mnuskodaskannadClick()
{
    // The viewers need no write permission, so neither this nor the next handler asks for it.
    const grid::ListItem* valin = lstvFasteignir->SelectedItem();
    if (!valin) {
        forms::iMsgBox(QStringLiteral("Veldu fasteign til að skoða skönnuð skjöl"));
        return;
    }
    // The list opens over the window that is modal at the time: the workbench.
    forms::open(forms::keys::SaekjaSkjol, valin->Key().mid(1), QStringLiteral("F"));
}

void WorkbenchPropertiesPanel::mnuskodaupprunaClick()
{
    // Does nothing, and says nothing, when no row is selected.
    if (const grid::ListItem* valin = fokusFasteign())
        forms::open(forms::keys::PrentaUpprunaFasteignar, valin->Tag(), valin->Text(), 0);
}

} // namespace properties
