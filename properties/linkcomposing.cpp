// Composing links in the workbench: the chosen property and units, moving
// units into lstvTIL (pending until "Framkvæma"), undoing such moves and
// taking linked units off their property. Moving the main unit of another
// property merges that property into the chosen one at once.

#include "properties/frmTengjaFasteign.h"

#include "core/login.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "records/smallrequests.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

#include <functional>

namespace properties {

namespace {

// Lets the user build a link by moving units between the unit list lstvFRA and the link list
// m_lstvTIL of the chosen property. tengjaSamsetningu wires the lists, buttons and menus to their
// handlers; a choice in a list sets matseining, valinFasteign and the selection counts, and the
// move handlers read these. A moved unit is only a row marked as pending until the link is
// executed, so taking it back is local work, while a merge or the taking off of a linked unit
// sends a request at once. Both lists use the same key for a unit, and the caption of cmdhaetta
// tells whether moves are pending.
constexpr int MestiFjoldiIEinu = 27;
constexpr int LykillPlus = 107; // keypad +
constexpr int LykillMinus = 109; // keypad -
constexpr int LeturSkref = 2;
const QString HaettaVid = QStringLiteral("&Hætta við");
const QString TilBaka = QStringLiteral("Til &baka");
const QString RettindiNyLod = QStringLiteral("NYLODTAKKI");
const QString RettindiStofna = QStringLiteral("FASTEIGNURFNUM");

// The mouse position is relative to the list's viewport, while popup wants screen coordinates,
// hence the mapping. popup returns at once, so the chosen entry arrives later through its action's
// own signal.
void synaValmynd(QMenu* valmynd, const grid::ListView& listi, const QPoint& stadur)
{
    valmynd->popup(listi.viewport()->mapToGlobal(stadur));
}

// The owning property and the unit flag of a unit or link line (Tag
// "property;flag"). The flag is read as a number: anything else is -1.
struct Eigandi {
    QString eign;
    int flagg = -1;

    // "2001;1" gives eign "2001" and flagg 1. Without a ";" the index is -1, left(-1) takes the
    // whole text and the flag stays -1; "2001;" also gives -1, because the empty rest is not a
    // number.
    explicit Eigandi(const grid::ListItem& lina)
    {
        const QString tag = lina.Tag();
        const qsizetype skil = tag.indexOf(u';');
        eign = tag.left(skil);
        bool tala = false;
        const int f = skil < 0 ? 0 : QStringView(tag).mid(skil + 1).toInt(&tala);
        if (tala)
            flagg = f;
    }
};

// A row is pending when its target state is None, the state cmdBaetaVidClick gives to each row it
// adds.
bool iBid(const grid::ListItem& lina)
{
    return grid::targetRowState(lina) == grid::TargetRowState::None;
}

// Hands the key events of a list to the window: keypad + and - on a press,
// the selection on a release.
class ListaTakkar : public QObject {
public:
    ListaTakkar(QObject* foreldri, std::function<void()> sleppt) : QObject(foreldri), m_sleppt(std::move(sleppt)) {}

protected:
    // The filter runs before the list handles the event. On a press the selection is therefore
    // still the old one; by the release the list has moved it, so the selection routine reads the
    // new row.
    bool eventFilter(QObject* hlutur, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // Only the keypad's own + and - change the font; the same signs on the main keys pass
            // through untouched. The casts below hold because the filter is installed on
            // grid::ListView objects alone.
            if (k->modifiers() & Qt::KeypadModifier) {
                if (k->key() == Qt::Key_Plus)
                    frmTengjaFasteign::breytaLetri(*static_cast<grid::ListView*>(hlutur), LykillPlus);
                else if (k->key() == Qt::Key_Minus)
                    frmTengjaFasteign::breytaLetri(*static_cast<grid::ListView*>(hlutur), LykillMinus);
            }
        } else if (e->type() == QEvent::KeyRelease && m_sleppt) {
            m_sleppt();
        }
        // The base class answers false, so the list still gets every key and moves its selection
        // as usual.
        return QObject::eventFilter(hlutur, e);
    }

private:
    std::function<void()> m_sleppt;
};

} // namespace

