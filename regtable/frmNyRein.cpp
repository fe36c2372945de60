/*
 * Runs the window in which one registration table is edited. OpnaSkraningartoflu() at the end asks
 * the server for the header row, gets the window and hands the header to load(), which fills the
 * labels, reads the spaces and turns to the spaces page. Construction has a fixed order:
 * buildLayout() makes the controls and the row rules, then formLoad() fills the lists and sets
 * what is enabled. After that the tab handlers open pages and set the heading, and the LeaveCell
 * methods pass each grid's cell changes to its rule object. The pages share
 * records::gFaerslaBreytt, the mark of a change not yet stored, and the key and part that lykill()
 * and mhlnr() give.
 */
#include "regtable/frmNyRein.h"

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "records/unitsgrid.h"
#include "regtable/commonshares.h"
#include "regtable/descriptionpage.h"
#include "regtable/floorsgrid.h"
#include "regtable/frmNyRein2.h"
#include "regtable/ownershipparts.h"
#include "regtable/pageloaders.h"
#include "regtable/regtablecolumns.h"
#include "regtable/regtablecommands.h"
#include "regtable/regtablelayout.h"
#include "regtable/remarks.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"
#include "regtable/spacedescriptions.h"
#include "regtable/spacesgrid.h"
#include "regtable/structuregrid.h"
#include "regtable/workbookreader.h"
#include "regtable/workbookwriter.h"
#include "valuation/settlement.h"
#include "valuation/valuationparts.h"
#include "workbook/workbooklink.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace regtable {

namespace {

using grid::SpreadGrid;

constexpr int HausLesStaerd = 180;
// The fields of the header's reply row, and the largest name number.
constexpr int HausSvid = 5;
// The upper limit given to core::digitsValue() for the name number in field 1 of the header; a
// negative result there means the field is not taken as one.
constexpr int HaestaHeitisnr = 99999999;
// This status has its own meaning for SkraEignarhluta alone; from another request the same 1 is an
// ordinary error, see skraEiningar().
constexpr int UndireignBreytt = 1;

} // namespace

frmNyRein::frmNyRein(QWidget* parent) : Reinarsidur(parent)
{
    buildLayout();
    setjaUppGlugga(QStringLiteral("frmNyRein"), Command2, [this] { activate(); });
    // Loaded when first touched: the opener writes into a loaded window.
    formLoad();
}

frmNyRein::~frmNyRein()
{
    // Made in buildLayout() without a parent, so Qt's parent and child ownership does not free it.
    delete Text14;
}

// --- Layout ---------------------------------------------------------------------------------

