// The new-parcels window: its grid, names, points, remaining area and leaving.
#include "parcels/FrmStofnaLodir2.h"

#include "records/codelists.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openers.h"
#include "core/reply.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/actionlog.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmHeiti2.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2heiti.h"
#include "properties/propertynumbers.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "search/colGotur.h"
#include "search/frmHnit.h"
#include "search/requests.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace parcels {

namespace {

constexpr int BreiddTwips = 13455;
constexpr int HaedTwips = 5280;
// The usage codes the picker lists.
constexpr int FyrstaNotkun = 0;
constexpr int SidastaNotkun = 99;
// The action-log entry of the parcels created.
constexpr int AdgerdStofnun = 638;
constexpr int LengstiListi = 500;

// 8454016: the light green of a row with a point of its own.
const QColor Ljosgraenn(128, 255, 128);

const QString Ny = QStringLiteral("NÝ");

} // namespace

const QString FrmStofnaLodir2::Hnitahnappur = QStringLiteral("Hnit staðfangs");

namespace {
const QString Haett = QStringLiteral("Hætt");
} // namespace

// A decimal number with a comma or a point; 0 when it is none.
double FrmStofnaLodir2::tala(QString texti)
{
    bool ok = false;
    const double d = texti.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? d : 0;
}

// A number as the window shows it: a decimal comma, no trailing zeros.
QString FrmStofnaLodir2::synaTolu(double d)
{
    if (std::abs(d) < 1e-9)
        d = 0;
    return QString::number(d, 'g', 12).replace(u'.', u',');
}

namespace {

template <class T> void faeraLykil(records::KeyedCollection<T>* safn, const QString& fra, const QString& til)
{
    if (!safn)
        return;
    const T* item = safn->Item(fra);
    if (!item)
        return;
    auto afrit = std::make_unique<T>(*item);
    safn->Remove(fra);
    safn->Add(std::move(afrit), til);
}

} // namespace

grid::GridColumns FrmStofnaLodir2::lodadalkar()
{
    using G = grid::SpreadGrid;
    static const grid::GridColumn columns[] = {
        {.header = QStringLiteral("Lnr"), .width = 8, .hidden = true},
        {.header = QStringLiteral("Heinum"), .width = 8, .hidden = true},
        {.header = QStringLiteral("Svfn"), .width = 6, .maxLength = 7},
        {.header = QStringLiteral("Heiti "), .width = 18, .kind = G::CellTypeButton},
        {.header = QStringLiteral("Notkun"), .width = 5, .kind = G::CellTypeInteger},
        {.header = QStringLiteral("Gerð"), .width = 9, .kind = G::CellTypeComboBox},
        {.header = QStringLiteral("Flatarmál"),
         .width = 8,
         .kind = G::CellTypeFloat,
         .min = -99999999.99,
         .max = 99999999.99,
         .decimals = 2},
        {.header = QStringLiteral("Eining"),
         .width = 5,
         .kind = G::CellTypeComboBox,
         .comboItems = QStringLiteral("m²\tha")},
        {.header = QStringLiteral("Lóðarnúmer"), .width = 8, .maxLength = 8},
        {.header = QStringLiteral("Nýtingarhlutf."),
         .width = 8,
         .kind = G::CellTypeFloat,
         .min = -99.9999,
         .max = 99.9999,
         .decimals = 4},
        {.header = QStringLiteral("Hnit staðfangs "), .width = 11, .kind = G::CellTypeButton},
        {.header = QStringLiteral("Gjaldtaka"),
         .width = 6,
         .kind = G::CellTypeComboBox,
         .comboItems = QStringLiteral("Já\tNei")},
        {.header = QStringLiteral("Skýring"), .width = 10, .maxLength = 60},
        {.header = QStringLiteral("Lnr"), .width = 0},
    };
    return columns;
}

