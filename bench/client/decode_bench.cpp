// How the client copes with a big procedure answer (the whole-year student ranking of the university
// scale): decoding rate beside simdjson and nlohmann, peak memory while decoding, and the longest stretch
// the UI thread is held while the answer arrives over HTTP and is decoded.
//
//   client_decode_bench <answer.json>                 the whole report
//   client_decode_bench --peak <decoder> <answer.json> one decoder's memory, in a process of its own
#include "backend/backend_client.h"
#include "core/json_value.h"
#include "core/plugin_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

using namespace tallyra;

namespace {

QByteArray readPadded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()) + qsizetype(simdjson::SIMDJSON_PADDING));
    bytes.resize(qsizetype(file.size()));
    file.read(bytes.data(), bytes.size());
    return bytes;
}

long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Median seconds of `runs` calls of `decode` (after one unmeasured warm-up). What a call returns is
// released after its time is taken.
template <typename F>
double medianSeconds(int runs, F decode)
{
    decode();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = decode();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Visits every value the on-demand way (what "parsing every field" costs simdjson itself).
std::size_t walk(simdjson::ondemand::value value)
{
    using simdjson::ondemand::json_type;
    std::size_t count = 1;
    switch (value.type()) {
    case json_type::object:
        for (auto field : value.get_object())
            count += walk(field.value());
        break;
    case json_type::array:
        for (auto element : value.get_array())
            count += walk(element.value());
        break;
    case json_type::string:
        count += value.get_string().value().size() > 0;
        break;
    case json_type::number:
        count += value.get_double().value() > 0;
        break;
    case json_type::boolean:
        count += value.get_bool().value();
        break;
    default:
        break;
    }
    return count;
}

int peakMain(const QString &decoder, const QString &path)
{
    const long before = statusKb("VmRSS");
    QByteArray bytes = readPadded(path);
    resetPeak();
    if (decoder == QLatin1String("ours")) {
        const JsonValue value = JsonValue::parse(std::move(bytes));
        const long held = statusKb("VmRSS");
        std::printf("%ld %ld %ld\n", before, statusKb("VmHWM"), held);
        return value.isNull() ? 1 : 0;
    }
    if (decoder == QLatin1String("ordered_json")) {
        const auto value = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
        std::printf("%ld %ld %ld\n", before, statusKb("VmHWM"), statusKb("VmRSS"));
        return value.is_null() ? 1 : 0;
    }
    simdjson::dom::parser parser;
    const simdjson::dom::element root = parser.parse(
        simdjson::padded_string_view(bytes.constData(), std::size_t(bytes.size()), std::size_t(bytes.capacity())));
    std::printf("%ld %ld %ld\n", before, statusKb("VmHWM"), statusKb("VmRSS"));
    return root.is_null() ? 1 : 0;
}

struct Peak {
    double peak = 0; // × answer size, from before the answer arrived
    double held = 0; // × answer size, what stays while the value lives
};

Peak measurePeak(const QString &decoder, const QString &path, qsizetype size)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), decoder, path});
    child.waitForFinished(600000);
    const QList<QByteArray> kb = child.readAllStandardOutput().trimmed().split(' ');
    if (kb.size() != 3)
        return {};
    const double bytes = double(size);
    return {(kb[1].toDouble() - kb[0].toDouble()) * 1024 / bytes, (kb[2].toDouble() - kb[0].toDouble()) * 1024 / bytes};
}

// The answer is served by a local HTTP server; the UI thread ticks every millisecond and records the
// longest gap between ticks while the client fetches and decodes the answer, and then drops it.
struct UiHold {
    double longestGapMs = 0;
    double fetchMs = 0;
    double dropMs = 0;
    qsizetype elements = 0;
    QString error; // the call failed: nothing was measured
};