void frmNyRein::buildLayout()
{
    cmdAnddyri =
        forms::commandButton(this, QStringLiteral("cmdAnddyri"), QStringLiteral("Senda í mannvirkjaskrá"));
    cmdSkrifaExcel =
        forms::commandButton(this, QStringLiteral("cmdSkrifaExcel"), QStringLiteral("Skrifa skráningu"),
                             QStringLiteral("Skrifar skráningartöflu í Excel"));
    Command1 = {forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Opna Excel")),
                forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("E&xcel gögn"))};
    // Both buttons carry the same object name; the Index property, 0 or 1, tells them apart, and
    // the click handler passes the same number to the opener.
    for (int i = 0; i < Command1.size(); ++i)
        Command1[i]->setProperty("Index", i);
    Command3 = forms::commandButton(this, QStringLiteral("Command3"), QStringLiteral("&Reikna"),
                                    QStringLiteral("Reikna summur, mynda samantekt og eignir"));
    auto* hnappar = new QHBoxLayout;
    for (QPushButton* b : {cmdAnddyri, cmdSkrifaExcel, Command1[0], Command1[1], Command3})
        hnappar->addWidget(b);
    hnappar->addStretch(1);

    // The split rules beside the shares.
    auto* reglur = forms::control<QGroupBox>(this, QStringLiteral("SSFrame1"), QStringLiteral("Skiptiregla"));
    auto* r = new QVBoxLayout(reglur);
    const QString heiti[] = {QStringLiteral("J = Jöfn skipti"), QStringLiteral("S = Eftir skiptarúmmáli"),
                             QStringLiteral("P = Handskipt prósenta"), QStringLiteral("H = Hesthús")};
    // The order J, S, P, H is relied on elsewhere: FaSamSum() turns the rule's letter into an
    // index of this list, and cmdSkrifaExcelClick() reads entry 3 as H. A rule added or moved here
    // must be moved there too.
    for (int i = 0; i < 4; ++i) {
        auto* o = forms::control<QRadioButton>(reglur, QStringLiteral("optRegla"), heiti[i]);
        o->setProperty("Index", i);
        optRegla.append(o);
        r->addWidget(o);
    }
    butSkipta = forms::commandButton(reglur, QStringLiteral("butSkipta"), QStringLiteral("&Sk&ipta"));
    r->addWidget(butSkipta);

    // The ownership parts' commands below them. "Sko&ða" leaves its O to
    // "&Opna Excel", which stands above every page.
    buttVott = forms::commandButton(this, QStringLiteral("buttVott"), QStringLiteral("Fasteignir"),
                                    QStringLiteral("Stofna /skoða fasteignanúmer"));
    butSkoda = forms::commandButton(this, QStringLiteral("butSkoda"), QStringLiteral("Sko&ða"),
                                    QStringLiteral("Skoða prósentur, myndaðar í matshlutauppgjöri"));
    butUppgj = forms::commandButton(this, QStringLiteral("butUppgj"), QStringLiteral("&Uppgjör"),
                                    QStringLiteral("Matshlutauppgjör"));
    butMatsnr = forms::commandButton(this, QStringLiteral("butMatsnr"), QStringLiteral("&Nýtt matsnr."));
    auto* undirEignum = new QWidget;
    auto* eh = new QHBoxLayout(undirEignum);
    eh->setContentsMargins(0, 0, 0, 0);
    eh->addStretch(1);
    // Hidden from the start. tabLysingClick() shows the last three on the ownership page, while
    // the first, buttVott, is shown by the reader of the ownership parts and hidden again on the
    // spaces page.
    for (QPushButton* b : {buttVott, butSkoda, butUppgj, butMatsnr}) {
        eh->addWidget(b);
        b->hide();
    }

    // What follows uses the pages' widgets (sprEignir, lysing, tabBygg), so it has to stay below
    // this call.
    byggjaSidur({.vidSameign = reglur, .undirEignum = undirEignum});
    eignarhlutar = new Eignarhlutar(*this, *sprEignir);
    for (QLabel* l : lysing->Label1)
        l->installEventFilter(this);
    // The captions and the tab bar send their events through eventFilter(), which picks out the
    // right button's release.
    tabBygg->tabBar()->installEventFilter(this);

    skraningIRB =
        forms::commandButton(this, QStringLiteral("skraningIRB"), QStringLiteral("Skoða í Merkjabók"));
    Command2 = forms::commandButton(this, QStringLiteral("Command2"), QStringLiteral("Til &baka"),
                                    QStringLiteral("Loka skjámynd"));
    Text14 = new workbook::WorkbookLink;
    auto* nidri = new QHBoxLayout;
    nidri->addStretch(1);
    nidri->addWidget(skraningIRB);
    nidri->addWidget(Command2);

    auto* v = new QVBoxLayout(this);
    v->addLayout(haus());
    v->addLayout(hnappar);
    v->addWidget(tabLysing, 1);
    v->addLayout(nidri);

    // Connected after the pages are in place: a QTabWidget also emits currentChanged when its
    // first tab is added, and the handlers switch the database and open pages, which must not
    // happen during building.
    connect(tabLysing, &QTabWidget::currentChanged, this, &frmNyRein::tabLysingClick);
    connect(tabBygg, &QTabWidget::currentChanged, this, &frmNyRein::tabByggClick);
    connect(tabEin, &QTabWidget::currentChanged, this, &frmNyRein::tabEinClick);
    connect(skraningIRB, &QPushButton::clicked, this, &frmNyRein::skodaIMerkjabok);
    connect(Command3, &QPushButton::clicked, this, &frmNyRein::Command3Click);
    connect(cmdSkrifaExcel, &QPushButton::clicked, this,
            [] { forms::open(forms::keys::frmNyRein_cmdSkrifaExcel); });
    connect(butUppgj, &QPushButton::clicked, this, [] { forms::open(forms::keys::frmNyRein_butUppgj); });
    connect(butSkoda, &QPushButton::clicked, this, [] { forms::open(forms::keys::frmNyRein_butSkoda); });
    connect(butMatsnr, &QPushButton::clicked, this, [] { forms::open(forms::keys::frmNyRein_butMatsnr); });
    connect(buttVott, &QPushButton::clicked, this, &frmNyRein::buttVottClick);
    connect(cmdAnddyri, &QPushButton::clicked, this, &frmNyRein::cmdAnddyriClick);
    for (int i = 0; i < Command1.size(); ++i)
        connect(Command1[i], &QPushButton::clicked, this,
                [i] { forms::open(forms::keys::frmNyRein_Command1, i); });

    // Each rule object is tied to one grid and is what the matching LeaveCell method below calls.
    // The one for the structures, m_mannvirki, is not made here but in formLoad(), because it
    // needs the table date already set.
    m_einingar = rymisReglur(*this, *sprEiningar[0]);
    m_haedir = haedaReglur(*this, *sprHaed);
    m_rlys = new RymislysingTafla(*this, *sprRlys);
    m_ath = athugasemdaReglur(*this, *sprAth);
    m_sumir = sameignarReglur(*this, *sprSumir);
    connect(butSkipta, &QPushButton::clicked, this, &frmNyRein::skiptaSameign);
    // Only the calculation fills the summary.
    lesarar = {.mannvirki = [this] { FaMannvirki(lykill(), mhlnr(), 0); },
               .sameign = [this] { FaSamSum(lykill(), mhlnr()); },
               .eignir =
                   [this] {
                       buttVott->show();
                       eignarhlutar->FaMatseiningar(lykill(), mhlnr(), false);
                       // The read ends with the new-number button disabled; leyfaNyttMatsnr(true)
                       // opens it again.
                       butMatsnr->setEnabled(false);
                   },
               .rymislysingar = [this] { FaRlys(lykill(), mhlnr()); }};
    // The key and part are asked for when a record is stored, not now, so the one page serves
    // whichever table load() has put into the window.
    lysing->setVista([this](int beidni, const QString& faersla) {
        return skraEiningar(beidni, faersla, lykill(), mhlnr());
    });
}

