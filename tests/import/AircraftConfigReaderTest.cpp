/*
 * Checks AircraftConfigReader, which answers an aircraft title with the atc_airline of the
 * aircraft.cfg that holds it, searching the listed folders below FSPath/Aircraft. The fixture
 * builds one installation whose files each exercise a rule of the look-up. Every answer of the
 * reader is compared both with the expected text and with test::freshAirlineLookup, which reads
 * the files anew for each title. Further tests show that files are read at the first look-up and
 * not again, that the reader agrees with the fresh look-up under several folder orders, and that
 * cruise speeds and models are kept only when asked for.
 */
#include "import/AircraftConfigReader.h"

#include "support/FreshAirlineLookup.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;

// An installation with a folder for each rule of the look-up; FSPath is its host path.
class AircraftConfigReaderTest : public testing::Test {
protected:
    // All files are written in the constructor, so every test starts from the same tree; m_dir
    // already exists when this body runs.
    AircraftConfigReaderTest() {
        cfg("alpha/aircraft.cfg", "[General]\n"
                                  "atc_type=BOEING\n"
                                  "[fltsim.0]\n"
                                  "title=Shared Title\n"
                                  "atc_airline=ALPHA\n"
                                  "[fltsim.1]\n"
                                  "title=Boeing 737 KLM\n"
                                  "atc_airline=KLM\n"
                                  "[fltsim.2]\n"
                                  "title =   Padded Title  \t\n"
                                  "atc_airline =  PADDED  \n"
                                  "[fltsim.3]\n"
                                  "title=\"Quoted Blank \"\n"
                                  "atc_airline=\"QUOTED\"\n"
                                  "[fltsim.4]\n"
                                  "title=Boeing 737 KLM\n"
                                  "atc_airline=KLM LATER\n"
                                  "[fltsim.5]\n"
                                  "title=No Airline\n"
                                  "ui_variation=Nobody\n"
                                  "[fltsim.6]\n"
                                  "title=\n"
                                  "atc_airline=EMPTY TITLE\n"
                                  "[fltsim.7]\n"
                                  "title=\"Commented\" ; livery\n"
                                  "atc_airline=\"AAL\" ; callsign\n"
                                  "[ FLTSIM.8 ]\n"
                                  "TITLE=Upper Case Names\n"
                                  "Atc_Airline=UPPER\n"
                                  "[fltsim.9]\n"
                                  "title=Overridden\n"
                                  "atc_airline=ALPHA\n"
                                  "[fltsim.10]\n"
                                  "title=0\n"
                                  "[fltsim.11]\n"
                                  "title=Behind Zero\n"
                                  "atc_airline=NEVER\n");
        // bravo's file has a capitalised name, CR LF line ends and no fltsim.2, so its fltsim.3 is
        // never reached.
        cfg("bravo/Aircraft.cfg", "[fltsim.0]\r\n"
                                  "title=Only In Bravo\r\n"
                                  "atc_airline=BRAVO\r\n"
                                  "[fltsim.1]\r\n"
                                  "title=Shared Title\r\n"
                                  "atc_airline=BRAVO\r\n"
                                  "[fltsim.3]\r\n"
                                  "title=Behind Gap\r\n"
                                  "atc_airline=NEVER\r\n");
        // charlie holds a file, but no aircraft.cfg.
        m_dir.write("FS2002/Aircraft/charlie/readme.txt", "no configuration here");
        // delta's aircraft.cfg is a directory, not a file.
        fs::create_directories(m_dir / "FS2002/Aircraft/delta/aircraft.cfg"); // a folder
        // foxtrot repeats a key and a section to show that the first one counts, and is the last
        // listed folder holding "Shared Title".
        cfg("foxtrot/aircraft.cfg", "[fltsim.0]\n"
                                    "title=Shared Title\n"
                                    "atc_airline=FOXTROT\n"
                                    "[fltsim.1]\n"
                                    "title=Dup Section\n"
                                    "atc_airline=FIRST KEY\n"
                                    "atc_airline=SECOND KEY\n"
                                    "[fltsim.1]\n"
                                    "title=Dup Section\n"
                                    "atc_airline=SECOND SECTION\n"
                                    "[fltsim.2]\n"
                                    "title=Overridden\n");
        // hotel starts at fltsim.1, so its title is never read.
        cfg("hotel/aircraft.cfg", "[fltsim.1]\ntitle=Hidden\natc_airline=NEVER\n");
        // india's file begins with the UTF-8 byte order mark.
        cfg("india/aircraft.cfg", "\xEF\xBB\xBF[fltsim.0]\ntitle=Marked\natc_airline=MARKED\n");
        // Listed as "kilo" and "lima": folder and file names are found whatever their case, and
        // of two names that differ only in case the first in byte order counts.
        cfg("Kilo/AIRCRAFT.CFG", "[fltsim.0]\ntitle=Kilo\natc_airline=KILO\n");
        // The two LIMA files differ only in case; "Aircraft.cfg" sorts before "aircraft.CFG" in
        // byte order because 'A' is below 'a', so FIRST is the answer.
        cfg("LIMA/aircraft.CFG", "[fltsim.0]\ntitle=Lima\natc_airline=SECOND\n");
        cfg("LIMA/Aircraft.cfg", "[fltsim.0]\ntitle=Lima\natc_airline=FIRST\n");
    }

