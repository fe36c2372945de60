#include "search/searchlists.h"

#include "core/errortexts.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "core/login.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/rowtexts.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "grid/spreadrows.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "parcels/listrows.h"
#include "parcels/parcellist.h"
#include "search/namepicker.h"
#include "search/requests.h"
#include "core/runmodes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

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
    FjoldiDalka = 18,
};

const QString NotNumber = QStringLiteral("Ógilt talnagildi: ");
const QString NotColour = QStringLiteral("Ógilt litanúmer: ");

// Whether a field is a whole number of at most 15 digits written as a
// number is written: digits only, no leading zero (but "0" itself).
template <class View> bool plainDigits(View field)
{
    if (field.isEmpty() || field.size() > 15 || (field.size() > 1 && parcels::unitAt(field, 0) == u'0'))
        return false;
    for (qsizetype i = 0; i < field.size(); ++i)
        if (parcels::unitAt(field, i) < u'0' || parcels::unitAt(field, i) > u'9')
            return false;
    return true;
}

// numberIn of a field that is not plain digits: as the grid reads a number.
template <class View> bool parsedNumber(View field, double& value)
{
    parcels::WideRoom room;
    return grid::parseNumber(parcels::asText(field, room), value);
}

// Whether a field is one that sorts and compares as a number, and its
// value. Plain digits, as most of these fields hold, are read here. (A
// value and a flag of their own: an optional of the value, copied through
// the stack as a whole, stalls on every row.)
template <class View> inline bool numberIn(View field, double& value)
{
    if (field.isEmpty())
        return false;
    if (long long digits = 0; parcels::digitsOnly(field, 15, digits)) {
        value = double(digits);
        return true;
    }
    return parsedNumber(field, value);
}

// The place of the first `c` in a view of either kind; -1 when none.
template <class View> qsizetype firstOf(View text, char16_t c)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (parcels::unitAt(text, i) == c)
            return i;
    return -1;
}

// Two fields alike, compared as bytes where both are bytes.
bool sameField(QLatin1StringView a, QAnyStringView b)
{
    bool bytes = false, same = false;
    b.visit([&](auto v) {
        if constexpr (std::is_same_v<decltype(v), QLatin1StringView>) {
            bytes = true;
            if (a.size() != v.size())
                return;
            // A few bytes, as a municipality code is, compared here.
            if (a.size() > 8) {
                same = std::memcmp(a.data(), v.data(), size_t(a.size())) == 0;
                return;
            }
            qsizetype i = 0;
            while (i < a.size() && a.data()[i] == v.data()[i])
                ++i;
            same = i == a.size();
        }
    });
    return bytes ? same : QAnyStringView::equal(a, b);
}
bool sameField(QStringView a, QAnyStringView b)
{
    return QAnyStringView::equal(a, b);
}

// A palette colour from a number field; an invalid colour (reported) when
// the number is outside the palette.
template <class View> const QColor& paletteColour(double number, View field, core::ReplyRowErrors& villur)
{
    const QColor& colour = parcels::listColour(number >= 0 && number <= 15 && number == int(number) ? int(number) : -1);
    if (!colour.isValid())
        villur.report(5, NotColour + field.toString());
    return colour;
}

// The field of each column that shows one field as it came.
constexpr std::array<int, FjoldiDalka> DalkaSvid = [] {
    std::array<int, FjoldiDalka> f{};
    f[dLitur - 1] = sLitur;
    f[dLandnrBirt - 1] = sLandnrBirt;
    f[dG - 1] = sG;
    f[dFlatarmal - 1] = sFlatarmal;
    f[dEining - 1] = sEining;
    f[dNotkun - 1] = sNotkun;
    f[dLodarnr - 1] = sStadgreinir;
    f[dMetid - 1] = sMetid;
    f[dFl - 1] = sFl;
    f[dLandnr - 1] = sLandnr;
    return f;
}();

// A number as the list shows it: up to 15 significant digits, a decimal comma.
void writeNumber(grid::RowTexts& t, int dalkur, double value)
{
    char text[32];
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
    t.open(dalkur) << QLatin1StringView(text, end - text);
}

// The municipality name a row shows: its own field when the name is the
// same text, else the name the first row of its run gave.
template <class View> bool ownName(View own, QAnyStringView name)
{
    if (name.data() == own.data() && name.size() == own.size())
        return true;
    return QAnyStringView::equal(own, name);
}

