/*
 * Shows the comments kept on one parcel in a grid, with the chosen one in full below it, and lets
 * the user write a new one or mark an open one as dealt with. SaekjaAthugasemdir fills the grid
 * and m_athugasemdir together, keyed by row number, so a row leads syna and ChecklokidClick to its
 * full record. Both changes go to the server as a request and are followed by a new fetch, rather
 * than being patched into the grid. Whether the dialog is viewing or writing is held in the
 * caption of cmdskra alone.
 */
#include "handover/frmAthugasemd.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/twips.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "handover/requests.h"
#include "parcels/frmVLand.h"
#include "parcels/requests.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace handover {

namespace {

// The comment list's columns and the reply fields of 656.
enum AthugasemdDalkur { aDags = 1, aSkradAf, aAthugasemd, aVirk };
// Reply fields count from 1. The last two have no column in the grid and live on in
// m_athugasemdir.
enum AthugasemdSvid { sDags = 1, sSkradAf, sTexti, sStada, sNotandi, sVaegi };

// "Virk" names no reply field: SaekjaAthugasemdir writes the parsed status there, and
// SSCsjaeldriClick reads it back to tell dealt-with rows from open ones.
const grid::GridColumn Athugasemdadalkar[] = {
    {.header = QStringLiteral("Dags"), .width = 15.75, .field = sDags, .locked = true},
    {.header = QStringLiteral("Skráð af"), .width = 23.75, .field = sSkradAf, .locked = true},
    {.header = QStringLiteral("Athugasemd"), .width = 58.87, .field = sTexti, .locked = true},
    {.header = QStringLiteral("Virk"),
     .width = 0,
     .kind = grid::SpreadGrid::CellTypeInteger,
     .min = -99999999,
     .max = 99999999,
     .locked = true,
     .hidden = true},
};

// The narrowest the comment column is made to fit its room, in characters.
constexpr double MinnstaAthugasemd = 10;

// Also the mark of the writing mode: skrifar compares the button's caption with it, so the caption
// must be set from this constant.
const QString Stadfesta = QStringLiteral("Staðfesta");
const QColor Afgreidd(0xff, 0xff, 0x00); // dealt with: yellow background
const QColor Aridandi(0x00, 0x00, 0xff); // open and of high weight: blue text

// A status or weight as a 16-bit whole number; any other text reads as 0
// and is traced, so that one bad row does not stop the list.
short stuttTala(QStringView texti, const char* hvad)
{
    bool ok = false;
    const int n = texti.toInt(&ok);
    // The range is tested before the cast, which would otherwise wrap: "70000" parses as an int
    // but reads as 0 here, not as 4464. A status read as 0 counts as open, a weight read as 0 as
    // ordinary.
    if (ok && n >= SHRT_MIN && n <= SHRT_MAX)
        return short(n);
    core::SkrifaLogg(QStringLiteral("athugasemd: %1 \"%2\" lesið sem 0").arg(QLatin1String(hvad), texti));
    return 0;
}

// Row 3 gives "K3". Rows are numbered anew by each fetch, so a key holds only until the next one.
QString lykill(int row)
{
    return QStringLiteral("K") + QString::number(row);
}

} // namespace

frmAthugasemd::frmAthugasemd(QWidget* parent) : QDialog(parent)
{
    // The controls must exist first: setUpForm takes Command1 as the cancel button and the
    // connections below need their pointers.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmAthugasemd"),
                           .caption = QStringLiteral("Athugasemdir fyrir "),
                           .widthTwips = 12510,
                           .heightTwips = 5265,
                           .cancel = Command1,
                           .unloadOnClose = true,
                           .centreOnLoad = true});
    connect(cmdskra, &QPushButton::clicked, this, &frmAthugasemd::cmdskraClick);
    // The check boxes are connected by clicked, not toggled, so that setChecked from the code does
    // not run these handlers again.
    connect(Checklokid, &QCheckBox::clicked, this, &frmAthugasemd::ChecklokidClick);
    connect(SSCsjaeldri, &QCheckBox::clicked, this, &frmAthugasemd::SSCsjaeldriClick);
    connect(sprListi, &grid::SpreadGrid::LeaveCell, this, &frmAthugasemd::sprListiLeaveCell);
    // The viewport is watched rather than the dialog, because its width also changes when the
    // grid's vertical scroll bar comes or goes.
    sprListi->viewport()->installEventFilter(this);
}

