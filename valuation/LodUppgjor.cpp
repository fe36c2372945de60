/*
 * Shows the settlement of one land parcel as a grid of static text and starts the change of a
 * row's percentages. The constructor builds the controls and columns; load then fills the fields
 * above the grid from its header record and has FyllaUppgjor cut the fixed-width reply lines into
 * cells. BreytaProsentum puts the active row's numbers into the shared records, keeps the row in
 * m_rod and opens the percentages dialog. SkrifaProsentur puts changed percentages into the row in
 * m_rod, so it depends on BreytaProsentum having run before it.
 */
#include "valuation/LodUppgjor.h"

#include "forms/formframe.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "core/runmodes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace valuation {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

// The order matches the texts FyllaUppgjor hands to setRowTexts; moving a column here alone would
// put values under the wrong header. FyllaUppgjor fills the last two columns for "R" rows only.
// The array is built once, on the first call.
const std::array<GridColumn, 8>& dalkar()
{
    const int stadid = SpreadGrid::CellTypeStaticText;
    const int midja = SpreadGrid::TypeHAlignCenter;
    static const std::array<GridColumn, 8> d{{
        {.header = QStringLiteral("Mhl Hæð Ein"), .width = 10, .kind = stadid},
        {.header = QStringLiteral("Typa  "), .width = 5, .kind = stadid},
        {.header = QStringLiteral("Mat%   "), .width = 8, .kind = stadid, .align = midja},
        {.header = QStringLiteral("Skipt  "), .width = 5, .kind = stadid},
        {.header = QStringLiteral("Flmál%  "), .width = 8, .kind = stadid, .align = midja},
        {.header = QStringLiteral("Matsnr "), .width = 8, .kind = stadid},
        {.header = QStringLiteral("Efjold  "), .width = 5, .kind = stadid, .align = midja},
        {.header = QStringLiteral("SkptFl  "), .width = 8, .kind = stadid, .align = midja},
    }};
    return d;
}

// Characters `fra` to `til` (from 1) of a fixed-width row; what the row
// does not reach is left out.
QString stafir(const QString& rod, int fra, int til)
{
    // mid counts from 0 and takes a length, so characters 8 to 15 become mid(7, 8).
    return rod.mid(fra - 1, til - fra + 1);
}

// A share for the change dialog: at most four decimals and a decimal comma
// ("###.####"); a text that is no number is passed on as it is.
QString prosenta(const QString& reitur)
{
    double gildi = 0;
    if (!grid::parseNumber(reitur, gildi))
        return reitur.trimmed();
    const double namundad = std::round(gildi * 10000.0) / 10000.0;
    // Four fixed decimals guarantee a point, which keeps the pattern from eating the zeros of a
    // whole number: 100 becomes "100.0000" and then "100", while 12.5 becomes "12.5000", "12.5"
    // and at last "12,5".
    return QString::number(namundad, 'f', 4)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
        .replace(u'.', u',');
}

} // namespace

LodUppgjor::LodUppgjor(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Comes before setUpForm and the connections, since they use HaettaCMD, BreytaCMD and
    // LodSpread, which are created there.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("LodUppgjor"),
                           .caption = QStringLiteral("Uppgjör landeignar"),
                           .tag = QStringLiteral("vg"),
                           .widthTwips = 9600,
                           .heightTwips = 6600,
                           .fixedSize = true,
                           .cancel = HaettaCMD,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .restoreOnActivate = true});
    connect(BreytaCMD, &QPushButton::clicked, this, &LodUppgjor::BreytaProsentum);
    connect(LodSpread, &SpreadGrid::DblClick, this, [this](int, int rod) {
        // A double-click acts as the button does, and only while the button itself could be
        // pressed. Rows below 1 hold no line of the list.
        if (rod >= 1 && BreytaCMD->isVisible() && BreytaCMD->isEnabled())
            BreytaProsentum();
    });
}

