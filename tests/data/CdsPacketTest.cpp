#include "data/CdsReader.h"
#include "data/CdsWriter.h"
#include "data/ChunkedInput.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

Table sampleTable() {
    Table t({{"ICAO_CODE_DEP", 4}, {"DEP_APT", 30}, {"NOTE", 15}, {"LONG", 300}},
            {{"TimeIndexArr", "TIME_ARR"}, {"TimeIndexDep", "TIME_DEP"}});
    RowIndex r = t.appendRow();
    t.setValue(r, 0, "LIRF");
    t.setValue(r, 1, "Roma Fiumicino \xE8 \"bello\", s\xEC");
    t.setValue(r, 3, std::string(300, 'x'));
    r = t.appendRow();
    t.setValue(r, 0, "");
    t.setValue(r, 2, "note");
    t.appendRow();
    return t;
}

void expectSameTable(const Table& a, const Table& b) {
    ASSERT_EQ(a.fieldCount(), b.fieldCount());
    for (std::size_t f = 0; f < a.fieldCount(); ++f) {
        EXPECT_EQ(a.fields()[f], b.fields()[f]);
    }
    ASSERT_EQ(a.indexes().size(), b.indexes().size());
    for (std::size_t i = 0; i < a.indexes().size(); ++i) {
        EXPECT_EQ(a.indexes()[i], b.indexes()[i]);
    }
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (RowIndex r = 0; r < a.rowCount(); ++r) {
        for (std::size_t f = 0; f < a.fieldCount(); ++f) {
            EXPECT_EQ(a.value(r, f), b.value(r, f)) << "row " << r << " field " << f;
        }
    }
}

TEST(CdsPacket, WrittenTablesReadBackWithFieldsIndexesAndValues) {
    const Table original = sampleTable();
    const Table read = readCdsPacket(encodeCdsPacket(original), "t.cds");
    expectSameTable(original, read);
    EXPECT_FALSE(read.value(2, 0)) << "no value stays no value";
    EXPECT_EQ(read.value(1, 0), "") << "empty text stays a value";
}

// A table of one text field of size 4 and one row "LIRF", byte for byte as the platform writes
// such a table: header, field with WIDTH, no table parameters, one plain row.
TEST(CdsPacket, WritesTheBytesThePlatformWrites) {
    Table t({{"CODE", 4}});
    t.setValue(t.appendRow(), 0, "LIRF");
    const std::string expected("\x96\x19\xE0\xBD"
                               "\x01\x00"
                               "\x00\x00"
                               "\x18\x00\x00\x00"
                               "\x01\x00"
                               "\x01\x00\x00\x00"
                               "\x03\x00\x00\x00"
                               "\x33\x00"
                               "\x04"
                               "CODE"
                               "\x01\x00\x49\x00"
                               "\x00\x00"
                               "\x01\x00"
                               "\x05"
                               "WIDTH"
                               "\x02\x00\x02\x00"
                               "\x04\x00"
                               "\x00\x00"
                               "\x00"
                               "\x00"
                               "\x04"
                               "LIRF",
                               0x33 + 7);
    EXPECT_EQ(encodeCdsPacket(t), expected);
}

TEST(CdsPacket, WritesFieldsOf255BytesAndMoreWithTwoByteLengths) {
    Table t({{"LONG", 255}});
    t.setValue(t.appendRow(), 0, std::string(255, 'y'));
    const std::string bytes = encodeCdsPacket(t);
    EXPECT_EQ(bytes.substr(29, 4), std::string("\x02\x00\x49\x00", 4));
    EXPECT_EQ(bytes.substr(bytes.size() - 257, 2), std::string("\xFF\x00", 2));
    EXPECT_EQ(readCdsPacket(bytes, "t.cds").text(0, 0), std::string(255, 'y'));
}

std::string messageOf(std::string_view bytes) {
    return test::messageOf([&] { (void)readCdsPacket(bytes, "flight.cds"); });
}