QCoro::Task<UiHold> measureUiHold(QByteArray answer)
{
    httplib::Server server;
    server.set_tcp_nodelay(true); // as the gateway
    const std::string body(answer.constData(), std::size_t(answer.size()));
    server.Post(R"(/rest/v1/rpc/(\w+))", [&body](const httplib::Request &, httplib::Response &response) {
        // The gateway's content type. With the bare "application/json" this server library would compress
        // the answer with brotli for the client (which offers it) at 0.6 MB/s, and that is all one would time.
        response.set_content(body, "application/json; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });

    BackendConfig config;
    config.url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    config.anonKey = QStringLiteral("bench");
    BackendClient client(config, std::make_shared<PluginRegistry>());

    UiHold result;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        const qint64 now = clock.nsecsElapsed();
        result.longestGapMs = std::max(result.longestGapMs, double(now - lastTick) / 1e6);
        lastTick = now;
    });
    // Settle the ticker before the fetch starts.
    clock.start();
    ticker.start();
    QTimer settle;
    settle.setSingleShot(true);
    settle.start(200);
    co_await settle;
    result.longestGapMs = 0;
    lastTick = clock.nsecsElapsed();

    const qint64 fetchStart = clock.nsecsElapsed();
    try {
        JsonValue value = co_await client.rpc({QStringLiteral("studentranking_py")});
        result.fetchMs = double(clock.nsecsElapsed() - fetchStart) / 1e6;
        result.elements = value["students"].size();
        const qint64 dropStart = clock.nsecsElapsed();
        value = JsonValue();
        result.dropMs = double(clock.nsecsElapsed() - dropStart) / 1e6;
    } catch (const std::exception &failure) {
        result.error = QString::fromUtf8(failure.what());
    }
    settle.start(100);
    co_await settle;
    ticker.stop();
    server.stop();
    serving.join();
    co_return result;
}

// The floor for the figure above: the same ticker in this process while one worker thread is kept busy
// (decoding the answer over and over) for as long as the fetch took, with no network and no client.
QCoro::Task<double> measureFloor(QByteArray answer, double busyMs)
{
    QElapsedTimer clock;
    qint64 lastTick = 0;
    double longestGapMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapMs = std::max(longestGapMs, double(now - lastTick) / 1e6);
        lastTick = now;
    });
    clock.start();
    ticker.start();
    QTimer settle;
    settle.setSingleShot(true);
    settle.start(200);
    co_await settle;
    longestGapMs = 0;
    lastTick = clock.nsecsElapsed();
    std::atomic<bool> stop = false;
    std::thread busy([&] {
        while (!stop)
            [[maybe_unused]] const JsonValue value = JsonValue::parse(answer);
    });
    settle.start(std::max(1, int(busyMs)));
    co_await settle;
    stop = true;
    busy.join();
    ticker.stop();
    co_return longestGapMs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--peak"))
        return peakMain(args[2], args[3]);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: client_decode_bench <answer.json>\n");
        return 2;
    }
    const QString path = args[1];
    const QByteArray bytes = readPadded(path);
    const double mb = double(bytes.size()) / 1e6;
    std::printf("answer: %s, %.1f MB\n\n", qPrintable(path), mb);

    // Rates, median of several runs. "Warm": the decoder's buffers were used before (the app decodes big
    // answers on a worker thread, which keeps them); "cold": the first big answer of a process.
    auto onWorker = [](auto work) {
        double seconds = 0;
        std::thread worker([&] { seconds = work(); });
        worker.join();
        return seconds;
    };
    const double ours = onWorker([&] { return medianSeconds(9, [&] { return JsonValue::parse(bytes); }); });
    std::vector<double> coldRuns;
    for (int i = 0; i < 5; ++i) {
        coldRuns.push_back(onWorker([&] {
            const auto start = std::chrono::steady_clock::now();
            const JsonValue value = JsonValue::parse(bytes);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return value.isNull() ? 0.0 : seconds;
        }));
    }
    std::sort(coldRuns.begin(), coldRuns.end());
    const double oursCold = coldRuns[coldRuns.size() / 2];
    const simdjson::padded_string_view padded(bytes.constData(), std::size_t(bytes.size()),
                                              std::size_t(bytes.capacity()));
    simdjson::dom::parser domParser;
    const double dom = medianSeconds(9, [&] { return domParser.parse(padded).error(); });
    const double domCold = medianSeconds(5, [&] {
        auto fresh = std::make_unique<simdjson::dom::parser>();
        const auto error = fresh->parse(padded).error();
        return std::make_pair(std::move(fresh), error);
    });
    simdjson::ondemand::parser ondemandParser;
    const double ondemand = medianSeconds(9, [&] {
        auto document = ondemandParser.iterate(padded);
        return walk(document.get_value());
    });
    const double ordered = medianSeconds(
        2, [&] { return nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size()); });
    std::printf("%-52s %9s %12s\n", "decoder", "MB/s", "vs simdjson");
    auto row = [&](const char *name, double seconds, double reference) {
        std::printf("%-52s %9.0f %11.2fx\n", name, mb / seconds, reference / seconds);
    };
    row("simdjson DOM parse, warm (the machine's limit)", dom, dom);
    row("simdjson on-demand, every value visited, warm", ondemand, dom);
    row("JsonValue::parse, warm (what the screens get)", ours, dom);
    row("nlohmann::ordered_json::parse", ordered, dom);
    row("simdjson DOM parse, cold (fresh parser)", domCold, domCold);
    row("JsonValue::parse, cold (first big answer)", oursCold, domCold);

    std::printf("\npeak memory while decoding, from before the answer arrived (x answer size):\n");
    for (const char *decoder : {"ours", "simdjson", "ordered_json"}) {
        const Peak peak = measurePeak(QString::fromLatin1(decoder), path, bytes.size());
        std::printf("  %-14s peak %5.2fx   held afterwards %5.2fx\n", decoder, peak.peak, peak.held);
    }

    UiHold hold;
    bool done = false;
    [](QByteArray answer, UiHold &hold, bool &done) -> QCoro::Task<void> {
        hold = co_await measureUiHold(std::move(answer));
        done = true;
    }(bytes, hold, done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!hold.error.isEmpty()) {
        std::printf("\nfetch over HTTP through BackendClient::rpc failed: %s\n", qPrintable(hold.error));
        return 1;
    }
    std::printf("\nfetch over HTTP and decode through BackendClient::rpc: %.0f ms (%lld students)\n", hold.fetchMs,
                static_cast<long long>(hold.elements));
    std::printf("longest time the UI thread was held meanwhile: %.1f ms; dropping the value: %.1f ms\n",
                hold.longestGapMs, hold.dropMs);
    double floorMs = 0;
    done = false;
    [](QByteArray answer, double busyMs, double &floorMs, bool &done) -> QCoro::Task<void> {
        floorMs = co_await measureFloor(std::move(answer), busyMs);
        done = true;
    }(bytes, hold.fetchMs, floorMs, done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("floor (same timer, one busy worker thread, no network): %.1f ms; held / floor: %.2f\n", floorMs,
                hold.longestGapMs / floorMs);
    return 0;
}