FrmStofnaLodir2::FrmStofnaLodir2(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("FrmStofnaLodir2"),
                           .caption = QStringLiteral("Stofna landeignir"),
                           .widthTwips = BreiddTwips,
                           .heightTwips = HaedTwips,
                           .fixedSize = true,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .load = [this] { hlada(); },
                           .activate = [this] { Virkja(); }});
    forms::setCancelButton(this, cmdTilbaka);
    connect(cmdTilbaka, &QPushButton::clicked, this, &FrmStofnaLodir2::cmdTilbakaClick);
    connect(cmdStadfesta, &QPushButton::clicked, this,
            [] { forms::openWindow(QStringLiteral("FrmStofnaLodir2.cmdStadfesta")); });
    connect(cmdPrenta, &QPushButton::clicked, this,
            [] { forms::openWindow(QStringLiteral("FrmStofnaLodir2.cmdPrenta")); });
    connect(sprLodir, &grid::SpreadGrid::Advance, this, &FrmStofnaLodir2::sprLodirAdvance);
    connect(sprLodir, &grid::SpreadGrid::ButtonClicked, this, &FrmStofnaLodir2::sprLodirButtonClicked);
    connect(sprLodir, &grid::SpreadGrid::Change, this, &FrmStofnaLodir2::sprLodirChange);
    connect(sprLodir, &grid::SpreadGrid::LeaveCell, this,
            [this](int, int, int newCol, int newRow, bool&) { sprLodirLeaveCell(newCol, newRow); });
    sprLodir->installEventFilter(this);
    // Loaded afresh with every use: the collections of an earlier one go.
    gHeitacol.reset();
    stillaSkipanir();
}

FrmStofnaLodir2::~FrmStofnaLodir2() = default;

void FrmStofnaLodir2::buildLayout()
{
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Sveitarfélag og byggð"));
    lbSveitarfelag = forms::control<QLabel>(this, QStringLiteral("lbSveitarfelag"), QStringLiteral("0000-00"));
    lblSveitarfelagHeiti = forms::control<QLabel>(this, QStringLiteral("lblSveitarfelagHeiti"), QString());
    Label4 = forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Málsnúmer:"));
    lblMalsnumer = forms::control<QLabel>(this, QStringLiteral("lblMalsnumer"), QString());
    sprLodir = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprLodir"));
    Label3 = forms::control<QLabel>(this, QStringLiteral("Label3"),
                                   QStringLiteral("Stærð upprunalandeignar eftir úrtöku:"));
    lblStaerd = forms::control<QLabel>(this, QStringLiteral("lblStaerd"), QStringLiteral("0 he"));
    lblnotkun = forms::fontLabel(this, QStringLiteral("lblnotkun"), QString(), 0, true);
    lblnotkun->setAlignment(Qt::AlignCenter);
    lblnotkun->setVisible(false);
    Label5 =
        forms::control<QLabel>(this, QStringLiteral("Label5"),
                              QStringLiteral("Til að fá nýja línu ýtið á píla niður eða tab út línuna."));
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"),
                                       QStringLiteral("Stofnar landeignir og heiti (eða breytingar)"));
    cmdPrenta = forms::commandButton(this, QStringLiteral("cmdPrenta"), QStringLiteral("&Yfirlit"),
                                    QStringLiteral("Prentar yfirlit yfir stofnaðar landeignir"));
    cmdPrenta->setVisible(false);
    cmdTilbaka = forms::commandButton(
        this, QStringLiteral("cmdTilbaka"), QStringLiteral("Til baka"),
        QStringLiteral("Ef það hefur ekki verið staðfest þá tapast þær upplýsingar sem hafa verið skráðar."));

    sprLodir->setMaxCols(int(lodadalkar().size()));
    sprLodir->setMaxRows(0);
    grid::setUpGrid(*sprLodir, lodadalkar());
    sprLodir->setDisplayRowHeaders(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Label2);
    top->addWidget(lbSveitarfelag);
    top->addWidget(lblSveitarfelagHeiti);
    top->addStretch();
    top->addWidget(Label4);
    top->addWidget(lblMalsnumer);

    auto* area = new QHBoxLayout;
    area->addWidget(Label3);
    area->addWidget(lblStaerd);
    area->addStretch();
    area->addWidget(lblnotkun, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label5);
    buttons->addStretch();
    buttons->addWidget(cmdStadfesta);
    buttons->addWidget(cmdPrenta);
    buttons->addWidget(cmdTilbaka);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(sprLodir, 1);
    main->addLayout(area);
    main->addLayout(buttons);
}

