#pragma once

#include <string>

namespace quillby {

// The environment variables the programs use, read once by each program's main and passed down
// as a value, so that the code below never looks at the process's environment and tests give
// their own ({.winePrefix = "..."}: the variables not named are not set). An empty text is a
// variable that is not set.
struct Environment {
    std::string winePrefix{};    // WINEPREFIX: the Wine prefix the simulator runs in
    std::string home{};          // HOME
    std::string xdgDataHome{};   // XDG_DATA_HOME: where the working folder lies
    std::string xdgConfigHome{}; // XDG_CONFIG_HOME: where the settings file lies
    std::string xdgDataDirs{};   // XDG_DATA_DIRS: where FlightGear may be installed on Linux
    std::string fgRoot{};        // FG_ROOT: FlightGear's data folder
    std::string programFiles{};  // ProgramFiles: where FlightGear may be installed on Windows
};

// The variables of this process's environment.
Environment readEnvironment();

} // namespace quillby
