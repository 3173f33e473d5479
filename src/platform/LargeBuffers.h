#pragma once

#include <cstddef>
#include <new>

namespace quillby {

// Prepares a large buffer that is about to be filled whole: asks the system to back it with
// pages of 2 MB where it can, and to map all of its pages at once. A million-row table or a large
// traffic file touches thousands of fresh pages, and a first touch of each costs a page fault of
// several microseconds on a virtual machine; mapped in one call, or in 2 MB pages, they cost a
// fraction of that. Only pages wholly inside the buffer are touched, so the buffer takes no more
// memory than its filling would. A hint: where the system offers neither, nothing changes.
void prepareLargeBuffer(const void* data, std::size_t bytes);

// An allocator that starts large buffers on a 2 MB boundary, so that prepareLargeBuffer can back
// the whole of them with 2 MB pages: a buffer that starts elsewhere gets them only for its whole
// 2 MB stretches, and a column of a million cells (4 MB) then gets one page of two. The space
// skipped to reach the boundary is never touched and takes no memory. Where the system has no
// such pages, buffers are allocated as usual.
template <typename T> struct LargeBufferAllocator {
    using value_type = T;

    LargeBufferAllocator() = default;
    template <typename U> LargeBufferAllocator(const LargeBufferAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        const std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(startsOnLargePage(bytes) ? ::operator new(bytes, kLargePage)
                                                        : ::operator new(bytes));
    }
    void deallocate(T* data, std::size_t count) {
        if (startsOnLargePage(count * sizeof(T))) {
            ::operator delete(data, kLargePage);
        } else {
            ::operator delete(data);
        }
    }
    template <typename U> bool operator==(const LargeBufferAllocator<U>&) const { return true; }

private:
    static constexpr std::align_val_t kLargePage{std::size_t{2} << 20};
    // Buffers that can hold a whole large page.
    static bool startsOnLargePage([[maybe_unused]] std::size_t bytes) {
#if defined(__linux__)
        return bytes >= static_cast<std::size_t>(kLargePage);
#else
        return false;
#endif
    }
};

} // namespace quillby
