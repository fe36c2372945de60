/*
 * Shows the percentages of division for the valuation units of one building part and saves the
 * entered ones under a document number. opna, run at load and again when the user pages to another
 * part, calls Saekjamatseiningar, which reads one reply into the grid and the document list
 * m_skjol and then lets veljaSkjal settle the document. Edits in the grid, approval of calculated
 * shares and the column copies all save row by row through skraeignaskiptingu, which refuses
 * without a document number. The flag bLinaBreytt marks a changed row, and during a reload after a
 * bulk save it also keeps the document question away.
 */
#include "owners/frmEignaskipting.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/localmenu.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridroutines.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "owners/documentweb.h"
#include "owners/requests.h"
#include "records/frmVelja.h"
#include "records/pick.h"
#include "records/smallrequests.h"
#include "core/runmodes.h"
#include "valuation/frmVMhl.h"

#include <QAction>
#include <QChildEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace owners {

namespace {

using grid::SpreadGrid;

// Limits of the percentage columns, used with both signs: seven digits before the comma, and as
// many nines after it as the column has decimals.
constexpr double Hamark4 = 9999999.9999;
constexpr double Hamark2 = 9999999.99;

// A percentage column: calculated (locked, four places) or entered (two).
grid::GridColumn prosenta(const QString& header, double width, bool reiknud)
{
    const double hamark = reiknud ? Hamark4 : Hamark2;
    return {.header = header,
            .width = width,
            .kind = SpreadGrid::CellTypeFloat,
            .min = -hamark,
            .max = hamark,
            .decimals = reiknud ? 4 : 2,
            .locked = reiknud};
}

// The order is binding: Saekjamatseiningar writes reply fields 1 to ProsentuDalkar straight into
// these columns, and the rest of the code reaches them by the col constants, which count from 1. A
// column moved here must move in both places.
const grid::GridColumn Dalkar[ProsentuDalkar] = {
    {.header = QStringLiteral("Fasteignanr."), .width = 8, .locked = true},
    {.header = QStringLiteral("Matsein.nr."), .width = 8, .locked = true},
    {.header = QStringLiteral("Epilog"), .width = 6, .locked = true},
    {.header = QStringLiteral("Fepilog"), .width = 6, .locked = true},
    prosenta(QStringLiteral("Reiknuð mhl%"), 9, true),
    prosenta(QStringLiteral("Reiknuð lóðar%"), 9, true),
    prosenta(QStringLiteral("Innsl. mhl%"), 8, false),
    prosenta(QStringLiteral("Innsl. lóðar%"), 8, false),
    prosenta(QStringLiteral("Innsl. %  heildarhús"), 9, false),
    {.header = QStringLiteral("Skráð/ staðf. af"),
     .width = 7,
     .kind = SpreadGrid::CellTypeInteger,
     .min = -99999999,
     .max = 99999999,
     .locked = true},
    {.header = QStringLiteral("Dags"), .width = 8, .maxLength = 11, .locked = true},
    {.header = QStringLiteral("Skjalnr"), .width = 12, .maxLength = 31, .locked = true},
};

// A percentage as the grid or the server writes it; empty or not a number
// counts as 0.
double tala(const QString& texti)
{
    bool ok = false;
    const double d = QString(texti).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? d : 0.0;
}

// "###.00": two decimals after a comma, no grouping, no digit before the
// comma of a sum below 1.
QString summuTexti(double summa)
{
    // Formatted without its sign so that the leading zero can be cut: 0.5 gives ",50" and -0.5
    // gives "-,50". A sum that rounds to nothing, such as -0.001, gives ",00" with no minus.
    QString t = QString::number(std::fabs(summa), 'f', 2).replace(u'.', u',');
    if (t.startsWith(QLatin1String("0,")))
        t.remove(0, 1);
    return summa < 0 && t != QLatin1String(",00") ? u'-' + t : t;
}

// A calculated share in an entered cell: two decimals, half away from zero.
QString tveir(const QString& texti)
{
    const double d = tala(texti);
    // The small push makes up for binary fractions: 1.005 * 100 comes out just under 100.5 and
    // would round down to 1,00, but with it the result is 1,01. Four-decimal input moves in steps
    // of 0.01 at this scale, so 1e-7 cannot lift any other value over the half.
    const double r = std::round(d * 100.0 + (d < 0 ? -1e-7 : 1e-7)) / 100.0;
    return QString::number(r, 'f', 2).replace(u'.', u',');
}

// A reply ends at an empty line or at one beginning with "&&&"; nothing after it is read.
bool erLokalina(const core::ReplyRow& r)
{
    return r.line().isEmpty() || r.startsWith(u"&&&");
}

// Keys with a code of 41 or more in the window's own key numbering:
// everything but the editing, moving and shift keys.
bool lykillYfir40(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return false;
    // Delete lands here too, so emptying a cell asks for a document number just as typing a digit
    // does.
    default:
        return true;
    }
}

