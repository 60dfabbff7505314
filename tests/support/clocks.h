// The clocks the tests hand to the code under test. None of them waits in
// real time: their time moves when the test moves it (ManualClock), at every
// reading (SteppingClock), or when the code sleeps (SleepingClock).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sys/services.h"

namespace tw::testing {

// The time of day the clocks give unless a test chooses another.
inline constexpr sys::LocalDateTime kTestNow{2026, 12, 10, 12, 0, 0};

// Reads ms until the test changes it: a busy wait on it never ends, so the
// code under test must not wait on it.
class ManualClock : public sys::Clock {
 public:
  explicit ManualClock(uint64_t ms = 1'000'000, sys::LocalDateTime now = kTestNow);
  uint64_t TickMs() override;
  sys::LocalDateTime Now() override;

  uint64_t ms;
  sys::LocalDateTime now;
};

// Every reading moves ms on by step before it reads, so busy waits end at
// once; a step of 0 makes it a manual clock for a while.
class SteppingClock : public sys::Clock {
 public:
  explicit SteppingClock(uint64_t step = 1000, uint64_t ms = 1'000'000,
                         sys::LocalDateTime now = kTestNow);
  uint64_t TickMs() override;
  sys::LocalDateTime Now() override;

  uint64_t step;
  uint64_t ms;
  sys::LocalDateTime now;
  int reads = 0;
  // Runs at every reading, before time moves: a look at the screen during a
  // busy wait.
  std::function<void()> onTick;
};

// Time moves only when the code sleeps on it (or a test's hooks move ms): a
// wait that spun on the tick counter instead would never end.
class SleepingClock : public sys::Clock {
 public:
  uint64_t TickMs() override;
  sys::LocalDateTime Now() override;
  void SleepUntil(uint64_t tick) override;
  uint64_t TickIn(std::chrono::microseconds d) override;

  uint64_t ms = 5000;
  // The tick of every sleep, in order.
  std::vector<uint64_t> sleeps;
};

}  // namespace tw::testing
