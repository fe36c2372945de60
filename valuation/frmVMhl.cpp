/*
 * Shows the valuation parts of one parcel as a grid and runs the commands on the chosen part or
 * the whole parcel. The longer load() fills it: it picks the state first, then fills and locks the
 * grid, because the locking depends on that state. The same state, with the registered openers,
 * decides which buttons are visible and enabled. Commands take their keys from the active row,
 * hidden columns included, and from the land number's Tag, and mostly leave through forms::open.
 * The division figure is the one editable cell, stored row by row through a RowEditor. Closing the
 * window switches the connection back from the working database.
 */
#include "valuation/frmVMhl.h"

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridroutines.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/parcellist.h"
#include "parcels/parcelopeners.h"
#include "core/textroutines.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "core/runmodes.h"
#include "valuation/requests.h"
#include "valuation/valuationparts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace valuation {

namespace {

// Serves both as the window's first caption and as the title of the group box around the grid.
const QString Matshlutar = QStringLiteral("Matshlutar");
// The part number of the row that stands for the land itself. It is compared as text, so a "0" or
// an empty cell is not the land's row.
const QString Land = QStringLiteral("00");

// Fields of a row of request 660.
enum Svid {
    // Just the fields that fyllaLinu() handles itself; the other columns are copied by the fill
    // through .field in Dalkar.
    SMhlnr = 1,
    SNotkun = 5,
    SHeinum = 7,
    SHeinumSamanburdur = 8,
    SHeiti = 9,
    SHusnr = 10,
    SBrm3 = 11,
    SSkiptitala = 12,
    SProsenta = 13,
    SAdferd = 14,
    SSkipting = 15,
    SFjoleign = 17,
};

// The code reaches the cells by column number, so moving or inserting an entry here shifts what
// the col constants point to. Columns without .field (use/name, gross volume, division figure and
// percentage) are written by fyllaLinu(). The hidden ones are still read: Landnr., Heinum. and Uh.
// supply the keys and texts that the commands pass on.
const grid::GridColumn Dalkar[] = {
    {.header = QStringLiteral("Mhlnr"),
     .width = 4.5,
     .kind = grid::SpreadGrid::CellTypePic,
     .field = 1,
     .mask = QStringLiteral("99")},
    {.header = QStringLiteral("Notkun/heiti"), .width = 20},
    {.header = QStringLiteral("Efj"),
     .width = 3.5,
     .kind = grid::SpreadGrid::CellTypePic,
     .field = 2,
     .mask = QStringLiteral("999")},
    {.header = QStringLiteral("Uh."),
     .width = 3,
     .kind = grid::SpreadGrid::CellTypePic,
     .field = 3,
     .hidden = true,
     .mask = QStringLiteral("XX")},
    {.header = QStringLiteral("T"),
     .width = 2.5,
     .kind = grid::SpreadGrid::CellTypePic,
     .field = 4,
     .mask = QStringLiteral("X")},
    {.header = QStringLiteral("Dags."), .width = 9, .kind = grid::SpreadGrid::CellTypeDate, .field = 6},
    {.header = QStringLiteral("Landnr."),
     .width = 8,
     .kind = grid::SpreadGrid::CellTypeInteger,
     .field = 16,
     .min = 0,
     .max = 999999,
     .hidden = true},
    {.header = QStringLiteral("Heinum."),
     .width = 8,
     .kind = grid::SpreadGrid::CellTypeInteger,
     .field = 7,
     .min = 0,
     .max = 9999999,
     .hidden = true},
    {.header = QStringLiteral("Br.m³"),
     .width = 9,
     .kind = grid::SpreadGrid::CellTypeFloat,
     .min = -999999.0,
     .max = 999999.9,
     .decimals = 1},
    {.header = QStringLiteral("Skiptitala"),
     .width = 8,
     .kind = grid::SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 999999,
     .decimals = 0},
    {.header = QStringLiteral("% í landeign"),
     .width = 10,
     .kind = grid::SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 999.9999,
     .decimals = 4},
    {.header = QStringLiteral("Aðf."),
     .width = 3.5,
     .kind = grid::SpreadGrid::CellTypePic,
     .field = 14,
     .mask = QStringLiteral("X")},
};

void stilla(QWidget* w, bool visible, bool enabled)
{
    w->setVisible(visible);
    w->setEnabled(enabled);
}

// The statement that stores a division figure; empty when a piece of it is
// not what the statement may hold (it is pasted together from grid texts).
QString skiptitoluSkipun(const QString& gildi, const QString& landnr, const QString& mhlnr)
{
    // Accepts "1200", "-3" and "12.5"; "12,5", ".5" and an empty text do not match, so the figure
    // must already have a decimal point.
    static const QRegularExpression tala(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression lykill(QStringLiteral("^[0-9]+$"));
    // The figure and the land number stand unquoted in the statement and must be digits
    // throughout. The part number stands between quotes, so there a quote is what rules it out.
    if (!tala.match(gildi).hasMatch() || !lykill.match(landnr).hasMatch() || mhlnr.contains(u'\''))
        return QString();
    // The three-argument arg() replaces all places in one pass, so a value is not searched for
    // place markers again. With "12.5", "123456" and "01" the statement ends in: skm3 = 12.5 where
    // landnr= 123456 and mhlnr = '01'.
    return QStringLiteral("Update tmat:mhl set skm3 = %1 where landnr= %2 and mhlnr = '%3'")
        .arg(gildi, landnr, mhlnr);
}

// A number field of the list as the grid keeps it (a decimal point); empty
// when the field does not read as a number with a decimal comma.
QString tolureitur(const core::ReplyRow& r, int n)
{
    QString t = core::PunktIKommu(r.text(n));
    bool ok = false;
    // replace() changes t itself, so the text returned below is the one with the point: "12,5" is
    // tested and returned as "12.5". An empty field fails the conversion and leaves the cell
    // empty.
    t.replace(u',', u'.').toDouble(&ok);
    return ok ? t : QString();
}

} // namespace

grid::GridColumns matshlutaDalkar()
{
    return Dalkar;
}

// The controls must exist before the frame is set up, since the cancel button is one of them.
frmVMhl::frmVMhl(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmVMhl"),
                           .caption = Matshlutar,
                           .tag = QStringLiteral("vg"),
                           .widthTwips = 12150,
                           .heightTwips = 6900,
                           .fixedSize = true,
                           .centreOnLoad = true,
                           .restoreOnActivate = true});
    // "Til baka" also refreshes the parcel list, so it is not the plain close.
    forms::setCancelButton(this, butTilbaka);
    // This overload only sets the window's starting values; the parcel and its rows come with the
    // other load().
    load();
}

