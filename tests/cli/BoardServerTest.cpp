// The board server in this process, asked with httplib's client: its routes, what it refuses, a
// client too slow to finish, and the traffic read again when a file changes.
#include "cli/BoardServer.h"

#include "support/AircraftFolder.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace quillby {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Times in GMT; Fiumicino is GMT+1 in December.
constexpr std::string_view kPlans =
    "AC#1,I-BCDE,100%,24Hr,IFR,09:45,10:55,330,F,200,EGLL,12:00,14:00,330,F,201,LIRF\r\n"
    "AC#1,I-ABCD,100%,24Hr,IFR,09:30,10:40,330,F,100,LIML,11:00,12:10,330,F,101,LIRF\r\n";

// A TCP connection of our own, for what httplib's client will not send.
class RawConnection {
public:
    explicit RawConnection(int port) : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~RawConnection() { ::close(m_socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void send(std::string_view bytes) {
        ASSERT_EQ(::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // The status line and headers of the server's answer; less when it closes the connection.
    std::string answer() {
        std::string all;
        char buffer[4096];
        for (ssize_t got; all.find("\r\n\r\n") == std::string::npos &&
                          (got = ::recv(m_socket, buffer, sizeof buffer, 0)) > 0;) {
            all.append(buffer, static_cast<std::size_t>(got));
        }
        return all;
    }

private:
    int m_socket;
};

class BoardServerTest : public testing::Test {
protected:
    BoardServerTest() {
        test::writeAircraftFolder(m_dir / "sim/aircraft/b737",
                                  {{"Boeing 737-400 Quillby", "Quillby Air"}});
        m_dir.write("traffic/FlightPlans.txt", kPlans);
        m_dir.write("traffic/Aircraft.txt", "AC#1,430,\"Boeing 737-400 Quillby\"\r\n");
        m_request.folders = {m_dir / "traffic"};
        m_request.simulatorFolder = (m_dir / "sim").string();
        // The tables quillby-cli finds beside itself, so that both name airports alike.
        const fs::path tables = test::quillbyCliPath().parent_path();
        m_request.airportList = tables / "Airport.cds";
        m_request.zoneTable = tables / "AirportZones.csv";

        cli::ServeSettings settings;
        settings.port = 0;
        settings.pollInterval = 20ms;
        settings.now = [] { return std::int64_t{1797242400}; }; // 2026-12-14 10:00 GMT
        m_server = std::make_unique<cli::BoardServer>(
            hallview::loadBoardSource(m_request),
            [this] {
                auto source = hallview::loadBoardSource(m_request);
                ++m_reloads;
                return source;
            },
            [this] { return cli::trafficFingerprint(m_request.folders); }, settings);
        m_port = m_server->bind();
        m_thread = std::thread([this] { m_server->run(); });
    }
    ~BoardServerTest() override {
        m_server->stop();
        m_thread.join();
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", m_port);
        c.set_read_timeout(5, 0);
        return c;
    }

    httplib::Result get(const std::string& path) const { return client().Get(path.c_str()); }

    // Waits, at most 10 s, for `done`.
    static bool eventually(const std::function<bool()>& done) {
        for (auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
            if (done()) {
                return true;
            }
        }
        return false;
    }

    test::TempDir m_dir;
    hallview::BoardSourceRequest m_request;
    std::atomic<int> m_reloads{0};
    std::unique_ptr<cli::BoardServer> m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(BoardServerTest, PagesAndListsAnswerWithTheirTypes) {
    struct Case {
        std::string path;
        std::string type;
        std::string holds;
    };
    const Case cases[] = {
        {"/", "text/html; charset=utf-8", "/page/airports.js"},
        {"/board/LIRF", "text/html; charset=utf-8", "/page/board.js"},
        {"/board/lirf", "text/html; charset=utf-8", "/page/board.js"},
        {"/page/board.js", "text/javascript; charset=utf-8", "/api/view/"},
        {"/page/board.css", "text/css; charset=utf-8", "--cell"},
        {"/api/version", "application/json; charset=utf-8", R"({"generation":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const httplib::Result result = get(c.path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
        EXPECT_NE(result->body.find(c.holds), std::string::npos) << result->body;
    }
    // A page is nothing from the network: its scripts and styles are its own.
    EXPECT_EQ(get("/board/LIRF")
                  ->get_header_value("Content-Security-Policy")
                  .rfind("default-src 'self'", 0),
              0u);
}

TEST_F(BoardServerTest, AirportsAreTheBusiestFirstAndFoundAsTheHallFindsThem) {
    const auto busiest = nlohmann::json::parse(get("/api/airports")->body);
    ASSERT_EQ(busiest.size(), 3u);
    EXPECT_EQ(busiest[0]["icao"], "LIRF");
    EXPECT_EQ(busiest[0]["iata"], "FCO");
    EXPECT_EQ(busiest[0]["name"], "Rome Fiumicino");
    EXPECT_EQ(busiest[0]["movements"], 28); // four legs, daily

    // Accents folded: "dubendorf" finds Dübendorf.
    const auto found = nlohmann::json::parse(get("/api/airports?q=dubendorf")->body);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["icao"], "LSMD");
    EXPECT_EQ(found[0]["name"], "Zurich Dübendorf Air Base");
    EXPECT_EQ(found[0]["movements"], 0);
}

TEST_F(BoardServerTest, TheBoardPageGetsTheHallsTexts) {
    const httplib::Result result = get("/api/view/lirf?zone=gmt");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    const auto view = nlohmann::json::parse(result->body);
    EXPECT_EQ(view["heading"]["airport"], "Rome Fiumicino  LIRF / FCO");
    EXPECT_EQ(view["offsetMinutes"], 0);
    EXPECT_EQ(view["gmt"], true);
    EXPECT_EQ(view["heading"]["clock"], "10:00Z");
    EXPECT_EQ(view["departures"], nlohmann::json::array());
    EXPECT_EQ(view["arrivals"].dump(),
              R"([{"aircraft":"737-400","airline":"Quillby Air","airport":"LIML",)"
              R"("date":"2026-12-14","flight":"101","place":"MILAN LIN","registration":"I-ABCD",)"
              R"("state":"expected","status":"","time":"12:10"},)"
              R"({"aircraft":"737-400","airline":"Quillby Air","airport":"EGLL",)"
              R"("date":"2026-12-14","flight":"201","place":"LONDON LHR","registration":"I-BCDE",)"
              R"("state":"expected","status":"","time":"14:00"}])");
}

TEST_F(BoardServerTest, WrongAsksAreRefusedWithWhatWasWrong) {
    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"/api/board/LIRX?at=2026-12-14T10:00", 404,
         "'LIRX' is not an airport of the traffic nor of Quillby's airport list; nearest: LIRF, "
         "LGRX, LIPX, LIRA, LIRC\n"},
        {"/board/LIRX", 404,
         "'LIRX' is not an airport of the traffic nor of Quillby's airport list; nearest: LIRF, "
         "LGRX, LIPX, LIRA, LIRC\n"},
        {"/api/board/" + std::string(40, 'A'), 404,
         "'" + std::string(40, 'A') + "' is not an airport code\n"},
        {"/api/board/LIRF?hours=x", 400, "hours must be a whole number from 0 to 672, not 'x'\n"},
        {"/api/board/LIRF?closed-after=1441", 400,
         "closed-after must be a whole number from 0 to 1440, not '1441'\n"},
        {"/api/board/LIRF?arrivals=yes", 400,
         "arrivals must be a whole number from 0 to 1, not 'yes'\n"},
        {"/api/board/LIRF?at=2026-02-30T10:00", 400,
         "at must be a date and time YYYY-MM-DDTHH:MM from 1970 to 9999, not '2026-02-30T10:00'\n"},
        {"/api/board/LIRF?zone=moon", 400, "zone must be airport or gmt, not 'moon'\n"},
        {"/api/view/LIRF?zone=moon", 400, "zone must be airport or gmt, not 'moon'\n"},
        {"/api/board/LIRF?at=2026-03-29T02:30", 400,
         "The time 2026-03-29T02:30 does not occur in Europe/Rome: the clocks go forward over "
         "it\n"},
        {"/api/board/LIRF?day=1", 400,
         "unknown parameter 'day'; known: at, zone, arrivals, hours, closed-after\n"},
        {"/nothing", 404, "Not found\n"},
        {"/page/nothing.js", 404, "Not found\n"},
        // No part of a URL reaches the file system.
        {"/page/../../../etc/passwd", 404, "Not found\n"},
        {"/page/%2e%2e%2fCMakeLists.txt", 404, "Not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const httplib::Result result = get(c.path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/plain; charset=utf-8");
    }
}

TEST_F(BoardServerTest, OnlyGetAndHeadAreAnswered) {
    httplib::Client c = client();
    const httplib::Result head = c.Head("/api/version");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->body, "");
    for (const httplib::Result& result :
         {c.Post("/api/version", "x", "text/plain"), c.Put("/", "x", "text/plain"),
          c.Delete("/api/version"), c.Options("/"), c.Patch("/", "x", "text/plain")}) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 405);
        EXPECT_EQ(result->get_header_value("Allow"), "GET, HEAD");
    }
}

