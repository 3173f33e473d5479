/*
 * Serves departure and arrival boards over HTTP with cpp-httplib: the HTML pages, a JSON board of
 * one airport for a chosen moment and span, the board page's view of both sides now, an airport
 * search and a generation number. Each request takes the current BoardSource as a shared_ptr
 * copied under a mutex, so it keeps the data it started with while a watcher thread swaps in a
 * freshly read source and raises the generation, which answers carry so pages can tell the data
 * changed. The watcher compares a fingerprint of the traffic files at every poll interval and
 * reloads when it differs. The calls go: constructor, bind (which also starts the watcher), run,
 * which blocks while serving, and stop from any thread; the destructor stops and joins the
 * watcher.
 */
#include "cli/BoardServer.h"

#include "cli/ServePages.h"
#include "cli/TrafficAirportCode.h"
#include "cli/TrafficBoardParts.h"
#include "hallview/BoardClock.h"
#include "hallview/BoardHeading.h"
#include "hallview/BoardTexts.h"
#include "platform/Error.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <httplib.h>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace quillby::cli {

namespace {

namespace fs = std::filesystem;
using hallview::BoardSource;

// Enough threads that a few slow or idle connections leave others served; each connection holds
// one while it is open, at most 5 s without a byte.
constexpr std::size_t kServerThreads = 24;
// Serves as the read timeout, the write timeout and the keep-alive idle timeout.
constexpr std::time_t kReadTimeoutSeconds = 5;
// After this many requests on one kept-alive connection it is closed, freeing its thread for other
// clients.
constexpr std::size_t kKeepAliveRequests = 20;
// Longer than any airport code; a longer one is not looked up, so that nearestCodes stays cheap.
constexpr std::size_t kLongestCode = 16;
// The most matches a search of the airports returns.
constexpr std::size_t kSearchResults = 100;
// The lines of a side the board page gets: more than its pages show on the largest screen (the
// hall board's 3 pages of at most about 30 rows); the rest wait for their turn, as in the hall.
constexpr std::size_t kViewLines = 100;

// An answer the handler stops at: a status and a message of plain text for the user.
struct HttpError {
    int status;
    std::string message;
};

void answerText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    // A newline is added after the message.
    response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// The whole number of a query parameter, from 0 to `limit`; `fallback` when not given.
int wholeNumberParameter(const httplib::Request& request, const std::string& name, int fallback,
                         int limit) {
    if (!request.has_param(name)) {
        return fallback;
    }
    const std::string text = request.get_param_value(name);
    // Nothing when the text is not a whole number from 0 to `limit`; the answer is then 400 with
    // the problem named.
    const std::optional<int> value = readWholeNumber(text, limit);
    if (!value) {
        throw HttpError{400, wholeNumberProblem(name, limit, text)};
    }
    return *value;
}

// Whether `host` is an address written as numbers (IPv4, or IPv6 in brackets): a name that a DNS
// could point anywhere is not.
bool isAddressLiteral(std::string_view host) {
    // Every character between the brackets must be a hex digit, ':' or '.': "[::1]" passes, since
    // the first character outside the set is the closing bracket at size − 1, while "[host]" fails
    // at 'h'.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    }
    return !host.empty() && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// A line of the board page, its texts as the hall board shows them, each cut by the hall's rule
// to the tiles of its column on the page (board.js has the same widths).
nlohmann::json pageLine(const hallview::BoardLine& line) {
    // The widths 8, 12, 14, 8, 8 and 9 must match the columns of board.js.
    const auto fit = [](const std::string& text, std::size_t cells) {
        return hallview::fitToCells(text, cells);
    };
    std::string state(hallview::boardStatusText(line.state));
    // A time of the next day gets " +1", as "06:45 +1".
    return {
        {"time", line.nextDay ? line.time + " +1" : line.time},
        {"flight", fit(line.flightNumber, 8)},
        {"airline", fit(line.airlineName, 12)},
        {"place", fit(line.city, 14)},
        {"aircraft", fit(line.aircraftType, 8)},
        {"registration", fit(line.registration, 8)},
        {"status", fit(line.shownStatus, 9)},
        {"state", toAsciiLower(state)},
        {"airport", line.airport},
        {"date", line.date},
    };
}

bool isWildcard(std::string_view host) {
    // The addresses that listen on every interface of the computer.
    return host == "0.0.0.0" || host == "::";
}

// What a traffic file's path becomes in a fingerprint: also its size and time.
void addFileStamp(std::string& fingerprint, const fs::directory_entry& entry) {
    // Folders and entries whose type cannot be read add nothing of their own; the files inside a
    // folder are stamped by the walk.
    std::error_code error;
    if (!entry.is_regular_file(error)) {
        return;
    }
    const auto size = entry.file_size(error);
    // The raw tick count of the write time: fingerprints are only compared with each other, so its
    // unit does not matter.
    const auto time = entry.last_write_time(error).time_since_epoch().count();
    fingerprint += entry.path().string();
    fingerprint += '\t' + std::to_string(size) + '\t' + std::to_string(time) + '\n';
}

} // namespace

// Builds one line per traffic file with its path, size and write time; the watcher only tests two
// fingerprints for equality, so the text only has to be the same for unchanged files.
std::string trafficFingerprint(const std::vector<fs::path>& paths) {
    std::string fingerprint;
    for (const fs::path& path : paths) {
        std::error_code error;
        const fs::directory_entry top(path, error);
        if (error || !top.exists(error)) {
            // A missing path still adds a line, so the fingerprint changes when it appears.
            fingerprint += path.string() + "\tmissing\n";
            continue;
        }
        if (!top.is_directory(error)) {
            addFileStamp(fingerprint, top);
            continue;
        }
        std::vector<std::string> lines;
        // Folders that cannot be read are skipped instead of ending the walk; any other error ends
        // the loop with the lines gathered so far.
        for (fs::recursive_directory_iterator it(
                 path, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            // Entries at depth 3 are stamped but not entered, so files from depth 0 to 3, four
            // levels below the path, count.
            if (it.depth() >= 3) {
                it.disable_recursion_pending();
            }
            std::string line;
            addFileStamp(line, *it);
            lines.push_back(std::move(line));
        }
        std::sort(lines.begin(), lines.end()); // the listing's order is not the files' business
        for (const std::string& line : lines) {
            fingerprint += line;
        }
    }
    return fingerprint;
}

// The server's state, shared by request threads, the watcher thread and the caller of run and
// stop.
struct BoardServer::Impl {
    ServeSettings settings;
    Loader reload;
    Fingerprint fingerprint;
    httplib::Server server;
    int port = 0;

    // Guards `source` and `generation`; mutable so that the const current() can lock it.
    mutable std::mutex mutex;
    std::shared_ptr<const BoardSource> source;
    // The first source is generation 1; each swap by the watcher adds one.
    std::uint64_t generation = 1;

    // Guards `stopping`, which stop sets and the watcher and run read; watchWake wakes the watcher
    // when it is set.
    std::mutex watchMutex;
    std::condition_variable watchWake;
    bool stopping = false;
    std::thread watcher;
    // A stop() that comes while run() is starting must not be lost: it waits for the server to
    // run, then stops it.
    std::atomic<bool> runEntered{false};
    std::atomic<bool> runLeft{false};

    // The shared_ptr copy keeps the source alive for the whole request, even if the watcher
    // replaces it meanwhile.
    std::shared_ptr<const BoardSource> current(std::uint64_t* generationOut = nullptr) const {
        const std::lock_guard lock(mutex);
        if (generationOut != nullptr) {
            *generationOut = generation;
        }
        return source;
    }

    // The Host header names this server, not a name a DNS could point at it (DNS rebinding).
    bool hostAllowed(const httplib::Request& request) const {
        // The Host must end in ":" and this server's port: for port 8080, "localhost:8080" passes,
        // while a bare "localhost" or another port is refused.
        std::string host = toAsciiLower(request.get_header_value("Host"));
        const std::string suffix = ":" + std::to_string(port);
        if (host.size() <= suffix.size() ||
            host.compare(host.size() - suffix.size(), suffix.size(), suffix) != 0) {
            return false;
        }
        host.resize(host.size() - suffix.size());
        const std::string listening = toAsciiLower(settings.host);
        // Taken are localhost, the listening host as configured, that host in brackets for IPv6,
        // and, when listening on every interface, any numeric address.
        return host == "localhost" || host == listening || host == "[" + listening + "]" ||
               (isWildcard(listening) && isAddressLiteral(host));
    }

    // The airport of a URL, spelled as the traffic spells it; 404 with the nearest codes when
    // neither the traffic nor the airport list has it.
    std::string airportCode(const BoardSource& board, const std::string& code) const {
        // Checked before any lookup, so an overlong code never reaches the nearest-code search.
        if (code.empty() || code.size() > kLongestCode) {
            throw HttpError{404, "'" + code + "' is not an airport code"};
        }
        // The airports of the board index first: trafficAirportCode walks every leg, too slow
        // for each request of a large traffic; it is asked for the rest and the error.
        const traffic::Schedule& schedule = board.traffic->reading.schedule;
        const std::string wanted = utf8ToWindows1252(code);
        for (const traffic::TextId airport : board.boards->index().airports()) {
            // Letter case is ignored, so "/board/egll" finds "EGLL", and the traffic's own
            // spelling is returned.
            if (equalsIgnoringAsciiCase(schedule.text(airport), wanted)) {
                return std::string(schedule.text(airport));
            }
        }
        try {
            // The airport list is asked next; its Error, which names nearest codes, becomes the
            // 404's message.
            return trafficAirportCode(code, schedule, board.reference());
        } catch (const Error& e) {
            throw HttpError{404, e.what()};
        }
    }

    void answerBoard(const httplib::Request& request, httplib::Response& response) const {
        // An unknown parameter is refused, so a misspelling such as "hour=3" is not silently
        // ignored.
        static const char* const known[] = {"at", "zone", "arrivals", "hours", "closed-after"};
        for (const auto& [name, value] : request.params) {
            if (std::find(std::begin(known), std::end(known), name) == std::end(known)) {
                throw HttpError{400, "unknown parameter '" + name +
                                         "'; known: at, zone, arrivals, hours, closed-after"};
            }
        }
        const std::string zoneChoice =
            request.has_param("zone") ? request.get_param_value("zone") : "airport";
        if (zoneChoice != "airport" && zoneChoice != "gmt") {
            throw HttpError{400, "zone must be airport or gmt, not '" + zoneChoice + "'"};
        }
        hallview::BoardSpan span;
        // 12 hours unless given, at most four weeks (672 hours).
        span.hours = wholeNumberParameter(request, "hours", 12, 24 * 7 * 4);
        // At most a day, 1440 minutes; the configured value unless given.
        span.closedAfterMinutes =
            wholeNumberParameter(request, "closed-after", settings.closedAfterMinutes, 24 * 60);
        // Only 0 or 1: "arrivals=2" is a 400.
        span.arrivals = wholeNumberParameter(request, "arrivals", 0, 1) == 1;
        std::optional<ClockTime> at;
        if (request.has_param("at")) {
            at = readClockTime(request.get_param_value("at"), true);
            if (!at) {
                throw HttpError{400, "at must be a date and time YYYY-MM-DDTHH:MM from 1970 to "
                                     "9999, not '" +
                                         request.get_param_value("at") + "'"};
            }
        }

        std::uint64_t generationShown = 0;
        // The source and its generation are read under one lock, so the header names the data this
        // answer came from.
        const std::shared_ptr<const BoardSource> board = current(&generationShown);
        const std::string icao = airportCode(*board, request.matches[1]);
        std::string json;
        try {
            const zones::LocalZone zone =
                zoneChoice == "airport"
                    ? airportZone(board->reference(), toAsciiUpper(icao), "zone=gmt")
                    : zones::LocalZone();
            // Without "at", the board is for the server's present moment.
            span.at = at ? boardMoment(at, zone) : settings.now();
            writeBoardTable(boardOf(*board, icao, span, zone).table, OutputFormat::Json,
                            [&json](std::string_view bytes) { json += bytes; });
        } catch (const Error& e) {
            throw HttpError{400, e.what()};
        }
        // Lets a page compare the generation of its board with /api/version.
        response.set_header("X-Quillby-Generation", std::to_string(generationShown));
        response.set_content(json, "application/json; charset=utf-8");
    }

    // What the board page shows: the heading, and both sides of the board now, as the hall board
    // assembles them.
    void answerView(const httplib::Request& request, httplib::Response& response) const {
        const std::string zoneChoice =
            request.has_param("zone") ? request.get_param_value("zone") : "airport";
        if (zoneChoice != "airport" && zoneChoice != "gmt") {
            throw HttpError{400, "zone must be airport or gmt, not '" + zoneChoice + "'"};
        }
        std::uint64_t generationShown = 0;
        const std::shared_ptr<const BoardSource> board = current(&generationShown);
        const std::string icao = airportCode(*board, request.matches[1]);
        const std::string upper = toAsciiUpper(icao);
        const bool gmt = zoneChoice == "gmt";
        // BoardClock counts milliseconds, so the server's seconds are multiplied by 1000.
        const hallview::BoardClock clock([this] { return settings.now() * 1000; });
        const hallview::BoardHeading heading =
            hallview::boardHeading(board.get(), upper, gmt, clock);
        const hallview::ShownZone zone = hallview::boardZone(board.get(), upper, gmt);
        hallview::BoardSpan span;
        span.at = clock.nowSeconds();
        span.closedAfterMinutes = settings.closedAfterMinutes;
        nlohmann::json view = {
            {"heading",
             {{"airport", heading.airport}, {"clock", heading.clock}, {"zone", heading.zone}}},
            {"offsetMinutes", zone.zone.offsetSeconds(span.at) / 60},
            {"gmt", gmt},
            {"generation", generationShown},
        };
        // The same span serves both sides; only the direction changes between the two passes.
        for (const bool arrivals : {false, true}) {
            span.arrivals = arrivals;
            nlohmann::json lines = nlohmann::json::array();
            const std::vector<hallview::BoardLine> all =
                hallview::boardLines(*board, icao, span, zone.zone);
            // At most kViewLines lines each side reach the page.
            for (std::size_t i = 0; i < all.size() && i < kViewLines; ++i) {
                lines.push_back(pageLine(all[i]));
            }
            view[arrivals ? "arrivals" : "departures"] = std::move(lines);
        }
        // Text that is not valid UTF-8 is written with replacement characters instead of making
        // dump throw.
        response.set_content(view.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             "application/json; charset=utf-8");
    }

    void answerAirports(const httplib::Request& request, httplib::Response& response) const {
        const std::shared_ptr<const BoardSource> board = current();
        const std::vector<const hallview::AirportEntry*> found =
            request.has_param("q")
                ? board->airports.search(request.get_param_value("q"), kSearchResults)
                : board->airports.busiest(std::numeric_limits<std::size_t>::max());
        nlohmann::json list = nlohmann::json::array();
        for (const hallview::AirportEntry* entry : found) {
            list.push_back({
                {"icao", windows1252ToUtf8(entry->icao)},
                {"iata", entry->iata},
                {"name", entry->name},
                {"city",
                 windows1252ToUtf8(board->reference().cityShortNameOf(entry->icao).value_or(""))},
                {"movements", entry->movements},
            });
        }
        response.set_content(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             "application/json; charset=utf-8");
    }

    void answerPage(httplib::Response& response, std::string_view name) const {
        const ServePage* page = servePage(name);
        if (page == nullptr) {
            throw HttpError{404, "Not found"};
        }
        // The pages load nothing but their own scripts and styles, and are framed by nobody.
        response.set_header("Content-Security-Policy",
                            "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
        response.set_content(std::string(page->text), std::string(page->contentType));
    }

    // Every route answers through here, so that an HttpError becomes its status and nothing else
    // (no exception's text, no path) reaches the answer.
    template <typename Answer> static httplib::Server::Handler route(Answer answer) {
        // `answer` is copied into the handler; the two headers are set before it runs, so error
        // answers carry them too.
        return [answer](const httplib::Request& request, httplib::Response& response) {
            response.set_header("Cache-Control", "no-store");
            response.set_header("X-Content-Type-Options", "nosniff");
            try {
                answer(request, response);
            } catch (const HttpError& e) {
                answerText(response, e.status, e.message);
            } catch (const std::exception&) {
                // Any other exception gives a fixed text, so its what() never reaches the client.
                answerText(response, 500, "The server could not make this answer");
            }
        };
    }

    void setUp() {
        // Connections are served by a pool of kServerThreads threads.
        server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
        server.set_read_timeout(kReadTimeoutSeconds, 0);
        server.set_write_timeout(kReadTimeoutSeconds, 0);
        server.set_keep_alive_max_count(kKeepAliveRequests);
        server.set_keep_alive_timeout(kReadTimeoutSeconds);
        server.set_payload_max_length(0);
        server.set_pre_routing_handler(
            [this](const httplib::Request& request, httplib::Response& response) {
                // Runs before routing: every method other than GET and HEAD is refused with 405
                // and the Allow header.
                if (request.method != "GET" && request.method != "HEAD") {
                    response.set_header("Allow", "GET, HEAD");
                    answerText(response, 405, "Only GET and HEAD are answered here");
                    return httplib::Server::HandlerResponse::Handled;
                }
                // Then a Host that does not name this server gets 403.
                if (!hostAllowed(request)) {
                    answerText(response, 403,
                               "This server answers requests for " + settings.host + ":" +
                                   std::to_string(port) + " or localhost:" + std::to_string(port));
                    return httplib::Server::HandlerResponse::Handled;
                }
                // Requests that pass both checks go on to the routes.
                return httplib::Server::HandlerResponse::Unhandled;
            });
        // Exceptions that escape outside `route` still get a fixed 500 text.
        server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
                answerText(response, 500, "The server could not make this answer");
            });
        server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            // Only an answer still without a body gets the generic text, so a route's own message
            // stays.
            if (response.body.empty()) {
                answerText(response, response.status,
                           response.status == 404 ? "Not found" : "Bad request");
            }
        });