void frmVMhl::buildLayout()
{
    Frame2 = forms::control<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Landeign"));
    txtPStadgr = forms::control<QLineEdit>(Frame2, QStringLiteral("txtPStadgr"));
    txtPLandnr = forms::control<QLineEdit>(Frame2, QStringLiteral("txtPLandnr"));
    // The fields display the parcel and take neither typing nor focus, so Tab passes them by.
    for (QLineEdit* f : {txtPStadgr, txtPLandnr}) {
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
        forms::setControlKind(f, forms::ControlKind::EditField);
    }
    auto* frame2 = new QVBoxLayout(Frame2);
    frame2->addWidget(txtPStadgr);
    frame2->addWidget(txtPLandnr);

    txtPLodNafn = forms::control<QLabel>(this, QStringLiteral("txtPLodNafn"));
    QFont stor = txtPLodNafn->font();
    stor.setPointSize(12);
    stor.setBold(true);
    txtPLodNafn->setFont(stor);
    txtPLodNafn->setAlignment(Qt::AlignCenter);
    imFjoleign = forms::control<QLabel>(this, QStringLiteral("imFjoleign"));
    imFjoleign->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    imFjoleign->setToolTip(QStringLiteral("Ath jörð með mörg fastanúmer"));
    imFjoleign->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the press on the warning sign is caught in eventFilter().
    imFjoleign->installEventFilter(this);
    imFjoleign->hide();
    lblthinglyst = forms::control<QLabel>(this, QStringLiteral("lblthinglyst"),
                                         QStringLiteral("Landeign er ekki staðfest í þinglýsingarbók"));
    lblthinglyst->setStyleSheet(QStringLiteral("color: red"));
    lblthinglyst->hide();

    cmdFravisa = forms::commandButton(this, QStringLiteral("cmdFravisa"), QStringLiteral("Frávísa"));
    butSaman = forms::commandButton(this, QStringLiteral("butSaman"), QStringLiteral("Sa&meina/flytja"));
    butHenda = forms::commandButton(this, QStringLiteral("butHenda"), QStringLiteral("H&ætta við skráningu"));

    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"), Matshlutar);
    sprVMhl = forms::control<grid::SpreadGrid>(Frame1, QStringLiteral("sprVMhl"));
    sprVMhl->setDisplayRowHeaders(false);
    grid::setUpGrid(*sprVMhl, Dalkar);
    // A starting size only; load() sets the row count to fit the list it is given.
    sprVMhl->setMaxRows(100);
    auto* frame1 = new QVBoxLayout(Frame1);
    frame1->addWidget(sprVMhl);

    Frame3D2 = forms::control<QWidget>(this, QStringLiteral("Frame3D2"));
    butBreyta = forms::commandButton(Frame3D2, QStringLiteral("butBreyta"), QStringLiteral("Sto&fn"));
    butSkra = forms::commandButton(Frame3D2, QStringLiteral("butSkra"), QStringLiteral("Sk&ráning"));
    butMUppgj = forms::commandButton(Frame3D2, QStringLiteral("butMUppgj"), QStringLiteral("U&ppgjör"));
    butVelja = forms::commandButton(Frame3D2, QStringLiteral("butVelja"), QStringLiteral("Sk&oða"));
    auto* frame3d2 = new QGridLayout(Frame3D2);
    frame3d2->setContentsMargins(0, 0, 0, 0);
    frame3d2->addWidget(butBreyta, 0, 0);
    frame3d2->addWidget(butSkra, 1, 0);
    frame3d2->addWidget(butMUppgj, 0, 1);
    frame3d2->addWidget(butVelja, 1, 1);

    framLod = forms::control<QGroupBox>(this, QStringLiteral("framLod"));
    // Index 0 divides by gross space and index 1 by the division figure; fyllaLinu() and the two
    // skiptEftir methods rely on this order. Radio buttons with the same parent exclude each
    // other, so checking one clears the other.
    optTeg[0] = forms::control<QRadioButton>(framLod, QStringLiteral("optTeg"), QStringLiteral("Brúttórúm."));
    optTeg[1] = forms::control<QRadioButton>(framLod, QStringLiteral("optTeg"), QStringLiteral("Skiptitala"));
    butEtengi = forms::commandButton(framLod, QStringLiteral("butEtengi"), QStringLiteral("&Uppgjör"));
    Command1 = forms::commandButton(framLod, QStringLiteral("Command1"), QStringLiteral("Sko&ða"));
    butSMat = forms::commandButton(framLod, QStringLiteral("butSMat"), QStringLiteral("S&kráning"));
    butStofnhl = forms::commandButton(framLod, QStringLiteral("butStofnhl"), QStringLiteral("Stof&nuppl."));
    auto* framlod = new QGridLayout(framLod);
    framlod->addWidget(optTeg[0], 0, 0);
    framlod->addWidget(optTeg[1], 0, 1);
    framlod->addWidget(butEtengi, 1, 0);
    framlod->addWidget(Command1, 1, 1);
    framlod->addWidget(butSMat, 2, 0);
    framlod->addWidget(butStofnhl, 2, 1);

    Frame3D4 = forms::control<QWidget>(this, QStringLiteral("Frame3D4"));
    // The array index is passed on by butSendaClick(), so it carries meaning: 1 hands over, 0
    // sends on. The order on screen is the reverse.
    butSenda[1] = forms::commandButton(Frame3D4, QStringLiteral("butSenda"), QStringLiteral("Afhen&da"));
    butSenda[0] = forms::commandButton(Frame3D4, QStringLiteral("butSenda"), QStringLiteral("S&enda áfram"));
    butVinnug = forms::commandButton(Frame3D4, QStringLiteral("butVinnug"), QStringLiteral("&Vinnugrunnur"));
    butTilbaka = forms::commandButton(Frame3D4, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));
    auto* frame3d4 = new QGridLayout(Frame3D4);
    frame3d4->setContentsMargins(0, 0, 0, 0);
    frame3d4->addWidget(butSenda[1], 0, 0);
    frame3d4->addWidget(butSenda[0], 1, 0);
    frame3d4->addWidget(butVinnug, 0, 1);
    frame3d4->addWidget(butTilbaka, 1, 1);

    auto* efst = new QHBoxLayout;
    efst->addWidget(Frame2);
    auto* heiti = new QVBoxLayout;
    heiti->addWidget(txtPLodNafn);
    heiti->addWidget(lblthinglyst, 0, Qt::AlignHCenter);
    efst->addLayout(heiti, 1);
    efst->addWidget(imFjoleign, 0, Qt::AlignTop);
    auto* skipanir = new QVBoxLayout;
    for (QPushButton* b : {cmdFravisa, butSaman, butHenda})
        skipanir->addWidget(b);
    skipanir->addStretch();
    efst->addLayout(skipanir);

    auto* nedst = new QHBoxLayout;
    nedst->addWidget(Frame3D2, 0, Qt::AlignBottom);
    nedst->addStretch();
    nedst->addWidget(framLod);
    nedst->addStretch();
    nedst->addWidget(Frame3D4, 0, Qt::AlignBottom);

    auto* allt = new QVBoxLayout(this);
    allt->addLayout(efst);
    allt->addWidget(Frame1, 1);
    allt->addLayout(nedst);

    connect(butBreyta, &QPushButton::clicked, this, &frmVMhl::butBreytaClick);
    connect(butSkra, &QPushButton::clicked, this, &frmVMhl::butSkraClick);
    connect(butSMat, &QPushButton::clicked, this, &frmVMhl::butSMatClick);
    connect(butStofnhl, &QPushButton::clicked, this, &frmVMhl::butStofnhlClick);
    connect(butSaman, &QPushButton::clicked, this, &frmVMhl::butSamanClick);
    connect(cmdFravisa, &QPushButton::clicked, this, &frmVMhl::cmdFravisaClick);
    connect(butTilbaka, &QPushButton::clicked, this, &frmVMhl::butTilbaka_Click);
    // i is captured by value; a reference would outlive the loop variable.
    for (int i = 0; i < 2; ++i)
        connect(butSenda[size_t(i)], &QPushButton::clicked, this, [this, i] { butSendaClick(i); });
    // These commands need nothing from the window, so a click just opens the key. The lambda
    // copies the pointer to the key, not a reference into this local array.
    const std::pair<QPushButton*, const forms::Opener<void()>*> adrir[] = {
        {butVinnug, &forms::keys::frmVMhl_butVinnug},
        {butHenda, &forms::keys::frmVMhl_butHenda},
        {butEtengi, &forms::keys::frmVMhl_butEtengi},
        {butMUppgj, &forms::keys::frmVMhl_butMUppgj},
        {Command1, &forms::keys::frmVMhl_Command1}};
    for (const auto& [b, opnari] : adrir)
        connect(b, &QPushButton::clicked, this, [key = opnari] { forms::open(*key); });
    // The part number is read when the button is clicked, so it follows the active row.
    connect(butVelja, &QPushButton::clicked, this,
            [this] { forms::open(forms::keys::frmVMhl_butVelja, virkurMhlnr()); });

    // The division figure is the one cell the user changes; a refused save
    // keeps its red cell, the row marked and the cursor in it.
    m_skiptitolur = new grid::RowEditor(*sprVMhl);
    // Accepts whatever was typed and just colours the cell; whether the figure can be stored is
    // decided in vistaSkiptitolu() when the row is saved.
    m_skiptitolur->setCellCheck([this](int col, int row) {
        if (col == colSkiptitala) {
            sprVMhl->setRow(row);
            sprVMhl->setCol(col);
            // A change not yet stored.
            sprVMhl->setForeColor(grid::QBColor(grid::palette::LightRed));
        }
        return true;
    });
    // The result decides whether the row counts as saved: false is a refusal.
    m_skiptitolur->setRowSave([this](int row) { return vistaSkiptitolu(row); });
    connect(sprVMhl, &grid::SpreadGrid::DblClick, this, &frmVMhl::sprVMhlDblClick);
    connect(sprVMhl, &grid::SpreadGrid::MouseDown, this, &frmVMhl::sprVMhlMouseDown);
}

