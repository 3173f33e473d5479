#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillby {

struct XmlAttribute {
    std::string_view name;
    std::string_view rawValue; // entities not yet replaced
};

struct XmlTag {
    std::string_view name;
    std::vector<XmlAttribute> attributes;
    bool closing = false;     // </name>
    bool selfClosing = false; // <name ... />
    std::size_t position = 0; // of its '<' in the text
};

// Splits the text of an XML file into tags and their attributes: the few pieces of XML a table
// file uses. A declaration, comments and other markup declarations are passed over, as is text
// between tags. Damage gives an Error that names the file and the line.
class XmlScanner {
public:
    // `text` may start with a byte order mark; `quotedName` names the file in messages.
    XmlScanner(std::string_view text, std::string quotedName);

    // The next tag, or nothing at the end of the text.
    std::optional<XmlTag> next();

    // An attribute's value with its entities and character references replaced, as
    // Windows-1252; `position` is where its tag starts, for messages.
    std::string value(std::string_view rawValue, std::size_t position) const;

    // Throws "<file> is damaged: <what> (line n)" for the line of `position`; past the end of
    // the text, the last line.
    [[noreturn]] void fail(std::size_t position, const std::string& what) const;

private:
    bool startsWith(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }
    void skipPast(std::string_view end);
    void skipSpace();
    std::string_view name();
    XmlTag tag();

    std::string_view m_text;
    std::string m_name;
    bool m_utf8 = false; // else Windows-1252
    std::size_t m_pos = 0;
};

} // namespace quillby
