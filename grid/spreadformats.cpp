// The formats of the grid's model: values packed in 64 bits, the sheet,
// column, row and cell entries with the rule that the newest one wins, and
// what a cell shows by its format.
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <type_traits>

namespace grid {

namespace {

using Grid = SpreadGrid;

// Drops the entries `drop` picks, in a vector or a row's own level alike.
template <class Level, class Drop> void eraseIf(Level& level, Drop drop)
{
    level.erase(std::remove_if(level.begin(), level.end(), drop), level.end());
}

// Which of a row's own colours an attribute is kept in; -1 for the others.
int colourSlot(SpreadModel::Attr attr)
{
    return attr == SpreadModel::AttrFore ? 0 : attr == SpreadModel::AttrBack ? 1 : -1;
}

SpreadModel::Value colourValue(const RowColour& colour)
{
    return colour.valid ? (SpreadModel::Value(1) << 32) | colour.rgba : 0;
}

// Which of a row's own runs an attribute is kept in; -1 for the others.
int runSlot(SpreadModel::Attr attr)
{
    return attr == SpreadModel::AttrBold ? 0 : attr == SpreadModel::AttrHAlign ? 1 : -1;
}

// The last column a row's run can name; a run past it is kept as cells' own.
constexpr int LastRunColumn = 0xffff;

} // namespace

// --- Format values -----------------------------------------------------------------

SpreadModel::Value SpreadModel::fromDouble(double v)
{
    return std::bit_cast<Value>(v);
}

double SpreadModel::toDouble(Value v)
{
    return std::bit_cast<double>(v);
}

SpreadModel::Value SpreadModel::fromColour(const QColor& c)
{
    return c.isValid() ? (Value(1) << 32) | Value(c.rgba()) : 0;
}

QColor SpreadModel::toColour(Value v)
{
    return (v >> 32) ? QColor::fromRgba(QRgb(v & 0xffffffffu)) : QColor();
}

SpreadModel::Value SpreadModel::fromItems(const QStringList& items)
{
    if (items.isEmpty())
        return 0;
    // The same list set on many cells is kept once.
    for (size_t i = m_items.size(); i > 0 && i + 8 > m_items.size(); --i)
        if (m_items[i - 1] == items)
            return Value(i);
    m_items.push_back(items);
    return Value(m_items.size());
}

QStringList SpreadModel::toItems(Value v) const
{
    return v >= 1 && v <= m_items.size() ? m_items[size_t(v - 1)] : QStringList();
}

SpreadModel::Value SpreadModel::defaultValue(Attr attr, bool header)
{
    switch (attr) {
    case AttrCellType:
        return fromInt(header ? Grid::CellTypeStaticText : Grid::CellTypeEdit);
    case AttrHAlign:
        return fromInt(-1);
    case AttrVAlign:
        return fromInt(Grid::TypeVAlignCenter);
    case AttrDecimals:
        return fromInt(2);
    case AttrMin:
        return fromDouble(-1e15);
    case AttrMax:
        return fromDouble(1e15);
    default:
        return 0; // off, none, no colour, no items
    }
}

// --- Format levels -------------------------------------------------------------------

SpreadModel::Value SpreadModel::effective(Attr attr, int row, int col) const
{
    const bool header = row == 0 || col == 0;
    if (row < 0 || col < 0 || row > rows() || col > cols() || (row == 0 && col == 0))
        return defaultValue(attr, header);
    const RowFormatsPtr& own = m_texts.formats(row);
    quint32 bestStamp = 0;
    Value best = defaultValue(attr, header);
    if (own)
        for (const CellEntry& e : own->cells)
            if (e.col == col && e.attr() == attr) {
                bestStamp = e.stamp();
                best = e.value;
                break;
            }
    auto consider = [&](const auto& level) {
        for (const LevelEntry& e : level)
            if (e.attr == attr && e.rowLimit >= row && e.colLimit >= col && e.stamp > bestStamp) {
                bestStamp = e.stamp;
                best = e.value;
            }
    };
    // A colour given to the whole row, kept in the row.
    const int slot = colourSlot(attr);
    auto considerRowColour = [&] {
        if (slot < 0)
            return;
        const RowColour& colour = m_texts.rowColour(row, slot);
        if (colour.stamp > bestStamp) {
            bestStamp = colour.stamp;
            best = colourValue(colour);
        }
    };
    // A run of columns given bold type or an alignment, kept in the row.
    auto considerRowRun = [&] {
        if (const int which = runSlot(attr); which >= 0) {
            const RowRun& run = m_texts.rowRun(row, which);
            if (run.stamp > bestStamp && col >= run.first && col <= run.last) {
                bestStamp = run.stamp;
                best = run.value;
            }
        }
    };
    // The header row and column have levels of their own; the sheet and the
    // other rows and columns do not reach them.
    if (row == 0) {
        if (own)
            consider(own->level);
        considerRowColour();
    } else if (col == 0) {
        consider(m_colLevels[0]);
    } else {
        if (own)
            consider(own->level);
        considerRowColour();
        considerRowRun();
        consider(m_colLevels[size_t(col)]);
        consider(m_sheet);
    }
    return best;
}

SpreadModel::Value SpreadModel::levelSetting(Attr attr, int row, int col) const
{
    auto newest = [attr](const auto& level) -> const LevelEntry* {
        const LevelEntry* best = nullptr;
        for (const LevelEntry& e : level)
            if (e.attr == attr && (!best || e.stamp > best->stamp))
                best = &e;
        return best;
    };
    const bool header = row == 0 || col == 0;
    const LevelEntry* found = nullptr;
    if (row == -1 && col == -1) {
        found = newest(m_sheet);
    } else if (row == -1 && col >= 0 && col <= cols()) {
        found = newest(m_colLevels[size_t(col)]);
    } else if (col == -1 && row >= 0 && row <= rows()) {
        if (m_texts.formats(row))
            found = newest(m_texts.formats(row)->level);
        // A colour given to the whole row, kept in the row.
        if (const int slot = colourSlot(attr); slot >= 0) {
            const RowColour& colour = m_texts.rowColour(row, slot);
            if (colour.stamp && (!found || colour.stamp > found->stamp))
                return colourValue(colour);
        }
        // A run given over every column is a setting of the whole row.
        if (const int which = runSlot(attr); which >= 0) {
            const RowRun& run = m_texts.rowRun(row, which);
            if (run.whole && (!found || run.stamp > found->stamp))
                return run.value;
        }
    }
    if (!found && !header)
        found = newest(m_sheet);
    return found ? found->value : defaultValue(attr, header);
}

RowFormats& SpreadModel::formatsOf(int row)
{
    RowFormatsPtr& own = m_texts.formats(row);
    if (!own)
        own.reset(new RowFormats());
    return *own;
}

// A colour over the whole row is kept in the row; the row's older settings
// of it are void.
void SpreadModel::setRowColour(int row, Attr attr, quint32 stamp, Value value)
{
    RowColour& colour = m_texts.rowColour(row, colourSlot(attr));
    colour.stamp = stamp;
    colour.valid = (value >> 32) != 0;
    colour.rgba = quint32(value);
    if (RowFormatsPtr& own = m_texts.formats(row)) {
        eraseIf(own->level, [attr](const LevelEntry& e) { return e.attr == attr; });
        dropEmptyFormats(own);
    }
}

// A fill's rows share one stamp for what they are given with their texts:
// each is a setting of its own row and attribute, so no two of them meet. A
// setting made since takes a stamp of its own, and the next row a new one
// after it.
quint32 SpreadModel::fillStamp()
{
    if (m_filledStamp == 0 || m_filledStamp != m_stamp) {
        if (m_stamp >= MaxStamp)
            renumberStamps();
        m_filledStamp = ++m_stamp;
    }
    return m_filledStamp;
}

// As a block over the whole row sets the colour.
void SpreadModel::setFilledRowColour(int row, Attr attr, const QColor& colour)
{
    setRowColour(row, attr, fillStamp(), fromColour(colour));
    if (m_texts.formats(row))
        clearCellEntries(attr, row, row, 1, cols());
}

// As a block over the run's columns of the row sets the format. The run the
// row had keeps what the new one does not cover, kept as that block would
// have left it: the row's own setting, or its cells'.
void SpreadModel::setFilledRun(int row, Attr attr, const RowTexts::Run& given)
{
    const int first = given.first;
    const int last = std::min(given.last, cols());
    if (first < 1 || last < first)
        return;
    if (last > LastRunColumn || given.value < 0 || given.value > 0x7f) {
        applyFormat(attr, fromInt(given.value), {row, row, false}, {first, last, false});
        return;
    }
    const int which = runSlot(attr);
    quint32 stamp = fillStamp();
    if (m_texts.rowRun(row, which).stamp == stamp) {
        // The row was given a run with this stamp: what the new one leaves
        // of it must stay older than the new one.
        m_filledStamp = 0;
        stamp = fillStamp();
    }
    const RowRun old = m_texts.rowRun(row, which);
    const bool whole = first == 1 && last == cols();
    if (old.whole && !whole) {
        addEntry(formatsOf(row).level, {attr, old.stamp, Unlimited, old.last, old.value});
    } else if (old.stamp && !old.whole) {
        for (int c = old.first; c <= old.last; ++c)
            if (c < first || c > last)
                setCellEntry(row, c, attr, old.stamp, old.value);
    }
    clearCellEntries(attr, row, row, first, last);
    RowRun& run = m_texts.rowRun(row, which);
    run.stamp = stamp;
    run.value = quint32(given.value);
    run.whole = whole;
    run.first = quint16(first);
    run.last = quint16(last);
}

void SpreadModel::dropEmptyFormats(RowFormatsPtr& formats)
{
    if (formats && formats->level.empty() && formats->cells.empty())
        formats.reset();
}

// An entry drops the older ones of its attribute that it covers whole.
template <class Level> void SpreadModel::addEntry(Level& level, const LevelEntry& entry)
{
    eraseIf(level, [&](const LevelEntry& e) {
        return e.attr == entry.attr && e.stamp < entry.stamp && e.rowLimit <= entry.rowLimit &&
               e.colLimit <= entry.colLimit;
    });
    level.push_back(entry);
}

void SpreadModel::clearCellEntries(Attr attr, int rowFirst, int rowLast, int colFirst, int colLast)
{
    // A run given over the whole row goes as the row's own settings do
    // (dropLevelEntries), not as its cells'.
    const int which = runSlot(attr);
    for (int r = std::max(rowFirst, 0); r <= std::min(rowLast, rows()); ++r) {
        if (which >= 0)
            if (RowRun& run = m_texts.rowRun(r, which);
                run.stamp && !run.whole && run.first >= colFirst && run.last <= colLast)
                run = {};
        RowFormatsPtr& own = m_texts.formats(r);
        if (!own)
            continue;
        std::erase_if(own->cells, [&](const CellEntry& e) {
            return e.attr() == attr && e.col >= colFirst && e.col <= colLast;
        });
        dropEmptyFormats(own);
    }
}

// Drops the row and column entries of an attribute that a new sheet entry
// covering rows 1..rowLimit and columns 1..colLimit makes void.
void SpreadModel::dropLevelEntries(Attr attr, int rowLimit, int colLimit)
{
    const int slot = colourSlot(attr);
    const int which = runSlot(attr);
    for (int r = 1; r <= std::min(rowLimit, rows()); ++r) {
        if (slot >= 0 && colLimit == Unlimited)
            m_texts.rowColour(r, slot) = {};
        if (which >= 0)
            if (RowRun& run = m_texts.rowRun(r, which); run.whole && run.last <= colLimit)
                run = {};
        RowFormatsPtr& own = m_texts.formats(r);
        if (!own)
            continue;
        eraseIf(own->level, [&](const LevelEntry& e) { return e.attr == attr && e.colLimit <= colLimit; });
        dropEmptyFormats(own);
    }
    for (int c = 1; c <= std::min(colLimit, cols()); ++c)
        std::erase_if(m_colLevels[size_t(c)],
                      [&](const LevelEntry& e) { return e.attr == attr && e.rowLimit <= rowLimit; });
}

void SpreadModel::setCellEntry(int row, int col, Attr attr, quint32 stamp, Value value)
{
    RowFormats& f = formatsOf(row);
    const quint32 stampAttr = (stamp << 8) | attr;
    for (CellEntry& e : f.cells)
        if (e.col == col && e.attr() == attr) {
            if (e.stamp() < stamp)
                e = {value, col, stampAttr};
            return;
        }
    f.cells.push_back({value, col, stampAttr});
}

void SpreadModel::applyFormat(Attr attr, Value value, const Span& rowSpan, const Span& colSpan)
{
    if (m_stamp >= MaxStamp)
        renumberStamps();
    const quint32 stamp = ++m_stamp;
    const int nRows = rows();
    if (rowSpan.all && colSpan.all) {
        addEntry(m_sheet, {attr, stamp, Unlimited, Unlimited, value});
        dropLevelEntries(attr, Unlimited, Unlimited);
        clearCellEntries(attr, 1, nRows, 1, cols());
        return;
    }
    if (rowSpan.all) {
        for (int c = std::max(colSpan.first, 0); c <= colSpan.last; ++c) {
            addEntry(m_colLevels[size_t(c)], {attr, stamp, Unlimited, Unlimited, value});
            clearCellEntries(attr, 1, nRows, c, c);
        }
        return;
    }
    if (colSpan.all) {
        const bool colour = colourSlot(attr) >= 0;
        for (int r = std::max(rowSpan.first, 0); r <= rowSpan.last; ++r) {
            if (colour)
                setRowColour(r, attr, stamp, value);
            else
                addEntry(formatsOf(r).level, {attr, stamp, Unlimited, Unlimited, value});
            clearCellEntries(attr, r, r, 1, cols());
        }
        return;
    }
    if (rowSpan.first > rowSpan.last || colSpan.first > colSpan.last)
        return;
    // A block over every row or every column there is: kept as a level entry
    // that covers exactly those rows or columns, not as one entry per cell.
    const bool allRows = rowSpan.first == 1 && rowSpan.last == nRows;
    const bool allCols = colSpan.first == 1 && colSpan.last == cols();
    if (allRows && allCols) {
        addEntry(m_sheet, {attr, stamp, nRows, cols(), value});
        dropLevelEntries(attr, nRows, cols());
        clearCellEntries(attr, 1, nRows, 1, cols());
        return;
    }
    if (allRows && colSpan.first >= 1) {
        for (int c = colSpan.first; c <= colSpan.last; ++c)
            addEntry(m_colLevels[size_t(c)], {attr, stamp, nRows, Unlimited, value});
        clearCellEntries(attr, 1, nRows, colSpan.first, colSpan.last);
        return;
    }
    if (allCols && rowSpan.first >= 1) {
        for (int r = rowSpan.first; r <= rowSpan.last; ++r) {
            addEntry(formatsOf(r).level, {attr, stamp, Unlimited, cols(), value});
            clearCellEntries(attr, r, r, 1, cols());
        }
        return;
    }
    for (int r = rowSpan.first; r <= rowSpan.last; ++r)
        for (int c = colSpan.first; c <= colSpan.last; ++c)
            if (r != 0 || c != 0)
                setCellEntry(r, c, attr, stamp, value);
}

// Before rows first..last change places: entries that cover rows 1..R with
// R inside that run do not stay with the rows they covered, so they are
// handed to those rows themselves (with their stamps, so nothing changes
// until the rows move).
void SpreadModel::spreadOverRows(int first, int last)
{
    auto partly = [first, last](const LevelEntry& e) { return e.rowLimit >= first && e.rowLimit < last; };
    std::vector<LevelEntry> spread;
    for (const LevelEntry& e : m_sheet)
        if (partly(e))
            spread.push_back(e);
    for (const LevelEntry& e : spread)
        for (int r = first; r <= e.rowLimit; ++r)
            addEntry(formatsOf(r).level, {e.attr, e.stamp, Unlimited, e.colLimit, e.value});
    for (LevelEntry& e : m_sheet)
        if (partly(e))
            e.rowLimit = first - 1;
    std::erase_if(m_sheet, [](const LevelEntry& e) { return e.rowLimit < 1; });

    for (int c = 1; c <= cols(); ++c) {
        std::vector<LevelEntry>& level = m_colLevels[size_t(c)];
        for (LevelEntry& e : level) {
            if (!partly(e))
                continue;
            for (int r = first; r <= e.rowLimit; ++r)
                setCellEntry(r, c, e.attr, e.stamp, e.value);
            e.rowLimit = first - 1;
        }
        std::erase_if(level, [](const LevelEntry& e) { return e.rowLimit < 1; });
    }
}

// Stamps are numbered again from 1 in their order before they run out.
void SpreadModel::renumberStamps()
{
    std::vector<quint32> used;
    auto collect = [&used](const auto& level) {
        for (const LevelEntry& e : level)
            used.push_back(e.stamp);
    };
    collect(m_sheet);
    for (const auto& level : m_colLevels)
        collect(level);
    m_texts.forEachFormats([&](const RowFormatsPtr& own) {
        collect(own->level);
        for (const CellEntry& e : own->cells)
            used.push_back(e.stamp());
    });
    m_texts.forEachRowColour([&](const RowColour& colour) { used.push_back(colour.stamp); });
    m_texts.forEachRowRun([&](const RowRun& run) { used.push_back(run.stamp); });
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    auto renumber = [&used](quint32 stamp) {
        return quint32(std::lower_bound(used.begin(), used.end(), stamp) - used.begin()) + 1;
    };
    auto apply = [&](auto& level) {
        for (LevelEntry& e : level)
            e.stamp = renumber(e.stamp);
    };
    apply(m_sheet);
    for (auto& level : m_colLevels)
        apply(level);
    m_texts.forEachFormats([&](RowFormatsPtr& own) {
        apply(own->level);
        for (CellEntry& e : own->cells)
            e.stampAttr = (renumber(e.stamp()) << 8) | e.attr();
    });
    m_texts.forEachRowColour([&](RowColour& colour) { colour.stamp = renumber(colour.stamp); });
    m_texts.forEachRowRun([&](RowRun& run) { run.stamp = renumber(run.stamp); });
    m_stamp = quint32(used.size());
    // The fill's shared stamp is numbered no more.
    m_filledStamp = 0;
}

// Entries that covered rows that are gone must not cover rows added later.
void SpreadModel::clampRowLimits(int rows)
{
    auto clamp = [rows](auto& level) {
        for (LevelEntry& e : level)
            if (e.rowLimit != Unlimited && e.rowLimit > rows)
                e.rowLimit = rows;
    };
    clamp(m_sheet);
    for (auto& level : m_colLevels)
        clamp(level);
}

void SpreadModel::clampColLimits(int cols)
{
    auto clamp = [cols](auto& level) {
        for (LevelEntry& e : level)
            if (e.colLimit != Unlimited && e.colLimit > cols)
                e.colLimit = cols;
    };
    clamp(m_sheet);
    m_texts.forEachFormats([&](RowFormatsPtr& own) { clamp(own->level); });
}

// --- Shown text ----------------------------------------------------------------------

QString formatNumber(double value, int places, bool group)
{
    QString s = QString::number(value, 'f', places);
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    if (point >= 0)
        s[point] = QLatin1Char(',');
    if (!group)
        return s;
    QString sign = QLocale().groupSeparator();
    if (sign.isEmpty() || sign == QLatin1String(","))
        sign = QStringLiteral(".");
    const qsizetype first = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = (point >= 0 ? point : s.size()) - 3; at > first; at -= 3)
        s.insert(at, sign);
    return s;
}

