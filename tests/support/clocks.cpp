/*
 * Backs the test clocks: ManualClock reports its fields unchanged, SteppingClock advances at each
 * reading, and SleepingClock advances only when slept on.
 */
#include "tests/support/clocks.h"

#include <algorithm>

namespace tw::testing {

ManualClock::ManualClock(uint64_t ms, sys::LocalDateTime now) : ms(ms), now(now) {}
uint64_t ManualClock::TickMs() { return ms; }
sys::LocalDateTime ManualClock::Now() { return now; }

SteppingClock::SteppingClock(uint64_t step, uint64_t ms, sys::LocalDateTime now)
    : step(step), ms(ms), now(now) {}

uint64_t SteppingClock::TickMs() {
  if (onTick) onTick();
  ++reads;
  // The step lands before the reading: with the defaults the first one gives 1'001'000.
  return ms += step;
}

sys::LocalDateTime SteppingClock::Now() { return now; }

uint64_t SleepingClock::TickMs() { return ms; }
sys::LocalDateTime SleepingClock::Now() { return kTestNow; }

void SleepingClock::SleepUntil(uint64_t tick) {
  sleeps.push_back(tick);
  // A tick already past leaves ms as it is.
  ms = std::max(ms, tick);
}

uint64_t SleepingClock::TickIn(std::chrono::microseconds d) {
  return ms + static_cast<uint64_t>(d.count() / 1000);
}

}  // namespace tw::testing
