// The workbook engine on any bytes, three ways by the input's first byte.
// A multiple of four (a zip's first byte is): the bytes are a book; one it
// accepts can be read cell by cell (what it shows held to its bounds),
// cleared in part, have its first sheet renamed and be written again, and
// a book the writer saves reopens with the same sheets, names and cells
// (a save it refuses says why). Odd: the
// rest is one XML part of a small book (the sheet, the workbook, the styles
// or the workbook's relationships; with the byte's bit 3 set, shared
// texts, which it otherwise lacks), zipped here, so the fuzzer reaches the
// part readers past the zip's check sums; with bit 4 set every part of the
// book is named without ".xml", as the relationships may name them. Two
// more than a multiple of four: the rest is a run of operations (cells
// written and cleared, sheets added and renamed, columns sized and hidden,
// the book saved and read again) on a small book (with bit 2 set, one
// whose rows and cells have no references) and on a plain model of it (its
// sheet names and, by place, each cell's kind, text, number and formula),
// and the two are compared after every save and at the end. The engine's
// own rules are checked as it goes: a broken one ends the run.

#include "fuzzcheck.h"
#include "workbook/workbook.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

namespace {

QMap<QString, QByteArray> entriesOf(const QByteArray& data)
{
    QMap<QString, QByteArray> out;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    zip_error_fini(&err);
    FUZZ_CHECK(za);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out.insert(QString::fromUtf8(st.name), bytes);
    }
    zip_discard(za);
    return out;
}

QByteArray zipOf(const QMap<QString, QByteArray>& entries)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    zip_source_keep(out);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        zip_file_add(za, it.key().toUtf8().constData(),
                     zip_source_buffer(za, it.value().constData(), zip_uint64_t(it.value().size()), 0), 0);
    zip_close(za);
    QByteArray bytes;
    if (zip_source_open(out) == 0) {
        zip_source_seek(out, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(out)));
        zip_source_seek(out, 0, SEEK_SET);
        zip_source_read(out, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
}

// The parts of a small book with texts, numbers, a format and a formula.
const QMap<QString, QByteArray>& smallBook()
{
    static const QMap<QString, QByteArray> parts = [] {
        workbook::Workbook b = workbook::Workbook::create();
        b.setText(0, 1, 1, QStringLiteral("Heiti"));
        b.setNumber(0, 2, 2, 12.5, QStringLiteral("#,##0.0"));
        b.setFormula(0, 3, 2, QStringLiteral("SUM(B2:B2)"));
        b.setColumnHidden(0, 3, true);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lítil.xlsx"));
        FUZZ_CHECK(b.save(path, nullptr));
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::ReadOnly));
        return entriesOf(f.readAll());
    }();
    return parts;
}

// The small book's parts as another program may write them: rows and
// cells without their references, each the one after the one before.
QMap<QString, QByteArray> withoutReferences(QMap<QString, QByteArray> parts)
{
    QByteArray& sheet = parts[QStringLiteral("xl/worksheets/sheet1.xml")];
    for (const char* tag : {"<row r=\"", "<c r=\""}) {
        const qsizetype keep = qsizetype(std::strlen(tag)) - 4; // "<row" or "<c"
        for (qsizetype at = 0; (at = sheet.indexOf(tag, at)) >= 0;)
            sheet.remove(at + keep, sheet.indexOf('"', at + qsizetype(std::strlen(tag))) + 1 - at - keep);
    }
    return parts;
}

