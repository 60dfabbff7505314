#include "platform/sys/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <random>
#include <set>
#include <string_view>

#include "platform/sys/paths.h"

namespace tw::sys {

namespace {

// Bytes RawFile may still write, fsyncs and renames that may still succeed
// before failing; negative = unlimited.
std::atomic<int64_t> g_writeBudget{-1};
std::atomic<int> g_fsyncBudget{-1};
std::atomic<int> g_renameBudget{-1};
// File steps left before the process is stopped; negative = never.
std::atomic<int> g_killBudget{-1};
std::atomic<int64_t> g_stepsTaken{0};
// Every hard link fails, as on a FAT folder.
std::atomic<bool> g_noLinks{false};

// Every fsync, link, rename, unlink and truncate passes here first, so a
// test can stop the process at any one of them.
void FileStep() {
  g_stepsTaken.fetch_add(1);
  int left = g_killBudget.load();
  if (left < 0) return;
  if (left == 0) ::raise(SIGKILL);
  g_killBudget.store(left - 1);
}

bool StepUnlink(const std::string& native) {
  FileStep();
  return ::unlink(native.c_str()) == 0;
}

bool StepLink(const std::string& from, const std::string& to) {
  FileStep();
  if (g_noLinks.load()) {
    errno = EPERM;
    return false;
  }
  return ::link(from.c_str(), to.c_str()) == 0;
}

// A rename outside the test budget (the batch's own journal).
bool StepRename(const std::string& from, const std::string& to) {
  FileStep();
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool StepFsync(int fd) {
  FileStep();
  return ::fsync(fd) == 0;
}

// Takes one from the budget; false when it is used up.
bool Spend(std::atomic<int>& budget) {
  int left = budget.load();
  if (left < 0) return true;
  if (left == 0) return false;
  budget.store(left - 1);
  return true;
}

bool NativeRename(const std::string& from, const std::string& to) {
  FileStep();
  if (!Spend(g_renameBudget)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

int OpenNative(const std::string& path, int flags, mode_t mode = 0666) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAllFd(int fd, const char* data, int64_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, static_cast<size_t>(n));
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= w;
  }
  return true;
}

// Writes all bytes, or as many as the test budget still allows (then false).
bool WriteWithinBudget(int fd, const char* data, int64_t n) {
  int64_t budget = g_writeBudget.load();
  if (budget >= 0) {
    int64_t allowed = budget < n ? budget : n;
    g_writeBudget.store(budget - allowed);
    if (allowed > 0 && !WriteAllFd(fd, data, allowed)) return false;
    return allowed == n;
  }
  return WriteAllFd(fd, data, n);
}

// An fsync that the test budget may fail.
bool FlushWithinBudget(int fd) {
  FileStep();
  return Spend(g_fsyncBudget) && ::fsync(fd) == 0;
}

// Makes renames in the file's folder durable.
void SyncDirectoryOf(const std::string& native) {
  std::string dir = DirectoryOf(native);
  int dfd = OpenNative(dir.empty() ? std::string(".") : dir, O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    StepFsync(dfd);
    ::close(dfd);
  }
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(NativePath(path).c_str(), &st) == 0 || errno != ENOENT;
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::string& path) {
  std::string native = NativePath(path);
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  return DirectoryExists(native);
}

bool DeleteFile(const std::string& path) { return StepUnlink(NativePath(path)); }

bool RenameFile(const std::string& from, const std::string& to) {
  return NativeRename(NativePath(from), NativePath(to));
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st;
  // By the mode's bits, not access(): a program run by root may write
  // anything, and would replace a file the user made read-only.
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & 0222) == 0;
}

bool CreateEmptyFile(const std::string& path) {
  int fd = OpenNative(NativePath(path), O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool ReadFileBytes(const std::string& path, std::string& out) {
  out.clear();
  int fd = OpenNative(NativePath(path), O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (r == 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

std::vector<std::string_view> SplitLineViews(std::string_view bytes) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t lf = bytes.find('\n', pos);
    size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    size_t stop = end;
    if (stop > pos && bytes[stop - 1] == '\r') --stop;
    out.push_back(bytes.substr(pos, stop - pos));
    if (lf == std::string_view::npos) break;
    pos = lf + 1;
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> out;
  for (std::string_view line : SplitLineViews(bytes)) out.emplace_back(line);
  return out;
}

bool ReadFileLines(const std::string& path, std::vector<std::string>& out) {
  return ReadLinesChecked(path, out) == ReadStatus::Ok;
}

ReadStatus ReadFileChecked(const std::string& path, std::string& out) {
  if (ReadFileBytes(path, out)) return ReadStatus::Ok;
  return PathExists(path) ? ReadStatus::Unreadable : ReadStatus::Missing;
}

ReadStatus ReadLinesChecked(const std::string& path, std::vector<std::string>& out) {
  out.clear();
  std::string bytes;
  ReadStatus status = ReadFileChecked(path, bytes);
  if (status == ReadStatus::Ok) out = SplitLines(bytes);
  return status;
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes) {
  ReplaceOutcome outcome;
  return ReplaceFileBytes(path, bytes, std::string(), outcome);
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes,
                      const std::string& tempPrefix, ReplaceOutcome& outcome) {
  outcome = ReplaceOutcome();
  std::string native = NativePath(path);
  if (IsReadOnlyFile(native)) {
    ReportFileProblem(FileProblem::ReadOnly, path);
    outcome.step = ReplaceOutcome::Step::ReadOnly;
    return false;
  }
  std::string dir = DirectoryOf(native);
  std::string tmp = MakeTempFile(dir, tempPrefix.empty() ? BaseName(native) + ".tmp" : tempPrefix);
  if (tmp.empty()) {
    outcome.step = ReplaceOutcome::Step::TempFile;
    return false;
  }
  outcome.tempName = tmp;

  // Keep the original's permissions; mkstemp makes the file private.
  struct stat st;
  mode_t mode;
  if (::stat(native.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  bool written = false;
  {
    RawFile file;
    if (file.Open(tmp, RawFile::Mode::ReadWrite)) {
      written = file.Write(bytes) && file.Flush();
      file.Close();
    }
  }
  if (!written) {
    StepUnlink(tmp);
    outcome.step = ReplaceOutcome::Step::Write;
    return false;
  }
  ::chmod(tmp.c_str(), mode);
  if (!NativeRename(tmp, native)) {
    StepUnlink(tmp);
    outcome.step = ReplaceOutcome::Step::Rename;
    return false;
  }
  SyncDirectoryOf(native);
  return true;
}

bool ReplaceFileLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  bytes.reserve(total);
  for (const auto& l : lines) {
    bytes += l;
    bytes += "\r\n";
  }
  return ReplaceFileBytes(path, bytes);
}

bool AppendLine(const std::string& path, const std::string& line) {
  RawFile f;
  if (!f.Append(path)) return false;
  return f.Write(line + "\r\n") && f.Flush();
}

std::string MakeTempFile(const std::string& dir, const std::string& prefix) {
  std::string base = dir.empty() ? std::string() : NativePath(dir);
  if (!base.empty() && base.back() != '/') base += '/';
  std::string templ = base + prefix + "XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return std::string();
  ::close(fd);
  return std::string(buf.data());
}

// ---- RawFile

RawFile::~RawFile() { Close(); }

RawFile::RawFile(RawFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

RawFile& RawFile::operator=(RawFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool RawFile::Open(const std::string& path, Mode mode) {
  Close();
  fd_ = OpenNative(NativePath(path), mode == Mode::Read ? O_RDONLY : O_RDWR);
  return fd_ >= 0;
}

bool RawFile::Create(const std::string& path) {
  Close();
  fd_ = OpenNative(NativePath(path), O_RDWR | O_CREAT | O_TRUNC);
  return fd_ >= 0;
}

void RawFile::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool RawFile::Seek(int64_t offset) {
  if (fd_ < 0 || offset < 0) return false;
  return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t RawFile::Size() const {
  if (fd_ < 0) return -1;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

int64_t RawFile::Read(char* buf, int64_t n) {
  if (fd_ < 0 || n < 0) return -1;
  int64_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd_, buf + got, static_cast<size_t>(n - got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += r;
  }
  return got;
}

bool RawFile::Write(const char* data, int64_t n) {
  if (fd_ < 0 || n < 0) return false;
  return WriteWithinBudget(fd_, data, n);
}

bool RawFile::Flush() { return fd_ >= 0 && FlushWithinBudget(fd_); }

bool RawFile::Append(const std::string& path) {
  Close();
  fd_ = OpenNative(NativePath(path), O_WRONLY | O_CREAT | O_APPEND);
  return fd_ >= 0;
}

namespace {

std::mutex g_problemMutex;
FileProblemReporter g_reporter;
std::set<std::string> g_reported;

}  // namespace

void SetFileProblemReporter(FileProblemReporter reporter) {
  std::lock_guard<std::mutex> lock(g_problemMutex);
  g_reporter = std::move(reporter);
  g_reported.clear();
}

void ReportFileProblem(FileProblem problem, const std::string& path) {
  FileProblemReporter reporter;
  {
    std::lock_guard<std::mutex> lock(g_problemMutex);
    if (!g_reported.insert(NativePath(path)).second) return;
    reporter = g_reporter;
  }
  if (reporter) reporter(problem, path);
}

void ClearFileProblem(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_problemMutex);
  g_reported.erase(NativePath(path));
}

std::string FileProblemText(FileProblem problem, const std::string& path) {
  if (problem == FileProblem::Unreadable) {
    return "The file " + path +
           " cannot be read.\rIt is kept as it is: nothing in it is used or changed until it "
           "can be read again.";
  }
  if (problem == FileProblem::Damaged) {
    return "The file " + path +
           " is damaged.\rIt is kept as it is: nothing in it is used or changed until it is "
           "mended or taken away.";
  }
  if (problem == FileProblem::ReadOnly) {
    return "The file " + path +
           " is read-only.\rIt is left as it is: nothing is written to it while it stays "
           "read-only.";
  }
  return "Write error on file " + path + "\rThe change was not saved.";
}

void SetFailurePoints(const FailurePoints& points) {
  g_writeBudget.store(points.writeBytes);
  g_fsyncBudget.store(points.fsyncs);
  g_renameBudget.store(points.renames);
  g_killBudget.store(points.killAtStep);
  g_noLinks.store(points.noLinks);
}

int64_t FileStepsTaken() { return g_stepsTaken.load(); }

void SetWriteFailureAfter(int64_t bytes) { g_writeBudget.store(bytes); }

// ---- FileBatch

namespace {

constexpr const char* kJournalName = "CHANGES.JNL";
constexpr std::string_view kJournalTag = "TWBATCH2";
constexpr std::string_view kOldJournalTag = "TWBATCH1";
constexpr int kNameTail = 6;
// The longest data file name a record may give, without its ".DAT".
constexpr size_t kMaxDataName = 64;
// A record holds a few lines per file: anything larger is none of ours.
constexpr int64_t kMaxRecord = int64_t{16} << 20;
constexpr int64_t kMaxLength = int64_t{1} << 40;

std::mutex g_journalMutex;
std::string g_journalFolder;

std::string WithoutSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir.empty() ? std::string(".") : dir;
}

std::string FolderOf(const std::string& native) {
  return WithoutSlash(DirectoryOf(native));
}

bool Alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A name beside the others in dir that nothing stands at: prefix and six
// letters or digits, the form the start-up pass knows as ours.
std::string FreeName(const std::string& dir, const std::string& prefix) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 gen{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
  for (;;) {
    std::string name = dir + "/" + prefix;
    for (int i = 0; i < kNameTail; ++i) name += kChars[gen() % (sizeof kChars - 1)];
    // Only a name that is taken asks for another: in a folder that cannot
    // be looked into (no permission, a loop of links) every name fails the
    // same way, and the file's creation (exclusive) tells the failure.
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) return name;
  }
}

// Mode of a new file: as any file the user makes (the umask's), or the
// mode of the file it replaces.
void KeepModeOf(int fd, const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
}

// Writes a new file whole and flushes it; on failure nothing stays.
bool WriteNewFile(const std::string& path, const std::string& bytes, const std::string& modeOf,
                  bool budgeted) {
  int fd = OpenNative(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return false;
  const int64_t n = static_cast<int64_t>(bytes.size());
  const bool ok = budgeted ? WriteWithinBudget(fd, bytes.data(), n) && FlushWithinBudget(fd)
                           : WriteAllFd(fd, bytes.data(), n) && StepFsync(fd);
  if (ok && !modeOf.empty()) KeepModeOf(fd, modeOf);
  ::close(fd);
  if (!ok) StepUnlink(path);
  return ok;
}

bool TruncateTo(const std::string& native, int64_t length) {
  FileStep();
  return ::truncate(native.c_str(), static_cast<off_t>(length)) == 0;
}

bool Exists(const std::string& native) {
  struct stat st;
  return ::lstat(native.c_str(), &st) == 0;
}

// Something, or something that cannot be looked at, stands at the path.
bool Taken(const std::string& native) {
  struct stat st;
  return ::lstat(native.c_str(), &st) == 0 || errno != ENOENT;
}

// FNV-1a, 64 bits: any one byte changed changes it.
constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv(std::string_view bytes, uint64_t h = kFnvBasis) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

const char kHex[] = "0123456789abcdef";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string ToHex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

bool FromHex(std::string_view hex, std::string& out) {
  out.clear();
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

std::string Hex16(uint64_t v) {
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = kHex[v & 15];
  return out;
}

bool ParseSum(std::string_view s, uint64_t& v) {
  if (s.size() != 16) return false;
  v = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    v = v << 4 | static_cast<uint64_t>(d);
  }
  return true;
}

// Decimal digits (at most 13, no sign, no leading zero), or "-1" when a
// missing file may be meant.
bool ParseLength(std::string_view s, int64_t& v, bool missingAllowed) {
  if (missingAllowed && s == "-1") {
    v = -1;
    return true;
  }
  if (s.empty() || s.size() > 13 || (s.size() > 1 && s[0] == '0')) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return v <= kMaxLength;
}

bool IsTail(std::string_view s) {
  return s.size() == static_cast<size_t>(kNameTail) && std::all_of(s.begin(), s.end(), Alnum);
}

std::string TailOf(const std::string& path) {
  return path.size() < static_cast<size_t>(kNameTail) ? std::string()
                                                      : path.substr(path.size() - kNameTail);
}

bool HasControlByte(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
  });
}

bool EndsWithNoCase(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char a = s[s.size() - end.size() + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != end[i]) return false;
  }
  return true;
}

// The program's own data files: letters, digits, "_" and "-", then ".DAT".
bool IsDataFileName(std::string_view name) {
  if (!EndsWithNoCase(name, ".dat")) return false;
  const std::string_view stem = name.substr(0, name.size() - 4);
  return !stem.empty() && stem.size() <= kMaxDataName &&
         std::all_of(stem.begin(), stem.end(), [](char c) { return Alnum(c) || c == '_' || c == '-'; });
}

// An absolute path of a ".gam" file, every part of it a plain name.
bool IsSavedGamePath(std::string_view path) {
  if (path.size() < 2 || path.size() > 4000 || path[0] != '/' || HasControlByte(path)) return false;
  size_t at = 1;
  for (;;) {
    const size_t slash = path.find('/', at);
    const std::string_view part =
        path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return part.size() > 4 && EndsWithNoCase(part, ".gam");
    at = slash + 1;
  }
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t at = 0;
  for (;;) {
    const size_t next = text.find(sep, at);
    if (next == std::string_view::npos) {
      out.push_back(text.substr(at));
      return out;
    }
    out.push_back(text.substr(at, next - at));
    at = next + 1;
  }
}

// Where the seal line of a record begins; false when the record has none
// that matches the bytes before it.
bool SealAt(std::string_view record, size_t& at) {
  if (record.empty() || record.back() != '\n') return false;
  const size_t prev = record.find_last_of('\n', record.size() - 2);
  at = prev == std::string_view::npos ? 0 : prev + 1;
  const std::vector<std::string_view> f = Split(record.substr(at, record.size() - at - 1), '\t');
  int64_t length = 0;
  uint64_t sum = 0;
  return f.size() == 3 && f[0] == "seal" && ParseLength(f[1], length, false) &&
         ParseSum(f[2], sum) && static_cast<size_t>(length) == at &&
         Fnv(record.substr(0, at)) == sum;
}

using Staged = FileBatch::Staged;

// A file of the journal folder goes by its plain name, anything else (the
// one saved game) by its whole path.
std::string NameInRecord(const Staged& s, const std::string& folder) {
  if (FolderOf(s.target) == folder && IsDataFileName(BaseName(s.target))) return BaseName(s.target);
  return s.target;
}

std::string JournalText(const char* state, const std::vector<Staged>& staged,
                        const std::string& folder) {
  std::string out = std::string(kJournalTag) + "\nstate " + state + "\n";
  auto backupTail = [](const Staged& s) { return s.backup.empty() ? "-" : TailOf(s.backup); };
  for (const auto& s : staged) {
    const std::string name = NameInRecord(s, folder);
    switch (s.kind) {
      case Staged::Kind::Replace:
        if (s.temp.empty()) break;
        out += "R\t" + name + "\t" + TailOf(s.temp) + "\t" + std::to_string(s.newLength) + "\t" +
               Hex16(s.newSum) + "\t" + backupTail(s) + "\t" + std::to_string(s.oldLength) +
               "\t" + Hex16(s.oldSum) + "\n";
        break;
      case Staged::Kind::Delete:
        out += "D\t" + name + "\t" + backupTail(s) + "\t" + std::to_string(s.oldLength) + "\t" +
               Hex16(s.oldSum) + "\n";
        break;
      case Staged::Kind::Append:
        out += "A\t" + name + "\t" + std::to_string(s.oldLength) + "\t" +
               std::to_string(s.bytes.size()) + "\t" + Hex16(Fnv(s.bytes)) + "\t" + ToHex(s.bytes) +
               "\n";
        break;
    }
  }
  return SealBatchRecord(out);
}

struct Record {
  std::string state;
  std::vector<Staged> entries;
};

constexpr const char* kDamaged = "it is damaged or was not written by this program";

// Reads a record whose files are resolved against dir; false, with why,
// when any rule of the format does not hold.
bool ParseRecord(const std::string& text, const std::string& dir, Record& out, std::string& why) {
  why = kDamaged;
  if (text.compare(0, kOldJournalTag.size(), kOldJournalTag) == 0) {
    why = "it was written by an older version of the program";
    return false;
  }
  size_t sealAt = 0;
  if (!SealAt(text, sealAt) || sealAt == 0) return false;
  std::vector<std::string_view> lines = Split(std::string_view(text).substr(0, sealAt - 1), '\n');
  if (lines.size() < 2 || lines[0] != kJournalTag) return false;
  if (lines[1] != "state prepare" && lines[1] != "state commit" && lines[1] != "state undo") {
    return false;
  }
  out.state = std::string(lines[1].substr(6));
  const bool prepared = out.state == "prepare";
  int outside = 0;
  std::set<std::string> seen;
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> f = Split(lines[i], '\t');
    Staged s;
    std::string_view backupTail = "-";
    if (f[0] == "R" && f.size() == 8) {
      s.kind = Staged::Kind::Replace;
      if (!IsTail(f[2]) || !ParseLength(f[3], s.newLength, false) || !ParseSum(f[4], s.newSum) ||
          !ParseLength(f[6], s.oldLength, true) || !ParseSum(f[7], s.oldSum)) {
        return false;
      }
      backupTail = f[5];
    } else if (f[0] == "D" && f.size() == 5) {
      s.kind = Staged::Kind::Delete;
      if (!ParseLength(f[3], s.oldLength, true) || !ParseSum(f[4], s.oldSum)) return false;
      backupTail = f[2];
    } else if (f[0] == "A" && f.size() == 6) {
      s.kind = Staged::Kind::Append;
      int64_t added = 0;
      uint64_t sum = 0;
      if (!ParseLength(f[2], s.oldLength, true) || !ParseLength(f[3], added, false) ||
          added == 0 || !ParseSum(f[4], sum) || !FromHex(f[5], s.bytes) ||
          static_cast<int64_t>(s.bytes.size()) != added || Fnv(s.bytes) != sum) {
        return false;
      }
    } else {
      return false;
    }
    // Before the commit nothing of the old files is known; after it, a file
    // that was there has its second name, and only such a one.
    if (backupTail != "-" && !IsTail(backupTail)) return false;
    if (prepared ? backupTail != "-" || s.oldLength != -1 || s.oldSum != 0
                 : s.kind != Staged::Kind::Append && (backupTail != "-") != (s.oldLength >= 0)) {
      return false;
    }
    if (s.oldLength < 0 && s.oldSum != 0) return false;

    const std::string_view name = f[1];
    if (HasControlByte(name)) {
      why = "it names a file with control characters in its name";
      return false;
    }
    if (!name.empty() && name[0] == '/') {
      if (s.kind != Staged::Kind::Replace || !IsSavedGamePath(name) || ++outside > 1) {
        why = "it names a file outside the data folder " + dir + " that is not the one saved game of a save";
        return false;
      }
      s.target = std::string(name);
    } else {
      if (!IsDataFileName(name)) {
        why = "it names a file that is not one of the program's data files in " + dir;
        return false;
      }
      s.target = dir + "/" + std::string(name);
    }
    std::string key = s.target;
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (!seen.insert(key).second) {
      why = "it names the same file twice";
      return false;
    }
    if (s.kind == Staged::Kind::Replace) s.temp = s.target + ".tmp" + std::string(f[2]);
    if (backupTail != "-") s.backup = s.target + ".bak" + std::string(backupTail);
    s.existed = s.oldLength >= 0;
    out.entries.push_back(std::move(s));
  }
  return true;
}

// What stands at a path: a regular file (with its length and, when asked,
// the checksum of its bytes), nothing, or something else (a folder, a link,
// a file that cannot be read).
struct Look {
  enum class What { Missing, File, Other };
  What what = What::Missing;
  int64_t size = 0;
  uint64_t sum = 0;
};

Look LookAt(const std::string& path, bool withSum = true) {
  Look out;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) out.what = Look::What::Other;
    return out;
  }
  out.what = Look::What::Other;
  if (!S_ISREG(st.st_mode)) return out;
  if (!withSum) {
    out.what = Look::What::File;
    out.size = static_cast<int64_t>(st.st_size);
    return out;
  }
  const int fd = OpenNative(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return out;
  char buf[65536];
  uint64_t sum = kFnvBasis;
  int64_t size = 0;
  for (;;) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return out;
    }
    if (r == 0) break;
    sum = Fnv(std::string_view(buf, static_cast<size_t>(r)), sum);
    size += r;
  }
  ::close(fd);
  out.what = Look::What::File;
  out.size = size;
  out.sum = sum;
  return out;
}

bool Holds(const Look& look, int64_t length, uint64_t sum) {
  return look.what == Look::What::File && look.size == length && look.sum == sum;
}

// A regular file's length and its bytes from offset `from` on, when there
// are at most `limit` of them.
bool ReadTail(const std::string& path, int64_t from, int64_t limit, int64_t& size,
              std::string& tail) {
  const int fd = OpenNative(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  size = ok ? static_cast<int64_t>(st.st_size) : -1;
  if (ok && size >= from && size - from <= limit) {
    tail.assign(static_cast<size_t>(size - from), '\0');
    ok = ::pread(fd, tail.data(), tail.size(), static_cast<off_t>(from)) ==
         static_cast<ssize_t>(tail.size());
  }
  ::close(fd);
  return ok;
}

// One file step of a repair.
struct RepairStep {
  enum class Op { Rename, Unlink, Truncate, Append };
  Op op = Op::Unlink;
  std::string path, to;
  int64_t length = 0;  // the file's length now (Append, -1 = missing) or after (Truncate)
  std::string bytes;
};

RepairStep RenameStep(const std::string& from, const std::string& to) {
  RepairStep step;
  step.op = RepairStep::Op::Rename;
  step.path = from;
  step.to = to;
  return step;
}

RepairStep UnlinkStep(const std::string& path) {
  RepairStep step;
  step.op = RepairStep::Op::Unlink;
  step.path = path;
  return step;
}

RepairStep TruncateStep(const std::string& path, int64_t length) {
  RepairStep step;
  step.op = RepairStep::Op::Truncate;
  step.path = path;
  step.length = length;
  return step;
}

// bytes go on the end of a file of `length` bytes (-1: made new).
RepairStep AppendStep(const std::string& path, int64_t length, std::string bytes) {
  RepairStep step;
  step.op = RepairStep::Op::Append;
  step.path = path;
  step.length = length;
  step.bytes = std::move(bytes);
  return step;
}

bool RunRepairStep(const RepairStep& step) {
  switch (step.op) {
    case RepairStep::Op::Rename:
      return NativeRename(step.path, step.to);
    case RepairStep::Op::Unlink:
      return StepUnlink(step.path);
    case RepairStep::Op::Truncate:
    case RepairStep::Op::Append: {
      const bool create = step.op == RepairStep::Op::Append && step.length < 0;
      const int fd = OpenNative(step.path,
                                O_WRONLY | O_NOFOLLOW | (create ? O_CREAT | O_EXCL : 0), 0666);
      if (fd < 0) return false;
      struct stat st;
      bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
      FileStep();
      if (step.op == RepairStep::Op::Truncate) {
        ok = ok && ::ftruncate(fd, static_cast<off_t>(step.length)) == 0;
      } else {
        const int64_t at = create ? 0 : step.length;
        ok = ok && st.st_size == at &&
             ::lseek(fd, static_cast<off_t>(at), SEEK_SET) == static_cast<off_t>(at) &&
             WriteWithinBudget(fd, step.bytes.data(), static_cast<int64_t>(step.bytes.size()));
      }
      ok = ok && StepFsync(fd);
      ::close(fd);
      return ok;
    }
  }
  return false;
}

// The steps that take every file of a record to the change's end (commit)
// or back to its start (prepare, undo) from where each file stands now,
// then the temporary and backup files that go. False, with why, when a
// file is not as the record says, so nothing is acted on.
bool PlanRepair(const Record& record, std::vector<RepairStep>& steps,
                std::vector<RepairStep>& leftovers, std::string& why) {
  using What = Look::What;
  const bool forward = record.state == "commit";
  const bool prepared = record.state == "prepare";
  auto differs = [&](const std::string& path) {
    why = "the file " + path + " is not as it says";
    return false;
  };
  for (const Staged& s : record.entries) {
    bool backupUsed = false;
    switch (s.kind) {
      case Staged::Kind::Replace: {
        const Look temp = LookAt(s.temp);
        // Before the commit no target was touched: only the new file goes.
        if (prepared) {
          if (Holds(temp, s.newLength, s.newSum)) leftovers.push_back(UnlinkStep(s.temp));
          continue;
        }
        const Look now = LookAt(s.target);
        const bool isNew = Holds(now, s.newLength, s.newSum);
        const bool isOld = s.existed ? Holds(now, s.oldLength, s.oldSum) : now.what == What::Missing;
        const bool tempNew = Holds(temp, s.newLength, s.newSum);
        if (temp.what != What::Missing && !tempNew) return differs(s.temp);
        if (forward) {
          if (tempNew && isOld) {
            steps.push_back(RenameStep(s.temp, s.target));
          } else if (temp.what != What::Missing || !isNew) {
            return differs(s.target);
          }
        } else {
          if (tempNew) leftovers.push_back(UnlinkStep(s.temp));
          if (!isOld) {
            if (!isNew) return differs(s.target);
            if (s.existed) {
              if (!Holds(LookAt(s.backup), s.oldLength, s.oldSum)) return differs(s.backup);
              steps.push_back(RenameStep(s.backup, s.target));
              backupUsed = true;
            } else {
              steps.push_back(UnlinkStep(s.target));
            }
          }
        }
        break;
      }
      case Staged::Kind::Delete: {
        if (prepared) continue;
        const Look now = LookAt(s.target);
        const bool isOld = s.existed && Holds(now, s.oldLength, s.oldSum);
        if (!isOld && now.what != What::Missing) return differs(s.target);
        if (forward) {
          if (isOld) steps.push_back(UnlinkStep(s.target));
        } else if (!isOld && s.existed) {
          if (!Holds(LookAt(s.backup), s.oldLength, s.oldSum)) return differs(s.backup);
          steps.push_back(RenameStep(s.backup, s.target));
          backupUsed = true;
        }
        break;
      }
      case Staged::Kind::Append: {
        if (prepared) continue;
        const int64_t base = s.oldLength < 0 ? 0 : s.oldLength;
        const int64_t added = static_cast<int64_t>(s.bytes.size());
        const Look now = LookAt(s.target, false);
        if (now.what == What::Missing) {
          // Only a file the change made may be made again.
          if (s.oldLength >= 0) return differs(s.target);
          if (forward) steps.push_back(AppendStep(s.target, -1, s.bytes));
          continue;
        }
        int64_t size = -1;
        std::string tail;
        // Only over the bytes the change added: never a byte before them cut,
        // never one padded.
        if (now.what != What::File || !ReadTail(s.target, base, added, size, tail) ||
            size < base || size > base + added || tail != std::string_view(s.bytes).substr(0, tail.size())) {
          return differs(s.target);
        }
        if (forward) {
          if (size < base + added) {
            steps.push_back(AppendStep(s.target, size, s.bytes.substr(tail.size())));
          }
        } else if (s.oldLength < 0) {
          steps.push_back(UnlinkStep(s.target));
        } else if (size > base) {
          steps.push_back(TruncateStep(s.target, base));
        }
        continue;
      }
    }
    // A second name that holds the original goes once the change is whole.
    if (!backupUsed && !s.backup.empty() && Holds(LookAt(s.backup), s.oldLength, s.oldSum)) {
      leftovers.push_back(UnlinkStep(s.backup));
    }
  }
  return true;
}

// Takes one changed file back to how it was before the batch.
bool UndoStaged(const Staged& s) {
  switch (s.kind) {
    case Staged::Kind::Replace:
    case Staged::Kind::Delete:
      if (!s.backup.empty() && Exists(s.backup)) return StepRename(s.backup, s.target);
      if (!s.existed && s.kind == Staged::Kind::Replace && Exists(s.target)) {
        return StepUnlink(s.target);
      }
      return true;
    case Staged::Kind::Append: {
      if (s.oldLength < 0) return !Exists(s.target) || StepUnlink(s.target);
      struct stat st;
      if (::stat(s.target.c_str(), &st) != 0) return false;
      return st.st_size == s.oldLength || TruncateTo(s.target, s.oldLength);
    }
  }
  return true;
}

// Appends bytes and flushes them; false when not written whole.
bool AppendBytes(const std::string& native, const std::string& bytes) {
  int fd = OpenNative(native, O_WRONLY | O_CREAT | O_APPEND, 0666);
  if (fd < 0) return false;
  // Through the write budget, so a full disk can be played in tests.
  bool ok = WriteWithinBudget(fd, bytes.data(), static_cast<int64_t>(bytes.size())) &&
            StepFsync(fd);
  ::close(fd);
  return ok;
}

// Temporary and backup files of the batch that are still there go.
void RemoveLeftovers(const std::vector<Staged>& staged) {
  for (const auto& s : staged) {
    if (!s.temp.empty() && Exists(s.temp)) StepUnlink(s.temp);
    if (!s.backup.empty() && Exists(s.backup)) StepUnlink(s.backup);
  }
}

void SyncFolders(const std::vector<Staged>& staged) {
  std::set<std::string> folders;
  for (const auto& s : staged) folders.insert(FolderOf(s.target));
  for (const auto& f : folders) SyncDirectoryOf(f + "/x");
}

// "<name>.tmp" or "<name>.bak" and six letters or digits, or "rpl" and six:
// the temporary files this program makes.
bool OurTemporaryName(const std::string& name) {
  auto tailOk = [&](size_t from) {
    return name.size() == from + kNameTail && IsTail(std::string_view(name).substr(from));
  };
  if (name.rfind("rpl", 0) == 0 && tailOk(3)) return true;
  if (name.size() < 4 + 1 + kNameTail) return false;
  const size_t dot = name.size() - kNameTail - 4;
  const std::string mark = name.substr(dot, 4);
  return (mark == ".tmp" || mark == ".bak") && tailOk(dot + 4);
}

// "CHANGES-" ... ".JNL": a record set aside.
bool SetAsideName(const std::string& name) {
  return name.size() > 12 && name.rfind("CHANGES-", 0) == 0 &&
         name.compare(name.size() - 4, 4, ".JNL") == 0;
}

// Moves a file to a name nothing stands at; false when one does.
bool MoveToFreeName(const std::string& from, const std::string& to) {
  FileStep();
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: nothing else renames in the folder
  // while this program holds it.
  return !Taken(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

// Sets the record aside under "CHANGES-<date>-<time>.JNL" (with a counter
// when that is taken); its new path, "" when it could not be moved.
std::string SetAside(const std::string& record, const std::string& dir) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 1; n <= 1000; ++n) {
    const std::string to = dir + "/CHANGES-" + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".JNL";
    if (Taken(to)) continue;
    if (MoveToFreeName(record, to)) {
      SyncDirectoryOf(to);
      return to;
    }
    if (errno != EEXIST) break;
  }
  return std::string();
}

}  // namespace

std::string SealBatchRecord(const std::string& body) {
  return body + "seal\t" + std::to_string(body.size()) + "\t" + Hex16(Fnv(body)) + "\n";
}

bool BatchRecordSealed(const std::string& record) {
  size_t at = 0;
  return SealAt(record, at);
}

void SetBatchJournalFolder(const std::string& dir) {
  std::lock_guard<std::mutex> lock(g_journalMutex);
  g_journalFolder = dir.empty() ? std::string() : WithoutSlash(NativePath(dir));
}

std::string BatchJournalFolder() {
  std::lock_guard<std::mutex> lock(g_journalMutex);
  return g_journalFolder;
}

FileBatch::~FileBatch() { Discard(); }

void FileBatch::ChooseFolder(const std::string& target) {
  if (!folder_.empty()) return;
  std::string set;
  {
    std::lock_guard<std::mutex> lock(g_journalMutex);
    set = g_journalFolder;
  }
  // Without its folder (a program folder gone) the record stays with the files.
  struct stat st;
  strict_ = !set.empty() && ::stat(set.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  folder_ = strict_ ? set : FolderOf(target);
}

bool FileBatch::Recordable(const Staged& entry, const std::string& path) {
  auto inFolder = [&](const Staged& s) {
    return FolderOf(s.target) == folder_ && IsDataFileName(BaseName(s.target));
  };
  if (inFolder(entry)) return true;
  bool ok = entry.kind == Staged::Kind::Replace && IsSavedGamePath(entry.target);
  for (const auto& other : staged_) {
    if (&other != &entry && other.target != entry.target && !inFolder(other)) ok = false;
  }
  // Without a data folder set (tools, tests of single files) the record
  // serves this process only; with one, the start-up repair must trust it.
  if (ok || !strict_) return true;
  Fail(path);
  return false;
}

bool FileBatch::WritableOrFail(const std::string& target, const std::string& path) {
  if (!IsReadOnlyFile(target)) return true;
  ReportFileProblem(FileProblem::ReadOnly, path);
  Fail(path, Failure::ReadOnly);
  return false;
}

bool FileBatch::WriteJournal(const char* state) {
  const std::string path = journal_.empty() ? folder_ + "/" + kJournalName : journal_;
  // A record already standing (one the start-up could not set aside, or one
  // kept by a change that could not be put back) is never replaced.
  if (journal_.empty() && Taken(path)) {
    Fail(path);
    return false;
  }
  // Written beside and renamed over, so a kill leaves the old record or the
  // new one, never half of one.
  const std::string temp = FreeName(FolderOf(path), std::string(kJournalName) + ".tmp");
  if (!WriteNewFile(temp, JournalText(state, staged_, folder_), std::string(), false)) {
    Fail(path);
    return false;
  }
  if (!StepRename(temp, path)) {
    StepUnlink(temp);
    Fail(path);
    return false;
  }
  journal_ = path;
  SyncDirectoryOf(journal_);
  return true;
}

void FileBatch::RemoveJournal() {
  if (journal_.empty()) return;
  if (Exists(journal_)) StepUnlink(journal_);
  journal_.clear();
}

bool FileBatch::Stage(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return StageBytes(path, bytes);
}

bool FileBatch::StageBytes(const std::string& path, const std::string& bytes) {
  if (failed_) return false;
  const std::string target = NativePath(path);
  if (!WritableOrFail(target, path)) return false;
  ChooseFolder(target);
  Staged* entry = nullptr;
  for (auto& s : staged_) {
    if (s.target == target) entry = &s;
  }
  const bool again = entry != nullptr;
  const std::string previous = entry ? entry->temp : std::string();
  if (!entry) {
    staged_.push_back(Staged{});
    entry = &staged_.back();
    entry->target = target;
  }
  entry->kind = Staged::Kind::Replace;
  entry->bytes.clear();
  entry->newLength = static_cast<int64_t>(bytes.size());
  entry->newSum = Fnv(bytes);
  entry->temp = FreeName(FolderOf(target), BaseName(target) + ".tmp");
  bool ok = Recordable(*entry, path);
  // The record names the temporary file before it exists, so a kill never
  // leaves one that the start-up pass cannot find (beside a saved game, say).
  if (ok && (journal_.empty() || again || FolderOf(target) != folder_)) {
    ok = WriteJournal("prepare");
  }
  ok = ok && WriteNewFile(entry->temp, bytes, target, true);
  if (!previous.empty() && Exists(previous)) StepUnlink(previous);
  if (!ok) {
    entry->temp.clear();
    Fail(path);
    return false;
  }
  return true;
}

void FileBatch::StageAppend(const std::string& path, const std::string& bytes) {
  if (failed_) return;
  const std::string target = NativePath(path);
  if (!WritableOrFail(target, path)) return;
  ChooseFolder(target);
  for (auto& s : staged_) {
    if (s.target != target) continue;
    if (s.kind == Staged::Kind::Append) {
      s.bytes += bytes;
    } else {
      Fail(path);  // replaced or deleted by the same change: no sense to it
    }
    return;
  }
  Staged s;
  s.kind = Staged::Kind::Append;
  s.target = target;
  s.bytes = bytes;
  if (Recordable(s, path)) staged_.push_back(std::move(s));
}

void FileBatch::StageDelete(const std::string& path) {
  if (failed_) return;
  const std::string target = NativePath(path);
  if (!WritableOrFail(target, path)) return;
  ChooseFolder(target);
  for (auto& s : staged_) {
    if (s.target == target) {
      if (!s.temp.empty() && Exists(s.temp)) StepUnlink(s.temp);
      s.temp.clear();
      s.bytes.clear();
      s.newLength = -1;
      s.newSum = 0;
      s.kind = Staged::Kind::Delete;
      Recordable(s, path);
      return;
    }
  }
  Staged s;
  s.kind = Staged::Kind::Delete;
  s.target = target;
  if (Recordable(s, path)) staged_.push_back(std::move(s));
}

void FileBatch::Fail(const std::string& path, Failure why) {
  if (!failed_) {
    failedPath_ = path;
    why_ = why;
  }
  failed_ = true;
}

bool FileBatch::MakeBackup(const Staged& s) {
  if (StepLink(s.target, s.backup)) return true;
  // A folder without hard links (FAT, exFAT): a copy of the original,
  // written whole and flushed before anything is replaced.
  std::string old;
  if (!ReadFileBytes(s.target, old) || static_cast<int64_t>(old.size()) != s.oldLength ||
      Fnv(old) != s.oldSum) {
    return false;
  }
  return WriteNewFile(s.backup, old, s.target, true);
}

bool FileBatch::Commit() {
  if (failed_) {
    Discard();
    return false;
  }
  if (staged_.empty()) {
    RemoveJournal();
    return true;
  }
  // What each target holds now goes into the record, so that the start-up
  // puts back or removes only the files this change knew.
  for (auto& s : staged_) {
    const Look now = LookAt(s.target, s.kind != Staged::Kind::Append);
    if (now.what == Look::What::Other) {
      Fail(s.target, Failure::Unreadable);
      Discard();
      return false;
    }
    s.existed = now.what == Look::What::File;
    s.oldLength = s.existed ? now.size : -1;
    s.oldSum = s.existed ? now.sum : 0;
    s.backup = s.existed && s.kind != Staged::Kind::Append
                   ? FreeName(FolderOf(s.target), BaseName(s.target) + ".bak")
                   : std::string();
  }
  // From here on the record is complete: a kill is finished at the next start.
  if (!WriteJournal("commit")) {
    Discard();
    return false;
  }
  // Puts back the first `done` files; the record stays when that fails.
  auto giveUp = [&](size_t done) {
    // A kill while putting back is undone at the next start, not finished.
    WriteJournal("undo");
    bool back = true;
    for (size_t i = done; i-- > 0;) back = UndoStaged(staged_[i]) && back;
    if (back) {
      SyncFolders(staged_);
      RemoveLeftovers(staged_);
      RemoveJournal();
    } else {
      // The next start takes the change back: the record and every file
      // it names stay for it.
      why_ = Failure::Unfinished;
      journal_.clear();
    }
    staged_.clear();
    return false;
  };
  // Each original is kept under a second name until every file is in
  // place, so a failed step can put the others back.
  for (const auto& s : staged_) {
    if (!s.backup.empty() && !MakeBackup(s)) {
      Fail(s.target);
      return giveUp(0);
    }
  }
  size_t done = 0;
  for (auto& s : staged_) {
    bool placed = false;
    switch (s.kind) {
      case Staged::Kind::Replace:
        placed = NativeRename(s.temp, s.target);
        break;
      case Staged::Kind::Delete:
        placed = !s.existed || StepUnlink(s.target);
        break;
      case Staged::Kind::Append:
        placed = AppendBytes(s.target, s.bytes);
        ++done;  // a part written is cut back with the rest
        break;
    }
    if (!placed) {
      Fail(s.target);
      return giveUp(done);
    }
    if (s.kind != Staged::Kind::Append) ++done;
  }
  SyncFolders(staged_);
  RemoveLeftovers(staged_);
  RemoveJournal();
  staged_.clear();
  folder_.clear();
  return true;
}

void FileBatch::Discard() {
  RemoveLeftovers(staged_);
  RemoveJournal();
  staged_.clear();
}

BatchRecovery RecoverFileBatches(const std::string& folder) {
  BatchRecovery out;
  const std::string dir = WithoutSlash(NativePath(folder));
  const std::string journal = dir + "/" + kJournalName;
  out.record = journal;
  struct stat st;
  bool sweep = true;
  if (::lstat(journal.c_str(), &st) == 0 || errno != ENOENT) {
    Record record;
    std::string text, why = kDamaged;
    std::vector<RepairStep> steps, leftovers;
    const bool trusted = ::lstat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                         st.st_size <= kMaxRecord &&
                         ReadFileChecked(journal, text) == ReadStatus::Ok &&
                         ParseRecord(text, dir, record, why) &&
                         PlanRepair(record, steps, leftovers, why);
    bool done = trusted;
    if (trusted) {
      for (const auto& step : steps) {
        if (!RunRepairStep(step)) {
          done = false;
          break;
        }
      }
      const bool forward = record.state == "commit";
      for (const auto& s : record.entries) (forward ? out.finished : out.undone).push_back(s.target);
      if (!done) {
        out.problem = BatchRecovery::Problem::RepairFailed;
        out.finishing = forward;
        out.named = forward ? out.finished : out.undone;
        out.finished.clear();
        out.undone.clear();
      }
    } else {
      out.problem = BatchRecovery::Problem::Untrusted;
      out.reason = why;
    }
    if (done) {
      SyncFolders(record.entries);
      for (const auto& step : leftovers) RunRepairStep(step);
      StepUnlink(journal);
      SyncDirectoryOf(journal);
    } else {
      // Acted on no further, and never replaced by a later change.
      out.failed = true;
      out.setAside = SetAside(journal, dir);
      if (out.setAside.empty()) return out;
      // Whatever the record may need stays with it this time.
      sweep = false;
    }
  }
  if (!sweep) return out;
  // Temporary files of a change that never reached its record, except those
  // a record set aside at an earlier start names.
  std::vector<std::string> stale, kept;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (OurTemporaryName(name)) stale.push_back(name);
      if (SetAsideName(name)) kept.push_back(dir + "/" + name);
    }
    ::closedir(d);
  }
  std::string named;
  for (const auto& path : kept) {
    std::string bytes;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxRecord &&
        ReadFileBytes(path, bytes)) {
      named += bytes;
    }
  }
  const bool changeUndone = !out.undone.empty();
  for (const auto& name : stale) {
    const std::string path = dir + "/" + name;
    if (named.find(TailOf(name)) != std::string::npos) continue;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && StepUnlink(path)) {
      out.removed.push_back(path);
      // The files the undone change had staged after its record was last
      // written: the one kill left them, so they belong to that change.
      const std::string target = path.substr(0, path.size() - kNameTail - 4);
      if (changeUndone && path.compare(path.size() - kNameTail - 4, 4, ".tmp") == 0 &&
          BaseName(target) != kJournalName && BaseName(target).rfind("rpl", 0) != 0 &&
          std::find(out.undone.begin(), out.undone.end(), target) == out.undone.end()) {
        out.undone.push_back(target);
      }
    }
  }
  return out;
}