bool frmAthugasemd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sprListi->viewport() && event->type() == QEvent::Resize)
        fitCommentColumn();
    return QDialog::eventFilter(watched, event);
}

// Runs on each resize of the viewport and after each fetch, since the room and the texts both
// decide the widths.
void frmAthugasemd::fitCommentColumn()
{
    // The three columns at their design widths, when the grid has the room;
    // otherwise the date and the author as wide as their texts, and the
    // comment the room they leave: no scroll bar across, and the whole
    // comment stands in "Athugasemd nánar" below.
    grid::SpreadGrid& g = *sprListi;
    const int room = g.viewport()->width();
    const auto design = [](int col) { return Athugasemdadalkar[col - 1].width; };
    const auto pixels = [&g](double chars) { return g.widthInPixels(chars); };
    const double dags = design(aDags);
    const double skradAf = design(aSkradAf);
    double fyrir = dags;
    double hofundur = skradAf;
    // The design widths add up to 98.37 characters. The sum is compared in pixels, as each width
    // is rounded to pixels on its own.
    if (pixels(dags) + pixels(skradAf) + pixels(design(aAthugasemd)) > room) {
        fyrir = std::min(dags, textWidth(aDags));
        hofundur = std::min(skradAf, textWidth(aSkradAf));
    }
    const int rest = room - pixels(fyrir) - pixels(hofundur);
    // With 6 pixels a character, 300 pixels left give 50 characters, while 900 would give 150 and
    // are held at 58.87. Room below 10 characters, even negative, still gives 10, so the columns
    // may then be wider than the grid.
    double athugasemd = std::clamp(rest / g.charUnitWidth(), MinnstaAthugasemd, design(aAthugasemd));
    // Whole pixels: no more than the room once the width is made of them.
    while (athugasemd > MinnstaAthugasemd && pixels(athugasemd) > rest)
        athugasemd -= 0.05;
    // Widths that already fit are left alone, so a resize that changes nothing does not touch the
    // columns.
    for (const auto& [col, width] : {std::pair{int(aDags), fyrir}, std::pair{int(aSkradAf), hofundur},
                                     std::pair{int(aAthugasemd), athugasemd}})
        if (std::abs(g.ColWidth(col) - width) > 0.01)
            g.setColWidth(col, width);
}

double frmAthugasemd::textWidth(int col) const
{
    // Its header (in bold, as the header shows the current column) and the
    // texts of its rows, in the grid's units.
    const grid::SpreadGrid& g = *sprListi;
    QFont bold = g.horizontalHeader()->font();
    bold.setBold(true);
    const QString header = g.model()->headerData(col - 1, Qt::Horizontal).toString();
    const int headerMargins =
        2 * g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader()) + 4;
    int widest = QFontMetrics(bold).horizontalAdvance(header) + headerMargins;
    const QFontMetrics fm(g.font());
    // What the grid adds to a column beyond its characters, taken from a column one character
    // wide, and 3 pixels to spare.
    const int padding = g.widthInPixels(1) - qRound(g.charUnitWidth()) + 3;
    // Hidden rows are measured too, so the widths still suit when the older comments are shown.
    // With no rows the header alone decides.
    for (int row = 1; row <= g.MaxRows(); ++row)
        widest = std::max(widest, fm.horizontalAdvance(g.GetText(col, row)) + padding);
    return widest / g.charUnitWidth();
}

