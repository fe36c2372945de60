#include "core/reply.h"

#include "connector/codepage.h"
#include "core/check.h"
#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/messages.h"
#include "core/rowtext.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

// A field that holds the field separator or a line break would move every
// field after it: the server would read other values than the user gave.
bool splitsFields(const ArgField& field)
{
    const bool joined = field.isJoined();
    return std::any_of(field.text().cbegin(), field.text().cend(),
                       [joined](QChar c) { return (c == u';' && !joined) || c == u'\n' || c == u'\r'; });
}

// The fields each followed by ";" or, for a fixed-width key (`ended`
// false), run together; a field that would split is refused.
QString joinFields(std::initializer_list<ArgField> fields, bool ended)
{
    qsizetype length = 0;
    for (const ArgField& f : fields) {
        if (splitsFields(f)) {
            SkrifaLogg(QStringLiteral("Reitur beiðnar hafnað: ") + QString(f.text()).replace(u'\n', u' ') +
                       u' ');
            reportBroken(380, QStringLiteral("Ógilt gildi"), KORVALE_WHERE);
            return refusedRequestText();
        }
        length += f.text().size() + 1;
    }
    QString text;
    text.reserve(length);
    for (const ArgField& f : fields) {
        text += f.text();
        if (ended)
            text += u';';
    }
    return text;
}

} // namespace

QString argText(std::initializer_list<ArgField> fields)
{
    return joinFields(fields, true);
}

QString keyText(std::initializer_list<ArgField> fields)
{
    return joinFields(fields, false);
}

// --- ReplyRow -------------------------------------------------------------------

ReplyRow::ReplyRow(QString line, QChar delimiter) : m_line(std::move(line)), m_delimiter(delimiter) {}

void ReplyRow::makeText() const
{
    rowFromCodePage(m_line, m_bytes.data, m_bytes.size);
    m_textPending = false;
}

void ReplyRow::index() const
{
    if (m_textPending)
        makeText();
    m_indexed = true;
    if (!m_endsNoted)
        textFieldEnds(m_line, m_delimiter.unicode(), m_ends);
}

int ReplyRow::fieldCount() const
{
    return int(fieldEnds().size());
}

int ReplyRow::number(int n) const
{
    return leadingNumber((*this)[n]);
}

// --- Reply ----------------------------------------------------------------------

Reply::Reply(int beidni, const QString& texti, int radafjoldi, int lesStaerd)
    : m_status(KallaABeidni(beidni, texti, radafjoldi)), m_lesStaerd(lesStaerd)
{
}

Reply Reply::pending(int lesStaerd)
{
    Reply reply;
    reply.m_status = 0;
    reply.m_lesStaerd = lesStaerd;
    return reply;
}

Reply& Reply::until(const QString& marker)
{
    m_marker = marker;
    m_markerBytes = connector::toCodePage(marker);
    if (connector::fromCodePage(m_markerBytes) != marker)
        m_markerBytes.clear(); // compared as text
    return *this;
}

Reply& Reply::asBytes()
{
    m_asBytes = true;
    return *this;
}

Reply& Reply::takeFailure()
{
    m_takesFailure = true;
    return *this;
}

Reply& Reply::splitAt(QChar delimiter)
{
    m_row.m_delimiter = delimiter;
    return *this;
}

// A reply that broke off is said once, where it broke, with the connector's
// own words: a short list must not pass as the whole answer.
void Reply::reportBrokenOff()
{
    const QString bod = SaekjaBod();
    SkrifaLogg(QStringLiteral("Lestur svars rofnaði: ") + bod + u' ');
    beep();
    const CloseAskedDuringRead closeAsked;
    message(bod, vbInformation);
}

bool Reply::next()
{
    m_started = true;
    if (m_done || !ok())
        return false;
    // A row read as bytes has its field ends noted as they are read, in the
    // same pass; a delimiter the reader cannot note leaves them to the first
    // use.
    const char16_t d = m_row.m_delimiter.unicode();
    const bool noted = notedWhileRead(d);
    bool atMarker = false;
    if (m_asBytes) {
        bool plain = false;
        m_readResult = readReplyBytes(m_row.m_bytes, m_lesStaerd, noted ? &m_row.m_ends : nullptr, d, plain);
        m_row.m_indexed = false;
        m_row.m_textPending = true;
        m_row.m_endsNoted = noted;
        m_row.m_plainBytes = plain && noted;
        if (!m_marker.isEmpty())
            atMarker = m_markerBytes.isEmpty()
                           ? m_row.startsWith(m_marker)
                           : QByteArrayView(m_row.m_bytes.data, m_row.m_bytes.size).startsWith(m_markerBytes);
    } else {
        // A row read as text is searched for its field ends on the first
        // use of a field: a reader that looks only at the rows themselves
        // (a count, a marker, the row kept whole) never pays for them.
        m_readResult = readReplyRow(m_row.m_line, m_lesStaerd);
        m_row.m_indexed = false;
        m_row.m_textPending = m_row.m_endsNoted = m_row.m_plainBytes = false;
        atMarker = !m_marker.isEmpty() && m_row.startsWith(m_marker);
    }
    if (m_readResult != 0 || atMarker) {
        m_done = true;
        if (brokenOff() && !m_takesFailure)
            reportBrokenOff();
        return false;
    }
    ++m_rows;
    return true;
}

Reply::iterator Reply::begin()
{
    if (!m_started)
        return next() ? iterator(this) : iterator();
    return m_done ? iterator() : iterator(this);
}

// --- HeldReply ------------------------------------------------------------------

