/*
 * Maps program paths, written in Windows-1252 with drive letters and either kind of slash, onto
 * host paths, finding each component on disk whatever the case of its name. map picks a root (the
 * host "/", or a drive letter looked up under the prefix's "dosdevices" folder), and resolve then
 * folds "." and ".." away and looks up each component in turn. Names are compared by their
 * Windows-1252 upper-case form. On Windows, map and mapBelow only convert the encoding.
 */
#include "platform/HostPath.h"

#include "platform/Utf8Path.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"

#include <string>
#include <vector>

namespace quillby {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// The name on disk in `folder` that stands for the Windows-1252 `wanted`, or nothing.
std::optional<std::string> findOnDisk(const fs::path& folder, std::string_view wanted) {
    // An empty folder stands for the current one, so both the exact test and the scan work
    // relative to ".".
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    const std::string asWritten = windows1252ToUtf8(wanted);
    std::error_code error;
    // The exact name is tried first, which spares a folder scan; symlink_status lets a dangling
    // link count as present.
    if (fs::exists(fs::symlink_status(where / asWritten, error))) {
        return asWritten;
    }
    return findNameIgnoringCase(where, asWritten);
}

// `rest` (components separated by "\\" or "/") below the host path `result`, each component
// looked for on disk as map describes.
fs::path resolve(fs::path result, std::string_view rest) {
    std::vector<std::string_view> components;
    std::size_t begin = 0;
    // The test uses <= so that the text after the last separator is still visited: "a\\b" gives
    // "a" then "b", and "a\\" gives "a" and an empty component that is dropped.
    while (begin <= rest.size()) {
        std::size_t end = begin;
        while (end < rest.size() && !isSeparator(rest[end])) {
            ++end;
        }
        const std::string_view component = rest.substr(begin, end - begin);
        // A ".." cancels the component kept before it, so "a\\..\\b" leaves "b". A leading ".." is
        // kept only when the result is relative; below "/" or a drive it is dropped, so nothing
        // climbs above the root.
        if (component == "..") {
            if (!components.empty() && components.back() != "..") {
                components.pop_back();
            } else if (result.empty()) {
                components.push_back(component); // above the current folder
            }
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        begin = end + 1;
    }

    bool onDisk = true; // once a component is missing, nothing below it can exist
    for (const std::string_view component : components) {
        std::optional<std::string> name;
        // A ".." is never searched for and is appended as written.
        if (onDisk && component != "..") {
            name = findOnDisk(result, component);
            onDisk = name.has_value();
        }
        result /= name ? *name : windows1252ToUtf8(component);
    }
    return result;
}

} // namespace

std::optional<std::string> findNameIgnoringCase(const fs::path& folder, std::string_view wanted) {
    const std::string key = windows1252UpperUtf8(wanted);
    std::optional<std::string> found;
    std::error_code error;
    // An error opening or reading the folder ends the scan with whatever was matched so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // Of several names that match, the smallest by byte order wins, so the result does not
        // depend on the folder's order.
        if ((!found || name < *found) && windows1252UpperUtf8(name) == key) {
            found = std::move(name);
        }
    }
    return found;
}

std::optional<fs::path> HostPath::driveRoot(char letter) const {
    const fs::path dosdevices = m_prefix / "dosdevices";
    const fs::path link = dosdevices / (std::string(1, asciiLower(letter)) + ":");
    std::error_code error;
    const fs::file_status status = fs::symlink_status(link, error);
    if (error || !fs::exists(status)) {
        return std::nullopt;
    }
    if (!fs::is_symlink(status)) {
        return link;
    }
    const fs::path target = fs::read_symlink(link, error);
    if (error) {
        return std::nullopt;
    }
    // A relative link target counts from "dosdevices", so "../drive_c" becomes "drive_c" under the
    // prefix.
    return target.is_absolute() ? target : (dosdevices / target).lexically_normal();
}

std::optional<fs::path> HostPath::map(std::string_view path) const {
#ifdef _WIN32
    // Windows opens the program's paths itself, whatever the case of their names.
    return pathFromUtf8(windows1252ToUtf8(path));
#endif
    fs::path result;
    std::string_view rest = path;
    if (!path.empty() && path.front() == '/') {
        result = "/";
    } else if (path.size() >= 2 && path[1] == ':' && asciiUpper(path[0]) >= 'A' &&
               asciiUpper(path[0]) <= 'Z') {
        auto root = driveRoot(path[0]);
        if (!root) {
            return std::nullopt;
        }
        result = std::move(*root);
        // Only "C:" is dropped, so "C:foo" resolves like "C:\\foo".
        rest = path.substr(2);
    } else if (!path.empty() && path.front() == '\\') {
        // A path that starts with a backslash but names no drive has no host root to map to.
        return std::nullopt;
    }

    return resolve(std::move(result), rest);
}

fs::path HostPath::mapBelow(const fs::path& hostFolder, std::string_view below) const {
#ifdef _WIN32
    return hostFolder / pathFromUtf8(windows1252ToUtf8(below));
#endif
    return resolve(hostFolder, below);
}

} // namespace quillby
