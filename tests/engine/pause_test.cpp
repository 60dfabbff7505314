/*
 * Tests pausing the game clock. The fixture puts a manual clock into the context, marks a deal in
 * progress, starts the clock and advances it 95 seconds, so every test begins at 0:01:35. The
 * tests check that paused time is left out of the elapsed count, that a repeated begin or end
 * returns false, and that a deal which ends during a pause keeps the time it had before the pause.
 */
#include "engine/pause.h"

#include <gtest/gtest.h>

#include "engine/gameover.h"
#include "engine/newgame.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/clocks.h"

namespace tw {
namespace {

class Pause : public testing::EngineTest {
 protected:
  Pause() {
    ctx.Clock = &clock;
    ctx.TfrmMain.GameInProgress = 1;
    StartClock(ctx);
    Advance(95);
  }
  void Advance(int seconds) { clock.ms += static_cast<uint64_t>(seconds) * 1000; }
  // The clock counts milliseconds, so Advance(95) adds 95000 to this start value.
  testing::ManualClock clock{5'000'000};
};

TEST_F(Pause, TheTimePausedDoesNotCount) {
  ASSERT_EQ(ClockLabelText(ctx), "0:01:35");
  ASSERT_TRUE(BeginPause(ctx));
  EXPECT_TRUE(IsPaused(ctx));
  EXPECT_EQ(ctx.TfrmMain.ClockRunning, 0);
  Advance(600);
  EXPECT_EQ(ClockLabelText(ctx), "0:01:35");
  EXPECT_FALSE(BeginPause(ctx));  // a second pause changes nothing
  ASSERT_TRUE(EndPause(ctx));
  EXPECT_FALSE(IsPaused(ctx));
  EXPECT_EQ(ctx.TfrmMain.ClockRunning, 1);
  EXPECT_EQ(ClockLabelText(ctx), "0:01:35");
  EXPECT_EQ(fakes.window.clocks.back(), "0:01:35");
  Advance(5);
  EXPECT_EQ(GameElapsedSeconds(ctx), 100);
  EXPECT_FALSE(EndPause(ctx));

  // Two pauses add up.
  BeginPause(ctx);
  Advance(3600);
  EndPause(ctx);
  Advance(1);
  // The 3600 paused seconds are left out, so only the one second after the pause adds to the
  // earlier 100, giving 101.
  EXPECT_EQ(GameElapsedSeconds(ctx), 101);
}

TEST_F(Pause, ADealEndedWhilePausedRecordsTheTimeBeforeThePause) {
  BeginPause(ctx);
  Advance(600);
  EXPECT_EQ(GameElapsedSeconds(ctx), 95);
  // The deal ends (the window closes) during the pause.
  ctx.TfrmMain.GameInProgress = 0;
  // The end time is the start plus the 95 seconds shown before the pause, so the elapsed time
  // stays 95 while the clock no longer runs.
  ctx.GameEndTime = ctx.GameStartTime + 95;
  EndPause(ctx);
  EXPECT_EQ(ctx.TfrmMain.ClockRunning, 0);
  Advance(50);
  EXPECT_EQ(GameElapsedSeconds(ctx), 95);
}

TEST_F(Pause, NoPauseWithoutADeal) {
  ctx.TfrmMain.GameInProgress = 0;
  EXPECT_FALSE(BeginPause(ctx));
  EXPECT_FALSE(IsPaused(ctx));
}

}  // namespace
}  // namespace tw
