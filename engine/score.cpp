/*
 * Keeps the money score as decimal text in the Score setting and shows it when a window exists.
 * AddScore changes the stored value step by step, while RecalcScore derives it again from the
 * table.
 */
#include "engine/score.h"

#include <cstdint>
#include <string>

#include "core/cards.h"
#include "core/util.h"
#include "engine/poker.h"
#include "engine/ports.h"

namespace tw {

namespace {

void ShowAndStore(GameContext& ctx, int64_t score) {
  const std::string text = std::to_string(score);
  if (WindowPort* window = WindowOf(ctx)) window->ShowScore(text);
  ctx.SetCfg(cfg::Score, text);
}

}  // namespace

// An unreadable stored score counts as 0, and other score kinds only show and store it again.
// Example with 52 cards: reset gives -52, then 3 cards give -37.
void AddScore(GameContext& ctx, int cards, bool reset) {
  if (ctx.GameRules.GameKind() == code::GameKind::PokerSquares) return;
  int64_t score = 0;
  if (!ParseInt(ctx.Cfg(cfg::Score), score)) score = 0;
  if (ctx.CfgIs(cfg::ScoreKind, "01")) {
    score = reset ? -static_cast<int64_t>(ctx.GameRules.CardCount()) : score + 5 * int64_t{cards};
  }
  ShowAndStore(ctx, score);
}

int64_t MoneyScore(const GameContext& ctx) {
  int64_t cards = ctx.GameRules.ScoreCardsAtDeal();
  if (ctx.MazzoPiles.size() > 2) cards += PileCardCount(ctx.MazzoPiles[2]);
  const int n = ctx.GameRules.FoundationCount();
  for (int i = 0; i < n && i < static_cast<int>(ctx.DestPiles.size()); ++i) {
    cards += PileCardCount(ctx.DestPiles[static_cast<size_t>(i)]);
  }
  // Example: 52 cards, none credited at the deal and 4 on the foundations give 5 * 4 - 52 = -32.
  return 5 * cards - ctx.GameRules.CardCount();
}

void RecalcScore(GameContext& ctx) {
  if (ctx.GameRules.GameKind() == code::GameKind::PokerSquares) {
    ScorePokerGrid(ctx, -1);
    return;
  }
  if (ctx.CfgIs(cfg::ScoreKind, "01")) ShowAndStore(ctx, MoneyScore(ctx));
  if (ctx.GameRules.GameKind() == code::GameKind::Calculation) {
    if (ViewPort* view = ViewOf(ctx)) view->DrawFoundationHints();
  }
}

}  // namespace tw
