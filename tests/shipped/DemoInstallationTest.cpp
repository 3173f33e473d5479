// The demo simulator installation Quillby ships, data/demo/: its files read as the importers
// read the simulator's, and its Wine prefix leads to it.
#include "app/SimulatorFinder.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "import/GetField.h"
#include "platform/HostPath.h"
#include "shipped/ShippedData.h"
#include "support/TempDir.h"
#include "text/IniFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::shipped;

// The demo installation inside the shipped data; every test here reads the demo's files below this
// folder.
const fs::path kInstallation = shipped("demo/FS2002");

// Splits a file into lines without their CR LF, checking that each line, the last one included,
// ends in CR LF; a line with no LF after it stops the reading, and the lines before it are still
// returned. Example: "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string> linesOf(const fs::path& path) {
    const std::string text = readFile(path);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        EXPECT_NE(end, std::string::npos) << path << ": the last line has no line end";
        // Testing end > begin first keeps text[end - 1] from reading before the line's first
        // character, and it counts an empty line as a failure.
        EXPECT_TRUE(end != std::string::npos && end > begin && text[end - 1] == '\r')
            << path << ": a line that does not end in CR LF, as Windows files do";
        if (end == std::string::npos) {
            break;
        }
        // The line runs from begin to one before end, which drops the CR.
        lines.push_back(text.substr(begin, end - 1 - begin));
        begin = end + 1;
    }
    return lines;
}

// The airline of every title in the demo's aircraft.cfg files, read section by section from
// fltsim.0 on, as the aircraft import reads them.
std::map<std::string, std::string> airlinesByTitle() {
    // Titles are keys across all folders, so a title repeated in one aircraft.cfg or in two fails
    // below.
    std::map<std::string, std::string> airlines;
    for (const auto& folder : fs::directory_iterator(kInstallation / "aircraft")) {
        const fs::path cfg = folder.path() / "aircraft.cfg";
        // Called only for its line-end checks; the lines it returns are not used.
        linesOf(cfg); // checks its line ends
        const IniFile ini = IniFile::fromText(readFile(cfg));
        int sections = 0;
        // Sections are read from fltsim.0 upward; the first number whose title comes back as the
        // default "0" ends the folder, so sections after a gap in the numbering are never read.
        for (int n = 0;; ++n) {
            const std::string section = "fltsim." + std::to_string(n);
            const std::string title = ini.readString(section, "title", "0");
            if (title == "0") {
                break;
            }
            // A livery without atc_airline is stored with the default "0", which the next test
            // rejects.
            EXPECT_TRUE(airlines.emplace(title, ini.readString(section, "atc_airline", "0")).second)
                << "'" << title << "' is the title of two liveries";
            ++sections;
        }
        // Each aircraft folder must hold at least two liveries.
        EXPECT_GE(sections, 2) << cfg;
    }
    return airlines;
}

