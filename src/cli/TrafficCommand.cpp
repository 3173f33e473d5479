// quillby-cli traffic check|stats|convert: the traffic packages of a folder read by the forgiving
// reader, checked, counted, or written as the classic flight table.
#include "app/SimulatorDiscovery.h"
#include "cli/Commands.h"
#include "cli/TrafficStatsOutput.h"
#include "cli/Wording.h"
#include "data/TableFile.h"
#include "import/AircraftConfigReader.h"
#include "import/ShiftTime.h"
#include "platform/DirectorySearch.h"
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TimeZone.h"
#include "platform/Windows1252.h"
#include "platform/WineRegistry.h"
#include "traffic/ConfigTitleAirlines.h"
#include "traffic/FlightTableExport.h"
#include "traffic/TrafficReader.h"
#include "traffic/TrafficSets.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillby::cli {

namespace {

namespace fs = std::filesystem;
using traffic::DayNumbering;
using traffic::Diagnostic;

// The options of the traffic commands: "--name value" or "--name=value", flags, and the paths.
struct TrafficArguments {
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
    std::vector<fs::path> paths;
};

TrafficArguments parseArguments(const std::string& command, const std::vector<std::string>& args,
                                const std::set<std::string>& optionNames,
                                const std::set<std::string>& flagNames) {
    const std::string prefix = "quillby-cli traffic " + command + ": ";
    TrafficArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.paths.emplace_back(arg);
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (flagNames.contains(name) && eq == std::string::npos) {
            parsed.flags.insert(name);
        } else if (optionNames.contains(name)) {
            if (parsed.options.contains(name)) {
                throw UsageError(prefix + name + " is given twice");
            }
            if (eq != std::string::npos) {
                parsed.options[name] = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                parsed.options[name] = args[++i];
            } else {
                throw UsageError(prefix + name + " needs a value");
            }
        } else {
            throw UsageError(prefix + "unknown option '" + arg + "'");
        }
    }
    if (parsed.paths.empty()) {
        throw UsageError(prefix + "no traffic folder or file given");
    }
    if (parsed.flags.contains("--fsx-days") && parsed.flags.contains("--fs9-days")) {
        throw UsageError(prefix + "--fsx-days and --fs9-days cannot be given together");
    }
    return parsed;
}