void FrmStofnaLodir2::hlada()
{
    sprLodir->setRow(-1);
    for (int c : {int(dLnr), int(dHeinum)}) {
        sprLodir->setCol(c);
        sprLodir->setColHidden(true);
    }
    gHeitacol.reset();
    Radnumer.clear();
    lblMalsnumer->setText(QString::number(core::gMalsnumer));
    bLokid = true;
}

void FrmStofnaLodir2::stillaSkipanir()
{
    cmdStadfesta->setEnabled(forms::hasOpener(QStringLiteral("FrmStofnaLodir2.cmdStadfesta")));
    cmdPrenta->setEnabled(forms::hasOpener(QStringLiteral("FrmStofnaLodir2.cmdPrenta")));
}

void FrmStofnaLodir2::Virkja()
{
    cmdPrenta->setVisible(byrjairod > 2);
    if (cmdPrenta->isHidden() && sprLodir->MaxRows() >= 2 && !sprLodir->GetText(dLnr, 2).isEmpty())
        cmdPrenta->setVisible(true);
    stillaSkipanir();
}

// --- New row -----------------------------------------------------------------------------------

void FrmStofnaLodir2::sprLodirAdvance(bool fram)
{
    const int row = sprLodir->ActiveRow();
    if (!fram || row != sprLodir->MaxRows() || row < 1)
        return;
    if (row != 1 && sprLodir->GetText(dHeiti, row).isEmpty() &&
        forms::iMsgBox(QStringLiteral("Heiti landeignar hefur ekki verið stillt. Fara samt í næstu línu?"),
                      forms::vbYesNo, QStringLiteral("Athugsemd")) != forms::vbYes)
        return;
    static const int afrit[] = {dSvfn, dNotkun, dGerd, dEining, dGjald};
    QStringList textar;
    for (int c : afrit)
        textar << sprLodir->GetText(c, row);
    const int ny = row + 1;
    sprLodir->setMaxRows(ny);
    for (int i = 0; i < int(std::size(afrit)); ++i)
        sprLodir->SetText(afrit[i], ny, textar[i]);
    sprLodir->SetText(dHnit, ny, Hnitahnappur);
    sprLodir->SetActiveCell(dSvfn, ny);
}

// --- Buttons of a row ----------------------------------------------------------------------------

void FrmStofnaLodir2::sprLodirButtonClicked(int col, int row)
{
    if (row < 1)
        return;
    if (col == dHeiti)
        heitiLinu(row);
    else if (col == dHnit)
        hnitLinu(row);
}

QString FrmStofnaLodir2::heitistexti(const clsHeiti& heiti)
{
    const QString numer = heiti.numok == QLatin1String("R") ? QString() : heiti.Husnumer;
    return heiti.Heiti + u' ' + numer + heiti.aukanumer + u' ' + heiti.lysing;
}

