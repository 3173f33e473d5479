#pragma once

#include "app/WorkingFolder.h"
#include "platform/Environment.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::cli {

// Where the commands find the table files that the command line does not name: Quillby's working
// folder, chosen by the window's rule (the current folder when it holds "Airport.cds", else the
// data folder) the first time a command needs it. When that is not the current folder, the user
// is told once which folder it is, since the files read or written are not where they look.
class TableFolder {
public:
    using Note = std::function<void(std::string_view)>;

    TableFolder(WorkingFolderInputs inputs, Note note);
    // From the environment (XDG_DATA_HOME, HOME), the current folder and this executable's
    // place, telling on standard error. The environment must outlive the folder.
    static TableFolder fromEnvironment(const Environment& environment);

    // The table file `name` in the working folder; the bare name when that is the current one.
    std::filesystem::path file(std::string_view name);
    // The file the command line names (`given`, an option's value), else the one above.
    std::filesystem::path file(const std::optional<std::string>& given, std::string_view name);

private:
    WorkingFolderInputs m_inputs;
    Note m_note;
    std::optional<std::filesystem::path> m_folder;
};

} // namespace quillby::cli
