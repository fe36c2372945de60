#pragma once

#include "core/request.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// Request texts and reply rows: the short way to send a request and walk its
// rows, with field access that neither rescans the row nor makes a string per
// field.
namespace core {

// One field of a request text: a text or a whole number.
class ArgField {
public:
    ArgField(const QString& text) : m_text(text) {}
    ArgField(QStringView text) : m_text(text.toString()) {}
    ArgField(QLatin1StringView text) : m_text(text) {}
    ArgField(const char* text) : m_text(QString::fromUtf8(text)) {}
    ArgField(int number) : m_text(QString::number(number)) {}
    ArgField(qint64 number) : m_text(QString::number(number)) {}
    ArgField(bool) = delete; // a flag is sent as a number of its own choosing

    // Fields already joined by ";" (a key of several fields): sent as they
    // are; only a line break in them is refused.
    static ArgField joined(const QString& fields)
    {
        ArgField f(fields);
        f.m_joined = true;
        return f;
    }

    const QString& text() const { return m_text; }
    bool isJoined() const { return m_joined; }

private:
    QString m_text;
    bool m_joined = false;
};

// The form nearly every request text has: each field followed by ";". A
// field holding ";" or a line break is refused (traced and reported once):
// the text then holds a mark the request sender refuses to send.
QString argText(std::initializer_list<ArgField> fields);
// The fields of a fixed-width key run together, with no separator between
// or after them; a field holding ";" or a line break is refused as above.
QString keyText(std::initializer_list<ArgField> fields);

// The bytes of a row where the reader holds them: `size` bytes at `data`
// (no NUL after them), in an array that `owner` shares (one array holds
// many rows); toByteArray() gives a copy of them as an array of their own.
struct RowBytes {
    const char* data = nullptr;
    qsizetype size = 0;
    QByteArray owner;
    // Some field may begin or end with a blank (false: no field needs trimming).
    bool blankAtEdge = true;
    QByteArray toByteArray() const;
};

// Field f's bounds [begin, end) in a row's characters `p` by the row's field
// ends (ReplyRow::fieldEnds), without its leading and trailing blanks when
// `trim`; empty bounds past the last field. Always inline: it is asked for
// each field of every row a list reads, and a call costs as much as it does.
template <class Char>
Q_ALWAYS_INLINE std::pair<qsizetype, qsizetype> fieldBounds(const Char* p, std::span<const qsizetype> ends, int f, bool trim)
{
    if (f < 1 || f > int(ends.size()))
        return {0, 0};
    qsizetype b = f == 1 ? 0 : ends[size_t(f - 2)] + 1;
    qsizetype e = ends[size_t(f - 1)];
    while (trim && b < e && p[b] == ' ')
        ++b;
    while (trim && e > b && p[e - 1] == ' ')
        --e;
    return {b, e};
}

// The fields of a row of bytes that are its text, by the row's field ends
// (ReplyRow::fieldEnds: the delimiters' places, then the row's end).
class ByteFields {
public:
    using View = QLatin1StringView;

    // `trim` false: no field begins or ends with a blank (ReplyRow::blankAtFieldEdge).
    ByteFields(QLatin1StringView bytes, std::span<const qsizetype> ends, bool trim = true)
        : m_bytes(bytes), m_ends(ends), m_trim(trim)
    {
    }

    // Field n as it came, blanks included; empty past the last field.
    QLatin1StringView raw(int n) const { return at(fieldBounds(m_bytes.data(), m_ends, n, false)); }
    // Field n without its leading and trailing blanks.
    QLatin1StringView operator[](int n) const { return at(fieldBounds(m_bytes.data(), m_ends, n, m_trim)); }

    QLatin1StringView bytes() const { return m_bytes; }
    std::span<const qsizetype> ends() const { return m_ends; }
    bool trim() const { return m_trim; }

private:
    QLatin1StringView at(std::pair<qsizetype, qsizetype> bounds) const
    {
        return m_bytes.sliced(bounds.first, bounds.second - bounds.first);
    }

    QLatin1StringView m_bytes;
    std::span<const qsizetype> m_ends;
    bool m_trim = true;
};

// One row of a reply. Fields are counted from 1, as the request routines
// count them; the row's field boundaries are found once, on first use.
class ReplyRow {
public:
    ReplyRow() = default;
    explicit ReplyRow(QString line, QChar delimiter = u';');