TEST(CdsPacket, RefusesWhatIsNotAPacketWithAClearMessage) {
    const std::string good = encodeCdsPacket(sampleTable());
    auto withU32 = [&good](std::size_t at, std::uint32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) {
            b[at + i] = static_cast<char>(v >> (8 * i));
        }
        return b;
    };
    struct Case {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"", "'flight.cds' is not a table file"},
        {"AC#1,N123,100%,24Hr,IFR", "'flight.cds' is not a table file"},
        {withU32(4, 7),
         "'flight.cds' is a table file of version 7, which this program cannot read"},
        {withU32(8, 99), "'flight.cds' is damaged: its header has an unknown size"},
        {withU32(14, 0xFFFFFFFF),
         "'flight.cds' is damaged: it claims 4294967295 rows but holds only 348 bytes of rows"},
        {withU32(18, 0), "'flight.cds' holds no field definitions"},
        {good.substr(0, 30), "'flight.cds' is damaged: it ends inside the definition of field 1"},
        {good.substr(0, good.size() - 1), "'flight.cds' is damaged: it ends inside row 3 of 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.bytes), c.message);
    }
}

// Whatever prefix of a good file is read, and whatever single byte is changed, the reader ends
// with a table or an Error, never a crash or a hang (the sanitizer builds check the rest).
TEST(CdsPacket, SurvivesEveryTruncationAndEveryChangedByte) {
    const std::string good = encodeCdsPacket(sampleTable());
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_THROW(readCdsPacket(good.substr(0, length), "t.cds"), Error) << length;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const unsigned char b : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(b);
            try {
                readCdsPacket(bytes, "t.cds");
            } catch (const Error&) {
            }
        }
    }
}

// A file is read a window at a time; a step cut off by the window's end runs again with more of
// the file. Read through windows of a few bytes, a whole file and a cut-off one read as they do
// at once: the same table, the same message.
TEST(CdsPacket, ReadsAFileAWindowAtATimeAsItReadsItWhole) {
    const std::string good = encodeCdsPacket(sampleTable());
    test::TempDir dir;
    for (const std::size_t length : {good.size(), good.size() - 5, std::size_t{30}}) {
        const std::string bytes = good.substr(0, length);
        const auto path = dir.write("flight.cds", bytes);
        for (const std::size_t buffer : {1, 7, 64}) {
            SCOPED_TRACE(std::to_string(length) + " bytes, buffer " + std::to_string(buffer));
            InputFile file(path, kTableFileLimit);
            ChunkedInput input(file, buffer);
            try {
                expectSameTable(readCdsPacket(input, "flight.cds"), sampleTable());
                EXPECT_EQ(length, good.size());
            } catch (const Error& e) {
                EXPECT_EQ(e.what(), messageOf(bytes));
            }
        }
    }
}

// Values of every length up to 17 bytes, more distinct ones than the reader remembers and
// ones that differ in a single byte, repeating in an order that has them meet again and again:
// each cell reads back as the value written, also when a text field cuts it.
TEST(CdsPacket, ReadsBackManyRepeatedShortValuesEachAsWritten) {
    Table t({{"CODE", 17}, {"CUT", 3}});
    for (int i = 0; i < 40'000; ++i) {
        const int n = (i * 7919) % 12'000;
        std::string text = std::to_string(n).substr(0, static_cast<std::size_t>(n % 18));
        text.resize(static_cast<std::size_t>(n % 18), static_cast<char>('A' + n % 26));
        const RowIndex r = t.appendRow();
        t.setValue(r, 0, text);
        t.setValue(r, 1, text);
    }
    expectSameTable(readCdsPacket(encodeCdsPacket(t), "t.cds"), t);

    // More fields than the reader remembers values for.
    std::vector<FieldDef> fields(100, FieldDef{"F", 4});
    for (std::size_t f = 0; f < fields.size(); ++f) {
        fields[f].name += std::to_string(f);
    }
    Table wide(fields);
    for (int i = 0; i < 600; ++i) {
        const RowIndex r = wide.appendRow();
        for (std::size_t f = 0; f < fields.size(); ++f) {
            wide.setValue(r, f, std::to_string((i + f) % 7));
        }
    }
    expectSameTable(readCdsPacket(encodeCdsPacket(wide), "t.cds"), wide);
}

