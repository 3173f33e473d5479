/*
 * The moment shown is the anchored moment plus the computer's time elapsed since the anchor,
 * multiplied by the pace.
 */
#include "hallview/BoardClock.h"

#include <algorithm>

namespace quillby::hallview {

namespace {
// Whole seconds and minutes of a moment, before 1970 as after.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Rounds toward minus infinity where C++ truncates: -1500 ms gives -2 seconds, not -1.
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

BoardClock::BoardClock(Source computer) : m_computer(std::move(computer)) {}

std::int64_t BoardClock::nowMs() const {
    return m_anchorMoment + (m_computer() - m_anchorComputer) * m_pace;
}

std::int64_t BoardClock::nowSeconds() const {
    return floorDiv(nowMs(), 1000);
}

void BoardClock::followComputer() {
    // With both anchors at 0 and pace 1, nowMs is the computer's clock itself.
    m_anchorComputer = 0;
    m_anchorMoment = 0;
    m_pace = 1;
}

void BoardClock::setMoment(std::int64_t momentMs) {
    m_anchorComputer = m_computer();
    m_anchorMoment = momentMs;
}

void BoardClock::setOffset(std::int64_t offsetMs) {
    m_anchorComputer = m_computer();
    m_anchorMoment = m_anchorComputer + offsetMs;
}

void BoardClock::setPace(int pace) {
    // Read at the old pace, then re-anchored, so the shown moment does not jump.
    const std::int64_t moment = nowMs();
    m_pace = std::max(1, pace);
    setMoment(moment);
}

bool BoardClock::followsComputer() const {
    // A zero offset at pace 1 also counts as following the computer.
    return m_pace == 1 && m_anchorMoment == m_anchorComputer;
}

std::int64_t BoardClock::offsetMs() const {
    return nowMs() - m_computer();
}

std::int64_t BoardClock::msUntilNextMinute() const {
    const std::int64_t moment = nowMs();
    const std::int64_t toMinute = (floorDiv(moment, 60000) + 1) * 60000 - moment;
    // Ceiling division by the pace: 30000 ms to the minute at pace 4 is 7500 ms of the computer's
    // clock.
    return (toMinute + m_pace - 1) / m_pace;
}

} // namespace quillby::hallview
