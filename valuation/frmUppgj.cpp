/*
 * Shows how a settlement is shared out, for a whole parcel or for one part of it, in a grid of
 * connections and an overview grid. setjaUppgjorslinur() must run before load(): it makes one
 * column for each settlement line, and load() then spreads the code and value pairs of the reply
 * over those columns and the fixed ones. The overview is fetched only when its tab is chosen.
 * Deleting a grid row sends a delete statement to the server, and the dialog closes itself when a
 * window that was open before it is activated.
 */
#include "valuation/frmUppgj.h"

#include "core/errortexts.h"
#include "forms/activationloss.h"
#include "forms/formframe.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "forms/openerkeys.h"
#include "forms/windowroutines.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/roweditor.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "records/recordvars.h"
#include "core/runmodes.h"
#include "valuation/settlement.h"
#include "valuation/requests.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace valuation {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

// The fixed columns only. The settlement-line columns are added after them at run time, and
// hreinsaTengi() uses the size of this list to cut the grid back.
const std::array<GridColumn, 6>& tengiDalkar()
{
    static const std::array<GridColumn, 6> dalkar{{
        {.header = QStringLiteral("Matsnr."), .width = 8},
        {.header = QStringLiteral("M.hæð-ein"), .width = 9},
        {.header = QStringLiteral("Skipta m³"), .width = 9, .kind = SpreadGrid::CellTypeFloat, .decimals = 1},
        {.header = QStringLiteral("Séreigna%"), .width = 9, .kind = SpreadGrid::CellTypeFloat, .decimals = 4},
        {.header = QStringLiteral("Matshl%"), .width = 9, .kind = SpreadGrid::CellTypeFloat, .decimals = 4},
        {.header = QStringLiteral("Lóðar%"), .width = 9, .kind = SpreadGrid::CellTypeFloat, .decimals = 4},
    }};
    return dalkar;
}

const std::array<GridColumn, 6>& yfirlitsDalkar()
{
    const int haegri = SpreadGrid::TypeHAlignRight;
    static const std::array<GridColumn, 6> dalkar{{
        {.header = QStringLiteral("Yfirlit"), .width = 16},
        {.header = QStringLiteral("Innan hæða  A"), .width = 11, .align = haegri},
        {.header = QStringLiteral("Utan hæða A"), .width = 11, .align = haegri},
        {.header = QStringLiteral("B"), .width = 10, .align = haegri},
        {.header = QStringLiteral("C"), .width = 10, .align = haegri},
        {.header = QStringLiteral("Alls"), .width = 10, .align = haegri},
    }};
    return dalkar;
}

// The grid in the window's own colours, headers in the user's shadow colour.
void gluggalitir(QWidget& gluggi, SpreadGrid& grid)
{
    // Works on a copy of the grid's palette, so only the two roles set here change.
    QPalette litir = grid.palette();
    litir.setColor(QPalette::Base, gluggi.palette().color(QPalette::Base));
    litir.setColor(QPalette::Text, gluggi.palette().color(QPalette::Text));
    grid.setPalette(litir);
    grid.setShadowColor(core::bgrColour(core::gSkuggalitur));
}

// The settlement lines (790) end at a row whose first field is this.
const QString LinuEndir = QStringLiteral("&&&&");
// A settlement row holds up to 13 code and value pairs from field 3 on.
constexpr int FyrstiKodi = 3;
// The code of the last pair; its value is in field 28. Steps of two from 3 to 27 give the 13
// pairs.
constexpr int SidastiKodi = 27;

// A number as the server writes it, with a decimal comma.
bool tala(QStringView texti, double& gildi)
{
    return grid::parseNumber(texti, gildi);
}

// A number as the program writes it: a comma as decimal sign.
QString skrifaTolu(double gildi)
{
    // Fifteen significant digits hide binary rounding in a sum: 0.1 + 0.2 becomes "0,3". Trailing
    // zeros are dropped, so 50.0 becomes "50".
    return QString::number(gildi, 'g', 15).replace(u'.', u',');
}

