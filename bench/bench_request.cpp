// One request with 1, 40 and 1000 reply rows (and 100,000 through the reply
// range) through the request sender, the reply reader and the field
// splitter, beside the same bytes exchanged over a bare loopback socket.
//
// BM_RequestLayer     the layer against the scripted server, every field of
//                     every row split out
// BM_BareSocket       the same request and reply bytes over a bare socket
// BM_LayerOverBare    both in turn; counters layer_us, bare_us and ratio
// BM_LayerOverReplay  the layer against a server that replays the bare
//                     socket's prepared bytes, so both sides pay the same
//                     server cost; the second argument is how many fields of
//                     each row are split out (8 = all, 0 = rows read only)
// BM_RangeOverReplay  the same against the replay server, the rows read
//                     through the reply range (core::Reply) instead
// BM_RangeOverConverting  the reply range against the converting reader
//                     (the same bytes read and each row widened as a good
//                     reader widens it, sixteen or thirty-two bytes at a
//                     time; with every field, its field ends noted in the
//                     same pass and each field taken out), rows only and
//                     every field, 1,000 and 100,000 rows: the closing
//                     table's figures
// BM_SplitRow         the splitter alone on every field of one row
// BM_ReplyRowFields   the reply range's field access alone on one row
// BM_WidenRows        the reader's conversion of a row's bytes alone, with
//                     and without noting its field ends
//
// The summary at the end gives the median of each comparison with the bare
// socket over its repetitions (--benchmark_repetitions=N), for what the
// layer costs beyond the bytes; those carry no goal.
#include "bench/benchsupport.h"
#include "bench/replayserver.h"
#include "connector/codepage.h"
#include "connector/connector.h"
#include "connector/profile.h"
#include "connector/wire.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowtext.h"
#include "support/connectedclient.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <emmintrin.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int FieldsPerRow = 8;
const QString RequestText = QStringLiteral("2000123;1;");
const QString ReplayService = QStringLiteral("Endurvarp");

// A reply row as list requests send them: eight fields, Icelandic letters.
QString sampleRow(int n)
{
    return QStringLiteral("%1;Þórsgata %2;101;Reykjavík;Íbúð á 2. hæð;%3,5;01012024;Guðrún Ólafsdóttir;")
        .arg(2000000 + n)
        .arg(n % 97 + 1)
        .arg(n % 300);
}

int requestNumber(int rows)
{
    return 300 + rows; // one rule per row count
}

using bench::Payload;

std::vector<QByteArray> sampleRows(int rows)
{
    std::vector<QByteArray> all;
    all.reserve(size_t(rows));
    for (int i = 1; i <= rows; ++i)
        all.push_back(connector::toCodePage(sampleRow(i)));
    return all;
}

// The bare side: a plain socket that sends the request bytes and reads the
// reply's bytes, nothing more.
class BareClient {
public:
    BareClient(quint16 port, const Payload& p)
        : m_request(p.request), m_replySize(p.reply.size()), m_buffer(64 * 1024, '\0')
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(5000);
    }

    bool exchange()
    {
        m_socket.write(m_request);
        m_socket.waitForBytesWritten(5000);
        qint64 got = 0;
        while (got < m_replySize) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(5000))
                return false;
            got += m_socket.read(m_buffer.data(), std::min<qint64>(m_buffer.size(), m_replySize - got));
        }
        return true;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_request;
    qint64 m_replySize;
    QByteArray m_buffer;
};

