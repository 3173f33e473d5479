/*
 * Tests Dataset, a view over a Table that filters rows with a RowFilter of field conditions and
 * orders them by one or more named fields. Filter, the on/off switch and the ordering can be set
 * before open, survive close, and are checked against the table's fields only when there is a
 * table. Each view change notifies the handlers, and changeAtOnce gathers several changes into one
 * notification.
 */
#include "table/Dataset.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

// Code, weekdays and time of each row; the view is read back as the row numbers it shows.
Table flights(std::initializer_list<std::array<const char*, 3>> rows) {
    // Sizes 4, 7 and 5 fit the longest code, schedule and time the tests store, so no value given
    // here is cut.
    Table t({{"ICAO_CODE_DEP", 4}, {"SCHEDULING_DEP", 7}, {"TIME_DEP", 5}});
    for (const auto& row : rows) {
        const RowIndex r = t.appendRow();
        for (std::size_t f = 0; f < row.size(); ++f) {
            // A nullptr leaves the cell with no value, which is not the same as empty text; the
            // empty-code test relies on this.
            if (row[f] != nullptr) {
                t.setValue(r, f, row[f]);
            }
        }
    }
    return t;
}

std::vector<RowIndex> shown(const Dataset& d) {
    // Copies the row numbers in view order, so a whole view compares in one EXPECT_EQ.
    return {d.rows().begin(), d.rows().end()};
}

RowFilter departuresOn(const char* code, const char* digit) {
    // Both must hold: the code must be equal, and the weekday digit may be anywhere in the
    // schedule text.
    return {fieldEquals("ICAO_CODE_DEP", code), fieldContains("SCHEDULING_DEP", digit)};
}

TEST(Dataset, FiltersByExactCodeAndWeekdayDigitAndOrdersStably) {
    Dataset d;
    d.open(flights({{"LIRF", "0123456", "09:10"},
                    {"LIRF", "3", "06:00"},
                    {"EGLL", "0123456", "05:00"},
                    {"LIRF", "1", "07:00"},
                    {"LIRF", "0123456", "06:00"},
                    {"lirf", "0123456", "01:00"}}));
    d.setFilter(departuresOn("LIRF", "3"));
    d.setIndexFieldNames("TIME_DEP");
    // The ordering applies even without the filter: times 01:00, 05:00, 06:00, 06:00, 07:00 and
    // 09:10 give rows 5, 2, 1, 4, 3, 0.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{5, 2, 1, 4, 3, 0})) << "the filter is not on yet";
    d.setFiltered(true);
    // Row 5 fails on lower case, row 2 on its code and row 3 on lacking a 3. Rows 1 and 4 tie at
    // 06:00 and stay in table order.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{1, 4, 0})) << "equal times keep insertion order";
    EXPECT_EQ(d.filter().expression(), "ICAO_CODE_DEP = 'LIRF' AND SCHEDULING_DEP LIKE '%3%'");
}

TEST(RowFilter, AnEqualityHoldsForTheSameBytesOnly) {
    struct Case {
        const char* value;
        const char* text;
        bool holds;
    };
    const Case cases[] = {
        {"LIRF", "LIRF", true},  {"LIRF", "LIRX", false}, {"LIRF", "LXRF", false},
        {"LIRF", "EIRF", false}, {"LIRF", "LIR", false},  {"LIRF", "LIRFA", false},
        {"LIRF", "", false},     {"", "", true},          {"", "L", false},
    };
    for (const Case& c : cases) {
        // Only the same length and bytes match: a missing, extra or changed byte anywhere fails,
        // and an empty value matches only empty text.
        EXPECT_EQ(fieldEquals("F", c.value).test(c.text), c.holds) << c.value << " = " << c.text;
    }
}

TEST(Dataset, AnEmptyCodeSelectsRowsWhoseCodeIsEmptyOrHasNoValue) {
    Dataset d;
    d.open(
        flights({{"LIRF", "0123456", "09:10"}, {"", "0123456", "08:00"}, {nullptr, "0", "07:00"}}));
    d.setFilter(departuresOn("", "0"));
    d.setFiltered(true);
    // Row 0 fails on its code. Row 1 with empty text and row 2 with no value both pass, and each
    // has a 0 in its schedule.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{1, 2}));
}

TEST(Dataset, ViewSettingsSurviveCloseAndEveryNewContent) {
    Dataset d;
    d.setFilter(departuresOn("LIRF", "0"));
    d.setFiltered(true);
    d.setIndexFieldNames("TIME_DEP");
    EXPECT_EQ(d.rowCount(), 0u) << "a closed dataset shows nothing";

    d.open(flights({{"LIRF", "0", "10:00"}, {"EGLL", "0", "09:00"}, {"LIRF", "0", "08:00"}}));
    // Settings made while closed apply on open: EGLL row 1 is filtered out, and 08:00 sorts before
    // 10:00.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{2, 0}));

    d.close();
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.rowCount(), 0u);
    EXPECT_TRUE(d.filtered());
    EXPECT_EQ(d.indexFieldNames(), "TIME_DEP");

    d.open(flights({{"LIRF", "0", "23:00"}, {"LIRF", "1", "01:00"}, {"LIRF", "0", "22:00"}}));
    // The new content gets the same settings: row 1 has no 0, and 22:00 in row 2 comes before
    // 23:00 in row 0.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{2, 0}));
}

