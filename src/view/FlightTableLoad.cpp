#include "view/FlightTableLoad.h"

#include "data/Schemas.h"
#include "data/TableFile.h"

namespace quillby {

void loadFlightTable(Dataset& flights, const std::filesystem::path& file,
                     const RowFilter& rowsNeeded) {
    Table table = readTableFile(file, InputKind::RegularFile, rowsNeeded);
    // One change of the view, so that a grid works out the new one once.
    flights.changeAtOnce([&] {
        flights.open(std::move(table));
        flights.setIndexFieldNames(std::string(flightTable::kTimeDep));
    });
}

} // namespace quillby
