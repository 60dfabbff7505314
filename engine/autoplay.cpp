/*
 * Decides when a deal is won and moves cards to the foundations on its own. IsGameWon judges the
 * piles by the rules' game kind. FaceUpTableauTop turns one tableau top face up and records undo
 * state around it. AutoPlay repeatedly offers the tableau tops, the waste top and the reserve tops
 * to the foundations until a pass moves nothing or StopAutoPlay is set, then calls EndDealIfWon,
 * which passes a won game to the flow port. Pile counts from the rules are clamped to the slot
 * limits before any loop uses them.
 */
#include "engine/autoplay.h"

#include <algorithm>

#include "core/cards.h"
#include "engine/executor.h"
#include "engine/legality.h"
#include "engine/ports.h"
#include "engine/undo.h"

namespace tw {

namespace {

constexpr int kKing = 13;

// Keeps counts from the rules inside 0..max so that loops never index past the pile vectors; for
// example, a count of -2 gives 0.
int Used(int count, int max) { return std::clamp(count, 0, max); }

bool IsAllHoles(const std::string& pile) {
  // Every character must be '0', so an empty pile also counts as all holes.
  return pile.find_first_not_of('0') == std::string::npos;
}

bool PilesEmpty(const StringList& list, int count) {
  for (int i = 0; i < count; ++i) {
    if (!list[static_cast<size_t>(i)].empty()) return false;
  }
  return true;
}

// The card's own rectangle on the table, where its flight starts.
Rect CardRectOf(const GameContext& ctx, int card) {
  Rect r{0, 0, ctx.CardWidth, ctx.CardHeight};
  // A failed lookup may have changed r, so the default at the origin is put back. Without a view,
  // that default is used.
  if (const ViewPort* view = ViewOf(ctx); view && !view->FindCardRect(card, r)) {
    r = Rect{0, 0, ctx.CardWidth, ctx.CardHeight};
  }
  return r;
}

// Offers a top card to the foundations; true when it went.
bool SendTop(GameContext& ctx, int card) {
  // Zero or below is what TopCard gives for an empty pile, so there is nothing to send.
  if (card <= 0) return false;
  const Rect r = CardRectOf(ctx, card);
  return SendCardToFoundation(ctx, card, r.Left, r.Top, ctx.CardWidth, ctx.CardHeight, false, true);
}

}  // namespace

bool IsGameWon(const GameContext& ctx) {
  const GameRulesRecord& rules = ctx.GameRules;
  // Piles not sized to their full slot counts mean no deal is laid out. This check also makes the
  // fixed indexes below valid.
  if (ctx.MazzoPiles.size() != kStockSlots || ctx.FilaPiles.size() != kMaxTableaus ||
      ctx.AppoggPiles.size() != kMaxReserves) {
    return false;
  }
  const int tableaus = Used(rules.TableauCount(), kMaxTableaus);
  const int reserves = Used(rules.ReserveCount(), kMaxReserves);
  const std::string& stock = ctx.MazzoPiles[0];
  const std::string& waste = ctx.MazzoPiles[1];
  using code::GameKind;
  switch (rules.GameKind()) {
    case GameKind::PokerSquares:
      // Won when every used tableau holds at least one card; with no tableaus it is not won.
      for (int i = 0; i < tableaus; ++i) {
        if (PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)]) == 0) return false;
      }
      return tableaus > 0;
    case GameKind::MatchingEnds:
    case GameKind::RoyalMarriage:
      // Tests the length of the first tableau's text, not its card count.
      return stock.empty() && ctx.FilaPiles[0].size() < 13;
    case GameKind::KingsAlone:
      for (int i = 0; i < tableaus; ++i) {
        const std::string& pile = ctx.FilaPiles[static_cast<size_t>(i)];
        // Each used tableau must hold exactly one card, and that card must be a king.
        if (PileCardCount(pile) != 1 || CardRank(TopCard(pile)) != kKing) return false;
      }
      return tableaus > 0;
    case GameKind::Pyramid:
      for (int i = 0; i < tableaus; ++i) {
        if (!IsAllHoles(ctx.FilaPiles[static_cast<size_t>(i)])) return false;
      }
      return stock.empty() && waste.empty() && PilesEmpty(ctx.AppoggPiles, reserves);
    case GameKind::Building:
    case GameKind::Fifteens:
    case GameKind::Golf:
    case GameKind::FourteenOut:
    case GameKind::Baroness:
    case GameKind::MonteCarlo:
    case GameKind::Calculation:
    case GameKind::Frog:
    case GameKind::BlackHole:
    case GameKind::SimplePairs:
    case GameKind::AllInARow:
    case GameKind::TopPairs:
    case GameKind::Elevens:
    case GameKind::Eighteens:
    case GameKind::RowWithoutDrops:
    case GameKind::Decade:
    case GameKind::SlyFox:
    case GameKind::Nines:
    case GameKind::TurnedPairs:
    case GameKind::TurnedElevens:
      // These kinds have no test of their own and use the general one below.
      break;
  }
  // Every other game is won when the stock, the waste, the tableau and the
  // reserves are empty.
  return stock.empty() && waste.empty() && PilesEmpty(ctx.FilaPiles, tableaus) &&
         PilesEmpty(ctx.AppoggPiles, reserves);
}

