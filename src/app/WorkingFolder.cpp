/*
 * Picks the folder the program's data files are read from. The start folder is used when it
 * already holds the airport table; otherwise a per-user data folder is used, which is made and
 * given a shipped copy of the table when it has none. Shipped copies are looked for next to the
 * executable and in ../share/quillby, and shippedDataFiles gives those same two places for any
 * other file name.
 */
#include "app/WorkingFolder.h"

#include "data/TableFileNames.h"
#include "platform/FileIo.h"
#include "platform/Utf8Path.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillby {

std::filesystem::path chooseWorkingFolder(const WorkingFolderInputs& in) {
    std::error_code error;
    // The file name is matched without regard to case, so a table with different casing still
    // counts.
    if (std::filesystem::exists(findFileIgnoringCase(in.startFolder / kAirportTableFile), error)) {
        return in.startFolder;
    }
    std::filesystem::path folder;
    if (!in.xdgDataHome.empty()) {
        folder = std::filesystem::path(in.xdgDataHome) / "quillby";
    } else if (!in.home.empty()) {
        folder = std::filesystem::path(in.home) / ".local" / "share" / "quillby";
    } else {
        // With no per-user folder to use, the start folder is kept even without the table.
        return in.startFolder;
    }
    std::filesystem::create_directories(folder, error);
    const auto airports = findFileIgnoringCase(folder / kAirportTableFile);
    if (!std::filesystem::exists(airports, error)) {
        // The first shipped file that exists wins, and the one beside the executable is tried
        // first.
        for (const auto& shipped : in.shippedAirportFiles) {
            if (std::filesystem::exists(shipped, error)) {
                // Written whole or not at all, so that a broken copy is never left behind.
                writeFileAtomically(folder / kAirportTableFile,
                                    readWholeFile(shipped, kTableFileLimit));
                break;
            }
        }
    }
    return folder;
}

std::vector<std::filesystem::path> shippedAirportFiles(const std::filesystem::path& executable) {
    const auto folder = executable.parent_path();
    // For example, /usr/bin/quillby gives the table in /usr/bin, then the one in
    // /usr/share/quillby.
    return {folder / kAirportTableFile,
            folder.parent_path() / "share" / "quillby" / kAirportTableFile};
}

std::filesystem::path runningExecutable() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A path that fills the whole buffer may be truncated, so it is treated like a failure and
    // gives an empty path.
    return length > 0 && length < MAX_PATH ? std::filesystem::path(buffer)
                                           : std::filesystem::path();
#else
    std::error_code error;
    // /proc/self/exe links to the running binary. An error gives an empty path.
    return std::filesystem::read_symlink("/proc/self/exe", error);
#endif
}

std::vector<std::filesystem::path> shippedDataFiles(std::string_view name) {
    const std::filesystem::path executable = runningExecutable();
    std::vector<std::filesystem::path> files =
        executable.empty() ? std::vector<std::filesystem::path>() : shippedAirportFiles(executable);
    for (std::filesystem::path& file : files) {
        // Only the file name is swapped, so both folders are kept.
        file.replace_filename(pathFromUtf8(name));
    }
    return files;
}

} // namespace quillby