const QString VantarSkjal = QStringLiteral("Skjalnúmer hefur ekki verið skráð. Skráið það fyrst.");

} // namespace

grid::GridColumns prosentuDalkar()
{
    return Dalkar;
}

frmEignaskipting::frmEignaskipting(QWidget* parent)
    : QWidget(parent ? parent : core::mainWindowLink().mainWidget(), Qt::Window)
{
    // The widgets must exist before setUpForm, which is given cmdloka, and before the connections
    // below. The load step runs opna, so the opener has to set vLandnr, vbirtLandnr, vmhlnr and
    // vheinum before the window loads.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmEignaskipting"),
                            .caption = QStringLiteral("Prósentur eignaskiptingar"),
                            .widthTwips = 12900,
                            .heightTwips = 7740,
                            .cancel = cmdloka,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { opna(); },
                            .activate = [this] { activated(); }});
    setFixedWidth(forms::twipsToPixelsX(12900, this));
    setMinimumHeight(forms::twipsToPixelsY(7740, this));

    m_rader = new grid::RowEditor(*sprProsentur);
    // An edited row is saved through skraeignaskiptingu when its cell is left, not first when the
    // row is left; false from that function means that the row was not stored.
    m_rader->setSaveOnCellLeave(true);
    m_rader->setRowSave([this](int row) { return skraeignaskiptingu(row); });
    connect(sprProsentur, &SpreadGrid::Change, this, [this](int, int) { bLinaBreytt = true; });
    connect(sprProsentur, &SpreadGrid::RightClick, this, &frmEignaskipting::sprProsenturRightClick);
    // This only switches the button on. Shortening the number again leaves it enabled, which is
    // why cmdsamthykkjaClick tests the number itself.
    connect(txtskjalnr, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().size() >= 2)
            cmdsamthykkja->setEnabled(true);
    });
    connect(cmdskoda, &QPushButton::clicked, this, &frmEignaskipting::cmdskodaClick);
    connect(cmdskraning, &QPushButton::clicked, this, [this] { Saekjamatseiningar(true); });
    connect(cmdsamthykkja, &QPushButton::clicked, this, &frmEignaskipting::cmdsamthykkjaClick);
    connect(mnuAfritaFraMhlILod, &QAction::triggered, this, [this] { afritaDalk(colInnslMhl, colInnslLod); });
    connect(mnuAfritafraLodIhus, &QAction::triggered, this, [this] { afritaDalk(colInnslLod, colInnslHus); });
    sprProsentur->installEventFilter(this);
    // findChildren goes through all levels, the grid's viewport included, so the paging keys work
    // whichever field has the focus. It must come after buildLayout, as widgets made later are not
    // covered; eventFilter adds the cell editors itself.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != sprProsentur)
            w->installEventFilter(this);
}