// --- Load, activation and closing -----------------------------------------------------------

void frmNyRein::formLoad()
{
    forms::UpphafsstillaGlugga(this);
    upphafsstillaToflur(toflur(), sprYfirlit, *sprRlys, *datSkranDags);
    // After the table date got today's: a change of it from here on is the user's.
    m_mannvirki = new MannvirkjaTafla(*sprMannv, *datSkranDags,
                                      {.lykill = [this] { return lykill(); },
                                       .mhlnr = [this] { return mhlnr(); },
                                       .vista =
                                           [this](int beidni, const QString& faersla) {
                                               return skraEiningar(beidni, faersla, lykill(), mhlnr());
                                           }});

    // A server error on a list is told by this window's closing message
    // alone: no report of the request's, no box of the list filler's.
    const bool villanKallanda = true;
    const LysingSida::Listar listar = lysing->fyllaLista(
        [this](QComboBox* listi) {
            // Lists other than these three bring no box. A missing materials list is told and the
            // window can still be used; a missing stage list leads to the end below.
            if (listi == lysing->cmbEfnu)
                forms::iMsgBox(QStringLiteral("Tókst ekki að setja inn byggingarefni"), forms::vbExclamation);
            else if (listi == lysing->cmbEfnb)
                forms::iMsgBox(QStringLiteral("Tókst ekki að setja inn byggingarefni(2)"), forms::vbExclamation);
            else if (listi == lysing->cmbBstig)
                forms::iMsgBox(QStringLiteral("Tókst ekki að setja inn byggingarstig, hætti í kerfi"),
                               forms::vbExclamation);
        },
        villanKallanda);
    // Without a server error the callback above has already shown the stage list's message, so a
    // second box is shown just for the error case. For example, an error on the first materials
    // list leaves the stages unasked, and this is then the one place that tells the user.
    if (!listar.stig) {
        // A server error stopped the lists: one box, the message of the
        // lists' end, then the end it promises.
        if (listar.villa)
            forms::iMsgBox(QStringLiteral("Tókst ekki að setja inn byggingarstig, hætti í kerfi"),
                           forms::vbExclamation);
        // endProgram() comes back, so the rest of the loading is skipped here, and
        // OpnaSkraningartoflu() asks core::endRequested() before it touches the window further.
        core::endProgram();
        return;
    }

    // The overview and the summary are the server's: shown only.
    for (SpreadGrid* g : {sprYfirlit, sprEiningar[1]})
        laesaToflu(*g);

    // Commands still to come stay disabled until their windows exist.
    for (QPushButton* b : {butMatsnr, butUppgj, butSkoda, buttVott, cmdAnddyri})
        b->setEnabled(false);
    // These lines must follow the loop, which has just disabled every button in it. The three not
    // named again stay disabled for now. An enabled state taken from hasOpener() is decided once,
    // at load, so the openers must be registered before the window is first made.
    buttVott->setEnabled(forms::hasOpener(forms::keys::frmFasteignir));
    cmdAnddyri->setEnabled(true);
    // Two separate conditions: without the right to register tables the button is not seen at all,
    // and with it the button still needs a registered opener to be enabled. The same right decides
    // below whether the table date can be edited.
    cmdSkrifaExcel->setVisible(core::gbSkrSkraningartoflu);
    cmdSkrifaExcel->setEnabled(forms::hasOpener(forms::keys::frmNyRein_cmdSkrifaExcel));
    for (QPushButton* b : Command1)
        b->setEnabled(forms::hasOpener(forms::keys::frmNyRein_Command1));
    datSkranDags->setReadOnly(!core::gbSkrSkraningartoflu);
}