    // Paths are taken relative to the installation's Aircraft folder.
    void cfg(std::string_view path, std::string_view text) {
        m_dir.write("FS2002/Aircraft/" + std::string(path), text);
    }

    std::string fresh(std::string_view title) const {
        // Reads the fixture's current m_folders, so a test that reassigns it changes the fresh
        // answer as well.
        return test::freshAirlineLookup(title, m_FSPath, m_folders, m_search, m_paths);
    }

    test::TempDir m_dir;
    // Built from m_dir, which is declared first and so is initialised before this member.
    std::string m_FSPath = (m_dir / "FS2002").string();
    // "echo" is listed but not on disk.
    std::vector<std::string> m_folders = {"alpha",   "bravo", "charlie", "delta", "echo",
                                          "foxtrot", "hotel", "india",   "kilo",  "lima"};
    HostPath m_paths{fs::path()};
    // Built on m_paths, declared just before it; only the fresh look-up uses it.
    HostDirectorySearch m_search{m_paths};
};

TEST_F(AircraftConfigReaderTest, AnswersByTheRulesOfTheLookup) {
    struct Case {
        const char* title;
        const char* airline;
        const char* why;
    };
    // Each case carries the rule it checks, and SCOPED_TRACE prints that reason with any failure.
    const Case cases[] = {
        {"Shared Title", "FOXTROT", "the last folder in list order with the title wins"},
        {"Boeing 737 KLM", "KLM", "the lowest section of a file wins"},
        {"boeing 737 klm", "", "titles compare with case"},
        {"Padded Title", "PADDED", "blanks around values are dropped"},
        {"Padded Title ", "", "so a wanted blank at the end finds no unquoted title"},
        {"Quoted Blank ", "QUOTED", "quotes keep the blank and are dropped themselves"},
        {"No Airline", "0", "a matching section without atc_airline"},
        {"", "EMPTY TITLE", "an empty title matches a present, empty title"},
        {"\"Commented\" ; livery", "\"AAL\" ; callsign", "a comment belongs to the value"},
        {"Commented", "", "so the bare title does not match"},
        {"Upper Case Names", "UPPER", "section and key names compare without case"},
        {"Overridden", "0", "a later folder's match without airline still replaces"},
        {"Behind Zero", "", "a title 0 ends the scan of its file"},
        {"0", "", "and the title 0 itself never matches"},
        {"Only In Bravo", "BRAVO", "aircraft.cfg is found whatever the case of its name"},
        {"Behind Gap", "", "a gap in the numbering ends the scan"},
        {"Dup Section", "FIRST KEY", "the first section and key of a name count"},
        {"Hidden", "", "a file without fltsim.0 has no titles"},
        {"Nowhere", "", "no folder has the title"},
        {"Marked", "MARKED", "a UTF-8 byte order mark before the first section is skipped"},
        {"Kilo", "KILO", "folder and file names are found whatever their case"},
        {"Lima", "FIRST", "of names that differ in case only, the first in byte order"},
    };
    // One reader answers all cases, so what it gathers at the first look-up serves every later
    // one.
    AircraftConfigReader reader(m_FSPath, m_folders, m_paths);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // An empty answer means no folder holds the title, while "0" means a section matched but
        // had no atc_airline.
        EXPECT_EQ(reader.GetAirline(c.title), c.airline) << "title: " << c.title;
        EXPECT_EQ(fresh(c.title), c.airline) << "title: " << c.title;
    }
    // Eight are every listed folder on disk except charlie; echo has no folder, and delta counts
    // though its aircraft.cfg is a directory.
    EXPECT_EQ(reader.configFilesFound(), 8u)
        << "alpha, bravo, delta, foxtrot, hotel, india, kilo, lima";
}

