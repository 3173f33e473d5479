#pragma once

#include "hallview/BoardClock.h"
#include "hallview/BoardSource.h"

#include <string>
#include <string_view>

namespace quillby::hallview {

// The texts of the strip above a hall board, UTF-8.
struct BoardHeading {
    std::string airport; // "Rome Fiumicino  LIRF / FCO"; the code alone where the list has no
                         // name; "No airport" when none is chosen
    std::string clock;   // the moment shown: "09:00" in the airport's zone, "08:00Z" in GMT
    std::string zone;    // its weekday, date and zone, "Wed 2026-12-16  Europe/Rome, GMT+1:00",
                         // then "  (set clock)" or "  (set clock, 4x)" when the board does not
                         // follow the computer's clock
};

// The heading of the board of `icao` (empty: none chosen) from what was loaded (`source`; null:
// nothing yet), in GMT or in the airport's zone, at the clock's moment.
BoardHeading boardHeading(const BoardSource* source, std::string_view icao, bool gmt,
                          const BoardClock& clock);

} // namespace quillby::hallview
