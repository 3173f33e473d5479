/*
 * Scans XML text tag by tag: next skips text, processing instructions, comments and other "<!"
 * markup, and returns each start, end or empty-element tag. Attribute names and values in a tag
 * are views into the text. The encoding is decided once, in the constructor. value then turns a
 * raw attribute value, with its entities, into Windows-1252. Every fault throws an Error that
 * names the file and the line.
 */
#include "data/XmlScanner.h"

#include "platform/Error.h"
#include "text/AsciiCase.h"
#include "text/ByteOrderMark.h"
#include "text/Windows1252.h"

#include <charconv>
#include <cstdint>

namespace quillby {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Names are taken as any run of characters that are not blanks or delimiters; XML's own rules for
// names are not checked.
bool isNameChar(char c) {
    return !isSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\'';
}

// Whether the text is UTF-8: as its declaration says, else as its bytes show.
bool decidesUtf8(std::string_view bytes) {
    // The declaration reaches only to the first "?>", and its encoding is looked for only when the
    // text starts with "<?xml".
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t at =
        bytes.substr(0, 5) == "<?xml" ? declaration.find("encoding") : std::string_view::npos;
    if (at != std::string_view::npos) {
        const std::string_view rest = declaration.substr(at);
        const std::size_t quote = rest.find_first_of("\"'");
        if (quote != std::string_view::npos) {
            // The value runs from the first quote to the next quote of the same kind. Without a
            // closing quote, find gives npos and the value runs to the end of the declaration.
            const std::string_view value =
                rest.substr(quote + 1, rest.find(rest[quote], quote + 1) - quote - 1);
            // Any other declared encoding, such as ISO-8859-1, makes value read bytes of 0x80 and
            // above as Windows-1252.
            return equalsIgnoringAsciiCase(value, "UTF-8") ||
                   equalsIgnoringAsciiCase(value, "UTF8");
        }
    }
    // Without a declared encoding, XML is UTF-8; a writer that put 8-bit text there shows
    // itself by bytes that are not UTF-8.
    return isValidUtf8(bytes);
}

} // namespace

XmlScanner::XmlScanner(std::string_view text, std::string quotedName)
    : m_text(withoutByteOrderMark(text)), m_name(std::move(quotedName)),
      m_utf8(decidesUtf8(m_text)) {}

std::optional<XmlTag> XmlScanner::next() {
    while (true) {
        // The search starts at m_pos, so any text between tags is passed over.
        const std::size_t open = m_text.find('<', m_pos);
        if (open == std::string_view::npos) {
            return std::nullopt;
        }
        m_pos = open;
        // "<!--" is tested before "<!", so a comment holding '>' is skipped all the way to its
        // "-->".
        if (startsWith("<?")) {
            skipPast("?>");
            continue;
        }
        if (startsWith("<!--")) {
            skipPast("-->");
            continue;
        }
        if (startsWith("<!")) {
            skipPast(">");
            continue;
        }
        return tag();
    }
}

// The line is one plus the newlines before `position`, counting no further than the end of the
// text.
void XmlScanner::fail(std::size_t position, const std::string& what) const {
    std::size_t line = 1;
    for (std::size_t i = 0; i < position && i < m_text.size(); ++i) {
        line += m_text[i] == '\n' ? 1 : 0;
    }
    throw Error(m_name + " is damaged: " + what + " (line " + std::to_string(line) + ")");
}

void XmlScanner::skipPast(std::string_view end) {
    const std::size_t at = m_text.find(end, m_pos);
    if (at == std::string_view::npos) {
        fail(m_pos, "it ends inside a markup declaration");
    }
    m_pos = at + end.size();
}

void XmlScanner::skipSpace() {
    while (m_pos < m_text.size() && isSpace(m_text[m_pos])) {
        ++m_pos;
    }
}

std::string_view XmlScanner::name() {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && isNameChar(m_text[m_pos])) {
        ++m_pos;
    }
    return m_text.substr(start, m_pos - start);
}

XmlTag XmlScanner::tag() {
    XmlTag t;
    t.position = m_pos;
    // For a closing tag such as "</ROW>", the name is read after the slash.
    ++m_pos; // '<'
    if (startsWith("/")) {
        t.closing = true;
        ++m_pos;
    }
    t.name = name();
    if (t.name.empty()) {
        fail(t.position, "a tag has no name");
    }
    while (true) {
        skipSpace();
        if (m_pos >= m_text.size()) {
            fail(t.position, "it ends inside the tag <" + std::string(t.name) + ">");
        }
        // "/>" is tested before ">" so that an empty-element tag is marked selfClosing.
        if (startsWith("/>")) {
            t.selfClosing = true;
            m_pos += 2;
            return t;
        }
        if (startsWith(">")) {
            ++m_pos;
            return t;
        }
        XmlAttribute a;
        a.name = name();
        skipSpace();
        // An attribute without '=', as in <ROW a>, fails.
        if (a.name.empty() || !startsWith("=")) {
            fail(m_pos, "the tag <" + std::string(t.name) + "> has a broken attribute");
        }
        ++m_pos;
        skipSpace();
        const char quote = m_pos < m_text.size() ? m_text[m_pos] : '\0';
        if (quote != '"' && quote != '\'') {
            fail(m_pos, "the attribute '" + std::string(a.name) + "' has no quoted value");
        }
        // The value ends at the next quote of the same kind, so the other kind may appear inside:
        // 'say "hi"'.
        const std::size_t end = m_text.find(quote, m_pos + 1);
        if (end == std::string_view::npos) {
            fail(m_pos, "it ends inside the value of '" + std::string(a.name) + "'");
        }
        a.rawValue = m_text.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        t.attributes.push_back(a);
    }
}

std::string XmlScanner::value(std::string_view raw, std::size_t position) const {
    std::string utf8;
    utf8.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '&') {
            // UTF-8 bytes are copied as they are, while bytes of 0x80 and above in Windows-1252
            // text are converted to UTF-8. Both kinds of text then meet in utf8ToWindows1252 at
            // the end.
            if (m_utf8 || static_cast<unsigned char>(c) < 0x80) {
                utf8 += c;
            } else {
                appendUtf8(utf8, windows1252ToCodePoint(static_cast<unsigned char>(c)));
            }
            continue;
        }
        const std::size_t end = raw.find(';', i);
        if (end == std::string_view::npos) {
            fail(position, "an attribute value holds a '&' that starts no entity");
        }
        const std::string_view entity = raw.substr(i + 1, end - i - 1);
        if (entity == "lt") {
            utf8 += '<';
        } else if (entity == "gt") {
            utf8 += '>';
        } else if (entity == "amp") {
            utf8 += '&';
        } else if (entity == "quot") {
            utf8 += '"';
        } else if (entity == "apos") {
            utf8 += '\'';
        } else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t codePoint = 0;
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                codePoint, hex ? 16 : 10);
            if (digits.empty() || result.ec != std::errc() ||
                result.ptr != digits.data() + digits.size() || codePoint > 0x10FFFF) {
                fail(position, "an attribute value holds the unknown character '&" +
                                   std::string(entity) + ";'");
            }
            appendUtf8(utf8, codePoint);
        } else {
            fail(position,
                 "an attribute value holds the unknown entity '&" + std::string(entity) + ";'");
        }
        i = end;
    }
    return utf8ToWindows1252(utf8);
}

} // namespace quillby