void frmNyRein::fyrstaStaerd()
{
    auto* ramminn = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The size is set once per window, so a size the user has chosen survives the next table
    // loaded into it. Without a subwindow around it the mark stays unset, and the next load tries
    // again.
    if (m_staerdSett || !ramminn)
        return;
    m_staerdSett = true;
    // The design's size, wide enough for every column of the spaces; no
    // wider than the main window's area.
    const QSize rammi = ramminn->size() - ramminn->contentsRect().size();
    // The size is that of the content, so the frame is taken off the area before the limit and
    // added back on resizing. With an area of 1000 by 700 and a frame of 10 by 30, the content is
    // held to 990 by 670 and the whole window to 1000 by 700.
    QSize staerd(std::max(forms::twipsToPixelsX(BreiddTwips, this), breiddRyma()), forms::twipsToPixelsY(HaedTwips, this));
    QMdiArea* svaedi = ramminn->mdiArea();
    if (svaedi)
        staerd = staerd.boundedTo(svaedi->viewport()->size() - rammi);
    ramminn->resize(rammi + staerd);
    // Wholly within the main window's area.
    if (svaedi) {
        const QSize rum = svaedi->viewport()->size();
        // In an area 1000 wide, a window 800 wide may start from 0 to 200, so one at 350 moves to
        // 200. std::max keeps the upper limit from falling below 0 when the window is larger than
        // the area; std::clamp requires limits in order.
        ramminn->move(std::clamp(ramminn->x(), 0, std::max(0, rum.width() - ramminn->width())),
                      std::clamp(ramminn->y(), 0, std::max(0, rum.height() - ramminn->height())));
    }
}