// The code page as a table of its 256 characters, from the connector's own conversion.
const std::array<char16_t, 256>& codePageTable()
{
    static const std::array<char16_t, 256> table = [] {
        char bytes[256];
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        const QString text = connector::fromCodePage(bytes, 256);
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = text.at(b).unicode();
        return t;
    }();
    return table;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BENCH_WIDE_BLOCKS 1
#endif

// The converting reader's widening of one row: the bytes that stand for the
// character of the same number (all but 0x80-0x9F) widened sixteen or, where
// the processor has them, thirty-two at a time, a block that holds one of
// the code page's own through the table; with `ends`, the places of the
// delimiter noted from the same blocks. How a good reader of this code page
// does it.
class RowWidener {
public:
    // Widens `n` bytes into `out`, noting delimiters into `ends` (when given)
    // and then the row's end.
    void widen(char16_t* out, const uchar* in, qsizetype n, std::vector<qsizetype>* ends)
    {
        m_ends = ends;
        if (ends)
            ends->clear();
        qsizetype i = 0;
#if defined(BENCH_WIDE_BLOCKS)
        if (m_wide)
            i = wideBlocks(out, in, n);
#endif
        for (; i + 16 <= n; i += 16)
            if (!block(out, in, i, 0))
                byTable(out, in, i, i + 16);
        // The last bytes as the row's last whole block, over what is done.
        if (i < n && n >= 16 && block(out, in, n - 16, unsigned(i - (n - 16))))
            i = n;
        byTable(out, in, i, n);
        if (ends)
            ends->push_back(n);
    }

private:
    // A block of sixteen plain bytes widened and its delimiters past `skip`
    // noted; false, with nothing done, when it holds one of 0x80-0x9F.
    bool block(char16_t* out, const uchar* in, qsizetype at, unsigned skip)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        // Read as signed, the bytes 0x80-0x9F are the ones below 0xA0 (-96).
        if (_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(char(0xA0)))) != 0)
            return false;
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(v, zero));
        if (m_ends)
            note(at, unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(';')))) >> skip << skip);
        return true;
    }

#if defined(BENCH_WIDE_BLOCKS)
    // Blocks of thirty-two from the row's start; where it stopped.
    __attribute__((target("avx2"))) qsizetype wideBlocks(char16_t* out, const uchar* in, qsizetype n)
    {
        const __m256i firstPlain = _mm256_set1_epi8(char(0xA0));
        const __m256i delimiter = _mm256_set1_epi8(';');
        qsizetype i = 0;
        for (; i + 32 <= n; i += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
            const __m256i high = _mm256_cmpgt_epi8(firstPlain, v);
            if (!_mm256_testz_si256(high, high)) {
                byTable(out, in, i, i + 32);
                continue;
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                                _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16),
                                _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
            if (m_ends)
                note(i, unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, delimiter))));
        }
        return i;
    }
    const bool m_wide = __builtin_cpu_supports("avx2");
#endif

    void note(qsizetype at, unsigned mask)
    {
        for (; mask; mask &= mask - 1)
            m_ends->push_back(at + std::countr_zero(mask));
    }

    void byTable(char16_t* out, const uchar* in, qsizetype from, qsizetype to)
    {
        for (qsizetype i = from; i < to; ++i) {
            out[i] = m_table[in[i]];
            if (m_ends && in[i] == ';')
                m_ends->push_back(i);
        }
    }

    const std::array<char16_t, 256>& m_table = codePageTable();
    std::vector<qsizetype>* m_ends = nullptr;
};

// The reply range's yardstick: a reader that reads the same loopback bytes
// as the bare socket, frame by frame, and widens each row into one string
// it reuses (RowWidener); asked for fields, it notes the row's field ends
// as it widens and takes that many fields out of each row. Nothing more: no
// status record, no request layer, no checks beyond the frames' own
// lengths.
class ConvertingClient {
public:
    ConvertingClient(quint16 port, const Payload& p) : m_request(p.request)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(5000);
    }

    // The rows converted, -1 when the exchange failed.
    int exchange(int fields)
    {
        m_socket.write(m_request);
        m_socket.waitForBytesWritten(5000);
        int rows = 0;
        for (;;) {
            char head[4];
            if (!readExactly(head, 4))
                return -1;
            const auto length = qsizetype(qFromBigEndian<quint32>(head));
            QByteArray body(length, Qt::Uninitialized);
            if (!readExactly(body.data(), length))
                return -1;
            wire::Reader r(body);
            const wire::Kind kind = r.kind();
            if (kind == wire::Reply) {
                r.u32(), r.i32(), r.status(), r.bytes();
                if (r.u8() == 0)
                    return rows; // no rows follow
                continue;
            }
            if (kind != wire::Rows)
                return -1;
            r.u32();
            const bool last = r.u8() != 0;
            if (!wire::rowSpans(body, r.u32(), m_spans))
                return -1;
            for (const wire::RowSpan& span : m_spans) {
                m_row.resize(span.size);
                auto* out = reinterpret_cast<char16_t*>(m_row.data());
                const auto* in = reinterpret_cast<const uchar*>(body.constData() + span.at);
                m_widener.widen(out, in, span.size, fields > 0 ? &m_ends : nullptr);
                for (int f = 1; f <= fields; ++f) {
                    const qsizetype from = f == 1 ? 0 : m_ends[size_t(f - 2)] + 1;
                    const qsizetype to = size_t(f - 1) < m_ends.size() ? m_ends[size_t(f - 1)] : from;
                    QStringView field = QStringView(m_row).mid(from, std::max<qsizetype>(0, to - from));
                    benchmark::DoNotOptimize(field);
                }
                benchmark::DoNotOptimize(m_row.constData());
                ++rows;
            }
            if (last)
                return rows;
        }
    }

