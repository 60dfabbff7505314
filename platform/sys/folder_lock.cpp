/*
 * Take opens the folder itself and asks flock for an exclusive lock without waiting; the open
 * descriptor is the hold, and Release closes it.
 */
#include "platform/sys/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/paths.h"

namespace tw::sys {

FolderLock::Result FolderLock::Take(const std::string& dir) {
  Release();
  const int fd = ::open(NativePath(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Result::Unlocked;
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    fd_ = fd;
    return Result::Taken;
  }
  // errno is read before close, which can change it.
  const bool held = errno == EWOULDBLOCK;
  ::close(fd);
  return held ? Result::Held : Result::Unlocked;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // drops the lock
  fd_ = -1;
}

}  // namespace tw::sys
