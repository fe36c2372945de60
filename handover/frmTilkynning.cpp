#include "handover/frmTilkynning.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/numberreader.h"
#include "core/replycodes.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/popups.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"
#include "handover/frmSiaEmnr.h"
#include "handover/frmSiaSvfn.h"
#include "handover/frmSiaTeg.h"
#include "handover/requests.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmVLand.h"
#include "parcels/listfilters.h"
#include "parcels/listrows.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "search/requests.h"
#include "search/searchwindows.h"

#include <array>
#include <limits>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace handover {

namespace {

// The notice grid's columns.
enum TilkynningDalkur {
    tSkrad = 1,
    tUtgafa,
    tStada,
    tLandeign,
    tSveitarfelag,
    tSvfn,
    tEmnr,
    tHeiti,
    tTeg,
    tSkjalnumer,
    tNotkun,
    tSkyring,
    tLandnr,
};

// The two dates are written by the load step in the year-first form; the
// other columns take the reply's fields as they come.
const grid::GridColumn Tilkynningadalkar[] = {
    {.header = QStringLiteral("Skráð Dags"), .width = 10, .kind = grid::SpreadGrid::CellTypeStaticText},
    {.header = QStringLiteral("Útgáfudagur"), .width = 10, .kind = grid::SpreadGrid::CellTypeStaticText},
    {.header = QStringLiteral("Staða"), .width = 7.62, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 14},
    {.header = QStringLiteral("Landeign"), .width = 7.5, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 12},
    {.header = QStringLiteral("Sveitafélag"), .width = 12.87, .kind = grid::SpreadGrid::CellTypeStaticText,
     .field = 7},
    {.header = QStringLiteral("Svfn"), .width = 8.43, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 10},
    {.header = QStringLiteral("Emnr"), .width = 7.5, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 4},
    {.header = QStringLiteral("Heiti"), .width = 15, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 6},
    {.header = QStringLiteral("Teg"), .width = 4.5, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 9},
    {.header = QStringLiteral("Skjalnúmer"), .width = 14.5, .kind = grid::SpreadGrid::CellTypeStaticText,
     .field = 5},
    {.header = QStringLiteral("Notkun"), .width = 0, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 8,
     .hidden = true},
    {.header = QStringLiteral("Skýring"), .width = 31, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 11},
    {.header = QString(), .width = 0, .kind = grid::SpreadGrid::CellTypeStaticText, .field = 3, .hidden = true},
};
constexpr int TilkynningDalkar = int(std::size(Tilkynningadalkar));

// Reply fields of the two dates.
enum { fSkrad = 1, fUtgafa = 2 };

// The grid grows by this many rows at a time while the notices arrive.
constexpr int Vaxtarthrep = 256;

const QString SiaVirk = QStringLiteral("Sía er virk");

// The filter mark: a small funnel.
QPixmap siumynd(int size)
{
    QPixmap mynd(size, size);
    mynd.fill(Qt::transparent);
    QPainter p(&mynd);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x1e, 0x6e, 0xd2));
    const double s = size;
    const QPointF trekt[] = {{s * 0.1, s * 0.15}, {s * 0.9, s * 0.15}, {s * 0.58, s * 0.55},
                             {s * 0.58, s * 0.88}, {s * 0.42, s * 0.78}, {s * 0.42, s * 0.55}};
    p.drawPolygon(trekt, int(std::size(trekt)));
    return mynd;
}

} // namespace

