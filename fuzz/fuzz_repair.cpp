// The start-up repair of a change over several files, met with any record
// and any files beside it. A fresh sandbox per input: a program folder with
// its DATA folder, a folder of saved games and a folder of its own, then
// the input laid over it. The input is the record (DATA\CHANGES.JNL), then
// files, each after a line "%%": "D/<name>" (in DATA) or "S/<name>" (beside
// the saved game), a line break and the file's bytes. "/SANDBOX/" in the
// record stands for the sandbox's own path; a record sealed over it is
// sealed again over the real path, and one whose last line is "seal\t*\t*"
// gets its true seal (so its rules, not only its seal, are tried).
//
// Properties: nothing outside DATA and the saved games changes; a record the
// repair does not act on is set aside byte for byte and nothing else changes;
// one it acts on changes only files it names, each to the bytes of its own
// temporary or backup file, or by an append or a cut whose bytes the record
// holds; only temporary files of the program's naming go; a second start
// then finds nothing to do.
//
// TW_FUZZ_REPAIR_SEEDS=<folder> writes the corpus instead: the records that
// real changes leave when killed at each file step (finishing, undoing,
// without hard links) with the files as the kill left them, and the hostile
// records of the issue built from them.
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <set>

#include "fuzz/fuzz_common.h"
#include "platform/sys/files.h"

using namespace tw;

namespace {

using Files = std::map<std::string, std::string>;

const std::string kPlaceholder = "/SANDBOX/";
const std::string kSeparator = "\n%%\n";
const std::string kWildSeal = "seal\t*\t*\n";

std::string Root() { return fuzz::ScratchDir() + "box/"; }
std::string Data() { return Root() + "prog/DATA/"; }
std::string Saves() { return Root() + "saves/"; }
std::string Game() { return Saves() + "game.gam"; }

// The files every input starts from.
void LayBaseline() {
  std::error_code ec;
  std::filesystem::remove_all(Root(), ec);
  for (const char* d : {"prog/DATA", "saves", "outside"}) {
    std::filesystem::create_directories(Root() + d, ec);
  }
  fuzz::WriteBytes(Root() + "prog/GAMES.DAT", "the games\r\n");
  fuzz::WriteBytes(Root() + "outside/keep.txt", "not the program's\r\n");
  fuzz::WriteBytes(Data() + "STAT.DAT", "[Version]\r\nVersion=0300\r\n[0001]\r\nAnn=1\r\n");
  fuzz::WriteBytes(Data() + "STAT_LOG.DAT", "line 1\r\nline 2\r\n");
  fuzz::WriteBytes(Data() + "STAT_GLO.DAT", "[Ann]\r\nT01=1\r\n");
  fuzz::WriteBytes(Data() + "CFG.DAT", "[Preference]\r\nGame=1\r\n");
  fuzz::WriteBytes(Data() + "STAT.DAT.tmpAbc123", "a temporary file\r\n");
  fuzz::WriteBytes(Game(), "a saved game\r\n");
}

// Every file under the sandbox, by its path there.
Files Snapshot() {
  Files out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(Root(), ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec)) {
      out[it->path().string().substr(Root().size())] = fuzz::ReadBytes(it->path().string());
    }
  }
  return out;
}

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 80 || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The record as laid: the placeholder made the sandbox's path, sealed again
// when it was sealed before or asks for it.
std::string LaidRecord(const std::string& record) {
  const bool wild = record.size() >= kWildSeal.size() &&
                    record.compare(record.size() - kWildSeal.size(), kWildSeal.size(), kWildSeal) == 0;
  if (wild) {
    return sys::SealBatchRecord(ReplaceAll(record.substr(0, record.size() - kWildSeal.size()),
                                           kPlaceholder, Root()));
  }
  const std::string laid = ReplaceAll(record, kPlaceholder, Root());
  if (laid == record || !sys::BatchRecordSealed(record)) return laid;
  const size_t last = laid.find_last_of('\n', laid.size() - 2);
  return sys::SealBatchRecord(laid.substr(0, last + 1));
}

