/*
 * Checks where a lifted card or run may land: CanDropOnPile judges a target named by kind and a
 * number from 1, such as Dest1, Fila3 or Appogg2, against the foundation, tableau and reserve
 * rules in GameRules. The tests around it cover run lengths, run shapes, sending a card home, the
 * row checks and the discard fit. The fixture builds four foundations, eight tableau piles and
 * four reserves. SetLiftedCards tells the checks how many cards are carried, and RunLengthAllowed
 * records the run's last card, which CanDropOnPile then reads to refuse the run's own pile.
 */
#include "engine/legality.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/build_rules.h"
#include "tests/engine/engine_fixture.h"

namespace tw {
namespace {

using testing::EngineTest;
using testing::Pile;
using testing::H;
using testing::D;
using testing::C;
using testing::S;


// Four foundations built up in suit from the Ace, eight tableau piles built
// down in alternate colours with any card on a space, four free cells.
class Legality : public EngineTest {
 protected:
  Legality() {
    GameRulesRecord& r = ctx.GameRules;
    r.CardCount() = 52;
    r.FoundationCount() = 4;
    r.TableauCount() = 8;
    r.ReserveCount() = 4;
    r.FoundationMaxCards() = 13;
    for (int i = 0; i < 4; ++i) {
      r.SetFoundationBase(i, code::RankStart(1));
      r.SetFoundationDirection(i, code::Direction::Up);
      r.SetFoundationRule(i, code::BuildRule::SameSuit);
    }
    for (int i = 0; i < 8; ++i) {
      r.SetTableauStart(i, code::StartCode::AnyCard);
      r.SetTableauDirection(i, code::Direction::Down);
      r.SetTableauRule(i, code::BuildRule::AlternateColours);
      r.TableauWrap(i) = 0;
    }
    // Only the first four foundations and reserves get a place; the rest carry the unused markers
    // that SendCardToFoundation skips, as a later test shows by marking foundation 3 unused.
    for (int i = 0; i < kMaxFoundations; ++i) {
      ctx.FoundationX[static_cast<size_t>(i)] = i < 4 ? 100 * i : kUnusedFoundation;
    }
    for (int i = 0; i < kMaxReserves; ++i) {
      ctx.ReserveX[static_cast<size_t>(i)] = i < 4 ? 100 * i : kUnusedReserve;
    }
  }
};

// With the card locations indexed, runs are looked for on the pile the index
// names; they must be the runs the full search finds, also for a card that
// lies twice (on the stock or a foundation first) or past the used piles.
TEST_F(Legality, RunsFoundThroughTheLocationIndexMatchTheSearch) {
  // D2 lies on the stock before it lies on tableau 4, so the indexed lookup must still give its
  // tableau run, not its stock place.
  Lay(ctx.MazzoPiles, 0, {H(5), D(2)});
  Lay(ctx.DestPiles, 0, {H(1), H(2)});
  Lay(ctx.FilaPiles, 0, {S(9), H(8), C(7)});
  Lay(ctx.FilaPiles, 3, {D(2), H(2), S(6)});
  Lay(ctx.FilaPiles, 9, {C(3)});  // past TableauCount
  Lay(ctx.AppoggPiles, 1, {H(5), D(9)});
  Lay(ctx.AppoggPiles, 6, {C(4)});  // past ReserveCount
  std::vector<std::vector<int>> searched;
  // The runs found with no index set are the expected answers, one for each code from 0 to 120.
  for (int card = 0; card <= 120; ++card) searched.push_back(RunOfCard(ctx, card));
  CardLocationIndex index;
  ctx.CardLocations = &index;
  for (int card = 0; card <= 120; ++card) {
    EXPECT_EQ(RunOfCard(ctx, card), searched[static_cast<size_t>(card)]) << card;
  }
  // The index is a local of this test, so the pointer is cleared before it goes out of scope.
  ctx.CardLocations = nullptr;
  // D2's run is taken from tableau 4, from the card to the pile top.
  EXPECT_EQ(searched[static_cast<size_t>(D(2))], (std::vector<int>{D(2), H(2), S(6)}));
  EXPECT_EQ(searched[static_cast<size_t>(D(9))], (std::vector<int>{D(9)}));
}

TEST_F(Legality, FoundationsTakeSingleCardsOnly) {
  Lay(ctx.FilaPiles, 0, {S(9), H(1)});
  EXPECT_TRUE(CanDropOnPile(ctx, H(1), "Dest1"));
  EXPECT_FALSE(CanDropOnPile(ctx, S(9), "Dest1"));
  // With two cards lifted even the Ace is refused, because a foundation takes one card at a time;
  // the reserves refuse the same two-card lift.
  SetLiftedCards(ctx, 2);
  EXPECT_FALSE(CanDropOnPile(ctx, H(1), "Dest1"));
  for (const char* name : {"Appogg1", "Appogg2"}) EXPECT_FALSE(CanDropOnPile(ctx, H(1), name));
}

TEST_F(Legality, FoundationLimitsAndOddNames) {
  // Foundation 1 holds two cards against a limit of 2, so H3 is refused even though it follows in
  // suit.
  ctx.GameRules.FoundationMaxCards() = 2;
  Lay(ctx.DestPiles, 0, {H(1), H(2)});
  EXPECT_FALSE(CanDropOnPile(ctx, H(3), "Dest1"));
  ctx.GameRules.FoundationMaxCards() = 0;  // a column that forgot the limit
  // With the limit at 0, even an Ace on an empty foundation is refused.
  EXPECT_FALSE(CanDropOnPile(ctx, D(1), "Dest2"));
  ctx.GameRules.FoundationMaxCards() = 13;
  EXPECT_TRUE(CanDropOnPile(ctx, D(1), "Dest2"));
  // Each name below fails to name a valid pile: its number is 0, past the used piles or too long,
  // it has no number or letters in place of one, or its prefix is not a drop target. Each is
  // refused.
  for (const char* name : {"Dest0", "Dest17", "Dest", "Destx", "Dest123", "Mazzo", "Stock02",
                           "Fila27", "Appogg9", ""}) {
    EXPECT_FALSE(CanDropOnPile(ctx, D(1), name)) << name;
  }
}

TEST_F(Legality, WrappingAndUpThenDownRulesBuildPastTheFoundationLimit) {
  std::string thirteen;
  for (int rank = 1; rank <= 13; ++rank) thirteen += CardCodeText(S(rank));
  // Foundation 1 is a full spade suit, Ace to King, at the 13-card limit.
  ctx.DestPiles[0] = thirteen;
  ctx.GameRules.SetFoundationRule(0, code::BuildRule::UpThenDownInSuit);
  ctx.GameRules.SetFoundationBase(0, code::StartCode::AceColoursEven);
  // S13 + 52, a King of spades with a code 52 higher, goes onto the full suit under the
  // up-then-down rule.
  EXPECT_TRUE(CanDropOnPile(ctx, S(13) + 52, "Dest1"));
  ctx.GameRules.SetFoundationRule(0, code::BuildRule::UpAnySuitWrapping);
  // The wrapping rule lets an Ace of another suit follow the King, past the 13-card limit.
  EXPECT_TRUE(CanDropOnPile(ctx, H(1), "Dest1"));
  ctx.DestPiles[0].clear();
  for (int k = 0; k < 4; ++k) ctx.DestPiles[0] += thirteen;  // 52 cards
  // At 52 cards the wrapping foundation takes nothing more.
  EXPECT_FALSE(CanDropOnPile(ctx, H(1), "Dest1"));
  ctx.GameRules.SetFoundationRule(0, code::BuildRule::SameSuit);
  ctx.DestPiles[0] = thirteen;
  // Plain same-suit building stops at the 13-card limit.
  EXPECT_FALSE(CanDropOnPile(ctx, H(1), "Dest1"));
}

TEST_F(Legality, QueenAloneAndBelowSuitTopsFoundations) {
  // A QueenAlone foundation takes only a Queen, and only while it is empty.
  ctx.GameRules.SetFoundationRule(0, code::BuildRule::QueenAlone);
  EXPECT_TRUE(CanDropOnPile(ctx, S(12), "Dest1"));
  EXPECT_FALSE(CanDropOnPile(ctx, S(11), "Dest1"));
  Lay(ctx.DestPiles, 0, {H(12)});
  EXPECT_FALSE(CanDropOnPile(ctx, S(12), "Dest1"));

  ctx.GameRules.SetFoundationRule(1, code::BuildRule::BelowSuitTops);
  // On a BelowSuitTops foundation the Ace of clubs goes at once. C5 is refused while only C4 lies
  // on the tableau and is taken once C9 lies on tableau 5.
  EXPECT_TRUE(CanDropOnPile(ctx, C(1), "Dest2"));
  EXPECT_FALSE(CanDropOnPile(ctx, C(5), "Dest2"));
  Lay(ctx.FilaPiles, 3, {C(4)});
  EXPECT_FALSE(CanDropOnPile(ctx, C(5), "Dest2"));
  Lay(ctx.FilaPiles, 4, {C(9)});
  EXPECT_TRUE(CanDropOnPile(ctx, C(5), "Dest2"));
  Lay(ctx.FilaPiles, 4, {C(1)});
  EXPECT_TRUE(CanDropOnPile(ctx, C(5), "Dest2"));
}

TEST_F(Legality, BatchGamesSendTableauCardsHomeOnlyAtABatchBoundary) {
  // Each "001," entry in the undo log counts as one play of the batch, and the waste size also
  // bounds the batch.
  ctx.GameRules.SetGameKind(code::GameKind::SlyFox);
  Lay(ctx.FilaPiles, 0, {H(1)});
  Lay(ctx.MazzoPiles, 1, {S(2), S(3)});
  ctx.UndoLog = "001,";
  // One play into a batch with two waste cards left, the tableau Ace may not go home.
  EXPECT_FALSE(CanDropOnPile(ctx, H(1), "Dest1"));
  // The flag is set true first, so the false below shows that BatchRemaining wrote it.
  bool boundary = true;
  EXPECT_EQ(BatchRemaining(ctx, boundary), 2);
  EXPECT_FALSE(boundary);
  ctx.UndoLog.clear();
  for (int k = 0; k < 20; ++k) ctx.UndoLog += "001,";
  // Twenty plays finish a batch, so the Ace is allowed.
  EXPECT_TRUE(CanDropOnPile(ctx, H(1), "Dest1"));
  ctx.UndoLog = "001,";
  ctx.MazzoPiles[1].clear();
  // An empty waste is a boundary too, even after only one play.
  EXPECT_TRUE(CanDropOnPile(ctx, H(1), "Dest1"));
}

TEST_F(Legality, ReserveKinds) {
  using enum code::ReserveKind;
  struct Case {
    code::ReserveKind kind;
    int reserve1Cards;  // cards already on reserve 1
    bool targetEmpty;   // reserve 2 empty
    int card;
    bool expected;
  };
  // Worked cases. Closed takes nothing. ThreeKings takes a King while reserve 1 holds 2 cards but
  // not when it holds 3, and never a Queen. FiveCards takes a card while reserve 1 holds 4 but not
  // 5. CourtCard takes a Jack but not a 10 on an empty reserve, and not even a Queen on a filled
  // one. Cell takes a card only when empty.
  const Case cases[] = {
      {Closed, 0, true, S(5), false},      {ThreeKings, 2, false, S(13), true},
      {ThreeKings, 3, true, S(13), false}, {ThreeKings, 0, true, S(12), false},
      {FiveCards, 4, false, S(5), true},   {FiveCards, 5, true, S(5), false},
      {CourtCard, 0, true, S(11), true},   {CourtCard, 0, true, S(10), false},
      {CourtCard, 0, false, S(12), false}, {Cell, 0, true, S(5), true},
      {Cell, 0, false, S(5), false},
  };
  for (const Case& c : cases) {
    ctx.GameRules.SetReserveKind(1, c.kind);
    ctx.AppoggPiles[0].clear();
    for (int k = 0; k < c.reserve1Cards; ++k) ctx.AppoggPiles[0] += CardCodeText(H(k + 1));
    ctx.AppoggPiles[1] = c.targetEmpty ? "" : Pile({D(9)});
    SetLiftedCards(ctx, 1);
    EXPECT_EQ(CanDropOnPile(ctx, c.card, "Appogg2"), c.expected)
        << "kind " << code::Number(c.kind) << " reserve 1 holds " << c.reserve1Cards;
    // A run of two is refused whatever the reserve kind.
    SetLiftedCards(ctx, 2);
    EXPECT_FALSE(CanDropOnPile(ctx, c.card, "Appogg2")) << "a run, kind " << code::Number(c.kind);
  }
}

TEST_F(Legality, TableauDrops) {
  Lay(ctx.FilaPiles, 0, {S(9), H(8)});
  Lay(ctx.FilaPiles, 1, {C(6), D(7)}, 2);  // face down
  Lay(ctx.FilaPiles, 2, {S(8)});
  // C7 is black and one rank below H8; D7 is red on red.
  EXPECT_TRUE(CanDropOnPile(ctx, C(7), "Fila1"));
  EXPECT_FALSE(CanDropOnPile(ctx, D(7), "Fila1"));
  EXPECT_FALSE(CanDropOnPile(ctx, C(6), "Fila2")) << "face-down top";
  EXPECT_TRUE(CanDropOnPile(ctx, C(6), "Fila4")) << "any card on a space";
  // A King start on tableau 4 keeps the space for Kings only.
  ctx.GameRules.SetTableauStart(3, code::RankStart(13));
  EXPECT_FALSE(CanDropOnPile(ctx, C(6), "Fila4"));
  EXPECT_TRUE(CanDropOnPile(ctx, C(13), "Fila4"));
}

// A games file damaged in a build-rule word: the pile takes no card, where
// it once built as any suit.
TEST_F(Legality, ABuildRuleNoNameKnowsTakesNoCard) {
  Lay(ctx.FilaPiles, 0, {S(9)});
  // Raw words are written straight into the record, past the named setters, so tableau 1, tableau
  // 4 and foundation 1 get build-rule values that no name matches.
  ctx.GameRules[rule::TableauRule + 0] = 9;
  ctx.GameRules[rule::TableauRule + 3] = 40;
  ctx.GameRules[rule::FoundationRule + 0] = -2;
  EXPECT_FALSE(CanDropOnPile(ctx, H(8), "Fila1"));
  EXPECT_FALSE(CanDropOnPile(ctx, H(8), "Fila4")) << "a space";
  EXPECT_FALSE(CanDropOnPile(ctx, H(1), "Dest1"));
  EXPECT_TRUE(CanDropOnPile(ctx, H(1), "Dest2")) << "the next foundation keeps its rule";
}

TEST_F(Legality, ARunIsRefusedOnItsOwnSourcePile) {
  Lay(ctx.FilaPiles, 0, {S(9), H(8), C(7)});
  // A second nine of spades on tableau 3 gives H8 a legal built target.
  Lay(ctx.FilaPiles, 2, {S(9) + 52});
  ctx.GameRules.SetMaxMoveCards(code::MoveLimit::AnyRun);
  // Because pile 1 takes anything, only the source check can refuse the run there.
  ctx.GameRules.SetTableauRule(0, code::BuildRule::Always);  // pile 1 takes anything
  // Measuring the run from H8 records its last card, C7, in GameState, and the drop checks below
  // read it.
  ASSERT_TRUE(RunLengthAllowed(ctx, H(8), false));
  EXPECT_EQ(ctx.GameState.RunLastCard(), C(7));
  SetLiftedCards(ctx, 2);
  EXPECT_TRUE(CanDropOnPile(ctx, H(8), "Fila3"));
  EXPECT_FALSE(CanDropOnPile(ctx, H(8), "Fila1")) << "the run's own pile";
  // With the last card cleared, the source check no longer applies.
  ctx.GameState.RunLastCard() = 0;
  EXPECT_TRUE(CanDropOnPile(ctx, H(8), "Fila1"));
  // No run measured: an empty pile is not mistaken for the source.
  EXPECT_TRUE(CanDropOnPile(ctx, H(8), "Fila4"));
}

TEST_F(Legality, RunMoveRulesCheckEveryPairOfTheRun) {
  Lay(ctx.FilaPiles, 0, {S(10), H(9), C(8), D(7)});
  Lay(ctx.FilaPiles, 1, {H(10), D(9), S(8)});  // D9 on H10 breaks colours
  Lay(ctx.FilaPiles, 2, {C(10)});
  SetLiftedCards(ctx, 3);
  ctx.GameRules.SetRunMoveRule(code::RunRule::FollowsTableauRule);
  // H9, C8 and D7 alternate colours one rank at a time, so the rule that follows the tableau
  // accepts them; H10's run breaks at its first pair.
  EXPECT_TRUE(IsValidRun(ctx, H(9), 2));
  EXPECT_TRUE(CanDropOnPile(ctx, H(9), "Fila3"));
  EXPECT_FALSE(IsValidRun(ctx, H(10), 2));
  EXPECT_TRUE(IsValidRun(ctx, D(7), 2)) << "a single card";
  ctx.GameRules.SetRunMoveRule(code::RunRule::InOneSuit);  // same suit
  // InOneSuit refuses H9's run of mixed suits, while AnyGroup accepts even the broken run.
  EXPECT_FALSE(IsValidRun(ctx, H(9), 2));
  ctx.GameRules.SetRunMoveRule(code::RunRule::AnyGroup);
  EXPECT_TRUE(IsValidRun(ctx, H(10), 2));
  ctx.GameRules[rule::RunMoveRule] = 5;  // no name: no test, as AnyGroup
  EXPECT_TRUE(IsValidRun(ctx, H(10), 2));
}

TEST_F(Legality, AlternateDownSinglesRefusesRunsOnBuiltPiles) {
  ctx.GameRules.SetTableauRule(2, code::BuildRule::AlternateDownSingles);
  Lay(ctx.FilaPiles, 0, {S(9), H(8), C(7)});
  Lay(ctx.FilaPiles, 2, {C(9)});
  SetLiftedCards(ctx, 1);
  // With one card lifted, C7 is refused on C9 and H8 is taken. With two lifted, H8 and C7 together
  // are refused on the built pile.
  EXPECT_FALSE(CanDropOnPile(ctx, C(7), "Fila3"));
  EXPECT_TRUE(CanDropOnPile(ctx, H(8), "Fila3"));
  SetLiftedCards(ctx, 2);
  EXPECT_FALSE(CanDropOnPile(ctx, H(8), "Fila3"));
}

TEST_F(Legality, RunLengthFormulas) {
  struct Case {
    code::MoveLimit m;
    int run;       // cards in the run
    int emptyTab;  // empty tableau piles
    int emptyRes;  // empty reserves
    bool toEmpty;
    bool expected;
  };
  using enum code::MoveLimit;
  using code::MoveCount;
  // A negative number no name knows: the empty tableau piles, one at least.
  const auto minus2 = static_cast<code::MoveLimit>(-2);
  // Worked from the cases. MoveCount(3) allows 3 cards but not 4. FreeCellLimit with 2 empty
  // reserves allows 3, allows 4 once a space is also empty, but allows only 3 when that space is
  // the target. CellsAndSpaces still refuses 4 with the same space. The unnamed -2 allows 1 with
  // no space and 3 with three. MoveCount(0) refuses even one card.
  const Case cases[] = {
      {AnyRun, 12, 0, 0, false, true},         {KingRunsOnly, 1, 0, 0, false, true},
      {KingRunsOnly, 3, 0, 0, false, false},   {MoveCount(0), 1, 0, 0, false, false},
      {MoveCount(3), 3, 0, 0, false, true},    {MoveCount(3), 4, 0, 0, false, false},
      {FreeCellLimit, 3, 0, 2, false, true},   {FreeCellLimit, 4, 0, 2, false, false},
      {FreeCellLimit, 4, 1, 2, false, true},   {FreeCellLimit, 4, 1, 2, true, false},
      {FreeCellLimit, 3, 1, 2, true, true},    {CellsAndSpaces, 3, 0, 2, false, true},
      {CellsAndSpaces, 4, 1, 2, false, false}, {CellsAndSpaces, 3, 1, 2, true, true},
      {minus2, 1, 0, 0, false, true},          {minus2, 2, 0, 0, false, false},
      {minus2, 3, 3, 0, false, true},          {SingleCards, 1, 0, 0, false, true},
      {SingleCards, 2, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    ctx.GameRules.SetMaxMoveCards(c.m);
    // The run: the bottom card is a Queen, so -12 needs n = 1.
    std::string run;
    // The run counts down in spades from the Queen, one rank a step.
    for (int k = 0; k < c.run; ++k) run += CardCodeText(S(12) - k);
    ctx.FilaPiles[0] = run;
    // Tableau 1 holds the run. Of piles 2 to 8, the first emptyTab are left empty and the rest get
    // a card so they are not spaces.
    for (int p = 1; p < 8; ++p) {
      ctx.FilaPiles[static_cast<size_t>(p)] = p <= c.emptyTab ? "" : Pile({D(1)});
    }
    // Likewise, the first emptyRes of the four reserves are empty.
    for (int p = 0; p < 4; ++p) {
      ctx.AppoggPiles[static_cast<size_t>(p)] = p < c.emptyRes ? "" : Pile({D(2)});
    }
    EXPECT_EQ(RunLengthAllowed(ctx, S(12), c.toEmpty), c.expected)
        << "m " << code::Number(c.m) << " n " << c.run << " E " << c.emptyTab << " R " << c.emptyRes
        << " toEmpty " << c.toEmpty;
  }
  // -12: a King at the bottom lifts its whole run.
  ctx.GameRules.SetMaxMoveCards(code::MoveLimit::KingRunsOnly);
  ctx.FilaPiles[0] = Pile({S(13), H(12), S(11)});
  EXPECT_TRUE(RunLengthAllowed(ctx, S(13), false));
}

TEST_F(Legality, FourCardRunWithTwoCellsAndOneSpace) {
  // -5 with two free cells and one space: four cards lift and go onto a
  // built pile, but only three may go onto the space.
  ctx.GameRules.SetMaxMoveCards(code::MoveLimit::FreeCellLimit);
  Lay(ctx.FilaPiles, 0, {S(10), H(9), C(8), D(7), S(6)});
  Lay(ctx.FilaPiles, 1, {D(10)});
  // Piles 3 to 7 each get one card and reserves 1 and 2 are filled, so tableau 8 is the only space
  // and two cells stay empty.
  for (int p = 2; p < 7; ++p) Lay(ctx.FilaPiles, p, {H(1) + p});
  Lay(ctx.AppoggPiles, 0, {H(13)});
  Lay(ctx.AppoggPiles, 1, {D(13)});
  // H9 down to S6 is four cards, within the limit for a built pile.
  ASSERT_TRUE(RunLengthAllowed(ctx, H(9), false));
  SetLiftedCards(ctx, 4);
  EXPECT_FALSE(CanDropOnPile(ctx, H(9), "Fila2")) << "colours";
  ctx.FilaPiles[1] = Pile({C(10)});
  // Face "1" turns C10 up, making it a target for the red nine.
  SetCardFace(ctx, C(10), "1");
  EXPECT_TRUE(CanDropOnPile(ctx, H(9), "Fila2"));
  // Four cards onto the space are refused; the three from C8 are allowed there.
  EXPECT_FALSE(CanDropOnPile(ctx, H(9), "Fila8"));
  ASSERT_TRUE(RunLengthAllowed(ctx, C(8), false));
  SetLiftedCards(ctx, 3);
  EXPECT_TRUE(CanDropOnPile(ctx, C(8), "Fila8"));
}

// Drop callback for the fakes that answers with the real check. It builds the pile name from the
// kind and the 0-based index, and any kind but Foundation is taken as a reserve.
bool AcceptLegal(GameContext& ctx, int card, code::PileKind kind, int index) {
  const char* pile = kind == code::PileKind::Foundation ? "Dest" : "Appogg";
  return CanDropOnPile(ctx, card, pile + std::to_string(index + 1));
}

TEST_F(Legality, SendCardToFoundationTriesFoundationsThenReserves) {
  fakes.drop.accept = AcceptLegal;
  Lay(ctx.FilaPiles, 0, {S(9), D(1)});
  // Foundation 1 already holds H1, so D1 is refused there and offered to foundation 2, where the
  // offers stop.
  Lay(ctx.DestPiles, 0, {H(1)});
  ctx.CardHeight = 96;
  ctx.CardWidth = 71;
  // After the card come the drag start 10, 20 and the card size 71 by 96, then whether reserves
  // are tried and whether this is autoplay, as the later calls bear out.
  EXPECT_TRUE(SendCardToFoundation(ctx, D(1), 10, 20, 71, 96, true, false));
  ASSERT_EQ(fakes.drop.offers.size(), 2u);
  EXPECT_EQ(fakes.drop.offers[0].kind, code::PileKind::Foundation);
  EXPECT_EQ(fakes.drop.offers[0].index, 0);
  EXPECT_EQ(fakes.drop.offers[1].index, 1);
  EXPECT_EQ(ctx.TfrmMain.DragHeight, 96);
  // The drag rectangle is the start plus the card size: 10 + 71 = 81 and 20 + 96 = 116. The image
  // rectangle is card-sized, with bottom 96.
  EXPECT_EQ(ctx.TfrmMain.DragRect.Right, 81);
  EXPECT_EQ(ctx.TfrmMain.DragRect.Bottom, 116);
  EXPECT_EQ(ctx.TfrmMain.DragImageRect.Bottom, 96);
  // The moving card and the run end are cleared once the send is over.
  EXPECT_EQ(ctx.GameState.MovingCard(), 0);
  EXPECT_EQ(ctx.GameState.RunLastCard(), 0);

  // A card no foundation takes goes to the first empty reserve, used ones only.
  fakes.drop.offers.clear();
  Lay(ctx.FilaPiles, 1, {S(7)});
  Lay(ctx.AppoggPiles, 0, {H(13)});
  EXPECT_TRUE(SendCardToFoundation(ctx, S(7), 0, 0, 71, 96, true, false));
  // Four foundation offers come first, then reserve 1, which holds H13 and is passed over, then
  // reserve 2.
  ASSERT_EQ(fakes.drop.offers.size(), 6u);
  EXPECT_EQ(fakes.drop.offers[4].kind, code::PileKind::Reserve);
  EXPECT_EQ(fakes.drop.offers[4].index, 0);
  EXPECT_EQ(fakes.drop.offers[5].index, 1);

  // Autoplay stays off the reserves.
  fakes.drop.offers.clear();
  EXPECT_FALSE(SendCardToFoundation(ctx, S(7), 0, 0, 71, 96, false, true));
  EXPECT_EQ(fakes.drop.offers.size(), 4u);
  EXPECT_TRUE(fakes.drop.offers[0].autoplay);
}

TEST_F(Legality, SendCardToFoundationSkipsUnusedPilesAndFaceDownCards) {
  Lay(ctx.FilaPiles, 0, {D(1)}, 1);
  // A face-down card is sent nowhere, and no pile is even offered it.
  EXPECT_FALSE(SendCardToFoundation(ctx, D(1), 0, 0, 71, 96, true, false));
  EXPECT_TRUE(fakes.drop.offers.empty());
  SetCardFace(ctx, D(1), "1");
  ctx.FoundationX[2] = kUnusedFoundation;
  // With foundation 3 marked unused, the three offers go to foundations 1, 2 and 4.
  SendCardToFoundation(ctx, D(1), 0, 0, 71, 96, false, false);
  ASSERT_EQ(fakes.drop.offers.size(), 3u);
  EXPECT_EQ(fakes.drop.offers[2].index, 3);
}

TEST_F(Legality, AutoplayLeavesSharedStartFoundationsAlone) {
  for (int i = 0; i < 4; ++i) ctx.GameRules.SetFoundationBase(i, code::StartCode::SharedBase);
  Lay(ctx.FilaPiles, 0, {D(5)});
  // With every foundation on a shared base, autoplay offers nothing until one of them holds a
  // card, here C5 on foundation 3.
  SendCardToFoundation(ctx, D(5), 0, 0, 71, 96, false, true);
  EXPECT_TRUE(fakes.drop.offers.empty());
  SendCardToFoundation(ctx, D(5), 0, 0, 71, 96, false, false);
  EXPECT_EQ(fakes.drop.offers.size(), 4u) << "a double-click still tries them";
  fakes.drop.offers.clear();
  Lay(ctx.DestPiles, 2, {C(5)});
  SendCardToFoundation(ctx, D(5), 0, 0, 71, 96, false, true);
  EXPECT_EQ(fakes.drop.offers.size(), 4u);
}

TEST_F(Legality, RowRunAndRowEnds) {
  ctx.GameRules.SetGameKind(code::GameKind::RoyalMarriage);
  // Row: H12 S3 D4 C9 H5 ; selection D4 C9 (contiguous).
  ctx.FilaPiles[0] = Pile({H(12), S(3), D(4), C(9), H(5), S(12)});
  ctx.DestPiles[0] = Pile({D(4), C(9)});
  EXPECT_TRUE(RowRunOnFoundation(ctx));
  // first = D4's place - 2 = H12, last = C9's place + 2 = S12: same rank.
  EXPECT_TRUE(RowEndsMatch(ctx));
  ctx.DestPiles[0] = Pile({D(4), H(5)});  // C9 between them
  EXPECT_FALSE(RowRunOnFoundation(ctx));
  ctx.DestPiles[0].clear();
  // An empty selection counts as a run but has no ends to match.
  EXPECT_TRUE(RowRunOnFoundation(ctx));
  EXPECT_FALSE(RowEndsMatch(ctx));
  ctx.DestPiles[0] = Pile({H(12)});
  EXPECT_FALSE(RowEndsMatch(ctx)) << "nothing before the row";
  // In a Building game the same selection's ends do not match.
  ctx.GameRules.SetGameKind(code::GameKind::Building);
  ctx.DestPiles[0] = Pile({D(4), C(9)});
  EXPECT_FALSE(RowEndsMatch(ctx));
}

// The table's press and the headless player ask the same test of a
// tableau top for the discard.
TEST_F(Legality, DiscardTakesOneRankEitherWayAndTurnsTheCornerByKind) {
  using code::GameKind;
  struct Case {
    GameKind kind;
    int discard;  // 0: the discard is empty
    int card;
    bool fits;
  };
  // Golf takes one rank either way, never the same rank, and does not turn the corner. AllInARow
  // turns it between King and Ace both ways and lets any card start an empty discard. BlackHole
  // turns it too but takes nothing on an empty discard.
  const Case cases[] = {
      {GameKind::Golf, H(5), S(6), true},        {GameKind::Golf, H(5), C(4), true},
      {GameKind::Golf, H(5), D(7), false},       {GameKind::Golf, H(5), D(5), false},
      {GameKind::Golf, H(13), S(1), false},      {GameKind::Golf, H(1), S(13), false},
      {GameKind::AllInARow, H(13), S(1), true},  {GameKind::AllInARow, H(1), S(13), true},
      {GameKind::AllInARow, H(9), S(7), false},  {GameKind::AllInARow, 0, S(7), true},
      {GameKind::BlackHole, H(13), S(1), true},  {GameKind::BlackHole, H(1), D(2), true},
      {GameKind::BlackHole, H(8), D(10), false}, {GameKind::BlackHole, 0, S(7), false},
  };
  for (const Case& c : cases) {
    ctx.GameRules.SetGameKind(c.kind);
    // The discard is stock pile 3, and the card under test lies alone on tableau 1.
    ctx.MazzoPiles[2] = c.discard > 0 ? Pile({c.discard}) : "";
    Lay(ctx.FilaPiles, 0, {c.card});
    EXPECT_EQ(FitsDiscard(ctx, c.card, 0), c.fits)
        << code::NameOf(c.kind) << ": " << c.card << " on " << c.discard;
  }
}

}  // namespace
}  // namespace tw
