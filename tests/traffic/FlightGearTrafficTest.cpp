// FlightGear's AI traffic files: the XML scanner, the rules of times, repeats and callsigns, a
// file read into the schedule, finding the files, and the installed corpus when it is there.
#include "traffic/FlightGearTraffic.h"

#include "platform/FileIo.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"
#include "traffic/TrafficReader.h"
#include "traffic/TrafficSets.h"
#include "traffic/XmlScanner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby::traffic {
namespace {

namespace fs = std::filesystem;

// Builds a single in-memory source flagged as the simulator's format. Its flight plans are named
// TST.xml, which is the file every diagnostic below reports.
TrafficSource flightGearSource(std::string_view text) {
    TrafficSource source;
    source.suffix = "TST";
    source.flightGear = true;
    source.flightPlans = trafficFile("TST.xml", TextLines(text));
    return source;
}

// Read with every airport placed, as Quillby's airport list places the real ones.
TrafficReading readFlightGear(std::string_view text) {
    const TrafficSource sources[] = {flightGearSource(text)};
    ReadOptions options;
    // Every code maps to a default Position, so no airport is left unplaced and only the file's
    // own faults reach the diagnostics.
    options.knownPositions = [](std::string_view) { return Position{}; };
    return readTraffic(sources, options);
}

// The line (from 1) where `needle` first comes in `text`.
std::size_t lineOf(std::string_view text, std::string_view needle) {
    const std::size_t at = text.find(needle);
    // A missing needle fails the test here, so each expected line in the tests below is checked to
    // exist in the text.
    EXPECT_NE(at, std::string_view::npos) << needle;
    // Counting the newlines before the match gives the 1-based line: a match on the first line has
    // no newline before it and gives 1.
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The scanner's tokens, one a line: "open name @line", "close name", "text 'value' @line",
// "fault message @line".
std::string tokensOf(std::string_view text) {
    XmlScanner scanner(text);
    std::string tokens;
    // The guard caps the scan at 1000 tokens, so a scanner that never reports End or Fault ends
    // with 'no end' instead of hanging.
    for (int guard = 0; guard < 1000; ++guard) {
        const XmlScanner::Token token = scanner.next();
        // The line is read after next() returns, so it is the line the scanner gives for that
        // token; Close tokens leave it out of the output.
        const std::string at = " @" + std::to_string(scanner.line()) + "\n";
        switch (token) {
        case XmlScanner::Token::Open:
            tokens += "open " + std::string(scanner.name()) + at;
            break;
        case XmlScanner::Token::Close:
            tokens += "close " + std::string(scanner.name()) + "\n";
            break;
        case XmlScanner::Token::Text:
            tokens += "text '" + std::string(scanner.text()) + "'" + at;
            break;
        case XmlScanner::Token::End:
            return tokens + "end\n";
        case XmlScanner::Token::Fault:
            // A second call after a fault must fault again, so a caller can stop at the first
            // Fault without the scan resuming past it.
            EXPECT_EQ(scanner.next(), XmlScanner::Token::Fault); // the scan stays ended
            return tokens + "fault " + scanner.fault() + at;
        }
    }
    return tokens + "no end\n";
}

TEST(XmlScannerTest, GivesElementsAndTextsWithTheirLines) {
    EXPECT_EQ(
        tokensOf("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                 "<!DOCTYPE list [ <!ENTITY x \"y\"> ]>\n"
                 "<!-- a comment <with> markup -->\n"
                 "<list kind=\"a > b\" other='1'>\n"
                 "  <a>Fish &amp; chips &lt;&gt;&quot;&apos; &#65;&#x42; caf&#233; &#x4E2D;</a>\n"
                 "  <b/><c\n"
                 "     x=\"1\" />\n"
                 "  <d>\n"
                 "    two <!-- cut --> parts\n"
                 "  </d><e><![CDATA[<raw> & ]]></e>\n"
                 "</list>\n"),
        "open list @4\n"
        "open a @5\n"
        "text 'Fish & chips <>\"' AB caf\xE9 ?' @5\n"
        "close a\n"
        "open b @6\n"
        "close b\n"
        "open c @6\n"
        "close c\n"
        "open d @8\n"
        "text 'two' @9\n"
        "text 'parts' @9\n"
        "close d\n"
        "open e @10\n"
        "text '<raw> & ' @10\n"
        "close e\n"
        "close list\n"
        "end\n");
}

TEST(XmlScannerTest, AMarkupFaultEndsTheScanWithItsLine) {
    struct Case {
        std::string_view text;
        std::string_view tokens;
    };
    // Each fault gives the line where the scan stopped. A mismatched close names the line of the
    // element it should close, an unclosed element is reported at the end of input, and an
    // unclosed quote swallows the '>' so not even the open token appears. The last cases show
    // '\r\n' and a lone '\r' each count as one line break, and '\r\r\n' as two.
    const Case cases[] = {
        {"<a>\n<b>1</b\n<c>2</c></a>", "open a @1\nopen b @2\ntext '1' @2\n"
                                       "fault the tag </b is never closed with '>' @2\n"},
        {"<a>\n x < y</a>", "open a @1\ntext 'x' @2\nfault a stray '<' that begins no tag @2\n"},
        {"<a>\n<b>1</c></a>", "open a @1\nopen b @2\ntext '1' @2\n"
                              "fault </c> where <b> of line 2 should be closed @2\n"},
        {"<a></a>\n</a>", "open a @1\nclose a\nfault </a> closes no element @2\n"},
        {"<a>\n<b>1</b>\n", "open a @1\nopen b @2\ntext '1' @2\nclose b\n"
                            "fault <a> opened on line 1 is never closed @3\n"},
        {"<a>\n\nAT&T</a>", "open a @1\nfault '&T' is no entity (&lt; &gt; &amp; &quot; "
                            "&apos; &#n;) @3\n"},
        {"<a>&#0;</a>", "open a @1\nfault '&#0;' is no entity (&lt; &gt; &amp; &quot; "
                        "&apos; &#n;) @1\n"},
        {"<a>\n<!-- never closed", "open a @1\nfault the comment '<!--' is never closed with "
                                   "'-->' @2\n"},
        {"<a x=\"1>\n</a>", "fault the tag <a is never closed with '>' @1\n"},
        {"<a>\r\n\r<", "open a @1\nfault a stray '<' that begins no tag @3\n"},
        {"<a>\r\r\nx\r&bad;", "open a @1\nfault '&bad;' is no entity (&lt; &gt; &amp; "
                              "&quot; &apos; &#n;) @4\n"},
        {"", "end\n"},
        {"<", "fault a stray '<' that begins no tag @1\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
    }
}

// A day digit before '/' is optional, a time without one has day -1, and seconds may be left off
// ('7:05'). For 1/17:5:00 the seconds are 17*3600 + 5*60 = 61500, and 6/23:59:59 gives 86399, the
// last second of a day.
TEST(FlightGearTimeTest, ReadsTheFormsTheSimulatorReadsAndRefusesWhatItWouldGuess) {
    struct Good {
        std::string_view text;
        int day;
        std::int32_t seconds;
    };
    const Good good[] = {
        {"1/15:55:00", 1, 15 * 3600 + 55 * 60},
        {"0/00:00:00", 0, 0},
        {"6/23:59:59", 6, 86399},
        {"08:20:00", -1, 8 * 3600 + 20 * 60},
        {"1/17:5:00", 1, 17 * 3600 + 5 * 60}, // a one-digit part is its number
        {"7:05", -1, 7 * 3600 + 5 * 60},
    };
    for (const Good& g : good) {
        const auto time = readFlightGearTime(g.text);
        ASSERT_TRUE(std::holds_alternative<FlightGearTime>(time)) << g.text;
        EXPECT_EQ(std::get<FlightGearTime>(time).day, g.day) << g.text;
        EXPECT_EQ(std::get<FlightGearTime>(time).seconds, g.seconds) << g.text;
    }
    // Refused: a sign, three-digit hours, 95 minutes, hour 24, days 7 and 10, an empty part after
    // '/' or between colons, a lone number, four parts, an empty text and letters. Each message
    // begins with the text quoted.
    for (const std::string_view bad :
         {"-9:55:00", "5/107:35:00", "206:02:00", "02:95:00", "24:00:00", "7/10:00:00",
          "10/10:00:00", "1/", "10", "10:00:00:00", "1/10::00", "", "ab:cd"}) {
        const auto time = readFlightGearTime(bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(time)) << bad;
        EXPECT_TRUE(std::get<std::string>(time).starts_with("'" + std::string(bad) + "'"))
            << std::get<std::string>(time);
    }
}

// The number keeps its leading zeros (KLM0605 gives 0605), and the airline is the text before it
// without trailing spaces. 'BAW12A' shows that letters after the digits belong to neither. A
// callsign with no digits is both its own number and airline, and one of digits only has an empty
// airline.
TEST(FlightGearCallsignTest, TheFlightNumberIsTheLastRunOfDigitsAsWritten) {
    struct Case {
        std::string_view callsign;
        std::string_view number;
        std::string_view airline;
    };
    const Case cases[] = {
        {"AMERICAN 1918", "1918", "AMERICAN"},    {"KLM0605", "0605", "KLM"},
        {"Skywest DL4466", "4466", "Skywest DL"}, {"BAW12A", "12", "BAW"},
        {"GRANADA", "GRANADA", "GRANADA"},        {"4711", "4711", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flightNumberOfCallsign(c.callsign), c.number) << c.callsign;
        EXPECT_EQ(airlineOfCallsign(c.callsign), c.airline) << c.callsign;
    }
}

// Two fleets: AAL-319 of two aircraft (no registration can be told), KLM-73H of one without an
// airline; flights weekly, across the week's end, daily, every 12 and every 23 hours.
constexpr std::string_view kTraffic = R"(<?xml version="1.0"?>
<trafficlist>
  <aircraft>
    <model>Aircraft/A319/A319-American.xml</model>
    <airline>AAL</airline>
    <required-aircraft>AAL-319</required-aircraft>
    <actype>319</actype>
    <registration>N12028</registration>
  </aircraft>
  <aircraft>
    <airline>AAL</airline>
    <required-aircraft>AAL-319</required-aircraft>
    <registration>N177XF</registration>
  </aircraft>
  <aircraft>
    <required-aircraft>KLM-73H</required-aircraft>
    <registration>PH-BXA</registration>
  </aircraft>
  <flight>
    <callsign>AMERICAN 1918</callsign>
    <required-aircraft>AAL-319</required-aircraft>
    <fltrules>IFR</fltrules>
    <departure>
      <port>KCLT</port>
      <time>1/15:55:00</time>
    </departure>
    <cruise-alt>380</cruise-alt>
    <arrival>
      <port>KRIC</port>
      <time>1/17:5:00</time>
    </arrival>
    <repeat>WEEK</repeat>
  </flight>
<flight><callsign>KLM0605</callsign><required-aircraft>KLM-73H</required-aircraft><fltrules>VFR</fltrules><departure><port>EHAM</port><time>6/23:00:00</time></departure><arrival><port>KJFK</port><time>0/01:30:00</time></arrival><repeat>WEEK</repeat></flight>
  <flight><callsign>AMERICAN 12</callsign><required-aircraft>AAL-319</required-aircraft>
    <departure><port>KDFW</port><time>3/07:00:00</time></departure>
    <arrival><port>KLAX</port><time>08:10:00</time></arrival><repeat>24Hr</repeat></flight>
  <flight><callsign>AMERICAN 14</callsign><required-aircraft>AAL-319</required-aircraft>
    <departure><port>KLAX</port><time>09:00:00</time></departure>
    <arrival><port>KSFO</port><time>10:15:00</time></arrival><repeat>12Hr</repeat></flight>
  <flight><callsign>KLM 77</callsign><required-aircraft>KLM-73H</required-aircraft>
    <departure><port>EHAM</port><time>22:00:00</time></departure>
    <arrival><port>EGLL</port><time>23:00:00</time></arrival><repeat>23Hr</repeat></flight>
</trafficlist>
)";

// "FROM-TO day hh:mm-day hh:mm flight", a daily occurrence's days written "*".
std::string occurrencesOf(const Schedule& schedule) {
    std::string text;
    // Formats a day and seconds-of-day as 'd hh:mm', with seconds cut to whole minutes; kEveryDay
    // prints '*' and any other day prints its digit.
    const auto clock = [](std::uint8_t day, std::int32_t seconds) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%c %02d:%02d",
                      day == kEveryDay ? '*' : static_cast<char>('0' + day), seconds / 3600,
                      seconds / 60 % 60);
        return std::string(buffer);
    };
    for (const Occurrence& o : schedule.occurrences()) {
        // Airports and flights in an occurrence are ids into the schedule's text table, turned
        // back into strings through schedule.text.
        text += std::string(schedule.text(o.from)) + "-" + std::string(schedule.text(o.to)) + " " +
                clock(o.departureDay, o.departure) + "-" + clock(o.arrivalDay, o.arrival) + " " +
                std::string(schedule.text(o.flight)) + "\n";
    }
    return text;
}

TEST(FlightGearReaderTest, ReadsEachFlightAsTheSimulatorFliesIt) {
    const TrafficReading reading = readFlightGear(kTraffic);
    // The streamed message runs only when the expectation fails, so front() is reached only when
    // the list is not empty.
    EXPECT_TRUE(reading.diagnostics.empty()) << reading.diagnostics.front().text();
    const Schedule& schedule = reading.schedule;
    // Weekdays count from Sunday = 0; a daily flight's day is no matter.
    EXPECT_EQ(occurrencesOf(schedule), "KCLT-KRIC 1 15:55-1 17:05 1918\n"
                                       "EHAM-KJFK 6 23:00-0 01:30 0605\n"
                                       "KDFW-KLAX * 07:00-* 08:10 12\n"
                                       "KLAX-KSFO * 09:00-* 10:15 14\n"
                                       "KLAX-KSFO * 21:00-* 22:15 14\n"
                                       "EHAM-EGLL * 22:00-* 23:00 77\n");
    // Five plans give six occurrences: the 12-hour repeat becomes two daily ones at 09:00 and
    // 21:00, while the 24- and 23-hour repeats give one each.
    ASSERT_EQ(schedule.plans().size(), 5u);
    // Leaving day 6 at 23:00 and landing day 0 at 01:30 gives 2.5 hours = 150 * 60 seconds, so the
    // duration wraps the week's end instead of going negative.
    EXPECT_EQ(schedule.occurrences()[1].duration(), 150 * 60); // across the week's end
    // cruise-alt 380 is kept as the level unchanged.
    EXPECT_EQ(schedule.occurrences()[0].level, 380);
    // Five flight elements are counted as plan lines and three aircraft elements as aircraft,
    // though the aircraft collapse into two fleets.
    EXPECT_EQ(reading.summary.planLines, 5u);
    EXPECT_EQ(reading.summary.aircraft, 3u);
    // The fleets' entries, in the order their flights come, with the aircraft they stand for.
    ASSERT_EQ(schedule.aircraft().size(), 2u);
    // AAL-319 gathers two aircraft elements and KLM-73H one.
    EXPECT_EQ(schedule.aircraft()[0].fleetSize, 2u);
    EXPECT_EQ(schedule.aircraft()[1].fleetSize, 1u);
    // The aircraft's type is its fleet's actype.
    EXPECT_EQ(schedule.text(schedule.aircraft()[0].model), "319");
    // KLM-73H has no actype element, so its model is the default TextId.
    EXPECT_EQ(schedule.aircraft()[1].model, TextId{});

    struct Expected {
        std::uint32_t line;
        std::string_view title;
        std::string_view airline;
        std::string_view registration;
        bool ifr;
        int periodHours;
        int periodWeeks;
    };
    // AAL-319's registration is empty because its two aircraft give two registrations. KLM-73H's
    // single aircraft gives PH-BXA, and its airline KLM matches the callsigns' airline part, since
    // no aircraft element names one. Only KLM0605 says VFR; flights with no fltrules read as IFR.
    // WEEK gives periodWeeks 1, and NHr gives periodHours N. The first search finds the only
    // flight written over several lines, whose plan line is its <flight> tag.
    const Expected expected[] = {
        {static_cast<std::uint32_t>(lineOf(kTraffic, "<flight>\n")), "AAL-319", "AAL", "", true, 0,
         1},
        {static_cast<std::uint32_t>(lineOf(kTraffic, "KLM0605")), "KLM-73H", "KLM", "PH-BXA", false,
         0, 1},
        {static_cast<std::uint32_t>(lineOf(kTraffic, "AMERICAN 12<")), "AAL-319", "AAL", "", true,
         24, 0},
        {static_cast<std::uint32_t>(lineOf(kTraffic, "AMERICAN 14")), "AAL-319", "AAL", "", true,
         12, 0},
        {static_cast<std::uint32_t>(lineOf(kTraffic, "KLM 77")), "KLM-73H", "KLM", "PH-BXA", true,
         23, 0},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PlanLine& plan = schedule.plans()[i];
        // aircraftOf resolves a plan to its fleet's entry; titleFound holds for each plan because
        // every fleet is declared in the file.
        const AircraftInfo* aircraft = schedule.aircraftOf(plan);
        ASSERT_NE(aircraft, nullptr) << i;
        EXPECT_EQ(plan.line, expected[i].line) << i;
        EXPECT_EQ(schedule.text(plan.file), "TST.xml");
        EXPECT_EQ(schedule.text(aircraft->title), expected[i].title) << i;
        EXPECT_EQ(schedule.text(aircraft->airline), expected[i].airline) << i;
        EXPECT_TRUE(aircraft->titleFound);
        EXPECT_EQ(schedule.text(plan.registration), expected[i].registration) << i;
        EXPECT_EQ(plan.ifr, expected[i].ifr) << i;
        EXPECT_EQ(plan.periodHours, expected[i].periodHours) << i;
        EXPECT_EQ(plan.periodWeeks, expected[i].periodWeeks) << i;
    }
}

// A file of a good weekly flight on line 3, then a flight of those times (lines 8 and 11), repeat
// (line 12) and fleet (line 6).
std::string withFlight(std::string_view departureTime, std::string_view arrivalTime,
                       std::string_view repeat, std::string_view fleet = "AAL-319") {
    return "<trafficlist>\n"
           "<aircraft><airline>AAL</airline><required-aircraft>AAL-319</required-aircraft>"
           "</aircraft>\n"
           "<flight><callsign>AMERICAN 1</callsign><required-aircraft>AAL-319</required-aircraft>"
           "<departure><port>KCLT</port><time>1/10:00:00</time></departure>"
           "<arrival><port>KRIC</port><time>1/11:00:00</time></arrival><repeat>WEEK</repeat>"
           "</flight>\n"
           "<flight>\n<callsign>AMERICAN 2</callsign>\n<required-aircraft>" +
           std::string(fleet) +
           "</required-aircraft>\n"
           "<departure><port>KCLT</port>\n<time>" +
           std::string(departureTime) +
           "</time></departure>\n"
           "<arrival><port>KRIC</port>\n\n<time>" +
           std::string(arrivalTime) + "</time></arrival>\n<repeat>" + std::string(repeat) +
           "</repeat>\n</flight>\n"
           "</trafficlist>\n";
}

TEST(FlightGearReaderTest, ATimeOrRepeatThatCannotBeReadLeavesTheFlightOutWithItsLine) {
    struct Case {
        std::string text;
        std::string diagnostic;
    };
    // Each message is reported at the line of the field at fault. '2/10:60:00' passes the
    // digit-count rule but fails the range rule, so it gets the second wording. '08:20:00' is well
    // formed and is refused only because a WEEK flight needs a day. '0Hr' is refused although it
    // has the NHr form.
    const Case cases[] = {
        {withFlight("-9:55:00", "1/11:00:00", "WEEK"),
         "TST.xml:8: '-9:55:00' is not a time d/hh:mm:ss or hh:mm:ss (hours, minutes and seconds "
         "of one or two digits); flight skipped"},
        {withFlight("1/10:00:00", "5/107:35:00", "WEEK"),
         "TST.xml:11: '5/107:35:00' is not a time d/hh:mm:ss or hh:mm:ss (hours, minutes and "
         "seconds of one or two digits); flight skipped"},
        {withFlight("206:02:00", "07:00:00", "24Hr"),
         "TST.xml:8: '206:02:00' is not a time d/hh:mm:ss or hh:mm:ss (hours, minutes and seconds "
         "of one or two digits); flight skipped"},
        {withFlight("1/10:00:00", "2/10:60:00", "WEEK"),
         "TST.xml:11: '2/10:60:00' is not a time d/hh:mm:ss or hh:mm:ss (hours 0 to 23, minutes "
         "and seconds 0 to 59); flight skipped"},
        {withFlight("08:20:00", "1/11:00:00", "WEEK"),
         "TST.xml:8: '08:20:00' has no day, which a WEEK flight needs (d/hh:mm:ss); flight "
         "skipped"},
        {withFlight("10:00:00", "11:00:00", "DAILY"),
         "TST.xml:12: 'DAILY' is not a repeat (WEEK, or NHr for every N hours); flight skipped"},
        {withFlight("10:00:00", "11:00:00", "0Hr"),
         "TST.xml:12: '0Hr' is not a repeat (WEEK, or NHr for every N hours); flight skipped"},
    };
    for (const Case& c : cases) {
        const TrafficReading reading = readFlightGear(c.text);
        ASSERT_EQ(reading.diagnostics.size(), 1u) << c.text;
        EXPECT_EQ(reading.diagnostics[0].text(), c.diagnostic);
        EXPECT_TRUE(reading.diagnostics[0].skipped);
        EXPECT_EQ(reading.diagnostics[0].kind, DiagnosticKind::PlanTime);
        // Only the first flight's occurrence remains, so the skipped flight adds nothing to the
        // schedule and counts once among the skipped plan lines.
        EXPECT_EQ(occurrencesOf(reading.schedule), "KCLT-KRIC 1 10:00-1 11:00 1\n") << c.text;
        EXPECT_EQ(reading.summary.planLinesSkipped, 1u);
    }
}

TEST(FlightGearReaderTest, AFlightWithoutItsFleetIsKeptAsNeverFlown) {
    // AAL-321 matches no aircraft element, since the file's only fleet is AAL-319.
    const std::string text = withFlight("2/10:00:00", "2/11:00:00", "WEEK", "AAL-321");
    const TrafficReading reading = readFlightGear(text);
    ASSERT_EQ(reading.diagnostics.size(), 1u);
    EXPECT_EQ(reading.diagnostics[0].text(),
              "TST.xml:6: required-aircraft 'AAL-321' is no aircraft's of this file: the "
              "simulator never flies this flight");
    // The flight is kept rather than skipped: it stays in plans and occurrences and is marked
    // through its aircraft entry.
    EXPECT_FALSE(reading.diagnostics[0].skipped);
    // The same kind as a package's AC#n without an aircraft line: one rule serves both.
    EXPECT_EQ(reading.diagnostics[0].kind, DiagnosticKind::MissingAircraft);
    ASSERT_EQ(reading.schedule.plans().size(), 2u);
    EXPECT_FALSE(reading.schedule.aircraftOf(reading.schedule.plans()[0])->titleMissing);
    // Never flown, as an aircraft whose title no aircraft.cfg has: a board cancels it.
    const AircraftInfo* missing = reading.schedule.aircraftOf(reading.schedule.plans()[1]);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->titleMissing);
    EXPECT_EQ(reading.schedule.text(missing->title), "AAL-321");
    EXPECT_EQ(reading.schedule.text(missing->airline), "AMERICAN");
    EXPECT_EQ(occurrencesOf(reading.schedule),
              "KCLT-KRIC 1 10:00-1 11:00 1\nKCLT-KRIC 2 10:00-2 11:00 2\n");
}