void LodUppgjor::buildLayout()
{
    QFont letur = font();
    letur.setPointSizeF(8.25);
    letur.setBold(true);
    setFont(letur);

    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Landeignanúmer"));
    LandnrTxt = forms::fontLabel(this, QStringLiteral("LandnrTxt"), QString(), 12, true);
    LandnrTxt->setFrameShape(QFrame::Box);
    HeitiTxt = forms::fontLabel(this, QStringLiteral("HeitiTxt"), QString(), 13.5, true);
    SveitTxt = forms::fontLabel(this, QStringLiteral("SveitTxt"), QString(), 13.5, true);
    Label3 = forms::control<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Fj. séreigna"));
    FjSerTxt = forms::control<QLineEdit>(this, QStringLiteral("FjSerTxt"));
    FjSerTxt->setReadOnly(true);
    forms::setControlKind(FjSerTxt, forms::ControlKind::EditField);
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Skiptitala"));
    Skflm = forms::control<QLineEdit>(this, QStringLiteral("Skflm"));
    Skflm->setReadOnly(true);
    forms::setControlKind(Skflm, forms::ControlKind::EditField);
    LodSpread = forms::control<SpreadGrid>(this, QStringLiteral("LodSpread"));
    BreytaCMD = forms::commandButton(this, QStringLiteral("BreytaCMD"), QStringLiteral("Breyta prósentum"));
    HaettaCMD = forms::commandButton(this, QStringLiteral("HaettaCMD"), QStringLiteral("Til &baka"));
    // The change is the percentages dialog's; without it there is nothing to change.
    BreytaCMD->setEnabled(forms::hasOpener(forms::keys::tengiPros));

    hausar();
    LodSpread->verticalHeader()->setVisible(false);
    LodSpread->setMaxRows(0);

    auto* haus = new QGridLayout;
    haus->addWidget(Label1, 0, 0);
    haus->addWidget(LandnrTxt, 1, 0);
    haus->addWidget(HeitiTxt, 0, 1);
    haus->addWidget(SveitTxt, 1, 1);
    haus->setColumnStretch(1, 1);
    auto* tolur = new QHBoxLayout;
    tolur->addWidget(Label3);
    tolur->addWidget(FjSerTxt);
    tolur->addSpacing(20);
    tolur->addWidget(Label2);
    tolur->addWidget(Skflm);
    tolur->addStretch(1);
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(BreytaCMD);
    hnappar->addStretch(1);
    hnappar->addWidget(HaettaCMD);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(haus);
    allt->addLayout(tolur);
    allt->addWidget(LodSpread, 1);
    allt->addLayout(hnappar);
}

void LodUppgjor::hausar()
{
    SpreadGrid& g = *LodSpread;
    // Every cell is static text; the window's background shows beyond them.
    grid::setUpGrid(g, dalkar());
    QPalette litir = g.palette();
    litir.setColor(QPalette::Base, palette().color(QPalette::Base));
    litir.setColor(QPalette::Window, palette().color(QPalette::Window));
    g.setPalette(litir);
    g.setShadowColor(core::bgrColour(core::gSkuggalitur));
    for (int c = 1; c <= int(dalkar().size()); ++c) {
        const GridColumn& d = dalkar()[size_t(c - 1)];
        grid::SnidaReiti(&g, d.header, c, int(d.width));
    }
}

// Only the rows are read from svar; the fields above the grid come ready in haus, so they are
// filled even when the reply has no rows.
void LodUppgjor::load(const LodUppgjorHaus& haus, core::Reply& svar)
{
    setWindowTitle(QStringLiteral("Skoða uppgjör"));
    LodSpread->setRow(1);
    FyllaUppgjor(svar);
    LandnrTxt->setText(haus.birtLandnr);
    HeitiTxt->setText(haus.heiti);
    SveitTxt->setText(haus.sveitarfelag);
    FjSerTxt->setText(QString::number(haus.fjoldiSereigna));
    Skflm->setText(haus.skiptitala);
}