namespace {

// Whether the text is (the start of) the mask's shown form: every mask
// character at its place and every other character one its place takes.
bool fitsShown(QStringView text, QStringView mask)
{
    if (text.size() > mask.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar m = mask[i];
        if (isMaskPlace(m) ? maskTakes(m, text[i]).isNull() : text[i] != m)
            return false;
    }
    return true;
}

} // namespace

QString maskedText(QStringView raw, QStringView mask)
{
    if (raw.isEmpty() || mask.isEmpty() || fitsShown(raw, mask))
        return raw.toString();
    QString out;
    qsizetype k = 0;
    for (const QChar m : mask) {
        if (k >= raw.size())
            break;
        if (!isMaskPlace(m)) {
            out += m;
            continue;
        }
        const QChar c = maskTakes(m, raw[k++]);
        if (c.isNull())
            return raw.toString();
        out += c;
    }
    return k < raw.size() ? raw.toString() : out;
}

bool maskFits(QStringView raw, QStringView mask)
{
    return raw.isEmpty() || mask.isEmpty() || fitsShown(maskedText(raw, mask), mask);
}

QString maskValue(QStringView raw, QStringView mask)
{
    const QString shown = maskedText(raw, mask);
    if (mask.isEmpty() || !fitsShown(shown, mask))
        return raw.toString();
    QString value;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (isMaskPlace(mask[i]))
            value += shown[i];
    return value;
}