// "<name>.tmp" or "<name>.bak" and six letters or digits, or "rpl" and six.
bool TemporaryName(const std::string& name, std::string* of = nullptr) {
  auto tail = [&](size_t from) {
    return name.size() == from + 6 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  };
  if (name.rfind("rpl", 0) == 0 && tail(3)) return true;
  if (name.size() < 11) return false;
  const std::string mark = name.substr(name.size() - 10, 4);
  if ((mark != ".tmp" && mark != ".bak") || !tail(name.size() - 6)) return false;
  if (of) *of = name.substr(0, name.size() - 10);
  return true;
}

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// FNV-1a 64 as the record writes it (16 hex digits), worked out here apart
// from the program's own.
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

// The record holds the length and checksum of these bytes: a file of them
// is one it knows.
bool Known(const std::string& record, const std::string& bytes) {
  return record.find("\t" + std::to_string(bytes.size()) + "\t" + Sum(bytes)) != std::string::npos;
}

std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The record names the file: by its plain name in DATA, by its whole path
// beside the saved game.
bool Named(const std::string& record, const std::string& path) {
  if (path.rfind("prog/DATA/", 0) == 0) {
    return record.find("\t" + BaseOf(path) + "\t") != std::string::npos;
  }
  return record.find("\t" + Root() + path + "\t") != std::string::npos;
}

void CheckRepair(const std::string& record, const Files& before, const Files& after,
                 const sys::BatchRecovery& r) {
  const std::string journal = "prog/DATA/CHANGES.JNL";
  // Outside DATA and the saved games nothing ever changes.
  for (const auto* files : {&before, &after}) {
    for (const auto& [path, bytes] : *files) {
      if (path.rfind("prog/DATA/", 0) == 0 || path.rfind("saves/", 0) == 0) continue;
      FUZZ_CHECK(before.count(path) && after.count(path) && before.at(path) == after.at(path));
    }
  }
  FUZZ_CHECK(!after.count(journal));
  if (r.problem != sys::BatchRecovery::Problem::None) {
    // Not acted on at all: set aside as it was, told where it lies.
    FUZZ_CHECK(r.problem == sys::BatchRecovery::Problem::Untrusted);
    FUZZ_CHECK(r.setAside.rfind(Data() + "CHANGES-", 0) == 0);
    const std::string aside = r.setAside.substr(Root().size());
    FUZZ_CHECK(!before.count(aside) && after.count(aside) && after.at(aside) == record);
    Files expected = before;
    expected.erase(journal);
    expected[aside] = record;
    FUZZ_CHECK(after == expected);
    FUZZ_CHECK(sys::BatchRecoveryText(r).find(r.setAside) != std::string::npos);
    return;
  }
  std::set<std::string> paths;
  for (const auto& [path, bytes] : before) paths.insert(path);
  for (const auto& [path, bytes] : after) paths.insert(path);
  for (const std::string& path : paths) {
    if (path == journal) continue;
    const bool was = before.count(path) != 0, is = after.count(path) != 0;
    if (was && is && before.at(path) == after.at(path)) continue;
    std::string of;
    if (TemporaryName(BaseOf(path), &of)) {
      // A temporary file only ever goes: in DATA any of the program's
      // naming, beside the saved game only one of a file the record names.
      FUZZ_CHECK(was && !is);
      FUZZ_CHECK(path.rfind("prog/DATA/", 0) == 0 ||
                 (Named(record, FolderOf(path) + of) && Known(record, before.at(path))));
      continue;
    }
    FUZZ_CHECK(Named(record, path));
    if (!is) {
      // Deleted, or a file the change made taken away: only bytes it knows.
      FUZZ_CHECK(Known(record, before.at(path)) ||
                 record.find(Hex(before.at(path))) != std::string::npos);
      continue;
    }
    const std::string& now = after.at(path);
    bool explained = false;
    // Renamed into place from a file of its own naming that held bytes the
    // record knows.
    for (const auto& [other, bytes] : before) {
      std::string owner;
      if (bytes == now && !after.count(other) && TemporaryName(BaseOf(other), &owner) &&
          FolderOf(other) + owner == path && Known(record, now)) {
        explained = true;
      }
    }
    // Appended to or cut back, over bytes the record holds.
    const std::string old = was ? before.at(path) : std::string();
    if (now.size() > old.size() && now.compare(0, old.size(), old) == 0 &&
        record.find(Hex(now.substr(old.size()))) != std::string::npos) {
      explained = true;
    }
    if (was && now.size() < old.size() && old.compare(0, now.size(), now) == 0 &&
        record.find(Hex(old.substr(now.size()))) != std::string::npos) {
      explained = true;
    }
    FUZZ_CHECK(explained);
  }
}

