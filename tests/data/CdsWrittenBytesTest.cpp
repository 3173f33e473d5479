// The exact bytes the writer gives tables of a few shapes. Other programs read these files, and
// a file saved again must not change: any change to how the writer works has to keep every byte.
#include "data/CdsWriter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace quillby {
namespace {

// The bytes as hex, 16 to a line, so that a difference shows as the lines that differ. The pins
// begin with a line break, which is where their raw strings start.
std::string hexLines(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
        out += (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ';
    }
    return out;
}

// 64-bit FNV-1a, for packets too large to pin byte for byte in the source.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const char c : bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    return h;
}

// Text fields cut to their size, with one- and two-byte lengths; a memo and a number field,
// whose WIDTH is their longest value; empty text beside no value; index definitions.
Table everyKindOfField() {
    Table t({{"CODE", 4},
             {"NAME", 30},
             {"LONG", 300},
             {"NOTES", 0, FieldType::Memo},
             {"COUNT", 4, FieldType::Integer}},
            {{"ByCode", "CODE"}, {"ByName", "NAME;CODE"}});
    RowIndex r = t.appendRow();
    t.setValue(r, 0, "LIRF");
    t.setValue(r, 1, "Roma \xE8");
    t.setValue(r, 2, std::string(260, 'z'));
    t.setValue(r, 3, "a memo");
    t.setValue(r, 4, "12");
    r = t.appendRow();
    t.setValue(r, 0, "");
    t.setValue(r, 2, "");
    t.setValue(r, 4, "-7");
    t.appendRow();
    r = t.appendRow();
    t.setValue(r, 0, "LIRF");
    t.setValue(r, 1, "Roma \xE8");
    t.setValue(r, 3, "");
    return t;
}

// Five fields, so that each row's field bitmap takes two bytes.
Table fiveFieldsOfRepeatedValues() {
    Table t({{"A", 2}, {"B", 1}, {"C", 5}, {"D", 3}, {"E", 8}});
    for (int i = 0; i < 6; ++i) {
        const RowIndex r = t.appendRow();
        t.setValue(r, 0, i % 2 == 0 ? "xx" : "y");
        if (i % 3 != 0) {
            t.setValue(r, 1, "");
        }
        t.setValue(r, 2, "same");
        if (i != 4) {
            t.setValue(r, 4, std::to_string(i * 11));
        }
    }
    return t;
}

// Many rows of values that repeat, past the writer's block of a megabyte.
Table manyRows() {
    Table t({{"ICAO_CODE_DEP", 4}, {"TIME_DEP", 5}, {"SCHEDULING", 7}, {"REMARK", 280}},
            {{"TimeIndexDep", "TIME_DEP"}});
    const char* const codes[] = {"LIRF", "EGLL", "KJFK", "", "EDDF", "LFPG", "RJTT"};
    for (int i = 0; i < 60'000; ++i) {
        const RowIndex r = t.appendRow();
        t.setValue(r, 0, codes[i % 7]);
        t.setValue(r, 1, std::to_string(10 + i % 13) + ":" + std::to_string(10 + i % 50));
        if (i % 5 != 0) {
            t.setValue(r, 2, std::string("1234567").substr(0, 1 + i % 7));
        }
        if (i % 97 == 0) {
            t.setValue(r, 3, std::string(1 + i % 280, static_cast<char>('a' + i % 26)));
        }
    }
    return t;
}

// So many long field names that the field definitions end past 64 KB, where the header cannot
// say where the rows start.
Table manyFields() {
    std::vector<FieldDef> fields;
    for (int f = 0; f < 300; ++f) {
        fields.push_back({"FIELD_" + std::to_string(f) + std::string(240, 'N'), 3});
    }
    Table t(std::move(fields));
    for (int i = 0; i < 3; ++i) {
        const RowIndex r = t.appendRow();
        for (std::size_t f = 0; f < t.fieldCount(); f += 1 + i) {
            t.setValue(r, f, std::to_string(f % 10 + i));
        }
    }
    return t;
}

