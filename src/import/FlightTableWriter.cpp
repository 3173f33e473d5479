/*
 * Turns each FlightLeg's texts into value ids of the table's columns and appends them as one row.
 * The constructor looks up every field index once. Each append then interns airline and flight,
 * reuses airport ids a caller keeps in AirportIds, and takes times and weekday texts from
 * per-column caches filled on first use.
 */
#include "import/FlightTableWriter.h"

#include "data/Schemas.h"

namespace quillby {

namespace {

// Keys run from 0 ("00:00") to 9999 ("99:99"), so 10000 lies outside the TimeIds vector and marks
// a text that is not hh:mm.
constexpr std::size_t kNoTimeKey = 100 * 100; // past the last key of TimeIds

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// hh * 100 + mm for a text "hh:mm" of digits, else kNoTimeKey.
std::size_t timeKey(std::string_view text) {
    // Only five bytes with a colon in the middle count: "07:45" gives 745, while "7:45" or "07.45"
    // give kNoTimeKey.
    if (text.size() != 5 || text[2] != ':' || !isDigit(text[0]) || !isDigit(text[1]) ||
        !isDigit(text[3]) || !isDigit(text[4])) {
        return kNoTimeKey;
    }
    return static_cast<std::size_t>(((text[0] - '0') * 10 + (text[1] - '0')) * 100 +
                                    (text[3] - '0') * 10 + (text[4] - '0'));
}

} // namespace

FlightTableWriter::FlightTableWriter(Table& table)
    : m_table(table), m_airline(table.fieldIndex(flightTable::kAirline)),
      m_departureCode(table.fieldIndex(flightTable::kIcaoCodeDep)),
      m_departureName(table.fieldIndex(flightTable::kDepApt)),
      m_arrivalCode(table.fieldIndex(flightTable::kIcaoCodeArr)),
      m_arrivalName(table.fieldIndex(flightTable::kDestApt)),
      m_flight(table.fieldIndex(flightTable::kFlight)),
      m_departureTimes(table.fieldIndex(flightTable::kTimeDep)),
      m_arrivalTimes(table.fieldIndex(flightTable::kTimeArr)),
      m_departureWeekdays(table.fieldIndex(flightTable::kSchedulingDep)),
      m_arrivalWeekdays(table.fieldIndex(flightTable::kSchedulingArr)),
      m_row(table.fieldCount(), ValuePool::kNoValue) {}

void FlightTableWriter::putAirport(std::size_t codeField, std::size_t nameField,
                                   std::string_view code, std::string_view name,
                                   AirportIds* known) {
    // A known code id stands for both the code and the name, so the given texts are not read at
    // all.
    if (known != nullptr && known->code != ValuePool::kNoValue) {
        m_row[codeField] = known->code;
        m_row[nameField] = known->name;
        return;
    }
    m_row[codeField] = m_table.internValue(codeField, code);
    m_row[nameField] = m_table.internValue(nameField, name);
    // Filled on the first row for this airport only, so later legs skip both lookups.
    if (known != nullptr) {
        *known = {.code = m_row[codeField], .name = m_row[nameField]};
    }
}

ValuePool::Id FlightTableWriter::timeId(TimeIds& times, std::string_view text) {
    // The key comes from the same text that is interned, so a cached id matches what the column
    // holds.
    const std::string_view stored = m_table.storedText(times.field, text);
    const std::size_t key = timeKey(stored);
    if (key == kNoTimeKey) {
        return m_table.internValue(times.field, stored);
    }
    ValuePool::Id& id = times.ids[key];
    if (id == ValuePool::kNoValue) {
        id = m_table.internValue(times.field, stored);
    }
    return id;
}

ValuePool::Id FlightTableWriter::weekdayId(WeekdayIds& weekdays, std::string_view given) {
    const std::string_view text = m_table.storedText(weekdays.field, given);
    ValuePool::Id* known = nullptr;
    if (text.size() == 1) {
        // The cast keeps bytes above 127 from giving a negative index.
        known = &weekdays.ids[static_cast<unsigned char>(text[0])];
    } else if (text == flightTable::kEveryDay) {
        known = &weekdays.everyDay;
    } else {
        // Weekday texts of any other length are interned on every call, without a cache.
        return m_table.internValue(weekdays.field, text);
    }
    if (*known == ValuePool::kNoValue) {
        *known = m_table.internValue(weekdays.field, text);
    }
    return *known;
}

RowIndex FlightTableWriter::append(const FlightLeg& leg) {
    // The fields are interned in the order setValue once stored them; each column's ids are
    // numbered in the order it meets its values, so the order within a column is what counts.
    m_row[m_airline] = m_table.internValue(m_airline, leg.airline);
    putAirport(m_departureCode, m_departureName, leg.departureCode, leg.departureName,
               leg.departureIds);
    putAirport(m_arrivalCode, m_arrivalName, leg.arrivalCode, leg.arrivalName, leg.arrivalIds);
    m_row[m_flight] = m_table.internValue(m_flight, leg.flight);
    m_row[m_departureTimes.field] = timeId(m_departureTimes, leg.departureTime);
    m_row[m_arrivalTimes.field] = timeId(m_arrivalTimes, leg.arrivalTime);
    m_row[m_departureWeekdays.field] = weekdayId(m_departureWeekdays, leg.departureWeekdays);
    m_row[m_arrivalWeekdays.field] = weekdayId(m_arrivalWeekdays, leg.arrivalWeekdays);
    // m_row is reused by every append, so fields the writer never sets keep kNoValue.
    return m_table.appendRow(m_row);
}

} // namespace quillby