// ---- The corpus

// Puts the sandbox's path back as the placeholder and seals the record again.
std::string Portable(const std::string& record) {
  const std::string body = ReplaceAll(record.substr(0, record.find_last_of('\n', record.size() - 2) + 1),
                                      Root(), kPlaceholder);
  return sys::SealBatchRecord(body);
}

std::string Pack(const std::string& record, const Files& files) {
  std::string out = record;
  for (const auto& [path, bytes] : files) {
    if (path.rfind("prog/DATA/", 0) == 0 && path != "prog/DATA/CHANGES.JNL") {
      out += kSeparator + "D/" + BaseOf(path) + "\n" + bytes;
    } else if (path.rfind("saves/", 0) == 0) {
      out += kSeparator + "S/" + BaseOf(path) + "\n" + bytes;
    }
  }
  return out;
}

void WriteSeed(const std::string& folder, const std::string& name, const std::string& bytes) {
  fuzz::WriteBytes(folder + "/" + name, bytes);
}

struct Change {
  const char* name;
  std::function<void()> run;
};

std::vector<Change> Changes() {
  return {
      {"deal",
       [] {
         sys::FileBatch batch;
         batch.Stage(Data() + "STAT.DAT", {"[Version]", "Version=0300", "[0001]", "Ann=2"});
         batch.StageAppend(Data() + "STAT_LOG.DAT", "line 3\r\n");
         batch.Stage(Data() + "STAT_SCR.DAT", {"[Version]", "Version=0300"});
         batch.StageDelete(Data() + "STAT_GLO.DAT");
         batch.Commit();
       }},
      {"save",
       [] {
         sys::FileBatch batch;
         batch.Stage(Game(), {"a saved game, later"});
         batch.Stage(Data() + "CFG.DAT", {"[Preference]", "Game=1", "Dir_Save=saves"});
         batch.Commit();
       }},
      {"newlog",
       [] {
         sys::FileBatch batch;
         batch.StageAppend(Data() + "NEW_LOG.DAT", "the first line\r\n");
         batch.Stage(Data() + "CFG.DAT", {"[Preference]", "Game=2"});
         batch.Commit();
       }},
  };
}

// A record line's fields changed by edit; the seal left for the target to make.
std::string EditRecord(const std::string& portable,
                       const std::function<void(std::vector<std::string>&)>& edit) {
  const std::string body = portable.substr(0, portable.find_last_of('\n', portable.size() - 2) + 1);
  std::string out;
  size_t at = 0;
  while (at < body.size()) {
    const size_t end = body.find('\n', at);
    std::vector<std::string> f;
    size_t from = at;
    for (;;) {
      const size_t tab = body.find('\t', from);
      if (tab == std::string::npos || tab > end) {
        f.push_back(body.substr(from, end - from));
        break;
      }
      f.push_back(body.substr(from, tab - from));
      from = tab + 1;
    }
    edit(f);
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "\t" : "") + f[i];
    out += "\n";
    at = end + 1;
  }
  return out + kWildSeal;
}

