/*
 * Shows a check list as a tree of tick boxes up to three levels deep and stores the ticked items
 * when the user confirms. SaekjaTekklistann fetches the rows and builds the tree, keeping the
 * nodes in m_hnutar in row order; cmdStadfestaClick walks that list to complete the ticks and send
 * them. TekkHaettavid carries the outcome: 0 after a confirmed list with ticks, -1 when the user
 * backs out. registerCheckList ties fetching, showing and unloading together for callers
 * elsewhere.
 */
#include "handover/FrmTekklisti.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/requests.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace handover {

namespace {

constexpr int TekklistiLesStaerd = 500;
// The explanation of a node, its tool tip.
constexpr int SkyringRole = forms::NodeKeyRole + 1;

// The fields of a check-list row (request 898).
enum TekkSvid { TTegund = 1, TTexti = 2, TAudkenni = 3, TMerkt = 5, TSkyring = 6 };

// A null node counts as not ticked, and so does a partially checked one.
bool merktur(const QTreeWidgetItem* hnutur)
{
    return hnutur && hnutur->checkState(0) == Qt::Checked;
}

} // namespace

FrmTekklisti::FrmTekklisti(QWidget* parent) : QDialog(parent)
{
    Label1 = forms::fontLabel(this, QStringLiteral("Label1"),
                              QStringLiteral("Athugið! málinu verður frávísað ef gögn og afhending eru ekki "
                                             "fullnægjandi"),
                              12, true);
    Label1->setWordWrap(true);
    Tekklisti = forms::control<QTreeWidget>(this, QStringLiteral("Tekklisti"));
    Tekklisti->setHeaderHidden(true);
    Tekklisti->setColumnCount(1);
    Tekklisti->setMouseTracking(true);
    Tekklisti->viewport()->setMouseTracking(true);
    // Mouse moves over the list arrive at its viewport, not at the tree itself, so the filter has
    // to sit there. Without mouse tracking they would come only while a button is held down.
    Tekklisti->viewport()->installEventFilter(this);
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("Staðfesta"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Hætta við"));

    auto* takkar = new QHBoxLayout;
    takkar->addStretch();
    takkar->addWidget(cmdStadfesta);
    takkar->addWidget(Command1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(Tekklisti, 1);
    main->addLayout(takkar);

    connect(cmdStadfesta, &QPushButton::clicked, this, &FrmTekklisti::cmdStadfestaClick);
    connect(Command1, &QPushButton::clicked, this, &FrmTekklisti::Command1Click);
    forms::setUpForm(this, {.name = QStringLiteral("FrmTekklisti"),
                            .caption = QStringLiteral("Tékklisti"),
                            .widthTwips = 13305,
                            .heightTwips = 9210,
                            .centreOnLoad = true});
    // "Staðfesta" and "Hætta við" leave; Esc would drop the ticks.
    forms::keepEscapeFromClosing(this);
}

// Returns -1 when the list was fetched and 0 when it was not. sLandnr is kept because
// cmdStadfestaClick sends it with each ticked item. With gerd 1 the list is for reading only,
// whether or not the fetch succeeded.
int FrmTekklisti::SaekjaTekklistann(const QString& sLandnr, int gerd)
{
    m_landnr = sLandnr;
    int nidurstada = 0;
    core::Reply svar(SaekjaTekklista, core::argText({sLandnr}), core::gRadafjoldi, TekklistiLesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að sækja tékklistann"), forms::vbOKOnly);
    } else {
        // clear() deletes the nodes, so the plain pointers in m_hnutar must go with them.
        Tekklisti->clear();
        m_hnutar.clear();
        QTreeWidgetItem* fyrirsogn = nullptr;
        QTreeWidgetItem* atridi = nullptr;
        QSet<QString> lyklar;
        for (const core::ReplyRow& r : svar) {
            const QStringView tegund = r[TTegund];
            // The rows come flat and their order makes the tree: "F" is a heading at the top, "S"
            // hangs under the latest heading and "S1" under the latest "S". Rows of other kinds
            // are passed over without a log entry.
            QTreeWidgetItem* foreldri = nullptr;
            if (tegund == u"S")
                foreldri = fyrirsogn;
            else if (tegund == u"S1")
                foreldri = atridi;
            else if (tegund != u"F")
                continue;
            const QString lykill = u'K' + r.text(TAudkenni);
            if ((tegund != u"F" && !foreldri) || lyklar.contains(lykill)) {
                // Nowhere to hang it, or its entry is already in the list.
                core::SkrifaLogg(QStringLiteral("Tékklistalínu sleppt: ") + r.line());
                continue;
            }
            lyklar.insert(lykill);
            auto* hnutur = foreldri ? new QTreeWidgetItem(foreldri) : new QTreeWidgetItem(Tekklisti);
            hnutur->setText(0, r.text(TTexti));
            hnutur->setData(0, forms::NodeKeyRole, lykill);
            hnutur->setFlags(hnutur->flags() | Qt::ItemIsUserCheckable);
            hnutur->setCheckState(0, r[TMerkt] == u"1" ? Qt::Checked : Qt::Unchecked);
            if (tegund == u"F") {
                QFont f = hnutur->font(0);
                f.setBold(true);
                hnutur->setFont(0, f);
                fyrirsogn = hnutur;
                // An "S1" may not hang under an item of the previous heading. In the order F, S,
                // S1, F, S1 the last row finds no parent and is left out, with a line in the log.
                atridi = nullptr;
            } else {
                hnutur->setData(0, SkyringRole, r.text(TSkyring));
                if (tegund == u"S")
                    atridi = hnutur;
            }
            // Parents come before their children here, as a row needs its parent made first; both
            // passes of cmdStadfestaClick work in this order.
            m_hnutar.push_back(hnutur);
        }
        Tekklisti->expandAll();
        nidurstada = -1;
    }
    if (gerd == 1) {
        cmdStadfesta->setVisible(false);
        Command1->setText(QStringLiteral("Til &baka"));
        Tekklisti->setEnabled(false);
    }
    return nidurstada;
}

void FrmTekklisti::cmdStadfestaClick()
{
    // The first pass ticks the parents of ticked leaves: with just an "S1" ticked, its "S" and
    // that one's "F" become ticked too. Storing needs a pass of its own, because a parent stands
    // before its child in m_hnutar and would already have been passed by when the child ticks it.
    bool merkt = false;
    for (QTreeWidgetItem* hnutur : m_hnutar) {
        if (!merktur(hnutur))
            continue;
        QTreeWidgetItem* foreldri = hnutur->parent();
        if (hnutur->childCount() == 0 && foreldri && !merktur(foreldri)) {
            foreldri->setCheckState(0, Qt::Checked);
            if (foreldri->parent())
                foreldri->parent()->setCheckState(0, Qt::Checked);
        }
        merkt = true;
    }
    // The first stored item says so with 0, the items after it with 1; the
    // flag is the text's last field, with no ";" after it.
    int flagg = 0;
    for (QTreeWidgetItem* hnutur : m_hnutar) {
        if (!merktur(hnutur))
            continue;
        // Takes off the "K" put before the identifier when the tree was built: "K12" is sent as
        // "12".
        const QString audkenni = hnutur->data(0, forms::NodeKeyRole).toString().mid(1);
        const QString texti =
            core::argText({m_landnr, core::gNotandanumer, audkenni}) + QString::number(flagg);
        // Anything but 0 is a failure and leaves the dialog open. Confirming again sends the
        // ticked items from the first one, with the flag back at 0.
        if (core::KallaABeidni(SkraTekklista, texti, 0) != 0) {
            // What was stored stays stored; the list is not confirmed.
            core::BirtaSkilabod(core::SkilabodVilla);
            return;
        }
        flagg = 1;
    }
    if (merkt)
        TekkHaettavid = 0;
    else
        forms::iMsgBox(
            QStringLiteral("Haka þarf í reitina til að hægt sé að afhenda nýja eða breytta skráningu"),
            forms::vbExclamation, QStringLiteral("ATH"));
    hide();
    done(merkt ? QDialog::Accepted : QDialog::Rejected);
}

void FrmTekklisti::Command1Click()
{
    // Set here as well as in reject(), since done() does not go through reject().
    TekkHaettavid = -1;
    hide();
    done(QDialog::Rejected);
}

// Closing the window from its title bar ends up here, and counts as backing out just as the button
// does.
void FrmTekklisti::reject()
{
    TekkHaettavid = -1;
    QDialog::reject();
}

bool FrmTekklisti::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tekklisti->viewport() && event->type() == QEvent::MouseMove) {
        const auto* mus = static_cast<QMouseEvent*>(event);
        const QTreeWidgetItem* hnutur = Tekklisti->itemAt(mus->position().toPoint());
        // The tip is changed as the mouse moves, so it fits the node below it. Headings were given
        // no explanation, and they and the empty area clear the tip. The event still goes on to
        // the base class.
        Tekklisti->setToolTip(hnutur ? hnutur->data(0, SkyringRole).toString() : QString());
    }
    return QDialog::eventFilter(watched, event);
}

void registerCheckList()
{
    forms::setOpener(forms::keys::SaekjaTekklistann, [](QString landnr, int gerd) {
        FrmTekklisti& w = forms::instance<FrmTekklisti>();
        w.SaekjaTekklistann(landnr, gerd);
        // Fetching can put up a message box, and the window may be gone by the time it is
        // answered; it is shown only if it is still loaded.
        if (forms::isLoaded(&w))
            forms::execModal(w);
        forms::unloadWindow(&w);
    });
}

} // namespace handover