// The eighteen cells of one parcel row, and its colours. Each field read is
// found once; a column that shows a field as it came (a value of plain
// digits, a remark flag of "1", the municipality name of the row's own
// field) is mapped to it in `fields` rather than written.
template <class Fields>
void writeParcelRow(grid::SpreadGrid& grid, grid::RowTexts& t, int lina, const Fields& row,
                    std::array<int, FjoldiDalka>& fields, QAnyStringView sveitarfelag,
                    core::ReplyRowErrors& villur)
{
    using View = typename Fields::View;
    constexpr bool bytes = std::is_same_v<View, QLatin1StringView>;
    const View liturSvid = row[sLitur];
    double litur = 0;
    const bool liturNumber = numberIn(liturSvid, litur);
    fields[dLitur - 1] = liturNumber ? sLitur : 0;
    const bool nameAsSent = ownName(row[sSveitarfelagsheiti], sveitarfelag);
    fields[dSveitarfelag - 1] = nameAsSent ? sSveitarfelagsheiti : 0;
    // A value of plain digits shows as it came, as it would written anew.
    const View matSvid = row[sMat];
    const bool matAsSent = plainDigits(matSvid);
    fields[dMat - 1] = matAsSent ? sMat : 0;
    const View athSvid = row[sAth];
    double ath = 0;
    const bool athNumber = numberIn(athSvid, ath);
    const bool athAsSent = athSvid.size() == 1 && parcels::unitAt(athSvid, 0) == u'1';
    fields[dAth - 1] = athAsSent ? sAth : 0;
    parcels::startRow(t, row, fields, FjoldiDalka);

    const View flatarmal = row[sFlatarmal];
    const qsizetype point = firstOf(flatarmal, u'.');
    parcels::JoinRoom svfnb, heiti, area;
    if constexpr (bytes) {
        // From a row that needs no trimming, the location number, the street
        // and number, and the area are each one run of the row's bytes with
        // other characters for the delimiters and the point: each built on
        // the stack and written in one piece.
        if (const QLatin1StringView svfnbRun = parcels::copyFieldRun(row, sSveitarfelag, sStadgreinir, svfnb);
            svfnbRun.data()) {
            svfnb[size_t(row.ends()[0])] = '-';
            svfnb[size_t(row.ends()[1])] = ' ';
            t.open(dSvfnb) << svfnbRun;
        } else {
            parcels::writeJoined(t, dSvfnb,
                                 {row[sSveitarfelag], QLatin1StringView("-", 1), row[sByggd], QLatin1StringView(" ", 1),
                                  row.raw(sStadgreinir)});
        }
        if (const QLatin1StringView run = parcels::copyFieldRun(row, sHeiti, sNumer, heiti); run.data()) {
            heiti[size_t(row.ends()[sHeiti - 1] - row.ends()[sHeiti - 2] - 1)] = ' ';
            t.open(dHeiti) << run;
        } else {
            parcels::writeJoined(t, dHeiti, {row[sHeiti], QLatin1StringView(" ", 1), row[sNumer]});
        }
        // The area with a decimal comma for its first point.
        if (point >= 0) {
            if (const QLatin1StringView run = parcels::copyFieldRun(row, sFlatarmal, sFlatarmal, area);
                run.data()) {
                area[size_t(point)] = ',';
                t.open(dFlatarmal) << run;
            } else {
                parcels::writeJoined(t, dFlatarmal,
                                     {flatarmal.first(point), QLatin1StringView(",", 1), flatarmal.sliced(point + 1)});
            }
        }
    } else {
        // The location number as it came: the next page is asked for after it.
        parcels::writeJoined(t, dSvfnb,
                             {row[sSveitarfelag], QStringView(u"-"), row[sByggd], QStringView(u" "),
                              row.raw(sStadgreinir)});
        parcels::writeJoined(t, dHeiti, {row[sHeiti], QStringView(u" "), row[sNumer]});
        if (point >= 0)
            parcels::writeJoined(t, dFlatarmal,
                                 {flatarmal.first(point), QStringView(u","), flatarmal.sliced(point + 1)});
    }
    if (!nameAsSent) {
        sveitarfelag.visit([&t](auto name) {
            if constexpr (!std::is_same_v<decltype(name), QUtf8StringView>)
                t.open(dSveitarfelag) << name;
        });
    }
    if (!matAsSent) {
        if (double mat = 0; numberIn(matSvid, mat))
            writeNumber(t, dMat, mat);
        else
            villur.report(13, NotNumber + matSvid.toString());
    }
    if (!athNumber) {
        villur.report(13, NotNumber + athSvid.toString());
    } else if (ath > 0 && !athAsSent) {
        if constexpr (bytes)
            t.open(dAth) << QLatin1StringView("1", 1);
        else
            t.set(dAth, u"1");
    }
    if (liturNumber)
        t.setForeColor(paletteColour(litur, liturSvid, villur));
    const View bakgrunnurSvid = row[sBakgrunnur];
    if (double bakgrunnur = 0; numberIn(bakgrunnurSvid, bakgrunnur) && bakgrunnur > 0)
        t.setBackColor(paletteColour(bakgrunnur, bakgrunnurSvid, villur));
    grid.setRowTexts(lina, t);
}