namespace {

// A stored number already written as a cell shows it with `places` decimals
// (a point, no more decimals than `places`, 15 digits at most with them all
// past any leading zeros): shown without its leading zeros, with a decimal
// comma and zeros for the missing places. Its value formatted gives the same
// text, as the value lies closer to it than half of the last place shown.
// False for any other text. The text is a QStringView or a QLatin1StringView
// of the stored bytes; the shown text is written once, in its full length.
template <class Text> bool shownAsStoredText(Text raw, int places, QString& shown)
{
    const qsizetype n = raw.size();
    const auto at = [&raw](qsizetype i) -> char16_t { return raw[i].unicode(); };
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = n > 0 && at(0) == u'-' ? 1 : 0;
    const qsizetype whole = i;
    bool zero = true;
    for (; i < n && digit(at(i)); ++i)
        zero = zero && at(i) == u'0';
    // The whole part from its first digit that is not a leading zero.
    qsizetype first = whole;
    while (first + 1 < i && at(first) == u'0')
        ++first;
    if (i == whole || places < 0 || (i - first) + places > 15)
        return false;
    qsizetype point = -1;
    if (i < n) {
        if (at(i) != u'.')
            return false;
        point = i++;
        for (; i < n && digit(at(i)); ++i)
            zero = zero && at(i) == u'0';
        if (i < n || i == point + 1 || i - point - 1 > places)
            return false;
    }
    if (zero && whole == 1)
        return false; // a negative zero: its sign is the formatting's to decide
    const qsizetype decimals = point >= 0 ? n - point - 1 : 0;
    const qsizetype comma = point < 0 && places > 0 ? 1 : 0;
    const qsizetype zeros = std::max<qsizetype>(places - decimals, 0);
    shown = QString(whole + (n - first) + comma + zeros, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(shown.data());
    if (whole > 0)
        *out++ = u'-';
    for (qsizetype k = first; k < n; ++k)
        *out++ = k == point ? u',' : at(k);
    if (comma > 0)
        *out++ = u',';
    std::fill_n(out, zeros, u'0');
    return true;
}

// The same for a cell's stored text as the rows keep it.
bool shownAsStored(QAnyStringView raw, int places, QString& shown)
{
    return raw.visit([&](auto text) {
        using Text = decltype(text);
        if constexpr (std::is_same_v<Text, QStringView> || std::is_same_v<Text, QLatin1StringView>)
            return shownAsStoredText(text, places, shown);
        else
            return shownAsStoredText(QStringView(text.toString()), places, shown);
    });
}

} // namespace

QString SpreadModel::shownText(int row, int col) const
{
    if (row == 0 || col == 0)
        return text(row, col);
    return shownText(row, col, cellType(row, col));
}

QString SpreadModel::shownText(int row, int col, int type) const
{
    switch (type) {
    case Grid::CellTypeFloat:
    case Grid::CellTypeInteger: {
        // The usual stored number is shown from the stored text itself,
        // with no copy of it on the way.
        const int places = type == Grid::CellTypeInteger ? 0 : cellDecimals(row, col);
        const bool group = toBool(effective(AttrSeparator, row, col));
        if (QString shown; !group && shownAsStored(cellView(row, col), places, shown))
            return shown;
        const QString raw = text(row, col);
        double v = 0;
        if (!parseNumber(raw, v))
            return raw;
        return formatNumber(v, places, group);
    }
    case Grid::CellTypeDate: {
        const QString raw = text(row, col);
        const QDate d = parseDate(raw, monthFirst(row, col));
        if (!d.isValid())
            return raw;
        const int sep = toInt(effective(AttrDateSep, row, col));
        const QChar sign = sep > 0 ? QChar(char16_t(sep)) : QLatin1Char('.');
        const auto part = [](int n, int width) { return QString::number(n).rightJustified(width, u'0'); };
        return part(d.day(), 2) + sign + part(d.month(), 2) + sign + part(d.year(), 4);
    }
    case Grid::CellTypePic:
        return maskedText(text(row, col), cellMask(row, col));
    case Grid::CellTypeCheckBox:
        return isTicked(text(row, col)) ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return text(row, col);
    }
}

Qt::Alignment SpreadModel::alignment(int row, int col) const
{
    int h = toInt(effective(AttrHAlign, row, col));
    if (h < 0)
        h = (row == 0 || col == 0)
                ? Grid::TypeHAlignCenter
                : (isNumberType(cellType(row, col)) ? Grid::TypeHAlignRight : Grid::TypeHAlignLeft);
    Qt::Alignment a = h == Grid::TypeHAlignRight    ? Qt::AlignRight
                      : h == Grid::TypeHAlignCenter ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    const int v = toInt(effective(AttrVAlign, row, col));
    a |= v == Grid::TypeVAlignTop      ? Qt::AlignTop
         : v == Grid::TypeVAlignBottom ? Qt::AlignBottom
                                       : Qt::AlignVCenter;
    return a;
}

} // namespace grid
