/*
 * Returns the quiet wait, cut so no burst waits past its first change plus `kLongestWaitMs`: at
 * 2600 ms, 400.
 */
#include "hallview/ChangeBurst.h"

#include <algorithm>

namespace quillby::hallview {

std::int64_t ChangeBurst::changed(std::int64_t nowMs) {
    if (!m_firstChangeMs) {
        m_firstChangeMs = nowMs;
    }
    const std::int64_t deadline = *m_firstChangeMs + kLongestWaitMs;
    return std::clamp<std::int64_t>(deadline - nowMs, 0, kQuietMs);
}

} // namespace quillby::hallview
