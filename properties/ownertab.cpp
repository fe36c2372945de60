/*
 * Governs the owner grid of the window: which buttons a row allows, and what the buttons, double
 * clicks and right-button drags do. The letter in eTegund tells the kind of a row and so which
 * column holds its property number. radaregla decides the buttons again at each move between rows,
 * and fyllt does so for a newly filled grid. Rows marked with Ctrl and click are known by their
 * background colour, while m_merktir holds their count. Most changes end by having the window load
 * or fill the grid again.
 */
#include "properties/ownertab.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "owners/EigSkpt.h"
#include "owners/InsEig.h"
#include "owners/requests.h"
#include "properties/frmTengi.h"
#include "properties/propertylist.h"
#include "properties/requests.h"
#include "records/codelists.h"
#include "records/frmist120.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "core/runmodes.h"
#include "valuation/frmVMhl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace properties {

namespace {

using namespace EignaDalkur;

const QString Eyda = QStringLiteral("Ey&ða");
const QString EydaMerkta = QStringLiteral("Ey&ða M");
const QColor Hvitur(255, 255, 255);
// A property row's text while the linking workbench works on it.
const QColor Ljosraudur(255, 0, 0);

// The cell that must hold something before a row is acted on: the property
// of a main unit, the property of an owner, the number of anything else.
QString lykilsella(const grid::SpreadGrid& g, int rod)
{
    const QString tegund = g.GetText(eTegund, rod);
    return g.GetText(tegund == u"A" ? eFastnr : tegund == u"E" ? eMatsnr : eNumer, rod);
}

} // namespace

Eigendaflipi::Eigendaflipi(frmTengi& gluggi, const Stjornur& stjornur)
    : QObject(&gluggi), m_gluggi(gluggi), m_s(stjornur), m_g(stjornur.FastSpread)
{
    grid::SpreadGrid* g = m_g;
    // Key presses are taken from the grid itself and button releases from its viewport, so both
    // need the filter.
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    // A new row of 0 or less means the move leads to no row, so the rule is worked out for the row
    // being left.
    connect(g, &grid::SpreadGrid::LeaveCell, this, [this](int, int rod, int, int nyRod, bool&) {
        radaregla(nyRod > 0 ? nyRod : rod);
    });
    connect(m_s.butEBreyta, &QPushButton::clicked, this, &Eigendaflipi::butEBreytaClick);
    connect(m_s.butEEyda, &QPushButton::clicked, this, &Eigendaflipi::butEEydaClick);
    connect(m_s.cmdEndursaekja, &QPushButton::clicked, this, &Eigendaflipi::cmdEndursaekjaClick);
    connect(g, &grid::SpreadGrid::DblClick, this, &Eigendaflipi::FastSpreadDblClick);
    connect(m_s.CmdTengjaFasteignir, &QPushButton::clicked, this, &Eigendaflipi::CmdTengjaFasteignirClick);
    connect(m_s.cmdthinglyst, &QPushButton::clicked, this, &Eigendaflipi::cmdthinglystClick);
    connect(g, &grid::SpreadGrid::MouseDown, this,
            [this](Qt::MouseButton b, int dalkur, int rod, const QPoint&) { musNidur(b, dalkur, rod); });
    connect(g, &grid::SpreadGrid::MouseUp, this,
            [this](Qt::MouseButton b, int dalkur, int rod, const QPoint&) { musUpp(b, dalkur, rod); });
    // A new owner is not registered from this window.
    m_s.butESkra->setEnabled(false);
}

bool Eigendaflipi::stadaLaest(int rod) const
{
    const grid::SpreadGrid& g = *m_g;
    const QString tegund = g.GetText(eTegund, rod);
    // Only owners and main units have a status to check; every other kind counts as locked, which
    // turns its delete and change buttons off.
    if (tegund != u"E" && tegund != u"A")
        return true;
    // An owner row keeps its property number in eMatsnr, a main unit in eFastnr.
    const QString fastnr = g.GetText(tegund == u"E" ? eMatsnr : eFastnr, rod);
    // Any answer but 0 counts as a refusal here.
    const bool hafnad = records::AthugaStoduEignar(fastnr, core::gInnskradNumer) != 0;
    // A holder is never held back by its property's status.
    return hafnad && g.GetText(eFastnr, rod) != u"U";
}

