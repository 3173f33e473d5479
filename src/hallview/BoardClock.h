#pragma once

#include <cstdint>
#include <functional>

namespace quillby::hallview {

// The moment a hall board shows: the computer's clock by default; or a date and time the user
// set, or an offset from the computer's clock (the simulator's clock often differs), running on
// from there at a pace (1 as the clock runs, 2 twice as fast...). Moments are milliseconds since
// 1970-01-01 00:00 GMT; the computer's clock is passed in, so that tests run on a fixed one.
class BoardClock {
public:
    using Source = std::function<std::int64_t()>; // the computer's clock, milliseconds

    explicit BoardClock(Source computer);

    // The moment shown now.
    std::int64_t nowMs() const;
    // The moment shown now, whole seconds.
    std::int64_t nowSeconds() const;

    // Back to the computer's clock at pace 1.
    void followComputer();
    // The moment shown is `moment` now and runs on from there.
    void setMoment(std::int64_t momentMs);
    // The moment shown lies this far from the computer's clock.
    void setOffset(std::int64_t offsetMs);
    // Runs at this pace (at least 1) from the moment shown now.
    void setPace(int pace);

    int pace() const { return m_pace; }
    bool followsComputer() const;
    // How far the moment shown lies from the computer's clock now.
    std::int64_t offsetMs() const;

    // Milliseconds of the computer's clock until the moment shown reaches its next whole minute.
    std::int64_t msUntilNextMinute() const;

private:
    Source m_computer;
    std::int64_t m_anchorComputer = 0;
    std::int64_t m_anchorMoment = 0;
    int m_pace = 1;
};

} // namespace quillby::hallview