// Starting values for a window that has no parcel yet. The commands are set at the end because
// they depend on m_vinnugrunnurLeyfdur.
void frmVMhl::load()
{
    Stadfest = false;
    records::gFaerslaBreytt = 0;
    // The database the connection is on is left as it is: a window loaded
    // anew while the connection is on the working database (shown again
    // after the move window, whose search closed the one before) switches
    // back to the register copy when it closes, as the window it replaces would.
    sprVMhl->setShadowColor(core::bgrColour(core::gSkuggalitur));
    QPalette p = sprVMhl->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Base));
    p.setColor(QPalette::Text, palette().color(QPalette::Text));
    sprVMhl->setPalette(p);
    m_vinnugrunnurLeyfdur = core::gBreytingarheimild == 1;
    stillaSkipanir();
}

// Shows the parcel `landeign` with the parts in `matshlutar` and returns the number of rows
// filled. Without a reply the result is 0 and the grid keeps a single empty row. The state must be
// set before laesaToflu(), which reads it to decide whether the division figure is open.
int frmVMhl::load(const records::ValinLandeign& landeign, int listaHamur, int laesing,
                  core::Reply* matshlutar)
{
    // Pending changes belong to the rows of the list before; they are dropped before those rows
    // are replaced.
    m_skiptitolur->clearChanges();
    stillaStodu(listaHamur, laesing);
    grid::HreinsaToflu(sprVMhl);
    int linur = 0;
    {
        // Lives to the end of the block, so filling, sizing and locking all take place within one
        // Fill.
        const grid::SpreadGrid::Fill fylling(*sprVMhl);
        if (matshlutar)
            linur =
                grid::fillGrid(*sprVMhl, Dalkar, *matshlutar,
                               {.perRow = [this](int lina, const core::ReplyRow& r) { fyllaLinu(lina, r); },
                                .emptyRowAfter = true});
        // One row more than was filled: three parts give four rows, and the empty fourth is where
        // butBreytaClick() asks for a new part. The size is set before the locking, which runs to
        // the last row.
        sprVMhl->setMaxRows(linur + 1);
        laesaToflu();
    }
    fyllaHaus(landeign);
    const QString land = sprVMhl->GetText(colLandnr, 1).trimmed();
    // Row 1 qualifies when its part number is "00" and its land-number column is empty or "0"; on
    // the land's row that column holds the valuation unit. In other cases the row is set to black,
    // which also clears the red of an earlier list.
    const bool anMatseiningar =
        sprVMhl->GetText(colMhlnr, 1) == Land && (land.isEmpty() || land == QLatin1String("0"));
    // The land's row light red while the land has no valuation unit of its own.
    grid::LitaReiti(sprVMhl, 1, anMatseiningar ? grid::palette::LightRed : grid::palette::Black);
    return linur;
}

