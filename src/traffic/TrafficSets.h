#pragma once

#include "import/TextLines.h"
#include "traffic/Diagnostic.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::traffic {

// Finding the sets of a traffic folder. A set is the files FlightPlans<suffix>.txt,
// Aircraft<suffix>.txt and Airports<suffix>.txt of one folder, names compared without regard to
// case ("FlightPlans_EZY.txt", "aircraft_ezy.TXT"); the plain FlightPlans.TXT, Aircraft.TXT and
// Airports.TXT are the set with the empty suffix.
//
// A FlightGear traffic file (an .xml file whose first element is <trafficlist>, see
// FlightGearTraffic.h) is a set of its own. They are looked for in the folders given and their
// sub-folders one level down (FlightGear's AI/Traffic keeps them in A/ B/ ...); a folder that
// holds AI/Traffic (FlightGear's data folder) is looked at there instead.

enum class TrafficFileKind { FlightPlans, Aircraft, Airports };

struct TrafficFileName {
    TrafficFileKind kind;
    std::string suffix; // as the name writes it
};

// What kind of traffic file a name is, and its suffix; nothing for any other name.
std::optional<TrafficFileName> classifyTrafficFile(std::string_view fileName);

struct TrafficFileSet {
    std::string suffix;
    std::filesystem::path folder;
    std::optional<std::filesystem::path> flightPlans;
    std::optional<std::filesystem::path> aircraft;
    std::optional<std::filesystem::path> airports;
    bool flightGear = false; // a FlightGear traffic file, in flightPlans
};

struct FoundSets {
    std::vector<TrafficFileSet> sets; // by suffix without regard to case, then by folder
    // A path given that is not there or cannot be read, a second file of one kind in a set:
    // each left out.
    Diagnostics diagnostics;
    std::size_t pathsUnread = 0; // paths given that are not there or cannot be read
};

// The sets of the given folders (their files, not their sub-folders) and single files; a set
// given by one of its files takes its other kinds from the file's folder. A path that is not
// there or cannot be read is reported (line 0, skipped) and the others are read: a remembered
// folder on a drive that is not plugged in is no reason to show nothing. An Error for a file
// whose name is none of the three kinds nor an .xml file, and for an .xml file that is no
// FlightGear traffic file.
FoundSets findTrafficSets(std::span<const std::filesystem::path> paths);

// Every file of every set found: what a read of the sets takes, so that a command that writes
// can refuse to write over one of them.
std::vector<std::filesystem::path> trafficFilesOf(const FoundSets& found);

// A line of a UTF-8 file that held characters Windows-1252 lacks, and what became of them.
struct LostLetters {
    std::size_t line = 0; // counted from 1
    std::string message;  // UTF-8
};

// A set's files read into memory, for the reader, in Windows-1252. A file given as text (tests,
// fuzzing) needs no disk.
struct TrafficFile {
    std::string name; // for diagnostics
    TextLines lines;
    std::vector<LostLetters> lostLetters; // of a file that was UTF-8
};

// A traffic file of the bytes of `lines`. A file with a UTF-8 byte order mark, or whose bytes are
// valid UTF-8 with characters beyond ASCII, is UTF-8: its text becomes the program's
// Windows-1252, a letter the code page lacks its nearest letter ("Ł" is "L"), any other character
// (Greek, CJK, a malformed byte) "?", and each line where that happened is noted. Any other file
// is Windows-1252 already and is kept as it is.
TrafficFile trafficFile(std::string name, TextLines lines);

struct TrafficSource {
    std::string suffix;
    std::string folder;
    std::optional<TrafficFile> flightPlans;
    std::optional<TrafficFile> aircraft;
    std::optional<TrafficFile> airports;
    bool flightGear = false; // a FlightGear traffic file, in flightPlans
};

// Reads the files of a set. A file that cannot be read is reported (line 0, skipped) and counts
// as missing from its set.
TrafficSource loadTrafficSource(const TrafficFileSet& set, Diagnostics& diagnostics);

// The files of every set, as loadTrafficSource reads them.
std::vector<TrafficSource> loadTrafficSources(std::span<const TrafficFileSet> sets,
                                              Diagnostics& diagnostics);

} // namespace quillby::traffic
