/*
 * Builds and runs the dialog that plans moving valuation parts from a start parcel to a target
 * parcel, or merging them within one. Landnr must be set before the window is shown, because Load
 * puts it into both parcel fields and hladaListum fills the two lists from their tags. A new
 * target goes through tilLandnrChange, which checks who holds the parcel and either loads the
 * lists or puts the start parcel back. Reloads are held in check by m_sidastiTexti, the text last
 * loaded, and m_upptekinn, set while a load runs. setjaHam keeps m_sameining, the captions and the
 * target list in one mode, and that mode decides which planned rows can be undone.
 */
#include "valuation/frmfluttmats.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "records/smallrequests.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "parcels/groups.h"
#include "records/parcelstatus.h"
#include "search/frmLeit.h"
#include "valuation/moverequests.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace valuation {

namespace {

constexpr int Breidd = 9480;         // twips
constexpr int HausLesStaerd = 256;
constexpr int FasteignaLesStaerd = 100;
const QString Endir = QStringLiteral("&&&");

QLabel* merki(QWidget* foreldri, const QString& nafn, const QString& texti)
{
    return forms::control<QLabel>(foreldri, nafn, texti);
}

QCheckBox* hak(QWidget* foreldri, const QString& nafn, const QString& texti, const QString& abending)
{
    auto* c = forms::control<QCheckBox>(foreldri, nafn, texti);
    c->setToolTip(abending);
    return c;
}

// Gives the land number key kept in the field's tag. Requests and row keys are built from this,
// while the visible text serves for display and for telling whether the target has changed.
QString lykill(const QWidget* reitur)
{
    return forms::windowTag(reitur);
}


} // namespace

// The order matters: buildLayout creates the controls, setUpForm is then handed Command4 as the
// cancel button, and the connections below dereference the panels.
frmfluttmats::frmfluttmats(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmfluttmats"),
                            .caption = QStringLiteral("Flutningur/Sameining á matshlutum"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = Breidd,
                            .heightTwips = HaedVidHledslu,
                            .fixedSize = true,
                            .cancel = Command4,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { Load(); }});
    connect(this, &QDialog::finished, this, [] { core::SkrifaLogg(QStringLiteral("eitthvað klikkaði")); });

    // textChanged also fires when the program writes the field, unlike textEdited.
    // setjaAfturAStart relies on this to get the start parcel handled without a call of its own.
    connect(tilListi->tilLandnr, &QLineEdit::textChanged, this, &frmfluttmats::tilLandnrChange);
    setTargetField(tilListi->tilLandnr);
    // The filter brings the field's events to eventFilter, where targetFieldLeft recognises that
    // the user has left it.
    tilListi->tilLandnr->installEventFilter(this);
    connect(tilListi->cmdFinnaLandnr, &QPushButton::clicked, this, &frmfluttmats::cmdFinnaLandnrClick);
    // A tick set by the window runs the same handling as the user's: the
    // lists follow the box whoever ticked it.
    connect(chkSameina, &QCheckBox::toggled, this, &frmfluttmats::chkSameinaClick);
    connect(chkfasteign, &QCheckBox::toggled, this, &frmfluttmats::chkfasteignClick);
    connect(fraListi->lstvFRA, &QTreeWidget::itemClicked, this, &frmfluttmats::lstvFRAClick);
    connect(tilListi->lstvTIL, &QTreeWidget::itemClicked, this, &frmfluttmats::lstvTILClick);
    // itemClicked comes from the mouse only. The filter lets eventFilter catch the keys as well,
    // so a row reached with the arrow keys also updates the undo button.
    tilListi->lstvTIL->installEventFilter(this);
    connect(cmdBaetaVid, &QPushButton::clicked, this, &frmfluttmats::cmdBaetaVidClick);
    connect(cmdTakaAf, &QPushButton::clicked, this, &frmfluttmats::cmdTakaAfClick);
    connect(cmdAdur, &QPushButton::clicked, this, &frmfluttmats::cmdAdurClick);
    connect(cmdFramkvaema, &QPushButton::clicked, this, &frmfluttmats::cmdFramkvaemaClick);
    // Both buttons share one handler and are told apart by their index in cmdStadfesta.
    connect(skipulag->cmdStadfesta[0], &QPushButton::clicked, this, [this] { cmdStadfestaClick(0); });
    connect(skipulag->cmdStadfesta[1], &QPushButton::clicked, this, [this] { cmdStadfestaClick(1); });
    connect(skipulag->Command2, &QPushButton::clicked, this, &frmfluttmats::Command2Click);
}

