/*
 * Dialog that lists, searches, creates, changes and deletes the street designators of one
 * settlement. Picking a grid row copies its cells into the fields and asks the server for the
 * present address count and the explanation. Saving sends the fields, takes the identifier from
 * the reply, stores the explanation and refills the grid. The requests are built from sveit and
 * Byggd, which must be set before the dialog loads. While the code itself moves the active cell,
 * m_faersla is raised so that the move does not reload the fields.
 */
#include "search/frmGotur.h"

#include "core/errortexts.h"
#include "core/replycodes.h"
#include "forms/formframe.h"
#include "grid/gridroutines.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/twips.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroom.h"
#include "forms/windowroutines.h"
#include "grid/columnfit.h"
#include "parcels/frmHeiti2.h"
#include "search/requests.h"
#include "core/runmodes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace search {

namespace {

// The design size; the window is never made smaller.
constexpr int BreiddTwips = 12045;
constexpr int HaedTwips = 9000;
// The width of the frame "Staðvísir" at the right edge: two fifths of the
// design width.
constexpr int RammiTwips = BreiddTwips * 2 / 5;

// Row read sizes.
constexpr int LesStaerdLista = 600;
constexpr int LesStaerdSkyringar = 400;
constexpr int LesStaerdSkraningar = 40;

// Longest texts of the fields.
constexpr int HeitiLengd = 100;
constexpr int VidskeytiLengd = 25;
constexpr int StyttheitiLengd = 20;
constexpr int SkyringLengd = 4000;
// A nominative this long or longer leaves no room for a Roman numeral in
// the short name.
constexpr int RumFyrirRomv = 20;


// Endir closes the designator lists and SkyringEndir the explanation. The longer mark begins with
// the shorter, so hladaLinu has to test for it first.
const QString Endir = QStringLiteral("&&&");
const QString SkyringEndir = QStringLiteral("&&&&");
// Stands in the identifier box until the server has given the designator a number.
const QString Nyr = QStringLiteral("0");

// A type's code is its position here. hladaLinu indexes the list with the grid's code and
// tegundarkodi reads the digits before the colon, so position and prefix must agree.
const QStringList Tegundir = {QStringLiteral("0: óskilgreint"), QStringLiteral("1: Götuheiti"),
                              QStringLiteral("2: Bæjarheiti"), QStringLiteral("3: Staðarheiti")};
constexpr int Gotuheiti = 1;
constexpr int Stadarheiti = 3;

// The key codes, in the window's own numbering, that the Roman numeral box
// tells apart. Digits (48-57), the blank (32) and the letters (65-90) keep
// the codes Qt gives them.
enum GamallLykill {
    LykillBakk = 8,
    LykillShift = 16,
    LykillEnd = 35,
    LykillHome = 36,
    LykillVinstri = 37,
    LykillHaegri = 39,
    LykillTalnabord = 96, // the numeric pad's 0; its keys are 96-105
    LykillAnnar = 255,    // any other key: its character stays
};

int gamallLykilkodi(const QKeyEvent& e)
{
    const int k = e.key();
    // The two sets of digit keys get different codes: 7 on the main keyboard stays 55, while 7 on
    // the numeric pad becomes 96 + 7 = 103.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? LykillTalnabord + (k - Qt::Key_0) : k;
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || k == Qt::Key_Space)
        return k;
    switch (k) {
    case Qt::Key_Backspace:
        return LykillBakk;
    case Qt::Key_Shift:
        return LykillShift;
    case Qt::Key_End:
        return LykillEnd;
    case Qt::Key_Home:
        return LykillHome;
    case Qt::Key_Left:
        return LykillVinstri;
    case Qt::Key_Right:
        return LykillHaegri;
    default:
        return LykillAnnar;
    }
}

// Whether releasing the key takes its character out of the Roman numeral:
// digits of the main keyboard, the blank and letters that are no numeral.
bool fjarlaegirStaf(int kodi)
{
    // Shift, Home and End also lie below 'A' and would pass as removable, but romverskt returns
    // before it asks about them.
    if (kodi < 'A')
        return kodi != LykillBakk && kodi != LykillVinstri && kodi != LykillHaegri;
    // B (66) is taken out and C (67) stays. Codes above 'Z', which are the numeric pad and
    // LykillAnnar, take nothing out.
    if (kodi <= 'Z')
        return !QStringView(u"CDILMVX").contains(QChar(kodi));
    return false;
}

