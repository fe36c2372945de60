// The grid's rows with their formats: random cell writes, whole rows from
// texts, from delimited texts and built in place (with their colours and
// their runs of bold type and alignment), formats set on cells, blocks,
// rows, columns and the sheet, sorts by keys of every cell kind, cuts,
// inserts, deletes, hidden rows held and released, cleared blocks and
// refills, each done to the grid's model and to a plain model of QString
// cells and of formats kept for every cell. After every step each cell must
// read as the plain model's, in text and in format, every row hold what the
// plain model's holds hidden, and the store's own check of its rules pass.

#include "core/reply.h"
#include "fuzzcheck.h"
#include "grid/rowtexts.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

namespace {

using grid::SpreadGrid;
using M = grid::SpreadModel;

// The fuzzer's bytes, read one at a time; 0 once they are used up.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    int next() { return m_at < m_size ? m_data[m_at++] : 0; }
    int below(int n) { return n > 0 ? next() % n : 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Characters of every kind the store tells apart: one byte, the last one
// byte holds and the first past it, past Latin-1, halves of a surrogate
// pair, control characters, blanks and the delimiters the row texts are
// split at, and what numbers are written with.
const char16_t Alphabet[] = {u'a',  u'b',      u'7',      u' ', u';', u'|',      u'Þ',     u'ö',
                             u'€',  u'Œ',      u'中',     u'-', u',', u'\0',     u'\r',    u'\n',
                             u'\t', u'\u00ff', u'\u0100', u'1', u'.', u'\xd83d', u'\xde00'};

// Texts a number, date or key cell reads as a value, or nearly.
const char16_t* const Values[] = {
    u"12",        u"-3,5", u"1.234,5", u"7",    u"0,0", u"20240229", u"19991231", u"31.12.1999",
    u"1.1.2000",  u"nan",  u"inf",     u"-inf", u"1e5", u" 12 ",     u"12,",      u"99999999999999999",
    u"\U0001F600"};

QString someText(Input& in)
{
    const int kind = in.next();
    if (kind == 255) // a row past 65,535 characters
        return QString(70000, QChar(in.next() % 2 ? u'z' : u'ž'));
    if (kind >= 250) // longer than a cell as a rule
        return QString(300 + in.next(), QChar(Alphabet[in.below(int(std::size(Alphabet)))]));
    if (kind >= 230)
        return QString::fromUtf16(Values[in.below(int(std::size(Values)))]);
    QString text;
    for (int n = kind % 9; n > 0; --n)
        text += QChar(Alphabet[in.below(int(std::size(Alphabet)))]);
    return text;
}

QString withoutBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.sliced(b, e - b).toString();
}

// Field n (from 1) of a delimited text, without its blanks, as the field
// splitter reads it; empty past the last field.
QString plainField(const QString& text, QChar delimiter, int n)
{
    const QStringList fields = text.split(delimiter);
    return n >= 1 && n <= fields.size() ? withoutBlanks(fields.at(n - 1)) : QString();
}

// --- Formats -----------------------------------------------------------------------

// The formats the target sets and reads back.
constexpr M::Attr Attrs[] = {M::AttrBold, M::AttrHAlign, M::AttrFore, M::AttrBack, M::AttrCellType};
constexpr int AttrCount = int(std::size(Attrs));
constexpr int Bold = 0, HAlign = 1, Fore = 2, Back = 3, CellType = 4;

M::Value defaultOf(int a, bool header)
{
    switch (a) {
    case HAlign:
        return M::fromInt(-1);
    case CellType:
        return M::fromInt(header ? SpreadGrid::CellTypeStaticText : SpreadGrid::CellTypeEdit);
    default:
        return 0;
    }
}

// A value of the format: the ones a grid is given, and a few no grid would be.
M::Value someValue(Input& in, int a)
{
    static const QColor colours[] = {QColor(), QColor(255, 0, 0), QColor(0, 0, 128),
                                     QColor(255, 255, 0, 128)};
    static const int types[] = {SpreadGrid::CellTypeEdit,       SpreadGrid::CellTypeFloat,
                                SpreadGrid::CellTypeInteger,    SpreadGrid::CellTypeDate,
                                SpreadGrid::CellTypeStaticText, SpreadGrid::CellTypeCheckBox};
    static const int aligns[] = {SpreadGrid::TypeHAlignLeft, SpreadGrid::TypeHAlignRight,
                                 SpreadGrid::TypeHAlignCenter, -1, 200};
    switch (a) {
    case Bold:
        return M::fromBool(in.next() % 2);
    case HAlign:
        return M::fromInt(aligns[in.below(int(std::size(aligns)))]);
    case CellType:
        return M::fromInt(types[in.below(int(std::size(types)))]);
    default:
        return M::fromColour(colours[in.below(int(std::size(colours)))]);
    }
}

// A setting and when it was made: the newest one over a cell is the cell's.
struct Setting {
    quint32 stamp = 0; // 0: none
    M::Value value = 0;
};
using Settings = std::array<Setting, AttrCount>;

void takeNewer(Setting& best, const Setting& s)
{
    if (s.stamp > best.stamp)
        best = s;
}

// A row of the plain model: its cells' texts from column 1, the settings of
// its cells (by column from 0), its own settings over every column from 1
// (those added later too), and what it holds hidden.
struct PlainRow {
    QStringList cells;
    QMap<int, Settings> own;
    Settings whole{};
    int held = -1;
};

// A run of rows or columns as the grid's current cell and block give it.
struct Span {
    int first = 1;
    int last = 0;
    bool all = false;
};

// Row (or column) `at`, -1 all of them, to `at2` in block mode, as the grid
// gives it for `count` rows.
Span spanOf(int at, int at2, bool block, int count)
{
    if (at == -1)
        return {1, count, true};
    const int last = block ? at2 : at;
    if (at < 0 || last < at)
        return {1, 0, false};
    return {at, std::min(last, count), false};
}

// The plain model: rows 0.. (0 the header row) of columns 1.., the row
// headers of column 0, and the settings of the sheet and of whole columns
// (from 0, the row-header column), which reach rows added later.
struct Model {
    QList<PlainRow> rows{PlainRow()};
    QMap<int, QString> headers;
    Settings sheet{};
    QMap<int, Settings> columns;
    quint32 stamp = 0;
    int cols = 0;