void Eigendaflipi::radaregla(int rod)
{
    const grid::SpreadGrid& g = *m_g;
    const QString tegund = g.GetText(eTegund, rod);
    const bool endursaekja = tegund == u"E" || tegund == u"A";
    bool laest = stadaLaest(rod);
    // Without this right, main units and rows with "E" in eFastnr are locked whatever the status
    // check said.
    if (!core::gbStadfestaStofnhluta && (g.GetText(eFastnr, rod) == u"E" || tegund == u"A"))
        laest = true;
    // Nothing is changed in a database that is only viewed.
    const bool opid = core::gbSkraGjaldendur && g.GetText(eFastnr, rod) != u"0" && core::gSkrifheimild != 0;
    m_laest = laest;
    m_s.butEEyda->setEnabled(opid && !laest);
    m_s.butEBreyta->setEnabled(opid && !laest);
    // This button is hidden rather than disabled, and the lock does not touch it: a locked owner
    // or main unit can still have its owners fetched again.
    m_s.cmdEndursaekja->setVisible(opid && endursaekja);
}

void Eigendaflipi::fyllt()
{
    // The count is kept apart from the colours, so it has to go back to 0 for the new rows.
    setjaMerkta(0);
    // A button stays off when no opener is registered for the window it leads to.
    m_s.CmdTengjaFasteignir->setEnabled(forms::hasOpener(forms::keys::frmTengjaFasteign));
    m_s.cmdthinglyst->setEnabled(forms::hasOpener(forms::keys::SaekjaSkjol));
    // The first row is where the user starts: every move from it decides
    // the buttons again.
    m_g->SetActiveCell(1, 1);
    // Called directly, so that the buttons are right even if setting the active cell made no move
    // between cells.
    radaregla(1);
}

void Eigendaflipi::setjaMerkta(int fjoldi)
{
    // Every change of the count goes through here, which keeps the button's caption in step: it
    // takes the "M" form as soon as one row is marked.
    m_merktir = fjoldi;
    m_s.butEEyda->setText(fjoldi > 0 ? EydaMerkta : Eyda);
}

void Eigendaflipi::endurhlada()
{
    m_gluggi.tabLodClick();
}

void Eigendaflipi::endurfylla()
{
    m_gluggi.fyllaEignir();
}

// Reads only the grid: it also sees the grid's events while the window is
// being taken down.
bool Eigendaflipi::eventFilter(QObject* o, QEvent* e)
{
    grid::SpreadGrid* g = m_g;
    // Returning true keeps the key from the grid, so paging and moves to the side do nothing
    // there.
    if (o == g && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // A plain Tab is swallowed; with Ctrl or Alt held it goes on to the grid.
            return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        default:
            break;
        }
    } else if (e->type() == QEvent::MouseButtonRelease && o != g) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // The event's position counts from the viewport's corner and the cell lookup is asked on
        // the grid, so the point is moved over first. If no cell is found the row keeps its -1,
        // which merkja turns away.
        const QPoint p = g->viewport()->mapTo(g, m->position().toPoint());
        int dalkur = -1;
        int rod = -1;
        g->GetCellFromScreenCoord(dalkur, rod, p.x(), p.y());
        merkja(rod, m->button(), m->modifiers());
    }
    return QObject::eventFilter(o, e);
}

void Eigendaflipi::merkja(int rod, Qt::MouseButton hnappur, Qt::KeyboardModifiers lyklar)
{
    // The modifiers must be Ctrl alone; Ctrl with Shift marks nothing.
    if (hnappur != Qt::LeftButton || lyklar != Qt::ControlModifier || rod <= 0)
        return;
    if (!core::gbSkraGjaldendur || !core::gbStadfestaStofnhluta)
        return;
    grid::SpreadGrid& g = *m_g;
    // Only an owner row whose property passes the status check can be marked. The exception
    // stadaLaest makes for "U" is not made here.
    if (g.GetText(eTegund, rod) != u"E" ||
        records::AthugaStoduEignar(g.GetText(eMatsnr, rod), core::gInnskradNumer) != 0)
        return;
    // The colour of the first column is the mark itself, and the delete command looks for it
    // there. A second click takes the mark off and lowers the count.
    if (g.cellBackColor(rod, 1) == owners::merkilitur()) {
        owners::litaBakgrunn(g, rod, Hvitur);
        setjaMerkta(m_merktir - 1);
    } else {
        owners::litaBakgrunn(g, rod, owners::merkilitur());
        setjaMerkta(m_merktir + 1);
    }
    g.SetActiveCell(eMatsnr, rod);
}