QLineEdit* svid(QWidget* parent, const QString& name, int lengd = 0)
{
    auto* f = forms::control<QLineEdit>(parent, name);
    if (lengd > 0)
        f->setMaxLength(lengd);
    return f;
}

// A box the user reads but does not type in.
QLineEdit* synaSvid(QWidget* parent, const QString& name, Qt::Alignment jofnun = Qt::AlignLeft)
{
    auto* f = svid(parent, name);
    f->setEnabled(false);
    f->setAlignment(jofnun | Qt::AlignVCenter);
    return f;
}

// One "label + field" row of a grid layout.
QLabel* lina(QGridLayout* g, int r, const QString& texti, QWidget* w, int span = 1)
{
    auto* l = new QLabel(texti, w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, r, 0);
    g->addWidget(w, r, 1, 1, span);
    return l;
}

// Which row of the grid holds the designator; 0 when none does.
int linaAudkennis(const grid::SpreadGrid& grid, const QString& audkenni)
{
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if (grid.GetText(frmGotur::dAudkenni, r).trimmed() == audkenni)
            return r;
    return 0;
}

// A field of the save request: a ";" typed into it must not shift the
// fields after it. The box shows what was sent.
QString oruggt(QLineEdit* f)
{
    const QString texti = core::SkiptaUtSemikommum(f->text());
    if (texti != f->text()) {
        // Without the block, a change to txtHeitinf would run nefnifallBreytt and overwrite the
        // short name while the request is being put together.
        const QSignalBlocker blocker(f);
        f->setText(texti);
    }
    return texti;
}

} // namespace

// The widths are the least each column takes: the grid widens a column
// for its heading and the names it lists.
grid::GridColumns frmGotur::goturdalkar()
{
    // `field` is the position in the server's reply, not the column: the type is column 9 but
    // field 3. Cells are read elsewhere through the d... column constants, so those must follow
    // the order here.
    static const grid::GridColumn columns[] = {
        {.header = QStringLiteral("Auðkenni"),
         .width = 7,
         .field = 2,
         .locked = true,
         .align = grid::SpreadGrid::TypeHAlignRight},
        {.header = QStringLiteral("Heiti"), .width = 12, .field = 4, .locked = true},
        {.header = QStringLiteral("rómv"), .width = 5, .field = 5, .locked = true},
        {.header = QStringLiteral("viðskeyti"), .width = 8, .field = 6, .locked = true},
        {.header = QStringLiteral("Stf"),
         .width = 4,
         .field = 7,
         .locked = true,
         .align = grid::SpreadGrid::TypeHAlignRight},
        {.header = QStringLiteral("Þolfall"), .width = 9, .field = 8, .locked = true},
        {.header = QStringLiteral("Þágufall"), .width = 9, .field = 9, .locked = true},
        {.header = QStringLiteral("Eignafall"), .width = 9, .field = 10, .locked = true},
        {.header = QStringLiteral("Tegund"),
         .width = 6,
         .field = 3,
         .locked = true,
         .align = grid::SpreadGrid::TypeHAlignRight},
        {.header = QStringLiteral("Styttheiti"), .width = 8, .field = 11, .locked = true},
    };
    return columns;
}

void frmGotur::synaSvaedi(const QString& sveitarfelag, const QString& hverfi)
{
    // The district text is more than display, as cmdStadfestaClick sends it with the save.
    // SaekjaStadvisa replaces it with field 1 of the first row whenever the list has one.
    txtSveitarfelag->setText(sveitarfelag);
    txtHverfi->setText(hverfi);
}