namespace {

// A held row: its size with three marks in its high bits; for a row whose
// field ends were noted as it was read and fit in 16 bits, their count and
// the ends; then its bytes and a NUL (as the reader leaves one after each
// row), the next row at a place divisible by four. The ends are kept so that
// walking the rows does not search every row for its delimiters again.
constexpr quint32 PlainMark = 1u << 31;
constexpr quint32 BlankMark = 1u << 30;
constexpr quint32 EndsMark = 1u << 29;
constexpr quint32 SizeMask = EndsMark - 1;
// Below it, every end and their count fit in 16 bits.
constexpr qsizetype LargestKeptEnd = 0xFFFF;
// The first array small, for a reply of a few rows; each next one twice
// the last, up to the largest.
constexpr qsizetype FirstHeldArraySize = 1024;
constexpr qsizetype LargestHeldArraySize = 64 * 1024;

// A record of `size` bytes and `ends` kept field ends (-1: none kept).
qsizetype recordBytes(qsizetype size, qsizetype ends)
{
    const qsizetype kept = ends < 0 ? 0 : qsizetype(sizeof(quint16)) * (1 + ends);
    return (qsizetype(sizeof(quint32)) + kept + size + 1 + 3) & ~qsizetype(3);
}

} // namespace

char* HeldReply::room(qsizetype bytes)
{
    if (m_arrays.empty() || m_arrays.back().size - m_arrays.back().used < bytes) {
        Array fresh;
        const qsizetype next = m_arrays.empty() ? FirstHeldArraySize : 2 * m_arrays.back().size;
        fresh.size = std::max(std::min(next, LargestHeldArraySize), bytes);
        fresh.bytes = std::make_unique_for_overwrite<char[]>(size_t(fresh.size));
        m_arrays.push_back(std::move(fresh));
    }
    Array& last = m_arrays.back();
    char* at = last.bytes.get() + last.used;
    last.used += bytes;
    return at;
}

bool HeldReply::readAll(Reply& reply)
{
    if (!reply.ok())
        return false;
    m_delimiter = reply.row().delimiter();
    reply.asBytes();
    for (const ReplyRow& row : reply) {
        const RowBytes& b = row.m_bytes;
        const auto size = qsizetype(b.size);
        // The ends of a row whose bytes are its text, as the reader noted them.
        const bool keepEnds = row.hasPlainBytes() && size < LargestKeptEnd;
        const qsizetype ends = keepEnds ? row.m_ends.size() : -1;
        char* at = room(recordBytes(size, ends));
        const quint32 marks = (row.hasPlainBytes() ? PlainMark : 0) | (b.blankAtEdge ? BlankMark : 0) |
                              (keepEnds ? EndsMark : 0);
        const quint32 head = quint32(size) | marks;
        std::memcpy(at, &head, sizeof head);
        at += sizeof head;
        if (keepEnds) {
            const auto put = [&at](qsizetype value) {
                const auto v = quint16(value);
                std::memcpy(at, &v, sizeof v);
                at += sizeof v;
            };
            put(ends);
            for (const qsizetype end : row.m_ends)
                put(end);
        }
        if (size > 0)
            std::memcpy(at, b.data, size_t(size));
        at[size] = '\0';
        ++m_count;
    }
    return !reply.brokenOff();
}

qsizetype HeldReply::heldBytes() const
{
    qsizetype bytes = qsizetype(m_arrays.capacity() * sizeof(Array));
    for (const Array& array : m_arrays)
        bytes += array.size;
    return bytes;
}

HeldReply::iterator HeldReply::begin()
{
    m_readArray = 0;
    m_readAt = 0;
    return next() ? iterator(this) : iterator();
}

bool HeldReply::next()
{
    while (m_readArray < m_arrays.size() && m_readAt >= m_arrays[m_readArray].used) {
        ++m_readArray;
        m_readAt = 0;
    }
    if (m_readArray >= m_arrays.size())
        return false;
    const char* at = m_arrays[m_readArray].bytes.get() + m_readAt;
    quint32 head = 0;
    std::memcpy(&head, at, sizeof head);
    at += sizeof head;
    const qsizetype size = head & SizeMask;
    const bool keptEnds = (head & EndsMark) != 0;
    quint16 ends = 0;
    if (keptEnds) {
        std::memcpy(&ends, at, sizeof ends);
        at += sizeof ends;
    }
    m_readAt += recordBytes(size, keptEnds ? ends : -1);
    ReplyRow& r = m_row;
    r.m_delimiter = m_delimiter;
    r.m_bytes.data = keptEnds ? at + ends * qsizetype(sizeof(quint16)) : at;
    r.m_bytes.size = size;
    r.m_bytes.owner = QByteArray();
    r.m_bytes.blankAtEdge = (head & BlankMark) != 0;
    r.m_textPending = true;
    r.m_indexed = false;
    // The field ends of bytes that are the row's text are noted here, as the
    // reader notes them; any other row finds them in its text.
    const char16_t d = m_delimiter.unicode();
    r.m_plainBytes = (head & PlainMark) != 0 && notedWhileRead(d);
    r.m_endsNoted = r.m_plainBytes;
    if (r.m_plainBytes && keptEnds) {
        r.m_ends.resize(ends);
        quint16 end = 0;
        for (qsizetype i = 0; i < ends; ++i) {
            std::memcpy(&end, at + i * qsizetype(sizeof end), sizeof end);
            r.m_ends[i] = end;
        }
    } else if (r.m_plainBytes) {
        byteFieldEnds(r.m_bytes.data, size, char(d), r.m_ends);
    }
    return true;
}

} // namespace core
