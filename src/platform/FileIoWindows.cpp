// The Windows half of FileIo.h: files are read and replaced through the Windows calls
// (CreateFile, ReadFile, WriteFile, FlushFileBuffers, MoveFileEx with write-through), and their
// failures are worded with Windows' own texts.
#include "platform/Error.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <random>
#include <windows.h>

namespace quillby {

namespace {

constexpr std::size_t kWriteChunk = 1 << 20;
// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t kLargestTransfer = 1u << 30;

// The texts of the errors users meet are Windows' own; they are spelled out here rather than
// asked of FormatMessage, whose texts differ between Windows versions, languages and Wine.
std::string windowsErrorText(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return "The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.";
    case ERROR_SHARING_VIOLATION:
        return "The process cannot access the file because it is being used by another process.";
    case ERROR_LOCK_VIOLATION:
        return "The process cannot access the file because another process has locked a portion "
               "of the file.";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return "There is not enough space on the disk.";
    case ERROR_WRITE_PROTECT:
        return "The media is write protected.";
    case ERROR_FILE_TOO_LARGE:
        return "The file size exceeds the limit allowed and cannot be saved.";
    default:
        break;
    }
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? std::string(buffer, length) : std::string();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? "Error " + std::to_string(error) + "." : text;
}

// The C runtime's number for a Windows error, which callers test (ENOENT for a missing file).
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    default:
        return EIO;
    }
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The C runtime's descriptor of a Windows handle, the form in which FileIo.h keeps an open file.
int descriptorOf(HANDLE handle) {
    return _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
}

// A name no other writer picks: the target's name, the process id and a random number.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const unsigned n = seed + counter.fetch_add(1);
    return target.parent_path() /
           ("." + target.filename().string() + "." + std::to_string(GetCurrentProcessId()) + "." +
            std::to_string(n) + ".tmp");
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

bool processIsGone(DWORD pid) {
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) {
        return GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// Temporary files of earlier writes whose process died before it could remove them: the next
// write of the same file clears them away.
void removeStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0) {
            continue;
        }
        const unsigned long pid = std::strtoul(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && pid != GetCurrentProcessId() && processIsGone(static_cast<DWORD>(pid))) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

} // namespace

void injectWriteFailure(std::optional<InjectedWriteFailure> failure) {
    g_injectedFailure = failure;
}

void injectOpenFailure(std::optional<int> error) {
    g_injectedOpenFailure = error;
}

// The errors tests inject are the C runtime's numbers; they read as the Windows errors the
// system gives for the same cause.
std::string systemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return windowsErrorText(ERROR_FILE_NOT_FOUND);
    case ENOTDIR:
        return windowsErrorText(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EISDIR:
        return windowsErrorText(ERROR_ACCESS_DENIED);
    case ENOSPC:
        return windowsErrorText(ERROR_DISK_FULL);
    case EFBIG:
        return windowsErrorText(ERROR_FILE_TOO_LARGE);
    case EROFS:
        return windowsErrorText(ERROR_WRITE_PROTECT);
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
    // A folder cannot be opened this way: Windows answers "Access is denied.", as for a file
    // the user may not read.
    const HANDLE handle = CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw CannotOpenFile("Cannot open file " + quotedPath(path) + ". " +
                                 windowsErrorText(error),
                             errnoOf(error));
    }
    if (g_injectedOpenFailure) {
        CloseHandle(handle);
        throw CannotOpenFile("Cannot open file " + quotedPath(path) + ". " +
                                 systemErrorText(*g_injectedOpenFailure),
                             *g_injectedOpenFailure);
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        if (kind != InputKind::FileOrStream) {
            CloseHandle(handle);
            throw Error("Cannot open file " + quotedPath(path) + ". " + kNotARegularFile);
        }
        m_stream = true;
    } else if (LARGE_INTEGER size{}; GetFileSizeEx(handle, &size) && size.QuadPart > 0) {
        m_size = static_cast<std::uint64_t>(size.QuadPart);
        if (m_size > limit) {
            CloseHandle(handle);
            throw fileTooLarge(path, limit);
        }
    }
    m_fd = descriptorOf(handle);
    if (m_fd < 0) {
        CloseHandle(handle);
        throw Error("Cannot open file " + quotedPath(path) + ". " + systemErrorText(errno));
    }
}