frmGotur::frmGotur(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    // Before the close that the cancel button makes: the parcel name dialog
    // picks the designator saved here when it reloads its street list.
    connect(Command1, &QPushButton::clicked, this, [this] {
        // There is nothing to pass on when another window opened this one or Gata holds no saved
        // identifier. The parcel name dialog may also have been unloaded, hence the null check
        // below.
        if (KalladFra != QLatin1String("frmHeiti2") || Gata.isEmpty() || Gata == QLatin1String("0"))
            return;
        if (parcels::frmHeiti2* heiti = forms::loadedInstance<parcels::frmHeiti2>())
            heiti->veljaGotuVidLestur(Gata);
    });
    forms::setUpForm(this, {.name = QStringLiteral("frmGotur"),
                           .caption = QStringLiteral("Skráning staðvísis"),
                           .widthTwips = BreiddTwips,
                           .heightTwips = HaedTwips,
                           .cancel = Command1,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .load = [this] { opna(); }});
    // Below the design size the layout would crowd the fields; the window
    // keeps it as its least.
    setMinimumSize(forms::twipsToPixelsX(BreiddTwips, this), forms::twipsToPixelsY(HaedTwips, this));

    connect(txtHeitinf, &QLineEdit::textChanged, this, &frmGotur::nefnifallBreytt);
    connect(cboTegund, &QComboBox::currentTextChanged, this, &frmGotur::stillaSkipanir);
    // Users cannot type in the identifier and count boxes, but the code changes them. Listening to
    // them keeps the delete button in step wherever they are set.
    connect(txtgotunumer, &QLineEdit::textChanged, this, &frmGotur::stillaSkipanir);
    connect(txtFjoldistadfanga, &QLineEdit::textChanged, this, &frmGotur::stillaSkipanir);
    connect(fplysing, &QPlainTextEdit::textChanged, this, [this] {
        if (fplysing->toPlainText().size() <= SkyringLengd)
            return;
        // The box has no length limit of its own, so longer text is cut after the change. The
        // block keeps the cut from calling this handler again, and the cursor is moved because
        // setPlainText leaves it at the start.
        const QSignalBlocker blocker(fplysing);
        fplysing->setPlainText(fplysing->toPlainText().left(SkyringLengd));
        fplysing->moveCursor(QTextCursor::End);
    });
    // Also reloads the row that is already active, for which LeaveCell loads nothing.
    connect(sprgotur, &grid::SpreadGrid::DblClick, this, [this](int, int row) {
        if (row >= 1)
            hladaLinu(row);
    });
    connect(sprgotur, &grid::SpreadGrid::LeaveCell, this, [this](int, int row, int, int newRow, bool&) {
        // Loads only when the active cell goes to another row of a visible window, and not when
        // the code moves it. Moves within a row keep what has been typed in the fields.
        if (!m_faersla && isVisible() && newRow >= 1 && newRow != row)
            hladaLinu(newRow);
    });
    connect(cmdnygata, &QPushButton::clicked, this, &frmGotur::cmdnygataClick);
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmGotur::cmdStadfestaClick);
    connect(cmdEyda, &QPushButton::clicked, this, &frmGotur::cmdEydaClick);
    Text1->installEventFilter(this);
    txtromvnr->installEventFilter(this);
    // buildLayout filled the boxes before the signals were connected, so the first state has to be
    // set by hand.
    stillaSkipanir();
}