void frmNyRein::activate()
{
    // Cleared ahead of the switch, so no change counts as pending after an activation even where
    // the switch is refused.
    records::gFaerslaBreytt = 0;
    // The working database on every activation, also when the connection
    // works in it: the server may have been switched behind the window.
    if (!skipta(1, Skipti::Alltaf))
        return;
    cmdAnddyri->setVisible(true);
}

void frmNyRein::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The base class decides first, and a close it did not accept leaves the window unmarked.
    // m_unloaded keeps a second close event from showing the list again.
    if (!event->isAccepted() || m_unloaded)
        return;
    m_unloaded = true;
    // A window that never showed a table has no list to go back to; one
    // closing with the program (over a refused switch or not) reads nothing more.
    if (!lykill().isEmpty() && !skiptiHafnad() && !core::switchRefused() && !core::shutDownBegun())
        valuation::SynaMatshlutalista(lykill(), core::gVirkurGrunnur, 0);
}

// --- Pages ----------------------------------------------------------------------------------

void frmNyRein::setjaFyrirsogn(const QString& sidutexti)
{
    Reinarsidur::setjaFyrirsogn(QString(), sidutexti);
}

void frmNyRein::tabLysingClick(int flipi)
{
    if (!skipta(1, Skipti::EfAnnar))
        return;
    uppfaeraHeiti();
    // The handler knows the new page but not the one left, so this also runs between two other
    // pages while the inner tab still stands on the description. It comes before opnaSidu(), so
    // the question is settled before the new page is opened.
    if (flipi != SidaMatshluti && tabBygg->currentIndex() == SidaLysing)
        lysing->spyrjaUmBreytingar();
    const bool eignir = flipi == SidaEignir;
    for (QPushButton* b : {butSkoda, butUppgj, butMatsnr})
        b->setVisible(eignir);
    // An empty text means there is no heading to set; the heading and buttVott then stay as they
    // are.
    const QString texti = opnaSidu(flipi);
    if (texti.isEmpty())
        return;
    if (flipi == SidaRymi)
        buttVott->hide();
    setjaFyrirsogn(texti);
}

void frmNyRein::tabEinClick(int flipi)
{
    if (!skipta(1, Skipti::EfAnnar))
        return;
    if (const QString texti = opnaRymissidu(flipi); !texti.isEmpty())
        setjaFyrirsogn(texti);
}

void frmNyRein::tabByggClick(int flipi)
{
    // The value -1 marks the pending description change; without write permission nothing could be
    // stored, so the move goes ahead.
    if (flipi == SidaMannvirki && records::gFaerslaBreytt == -1 && core::gSkrifheimild != 0) {
        // A description changed and not confirmed: back to it, and the question.
        tabBygg->setCurrentIndex(SidaLysing);
        lysing->spyrjaUmBreytingar();
        return;
    }
    if (const QString texti = opnaByggSidu(flipi); !texti.isEmpty())
        setjaFyrirsogn(texti);
}

// --- Rows -----------------------------------------------------------------------------------

int frmNyRein::skraEiningar(int beidni, const QString& faersla, const QString& lnr, const QString& mnr)
{
    // Stores one row for the structures, the description and the other callers, and returns the
    // server's status with 0 for stored. The callers depend on a status other than 0 to know that
    // the row is still pending.
    const QString texti = core::keyRowUserText({lnr, mnr}, faersla);
    const int stada = core::KallaABeidni(beidni, texti, 0);
    if (stada == 0) {
        core::BirtaSkilabod(core::SkilabodUppfaerd);
        return 0;
    }
    // Status 1 for an ownership part gets a box of its own in place of the general error in the
    // status panel. With another request, 1 falls through to that general error; the returned
    // value is 1 either way.
    if (beidni == SkraEignarhluta && stada == UndireignBreytt) {
        forms::iMsgBox(QStringLiteral("Ekki leyfilegt að breyta heiti á undireignum!"), forms::vbExclamation);
        return UndireignBreytt;
    }
    core::BirtaSkilabod(core::SkilabodVilla);
    return stada;
}

