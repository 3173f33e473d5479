#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillby::test {

// A JSON value read back from a program's output, so that a test checks the types of what it
// wrote as well as its texts.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> array;
    std::vector<std::pair<std::string, JsonValue>> object; // in the order written

    // The member named `key` of an object; std::out_of_range when there is none.
    const JsonValue& operator[](std::string_view key) const;
    // The element `index` of an array; std::out_of_range when there is none.
    const JsonValue& operator[](std::size_t index) const;
};

// Reads a whole JSON text (RFC 8259); std::runtime_error, naming the offset, for one that is not.
JsonValue parseJson(std::string_view text);

} // namespace quillby::test