// Fills the settlement rows into the view's settlement grid; returns the
// sum of the shares that count for this settlement, empty when there were
// no rows.
QString fyllaUppgjor(const frmUppgj& w, core::Reply& svar, bool heildin)
{
    SpreadGrid& g = *w.sprSkoda;
    const SpreadGrid::Fill fill(g);
    static constexpr std::array<int, 2> Lykilreitir{1, 2};
    // Saves a search through the headers for each pair. A part without a column is remembered too,
    // as 0.
    QHash<QString, int> linur; // settlement-line columns found so far, by part number
    int rod = 0;
    int fyrri = 0; // the column of the pair before, for "Q"
    double samtals = 0;
    for (const core::ReplyRow& lina : svar) {
        ++rod;
        if (rod > g.MaxRows())
            g.setMaxRows(rod);
        g.setRowText(rod, lina.line(), lina.delimiter(), Lykilreitir);
        // Holds one share for the row: a later counting pair replaces an earlier one, it is not
        // added to it.
        double linusumma = 0;
        bool merkt = false;
        bool feitletrud = false;
        for (int i = FyrstiKodi; i <= SidastiKodi; i += 2) {
            const QStringView kodi = lina[i];
            const QStringView gildi = lina[i + 1];
            int dalkur = 0;
            bool telst = false;
            // The code picks the column, and `telst` tells whether the value goes into the total.
            // With "L" = 2,5 and "M" = 10 in a row, the whole parcel counts 2,5 and a single part
            // counts 10.
            if (kodi == u"L") {
                dalkur = frmUppgj::colLod;
                telst = heildin;
            } else if (kodi == u"R" || kodi == u"S") {
                dalkur = frmUppgj::colSereign;
            } else if (kodi == u"X" || kodi == u"M" || kodi == u"P" || kodi == u"O") {
                dalkur = frmUppgj::colMatshluti;
                telst = !heildin;
            } else if (kodi == u"Z") {
                dalkur = frmUppgj::colSkiptaRummal;
            } else if (!kodi.isEmpty() && kodi.front().isDigit()) {
                // A code that starts with a digit is a part number: "02" goes to the column headed
                // "Y02".
                const QString hluti = kodi.toString();
                auto fundinn = linur.constFind(hluti);
                if (fundinn == linur.constEnd())
                    fundinn = linur.insert(hluti, w.uppgjorslina(hluti));
                dalkur = *fundinn;
            } else if (kodi == u"V") {
                // "V" has no column of its own; it asks for bold type, which is set when a
                // following pair is written. The column of the pair before is left as it was, so a
                // "Q" after "V" still finds it.
                merkt = true;
                continue;
            } else if (kodi == u"Q") {
                // Goes to the same column as the pair before, but is never counted in the total.
                dalkur = fyrri;
            } else {
                // An empty or unknown code ends the row; the pairs already written stay.
                break;
            }
            // Set before the test for a missing column, so a "Q" that follows a left-out value is
            // left out as well.
            fyrri = dalkur;
            if (telst) {
                double d = 0;
                // A value that cannot be read as a number leaves the row's share unchanged.
                if (tala(gildi, d))
                    linusumma = d;
            }
            // A part without a settlement line has no column: the value is
            // left out rather than written over the row's header.
            if (dalkur == 0)
                continue;
            g.SetText(dalkur, rod, gildi.toString());
            // Column -1 addresses the whole row, so doing this once per row is enough.
            if (merkt && !feitletrud) {
                g.setBlockMode(false);
                g.setRow(rod);
                g.setCol(-1);
                g.setFontBold(true);
                feitletrud = true;
            }
        }
        samtals += linusumma;
    }
    // Cuts off rows left from a longer earlier reply. The extra row added below has no valuation
    // number, and EydaTengingu() refuses such a row.
    g.setMaxRows(rod);
    grid::LaesaToflu(&g, true);
    g.setMaxRows(rod + 1);
    // No rows give an empty text rather than "0"; shares of 12,5 and 37,5 give "50". load() adds
    // the percent sign.
    return rod > 0 ? skrifaTolu(samtals) : QString();
}

} // namespace

