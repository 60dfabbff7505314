/*
 * Carries out two tableau operations and the helpers they share. RedealTableau lifts every card
 * off the used tableau piles top first, flying each to the stock, passes the gathered list through
 * RemixRedealCards and deals it back with its own flights. CheckKingRunToFoundation picks the
 * first empty foundation whose start code takes whole runs, confirms with IsKingRunOnTop that the
 * pile's top thirteen cards form such a run, then moves them one by one to that foundation, or to
 * the stock's waste slot when it is off the table. MoveKingRunsToFoundations repeats that check
 * for every used pile.
 */
#include "engine/redeal.h"

#include <algorithm>
#include <string>

#include "core/cards.h"
#include "core/table_port.h"
#include "engine/build_rules.h"
#include "engine/executor.h"
#include "engine/pileops.h"
#include "engine/ports.h"

namespace tw {

using code::PileKind;

namespace {

// A complete run holds one card of each rank, Ace (rank 1) up to King (rank 13).
constexpr int kRunCards = 13;

// Clamped so that loops driven by the rules' count never index past the fixed-size tableau lists.
int UsedTableaus(const GameContext& ctx) {
  return std::clamp<int>(ctx.GameRules.TableauCount(), 0, kMaxTableaus);
}

int UsedFoundations(const GameContext& ctx) {
  return std::clamp<int>(ctx.GameRules.FoundationCount(), 0, kMaxFoundations);
}

bool Animated(const GameContext& ctx) { return !ctx.CfgIs(cfg::Cards_Animate, "N"); }

void Redraw(GameContext& ctx, const std::string& pileName) {
  if (ViewPort* view = ViewOf(ctx)) view->RedrawPile(pileName);
}

// Does nothing when there is no counter or it is hidden, so callers need not check.
void CounterStep(GameContext& ctx, int card, PileKind from, PileKind to) {
  CardCounterPort* counter = CounterOf(ctx);
  if (!counter || !counter->Visible()) return;
  counter->UpdateCard(card, from, 2, 0);
  counter->UpdateCard(card, to, 1, 1);
}

std::string TableauName(int i) { return "Fila" + std::to_string(i + 1); }

// One card flown between the stock and its place (x, y) in a tableau pile.
void Fly(GameContext& ctx, int card, int x, int y, bool toStock) {
  ViewPort* view = ViewOf(ctx);
  if (!view || !Animated(ctx)) return;
  const int sx = ctx.GetStockX(0);
  const int sy = ctx.GetStockY(0);
  if (toStock) {
    view->AnimateCardMove(card, x, y, sx, sy);
  } else {
    view->AnimateCardMove(card, sx, sy, x, y);
  }
}

}  // namespace

bool IsRunFoundationCode(code::StartCode start) {
  return start == code::StartCode::CompleteRuns || start == code::StartCode::CompleteSuitRuns;
}

// Takes the middle card first, then steps 2 places on after an odd count taken and 5 after an even
// one, restarting at index 0 whenever the step runs past the end. For 1..5: k=2 takes 3; k=4 is
// past [1,2,4,5] so 1; k=5 resets and takes 2; k=2 resets and takes 4; then 5, giving 3,1,2,4,5.
std::vector<int> RemixRedealCards(std::vector<int> a) {
  std::vector<int> b;
  b.reserve(a.size());
  size_t k = a.size() / 2;
  while (!a.empty()) {
    if (k > a.size() - 1) k = 0;
    b.push_back(a[k]);
    a.erase(a.begin() + static_cast<std::ptrdiff_t>(k));
    k += b.size() % 2 == 0 ? 5 : 2;
  }
  return b;
}

void RedealTableau(GameContext& ctx) {
  const GameRulesRecord& rules = ctx.GameRules;
  const int n = UsedTableaus(ctx);
  if (n == 0) return;

  std::vector<int> gathered;
  for (int i = 0; i < n; ++i) {
    std::string& pile = ctx.FilaPiles[static_cast<size_t>(i)];
    // Each card takes three characters with index 0 at the bottom, so walking k downward lifts the
    // top card first and resize(k*3) drops it.
    for (int k = PileCardCount(pile) - 1; k >= 0; --k) {
      const int card = PileCardAt(pile, k);
      const std::string before = pile;
      // The flight starts where the card lies, the pile's top card now.
      int x = 0, y = 0;
      if (card > 0) CardPlaceInPile(ctx, TableauName(i), 0, x, y);
      pile.resize(static_cast<size_t>(k) * 3);
      if (card <= 0) continue;  // a hole
      // The place the card leaves shows the table again.
      if (ctx.Table) ctx.Table->EraseUncovered(i + 1, before, pile);
      Redraw(ctx, TableauName(i));
      Fly(ctx, card, x, y, true);
      CounterStep(ctx, card, PileKind::Tableau, PileKind::Stock);
      PlayEventSound(ctx, "Shuffle", cfg::Sounds_Shuffle);
      gathered.push_back(card);
    }
  }
  Redraw(ctx, "Mazzo");

  // The gathered order is pile 1 first, each pile top first, so the same table always redeals the
  // same way.
  const std::vector<int> dealt = RemixRedealCards(std::move(gathered));
  const int cards = rules.TableauCards(0);
  const code::FaceMode mode = rules.TableauFaceMode(0);
  // When the face mode is the one LastFaceUp gives for this card count, cards go down face up as
  // appended; otherwise they go face down and SetPileFaces turns them below.
  const bool allUp = mode == code::LastFaceUp(cards);
  int p = 0;
  for (int card : dealt) {
    AppendCardToList(ctx, ctx.FilaPiles, p, card, allUp ? "1" : "0");
    // With TableauRedeal 1 pile p keeps taking cards until it holds TableauCards(0), otherwise p
    // moves on after every card; p wraps to pile 1, and once every pile is full each further card
    // moves p on.
    if (rules.TableauRedeal() != 1 ||
        PileCardCount(ctx.FilaPiles[static_cast<size_t>(p)]) >= cards) {
      ++p;
    }
    if (p >= n) p = 0;
  }
  // Other face modes turn cards up as the deal does (a count of 1: the tops).
  if (!allUp) {
    for (int i = 0; i < n; ++i) SetPileFaces(ctx, ctx.FilaPiles[static_cast<size_t>(i)], mode, "1");
  }

  // The flights, pile by pile or level by level, each card to its own place
  // in the pile as dealt.
  auto deal = [&](int i, int level) {
    const std::string& pile = ctx.FilaPiles[static_cast<size_t>(i)];
    const int card = PileCardAt(pile, level);
    int x = 0, y = 0;
    // Levels count from the bottom but CardPlaceInPile counts from the top card: in a pile of 5,
    // level 0 is place 4.
    CardPlaceInPile(ctx, TableauName(i), PileCardCount(pile) - 1 - level, x, y);
    Fly(ctx, card, x, y, false);
    CounterStep(ctx, card, PileKind::Stock, PileKind::Tableau);
    PlayEventSound(ctx, "Shuffle", cfg::Sounds_Shuffle);
  };
  int longest = 0;
  for (int i = 0; i < n; ++i) {
    longest = std::max(longest, PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)]));
  }
  // Nonzero BaseCardsPileMajor flies each pile bottom to top before the next; otherwise the
  // flights go round all piles level by level, skipping piles shorter than the level.
  if (rules.BaseCardsPileMajor() != 0) {
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)]); ++k) deal(i, k);
    }
  } else {
    for (int k = 0; k < longest; ++k) {
      for (int i = 0; i < n; ++i) {
        if (k < PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)])) deal(i, k);
      }
    }
  }
  Redraw(ctx, "Mazzo");
  for (int i = 0; i < n; ++i) Redraw(ctx, TableauName(i));
}

