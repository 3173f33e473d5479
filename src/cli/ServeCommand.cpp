// quillby-cli traffic serve: the boards of traffic folders in a browser, until Ctrl+C.
#include "cli/ArgumentParser.h"
#include "cli/BoardServer.h"
#include "cli/Commands.h"
#include "cli/TrafficBoardParts.h"
#include "hallview/BoardSource.h"
#include "platform/Error.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace quillby::cli {

namespace {

constexpr Option kServeOptions[] = {
    {"--listen", "ADDR:PORT",
     "the address and port to serve on (default: 127.0.0.1:8020, this computer only)"},
    {"--fs-path", "DIR",
     "the simulator whose aircraft.cfg files give the airlines (default: through Wine)"},
    {"--closed-after", "M", "how many minutes a flight stays after its time (default: 10)"},
};

struct ListenAddress {
    std::string host;
    int port = 0;
};

// "127.0.0.1:8020", "0.0.0.0:80", "[::1]:8020".
ListenAddress listenAddress(const ArgumentParser& parser) {
    // Without --listen the server listens only on the loopback address.
    const std::string text = parser.option("--listen", "127.0.0.1:8020");
    // rfind splits at the last colon, so an IPv6 host such as "[::1]" keeps its own colons. colon
    // > 0 rejects an empty host, as in ":8020".
    const std::size_t colon = text.rfind(':');
    ListenAddress address;
    bool good = colon != std::string::npos && colon > 0;
    if (good) {
        address.host = text.substr(0, colon);
        // The brackets are stripped only when something lies between them, so "[]" is kept as
        // written.
        if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']') {
            address.host = address.host.substr(1, address.host.size() - 2);
        }
        const char* first = text.data() + colon + 1;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, address.port);
        // first != last rejects an empty port, and end == last rejects trailing text such as
        // "8020x". Port 0 passes these checks, and the port printed later is the one bind returns,
        // not this value.
        good = first != last && error == std::errc{} && end == last && address.port >= 0 &&
               address.port <= 65535;
    }
    if (!good) {
        parser.fail("--listen must be ADDR:PORT, such as 127.0.0.1:8020, not '" + text + "'");
    }
    return address;
}

bool isLoopback(const std::string& host) {
    // A purely textual test: any "127." address, "::1" or "localhost". Every other host, including
    // a name that resolves to loopback, gets the network warning.
    return host.rfind("127.", 0) == 0 || host == "::1" || host == "localhost";
}

int runTrafficServe(const ArgumentParser& parser, const Environment& environment) {
    if (parser.operands().empty()) {
        parser.fail("no traffic folder or file given");
    }
    ServeSettings settings;
    const ListenAddress address = listenAddress(parser);
    settings.host = address.host;
    settings.port = address.port;
    // Minutes from 0 to one day; defaults to 10.
    settings.closedAfterMinutes = wholeNumber(parser, "--closed-after", 10, 24 * 60);

    hallview::BoardSourceRequest request;
    request.folders.assign(parser.operands().begin(), parser.operands().end());
    request.simulatorFolder = parser.option("--fs-path", "");
    request.environment = environment;
    // The request is captured by value, so each later call from the server loads the same folders,
    // simulator and environment.
    const auto load = [request] { return hallview::loadBoardSource(request); };
    std::unique_ptr<hallview::BoardSource> first = load();
    // Nothing can be served without a set. Diagnostics are still printed when a reading exists,
    // and the loader's own problem text is preferred as the error.
    if (!first->traffic || first->traffic->reading.summary.sets == 0) {
        if (first->traffic) {
            printBoardDiagnostics(first->traffic->reading);
        }
        throw Error(first->problem.empty() ? "No traffic folder or file given could be read"
                                           : first->problem);
    }
    printBoardDiagnostics(first->traffic->reading);
    if (!first->problem.empty()) {
        std::fprintf(stderr, "quillby-cli: warning: %s\n", first->problem.c_str());
    }
    // SIZE_MAX leaves the list uncapped; only its size is used, for the banner.
    const std::size_t airports = first->airports.busiest(SIZE_MAX).size();

    // Ctrl+C and SIGTERM are waited for by a thread of their own, which stops the server; every
    // other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The signals are blocked before the server is made and the watcher thread is started, so
    // threads created afterwards inherit the mask and the signals reach only sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // A copy for the fingerprint lambda, which the server keeps after `request` has been moved
    // into nothing else.
    const std::vector<std::filesystem::path> paths = request.folders;
    BoardServer server(
        std::move(first), load, [paths] { return trafficFingerprint(paths); }, settings);
    const int port = server.bind();
    const std::string shownHost =
        address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
    std::printf("Serving the boards of %zu airports at http://%s:%d/ (Ctrl+C stops)\n", airports,
                shownHost.c_str(), port);
    if (!isLoopback(address.host)) {
        std::printf("Anyone on that network can read the boards at this address.\n");
    }
    std::fflush(stdout);

    // The server is captured by reference; the join below keeps this thread from outliving it.
    std::thread signalWatcher([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.run();
    // The watcher ends only once sigwait has returned and stop has been called, so this join waits
    // for a SIGINT or SIGTERM.
    signalWatcher.join();
    std::printf("Stopped.\n");
    return 0;
}

} // namespace

const Command kTrafficServeCommand{"traffic serve", "PATH...",
                                   "Serves the boards of traffic folders to browsers, until Ctrl+C",
                                   kServeOptions, runTrafficServe};

} // namespace quillby::cli
