/*
 * Guards Qt binary resource files before Qt is given them. SealResource appends a seal holding a
 * tag, the body's length and a 64-bit FNV-1a checksum. CheckSealedResource verifies that seal,
 * then has Checker walk the resource tree and reject anything that points outside the bytes or
 * could not be found by Qt. ResourceFile::Open reads a file, runs these checks and registers the
 * bytes with Qt under a root. It keeps the bytes until Close unregisters them, and both Open and
 * the destructor call Close first.
 */
#include "platform/gfx/resource_file.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <vector>

#include "platform/sys/paths.h"

namespace tw::gfx {

namespace {

constexpr char kSealMagic[] = "TWRS";
// This is the node flag bit that marks a folder; Check refuses any other set bit.
constexpr uint16_t kDirectory = 0x02;

// These readers are big-endian, the byte order of the resource format and of the seal; callers
// check bounds first.
uint16_t Be16(std::string_view d, uint64_t at) {
  return static_cast<uint16_t>((static_cast<uint8_t>(d[at]) << 8) | static_cast<uint8_t>(d[at + 1]));
}

uint32_t Be32(std::string_view d, uint64_t at) {
  return (static_cast<uint32_t>(Be16(d, at)) << 16) | Be16(d, at + 2);
}

uint64_t Be64(std::string_view d, uint64_t at) {
  return (static_cast<uint64_t>(Be32(d, at)) << 32) | Be32(d, at + 4);
}

void PutBe(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The tree of a resource file as Qt reads it: nodes of 14 bytes (22 from
// format 2 on, with a modification time); a folder holds its child count
// and the index of its first child, a file its data offset; names are a
// length, Qt's hash of the name and the name in UTF-16.
class Checker {
 public:
  explicit Checker(std::string_view d) : d_(d), size_(d.size()) {}

  std::string Check() {
    // The header is the tag, the format version and three offsets (tree, file data, names), 20
    // bytes in all.
    if (size_ < 20 || d_.substr(0, 4) != "qres") return "not a resource file";
    const uint32_t version = Be32(d_, 4);
    if (version < 1 || version > 3) return "unknown format version";
    tree_ = Be32(d_, 8);
    payloads_ = Be32(d_, 12);
    names_ = Be32(d_, 16);
    // Version 3 adds a word of feature flags at 20, and only zero is accepted.
    if (version >= 3 && (size_ < 24 || Be32(d_, 20) != 0)) return "compressed or unknown features";
    if (tree_ >= size_ || payloads_ >= size_ || names_ >= size_) return "offsets beyond the end";
    node_size_ = version >= 2 ? 22 : 14;

    uint64_t at = 0;
    // Node 0 is the root and must be a folder.
    if (!NodeAt(0, at) || !(Be16(d_, at + 4) & kDirectory)) return "no root folder";
    // Each node that fits in the tree area gets one flag. Marking a node when a folder lists it
    // makes a node shared by two folders, or a loop, fail as listed twice.
    std::vector<bool> seen(static_cast<size_t>((size_ - tree_) / node_size_), false);
    seen[0] = true;
    // The tree is walked depth-first with an explicit stack rather than by recursion.
    std::vector<uint64_t> pending{0};
    while (!pending.empty()) {
      const uint64_t node = pending.back();
      pending.pop_back();
      // Each pushed node was bounds-checked already, through its folder's last child or as the
      // root, so this result needs no test.
      NodeAt(node, at);
      const uint16_t flags = Be16(d_, at + 4);
      if (flags & ~kDirectory) return "compressed or unknown entry";
      if (!(flags & kDirectory)) {
        // A file's offset is relative to the data area and points at a 4-byte length followed by
        // that many bytes; both must lie inside the file.
        const uint64_t data = payloads_ + Be32(d_, at + 10);
        if (data + 4 > size_ || data + 4 + Be32(d_, data) > size_) return "data beyond the end";
        continue;
      }
      const uint64_t count = Be32(d_, at + 6), first = Be32(d_, at + 10);
      if (count == 0) continue;
      uint64_t last = 0;
      // Children must come after their folder and the last of them must fit, which also keeps
      // every child index within seen.
      if (first <= node || !NodeAt(first + count - 1, last)) return "a folder's entries out of place";
      uint32_t previousHash = 0;
      std::string_view previousName;
      // Siblings must be sorted by hash, the order Qt's search relies on, and equal hashes are
      // allowed only for different names.
      for (uint64_t child = first; child < first + count; ++child) {
        if (seen[child]) return "an entry listed twice";
        seen[child] = true;
        NodeAt(child, at);
        uint32_t hash = 0;
        std::string_view name;
        if (!Name(Be32(d_, at), hash, name)) return "a damaged name";
        if (child > first &&
            (hash < previousHash || (hash == previousHash && name == previousName)))
          return "a folder's entries out of order";
        previousHash = hash;
        previousName = name;
        pending.push_back(child);
      }
    }
    return {};
  }

 private:
  // Index 3 with 22-byte nodes sits at tree_ + 66. The result is true only when the whole node
  // lies inside the data.
  bool NodeAt(uint64_t index, uint64_t& at) const {
    at = tree_ + index * node_size_;
    return index < size_ && at + node_size_ <= size_;
  }

  // A name in bounds, not empty, without "/" or NUL, with the hash Qt's
  // search compares.
  bool Name(uint32_t offset, uint32_t& hash, std::string_view& name) const {
    // A name is a 2-byte count of UTF-16 units, the stored 4-byte hash, then the units.
    const uint64_t at = names_ + offset;
    if (at + 6 > size_) return false;
    const uint64_t length = Be16(d_, at);
    if (length == 0 || at + 6 + 2 * length > size_) return false;
    uint32_t h = 0;
    for (uint64_t i = 0; i < length; ++i) {
      const uint16_t c = Be16(d_, at + 6 + 2 * i);
      if (c == 0 || c == '/') return false;
      // The hash is recomputed over each unit and kept to 28 bits, so the one-letter name "a"
      // (0x61) hashes to 0x61.
      h = (h << 4) + c;
      h ^= (h & 0xf0000000) >> 23;
      h &= 0x0fffffff;
    }
    hash = Be32(d_, at + 2);
    name = d_.substr(at + 6, 2 * length);
    return h == hash;
  }

  std::string_view d_;
  uint64_t size_;
  uint64_t tree_ = 0, payloads_ = 0, names_ = 0, node_size_ = 0;
};

}  // namespace

// This is 64-bit FNV-1a: each byte is XORed in, then the value is multiplied by the prime, so byte
// order counts as well as content.
uint64_t ResourceChecksum(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string SealResource(std::string_view data) {
  std::string out(data);
  out += kSealMagic;
  PutBe(out, data.size(), 4);
  PutBe(out, ResourceChecksum(data), 8);
  return out;
}

std::string CheckResourceStructure(std::string_view data) { return Checker(data).Check(); }

std::string CheckSealedResource(std::string_view file, std::string_view& data) {
  // data stays empty on every failure, so a caller may use it only after a pass.
  data = {};
  if (file.size() < kResourceSealSize) return "too short";
  const uint64_t body = file.size() - kResourceSealSize;
  // The stored length must equal the bytes before the seal, so a cut or extended file fails before
  // the checksum is computed.
  if (file.substr(body, 4) != kSealMagic || Be32(file, body + 4) != body)
    return "no seal at its end (cut short or not ours)";
  if (Be64(file, body + 8) != ResourceChecksum(file.substr(0, body))) return "checksum mismatch";
  // A matching checksum shows only that these are the sealed bytes, so the tree is still checked
  // before Qt is given them.
  std::string problem = CheckResourceStructure(file.substr(0, body));
  if (problem.empty()) data = file.substr(0, body);
  return problem;
}

ResourceFile::~ResourceFile() { Close(); }

ResourceFile::Status ResourceFile::Open(const std::string& path, const QString& root) {
  // Reopening first unregisters whatever this object had registered.
  Close();
  problem_.clear();
  const QString native = QFile::decodeName(QByteArray::fromStdString(sys::NativePath(path)));
  if (!QFileInfo(native).isFile()) {
    problem_ = "missing";
    return Status::Missing;
  }
  QFile file(native);
  // The size is checked before readAll, so an oversized file is never read into memory.
  if (file.size() > kMaxResourceFileSize) {
    problem_ = "too large";
    return Status::Damaged;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    problem_ = "cannot be read";
    return Status::Damaged;
  }
  QByteArray bytes = file.readAll();
  std::string_view data;
  problem_ = CheckSealedResource(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), data);
  if (!problem_.empty()) return Status::Damaged;
  // Qt reads the registered data in place, so the bytes must be owned here and stay unchanged
  // while registered. They are moved in before registering so that Close later passes the same
  // pointer.
  bytes_ = std::move(bytes);
  if (!QResource::registerResource(reinterpret_cast<const uchar*>(bytes_.constData()), root)) {
    bytes_.clear();
    problem_ = "refused by Qt";
    return Status::Damaged;
  }
  // root_ is set only on success, and Close treats an empty root_ as nothing registered.
  root_ = root;
  return Status::Ok;
}

void ResourceFile::Close() {
  if (root_.isEmpty()) return;
  // Unregistering needs the same pointer and root that were registered, so bytes_ is cleared only
  // afterwards.
  QResource::unregisterResource(reinterpret_cast<const uchar*>(bytes_.constData()), root_);
  root_.clear();
  bytes_.clear();
}

}  // namespace tw::gfx
