/*
 * Reads HKEY_LOCAL_MACHINE from a Wine registry file kept whole as text. The constructor checks
 * the header line and indexes each key line, mapping the key's path in UTF-8 to the stretches of
 * text that hold its values; a key written more than once gets one stretch for each occurrence.
 * readString walks only those stretches, parses each value line's name and data with parseString
 * and parseData, keeps the last match, and turns strings from UTF-16 into Windows-1252. A bad
 * header or a failed read is kept in m_problem rather than thrown; a value of the wrong type
 * throws when it is read.
 */
#include "platform/WineRegistry.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/Blanks.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quillby {

namespace {

// The first line a Wine registry file must have; any other first line marks the text as not a
// registry file.
constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
// The registry's type numbers of REG_SZ, REG_EXPAND_SZ, REG_BINARY and REG_DWORD, as they appear
// in the str(N): and hex(N): forms.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

// The value of a hex digit of either case, or -1 for any other byte, which callers use to stop a
// run of digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void skipBlanks(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && isBlank(line[pos])) {
        ++pos;
    }
}

// The lines of [pos, end) of a text, one at a time, without their line ends.
class LineReader {
public:
    // Reads no further than `end` even when the text goes on, so a key's stretch can be read
    // without running into the next key.
    LineReader(std::string_view text, std::size_t begin, std::size_t end)
        : m_text(text), m_pos(begin), m_end(end) {}

    bool next(std::string_view& line, std::size_t& lineStart) {
        if (m_pos >= m_end) {
            return false;
        }
        lineStart = m_pos;
        std::size_t newline = m_text.find('\n', m_pos);
        // A last line without LF runs to `end`, and a newline past `end` belongs to a later
        // stretch.
        if (newline == std::string_view::npos || newline > m_end) {
            newline = m_end;
        }
        line = m_text.substr(m_pos, newline - m_pos);
        // Only a CR just before the LF goes, so CRLF files read like LF files.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Can step one past m_end after the last line, which is why position() clamps.
        m_pos = newline + 1;
        return true;
    }
    // Where the next line starts, which the index records as the start of a key's values.
    std::size_t position() const { return std::min(m_pos, m_end); }

private:
    std::string_view m_text;
    std::size_t m_pos;
    std::size_t m_end;
};

// A name or a text as Wine writes it, from `pos` up to the first `endChar` that is not escaped
// (']' ends a key path, '"' a name or a text). Nothing when the line ends first. Other bytes are
// taken as the UTF-16 unit of the same number, as Wine's reader takes them.
std::optional<std::u16string> parseString(std::string_view line, std::size_t& pos, char endChar) {
    std::u16string out;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == endChar) {
            return out;
        }
        if (c != '\\') {
            out += static_cast<char16_t>(static_cast<unsigned char>(c));
            continue;
        }
        // A backslash at the very end of the line leaves the text unclosed.
        if (pos == line.size()) {
            return std::nullopt;
        }
        const char escaped = line[pos++];
        // Each letter maps to the control code at the same index in kControls, e.g. \n to 0x0A and
        // \e to 0x1B.
        constexpr std::string_view kLetters = "abefnrtv";
        constexpr char16_t kControls[] = {0x07, 0x08, 0x1B, 0x0C, 0x0A, 0x0D, 0x09, 0x0B};
        if (const std::size_t letter = kLetters.find(escaped); letter != std::string_view::npos) {
            out += kControls[letter];
            continue;
        }
        if (escaped == 'x' && pos < line.size() && hexDigit(line[pos]) >= 0) {
            // One to four digits: Wine writes four only where a hex digit follows ("\x00c9dition").
            char16_t unit = 0;
            // Digits are taken greedily: \x41 followed by a non-digit gives 0x41, while \x41b
            // gives 0x41B.
            for (int digits = 0; digits < 4 && pos < line.size() && hexDigit(line[pos]) >= 0;
                 ++digits) {
                unit = static_cast<char16_t>(unit * 16 + hexDigit(line[pos++]));
            }
            out += unit;
        } else if (escaped >= '0' && escaped <= '7') {
            // Up to three octal digits, e.g. \101 gives 0x41.
            char16_t unit = static_cast<char16_t>(escaped - '0');
            for (int digits = 1;
                 digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
                 ++digits) {
                unit = static_cast<char16_t>(unit * 8 + (line[pos++] - '0'));
            }
            out += unit;
        } else { // \\, \", and \x without digits stand for the character itself
            out += static_cast<char16_t>(static_cast<unsigned char>(escaped));
        }
    }
    return std::nullopt;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        appendUtf8(out, unit);
    }
    return out;
}