void FrmStofnaLodir2::heitiLinu(int row)
{
    const QString svfn = sprLodir->GetText(dSvfn, row);
    clsHeiti* heiti = ErHeitiISafni(row) ? gHeitacol->Item(heitalykill(row)) : nullptr;
    if (!heiti) {
        auto nytt = std::make_unique<clsHeiti>();
        if (!gHeitacol) {
            gHeitacol = std::make_unique<records::KeyedCollection<clsHeiti>>();
            nytt->Heiti = HeitiLodar;
            const frmStofn2* ritill = forms::loadedInstance<frmStofn2>();
            if (ritill && svfn == lbSveitarfelag->text() && ritill->names->gataValin()) {
                nytt->Gata = ritill->names->gotuaudkenni();
                records::SaekjaGoturISafn(svfn.left(4) + u';' + svfn.right(2) + u';');
                if (const search::clsgotur* gata = search::gGoturcol.Item(QStringLiteral("K") + nytt->Gata))
                    nytt->Romv = gata->romversk;
            }
            nytt->numok = QStringLiteral("1");
        } else if (row > 1 && ErHeitiISafni(row - 1)) {
            const clsHeiti* fyrri = gHeitacol->Item(heitalykill(row - 1));
            nytt->Heiti = fyrri->Heiti;
            nytt->Gata = fyrri->Gata;
            nytt->numok = fyrri->numok;
            nytt->Romv = fyrri->Romv;
            bool tala = false;
            const int numer = fyrri->Husnumer.trimmed().toInt(&tala);
            if (tala)
                nytt->Husnumer = QString::number(numer + 2);
        }
        nytt->lysing = Ny;
        heiti = gHeitacol->Add(std::move(nytt), heitalykill(row));
        bLokid = false;
    }

    frmHeiti2& glugginn = forms::instance<frmHeiti2>();
    glugginn.radnumerHeitis = qint16(row);
    glugginn.heitisveit = svfn;
    forms::execModal(glugginn);

    // The dialog may have dropped the collection; read the record again.
    heiti = ErHeitiISafni(row) ? gHeitacol->Item(heitalykill(row)) : nullptr;
    if (!heiti)
        return;
    if (heiti->lysing != Haett) {
        sprLodir->SetText(dHeiti, row, heitistexti(*heiti));
        if (sprLodir->GetText(dLodarnumer, row).isEmpty())
            sprLodir->SetText(dLodarnumer, row, heiti->TvNr);
        sprLodir->SetActiveCell(dNotkun, row);
        lblnotkun->setVisible(true);
        return;
    }
    gHeitacol->Remove(heitalykill(row));
    // Cancelling the first new row's new name drops that name only; the
    // collection goes when nothing is left in it.
    if (row == byrjairod && gHeitacol->count() == 0)
        gHeitacol.reset();
}

void FrmStofnaLodir2::hnitLinu(int row)
{
    if (sprLodir->GetText(dHeinum, row).isEmpty()) {
        forms::iMsgBox(QStringLiteral("Ekki er hægt að skrá staðfang fyrr en heitinúmer hefur verið stofnað"),
                      forms::vbInformation);
        return;
    }
    using search::gHnitcol;
    search::clsHnit* hnit = search::ErHnitISafni(row) ? gHnitcol->Item(search::hnitalykill(row)) : nullptr;
    if (!hnit) {
        if (!gHnitcol)
            gHnitcol = std::make_unique<records::KeyedCollection<search::clsHnit>>();
        auto nytt = std::make_unique<search::clsHnit>();
        if (row > byrjairod) {
            nytt->stadsetnr = QStringLiteral("0");
            if (const search::clsHnit* fyrri = gHnitcol->Item(search::hnitalykill(row - 1))) {
                nytt->TegundHnits = fyrri->TegundHnits;
                nytt->xHnit = fyrri->xHnit;
                nytt->yHnit = fyrri->yHnit;
                nytt->athugasemd = fyrri->athugasemd;
            }
        } else if (const frmStofn2* ritill = forms::loadedInstance<frmStofn2>();
                   ritill && ritill->names->sprHnit->MaxRows() >= 1 &&
                   !ritill->names->sprHnit->GetText(search::HnitX, 1).trimmed().isEmpty()) {
            const grid::SpreadGrid& upphaf = *ritill->names->sprHnit;
            nytt->stadsetnr = QStringLiteral("0");
            nytt->xHnit = upphaf.GetText(search::HnitX, 1);
            nytt->yHnit = upphaf.GetText(search::HnitY, 1);
            nytt->TegundHnits = qint16(upphaf.cellValue(1, search::HnitTegund).toInt());
            nytt->athugasemd = upphaf.GetText(search::HnitAthugasemd, 1);
        }
        if (!nytt->xHnit.isEmpty())
            nytt->sjalfgefid = true;
        hnit = gHnitcol->Add(std::move(nytt), search::hnitalykill(row));
    }
    search::gKortapunktur.sjalfgefid = hnit->sjalfgefid ? -1 : 0;

    search::frmHnit& glugginn = forms::instance<search::frmHnit>();
    glugginn.radnumerHnita = row;
    glugginn.landnumer = sprLodir->GetText(dLnr, row);
    glugginn.heitinr = sprLodir->GetText(dHeinum, row);
    glugginn.sveit = lbSveitarfelag->text();
    glugginn.setWindowTitle(glugginn.windowTitle() + QStringLiteral(" fyrir (") +
                            sprLodir->GetText(dHeiti, row) + u')');
    glugginn.Heiti = sprLodir->GetText(dHeiti, row);
    glugginn.lblath->setVisible(true);
    glugginn.txtath->setVisible(true);
    forms::execModal(glugginn);
    bLokid = false;

    hnit = gHnitcol ? gHnitcol->Item(search::hnitalykill(row)) : nullptr;
    if (hnit && !hnit->xHnit.isEmpty() && !hnit->sjalfgefid) {
        sprLodir->setRow(row);
        sprLodir->setCol(dHnit);
        sprLodir->setTypeButtonColor(Ljosgraenn);
    }
}

