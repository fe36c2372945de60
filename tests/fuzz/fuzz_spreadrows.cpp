// The grid's row store: random cell writes, whole rows from texts, from
// delimited texts and built in place, sorts, cuts, inserts, deletes, cleared
// blocks and refills, each done to the store and to a plain model of QString
// cells. After every step each cell must read as the model's, and the
// store's own check of its rules must pass.

#include "core/reply.h"
#include "fuzzcheck.h"
#include "grid/rowtexts.h"
#include "grid/spreadrows.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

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

// Characters of every kind the store tells apart: one byte, past Latin-1,
// blanks and the delimiters the row texts are split at.
const char16_t Alphabet[] = {u'a', u'b', u'7', u' ', u';', u'|', u'Þ', u'ö', u'€', u'Œ', u'中', u'-'};

QString someText(Input& in)
{
    const int kind = in.next();
    if (kind == 255) // a row past 65,535 characters
        return QString(70000, QChar(in.next() % 2 ? u'z' : u'ž'));
    if (kind >= 250) // longer than a cell as a rule
        return QString(300 + in.next(), QChar(Alphabet[in.below(int(std::size(Alphabet)))]));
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

// The plain model: rows 0.. (0 the header row) of columns 1.., and the row
// headers of column 0.
struct Model {
    QList<QStringList> rows{QStringList()};
    QMap<int, QString> headers;
    int cols = 0;

    int rowCount() const { return int(rows.size()) - 1; }
    QString cell(int r, int c) const { return c >= 1 && c <= rows[r].size() ? rows[r][c - 1] : QString(); }
    void set(int r, int c, const QString& text)
    {
        while (rows[r].size() < c)
            rows[r].append(QString());
        rows[r][c - 1] = text;
    }
    void setRows(int n)
    {
        while (rowCount() < n)
            rows.append(QStringList());
        while (rowCount() > n)
            rows.removeLast();
        for (auto it = headers.begin(); it != headers.end();)
            it = it.key() > n ? headers.erase(it) : std::next(it);
    }
    void setCols(int n)
    {
        for (QStringList& row : rows)
            while (row.size() > n)
                row.removeLast();
        cols = n;
    }
};

void compare(const grid::SpreadRows& store, const Model& model, const char* step)
{
    if (store.rows() != model.rowCount() || store.cols() != model.cols) {
        std::fprintf(stderr, "after %s: %d x %d, the model %d x %d\n", step, store.rows(), store.cols(),
                     model.rowCount(), model.cols);
        FUZZ_CHECK(false);
    }
    int lastRow = 0, lastCol = 0;
    for (int r = 0; r <= model.rowCount(); ++r) {
        for (int c = 1; c <= model.cols; ++c) {
            const QString expected = model.cell(r, c);
            if (store.text(r, c) != expected || store.hasText(r, c) != !expected.isEmpty()) {
                std::fprintf(stderr, "after %s: row %d column %d reads \"%s\", the model \"%s\"\n", step, r, c,
                             qPrintable(store.text(r, c).left(40)), qPrintable(expected.left(40)));
                FUZZ_CHECK(false);
            }
            if (r >= 1 && !expected.isEmpty()) {
                lastRow = r;
                lastCol = std::max(lastCol, c);
            }
        }
        if (r >= 1)
            FUZZ_CHECK(store.text(r, 0) == model.headers.value(r));
    }
    FUZZ_CHECK(store.lastRowWithText() == lastRow);
    FUZZ_CHECK(store.lastColWithText() == lastCol);
    FUZZ_CHECK(store.checkRules());
}

// A row built in place from a reply row's fields by a map, with written
// columns after them, from the row's text or its bytes; the model gets the
// same cells from a plain split and the texts written.
void buildRow(Input& in, grid::SpreadRows& store, Model& model, int row)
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
    store.setRowTexts(row, t);
    if (row < 1 || row > model.rowCount() || model.cols == 0)
        return;
    for (int c = 1; c <= std::min(cols, model.cols); ++c)
        model.set(row, c, built[c - 1]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    grid::SpreadRows store;
    Model model;
    int steps = 0;
    while (in.more() && ++steps <= 120) {
        const int rows = model.rowCount();
        const int cols = model.cols;
        const char* step = "";
        switch (in.below(14)) {
        case 0: {
            step = "rows set";
            const int n = in.below(16);
            store.setRows(n);
            model.setRows(n);
            break;
        }
        case 1: {
            step = "columns set";
            const int n = in.below(10);
            store.setCols(n);
            model.setCols(n);
            break;
        }
        case 2:
        case 3: {
            step = "a cell written";
            const int r = in.below(rows + 2);
            const int c = in.below(cols + 2);
            const QString text = someText(in);
            store.setText(r, c, text);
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
                store.setText(r, c, text);
                model.set(r, c, text);
            }
            break;
        }
        case 5: {
            step = "rows deleted";
            if (rows == 0)
                break;
            const int first = 1 + in.below(rows);
            const int last = first + in.below(rows - first + 1);
            store.removeRows(first, last);
            model.rows.remove(first, last - first + 1);
            QMap<int, QString> headers;
            for (auto it = model.headers.cbegin(); it != model.headers.cend(); ++it)
                if (it.key() < first || it.key() > last)
                    headers.insert(it.key() > last ? it.key() - (last - first + 1) : it.key(), it.value());
            model.headers = headers;
            break;
        }
        case 6: {
            step = "a row inserted";
            const int at = 1 + in.below(rows + 1);
            store.insertRow(at);
            model.rows.insert(at, QStringList());
            QMap<int, QString> headers;
            for (auto it = model.headers.cbegin(); it != model.headers.cend(); ++it)
                headers.insert(it.key() >= at ? it.key() + 1 : it.key(), it.value());
            model.headers = headers;
            break;
        }
        case 7: {
            step = "rows sorted";
            if (rows == 0 || cols == 0)
                break;
            const int first = 1 + in.below(rows);
            const int last = first + in.below(rows - first + 1);
            const int key = 1 + in.below(cols);
            const bool descending = in.next() % 2;
            std::vector<int> order(size_t(last - first + 1));
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const int c = QString::compare(model.cell(first + a, key), model.cell(first + b, key));
                return descending ? c > 0 : c < 0;
            });
            store.reorder(first, order);
            const QList<QStringList> before = model.rows;
            for (size_t i = 0; i < order.size(); ++i)
                model.rows[first + qsizetype(i)] = before[first + order[i]];
            break;
        }
        case 8: {
            step = "a block cleared";
            const int r1 = in.below(rows + 2) - 1, r2 = r1 + in.below(rows + 2);
            const int c1 = in.below(cols + 2) - 1, c2 = c1 + in.below(cols + 2);
            store.clearTexts(r1, r2, c1, c2);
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
            store.setRowTexts(r, texts, first);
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
            store.setRowText(r, text, delimiter, first);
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
            store.setRowFields(r, text, u';', map);
            if (r >= 1 && r <= rows)
                for (int c = 1; c <= std::min(int(map.size()), cols); ++c)
                    model.set(r, c, plainField(text, u';', map[size_t(c - 1)]));
            break;
        }
        case 12: {
            step = "a row built in place";
            buildRow(in, store, model, in.below(rows + 2));
            break;
        }
        default: {
            step = "emptied and refilled";
            const bool squeeze = in.next() % 2;
            store.setRows(0);
            model.setRows(0);
            if (squeeze)
                store.squeezeRows();
            const int n = in.below(20);
            store.setRows(n);
            model.setRows(n);
            for (int r = 1; r <= n; ++r)
                buildRow(in, store, model, r);
            break;
        }
        }
        compare(store, model, step);
    }
    return 0;
}
