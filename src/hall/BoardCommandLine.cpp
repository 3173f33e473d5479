/*
 * Turns quillby-board's arguments into a BoardCommandLine and supplies the texts printed for
 * --help, --version and a usage error. parseBoardCommandLine walks the arguments once and adds
 * each non-option to the folders. It stops at the first --help, --version or bad option, so
 * nothing after one of those is examined. The help text and the text after a usage error both
 * begin with the same usage line.
 */
#include "hall/BoardCommandLine.h"

#include "about/VersionInfo.h"
#include "text/AsciiCase.h"

#include <optional>
#include <string_view>

namespace quillby::hall {

namespace {

// Shared by boardHelpText and boardUsageAfterError, so both begin with the same line.
constexpr std::string_view kBoardUsageLine = "usage: quillby-board [OPTIONS] [FOLDER...]\n";

// The value of an option that takes one: after "=", else the next argument.
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name) {
    const std::string& arg = args[i];
    // The "=" form: "--look=plain" with name "--look" gives "plain". An empty text after "=" is
    // still a value, which --airport then refuses as empty.
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    // Otherwise the next argument is taken whatever it is, even one starting with "-". For
    // example, "--look --help" gives the look "--help", which is then refused. i is advanced so
    // the loop does not read that argument again; with nothing left the result is nullopt.
    if (i + 1 < args.size()) {
        return args[++i];
    }
    return std::nullopt;
}

// Matches the bare name or the name directly followed by "=", so "--airports" is not taken for
// "--airport".
bool isOption(std::string_view arg, std::string_view name) {
    return arg == name ||
           (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

BoardCommandLine usageError(std::string error) {
    BoardCommandLine line;
    line.action = BoardCommandLine::Action::UsageError;
    line.error = "quillby-board: " + std::move(error);
    return line;
}

} // namespace

BoardCommandLine parseBoardCommandLine(const std::vector<std::string>& args) {
    BoardCommandLine line;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument or a lone "-" is a folder, as is every argument after "--".
        if (!options || arg.size() < 2 || arg[0] != '-') {
            line.folders.push_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--help" || arg == "-h") {
            // Help and version return at once, so options after them are never checked. A bad
            // option before them has already ended the parse with a usage error.
            line.action = BoardCommandLine::Action::Help;
            return line;
        } else if (arg == "--version") {
            line.action = BoardCommandLine::Action::Version;
            return line;
        } else if (arg == "--full-screen") {
            line.fullScreen = true;
        } else if (isOption(arg, "--airport")) {
            const auto code = optionValue(args, i, "--airport");
            if (!code || code->empty()) {
                return usageError("--airport needs an ICAO code");
            }
            // Stored upper-cased, so a code given in lower case matches one given in upper case.
            line.airport = toAsciiUpper(*code);
        } else if (isOption(arg, "--look")) {
            const auto look = optionValue(args, i, "--look");
            if (!look) {
                return usageError("--look needs flap or plain");
            }
            if (*look != "flap" && *look != "plain") {
                return usageError("unknown look '" + *look + "' (flap or plain)");
            }
            line.look = *look;
        } else {
            // Any other argument starting with "-" is refused, including single-letter ones other
            // than -h.
            return usageError("unknown option '" + arg + "'");
        }
    }
    return line;
}

std::string boardHelpText() {
    std::string text(kBoardUsageLine);
    text += "\n"
            "The hall board: one airport's departures and arrivals, read from the traffic\n"
            "folders given, else from those chosen with File > Traffic Folders.\n"
            "\n"
            "options:\n"
            "  --airport ICAO     show this airport (else the one shown last)\n"
            "  --look flap|plain  the split-flap look or the plain table (else the last one)\n"
            "  --full-screen      start on the full screen (F11 or Escape leaves it)\n"
            "  --help             print this help and exit\n"
            "  --version          print the version and exit\n"
            "\n"
            "keys:\n"
            "  Ctrl+L             choose the airport\n"
            "  Ctrl+1, Ctrl+2     the split-flap look, the plain table\n"
            "  Z                  GMT instead of local time, and back\n"
            "  Page Down, Up      the next, the previous page of rows that do not fit\n"
            "  F11, Escape        full screen, and back\n"
            "  F5                 read the traffic folders again\n";
    return text;
}

std::string boardVersionText() {
    return "quillby-board " + ownVersion() + "\n";
}

std::string boardUsageAfterError() {
    std::string text(kBoardUsageLine);
    text += "Try 'quillby-board --help' for more information.\n";
    return text;
}

} // namespace quillby::hall
