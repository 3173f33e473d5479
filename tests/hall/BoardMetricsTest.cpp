// The sizes of the hall's boards: type that only grows with the screen, rows a hall can read at
// full HD, and the columns a board's width holds.
#include "hall/BoardPainter.h"

#include <gtest/gtest.h>

namespace quillby::hall::test {
namespace {

using hallview::BoardLine;

BoardLine boardLine(const char* time, bool nextDay, const char* flight, const char* airline,
                    const char* city, const char* type, const char* registration,
                    const char* status) {
    BoardLine l;
    l.time = time;
    l.nextDay = nextDay;
    l.flightNumber = flight;
    l.airlineName = airline;
    l.city = city;
    l.aircraftType = type;
    l.registration = registration;
    l.shownStatus = status;
    l.remarks = "TNG VFR";
    return l;
}

// A busy evening at Frankfurt: forty departures with the longest texts a board keeps.
std::vector<BoardLine> busyBoard() {
    const BoardLine kinds[] = {
        boardLine("21:40", false, "LH 1234", "Lufthansa", "RIO DE JANEIRO GIG", "A340-600",
                  "D-AIHA", "Scheduled"),
        boardLine("00:15", true, "EN 8850", "Air Dolomiti", "VERONA", "E195", "I-ADJU", ""),
        boardLine("21:45", false, "BA 903", "British Airways", "LONDON LHR", "A321", "G-EUXC",
                  "Boarding"),
    };
    std::vector<BoardLine> lines;
    for (int i = 0; i < 40; ++i) {
        lines.push_back(kinds[i % 3]);
    }
    return lines;
}

struct ShownBoards {
    bool sideBySide;
    QSizeF board;
    BoardMetrics metrics;
};

// The boards of a full-screen window w x h, both of `content`.
ShownBoards boardsOnFullScreen(int w, int h, const BoardContent& content) {
    const QSizeF area(w, h - hallHeaderHeight(h));
    const bool side = boardsSideBySide(area, content);
    const QSizeF board =
        side ? QSizeF(area.width() / 2, area.height()) : QSizeF(area.width(), area.height() / 2);
    return {side, board, BoardMetrics::forSize(board, content)};
}

TEST(BoardMetrics, TypeOnlyGrowsWithTheScreenAndFullHdShowsADozenToTwentyLargeRows) {
    const struct {
        Look look;
        bool remarks;
    } boards[] = {{Look::SplitFlap, false}, {Look::Plain, false}, {Look::Plain, true}};
    for (const auto& board : boards) {
        const BoardContent content = boardContent(busyBoard(), board.look, board.remarks);
        const struct {
            int width, height;
        } screens[] = {{800, 480},  {1024, 600},  {1366, 768},  {1599, 900},
                       {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
        qreal before = 0;
        for (const auto& screen : screens) {
            SCOPED_TRACE(screen.width);
            const ShownBoards shown = boardsOnFullScreen(screen.width, screen.height, content);
            EXPECT_GE(shown.metrics.font, before);
            before = shown.metrics.font;
            // Every column within the board.
            ASSERT_FALSE(shown.metrics.columns.empty());
            const PlacedColumn& last = shown.metrics.columns.back();
            EXPECT_LE(last.x + last.cells * shown.metrics.cell, shown.board.width() + 0.01);
            // The remarks asked for take their room from the type.
            if (screen.width == 1920 && !board.remarks) {
                const int rows = shown.metrics.rowsIn(shown.board.height());
                EXPECT_TRUE(shown.sideBySide);
                EXPECT_GE(rows, 12);
                EXPECT_LE(rows, kMostRows);
                EXPECT_GE(shown.metrics.font, 28);
                EXPECT_GE(shown.metrics.row, 28);
            }
        }
    }
    // A screen on its side stacks the boards, for the same reason.
    EXPECT_FALSE(boardsOnFullScreen(1080, 1920, boardContent(busyBoard(), Look::SplitFlap, false))
                     .sideBySide);
}

TEST(BoardMetrics, ABoardOfFewFlightsShowsThemLarger) {
    const std::vector<BoardLine> few = {
        boardLine("09:10", false, "LH 98", "Lufthansa", "MUNICH", "A321", "D-AISK", "Boarding"),
        boardLine("09:40", false, "LH 100", "Lufthansa", "HAMBURG", "A320", "D-AIZA", "")};
    const ShownBoards busy =
        boardsOnFullScreen(1920, 1080, boardContent(busyBoard(), Look::SplitFlap, false));
    const ShownBoards quiet =
        boardsOnFullScreen(1920, 1080, boardContent(few, Look::SplitFlap, false));
    EXPECT_GT(quiet.metrics.font, busy.metrics.font * 1.3);
    EXPECT_LE(quiet.metrics.rowsIn(quiet.board.height()), kMostRows);
}

std::vector<HallColumnId> columnsAt(QSizeF size, const BoardContent& content) {
    std::vector<HallColumnId> ids;
    for (const PlacedColumn& placed : BoardMetrics::forSize(size, content).columns) {
        ids.push_back(kHallColumns[placed.column].id);
    }
    return ids;
}

TEST(BoardMetrics, DropTheRegistrationThenTheAircraftWholeWhenNarrow) {
    using enum HallColumnId;
    const BoardContent flap = boardContent(busyBoard(), Look::SplitFlap, true);
    const BoardContent plain = boardContent(busyBoard(), Look::Plain, true);
    // The remarks are the plain table's, when asked for.
    EXPECT_EQ(flap.cells[static_cast<std::size_t>(kRemarks)], 0);
    EXPECT_EQ(
        boardContent(busyBoard(), Look::Plain, false).cells[static_cast<std::size_t>(kRemarks)], 0);
    EXPECT_EQ(plain.cells[static_cast<std::size_t>(kRemarks)], 7);
    // The height sets the type (600 px: about 28 px), the width what columns come with it.
    const std::vector<HallColumnId> main = {kTime, kFlight, kAirline, kPlace, kStatus};
    const std::vector<HallColumnId> withType = {kTime,  kFlight,   kAirline,
                                                kPlace, kAircraft, kStatus};
    const std::vector<HallColumnId> all = {kTime,     kFlight,       kAirline, kPlace,
                                           kAircraft, kRegistration, kStatus};
    const BoardMetrics wide = BoardMetrics::forSize(QSizeF(3000, 600), flap);
    const qreal cell = wide.cell;
    const int mainCells = 8 + 7 + 12 + 14 + 9 + 4 + 1;
    EXPECT_EQ(columnsAt(QSizeF(700, 600), flap), main); // narrower: smaller type, no more
    EXPECT_EQ(columnsAt(QSizeF((mainCells + 8) * cell, 600), flap), main);
    EXPECT_EQ(columnsAt(QSizeF((mainCells + 9) * cell, 600), flap), withType);
    EXPECT_EQ(columnsAt(QSizeF((mainCells + 9 + 6) * cell, 600), flap), withType);
    EXPECT_EQ(columnsAt(QSizeF((mainCells + 9 + 7) * cell, 600), flap), all);
    EXPECT_EQ(columnsAt(QSizeF(3000, 600), plain).size(), all.size() + 1);
    EXPECT_EQ(columnsAt(QSizeF(3000, 600), plain)[6], kRemarks);
    // On paper every column is kept, in smaller type.
    EXPECT_EQ(BoardMetrics::forSize(700, 600).columns.size(), kHallColumns.size());
}

} // namespace
} // namespace quillby::hall::test
