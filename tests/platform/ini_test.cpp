/*
 * Checks IniFile's reading and writing of a settings file under private-profile rules: sections
 * and keys matched without regard to case, the first match winning, values trimmed and unquoted,
 * and defaults for anything absent. Each test starts from kCfg written afresh and opens one or
 * more IniFile objects on the same path, so one object's writes can be checked through another's
 * reads or against the file's exact bytes. Other tests cover a file that cannot be read, a write
 * that fails, changes made by other objects, and a hold whose changes are written over the file as
 * it stands later.
 */
#include "platform/sys/ini.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/temp_dir.h"

namespace tw::sys {
namespace {

using tw::testing::TempDir;

// Mixes CRLF and bare LF lines, repeats a key in other case (Sound, sound) and a whole section in
// other case ([preference]), and has a line without '='. The later section's Language=10000 must
// never be what a read returns.
const char kCfg[] =
    "; settings\r\n"
    "[Preference]\r\n"
    "Language = 20000 \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Empty=\r\n"
    "Speed=fast\r\n"
    "Sound=1\r\n"
    "sound=2\r\n"
    "odd line without equals\r\n"
    "\r\n"
    "[Users]\n"
    "Current=Bob\n"
    "\n"
    "[preference]\r\n"
    "Language=10000\r\n";

class IniTest : public ::testing::Test {
 protected:
  // Rewritten before every test, so one test's writes never reach another.
  void SetUp() override { dir_.Write("CFG.DAT", kCfg); }
  // A new object on each call, so tests can hold two objects on one file.
  IniFile Ini() const { return IniFile(dir_.File("CFG.DAT")); }
  TempDir dir_;
};

TEST_F(IniTest, ReadsWithPrivateProfileRules) {
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  };
  const Case cases[] = {
      {"Preference", "Language", "20000"},  // trimmed; first section wins
      {"PREFERENCE", "language", "20000"},  // case-insensitive
      {"Preference", "Quoted", "  spaced  "},
      {"Preference", "Empty", ""},          // present but empty
      {"Preference", "Missing", "dflt"},    // missing
      {"Preference", "Sound", "1"},         // first match wins
      {"Users", "Current", "Bob"},          // bare LF lines
      {"Nowhere", "Current", "dflt"},
      {"Preference", "odd line without equals", "dflt"},
  };
  IniFile ini = Ini();
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected)
        << c.section << "/" << c.key;
  }
  // A value that is not a number ("fast") and a present but empty value both give the default.
  EXPECT_EQ(ini.ReadInteger("Preference", "Language", -1), 20000);
  EXPECT_EQ(ini.ReadInteger("Preference", "Speed", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Preference", "Empty", -7), -7);
  EXPECT_EQ(ini.ReadInteger("Preference", "Missing", 42), 42);
  EXPECT_TRUE(ini.KeyExists("preference", "EMPTY"));
  EXPECT_FALSE(ini.KeyExists("Preference", "Missing"));
  EXPECT_TRUE(ini.SectionExists("users"));
  // The repeated [preference] is not listed again; names keep their first spelling.
  EXPECT_EQ(ini.ReadSectionNames(), (std::vector<std::string>{"Preference", "Users"}));
  EXPECT_EQ(ini.ReadSectionKeys("Users"), std::vector<std::string>{"Current"});

  // A file that does not exist reads as empty, with no error.
  IniFile missing(dir_.File("NONE.DAT"));
  EXPECT_EQ(missing.ReadString("Preference", "Language", "d"), "d");
  EXPECT_TRUE(missing.ReadSectionNames().empty());
}

TEST_F(IniTest, WritesReplaceInPlaceOrAppendAndKeepOtherLines) {
  IniFile ini = Ini();
  // The key keeps its spelling in the file ("Speed=slow", not SPEED). Count goes after the
  // section's last key and before its blank line, a new section goes at the very end, and every
  // line, including [Users]' bare LF ones, comes out with CRLF.
  ASSERT_TRUE(ini.WriteString("preference", "SPEED", "slow"));   // in place
  ASSERT_TRUE(ini.WriteInteger("Users", "Count", 3));             // end of its section
  ASSERT_TRUE(ini.WriteString("Window", "Left", "10"));           // new section
  EXPECT_EQ(dir_.Read("CFG.DAT"),
            "; settings\r\n"
            "[Preference]\r\n"
            "Language = 20000 \r\n"
            "Quoted=\"  spaced  \"\r\n"
            "Empty=\r\n"
            "Speed=slow\r\n"
            "Sound=1\r\n"
            "sound=2\r\n"
            "odd line without equals\r\n"
            "\r\n"
            "[Users]\r\n"
            "Current=Bob\r\n"
            "Count=3\r\n"
            "\r\n"
            "[preference]\r\n"
            "Language=10000\r\n"
            "[Window]\r\n"
            "Left=10\r\n");
  EXPECT_EQ(ini.ReadInteger("Users", "Count", 0), 3);
  // A value with a line break or a key with '=' would alter the file's line structure, so both are
  // refused.
  EXPECT_FALSE(ini.WriteString("Users", "Bad", "two\r\nlines"));
  EXPECT_FALSE(ini.WriteString("Users", "a=b", "x"));
}

TEST_F(IniTest, DeleteKeyAndEraseSection) {
  IniFile ini = Ini();
  // Both Sound=1 and sound=2 go; had only the first gone, the read would now find 2. Deleting a
  // key that is not there still succeeds.
  ASSERT_TRUE(ini.DeleteKey("Preference", "SOUND"));
  EXPECT_EQ(ini.ReadString("Preference", "Sound", "gone"), "gone");  // no copy comes to light
  ASSERT_TRUE(ini.DeleteKey("Preference", "Missing"));
  // Both [Preference] and [preference] go with all their lines, the blank line after the odd line
  // among them.
  ASSERT_TRUE(ini.EraseSection("PREFERENCE"));
  EXPECT_FALSE(ini.SectionExists("Preference"));
  EXPECT_EQ(dir_.Read("CFG.DAT"), "; settings\r\n[Users]\r\nCurrent=Bob\r\n\r\n");
  EXPECT_TRUE(ini.EraseSection("Nowhere"));
}

TEST_F(IniTest, CreatesFileButNotItsFolder) {
  IniFile fresh(dir_.File("NEW.DAT"));
  // A missing file is created holding just the new section and key.
  ASSERT_TRUE(fresh.WriteString("Game_Numbers", "0012", "7"));
  EXPECT_EQ(dir_.Read("NEW.DAT"), "[Game_Numbers]\r\n0012=7\r\n");
  // The folder is not made, so the write fails and leaves nothing behind.
  IniFile nowhere(dir_.File("NODIR\\CFG.DAT"));
  EXPECT_FALSE(nowhere.WriteString("A", "B", "C"));
  EXPECT_FALSE(DirectoryExists(dir_.File("NODIR")));
}

// A file that is there but cannot be read is never replaced: reads give the
// defaults, writes are refused, and the user is told once. A failed write is
// told too.
TEST_F(IniTest, AnUnreadableFileIsKeptAndToldOnce) {
  std::vector<std::pair<FileProblem, std::string>> told;
  SetFileProblemReporter(
      [&](FileProblem p, const std::string& path) { told.emplace_back(p, path); });
  // The file exists but cannot be read, unlike NONE.DAT above.
  dir_.WriteUnreadable("CFG.DAT", kCfg);
  IniFile ini = Ini();
  EXPECT_EQ(ini.ReadString("Preference", "Speed", "dflt"), "dflt");
  EXPECT_FALSE(ini.WriteString("Preference", "Speed", "slow"));
  EXPECT_FALSE(ini.DeleteKey("Preference", "Speed"));
  EXPECT_FALSE(ini.EraseSection("Users"));
  EXPECT_FALSE(ini.Hold());
  EXPECT_TRUE(dir_.Unreadable("CFG.DAT"));
  // Five refused calls, yet a single report.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, FileProblem::Unreadable);
  EXPECT_EQ(told[0].second, dir_.File("CFG.DAT"));

  told.clear();
  dir_.Write("OTHER.DAT", kCfg);
  IniFile other(dir_.File("OTHER.DAT"));
  // With these failure points set, both writes fail, the file keeps kCfg byte for byte, and the
  // two failures bring only one WriteFailed report; once they are cleared the same write succeeds.
  SetFailurePoints({-1, -1, 0});
  EXPECT_FALSE(other.WriteString("Preference", "Speed", "slow"));
  EXPECT_FALSE(other.WriteString("Preference", "Speed", "slower"));
  SetFailurePoints({});
  EXPECT_EQ(dir_.Read("OTHER.DAT"), kCfg);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, FileProblem::WriteFailed);
  EXPECT_TRUE(other.WriteString("Preference", "Speed", "slow"));
  SetFileProblemReporter({});
}