// In this and the LeaveCell methods below, cancel is passed on by reference, so the rules can keep
// the cursor in the cell being left.
void frmNyRein::sprEiningarLeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_einingar->LeaveCell(col, row, newCol, newRow, cancel);
}

void frmNyRein::sprMannvLeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_mannvirki->LeaveCell(col, row, newCol, newRow, cancel);
}

int frmNyRein::FaMannvirki(const QString& lnr, const QString& mnr, int ekkiNotad)
{
    return m_mannvirki->FaMannvirki(lnr, mnr, ekkiNotad);
}

int frmNyRein::FaByggLys(const QString& lnr, const QString& mnr, int)
{
    // The result of lesa() is dropped: a refused request also gives 0 here, and the page then
    // keeps what it showed.
    lysing->lesa(lnr, mnr);
    return 0;
}

void frmNyRein::sprHaedLeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_haedir->LeaveCell(col, row, newCol, newRow, cancel);
}

void frmNyRein::sprRlysLeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_rlys->LeaveCell(col, row, newCol, newRow, cancel);
}

void frmNyRein::sprAthLeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_ath->LeaveCell(col, row, newCol, newRow, cancel);
}

void frmNyRein::sprSumirLeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_sumir->LeaveCell(col, row, newCol, newRow, cancel);
}

int frmNyRein::FaRlys(const QString& lnr, const QString& mnr)
{
    faRymislysingar(*sprRlys, lnr, mnr, true);
    return 0;
}

int frmNyRein::FaAthugasemdir(const QString& lnr, const QString& mnr)
{
    faAthugasemdir(*sprAth, lnr, mnr);
    return 0;
}

int frmNyRein::FaSamSum(const QString& lnr, const QString& mnr)
{
    QString regla;
    // The letter's place in the string is the index of the button: "P" gives 2. The length must be
    // checked too, because indexOf() finds an empty string at 0, which would choose J, and "SP" at
    // 1, which would choose S. A failed read or an unknown letter leaves the choice as it was.
    if (faSameignSumra(*sprSumir, lnr, mnr, &regla) >= 0)
        if (const qsizetype i = QStringLiteral("JSPH").indexOf(regla); regla.size() == 1 && i >= 0)
            optRegla[i]->setChecked(true);
    return 0;
}

QString frmNyRein::heitisnumer() const
{
    return labHeinum->text();
}

void frmNyRein::synaHeitisnumer(const QString& nr)
{
    // This writes the second label; heitisnumer() reads the first, which load() sets, so its
    // answer is not changed by this.
    if (nr != labHeinum2->text())
        labHeinum2->setText(nr);
}

void frmNyRein::leyfaNyttMatsnr(bool opid)
{
    butMatsnr->setEnabled(opid);
}

void frmNyRein::load(const Reinarhaus& haus)
{
    labLandnr->setText(haus.landnr);
    // The label shows the number meant for the user, while its tag carries the key used for
    // requests; the two may differ and must be set together.
    forms::setWindowTag(labLandnr, haus.lykill);
    labMhlnr->setText(haus.mhlnr);
    labHeinum->setText(haus.heitisnr);
    labHeiti->setText(haus.heiti);
    labSveit->setText(haus.sveit);
    // A date that does not fit the format is skipped, and the field keeps its present value.
    if (const QDate d = QDate::fromString(haus.dags, dagsSnid()); d.isValid()) {
        // The header's date is no change of the user's.
        const QSignalBlocker hljod(datSkranDags);
        datSkranDags->setDate(d);
    }
    // The summary belongs to the table it was computed for.
    grid::HreinsaToflu(sprEiningar[1]);
    records::SaekjaEiningar(*sprEiningar[0], haus.lykill, haus.mhlnr);
    // A table the user made small comes back whole, where it stood.
    if (QMdiSubWindow* ramminn = forms::subWindowOf(this); ramminn && ramminn->isMinimized())
        ramminn->showNormal();
    // Shown before the sizing, since fyrstaStaerd() needs the subwindow as its parent.
    core::mainWindowLink().showChild(this);
    fyrstaStaerd();
    // Two steps on purpose: setCurrentIndex() emits nothing when the page is already the current
    // one. A window reused for another table may stand on the spaces page, and the detour makes
    // the second call a real change, so that tabLysingClick() runs for it.
    tabLysing->setCurrentIndex(SidaMatshluti);
    tabLysing->setCurrentIndex(SidaRymi);
    sprEiningar[0]->setFocus();
    QCoreApplication::processEvents();
}