TEST(FlightGearReaderTest, AFlightToAnAirportNoListPlacesIsNeverFlown) {
    const TrafficSource sources[] = {
        flightGearSource(withFlight("2/10:00:00", "2/11:00:00", "WEEK"))};
    ReadOptions options;
    options.knownPositions = [](std::string_view code) -> std::optional<Position> {
        return code == "KRIC" ? std::nullopt : std::optional(Position{});
    };
    const TrafficReading reading = readTraffic(sources, options);
    ASSERT_EQ(reading.diagnostics.size(), 1u);
    EXPECT_EQ(reading.diagnostics[0].text(),
              "TST.xml:3: airport KRIC has no position in Quillby's airport list");
    ASSERT_EQ(reading.schedule.occurrences().size(), 2u);
    // Both occurrences arrive at KRIC, so both are unplaced, yet both stay in the schedule.
    EXPECT_TRUE(reading.schedule.occurrences()[0].unplaced());
    EXPECT_TRUE(reading.schedule.occurrences()[1].unplaced());
}

TEST(FlightGearReaderTest, AMarkupFaultKeepsWhatCameBeforeIt) {
    std::string text = withFlight("2/10:00:00", "2/11:00:00", "WEEK");
    text.replace(text.find("<flight>\n"), 0, "<flight>\n<callsign>X</callsign\n</flight>\n");
    const TrafficReading reading = readFlightGear(text);
    ASSERT_EQ(reading.diagnostics.size(), 1u);
    EXPECT_EQ(reading.diagnostics[0].text(),
              "TST.xml:5: the tag </callsign is never closed with '>'; the rest of the file is "
              "not read");
    EXPECT_EQ(reading.diagnostics[0].kind, DiagnosticKind::Markup);
    EXPECT_TRUE(reading.diagnostics[0].skipped);
    // The first flight, complete before the fault, is kept; nothing after the fault, including the
    // tested flight, is read.
    EXPECT_EQ(occurrencesOf(reading.schedule), "KCLT-KRIC 1 10:00-1 11:00 1\n");
}

