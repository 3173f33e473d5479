/*
 * Looks up the airport's code in the schedule, asks the index for that side's rows and has
 * boardTable turn them into texts.
 */
#include "hallview/BoardAssembly.h"

#include "hallview/BoardTable.h"

namespace quillby::hallview {

BoardAssembly::BoardAssembly(const traffic::Schedule& schedule, const ReferenceTables& reference)
    : m_schedule(schedule), m_reference(reference), m_index(schedule) {}

Board BoardAssembly::board(std::string_view icao, const BoardSpan& span,
                           const zones::LocalZone& zone) const {
    Board board;
    // An unknown code leaves the rows empty, yet the table is still built.
    if (const std::optional<traffic::TextId> airport = m_schedule.find(icao)) {
        board.rows = m_index.rows(BoardQuery{span, *airport});
    }
    board.table = boardTable(m_schedule, board.rows, span.arrivals, zone, m_reference);
    return board;
}

} // namespace quillby::hallview
