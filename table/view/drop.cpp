/*
 * Ends a drag. FindDropCandidates measures how much the lifted rectangle overlaps each laid-out
 * foundation, tableau, reserve and waste slot, and ranks the best four. DropCards applies the
 * opening rule to that list, then offers each candidate in turn to TryDropOnPile. TryDropOnPile
 * checks overlap and legality, flies the picture and lets PlayToPile make the move. PutCardBack
 * finds the pile that holds the card, flies the picture to the card's own slot and redraws that
 * pile. DoubleClickCard hit-tests the stored last click and passes an eligible face-up card to
 * SendCardToFoundation.
 */
#include "table/view/drop.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/cards.h"
#include "core/util.h"
#include "engine/autoplay.h"
#include "engine/build_rules.h"
#include "engine/executor.h"
#include "engine/legality.h"
#include "engine/newgame.h"
#include "engine/pileops.h"
#include "table/geometry.h"
#include "table/view/animate.h"

namespace tw {

using code::PileKind;

namespace {

// Coordinates at or below kUnusedStock mark a slot that is not laid out on this table. Such slots
// are skipped both as candidates and as drop targets.
bool Used(int coordinate) { return coordinate > kUnusedStock; }

// Animation is on unless the caller declines it or the Cards_Animate setting is "N". Any other
// setting value counts as on.
bool Animating(const GameContext& ctx, bool animate) {
  return animate && !ctx.CfgIs(cfg::Cards_Animate, "N");
}

// The card counts as raised only when shadows are not switched off and the shadow offset is
// positive. A zero offset leaves it flat even with shadows on.
bool Lifted(const GameContext& ctx) {
  return !ctx.CfgIs(cfg::Cards_Shadowed, "N") && ctx.TfrmMain.ShadowOffset > 0;
}

// Lands the lifted picture at (x, y), flying there first when wanted.
void FlyTo(GameContext& ctx, PlayView& view, int card, int x, int y, bool animate, bool lifted) {
  // The flight starts from the current drag rectangle, where the lifted picture is now drawn.
  const Rect& r = ctx.TfrmMain.DragRect;
  if (Animating(ctx, animate)) {
    view.AnimateCard(card, r.Left, r.Top, x, y, true, false, lifted, false);
  } else if (!view.DragCardsTo(x, y, true, true)) {
    view.EraseDragShadow();
  }
}

// A pile is recorded only when the lifted rectangle overlaps the cw by ch card at (x, y). Its Area
// is the stepped overlap, which FindDropCandidates later sorts on.
void AddCandidate(std::vector<DropCandidate>& list, int left, int top, int right, int bottom, int x,
                  int y, int cw, int ch, PileKind kind, int index) {
  if (!RectsOverlapStepped(left, top, right, bottom, x, y, x + cw, y + ch)) return;
  const int area = OverlapAreaStepped(left, top, right, bottom, x, y, x + cw, y + ch);
  list.push_back(DropCandidate{area, kind, index});
}

// A foundation fanned into a row takes a card dropped over any of its
// cards, not only over the last: the area from its first card to its top.
Rect FoundationArea(const GameContext& ctx, int i) {
  const std::string name = PileName(PileKind::Foundation, i);
  const int count = PileCardCount(ctx.DestPiles[static_cast<size_t>(i)]);
  const int topX = CardLeftX(ctx, name, i, 0, false), topY = CardTopY(ctx, name, i, 0, false);
  // Position 0 is the top card's slot and count - 1 is the first card's slot. The max with 0 keeps
  // an empty pile at one card size. Example: with the top card at x 300, the first at x 200 and
  // width 70, the area runs from 200 to 370.
  const int firstX = CardLeftX(ctx, name, i, std::max(count - 1, 0), false);
  const int firstY = CardTopY(ctx, name, i, std::max(count - 1, 0), false);
  return Rect{std::min(topX, firstX), std::min(topY, firstY),
              std::max(topX, firstX) + ctx.CardWidth, std::max(topY, firstY) + ctx.CardHeight};
}

// The card must share the waste top's suit, and the waste top's rank must be the card's PrevRank
// or NextRank. For example, a 7 of hearts matches a 6 or an 8 of hearts.
bool AdjacentSameSuit(int waste, int card) {
  if (CardSuit(waste) != CardSuit(card)) return false;
  const int rank = CardRank(card), top = CardRank(waste);
  return top == PrevRank(rank) || top == NextRank(rank);
}

}  // namespace

std::vector<DropCandidate> FindDropCandidates(GameContext& ctx, int left, int top, int right,
                                              int bottom) {
  const GameRulesRecord& rules = ctx.GameRules;
  const int cw = ctx.CardWidth, ch = ctx.CardHeight;
  std::vector<DropCandidate> list;
  // Each count from the rules is clamped to its array size, so the loops never index past
  // FoundationX, TableauX or ReserveX and never run with a negative bound.
  const int foundations = std::clamp<int>(rules.FoundationCount(), 0, kMaxFoundations);
  for (int i = 0; i < foundations; ++i) {
    if (!Used(ctx.FoundationX[static_cast<size_t>(i)])) continue;
    // Foundations are measured over their whole fanned area. Tableaus and reserves are measured
    // only at the slot of their top card.
    const Rect a = FoundationArea(ctx, i);
    AddCandidate(list, left, top, right, bottom, a.Left, a.Top, a.Right - a.Left, a.Bottom - a.Top,
                 PileKind::Foundation, i);
  }
  // Single-row games (the Grid layout) play by selection: their cells are no drop targets.
  if (rules.TableauLayout() != code::PileLayout::Grid) {
    const int tableaus = std::clamp<int>(rules.TableauCount(), 0, kMaxTableaus);
    for (int i = 0; i < tableaus; ++i) {
      if (!Used(ctx.TableauX[static_cast<size_t>(i)])) continue;
      const std::string name = PileName(PileKind::Tableau, i);
      AddCandidate(list, left, top, right, bottom, CardLeftX(ctx, name, i, 0, false),
                   CardTopY(ctx, name, i, 0, false), cw, ch, PileKind::Tableau, i);
    }
  }
  const int reserves = std::clamp<int>(rules.ReserveCount(), 0, kMaxReserves);
  for (int i = 0; i < reserves; ++i) {
    if (!Used(ctx.ReserveX[static_cast<size_t>(i)])) continue;
    const std::string name = PileName(PileKind::Reserve, i);
    AddCandidate(list, left, top, right, bottom, CardLeftX(ctx, name, i, 0, false),
                 CardTopY(ctx, name, i, 0, false), cw, ch, PileKind::Reserve, i);
  }
  // The waste is the stock slot at position 1. It is a candidate only when NoStockDrop is not 4
  // and that slot is laid out.
  if (rules.NoStockDrop() != 4 && Used(ctx.StockX[1])) {
    AddCandidate(list, left, top, right, bottom, ctx.GetStockX(1), ctx.GetStockY(1), cw, ch,
                 PileKind::Waste, 1);
  }
  // The sort is descending on (Area, Kind, Index). Example: tableaus overlapped by 300 and 1200
  // pixels rank the 1200 one first, and equal areas go to the larger PileKind value, then the
  // larger index.
  std::sort(list.begin(), list.end(), [](const DropCandidate& a, const DropCandidate& b) {
    return std::tie(a.Area, a.Kind, a.Index) > std::tie(b.Area, b.Kind, b.Index);
  });
  // At most four candidates survive, matching the four-slot kinds array that DropCards passes to
  // FoundationOnlyOpening.
  if (list.size() > 4) list.resize(4);
  return list;
}

bool TryDropOnPile(GameContext& ctx, PlayView& view, int card, int left, int top, int right,
                   int bottom, bool redrawFirst, bool animate, bool autoplayName, PileKind kind,
                   int index, bool fixedTarget) {
  const GameRulesRecord& rules = ctx.GameRules;
  const int cw = ctx.CardWidth, ch = ctx.CardHeight;
  std::string name, target;
  int x = 0, y = 0;
  bool landWhole = true;
  // Each kind checks its index range and sets two strings. name drives geometry and legality, and
  // target is what the executor receives. They differ only for the waste and for autoplayed
  // foundations.
  switch (kind) {
    case PileKind::Foundation:
      if (index < 0 || index >= kMaxFoundations) return false;
      name = PileName(PileKind::Foundation, index);
      // autoplayName gives the executor a 1-based name, for example "Dest_Autoplay3" for index 2,
      // while geometry keeps the plain pile name.
      target = autoplayName ? "Dest_Autoplay" + std::to_string(index + 1) : name;
      break;
    case PileKind::Tableau:
      if (index < 0 || index >= kMaxTableaus) return false;
      name = target = PileName(PileKind::Tableau, index);
      // landWhole goes to AnimateCard. It is set when a single card is lifted or when the Piles_TT
      // setting is "N".
      landWhole = IsSingleCardLifted(ctx) || ctx.CfgIs(cfg::Piles_TT, "N");
      break;
    case PileKind::Reserve:
      if (index < 0 || index >= kMaxReserves || !Used(ctx.ReserveX[static_cast<size_t>(index)])) {
        return false;
      }
      name = target = PileName(PileKind::Reserve, index);
      break;
    case PileKind::Waste:
      // This repeats the candidate check, so a fixed waste target obeys the same rule as one found
      // by overlap.
      if (rules.NoStockDrop() == 4 || !Used(ctx.StockX[1])) return false;
      name = "Mazzo_Vis";
      target = "Stock02";
      break;
    case PileKind::None:
    case PileKind::Stock:
    case PileKind::Talon:
      return false;
  }
  if (name.empty()) return false;

  if (kind == PileKind::Waste) {
    x = ctx.GetStockX(1);
    y = ctx.GetStockY(1);
    // A fixed target skips the overlap test, because the card flies there from wherever it was
    // released.
    if (!fixedTarget && !RectsOverlapStepped(left, top, right, bottom, x, y, x + cw, y + ch)) {
      return false;
    }
    const int waste = TopCard(ctx.MazzoPiles[1]);
    // Only the rules decide here, not CanDropOnPile. The waste needs a top card, StockIsTarget
    // equal to 2 and a same-suit neighbour rank.
    if (waste <= 0 || rules.StockIsTarget() != 2 || !AdjacentSameSuit(waste, card)) return false;
  } else {
    // The target rectangle starts as one card at the top slot, and foundations replace it with
    // their fanned area.
    Rect a{CardLeftX(ctx, name, index, 0, false), CardTopY(ctx, name, index, 0, false), 0, 0};
    a.Right = a.Left + cw;
    a.Bottom = a.Top + ch;
    if (kind == PileKind::Foundation) a = FoundationArea(ctx, index);
    if (!fixedTarget &&
        !RectsOverlapStepped(left, top, right, bottom, a.Left, a.Top, a.Right, a.Bottom)) {
      return false;
    }
    // Legality is checked before anything is drawn, so a refused pile leaves both the picture and
    // the piles untouched and the next candidate can be tried.
    if (!CanDropOnPile(ctx, card, name)) return false;
    // The card lands where the pile's next card goes.
    x = CardLeftX(ctx, name, index, 0, true);
    y = CardTopY(ctx, name, index, 0, true);
  }

  BusyInputGuard busy(ctx);
  if (redrawFirst) {
    // A tableau target keeps the card on the table picture. Every other kind takes the card off
    // the picture first and then renders the drag image again.
    if (kind != PileKind::Tableau) RedrawWithoutCard(ctx, card, true);
    view.RenderDragImage();
  }
  bool flown = false;
  if (Animating(ctx, animate)) {
    const Rect& r = ctx.TfrmMain.DragRect;
    view.AnimateCard(card, r.Left, r.Top, x, y, landWhole, false, false, false);
    flown = true;
  }
  // The piles change only in PlayToPile, after the flight, so a refusal leaves only the stamped
  // picture to repair.
  const bool moved = PlayToPile(ctx, card, target);
  if (!moved) {
    // Whatever the flight stamped at the target goes again.
    if (flown) view.RedrawPile(name);
    return false;
  }
  if (rules.GameKind() == code::GameKind::SlyFox) {
    // In SlyFox, a tableau drop replaces the last undo group with group 1, and the batch counter
    // is redrawn after any successful drop.
    if (kind == PileKind::Tableau) ReplaceLastUndoGroup(ctx, 1);
    view.DrawBatchCounter();
  }
  return true;
}

bool DropCards(GameContext& ctx, PlayView& view, int card, int left, int top, int right, int bottom,
               bool redrawFirst, bool animate, bool autoplayName, PileKind kind, int index) {
  // Any kind other than None names one fixed target. It gets area 0 and is tried without an
  // overlap test.
  const bool fixedTarget = kind != PileKind::None;
  std::vector<DropCandidate> candidates;
  if (fixedTarget) {
    candidates.push_back(DropCandidate{0, kind, index});
  } else {
    candidates = FindDropCandidates(ctx, left, top, right, bottom);
    if (candidates.empty()) return false;
  }
  // On a deal's first move with FoundationOnlyOpening set to 1, the helper can refuse the drop
  // outright or rewrite candidate kinds. A kind rewritten to None is skipped by the loop below.
  if (ctx.GameRules.FoundationOnlyOpening() == 1 && ctx.GameState.MovesMade() == 0) {
    PileKind kinds[4] = {PileKind::None, PileKind::None, PileKind::None, PileKind::None};
    const int n = std::min<int>(static_cast<int>(candidates.size()), 4);
    for (int k = 0; k < n; ++k) kinds[k] = candidates[static_cast<size_t>(k)].Kind;
    if (!FoundationOnlyOpening(ctx, card, "", kinds, n)) return false;
    for (int k = 0; k < n; ++k) candidates[static_cast<size_t>(k)].Kind = kinds[k];
  }
  // The single-row game RowWithoutDrops has no drop move: its cards go back.
  if (ctx.GameRules.GameKind() == code::GameKind::RowWithoutDrops) return false;
  // Candidates are tried best first, and the first pile that takes the card ends the search.
  for (const DropCandidate& c : candidates) {
    if (c.Kind == PileKind::None) continue;
    if (TryDropOnPile(ctx, view, card, left, top, right, bottom, redrawFirst, animate, autoplayName,
                      c.Kind, c.Index, fixedTarget)) {
      return true;
    }
  }
  return false;
}

void PutCardBack(GameContext& ctx, PlayView& view, int card) {
  // Cards are numbered from 1, so 0 or less means nothing is lifted.
  if (card <= 0) return;
  const GameRulesRecord& rules = ctx.GameRules;
  const int cw = ctx.CardWidth, ch = ctx.CardHeight;
  const int k = ctx.TfrmMain.ShadowOffset;
  const bool lifted = Lifted(ctx);

  // The pile that holds the card: name, kind, index.
  std::string name;
  PileKind kind = PileKind::None;
  int index = 0;
  auto holds = [&](const std::string& pile) {
    for (int j = 0; j < PileCardCount(pile); ++j) {
      if (PileCardAt(pile, j) == card) return true;
    }
    return false;
  };
  // The search runs waste, then tableaus, then foundations, then reserves, and the first pile
  // holding the card wins. Foundations and reserves are scanned over the full array size, not the
  // rule counts.
  if (holds(ctx.MazzoPiles[1])) {
    kind = PileKind::Waste;
  } else {
    const int tableaus = std::clamp<int>(rules.TableauCount(), 0, kMaxTableaus);
    for (int i = 0; i < tableaus && kind == PileKind::None; ++i) {
      if (holds(ctx.FilaPiles[static_cast<size_t>(i)])) kind = PileKind::Tableau, index = i;
    }
    for (int i = 0; i < kMaxFoundations && kind == PileKind::None; ++i) {
      if (holds(ctx.DestPiles[static_cast<size_t>(i)])) kind = PileKind::Foundation, index = i;
    }
    for (int i = 0; i < kMaxReserves && kind == PileKind::None; ++i) {
      if (holds(ctx.AppoggPiles[static_cast<size_t>(i)])) kind = PileKind::Reserve, index = i;
    }
  }
  if (kind == PileKind::None) {
    // Nothing to put back; the picture left on the window goes.
    view.EraseDragShadow();
    view.RefreshRect(QRect(ctx.TfrmMain.DragRect.Left, ctx.TfrmMain.DragRect.Top,
                           ctx.TfrmMain.DragRect.Width(), ctx.TfrmMain.DragRect.Height()));
    return;
  }
  name = kind == PileKind::Waste ? "Mazzo_Vis" : PileName(kind, index);
  const std::string& pile = PileString(ctx, kind, index);

  BusyInputGuard busy(ctx);
  int x = 0, y = 0;
  if (kind == PileKind::Waste) {
    x = ctx.GetStockX(1);
    y = ctx.GetStockY(1);
  } else {
    int above = 0;
    // above counts the cards lying on top of this one, walking back from the pile's last card.
    // Example: a card third from the end gives above = 2, the slot it was lifted from.
    for (int j = PileCardCount(pile) - 1; j >= 0 && PileCardAt(pile, j) != card; --j) ++above;
    x = CardLeftX(ctx, name, index, above, false);
    y = CardTopY(ctx, name, index, above, false);
    // Grid tableau cards take their wrapped row position instead.
    if (kind == PileKind::Tableau && rules.TableauLayout() == code::PileLayout::Grid)
      GetWrappedCardPos(ctx, card, x, y);
  }
  // The flight is always requested here, and Animating still lets the Cards_Animate setting turn
  // it off.
  FlyTo(ctx, view, card, x, y, true, lifted);
  // The pile drawn whole again: the landing picture's corners and shadow go.
  view.RedrawPile(name);
  if (kind == PileKind::Waste) view.RedrawPile("Mazzo");
  const Rect& r = ctx.TfrmMain.DragRect;
  // The refresh widens the drag rectangle by the shadow offset plus a margin and uses at least a
  // card's height. Example: k = 4 and a 70 by 95 rectangle at (100, 200) refresh from (90, 190),
  // 96 wide and 121 high.
  view.RefreshRect(QRect(r.Left - k - 6, r.Top - k - 6, r.Width() + 2 * k + 18,
                         std::max(r.Height(), ch) + 2 * k + 18));
  (void)cw;
  // The put-down sound plays only with shadows on, matching the pick-up sound that StartDrag
  // plays.
  if (!ctx.CfgIs(cfg::Cards_Shadowed, "N")) {
    PlayEventSound(ctx, "card_down.wav", cfg::Sounds_CardDown);
  }
}

bool DoubleClickCard(GameContext& ctx, PlayView& view, bool swallowNext, bool topOnly) {
  (void)view;
  // The hit test uses the position stored by the last press, not a position passed in.
  const HitResult h = HitTest(ctx, ctx.GameState.LastClickX(), ctx.GameState.LastClickY());
  // On the stock, DoubleClicked is cleared so that the press sent afterwards runs as an ordinary
  // stock click.
  if (swallowNext && h.Pile == "Mazzo") {
    ctx.TfrmMain.DoubleClicked = 0;
    return false;
  }
  const int card = h.Card;
  if (card <= 0 || IsCardFaceDown(ctx, card)) return false;
  int index = 0;
  const PileKind kind = ParsePileName(h.Pile, index);
  // Waste and reserve cards always qualify. A tableau card qualifies only when it is its pile's
  // top card or topOnly is false, and foundation cards never qualify.
  bool eligible = kind == PileKind::Waste || kind == PileKind::Reserve;
  if (kind == PileKind::Tableau) {
    eligible = !topOnly || TopCard(ctx.FilaPiles[static_cast<size_t>(index)]) == card;
  }
  // The flag is set even when the card proves ineligible, so TableMouseDown swallows the press
  // that follows in every case.
  if (swallowNext) ctx.TfrmMain.DoubleClicked = 1;
  if (!eligible) return false;
  const bool moved =
      SendCardToFoundation(ctx, card, h.Left, h.Top, ctx.CardWidth, ctx.CardHeight, true, false);
  // This runs whether or not the card moved.
  EndDealIfWon(ctx);
  return moved;
}

}  // namespace tw