        server.Get("/", route([this](const auto&, auto& response) {
                       answerPage(response, "airports.html");
                   }));
        // The code is checked first, so an unknown airport gets a 404 naming the nearest codes
        // rather than the page.
        server.Get(R"(/board/([^/]+))", route([this](const auto& request, auto& response) {
                       airportCode(*current(), request.matches[1]);
                       answerPage(response, "board.html");
                   }));
        // Only lowercase names with one of three extensions match, so no path with slashes or
        // further dots reaches servePage.
        server.Get(R"(/page/([a-z]+\.(html|js|css)))",
                   route([this](const auto& request, auto& response) {
                       answerPage(response, request.matches[1].str());
                   }));
        server.Get(R"(/api/board/([^/]+))", route([this](const auto& request, auto& response) {
                       answerBoard(request, response);
                   }));
        server.Get(R"(/api/view/([^/]+))", route([this](const auto& request, auto& response) {
                       answerView(request, response);
                   }));
        server.Get("/api/airports", route([this](const auto& request, auto& response) {
                       answerAirports(request, response);
                   }));
        // Lets a page poll cheaply for a change of the traffic before reloading its board.
        server.Get("/api/version", route([this](const auto&, auto& response) {
                       std::uint64_t shown = 0;
                       current(&shown);
                       response.set_content("{\"generation\":" + std::to_string(shown) + "}",
                                            "application/json; charset=utf-8");
                   }));
    }

    // Looks at the traffic files every poll interval; reads them again once they changed.
    void watch() {
        // The baseline is the files as they are at start, against which the first change is found.
        std::string seen = fingerprint();
        std::unique_lock lock(watchMutex);
        // wait_for returns true once stop has set `stopping` and notified, ending the loop; after
        // a full poll interval it returns false and a check runs.
        while (!watchWake.wait_for(lock, settings.pollInterval, [this] { return stopping; })) {
            // The lock is released while fingerprinting and reloading, so stop and run do not wait
            // on a slow read.
            lock.unlock();
            std::string now = fingerprint();
            if (now != seen) {
                // `seen` moves on even when the read fails, so a failed read is not retried until
                // the files change again.
                seen = std::move(now);
                std::unique_ptr<BoardSource> fresh = reload();
                // A source without traffic sets is refused and the boards already served stay.
                if (fresh && fresh->traffic && fresh->traffic->reading.summary.sets > 0) {
                    // Only the swap is locked; requests holding the old source finish on it.
                    const std::lock_guard swap(mutex);
                    source = std::move(fresh);
                    ++generation;
                    std::fprintf(stderr, "quillby-cli: the traffic changed and was read again\n");
                } else {
                    std::fprintf(stderr, "quillby-cli: the traffic changed but could not be "
                                         "read again; the boards stay as they were\n");
                }
            }
            lock.lock();
        }
    }
};

