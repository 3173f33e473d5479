#include "traffic/TrafficSets.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/AsciiCase.h"
#include "text/ByteOrderMark.h"
#include "text/Windows1252.h"
#include "traffic/FlightGearTraffic.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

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

struct NamedFile {
    fs::path path;
    TrafficFileName name;
    std::string notRead; // why it is no file to read; empty for a file
};

class SetCollector {
public:
    // A file of a folder: read in its set, or told why not.
    void take(const NamedFile& file) {
        if (file.notRead.empty()) {
            add(file.path, file.name);
        } else {
            notRead(file.path, file.notRead);
        }
    }

    void add(const fs::path& file, const TrafficFileName& name) {
        // A file met again (its folder given too, a sibling of a file given) is told once.
        if (!m_seen.insert(file).second) {
            return;
        }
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

    void addFlightGear(const fs::path& file) {
        if (m_seen.insert(file).second) {
            m_flightGear.push_back(file);
        }
    }

    // A file of a folder that is named as a traffic file but is none to read.
    void notRead(const fs::path& file, std::string message) {
        if (m_seen.insert(file).second) {
            m_diagnostics.push_back(
                {file.string(), 0, std::move(message), true, DiagnosticKind::FileNotRead});
        }
    }

    void unread(const fs::path& path, std::string message) {
        m_diagnostics.push_back({path.string(), 0, std::move(message), true});
        ++m_pathsUnread;
    }

    FoundSets result() && {
        FoundSets found;
        for (auto& [key, set] : m_sets) {
            found.sets.push_back(std::move(set));
        }
        std::sort(m_flightGear.begin(), m_flightGear.end());
        for (const fs::path& file : m_flightGear) {
            TrafficFileSet set;
            set.suffix = file.stem().string();
            set.folder = file.parent_path();
            set.flightPlans = file;
            set.flightGear = true;
            found.sets.push_back(std::move(set));
        }
        found.diagnostics = std::move(m_diagnostics);
        found.pathsUnread = m_pathsUnread;
        return found;
    }

private:
    std::map<SetKey, TrafficFileSet> m_sets;
    std::set<fs::path> m_seen;
    std::vector<fs::path> m_flightGear;
    Diagnostics m_diagnostics;
    std::size_t m_pathsUnread = 0;
};

// Why a path cannot be read, as Windows words it, without the closing full stop: it goes inside
// a diagnostic.
std::string reasonOf(const std::error_code& error) {
    std::string text = systemErrorText(error.default_error_condition().value());
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Why a path that is there is nothing to read: a link that loops, or a named pipe, a device or a
// socket (never opened: a pipe would wait for its writer). Nothing for a file or a folder.
std::optional<std::string> notAFile(const fs::file_status& status, const std::error_code& error) {
    if (error == std::errc::too_many_symbolic_link_levels) {
        return "it is a link that loops; not read";
    }
    if (!error && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
        return "it is not a regular file (a named pipe, a device or a socket); not read";
    }
    return std::nullopt;
}

// The files of a folder named as traffic files, in a stable order, so that which of two
// clashing files is read does not depend on the order the system lists them in. An entry whose
// kind cannot be told (a dangling link) is taken too: reading it says why it cannot be read. A
// link that loops, a pipe or a device comes with why it is not read.
std::vector<NamedFile> trafficFilesIn(const fs::path& folder, std::error_code& error) {
    std::vector<NamedFile> files;
    // A file given without a folder lies in the current one; its siblings are named so too.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path fileName = it->path().filename();
        const auto name = classifyTrafficFile(fileName.string());
        if (!name) {
            continue;
        }
        std::error_code statusError;
        const fs::file_status status = it->status(statusError);
        if (auto why = notAFile(status, statusError)) {
            files.push_back({folder / fileName, *name, std::move(*why)});
        } else if (fs::is_regular_file(status) || (statusError && !fs::is_directory(status))) {
            files.push_back({folder / fileName, *name, {}});
        }
    }
    std::sort(files.begin(), files.end(),
              [](const NamedFile& a, const NamedFile& b) { return a.path < b.path; });
    return files;
}

bool hasXmlExtension(const fs::path& path) {
    return equalsIgnoringAsciiCase(path.extension().string(), ".xml");
}

// Whether a file is a FlightGear traffic file, by its first element: its beginning is enough
// unless long comments come first. A file that cannot be opened is `unreadable`.
bool isFlightGearTraffic(const fs::path& path, bool unreadable = false) {
    constexpr std::size_t kBeginning = 16 * 1024;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return unreadable;
    }
    std::string beginning(kBeginning, '\0');
    stream.read(beginning.data(), static_cast<std::streamsize>(kBeginning));
    beginning.resize(static_cast<std::size_t>(stream.gcount()));
    if (const auto found = beginsWithTrafficList(beginning)) {
        return *found;
    }
    if (beginning.size() < kBeginning) {
        return false;
    }
    try {
        return beginsWithTrafficList(readWholeFile(path, std::uint64_t{1} << 28)).value_or(false);
    } catch (const Error&) {
        return false;
    }
}

