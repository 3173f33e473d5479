#pragma once

#include <string_view>

namespace quillby {

// The names of the table files in the working folder and the filters of the imports' file
// dialog, spelt once, so that the window, the command-line tool and the imports agree on them.
// Names are bare: they are found in the working folder whatever the case of their letters.

// The airport list Quillby ships and only reads.
inline constexpr std::string_view kAirportTableFile = "Airport.cds";

// The aircraft table Convert > Aircraft writes and Convert > FlightPlan reads.
inline constexpr std::string_view kAircraftTableFile = "aircraft.cds";

// The flight table Convert > FlightPlan writes.
inline constexpr std::string_view kFlightTableFile = "flight.cds";

// The same flight table under the name File > "Load  FlighPlans" opens it by. Both names find
// one file; this one is kept for the load because it is the name a missing file's error gives.
inline constexpr std::string_view kFlightTableLoadFile = "Flight.cds";

// File dialog filters, "description|pattern": the dialog's own until an import sets its filter,
// then the one of each import, which lists only the file of that name.
inline constexpr std::string_view kOpenDialogFilter = "txt|*.txt";
inline constexpr std::string_view kAircraftFileFilter = "Aircraft files (*.txt)|Aircraft.TXT";
inline constexpr std::string_view kFlightPlanFileFilter =
    "FlightPlan files (*.txt)|FlightPlans.TXT";

} // namespace quillby
