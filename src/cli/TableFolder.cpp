/*
 * Picks the folder for table files the first time one is asked for. fromEnvironment gathers the
 * current folder, the XDG and home folders and the airport files shipped beside the executable.
 * The first file call asks chooseWorkingFolder once, caches the answer in m_folder, and reports it
 * through the note only when it is not the start folder.
 */
#include "cli/TableFolder.h"

#include <cstdio>
#include <system_error>

namespace quillby::cli {

TableFolder::TableFolder(WorkingFolderInputs inputs, Note note)
    : m_inputs(std::move(inputs)), m_note(std::move(note)) {}

TableFolder TableFolder::fromEnvironment(const Environment& environment) {
    std::error_code error;
    const std::filesystem::path executable = runningExecutable();
    return TableFolder(
        {std::filesystem::current_path(error), environment.xdgDataHome, environment.home,
         executable.empty() ? std::vector<std::filesystem::path>()
                            : shippedAirportFiles(executable)},
        [](std::string_view text) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        });
}

std::filesystem::path TableFolder::file(std::string_view name) {
    // The folder is chosen once, so the note is printed at most once per TableFolder.
    if (!m_folder) {
        m_folder = chooseWorkingFolder(m_inputs);
        if (*m_folder != m_inputs.startFolder) {
            m_note("quillby-cli: using the tables in " + m_folder->string() +
                   " (the current folder holds no Airport.cds)");
        }
    }
    if (*m_folder == m_inputs.startFolder) {
        // A relative name, resolved against the current folder.
        return std::filesystem::path(name);
    }
    return *m_folder / name;
}

std::filesystem::path TableFolder::file(const std::optional<std::string>& given,
                                        std::string_view name) {
    // A path given on the command line is used exactly as written and never triggers the folder
    // choice or its note.
    return given ? std::filesystem::path(*given) : file(name);
}

} // namespace quillby::cli