BoardServer::BoardServer(std::unique_ptr<BoardSource> first, Loader reload, Fingerprint fingerprint,
                         ServeSettings settings)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->settings = std::move(settings);
    // Without a clock of its own the server uses nowSeconds.
    if (!m_impl->settings.now) {
        m_impl->settings.now = nowSeconds;
    }
    m_impl->reload = std::move(reload);
    m_impl->fingerprint = std::move(fingerprint);
    m_impl->source = std::move(first);
    // The routes are set up now, but nothing listens before bind and run.
    m_impl->setUp();
}

BoardServer::~BoardServer() {
    // stop wakes the watcher, so the join below does not wait for a whole poll interval.
    stop();
    if (m_impl->watcher.joinable()) {
        m_impl->watcher.join();
    }
}

int BoardServer::bind() {
    // Port 0 lets the system pick a free port, which bind_to_any_port returns and which is kept; a
    // result not above 0 is a failure.
    const bool bound =
        m_impl->settings.port == 0
            ? (m_impl->port = m_impl->server.bind_to_any_port(m_impl->settings.host)) > 0
            : m_impl->server.bind_to_port(m_impl->settings.host, m_impl->settings.port);
    if (!bound) {
        throw Error("Cannot listen on " + m_impl->settings.host + ":" +
                    std::to_string(m_impl->settings.port) +
                    ": the address is not this computer's, or the port is in use");
    }
    if (m_impl->settings.port != 0) {
        m_impl->port = m_impl->settings.port;
    }
    // The watcher starts only once binding has succeeded.
    m_impl->watcher = std::thread([this] { m_impl->watch(); });
    // The port in use: the system's choice when the settings gave 0.
    return m_impl->port;
}

void BoardServer::run() {
    // Set before `stopping` is read: a stop arriving after this point waits in stop's loop until
    // the server runs or run returns.
    m_impl->runEntered = true;
    bool stopping = false;
    {
        const std::lock_guard lock(m_impl->watchMutex);
        stopping = m_impl->stopping;
    }
    // A stop that came before run skips listening entirely.
    if (!stopping) {
        m_impl->server.listen_after_bind();
    }
    // Lets a waiting stop give up when listen returned without the server ever running.
    m_impl->runLeft = true;
}

void BoardServer::stop() {
    {
        const std::lock_guard lock(m_impl->watchMutex);
        m_impl->stopping = true;
    }
    m_impl->watchWake.notify_all();
    // Between runEntered and the server running, server.stop() would be lost, so stop yields until
    // the server runs or run has returned; before run is entered, the `stopping` flag keeps listen
    // from starting.
    while (m_impl->runEntered && !m_impl->runLeft && !m_impl->server.is_running()) {
        std::this_thread::yield();
    }
    m_impl->server.stop();
}

// The generation of the source requests now get, for callers outside the server.
std::uint64_t BoardServer::generation() const {
    std::uint64_t shown = 0;
    m_impl->current(&shown);
    return shown;
}

} // namespace quillby::cli
