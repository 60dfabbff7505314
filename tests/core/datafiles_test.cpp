/*
 * Tests the data-file layer: player-name checks, creation and upgrade of the statistics files,
 * small lists in DATA/CFG.DAT, required-file checks and the start-up recovery of file batches. The
 * fixture provides a temporary folder, a context and collected ui messages, and Read, Write and
 * Lines work inside DATA. The recovery tests drive a real FileBatch, one in a forked child that
 * exits before commit, then check what RecoverDataFiles restores, removes or sets aside.
 */
#include "core/datafiles.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "core/hiscores.h"
#include "core/util.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "tests/core/results_fixture.h"

namespace tw {
namespace {

using DataFilesTest = testing::ResultsTest;

// A name needs 1..30 characters once trailing blanks go, and no leading blank. It must avoid =, [,
// ], control bytes and 0x81. Each refusal comes with a message.
TEST(PlayerNameTest, NamesThatWouldBreakAFileAreRefused) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"Bob", true},
      {"Anna Maria", true},
      {std::string("J\xFCrgen"), true},
      {std::string(30, 'x'), true},
      {"Bob  ", true},  // trailing blanks are dropped everywhere
      {"", false},
      {"   ", false},
      {" Bob", false},
      {std::string(31, 'x'), false},
      {"a=b", false},
      {"[Bob]", false},
      {"Bob]", false},
      {"Bob\r\n", false},
      {"Bo\tb", false},
      {std::string("Bo\x81"
                   "b"),
       false},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_EQ(IsValidPlayerName(c.name, &message), c.ok) << c.name;
    EXPECT_EQ(message.empty(), c.ok) << c.name;
  }
  std::string message;
  IsValidPlayerName("", &message);
  EXPECT_EQ(message, "Please enter at least 1 character.");
}

// ü becomes 0xFC and the euro sign 0x80. A cut sequence, a non-UTF-8 byte or a character without a
// single-byte form is refused.
TEST(PlayerNameTest, Utf8NamesBecomeSingleByte) {
  std::string out, message;
  ASSERT_TRUE(IsValidPlayerNameUtf8("J\xC3\xBCrgen \xE2\x82\xAC", &out, &message));
  EXPECT_EQ(out, "J\xFCrgen \x80");
  for (const char* bad : {"\xE6\x97\xA5\xE6\x9C\xAC", "ab\xC3", "\xC2\x81", "x\xFFy", "a[b"}) {
    EXPECT_FALSE(IsValidPlayerNameUtf8(bad, &out, &message)) << bad;
    EXPECT_FALSE(message.empty());
  }
}

TEST_F(DataFilesTest, StatFilesStartWithTheirVersion) {
  // With DATA removed, the first call creates the file and returns true, and the second returns
  // false.
  sys::DeleteFile(dir.File("DATA"));
  std::filesystem::remove_all(dir.File("DATA"));
  EXPECT_TRUE(EnsureStatFile(ctx));
  EXPECT_FALSE(EnsureStatFile(ctx));
  EXPECT_TRUE(EnsureStatScrFile(ctx));
  EXPECT_EQ(Read("STAT.DAT"), "[Version]\r\nVersion=0300\r\n");
  EXPECT_EQ(Read("STAT_SCR.DAT"), "[Version]\r\nVersion=0300\r\n");
}

TEST_F(DataFilesTest, UpgradeOfAnOlderHiScoreFile) {
  // The upgrade prepends the version section and a blank line, and sets each score line to 89
  // characters plus " x". It pads the short line and cuts the long one.
  std::string shortLine = "01-01=000100 000050 19990101 10:00:00 Bob";
  std::string longLine = "01-02=" + std::string(100, '9');
  Write("STAT_SCR.DAT", "[0012]\r\n" + shortLine + "\r\n" + longLine + "\r\n[Other]\nKey=1\n");
  sys::IniFile ini(dir.File("DATA/CFG.DAT"));
  ini.WriteString("Preference", "Cards_Animate", "S");
  ini.WriteString("Preference", "ConfirmQuit", "N");
  UpgradeDataFiles(ctx);
  auto lines = Lines("STAT_SCR.DAT");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "[Version]");
  EXPECT_EQ(lines[1], "Version=0300");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "[0012]");
  EXPECT_EQ(lines[4], PadRight(shortLine, 89) + " x");
  EXPECT_EQ(lines[5], longLine.substr(0, 89) + " x");
  EXPECT_EQ(lines[6], "[Other]");
  StringList places;
  // The loaded entry is 85 characters and still yields 100.
  LoadHiScores(ctx, 12, "01", places);
  EXPECT_EQ(places[0].size(), 85u);
  EXPECT_EQ(HiScoreOf(places[0]), 100);
  EXPECT_EQ(ini.ReadString("Preference", "Cards_Animate", ""), "Y");
  EXPECT_EQ(ini.ReadString("Preference", "ConfirmQuit", ""), "N");

  // Current file: untouched byte for byte; the preference upgrade still runs.
  std::string current = Read("STAT_SCR.DAT");
  ini.WriteString("Preference", "ConfirmQuit", "S");
  UpgradeDataFiles(ctx);
  EXPECT_EQ(Read("STAT_SCR.DAT"), current);
  EXPECT_EQ(ini.ReadString("Preference", "ConfirmQuit", ""), "Y");
}

