#include "search/searchlists.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/numberreader.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/popups.h"
#include "forms/windowregistry.h"
#include "grid/bytecopy.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/rowtexts.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/listrows.h"
#include "parcels/parcellist.h"
#include "search/namepicker.h"
#include "search/requests.h"

#include <QLineEdit>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace search {

namespace {

// Fields of a row of 645 and 646.
enum LandeignSvid {
    sSveitarfelag = 1,
    sByggd = 2,
    sStadgreinir = 3,
    sLandnr = 4,
    sNotkun = 5,
    sG = 6,
    sFlatarmal = 7,
    sEining = 8,
    sMetid = 9,
    sMat = 10,
    sHeiti = 11,
    sNumer = 12,
    sSveitarfelagsheiti = 13,
    sLitur = 14,
    sBakgrunnur = 15,
    sAth = 17,
    sLandnrBirt = 18,
    sFl = 19,
};

// Columns of the register parcel list.
enum LandeignDalkur {
    dSvfnb = 1,
    dSveitarfelag = 2,
    dLitur = 3,
    dLandnrBirt = 4,
    dHeiti = 5,
    dHopur = 6,
    dG = 7,
    dFlatarmal = 8,
    dEining = 9,
    dNytingarhlutfall = 10,
    dNotk = 11,
    dNotkun = 12,
    dLodarnr = 13,
    dMat = 14,
    dMetid = 15,
    dFl = 16,
    dAth = 17,
    dLandnr = 18,
    dStadukodi = 19,
};

const QString NotNumber = QStringLiteral("Ógilt talnagildi: ");
const QString NotColour = QStringLiteral("Ógilt litanúmer: ");

// Whether a field is a whole number of at most 15 digits written as a
// number is written: digits only, no leading zero (but "0" itself).
bool plainDigits(QAnyStringView field)
{
    qint64 value = 0;
    return core::readDigits(field, 15, value) && (field.size() == 1 || field.front() != u'0');
}

// Whether a field is one the list reads as a number, and its value. The
// register list reads a number as a number cell reads one typed
// (grid::parseNumber: with a decimal comma, dots group thousands), not as
// the other lists do; plain digits, as most of these fields hold, read the
// same either way and are read here.
bool numberIn(QAnyStringView field, double& value)
{
    if (field.isEmpty())
        return false;
    if (qint64 digits = 0; core::readDigits(field, 15, digits)) {
        value = double(digits);
        return true;
    }
    parcels::WideRoom room;
    return grid::parseNumber(parcels::asText(field, room), value);
}

// A palette colour from a number field; an invalid colour (reported) when
// the number is outside the palette.
const QColor& paletteColour(double number, QAnyStringView field, core::ReplyRowErrors& errors)
{
    const QColor& colour = parcels::listColour(number >= 0 && number <= 15 && number == int(number) ? int(number) : -1);
    if (!colour.isValid())
        errors.report(5, NotColour + field.toString());
    return colour;
}

// A number as the list shows it: up to 15 significant digits, a decimal comma.
void writeNumber(grid::RowTexts& out, double value)
{
    char text[48];
    char* end = nullptr;
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        // A whole number of at most 15 digits shows every digit: written as
        // one (a negative zero as "0").
        end = std::to_chars(text, text + sizeof text, static_cast<long long>(value)).ptr;
    } else {
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
        for (char* p = text; p != end; ++p)
            if (*p == '.')
                *p = ',';
    }
    out << QLatin1StringView(text, end - text);
}

// The compose steps of the register list's columns that are not one field
// as it came.

// The municipality and settlement number and the location number as it
// came: the next page is asked for after it.
void composeSvfnb(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    out << row.field(sSveitarfelag) << u'-' << row.field(sByggd) << u' ' << row.rawField(sStadgreinir);
}

void composeHeiti(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    out << row.field(sHeiti) << u' ' << row.field(sNumer);
}

// The area with a decimal comma for its first point.
void composeFlatarmal(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    parcels::withView(row.field(sFlatarmal), [&out](auto area) {
        // Looked for unit by unit: a field of a few characters, every row.
        qsizetype point = 0;
        while (point < area.size() && parcels::unitAt(area, point) != u'.')
            ++point;
        if (point == area.size())
            out << area;
        else
            out << area.first(point) << u',' << area.sliced(point + 1);
    });
}

