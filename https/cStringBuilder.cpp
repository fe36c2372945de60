/*
 * Text lives in a buffer whose size is the capacity, with the used length counted apart from it.
 * Adding text first makes room in whole chunks and then copies the characters into place, while
 * removing shifts the tail down and leaves the capacity alone. Positions and ranges are checked
 * before anything changes, so a refused call leaves the content as it was.
 */
#include "https/cStringBuilder.h"

#include "https/outofrange.h"

#include <algorithm>

namespace https {

void cStringBuilder::setChunkSize(qsizetype iChunkSize)
{
    if (iChunkSize > 0)
        m_chunk = iChunkSize;
}

QString cStringBuilder::toString() const
{
    return QString(m_buffer.constData(), m_used);
}

void cStringBuilder::TheString(const QString& sThis)
{
    if (sThis.isEmpty()) {
        Clear();
        return;
    }
    // The growth is rounded up to whole chunks: an empty buffer with chunk 8192 and a text of
    // 10000 gives 18191 / 8192 = 2 chunks, a capacity of 16384.
    if (Capacity() < sThis.size())
        m_buffer.resize(Capacity() + (sThis.size() - Capacity() + m_chunk - 1) / m_chunk * m_chunk, u' ');
    std::copy(sThis.cbegin(), sThis.cend(), m_buffer.begin());
    m_used = sThis.size();
}

void cStringBuilder::Clear()
{
    m_buffer = QString();
    m_used = 0;
}

// Grows by the fewest whole chunks that make room for `extra` more
// characters; the buffer is copied once.
void cStringBuilder::growFor(qsizetype extra)
{
    const qsizetype missing = m_used + extra - Capacity();
    if (missing <= 0)
        return;
    m_buffer.resize(Capacity() + (missing + m_chunk - 1) / m_chunk * m_chunk, u' ');
}

void cStringBuilder::Append(const QString& sThis)
{
    if (sThis.isEmpty())
        return;
    growFor(sThis.size());
    std::copy(sThis.cbegin(), sThis.cend(), m_buffer.begin() + m_used);
    m_used += sThis.size();
}

void cStringBuilder::AppendNL(const QString& sThis)
{
    Append(sThis);
    Append(QStringLiteral("\r\n"));
}

int cStringBuilder::Insert(qsizetype iIndex, const QString& sThis)
{
    if (iIndex < 0 || iIndex > m_used)
        return kUtanSvids;
    if (sThis.isEmpty())
        return 0;
    growFor(sThis.size());
    const auto at = m_buffer.begin() + iIndex;
    // The tail moves up over itself, so the copy runs from its end; from the front it would
    // overwrite characters not yet moved.
    std::copy_backward(at, m_buffer.begin() + m_used, m_buffer.begin() + m_used + sThis.size());
    std::copy(sThis.cbegin(), sThis.cend(), at);
    m_used += sThis.size();
    return 0;
}

int cStringBuilder::Remove(qsizetype iIndex, qsizetype lLen)
{
    // lLen is compared with what is left after iIndex, because the sum iIndex + lLen could
    // overflow.
    if (iIndex < 0 || lLen < 0 || iIndex > m_used || lLen > m_used - iIndex)
        return kUtanSvids;
    if (lLen == 0)
        return 0;
    const auto at = m_buffer.begin() + iIndex;
    std::copy(at + lLen, m_buffer.begin() + m_used, at);
    m_used -= lLen;
    return 0;
}

qsizetype cStringBuilder::Find(const QString& sToFind, qsizetype lStartIndex, int compare) const
{
    const qsizetype from = std::max<qsizetype>(lStartIndex, 1) - 1;
    if (from > m_used)
        return 0;
    const QStringView content(m_buffer.constData(), m_used);
    const qsizetype at = content.indexOf(sToFind, from, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

void cStringBuilder::HeapMinimize()
{
    // With chunk 8192, capacity 16384 and 100 used, the spare 16284 shrinks to 16283 % 8192 + 1 =
    // 8092, which leaves a capacity of 8192.
    const qsizetype spare = Capacity() - m_used;
    if (spare <= m_chunk)
        return;
    // What is left is more than 0 and at most one chunk.
    m_buffer.resize(m_used + (spare - 1) % m_chunk + 1);
    m_buffer.squeeze();
}

} // namespace https