    // Field n without its leading and trailing blanks; empty past the last
    // field. A row ending in the delimiter has an empty last field.
    QStringView operator[](int n) const { return trimBlanks(raw(n)); }
    // Field n as it came, blanks included.
    QStringView raw(int n) const
    {
        if (!m_indexed)
            index();
        if (n < 1 || n > m_ends.size())
            return {};
        const qsizetype start = n == 1 ? 0 : m_ends[n - 2] + 1;
        return QStringView(m_line).sliced(start, m_ends[n - 1] - start);
    }
    QString text(int n) const { return (*this)[n].toString(); }
    // Field n without its blanks, and as it came, of either kind of row: a
    // view of the row's bytes where they are its text (hasPlainBytes), with
    // no text made of them, else of its text. A fill reads its fields so,
    // one routine for both kinds of row.
    QAnyStringView field(int n) const
    {
        if (!m_plainBytes)
            return (*this)[n];
        const auto [b, e] = fieldBounds(m_bytes.data, fieldEnds(), n, m_bytes.blankAtEdge);
        return QLatin1StringView(m_bytes.data + b, e - b);
    }
    QAnyStringView rawField(int n) const
    {
        if (!m_plainBytes)
            return raw(n);
        const auto [b, e] = fieldBounds(m_bytes.data, fieldEnds(), n, false);
        return QLatin1StringView(m_bytes.data + b, e - b);
    }
    // The leading number of field n (0 when it has none).
    int number(int n) const;
    int fieldCount() const;

    // The whole row as read, and the delimiter its fields are split at.
    const QString& line() const
    {
        if (m_textPending)
            makeText();
        return m_line;
    }
    QChar delimiter() const { return m_delimiter; }
    bool startsWith(QStringView prefix) const { return line().startsWith(prefix); }

    // A row read as bytes (Reply::asBytes) whose bytes are its text: each
    // stands for the character of the same number (none is one of the code
    // page's own, 0x80-0x9F), and its field ends were noted as it was read.
    // Its text is made from its bytes only when asked for.
    bool hasPlainBytes() const { return m_plainBytes; }
    // Those bytes as a view, valid while the row is; empty for any other row.
    QByteArrayView plainBytesView() const
    {
        return m_plainBytes ? QByteArrayView(m_bytes.data, m_bytes.size) : QByteArrayView();
    }
    // For such a row: whether some field may begin or end with a blank; when
    // not, no field needs trimming.
    bool blankAtFieldEdge() const { return m_bytes.blankAtEdge; }
    // Where each field ends: the delimiter's places, then the row's end (an
    // empty row has no fields).
    std::span<const qsizetype> fieldEnds() const
    {
        if (!m_indexed && !m_endsNoted)
            index();
        return {m_ends.constData(), size_t(m_ends.size())};
    }

private:
    friend class Reply;
    friend class HeldReply;
    void index() const;
    void makeText() const;

    mutable QString m_line;
    QChar m_delimiter = u';';
    // Where each field ends: the delimiters' positions, then the row's end.
    mutable QVarLengthArray<qsizetype, 32> m_ends;
    // The text and its field ends are there.
    mutable bool m_indexed = false;
    // A row read as bytes: its bytes, whether its text is yet to be made
    // from them, whether its field ends were noted as it was read, and
    // whether the bytes are its text.
    RowBytes m_bytes;
    mutable bool m_textPending = false;
    bool m_endsNoted = false;
    bool m_plainBytes = false;
};

// Walks the rows a reader hands out one at a time, each valid until the
// next: a Reply as it reads, or a HeldReply over the rows it holds.
template <class Reader> class RowIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ReplyRow;
    using difference_type = std::ptrdiff_t;
    using pointer = const ReplyRow*;
    using reference = const ReplyRow&;

    RowIterator() = default;
    explicit RowIterator(Reader* reader) : m_reader(reader) {}
    const ReplyRow& operator*() const { return m_reader->row(); }
    const ReplyRow* operator->() const { return &m_reader->row(); }
    RowIterator& operator++()
    {
        if (!m_reader->next())
            m_reader = nullptr;
        return *this;
    }
    bool operator==(const RowIterator& other) const { return m_reader == other.m_reader; }

private:
    Reader* m_reader = nullptr;
};

