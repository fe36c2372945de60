#include "valuation/frmBRein.h"

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/messages.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/roweditor.h"
#include "grid/rowtexts.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "core/runmodes.h"
#include "valuation/buildingopener.h"
#include "valuation/buildingpages.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmSBygg.h"
#include "valuation/machinevaluation.h"
#include "valuation/unitdescriptiongrid.h"
#include "valuation/unitinspectiongrid.h"
#include "valuation/usagegrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <iterator>
#include <span>

namespace valuation {

int gVelmatLokid = 0;

void resetUnitsOfUseState()
{
    gVelmatLokid = 0;
}

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

enum Sida { SidaStaerdir = 0, SidaLysing = 1, SidaSkodun = 2, SidaAdgerdir = 3 };
constexpr int HjalpStaerdir = 55;

// Reply fields of request 342 put together into the space key.
constexpr int SvidHaed = 3;
constexpr int SvidRod = 4;
// Reply fields of the three sums of the floors.
constexpr int SvidFlatarmal = 18;
constexpr int SvidRummal = 21;
constexpr int SvidUtveggir = 20;


// The floors grid sprHaed: a row per floor, then the total row.
enum HaedDalkar { hHaed = 1, hFlatarmal, hRummal, hUtveggir };

const GridColumn HaedDalkar[] = {
    {.header = QStringLiteral("H"),
     .width = 3,
     .kind = SpreadGrid::CellTypePic,
     .locked = true,
     .mask = QStringLiteral("XX")},
    {.header = QStringLiteral("Flatarmál"),
     .width = 9,
     .kind = SpreadGrid::CellTypeFloat,
     .decimals = 1,
     .locked = true},
    {.header = QStringLiteral("Rúmmál"),
     .width = 9,
     .kind = SpreadGrid::CellTypeFloat,
     .decimals = 1,
     .locked = true},
    {.header = QStringLiteral("Útv.flatarmál"),
     .width = 9,
     .kind = SpreadGrid::CellTypeFloat,
     .decimals = 1,
     .locked = true},
};
// Rows the floors grid shows however few floors there are.
constexpr int SynilegarHaedir = 6;

const QString HaedaTag = QStringLiteral("Hæðir   Landnúmer: ");

// A number of the building record as the header shows it: at most
// `aukastafir` decimals, no trailing zeros or comma, nothing for zero.
QString snidTolu(const QString& texti, int aukastafir)
{
    QString t = texti.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v == 0)
        return QString();
    QString s = QString::number(v, 'f', aukastafir);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', u',');
    return s == QLatin1String("-0") ? QString() : s;
}

double tala(const SpreadGrid& g, int row, int col)
{
    return g.cellValue(row, col).trimmed().toDouble();
}

// A number field of a reply row; an empty or bad one counts 0.
double talaSvids(QStringView svid)
{
    double v = 0;
    return grid::parseNumber(svid, v) ? v : 0;
}

// The same from a field's bytes, its blanks already taken off: the usual
// form, digits with a decimal point, is read from the bytes themselves.
double talaSvids(QLatin1StringView svid)
{
    double v = 0;
    if (!svid.isEmpty() && grid::plainDecimal(svid, u'.', 0, v))
        return v;
    QVarLengthArray<char16_t, 32> texti(svid.size());
    std::copy(svid.begin(), svid.end(), texti.begin());
    return talaSvids(QStringView(texti.constData(), texti.size()));
}

// The first `n` characters of a text.
QAnyStringView fyrstu(QAnyStringView texti, qsizetype n)
{
    QAnyStringView byrjun;
    texti.visit([&](auto v) { byrjun = v.first(std::min(v.size(), n)); });
    return byrjun;
}

QString summa(double v)
{
    return QString::number(v, 'f', 4);
}

QLineEdit* hausSvid(QWidget* parent, const QString& name)
{
    QLineEdit* f = forms::editField(parent, name);
    f->setReadOnly(true);
    return f;
}

} // namespace

// --- Opening ------------------------------------------------------------------------------------

void OpnaNotaeiningar(const QString& landnr, const QString& mhlnr)
{
    frmBRein& w = forms::instance<frmBRein>();
    if (const frmSBygg* b = forms::loadedInstance<frmSBygg>()) {
        const frmSBygg::Haus haus = b->haus();
        w.txtPStadgr->setText(haus.stadgr);
        w.txtHeiti->setText(haus.lodNafn);
        w.setWindowTitle(QStringLiteral("Notaeiningar ") + haus.mhlnr + u',' + haus.lodNafn);
    }
    w.SaekjaHaedir(landnr, mhlnr);
}

