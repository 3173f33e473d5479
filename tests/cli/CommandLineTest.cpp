// The command line itself: help, version, "--", and usage built from each command's options.
#include "cli/Commands.h"
#include "support/MessageOf.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

#include <cctype>
#include <gtest/gtest.h>

namespace quillby {
namespace {

using cli::ArgumentParser;
using cli::Command;
using cli::Option;
using test::runQuillbyCli;

// Every option of every command's table is shown by its help and read by its parser, so the
// usage and the parsing cannot drift apart.
TEST(CommandLine, EveryCommandShowsAndReadsTheOptionsOfItsTable) {
    for (const Command* command : cli::commands()) {
        SCOPED_TRACE(std::string(command->name));
        const std::string help = cli::helpText(*command);
        EXPECT_TRUE(help.starts_with("usage: quillby-cli " + std::string(command->name) + " "));
        EXPECT_NE(help.find(command->summary), std::string::npos);
        std::vector<std::string> args;
        for (const Option& option : command->options) {
            std::string shown(option.name);
            if (!option.value.empty()) {
                shown += " " + std::string(option.value);
            }
            EXPECT_NE(help.find("[" + shown + "]"), std::string::npos) << shown;
            EXPECT_NE(help.find(option.help), std::string::npos) << shown;
            args.emplace_back(option.name);
            if (!option.value.empty()) {
                args.push_back("value of " + std::string(option.name));
            }
        }
        args.emplace_back("operand");
        const ArgumentParser parser(*command, args);
        for (const Option& option : command->options) {
            if (option.value.empty()) {
                EXPECT_TRUE(parser.flag(option.name)) << option.name;
            } else {
                EXPECT_EQ(parser.option(option.name), "value of " + std::string(option.name));
            }
        }
        EXPECT_EQ(parser.operands(), std::vector<std::string>{"operand"});
        EXPECT_THROW(parser.option("--not-in-the-table"), std::logic_error);
    }
}

TEST(CommandLine, ReadsOptionsUpToTwoDashesAndOperandsAfterThem) {
    const auto parse = [](const std::vector<std::string>& args) {
        return ArgumentParser(cli::kBoardCommand, args);
    };
    const ArgumentParser parser =
        parse({"--weekday=3", "--arrivals", "--", "--flights", "-LIRF", "--help"});
    EXPECT_EQ(parser.option("--weekday"), "3");
    EXPECT_TRUE(parser.flag("--arrivals"));
    EXPECT_EQ(parser.option("--flights"), std::nullopt);
    EXPECT_FALSE(parser.helpRequested());
    EXPECT_EQ(parser.operands(), (std::vector<std::string>{"--flights", "-LIRF", "--help"}));
    EXPECT_TRUE(parse({"LIRF", "-h"}).helpRequested());

    const std::pair<std::vector<std::string>, std::string> wrong[] = {
        {{"--bogus", "LIRF"}, "unknown option '--bogus'"},
        {{"-x", "LIRF"}, "unknown option '-x'"},
        {{"--arrivals=yes", "LIRF"}, "--arrivals takes no value"},
        {{"--weekday", "1", "--weekday=2", "LIRF"}, "--weekday is given twice"},
        {{"LIRF", "--flights"}, "--flights needs a value"},
    };
    for (const auto& [args, message] : wrong) {
        try {
            parse(args);
            ADD_FAILURE() << "no error for " << message;
        } catch (const cli::UsageError& e) {
            EXPECT_EQ(e.what(), "quillby-cli board: " + message);
            EXPECT_EQ(e.command(), &cli::kBoardCommand);
        }
    }
}

// An option that takes a value takes the next argument whatever it looks like, as getopt does:
// "--weekday -1" is weekday "-1", for the command to refuse. A flag may be given twice; an
// option with a value may not, in either form.
TEST(CommandLine, TakesTheNextArgumentAsTheValueEvenWhenItLooksLikeAnOption) {
    const auto parse = [](const std::vector<std::string>& args) {
        return ArgumentParser(cli::kBoardCommand, args);
    };
    struct Case {
        std::vector<std::string> args;
        const char* option;
        std::optional<std::string> value;
        std::vector<std::string> operands;
    };
    const Case cases[] = {
        {{"--flights", "--arrivals", "LIRF"}, "--flights", "--arrivals", {"LIRF"}},
        {{"--weekday", "-1", "LIRF"}, "--weekday", "-1", {"LIRF"}},
        {{"--flights", "--", "LIRF"}, "--flights", "--", {"LIRF"}},
        {{"--flights", "-h", "LIRF"}, "--flights", "-h", {"LIRF"}},
        {{"--flights=", "LIRF"}, "--flights", "", {"LIRF"}},
        {{"--flights=a=b.cds", "LIRF"}, "--flights", "a=b.cds", {"LIRF"}},
        {{"-", "LIRF"}, "--flights", std::nullopt, {"-", "LIRF"}},
    };
    for (const Case& c : cases) {
        const ArgumentParser parser = parse(c.args);
        EXPECT_EQ(parser.option(c.option), c.value) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(parser.operands(), c.operands) << c.args[0] << " " << c.args[1];
        EXPECT_FALSE(parser.helpRequested());
        EXPECT_FALSE(parser.flag("--arrivals"));
    }
    EXPECT_TRUE(parse({"--arrivals", "--arrivals", "LIRF"}).flag("--arrivals"));

    const std::pair<std::vector<std::string>, std::string> twice[] = {
        {{"--weekday", "1", "--weekday", "1", "LIRF"}, "--weekday is given twice"},
        {{"--weekday=1", "--weekday=2", "LIRF"}, "--weekday is given twice"},
        {{"--flights", "--flights", "--flights", "LIRF"}, "--flights is given twice"},
        {{"--arrivals", "--weekday"}, "--weekday needs a value"},
    };
    for (const auto& [args, message] : twice) {
        EXPECT_EQ(test::messageOf<cli::UsageError>([&] { (void)parse(args); }),
                  "quillby-cli board: " + message);
    }
}

TEST(CommandLine, AnswersHelpAndVersionOnStandardOutput) {
    test::TempDir dir;
    const std::vector<std::string> environment = {"HOME", "XDG_DATA_HOME"};
    const auto run = [&](const std::vector<std::string>& args) {
        return runQuillbyCli(args, dir.path(), environment);
    };
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"help"}, {"-h"}}) {
        const auto result = run(args);
        EXPECT_EQ(result.exitCode, 0) << args[0];
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, cli::commandListText());
        for (const Command* command : cli::commands()) {
            EXPECT_NE(result.out.find("\n  " + std::string(command->name) + " "), std::string::npos)
                << command->name;
        }
    }
    for (const Command* command : cli::commands()) {
        const std::string name(command->name);
        // A command of two words ("traffic check") is given as two arguments.
        std::vector<std::string> words;
        for (std::size_t begin = 0; begin <= name.size();) {
            const std::size_t end = std::min(name.find(' ', begin), name.size());
            words.push_back(name.substr(begin, end - begin));
            begin = end + 1;
        }
        const auto with = [&](std::vector<std::string> before, std::vector<std::string> after) {
            before.insert(before.end(), words.begin(), words.end());
            before.insert(before.end(), after.begin(), after.end());
            return before;
        };
        const auto result = run(with({}, {"--help"}));
        EXPECT_EQ(result.exitCode, 0) << name;
        EXPECT_EQ(result.out, cli::helpText(*command));
        EXPECT_EQ(run(with({"help"}, {})).out, result.out);
        // Asked for help, the command does nothing else, whatever its operands.
        EXPECT_EQ(run(with({}, {"a", "b", "-h"})).out, result.out);
    }
    const auto version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // "quillby-cli 1.2.0": digits and dots after the name.
    const std::string prefix = "quillby-cli ";
    ASSERT_TRUE(version.out.starts_with(prefix) && version.out.ends_with("\n")) << version.out;
    const std::string number =
        version.out.substr(prefix.size(), version.out.size() - prefix.size() - 1);
    EXPECT_TRUE(!number.empty() && std::isdigit(static_cast<unsigned char>(number.front())) &&
                number.find_first_not_of("0123456789.") == std::string::npos)
        << version.out;
}

