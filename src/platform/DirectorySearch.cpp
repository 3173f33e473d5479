/*
 * Lists directory entries as the Windows find functions do: on Windows by calling them, elsewhere
 * by rebuilding their answers over std::filesystem with Wine's names, attributes, case-blind
 * wildcards and order. A wildcard search reads and sorts the whole folder, then hands "." and ".."
 * and each match to the callback; a path without wildcards reports that one entry. exists rests on
 * find alone.
 */
#include "platform/DirectorySearch.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "text/Windows1252.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>
#endif

namespace quillby {

bool DirectorySearch::exists(std::string_view path) const {
    bool found = false;
    find(path, [&](const DirectoryEntry&) { found = true; });
    return found;
}

#ifdef _WIN32

void HostDirectorySearch::find(std::string_view pattern, const EntryHandler& onEntry) const {
    WIN32_FIND_DATAA data;
    const HANDLE handle = FindFirstFileA(std::string(pattern).c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) {
        return;
    }
    // Closes the search handle however the loop ends, also when onEntry throws.
    struct Closer {
        HANDLE handle;
        ~Closer() { FindClose(handle); }
    } closer{handle};
    // FindFirstFileA already filled data with the first entry, so the loop hands it over before
    // asking for the next.
    do {
        onEntry({data.cFileName, data.dwFileAttributes});
    } while (FindNextFileA(handle, &data));
}

#else

namespace fs = std::filesystem;

namespace {

// Nothing for an entry that is gone or a link that leads nowhere, which Wine does not list.
std::optional<std::uint32_t> attributesOf(const fs::path& path) {
    std::error_code error;
    // status follows links, so a dangling link reads as absent; the error_code form returns a
    // status instead of throwing.
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return std::nullopt;
    }
    std::uint32_t attributes =
        fs::is_directory(status) ? FileAttribute::kDirectory : FileAttribute::kArchive;
    // symlink_status does not follow the link, so it tells a link from its target.
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        attributes |= FileAttribute::kReparsePoint;
    }
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Read-only only when nobody may write: mode 0444 is, 0644 is not.
    if ((status.permissions() & kWrite) == fs::perms::none) {
        attributes |= FileAttribute::kReadOnly;
    }
    return attributes;
}

// "*" any run of characters, "?" one character, letters without regard to case. A mismatch
// after a "*" lets that "*" take one more character, so the work stays linear per "*".
bool matchesWildcard(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starName = 0;
    // Example: name "ab", pattern "*b": the star is taken at n 0, "a" against "b" fails, so the
    // star takes "a" (n and starName 1), then "b" matches and p reaches the end.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || windows1252Upper(pattern[p]) ==
                                                                   windows1252Upper(name[n]))) {
            ++n;
            ++p;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// As for Windows, "*.*" takes every name, with or without an extension.
bool matchesPattern(std::string_view name, std::string_view pattern) {
    // "README" fails "*.*" for lack of a dot, then matches "*", the pattern without its ".*".
    return matchesWildcard(name, pattern) ||
           (pattern.ends_with(".*") &&
            matchesWildcard(name, pattern.substr(0, pattern.size() - 2)));
}

// Windows lists names in the order of their capitals, compared by code point.
std::u32string sortKey(std::string_view hostName) {
    std::u32string key = utf8ToCodePoints(hostName);
    for (char32_t& c : key) {
        if (const auto byte = codePointToWindows1252(c)) {
            c = windows1252ToCodePoint(
                static_cast<unsigned char>(windows1252Upper(static_cast<char>(*byte))));
        }
    }
    return key;
}

// A name on disk (UTF-8) as the ANSI functions give it: each letter the code page lacks as its
// plain letter where there is one, else "?".
std::string windowsName(std::string_view hostName) {
    std::u16string units;
    for (char32_t c : utf8ToCodePoints(hostName)) {
        // Beyond 0xFFFF a code point becomes a surrogate pair: U+1F600 gives 0xD83D then 0xDE00.
        if (c > 0xFFFF) {
            c -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (c >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return utf16ToWindows1252(units);
}

struct Found {
    DirectoryEntry entry;
    std::u32string sortKey;
    std::string hostName; // UTF-8, decides between names of equal capitals
};

bool hasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

} // namespace

void HostDirectorySearch::find(std::string_view pattern, const EntryHandler& onEntry) const {
    std::size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') {
        cut = 1; // "C:*.*"
    }
    const std::string_view folder = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
    const std::string_view last = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    if (last.empty()) {
        return;
    }

    // Without wildcards the whole path is mapped and, if it exists, reported as one entry under
    // its own name.
    if (!hasWildcard(last)) {
        const auto path = m_paths.map(pattern);
        auto attributes = path ? attributesOf(*path) : std::nullopt;
        if (attributes) {
            std::string name = windowsName(path->filename().string());
            if (name.starts_with('.')) {
                *attributes |= FileAttribute::kHidden;
            }
            onEntry({std::move(name), *attributes});
        }
        return;
    }

    const auto mapped = m_paths.map(folder);
    if (!mapped) {
        return;
    }
    const fs::path where = mapped->empty() ? fs::path(".") : *mapped;
    const auto ownAttributes = attributesOf(where);
    // The folder part must itself be a folder; a file named there lists nothing.
    if (!ownAttributes || (*ownAttributes & FileAttribute::kDirectory) == 0) {
        return;
    }
    std::error_code error;
    fs::directory_iterator it(where, error);
    if (error) {
        return;
    }
    std::vector<Found> found;
    // increment with an error code ends the loop on a failed read instead of throwing; entries
    // read so far are still listed.
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string hostName = it->path().filename().string();
        auto attributes = attributesOf(it->path());
        if (!attributes) {
            continue; // gone since it was listed
        }
        if (hostName.starts_with('.')) {
            *attributes |= FileAttribute::kHidden;
        }
        found.push_back({{windowsName(hostName), *attributes}, sortKey(hostName), hostName});
    }
    // All entries are sorted before any is handed over, so the callback sees Windows' order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Names equal in capitals, such as "a" and "A", fall back to their UTF-8 bytes, so the
        // order is fixed.
        return std::tie(a.sortKey, a.hostName) < std::tie(b.sortKey, b.hostName);
    });

    // The dots are the folders themselves, never links.
    const std::uint32_t own = *ownAttributes & ~FileAttribute::kReparsePoint;
    const DirectoryEntry dot{".", own};
    const DirectoryEntry dotDot{"..", attributesOf(where / "..").value_or(own) &
                                          ~FileAttribute::kReparsePoint};
    for (const DirectoryEntry* entry : {&dot, &dotDot}) {
        // The dots pass through the pattern too: "*" lists them, "*.cfg" does not.
        if (matchesPattern(entry->name, last)) {
            onEntry(*entry);
        }
    }
    for (const Found& f : found) {
        if (matchesPattern(f.entry.name, last)) {
            onEntry(f.entry);
        }
    }
}

#endif

} // namespace quillby