void Eigendaflipi::butEBreytaClick()
{
    grid::SpreadGrid& g = *m_g;
    const int rod = g.ActiveRow();
    if (rod < 1 || g.GetText(eTegund, rod) != u"E") {
        forms::iMsgBox(QStringLiteral("Veldu eigandalínu fyrst"), forms::vbInformation);
        return;
    }
    owners::InsEig& d = forms::instance<owners::InsEig>();
    // The form works on this grid, so the grid and the mode must both be set before it is opened.
    d.grind = &g;
    owners::gEigandaHamur = owners::BreytaEiganda;
    owners::litaTexta(g, rod, owners::vinnulitur());
    records::gFastanumer = g.GetText(eMatsnr, rod);
    const QString kt = g.GetText(eNumer, rod);
    // The id number loses its dash: "123456-7890" becomes "1234567890". On an owner row eMat and
    // eBrunabotamat hold dates, which is why they are passed as `kaupd` and `fluttd`.
    d.breytaEiganda({.eignr = g.GetText(eMerking, rod),
                     .kt = kt.left(6) + kt.mid(7, 4),
                     .nafn = g.GetText(eHeiti, rod),
                     .tilv = g.GetText(eTilvisun, rod),
                     .epros = owners::InsEig::hlutfall(g.GetText(eStaerd, rod)),
                     .eheim = g.GetText(eHeimild, rod),
                     .gpros = owners::InsEig::hlutfall(g.GetText(eGjaldhlutfall, rod)),
                     .gheim = g.GetText(eGjaldheimild, rod),
                     .kaupd = core::StillaDagsetningu(g.GetText(eMat, rod).trimmed()),
                     .fluttd = core::StillaDagsetningu(g.GetText(eBrunabotamat, rod).trimmed())});
    owners::gbHlutfallFokus = false;
    forms::execModal(d);
}