frmUppgj::frmUppgj(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmUppgj"),
                           .caption = QStringLiteral("Uppgjör"),
                           .tag = QStringLiteral("vg"),
                           .widthTwips = 11520,
                           .heightTwips = 7200,
                           .fixedSize = true,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .load =
                               [this] {
                                   gluggalitir(*this, *sprSkoda);
                                   gluggalitir(*this, *sprYfirlit);
                               },
                           .activate = [this] { virkja(); }});
    // "Til &baka" and the close box leave.
    forms::keepEscapeFromClosing(this);
    connect(buttilbaka, &QPushButton::clicked, this, [this] { forms::closeForm(this, QDialog::Rejected); });
    connect(Command1, &QPushButton::clicked, this, &frmUppgj::GamaltUppgjor);
    connect(tabTengi, &QTabWidget::currentChanged, this, &frmUppgj::flipiValinn);
    m_eyding = new grid::RowEditor(*sprSkoda);
    // EydaTengingu() returns true only after the server has accepted the delete, and false for
    // every refusal.
    m_eyding->setRowDelete([this](int rod) { return EydaTengingu(rod); });
}

void frmUppgj::buildLayout()
{
    labHeiti = forms::fontLabel(this, QStringLiteral("labHeiti"), QString(), 13.5, true);
    labSveit = forms::fontLabel(this, QStringLiteral("labSveit"), QString(), 12, true);
    Label4 = forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Landeignanúmer:"));
    labLandnr = forms::fontLabel(this, QStringLiteral("labLandnr"), QString(), 12, true);
    Label5 = forms::control<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("Mhl. númer:"));
    labMhlnr = forms::fontLabel(this, QStringLiteral("labMhlnr"), QString(), 12, true);
    tabTengi = forms::control<QTabWidget>(this, QStringLiteral("tabTengi"));
    // Both grids are made without a parent because addTab() below hands them to the tab widget.
    sprSkoda = forms::control<SpreadGrid>(nullptr, QStringLiteral("sprSkoda"));
    sprYfirlit = forms::control<SpreadGrid>(nullptr, QStringLiteral("sprYfirlit"));
    lblSamt = forms::control<QLabel>(this, QStringLiteral("lblSamt"), QStringLiteral("Samt. lóðarprós.:"));
    lblSamtala = forms::fontLabel(this, QStringLiteral("lblSamtala"), QString(), 0, true);
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Eldra uppgjör"));
    buttilbaka = forms::commandButton(this, QStringLiteral("buttilbaka"), QStringLiteral("Til &baka"));

    grid::setUpGrid(*sprSkoda, tengiDalkar());
    sprSkoda->setMaxRows(0);
    grid::setUpGrid(*sprYfirlit, yfirlitsDalkar());
    sprYfirlit->setMaxRows(0);
    for (SpreadGrid* g : {sprSkoda, sprYfirlit})
        g->verticalHeader()->setVisible(false);
    tabTengi->addTab(sprSkoda, QStringLiteral("&Tengi"));
    tabTengi->addTab(sprYfirlit, QStringLiteral("&Yfirlit"));

    auto* lykill = new QGridLayout;
    lykill->addWidget(Label4, 0, 0);
    lykill->addWidget(labLandnr, 0, 1);
    lykill->addWidget(Label5, 1, 0);
    lykill->addWidget(labMhlnr, 1, 1);
    lykill->setColumnStretch(2, 1);
    auto* samtala = new QHBoxLayout;
    samtala->addWidget(lblSamt);
    samtala->addWidget(lblSamtala);
    samtala->addStretch(1);
    samtala->addWidget(Command1);
    samtala->addWidget(buttilbaka);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(labHeiti);
    allt->addWidget(labSveit);
    allt->addLayout(lykill);
    allt->addWidget(tabTengi, 1);
    allt->addLayout(samtala);
}