// The rows of a reply, read whole before a list shows any of them. False
// when the request failed or its reply broke off (the reply said so): the
// list is then left as a failed request leaves it.
bool wholeReply(core::Reply& reply, std::vector<core::ReplyRow>& rows)
{
    if (!reply.ok())
        return false;
    rows.reserve(size_t(std::max(core::gRadafjoldi, 0)) + 1);
    for (const core::ReplyRow& row : reply)
        rows.push_back(row);
    return !reply.brokenOff();
}

// A row of a parcel list held until its whole reply is read: its bytes
// where they are its text (where the reader put them, in arrays that
// HeldRows keeps once each, not a share per row) with the field ends the
// reader noted, else its text (in HeldRows::texts).
struct HeldRow {
    // Field ends kept with the row: enough for a row of these lists.
    static constexpr int KeptEnds = 24;
    const char* bytes = nullptr;
    qsizetype size = 0;
    int text = -1;
    int array = -1; // in HeldRows::arrays: the one that holds the bytes
    // The row's field ends are kept in `ends` (false: the row has more
    // fields or is longer than they hold, and they are found again).
    bool endsKept = false;
    quint8 endCount = 0;
    bool trim = true; // some field of the bytes may begin or end with a blank
    std::array<quint16, KeptEnds> ends{};
};
// The rows in blocks that are not moved as they grow.
struct HeldRows {
    grid::RowStore<HeldRow> rows;
    std::vector<QByteArray> arrays; // the arrays that hold the rows' bytes
    std::vector<QString> texts;
};

bool wholeReply(core::Reply& reply, HeldRows& held)
{
    if (!reply.ok())
        return false;
    reply.asBytes();
    for (const core::ReplyRow& row : reply) {
        const qsizetype n = held.rows.size();
        held.rows.resize(n + 1);
        HeldRow& h = held.rows[n];
        if (!row.hasPlainBytes()) {
            h.text = int(held.texts.size());
            held.texts.push_back(row.line());
            continue;
        }
        const QByteArrayView bytes = row.plainBytesView();
        const QByteArray& array = row.plainBytesArray();
        if (array.isNull()) {
            // Bytes of no array of the reader's: copied into one of their own.
            held.arrays.push_back(row.plainBytes());
            h.bytes = held.arrays.back().constData();
        } else {
            if (held.arrays.empty() || held.arrays.back().constData() != array.constData())
                held.arrays.push_back(array);
            h.bytes = bytes.data();
        }
        h.array = int(held.arrays.size()) - 1;
        h.size = bytes.size();
        h.trim = row.blankAtFieldEdge();
        const std::span<const qsizetype> ends = row.fieldEnds();
        if (ends.size() <= size_t(HeldRow::KeptEnds) && h.size <= 0xffff) {
            h.endsKept = true;
            h.endCount = quint8(ends.size());
            std::copy(ends.begin(), ends.end(), h.ends.begin());
        }
    }
    return !reply.brokenOff();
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
    QPushButton* butStofnhl = listi ? listi->butStofnhl : nullptr;
    if (butStofnhl)
        butStofnhl->setEnabled(breyta && forms::hasOpener(forms::keys::frmStofn2));
    forms::setPopupEnabled(forms::popups::mnuBreytaLod, breyta);
    if (butStofnhl && core::AthugaRettindi(core::gNotandanumer, core::RetturNyLodTakki,
                                           core::AthugaRettindiNotanda, QStringLiteral("0")) != 0)
        butStofnhl->setVisible(true);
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
    std::vector<core::ReplyRow> rows;
    if (!wholeReply(reply, rows))
        return;
    grid::SpreadGrid& grid = *form.sprHeiti;
    const grid::SpreadGrid::Fill fill(grid);
    if (core::gHeitaRod == 0) {
        grid::HreinsaToflu(&grid);
        grid.SetActiveCell(1, 1);
    }
    if (!leit.startsWith(QStringLiteral("&&")))
        form.txtHeiti->setText(leit);
    QVarLengthArray<int, 8> fields;
    for (const grid::GridColumn& column : PropertyNamePicker::heitadalkar())
        fields.append(column.field);
    const int first = core::gHeitaRod + 1;
    core::gHeitaRod += int(rows.size());
    grid.setMaxRows(core::gHeitaRod);
    for (int i = 0; i < int(rows.size()); ++i)
        grid.setRowText(first + i, rows[size_t(i)].line(), rows[size_t(i)].delimiter(), fields);
}