void Eigendaflipi::butEEydaClick()
{
    grid::SpreadGrid& g = *m_g;
    // With no marks the active row alone is deleted; with marks the active row plays no part.
    if (m_merktir == 0) {
        const int rod = g.ActiveRow();
        if (rod < 1 || lykilsella(g, rod).isEmpty()) {
            forms::iMsgBox(QStringLiteral("Veldu línu fyrst"), forms::vbInformation);
            return;
        }
        const int dalkur = g.ActiveCol();
        const int radir = g.MaxRows();
        bool endurhladid = false;
        owners::gEigandaHamur = owners::EydaEigendumHamur;
        // The callback writes to a local flag, so it has to run before EydaEigendum returns. The
        // flag tells a grid filled anew from one that only lost a row.
        owners::EydaEigendum(g, true, [this, &endurhladid] {
            endurhladid = true;
            endurhlada();
        });
        // The row that took the deleted owner's place is the chosen row (the
        // grid would choose the row above); a grid filled again chose its own.
        if (!endurhladid && g.MaxRows() < radir) {
            const QSignalBlocker an(&g); // the buttons are decided below, not by the row rule
            // Deleting row 4 of 10 leaves row 4 chosen, now the next owner. Deleting row 10 leaves
            // 9 rows, so the smaller number, 9, is taken.
            g.SetActiveCell(dalkur, std::min(rod, g.MaxRows()));
        }
        // The status check clears the status panel: what the deletion said stays.
        const QString bod = core::mainWindowLink().statusText();
        const int nu = g.ActiveRow();
        const bool opid = core::gbSkraGjaldendur && nu > 0 && !stadaLaest(nu);
        core::SetjaSkilabod(bod);
        m_s.butEEyda->setEnabled(opid);
        m_s.butEBreyta->setEnabled(opid);
        return;
    }
    // The second button is the default, so Enter alone does not delete. Any answer but yes takes
    // every mark off again.
    if (forms::iMsgBox(QStringLiteral("Eyða merktum eigendum?"), forms::vbYesNo + forms::vbDefaultButton2,
                       QStringLiteral("Eyða eigendum")) != forms::vbYes) {
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.cellBackColor(r, 1) == owners::merkilitur())
                owners::litaBakgrunn(g, r, Hvitur);
        setjaMerkta(0);
        return;
    }
    // Each marked row is tried once: a row the server refuses stays marked
    // and the search goes on below it.
    bool fannst = false;
    int fra = 1;
    for (;;) {
        int rod = 0;
        // Stops at the first marked row from `fra` down; a marked row without a property number is
        // passed over.
        for (int r = fra; r <= g.MaxRows() && rod == 0; ++r)
            if (g.cellBackColor(r, 1) == owners::merkilitur() && !g.GetText(eMatsnr, r).isEmpty())
                rod = r;
        if (rod == 0)
            break;
        fannst = true;
        const int radir = g.MaxRows();
        // EydaEigendum is given no row number, so the row to delete is made the active one first.
        g.SetActiveCell(eMatsnr, rod);
        owners::gEigandaHamur = owners::EydaEigendumHamur;
        bool endurhladid = false;
        owners::EydaEigendum(g, false, [this, &endurhladid] {
            endurhladid = true;
            endurhlada();
        });
        // After a reload the row numbers found so far no longer apply, so the search ends.
        if (endurhladid)
            break;
        // With marks on rows 3 and 5 of 8, deleting row 3 leaves 7 rows and moves the other mark
        // to row 4, so the search starts at 3 again. If row 3 is refused there are still 8 rows,
        // and it starts at 4.
        fra = g.MaxRows() < radir ? rod : rod + 1;
    }
    setjaMerkta(0);
    // Once a row has been tried both buttons go off, and stay so until a move to another row or a
    // new fill runs radaregla.
    m_s.butEEyda->setEnabled(!fannst && core::gbSkraGjaldendur);
    m_s.butEBreyta->setEnabled(!fannst && core::gbSkraGjaldendur);
}

void Eigendaflipi::cmdEndursaekjaClick()
{
    grid::SpreadGrid& g = *m_g;
    const int rod = g.ActiveRow();
    if (rod < 1 || lykilsella(g, rod).isEmpty())
        return;
    const QString fastnr = g.GetText(g.GetText(eTegund, rod) == u"E" ? eMatsnr : eFastnr, rod);
    if (forms::iMsgBox(
            QStringLiteral("Ertu viss um að þú viljir henda eigendum og sækja upp á nýtt fyrir ") + fastnr,
            forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("Stofna eigendur")) != forms::vbYes)
        return;
    // The server does the whole replacement. The grid is loaded again only on 0; 99 has its own
    // message, for too many owners, and other answers are shown as a number.
    const int stada = core::KallaABeidni(owners::EndursaekjaEigendur, core::argText({fastnr}), 0);
    if (stada == 0) {
        endurhlada();
        return;
    }
    core::beep();
    core::SetjaSkilabod(stada == 99 ? QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!")
                                    : QStringLiteral("Ekki tókst að sækja eigendur aftur!!!(") + QString::number(stada) +
                                          u')');
}

} // namespace properties