TEST_F(DataFilesTest, RecentDealNumbersMoveToTheFront) {
  sys::IniFile ini(dir.File("DATA/CFG.DAT"));
  auto list = [&] {
    StringList l;
    for (int i = 1; i <= 20; ++i)
      l.push_back(ini.ReadString("Game_Numbers", "Game0" + IntToStrPad(i, 2), "?"));
    return l;
  };
  // After 1..21, the 21 down to 2 remain. Moving 15 to the front shifts 21..16 down one, leaving
  // 16 at index 6 and 14 at index 7.
  for (int n = 1; n <= 21; ++n) AddRecentDealNumber(ctx, std::to_string(n));
  StringList l = list();
  EXPECT_EQ(l.front(), "21");
  EXPECT_EQ(l.back(), "2");  // 1 pushed out
  AddRecentDealNumber(ctx, "15");
  l = list();
  EXPECT_EQ((StringList{l[0], l[1], l[6], l[7], l[19]}), (StringList{"15", "21", "16", "14", "2"}));
  ini.WriteString("Game_Numbers", "Game003", "7");  // a duplicate
  // Both 7s go before the new one is put first, so 2 moves up to 18 and the last slot empties.
  AddRecentDealNumber(ctx, "7");
  l = list();
  EXPECT_EQ(std::count(l.begin(), l.end(), "7"), 1);
  EXPECT_EQ(l[0], "7");
  EXPECT_EQ(l[18], "2");
  EXPECT_EQ(l[19], "");
}

TEST_F(DataFilesTest, SmallListsOfThePreferencesFile) {
  sys::IniFile ini(dir.File("DATA/CFG.DAT"));
  // Empty entries are skipped and User021 is not read.
  ini.WriteString("Users", "User001", "walter");
  ini.WriteString("Users", "User002", "");
  ini.WriteString("Users", "User005", "Anna");
  ini.WriteString("Users", "User020", "bob");
  ini.WriteString("Users", "User021", "Zed");
  StringList users;
  LoadUserList(ctx, users);
  EXPECT_EQ(users, (StringList{"Anna", "bob", "walter"}));

  int shown = 0;
  // After one showing the key holds "N", and the second call shows nothing and returns false.
  AdviceDialog tick = [&](const std::string&, int) { return ++shown > 0; };
  EXPECT_TRUE(ShowAdvice(ctx, "text", "Screen_Under_256_Colors", 2, tick));
  EXPECT_EQ(ini.ReadString("Show_Messages", "Screen_Under_256_Colors", ""), "N");
  EXPECT_FALSE(ShowAdvice(ctx, "text", "Screen_Under_256_Colors", 2, tick));
  EXPECT_EQ(shown, 1);

  EXPECT_EQ(ReadRunExeParameter(ctx), 0);
  ini.WriteInteger("Parameters", "Run_Exe", 7);
  EXPECT_EQ(ReadRunExeParameter(ctx), 7);
}

TEST_F(DataFilesTest, RequiredFilesAndPlaceholders) {
  std::string caption, text;
  // The callback keeps the last caption and text it gets.
  FatalError fatal = [&](const std::string& c, const std::string& t) { caption = c, text = t; };
  EXPECT_FALSE(CheckRequiredFile(ctx, dir.File("GAMES.DAT"), fatal));
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text.substr(0, 17), "Cannot find file:");
  EXPECT_NE(text.find(dir.File("GAMES.DAT")), std::string::npos);
  EXPECT_FALSE(CheckImagesFile(ctx, dir.File("QEX.RGF"), fatal));
  EXPECT_NE(text.find("Some program components cannot be shown correctly."), std::string::npos);
  dir.Write("GAMES.DAT", "x");
  text.clear();
  EXPECT_TRUE(CheckRequiredFile(ctx, dir.File("GAMES.DAT"), fatal));
  EXPECT_TRUE(text.empty());

  // Only the first [Program] is replaced, along with [Program_sw].
  EXPECT_EQ(ExpandProductPlaceholders("About [Program] - [Program] ([Program_sw])"),
            "About Tarnwell 2000 - [Program] (Tarnwell 2000)");
}