namespace {

// A run of digits of the given length as a number, or -1.
template <class View> int tolustafir(View s, qsizetype faest, qsizetype flest)
{
    qint64 v = 0;
    return s.size() >= faest && core::readDigits(s, flest, v) ? int(v) : -1;
}

// Where `c` first is in `t` from `fra`, or -1.
template <class View> qsizetype finna(View t, char16_t c, qsizetype fra = 0)
{
    for (qsizetype i = fra; i < t.size(); ++i)
        if (parcels::unitAt(t, i) == c)
            return i;
    return -1;
}

struct Dagur {
    int ar = -1, manudur = -1, dagur = -1;
    // A day of the calendar, its year from 1 (the reading gives at most 9999).
    bool gildur() const
    {
        static constexpr int Dagar[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (ar <= 0 || manudur < 1 || manudur > 12 || dagur < 1)
            return false;
        const bool hlaupar = ar % 4 == 0 && (ar % 100 != 0 || ar % 400 == 0);
        return dagur <= Dagar[manudur - 1] + (manudur == 2 && hlaupar ? 1 : 0);
    }
};

// Two digits at `i` as a number, or -1.
template <class View> int tveirStafir(View t, qsizetype i)
{
    qint64 v = 0;
    return core::readDigits(t.sliced(i, 2), 2, v) ? int(v) : -1;
}

// The forms the server writes, read without the general date parser (it
// costs more than the rest of a row): d.M.yyyy, d/M/yyyy and yyyy-MM-dd,
// from the field's bytes or its text alike. An invalid date here is left to
// the general parser.
template <class View> Dagur fljotlesin(View t)
{
    // Nearly every date comes in ten characters, its parts at their places:
    // read there, without looking for the separators.
    if (t.size() == 10) {
        const auto ar = [&t](qsizetype i) {
            const int fyrri = tveirStafir(t, i), seinni = tveirStafir(t, i + 2);
            return fyrri < 0 || seinni < 0 ? -1 : fyrri * 100 + seinni;
        };
        if (parcels::unitAt(t, 4) == u'-' && parcels::unitAt(t, 7) == u'-')
            return {ar(0), tveirStafir(t, 5), tveirStafir(t, 8)};
        const char16_t skil = parcels::unitAt(t, 2);
        if ((skil == u'.' || skil == u'/') && parcels::unitAt(t, 5) == skil)
            return {ar(6), tveirStafir(t, 3), tveirStafir(t, 0)};
    }
    for (const char16_t skil : {u'.', u'/'}) {
        const qsizetype a = finna(t, skil);
        const qsizetype b = a < 0 ? -1 : finna(t, skil, a + 1);
        if (b >= 0)
            return {tolustafir(t.sliced(b + 1), 4, 4), tolustafir(t.sliced(a + 1, b - a - 1), 1, 2),
                    tolustafir(t.first(a), 1, 2)};
    }
    return {};
}

// yyyy/MM/dd without a format string; every character is a byte. The
// digits go two at a time from a table: the list writes two dates a row.
using ArFyrst = std::array<char, 10>;
ArFyrst arFyrstTexti(int ar, int manudur, int dagur)
{
    static constexpr auto Tveir = [] {
        std::array<std::array<char, 2>, 100> t{};
        for (int i = 0; i < 100; ++i)
            t[size_t(i)] = {char('0' + i / 10), char('0' + i % 10)};
        return t;
    }();
    const auto& a = Tveir[size_t(ar / 100 % 100)];
    const auto& b = Tveir[size_t(ar % 100)];
    const auto& m = Tveir[size_t(manudur % 100)];
    const auto& d = Tveir[size_t(dagur % 100)];
    return {a[0], a[1], b[0], b[1], '/', m[0], m[1], '/', d[0], d[1]};
}

QLatin1StringView arFyrstSyn(const ArFyrst& ut)
{
    return {ut.data(), qsizetype(ut.size())};
}

// A notice's date in the year-first form, into `ut`; false when the text is no date.
bool lesaDagsetningu(QStringView texti, ArFyrst& ut)
{
    const QStringView stutt = texti.trimmed();
    if (const Dagur d = fljotlesin(stutt); d.gildur()) {
        ut = arFyrstTexti(d.ar, d.manudur, d.dagur);
        return true;
    }
    static const QString formats[] = {QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd"),
                                      QStringLiteral("d/M/yyyy")};
    const QString t = stutt.toString();
    for (const QString& f : formats) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid() && d.year() > 0) {
            ut = arFyrstTexti(d.year(), d.month(), d.day());
            return true;
        }
    }
    return false;
}