bool UppfaeraFlatarmal(const QString& landnr, const QString& mhlnr)
{
    if (core::KallaABeidni(VistaFlatarmal, core::argText({landnr, mhlnr}), 0) != 0) {
        core::BirtaSkilabod(105);
        return true;
    }
    core::BirtaSkilabod(106);
    return false;
}

frmBRein::frmBRein(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmBRein"),
                            .caption = QStringLiteral("Notaeiningar"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = 13995,
                            .heightTwips = 7755,
                            .fixedSize = true,
                            .cancel = butAdg[3],
                            .unloadOnClose = true,
                            .restoreOnActivate = true});
    // Made when first touched: the grids are set up before the opener fills them.
    formLoad();
}

// --- Layout -------------------------------------------------------------------------------------

void frmBRein::buildLayout()
{
    Panel3D1 = forms::control<QFrame>(this, QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Raised);
    Panel3D1->setAutoFillBackground(true);
    txtPStadgr = hausSvid(Panel3D1, QStringLiteral("txtPStadgr"));
    txtHeiti = forms::fontLabel(Panel3D1, QStringLiteral("txtHeiti"), QString(), 12, true);
    txtHeiti->setAlignment(Qt::AlignCenter);
    txtHeiti->setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(Panel3D1);
    panel->addWidget(txtPStadgr);
    panel->addWidget(txtHeiti);

    Frame4 = forms::control<QGroupBox>(this, QStringLiteral("Frame4"));
    txtPTegmat = hausSvid(Frame4, QStringLiteral("txtPTegmat"));
    txtPBstig = hausSvid(Frame4, QStringLiteral("txtPBstig"));
    txtPEfnu = hausSvid(Frame4, QStringLiteral("txtPEfnu"));
    txtPAfst = hausSvid(Frame4, QStringLiteral("txtPAfst"));
    txtFBrm2 = hausSvid(Frame4, QStringLiteral("txtFBrm2"));
    txtFBrm3 = hausSvid(Frame4, QStringLiteral("txtFBrm3"));
    txtFEst = hausSvid(Frame4, QStringLiteral("txtFEst"));
    txtFAest = hausSvid(Frame4, QStringLiteral("txtFAest"));
    txtPFjHaed = hausSvid(Frame4, QStringLiteral("txtPFjHaed"));
    txtPByggar = hausSvid(Frame4, QStringLiteral("txtPByggar"));
    // The four texts read as labels and pass the focus on.
    for (QLineEdit* f : {txtPTegmat, txtPBstig, txtPEfnu, txtPAfst}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        p.setColor(QPalette::Text, p.color(QPalette::ButtonText));
        f->setPalette(p);
        f->setMinimumWidth(140);
        f->installEventFilter(this);
    }
    auto* haus = new QGridLayout(Frame4);
    const struct {
        const char* texti;
        QLineEdit* svid;
    } reitir[] = {{"Matsaðferð", txtPTegmat}, {"Byggingastig", txtPBstig}, {"Útveggir", txtPEfnu},
                  {"Afstaða", txtPAfst},      {"Fermetrar", txtFBrm2},     {"Rúmmetrar", txtFBrm3},
                  {"EST", txtFEst},           {"AEST", txtFAest},          {"Hæðir", txtPFjHaed},
                  {"Byggingaár", txtPByggar}};
    for (int i = 0; i < int(std::size(reitir)); ++i) {
        const int rod = i < 4 ? i : (i - 4) % 3;
        const int dalkur = i < 4 ? 0 : (i < 7 ? 2 : 4);
        haus->addWidget(new QLabel(QString::fromUtf8(reitir[i].texti), Frame4), rod, dalkur);
        haus->addWidget(reitir[i].svid, rod, dalkur + 1);
    }

    Frame5 = forms::control<QGroupBox>(this, QStringLiteral("Frame5"), QStringLiteral("Hæðir"));
    sprHaed = forms::control<SpreadGrid>(Frame5, QStringLiteral("sprHaed"));
    (new QVBoxLayout(Frame5))->addWidget(sprHaed);

    tabRein = forms::control<QTabWidget>(this, QStringLiteral("tabRein"));
    auto* staerdir = new QWidget;
    sprVNot = forms::control<SpreadGrid>(staerdir, QStringLiteral("sprVNot"));
    HScroll1 = forms::control<QScrollBar>(staerdir, QStringLiteral("HScroll1"), Qt::Horizontal);
    // The bar below switches between the grid's halves in its place.
    sprVNot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HScroll1->setRange(0, 1);
    HScroll1->setPageStep(1);
    Image1 = forms::control<QLabel>(staerdir, QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(40, 40));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAcceptDrops(true);
    Image1->setToolTip(QStringLiteral("Dragðu línu hingað til að henda henni"));
    Image1->installEventFilter(this);
    butNylina = forms::commandButton(staerdir, QStringLiteral("butNylina"), QStringLiteral("+"));
    butNyhaed = forms::commandButton(staerdir, QStringLiteral("butNyhaed"), QStringLiteral("#"));
    butNylina->hide();
    butNyhaed->hide();
    auto* hlid = new QVBoxLayout;
    hlid->addWidget(butNylina);
    hlid->addWidget(butNyhaed);
    hlid->addStretch();
    hlid->addWidget(Image1);
    auto* nidri = new QGridLayout(staerdir);
    nidri->addWidget(sprVNot, 0, 0);
    nidri->addWidget(HScroll1, 1, 0);
    nidri->addLayout(hlid, 0, 1, 2, 1);
    tabRein->addTab(staerdir, QStringLiteral("St&ærðir"));
    lysingBMat = new UnitDescriptionGrid(*this);
    sprBMat = lysingBMat->sprBMat;
    tabRein->addTab(lysingBMat->page(), QStringLiteral("&Lýsing"));
    skodunBSkod = new UnitInspectionGrid(*this);
    sprBSkod = skodunBSkod->sprBSkod;
    tabRein->addTab(skodunBSkod->page(), QStringLiteral("S&koðun"));
    auto* adgerdir = new QWidget;
    Frame6 = forms::control<QGroupBox>(adgerdir, QStringLiteral("Frame6"));
    const char* adg[] = {"&Reikna hæðir", "V&illuleit", "&Vélmat", "Til &baka"};
    auto* takkar = new QVBoxLayout(Frame6);
    for (int i = 0; i < 4; ++i) {
        butAdg[size_t(i)] =
            forms::commandButton(Frame6, QStringLiteral("butAdg%1").arg(i), QString::fromUtf8(adg[i]));
        takkar->addWidget(butAdg[size_t(i)]);
        connect(butAdg[size_t(i)], &QPushButton::clicked, this, [this, i] { butAdgClick(i); });
    }
    butAdg[0]->hide();
    auto* a = new QHBoxLayout(adgerdir);
    a->addWidget(Frame6);
    a->addStretch();
    tabRein->addTab(adgerdir, QStringLiteral("A&ðgerðir"));
    tabRein->tabBar()->installEventFilter(this);

    // "Til &baka" stands on the last page; its letter goes back from the
    // others too, as Escape does. On its own page the button's letter serves.
    m_tilbakaLykill = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_B), this);
    m_tilbakaLykill->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_tilbakaLykill, &QShortcut::activated, butAdg[3], &QPushButton::click);
    connect(tabRein, &QTabWidget::currentChanged, this, &frmBRein::tabReinClick);
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { sprVNot->setLeftCol(v == 1 ? nAths : nRymi); });
    connect(sprVNot, &SpreadGrid::Advance, this, [this](bool) { HScroll1->setValue(0); });
    connect(butNylina, &QPushButton::clicked, this, &frmBRein::butNylinaClick);
    connect(butNyhaed, &QPushButton::clicked, this, &frmBRein::butNyhaedClick);

    auto* efst = new QVBoxLayout;
    efst->addWidget(Panel3D1);
    efst->addWidget(Frame4);
    auto* toppur = new QHBoxLayout;
    toppur->addLayout(efst, 3);
    toppur->addWidget(Frame5, 2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toppur);
    main->addWidget(tabRein, 1);
}