// --- Remaining area ------------------------------------------------------------------------------

double FrmStofnaLodir2::staerdNyrra() const
{
    double samtals = 0;
    for (int r = std::max<int>(byrjairod, 1); r <= sprLodir->MaxRows(); ++r) {
        const QString flatarmal = sprLodir->cellValue(r, dFlatarmal).trimmed();
        if (flatarmal.isEmpty())
            continue;
        const double d = tala(flatarmal);
        samtals += sprLodir->GetText(dEining, r) == QLatin1String("ha") ? d * 10000 : d;
    }
    return samtals;
}

void FrmStofnaLodir2::synaAfgang(double nyrra, bool vara)
{
    if (gLodarEining == QLatin1String("ha"))
        nyrra /= 10000;
    const double upphaf = tala(gStaerdLodar);
    const double afgangur = upphaf - nyrra;
    lblStaerd->setText(afgangur < -1e-9 ? QStringLiteral("0") : synaTolu(afgangur) + u' ' + gLodarEining);
    // Also when the new parcels take exactly the whole area.
    if (vara && upphaf > 0 && upphaf <= nyrra + 1e-9)
        forms::iMsgBox(QStringLiteral("Stærð nýrra landeigna er umfram stærð upprunalandeignar"),
                      forms::vbExclamation, QStringLiteral("Athugasemd"));
}

void FrmStofnaLodir2::sprLodirChange(int col, int row)
{
    StaerdNyrra = 0;
    if ((col == dFlatarmal || col == dEining) && !sprLodir->GetText(col, row).isEmpty())
        StaerdNyrra = staerdNyrra();
    if (StaerdNyrra <= 0)
        return;
    synaAfgang(StaerdNyrra, true);
}

// --- Deleting a row ------------------------------------------------------------------------------

void FrmStofnaLodir2::eydaLinu()
{
    const int row = sprLodir->ActiveRow();
    if (row <= 1 || row > sprLodir->MaxRows() || !sprLodir->GetText(dLnr, row).isEmpty())
        return;
    if (forms::iMsgBox(QStringLiteral("Viltu eyða þessari línu"), forms::vbYesNo) != forms::vbYes)
        return;
    const int fjoldi = sprLodir->MaxRows();
    sprLodir->DeleteRow(row);
    if (gHeitacol)
        gHeitacol->Remove(heitalykill(row));
    if (search::gHnitcol)
        search::gHnitcol->Remove(search::hnitalykill(row));
    for (int i = row + 1; i <= fjoldi; ++i) {
        faeraLykil(gHeitacol.get(), heitalykill(i), heitalykill(i - 1));
        faeraLykil(search::gHnitcol.get(), search::hnitalykill(i), search::hnitalykill(i - 1));
    }
    if (gHeitacol && gHeitacol->count() == 0)
        gHeitacol.reset();
    StaerdNyrra = staerdNyrra();
    if (StaerdNyrra <= 0)
        lblStaerd->setText(gStaerdLodar + u' ' + gLodarEining);
    else
        synaAfgang(StaerdNyrra, false);
}

// --- Pickers -------------------------------------------------------------------------------------

