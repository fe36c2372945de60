#include "core/request.h"
#include "core/messages.h"

#include "connector/codepage.h"
#include "connector/profile.h"
#include "connector/connector.h"
#include "core/check.h"
#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/replycodes.h"
#include "core/requests.h"
#include "core/rowtext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Thirty-two bytes at a time where the processor has the instructions for
// it, chosen when the program runs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KORVALE_WIDE_ROWS 1
#include <immintrin.h>
#endif

namespace core {

int gTengingarNumer = 0;
int gRadafjoldi = 40;
bool gbRakning = false;
int gAdgerdarleysisMinutur = 0;
int gLesStada = 0;
int gRadateljari = 0;
int gHeitaRod = 0;
int gVidhengiUppruni = 0;

namespace {

constexpr qint64 TraceLimit = 26800;

// The login request carries the password as its second field; it never
// reaches the trace file or the status panel in clear. Everything between the
// user name and the closing ";" is masked, so a password holding a ";" does
// not leak either, and the mask does not tell the password's length.
QString shownText(int beidni, const QString& texti)
{
    if (beidni != SkraInnNotanda)
        return texti;
    const qsizetype first = texti.indexOf(';');
    if (first < 0)
        return texti;
    const qsizetype last = texti.lastIndexOf(';');
    const QString end = last > first ? texti.mid(last) : QString();
    return texti.left(first + 1) + QStringLiteral("*****") + end;
}

// Piece n (from 1) of `row` split at `delimiter`, without building the
// whole list.
QStringView piece(QStringView row, int n, QStringView delimiter)
{
    if (n < 1 || row.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return n == 1 ? row : QStringView();
    qsizetype start = 0;
    if (delimiter.size() == 1) {
        // Every delimiter the callers pass is one character. A plain loop
        // over the row beats the library's search call on rows this short,
        // and this runs for every field of every reply row.
        const char16_t d = delimiter.front().unicode();
        const char16_t* p = row.utf16();
        const qsizetype size = row.size();
        qsizetype i = 0;
        for (int field = 1; field < n; ++field) {
            while (i < size && p[i] != d)
                ++i;
            if (i == size)
                return {};
            start = ++i;
        }
        while (i < size && p[i] != d)
            ++i;
        return row.sliced(start, i - start);
    }
    for (int i = 1; i < n; ++i) {
        const qsizetype at = row.indexOf(delimiter, start);
        if (at < 0)
            return {};
        start = at + delimiter.size();
    }
    const qsizetype end = row.indexOf(delimiter, start);
    return end < 0 ? row.sliced(start) : row.sliced(start, end - start);
}

// The characters of the code page's bytes 0x80-0x9F, taken once from the
// connector's own conversion.
const std::array<QChar, 32>& highCharacters()
{
    static const std::array<QChar, 32> table = [] {
        char bytes[32];
        for (int i = 0; i < 32; ++i)
            bytes[i] = char(0x80 + i);
        const QString s = connector::fromCodePage(bytes, 32);
        std::array<QChar, 32> t{};
        for (int i = 0; i < 32; ++i)
            t[size_t(i)] = s.at(i);
        return t;
    }();
    return table;
}

// One byte of a row as its character; false at a NUL, which ends the row.
inline bool widenOne(char16_t& to, uchar b, const std::array<QChar, 32>*& table)
{
    if (b == 0)
        return false;
    if ((b & 0xE0) == 0x80) {
        if (!table)
            table = &highCharacters();
        to = (*table)[b - 0x80].unicode();
    } else {
        to = b;
    }
    return true;
}

QStringList g_osnertPieces;

// Notes the places the bits of `mask` stand for, from `at` on, as field ends.
inline void noteEnds(qsizetype* e, qsizetype& found, qsizetype at, unsigned mask)
{
    for (; mask; mask &= mask - 1)
        e[found++] = at + std::countr_zero(mask);
}

// Whether a field of a row begins or ends with a blank, found block by
// block from the blanks' and the delimiters' bits: a blank next to a
// delimiter, or at the row's start (or its end, which the row's last byte
// tells). The row's start counts as a delimiter before its first byte.
struct BlankEdges {
    bool found = false;
    quint32 delimiterLast = 1; // the last byte before the block is a delimiter (or the row's start)
    quint32 blankLast = 0;     // it is a blank
    // The `width` bytes after those added before.
    void add(quint32 blanks, quint32 delimiters, int width)
    {
        found = found || ((blanks & ((delimiters << 1) | delimiterLast)) |
                          (delimiters & ((blanks << 1) | blankLast))) != 0;
        delimiterLast = (delimiters >> (width - 1)) & 1;
        blankLast = (blanks >> (width - 1)) & 1;
    }
    // A block that overlaps the bytes before it: its own bits tell every pair.
    void addOverlapping(quint32 blanks, quint32 delimiters)
    {
        found = found || ((blanks & (delimiters << 1)) | (delimiters & (blanks << 1))) != 0;
    }
};

#if defined(__SSE2__)
// Which of sixteen bytes of a row are a NUL, one of the code page's own
// (0x80-0x9F), the delimiter or a blank: one bit a byte.
struct ByteKinds {
    explicit ByteKinds(uchar d) : pattern(_mm_set1_epi8(char(d))) {}
    unsigned nul(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))); }
    unsigned codePage(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, firstPlain))); }
    unsigned delimiters(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pattern))); }
    unsigned blanks(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank))); }

    const __m128i zero = _mm_setzero_si128();
    // Read as signed, the bytes 0x80-0x9F are the ones below 0xA0 (-96).
    const __m128i firstPlain = _mm_set1_epi8(char(0xA0));
    const __m128i pattern;
    const __m128i blank = _mm_set1_epi8(' ');
};
#endif

