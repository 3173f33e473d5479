/*
 * Pull scanner: each next() walks m_text from m_pos to the next token. advanceTo keeps m_line by
 * counting the line ends passed. A stack of open element names with their lines lets each close be
 * matched against the innermost open element. Names, and text without entities, are views into the
 * scanned text; text with entities is decoded into m_decoded, which the next decode overwrites. A
 * fault sets m_failed, after which every call returns Fault.
 */
#include "traffic/XmlScanner.h"

#include "text/ByteOrderMark.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace quillby::traffic {

namespace {

constexpr bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

constexpr bool isNameStart(char c) {
    // Any byte from 0x80 up passes, so names in Windows-1252 or UTF-8 bytes need no decoding.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

constexpr bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The number of a character reference's digits ("#65", "#x41"); 0 for none or a number beyond
// Unicode.
char32_t referenceNumber(std::string_view digits) {
    // A leading x or X means hex.
    const bool hex = !digits.empty() && (digits.front() == 'x' || digits.front() == 'X');
    if (hex) {
        digits.remove_prefix(1);
    }
    // More than 8 digits is refused before the loop, so the value cannot overflow: 8 hex digits
    // fit 32 bits, and 8 decimal digits stay below 10^8.
    if (digits.empty() || digits.size() > 8) {
        return 0;
    }
    char32_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return 0;
        }
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    // "x41" gives 65; "1114112" gives 0x110000, beyond Unicode, so 0. Since decode takes 0 as
    // failure, "&#0;" is a fault too.
    return value <= 0x10FFFF ? value : 0;
}

std::string excerpt(std::string_view text) {
    return windows1252ForMessage(text.substr(0, 40));
}

} // namespace

// m_carriageReturns is found once, after the byte order mark is dropped, so advanceTo can skip the
// CR search for LF-only text.
XmlScanner::XmlScanner(std::string_view text)
    : m_text(withoutByteOrderMark(text)),
      m_carriageReturns(m_text.find('\r') != std::string_view::npos) {}

XmlScanner::Token XmlScanner::fail(std::size_t line, std::string message) {
    m_failed = true;
    m_tokenLine = line;
    m_fault = std::move(message);
    return Token::Fault;
}

// Lines end as the traffic files' lines do (TextLines): at LF, CR LF or a CR alone.
void XmlScanner::advanceTo(std::size_t end) {
    // Requires end >= m_pos.
    const std::string_view passed = m_text.substr(m_pos, end - m_pos);
    m_line += static_cast<std::size_t>(std::count(passed.begin(), passed.end(), '\n'));
    for (std::size_t cr = m_carriageReturns ? passed.find('\r') : std::string_view::npos;
         cr != std::string_view::npos; cr = passed.find('\r', cr + 1)) {
        const std::size_t at = m_pos + cr;
        // A CR counts only when no LF follows it in the whole text, so CR LF is one line. A CR at
        // the end of the span whose LF lies just beyond it leaves that LF to be counted later.
        // "a\rb" counts 1, and "a\r\nb" counts 1.
        m_line += at + 1 < m_text.size() && m_text[at + 1] == '\n' ? 0 : 1;
    }
    m_pos = end;
}

XmlScanner::Token XmlScanner::next() {
    if (m_failed) {
        return Token::Fault;
    }
    // The Close of <name/> comes before any further scanning; m_name still holds that element's
    // name.
    if (m_closeNext) {
        m_closeNext = false;
        return Token::Close;
    }
    while (m_pos < m_text.size()) {
        if (m_text[m_pos] == '<') {
            const std::size_t before = m_pos;
            const Token token = scanTag();
            if (token != Token::End || m_failed) {
                return m_failed ? Token::Fault : token;
            }
            if (m_pos == before) {
                break; // cannot happen; keeps the loop finite whatever scanTag does
            }
            continue; // a comment, a declaration: nothing to give
        }
        // Text that is only blanks gives false after advancing to the '<' or the end, and the loop
        // goes on.
        if (scanText()) {
            return Token::Text;
        }
        if (m_failed) {
            return Token::Fault;
        }
    }
    // An element still open at the end is a fault on the last line, naming the innermost one.
    if (!m_open.empty()) {
        return fail(m_line, "<" + excerpt(m_open.back().first) + "> opened on line " +
                                std::to_string(m_open.back().second) + " is never closed");
    }
    return Token::End;
}