void frmGotur::buildLayout()
{
    frHverfi = forms::control<QGroupBox>(this, QStringLiteral("frHverfi"), QStringLiteral("Hverfi"));
    txtSveitarfelag = synaSvid(frHverfi, QStringLiteral("txtSveitarfelag"));
    txtHverfi = synaSvid(frHverfi, QStringLiteral("txtHverfi"));
    Text1 = svid(this, QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Sláðu inn texta til að staðsetja þig í lista yfir staðvísa"));
    sprgotur = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprgotur"));
    grid::setUpGrid(*sprgotur, goturdalkar());
    sprgotur->setMaxRows(0);
    sprgotur->setShadowColor(core::bgrColour(core::gSkuggalitur));

    Frame2 = forms::control<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Staðvísir"));
    txtgotunumer = synaSvid(Frame2, QStringLiteral("txtgotunumer"), Qt::AlignRight);
    txtgotunumer->setText(Nyr);
    cmdnygata = forms::commandButton(Frame2, QStringLiteral("cmdnygata"), QStringLiteral("Skrá nýjan"),
                                    QStringLiteral("Hreinsar svið fyrir skráningu á nýjum staðvísir"));
    cboTegund = forms::control<QComboBox>(Frame2, QStringLiteral("cboTegund"));
    cboTegund->setEditable(true);
    cboTegund->addItems(Tegundir);
    // No entry is chosen, yet the text "0" already reads as the undefined type in tegundarkodi.
    cboTegund->setCurrentIndex(-1);
    cboTegund->setEditText(QStringLiteral("0"));
    txtHeitinf = svid(Frame2, QStringLiteral("txtHeitinf"), HeitiLengd);
    txtheititf = svid(Frame2, QStringLiteral("txtheititf"), HeitiLengd);
    txtheitigf = svid(Frame2, QStringLiteral("txtheitigf"), HeitiLengd);
    txtheitief = svid(Frame2, QStringLiteral("txtheitief"), HeitiLengd);
    txtromvnr = svid(Frame2, QStringLiteral("txtromvnr"), HeitiLengd);
    txtVidskeyti = svid(Frame2, QStringLiteral("txtVidskeyti"), VidskeytiLengd);
    txtStyttheiti = svid(Frame2, QStringLiteral("txtStyttheiti"), StyttheitiLengd);
    txtFjoldistadfanga = synaSvid(Frame2, QStringLiteral("txtFjoldistadfanga"), Qt::AlignRight);
    txtFjoldistadfanga->setText(QStringLiteral("0"));
    fplysing = forms::control<QPlainTextEdit>(Frame2, QStringLiteral("fplysing"));
    fplysing->setLineWrapMode(QPlainTextEdit::NoWrap);
    fplysing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fplysing->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdStadfesta = forms::commandButton(Frame2, QStringLiteral("cmdStadfesta"), QStringLiteral("Staðfesta"));
    cmdEyda = forms::commandButton(Frame2, QStringLiteral("cmdEyda"), QStringLiteral("Eyða"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"));

    auto* hverfi = new QHBoxLayout(frHverfi);
    hverfi->addWidget(new QLabel(QStringLiteral("Sveitarfélag"), frHverfi));
    hverfi->addWidget(txtSveitarfelag, 2);
    hverfi->addWidget(new QLabel(QStringLiteral("Hverfi"), frHverfi));
    hverfi->addWidget(txtHverfi, 1);

    auto* leit = new QHBoxLayout;
    leit->addWidget(new QLabel(QStringLiteral("Leit"), this));
    leit->addWidget(Text1, 1);

    auto* vinstri = new QVBoxLayout;
    vinstri->addWidget(frHverfi);
    vinstri->addLayout(leit);
    vinstri->addWidget(new QLabel(QStringLiteral("Staðvísar"), this));
    vinstri->addWidget(sprgotur, 1);

    auto* f = new QGridLayout(Frame2);
    lina(f, 0, QStringLiteral("Auðkenni"), txtgotunumer);
    f->addWidget(cmdnygata, 0, 2);
    lina(f, 1, QStringLiteral("Tegund"), cboTegund, 2);
    lina(f, 2, QStringLiteral("Nefnifall"), txtHeitinf, 2);
    lina(f, 3, QStringLiteral("Þolfall"), txtheititf, 2);
    lina(f, 4, QStringLiteral("Þágufall"), txtheitigf, 2);
    lina(f, 5, QStringLiteral("Eignarfall"), txtheitief, 2);
    Label10 = lina(f, 6, QStringLiteral("Rómv.númer"), txtromvnr, 2);
    Label10->setObjectName(QStringLiteral("Label10"));
    lina(f, 7, QStringLiteral("Viðskeyti"), txtVidskeyti, 2);
    lina(f, 8, QStringLiteral("Stytt heiti (nf) "), txtStyttheiti, 2);
    lina(f, 9, QStringLiteral("Fjöldi skráðra staðfanga"), txtFjoldistadfanga);
    f->addWidget(new QLabel(QStringLiteral("Skýring"), Frame2), 10, 0, 1, 3);
    f->addWidget(fplysing, 11, 0, 1, 3);
    f->setRowStretch(11, 1);
    f->setColumnStretch(1, 1);
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(cmdStadfesta);
    hnappar->addWidget(cmdEyda);
    f->addLayout(hnappar, 12, 0, 1, 3);

    auto* haegri = new QVBoxLayout;
    haegri->addWidget(Frame2, 1);
    haegri->addWidget(Command1, 0, Qt::AlignRight);

    // The frame keeps its width at the right edge; the grid takes the rest.
    Frame2->setFixedWidth(forms::twipsToPixelsX(RammiTwips, this));
    auto* allt = new QHBoxLayout(this);
    allt->addLayout(vinstri, 1);
    allt->addLayout(haegri, 0);
}

bool frmGotur::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release because the box has taken the typed character by then: leita needs the
    // full search text, and romverskt removes characters after the fact.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == Text1)
            leita();
        else if (watched == txtromvnr)
            romverskt(*static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

// --- Opening and loading ---------------------------------------------------------

void frmGotur::opna()
{
    const int fundin = SaekjaStadvisa();
    // A list of one row opens with the fields empty: the user picks it.
    if (sprgotur->MaxRows() > 1) {
        // Gata names the designator to open with; if the list lacks it, row 1 is taken. Moving the
        // active cell loads nothing, so the row is loaded by its own call.
        const int lina = fundin > 0 ? fundin : 1;
        setjaVirkaLinu(lina);
        hladaLinu(lina);
    }
    // Wider where the designators' columns need it to show whole, as far as
    // the screen has room; then over the main window again.
    if (forms::widenWindow(this, grid::widthForColumns(*sprgotur) - sprgotur->width()) > 0)
        forms::MidjaGlugga(this);
}

int frmGotur::SaekjaStadvisa()
{
    // Covers both the clearing and the refilling, so that active-cell changes on the way do not
    // reach hladaLinu. The earlier value comes back on the early return too.
    const QScopedValueRollback<bool> faersla(m_faersla, true);
    grid::HreinsaToflu(sprgotur);
    // The third argument sets the kind of answer: "0" here for the whole list, "1" with an
    // identifier in hladaLinu for a single designator.
    core::Reply svar(core::LesaStadvisa, core::argText({sveit, Byggd, "0"}), core::gRadafjoldi,
                     LesStaerdLista);
    if (!svar.ok()) {
        core::tellRequestFailure(core::failedRequestText(QStringLiteral("sækja staðvísa")),
                                 forms::vbInformation);
        return 0;
    }
    svar.until(Endir);
    int fundin = 0;
    // The first row whose field 2 equals Gata is remembered. Row 1 also supplies the district that
    // goes into the save request.
    grid::fillGrid(*sprgotur, goturdalkar(), svar, {.perRow = [&](int lina, const core::ReplyRow& rod) {
        if (lina == 1)
            txtHverfi->setText(rod.text(1));
        if (fundin == 0 && rod[2] == Gata)
            fundin = lina;
    }});
    // The grid always has an active cell, so that a click on it is no move
    // to another row.
    if (sprgotur->MaxRows() > 0)
        sprgotur->SetActiveCell(dAudkenni, std::min(sprgotur->ActiveRow(), sprgotur->MaxRows()));
    // Still 0 when Gata is not in the list. opna then takes row 1, and cmdStadfestaClick leaves
    // the active cell where the refill put it.
    return fundin;
}

void frmGotur::setjaVirkaLinu(int lina)
{
    const QScopedValueRollback<bool> faersla(m_faersla, true);
    sprgotur->SetActiveCell(dAudkenni, lina);
}

void frmGotur::hladaLinu(int lina)
{
    if (lina < 1)
        return;
    // Set even if the row proves empty. cmdStadfestaClick looks up the old name in this row.
    m_valinLina = lina;
    // After cmdEydaClick has deleted the last row, lina can lie past the end; it is then handled
    // like an empty row.
    const bool til = lina <= sprgotur->MaxRows();
    const QString audkenni = til ? sprgotur->GetText(dAudkenni, lina).trimmed() : QString();
    bool tala = false;
    const int tegund = til ? sprgotur->GetText(dTegund, lina).trimmed().toInt(&tala) : -1;
    // An empty row, or one whose type the list does not hold, is no
    // designator to edit: the fields wait for a new one.
    if (audkenni.isEmpty() || !tala || tegund < 0 || tegund >= int(Tegundir.size())) {
        hreinsaSvid();
        return;
    }
    const auto reitur = [&](int dalkur) { return sprgotur->GetText(dalkur, lina); };
    txtgotunumer->setText(audkenni);
    txtHeitinf->setText(reitur(dHeiti));
    txtromvnr->setText(reitur(dRomv));
    txtVidskeyti->setText(reitur(dVidskeyti));
    txtFjoldistadfanga->setText(reitur(dFjoldi));
    txtheititf->setText(reitur(dTholfall));
    txtheitigf->setText(reitur(dThagufall));
    txtheitief->setText(reitur(dEignarfall));
    cboTegund->setCurrentIndex(tegund);
    cboTegund->setEditText(Tegundir.at(tegund));
    // Has to come after the nominative: setting txtHeitinf runs nefnifallBreytt, which writes a
    // derived short name, and the stored one must win.
    txtStyttheiti->setText(reitur(dStyttheiti));

    // The number of addresses as the server counts them now.
    core::Reply fjoldi(core::LesaStadvisa, core::argText({sveit, Byggd, "1", audkenni}), core::gRadafjoldi,
                       LesStaerdLista);
    // Field 7 of the fresh answer replaces the count from the grid, and that change makes
    // stillaSkipanir decide anew on the delete button. On a failure the grid's count stays and the
    // explanation is still fetched; FaerslaFannstEkki is not even reported.
    if (fjoldi.ok()) {
        fjoldi.until(Endir);
        for (const core::ReplyRow& rod : fjoldi) {
            core::SkrifaLogg(QStringLiteral("sækja úr buffer ") + rod.line());
            core::SkrifaLogg(QStringLiteral("fjöldi staðfanga ") + rod.text(1));
            txtFjoldistadfanga->setText(rod.text(7));
        }
    } else if (fjoldi.status() != core::FaerslaFannstEkki) {
        core::SetjaSkilabod(QStringLiteral("Villa ") + QString::number(fjoldi.status()) +
                            QStringLiteral(", sækja staðvísir"));
    }

    core::SkrifaLogg(QStringLiteral("sækja skýringu"));
    core::Reply skyring(SaekjaSkyringuStadvisis, core::argText({audkenni}), core::gRadafjoldi,
                        LesStaerdSkyringar);
    // Cleared before the status is looked at. Otherwise an early return would leave the previous
    // designator's explanation in the box, and the next save would store it with this one.
    fplysing->clear();
    if (skyring.status() == core::FaerslaFannstEkki)
        return;
    if (!skyring.ok()) {
        core::SetjaSkilabod(QStringLiteral("Villa ") + QString::number(skyring.status()) +
                            QStringLiteral(", sækja skýringu fyrir staðvísir"));
        return;
    }
    // The text comes in parts, one to a row, joined without a separator: "Gam", "li", "&&&&" gives
    // "Gamli". Other parts that start with "&&&" are left out.
    QString texti;
    for (const core::ReplyRow& rod : skyring) {
        const QStringView hluti = rod[1];
        if (hluti == SkyringEndir)
            break;
        if (!hluti.startsWith(Endir))
            texti += hluti;
    }
    fplysing->setPlainText(texti);
}

void frmGotur::leita()
{
    const QString leit = Text1->text();
    if (leit.isEmpty())
        return;
    // The match is on the start of the name and heeds case: "Lau" finds "Laugavegur", "lau" does
    // not. The first hit is loaded at each key release, which costs the requests of hladaLinu; an
    // empty box or no hit leaves the fields alone.
    for (int r = 1; r <= sprgotur->MaxRows(); ++r) {
        if (sprgotur->GetText(dHeiti, r).startsWith(leit)) {
            setjaVirkaLinu(r);
            hladaLinu(r);
            return;
        }
    }
}

// --- The fields ------------------------------------------------------------------

QString frmGotur::tegundarkodi() const
{
    // "2: Bæjarheiti" gives "2", and so does a bare "2" typed by hand. An empty box gives an empty
    // code.
    return cboTegund->currentText().section(u':', 0, 0).trimmed();
}

void frmGotur::stillaSkipanir()
{
    // Roman numerals tell farms (and undefined designators) apart; streets
    // and places have none.
    const QString kodi = tegundarkodi();
    const bool romv = kodi != QString::number(Gotuheiti) && kodi != QString::number(Stadarheiti);
    txtromvnr->setEnabled(romv);
    Label10->setEnabled(romv);
    // Only a saved designator that no address uses can be deleted.
    const QString audkenni = txtgotunumer->text().trimmed();
    const bool vistadur = !audkenni.isEmpty() && audkenni != Nyr;
    cmdEyda->setEnabled(vistadur && core::leadingNumber(txtFjoldistadfanga->text()) == 0);
}

void frmGotur::hreinsaSvid()
{
    // With "0" here the next save creates a designator. The type in cboTegund is left as it was.
    txtgotunumer->setText(Nyr);
    txtromvnr->clear();
    txtHeitinf->clear();
    txtheititf->clear();
    txtheitigf->clear();
    txtheitief->clear();
    txtStyttheiti->clear();
    txtVidskeyti->clear();
    fplysing->clear();
    // A count of 0 also keeps cmdStadfestaClick from comparing the new name with the row last
    // loaded.
    txtFjoldistadfanga->setText(QStringLiteral("0"));
}

void frmGotur::nefnifallBreytt()
{
    const QString heiti = txtHeitinf->text();
    // Over 20 characters no short name is derived, and cmdStadfestaClick will ask for one. At
    // exactly 20 the name is used alone; below that the numeral follows, so "Hóll" with "II" gives
    // "Hóll II".
    if (heiti.size() > RumFyrirRomv) {
        txtStyttheiti->clear();
        return;
    }
    QString stytt = heiti;
    if (!txtromvnr->text().trimmed().isEmpty() && stytt.size() < RumFyrirRomv)
        stytt += u' ' + txtromvnr->text();
    txtStyttheiti->setText(stytt);
}

void frmGotur::styttheitiMedRomv()
{
    const QString heiti = txtHeitinf->text();
    // For a name of 20 characters or more the short name is left alone, not cleared as in
    // nefnifallBreytt, so one typed by hand survives a change of numeral. For shorter names it is
    // rebuilt.
    if (heiti.size() >= RumFyrirRomv)
        return;
    const QString romv = txtromvnr->text();
    txtStyttheiti->setText(romv.isEmpty() ? heiti : heiti + u' ' + romv);
}

void frmGotur::romverskt(const QKeyEvent& e)
{
    const int kodi = gamallLykilkodi(e);
    const bool shift = e.modifiers() & Qt::ShiftModifier;
    // These keys only move the cursor or mark text. Going on would set the text again and lose the
    // selection.
    if (kodi == LykillShift || kodi == LykillHome || kodi == LykillEnd ||
        ((kodi == LykillVinstri || kodi == LykillHaegri) && shift))
        return;
    // Upper case comes first, so one test serves both cases: "b" typed after "XI" makes "XIb",
    // then "XIB", and the removal leaves "XI". It takes out every occurrence of the character.
    QString texti = txtromvnr->text().toUpper();
    int stadur = txtromvnr->cursorPosition();
    if (fjarlaegirStaf(kodi)) {
        texti.remove(QChar(kodi));
        // The cursor stood behind the removed character, so in "XIB" it goes from 3 to 2.
        if (stadur > 1)
            --stadur;
    }
    txtromvnr->setText(texti);
    // No handler listens to the text of txtromvnr, so the short name is brought up to date here.
    styttheitiMedRomv();
    // setText has put the cursor at the end. The old place is restored, but never beyond the
    // shortened text.
    txtromvnr->setCursorPosition(std::min(stadur, int(texti.size())));
}

// --- Commands --------------------------------------------------------------------

void frmGotur::cmdnygataClick()
{
    hreinsaSvid();
    txtHeitinf->setFocus();
}

void frmGotur::cmdStadfestaClick()
{
    if (txtStyttheiti->text().trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Fyllið út í stytt heiti"), forms::vbExclamation);
        txtStyttheiti->setFocus();
        return;
    }
    const QString audkenni = txtgotunumer->text().trimmed();
    const bool nyr = audkenni == Nyr;
    // A designator already on the server can carry type 0, so it gets its own message, which asks
    // for a type.
    if (tegundarkodi() == u"0") {
        if (nyr)
            forms::iMsgBox(QStringLiteral("Ekki leyfilegt að stofna staðvísir sem óskilgreindann"),
                          forms::vbExclamation);
        else
            forms::iMsgBox(QStringLiteral("Vinsamlegast tilgreinið tegund staðvísis."), forms::vbExclamation,
                          QStringLiteral("Tegund óskilgreind"));
        cboTegund->setFocus();
        return;
    }
    const QString fjoldi = txtFjoldistadfanga->text().trimmed();
    // Only renaming a designator in use needs consent. The old name is read from the grid, so
    // m_valinLina must be the row of the designator in the fields.
    if (core::leadingNumber(fjoldi) > 0 && txtHeitinf->text() != sprgotur->GetText(dHeiti, m_valinLina)) {
        const int svar = forms::iMsgBox(
            fjoldi +
                QStringLiteral(" heinum tengd viðkomandi staðvísi munu breyta um heiti, Lögheimili þeirra "
                               "einstaklinga sem þar eru skráðir breytast einnig í kjölfarið. Viltu vista "
                               "breytingar á þessum staðvísi"),
            forms::vbYesNoCancel + forms::vbDefaultButton3, QStringLiteral("Athugið"), QString(),
            QStringLiteral("Nei, skrá nýjan"));
        // Cancel, the default button, keeps the typed changes. No drops them and starts a new
        // designator, and Yes goes on to the save.
        if (svar == forms::vbCancel)
            return;
        if (svar == forms::vbNo) {
            hreinsaSvid();
            txtHeitinf->setFocus();
            return;
        }
    }

    // The request tells its fields apart by position, so their order must stay. The identifier "0"
    // asks for a new designator.
    const QString texti =
        core::argText({txtgotunumer->text(), oruggt(txtHeitinf), oruggt(txtheititf), oruggt(txtheitigf),
                       oruggt(txtheitief), oruggt(txtStyttheiti), oruggt(txtVidskeyti), oruggt(txtromvnr),
                       core::SkiptaUtSemikommum(tegundarkodi()), txtHverfi->text(), sveit, ""});
    const int stada = core::KallaABeidni(SkraStadvisi, texti, core::gRadafjoldi);
    // Returns without a refill and with the fields untouched, so the name can be changed and saved
    // again.
    if (stada == core::LykillThegarTil) {
        const QString byggd = txtSveitarfelag->text();
        forms::iMsgBox(QStringLiteral("Villa staðvísir þegar til í byggð ") + byggd.left(4) + u'-' +
                          byggd.right(2) +
                          QStringLiteral(", ekki er leyfilegt að tvískrá sama staðvísir innan byggðar."),
                      forms::vbExclamation, QStringLiteral("Villa"));
        return;
    }
    if (stada != 0) {
        // There is no return here: the list is read again after a failure as well.
        core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(stada) +
                                 (nyr ? QStringLiteral("stofna") : QStringLiteral("uppfæra")) +
                                 QStringLiteral(" staðvísir"));
    } else {
        // The save's own answer is read before skraSkyringu or SaekjaStadvisa sends anything
        // further.
        core::Reply svar = core::Reply::pending(LesStaerdSkraningar);
        if (svar.next()) {
            const QString vistad = svar.row().text(1);
            // From here on another save updates this designator. Gata lets SaekjaStadvisa find its
            // row and lets the cancel button hand it to frmHeiti2.
            txtgotunumer->setText(vistad);
            Gata = vistad;
            if (!fplysing->toPlainText().trimmed().isEmpty())
                skraSkyringu(vistad);
        }
    }
    const int lina = SaekjaStadvisa();
    if (lina > 0)
        setjaVirkaLinu(lina);
    // The fields keep what they hold; their designator's row is the one a
    // later rename is compared with.
    if (const int eigin = linaAudkennis(*sprgotur, txtgotunumer->text().trimmed()); eigin > 0)
        m_valinLina = eigin;
}

void frmGotur::skraSkyringu(const QString& audkenni)
{
    QString skyring = fplysing->toPlainText();
    core::SkiptaUtSemikommum(skyring);
    {
        const QSignalBlocker blocker(fplysing);
        fplysing->setPlainText(skyring);
    }
    // The designator would otherwise get a partial text, or an earlier one
    // still waiting on the server.
    if (!core::skrifalangan(skyring)) {
        forms::iMsgBox(QStringLiteral(" villa ") + QString::fromLatin1(core::gBeidniStada.Villukodi),
                      forms::vbCritical, QStringLiteral("Villuskilaboð"));
        // The designator itself is already saved by now; only its explanation is left out.
        return;
    }
    // This request carries just the identifier and the user. The text is what skrifalangan sent
    // ahead, so no other request may come between the two.
    if (core::KallaABeidni(SkraSkyringuStadvisis, core::argText({audkenni, core::gNotandanumer}),
                           core::gRadafjoldi) != 0)
        forms::iMsgBox(QStringLiteral("Ekki tókst að skrá skýringu með staðvísi"), forms::vbExclamation);
}

void frmGotur::cmdEydaClick()
{
    // A designator not yet saved has nothing on the server to delete.
    const QString audkenni = txtgotunumer->text().trimmed();
    if (audkenni.isEmpty() || audkenni == Nyr)
        return;
    if (forms::iMsgBox(QStringLiteral("Ertu viss um að þú viljir eyða ") + txtHeitinf->text(),
                      forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("Eyða götu")) != forms::vbYes)
        return;
    // The same count that governs the delete button. It dates from when the row was loaded, so the
    // server may still refuse below.
    const QString fjoldi = txtFjoldistadfanga->text().trimmed();
    if (core::leadingNumber(fjoldi) > 0) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að eyða.  Þessi staðvísir er notaður af ") + fjoldi +
                      QStringLiteral(" staðföngum"));
        return;
    }
    const int stada = core::KallaABeidni(EydaStadvisi, core::argText({audkenni}), core::gRadafjoldi);
    if (stada != 0) {
        core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(stada) +
                                 QStringLiteral(" eyða götu"));
        return;
    }
    // Searched by identifier, since the active row need not be the one in the fields. Deleting row
    // 4 makes the former row 5 the new row 4, which is why the same number is loaded at the end.
    const int lina = linaAudkennis(*sprgotur, audkenni);
    if (lina > 0) {
        // Keeps a shift of the active cell during the deletion from loading a row too early.
        const QScopedValueRollback<bool> faersla(m_faersla, true);
        sprgotur->DeleteRow(lina);
    }
    hreinsaSvid();
    txtHeitinf->setFocus();
    // The designator below takes the deleted one's place in the fields.
    if (lina > 0)
        hladaLinu(lina);
}

} // namespace search