TEST(CdsWrittenBytes, SmallTablesAreWrittenByteForByteAsPinned) {
    EXPECT_EQ("\n" + hexLines(encodeCdsPacket(everyKindOfField())), R"(
96 19 e0 bd 01 00 00 00 18 00 00 00 05 00 04 00
00 00 03 00 00 00 cf 00 04 43 4f 44 45 01 00 49
00 00 00 01 00 05 57 49 44 54 48 02 00 02 00 04
00 04 4e 41 4d 45 01 00 49 00 00 00 01 00 05 57
49 44 54 48 02 00 02 00 1e 00 04 4c 4f 4e 47 02
00 49 00 00 00 01 00 05 57 49 44 54 48 02 00 02
00 2c 01 05 4e 4f 54 45 53 01 00 49 00 00 00 01
00 05 57 49 44 54 48 02 00 02 00 06 00 05 43 4f
55 4e 54 01 00 49 00 00 00 01 00 05 57 49 44 54
48 02 00 02 00 02 00 01 00 11 51 55 49 4c 4c 42
59 5f 49 4e 44 45 58 44 45 46 53 02 00 49 00 1e
00 42 79 43 6f 64 65 09 43 4f 44 45 0a 42 79 4e
61 6d 65 09 4e 41 4d 45 3b 43 4f 44 45 0a 00 00
00 00 04 4c 49 52 46 06 52 6f 6d 61 20 e8 04 01
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
7a 7a 7a 7a 06 61 20 6d 65 6d 6f 02 31 32 00 44
00 00 00 00 02 2d 37 00 55 01 00 10 01 04 4c 49
52 46 06 52 6f 6d 61 20 e8 00
)");
    EXPECT_EQ("\n" + hexLines(encodeCdsPacket(fiveFieldsOfRepeatedValues())), R"(
96 19 e0 bd 01 00 00 00 18 00 00 00 05 00 06 00
00 00 03 00 00 00 88 00 01 41 01 00 49 00 00 00
01 00 05 57 49 44 54 48 02 00 02 00 02 00 01 42
01 00 49 00 00 00 01 00 05 57 49 44 54 48 02 00
02 00 01 00 01 43 01 00 49 00 00 00 01 00 05 57
49 44 54 48 02 00 02 00 05 00 01 44 01 00 49 00
00 00 01 00 05 57 49 44 54 48 02 00 02 00 03 00
01 45 01 00 49 00 00 00 01 00 05 57 49 44 54 48
02 00 02 00 08 00 00 00 00 44 00 02 78 78 04 73
61 6d 65 01 30 00 40 00 01 79 00 04 73 61 6d 65
02 31 31 00 40 00 02 78 78 00 04 73 61 6d 65 02
32 32 00 44 00 01 79 04 73 61 6d 65 02 33 33 00
40 01 02 78 78 00 04 73 61 6d 65 00 40 00 01 79
00 04 73 61 6d 65 02 35 35
)");
    EXPECT_EQ("\n" + hexLines(encodeCdsPacket(Table({{"EMPTY", 10}}))), R"(
96 19 e0 bd 01 00 00 00 18 00 00 00 01 00 00 00
00 00 03 00 00 00 34 00 05 45 4d 50 54 59 01 00
49 00 00 00 01 00 05 57 49 44 54 48 02 00 02 00
0a 00 00 00
)");
}

TEST(CdsWrittenBytes, LargeTablesAreWrittenByteForByteAsPinned) {
    struct Case {
        const char* name;
        Table table;
        std::size_t size;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"many rows", manyRows(), 1073649, 10542581897370755968ULL},
        {"many fields", manyFields(), 82264, 14437756209119022823ULL},
    };
    for (const Case& c : cases) {
        const std::string bytes = encodeCdsPacket(c.table);
        EXPECT_EQ(bytes.size(), c.size) << c.name;
        EXPECT_EQ(fnv1a(bytes), c.hash) << c.name << ", which begins:\n"
                                        << hexLines(std::string_view(bytes).substr(0, 256));
    }
}

} // namespace
} // namespace quillby