TEST_F(AircraftConfigReaderTest, ReadsTheFilesAtTheFirstLookUpOnly) {
    AircraftConfigReader reader(m_FSPath, m_folders, m_paths);
    // "echo" gets its file after the reader was made, "alpha" a new one after the first look-up.
    cfg("echo/AIRCRAFT.cfg", "[fltsim.0]\ntitle=Echo\natc_airline=ECHO\n");
    EXPECT_EQ(reader.GetAirline("Echo"), "ECHO") << "nothing is read before the first look-up";
    cfg("alpha/aircraft.cfg", "[fltsim.0]\ntitle=Boeing 737 KLM\natc_airline=CHANGED\n");
    // alpha was read at the first look-up, so its rewritten file is not seen and the old answer
    // stays.
    EXPECT_EQ(reader.GetAirline("Boeing 737 KLM"), "KLM") << "each file is read once";
    // Nine, now that echo has a file.
    EXPECT_EQ(reader.configFilesFound(), 9u);
}

TEST_F(AircraftConfigReaderTest, GivesWhatAFreshReadGivesForEveryTitleItHolds) {
    // Every title of every file, in several folder orders: the index must agree with the plain
    // look-up wherever folders share titles.
    std::set<std::string> titles = {"0",           "Nowhere",    "Shared Title ", "SHARED TITLE",
                                    "Behind Zero", "Behind Gap", "Hidden"};
    // is_regular_file skips delta's aircraft.cfg directory, and std::filesystem compares the
    // extension with case, so only files ending in lower-case ".cfg" add titles here.
    for (const auto& entry : fs::recursive_directory_iterator(m_dir / "FS2002")) {
        if (entry.is_regular_file() && entry.path().extension() == ".cfg") {
            for (std::string& t : test::scannedTitles(test::readFile(entry.path()))) {
                titles.insert(std::move(t));
            }
        }
    }
    ASSERT_GT(titles.size(), 15u) << "the titles of the files were collected";
    // List order, its reverse, a two-folder subset and an empty list.
    const std::vector<std::vector<std::string>> orders = {
        m_folders,
        {m_folders.rbegin(), m_folders.rend()},
        {"foxtrot", "alpha"},
        {},
    };
    for (const auto& order : orders) {
        // fresh() reads m_folders, so assigning it here puts the reader and the fresh look-up on
        // the same order.
        m_folders = order;
        AircraftConfigReader reader(m_FSPath, m_folders, m_paths);
        for (const std::string& title : titles) {
            EXPECT_EQ(reader.GetAirline(title), fresh(title))
                << "title '" << title << "' with " << order.size() << " folders";
        }
    }
}

// Writes the aircraft.cfg of a folder below dir/FS2002/Aircraft.
auto configWriter(const test::TempDir& dir) {
    // The lambda holds dir by reference, so the TempDir must outlive the writer it returns.
    return [&dir](std::string_view folder, std::string_view text) {
        dir.write("FS2002/Aircraft/" + std::string(folder) + "/aircraft.cfg", text);
    };
}

