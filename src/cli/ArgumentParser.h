#pragma once

#include "data/TableOutput.h"
#include "platform/Environment.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillby::cli {

class ArgumentParser;

// One option of a command, as its usage shows it and its parsing reads it.
struct Option {
    std::string_view name;  // "--flights"
    std::string_view value; // what the value is ("FILE"); empty for a flag
    std::string_view help;  // one line for the command's --help
};

// One command of quillby-cli: its name, its operands, its options and what runs it. The usage
// text and the parsing both read this table, so they cannot drift apart.
//
// Adding a command: write FooCommand.cpp with a table of its Options, a function
// `int runFoo(const ArgumentParser&, const Environment&)` that asks the parser for them, and
// `extern const Command kFooCommand` built from both; declare it in Commands.h and add it to
// kCommands in Commands.cpp. A command of two words ("traffic check") is written so in `name`:
// it is chosen by the first two arguments, and `quillby-cli traffic --help` lists the commands
// that begin with "traffic".
struct Command {
    std::string_view name;     // "board"
    std::string_view operands; // as the usage line shows them, "ICAO"
    std::string_view summary;  // one line for the list of commands
    std::span<const Option> options;
    // The command's work, given its arguments and the program's environment.
    int (*run)(const ArgumentParser&, const Environment&);
};

// Wrong use of the command line: the tool answers with the message and the usage of the
// command (when `command` is null, the commands of `group`, else all commands), and exit
// status 2.
class UsageError : public std::runtime_error {
public:
    UsageError(const std::string& message, const Command* command = nullptr, std::string group = {})
        : std::runtime_error(message), m_command(command), m_group(std::move(group)) {}
    const Command* command() const { return m_command; }
    const std::string& group() const { return m_group; } // "traffic"; empty: none

private:
    const Command* m_command;
    std::string m_group;
};

// An argument that is an option ("-h", "--at"), not an operand or a command.
bool looksLikeOption(std::string_view arg);

// The arguments of one command, read by the command's table of options: "--name value" or
// "--name=value" options, flags, "-h"/"--help", and operands; "--" ends the options, so an
// operand may begin with "-". Anything the table does not know is a UsageError.
class ArgumentParser {
public:
    ArgumentParser(const Command& command, const std::vector<std::string>& args);

    const Command& command() const { return m_command; }
    bool helpRequested() const { return m_help; }

    // The value of an option of the table; nothing when it is not given.
    std::optional<std::string> option(std::string_view name) const;
    std::string option(std::string_view name, const std::string& fallback) const {
        return option(name).value_or(fallback);
    }
    bool flag(std::string_view name) const;
    // --format text|csv|json, text when not given.
    OutputFormat format() const;
    // The single operand, named `what` in the messages.
    std::string onePositional(std::string_view what) const;
    const std::vector<std::string>& operands() const { return m_operands; }

    // A UsageError of this command: "quillby-cli board: MESSAGE".
    [[noreturn]] void fail(std::string_view message) const;

private:
    const Option& known(std::string_view name) const;

    const Command& m_command;
    std::vector<std::pair<std::string_view, std::string>> m_given; // option name, value
    std::vector<std::string> m_operands;
    bool m_help = false;
};

// "usage: quillby-cli board [--flights FILE] ... ICAO", wrapped to the terminal's usual width.
std::string usageLines(const Command& command);
// The usage, the summary and a line for each option, for `quillby-cli COMMAND --help`.
std::string helpText(const Command& command);

} // namespace quillby::cli
