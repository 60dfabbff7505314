/*
 * Tests PlayToPile, which moves a card by its code to a pile named by text: Dest, Dest_Autoplay,
 * Fila, Appogg, Stock02 or Waste. The PlayTest fixture lays out piles and records sounds, while
 * Snapshot lets a test check that a refused move changed nothing. The tests follow what each move
 * adds to the undo history: its own step, a separate face-up turn, a fill joined to the first
 * move. They also check the MovesMade counter, wins by game kind, sorted foundations, and the card
 * counter and score fakes.
 */
#include "engine/executor.h"

#include <gtest/gtest.h>

#include "core/cards.h"
#include "engine/build_rules.h"
#include "engine/pileops.h"
#include "engine/undo.h"
#include "tests/engine/play_fixture.h"

namespace tw {
namespace {

using namespace testing;

using Executor = PlayTest;

TEST_F(Executor, FoundationOnlyOpeningPlaysOnlyTableauCardsToFoundations) {
  ctx.GameRules.FoundationOnlyOpening() = 1;
  Lay(ctx.FilaPiles, 0, {S(9), H(1)});
  Lay(ctx.FilaPiles, 1, {C(10)});
  Lay(ctx.MazzoPiles, 1, {D(1)});
  // The stock card lies face down, so the only playable cards are the tableau's H1 and C10 and the
  // waste's D1.
  Lay(ctx.MazzoPiles, 0, {S(2)}, 1);
  const std::string before = Snapshot();
  EXPECT_FALSE(PlayToPile(ctx, H(1), "Fila2"));
  EXPECT_FALSE(PlayToPile(ctx, D(1), "Dest1"));  // a waste card
  EXPECT_FALSE(PlayToPile(ctx, 0, "Mazzo_Vis"));
  // None of the three refusals changes the table or counts as a move.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ctx.GameState.MovesMade(), 0);
  EXPECT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  EXPECT_EQ(ctx.DestPiles[0], Pile({H(1)}));
  // The opening is over: any move goes.
  EXPECT_TRUE(PlayToPile(ctx, D(1), "Dest2"));
}

TEST_F(Executor, AutoplayFoundationNameDiffersOnlyInItsSound) {
  Lay(ctx.FilaPiles, 0, {H(1)});
  Lay(ctx.FilaPiles, 1, {H(2)});
  EXPECT_TRUE(PlayToPile(ctx, H(1), "Dest3"));
  // Dest_Autoplay3 reaches the same foundation as Dest3, index 2, and only the sound played
  // differs.
  EXPECT_TRUE(PlayToPile(ctx, H(2), "Dest_Autoplay3"));
  EXPECT_EQ(ctx.DestPiles[2], Pile({H(1), H(2)}));
  EXPECT_EQ(Sounds("Foundation.wav"), 1);
  EXPECT_EQ(Sounds("Autoplay.wav"), 1);
  EXPECT_TRUE(IsFaceUp(ctx, H(2)));
}

TEST_F(Executor, BadNamesAndCardsMoveNothingButCountAsAMove) {
  Lay(ctx.FilaPiles, 0, {H(1)});
  const std::string before = Snapshot();
  for (const char* name : {"Dest_Autoplay", "Dest0", "Dest17", "Dest1x", "Fila27", "Fila",
                           "Appogg9", "Appogg12", "Nonsense", ""}) {
    // Every name in the list is refused, whether its number is out of range, it has trailing text,
    // or it has no number or no known prefix.
    EXPECT_FALSE(PlayToPile(ctx, H(1), name)) << name;
  }
  // A card that lies nowhere is not conjured up.
  EXPECT_FALSE(PlayToPile(ctx, S(5), "Dest1"));
  EXPECT_FALSE(PlayToPile(ctx, 0, "Fila2"));
  EXPECT_FALSE(PlayToPile(ctx, 200, "Fila2"));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(UndoDepth(ctx), 0);
  // Nothing moved, so there is no undo step, yet the refusals still count; the counter stops at
  // two, as a later test shows.
  EXPECT_EQ(ctx.GameState.MovesMade(), 2);
}

TEST_F(Executor, RunsMoveByTheLiftedCount) {
  Lay(ctx.FilaPiles, 0, {C(5), S(13), H(12), C(11)}, 1);
  // The lifted count of 3 carries S13 with the two cards above it as one run.
  SetLiftedCards(ctx, 3);
  EXPECT_TRUE(PlayToPile(ctx, S(13), "Fila2"));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({S(13), H(12), C(11)}));
  for (int c : {S(13), H(12), C(11)}) EXPECT_TRUE(IsFaceUp(ctx, c));
  // The uncovered card is turned up as a step of its own.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({C(5)}));
  EXPECT_TRUE(IsFaceUp(ctx, C(5)));
  // Two undo steps: the move, and turning up C5.
  EXPECT_EQ(UndoDepth(ctx), 2);
  // One lifted card is one card, even from the middle of a pile.
  SetLiftedCards(ctx, 1);
  // With one card lifted, only H12 leaves pile 2, and C11 drops onto S13.
  EXPECT_TRUE(PlayToPile(ctx, H(12), "Fila3"));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({S(13), C(11)}));
  EXPECT_EQ(ctx.FilaPiles[2], Pile({H(12)}));
}