    int rowCount() const { return int(rows.size()) - 1; }
    QString cell(int r, int c) const
    {
        return c >= 1 && c <= rows[r].cells.size() ? rows[r].cells[c - 1] : QString();
    }
    void set(int r, int c, const QString& text)
    {
        while (rows[r].cells.size() < c)
            rows[r].cells.append(QString());
        rows[r].cells[c - 1] = text;
    }
    void setRows(int n)
    {
        while (rowCount() < n)
            rows.append(PlainRow());
        while (rowCount() > n)
            rows.removeLast();
        for (auto it = headers.begin(); it != headers.end();)
            it = it.key() > n ? headers.erase(it) : std::next(it);
    }
    void setCols(int n)
    {
        for (PlainRow& row : rows) {
            while (row.cells.size() > n)
                row.cells.removeLast();
            for (auto it = row.own.begin(); it != row.own.end();)
                it = it.key() > n ? row.own.erase(it) : std::next(it);
        }
        for (auto it = columns.begin(); it != columns.end();)
            it = it.key() > n ? columns.erase(it) : std::next(it);
        cols = n;
    }
    // Rows first..last go; the row headers below move up with them.
    void removeRows(int first, int last)
    {
        rows.remove(first, last - first + 1);
        QMap<int, QString> moved;
        for (auto it = headers.cbegin(); it != headers.cend(); ++it)
            if (it.key() < first || it.key() > last)
                moved.insert(it.key() > last ? it.key() - (last - first + 1) : it.key(), it.value());
        headers = moved;
    }
    void insertRow(int at)
    {
        rows.insert(at, PlainRow());
        QMap<int, QString> moved;
        for (auto it = headers.cbegin(); it != headers.cend(); ++it)
            moved.insert(it.key() >= at ? it.key() + 1 : it.key(), it.value());
        headers = moved;
    }