TEST(Dataset, OrdersByTextAsReadersExpectWithNoValueFirst) {
    Table t({{"DESCRIPTION", 30}});
    for (const char* name : {"Frankfurt", "\xC9vora", "eindhoven", "Amsterdam", "Zurich"}) {
        t.setValue(t.appendRow(), 0, name);
    }
    t.appendRow();
    Dataset d;
    // The lower-case name still finds DESCRIPTION, and the ordering is set before open.
    d.setIndexFieldNames("description");
    d.open(std::move(t));
    // Row 5 has no value and comes first. Case is ignored, so eindhoven sorts among the capitals,
    // and the 8-bit first letter of row 1 sorts between eindhoven and Frankfurt instead of last by
    // its byte value.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{5, 3, 2, 1, 0, 4}));
}

TEST(Dataset, OrdersBySeveralFieldsMainKeyFirst) {
    Dataset d;
    d.open(flights(
        {{"B", "1", "06:00"}, {"A", "1", "07:00"}, {"B", "1", "05:00"}, {"A", "1", "05:00"}}));
    d.setIndexFieldNames("ICAO_CODE_DEP;TIME_DEP");
    // Fields are separated by semicolons: codes A, A, B, B first, then times within each code,
    // giving rows 3, 1, 2, 0.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{3, 1, 2, 0}));
}

TEST(Dataset, RefusesSettingsThatNameAMissingFieldAndKeepsTheOldOnes) {
    Dataset d;
    d.open(flights({{"LIRF", "0", "10:00"}}));
    d.setIndexFieldNames("TIME_DEP");
    EXPECT_THROW(d.setIndexFieldNames("TIME_ARR"), Error);
    // A refused ordering leaves the previous one in place.
    EXPECT_EQ(d.indexFieldNames(), "TIME_DEP");
    EXPECT_THROW(d.setFilter({fieldEquals("ICAO_CODE_ARR", "LIRF")}), Error);
    EXPECT_TRUE(d.filter().empty());

    d.close();
    // A closed dataset has no fields to check the name against, so the name is stored and the
    // check waits for open.
    d.setIndexFieldNames("TIME_ARR"); // stored while closed, checked when opened
    EXPECT_THROW(d.open(flights({{"LIRF", "0", "10:00"}})), Error);
    // A failing open leaves the dataset closed, not open with a setting it cannot use.
    EXPECT_FALSE(d.isOpen());
}

TEST(Dataset, TellsItsWatcherOfEveryChange) {
    Dataset d;
    int changes = 0;
    d.addViewChangedHandler([&changes] { ++changes; });
    d.addViewChangedHandler([&changes] { changes += 100; });
    d.open(flights({}));
    d.setFiltered(true);
    d.setIndexFieldNames("TIME_DEP");
    d.close();
    // Open, setFiltered, setIndexFieldNames and close each call both handlers once: 4 times 1 plus
    // 4 times 100.
    EXPECT_EQ(changes, 404);
}

// A watcher hears "before" while the view still shows the old rows and "after" once the new
// ones are there; a group of changes is heard once, a refused change not at all.
TEST(Dataset, TellsAGroupOfChangesOnceAroundIt) {
    Dataset d;
    std::vector<std::string> heard;
    // The first handler runs after a change and the second before it; each records rowCount to
    // show which rows it sees.
    d.addViewChangedHandler([&] { heard.push_back("after " + std::to_string(d.rowCount())); },
                            [&] { heard.push_back("before " + std::to_string(d.rowCount())); });
    d.open(flights({{"LIRF", "3", "10:00"}, {"EGLL", "3", "09:00"}, {"LIRF", "1", "08:00"}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"before 0", "after 3"}));

    heard.clear();
    d.changeAtOnce([&] {
        d.setFilter(departuresOn("LIRF", "3"));
        d.setIndexFieldNames("TIME_DEP");
        d.setFiltered(true);
    });
    // Only row 0 is LIRF with a 3, so the group goes from 3 rows to 1 with one before and one
    // after.
    EXPECT_EQ(heard, (std::vector<std::string>{"before 3", "after 1"}));

    heard.clear();
    EXPECT_THROW(d.setIndexFieldNames("TIME_ARR"), Error);
    // A change refused before it takes effect notifies no handler.
    EXPECT_TRUE(heard.empty());

    // A step that fails ends the group: the steps before it stand and are heard as one.
    heard.clear();
    EXPECT_THROW(d.changeAtOnce([&] {
        d.setFilter(departuresOn("EGLL", "3"));
        d.setIndexFieldNames("TIME_ARR");
        d.setFiltered(false);
    }),
                 Error);
    // The EGLL filter took effect and is announced. setFiltered(false) never ran, so the view
    // stays filtered and shows EGLL row 1 alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"before 1", "after 1"}));
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{1}));
    EXPECT_TRUE(d.filtered());
}

} // namespace
} // namespace quillby