void FyllaLandeignatoflu(grid::SpreadGrid& grid, const QString& texti, int beidni)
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
    HeldRows held;
    if (!wholeReply(reply, held))
        return;

    {
        const grid::SpreadGrid::Fill fill(grid);
        if (core::gRadateljari == 0)
            grid::HreinsaToflu(&grid);
        grid.setMaxRows(grid.MaxRows() + core::gRadafjoldi + 1);
        core::ReplyRowErrors villur;
        grid::RowTexts rowTexts;
        // The municipality of the current run and its name, as the run's
        // first row gives them: views of that row, which the held rows keep.
        QAnyStringView sveitarfelag;
        QAnyStringView sveitarfelagsheiti;
        // The column map, which each row changes for the columns that show
        // its fields as they came.
        std::array<int, FjoldiDalka> fields = DalkaSvid;
        std::array<qsizetype, HeldRow::KeptEnds> keptEnds;
        QVarLengthArray<qsizetype, 32> foundEnds;
        bool first = true;
        const auto write = [&](const auto& row) {
            ++core::gRadateljari;
            // A page longer than the batch still shows every row.
            if (core::gRadateljari > grid.MaxRows())
                grid.setMaxRows(core::gRadateljari);
            // Rows of one municipality show the name the first of them gives.
            if (first || !sameField(row[sSveitarfelag], sveitarfelag)) {
                sveitarfelag = row[sSveitarfelag];
                sveitarfelagsheiti = row[sSveitarfelagsheiti];
                first = false;
            }
            writeParcelRow(grid, rowTexts, core::gRadateljari, row, fields, sveitarfelagsheiti, villur);
        };
        for (const HeldRow& row : held.rows) {
            if (row.text >= 0) {
                const core::ReplyRow text(held.texts[size_t(row.text)]);
                write(parcels::TextFields(text));
            } else {
                const QLatin1StringView bytes(row.bytes, row.size);
                std::span<const qsizetype> ends;
                if (row.endsKept) {
                    // All of them, the unused ones too: a copy of a size the
                    // compiler knows.
                    for (size_t i = 0; i < keptEnds.size(); ++i)
                        keptEnds[i] = row.ends[i];
                    ends = {keptEnds.data(), row.endCount};
                } else {
                    parcels::findFieldEnds(bytes, ';', foundEnds);
                    ends = {foundEnds.constData(), size_t(foundEnds.size())};
                }
                write(parcels::ByteFields(bytes, ends, row.trim, &held.arrays[size_t(row.array)]));
            }
        }
        if (core::gRadateljari > 0)
            grid.setMaxRows(core::gRadateljari);
        // Hidden whatever the window's design: group, usage code, ratio, colour.
        for (const int dalkur : {dLitur, dHopur, dNytingarhlutfall, dNotk}) {
            grid.setRow(-1);
            grid.setCol(dalkur);
            grid.setColHidden(true);
        }
    }
    setParcelCommands(grid);
}

bool MaBreytaSkattflokki(const QString& numer)
{
    return core::KallaABeidni(AthugaBreytingSkattflokks, core::argText({numer}), core::gRadafjoldi) == 88;
}

} // namespace search
