#pragma once

// The wire format between the connector and the application server (see
// WIRE.md beside this file). Shared by the connector and the stand-in server,
// and nothing else.

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>
#include <vector>

namespace wire {

constexpr int StatusSize = 26;       // Stada 2, Villukodi 8, Gildi 8, Vara 8
constexpr quint32 MaxFrame = 64u << 20; // a frame larger than this is a broken peer

enum Kind : char {
    Open = 'O',     // client: service, user
    Opened = 'o',   // server: result, reply text, status, message
    Request = 'R',  // client: sequence, request number, batch, text, status
    Reply = 'r',    // server: sequence, result, status, message
    Rows = 'b',     // server: sequence, last flag, row count, rows
    Close = 'C',    // client: status
    Closed = 'c',   // server: status
};

// Appends a frame: 4-byte big-endian body length, then the body.
void appendFrame(QByteArray& out, const QByteArray& body);

// Builds a body field by field.
class Writer {
public:
    explicit Writer(Kind kind) { m_body.append(char(kind)); }
    Writer& u8(quint8 v);
    Writer& i32(qint32 v);
    Writer& u32(quint32 v);
    Writer& bytes(const QByteArray& v);              // u32 length + bytes
    Writer& status(const QByteArray& v);             // exactly StatusSize bytes, blank padded
    const QByteArray& body() const { return m_body; }

private:
    QByteArray m_body;
};

// Reads a body field by field; any read past the end marks it bad.
class Reader {
public:
    explicit Reader(const QByteArray& body) : m_body(body) {}
    Kind kind();
    quint8 u8();
    qint32 i32();
    quint32 u32();
    QByteArray bytes();
    QByteArray status();
    bool ok() const { return m_ok; }

private:
    bool need(qsizetype n);
    const QByteArray& m_body;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// One row of a rows body: where its bytes stand in the body.
struct RowSpan {
    qsizetype at = 0;
    qsizetype size = 0;
};

// Size of a rows body's header: kind, sequence, last flag, count.
constexpr qsizetype RowsHeaderSize = 1 + 4 + 1 + 4;

// Notes the `count` rows of a rows body (each a u32 length and its bytes,
// after the header) into `out` without copying them. False when a row runs
// past the end of the body.
bool rowSpans(const QByteArray& body, quint32 count, std::vector<RowSpan>& out);

// Takes one whole frame off the front of a receive buffer, if one is there.
// Sets `broken` when the length prefix is impossible.
std::optional<QByteArray> takeFrame(QByteArray& buffer, bool& broken);

// Status record helpers: fixed-length text fields, blank padded.
QByteArray makeStatus(const QByteArray& stada, const QByteArray& villukodi, const QByteArray& gildi,
                      const QByteArray& vara = {});

} // namespace wire