void frmTengjaFasteign::tengjaSamsetningu()
{
    // Gives a list the same selection routine for mouse and keyboard: itemClicked covers the
    // mouse, the key release covers the arrows. The list is the parent of its filter, so the
    // filter is deleted with it.
    const auto tengja = [this](grid::ListView* listi, void (frmTengjaFasteign::*smellur)()) {
        if (smellur)
            connect(listi, &QTreeWidget::itemClicked, this, smellur);
        listi->installEventFilter(new ListaTakkar(listi, smellur ? std::function<void()>([this, smellur] {
                                                              (this->*smellur)();
                                                          })
                                                                 : std::function<void()>()));
    };
    tengja(m_lstvFasteignir, &frmTengjaFasteign::lstvFasteignirClick);
    tengja(lstvFRA, &frmTengjaFasteign::lstvFRAClick);
    tengja(m_lstvTIL, &frmTengjaFasteign::lstvTILClick);
    // A double click on a unit does the same as the add button, with the same checks in the
    // handler.
    connect(lstvFRA, &QTreeWidget::itemDoubleClicked, this, &frmTengjaFasteign::cmdBaetaVidClick);
    connect(cmdBaetaVid, &QPushButton::clicked, this, &frmTengjaFasteign::cmdBaetaVidClick);
    connect(cmdTakaAf, &QPushButton::clicked, this, &frmTengjaFasteign::cmdTakaAfClick);
    connect(m_lstvFasteignir, &grid::ListView::ColumnClick, this, &frmTengjaFasteign::lstvFasteignirColumnClick);
    connect(m_lstvFasteignir, &grid::ListView::MouseDown, this, &frmTengjaFasteign::lstvFasteignirMouseDown);
    connect(lstvFRA, &grid::ListView::MouseDown, this, &frmTengjaFasteign::lstvFRAMouseDown);
    connect(m_lstvTIL, &grid::ListView::MouseDown, this, &frmTengjaFasteign::lstvTILMouseDown);
    connect(cmdSameinaJ, &QPushButton::clicked, this, &frmTengjaFasteign::cmdSameinaJClick);
    connect(cmdSameina, &QPushButton::clicked, this, &frmTengjaFasteign::mnuSameinaClick);
    connect(mnuSameina, &QAction::triggered, this, &frmTengjaFasteign::mnuSameinaClick);
}

void frmTengjaFasteign::breytaLetri(grid::ListView& listi, int lykill)
{
    // Any key code other than the two known ones gives a change of 0 and leaves the font alone. A
    // 9 point list becomes 11 or 7 points; at 2 points a further minus would give 0, which is
    // refused because a point size must be above zero.
    const int breyting = lykill == LykillPlus ? LeturSkref : lykill == LykillMinus ? -LeturSkref : 0;
    QFont letur = listi.font();
    const int staerd = letur.pointSize() + breyting;
    if (breyting == 0 || staerd <= 0)
        return;
    letur.setPointSize(staerd);
    listi.setFont(letur);
}

