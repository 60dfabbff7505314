// The tableau redeal (gather, fixed re-mix, deal out again) and completed
// King-to-Ace runs leaving for their foundations.
#include "engine/redeal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/cards.h"
#include "engine/executor.h"
#include "engine/undo.h"
#include "tests/engine/play_fixture.h"

namespace tw {
namespace {

using namespace testing;

// Checks the fixed re-mix that the tableau redeal applies to the gathered cards. The re-mix never
// draws random numbers, so the same table always redeals the same way.
TEST(RedealRemix, FixedPermutation) {
  struct Case {
    std::vector<int> a, b;
  };
  // In the seven-card case the output takes input positions 4, 7, 1, 5, 2, 3, 6 in that order.
  // Applied to the gathered H3 H2 H1 H5 H4 H7 H6 of LayTable, this gives H5 H6 H3 H4 H2 H1 H7. No
  // cards and one card come back unchanged.
  const Case cases[] = {
      {{}, {}},
      {{1}, {1}},
      {{1, 2}, {2, 1}},
      {{1, 2, 3, 4, 5}, {3, 1, 2, 4, 5}},
      {{1, 2, 3, 4, 5, 6, 7}, {4, 7, 1, 5, 2, 3, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(RemixRedealCards(c.a), c.b);
  // For every length from none up to kCardCodes, the re-mix of 1..n must match on two calls and,
  // once sorted, give back 1..n. So no card is lost or doubled at any size.
  for (int n = 0; n <= kCardCodes; ++n) {
    std::vector<int> a(static_cast<size_t>(n));
    std::iota(a.begin(), a.end(), 1);
    std::vector<int> b = RemixRedealCards(a);
    EXPECT_EQ(b, RemixRedealCards(a)) << n;
    std::sort(b.begin(), b.end());
    EXPECT_EQ(b, a) << "every card once, " << n;
  }
}

// No stock and no waste, with three deals, so a press on Mazzo_Vis asks for a tableau redeal.
// PlayTest starts RedealsDone at 1, which leaves room for two redeals.
class Redeal : public PlayTest {
 protected:
  Redeal() {
    ctx.GameRules.HasWaste() = 0;
    ctx.GameRules.HasStock() = 0;
    ctx.GameRules.Deals() = 3;
  }
  // A press and the release that makes the redeal it asked for.
  bool Click() {
    // Card 0 stands for a press without a card. The second call runs only when the first left the
    // redeal marker at 1, and the result is true if either call moved anything.
    bool moved = PlayToPile(ctx, 0, "Mazzo_Vis");
    if (ctx.GameState.RedealMarkerShown() == 1) moved = PlayToPile(ctx, 0, "Mazzo_Vis") || moved;
    return moved;
  }
  // Faces of a pile from the bottom, "1" up.
  std::string Faces(int i) const {
    std::string f;
    const std::string& pile = ctx.FilaPiles[static_cast<size_t>(i)];
    // Faces are read from the bottom card upward, so the last character is the top card.
    for (int k = 0; k < PileCardCount(pile); ++k) {
      f += IsFaceUp(ctx, PileCardAt(pile, k)) ? '1' : '0';
    }
    return f;
  }
  // Gathered H3 H2 H1 H5 H4 H7 H6, re-mixed to H5 H6 H3 H4 H2 H1 H7.
  void LayTable() {
    // Gathering takes each pile from its top card down, pile by pile, and the emptied pile 2 adds
    // nothing. That is how the seven cards come to the gathered order above.
    Lay(ctx.FilaPiles, 0, {H(1), H(2), H(3)}, 1);
    Lay(ctx.FilaPiles, 1, {H(4), H(5)});
    ctx.FilaPiles[2].clear();
    Lay(ctx.FilaPiles, 3, {H(6), H(7)});
  }
};

TEST_F(Redeal, FillsOrDealsRoundWithThePileOneFaces) {
  struct Case {
    const char* name;
    int redeal, cards;
    code::FaceMode faceMode;
    std::vector<std::vector<int>> piles;
    std::vector<std::string> faces;
  };
  // TableauRedeal 1 fills piles in turn with TableauCards(0) cards each. Three per pile gives {H5
  // H6 H3}, {H4 H2 H1}, {H7}, and pile 3 stays empty.
  const std::vector<std::vector<int>> filled = {{H(5), H(6), H(3)}, {H(4), H(2), H(1)}, {H(7)}, {}};
  // TableauRedeal 2 deals round one card per pile. H5, H6, H3 and H4 go to piles 0 to 3, then H2,
  // H1 and H7 go to piles 0 to 2.
  const std::vector<std::vector<int>> round = {{H(5), H(2)}, {H(6), H(1)}, {H(3), H(7)}, {H(4)}};
  using code::LastFaceUp;
  using enum code::FaceMode;
  // LastFaceUp(1) turns up only the top card ("001"), and LastFaceUp(3) turns up all three.
  // AlternateUpFirst starts face-up at the bottom ("101").
  const Case cases[] = {
      {"filled in threes, face mode = cards: all up", 1, 3, LastFaceUp(3), filled,
       {"111", "111", "1", ""}},
      {"filled, face mode 1: the tops up", 1, 3, LastFaceUp(1), filled, {"001", "001", "1", ""}},
      {"filled, face mode 0: all down", 1, 3, AllDown, filled, {"000", "000", "0", ""}},
      {"filled, face mode 99: all up as dealt", 1, 3, AllUp, filled, {"111", "111", "1", ""}},
      {"filled, face mode -1: alternate", 1, 3, AlternateUpFirst, filled,
       {"101", "101", "1", ""}},
      {"round, face mode 1", 2, 3, LastFaceUp(1), round, {"01", "01", "01", "1"}},
      {"round, face mode = cards", 2, 3, LastFaceUp(3), round, {"11", "11", "11", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.GameRules.TableauRedeal() = static_cast<int16_t>(c.redeal);
    ctx.GameRules.TableauCards(0) = static_cast<int16_t>(c.cards);
    ctx.GameRules.SetTableauFaceMode(0, c.faceMode);
    // Each case resets the redeal count and lays the table again, so every case starts from the
    // same gathered order.
    ctx.GameState.RedealsDone() = 1;
    LayTable();
    ASSERT_TRUE(Click());
    for (int i = 0; i < 4; ++i) {
      std::string want;
      for (int card : c.piles[static_cast<size_t>(i)]) want += CardCodeText(card);
      EXPECT_EQ(ctx.FilaPiles[static_cast<size_t>(i)], want) << "pile " << i + 1;
      EXPECT_EQ(Faces(i), c.faces[static_cast<size_t>(i)]) << "pile " << i + 1;
    }
    ExpectEachCardOnce(7);
  }
}

// The whole redeal is one undo step. Undoing it restores both the table and the redeal count, and
// clicking again rebuilds the identical table.
TEST_F(Redeal, SameTableSameRedealAndUndoGivesThePassBack) {
  ctx.GameRules.TableauRedeal() = 1;
  ctx.GameRules.TableauCards(0) = 3;
  ctx.GameRules.SetTableauFaceMode(0, code::LastFaceUp(3));
  LayTable();
  const std::string dealt = Snapshot();
  ASSERT_TRUE(Click());
  const std::string redealt = Snapshot();
  EXPECT_NE(redealt, dealt);
  EXPECT_EQ(ctx.GameState.RedealsDone(), 2);
  EXPECT_EQ(UndoDepth(ctx), 1);
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), dealt);
  EXPECT_EQ(ctx.GameState.RedealsDone(), 1);
  ASSERT_TRUE(Click());
  EXPECT_EQ(Snapshot(), redealt) << "no random numbers";
  // The second redeal is the last one of three passes.
  ASSERT_TRUE(Click());
  // With Deals() at 3 the count cannot go past 3. The next click returns false and leaves the
  // table as it is.
  EXPECT_EQ(ctx.GameState.RedealsDone(), 3);
  const std::string last = Snapshot();
  EXPECT_FALSE(Click());
  EXPECT_EQ(Snapshot(), last);
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), dealt);
  EXPECT_EQ(ctx.GameState.RedealsDone(), 1);
  ASSERT_TRUE(UndoRedo(ctx, false, false));
  EXPECT_EQ(Snapshot(), redealt);
  EXPECT_EQ(ctx.GameState.RedealsDone(), 2);
}

// Flights are the "animate" calls with the eight-character "animate " prefix cut off. The gather
// flies in gathered order, then the deal flies in its own order.
TEST_F(Redeal, FlightsPileByPileOrLevelByLevel) {
  ctx.GameRules.TableauRedeal() = 1;
  ctx.GameRules.TableauCards(0) = 3;
  ctx.GameRules.SetTableauFaceMode(0, code::LastFaceUp(3));
  for (int pileMajor : {1, 0}) {
    SCOPED_TRACE(pileMajor);
    ctx.GameRules.BaseCardsPileMajor() = static_cast<int16_t>(pileMajor);
    ctx.GameState.RedealsDone() = 1;
    LayTable();
    fakes.view.calls.clear();
    fakes.counter.updates.clear();
    ASSERT_TRUE(Click());
    std::vector<std::string> flights;
    for (const std::string& call : fakes.view.calls) {
      if (call.rfind("animate", 0) == 0) flights.push_back(call.substr(8));
    }
    auto names = [](std::initializer_list<int> cards) {
      std::vector<std::string> v;
      for (int c : cards) v.push_back(std::to_string(c));
      return v;
    };
    std::vector<std::string> want = names({H(3), H(2), H(1), H(5), H(4), H(7), H(6)});
    // Pile-major deals in re-mix order, filling pile 0 before pile 1. Level by level, it takes the
    // bottom card of each pile (H5 H4 H7), then the second (H6 H2), then the third (H3 H1).
    const std::vector<std::string> deal =
        pileMajor ? names({H(5), H(6), H(3), H(4), H(2), H(1), H(7)})
                  : names({H(5), H(4), H(7), H(6), H(2), H(3), H(1)});
    want.insert(want.end(), deal.begin(), deal.end());
    EXPECT_EQ(flights, want);
    // Seven gather flights and seven deal flights give 28 counter updates, two for each card. The
    // first pair follows H3 from the tableau onto the stock, and entry 14 opens the deal with H5
    // leaving the stock for the tableau.
    ASSERT_EQ(fakes.counter.updates.size(), 28u);
    using code::PileKind;
    using Update = FakeCounter::Update;
    EXPECT_EQ(fakes.counter.updates[0], (Update{H(3), PileKind::Tableau, 2, 0}));
    EXPECT_EQ(fakes.counter.updates[1], (Update{H(3), PileKind::Stock, 1, 1}));
    EXPECT_EQ(fakes.counter.updates[14], (Update{H(5), PileKind::Stock, 2, 0}));
    EXPECT_EQ(fakes.counter.updates[15], (Update{H(5), PileKind::Tableau, 1, 1}));
  }
}

// Sets all four foundation bases to one start code, such as a complete-run code or an ordinary
// rank.
class KingRun : public PlayTest {
 protected:
  void Foundations(code::StartCode start) {
    for (int f = 0; f < 4; ++f) ctx.GameRules.SetFoundationBase(f, start);
  }
};

// Thirteen cards of one suit, King first (bottom).
std::vector<int> SuitRun(int suitBase, int from = 13) {
  // Cards are suitBase plus rank, from `from` down to the Ace, so the default gives thirteen cards
  // with the King at the bottom.
  std::vector<int> run;
  for (int r = from; r >= 1; --r) run.push_back(suitBase + r);
  return run;
}

// King of spades, Queen of hearts, ... alternate colours down to the Ace.
std::vector<int> AlternateRun() {
  std::vector<int> run;
  // Odd ranks are spades and even ranks hearts, so the King is the King of spades and the Ace the
  // Ace of spades.
  for (int r = 13; r >= 1; --r) run.push_back(r % 2 ? S(r) : H(r));
  return run;
}

// Mixed suits of one colour: hearts and diamonds in turn.
std::vector<int> RedRun() {
  std::vector<int> run;
  for (int r = 13; r >= 1; --r) run.push_back(r % 2 ? H(r) : D(r));
  return run;
}

// Pile 0 holds the run without its Ace, and pile 3 holds the Ace alone. Playing the Ace onto pile
// 0 completes the run, and whether it leaves depends on the foundation code, the tableau rule and
// the faces.
TEST_F(KingRun, CompletedRunLeavesByFoundationCodeAndTableauRule) {
  struct Case {
    const char* name;
    code::StartCode start;
    code::BuildRule rule;
    std::vector<int> run;  // King first; the last card (the Ace) is played onto the rest
    int downAt;            // index in run of a face-down card, or -1
    bool firstFoundationTaken;
    int foundation;  // 0-based target, -1 for none
  };
  const std::vector<int> hearts = SuitRun(0), alternate = AlternateRun(), red = RedRun();
  using enum code::BuildRule;
  using enum code::StartCode;
  const Case cases[] = {
      {"one suit, SameSuit, CompleteRuns", CompleteRuns, SameSuit, hearts, -1, false, 0},
      {"to the first empty one", CompleteRuns, SameSuit, hearts, -1, true, 1},
      {"alternate colours, AlternateColours, CompleteRuns", CompleteRuns, AlternateColours,
       alternate, -1, false, 0},
      {"alternate colours, SameSuit, CompleteRuns", CompleteRuns, SameSuit, alternate, -1, false,
       -1},
      {"one suit, AlternateColours, CompleteRuns", CompleteRuns, AlternateColours, hearts, -1,
       false, -1},
      {"one colour, AnySuit, CompleteRuns", CompleteRuns, AnySuit, red, -1, false, 0},
      {"one suit, CompleteSuitRuns", CompleteSuitRuns, AnySuit, hearts, -1, false, 0},
      {"one colour, CompleteSuitRuns", CompleteSuitRuns, AnySuit, red, -1, false, -1},
      {"a face-down card in the run", CompleteRuns, SameSuit, hearts, 5, false, -1},
      {"ordinary foundations", code::RankStart(1), SameSuit, hearts, -1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Foundations(c.start);
    ctx.GameRules.SetTableauRule(0, c.rule);
    for (auto& pile : ctx.DestPiles) pile.clear();
    for (auto& pile : ctx.FilaPiles) pile.clear();
    // With foundation 0 taken by the Ace of clubs, the run goes to foundation 1, the first empty
    // one.
    if (c.firstFoundationTaken) Lay(ctx.DestPiles, 0, {C(1)});
    std::string rest;
    // Every card but the last is laid, face-up except the one at downAt. The Ace stays on pile 3,
    // ready to be played.
    for (size_t k = 0; k + 1 < c.run.size(); ++k) {
      rest += CardCodeText(c.run[k]);
      SetCardFace(ctx, c.run[k], static_cast<int>(k) == c.downAt ? "0" : "1");
    }
    ctx.FilaPiles[0] = rest;
    const int ace = c.run.back();
    Lay(ctx.FilaPiles, 3, {ace});
    const std::string before = Snapshot();
    const int depth = UndoDepth(ctx);
    ASSERT_TRUE(PlayToPile(ctx, ace, "Fila1"));
    // A run that stays leaves all thirteen cards on pile 0, the twelve laid there and the Ace.
    if (c.foundation < 0) {
      EXPECT_EQ(PileCardCount(ctx.FilaPiles[0]), 13);
      continue;
    }
    EXPECT_TRUE(ctx.FilaPiles[0].empty());
    std::string want;
    // The foundation holds the run reversed, Ace at the bottom up to the King on top.
    for (auto it = c.run.rbegin(); it != c.run.rend(); ++it) want += CardCodeText(*it);
    EXPECT_EQ(ctx.DestPiles[static_cast<size_t>(c.foundation)], want) << "Ace first";
    EXPECT_TRUE(ctx.TfrmMain.GameWon);
    EXPECT_EQ(UndoDepth(ctx), depth + 1) << "one step with the move";
    ASSERT_TRUE(UndoRedo(ctx, true, false));
    EXPECT_EQ(Snapshot(), before);
  }
}

// Queen down to Ace is one card short. With the King added but every foundation occupied, nothing
// leaves until foundation 2 is emptied, and then the run goes there. A pile index of -1 or
// kMaxTableaus gives false.
TEST_F(KingRun, TwelveCardsOrNoEmptyFoundationStay) {
  Foundations(code::StartCode::CompleteSuitRuns);
  const std::vector<int> twelve = SuitRun(0, 12);
  std::string pile;
  for (int c : twelve) pile += CardCodeText(c);
  ctx.FilaPiles[0] = pile;
  for (int c : twelve) SetCardFace(ctx, c, "1");
  EXPECT_FALSE(CheckKingRunToFoundation(ctx, 0));
  ctx.FilaPiles[0] = CardCodeText(H(13)) + pile;
  SetCardFace(ctx, H(13), "1");
  for (int f = 0; f < 4; ++f) Lay(ctx.DestPiles, f, {S(f + 1)});
  EXPECT_FALSE(CheckKingRunToFoundation(ctx, 0));
  ctx.DestPiles[2].clear();
  EXPECT_TRUE(CheckKingRunToFoundation(ctx, 0));
  EXPECT_EQ(PileCardCount(ctx.DestPiles[2]), 13);
  EXPECT_FALSE(CheckKingRunToFoundation(ctx, -1));
  EXPECT_FALSE(CheckKingRunToFoundation(ctx, kMaxTableaus));
}

// Moving the Nine of clubs from pile 0 to the empty pile 1 uncovers a complete run beneath it. The
// run then leaves for foundation 0 as part of the same undo step.
TEST_F(KingRun, RunUncoveredOnTheSourcePileLeavesToo) {
  Foundations(code::StartCode::CompleteSuitRuns);
  std::string pile;
  for (int c : SuitRun(13)) pile += CardCodeText(c);
  for (int c : SuitRun(13)) SetCardFace(ctx, c, "1");
  ctx.FilaPiles[0] = pile + CardCodeText(C(9));
  SetCardFace(ctx, C(9), "1");
  const std::string before = Snapshot();
  ASSERT_TRUE(PlayToPile(ctx, C(9), "Fila2"));
  EXPECT_TRUE(ctx.FilaPiles[0].empty());
  EXPECT_EQ(PileCardCount(ctx.DestPiles[0]), 13);
  EXPECT_FALSE(ctx.TfrmMain.GameWon) << "the Nine is still out";
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), before);
}

// Foundation 0 is off the table, so the completed spade run goes to MazzoPiles[2] with the King on
// top. The face-down Five of clubs it uncovers turns up as a second undo step, and undo reverses
// the face turn before the move.
TEST_F(KingRun, UncoveredCardTurnsUpAsItsOwnStepAndAFoundationOffTheTableGoesToTheDiscard) {
  Foundations(code::StartCode::CompleteRuns);
  ctx.GameRules.SetTableauRule(0, code::BuildRule::SameSuit);
  ctx.FoundationX[0] = kUnusedFoundation;
  std::vector<int> run = SuitRun(39);
  std::string pile = CardCodeText(C(5));
  SetCardFace(ctx, C(5), "0");
  for (size_t k = 0; k + 1 < run.size(); ++k) {
    pile += CardCodeText(run[k]);
    SetCardFace(ctx, run[k], "1");
  }
  ctx.FilaPiles[0] = pile;
  Lay(ctx.AppoggPiles, 0, {S(1)});
  const std::string before = Snapshot();
  ASSERT_TRUE(PlayToPile(ctx, S(1), "Fila1"));
  EXPECT_EQ(ctx.FilaPiles[0], Pile({C(5)}));
  EXPECT_TRUE(IsFaceUp(ctx, C(5)));
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[2]), 13);
  EXPECT_EQ(TopCard(ctx.MazzoPiles[2]), S(13));
  EXPECT_TRUE(ctx.DestPiles[0].empty());
  EXPECT_EQ(UndoDepth(ctx), 2);
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_FALSE(IsFaceUp(ctx, C(5)));
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace tw
