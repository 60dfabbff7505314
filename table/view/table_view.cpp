/*
 * Draws the card table on three layered pictures: the background holds the bare table, the table
 * picture the cards and markers over it, and the window what flies or is dragged.
 * InvalidatePileRect copies table pixels into the window and shows them. Drawing methods call Sync
 * first, so both back pictures follow the vertical scroll offset. Cards are stamped with masked
 * corners, pile bases are tinted over the background, and stock and reserve stacks get edges as
 * deep as their card counts. DrawTable rebuilds everything, animating a deal from one source pile;
 * the TablePort methods map location codes to piles.
 */
#include "table/view/table_view.h"

#include <algorithm>
#include <cmath>

#include "core/cards.h"
#include "core/game_kinds.h"
#include "core/util.h"
#include "engine/deal.h"
#include "engine/ports.h"
#include "platform/gfx/draw.h"
#include "table/geometry.h"
#include "table/view/corners.h"

namespace tw {

using code::PileKind;

namespace {

// Coordinates below kUnusedBelow mark a pile or card position that has no place on this table.
bool Used(int v) { return v >= kUnusedBelow; }

// An index outside the list, negative ones included, gets a shared empty string, so callers need
// no bounds check of their own.
const std::string& Entry(const StringList& list, int i) {
  static const std::string kNone;
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : kNone;
}

// Only the three prefixes that DrawPileCard is given map to a kind; any other prefix gives None.
PileKind KindOfPrefix(const std::string& prefix) {
  if (prefix == "Fila") return PileKind::Tableau;
  if (prefix == "Dest") return PileKind::Foundation;
  if (prefix == "Appogg") return PileKind::Reserve;
  return PileKind::None;
}

// Pile name and 0-based index of a LocateCard code.
std::string LocationName(int location, int& index) {
  // For a code outside every range, the index stays -1 and the name is empty. For example, 3 gives
  // the third tableau with index 2, and -23 gives the third reserve with index 2.
  index = -1;
  if (location == -99) return index = 0, "Mazzo";
  if (location == -98) return index = 1, "Mazzo_Vis";
  if (location >= 1 && location <= kMaxTableaus) {
    index = location - 1;
    return PileName(PileKind::Tableau, index);
  }
  if (location <= -1 && location >= -kMaxFoundations) {
    index = -location - 1;
    return PileName(PileKind::Foundation, index);
  }
  if (location <= -21 && location >= -20 - kMaxReserves) {
    index = -location - 21;
    return PileName(PileKind::Reserve, index);
  }
  return "";
}

// Which way the cards of a pile step from one to the next.
enum class FanWay { None, Down, Across };

FanWay FanWayOf(code::PileLayout layout) {
  using code::PileLayout;
  switch (layout) {
    case PileLayout::FannedDown:
    case PileLayout::ShallowFanDown: return FanWay::Down;
    case PileLayout::FannedRight:
    case PileLayout::SideBySide:
    case PileLayout::NarrowFanRight: return FanWay::Across;
    case PileLayout::Unset:
    case PileLayout::Squared:
    case PileLayout::Lowered:
    case PileLayout::Grid: return FanWay::None;
  }
  return FanWay::None;  // a code no layout knows
}

// A setting that does not parse gives the fallback. A parsed value outside the int range is
// clamped, so a huge number becomes INT32_MAX rather than wrapping.
int ParseCfgInt(const GameContext& ctx, CfgField f, int otherwise) {
  int64_t v = 0;
  if (!ParseInt(ctx.Cfg(f), v)) return otherwise;
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Positions a flight passes through, the last one being the target. The
// step shrinks with the distance so every flight takes about the same time.
std::vector<QPoint> FlightPath(int fromX, int fromY, int toX, int toY, bool fast) {
  std::vector<QPoint> path;
  // The axis with the longer distance is stepped, and the other follows in proportion. For d 500,
  // s is trunc(500 / 10.4 + 0.5) = 48, about 11 points; a fast flight keeps 30 percent of that,
  // 14. For d 0, or a short fast flight such as d 3 (s 1, then 0), the path is empty and no frame
  // is drawn.
  const bool majorY = std::abs(toY - fromY) > std::abs(toX - fromX);
  const int d = majorY ? std::abs(toY - fromY) : std::abs(toX - fromX);
  int s = static_cast<int>(std::trunc(d / (d * 0.0128 + 4) + 0.5));
  if (fast) s = static_cast<int>(std::trunc(s * 0.3));
  if (s <= 0) return path;
  const int majorFrom = majorY ? fromY : fromX, majorTo = majorY ? toY : toX;
  const int minorFrom = majorY ? fromX : fromY, minorTo = majorY ? toX : toY;
  const int dir = majorTo >= majorFrom ? 1 : -1;
  // Each step is capped at what remains, so the last point lands exactly on the target. The
  // division below is never by zero, because a zero distance has already returned with s 0.
  for (int major = majorFrom;;) {
    major += dir * std::min(s, std::abs(majorTo - major));
    // The minor coordinate follows the rounded percentage of the major distance covered, so it
    // reaches its target when p is 100.
    const int p = static_cast<int>(
        std::trunc(std::abs(major - majorFrom) * 100.0 / std::abs(majorTo - majorFrom) + 0.5));
    const int minor = minorFrom + static_cast<int>(std::trunc((minorTo - minorFrom) * p / 100.0));
    path.push_back(majorY ? QPoint(minor, major) : QPoint(major, minor));
    if (major == majorTo) break;
  }
  return path;
}

}  // namespace

int StockEdgeDepth(int cards) { return PileEdgeDepth(cards); }

// Returns the first pile that can serve, in this order: stock, waste, the first reserve while it
// holds at most one card, talon, then the first foundation. A stock slot counts only when both its
// base X and its current X are in use; when nothing qualifies, a default DealStart is returned.
DealStart ChooseDealSource(const GameContext& ctx) {
  auto slot = [&](int i, DealSource mode) -> DealStart {
    return {mode, ctx.GetStockX(i), ctx.GetStockY(i)};
  };
  if (Used(ctx.StockBaseX[0]) && Used(ctx.StockX[0])) return slot(0, DealSource::Stock);
  if (Used(ctx.StockBaseX[1]) && Used(ctx.StockX[1])) return slot(1, DealSource::Waste);
  if (Used(ctx.ReserveX[0]) && PileCardCount(Entry(ctx.AppoggPiles, 0)) <= 1)
    return {DealSource::Reserve1, ctx.GetReserveX(0), ctx.GetReserveY(0)};
  if (Used(ctx.StockBaseX[2]) && Used(ctx.StockX[2])) return slot(2, DealSource::Talon);
  if (Used(ctx.FoundationX[0]))
    return {DealSource::Foundation1, ctx.GetFoundationX(0), ctx.GetFoundationY(0)};
  return {};
}

bool DealRestoresCorners(const GameContext& ctx, DealSource mode) {
  // Any mode whose enum value is 2 or more restores corners. Below that, only the stock does, and
  // only once it is empty.
  if (static_cast<int>(mode) >= 2) return true;
  return mode == DealSource::Stock && PileCardCount(Entry(ctx.MazzoPiles, 0)) == 0;
}

// Steps cover positions 0 through the longest pile's count for every tableau whose left edge is
// placed, including positions past a shorter pile's own count. With two piles and longest 1,
// pile-major order is (0,0), (0,1), (1,0), (1,1); otherwise rows come first: (0,0), (1,0), (0,1),
// (1,1).
std::vector<DealStep> TableauDrawOrder(const GameContext& ctx) {
  std::vector<DealStep> order;
  const int n = std::clamp<int>(ctx.GameRules.TableauCount(), 0, kMaxTableaus);
  const int longest = LongestPileCards(ctx);
  std::vector<int> piles;
  for (int i = 0; i < n; ++i)
    if (CardLeftX(ctx, PileName(PileKind::Tableau, i), i, 0, false) > -10000) piles.push_back(i);
  if (ctx.GameRules.BaseCardsPileMajor() != 0) {
    for (int i : piles)
      for (int p = 0; p <= longest; ++p) order.push_back({i, p});
  } else {
    for (int p = 0; p <= longest; ++p)
      for (int i : piles) order.push_back({i, p});
  }
  return order;
}

// The colour count is read once here; PaintOne picks its green and decides on the fade from it.
TableView::TableView(GameContext& ctx, const gfx::ResourceLibrary& library)
    : ctx_(ctx), library_(library), loader_(ctx, library), colours_(GetColorCount()) {
  // The table picture holds pixels of its own only where cards and markers
  // lie on the bare table, the window only where a card flies, a drag moves
  // or a mark lies over the table.
  table_.ShowOver(&background_);
  window_.ShowOver(&table_);
}

void TableView::SetTableSize(int width, int height) {
  table_size_ = QSize(width, height);
  FitPictures();
}

void TableView::LimitPictures(int width, int height) {
  picture_limit_ = QSize(width, height);
  FitPictures();
}

void TableView::SetScrollBarVisible(bool visible) {
  scroll_bar_visible_ = visible;
  FitPictures();
}

// The table and background pictures take the table size, narrowed to the picture limit when one is
// set; the height is limited only while no scroll bar shows. For a 1000 by 2000 table and an 800
// by 600 limit, that gives 800 by 2000 with the scroll bar and 800 by 600 without it.
void TableView::FitPictures() {
  int w = table_size_.width(), h = table_size_.height();
  if (picture_limit_.isValid()) {
    w = std::min(w, picture_limit_.width());
    if (!scroll_bar_visible_) h = std::min(h, picture_limit_.height());
  }
  table_.SetSize(w, h);
  background_.SetSize(w, h);
}

void TableView::SetWindowSize(int width, int height) { window_.SetSize(width, height); }

// DragBmp is set to the first face picture after each reload.
void TableView::ReloadCardPictures() {
  loader_.LoadTableBitmaps(pictures_);
  pictures_.DragBmp = pictures_.CardFaces[0];
}

// Both back pictures follow the scroll offset; drawing methods call this first so that their
// window coordinates land on the right rows.
void TableView::Sync() {
  table_.SetYOffset(ctx_.GameState.ScrollOffsetY());
  background_.SetYOffset(ctx_.GameState.ScrollOffsetY());
}

void TableView::RaiseTableHeight(int y) {
  // Records the lowest card bottom seen, in unscrolled rows, clamped to the int16_t range of
  // TableHeight; the value only grows. A card at y 100 with CH 96 and scroll 50 gives 246.
  const int bottom = std::clamp(y + CH() + ctx_.GameState.ScrollOffsetY(), -32768, 32767);
  if (bottom > ctx_.GameState.TableHeight())
    ctx_.GameState.TableHeight() = static_cast<int16_t>(bottom);
}

// Clipped to the window; nothing is shown when the clip is empty or no Repaint hook is set.
void TableView::Show(QRect r) {
  r = r.intersected(window_.Bounds());
  if (!r.isEmpty() && hooks_.Repaint) hooks_.Repaint(r);
}

// ---- Background ----

void TableView::FillAll(gfx::Bitmap& canvas, gfx::Colour colour) {
  // The background is filled whole. Any other canvas gets a rectangle one pixel larger than the
  // table, starting at its own top row.
  if (&canvas == &background_) {
    background_.Fill(colour);
    return;
  }
  // Fills reach the surface's own first row whatever its scroll offset.
  gfx::FillRect(canvas, QRect(0, -canvas.YOffset(), table_.Width() + 1, table_.Height() + 1),
                colour);
}

void TableView::TileAll(gfx::Bitmap& canvas, const std::string& name) {
  // Other canvases are tiled by the loader; the background loads the picture once and tiles it
  // itself.
  if (&canvas != &background_) {
    loader_.fnRiempi(canvas, table_.Width() + 1, table_.Height() + 1, 0, name);
    return;
  }
  gfx::Bitmap picture;
  loader_.LoadImagesBitmap(picture, name);
  background_.FillTiled(picture, 0, 0);
}

void TableView::PaintOne(gfx::Bitmap& canvas, int kind, gfx::Colour colour, gfx::Colour fixed) {
  // Kind 0 or below is the default green (gfx::kGreen at 256 colours or fewer). Kind 1, or any
  // kind with a fixed colour, gives a plain or faded colour, and the fixed colour wins when it is
  // 1 or more. Any other kind is a picture named from "B" and the kind padded to three places:
  // tiled below 500, drawn once over green from 500 up.
  const gfx::Colour green = colours_ <= 256 ? gfx::kGreen : gfx::kTableGreen;
  if (kind <= 0) {
    FillAll(canvas, green);
  } else if (kind == 1 || fixed != 0) {
    const gfx::Colour fill = fixed >= 1 ? fixed : colour;
    // The fade needs more than 256 colours as well as the Fade_Background setting.
    if (ctx_.Cfg(cfg::Fade_Background) == "Y" && colours_ > 256) {
      // The fade covers the whole fill.
      const int extra = scroll_bar_visible_ ? 80 : 1;
      const QRect fade(0, -canvas.YOffset(), table_size_.width() + 1,
                       table_size_.height() + extra);
      if (&canvas == &background_) {
        // Its rows are one colour each: one column of it, repeated across.
        gfx::Bitmap column(1, fade.height());
        gfx::FillGradient(column, QRect(0, 0, 1, fade.height()), fill, gfx::kBlack);
        background_.FillTiled(column, 0, 0);
      } else {
        gfx::FillGradient(canvas, fade, fill, gfx::kBlack);
      }
    } else {
      FillAll(canvas, fill);
    }
  } else {
    const std::string name = "B" + IntToStrPad(kind, 3);
    if (kind < 500) {
      TileAll(canvas, name);
    } else {
      // A one-off picture may not fill the table: the default green shows around it.
      FillAll(canvas, green);
      loader_.DrawImagesBitmap(canvas, name);
    }
  }
}

void TableView::PaintBackground(gfx::Bitmap& canvas, int kind, gfx::Colour colour,
                                gfx::Colour fixed, bool canvasOnly) {
  Sync();
  // The background itself is painted only when canvasOnly is false and the background is not
  // already the canvas.
  const bool alsoBackground = !canvasOnly && &canvas != &background_;
  // The table picture painted with the bare table shows it again.
  const bool showBare = alsoBackground && IsTable(canvas);
  // In demo mode the demo tile replaces every kind, on every surface touched.
  if (ctx_.DemoMode) {
    // The bare table follows the demo tile too, so erasing shows no patches
    // of the normal table.
    if (!showBare) TileAll(canvas, "Y001");
    if (alsoBackground) TileAll(background_, "Y001");
  } else {
    if (!showBare) PaintOne(canvas, kind, colour, fixed);
    if (alsoBackground) PaintOne(background_, kind, colour, fixed);
  }
  // The table picture is copied from the background only after the background has been painted, so
  // both show the same table.
  if (showBare) CopyBackgroundToCanvas(table_);
}

void TableView::PaintBackgroundFromSettings(gfx::Bitmap& canvas) {
  // A Background_def of "Y" forces the default green. Otherwise a Background_bmp of 0 (or one that
  // does not parse) selects a colour from Background_Col and Background_Fixed_Col, and any other
  // number is taken as a picture kind.
  if (ctx_.Cfg(cfg::Background_def) == "Y") {
    PaintBackground(canvas, 0, 0, 0, false);
    return;
  }
  const int picture = ParseCfgInt(ctx_, cfg::Background_bmp, 0);
  if (picture == 0)
    PaintBackground(canvas, 1, ParseCfgInt(ctx_, cfg::Background_Col, 0),
                    ParseCfgInt(ctx_, cfg::Background_Fixed_Col, 0), false);
  else
    PaintBackground(canvas, picture, 0, 0, false);
}

void TableView::CopyBackgroundToCanvas(gfx::Bitmap& canvas) {
  Sync();
  // Window coordinates on both sides: the table picture gets every row, the
  // window the rows from the scroll position.
  const int top = -background_.YOffset();
  gfx::Copy(canvas, 0, top, background_.Width(), background_.Height(), background_, 0, top);
}

// ---- Cards ----

void TableView::DrawCard(int card, int x, int y, int, gfx::Bitmap& canvas, bool shaded) {
  // Unused positions draw nothing. Codes above 52 are reduced by 52, so 60 draws face 8 (index 7);
  // anything outside 1 to 52 after that draws nothing. The fourth argument is not used.
  if (!Used(x) || !Used(y)) return;
  const int f = card > 52 ? card - 52 : card;
  if (f < 1 || f > 52) return;
  Sync();
  StampCard(pictures_.CardFaces[static_cast<size_t>(f - 1)], x, y, CH(), canvas, shaded);
  RaiseTableHeight(y);
}

void TableView::DrawCardBack(int x, int y, int height, gfx::Bitmap& canvas, bool shaded) {
  // A height below CH cuts the back short and drops its bottom corners; a height of 0 or less
  // draws nothing.
  if (!Used(x) || !Used(y) || height <= 0) return;
  Sync();
  StampCard(pictures_.CardBackBmp, x, y, height, canvas, shaded);
  RaiseTableHeight(y);
}

void TableView::StampCard(const gfx::Bitmap& picture, int x, int y, int height,
                          gfx::Bitmap& canvas, bool shaded) {
  // The picture goes straight onto the canvas and its corners are set there
  // (masking a copy of the shared picture would copy all of its pixels on
  // every card drawn). The top corners keep what lay beneath, the bottom ones
  // show the bare table (a shaded card's bottom right is its shadow's grey);
  // a picture cut short above its bottom row keeps no bottom corners. What
  // the corners show is read before the picture lands, whatever surface it
  // lands on.
  const int mask = ctx_.TfrmMain.CardMaskMode;
  // Top corners are taken over the requested height, bottom corners over a full card; up to 12
  // kept pixels are expected.
  const int rows = std::min(height, CH());
  // A cut-short card gets no bottom corners. A shaded card takes only its bottom-left corner from
  // the table and gets silver in the bottom right.
  const unsigned bottom = rows < CH() ? 0u : shaded ? kBottomLeftCorner : kBottomCorners;
  struct Kept {
    QPoint at;
    gfx::Colour colour;
  };
  std::vector<Kept> kept;
  kept.reserve(12);
  for (const QPoint& p : CornerPixels(QRect(x, y, CW(), height), kTopCorners, mask))
    kept.push_back({p, gfx::GetPixel(canvas, x + p.x(), y + p.y())});
  const QRect r(x, y, CW(), CH());
  for (const QPoint& p : CornerPixels(r, bottom, mask))
    kept.push_back({p, gfx::GetPixel(background_, x + p.x(), y + p.y())});
  if (shaded && bottom) {
    for (const QPoint& p : CornerPixels(r, kBottomRightCorner, mask))
      kept.push_back({p, gfx::kSilver});
  }
  gfx::Copy(canvas, x, y, CW(), rows, picture, 0, 0);
  // Corner pixels read as kInvalidColour are not written back.
  for (const Kept& k : kept) {
    if (k.colour != gfx::kInvalidColour)
      gfx::SetPixel(canvas, x + k.at.x(), y + k.at.y(), k.colour);
  }
}

// Makes a full card-sized copy with no corner work; callers restore the corners themselves where
// needed.
void TableView::BlitCardBitmap(const gfx::Bitmap& bitmap, int x, int y, gfx::Bitmap& canvas) {
  if (!Used(x) || !Used(y)) return;
  Sync();
  gfx::Copy(canvas, x, y, CW(), CH(), bitmap, 0, 0);
  RaiseTableHeight(y);
}

void TableView::RestoreCornersOnCanvas(gfx::Bitmap& canvas, QRect r) {
  Sync();
  // The corners of r take the background's pixels at the same place.
  MaskCardCorners(background_, r, canvas, ctx_.TfrmMain.CardMaskMode, r);
}

bool TableView::DrawBaseForRank(code::StartCode start, int x, int y, gfx::Bitmap& canvas) {
  // Returns false, with nothing drawn, for a start code that has no rank marker.
  const int rank = RankMarkerIndex(start);
  if (rank < 0) return false;
  BlitCardBitmap(pictures_.FoundationRankBmp[static_cast<size_t>(rank)], x, y, canvas);
  return true;
}

// Most markers are the shared pictures. The deal marker is loaded into the caller's scratch on
// each call, so its pointer is good only while scratch lives. An out-of-range rank, or no marker,
// gives nullptr.
const gfx::Bitmap* TableView::MarkerBitmap(const MarkerChoice& choice, gfx::Bitmap& scratch) {
  CardPictures& p = pictures_;
  switch (choice.marker) {
    case Marker::StockBase:
      return &p.StockBaseBmp;
    case Marker::StockEmpty:
      return &p.StockEmptyBmp;
    case Marker::StockBaseAlt:
      return &p.StockBaseAltBmp;
    case Marker::DealMarker:
      loader_.LoadBitmapFromRes(scratch, std::string("W") + ctx_.Cfg(cfg::Card_Size) + "021");
      return &scratch;
    case Marker::FoundationBase:
      return &p.FoundationBaseBmp;
    case Marker::Rank:
      if (choice.rank < 0 || choice.rank >= kRankMarkers) return nullptr;
      return &p.FoundationRankBmp[static_cast<size_t>(choice.rank)];
    case Marker::TableauBase:
      return &p.TableauBaseBmp;
    case Marker::TableauNoFill:
      return &p.TableauNoFillBmp;
    case Marker::ReserveBase:
      return &p.ReserveBaseBmp;
    case Marker::ReserveBase9:
      return &p.ReserveBase9Bmp;
    case Marker::None:
      break;
  }
  return nullptr;
}

namespace {

// Lays a marker drawn for the default green over the table under it, in
// place: where the marker is darker than the green, the table is shaded by
// as much; where a channel is lighter, that channel goes as far towards
// white. On the default green the marker comes out as drawn.
void TintOver(gfx::Bitmap& under, const gfx::Bitmap& marker) {
  QImage& img = under.Image();
  const QImage& m = marker.Image();
  const QRgb green = gfx::ToQRgb(gfx::kTableGreen);
  const int g[3] = {qRed(green), qGreen(green), qBlue(green)};
  // Only the area that both pictures cover is processed.
  for (int y = 0; y < std::min(img.height(), m.height()); ++y)
    for (int x = 0; x < std::min(img.width(), m.width()); ++x) {
      const QRgb mp = m.pixel(x, y), tp = img.pixel(x, y);
      const int mc[3] = {qRed(mp), qGreen(mp), qBlue(mp)};
      const int tc[3] = {qRed(tp), qGreen(tp), qBlue(tp)};
      // shade is the marker's green relative to the table green, capped at 1. If a marker's green
      // channel is half the table green's, shade is 0.5 and a table channel of 200 becomes 100. If
      // that marker channel exceeds half the green's, the result is instead lifted towards white
      // by the fraction of the excess.
      const double shade = std::min(1.0, static_cast<double>(mc[1]) / g[1]);
      int oc[3];
      for (int c = 0; c < 3; ++c) {
        const double base = tc[c] * shade, from = g[c] * shade;
        const double lift = mc[c] > from ? (mc[c] - from) / (255.0 - from) : 0.0;
        oc[c] = std::clamp(static_cast<int>(std::lround(base + (255.0 - base) * lift)), 0, 255);
      }
      img.setPixel(x, y, qRgb(oc[0], oc[1], oc[2]));
    }
}

}  // namespace

// Nothing is drawn for an unused position or a kind with no marker. Otherwise the card-sized patch
// of background under the place is tinted by the marker and blitted, and its corners are set back
// to the bare table.
void TableView::DrawPileBase(PileKind kind, int x, int y, int pileIndex, gfx::Bitmap& canvas) {
  if (!Used(x) || !Used(y)) return;
  gfx::Bitmap scratch;
  const gfx::Bitmap* marker = MarkerBitmap(ChooseMarker(ctx_, kind, pileIndex), scratch);
  if (!marker) return;
  Sync();
  // A frame on a blue or pictured table is a darker patch of that table
  // with a light edge, not a green card.
  gfx::Bitmap under(CW(), CH());
  gfx::Copy(under, 0, 0, CW(), CH(), background_, x, y);
  TintOver(under, *marker);
  BlitCardBitmap(under, x, y, canvas);
  RestoreCornersOnCanvas(canvas, QRect(x, y, CW(), CH()));
}

void TableView::DrawTableauAndReserveBases(gfx::Bitmap& canvas) {
  // Tableau rows are stored unscrolled, so the scroll is taken off here; the counts are clamped to
  // the sizes of the arrays.
  const int scroll = ctx_.GameState.ScrollOffsetY();
  const int n = std::clamp<int>(ctx_.GameRules.TableauCount(), 0, kMaxTableaus);
  for (int i = 0; i < n; ++i) {
    const size_t u = static_cast<size_t>(i);
    if (Used(ctx_.TableauX[u]) && Used(ctx_.TableauY[u]))
      DrawPileBase(PileKind::Tableau, ctx_.TableauX[u], ctx_.TableauY[u] - scroll, i, canvas);
  }
  const int q = std::clamp<int>(ctx_.GameRules.ReserveCount(), 0, kMaxReserves);
  for (int i = 0; i < q; ++i)
    DrawPileBase(PileKind::Reserve, ctx_.GetReserveX(i), ctx_.GetReserveY(i), i, canvas);
}

// With direct false, the table picture is inverted instead of the canvas; the window repaints only
// when the window itself was passed.
void TableView::InvertCardRect(gfx::Bitmap& canvas, bool direct, QRect r) {
  Sync();
  InvertCardFace(direct ? canvas : table_, r, ctx_.TfrmMain.CardMaskMode);
  if (&canvas == &window_) Show(r);
}

void TableView::HighlightSelectedCards(gfx::Bitmap& canvas, bool direct) {
  // Applies only to selection games; the selection is the card list on the first foundation.
  if (!IsSelectionGame(ctx_.GameRules)) return;
  const std::string& selection = Entry(ctx_.DestPiles, 0);
  std::vector<QRect> found;
  for (int k = 0; k < PileCardCount(selection); ++k) {
    const int card = PileCardAt(selection, k);
    Rect r;
    // A selected card that cannot be found (covered) is left alone.
    if (card <= 0 || !FindCardRect(ctx_, card, r)) continue;
    DrawCard(card, r.Left, r.Top, -1, canvas, false);
    found.emplace_back(r.Left, r.Top, CW(), CH());
  }
  // Every found card is redrawn before any is inverted, so no drawing covers an inversion already
  // made.
  for (const QRect& r : found) InvertCardRect(canvas, direct, r);
}

// ---- Window ----

void TableView::InvalidatePileRect(QRect r) {
  // The window area takes the table picture's pixels, which removes anything drawn on the window
  // there, and is then shown.
  Sync();
  r = r.intersected(window_.Bounds());
  if (r.isEmpty()) return;
  gfx::Copy(window_, r.x(), r.y(), r.width(), r.height(), table_, r.x(), r.y());
  Show(r);
}

void TableView::InvalidateTable() { InvalidatePileRect(window_.Bounds()); }

void TableView::RefreshScreen() { InvalidateTable(); }

// ---- Flights ----

void TableView::DefaultFlight(int card, bool faceDown, int fromX, int fromY, int toX, int toY) {
  // Drawing on the window raises TableHeight, so it is saved here and put back after the flight.
  const int16_t height = ctx_.GameState.TableHeight();
  QRect last(fromX, fromY, CW(), CH());
  // Each frame puts the table back over the previous card place, then draws the shaded card on the
  // window and shows it.
  for (const QPoint& p : FlightPath(fromX, fromY, toX, toY, true)) {
    // A step no one would see: its two showings are only timed.
    if (hooks_.FrameDue && hooks_.SkipFrame && !hooks_.FrameDue()) {
      hooks_.SkipFrame();
      hooks_.SkipFrame();
      continue;
    }
    InvalidatePileRect(last);
    if (faceDown)
      DrawCardBack(p.x(), p.y(), CH(), window_, true);
    else
      DrawCard(card, p.x(), p.y(), -1, window_, true);
    last = QRect(p.x(), p.y(), CW(), CH());
    Show(last);
  }
  InvalidatePileRect(last);
  ctx_.GameState.TableHeight() = height;
}

void TableView::Fly(int card, bool faceDown, int fromX, int fromY, int toX, int toY) {
  // A Flight hook, when set, replaces the default flight entirely.
  if (hooks_.Flight)
    hooks_.Flight(card, faceDown, fromX, fromY, toX, toY);
  else
    DefaultFlight(card, faceDown, fromX, fromY, toX, toY);
}

// ---- Piles ----

void TableView::DrawPileCard(const std::string& prefix, const std::string& pile, int index,
                             int cardIndex, int fromX, int fromY, int pileX, int pileY,
                             bool animate, gfx::Bitmap& canvas, bool restoreCorners) {
  Sync();
  // A seventh of the card's width and height: the offset by which a dealt card is lifted before it
  // flies.
  const int s = CW() / 7, t = CH() / 7;
  const int card = PileCardAt(pile, cardIndex);
  const std::string name = prefix + std::to_string(index + 1);
  const int count = PileCardCount(pile);
  // A squared reserve's edge lies under all of its cards.
  if (cardIndex == 0 && prefix == "Appogg") {
    if (DrawReserveEdge(animate ? table_ : canvas, index) && animate)
      InvalidatePileRect(ReserveExtent(index));
  }
  if (card > 0) {
    // Positions count from the far end of the pile: with 3 cards, cardIndex 0 is placed with k 3.
    const int k = count - cardIndex;
    const int x = CardLeftX(ctx_, name, index, k, true);
    const int y = CardTopY(ctx_, name, index, k, true);
    const bool down = IsCardFaceDown(ctx_, card);
    const QRect from(fromX, fromY, CW(), CH());
    // Unanimated, the card goes straight onto the canvas. Animated, it is shown at the source on
    // the window, lifted by s and t, flown to its place, then drawn onto the table picture and
    // copied to the window.
    if (!animate) {
      if (down)
        DrawCardBack(x, y, CH(), canvas, false);
      else
        DrawCard(card, x, y, index, canvas, false);
    } else if (down) {
      // A face-down card flies as a back; the source's corners are restored first when that is
      // asked for.
      Delay(ctx_, 2);
      if (restoreCorners) RestoreCornersOnCanvas(table_, from);
      DrawCardBack(fromX + s, fromY + t, CH(), window_, true);
      Show(from.adjusted(0, 0, s, t));
      Delay(ctx_, 1);
      Fly(card, true, fromX + s, fromY + t, x, y);
      DrawCardBack(x, y, CH(), table_, false);
      InvalidatePileRect(QRect(x, y, CW(), CH()));
    } else {
      // A face-up card is shown at the source, covered there by a back, and flies face up from the
      // lifted place.
      Delay(ctx_, 2);
      DrawCard(card, fromX, fromY, index, window_, true);
      Show(from);
      if (restoreCorners) RestoreCornersOnCanvas(table_, from);
      Delay(ctx_, 2);
      DrawCardBack(fromX, fromY, CH(), window_, true);
      DrawCard(card, fromX + s, fromY + t, index, window_, true);
      Show(from.adjusted(0, 0, s, t));
      Delay(ctx_, 1);
      Fly(card, false, fromX + s, fromY + t, x, y);
      DrawCard(card, x, y, index, table_, false);
      InvalidatePileRect(QRect(x, y, CW(), CH()));
    }
  }
  // Only the call for cardIndex 0 draws the base marker of an empty pile or fixes the bottom
  // card's corners; when animated, both the window and the table picture get it.
  if (cardIndex != 0) return;
  if (count == 0) {
    const PileKind kind = KindOfPrefix(prefix);
    if (animate) {
      DrawPileBase(kind, pileX, pileY, index, window_);
      DrawPileBase(kind, pileX, pileY, index, table_);
      Show(QRect(pileX, pileY, CW(), CH()));
    } else {
      DrawPileBase(kind, pileX, pileY, index, canvas);
    }
    return;
  }
  // The bottom card's corners show the table, whatever was drawn there before.
  const int bottomY = CardTopY(ctx_, name, index, count, true);
  // A squared reserve's cards lie up and left of its place, on its edge.
  const int bottomX = prefix == "Fila"     ? ctx_.TableauX[static_cast<size_t>(index)]
                      : prefix == "Appogg" ? CardLeftX(ctx_, name, index, count, true)
                                           : pileX;
  const QRect r(bottomX, prefix == "Fila" || prefix == "Appogg" ? bottomY : pileY, CW(), CH());
  if (animate) {
    RestoreCornersOnCanvas(window_, r);
    RestoreCornersOnCanvas(table_, r);
  } else {
    RestoreCornersOnCanvas(canvas, r);
  }
}

void TableView::DrawStockEdge(gfx::Bitmap& canvas, bool keepPosition, int slot, int length,
                              bool force, bool alsoTable) {
  if (slot < 0 || slot >= kStockSlots) return;
  Sync();
  const size_t u = static_cast<size_t>(slot);
  // The depth comes from length divided by three; callers pass the length of the pile string.
  const int d = StockEdgeDepth(length / 3);
  const int bx = ctx_.StockBaseX[u], by = ctx_.StockBaseY[u];
  // How far up and left the slot's top card lay before this call: that much
  // of the old, thicker stack is taken back to bare table, and no more, so a
  // pile laid close beside the stock keeps its cards.
  int reach = d;
  if (Used(ctx_.StockX[u]) && Used(ctx_.StockY[u])) {
    // reach is clamped between the new depth and 15.
    const int was = std::max(bx - ctx_.GetStockX(slot), by - ctx_.GetStockY(slot));
    reach = std::clamp(was, d, 15);
  }
  // Unless keepPosition is set, the slot's top card moves to its base minus the depth, stored with
  // the scroll added. If it is already there and force is false, nothing is drawn.
  if (!keepPosition) {
    const int x = bx - d, y = by - d;
    if (!force && ctx_.GetStockX(slot) == x && ctx_.GetStockY(slot) == y) return;
    ctx_.SetStockX(slot, x);
    ctx_.SetStockY(slot, y + ctx_.GameState.ScrollOffsetY());
  }
  const CardPictures& p = pictures_;
  // Every strip is clipped to this rectangle, so drawing never goes beyond the stack's old extent.
  const QRect own(bx - reach, by - reach, CW() + reach, CH() + reach);
  // Crops the target rectangle to own and shifts the source start by the same amount: a strip that
  // starts 3 pixels left of own reads its source from 3 pixels further in.
  auto clipped = [&](gfx::Bitmap& target, int x, int y, int w, int h, const gfx::Bitmap& source,
                     int sx, int sy, bool transparent) {
    const QRect r = QRect(x, y, w, h) & own;
    if (r.isEmpty()) return;
    sx += r.x() - x;
    sy += r.y() - y;
    if (transparent)
      gfx::CopyTransparent(target, r.x(), r.y(), r.width(), r.height(), source, sx, sy,
                           gfx::kBlue);
    else
      gfx::Copy(target, r.x(), r.y(), r.width(), r.height(), source, sx, sy);
  };
  auto put = [&](gfx::Bitmap& target) {
    // The strips' transparent pixels show the table, not a corner of the
    // card that lay there before the slot moved.
    clipped(target, bx - 13, by + CH() - 1 - d, CW() + 11, d + 1, background_, bx - 13,
            by + CH() - 1 - d, false);
    clipped(target, bx + CW() - 1 - d, by - 13, d + 1, CH() + 13, background_, bx + CW() - 1 - d,
            by - 13, false);
    // Next come the border strips, with their blue pixels transparent; then the bands above and to
    // the left of the new edge go back to bare table.
    clipped(target, bx - 13, by + CH() - 1 - d, CW() + 11, d + 1, p.BorderBmp2, 0, 15 - d, true);
    clipped(target, bx + CW() - 1 - d, by - 13, d + 1, CH() + 13, p.BorderBmp1, 15 - d, 0, true);
    clipped(target, bx - 15, by - 15, CW() + 16, 16 - d, background_, bx - 15, by - 15, false);
    clipped(target, bx - 15, by - 14, 16 - d, CH() + 15, background_, bx - 15, by - 14, false);
  };
  put(canvas);
  // The table picture gets the same strips unless it was the canvas.
  if (alsoTable && !IsTable(canvas)) put(table_);
}

// The reserve's place, extended up and to the left by its edge depth.
QRect TableView::ReserveExtent(int index) const {
  const int d = ReserveEdgeDepth(ctx_, index);
  return QRect(ctx_.GetReserveX(index) - d, ctx_.GetReserveY(index) - d, CW() + d, CH() + d);
}

bool TableView::DrawReserveEdge(gfx::Bitmap& canvas, int index) {
  const int d = ReserveEdgeDepth(ctx_, index);
  const int bx = ctx_.GetReserveX(index), by = ctx_.GetReserveY(index);
  // Returns false when the reserve has no edge or no place; callers then have nothing to repaint.
  if (d == 0 || !Used(bx) || !Used(by)) return false;
  Sync();
  // The stock's strips, but only inside the pile's own area: a reserve has
  // no margin of its own around it, other piles may lie close.
  const QRect area = ReserveExtent(index);
  const int bottom = by + CH() - 1 - d, right = bx + CW() - 1 - d;
  // The background goes down first, so a thinner edge drawn over a thicker one leaves no old strip
  // behind.
  gfx::Copy(canvas, area.x(), bottom, area.width(), d + 1, background_, area.x(), bottom);
  gfx::Copy(canvas, right, area.y(), d + 1, area.height(), background_, right, area.y());
  // The strips' pictures start 13 pixels out, where the deepest edge starts.
  const int e = std::min(d, 13);
  const CardPictures& p = pictures_;
  gfx::CopyTransparent(canvas, bx - e, bottom, CW() - 2 + e, d + 1, p.BorderBmp2, 13 - e, 15 - d,
                       gfx::kBlue);
  gfx::CopyTransparent(canvas, right, by - e, d + 1, CH() + e, p.BorderBmp1, 15 - d, 13 - e,
                       gfx::kBlue);
  return true;
}

void TableView::DrawStockSlotMarker(int slot, gfx::Bitmap& canvas) {
  static constexpr PileKind kKinds[kStockSlots] = {PileKind::Stock, PileKind::Waste,
                                                   PileKind::Talon};
  // Slots 0, 1 and 2 map to the stock, waste and talon markers, with pile index -1.
  DrawPileBase(kKinds[slot], ctx_.GetStockX(slot), ctx_.GetStockY(slot), -1, canvas);
}

void TableView::DrawStockSlotTop(int slot, gfx::Bitmap& canvas) {
  // An empty slot shows its marker and a filled one its shaded top card face, whatever the stock's
  // face-down rule.
  const std::string& pile = Entry(ctx_.MazzoPiles, slot);
  if (PileCardCount(pile) == 0)
    DrawStockSlotMarker(slot, canvas);
  else
    DrawCard(TopCard(pile), ctx_.GetStockX(slot), ctx_.GetStockY(slot), -1, canvas, true);
}

// What a stock slot shows is the same after a move as in a whole redraw:
// the stock by the game's rule (its top card face up or a back), the other
// slots their top card; a lone card keeps table-coloured corners.
void TableView::DrawStockSlotTop(int slot, gfx::Bitmap& canvas, bool animate) {
  // The stock slot shows a back when its rules keep it face down or while animating; other slots,
  // and a face-up stock, show their top face.
  const size_t u = static_cast<size_t>(slot);
  const std::string& pile = Entry(ctx_.MazzoPiles, slot);
  const int x = ctx_.GetStockX(slot), y = ctx_.GetStockY(slot);
  // An empty slot is wiped to the background, its edge is forced to zero depth, and then its
  // marker is drawn.
  if (PileCardCount(pile) == 0) {
    // Some slots have no marker: the last card's picture must not stay.
    gfx::Copy(canvas, x, y, CW(), CH(), background_, x, y);
    DrawStockEdge(canvas, false, slot, 0, true, false);
    DrawStockSlotMarker(slot, canvas);
  } else if (slot == 0 && (ctx_.GameRules.StockFaceDown() != 0 || animate))
    DrawCardBack(x, y, CH(), canvas, true);
  else
    DrawCard(TopCard(pile), x, y, -1, canvas, true);
  // A lone card gets table corners at the slot's base place, after whichever picture was drawn.
  if (PileCardCount(pile) == 1)
    RestoreCornersOnCanvas(canvas, QRect(ctx_.StockBaseX[u], ctx_.StockBaseY[u], CW(), CH()));
}

void TableView::DrawStockAndFoundations(gfx::Bitmap& canvas, bool animate, int fromX, int fromY,
                                        DealSource mode) {
  Sync();
  // Only slots with a placed base are drawn; each edge is forced to the pile string's length, so
  // the slot's top position is reset.
  for (int slot = 0; slot < kStockSlots; ++slot) {
    const size_t u = static_cast<size_t>(slot);
    if (ctx_.StockBaseX[u] <= -10000) continue;
    const std::string& pile = Entry(ctx_.MazzoPiles, slot);
    DrawStockEdge(canvas, false, slot, static_cast<int>(pile.size()), true, false);
    DrawStockSlotTop(slot, canvas, animate);
  }
  // Foundations are drawn card by card through DrawPileCard, using the deal mode's corner rule.
  const bool restore = DealRestoresCorners(ctx_, mode);
  for (int i = 0; i < kMaxFoundations; ++i) {
    if (ctx_.FoundationX[static_cast<size_t>(i)] <= -10000) continue;
    const std::string& pile = Entry(ctx_.DestPiles, i);
    for (int p = 0; p <= PileCardCount(pile); ++p)
      DrawPileCard("Dest", pile, i, p, fromX, fromY, ctx_.GetFoundationX(i), ctx_.GetFoundationY(i),
                   animate, canvas, restore);
  }
}

void TableView::DrawTable(gfx::Bitmap& canvas, bool animate) {
  // Nothing is drawn unless a game is in progress, the demo runs or keep_idle_table_ is set.
  if (!ctx_.TfrmMain.GameInProgress && !ctx_.DemoMode && !keep_idle_table_) return;
  GameStateRecord& state = ctx_.GameState;
  // The whole table is laid out from the top. The scroll goes to 0, the stock bases and the poker
  // panel go back to their unscrolled rows, and TableHeight restarts at 0 so that the cards drawn
  // below raise it again.
  state.ScrollOffsetY() = 0;
  for (int i = 0; i < kStockSlots; ++i)
    ctx_.StockBaseY[static_cast<size_t>(i)] = ctx_.StockBaseYUnscrolled[static_cast<size_t>(i)];
  state.PokerPanelY() = state.PokerPanelBaseY();
  if (hooks_.ScrollToTop) hooks_.ScrollToTop();
  Sync();
  state.TableHeight() = 0;
  const GameRulesRecord& rules = ctx_.GameRules;

  // Records whether any tableau or reserve holds a card; only then can a deal be animated.
  bool cardsPresent = false;
  for (int i = 0; i < std::clamp<int>(rules.TableauCount(), 0, kMaxTableaus); ++i)
    cardsPresent = cardsPresent || PileCardCount(Entry(ctx_.FilaPiles, i)) > 0;
  for (int i = 0; i < std::clamp<int>(rules.ReserveCount(), 0, kMaxReserves); ++i)
    cardsPresent = cardsPresent || PileCardCount(Entry(ctx_.AppoggPiles, i)) > 0;

  // When animated, the tableau and reserve bases show first, on the canvas and on the table
  // picture, except with a side-by-side tableau layout.
  if (animate && rules.TableauLayout() != code::PileLayout::SideBySide) {
    DrawTableauAndReserveBases(canvas);
    if (!IsTable(canvas)) DrawTableauAndReserveBases(table_);
  }
  // Stock and foundations always go into the table picture, unanimated, before the deal.
  DrawStockAndFoundations(table_, false, 0, 0, DealSource::None);

  DealStart source;
  if (animate && cardsPresent) source = ChooseDealSource(ctx_);
  // Without a place to deal from the cards are simply drawn.
  const bool deal = source.mode != DealSource::None;
  const bool restore = deal && DealRestoresCorners(ctx_, source.mode);
  bool shuffling = false;
  // A deal starts with a back shown on the source. The shuffle sound loops only with a sound port
  // and both sound settings at "Y", and stops once every pile is drawn.
  if (deal) {
    const QRect from(source.x, source.y, CW(), CH());
    DrawCardBack(source.x, source.y, CH(), table_, true);
    RefreshScreen();
    if (restore) RestoreCornersOnCanvas(canvas, from);
    Delay(ctx_, 100);
    SoundPort* sound = SoundOf(ctx_);
    if (sound && ctx_.Cfg(cfg::Sounds_Enabled) == "Y" && ctx_.Cfg(cfg::Sounds_Shuffle) == "Y") {
      sound->PlaySound("Shuffle", SoundMode::Loop);
      shuffling = true;
    }
  }
  // A deal that cannot be animated is drawn straight into the table picture
  // and then shown, whichever surface was asked for.
  gfx::Bitmap& target = animate && !deal ? table_ : canvas;
  // Without a deal, stock and foundations are drawn again onto the target, which may be the
  // canvas.
  if (!deal) DrawStockAndFoundations(target, false, 0, 0, DealSource::None);

  for (int i = 0; i < kMaxReserves; ++i) {
    if (ctx_.ReserveX[static_cast<size_t>(i)] <= -10000) continue;
    // Reserve 1 is skipped when it is the deal source; its final state is drawn after the deal.
    if (i == 0 && source.mode == DealSource::Reserve1) continue;
    const std::string& pile = Entry(ctx_.AppoggPiles, i);
    for (int p = 0; p <= PileCardCount(pile); ++p)
      DrawPileCard("Appogg", pile, i, p, source.x, source.y, ctx_.GetReserveX(i),
                   ctx_.GetReserveY(i), deal, target, restore);
  }
  // Tableau cards come in TableauDrawOrder, each flying from the source when dealing.
  for (const DealStep& step : TableauDrawOrder(ctx_)) {
    const std::string name = PileName(PileKind::Tableau, step.pile);
    DrawPileCard("Fila", Entry(ctx_.FilaPiles, step.pile), step.pile, step.position, source.x,
                 source.y, CardLeftX(ctx_, name, step.pile, 0, false),
                 ctx_.TableauY[static_cast<size_t>(step.pile)] - state.ScrollOffsetY(), deal,
                 target, restore);
  }
  if (shuffling) SoundOf(ctx_)->StopSound();

  if (deal) {
    // The source in its final state, on both surfaces.
    auto finalState = [&](PileKind kind, const std::string& pile, int slot, int x, int y) {
      // An emptied source shows its marker; a stock slot keeps a shaded top card, while other
      // piles get an unshaded one.
      if (PileCardCount(pile) == 0)
        DrawPileBase(kind, x, y, -1, table_);
      else if (slot >= 0)
        DrawCard(TopCard(pile), x, y, -1, table_, true);
      else
        DrawCard(TopCard(pile), x, y, 0, table_, false);
      InvalidatePileRect(QRect(x, y, CW(), CH()));
    };
    switch (source.mode) {
      case DealSource::Stock:
        // Dealt from a back; a stock that lies face up shows its top card now.
        DrawStockSlotTop(0, table_, false);
        InvalidatePileRect(QRect(source.x, source.y, CW(), CH()));
        break;
      case DealSource::Reserve1:
        finalState(PileKind::Reserve, Entry(ctx_.AppoggPiles, 0), -1, source.x, source.y);
        break;
      case DealSource::Talon:
        finalState(PileKind::Talon, Entry(ctx_.MazzoPiles, 2), 2, source.x, source.y);
        break;
      case DealSource::Foundation1:
        finalState(PileKind::Foundation, Entry(ctx_.DestPiles, 0), -1, source.x, source.y);
        break;
      case DealSource::Waste:
        // The emptied waste shows the waste's own marker.
        finalState(PileKind::Waste, Entry(ctx_.MazzoPiles, 1), 1, source.x, source.y);
        break;
      case DealSource::None:
        break;
    }
  } else if (animate) {
    // Animated with nothing to deal: if no tableau or reserve holds cards and the stock lies face
    // up, its top card is drawn face up before the refresh.
    const std::string& stock = Entry(ctx_.MazzoPiles, 0);
    if (!cardsPresent && rules.StockFaceDown() == 0 && PileCardCount(stock) > 0 &&
        Used(ctx_.StockX[0]))
      DrawCard(TopCard(stock), ctx_.GetStockX(0), ctx_.GetStockY(0), -1, table_, true);
    RefreshScreen();
  }

  if (hooks_.DrawGameKindExtras) hooks_.DrawGameKindExtras(rules.GameKind());
  // TableDrawn is set only after a full draw; the scroll hook runs last, once the table height is
  // known.
  state.TableDrawn() = 1;
  if (hooks_.UpdateTableScroll) hooks_.UpdateTableScroll();
}

// The second argument is unused; the index comes from the name. Stock slots redraw their edge and
// top. Other piles draw their base when empty (a tableau then draws nothing) and otherwise their
// top card, a reserve drawing it over its edge.
void TableView::DrawPileTopCard(const std::string& name, int, gfx::Bitmap& canvas) {
  Sync();
  int index = 0;
  const PileKind kind = ParsePileName(name, index);
  if (kind == PileKind::None) return;
  const std::string& pile = PileString(ctx_, kind, index);
  const int top = TopCard(pile);
  const bool down = top > 0 && IsCardFaceDown(ctx_, top);
  if (kind == PileKind::Stock || kind == PileKind::Waste || kind == PileKind::Talon) {
    const int slot = kind == PileKind::Stock ? 0 : kind == PileKind::Waste ? 1 : 2;
    const size_t u = static_cast<size_t>(slot);
    // A slot without a placed base draws nothing. The edge below is not forced, so it is repainted
    // only when the count has moved the top card's place.
    if (!Used(ctx_.StockBaseX[u])) return;
    // The slot follows its card count, so the edge shrinks as cards leave.
    DrawStockEdge(canvas, false, slot, static_cast<int>(pile.size()), false, false);
    DrawStockSlotTop(slot, canvas, false);
    return;
  }
  const int x = CardLeftX(ctx_, name, index, 0, false);
  const int y = CardTopY(ctx_, name, index, 0, false);
  if (top == 0) {
    if (kind == PileKind::Foundation) DrawPileBase(PileKind::Foundation, x, y, index, canvas);
    if (kind == PileKind::Reserve) DrawPileBase(PileKind::Reserve, x, y, index, canvas);
    return;
  }
  if (kind == PileKind::Reserve) DrawReserveEdge(canvas, index);
  if (down)
    DrawCardBack(x, y, CH(), canvas, false);
  else
    DrawCard(top, x, y, index, canvas, false);
}

void TableView::RedrawPileByName(const std::string& name, int fromX, int fromY, bool animate,
                                 gfx::Bitmap& canvas) {
  int index = 0;
  const PileKind kind = ParsePileName(name, index);
  // Stock names fall through every branch and draw nothing; a negative index is read as 0 for the
  // coordinate arrays.
  const size_t u = static_cast<size_t>(std::max(index, 0));
  // Reserves and tableaus are redrawn card by card, positions 0 through the count; foundations
  // redraw only their top.
  if (kind == PileKind::Reserve && ctx_.ReserveX[u] > -10000) {
    const std::string& pile = Entry(ctx_.AppoggPiles, index);
    for (int p = 0; p <= PileCardCount(pile); ++p)
      DrawPileCard("Appogg", pile, index, p, fromX, fromY, ctx_.GetReserveX(index),
                   ctx_.GetReserveY(index), animate, canvas, false);
  } else if (kind == PileKind::Tableau && ctx_.TableauX[u] > -10000) {
    const std::string& pile = Entry(ctx_.FilaPiles, index);
    for (int p = 0; p <= PileCardCount(pile); ++p)
      DrawPileCard("Fila", pile, index, p, fromX, fromY, ctx_.TableauX[u],
                   ctx_.TableauY[u] - ctx_.GameState.ScrollOffsetY(), animate, canvas, false);
  } else if (kind == PileKind::Foundation) {
    DrawPileTopCard(name, index, canvas);
  }
}

void TableView::RedrawPileAfterRemoval(const std::string& now, const std::string& before, int x,
                                       gfx::Bitmap& canvas, const std::string& name) {
  // Only identical strings return here: a shorter now, a now that is not a prefix of before, or a
  // longer one all count as changed.
  const bool changed = now.size() < before.size() || before.compare(0, now.size(), now) != 0;
  if (!changed) return;
  Sync();
  int index = 0;
  const PileKind kind = ParsePileName(name, index);
  const bool tableau = kind == PileKind::Tableau;
  using code::PileLayout;
  PileLayout layout = PileLayout::Unset;
  if (tableau) {
    layout = ctx_.GameRules.TableauLayout();
    // A squared tableau that still holds cards needs no wipe here.
    if (layout == PileLayout::Squared && PileCardCount(now) > 0) return;
  } else if (kind == PileKind::Reserve) {
    layout = ctx_.GameRules.ReserveLayout();
  }
  const FanWay fan = FanWayOf(layout);
  const GameStateRecord& s = ctx_.GameState;
  const size_t u = static_cast<size_t>(std::max(index, 0));
  // The cards that left, bottom first: their span is the area to repair,
  // whether they were dragged or moved by a click.
  std::vector<int> gone;
  for (int k = PileCardCount(now); k < PileCardCount(before); ++k)
    gone.push_back(PileCardAt(before, k));
  // With equal counts a single 0 is added, so the wipe still spans one card.
  if (PileCardCount(now) == PileCardCount(before)) gone.push_back(0);
  const int scroll = s.ScrollOffsetY();

  if (kind == PileKind::Reserve && ReserveLayoutSquared(layout)) {
    // The stack was as thick as it was before: all of it goes, its new top
    // (or marker) is drawn next.
    const int d = PileEdgeDepth(PileCardCount(before));
    // The wipe uses the thickness from before the removal, so it covers the old edge entirely.
    const int bx = ctx_.GetReserveX(index), by = ctx_.GetReserveY(index);
    gfx::Copy(canvas, bx - d, by - d, CW() + d, CH() + d, background_, bx - d, by - d);
  } else if (fan == FanWay::Down) {
    const int step = layout == PileLayout::FannedDown ? s.FanStepDownUp() : s.FanStep5();
    // span is a card height plus one fan step for each gone card except the last. Three face-up
    // cards leaving a FannedDown pile give CH plus two FanStepDownUp, and the rectangle adds one
    // more step plus two pixels on each side.
    int span = CH();
    for (size_t k = 0; k + 1 < gone.size(); ++k)
      span += layout == PileLayout::ShallowFanDown
                  ? s.FanStep5()
                  : (IsCardFaceDown(ctx_, gone[k]) ? s.FanStepDownDown() : s.FanStepDownUp());
    const int y = CardTopY(ctx_, name, index, 0, true);
    const QRect r(x - 2, y, CW() + 4, span + step);
    gfx::Copy(canvas, r.x(), r.y(), r.width(), r.height(), background_, r.x(), r.y());
    // When Piles_TT is not "N", the tableau is redrawn onto the table picture, whatever canvas was
    // given.
    if (tableau && ctx_.Cfg(cfg::Piles_TT) != "N") RedrawPileByName(name, 0, 0, false, table_);
    if (tableau && layout == PileLayout::FannedDown) {
      const int tx = ctx_.TableauX[u], ty = ctx_.TableauY[u];
      const int n = std::clamp<int>(ctx_.GameRules.TableauCount(), 0, kMaxTableaus);
      // Only the first later tableau that starts below this one within its width, and the first
      // reserve below that overlaps it, are redrawn, since the wipe may have cut into them.
      for (int j = index + 1; j < n; ++j) {
        const size_t v = static_cast<size_t>(j);
        if (ty < ctx_.TableauY[v] && ctx_.TableauX[v] >= tx && ctx_.TableauX[v] <= tx + CW()) {
          RedrawPileByName(PileName(PileKind::Tableau, j), 0, 0, false, canvas);
          break;
        }
      }
      const int q = std::clamp<int>(ctx_.GameRules.ReserveCount(), 0, kMaxReserves);
      for (int j = 0; j < q; ++j) {
        const size_t v = static_cast<size_t>(j);
        if (Used(ctx_.ReserveX[v]) && ty < ctx_.ReserveY[v] && ctx_.ReserveX[v] < tx + CW() &&
            ctx_.ReserveX[v] + CW() > tx) {
          RedrawPileByName(PileName(PileKind::Reserve, j), 0, 0, false, canvas);
          break;
        }
      }
    }
  } else if (fan == FanWay::Across) {
    // An across layout spans a card width plus steps for the gone cards: a full card plus
    // FanStepRight4 for side by side, otherwise the layout's face-down or face-up step.
    int span = CW();
    for (size_t k = 0; k + 1 < gone.size(); ++k) {
      const bool down = IsCardFaceDown(ctx_, gone[k]);
      if (layout == PileLayout::SideBySide)
        span += CW() + s.FanStepRight4();
      else if (layout == PileLayout::FannedRight)
        span += down ? s.FanStepRightDown() : s.FanStepRightUp();
      else
        span += down ? s.FanStepRight6Down() : s.FanStepRight6();
    }
    const int left = CardLeftX(ctx_, name, index, 0, true);
    const int top = tableau ? ctx_.TableauY[u] - scroll : ctx_.GetReserveY(index);
    gfx::Copy(canvas, left, top, span, CH(), background_, left, top);
    // The table picture is wiped too when it was not the canvas.
    if (!IsTable(canvas)) gfx::Copy(table_, left, top, span, CH(), background_, left, top);
    if (tableau) {
      const int tx = ctx_.TableauX[u], ty = ctx_.TableauY[u];
      const int n = std::clamp<int>(ctx_.GameRules.TableauCount(), 0, kMaxTableaus);
      // The first later tableau to the right within one card height, and the first foundation in
      // that band, are redrawn over the wiped strip.
      for (int j = index + 1; j < n; ++j) {
        const size_t v = static_cast<size_t>(j);
        if (ctx_.TableauX[v] > tx && ctx_.TableauY[v] >= ty && ctx_.TableauY[v] <= ty + CH()) {
          RedrawPileByName(PileName(PileKind::Tableau, j), 0, 0, false, canvas);
          break;
        }
      }
      for (int j = 0; j < kMaxFoundations; ++j) {
        const size_t v = static_cast<size_t>(j);
        if (Used(ctx_.FoundationX[v]) && ctx_.FoundationX[v] > tx && ctx_.FoundationY[v] >= ty &&
            ctx_.FoundationY[v] <= ty + CH()) {
          DrawPileTopCard(PileName(PileKind::Foundation, j), j, canvas);
          break;
        }
      }
    }
  }
  // An emptied tableau shows its base marker.
  if (tableau && PileCardCount(Entry(ctx_.FilaPiles, index)) == 0)
    DrawPileBase(PileKind::Tableau, ctx_.TableauX[u], ctx_.TableauY[u] - scroll, index, canvas);
  // For the game whose number equals kStockRedrawGame, the stock is redrawn as a marker or a back
  // after every removal.
  if (ParseCfgInt(ctx_, cfg::Game, -1) == kStockRedrawGame && Used(ctx_.StockX[0])) {
    if (PileCardCount(Entry(ctx_.MazzoPiles, 0)) == 0)
      DrawStockSlotMarker(0, canvas);
    else
      DrawCardBack(ctx_.GetStockX(0), ctx_.GetStockY(0), CH(), canvas, true);
  }
}

void TableView::RedrawWholeTable() {
  PaintBackgroundFromSettings(table_);
  DrawTable(table_, false);
  RefreshScreen();
  // Selection highlights are redrawn only when tableau pile strings exist: inverted on the table
  // picture, and directly on the window.
  if (!ctx_.FilaPiles.empty()) {
    HighlightSelectedCards(table_, false);
    HighlightSelectedCards(window_, true);
  }
}

// ---- TablePort ----

void TableView::RestoreCardCell(int, int card) {
  // The first argument is unused. A card with no wrapped position leaves the table untouched;
  // otherwise its cell returns to bare table.
  Sync();
  int x = 0, y = 0;
  if (!GetWrappedCardPos(ctx_, card, x, y)) return;
  gfx::Copy(table_, x, y, CW(), CH(), background_, x, y);
}

void TableView::EraseUncovered(int location, const std::string& before, const std::string& after) {
  int index = 0;
  const std::string name = LocationName(location, index);
  if (name.empty()) return;
  // Tableau codes take the tableau's X and codes of -21 and below the reserve's, while foundation
  // codes draw nothing. before and after reach RedrawPileAfterRemoval as its before and now.
  int x = 0;
  if (location >= 1)
    x = ctx_.TableauX[static_cast<size_t>(index)];
  else if (location <= -21)
    x = ctx_.GetReserveX(index);
  else
    return;
  RedrawPileAfterRemoval(after, before, x, table_, name);
}

// Codes that no range matches are ignored, here and in RedrawPile.
void TableView::DrawTopCard(int location) {
  int index = 0;
  const std::string name = LocationName(location, index);
  if (!name.empty()) DrawPileTopCard(name, index, table_);
}

void TableView::RedrawPile(int location) {
  int index = 0;
  const std::string name = LocationName(location, index);
  if (!name.empty()) RedrawPileByName(name, 0, 0, false, table_);
}

void TableView::RepaintTable() { RedrawWholeTable(); }

void TableView::PresentTable() { RefreshScreen(); }

void TableView::InvalidatePileEdges(int location) {
  // Only tableau codes with a placed pile qualify. Two 4-pixel strips along the pile's left and
  // right edges, from its top to its bottom, are copied to the window.
  if (location < 1 || location > kMaxTableaus) return;
  const int i = location - 1;
  const size_t u = static_cast<size_t>(i);
  if (!Used(ctx_.TableauX[u]) || !Used(ctx_.TableauY[u])) return;
  const int x = ctx_.TableauX[u];
  const int top = ctx_.TableauY[u] - ctx_.GameState.ScrollOffsetY();
  const int bottom = PileBottomY(ctx_, PileName(PileKind::Tableau, i));
  // Irregular piles shift cards by up to two pixels either way.
  InvalidatePileRect(QRect(x - 2, top, 4, bottom - top));
  InvalidatePileRect(QRect(x + CW() - 2, top, 4, bottom - top));
}

}  // namespace tw
