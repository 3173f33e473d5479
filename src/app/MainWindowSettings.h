#pragma once

#include <string>

namespace quillby {

// The main window's settings: the start-up reads them from the settings file, the options
// dialog changes them and closing the main window writes them back. Plain values, kept apart
// from the windows that show and edit them.
struct MainWindowSettings {
    // The ICAO code of the airport the board opens on at the next start; empty for none.
    std::string DefaultAirport;
};

} // namespace quillby
