/*
 * Runs a program as a child process and collects its exit status and both output streams, on
 * Windows through CreateProcessW and elsewhere through fork and execve. Both paths build the
 * command line and the changed environment before starting the child, send its output to temporary
 * files that are read back only after it ends, and give it an empty standard input.
 * runInThisProcess instead calls a function here, with descriptors 1 and 2 sent to files of a
 * TempDir and the current folder switched; scoped objects undo both when its inner block ends,
 * before the files are read.
 */
#include "support/Process.h"

#include "support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quillby::test {

#ifdef _WIN32

namespace {

// One argument of a command line as the C runtime splits it again: quoted, with backslashes
// doubled only where they come before a quotation mark.
std::wstring quotedArgument(const std::wstring& arg) {
    // Backslashes are counted rather than copied, since how many to write depends on the character
    // that follows them.
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quotation mark each pending backslash is doubled and one more escapes the mark:
        // a, backslash, quotation mark, b becomes a, three backslashes, quotation mark, b. Before
        // any other character they stay as written.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::wstring wide(const std::string& utf8) {
    // Widens through std::filesystem::path's conversion from the narrow to the wide native form.
    return std::filesystem::path(utf8).wstring();
}

// The test's environment with `changes` applied, as the block CreateProcess takes.
std::wstring environmentBlock(const std::vector<std::string>& changes) {
    const auto nameOf = [](std::wstring_view entry) {
        // The search for '=' starts at index 1, so the hidden entries whose names begin with '='
        // keep that sign in their name instead of having an empty one.
        return std::wstring(entry.substr(0, entry.find(L'=', 1)));
    };
    const auto sameName = [](const std::wstring& a, const std::wstring& b) {
        // Names compare ordinally without regard to case, so a change "tz=UTC" replaces an
        // existing TZ.
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
    };
    std::vector<std::wstring> wideChanges;
    for (const std::string& change : changes) {
        wideChanges.push_back(wide(change));
    }
    std::vector<std::wstring> entries;
    // The block is a run of NUL-terminated entries that ends with an empty one, which stops the
    // loop.
    wchar_t* const block = GetEnvironmentStringsW();
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring name = nameOf(entry);
        // An existing entry is dropped when any change names it, whether that change sets the
        // variable or removes it.
        const bool changed = std::any_of(wideChanges.begin(), wideChanges.end(),
                                         [&](const auto& c) { return sameName(nameOf(c), name); });
        if (!changed) {
            entries.emplace_back(entry);
        }
    }
    FreeEnvironmentStringsW(block);
    for (const std::wstring& change : wideChanges) {
        // Only changes with '=' are added back; a bare name has already done its work by dropping
        // the entry.
        if (change.find(L'=') != std::wstring::npos) {
            entries.push_back(change);
        }
    }
    std::wstring result;
    for (const std::wstring& entry : entries) {
        result += entry;
        result += L'\0';
    }
    // The extra NUL after the last entry's own ends the block, as CreateProcessW expects.
    return result + L'\0';
}

HANDLE temporaryOutput() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    // GetTempFileNameW with 0 makes a new empty file under a fresh name, which CreateFileW then
    // opens again.
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"qlb", 0, name) == 0) {
        throw std::runtime_error("cannot make temporary files");
    }
    // The handle is inheritable so the child, started with inheritance on, writes to the same
    // file; FILE_FLAG_DELETE_ON_CLOSE removes the file once the last handle goes.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot make temporary files");
    }
    return file;
}

std::string readAll(HANDLE file) {
    // The child's writes moved the shared file position to the end, so it is set back to the start
    // before reading.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    std::string out;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        out.append(buffer, n);
    }
    // Closing this handle also deletes the file, because of FILE_FLAG_DELETE_ON_CLOSE.
    CloseHandle(file);
    return out;
}

} // namespace

ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder,
                         const std::vector<std::string>& environment) {
    // The program's own path becomes the first argument, quoted like the rest.
    std::wstring commandLine = quotedArgument(program.wstring());
    for (const std::string& arg : args) {
        commandLine += L' ' + quotedArgument(wide(arg));
    }
    std::wstring variables = environmentBlock(environment);
    // Output goes to temporary files rather than pipes, so that a child that writes a lot
    // cannot block on a pipe nobody reads yet.
    const HANDLE out = temporaryOutput();
    const HANDLE err = temporaryOutput();
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // The NUL device gives the child an empty standard input.
    const HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // The working folder is made absolute against this process's current folder.
    const std::wstring where = std::filesystem::absolute(folder).wstring();
    // Under Wine on a loaded machine, starting a process now and then fails once and works
    // when asked again; a program that cannot be started at all still fails after the tries.
    bool started = false;
    DWORD startError = 0;
    // Up to five tries; startError keeps the code of the last failure only.
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        // Handles are inherited (TRUE) so the child receives out, err and input; the block is
        // wide, hence CREATE_UNICODE_ENVIRONMENT. The command line is passed as a writable buffer,
        // as CreateProcessW requires.
        started = CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr,
                                 TRUE, CREATE_UNICODE_ENVIRONMENT, variables.data(), where.c_str(),
                                 &startup, &process);
        if (!started) {
            startError = GetLastError();
        }
    }
    // The child holds its own copy of the input handle, so this one is not needed after the start.
    CloseHandle(input);
    ProcessResult result;
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result.exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        // 127 stands for a program that never ran, the same code the POSIX child exits with when
        // chdir or execve fails.
        result.exitCode = 127;
    }
    // The files are read even when nothing started: they are then empty, and reading closes and so
    // deletes them.
    result.out = readAll(out);
    result.err = readAll(err);
    if (!started) {
        // The reason goes at the end of the error text, where a test comparing err sees it.
        result.err += "cannot start the program (Windows error " + std::to_string(startError) + ")";
    }
    return result;
}