// Without the backslashes at its ends, as Windows takes a key path.
std::string_view trimBackslashes(std::string_view path) {
    while (!path.empty() && path.front() == '\\') {
        path.remove_prefix(1);
    }
    while (!path.empty() && path.back() == '\\') {
        path.remove_suffix(1);
    }
    return path;
}

// Reads the hex number of "hex(N):" or "str(N):" up to its ')' and ':'.
std::optional<std::uint32_t> parseType(std::string_view line, std::size_t& pos) {
    // At most eight hex digits, so the number fits in 32 bits; e.g. "hex(7):" gives 7 and leaves
    // pos just after the colon.
    std::uint32_t type = 0;
    const std::size_t first = pos;
    while (pos < line.size() && hexDigit(line[pos]) >= 0 && pos - first < 8) {
        type = type * 16 + static_cast<std::uint32_t>(hexDigit(line[pos++]));
    }
    // Without digits, or without "):" right after them, the form is not understood.
    if (pos == first || line.substr(pos, 2) != "):") {
        return std::nullopt;
    }
    pos += 2;
    return type;
}

struct Value {
    std::uint32_t type = 0;
    bool stringForm = false;
    std::u16string string; // "text" and str(N):"text"
    std::string bytes;     // dword: and hex: forms
};

// The data after the "=" of a value line; hex data continues on the next lines while a line
// ends in a backslash. Nothing for data that makes no sense.
std::optional<Value> parseData(std::string_view line, std::size_t pos, LineReader& lines) {
    Value value;
    const auto startsWith = [&](std::string_view prefix) {
        return line.substr(pos, prefix.size()) == prefix;
    };
    // Plain quoted data is REG_SZ unless str(N): names another type.
    value.type = kRegSz;
    if (startsWith("str(")) {
        pos += 4;
        const auto type = parseType(line, pos);
        if (!type) {
            return std::nullopt;
        }
        value.type = *type;
    }
    if (pos < line.size() && line[pos] == '"') {
        ++pos;
        auto text = parseString(line, pos, '"');
        if (!text) {
            return std::nullopt;
        }
        value.stringForm = true;
        value.string = std::move(*text);
        return value;
    }
    if (value.type != kRegSz) {
        return std::nullopt; // str(N): without its text
    }
    if (startsWith("dword:")) {
        pos += 6;
        std::uint32_t number = 0;
        const std::size_t first = pos;
        // Up to eight hex digits, stored as four little-endian bytes, e.g. dword:00000102 gives
        // the bytes 02 01 00 00.
        while (pos < line.size() && hexDigit(line[pos]) >= 0 && pos - first < 8) {
            number = number * 16 + static_cast<std::uint32_t>(hexDigit(line[pos++]));
        }
        if (pos == first) {
            return std::nullopt;
        }
        value.type = kRegDword;
        for (int i = 0; i < 4; ++i) {
            value.bytes += static_cast<char>((number >> (8 * i)) & 0xFF);
        }
        return value;
    }
    if (startsWith("hex:")) {
        pos += 4;
        value.type = kRegBinary;
    } else if (startsWith("hex(")) {
        pos += 4;
        const auto type = parseType(line, pos);
        if (!type) {
            return std::nullopt;
        }
        value.type = *type;
    } else {
        return std::nullopt;
    }
    // Bytes are hex numbers separated by optional commas. A backslash continues the list on the
    // next line, which comes from the same LineReader, so the caller does not read it again as a
    // value line.
    for (;;) {
        skipBlanks(line, pos);
        // The end of a line that does not end in a backslash ends the data, so an empty hex: list
        // gives no bytes.
        if (pos == line.size()) {
            return value;
        }
        if (line[pos] == '\\') {
            std::size_t ignored = 0;
            if (!lines.next(line, ignored)) {
                return std::nullopt;
            }
            pos = 0;
            continue;
        }
        int byte = 0;
        const std::size_t first = pos;
        // Stops once the number passes 0xFF, so "1ff" reads 0x1, 0x1F, 0x1FF and is then rejected
        // rather than cut down to a byte.
        while (pos < line.size() && hexDigit(line[pos]) >= 0 && byte <= 0xFF) {
            byte = byte * 16 + hexDigit(line[pos++]);
        }
        if (pos == first || byte > 0xFF) {
            return std::nullopt;
        }
        value.bytes += static_cast<char>(byte);
        skipBlanks(line, pos);
        if (pos < line.size() && line[pos] == ',') {
            ++pos;
        }
    }
}

} // namespace

