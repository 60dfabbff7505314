/*
 * Checks the win test for each game kind and the automatic play loop on the shared play fixture.
 * Each win case clears all four pile lists, sets the game kind and lays only the cards that
 * matter. Each autoplay test lays cards, switches autoplay on, and then reads the piles, sounds,
 * game-over count and the undo history the loop leaves.
 */
#include "engine/autoplay.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/cards.h"
#include "engine/executor.h"
#include "engine/undo.h"
#include "tests/engine/play_fixture.h"

namespace tw {
namespace {

using namespace testing;

using Autoplay = PlayTest;
using code::GameKind;

TEST_F(Autoplay, WinTestPerGameKind) {
  struct Case {
    const char* what;
    code::GameKind kind;
    std::function<void(GameContext&)> lay;
    bool won;
  };
  // Replaces pile i outright, so each case holds exactly the cards it names.
  auto pile = [](StringList& list, int i, std::initializer_list<int> cards) {
    list[static_cast<size_t>(i)] = Pile(cards);
  };
  const Case cases[] = {
      {"foundations and third slot only", GameKind::Building,
       [&](GameContext& c) {
         pile(c.DestPiles, 0, {H(1), H(2)});
         pile(c.MazzoPiles, 2, {S(4)});
       },
       true},
      {"a stock card", GameKind::Building, [&](GameContext& c) { pile(c.MazzoPiles, 0, {S(4)}); },
       false},
      {"a waste card", GameKind::Building, [&](GameContext& c) { pile(c.MazzoPiles, 1, {S(4)}); },
       false},
      {"a tableau card", GameKind::Building, [&](GameContext& c) { pile(c.FilaPiles, 3, {S(4)}); },
       false},
      {"a reserve card", GameKind::Building,
       [&](GameContext& c) { pile(c.AppoggPiles, 1, {S(4)}); }, false},
      {"a card on an unused reserve", GameKind::Building,
       [&](GameContext& c) { pile(c.AppoggPiles, 5, {S(4)}); }, true},
      {"holes only", GameKind::Pyramid,
       [&](GameContext& c) {
         // 0 marks a hole, and a pile of holes alone counts as a won pyramid.
         pile(c.FilaPiles, 0, {0, 0});
       },
       true},
      {"a pyramid card", GameKind::Pyramid,
       [&](GameContext& c) {
         pile(c.FilaPiles, 0, {0, S(4)});
       },
       false},
      {"holes in another kind", GameKind::Building,
       [&](GameContext& c) { pile(c.FilaPiles, 0, {0}); }, false},
      {"full grid", GameKind::PokerSquares,
       [&](GameContext& c) {
         for (int i = 0; i < 4; ++i) pile(c.FilaPiles, i, {S(i + 1)});
         // A full grid wins even while MazzoPiles still holds a card.
         pile(c.MazzoPiles, 0, {H(5)});
       },
       true},
      {"grid gap", GameKind::PokerSquares,
       [&](GameContext& c) {
         for (int i = 0; i < 3; ++i) pile(c.FilaPiles, i, {S(i + 1)});
       },
       false},
      {"row of four", GameKind::MatchingEnds,
       [&](GameContext& c) {
         pile(c.FilaPiles, 0, {S(1), 0, S(3), S(4)});
       },
       true},
      {"row of five", GameKind::RoyalMarriage,
       [&](GameContext& c) {
         pile(c.FilaPiles, 0, {S(1), S(2), S(3), S(4), S(5)});
       },
       false},
      {"row with stock", GameKind::MatchingEnds,
       [&](GameContext& c) {
         pile(c.FilaPiles, 0, {S(1)});
         pile(c.MazzoPiles, 0, {S(2)});
       },
       false},
      {"one King each", GameKind::KingsAlone,
       [&](GameContext& c) {
         for (int i = 0; i < 4; ++i) pile(c.FilaPiles, i, {13 * i + 13});
         // KingsAlone wins with one King per pile, even with a card left in MazzoPiles.
         pile(c.MazzoPiles, 0, {H(5)});
       },
       true},
      {"a King and another card", GameKind::KingsAlone,
       [&](GameContext& c) {
         for (int i = 0; i < 4; ++i) pile(c.FilaPiles, i, {13 * i + 13});
         pile(c.FilaPiles, 2, {C(13), C(2)});
       },
       false},
      {"a Queen alone", GameKind::KingsAlone,
       [&](GameContext& c) {
         for (int i = 0; i < 4; ++i) pile(c.FilaPiles, i, {13 * i + 13});
         pile(c.FilaPiles, 1, {D(12)});
       },
       false},
  };
  for (const Case& c : cases) {
    // The fixture's context is shared by all cases, so every pile is cleared before the next
    // layout.
    for (StringList* list : {&ctx.MazzoPiles, &ctx.DestPiles, &ctx.FilaPiles, &ctx.AppoggPiles}) {
      for (std::string& p : *list) p.clear();
    }
    ctx.GameRules.SetGameKind(c.kind);
    c.lay(ctx);
    EXPECT_EQ(IsGameWon(ctx), c.won) << c.what;
  }
}

// Autoplay starts off in the fixture, so AutoPlay returns false and the card stays.
TEST_F(Autoplay, OffDoesNothing) {
  Lay(ctx.FilaPiles, 0, {H(1)});
  EXPECT_FALSE(AutoPlay(ctx));
  EXPECT_EQ(ctx.FilaPiles[0], Pile({H(1)}));
}

TEST_F(Autoplay, PlaysEveryReachableCardAndEndsAWonDeal) {
  ctx.TfrmMain.AutoPlayOn = 1;
  Lay(ctx.FilaPiles, 0, {H(3), H(1)}, 1);  // the 3 face down
  Lay(ctx.MazzoPiles, 1, {H(2)});
  Lay(ctx.AppoggPiles, 1, {D(1)});
  EXPECT_TRUE(AutoPlay(ctx));
  EXPECT_EQ(ctx.DestPiles[0], Pile({H(1), H(2), H(3)}));
  EXPECT_EQ(ctx.DestPiles[1], Pile({D(1)}));
  // Four sound plays, the same number as the cards that reach the foundations.
  EXPECT_EQ(Sounds("Autoplay.wav"), 4);
  EXPECT_TRUE(ctx.TfrmMain.GameWon);
  EXPECT_EQ(flow.gameOvers, 1);
  // Undo: the 3 went last, after its own face-up step.
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(ctx.FilaPiles[0], Pile({H(3)}));
  EXPECT_TRUE(IsFaceUp(ctx, H(3)));
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_FALSE(IsFaceUp(ctx, H(3)));
  EXPECT_EQ(ctx.DestPiles[0], Pile({H(1), H(2)}));
}

TEST_F(Autoplay, FaceDownTopsStayDownWithoutAutomaticFaceUp) {
  ctx.TfrmMain.AutoPlayOn = 1;
  ctx.SetCfg(cfg::Automatic_FaceUp, "N");
  Lay(ctx.FilaPiles, 0, {H(1)}, 1);
  // With automatic face-up off, the face-down top blocks the only card, so nothing moves and
  // AutoPlay returns false.
  EXPECT_FALSE(AutoPlay(ctx));
  EXPECT_FALSE(IsFaceUp(ctx, H(1)));
  ctx.SetCfg(cfg::Automatic_FaceUp, "Y");
  EXPECT_TRUE(AutoPlay(ctx));
  EXPECT_EQ(ctx.DestPiles[0], Pile({H(1)}));
  EXPECT_EQ(flow.gameOvers, 1);
}

TEST_F(Autoplay, StopFlagEndsThePasses) {
  ctx.TfrmMain.AutoPlayOn = 1;
  Lay(ctx.FilaPiles, 0, {H(1)});
  Lay(ctx.FilaPiles, 1, {D(1)});
  // Sets the stop flag after the first drop that succeeds, so only one card moves.
  struct StopAfterFirst : DirectDrop {
    bool DropOnPile(GameContext& c, int card, code::PileKind kind, int index,
                    bool autoplay) override {
      const bool moved = DirectDrop::DropOnPile(c, card, kind, index, autoplay);
      if (moved) c.TfrmMain.StopAutoPlay = 1;
      return moved;
    }
  } stopper;
  fakes.ports.Drop = &stopper;
  EXPECT_TRUE(AutoPlay(ctx));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({D(1)}));
  // AutoPlay clears the stop flag once it has stopped.
  EXPECT_EQ(ctx.TfrmMain.StopAutoPlay, 0);
}

}  // namespace
}  // namespace tw
