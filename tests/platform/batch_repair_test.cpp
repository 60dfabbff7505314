// The start-up repair of changes over several files, met with records it did
// not write: it acts on a record only when every rule holds and every file
// is as the record says, and sets any other aside untouched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sys/files.h"
#include "tests/platform/temp_dir.h"

namespace tw::sys {
namespace {

using Files = std::map<std::string, std::string>;

const std::string kOldStat = "old stat\r\n";
const std::string kNewStat = "new stat\r\n";
const std::string kLog = "line 1\r\nline 2\r\n";
const std::string kOldGame = "saved game\r\n";
const std::string kNewGame = "saved again\r\n";

// FNV-1a 64 as 16 hex digits, worked out here, apart from the program's own.
std::string Sum(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char two[3];
  for (unsigned char c : bytes) {
    std::snprintf(two, sizeof two, "%02x", c);
    out += two;
  }
  return out;
}

std::string Old(const std::string* bytes) {
  return bytes ? std::to_string(bytes->size()) + "\t" + Sum(*bytes) : "-1\t" + std::string(16, '0');
}

std::string Replace(const std::string& name, const std::string& tail, const std::string& bytes,
                    const std::string& backup, const std::string* old) {
  return "R\t" + name + "\t" + tail + "\t" + std::to_string(bytes.size()) + "\t" + Sum(bytes) +
         "\t" + backup + "\t" + Old(old);
}

std::string Delete(const std::string& name, const std::string& backup, const std::string* old) {
  return "D\t" + name + "\t" + backup + "\t" + Old(old);
}

std::string Append(const std::string& name, const std::string& oldLength,
                   const std::string& bytes) {
  return "A\t" + name + "\t" + oldLength + "\t" + std::to_string(bytes.size()) + "\t" +
         Sum(bytes) + "\t" + Hex(bytes);
}

std::string Body(const std::string& state, const std::vector<std::string>& entries) {
  std::string out = "TWBATCH2\nstate " + state + "\n";
  for (const auto& e : entries) out += e + "\n";
  return out;
}

std::string Record(const std::string& state, const std::vector<std::string>& entries) {
  return SealBatchRecord(Body(state, entries));
}

// A program folder after a kill in the middle of a change: its data files,
// a new statistics file and a second name of the old one beside them, a
// saved game with the same two beside it, and files that belong to nobody.
class BatchRepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"prog/DATA", "saves", "outside"}) {
      std::filesystem::create_directories(dir.File(d));
    }
    dir.Write("prog/GAMES.DAT", "the games\r\n");
    dir.Write("prog/DATA/STAT.DAT", kOldStat);
    dir.Write("prog/DATA/STAT_LOG.DAT", kLog);
    dir.Write("prog/DATA/CFG.DAT", "[Preference]\r\n");
    dir.Write("prog/DATA/STAT.DAT.tmpAbc123", kNewStat);
    dir.Write("prog/DATA/STAT.DAT.bakXyz789", kOldStat);
    dir.Write("saves/game.gam", kOldGame);
    dir.Write("saves/game.gam.tmpQwe456", kNewGame);
    dir.Write("saves/game.gam.bakRty012", kOldGame);
    dir.Write("outside/keep.txt", "keep\r\n");
  }

  std::string Data() const { return dir.File("prog/DATA"); }
  std::string Game() const { return dir.File("saves/game.gam"); }

  // Every file under the folder, by its path in it.
  Files Snapshot() const {
    Files out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Dir())) {
      if (!e.is_regular_file()) continue;
      out[std::filesystem::relative(e.path(), dir.Dir()).string()] =
          dir.Read(std::filesystem::relative(e.path(), dir.Dir()).string());
    }
    return out;
  }

  BatchRecovery Repair(const std::string& record) {
    dir.Write("prog/DATA/CHANGES.JNL", record);
    return RecoverFileBatches(Data());
  }

  // The record as it was set aside, checking that it was.
  std::string SetAsideName(const BatchRecovery& r) const {
    const std::string data = Data() + "/";
    if (r.setAside.rfind(data + "CHANGES-", 0) != 0) return std::string();
    return "prog/DATA/" + r.setAside.substr(data.size());
  }

  // A valid record of a change that reached its commit: the statistics
  // replaced, a log line added, the saved game replaced.
  std::string Complete() const {
    return Record("commit", {Replace("STAT.DAT", "Abc123", kNewStat, "Xyz789", &kOldStat),
                             Append("STAT_LOG.DAT", std::to_string(kLog.size()), "line 3\r\n"),
                             Replace(Game(), "Qwe456", kNewGame, "Rty012", &kOldGame)});
  }

  testing::TempDir dir;
};