// The value as a number: plain digits as they came, any other number
// written anew; no number is reported.
void composeMat(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors& errors)
{
    const QAnyStringView mat = row.field(sMat);
    double value = 0;
    if (plainDigits(mat))
        out << mat;
    else if (numberIn(mat, value))
        writeNumber(out, value);
    else
        errors.report(13, NotNumber + mat.toString());
}

// The remark flag: 1 when the remark count is above 0; no number is reported.
void composeAth(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors& errors)
{
    const QAnyStringView ath = row.field(sAth);
    double count = 0;
    if (!numberIn(ath, count))
        errors.report(13, NotNumber + ath.toString());
    else if (count > 0)
        out << QLatin1StringView("1");
}

constexpr int Integer = grid::SpreadGrid::CellTypeInteger;
constexpr int Decimal = grid::SpreadGrid::CellTypeFloat;
constexpr int Picture = grid::SpreadGrid::CellTypePicture;
constexpr double GridDefault = 8.43;

// The register list, described once, in the order of LandeignDalkur: the
// register chooser's design of each column with the field or compose step
// the fill writes it from, and the columns every register fill hides, in
// the chooser and in the parcel list window alike. Column 2's municipality
// name is the one a run of rows' first row gives, and column 3 the colour
// number the row is coloured by, which composeRegisterRow writes; columns 6,
// 10 and 11 stay empty, and column 19 holds what the working-data list
// writes there when it fills the chooser. Every cell is locked.
const std::array<RegisterColumn, 19>& registerDescription()
{
    static const std::array<RegisterColumn, 19> columns = [] {
        std::array<RegisterColumn, 19> c{{
            {.column =
                 {.header = QStringLiteral("Svfnb"), .width = 5.5, .compose = composeSvfnb, .maxLength = 30}},
            {.column = {.header = QStringLiteral("Sveitarfélag"), .width = GridDefault, .maxLength = 30}},
            {.column = {.header = QStringLiteral(" "), .width = 2.12, .kind = Picture}, .hiddenByFill = true},
            {.column =
                 {.header = QStringLiteral("Landeign"), .width = 6.37, .field = sLandnrBirt, .maxLength = 7}},
            {.column = {.header = QStringLiteral("Heiti"),
                        .width = 20.62,
                        .compose = composeHeiti,
                        .maxLength = 110}},
            {.column = {.header = QStringLiteral("Hópur"),
                        .width = 6,
                        .kind = Integer,
                        .min = -99999999,
                        .max = 99999999},
             .hiddenByFill = true},
            {.column = {.header = QStringLiteral("G"), .width = 2.87, .field = sG, .maxLength = 1}},
            {.column = {.header = QStringLiteral("Flatarmál"),
                        .width = 9,
                        .kind = Decimal,
                        .compose = composeFlatarmal,
                        .min = -99999999,
                        .max = 99999999,
                        .decimals = 1,
                        .thousands = true}},
            {.column = {.header = QStringLiteral("Ein"), .width = 2.75, .field = sEining, .maxLength = 2}},
            {.column = {.header = QStringLiteral("Nýtingarhlutf"),
                        .width = GridDefault,
                        .kind = Decimal,
                        .min = -9.9999,
                        .max = 9.9999,
                        .decimals = 4},
             .hiddenByFill = true},
            {.column = {.header = QStringLiteral("Notk"), .width = 4, .maxLength = 60}, .hiddenByFill = true},
            {.column =
                 {.header = QStringLiteral("Notkun"), .width = 11.75, .field = sNotkun, .maxLength = 30}},
            {.column = {.header = QStringLiteral("Lóðarnr."),
                        .width = GridDefault,
                        .field = sStadgreinir,
                        .maxLength = 60}},
            {.column = {.header = QStringLiteral("Mat"),
                        .width = 8.75,
                        .kind = Decimal,
                        .compose = composeMat,
                        .min = -99999999,
                        .max = 99999999,
                        .decimals = 0,
                        .thousands = true}},
            {.column = {.header = QStringLiteral("Metið"), .width = 9.75, .field = sMetid, .maxLength = 10}},
            {.column = {.header = QStringLiteral("Fl."), .width = 4.25, .field = sFl}},
            {.column = {.width = 0, .compose = composeAth, .hidden = true}},
            {.column = {.width = 0, .field = sLandnr, .hidden = true}},
            {.column = {.header = QStringLiteral("stada"), .width = 0, .hidden = true}},
        }};
        for (RegisterColumn& col : c)
            col.column.locked = true;
        return c;
    }();
    return columns;
}