#if defined(KORVALE_WIDE_ROWS)
bool haveWideRows()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// One block of 32 bytes at `at`: false, with nothing written, when it holds a
// NUL or a byte 0x80-0x9F. The places of `d` are noted into `e` (when given)
// but for the block's first `skip` bytes, noted already.
__attribute__((target("avx2"))) inline bool widenWideBlock(char16_t* p, const uchar* in, qsizetype at,
                                                           unsigned skip, qsizetype* e, qsizetype& found,
                                                           uchar d)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + at));
    // Read as signed, the bytes 0x80-0x9F are the ones below 0xA0 (-96).
    const __m256i stop = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()),
                                         _mm256_cmpgt_epi8(_mm256_set1_epi8(char(0xA0)), v));
    if (!_mm256_testz_si256(stop, stop))
        return false;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + at), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + at + 16),
                        _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
    if (e)
        noteEnds(e, found, at,
                 unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(char(d))))) >>
                     skip << skip);
    return true;
}

// Widens blocks of 32 bytes from the row's start and stops before the first
// that holds a NUL or a byte 0x80-0x9F. The row's last bytes are done as its
// last whole block. Returns where it stopped: `limit` when the whole row is
// done.
__attribute__((target("avx2"))) qsizetype widenWideBlocks(char16_t* p, const uchar* in, qsizetype limit,
                                                          qsizetype* e, qsizetype& found, uchar d)
{
    // The count is kept here while the blocks are done: kept where the
    // caller's reference points, it would be read again after every end
    // noted, as a store to `e` might have changed it.
    qsizetype n = found;
    qsizetype i = 0;
    for (; i + 32 <= limit; i += 32)
        if (!widenWideBlock(p, in, i, 0, e, n, d)) {
            found = n;
            return i;
        }
    if (i < limit && widenWideBlock(p, in, limit - 32, unsigned(i - (limit - 32)), e, n, d))
        i = limit;
    found = n;
    return i;
}
#endif

} // namespace

