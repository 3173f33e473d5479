/*
 * Writes a reproducible traffic folder from one seeded mt19937. First it draws 400 airports; then,
 * for each set, it builds the flight plan lines, an aircraft list, and the airports that the legs
 * touch, as strings. Each set's three strings are written atomically as separate files. Every
 * value comes from the one generator in a fixed order, so changing any draw, count or distribution
 * changes every value drawn after it.
 */
#include "TrafficFolderGenerator.h"

#include "platform/ClockText.h"
#include "platform/FileIo.h"
#include "traffic/Schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace quillby::bench {

namespace {

struct Airport {
    std::string code;
    traffic::Position position;
};

int cruiseSpeed(std::size_t aircraftNumber) {
    // Speeds run from 280 to 475 knots in steps of 5 and repeat every 40 aircraft: aircraft 1
    // flies at 285 and aircraft 40 at 280.
    return 280 + 5 * static_cast<int>(aircraftNumber % 40);
}

std::vector<Airport> makeAirports(std::mt19937& random, std::size_t count) {
    std::uniform_int_distribution<int> letter('A', 'Z');
    // One region, as a package's airline flies: legs of up to some 1,800 nm.
    std::uniform_real_distribution<double> latitude(35, 60);
    std::uniform_real_distribution<double> longitude(-10, 30);
    std::vector<Airport> airports;
    for (std::size_t i = 0; i < count; ++i) {
        std::string code;
        for (int c = 0; c < 4; ++c) {
            code += static_cast<char>(letter(random));
        }
        // The latitude is drawn before the longitude, and this fixed order of draws is part of
        // what makes a seed reproduce a folder.
        const double north = latitude(random);
        airports.push_back({code, {north, longitude(random)}});
    }
    return airports;
}

// "N64* 11.44'" as the compilers write a coordinate.
std::string coordinate(double value, char positive, char negative) {
    // In hundredths of a minute, so that 59.999 minutes is the next degree and not "60.00".
    const long hundredths = std::lround((value < 0 ? -value : value) * 6000);
    char text[32];
    // %05.2f pads the minutes to five characters, so 5.3 becomes "05.30".
    std::snprintf(text, sizeof text, "%c%ld* %05.2f'", value < 0 ? negative : positive,
                  hundredths / 6000, static_cast<double>(hundredths % 6000) / 100);
    return text;
}

std::string clock(int minutes) {
    // Times past midnight wrap around: minute 1500 becomes 60, i.e. 01:00.
    minutes %= 24 * 60;
    return hourMinuteText(minutes / 60, minutes % 60);
}

} // namespace

