#include "platform/sys/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/files.h"
#include "tests/platform/temp_dir.h"

namespace tw::sys {
namespace {

using tw::testing::TempDir;

// Paths are UTF-8 on the disk and single-byte (Windows-1252) in messages.
TEST(ShownPathTest, TheFileSystemsSpellingBecomesTheMessagesText) {
  struct Case {
    const char* path;
    std::string shown;
  } cases[] = {
      {"/home/a/saved1.gam", "/home/a/saved1.gam"},
      {"/home/Zo\xC3\xAB/saved1.gam", "/home/Zo\xEB/saved1.gam"},
      {"/tmp/\xE2\x82\xAC\xC5\x92/x", "/tmp/\x80\x8C/x"},        // euro sign, OE: the set's 0x80..0x9F
      {"/tmp/\xE6\x97\xA5\xE6\x9C\xAC/x", "/tmp/\?\?/x"},        // letters the set lacks
      {"/tmp/\xF0\x9F\x82\xA1/x", "/tmp/?/x"},                   // beyond the first plane: one '?'
      {"/tmp/\xC2\x81/x", "/tmp/?/x"},                           // a C1 control has no letter
      {"/tmp/Zo\xEB/x", "/tmp/Zo\xEB/x"},                        // single-byte name: kept
      {"/tmp/\xC3", "/tmp/\xC3"},                                // a sequence cut short: kept
      {"/tmp/\xC0\xAF/x", "/tmp/\xC0\xAF/x"},                    // overlong: no UTF-8
      {"/tmp/\xED\xA0\x80", "/tmp/\xED\xA0\x80"},                // a surrogate: no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(ShownPath(c.path), c.shown) << c.path;
}

// A name with a non-ASCII letter is found as the file system spells it, with
// its letter case resolved like any other name; a folder that cannot be
// looked into (a loop of links here, which stops even the superuser) ends
// the lookup without an exception, and a write into it fails at once.
TEST(NativePathTest, NonAsciiNamesAndFoldersThatCannotBeListed) {
  TempDir dir;
  const std::string zoe = dir.File("Zo\xC3\xAB");
  ASSERT_TRUE(MakeDirectory(zoe));
  dir.Write("Zo\xC3\xAB/Saved1.GAM", "x");
  EXPECT_EQ(NativePath(zoe + "/saved1.gam"), zoe + "/Saved1.GAM");
  EXPECT_TRUE(FileExists(dir.Dir() + "Zo\xC3\xAB\\SAVED1.gam"));

  std::filesystem::create_symlink("loop", dir.File("loop"));
  std::string native;
  EXPECT_NO_THROW(native = NativePath(dir.File("loop/deeper/x.gam")));
  EXPECT_EQ(native, dir.File("loop/deeper/x.gam"));
  EXPECT_FALSE(FileExists(dir.File("loop/x.gam")));
  EXPECT_FALSE(ReplaceFileBytes(dir.File("loop/x.gam"), "x"));
  FileBatch batch;
  EXPECT_FALSE(batch.StageBytes(dir.File("loop/x.gam"), "x"));
  EXPECT_FALSE(batch.Commit());
}

}  // namespace
}  // namespace tw::sys
