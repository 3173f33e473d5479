#include "traffic/FlightTableExport.h"

#include "data/Schemas.h"
#include "data/TableFile.h"
#include "import/AddRepeatedLegs.h"
#include "import/AirportNames.h"
#include "import/Conversion.h"
#include "import/FlightTableWriter.h"
#include "import/ShiftTime.h"

#include <algorithm>

namespace quillby::traffic {

namespace {

// A time of the schedule (GMT) as the classic import stores it: moved by the zone offset when
// there is one.
TimeText localTime(std::int32_t gmt, int zoneOffset) {
    const TimeText text = timeToStr(gmt);
    return zoneOffset != 0 ? ShiftTime(zoneOffset, text) : text;
}

std::string_view weekdayDigits(std::uint8_t day) {
    return day == kEveryDay ? flightTable::kEveryDay : flightTable::kEveryDay.substr(day, 1);
}

// The rows of the schedule's occurrences, appended to `table`.
void appendFlightRows(Table& table, const Schedule& schedule, const AirportNames& names,
                      int zoneOffset) {
    FlightTableWriter writer(table);
    for (const Occurrence& occurrence : schedule.occurrences()) {
        if (occurrence.repeat != 0) {
            continue; // AddRepeatedLegs writes it after the first occurrence
        }
        const PlanLine& plan = schedule.planOf(occurrence);
        const AircraftInfo* aircraft = schedule.aircraftOf(plan);
        const std::string_view from = schedule.text(occurrence.from);
        const std::string_view to = schedule.text(occurrence.to);
        const TimeText departure = localTime(occurrence.departure, zoneOffset);
        const TimeText arrival = localTime(occurrence.arrival, zoneOffset);
        const FlightLeg row{
            .airline = aircraft != nullptr ? schedule.text(aircraft->airline) : std::string_view{},
            .departureCode = from,
            .departureName = names.find(from),
            .arrivalCode = to,
            .arrivalName = names.find(to),
            .flight = schedule.text(occurrence.flight),
            .departureTime = departure,
            .arrivalTime = arrival,
            .departureWeekdays = weekdayDigits(occurrence.departureDay),
            .arrivalWeekdays = weekdayDigits(occurrence.arrivalDay),
        };
        writer.append(row);
        if (!plan.weekly() && plan.periodHours < 24) {
            // The repeats start from the times in GMT, as a line of FlightPlans.TXT gives them.
            const TimeText gmtDeparture = timeToStr(occurrence.departure);
            const TimeText gmtArrival = timeToStr(occurrence.arrival);
            AddRepeatedLegs(writer, {row, plan.periodHours, gmtDeparture, gmtArrival, zoneOffset});
        }
    }
}

// Rows of the table held before they are written: enough that the parts are few, few enough that
// they take little memory.
constexpr std::size_t kPartRows = 65536;

} // namespace

Table exportFlightTable(const Schedule& schedule, const Table* airports, int zoneOffset) {
    Table table = makeFlightTable();
    table.reserveRows(schedule.occurrences().size());
    appendFlightRows(table, schedule, AirportNames(airports), zoneOffset);
    return table;
}

FlightTableFile::FlightTableFile(const Table* airports, int zoneOffset,
                                 const std::filesystem::path& path)
    : m_names(std::make_unique<AirportNames>(airports)), m_zoneOffset(zoneOffset),
      m_part(makeFlightTable()), m_file(std::make_unique<TableFileWriter>(m_part, path)) {}

FlightTableFile::~FlightTableFile() = default;

void FlightTableFile::add(const Schedule& schedule) {
    const std::size_t rows = schedule.occurrences().size();
    if (m_part.rowCount() > 0 && m_part.rowCount() + rows > kPartRows) {
        m_file->append(m_part);
        m_part = makeFlightTable();
    }
    if (m_part.rowCount() == 0) {
        m_part.reserveRows(std::max(rows, kPartRows));
    }
    appendFlightRows(m_part, schedule, *m_names, m_zoneOffset);
}

std::size_t FlightTableFile::rowCount() const {
    return m_file->rowCount() + m_part.rowCount();
}

void FlightTableFile::commit() {
    m_file->append(m_part);
    m_part = makeFlightTable();
    m_file->commit();
}

} // namespace quillby::traffic
