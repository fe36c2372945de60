#pragma once

#include <QString>

// Collects a long text piece by piece in a buffer that grows by whole chunks,
// so the text is not copied again at every step. Sizes and positions are in
// characters. The buffer's spare room after the content is blanks; nothing
// ever reads it as content.
namespace https {

class cStringBuilder {
public:
    static constexpr qsizetype kDefaultChunk = 8192;

    qsizetype Length() const { return m_used; }
    qsizetype Capacity() const { return m_buffer.size(); }
    qsizetype ChunkSize() const { return m_chunk; }
    // A chunk of 0 or less is refused: the chunk stays as it was.
    void setChunkSize(qsizetype iChunkSize);

    // A copy of the content.
    QString toString() const;
    // Replaces the content; the empty text empties the buffer as well.
    void TheString(const QString& sThis);
    // Empties content and buffer; the chunk stays.
    void Clear();

    void Append(const QString& sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    // Append of the text, then of CR LF.
    void AppendNL(const QString& sThis);

    // Inserts the text after the first iIndex characters. Returns 0, or error
    // 9 when iIndex lies outside the content (nothing changes then).
    int Insert(qsizetype iIndex, const QString& sThis);
    int InsertByVal(qsizetype iIndex, QString sThis) { return Insert(iIndex, sThis); }
    // Removes lLen characters after the first iIndex. Returns 0, or error 9
    // when the range does not lie within the content (nothing changes then).
    int Remove(qsizetype iIndex, qsizetype lLen);

    // The position (from 1) of sToFind in the content from lStartIndex on
    // (from 1; 0 or less is 1), 0 when it is not there. compare 0 is exact,
    // 1 ignores case.
    qsizetype Find(const QString& sToFind, qsizetype lStartIndex = 1, int compare = 0) const;

    // Gives back the spare room beyond one chunk, by whole chunks.
    void HeapMinimize();

private:
    void growFor(qsizetype extra);

    QString m_buffer; // size() is the capacity
    qsizetype m_used = 0;
    qsizetype m_chunk = kDefaultChunk;
};

} // namespace https