private:
    bool readExactly(char* out, qsizetype n)
    {
        qsizetype got = 0;
        while (got < n) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(5000))
                return false;
            const qint64 read = m_socket.read(out + got, n - got);
            if (read < 0)
                return false;
            got += qsizetype(read);
        }
        return true;
    }

    QTcpSocket m_socket;
    QByteArray m_request;
    std::vector<wire::RowSpan> m_spans;
    QString m_row;
    RowWidener m_widener;
    std::vector<qsizetype> m_ends;
};

// Everything one run needs: the environment, the scripted server with one
// rule per row count and the client's connection to it, the replay server
// with the bare socket, the converting reader and a second client
// connection to it.
struct Setup {
    TestEnvironment env;
    ScriptedServer server;
    std::unique_ptr<ConnectedClient> client;
    std::unique_ptr<bench::ReplayConnection> replay;
    std::unique_ptr<BareClient> bare;
    std::unique_ptr<ConvertingClient> converting;
    int16_t scriptedHandle = 0;
    int16_t replayHandle = 0;

    explicit Setup(int rows)
    {
        QString scenario = QStringLiteral("request %1 any\n").arg(requestNumber(rows));
        for (int i = 1; i <= rows; ++i)
            scenario += QStringLiteral("  row ") + sampleRow(i) + QLatin1Char('\n');
        server.script(scenario);
        client = std::make_unique<ConnectedClient>(server, env);
        scriptedHandle = client->handle();

        const Payload payload =
            bench::payloadFor(requestNumber(rows), RequestText, sampleRows(rows), core::gRadafjoldi);
        replay = std::make_unique<bench::ReplayConnection>(
            env, std::map<int, Payload>{{requestNumber(rows), payload}}, ReplayService);
        replayHandle = replay->use();
        bare = std::make_unique<BareClient>(replay->port(), payload);
        converting = std::make_unique<ConvertingClient>(replay->port(), payload);
        core::gTengingarNumer = scriptedHandle;
    }

    ~Setup()
    {
        bare.reset();
        converting.reset();
        replay.reset();
        core::gTengingarNumer = scriptedHandle; // the client closes its own
    }
};

// Made before each run and closed after it, so nothing outlives the
// application and the scripted server's request log stays short.
std::unique_ptr<Setup> g_setup;

void setUp(const benchmark::State& state)
{
    g_setup = std::make_unique<Setup>(int(state.range(0)));
}

void tearDown(const benchmark::State&)
{
    g_setup.reset();
}

// One request through the layer on `handle`, taking `fields` fields out of
// every row as the list windows do.
bool layerRequest(int16_t handle, int rows, int fields)
{
    core::gTengingarNumer = handle;
    if (core::KallaABeidni(requestNumber(rows), RequestText, core::gRadafjoldi) != 0)
        return false;
    QString row;
    int seen = 0;
    while (core::LesaSvar(row) == 0) {
        for (int f = 1; f <= fields; ++f) {
            QString field = core::SaekjaSvid(row, f);
            benchmark::DoNotOptimize(field);
        }
        benchmark::DoNotOptimize(row);
        ++seen;
    }
    return seen == rows;
}

// The same through the reply range.
bool rangeRequest(int16_t handle, int rows, int fields)
{
    core::gTengingarNumer = handle;
    core::Reply reply(requestNumber(rows), RequestText, core::gRadafjoldi);
    if (!reply.ok())
        return false;
    for (const core::ReplyRow& row : reply) {
        for (int f = 1; f <= fields; ++f) {
            QStringView field = row[f];
            benchmark::DoNotOptimize(field);
        }
        benchmark::DoNotOptimize(row.line().constData());
    }
    return reply.rowsRead() == rows;
}

