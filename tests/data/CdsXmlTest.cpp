/*
 * Checks that readCdsXml turns the XML form of a table packet into a Table. Field descriptions
 * come from FIELD elements and cell values from the attributes of ROW elements. Dates become text,
 * and entities and eight-bit text become Windows-1252. Change-logged rows appear as the saving
 * program showed them, and the number of cells is capped by the file size. A broken input must
 * throw a message that names the file, the fault and the line.
 */
#include "data/CdsXmlReader.h"
#include "platform/Error.h"
#include "support/MessageOf.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

// Shared start of a packet with three fields, one of them a string.uni field whose display name
// differs from its attribute name. ROWDATA is left open so each test appends its own rows and
// closing tags.
const char* kHead =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"ICAO_CODE\" fieldtype=\"string\" WIDTH=\"4\"/>"
    "<FIELD fieldname=\"Airport Name\" attrname=\"Airport_Name\" fieldtype=\"string.uni\" "
    "WIDTH=\"60\"/>"
    "<FIELD attrname=\"Opened\" fieldtype=\"dateTime\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>";

TEST(CdsXml, ReadsFieldsValuesAndEntitiesAsWindows1252) {
    // The second row holds a two-byte UTF-8 sequence, which must come back as one Windows-1252
    // byte, and it leaves Opened out.
    const std::string xml = std::string(kHead) +
                            "<ROW ICAO_CODE=\"LFPG\" Airport_Name=\"Paris &amp; Roissy "
                            "&#201;&apos;\" Opened=\"19740308T10:30:00500\"/>"
                            "<ROW ICAO_CODE=\"EDDT\" Airport_Name=\"M\xC3\xBCnchen\"/>"
                            "</ROWDATA></DATAPACKET>";
    const Table t = readCdsXml(xml, "a.xml");
    ASSERT_EQ(t.fieldCount(), 3u);
    EXPECT_EQ(t.fields()[1].name, "Airport Name");
    // A string.uni field of WIDTH 60 is expected to have size 30, half its WIDTH.
    EXPECT_EQ(t.fields()[1].size, 30u);
    EXPECT_EQ(t.fields()[1].type, FieldType::WideString);
    ASSERT_EQ(t.rowCount(), 2u);
    // &#201; is 0xC9 and comes back as that single byte, while &amp; and &apos; become & and '.
    EXPECT_EQ(t.text(0, 1), "Paris & Roissy \xC9'");
    // The three digits after the seconds, 500, are read as milliseconds.
    EXPECT_EQ(t.text(0, 2), "1974-03-08 10:30:00.500");
    EXPECT_EQ(t.text(1, 1), "M\xFCnchen");
    // An attribute the row leaves out gives no value, not empty text.
    EXPECT_FALSE(t.value(1, 2));
}

TEST(CdsXml, ReadsTheDaysThatExist) {
    const std::string xml = std::string(kHead) +
                            "<ROW Opened=\"20240229\"/><ROW Opened=\"20000229T23:59:59\"/>"
                            "<ROW Opened=\"20231231\"/></ROWDATA></DATAPACKET>";
    const Table t = readCdsXml(xml, "a.xml");
    // 2024 and 2000 are leap years (2000 is divisible by 400), so 29 February is accepted, and a
    // date given without a time reads as midnight.
    EXPECT_EQ(t.text(0, 2), "2024-02-29 00:00:00");
    EXPECT_EQ(t.text(1, 2), "2000-02-29 23:59:59");
    EXPECT_EQ(t.text(2, 2), "2023-12-31 00:00:00");
}

TEST(CdsXml, TakesUndeclaredEightBitTextAsWindows1252) {
    const std::string xml =
        std::string(kHead) + "<ROW Airport_Name=\"M\xFCnchen\"/></ROWDATA></DATAPACKET>";
    EXPECT_EQ(readCdsXml(xml, "a.xml").text(0, 1), "M\xFCnchen");
}

TEST(CdsXml, ShowsOnlyTheRowsTheSavingProgramShowed) {
    // Row 1 was changed (row 3 is its new version), row 2 deleted, row 4 inserted.
    const std::string xml =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" "
        "fieldtype=\"i4\"/></FIELDS>"
        "<PARAMS CHANGE_LOG=\"3 1 8 2 0 2 4 0 4\"/></METADATA><ROWDATA>"
        "<ROW RowState=\"1\" N=\"1\"/><ROW RowState=\"2\" N=\"2\"/><ROW RowState=\"8\" N=\"10\"/>"
        "<ROW RowState=\"4\" N=\"4\"/></ROWDATA></DATAPACKET>";
    const Table t = readCdsXml(xml, "a.xml");
    // Four ROW elements yield two rows, with the new value 10 first and the inserted 4 after it.
    ASSERT_EQ(t.rowCount(), 2u);
    EXPECT_EQ(t.text(0, 0), "10");
    EXPECT_EQ(t.text(1, 0), "4");
}

