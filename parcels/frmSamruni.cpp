/*
 * Collects the parcels of a merge in a grid, lets one of them keep its land number, has the server
 * merge them and opens the parcel editor on the outcome. Rows come from a stored request, from the
 * editor's own parcel or from the user. The kept row is remembered by its tick in the grid, which
 * haldaRod reads back whenever it is needed. Confirmation checks the rows, takes removed entries
 * out of the stored request, sends the merge and then fills the editor. Building officers take the
 * same road with fewer checks, and their rows are registered as a request as well.
 */
#include "parcels/frmSamruni.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/replycodes.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/localmenu.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "parcels/takeover.h"
#include "records/recordvars.h"
#include "search/frmLeit.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace parcels {

int gbInnslattur = 0;

namespace {

constexpr int SamrunaLesStaerd = 256;
constexpr int VillaLesStaerd = 80;
// The one failed status of SameinaLandeignir that ends the confirmation with this window still
// open. After other failures the message is shown and the confirmation goes on.
constexpr int Hafnad = 99;

// This text warns that properties must be moved off the plots to be deleted, which
// cmdStadfestaClick enforces. Building officers are let past those checks, so load swaps in the
// other text for them.
const QString Upplysingar = QStringLiteral("Þær landeignir sem ekki á að halda verða merktar til eyðingar. "
                                           "Ath að eignir sem eru á lóðum sem á að eyða "
                                           "þurfa að flytjast eða eyðast áður en þessi aðgerð er framkvæmd.  "
                                           "Til að fá nýja línu ýtið á píla niður eða "
                                           "tab út línuna.");
const QString UpplysingarByggfulltr = QStringLiteral(
    "Þær landeignir sem ekki á að halda verða merktar til eyðingar. Taka verður afstöðu til þess hvort "
    "fasteignirnar á hinni sameinuðu lóð eigi að sameinast eða ekki.  Til að fá nýja línu ýtið á píla niður "
    "eða "
    "tab út línuna.");

// The entries stand in the order of the enum Dalkur, which counts from 1: the first entry is
// colHalda and the eighth colFasteignir. A column added or moved here must move there too. The
// three hidden columns carry colEignir, colLykill and colFasteignir, which the confirmation reads
// although the user does not see them.
const grid::GridColumn Dalkar[] = {
    // The retain mark's header whole; the name gives the room.
    {.header = QStringLiteral("Stendur eftir"), .width = 10, .kind = grid::SpreadGrid::CellTypeCheckBox},
    {.header = QStringLiteral("Lnr"), .width = 9, .maxLength = 7},
    {.header = QStringLiteral("Heiti"), .width = 19},
    {.header = QStringLiteral("Stærð"),
     .width = 10,
     .kind = grid::SpreadGrid::CellTypeFloat,
     .min = -99999999.99,
     .max = 99999999.99,
     .decimals = 2},
    {.header = QStringLiteral("Eining"),
     .width = 7,
     .kind = grid::SpreadGrid::CellTypeComboBox,
     .comboItems = QStringLiteral("m²\tha")},
    {.header = QString(), .hidden = true},
    {.header = QStringLiteral("lnr"), .hidden = true},
    {.header = QString(), .hidden = true},
};

// Reads a number written with "." between thousands and "," before decimals. The points must go
// before the comma becomes a point, or the decimal mark would be lost: "1.234,50" becomes
// "1234,50", then "1234.50", and gives 1234.5. Blank or unreadable text gives 0.
double tala(const QString& texti)
{
    return QString(texti).trimmed().replace(u'.', QString()).replace(u',', u'.').toDouble();
}

} // namespace

void registerMerge()
{
    // The window is looked up at each call and not held, so the getter outlives any one merge
    // window. It answers nullptr while none is loaded, and a caller must allow for that.
    setMergeGrid([]() -> grid::SpreadGrid* {
        frmSamruni* s = forms::loadedInstance<frmSamruni>();
        return s ? s->sprSamruni : nullptr;
    });
}