// One row of the list: the name, the numbers and what the row says of the
// parcel.
void frmVMhl::fyllaLinu(int lina, const core::ReplyRow& r)
{
    // Only the land's own row decides about the warning sign; the rows of the other parts leave it
    // alone.
    if (r[SMhlnr] == Land)
        imFjoleign->setVisible(r[SFjoleign] != QLatin1String("0"));
    // When the two compared fields are equal the row shows its use, otherwise its name followed by
    // the house number.
    sprVMhl->SetText(colNotkun, lina,
                     r[SHeinum] == r[SHeinumSamanburdur] ? r.text(SNotkun)
                                                         : r.text(SHeiti) + u' ' + r.text(SHusnr));
    // The three figures pass through tolureitur() so that the grid gets a decimal point; a field
    // that is not a number leaves its cell empty.
    sprVMhl->SetText(colBrm3, lina, tolureitur(r, SBrm3));
    sprVMhl->SetText(colSkiptitala, lina, tolureitur(r, SSkiptitala));
    sprVMhl->SetText(colProsenta, lina, tolureitur(r, SProsenta));
    // A single row with method "0" is enough to set this for the whole list; rows read after it do
    // not clear it.
    if (r[SAdferd] == QLatin1String("0"))
        records::gbGamaltUppgjor = -1;
    // The last row read decides the parcel's split rule.
    optTeg[r[SSkipting] == QLatin1String("S") ? 1 : 0]->setChecked(true);
}

// Locks every cell; the division figure stays open in the user's own
// working database only.
void frmVMhl::laesaToflu()
{
    // Everything is locked first and the one column is then set again as a block from row 1 to the
    // last row, so the order matters.
    grid::LaesaToflu(sprVMhl, true);
    sprVMhl->setRow(1);
    sprVMhl->setRow2(sprVMhl->MaxRows());
    sprVMhl->setCol(colSkiptitala);
    sprVMhl->setCol2(colSkiptitala);
    sprVMhl->setBlockMode(true);
    // Unlocks the column in the state Vinnugrunnur and keeps it locked in the states Skodun and
    // Skraning.
    sprVMhl->setLock(m_stada != Stada::Vinnugrunnur);
    // Block mode is ended again so that later settings, such as the colour in the cell check,
    // apply to one cell and not to the column.
    sprVMhl->setBlockMode(false);
}

