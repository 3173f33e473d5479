/*
 * A small recursive-descent JSON reader: Parser walks the text with one offset, m_at, each step
 * consuming what it accepts, and throws std::runtime_error naming that offset at the first thing
 * it cannot accept. parseJson reads one value and allows only blanks after it. Objects keep their
 * members as a list in text order; operator[] by key searches it linearly, the first of duplicate
 * keys winning, and throws std::out_of_range when absent, while indexing an array goes through at.
 */
#include "support/Json.h"

#include <cstdlib>
#include <stdexcept>

namespace quillby::test {

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // Blanks after the value are skipped, so "[1] \n" is accepted but "[1] 2" fails here.
    JsonValue document() {
        JsonValue value = parseValue();
        skipBlanks();
        if (m_at != m_text.size()) {
            fail("text after the value");
        }
        return value;
    }

private:
    // The offset reported is m_at, where parsing stopped.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("not JSON at offset " + std::to_string(m_at) + ": " + what);
    }

    void skipBlanks() {
        while (m_at < m_text.size() &&
               std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos) {
            ++m_at;
        }
    }

    // Skips blanks before looking, unlike takeWord, which matches only at m_at exactly.
    bool take(char c) {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) {
            fail(std::string("'") + c + "' expected");
        }
    }

    // substr stops at the text's end, so a word running past it compares shorter and is not taken.
    bool takeWord(std::string_view word) {
        if (m_text.substr(m_at, word.size()) == word) {
            m_at += word.size();
            return true;
        }
        return false;
    }

    // Anything not an object, array, string or literal word is read as a number, so a stray token
    // fails in parseNumber with "a value expected".
    JsonValue parseValue() {
        skipBlanks();
        JsonValue value;
        if (take('{')) {
            value.kind = JsonValue::Kind::Object;
            if (!take('}')) {
                do {
                    // parseString does not skip blanks itself, so they are skipped here; after a
                    // trailing comma, as in {"a":1,}, it fails with "a string expected".
                    skipBlanks();
                    std::string key = parseString();
                    expect(':');
                    value.object.emplace_back(std::move(key), parseValue());
                } while (take(','));
                expect('}');
            }
        } else if (take('[')) {
            value.kind = JsonValue::Kind::Array;
            if (!take(']')) {
                do {
                    value.array.push_back(parseValue());
                } while (take(','));
                expect(']');
            }
        } else if (m_at < m_text.size() && m_text[m_at] == '"') {
            value.kind = JsonValue::Kind::String;
            value.string = parseString();
        } else if (takeWord("null")) {
        } else if (takeWord("true")) {
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
        } else if (takeWord("false")) {
            value.kind = JsonValue::Kind::Boolean;
        } else {
            value.kind = JsonValue::Kind::Number;
            value.number = parseNumber();
        }
        return value;
    }

    // Accepts an optional minus, an integer part with no leading zero unless it is the only digit,
    // an optional fraction and an optional signed exponent, then converts exactly that span with
    // strtod. Example: "0.5e+3" gives 500, while "-012" fails.
    double parseNumber() {
        const std::size_t start = m_at;
        const auto digits = [&] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
                ++m_at;
            }
            return m_at - from;
        };
        takeWord("-");
        const std::size_t whole = m_at;
        // m_text[whole] is read only after digits() found at least one digit, so it is within the
        // text.
        if (digits() == 0 || (m_text[whole] == '0' && m_at - whole > 1)) {
            fail("a value expected");
        }
        if (takeWord(".") && digits() == 0) {
            fail("digits expected after '.'");
        }
        if (takeWord("e") || takeWord("E")) {
            if (!takeWord("+")) {
                takeWord("-");
            }
            if (digits() == 0) {
                fail("digits expected in the exponent");
            }
        }
        return std::strtod(std::string(m_text.substr(start, m_at - start)).c_str(), nullptr);
    }

    std::string parseString() {
        if (!takeWord("\"")) {
            fail("a string expected");
        }
        std::string out;
        while (true) {
            if (m_at >= m_text.size()) {
                fail("the string does not end");
            }
            const char c = m_text[m_at++];
            if (c == '"') {
                return out;
            }
            // Raw bytes below 0x20 are rejected; bytes of 0x80 and above are copied through as
            // they are.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("a control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size()) {
                fail("the string does not end");
            }
            const char escaped = m_text[m_at++];
            // plain and meant line up by position: the escape letter found at index i stands for
            // the character at index i.
            const std::string_view plain = "\"\\/bfnrt";
            const std::string_view meant = "\"\\/\b\f\n\r\t";
            if (const std::size_t i = plain.find(escaped); i != std::string_view::npos) {
                out += meant[i];
            } else if (escaped == 'u' && m_at + 4 <= m_text.size()) {
                const unsigned long cp =
                    std::strtoul(std::string(m_text.substr(m_at, 4)).c_str(), nullptr, 16);
                m_at += 4;
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xC0 | (cp >> 6));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (cp >> 12));
                    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                }
            } else {
                fail("an unknown escape");
            }
        }
    }

    // A view only: the text must outlive the Parser, while the keys and strings it returns are
    // copies.
    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

// Linear search in member order, so the first of duplicate keys is the one returned.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    for (const auto& [name, value] : object) {
        if (name == key) {
            return value;
        }
    }
    throw std::out_of_range("no member '" + std::string(key) + "'");
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    return array.at(index);
}

JsonValue parseJson(std::string_view text) {
    return Parser(text).document();
}

} // namespace quillby::test
