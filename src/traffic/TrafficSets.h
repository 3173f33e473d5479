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
// whose name is none of the three kinds.
FoundSets findTrafficSets(std::span<const std::filesystem::path> paths);

// A set's files read into memory, for the reader. A file given as text (tests, fuzzing) needs no
// disk.
struct TrafficFile {
    std::string name; // for diagnostics
    TextLines lines;
};

struct TrafficSource {
    std::string suffix;
    std::string folder;
    std::optional<TrafficFile> flightPlans;
    std::optional<TrafficFile> aircraft;
    std::optional<TrafficFile> airports;
};

// Reads the files of the sets. A file that cannot be read is reported (line 0, skipped) and
// counts as missing from its set.
std::vector<TrafficSource> loadTrafficSources(std::span<const TrafficFileSet> sets,
                                              Diagnostics& diagnostics);

} // namespace quillby::traffic