// --- Layout ------------------------------------------------------------------

void frmfluttmats::buildLayout()
{
    pnlFlutningur = forms::control<QFrame>(this, QStringLiteral("pnlFlutningur"));
    QWidget* p = pnlFlutningur;

    lblInfo = merki(p, QStringLiteral("lblInfo"),
                    QStringLiteral("Flytja matshluta milli eða innan landeigna.  Matshlutar sem hafa verið "
                                   "fluttir eru sýndir í grænum lit."));
    lblInfo->setWordWrap(true);
    Label1[0] = merki(p, QStringLiteral("Label1_0"), QStringLiteral("Frá landeign"));
    Label1[1] = merki(p, QStringLiteral("Label1_3"), QStringLiteral("Til landeign"));
    for (QLabel* l : Label1)
        l->setToolTip(QStringLiteral("Landnúmer lóðar"));
    fraListi = new MoveFromList(p);
    tilListi = new MoveToList(p);

    chkSameina = hak(p, QStringLiteral("chkSameina"), QStringLiteral("Sameina mhl"),
                     QStringLiteral("Setjið hak hér ef það á að sameina mhl"));
    chkHeiti = hak(p, QStringLiteral("chkHeiti"), QStringLiteral("Flytja heiti einnig"),
                   QStringLiteral("Setjið hak hér ef það á að flytja heiti mhl með"));
    chkfasteign = hak(p, QStringLiteral("chkfasteign"), QStringLiteral("Flytja fasteignir"),
                      QStringLiteral("Setjið hak hér ef það á að flytja fasteignir með"));
    // Hidden until tilLandnrChange has accepted another parcel as target; moving properties along
    // has no meaning while start and target are the same.
    chkfasteign->hide();

    QFont stort = font();
    stort.setPointSize(12);
    cmdBaetaVid = forms::commandButton(p, QStringLiteral("cmdBaetaVid"), QStringLiteral(">>"),
                                       QStringLiteral("Flytur mhl yfir á til landnúmer"));
    cmdTakaAf = forms::commandButton(p, QStringLiteral("cmdTakaAf"), QStringLiteral("<<"),
                                     QStringLiteral("Tekur áður fluttan mhl af og setur í fyrra horf"));
    for (QPushButton* b : {cmdBaetaVid, cmdTakaAf}) {
        b->setFont(stort);
        b->setMaximumWidth(forms::twipsToPixelsX(600, this));
    }

    Label2 = merki(
        p, QStringLiteral("Label2"),
        QStringLiteral("Ath. að gögnum er ekki breytt fyrr en búið er að smella á \"Framkvæma\" hnappinn."));
    Label2->setWordWrap(true);
    cmdAdur = forms::commandButton(p, QStringLiteral("cmdAdur"), QStringLiteral("Áður fra&mkvæmt"),
                                   QStringLiteral("Áður framkvæmt í þessari hópvinnslu"));
    // Stays off until Load finds a group to show or setAdurEnabled is called from outside through
    // the operation window interface.
    cmdAdur->setEnabled(false);
    cmdFramkvaema = forms::commandButton(p, QStringLiteral("cmdFramkvaema"), QStringLiteral("&Framkvæma"),
                                         QStringLiteral("Framkvæma flutning/sameiningu í vinnugrunni"));
    cmdFramkvaema->setEnabled(false);
    Command4 = forms::commandButton(p, QStringLiteral("Command4"), QStringLiteral("&Hætta við"));

    // The document choice of the design, never offered.
    cobSkjol = forms::control<QComboBox>(p, QStringLiteral("cobSkjol"));
    cobSkjol->setEditable(true);
    cobSkjol->setEditText(QStringLiteral("Skjöl"));
    txtAthugasemd = forms::control<QPlainTextEdit>(p, QStringLiteral("txtAthugasemd"));
    Label4 = merki(p, QStringLiteral("Label4"), QStringLiteral("Athugasemd / Lýsing"));
    lblskjal = merki(p, QStringLiteral("lblskjal"), QStringLiteral("Skjal sem lýsir flutningnum"));
    for (QWidget* w : std::initializer_list<QWidget*>{cobSkjol, txtAthugasemd, Label4, lblskjal}) {
        w->setEnabled(false);
        w->hide();
    }

    auto* reitir = new QGridLayout;
    reitir->addWidget(Label1[0], 0, 0);
    reitir->addWidget(fraListi->intLandnr, 0, 1);
    reitir->addWidget(fraListi->Label_FraHeiti, 0, 3);
    reitir->addWidget(fraListi->Label_FraSvfn, 0, 4);
    reitir->addWidget(Label1[1], 1, 0);
    reitir->addWidget(tilListi->tilLandnr, 1, 1);
    reitir->addWidget(tilListi->cmdFinnaLandnr, 1, 2);
    reitir->addWidget(tilListi->Label_Heiti, 1, 3);
    reitir->addWidget(tilListi->Label_Svfn, 1, 4);
    reitir->setColumnStretch(3, 1);
    reitir->setColumnStretch(4, 1);

    auto* hok = new QHBoxLayout;
    hok->addWidget(chkSameina);
    hok->addWidget(chkHeiti);
    hok->addWidget(chkfasteign);
    hok->addStretch(1);

    // The arrows at the top, above where the planning panel comes.
    auto* milli = new QVBoxLayout;
    milli->addWidget(cmdBaetaVid);
    milli->addWidget(cmdTakaAf);
    milli->addStretch(1);
    auto* listar = new QHBoxLayout;
    listar->addWidget(fraListi->lstvFRA, 1);
    listar->addLayout(milli);
    listar->addWidget(tilListi->lstvTIL, 1);

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(cmdAdur);
    hnappar->addStretch(1);
    hnappar->addWidget(cmdFramkvaema);
    hnappar->addWidget(Command4);

    auto* adal = new QVBoxLayout(pnlFlutningur);
    adal->addWidget(lblInfo);
    adal->addLayout(reitir);
    adal->addLayout(hok);
    // The only row with a stretch factor, so the lists take whatever height the other rows leave.
    adal->addLayout(listar, 1);
    // Starts with no height, so it takes nothing from the lists while the planning panel is
    // closed.
    skipulagsrymi = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    adal->addSpacerItem(skipulagsrymi);
    adal->addWidget(Label2);
    adal->addLayout(hnappar);

    skipulag = new MovePlanPanel(this);

    // The planning and overview panels lie over the main panel where they
    // are placed (stadsetjaSpjold), not in the layout; the planning panel in
    // the room kept for it below the lists.
    auto* allt = new QVBoxLayout(this);
    allt->setContentsMargins(0, 0, 0, 0);
    allt->addWidget(pnlFlutningur);
}

