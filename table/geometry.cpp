/*
 * Places the cards of the piles on the table and finds the card under a point. A pile is a string
 * of three-digit card codes, bottom card first; a name such as "Fila3" gives its kind and index,
 * the game rules give its layout, and the fan steps from SetFanSteps, with the card size from
 * SetCardSize, give how far each card moves from the one beneath it. CardTopY and CardLeftX sum
 * those steps, HitTestInPile finds the card under a point within one pile, HitTest tries stock,
 * tableaus, foundations and reserves in that order, and FindCardRect probes HitTest to recover a
 * card's rectangle.
 */
#include "table/geometry.h"

#include <algorithm>
#include <vector>

#include "core/cfg.h"
#include "table/layout.h"

namespace tw {

using code::PileKind;

bool SetCardSize(GameContext& ctx) {
  std::string letter = ctx.Cfg(cfg::Card_Size);
  bool known = true;
  if (letter == "B") {
    ctx.CardWidth = 71;
    ctx.CardHeight = 96;
  } else if (letter == "M") {
    ctx.CardWidth = 59;
    ctx.CardHeight = 80;
  } else if (letter == "L") {
    ctx.CardWidth = 25;
    ctx.CardHeight = 32;
  } else {
    // An unknown letter keeps the previous width and height, which the card rectangle below is
    // still rebuilt from, and the call returns false.
    known = false;
  }
  ctx.TfrmMain.CardMaskMode = 0;
  ctx.TfrmMain.CardRect = Rect{0, 0, ctx.CardWidth, ctx.CardHeight};
  return known;
}

void SetFanSteps(GameContext& ctx) {
  auto& s = ctx.GameState;
  const auto& rules = ctx.GameRules;
  std::string size = ctx.Cfg(cfg::Card_Size);
  bool big = size == "B", medium = size == "M", little = size == "L";
  // Every step is reset first, so a layout the rules no longer use keeps no step from an earlier
  // call; FanStep5 and FanStepRight4 get fixed values whatever the layout.
  s.FanStepDownUp() = 0;
  s.FanStepRightUp() = 0;
  s.FanStepDownDown() = 0;
  s.FanStepRightDown() = 0;
  s.FanStep5() = 3;
  s.FanStepRight4() = 6;
  if (rules.TableauLayout() == code::PileLayout::FannedDown) {
    s.FanStepDownDown() = 4;
    if (big) s.FanStepDownUp() = 18;
    if (medium) s.FanStepDownUp() = 14;
    // Little cards step 3 pixels whether face up or face down.
    if (little) s.FanStepDownUp() = s.FanStepDownDown() = 3;
  }
  if (rules.TableauLayout() == code::PileLayout::FannedRight ||
      rules.ReserveLayout() == code::PileLayout::FannedRight) {
    s.FanStepRightDown() = 4;
    if (big) s.FanStepRightUp() = 12;
    if (medium) s.FanStepRightUp() = 10;
    if (little) s.FanStepRightUp() = s.FanStepRightDown() = 3;
  }
  if (rules.TableauLayout() == code::PileLayout::NarrowFanRight) {
    // An unknown size gives a narrow step of 0, so such cards lie exactly on one another.
    int v = big ? 7 : medium ? 5 : little ? 3 : 0;
    s.FanStepRight6() = static_cast<int16_t>(v);
    s.FanStepRight6Down() = static_cast<int16_t>(v);
  }
}

namespace {

bool ParseNumber(const std::string& text, size_t from, int& n) {
  // Accepts only one to three digits running to the end of the text, so "Fila12" parses while
  // "Fila1x" and "Fila1234" do not, and n cannot overflow.
  if (from >= text.size() || text.size() - from > 3) return false;
  n = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  return true;
}

// Reads code j of the three-digit groups: "013052" at j 1 gives 52. A group out of range or
// holding a non-digit reads as 0, which the grid treats as a hole and the other callers as no
// card.
int CodeAt(const std::string& pile, int j) {
  size_t p = static_cast<size_t>(j) * 3;
  if (j < 0 || p + 3 > pile.size()) return 0;
  int v = 0;
  for (size_t i = p; i < p + 3; ++i) {
    char c = pile[i];
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A trailing partial group is not counted.
int CountOf(const std::string& pile) { return static_cast<int>(pile.size() / 3); }

// Stock, waste and talon get Unset, so the step helpers give them no offset.
code::PileLayout LayoutOf(const GameContext& ctx, PileKind kind) {
  switch (kind) {
    case PileKind::Tableau: return ctx.GameRules.TableauLayout();
    case PileKind::Foundation: return ctx.GameRules.FoundationLayout();
    case PileKind::Reserve: return ctx.GameRules.ReserveLayout();
    default: return code::PileLayout::Unset;
  }
}

int ScrollY(const GameContext& ctx) { return ctx.GameState.ScrollOffsetY(); }

int BaseX(const GameContext& ctx, PileKind kind, int i) {
  size_t u = static_cast<size_t>(i);
  switch (kind) {
    case PileKind::Stock: return ctx.GetStockX(0);
    case PileKind::Waste: return ctx.GetStockX(1);
    case PileKind::Talon: return ctx.GetStockX(2);
    case PileKind::Foundation: return ctx.GetFoundationX(i);
    case PileKind::Tableau: return ctx.TableauX[u];
    // A squared reserve starts up and to the left of its stored place by its edge depth, so a
    // deeper pile begins further from that place.
    case PileKind::Reserve: return ctx.GetReserveX(i) - ReserveEdgeDepth(ctx, i);
    default: return 0;
  }
}

int BaseY(const GameContext& ctx, PileKind kind, int i) {
  size_t u = static_cast<size_t>(i);
  switch (kind) {
    case PileKind::Stock: return ctx.GetStockY(0);
    case PileKind::Waste: return ctx.GetStockY(1);
    case PileKind::Talon: return ctx.GetStockY(2);
    case PileKind::Foundation: return ctx.GetFoundationY(i);
    // Only the tableau scrolls; the other piles keep their screen position.
    case PileKind::Tableau: return ctx.TableauY[u] - ScrollY(ctx);
    case PileKind::Reserve: return ctx.GetReserveY(i) - ReserveEdgeDepth(ctx, i);
    default: return 0;
  }
}

// Downward step after a card of the pile kind.
int StepY(const GameContext& ctx, PileKind kind, code::PileLayout layout, int card) {
  const auto& s = ctx.GameState;
  // Face-down cards take FanStepDownDown and face-up ones FanStepDownUp; ShallowFanDown steps only
  // reserves, by FanStep5.
  bool faceStep = (kind == PileKind::Tableau || kind == PileKind::Foundation ||
                   kind == PileKind::Reserve) &&
                  layout == code::PileLayout::FannedDown;
  if (faceStep) return IsCardFaceDown(ctx, card) ? s.FanStepDownDown() : s.FanStepDownUp();
  if (kind == PileKind::Reserve && layout == code::PileLayout::ShallowFanDown) return s.FanStep5();
  return 0;
}

// Sideways step after a card of the pile kind.
int StepX(const GameContext& ctx, PileKind kind, code::PileLayout layout, int card) {
  using code::PileLayout;
  const auto& s = ctx.GameState;
  bool sideways = kind == PileKind::Tableau || kind == PileKind::Foundation ||
                  kind == PileKind::Reserve;
  if (!sideways) return 0;
  bool down = IsCardFaceDown(ctx, card);
  switch (layout) {
    case PileLayout::FannedRight: return down ? s.FanStepRightDown() : s.FanStepRightUp();
    // Side by side, each card moves a full card width plus the FanStepRight4 gap.
    case PileLayout::SideBySide: return ctx.CardWidth + s.FanStepRight4();
    case PileLayout::NarrowFanRight:
      // Narrow fans step only tableaus; other kinds in that layout lie stacked.
      if (kind != PileKind::Tableau) return 0;
      return down ? s.FanStepRight6Down() : s.FanStepRight6();
    case PileLayout::Unset:
    case PileLayout::FannedDown:
    case PileLayout::Squared:
    case PileLayout::ShallowFanDown:
    case PileLayout::Lowered:
    case PileLayout::Grid:
      break;
  }
  return 0;
}

// Number of cards whose steps lie below card k (counted from the top).
int CardsBelow(int count, int k, bool includeNext) {
  // k counts from the top card (0). Without includeNext the top card's own step is left out: 5
  // cards and k 0 give 4 steps; with includeNext 5, the place of a card laid next. A k past the
  // pile gives 0.
  return std::clamp(includeNext ? count - k : count - 1 - k, 0, count);
}

// Edges are inclusive on all four sides.
bool Inside(int x, int y, int l, int t, int r, int b) {
  return x >= l && x <= r && y >= t && y <= b;
}

// A coordinate below kUnusedBelow marks a slot not placed on the table; HitTest and FindCardRect
// skip such piles.
bool Used(int v) { return v >= kUnusedBelow; }

// Irregular piles: the tableau's cards of a downward fan are shifted sideways.
bool IrregularPile(const GameContext& ctx, PileKind kind) {
  // Any Piles_TT value other than "N" turns the shift on.
  return kind == PileKind::Tableau && ctx.Cfg(cfg::Piles_TT) != "N";
}

bool PileHolds(const std::string& pile, int card) {
  for (int j = 0; j < CountOf(pile); ++j)
    if (CodeAt(pile, j) == card) return true;
  return false;
}

// Returned by reference for a missing pile, so callers can hold the result without copying.
const std::string kEmpty;

}  // namespace

PileKind ParsePileName(const std::string& name, int& index) {
  index = -1;
  // The comma operator sets index before the kind is returned.
  if (name == "Mazzo") return index = 0, PileKind::Stock;
  if (name == "Mazzo_Vis") return index = 1, PileKind::Waste;
  // "Waste" is read as another name of the talon; PileName gives back "Mazzo_Waste".
  if (name == "Mazzo_Waste" || name == "Waste") return index = 2, PileKind::Talon;
  struct Prefix {
    const char* text;
    PileKind kind;
    int count;
  };
  static const Prefix kPrefixes[] = {{"Dest", PileKind::Foundation, kMaxFoundations},
                                     {"Fila", PileKind::Tableau, kMaxTableaus},
                                     {"Appogg", PileKind::Reserve, kMaxReserves}};
  for (const Prefix& p : kPrefixes) {
    std::string pre = p.text;
    int n = 0;
    // The first digit may not be '0', so "Fila01" is refused while "Fila10" gives index 9; a
    // number above the kind's maximum gives None.
    if (name.compare(0, pre.size(), pre) == 0 && ParseNumber(name, pre.size(), n) && n >= 1 &&
        n <= p.count && name[pre.size()] != '0') {
      index = n - 1;
      return p.kind;
    }
  }
  return PileKind::None;
}

// Inverse of ParsePileName: Foundation index 0 gives "Dest1".
std::string PileName(PileKind kind, int index) {
  switch (kind) {
    case PileKind::Stock: return "Mazzo";
    case PileKind::Waste: return "Mazzo_Vis";
    case PileKind::Talon: return "Mazzo_Waste";
    case PileKind::Foundation: return "Dest" + std::to_string(index + 1);
    case PileKind::Tableau: return "Fila" + std::to_string(index + 1);
    case PileKind::Reserve: return "Appogg" + std::to_string(index + 1);
    default: return "";
  }
}

const std::string& PileString(const GameContext& ctx, PileKind kind, int index) {
  const StringList* list = nullptr;
  switch (kind) {
    case PileKind::Stock:
    case PileKind::Waste:
    // Stock, waste and talon share one list, at the indexes 0, 1 and 2 ParsePileName assigns.
    case PileKind::Talon: list = &ctx.MazzoPiles; break;
    case PileKind::Foundation: list = &ctx.DestPiles; break;
    case PileKind::Tableau: list = &ctx.FilaPiles; break;
    case PileKind::Reserve: list = &ctx.AppoggPiles; break;
    default: return kEmpty;
  }
  // A negative index or one past the list gives the shared empty string, which callers treat as an
  // empty pile.
  if (index < 0 || static_cast<size_t>(index) >= list->size()) return kEmpty;
  return (*list)[static_cast<size_t>(index)];
}

bool IsCardFaceDown(const GameContext& ctx, int card) {
  // Records are numbered from card 1; card 0 (a hole), a card past the records or a record shorter
  // than 20 characters counts as face up.
  if (card < 1 || static_cast<size_t>(card) > ctx.CardRecords.size()) return false;
  const std::string& r = ctx.CardRecords[static_cast<size_t>(card - 1)];
  return r.size() >= 20 && r[19] == '0';
}

int PileEdgeDepth(int cards) {
  if (cards < 2) return 0;
  if (cards == 2) return 1;
  // The edge deepens by one pixel per seven cards, up to 15: 3 cards give 1, 7 give 2, 14 give 3,
  // and 98 or more give 15.
  return std::min(15, cards / 7 + 1);
}

bool ReserveLayoutSquared(code::PileLayout layout) {
  using code::PileLayout;
  switch (layout) {
    case PileLayout::FannedDown:
    case PileLayout::FannedRight:
    case PileLayout::SideBySide:
    case PileLayout::ShallowFanDown:
    case PileLayout::Lowered:
      return false;
    case PileLayout::Unset:
    case PileLayout::Squared:
    case PileLayout::NarrowFanRight:
    case PileLayout::Grid:
      return true;
  }
  // Squared reserve layouts are the ones whose edge depth shifts the base in BaseX and BaseY.
  return true;  // a code no layout knows: the cards lie squared
}

int ReserveEdgeDepth(const GameContext& ctx, int index) {
  if (!ReserveLayoutSquared(ctx.GameRules.ReserveLayout())) return 0;
  return PileEdgeDepth(CountOf(PileString(ctx, PileKind::Reserve, index)));
}

void GridCellPos(const GameContext& ctx, int cell, int& x, int& y) {
  // A column count of zero or less is taken as one, so the division and remainder below stay
  // defined.
  int columns = std::max<int>(1, ctx.GameState.GridColumns());
  int row = cell / columns, column = cell % columns;
  int dx = ctx.CardWidth + 12;
  x = column * dx;
  // Rows run back and forth: even rows left to right, odd rows right to left. With 4 columns, cell
  // 5 is row 1, column 1, so x = 3·dx − dx = 2·dx past the first tableau, where dx is a card width
  // plus 12.
  if (row % 2 == 1) x = (columns - 1) * dx - x;
  x += ctx.TableauX[0];
  // Rows lie a card height plus 8 pixels apart and scroll with the tableau.
  y = row * (ctx.CardHeight + 8) + ctx.TableauY[0] - ScrollY(ctx);
}

// Where code j (0-based) of the single row lies: every hole before it starts
// a new cell, but for a hole the row opens with (the stock deals a hole
// before each card); cards with no hole between them share a cell.
void WrappedCodePos(const GameContext& ctx, int j, int& x, int& y) {
  const std::string& pile = ctx.FilaPiles.empty() ? kEmpty : ctx.FilaPiles[0];
  int cell = 0;
  // Starting at k 1 ignores a hole at the row's start. Codes 0,12,0,30,31 put 12 (j 1) in cell 0
  // and both 30 and 31 in cell 1.
  for (int k = 1; k < j && k < CountOf(pile); ++k)
    if (CodeAt(pile, k) == 0) ++cell;
  GridCellPos(ctx, cell, x, y);
}

void GetWrappedSlotPos(const GameContext& ctx, int position, int& x, int& y, int& card) {
  const std::string& pile = ctx.FilaPiles.empty() ? kEmpty : ctx.FilaPiles[0];
  // position counts characters of the pile string from 1, so positions 1 to 3 name code 0 and 4 to
  // 6 code 1.
  int target = (position - 1) / 3;
  int cell = 0;
  // Here every hole before the target is counted, a hole at the row's start included.
  for (int j = 0; j < target && j < CountOf(pile); ++j)
    if (CodeAt(pile, j) == 0) ++cell;
  card = CodeAt(pile, target);
  GridCellPos(ctx, cell, x, y);
}

bool GetWrappedCardPos(const GameContext& ctx, int card, int& x, int& y) {
  x = y = 0;
  // Card 0 is a hole and is never looked up; the first place the card occurs wins.
  if (card < 1 || ctx.FilaPiles.empty()) return false;
  const std::string& pile = ctx.FilaPiles[0];
  for (int j = 0; j < CountOf(pile); ++j) {
    if (CodeAt(pile, j) == card) {
      WrappedCodePos(ctx, j, x, y);
      return true;
    }
  }
  return false;
}

namespace {

// The pile a card position is asked of, and its place when the pile is a
// cell of the free grid (where cards do not step but wrap).
struct PileAt {
  PileKind kind = PileKind::None;
  int i = 0;
  const std::string* pile = nullptr;
  code::PileLayout layout = code::PileLayout::Unset;
  bool grid = false;
  int gridX = 0, gridY = 0;
};

PileAt LocatePileCard(const GameContext& ctx, const std::string& pileName, int k,
                      bool includeNext) {
  PileAt at;
  at.kind = ParsePileName(pileName, at.i);
  if (at.kind == PileKind::None) return at;
  at.pile = &PileString(ctx, at.kind, at.i);
  at.layout = LayoutOf(ctx, at.kind);
  // Only a tableau in the Grid layout is placed by cell rather than by summed steps.
  at.grid = at.kind == PileKind::Tableau && at.layout == code::PileLayout::Grid;
  if (at.grid) {
    const int count = static_cast<int>(at.pile->size()) / 3;
    // Card k from the top is code count − 1 − k, or count − k with includeNext, and its cell comes
    // from the holes before it.
    WrappedCodePos(ctx, includeNext ? count - k : count - 1 - k, at.gridX, at.gridY);
  }
  return at;
}

}  // namespace

int CardTopY(const GameContext& ctx, const std::string& pileName, int /*index*/, int k,
             bool includeNext) {
  const PileAt at = LocatePileCard(ctx, pileName, k, includeNext);
  if (at.kind == PileKind::None) return 0;
  if (at.grid) return at.gridY;
  const std::string& pile = *at.pile;
  int len = static_cast<int>(pile.size());
  int y = BaseY(ctx, at.kind, at.i);
  if (at.layout == code::PileLayout::Lowered)
    return len - 3 * k >= 3 ? y + ctx.GameState.FanStepDownUp() : y;
  int below = CardsBelow(CountOf(pile), k, includeNext);
  // Sums steps from the bottom card up, since each step depends on whether that card is face down.
  for (int j = 0; j < below; ++j) y += StepY(ctx, at.kind, at.layout, CodeAt(pile, j));
  return y;
}

int CardLeftX(const GameContext& ctx, const std::string& pileName, int /*index*/, int k,
              bool includeNext) {
  const PileAt at = LocatePileCard(ctx, pileName, k, includeNext);
  if (at.kind == PileKind::None) return 0;
  if (at.grid) return at.gridX;
  const std::string& pile = *at.pile;
  int len = static_cast<int>(pile.size());
  int count = CountOf(pile);
  int x = BaseX(ctx, at.kind, at.i);
  int below = CardsBelow(count, k, includeNext);
  for (int j = 0; j < below; ++j) x += StepX(ctx, at.kind, at.layout, CodeAt(pile, j));
  if (at.layout == code::PileLayout::FannedDown && IrregularPile(ctx, at.kind)) {
    // c is count − k + 1, or count for the top card asked with k 0: 10 cards and k 2 give (30 − 6)
    // / 3 + 1 = 9. With the k of HitTestInPile, count − j, c is j + 1.
    int c = (k != 0 || includeNext) ? Nearest((len - 3 * k) / 3.0) + 1 : count;
    int e = c - 1;
    // Positions past 12 wrap by the remainder of 12: 13 gives 1, 24 gives 0, while 12 stays 12.
    if (e > 12) e %= 12;
    // Tableau indexes 0 to 6 use pattern rows 1 to 7; higher ones wrap by the remainder of 6, so
    // index 7 uses row 2 and index 12 row 1.
    int pattern = (at.i > 6 ? at.i % 6 : at.i) + 1;
    // A negative e, from a k past the pile, adds no shift.
    if (e >= 0) x += ctx.JitterPatterns[static_cast<size_t>(pattern - 1)][static_cast<size_t>(e)];
  }
  return x;
}

int PileBottomY(const GameContext& ctx, const std::string& pileName) {
  int i = 0;
  PileKind kind = ParsePileName(pileName, i);
  // Only tableau, foundation and reserve piles have a bottom; any other name gives 0.
  if (kind != PileKind::Tableau && kind != PileKind::Foundation && kind != PileKind::Reserve)
    return 0;
  const std::string& pile = PileString(ctx, kind, i);
  const code::PileLayout layout = LayoutOf(ctx, kind);
  int y = BaseY(ctx, kind, i);
  // Sums the steps of every card but the top one and adds a card height, giving the top card's
  // bottom edge; an empty or one-card pile gives the base plus a card height.
  for (int j = 0; j + 1 < CountOf(pile); ++j) y += StepY(ctx, kind, layout, CodeAt(pile, j));
  return y + ctx.CardHeight;
}

int HitTestInPile(const GameContext& ctx, PileKind kind, const std::string& pile, int index,
                  int x, int y, int& cardX, int& cardY) {
  cardX = cardY = 0;
  // Only tableaus and reserves are searched card by card; other kinds return 0 with cardX and
  // cardY at 0.
  if (kind != PileKind::Tableau && kind != PileKind::Reserve) return 0;
  int count = CountOf(pile);
  if (count == 0) return 0;
  const auto& s = ctx.GameState;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  using code::PileLayout;
  const PileLayout layout = LayoutOf(ctx, kind);
  int ox = BaseX(ctx, kind, index), oy = BaseY(ctx, kind, index);
  std::string name = PileName(kind, index);
  switch (layout) {
    case PileLayout::FannedDown:
    case PileLayout::Squared:
    case PileLayout::ShallowFanDown: {
      if (layout == PileLayout::FannedDown && IrregularPile(ctx, kind)) {
        // The cards stand off the pile's line: the band under the point
        // answers where its card is, else the card beneath that shows.
        std::vector<int> tops(static_cast<size_t>(count));
        int found = -1;
        for (int j = 0, start = oy; j < count; ++j) {
          // tops keeps each card's y so the second pass need not sum the steps again.
          tops[static_cast<size_t>(j)] = start;
          const int step =
              IsCardFaceDown(ctx, CodeAt(pile, j)) ? s.FanStepDownDown() : s.FanStepDownUp();
          // Each card owns the strip down to where the next card starts; the top card owns its
          // full height less one pixel. Only the first band matched is kept.
          if (found < 0 && y >= start && y <= start + (j == count - 1 ? CH - 1 : step)) found = j;
          start += step;
        }
        // When no band was matched, found stays −1 and the loop does not run.
        for (int j = found; j >= 0; --j) {
          // count − j makes CardLeftX take shift position j + 1 for card j.
          const int cx = CardLeftX(ctx, name, index, count - j, false);
          const int cy = tops[static_cast<size_t>(j)];
          if (Inside(x, y, cx, cy, cx + CW, cy + CH - 1)) {
            cardX = cx;
            cardY = cy;
            return CodeAt(pile, j);
          }
        }
        return 0;
      }
      int start = oy;
      for (int j = 0; j < count; ++j) {
        int card = CodeAt(pile, j);
        int step = layout == PileLayout::ShallowFanDown
                       ? s.FanStep5()
                       : (IsCardFaceDown(ctx, card) ? s.FanStepDownDown() : s.FanStepDownUp());
        // The band is the step, so a face-down card with step 0 catches only the single row at its
        // top.
        int band = j == count - 1 ? CH - 1 : step;
        if (y >= start && y <= start + band) {
          // A squared pile shows only its top card, so a hit anywhere in a band answers the top
          // card at the base.
          if (layout == PileLayout::Squared) {
            cardX = ox;
            cardY = oy;
            return CodeAt(pile, count - 1);
          }
          cardY = start;
          cardX = CardLeftX(ctx, name, index, count - j, false);
          return card;
        }
        start += step;
      }
      return 0;
    }
    case PileLayout::FannedRight:
    case PileLayout::SideBySide:
    case PileLayout::NarrowFanRight: {
      if (layout == PileLayout::NarrowFanRight && kind != PileKind::Tableau) return 0;
      int start = ox;
      for (int j = 0; j < count; ++j) {
        int card = CodeAt(pile, j);
        bool down = IsCardFaceDown(ctx, card);
        int step, band;
        // Side by side, a card owns only its own width; a point in the FanStepRight4 gap matches
        // no card.
        if (layout == PileLayout::SideBySide) {
          step = CW + s.FanStepRight4();
          band = CW;
        } else {
          step = layout == PileLayout::FannedRight
                     ? (down ? s.FanStepRightDown() : s.FanStepRightUp())
                     : (down ? s.FanStepRight6Down() : s.FanStepRight6());
          // The top card owns its full width less one pixel; lower cards own their step.
          band = j == count - 1 ? CW - 1 : step;
        }
        if (x >= start && x <= start + band) {
          cardX = start;
          cardY = oy;
          return card;
        }
        start += step;
      }
      return 0;
    }
    case PileLayout::Grid: {
      if (kind != PileKind::Tableau) return 0;
      for (int j = 0; j < count; ++j) {
        int cx = 0, cy = 0;
        WrappedCodePos(ctx, j, cx, cy);
        const int card = CodeAt(pile, j);
        // Holes (code 0) take no hit, and when cards share a cell the earliest code in the row
        // wins.
        if (card > 0 && Inside(x, y, cx, cy, cx + CW, cy + CH)) {
          cardX = cx;
          cardY = cy;
          return card;
        }
      }
      return 0;
    }
    case PileLayout::Unset:
    case PileLayout::Lowered:
      return 0;
  }
  return 0;  // a code no layout knows: no card is hit
}

namespace {

// Where a pile of a kind is hit by its top card: down a column from its
// place to its last card, or along the row of its sideways fan. The single
// row and a tableau laid side by side are hit their own ways; the other
// layouts take no hit of a card.
enum class HitBand { None, Down, Across };

HitBand BandOf(PileKind kind, code::PileLayout layout) {
  using code::PileLayout;
  // Foundations laid side by side are hit like a sideways fan on their top card; a tableau laid
  // side by side gets None here and HitTest searches it on its own; reserves in a narrow fan take
  // no hit.
  switch (layout) {
    case PileLayout::FannedDown:
    case PileLayout::Squared: return HitBand::Down;
    case PileLayout::ShallowFanDown:
      return kind == PileKind::Reserve ? HitBand::Down : HitBand::None;
    case PileLayout::FannedRight: return HitBand::Across;
    case PileLayout::SideBySide:
      return kind == PileKind::Foundation ? HitBand::Across : HitBand::None;
    case PileLayout::NarrowFanRight:
      return kind == PileKind::Reserve ? HitBand::None : HitBand::Across;
    case PileLayout::Unset:
    case PileLayout::Lowered:
    case PileLayout::Grid: return HitBand::None;
  }
  return HitBand::None;  // a code no layout knows
}

}  // namespace

HitResult HitTest(const GameContext& ctx, int x, int y) {
  HitResult h;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const auto& rules = ctx.GameRules;
  auto hit = [&](const std::string& pile, int card, int l, int t, int r, int b) {
    h.Pile = pile;
    h.Card = card;
    h.Left = l;
    h.Top = t;
    h.Right = r;
    h.Bottom = b;
    return h;
  };

  // Only the first two stock slots, stock and waste, are tested; the talon takes no hit here.
  for (int i = 0; i < 2; ++i) {
    int sx = ctx.GetStockX(i), sy = ctx.GetStockY(i);
    if (!Used(ctx.StockX[static_cast<size_t>(i)]) || !Used(ctx.StockY[static_cast<size_t>(i)]))
      continue;
    if (Inside(x, y, sx, sy, sx + CW, sy + CH)) {
      const std::string& pile = PileString(ctx, PileKind::Stock, i);
      // The top card is the last code; an empty pile gives card 0 but still a hit on the pile.
      int card = CodeAt(pile, CountOf(pile) - 1);
      return hit(i == 0 ? "Mazzo" : "Mazzo_Vis", card, sx, sy, sx + CW, sy + CH);
    }
  }

  // The rules' count is clamped into the arrays' range, so no slot past kMaxTableaus is read.
  const int n = std::clamp<int>(rules.TableauCount(), 0, kMaxTableaus);
  const code::PileLayout tl = rules.TableauLayout();
  auto tableauHit = [&](int i, int& card, int& cx, int& cy) {
    card = HitTestInPile(ctx, PileKind::Tableau, PileString(ctx, PileKind::Tableau, i), i, x, y,
                         cx, cy);
    return card >= 1;
  };
  if (tl != code::PileLayout::SideBySide) {
    const HitBand band = BandOf(PileKind::Tableau, tl);
    for (int i = 0; i < n; ++i) {
      size_t u = static_cast<size_t>(i);
      // A tableau with either coordinate unused is skipped.
      if (!Used(ctx.TableauX[u]) || !Used(ctx.TableauY[u])) continue;
      std::string name = PileName(PileKind::Tableau, i);
      int tx = ctx.TableauX[u], ty = ctx.TableauY[u] - ScrollY(ctx);
      bool in = false;
      if (tl == code::PileLayout::FannedDown && IrregularPile(ctx, PileKind::Tableau)) {
        // Only the cards themselves tell where a shifted pile lies.
        int card = 0, cx = 0, cy = 0;
        if (tableauHit(i, card, cx, cy)) return hit(name, card, cx, cy, cx + CW, cy + CH);
        continue;
      }
      if (band == HitBand::Down)
        in = Inside(x, y, tx, ty, tx + CW, PileBottomY(ctx, name));
      else if (band == HitBand::Across)
        in = Inside(x, y, tx, ty, CardLeftX(ctx, name, i, 0, false) + CW, ty + CH);
      else if (tl == code::PileLayout::Grid)
        in = i == 0;
      if (!in) continue;
      int card = 0, cx = 0, cy = 0;
      if (tableauHit(i, card, cx, cy)) return hit(name, card, cx, cy, cx + CW, cy + CH);
      // A point inside a tableau's outline but on no card ends the tableau search, and the
      // foundations are tried next.
      break;
    }
  } else {
    // Side by side, piles are tried from the last index down, and a point inside an outline but on
    // no card moves on to the next pile.
    for (int i = n - 1; i >= 0; --i) {
      size_t u = static_cast<size_t>(i);
      if (!Used(ctx.TableauX[u]) || !Used(ctx.TableauY[u])) continue;
      std::string name = PileName(PileKind::Tableau, i);
      int tx = ctx.TableauX[u], ty = ctx.TableauY[u] - ScrollY(ctx);
      // The outline runs from the pile's place to the right edge of its top card.
      if (!Inside(x, y, tx, ty, CardLeftX(ctx, name, i, 0, false) + CW, ty + CH)) continue;
      int card = 0, cx = 0, cy = 0;
      if (tableauHit(i, card, cx, cy)) return hit(name, card, cx, cy, cx + CW, cy + CH);
    }
  }

  const HitBand foundationBand = BandOf(PileKind::Foundation, rules.FoundationLayout());
  for (int i = 0; i < kMaxFoundations; ++i) {
    size_t u = static_cast<size_t>(i);
    if (!Used(ctx.FoundationX[u]) || !Used(ctx.FoundationY[u])) continue;
    std::string name = PileName(PileKind::Foundation, i);
    const std::string& pile = PileString(ctx, PileKind::Foundation, i);
    int l, t;
    if (foundationBand == HitBand::Down) {
      l = ctx.GetFoundationX(i);
      // t is the top card's top: PileBottomY, its bottom edge, less a card height.
      t = PileBottomY(ctx, name) - CH;
    } else if (foundationBand == HitBand::Across) {
      // Sideways foundations are hit on their top card, whichever step fans them.
      l = CardLeftX(ctx, name, i, 0, false);
      t = ctx.GetFoundationY(i);
    } else {
      continue;
    }
    if (Inside(x, y, l, t, l + CW, t + CH))
      return hit(name, CodeAt(pile, CountOf(pile) - 1), l, t, l + CW, t + CH);
  }

  const int q = std::clamp<int>(rules.ReserveCount(), 0, kMaxReserves);
  const HitBand reserveBand = BandOf(PileKind::Reserve, rules.ReserveLayout());
  for (int i = 0; i < q; ++i) {
    size_t u = static_cast<size_t>(i);
    if (!Used(ctx.ReserveX[u]) || !Used(ctx.ReserveY[u])) continue;
    std::string name = PileName(PileKind::Reserve, i);
    const std::string& pile = PileString(ctx, PileKind::Reserve, i);
    int rx = BaseX(ctx, PileKind::Reserve, i), ry = BaseY(ctx, PileKind::Reserve, i);
    bool in = false;
    if (reserveBand == HitBand::Down) {
      in = Inside(x, y, rx, ry, rx + CW, PileBottomY(ctx, name));
    } else if (reserveBand == HitBand::Across) {
      int l = CardLeftX(ctx, name, i, 0, false);
      in = Inside(x, y, l, ry, l + CW, ry + CH);
    }
    // An empty reserve takes no hit even inside its outline.
    if (!in || pile.empty()) continue;
    int cx = 0, cy = 0;
    int card = HitTestInPile(ctx, PileKind::Reserve, pile, i, x, y, cx, cy);
    if (card < 1) continue;
    int bottom = rules.SingleCardPick() == -11 ? cy + CH : PileBottomY(ctx, name);
    return hit(name, card, cx, cy, cx + CW, bottom);
  }
  return HitResult{};
}

bool FindCardRect(const GameContext& ctx, int card, Rect& r) {
  r = Rect{};
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const auto& rules = ctx.GameRules;
  // Accepts HitTest's answer only when it names the card asked for, taking its rectangle as the
  // card's.
  auto probe = [&](int x, int y) {
    HitResult h = HitTest(ctx, x, y);
    if (h.Pile.empty() || h.Card != card) return false;
    r = Rect{h.Left, h.Top, h.Right, h.Bottom};
    return true;
  };

  for (int i = 0; i < kStockSlots; ++i) {
    size_t u = static_cast<size_t>(i);
    // A slot with StockY at or below kUnusedStock, or with no pile string, is skipped; a card
    // anywhere in a stock pile gets the slot's rectangle.
    if (ctx.StockY[u] <= kUnusedStock || u >= ctx.MazzoPiles.size()) continue;
    if (PileHolds(ctx.MazzoPiles[u], card)) {
      int sx = ctx.GetStockX(i), sy = ctx.GetStockY(i);
      r = Rect{sx, sy, sx + CW, sy + CH};
      return true;
    }
  }
  const HitBand foundationBand = BandOf(PileKind::Foundation, rules.FoundationLayout());
  for (int i = 0; i < kMaxFoundations; ++i) {
    if (!Used(ctx.FoundationY[static_cast<size_t>(i)])) continue;
    std::string name = PileName(PileKind::Foundation, i);
    // Each pile is probed one pixel inside its top card, so apart from the stock, side-by-side
    // tableaus and the grid only top cards are found.
    if (foundationBand == HitBand::Down &&
        probe(ctx.GetFoundationX(i) + 1, PileBottomY(ctx, name) - 1))
      return true;
    if (foundationBand == HitBand::Across &&
        probe(CardLeftX(ctx, name, i, 0, false) + 1, ctx.GetFoundationY(i) + 1))
      return true;
  }
  const int n = std::clamp<int>(rules.TableauCount(), 0, kMaxTableaus);
  const code::PileLayout tl = rules.TableauLayout();
  const HitBand tableauBand = BandOf(PileKind::Tableau, tl);
  for (int i = 0; i < n; ++i) {
    size_t u = static_cast<size_t>(i);
    if (!Used(ctx.TableauY[u])) continue;
    std::string name = PileName(PileKind::Tableau, i);
    int ty = ctx.TableauY[u] - ScrollY(ctx);
    int topX = CardLeftX(ctx, name, i, 0, false);
    if (tableauBand == HitBand::Down && probe(topX + 1, PileBottomY(ctx, name) - 1)) return true;
    if (tableauBand == HitBand::Across && probe(topX + 1, ty + 1)) return true;
    if (tl == code::PileLayout::SideBySide) {
      int count = CountOf(PileString(ctx, PileKind::Tableau, i));
      // k from count down to 1 with includeNext walks the cards from the bottom one to the top
      // one.
      for (int k = count; k >= 1; --k)
        if (probe(CardLeftX(ctx, name, i, k, true) + 1, ty + 1)) return true;
    }
    // In the grid any card is found by its cell, not by probing.
    if (tl == code::PileLayout::Grid && i == 0) {
      int x = 0, y = 0;
      if (GetWrappedCardPos(ctx, card, x, y)) {
        r = Rect{x, y, x + CW, y + CH};
        return true;
      }
    }
  }
  const int q = std::clamp<int>(rules.ReserveCount(), 0, kMaxReserves);
  const HitBand reserveBand = BandOf(PileKind::Reserve, rules.ReserveLayout());
  for (int i = 0; i < q; ++i) {
    if (!Used(ctx.ReserveY[static_cast<size_t>(i)])) continue;
    std::string name = PileName(PileKind::Reserve, i);
    if (reserveBand == HitBand::Down &&
        probe(BaseX(ctx, PileKind::Reserve, i) + 1, PileBottomY(ctx, name) - 1))
      return true;
    if (reserveBand == HitBand::Across &&
        probe(CardLeftX(ctx, name, i, 0, false) + 1, ctx.GetReserveY(i) + 1))
      return true;
  }
  r = Rect{};
  return false;
}

namespace {

// Vertical walk of rectangle 1 in 50-pixel steps, looking for a row inside
// rectangle 2's vertical range.
bool SteppedRowInside(int top1, int bottom1, int top2, int bottom2) {
  // Rows are sampled every 50 pixels from top1: top1 0 and bottom1 120 test 0, 50 and 100, so a
  // range 60 to 90 matches none of them.
  for (int y = top1; y <= bottom1; y += 50)
    if (y >= top2 && y <= bottom2) return true;
  return false;
}

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

bool RectsOverlapStepped(int left1, int top1, int right1, int bottom1, int left2, int top2,
                         int right2, int bottom2) {
  auto in2 = [&](int x, int y) { return Inside(x, y, left2, top2, right2, bottom2); };
  // A corner of rectangle 1 inside rectangle 2 means overlap at once.
  if (in2(left1, top1) || in2(right1, top1) || in2(left1, bottom1) || in2(right1, bottom1))
    return true;
  // Otherwise a vertical edge of rectangle 1 must lie in rectangle 2's horizontal range and a
  // sampled row in its vertical range.
  if (!Within(left1, left2, right2) && !Within(right1, left2, right2)) return false;
  return SteppedRowInside(top1, bottom1, top2, bottom2);
}

int OverlapAreaStepped(int left1, int top1, int right1, int bottom1, int left2, int top2,
                       int right2, int bottom2) {
  auto in2 = [&](int x, int y) { return Inside(x, y, left2, top2, right2, bottom2); };
  // Each corner case runs from that corner to the opposite edges of rectangle 2: with 1 =
  // (0,0,10,10) and 2 = (5,5,20,20), corner (10,10) is inside and gives (10 − 5) · (10 − 5) = 25.
  if (in2(left1, top1)) return (right2 - left1) * (bottom2 - top1);
  if (in2(right1, bottom1)) return (right1 - left2) * (bottom1 - top2);
  if (in2(right1, top1)) return (right1 - left2) * (bottom2 - top1);
  if (in2(left1, bottom1)) return (right2 - left1) * (bottom1 - top2);
  bool leftIn = Within(left1, left2, right2);
  if (!leftIn && !Within(right1, left2, right2)) return 0;
  if (!SteppedRowInside(top1, bottom1, top2, bottom2)) return 0;
  // When only an edge crosses, the full height of rectangle 1 counts; with the left edge inside,
  // the width runs from left1 to right2, else from left2 to right1.
  return leftIn ? (right2 - left1) * (bottom1 - top1) : (right1 - left2) * (bottom1 - top1);
}

}  // namespace tw
