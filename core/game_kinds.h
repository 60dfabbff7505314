// What several game kinds have in common, each said once: the engine's
// moves and the table's clicks ask the same questions of a game's kind.
#pragma once

#include "core/rule_codes.h"
#include "core/rules.h"

namespace tw {

// Two cards adding to a fixed sum (14; 13, or a King alone) are picked by
// clicks with no selection target on foundation 1.
constexpr bool IsPairSumGame(code::GameKind kind) {
  return kind == code::GameKind::FourteenOut || kind == code::GameKind::Pyramid;
}

// Games played by selecting cards (pairs, sums, rows), never by dragging:
// foundation 1 holds the selection, so it takes no card and is never a build.
inline bool IsSelectionGame(const GameRulesRecord& rules) {
  return rules.SelectionFoundation() != 0 || IsPairSumGame(rules.GameKind());
}

// A face-up tableau top goes onto the discard (the third stock-area slot)
// when it is one rank off the discard's top card.
constexpr bool IsDiscardGame(code::GameKind kind) {
  return kind == code::GameKind::Golf || kind == code::GameKind::BlackHole ||
         kind == code::GameKind::AllInARow;
}

// The row kinds of the selection games: the cards are dealt into one row,
// runs of neighbouring cards of it are selected, and a click on the stock
// deals the next card onto the row. (SlyFox is a row kind only in a
// selection game; elsewhere it plays its waste in batches.)
constexpr bool IsRowGame(code::GameKind kind) {
  return kind == code::GameKind::Decade || kind == code::GameKind::MatchingEnds ||
         kind == code::GameKind::RoyalMarriage || kind == code::GameKind::SlyFox;
}

// A click on a face-down tableau top turns it over; it is not selected.
constexpr bool TurnsFaceDownTops(code::GameKind kind) {
  return kind == code::GameKind::TurnedPairs || kind == code::GameKind::TurnedElevens;
}

}  // namespace tw