// --- Operation window --------------------------------------------------------

grid::ListView& frmfluttmats::lstvTIL()
{
    return *tilListi->lstvTIL;
}

void frmfluttmats::setAdurEnabled(bool enabled)
{
    cmdAdur->setEnabled(enabled);
}

// --- Load and the lists ------------------------------------------------------

void frmfluttmats::Load()
{
    forms::UpphafsstillaGlugga(this);
    for (QLineEdit* reitur : {fraListi->intLandnr, tilListi->tilLandnr}) {
        // Both sides start on the same parcel, so the window opens ready for work within it. The
        // tag carries the key and is set before the text, so the two agree by the time the lists
        // are read.
        forms::setWindowTag(reitur, Landnr);
        // The window's own fill: the target's change handling does not act on it.
        const QSignalBlocker hljott(reitur);
        reitur->setText(Landnr);
    }
    // Kept for the window's life: it is the kind of the start parcel, not of the target, that
    // decides whether "Flytja fasteignir" is offered.
    m_gerdLandeignar = records::SaekjaGerdLandeignar(Landnr);
    chkfasteign->hide();
    chkfasteign->setChecked(false);
    fraListi->lesaHaus(Landnr);
    // The arrows get their state from the write permission before hladaListum runs, because that
    // turns them off when the target list is empty. Set afterwards, they would be switched on
    // again over an empty list.
    const bool skrifa = core::gSkrifheimild != 0;
    cmdBaetaVid->setEnabled(skrifa);
    cmdTakaAf->setEnabled(skrifa);
    hladaListum();
    if (parcels::SynaHop(parcels::groupKey(Landnr, parcels::GroupScope::WholeGroup), false, false))
        cmdAdur->setEnabled(true);
    // Without gbFlytjaMilliLoda the user can neither type nor search for another target, which
    // leaves work within the start parcel. chkSameinaClick restores the same state when merging is
    // switched off.
    tilListi->tilLandnr->setEnabled(core::gbFlytjaMilliLoda);
    tilListi->cmdFinnaLandnr->setEnabled(core::gbFlytjaMilliLoda);
}

