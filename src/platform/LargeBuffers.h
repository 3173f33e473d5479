#pragma once

#include <cstddef>

namespace quillby {

// Prepares a large buffer that is about to be filled whole: asks the system to back it with
// pages of 2 MB where it can, and to map all of its pages at once. A million-row table or a large
// traffic file touches thousands of fresh pages, and a first touch of each costs a page fault of
// several microseconds on a virtual machine; mapped in one call, or in 2 MB pages, they cost a
// fraction of that. Only pages wholly inside the buffer are touched, so the buffer takes no more
// memory than its filling would. A hint: where the system offers neither, nothing changes.
void prepareLargeBuffer(const void* data, std::size_t bytes);

} // namespace quillby