// Most bytes stand for the character of the same number; the code page's own
// are the bytes 0x80-0x9F. Sixteen bytes are checked, widened and searched
// for the delimiter at a time while none of them is a NUL or one of those; a
// block that holds one goes byte by byte. A reader loop allocates nothing
// per row unless the caller keeps the previous row.
void rowFromCodePage(QString& out, const char* bytes, qsizetype limit, FieldEnds* ends, char16_t delimiter)
{
    if (out.size() != limit)
        out.resize(limit);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    const std::array<QChar, 32>* table = nullptr;
    // Room for a delimiter at every place and the row's end, so that noting
    // one is a plain store.
    qsizetype* e = nullptr;
    qsizetype found = 0;
    if (ends) {
        ends->resize(limit + 1);
        e = ends->data();
    }
    const uchar d = uchar(delimiter);
    // The row ends at `size` (a NUL, or the limit).
    const auto finish = [&](qsizetype size) {
        if (size != limit)
            out.resize(size);
        if (ends) {
            if (size > 0)
                e[found++] = size;
            ends->resize(found);
        }
    };
    // One byte; false at a NUL.
    const auto one = [&](qsizetype at) {
        if (!widenOne(p[at], in[at], table))
            return false;
        if (e && in[at] == d)
            e[found++] = at;
        return true;
    };
    qsizetype i = 0;
#if defined(KORVALE_WIDE_ROWS)
    if (limit >= 32 && haveWideRows()) {
        // Through a count of its own, so that `found` stays in a register.
        qsizetype noted = 0;
        i = widenWideBlocks(p, in, limit, e, noted, d);
        found = noted;
    }
#endif
#if defined(__SSE2__)
    const ByteKinds kinds(d);
    // The delimiters of a block are noted from its bytes: a byte that is
    // widened here stands for itself. `skip` leaves out the block's first
    // bytes, noted already.
    const auto plainBlock = [&](qsizetype at, unsigned skip) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        if ((kinds.nul(v) | kinds.codePage(v)) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at), _mm_unpacklo_epi8(v, kinds.zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at + 8), _mm_unpackhi_epi8(v, kinds.zero));
        if (e)
            noteEnds(e, found, at, kinds.delimiters(v) >> skip << skip);
        return true;
    };
    while (i + 16 <= limit) {
        if (plainBlock(i, 0)) {
            i += 16;
            continue;
        }
        for (const qsizetype end = i + 16; i < end; ++i)
            if (!one(i)) {
                finish(i);
                return;
            }
    }
    // The last few bytes as the last whole block of the row, overlapping
    // what is done already (those bytes widen to what they widened to).
    if (i < limit && limit >= 16 && plainBlock(limit - 16, unsigned(i - (limit - 16)))) {
        finish(limit);
        return;
    }
#endif
    for (; i < limit; ++i)
        if (!one(i)) {
            finish(i);
            return;
        }
    finish(limit);
}

QByteArray RowBytes::toByteArray() const
{
    return QByteArray(data, size);
}

