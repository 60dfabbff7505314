/*
 * Picks the marker drawn on an empty pile from the game rules, the redeal count and the stock and
 * waste contents. Each pile kind has its own branch. Foundation and tableau piles go through
 * RankOr, which prefers a rank marker when the start code names one and falls back to a plain base
 * marker otherwise. Indexes are clamped, so -1 reads the first pile's rules.
 */
#include "table/view/markers.h"

#include <algorithm>

#include "core/cards.h"
#include "table/view/card_pictures.h"

namespace tw {

using code::PileKind;

namespace {

// A negative result from RankMarkerIndex means the start code names no rank, and the choice keeps
// rank -1.
MarkerChoice RankOr(code::StartCode start, Marker otherwise) {
  const int rank = RankMarkerIndex(start);
  if (rank >= 0) return {Marker::Rank, rank};
  return {otherwise, -1};
}

}  // namespace

MarkerChoice ChooseMarker(const GameContext& ctx, PileKind kind, int index) {
  const GameRulesRecord& rules = ctx.GameRules;
  const int deals = rules.Deals();
  const int done = ctx.GameState.RedealsDone();
  switch (kind) {
    case PileKind::Stock: {
      if (rules.GameKind() == code::GameKind::MonteCarlo) return {Marker::DealMarker, -1};
      // A deals value of -1 passes whatever the redeal count. passesLeft below accepts any
      // negative value.
      const bool tableauRedeal = rules.TableauRedeal() > 0 && (deals > done || deals == -1);
      // A MazzoPiles list shorter than two entries counts the missing piles as empty.
      const std::string stock = ctx.MazzoPiles.size() > 0 ? ctx.MazzoPiles[0] : std::string();
      const std::string waste = ctx.MazzoPiles.size() > 1 ? ctx.MazzoPiles[1] : std::string();
      // Example: deals 3 with 3 redeals done gives StockEmpty even with cards left, because both
      // tableauRedeal and passesLeft are false.
      const bool cardsLeft = PileCardCount(stock) > 0 || PileCardCount(waste) >= 2;
      const bool passesLeft = deals < 0 || deals > done;
      if (tableauRedeal || (cardsLeft && passesLeft)) return {Marker::StockBase, -1};
      return {Marker::StockEmpty, -1};
    }
    case PileKind::Waste:
      if (rules.HasStock() == 1) return {Marker::StockBaseAlt, -1};
      if (deals == 0) return {Marker::StockEmpty, -1};
      return {};
    case PileKind::Foundation: {
      const int i = std::clamp(index, 0, kMaxFoundations - 1);
      if (rules.FoundationRule(i) == code::BuildRule::QueenAlone)
        return {Marker::Rank, kQueenMarker};
      return RankOr(rules.FoundationBase(i), Marker::FoundationBase);
    }
    case PileKind::Reserve:
      if (rules.ReserveKind(0) == code::ReserveKind::CourtCard) return {Marker::ReserveBase9, -1};
      if (rules.ReserveKind(0) == code::ReserveKind::ThreeKings) return {Marker::Rank, kKingMarker};
      return {Marker::ReserveBase, -1};
    case PileKind::Tableau: {
      const int i = std::clamp(index, 0, kMaxTableaus - 1);
      // Only the first tableau pile's start code chooses between the refilled base and the no-fill
      // base.
      const bool refilled = rules.TableauStart(0) != code::StartCode::NoCard;
      return RankOr(rules.TableauStart(i), refilled ? Marker::TableauBase : Marker::TableauNoFill);
    }
    case PileKind::Talon:
      return {Marker::StockBaseAlt, -1};
    case PileKind::None:
      break;
  }
  return {};
}

}  // namespace tw
