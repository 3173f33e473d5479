#pragma once

#include "platform/Error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillby {

class BackgroundWrites;

// A file's name as a message quotes it: "NAME".
inline std::string quotedPath(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// The text Windows gives for a failed file operation, for the errors users meet ("The system
// cannot find the file specified."); the system's own text for the rest.
std::string systemErrorText(int error);

// The most a reader takes from one file, far above any real file of its kind: an endless input
// (a device, a pipe that never ends) stops there with a message instead of filling the memory.
constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
constexpr std::uint64_t kTextFileLimit = 2048 * kMegabyte;   // FlightPlans.TXT, Aircraft.TXT
constexpr std::uint64_t kTableFileLimit = 2048 * kMegabyte;  // table files
constexpr std::uint64_t kSettingsFileLimit = 64 * kMegabyte; // aircraft.cfg, system.reg, tavro.ini

// The reason given for a path that names a folder's other kinds of nodes: a device, a named
// pipe, a socket.
inline constexpr const char* kNotARegularFile = "It is not a regular file.";

// The error of a file that could not be opened at all (missing, no permission, a folder): the
// profile functions read such a file as empty, so some readers tell it from other errors.
class CannotOpenFile : public Error {
public:
    CannotOpenFile(const std::string& message, int error) : Error(message), m_error(error) {}
    // The system's error number (ENOENT for a file that is not there).
    int error() const { return m_error; }

private:
    int m_error;
};

// "'NAME' is too large (over N MB)": a file over its reader's limit.
Error fileTooLarge(const std::filesystem::path& path, std::uint64_t limit);
// The error of a reader that ran out of memory on a file: it names the file.
Error notEnoughMemoryFor(const std::filesystem::path& path);

// What a reader accepts: a regular file, or also a stream (a named pipe, standard input) for the
// readers that can read one from start to end.
enum class InputKind { RegularFile, FileOrStream };

// The whole content of a file; an Error "Cannot open file "NAME". REASON" when it cannot be
// read, and "'NAME' is too large (over N MB)" when it holds more than `limit` bytes. Messages
// name the file as the caller gave it.
std::string readWholeFile(const std::filesystem::path& path, std::uint64_t limit);

// A file open for reading, read piece by piece by its user. Opening never waits: a named pipe
// without a writer or a device is refused at once unless a stream is accepted.
class InputFile {
public:
    // A CannotOpenFile "Cannot open file "NAME". REASON" when it cannot be opened, an Error of
    // the same form when it is not a regular file (and no stream is accepted), and a
    // fileTooLarge error when a regular file is over `limit`.
    InputFile(const std::filesystem::path& path, std::uint64_t limit,
              InputKind kind = InputKind::RegularFile);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size of a regular file; 0 for a stream, whose size is known only at its end.
    std::uint64_t size() const { return m_size; }
    bool isStream() const { return m_stream; }
    // Reads up to `count` bytes; 0 at the end of the file. A fileTooLarge error once more than
    // the limit was read (a file that grows, a stream).
    std::size_t read(char* buffer, std::size_t count);

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_limit = 0;
    std::uint64_t m_read = 0;
    bool m_stream = false;
};

// True when both paths name one existing file: the same device and node, whatever the case of
// the names or the links on the way.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Before a command reads `input` to write `output`: an Error "Cannot write file "OUTPUT". It is
// the input file "INPUT"." when writing would replace the input (the output's name found
// whatever its case, as a table's is).
void refuseOutputOverInput(const std::filesystem::path& output, const std::filesystem::path& input);
// The same for every input of a command: every command that writes a file asks this before it
// reads, with all it will read, so that none can replace one of them.
void refuseOutputOverInputs(const std::filesystem::path& output,
                            std::span<const std::filesystem::path> inputs);

// The path of an existing file whose name equals the last part of `path` without regard to
// case ("flight.cds" finds "Flight.cds"), as Windows would open it; `path` itself when it exists
// as written or when nothing matches.
std::filesystem::path findFileIgnoringCase(const std::filesystem::path& path);

// Writes a file whole or not at all: the bytes go to a temporary file in the target's folder,
// which replaces the target only when everything was written and flushed to disk. Until then,
// and whenever a write fails or the process dies, the earlier file stays as it was. Only a
// regular file is replaced: a folder, a device, a pipe or a socket of the target's name is an
// error and stays. The new file keeps the permission bits of the one it replaces; a read-only
// target is refused ("Access is denied."), as Windows refuses it.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    // Writes over bytes written before, `offset` bytes from the start: a count in a header that
    // is known only once the rest is written. Nothing is written after it but the commit.
    void overwrite(std::uint64_t offset, std::string_view bytes);
    // Puts the new file in place of the target.
    void commit();

private:
    void flushBuffer();
    void writeInBackground();
    [[noreturn]] void fail(const char* action, int error);

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::string m_buffer;
    int m_fd = -1;
    bool m_committed = false;
    // The full blocks of a large file are written on a thread of its own (see BackgroundWrites).
    std::unique_ptr<BackgroundWrites> m_writes;
    bool m_writesHere = false; // no thread could be started for them
};

// For tests: the next atomic writes fail at `step` with the system error `error` (ENOSPC for a
// full disk, EACCES for a read-only folder), as the system would make them fail; nothing to stop.
enum class WriteStep { Create, Write, Sync, Replace };
struct InjectedWriteFailure {
    WriteStep step;
    int error;
};
void injectWriteFailure(std::optional<InjectedWriteFailure> failure);
// For tests: the next files opened for reading fail with the system error `error` (EACCES for a
// file the user may not read, which root and Windows cannot make with permission bits).
void injectOpenFailure(std::optional<int> error);
// For tests: waits until every file that an atomic write replaced is let go (a large one is
// closed on a thread of its own after the rename).
void waitUntilReplacedFilesAreLetGo();

// Writes `bytes` through an AtomicFile.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace quillby
