// The move and merge window's planning: the panel opened and confirmed, the
// planned rows of its target list, the run that carries them out and the
// take-back.
#include "valuation/frmfluttmats.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "records/smallrequests.h"
#include "valuation/moverequests.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStringList>
#include <QVBoxLayout>

namespace valuation {

namespace {

constexpr int EfriHluti = 3000; // twips: the overview's height while no plan shows
constexpr int SvarLesStaerd = 80;
const QString Endir = QStringLiteral("&&&");
const QString Athugasemd = QStringLiteral("Athugasemd");
const QString Linubil = QStringLiteral("\r\n");

QString snyrt(const QString& texti)
{
    return core::trimBlanks(texti).toString();
}

// True while a row's plan waits to be carried out. The run and the take-back both ask this, so a
// row the server has already carried out is neither sent again nor taken back.
bool skipulogd(const grid::ListItem& rod)
{
    const grid::TargetRowState stada = grid::targetRowState(rod);
    return stada == grid::TargetRowState::PlannedMove || stada == grid::TargetRowState::PlannedMerge;
}

} // namespace

// --- The panels --------------------------------------------------------------

// While the planning panel shows, the window grows by its height and the
// panel stands in the room kept below the lists, so that both lists stay
// whole and the run and close buttons in sight; the overview covers the
// part above it.
void frmfluttmats::stadsetjaSpjold()
{
    // isHidden() tells the panel's own state even while the window itself is not on screen, which
    // isVisible() would not. The height comes from the size hint, since the panel may not have
    // been laid out yet.
    const int haed = skipulag->pnlFlytja->isHidden() ? 0 : skipulag->pnlFlytja->sizeHint().height();
    // setFixedSize can bring a resizeEvent, which calls this method again. By then the spacer
    // already has the new height, so the nested call skips this block and goes straight to placing
    // the panels; without the test the two would keep calling each other.
    if (skipulagsrymi->sizeHint().height() != haed) {
        // A spacer's new size counts only once its layout is invalidated, so the two calls belong
        // together and come before the window is resized.
        skipulagsrymi->changeSize(0, haed, QSizePolicy::Minimum, QSizePolicy::Fixed);
        pnlFlutningur->layout()->invalidate();
        setFixedSize(width(), forms::twipsToPixelsY(HaedVidHledslu, this) + haed);
    }
    // Both layouts are brought up to date now, the window's before the panel's, because the
    // positions read below would otherwise still be those of the old arrangement.
    if (QLayout* l = layout())
        l->activate();
    pnlFlutningur->layout()->activate();
    // With no plan showing, the overview starts at its fixed height from the top and reaches down
    // to Label2. The max keeps the lower edge from rising above the upper one when Label2 stands
    // higher.
    if (haed == 0) {
        const int efst = forms::twipsToPixelsY(EfriHluti, this);
        skipulag->stadsetja(width(), efst, std::max(efst, Label2->geometry().top()));
        return;
    }
    // The spacer's rectangle is given in pnlFlutningur's coordinates; adding the panel's position
    // turns it into the coordinates that stadsetja is given.
    const QRect rymi = skipulagsrymi->geometry().translated(pnlFlutningur->pos());
    skipulag->stadsetja(width(), rymi.top(), rymi.top() + haed);
}

void frmfluttmats::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    stadsetjaSpjold();
}

// --- Planning ----------------------------------------------------------------