// --- Load, activation, unload -------------------------------------------------------------------

void frmBRein::formLoad()
{
    forms::MidjaGlugga(this);
    gVelmatLokid = 0;
    const QColor skuggi = core::bgrColour(core::gSkuggalitur);
    for (QWidget* w : std::initializer_list<QWidget*>{Panel3D1, txtHeiti, txtPStadgr}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, skuggi);
        p.setColor(QPalette::Base, skuggi);
        w->setPalette(p);
    }

    grid::setUpGrid(*sprHaed, HaedDalkar);
    sprHaed->setShadowColor(skuggi);
    sprHaed->setMaxRows(SynilegarHaedir);
    sprHaed->setRow(-1);
    sprHaed->setCol(-1);
    sprHaed->setForeColor(grid::QBColor(1));
    sprHaed->setDisplayRowHeaders(false);

    m_breytanlegur = core::gBreytingarheimild != 0 && core::gVirkurGrunnur != 0;
    grid::setUpGrid(*sprVNot, notkunarDalkar());
    sprVNot->setShadowColor(skuggi);
    sprVNot->setMaxRows(1);
    if (m_breytanlegur) {
        // Locked cells in the tooltip colours, so the user sees what is not typed.
        sprVNot->setRow(-1);
        for (int col : {nEfj, nSkiptiein}) {
            sprVNot->setCol(col);
            sprVNot->setBackColor(palette().color(QPalette::ToolTipBase));
            sprVNot->setForeColor(palette().color(QPalette::ToolTipText));
        }
        sprVNot->setRowDrag(true);
        m_notkun = new UsageRows(*this, *sprVNot);
        // Another page hides the grid: its changed row is stored as it goes.
        // A refused one stays marked, for the next leave.
        connect(tabRein, &QTabWidget::currentChanged, m_notkun, [this] {
            if (!sprVNot->isVisible())
                m_notkun->storeChanges();
        });
    }
    m_velmat = new Velmat(*this);
    sprVNot->SetActiveCell(nRymi, 1);

    for (int i = 0; i < 3; ++i)
        butAdg[size_t(i)]->setEnabled(m_breytanlegur);
    butNylina->setEnabled(m_breytanlegur);
    butNyhaed->setEnabled(m_breytanlegur);
    lysingBMat->formLoad(m_breytanlegur);
    skodunBSkod->formLoad(m_breytanlegur);
    tabRein->setCurrentIndex(SidaStaerdir);
    tabReinClick(SidaStaerdir);
}

