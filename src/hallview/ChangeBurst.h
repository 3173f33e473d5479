#pragma once

#include <cstdint>
#include <optional>

namespace quillby::hallview {

// When the hall board reads its folders again after their files change. A package being copied
// changes many files at once: the read waits until the files have been quiet for a moment, but
// a burst that never ends (a file rewritten every 100 ms) still gets its read within a few
// seconds of its first change.
class ChangeBurst {
public:
    static constexpr std::int64_t kQuietMs = 700;
    static constexpr std::int64_t kLongestWaitMs = 3000;

    // A change seen at `nowMs`: how long from now to wait before reading (the timer restarted).
    std::int64_t changed(std::int64_t nowMs);
    // A read has begun: the next change starts a new burst.
    void readBegun() { m_firstChangeMs.reset(); }

private:
    std::optional<std::int64_t> m_firstChangeMs;
};

} // namespace quillby::hallview
