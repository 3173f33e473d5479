#include "data/TableFile.h"

#include "data/CdsWriter.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace quillby {
namespace {

using test::TempDir;

Table tableOf(int rows) {
    Table t({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}});
    for (int i = 0; i < rows; ++i) {
        const RowIndex r = t.appendRow();
        t.setValue(r, 0, "K" + std::to_string(100 + i % 900));
        t.setValue(r, 1, "Airport number " + std::to_string(i));
    }
    return t;
}

TEST(TableFile, FindsAndReplacesAFileWhateverTheCaseOfItsName) {
    TempDir dir;
    writeTableFile(tableOf(3), dir / "Flight.cds");
    EXPECT_EQ(readTableFile(dir / "flight.cds").rowCount(), 3u);

    writeTableFile(tableOf(5), dir / "flight.cds");
    EXPECT_EQ(test::filesIn(dir.path()), std::vector<std::string>{"Flight.cds"});
    EXPECT_EQ(readTableFile(dir / "FLIGHT.CDS").rowCount(), 5u);
}

TEST(TableFile, ReadsTheXmlFormToo) {
    TempDir dir;
    dir.write("Airport.cds",
              "\xEF\xBB\xBF\n<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>"
              "<FIELD attrname=\"ICAO_CODE\" fieldtype=\"string\" WIDTH=\"4\"/></FIELDS>"
              "</METADATA><ROWDATA><ROW ICAO_CODE=\"LIRF\"/></ROWDATA></DATAPACKET>");
    EXPECT_EQ(readTableFile(dir / "airport.cds").text(0, 0), "LIRF");
}

// The rows of `table` that pass `filter`, each as its cells (no value apart from empty text).
std::vector<std::vector<std::optional<std::string>>> rowsPassing(const Table& table,
                                                                 const RowFilter& filter) {
    std::vector<std::vector<std::optional<std::string>>> rows;
    for (RowIndex r = 0; r < table.rowCount(); ++r) {
        bool passes = true;
        for (const FieldCondition& condition : filter.conditions()) {
            passes = passes && condition.test(table.text(r, table.fieldIndex(condition.field)));
        }
        if (!passes) {
            continue;
        }
        auto& row = rows.emplace_back();
        for (std::size_t f = 0; f < table.fieldCount(); ++f) {
            const auto value = table.value(r, f);
            row.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
        }
    }
    return rows;
}

// A read that asks for some rows keeps exactly those a whole read shows through the same filter,
// in the same order, over a file longer than one window of reading, with values cut to their
// field and rows without a value in the tested field.
TEST(TableFile, AReadThatAsksForSomeRowsKeepsExactlyThose) {
    TempDir dir;
    Table written({{"ICAO_CODE", 4}, {"DESCRIPTION", 12}});
    for (int i = 0; i < 60000; ++i) {
        const RowIndex r = written.appendRow();
        if (i % 7 != 0) {
            written.setValue(r, 0, "K" + std::to_string(100 + i % 900));
        }
        written.setValue(r, 1, "Airport number " + std::to_string(i));
    }
    writeTableFile(written, dir.path() / "t.cds");
    const Table whole = readTableFile(dir.path() / "t.cds");

    const RowFilter filters[] = {
        {fieldEquals("ICAO_CODE", "K123"), fieldContains("DESCRIPTION", "number 1")},
        {fieldEquals("icao_code", "")},
        {fieldEquals("DESCRIPTION", "Airport numb")},
        {fieldEquals("ICAO_CODE", "K999")},
        {},
        {fieldEquals("ICAO_CODE", "K123"), fieldEquals("NO_SUCH_FIELD", "x")},
    };
    for (const RowFilter& filter : filters) {
        SCOPED_TRACE(filter.expression());
        const Table some = readTableFile(dir.path() / "t.cds", InputKind::RegularFile, filter);
        const bool missingField = filter.expression().find("NO_SUCH") != std::string::npos;
        EXPECT_EQ(rowsPassing(some, {}), rowsPassing(whole, missingField ? RowFilter() : filter));
    }
    EXPECT_EQ(rowsPassing(whole, {fieldEquals("ICAO_CODE", "K123")}).size(), 57u);
}