// Both lists from the working database; a target with no parts there is
// read from the register copy.
void frmfluttmats::fyllaListana()
{
    fraListi->FyllaMhlLista(1, fraListi->lykill());
    tilListi->FyllaMhlLista(1, tilListi->lykill());
    // The test is on the target only; the start list has no fallback and stays empty when the
    // working database holds no parts for it.
    if (tilListi->lstvTIL->Count() == 0)
        tilListi->FyllaMhlLista(0, tilListi->lykill());
}

// Returns at once when the target's text is the one the lists were last loaded for, so the several
// callers may call it freely. On the first load m_sidastiTexti is empty and the start parcel's
// number differs from it, so the lists are read.
void frmfluttmats::hladaListum()
{
    if (tilListi->tilLandnr->text() == m_sidastiTexti)
        return;
    // While this is set tilLandnrChange ignores text changes, so a number rewritten in the field
    // during the load cannot start another load inside this one. There must be no return between
    // here and the line that clears it.
    m_upptekinn = true;
    forms::Stundaglas();
    fyllaListana();
    // When the header cannot be read the labels are emptied, otherwise the former target's name
    // and municipality would stand beside the new number.
    if (!tilListi->lesaHaus(tilListi->lykill())) {
        tilListi->Label_Svfn->clear();
        tilListi->Label_Heiti->clear();
    }
    // Taken after the header is read, so that what is remembered is the text as the field now
    // shows it and the next comparison holds.
    m_sidastiTexti = tilListi->tilLandnr->text();

    const QString fra = lykill(fraListi->intLandnr);
    const QString til = lykill(tilListi->tilLandnr);
    // Merging needs both the tick and the same parcel on each side. With 123456 against 654321 the
    // window is in move mode even if the box is ticked; with 123456 on both sides the tick alone
    // decides.
    if (fraListi->intLandnr->text() != tilListi->tilLandnr->text() || !chkSameina->isChecked()) {
        setjaHam(false);
        parcels::MerkjaFluttMhl(fra, fra, *fraListi->lstvFRA);
        parcels::SetjaFyrraMhl(fra, til, *tilListi->lstvTIL);
    } else {
        setjaHam(true);
        parcels::MerkjaFluttMhl(til, til, *fraListi->lstvFRA);
        parcels::MerkjaFluttMhl(til, til, *tilListi->lstvTIL);
    }
    // This only turns the arrows off. A target list with rows leaves them as they were.
    if (tilListi->lstvTIL->Count() == 0) {
        cmdBaetaVid->setEnabled(false);
        cmdTakaAf->setEnabled(false);
    }
    forms::VenjulegurBendill();
    forms::VenjulegurBendill(this);
    m_upptekinn = false;
}

