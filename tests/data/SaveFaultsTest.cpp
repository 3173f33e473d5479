// Saving a table or the settings when the disk is full, the folder cannot be written, or the
// saving process dies part-way: the earlier file stays whole and readable.
#include "app/SettingsFile.h"
#include "data/TableFile.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quillby {
namespace {

using test::TempDir;

Table tableOf(int rows, const char* name) {
    Table t({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}});
    for (int i = 0; i < rows; ++i) {
        const RowIndex r = t.appendRow();
        t.setValue(r, 0, "K" + std::to_string(100 + i % 900));
        t.setValue(r, 1, name);
    }
    return t;
}

struct Fault {
    WriteStep step;
    int error;
    const char* message; // after 'Cannot '
};

const Fault kFaults[] = {
    {WriteStep::Create, EACCES, "create file \"%s\". Access is denied."},
    {WriteStep::Create, EROFS, "create file \"%s\". The media is write protected."},
    {WriteStep::Write, ENOSPC, "write file \"%s\". There is not enough space on the disk."},
    {WriteStep::Sync, EIO, "write file \"%s\". Input/output error"},
    {WriteStep::Replace, EACCES, "replace file \"%s\". Access is denied."},
};

std::string expectedMessage(const Fault& fault, const std::filesystem::path& file) {
    std::string text = std::string("Cannot ") + fault.message;
    text.replace(text.find("%s"), 2, file.string());
    return text;
}

// A small table, written in one piece, and a large one, whose pieces are written while the next
// ones are made.
TEST(SaveFaults, ATableThatCannotBeSavedLeavesTheEarlierOne) {
    const Table small = tableOf(20, "after");
    const Table large = tableOf(300000, "after");
    for (const Fault& fault : kFaults) {
        for (const Table* table : {&small, &large}) {
            TempDir dir;
            const auto file = dir / "flight.cds";
            writeTableFile(tableOf(10, "before"), file);
            const std::string before = test::readFile(file);
            injectWriteFailure(InjectedWriteFailure{fault.step, fault.error});
            const std::string message = test::messageOf([&] { writeTableFile(*table, file); });
            injectWriteFailure(std::nullopt);
            EXPECT_EQ(message, expectedMessage(fault, file)) << table->rowCount() << " rows";
            EXPECT_EQ(test::readFile(file), before);
            EXPECT_EQ(readTableFile(file).text(0, 1), "before");
            EXPECT_EQ(test::filesIn(dir.path()), std::vector<std::string>{"flight.cds"})
                << "no temporary file is left";
        }
    }
}

TEST(SaveFaults, SettingsThatCannotBeSavedLeaveTheEarlierOnes) {
    for (const Fault& fault : kFaults) {
        TempDir dir;
        SettingsFile settings(dir / "tavro.ini");
        EXPECT_EQ(settings.readDefaultAirport(), "");
        settings.writeDefaultAirport("LIRF");
        injectWriteFailure(InjectedWriteFailure{fault.step, fault.error});
        const std::string message = test::messageOf([&] { settings.writeDefaultAirport("EGLL"); });
        injectWriteFailure(std::nullopt);
        EXPECT_EQ(message, expectedMessage(fault, settings.path()));
        EXPECT_EQ(settings.readDefaultAirport(), "LIRF");
        EXPECT_EQ(test::filesIn(dir.path()), std::vector<std::string>{"tavro.ini"});
    }
}

#ifndef _WIN32
// The size of the largest temporary file that process `writer` has made for `target`; -1 while
// there is none.
std::intmax_t temporarySizeOf(const std::filesystem::path& target, pid_t writer) {
    const std::string prefix =
        "." + target.filename().string() + "." + std::to_string(writer) + ".";
    std::intmax_t largest = -1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            const auto size = entry.file_size(error);
            if (!error) {
                largest = std::max(largest, static_cast<std::intmax_t>(size));
            }
        }
    }
    return largest;
}
#endif

// A real save of a large table, killed at points spread over its run (its temporary file just
// made, a quarter, half and three quarters written, written whole): the file always reads back
// as a whole table, the earlier or the new one, and the next save clears what the killed one
// left behind. The test watches the saving process's file rather than the clock, so the points
// are the same on a fast machine and a slow one.
TEST(SaveFaults, ASaveKilledPartWayLeavesAWholeTable) {
#ifdef _WIN32
    GTEST_SKIP() << "the test forks the saving process, which Windows cannot";
#else
    constexpr std::size_t kRows = 50000;
    TempDir dir;
    const auto file = dir / "flight.cds";
    const Table before = tableOf(kRows, "before");
    const Table after = tableOf(kRows, "after");
    writeTableFile(after, file);
    const auto afterSize = std::filesystem::file_size(file);
    writeTableFile(before, file);
    // The smaller of the two files: each of the child's saves reaches it.
    const auto wholeSize =
        static_cast<std::intmax_t>(std::min(afterSize, std::filesystem::file_size(file)));
    for (const int percent : {0, 25, 50, 75, 100}) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;) {
                writeTableFile(after, file);
                writeTableFile(before, file);
            }
        }
        const std::intmax_t wanted = wholeSize * percent / 100;
        int status = 0;
        while (temporarySizeOf(file, child) < wanted) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the saving process ended";
            std::this_thread::yield();
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        const Table read = readTableFile(file);
        ASSERT_EQ(read.rowCount(), kRows) << "killed at " << percent << " %";
        const std::string_view name = read.text(0, 1);
        EXPECT_TRUE(name == "before" || name == "after") << name;
    }
    writeTableFile(before, file);
    EXPECT_EQ(test::filesIn(dir.path()), std::vector<std::string>{"flight.cds"});
#endif
}

} // namespace
} // namespace quillby
