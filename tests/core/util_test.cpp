/*
 * Checks fixed-width number and text formatting, byte-level text transforms, integer parsing and
 * section line extraction. It then runs the delay routines against test clocks and UI hooks, and
 * ends with temporary file creation and deletion. The delay tests take no real time: the clocks
 * and hooks record their reads, sleeps, waits and message pumps, and the assertions compare those
 * records.
 */
#include "core/util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/sys/files.h"
#include "platform/sys/services.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/clocks.h"
#include "tests/support/recording_ui.h"

namespace tw {
namespace {

using testing::RecordingUi;
using testing::SleepingClock;
using testing::SteppingClock;

TEST(UtilTest, FixedWidthNumbersAndText) {
  struct IntCase {
    int64_t value;
    int width;
    const char* text;
  };
  // The sign takes one of the width's places, so -999 fits in four but -1000 does not. A value too
  // wide becomes stars as long as the width, and width 0 gives empty text.
  const IntCase ints[] = {
      {7, 4, "0007"},   {-1, 4, "-001"}, {12345, 4, "****"}, {-999, 4, "-999"},
      {-1000, 4, "****"}, {0, 3, "000"}, {1234, 4, "1234"},  {5, 0, ""},
  };
  for (const auto& c : ints) {
    EXPECT_EQ(IntToStrPad(c.value, c.width), c.text) << c.value << " width " << c.width;
  }
  struct FloatCase {
    int width, decimals;
    double value;
    const char* text;
  };
  // -0.01 rounds to 0.0 and keeps no sign. Infinity, from 1.0 / 0.0, cannot be shown and gives
  // stars.
  const FloatCase floats[] = {
      {6, 2, 3.14159, "003.14"}, {6, 2, -3.5, "-03.50"}, {4, 2, 123.4, "****"},
      {4, 0, 2.0, "0002"},       {5, 1, -0.01, "000.0"}, {3, 0, 1.0 / 0.0, "***"},
  };
  for (const auto& c : floats) {
    EXPECT_EQ(FloatToStrPad(c.width, c.decimals, c.value), c.text) << c.value;
  }
  struct PadCase {
    const char* text;
    int width;
    const char* padded;
  };
  // PadRight also cuts text that is longer than the width.
  const PadCase pads[] = {{"ab", 4, "ab  "}, {"abcdef", 3, "abc"}, {"", 2, "  "}, {"x", 0, ""}};
  for (const auto& c : pads) EXPECT_EQ(PadRight(c.text, c.width), c.padded);

  EXPECT_EQ(TrimRightSpaces("  a b  "), "  a b");
  EXPECT_EQ(TrimLeftSpaces("  a b  "), "a b  ");
  EXPECT_EQ(Trim(" \t a b \r"), "a b");
  // The position counts from 1, so position 2 with length 3 replaces bcd. The length is cut at the
  // end of the text, so the second call replaces only c.
  EXPECT_EQ(ReplaceAt("abcdef", 2, 3, "XY"), "aXYef");
  EXPECT_EQ(ReplaceAt("abc", 3, 10, "Z"), "abZ");
  EXPECT_EQ(RightStr("abcdef", 2), "ef");
  EXPECT_EQ(RightStr("abc", 9), "abc");
  EXPECT_EQ(RightStr("abc", 0), "");
  EXPECT_EQ(RepeatChar('*', 3), "***");
  EXPECT_EQ(Spaces(-1), "");
  EXPECT_EQ(ReplaceChars(' ', "_-", "a b c"), "a_-b_-c");
  // 3725 seconds is 1 h 2 min 5 s. The second argument is the least number of hour digits, and 100
  // hours still prints all three.
  EXPECT_EQ(FormatSeconds(3725, 2), "01:02:05");
  EXPECT_EQ(FormatSeconds(59, 1), "0:00:59");
  EXPECT_EQ(FormatSeconds(360000, 2), "100:00:00");
  EXPECT_EQ(IntPower(3, 4), 81);
  EXPECT_EQ(IntPower(3, 0), 1);
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_EQ(Max(-3, 2), 2);
  EXPECT_EQ(GetColorCount(), 999999999);
}

TEST(UtilTest, TextTransforms) {
  std::string printable;
  for (int c = 32; c < 128; ++c) printable += static_cast<char>(c);
  // ShiftText undoes itself on every character from 32 to 127.
  EXPECT_EQ(ShiftText(ShiftText(printable)), printable);
  EXPECT_EQ(ShiftText("0A"), "`q");
  EXPECT_EQ(ShiftText("\xff"), "\xcf");  // high bytes count as unsigned
  EXPECT_EQ(ShiftText(""), "");

  std::string text = "The quick brown fox \x01\x7f\x80\xfe\xff";
  // Each key, high bytes included, must change the text, and SubKeyChars must restore it exactly.
  for (const std::string key : {"12345", "\xff\x80", "k"}) {
    std::string scrambled = AddKeyChars(text, key);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(SubKeyChars(scrambled, key), text);
  }
  EXPECT_EQ(AddKeyChars("\xff" "a", "\x02\x01"), "\x01" "b");  // wraps mod 256, key cycles
  // An empty key changes nothing.
  EXPECT_EQ(AddKeyChars("abc", ""), "abc");

  EXPECT_EQ(StringCheckValue("abc"), 597);
  EXPECT_EQ(StringCheckValue(""), 0);

  const std::string s = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Counting from 0, mode 1 takes positions 1, 2, 4, 5, 7 and 8, and mode 2 takes the same set
  // moved one on. Mode 3 takes the even positions from 2 to 24, mode 4 the odd ones from 1 to 23,
  // and mode 5 nothing. A short text gives what it has.
  EXPECT_EQ(PickChars(s, 1), "BCEFHI");
  EXPECT_EQ(PickChars(s, 2), "CDFGIJ");
  EXPECT_EQ(PickChars(s, 3), "CEGIKMOQSUWY");
  EXPECT_EQ(PickChars(s, 4), "BDFHJLNPRTVX");
  EXPECT_EQ(PickChars(s, 5), "");
  EXPECT_EQ(PickChars("ABC", 1), "BC");
}

TEST(UtilTest, ParseIntAndSameText) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  // Blanks around the number and a leading sign are accepted. Inner blanks, other characters and a
  // value past the int64_t range fail, and a failure leaves the output at its previous value, here
  // -42.
  const Case cases[] = {
      {"0012", true, 12},  {" -01 ", true, -1}, {"+5", true, 5},  {"", false, 0},
      {"-", false, 0},     {"1 2", false, 0},   {"12a", false, 0},
      {"9223372036854775807", true, INT64_MAX}, {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0},
  };
  for (const auto& c : cases) {
    int64_t v = -42;
    EXPECT_EQ(ParseInt(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -42) << c.text;
  }
  EXPECT_TRUE(SameText("Preference", "PREFERENCE"));
  EXPECT_FALSE(SameText("Bob", "Bobby"));
}

TEST(UtilTest, GetSectionLinesTakesEveryOccurrence) {
  const StringList source = {"[0001]", "a", "", "[0002]", "b", "[0001]", "c", "x[0001]", "d"};
  StringList dest = {"stale"};
  // Lines are gathered after every header equal to the given one, up to the next line starting
  // with [, blank lines included. x[0001] is not a header, and the old contents of dest are
  // dropped.
  GetSectionLines(dest, source, "[0001]");
  EXPECT_EQ(dest, (StringList{"a", "", "c", "x[0001]", "d"}));
  GetSectionLines(dest, source, "[0009]");
  EXPECT_TRUE(dest.empty());
}

TEST(UtilTest, DelaysWaitOnTheInjectedClock) {
  GameContext ctx;
  SteppingClock clock(10, 1000);
  RecordingUi ui;
  ctx.Clock = &clock;
  ctx.Ui = &ui;
  Delay(ctx, 100);
  EXPECT_GE(clock.reads, 10);
  EXPECT_LE(clock.reads, 12);
  Delay(ctx, 0);
  DelayWithMessages(ctx, 50);
  EXPECT_EQ(ui.pumps, 5);

  ShowMsg(ctx, "hello");
  ShowMsgInt(ctx, -12);
  Beep(ctx, 48);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"hello", "-12"}));
  EXPECT_EQ(ui.beepTypes, std::vector<int>{48});

  GameContext bare;  // no services: nothing happens, nothing hangs
  Delay(bare, 100);
  ShowMsg(bare, "x");
}