void frmfluttmats::cmdBaetaVidClick()
{
    // Checks the chosen rows and opens the planning panel; the lists are not changed until
    // cmdStadfestaClick. A move needs a source row alone, as it gets a number of its own, while a
    // merge also needs a target row.
    grid::ListItem* fra = fraListi->lstvFRA->SelectedItem();
    if (!fra)
        return;
    grid::ListItem* til = tilListi->lstvTIL->SelectedItem();
    if (m_sameining) {
        // A part cannot be merged with itself. The same part has the same key in both lists, and
        // the number is compared as well, so a target row already planned under the source's
        // number is turned away too.
        if (!til || til->Key() == fra->Key() || til->Text() == fra->Text())
            return;
        // Differing methods do not stop the merge: the user is told that just the valuation units
        // will be merged, and the planning goes on.
        if (fra->SubItem(FraAdferd) != til->SubItem(TilAdferd))
            forms::iMsgBox(QStringLiteral("Athugið að þar sem skráningaraðferð er ekki sú sama á mhl ") +
                               fra->Text() + QStringLiteral(" og mhl ") + til->Text() +
                               QStringLiteral(" verða einungis matseiningar sameinaðar"),
                           forms::vbInformation, Athugasemd);
    }
    // A ghosted row is held by an earlier action. Its tag carries the text shown first, and the
    // planning ends before the panel opens.
    if (fra->Ghosted()) {
        forms::iMsgBox(fra->Tag() + Linubil +
                           QStringLiteral("Verður að taka aftur eða klára síðasta flutning fyrst!"),
                       forms::vbOKOnly, Athugasemd);
        return;
    }
    if (til && til->Ghosted()) {
        forms::iMsgBox(til->Tag() + Linubil +
                           QStringLiteral("Verður að taka aftur eða klára síðustu aðgerð fyrst!"),
                       forms::vbOKOnly, Athugasemd);
        return;
    }

    opnaSkipulag();
    if (m_sameining) {
        skipulag->synaSameiningu(fra->Text(), til->Text());
    } else {
        // The number offered is one above the highest in the target list, planned rows included,
        // so several moves planned in a row are offered 05, 06, 07 and so on.
        skipulag->synaFlutning(fraListi->lykill(), fra->Text(), tilListi->nyttNumer());
        skipulag->pnlFlytja->repaint();
    }
}

// Gives the input to the planning panel. The main panel is disabled for as long as the plan is
// open, so the selected rows cannot change between planning and confirming.
void frmfluttmats::opnaSkipulag()
{
    pnlFlutningur->setEnabled(false);
    stadsetjaSpjold();
    skipulag->pnlFlytja->show();
    // Placed again now that the panel is no longer hidden: this call finds its real height and
    // makes the window grow, where the one before show() may still have counted it as 0.
    stadsetjaSpjold();
    skipulag->pnlFlytja->raise();
    skipulag->pnlFlytja->setEnabled(true);
    skipulag->pnlFlytja->setFocus();
}

// The reverse of opnaSkipulag for the input. The main panel is enabled before it gets the focus,
// since a disabled widget cannot take it.
void frmfluttmats::lokaSkipulag()
{
    pnlFlutningur->setEnabled(true);
    skipulag->pnlFlytja->setEnabled(false);
    pnlFlutningur->setFocus();
}

// --- Recording ---------------------------------------------------------------

QString frmfluttmats::skjalnumer() const
{
    const QString texti = cobSkjol->currentText();
    if (texti.isEmpty())
        return QStringLiteral("  ");
    // Drops the last five characters of the chosen entry, so one of 12 characters gives its first
    // 7. The max matters for shorter entries: left() with a negative count would return the whole
    // text, whereas here the result is empty.
    return texti.left(std::max<qsizetype>(0, texti.size() - 5));
}

QString frmfluttmats::athugasemd()
{
    // An empty remark becomes two blanks in the field itself, so the user sees what is recorded,
    // and the text returned is not empty.
    if (txtAthugasemd->toPlainText().isEmpty())
        txtAthugasemd->setPlainText(QStringLiteral("  "));
    return txtAthugasemd->toPlainText();
}

