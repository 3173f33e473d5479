#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

namespace quillby {

// A count of lines as a step of a progress bar, which counts in int; a file of more lines than
// that (never met) shows its last steps as full.
constexpr int progressStep(std::size_t count) {
    return static_cast<int>(
        std::min<std::size_t>(count, static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

// Where an import tells how far it has come, in the steps of a progress bar: the window's
// progress bar, the command line's progress line, or a test's record. An import sets the
// position to 0, the minimum to 0 and the maximum to its number of lines, in that order, then
// the position to the index of each line before it handles that line.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setPosition(int position) = 0;
    virtual void setMin(int min) = 0;
    virtual void setMax(int max) = 0;
};

// For callers that do not show progress.
class NoProgress final : public ProgressSink {
public:
    void setPosition(int) override {}
    void setMin(int) override {}
    void setMax(int) override {}
};

} // namespace quillby