InputFile::~InputFile() {
    _close(m_fd);
}

std::size_t InputFile::read(char* buffer, std::size_t count) {
    DWORD n = 0;
    if (!ReadFile(handleOf(m_fd), buffer, static_cast<DWORD>(std::min(count, kLargestTransfer)), &n,
                  nullptr)) {
        throw Error("Cannot read file " + quotedPath(m_path) + ". " +
                    windowsErrorText(GetLastError()));
    }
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
    if (isSameFile(findFileIgnoringCase(output), input)) {
        throw Error("Cannot write file " + quotedPath(output) + ". It is the input file " +
                    quotedPath(input) + ".");
    }
}

std::filesystem::path findFileIgnoringCase(const std::filesystem::path& path) {
    // Windows opens a file whatever the case of its name; the search gives the name as it is on
    // disk, which messages show and a replacement keeps.
    const std::wstring name = path.filename().wstring();
    if (name.empty() || name.find_first_of(L"*?") != std::wstring::npos) {
        return path;
    }
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return path;
    }
    FindClose(search);
    return path.has_parent_path() ? path.parent_path() / found.cFileName
                                  : std::filesystem::path(found.cFileName);
}

AtomicFile::AtomicFile(std::filesystem::path target) : m_target(std::move(target)) {
    int injected = 0;
    if (failsByInjection(WriteStep::Create, injected)) {
        throw Error("Cannot create file " + quotedPath(m_target) + ". " +
                    systemErrorText(injected));
    }
    removeStaleTemporaries(m_target);
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = temporaryNameFor(m_target);
        const HANDLE handle = CreateFileW(m_temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                break;
            }
            continue;
        }
        m_fd = descriptorOf(handle);
        if (m_fd < 0) {
            CloseHandle(handle);
            DeleteFileW(m_temporary.c_str());
            throw Error("Cannot create file " + quotedPath(m_target) + ". " +
                        systemErrorText(errno));
        }
    }
    if (m_fd < 0) {
        throw Error("Cannot create file " + quotedPath(m_target) + ". " + windowsErrorText(error));
    }
    m_buffer.reserve(kWriteChunk);
}

AtomicFile::~AtomicFile() {
    if (m_fd >= 0) {
        _close(m_fd);
    }
    if (!m_committed) {
        DeleteFileW(m_temporary.c_str());
    }
}

void AtomicFile::fail(const char* action, int error) {
    throw Error(std::string("Cannot ") + action + " file " + quotedPath(m_target) + ". " +
                systemErrorText(error));
}

namespace {

[[noreturn]] void failWithWindowsError(const char* action, const std::filesystem::path& target,
                                       DWORD error) {
    throw Error(std::string("Cannot ") + action + " file " + quotedPath(target) + ". " +
                windowsErrorText(error));
}

} // namespace

void AtomicFile::flushBuffer() {
    const char* p = m_buffer.data();
    std::size_t left = m_buffer.size();
    if (int injected = 0; left > 0 && failsByInjection(WriteStep::Write, injected)) {
        fail("write", injected);
    }
    while (left > 0) {
        DWORD n = 0;
        if (!WriteFile(handleOf(m_fd), p, static_cast<DWORD>(std::min(left, kLargestTransfer)), &n,
                       nullptr)) {
            failWithWindowsError("write", m_target, GetLastError());
        }
        p += n;
        left -= n;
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
    if (!FlushFileBuffers(handleOf(m_fd))) {
        failWithWindowsError("write", m_target, GetLastError());
    }
    const int fd = m_fd;
    m_fd = -1;
    if (_close(fd) != 0) {
        fail("write", errno);
    }
    if (int injected = 0; failsByInjection(WriteStep::Replace, injected)) {
        fail("replace", injected);
    }
    // Write-through: the call returns once the new name is on the disk.
    if (!MoveFileExW(m_temporary.c_str(), m_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failWithWindowsError("replace", m_target, GetLastError());
    }
    m_committed = true;
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

} // namespace quillby