// The index holds offsets into m_text, so it is built only once the text is in place.
WineRegistry::WineRegistry(std::string text, std::string source)
    : m_text(std::move(text)), m_source(std::move(source)) {
    index();
}

WineRegistry WineRegistry::fromText(std::string text, std::string source) {
    return WineRegistry(std::move(text), std::move(source));
}

// A file that cannot be opened gives an empty registry with no problem. Any other read Error is
// kept as m_problem, and the registry is still made, from empty text.
WineRegistry WineRegistry::load(const std::filesystem::path& systemReg) {
    std::string text;
    std::string problem;
    try {
        text = readWholeFile(systemReg, kSettingsFileLimit);
    } catch (const CannotOpenFile&) {
        // No registry file (no Wine prefix, a folder, no permission): no keys, as for a
        // simulator that was never installed.
    } catch (const Error& e) {
        problem = e.what();
    }
    WineRegistry registry(std::move(text), systemReg.string());
    if (!problem.empty()) {
        registry.m_problem = std::move(problem);
    }
    return registry;
}

void WineRegistry::index() {
    LineReader lines(m_text, 0, m_text.size());
    std::string_view line;
    std::size_t lineStart = 0;
    // Empty text fails the header test too, but it is no problem, since it stands for a missing
    // file.
    if (!lines.next(line, lineStart) || line != kHeader) {
        if (!m_text.empty()) {
            m_problem = "'" + m_source +
                        "' is not a registry file of Wine: its header was not "
                        "recognised";
        }
        return;
    }
    // The stretches of the key whose values are being passed over; null before the first key line.
    std::vector<Lines>* current = nullptr;
    while (lines.next(line, lineStart)) {
        std::size_t pos = 0;
        skipBlanks(line, pos);
        // Only lines whose first non-blank byte is '[' matter here; value lines are parsed later,
        // by readString.
        if (pos == line.size() || line[pos] != '[') {
            continue;
        }
        // A key's stretch ends where the next key line starts, which keeps that line out of it.
        if (current != nullptr) {
            current->back().end = lineStart;
        }
        ++pos;
        const auto path = parseString(line, pos, ']');
        current = nullptr; // the values after a garbled key line belong to no key
        if (path) {
            // Each occurrence adds a stretch that runs to the end of the text until the next key
            // line narrows it.
            current = &m_keys[utf16ToUtf8(*path)];
            current->push_back({lines.position(), m_text.size()});
        }
    }
}