void frmBRein::closeEvent(QCloseEvent* e)
{
    // A changed row is stored before the window goes; a refused one (the
    // store tells why) keeps it open. While the program shuts down, the
    // grid's own close step has offered the row already, and nothing keeps
    // the window.
    if (!core::shutDownBegun() && m_notkun && gVelmatLokid == 0 && !m_notkun->storeChanges()) {
        e->ignore();
        return;
    }
    unload();
    QWidget::closeEvent(e);
}

void frmBRein::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (core::gBreytingarheimild != 1 || core::gVirkurGrunnur != 1 || gVelmatLokid != 0)
        return;
    const QString land = landnr();
    const QString hluti = mhlnr();
    const bool mistokst = UppfaeraFlatarmal(land, hluti);
    const QString villa = QString::fromLatin1(core::gBeidniStada.Villukodi);
    const auto segjaVillu = [villa] {
        forms::iMsgBox(QStringLiteral("Tókst ekki að uppfæra flatarmál. SQL-villa:=") + villa,
                       forms::vbCritical);
    };
    // The program shutting down ends within this close: a refusal is told
    // now, and no building record is opened behind it.
    if (core::shutDownBegun()) {
        if (mistokst)
            segjaVillu();
        return;
    }
    // What follows comes once this window is gone: a box shown from its
    // close step would belong to a window being deleted. The building record
    // is not opened after the working database was left: a list that
    // closes every working-database window closes the building record too.
    QTimer::singleShot(0, qApp, [land, hluti, mistokst, segjaVillu] {
        if (mistokst)
            segjaVillu();
        else if (!core::shutDownBegun() && core::gVirkurGrunnur == 1)
            valuation::OpnaMatshluta(land, hluti, records::BreytaByggingarmatshluta);
    });
}

// --- Filling ------------------------------------------------------------------------------------

QString frmBRein::landnr() const
{
    return forms::windowTag(sprHaed).right(6);
}

QString frmBRein::mhlnr() const
{
    return txtPStadgr->text().right(2);
}

