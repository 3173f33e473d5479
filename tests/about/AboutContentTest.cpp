/*
 * Tests how the about content is built from version information: which strings appear, in what
 * order, what is left out, and the fallback when no table can be reached. Also tests that string
 * look-up ignores the case of the path.
 */
#include "about/AboutContent.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

using Lines = std::vector<std::string>;

TEST(AboutContent, ShowsThisBuildsValues) {
    const AboutContent about = buildAboutContent(&ownVersionInfo());
    EXPECT_EQ(about.caption, "Quillby");
    EXPECT_EQ(about.lines, (Lines{"By:   The Quillby developers", "", "Quillby",
                                  "File Version:   0.6.7.7", ""}));
}

TEST(AboutContent, LeavesOutMissingAndEmptyValuesAndKeepsTheOrder) {
    VersionInfo every;
    // Language 0x0409 with code page 1252 names the string table 040904E4: four hex digits for
    // each.
    every.addTranslation({0x0409, 1252});
    const char* table = "040904E4";
    for (const char* name : {"ProductName", "ProductVersion", "CompanyName", "FileDescription",
                             "FileVersion", "LegalCopyright", "Comments"}) {
        every.setString(table, name, std::string("v") + name);
    }
    // No line shows ProductName. The empty strings separate the groups of values.
    EXPECT_EQ(buildAboutContent(&every).lines,
              (Lines{"Product Version:   vProductVersion", "By:   vCompanyName", "",
                     "vFileDescription", "File Version:   vFileVersion", "",
                     "Copyright:   vLegalCopyright", "", "vComments"}));

    VersionInfo onlyVersion;
    onlyVersion.addTranslation({0x0409, 1252});
    // The table name is lower-case hex here and still matches the translation. The empty
    // ProductName gives an empty caption rather than being shown.
    onlyVersion.setString("040904e4", "ProductName", "");
    onlyVersion.setString("040904e4", "FileVersion", "1.2");
    const AboutContent about = buildAboutContent(&onlyVersion);
    EXPECT_EQ(about.caption, "");
    EXPECT_EQ(about.lines, (Lines{"File Version:   1.2", ""}));
}

TEST(AboutContent, SaysSoWhenThereIsNoVersionInformation) {
    const Lines none{"No version information available."};
    EXPECT_EQ(buildAboutContent(nullptr).caption, "About");
    EXPECT_EQ(buildAboutContent(nullptr).lines, none);
    // Strings exist, but with no translation pair the table is never reached, so this counts as no
    // version information.
    VersionInfo withoutPair;
    withoutPair.setString("041004E4", "ProductName", "Quillby");
    EXPECT_EQ(buildAboutContent(&withoutPair).lines, none);
}

TEST(VersionInfo, FindsStringsWithoutRegardToTheCaseOfTheirPath) {
    const VersionInfo& info = ownVersionInfo();
    EXPECT_EQ(info.queryString("\\StringFileInfo\\041004e4\\FileVersion"), "0.6.7.7");
    EXPECT_EQ(info.queryString("\\stringfileinfo\\041004E4\\productname"), "Quillby");
    // The build's strings are in table 041004e4, so the same field under 040904e4 finds nothing.
    EXPECT_FALSE(info.queryString("\\StringFileInfo\\040904e4\\FileVersion"));
    // The Translation path yields no string.
    EXPECT_FALSE(info.queryString("\\VarFileInfo\\Translation"));
}

} // namespace
} // namespace quillby
