/*
 * Carries out rule-driven pile operations on the shared GameContext: filling empty tableau piles
 * from a configured source through PlayToPile, re-sorting a foundation, finding or cutting the run
 * from a card to its pile's top, and the opening rules. Piles are strings of three-character card
 * cells, so a pile of k cards holds 3k characters. Tableau and reserve loops cover only the piles
 * the rules use, clamped to the array sizes. The fill and the fill phase read GameState.MovesMade
 * and fold their plays into the undo step of the move that came before.
 */
#include "engine/pileops.h"

#include <algorithm>

#include "core/cards.h"
#include "engine/build_rules.h"
#include "engine/executor.h"
#include "engine/legality.h"
#include "engine/ports.h"
#include "engine/undo.h"

namespace tw {

namespace {

int UsedTableaus(const GameContext& ctx) {
  return std::clamp<int>(ctx.GameRules.TableauCount(), 0, kMaxTableaus);
}

int UsedReserves(const GameContext& ctx) {
  return std::clamp<int>(ctx.GameRules.ReserveCount(), 0, kMaxReserves);
}

// Only rule value 1 counts here, while AutoFillEmptyTableaus refuses to fill for any nonzero value
// before the first move.
bool InOpening(const GameContext& ctx) {
  return ctx.GameRules.FoundationOnlyOpening() == 1 && ctx.GameState.MovesMade() == 0;
}

// Whether a fill source has a card to give; a source no name knows has one,
// and gives none.
bool CanFill(const GameContext& ctx, code::FillSource from) {
  const std::string& stock = ctx.MazzoPiles[0];
  const std::string& waste = ctx.MazzoPiles[1];
  switch (from) {
    case code::FillSource::Never:
      return false;
    case code::FillSource::FirstReserve:
      return !ctx.AppoggPiles[0].empty();
    case code::FillSource::WasteThenStock:
    case code::FillSource::StockThenWaste:
      return !stock.empty() || !waste.empty();
    case code::FillSource::WasteThenStockUntilTurn:
      // Gives a card only while the undo log holds no group of code 1.
      return CountCodeInGroups(ctx.UndoLog, 1) == 0;
  }
  // Reached only for a value outside the listed enumerators.
  return true;
}

// The card a fill source gives: the top of its first pile that holds one.
int FillCard(const GameContext& ctx, code::FillSource from) {
  const std::string& stock = ctx.MazzoPiles[0];
  const std::string& waste = ctx.MazzoPiles[1];
  switch (from) {
    case code::FillSource::Never:
      return 0;
    case code::FillSource::FirstReserve:
      return TopCard(ctx.AppoggPiles[0]);
    case code::FillSource::WasteThenStock:
    case code::FillSource::WasteThenStockUntilTurn:
      return TopCard(waste.empty() ? stock : waste);
    case code::FillSource::StockThenWaste:
      return TopCard(stock.empty() ? waste : stock);
  }
  return 0;
}

}  // namespace

bool AutoFillEmptyTableaus(GameContext& ctx) {
  const GameRulesRecord& rules = ctx.GameRules;
  const code::FillSource from = rules.FillEmptyTableauFrom();
  if (rules.FoundationOnlyOpening() != 0 && ctx.GameState.MovesMade() == 0) return false;
  if (!CanFill(ctx, from)) return false;

  bool found = false;
  const int piles = UsedTableaus(ctx);
  for (int i = 0; i < piles; ++i) {
    if (!ctx.FilaPiles[static_cast<size_t>(i)].empty()) continue;
    found = true;
    const int card = FillCard(ctx, from);
    // The pile still counts as found even when the source gives no card, and later empty piles are
    // still tried.
    if (card <= 0) continue;
    // The fill is a single-card move whatever was lifted before.
    SetLiftedCards(ctx, 1);
    ctx.TfrmMain.DragHeight = ctx.CardHeight;
    ctx.GameState.MovingCard() = 0;
    ctx.GameState.RunLastCard() = 0;
    // The depth taken before the play tells how many steps this fill pushed, so that they can be
    // merged into the step before.
    const int undoBefore = UndoDepth(ctx);
    const std::string pile = "Fila" + std::to_string(i + 1);
    if (ViewPort* view = ViewOf(ctx)) view->FlyCardToPile(card, pile);
    if (PlayToPile(ctx, card, pile)) {
      if (ViewPort* view = ViewOf(ctx)) view->RedrawTable();
      // A fill whose move pushed no step (the very first) stays its own.
      if (undoBefore > 0) MergeLastUndoSteps(ctx, UndoDepth(ctx) - undoBefore);
    }
  }
  return found;
}

void SortFoundation(GameContext& ctx, int i) {
  if (i < 0 || i >= kMaxFoundations) return;
  std::string& pile = ctx.DestPiles[static_cast<size_t>(i)];
  const int n = PileCardCount(pile);
  std::vector<int> codes;
  codes.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const int c = PileCardAt(pile, k);
    // Inserting at upper_bound keeps equal codes in arrival order and the list ascending, for
    // example 12, 5, 12 becomes 5, 12, 12.
    codes.insert(std::upper_bound(codes.begin(), codes.end(), c), c);
  }
  std::string sorted;
  for (int c : codes) sorted += CardCodeText(c);
  pile = sorted;
  if (ViewPort* view = ViewOf(ctx)) view->RedrawTable();
  // A pile of zero or one card is rewritten and redrawn but plays no sound.
  if (n > 1) PlayEventSoundAlways(ctx, "Reorder");
}

