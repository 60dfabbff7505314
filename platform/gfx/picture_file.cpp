/*
 * Checks and loads picture files for the graphics layer. LoadPictureFile reads a BMP file whole
 * and passes it to CheckPictureBytes, which vets its headers, sizes and extent before Qt decodes
 * it. The PictureStatus it reports shows how far loading got. CheckPngBytes checks a PNG file's
 * header and chunk chain without decoding it. ListPictureFiles keeps the regular files of a folder
 * whose names pass the wildcard test in Matches. Every path goes through sys::NativePath before it
 * reaches the file system.
 */
#include "platform/gfx/picture_file.h"

#include <strings.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/sys/paths.h"

namespace tw::gfx {

namespace {

// Matches case-insensitively: "?" takes any one character and "*" takes any run, including none.
// Each split point is tried by recursion, so "*.bmp" against "SKY.BMP" lets "*" take "SKY" and
// then matches ".BMP" letter by letter.
bool Matches(const char* mask, const char* name) {
  for (; *mask; ++mask, ++name) {
    if (*mask == '*') {
      for (const char* rest = name;; ++rest) {
        if (Matches(mask + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    // A name that ends while the mask still has a non-star character cannot match.
    if (!*name) return false;
    if (*mask != '?' && std::tolower(static_cast<unsigned char>(*mask)) !=
                            std::tolower(static_cast<unsigned char>(*name)))
      return false;
  }
  // The mask is used up, so the name must be too: "a" does not match "ab".
  return !*name;
}

}  // namespace

bool PictureFileExists(const std::string& path) {
  std::error_code ec;
  // The error-code overload returns false instead of throwing when the path cannot be examined.
  return std::filesystem::is_regular_file(sys::NativePath(path), ec);
}

std::string CheckPictureBytes(std::string_view d) {
  // These readers are little-endian, the byte order BMP stores its fields in. Callers read only
  // offsets that the size checks already cover.
  auto u16 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8);
  };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  // 26 bytes cover the 14-byte file header and the smallest (12-byte) DIB header up to its
  // bit-count field.
  if (d.size() < 26 || d.substr(0, 2) != "BM") return "not a bitmap";
  // These are the offset of the pixel data and the size of the DIB header that follows the file
  // header.
  const uint64_t pixels = u32(10), header = u32(14);
  // 12 is the core header with 16-bit fields; 40 to 124 cover the later headers, which share the
  // layout read below.
  if (header != 12 && (header < 40 || header > 124)) return "unknown header";
  if (14 + header > d.size()) return "header cut short";
  int64_t width = 0, height = 0;
  uint32_t planes = 0, bits = 0, compression = 0;
  if (header == 12) {
    width = u16(18), height = u16(20), planes = u16(22), bits = u16(24);
  } else {
    width = static_cast<int32_t>(u32(18)), height = static_cast<int32_t>(u32(22));
    planes = u16(26), bits = u16(28), compression = u32(30);
  }
  // A negative height marks rows stored top to bottom; only its magnitude is checked.
  if (height < 0) height = -height;
  if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide)
    return "size out of range";
  if (planes != 1) return "bad planes";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "unknown bit depth";
  // Run-length coding is accepted only with its own depth (1 with 8 bits, 2 with 4 bits), and bit
  // fields only with 16 or 32 bits.
  const bool rle = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
  const bool fields = compression == 3 && (bits == 16 || bits == 32);
  if (compression != 0 && !rle && !fields) return "unknown compression";
  if (pixels < 14 + header || pixels > d.size()) return "pixel data out of the file";
  // Rows are padded to whole 32-bit words, so width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
  // bytes per row.
  const uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // Run-length data has no fixed size, so only the other pictures must hold every row in full.
  if (!rle && pixels + row * static_cast<uint64_t>(height) > d.size()) return "pixel data cut short";
  // An empty text means every check passed.
  return {};
}

std::string CheckPngBytes(std::string_view d) {
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(d[at + i]);
    return v;
  };
  // After the eight-byte PNG signature come the first chunk's length, type, 13 data bytes and CRC,
  // which makes 8 + 25 = 33 bytes.
  if (d.size() < 33 || d.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8))
    return "not a PNG picture";
  if (d.substr(12, 4) != "IHDR") return "no header";
  const uint32_t width = be32(16), height = be32(20);
  if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide)
    return "size out of range";
  // Chunks are walked one by one from the end of the signature. Each has 12 bytes besides its data
  // (length, type, CRC), and the CRCs are not checked.
  for (size_t at = 8;;) {
    if (at + 12 > d.size()) return "cut short";
    const uint32_t length = be32(at);
    // This compares against the bytes left rather than adding to at, so a huge length cannot wrap
    // around.
    if (length > d.size() - at - 12) return "a chunk longer than the picture";
    const std::string_view type = d.substr(at + 4, 4);
    at += 12 + length;
    // The walk stops at IEND, and any bytes after it are not looked at.
    if (type == "IEND") return {};
  }
}

Bitmap LoadPictureFile(const std::string& path, PictureStatus* status) {
  // This lets the status be written unconditionally when the caller passes null.
  PictureStatus dummy;
  PictureStatus& result = status ? *status : dummy;
  // The status is raised stage by stage, so each early return leaves the furthest stage reached:
  // Missing, then Damaged once the file exists, and Ok only after Qt decodes it.
  result = PictureStatus::Missing;
  if (!PictureFileExists(path)) return Bitmap();
  result = PictureStatus::Damaged;
  QFile file(QFile::decodeName(QByteArray::fromStdString(sys::NativePath(path))));
  // Larger files cannot hold a picture of the largest size.
  constexpr qint64 kMaxBytes = 4 * kMaxPictureSide * kMaxPictureSide + 65536;
  if (file.size() > kMaxBytes || !file.open(QIODevice::ReadOnly)) return Bitmap();
  const QByteArray bytes = file.readAll();
  // The header checks run before Qt sees the bytes, so a file with impossible sizes is refused
  // without being decoded.
  if (!CheckPictureBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))).empty())
    return Bitmap();
  // The format is named here, so Qt does not guess it from the content.
  QImage image = QImage::fromData(bytes, "BMP");
  if (image.isNull()) return Bitmap();
  result = PictureStatus::Ok;
  return Bitmap(std::move(image));
}

std::vector<std::string> ListPictureFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  std::error_code ec;
  // Stepped with the error code: a read error of the folder ends the list.
  std::error_code step;
  for (std::filesystem::directory_iterator it(sys::NativePath(folder), step), end;
       !step && it != end; it.increment(step)) {
    const std::string name = it->path().filename().string();
    // An entry whose type cannot be read counts as not a regular file and is left out.
    if (it->is_regular_file(ec) && Matches(mask.c_str(), name.c_str())) names.push_back(name);
  }
  // The names are sorted ignoring case, as Matches compares, so the order does not depend on how
  // the folder lists its entries.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

}  // namespace tw::gfx
