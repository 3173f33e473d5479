/*
 * Builds a flight table of a requested size from one seeded Mersenne Twister. It first draws the
 * airport codes, names and airline names, then, for each row, two airports from a weighted
 * distribution, a departure time, an arrival time and the weekday fields. Every value comes from
 * that one generator in a fixed order, so the same seed and row count give the same table, and
 * adding or reordering a draw changes all the data after it.
 */
#include "FlightTableGenerator.h"

#include "BenchSupport.h"
#include "data/Schemas.h"
#include "platform/ClockText.h"

#include <cmath>
#include <random>

namespace quillby::bench {

namespace {

// Minutes past midnight as clock text; a time past one day wraps, so 1500 minutes gives hour 25 %
// 24 = 1 and minute 0.
std::string clock(unsigned minutes) {
    return hourMinuteText(static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60));
}

} // namespace

GeneratedFlights generateFlightTable(std::size_t rows, unsigned seed) {
    std::mt19937 random(seed);
    constexpr std::size_t kAirports = 3000;
    constexpr std::size_t kAirlines = 300;

    std::vector<std::string> codes, names;
    for (std::size_t i = 0; i < kAirports; ++i) {
        codes.push_back(randomLetters(random, 4));
        std::string name = randomLetters(random, 1) + randomLetters(random, 4 + random() % 8, 'a');
        if (random() % 2 == 0) {
            name += " " + randomLetters(random, 1) + randomLetters(random, 3 + random() % 12, 'a');
        }
        // Names are cut to 30 characters, since the optional second word can take them past that.
        names.push_back(name.substr(0, 30));
    }
    std::vector<std::string> airlines;
    for (std::size_t i = 0; i < kAirlines; ++i) {
        airlines.push_back(randomLetters(random, 1) +
                           randomLetters(random, 4 + random() % 10, 'a'));
    }
    // Airport i is chosen with a weight of 1 / (i + 10): a few hubs (the busiest carries about
    // 2% of all legs), a long tail.
    std::vector<double> weights(kAirports);
    for (std::size_t i = 0; i < kAirports; ++i) {
        weights[i] = 1.0 / static_cast<double>(i + 10);
    }
    std::discrete_distribution<std::size_t> airport(weights.begin(), weights.end());

    // With weights of 1 / (i + 10), the lower the index the heavier the airport, so the first five
    // codes are the busiest.
    GeneratedFlights out{makeFlightTable(), {codes.begin(), codes.begin() + 5}};
    Table& t = out.table;
    t.reserveRows(rows);
    using namespace flightTable;
    const std::size_t depCode = t.fieldIndex(kIcaoCodeDep), depName = t.fieldIndex(kDepApt),
                      arrCode = t.fieldIndex(kIcaoCodeArr), arrName = t.fieldIndex(kDestApt),
                      airline = t.fieldIndex(kAirline), flightNo = t.fieldIndex(kFlight),
                      timeDep = t.fieldIndex(kTimeDep), timeArr = t.fieldIndex(kTimeArr),
                      schedDep = t.fieldIndex(kSchedulingDep),
                      schedArr = t.fieldIndex(kSchedulingArr);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t from = airport(random);
        std::size_t to = airport(random);
        if (to == from) {
            // An airport flying to itself is moved 1 to 50 places on, wrapping at kAirports: for
            // example, 2990 with a step of 20 gives 10.
            to = (to + 1 + random() % 50) % kAirports;
        }
        // There are 288 five-minute steps in a day, so departures run from 0 to 1435 minutes;
        // arrivals are 45 to 340 minutes later and may pass midnight.
        const unsigned departure = static_cast<unsigned>(random() % 288) * 5;
        const unsigned arrival = departure + 45 + static_cast<unsigned>(random() % 60) * 5;
        const RowIndex r = t.appendRow();
        t.setValue(r, depCode, codes[from]);
        t.setValue(r, depName, names[from]);
        t.setValue(r, arrCode, codes[to]);
        t.setValue(r, arrName, names[to]);
        t.setValue(r, airline, airlines[random() % kAirlines]);
        t.setValue(r, flightNo, std::to_string(1 + random() % 9999));
        t.setValue(r, timeDep, clock(departure));
        t.setValue(r, timeArr, clock(arrival));
        if (random() % 10 < 7) {
            t.setValue(r, schedDep, "0123456");
            t.setValue(r, schedArr, "0123456");
        } else {
            const unsigned day = static_cast<unsigned>(random() % 7);
            t.setValue(r, schedDep, std::to_string(day));
            // An arrival at or after minute 1440 lands on the next weekday, with day 6 wrapping to
            // 0.
            t.setValue(r, schedArr, std::to_string(arrival >= 1440 ? (day + 1) % 7 : day));
        }
    }
    return out;
}

} // namespace quillby::bench
