#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace quillby::gui {

// Table and file text is Windows-1252; Qt's is Unicode.
QString fromWindows1252(std::string_view text);
// Text that the C library formatted for the user's locale (the clock's date and time), in the
// locale's own encoding (UTF-8 on today's systems); a byte it cannot decode becomes U+FFFD.
QString fromLocaleText(std::string_view text);

} // namespace quillby::gui