void frmTengjaFasteign::lstvFasteignirColumnClick(int dalkur)
{
    // One flag serves all columns and is turned before sorting, so each click reverses the order
    // of the click before it, also when another column is clicked.
    m_laekkandi = !m_laekkandi;
    m_lstvFasteignir->SortByColumn(dalkur, m_laekkandi ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// --- The pop-up menus -------------------------------------------------------------

void frmTengjaFasteign::lstvFasteignirMouseDown(Qt::MouseButton hnappur, const QPoint& stadur)
{
    if (hnappur != Qt::RightButton || bTengjaMarga)
        return;
    const grid::ListItem* valin = m_lstvFasteignir->SelectedItem();
    if (!valin || valin->SubItem(Flandnr) != Landnr)
        return;
    const bool skrifa = core::gSkrifheimild != 0;
    const bool eigin = core::HreinsaNumer(valin->SubItem(FLandnr)) == Landnr;
    const bool ny = valin->SubItem(FStada) == stoduTexti(u"0");
    const bool jord = gerdLandeignar == u"J";
    // Merging needs a second property in the list, hence the count above 1, besides write access
    // and a property of this parcel that is not a farm.
    mnuSameina->setVisible(eigin && !jord && skrifa && m_lstvFasteignir->Count() > 1);
    // Two separate grounds show this entry: a new property of the parcel itself under write
    // access, or an empty link list together with the right in RettindiNyLod.
    mnuovirkja->setVisible((eigin && ny && !jord && skrifa) || (m_lstvTIL->Count() == 0 && core::heldurRetti(RettindiNyLod)));
    mnuuppruni->setVisible(ny && !jord && !core::gbByggingarfulltruar);
    synaValmynd(mnuBreyta, *m_lstvFasteignir, stadur);
}

void frmTengjaFasteign::mnuskodaskannadClick()
{
    const grid::ListItem* valin = m_lstvFasteignir->SelectedItem();
    if (!valin) {
        forms::iMsgBox(QStringLiteral("Veldu fasteign til að skoða skönnuð skjöl"));
        return;
    }
    // The list opens over the window that is modal at the time: this one.
    forms::open(forms::keys::SaekjaSkjol, valin->Key().mid(1), QStringLiteral("F"));
}

void frmTengjaFasteign::lstvFRAMouseDown(Qt::MouseButton hnappur, const QPoint& stadur)
{
    // The menu is offered only for a unit that belongs to no property, shown as "F0", and only to
    // a user with both write access and the right in RettindiStofna.
    const grid::ListItem* eining = lstvFRA->SelectedItem();
    if (hnappur != Qt::RightButton || !eining || core::gSkrifheimild == 0 || eining->Text() != u"F0" ||
        !core::heldurRetti(RettindiStofna))
        return;
    // The key is the unit number behind one leading character, so mid(1) gives the number shown in
    // the caption.
    mnuStofnaFast->setText(QStringLiteral("Stofna fasteign fyrir (") + eining->Key().mid(1) + QStringLiteral(" - ") +
                           eining->SubItem(EStadsetn) + QStringLiteral(" - ") + eining->SubItem(ENotkun) +
                           QStringLiteral(") og breyta í aðaleign"));
    synaValmynd(mnuStofna, *lstvFRA, stadur);
}

void frmTengjaFasteign::lstvTILMouseDown(Qt::MouseButton hnappur, const QPoint& stadur)
{
    // The line is named in the caption because the menu acts on the selected row, which need not
    // be evident once the menu covers the list.
    const grid::ListItem* lina = m_lstvTIL->SelectedItem();
    if (hnappur != Qt::RightButton || !lina || core::gSkrifheimild == 0)
        return;
    // On a farm only the units of the farm's own record that are not its
    // main unit.
    if (gerdLandeignar == u"J" && (lina->SubItem(TFastnum) == u"1" || lina->SubItem(TStadsetn) != u"00"))
        return;
    mnuBreyaIadal->setText(QStringLiteral("Breyta ") + lina->Text() + QStringLiteral(" í aðaleign"));
    synaValmynd(mnuadaleign, *m_lstvTIL, stadur);
}

// --- Choosing ------------------------------------------------------------------

void frmTengjaFasteign::lstvFasteignirClick()
{
    // Reset first, so that a click that ends without a property does not leave the former count
    // behind.
    fjoldiFasteigna = 0;
    const grid::ListItem* valin = fokusFasteign();
    if (!valin)
        return;
    matseining = valin->Tag();
    valinFasteign = valin->Text();
    SynaValdaFasteign();
    // The caption of cmdhaetta serves as the flag for pending moves: cmdBaetaVidClick sets it to
    // HaettaVid, and it is put back here together with the count and the execute button. These
    // must change together, or the next choice would misjudge whether moves are pending.
    if (cmdhaetta->text() == HaettaVid) {
        // The pending units go with the property they were meant for.
        cmdFramkvaema->setEnabled(false);
        cmbheitiClick();
        cmdhaetta->setText(TilBaka);
        fjoldiBaettVid = 0;
    }
    // Read only after cmbheitiClick may have listed the units again; a row pointer taken before
    // that could point to a deleted row.
    const grid::ListItem* eining = lstvFRA->SelectedItem();
    if (!eining)
        return;
    // Both texts are property numbers as shown, so a unit already on the chosen property cannot be
    // added to it.
    cmdBaetaVid->setEnabled(eining->Text() != valinFasteign && core::gSkrifheimild != 0);
    fjoldiFasteigna = int(m_lstvFasteignir->selectedItems().size());
    lblvaldarfasteignir->setText(QStringLiteral("Valdar fasteignir ") + QString::number(fjoldiFasteigna));
    uppfaeraTakaAf();
}

void frmTengjaFasteign::lstvFRAClick()
{
    fjoldiMatseininga = 0;
    const grid::ListItem* eining = lstvFRA->SelectedItem();
    if (!eining)
        return;
    cmdBaetaVid->setEnabled(eining->Text() != valinFasteign && core::gSkrifheimild != 0);
    fjoldiMatseininga = int(lstvFRA->selectedItems().size());
    lbvaldarmatseiningar->setText(QStringLiteral("Valdar matseiningar ") + QString::number(fjoldiMatseininga));
    QPalette litir = cmdTengjaMarga->palette();
    // Linking many pairs properties with units, so the button turns green only when the counts
    // agree, such as 3 units and 3 properties. Otherwise it gets the application's ordinary button
    // colour back.
    if (bTengjaMarga && fjoldiMatseininga == fjoldiFasteigna)
        litir.setColor(QPalette::Button, QColor(0, 255, 0));
    else
        litir.setColor(QPalette::Button, QGuiApplication::palette().color(QPalette::Button));
    cmdTengjaMarga->setPalette(litir);
    cmdTengjaMarga->setAutoFillBackground(true);
}

void frmTengjaFasteign::lstvTILClick()
{
    uppfaeraTakaAf();
}

void frmTengjaFasteign::uppfaeraTakaAf()
{
    // Write access alone decides whether the button is enabled; without a selected line the
    // caption and tooltip stay as they were.
    cmdTakaAf->setEnabled(core::gSkrifheimild != 0);
    const grid::ListItem* lina = m_lstvTIL->SelectedItem();
    if (!lina)
        return;
    // With "2001" chosen, a pending line shows "<<", and so does a bold line tagged "2002;1". A
    // linked line tagged "2001;0" shows "0<".
    if (iBid(*lina) || (lina->Bold() && Eigandi(*lina).eign != matseining)) {
        cmdTakaAf->setText(QStringLiteral("<<"));
        cmdTakaAf->setToolTip(QStringLiteral("Tekur áður tengda matseiningu af og setja í fyrra horf"));
    } else {
        cmdTakaAf->setText(QStringLiteral("0<"));
        cmdTakaAf->setToolTip(QStringLiteral("Aftengir matseiningu"));
    }
}

// --- Moving a unit into the link list ----------------------------------------------

void frmTengjaFasteign::cmdBaetaVidClick()
{
    // Ends in one of three ways: nothing when the unit is already on the chosen property, a merge
    // of two properties sent at once, or a pending row in the link list.
    grid::ListItem* eining = lstvFRA->SelectedItem();
    if (!eining || core::gSkrifheimild == 0)
        return;
    const Eigandi eigandi(*eining);
    if (eigandi.eign == matseining) {
        cmdBaetaVid->setEnabled(false);
        return;
    }
    const QString texti = eining->Text();
    // A unit tagged "2002;1" and shown as "F2002" leads to the merge question, and flag 0 does
    // too. A unit without a property, "F0", goes on to the plain move below.
    if (texti != QStringLiteral("F0") && (eigandi.flagg == 1 || eigandi.flagg == 0)) {
        // The unit carries its property with it: the two are merged.
        if (forms::iMsgBox(QStringLiteral("Er ætlunin að sameina fasteign ") + texti + QStringLiteral(" við ") +
                               valinFasteign,
                           forms::vbYesNo) != forms::vbYes)
            return;
        // A property in state "0" is refused as the one to be merged away. The list counts from 1,
        // so the loop runs up to and including Count.
        for (int i = 1; i <= m_lstvFasteignir->Count(); ++i) {
            const grid::ListItem* fasteign = m_lstvFasteignir->Item(i);
            if (fasteign->Text() == texti && fasteign->SubItem(FStada) == stoduTexti(u"0")) {
                forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óstaðfesta nýja fasteign (") + fasteign->Text() +
                                   QStringLiteral(") við aðra"),
                               forms::vbExclamation);
                return;
            }
        }
        core::SkrifaLogg(QStringLiteral("cmdBaetaVid.skrifalangan ") + eigandi.eign);
        // The number of the property to be merged goes ahead, ended by "#"; only when that
        // succeeds is the merge itself asked for, with the chosen property and the user, as in
        // "2001;12;". Nothing becomes pending on this path.
        if (!core::skrifalangan(eigandi.eign + u'#'))
            return;
        SameinaEignir(matseining + u';' + QString::number(core::gNotandanumer) + u';');
        return;
    }
    // Keys are the same in both lists, so this finds a unit already in the link list and keeps it
    // from being entered twice.
    if (ErLykillILista(eining->Key(), *m_lstvTIL)) {
        forms::iMsgBox(QStringLiteral("Matseining ") + texti + QStringLiteral(" er nú þegar undireign á ") +
                       valinFasteign);
        return;
    }
    cmdFramkvaema->setEnabled(true);
    // The count covers the moves since the last execution: at 26 one more is taken, at 27 the user
    // must execute first. Links already in effect do not count.
    if (fjoldiBaettVid >= MestiFjoldiIEinu) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að tengja fleiri í einu, framkvæmið þær sem eru komnar áður "
                                      "fleirum er bætt við"),
                       forms::vbExclamation);
        return;
    }
    // The new row keeps the unit's key, by which it is found again in either list. Its text is the
    // unit number, whereas the text in lstvFRA is that of the owning property.
    grid::ListItem* bid = m_lstvTIL->Add(eining->Key(), eining->Key().mid(1));
    afritaUndirlidi(*eining, *bid);
    grid::setTargetRowState(*bid, grid::TargetRowState::None);
    ++fjoldiBaettVid;
    // The unit is removed last, once its key and sub-items have been copied, since the copying
    // reads from the row itself.
    lstvFRA->Remove(eining->Index());
    if (grid::ListItem* naesta = lstvFRA->SelectedItem())
        lstvFRA->SetSelectedItem(naesta);
    // Marks the window as having pending moves; lstvFasteignirClick compares this caption to
    // decide whether to drop them.
    cmdhaetta->setText(HaettaVid);
}

