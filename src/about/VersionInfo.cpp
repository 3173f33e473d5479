/*
 * Keeps each string table under upper-cased table and name keys, so queryString can split a
 * "\StringFileInfo\table\name" path and look up both parts without regard to ASCII case.
 * ownVersion asks this build's information for one table's FileVersion.
 */
#include "about/VersionInfo.h"

#include "text/AsciiCase.h"

namespace quillby {

// Both keys are upper-cased as they are stored, so setting "041004e4"/"fileversion" after
// "041004E4"/"FileVersion" replaces the same value.
void VersionInfo::setString(std::string_view table, std::string name, std::string value) {
    m_tables[toAsciiUpper(table)][toAsciiUpper(name)] = std::move(value);
}

std::optional<std::string> VersionInfo::queryString(std::string_view path) const {
    constexpr std::string_view kPrefix = "\\StringFileInfo\\";
    if (!startsWithIgnoringAsciiCase(path, kPrefix)) {
        return std::nullopt;
    }
    path.remove_prefix(kPrefix.size());
    // Only the first backslash splits the path: "041004E4\FileVersion" gives the table "041004E4"
    // and the name "FileVersion", and any later backslash stays part of the name.
    const std::size_t slash = path.find('\\');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto table = m_tables.find(toAsciiUpper(path.substr(0, slash)));
    if (table == m_tables.end()) {
        return std::nullopt;
    }
    const auto value = table->second.find(toAsciiUpper(path.substr(slash + 1)));
    if (value == table->second.end()) {
        return std::nullopt;
    }
    return value->second;
}

std::string ownVersion() {
    // A build whose information lacks this string gives an empty version.
    return ownVersionInfo().queryString("\\StringFileInfo\\041004E4\\FileVersion").value_or("");
}

} // namespace quillby
