/*
 * Turns the raw bytes of a reply row into text or a byte view, finds where its fields end, and
 * picks the routine that does so. The four decoding functions at the end ask `rowPath()` on each
 * call and pass their arguments on unchanged, so a switch of path takes effect with the next row.
 * A forced path wins over the environment setting, which is read at the first such question and
 * then kept. The plain routines measure the row first, then handle its bytes, and look for
 * delimiters in a separate walk.
 */
#include "core/rowdecoding.h"
#include "core/rowdecodingpaths.h"

#include "connector/codepage.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace core {

namespace rowpaths {

const std::array<char16_t, 32>& highCharacters()
{
    // Taken once from the connector's own conversion.
    static const std::array<char16_t, 32> table = [] {
        char bytes[32];
        for (int i = 0; i < 32; ++i)
            bytes[i] = char(0x80 + i);
        // All 32 bytes are converted in one call, and the table relies on getting one UTF-16 unit
        // back for each, in order.
        const QString s = connector::fromCodePage(bytes, 32);
        std::array<char16_t, 32> t{};
        for (int i = 0; i < 32; ++i)
            t[size_t(i)] = s.at(i).unicode();
        return t;
    }();
    return table;
}

namespace {

// The bytes before the first NUL, `limit` at the most.
qsizetype rowSize(const uchar* in, qsizetype limit)
{
    qsizetype size = 0;
    // The limit is tested before the byte is read, so a row without a NUL never causes a read at
    // `in[limit]`.
    while (size < limit && in[size] != 0)
        ++size;
    return size;
}

} // namespace

// The reference the other paths are held to: each step on its own, a byte
// at a time.
void plainText(QString& out, const char* bytes, qsizetype limit, FieldEnds* ends, char16_t delimiter)
{
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    const qsizetype size = rowSize(in, limit);
    out.resize(size);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        p[i] = character(in[i]);
    // Places found in the bytes serve for the text too, because each byte became exactly one
    // character.
    if (ends)
        plainByteEnds(bytes, size, char(delimiter), *ends);
}

void plainBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter,
                bool& plain)
{
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    const auto d = uchar(delimiter);
    const qsizetype size = rowSize(in, limit);
    plain = true;
    bool blankAtEdge = false;
    for (qsizetype i = 0; i < size; ++i) {
        // The mask keeps the top three bits, which are 100 only for 0x80-0x9F: 0x96 gives 0x80 and
        // clears `plain`, while 0xE9 gives 0xE0 and leaves it. An empty row stays plain.
        plain = plain && (in[i] & 0xE0) != 0x80;
        // A field's first or last byte: next to the row's start or end, or
        // to a delimiter.
        const bool edge = i == 0 || in[i - 1] == d || i == size - 1 || in[i + 1] == d;
        // With `;` as delimiter, "a; b" sets this at its blank, which follows a delimiter, but "a
        // b" does not.
        blankAtEdge = blankAtEdge || (in[i] == ' ' && edge);
    }
    out.data = bytes;
    out.size = size;
    out.blankAtEdge = blankAtEdge;
    if (ends)
        plainByteEnds(bytes, size, delimiter, *ends);
}

// "a;;b" gives 1, 2, 4 and "a;" gives 1, 2: a field starts one past the previous end, so equal
// neighbours mean an empty field.
void plainTextEnds(QStringView text, char16_t delimiter, FieldEnds& ends)
{
    ends.clear();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() == delimiter)
            ends.append(i);
    if (!text.isEmpty())
        ends.append(text.size());
}

void plainByteEnds(const char* bytes, qsizetype size, char delimiter, FieldEnds& ends)
{
    ends.clear();
    for (qsizetype i = 0; i < size; ++i)
        if (bytes[i] == delimiter)
            ends.append(i);
    if (size > 0)
        ends.append(size);
}

} // namespace rowpaths

namespace {

const std::vector<RowPath>& availablePaths()
{
    static const std::vector<RowPath> paths = [] {
        // The order matters: `chosenPath()` takes the last entry as its default, so a path added
        // at the end becomes the default.
        std::vector<RowPath> all{RowPath::Plain};
#if defined(KORVALE_ROW_BLOCKS)
        all.push_back(RowPath::Blocks16);
#endif
        return all;
    }();
    return paths;
}

bool available(RowPath path)
{
    for (const RowPath p : availablePaths())
        if (p == path)
            return true;
    return false;
}

// The path the setting names, when it names one this build has; else the
// block path where there is one.
RowPath chosenPath()
{
    const QByteArray setting = qgetenv("KORVALE_ROW_PATH").trimmed();
    for (const RowPath p : availablePaths())
        if (setting == rowPathName(p))
            return p;
    if (!setting.isEmpty())
        qWarning("KORVALE_ROW_PATH=%s is no row path of this build: the default is used",
                 setting.constData());
    return availablePaths().back();
}

std::optional<RowPath> g_forced;

} // namespace

std::span<const RowPath> rowPaths()
{
    return availablePaths();
}

RowPath rowPath()
{
    static const RowPath chosen = chosenPath();
    return g_forced ? *g_forced : chosen;
}

const char* rowPathName(RowPath path)
{
    switch (path) {
    case RowPath::Plain:
        return "plain";
    case RowPath::Blocks16:
        return "16";
    }
    return "?";
}

bool forceRowPath(std::optional<RowPath> path)
{
    // nullopt skips the check, as lifting the force is possible in every build.
    if (path && !available(*path))
        return false;
    g_forced = path;
    return true;
}

// `m_before` is declared before `m_forced` and so is initialised first; the other way round it
// would save the path just forced.
ForcedRowPath::ForcedRowPath(RowPath path) : m_before(g_forced), m_forced(forceRowPath(path)) {}

ForcedRowPath::~ForcedRowPath()
{
    // If forcing failed, this puts back the value still in place. Nested objects must end in
    // reverse order for the outermost value to return.
    g_forced = m_before;
}

void rowFromCodePage(QString& out, const char* bytes, qsizetype limit, FieldEnds* ends, char16_t delimiter)
{
    switch (rowPath()) {
#if defined(KORVALE_ROW_BLOCKS)
    case RowPath::Blocks16:
        rowpaths::blockText(out, bytes, limit, ends, delimiter);
        return;
#endif
    default:
        rowpaths::plainText(out, bytes, limit, ends, delimiter);
    }
}

void rowBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter, bool& plain)
{
    switch (rowPath()) {
#if defined(KORVALE_ROW_BLOCKS)
    case RowPath::Blocks16:
        rowpaths::blockBytes(out, bytes, limit, ends, delimiter, plain);
        return;
#endif
    default:
        rowpaths::plainBytes(out, bytes, limit, ends, delimiter, plain);
    }
}

void textFieldEnds(QStringView text, char16_t delimiter, FieldEnds& ends)
{
#if defined(KORVALE_ROW_BLOCKS)
    if (rowPath() != RowPath::Plain) {
        rowpaths::blockTextEnds(text, delimiter, ends);
        return;
    }
#endif
    rowpaths::plainTextEnds(text, delimiter, ends);
}

void byteFieldEnds(const char* bytes, qsizetype size, char delimiter, FieldEnds& ends)
{
#if defined(KORVALE_ROW_BLOCKS)
    if (rowPath() != RowPath::Plain) {
        rowpaths::blockByteEnds(bytes, size, delimiter, ends);
        return;
    }
#endif
    rowpaths::plainByteEnds(bytes, size, delimiter, ends);
}

} // namespace core