TEST(FlightGearReaderTest, AnAircraftLeftOpenGivesAnEntryAtEachEndAsTheSimulatorReadsIt) {
    // As a real file writes it: the second <aircraft> opens inside the first, then its values
    // replace the first's before the first one's end.
    const TrafficReading reading = readFlightGear(
        "<trafficlist>\n<aircraft><required-aircraft>A</required-aircraft>"
        "<registration>WC1</registration>\n<aircraft>\n</aircraft>\n"
        "<required-aircraft>B</required-aircraft><registration>WC2</registration>\n</aircraft>\n"
        "<flight><callsign>A 1</callsign><required-aircraft>A</required-aircraft>"
        "<departure><port>KEQA</port><time>0/22:00:00</time></departure>"
        "<arrival><port>KEQA</port><time>0/23:00:00</time></arrival><repeat>WEEK</repeat>"
        "</flight>\n"
        "<flight><callsign>B 2</callsign><required-aircraft>B</required-aircraft>"
        "<departure><port>KEQA</port><time>1/22:00:00</time></departure>"
        "<arrival><port>KEQA</port><time>1/23:00:00</time></arrival><repeat>WEEK</repeat>"
        "</flight>\n</trafficlist>\n");
    EXPECT_TRUE(reading.diagnostics.empty()) << reading.diagnostics.front().text();
    ASSERT_EQ(reading.schedule.plans().size(), 2u);
    // The inner </aircraft> ends an entry still holding A and WC1, and the outer one ends a second
    // entry with B and WC2, so each flight finds its own registration with no diagnostic.
    EXPECT_EQ(reading.schedule.text(reading.schedule.plans()[0].registration), "WC1");
    EXPECT_EQ(reading.schedule.text(reading.schedule.plans()[1].registration), "WC2");
}