void frmBRein::afritaHaus()
{
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    txtFBrm2->setText(snidTolu(f.Bruttom2, 1));
    txtFBrm3->setText(snidTolu(f.Bruttom3, 1));
    txtFEst->setText(snidTolu(f.Est, 0));
    txtFAest->setText(snidTolu(f.Aest, 0));
    const frmSBygg* b = forms::loadedInstance<frmSBygg>();
    if (!b)
        return;
    const frmSBygg::Haus haus = b->haus();
    txtPAfst->setText(haus.afst.left(20));
    txtPEfnu->setText(haus.efnu.left(20));
    txtPByggar->setText(haus.byggar);
    txtPFjHaed->setText(haus.fjHaed);
    txtPTegmat->setText(haus.tegmat.left(20));
    txtPBstig->setText(haus.bstig.left(20));
    // The code and the start of its text, not the end.
    for (QLineEdit* f : {txtPAfst, txtPEfnu, txtPTegmat, txtPBstig})
        f->setCursorPosition(0);
}

void frmBRein::SaekjaHaedir(const QString& land, const QString& hluti)
{
    afritaHaus();
    core::Reply reply(SaekjaNotaeiningar, core::keyText({land, hluti}), core::gRadafjoldi, 200);
    int n = 0;
    std::vector<Haed> haedir;
    if (!reply.ok()) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbInformation);
        // The rows of the part shown before are not this part's.
        sprVNot->setMaxRows(0);
        sprVNot->setMaxRows(1);
    } else {
        // Each reply row goes to the grid in one pass: the columns' fields as
        // the bytes they came in where those are their text, the space key
        // (its two fields put together) written after them; no string per
        // cell or row.
        const SpreadGrid::Fill fylling(*sprVNot);
        // Nothing of a part shown before stays, not even in the empty row.
        sprVNot->setMaxRows(0);
        QVarLengthArray<int, FjoldiNotDalka> svid{0};
        for (const GridColumn& d : notkunarDalkar().subspan(1))
            svid.append(d.field);
        grid::RowTexts rad;
        // The floors are summed from the rows as they come, not read back
        // out of the grid; a row without a key ends them.
        bool telja = true;
        const auto lina = [&](const auto& reitir) {
            rad.open(nRymi) << reitir[SvidHaed] << reitir[SvidRod];
            const QAnyStringView lykill = rad.view(nRymi);
            if (++n > sprVNot->MaxRows())
                sprVNot->setMaxRows(n);
            sprVNot->setRowTexts(n, rad);
            telja = telja && !lykill.isEmpty();
            if (telja)
                baetaVid(haedir, fyrstu(lykill, 2), talaSvids(reitir[SvidFlatarmal]),
                         talaSvids(reitir[SvidRummal]), talaSvids(reitir[SvidUtveggir]));
        };
        reply.asBytes();
        for (const core::ReplyRow& r : reply) {
            rad.start(r, svid, FjoldiNotDalka);
            if (rad.fromBytes())
                lina(core::ByteFields(rad.lineBytes(), r.fieldEnds()));
            else
                lina(r);
        }
    }
    // A list whose reply broke off (the reply said so) is not the part's
    // units: the window is not shown with it, and closes without storing.
    if (reply.brokenOff()) {
        m_unloaded = true;
        forms::VenjulegurBendill();
        forms::unloadWindow(this);
        return;
    }
    syna(haedir);
    // The key of a stored space is not typed over: the key column is locked
    // as a whole (no format per row), all but the empty row at the end.
    sprVNot->setMaxRows(n + 1);
    const QColor laestBak = m_breytanlegur && n > 0 ? palette().color(QPalette::ToolTipBase) : QColor();
    const QColor laestTexti = m_breytanlegur && n > 0 ? palette().color(QPalette::ToolTipText) : QColor();
    for (const int row : {-1, n + 1}) {
        sprVNot->setRow(row);
        sprVNot->setCol(nRymi);
        const bool laest = row == -1 && n > 0;
        sprVNot->setLock(laest);
        sprVNot->setBackColor(laest ? laestBak : QColor());
        sprVNot->setForeColor(laest ? laestTexti : QColor());
    }
    if (!m_breytanlegur) {
        // Rows the load added are locked too.
        sprVNot->lockAllCells();
        sprVNot->setOperationMode(SpreadGrid::OperationModeReadOnly);
    }
    sprVNot->SetActiveCell(nRymi, 1);
    sprVNot->setLeftCol(nRymi);
    HScroll1->setValue(0);
    forms::setWindowTag(sprHaed, HaedaTag + records::gValinLandeign.Landnr);
    forms::VenjulegurBendill();
    core::mainWindowLink().showChild(this);
    svidSidu()->setFocus();
    if (m_notkun)
        m_notkun->rows().clearChanges();
    records::gBreytingarOvistadar = 0;
}

