// Move legality: whether a card (with the run above it) may go onto a pile,
// whether a run may be lifted, and the foundation search of double-clicks
// and autoplay. Only SendCardToFoundation moves a card, through the drop
// routine (DropPort).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"

namespace tw {

// What is wrong with foundation i as it lies: card is the first card that
// breaks it (0 when nothing does), below the card under it (0 at the
// bottom), faceDown when that card lies face down; notRun when a foundation
// of whole runs holds anything else (card is then its bottom card).
struct FoundationFault {
  int card = 0;
  int below = 0;
  bool faceDown = false;
  bool notRun = false;
};

// Whether foundation i, as it lies, is a build its rules allow, all face up:
// each card, bottom first, must be one the foundation takes while it holds
// only the cards below (the card in hand, the rest of the table as it is).
// A start card put down by the deal stands for the base it gave. Rules that
// look at the table of the moment (BelowSuitTops takes what the tableau lets
// go, SpacesAfterStock and UpInSuitWasteEmpty ask for an empty stock or
// waste) cannot be judged afterwards: there only the faces count. A
// foundation of whole runs holds whole runs.
FoundationFault CheckFoundationBuild(GameContext& ctx, int i);

// "Dest"n, "Fila"n, "Appogg"n.
bool CanDropOnPile(GameContext& ctx, int card, const std::string& pileName);
bool CanPlaceOnFoundation(GameContext& ctx, StringList& piles, int index, int card);
bool CanPlaceOnTableau(GameContext& ctx, StringList& piles, int index, int card);

// The discard games' test of a tableau card (on pile pileIndex, 0-based) for
// the discard, the third stock-area slot: one rank above or below the
// discard's top card, any suit. BlackHole and AllInARow turn the corner
// between King and Ace; BlackHole takes nothing while its hole is empty.
bool FitsDiscard(GameContext& ctx, int card, int pileIndex);

// The card and every card above it, bottom first, from the tableau pile
// (searched first) or reserve that holds it; empty when it is on neither.
std::vector<int> RunOfCard(const GameContext& ctx, int card);
bool IsValidRun(GameContext& ctx, int card, int pileIndex);
// Sets GameState.RunLastCard to the run's top card.
bool RunLengthAllowed(GameContext& ctx, int card, bool toEmptyPile);

// Batch games (SlyFox): cards left in the current batch of 20 waste cards,
// and whether a new batch starts (or the waste is empty).
int BatchRemaining(const GameContext& ctx, bool& atBoundary);
bool IsBatchBoundary(const GameContext& ctx);

// Offers a face-up card to the used foundations in order, then (with
// tryReserves) to the used reserves; the first pile that takes it ends the
// search. x, y, width, height: the card's rectangle on the table.
bool SendCardToFoundation(GameContext& ctx, int card, int x, int y, int width, int height,
                          bool tryReserves, bool autoplay);

// Row games: tableau pile 1 against the selection on foundation 1.
bool RowRunOnFoundation(const GameContext& ctx);
bool RowEndsMatch(const GameContext& ctx);

// The pile number of "Dest"n / "Fila"n / "Appogg"n (1-based), or 0 when the
// name does not begin with prefix or has no number of at most two digits.
int PileNumber(std::string_view pileName, std::string_view prefix);

}  // namespace tw
