#include "table/Table.h"

#include "platform/Error.h"
#include "support/MessageOf.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

Table airports() {
    Table t({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}});
    const std::pair<const char*, const char*> rows[] = {{"LIRF", "Rome Fiumicino"},
                                                        {"EGLL", "London Heathrow"},
                                                        {"LIRF", "Second Rome"},
                                                        {"lirf", "Lower-case code"},
                                                        {"KJFK", nullptr}};
    for (const auto& [code, name] : rows) {
        const RowIndex r = t.appendRow();
        t.setValue(r, 0, code);
        if (name != nullptr) {
            t.setValue(r, 1, name);
        }
    }
    return t;
}

TEST(Table, KeepsFieldsInOrderAndFindsThemWithoutRegardToCase) {
    const Table t = airports();
    ASSERT_EQ(t.fieldCount(), 2u);
    EXPECT_EQ(t.fields()[0].name, "ICAO_CODE");
    EXPECT_EQ(t.fields()[1].size, 30u);
    EXPECT_EQ(t.fieldIndex("Description"), 1u);
    EXPECT_EQ(t.fieldIndex("icao_code"), 0u);
    EXPECT_FALSE(t.findField("AIRLINE"));
    EXPECT_EQ(test::messageOf([&] { (void)t.fieldIndex("Airline"); }), "Field 'Airline' not found");
}

TEST(Table, CutsTextToTheFieldSizeAndTellsNoValueFromEmptyText) {
    Table t({{"TIME_DEP", 5}, {"NOTE", 15}});
    const RowIndex r = t.appendRow();
    t.setValue(r, "time_dep", "06:45:10");
    EXPECT_EQ(t.text(r, 0), "06:45");
    EXPECT_FALSE(t.value(r, 1)) << "a field never assigned holds no value";
    EXPECT_EQ(t.text(r, 1), "");
    t.setValue(r, 1, "");
    ASSERT_TRUE(t.value(r, 1));
    EXPECT_EQ(*t.value(r, 1), "");
    t.clearValue(r, 1);
    EXPECT_FALSE(t.hasValue(r, 1));
}

// Texts are compared a word at a time: texts of every length up to a few words that differ in
// one byte, wherever it lies, are different values, and each reads back as stored.
TEST(Table, KeepsTextsThatDifferInOneByteApart) {
    Table t({{"TEXT", 100}});
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string base(length, 'a');
        texts.push_back(base);
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = base;
            changed[at] = 'b';
            texts.push_back(changed);
        }
    }
    texts.push_back(std::string("a\0", 2));
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : texts) {
            t.setValue(t.appendRow(), 0, text);
        }
    }
    EXPECT_EQ(t.pool(0).idCount(), texts.size() + 1) << "one id for each text, and no value";
    for (RowIndex r = 0; r < t.rowCount(); ++r) {
        ASSERT_EQ(t.text(r, 0), texts[r % texts.size()]) << "row " << r;
        ASSERT_EQ(t.cells(0)[r], t.cells(0)[r % texts.size()]) << "row " << r;
    }
}

TEST(Table, AppendsARowOfInternedIdsCutAsSetValueCutsThem) {
    Table t({{"TIME_DEP", 5}, {"NOTE", 15}});
    const ValuePool::Id time = t.internValue(0, "06:45:10");
    EXPECT_EQ(t.internValue(0, "06:45"), time) << "the cut text is the same value";
    const ValuePool::Id ids[] = {time, ValuePool::kNoValue};
    const RowIndex r = t.appendRow(ids);
    EXPECT_EQ(t.rowCount(), 1u);
    EXPECT_EQ(t.value(r, 0), "06:45");
    EXPECT_FALSE(t.value(r, 1));
    const ValuePool::Id tooFew[] = {time};
    EXPECT_EQ(test::messageOf([&] { t.appendRow(tooFew); }),
              "A row needs one value for each of the table's 2 fields, not 1");
    EXPECT_EQ(t.rowCount(), 1u);
}

TEST(Table, KeepsRowsInInsertionOrderWithDuplicates) {
    Table t({{"ACN", 6}});
    for (const char* acn : {"AC#2", "AC#1", "AC#2"}) {
        t.setValue(t.appendRow(), 0, acn);
    }
    ASSERT_EQ(t.rowCount(), 3u);
    EXPECT_EQ(t.text(0, 0), "AC#2");
    EXPECT_EQ(t.text(1, 0), "AC#1");
    EXPECT_EQ(t.text(2, 0), "AC#2");
}

