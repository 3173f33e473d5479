// Every kind of field of the binary table file: the type and size the table gives it, how a
// value reads, and the declarations the reader refuses. Each case is a file of one field and
// one row, made here byte by byte.
#include "data/CdsReader.h"
#include "support/MessageOf.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace quillby {
namespace {

// Appends the low `bytes` bytes of `v`, least significant first; for example, v = 0x1234 with
// bytes = 2 appends 0x34 then 0x12. Bits above 8 * bytes are dropped.
void appendLittleEndian(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// The declaration of the single field F: its type word and up to two optional parameters. Each
// case sets only what it needs and leaves the rest at "absent".
struct Declared {
    std::uint32_t typeWord;
    std::uint16_t width = 0;  // a WIDTH parameter when not 0
    const char* subtype = ""; // a SUBTYPE parameter when not empty
};

// A file of the field F, so declared, and one row holding `value` (its bytes as stored).
std::string fileOf(const Declared& d, std::string_view value) {
    // The field definition is a one-byte name length followed by the name, here 1 and "F".
    std::string field = "\x01"
                        "F";
    appendLittleEndian(field, d.typeWord, 4);
    appendLittleEndian(field, 0, 2); // attributes
    const std::string_view subtype(d.subtype);
    // The parameter count must match what follows. WIDTH 10 with SUBTYPE "Text" gives 2; neither
    // gives 0, and then the definition ends after this count.
    appendLittleEndian(field, (d.width != 0 ? 1 : 0) + (subtype.empty() ? 0 : 1), 2);
    if (d.width != 0) {
        field += "\x05WIDTH";
        // Both parameter type words are written as given, so the parameters have the same form the
        // writer's output shows for WIDTH.
        appendLittleEndian(field, 0x00020002, 4);
        appendLittleEndian(field, d.width, 2);
    }
    if (!subtype.empty()) {
        field += "\x07SUBTYPE";
        appendLittleEndian(field, 0x00490002, 4);
        // The length counts the terminating NUL that is appended below, so "Text" is stored with
        // length 5.
        appendLittleEndian(field, subtype.size() + 1, 2);
        field += subtype;
        field += '\0';
    }
    std::string file;
    appendLittleEndian(file, 0xBDE01996, 4);
    appendLittleEndian(file, 1, 2); // version 1.0
    appendLittleEndian(file, 0, 2);
    // The header fields written here add up to 24 bytes: 4 + 2 + 2 + 4 + 2 + 4 + 4 + 2, so this
    // value matches what precedes the field definition.
    appendLittleEndian(file, 24, 4); // header size
    appendLittleEndian(file, 1, 2);  // fields
    appendLittleEndian(file, 1, 4);  // rows
    appendLittleEndian(file, 1, 4);  // it has field definitions
    appendLittleEndian(file, 0, 2);
    file += field;
    appendLittleEndian(file, 0, 2);     // no table parameters
    // The second zero byte is the field-state byte. State 0 for F means the value bytes follow
    // directly, with no further marker.
    file += std::string("\x00\x00", 2); // row state, field present
    file += value;
    return file;
}

// Each case pairs a declaration and stored bytes with what the reader reports. `size` is the field
// size the reader derives, not the byte count of `value`. A `text` of nullopt means the cell has
// no value at all, as opposed to empty text.
TEST(CdsFieldKinds, GiveEachFieldItsTypeSizeAndValueText) {
    struct Case {
        const char* what;
        Declared declared;
        std::string value;
        FieldType type;
        std::uint32_t size;
        std::optional<std::string> text;
    };
    using std::string;
    // Values are built with std::string(ptr, n) wherever they contain NUL bytes; a plain literal
    // would stop at the first NUL and shorten the stored value.
    const Case cases[] = {
        {"fixed text, up to its NUL", {0x00090004}, string("AB\0C", 4), FieldType::String, 4, "AB"},
        {"varying text with WIDTH",
         {0x00490001, 10},
         "\x03"
         "abc",
         FieldType::String,
         10,
         "abc"},
        {"varying text without WIDTH",
         {0x00490002},
         string("\x02\x00"
                "ab",
                4),
         FieldType::String,
         0xFFFF,
         "ab"},
        {"fixed wide text",
         {0x000A0004},
         string("M\0\xFC\0", 4),
         FieldType::WideString,
         2,
         "M\xFC"},
        {"varying wide text, WIDTH in bytes",
         {0x004A0002, 20},
         string("\x04\x00"
                "a\0\xAC\x20",
                6),
         FieldType::WideString,
         10,
         "a\x80"},
        {"bytes",
         {0x004B0004},
         string("\x03\x00\x00\x00\x00\x01\xFE", 7),
         FieldType::Blob,
         0,
         "0001fe"},
        {"bytes with WIDTH", {0x004B0001, 9}, "\x01\x7F", FieldType::Blob, 9, "7f"},
        {"memo",
         {0x004B0004, 0, "Text"},
         string("\x04\x00\x00\x00"
                "memo",
                8),
         FieldType::Memo,
         0,
         "memo"},
        {"formatted memo",
         {0x004B0004, 0, "formatted"},
         string("\x02\x00\x00\x00"
                "{}",
                6),
         FieldType::Memo,
         0,
         "{}"},
        {"wide memo",
         {0x004B0004, 0, "WideText"},
         string("\x04\x00\x00\x00"
                "O\0K\0",
                8),
         FieldType::Memo,
         0,
         "OK"},
        {"memo of a fixed width, read as bytes",
         {0x000B0002, 0, "Text"},
         "ok",
         FieldType::Memo,
         0,
         "6f6b"},
        {"value not fetched",
         {0x004B0004},
         string("\x05\x00\x00\x80", 4),
         FieldType::Blob,
         0,
         std::nullopt},
        {"integer", {0x00010002}, "\xFE\xFF", FieldType::Integer, 2, "-2"},
        {"integer of 8 bytes", {0x00010008}, string(8, '\xFF'), FieldType::Integer, 8, "-1"},
        {"unsigned",
         {0x00020008},
         string(8, '\xFF'),
         FieldType::Integer,
         8,
         "18446744073709551615"},
        {"boolean", {0x00030002}, string("\x01\x00", 2), FieldType::Boolean, 2, "True"},
        {"boolean of 4 bytes", {0x00030004}, string(4, '\0'), FieldType::Boolean, 4, "False"},
        {"float of 4 bytes",
         {0x00040004},
         string("\x00\x00\x80\x3E", 4),
         FieldType::Float,
         4,
         "0.25"},
        {"single", {0x001B0004}, string("\x00\x00\xC0\x3F", 4), FieldType::Float, 4, "1.5"},
        {"date", {0x00060004}, string("\x08\x24\x0B\x00", 4), FieldType::Date, 4, "2000-01-01"},
        {"time", {0x00070004}, string("\xFC\xCE\x38\x00", 4), FieldType::Time, 4, "01:02:03.004"},
        {"decimal", {0x00050002}, "\x12\x34", FieldType::Other, 2, "1234"},
        {"varying value of an unknown type",
         {0x00650001},
         "\x02"
         "xy",
         FieldType::Other,
         1,
         "xy"},
    };
    for (const Case& c : cases) {
        // Names the failing case in the test output, since all cases share the same assertions.
        SCOPED_TRACE(c.what);
        // The bytes are read from memory; "t.cds" only appears in error messages.
        const Table t = readCdsPacket(fileOf(c.declared, c.value), "t.cds");
        ASSERT_EQ(t.fieldCount(), 1u);
        EXPECT_EQ(t.fields()[0].type, c.type);
        EXPECT_EQ(t.fields()[0].size, c.size);
        // A missing or extra row would make value(0, 0) meaningless, so this check stops the case
        // before comparing the value.
        ASSERT_EQ(t.rowCount(), 1u);
        EXPECT_EQ(t.value(0, 0), c.text);
    }
}

// Each type word on its own must make the reader throw. The expected text is the whole message,
// including the quoted file name.
TEST(CdsFieldKinds, RefuseFieldsTheirTypeCannotHave) {
    const std::string sizeMessage = "'t.cds' is damaged: field 'F' has a size its type cannot have";
    // The messages separate three kinds of refusal: a varying length whose width is unknown, a
    // size the type cannot have, and nested or composite fields.
    const std::pair<std::uint32_t, std::string> cases[] = {
        {0x00490003, "'t.cds' is damaged: field 'F' has a length of unknown width"},
        {0x004B0008, "'t.cds' is damaged: field 'F' has a length of unknown width"},
        {0x00490000, "'t.cds' is damaged: field 'F' has a length of unknown width"},
        {0x00010003, sizeMessage},
        {0x00410002, sizeMessage}, // integers do not vary
        {0x00030008, sizeMessage},
        {0x00040002, sizeMessage},
        {0x001B0008, sizeMessage},
        {0x00060008, sizeMessage},
        {0x00070002, sizeMessage},
        {0x00080004, sizeMessage},
        {0x00810004, "'t.cds' holds the nested or composite field 'F', which this program "
                     "cannot read"},
        {0x010D0004, "'t.cds' holds the nested or composite field 'F', which this program "
                     "cannot read"},
    };
    for (const auto& [typeWord, message] : cases) {
        // The eight zero bytes give every case a row long enough that running out of data is not
        // the reason for the error. A case that reads without throwing yields a message that does
        // not match, and the type word is printed in hex next to it.
        EXPECT_EQ(test::messageOf([&] {
                      (void)readCdsPacket(fileOf({typeWord}, std::string(8, '\0')), "t.cds");
                  }),
                  message)
            << std::hex << typeWord;
    }
}

} // namespace
} // namespace quillby