TEST(CommandLine, AUsageErrorShowsTheUsageOfItsCommandOnly) {
    test::TempDir dir;
    const auto result =
        runQuillbyCli({"board", "--colour", "LIRF"}, dir.path(), {"HOME", "XDG_DATA_HOME"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quillby-cli board: unknown option '--colour'\n" +
                              cli::usageLines(cli::kBoardCommand) +
                              "Try 'quillby-cli board --help' for more information.\n");
}

// A group of commands answers as git's do: its help however asked, its usage when misused.
TEST(CommandLine, AGroupOfCommandsAnswersWithItsOwnCommands) {
    test::TempDir dir;
    const std::string all = cli::commandListText();
    const std::string traffic = cli::commandListText("traffic");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"help", "traffic"}, 0, traffic, ""},
        {{"traffic", "--help"}, 0, traffic, ""},
        {{"traffic", "-h"}, 0, traffic, ""},
        {{"traffic"}, 2, "", "quillby-cli traffic: no command given\n" + traffic},
        {{"traffic", "nosuch"}, 2, "", "quillby-cli: unknown command 'traffic nosuch'\n" + traffic},
        {{"help", "traffic", "nosuch"},
         2,
         "",
         "quillby-cli: unknown command 'traffic nosuch'\n" + traffic},
        {{"traffic", "--nosuch"},
         2,
         "",
         "quillby-cli traffic: unknown option '--nosuch'\n" + traffic},
        {{"--nosuch"}, 2, "", "quillby-cli: unknown option '--nosuch'\n" + all},
        {{"help", "fly"}, 2, "", "quillby-cli: unknown command 'fly'\n" + all},
    };
    for (const Case& c : cases) {
        const auto result = runQuillbyCli(c.args, dir.path(), {"HOME", "XDG_DATA_HOME"});
        std::string shown;
        for (const std::string& arg : c.args) {
            shown += arg + " ";
        }
        EXPECT_EQ(result.exitCode, c.exitCode) << shown;
        EXPECT_EQ(result.out, c.out) << shown;
        EXPECT_EQ(result.err, c.err) << shown;
    }
    // The group's list is its commands only.
    EXPECT_NE(traffic.find("\n  traffic check "), std::string::npos) << traffic;
    EXPECT_EQ(traffic.find("\n  dump "), std::string::npos) << traffic;
}

TEST(CommandLine, TwoDashesLetAnOperandBeginWithADash) {
    test::TempDir dir;
    const auto result = runQuillbyCli({"dump", "--", "-flight.cds"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "quillby-cli: Cannot open file \"-flight.cds\". The system cannot find "
                          "the file specified.\n");
}

} // namespace
} // namespace quillby
