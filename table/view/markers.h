// Which empty-pile marker a pile shows, from the game's rules and the state
// of the deal. Pure; the drawing blits the chosen picture.
#pragma once

#include "core/state.h"

namespace tw {

enum class Marker {
  None,
  StockBase,     // the stock can be turned again
  StockEmpty,    // no pass left
  StockBaseAlt,  // empty waste or third slot
  DealMarker,    // stock of a game that deals rows to the tableau (MonteCarlo)
  FoundationBase,
  Rank,  // FoundationRankBmp[rank]
  TableauBase,
  TableauNoFill,
  ReserveBase,
  ReserveBase9,
};

struct MarkerChoice {
  Marker marker = Marker::None;
  int rank = -1;  // index into the rank markers for Marker::Rank
  bool operator==(const MarkerChoice&) const = default;
};

// The marker of an empty pile of the kind; index is 0-based, -1 (and below)
// stands for the first pile.
MarkerChoice ChooseMarker(const GameContext& ctx, code::PileKind kind, int index);

}  // namespace tw