TEST_F(Executor, ReserveWasteAndThirdSlotTargets) {
  Lay(ctx.FilaPiles, 0, {H(4), H(5)});
  Lay(ctx.MazzoPiles, 1, {D(7)});
  EXPECT_TRUE(PlayToPile(ctx, H(5), "Appogg2"));
  EXPECT_EQ(ctx.AppoggPiles[1], Pile({H(5)}));
  EXPECT_TRUE(PlayToPile(ctx, H(4), "Stock02"));
  EXPECT_EQ(ctx.MazzoPiles[1], Pile({D(7), H(4)}));
  ctx.GameRules.SetGameKind(code::GameKind::BlackHole);
  // Under BlackHole, Waste names the third slot, MazzoPiles[2], and plays its own sound.
  EXPECT_TRUE(PlayToPile(ctx, H(4), "Waste"));
  EXPECT_EQ(ctx.MazzoPiles[2], Pile({H(4)}));
  EXPECT_EQ(Sounds("Eddy.wav"), 1);
  EXPECT_EQ(Sounds("Tableau"), 2);
}

TEST_F(Executor, WinsOnTheTableauAreSeen) {
  struct Case {
    code::GameKind kind;
    std::vector<int> piles;  // one card each
    int last;                // played last onto an empty pile 4
  };
  // KingsAlone and PokerSquares are won by the fourth card landing on the tableau. GameWon is
  // cleared before each case so that one case's win cannot pass the next.
  for (const Case& c : {Case{code::GameKind::KingsAlone, {S(13), H(13), D(13)}, C(13)},
                        Case{code::GameKind::PokerSquares, {S(2), H(7), D(9)}, C(4)}}) {
    ctx.GameRules.SetGameKind(c.kind);
    for (int i = 0; i < 4; ++i) ctx.FilaPiles[static_cast<size_t>(i)].clear();
    for (size_t i = 0; i < c.piles.size(); ++i)
      Lay(ctx.FilaPiles, static_cast<int>(i), {c.piles[i]});
    Lay(ctx.AppoggPiles, 0, {c.last});
    ctx.TfrmMain.GameWon = 0;
    EXPECT_TRUE(PlayToPile(ctx, c.last, "Fila4"));
    EXPECT_TRUE(ctx.TfrmMain.GameWon) << "kind " << code::NameOf(c.kind);
  }
  // The default kind is won by the last card to a foundation.
  ctx.GameRules.SetGameKind(code::GameKind::Building);
  // With the tableau emptied, the Ace from the reserve is the last card to reach a foundation.
  for (int i = 0; i < 4; ++i) ctx.FilaPiles[static_cast<size_t>(i)].clear();
  Lay(ctx.AppoggPiles, 0, {H(1)});
  EXPECT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  EXPECT_TRUE(ctx.TfrmMain.GameWon);
}

TEST_F(Executor, NewMoveClearsRedoAndMovesMadeStopsAtTwo) {
  Lay(ctx.FilaPiles, 0, {H(1), H(2)});
  EXPECT_TRUE(PlayToPile(ctx, H(2), "Fila2"));
  EXPECT_EQ(ctx.GameState.MovesMade(), 1);
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(RedoDepth(ctx), 1);
  EXPECT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  // A new move after an undo empties the redo history.
  EXPECT_EQ(RedoDepth(ctx), 0);
  EXPECT_TRUE(ctx.RedoLog.empty());
  EXPECT_TRUE(PlayToPile(ctx, H(2), "Dest1"));
  // The third move still leaves MovesMade at 2.
  EXPECT_EQ(ctx.GameState.MovesMade(), 2);
}