// Reads follow every change of the file, however it was made: rewritten in
// place with the same length, replaced by another object, removed.
TEST_F(IniTest, ReadsFollowChangesMadeElsewhere) {
  IniFile ini = Ini();
  ASSERT_EQ(ini.ReadString("Users", "Current", ""), "Bob");
  std::string edited = kCfg;
  // "Bob" and "Ann" have the same length, so the file's size does not change.
  edited.replace(edited.find("Current=Bob"), 11, "Current=Ann");
  dir_.Write("CFG.DAT", edited);
  EXPECT_EQ(ini.ReadString("Users", "Current", ""), "Ann");
  IniFile other = Ini();
  // Another object's write must be seen by ini too.
  ASSERT_TRUE(other.WriteString("Users", "Current", "Cy"));
  EXPECT_EQ(ini.ReadString("Users", "Current", ""), "Cy");
  std::filesystem::remove(dir_.File("CFG.DAT"));
  EXPECT_EQ(ini.ReadString("Users", "Current", "none"), "none");
}

// A long hold (the start-up's, until the first frame) ends by making its own
// changes over the file as it stands then: keys written meanwhile through
// another object (the close writes the window's place) stay.
TEST_F(IniTest, AHeldWriteKeepsWhatWasWrittenMeanwhile) {
  IniFile held = Ini();
  // From here, held's changes show in its own reads (570) but not on disk (571).
  ASSERT_TRUE(held.Hold());
  ASSERT_TRUE(held.WriteString("Users", "User001", "Player 1"));
  ASSERT_TRUE(held.WriteInteger("Parameters", "Run_Exe", 3));
  ASSERT_TRUE(held.DeleteKey("Preference", "Speed"));
  EXPECT_EQ(held.ReadString("Users", "User001", ""), "Player 1");
  EXPECT_EQ(Ini().ReadString("Users", "User001", "none"), "none");

  IniFile other = Ini();
  ASSERT_TRUE(other.WriteString("Preference", "MainWindowState_Width", "792"));
  ASSERT_TRUE(other.WriteString("Users", "Current", "Ann"));
  // Applies held's three changes over the file as it is now, so other's two keys stay.
  ASSERT_TRUE(held.WriteHeld());

  IniFile after = Ini();
  EXPECT_EQ(after.ReadString("Preference", "MainWindowState_Width", ""), "792");
  EXPECT_EQ(after.ReadString("Users", "Current", ""), "Ann");
  EXPECT_EQ(after.ReadString("Users", "User001", ""), "Player 1");
  EXPECT_EQ(after.ReadInteger("Parameters", "Run_Exe", 0), 3);
  EXPECT_EQ(after.ReadString("Preference", "Speed", "gone"), "gone");
  EXPECT_EQ(after.ReadString("Preference", "Language", ""), "20000");
  // The hold has ended, so a second WriteHeld fails.
  EXPECT_FALSE(held.WriteHeld());
}

}  // namespace
}  // namespace tw::sys
