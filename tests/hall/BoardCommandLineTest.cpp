// quillby-board's command line: read as a table, and run as a user runs the program, with no
// display where none is needed.
#include "hall/BoardCommandLine.h"

#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace quillby::hall::test {
namespace {

using quillby::test::ProcessResult;

// Each case goes through the parser alone, with no process run: "lirf" comes back as "LIRF", and
// the words after "--" are all kept as folders, "--b" among them.
TEST(BoardCommandLine, ReadsOptionsAndFolders) {
    const BoardCommandLine line = parseBoardCommandLine(
        {"--airport", "lirf", "traffic/a", "--look=plain", "--full-screen", "--", "--b"});
    EXPECT_EQ(line.action, BoardCommandLine::Action::Show);
    EXPECT_EQ(line.airport, "LIRF");
    EXPECT_EQ(line.look, "plain");
    EXPECT_TRUE(line.fullScreen);
    EXPECT_EQ(line.folders, (std::vector<std::string>{"traffic/a", "--b"}));
    // A lone "-" counts as a folder and not as an option.
    EXPECT_EQ(parseBoardCommandLine({"--look", "flap", "-"}).folders,
              std::vector<std::string>{"-"});
    EXPECT_EQ(parseBoardCommandLine({"--look", "flap"}).look, "flap");
    // "--version" settles the action even though an unknown option follows it, so the parser must
    // not fail on "--bad" before it has seen "--version".
    EXPECT_EQ(parseBoardCommandLine({"x", "--version", "--bad"}).action,
              BoardCommandLine::Action::Version);
}

// Run away from the user's home and, unless `display` names one, without a display: --help and
// the others answer before Qt starts.
ProcessResult runBoard(const std::vector<std::string>& args,
                       const std::vector<std::string>& display = {"DISPLAY", "QT_QPA_PLATFORM"}) {
    const quillby::test::TempDir home;
    // Bare names such as "XDG_CONFIG_HOME" take a variable away from the child's environment, and
    // "NAME=value" entries set one. The default `display` and the unreachable case below rely on
    // that difference.
    std::vector<std::string> environment = {"WAYLAND_DISPLAY", "HOME=" + home.path().string(),
                                            "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    // `display` goes after the fixed entries, so a caller's "DISPLAY=..." is added on top of the
    // list rather than replacing it.
    environment.insert(environment.end(), display.begin(), display.end());
    // The temporary home is also the working folder, so relative folders such as "traffic" are
    // looked up in it and not in the user's own folders.
    return quillby::test::runProcess(QUILLBY_BOARD_PATH, args, home.path(), environment);
}

// These two lines follow every usage error's own message on standard error.
const std::string kUsageAfterError = "usage: quillby-board [OPTIONS] [FOLDER...]\n"
                                     "Try 'quillby-board --help' for more information.\n";

TEST(BoardCommandLine, HelpAndVersionPrintOnStandardOutputWithoutADisplay) {
    for (const char* help : {"--help", "-h"}) {
        // A folder before the help option must not keep help from answering.
        const ProcessResult result = runBoard({"traffic", help});
        EXPECT_EQ(result.exitCode, 0) << help;
        EXPECT_TRUE(result.out.starts_with("usage: quillby-board [OPTIONS] [FOLDER...]\n"))
            << result.out;
        for (const char* option : {"--airport ICAO", "--look flap|plain", "--full-screen"}) {
            EXPECT_NE(result.out.find(option), std::string::npos) << option;
        }
        EXPECT_EQ(result.err, "");
    }
    const ProcessResult version = runBoard({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.err, "");
    // The version quillby-cli prints, after the program's own name.
    const std::string cli = quillby::test::runQuillbyCli({"--version"}).out;
    ASSERT_TRUE(cli.starts_with("quillby-cli ")) << cli;
    // The text after quillby-cli's first space, trailing newline included, has to follow
    // "quillby-board " exactly.
    EXPECT_EQ(version.out, "quillby-board " + cli.substr(cli.find(' ') + 1));
}

TEST(BoardCommandLine, TellsAUsageErrorOnStandardErrorWithStatus2) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--frobnicate"}, "quillby-board: unknown option '--frobnicate'"},
        {{"traffic", "-x"}, "quillby-board: unknown option '-x'"},
        {{"--look", "round"}, "quillby-board: unknown look 'round' (flap or plain)"},
        {{"--look"}, "quillby-board: --look needs flap or plain"},
        {{"--airport="}, "quillby-board: --airport needs an ICAO code"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = runBoard(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.error;
        EXPECT_EQ(result.out, "");
        // The message and the two usage lines both go to standard error. Standard output stays
        // empty and the status is 2.
        EXPECT_EQ(result.err, c.error + "\n" + kUsageAfterError);
    }
}

TEST(BoardCommandLine, SaysSoWhenThereIsNoDisplay) {
    const std::string sentence =
        "quillby-board: there is no display to show the board on (DISPLAY and WAYLAND_DISPLAY are "
        "not set, or the display cannot be reached).\n";
    const ProcessResult none = runBoard({"--airport", "LIRF"});
    // A missing display gives status 1, unlike the 2 that usage errors give.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, sentence);
    // A display named that cannot be reached: Qt's platform plugin fails to start.
    const ProcessResult unreachable = runBoard({}, {"DISPLAY=:7391", "QT_QPA_PLATFORM=xcb"});
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_EQ(unreachable.err, sentence);
}

} // namespace
} // namespace quillby::hall::test