// The FlightGear traffic files of a folder and of its sub-folders one level down, or of its
// AI/Traffic when it has one.
std::vector<fs::path> flightGearFilesIn(const fs::path& given) {
    std::error_code error;
    fs::path folder = given.empty() ? fs::path(".") : given;
    if (fs::is_directory(folder / "AI" / "Traffic", error)) {
        folder = folder / "AI" / "Traffic";
    }
    std::vector<fs::path> files;
    const auto take = [&files](const fs::path& file) {
        if (hasXmlExtension(file) && isFlightGearTraffic(file)) {
            files.push_back(file);
        }
    };
    fs::directory_iterator it(folder, error);
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        if (it->is_regular_file(statusError)) {
            take(it->path());
        } else if (it->is_directory(statusError)) {
            std::error_code innerError; // a sub-folder that cannot be listed is passed over
            fs::directory_iterator inner(it->path(), innerError);
            for (fs::directory_iterator innerEnd; !innerError && inner != innerEnd;
                 inner.increment(innerError)) {
                std::error_code fileError;
                if (inner->is_regular_file(fileError)) {
                    take(inner->path());
                }
            }
        }
    }
    return files;
}

std::optional<TrafficFile> load(const std::optional<fs::path>& path, Diagnostics& diagnostics) {
    if (!path) {
        return std::nullopt;
    }
    try {
        return trafficFile(path->string(), TextLines::loadFromFile(*path));
    } catch (const Error& e) {
        diagnostics.push_back({path->string(), 0, e.what(), true, DiagnosticKind::FileNotRead});
        return std::nullopt;
    }
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The characters of a UTF-8 line that Windows-1252 lacks, each once, as the line writes them.
// A combining mark is left out: it joins the letter before it ("e" and an acute are "é").
std::string missingCharacters(std::string_view line) {
    std::u32string seen;
    std::string missing;
    for (const char32_t c : utf8ToCodePoints(line)) {
        const bool combining = c >= 0x300 && c <= 0x36F;
        if (combining || codePointToWindows1252(c) || seen.find(c) != std::u32string::npos) {
            continue;
        }
        seen += c;
        if (!missing.empty()) {
            missing += ", ";
        }
        appendUtf8(missing, c);
    }
    return missing;
}

} // namespace