void frmEignaskipting::buildLayout()
{
    auto* efst = new QGridLayout;
    lbllandnr = forms::control<QLabel>(this, QStringLiteral("lbllandnr"));
    lblmhlnr = forms::control<QLabel>(this, QStringLiteral("lblmhlnr"));
    lblheiti = forms::control<QLabel>(this, QStringLiteral("lblheiti"));
    efst->addWidget(new QLabel(QStringLiteral("Landeignanr."), this), 0, 0);
    efst->addWidget(lbllandnr, 0, 1);
    efst->addWidget(new QLabel(QStringLiteral("Mhl:"), this), 0, 2);
    efst->addWidget(lblmhlnr, 0, 3);
    efst->addWidget(lblheiti, 0, 4);
    txtskjalnr = forms::editField(this, QStringLiteral("txtskjalnr"));
    txtskjalnr->setMaxLength(20);
    forms::refuseSeparators(txtskjalnr);
    cmdskoda = forms::commandButton(this, QStringLiteral("cmdskoda"), QStringLiteral("Skoða"),
                                    QStringLiteral("Skoða skannað skjal"));
    efst->addWidget(new QLabel(QStringLiteral("Skjalnúmer eignaskiptaryfirlýsingar:"), this), 1, 0, 1, 2);
    efst->addWidget(txtskjalnr, 1, 2, 1, 2);
    efst->addWidget(cmdskoda, 1, 4, Qt::AlignLeft);
    efst->setColumnStretch(4, 1);

    sprProsentur = forms::control<SpreadGrid>(this, QStringLiteral("sprProsentur"), 0, ProsentuDalkar);
    sprProsentur->setDisplayRowHeaders(false);
    grid::setUpGrid(*sprProsentur, Dalkar);
    sprProsentur->setShadowColor(core::bgrColour(core::gSkuggalitur));
    {
        // Locked cells in the tooltip colours, the open ones in the window's.
        const SpreadGrid::Fill fylling(*sprProsentur);
        // The grid has no rows yet, so the colours are set with row -1, for the column as a whole,
        // instead of row by row when lines are read.
        sprProsentur->setRow(-1);
        for (int col = 1; col <= ProsentuDalkar; ++col) {
            sprProsentur->setCol(col);
            // The entered columns lie side by side from colInnslMhl to colInnslHus. syndaSummur
            // and stillaSummur count on the same three neighbours in the same order.
            const bool opid = col >= colInnslMhl && col <= colInnslHus;
            sprProsentur->setBackColor(opid ? QColor() : palette().color(QPalette::ToolTipBase));
            sprProsentur->setForeColor(opid ? QColor() : palette().color(QPalette::ToolTipText));
        }
    }

    // The totals stand under their columns (stillaSummur).
    m_summur = new QWidget(this);
    m_samtals = new QLabel(QStringLiteral("Samtals:"), m_summur);
    m_samtals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblsumMhl = forms::control<QLabel>(m_summur, QStringLiteral("lblsumMhl"));
    lblsumLod = forms::control<QLabel>(m_summur, QStringLiteral("lblsumLod"));
    lblsumhus = forms::control<QLabel>(m_summur, QStringLiteral("lblsumhus"));
    for (QLabel* l : {lblsumMhl, lblsumLod, lblsumhus})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_summur->setFixedHeight(m_samtals->sizeHint().height() + 4);
    // The labels in m_summur are in no layout, so they stay where stillaSummur puts them. It has
    // to run whenever the columns move: on scrolling, on a changed column width, and when the
    // window is resized or shown.
    connect(sprProsentur->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { stillaSummur(); });
    connect(sprProsentur->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { stillaSummur(); });

    cmdskraning =
        forms::commandButton(this, QStringLiteral("cmdskraning"), QStringLiteral("Sækja frá skráningartöflu"),
                             QStringLiteral("Sækir % frá skráningartöflu og setur í innslegið"));
    cmdsamthykkja =
        forms::commandButton(this, QStringLiteral("cmdsamthykkja"), QStringLiteral("Samþykkja reiknaðar"),
                             QStringLiteral("Flytjur reiknaðar % yfir í innsleignar"));
    cmdloka = forms::commandButton(this, QStringLiteral("cmdloka"), QStringLiteral("Til &baka"));
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(cmdskraning);
    hnappar->addStretch();
    hnappar->addWidget(cmdsamthykkja);
    hnappar->addWidget(cmdloka);

    static const forms::MenuItem Valmynd[] = {
        {"mnuAfritafraLodIhus", "Afrita allar innsl. lóðar% yfir í innsl. % heildarhús "},
        {"mnuAfritaFraMhlILod", "Afrita allar innsl. mhl% yfir í innsl.  % lóðar"},
    };
    // The item names tie the parts together: menuItem finds the actions by them, and
    // sprProsenturRightClick compares against them to decide which one to show.
    mnueskadgerdir = forms::buildMenu(this, "mnueskadgerdir", QStringLiteral("EskAðgerðir"), Valmynd);
    mnuAfritafraLodIhus = forms::menuItem(mnueskadgerdir, "mnuAfritafraLodIhus");
    mnuAfritaFraMhlILod = forms::menuItem(mnueskadgerdir, "mnuAfritaFraMhlILod");

    auto* allt = new QVBoxLayout(this);
    allt->addLayout(efst);
    allt->addWidget(sprProsentur, 1);
    allt->addWidget(m_summur);
    allt->addLayout(hnappar);
}