TEST(CdsXml, GivesEachAttributeOfARowToTheFirstFieldOfItsName) {
    const std::string xml = "<DATAPACKET><METADATA><FIELDS>"
                            "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"4\"/>"
                            "<FIELD fieldname=\"Again\" attrname=\"A\" fieldtype=\"i4\"/>"
                            "<FIELD attrname=\"B\" fieldtype=\"i4\"/>"
                            "</FIELDS></METADATA><ROWDATA>"
                            "<ROW B=\"2\" Unknown=\"x\" A=\"one\"/>"
                            "</ROWDATA></DATAPACKET>";
    const Table t = readCdsXml(xml, "a.xml");
    ASSERT_EQ(t.rowCount(), 1u);
    // Only the first field named A takes the string, and the second field stays without a value.
    // The Unknown attribute is dropped without an error, and the order of attributes within ROW
    // does not matter.
    EXPECT_EQ(t.value(0, 0), "one");
    EXPECT_FALSE(t.value(0, 1));
    EXPECT_EQ(t.value(0, 2), "2");
}

// Rows that name none of their values take a few bytes in the file but a cell per field in
// memory: 40,000 fields and 1 MB of empty rows would take gigabytes. A file may hold as many
// cells as a binary file of its size could, and any file 4,194,304.
TEST(CdsXml, RefusesMoreRowsOfFieldsThanItsSizeAllows) {
    const auto sparse = [](int fields, int rows) {
        std::string xml = "<DATAPACKET><METADATA><FIELDS>";
        for (int f = 0; f < fields; ++f) {
            xml += "<FIELD attrname=\"F" + std::to_string(f) + "\" fieldtype=\"i4\"/>";
        }
        xml += "</FIELDS></METADATA><ROWDATA>";
        for (int r = 0; r < rows; ++r) {
            xml += "<ROW/>";
        }
        return xml + "</ROWDATA></DATAPACKET>";
    };
    // 2097 fields by 2000 rows is 4,194,000 cells, under the 4,194,304 that any file may hold, so
    // every row is read.
    EXPECT_EQ(readCdsXml(sparse(2097, 2000), "a.xml").rowCount(), 2000u);

    // With 2100 fields, 1997 rows make 4,193,700 cells and 1998 rows make 4,195,800, past
    // 4,194,304, so the message names 1998 rows.
    const std::string tooMany = sparse(2100, 2000);
    EXPECT_EQ(test::messageOf([&] { (void)readCdsXml(tooMany, "a.xml"); }),
              "'a.xml' holds more rows and fields than its size allows: 1998 rows of 2100 "
              "fields in " +
                  std::to_string(tooMany.size()) + " bytes");
}

TEST(CdsXml, NamesWhatIsWrongInABrokenFile) {
    struct Case {
        std::string xml;
        std::string message;
    };
    const Case cases[] = {
        {"<html></html>", "'a.xml' is not a table file"},
        {std::string(kHead) + "<ROW ICAO_CODE=\"LFPG",
         "'a.xml' is damaged: it ends inside the value of 'ICAO_CODE' (line 1)"},
        {std::string(kHead) + "\n<ROW ICAO_CODE=\"&bad;\"/></ROWDATA></DATAPACKET>",
         "'a.xml' is damaged: an attribute value holds the unknown entity '&bad;' (line 2)"},
        {std::string(kHead) + "<ROW Opened=\"yesterday\"/></ROWDATA></DATAPACKET>",
         "'a.xml' is damaged: 'yesterday' is not a valid value of the field 'Opened' (line 1)"},
        {std::string(kHead) + "<ROW Opened=\"20230229\"/></ROWDATA></DATAPACKET>",
         "'a.xml' is damaged: '20230229' is not a valid value of the field 'Opened' (line 1)"},
        {std::string(kHead) + "<ROW Opened=\"21000229T10:00:00\"/></ROWDATA></DATAPACKET>",
         "'a.xml' is damaged: '21000229T10:00:00' is not a valid value of the field 'Opened' "
         "(line 1)"},
        {std::string(kHead) + "<ROW Opened=\"20240431\"/></ROWDATA></DATAPACKET>",
         "'a.xml' is damaged: '20240431' is not a valid value of the field 'Opened' (line 1)"},
        {std::string(kHead) + "<ROW ICAO_CODE=\"&#0;\" Opened=\"x&#1;" + std::string(100, 'y') +
             "\"/></ROWDATA></DATAPACKET>",
         "'a.xml' is damaged: 'x\\x01" + std::string(62, 'y') +
             "...' is not a valid value of the field 'Opened' (line 1)"},
        {std::string(kHead) + "</ROWDATA>",
         "'a.xml' is damaged: it ends before </DATAPACKET> (line 1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::messageOf([&] { (void)readCdsXml(c.xml, "a.xml"); }), c.message) << c.xml;
    }
}

} // namespace
} // namespace quillby
