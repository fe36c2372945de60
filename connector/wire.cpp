/*
 * Builds and parses the wire's byte format, with big-endian integers. A Writer collects the fields
 * of a body and appendFrame puts the length before it; on the receiving side takeFrame cuts whole
 * bodies off a buffer, and a Reader or rowSpans takes them apart. Fields carry no tags, so they
 * must be read in the order they were written. A Reader refers to its body without copying it, so
 * the body must outlive the Reader.
 */
#include "connector/wire.h"

#include <QtEndian>

namespace wire {

void appendFrame(QByteArray& out, const QByteArray& body)
{
    char len[4];
    qToBigEndian<quint32>(quint32(body.size()), len);
    out.append(len, 4);
    out.append(body);
}

Writer& Writer::u8(quint8 v)
{
    m_body.append(char(v));
    return *this;
}

Writer& Writer::i32(qint32 v)
{
    char b[4];
    qToBigEndian<qint32>(v, b);
    m_body.append(b, 4);
    return *this;
}

Writer& Writer::u32(quint32 v)
{
    char b[4];
    qToBigEndian<quint32>(v, b);
    m_body.append(b, 4);
    return *this;
}

Writer& Writer::bytes(const QByteArray& v)
{
    u32(quint32(v.size()));
    m_body.append(v);
    return *this;
}

Writer& Writer::status(const QByteArray& v)
{
    QByteArray s = v.left(StatusSize);
    s.append(QByteArray(StatusSize - s.size(), ' '));
    m_body.append(s);
    return *this;
}

bool Reader::need(qsizetype n)
{
    // The failure sticks: after one short read every later read gives zeros, blanks or nothing, so
    // a caller can read all the fields and test ok() once.
    if (!m_ok || m_pos + n > m_body.size()) {
        m_ok = false;
        return false;
    }
    return true;
}

Kind Reader::kind()
{
    return need(1) ? Kind(m_body.at(m_pos++)) : Kind(0);
}

quint8 Reader::u8()
{
    return need(1) ? quint8(m_body.at(m_pos++)) : 0;
}

qint32 Reader::i32()
{
    if (!need(4))
        return 0;
    qint32 v = qFromBigEndian<qint32>(m_body.constData() + m_pos);
    m_pos += 4;
    return v;
}

quint32 Reader::u32()
{
    if (!need(4))
        return 0;
    quint32 v = qFromBigEndian<quint32>(m_body.constData() + m_pos);
    m_pos += 4;
    return v;
}

QByteArray Reader::bytes()
{
    const quint32 n = u32();
    // A failed length read gives 0, yet need(0) still refuses, because m_ok is already false.
    if (!need(qsizetype(n)))
        return {};
    QByteArray v = m_body.mid(m_pos, n);
    m_pos += n;
    return v;
}

QByteArray Reader::status()
{
    if (!need(StatusSize))
        return QByteArray(StatusSize, ' ');
    QByteArray v = m_body.mid(m_pos, StatusSize);
    m_pos += StatusSize;
    return v;
}

std::optional<QByteArray> takeFrame(QByteArray& buffer, bool& broken)
{
    broken = false;
    if (buffer.size() < 4)
        return std::nullopt;
    const quint32 len = qFromBigEndian<quint32>(buffer.constData());
    if (len == 0 || len > MaxFrame) {
        broken = true;
        return std::nullopt;
    }
    // An incomplete frame stays in the buffer with `broken` false, as later bytes may complete it.
    if (buffer.size() < qsizetype(4 + len))
        return std::nullopt;
    QByteArray body = buffer.mid(4, len);
    buffer.remove(0, 4 + len);
    return body;
}

bool rowSpans(const QByteArray& body, quint32 count, std::vector<RowSpan>& out)
{
    out.clear();
    // Every row takes at least its 4-byte length: a count beyond that is a lie
    // and reserves nothing.
    const qsizetype room = std::max<qsizetype>(0, body.size() - RowsHeaderSize);
    out.reserve(std::min<size_t>(count, size_t(room / 4)));
    qsizetype pos = RowsHeaderSize;
    for (quint32 i = 0; i < count; ++i) {
        if (body.size() - pos < 4)
            return false;
        const quint32 len = qFromBigEndian<quint32>(body.constData() + pos);
        pos += 4;
        // On false, `out` still holds the spans of the rows before the bad one.
        if (qsizetype(len) > body.size() - pos)
            return false;
        out.push_back({pos, qsizetype(len)});
        pos += qsizetype(len);
    }
    return true;
}

static QByteArray field(const QByteArray& v, int width)
{
    QByteArray f = v.left(width);
    f.append(QByteArray(width - f.size(), ' '));
    return f;
}

QByteArray makeStatus(const QByteArray& stada, const QByteArray& villukodi, const QByteArray& gildi,
                      const QByteArray& vara)
{
    // The widths add up to StatusSize, 2 + 8 + 8 + 8 = 26; a longer value is cut, not refused.
    return field(stada, 2) + field(villukodi, 8) + field(gildi, 8) + field(vara, 8);
}

} // namespace wire
