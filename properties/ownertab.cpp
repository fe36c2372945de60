#include "properties/ownertab.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "owners/EigSkpt.h"
#include "owners/InsEig.h"
#include "owners/requests.h"
#include "properties/frmTengi.h"
#include "records/propertylist.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace properties {

namespace {

using namespace records::EignaDalkur;

const QString Eyda = QStringLiteral("Ey&ða");
const QString EydaMerkta = QStringLiteral("Ey&ða M");
const QColor Hvitur(255, 255, 255);

// The cell that must hold something before a row is acted on: the property
// of a main unit, the property of an owner, the number of anything else.
QString lykilsella(const grid::SpreadGrid& g, int rod)
{
    const QString tegund = g.GetText(eTegund, rod);
    return g.GetText(tegund == u"A" ? eFastnr : tegund == u"E" ? eMatsnr : eNumer, rod);
}

} // namespace

Eigendaflipi::Eigendaflipi(frmTengi& gluggi) : QObject(&gluggi), w(gluggi), m_g(gluggi.FastSpread)
{
    grid::SpreadGrid* g = m_g;
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    connect(g, &grid::SpreadGrid::LeaveCell, this, [this](int, int rod, int, int nyRod, bool&) {
        radaregla(nyRod > 0 ? nyRod : rod);
    });
    connect(w.butEBreyta, &QPushButton::clicked, this, &Eigendaflipi::butEBreytaClick);
    connect(w.butEEyda, &QPushButton::clicked, this, &Eigendaflipi::butEEydaClick);
    connect(w.cmdEndursaekja, &QPushButton::clicked, this, &Eigendaflipi::cmdEndursaekjaClick);
    // A new owner is not registered from this window.
    w.butESkra->setEnabled(false);
}

bool Eigendaflipi::stadaLaest(int rod) const
{
    const grid::SpreadGrid& g = *w.FastSpread;
    const QString tegund = g.GetText(eTegund, rod);
    if (tegund != u"E" && tegund != u"A")
        return true;
    const QString fastnr = g.GetText(tegund == u"E" ? eMatsnr : eFastnr, rod);
    const bool hafnad = records::AthugaStoduEignar(fastnr, core::gInnskradNumer) != 0;
    // A holder is never held back by its property's status.
    return hafnad && g.GetText(eFastnr, rod) != u"U";
}

void Eigendaflipi::radaregla(int rod)
{
    const grid::SpreadGrid& g = *w.FastSpread;
    const QString tegund = g.GetText(eTegund, rod);
    const bool endursaekja = tegund == u"E" || tegund == u"A";
    bool laest = stadaLaest(rod);
    if (!core::gbStadfestaStofnhluta && (g.GetText(eFastnr, rod) == u"E" || tegund == u"A"))
        laest = true;
    // Nothing is changed in a database that is only viewed.
    const bool opid = core::gbSkraGjaldendur && g.GetText(eFastnr, rod) != u"0" && core::gSkrifheimild != 0;
    m_laest = laest;
    w.butEEyda->setEnabled(opid && !laest);
    w.butEBreyta->setEnabled(opid && !laest);
    w.cmdEndursaekja->setVisible(opid && endursaekja);
}

void Eigendaflipi::fyllt()
{
    setjaMerkta(0);
    // The first row is where the user starts: every move from it decides
    // the buttons again.
    m_g->SetActiveCell(1, 1);
    radaregla(1);
}

void Eigendaflipi::setjaMerkta(int fjoldi)
{
    m_merktir = fjoldi;
    w.butEEyda->setText(fjoldi > 0 ? EydaMerkta : Eyda);
}

void Eigendaflipi::endurhlada()
{
    w.tabLodClick();
}