// Rows the saving program no longer showed (deleted ones) are stored but not read into the
// table. Many rows, so that rows are read in several steps, with hidden rows that hold a value
// where the next kept row has none: the kept row gets none.
TEST(CdsPacket, LeavesOutHiddenRowsWithTheirValues) {
    Table all({{"CODE", 4}, {"NAME", 30}});
    Table kept({{"CODE", 4}, {"NAME", 30}});
    std::vector<bool> hidden;
    for (int i = 0; i < 1500; ++i) {
        hidden.push_back(i % 7 == 3);
        for (Table* table : {&all, &kept}) {
            if (table == &kept && hidden.back()) {
                continue;
            }
            const RowIndex r = table->appendRow();
            if (i % 5 != 4 || hidden.back()) {
                table->setValue(r, 0, "C" + std::to_string(i % 50));
            }
            if (i % 3 != 0 || hidden.back()) {
                table->setValue(r, 1, "Name " + std::to_string(i % 200));
            }
        }
    }
    std::string bytes = encodeCdsPacket(all);
    // Mark the hidden rows deleted: each row is its state, a byte of field states, and the
    // present values with a one-byte length.
    std::size_t at = static_cast<unsigned char>(bytes[22]) |
                     static_cast<std::size_t>(static_cast<unsigned char>(bytes[23])) << 8;
    for (const bool hide : hidden) {
        if (hide) {
            bytes[at] = '\x02';
        }
        const unsigned states = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        for (unsigned f = 0; f < 2; ++f) {
            if (((states >> (2 * f)) & 3u) == 0) {
                at += 1 + static_cast<unsigned char>(bytes[at]);
            }
        }
    }
    ASSERT_EQ(at, bytes.size());

    expectSameTable(readCdsPacket(bytes, "flight.cds"), kept);
    test::TempDir dir;
    const auto path = dir.write("flight.cds", bytes);
    for (const std::size_t buffer : {7, 1000}) {
        SCOPED_TRACE("buffer " + std::to_string(buffer));
        InputFile file(path, kTableFileLimit);
        ChunkedInput input(file, buffer);
        expectSameTable(readCdsPacket(input, "flight.cds"), kept);
    }
}

// A large value the saving program did not fetch is stored as its length with the top bit set
// and no bytes. A file with a change log is read in another order than stored, first passing
// over its rows to find where each starts: that must find them where reading them does.
TEST(CdsPacket, ReadsAValueNotFetchedAsNoValueWithOrWithoutAChangeLog) {
    const std::string head("\x96\x19\xE0\xBD\x01\x00\x00\x00\x18\x00\x00\x00"
                           "\x02\x00"         // fields
                           "\x02\x00\x00\x00" // rows
                           "\x01\x00\x00\x00\x00\x00"
                           "\x01M\x04\x00\x4B\x00\x00\x00\x00\x00"  // bytes, 4-byte length
                           "\x01N\x04\x00\x01\x00\x00\x00\x00\x00", // 4-byte integer
                           44);
    const std::string noParams("\x00\x00", 2);
    const std::string changeLog("\x01\x00\x0A"
                                "CHANGE_LOG\x04\x00\x81\x00\x03\x00\x00\x00"
                                "\x02\x00\x00\x00\x00\x00\x00\x00\x04\x00\x00\x00", // row 2 new
                                33);
    const std::string rows("\x00\x00\x03\x00\x00\x80\x07\x00\x00\x00"   // M not fetched, N 7
                           "\x00\x00\x01\x00\x00\x00x\x09\x00\x00\x00", // M "x", N 9
                           21);
    for (const std::string& params : {noParams, changeLog}) {
        SCOPED_TRACE(params.size() > 2 ? "with a change log" : "without");
        const Table t = readCdsPacket(head + params + rows, "t.cds");
        ASSERT_EQ(t.rowCount(), 2u);
        EXPECT_FALSE(t.value(0, 0));
        EXPECT_EQ(t.value(0, 1), "7");
        EXPECT_EQ(t.value(1, 0), "78");
        EXPECT_EQ(t.value(1, 1), "9");
    }
}

TEST(CdsPacket, ReadsARowStateThatTheFormatDoesNotKnowAsDamage) {
    Table t({{"A", 1}});
    t.setValue(t.appendRow(), 0, "x");
    std::string bytes = encodeCdsPacket(t);
    bytes[bytes.size() - 3] = '\x03'; // field 1 in state 3
    EXPECT_EQ(messageOf(bytes),
              "'flight.cds' is damaged: row 1 has a field state the format does not know");
}

} // namespace
} // namespace quillby
