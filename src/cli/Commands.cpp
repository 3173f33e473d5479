/*
 * Maps quillby-cli's arguments to one of the commands in kCommands and builds the help, version
 * and usage texts. runCommand answers the help and version words first. It then matches a command
 * name of one or two words against the leading arguments, passes the remaining arguments to an
 * ArgumentParser and runs the command. A first word that only begins two-word commands, such as
 * "traffic", is answered as a group. Every wrong use is thrown as a UsageError, which
 * usageAfterError turns into the text shown after the message.
 */
#include "cli/Commands.h"

#include "about/VersionInfo.h"
#include "cli/StandardOutput.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace quillby::cli {

namespace {

// The help list shows commands in this order, and findCommand tries them in this order; the serve
// command exists only in builds with QUILLBY_SERVE.
constexpr const Command* kCommands[] = {
    &kDumpCommand,
    &kBoardCommand,
    &kConvertAircraftCommand,
    &kConvertFlightPlansCommand,
    &kMakeAirportsCommand,
    &kTrafficCheckCommand,
    &kTrafficStatsCommand,
    &kTrafficConvertCommand,
    &kTrafficBoardCommand,
#ifdef QUILLBY_SERVE
    &kTrafficServeCommand,
#endif
};

// The number of words of `name` ("traffic check" has two).
std::size_t wordCount(std::string_view name) {
    // Starts at one and adds one per space, so "dump" gives 1 and "traffic check" gives 2.
    std::size_t words = 1;
    for (const char c : name) {
        words += c == ' ' ? 1 : 0;
    }
    return words;
}

// The command whose words begin `args`.
const Command* findCommand(const std::vector<std::string>& args) {
    for (const Command* command : kCommands) {
        const std::size_t words = wordCount(command->name);
        // There are too few arguments to hold every word of this name: args {"traffic"} cannot
        // match "traffic check".
        if (args.size() < words) {
            continue;
        }
        // Joins the first `words` arguments with single spaces so they compare with the name as
        // one string; the first command that matches wins.
        std::string name = args[0];
        for (std::size_t i = 1; i < words; ++i) {
            name += ' ';
            name += args[i];
        }
        if (name == command->name) {
            return command;
        }
    }
    return nullptr;
}

std::string_view firstWord(std::string_view name) {
    // When there is no space, find returns npos and substr keeps the whole name.
    return name.substr(0, name.find(' '));
}

// Whether `word` is the first word of commands of two words ("traffic").
bool isGroup(std::string_view word) {
    return std::any_of(std::begin(kCommands), std::end(kCommands), [&](const Command* c) {
        // The length test leaves out a one-word command named exactly `word`; a longer name whose
        // first word equals `word` must have more words after it.
        return c->name.size() > word.size() && firstWord(c->name) == word;
    });
}

int print(const std::string& text) {
    writeStandardOutput(text);
    return finishStandardOutput();
}

} // namespace

std::span<const Command* const> commands() {
    return kCommands;
}

std::string versionText() {
    return "quillby-cli " + ownVersion() + "\n";
}

// Names are padded to the widest listed one plus two spaces: with "dump" and "traffic check" (13
// characters), "dump" gets 13 - 4 + 2 = 11 spaces before its summary.
std::string commandListText(std::string_view group) {
    std::string text = "usage: quillby-cli COMMAND [OPTIONS] [OPERANDS]\n"
                       "       quillby-cli COMMAND --help\n"
                       "       quillby-cli --version\n\n"
                       "commands:\n";
    std::vector<const Command*> listed;
    std::size_t width = 0;
    for (const Command* command : kCommands) {
        if (group.empty() || firstWord(command->name) == group) {
            listed.push_back(command);
            width = std::max(width, command->name.size());
        }
    }
    for (const Command* command : listed) {
        text += "  ";
        text += command->name;
        text.append(width - command->name.size() + 2, ' ');
        text += command->summary;
        text += '\n';
    }
    return text;
}

std::string usageAfterError(const UsageError& error) {
    // An unknown command, or a group used wrongly, has no command; an empty group lists every
    // command.
    if (error.command() == nullptr) {
        return commandListText(error.group());
    }
    std::string text = usageLines(*error.command());
    text += "Try 'quillby-cli ";
    text += error.command()->name;
    text += " --help' for more information.\n";
    return text;
}

int runCommand(const std::vector<std::string>& args, const Environment& environment) {
    if (args.empty()) {
        throw UsageError("quillby-cli: no command given");
    }
    const std::string& first = args.front();
    // This test comes before the bare "help" below, so "help traffic" becomes "traffic --help" and
    // reaches the group branch.
    if (first == "help" && args.size() > 1) {
        // "help COMMAND" is "COMMAND --help", for a group of commands too.
        std::vector<std::string> asked(args.begin() + 1, args.end());
        asked.emplace_back("--help");
        return runCommand(asked, environment);
    }
    if (first == "--help" || first == "-h" || first == "help") {
        return print(commandListText());
    }
    if (first == "--version") {
        return print(versionText());
    }
    const Command* command = findCommand(args);
    if (command == nullptr) {
        if (looksLikeOption(first)) {
            throw UsageError("quillby-cli: unknown option '" + first + "'");
        }
        if (!isGroup(first)) {
            throw UsageError("quillby-cli: unknown command '" + first + "'");
        }
        // A group of commands ("traffic") answers as git's do, with the commands of the group.
        if (args.size() == 1) {
            // The group is passed on so the usage printed after the message lists only that
            // group's commands.
            throw UsageError("quillby-cli " + first + ": no command given", nullptr, first);
        }
        if (args[1] == "--help" || args[1] == "-h") {
            return print(commandListText(first));
        }
        if (looksLikeOption(args[1])) {
            throw UsageError("quillby-cli " + first + ": unknown option '" + args[1] + "'", nullptr,
                             first);
        }
        throw UsageError("quillby-cli: unknown command '" + first + " " + args[1] + "'", nullptr,
                         first);
    }
    const ArgumentParser parser(
        *command,
        {args.begin() + static_cast<std::ptrdiff_t>(wordCount(command->name)), args.end()});
    // A help request prints the help and returns before the command runs.
    if (parser.helpRequested()) {
        return print(helpText(*command));
    }
    return command->run(parser, environment);
}

} // namespace quillby::cli