// A message arrives every `every` milliseconds; canWait false are hooks
// without a message wait.
class WaitingUi : public RecordingUi {
 public:
  WaitingUi(SleepingClock& clock, uint64_t every, bool canWait,
            std::chrono::microseconds owed = {})
      : clock_(clock), every_(every), can_wait_(canWait), owed_(owed) {}
  // Drawing before the wait still has owed_ of its own time.
  std::chrono::microseconds BeforeWait() override { return owed_; }
  // Hooks that wait to the tick.
  bool to_tick = false;
  // Moves the clock by one message interval but never past tick, nor back. At 5000 with every_ 20
  // and tick 5050 it goes to 5020, and a third call from 5040 stops at 5050.
  bool WaitForMessagesUntil(uint64_t tick) override {
    if (!to_tick) return false;
    untils.push_back(tick);
    clock_.ms = std::min(clock_.ms + every_, std::max(clock_.ms, tick));
    return true;
  }
  std::vector<uint64_t> untils;
  void WaitStarted(int ms) override { started.push_back(ms); }
  // Returns false when the hooks cannot wait; otherwise it advances the clock by the interval or
  // the asked time, whichever is smaller.
  bool WaitForMessages(int ms) override {
    if (!can_wait_) return false;
    waits.push_back(ms);
    clock_.ms += std::min<uint64_t>(every_, static_cast<uint64_t>(ms));
    return true;
  }
  std::vector<int> waits, started;