// --- Taking units back or off ----------------------------------------------------------

void frmTengjaFasteign::cmdTakaAfClick()
{
    grid::ListItem* lina = m_lstvTIL->SelectedItem();
    if (!lina || core::gSkrifheimild == 0)
        return;
    // A pending row was never sent, so it is only moved back, one at a time. For a linked row a
    // request is needed, and all selected rows are taken together.
    if (iBid(*lina))
        faeraTilBaka(*lina);
    else
        takaAfTengdar();
}

void frmTengjaFasteign::takaAfTengdar()
{
    if (grid::hasPendingLink(*this)) {
        forms::iMsgBox(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"));
        return;
    }
    const QColor raudur(255, 0, 0);
    // Rows are collected first and removed afterwards, because a removal inside the loop would
    // shift the later indexes and skip the row after it.
    QList<grid::ListItem*> teknar;
    for (int i = 1; i <= m_lstvTIL->Count(); ++i) {
        grid::ListItem* lina = m_lstvTIL->Item(i);
        // A unit whose request does not succeed keeps its line, and the loop goes on to the next,
        // so a selection may be taken off in part.
        if (!lina->isSelected() || !records::TakaAfFasteign(lina->Text()))
            continue;
        // The unit may be absent from the left list, which can show the units of one name only.
        // When present, it gets the marks of a unit without a property.
        if (grid::ListItem* eining = lstvFRA->Item(lina->Key())) {
            eining->SetTag(QStringLiteral("0;1"));
            eining->SetText(QStringLiteral("F0"));
        }
        lina->SetForeColor(raudur);
        teknar.append(lina);
    }
    cmdTakaAf->setEnabled(false);
    int stada = 0;
    for (grid::ListItem* lina : std::as_const(teknar)) {
        // The index is read anew for each row because earlier removals move the rest up. With rows
        // 2 and 4 of 5 taken, the second removal happens at index 3, and the former row 5, now
        // third, is selected next.
        stada = lina->Index();
        m_lstvTIL->Remove(stada);
    }
    m_lstvTIL->clearSelection();
    // When the last removed row stood at the end, stada exceeds the count; nothing is then
    // selected and the button stays disabled. The same holds for 0, when no row was taken.
    if (stada > 0 && stada <= m_lstvTIL->Count()) {
        m_lstvTIL->SetSelectedItem(m_lstvTIL->Item(stada));
        m_lstvTIL->setFocus();
        uppfaeraTakaAf();
    }
    cmbheitiClick();
}

void frmTengjaFasteign::faeraTilBaka(grid::ListItem& lina)
{
    const Eigandi eigandi(lina);
    // A unit cannot go back while the pending main unit, flag 1, of the same property stays: with
    // "2002;1" and "2002;0" pending, the first must go back first. Units without a property are
    // exempt, since they share the number "0" and would otherwise block each other.
    if (eigandi.eign != u"0") {
        for (int i = 1; i <= m_lstvTIL->Count(); ++i) {
            const grid::ListItem* onnur = m_lstvTIL->Item(i);
            if (onnur != &lina && iBid(*onnur) && Eigandi(*onnur).eign == eigandi.eign &&
                Eigandi(*onnur).flagg == 1) {
                forms::iMsgBox(QStringLiteral("Ekki hægt að færa undireign(") + lina.Text() +
                               QStringLiteral(") til baka án þessa að færa aðaleign(") + eigandi.eign +
                               QStringLiteral(") líka til baka"));
                return;
            }
        }
    }
    // If the left list already holds the unit, a second row with its key is not made and only the
    // pending row goes.
    if (!ErLykillILista(lina.Key(), *lstvFRA)) {
        // The property text is rebuilt from the tag, so "0" becomes "F0" again. A flag that could
        // not be read, -1, is handed on as an empty text.
        grid::ListItem* eining = lstvFRA->Add(lina.Key(), u'F' + eigandi.eign);
        afritaUndirlidi(lina, *eining);
        const QString flagg = eigandi.flagg < 0 ? QString() : QString::number(eigandi.flagg);
        aherslaEiningar(*eining, eigandi.eign, flagg, lstvFRA->palette().color(QPalette::Base));
    }
    // After this the reference lina must not be used, so everything needed from the row is read
    // above.
    m_lstvTIL->Remove(lina.Index());
    if (fjoldiBaettVid > 0)
        --fjoldiBaettVid;
    if (grid::ListItem* naesta = m_lstvTIL->SelectedItem())
        m_lstvTIL->SetSelectedItem(naesta);
    else
        cmdTakaAf->setEnabled(false);
}

} // namespace properties