bool IsKingRunOnTop(const GameContext& ctx, const std::string& pile, code::StartCode start,
                    code::BuildRule tableauRule) {
  // A run of CompleteRuns follows the tableau's suit rule, one of
  // CompleteSuitRuns is one suit.
  const bool byTableau = start == code::StartCode::CompleteRuns;
  const int n = PileCardCount(pile);
  if (n < kRunCards) return false;
  // e counts down from the top: e=1 must be the Ace, e=13 the King, and each card after the first
  // is compared with the card lying on it.
  for (int e = 1; e <= kRunCards; ++e) {
    const int card = PileCardAt(pile, n - e);
    if (card <= 0 || !IsFaceUp(ctx, card) || CardRank(card) != e) return false;
    if (e == 1) continue;
    const int above = PileCardAt(pile, n - e + 1);
    const bool sameSuit = CardSuit(card) == CardSuit(above);
    if (start == code::StartCode::CompleteSuitRuns && !sameSuit) return false;
    if (byTableau && tableauRule == code::BuildRule::AlternateColours &&
        IsRedCard(card) == IsRedCard(above)) {
      return false;
    }
    if (byTableau && tableauRule == code::BuildRule::SameSuit && !sameSuit) return false;
  }
  return true;
}

bool CheckKingRunToFoundation(GameContext& ctx, int i) {
  if (i < 0 || i >= UsedTableaus(ctx)) return false;
  std::string& pile = ctx.FilaPiles[static_cast<size_t>(i)];
  const int n = PileCardCount(pile);
  if (n < kRunCards) return false;
  int target = -1;
  // Only the first empty run foundation is used; if its run kind does not fit this pile, later run
  // foundations are not tried.
  for (int f = 0; f < UsedFoundations(ctx) && target < 0; ++f) {
    if (IsRunFoundationCode(ctx.GameRules.FoundationBase(f)) &&
        ctx.DestPiles[static_cast<size_t>(f)].empty()) {
      target = f;
    }
  }
  if (target < 0) return false;

  const code::StartCode start = ctx.GameRules.FoundationBase(target);
  if (!IsKingRunOnTop(ctx, pile, start, ctx.GameRules.TableauRule(i))) return false;
  const int ace = TopCard(pile);
  if (!CanStartFoundation(ctx, code::StartCode::CompleteRuns, ace)) return false;

  // Not on the table: the run goes to the discard instead.
  const bool placed = ctx.FoundationX[static_cast<size_t>(target)] >= kUnusedBelow;
  StringList& toList = placed ? ctx.DestPiles : ctx.MazzoPiles;
  // Stock slot 2 is "Mazzo_Waste", and GetStockX(2)/GetStockY(2) give the flight's end when the
  // foundation is off the table.
  const int toIndex = placed ? target : 2;
  const std::string toName = placed ? "Dest" + std::to_string(target + 1) : "Mazzo_Waste";
  ViewPort* view = ViewOf(ctx);
  // Each pass lifts the current top card, so the Ace lands first at the bottom of the target and
  // the King last on top.
  for (int e = 1; e <= kRunCards; ++e) {
    const int card = TopCard(pile);
    // The card flies from where it lies, the pile's top card.
    int fromX = 0, fromY = 0;
    CardPlaceInPile(ctx, TableauName(i), 0, fromX, fromY);
    // Off the pile with the place it leaves repaired, then shown.
    RemoveCardAndRedraw(ctx, card, true);
    Redraw(ctx, TableauName(i));
    AppendCardToList(ctx, toList, toIndex, card, "1");
    int toX = ctx.GetStockX(2), toY = ctx.GetStockY(2);
    if (placed) CardPlaceInPile(ctx, toName, 0, toX, toY);
    if (view && Animated(ctx)) view->AnimateCardMove(card, fromX, fromY, toX, toY);
    Redraw(ctx, toName);
    TellCounterMove(ctx, card, PileKind::Tableau, placed ? PileKind::Foundation : PileKind::Talon);
  }
  PlayEventSound(ctx, "Foundation.wav", cfg::Sounds_Foundation);
  return true;
}

bool MoveKingRunsToFoundations(GameContext& ctx) {
  bool any = false;
  // Without any run foundation in the game no pile is examined.
  for (int f = 0; f < UsedFoundations(ctx) && !any; ++f) {
    any = IsRunFoundationCode(ctx.GameRules.FoundationBase(f));
  }
  if (!any) return false;
  bool moved = false;
  // The call comes before || so every pile is checked even after an earlier one has moved a run.
  for (int i = 0; i < UsedTableaus(ctx); ++i) moved = CheckKingRunToFoundation(ctx, i) || moved;
  return moved;
}

}  // namespace tw