namespace properties {

// --- The property actions ----------------------------------------------------------------------

void Eigendaflipi::FastSpreadDblClick(int dalkur, int rod)
{
    grid::SpreadGrid& g = *m_g;
    if (rod < 1)
        return;
    g.setRow(rod);
    const QString tegund = g.GetText(eTegund, rod);
    // The class can be changed only from the eLysing column of an "F" row, and not by users with
    // gbByggingarfulltruar set; their double click goes on to open the property card.
    if (tegund == u"F" && dalkur == eLysing && !core::gbByggingarfulltruar) {
        breytaFlokki(rod);
        return;
    }
    if (tegund != u"A" && tegund != u"F" && tegund != u"U" && tegund != u"N")
        return;
    const QString fastnr = g.GetText(eFastnr, rod);
    // "0" stands for a row without a property number, so there is no card to open.
    if (fastnr == u"0" || !forms::hasOpener(forms::keys::FrmFasteign))
        return;
    forms::open(forms::keys::FrmFasteign, fastnr);
    // The card may have changed what the list shows.
    endurfylla();
}

// The usage class of a property through the class tree. A class the list
// does not know, or one the server refuses, leaves the old class in the row.
void Eigendaflipi::breytaFlokki(int rod)
{
    grid::SpreadGrid& g = *m_g;
    const QString fastnr = g.GetText(eFastnr, rod);
    const QString fyrir = g.GetText(eLysing, rod);
    // The first four characters are the class code, and the display name follows after a space.
    const QString gamli = fyrir.left(4);
    m_s.txtist120->setText(fyrir);
    // The choice comes back through this field: the pointer is set before the tree opens and
    // cleared by hreinsaVal once it has closed.
    records::gValStyring = m_s.txtist120;
    {
        records::frmist120 tre(&m_gluggi);
        tre.validIst120 = gamli;
        forms::execModal(tre);
    }
    records::hreinsaVal();
    const QString kodi = m_s.txtist120->text().left(4);
    m_s.txtist120->setText(kodi);
    // The same code means the tree was closed without a choice or the old class was chosen again,
    // so no request is sent.
    if (kodi == gamli)
        return;
    const records::clsist120* flokkur = records::gIst120col.Item(QStringLiteral("K") + kodi);
    if (!flokkur) {
        m_s.txtist120->setText(fyrir);
        return;
    }
    const QString nyr = kodi + u' ' + flokkur->birtheiti;
    m_s.txtist120->setText(nyr);
    // The row shows the new class before the server has answered, so a refusal has to put the old
    // text back in both the field and the row.
    g.SetText(eLysing, rod, nyr);
    if (core::KallaABeidni(BreytaNotkunarflokki, core::argText({fastnr, flokkur->ist120, flokkur->birtheiti}), 0) !=
        0) {
        forms::iMsgBox(QStringLiteral("ekki uppfært"), forms::vbOKOnly);
        m_s.txtist120->setText(fyrir);
        g.SetText(eLysing, rod, fyrir);
    }
}

void Eigendaflipi::CmdTengjaFasteignirClick()
{
    grid::SpreadGrid& g = *m_g;
    const int rod = g.ActiveRow();
    g.setRow(rod);
    g.setCol(eTegund);
    // These values go to the workbench when the active row is no property: no unit, and the name
    // number of the window.
    QString matseining = QStringLiteral("0");
    QString heinum = m_gluggi.heitinumer();
    const QString tegund = rod >= 1 ? g.GetText(eTegund, rod) : QString();
    if (tegund == u"F" || tegund == u"U" || tegund == u"A") {
        owners::litaTexta(g, rod, Ljosraudur);
        const QString fastnr = g.GetText(eFastnr, rod);
        // A row whose property number is "0" is named by its eMatsnr instead; at most seven
        // characters are passed on.
        matseining = (fastnr.trimmed() == u"0" ? g.GetText(eMatsnr, rod) : fastnr).left(7);
        const QString radarHeinum = g.GetText(eHeinum, rod);
        // The row's own name number goes before the window's, but only when it has one.
        if (!radarHeinum.trimmed().isEmpty())
            heinum = radarHeinum;
        g.setCol(eNumer);
    }
    // The workbench searches the parcel's own municipality and settlement.
    const QString sia = core::gLeitarsvaedi;
    if (const valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>()) {
        core::gLeitarsvaedi = hub->sveitarfelagslykill() + u'*';
    }
    forms::Stundaglas();
    // The watch must be made before the workbench opens, while the window is sure to exist.
    const forms::OpenerWatch gluggi(&m_gluggi);
    forms::open(forms::keys::frmTengjaFasteign, m_gluggi.landnr(), m_gluggi.birtLandnr(), matseining, heinum);
    core::gLeitarsvaedi = sia;
    // The workbench's search closes the working-database windows, this one
    // among them: there is no list left to fill again.
    if (gluggi.gone()) {
        forms::VenjulegurBendill();
        return;
    }
    {
        const forms::Bidbendill bid(&m_gluggi);
        endurfylla();
    }
    forms::VenjulegurBendill();
    g.setFocus();
}

void Eigendaflipi::cmdthinglystClick()
{
    const grid::SpreadGrid& g = *m_g;
    const int rod = g.ActiveRow();
    if (rod < 1)
        return;
    const QString tegund = g.GetText(eTegund, rod);
    if (g.GetText(tegund == u"A" ? eFastnr : tegund == u"E" ? eMatsnr : eNumer, rod).isEmpty())
        return;
    // The property number comes from eMatsnr on an owner row and from eFastnr on the others.
    forms::open(forms::keys::SaekjaSkjol, g.GetText(tegund == u"E" ? eMatsnr : eFastnr, rod), QStringLiteral("F"));
}

void Eigendaflipi::musNidur(Qt::MouseButton hnappur, int dalkur, int rod)
{
    if (hnappur != Qt::RightButton)
        return;
    // Cleared before the checks, so a press outside the rows cannot leave an earlier drag alive.
    m_dregur = false;
    if (rod < 1 || dalkur < 1)
        return;
    m_g->setRow(rod);
    // sleppt takes the active row as the source of the copy, so the press has to make its row
    // active.
    m_g->SetActiveCell(eNumer, rod);
    // A drag starts only in the eNumer column, and only if the grid really moved to the pressed
    // row.
    m_dregur = dalkur == eNumer && m_g->ActiveRow() == rod;
}

void Eigendaflipi::musUpp(Qt::MouseButton hnappur, int dalkur, int rod)
{
    if (hnappur != Qt::RightButton)
        return;
    // Taken and cleared before any return, so that each release ends the drag wherever it lands.
    const bool dregur = m_dregur;
    m_dregur = false;
    if (rod < 1)
        return;
    // A release in the eNumer column is no drop. Pressing there on row 3 and letting go in another
    // column of row 7 asks to copy the owners of 3 to 7.
    if (dalkur == eNumer) {
        m_g->setRow(rod);
        m_g->setCol(eNumer);
        return;
    }
    if (dregur)
        sleppt(rod);
}

void Eigendaflipi::sleppt(int mark)
{
    grid::SpreadGrid& g = *m_g;
    const int upphaf = g.ActiveRow();
    if (upphaf < 1 || mark < 1)
        return;
    // Source and target must both be of this kind: "F" rows when gbFHamur is set, otherwise main
    // units.
    const QString tegund = core::gbFHamur ? QStringLiteral("F") : QStringLiteral("A");
    const QString fra = g.GetText(eFastnr, upphaf);
    if (g.GetText(eTegund, upphaf) != tegund) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Veldu fasteign"));
        return;
    }
    if (g.GetText(eTegund, mark) != tegund) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Aðeins er hægt að afrita eigendur milli fasteigna"));
        return;
    }
    const QString til = g.GetText(eFastnr, mark);
    // Only the target is checked, since the source is merely read. Above 0 the user is told why it
    // stops; below 0 it ends without a message from here.
    const int stada = records::AthugaStoduEignar(til, core::gInnskradNumer);
    if (stada > 0) {
        forms::iMsgBox(QStringLiteral("Ath. til eigendur í Reitaból"), forms::vbOKOnly);
        return;
    }
    if (stada < 0)
        return;
    if (!core::gbSkraGjaldendur) {
        forms::iMsgBox(QStringLiteral("Ekki réttindi til að skrá eigendur"), forms::vbOKOnly);
        return;
    }
    if (til == fra) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Til og frá eign sú sama"));
        return;
    }
    if (forms::iMsgBox(QStringLiteral("Afrita eigendur frá ") + fra + QStringLiteral(" yfir á eignina ") + til,
                       forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
        return;
    // The order of the arguments is the direction of the copy: first the property copied from,
    // then the one copied to.
    const int svar = core::KallaABeidni(AfritaEigendur, core::argText({fra, til}), 0);
    if (svar != 0) {
        core::SetjaSkilabod(QStringLiteral("Villa: ") + QString::number(svar) + QStringLiteral(", afrita eigendur"));
        return;
    }
    endurhlada();
    // Set after the reload, because a status check during it would clear the text.
    core::SetjaSkilabod(QStringLiteral("eigendur afritaðir"));
}

} // namespace properties