// At least two characters are needed after trimming, so the "0" that veljaSkjal treats as no
// document counts as missing, while "12" is enough.
bool frmEignaskipting::skjalnumerVantar() const
{
    return txtskjalnr->text().trimmed().size() < 2;
}

void frmEignaskipting::opna()
{
    lblmhlnr->setText(vmhlnr);
    lbllandnr->setText(vbirtLandnr);
    lbllandnr->setProperty("Tag", vLandnr);
    core::SkrifaLogg(QStringLiteral("Eignaskipti  Sækja heiti"));
    lblheiti->setText(records::FaHeiti(vheinum));
    // Cleared before the reading, because veljaSkjal may set it while Saekjamatseiningar runs;
    // cleared afterwards, the user's wish to close would be lost.
    bLokaGlugga = false;
    core::SkrifaLogg(QStringLiteral("Eignaskipti Sækja matseiningar"));
    Saekjamatseiningar(false);
    // Reset after the filling, so that a part just loaded starts out unchanged. The test that
    // follows also has to come last, since reading the reply enables the approval button.
    bLinaBreytt = false;
    if (skjalnumerVantar())
        cmdsamthykkja->setEnabled(false);
}

void frmEignaskipting::Saekjamatseiningar(bool skraningartafla)
{
    forms::Stundaglas();
    cmdskoda->setVisible(false);
    cmdskraning->setVisible(false);
    grid::HreinsaToflu(sprProsentur);
    sprProsentur->setMaxRows(0);
    // Pending edits belong to rows that are now gone and must not be saved against the new ones.
    // The documents and the chosen index are dropped together, as m_nuverandi points into m_skjol.
    m_rader->clearChanges();
    m_skjol.clear();
    m_nuverandi = -1;
    m_linur = 0;
    cmdsamthykkja->setEnabled(false);

    // No ";" after the last field: the part, or the registration table's flag.
    const QString texti = skraningartafla ? core::argText({vLandnr, vmhlnr}) + QString::number(1)
                                          : core::argText({vLandnr}) + core::keyText({vmhlnr});
    core::Reply svar(SAEKJAEIGNASKIPTINGU, texti, core::gRadafjoldi);
    core::SkrifaLogg(QStringLiteral("kom úr kalli á SAEKJAEIGNASKIPTINGU ") + QString::number(svar.status()));
    if (!svar.ok()) {
        forms::VenjulegurBendill();
        forms::iMsgBox(QStringLiteral("Gat ekki sótt gögn!"), forms::vbOKOnly, QStringLiteral("Villa"));
        return;
    }

    // The reply is read in stages that only move forward: the document number, then grid rows,
    // then documents from the first line that begins with "SKR" or "ESK". Onnur exists only to
    // enable approval at the second line, which is then handled as a row like those after it. The
    // first line is not tested as an end line, so an empty one simply gives an empty document
    // number.
    enum { Fyrsta, Onnur, Linur, Skjol } hluti = Fyrsta;
    QSet<QString> seen;
    {
        // The block ends the filling before the sums are read from the grid and before veljaSkjal
        // may open a modal box.
        const SpreadGrid::Fill fylling(*sprProsentur);
        for (const core::ReplyRow& r : svar) {
            if (hluti == Fyrsta) {
                core::SkrifaLogg(QStringLiteral("Fyrsta línan ") + r.line());
                txtskjalnr->setText(r.line().trimmed());
                hluti = Onnur;
                continue;
            }
            if (hluti == Onnur) {
                core::SkrifaLogg(QStringLiteral("önnur línan ") + r.line());
                cmdsamthykkja->setEnabled(true);
                hluti = Linur;
            } else if (hluti == Linur) {
                core::SkrifaLogg(QStringLiteral("Næsta lína ") + r.line());
            } else {
                core::SkrifaLogg(QStringLiteral("Næsta lína 2 ") + r.line());
            }
            if (erLokalina(r))
                break;
            if (hluti == Linur && !r.startsWith(u"SKR") && !r.startsWith(u"ESK")) {
                ++m_linur;
                sprProsentur->setMaxRows(m_linur);
                QStringList reitir;
                reitir.reserve(ProsentuDalkar);
                for (int n = 1; n <= ProsentuDalkar; ++n)
                    reitir << r.text(n);
                sprProsentur->setRowTexts(m_linur, reitir);
                continue;
            }
            // There is no way back from this stage: any later line is taken as a document unless
            // it begins with "SKR", whatever its own beginning.
            hluti = Skjol;
            // Only the presence of this line matters; it brings out the button that fetches
            // percentages from the registration table.
            if (r.startsWith(u"SKR")) {
                cmdskraning->setVisible(true);
                continue;
            }
            // The number shown and compared is fields 2 and 3 with a dash, so "441" and "000123"
            // give "441-000123". Any sixth field other than "0" marks the document as electronic,
            // an empty one included.
            clsSkjolEsk skjal{.SkjalNr = r.text(2) + u'-' + r.text(3),
                              .stada = r.text(4),
                              .skannad = r.number(5),
                              .rafraent = r[6] != u"0"};
            // A document listed twice is offered once.
            if (seen.contains(skjal.SkjalNr))
                continue;
            seen.insert(skjal.SkjalNr);
            m_skjol << skjal;
        }
    }
    // No line part read: nothing to approve, whatever the document field says.
    if (hluti == Fyrsta || hluti == Onnur)
        cmdsamthykkja->setEnabled(false);
    // The same button approves both kinds of figures, so its caption follows the source of the
    // last reading and goes back at the next ordinary one.
    cmdsamthykkja->setText(skraningartafla && cmdsamthykkja->isEnabled()
                               ? QStringLiteral("Samþykkja skráningu")
                               : QStringLiteral("Samþykkja reiknaðar"));
    syndaSummur();
    veljaSkjal();
    forms::VenjulegurBendill();
    core::SkrifaLogg(QStringLiteral("Saekjamatseiningar lýkur"));
}

