// The half of FileIo.h that is the same on every system; the calls of the system are in
// FileIoPosix.cpp and FileIoWindows.cpp (see FileIoSystem.h).
#include "platform/FileIo.h"

#include "platform/BackgroundWrites.h"
#include "platform/Error.h"
#include "platform/FileIoSystem.h"
#include "platform/LargeBuffers.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <system_error>

namespace quillby {

namespace {

constexpr std::size_t kWriteChunk = 1 << 20;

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

// Temporary files of earlier writes whose process died before it could remove them ("kill -9",
// a power cut): the next write of the same file clears them away.
void removeStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = temporaryPrefixFor(target);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const long pid = writerOfTemporary(std::string_view(name).substr(prefix.size()));
        if (pid > 0 && fileio::writerIsGone(static_cast<unsigned long>(pid))) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

} // namespace

namespace fileio {

std::string fileMessage(std::string_view action, const std::filesystem::path& path,
                        std::string_view reason) {
    std::string message = "Cannot ";
    message += action;
    message += " file ";
    message += quotedPath(path);
    message += ". ";
    message += reason;
    return message;
}

std::optional<int> injectedOpenFailure() {
    return g_injectedOpenFailure;
}

std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const unsigned n = seed + counter.fetch_add(1);
    return target.parent_path() / (temporaryPrefixFor(target) + std::to_string(currentProcessId()) +
                                   "." + std::to_string(n) + ".tmp");
}

} // namespace fileio

void injectWriteFailure(std::optional<InjectedWriteFailure> failure) {
    g_injectedFailure = failure;
}

void injectOpenFailure(std::optional<int> error) {
    g_injectedOpenFailure = error;
}

// The errors tests inject are the C runtime's numbers; on Windows they read as the Windows errors
// the system gives for the same cause.
std::string systemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return fileio::kFileNotFoundText;
    case ENOTDIR:
        return fileio::kPathNotFoundText;
    case EACCES:
    case EPERM:
    case EISDIR:
        return fileio::kAccessDeniedText;
    case ENOSPC:
#ifdef EDQUOT // a user's disk quota, where the system has them
    case EDQUOT:
#endif
        return fileio::kDiskFullText;
    case EFBIG:
        return fileio::kFileTooLargeText;
    case EROFS:
        return fileio::kWriteProtectedText;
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
        std::string bytes;
        bytes.reserve(file.size() + 1);
        prepareLargeBuffer(bytes.data(), bytes.capacity());
        bytes.resize(file.size() + 1);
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

InputFile::~InputFile() {
    fileio::closeFile(m_fd);
}

std::size_t InputFile::read(char* buffer, std::size_t count) {
    const std::size_t n = fileio::readSome(m_fd, buffer, count, m_path);
    m_read += n;
    if (m_read > m_limit) {
        throw fileTooLarge(m_path, m_limit);
    }
    return n;
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::filesystem::path& input) {
    refuseOutputOverInputs(output, std::span(&input, 1));
}

void refuseOutputOverInputs(const std::filesystem::path& output,
                            std::span<const std::filesystem::path> inputs) {
    const std::filesystem::path found = findFileIgnoringCase(output);
    for (const std::filesystem::path& input : inputs) {
        if (isSameFile(found, input)) {
            throw Error("Cannot write file " + quotedPath(output) + ". It is the input file " +
                        quotedPath(input) + ".");
        }
    }
}

AtomicFile::AtomicFile(std::filesystem::path target)
    : m_target(fileio::fileToReplace(std::move(target))) {
    int injected = 0;
    if (failsByInjection(WriteStep::Create, injected)) {
        fail("create", injected);
    }
    const std::optional<unsigned> permissions = fileio::checkReplaceable(m_target);
    removeStaleTemporaries(m_target);
    m_fd = fileio::createTemporary(m_target, m_temporary, permissions);
    m_buffer.reserve(kWriteChunk);
}

AtomicFile::~AtomicFile() {
    m_writes.reset(); // the block being written, before the file closes
    if (m_fd >= 0) {
        fileio::closeFile(m_fd);
    }
    if (!m_committed) {
        fileio::removeFile(m_temporary);
    }
}

void AtomicFile::fail(const char* action, int error) {
    throw Error(fileio::fileMessage(action, m_target, systemErrorText(error)));
}

void AtomicFile::flushBuffer() {
    if (int injected = 0; !m_buffer.empty() && failsByInjection(WriteStep::Write, injected)) {
        fail("write", injected);
    }
    fileio::writeAll(m_fd, m_buffer.data(), m_buffer.size(), m_target);
    m_buffer.clear();
}

// A full block: the file is large, and its blocks are written while the next ones are made.
void AtomicFile::writeInBackground() {
    if (m_buffer.empty()) {
        return;
    }
    if (!m_writes && !m_writesHere) {
        try {
            m_writes = std::make_unique<BackgroundWrites>([this](std::string_view block) {
                if (int injected = 0; failsByInjection(WriteStep::Write, injected)) {
                    fail("write", injected);
                }
                fileio::writeAll(m_fd, block.data(), block.size(), m_target);
                fileio::startWriteback(m_fd);
            });
        } catch (const std::system_error&) {
            m_writesHere = true; // no thread to be had: the blocks are written as they come
        }
    }
    if (m_writesHere) {
        flushBuffer();
        return;
    }
    m_writes->hand(m_buffer);
}

void AtomicFile::write(std::string_view bytes) {
    if (m_buffer.size() + bytes.size() > kWriteChunk) {
        writeInBackground();
    }
    if (bytes.size() >= kWriteChunk) {
        m_buffer.assign(bytes);
        writeInBackground();
        return;
    }
    m_buffer.append(bytes);
}

void AtomicFile::overwrite(std::uint64_t offset, std::string_view bytes) {
    if (m_writes) {
        m_writes->wait();
    }
    flushBuffer();
    fileio::writeAllAt(m_fd, offset, bytes.data(), bytes.size(), m_target);
}

void AtomicFile::commit() {
    if (m_writes) {
        m_writes->wait();
    }
    flushBuffer();
    if (int injected = 0; failsByInjection(WriteStep::Sync, injected)) {
        fail("write", injected);
    }
    fileio::syncFile(m_fd, m_target);
    const int fd = m_fd;
    m_fd = -1;
    if (const int error = fileio::closeFile(fd); error != 0) {
        fail("write", error);
    }
    if (int injected = 0; failsByInjection(WriteStep::Replace, injected)) {
        fail("replace", injected);
    }
    fileio::replaceFile(m_temporary, m_target);
    m_committed = true;
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

} // namespace quillby