// The figures of the comparison runs, every repetition, for the summary.
struct Figures {
    std::vector<double> layerUs;
    std::vector<double> bareUs;
};
std::map<std::pair<QString, int>, Figures> g_figures;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void BM_RequestLayer(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state)
        if (!layerRequest(g_setup->scriptedHandle, rows, FieldsPerRow))
            state.SkipWithError("request failed");
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_BareSocket(benchmark::State& state)
{
    for (auto _ : state)
        if (!g_setup->bare->exchange())
            state.SkipWithError("exchange failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The layer and the bare socket in turn within one run, so that drift of a
// busy machine hits both alike.
using RequestPath = bool (*)(int16_t, int, int);

void compare(benchmark::State& state, int16_t handle, int fields, const QString& name,
             RequestPath path = layerRequest)
{
    using Clock = std::chrono::steady_clock;
    const int rows = int(state.range(0));
    Clock::duration layer{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!path(handle, rows, fields))
            state.SkipWithError("request failed");
        const auto t1 = Clock::now();
        if (!g_setup->bare->exchange())
            state.SkipWithError("exchange failed");
        const auto t2 = Clock::now();
        layer += t1 - t0;
        bare += t2 - t1;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double layerUs = std::chrono::duration<double, std::micro>(layer).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bare).count() / n;
    state.counters["layer_us"] = layerUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0 ? layerUs / bareUs : 0;
    Figures& figures = g_figures[{name, rows}];
    figures.layerUs.push_back(layerUs);
    figures.bareUs.push_back(bareUs);
}

void BM_LayerOverBare(benchmark::State& state)
{
    compare(state, g_setup->scriptedHandle, FieldsPerRow, QStringLiteral("scripted server, 8 fields a row"));
}

void BM_LayerOverReplay(benchmark::State& state)
{
    const int fields = int(state.range(1));
    compare(state, g_setup->replayHandle, fields,
            QStringLiteral("replay server, %1 fields a row").arg(fields));
}

void BM_RangeOverReplay(benchmark::State& state)
{
    const int fields = int(state.range(1));
    compare(state, g_setup->replayHandle, fields, QStringLiteral("reply range, %1 fields a row").arg(fields),
            rangeRequest);
}

// The reply range against the converting reader, the order turning every
// round, both against the replay server.
const bench::Figure g_rowsOnly1k{"BM_RangeOverConverting/1000/0", "reply range, rows only, 1,000 rows",
                                 "the vectorised converting reader", 1.3};
const bench::Figure g_rowsOnly100k{"BM_RangeOverConverting/100000/0", "reply range, rows only, 100,000 rows",
                                   "the vectorised converting reader", 1.3};
const bench::Figure g_everyField1k{"BM_RangeOverConverting/1000/" + std::to_string(FieldsPerRow),
                                   "reply range, every field, 1,000 rows", "the vectorised converting reader",
                                   1.5};
const bench::Figure g_everyField100k{"BM_RangeOverConverting/100000/" + std::to_string(FieldsPerRow),
                                     "reply range, every field, 100,000 rows",
                                     "the vectorised converting reader", 1.5};

void BM_RangeOverConverting(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const int fields = int(state.range(1));
    const int16_t handle = g_setup->replayHandle;
    const auto times = bench::sideBySide(
        state, [&] { return bench::timed([&] { return rangeRequest(handle, rows, fields); }); },
        [&] { return bench::timed([&] { return g_setup->converting->exchange(fields) == rows; }); },
        "a reader did not read every row");
    if (!times)
        return;
    const bool big = rows >= 100000;
    bench::showSides(state, *times, "range_ms", "converting_ms",
                     fields == 0 ? (big ? &g_rowsOnly100k : &g_rowsOnly1k)
                                 : (big ? &g_everyField100k : &g_everyField1k));
}

// The splitter alone: every field of one reply row, as a list fills a grid.
void BM_SplitRow(benchmark::State& state)
{
    const QString row = sampleRow(1234);
    for (auto _ : state) {
        for (int f = 1; f <= FieldsPerRow; ++f) {
            QString field = core::SaekjaSvid(row, f);
            benchmark::DoNotOptimize(field);
        }
    }
    state.SetItemsProcessed(state.iterations() * FieldsPerRow);
}
BENCHMARK(BM_SplitRow);

// The reply range's field access alone: every field of one row, the row's
// field index made afresh each time as for each row read.
void BM_ReplyRowFields(benchmark::State& state)
{
    const QString line = sampleRow(1234);
    for (auto _ : state) {
        const core::ReplyRow row(line);
        for (int f = 1; f <= FieldsPerRow; ++f) {
            QStringView field = row[f];
            benchmark::DoNotOptimize(field);
        }
    }
    state.SetItemsProcessed(state.iterations() * FieldsPerRow);
}
BENCHMARK(BM_ReplyRowFields);

// The reader's conversion alone over 1000 list rows' bytes: 0 widened only,
// 1 widened with the field ends noted in the same pass, 2 widened and then
// walked again for the ends as a row made from a text is; 3 kept as bytes
// (as a grid fill reads them) with the ends noted, 4 kept as bytes only.
void BM_WidenRows(benchmark::State& state)
{
    std::vector<QByteArray> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back(connector::toCodePage(sampleRow(i)));
    const int how = int(state.range(0));
    QString line;
    core::FieldEnds ends;
    core::RowBytes kept;
    for (auto _ : state) {
        for (const QByteArray& bytes : rows) {
            if (how >= 3) {
                bool plain = false;
                core::rowBytes(kept, bytes.constData(), bytes.size(), how == 3 ? &ends : nullptr, ';', plain);
                benchmark::DoNotOptimize(ends.data());
                benchmark::DoNotOptimize(kept);
                benchmark::DoNotOptimize(plain);
            } else if (how == 1) {
                core::rowFromCodePage(line, bytes.constData(), bytes.size(), &ends, u';');
                benchmark::DoNotOptimize(ends.data());
            } else {
                core::rowFromCodePage(line, bytes.constData(), bytes.size());
                if (how == 2)
                    benchmark::DoNotOptimize(core::ReplyRow(line).fieldCount());
            }
            benchmark::DoNotOptimize(line.constData());
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(rows.size()));
}
BENCHMARK(BM_WidenRows)->DenseRange(0, 4);

void rowCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(40)->Arg(1000)->Setup(setUp)->Teardown(tearDown)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_RequestLayer)->Apply(rowCounts);
BENCHMARK(BM_BareSocket)->Apply(rowCounts);
BENCHMARK(BM_LayerOverBare)->Apply(rowCounts);
BENCHMARK(BM_LayerOverReplay)
    ->ArgsProduct({{1, 40, 1000}, {FieldsPerRow, 1, 0}})
    ->Setup(setUp)
    ->Teardown(tearDown)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeOverReplay)
    ->ArgsProduct({{1, 40, 1000}, {FieldsPerRow, 0}})
    ->Args({100000, FieldsPerRow})
    ->Args({100000, 0})
    ->Setup(setUp)
    ->Teardown(tearDown)
    ->Unit(benchmark::kMicrosecond);
