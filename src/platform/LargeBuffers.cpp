#include "platform/LargeBuffers.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quillby {

namespace {

// Below this a buffer is filled in fewer faults than the calls would cost.
constexpr std::size_t kLargeBuffer = std::size_t{256} << 10;

#if defined(__linux__)
// Linux 5.14 and later; older kernels refuse the call, which leaves the buffer as it was.
constexpr int kPopulateWrite = 23; // MADV_POPULATE_WRITE

void advise(std::uintptr_t start, std::uintptr_t end, std::uintptr_t alignment, int advice) {
    const std::uintptr_t first = (start + alignment - 1) & ~(alignment - 1);
    const std::uintptr_t last = end & ~(alignment - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, advice);
    }
}
#endif

} // namespace

void prepareLargeBuffer([[maybe_unused]] const void* data, std::size_t bytes) {
    if (bytes < kLargeBuffer) {
        return;
    }
#if defined(__linux__)
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    advise(start, start + bytes, std::uintptr_t{2} << 20, MADV_HUGEPAGE);
    advise(start, start + bytes, std::uintptr_t{4} << 10, kPopulateWrite);
#endif
}

} // namespace quillby