void frmUppgj::hreinsaTengi()
{
    // Removes the rows and also the settlement-line columns of the settlement shown before.
    const SpreadGrid::Fill fill(*sprSkoda);
    sprSkoda->setMaxRows(0);
    sprSkoda->setMaxCols(int(tengiDalkar().size()));
}

void frmUppgj::setjaUppgjorslinur(core::Reply& svar)
{
    SpreadGrid& g = *sprSkoda;
    const SpreadGrid::Fill fill(g);
    // The columns are rebuilt at every call, also when the server refuses.
    g.setMaxCols(colFyrstaLina);
    // Empties the header of the column that is kept, so uppgjorslina() cannot match a part from an
    // earlier settlement.
    g.SetText(colFyrstaLina, 0, QString());
    if (!svar.ok())
        return;
    int dalkur = colFyrstaLina;
    for (const core::ReplyRow& lina : svar) {
        if (lina[1] == LinuEndir)
            break;
        // The first line uses the column that already exists; the grid grows from the second line
        // on.
        if (g.MaxCols() < dalkur)
            g.setMaxCols(dalkur);
        g.setBlockMode(false);
        // Row -1 addresses the whole column, so the number format applies to all its rows.
        g.setRow(-1);
        g.setCol(dalkur);
        g.setCellType(SpreadGrid::CellTypeFloat);
        g.setTypeNumberDecPlaces(4);
        g.setColWidth(dalkur, 8);
        // This header is also the key: uppgjorslina() finds a part's column by comparing this
        // text.
        g.SetText(dalkur, 0, QStringLiteral("Y") + lina.text(1));
        ++dalkur;
    }
}

int frmUppgj::uppgjorslina(const QString& mhlnr) const
{
    // Part "02" is looked up as "Y02". The result 0 means that the part has no column, and
    // fyllaUppgjor() then skips the value.
    const QString haus = QStringLiteral("Y") + mhlnr;
    for (int c = colFyrstaLina; c <= sprSkoda->MaxCols(); ++c)
        if (sprSkoda->GetText(c, 0) == haus)
            return c;
    return 0;
}

void frmUppgj::load(const UppgjorHaus& haus, core::Reply& svar)
{
    // The part number "%" stands for the whole parcel. It decides the captions and also which
    // shares are added up.
    const bool heildin = haus.mhlnr == QLatin1String("%");
    QString titill = QStringLiteral("Uppgjör ") + haus.heiti + u' ' + haus.birtLandnr;
    if (!heildin)
        titill += QStringLiteral(", matshluti ") + haus.mhlnr;
    setWindowTitle(titill);
    lblSamt->setText(heildin ? QStringLiteral("Samt. lóðarprós.:") : QStringLiteral("Samt. Mhlprós.:"));
    labHeiti->setText(haus.heiti);
    labSveit->setText(haus.sveitarfelag);
    labLandnr->setText(haus.birtLandnr);
    // More than a display: flipiValinn() passes this text on as the part number, so it is empty
    // for the whole parcel.
    labMhlnr->setText(heildin ? QString() : haus.mhlnr);
    labMhlnr->setEnabled(!heildin);
    Label5->setVisible(!heildin);

    // Needs the settlement-line columns in place, since values for parts without a column are
    // dropped.
    lblSamtala->setText(fyllaUppgjor(*this, svar, heildin) + u'%');
    // Back to the first tab, so that choosing the overview again emits currentChanged and fetches
    // it for this settlement.
    tabTengi->setCurrentIndex(0);
}