// The columns of a description as the grid routines take them.
std::vector<grid::GridColumn> gridColumns(RegisterColumns description)
{
    std::vector<grid::GridColumn> columns;
    columns.reserve(description.size());
    for (const RegisterColumn& c : description)
        columns.push_back(c.column);
    return columns;
}

// A field's text kept past its row, in the width it came in: a list whose
// municipality changes row by row keeps two of them a row, and neither is
// made wider only to be written narrow again.
class KeptField {
public:
    void keep(QAnyStringView field)
    {
        parcels::withView(field, [this](auto v) {
            if constexpr (std::is_same_v<decltype(v), QLatin1StringView>) {
                m_wide = false;
                m_bytes.resize(v.size());
                grid::copyBytes(m_bytes.data(), v.data(), v.size());
            } else {
                m_wide = true;
                m_text.resize(v.size());
                std::copy_n(v.utf16(), v.size(), m_text.data());
            }
        });
    }
    QAnyStringView view() const
    {
        if (m_wide)
            return QStringView(m_text.constData(), m_text.size());
        return QLatin1StringView(m_bytes.constData(), m_bytes.size());
    }

private:
    // A name's few bytes are kept in place: copied with no call, and with
    // no allocation unless a name is longer than these.
    QVarLengthArray<char, 64> m_bytes;
    QVarLengthArray<char16_t, 64> m_text;
    bool m_wide = false;
};

// What the register fill writes beside the column table: the municipality
// name of each run of rows, as the run's first row gives it, and the row's
// colours from the palette with the colour number.
struct RegisterRun {
    KeptField sveitarfelag;
    KeptField heiti;
    bool first = true;
};

void composeRegisterRow(RegisterRun& run, const core::ReplyRow& row, grid::RowTexts& out,
                        core::ReplyRowErrors& errors)
{
    // Rows of one municipality show the name the first of them gives.
    if (const QAnyStringView svf = row.field(sSveitarfelag); run.first || svf != run.sveitarfelag.view()) {
        run.sveitarfelag.keep(svf);
        run.heiti.keep(row.field(sSveitarfelagsheiti));
        run.first = false;
    }
    out.open(dSveitarfelag) << run.heiti.view();
    // The colour number shows in its column when it is a number, and the
    // row takes its colour: the field is read once for both.
    double litur = 0;
    if (const QAnyStringView field = row.field(sLitur); numberIn(field, litur)) {
        out.open(dLitur) << field;
        out.setForeColor(paletteColour(litur, field, errors));
    }
    double bakgrunnur = 0;
    if (const QAnyStringView field = row.field(sBakgrunnur); numberIn(field, bakgrunnur) && bakgrunnur > 0)
        out.setBackColor(paletteColour(bakgrunnur, field, errors));
}

// The first parcel listed decides whether the user may change it and
// whether a new parcel may be made from the list.
void setParcelCommands(grid::SpreadGrid& grid)
{
    const QString landnr = grid.MaxRows() >= 1 ? grid.GetText(dLandnr, 1).trimmed() : QString();
    core::gBreytingarheimild =
        landnr.isEmpty() ? 0
                         : core::AthugaRettindi(core::gNotandanumer, core::RetturBreytaStofnhluta,
                                                core::AthugaRettindiNotanda, core::HreinsaNumer(landnr));
    // The commands act through the openers of the parcel editor; without
    // them they stay disabled whatever the right.
    const bool breyta = core::gBreytingarheimild != 0;
    // The parcel list window, when loaded: the fill never loads it.
    parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
    if (listi)
        listi->enableNewParcel(breyta);
    forms::setPopupEnabled(forms::popups::mnuBreytaLod, breyta);
    if (listi && core::AthugaRettindi(core::gNotandanumer, core::RetturNyLodTakki,
                                      core::AthugaRettindiNotanda, QStringLiteral("0")) != 0)
        listi->showNewParcel();
}

} // namespace

