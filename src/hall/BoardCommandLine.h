#pragma once

#include <string>
#include <vector>

namespace quillby::hall {

// quillby-board's command line, read before Qt starts so that --help and --version answer
// without a display.
struct BoardCommandLine {
    enum class Action { Show, Help, Version, UsageError };
    Action action = Action::Show;
    std::string error;                // for UsageError: what was wrong, one line
    std::vector<std::string> folders; // as given
    std::string airport;              // --airport, upper case; empty: the one remembered
    std::string look;                 // --look: "flap" or "plain"; empty: the one remembered
    bool fullScreen = false;
};

// The arguments after the program's name. "--" ends the options, so that a folder may start
// with "-"; an option's value follows it, or "=" (--look=plain).
BoardCommandLine parseBoardCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string boardHelpText();
// What --version prints.
std::string boardVersionText();
// What a usage error prints on standard error, after the error's line.
std::string boardUsageAfterError();

} // namespace quillby::hall
