// Names that are no regular file (a folder, a named pipe, a socket), files over a reader's
// limit, read-only files and long names: what each reader and the table writer do with them.
#include "app/SettingsFile.h"
#include "data/TableFile.h"
#include "import/AircraftConfigReader.h"
#include "import/TextLines.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/WineRegistry.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quillby {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// One-row table whose DESCRIPTION holds `name`, so a read back shows which save left the file.
Table smallTable(const char* name) {
    Table t({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}});
    const RowIndex r = t.appendRow();
    t.setValue(r, 0, "LIRF");
    t.setValue(r, 1, name);
    return t;
}

// Leaves a Unix socket node at `path`: binding creates the node, and closing the descriptor does
// not remove it.
void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array, so the path and its terminating zero must fit before strcpy
    // copies it.
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// The readers of the program, each given the file to read.
struct Reader {
    const char* what;
    std::function<void(const fs::path&)> read;
};

// Order matters here, because the limit test below takes these readers by index.
const Reader kReaders[] = {
    {"table file", [](const fs::path& p) { readTableFile(p); }},
    {"text file", [](const fs::path& p) { TextLines::loadFromFile(p); }},
    {"settings file", [](const fs::path& p) { SettingsFile(p).readDefaultAirport(); }},
    {"aircraft.cfg",
     [](const fs::path& p) {
         const std::string folders[] = {"b737"};
         const HostPath paths{fs::path()};
         // The reader is given the folder three levels above the file (dir/fs) and the folder list
         // b737. GetAirline makes it read the file.
         AircraftConfigReader reader(p.parent_path().parent_path().parent_path().string(), folders,
                                     paths);
         reader.GetAirline("x");
     }},
};

// Where each reader finds its file in a folder.
fs::path placeFor(const Reader& reader, const TempDir& dir) {
    // The aircraft reader needs its file at fs/aircraft/b737/aircraft.cfg under the folder it is
    // given. Every other reader takes any name.
    if (std::string_view(reader.what) == "aircraft.cfg") {
        fs::create_directories(dir / "fs" / "aircraft" / "b737");
        return dir / "fs" / "aircraft" / "b737" / "aircraft.cfg";
    }
    return dir / "input";
}

// Opening a named pipe for reading blocks until a writer opens it, so a reader that opened it
// before checking its kind would hang this test. Each reader must throw the not-a-regular-file
// message instead.
TEST(FileKinds, EveryReaderRefusesANamedPipeAtOnceInsteadOfWaitingForAWriter) {
    for (const Reader& reader : kReaders) {
        TempDir dir;
        const fs::path path = placeFor(reader, dir);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        const std::string message = test::messageOf([&] { reader.read(path); });
        EXPECT_TRUE(message.starts_with("Cannot open file \"" + path.string() +
                                        "\". It is not a regular file."))
            << reader.what << ": " << message;
    }
}

// The registry of a Wine prefix reads as one without the simulator, as the window has it, and
// tells why for the command line.
TEST(FileKinds, ARegistryThatIsNoRegularFileOrTooLargeHasNoKeysAndSaysWhy) {
    TempDir dir;
    const fs::path pipe = dir / "system.reg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // load does not throw here: the registry comes back empty and problem() holds the message.
    const WineRegistry fromPipe = WineRegistry::load(pipe);
    EXPECT_FALSE(fromPipe.hasKey("Software"));
    EXPECT_EQ(fromPipe.problem(),
              "Cannot open file \"" + pipe.string() + "\". It is not a regular file.");

    const fs::path large = dir.write("large/system.reg", "WINE REGISTRY Version 2\n");
    // resize_file makes a sparse file one byte over the limit, and its content past the header
    // reads as zeros.
    fs::resize_file(large, kSettingsFileLimit + 1);
    EXPECT_EQ(WineRegistry::load(large).problem(),
              "'" + large.string() + "' is too large (over 64 MB)");
    EXPECT_EQ(WineRegistry::load(dir / "missing.reg").problem(), "") << "no prefix, no problem";
}

TEST(FileKinds, EveryReaderRefusesAFileOverItsLimitAtOnceNamingIt) {
    // The settings and aircraft readers stop at kSettingsFileLimit, and the table and text readers
    // at kTextFileLimit. The limit text also picks the size the file is grown to.
    const std::pair<const Reader&, const char*> cases[] = {
        {kReaders[0], "2048 MB"},
        {kReaders[1], "2048 MB"},
        {kReaders[2], "64 MB"},
        {kReaders[3], "64 MB"},
    };
    for (const auto& [reader, limit] : cases) {
        TempDir dir;
        const fs::path path = placeFor(reader, dir);
        // dir.write takes a name relative to the folder, so the aircraft file lands in the folders
        // placeFor made.
        dir.write(fs::relative(path, dir.path()).string(), "");
        // A sparse file: its size costs no disk.
        fs::resize_file(
            path, (std::string_view(limit) == "64 MB" ? kSettingsFileLimit : kTextFileLimit) + 1);
        const std::string message = test::messageOf([&] { reader.read(path); });
        EXPECT_TRUE(
            message.starts_with("'" + path.string() + "' is too large (over " + limit + ")"))
            << reader.what << ": " << message;
    }
}

