#pragma once

#include <cstdint>

class QByteArray;

// The connector: five operations that carry every exchange with the
// application server. Texts and rows are in the 8-bit code page; every
// buffer is passed with its size and is never written past.
//
// Addressing comes from the connector settings file (drangur.ini, section
// "Socket Drangur"): "Server" names the host, each service name is a key
// whose value is that service's port, and "Timeout" bounds every wait on the
// server in seconds (default 30; the batches of no rows before a reply's
// next row are one wait). "MaxRows" (default 1,000,000; a batch of no rows
// after the reply's first row counts as one) and "ReplyTimeout" (seconds,
// default 600) bound one reply: past either, the read fails, the rest of the
// reply is dropped and the connection closed.
// The connection is TLS (1.2 or newer), the
// server's certificate checked against the system's trust store or the
// authorities in "CAFile", for the host name in "Server"; plain TCP only with
// "Encryption=None". See WIRE.md for the wire format and the keys.
namespace connector {

constexpr int StatusRecordSize = 26;

// Opens a connection to `service` as `user`. Returns the handle, above 0 when
// open. Fills `reply` (the server's opening text, NUL-ended when shorter than
// the buffer) and the status record.
int16_t opnaFR(int32_t windowHandle, const char* service, const char* user, char* reply, int replySize,
               char* status);

// Sends request `request` with `length` bytes of `text` and the row batch.
// Above 0: the server answered and `status` holds its status record; 0 or
// below: the call failed and bodFR() says why.
int16_t beidniFR(int16_t handle, int32_t request, const char* text, int32_t length, int32_t batch,
                 char* status);

// Reads the next reply row into `row`: 0 when a row stands there (NUL-ended
// when shorter than the buffer, cut at the buffer's size otherwise); 1 at the
// end of the reply; below 0 on failure (a reply past its limits included).
int16_t lesaFR(int16_t handle, char* row, int rowSize);
// The same without the copy: `row` points at the row's bytes as they came
// (`size` of them, no NUL added), valid until the next call on the connection.
int16_t lesaRodFR(int16_t handle, const char*& row, int32_t& size);
// The same, with `rows` made a share of the array the row lies in (left as
// it is when it is one already): it keeps the row's bytes after the
// connection has moved on.
int16_t lesaRodFR(int16_t handle, const char*& row, int32_t& size, QByteArray& rows);

// Writes the connector's last message, NUL-ended, into `message`.
void bodFR(char* message, int messageSize);
// True when the last message is the server's own text, sent with its reply
// to the last request; false when the connector wrote it (a request refused
// with no text, a connection that failed).
bool lastMessageFromServer();

// True when `handle` is an open connection and it is encrypted.
bool isEncrypted(int16_t handle);

// Closes the connection, waiting for the server's goodbye no longer than
// two seconds (or the timeout, when shorter), however much it still sends.
void lokaFR(int16_t handle, char* status);

} // namespace connector
