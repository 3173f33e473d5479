#pragma once

#include <optional>
#include <string_view>

namespace quillby::traffic {

// A latitude or longitude as the airports files of the traffic compilers write it: a hemisphere
// letter, degrees, "*" for the degree sign, blanks, decimal minutes and "'" ("N64* 11.44'",
// "W51* 40.68'"). Also read: "°" (Windows-1252 0xB0) for the degree sign, seconds after the
// minutes ("N51* 28' 39.0\""), degrees alone ("N64.1907"), and signed decimal degrees without a
// letter ("-51.678"). `positive` and `negative` are the letters of the two hemispheres ('N' and
// 'S', or 'E' and 'W'); `limit` is 90 or 180. Nothing when the text is none of these or out of
// range.
std::optional<double> readCoordinate(std::string_view text, char positive, char negative,
                                     double limit);

} // namespace quillby::traffic