void frmAthugasemd::buildLayout()
{
    SSCsjaeldri = forms::control<QCheckBox>(this, QStringLiteral("SSCsjaeldri"), QStringLiteral("Sjá eldri færslur"));
    // Stays hidden until a fetch meets a comment that is dealt with.
    SSCsjaeldri->hide();
    sprListi = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprListi"));
    sprListi->setMaxCols(int(std::size(Athugasemdadalkar)));
    sprListi->setMaxRows(0);
    grid::setUpGrid(*sprListi, Athugasemdadalkar);
    sprListi->setOperationMode(grid::SpreadGrid::OperationModeRow);
    Label1 = forms::fontLabel(this, QStringLiteral("Label1"), QStringLiteral("Athugasemd nánar"), 0, true);
    txtAth = forms::control<QPlainTextEdit>(this, QStringLiteral("txtAth"));
    txtAth->setToolTip(QStringLiteral("Hér sést athugasemdin öll"));
    txtAth->setReadOnly(true);
    txtAth->setFixedHeight(forms::twipsToPixelsY(660, this) + txtAth->frameWidth() * 2);
    lbvaegi = forms::control<QLabel>(this, QStringLiteral("lbvaegi"), QStringLiteral("Vægi"));
    vaegi[0] = forms::control<QRadioButton>(this, QStringLiteral("vaegi"), QStringLiteral("Venjulegt"));
    vaegi[1] = forms::control<QRadioButton>(this, QStringLiteral("vaegi"), QStringLiteral("Hátt"));
    // Outside the writing mode the two buttons only display the weight of the chosen comment.
    for (QRadioButton* r : vaegi)
        r->setEnabled(false);
    Checklokid = forms::control<QCheckBox>(this, QStringLiteral("Checklokid"), QStringLiteral("Merkja sem afgreitt"));
    Checklokid->hide();
    cmdskra = forms::commandButton(this, QStringLiteral("cmdskra"), QStringLiteral("Skrá nýja"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(SSCsjaeldri);
    layout->addLayout(top);
    // The grid takes the spare height, as txtAth is fixed.
    layout->addWidget(sprListi, 1);
    layout->addWidget(Label1);
    layout->addWidget(txtAth);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbvaegi);
    auto* options = new QVBoxLayout;
    options->addWidget(vaegi[0]);
    options->addWidget(vaegi[1]);
    bottom->addLayout(options);
    bottom->addSpacing(forms::twipsToPixelsX(1500, this));
    bottom->addWidget(Checklokid);
    bottom->addStretch();
    bottom->addWidget(cmdskra);
    bottom->addWidget(Command1);
    layout->addLayout(bottom);
}

bool frmAthugasemd::skrifar() const
{
    return cmdskra->text() == Stadfesta;
}

// Leaves the text of txtAth in place: cmdskraClick calls this before it reads what was typed.
void frmAthugasemd::skodunarhamur()
{
    txtAth->setReadOnly(true);
    Label1->setText(QStringLiteral("Athugasemd nánar"));
    cmdskra->setText(QStringLiteral("Skrá nýja"));
    for (QRadioButton* r : vaegi)
        r->setEnabled(false);
}

// Rebuilds the list from the server, shows the first visible comment and tells an open parcel list
// whether any comment is still open. Dealt-with rows are loaded but hidden while SSCsjaeldri is
// unticked.
void frmAthugasemd::SaekjaAthugasemdir(const QString& cLandnr)
{
    sAthLandnr = cLandnr;
    grid::SpreadGrid& grid = *sprListi;
    grid.setMaxRows(0);
    // Emptied along with the grid, because the keys are row numbers of the old list.
    m_athugasemdir.clear();
    txtAth->clear();

    bool opin = false;
    // The first row that is visible, 0 for none. Statuses 1, 0, 1 give row 2 while the older
    // comments are hidden, and row 1 when they are shown.
    int fyrsta = 0;
    core::Reply svar(LesaAthugasemdir, core::argText({core::HreinsaNumer(cLandnr)}), 1, 350);
    if (svar.ok()) {
        const grid::SpreadGrid::Fill fill(grid);
        int i = 0;
        for (const core::ReplyRow& rod : svar) {
            core::gLesStada = svar.readResult();
            ++i;
            grid.setMaxRows(i);
            clsAthugasemd a{.dags = rod.text(sDags),
                            .notandi = rod.text(sNotandi),
                            .text = rod.text(sTexti),
                            .stada = stuttTala(rod[sStada], "staða"),
                            .vaegi = stuttTala(rod[sVaegi], "vægi")};
            // The status is written back from the parsed number, so an unreadable one stands as
            // "0", the text SSCsjaeldriClick compares with.
            grid.setRowTexts(i, {a.dags, rod.text(sSkradAf), a.text, QString::number(a.stada)});
            grid.setRow(i);
            // Column -1 selects the whole row for the hiding and the colours that follow.
            grid.setCol(-1);
            if (a.stada != 0) {
                if (!SSCsjaeldri->isChecked())
                    grid.setRowHidden(true);
                else if (!fyrsta)
                    fyrsta = i;
                SSCsjaeldri->show();
                grid.setBackColor(Afgreidd);
            } else {
                if (!fyrsta)
                    fyrsta = i;
                opin = true;
                if (a.vaegi > 0)
                    grid.setForeColor(Aridandi);
            }
            // Hidden rows are stored as well, which keeps the key equal to the grid row.
            m_athugasemdir.insert(lykill(i), a);
        }
        core::gLesStada = svar.readResult();
    }
    // The fill has ended with the block above, so the widths are fitted to the finished list.
    fitCommentColumn();
    if (!m_athugasemdir.isEmpty() && fyrsta) {
        const clsAthugasemd& a = m_athugasemdir.value(lykill(fyrsta));
        txtAth->setPlainText(a.text);
        vaegi[a.vaegi > 0 ? 1 : 0]->setChecked(true);
    }

    // The parcel list shows whether its parcel has an open comment.
    if (parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>())
        listi->merkjaAthugasemd(sAthLandnr, opin);
}

// Shows the comment of a row in full. Moving to another row while writing ends the writing mode,
// and the stored comment replaces the typed text.
void frmAthugasemd::syna(int row)
{
    if (row < 1)
        return;
    if (skrifar())
        skodunarhamur();
    const auto a = m_athugasemdir.constFind(lykill(row));
    if (a == m_athugasemdir.cend())
        return;
    txtAth->setPlainText(a->text);
    vaegi[a->vaegi > 0 ? 1 : 0]->setChecked(true);
    // Only an open comment can be marked as dealt with.
    Checklokid->setVisible(a->stada == 0);
}

void frmAthugasemd::sprListiLeaveCell(int, int, int, int newRow, bool&)
{
    syna(newRow);
}

// The button works in two steps: the first press opens an empty field for writing, the second
// sends the text and fetches the list again.
void frmAthugasemd::cmdskraClick()
{
    if (!skrifar()) {
        txtAth->setReadOnly(false);
        Label1->setText(QStringLiteral("Skráðu athugasemd"));
        cmdskra->setText(Stadfesta);
        for (QRadioButton* r : vaegi)
            r->setEnabled(true);
        // The box acts on the grid's active row, which is not the comment being written.
        Checklokid->hide();
        txtAth->clear();
        txtAth->setFocus();
        return;
    }
    skodunarhamur();
    // A line break would end the request's field: the comment goes as one line.
    QString texti = txtAth->toPlainText();
    // A "\r\n" pair would become two spaces.
    texti.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    core::SkiptaUtSemikommum(texti);
    // The field shows the text as it is sent, after the replacements.
    txtAth->setPlainText(texti);
    QString landnr = sAthLandnr;
    core::HreinsaNumer(landnr);
    const int nidurstada = core::KallaABeidni(
        parcels::SkraAthugasemd,
        core::argText({landnr, core::gNotandanumer, texti, vaegi[1]->isChecked() ? 1 : 0}), 1);
    if (nidurstada != 0)
        forms::iMsgBox(QStringLiteral("Tókst ekki að skrá færslu"), forms::vbCritical);
    // Back to open comments only. The untick runs no handler, so the fetch below applies the
    // hiding.
    SSCsjaeldri->setChecked(false);
    SaekjaAthugasemdir(landnr);
}

void frmAthugasemd::ChecklokidClick(bool ticked)
{
    if (!ticked)
        return;
    const auto a = m_athugasemdir.constFind(lykill(sprListi->ActiveRow()));
    if (a == m_athugasemdir.cend()) {
        Checklokid->setChecked(false);
        return;
    }
    // The same request as for a new comment, here with the stored author, text and weight,
    // followed by 1 and the row's date.
    const int nidurstada = core::KallaABeidni(
        parcels::SkraAthugasemd, core::argText({sAthLandnr, a->notandi, a->text, int(a->vaegi), 1, a->dags}), 1);
    if (nidurstada != 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að merkja færslu"), forms::vbCritical);
        Checklokid->setChecked(false);
        return;
    }
    Checklokid->hide();
    // Unticked while hidden, so that it is clear when syna shows it for the next open comment. The
    // fetch below clears the map, so the iterator must not be used after it.
    Checklokid->setChecked(false);
    SaekjaAthugasemdir(sAthLandnr);
}

// Hides or shows rows already loaded, without a request to the server.
void frmAthugasemd::SSCsjaeldriClick(bool ticked)
{
    grid::SpreadGrid& grid = *sprListi;
    bool eldri = false;
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        if (grid.GetText(aVirk, row) == QLatin1String("0"))
            continue;
        eldri = true;
        grid.setRow(row);
        grid.setRowHidden(!ticked);
    }
    txtAth->clear();
    // Ticking shows the active row's comment again if there are older ones. Unticking leaves the
    // field empty until a row is chosen, as the comment it showed may now be hidden.
    if (ticked && eldri)
        syna(grid.ActiveRow());
}

} // namespace handover
