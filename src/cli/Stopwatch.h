#pragma once

#include <chrono>

namespace quillby::cli {

// The time a command has taken since the stopwatch was made, for its summary line.
class Stopwatch {
public:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace quillby::cli
