// The workbook reader on any bytes: a book it accepts can be read cell by
// cell, cleared in part, have its first sheet renamed and be written again,
// and the copy reads back with the same sheets and the cell written into it;
// the format and notation routines on any text. An input whose first byte
// is odd is one XML part of a small book (the sheet, the workbook, the
// styles or the workbook's relationships), zipped here, so the fuzzer
// reaches the part readers past the zip's check sums.

#include "fuzzcheck.h"
#include "workbook/workbook.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 1 && (data[0] & 1)) {
        static const char* const names[] = {"xl/worksheets/sheet1.xml", "xl/workbook.xml", "xl/styles.xml",
                                            "xl/_rels/workbook.xml.rels"};
        QMap<QString, QByteArray> parts = smallBook();
        parts.insert(QLatin1String(names[(data[0] >> 1) % 4]), bytes.mid(1));
        bytes = zipOf(parts);
    }
    const QString text = QString::fromUtf8(bytes.left(200));
    workbook::workbookFormatNumber(1234.5, text);
    workbook::workbookFormatNumber(-0.25, text, true);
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
        book.rangeText(s, used.firstRow, used.firstColumn, std::min(used.lastRow, used.firstRow + 40),
                       std::min(used.lastColumn, used.firstColumn + 20));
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
    if (book.save(path, &error, true)) {
        const workbook::Workbook copy = workbook::Workbook::open(path, &error);
        FUZZ_CHECK(copy.isValid());
        FUZZ_CHECK(copy.sheetNames() == expected);
        FUZZ_CHECK(!wrote || copy.cell(0, 1, 1).text == QStringLiteral("Prófun"));
    }
    return 0;
}