void frmVMhl::fyllaHaus(const records::ValinLandeign& p)
{
    // "123456" with "7" is shown as "1234-56 7". sveitarfelagslykill() cuts its key out of this
    // text by position, so the two must change together.
    txtPStadgr->setText(p.Stadgreinir.mid(0, 4) + u'-' + p.Stadgreinir.mid(4, 2) + u' ' + p.Greinitala);
    txtPLodNafn->setText(p.Heiti);
    txtPLandnr->setText(p.BirtLandnr);
    // The field shows the land number as displayed, while its Tag holds the key that landnr()
    // returns to the commands.
    forms::setWindowTag(txtPLandnr, p.Landnr);
    setWindowTitle(QStringLiteral("Matshlutar - ") + p.Heiti);
}

// List mode 1 is the working database: with write permission the state is Vinnugrunnur, without it
// Skodun. Any other mode is the register's list, Skraning, where a `laesing` other than 0 also
// bars the way into the working database.
void frmVMhl::stillaStodu(int listaHamur, int laesing)
{
    if (listaHamur != 1)
        m_stada = Stada::Skraning;
    else
        m_stada = core::gSkrifheimild != 0 ? Stada::Vinnugrunnur : Stada::Skodun;
    if (m_stada == Stada::Skraning) {
        m_vinnugrunnurLeyfdur = core::gBreytingarheimild != 0 && laesing == 0;
        // The register's list names no user whose work is sent on.
        forms::setWindowTag(butSenda[0], QString());
    }
    stillaSkipanir();
}

// Works out each command afresh from the state, the registered openers and the Tag of butSenda[0].
// It has to run again after any of these changes, as stillaStodu() does at its end.
void frmVMhl::stillaSkipanir()
{
    const bool vinna = m_stada == Stada::Vinnugrunnur;
    const bool skodun = m_stada == Stada::Skodun;
    const bool vinnugrunnur = vinna || skodun;
    // One opener is enough, because the registration command leads to different windows depending
    // on the row: butSkraClick() treats the land's row and the other parts separately.
    const bool skraningOpin =
        forms::hasOpener(forms::keys::OpnaMatshluta) || forms::hasOpener(forms::keys::OpnaSkraningartoflu) ||
        forms::hasOpener(forms::keys::OpnaFlot) || forms::hasOpener(forms::keys::OpnaHlunnindi) ||
        forms::hasOpener(forms::keys::OpnaLandrettindi) || forms::hasOpener(forms::keys::LesaMatseiningu) ||
        forms::hasOpener(forms::keys::FastMynd);

    // The commands on a row of the list.
    butBreyta->setEnabled(vinnugrunnur && forms::hasOpener(forms::keys::OpnaMatshlutaIVinnugrunni));
    butSkra->setEnabled(vinnugrunnur && skraningOpin);
    butVelja->setEnabled(vinnugrunnur && forms::hasOpener(forms::keys::frmVMhl_butVelja));
    // Unlike the other commands on a row, this one needs the state Vinnugrunnur; viewing is not
    // enough.
    butMUppgj->setEnabled(vinna && forms::hasOpener(forms::keys::frmVMhl_butMUppgj));

    // The parcel's own commands.
    framLod->setVisible(vinnugrunnur);
    // While viewing, the buttons still show the parcel's split rule but cannot be changed.
    for (QRadioButton* o : optTeg)
        o->setEnabled(vinna);
    // Without a way to compute a new settlement the method choice would show
    // the old settlement as if it were new.
    butEtengi->setEnabled(vinna && forms::hasOpener(forms::keys::frmVMhl_butEtengi) &&
                          forms::hasOpener(forms::keys::GeraUppgjor));
    Command1->setEnabled(vinnugrunnur && forms::hasOpener(forms::keys::frmVMhl_Command1));
    butSMat->setEnabled(vinnugrunnur && forms::hasOpener(forms::keys::SynaTengifaerslur));
    // No opener is asked for, since butStofnhlClick() calls parcels::BreytaLandeign directly.
    stilla(butStofnhl, vinnugrunnur, vinnugrunnur);

    // Hand-over and the working database. Another user's work, viewed or
    // not, is sent on only in that user's name, which the Tag holds.
    const bool sendandi = core::leadingNumber(forms::windowTag(butSenda[0])) > 0;
    stilla(butSenda[1], vinna, vinna && forms::hasOpener(forms::keys::UndirbuaSendingu));
    // A sender's number in the Tag is enough by itself, so this button can also appear while
    // another user's work is being viewed, when the hand-over button is hidden.
    const bool senda = vinna || sendandi;
    stilla(butSenda[0], senda, senda && forms::hasOpener(forms::keys::UndirbuaSendingu));
    // Stays visible in every state and is enabled just from the register's list.
    stilla(butVinnug, true,
           m_stada == Stada::Skraning && m_vinnugrunnurLeyfdur &&
               forms::hasOpener(forms::keys::frmVMhl_butVinnug));
    butTilbaka->setEnabled(true);
    stilla(butHenda, vinna, vinna && forms::hasOpener(forms::keys::frmVMhl_butHenda));
    stilla(butSaman, vinna, vinna && forms::hasOpener(forms::keys::frmfluttmats));
    const bool fravisa = vinna && !core::gbByggingarfulltruar;
    stilla(cmdFravisa, fravisa, fravisa && forms::hasOpener(forms::keys::StillaAfhendingu));
}