bool FrmStofnaLodir2::velja(int col)
{
    const int row = sprLodir->ActiveRow();
    if (row <= 1 || (col != dNotkun && col != dSvfn))
        return false;
    sprLodir->SetActiveCell(col, row);
    records::gValStyring = sprLodir;
    records::frmNotk listi(this);
    if (col == dNotkun) {
        records::SaekjaNotkunarlista(listi, FyrstaNotkun, SidastaNotkun, 0);
    } else {
        const QString gildi = sprLodir->GetText(dSvfn, row);
        records::SaekjaByggdir(listi, gildi.trimmed().isEmpty() ? QString() : gildi);
    }
    records::hreinsaVal();
    return true;
}

void FrmStofnaLodir2::sprLodirLeaveCell(int newCol, int newRow)
{
    if (newRow != 1 && newCol == dNotkun) {
        lblnotkun->setText(QStringLiteral("Ýtið á ? til að fá lista yfir notkunarkóða"));
        lblnotkun->setVisible(true);
    } else if (newRow != 1 && newCol == dSvfn) {
        lblnotkun->setText(QStringLiteral("Ýtið á ? til að fá lista yfir byggðir og sveitarfélög"));
        lblnotkun->setVisible(true);
    } else {
        lblnotkun->setVisible(false);
    }
}

bool FrmStofnaLodir2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sprLodir && event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_D && e->modifiers() == Qt::AltModifier) {
            eydaLinu();
            return true;
        }
        if (e->text() == QLatin1String("?") && sprLodir->ActiveRow() > 1)
            return velja(sprLodir->ActiveCol());
    }
    return QDialog::eventFilter(watched, event);
}

// --- Leaving -------------------------------------------------------------------------------------

bool FrmStofnaLodir2::SkraHnitLandeignar(int r, const QString& h)
{
    if (core::gbThrounarvel)
        return true;
    search::clsHnit* hnit = search::gHnitcol ? search::gHnitcol->Item(search::hnitalykill(r)) : nullptr;
    if (!hnit || hnit->xHnit.isEmpty() || hnit->sjalfgefid)
        return true;
    // A ";" in the note would shift the fields after it.
    const int stada = core::KallaABeidni(
        search::VistaHnit,
        core::argText({hnit->stadsetnr.isEmpty() ? QStringLiteral("0") : hnit->stadsetnr, h,
                       properties::KommuIPunkt(hnit->xHnit), properties::KommuIPunkt(hnit->yHnit),
                       int(hnit->TegundHnits), core::SkiptaUtSemikommum(hnit->athugasemd), QString()}),
        1);
    if (stada != 0) {
        forms::iMsgBox(QStringLiteral("Villa ") + QString::number(stada) +
                          QStringLiteral(" ekki tókst að skrá hnit fyrir landeign nr ") + h,
                      forms::vbOKOnly);
        return false;
    }
    hnit->Stadfest = true;
    return true;
}

void FrmStofnaLodir2::fara()
{
    QString listi;
    for (int r = std::max<int>(byrjairod, 1); r <= sprLodir->MaxRows(); ++r) {
        const QString lnr = sprLodir->GetText(dLnr, r);
        if (!lnr.isEmpty())
            listi += (listi.isEmpty() ? QStringLiteral("Eftirfarandi landeignir voru stofnaðar: ")
                                      : QStringLiteral(",")) +
                     lnr;
        const QString heinum = sprLodir->GetText(dHeinum, r);
        if (!heinum.isEmpty() && search::ErHnitISafni(r))
            SkraHnitLandeignar(r, heinum);
    }
    bLokid = true;
    gHeitacol.reset();
    search::gHnitcol.reset();
    if (listi.size() > LengstiListi)
        listi = listi.left(LengstiListi - 1);
    if (!listi.isEmpty())
        handover::SkraAdgerdaskra(
            core::argText({Upprunaland, core::gNotandanumer, QString(), core::gNotandanumer, AdgerdStofnun,
                           "BSL", listi, "RAU", core::gMalsnumer}));
}

void FrmStofnaLodir2::cmdTilbakaClick()
{
    fara();
    forms::closeForm(this, QDialog::Rejected);
}

void FrmStofnaLodir2::reject()
{
    // The close box and Esc: the leaving steps run unless they already did.
    if (!bLokid)
        fara();
    QDialog::reject();
}

} // namespace parcels