// Serves both confirm buttons. Index 1 fetches the overview of the changes and puts button 0 in
// its own place; button 0 then records the plan by changing the rows of the two lists.
void frmfluttmats::cmdStadfestaClick(int index)
{
    grid::ListItem* fra = fraListi->lstvFRA->SelectedItem();
    if (index == 1) {
        skipulag->cmdStadfesta[1]->hide();
        skipulag->cmdStadfesta[0]->show();
        const grid::ListItem* til = tilListi->lstvTIL->SelectedItem();
        if (fra && til)
            stadsetjaSpjold();
        skipulag->SaekjaYfirlitBreytinga(fraListi->lykill(), fra->Text(), til->Text(),
                                         skipulag->chkRod->isChecked() ? 1 : 0);
        return;
    }

    cmdFramkvaema->setEnabled(true);
    if (!fra) {
        // The main panel is disabled while the panel is open: the row chosen
        // for the plan is still the selected one.
        core::SkrifaLogg(QStringLiteral("frmfluttmats: engin lína valin til flutnings"));
        lokaSkipulag();
        return;
    }
    // Copied now, because the source row leaves its list further down and the real-property check
    // at the end still needs both values.
    const QString fraLandnr = forms::windowTag(fraListi->intLandnr);
    const QString fyrraNumer = fra->Text();
    if (!m_sameining) {
        // When the panel asks about the fee, the plan cannot be recorded without an answer: the
        // user is told so and the panel stays open.
        if (skipulag->spyrUmGjald()) {
            if (skipulag->gjald().isEmpty()) {
                forms::iMsgBox(QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"), forms::vbOKOnly);
                return;
            }
            records::SkraGjaldtoku(
                core::argText({fraLandnr, fra->Text(), skipulag->gjald(), core::gNotandanumer, " "}));
        }
        const QString nytt = skipulag->txtMhl->text();
        // numerLaust has already told the user that the number is taken. The panel stays open with
        // the focus on the number, so that another can be typed.
        if (!tilListi->numerLaust(nytt)) {
            skipulag->txtMhl->setFocus();
            return;
        }
        // Within one parcel the target list already shows the part under the same key. That row
        // goes first, so that the planned row added below takes its place and the part is not
        // listed twice.
        if (fraListi->intLandnr->text() == tilListi->tilLandnr->text())
            if (const grid::ListItem* sami = tilListi->lstvTIL->Item(fra->Key()))
                tilListi->lstvTIL->Remove(sami->Index());
        // The planned row keeps the source row's key, under which the take-back returns it to the
        // source list.
        grid::ListItem* rod = tilListi->lstvTIL->Add(fra->Key(), nytt);
        rod->setFlags(rod->flags() | Qt::ItemIsEditable);
        grid::setTargetRowState(*rod, grid::TargetRowState::PlannedMove);
        rod->SetSubItem(TilNotkun, fra->SubItem(FraNotkun));
        // The old number stays in this column while the row's own text is the new one. The run
        // sends both, and the take-back restores the old one from here.
        rod->SetSubItem(TilVarMhl, fra->Text());
        // A move keeps an empty document number as two blanks.
        const QString skjal = skjalnumer();
        rod->SetSubItem(TilSkjalnr, skjal.isEmpty() ? QStringLiteral("  ") : skjal);
        rod->SetTag(athugasemd());
        tilListi->lstvTIL->scrollToItem(rod);
    } else {
        skipulag->pnlListi->hide();
        const grid::ListItem* til = tilListi->lstvTIL->SelectedItem();
        // A merge adds no row: the source part's own row in the target list becomes the planned
        // one. Merging 03 into 01 makes that row read 01, with 03 in the old-number column.
        if (grid::ListItem* rod = tilListi->lstvTIL->Item(fra->Key()); rod && til) {
            rod->SetText(til->Text());
            grid::setTargetRowState(*rod, grid::TargetRowState::PlannedMerge);
            rod->SetSubItem(TilVarMhl, fra->Text());
            rod->SetSubItem(TilSkjalnr, skjalnumer());
            rod->SetTag(athugasemd());
        }
    }

    fraListi->lstvFRA->Remove(fra->Index());
    // After the removal the view has moved its current item to a remaining row, or to none. Making
    // that the selected item lets the next plan start without a new click.
    fraListi->lstvFRA->SetSelectedItem(static_cast<grid::ListItem*>(fraListi->lstvFRA->currentItem()));
    if (fraListi->lstvFRA->Count() == 0)
        cmdBaetaVid->setEnabled(false);
    lokaSkipulag();

    // A merge is carried out at once, while moves gather in the list until the run button is
    // pressed. For a move the check's answer is not used here; the run asks again and stops on it.
    if (m_sameining)
        cmdFramkvaemaClick();
    else if (fraListi->lstvFRA->Count() > 0 && chkfasteign->isChecked())
        AthugaFasteignirMhl(fraLandnr, fyrraNumer);
}

// Closes the plan without recording anything; both lists stay as they were.
void frmfluttmats::Command2Click()
{
    lokaSkipulag();
}

// --- The run -----------------------------------------------------------------

void frmfluttmats::cmdFramkvaemaClick()
{
    // Asked once, before any row is sent. It explains a refusal to the user itself, so nothing
    // more is said here.
    if (!tilListi->iVinnugrunni(m_sameining))
        return;
    forms::Stundaglas(this);
    for (int i = 1; i <= tilListi->lstvTIL->Count(); ++i) {
        grid::ListItem& rod = *tilListi->lstvTIL->Item(i);
        if (!skipulogd(rod))
            continue;
        // The first failure ends the run with the window open. Rows already sent are marked as
        // carried out, so a new run passes over them and starts at the row that failed.
        if (!framkvaemaRod(rod)) {
            forms::VenjulegurBendill(this);
            return;
        }
    }
    forms::VenjulegurBendill(this);
    forms::closeForm(this, QDialog::Accepted);
}

// Sends one planned row and returns whether the server carried it out. The row is marked after a
// success, and the server's text goes to the status message either way.
bool frmfluttmats::framkvaemaRod(grid::ListItem& rod)
{
    const QString fra = snyrt(forms::windowTag(fraListi->intLandnr));
    // A merge stays within one parcel, so both parcel fields of the request carry the source's
    // key.
    const QString til = m_sameining ? fra : snyrt(forms::windowTag(tilListi->tilLandnr));
    QString texti = core::argText({fra, til, snyrt(rod.SubItem(TilVarMhl)), snyrt(rod.Text()),
                                   core::gNotandanumer, rod.SubItem(TilSkjalnr), rod.Tag()});
    int beidni = SameinaMatshluta;
    if (!m_sameining) {
        // For a move between different parcels, each move still planned is checked, not just this
        // row, so a hit on a later row stops the run before this one is sent. Rows already carried
        // out no longer count.
        if (fraListi->intLandnr->text() != tilListi->tilLandnr->text() && chkfasteign->isChecked())
            for (int i = 1; i <= tilListi->lstvTIL->Count(); ++i) {
                const grid::ListItem& graen = *tilListi->lstvTIL->Item(i);
                if (grid::targetRowState(graen) == grid::TargetRowState::PlannedMove &&
                    AthugaFasteignirMhl(fra, graen.SubItem(TilVarMhl)))
                    return false;
            }
        // The move request has two more fields than the merge request: the states of the two check
        // boxes as 1 or 0.
        texti += core::argText({chkHeiti->isChecked() ? 1 : 0, chkfasteign->isChecked() ? 1 : 0});
        beidni = parcels::FlytjaMatshluta;
    }
    const int stada = core::KallaABeidni(beidni, texti, 0);
    QString svar;
    // The reply is read before the status is looked at, because it holds the text in both cases:
    // the confirmation after 0, the reason after anything else.
    core::LesaSvar(svar, SvarLesStaerd);
    if (stada == 0) {
        grid::setTargetRowState(rod, grid::TargetRowState::CarriedOut);
        core::SetjaSkilabod(svar);
        return true;
    }
    const QString villa = QStringLiteral("Villa: ") + svar;
    core::SetjaSkilabod(villa);
    forms::iMsgBox(villa, forms::vbOKOnly);
    return false;
}

// --- Take-back and the group -------------------------------------------------

void frmfluttmats::cmdTakaAfClick()
{
    grid::ListItem* rod = tilListi->lstvTIL->SelectedItem();
    if (!rod)
        return;
    if (!skipulogd(*rod)) {
        cmdTakaAf->setEnabled(false);
        return;
    }
    // Must come before the row is changed or removed below, since the old number and the use are
    // read from it.
    fraListi->skilaRod(rod->Key(), rod->SubItem(TilVarMhl), rod->SubItem(TilNotkun));
    cmdBaetaVid->setEnabled(true);
    // Here the row stands for a part of the target parcel itself, so it stays and gets its old
    // number back: 03 planned as 07 reads 03 again. The text is restored before the column holding
    // it is emptied. A row from another parcel is removed instead.
    if (m_sameining || fraListi->intLandnr->text() == tilListi->tilLandnr->text()) {
        grid::setTargetRowState(*rod, grid::TargetRowState::None);
        rod->SetText(rod->SubItem(TilVarMhl));
        rod->SetSubItem(TilVarMhl, QString());
    } else {
        tilListi->lstvTIL->Remove(rod->Index());
    }
    if (auto* nuverandi = static_cast<grid::ListItem*>(tilListi->lstvTIL->currentItem()))
        tilListi->lstvTIL->SetSelectedItem(nuverandi);
}

void frmfluttmats::cmdAdurClick()
{
    // Cleared first, so that a mark left from earlier does not cause a reload when the group
    // window changed nothing.
    Breytt = false;
    forms::instance<parcels::frmHopur>().Hamur = 1;
    parcels::SynaHop(parcels::groupKey(Landnr, parcels::GroupScope::WholeGroup), true, false);
    if (Breytt)
        endurhladaEftirHop();
}

// The lists as the server has them after the group window took changes
// back; the marks of earlier moves stay as they were.
void frmfluttmats::endurhladaEftirHop()
{
    fyllaListana();
}

} // namespace valuation