// Text up to the next '<'; true when it holds more than blanks.
bool XmlScanner::scanText() {
    // Between tags mostly blanks or a short value: a walk is quicker than a search.
    std::size_t first = m_pos;
    while (first < m_text.size() && isXmlSpace(m_text[first])) {
        ++first;
    }
    advanceTo(first);
    if (first == m_text.size() || m_text[first] == '<') {
        return false;
    }
    std::size_t end = first;
    while (end < m_text.size() && m_text[end] != '<') {
        ++end;
    }
    std::size_t last = end;
    // The trailing blanks are trimmed, while m_tokenLine is the line of the first character that
    // is no blank.
    while (last > first && isXmlSpace(m_text[last - 1])) {
        --last;
    }
    m_tokenLine = m_line;
    const std::string_view raw = m_text.substr(first, last - first);
    advanceTo(end);
    // With no '&', the value points into the scanned text, so textIsOriginal() is true.
    if (raw.find('&') == std::string_view::npos) {
        m_value = raw;
        return true;
    }
    return decode(raw, m_tokenLine);
}

bool XmlScanner::decode(std::string_view raw, std::size_t line) {
    m_decoded.clear();
    // lineOfAmp follows the lines inside multi-line text, so a bad entity is reported on its own
    // line; CR LF counts once, at the LF.
    std::size_t lineOfAmp = line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\n' || (c == '\r' && (i + 1 == raw.size() || raw[i + 1] != '\n'))) {
            ++lineOfAmp;
        }
        if (c != '&') {
            m_decoded += c;
            continue;
        }
        // The entity runs to the next ';', wherever that is: "&foo bar;" gives "foo bar", which is
        // unknown and so a fault.
        const std::size_t semicolon = raw.find(';', i + 1);
        const std::string_view entity =
            raw.substr(i + 1, semicolon == std::string_view::npos ? 0 : semicolon - i - 1);
        char32_t code = 0;
        if (entity == "lt") {
            code = '<';
        } else if (entity == "gt") {
            code = '>';
        } else if (entity == "amp") {
            code = '&';
        } else if (entity == "quot") {
            code = '"';
        } else if (entity == "apos") {
            code = '\'';
        } else if (entity.starts_with('#')) {
            // "&#65;" gives 65.
            code = referenceNumber(entity.substr(1));
        }
        if (semicolon == std::string_view::npos || code == 0) {
            fail(lineOfAmp,
                 "'&" + excerpt(raw.substr(i + 1, std::min<std::size_t>(raw.size() - i - 1, 10))) +
                     "' is no entity (&lt; &gt; &amp; &quot; &apos; &#n;)");
            return false;
        }
        // A code point Windows-1252 lacks becomes '?'. Setting i to the semicolon lets the loop
        // step past it.
        m_decoded += static_cast<char>(codePointToWindows1252(code).value_or('?'));
        i = semicolon;
    }
    m_value = m_decoded;
    return true;
}