TEST(Table, AddingAFieldLaterGivesExistingRowsNoValue) {
    Table t({{"A", 1}});
    t.setValue(t.appendRow(), 0, "x");
    t.addField({"B", 3});
    EXPECT_FALSE(t.value(0, 1));
    t.setValue(0, 1, "yes");
    EXPECT_EQ(t.text(0, 1), "yes");
}

// A large table made from empty keeps the cells of all its columns in one block of memory; each
// column must keep its own cells through growth past its share, copies, moves and shrinking.
TEST(Table, ALargeTableKeepsEachColumnsCellsApartWhereverTheyLive) {
    constexpr RowIndex kRows = 400'000;
    // Every 997th row holds a value in each field, the next row none.
    const auto fill = [](Table& t, RowIndex from, RowIndex to) {
        for (RowIndex r = (from + 996) / 997 * 997; r < to; r += 997) {
            for (std::size_t f = 0; f < t.fieldCount(); ++f) {
                t.setValue(r, f, std::to_string(f) + ":" + std::to_string(r));
            }
        }
    };
    const auto holds = [](const Table& t, RowIndex from, RowIndex to) {
        for (RowIndex r = (from + 996) / 997 * 997; r < to; r += 997) {
            for (std::size_t f = 0; f < t.fieldCount(); ++f) {
                if (t.value(r, f) != std::to_string(f) + ":" + std::to_string(r) ||
                    t.hasValue(r + 1, f)) {
                    return false;
                }
            }
        }
        return true;
    };
    Table t({{"A", 20}, {"B", 20}, {"C", 20}});
    t.resizeRows(kRows);
    fill(t, 0, kRows);
    EXPECT_TRUE(holds(t, 0, kRows));

    // Past each column's share: the columns move to memory of their own, one after the other.
    t.resizeRows(2 * kRows);
    fill(t, kRows, 2 * kRows);
    EXPECT_TRUE(holds(t, 0, 2 * kRows));

    Table copy = t;
    const Table moved = std::move(t);
    copy.resizeRows(10);
    EXPECT_TRUE(holds(moved, 0, 2 * kRows));
    EXPECT_EQ(copy.value(0, 2), "2:0");
    EXPECT_FALSE(copy.hasValue(9, 0));

    Table reserved({{"A", 20}, {"B", 20}});
    reserved.reserveRows(kRows);
    for (RowIndex r = 0; r < kRows + 10; ++r) {
        const RowIndex row = reserved.appendRow();
        reserved.setValue(row, r % 2, std::to_string(r));
    }
    EXPECT_EQ(reserved.value(kRows + 9, 1), std::to_string(kRows + 9));
    EXPECT_FALSE(reserved.hasValue(kRows + 9, 0));
    EXPECT_EQ(reserved.value(0, 0), "0");
}

// KeyLookup answers with the first row whose key equals exactly.
TEST(Table, LookUpFindsTheFirstExactMatchOrNoValue) {
    const Table t = airports();
    const KeyLookup index(t, "Icao_Code", "Description");
    struct Case {
        const char* key;
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {"LIRF", "Rome Fiumicino"},  // the first of two rows with this key
        {"lirf", "Lower-case code"}, // case counts
        {"EGLL", "London Heathrow"},
        {"KJFK", std::nullopt},  // row found, result field holds no value
        {"LFPG", std::nullopt},  // no row
        {"LIRFX", std::nullopt}, // longer than the field: no stored key can equal it
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(index.find(c.key), c.expected);
    }
}

TEST(Table, LookUpOfAKeyStoredCutFindsOnlyTheCutText) {
    Table t({{"ACN", 6}, {"AIRLINE", 30}});
    const RowIndex r = t.appendRow();
    t.setValue(r, 0, "AC#12345");
    t.setValue(r, 1, "Alitalia");
    const KeyLookup index(t, "ACN", "AIRLINE");
    EXPECT_FALSE(index.find("AC#12345"));
    EXPECT_EQ(index.find("AC#123"), "Alitalia");
}

} // namespace
} // namespace quillby