// Reads only the grid: it also sees the grid's events while the window is
// being taken down.
bool Eigendaflipi::eventFilter(QObject* o, QEvent* e)
{
    grid::SpreadGrid* g = m_g;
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
            return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        default:
            break;
        }
    } else if (e->type() == QEvent::MouseButtonRelease && o != g) {
        const auto* m = static_cast<QMouseEvent*>(e);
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
    if (hnappur != Qt::LeftButton || lyklar != Qt::ControlModifier || rod <= 0)
        return;
    if (!core::gbSkraGjaldendur || !core::gbStadfestaStofnhluta)
        return;
    grid::SpreadGrid& g = *w.FastSpread;
    if (g.GetText(eTegund, rod) != u"E" ||
        records::AthugaStoduEignar(g.GetText(eMatsnr, rod), core::gInnskradNumer) != 0)
        return;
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
    grid::SpreadGrid& g = *w.FastSpread;
    const int rod = g.ActiveRow();
    if (rod < 1 || g.GetText(eTegund, rod) != u"E") {
        forms::iMsgBox(QStringLiteral("Veldu eigandalínu fyrst"), forms::vbInformation);
        return;
    }
    owners::InsEig& d = forms::instance<owners::InsEig>();
    d.setWindowTitle(QStringLiteral("Breyta Eigandafærslu"));
    d.grind = &g;
    owners::gEigandaHamur = owners::BreytaEiganda;
    owners::litaTexta(g, rod, owners::vinnulitur());
    records::gFastanumer = g.GetText(eMatsnr, rod);
    const QString kt = g.GetText(eNumer, rod);
    d.PICeignr->setText(g.GetText(eMerking, rod));
    d.PICkt->setText(kt.left(6) + kt.mid(7, 4));
    d.PICnafn->setText(g.GetText(eHeiti, rod));
    d.PICtilv->setText(g.GetText(eTilvisun, rod));
    d.PICepros->setText(owners::InsEig::hlutfall(g.GetText(eStaerd, rod)));
    d.PICeheim->setText(g.GetText(eHeimild, rod));
    d.PICgpros->setText(owners::InsEig::hlutfall(g.GetText(eGjaldhlutfall, rod)));
    d.PICgheim->setText(g.GetText(eGjaldheimild, rod));
    d.PICkaupd->setText(core::StillaDagsetningu(g.GetText(eMat, rod).trimmed()));
    d.PICfluttd->setText(core::StillaDagsetningu(g.GetText(eBrunabotamat, rod).trimmed()));
    d.PICkt->setReadOnly(true);
    d.PICeignr->setReadOnly(true);
    owners::gbHlutfallFokus = false;
    forms::execModal(d);
}

void Eigendaflipi::butEEydaClick()
{
    grid::SpreadGrid& g = *w.FastSpread;
    if (m_merktir == 0) {
        const int rod = g.ActiveRow();
        if (rod < 1 || lykilsella(g, rod).isEmpty()) {
            forms::iMsgBox(QStringLiteral("Veldu línu fyrst"), forms::vbInformation);
            return;
        }
        owners::gEigandaHamur = owners::EydaEigendumHamur;
        owners::EydaEigendum(g, true, [this] { endurhlada(); });
        // The status check clears the status panel: what the deletion said stays.
        const QString bod = core::mainWindowLink().statusText();
        const int nu = g.ActiveRow();
        const bool opid = core::gbSkraGjaldendur && nu > 0 && !stadaLaest(nu);
        core::SetjaSkilabod(bod);
        w.butEEyda->setEnabled(opid);
        w.butEBreyta->setEnabled(opid);
        return;
    }
    if (forms::iMsgBox(QStringLiteral("Eyða merktum eigendum?"), forms::vbYesNo, QStringLiteral("Eyða eigendum")) !=
        forms::vbYes) {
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
        for (int r = fra; r <= g.MaxRows() && rod == 0; ++r)
            if (g.cellBackColor(r, 1) == owners::merkilitur() && !g.GetText(eMatsnr, r).isEmpty())
                rod = r;
        if (rod == 0)
            break;
        fannst = true;
        const int radir = g.MaxRows();
        g.SetActiveCell(eMatsnr, rod);
        owners::gEigandaHamur = owners::EydaEigendumHamur;
        bool endurhladid = false;
        owners::EydaEigendum(g, false, [this, &endurhladid] {
            endurhladid = true;
            endurhlada();
        });
        if (endurhladid)
            break;
        fra = g.MaxRows() < radir ? rod : rod + 1;
    }
    setjaMerkta(0);
    w.butEEyda->setEnabled(!fannst && core::gbSkraGjaldendur);
    w.butEBreyta->setEnabled(!fannst && core::gbSkraGjaldendur);
}

void Eigendaflipi::cmdEndursaekjaClick()
{
    grid::SpreadGrid& g = *w.FastSpread;
    const int rod = g.ActiveRow();
    if (rod < 1 || lykilsella(g, rod).isEmpty())
        return;
    const QString fastnr = g.GetText(g.GetText(eTegund, rod) == u"E" ? eMatsnr : eFastnr, rod);
    if (forms::iMsgBox(QStringLiteral("Ertu viss um að þú viljir henda eigendum og sækja upp á nýtt fyrir ") + fastnr,
                       forms::vbYesNo, QStringLiteral("Stofna eigendur")) != forms::vbYes)
        return;
    const int stada = core::KallaABeidni(owners::EndursaekjaEigendur, fastnr + u';', 0);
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