// The same for a field as the reply gives it. A field that begins and ends
// with a digit has nothing to trim: the usual forms are read from it as it
// is, without making text of it first; any other is read as text.
bool lesaDagsetningu(QAnyStringView svid, ArFyrst& ut, parcels::WideRoom& rum)
{
    const bool beinn = parcels::withView(svid, [&ut](auto v) {
        const qsizetype n = v.size();
        if (n == 0 || unsigned(parcels::unitAt(v, 0)) - u'0' > 9 || unsigned(parcels::unitAt(v, n - 1)) - u'0' > 9)
            return false;
        const Dagur d = fljotlesin(v);
        if (!d.gildur())
            return false;
        ut = arFyrstTexti(d.ar, d.manudur, d.dagur);
        return true;
    });
    return beinn || lesaDagsetningu(parcels::asText(svid, rum), ut);
}

} // namespace

bool dagsetningArFyrst(QStringView texti, QString& arFyrst)
{
    ArFyrst ut;
    if (!lesaDagsetningu(texti, ut))
        return false;
    arFyrst = QString(arFyrstSyn(ut));
    return true;
}

frmTilkynning::frmTilkynning(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmTilkynning"),
                           .caption = QStringLiteral("Tilkynning um ESK,  EYL, BYG, FOK & SAF"),
                           .widthTwips = 13140,
                           .heightTwips = 6765,
                           .cancel = Command1,
                           .unloadOnClose = true,
                           .load = [this] { SaekjaTilkynningar(); }});
    connect(cmd_SaekjaAftur, &QPushButton::clicked, this, &frmTilkynning::SaekjaTilkynningar);
    connect(SprTilkynningar, &grid::SpreadGrid::Click, this, &frmTilkynning::SprTilkynningarClick);
    connect(SprTilkynningar, &grid::SpreadGrid::DblClick, this, &frmTilkynning::SprTilkynningarDblClick);
    connect(SprTilkynningar, &grid::SpreadGrid::RightClick, this, &frmTilkynning::SprTilkynningarRightClick);
}

