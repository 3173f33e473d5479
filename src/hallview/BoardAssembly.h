#pragma once

#include "hallview/BoardRules.h"
#include "hallview/ReferenceTables.h"
#include "table/Table.h"
#include "traffic/Schedule.h"
#include "zones/LocalTime.h"

#include <string_view>
#include <vector>

namespace quillby::hallview {

// One side of an airport's board at a moment, its times in a zone.
struct Board {
    std::vector<BoardRow> rows; // in board order
    Table table;                // their texts, row for row, in the fields of BoardField
};

// The boards of a schedule's airports, named by the reference tables: the one place where a board
// is put together, for the hall window, `quillby-cli traffic board` and any other front end. The
// schedule and the tables must outlive it and not change under it.
class BoardAssembly {
public:
    BoardAssembly(const traffic::Schedule& schedule, const ReferenceTables& reference);

    // The rows that `span` asks for at the airport (its ICAO code, in capitals as the traffic
    // writes it), their times in `zone`. An airport the schedule has never seen has none.
    Board board(std::string_view icao, const BoardSpan& span, const zones::LocalZone& zone) const;

    const BoardIndex& index() const { return m_index; }

private:
    const traffic::Schedule& m_schedule;
    const ReferenceTables& m_reference;
    BoardIndex m_index;
};

} // namespace quillby::hallview