// Empty until fyllaHaus() has set the Tag; butBreytaClick() and butSMatClick() check for that.
QString frmVMhl::landnr() const
{
    return forms::windowTag(txtPLandnr);
}

// 0 stands for no row. texti() turns row 0 into an empty text, so callers can pass the result on
// without checking it.
int frmVMhl::virkLina() const
{
    const int row = sprVMhl->ActiveRow();
    return row >= 1 && row <= sprVMhl->MaxRows() ? row : 0;
}

// The land-number column first, then the part number; both are empty when the row is outside the
// grid.
std::pair<QString, QString> frmVMhl::matshlutiLinu(int rod) const
{
    if (rod < 1 || rod > sprVMhl->MaxRows())
        return {};
    return {sprVMhl->GetText(colLandnr, rod).trimmed(), sprVMhl->GetText(colMhlnr, rod)};
}

void frmVMhl::veljaLinu(int rod)
{
    sprVMhl->SetActiveCell(colMhlnr, rod);
}

// Empty when no row is active, and also on the empty last row.
QString frmVMhl::virkurMhlnr() const
{
    return texti(colMhlnr, virkLina());
}

// Undoes the layout made by fyllaHaus(): from "1234-56 7" it takes four characters, skips the dash
// and takes two more, giving "123456".
QString frmVMhl::sveitarfelagslykill() const
{
    const QString lykill = txtPStadgr->text();
    return lykill.mid(0, 4) + lykill.mid(5, 2);
}

// Looks at the first `linur` rows, or fewer if the grid is shorter. Cells that are not numbers are
// skipped: "00", "01", "03" and an empty cell give 3. Without any number the result is 0.
int frmVMhl::haestaMatshlutanumer(int linur) const
{
    int haest = 0;
    for (int rod = 1; rod <= linur && rod <= sprVMhl->MaxRows(); ++rod) {
        bool tala = false;
        const int numer = sprVMhl->GetText(colMhlnr, rod).trimmed().toInt(&tala);
        if (tala)
            haest = std::max(haest, numer);
    }
    return haest;
}

QString frmVMhl::birtLandnr() const
{
    return txtPLandnr->text();
}

QString frmVMhl::lodarnafn() const
{
    return txtPLodNafn->text();
}

void frmVMhl::setjaLodarnafn(const QString& heiti)
{
    txtPLodNafn->setText(heiti);
}

QString frmVMhl::sendaAframTil() const
{
    return forms::windowTag(butSenda[0]);
}

// Counts the empty last row too: a list of three parts gives 4.
int frmVMhl::fjoldiLina() const
{
    return sprVMhl->MaxRows();
}

// No value for a row outside the grid. The empty last row is inside it and gives a Lina with empty
// fields, so callers must look at the part number as well.
std::optional<frmVMhl::Lina> frmVMhl::lina(int rod) const
{
    if (rod < 1 || rod > sprVMhl->MaxRows())
        return std::nullopt;
    return Lina{.mhlnr = sprVMhl->GetText(colMhlnr, rod),
                .tegund = sprVMhl->GetText(colTegund, rod),
                .landnr = sprVMhl->GetText(colLandnr, rod),
                .heinum = sprVMhl->GetText(colHeinum, rod),
                .adferd = sprVMhl->GetText(colAdferd, rod)};
}

// Keeps the cursor in its column, where veljaLinu() moves it to the part number; max() covers the
// case of no active column.
void frmVMhl::faraALinu(int rod)
{
    sprVMhl->SetActiveCell(std::max(sprVMhl->ActiveCol(), 1), rod);
}

bool frmVMhl::skiptEftirRummali() const
{
    return optTeg[0]->isChecked();
}

bool frmVMhl::skiptEftirSkiptitolu() const
{
    return optTeg[1]->isChecked();
}

// The row check is what makes 0 from virkLina() harmless to callers; the text comes back trimmed,
// ready for comparison with Land.
QString frmVMhl::texti(int col, int row) const
{
    return row >= 1 ? sprVMhl->GetText(col, row).trimmed() : QString();
}

void frmVMhl::butBreytaClick()
{
    const forms::Bidbendill bidbendill(this);
    const int row = virkLina();
    sprVMhl->setRow(row);
    const QString lykill = landnr();
    if (lykill.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Engin lína valin"), forms::vbOKOnly);
        return;
    }
    // The globals are set before any window is opened, and the land's row below relies on them
    // too.
    records::gFasteignarLandnr = lykill;
    records::gHeitisnumer = texti(colHeinum, row);
    const QString mhlnr = texti(colMhlnr, row);
    // The right to change is looked up anew for this parcel. Without write permission it is 0 and
    // no lookup is made.
    core::gBreytingarheimild =
        core::gSkrifheimild != 0
            ? core::AthugaRettindi(core::gNotandanumer, core::RetturBreytaMannvirki,
                                   core::AthugaRettindiNotanda, lykill)
            : 0;
    // The land is no building part; its row goes the way of the registration command instead.
    if (mhlnr == Land) {
        butSkraClick();
        return;
    }
    // The empty last row finds no part: the opener offers a new one.
    if (!forms::open(forms::keys::OpnaMatshlutaIVinnugrunni, lykill, mhlnr, -1))
        return;
    // The window is locked by name, so this must come after the opener has loaded it.
    if (core::gSkrifheimild == 0)
        forms::lockLoadedWindow(QStringLiteral("frmSMhl"));
}

