/*
 * Creates a program directory for each test under the system temp folder, links the build's
 * generated entries into it, and reads and writes DATA/CFG.DAT there; the destructor removes the
 * whole tree. WriteCfg makes DATA itself, so it need not follow LinkBuilt.
 */
#include "tests/support/program_dir.h"

#include <unistd.h>

#include <atomic>

#include "core/gamesfile.h"
#include "platform/sys/files.h"

namespace tw::testing {

namespace fs = std::filesystem;

ProgramDir::ProgramDir(const std::string& name) {
  static std::atomic<int> counter{0};
  // Unnamed directories take the next counter value, shared by all threads; the process id in the
  // name keeps two test runs apart.
  const std::string tail = name.empty() ? std::to_string(counter++) : name;
  dir_ = fs::temp_directory_path() / ("tw_ui_" + std::to_string(::getpid()) + "_" + tail);
  // Clears what an earlier run with the same name left behind.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

ProgramDir::~ProgramDir() {
  // The error_code form keeps the destructor from throwing when removal fails.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

bool ProgramDir::DistBuilt() {
  const fs::path dist(TW_DIST_DIR);
  return fs::exists(dist / "QEX.RGF") && fs::exists(dist / kGamesFileName);
}

void ProgramDir::LinkDist(const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    const fs::path from = fs::path(TW_DIST_DIR) / n;
    if (fs::exists(from)) fs::create_symlink(from, dir_ / n);
  }
}

bool ProgramDir::LinkBuilt() {
  if (!DistBuilt()) return false;
  LinkDist();
  fs::create_directory(dir_ / "DATA");
  return true;
}

void ProgramDir::WriteCfg(const std::vector<std::string>& lines) {
  fs::create_directories(dir_ / "DATA");
  sys::ReplaceFileLines((dir_ / "DATA" / "CFG.DAT").string(), lines);
}

std::string ProgramDir::ReadCfg() const {
  std::string text;
  sys::ReadFileBytes((dir_ / "DATA" / "CFG.DAT").string(), text);
  return text;
}

std::string ProgramDir::Path() const { return dir_.string() + "/"; }

std::string ProgramDir::File(const std::string& name) const { return (dir_ / name).string(); }

void ProgramDir::Write(const std::string& name, const std::string& bytes) const {
  sys::RawFile f;
  if (f.Create(File(name))) f.Write(bytes);
}

}  // namespace tw::testing