bool IsTopCard(const GameContext& ctx, int card) {
  if (card <= 0) return false;
  for (int i = 0; i < UsedTableaus(ctx); ++i) {
    if (TopCard(ctx.FilaPiles[static_cast<size_t>(i)]) == card) return true;
  }
  for (int i = 0; i < UsedReserves(ctx); ++i) {
    if (TopCard(ctx.AppoggPiles[static_cast<size_t>(i)]) == card) return true;
  }
  return false;
}

bool TakeCardsFromPile(StringList& piles, int index, int card, bool remove,
                       std::vector<int>& list) {
  list.clear();
  // An index outside the list or a card of 0 or less returns false with list already cleared.
  if (index < 0 || index >= static_cast<int>(piles.size()) || card <= 0) return false;
  std::string& pile = piles[static_cast<size_t>(index)];
  const int n = PileCardCount(pile);
  for (int k = 0; k < n; ++k) {
    if (PileCardAt(pile, k) != card) continue;
    if (remove) {
      // Keeps the k cells below the card, for example a card at k 2 of 5 leaves 6 characters.
      pile.resize(static_cast<size_t>(k) * 3);
    } else {
      for (int j = k; j < n; ++j) list.push_back(PileCardAt(pile, j));
    }
    return true;
  }
  return false;
}

bool TakeCardsFromPiles(GameContext& ctx, std::vector<int>& list, int card, bool remove) {
  // The first pile holding the card wins, and tableau piles are searched before reserves.
  for (int i = 0; i < UsedTableaus(ctx); ++i) {
    if (TakeCardsFromPile(ctx.FilaPiles, i, card, remove, list)) return true;
  }
  for (int i = 0; i < UsedReserves(ctx); ++i) {
    if (TakeCardsFromPile(ctx.AppoggPiles, i, card, remove, list)) return true;
  }
  return false;
}

void CardsFromCard(const GameContext& ctx, std::vector<int>& list, int card) {
  list = RunOfCard(ctx, card);
}

int GetTableauY(const GameContext& ctx, int i) {
  if (i < 0 || i >= kMaxTableaus) return kUnusedTableau;
  // Returns kUnusedTableau unshifted for an index outside the arrays; otherwise the stored Y is
  // moved by the scroll offset.
  return ctx.TableauY[static_cast<size_t>(i)] - ctx.GameState.ScrollOffsetY();
}

bool FoundationOnlyOpening(GameContext& ctx, int card, const std::string& pileName,
                           code::PileKind* kinds, int kindCount) {
  if (!InOpening(ctx)) return true;
  const int loc = LocateCard(ctx, card);
  // Only a card found on a tableau pile may move during the opening.
  if (loc < 1 || loc > kMaxTableaus) return false;
  // An empty pileName skips the target test; any other name must begin with "Dest".
  if (!pileName.empty() && pileName.rfind("Dest", 0) != 0) return false;
  for (int k = 0; kinds && k < kindCount; ++k) {
    // A null kinds pointer or zero count leaves the candidate list alone.
    if (kinds[k] != code::PileKind::Foundation) kinds[k] = code::PileKind::None;
  }
  return true;
}

void FillTableausPhase(GameContext& ctx) {
  // Runs only when exactly one move has been made, and raising MovesMade to 2 keeps a second call
  // from dealing again.
  if (ctx.GameRules.FillTableausAfterFirstMove() != 1 || ctx.GameState.MovesMade() != 1) return;
  ctx.GameState.MovesMade() = 2;
  PlayToPile(ctx, 0, "Fill_Tableaus");
}

}  // namespace tw