#if defined(KORVALE_WIDE_ROWS)
namespace {

// A whole row of at least 32 bytes, 32 at a time, its last bytes as its last
// whole block: what rowBytes does, with everything it keeps in registers
// until the row is done. False, with nothing given out, at a row that holds
// a NUL, which the general way cuts there.
__attribute__((target("avx2"))) bool rowBytesWide(RowBytes& out, const uchar* in, qsizetype limit, FieldEnds* ends,
                                                  uchar d, bool& plain)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i firstPlain = _mm256_set1_epi8(char(0xA0));
    const __m256i pattern = _mm256_set1_epi8(char(d));
    const __m256i blank = _mm256_set1_epi8(' ');
    qsizetype* e = nullptr;
    if (ends) {
        ends->resize(limit + 1);
        e = ends->data();
    }
    qsizetype found = 0;
    __m256i codePage = zero;
    BlankEdges edges; // a local of its own, kept in registers
    qsizetype at = 0;
    unsigned skip = 0;
    for (;;) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + at));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero)) != 0)
            return false;
        // Read as signed, the bytes 0x80-0x9F are the ones below 0xA0 (-96).
        codePage = _mm256_or_si256(codePage, _mm256_cmpgt_epi8(firstPlain, v));
        const auto delimiters = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, pattern)));
        const auto blanks = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, blank)));
        if (skip == 0)
            edges.add(blanks, delimiters, 32);
        else
            edges.addOverlapping(blanks, delimiters);
        if (e)
            noteEnds(e, found, at, delimiters >> skip << skip);
        const qsizetype next = at + 32;
        if (next >= limit)
            break;
        if (next + 32 <= limit) {
            at = next;
        } else {
            at = limit - 32;
            skip = unsigned(next - at);
        }
    }
    out.data = reinterpret_cast<const char*>(in);
    out.size = limit;
    out.blankAtEdge = edges.found || in[limit - 1] == ' ';
    if (ends) {
        e[found++] = limit;
        ends->resize(found);
    }
    plain = _mm256_testz_si256(codePage, codePage) != 0;
    return true;
}

} // namespace
#endif

// The bytes are checked for a NUL and for the code page's own bytes and
// searched for the delimiter in one pass, thirty-two or sixteen at a time,
// where the reader holds them: a fill copies them once, into its own rows.
void rowBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter, bool& plain)
{
    const auto* in = reinterpret_cast<const uchar*>(bytes);
#if defined(KORVALE_WIDE_ROWS)
    if (limit >= 32 && haveWideRows() && rowBytesWide(out, in, limit, ends, uchar(delimiter), plain))
        return;
#endif
    qsizetype* e = nullptr;
    qsizetype found = 0;
    if (ends) {
        ends->resize(limit + 1);
        e = ends->data();
    }
    bool high = false;
    BlankEdges blanks;
    const auto finish = [&](qsizetype size) {
        out.data = bytes;
        out.size = size;
        out.blankAtEdge = blanks.found || (size > 0 && in[size - 1] == ' ');
        if (ends) {
            if (size > 0)
                e[found++] = size;
            ends->resize(found);
        }
        plain = !high;
    };
    const auto d = uchar(delimiter);
    qsizetype i = 0;
#if defined(__SSE2__)
    const ByteKinds kinds(d);
    // One block at `at` but its first `skip` bytes, done already; false when
    // the row ends at a NUL in it (then done up to there).
    const auto block = [&](qsizetype at, unsigned skip) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const unsigned nul = kinds.nul(v) >> skip << skip;
        // Only the bytes before the first NUL count.
        const unsigned before = nul ? (1u << std::countr_zero(nul)) - 1 : 0xffffu;
        const unsigned keep = before >> skip << skip;
        high = high || (kinds.codePage(v) & keep) != 0;
        const unsigned delimiters = kinds.delimiters(v);
        if (skip == 0)
            blanks.add(kinds.blanks(v) & before, delimiters & before, 16);
        else
            blanks.addOverlapping(kinds.blanks(v) & before, delimiters & before);
        if (e)
            noteEnds(e, found, at, delimiters & keep);
        if (nul) {
            finish(at + std::countr_zero(nul));
            return false;
        }
        return true;
    };
    for (; i + 16 <= limit; i += 16)
        if (!block(i, 0))
            return;
    // The last few bytes as the last whole block of the row.
    if (i < limit && limit >= 16) {
        if (block(limit - 16, unsigned(i - (limit - 16))))
            finish(limit);
        return;
    }
#endif
    for (; i < limit; ++i) {
        const uchar b = in[i];
        if (b == 0) {
            finish(i);
            return;
        }
        high = high || (b & 0xE0) == 0x80;
        blanks.add(b == ' ' ? 1 : 0, b == d ? 1 : 0, 1);
        if (e && b == d)
            e[found++] = i;
    }
    finish(limit);
}