void FyllaHeitaToflu(PropertyNamePicker& form, const QString& leitartexti, const QString& upphafstexti)
{
    // A ";" in a typed name would shift the fields of the request.
    const QString leit = core::SkiptaUtSemikommum(leitartexti);
    const QString upphaf = core::SkiptaUtSemikommum(upphafstexti);
    core::Reply reply(SaekjaHeitalista,
                      core::argText({core::gLeitarsvaedi, leit.trimmed(), upphaf.trimmed(), 1}),
                      core::gRadafjoldi, 256);
    // The whole reply is read before the list shows any of it.
    core::HeldReply rows;
    if (!rows.readAll(reply))
        return;
    grid::SpreadGrid& grid = *form.sprHeiti;
    const grid::SpreadGrid::Fill fill(grid);
    if (core::gHeitaRod == 0) {
        grid::HreinsaToflu(&grid);
        grid.SetActiveCell(1, 1);
    }
    if (!leit.startsWith(QStringLiteral("&&")))
        form.txtHeiti->setText(leit);
    const int first = core::gHeitaRod + 1;
    core::gHeitaRod += grid::fillGrid(grid, PropertyNamePicker::heitadalkar(), rows, {.firstRow = first});
}

RegisterColumns registerList()
{
    return registerDescription();
}

void setUpRegisterList(grid::SpreadGrid& grid, RegisterColumns columns)
{
    grid::setUpGrid(grid, gridColumns(columns));
}

namespace {

void fyllaLandeignatoflu(grid::SpreadGrid& grid, const QString& texti, int beidni, RegisterColumns lysing,
                         grid::GridColumns dalkar)
{
    grid.setRow(1);
    QString beidnitexti;
    if (beidni == LeitaAdNumeri) {
        beidnitexti = core::argText({texti.trimmed(), " "});
    } else if (texti.startsWith(QStringLiteral("&&&"))) {
        // The next page, after the last row shown.
        const QString sidasta = grid.MaxRows() >= 1 ? grid.GetText(dSvfnb, grid.MaxRows()) : QString();
        beidnitexti = core::argText({texti, sidasta});
    } else {
        beidnitexti = core::argText({texti, texti});
    }
    core::Reply reply(beidni, beidnitexti, core::gRadafjoldi, 512);
    // The whole reply is read before the list shows any of it: a reply that
    // broke off leaves the list as it was.
    core::HeldReply rows;
    if (!rows.readAll(reply))
        return;

    {
        const grid::SpreadGrid::Fill fill(grid);
        if (core::gRadateljari == 0)
            grid::HreinsaToflu(&grid);
        const int raised = grid.MaxRows() + core::gRadafjoldi + 1;
        grid.setMaxRows(raised);
        core::ReplyRowErrors villur;
        RegisterRun run;
        const int filled = grid::fillGrid(
            grid, dalkar, rows,
            {.compose = [&](const core::ReplyRow& row,
                            grid::RowTexts& texts) { composeRegisterRow(run, row, texts, villur); },
             .firstRow = core::gRadateljari + 1,
             .errors = &villur});
        core::gRadateljari += filled;
        // A new search without rows leaves its cleared rows and the raised row count.
        if (core::gRadateljari == 0)
            grid.setMaxRows(raised);
        // Hidden whatever grid is filled and whatever its own design.
        for (int dalkur = 1; dalkur <= int(lysing.size()); ++dalkur) {
            if (!lysing[size_t(dalkur - 1)].hiddenByFill)
                continue;
            grid.setRow(-1);
            grid.setCol(dalkur);
            grid.setColHidden(true);
        }
    }
    setParcelCommands(grid);
}

} // namespace

void FyllaLandeignatoflu(grid::SpreadGrid& grid, const QString& texti, int beidni)
{
    static const std::vector<grid::GridColumn> dalkar = gridColumns(registerList());
    fyllaLandeignatoflu(grid, texti, beidni, registerList(), dalkar);
}

void FyllaLandeignatoflu(grid::SpreadGrid& grid, const QString& texti, int beidni, RegisterColumns lysing)
{
    fyllaLandeignatoflu(grid, texti, beidni, lysing, gridColumns(lysing));
}

bool MaBreytaSkattflokki(const QString& numer)
{
    return core::KallaABeidni(AthugaBreytingSkattflokks, core::argText({numer}), core::gRadafjoldi) == 88;
}

} // namespace search