// Settles which document the percentages are saved under. During the reload after a bulk save
// bLinaBreytt is set, and the number just read is kept without asking. Otherwise a single document
// is taken at once, an empty list leaves the field as the reply filled it, and several open a pick
// list.
void frmEignaskipting::veljaSkjal()
{
    if (bLinaBreytt) {
        core::SkrifaLogg(QStringLiteral("coESK skoða coesk"));
        if (txtskjalnr->text() != QLatin1String("0"))
            syndaSkodaFyrir(txtskjalnr->text());
        return;
    }
    if (m_skjol.size() == 1) {
        core::SkrifaLogg(QStringLiteral("coESK ekki tómt"));
        txtskjalnr->setText(m_skjol.front().SkjalNr);
        m_nuverandi = 0;
        cmdskoda->setVisible(m_skjol.front().skannad > 0);
        return;
    }
    if (m_skjol.isEmpty())
        return;

    // The pick list hands its choice over through this global, which is why txtskjalnr is read
    // afterwards. It is reset once the box is gone, so that no pointer to this window's field is
    // left behind.
    records::gValStyring = txtskjalnr;
    {
        records::frmVelja velja(this);
        velja.setWindowTitle(QStringLiteral("Veldu eignaskiptayfirlýsingu"));
        velja.addColumn(QStringLiteral("Skjalnúmer"), 2000);
        velja.addColumn(QStringLiteral("Staða"));
        for (const clsSkjolEsk& s : m_skjol)
            velja.addItem(u'K' + s.SkjalNr, s.SkjalNr, {s.stada});
        forms::VenjulegurBendill();
        forms::execModal(velja);
    }
    records::gValStyring = nullptr;
    core::SkrifaLogg(QStringLiteral("coESK skoða coESK"));
    if (txtskjalnr->text() != QLatin1String("0")) {
        syndaSkodaFyrir(txtskjalnr->text());
        return;
    }
    // A yes only sets the flag. This can run inside the load step, so the closing itself is left
    // to activated.
    if (forms::iMsgBox(QStringLiteral("Ekkert skjal valið, viltu hætta við að opna skráningarmynd"),
                       forms::vbYesNo + forms::vbQuestion) == forms::vbYes)
        bLokaGlugga = true;
}

// A number that is not in m_skjol changes nothing: m_nuverandi stays -1 and the view button stays
// hidden, as Saekjamatseiningar left them.
void frmEignaskipting::syndaSkodaFyrir(const QString& skjalnr)
{
    for (int i = 0; i < m_skjol.size(); ++i) {
        const clsSkjolEsk& s = m_skjol.at(i);
        if (s.SkjalNr != skjalnr)
            continue;
        m_nuverandi = i;
        // An electronic document is opened by the deed-document viewer,
        // which may not be there.
        cmdskoda->setVisible(s.skannad > 0 || (s.rafraent && forms::hasOpener(forms::keys::SkodaSkjal)));
        return;
    }
}