namespace {

int sendToConnector(int beidni, const QString& texti, int radafjoldi)
{
    const QByteArray bytes = connector::toCodePage(texti);
    char record[connector::StatusRecordSize];
    gBeidniStada.toRecord(record);
    const int16_t result = connector::beidniFR(int16_t(gTengingarNumer), beidni, bytes.constData(),
                                               int32_t(bytes.size()), radafjoldi, record);
    gBeidniStada.fromRecord(record);
    return result;
}

} // namespace

int beidniBeint(int beidni, const QString& textiSkrifad, int radafjoldi)
{
    const QString texti = wireText(textiSkrifad);
    // The last guard before the code page: a character it cannot carry
    // would reach the server as "?".
    if (refuseUncarried(texti))
        return RequestNotSent;
    return sendToConnector(beidni, texti, radafjoldi);
}

// What KallaABeidni returns for a text it does not send.
constexpr int RefusedRequest = -1;

namespace {
// The EiginVilluskil alive.
int g_eiginVilluskil = 0;
} // namespace

EiginVilluskil::EiginVilluskil(bool virk) : m_virk(virk)
{
    if (m_virk)
        ++g_eiginVilluskil;
}

EiginVilluskil::~EiginVilluskil()
{
    if (m_virk)
        --g_eiginVilluskil;
}

int KallaABeidni(int beidni, const QString& textiSkrifad, int radafjoldi)
{
    // A decomposed letter goes as the one letter, in the text shown and sent.
    const QString texti = wireText(textiSkrifad);
    // argText refused a field of this text (and said so): nothing is sent.
    if (isRefusedRequestText(texti))
        return RefusedRequest;
    // Nor is a text the code page cannot carry (the user is told which
    // character): the server would read "?" in its place.
    if (refuseUncarried(texti))
        return RefusedRequest;
    clearStatusForRequest();
    // Trace texts are built only with tracing on: this runs for every request.
    const bool tracing = gbRakning;
    const QString shown = tracing ? shownText(beidni, texti) : QString();
    if (tracing)
        SkrifaLogg(QStringLiteral("Kalla á beiðni ") + QString::number(beidni) + QStringLiteral(" gögn ") +
                   shown);
    gAdgerdarleysisMinutur = 0;
    MainWindowLink& link = mainWindowLink();
    link.setIdleTimerEnabled(false);

    const int result = sendToConnector(beidni, texti, radafjoldi);

    if (tracing)
        SkrifaLogg(QStringLiteral("komið aftur ") + QString::fromLatin1(gBeidniStada.Villukodi) +
                   QStringLiteral("  ") + QString::fromLatin1(gBeidniStada.Stada));
    link.setIdleTimerEnabled(true);
    if (tracing)
        SetjaSkilabod(QString::number(beidni) + ':' + shown);

    const int code = gBeidniStada.errorCode();
    if (code == 0) {
        if (result > 0)
            return leadingNumber(gBeidniStada.Stada);
        // The call failed and the server gave no error code: the connection
        // cannot be trusted any more, so the program ends, but it says why
        // first, in the box and in the trace.
        QString texti = QStringLiteral("Samband við miðlara rofnaði.\n") + SaekjaBod();
        if (hasUnsavedEdits())
            texti += QStringLiteral("\nÓvistaðar breytingar glatast.");
        SkrifaLogg(QString(texti).replace('\n', ' ') + ' ');
        message(texti, 16);
        endProgram(LostConnectionExitCode);
        return -1;
    }
    // A refused database switch is told by the switch itself, once, as is
    // an error an EiginVilluskil leaves to its caller; a transaction left
    // open (1801) is still the report's to roll back. A
    // few requests answer "not found" for what is no error to the user: a
    // part with no valuation units yet (387), a part with no fee decision
    // yet (390).
    constexpr int TransactionOpin = 1801;
    const bool expected = (code == FaerslaFannstEkki && (beidni == 901 || beidni == 387 || beidni == 390)) ||
                          (code == LykillThegarTil && (beidni == 649 || beidni == 833)) ||
                          ((beidni == VeljaGagnagrunn || g_eiginVilluskil > 0) && code != TransactionOpin);
    if (!expected)
        reportServerError();
    return code;
}