TEST_F(BatchRepairTest, AValidRecordIsFinishedOverExactlyItsOwnFiles) {
  Files expected = Snapshot();
  expected["prog/DATA/STAT.DAT"] = kNewStat;
  expected["prog/DATA/STAT_LOG.DAT"] = kLog + "line 3\r\n";
  expected["saves/game.gam"] = kNewGame;
  for (const char* gone : {"prog/DATA/STAT.DAT.tmpAbc123", "prog/DATA/STAT.DAT.bakXyz789",
                           "saves/game.gam.tmpQwe456", "saves/game.gam.bakRty012"}) {
    expected.erase(gone);
  }
  const BatchRecovery r = Repair(Complete());
  EXPECT_EQ(r.problem, BatchRecovery::Problem::None) << r.reason;
  EXPECT_EQ(Snapshot(), expected);
  EXPECT_EQ(BatchRecoveryText(r), "");
}

// Each record breaks one rule, or does not match the files; the issue's own
// cases among them. None is acted on at all: every file stays byte for byte
// (the temporary files it may need too), and the record is set aside, told
// with its new path.
TEST_F(BatchRepairTest, AnyRecordThatBreaksARuleIsSetAsideUntouched) {
  const std::string prog = dir.File("prog");
  std::string damaged = Complete();
  damaged[damaged.size() / 2] ^= 0x01;
  // Every line holds, but the seal is not the one of these bytes.
  std::string resealed = Complete();
  resealed[resealed.size() - 2] = resealed[resealed.size() - 2] == '0' ? '1' : '0';
  const std::string other = "previous\r\n";
  const struct {
    const char* what;
    std::string record;
  } cases[] = {
      {"an older version's record whose temporary file is GAMES.DAT and backup another folder's",
       "TWBATCH1\nstate prepare\nR\t" + Data() + "/STAT.DAT\t" + prog + "/GAMES.DAT\t" +
           dir.File("outside/keep.txt") + "\t1\nend\n"},
      {"an older version's complete record",
       "TWBATCH1\nstate commit\nR\t" + Data() + "/STAT.DAT\t" + Data() + "/STAT.DAT.tmpAbc123\t" +
           Data() + "/STAT.DAT.bakXyz789\t1\nend\n"},
      {"a target outside the data folder",
       Record("prepare", {Replace("../GAMES.DAT", "Abc123", kNewStat, "-", nullptr)})},
      {"a name with a folder in it",
       Record("commit", {Replace("sub/STAT.DAT", "Abc123", kNewStat, "Xyz789", &kOldStat)})},
      {"a file of the data folder that is no data file",
       Record("commit", {Delete("notes.txt", "Xyz789", &kOldStat)})},
      {"the saved game's backup with a NUL for its first letter",
       Record("commit", {Replace(Game(), "Qwe456", kNewGame, std::string("\0ty012", 6),
                                 &kOldGame)})},
      {"a NUL in a statistics entry's name",
       Record("commit", {Replace(std::string("STAT.DAT\0", 9), "Abc123", kNewStat, "Xyz789",
                                 &kOldStat)})},
      {"an append whose old length is shorter than the file: it would cut lines it never added",
       Record("undo", {Append("STAT_LOG.DAT", "0", "line 9\r\n")})},
      {"an append whose old length is longer than the file: it would pad it",
       Record("commit", {Append("STAT_LOG.DAT", "100", "line 3\r\n")})},
      {"an append that would make a file outside the data folder",
       Record("commit", {Append(dir.File("outside/new.DAT"), "-1", "x\r\n")})},
      {"a deletion outside the data folder", Record("commit", {Delete(Game(), "Rty012", &kOldGame)})},
      {"two saved games",
       Record("commit", {Replace(Game(), "Qwe456", kNewGame, "Rty012", &kOldGame),
                         Replace(dir.File("saves/other.gam"), "Qwe456", kNewGame, "-", nullptr)})},
      {"an absolute file that is not a saved game",
       Record("commit", {Replace(prog + "/GAMES.DAT", "Abc123", kNewStat, "-", nullptr)})},
      {"the same file twice, in other letter case",
       Record("commit", {Replace("STAT.DAT", "Abc123", kNewStat, "Xyz789", &kOldStat),
                         Append("stat.dat", "10", "more\r\n")})},
      {"one byte of a complete record damaged", damaged},
      {"a seal that does not match", resealed},
      {"no seal", Body("commit", {Replace("STAT.DAT", "Abc123", kNewStat, "Xyz789", &kOldStat)})},
      {"a state the format does not have",
       Record("done", {Replace("STAT.DAT", "Abc123", kNewStat, "Xyz789", &kOldStat)})},
      {"a new file whose bytes are not the record's",
       Record("commit", {Replace("STAT.DAT", "Abc123", "other\r\n", "Xyz789", &kOldStat)})},
      {"a target that is neither the old file nor the new one",
       Record("commit", {Replace("STAT.DAT", "Abc123", kNewStat, "Xyz789", &other)})},
      {"a second name that does not hold the original",
       Record("undo", {Replace("STAT.DAT", "Abc123", kOldStat, "Xyz789", &other)})},
      {"a file the record says was there, missing",
       Record("commit", {Replace("GONE.DAT", "Abc123", kNewStat, "Xyz789", &kOldStat)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Files expected = Snapshot();
    const BatchRecovery r = Repair(c.record);
    EXPECT_EQ(r.problem, BatchRecovery::Problem::Untrusted);
    const std::string aside = SetAsideName(r);
    ASSERT_FALSE(aside.empty()) << r.setAside;
    expected[aside] = c.record;
    EXPECT_EQ(Snapshot(), expected);
    const std::string text = BatchRecoveryText(r);
    EXPECT_NE(text.find(r.setAside), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing in it was acted on"), std::string::npos) << text;
    std::filesystem::remove(dir.File(aside));
  }
}

// A program folder copied after a kill (a backup, a move to a new disk)
// repairs its own files; the original's stay as the kill left them, for
// their own repair.
TEST_F(BatchRepairTest, ACopiedProgramFolderRepairsItsOwnFiles) {
  std::filesystem::remove_all(dir.File("saves"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetBatchJournalFolder(Data());
    FileBatch batch;
    batch.Stage(Data() + "/STAT.DAT", {"new stat"});
    batch.StageAppend(Data() + "/STAT_LOG.DAT", "line 3\r\n");
    // The record's write (fsync, rename, folder fsync) and the backup's
    // link pass; the kill falls on the rename of the new statistics.
    SetFailurePoints({-1, -1, -1, 4});
    batch.Commit();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::filesystem::copy(dir.File("prog"), dir.File("copy"), std::filesystem::copy_options::recursive);
  const Files killed = Snapshot();

  const BatchRecovery r = RecoverFileBatches(dir.File("copy/DATA"));
  EXPECT_EQ(r.problem, BatchRecovery::Problem::None) << r.reason;
  EXPECT_EQ(dir.Read("copy/DATA/STAT.DAT"), kNewStat);
  EXPECT_EQ(dir.Read("copy/DATA/STAT_LOG.DAT"), kLog + "line 3\r\n");
  for (const auto& [name, bytes] : killed) {
    if (name.rfind("prog/", 0) == 0) {
      EXPECT_EQ(dir.Read(name), bytes) << name;
    }
  }
  EXPECT_EQ(RecoverFileBatches(Data()).problem, BatchRecovery::Problem::None);
  EXPECT_EQ(dir.Read("prog/DATA/STAT.DAT"), kNewStat);
  EXPECT_EQ(dir.Read("prog/DATA/STAT_LOG.DAT"), kLog + "line 3\r\n");
}

// A valid record whose repair fails part-way (a rename that the disk
// refuses) is set aside with the truth, and no later change or start
// destroys it or the files it names.
TEST_F(BatchRepairTest, ARepairThatFailsPartWayIsSetAsideAndSurvivesLaterChanges) {
  const std::string record = Complete();
  SetFailurePoints({-1, -1, 0});
  const BatchRecovery r = Repair(record);
  SetFailurePoints({});
  EXPECT_EQ(r.problem, BatchRecovery::Problem::RepairFailed);
  const std::string aside = SetAsideName(r);
  ASSERT_FALSE(aside.empty()) << r.setAside;
  const std::string text = BatchRecoveryText(r);
  for (const std::string& part : {std::string("could not be finished"), Data() + "/STAT.DAT",
                                  Game(), r.setAside}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
  EXPECT_EQ(text.find("as it was before"), std::string::npos) << text;

  {
    SetBatchJournalFolder(Data());
    FileBatch batch;
    ASSERT_TRUE(batch.Stage(Data() + "/CFG.DAT", {"[Preference]", "Game=2"}));
    batch.StageAppend(Data() + "/STAT_LOG.DAT", "line 4\r\n");
    EXPECT_TRUE(batch.Commit());
    SetBatchJournalFolder("");
  }
  const BatchRecovery next = RecoverFileBatches(Data());
  EXPECT_EQ(BatchRecoveryText(next), "");
  EXPECT_EQ(dir.Read(aside), record);
  // What it names stays for whoever looks at it.
  EXPECT_EQ(dir.Read("prog/DATA/STAT.DAT.tmpAbc123"), kNewStat);
  EXPECT_EQ(dir.Read("prog/DATA/STAT.DAT.bakXyz789"), kOldStat);
}

// Where hard links fail (FAT, exFAT), the originals are kept as copies, so a
// failure part-way still puts every file back; a copy that cannot be made
// stops the change before anything is replaced.
TEST_F(BatchRepairTest, WithoutHardLinksTheOriginalsAreKeptAsCopies) {
  std::filesystem::remove_all(dir.File("prog/DATA"));
  std::filesystem::create_directories(Data());
  dir.Write("prog/DATA/A.DAT", "old a\r\n");
  dir.Write("prog/DATA/C.DAT", "old c\r\n");
  dir.Write("prog/DATA/LOG.DAT", "line 1\r\n");
  SetBatchJournalFolder(Data());
  const Files before = Snapshot();
  const struct {
    const char* what;
    FailurePoints points;
    FileBatch::Failure why;
  } cases[] = {
      // The third of the files fails to go into place.
      {"a rename that fails", {-1, -1, 1, -1, true}, FileBatch::Failure::Write},
      // The disk fills while the first copy is written.
      {"a copy that cannot be written", {3, -1, -1, -1, true}, FileBatch::Failure::Write},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FileBatch batch;
    ASSERT_TRUE(batch.Stage(Data() + "/A.DAT", {"new a"}));
    batch.StageDelete(Data() + "/C.DAT");
    batch.StageAppend(Data() + "/LOG.DAT", "line 2\r\n");
    ASSERT_TRUE(batch.Stage(Data() + "/D.DAT", {"new d"}));
    SetFailurePoints(c.points);
    EXPECT_FALSE(batch.Commit());
    SetFailurePoints({});
    EXPECT_EQ(batch.Why(), c.why);
    EXPECT_EQ(Snapshot(), before);
  }
  FileBatch batch;
  ASSERT_TRUE(batch.Stage(Data() + "/A.DAT", {"new a"}));
  SetFailurePoints({-1, -1, -1, -1, true});
  EXPECT_TRUE(batch.Commit());
  SetFailurePoints({});
  EXPECT_EQ(dir.Read("prog/DATA/A.DAT"), "new a\r\n");
  EXPECT_EQ(Snapshot().size(), before.size());
  SetBatchJournalFolder("");
}

// A record still standing when a change begins (one the start could not
// set aside, or one kept by a change that could not be put back) is never
// replaced: the change fails before any file is touched, naming it.
TEST_F(BatchRepairTest, ARecordStillStandingIsNeverReplaced) {
  const std::string record = Complete();
  dir.Write("prog/DATA/CHANGES.JNL", record);
  SetBatchJournalFolder(Data());
  const Files before = Snapshot();
  FileBatch batch;
  EXPECT_FALSE(batch.Stage(Data() + "/CFG.DAT", {"[Preference]", "Game=2"}));
  batch.StageAppend(Data() + "/STAT_LOG.DAT", "line 4\r\n");
  EXPECT_FALSE(batch.Commit());
  EXPECT_EQ(batch.FailedPath(), Data() + "/CHANGES.JNL");
  EXPECT_EQ(Snapshot(), before);
  SetBatchJournalFolder("");
}

// With the journal folder set, the batch never writes a record the start-up
// would not trust: a file elsewhere that is no saved game fails it at once.
TEST_F(BatchRepairTest, ABatchRefusesAFileItsRecordCouldNotName) {
  SetBatchJournalFolder(Data());
  const Files before = Snapshot();
  for (const std::string& path : {dir.File("outside/keep.txt"), Data() + "/notes.txt"}) {
    FileBatch batch;
    EXPECT_FALSE(batch.Stage(path, {"x"})) << path;
    EXPECT_EQ(batch.FailedPath(), path);
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(Snapshot(), before) << path;
  }
  FileBatch save;
  ASSERT_TRUE(save.Stage(Game(), {"saved again"}));
  ASSERT_TRUE(save.Stage(Data() + "/CFG.DAT", {"[Preference]", "Dir_Save=x"}));
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(dir.Read("saves/game.gam"), "saved again\r\n");
  SetBatchJournalFolder("");
}

}  // namespace
}  // namespace tw::sys