void frmEignaskipting::stillaSummur()
{
    // The column positions count from the grid's viewport while the labels count from m_summur, so
    // this is the offset between the two: grid at 9, viewport at 1 within it and m_summur at 9
    // give 1.
    const int x0 = sprProsentur->x() + sprProsentur->viewport()->x() - m_summur->x();
    QLabel* const summur[] = {lblsumMhl, lblsumLod, lblsumhus};
    for (int i = 0; i < 3; ++i) {
        // The view counts columns from 0 and the col constants from 1, hence the -1. The label is
        // set in by 2 pixels on each side, which takes 4 off the width.
        const int col = colInnslMhl - 1 + i;
        summur[i]->setGeometry(x0 + sprProsentur->columnViewportPosition(col) + 2, 0,
                               sprProsentur->columnWidth(col) - 4, m_summur->height());
    }
    const int w = m_samtals->sizeHint().width();
    m_samtals->setGeometry(lblsumMhl->x() - w - 8, 0, w, m_summur->height());
}

void frmEignaskipting::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stillaSummur();
}

void frmEignaskipting::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    stillaSummur();
}

void frmEignaskipting::syndaSummur()
{
    double summa[3] = {0, 0, 0};
    // Summed from the cell texts, so unsaved edits count too and an empty cell adds 0; "12,50" and
    // "87,50" give "100,00".
    for (int row = 1; row <= m_linur; ++row)
        for (int i = 0; i < 3; ++i)
            summa[i] += tala(sprProsentur->GetText(colInnslMhl + i, row));
    lblsumMhl->setText(summuTexti(summa[0]));
    lblsumLod->setText(summuTexti(summa[1]));
    lblsumhus->setText(summuTexti(summa[2]));
}

