/*
 * Reads and builds zip archives in memory, so that tests can give a workbook reader ordinary
 * books, altered ones and ones that unpack to far more than they weigh. A large part is described
 * as a head, a repeat with a count and a tail, and joins the entries of a newly saved book in a
 * hand-written archive. The run is never expanded: it is walked once to learn its deflate symbols
 * and again to write them, and its check sum is joined from pieces. Other helpers record launch
 * requests or run Python in a child process.
 */
#include "workbookfiles.h"

#include "core/textroutines.h"
#include "workbook/workbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace testing {

ShowingInto::ShowingInto(const QString& folder)
{
    QDir().mkpath(folder);
    core::userSettings()->setValue(kDownloadsKey, folder);
    // The handler captures this object and keeps each request in `launched`, so it must not stay
    // installed longer than the object lives.
    forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
        launched << r;
        return 0;
    });
}

ShowingInto::~ShowingInto()
{
    forms::setLaunchHandler(nullptr);
}

// An archive that cannot be opened gives an empty map. An entry that cannot be opened or read in
// full is left out, so a test sees it as a missing name.
QMap<QString, QByteArray> zipEntries(const QByteArray& data)
{
    QMap<QString, QByteArray> out;
    zip_error_t err;
    zip_error_init(&err);
    // The source reads `data` in place and does not free it (the 0), so the bytes must stay until
    // the archive is discarded.
    zip_source_t* src = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    zip_error_fini(&err);
    if (!za) {
        // A failed open leaves the source with the caller; a successful one hands it to the
        // archive, which frees it with itself.
        if (src)
            zip_source_free(src);
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f)
            continue;
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        // The buffer starts uninitialized, so a short read must not reach the map.
        if (got == zip_int64_t(st.size))
            out.insert(QString::fromUtf8(st.name), bytes);
    }
    zip_discard(za);
    return out;
}

QMap<QString, QByteArray> zipEntries(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? zipEntries(f.readAll()) : QMap<QString, QByteArray>();
}