// Does not touch chkSameina, so it can be called both from the box's own handler and from
// hladaListum without setting off the toggled signal. Both branches must set the same captions and
// tool tips, or text from the other mode would remain.
void frmfluttmats::setjaHam(bool sameina)
{
    m_sameining = sameina;
    if (!sameina) {
        lblInfo->setText(
            QStringLiteral("Hér er hægt að flytja matshluta af einni landeign yfir á aðra og eru mhl "
                           "sem hafa verið fluttir sýndir í grænum lit."));
        cmdBaetaVid->setText(QStringLiteral(">>"));
        cmdBaetaVid->setToolTip(QStringLiteral("Flytur mhl yfir á til landeignanúmer"));
        cmdTakaAf->setText(QStringLiteral("<<"));
        cmdTakaAf->setToolTip(QStringLiteral("Tekur áður fluttan mhl af og setur í fyrra horf"));
        tilListi->setjaHam(false);
        return;
    }
    lblInfo->setText(
        QStringLiteral("Hér er hægt að sameina matshluta innan sömu landeignar og eru mhl sem hafa "
                       "verið sameinaðir sýndir í gráum lit."));
    cmdBaetaVid->setText(QStringLiteral("="));
    cmdBaetaVid->setToolTip(QStringLiteral("Sameinar valda matshluta"));
    cmdTakaAf->setText(QStringLiteral("<>"));
    cmdTakaAf->setToolTip(QStringLiteral("Afturkallar sameiningu mhl"));
    tilListi->setjaHam(true);
}

// The key must be the full row key and not just the part number; AthugaFasteignirMhl shows its
// form, the letter K followed by the land number and the part number.
bool frmfluttmats::ErLinaTil(const QString& lykill, const grid::ListView& listi)
{
    return listi.Item(lykill) != nullptr;
}

// A failed request and an empty reply both count as false, so a true result means that the server
// has confirmed it.
bool frmfluttmats::ErSamaSveitarfelag(const QString& landnr, const QString& tilLandnr)
{
    core::Reply svar(AthugaSamaSveitarfelag, core::argText({landnr, tilLandnr}), 0, HausLesStaerd);
    if (!svar.ok())
        return false;
    // The loop returns in its first pass: only the first row is read, and the line after the loop
    // serves an empty reply.
    for (const core::ReplyRow& rod : svar)
        return rod[1] == u"1";
    return false;
}

// --- The target --------------------------------------------------------------

void frmfluttmats::tilLandnrChange()
{
    if (m_upptekinn)
        return;
    // The tag follows every change of the text, complete or not. A cleaned number of five
    // characters ends at the length test below; the sixth character starts the checks, without the
    // user having to leave the field.
    const QString tag = core::HreinsaNumer(tilListi->tilLandnr->text());
    forms::setWindowTag(tilListi->tilLandnr, tag);
    if (tag.size() != 6)
        return;
    // The start parcel needs no holder check or municipality check. This is also where
    // setjaAfturAStart ends up, so putting the start parcel back cannot raise a second message.
    if (tag == Landnr) {
        chkfasteign->hide();
        chkfasteign->setChecked(false);
        hladaListum();
        return;
    }
    // The result is the number of the user holding the parcel, or 0 when it is in no working
    // database. If the user's own number is 12, then 12 goes on, 15 is refused with that user's
    // name, and 0 is refused by the next test.
    const int handhafi = records::AthugaStoduLodar(tag, 0);
    if (handhafi > 0 && handhafi != core::gNotandanumer) {
        forms::iMsgBox(QStringLiteral("Notandi ") + core::FaNotanda(QString::number(handhafi)) +
                           QStringLiteral(" er með eignina í vinnugrunn"),
                       forms::vbCritical, QStringLiteral("Í vinnugrunni"));
        // Writing the start parcel back runs this handler again, nested, before the call returns.
        // The return that follows is therefore needed: tag still holds the refused number and must
        // not be used further.
        setjaAfturAStart();
        return;
    }
    if (handhafi == 0) {
        forms::iMsgBox(QStringLiteral("Landeign ") + tilListi->tilLandnr->text() +
                           QStringLiteral(" er ekki í vinnugrunni."),
                       forms::vbInformation);
        setjaAfturAStart();
        return;
    }
    core::SkiptaUmGrunn(1);
    // A different municipality or locality is only pointed out; the target is kept and its lists
    // are loaded.
    if (!ErSamaSveitarfelag(Landnr, tag))
        forms::iMsgBox(QStringLiteral("Ath. landeign ") + tilListi->tilLandnr->text() +
                           QStringLiteral(" og ") + fraListi->intLandnr->text() +
                           QStringLiteral(" ekki í sama sveitarfélagi og byggð"),
                       forms::vbInformation);
    chkfasteign->setVisible(m_gerdLandeignar == u"Þ" || m_gerdLandeignar == u"L");
    // A tick belongs to the target it was set for, so a new target starts without one.
    chkfasteign->setChecked(false);
    hladaListum();
}

