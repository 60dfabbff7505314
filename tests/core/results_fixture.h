// A program directory of its own with fake services, for the tests of the
// results files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "platform/sys/files.h"
#include "platform/sys/services.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/clocks.h"
#include "tests/support/recording_ui.h"

namespace tw::testing {

// Gives the results tests a repeatable random source: a 64-bit linear congruential step from a
// fixed start of 7.
class ResultsRandom : public sys::RandomSource {
 public:
  int32_t Next(int32_t range) override {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 31 bits of the state are reduced modulo the range; a range of zero or less gives 0
    // and still moves the state on.
    return range <= 0 ? 0 : static_cast<int32_t>((state_ >> 33) % static_cast<uint64_t>(range));
  }
  void Seed(uint64_t seed) override { state_ = seed; }

 private:
  uint64_t state_ = 7;
};

class ResultsTest : public ::testing::Test {
 protected:
  // Wires the fake UI, clock and random source into ctx, creates DATA, and sets the configuration
  // values that the results code reads: the game, player, score, deal and session counts.
  void SetUp() override {
    CreateSharedGlobals(ctx, dir.Dir());
    ctx.Ui = &ui;
    ctx.Clock = &clock;
    ctx.Random = &random;
    sys::MakeDirectory(dir.File("DATA"));
    ctx.SetCfg(cfg::Game, "0012");
    ctx.SetCfg(cfg::UserDefault, "Bob");
    ctx.SetCfg(cfg::Score, "120");
    ctx.SetCfg(cfg::ScoreKind, "01");
    ctx.SetCfg(cfg::DealNumber, "4711");
    ctx.SetCfg(cfg::Game_name, "Klondike");
    ctx.SetCfg(cfg::SessionWon, "0000");
    ctx.SetCfg(cfg::SessionLost, "0000");
  }
  // Turns off write-failure injection so that a test ending early does not make later tests fail
  // their writes.
  void TearDown() override { sys::SetWriteFailureAfter(-1); }

  std::string Read(const std::string& name) const { return dir.Read("DATA/" + name); }
  void Write(const std::string& name, const std::string& bytes) const {
    dir.Write("DATA/" + name, bytes);
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    sys::ReadFileLines(dir.File("DATA/" + name), lines);
    return lines;
  }
  bool Exists(const std::string& name) const { return sys::FileExists(dir.File("DATA/" + name)); }

  TempDir dir;
  // Every reading moves on, so waits end without real time passing.
  SteppingClock clock{250, 0, {2026, 12, 10, 9, 5, 7}};
  ResultsRandom random;
  RecordingUi ui;
  GameContext ctx;
};

}  // namespace tw::testing
