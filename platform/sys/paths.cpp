/*
 * Maps between the names the program uses and those the file system holds: the executable's
 * folder, a path's folder part, a single-byte form of UTF-8 paths for messages, and a match of
 * Windows-style names without regard to case, one component at a time.
 */
#include "platform/sys/paths.h"

#include <strings.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace tw::sys {

namespace fs = std::filesystem;

std::string ExecutableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current folder stands in, so appending a file name still
  // forms a usable path.
  if (ec) return "./";
  std::string dir = exe.parent_path().string();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // Keeps the slash: "DATA/CFG.DAT" gives "DATA/", and a name without any slash gives "".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

// The Windows-1252 byte of a code point; -1 when the set has none.
int SingleByteOf(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  static constexpr uint16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // Entry i holds the code point of byte 0x80 + i; a zero entry marks a byte with no character.
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
  }
  return -1;
}

// Length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes
// there are no well-formed sequence of two or more bytes.
size_t Utf8Sequence(const std::string& s, size_t i, uint32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  uint32_t min = 0;
  // Lead bytes 0x80 to 0xC1 and 0xF5 and above start no valid sequence and give 0.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Overlong forms fall below the minimum for their length and are refused, as are values past
  // U+10FFFF and surrogates: E0 80 80 decodes to 0, under 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string ShownPath(const std::string& path) {
  std::string shown;
  shown.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    uint32_t cp = 0;
    const size_t n = Utf8Sequence(path, i, cp);
    // A stray byte goes through unchanged and the scan moves on by one.
    if (n == 0) {
      shown += path[i++];
      continue;
    }
    const int b = SingleByteOf(cp);
    // C3 A9 decodes to U+00E9 and becomes byte 0xE9; a character the set lacks becomes '?'.
    shown += b < 0 ? '?' : static_cast<char>(b);
    i += n;
  }
  return shown;
}

std::string NativePath(const std::string& spelled) {
  std::string path = spelled;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  std::string result;
  size_t pos = 0;
  // A leading '/' is kept so an absolute name stays absolute.
  if (!path.empty() && path[0] == '/') {
    result.assign(1, '/');
    pos = 1;
  }
  bool parentExists = true;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    bool last = next >= path.size();
    if (!part.empty()) {
      std::string candidate = result + part;
      std::error_code ec;
      // Once a folder was not found, nothing below it is searched; "." and ".." keep their
      // spelling and are never matched by case.
      if (parentExists && !fs::exists(candidate, ec) && part != "." && part != "..") {
        // Look for an entry spelled with other letter case.
        fs::path dir = result.empty() ? fs::path(".") : fs::path(result);
        // The range-for's step would throw on a read error of the folder.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
          std::string name = it->path().filename().string();
          if (strcasecmp(name.c_str(), part.c_str()) == 0) {
            candidate = result + name;
            break;
          }
        }
      }
      // A component that matched nothing keeps its spelling and marks every later component as
      // lying under a missing folder.
      parentExists = parentExists && fs::exists(candidate, ec);
      result = candidate;
      if (!last) result += '/';
    } else if (!last && !result.empty() && result.back() != '/') {
      result += '/';
    }
    if (last) break;
    pos = next + 1;
  }
  return result;
}

}  // namespace tw::sys
