/*
 * Loads the card-size-dependent table pictures into CardPictures, with named pictures from the
 * resource library and backs and backgrounds from .bmp files under the program's Images folder.
 * LoadTableBitmaps drives the load. It takes the size letter from the Card_Size setting ('B' when
 * empty), then loads the markers, the back, the shadow and border strips, and the 52 faces suit by
 * suit. A failed Images file is reported once per path through reported_ and replaced by a default
 * or built-in picture. A library miss leaves an empty bitmap, except a suit sheet, which falls
 * back to set 001 or 003. ListTableLookChoices lists what exists for one size letter.
 */
#include "table/view/card_pictures.h"

#include <cctype>
#include <cstdio>

#include "core/util.h"
#include "platform/gfx/draw.h"
#include "platform/gfx/picture_file.h"
#include "platform/gfx/pictures.h"
#include "platform/sys/paths.h"

namespace tw {

namespace {

// Library names of the rank markers in rank order.
constexpr const char* kRankMarkerCodes[kRankMarkers] = {
    "010", "012", "013", "014", "015", "016", "017", "018", "019", "020", "006", "003", "011"};
// This order fixes the face blocks in CardFaces: H fills indices 0..12, D 13..25, C 26..38 and S
// 39..51.
constexpr char kSuitLetters[4] = {'H', 'D', 'C', 'S'};

// For size 'B' and code "004" the name is "WB004".
std::string MarkerName(char size, const char* code) { return std::string("W") + size + code; }

// A leading D or d marks a back, which tells a failed back from a failed background; requiring two
// characters keeps name[1] readable for the caller.
bool IsBackName(const std::string& name) {
  return name.size() >= 2 && (name[0] == 'D' || name[0] == 'd');
}

}  // namespace

int RankMarkerIndex(code::StartCode start) {
  using code::StartCode;
  // Each code listed here returns directly; any other value falls through to the rank-start test
  // below.
  switch (start) {
    case StartCode::AceColoursEven:
    case StartCode::AceOfEachSuit:
      return 0;
    case StartCode::KingOfEachSuit:
      return kKingMarker;
    case StartCode::AnyCard:
    case StartCode::NoCard:
    case StartCode::CompleteRuns:
    case StartCode::CompleteSuitRuns:
    case StartCode::SingleCard:
    case StartCode::FromStockArea:
    case StartCode::OneBelowBase:
    case StartCode::SharedBase:
      return -1;
  }
  // A rank start shows that rank (marker 0 the Ace .. 12 the King).
  return code::IsRankStart(start) ? code::RankOfStart(start) - 1 : -1;
}

// Probes face sets 1..99 in the library for one size letter and lists the background and back
// files of the Images folder.
TableLookChoices ListTableLookChoices(const GameContext& ctx, const gfx::ResourceLibrary& library,
                                      char size) {
  TableLookChoices c;
  const std::string folder = ctx.ProgramDir + "Images";
  c.Backgrounds = gfx::ListPictureFiles(folder, "b*.bmp");
  // A set counts when all four suit sheets are there.
  for (int set = 1; set <= 99; ++set) {
    bool whole = true;
    for (char suit : kSuitLetters)
      whole = whole && library.Contains(std::string("C") + size + IntToStrPad(set, 3) + suit);
    if (whole) c.FaceSets.push_back(set);
  }
  for (const std::string& name : gfx::ListPictureFiles(folder, std::string("d") + size + "*.bmp")) {
    int n = 0;
    // A back file counts only as d, size letter, three digits, then a dot; a name longer than 6
    // keeps name[5] in range, and number 0 is skipped.
    bool digits = name.size() > 6;
    for (size_t i = 2; digits && i < 5; ++i) {
      digits = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
      if (digits) n = n * 10 + (name[i] - '0');
    }
    if (digits && name[5] == '.' && n > 0) c.Backs.push_back(n);
  }
  return c;
}

// The inner margin is 2 pixels for cards narrower than 40 and 4 otherwise.
gfx::Bitmap BuiltInCardBack(int width, int height) {
  gfx::Bitmap back(width, height);
  gfx::FillRect(back, QRect(0, 0, width, height), gfx::kWhite);
  gfx::FrameRect(back, QRect(0, 0, width, height), gfx::Rgb(64, 64, 64));
  const int m = width < 40 ? 2 : 4;
  const QRect inner(m, m, width - 2 * m, height - 2 * m);
  // The lattice runs both diagonals every 6 pixels; the +600 keeps the anti-diagonal operand
  // non-negative, because % of a negative int is negative in C++, as long as the inner height
  // stays under 600.
  gfx::FillRect(back, inner, gfx::Rgb(32, 64, 160));
  // A light lattice, so a fan of backs still shows its steps.
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    for (int x = inner.left(); x <= inner.right(); ++x)
      if ((x - inner.left() + y - inner.top()) % 6 == 0 ||
          (x - inner.left() - (y - inner.top()) + 600) % 6 == 0)
        gfx::SetPixel(back, x, y, gfx::Rgb(80, 120, 210));
  return back;
}

gfx::Bitmap BuiltInBackground() {
  gfx::Bitmap tile(8, 8);
  gfx::FillRect(tile, QRect(0, 0, 8, 8), gfx::kTableGreen);
  return tile;
}

void PictureLoader::LoadBitmapFromRes(gfx::Bitmap& bitmap, std::string_view name) const {
  bitmap = library_.LoadBitmap(name);
}

gfx::Bitmap PictureLoader::LoadGlyphFromRes(std::string_view name) const {
  return library_.LoadBitmap(name);
}

std::string PictureLoader::ImagesPath(const std::string& name) const {
  return ctx_.ProgramDir + "Images\\" + name + ".bmp";
}

char PictureLoader::SizeLetter() const {
  const std::string s = ctx_.Cfg(cfg::Card_Size);
  return s.empty() ? 'B' : s[0];
}

void PictureLoader::Report(const std::string& path, gfx::PictureStatus status) {
  // insert yields false for a path already in reported_, so each path shows its message at most
  // once per loader.
  if (!reported_.insert(path).second) return;
  const std::string what = status == gfx::PictureStatus::Damaged ? "Cannot load damaged images file:\r"
                                                                 : "Cannot find images file:\r";
  ShowMsg(ctx_, what + sys::ShownPath(path) +
                    "\rSome program components cannot be shown correctly.\r"
                    "Copy the file into the directory that above is specified\r"
                    "or reinstall the program.");
}

// Returns true only when the file itself loaded; on failure bitmap still receives a replacement,
// so callers can always draw.
bool PictureLoader::LoadImagesBitmap(gfx::Bitmap& bitmap, const std::string& name) {
  const std::string path = ImagesPath(name);
  gfx::PictureStatus status;
  gfx::Bitmap picture = gfx::LoadPictureFile(path, &status);
  if (!picture.Empty()) {
    bitmap = std::move(picture);
    return true;
  }
  Report(path, status);
  if (IsBackName(name)) {
    // The size's own default back, else a plain one.
    const char size = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    const int number = size == 'B' ? gfx::kDefaultBack : gfx::kSmallSizeBack;
    gfx::Bitmap fallback = gfx::LoadPictureFile(ImagesPath(gfx::BackFileName(size, number)));
    if (fallback.Empty()) {
      // Last resort at fixed sizes: M 59x80, L 25x32, any other letter 71x96.
      const int w = size == 'M' ? 59 : size == 'L' ? 25 : 71;
      const int h = size == 'M' ? 80 : size == 'L' ? 32 : 96;
      fallback = BuiltInCardBack(w, h);
    }
    bitmap = std::move(fallback);
  } else {
    // Any name that is not a back is taken as a background and gets the green tile.
    bitmap = BuiltInBackground();
  }
  return false;
}

void PictureLoader::DrawImagesBitmap(gfx::Bitmap& canvas, const std::string& name) {
  const std::string path = ImagesPath(name);
  gfx::PictureStatus status;
  const gfx::Bitmap picture = gfx::LoadPictureFile(path, &status);
  if (picture.Empty()) {
    Report(path, status);
    return;
  }
  // The destination y of -YOffset puts the picture on the surface's own first row, whatever its
  // scroll offset.
  gfx::Copy(canvas, 0, -canvas.YOffset(), picture.Width(), picture.Height(), picture, 0, 0);
}

void PictureLoader::fnRiempi(gfx::Bitmap& canvas, int width, int height, int,
                             const std::string& name) {
  if (name.empty()) {
    ShowMsg(ctx_, "fnRiempi Image: bad option");
    return;
  }
  gfx::Bitmap picture;
  LoadImagesBitmap(picture, name);
  const int w = picture.Width(), h = picture.Height();
  // Guards the step loops below, which would never advance with a zero tile size.
  if (w < 1 || h < 1) return;
  // The surface's own first row, whatever its scroll offset.
  const int top = -canvas.YOffset();
  // The first band is tiled from the picture and each later band copied from that first band;
  // width 100 with a 64-wide tile copies at x 0 and 64, overhanging to 128.
  for (int x = 0; x <= width; x += w) gfx::Copy(canvas, x, top, w, h, picture, 0, 0);
  for (int y = h; y <= height; y += h) gfx::Copy(canvas, 0, top + y, width, h, canvas, 0, top);
}

void PictureLoader::LoadSuitImages(CardPictures& pictures, char suit) {
  // first stays -1 for a letter other than H, D, C or S, and nothing is loaded.
  int first = -1;
  for (int i = 0; i < 4; ++i)
    if (kSuitLetters[i] == suit) first = 13 * i;
  if (first < 0) return;
  const char size = SizeLetter();
  const std::string set = ctx_.Cfg(cfg::Card);
  gfx::Bitmap sheet = library_.LoadBitmap(std::string("C") + size + set + suit);
  if (sheet.Empty()) {
    // Only some sets exist at the smaller sizes: fall back to the set every
    // size has, rather than drawing invisible cards.
    const std::string fallback = size == 'B' ? "001" : "003";
    sheet = library_.LoadBitmap(std::string("C") + size + fallback + suit);
    // The note goes to stderr once per set and size, keyed in reported_ alongside the file paths.
    if (!sheet.Empty() && reported_.insert("C" + set + size).second)
      std::fprintf(stderr, "card set %s missing at size %c, using %s\n", set.c_str(), size,
                   fallback.c_str());
  }
  // Faces are cut in cells of the current card size: j 0..9 fill two rows of five, j 10..12 the
  // third row's first cells; j 7 is column 2, row 1, and j 11 is column 1, row 2.
  const int cw = ctx_.CardWidth, ch = ctx_.CardHeight;
  for (int j = 0; j < 13; ++j) {
    gfx::Bitmap& face = pictures.CardFaces[static_cast<size_t>(first + j)];
    face = gfx::Bitmap(cw, ch);
    const int col = j < 10 ? j % 5 : j - 10;
    const int row = j < 10 ? j / 5 : 2;
    gfx::Copy(face, 0, 0, cw, ch, sheet, col * cw, row * ch);
  }
}

void PictureLoader::LoadTableBitmaps(CardPictures& p) {
  // Before the card records are filled nothing loads and p.SizeLetter keeps its previous value.
  if (ctx_.CardRecords.empty()) return;
  const char s = SizeLetter();
  auto marker = [&](gfx::Bitmap& b, const char* code) {
    LoadBitmapFromRes(b, MarkerName(s, code));
  };
  marker(p.TableauBaseBmp, "004");
  marker(p.StockBaseAltBmp, "002");
  marker(p.StockBaseBmp, "022");
  marker(p.RedealMarkerBmp, "005");
  marker(p.StockEmptyBmp, "008");
  marker(p.FoundationBaseBmp, "004");
  for (int r = 0; r < kRankMarkers; ++r)
    marker(p.FoundationRankBmp[static_cast<size_t>(r)], kRankMarkerCodes[r]);
  marker(p.TableauNoFillBmp, "007");
  marker(p.ReserveBaseBmp, "001");
  marker(p.ReserveBase9Bmp, "009");
  // Only the back comes from an Images file, so only it is reported and replaced; library pictures
  // stay empty when absent.
  LoadImagesBitmap(p.CardBackBmp, std::string("D") + s + ctx_.Cfg(cfg::Back_Card));
  const std::string size(1, s);
  LoadBitmapFromRes(p.ShadowBmp1, "SHADOW_" + size + "1");
  LoadBitmapFromRes(p.ShadowBmp2, "SHADOW_" + size + "2");
  LoadBitmapFromRes(p.BorderBmp1, "3D_BORDER_" + size + "1");
  LoadBitmapFromRes(p.BorderBmp2, "3D_BORDER_" + size + "2");
  LoadBitmapFromRes(p.PokerPanelBmp, "Panel_pk");
  // White is the see-through colour of the shadow strips, blue that of the border strips.
  p.ShadowBmp1.SetTransparent(true, gfx::kWhite);
  p.ShadowBmp2.SetTransparent(true, gfx::kWhite);
  p.BorderBmp1.SetTransparent(true, gfx::kBlue);
  p.BorderBmp2.SetTransparent(true, gfx::kBlue);
  for (char suit : kSuitLetters) LoadSuitImages(p, suit);
  // Set last, once every picture has been loaded for s.
  p.SizeLetter = s;
}

}  // namespace tw