TEST_F(BoardServerTest, AHostOtherThanThisServerIsRefused) {
    const std::string port = std::to_string(m_port);
    struct Case {
        std::string host;
        int status;
    };
    const Case cases[] = {
        {"127.0.0.1:" + port, 200}, {"localhost:" + port, 200},
        {"LOCALHOST:" + port, 200}, {"evil.example:" + port, 403},
        {"localhost", 403},         {"127.0.0.1:1" + port, 403},
        {"127.0.0.2:" + port, 403}, {"localhost.evil.example:" + port, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        const httplib::Result result = client().Get("/api/version", {{"Host", c.host}});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
    }
    EXPECT_EQ(client().Get("/api/version", {{"Host", "evil.example:" + port}})->body,
              "This server answers requests for 127.0.0.1:" + port + " or localhost:" + port +
                  "\n");
}

TEST_F(BoardServerTest, AnOversizedHeaderIsRefusedAndTheServerGoesOn) {
    RawConnection connection(m_port);
    connection.send("GET /api/version HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_port) +
                    "\r\nX-Big: " + std::string(20000, 'x') + "\r\n\r\n");
    const std::string answer = connection.answer();
    EXPECT_EQ(answer.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << answer.substr(0, 200);
    const httplib::Result after = get("/api/version");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

TEST_F(BoardServerTest, AClientSendingAByteASecondDoesNotHoldUpOthers) {
    RawConnection slow(m_port);
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        const std::string request = "GET /api/version HTTP/1.1\r\n";
        for (std::size_t i = 0; i < request.size() && !done; ++i) {
            slow.send(request.substr(i, 1));
            std::this_thread::sleep_for(1s);
        }
    });
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result result = get("/api/board/LIRF?at=2026-12-14T10:00");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        if (!result) {
            ADD_FAILURE() << "no answer";
            break; // the trickle is stopped below
        }
        EXPECT_EQ(result->status, 200);
    }
    done = true;
    trickle.join();
}

