#pragma once

#include "data/TableFileNames.h"
#include "table/Dataset.h"

#include <filesystem>

namespace quillby {

// Loads the flight table file into the board's table and orders it by departure time, whatever
// direction the board shows; the filter and the filtered flag stay as the last query set them.
// A file that cannot be read leaves the table as it was. `rowsNeeded` leaves out rows that a
// board will not show (see readTableFile); the window loads every row.
void loadFlightTable(Dataset& flights, const std::filesystem::path& file = kFlightTableLoadFile,
                     const RowFilter& rowsNeeded = {});

} // namespace quillby
