// The POSIX half of FileIo.h: files are read and replaced through the POSIX calls (open, read,
// write, fsync, rename and an fsync of the folder), and their errors are the C library's numbers.
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/FileIoSystem.h"
#include "platform/HostPath.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace quillby {

InputFile::InputFile(const std::filesystem::path& path, std::uint64_t limit, InputKind kind)
    : m_path(path), m_limit(limit) {
    // Opening a named pipe waits for its writer, unless it is opened without waiting: a pipe is
    // waited for only where a stream is wanted.
    struct stat info {};
    const bool waitForWriter = kind == InputKind::FileOrStream &&
                               ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (waitForWriter ? 0 : O_NONBLOCK));
    int error = errno;
    if (const std::optional<int> injected = fileio::injectedOpenFailure(); m_fd >= 0 && injected) {
        ::close(m_fd);
        m_fd = -1;
        error = *injected;
    }
    if (m_fd < 0) {
        throw CannotOpenFile(fileio::fileMessage("open", path, systemErrorText(error)), error);
    }
    const auto refuse = [this, &path](const std::string& reason) {
        ::close(m_fd);
        throw Error(fileio::fileMessage("open", path, reason));
    };
    if (::fstat(m_fd, &info) != 0) {
        refuse(systemErrorText(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(m_fd);
        throw CannotOpenFile(fileio::fileMessage("open", path, systemErrorText(EISDIR)), EISDIR);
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
    // Reads wait for data as usual.
    if (const int flags = ::fcntl(m_fd, F_GETFL); flags >= 0 && (flags & O_NONBLOCK) != 0) {
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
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

namespace fileio {

unsigned long currentProcessId() {
    return static_cast<unsigned long>(::getpid());
}

bool writerIsGone(unsigned long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::size_t readSome(int fd, char* buffer, std::size_t count, const std::filesystem::path& path) {
    while (true) {
        const ssize_t n = ::read(fd, buffer, count);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            throw Error(fileMessage("read", path, systemErrorText(errno)));
        }
    }
}

int closeFile(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

void removeFile(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

std::filesystem::path fileToReplace(std::filesystem::path target) {
    // Replace what a link points to, not the link.
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        auto resolved = std::filesystem::weakly_canonical(target, error);
        if (!error) {
            return resolved;
        }
    }
    return target;
}

std::optional<unsigned> checkReplaceable(const std::filesystem::path& target) {
    // Only a regular file is replaced; a read-only one is kept, as Windows keeps it.
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0)) {
        throw Error(fileMessage("create", target, systemErrorText(EACCES)));
    }
    if (!S_ISREG(info.st_mode)) {
        throw Error(fileMessage("create", target, kNotARegularFile));
    }
    return info.st_mode & 07777;
}

int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary,
                    std::optional<unsigned> permissions) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryNameFor(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        throw Error(fileMessage("create", target, systemErrorText(errno)));
    }
    if (permissions) {
        ::fchmod(fd, static_cast<mode_t>(*permissions));
    }
    return fd;
}

void writeAll(int fd, const char* bytes, std::size_t count, const std::filesystem::path& target) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error(fileMessage("write", target, systemErrorText(errno)));
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

void writeAllAt(int fd, std::uint64_t offset, const char* bytes, std::size_t count,
                const std::filesystem::path& target) {
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error(fileMessage("write", target, systemErrorText(errno)));
        }
        bytes += n;
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::size_t>(n);
    }
}

void syncFile(int fd, const std::filesystem::path& target) {
    if (::fsync(fd) != 0) {
        throw Error(fileMessage("write", target, systemErrorText(errno)));
    }
}

void startWriteback([[maybe_unused]] int fd) {
#if defined(__linux__)
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); // a hint: its failure changes nothing
#endif
}

namespace {

// The system frees a replaced file's pages and disk blocks when its last reference goes: for a
// table of tens of megabytes that takes tens of milliseconds (a third of saving it), which the
// save need not wait for. A large file about to be replaced is held open across the rename and
// let go on a thread of its own; a small one, or one that cannot be opened, goes in the rename.
constexpr off_t kLargeReplacedFile = off_t{1} << 20;

int holdLargeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || info.st_size < kLargeReplacedFile)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// How many replaced files their threads still hold, so that a test can wait until all are let go.
// Never destroyed: a thread may still be closing its file while the process exits.
struct FilesBeingLetGo {
    std::mutex mutex;
    std::condition_variable allLetGo;
    int count = 0;
};

FilesBeingLetGo& filesBeingLetGo() {
    static FilesBeingLetGo* const files = new FilesBeingLetGo;
    return *files;
}

void letGoInBackground(int fd) {
    if (fd < 0) {
        return;
    }
    FilesBeingLetGo& files = filesBeingLetGo();
    {
        const std::lock_guard lock(files.mutex);
        ++files.count;
    }
    const auto letGo = [&files, fd] {
        ::close(fd);
        const std::lock_guard lock(files.mutex);
        if (--files.count == 0) {
            files.allLetGo.notify_all();
        }
    };
    try {
        std::thread(letGo).detach();
    } catch (const std::system_error&) {
        letGo(); // no thread to be had: let go here
    }
}

} // namespace

void replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    int replaced = holdLargeFile(target);
    bool renamed = ::rename(temporary.c_str(), target.c_str()) == 0;
    int error = errno;
    if (!renamed && replaced >= 0) {
        // Some file systems, such as a Windows share, refuse to replace a file that is open.
        ::close(replaced);
        replaced = -1;
        renamed = ::rename(temporary.c_str(), target.c_str()) == 0;
        error = errno;
    }
    if (!renamed) {
        throw Error(fileMessage("replace", target, systemErrorText(error)));
    }
    // Make the rename itself durable.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    letGoInBackground(replaced);
}

} // namespace fileio

void waitUntilReplacedFilesAreLetGo() {
    fileio::FilesBeingLetGo& files = fileio::filesBeingLetGo();
    std::unique_lock lock(files.mutex);
    files.allLetGo.wait(lock, [&files] { return files.count == 0; });
}

} // namespace quillby
