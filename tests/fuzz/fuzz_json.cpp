// The reader of the HTTPS services' JSON replies: any text, from the network
// or cut short on the way, becomes a tree or nothing, and the tree holds
// together (counts match the elements, keys are folded, lookups agree).

#include "fuzzcheck.h"
#include "https/json.h"

#include <cstddef>
#include <cstdint>

namespace {

using https::JsonValue;

// Walks the whole tree. Qt's reader bounds the nesting, so this stays shallow.
int walk(const JsonValue& v, int depth)
{
    FUZZ_CHECK(depth < 2000);
    int values = 1;
    if (v.isList()) {
        FUZZ_CHECK(v.Count() == v.Elements().size());
        FUZZ_CHECK(v.Item(0).isNothing() && v.Item(v.Count() + 1).isNothing());
        int n = 0;
        for (const JsonValue& e : v.Elements()) {
            ++n;
            FUZZ_CHECK(v.Item(n).kind() == e.kind());
            FUZZ_CHECK(!e.isNothing());
            values += walk(e, depth + 1);
        }
    } else if (v.isDictionary()) {
        const QList<QString> keys = v.Keys();
        FUZZ_CHECK(v.Count() == keys.size());
        for (const QString& k : keys) {
            FUZZ_CHECK(k == https::jsonKey(k));
            FUZZ_CHECK(v.HasKey(k));
            const JsonValue member = v.Item(k);
            FUZZ_CHECK(!member.isNothing());
            values += walk(member, depth + 1);
        }
    } else {
        FUZZ_CHECK(v.Count() == 0 && v.Elements().isEmpty());
        if (v.kind() == JsonValue::Kind::Number)
            FUZZ_CHECK(!v.NumberText().isEmpty());
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const JsonValue fromBytes = https::JSON_Parse(bytes);
    FUZZ_CHECK(fromBytes.isNothing() || fromBytes.isList() || fromBytes.isDictionary());
    walk(fromBytes, 0);

    const QString text = QString::fromUtf8(bytes);
    const JsonValue fromText = https::JSON_Parse(text);
    FUZZ_CHECK(fromText.isNothing() || fromText.isList() || fromText.isDictionary());
    // Valid UTF-8 reads the same as bytes and as text.
    if (text.toUtf8() == bytes) {
        FUZZ_CHECK(fromText.kind() == fromBytes.kind());
        FUZZ_CHECK(walk(fromText, 0) == walk(fromBytes, 0));
    }
    return 0;
}