 private:
  SleepingClock& clock_;
  uint64_t every_;
  bool can_wait_;
  std::chrono::microseconds owed_;
};

TEST(UtilTest, DelaysSleepUntilTheirLastTick) {
  struct Case {
    const char* what;
    bool messages, canWait;
    uint64_t every;
    std::vector<int> waits;
    std::vector<uint64_t> sleeps;
    int pumps;
    std::chrono::microseconds owed{};
    bool toTick = false;
    std::vector<uint64_t> untils{};
  };
  // The expectations take the clock to start at 5000. With a message every 20 ms, each wait is the
  // remaining time less 2: 48 reaching 5020, 28 reaching 5040 and 8 reaching 5048, then one sleep
  // to 5050. With 1000 ms between messages, one wait of 48 gets to 5048.
  const Case cases[] = {
      // No messages: one sleep to the end.
      {"Delay", false, true, 10, {}, {5050}, 0},
      // Messages wake the wait; the last two milliseconds are one sleep on
      // the clock, with messages let through after it.
      {"a message every 20 ms", true, true, 20, {48, 28, 8}, {5050}, 5},
      {"no message", true, true, 1000, {48}, {5050}, 3},
      // Hooks that cannot wait: a tick at a time, messages let through after
      // each, then the last two milliseconds.
      {"no message wait", true, false, 0, {}, {}, 50},
      // Drawing before the wait still has 7.5 ms of its own time: the wait
      // begins after it, and both are one message wait and one sleep.
      {"Delay after drawing", false, true, 10, {}, {5057}, 0, std::chrono::microseconds(7500)},
      {"after drawing", true, true, 1000, {55}, {5057}, 3, std::chrono::microseconds(7500)},
      // Hooks that wait to the tick: no sleep, each message wait to the end.
      {"to the tick", true, true, 20, {}, {}, 4, {}, true, {5050, 5050, 5050}},
      {"to the tick, no message", true, true, 1000, {}, {}, 2, {}, true, {5050}},
  };
  for (const Case& c : cases) {
    SleepingClock clock;
    WaitingUi ui(clock, c.every, c.canWait, c.owed);
    ui.to_tick = c.toTick;
    GameContext ctx;
    ctx.Clock = &clock;
    ctx.Ui = &ui;
    if (c.messages) {
      DelayWithMessages(ctx, 50);
    } else {
      Delay(ctx, 50);
    }
    // 7500 microseconds count as 7 whole milliseconds, so the owed cases end at 5057 and their one
    // wait is 55.
    const uint64_t end = 5050u + static_cast<uint64_t>(c.owed.count() / 1000);
    EXPECT_EQ(clock.ms, end) << c.what << ": the pacing is unchanged";
    EXPECT_EQ(ui.started, std::vector<int>{static_cast<int>(end - 5000)}) << c.what;
    EXPECT_EQ(ui.waits, c.waits) << c.what;
    if (c.canWait) {
      EXPECT_EQ(clock.sleeps, c.sleeps) << c.what;
    } else {
      // Without a message wait, the 50 ms pass as 49 separate sleeps.
      EXPECT_EQ(clock.sleeps.size(), 49u) << c.what;
    }
    EXPECT_EQ(ui.pumps, c.pumps) << c.what;
    EXPECT_EQ(ui.untils, c.untils) << c.what;
  }
}

TEST(UtilTest, TempFileAndDeleteReportRealResults) {
  tw::testing::TempDir dir;
  std::string name;
  // The temporary name is created as a file at once. Deleting it twice reports true, then false,
  // and a directory that does not exist makes the call fail.
  ASSERT_TRUE(MakeTempFileName(dir.Dir(), "rpl", name));
  EXPECT_TRUE(sys::FileExists(name));
  EXPECT_TRUE(DeleteFileByName(name));
  EXPECT_FALSE(DeleteFileByName(name));
  EXPECT_FALSE(MakeTempFileName(dir.File("nodir"), "rpl", name));
}

}  // namespace
}  // namespace tw