// Back to the start parcel: the change handling then loads its lists.
void frmfluttmats::setjaAfturAStart()
{
    forms::setWindowTag(tilListi->tilLandnr, Landnr);
    // The text change runs tilLandnrChange, which sees the start parcel and calls hladaListum. If
    // the lists were last loaded for 123456 and the user typed 654321, which was refused, the text
    // is 123456 again, equal to m_sidastiTexti, and the lists are left as they stand.
    tilListi->tilLandnr->setText(fraListi->intLandnr->text());
}

// After a full number has been typed the lists are normally loaded already and hladaListum returns
// at once. Leaving the field matters when its text has changed without a load.
void frmfluttmats::tilLandnrLostFocus()
{
    hladaListum();
}

// The parcel chosen in the search is written into the target field, and that text change runs the
// same checks as typing. The inner block destroys the search window before the database is
// switched and the lists are looked at again.
void frmfluttmats::cmdFinnaLandnrClick()
{
    {
        // The search closes the working-database windows when it comes up;
        // this one stays open under it (see closeEvent).
        m_leitOpin = true;
        search::frmLeit2 leit(this);
        forms::execModal(leit);
        m_leitOpin = false;
    }
    // A refused switch closes the program: nothing more is read for it.
    if (!core::SkiptaUmGrunn(1))
        return;
    hladaListum();
}