QByteArray zipBytes(const QMap<QString, QByteArray>& entries)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    // zip_close gives up the archive's hold on the source. This extra reference keeps the written
    // bytes readable afterwards, and the zip_source_free at the end drops it.
    zip_source_keep(out);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // The bytes are not copied here but read when zip_close writes the archive, so `entries`
        // must keep them until then.
        zip_source_t* s = zip_source_buffer(za, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        zip_file_add(za, it.key().toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(za);
    QByteArray bytes;
    if (zip_source_open(out) == 0) {
        // The size is learnt by seeking to the end; the read then needs the position back at the
        // start. If the source does not open, the result is empty.
        zip_source_seek(out, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(out);
        zip_source_seek(out, 0, SEEK_SET);
        bytes.resize(qsizetype(size));
        zip_source_read(out, bytes.data(), zip_uint64_t(size));
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
}

// --- Books past the reader's limits -------------------------------------------

namespace {

void le16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// Low half first: 0x04034b50 goes out as the bytes 50 4b 03 04.
void le32(QByteArray& out, quint32 v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

// The symbols of a run as deflate codes them: its head, its first repeat
// and its tail as literals, the other repeats as copies of the one before.
// `Sink` takes literal(byte) and copy(length, distance).
template <class Sink> void walkRun(const RepeatedPart& part, Sink& sink)
{
    for (const char c : part.head)
        sink.literal(uchar(c));
    const qint64 period = part.repeat.size();
    if (part.times > 0 && period > 0) {
        // Every copy reaches back exactly one period, and deflate cannot reach further than 32768
        // bytes.
        Q_ASSERT(period <= 32768);
        for (const char c : part.repeat)
            sink.literal(uchar(c));
        qint64 rest = period * (part.times - 1);
        qint64 done = period;
        while (rest >= 3) {
            qint64 length = std::min<qint64>(258, rest);
            // A copy covers 3 to 258 bytes, so a remainder of 1 or 2 could not be copied. With 259
            // left, this takes 256 and leaves 3 for the last copy.
            if (rest - length > 0 && rest - length < 3)
                length = rest - 3;
            sink.copy(int(length), int(period));
            rest -= length;
            done += length;
        }
        // Reached with bytes left only when the repeats after the first make 1 or 2 bytes in all,
        // such as a period of 1 taken 2 or 3 times. `done % period` picks the byte at that place
        // in the pattern.
        for (; rest > 0; --rest, ++done)
            sink.literal(uchar(part.repeat.at(done % period)));
    }
    for (const char c : part.tail)
        sink.literal(uchar(c));
}

// Deflate's length and distance symbols (RFC 1951, 3.2.5).
struct Coded {
    int symbol, extra, extraBits;
};

// Takes 3 to 258; a smaller length would run off the front of the table. A length of 100 finds
// base 99 at index 22: symbol 279 with the extra value 1 in 4 bits. 258 has symbol 285 to itself,
// without extra bits.
Coded lengthSymbol(int length)
{
    static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int bits[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length)
        --i;
    return {257 + i, length - base[i], bits[i]};
}

// Takes 1 to 32768. A distance of 91 finds base 65 at index 12: symbol 12 with the extra value 26
// in 5 bits.
Coded distanceSymbol(int distance)
{
    static const int base[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int bits[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    int i = 29;
    while (base[i] > distance)
        --i;
    return {i, distance - base[i], bits[i]};
}

// Which symbols a run uses.
struct SymbolsUsed {
    // Literal bytes and length symbols share one alphabet of 286. The end-of-block symbol 256 is
    // not marked here; RunDeflate adds it itself.
    std::vector<bool> literals = std::vector<bool>(286, false);
    std::vector<bool> distances = std::vector<bool>(30, false);
    void literal(uchar c) { literals[c] = true; }
    void copy(int length, int distance)
    {
        literals[size_t(lengthSymbol(length).symbol)] = true;
        distances[size_t(distanceSymbol(distance).symbol)] = true;
    }
};

// The canonical codes of code lengths (RFC 1951, 3.2.2).
std::vector<quint32> canonicalCodes(const std::vector<int>& lengths)
{
    std::vector<int> count(16, 0);
    for (const int l : lengths)
        if (l)
            ++count[size_t(l)];
    std::vector<quint32> next(16, 0);
    quint32 code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        // Codes of one length are consecutive, and each longer length starts after the shorter
        // ones, shifted by a bit. Lengths 1, 2, 2 give the codes 0, 10, 11. Zero lengths were not
        // counted, so the first code is 0.
        code = (code + quint32(count[size_t(bits - 1)])) << 1;
        next[size_t(bits)] = code;
    }
    std::vector<quint32> codes(lengths.size(), 0);
    for (size_t i = 0; i < lengths.size(); ++i)
        if (lengths[i])
            codes[i] = next[size_t(lengths[i])]++;
    return codes;
}

// A deflate stream of one block with codes made for a run: the copy of 258
// bytes gets a code of one bit, so a run packs about a thousand to one.
// Bits go in from the least significant end, codes most significant bit first.
class RunDeflate {
public:
    // Writes the whole block header, so the symbols must follow in stream order and finish() must
    // come last. `used` has to come from a walk over the same run: a symbol it does not mark may
    // have no code.
    explicit RunDeflate(const SymbolsUsed& used)
    {
        // Literals and lengths: 285 (258 bytes) one bit, the others used
        // (with unused ones to make the code complete) 8 or 9 bits.
        m_literalLengths.assign(286, 0);
        m_literalLengths[285] = 1;
        int others = 0;
        // Symbol 256 counts even though no run marks it, for finish() needs its code.
        for (int s = 0; s < 285; ++s)
            others += used.literals[size_t(s)] || s == 256 ? 1 : 0;
        Q_ASSERT(others <= 256);
        const int bits = others <= 128 ? 8 : 9;
        // The one-bit code of 285 takes half of the code space, which leaves 128 codes of 8 bits
        // or 256 of 9. With 40 symbols in use, 88 unused ones fill the rest. Inflaters such as
        // zlib refuse a literal code with gaps in it.
        int room = 1 << (bits - 1);
        for (int s = 0; s < 285; ++s)
            if (used.literals[size_t(s)] || s == 256) {
                m_literalLengths[size_t(s)] = bits;
                --room;
            }
        for (int s = 0; s < 285 && room > 0; ++s)
            if (!m_literalLengths[size_t(s)]) {
                m_literalLengths[size_t(s)] = bits;
                --room;
            }
        // Distances: the one or two the run uses, one bit each.
        int last = 0;
        for (int d = 0; d < 30; ++d)
            if (used.distances[size_t(d)])
                last = d;
        m_distanceLengths.assign(size_t(last) + 1, 0);
        for (int d = 0; d <= last; ++d)
            if (used.distances[size_t(d)])
                m_distanceLengths[size_t(d)] = 1;
        // A run without copies uses no distance, but the header must still state at least one
        // length, so symbol 0 gets a bit. For other runs this repeats what the loop has set.
        m_distanceLengths[size_t(last)] = 1;
        m_literalCodes = canonicalCodes(m_literalLengths);
        m_distanceCodes = canonicalCodes(m_distanceLengths);

        put(1, 1); // the last block
        put(2, 2); // with codes of its own
        // Deflate stores these counts less their minimum: 286 literal lengths as 29, and the
        // distance lengths less 1.
        put(286 - 257, 5);
        put(quint32(m_distanceLengths.size()) - 1, 5);
        // The code lengths are coded by a code of their own: 0 in one bit,
        // 1 and the literals' length in two. Its lengths go in this order.
        static const int order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
        // One code of one bit and two of two bits fill the space exactly: 1/2 + 1/4 + 1/4. Only
        // the values 0, 1 and `bits` occur in the two lists, so no other length needs a code.
        std::vector<int> lengthCode(19, 0);
        lengthCode[0] = 1;
        lengthCode[1] = 2;
        lengthCode[size_t(bits)] = 2;
        // 18 of the 19 lengths are sent, again less the minimum of 4. The one left off the end is
        // for 15, which is not used.
        put(18 - 4, 4);
        for (const int s : order)
            put(quint32(lengthCode[size_t(s)]), 3);
        const std::vector<quint32> lengthCodes = canonicalCodes(lengthCode);
        // Both lists go out as one sequence, literals first, each length on its own without the
        // symbols that shorten repeats.
        for (const auto* list : {&m_literalLengths, &m_distanceLengths})
            for (const int l : *list)
                code(lengthCodes[size_t(l)], lengthCode[size_t(l)]);
    }
    void literal(uchar c) { symbol(c); }
    void copy(int length, int distance)
    {
        const Coded l = lengthSymbol(length);
        // Deflate fixes this order: length code, its extra bits, distance code, its extra bits. At
        // a distance of 1 a copy of 258 bytes costs two bits; at 91 it costs seven, five of them
        // extra.
        symbol(l.symbol);
        put(quint32(l.extra), l.extraBits);
        const Coded d = distanceSymbol(distance);
        code(m_distanceCodes[size_t(d.symbol)], m_distanceLengths[size_t(d.symbol)]);
        put(quint32(d.extra), d.extraBits);
    }
    QByteArray finish()
    {
        // The end-of-block symbol must be the last one. Bits short of a byte are then written with
        // zeros above them, so this is called once.
        symbol(256);
        if (m_count)
            m_out.append(char(m_bits & 0xFF));
        return m_out;
    }

private:
    void symbol(int s) { code(m_literalCodes[size_t(s)], m_literalLengths[size_t(s)]); }
    void code(quint32 c, int length)
    {
        // put() fills from the low end, while a code must arrive with its high bit first: 110 is
        // handed on as 011. Extra bits and header numbers go straight to put(), unreversed.
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((c >> i) & 1) << (length - 1 - i);
        put(reversed, length);
    }
    void put(quint32 value, int count)
    {
        // `value` must fit in `count` bits, or it would spill into what follows. Fewer than 8 bits
        // wait between calls, so the 64-bit store has ample room. The header's first two calls, 1
        // in one bit and 2 in two, make 101.
        m_bits |= quint64(value) << m_count;
        m_count += count;
        for (; m_count >= 8; m_count -= 8, m_bits >>= 8)
            m_out.append(char(m_bits & 0xFF));
    }
    // Indexed by symbol; a length of 0 means that the symbol has no code.
    std::vector<int> m_literalLengths, m_distanceLengths;
    std::vector<quint32> m_literalCodes, m_distanceCodes;
    QByteArray m_out;
    // The bits not yet written out, the oldest lowest, and how many of them there are.
    quint64 m_bits = 0;
    int m_count = 0;
};

QByteArray deflateRun(const RepeatedPart& part)
{
    // Both walks must produce the same symbols: the first collects what needs a code, the second
    // writes with those codes. Only the packed bytes are held in memory.
    SymbolsUsed used;
    walkRun(part, used);
    RunDeflate z(used);
    walkRun(part, z);
    return z.finish();
}

quint32 crcOf(const QByteArray& bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// The check sum of the run, its repeats joined by doubling.
quint32 crcOfRun(const RepeatedPart& part)
{
    uLong crc = crcOf(part.head);
    uLong repeats = 0, block = crcOf(part.repeat);
    qint64 blockSize = part.repeat.size();
    // `block` is the check sum of 1, 2, 4... repeats, and the set bits of the count choose which
    // to join. For 5 repeats those are the blocks of 1 and 4. Their order does not matter, since
    // all of them are the same pattern. It takes about as many rounds as the count has bits, not
    // one for each repeat.
    for (qint64 n = part.times; n > 0; n >>= 1) {
        if (n & 1)
            repeats = crc32_combine64(repeats, block, blockSize);
        block = crc32_combine64(block, block, blockSize);
        blockSize *= 2;
    }
    crc = crc32_combine64(crc, repeats, part.repeat.size() * part.times);
    return quint32(crc32_combine64(crc, crcOf(part.tail), part.tail.size()));
}

} // namespace

// Plain entries are stored as they are (method 0) and runs deflated (method 8). A run takes the
// place of an entry with its name. A `statedSize` of 0 or more is written as the unpacked size of
// the first run only, in both of its headers, whatever its real size; a negative one leaves the
// true size.
QByteArray zipWithRuns(const QMap<QString, QByteArray>& entries, const QList<RepeatedPart>& runs,
                       qint64 statedSize)
{
    struct Item {
        QByteArray name, data;
        quint32 crc, size;
        quint16 method;
    };
    std::vector<Item> items;
    const auto isRun = [&runs](const QString& name) {
        return std::any_of(runs.begin(), runs.end(),
                           [&name](const RepeatedPart& r) { return r.name == name; });
    };
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (!isRun(it.key()))
            items.push_back(
                {it.key().toUtf8(), it.value(), crcOf(it.value()), quint32(it.value().size()), 0});
    for (const RepeatedPart& part : runs) {
        // The headers written here have 32-bit size fields and no Zip64 record, so a run must stay
        // below 4 GiB.
        Q_ASSERT(part.size() <= 0xFFFFFFFFLL);
        const bool first = &part == &runs.front();
        items.push_back({part.name.toUtf8(), deflateRun(part), crcOfRun(part),
                         quint32(first && statedSize >= 0 ? statedSize : part.size()), 8});
    }
    QByteArray zip, directory;
    for (const Item& i : items) {
        // Taken before the local header is appended, for the directory must point at where that
        // header starts.
        const quint32 offset = quint32(zip.size());
        // The local header and the directory entry share these fields in the same order, so one
        // pass writes both. The directory entry alone has the version it was made by and the block
        // that ends in the offset.
        for (QByteArray* out : {&zip, &directory}) {
            const bool central = out == &directory;
            le32(*out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                le16(*out, 20); // made by
            le16(*out, 20);     // needed
            le16(*out, 0x0800); // the name in UTF-8
            le16(*out, i.method);
            le16(*out, 0);    // time
            le16(*out, 0x21); // 1 January 1980
            le32(*out, i.crc);
            le32(*out, quint32(i.data.size()));
            le32(*out, i.size);
            le16(*out, quint32(i.name.size()));
            le16(*out, 0); // no extra field
            if (central) {
                le16(*out, 0); // no comment
                le16(*out, 0); // disk
                le16(*out, 0); // internal attributes
                le32(*out, 0); // external attributes
                le32(*out, offset);
            }
            out->append(i.name);
        }
        // Data follows the local header only. The directory grows on its own and goes in after the
        // last item.
        zip.append(i.data);
    }
    // The closing record needs the place where the directory starts, so it is noted before the
    // directory is appended. The number of items is written twice: for this disk and for the whole
    // archive.
    const quint32 at = quint32(zip.size());
    zip.append(directory);
    le32(zip, 0x06054b50);
    le16(zip, 0);
    le16(zip, 0);
    le16(zip, quint32(items.size()));
    le16(zip, quint32(items.size()));
    le32(zip, quint32(directory.size()));
    le32(zip, at);
    le16(zip, 0);
    return zip;
}

// The book goes through a real file because it is saved by path. The folder is removed on return,
// while the map keeps its own bytes. A file that cannot be read gives an empty map.
QMap<QString, QByteArray> newBookEntries()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ny.xlsx"));
    workbook::Workbook::create().save(path, nullptr);
    return zipEntries(path);
}

namespace {

const QByteArray kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<sheetData>";
const QByteArray kSheetTail = "</sheetData></worksheet>";

} // namespace

// Cells come in whole rows, so the count is rounded down to a multiple of 20: 50 cells become 2
// rows with 40. A row is 91 bytes of XML. The run replaces the first sheet of the new book.
QByteArray cellsBomb(qint64 cells, qint64 statedSize)
{
    // Rows of 20 empty cells, for a row holds at most 16,384.
    const QByteArray row = "<row>" + QByteArray("<c/>").repeated(20) + "</row>";
    return zipWithRuns(
        newBookEntries(),
        {{QStringLiteral("xl/worksheets/sheet1.xml"), kSheetHead, row, cells / 20, kSheetTail}}, statedSize);
}

namespace {

// A new book whose cell A1 shows the first of the shared texts.
QMap<QString, QByteArray> withSharedTexts()
{
    QMap<QString, QByteArray> entries = newBookEntries();
    QByteArray& rels = entries[QStringLiteral("xl/_rels/workbook.xml.rels")];
    // The last "</" begins the closing tag of the root, so the new relationship becomes its last
    // child.
    rels.insert(rels.lastIndexOf("</"),
                "<Relationship Id=\"rIdTexts\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
    // The value 0 of a cell of type "s" is an index into the shared texts. That part is not made
    // here: the callers add it as a run.
    entries[QStringLiteral("xl/worksheets/sheet1.xml")] =
        kSheetHead + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + kSheetTail;
    return entries;
}

const QByteArray kSharedHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://"
                               "schemas.openxmlformats.org/spreadsheetml/2006/main\">";

} // namespace

// One shared text of the given length, which cell A1 refers to: the size lies in a single string.
QByteArray sharedTextBomb(qint64 characters)
{
    return zipWithRuns(withSharedTexts(), {{QStringLiteral("xl/sharedStrings.xml"), kSharedHead + "<si><t>",
                                            "x", characters, "</t></si></sst>"}});
}

// Many shared texts of one character each, so the number of strings grows, not their length. An
// item is 17 bytes of XML, which makes 17 MB for a million. The cell refers to the first one only.
QByteArray sharedTextsBomb(qint64 texts)
{
    return zipWithRuns(withSharedTexts(), {{QStringLiteral("xl/sharedStrings.xml"), kSharedHead,
                                            "<si><t>x</t></si>", texts, "</sst>"}});
}

// Spreads the size over several parts, each a run of `bytes` characters, so the total is `parts`
// times `bytes`. Three parts are named fylling1.bin to fylling3.bin, and no relationship to them
// is added.
QByteArray partsBomb(int parts, qint64 bytes)
{
    QList<RepeatedPart> runs;
    for (int i = 1; i <= parts; ++i)
        runs.append(
            {QStringLiteral("xl/media/fylling%1.bin").arg(i), QByteArray(), "x", bytes, QByteArray()});
    return zipWithRuns(newBookEntries(), runs);
}

// The text stands in the cell itself as an inline string, so the length falls on the sheet and no
// shared texts are needed.
QByteArray longCellBomb(qint64 characters)
{
    return zipWithRuns(newBookEntries(), {{QStringLiteral("xl/worksheets/sheet1.xml"),
                                           kSheetHead + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>",
                                           "x", characters, "</t></is></c></row>" + kSheetTail}});
}

// Works on its own copy of the part; a `fault` that matches no branch returns it unchanged.
QByteArray hostilePart(QByteArray part, const QString& fault)
{
    const qsizetype root = part.indexOf('<', part.startsWith("<?") ? part.indexOf("?>") + 2 : 0);
    if (fault == QLatin1String("declaration")) {
        part.insert(root, "<!DOCTYPE x [<!ENTITY a \"" + QByteArray(4096, 'a') + "\">]>");
        // Each "Melavegur" becomes 10,000 references to an entity of 4,096 characters: 30,000
        // bytes that would expand to 40,960,000. A part without that word gets the declaration
        // alone.
        part.replace("Melavegur", QByteArray("&a;").repeated(10000));
    } else if (fault == QLatin1String("attributes")) {
        QByteArray attributes;
        for (int i = 1; i <= 64; ++i)
            attributes += " k" + QByteArray::number(i) + "=\"\"";
        qsizetype name = root + 1;
        // Finds the end of the root's name, so that the attributes go in before any it already
        // has. They bring their own leading spaces, and the numbers keep their names distinct.
        while (name < part.size() && !QByteArrayView(" />").contains(part.at(name)))
            ++name;
        part.insert(name, attributes);
    } else if (fault == QLatin1String("nesting")) {
        // The elements go inside the root, before its closing tag. Each one opened is closed
        // again, so the depth of 100,000 is the only thing unusual about them.
        part.insert(part.lastIndexOf("</"),
                    QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000));
    } else if (fault == QLatin1String("encoding")) {
        part.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
        part.insert(root, "<!-- \xDE\xF3rsgata -->");
    }
    return part;
}

void renamePart(QMap<QString, QByteArray>& entries, const QString& part, const QString& name)
{
    // `part` must be in the map: taking a missing one would leave an empty part under the new
    // name.
    entries[name] = entries.take(part);
    // A target is the part's whole name after a "/", or its name from the
    // folder of the part whose relationships they are.
    const auto folder = [](const QString& p) { return p.left(p.lastIndexOf(u'/') + 1); };
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!it.key().endsWith(QLatin1String(".rels")))
            continue;
        // For "xl/_rels/workbook.xml.rels" this gives "xl/", and for "_rels/.rels" the empty root
        // folder.
        const QString from = folder(it.key().section(QStringLiteral("_rels/"), 0, 0));
        // The quotes are part of the match, so a longer name that merely contains this one is left
        // alone.
        it.value().replace("\"/" + part.toUtf8() + '"', "\"/" + name.toUtf8() + '"');
        // From "xl/", the part "xl/worksheets/sheet1.xml" is written "worksheets/sheet1.xml". This
        // form is replaced only when the new name lies under the same folder too.
        if (part.startsWith(from) && name.startsWith(from))
            it.value().replace('"' + part.mid(from.size()).toUtf8() + '"',
                               '"' + name.mid(from.size()).toUtf8() + '"');
    }
    const auto relsOf = [&folder](const QString& p) {
        return folder(p) + QStringLiteral("_rels/") + p.mid(folder(p).size()) + QStringLiteral(".rels");
    };
    // A part's own relationships are found by its name, so they must move with it: those of
    // "xl/worksheets/sheet1.xml" are in "xl/worksheets/_rels/sheet1.xml.rels".
    if (entries.contains(relsOf(part)))
        entries[relsOf(name)] = entries.take(relsOf(part));
}

bool hasOpenpyxl()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    // An interpreter that does not start makes the wait fail, so it counts as no openpyxl, as does
    // an import that takes over 30 seconds.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A null result means failure: not started, not done within 60 seconds, crashed or a non-zero exit
// code. Only then is `error` written, with what the script sent to standard error; it may be null.
// The script finds `arguments` from sys.argv[1] on.
QByteArray runPython(const QString& script, const QStringList& arguments, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return QByteArray();
    }
    const QByteArray out = p.readAllStandardOutput();
    // A script that succeeds without output must not look like a failure, so a null array becomes
    // an empty one that is not null.
    return out.isNull() ? QByteArray("") : out;
}

// The script's text is passed with -c rather than its path, so it has no __file__ to find its
// neighbours by. A file that cannot be opened gives the same null result as a failed run.
QByteArray runPythonFile(const QString& name, const QStringList& arguments, QString* error)
{
    QFile f(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/tests/support/workbooks/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("no script ") + name;
        return QByteArray();
    }
    return runPython(QString::fromUtf8(f.readAll()), arguments, error);
}

} // namespace testing