TEST(FlightGearSetsTest, FindsTheFilesOfATrafficFolderOrOfFlightGearsDataFolder) {
    const quillby::test::TempDir dir;
    const std::string traffic = "<?xml version=\"1.0\"?>\n<!-- x -->\n<trafficlist>\n";
    dir.write("data/AI/Traffic/A/AAL.xml", traffic);
    dir.write("data/AI/Traffic/K/KLM.XML", traffic);
    dir.write("data/AI/Traffic/K/notes.txt", traffic);
    dir.write("data/AI/Traffic/K/route.xml", "<?xml version=\"1.0\"?>\n<PropertyList/>\n");
    dir.write("data/AI/Traffic/K/Deep/DAL.xml", traffic); // two levels down from data/AI/Traffic
    dir.write("data/AI/other.xml", traffic);              // beside AI/Traffic: not looked at
    // Lists each found set as its suffix, whether it is the simulator's format, and its
    // flight-plan file name, in the order findTrafficSets returns them.
    const auto names = [](const FoundSets& found) {
        std::string text;
        for (const TrafficFileSet& set : found.sets) {
            text += set.suffix + (set.flightGear ? " " : " not FlightGear ") +
                    set.flightPlans->filename().string() + "\n";
        }
        return text;
    };
    // Given either the data folder or AI/Traffic itself, only the .xml files one level below
    // AI/Traffic are found, in either letter case. notes.txt, route.xml (whose first element is
    // not <trafficlist>), Deep/DAL.xml and AI/other.xml are left out without error.
    for (const fs::path& given : {dir / "data", dir / "data/AI/Traffic"}) {
        const fs::path paths[] = {given};
        EXPECT_EQ(names(findTrafficSets(paths)), "AAL AAL.xml\nKLM KLM.XML\n") << given;
    }
    // Beside a package's files, and a file given by itself.
    dir.write("data/AI/Traffic/K/FlightPlans_X.txt", "");
    // Given the K folder directly, Deep is one level down, so DAL.xml is now found. The package
    // file FlightPlans_X.txt gives suffix _X in the other format, and a single .xml file given by
    // path is taken whatever folder holds it.
    const fs::path folderAndFile[] = {dir / "data/AI/Traffic/K", dir / "data/AI/other.xml"};
    EXPECT_EQ(names(findTrafficSets(folderAndFile)),
              "_X not FlightGear FlightPlans_X.txt\nDAL DAL.xml\nKLM KLM.XML\nother other.xml\n");

    // A file named by itself must be traffic: route.xml given this way throws a message built with
    // quotedPath, instead of being passed over as in a folder search.
    const fs::path wrong[] = {dir / "data/AI/Traffic/K/route.xml"};
    EXPECT_EQ(quillby::test::messageOf([&] { (void)findTrafficSets(wrong); }),
              quotedPath(wrong[0]) +
                  " is not a FlightGear traffic file: its first element should be <trafficlist>");
}