frmSamruni::frmSamruni(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmSamruni"),
                           .caption = QStringLiteral("Samruni landeigna"),
                           .widthTwips = 9030,
                           .heightTwips = 4785,
                           .fixedSize = true,
                           .unloadOnClose = true,
                           .centreOnLoad = true});
    // Runs last: it needs the controls from buildLayout, and its window title must replace the
    // caption that setUpForm was given.
    load();
}

frmSamruni::~frmSamruni() = default;

void frmSamruni::buildLayout()
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"),
                                   QStringLiteral("Veljið þær landeignir sem sameina á"));
    sprSamruni = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprSamruni"));
    grid::setUpGrid(*sprSamruni, Dalkar);
    // Row 1 is there from the start, so setjaFyrstuLinu and the unit set below can write to it
    // without making the grid larger.
    sprSamruni->setMaxRows(1);
    sprSamruni->setDisplayRowHeaders(false);
    sprSamruni->SetText(colEining, 1, QStringLiteral("m²"));
    // Key presses go to the grid while it has the focus, so Ctrl+D and Ctrl+H are caught by a
    // filter on it and not by a key handler of the dialog.
    sprSamruni->installEventFilter(this);
    connect(sprSamruni, &grid::SpreadGrid::ButtonClicked, this, &frmSamruni::buttonClicked);
    connect(sprSamruni, &grid::SpreadGrid::RightClick, this, &frmSamruni::rightClick);
    connect(sprSamruni, &grid::SpreadGrid::Advance, this, &frmSamruni::advance);

    cmdBaetavid = forms::commandButton(this, QStringLiteral("cmdBaetavid"), QStringLiteral("Velja fleiri"),
                                      QStringLiteral("Velja þær lóðir sem á að sameigna"));
    ChkSameinafasteignir = forms::control<QCheckBox>(this, QStringLiteral("ChkSameinafasteignir"),
                                                    QStringLiteral("Allar fasteignir munu sameinast"));
    ChkSameinafasteignir->setToolTip(
        QStringLiteral("Hakaðu við hér ef allar fasteignirnar eiga að sameinast"));
    ChkSameinafasteignir->setEnabled(false);
    lbinfo = forms::control<QLabel>(this, QStringLiteral("lbinfo"), Upplysingar);
    lbinfo->setWordWrap(true);
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"),
                                       QStringLiteral("Stofnar lóðir og heiti"));
    cmdTilbaka = forms::commandButton(this, QStringLiteral("cmdTilbaka"), QStringLiteral("Til &baka"));
    static const forms::MenuItem Valmynd[] = {{"mnuHaldanumeri", "Halda landnúmeri"}};
    mnuHalda = forms::buildMenu(this, "mnuHalda", QStringLiteral("Halda land"), Valmynd);
    mnuHaldanumeri = forms::menuItem(mnuHalda, "mnuHaldanumeri");

    connect(cmdBaetavid, &QPushButton::clicked, this, &frmSamruni::cmdBaetavidClick);
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmSamruni::cmdStadfestaClick);
    connect(cmdTilbaka, &QPushButton::clicked, this, [this] { forms::unloadWindow(this); });
    // Esc goes back as "Til baka" does.
    forms::setCancelButton(this, cmdTilbaka);
    connect(mnuHaldanumeri, &QAction::triggered, this, &frmSamruni::mnuHaldanumeriClick);

    auto* nedst = new QHBoxLayout;
    nedst->addWidget(ChkSameinafasteignir);
    nedst->addStretch(1);
    nedst->addWidget(cmdStadfesta);
    nedst->addWidget(cmdTilbaka);
    auto* efst = new QHBoxLayout;
    efst->addWidget(Label1, 1);
    efst->addWidget(cmdBaetavid);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(efst);
    allt->addWidget(sprSamruni, 1);
    allt->addWidget(lbinfo);
    allt->addLayout(nedst);
}

