#include "core/reply.h"

#include "connector/codepage.h"
#include "core/check.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/messages.h"
#include "core/rowtext.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

const QByteArray ReplyRow::s_noBytes;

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
    if (m_endsNoted)
        return;
    m_ends.clear();
    const qsizetype size = m_line.size();
    if (size == 0)
        return; // an empty row has no fields, as the splitter reads it
    const char16_t d = m_delimiter.unicode();
    const char16_t* p = QStringView(m_line).utf16();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time: each compares to the delimiter, and the
    // two halves' results packed to bytes give one bit per character. The
    // row's last characters are read as its last whole block, without the
    // bits of what was read already.
    const __m128i pattern = _mm_set1_epi16(short(d));
    const auto block = [&](qsizetype at, unsigned skip) {
        const __m128i a = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), pattern);
        const __m128i b =
            _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 8)), pattern);
        for (unsigned m = unsigned(_mm_movemask_epi8(_mm_packs_epi16(a, b))) >> skip << skip; m; m &= m - 1)
            m_ends.append(at + std::countr_zero(m));
    };
    for (; i + 16 <= size; i += 16)
        block(i, 0);
    if (i < size && size >= 16) {
        block(size - 16, unsigned(i - (size - 16)));
        i = size;
    }
#endif
    for (; i < size; ++i)
        if (p[i] == d)
            m_ends.append(i);
    m_ends.append(size);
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
    message(bod, vbInformation);
}

bool Reply::next()
{
    m_started = true;
    if (m_done || !ok())
        return false;
    // The row's field ends are noted as its bytes are widened, in the same
    // pass; a delimiter the reader cannot note leaves them to the first use.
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
        if (noted) {
            m_readResult = readReplyRow(m_row.m_line, m_lesStaerd, &m_row.m_ends, d);
            m_row.m_indexed = true;
        } else {
            m_readResult = readReplyRow(m_row.m_line, m_lesStaerd);
            m_row.m_indexed = false;
        }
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

} // namespace core