// Reached from its button, from a double click and from butBreytaClick() for the land's row. It
// works on the active row, so callers must have set that first.
void frmVMhl::butSkraClick()
{
    const forms::Bidbendill bidbendill(this);
    records::gFaerslaBreytt = 0;
    const int row = virkLina();
    sprVMhl->setRow(row);
    const QString mhlnr = texti(colMhlnr, row);
    // Covers both no active row and the empty last row, as texti() gives an empty text for either.
    if (mhlnr.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Veldu matshluta"), forms::vbOKOnly);
        return;
    }
    records::gHeitisnumer = texti(colHeinum, row);
    if (mhlnr != Land) {
        valuation::OpnaStofnhluta(texti(colTegund, row), texti(colLandnr, row), mhlnr, 0,
                                  texti(colAdferd, row));
        return;
    }
    opnaMatseininguLands(row);
}

// The land's own row holds its valuation unit in the land-number column:
// an existing unit opens read-only, otherwise a new one is prepared.
void frmVMhl::opnaMatseininguLands(int row)
{
    const QString matseining = texti(colLandnr, row);
    // A text comparison: an empty cell and "0" do not pass, while "2012345" does.
    if (matseining.compare(QLatin1String("0")) > 0) {
        if (forms::open(forms::keys::LesaMatseiningu, landnr(), Land, matseining, TagMatshlutar))
            forms::lockLoadedWindow(QStringLiteral("FastMynd"));
        return;
    }
    // Checked before the values are gathered, because the name and the municipality below are
    // looked up for them.
    if (!forms::hasOpener(forms::keys::FastMynd))
        return;
    const QString heinum = texti(colHeinum, row);
    // Both forms of the land number go along: the displayed one as LandnrCaption and the key as
    // LandnrTag.
    valuation::NyMatseining ny{.NotKodi = texti(colUh, row),
                               .NotTexti = texti(colNotkun, row),
                               .txtPEpilog = Land,
                               .fpMMhl = Land,
                               .labHeinum = heinum,
                               .HeTexti = records::FaHeiti(heinum),
                               .LandnrCaption = txtPLandnr->text(),
                               .LandnrTag = landnr(),
                               .sveit = records::FaSveitarfelag(landnr(), QStringLiteral("L")),
                               .HeimTexti = QString::number(core::gNotandanumer),
                               .FnrTexti = QStringLiteral("0000000"),
                               .Tag = TagMatshlutar};
    forms::open(forms::keys::FastMynd, ny);
    // A new unit is locked only without write permission, whereas an existing one is locked in any
    // case above.
    if (core::gSkrifheimild == 0)
        forms::lockLoadedWindow(QStringLiteral("FastMynd"));
}

void frmVMhl::butSMatClick()
{
    if (landnr().isEmpty())
        return;
    const forms::Bidbendill bidbendill(this);
    forms::open(forms::keys::SynaTengifaerslur, txtPLodNafn->text(), landnr(), txtPLandnr->text());
}

void frmVMhl::butStofnhlClick()
{
    if (records::gLandeignarhamur == records::LandeignEytt)
        records::gLandeignarhamur = 0;
    const QString lykill = landnr();
    parcels::BreytaLandeign(lykill, txtPLodNafn->text());
    // Null when the editor is not loaded, so both uses below test it.
    parcels::frmStofn2* stofn = forms::loadedInstance<parcels::frmStofn2>();
    // The decision is asked for also when the editor did not come up.
    const auto akvordun = records::SaekjaGjaldtoku(core::argText({lykill, Land}));
    if (stofn && akvordun)
        stofn->loadFeeDecision(*akvordun);
    if (stofn)
        stofn->BuidAdVista = true;
    records::gFaerslaBreytt = 0;
}

// From the opener on, the code uses locals and globals only, because the window and its members
// may no longer exist. Anything more that is needed afterwards must be copied before the call.
void frmVMhl::butSamanClick()
{
    sprVMhl->setRow(virkLina());
    const QString lykill = landnr();
    forms::Stundaglas();
    const QString sia = core::gLeitarsvaedi;
    // Narrows the search area to the parcel's own municipality key, such as "123456*", while the
    // move window is open. The earlier value is put back right after it, before the early return.
    core::gLeitarsvaedi = sveitarfelagslykill() + u'*';
    // The move window runs modally; this window may be gone when it closes.
    forms::open(forms::keys::frmfluttmats, lykill);
    forms::VenjulegurBendill();
    core::gLeitarsvaedi = sia;
    // Closed by the search's activation, the list comes back with what the
    // move did; a program closing under the move window shows nothing more.
    if (core::shutDownBegun())
        return;
    records::gLinuTeljari = 0;
    // Opens the list in mode 1, the working database, for the parcel that the global then names.
    valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 1, 0);
}

// Splits the key "123456" into "1234" and "56"; `index` tells the opener which of the two buttons
// was pressed.
void frmVMhl::butSendaClick(int index)
{
    const QString lykill = sveitarfelagslykill();
    forms::open(forms::keys::UndirbuaSendingu, lykill.left(4), lykill.mid(4, 2), landnr(),
                txtPLodNafn->text(), index, txtPLandnr->text());
}