// Turns the window into a request for a merge when building officers use it; for others it stays
// as buildLayout left it, with the check box disabled.
void frmSamruni::load()
{
    if (!core::gbByggingarfulltruar)
        return;
    setWindowTitle(QStringLiteral("Beiðni um samruna landeigna"));
    ChkSameinafasteignir->setEnabled(true);
    lbinfo->setText(UpplysingarByggfulltr);
}

// --- The stored request ---------------------------------------------------------------------

bool frmSamruni::SaekjaSamruna(const QString& landnr)
{
    core::SkrifaLogg(QStringLiteral("sækja samruna"));
    // The new list is put in place before the reply is known, so after a failed read it is empty
    // rather than left over from an earlier request, and takaTil finds nothing to take out.
    gsamrunicol = std::make_unique<ListaSafn>();
    core::Reply svar(LesaSamruna, core::argText({landnr}), core::gRadafjoldi, SamrunaLesStaerd);
    // A record not found only means that no request is stored for this number, so it gives false
    // without a message. Other failures are told to the user first.
    if (!svar.ok()) {
        if (svar.status() != core::FaerslaFannstEkki)
            forms::iMsgBox(QStringLiteral("Gat ekki sótt gögn!"), forms::vbOKOnly, QStringLiteral("Villa"));
        return false;
    }
    int i = 0;
    for (const core::ReplyRow& r : svar.until(QStringLiteral("&&&"))) {
        if (r.line().isEmpty())
            break;
        ++i;
        if (sprSamruni->MaxRows() < i)
            sprSamruni->setMaxRows(i);
        // Fields 2 to 8 of the reply have the same numbers as the grid columns they fill, so
        // renumbering Dalkur also changes which field is read. Field 1 is the kept mark and field
        // 9 the check box; both are handled apart.
        for (int c = colLnr; c <= colFasteignir; ++c)
            sprSamruni->SetText(c, i, r.text(c));
        sprSamruni->setRow(i);
        sprSamruni->setCol(colHalda);
        sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
        // A row stored as kept is kept: its tick and its colour.
        if (core::leadingNumber(r.text(1)) > 0)
            merkja(i, true);
        // The entry remembers what was stored, whatever happens to the row afterwards. takaTil
        // compares these keys with the grid to find the rows the user has removed.
        auto faersla = std::make_unique<clsListi>();
        faersla->Gildi = r.text(1);
        faersla->key = r.text(colLykill);
        gsamrunicol->Add(std::move(faersla), u'K' + r.text(colLykill));
        // The check box belongs to the whole request but comes with each row, so the last row read
        // decides it.
        ChkSameinafasteignir->setChecked(r.text(9) == QLatin1String("1"));
    }
    return i > 0;
}

// --- Rows -----------------------------------------------------------------------------------

void frmSamruni::cmdBaetavidClick()
{
    // No result is taken from the chooser here. It reaches the grid through the getter that
    // registerMerge hands over.
    search::frmLeit2 leit(this);
    forms::execModal(leit);
}

void frmSamruni::advance(bool next)
{
    // A row is added only when the user moves forward out of the last one and that row has a land
    // number. An empty last row therefore stops the grid from growing with every Tab or arrow
    // down.
    const int rod = sprSamruni->ActiveRow();
    if (!next || rod != sprSamruni->MaxRows() || sprSamruni->GetText(colLnr, rod).trimmed().isEmpty())
        return;
    sprSamruni->setMaxRows(rod + 1);
    sprSamruni->setRow(rod + 1);
    sprSamruni->setCol(colLnr);
    sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
}