TrafficFile trafficFile(std::string name, TextLines lines) {
    const std::string_view bytes = lines.bytes();
    const std::string_view text = withoutByteOrderMark(bytes);
    const bool utf8 = text.size() != bytes.size() || (!isAscii(text) && isValidUtf8(text));
    if (!utf8) {
        return TrafficFile{std::move(name), std::move(lines), {}};
    }
    std::vector<LostLetters> lost;
    std::size_t number = 0;
    for (const std::string_view line : splitLines(text)) {
        ++number;
        if (isAscii(line)) {
            continue;
        }
        if (const std::string missing = missingCharacters(line); !missing.empty()) {
            lost.push_back(
                {number, "UTF-8 characters that Windows-1252 lacks (" + missing + "); read as '" +
                             windows1252ForMessage(utf8ToWindows1252Nearest(line)) + "'"});
        }
    }
    return TrafficFile{std::move(name), TextLines(utf8ToWindows1252Nearest(text)), std::move(lost)};
}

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
    std::vector<NamedFile> givenFiles;
    for (const fs::path& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (status.type() == fs::file_type::not_found) {
            collector.unread(path, "no such folder or file; not read");
        } else if (const auto why = notAFile(status, error)) {
            collector.unread(path, *why);
        } else if (fs::is_directory(status)) {
            const std::vector<NamedFile> files = trafficFilesIn(path, error);
            if (error) {
                collector.unread(path,
                                 "the folder cannot be read (" + reasonOf(error) + "); not read");
                continue;
            }
            for (const NamedFile& file : files) {
                collector.take(file);
            }
            for (const fs::path& file : flightGearFilesIn(path)) {
                collector.addFlightGear(file);
            }
        } else if (error) {
            collector.unread(path, "cannot be read (" + reasonOf(error) + "); not read");
        } else if (hasXmlExtension(path)) {
            // One that cannot be opened is taken, for its loading to say why.
            if (!isFlightGearTraffic(path, true)) {
                throw Error(quotedPath(path) + " is not a FlightGear traffic file: its first "
                                               "element should be <trafficlist>");
            }
            collector.addFlightGear(path);
        } else {
            const auto name = classifyTrafficFile(path.filename().string());
            if (!name) {
                throw Error(quotedPath(path) +
                            " is not a traffic file: its name should be FlightPlans*.txt, "
                            "Aircraft*.txt or Airports*.txt (or a FlightGear traffic file, "
                            "*.xml)");
            }
            collector.add(path, *name);
            givenFiles.push_back({path, *name, {}});
        }
    }
    // A set given by one of its files takes its other files from the same folder; a kind given
    // as a file is not looked for there.
    struct GivenSet {
        fs::path folder;
        std::set<TrafficFileKind> kinds;
    };
    std::map<SetKey, GivenSet> givenSets;
    for (const NamedFile& given : givenFiles) {
        const fs::path folder = given.path.parent_path();
        GivenSet& set = givenSets[SetKey{toAsciiLower(given.name.suffix), folder.string()}];
        set.folder = folder;
        set.kinds.insert(given.name.kind);
    }
    for (const auto& [key, given] : givenSets) {
        std::error_code error; // a folder that cannot be listed leaves the set as given
        for (const NamedFile& sibling : trafficFilesIn(given.folder, error)) {
            if (toAsciiLower(sibling.name.suffix) == key.lowerSuffix &&
                !given.kinds.contains(sibling.name.kind)) {
                collector.take(sibling);
            }
        }
    }
    return std::move(collector).result();
}

TrafficSource loadTrafficSource(const TrafficFileSet& set, Diagnostics& diagnostics) {
    TrafficSource source;
    source.suffix = set.suffix;
    source.folder = set.folder.string();
    source.flightPlans = load(set.flightPlans, diagnostics);
    source.aircraft = load(set.aircraft, diagnostics);
    source.airports = load(set.airports, diagnostics);
    source.flightGear = set.flightGear;
    return source;
}

std::vector<TrafficSource> loadTrafficSources(std::span<const TrafficFileSet> sets,
                                              Diagnostics& diagnostics) {
    std::vector<TrafficSource> sources;
    sources.reserve(sets.size());
    for (const TrafficFileSet& set : sets) {
        sources.push_back(loadTrafficSource(set, diagnostics));
    }
    return sources;
}

std::vector<fs::path> trafficFilesOf(const FoundSets& found) {
    std::vector<fs::path> files;
    for (const TrafficFileSet& set : found.sets) {
        for (const auto* file : {&set.flightPlans, &set.aircraft, &set.airports}) {
            if (*file) {
                files.push_back(**file);
            }
        }
    }
    return files;
}

} // namespace quillby::traffic
