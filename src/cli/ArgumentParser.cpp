/*
 * Reads one command's arguments against that command's table of options, and writes the usage and
 * help texts from the same table. The constructor walks the arguments once, sorting them into
 * operands and given options, and throws a UsageError at the first unknown, repeated, wrongly
 * valued or value-less option; the accessors then look up what was given, each first checking that
 * the name is in the table. Every usage message goes through fail, which prefixes the tool's and
 * the command's name.
 */
#include "cli/ArgumentParser.h"

#include <algorithm>

namespace quillby::cli {

namespace {

// The column at which usage lines wrap.
constexpr std::size_t kWidth = 100;

std::string optionUsage(const Option& option) {
    std::string text(option.name);
    if (!option.value.empty()) {
        text += ' ';
        text += option.value;
    }
    return text;
}

} // namespace

bool looksLikeOption(std::string_view arg) {
    // A lone "-" is one character long, so it counts as an operand.
    return arg.size() > 1 && arg[0] == '-';
}

ArgumentParser::ArgumentParser(const Command& command, const std::vector<std::string>& args)
    : m_command(command) {
    // Once "--" has been seen, every later argument is an operand, even "--help".
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !looksLikeOption(arg)) {
            m_operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help is only recorded; parsing goes on, so a wrong option elsewhere still fails.
        if (arg == "--help" || arg == "-h") {
            m_help = true;
            continue;
        }
        // "--name=value" reads as "--name value".
        const std::size_t equals = arg.find('=');
        // With no '=' the find gives npos and the name is the whole argument: "--weekday=3" gives
        // "--weekday" with value "3", "--arrivals" gives "--arrivals".
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const auto option = std::find_if(m_command.options.begin(), m_command.options.end(),
                                         [&](const Option& o) { return o.name == name; });
        if (option == m_command.options.end()) {
            fail("unknown option '" + std::string(name) + "'");
        }
        // A flag takes no value, so "--arrivals=1" fails; a repeated flag is recorded again, since
        // the duplicate check below covers valued options only.
        if (option->value.empty()) {
            if (equals != std::string::npos) {
                fail(std::string(name) + " takes no value");
            }
            // The table's own name is stored, not `name`, which views into an argument string that
            // need not outlive the parser.
            m_given.emplace_back(option->name, std::string());
            continue;
        }
        if (std::any_of(m_given.begin(), m_given.end(),
                        [&](const auto& given) { return given.first == option->name; })) {
            fail(std::string(name) + " is given twice");
        }
        if (equals != std::string::npos) {
            m_given.emplace_back(option->name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like: "--flights
            // --arrivals" reads "--arrivals" as the file.
            m_given.emplace_back(option->name, args[++i]);
        } else {
            fail(std::string(name) + " needs a value");
        }
    }
}

// A name missing from the table is a logic_error, a fault of the command's code, not a UsageError
// of the user.
const Option& ArgumentParser::known(std::string_view name) const {
    for (const Option& option : m_command.options) {
        if (option.name == name) {
            return option;
        }
    }
    // A command asks for an option its table lacks: the usage would not show it.
    throw std::logic_error("quillby-cli " + std::string(m_command.name) + ": " + std::string(name) +
                           " is not in the table of options");
}

std::optional<std::string> ArgumentParser::option(std::string_view name) const {
    // Called only to throw when the name is not in the table.
    known(name);
    for (const auto& [given, value] : m_given) {
        if (given == name) {
            return value;
        }
    }
    return std::nullopt;
}

bool ArgumentParser::flag(std::string_view name) const {
    known(name);
    return std::any_of(m_given.begin(), m_given.end(),
                       [&](const auto& given) { return given.first == name; });
}

OutputFormat ArgumentParser::format() const {
    // An unknown name such as "xml" fails with the list of known formats.
    const std::string name = option("--format", "text");
    if (const auto format = parseOutputFormat(name)) {
        return *format;
    }
    fail("unknown format '" + name + "' (text, csv or json)");
}

std::string ArgumentParser::onePositional(std::string_view what) const {
    if (m_operands.empty()) {
        fail("no " + std::string(what) + " given");
    }
    if (m_operands.size() > 1) {
        fail("more than one " + std::string(what) + " given");
    }
    return m_operands.front();
}

void ArgumentParser::fail(std::string_view message) const {
    std::string text = "quillby-cli ";
    text += m_command.name;
    text += ": ";
    text += message;
    throw UsageError(text, &m_command);
}

// Lays out "[option VALUE]" words for every option, then the operands, after "usage: quillby-cli
// COMMAND", wrapping at kWidth.
std::string usageLines(const Command& command) {
    std::string head = "usage: quillby-cli ";
    head += command.name;
    std::vector<std::string> words;
    for (const Option& option : command.options) {
        words.push_back("[" + optionUsage(option) + "]");
    }
    if (!command.operands.empty()) {
        words.emplace_back(command.operands);
    }
    // Continuation lines start one column past the head, so with "usage: quillby-cli board" (24
    // characters) they are indented 25 spaces.
    const std::string indent(head.size() + 1, ' ');
    std::string text = head;
    std::size_t lineStart = 0;
    for (const std::string& word : words) {
        // text.size() − lineStart is the current line's length, plus one for the space: a
        // 90-character line and a 12-character word make 103 > 100 and break; the second test
        // keeps a word on a line that holds only the indent, even when that word alone is too
        // long.
        if (text.size() - lineStart + 1 + word.size() > kWidth &&
            text.size() > lineStart + indent.size()) {
            text += '\n';
            lineStart = text.size();
            text += indent;
        } else {
            text += ' ';
        }
        text += word;
    }
    text += '\n';
    return text;
}

std::string helpText(const Command& command) {
    std::string text = usageLines(command);
    text += '\n';
    text += command.summary;
    text += "\n\n";
    // The left column is at least as wide as "-h, --help", so that line lines up with the options.
    std::size_t width = std::string_view("-h, --help").size();
    for (const Option& option : command.options) {
        width = std::max(width, optionUsage(option).size());
    }
    const auto line = [&](const std::string& left, std::string_view help) {
        text += "  ";
        text += left;
        // Pads to two spaces past the widest left entry, so every help text starts in the same
        // column.
        text.append(width - left.size() + 2, ' ');
        text += help;
        text += '\n';
    };
    for (const Option& option : command.options) {
        line(optionUsage(option), option.help);
    }
    line("-h, --help", "print this help");
    return text;
}

} // namespace quillby::cli
