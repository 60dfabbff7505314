// One running program per data folder: an advisory lock (flock) on the
// folder itself, held while the object lives. The kernel drops it when the
// process ends, killed or not, so a start after a kill repairs as usual.
#pragma once

#include <string>

namespace tw::sys {

class FolderLock {
 public:
  enum class Result {
    Taken,      // this process holds the folder now
    Held,       // another process holds it
    Unlocked,   // the folder cannot be locked here (missing, or a file system without locks)
  };
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Never waits. The lock is on the folder, not on a file in it, so a
  // second start that finds it held has changed nothing.
  Result Take(const std::string& dir);
  void Release();
  bool Holding() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tw::sys