void frmTilkynning::buildLayout()
{
    Label1 = forms::fontLabel(
        this, QStringLiteral("Label1"),
        QStringLiteral("Dagbókarfærðar eignaskiptayfirlýsingar, stofnskjöl, samrunaskjöl,breytt byggingarstig og "
                       "eyðing lóðar"),
        0, true);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"),
                                    QStringLiteral("Smelltu á heiti dálka til að raða listanum eftir þeim dálk."));
    imSia = forms::control<QLabel>(this, QStringLiteral("imSia"));
    const int side = forms::twipsToPixelsX(480, this);
    imSia->setPixmap(siumynd(side));
    imSia->setFixedSize(side, side);
    imSia->setToolTip(SiaVirk);
    imSia->setCursor(Qt::PointingHandCursor);
    imSia->hide();
    imSia->installEventFilter(this);

    SprTilkynningar = forms::control<grid::SpreadGrid>(this, QStringLiteral("SprTilkynningar"));
    SprTilkynningar->setMaxCols(TilkynningDalkar);
    SprTilkynningar->setMaxRows(0);
    grid::setUpGrid(*SprTilkynningar, Tilkynningadalkar);
    SprTilkynningar->setDisplayRowHeaders(false);
    SprTilkynningar->setOperationMode(grid::SpreadGrid::OperationModeRow);

    cmd_velja = forms::commandButton(this, QStringLiteral("cmd_velja"), QStringLiteral("Velja"));
    cmd_velja->hide();
    cmd_SaekjaAftur = forms::commandButton(this, QStringLiteral("cmd_SaekjaAftur"), QStringLiteral("Sækja aftur"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"));
    for (QPushButton* b : {cmd_velja, cmd_SaekjaAftur, Command1})
        b->setMinimumSize(forms::twipsToPixelsX(1080, this), forms::twipsToPixelsY(390, this));

    // The grid takes the room the window gives; the buttons keep to the
    // bottom right corner.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(imSia);
    layout->addLayout(top);
    layout->addWidget(Label2);
    layout->addWidget(SprTilkynningar, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_velja);
    buttons->addStretch();
    buttons->addWidget(cmd_SaekjaAftur);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
}

void frmTilkynning::SaekjaTilkynningar()
{
    const bool byggingarfulltruar = core::gbByggingarfulltruar;
    if (byggingarfulltruar) {
        setWindowTitle(QStringLiteral("Tilkynning um ESK"));
        Label1->setText(QStringLiteral("Dagbókarfærðar eignaskiptayfirlýsingar"));
    }
    forms::MidjaGlugga(this);
    grid::SpreadGrid& grid = *SprTilkynningar;
    grid.setEnabled(true);
    core::SkrifaLogg(QStringLiteral("opna tilkynning"));
    imSia->hide();
    // The filter dialogs put the saved choices into their controls.
    forms::instance<parcels::frmSiaLod>();
    forms::instance<frmSiaTeg>();
    forms::instance<frmSiaSvfn>();

    // The filter is applied as the notices come: the rule reads the reply's
    // own fields, and no cell is read back. The office dialog is loaded by
    // the first filter pass that reads it, after the notices are fetched:
    // until then the notices are not narrowed by office.
    const bool embaettiLesin = byggingarfulltruar || forms::loadedInstance<frmSiaEmnr>() != nullptr;
    parcels::NoticeFilter sia = tilkynningasia(Embaetti::EfHladin);
    const parcels::NoticeRule regla(sia);
    bool nokkurFalin = false;
    int skrifadar = 0;
    {
        const grid::SpreadGrid::Fill fill(grid);
        // The rows of the last reading are written over, not dropped: taking
        // every row out of the view and putting it back costs more than the
        // notices' own reading. Each row written gets every column's text;
        // one the last filter hid is shown again unless the filter hides it
        // anew; rows past the new ones go at the end. The list is shown from
        // its top with nothing chosen, as a list read afresh is.
        const int adur = grid.MaxRows();
        const bool falinAdur = m_nokkurFalin;
        if (adur > 0) {
            grid.clearSelection();
            grid.scrollToTop();
        }
        const core::BeintSkil skil{.villukodi = [byggingarfulltruar](int kodi) {
            if (kodi > 0 && !(kodi == core::FaerslaFannstEkki && byggingarfulltruar))
                core::VillaASamskiptum();
        }};
        if (core::SendaBeint(handover::SaekjaTilkynningar, QStringLiteral("1;"), skil, core::gRadafjoldi)) {
            int svidAfDalki[TilkynningDalkar];
            for (int c = 0; c < TilkynningDalkar; ++c)
                svidAfDalki[c] = Tilkynningadalkar[c].field;
            core::Reply svar = core::Reply::pending(1000);
            // The rows are read as their bytes, which the grid keeps as they
            // are; the few fields read here are made text on their own.
            svar.asBytes();
            svar.until(QStringLiteral("&&"));
            core::ReplyRowErrors villur;
            grid::RowTexts texti;
            ArFyrst dags;
            parcels::WideRoom rum;
            for (const core::ReplyRow& rod : svar) {
                ++skrifadar;
                if (grid.MaxRows() < skrifadar)
                    grid.setMaxRows(grid.MaxRows() + Vaxtarthrep);
                texti.start(rod, svidAfDalki, TilkynningDalkar);
                for (const auto& [dalkur, svid] : {std::pair{int(tSkrad), int(fSkrad)}, {int(tUtgafa), int(fUtgafa)}}) {
                    const QAnyStringView dagsetning = rod.field(svid);
                    if (dagsetning.isEmpty())
                        continue;
                    if (lesaDagsetningu(dagsetning, dags, rum))
                        texti.open(dalkur) << arFyrstSyn(dags);
                    else
                        villur.report(13, QStringLiteral("Ógild dagsetning: ") + dagsetning.toString());
                }
                grid.setRowTexts(skrifadar, texti);
                const auto svid = [&](parcels::NoticeColumn dalkur) { return rod.field(svidAfDalki[dalkur - 1]); };
                const bool falin = regla.hides(svid(parcels::noticeNotkun), svid(parcels::noticeTeg),
                                               svid(parcels::noticeSvfn), svid(parcels::noticeEmnr));
                // A new row is shown: only a row the filter hides, or a kept
                // row that may be hidden from the last reading, is touched.
                if (falin || (falinAdur && skrifadar <= adur)) {
                    grid.setRow(skrifadar);
                    if (falin != grid.RowHidden())
                        grid.setRowHidden(falin);
                }
                nokkurFalin = nokkurFalin || falin;
            }
        }
        grid.setMaxRows(skrifadar);
    }
    if (!embaettiLesin) {
        Sia();
        return;
    }
    synaSiu(sia, nokkurFalin);
}

parcels::NoticeFilter tilkynningasia(Embaetti embaetti)
{
    parcels::NoticeFilter f;
    const frmSiaTeg& teg = forms::instance<frmSiaTeg>();
    f.categories = teg.flokkar();
    const parcels::KindChoice lodir = parcels::currentKinds();
    f.ibudir = lodir.ibudir;
    f.idnadur = lodir.idnadur;
    const frmSiaSvfn& svfn = forms::instance<frmSiaSvfn>();
    f.fraSvfn = svfn.svfnFra();
    f.tilSvfn = svfn.svfnTil();
    // Building officers see every office: the office list is not asked for.
    const frmSiaEmnr* emnr = nullptr;
    if (!core::gbByggingarfulltruar)
        emnr = embaetti == Embaetti::Hlada ? &forms::instance<frmSiaEmnr>() : forms::loadedInstance<frmSiaEmnr>();
    if (emnr) {
        f.fraEmbaetti = emnr->cbfra->currentText();
        f.tilEmbaetti = emnr->cbtil->currentText();
    }
    return f;
}

void frmTilkynning::Sia()
{
    parcels::NoticeFilter f = tilkynningasia();
    synaSiu(f, parcels::SiaTilkynningar(*SprTilkynningar, f));
}

void frmTilkynning::synaSiu(const parcels::NoticeFilter& f, bool nokkurFalin)
{
    m_nokkurFalin = nokkurFalin;
    imSia->setVisible(nokkurFalin);
    // The pass may have narrowed the categories (building officers): the
    // type dialog shows what was applied.
    forms::instance<frmSiaTeg>().setjaFlokka(f.categories);
}

void siaTilkynningalista()
{
    if (frmTilkynning* w = forms::loadedInstance<frmTilkynning>())
        w->Sia();
}

void frmTilkynning::SprTilkynningarClick(int col, int row)
{
    grid::SpreadGrid& grid = *SprTilkynningar;
    if (row != 0 || col < 1 || col > grid.MaxCols())
        return;
    const int rod = col == m_sortCol && m_sortOrder == grid::SpreadGrid::SortKeyOrderAscending
                        ? grid::SpreadGrid::SortKeyOrderDescending
                        : grid::SpreadGrid::SortKeyOrderAscending;
    grid.setRow(1);
    grid.setCol(1);
    grid.setRow2(grid.MaxRows());
    grid.setCol2(grid.MaxCols());
    grid.setSortKey(1, col);
    grid.setSortKeyOrder(1, rod);
    m_sortCol = col;
    m_sortOrder = grid.SortKeyOrder(1);
    grid.setAction(grid::SpreadGrid::ActionSort);
    grid.setReDraw(true);
}

void frmTilkynning::SprTilkynningarDblClick(int, int row)
{
    grid::SpreadGrid& grid = *SprTilkynningar;
    if (row <= 0 || row > grid.MaxRows())
        return;
    grid.setRow(row);
    grid.setCol(tLandnr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    core::gRadateljari = 0;
    core::gHeitaRod = 0;
    parcels::setSiurEnabled(false);
    core::gBreytingarheimild = 0;
    const QString landnr = grid.GetText(tLandnr, row).trimmed();
    if (!landnr.isEmpty()) {
        if (parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>())
            forms::unloadWindow(listi);
        search::listaSkraningu(landnr, search::LeitaAdNumeri);
    }
    QApplication::restoreOverrideCursor();
}

void frmTilkynning::SprTilkynningarRightClick(int, int row, const QPoint& globalPos)
{
    if (row > 0 && !core::gbByggingarfulltruar)
        popUpFilters(globalPos);
}

void frmTilkynning::popUpFilters(const QPoint& globalPos)
{
    if (QMenu* siur = forms::popupMenu(forms::popups::mnuTilkynningSiur)) {
        // Hidden in the menu bar, but it is the only way to the filters.
        siur->setEnabled(true);
        siur->popup(globalPos);
    }
}

bool frmTilkynning::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imSia && event->type() == QEvent::MouseButtonPress) {
        popUpFilters(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace handover
