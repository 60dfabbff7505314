/*
 * Keeps the selection as three-character card codes in DestPiles[0], in click order.
 * ClickSelectionCard adds or removes the clicked card, asks JudgeSelection (or ClickPairCard's
 * pair-sum rules) whether the selection is refused, open or complete, and takes a refused card out
 * again. PlayCompleteSelection plays a complete selection, and ClickOrder searches for a click
 * order that completes a set of cards.
 */
#include "engine/selection.h"

#include <algorithm>
#include <string>

#include "core/cards.h"
#include "core/game_kinds.h"
#include "core/util.h"
#include "engine/build_rules.h"
#include "engine/executor.h"
#include "engine/legality.h"
#include "engine/pairs.h"
#include "engine/pileops.h"

namespace tw {

using code::GameKind;

namespace {

bool IsJQK(int rank) { return rank >= 11 && rank <= 13; }

int CountRank(const std::vector<int>& ranks, int rank) {
  return static_cast<int>(std::count(ranks.begin(), ranks.end(), rank));
}

// Sum with Jack, Queen and King counted as ten.
int TenSum(const std::vector<int>& ranks) {
  int sum = 0;
  for (int r : ranks) sum += std::min(r, 10);
  return sum;
}

int Sum(const std::vector<int>& ranks) {
  int sum = 0;
  for (int r : ranks) sum += r;
  return sum;
}

// Number cards up to `highest` and the court ranks above it never mixed;
// each court rank at most once; at most two number cards.
bool NumbersOrCourts(const std::vector<int>& ranks, int highest) {
  int numbers = 0, courts = 0;
  // With highest 10, ranks 11 to 13 are courts, so Jack with Queen passes, while 5 with Jack is
  // refused.
  for (int r : ranks) (r <= highest ? numbers : courts) += 1;
  if (numbers > 0 && courts > 0) return false;
  for (int r = highest + 1; r <= 13; ++r) {
    if (CountRank(ranks, r) > 1) return false;
  }
  return numbers <= 2;
}

bool OneOfEachCourt(const std::vector<int>& ranks, int from) {
  // The size check makes the set exact: from 11 it needs Jack, Queen and King, and from 10 it
  // needs four cards, 10 to King.
  if (static_cast<int>(ranks.size()) != 14 - from) return false;
  for (int r = from; r <= 13; ++r) {
    if (CountRank(ranks, r) != 1) return false;
  }
  return true;
}

void RemoveFromSelection(GameContext& ctx, int card) {
  std::string& sel = ctx.DestPiles[0];
  // Steps through the codes three characters at a time and erases only the first match; an
  // unselected card leaves the selection unchanged.
  for (size_t at = 0; at + 3 <= sel.size(); at += 3) {
    if (std::atoi(sel.substr(at, 3).c_str()) == card) {
      sel.erase(at, 3);
      return;
    }
  }
}

bool InSelection(const GameContext& ctx, int card) {
  const std::vector<int> s = SelectedCards(ctx);
  return std::find(s.begin(), s.end(), card) != s.end();
}

int PileWithBottom(const GameContext& ctx, int card) {
  const int n = std::clamp<int>(ctx.GameRules.TableauCount(), 0, kMaxTableaus);
  for (int i = 0; i < n; ++i) {
    if (PileCardAt(ctx.FilaPiles[static_cast<size_t>(i)], 0) == card) return i;
  }
  return -1;
}

// The 0-based tableau pile that holds the card, -1 when none does.
int TableauPileOf(const GameContext& ctx, int card) {
  const int n = std::clamp<int>(ctx.GameRules.TableauCount(), 0, kMaxTableaus);
  for (int i = 0; i < n; ++i) {
    const std::string& pile = ctx.FilaPiles[static_cast<size_t>(i)];
    for (int k = 0; k < PileCardCount(pile); ++k) {
      if (PileCardAt(pile, k) == card) return i;
    }
  }
  return -1;
}

// Whether every card lies on top of its pile: a card selected while it lay
// on top may have been dealt over since.
bool AllTopCards(const GameContext& ctx, const std::vector<int>& cards) {
  return std::all_of(cards.begin(), cards.end(), [&](int c) { return IsTopCard(ctx, c); });
}

// The kinds whose selection takes only cards that lie on top of their piles.
bool TakesTopCardsOnly(GameKind kind) {
  return kind == GameKind::Baroness || kind == GameKind::SimplePairs || kind == GameKind::TopPairs;
}

// The pair-sum kinds: at most two cards, complete at 14 (FourteenOut) or 13
// (Pyramid).
SelectionClick ClickPairCard(GameContext& ctx, int card, int pile) {
  const GameKind kind = ctx.GameRules.GameKind();
  // A tableau card must be on top (FourteenOut) or uncovered (Pyramid). Off the tableau only
  // Pyramid takes a card: the top of MazzoPiles[1] always, and the top of MazzoPiles[0] only when
  // something is already selected.
  if (pile >= 0) {
    if (kind == GameKind::FourteenOut && !IsTopCard(ctx, card)) return SelectionClick::Ignored;
    if (kind == GameKind::Pyramid && !IsCardUncovered(ctx, card)) return SelectionClick::Ignored;
  } else if (kind != GameKind::Pyramid) {
    return SelectionClick::Ignored;
  } else if (card == TopCard(ctx.MazzoPiles[1])) {
  } else if (card != TopCard(ctx.MazzoPiles[0]) || ctx.DestPiles[0].empty()) {
    // With nothing selected a click on the stock turns its card over.
    return SelectionClick::Ignored;
  }
  const bool wasSelected = InSelection(ctx, card);
  if (wasSelected) {
    RemoveFromSelection(ctx, card);
  } else if (PileCardCount(ctx.DestPiles[0]) >= 2) {
    // At most two cards: a third is refused and the selection stays as it was.
    return SelectionClick::Refused;
  } else {
    ctx.DestPiles[0] += CardCodeText(card);
  }
  // The sum counts after a deselection too: a King left alone is removed.
  int sum = 0;
  for (int c : SelectedCards(ctx)) sum += CardRank(c);
  // An empty selection is never complete although its sum is 0. Examples: 6 and 8 complete
  // FourteenOut, while a King alone or 6 and 7 complete Pyramid.
  const bool complete =
      !ctx.DestPiles[0].empty() &&
      ((kind == GameKind::FourteenOut && sum == 14) || (kind == GameKind::Pyramid && sum == 13));
  if (complete) return SelectionClick::Complete;
  return wasSelected ? SelectionClick::Deselected : SelectionClick::Selected;
}

}  // namespace

std::vector<int> SelectedCards(const GameContext& ctx) {
  std::vector<int> cards;
  const std::string& sel = ctx.DestPiles[0];
  for (int k = 0; k < PileCardCount(sel); ++k) cards.push_back(PileCardAt(sel, k));
  return cards;
}

// Refused when the kind's rules are broken, Complete when accepted and finished, else Accepted.
// pairOfRank accepts up to two cards of one rank and completes at two.
SelectionVerdict JudgeSelection(const GameContext& ctx, const std::vector<int>& selection,
                                int clicked, bool selectedAreTops, int firstPile,
                                int clickedPile) {
  const GameKind kind = ctx.GameRules.GameKind();
  const int target = ctx.GameRules.SelectionFoundation();
  std::vector<int> ranks;
  for (int c : selection) ranks.push_back(CardRank(c));
  const int n = static_cast<int>(ranks.size());
  using V = SelectionVerdict;
  auto judged = [](bool accepted, bool complete) {
    return !accepted ? V::Refused : complete ? V::Complete : V::Accepted;
  };
  auto pairOfRank = [&](bool accepted) {
    accepted = accepted && n <= 2 && (n < 2 || ranks[0] == ranks[1]);
    return judged(accepted, n == 2);
  };

  switch (kind) {
    case GameKind::MonteCarlo:
      // The second card's pile must be a grid neighbour of firstPile, the pile whose bottom is the
      // first card.
      return pairOfRank(n < 2 || IsGridNeighbour(firstPile, clickedPile));
    case GameKind::Decade:
      // Decade never refuses; it completes on two or more cards summing 10, 20 or 30, e.g. 7 and
      // 3, or 7, King and 3.
      return judged(true, RowRunOnFoundation(ctx) && n >= 2 &&
                              (TenSum(ranks) == 10 || TenSum(ranks) == 20 || TenSum(ranks) == 30));
    case GameKind::MatchingEnds:
    case GameKind::RoyalMarriage: {
      bool accepted = RowRunOnFoundation(ctx) && n <= 2;
      // Only the Queen and King of hearts of the first deck are barred.
      if (kind == GameKind::RoyalMarriage && (clicked == 12 || clicked == 13)) accepted = false;
      return judged(accepted, RowRunOnFoundation(ctx) && RowEndsMatch(ctx));
    }
    case GameKind::SlyFox: {
      const bool run = RowRunOnFoundation(ctx);
      // Completes when a positive sum is a multiple of 7, e.g. 3 + 4 or 6 + 8.
      return judged(run, run && Sum(ranks) >= 1 && Sum(ranks) % 7 == 0);
    }
    case GameKind::TurnedPairs:
      return pairOfRank(true);
    case GameKind::SimplePairs:
    case GameKind::TopPairs:
      return pairOfRank(selectedAreTops);
    case GameKind::TurnedElevens:
    case GameKind::Elevens: {
      // TurnedElevens takes at most three cards. It completes on two number cards summing 11, e.g.
      // 4 and 7, or on exactly Jack, Queen and King.
      bool accepted = NumbersOrCourts(ranks, 10) && (kind == GameKind::Elevens || n <= 3);
      const bool numbers = n == 2 && ranks[0] <= 10 && ranks[1] <= 10 && Sum(ranks) == 11;
      return judged(accepted, numbers || OneOfEachCourt(ranks, 11));
    }
    case GameKind::Nines: {
      const bool accepted = NumbersOrCourts(ranks, 9);
      // A single 9 completes, as do two number cards summing 9, e.g. 4 and 5, or exactly 10, Jack,
      // Queen and King.
      const bool numbers = n >= 1 && n <= 2 && ranks[0] <= 9 && Sum(ranks) == 9;
      return judged(accepted, numbers || OneOfEachCourt(ranks, 10));
    }
    case GameKind::Fifteens: {
      // Ranks up to 9 are number cards, and 10 to King are high cards that never mix with them and
      // must share one rank; four of them complete. With target 15 number cards summing 15
      // complete, e.g. 2, 6 and 7; with target 10 only two summing 10 do.
      int numbers = 0, high = 0;
      for (int r : ranks) (r <= 9 ? numbers : high) += 1;
      bool accepted = numbers == 0 || high == 0;
      if (high > 0) {
        for (int r : ranks) accepted = accepted && r == ranks[0];
      }
      if (target == 10 && numbers > 2) accepted = false;
      bool complete = false;
      if (high == 4 && accepted) complete = true;
      if (high == 0 && target == 15 && Sum(ranks) == 15) complete = true;
      if (high == 0 && target == 10 && n == 2 && Sum(ranks) == 10) complete = true;
      return judged(accepted, complete);
    }
    case GameKind::Eighteens: {
      // Up to four cards, at most one court, with NoDuplicateRanks holding; an Ace is taken only
      // alone and then completes. Four cards with a court complete when the rest are 2 to 10
      // summing 18, e.g. Jack, 5, 6, 7.
      int courts = 0, others = 0;
      for (int r : ranks) (IsJQK(r) ? courts : others) += 1;
      std::string codes;
      for (int c : selection) codes += CardCodeText(c);
      bool accepted = n <= 4 && courts <= 1 && others <= 3 && NoDuplicateRanks(codes);
      if (CountRank(ranks, 1) > 0 && n > 1) accepted = false;
      bool complete = n == 1 && ranks[0] == 1;
      if (n == 4 && courts == 1) {
        int sum = 0;
        bool numbers = true;
        for (int r : ranks) {
          if (IsJQK(r)) continue;
          numbers = numbers && r >= 2 && r <= 10;
          sum += r;
        }
        complete = numbers && sum == 18;
      }
      return judged(accepted, complete);
    }
    case GameKind::Baroness:
      // At most two top cards that complete when their ranks sum to the target; one card of that
      // rank completes alone.
      return judged(n <= 2 && selectedAreTops, Sum(ranks) == target);
    case GameKind::Building:
    case GameKind::Golf:
    case GameKind::FourteenOut:
    case GameKind::Pyramid:
    case GameKind::PokerSquares:
    case GameKind::Calculation:
    case GameKind::Frog:
    case GameKind::BlackHole:
    case GameKind::AllInARow:
    case GameKind::RowWithoutDrops:
    // These kinds fall through to the rule below: never refused, complete at the target sum.
    case GameKind::KingsAlone:
      break;
  }
  // Any other selection adds up to the target.
  return judged(true, Sum(ranks) == target);
}

SelectionClick ClickSelectionCard(GameContext& ctx, int card) {
  if (card < 1 || card > kCardCodes) return SelectionClick::Ignored;
  const GameKind kind = ctx.GameRules.GameKind();
  const int pile = TableauPileOf(ctx, card);
  // Selection foundation 0 sends the pair-sum kinds to ClickPairCard and ignores every click for
  // any other kind.
  if (ctx.GameRules.SelectionFoundation() == 0) {
    if (!IsPairSumGame(kind)) return SelectionClick::Ignored;
    return ClickPairCard(ctx, card, pile);
  }
  if (pile < 0) return SelectionClick::Ignored;
  // A face-down card is turned over, not selected.
  if (TurnsFaceDownTops(kind) && !IsFaceUp(ctx, card)) return SelectionClick::Ignored;
  // Removing a card can leave a complete selection, so the rest is judged again; an empty rest is
  // just Deselected.
  if (InSelection(ctx, card)) {
    RemoveFromSelection(ctx, card);
    const std::vector<int> s = SelectedCards(ctx);
    if (!s.empty() && JudgeSelection(ctx, s, card, AllTopCards(ctx, s), PileWithBottom(ctx, s[0]),
                                     pile) == SelectionVerdict::Complete) {
      return SelectionClick::Complete;
    }
    return SelectionClick::Deselected;
  }
  ctx.DestPiles[0] += CardCodeText(card);
  const std::vector<int> s = SelectedCards(ctx);
  // firstPile is the pile whose bottom is the first selected card and clickedPile the clicked
  // card's pile; only MonteCarlo looks at them.
  const SelectionVerdict v =
      JudgeSelection(ctx, s, card, AllTopCards(ctx, s), PileWithBottom(ctx, s[0]), pile);
  if (v == SelectionVerdict::Refused) {
    // The refused card is taken out again, so a refusal leaves the selection as it was.
    RemoveFromSelection(ctx, card);
    return SelectionClick::Refused;
  }
  return v == SelectionVerdict::Complete ? SelectionClick::Complete : SelectionClick::Selected;
}

bool DropCoveredSelection(GameContext& ctx) {
  if (ctx.GameRules.SelectionFoundation() == 0 || !TakesTopCardsOnly(ctx.GameRules.GameKind())) {
    return false;
  }
  std::string kept;
  // Keeps the cards still on top in their order; true only when some card was dropped.
  for (int c : SelectedCards(ctx)) {
    if (IsTopCard(ctx, c)) kept += CardCodeText(c);
  }
  if (kept == ctx.DestPiles[0]) return false;
  ctx.DestPiles[0] = kept;
  return true;
}

bool PlayCompleteSelection(GameContext& ctx) {
  const bool moved = PlayToPile(ctx, 0, "Selezionate_Dest");
  // Grids close their gaps on a stock click; the pair games do not refill.
  const bool refill =
      ctx.GameRules.SelectionFoundation() != 0 && ctx.GameRules.GameKind() != GameKind::MonteCarlo;
  // The refill play runs only when the first play moved cards and ClosePending is not 1.
  if (moved && refill && ctx.GameState.ClosePending() != 1) {
    PlayToPile(ctx, 0, "Selezionate_Fila");
  }
  return moved;
}

bool ClicksCompleteSelection(GameContext& ctx, const std::vector<int>& cards) {
  // Replays the clicks on an empty selection: each click but the last must give Selected and the
  // last Complete, and any other result clears it. An empty list gives false.
  ctx.DestPiles[0].clear();
  for (size_t k = 0; k < cards.size(); ++k) {
    const SelectionClick want =
        k + 1 == cards.size() ? SelectionClick::Complete : SelectionClick::Selected;
    if (ClickSelectionCard(ctx, cards[k]) != want) {
      ctx.DestPiles[0].clear();
      return false;
    }
  }
  return !cards.empty();
}

std::vector<int> ClickOrder(GameContext& ctx, const std::vector<int>& cards) {
  const std::string kept = ctx.DestPiles[0];
  std::vector<int> order = cards;
  bool found = ClicksCompleteSelection(ctx, order);
  // Up to five cards are then tried in every permutation from sorted order, at most 120, skipping
  // the given order. The saved selection is restored, and an empty result means no order
  // completes.
  if (!found && cards.size() <= 5) {
    std::sort(order.begin(), order.end());
    do {
      found = order != cards && ClicksCompleteSelection(ctx, order);
    } while (!found && std::next_permutation(order.begin(), order.end()));
  }
  ctx.DestPiles[0] = kept;
  if (!found) order.clear();
  return order;
}

}  // namespace tw