// The traffic reader asks for the cruise speed of titles whose aircraft line gives none.
TEST(AircraftConfigReaderCruiseSpeed, GivesTheSpeedOfTheFileThatAnswersForTheTitle) {
    test::TempDir dir;
    const auto cfg = configWriter(dir);
    // "450.0" followed by blanks and a // remark gives 450.
    cfg("a", "[fltsim.0]\ntitle=Jet\n[Reference Speeds]\ncruise_speed = 450.0     // knots true\n");
    // The section is found whatever its case, but "fast" is no number.
    cfg("b", "[fltsim.0]\ntitle=Prop\n[reference speeds]\ncruise_speed=fast\n");
    cfg("c", "[fltsim.0]\ntitle=Later\n[Reference Speeds]\ncruise_speed=300\n");
    // d also holds "Later", without a speed; as the later folder it answers, so no speed is given.
    cfg("d", "[fltsim.0]\ntitle=Later\n");
    const std::vector<std::string> folders = {"a", "b", "c", "d"};
    const HostPath paths{fs::path()};

    AircraftConfigReader reader((dir / "FS2002").string(), folders, paths);
    // Without this call findCruiseSpeed finds nothing, as the classic reader below shows.
    reader.keepCruiseSpeeds();
    EXPECT_EQ(reader.findCruiseSpeed("Jet"), std::optional<std::uint16_t>(450));
    EXPECT_EQ(reader.findCruiseSpeed("Prop"), std::nullopt) << "not a number";
    EXPECT_EQ(reader.findCruiseSpeed("Later"), std::nullopt) << "the later folder answers";
    EXPECT_EQ(reader.findCruiseSpeed("Nowhere"), std::nullopt);

    AircraftConfigReader classic((dir / "FS2002").string(), folders, paths);
    EXPECT_EQ(classic.findCruiseSpeed("Jet"), std::nullopt) << "kept only when asked for";
}

// The hall board shows the type as the simulator names it: a livery's atc_model, else its file's.
TEST(AircraftConfigReaderModel, GivesTheLiverysModelElseTheFilesOfTheFileThatAnswers) {
    test::TempDir dir;
    const auto cfg = configWriter(dir);
    // fltsim.0 has its own atc_model; fltsim.1 has none and falls back to the file's [General]
    // value B77W.
    cfg("a", "[fltsim.0]\ntitle=Triple Seven\natc_model=777-300ER\n[fltsim.1]\ntitle=Twin\n"
             "[General]\natc_model=B77W\n");
    // An atc_model given as a "TT:" text reference yields no model.
    cfg("b", "[fltsim.0]\ntitle=Whisper Jet\n[GENERAL]\natc_model = \"TT:ATCCOM.AC_MODEL "
             "BA46.0.text\"\n");
    cfg("c", "[fltsim.0]\ntitle=Later\n[General]\natc_model=A320\n");
    cfg("d", "[fltsim.0]\ntitle=Later\n");
    const std::vector<std::string> folders = {"a", "b", "c", "d"};
    const HostPath paths{fs::path()};

    AircraftConfigReader reader((dir / "FS2002").string(), folders, paths);
    // Without this call findModel finds nothing, as the classic reader below shows.
    reader.keepModels();
    EXPECT_EQ(reader.findModel("Triple Seven"), "777-300ER");
    EXPECT_EQ(reader.findModel("Twin"), "B77W");
    EXPECT_EQ(reader.findModel("Whisper Jet"), std::nullopt) << "a text reference is no model";
    EXPECT_EQ(reader.findModel("Later"), std::nullopt) << "the later folder answers";
    EXPECT_EQ(reader.findModel("Nowhere"), std::nullopt);

    AircraftConfigReader classic((dir / "FS2002").string(), folders, paths);
    EXPECT_EQ(classic.findModel("Twin"), std::nullopt) << "kept only when asked for";
}

} // namespace
} // namespace quillby
