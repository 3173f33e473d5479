// Fuzz target of FlightGear's traffic files: the input is one file. The XML scanner must end
// (End or Fault) within a token per byte, with lines that never go back, and the reader must
// give a schedule whose occurrences keep the promises the traffic reader's do.
#include "FuzzInput.h"
#include "platform/Clock.h"
#include "traffic/TrafficReader.h"
#include "traffic/XmlScanner.h"

#include <algorithm>
#include <string>

namespace quillby::fuzz {
namespace {

using namespace traffic;

void scan(std::string_view text) {
    const std::size_t lines = TextLines(text).count() + 1;
    XmlScanner scanner(text);
    std::size_t line = 1;
    std::size_t depth = 0;
    // Every token but the last takes at least one byte.
    for (std::size_t tokens = 0; tokens <= text.size() + 1; ++tokens) {
        const XmlScanner::Token token = scanner.next();
        if (token == XmlScanner::Token::End) {
            check(depth == 0, "the scan ends with every element closed");
            return;
        }
        check(scanner.line() >= line && scanner.line() <= lines, "lines never go back");
        line = scanner.line();
        if (token == XmlScanner::Token::Fault) {
            check(!scanner.fault().empty() && scanner.next() == XmlScanner::Token::Fault,
                  "a fault says something and ends the scan");
            return;
        }
        if (token == XmlScanner::Token::Open) {
            ++depth;
        } else if (token == XmlScanner::Token::Close) {
            check(depth > 0, "a close follows its open");
            --depth;
        } else {
            check(!scanner.text().empty(), "a text holds something");
        }
    }
    check(false, "the scan ends");
}

void read(std::string_view text) {
    std::vector<TrafficSource> sources(1);
    sources[0].flightGear = true;
    sources[0].flightPlans = trafficFile("F.xml", TextLines(text));
    // Lines as the file's lines count them (LF, CR LF or CR), and one more for a file's end.
    const std::size_t lines = sources[0].flightPlans->lines.count() + 1;
    ReadOptions options;
    options.knownPositions = [](std::string_view code) -> std::optional<Position> {
        if (code == "EDDF") {
            return Position{50.03, 8.57};
        }
        return std::nullopt;
    };
    const TrafficReading reading = readTraffic(sources, options);
    const Schedule& schedule = reading.schedule;
    check(reading.summary.planLines == schedule.plans().size(), "each flight read is a plan");
    for (const Diagnostic& diagnostic : reading.diagnostics) {
        check(diagnostic.line <= lines && !diagnostic.message.empty(),
              "a diagnostic names a line of its file and says something");
    }
    for (const Occurrence& occurrence : schedule.occurrences()) {
        check(occurrence.plan < schedule.plans().size(), "an occurrence belongs to a plan");
        check(occurrence.departure >= 0 && occurrence.departure < kSecondsPerDay &&
                  occurrence.arrival >= 0 && occurrence.arrival < kSecondsPerDay,
              "occurrence times are times of day");
        check(occurrence.departureDay <= kEveryDay && occurrence.arrivalDay <= kEveryDay &&
                  occurrence.daily() == (occurrence.arrivalDay == kEveryDay),
              "a day is a weekday, or every day at both ends");
    }
}

} // namespace
} // namespace quillby::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = quillby::fuzz::asText(data, size);
    quillby::fuzz::scan(text);
    quillby::fuzz::read(text);
    return 0;
}