std::string BatchRecoveryText(const BatchRecovery& shownRecovery) {
  // Names as the file system spells them, shown in the messages' letters.
  BatchRecovery recovery = shownRecovery;
  for (std::string* s : {&recovery.record, &recovery.setAside, &recovery.reason}) {
    *s = ShownPath(*s);
  }
  for (auto* list : {&recovery.named, &recovery.undone}) {
    for (std::string& f : *list) f = ShownPath(f);
  }
  const std::string where =
      recovery.setAside.empty()
          ? "\rIts record could not be set aside: it stays as " + recovery.record +
                ". Until it is gone, the data files that change together (the results, a "
                "saved game) are not changed; it is looked at again at the next start."
          : "\rIts record was set aside as:\r    " + recovery.setAside;
  switch (recovery.problem) {
    case BatchRecovery::Problem::Untrusted:
      return "The record of an unfinished change of the data files (" + recovery.record +
             ") cannot be trusted: " + recovery.reason +
             ".\rNothing in it was acted on: the files are left as they are, and may hold "
             "part of that change." +
             where;
    case BatchRecovery::Problem::RepairFailed: {
      std::string files;
      for (const auto& f : recovery.named) files += "\r    " + f;
      return std::string("The program was stopped while it was changing its files, and the "
                         "change could not be ") +
             (recovery.finishing ? "finished" : "undone") +
             ": a file could not be written, renamed or removed.\rThese files may hold part of "
             "the change:" +
             files + where;
    }
    case BatchRecovery::Problem::None:
      break;
  }
  if (recovery.undone.empty()) return std::string();
  std::string files;
  for (const auto& f : recovery.undone) files += "\r    " + f;
  return "The program was stopped while it was changing its files:" + files +
         "\rThe change was not finished, so it was undone: every file of it is as it was "
         "before.";
}

}  // namespace tw::sys
