// The wire format as the connector and the stand-in read it: frames taken
// off a receive buffer, the fields of every kind of body, and the rows of a
// rows body.

#include "connector/wire.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>

namespace {

void readBody(const QByteArray& body)
{
    wire::Reader r(body);
    switch (r.kind()) {
    case wire::Open:
        r.bytes();
        r.bytes();
        break;
    case wire::Opened:
        r.i32();
        r.bytes();
        FUZZ_CHECK(r.status().size() == wire::StatusSize);
        r.bytes();
        break;
    case wire::Request:
        r.u32();
        r.i32();
        r.i32();
        r.bytes();
        r.status();
        break;
    case wire::Reply:
        r.u32();
        r.i32();
        r.status();
        r.bytes();
        r.u8();
        break;
    case wire::Rows: {
        r.u32();
        r.u8();
        const quint32 count = r.u32();
        if (!r.ok())
            break;
        std::vector<wire::RowSpan> rows;
        if (wire::rowSpans(body, count, rows)) {
            FUZZ_CHECK(rows.size() == count);
            qsizetype end = wire::RowsHeaderSize;
            for (const wire::RowSpan& s : rows) {
                FUZZ_CHECK(s.at == end + 4 && s.size >= 0 && s.at + s.size <= body.size());
                end = s.at + s.size;
            }
        }
        break;
    }
    case wire::Close:
    case wire::Closed:
        r.status();
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // The input as one body, and as a stream of frames.
    readBody(input);
    QByteArray buffer = input;
    for (;;) {
        bool broken = false;
        const std::optional<QByteArray> body = wire::takeFrame(buffer, broken);
        if (broken || !body)
            break;
        FUZZ_CHECK(!body->isEmpty() && quint32(body->size()) <= wire::MaxFrame);
        readBody(*body);
    }
    return 0;
}
