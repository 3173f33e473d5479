#include "cli/TableFolder.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillby::cli {

namespace {

std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// This program's file, where the shipped airport list is looked for; empty when unknown.
std::filesystem::path executablePath() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::filesystem::path(buffer)
                                           : std::filesystem::path();
#else
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
#endif
}

} // namespace

TableFolder::TableFolder(WorkingFolderInputs inputs, Note note)
    : m_inputs(std::move(inputs)), m_note(std::move(note)) {}

TableFolder TableFolder::fromEnvironment() {
    std::error_code error;
    const std::filesystem::path executable = executablePath();
    return TableFolder({std::filesystem::current_path(error), environmentValue("XDG_DATA_HOME"),
                        environmentValue("HOME"),
                        executable.empty() ? std::vector<std::filesystem::path>()
                                           : shippedAirportFiles(executable)},
                       [](std::string_view text) {
                           std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()),
                                        text.data());
                       });
}

std::vector<std::filesystem::path> TableFolder::shippedFiles(std::string_view name) {
    const std::filesystem::path executable = executablePath();
    std::vector<std::filesystem::path> files =
        executable.empty() ? std::vector<std::filesystem::path>() : shippedAirportFiles(executable);
    for (std::filesystem::path& file : files) {
        file.replace_filename(std::filesystem::path(std::u8string(name.begin(), name.end())));
    }
    return files;
}

std::filesystem::path TableFolder::file(std::string_view name) {
    if (!m_folder) {
        m_folder = chooseWorkingFolder(m_inputs);
        if (*m_folder != m_inputs.startFolder) {
            m_note("quillby-cli: using the tables in " + m_folder->string() +
                   " (the current folder holds no Airport.cds)");
        }
    }
    if (*m_folder == m_inputs.startFolder) {
        return std::filesystem::path(name);
    }
    return *m_folder / name;
}

} // namespace quillby::cli
