// A reply of the deed service carrying a document, read to the document's
// bytes, against Qt's own reader and decoder on the same text:
//
// BM_DocumentReply   a 12 MB reply whose one member is a 9 MB Base64
//                    document (lines of 76 with CR LF): JSON_Parse and
//                    Base64Afkoda, and QJsonDocument::fromJson with
//                    QByteArray::fromBase64; counters ours_ms, qt_ms, ratio
//
// The median ratio of the repetitions is a figure of the closing table.
#include "bench/benchsupport.h"
#include "https/base64.h"
#include "https/json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

constexpr int Repetitions = 5;
constexpr qsizetype DocumentBytes = 9 * 1024 * 1024 * 3 / 4; // 9 MB once encoded

struct Reply {
    QByteArray text;
    QByteArray document;
};

// The reply: a few members around the document, and padding to 12 MB in a
// list of entries as a service would send them.
const Reply& reply()
{
    static const Reply r = [] {
        Reply out;
        out.document.resize(DocumentBytes);
        QRandomGenerator rng(80);
        for (char& c : out.document)
            c = char(rng.bounded(256));
        const QByteArray encoded = out.document.toBase64();
        QByteArray wrapped;
        wrapped.reserve(encoded.size() + encoded.size() / 76 * 4);
        for (qsizetype at = 0; at < encoded.size(); at += 76)
            wrapped += encoded.mid(at, 76) + "\\r\\n";
        out.text = "{\"skjalanumer\":\"123/2024\",\"tegund\":\"pdf\",\"innihald\":\"" + wrapped + "\",\"faerslur\":[";
        for (int i = 0; out.text.size() < 12 * 1024 * 1024; ++i)
            out.text += QByteArray(i ? "," : "") + "{\"numer\":" + QByteArray::number(i) +
                        ",\"lysing\":\"Þinglýst skjal\",\"dags\":\"2024-05-02\"}";
        out.text += "]}";
        return out;
    }();
    return r;
}

qsizetype ours()
{
    const https::JsonValue root = https::JSON_Parse(reply().text);
    const https::Base64Result doc = https::Base64Afkoda(root.Item(QStringLiteral("INNIHALD")).Text());
    return doc.bytes == reply().document ? doc.bytes.size() : -1;
}

qsizetype qtOnly()
{
    const QJsonDocument root = QJsonDocument::fromJson(reply().text);
    const QByteArray doc = QByteArray::fromBase64(root.object().value(QLatin1String("innihald")).toString().toLatin1());
    return doc == reply().document ? doc.size() : -1;
}

const bench::Figure g_document{"BM_DocumentReply", "deed document reply, 12 MB",
                               "QJsonDocument and QByteArray::fromBase64", 1.3};

void BM_DocumentReply(benchmark::State& state)
{
    reply();
    const auto times = bench::sideBySide(
        state, [] { return bench::timed([] { return ours() == DocumentBytes; }); },
        [] { return bench::timed([] { return qtOnly() == DocumentBytes; }); }, "a reading did not give the document");
    if (!times)
        return;
    bench::showSides(state, *times, "ours_ms", "qt_ms", &g_document);
}

BENCHMARK(BM_DocumentReply)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, Repetitions); })
    ->Iterations(3);

} // namespace