TEST(DemoInstallation, EveryAircraftTitleHasALiveryWithItsAirline) {
    const auto airlines = airlinesByTitle();
    EXPECT_GE(airlines.size(), 30u);
    std::set<std::string> numbers;
    // Each line must carry a unique number starting "AC#" in field 1 and, in field 3 read with its
    // third argument set, a title in double quotes.
    for (const std::string& line : linesOf(kInstallation / "Aircraft.TXT")) {
        const std::string number(GetField(line, 1));
        EXPECT_TRUE(number.starts_with("AC#") && numbers.insert(number).second) << line;
        const std::string_view rest = GetField(line, 3, true);
        ASSERT_TRUE(rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') << line;
        // The title without its quotes, looked up among the liveries read from the aircraft.cfg
        // files.
        const std::string title(rest.substr(1, rest.size() - 2));
        const auto found = airlines.find(title);
        ASSERT_TRUE(found != airlines.end()) << "no aircraft.cfg has the title of " << line;
        // The board shows 15 characters of the airline.
        EXPECT_TRUE(!found->second.empty() && found->second != "0" && found->second.size() <= 15)
            << title << ": '" << found->second << "'";
    }
    // The numbers are distinct and every title was found, so equal counts mean as many
    // Aircraft.TXT lines as liveries.
    EXPECT_EQ(numbers.size(), airlines.size()) << "every livery is in Aircraft.TXT";
}

// A time of a leg in minutes from the start of the period: "hh:mm:ss", or "d/hh:mm:ss" in a
// weekly plan (d from 0, Sunday, to 6).
int minutesOf(std::string_view field, bool weekly) {
    // Outside a weekly plan the day stays 0 and only hh:mm:ss is read.
    int day = 0;
    if (weekly) {
        EXPECT_TRUE(field.size() == 10 && field[0] >= '0' && field[0] <= '6' && field[1] == '/')
            << field;
        day = field[0] - '0';
        // Drops "d/" so the same hh:mm:ss checks apply to both forms.
        field.remove_prefix(2);
    }
    EXPECT_TRUE(field.size() == 8 && field[2] == ':' && field[5] == ':') << field;
    const int hours = std::stoi(std::string(field.substr(0, 2)));
    const int minutes = std::stoi(std::string(field.substr(3, 2)));
    EXPECT_TRUE(hours < 24 && minutes < 60) << field;
    // Seconds are ignored. Example: weekly "3/07:45:00" gives 3 * 1440 + 7 * 60 + 45 = 4785.
    return day * 24 * 60 + hours * 60 + minutes;
}

TEST(DemoInstallation, EveryFlightPlanIsAClosedLoopBetweenListedAirports) {
    const Table airports = readTableFile(shipped("Airport.cds"));
    const KeyLookup airportName(airports, airportTable::kIcaoCode, airportTable::kDescription);
    std::set<std::string> aircraftNumbers;
    for (const std::string& line : linesOf(kInstallation / "Aircraft.TXT")) {
        aircraftNumbers.insert(std::string(GetField(line, 1)));
    }
    // Each period field value is mapped to its length in minutes, the span used to wrap times
    // below.
    const std::map<std::string, int> periods = {
        {"24Hr", 24 * 60}, {"12Hr", 12 * 60}, {"8Hr", 8 * 60}, {"WEEK", 7 * 24 * 60}};

    std::set<std::string> registrations;
    std::map<char, int> departuresFromHub;
    std::map<char, int> arrivalsAtHub;
    const std::vector<std::string> lines = linesOf(kInstallation / "FlightPlans.TXT");
    EXPECT_GE(lines.size(), 200u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // Field 1 must be an aircraft number listed in Aircraft.TXT.
        EXPECT_TRUE(aircraftNumbers.contains(std::string(GetField(line, 1))));
        EXPECT_TRUE(registrations.insert(std::string(GetField(line, 2))).second)
            << "each line is one aircraft with a registration of its own";
        const auto period = periods.find(std::string(GetField(line, 4)));
        ASSERT_NE(period, periods.end());
        const bool weekly = period->first == "WEEK";

        // From field 6 on the line holds the legs; its last four characters are the airport the
        // loop must start and end at, so the first leg departs from it.
        std::string_view remaining = GetField(line, 6, true);
        const std::string base(remaining.substr(remaining.size() - 4));
        std::string previous = base;
        int start = -1;
        int last = 0;
        int legs = 0;
        // Each pass reads one leg: fields 1 and 2 are its times, 5 its flight number and 6 its
        // arrival airport, the departure being the previous arrival. The loop ends when only the
        // final four-letter code is left.
        while (remaining.size() > 4) {
            const std::string arrival(GetField(remaining, 6));
            EXPECT_TRUE(airportName.find(previous).has_value()) << previous << " is not listed";
            EXPECT_TRUE(airportName.find(arrival).has_value()) << arrival << " is not listed";
            EXPECT_NE(arrival, previous);
            EXPECT_FALSE(std::string(GetField(remaining, 5)).empty()) << "flight number";
            // Times follow each other through the loop, a day or a week wrapping once.
            for (const int field : {1, 2}) {
                // Times are made no earlier than the one before by adding whole periods; start
                // keeps the first. Example in a 24Hr plan: 22:30 (1350) then 01:10 (70) becomes 70
                // + 1440 = 1510.
                int t = minutesOf(GetField(remaining, field), weekly);
                if (start < 0) {
                    start = last = t;
                }
                while (t < last) {
                    t += period->second;
                }
                last = t;
            }
            // A weekly time begins with its day digit; legs of other plans are counted under '*',
            // which stands for every day.
            const char dayOfDeparture = weekly ? GetField(remaining, 1)[0] : '*';
            const char dayOfArrival = weekly ? GetField(remaining, 2)[0] : '*';
            departuresFromHub[dayOfDeparture] += previous == "LIRF" ? 1 : 0;
            arrivalsAtHub[dayOfArrival] += arrival == "LIRF" ? 1 : 0;
            previous = arrival;
            // The next leg starts at field 7 of the current one.
            remaining = GetField(remaining, 7, true);
            ++legs;
        }
        EXPECT_GE(legs, 2);
        EXPECT_EQ(remaining, previous) << "the line ends with its last airport and nothing else";
        EXPECT_EQ(previous, base) << "the last leg ends where the first begins";
        // The whole loop, wraps included, must span less than one period.
        EXPECT_LT(last - start, period->second) << "the loop fits its period";
    }
    // Rome, the demo's home, has departures and arrivals every day of the week.
    for (const char day : std::string("0123456")) {
        // A day is served either by weekly legs on that day or by the daily plans counted under
        // '*'.
        EXPECT_GT(departuresFromHub[day] + departuresFromHub['*'], 0) << day;
        EXPECT_GT(arrivalsAtHub[day] + arrivalsAtHub['*'], 0) << day;
    }
    // The non-weekly plans alone must give more than 20 departures from the hub.
    EXPECT_GT(departuresFromHub['*'], 20);
}

TEST(DemoInstallation, ItsWinePrefixNamesTheInstallation) {
#ifdef _WIN32
    // Skipped on Windows before any finding is attempted.
    GTEST_SKIP() << "Windows programs cannot follow the Linux links of a Wine prefix";
#endif
    // The finder is given only the Wine prefix and must work out the installation from it.
    const FoundSimulator found =
        SimulatorFinder({.winePrefix = shipped("demo/wine").string()}).find();
    EXPECT_EQ(found.problem, "");
    const std::string fsPath = found.FSPath;
    // The installation is named by its Windows path, not its host path.
    EXPECT_EQ(fsPath, "C:\\FS2002");

    const HostPath& hostPath = found.paths;
    // hostPath turns the Windows path into a host path, which must be the same folder as
    // kInstallation.
    const auto installation = hostPath.map(fsPath);
    ASSERT_TRUE(installation.has_value());
    EXPECT_TRUE(fs::equivalent(*installation, kInstallation)) << *installation;
    // As the aircraft import builds its paths, whatever the case of the names.
    const auto cfg = hostPath.map(fsPath + "\\aircraft\\MD82\\Aircraft.cfg");
    ASSERT_TRUE(cfg.has_value());
    EXPECT_TRUE(fs::is_regular_file(*cfg)) << *cfg;
}

} // namespace
} // namespace quillby