void FaceUpTableauTop(GameContext& ctx, int card, int i) {
  if (card <= 0 || i < 0 || i >= kMaxTableaus) return;
  // Undo state is pushed before and after the face change, with a different first flag each time.
  PushUndoState(ctx, true, true);
  SetCardFace(ctx, card, "1");
  PushUndoState(ctx, false, true);
  if (ViewPort* view = ViewOf(ctx)) view->ShowFaceUpTurn(card, i);
  PlayEventSound(ctx, "Face_up", cfg::Sounds_FaceUp);
  CardCounterPort* counter = CounterOf(ctx);
  // The counter is updated only while it is shown.
  if (counter && counter->Visible()) counter->UpdateCard(card, code::PileKind::Tableau, 1, 1);
}

bool AutoFaceUp(GameContext& ctx) {
  if (ctx.CfgIs(cfg::Automatic_FaceUp, "N")) return false;
  bool turned = false;
  const int tableaus = Used(ctx.GameRules.TableauCount(), kMaxTableaus);
  for (int i = 0; i < tableaus; ++i) {
    const int top = TopCard(ctx.FilaPiles[static_cast<size_t>(i)]);
    if (top > 0 && !IsFaceUp(ctx, top)) {
      FaceUpTableauTop(ctx, top, i);
      turned = true;
    }
  }
  return turned;
}

bool AutoPlay(GameContext& ctx) {
  MainWindowFlags& w = ctx.TfrmMain;
  if (!w.AutoPlayOn) return false;
  // Cleared here so that a stop request from an earlier run does not end this one. It is cleared
  // again on return.
  w.StopAutoPlay = 0;
  const bool faceUp = !ctx.CfgIs(cfg::Automatic_FaceUp, "N");
  bool any = false;
  // Foundations are never a source, so every pass that moves shrinks the
  // other piles and the loop ends.
  for (bool moved = true; moved && !w.StopAutoPlay;) {
    moved = false;
    auto offer = [&](int card) {
      if (SendTop(ctx, card)) moved = any = true;
    };
    const int tableaus = Used(ctx.GameRules.TableauCount(), kMaxTableaus);
    for (int i = 0; i < tableaus && !w.StopAutoPlay; ++i) {
      const int top = TopCard(ctx.FilaPiles[static_cast<size_t>(i)]);
      if (top <= 0) continue;
      // A face-down top is turned before it is offered. With automatic face-up off, it is offered
      // as it lies.
      if (faceUp && !IsFaceUp(ctx, top)) FaceUpTableauTop(ctx, top, i);
      offer(top);
    }
    if (w.StopAutoPlay) break;
    offer(TopCard(ctx.MazzoPiles[1]));
    const int reserves = Used(ctx.GameRules.ReserveCount(), kMaxReserves);
    for (int i = 0; i < reserves && !w.StopAutoPlay; ++i) {
      offer(TopCard(ctx.AppoggPiles[static_cast<size_t>(i)]));
    }
  }
  // Runs even when nothing moved; it acts only if GameWon is already set.
  EndDealIfWon(ctx);
  w.StopAutoPlay = 0;
  return any;
}

bool EndDealIfWon(GameContext& ctx) {
  if (!ctx.TfrmMain.GameWon) return false;
  if (GameFlowPort* flow = FlowOf(ctx)) flow->GameOver(ctx);
  return true;
}

}  // namespace tw