// Saves one row, for the row editor as well as for the bulk actions, and returns false when the
// number is missing or the server refuses. The sums are refreshed before the request, because the
// cells already hold the new values whether or not the saving succeeds.
bool frmEignaskipting::skraeignaskiptingu(int row)
{
    core::SkrifaLogg(QStringLiteral("Staðfesta breytta línu ") + QString::number(row));
    if (skjalnumerVantar()) {
        forms::iMsgBox(QStringLiteral("Skjalnúmer hefur ekki verið skráð"), forms::vbOKOnly);
        return false;
    }
    syndaSummur();
    const QString matseining = sprProsentur->GetText(colMatseining, row);
    const int nidurstada = core::KallaABeidni(
        VistaEignaskiptingu,
        core::argText({matseining, txtskjalnr->text(), sprProsentur->GetText(colInnslMhl, row),
                       sprProsentur->GetText(colInnslLod, row), sprProsentur->GetText(colInnslHus, row),
                       core::gNotandanumer}),
        core::gRadafjoldi);
    core::SkrifaLogg(QStringLiteral("skraeignaskiptingu ") + QString::number(nidurstada));
    if (nidurstada != 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að vista færslu fyrir ") + matseining, forms::vbOKOnly);
        return false;
    }
    // Who, when and under which document is written into the row here, so a single edit shows its
    // stamp without a new reading. The flag is then cleared for the next edit.
    if (bLinaBreytt) {
        sprProsentur->SetText(colSkrad, row, QString::number(core::gNotandanumer));
        sprProsentur->SetText(colDags, row, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        sprProsentur->SetText(colSkjalnr, row, txtskjalnr->text());
    }
    bLinaBreytt = false;
    return true;
}

// Copies the calculated shares of building part and lot, rounded to two decimals, into the entered
// columns; the share of the whole house is saved as it stands. A row that fails gives its own
// message and the loop goes on.
void frmEignaskipting::cmdsamthykkjaClick()
{
    if (skjalnumerVantar()) {
        forms::iMsgBox(VantarSkjal, forms::vbExclamation);
        return;
    }
    for (int row = 1; row <= m_linur; ++row) {
        sprProsentur->SetText(colInnslMhl, row, tveir(sprProsentur->GetText(colReiknMhl, row)));
        sprProsentur->SetText(colInnslLod, row, tveir(sprProsentur->GetText(colReiknLod, row)));
        skraeignaskiptingu(row);
    }
    // Set only for the reload, where it makes veljaSkjal skip the choice of document; left set, it
    // would make the next reading skip it as well.
    bLinaBreytt = true;
    Saekjamatseiningar(false);
    bLinaBreytt = false;
}

void frmEignaskipting::afritaDalk(int fra, int til)
{
    if (skjalnumerVantar()) {
        forms::iMsgBox(VantarSkjal, forms::vbExclamation);
        return;
    }
    // Each row's target cell is overwritten, also by an empty source cell, and the row is saved at
    // once, so there is no undoing the copy as a whole.
    for (int row = 1; row <= m_linur; ++row) {
        sprProsentur->SetText(til, row, sprProsentur->GetText(fra, row));
        skraeignaskiptingu(row);
    }
    bLinaBreytt = true;
    Saekjamatseiningar(false);
    bLinaBreytt = false;
}

void frmEignaskipting::sprProsenturRightClick(int col, int row, const QPoint& globalPos)
{
    // Rows below 1 are not data lines, and only the two columns that have another entered column
    // before them can be copied into.
    if (row < 1 || (col != colInnslLod && col != colInnslHus))
        return;
    // Each column copies into itself from the one before it.
    forms::setMenuItems(mnueskadgerdir, [col](QStringView nafn) -> forms::MenuItemState {
        return {.visible = nafn == u"mnuAfritaFraMhlILod" ? col == colInnslLod : col == colInnslHus};
    });
    mnueskadgerdir->popup(globalPos);
}

void frmEignaskipting::FaraMilliMatshluta(int skref)
{
    // A pending edit is saved first, as leaving its cell would.
    if (!m_rader->storeChanges())
        return;
    auto* listi = forms::loadedInstance<valuation::frmVMhl>();
    // Without the list window, or with a step past its lines, lina stays empty and the user gets a
    // message while this window keeps its part.
    const int row = listi ? listi->virkLina() + skref : 0;
    const std::optional<valuation::frmVMhl::Lina> lina = listi ? listi->lina(row) : std::nullopt;
    if (!lina || lina->landnr.trimmed().isEmpty()) {
        core::BirtaSkilabod(107);
        return;
    }
    // Only the part changes; vLandnr and vbirtLandnr are kept, so the lines in the list are taken
    // to belong to the same property. Both fields must be set before opna, which reads them.
    vheinum = lina->heinum;
    vmhlnr = lina->mhlnr;
    listi->veljaLinu(row);
    opna();
}

void frmEignaskipting::cmdskodaClick()
{
    // With -1, no listed document chosen, the test fails before m_skjol is indexed, and the number
    // goes to the document web.
    if (m_nuverandi >= 0 && m_nuverandi < m_skjol.size() && m_skjol.at(m_nuverandi).rafraent) {
        forms::iMsgBox(QStringLiteral("rafrænt"), forms::vbOKOnly);
        forms::open(forms::keys::SkodaSkjal, txtskjalnr->text(), QStringLiteral("1"));
        return;
    }
    opnaASkjalavef(txtskjalnr->text(), windowTitle());
}

void frmEignaskipting::activated()
{
    // Carries out the closing asked for in veljaSkjal, now that the loading is over.
    if (bLokaGlugga)
        forms::closeForm(this, 0);
}

bool frmEignaskipting::eventFilter(QObject* watched, QEvent* event)
{
    // A cell's editor is made when the cell is edited: its keys are the
    // grid's keys too.
    if (event->type() == QEvent::ChildAdded && watched == sprProsentur->viewport()) {
        // Qt may send ChildAdded while the child is still being built, so the cast asks for no
        // more than a QWidget.
        if (auto* ritill = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            ritill->installEventFilter(this);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Taken before the grid sees them, so these keys change building part and never scroll the
    // rows.
    if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
        FaraMilliMatshluta(key == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    // Typing into the grid, or into the cell being edited, needs a document
    // to save under: the user is told and sent to its field, and the key goes
    // nowhere (in the cell it would only be refused when the cell is left).
    const auto* hlutur = qobject_cast<const QWidget*>(watched);
    // Covers the grid, its viewport and an open cell editor, all of which can receive the key
    // first.
    const bool iToflu = watched == sprProsentur || (hlutur && sprProsentur->isAncestorOf(hlutur));
    if (iToflu && lykillYfir40(key) && skjalnumerVantar()) {
        forms::iMsgBox(VantarSkjal, forms::vbExclamation);
        txtskjalnr->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace owners