// A request sent and its reply read row by row:
//
//     Reply reply(LesaKodatoflu, argText({tafla}), gRadafjoldi, 255);
//     if (!reply.ok()) ...
//     for (const ReplyRow& row : reply) ... row[1] ... row.number(3) ...
//
// The rows are read as the range is walked, once; what is left unread is
// dropped by the connector with the next request.
class Reply {
public:
    // Sends `beidni` through KallaABeidni; rows are read `lesStaerd` bytes at
    // the most.
    Reply(int beidni, const QString& texti, int radafjoldi, int lesStaerd = 256);

    // The rows of a reply already asked for by other means.
    static Reply pending(int lesStaerd = 256);

    // The reply ends at the first row that begins with `marker`.
    Reply& until(const QString& marker);
    // Fields are split at `delimiter` (";" unless told).
    Reply& splitAt(QChar delimiter);
    // The caller reports a failed read itself; otherwise the range shows the
    // connector's text once, when the read fails.
    Reply& takeFailure();
    // Rows (from the next one read) are read as their bytes, for a reader
    // that can store them as they are (ReplyRow::plainBytes), and become
    // text only when asked for.
    Reply& asBytes();

    // What KallaABeidni returned: 0 when the server answered without an
    // error code and with status 0.
    int status() const { return m_status; }
    bool ok() const { return m_status == 0; }
    // Rows handed out so far.
    int rowsRead() const { return m_rows; }
    // What the reply reader last returned: 0 a row was read, -1 reading
    // failed, another value no row was left (and -2 before the first read).
    int readResult() const { return m_readResult; }
    // The reply broke off: the rows read are not the whole answer.
    bool brokenOff() const { return m_readResult == -1; }

    using iterator = RowIterator<Reply>;

    iterator begin();
    iterator end() { return iterator(); }

    // Reads the next row into row(); false at the end of the reply.
    bool next();
    const ReplyRow& row() const { return m_row; }

private:
    Reply() = default;
    void reportBrokenOff();

    int m_status = -1;
    int m_lesStaerd = 256;
    int m_rows = 0;
    int m_readResult = -2;
    bool m_started = false;
    bool m_done = false;
    bool m_takesFailure = false;
    bool m_asBytes = false;
    QString m_marker;
    // The marker in the code page, when each of its characters has a byte.
    QByteArray m_markerBytes;
    ReplyRow m_row;
};

// The rows of a reply read whole before any of them is used, for a list
// that shows all of a reply or nothing of it: each row's bytes as they
// came, end to end in arrays of the holder's own with a few bytes besides,
// not a ReplyRow a row. A flood of rows so costs little more than its bytes
// until the connector's row limit stops it.
//
//     HeldReply held;
//     if (!held.readAll(reply)) ... // failed or broke off: show nothing
//     for (const ReplyRow& row : held) ...
class HeldReply {
public:
    HeldReply() = default;
    HeldReply(const HeldReply&) = delete;
    HeldReply& operator=(const HeldReply&) = delete;

    // Reads the rest of the reply's rows, as bytes (Reply::asBytes). False
    // when the request failed or the reply broke off (which the reply says
    // unless its caller takes the failure): the rows then are no whole
    // answer, though they stay held.
    bool readAll(Reply& reply);
    int size() const { return m_count; }
    // The bytes the held rows take: the arrays and their list.
    qsizetype heldBytes() const;

    using iterator = RowIterator<HeldReply>;
    // The rows from the first, each as a ReplyRow valid until the next.
    iterator begin();
    iterator end() { return iterator(); }

private:
    friend class RowIterator<HeldReply>;
    const ReplyRow& row() const { return m_row; }
    // Room for a row of `bytes` and its header in the last array.
    char* room(qsizetype bytes);
    // The next held row into m_row; false after the last.
    bool next();

    struct Array {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype used = 0;
    };
    std::vector<Array> m_arrays;
    int m_count = 0;
    QChar m_delimiter = u';';
    // Where next() reads: the array and the place in it.
    size_t m_readArray = 0;
    qsizetype m_readAt = 0;
    ReplyRow m_row;
};

} // namespace core
