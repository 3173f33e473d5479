#pragma once

#include "cli/ArgumentParser.h"

#include <span>
#include <string>
#include <vector>

namespace quillby::cli {

// The commands of quillby-cli, each defined beside its work (BoardCommand.cpp...).
extern const Command kDumpCommand;
extern const Command kBoardCommand;
extern const Command kConvertAircraftCommand;
extern const Command kConvertFlightPlansCommand;
extern const Command kMakeAirportsCommand;
extern const Command kTrafficCheckCommand;   // TrafficCommand.cpp
extern const Command kTrafficStatsCommand;   // TrafficCommand.cpp
extern const Command kTrafficConvertCommand; // TrafficCommand.cpp
extern const Command kTrafficBoardCommand;   // TrafficCommand.cpp
#ifdef QUILLBY_SERVE
extern const Command kTrafficServeCommand; // ServeCommand.cpp
#endif

// Every command, in the order `quillby-cli --help` lists them.
std::span<const Command* const> commands();

// "quillby-cli 1.2.0": the name and the version of this build.
std::string versionText();
// The list of commands, for `quillby-cli --help`; only those of `group` ("traffic") when given.
std::string commandListText(std::string_view group = {});
// What a usage error prints after its message: the usage of its command, or the list of
// commands when it has none.
std::string usageAfterError(const UsageError& error);

// Runs the command named by the first arguments with the program's environment; returns the
// exit status. Wrong use is a UsageError; a failure of the command is an exception.
int runCommand(const std::vector<std::string>& args, const Environment& environment);

} // namespace quillby::cli