TEST_F(BoardServerTest, AChangedTrafficFileIsReadAgainAndAFailedReadKeepsTheBoards) {
    const std::string path = "/api/board/LIRF?at=2026-12-14T10:00&zone=gmt&hours=6";
    EXPECT_EQ(nlohmann::json::parse(get(path)->body)["rows"].size(), 0u);

    m_dir.write("traffic/FlightPlans.txt",
                std::string(kPlans) +
                    "AC#1,I-CDEF,100%,24Hr,IFR,10:30,11:40,330,F,300,LIRF,13:00,14:10,330,F,"
                    "301,LIML\r\n");
    ASSERT_TRUE(eventually([&] { return m_server->generation() == 2; }));
    const httplib::Result result = get(path);
    ASSERT_TRUE(result);
    const auto board = nlohmann::json::parse(result->body);
    ASSERT_EQ(board["rows"].size(), 1u);
    EXPECT_EQ(board["rows"][0][3], "301"); // LIRF 13:00 to LIML
    EXPECT_EQ(result->get_header_value("X-Quillby-Generation"), "2");
    EXPECT_EQ(get("/api/version")->body, R"({"generation":2})");

    // Gone: the read finds nothing, and the boards stay.
    const int reloads = m_reloads;
    fs::remove_all(m_dir / "traffic");
    ASSERT_TRUE(eventually([&] { return m_reloads > reloads; }));
    EXPECT_EQ(m_server->generation(), 2u);
    EXPECT_EQ(nlohmann::json::parse(get(path)->body)["rows"].size(), 1u);
}

} // namespace
} // namespace quillby