void frmUppgj::virkja()
{
    // The older view is for users who confirm structures, and only when
    // the valuation-part list showed a part settled the old way.
    Command1->setVisible(core::gbStadfestaMannvirki && records::gbGamaltUppgjor);
    // Without a registered opener the button may be seen but not pressed.
    Command1->setEnabled(forms::hasOpener(forms::keys::SkodaUppgjor));
}

void frmUppgj::flipiValinn(int flipi)
{
    // Fetched again at each switch to the tab, for the selected parcel and the part in the label.
    if (flipi == 1)
        FaYfirlit(*sprYfirlit, records::gValinLandeign.Landnr, labMhlnr->text());
}

void frmUppgj::GamaltUppgjor()
{
    forms::open(forms::keys::SkodaUppgjor, records::gValinLandeign.Landnr, labHeiti->text(),
                labSveit->text());
}

bool frmUppgj::EydaTengingu(int rod)
{
    // Without write permission nothing is sent and the row stays.
    if (core::gSkrifheimild == 0)
        return false;
    const QString landnr = records::gValinLandeign.Landnr;
    const QString matsnr = core::trimBlanks(sprSkoda->GetText(colMatsnr, rod)).toString();
    if (matsnr.isEmpty())
        return false;
    const QString merking = sprSkoda->GetText(colMhlHaedEin, rod);
    // The label has fixed positions: two characters for the part, one skipped, two for the floor
    // and the rest for the unit. "01 0203" gives "01", "02" and "03".
    const QString mhlnr = merking.mid(0, 2);
    const QString haed = merking.mid(3, 2);
    const QString ein = merking.mid(5);
    // The statement is pasted together from the grid's texts: numbers must be
    // digits and the quoted pieces may not hold a quote of their own.
    const QChar tilvitnun = u'\'';
    // The land number is checked for emptiness here; the valuation number was checked above. The
    // three quoted pieces may be empty.
    if (landnr.isEmpty() || !grid::allDigits(landnr) || !grid::allDigits(matsnr) ||
        mhlnr.contains(tilvitnun) || haed.contains(tilvitnun) || ein.contains(tilvitnun))
        return false;
    // All five keys are in the condition, so other connections of the same valuation number are
    // kept. The land number comes from the selected parcel, not from the label on screen.
    const QString skipun = QStringLiteral("Delete from tmat:tengi") + QStringLiteral(" Where landnr = ") +
                           landnr + QStringLiteral(" and fnum = ") + matsnr + QStringLiteral(" and mhlnr='") +
                           mhlnr + QStringLiteral("' and haed='") + haed + QStringLiteral("' and ein='") +
                           ein + QStringLiteral("'");
    // 0 means success; another number is shown in the message and the delete is reported as not
    // done.
    const int svar = core::KallaABeidniAnVillu(FramkvaemaSql, skipun);
    if (svar != 0) {
        core::SetjaSkilabod(QStringLiteral("Villa, %1, eyða færslu").arg(svar));
        return false;
    }
    core::BirtaSkilabod(111);
    return true;
}

void frmUppgj::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; the list from the real opening is then kept.
    if (!event->spontaneous()) {
        m_varVirkur = false;
        m_fyrri.clear();
        // Remembers which windows were visible before this one. Windows opened later, such as a
        // message box, are not in the list and do not close the dialog when activated.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible())
                m_fyrri.append(w);
    }
    QDialog::showEvent(event);
}

void frmUppgj::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    QWidget* virkur = forms::activationTakenBy(this, event, m_varVirkur);
    if (!virkur)
        return;
    // The pointers clear themselves when a window is destroyed, and `virkur` is not null here, so
    // a vanished window never matches.
    for (const QPointer<QWidget>& w : m_fyrri)
        if (w == virkur) {
            // Returns straight after closing: the form is set up with unloadOnClose, so the loop
            // must not go on using m_fyrri.
            forms::closeForm(this, QDialog::Rejected);
            return;
        }
}

} // namespace valuation