TEST(FileKinds, AStreamIsReadUpToTheLimitOnly) {
    // /dev/zero never ends. As a FileOrStream it is opened and read until more than 1 MB has come,
    // and then the read throws.
    InputFile zeros("/dev/zero", kMegabyte, InputKind::FileOrStream);
    std::string buffer(1 << 16, '\0');
    EXPECT_EQ(test::messageOf([&] {
                  while (zeros.read(buffer.data(), buffer.size()) > 0) {
                  }
              }),
              "'/dev/zero' is too large (over 1 MB)");
    // With no kind given, the same device is refused at open because it is not a regular file.
    EXPECT_EQ(test::messageOf([] { InputFile("/dev/zero", kMegabyte); }),
              "Cannot open file \"/dev/zero\". It is not a regular file.");
}

// A save never replaces what is not a regular file: the node stays as it was.
TEST(FileKinds, ASaveOverAFolderAPipeOrASocketIsRefusedAndLeavesIt) {
    // make builds the node at the target, and stillThere checks it is still that kind of node.
    // reason is the message text after the file name.
    struct Case {
        const char* kind;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> stillThere;
        const char* reason;
    };
    // A folder is refused with the access message, while a pipe and a socket get the
    // not-a-regular-file one.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(p); }, "Access is denied."},
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const fs::path& p) { return fs::is_fifo(p); }, "It is not a regular file."},
        {"socket", makeSocket, [](const fs::path& p) { return fs::is_socket(p); },
         "It is not a regular file."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path target = dir / "flight.cds";
        c.make(target);
        EXPECT_EQ(test::messageOf([&] { writeTableFile(smallTable("new"), target); }),
                  "Cannot create file \"" + target.string() + "\". " + c.reason)
            << c.kind;
        EXPECT_TRUE(c.stillThere(target)) << c.kind;
        // The folder holds only the node, so the save left no temporary file behind.
        EXPECT_EQ(test::filesIn(dir.path()), std::vector<std::string>{"flight.cds"}) << c.kind;
    }
    // A link to such a node is followed, and refused the same way.
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe", dir / "flight.cds");
    // Only that some error is thrown is checked, not its text, and the pipe the link points to
    // must stay a pipe.
    EXPECT_NE(test::messageOf([&] { writeTableFile(smallTable("new"), dir / "flight.cds"); }),
              test::kNoError);
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

TEST(FileKinds, ASaveKeepsThePermissionsOfTheFileItReplacesAndRefusesAReadOnlyOne) {
    TempDir dir;
    const fs::path file = dir / "flight.cds";
    // Each mode is set on the written file, and the next save over it must keep that mode.
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0600), fs::perms(0664)}) {
        writeTableFile(smallTable("old"), file);
        fs::permissions(file, mode);
        writeTableFile(smallTable("new"), file);
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }

    // A read-only file is refused even though its folder can be written. The content from the last
    // save of the loop, 'new', and the mode 0444 both stay.
    fs::permissions(file, fs::perms(0444));
    EXPECT_EQ(test::messageOf([&] { writeTableFile(smallTable("newer"), file); }),
              "Cannot create file \"" + file.string() + "\". Access is denied.");
    EXPECT_EQ(readTableFile(file).text(0, 1), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
}

// Clearing the temporary files of killed saves removes only this table's, and only those of
// a writer that is gone.
TEST(FileKinds, ASaveClearsOnlyItsOwnStaleTemporaryFiles) {
    TempDir dir;
    const std::string live = std::to_string(::getpid());
    const char* const gone = "999999999"; // above any process id
    // A live save of "flight.cds.999999999"; its name begins with "flight.cds.".
    const std::string otherTables = ".flight.cds.999999999." + live + ".7.tmp";
    const std::string liveOwn = ".flight.cds." + live + ".8.tmp";
    const std::string staleOwn = std::string(".flight.cds.") + gone + ".9.tmp";
    for (const std::string& name : {otherTables, liveOwn, staleOwn}) {
        dir.write(name, "partial");
    }
    // Temporary files are named .<target>.<pid>.<n>.tmp. otherTables begins like a temporary of
    // flight.cds made by process 999999999, but it belongs to the live process's save of
    // flight.cds.999999999, so this save must keep it.
    writeTableFile(smallTable("new"), dir / "flight.cds");
    // Only staleOwn goes, because it is a temporary of flight.cds and its process id names no
    // running process. The live process's own file stays.
    std::vector<std::string> kept{otherTables, liveOwn, "flight.cds"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(test::filesIn(dir.path()), kept);
}

TEST(FileKinds, ATableWithTheLongestNameAFolderTakesIsSaved) {
    TempDir dir;
    // Each name is `length` characters including .cds. Up to 255, the test expects the save, its
    // read back and a second save over it to succeed, leaving one file.
    for (const std::size_t length : {200u, 233u, 255u}) {
        const std::string name = std::string(length - 4, 'f') + ".cds";
        writeTableFile(smallTable("long"), dir / name);
        EXPECT_EQ(readTableFile(dir / name).text(0, 1), "long") << length;
        writeTableFile(smallTable("again"), dir / name); // a stale temporary file would show
        EXPECT_EQ(test::filesIn(dir.path()).size(), 1u) << length;
        fs::remove(dir / name);
    }
}

} // namespace
} // namespace quillby