// Five repetitions of manually timed rounds: 50 rounds of 1,000 rows, 3 of
// 100,000.
BENCHMARK(BM_RangeOverConverting)
    ->Args({1000, FieldsPerRow})
    ->Args({1000, 0})
    ->Setup(setUp)
    ->Teardown(tearDown)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 5); })
    ->Iterations(50);
BENCHMARK(BM_RangeOverConverting)
    ->Args({100000, FieldsPerRow})
    ->Args({100000, 0})
    ->Setup(setUp)
    ->Teardown(tearDown)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 5); })
    ->Iterations(3);

// Prints the comparison once the runs are over.
struct Summary {
    ~Summary()
    {
        if (g_figures.empty())
            return;
        std::printf("\nRequest layer against a bare loopback socket (per request, median of the "
                    "repetitions):\n");
        std::printf("%-32s %6s %5s %10s %10s %7s\n", "layer path", "rows", "reps", "layer us", "bare us",
                    "ratio");
        for (const auto& [key, f] : g_figures) {
            const double layer = median(f.layerUs);
            const double bare = median(f.bareUs);
            std::printf("%-32s %6d %5zu %10.1f %10.1f %7.2f\n", qPrintable(key.first), key.second,
                        f.layerUs.size(), layer, bare, bare > 0 ? layer / bare : 0.0);
        }
    }
} g_summary;

} // namespace
