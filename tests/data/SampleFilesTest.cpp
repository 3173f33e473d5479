// Table files written by other programs (the folder of samples that QUILLBY_SAMPLES_DIR names).
#include "data/CdsWriter.h"
#include "data/TableFile.h"
#include "support/TableTexts.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace quillby {
namespace {

const std::filesystem::path kSamples = std::filesystem::path(QUILLBY_SAMPLES_DIR) / "cds";

using test::columnTexts;

TEST(SampleFiles, EveryBinaryFileGivesTheSameTableAsItsXmlTwin) {
    int twins = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSamples)) {
        if (entry.path().extension() != ".cds") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const Table binary = readTableFile(entry.path());
        auto xmlPath = entry.path();
        xmlPath.replace_extension(".xml");
        if (!std::filesystem::exists(xmlPath)) {
            continue;
        }
        ++twins;
        const Table xml = readTableFile(xmlPath);
        ASSERT_EQ(binary.fieldCount(), xml.fieldCount());
        for (std::size_t f = 0; f < binary.fieldCount(); ++f) {
            EXPECT_EQ(binary.fields()[f], xml.fields()[f]);
        }
        ASSERT_EQ(binary.rowCount(), xml.rowCount());
        for (RowIndex r = 0; r < binary.rowCount(); ++r) {
            for (std::size_t f = 0; f < binary.fieldCount(); ++f) {
                ASSERT_EQ(binary.value(r, f), xml.value(r, f)) << "row " << r << ", field " << f;
            }
        }
    }
    EXPECT_EQ(twins, 2);
}

TEST(SampleFiles, ReadsTheValuesOfEveryCommonType) {
    const Table customer = readTableFile(kSamples / "customer.cds");
    EXPECT_EQ(customer.rowCount(), 55u);
    EXPECT_EQ(customer.text(0, customer.fieldIndex("LastInvoiceDate")), "1995-02-02 01:05:03");
    EXPECT_EQ(customer.text(0, customer.fieldIndex("TaxRate")), "8.5");
    EXPECT_FALSE(customer.value(1, customer.fieldIndex("Addr2")));

    const Table reservat = readTableFile(kSamples / "reservat.cds");
    EXPECT_EQ(columnTexts(reservat, "Card_Exp")[0], "1996-11-30");
    EXPECT_EQ(columnTexts(reservat, "Paid")[0], "True");
    EXPECT_EQ(reservat.fields()[reservat.fieldIndex("Pay_Notes")].type, FieldType::Memo);

    const Table country = readTableFile(kSamples / "country.cds");
    EXPECT_EQ(columnTexts(country, "Area")[0], "2777815");
}

// A table edited with its change log on holds 206 row versions; the program that saved it
// showed 8 products.
TEST(SampleFiles, ShowsTheRowsOfAChangeLoggedTableAsTheirProgramShowedThem) {
    const Table products = readTableFile(kSamples / "Products.cds");
    EXPECT_EQ(columnTexts(products, "Code"),
              (std::vector<std::string>{"10", "11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_EQ(columnTexts(products, "ProductName")[0], "DiegoE");
}

// A string field as we write it is described exactly as the platform described its own
// ftString(20) field ProductName.
TEST(SampleFiles, WritesStringFieldsAsThePlatformDoes) {
    const std::string platform = test::readFile(kSamples / "Products_dfm_packet.cds");
    Table t({{"ProductName", 20}});
    const std::string ours = encodeCdsPacket(t);
    const std::string descriptor = ours.substr(24, ours.size() - 24 - 2);
    EXPECT_NE(platform.find(descriptor), std::string::npos);
    EXPECT_EQ(readTableFile(kSamples / "Products_dfm_packet.cds").rowCount(), 0u);
}

// A read that asks for the rows with a value of a field keeps exactly the rows a whole read
// holds with it, in their order: typed values are tested as the text they read as, and a
// change-logged table's rows as its program showed them.
TEST(SampleFiles, AReadThatAsksForSomeRowsKeepsTheRowsAWholeReadHasThem) {
    for (const char* file : {"customer.cds", "reservat.cds", "country.cds", "Products.cds"}) {
        const Table whole = readTableFile(kSamples / file);
        ASSERT_GT(whole.rowCount(), 1u);
        for (std::size_t f = 0; f < whole.fieldCount(); ++f) {
            for (const RowIndex asked :
                 {RowIndex{0}, RowIndex{1}, static_cast<RowIndex>(whole.rowCount() - 1)}) {
                const std::string name = whole.fields()[f].name;
                const std::string value(whole.text(asked, f));
                SCOPED_TRACE(std::string(file) + ": " + name + " = '" + value + "'");
                const Table some = readTableFile(kSamples / file, InputKind::RegularFile,
                                                 {fieldEquals(name, value)});
                RowIndex kept = 0;
                for (RowIndex r = 0; r < whole.rowCount(); ++r) {
                    if (whole.text(r, f) != value) {
                        continue;
                    }
                    ASSERT_LT(kept, some.rowCount());
                    for (std::size_t g = 0; g < whole.fieldCount(); ++g) {
                        ASSERT_EQ(some.value(kept, g), whole.value(r, g)) << "row " << r;
                    }
                    ++kept;
                }
                EXPECT_EQ(kept, some.rowCount());
            }
        }
    }
}

} // namespace
} // namespace quillby