std::optional<std::string> optionOf(const TrafficArguments& args, const std::string& name) {
    const auto found = args.options.find(name);
    return found == args.options.end() ? std::nullopt : std::optional(found->second);
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The simulator's aircraft.cfg files, where the titles of the aircraft files are looked up: the
// folder given, else the one the Wine prefix's registry names. Nothing when neither is there;
// the titles then go unchecked and the airlines stay empty.
class SimulatorTitles {
public:
    explicit SimulatorTitles(const std::optional<std::string>& folder) {
        std::string FSPath;
        HostPath paths{fs::path()};
        if (folder) {
            std::error_code error;
            if (!fs::is_directory(*folder, error)) {
                throw Error("Cannot find the simulator folder \"" + *folder +
                            "\". The system cannot find the path specified.");
            }
            FSPath = utf8ToWindows1252(fs::absolute(*folder).lexically_normal().string());
        } else {
            const auto prefix =
                findWinePrefix(environmentValue("WINEPREFIX"), environmentValue("HOME"));
            if (!prefix) {
                return;
            }
            try {
                FSPath = readFSPath(WineRegistry::load(*prefix / "system.reg"));
            } catch (const Error&) {
                return; // no registry: no simulator to look titles up in
            }
            if (FSPath.empty()) {
                return;
            }
            paths = HostPath(*prefix);
        }
        m_search = std::make_unique<HostDirectorySearch>(paths);
        m_folders = listAircraftFolders(FSPath, *m_search);
        m_reader = std::make_unique<AircraftConfigReader>(FSPath, m_folders, *m_search, paths);
        m_titles = std::make_unique<traffic::ConfigTitleAirlines>(*m_reader);
        m_FSPath = FSPath;
    }

    traffic::TitleAirlines* titles() const { return m_titles.get(); }
    const std::string& FSPath() const { return m_FSPath; }

private:
    std::string m_FSPath;
    std::unique_ptr<HostDirectorySearch> m_search;
    AircraftFolderList m_folders;
    std::unique_ptr<AircraftConfigReader> m_reader;
    std::unique_ptr<traffic::ConfigTitleAirlines> m_titles;
};

struct Read {
    traffic::TrafficReading reading;
    std::size_t files = 0;
};

DayNumbering dayNumbering(const TrafficArguments& args) {
    return args.flags.contains("--fsx-days") ? DayNumbering::MondayZero : DayNumbering::SundayZero;
}

Read readPaths(const TrafficArguments& args, traffic::TitleAirlines* titles) {
    const traffic::FoundSets found = traffic::findTrafficSets(args.paths);
    traffic::Diagnostics loadDiagnostics = found.diagnostics;
    const std::vector<traffic::TrafficSource> sources =
        traffic::loadTrafficSources(found.sets, loadDiagnostics);
    traffic::ReadOptions options;
    options.days = dayNumbering(args);
    options.titles = titles;
    Read read{traffic::readTraffic(sources, options), 0};
    for (const traffic::TrafficSource& source : sources) {
        read.files +=
            (source.flightPlans ? 1 : 0) + (source.aircraft ? 1 : 0) + (source.airports ? 1 : 0);
    }
    // The files that could not be read come first: nothing of them was read.
    read.reading.summary.filesUnread = loadDiagnostics.size();
    read.reading.diagnostics.insert(read.reading.diagnostics.begin(), loadDiagnostics.begin(),
                                    loadDiagnostics.end());
    return read;
}

void printDiagnostics(std::FILE* out, const traffic::Diagnostics& diagnostics) {
    for (const Diagnostic& diagnostic : diagnostics) {
        std::fprintf(out, "%s\n", diagnostic.text().c_str());
    }
}

void printSummary(std::FILE* out, const Read& read, const SimulatorTitles& simulator) {
    const traffic::ReadSummary& summary = read.reading.summary;
    std::size_t warnings = 0;
    for (const Diagnostic& diagnostic : read.reading.diagnostics) {
        warnings += diagnostic.skipped ? 0 : 1;
    }
    std::fprintf(out, "%s in %s: %s, %s, %s\n", counted(summary.sets, "set").c_str(),
                 counted(read.files, "file").c_str(),
                 counted(summary.aircraft, "aircraft line").c_str(),
                 counted(summary.airports, "airport").c_str(),
                 counted(read.reading.schedule.occurrences().size(), "leg occurrence").c_str());
    std::fprintf(out, "Read %s", counted(summary.planLines, "flight plan line").c_str());
    if (summary.skipped() == 0) {
        std::fprintf(out, "; no line skipped");
    } else {
        std::fprintf(out,
                     "; skipped %s that could not be read (%zu flight plan, %zu aircraft or "
                     "airport)",
                     counted(summary.planLinesSkipped + summary.otherLinesSkipped, "line").c_str(),
                     summary.planLinesSkipped, summary.otherLinesSkipped);
        if (summary.filesUnread > 0) {
            std::fprintf(out, " and %s", counted(summary.filesUnread, "file").c_str());
        }
    }
    std::fprintf(out, "; %zu switched off (//#), %s, %s; %s\n", summary.switchedOff,
                 counted(summary.comments, "comment line").c_str(),
                 counted(summary.blank, "blank line").c_str(),
                 counted(warnings, "warning").c_str());
    if (simulator.titles() == nullptr) {
        std::fprintf(out, "Aircraft titles not checked: no simulator found (give --fs-path DIR)\n");
    }
}

int currentYear() {
    using namespace std::chrono;
    const year_month_day today(floor<days>(system_clock::now()));
    return static_cast<int>(today.year());
}

// traffic check [--fs-path DIR] [--fsx-days|--fs9-days] PATH...
int runTrafficCheck(const std::vector<std::string>& rawArgs) {
    const TrafficArguments args =
        parseArguments("check", rawArgs, {"--fs-path"}, {"--fsx-days", "--fs9-days"});
    const SimulatorTitles simulator(optionOf(args, "--fs-path"));
    const Read read = readPaths(args, simulator.titles());
    printDiagnostics(stdout, read.reading.diagnostics);
    printSummary(stdout, read, simulator);
    if (std::fflush(stdout) != 0) {
        return 1;
    }
    return read.reading.summary.skipped() == 0 ? 0 : 1;
}

// traffic convert [--fs-path DIR] [--airports FILE] [--output FILE] [--strict]
//                 [--fsx-days|--fs9-days] PATH...
int runTrafficConvert(const std::vector<std::string>& rawArgs) {
    const TrafficArguments args =
        parseArguments("convert", rawArgs, {"--fs-path", "--airports", "--output"},
                       {"--strict", "--fsx-days", "--fs9-days"});
    const std::string airportFile = optionOf(args, "--airports").value_or("Airport.cds");
    const fs::path output = optionOf(args, "--output").value_or("flight.cds");
    const auto start = std::chrono::steady_clock::now();

    const SimulatorTitles simulator(optionOf(args, "--fs-path"));
    const Read read = readPaths(args, simulator.titles());
    if (args.flags.contains("--strict") && read.reading.summary.skipped() > 0) {
        for (const Diagnostic& diagnostic : read.reading.diagnostics) {
            std::fprintf(stderr, "%s\n", diagnostic.text().c_str());
            if (diagnostic.skipped) {
                break;
            }
        }
        throw Error("stopped at the first line that cannot be read (--strict); " + output.string() +
                    " is not written");
    }
    printDiagnostics(stderr, read.reading.diagnostics);

    std::optional<Table> airports;
    try {
        airports = readTableFile(airportFile);
    } catch (const Error& e) {
        std::fprintf(stderr, "quillby-cli: warning: %s Airport names are left empty.\n", e.what());
    }
    const TimeZoneValues zone = timeZoneValues(currentYear());
    const Table flights =
        traffic::exportFlightTable(read.reading.schedule, airports ? &*airports : nullptr,
                                   zoneOffset(zone.timezone, zone.daylight));
    writeTableFile(flights, output);

    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    printSummary(stdout, read, simulator);
    std::printf("Wrote %s to %s in %.2f s\n", counted(flights.rowCount(), "row").c_str(),
                output.string().c_str(), seconds.count());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// traffic stats [--fs-path DIR] [--format text|csv|json] [--airport ICAO]
//               [--fsx-days|--fs9-days] PATH...
int runTrafficStats(const std::vector<std::string>& rawArgs) {
    const TrafficArguments args = parseArguments(
        "stats", rawArgs, {"--fs-path", "--format", "--airport"}, {"--fsx-days", "--fs9-days"});
    const std::string formatName = optionOf(args, "--format").value_or("text");
    const std::optional<OutputFormat> format = parseOutputFormat(formatName);
    if (!format) {
        throw UsageError("quillby-cli traffic stats: unknown format '" + formatName +
                         "' (text, csv or json)");
    }
    const SimulatorTitles simulator(optionOf(args, "--fs-path"));
    const Read read = readPaths(args, simulator.titles());
    // The statistics are the output; what could not be read goes to standard error.
    printDiagnostics(stderr, read.reading.diagnostics);
    printTrafficStats(stdout, read.reading.schedule, *format, optionOf(args, "--airport"));
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

std::string trafficUsageText() {
    return "       quillby-cli traffic check [--fs-path DIR] [--fsx-days|--fs9-days] PATH...\n"
           "       quillby-cli traffic stats [--fs-path DIR] [--format text|csv|json]\n"
           "                   [--airport ICAO] [--fsx-days|--fs9-days] PATH...\n"
           "       quillby-cli traffic convert [--fs-path DIR] [--airports FILE] [--output FILE]\n"
           "                   [--strict] [--fsx-days|--fs9-days] PATH...\n";
}

int runTraffic(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw UsageError("quillby-cli traffic: no command given (check, stats or convert)");
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args.front() == "check") {
        return runTrafficCheck(rest);
    }
    if (args.front() == "stats") {
        return runTrafficStats(rest);
    }
    if (args.front() == "convert") {
        return runTrafficConvert(rest);
    }
    throw UsageError("quillby-cli traffic: unknown command '" + args.front() +
                     "' (check, stats or convert)");
}

} // namespace quillby::cli
