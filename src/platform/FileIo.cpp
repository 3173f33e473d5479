#include "platform/FileIo.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace quillby {

namespace {

constexpr std::size_t kWriteChunk = 1 << 20;

#ifdef _WIN32
int syncFile(int fd) {
    return _commit(fd);
}
#else
int syncFile(int fd) {
    return ::fsync(fd);
}
#endif

// The start of the temporary names of a target: "." and the target's name, cut so that the
// whole temporary name stays within the 255 bytes a file name may have, and ".".
std::string temporaryPrefixFor(const std::filesystem::path& target) {
    constexpr std::size_t kLongestKeptName = 200; // leaves room for two numbers and ".tmp"
    std::string name = target.filename().string();
    if (name.size() > kLongestKeptName) {
        std::size_t cut = kLongestKeptName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut; // not inside a UTF-8 sequence
        }
        name.resize(cut);
    }
    return "." + name + ".";
}

// A name no other writer picks: the target's name, the process id and a random number.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const unsigned n = seed + counter.fetch_add(1);
    return target.parent_path() / (temporaryPrefixFor(target) + std::to_string(::getpid()) + "." +
                                   std::to_string(n) + ".tmp");
}

// The writer's process id in `rest`, the part of a temporary name after its prefix, when `rest`
// is exactly "PID.NUMBER.tmp"; 0 when it is not (another table's temporary file, whose name
// begins with this table's name: "flight.cds.2024").
long writerOfTemporary(std::string_view rest) {
    const auto digits = [&rest] {
        std::size_t n = 0;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
            ++n;
        }
        return n;
    };
    const std::size_t pidDigits = digits();
    if (pidDigits == 0 || pidDigits > 9 || rest.substr(pidDigits, 1) != ".") {
        return 0;
    }
    const long pid = std::strtol(std::string(rest.substr(0, pidDigits)).c_str(), nullptr, 10);
    rest.remove_prefix(pidDigits + 1);
    const std::size_t numberDigits = digits();
    return numberDigits > 0 && rest.substr(numberDigits) == ".tmp" ? pid : 0;
}

std::optional<InjectedWriteFailure> g_injectedFailure;
std::optional<int> g_injectedOpenFailure;

// True, with `error` set, when a test has made this step fail.
bool failsByInjection(WriteStep step, int& error) {
    if (g_injectedFailure && g_injectedFailure->step == step) {
        error = g_injectedFailure->error;
        return true;
    }
    return false;
}

// Temporary files of earlier writes whose process died before it could remove them ("kill -9",
// a power cut): the next write of the same file clears them away.
void removeStaleTemporaries(const std::filesystem::path& target) {
#ifdef _WIN32
    static_cast<void>(target);
#else
    const std::string prefix = temporaryPrefixFor(target);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const long pid = writerOfTemporary(std::string_view(name).substr(prefix.size()));
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
        }
    }
#endif
}

} // namespace

void injectWriteFailure(std::optional<InjectedWriteFailure> failure) {
    g_injectedFailure = failure;
}

void injectOpenFailure(std::optional<int> error) {
    g_injectedOpenFailure = error;
}

std::string systemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "The system cannot find the file specified.";
    case ENOTDIR:
        return "The system cannot find the path specified.";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "Access is denied.";
    case ENOSPC:
    case EDQUOT:
        return "There is not enough space on the disk.";
    case EFBIG:
        return "The file size exceeds the limit allowed and cannot be saved.";
    case EROFS:
        return "The media is write protected.";
    default:
        return std::strerror(error);
    }
}

Error fileTooLarge(const std::filesystem::path& path, std::uint64_t limit) {
    return Error("'" + path.string() + "' is too large (over " + std::to_string(limit / kMegabyte) +
                 " MB)");
}

Error notEnoughMemoryFor(const std::filesystem::path& path) {
    return Error("'" + path.string() + "' is too large: there is not enough memory to read it");
}

std::string readWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
    InputFile file(path, limit);
    try {
        // Read straight into a buffer of the file's size and one byte more, where the end of the
        // file is found without a second buffer; a file that grows meanwhile is read on.
        std::string bytes(file.size() + 1, '\0');
        std::size_t filled = 0;
        while (true) {
            if (filled == bytes.size()) {
                bytes.resize(bytes.size() + (1 << 16));
            }
            const std::size_t n = file.read(bytes.data() + filled, bytes.size() - filled);
            if (n == 0) {
                break;
            }
            filled += n;
        }
        bytes.resize(filled);
        return bytes;
    } catch (const std::bad_alloc&) {
        throw notEnoughMemoryFor(path);
    }
}

InputFile::InputFile(const std::filesystem::path& path, std::uint64_t limit, InputKind kind)
    : m_path(path), m_limit(limit) {
    // Opening a named pipe waits for its writer, unless it is opened without waiting: a pipe is
    // waited for only where a stream is wanted.
    struct stat info {};
#ifdef _WIN32
    m_fd = ::_wopen(path.c_str(), O_RDONLY | O_BINARY);
#else
    const bool waitForWriter = kind == InputKind::FileOrStream &&
                               ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (waitForWriter ? 0 : O_NONBLOCK));
