#include "text/TextHash.h"

#include <chrono>
#include <random>

namespace quillby {

namespace {

std::uint64_t drawSeed() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No source of randomness: the clock and where the program lies in memory still differ
        // from run to run.
        static const int here = 0;
        return static_cast<std::uint64_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<std::uintptr_t>(&here);
    }
}

} // namespace

std::uint64_t hashSeed() {
    static const std::uint64_t seed = drawSeed();
    return seed;
}

std::size_t TextHash::operator()(std::string_view text) const noexcept {
    return seededHash(text, [](char c) { return c; });
}

} // namespace quillby