// At "<!" or "<?": a comment, a declaration, CDATA (Text) or a DOCTYPE (End).
XmlScanner::Token XmlScanner::scanMarkup() {
    const std::size_t start = m_pos;
    const std::size_t line = m_line;
    const std::string_view rest = m_text.substr(start);
    const auto skipPast = [&](std::string_view closing, std::string_view what) {
        // The search begins after "<!" or "<?", and a fault names the line where the markup began.
        const std::size_t end = m_text.find(closing, start + 2);
        if (end == std::string_view::npos) {
            fail(line, std::string(what) + " is never closed with '" + std::string(closing) + "'");
            return false;
        }
        advanceTo(end + closing.size());
        return true;
    };
    if (rest.starts_with("<!--")) {
        // A failed skipPast has set m_failed, which next() checks before taking End as markup
        // passed over.
        skipPast("-->", "the comment '<!--'");
        return Token::End;
    }
    if (rest.starts_with("<?")) {
        skipPast("?>", "the declaration '<?'");
        return Token::End;
    }
    if (rest.starts_with("<![CDATA[")) {
        const std::size_t end = m_text.find("]]>", start);
        if (end == std::string_view::npos) {
            return fail(line, "'<![CDATA[' is never closed with ']]>'");
        }
        m_tokenLine = line;
        // CDATA is given raw: untrimmed, with no entities decoded, even when empty or blank, and
        // it points into the scanned text.
        m_value = m_text.substr(start + 9, end - start - 9);
        advanceTo(end + 3);
        return Token::Text;
    }
    if (rest.starts_with("<!")) {
        // A DOCTYPE, its internal subset in brackets.
        int depth = 0;
        for (std::size_t i = start + 2; i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (c == '[') {
                ++depth;
            } else if (c == ']') {
                // A '>' inside brackets does not end the DOCTYPE, and the depth never drops below
                // 0: "<!DOCTYPE a [<!ENTITY b 'c'>]>" ends at the last '>'. Its declarations are
                // not applied.
                depth = std::max(0, depth - 1);
            } else if (c == '>' && depth == 0) {
                advanceTo(i + 1);
                return Token::End;
            }
        }
        return fail(line, "'<!' is never closed with '>'");
    }
    return fail(line, "a stray '<' that begins no tag");
}

// At a '<': a tag, or markup that gives no token (End then).
XmlScanner::Token XmlScanner::scanTag() {
    const std::size_t start = m_pos;
    const std::size_t line = m_line;
    const std::string_view rest = m_text.substr(start);
    if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
        return scanMarkup();
    }
    const bool closing = rest.size() > 1 && rest[1] == '/';
    const std::size_t nameStart = start + (closing ? 2 : 1);
    // "< a", "<1" or a '<' at the very end are stray.
    if (nameStart >= m_text.size() || !isNameStart(m_text[nameStart])) {
        return fail(line, "a stray '<' that begins no tag");
    }
    std::size_t nameEnd = nameStart;
    while (nameEnd < m_text.size() && isNameChar(m_text[nameEnd])) {
        ++nameEnd;
    }
    const std::string_view name = m_text.substr(nameStart, nameEnd - nameStart);
    // The tag's end: '>' outside quoted attribute values; a '<' before it means it was never
    // closed. Most tags end right after their name.
    char quote = 0;
    std::size_t end = nameEnd;
    if (end < m_text.size() && m_text[end] == '>') {
        // No line end was passed, so m_pos is set without counting lines.
        m_pos = end + 1;
        m_name = name;
        m_tokenLine = line;
        return closing ? closeElement(name, line) : openElement(name, line, false);
    }
    // A '>' inside a quoted attribute value does not end the tag; a '<' outside quotes means the
    // tag was never closed: "<a <b>" is a fault on the line of <a.
    for (; end < m_text.size(); ++end) {
        const char c = m_text[end];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>' || c == '<') {
            break;
        }
    }
    if (end >= m_text.size() || m_text[end] == '<') {
        return fail(line, "the tag <" + std::string(closing ? "/" : "") + excerpt(name) +
                              " is never closed with '>'");
    }
    // "<a x='1'/>" is empty; a slash before the '>' of a closing tag is ignored.
    const bool empty = !closing && m_text[end - 1] == '/';
    // Attributes can span lines, so the line count is kept here.
    advanceTo(end + 1);
    m_name = name;
    m_tokenLine = line;
    return closing ? closeElement(name, line) : openElement(name, line, empty);
}

XmlScanner::Token XmlScanner::closeElement(std::string_view name, std::size_t line) {
    if (m_open.empty()) {
        return fail(line, "</" + excerpt(name) + "> closes no element");
    }
    // A mismatch ends the scan; no element is closed implicitly.
    if (m_open.back().first != name) {
        return fail(line, "</" + excerpt(name) + "> where <" + excerpt(m_open.back().first) +
                              "> of line " + std::to_string(m_open.back().second) +
                              " should be closed");
    }
    m_open.pop_back();
    return Token::Close;
}

XmlScanner::Token XmlScanner::openElement(std::string_view name, std::size_t line, bool empty) {
    // An empty element is not pushed; m_closeNext gives its Close on the next call.
    if (empty) {
        m_closeNext = true;
    } else {
        m_open.emplace_back(name, line);
    }
    return Token::Open;
}

} // namespace quillby::traffic
