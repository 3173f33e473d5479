/*
 * Tests readTraffic and TrafficReader, which read sets of flight plan, aircraft and airports files
 * into a Schedule of plan lines, aircraft and expanded occurrences, together with diagnostics and
 * a summary of counts. Two helpers render diagnostics and occurrences as strings, so each test
 * compares whole lists at once. The tests cover the accepted forms of each file, weekday
 * numbering, aircraft numbers per set, problems reported with file and line, escaping of file text
 * in messages, the bound on kept diagnostics, the fixed-arrival time check, blank trimming and
 * text encodings.
 */
#include "traffic/TrafficReader.h"

#include "text/Windows1252.h"
#include "traffic/TrafficTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby::traffic {
namespace {

using test::FixedTitles;
using test::setOf;

// Marks each diagnostic whose line was dropped with " [skipped]", so the expected lists show which
// problems cost a whole line and which were only warnings.
std::vector<std::string> diagnosticTexts(const TrafficReading& reading) {
    std::vector<std::string> texts;
    for (const Diagnostic& diagnostic : reading.diagnostics) {
        texts.push_back(diagnostic.text() + (diagnostic.skipped ? " [skipped]" : ""));
    }
    return texts;
}

// Every occurrence as "FROM-TO flight day/hh:mm-day/hh:mm marks", days as digits or "*" for every
// day.
std::vector<std::string> occurrenceTexts(const Schedule& schedule) {
    // Formats one end of an occurrence; kEveryDay prints '*' for the lines that repeat daily. For
    // example, day 3 and 36000 seconds give "3/10:00:00".
    const auto when = [](std::uint8_t day, std::int32_t seconds) {
        char text[40];
        std::snprintf(text, sizeof text, "%c/%02d:%02d:%02d", day == kEveryDay ? '*' : '0' + day,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
        return std::string(text);
    };
    std::vector<std::string> texts;
    for (const Occurrence& o : schedule.occurrences()) {
        std::string text = std::string(schedule.text(o.from)) + "-" +
                           std::string(schedule.text(o.to)) + " " +
                           std::string(schedule.text(o.flight)) + " " +
                           when(o.departureDay, o.departure) + "-" + when(o.arrivalDay, o.arrival);
        // Week numbers are shown only when one of them is nonzero, so the lines of one week print
        // no suffix.
        if (o.departureWeek != 0 || o.arrivalWeek != 0) {
            text += " w" + std::to_string(o.departureWeek) + "-" + std::to_string(o.arrivalWeek);
        }
        if (o.fixedArrival()) {
            text += " @";
        }
        if (o.touchAndGo()) {
            text += " TNG";
        }
        texts.push_back(text);
    }
    return texts;
}

// The plans file carries a byte order mark, CRLF endings, plain "//" comments, a "//#"
// switched-off line, leading blanks, a lowercase "ac#2 " and a trailing comma with blanks, all of
// which must be read without any diagnostic.
TEST(TrafficReaderTest, ReadsThePackageForms) {
    const std::string plans = "\xEF\xBB\xBF// Quillby Air summer schedule\r\n"
                              "//\r\n"
                              "\r\n"
                              "//#AC#1,I-OFF,100%,24Hr,IFR,06:00,07:00,330,F,1,LIML\r\n"
                              "  AC#1,I-QAAA,100%,12hr,IFR,20:00,@02:00:30,330,F,QA1,LIML,"
                              "03:00,TNG04:00,50,R,QA2,LIRF,  \r\n"
                              "ac#2 ,I-QAAB,50%,Week,vfr,6/23:00,@0/01:00,90,F,QA3,EGLL,"
                              "1/08:00,1/10:30,90,F,QA4,LIRF\r\n"
                              "AC#2,I-QAAC,50%,2WEEKS,IFR,1/3/10:00,1/3/12:00,90,F,QA5,EGLL,"
                              "2/3/10:00,2/3/12:00,90,F,QA6,LIRF\r\n";
    // Blanks around the aircraft fields go, and a doubled quote inside the quoted title reads as
    // one quote.
    const std::string aircraft = "//#AC#3,400,\"Switched off\"\r\n"
                                 "AC#1,430,\"Boeing 737-400 Quillby\"\r\n"
                                 "AC#2 , 480 , \"Airbus A320 \"\"Quill\"\", Air\"\r\n";
    const TrafficSource sources[] = {setOf("_QAR", plans, aircraft)};
    const TrafficReading reading = readTraffic(sources, {});

    // The 12hr line repeats each leg twice, 12 hours apart (20:00, then 08:00). The first leg of a
    // line departs from the airport the last leg arrives at, which is why QA1 leaves LIRF. The @
    // and TNG marks are taken from the arrival field.
    EXPECT_EQ(occurrenceTexts(reading.schedule), (std::vector<std::string>{
                                                     "LIRF-LIML QA1 */20:00:00-*/02:00:30 @",
                                                     "LIRF-LIML QA1 */08:00:00-*/14:00:30 @",
                                                     "LIML-LIRF QA2 */03:00:00-*/04:00:00 TNG",
                                                     "LIML-LIRF QA2 */15:00:00-*/16:00:00 TNG",
                                                     "LIRF-EGLL QA3 6/23:00:00-0/01:00:00 @",
                                                     "EGLL-LIRF QA4 1/08:00:00-1/10:30:00",
                                                     "LIRF-EGLL QA5 3/10:00:00-3/12:00:00 w1-1",
                                                     "EGLL-LIRF QA6 3/10:00:00-3/12:00:00 w2-2",
                                                 }));
    const Schedule& schedule = reading.schedule;
    ASSERT_EQ(schedule.plans().size(), 3U);
    const PlanLine& weekly = schedule.plans()[1];
    EXPECT_EQ(schedule.text(weekly.registration), "I-QAAB");
    EXPECT_FALSE(weekly.ifr);
    EXPECT_EQ(weekly.line, 6U);
    // The file name is made from the set's suffix, so "_QAR" gives FlightPlans_QAR.txt.
    EXPECT_EQ(schedule.text(weekly.file), "FlightPlans_QAR.txt");
    // 2WEEKS sets a period of 2, and its legs keep their own weeks 1 and 2 (w1-1, w2-2 above).
    EXPECT_EQ(schedule.plans()[2].periodWeeks, 2);
    const AircraftInfo* a320 = schedule.aircraftOf(weekly);
    ASSERT_NE(a320, nullptr);
    EXPECT_EQ(schedule.text(a320->title), "Airbus A320 \"Quill\", Air");
    EXPECT_EQ(a320->cruiseSpeed, 480);
    // The week's end is crossed: two hours, not minus five days.
    EXPECT_EQ(schedule.occurrences()[4].duration(), 2 * 3600);
    // 20:00 to 02:00:30 the next day: 6 hours and 30 seconds.
    EXPECT_EQ(schedule.occurrences()[0].duration(), 6 * 3600 + 30);

    EXPECT_EQ(reading.summary.planLines, 3U);
    EXPECT_EQ(reading.summary.planLinesSkipped, 0U);
    // One "//#" line in each of the two files is counted as switched off, not as a comment.
    EXPECT_EQ(reading.summary.switchedOff, 2U);
    // The two plain comments are the title line and the bare "//".
    EXPECT_EQ(reading.summary.comments, 2U);
    EXPECT_EQ(reading.summary.blank, 1U);
    EXPECT_EQ(reading.summary.aircraft, 2U);
    // No airports file: said once for the set.
    EXPECT_EQ(diagnosticTexts(reading),
              (std::vector<std::string>{
                  "FlightPlans_QAR.txt: the set has no airports file: its airports have no "
                  "position, so fixed arrivals cannot be checked",
              }));
}

// A weekly line counted from Monday as day 0 must be turned into days counted from Sunday: Friday
// 5 and Saturday 6 become 6 and 0. The file's own day directive, read in any case and with blanks,
// decides first; without one, the option given to readTraffic decides.
TEST(TrafficReaderTest, TurnsMondayZeroDaysIntoSundayZero) {
    const std::string_view line = "AC#1,N1,1%,WEEK,IFR,5/08:00,@6/09:00,100,F,1,EDDF\n";
    const auto daysOf = [](const TrafficReading& reading) {
        const Occurrence& o = reading.schedule.occurrences().front();
        return std::to_string(o.departureDay) + std::to_string(o.arrivalDay);
    };
    const std::string fsx = "//FSXDAYS=TRUE\n" + std::string(line);
    const std::string fs9 = "// FSXDays = false\n" + std::string(line);
    const TrafficSource fsxSet[] = {setOf("", fsx)};
    const TrafficSource fs9Set[] = {setOf("", fs9)};
    const TrafficSource plainSet[] = {setOf("", line)};

    // Friday 08:00 to Saturday 09:00 counted from Monday is Saturday to Sunday from Sunday.
    EXPECT_EQ(daysOf(readTraffic(fsxSet, {})), "60");
    // The file's "false" wins over the MondayZero option, so the days stay 5 and 6.
    EXPECT_EQ(daysOf(readTraffic(fs9Set, test::withDays(DayNumbering::MondayZero))), "56");
    EXPECT_EQ(daysOf(readTraffic(plainSet, {})), "56");
    EXPECT_EQ(daysOf(readTraffic(plainSet, test::withDays(DayNumbering::MondayZero))), "60");
}

// Both sets use AC#1 for different aircraft; each plan line must find the aircraft of its own set.
TEST(TrafficReaderTest, KeepsAircraftNumbersLocalToTheirSet) {
    const TrafficSource sources[] = {
        setOf("_A", "AC#1,A-1,100%,24Hr,IFR,06:00,07:00,330,F,1,LIML\n",
              "AC#1,430,\"Boeing 737-400 Alpha\"\n"),
        setOf("_B", "AC#1,B-1,100%,24Hr,IFR,06:00,07:00,330,F,1,LIML\n",
              "AC#1,480,\"Airbus A320 Bravo\"\n"),
    };
    FixedTitles titles({{"Boeing 737-400 Alpha", "Alpha Air"}, {"Airbus A320 Bravo", "Bravo"}});
    const TrafficReading reading = readTraffic(sources, test::withTitles(titles));
    const Schedule& schedule = reading.schedule;
    ASSERT_EQ(schedule.plans().size(), 2U);
    std::vector<std::string> flown;
    for (const PlanLine& plan : schedule.plans()) {
        const AircraftInfo* aircraft = schedule.aircraftOf(plan);
        ASSERT_NE(aircraft, nullptr);
        flown.push_back(std::string(schedule.text(plan.registration)) + " " +
                        std::string(schedule.text(aircraft->title)) + " " +
                        std::string(schedule.text(aircraft->airline)) + " " +
                        schedule.sets()[plan.set].suffix);
    }
    EXPECT_EQ(flown, (std::vector<std::string>{"A-1 Boeing 737-400 Alpha Alpha Air _A",
                                               "B-1 Airbus A320 Bravo Bravo _B"}));
}

// Every problem is told with its file and line and reading goes on. Lines that cannot be read are
// skipped; the others are kept with a warning, such as an unknown aircraft number, an unknown
// airport, more than 200 legs, a registration flown twice, or a fixed arrival that cannot be made.
TEST(TrafficReaderTest, ReportsEachProblemWithFileAndLineAndReadsOn) {
    std::string longLine = "AC#1,I-LONG,100%,24Hr,IFR";
    // 201 legs, one over the bound of 200 named in the expected warning; the line is still read
    // (I-LONG appears below).
    for (int leg = 0; leg < 201; ++leg) {
        longLine += leg % 2 == 0 ? ",06:00,07:00,330,F,1,LIML" : ",08:00,09:00,330,F,2,LIRF";
    }
    const std::string plans = "AC#1,I-AAAA,100%,2WKS,IFR,06:00,07:00,330,F,1,LIML\n"
                              "AC#1,I-AAAB,100%,24Hr,IFR,06:00,07:00,330,F,1,LIML,"
                              "08:00,25:00,330,F,2,LIRF\n"
                              "AC#9,I-AAAC,100%,24Hr,IFR,06:00,07:00,330,F,1,LIML\n"
                              "AC#1,I-AAAD,100%,24Hr,IFR,06:00,07:00,330,F,1,KXYZ\n" +
                              longLine +
                              "\n"
                              "AC#1,I-AAAD,100%,24Hr,IFR,06:00,07:00,330,F,1,LIML\n"
                              "AC#1,I-AAAF,100%,24Hr,IFR,06:00,@06:30,330,F,1,LIML,"
                              "10:00,@11:00,330,F,2,LIRF\n"
                              "hello\n"
                              "AC#1,I-AAAG,100%,24Hr,IFR\n"
                              "AC#1,I-AAAH,100%,24Hr,IFR,06:00,07:00,330\n"
                              "AC#1,I-AAAI,100%,24Hr,XFR,06:00,07:00,330,F,1,LIML,08:00\n";
    const std::string aircraft = "AC#1,430,\"Boeing 737-400 Alitalia\"\n"
                                 "AC#2,fast,\"Unknown Title\"\n"
                                 "AC#1,430,\"Duplicate\"\n"
                                 "AC#x,430,\"x\"\n";
    // The fourth airport line has an unreadable latitude form and is skipped.
    const std::string airports = "LIRF,N41* 48.01',E12* 14.33',15\n"
                                 "EGLL,N51* 28.24',W0* 27.71',83\n"
                                 "LIML,N45* 26.71',E9* 16.61',353\n"
                                 "LIMC,45.63,somewhere,768\n";
    const TrafficSource sources[] = {setOf("_T", plans, aircraft, airports)};
    FixedTitles titles({{"Boeing 737-400 Alitalia", "Alitalia"}, {"-", "-"}});
    const TrafficReading reading = readTraffic(sources, test::withTitles(titles));

    // Diagnostics come in the order the files are read: airports, then aircraft, then flight
    // plans. For FlightPlans_T.txt:7, the first leg flies LIRF-LIML, from the last leg's airport;
    // 254 nm at 430 kt is 35 min, and with 5 min of taxi and climb that exceeds the 30 min between
    // 06:00 and 06:30.
    EXPECT_EQ(
        diagnosticTexts(reading),
        (std::vector<std::string>{
            "Airports_T.txt:4: not an airport line (ICAO,latitude,longitude,elevation as in "
            "BGGH,N64* 11.44',W51* 40.68',282); line skipped [skipped]",
            "Aircraft_T.txt:2: 'fast' is not a cruise speed in knots; AC#2 is read without "
            "one, so its fixed arrivals are not checked",
            "Aircraft_T.txt:2: \"Unknown Title\" is in no aircraft.cfg: this aircraft will never "
            "fly in the simulator",
            "Aircraft_T.txt:3: AC#1 is also on line 1, which counts; line skipped [skipped]",
            "Aircraft_T.txt:4: not an aircraft line (AC#n,cruise speed,\"title\"); line skipped "
            "[skipped]",
            "FlightPlans_T.txt:1: '2WKS' is not a repeat period (1HR to 24HR, WEEK or nWEEKS); "
            "line skipped [skipped]",
            "FlightPlans_T.txt:2: leg 2: '25:00': hour 25 is out of range (0 to 23); line "
            "skipped [skipped]",
            "FlightPlans_T.txt:3: AC#9 has no line in Aircraft_T.txt",
            "FlightPlans_T.txt:4: airport KXYZ has no position in Airports_T.txt nor in "
            "Quillby's airport list",
            "FlightPlans_T.txt:5: 201 legs: the traffic compilers take at most 200",
            "FlightPlans_T.txt:6: registration I-AAAD is also flown on FlightPlans_T.txt:4",
            "FlightPlans_T.txt:7: leg 1 LIRF-LIML: the fixed arrival 06:30 leaves 30 min for "
            "254 nm, which take 35 min at 430 kt and 5 min of taxi and climb; the aircraft "
            "cannot arrive on time",
            "FlightPlans_T.txt:8: not a flight plan line: it should begin with AC# and an "
            "aircraft number; line skipped [skipped]",
            "FlightPlans_T.txt:9: no legs: a flight plan line is AC#n,registration,percentage,"
            "period,IFR|VFR, then legs of six fields; line skipped [skipped]",
            "FlightPlans_T.txt:10: no complete leg: a leg is departure,arrival,level,F|R,flight,"
            "airport; line skipped [skipped]",
            "FlightPlans_T.txt:11: 1 field after the last complete leg left out: a leg has six "
            "fields",
            "FlightPlans_T.txt:11: 'XFR' is neither IFR nor VFR; read as IFR",
        }));
    // Six plan lines are read and five skipped (the bad period, the bad hour, "hello", the line
    // with no legs and the line with no complete leg). The three other lines skipped are the bad
    // airport line and the duplicate and malformed aircraft lines.
    EXPECT_EQ(reading.summary.planLines, 6U);
    EXPECT_EQ(reading.summary.planLinesSkipped, 5U);
    EXPECT_EQ(reading.summary.otherLinesSkipped, 3U);
    // AC#2 counts: its bad speed is only warned about, so it is read without a speed.
    EXPECT_EQ(reading.summary.aircraft, 2U);
    EXPECT_EQ(reading.summary.airports, 3U);
    // The lines read are all there, the skipped ones not at all.
    std::vector<std::string> registrations;
    for (const PlanLine& plan : reading.schedule.plans()) {
        registrations.emplace_back(reading.schedule.text(plan.registration));
    }
    EXPECT_EQ(registrations, (std::vector<std::string>{"I-AAAC", "I-AAAD", "I-LONG", "I-AAAD",
                                                       "I-AAAF", "I-AAAI"}));
}

// A file cannot end a message early, move the terminal or forge a "FILE:LINE: MESSAGE" line of
// its own, and a huge field is quoted by its start.
TEST(TrafficReaderTest, QuotesValuesAndNamesSoThatAFileCannotForgeOrBlowUpAMessage) {
    // Each case puts one hostile value in the rules field, the file name or the aircraft title,
    // and gives the exact first diagnostic expected.
    struct Case {
        const char* name;
        std::string fileName;
        std::string rules;
        std::string title;
        std::string text;
    };
    const std::string huge(1 << 20, 'X');
    // Control bytes are written as \xNN and a field longer than 64 bytes is cut to 64 followed by
    // "...". A newline in the file name is escaped too, so it cannot start a forged line. The
    // Windows-1252 byte \xE9 in the title is shown as its UTF-8 letter, while ESC is still
    // escaped.
    const Case cases[] = {
        {"NUL", "FlightPlans_T.txt", std::string("X\0R", 3), "Title",
         "FlightPlans_T.txt:1: 'X\\x00R' is neither IFR nor VFR; read as IFR"},
        {"escape", "FlightPlans_T.txt", "\x1B]0;owned\x07\x1B[2J", "Title",
         "FlightPlans_T.txt:1: '\\x1B]0;owned\\x07\\x1B[2J' is neither IFR nor VFR; read as IFR"},
        {"1 MB field", "FlightPlans_T.txt", huge, "Title",
         "FlightPlans_T.txt:1: '" + huge.substr(0, 64) +
             "...' is neither IFR nor VFR; read as IFR"},
        {"newline in a name", "FlightPlans_T.txt\nFlightPlans_T.txt:9: forged", "XFR", "Title",
         "FlightPlans_T.txt\\x0AFlightPlans_T.txt:9: forged:1: 'XFR' is neither IFR nor VFR; "
         "read as IFR"},
        {"escape in a title", "FlightPlans_T.txt", "IFR", "\x1B[2J\xE9",
         "Aircraft_T.txt:1: \"\\x1B[2J\xC3\xA9\" is in no aircraft.cfg: this aircraft will "
         "never fly in the simulator"},
    };
    for (const Case& c : cases) {
        // The set is made without a flight plans file, which is then set by hand so that its name
        // can hold the newline of one case.
        TrafficSource source = setOf("_T", std::nullopt, "AC#1,430,\"" + c.title + "\"\n");
        source.flightPlans = trafficFile(c.fileName, TextLines("AC#1,I-AAAA,100%,24Hr," + c.rules +
                                                               ",06:00,07:00,330,F,1,LIML\n"));
        FixedTitles titles({{"Title", "Alitalia"}, {"-", "-"}});
        const TrafficReading reading = readTraffic(std::span(&source, 1), test::withTitles(titles));
        ASSERT_FALSE(reading.diagnostics.empty()) << c.name; // then the set's lack of airports
        EXPECT_EQ(reading.diagnostics[0].text(), c.text) << c.name;
        // The message must stay short even for the 1 MB field.
        EXPECT_LT(reading.diagnostics[0].message.size(), 200u) << c.name;
    }
}

// A file of endless bad lines is counted, not held line by line: the first of each file and a
// bound in all are kept, and the rest counted, so that the counts stay true.
TEST(TrafficReaderTest, KeepsABoundedNumberOfDiagnosticsAndCountsTheRest) {
    // 25 files, each with 200 more bad lines than a single file may keep.
    constexpr std::size_t kFiles = 25;
    constexpr std::size_t kLines = kMostDiagnosticsPerFile + 200;
    std::string plans;
    for (std::size_t i = 0; i < kLines; ++i) {
        plans += "hello\n";
    }
    std::vector<TrafficSource> sources;
    for (std::size_t i = 0; i < kFiles; ++i) {
        sources.push_back(setOf("_" + std::to_string(i), plans));
    }
    const TrafficReading reading = readTraffic(sources, {});
    // From the report text below, the bounds are 1000 per file and 20000 in all, so 25 * 1200 =
    // 30000 skipped lines give 20000 kept diagnostics and 10000 only counted.
    ASSERT_EQ(reading.diagnostics.size(), kMostDiagnostics);
    // The total bound is reached before every file has reached its own: 20000 is less than 25 *
    // 1000.
    static_assert(kMostDiagnostics < kFiles * kMostDiagnosticsPerFile);
    EXPECT_EQ(reading.diagnostics.front().file, "FlightPlans_0.txt");
    EXPECT_EQ(reading.diagnostics[kMostDiagnosticsPerFile - 1].line, kMostDiagnosticsPerFile);
    EXPECT_EQ(reading.diagnostics[kMostDiagnosticsPerFile].file, "FlightPlans_1.txt");
    EXPECT_EQ(reading.diagnostics[kMostDiagnosticsPerFile].line, 1u);
    EXPECT_EQ(reading.unlisted.linesSkipped, kFiles * kLines - kMostDiagnostics);
    EXPECT_EQ(reading.summary.planLinesSkipped, kFiles * kLines);
    // Counting the kept diagnostics together with the unlisted counts gives back every skipped
    // line.
    EXPECT_EQ(countDiagnostics(reading.diagnostics, reading.unlisted).linesSkipped,
              kFiles * kLines);
    const std::string report = groupedReport(reading.diagnostics, reading.unlisted);
    const std::string more = "and 10000 more not listed (10000 lines skipped): only the first "
                             "1000 of a file and 20000 in all are kept\n\n";
    ASSERT_GE(report.size(), more.size());
    EXPECT_EQ(report.substr(report.size() - more.size()), more);
}

// Airline block times are far longer than the time in the air: only an arrival no aircraft of
// that speed can make is told.
TEST(TrafficReaderTest, TellsAFixedArrivalOnlyWhenNoAircraftOfThatSpeedCanMakeIt) {
    // Each case gives the route, the fixed arrival after a 1/08:00 departure and the aircraft's
    // speed; the message is the text of every FixedArrival or CruiseSpeed diagnostic, joined by
    // newlines.
    struct Case {
        std::string_view route; // FROM-TO
        std::string_view arrival;
        int knots;           // of the aircraft line; negative: none, its aircraft.cfg's
        std::string message; // "" for none; lines apart
    };
    // For KJFK, 2991 nm at 480 kt is 373 min, plus 5 min of taxi and climb gives 378. 14:20 leaves
    // 380 min and passes, while 14:15 leaves 375 and is told. EHAM-EGLL at 450 kt needs 26 + 5 =
    // 31 min, more than the 20 min left.
    const Case cases[] = {
        // Short haul, as airlines fly it: 70 min for 200 nm.
        {"EGLL-EHAM", "@1/09:10", 450, ""},
        // Long haul: 470 min for 2991 nm.
        {"EGLL-KJFK", "@1/15:50", 480, ""},
        // Just enough: 378 min in the air and taxiing.
        {"EGLL-KJFK", "@1/14:20", 480, ""},
        {"EGLL-KJFK", "@1/14:15", 480,
         "leg 1 EGLL-KJFK: the fixed arrival 14:15 leaves 375 min for 2991 nm, which take 373 "
         "min at 480 kt and 5 min of taxi and climb; the aircraft cannot arrive on time"},
        {"EHAM-EGLL", "@1/08:20", 450,
         "leg 1 EHAM-EGLL: the fixed arrival 08:20 leaves 20 min for 200 nm, which take 26 min "
         "at 450 kt and 5 min of taxi and climb; the aircraft cannot arrive on time"},
        // No speed written: the aircraft.cfg's, else nothing to check against; both are said.
        {"EHAM-EGLL", "@1/08:20", 0,
         "AC#1 has no cruise speed, so its fixed arrivals are not checked"},
        {"EHAM-EGLL", "@1/08:20", -450,
         "AC#1 has no cruise speed; 450 kt taken from its aircraft.cfg\n"
         "leg 1 EHAM-EGLL: the fixed arrival 08:20 leaves 20 min for 200 nm, which take 26 min "
         "at 450 kt and 5 min of taxi and climb; the aircraft cannot arrive on time"},
        // Back where it left: the way flown is not the distance.
        {"EGLL-EGLL", "@1/08:05", 450, ""},
    };
    const std::string airports = "EGLL,N51* 28.65',W0* 27.68',83\n"
                                 "EHAM,N52* 18.50',E4* 45.82',-11\n"
                                 "KJFK,N40* 38.40',W73* 46.73',13\n";
    for (const Case& c : cases) {
        const std::string from(c.route.substr(0, 4));
        const std::string to(c.route.substr(5, 4));
        // The first leg departs from where the second arrives.
        const std::string plans = "AC#1,G-TEST,100%,WEEK,IFR,1/08:00," + std::string(c.arrival) +
                                  ",330,F,1," + to + ",2/08:00,2/23:00,330,F,2," + from + "\n";
        // A positive speed is written in the aircraft line; 0 and negative cases leave the field
        // empty.
        const std::string aircraft =
            "AC#1," + (c.knots > 0 ? std::to_string(c.knots) : std::string()) + ",\"Jet\"\n";
        FixedTitles titles({{std::string("Jet"), "Jet Air"}});
        // A negative speed in the table becomes the aircraft.cfg speed of the title, used when the
        // aircraft line has none.
        if (c.knots < 0) {
            titles.setCruiseSpeed("Jet", static_cast<std::uint16_t>(-c.knots));
        }
        const TrafficSource sources[] = {setOf("_X", plans, aircraft, airports)};
        const TrafficReading reading = readTraffic(sources, test::withTitles(titles));
        std::string told;
        for (const Diagnostic& diagnostic : reading.diagnostics) {
            // Only the two speed-related kinds are collected, so other diagnostics of the set do
            // not disturb the comparison.
            if (diagnostic.kind == DiagnosticKind::FixedArrival ||
                diagnostic.kind == DiagnosticKind::CruiseSpeed) {
                told += (told.empty() ? "" : "\n") + diagnostic.message;
            }
        }
        EXPECT_EQ(told, c.message) << c.route << " " << c.arrival;
    }
}

// Blanks around any field go, the last one's too; a code that is still no code is told.
TEST(TrafficReaderTest, TakesBlanksAwayAroundEveryFieldAndTellsAnAirportCodeThatIsNone) {
    // The first leg of each line departs from the last leg's airport, so EIDW-EGLL comes first. A
    // trailing comma with only blanks after it adds no field and no warning. "EG LL" is kept
    // whole, while "EIDW // Dublin" loses its trailing comment and is read as EIDW; both are told
    // as codes that are not 3 or 4 letters or digits.
    struct Case {
        std::string_view legs; // after AC#1,EI-ABC,100%,24Hr,IFR,
        std::vector<std::string> occurrences;
        std::vector<std::string> diagnostics;
    };
    const Case cases[] = {
        {"07:00,08:10,310,F,121,EGLL,09:00,10:10,310,F,122, EIDW",
         {"EIDW-EGLL 121 */07:00:00-*/08:10:00", "EGLL-EIDW 122 */09:00:00-*/10:10:00"},
         {}},
        {" 07:00 , 08:10 ,310,F, 121 ,\tEGLL ,09:00,10:10,310,F,122 ,  EIDW\t, ",
         {"EIDW-EGLL 121 */07:00:00-*/08:10:00", "EGLL-EIDW 122 */09:00:00-*/10:10:00"},
         {}},
        {"07:00,08:10,310,F,121,EG LL,09:00,10:10,310,F,122,EIDW // Dublin",
         {"EIDW-EG LL 121 */07:00:00-*/08:10:00", "EG LL-EIDW 122 */09:00:00-*/10:10:00"},
         {"FlightPlans.txt:1: leg 1: 'EG LL' is not an airport code (3 or 4 letters or digits); "
          "read as 'EG LL'",
          "FlightPlans.txt:1: leg 2: 'EIDW // Dublin' is not an airport code (3 or 4 letters or "
          "digits); read as 'EIDW'"}},
    };
    for (const Case& c : cases) {
        const std::string line = "AC#1,EI-ABC,100%,24Hr,IFR," + std::string(c.legs) + "\n";
        const TrafficSource sources[] = {setOf("", line, "AC#1,450,\"Jet\"\n",
                                               "EGLL,N51* 28.65',W0* 27.68',83\n"
                                               "EIDW,N53* 25.28',W6* 16.21',242\n")};
        const TrafficReading reading = readTraffic(sources, {});
        EXPECT_EQ(occurrenceTexts(reading.schedule), c.occurrences) << c.legs;
        std::vector<std::string> codes;
        for (const Diagnostic& diagnostic : reading.diagnostics) {
            if (diagnostic.kind == DiagnosticKind::AirportCode) {
                codes.push_back(diagnostic.text());
            }
        }
        EXPECT_EQ(codes, c.diagnostics) << c.legs;
    }
}

// A file in UTF-8 (with a byte order mark, or valid UTF-8 beyond ASCII) is read as the
// Windows-1252 text the aircraft.cfg titles are compared with; any other file is Windows-1252.
TEST(TrafficReaderTest, ReadsUtf8FilesAsWindows1252AndTellsWhatTheCodePageLacks) {
    // A title read from any of these encodings is stored in Windows-1252 and compared with the
    // known titles. A title that does not match is told as being in no aircraft.cfg.
    struct Case {
        std::string_view name;
        std::string aircraft;
        std::string title; // as read, in UTF-8
        std::vector<std::string> diagnostics;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // A lone \xA0 makes the whole file Windows-1252, so the UTF-8 pair of ñ reads as two
    // characters and the title no longer matches. Letters Windows-1252 lacks are listed and
    // replaced, as with L and z in the comment line. Bytes after a byte order mark that are not
    // UTF-8 become U+FFFD and are read as '?'.
    const Case cases[] = {
        {"UTF-8 with a byte order mark",
         bom + "AC#1,480,\"Boeing 777-200 British Airways \xC3\x86on Se\xC3\xB1or\"\n",
         "Boeing 777-200 British Airways \xC3\x86on Se\xC3\xB1or",
         {}},
        {"UTF-8 without one",
         "AC#1,480,\"Boeing 777-200 British Airways \xC3\x86on Se\xC3\xB1or\"\n",
         "Boeing 777-200 British Airways \xC3\x86on Se\xC3\xB1or",
         {}},
        {"Windows-1252",
         "AC#1,480,\"Boeing 777-200 British Airways \xC6on Se\xF1or\"\n",
         "Boeing 777-200 British Airways \xC3\x86on Se\xC3\xB1or",
         {}},
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        {"invalid UTF-8",
         "AC#1,480,\"Boeing 777-200 British Airways Se\xC3\xB1or\xA0\"\n",
         "Boeing 777-200 British Airways Se\xC3\x83\xC2\xB1or\xC2\xA0",
         {"Aircraft.txt:1: \"Boeing 777-200 British Airways Se\xC3\x83\xC2\xB1or\xC2\xA0\" is in "
          "no "
          "aircraft.cfg: this aircraft will never fly in the simulator"}},
        {"UTF-8 with letters Windows-1252 lacks",
         "// \xC5\x81\xC3\xB3\x64\xC5\xBA\nAC#1,480,\"Boeing 777-200 British Airways \xC3\x86on "
         "Se\xC3\xB1or\"\n",
         "Boeing 777-200 British Airways \xC3\x86on Se\xC3\xB1or",
         {"Aircraft.txt:1: UTF-8 characters that Windows-1252 lacks (\xC5\x81, \xC5\xBA); read as "
          "'// L\xC3\xB3\x64z'"}},
        {"a byte order mark before bytes that are not UTF-8",
         bom + "AC#1,480,\"Boeing 777-200 British Airways \xC6on Se\xC3\xB1or\"\n",
         "Boeing 777-200 British Airways ?on Se\xC3\xB1or",
         {"Aircraft.txt:1: UTF-8 characters that Windows-1252 lacks (\xEF\xBF\xBD); read as "
          "'AC#1,480,\"Boeing 777-200 British Airways ?on Se\xC3\xB1or\"'",
          "Aircraft.txt:1: \"Boeing 777-200 British Airways ?on Se\xC3\xB1or\" is in no "
          "aircraft.cfg: this aircraft will never fly in the simulator"}},
    };
    // The known title is given as Windows-1252 bytes, the form every case must arrive at.
    FixedTitles titles(
        {{std::string("Boeing 777-200 British Airways \xC6on Se\xF1or"), "British Airways"}});
    for (const Case& c : cases) {
        const TrafficSource sources[] = {setOf("", std::nullopt, c.aircraft)};
        const TrafficReading reading = readTraffic(sources, test::withTitles(titles));
        ASSERT_EQ(reading.schedule.aircraft().size(), 1U) << c.name;
        // The stored title is turned back into UTF-8 so that it can be compared with the expected
        // text.
        EXPECT_EQ(windows1252ToUtf8(reading.schedule.text(reading.schedule.aircraft()[0].title)),
                  c.title)
            << c.name;
        std::vector<std::string> texts;
        for (const Diagnostic& diagnostic : reading.diagnostics) {
            texts.push_back(diagnostic.text());
        }
        EXPECT_EQ(texts, c.diagnostics) << c.name;
    }
}

} // namespace
} // namespace quillby::traffic