// --- The register copy and the building pop-up ------------------------------------------------

void frmNyRein::cmdSkrifaExcelClick()
{
    // Entry 3 is the H rule. It is passed as a function, so the button is read when the writer
    // asks and not before.
    skrifaSkraningu(skraningartafla([this] { return optRegla[3]->isChecked(); }, true));
}

void frmNyRein::skodaIMerkjabok()
{
    forms::open(forms::keys::frmNyRein2, Reinarhaus{.lykill = lykill(),
                                                    .landnr = labLandnr->text(),
                                                    .mhlnr = mhlnr(),
                                                    .heitisnr = labHeinum->text(),
                                                    .heiti = labHeiti->text(),
                                                    .sveit = labSveit->text(),
                                                    .dags = datSkranDags->text()});
}

bool frmNyRein::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        auto* l = qobject_cast<QLabel*>(watched);
        // The captions answer wherever they are clicked, the tab bar just while the description is
        // its current tab. The event is then passed on as usual, so the pop-up does not swallow
        // it.
        if ((l && lysing->Label1.contains(l)) ||
            (watched == tabBygg->tabBar() && tabBygg->currentIndex() == SidaLysing))
            synaByggingarvalmynd(lykill(), mhlnr());
    }
    return QWidget::eventFilter(watched, event);
}

// --- Openers ----------------------------------------------------------------------------------

void registerRegtableEditor()
{
    forms::setOpener(forms::keys::OpnaSkraningartoflu,
                     [](QString landnr, QString mhlnr) { records::OpnaSkraningartoflu(landnr, mhlnr); });
    forms::setOpener(forms::keys::frmNyRein_cmdSkrifaExcel, [] {
        // Looks for a window already loaded and makes none, so without an open table the command
        // does nothing.
        if (auto* w = forms::loadedInstance<frmNyRein>())
            w->cmdSkrifaExcelClick();
    });
    registerOwnershipParts();
    registerRegtableCommands();
    registerWorkbookReader();
}

} // namespace regtable

namespace records {

void OpnaSkraningartoflu(const QString& landnr, const QString& mhlnr)
{
    core::Reply svar(regtable::SaekjaReinarhaus, core::argText({landnr, mhlnr}), core::gRadafjoldi,
                     regtable::HausLesStaerd);
    // Leaves before the window is asked for, so after a refused request a table already open stays
    // untouched.
    if (!svar.ok())
        return;
    // A missing row leaves the header's fields empty.
    const core::ReplyRow haus(svar.next() ? svar.row().line() : QString());
    // A row short of the header's fields carries no name number: its first
    // field is never asked about as one.
    const QString heitisnr =
        haus.fieldCount() >= regtable::HausSvid && core::digitsValue(haus.text(1), regtable::HaestaHeitisnr) >= 0
            ? haus.text(1)
            : QString();
    // Getting the window may be what loads it, and the loading can end the program when the stage
    // list is missing; hence the check before load().
    auto& w = forms::instance<regtable::frmNyRein>();
    if (core::endRequested())
        return;
    // The key is the number the caller gave, while the number shown comes from the chosen property
    // in gValinLandeign, which must therefore already belong to the same property.
    w.load({.lykill = landnr,
            .landnr = gValinLandeign.BirtLandnr,
            .mhlnr = mhlnr,
            .heitisnr = heitisnr,
            .heiti = haus.text(2) + u' ' + haus.text(3),
            .sveit = haus.text(4),
            .dags = haus.text(5)});
}

} // namespace records