void LodUppgjor::FyllaUppgjor(core::Reply& svar)
{
    SpreadGrid& g = *LodSpread;
    // Named so that it lives until the function returns and spans the whole filling; an unnamed
    // object would be destroyed at the end of this line.
    const SpreadGrid::Fill fill(g);
    g.setMaxRows(0);
    svar.until(QStringLiteral("&"));
    int rod = 0;
    bool tomLinaSidust = false;
    auto naestaLina = [&g, &rod] {
        ++rod;
        if (rod > g.MaxRows())
            g.setMaxRows(rod);
    };
    for (const core::ReplyRow& lina : svar) {
        const QString& t = lina.line();
        naestaLina();
        const QString tegund = stafir(t, 7, 7);
        // The three numbers of two characters are parted by blanks: "010203" becomes "01 02 03".
        // BreytaProsentum cuts them out again at 0, 3 and 6, so the two must change together.
        QStringList reitir{stafir(t, 1, 2) + u' ' + stafir(t, 3, 4) + u' ' + stafir(t, 5, 6),
                           tegund + QStringLiteral("  "),
                           stafir(t, 8, 15),
                           stafir(t, 16, 16) + QStringLiteral("  "),
                           stafir(t, 17, 24),
                           stafir(t, 25, 31) + QStringLiteral("  ")};
        if (tegund == u"R")
            reitir << stafir(t, 32, 34) << stafir(t, 35, 42).trimmed();
        g.setRowTexts(rod, reitir);
        tomLinaSidust = false;
        // "M" rows turn magenta, "R" rows are left uncoloured, and any other kind turns blue and
        // is followed by an empty row.
        if (tegund == u"M") {
            grid::LitaReiti(&g, rod, grid::palette::Magenta);
        } else if (tegund != u"R") {
            grid::LitaReiti(&g, rod, grid::palette::Blue);
            naestaLina();
            // Remembers that the list already ends with an empty row, so none is added after the
            // loop. A single "M" line gives 2 rows, and a single blue line also gives 2, the
            // second being this one.
            tomLinaSidust = true;
        }
    }
    // The list ends with one empty row.
    g.setMaxRows(rod + (tomLinaSidust ? 0 : 1));
}

void LodUppgjor::BreytaProsentum()
{
    SpreadGrid& g = *LodSpread;
    const int rod = g.ActiveRow();
    // A row outside the grid gives an empty text, as do the empty rows between and after the
    // lines, so they all end in the same message.
    const QString hluti = rod >= 1 && rod <= g.MaxRows() ? g.GetText(colMhlHaedEin, rod) : QString();
    if (hluti.trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Veldu línu fyrst"), forms::vbInformation);
        return;
    }
    // Kept before the dialog opens: SkrifaProsentur writes to this row, even if the active row has
    // changed by then.
    m_rod = rod;
    g.setRow(rod);
    records::gValinnMatshluti.Mhlnr = hluti.mid(0, 2);
    records::gValinnMatshluti.Haed = hluti.mid(3, 2);
    records::gValinnMatshluti.Numer = hluti.mid(6, 2);
    const QString matsnr = g.GetText(colMatsnr, rod);
    // The shared record gets the number without its padding, while the dialog below is handed the
    // cell's text as it stands.
    records::gFastanumer = matsnr.trimmed();
    forms::open(forms::keys::tengiPros, hluti.left(8), prosenta(g.GetText(colMat, rod)),
                prosenta(g.GetText(colFlmal, rod)), matsnr, QStringLiteral("LOD"));
}

void LodUppgjor::SkrifaProsentur(const QString& matsprosenta, const QString& flatarmalsprosenta)
{
    SpreadGrid& g = *LodSpread;
    // The list may have been refilled with fewer rows since m_rod was kept; nothing is written to
    // a row outside it.
    if (m_rod < 1 || m_rod > g.MaxRows())
        return;
    // The three cells change on screen only; no request is sent from here.
    g.SetText(colMat, m_rod, core::PunktIKommu(matsprosenta));
    g.SetText(colSkipt, m_rod, QStringLiteral("  H"));
    g.setCellValue(m_rod, colFlmal, core::PunktIKommu(flatarmalsprosenta));
}

} // namespace valuation
