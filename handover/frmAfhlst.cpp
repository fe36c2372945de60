#include "handover/frmAfhlst.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "handover/requests.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace handover {

namespace {

using grid::GridColumn;
using forms::placeTwips;
using grid::SpreadGrid;

constexpr int LesStaerd = 1000;
// The kind of a reply row that is a hand-over; every other kind is a confirmation.
const QString Afhending = QStringLiteral("A");

enum SagaDalkur { colAdili = 1, colAfhDags = 2, colSkyring = 3 };

// Neither grid runs past its edge: a party at least its design width, a
// date as wide as its texts, and the last column of each grid the room the
// others leave. The remark starts as wide as its heading and wraps onto as
// many lines as it needs.
const GridColumn Saga[] = {
    {.header = QStringLiteral("Aðili"), .width = 14.75, .locked = true},
    {.header = QStringLiteral("Afh.dags"), .width = 1, .locked = true},
    {.header = QStringLiteral("Skýring með afhendingu"), .width = 1, .locked = true},
};

const GridColumn Stadfestingar[] = {
    {.header = QStringLiteral("Aðili"), .width = 14.62, .locked = true},
    {.header = QStringLiteral("Staðfest"), .width = 1, .locked = true},
};

// The design, in twips: the window, the labels, the grids and the button.
constexpr int Breidd = 11280, Haed = 6930;
constexpr int Merki1X = 90, Merki2X = 7470, MerkiY = 60;
constexpr int SagaX = 15, TofluY = 300, SagaBreidd = 7365, TofluHaed = 6045;
constexpr int StadfX = 7470, StadfBreidd = 3705;
constexpr int HnappurX = 10080, HnappurY = 6480, HnappurBreidd = 1095, HnappurHaed = 375;

// The height in pixels that a cell's text needs, wrapped in the width the
// cell gives it, as the grid draws a wrapped cell.
int wrappedTextHeight(const SpreadGrid& grid, int col, const QString& text)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const qreal width = std::max(1, grid.columnWidth(col - 1) - 2 * margin);
    QTextLayout layout(text, grid.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

} // namespace

frmAfhlst::frmAfhlst(QWidget* parent) : QWidget(parent)
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Afhendingar"));
    sprSaga = forms::control<SpreadGrid>(this, QStringLiteral("sprSaga"));
    grid::setUpGrid(*sprSaga, Saga);
    sprSaga->setMaxRows(0);
    // The remark is shown on as many lines as it needs.
    sprSaga->setRow(-1);
    sprSaga->setCol(colSkyring);
    sprSaga->setTypeTextWordWrap(true);
    sprSaga->setColWidth(colSkyring, sprSaga->widthInCharacters(
                                         sprSaga->horizontalHeader()->sectionSizeHint(colSkyring - 1)));
    // The column fit or the user may widen the remark column after the fill.
    connect(sprSaga->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == colSkyring - 1)
            fitRowHeights();
    });
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Staðfestingar"));
    sprStadf = forms::control<SpreadGrid>(this, QStringLiteral("sprStadf"));
    grid::setUpGrid(*sprStadf, Stadfestingar);
    sprStadf->setMaxRows(0);
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));

    Label1->move(forms::twipsToPixelsX(Merki1X, this), forms::twipsToPixelsY(MerkiY, this));
    Label2->move(forms::twipsToPixelsX(Merki2X, this), forms::twipsToPixelsY(MerkiY, this));
    Label1->adjustSize();
    Label2->adjustSize();
    placeTwips(sprSaga, SagaX, TofluY, SagaBreidd, TofluHaed);
    placeTwips(sprStadf, StadfX, TofluY, StadfBreidd, TofluHaed);
    placeTwips(butTilbaka, HnappurX, HnappurY, HnappurBreidd, HnappurHaed);

    forms::setUpForm(this, {.name = QStringLiteral("frmAfhlst"),
                            .widthTwips = Breidd,
                            .heightTwips = Haed,
                            .cancel = butTilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
}

void frmAfhlst::fitRowHeights()
{
    const int normal = sprSaga->verticalHeader()->defaultSectionSize();
    for (int row = 1; row <= sprSaga->MaxRows(); ++row) {
        const QString text = sprSaga->GetText(colSkyring, row);
        const int needed = text.isEmpty() ? 0 : wrappedTextHeight(*sprSaga, colSkyring, text) + 6;
        sprSaga->setRowHeight(row - 1, std::max(normal, needed));
    }
}

QSize frmAfhlst::sizeHint() const
{
    return {forms::twipsToPixelsX(Breidd, this), forms::twipsToPixelsY(Haed, this)};
}

void frmAfhlst::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The rule works on the window's outer size: the frame of its sub-window in
// the main window, or its own frame. A window smaller than the margins
// leaves the grids no room rather than a negative size.
void frmAfhlst::Form_Resize()
{
    const QWidget* gluggi = forms::subWindowOf(this);
    if (!gluggi)
        gluggi = this;
    if (gluggi->isMinimized())
        return;
    const QSize ytri = gluggi->frameGeometry().size();
    const double w = forms::pixelsToTwipsX(ytri.width(), this);
    const double h = forms::pixelsToTwipsY(ytri.height(), this);
    const double hnappurY = h - (HnappurHaed + 600);
    placeTwips(butTilbaka, w - (HnappurBreidd + 200), hnappurY, HnappurBreidd, HnappurHaed);
    const double sagaBreidd = w * 0.646;
    const double sagaHaed = hnappurY - (TofluY + 100);
    placeTwips(sprSaga, SagaX, TofluY, sagaBreidd, sagaHaed);
    placeTwips(sprStadf, SagaX + sagaBreidd + 90, TofluY, w - (sagaBreidd + 280), sagaHaed);
}

void SynaAfhendingarsogu(const QString& landnr, const QString& heiti)
{
    core::Reply reply(SaekjaAfhendingarsogu, core::argText({landnr}), core::gRadafjoldi, LesStaerd);
    if (!reply.ok())
        return;
    forms::instance<frmAfhlst>().load(landnr, heiti, reply);
}

void frmAfhlst::load(const QString& landnr, const QString& heiti, core::Reply& reply)
{
    SpreadGrid& saga = *sprSaga;
    SpreadGrid& stadf = *sprStadf;
    {
        const SpreadGrid::Fill sagaFill(saga);
        const SpreadGrid::Fill stadfFill(stadf);
        // A refill starts from empty grids that grow as the rows come, so
        // that neither a longer history is cut at the previous count nor a
        // shorter one keeps cells of the previous parcel.
        saga.setMaxRows(0);
        stadf.setMaxRows(0);
        int afhendingar = 0;
        int stadfestingar = 0;
        for (const core::ReplyRow& row : reply) {
            SpreadGrid& grid = row[1] == Afhending ? saga : stadf;
            int& fjoldi = &grid == &saga ? afhendingar : stadfestingar;
            grid.setMaxRows(++fjoldi);
            LimaILinu(grid, fjoldi, row.text(2)); // grid::LimaILinu, found by its argument
        }
    }
    setWindowTitle(landnr + u'-' + heiti);
    core::mainWindowLink().showChild(this);
    // The keys go to the window that came: its grid scrolls, Esc goes back.
    sprSaga->setFocus();
    // The rows reach the view when the fill ends, and the grid has its
    // final font once shown: only then are the heights worth measuring.
    fitRowHeights();
}

void registerHandoverHistory()
{
    forms::setOpener(forms::keys::SynaAfhendingarsogu, &SynaAfhendingarsogu);
}

} // namespace handover
