/*
 * Builds small tables, prints them through printTable in CSV, JSON and text, and compares the
 * exact text collected. board() gives the shared two-row fixture, and print() gathers every piece
 * the sink receives into one string. Each test checks one rule of a format: quoting and escaping,
 * null against empty text, Integer fields as JSON numbers, text column widths, and a selection of
 * rows and columns under new titles.
 */
#include "data/TableOutput.h"

#include <gtest/gtest.h>

namespace quillby::cli {
namespace {

// Row 0 never sets NOTE and row 1 sets it to "", so JSON can tell no value (null) from empty text.
// The byte \xFC is Windows-1252 and must come out as ü.
Table board() {
    Table t({{"AIRLINE", 15}, {"DEST_APT", 30}, {"NOTE", 15}});
    RowIndex r = t.appendRow();
    t.setValue(r, 0, "Alitalia");
    t.setValue(r, 1, "Z\xFCrich, \"Kloten\"");
    r = t.appendRow();
    t.setValue(r, 0, "Air One");
    t.setValue(r, 1, "Line\nbreak");
    t.setValue(r, 2, "");
    return t;
}

// The pieces are appended in the order the sink gets them, so the result is the whole output.
std::string print(const Table& t, OutputFormat format) {
    std::string out;
    printTable(TableSelection::whole(t), format, [&out](std::string_view s) { out += s; });
    return out;
}

TEST(TableOutput, CsvQuotesAsRfc4180AndDecodesWindows1252) {
    EXPECT_EQ(print(board(), OutputFormat::Csv), "AIRLINE,DEST_APT,NOTE\n"
                                                 "Alitalia,\"Zürich, \"\"Kloten\"\"\",\n"
                                                 "Air One,\"Line\nbreak\",\n");
}

TEST(TableOutput, JsonTellsNoValueFromEmptyText) {
    EXPECT_EQ(print(board(), OutputFormat::Json),
              "{\"fields\": [{\"name\": \"AIRLINE\", \"type\": \"string\", \"size\": 15}, "
              "{\"name\": \"DEST_APT\", \"type\": \"string\", \"size\": 30}, "
              "{\"name\": \"NOTE\", \"type\": \"string\", \"size\": 15}],\n"
              " \"rows\": [\n"
              "  [\"Alitalia\", \"Zürich, \\\"Kloten\\\"\", null],\n"
              "  [\"Air One\", \"Line\\nbreak\", \"\"]]}\n");
}

// Every character JSON cannot hold as it is is escaped; the rest is UTF-8, in titles as in
// values.
TEST(TableOutput, JsonEscapesWhatAStringCannotHold) {
    // Each pair is the raw text and the JSON string it must become. The same text serves as both
    // field name and value, so titles are escaped like values.
    const std::pair<std::string, std::string> cases[] = {
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\FS2002", "\"C:\\\\FS2002\""},
        {"a\tb\r\n", "\"a\\tb\\r\\n\""},
        {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"\x7f/", "\"\x7f/\""},             // DEL and the slash need no escape
        {"\x80 \xE9", "\"\u20AC \u00E9\""}, // Windows-1252 as UTF-8
    };
    for (const auto& [value, json] : cases) {
        Table t({{value, 20}});
        t.setValue(t.appendRow(), 0, value);
        EXPECT_EQ(print(t, OutputFormat::Json), "{\"fields\": [{\"name\": " + json +
                                                    ", \"type\": \"string\", \"size\": 20}],\n"
                                                    " \"rows\": [\n  [" +
                                                    json + "]]}\n")
            << json;
    }
}

// Tables of counts print their Integer fields' whole numbers as JSON numbers when asked; a
// table file's texts stay strings, as does any text that JSON would not read as a whole number.
TEST(TableOutput, JsonPrintsIntegersAsNumbersWhenAsked) {
    Table t({{"NAME", 10}, {"COUNT", 10, FieldType::Integer}});
    // Only "0", "-12" and "305" become numbers; "007" (leading zero), "1.5", "" and "x" stay
    // strings.
    for (const char* count : {"0", "-12", "305", "007", "1.5", "", "x"}) {
        const RowIndex row = t.appendRow();
        t.setValue(row, 0, "0");
        t.setValue(row, 1, count);
    }
    std::string out;
    printTable(
        TableSelection::whole(t), OutputFormat::Json, [&out](std::string_view s) { out += s; },
        JsonCells::IntegersAsNumbers);
    EXPECT_EQ(out.substr(out.find("\"rows\"")),
              "\"rows\": [\n  [\"0\", 0],\n  [\"0\", -12],\n  [\"0\", 305],\n"
              "  [\"0\", \"007\"],\n  [\"0\", \"1.5\"],\n  [\"0\", \"\"],\n  [\"0\", \"x\"]]}\n");
    // Without JsonCells::IntegersAsNumbers the same Integer column prints as strings.
    const std::string strings = print(t, OutputFormat::Json);
    EXPECT_NE(strings.find("[\"0\", \"305\"]"), std::string::npos) << strings;
}

// A column is as wide as its longest shown text: `Zürich, "Kloten"` is 16 characters, with ü
// counted once. The newline shows as a blank, and NOTE, empty in both rows, gets only its title's
// four dashes.
TEST(TableOutput, TextAlignsColumnsByTheCharactersShown) {
    EXPECT_EQ(print(board(), OutputFormat::Text), "AIRLINE   DEST_APT          NOTE\n"
                                                  "--------  ----------------  ----\n"
                                                  "Alitalia  Zürich, \"Kloten\"\n"
                                                  "Air One   Line break\n");
}

TEST(TableOutput, PrintsChosenRowsAndColumnsUnderTheirTitles) {
    const Table t = board();
    // Rows {1, 0} print in that order, so row 1 comes first. Column 1 prints under the title "TO".
    TableSelection s{t, {1, 0}, {1}, {"TO"}};
    std::string out;
    printTable(s, OutputFormat::Csv, [&out](std::string_view piece) { out += piece; });
    EXPECT_EQ(out, "TO\n\"Line\nbreak\"\n\"Zürich, \"\"Kloten\"\"\"\n");
}

} // namespace
} // namespace quillby::cli