#endif
    int error = errno;
    if (m_fd >= 0 && g_injectedOpenFailure) {
        ::close(m_fd);
        m_fd = -1;
        error = *g_injectedOpenFailure;
    }
    if (m_fd < 0) {
        throw CannotOpenFile("Cannot open file " + quotedPath(path) + ". " + systemErrorText(error),
                             error);
    }
    const auto refuse = [this, &path](const std::string& reason) {
        ::close(m_fd);
        throw Error("Cannot open file " + quotedPath(path) + ". " + reason);
    };
    if (::fstat(m_fd, &info) != 0) {
        refuse(systemErrorText(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(m_fd);
        throw CannotOpenFile(
            "Cannot open file " + quotedPath(path) + ". " + systemErrorText(EISDIR), EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        if (kind != InputKind::FileOrStream) {
            refuse(kNotARegularFile);
        }
        m_stream = true;
    } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
        ::close(m_fd);
        throw fileTooLarge(path, limit);
    } else {
        m_size = static_cast<std::uint64_t>(info.st_size);
    }
#ifndef _WIN32
    // Reads wait for data as usual.
    if (const int flags = ::fcntl(m_fd, F_GETFL); flags >= 0 && (flags & O_NONBLOCK) != 0) {
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    }
#endif
}

InputFile::~InputFile() {
    ::close(m_fd);
}

std::size_t InputFile::read(char* buffer, std::size_t count) {
    while (true) {
        const ssize_t n = ::read(m_fd, buffer, count);
        if (n >= 0) {
            m_read += static_cast<std::uint64_t>(n);
            if (m_read > m_limit) {
                throw fileTooLarge(m_path, m_limit);
            }
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            throw Error("Cannot read file " + quotedPath(m_path) + ". " + systemErrorText(errno));
        }
    }
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::filesystem::path& input) {
    if (isSameFile(findFileIgnoringCase(output), input)) {
        throw Error("Cannot write file " + quotedPath(output) + ". It is the input file " +
                    quotedPath(input) + ".");
    }
}

std::filesystem::path findFileIgnoringCase(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        return path;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const auto found = findNameIgnoringCase(folder, path.filename().string());
    if (!found) {
        return path;
    }
    return path.has_parent_path() ? folder / *found : std::filesystem::path(*found);
}

AtomicFile::AtomicFile(std::filesystem::path target) : m_target(std::move(target)) {
    // Replace what a link points to, not the link.
    std::error_code error;
    if (std::filesystem::is_symlink(m_target, error)) {
        const auto resolved = std::filesystem::weakly_canonical(m_target, error);
        if (!error) {
            m_target = resolved;
        }
    }
    int injected = 0;
    if (failsByInjection(WriteStep::Create, injected)) {
        throw Error("Cannot create file " + quotedPath(m_target) + ". " +
                    systemErrorText(injected));
    }
    // Only a regular file is replaced; a read-only one is kept, as Windows keeps it.
    std::optional<mode_t> keptMode;
    if (struct stat info{}; ::stat(m_target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0)) {
            throw Error("Cannot create file " + quotedPath(m_target) + ". " +
                        systemErrorText(EACCES));
        }
        if (!S_ISREG(info.st_mode)) {
            throw Error("Cannot create file " + quotedPath(m_target) + ". " + kNotARegularFile);
        }
        keptMode = info.st_mode & 07777;
    }
    removeStaleTemporaries(m_target);
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = temporaryNameFor(m_target);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0666);
        if (m_fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (m_fd < 0) {
        throw Error("Cannot create file " + quotedPath(m_target) + ". " + systemErrorText(errno));
    }
#ifndef _WIN32
    if (keptMode) {
        ::fchmod(m_fd, *keptMode);
    }
#endif
    m_buffer.reserve(kWriteChunk);
}

AtomicFile::~AtomicFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (!m_committed) {
        ::unlink(m_temporary.c_str());
    }
}

void AtomicFile::fail(const char* action, int error) {
    throw Error(std::string("Cannot ") + action + " file " + quotedPath(m_target) + ". " +
                systemErrorText(error));
}

void AtomicFile::flushBuffer() {
    const char* p = m_buffer.data();
    std::size_t left = m_buffer.size();
    if (int injected = 0; left > 0 && failsByInjection(WriteStep::Write, injected)) {
        fail("write", injected);
    }
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    m_buffer.clear();
}

void AtomicFile::write(std::string_view bytes) {
    if (m_buffer.size() + bytes.size() > kWriteChunk) {
        flushBuffer();
    }
    if (bytes.size() >= kWriteChunk) {
        m_buffer.assign(bytes);
        flushBuffer();
        return;
    }
    m_buffer.append(bytes);
}

void AtomicFile::commit() {
    flushBuffer();
    if (int injected = 0; failsByInjection(WriteStep::Sync, injected)) {
        fail("write", injected);
    }
    if (syncFile(m_fd) != 0) {
        fail("write", errno);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail("write", errno);
    }
#ifdef _WIN32
    if (!MoveFileExW(m_temporary.c_str(), m_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail("replace", EACCES);
    }
#else
    if (int injected = 0; failsByInjection(WriteStep::Replace, injected)) {
        fail("replace", injected);
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        fail("replace", errno);
    }
    // Make the rename itself durable.
    const std::filesystem::path folder = m_target.has_parent_path() ? m_target.parent_path() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    m_committed = true;
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

} // namespace quillby
