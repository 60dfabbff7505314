// A context with a card size and a window of a given size, for layout and
// hit tests that pass plain numbers.
#pragma once

#include <string>

#include "core/state.h"
#include "table/geometry.h"
#include "table/layout.h"

namespace tw::testing {

// A window whose table area is areaWidth wide (a 16-pixel scroll bar beside
// it), formHeight high with a 28-pixel frame, and no panels (area top 5).
inline LayoutInput Window(int areaWidth, int formHeight, int screenWidth = 0,
                          int screenHeight = 0, int shadow = 0) {
  LayoutInput in;
  in.FormWidth = areaWidth + 16;
  in.ScrollBarWidth = 16;
  in.FormHeight = formHeight;
  in.ClientHeight = formHeight - 28;
  in.ScreenWidth = screenWidth ? screenWidth : areaWidth;
  in.ScreenHeight = screenHeight ? screenHeight : formHeight;
  in.ShadowOffset = shadow;
  return in;
}

inline void UseCardSize(GameContext& ctx, const char* letter) {
  ctx.SetCfg(cfg::Card_Size, letter);
  SetCardSize(ctx);
}

// Where one kind of pile goes: its row and its style.
template <typename Style>
struct Place {
  int row = 0;
  Style style{};  // RowOnly (Unplaced for the talon)
};

// The placement words of a game, each kind's place and count; a kind left
// out has row 0, the style 0 and no piles.
struct Placements {
  Place<code::StockStyle> stock{};
  Place<code::FoundationStyle> foundation{};
  Place<code::TableauStyle> tableau{};
  Place<code::ReserveStyle> reserve{};
  Place<code::TalonStyle> talon{};
  int stockCount = 0, foundationCount = 0, tableauCount = 0, reserveCount = 0, talonCount = 0;
};

inline void SetPlacements(GameRulesRecord& g, const Placements& p) {
  g.StockRow() = static_cast<int16_t>(p.stock.row);
  g.SetStockStyle(p.stock.style);
  g.FoundationRow() = static_cast<int16_t>(p.foundation.row);
  g.SetFoundationStyle(p.foundation.style);
  g.TableauRow() = static_cast<int16_t>(p.tableau.row);
  g.SetTableauStyle(p.tableau.style);
  g.ReserveRow() = static_cast<int16_t>(p.reserve.row);
  g.SetReserveStyle(p.reserve.style);
  g.TalonRow() = static_cast<int16_t>(p.talon.row);
  g.SetTalonStyle(p.talon.style);
  g.StockCount() = static_cast<int16_t>(p.stockCount);
  g.FoundationCount() = static_cast<int16_t>(p.foundationCount);
  g.TableauCount() = static_cast<int16_t>(p.tableauCount);
  g.ReserveCount() = static_cast<int16_t>(p.reserveCount);
  g.TalonCount() = static_cast<int16_t>(p.talonCount);
}

// Sets up card size, fan steps and the layout for the current rules.
inline int LayOut(GameContext& ctx, const LayoutInput& in, const char* size) {
  UseCardSize(ctx, size);
  SetFanSteps(ctx);
  ResetPilePositions(ctx);
  return ComputeLayout(ctx, in);
}

// The same with the placement rules alone, before the table is gathered and
// centred.
inline int PlaceByRules(GameContext& ctx, const LayoutInput& in, const char* size) {
  UseCardSize(ctx, size);
  SetFanSteps(ctx);
  ResetPilePositions(ctx);
  return CalcPilePositions(ctx, PileCodesFromRules(ctx.GameRules), LayoutAreaFromInput(in), in);
}

}  // namespace tw::testing
