/*
 * Turns table mouse events into plays. TableMouseDown hit-tests a press and, by game kind and
 * pile, selects, pairs, clicks the stock, peeks at a card, or lifts a card or run through
 * StartDrag. TableMouseMove drags the lifted picture. TableMouseUp drops the cards or puts them
 * back through Release, then replays stock presses that arrived while input was busy. Drag state
 * lives in GameState (MovingCard, DragActive, RunLastCard) and the window flags, and each path
 * that ends a drag clears it.
 */
#include "table/view/mouse.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/game_kinds.h"
#include "core/util.h"
#include "engine/autoplay.h"
#include "engine/build_rules.h"
#include "engine/executor.h"
#include "engine/legality.h"
#include "engine/newgame.h"
#include "engine/pairs.h"
#include "engine/pileops.h"
#include "engine/undo.h"
#include "table/geometry.h"
#include "table/view/animate.h"
#include "table/view/drop.h"
#include "table/view/selection.h"

namespace tw {

using code::GameKind;
using code::PileKind;

namespace {

// What a press lifts.
struct Pick {
  // single is false for a run, and cards then holds the run length.
  bool picked = false;
  bool single = true;
  int cards = 1;
};

// A reserve fanned down or to the right shows part of each covered card:
// the right button lifts one to see it whole.
bool CoveredCardsShow(code::PileLayout layout) {
  return layout == code::PileLayout::FannedDown || layout == code::PileLayout::FannedRight;
}

// This is also true when there are no tableau piles.
bool EveryTableauHoldsACard(const GameContext& ctx) {
  const int n = std::clamp<int>(ctx.GameRules.TableauCount(), 0, kMaxTableaus);
  for (int i = 0; i < n; ++i) {
    if (ctx.FilaPiles[static_cast<size_t>(i)].empty()) return false;
  }
  return true;
}

void StockClick(GameContext& ctx) {
  const GameRulesRecord& rules = ctx.GameRules;
  const int stockTop = TopCard(ctx.MazzoPiles[0]);
  // The clamps keep a count of 0 reading pile 0.
  const int lastTableau = std::clamp<int>(rules.TableauCount() - 1, 0, kMaxTableaus - 1);
  const int lastReserve = std::clamp<int>(rules.ReserveCount() - 1, 0, kMaxReserves - 1);
  // The first or the last pile deals so.
  auto tableauDeal = [&](code::TableauDeal deal) {
    return rules.StockDealToTableau(0) == deal || rules.StockDealToTableau(lastTableau) == deal;
  };
  BusyInputGuard busy(ctx);
  // Turning to the waste takes precedence over every deal rule below.
  if (rules.HasWaste() == 1 || rules.TableauRedeal() >= 1) {
    PlayToPile(ctx, stockTop, "Mazzo_Vis");
  } else if (tableauDeal(code::TableauDeal::Deal)) {
    PlayToPile(ctx, 7, "Add_Tableaus");
  } else if (tableauDeal(code::TableauDeal::DealWithoutSpaces)) {
    if (EveryTableauHoldsACard(ctx)) {
      PlayToPile(ctx, 7, "Add_Tableaus");
    } else {
      ShowMsg(ctx, "Before deal, fill any gaps in the tableau");
    }
  } else if (rules.StockDealToReserve(0) == code::ReserveDeal::Deal ||
             rules.StockDealToReserve(lastReserve) == code::ReserveDeal::Deal) {
    PlayToPile(ctx, 7, "Add_Reserves");
  } else if (rules.StockDealToReserve(0) == code::ReserveDeal::TwiceOrLastEight) {
    // With exactly eight stock cards left the last deal goes to the tableaus. Otherwise two
    // reserve deals run, each as its own executor call.
    if (PileCardCount(ctx.MazzoPiles[0]) == 8) {
      PlayToPile(ctx, 7, "Add_Tableaus_Last");
    } else {
      PlayToPile(ctx, 7, "Add_Reserves");
      PlayToPile(ctx, 7, "Add_Reserves");
    }
  } else if (rules.StockDealToReserve(0) == code::ReserveDeal::ThreeAlternately &&
             !ctx.MazzoPiles[0].empty()) {
    // The counter alternates the target: odd counts deal to reserve 1 and even counts to reserve
    // 2. Up to three cards move, stopping early if the stock runs out, and only successful plays
    // count toward the undo merge.
    ++ctx.ReserveDealCounter;
    const std::string target =
        std::string("Add_Reserve_") + (ctx.ReserveDealCounter % 2 == 0 ? "2" : "1");
    int plays = 0;
    for (int k = 0; k < 3 && !ctx.MazzoPiles[0].empty(); ++k) {
      if (PlayToPile(ctx, 7, target)) ++plays;
    }
    if (plays > 1) MergeLastUndoSteps(ctx, plays - 1);
    if (plays >= 1) ReplaceLastUndoGroup(ctx, 2);
  } else if (rules.TalonStyle() != code::TalonStyle::Unplaced) {
    PlayToPile(ctx, stockTop, "Mazzo_Waste");
  }
}

// The picked card lifted: its picture drawn off the table and shown raised.
void StartDrag(GameContext& ctx, PlayView& view, const HitResult& h, const Pick& pick, int x, int y,
               bool wholeReserve) {
  MainWindowFlags& w = ctx.TfrmMain;
  const int card = h.Card;
  // The press point is stored only for the first pick-up, so a second StartDrag during a drag
  // keeps the original point.
  if (ctx.GameState.MovingCard() == 0) {
    w.MouseDownX = x;
    w.MouseDownY = y;
  }
  ctx.GameState.MovingCard() = static_cast<int16_t>(card);
  SetLiftedCards(ctx, pick.single ? 1 : pick.cards);
  // The offset from the card's corner to the press point keeps the grab point under the pointer
  // while dragging.
  w.DragOffsetX = x - h.Left;
  w.DragOffsetY = y - h.Top;
  view.SetDragRects(h.Left, h.Top, h.Right, h.Bottom);
  view.RenderDragImage();
  RedrawWithoutCard(ctx, card, pick.single);
  if (!ctx.CfgIs(cfg::Cards_Shadowed, "N")) {
    // With shadows on, the picture jumps up and left by ShadowOffset - 2, and the offsets grow by
    // the same amount. Example: ShadowOffset 6 raises the card 4 pixels while the pointer's hold
    // stays the same.
    const int lift = w.ShadowOffset - 2;
    view.DragCardsTo(h.Left - lift, h.Top - lift, false, true);
    w.DragOffsetX += lift;
    w.DragOffsetY += lift;
    PlayEventSound(ctx, "card_up.wav", cfg::Sounds_CardUp);
  } else if (wholeReserve || !ctx.CfgIs(cfg::Piles_TT, "N")) {
    view.DragCardsTo(h.Left, h.Top, false, true);
  }
}

// Discard games play the lifted card at once; the drag ends with the play,
// so neither a later move of the pointer nor the release touches it again.
void PlayDiscard(GameContext& ctx, PlayView& view, int card) {
  {
    BusyInputGuard busy(ctx);
    const Rect r = ctx.TfrmMain.DragRect;
    view.AnimateCard(card, r.Left, r.Top, ctx.GetStockX(2), ctx.GetStockY(2), true, false, false,
                     false);
    // The card flies to stock slot 2. If the play is then refused, PutCardBack returns it to its
    // pile.
    if (!PlayToPile(ctx, card, "Waste")) {
      PutCardBack(ctx, view, card);
    } else {
      view.RedrawPile("Mazzo_Waste");
    }
    // Clearing the drag state here leaves nothing for the later move or release to act on.
    ctx.GameState.MovingCard() = 0;
    ctx.GameState.RunLastCard() = 0;
    ctx.GameState.DragActive() = 0;
    SetLiftedCards(ctx, 0);
  }
  // This runs after the busy guard's scope has closed.
  EndDealIfWon(ctx);
}

// The release: a redeal asked for by the press, the lifted cards dropped or
// put back, the end of a won deal, autoplay.
void Release(GameContext& ctx, PlayView& view) {
  {
    BusyInputGuard busy(ctx);
    // A redeal marker still showing at release is taken down, and a play of card 0 to Mazzo_Vis
    // runs.
    if (ctx.GameState.RedealMarkerShown() == 1) {
      view.HideRedealMarker();
      PlayToPile(ctx, 0, "Mazzo_Vis");
      ctx.GameState.RedealMarkerShown() = 0;
    }
    const int card = ctx.GameState.MovingCard();
    if (card != 0) {
      bool dropped = false;
      // A card that was lifted but never moved is not dropped, because only TableMouseMove sets
      // DragActive. It goes straight back.
      if (ctx.GameState.DragActive()) {
        const Rect r = ctx.TfrmMain.DragRect;
        dropped = DropCards(ctx, view, card, r.Left, r.Top, r.Right, r.Bottom, false, true, false,
                            PileKind::None, -1);
      }
      if (!dropped) PutCardBack(ctx, view, card);
      ctx.GameState.MovingCard() = 0;
      ctx.GameState.RunLastCard() = 0;
      ctx.GameState.DragActive() = 0;
      SetLiftedCards(ctx, 0);
    }
    // Any right-button peek ends at release, whether or not a card was lifted.
    view.EndCardPeek();
  }
  EndDealIfWon(ctx);
  // Each autoplay move guards its own flight; between them the game-over
  // routine (a won deal) must get the input its animation and dialog need.
  RunAutoPlayAfterMove(ctx);
}

}  // namespace

// Presses are kept only on the stock, with a game running and outside demo mode. A count left over
// from another deal restarts at zero.
bool KeepStockPress(GameContext& ctx, int x, int y) {
  MainWindowFlags& w = ctx.TfrmMain;
  if (!w.GameInProgress || ctx.DemoMode) return false;
  if (HitTest(ctx, x, y).Pile != "Mazzo") return false;
  if (w.KeptStockDeal != w.DealSerial) w.KeptStockClicks = 0;
  w.KeptStockDeal = w.DealSerial;
  ++w.KeptStockClicks;
  return true;
}

// Those kept during the flights of one click follow it.
void PlayKeptStockClicks(GameContext& ctx, PlayView& view) {
  MainWindowFlags& w = ctx.TfrmMain;
  // Each kept press replays as a press and release at the middle of the stock card. The loop stops
  // while input is busy and leaves the remaining count for a later call.
  while (w.KeptStockClicks > 0 && !InputBusy(ctx)) {
    --w.KeptStockClicks;
    // Kept for a deal that has ended or been replaced: nothing to turn.
    if (w.KeptStockDeal != w.DealSerial || !w.GameInProgress || ctx.DemoMode) {
      w.KeptStockClicks = 0;
      return;
    }
    const int x = ctx.GetStockX(0) + ctx.CardWidth / 2;
    const int y = ctx.GetStockY(0) + ctx.CardHeight / 2;
    TableMouseDown(ctx, view, MouseButton::Left, 0, x, y);
    Release(ctx, view);
  }
}

void TableMouseDown(GameContext& ctx, PlayView& view, MouseButton button, int shift, int x, int y) {
  (void)shift;
  // While input is busy, a left press on the stock is kept for later and every other press is
  // dropped.
  if (InputBusy(ctx)) {
    if (button == MouseButton::Left) KeepStockPress(ctx, x, y);
    return;
  }
  if (ctx.DemoMode) {
    Beep(ctx, 0);
    return;
  }
  if (!ctx.TfrmMain.GameInProgress) return;
  // A left press while cards are still lifted (the release was lost) puts
  // them back first, so that no second pick-up overwrites the first.
  if (button == MouseButton::Left && ctx.GameState.MovingCard() != 0) {
    PutCardBack(ctx, view, ctx.GameState.MovingCard());
    ctx.GameState.MovingCard() = 0;
    ctx.GameState.RunLastCard() = 0;
  }
  // DragActive is reset here and set only by a mouse move, so a press followed by a release with
  // no motion never counts as a drop.
  ctx.GameState.DragActive() = 0;
  // This swallows the press that TableDoubleClick sends after DoubleClickCard has set the flag.
  if (ctx.TfrmMain.DoubleClicked) {
    ctx.TfrmMain.DoubleClicked = 0;
    return;
  }
  RefreshClock(ctx);
  ctx.GameState.LastClickX() = static_cast<int16_t>(x);
  ctx.GameState.LastClickY() = static_cast<int16_t>(y);
  HitResult h = HitTest(ctx, x, y);
  // DragHeight starts one card high, and a lifted run raises it below.
  ctx.TfrmMain.DragHeight = ctx.CardHeight;

  const GameRulesRecord& rules = ctx.GameRules;
  const GameKind kind = rules.GameKind();
  const bool left = button == MouseButton::Left;
  // Selection games handle the press themselves. A left press that selection does not take counts
  // as a stock click.
  if (rules.SelectionFoundation() != 0) {
    if (left && !SelectionPress(ctx, view, h)) {
      StockClick(ctx);
      EndDealIfWon(ctx);
    }
    return;
  }

  const int card = h.Card;
  Pick pick;
  bool wholeReserve = false;
  bool wantPeek = false;
  int pileIndex = 0;
  const PileKind pileKind = ParsePileName(h.Pile, pileIndex);

  if (pileKind == PileKind::Tableau && card >= 1) {
    // Golf and AllInARow ignore a non-top card silently and beep on a card that does not fit.
    // BlackHole beeps in both cases.
    if (left && (kind == GameKind::Golf || kind == GameKind::AllInARow)) {
      if (!IsTopCard(ctx, card)) return;
      if (!FitsDiscard(ctx, card, pileIndex)) {
        Beep(ctx, 0);
        return;
      }
      pick.picked = true;
    } else if (left && kind == GameKind::BlackHole) {
      if (!IsTopCard(ctx, card) || !FitsDiscard(ctx, card, pileIndex)) {
        Beep(ctx, 0);
        return;
      }
      pick.picked = true;
    } else if (left && IsPairSumGame(kind)) {
      // Pair games select cards; the pairing itself is their own module's.
      if (kind == GameKind::FourteenOut && !IsTopCard(ctx, card)) return;
      if (kind == GameKind::Pyramid && !IsCardUncovered(ctx, card)) return;
      PairPress(ctx, view, h);
      return;
    } else if (IsTopCard(ctx, card) && left) {
      // A face-down top card is turned face up instead of being lifted.
      if (IsCardFaceDown(ctx, card)) {
        BusyInputGuard busy(ctx);
        FaceUpTableauTop(ctx, card, pileIndex);
      } else if (RunLengthAllowed(ctx, card, false)) {
        pick.picked = true;
      }
    } else if (left && IsValidRun(ctx, card, pileIndex)) {
      if (RunLengthAllowed(ctx, card, false) && !IsCardFaceDown(ctx, card)) {
        pick.picked = true;
        pick.single = false;
        pick.cards = static_cast<int>(RunOfCard(ctx, card).size());
        h.Bottom = PileBottomY(ctx, h.Pile);
        ctx.TfrmMain.DragHeight = h.Bottom - h.Top;
      }
    } else if (rules.TableauLayout() == code::PileLayout::Grid) {
      pick.picked = left;
    } else if (button == MouseButton::Right && !IsCardFaceDown(ctx, card)) {
      wantPeek = true;
    }
  }

  // Buttons other than left never lift anything. They only peek, and they beep when no peek is
  // showing.
  if (!left) {
    if (button == MouseButton::Right && pileKind == PileKind::Reserve && card >= 1 &&
        CoveredCardsShow(rules.ReserveLayout()) && !IsCardFaceDown(ctx, card)) {
      wantPeek = true;
    }
    if (wantPeek) view.ShowCardPeek(card, h.Left, h.Top);
    if (!ctx.TfrmMain.PeekShown) Beep(ctx, 0);
    return;
  }

  if (h.Pile == "Mazzo") {
    // In Pyramid, a stock press with a stock card and a non-empty first foundation pairs instead
    // of turning the stock.
    if (kind == GameKind::Pyramid && TopCard(ctx.MazzoPiles[0]) >= 1 && !ctx.DestPiles[0].empty()) {
      PairPress(ctx, view, h);
      return;
    }
    StockClick(ctx);
    // A new batch starts its count again.
    if (kind == GameKind::SlyFox) view.DrawBatchCounter();
    EndDealIfWon(ctx);
    return;
  }
  if (pileKind == PileKind::Waste && card >= 1) {
    if (kind == GameKind::Pyramid) {
      PairPress(ctx, view, h);
      return;
    }
    pick.picked = true;
  } else if (pileKind == PileKind::Foundation && card >= 1) {
    const int pick1 = rules.FoundationPick();
    const int count = PileCardCount(ctx.DestPiles[static_cast<size_t>(pileIndex)]);
    // FoundationPick 1 lets any foundation card be lifted. FoundationPick 2 allows it only when
    // the pile holds at least two cards.
    if (pick1 == 1 || (pick1 == 2 && count >= 2)) pick.picked = true;
  } else if (pileKind == PileKind::Reserve && card >= 1) {
    const std::string& reserve = ctx.AppoggPiles[static_cast<size_t>(pileIndex)];
    // A covered reserve card is liftable only when SingleCardPick is -11. StartDrag then treats
    // the pick as a whole-reserve pick.
    if (TopCard(reserve) != card) {
      // Any card of such a reserve is taken on its own.
      if (rules.SingleCardPick() == -11) {
        pick.picked = true;
        wholeReserve = true;
      }
    } else if (!IsCardFaceDown(ctx, card)) {
      pick.picked = true;
    }
  }

  if (!pick.picked || card < 1) return;
  StartDrag(ctx, view, h, pick, x, y, wholeReserve);
  // Discard games play the card immediately after the lift.
  if (IsDiscardGame(kind)) PlayDiscard(ctx, view, card);
}

void TableMouseMove(GameContext& ctx, PlayView& view, int x, int y) {
  if (InputBusy(ctx)) return;
  if (ctx.GameState.MovingCard() != 0) {
    ctx.GameState.DragActive() = 1;
    // While something is lifted, every move marks the drag active and keeps the grab point under
    // the pointer.
    view.DragCardsTo(x - ctx.TfrmMain.DragOffsetX, y - ctx.TfrmMain.DragOffsetY, false, true);
    return;
  }
  // Leaving the stock while the redeal marker shows takes the redeal back.
  if (ctx.GameState.RedealMarkerShown() != 1) return;
  const int sx = ctx.GetStockX(0), sy = ctx.GetStockY(0);
  if (x < sx || x > sx + ctx.CardWidth || y < sy || y > sy + ctx.CardHeight) {
    view.HideRedealMarker();
    ctx.GameState.RedealMarkerShown() = 0;
  }
}

void TableMouseUp(GameContext& ctx, PlayView& view) {
  if (InputBusy(ctx)) return;
  // The drag ends first, and kept stock clicks replay afterwards.
  Release(ctx, view);
  PlayKeptStockClicks(ctx, view);
}

void TableDoubleClick(GameContext& ctx, PlayView& view, MouseButton button, int shift, int x,
                      int y) {
  if (InputBusy(ctx)) {
    if (button == MouseButton::Left) KeepStockPress(ctx, x, y);
    return;
  }
  if (button == MouseButton::Left && ctx.TfrmMain.GameInProgress && !ctx.DemoMode) {
    // The foundation move is tried first. TableMouseDown then runs and returns early because
    // DoubleClickCard has set DoubleClicked.
    DoubleClickCard(ctx, view, true, true);
  }
  TableMouseDown(ctx, view, button, shift, x, y);
}

}  // namespace tw