void writeTrafficFolder(const std::filesystem::path& folder, std::size_t sets, std::size_t lines,
                        unsigned seed) {
    std::mt19937 random(seed);
    const std::vector<Airport> airports = makeAirports(random, 400);
    std::uniform_int_distribution<std::size_t> anyAirport(0, airports.size() - 1);
    std::uniform_int_distribution<int> legCount(2, 8);
    std::uniform_int_distribution<int> startMinute(5 * 60, 12 * 60);
    // Taxiing, climbing and descending add this to the time at cruise speed, as an airline's
    // block times do.
    std::uniform_int_distribution<int> blockAllowance(15, 40);
    std::uniform_int_distribution<int> day(0, 6);
    std::uniform_int_distribution<int> percent(0, 99);
    std::filesystem::create_directories(folder);

    std::size_t written = 0;
    for (std::size_t set = 0; set < sets; ++set) {
        const std::string suffix = "_Q" + std::to_string(set);
        // The lines are split evenly, and the first `lines % sets` sets take one extra: 10 lines
        // over 3 sets gives 4, 3 and 3.
        const std::size_t setLines = lines / sets + (set < lines % sets ? 1 : 0);
        const std::size_t aircraftCount = 40;

        std::string aircraft = "// Aircraft of Quillby package " + suffix + "\r\n";
        for (std::size_t n = 1; n <= aircraftCount; ++n) {
            aircraft += "AC#" + std::to_string(1000 + n) + "," + std::to_string(cruiseSpeed(n)) +
                        ",\"Quillby Jet " + std::to_string(n) + " Q" + std::to_string(set) +
                        "\"\r\n";
        }
        std::string airportText;
        std::vector<std::size_t> used;
        std::string plans;
        // Sets 0, 5, 10 and so on get the FSXDAYS header.
        const bool fsxDays = set % 5 == 0;
        plans += fsxDays ? "//FSXDAYS=TRUE\r\n" : "";
        plans += "// Quillby package " + suffix + ", generated for measurements\r\n\r\n";
        for (std::size_t line = 0; line < setLines; ++line, ++written) {
            if (line % 50 == 0) {
                plans += "\r\n// Section " + std::to_string(line / 50 + 1) + "\r\n";
            }
            // A switched-off line still makes all of its draws, so the lines after it are the same
            // whether or not it is switched off.
            const bool switchedOff = percent(random) < 2;
            // Values 0 to 69 give WEEK, 70 to 84 give 24Hr, 85 to 94 give 12Hr, and 95 to 99 give
            // 8Hr.
            const int kind = percent(random);
            const bool weekly = kind < 70;
            const char* period = weekly ? "WEEK" : kind < 85 ? "24Hr" : kind < 95 ? "12Hr" : "8Hr";
            std::string text = switchedOff ? "//#" : "";
            // The aircraft cycles through the set's 40 (AC#1001 to AC#1040), and 1 + percent gives
            // a percentage from 1 to 100.
            text += "AC#" + std::to_string(1001 + line % aircraftCount) + ",Q-" +
                    std::to_string(set) + "-" + std::to_string(line) + "," +
                    std::to_string(1 + percent(random)) + "%," + period + ",IFR";
            const std::size_t home = anyAirport(random);
            std::size_t from = home;
            // Uses the same 1 + line % 40 as the aircraft number above, so the speed matches the
            // aircraft that flies the line.
            const double knots = cruiseSpeed(1 + line % aircraftCount);
            const int legs = legCount(random);
            int minute = startMinute(random);
            const int firstDay = day(random);
            for (int leg = 0; leg < legs; ++leg) {
                // The last leg returns home, so every plan ends where it starts; `used` therefore
                // also includes the home airport.
                const std::size_t to = leg + 1 == legs ? home : anyAirport(random);
                used.push_back(to);
                const double nm =
                    traffic::distanceNm(airports[from].position, airports[to].position);
                // For example, 600 nm at 300 knots is 120 minutes, and an allowance of 20 gives an
                // arrival 140 minutes after departure.
                const int arrival =
                    minute + static_cast<int>(nm / knots * 60) + blockAllowance(random);
                from = to;
                const auto when = [&](int at, bool fixed) {
                    std::string field = fixed ? "@" : "";
                    if (weekly) {
                        // The weekday moves on past each midnight: with firstDay 5, minute 1500
                        // gives day 6 and minute 2900 gives (5 + 2) % 7 = 0.
                        field += std::to_string((firstDay + at / (24 * 60)) % 7) + "/";
                    }
                    return field + clock(at);
                };
                // Only weekly arrivals get the "@"; departures never get it.
                text += "," + when(minute, false) + "," + when(arrival, weekly) + "," +
                        std::to_string(100 + 10 * (leg % 30)) + ",F," +
                        std::to_string(100 + (line * 8 + static_cast<std::size_t>(leg)) % 9000) +
                        "," + airports[to].code;
                // Each aircraft gets a 45-minute turnaround before its next leg departs.
                minute = arrival + 45;
            }
            plans += text + "\r\n";
        }
        // Sorting and removing duplicates lists each airport once per set, in the order of airport
        // index.
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        for (const std::size_t a : used) {
            const traffic::Position& where = airports[a].position;
            airportText += airports[a].code + "," + coordinate(where.latitude, 'N', 'S') + "," +
                           coordinate(where.longitude, 'E', 'W') + ",100\r\n";
        }
        writeFileAtomically(folder / ("FlightPlans" + suffix + ".txt"), plans);
        writeFileAtomically(folder / ("Aircraft" + suffix + ".txt"), aircraft);
        writeFileAtomically(folder / ("Airports" + suffix + ".txt"), airportText);
    }
}

} // namespace quillby::bench