    // The format of a cell: the newest setting that reaches it. The header
    // row and column have their own; the sheet and the other rows and
    // columns do not reach them.
    M::Value format(int a, int r, int c) const
    {
        const bool header = r == 0 || c == 0;
        if (r < 0 || c < 0 || r > rowCount() || c > cols || (r == 0 && c == 0))
            return defaultOf(a, header);
        const PlainRow& row = rows[r];
        Setting best;
        if (const auto it = row.own.find(c); it != row.own.end())
            takeNewer(best, (*it)[a]);
        if (r == 0) {
            takeNewer(best, row.whole[a]);
        } else if (c == 0) {
            takeNewer(best, columns.value(0)[a]);
        } else {
            takeNewer(best, row.whole[a]);
            takeNewer(best, columns.value(c)[a]);
            takeNewer(best, sheet[a]);
        }
        return best.stamp ? best.value : defaultOf(a, header);
    }

    // A setting over the cells the spans give, as the grid makes one: the -1
    // forms reach rows and columns added later, any other block only the
    // cells there are.
    void apply(int a, M::Value value, const Span& rs, const Span& cs)
    {
        const Setting s{++stamp, value};
        if (rs.all && cs.all) {
            sheet[a] = s;
        } else if (rs.all) {
            for (int c = std::max(cs.first, 0); c <= cs.last; ++c)
                columns[c][a] = s;
        } else if (cs.all) {
            for (int r = std::max(rs.first, 0); r <= rs.last; ++r)
                rows[r].whole[a] = s;
        } else {
            for (int r = rs.first; r <= rs.last; ++r)
                for (int c = cs.first; c <= cs.last; ++c)
                    if (r != 0 || c != 0)
                        rows[r].own[c][a] = s;
        }
    }
};

// A cell as a sort key: empty first, then numbers and dates by value, then
// texts by their characters. A text that reads as no finite number is no
// number: a key of no value orders nothing.
struct Key {
    int rank = 0;
    double number = 0;
    QString text;
};

Key keyOf(const Model& model, int r, int c)
{
    Key k;
    k.text = model.cell(r, c);
    if (k.text.isEmpty())
        return k;
    k.rank = 2;
    const int type = M::toInt(model.format(CellType, r, c));
    double v = 0;
    if (grid::isNumberType(type) && grid::parseNumber(k.text, v) && !std::isnan(v)) {
        k.rank = 1;
        k.number = v;
    } else if (type == SpreadGrid::CellTypeDate) {
        if (const QDate d = grid::parseDate(k.text); d.isValid()) {
            k.rank = 1;
            k.number = double(d.toJulianDay());
        }
    }
    return k;
}

int compareKeys(const Key& a, const Key& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    const int c = QString::compare(a.text, b.text);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void compare(const M& grid, const Model& model, const char* step)
{
    if (grid.rows() != model.rowCount() || grid.cols() != model.cols) {
        std::fprintf(stderr, "after %s: %d x %d, the model %d x %d\n", step, grid.rows(), grid.cols(),
                     model.rowCount(), model.cols);
        FUZZ_CHECK(false);
    }
    int lastRow = 0, lastCol = 0;
    for (int r = 0; r <= model.rowCount(); ++r) {
        for (int c = 1; c <= model.cols; ++c) {
            const QString expected = model.cell(r, c);
            if (grid.text(r, c) != expected || grid.hasText(r, c) != !expected.isEmpty()) {
                std::fprintf(stderr, "after %s: row %d column %d reads \"%s\", the model \"%s\"\n", step, r,
                             c, qPrintable(grid.text(r, c).left(40)), qPrintable(expected.left(40)));
                FUZZ_CHECK(false);
            }
            if (r >= 1 && !expected.isEmpty()) {
                lastRow = r;
                lastCol = std::max(lastCol, c);
            }
        }
        if (r >= 1)
            FUZZ_CHECK(grid.text(r, 0) == model.headers.value(r));
        for (int c = 0; c <= model.cols + 1; ++c)
            for (int a = 0; a < AttrCount; ++a)
                if (grid.effective(Attrs[a], r, c) != model.format(a, r, c)) {
                    std::fprintf(stderr, "after %s: row %d column %d has format %d %llx, the model %llx\n",
                                 step, r, c, int(Attrs[a]), qulonglong(grid.effective(Attrs[a], r, c)),
                                 qulonglong(model.format(a, r, c)));
                    FUZZ_CHECK(false);
                }
        FUZZ_CHECK(grid.heldHidden(r) == (r >= 1 ? model.rows[r].held : -1));
    }
    FUZZ_CHECK(grid.heldHidden(model.rowCount() + 1) == -1);
    FUZZ_CHECK(grid.lastRowWithText() == lastRow);
    FUZZ_CHECK(grid.lastColWithText() == lastCol);
    FUZZ_CHECK(grid.checkRules());
}

// A row built in place from a reply row's fields by a map, with written
// columns after them, from the row's text or its bytes, and maybe colours
// and runs of bold type and alignment; the plain model gets the same cells
// from a plain split and the texts written, and the settings over them.
void buildRow(Input& in, M& grid, Model& model, int row)
{
    QString line;
    for (int f = in.below(6); f >= 0; --f)
        line += someText(in) + u';';
    line.chop(in.below(2));
    const int cols = in.below(model.cols + 2);
    std::vector<int> map(size_t(in.below(cols + 1)));
    for (int& f : map)
        f = in.below(7);
    const core::ReplyRow reply(line);
    grid::RowTexts t;
    QByteArray bytes = line.toLatin1();
    QList<qsizetype> ends;
    const bool asBytes = in.next() % 2 && QString::fromLatin1(bytes) == line;
    if (asBytes) {
        for (qsizetype i = bytes.indexOf(';'); i >= 0; i = bytes.indexOf(';', i + 1))
            ends << i;
        if (!bytes.isEmpty())
            ends << bytes.size();
        t.start(QLatin1StringView(bytes), ends, map, cols);
    } else {
        t.start(reply, map, cols);
    }
    QStringList built(cols);
    for (int c = 1; c <= cols; ++c)
        if (c <= int(map.size()) && !line.isEmpty())
            built[c - 1] = plainField(line, u';', map[size_t(c - 1)]);
    for (int w = in.below(3); w > 0; --w) {
        const int c = 1 + in.below(std::max(cols, 1));
        const QString first = someText(in), second = someText(in);
        t.open(c) << QStringView(first) << QLatin1StringView("-") << QStringView(second);
        if (c <= cols)
            built[c - 1] = first + u'-' + second;
    }
    // The row's settings: its colours, and a run of each format.
    const int given = in.next();
    const M::Value fore = given & 1 ? someValue(in, Fore) : 0;
    const M::Value back = given & 2 ? someValue(in, Back) : 0;
    t.setForeColor(M::toColour(fore));
    t.setBackColor(M::toColour(back));
    grid::RowTexts::Run runs[2];
    for (int a : {Bold, HAlign}) {
        if (!(given & (a == Bold ? 4 : 8)))
            continue;
        const int first = in.below(model.cols + 3) - 1;
        const int last = first + in.below(model.cols + 2) - 1;
        const M::Value value = someValue(in, a);
        runs[a] = {first, last, M::toInt(value)};
        if (a == Bold)
            t.setBold(first, last, M::toBool(value));
        else
            t.setHAlign(first, last, M::toInt(value));
    }
    grid.setRowTexts(row, t);
    if (row < 1 || row > model.rowCount() || model.cols == 0)
        return;
    for (int c = 1; c <= std::min(cols, model.cols); ++c)
        model.set(row, c, built[c - 1]);
    if (M::toColour(fore).isValid())
        model.rows[row].whole[Fore] = {++model.stamp, fore};
    if (M::toColour(back).isValid())
        model.rows[row].whole[Back] = {++model.stamp, back};
    for (int a : {Bold, HAlign}) {
        const int last = std::min(runs[a].last, model.cols);
        if (runs[a].first >= 1 && runs[a].first <= last)
            model.apply(a, M::fromInt(runs[a].value), {row, row, false}, {runs[a].first, last, false});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    M grid;
    Model model;
    int steps = 0;
    while (in.more() && ++steps <= 120) {
        const int rows = model.rowCount();
        const int cols = model.cols;
        const char* step = "";
        switch (in.below(20)) {
        case 0: {
            step = "rows set";
            const int n = in.below(16);
            grid.setRows(n, in.next() % 2);
            model.setRows(n);
            break;
        }
        case 1: {
            step = "columns set";
            const int n = in.below(10);
            grid.setCols(n);
            model.setCols(n);
            break;
        }
        case 2:
        case 3: {
            step = "a cell written";
            const int r = in.below(rows + 2);
            const int c = in.below(cols + 2);
            const QString text = someText(in);
            grid.setText(r, c, text);
            if (c == 0 && r >= 1 && r <= rows)
                model.headers.insert(r, text);
            else if (r <= rows && c >= 1 && c <= cols)
                model.set(r, c, text);
            break;
        }
        case 4: {
            step = "a row written a cell at a time";
            const int r = in.below(rows + 1);
            for (int c = 1 + in.below(2); c <= cols; ++c) {
                const QString text = someText(in);
                grid.setText(r, c, text);
                model.set(r, c, text);
            }
            break;
        }
        case 5: {
            step = "rows deleted";
            if (rows == 0)
                break;
            const int first = 1 + in.below(rows);
            const int count = 1 + in.below(rows + 1);
            grid.deleteRows(first, count);
            model.removeRows(first, std::min(first + count - 1, rows));
            break;
        }
        case 6: {
            step = "a row inserted";
            const int at = 1 + in.below(rows + 1);
            grid.insertRow(at);
            model.insertRow(at);
            break;
        }
        case 7: {
            step = "rows sorted";
            if (rows == 0 || cols == 0)
                break;
            const int first = 1 + in.below(rows);
            const int last = first + in.below(rows - first + 1);
            std::vector<M::SortKey> keys(size_t(1 + in.below(3)));
            for (M::SortKey& key : keys)
                key = {1 + in.below(cols), in.next() % 2 == 1};
            std::vector<std::vector<Key>> cells;
            for (int r = first; r <= last; ++r) {
                cells.emplace_back();
                for (const M::SortKey& key : keys)
                    cells.back().push_back(keyOf(model, r, key.col));
            }
            std::vector<int> order(size_t(last - first + 1));
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                for (size_t k = 0; k < keys.size(); ++k)
                    if (const int c = compareKeys(cells[size_t(a)][k], cells[size_t(b)][k]); c != 0)
                        return keys[k].descending ? c > 0 : c < 0;
                return false;
            });
            grid.sortRows(first, last, keys);
            const QList<PlainRow> before = model.rows;
            for (size_t i = 0; i < order.size(); ++i)
                model.rows[first + qsizetype(i)] = before[first + order[i]];
            break;
        }
        case 8: {
            step = "a block cleared";
            const int r1 = in.below(rows + 2) - 1, r2 = r1 + in.below(rows + 2);
            const int c1 = in.below(cols + 2) - 1, c2 = c1 + in.below(cols + 2);
            grid.clearTexts(r1, r2, c1, c2);
            for (int r = std::max(r1, 0); r <= std::min(r2, rows); ++r)
                for (int c = std::max(c1, 1); c <= std::min(c2, cols); ++c)
                    model.set(r, c, QString());
            if (c1 <= 0)
                for (auto it = model.headers.begin(); it != model.headers.end(); ++it)
                    if (it.key() >= std::max(r1, 1) && it.key() <= r2)
                        it->clear();
            break;
        }
        case 9: {
            step = "texts from a column on";
            const int r = in.below(rows + 2);
            const int first = in.below(cols + 2);
            QStringList texts;
            for (int n = in.below(cols + 2); n > 0; --n)
                texts << someText(in);
            grid.setRowTexts(r, texts, first);
            if (r <= rows)
                for (int c = std::max(first, 1); c <= std::min(first + int(texts.size()) - 1, cols); ++c)
                    model.set(r, c, texts.at(c - first));
            break;
        }
        case 10: {
            step = "a delimited row from a column on";
            const int r = in.below(rows + 2);
            const int first = in.below(cols + 2);
            const QChar delimiter = in.next() % 2 ? u';' : u'|';
            const QString text = someText(in) + someText(in) + someText(in);
            grid.setRowText(r, text, delimiter, first);
            if (r >= 1 && r <= rows && first >= 1 && first <= cols)
                for (int c = first; c <= cols; ++c)
                    model.set(r, c, plainField(text, delimiter, c - first + 1));
            break;
        }
        case 11: {
            step = "a delimited row by a field map";
            const int r = in.below(rows + 2);
            std::vector<int> map(size_t(in.below(cols + 2)));
            for (int& f : map)
                f = in.below(6);
            const QString text = someText(in) + u';' + someText(in) + u';' + someText(in);
            grid.setRowFields(r, text, u';', map);
            if (r >= 1 && r <= rows)
                for (int c = 1; c <= std::min(int(map.size()), cols); ++c)
                    model.set(r, c, plainField(text, u';', map[size_t(c - 1)]));
            break;
        }
        case 12: {
            step = "a row built in place";
            buildRow(in, grid, model, in.below(rows + 2));
            break;
        }
        case 13: {
            step = "emptied and refilled";
            const bool squeeze = in.next() % 2;
            grid.setRows(0, false);
            model.setRows(0);
            if (squeeze)
                grid.squeezeRows();
            const int n = in.below(20);
            grid.setRows(n, false);
            model.setRows(n);
            for (int r = 1; r <= n; ++r)
                buildRow(in, grid, model, r);
            break;
        }
        case 14:
        case 15: {
            step = "a format set";
            const int a = in.below(AttrCount);
            const M::Value value = someValue(in, a);
            const bool block = in.next() % 2;
            const int r = in.below(rows + 3) - 1, c = in.below(cols + 3) - 1;
            const Span rs = spanOf(r, r + in.below(rows + 1), block, rows);
            const Span cs = spanOf(c, c + in.below(cols + 1), block, cols);
            grid.applyFormat(Attrs[a], value, {rs.first, rs.last, rs.all}, {cs.first, cs.last, cs.all});
            model.apply(a, value, rs, cs);
            break;
        }
        case 16: {
            step = "a row removed";
            const int r = in.below(rows + 2);
            grid.removeRow(r);
            if (r >= 1 && r <= rows)
                model.removeRows(r, r);
            break;
        }
        case 17:
        case 18: {
            step = "rows held hidden or shown";
            for (int n = 1 + in.below(4); n > 0; --n) {
                const int r = in.below(rows + 2);
                const bool hidden = in.next() % 2;
                grid.holdHidden(r, hidden);
                if (r >= 1 && r <= rows)
                    model.rows[r].held = hidden ? 1 : 0;
            }
            break;
        }
        default: {
            step = "held rows released";
            std::vector<std::pair<int, bool>> told, expected;
            grid.releaseHeld([&told](int r, bool hidden) { told.emplace_back(r, hidden); });
            for (int r = 1; r <= rows; ++r)
                if (int& held = model.rows[r].held; held >= 0) {
                    expected.emplace_back(r, held > 0);
                    held = -1;
                }
            FUZZ_CHECK(told == expected);
            break;
        }
        }
        compare(grid, model, step);
    }
    return 0;
}
