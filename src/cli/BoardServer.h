#pragma once

#include "hallview/BoardSource.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillby::cli {

// How `traffic serve` listens and what its boards default to.
struct ServeSettings {
    std::string host = "127.0.0.1";
    int port = 8020; // 0: any free port
    int closedAfterMinutes = 10;
    std::chrono::milliseconds pollInterval{2000}; // how often the traffic files are looked at
    std::function<std::int64_t()> now;            // the clock, GMT seconds; null: the computer's
};

// The boards of a traffic read, served over HTTP to browsers: the pages, and the API that answers
// what `traffic board --format json` prints. The traffic is read again when `fingerprint` changes
// (a traffic file changed on disk); a read that fails keeps the boards of the last good one.
class BoardServer {
public:
    using Loader = std::function<std::unique_ptr<hallview::BoardSource>()>;
    using Fingerprint = std::function<std::string()>;

    BoardServer(std::unique_ptr<hallview::BoardSource> first, Loader reload,
                Fingerprint fingerprint, ServeSettings settings);
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Binds the address; returns the port (the one chosen when asked for 0). An Error says why it
    // cannot.
    int bind();
    // Serves until stop(); blocks.
    void run();
    // Safe from any thread, and from a signal's watcher thread.
    void stop();
    // Counts the reads: 1 for the first, one more for each read swapped in.
    std::uint64_t generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A text that changes when a file of the traffic paths changes: each file's path, size and time
// of modification, in the folders given and three levels below them.
std::string trafficFingerprint(const std::vector<std::filesystem::path>& paths);

} // namespace quillby::cli
