/*
 * Builds a synthetic flight plan text with matching aircraft and airport tables, all drawn from
 * one mt19937 seeded by `seed`. Airports are 3,000 random four-capital codes, and aircraft numbers
 * run from AC#1 to AC#2000, each with a share left out of its table. Every line names a random
 * aircraft, a period and 1 to 8 legs, each leg with its times and an airport weighted toward a few
 * hubs. Weekly lines carry a day before each time.
 */
#include "FlightPlanGenerator.h"

#include "BenchSupport.h"
#include "data/Schemas.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace quillby::bench {

namespace {

constexpr std::size_t kAirports = 3000;
constexpr std::size_t kAircraft = 2000;
constexpr std::size_t kAirlines = 300;

// A name of one or two words, each a capital followed by small letters: 4 to 11 of them in the
// first word and 3 to 14 in the second, which appears half the time.
std::string name(std::mt19937& random) {
    std::string s = randomLetters(random, 1) + randomLetters(random, 4 + random() % 8, 'a');
    if (random() % 2 == 0) {
        s += ' ';
        s += randomLetters(random, 1);
        s += randomLetters(random, 3 + random() % 12, 'a');
    }
    return s;
}

// A time of the simulator's files, "hh:mm:ss", or "d/hh:mm:ss" on a weekly line.
void appendTime(std::string& out, unsigned minutes, int weekday) {
    // minutes / 60 % 24 wraps past midnight, so 1500 minutes gives "01:00:00"; the caller supplies
    // the weekday.
    char text[32];
    if (weekday >= 0) {
        std::snprintf(text, sizeof text, "%d/%02u:%02u:00", weekday, minutes / 60 % 24,
                      minutes % 60);
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:00", minutes / 60 % 24, minutes % 60);
    }
    out += text;
}

} // namespace

GeneratedFlightPlans generateFlightPlans(std::size_t lines, unsigned seed) {
    std::mt19937 random(seed);
    GeneratedFlightPlans out{
        {}, makeAircraftTable(), Table({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}})};

    std::vector<std::string> codes;
    for (std::size_t i = 0; i < kAirports; ++i) {
        codes.push_back(randomLetters(random, 4));
        if (i % 100 != 99) { // one airport in a hundred is missing from the table
            const RowIndex r = out.airports.appendRow();
            out.airports.setValue(r, 0, codes.back());
            out.airports.setValue(r, 1, name(random));
        }
    }
    std::vector<std::string> airlines;
    for (std::size_t i = 0; i < kAirlines; ++i) {
        airlines.push_back(name(random));
    }
    for (std::size_t i = 1; i <= kAircraft; ++i) {
        if (i % 50 != 0) { // one aircraft number in fifty is missing from the table
            const RowIndex r = out.aircraft.appendRow();
            out.aircraft.setValue(r, 0, "AC#" + std::to_string(i));
            out.aircraft.setValue(r, 1, airlines[random() % kAirlines]);
        }
    }
    // Airport i is chosen with a weight of 1 / (i + 10): a few hubs, a long tail.
    std::vector<double> weights(kAirports);
    for (std::size_t i = 0; i < kAirports; ++i) {
        weights[i] = 1.0 / static_cast<double>(i + 10);
    }
    // Airport 0 weighs 1/10 and airport 90 weighs 1/100, so the first is ten times as likely to be
    // drawn.
    std::discrete_distribution<std::size_t> airport(weights.begin(), weights.end());

    // Reserves 160 bytes per line up front, so the string seldom regrows while lines are appended.
    out.text.reserve(lines * 160);
    std::vector<std::size_t> stops;
    for (std::size_t line = 0; line < lines; ++line) {
        const unsigned kind = random() % 20;
        // 10 of 20 daily, 3 every 12 hours, 2 every 8, 1 every 6, 4 weekly.
        const char* period = kind < 10   ? "24Hr"
                             : kind < 13 ? "12Hr"
                             : kind < 15 ? "8Hr"
                             : kind < 16 ? "6Hr"
                                         : "WEEK";
        const bool weekly = kind >= 16;
        // The period length in minutes, matching the period text: 24Hr is 1440 and WEEK is 10080.
        const unsigned periodMinutes = kind < 10   ? 1440
                                       : kind < 13 ? 720
                                       : kind < 15 ? 480
                                       : kind < 16 ? 360
                                                   : 10080;
        // 1 to 8 legs. stops holds each leg's airport index and is reused from line to line.
        const std::size_t legs = 1 + random() % 8;
        stops.clear();
        for (std::size_t leg = 0; leg < legs; ++leg) {
            stops.push_back(airport(random));
        }

        char head[64];
        // The head names an aircraft from AC#1 to AC#2000, including numbers left out of the
        // table, then a tail number, a percentage of 1 to 100 (%% prints one %), the period and
        // IFR.
        std::snprintf(head, sizeof head, "AC#%u,N%05u,%u%%,%s,IFR",
                      static_cast<unsigned>(1 + random() % kAircraft),
                      static_cast<unsigned>(random() % 100000),
                      1 + static_cast<unsigned>(random() % 100), period);
        out.text += head;
        // The legs fit within the period: a departure, a flight of 40 minutes to 4 hours, a stop.
        unsigned minutes = static_cast<unsigned>(random() % 120) * 5;
        // Each leg gets an equal share of the period. Flight time is 40 to 240 minutes in steps of
        // 5, capped at two thirds of that share. Three legs of a 24Hr line give a share of 480 and
        // a cap of 320, so no flight is capped; eight legs of a 6Hr line give 45 and a cap of 30.
        const unsigned budget = periodMinutes / static_cast<unsigned>(legs);
        for (std::size_t leg = 0; leg < legs; ++leg) {
            const unsigned flight =
                std::min(40 + static_cast<unsigned>(random() % 41) * 5, budget * 2 / 3);
            // On weekly lines each time carries its day, 0 to 6, counted from the line's start
            // minute; other lines get no day.
            const int day = weekly ? static_cast<int>(minutes / 1440 % 7) : -1;
            const int arrivalDay = weekly ? static_cast<int>((minutes + flight) / 1440 % 7) : -1;
            out.text += ',';
            appendTime(out.text, minutes, day);
            out.text += ',';
            appendTime(out.text, minutes + flight, arrivalDay);
            char rest[48];
            // The leg's remaining fields are a three-digit value from 50 to 349, R for one leg in
            // four and F otherwise, and a number from 1 to 9999, followed by the leg's airport
            // code.
            std::snprintf(rest, sizeof rest, ",%03u,%c,%u,",
                          50 + static_cast<unsigned>(random() % 300), random() % 4 == 0 ? 'R' : 'F',
                          static_cast<unsigned>(1 + random() % 9999));
            out.text += rest;
            out.text += codes[stops[leg]];
            // The next leg departs one full share after this one.
            minutes += budget;
        }
        out.text += "\r\n";
    }
    return out;
}

} // namespace quillby::bench