void frmBRein::ReiknaSamtolur()
{
    std::vector<Haed> haedir;
    const SpreadGrid& g = *sprVNot;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        const QString lykill = g.cellValue(r, nRymi).trimmed();
        // A row begun and not stored ends the floors.
        if (lykill.isEmpty())
            break;
        baetaVid(haedir, QStringView(lykill).left(2), tala(g, r, nFlatarmal), tala(g, r, nRummal),
                 tala(g, r, nUtveggir));
    }
    syna(haedir);
}

void frmBRein::baetaVid(std::vector<Haed>& haedir, QAnyStringView haed, double flatarmal, double rummal,
                        double utveggir)
{
    if (haedir.empty() || haedir.back().haed != haed)
        haedir.push_back({haed.toString()});
    Haed& h = haedir.back();
    h.flatarmal += flatarmal;
    h.rummal += rummal;
    h.utveggir += utveggir;
}

void frmBRein::syna(const std::vector<Haed>& haedir)
{
    const SpreadGrid::Fill fill(*sprHaed);
    sprHaed->setMaxRows(0);
    // A row for each floor and the total row, and no fewer than the grid shows.
    const int samtals = int(haedir.size()) + 1;
    sprHaed->setMaxRows(std::max(SynilegarHaedir, samtals));
    if (haedir.empty())
        return;
    Haed heild;
    const auto skrifa = [this](int k, const QString& haed, const Haed& summur) {
        sprHaed->SetText(hHaed, k, haed);
        sprHaed->SetText(hFlatarmal, k, summa(summur.flatarmal));
        sprHaed->SetText(hRummal, k, summa(summur.rummal));
        sprHaed->SetText(hUtveggir, k, summa(summur.utveggir));
    };
    for (int k = 1; k < samtals; ++k) {
        const Haed& h = haedir[size_t(k - 1)];
        skrifa(k, h.haed, h);
        heild.flatarmal += h.flatarmal;
        heild.rummal += h.rummal;
        heild.utveggir += h.utveggir;
    }
    skrifa(samtals, QStringLiteral(" ="), heild);
}

// --- Pages and focus ----------------------------------------------------------------------------

QWidget* frmBRein::svidSidu() const
{
    if (tabRein->currentIndex() == SidaStaerdir)
        return sprVNot;
    if (tabRein->currentIndex() == SidaLysing)
        return sprBMat;
    if (tabRein->currentIndex() == SidaSkodun && !sprBSkod->isHidden())
        return sprBSkod;
    return butAdg[3];
}

void frmBRein::tabReinClick(int tab)
{
    m_tilbakaLykill->setEnabled(tab != SidaAdgerdir);
    HelpContextID = HjalpStaerdir + tab + (tab == SidaAdgerdir ? 1 : 0);
    if (tab == SidaStaerdir)
        sprBSkod->hide();
    else if (tab == SidaLysing)
        lysingBMat->load();
    if (tab == SidaSkodun) {
        const QString adferd = txtPTegmat->text();
        if (adferd.startsWith(u'M') || adferd.startsWith(u'H')) {
            sprBSkod->hide();
            core::systemMessage(QStringLiteral("Engin vélmatsgögn fyrir matsaðferð = ") + adferd,
                                QStringLiteral("frmBRein"));
            return;
        }
        HelpContextID = adferd.startsWith(u'B') ? 58 : 57;
        skodunBSkod->load();
    }
}

bool frmBRein::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabRein->tabBar() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (tabRein->currentIndex() == SidaStaerdir)
            sprVNot->setFocus();
        else if (tabRein->currentIndex() == SidaLysing)
            sprBMat->setFocus();
        else if (tabRein->currentIndex() == SidaSkodun && !sprBSkod->isHidden())
            sprBSkod->setFocus();
        else if (tabRein->currentIndex() == SidaAdgerdir)
            butAdg[1]->setFocus();
        return true;
    }
    if (watched == Image1) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (e->mimeData()->hasFormat(SpreadGrid::rowDragFormat())) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasFormat(SpreadGrid::rowDragFormat())) {
                e->acceptProposedAction();
                // After the drag has ended: the drop asks questions.
                QTimer::singleShot(0, this, &frmBRein::Image1DragDrop);
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        QTimer::singleShot(0, this, [this] { svidSidu()->setFocus(); });
    return false;
}

