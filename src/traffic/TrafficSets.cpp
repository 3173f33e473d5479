#include "traffic/TrafficSets.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace quillby::traffic {

namespace fs = std::filesystem;

namespace {

struct SetKey {
    std::string lowerSuffix;
    std::string folder;
    bool operator<(const SetKey& other) const {
        return std::tie(lowerSuffix, folder) < std::tie(other.lowerSuffix, other.folder);
    }
};

class SetCollector {
public:
    void add(const fs::path& file, const TrafficFileName& name) {
        const fs::path folder = file.parent_path();
        TrafficFileSet& set = m_sets[SetKey{toAsciiLower(name.suffix), folder.string()}];
        if (set.suffix.empty()) {
            set.suffix = name.suffix;
        }
        set.folder = folder;
        std::optional<fs::path>& slot = name.kind == TrafficFileKind::FlightPlans ? set.flightPlans
                                        : name.kind == TrafficFileKind::Aircraft  ? set.aircraft
                                                                                  : set.airports;
        if (slot && *slot != file) {
            m_diagnostics.push_back({file.string(), 0,
                                     "a second file of its kind in its set (" +
                                         slot->filename().string() + " is read); not read",
                                     true, DiagnosticKind::FileNotRead});
            return;
        }
        slot = file;
    }

    FoundSets result() && {
        FoundSets found;
        for (auto& [key, set] : m_sets) {
            found.sets.push_back(std::move(set));
        }
        found.diagnostics = std::move(m_diagnostics);
        return found;
    }

private:
    std::map<SetKey, TrafficFileSet> m_sets;
    Diagnostics m_diagnostics;
};

std::optional<TrafficFile> load(const std::optional<fs::path>& path, Diagnostics& diagnostics) {
    if (!path) {
        return std::nullopt;
    }
    try {
        return TrafficFile{path->string(), TextLines::loadFromFile(*path)};
    } catch (const Error& e) {
        diagnostics.push_back({path->string(), 0, e.what(), true, DiagnosticKind::FileNotRead});
        return std::nullopt;
    }
}

} // namespace

std::optional<TrafficFileName> classifyTrafficFile(std::string_view fileName) {
    constexpr std::string_view kExtension = ".txt";
    if (fileName.size() < kExtension.size() ||
        !equalsIgnoringAsciiCase(fileName.substr(fileName.size() - kExtension.size()),
                                 kExtension)) {
        return std::nullopt;
    }
    const std::string_view stem = fileName.substr(0, fileName.size() - kExtension.size());
    constexpr std::pair<std::string_view, TrafficFileKind> kPrefixes[] = {
        {"FlightPlans", TrafficFileKind::FlightPlans},
        {"Aircraft", TrafficFileKind::Aircraft},
        {"Airports", TrafficFileKind::Airports},
    };
    for (const auto& [prefix, kind] : kPrefixes) {
        if (startsWithIgnoringAsciiCase(stem, prefix)) {
            return TrafficFileName{kind, std::string(stem.substr(prefix.size()))};
        }
    }
    return std::nullopt;
}

FoundSets findTrafficSets(std::span<const fs::path> paths) {
    SetCollector collector;
    for (const fs::path& path : paths) {
        std::error_code error;
        if (fs::is_directory(path, error)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
                if (entry.is_regular_file(error)) {
                    files.push_back(entry.path());
                }
            }
            if (error) {
                throw Error("Cannot read the folder " + quotedPath(path) + ". " + error.message());
            }
            // A stable order, so that which of two clashing files is read does not depend on
            // the order the system lists them in.
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) {
                if (const auto name = classifyTrafficFile(file.filename().string())) {
                    collector.add(file, *name);
                }
            }
        } else if (fs::exists(path, error)) {
            const auto name = classifyTrafficFile(path.filename().string());
            if (!name) {
                throw Error(quotedPath(path) +
                            " is not a traffic file: its name should be FlightPlans*.txt, "
                            "Aircraft*.txt or Airports*.txt");
            }
            collector.add(path, *name);
        } else {
            throw Error("Cannot find " + quotedPath(path) +
                        ". The system cannot find the file specified.");
        }
    }
    return std::move(collector).result();
}

std::vector<TrafficSource> loadTrafficSources(std::span<const TrafficFileSet> sets,
                                              Diagnostics& diagnostics) {
    std::vector<TrafficSource> sources;
    sources.reserve(sets.size());
    for (const TrafficFileSet& set : sets) {
        TrafficSource source;
        source.suffix = set.suffix;
        source.folder = set.folder.string();
        source.flightPlans = load(set.flightPlans, diagnostics);
        source.aircraft = load(set.aircraft, diagnostics);
        source.airports = load(set.airports, diagnostics);
        sources.push_back(std::move(source));
    }
    return sources;
}

} // namespace quillby::traffic