// The corpus of Debian's flightgear-data-ai, when it is installed.
const fs::path kCorpus = "/usr/share/games/flightgear/AI/Traffic";

TEST(FlightGearCorpusTest, ReadsEveryFlightAndTellsTheFaultsOfTheInstalledFiles) {
    std::error_code error;
    // The test skips rather than fails when the corpus is absent, and the error_code overload
    // keeps is_directory from throwing.
    if (!fs::is_directory(kCorpus, error)) {
        GTEST_SKIP() << "flightgear-data-ai is not installed";
    }
    // Two parent_path calls go from AI/Traffic to the folder holding AI, the same kind of path as
    // the data folder in the test above.
    const fs::path paths[] = {kCorpus.parent_path().parent_path()}; // the data folder
    const FoundSets found = findTrafficSets(paths);
    EXPECT_EQ(found.sets.size(), 233u);
    Diagnostics diagnostics;
    // Sets are loaded and read one at a time, then finish() is called on the moved reader. Load
    // faults collect in the local diagnostics, while reading faults end up in the reading's own
    // list.
    TrafficReader reader({});
    for (const TrafficFileSet& set : found.sets) {
        reader.readSet(loadTrafficSource(set, diagnostics));
    }
    EXPECT_TRUE(diagnostics.empty());
    const TrafficReading reading = std::move(reader).finish();
    EXPECT_EQ(reading.summary.planLines, 235781u);
    EXPECT_EQ(reading.summary.planLinesSkipped, 61u);
    // Occurrences equal plan lines, so no flight in the corpus is spread into more than one
    // occurrence.
    EXPECT_EQ(reading.summary.occurrences, 235781u); // no repeat of fewer than 24 hours

    // Counts, for one corpus file, the diagnostics whose text ends with the given words, so a line
    // number can be part of the match or be left out.
    const auto told = [&](std::string_view file, std::string_view end) {
        return std::count_if(
            reading.diagnostics.begin(), reading.diagnostics.end(), [&](const Diagnostic& d) {
                // Compared as paths: Windows (under Wine) lists the folders with '\\'.
                return fs::path(d.file) == kCorpus / file && d.text().ends_with(end);
            });
    };
    EXPECT_EQ(told("G/GIA.xml", ":1505: '-9:55:00' is not a time d/hh:mm:ss or hh:mm:ss (hours, "
                                "minutes and seconds of one or two digits); flight skipped"),
              1);
    EXPECT_EQ(told("A/ASA.xml", ":18884: '206:02:00' is not a time d/hh:mm:ss or hh:mm:ss "
                                "(hours, minutes and seconds of one or two digits); flight "
                                "skipped"),
              1);
    EXPECT_EQ(told("D/DLA.xml", "has no day, which a WEEK flight needs (d/hh:mm:ss); flight "
                                "skipped"),
              22);
    EXPECT_EQ(told("S/SXS.xml", "'5/107:35:00' is not a time d/hh:mm:ss or hh:mm:ss (hours, "
                                "minutes and seconds of one or two digits); flight skipped"),
              1);
    EXPECT_EQ(told("U/UAE.xml", "is no aircraft's of this file: the simulator never flies this "
                                "flight"),
              31);
    // MissingAircraft diagnostics total 139 across all files, of which the 31 above come from a
    // single file.
    const auto missing = std::count_if(
        reading.diagnostics.begin(), reading.diagnostics.end(),
        [](const Diagnostic& d) { return d.kind == DiagnosticKind::MissingAircraft; });
    EXPECT_EQ(missing, 139);
    // No corpus file has a markup fault, so each one is read to its end.
    EXPECT_FALSE(std::any_of(reading.diagnostics.begin(), reading.diagnostics.end(),
                             [](const Diagnostic& d) { return d.kind == DiagnosticKind::Markup; }));
}

} // namespace
} // namespace quillby::traffic