// --- Commands -----------------------------------------------------------------------------------

void frmBRein::butAdgClick(int index)
{
    switch (index) {
    case 0:
        ReiknaSamtolur();
        break;
    case 1:
        if (AthugaEiningastaerdir() == 0)
            forms::iMsgBox(QStringLiteral("Einingasummur í lagi"), forms::vbOKOnly);
        break;
    case 2:
        m_velmat->reikna();
        break;
    default:
        // The cancel button: the form frame closes the window.
        break;
    }
}

void frmBRein::laesaLykli(int row)
{
    sprVNot->setRow(row);
    sprVNot->setCol(nRymi);
    sprVNot->setLock(true);
    sprVNot->setBackColor(palette().color(QPalette::ToolTipBase));
    sprVNot->setForeColor(palette().color(QPalette::ToolTipText));
}

void frmBRein::Image1DragDrop()
{
    const int row = sprVNot->ActiveRow();
    if (core::gBreytingarheimild != 1 || core::gVirkurGrunnur != 1 || row < 1)
        return;
    const QString lykill = sprVNot->cellValue(row, nRymi).trimmed();
    // A row without a key is not on the server: there is nothing to delete.
    if (lykill.isEmpty())
        return;
    const QString tengd = sprVNot->GetText(nEfj, row).trimmed();
    if (!tengd.isEmpty() && tengd > QLatin1String("0") &&
        forms::iMsgBox(QStringLiteral("Eining tengd fasteign, henda samt ?"),
                       forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) != forms::vbYes) {
        core::SetjaSkilabod(QStringLiteral("Færslu ekki hent"));
        return;
    }
    if (forms::iMsgBox(QStringLiteral("Henda færslu ? ") + lykill.left(2) + u'-' + lykill.right(2),
                       forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) != forms::vbYes)
        return;
    const QString texti = core::keyText({records::gValinLandeign.Landnr.left(6), mhlnr(), lykill});
    if (core::KallaABeidni(EydaNotaeiningarlinu, texti, 0) != 0) {
        core::BirtaSkilabod(105);
        return;
    }
    sprVNot->DeleteRow(row);
    core::BirtaSkilabod(111);
    ReiknaSamtolur();
}

void frmBRein::butNylinaClick()
{
    const int row = std::max(sprVNot->ActiveRow(), 1);
    if (core::gBreytingarheimild == 1 && core::gVirkurGrunnur == 1 && sprVNot->SetActiveCell(nRymi, row) &&
        forms::iMsgBox(QStringLiteral("Búa til nýja línu á undan ") + sprVNot->GetText(nRymi, row),
                       forms::vbYesNo + forms::vbQuestion) == forms::vbYes) {
        // The rows from the active one move down one, their key locks with them.
        const int last = sprVNot->MaxRows();
        sprVNot->setMaxRows(last + 1);
        for (int r = last; r >= row; --r) {
            for (int c = 1; c <= FjoldiNotDalka; ++c)
                sprVNot->SetText(c, r + 1, sprVNot->rawText(r, c));
            sprVNot->setRow(r + 1);
            sprVNot->setCol(nRymi);
            sprVNot->setLock(sprVNot->cellLocked(r, nRymi));
        }
        for (int c = 1; c <= FjoldiNotDalka; ++c)
            sprVNot->SetText(c, row, QString());
        sprVNot->setRow(row);
        sprVNot->setCol(nRymi);
        sprVNot->setLock(false);
    }
    sprVNot->setFocus();
}

void frmBRein::butNyhaedClick()
{
    const int row = std::max(sprVNot->ActiveRow(), 1);
    if (!sprVNot->SetActiveCell(nRymi, row))
        return;
    const QString lykill = sprVNot->GetText(nRymi, row);
    if (forms::iMsgBox(QStringLiteral("Breyta hæðar og raðnúmeri ") + lykill,
                       forms::vbYesNo + forms::vbQuestion) == forms::vbYes)
        forms::open(forms::keys::frmBRein_butNyhaed, landnr(), mhlnr(), lykill);
}

} // namespace valuation