// The start-up pass: a change cut short before its record was complete is
// undone and told, once; temporary files of our naming go, silently, and
// nothing else in DATA is touched.
TEST_F(DataFilesTest, StartUpUndoesAChangeCutShortAndTellsItOnce) {
  Write("STAT.DAT", "old stat\r\n");
  Write("STAT_LOG.DAT", "old log\r\n");
  Write("notes.tmp", "the user's own\r\n");
  Write("STAT_SCR.DAT.tmpAb12Cd", "left by a kill\r\n");
  Write("rplX9y8Z7", "left by a kill\r\n");
  Write("CHANGES.JNL.tmpQwErTy", "half a record");
  // _exit runs no destructors, so the journal and the temporaries stay as a kill would leave them.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Staged, then gone without a word: the batch never reaches its commit.
    sys::FileBatch batch;
    batch.Stage(dir.File("DATA/STAT.DAT"), {"new stat"});
    batch.StageAppend(dir.File("DATA/STAT_LOG.DAT"), "new line\r\n");
    batch.Stage(dir.File("DATA/STAT_GLO.DAT"), {"new glo"});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(sys::FileExists(dir.File("DATA/CHANGES.JNL")));

  // Recovery restores the old contents and removes STAT_GLO.DAT and every leftover of the
  // temporary naming. notes.tmp is kept.
  RecoverDataFiles(ctx);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("was undone"), std::string::npos) << ui.messages[0];
  // Named too: a file staged after the record was written (its temporary
  // file was left by the same kill).
  for (const char* name : {"STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT"}) {
    EXPECT_NE(ui.messages[0].find(std::string("DATA/") + name), std::string::npos)
        << ui.messages[0];
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.File("DATA"))) {
    left.push_back(e.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"STAT.DAT", "STAT_LOG.DAT", "notes.tmp"}));
  EXPECT_EQ(Read("STAT.DAT"), "old stat\r\n");
  EXPECT_EQ(Read("STAT_LOG.DAT"), "old log\r\n");

  // The second pass finds no journal and adds no message.
  RecoverDataFiles(ctx);
  EXPECT_EQ(ui.messages.size(), 1u) << "told once";
  sys::SetBatchJournalFolder("");
}

// A record that cannot be trusted (here one an older version wrote) is set
// aside, not acted on, and told once with the path it now has; no later
// change replaces it, and the temporary files it may need stay this time.
TEST_F(DataFilesTest, ADamagedChangeRecordIsSetAsideToldAndKept) {
  const std::string damaged = "TWBATCH1\nstate commit\nR\tonly half";
  Write("CHANGES.JNL", damaged);
  Write("STAT.DAT.tmpAb12Cd", "perhaps needed\r\n");
  RecoverDataFiles(ctx);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("CHANGES.JNL"), std::string::npos) << ui.messages[0];
  // The record is found again by its new name, which starts with CHANGES-.
  std::vector<std::string> aside;
  for (const auto& e : std::filesystem::directory_iterator(dir.File("DATA"))) {
    const std::string name = e.path().filename().string();
    if (name.rfind("CHANGES-", 0) == 0) aside.push_back(name);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(ui.messages[0].find(dir.File("DATA/" + aside[0])), std::string::npos)
      << ui.messages[0];
  EXPECT_EQ(Read(aside[0]), damaged);
  EXPECT_FALSE(sys::PathExists(dir.File("DATA/CHANGES.JNL")));
  EXPECT_TRUE(sys::FileExists(dir.File("DATA/STAT.DAT.tmpAb12Cd")));

  // The next change writes a record of its own; the next start tells nothing more.
  {
    // A committed batch settles its own journal, so the next start has nothing to tell.
    sys::FileBatch batch;
    ASSERT_TRUE(batch.Stage(dir.File("DATA/STAT.DAT"), {"new stat"}));
    batch.StageAppend(dir.File("DATA/STAT_LOG.DAT"), "a line\r\n");
    ASSERT_TRUE(batch.Commit());
  }
  RecoverDataFiles(ctx);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Read(aside[0]), damaged);
  EXPECT_EQ(Read("STAT.DAT"), "new stat\r\n");
  sys::SetBatchJournalFolder("");
}

}  // namespace
}  // namespace tw
