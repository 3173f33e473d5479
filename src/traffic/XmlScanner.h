#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillby::traffic {

// A small scanner for XML of elements and text, as FlightGear's traffic files are written:
// elements, text, comments, the XML declaration and other processing instructions, a DOCTYPE,
// CDATA, the five predefined entities and numeric character references. Attributes are skipped.
//
// Not a library: the traffic reader must give the line of every value and go on after faults a
// strict parser refuses, and quillby-cli is also built for Windows with MinGW, where no packaged
// XML library is at hand. The format needs no more than this.
//
// A markup fault (a tag never closed, a stray '<', an unknown entity, a closing tag that closes
// no element or another one, an element never closed) ends the scan: what came before it was
// scanned, as the simulator's XML reader keeps what it had read.
//
// Text is in the file's own single-byte code page (the traffic reader's Windows-1252): a numeric
// character reference that it lacks becomes '?'.
class XmlScanner {
public:
    enum class Token {
        Open,  // <name ...>, and <name/> before its Close
        Close, // </name>
        Text,  // text that is not only blanks, trimmed, entities replaced
        End,   // the end of the text, every element closed
        Fault, // a markup fault; fault() says what; the scan ends
    };

    // A UTF-8 byte order mark at the beginning is passed over.
    explicit XmlScanner(std::string_view text);

    Token next();
    // The element's name, for Open and Close.
    std::string_view name() const { return m_name; }
    // The text, for Text. Valid until the next call.
    std::string_view text() const { return m_value; }
    // Whether text() lies in the text scanned, and so lives as long as it.
    bool textIsOriginal() const { return m_value.data() != m_decoded.data(); }
    // The line (from 1) where the token begins; for Text its first character that is no blank;
    // for Fault the line of the fault.
    std::size_t line() const { return m_tokenLine; }
    const std::string& fault() const { return m_fault; }

private:
    Token fail(std::size_t line, std::string message);
    Token scanTag();
    Token scanMarkup();
    Token openElement(std::string_view name, std::size_t line, bool empty);
    Token closeElement(std::string_view name, std::size_t line);
    bool scanText();
    // Moves to `end`, counting the lines passed.
    void advanceTo(std::size_t end);
    bool decode(std::string_view raw, std::size_t line);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::size_t m_tokenLine = 0;
    std::string_view m_name;
    std::string_view m_value;
    std::string m_decoded;
    std::string m_fault;
    std::vector<std::pair<std::string_view, std::size_t>> m_open; // name and line
    bool m_carriageReturns = false; // the text has a CR: lines may end at one
    bool m_closeNext = false;       // an empty element <name/> gives its Close next
    bool m_failed = false;
};

} // namespace quillby::traffic