bool WineRegistry::hasKey(std::string_view keyPath) const {
    // The wanted path is Windows-1252 and loses its backslashes at both ends before it is compared
    // with the index's UTF-8 paths.
    const std::string path = windows1252ToUtf8(trimBackslashes(keyPath));
    if (m_keys.contains(path)) {
        return true;
    }
    // Wine writes no line for a key that has sub-keys but no values of its own.
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const auto& entry) {
        const std::string_view stored = entry.first;
        // A stored key counts when the wanted path is one of its ancestors, compared without
        // regard to ASCII case: Software\Vendor matches Software\Vendor\App but not
        // Software\VendorX\App.
        return stored.size() > path.size() && stored[path.size()] == '\\' &&
               equalsIgnoringAsciiCase(stored.substr(0, path.size()), path);
    });
}

std::optional<std::string> WineRegistry::readString(std::string_view keyPath,
                                                    std::string_view valueName) const {
    const auto key = m_keys.find(windows1252ToUtf8(trimBackslashes(keyPath)));
    if (key == m_keys.end()) {
        return std::nullopt;
    }
    const std::string wantedName = windows1252ToUtf8(valueName);
    std::optional<Value> found;
    std::size_t foundAt = 0;
    // The stretches are read in file order, so a value in a later occurrence of the key replaces
    // one from an earlier occurrence.
    for (const Lines& part : key->second) {
        LineReader lines(m_text, part.begin, part.end);
        std::string_view line;
        std::size_t lineStart = 0;
        while (lines.next(line, lineStart)) {
            std::size_t pos = 0;
            skipBlanks(line, pos);
            std::u16string name;
            // '@' names the key's default value, which keeps the empty name.
            if (pos < line.size() && line[pos] == '@') {
                ++pos;
            } else if (pos < line.size() && line[pos] == '"') {
                ++pos;
                auto parsed = parseString(line, pos, '"');
                if (!parsed) {
                    continue;
                }
                name = std::move(*parsed);
            } else {
                continue;
            }
            skipBlanks(line, pos);
            if (pos == line.size() || line[pos] != '=') {
                continue;
            }
            ++pos;
            skipBlanks(line, pos);
            // Names are compared in UTF-8, without regard to ASCII case only.
            if (!equalsIgnoringAsciiCase(utf16ToUtf8(name), wantedName)) {
                continue;
            }
            // As Wine loads the file, a later line of the same name replaces an earlier one.
            if (auto value = parseData(line, pos, lines)) {
                found = std::move(value);
                foundAt = lineStart;
            }
        }
    }
    if (!found) {
        return std::nullopt;
    }
    // hex(1) and hex(2) data are UTF-16 in little-endian bytes. Either form is cut at its first
    // NUL, and min keeps the whole text when find gives npos.
    if (found->type == kRegSz || found->type == kRegExpandSz) {
        std::u16string text =
            found->stringForm ? std::move(found->string) : utf16FromLittleEndian(found->bytes);
        text.resize(std::min(text.size(), text.find(u'\0')));
        return utf16ToWindows1252(text);
    }
    // A str(N): value of another type throws even when its quoted text is empty, since only data
    // without the string form counts as empty here.
    if (!found->stringForm && found->bytes.empty()) {
        return std::string(); // no data reads as empty text, whatever its type
    }
    // The line number counts the LF bytes before the value's line, e.g. a value on the third line
    // has two before it.
    const auto line =
        std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(foundAt), '\n') + 1;
    throw Error("Invalid data type for '" + windows1252ToUtf8(valueName) + "' (" + m_source +
                ", line " + std::to_string(line) + ")");
}

// An empty WINEPREFIX counts as unset, and then HOME gives its .wine folder; with neither set
// there is no prefix.
std::optional<std::filesystem::path> findWinePrefix(std::string_view winePrefixVariable,
                                                    std::string_view homeVariable) {
    if (!winePrefixVariable.empty()) {
        return std::filesystem::path(winePrefixVariable);
    }
    if (!homeVariable.empty()) {
        return std::filesystem::path(homeVariable) / ".wine";
    }
    return std::nullopt;
}

} // namespace quillby
