// The Windows half of FileIo.h: files are read and replaced through the Windows calls
// (CreateFile, ReadFile, WriteFile, FlushFileBuffers, MoveFileEx with write-through), and their
// failures are worded with Windows' own texts.
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/FileIoSystem.h"

#include <algorithm>
#include <cerrno>
#include <io.h>
#include <windows.h>

namespace quillby {

namespace {

// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t kLargestTransfer = 1u << 30;

// The texts of the errors users meet are spelled out rather than asked of FormatMessage, whose
// texts differ between Windows versions, languages and Wine.
std::string windowsErrorText(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return fileio::kFileNotFoundText;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return fileio::kPathNotFoundText;
    case ERROR_ACCESS_DENIED:
        return fileio::kAccessDeniedText;
    case ERROR_SHARING_VIOLATION:
        return "The process cannot access the file because it is being used by another process.";
    case ERROR_LOCK_VIOLATION:
        return "The process cannot access the file because another process has locked a portion "
               "of the file.";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return fileio::kDiskFullText;
    case ERROR_WRITE_PROTECT:
        return fileio::kWriteProtectedText;
    case ERROR_FILE_TOO_LARGE:
        return fileio::kFileTooLargeText;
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

} // namespace

InputFile::InputFile(const std::filesystem::path& path, std::uint64_t limit, InputKind kind)
    : m_path(path), m_limit(limit) {
    // A folder cannot be opened this way: Windows answers "Access is denied.", as for a file
    // the user may not read.
    const HANDLE handle = CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw CannotOpenFile(fileio::fileMessage("open", path, windowsErrorText(error)),
                             errnoOf(error));
    }
    if (const std::optional<int> injected = fileio::injectedOpenFailure()) {
        CloseHandle(handle);
        throw CannotOpenFile(fileio::fileMessage("open", path, systemErrorText(*injected)),
                             *injected);
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        if (kind != InputKind::FileOrStream) {
            CloseHandle(handle);
            throw Error(fileio::fileMessage("open", path, kNotARegularFile));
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
        throw Error(fileio::fileMessage("open", path, systemErrorText(errno)));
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

namespace fileio {

unsigned long currentProcessId() {
    return GetCurrentProcessId();
}

bool writerIsGone(unsigned long pid) {
    if (pid == GetCurrentProcessId()) {
        return false;
    }
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

std::size_t readSome(int fd, char* buffer, std::size_t count, const std::filesystem::path& path) {
    DWORD n = 0;
    if (!ReadFile(handleOf(fd), buffer, static_cast<DWORD>(std::min(count, kLargestTransfer)), &n,
                  nullptr)) {
        throw Error(fileMessage("read", path, windowsErrorText(GetLastError())));
    }
    return n;
}

int closeFile(int fd) {
    return _close(fd) == 0 ? 0 : errno;
}

void removeFile(const std::filesystem::path& path) {
    DeleteFileW(path.c_str());
}

// Windows replaces the file of the given name.
std::filesystem::path fileToReplace(std::filesystem::path target) {
    return target;
}

// Windows itself refuses to replace a folder or a read-only file ("Access is denied.") when the
// new file is moved into place, and gives the new file permissions of its own.
std::optional<unsigned> checkReplaceable(const std::filesystem::path&) {
    return std::nullopt;
}

int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary,
                    std::optional<unsigned>) {
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryNameFor(target);
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                break;
            }
            continue;
        }
        const int fd = descriptorOf(handle);
        if (fd < 0) {
            CloseHandle(handle);
            DeleteFileW(temporary.c_str());
            throw Error(fileMessage("create", target, systemErrorText(errno)));
        }
        return fd;
    }
    throw Error(fileMessage("create", target, windowsErrorText(error)));
}

void writeAll(int fd, const char* bytes, std::size_t count, const std::filesystem::path& target) {
    while (count > 0) {
        DWORD n = 0;
        if (!WriteFile(handleOf(fd), bytes, static_cast<DWORD>(std::min(count, kLargestTransfer)),
                       &n, nullptr)) {
            throw Error(fileMessage("write", target, windowsErrorText(GetLastError())));
        }
        bytes += n;
        count -= n;
    }
}

void writeAllAt(int fd, std::uint64_t offset, const char* bytes, std::size_t count,
                const std::filesystem::path& target) {
    while (count > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD n = 0;
        if (!WriteFile(handleOf(fd), bytes, static_cast<DWORD>(std::min(count, kLargestTransfer)),
                       &n, &at)) {
            throw Error(fileMessage("write", target, windowsErrorText(GetLastError())));
        }
        bytes += n;
        offset += n;
        count -= n;
    }
}

void syncFile(int fd, const std::filesystem::path& target) {
    if (!FlushFileBuffers(handleOf(fd))) {
        throw Error(fileMessage("write", target, windowsErrorText(GetLastError())));
    }
}

void startWriteback(int) {} // Windows writes back on its own schedule

void replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    // Write-through: the call returns once the new name is on the disk.
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw Error(fileMessage("replace", target, windowsErrorText(GetLastError())));
    }
}

} // namespace fileio

void waitUntilReplacedFilesAreLetGo() {} // nothing to wait for: a replaced file goes in the rename

} // namespace quillby