void frmSamruni::eydaLinu()
{
    const int rod = std::max(sprSamruni->ActiveRow(), 1);
    if (forms::iMsgBox(QStringLiteral("Viltu eyða þessari línu (lnr ") + sprSamruni->GetText(colLnr, rod) +
                           u')',
                       forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    // Deleting touches only the grid. A stored entry whose row is gone is taken out on the server
    // later, by takaTil at confirmation.
    if (sprSamruni->MaxRows() > 1) {
        // The rows below move up; the grid has one row less.
        sprSamruni->DeleteRow(rod);
    } else {
        // The last row is emptied instead of deleted, because the grid keeps at least one row to
        // type in. merkja then clears the tick and the red colour that a kept row would leave
        // behind.
        for (int c = colHalda; c <= colFasteignir; ++c)
            sprSamruni->SetText(c, 1, QString());
        merkja(1, false);
    }
}

bool frmSamruni::eventFilter(QObject* watched, QEvent* event)
{
    // The modifiers must be Ctrl alone, so Ctrl+Shift+D passes through. Returning true keeps the
    // grid from handling the same key.
    if (watched == sprSamruni && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_D) {
            eydaLinu();
            return true;
        }
        if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_H) {
            // The name cell keeps what the user typed.
            const int rod = sprSamruni->ActiveRow();
            const bool heiti = sprSamruni->ActiveCol() == colHeiti;
            const QString texti = heiti ? sprSamruni->GetText(colHeiti, rod) : QString();
            mnuHaldanumeriClick();
            if (heiti)
                sprSamruni->SetText(colHeiti, rod, texti);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- The kept number ------------------------------------------------------------------------

QList<frmSamruni::Lina> frmSamruni::linur() const
{
    QList<Lina> result;
    for (int r = 1; r <= sprSamruni->MaxRows(); ++r)
        result.push_back({.lnr = sprSamruni->GetText(colLnr, r),
                          .heiti = sprSamruni->GetText(colHeiti, r),
                          .staerd = sprSamruni->GetText(colStaerd, r),
                          .eining = sprSamruni->GetText(colEining, r),
                          .eignir = sprSamruni->GetText(colEignir, r),
                          .lykill = sprSamruni->GetText(colLykill, r),
                          .fasteignir = sprSamruni->GetText(colFasteignir, r)});
    return result;
}

QStringList frmSamruni::lyklar() const
{
    QStringList result;
    for (int r = 1; r <= sprSamruni->MaxRows(); ++r)
        if (const QString k = sprSamruni->GetText(colLykill, r).trimmed(); !k.isEmpty())
            result << k;
    return result;
}

void frmSamruni::setjaFyrstuLinu(const Lina& lina)
{
    // colHalda is left alone: the parcel the merge starts from is not thereby the one that keeps
    // its number.
    grid::SpreadGrid& g = *sprSamruni;
    g.SetText(colLnr, 1, lina.lnr);
    g.SetText(colHeiti, 1, lina.heiti);
    g.SetText(colStaerd, 1, lina.staerd);
    g.SetText(colEining, 1, lina.eining);
    g.SetText(colEignir, 1, lina.eignir);
    g.SetText(colLykill, 1, lina.lykill);
    g.SetText(colFasteignir, 1, lina.fasteignir);
}

int frmSamruni::haldaRod() const
{
    // Should several rows be ticked, the topmost counts. mnuHaldanumeriClick keeps it to one by
    // clearing the old row before it marks the new one.
    for (int r = 1; r <= sprSamruni->MaxRows(); ++r)
        if (sprSamruni->GetText(colHalda, r) == QLatin1String("1"))
            return r;
    return 0;
}

void frmSamruni::merkja(int rod, bool halda)
{
    // Setting the tick from code must not run the retain choice again, so buttonClicked is held
    // off meanwhile. The old value is put back rather than false, since merkja also runs inside
    // buttonClicked, which needs the flag to stay set until it ends.
    const bool smellur = m_iSmelli;
    m_iSmelli = true;
    sprSamruni->setRow(rod);
    sprSamruni->setCol(colLnr);
    sprSamruni->setForeColor(grid::QBColor(halda ? grid::palette::LightRed : grid::palette::Black));
    sprSamruni->setCellValue(rod, colHalda, halda ? QStringLiteral("1") : QStringLiteral("0"));
    m_iSmelli = smellur;
}

void frmSamruni::buttonClicked(int col, int row)
{
    if (m_iSmelli || col != colHalda || row < 1)
        return;
    m_iSmelli = true;
    // The box took the click already; the retain choice, which may ask
    // first, decides the tick from the row kept until now.
    const bool merkt = sprSamruni->GetText(colHalda, row) == QLatin1String("1");
    // Without this step haldaRod would already see the new tick. With row 3 kept and row 1 clicked
    // it would find row 1, and the user would be asked to give up row 1 instead of exchanging row
    // 3 for it.
    sprSamruni->setCellValue(row, colHalda, merkt ? QStringLiteral("0") : QStringLiteral("1"));
    sprSamruni->setRow(row);
    sprSamruni->setCol(col);
    sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
    mnuHaldanumeriClick();
    m_iSmelli = false;
}

void frmSamruni::rightClick(int col, int row, const QPoint& pos)
{
    // Headers have column or row numbers below 1 and get no menu.
    if (col < 1 || row < 1)
        return;
    sprSamruni->setRow(row);
    sprSamruni->setCol(colLnr);
    // The menu's action works on the active row, so the row clicked must become active before the
    // menu opens; its land number is put in the menu text for the same reason.
    sprSamruni->setAction(grid::SpreadGrid::ActionActiveCell);
    mnuHaldanumeri->setText(QStringLiteral("Halda landeignanúmeri ") + sprSamruni->GetText(colLnr, row));
    mnuHalda->popup(pos);
}

void frmSamruni::mnuHaldanumeriClick()
{
    // The message boxes below run their own event loop, so a second call could arrive while a
    // question is open. It is dropped.
    if (m_iVali)
        return;
    m_iVali = true;
    // Three cases follow. The active row is already kept: ask whether to give it up. Another row
    // is kept: ask whether to exchange them. No row is kept: mark this one without asking. Both
    // questions have "Nei" as the default button, so Enter changes nothing.
    const int rod = std::max(sprSamruni->ActiveRow(), 1);
    const QString nytt = sprSamruni->GetText(colLnr, rod);
    const int haldid = haldaRod();
    if (haldid == rod) {
        // "Já" gives up the number kept: Enter keeps it.
        if (forms::iMsgBox(QStringLiteral("Hætta við að halda landeignanúmeri ") +
                              sprSamruni->GetText(colLnr, haldid),
                          forms::vbYesNo + forms::vbDefaultButton2) == forms::vbYes)
            merkja(haldid, false);
        else
            merkja(haldid, true);
    } else if (haldid > 0) {
        if (forms::iMsgBox(QStringLiteral("Hætta við að halda landeignanúmeri ") +
                              sprSamruni->GetText(colLnr, haldid) + QStringLiteral(" og setja ") + nytt +
                              QStringLiteral(" í staðinn"),
                          forms::vbYesNo + forms::vbDefaultButton2) == forms::vbYes) {
            merkja(haldid, false);
            merkja(rod, true);
        } else {
            merkja(rod, false);
        }
    } else {
        merkja(rod, true);
    }
    m_iVali = false;
}

// --- Confirmation ---------------------------------------------------------------------------

bool frmSamruni::takaTil()
{
    // Without a stored request there is nothing to take out, and that counts as success.
    if (!gsamrunicol)
        return true;
    // Every stored entry still in the grid stays; the others are taken out.
    for (int r = 1; r <= sprSamruni->MaxRows(); ++r)
        if (clsListi* f = gsamrunicol->Item(u'K' + sprSamruni->GetText(colLykill, r).trimmed()))
            f->Stadfest = true;
    // With 11, 12 and 13 stored and rows left for 11 and 13, only 12 is sent, with "2" as its last
    // field. The first refusal stops the loop and the confirmation, but entries sent before it are
    // not sent back.
    for (int i = 1; i <= gsamrunicol->count(); ++i) {
        const clsListi* f = gsamrunicol->Item(i);
        if (f->Stadfest)
            continue;
        if (core::KallaABeidni(VistaSamruna, core::argText({f->key, "0", "0", "2"}), 1) != 0) {
            forms::iMsgBox(QStringLiteral("Tókst ekki að taka til í samruna"), forms::vbCritical);
            return false;
        }
    }
    return true;
}

bool frmSamruni::skraSamruna(const QString& halda)
{
    // Sends one request for each row with a key: the kept key (empty when none is kept), the row's
    // key, the check box and a mark for the first grid row. Keeping 100 out of 100 and 200 with
    // the box ticked sends "100;100;1;1" and then "100;200;1;0".
    for (int r = 1; r <= sprSamruni->MaxRows(); ++r) {
        const QString lykill = sprSamruni->GetText(colLykill, r).trimmed();
        if (lykill.isEmpty())
            continue;
        // The last field has no ";" after it.
        const QString texti = core::argText({halda, lykill, ChkSameinafasteignir->isChecked() ? 1 : 0}) +
                              (r == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        if (core::KallaABeidni(VistaSamruna, texti, 1) != 0) {
            forms::iMsgBox(QStringLiteral("Tókst ekki að skrá samruna"), forms::vbCritical);
            return false;
        }
    }
    return true;
}

void frmSamruni::cmdStadfestaClick()
{
    const int haldid = haldaRod();
    int fjoldi = 0;
    QString listi;
    QStringList athugasemd;
    for (int r = 1; r <= sprSamruni->MaxRows(); ++r) {
        const QString lykill = sprSamruni->GetText(colLykill, r).trimmed();
        if (lykill.isEmpty())
            continue;
        ++fjoldi;
        // Each key is followed by "#", the last one too: parcels 100 and 200 give "100#200#".
        listi += lykill + u'#';
        // When no number is kept haldid is 0, which matches no row, so every parcel counts as one
        // to be deleted.
        const bool eyda = r != haldid;
        if (eyda)
            athugasemd << u'L' + lykill;
        const QString lnr = sprSamruni->GetText(colLnr, r);
        // The text is compared with "0" and not read as a number, so a blank count also stops the
        // merge for a parcel to be deleted. The kept parcel may have properties.
        if (sprSamruni->GetText(colEignir, r).trimmed() != QLatin1String("0") && eyda &&
            !core::gbByggingarfulltruar) {
            forms::iMsgBox(QStringLiteral("Eignir verður að flytja af landeign ") + lnr +
                              QStringLiteral(" sem á að eyða áður en þessi aðgerð er keyrð"),
                          forms::vbCritical);
            return;
        }
        const QString fasteignir = sprSamruni->GetText(colFasteignir, r).trimmed();
        if (fasteignir != QLatin1String("0")) {
            core::SkrifaLogg(QStringLiteral("gildi í dálk 8 ") + fasteignir);
            if (eyda && !core::gbByggingarfulltruar) {
                forms::iMsgBox(QStringLiteral("Fasteignir verður að sameina/eyða af landeign ") + lnr +
                                  QStringLiteral(" sem á að eyða áður en þessi aðgerð er keyrð"),
                              forms::vbCritical);
                return;
            }
        }
    }
    // Fewer than two parcels are no merge.
    if (sprSamruni->MaxRows() == 1 || fjoldi < 2) {
        forms::iMsgBox(QStringLiteral("Aðeins ein lóð. Samruni ekki framkvæmdur"), forms::vbInformation);
        return;
    }
    const QString halda = haldid > 0 ? sprSamruni->GetText(colLykill, haldid).trimmed() : QString();
    // The order matters: the stored request is tidied first, then the key list is written, and the
    // merge request follows with an empty argument text. If either of the first two fails, the
    // window stays open and no merge is sent.
    if (!takaTil() || !core::skrifalangan(listi))
        return;
    // The merge begins no transaction: a refused merge rolls back one that
    // another road left open, before the refusal is told.
    core::JoinedTransaction opin;
    core::Reply svar(SameinaLandeignir, QString(), 0, VillaLesStaerd);
    core::SkrifaLogg(QStringLiteral("staðfesta athsamruna b=") + QString::number(svar.status()));
    if (!svar.ok()) {
        QString rod;
        // The server's text is read before the rollback, and the rollback comes before the message
        // box, so no transaction stays open while the user reads.
        core::LesaSvar(rod, VillaLesStaerd);
        opin.rollback();
        const QString villa =
            QStringLiteral("Villa: ") + rod + QStringLiteral(" (") + QString::number(svar.status()) + u')';
        core::SetjaSkilabod(villa);
        forms::iMsgBox(villa, forms::vbOKOnly);
        if (svar.status() == Hafnad)
            return;
    }
    if (core::gbByggingarfulltruar) {
        if (!skraSamruna(halda))
            return;
        // The note is sent only when a number is kept, since it names the parcel the properties go
        // to. Keeping 100 out of 100, 200 and 300 gives "Fasteignir af L200,L300 sameinast á
        // L100". Its outcome is not checked, so a failed note does not stop the handover.
        if (haldid > 0 && ChkSameinafasteignir->isChecked())
            core::KallaABeidni(SkraAthugasemd,
                               core::argText({halda, core::gNotandanumer,
                                              QStringLiteral("Fasteignir af ") + athugasemd.join(u',') +
                                                  QStringLiteral(" sameinast á L") + halda,
                                              "0"}),
                               1);
    }

    gbInnslattur = -1;
    hide();
    frmStofn2& w = forms::instance<frmStofn2>();
    gTengdurGluggi = &w;
    // A kept number opens the existing parcel in the editor; otherwise the editor is shown with a
    // new parcel.
    if (haldid > 0) {
        records::gValinLandeign.Landnr = halda;
        OpnaLandeign(halda, OpnunEftirSamruna);
        w.record->synaSkiptingu(false);
    } else {
        w.syna();
        w.nyLandeign(QStringLiteral("0"));
    }

    double summa = 0;
    // The sum ends at the first row without a land number, while a row that only lacks its size is
    // skipped. Areas are added in square metres, one hectare being 10000 of them.
    for (int r = 1; r <= sprSamruni->MaxRows() && !sprSamruni->GetText(colLnr, r).trimmed().isEmpty(); ++r) {
        const QString staerd = sprSamruni->GetText(colStaerd, r);
        if (staerd.trimmed().isEmpty())
            continue;
        summa += tala(staerd) * (sprSamruni->GetText(colEining, r) == QLatin1String("ha") ? 10000 : 1);
    }
    // The unit is the editor's own, which is why the area is worked out after the parcel is
    // opened. 1,5 ha and 2.500 m² add up to 17500, shown as 17500 in square metres or 1,75 in
    // hectares.
    if (w.record->erHektarar())
        summa /= 10000;
    // Fifteen significant digits hide the rounding noise of the sum and leave no trailing zeros.
    // The decimal point becomes the comma that tala and the editor's field use.
    const QString samtals = QString::number(summa, 'g', 15).replace(u'.', u',');
    if (core::gbByggingarfulltruar)
        gStaerdLodar = samtals;
    else
        w.record->setFlatarmal(samtals);
    w.record->setSveitarfelagslykill(sveitarfelag);
    w.BuidAdVista = false;
    w.Samruni = true;
    w.Halda = haldid > 0;
    core::gSkrifheimild = 1;
    // The list has done its work. With it gone, takaTil does nothing until a request is read
    // again.
    gsamrunicol.reset();
}

} // namespace parcels