#else

namespace {

// Reads until end of file or a failed read, whichever comes first.
std::string readAll(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

// The test's environment with `changes` applied: "NAME=value" sets a variable, a bare "NAME"
// removes it.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    // A bare "NAME" has no '=', so its whole text is the name; names compare case by case here.
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = nameOf(*entry);
        // An existing variable is dropped when any change names it, whether that change sets or
        // removes it.
        const bool changed = std::any_of(changes.begin(), changes.end(), [&](const auto& change) {
            return nameOf(change) == name;
        });
        if (!changed) {
            result.emplace_back(*entry);
        }
    }
    for (const std::string& change : changes) {
        // Only changes with '=' are added; a bare name only removed its variable.
        if (change.find('=') != std::string::npos) {
            result.push_back(change);
        }
    }
    return result;
}

} // namespace

ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder,
                         const std::vector<std::string>& environment) {
    // Everything the child needs is made before the fork: after it, only system calls.
    std::vector<std::string> strings = args;
    // The program path is argv[0] and also the path execve runs, so it is not searched for on
    // PATH.
    strings.insert(strings.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& a : strings) {
        // The pointers point into `strings`, which is not touched again, so they stay valid up to
        // execve.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environmentWith(environment);
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);

    // Output goes to temporary files rather than pipes, so that a child that writes a lot
    // cannot block on a pipe nobody reads yet.
    char outName[] = "/tmp/quillby-out-XXXXXX";
    // mkstemp replaces the six X's with a unique suffix and creates and opens the file.
    char errName[] = "/tmp/quillby-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    if (outFd < 0 || errFd < 0) {
        throw std::runtime_error("cannot make temporary files");
    }
    ::unlink(outName);
    ::unlink(errName);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // /dev/null as descriptor 0 gives the child an empty standard input; 1 and 2 become the
        // temporary files.
        const int nullFd = ::open("/dev/null", O_RDONLY);
        ::dup2(nullFd, 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        // A folder that cannot be entered ends the child with 127 before it runs anything.
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProcessResult result;
    // A child ended by a signal has no exit status and is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    result.out = readAll(outFd);
    result.err = readAll(errFd);
    ::close(outFd);
    ::close(errFd);
    return result;
}

#endif

namespace {

// One of this process's streams written to a file until the object goes: its descriptor, so
// that what is written past the C library lands there too.
class Redirection {
public:
    // The descriptor behind the stream is redirected, not only the FILE, so writes that bypass the
    // C library land in the file as well.
    Redirection(std::FILE* stream, const std::filesystem::path& file)
        : m_stream(stream), m_descriptor(fileno(stream)) {
#ifdef _WIN32
        const int target = ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                                    _S_IREAD | _S_IWRITE);
#else
        const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
#endif
        if (target < 0) {
            throw std::runtime_error("cannot make temporary files");
        }
        // What the test wrote before goes where it was meant to.
        std::fflush(m_stream);
        // The original target is kept in a new descriptor so the destructor can put it back.
        m_saved = ::dup(m_descriptor);
        ::dup2(target, m_descriptor);
        ::close(target);
    }
    // Flushing first sends what the program left buffered into the file before the descriptor
    // points back to its original target.
    ~Redirection() {
        std::fflush(m_stream);
        ::dup2(m_saved, m_descriptor);
        ::close(m_saved);
    }
    Redirection(const Redirection&) = delete;
    Redirection& operator=(const Redirection&) = delete;

private:
    std::FILE* m_stream;
    int m_descriptor;
    // -1 until the constructor stores the saved descriptor.
    int m_saved = -1;
};

// The current folder changed until the object goes.
class FolderChange {
public:
    explicit FolderChange(const std::filesystem::path& folder)
        : m_before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Errors are ignored so that the destructor never throws, for instance while an exception from
    // the program is unwinding.
    ~FolderChange() {
        std::error_code ignored;
        std::filesystem::current_path(m_before, ignored);
    }
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

private:
    std::filesystem::path m_before;
};

} // namespace

ProcessResult runInThisProcess(const std::function<int()>& program,
                               const std::filesystem::path& folder) {
    const TempDir captured;
    ProcessResult result;
    {
        // The redirections are made before the folder changes and undone after it is restored;
        // captured is a folder of its own, so the changed folder does not affect these paths.
        const Redirection out(stdout, captured / "out");
        const Redirection err(stderr, captured / "err");
        const FolderChange change(folder);
        // If the program throws, the destructors still restore the descriptors and the folder, and
        // the exception passes on to the caller.
        result.exitCode = program();
    }
    // The inner block has ended, so both streams are flushed and restored before the files are
    // read.
    result.out = readFile(captured / "out");
    result.err = readFile(captured / "err");
    return result;
}

} // namespace quillby::test