int KallaABeidniAnVillu(int beidni, const QString& texti)
{
    return KallaABeidni(beidni, texti, 0);
}

int readReplyRow(QString& rod, int lesStaerd, FieldEnds* ends, char16_t delimiter)
{
    // The row is read where the connector keeps it, as a buffer of the
    // given size would hold it: cut at the buffer's size, or at a NUL.
    const char* bytes = nullptr;
    int32_t length = 0;
    const int16_t result = connector::lesaRodFR(int16_t(gTengingarNumer), bytes, length);
    rowFromCodePage(rod, bytes, std::min<qsizetype>(length, std::max(lesStaerd, 256)), ends, delimiter);
    gAdgerdarleysisMinutur = 0;
    return result;
}

int readReplyBytes(RowBytes& rod, int lesStaerd, FieldEnds* ends, char16_t delimiter, bool& plain)
{
    const char* bytes = nullptr;
    int32_t length = 0;
    // The row's bytes stay where the connector holds them; the row shares
    // their array, so that a copy of the row keeps them.
    const int16_t result = connector::lesaRodFR(int16_t(gTengingarNumer), bytes, length, rod.owner);
    rowBytes(rod, bytes, std::min<qsizetype>(length, std::max(lesStaerd, 256)), ends, char(delimiter), plain);
    gAdgerdarleysisMinutur = 0;
    return result;
}

int LesaSvar(QString& rod, int lesStaerd)
{
    return readReplyRow(rod, lesStaerd);
}

void rowFromBuffer(QString& rod, const char* buffer, qsizetype size)
{
    rowFromCodePage(rod, buffer, std::max<qsizetype>(size, 0));
}

QString SaekjaSvid(const QString& rod, int n, const QString& skil)
{
    return trimBlanks(piece(rod, n, skil)).toString();
}

QString SaekjaSvidOsnert(const QString& rod, int n, const QString& skil, int endurnota)
{
    if (endurnota == 0) {
        if (rod.isEmpty())
            g_osnertPieces.clear();
        else if (skil.isEmpty())
            g_osnertPieces = QStringList{rod}; // as SaekjaSvid: no delimiter, one piece
        else
            g_osnertPieces = rod.split(skil);
    }
    if (n < 1 || n > g_osnertPieces.size())
        return QString();
    return g_osnertPieces.at(n - 1);
}

QString programFolder()
{
    const QString dir = qEnvironmentVariable("KORVALE_PROGRAM_DIR");
    if (!dir.isEmpty())
        return dir;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString traceFilePath()
{
    return QDir(programFolder()).filePath(QStringLiteral("KVLOG.TXT"));
}

void SkrifaLogg(const QString& texti)
{
    if (!gbRakning)
        return;
    const QString path = traceFilePath();
    QFile f(path);
    const bool tooLong = QFileInfo(path).size() > TraceLimit;
    // The trace holds request texts (user names, searches, keys): it is the
    // user's alone, created so, and made so once a run when it was there.
    if (!f.open(tooLong ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    static QString madePrivate;
    if (madePrivate != path && connector::keepPrivate(path, connector::PrivateFolder::Too))
        madePrivate = path;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
                          now.time().toString(QStringLiteral("HH:mm:ss"));
    f.write((texti + stamp + QLatin1Char('\n')).toUtf8());
}

void resetConnectionState()
{
    gTengingarNumer = 0;
    gBeidniStada = BeidniStada();
    std::memset(gBod, 0, sizeof gBod);
    gRadafjoldi = 40;
    gbRakning = false;
    gAdgerdarleysisMinutur = 0;
    gLesStada = 0;
    gRadateljari = 0;
    gHeitaRod = 0;
    gVidhengiUppruni = 0;
    g_osnertPieces.clear();
}

} // namespace core