// The parts a book's relationships name, and the names without ".xml"
// they are given instead.
const std::pair<const char*, const char*> kOtherNames[] = {
    {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet1"},
    {"xl/workbook.xml", "xl/book"},
    {"xl/_rels/workbook.xml.rels", "xl/_rels/book.rels"},
    {"xl/styles.xml", "xl/styles"},
    {"xl/sharedStrings.xml", "xl/strings"},
};

QString otherName(const QString& name)
{
    for (const auto& [from, to] : kOtherNames)
        if (name == QLatin1String(from))
            return QLatin1String(to);
    return name;
}

// Every part under its other name, and the relationships naming it so.
QMap<QString, QByteArray> withOtherNames(const QMap<QString, QByteArray>& parts)
{
    QMap<QString, QByteArray> out;
    for (auto it = parts.begin(); it != parts.end(); ++it)
        out.insert(otherName(it.key()), it.value());
    out[QStringLiteral("_rels/.rels")].replace("\"xl/workbook.xml\"", "\"xl/book\"");
    QByteArray& rels = out[QStringLiteral("xl/_rels/book.rels")];
    rels.replace("\"worksheets/sheet1.xml\"", "\"worksheets/sheet1\"");
    rels.replace("\"styles.xml\"", "\"styles\"");
    rels.replace("\"sharedStrings.xml\"", "\"strings\"");
    return out;
}

using workbook::Workbook;
using workbook::WorkbookCell;

// Every cell a book holds something in, by sheet, row and column, as the
// public face gives it.
using Cells = std::map<std::tuple<int, int, int>, WorkbookCell>;

bool sameCell(const WorkbookCell& a, const WorkbookCell& b)
{
    return a.type == b.type && a.text == b.text && a.formula == b.formula &&
           (a.number == b.number || (std::isnan(a.number) && std::isnan(b.number)));
}

bool emptyCell(const WorkbookCell& c)
{
    return c.type == WorkbookCell::Type::Empty && c.formula.isEmpty();
}

// The cells of a book within its used ranges.
Cells cellsOf(const Workbook& book)
{
    Cells out;
    for (int s = 0; s < book.sheetNames().size(); ++s) {
        const workbook::WorkbookRange used = book.usedRange(s);
        if (used.isEmpty())
            continue;
        for (int r = used.firstRow; r <= std::min(used.lastRow, used.firstRow + 60); ++r)
            for (int c = used.firstColumn; c <= std::min(used.lastColumn, used.firstColumn + 30); ++c) {
                const WorkbookCell cell = book.cell(s, r, c);
                if (!emptyCell(cell))
                    out[{s, r, c}] = cell;
            }
    }
    return out;
}

// The plain model: the sheets' names, each cell written, each column's width and mark.
struct Model {
    QStringList sheets;
    Cells cells;
    std::map<std::pair<int, int>, double> widths;
    std::map<std::pair<int, int>, bool> hidden;

    void clear(int sheet, int r1, int c1, int r2, int c2)
    {
        for (auto it = cells.begin(); it != cells.end();) {
            const auto [s, r, c] = it->first;
            it = s == sheet && r >= r1 && r <= r2 && c >= c1 && c <= c2 ? cells.erase(it) : std::next(it);
        }
    }
    void put(int sheet, int r, int c, const WorkbookCell& cell)
    {
        if (emptyCell(cell))
            cells.erase({sheet, r, c});
        else
            cells[{sheet, r, c}] = cell;
    }
};

// The book and the model say the same: every cell the model holds the book
// holds alike; the book holds nothing more near the start of each sheet
// (where cellsOf looks), and its used range is the model's, so that nothing
// more lies further out either.
void compare(const Workbook& book, const Model& model)
{
    FUZZ_CHECK(book.sheetNames() == model.sheets);
    for (const auto& [at, cell] : model.cells) {
        const auto [s, r, c] = at;
        const WorkbookCell held = book.cell(s, r, c);
        if (!sameCell(held, cell))
            std::fprintf(stderr, "cell %d %d %d: the book %d \"%s\" \"%s\" %g, the model %d \"%s\" \"%s\" %g\n", s, r,
                         c, int(held.type), qPrintable(held.text), qPrintable(held.formula), held.number,
                         int(cell.type), qPrintable(cell.text), qPrintable(cell.formula), cell.number);
        FUZZ_CHECK(sameCell(held, cell));
    }
    for (const auto& [at, cell] : cellsOf(book)) {
        if (!model.cells.count(at))
            std::fprintf(stderr, "the book's cell %d %d %d is not the model's\n", std::get<0>(at), std::get<1>(at),
                         std::get<2>(at));
        FUZZ_CHECK(model.cells.count(at));
    }
    for (int s = 0; s < model.sheets.size(); ++s) {
        workbook::WorkbookRange range;
        for (const auto& [at, cell] : model.cells) {
            const auto [sheet, r, c] = at;
            if (sheet != s)
                continue;
            if (range.lastRow == 0) {
                range = {r, c, r, c};
                continue;
            }
            range.firstRow = std::min(range.firstRow, r);
            range.firstColumn = std::min(range.firstColumn, c);
            range.lastRow = std::max(range.lastRow, r);
            range.lastColumn = std::max(range.lastColumn, c);
        }
        const workbook::WorkbookRange used = book.usedRange(s);
        FUZZ_CHECK(used.firstRow == range.firstRow && used.firstColumn == range.firstColumn &&
                   used.lastRow == range.lastRow && used.lastColumn == range.lastColumn);
    }
    for (const auto& [at, width] : model.widths)
        FUZZ_CHECK(book.columnWidth(at.first, at.second) == width);
    for (const auto& [at, mark] : model.hidden)
        FUZZ_CHECK(book.columnHidden(at.first, at.second) == mark);
}

// The operations' input, read a byte at a time; zeros past its end.
struct OpReader {
    const uint8_t* p;
    size_t n;
    bool more() const { return n > 0; }
    uint8_t byte()
    {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
    int row()
    {
        const uint8_t b = byte();
        return b == 255 ? workbook::kWorkbookMaxRows : b == 254 ? workbook::kWorkbookMaxRows + 1 : b % 14;
    }
    int column()
    {
        const uint8_t b = byte();
        return b == 255 ? workbook::kWorkbookMaxColumns : b == 254 ? workbook::kWorkbookMaxColumns + 1 : b % 7;
    }
    // A text of the letters a cell's text, formula or sheet name may meet:
    // blanks at its ends, line breaks, XML's own marks, letters of the code
    // page and beyond it, a letter outside the basic plane.
    QString text(bool formula = false)
    {
        static const QStringList pieces = {
            QStringLiteral("a"),  QStringLiteral("Þórður"), QStringLiteral(" "),  QStringLiteral("\t"),
            QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("&"),  QStringLiteral("<"),
            QStringLiteral(">"),  QStringLiteral("\""),     QStringLiteral("'"),  QStringLiteral("€"),
            QStringLiteral("ő"),  QStringLiteral("\U0001F600"), QStringLiteral("="), QStringLiteral("1"),
            QStringLiteral("A1"), QStringLiteral("SUM(B2:B3)"), QStringLiteral("/"), QStringLiteral("]"),
        };
        QString out;
        for (int k = byte() % 6; k > 0; --k) {
            const QString& piece = pieces.at(byte() % pieces.size());
            // A reference to a sheet follows the sheet's renames: the model
            // holds formulas without them.
            if (!(formula && piece.contains(QLatin1Char('!'))))
                out += piece;
        }
        return out;
    }
    double number()
    {
        double v = 0;
        const uint8_t kind = byte() % 4;
        if (kind == 0)
            return double(int8_t(byte()));
        if (kind == 1) {
            const int high = byte(), low = byte();
            return double(int16_t(high << 8 | low)) / double(1 + byte());
        }
        char bits[8];
        for (char& b : bits)
            b = char(byte());
        std::memcpy(&v, bits, sizeof v);
        return std::isfinite(v) ? v : 0.5;
    }
};

void runOperations(const uint8_t* data, size_t size, bool referenced)
{
    static const QStringList formats = {QString(), QStringLiteral("0.00"), QStringLiteral("#,##0.0"),
                                        QStringLiteral("dd.mm.yyyy"), QStringLiteral("0%")};
    workbook::WorkbookError error;
    Workbook book =
        Workbook::fromData(zipOf(referenced ? smallBook() : withoutReferences(smallBook())), &error);
    FUZZ_CHECK(book.isValid());
    Model model;
    model.sheets = book.sheetNames();
    model.cells = cellsOf(book);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aðgerðir.xlsx"));
    const auto saveAndRead = [&] {
        FUZZ_CHECK(book.save(path, &error, true));
        book = Workbook::open(path, &error);
        FUZZ_CHECK(book.isValid());
        compare(book, model);
    };
    OpReader in{data, size};
    int saves = 0;
    for (int step = 0; step < 80 && in.more(); ++step) {
        const uint8_t op = in.byte() % 10;
        const int sheet = in.byte() % std::max<qsizetype>(1, model.sheets.size() + 1);
        const int r = in.row(), c = in.column();
        switch (op) {
        case 0: {
            const QString t = in.text();
            if (book.setText(sheet, r, c, t))
                model.put(sheet, r, c, {t.isEmpty() ? WorkbookCell::Type::Empty : WorkbookCell::Type::Text, 0, t, {}});
            break;
        }
        case 1: {
            const double v = in.number();
            if (book.setNumber(sheet, r, c, v, formats.at(in.byte() % formats.size())))
                model.put(sheet, r, c, {WorkbookCell::Type::Number, v, {}, {}});
            break;
        }
        case 2: {
            const QString f = in.text(true);
            if (book.setFormula(sheet, r, c, f))
                model.put(sheet, r, c, {WorkbookCell::Type::Empty, 0, {}, f.startsWith(QLatin1Char('=')) ? f.mid(1) : f});
            break;
        }
        case 3: {
            const int r2 = in.row(), c2 = in.column();
            if (book.clearContents(sheet, r, c, r2, c2))
                model.clear(sheet, r, c, r2, c2);
            break;
        }
        case 4: {
            const QString name = in.text();
            if (book.addSheet(name) >= 0)
                model.sheets << name;
            break;
        }
        case 5: {
            const QString name = in.text();
            if (book.renameSheet(sheet, name))
                model.sheets[sheet] = name;
            break;
        }
        case 6: {
            const double w = double(in.byte()) / 4;
            const int before = int(book.sheetNames().size());
            book.setColumnWidth(sheet, c, w);
            if (sheet < before && c >= 1 && c <= workbook::kWorkbookMaxColumns)
                model.widths[{sheet, c}] = w;
            break;
        }
        case 7: {
            const bool hide = in.byte() & 1;
            book.setColumnHidden(sheet, c, hide);
            if (sheet < model.sheets.size() && c >= 1 && c <= workbook::kWorkbookMaxColumns) {
                model.hidden[{sheet, c}] = hide;
                if (hide && book.columnWidth(sheet, c) == 0)
                    model.widths[{sheet, c}] = 0;
            }
            break;
        }
        case 8:
            book.setActiveSheet(sheet);
            break;
        default:
            if (saves++ < 3)
                saveAndRead();
            break;
        }
        // The cell just written reads as the model has it.
        if (sheet < model.sheets.size() && r >= 1 && c >= 1) {
            const auto held = model.cells.find({sheet, r, c});
            FUZZ_CHECK(sameCell(book.cell(sheet, r, c), held == model.cells.end() ? WorkbookCell() : held->second));
        }
    }
    compare(book, model);
    saveAndRead();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A broken rule of the engine's data is a finding like a crash.
    workbook::setBrokenRuleReport([](const QString& rule, const char* where) {
        std::fprintf(stderr, "%s: %s\n", where, qPrintable(rule));
        std::abort();
    });
    if (size > 1 && data[0] % 4 == 2) {
        runOperations(data + 1, size - 1, !(data[0] & 4));
        return 0;
    }
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 1 && (data[0] & 1)) {
        static const char* const names[] = {"xl/worksheets/sheet1.xml", "xl/workbook.xml", "xl/styles.xml",
                                            "xl/_rels/workbook.xml.rels"};
        QMap<QString, QByteArray> parts = smallBook();
        if (data[0] & 8) {
            // The shared texts, which the small book has none of: their
            // part and the workbook's relationship to it.
            parts.insert(QStringLiteral("xl/sharedStrings.xml"), bytes.mid(1));
            parts[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
                "</Relationships>",
                "<Relationship Id=\"rIdFuzzTexts\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                "</Relationships>");
        } else {
            parts.insert(QLatin1String(names[(data[0] >> 1) % 4]), bytes.mid(1));
        }
        bytes = zipOf(data[0] & 16 ? withOtherNames(parts) : parts);
    }
    const QString text = QString::fromUtf8(bytes.left(200));
    workbook::workbookFormatNumber(1234.5, text);
    workbook::workbookFormatNumber(-0.25, text, true);
    // Values each side of the bounds a condition is likely to name.
    const workbook::WorkbookFormat format(text);
    for (const double v : {0.0, -1.0, 99.5, 100.0, 46120.0, -1e300, 1e300}) {
        format.number(v, false);
        format.shows(v);
    }
    workbook::workbookTextFormat(QStringLiteral("x"), text);
    workbook::workbookFormatFromLocal(text);
    workbook::workbookFormulaFromR1C1(text, 5, 5);

    workbook::WorkbookError error;
    workbook::Workbook book = workbook::Workbook::fromData(bytes, &error);
    if (!book.isValid()) {
        FUZZ_CHECK(error.number != 0 && !error.description.isEmpty());
        return 0;
    }
    const QStringList names = book.sheetNames();
    FUZZ_CHECK(!names.isEmpty());
    for (int s = 0; s < names.size(); ++s) {
        const workbook::WorkbookRange used = book.usedRange(s);
        if (used.isEmpty())
            continue;
        FUZZ_CHECK(used.firstRow >= 1 && used.lastRow <= workbook::kWorkbookMaxRows);
        FUZZ_CHECK(used.firstColumn >= 1 && used.lastColumn <= workbook::kWorkbookMaxColumns);
        // What is shown is bounded: a cell's text by a cell's letters, a
        // range by its own; past them the text is empty and the error
        // says why.
        workbook::WorkbookError shownError;
        const QString shown = book.rangeText(s, used.firstRow, used.firstColumn,
                                             std::min(used.lastRow, used.firstRow + 40),
                                             std::min(used.lastColumn, used.firstColumn + 20),
                                             Workbook::PercentSign::Shown, &shownError);
        FUZZ_CHECK(shown.size() <= workbook::kWorkbookMostRangeLetters);
        FUZZ_CHECK(!shownError || (shown.isEmpty() && !shownError.description.isEmpty()));
        const QString first = book.displayText(s, used.firstRow, used.firstColumn, &shownError);
        FUZZ_CHECK(first.size() <= workbook::kWorkbookMaxTextLength);
        FUZZ_CHECK(!shownError || first.isEmpty());
    }
    // A shared formula's cells given out, and a sheet's references renamed.
    book.clearContents(0, 1, 2, 4, 4);
    QStringList expected = names;
    if (book.renameSheet(0, QStringLiteral("Prófun 'á' blaði")))
        expected[0] = QStringLiteral("Prófun 'á' blaði");
    const bool wrote = book.setText(0, 1, 1, QStringLiteral("Prófun"));
    book.setNumber(0, 2, 1, 12.5, QStringLiteral("#,##0.0"));
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("afrit.xlsx"));
    if (!book.save(path, &error, true)) {
        FUZZ_CHECK(error.number != 0 && !error.description.isEmpty());
    } else {
        const workbook::Workbook copy = workbook::Workbook::open(path, &error);
        if (!copy.isValid())
            std::fprintf(stderr, "the copy was refused: %s\n", qPrintable(error.description));
        FUZZ_CHECK(copy.isValid());
        FUZZ_CHECK(copy.sheetNames() == expected);
        FUZZ_CHECK(!wrote || copy.cell(0, 1, 1).text == QStringLiteral("Prófun"));
        // Every cell the book holds, the copy holds the same.
        const Cells before = cellsOf(book), after = cellsOf(copy);
        FUZZ_CHECK(before.size() == after.size());
        for (const auto& [at, cell] : before) {
            const auto other = after.find(at);
            FUZZ_CHECK(other != after.end() && sameCell(cell, other->second));
        }
    }
    return 0;
}