void frmfluttmats::closeEvent(QCloseEvent* e)
{
    // An ignored close event leaves the window shown and its modal loop running, which the search
    // needs because its own loop is nested inside it.
    if (m_leitOpin) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Both cases only add a reaction; the event still goes on to the base class and the control, so
// focus and keyboard handling are unchanged. The list is read on key release because the key press
// has moved the selection by then.
bool frmfluttmats::eventFilter(QObject* watched, QEvent* e)
{
    if (targetFieldLeft(watched, e)) {
        tilLandnrLostFocus();
    } else if (watched == tilListi->lstvTIL && e->type() == QEvent::KeyRelease) {
        lstvTILClick();
    }
    return QDialog::eventFilter(watched, e);
}

// --- Modes and check boxes ---------------------------------------------------

void frmfluttmats::chkSameinaClick()
{
    if (chkSameina->isChecked()) {
        // The fee, the name and the properties concern moves only, so their controls are hidden
        // while merging.
        skipulag->frGjaldtaka->hide();
        chkHeiti->hide();
        chkfasteign->hide();
        if (fraListi->intLandnr->text() != tilListi->tilLandnr->text()) {
            forms::iMsgBox(QStringLiteral("Aðeins er hægt að sameina matshluta innan sömu landeignar"),
                           forms::vbInformation);
            // Clearing the tick emits toggled at once, so the lower half of this handler runs
            // nested and shows the move controls again. Nothing more may be done here after it, or
            // merge mode would be set over the restored move mode.
            chkSameina->setChecked(false);
            return;
        }
        setjaHam(true);
        // The target is locked for as long as merging lasts, since another parcel there would
        // break the rule just checked.
        tilListi->cmdFinnaLandnr->setEnabled(false);
        tilListi->tilLandnr->setEnabled(false);
        return;
    }
    skipulag->frGjaldtaka->show();
    chkHeiti->show();
    chkfasteign->setVisible(m_gerdLandeignar == u"L");
    setjaHam(false);
    tilListi->cmdFinnaLandnr->setEnabled(core::gbFlytjaMilliLoda);
    tilListi->tilLandnr->setEnabled(core::gbFlytjaMilliLoda);
}

// A tick starts the check, which may block "&Framkvæma"; clearing it lifts the block, because the
// properties then no longer go along. toggled fires only on a real change, so setChecked(false) on
// an unticked box does not come here.
void frmfluttmats::chkfasteignClick()
{
    if (chkfasteign->isChecked())
        AthugaFluttarFasteignir();
    else
        cmdFramkvaema->setEnabled(true);
}

// Rows are numbered from 1. When no row is a planned move the loop runs out and "&Framkvæma" keeps
// its state.
void frmfluttmats::AthugaFluttarFasteignir()
{
    for (int i = 1; i <= tilListi->lstvTIL->Count(); ++i) {
        const grid::ListItem& rod = *tilListi->lstvTIL->Item(i);
        if (grid::targetRowState(rod) != grid::TargetRowState::PlannedMove)
            continue;
        // With an empty start list no part is left behind that could share a property, so there is
        // nothing to ask the server about.
        if (fraListi->lstvFRA->Count() > 0)
            AthugaFasteignirMhl(lykill(fraListi->intLandnr), rod.SubItem(TilVarMhl));
        return;
    }
}

// Collects the parts in the reply that are still in the start list. For parcel 123456, if the
// reply names 02 and 03 and the list holds only the key K12345603, then 02 is skipped, the message
// asks for 03 to be moved too, "&Framkvæma" is disabled and the result is true.
bool frmfluttmats::AthugaFasteignirMhl(const QString& landnr, const QString& mhlnr)
{
    QString listi;
    core::Reply svar(SaekjaFasteignirMhl, core::argText({landnr, mhlnr}), 0, FasteignaLesStaerd);
    svar.until(Endir);
    if (svar.ok())
        for (const core::ReplyRow& rod : svar) {
            const QString numer = rod.text(1);
            if (!ErLinaTil(u'K' + landnr + numer, *fraListi->lstvFRA))
                continue;
            if (listi.isEmpty())
                listi = QStringLiteral("Flytja verður einnig mhl ");
            listi += numer + u'\n';
        }
    if (listi.isEmpty()) {
        cmdFramkvaema->setEnabled(true);
        return false;
    }
    forms::iMsgBox(listi, forms::vbExclamation, QStringLiteral("Flytja fasteign"));
    cmdFramkvaema->setEnabled(false);
    return true;
}

// --- The lists ---------------------------------------------------------------

void frmfluttmats::lstvFRAClick()
{
    cmdBaetaVid->setEnabled(true);
}

// The undo button works on planned rows only. A planned merge can be undone in both modes, a
// planned move only outside merge mode; with no row selected the state is None and the button goes
// off. Write permission is required as well.
void frmfluttmats::lstvTILClick()
{
    const grid::ListItem* rod = tilListi->lstvTIL->SelectedItem();
    const grid::TargetRowState stada = rod ? grid::targetRowState(*rod) : grid::TargetRowState::None;
    const bool skipulagt = stada == grid::TargetRowState::PlannedMerge ||
                           (stada == grid::TargetRowState::PlannedMove && !m_sameining);
    cmdTakaAf->setEnabled(skipulagt && core::gSkrifheimild != 0);
}

// --- Opener ------------------------------------------------------------------

void registerMoveWindow()
{
    forms::setOpener(forms::keys::frmfluttmats, [](QString landnr) {
        frmfluttmats gluggi(core::mainWindowLink().mainWidget());
        // Must come before execModal, since Load reads Landnr when the window is loaded.
        gluggi.Landnr = landnr;
        // Declared after the window, so it is destroyed before it and the registration does not
        // outlast the window it refers to.
        grid::ActionWindowScope adgerd(&gluggi);
        forms::execModal(gluggi);
    });
}

} // namespace valuation