void frmVMhl::cmdFravisaClick()
{
    if (!forms::hasOpener(forms::keys::StillaAfhendingu))
        return;
    const QString lykill = landnr();
    const int handhafi = records::AthugaStoduLodar(lykill, 0, true);
    // The question is asked only when the holder found is the user himself; any answer but Yes
    // stops here with nothing changed.
    if (handhafi == core::gNotandanumer &&
        forms::iMsgBox(QStringLiteral("Þú ert upprunaaðli ætlar þú samt að frávísa?"), forms::vbYesNo) !=
            forms::vbYes)
        return;
    // The opened window reports its outcome through this global. It is cleared first so that an
    // earlier outcome is not taken for this one.
    core::gbFravisad = false;
    const QString sveitarfelag = records::FaSveitarfelag(sveitarfelagslykill(), QStringLiteral("S"));
    forms::open(forms::keys::StillaAfhendingu, lykill, txtPLodNafn->text(), sveitarfelag, 4,
                txtPLandnr->text());
    if (!core::gbFravisad)
        return;
    parcels::EndurnyjaLandeignalista(lykill);
    // Makes closeEvent() switch the connection back to the register copy; it must be set before
    // the window is unloaded.
    core::gVirkurGrunnur = 1;
    forms::unloadWindow(this);
}

void frmVMhl::butTilbaka_Click()
{
    // Read before the unloading, after which the field and its Tag may be gone.
    const QString lykill = landnr();
    // A refused save of a changed row keeps the window open on it.
    if (!forms::unloadWindow(this) || core::endRequested())
        return;
    // The list is refreshed after the window has closed, and so after closeEvent() has switched
    // the database.
    parcels::EndurnyjaLandeignalista(lykill);
    core::gMalsnumer = 0;
}

void frmVMhl::closeEvent(QCloseEvent* e)
{
    core::gMalsnumer = 0;
    // After a refused switch the program ends over it: no switch is tried again.
    if (core::gVirkurGrunnur == 1 && !core::switchRefused()) {
        // Any result but 0 is a failure: the user is told the number, the main window is closed
        // and the connection is still recorded as being on the working database.
        const int svar = core::KallaABeidni(core::VeljaGagnagrunn, QStringLiteral("0"), 0);
        if (svar != 0) {
            forms::iMsgBox(QStringLiteral("Villa: %1 loka vinnugrunni, loka forriti").arg(svar),
                          forms::vbOKOnly);
            core::mainWindowLink().closeMainWindow();
            return;
        }
        valuation::BirtaGagnagrunn(QStringLiteral("Matsgrunnur"));
        core::gVirkurGrunnur = 0;
    }
    // Viewing may have left the write permission at 0; an ordinary close sets it to 1 again.
    core::gSkrifheimild = 1;
    QWidget::closeEvent(e);
}

// Returns true when the row is finished with, false to have the editor hold on to it. A row
// without a part number, such as the empty last one, has nothing to store and passes.
bool frmVMhl::vistaSkiptitolu(int row)
{
    const QString mhlnr = texti(colMhlnr, row);
    if (mhlnr.isEmpty())
        return true;
    // The text must have a decimal point to get through skiptitoluSkipun(). An empty figure gives
    // no statement, and the row is then refused without a call to the server.
    const QString skipun = skiptitoluSkipun(sprVMhl->cellValue(row, colSkiptitala), landnr(), mhlnr);
    // Leaving the row again after a refusal sends the figure again.
    if (skipun.isEmpty() || core::KallaABeidniAnVillu(FramkvaemaSql, skipun) != 0)
        return false;
    // A row whose change was stored.
    grid::LitaReiti(sprVMhl, row, grid::palette::Blue);
    return true;
}

void frmVMhl::sprVMhlDblClick(int, int row)
{
    // Opening by double click works on the working database alone, and a click above the first row
    // is ignored.
    if (core::gVirkurGrunnur != 1 || row < 1)
        return;
    // The row must be active before the call, since butSkraClick() finds its row through
    // virkLina().
    sprVMhl->SetActiveCell(1, row);
    butSkraClick();
}

void frmVMhl::sprVMhlMouseDown(Qt::MouseButton button, int, int row, const QPoint& globalPos)
{
    // The right is asked on every press, whichever button; only the right
    // button of a holder goes on to the menu.
    if (!core::heldurRetti(core::RetturSkjol) || button != Qt::RightButton)
        return;
    // A press outside the rows leaves the active row as it is, and the menu still opens.
    if (row >= 1)
        sprVMhl->SetActiveCell(1, row);
    core::gVidhengiUppruni = 2;
    // For a holder of this second right the item is shown or hidden to match the current database.
    // It is set before the menu pops up.
    if (core::heldurRetti(core::RetturStadfestaMannvirki))
        forms::setPopupVisible(forms::popups::mnuskraesk, core::gVirkurGrunnur == 1);
    forms::popUp(forms::popups::mnuVidhengi, globalPos);
}

bool frmVMhl::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true ends the handling of the press here; other events go on to the base class.
    if (watched == imFjoleign && e->type() == QEvent::MouseButtonPress) {
        forms::iMsgBox(QStringLiteral("Ath jörð með mörg fastanúmer."), forms::vbExclamation);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace valuation