// A table of several megabytes is written in blocks while the next ones are made: the file holds
// exactly the bytes of the table made in one piece, and every value, of every length from empty
// to longer than the writer copies at once, reads back as written.
TEST(TableFile, ALargeTableIsWrittenWholeAndInOrder) {
    TempDir dir;
    Table written({{"CODE", 4}, {"TEXT", 40}, {"MEMO", 300}});
    for (int i = 0; i < 200000; ++i) {
        const RowIndex r = written.appendRow();
        written.setValue(r, 0, "K" + std::to_string(i % 1000));
        written.setValue(r, 1, std::string(static_cast<std::size_t>(i % 41), 'a' + i % 26));
        if (i % 3 == 0) {
            written.setValue(r, 2, std::string(static_cast<std::size_t>(i % 290), 'x'));
        }
    }
    writeTableFile(written, dir / "large.cds");
    const std::string bytes = test::readFile(dir / "large.cds");
    EXPECT_GT(bytes.size(), std::size_t{4} << 20);
    EXPECT_TRUE(bytes == encodeCdsPacket(written));
    const Table read = readTableFile(dir / "large.cds");
    ASSERT_EQ(read.rowCount(), written.rowCount());
    for (RowIndex r = 0; r < read.rowCount(); ++r) {
        for (std::size_t f = 0; f < 3; ++f) {
            ASSERT_EQ(read.value(r, f), written.value(r, f)) << "row " << r << ", field " << f;
        }
    }
}

TEST(TableFile, AMissingFileIsNamedInTheMessage) {
    TempDir dir;
    const auto missing = dir / "Flight.cds";
    EXPECT_EQ(test::messageOf([&] { (void)readTableFile(missing); }),
              "Cannot open file \"" + missing.string() +
                  "\". The system cannot find the file specified.");
}

// A table file the user may not read: injected, as root and Windows read it all the same.
TEST(TableFile, AFileThatCannotBeReadIsNamedInTheMessage) {
    TempDir dir;
    writeTableFile(tableOf(1), dir / "flight.cds");
    injectOpenFailure(EACCES);
    const std::string message = test::messageOf([&] { (void)readTableFile(dir / "flight.cds"); });
    injectOpenFailure(std::nullopt);
    EXPECT_EQ(message,
              "Cannot open file \"" + (dir / "flight.cds").string() + "\". Access is denied.");
    EXPECT_EQ(readTableFile(dir / "flight.cds").rowCount(), 1u) << "the next read is not refused";
}

// A write that fails part-way (here: the file size limit, as a full disk would) leaves the
// earlier file whole and no temporary file behind.
TEST(TableFile, AFailedWriteLeavesTheEarlierFileAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit of a process to make the write fail";
#else
    TempDir dir;
    const auto file = dir / "flight.cds";
    writeTableFile(tableOf(10), file);
    const std::string before = test::readFile(file);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string message = test::messageOf([&] { writeTableFile(tableOf(20000), file); });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message, "Cannot write file \"" + file.string() +
                           "\". The file size exceeds the limit allowed and cannot be saved.");
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_EQ(test::filesIn(dir.path()), std::vector<std::string>{"flight.cds"});
#endif
}

// The system refuses the new file: through a folder without write permission where the test
// runs as a user who is bound by it, through an injected failure where it is not (as root, on
// Windows). The message is the same either way.
TEST(TableFile, AFolderThatCannotBeWrittenGivesAClearMessage) {
    TempDir dir;
    const auto file = dir / "flight.cds";
    bool injected = true;
#ifndef _WIN32
    if (::geteuid() != 0) {
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
        injected = false;
    }
#endif
    if (injected) {
        injectWriteFailure(InjectedWriteFailure{WriteStep::Create, EACCES});
    }
    const std::string message = test::messageOf([&] { writeTableFile(tableOf(1), file); });
    injectWriteFailure(std::nullopt);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(message, "Cannot create file \"" + file.string() + "\". Access is denied.");
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace quillby