TEST_F(Executor, FillAfterFirstMoveJoinsThatMove) {
  ctx.GameRules.FillTableausAfterFirstMove() = 1;
  Lay(ctx.FilaPiles, 0, {H(1)});
  Lay(ctx.FilaPiles, 1, {C(9)});
  Lay(ctx.MazzoPiles, 0, {S(3), S(4), S(5)}, 3);
  const std::string dealt = Snapshot();
  EXPECT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  // Piles 1, 3 and 4 were empty: the stock's top cards went there in order.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({S(5)}));
  EXPECT_EQ(ctx.FilaPiles[2], Pile({S(4)}));
  EXPECT_EQ(ctx.FilaPiles[3], Pile({S(3)}));
  EXPECT_TRUE(IsFaceUp(ctx, S(3)));
  // The play and the fill form one undo step, so a single undo returns to the dealt table.
  EXPECT_EQ(UndoDepth(ctx), 1);
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), dealt);
  EXPECT_EQ(ctx.GameState.MovesMade(), 0);
  // Redo all: the fill stays made once; the next move is not a first move.
  ASSERT_TRUE(UndoRedo(ctx, false, false));
  EXPECT_EQ(ctx.GameState.MovesMade(), 2);
  const std::string redone = Snapshot();
  EXPECT_TRUE(PlayToPile(ctx, S(4), "Appogg1"));
  // After the fill emptied the stock, moving S4 away leaves pile 2 empty, and one undo restores
  // the redone table.
  EXPECT_EQ(ctx.FilaPiles[2], "");
  EXPECT_TRUE(ctx.MazzoPiles[0].empty());
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), redone);
}

TEST_F(Executor, FaceUpFollowsTableauMovesAndIsItsOwnStep) {
  Lay(ctx.FilaPiles, 0, {C(5), H(1)}, 1);
  EXPECT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  EXPECT_TRUE(IsFaceUp(ctx, C(5)));
  EXPECT_EQ(Sounds("Face_up"), 1);
  // The first undo only turns C5 back down; the second returns H1 to its pile.
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_FALSE(IsFaceUp(ctx, C(5)));
  EXPECT_EQ(ctx.DestPiles[0], Pile({H(1)}));
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(ctx.FilaPiles[0], Pile({C(5), H(1)}));

  ctx.SetCfg(cfg::Automatic_FaceUp, "N");
  EXPECT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  EXPECT_FALSE(IsFaceUp(ctx, C(5)));
  // Autoplay turns cards up itself.
  ctx.SetCfg(cfg::Automatic_FaceUp, "Y");
  ctx.TfrmMain.AutoPlayOn = 1;
  Lay(ctx.FilaPiles, 1, {D(6), H(2)}, 1);
  EXPECT_TRUE(PlayToPile(ctx, H(2), "Dest1"));
  // With AutoPlayOn the executor leaves D6 face down even though Automatic_FaceUp is back on.
  EXPECT_FALSE(IsFaceUp(ctx, D(6)));
}

TEST_F(Executor, SortedFoundationsKeepCodeOrder) {
  ctx.GameRules.SortFoundations() = 1;
  Lay(ctx.DestPiles, 0, {S(5), H(1)});
  Lay(ctx.FilaPiles, 0, {H(13)});
  ctx.GameRules.SetFoundationRule(0, code::BuildRule::UpThenDownInSuit);
  EXPECT_TRUE(PlayToPile(ctx, H(13), "Dest1"));
  // The foundation is rearranged into ascending code order, 1, 13, 44, and the Reorder sound plays
  // once.
  EXPECT_EQ(ctx.DestPiles[0], Pile({H(1), H(13), S(5)}));
  EXPECT_EQ(Sounds("Reorder"), 1);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

using namespace testing;

TEST_F(PlayTest, MovesTellTheCardCounterAndRescore) {
  Lay(ctx.MazzoPiles, 1, {H(1)});
  Lay(ctx.FilaPiles, 0, {H(2)});
  ASSERT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  using code::PileKind;
  // A waste-to-foundation move tells the counter twice: once for the card leaving the waste and
  // once for it reaching the foundation.
  EXPECT_EQ(fakes.counter.updates,
            (std::vector<FakeCounter::Update>{{H(1), PileKind::Waste, 2, 0},
                                              {H(1), PileKind::Foundation, 1, 1}}));
  EXPECT_EQ(fakes.counter.wasteTops, std::vector<PileKind>{PileKind::Waste});
  ASSERT_FALSE(fakes.window.scores.empty());
  const std::string oneCard = fakes.window.scores.back();
  ASSERT_TRUE(PlayToPile(ctx, H(2), "Dest1"));
  // Each move rescores, so a second foundation card changes the reported score.
  EXPECT_NE(fakes.window.scores.back(), oneCard);
  // Hidden, the counter hears nothing.
  fakes.counter.visible = false;
  fakes.counter.updates.clear();
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  // With the counter hidden, the undo sends it no updates, but the score still goes back to the
  // one-card value.
  EXPECT_TRUE(fakes.counter.updates.empty());
  EXPECT_EQ(fakes.window.scores.back(), oneCard);
}

}  // namespace
}  // namespace tw