void MakeSeeds(const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::map<std::string, std::pair<std::string, Files>> complete;  // a commit record of each change
  for (const Change& change : Changes()) {
    for (int mode = 0; mode < 3; ++mode) {
      // 0: killed on the way to the end; 1: a rename fails and the kill falls
      // while the files are put back; 2: as 0 without hard links.
      const char* suffix = mode == 0 ? "" : mode == 1 ? "-undo" : "-nolinks";
      for (int step = 0; step < 60; ++step) {
        LayBaseline();
        const pid_t child = ::fork();
        if (child < 0) std::abort();
        if (child == 0) {
          sys::SetBatchJournalFolder(Data());
          sys::SetFailurePoints({-1, -1, mode == 1 ? 1 : -1, step, mode == 2});
          change.run();
          ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) break;  // past the last step
        const std::string record = fuzz::ReadBytes(Data() + "CHANGES.JNL");
        if (record.empty()) continue;
        const Files files = Snapshot();
        const std::string portable = Portable(record);
        WriteSeed(folder, std::string(change.name) + suffix + "-kill" + std::to_string(step),
                  Pack(portable, files));
        if (mode == 0 && record.find("state commit") != std::string::npos) {
          complete[change.name] = {portable, files};
        }
      }
    }
  }
  // The hostile records of the issue, over the files of a complete change.
  const auto& [deal, dealFiles] = complete.at("deal");
  const auto& [save, saveFiles] = complete.at("save");
  WriteSeed(folder, "hostile-older-format",
            Pack("TWBATCH1\nstate prepare\nR\t" + kPlaceholder + "prog/DATA/STAT.DAT\t" +
                     kPlaceholder + "prog/GAMES.DAT\t" + kPlaceholder + "outside/keep.txt\t1\nend\n",
                 dealFiles));
  WriteSeed(folder, "hostile-nul-in-backup",
            Pack(EditRecord(save,
                            [](std::vector<std::string>& f) {
                              if (f[0] == "R" && f[1].find(".gam") != std::string::npos) {
                                f[5][0] = '\0';
                              }
                            }),
                 saveFiles));
  WriteSeed(folder, "hostile-nul-in-name",
            Pack(EditRecord(deal,
                            [](std::vector<std::string>& f) {
                              if (f[0] == "R" && f[1] == "STAT.DAT") f[1] = std::string("STAT\0DAT", 8);
                            }),
                 dealFiles));
  WriteSeed(folder, "hostile-outside-target",
            Pack(EditRecord(deal,
                            [](std::vector<std::string>& f) {
                              if (f[0] == "R" && f[1] == "STAT.DAT") f[1] = "../GAMES.DAT";
                            }),
                 dealFiles));
  for (const char* length : {"0", "100000"}) {
    WriteSeed(folder, std::string("hostile-append-from-") + length,
              Pack(EditRecord(deal,
                              [length](std::vector<std::string>& f) {
                                if (f[0] == "A") f[2] = length;
                              }),
                   dealFiles));
  }
  WriteSeed(folder, "hostile-append-outside",
            Pack(EditRecord(deal,
                            [](std::vector<std::string>& f) {
                              if (f[0] == "A") f[1] = kPlaceholder + "outside/new.DAT";
                            }),
                 dealFiles));
  WriteSeed(folder, "hostile-delete-saved-game",
            Pack(EditRecord(deal,
                            [](std::vector<std::string>& f) {
                              if (f[0] == "D") f[1] = kPlaceholder + "saves/game.gam";
                            }),
                 dealFiles));
  std::string damaged = deal;
  damaged[damaged.size() / 2] ^= 0x01;
  WriteSeed(folder, "hostile-one-byte", Pack(damaged, dealFiles));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* seeds = std::getenv("TW_FUZZ_REPAIR_SEEDS");
  if (seeds && *seeds) {
    MakeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  LayBaseline();
  size_t at = input.find(kSeparator);
  const std::string record = LaidRecord(input.substr(0, at));
  while (at != std::string::npos) {
    const size_t from = at + kSeparator.size();
    at = input.find(kSeparator, from);
    const std::string chunk = input.substr(from, at == std::string::npos ? std::string::npos : at - from);
    const size_t eol = chunk.find('\n');
    if (eol == std::string::npos || eol < 3 || chunk[1] != '/') continue;
    const std::string name = chunk.substr(2, eol - 2);
    if (!PlainName(name) || (chunk[0] != 'D' && chunk[0] != 'S')) continue;
    if (chunk[0] == 'D' && name == "CHANGES.JNL") continue;
    fuzz::WriteBytes((chunk[0] == 'D' ? Data() : Saves()) + name, chunk.substr(eol + 1));
  }
  fuzz::WriteBytes(Data() + "CHANGES.JNL", record);
  const Files before = Snapshot();
  const sys::BatchRecovery r = sys::RecoverFileBatches(Data());
  const Files after = Snapshot();
  CheckRepair(record, before, after, r);
  if (r.problem == sys::BatchRecovery::Problem::None) {
    // Repaired once, nothing is left to do.
    const sys::BatchRecovery again = sys::RecoverFileBatches(Data());
    FUZZ_CHECK(again.problem == sys::BatchRecovery::Problem::None);
    FUZZ_CHECK(again.finished.empty() && again.undone.empty() && again.removed.empty());
    FUZZ_CHECK(Snapshot() == after);
  }
  return 0;
}
