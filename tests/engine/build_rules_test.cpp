/*
 * Checks the build rule table through CanBuildOn and CanStartFoundation, plus the grid neighbour
 * test. Most tests are tables of Case rows. Each row gives the target's top card or an empty
 * target, the card being moved, the start code and base rank, the direction, the rule, whether the
 * target is a foundation, whether ranks wrap, and the expected answer. Rules that inspect piles or
 * where a card lies are tested after cards are laid into the fixture's context, with a pile index
 * and drop test passed through Build.
 */
#include "engine/build_rules.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace tw {
namespace {

using testing::EngineTest;
using testing::Pile;
using testing::H;
using testing::D;
using testing::C;
using testing::S;

// Shorthand for an empty target; a top of 0 is treated as empty as well.
constexpr int E = kEmptyTarget;

using enum code::BuildRule;
using enum code::Direction;
using enum code::StartCode;

// Keeps the rank start codes in the case tables short.
constexpr code::StartCode R(int rank) { return code::RankStart(rank); }

// A value no name of its list knows, as a damaged games file may hold.
template <typename Code>
constexpr Code Unnamed(int n) {
  return static_cast<Code>(n);
}

// top is the card already on the target pile, and card is the one being moved onto it.
struct Case {
  const char* what;
  int top, card;
  code::StartCode startCode, baseRank;
  code::Direction direction;
  code::BuildRule rule;
  bool foundation, wrap;
  bool expected;
};

// Sets the pile counts that the indices used in these tests rely on.
class BuildRules : public EngineTest {
 protected:
  BuildRules() {
    ctx.GameRules.FoundationCount() = 4;
    ctx.GameRules.TableauCount() = 8;
    ctx.GameRules.ReserveCount() = 4;
  }
  // Forwards one row to CanBuildOn. pileIndex picks the target pile for rules that inspect it, and
  // dropTest false asks for the run check instead of the drop test.
  bool Build(const Case& c, int pileIndex = 0, bool dropTest = true) {
    return CanBuildOn(ctx, c.top, c.card, c.startCode, c.baseRank, c.direction, c.rule,
                      c.foundation, c.wrap, pileIndex, dropTest);
  }
  // A failing row names its case and its rule in the output.
  void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(Build(c), c.expected) << c.what << " (" << code::NameOf(c.rule) << ")";
    }
  }
};

TEST_F(BuildRules, GeneralSuitAndDirection) {
  // Even Always refuses a card on itself, and direction 3, which has no name, refuses a build that
  // would pass going up.
  Check({
      {"a card on itself", H(5), H(5), R(1), R(1), Either, Always, false, true, false},
      {"same suit down", S(9), S(8), R(1), R(1), Down, SameSuit, false, true, true},
      {"same suit refuses other suit", S(9), H(8), R(1), R(1), Down, SameSuit, false, true, false},
      {"same suit refuses wrong rank", S(9), S(7), R(1), R(1), Down, SameSuit, false, true, false},
      {"same colour", S(9), C(8), R(1), R(1), Down, SameColour, false, true, true},
      {"same colour refuses red", S(9), D(8), R(1), R(1), Down, SameColour, false, true, false},
      {"alternate colour", S(9), D(8), R(1), R(1), Down, AlternateColours, false, true, true},
      {"alternate colour refuses black", S(9), C(8), R(1), R(1), Down, AlternateColours, false,
       true, false},
      {"NoBuilding never builds", S(9), S(8), R(1), R(1), Down, NoBuilding, false, true, false},
      {"AnySuit", S(9), H(8), R(1), R(1), Down, AnySuit, false, true, true},
      {"AnySuit8", S(9), H(8), R(1), R(1), Down, AnySuit8, false, true, true},
      {"AnySuit13", S(9), H(10), R(1), R(1), Up, AnySuit13, false, true, true},
      {"up", H(4), H(5), R(1), R(1), Up, SameSuit, true, true, true},
      {"up refuses down", H(4), H(3), R(1), R(1), Up, SameSuit, true, true, false},
      {"either way, down", H(4), H(3), R(1), R(1), Either, SameSuit, true, true, true},
      {"either way, up", H(4), H(5), R(1), R(1), Either, SameSuit, true, true, true},
      {"direction 3 refuses", H(4), H(5), R(1), R(1), Unnamed<code::Direction>(3), SameSuit, true,
       true, false},
      {"second deck folds", H(4), 53 + 4, R(1), R(1), Up, SameSuit, true, true, true},
  });
}

// A rule no name knows (a damaged games file or custom game) builds nothing:
// neither what AnySuit takes on a card nor a card on a space.
TEST_F(BuildRules, UnnamedRulesBuildNothing) {
  // AnySuit accepts both the card and the space, so the refusals in the loop come from the unnamed
  // rule alone.
  EXPECT_TRUE(Build({"any suit", S(9), H(8), R(1), R(1), Down, AnySuit, false, true, true}));
  EXPECT_TRUE(Build({"any suit, space", E, H(8), AnyCard, R(1), Down, AnySuit, false, true, true}));
  for (int n : {9, 40, -1, 999}) {
    const auto rule = Unnamed<code::BuildRule>(n);
    EXPECT_FALSE(Build({"on a card", S(9), H(8), R(1), R(1), Down, rule, false, true, false})) << n;
    EXPECT_FALSE(Build({"on a space", E, H(8), AnyCard, R(1), Down, rule, false, true, false}))
        << n;
    EXPECT_FALSE(Build({"foundation", E, H(1), R(1), R(1), Up, rule, true, true, false})) << n;
  }
}

TEST_F(BuildRules, CornersOfFoundationsAndTableaus) {
  // Foundation wrapping depends on the start. With start 5 a King takes an Ace and the build goes
  // on, but with start 1 the King ends the foundation. On tableaus without wrap the base rank ends
  // the build: base 1 refuses anything on an Ace, and base 5 refuses a build down from a 5 or up
  // onto one, with Either too.
  Check({
      {"foundation up: King takes an Ace", H(13), H(1), R(5), R(5), Up, SameSuit, true, true, true},
      {"foundation up: not with a start of 1", H(13), H(1), R(1), R(1), Up, SameSuit, true, true,
       false},
      {"two-way foundation: King takes an Ace", H(13), H(1), R(7), R(7), Either, SameSuit, true,
       true, true},
      {"two-way foundation: King takes no Queen", H(13), H(12), R(7), R(7), Either, SameSuit, true,
       true, false},
      {"foundation down: Ace takes a King", H(1), H(13), R(5), R(5), Down, SameSuit, true, true,
       true},
      {"foundation down: not with a start of 13", H(1), H(13), R(13), R(13), Down, SameSuit, true,
       true, false},
      {"tableau down, no wrap, base 1: nothing on an Ace", H(1), H(13), AnyCard, R(1), Down,
       SameSuit, false, false, false},
      {"tableau down, wrap: an Ace takes a King", H(1), H(13), AnyCard, R(1), Down, SameSuit, false,
       true, true},
      {"tableau down, no wrap: the base rank refuses", H(5), H(4), AnyCard, R(5), Down, SameSuit,
       false, false, false},
      {"tableau down, no wrap, base AceColoursEven: Ace refuses", H(1), H(13), AnyCard,
       AceColoursEven, Down, SameSuit, false, false, false},
      {"tableau up, no wrap: base rank top refuses", H(5), H(6), AnyCard, R(5), Up, SameSuit, false,
       false, false},
      {"tableau up, no wrap decides for either way", H(5), H(4), AnyCard, R(5), Either, SameSuit,
       false, false, false},
      {"tableau up: King takes an Ace", H(13), H(1), AnyCard, R(5), Up, SameSuit, false, true,
       true},
  });
}

TEST_F(BuildRules, EmptyTargetByStartCode) {
  // On an empty target the start code decides. A rank start takes that rank only, AnyCard takes
  // any card, and NoCard takes none unless the base rank is AnyCard. The complete-run codes refuse
  // every single card here.
  Check({
      {"rank start", E, S(5), R(5), R(1), Down, SameSuit, false, true, true},
      {"rank start refuses another", E, S(6), R(5), R(1), Down, SameSuit, false, true, false},
      {"AnyCard", E, S(6), AnyCard, R(1), Down, SameSuit, false, true, true},
      {"base rank AnyCard: any card", E, S(6), NoCard, AnyCard, Down, SameSuit, false, true, true},
      {"NoCard: none", E, S(6), NoCard, R(1), Down, SameSuit, false, true, false},
      {"CompleteRuns: nothing", E, S(13), CompleteRuns, R(1), Down, SameSuit, false, true, false},
      {"CompleteSuitRuns: nothing", E, S(13), CompleteSuitRuns, R(1), Down, SameSuit, false, true,
       false},
      {"a target of 0 is empty too", 0, S(5), R(5), R(1), Down, SameSuit, false, true, true},
  });
}

TEST_F(BuildRules, SingleCardStartTakesOnlyASingleCard) {
  const Case c{"SingleCard", E, S(4), SingleCard, R(1), Down, SameSuit, false, true, true};
  // SingleCard accepts a space only when one card is lifted, not a run of three.
  SetLiftedCards(ctx, 1);
  EXPECT_TRUE(Build(c));
  SetLiftedCards(ctx, 3);
  EXPECT_FALSE(Build(c));
}

TEST_F(BuildRules, FromStockAreaTakesStockWasteAndDiscardCards) {
  Lay(ctx.MazzoPiles, 0, {S(1)});
  Lay(ctx.MazzoPiles, 1, {S(2)});
  Lay(ctx.MazzoPiles, 2, {S(3)});
  Lay(ctx.FilaPiles, 0, {S(4)});
  Lay(ctx.DestPiles, 0, {S(5)});
  Lay(ctx.AppoggPiles, 0, {S(6)});
  // Only cards lying in MazzoPiles 0 to 2 pass; the tableau, foundation and reserve cards are all
  // refused.
  auto ok = [&](int card) {
    return Build({"FromStockArea", E, card, FromStockArea, R(1), Down, SameSuit, false, true, true},
                 1);
  };
  EXPECT_TRUE(ok(S(1)));
  EXPECT_TRUE(ok(S(2)));
  EXPECT_TRUE(ok(S(3)));
  EXPECT_FALSE(ok(S(4)));
  EXPECT_FALSE(ok(S(5)));
  EXPECT_FALSE(ok(S(6)));
}

TEST_F(BuildRules, SharedBaseFollowsTheStartedFoundations) {
  const Case c{"SharedBase", E, S(7), SharedBase, R(1), Down, SameSuit, false, true, true};
  // With no foundation started, any rank is taken. A foundation begun with a 7 keeps the 7
  // allowed, but once another foundation begins with a 6, the 7 is refused.
  EXPECT_TRUE(Build(c));  // none started
  Lay(ctx.DestPiles, 1, {H(7), H(8)});
  EXPECT_TRUE(Build(c));
  Lay(ctx.DestPiles, 2, {D(6)});
  EXPECT_FALSE(Build(c));
}

TEST_F(BuildRules, CanStartFoundationBalancesColoursAndSuits) {
  for (int i = 0; i < 4; ++i) ctx.GameRules.SetFoundationBase(i, code::StartCode::AceOfEachSuit);
  // Only Aces start, each suit once and the colours balanced over four foundations. After one red
  // a second red is fine but the same suit is not, and after two reds a third red is refused.
  EXPECT_FALSE(CanStartFoundation(ctx, AceOfEachSuit, H(2)));
  EXPECT_TRUE(CanStartFoundation(ctx, AceOfEachSuit, H(1)));
  Lay(ctx.DestPiles, 0, {H(1)});
  EXPECT_TRUE(CanStartFoundation(ctx, AceOfEachSuit, D(1)));  // second red
  EXPECT_FALSE(CanStartFoundation(ctx, AceOfEachSuit, 53));   // hearts again (second deck)
  Lay(ctx.DestPiles, 1, {D(1)});
  EXPECT_FALSE(CanStartFoundation(ctx, AceOfEachSuit, 53));  // third red
  EXPECT_TRUE(CanStartFoundation(ctx, AceOfEachSuit, S(1)));
  EXPECT_FALSE(CanStartFoundation(ctx, KingOfEachSuit, S(1)));  // KingOfEachSuit starts with Kings
  // An empty UpThenDownInSuit foundation goes through the same start test, so it refuses a 2 and
  // takes an Ace.
  EXPECT_FALSE(
      Build({"empty", E, S(2), AceOfEachSuit, R(1), Up, UpThenDownInSuit, true, true, false}));
  EXPECT_TRUE(
      Build({"empty", E, S(1), AceOfEachSuit, R(1), Up, UpThenDownInSuit, true, true, true}));
}

// With nothing started, a black Ace and a red Ace are both accepted.
TEST_F(BuildRules, CanStartFoundationWithOneFoundationTakesAnyAce) {
  ctx.GameRules.SetFoundationBase(0, code::StartCode::AceColoursEven);
  EXPECT_TRUE(CanStartFoundation(ctx, AceColoursEven, C(1)));
  EXPECT_TRUE(CanStartFoundation(ctx, AceColoursEven, H(1)));
}

TEST_F(BuildRules, OddAndDoubleDeckFoundationCountsCanAllStart) {
  // Three foundations of AceColoursEven: after a red and a black start, the third
  // still takes an Ace.
  ctx.GameRules.FoundationCount() = 3;
  for (int i = 0; i < 3; ++i) ctx.GameRules.SetFoundationBase(i, code::StartCode::AceColoursEven);
  Lay(ctx.DestPiles, 0, {H(1)});
  Lay(ctx.DestPiles, 1, {S(1)});
  // With three foundations the colours cannot split evenly, yet the third foundation still takes
  // an Ace.
  EXPECT_TRUE(CanStartFoundation(ctx, AceColoursEven, D(1)));
  // Eight foundations of AceOfEachSuit: each suit twice, four of each colour.
  ctx.GameRules.FoundationCount() = 8;
  for (int i = 0; i < 8; ++i) ctx.GameRules.SetFoundationBase(i, code::StartCode::AceOfEachSuit);
  // Foundations 0 and 1 still hold the earlier Aces, so all eight are cleared first.
  for (int i = 0; i < 8; ++i) ctx.DestPiles[static_cast<size_t>(i)].clear();
  Lay(ctx.DestPiles, 0, {H(1)});
  Lay(ctx.DestPiles, 1, {D(1)});
  Lay(ctx.DestPiles, 2, {C(1)});
  EXPECT_TRUE(CanStartFoundation(ctx, AceOfEachSuit, 53));  // second Ace of hearts
  Lay(ctx.DestPiles, 3, {53});
  EXPECT_FALSE(CanStartFoundation(ctx, AceOfEachSuit, H(1)));  // a third heart
}

TEST_F(BuildRules, RuleCodesOnCards) {
  // Worked ranks: UpByTwo from 12 reaches 14, which wraps to 1. UpByFour from 11 reaches 15, that
  // is 2, so 3 is refused. Doubling from 4 gives 8, and from 12 gives 24, which is 11 once 13 is
  // taken away. Always ignores even the unnamed direction 3.
  Check({
      {"Never", S(9), S(8), R(1), R(1), Down, Never, false, true, false},
      {"Always", S(9), H(2), R(1), R(1), Unnamed<code::Direction>(3), Always, false, true, true},
      {"two up", S(5), H(7), R(1), R(1), Down, UpByTwo, true, true, true},
      {"wraps", S(12), H(1), R(1), R(1), Down, UpByTwo, true, true, true},
      {"empty takes an Ace", E, H(1), R(1), R(1), Down, UpByTwo, true, true, true},
      {"empty takes a Two", E, H(2), R(1), R(1), Down, UpByThree, true, true, true},
      {"four up", S(11), H(2), R(1), R(1), Down, UpByFour, true, true, true},
      {"refuses", S(11), H(3), R(1), R(1), Down, UpByFour, true, true, false},
      {"one up, any suit", S(4), H(5), R(1), R(1), Down, UpAnySuitWrapping, true, true, true},
      {"King takes Ace", S(13), H(1), R(1), R(1), Down, UpAnySuitWrapping, true, true, true},
      {"empty takes an Ace", E, H(1), R(7), R(7), Down, UpAnySuitWrapping, true, true, true},
      {"empty refuses a Two", E, H(2), R(2), R(2), Down, UpAnySuitWrapping, true, true, false},
      {"refuses the top's suit", S(9), S(8), R(1), R(1), Down, OtherSuit, false, true, false},
      {"other suit by direction", S(9), H(8), R(1), R(1), Down, OtherSuit, false, true, true},
      {"no Queen on a King", S(13), S(12), R(1), R(1), Down, SameSuitQueenBarred, false, true,
       false},
      {"no Queen on a Jack", S(11), S(12), R(1), R(1), Up, SameSuitQueenBarred, false, true, false},
      {"same suit", S(13), H(12), R(1), R(1), Either, SameSuitQueenBarred, false, true, false},
      {"builds", S(10), S(9), R(1), R(1), Down, SameSuitQueenBarred, false, true, true},
      {"no King on a Queen", S(12), S(13), R(1), R(1), Up, SameSuitKingQueenApart, false, true,
       false},
      {"other suit", S(5), H(4), R(1), R(1), Down, SameSuitKingQueenApart, false, true, false},
      {"builds", S(5), S(4), R(1), R(1), Down, SameSuitKingQueenApart, false, true, true},
      {"empty counts as hearts", E, S(5), AnyCard, R(1), Down, SameSuitKingQueenApart, false, true,
       false},
      {"empty heart", E, H(5), AnyCard, R(1), Down, SameSuitKingQueenApart, false, true, true},
      {"empty takes anything", E, S(9), NoCard, R(1), Down, SameSuitByTwos, false, true, true},
      {"two up", S(5), S(7), NoCard, R(1), Up, SameSuitByTwos, false, true, true},
      {"two down", S(5), S(3), NoCard, R(1), Down, SameSuitByTwos, false, true, true},
      {"no wrap", S(12), S(1), NoCard, R(1), Up, SameSuitByTwos, false, true, false},
      {"empty takes anything", E, H(9), NoCard, R(1), Down, SameSuitUpOrDown, false, true, true},
      {"one either way", S(5), S(6), NoCard, R(1), Down, SameSuitUpOrDown, false, true, true},
      {"no King on an Ace", S(1), S(13), NoCard, R(1), Down, SameSuitUpOrDown, false, true, false},
      {"other suit", S(5), H(6), NoCard, R(1), Down, SameSuitUpOrDown, false, true, false},
      {"nothing on an Ace", S(1), S(13), NoCard, R(1), Down, DownInSuit, false, true, false},
      {"one down", S(5), S(4), NoCard, R(1), Down, DownInSuit, false, true, true},
      {"nothing on a King", S(13), S(1), NoCard, R(1), Down, UpInSuit, false, true, false},
      {"one up", S(5), S(6), NoCard, R(1), Down, UpInSuit, false, true, true},
      {"same colour refused", S(5), C(4), NoCard, R(1), Down, AlternateDownSingles, false, true,
       false},
      {"one down", S(5), H(4), NoCard, R(1), Up, AlternateDownSingles, false, true, true},
      {"empty: general", E, H(4), R(4), R(1), Down, AlternateDownSingles, false, true, true},
      {"wraps", S(13), H(1), NoCard, R(1), Down, UpOrDownWrapping, false, true, true},
      {"either way", S(5), H(6), NoCard, R(1), Down, UpOrDownWrapping, false, true, true},
      {"refuses", S(5), H(7), NoCard, R(1), Down, UpOrDownWrapping, false, true, false},
      {"one down", S(5), H(4), NoCard, R(1), Down, DownFromBaseInTurn, false, true, true},
      {"Ace takes King", S(1), H(13), NoCard, R(1), Down, DownFromBaseInTurn, false, true, true},
      {"doubles", S(4), H(8), NoCard, R(1), Down, Doubling, true, true, true},
      {"doubles mod 13", S(12), H(11), NoCard, R(1), Down, Doubling, true, true, true},
      {"refuses", S(4), H(9), NoCard, R(1), Down, Doubling, true, true, false},
      {"one up", S(5), H(6), NoCard, R(1), Down, UpBelowQueen, false, true, true},
      {"no Queen", S(11), H(12), NoCard, R(1), Down, UpBelowQueen, false, true, false},
      {"empty: general", E, H(12), R(12), R(1), Down, UpBelowQueen, false, true, true},
  });
}

TEST_F(BuildRules, DoublingTakesAKingOnlyAfter48FoundationCards) {
  // Each card code text is three characters, so substr(3) drops exactly the first card. The King
  // is refused at 47 foundation cards and taken at 48.
  const Case king{"King", S(4), H(13), NoCard, R(1), Down, Doubling, true, true, true};
  EXPECT_FALSE(Build(king, 1));
  std::string full;
  for (int c = 1; c <= 48; ++c) full += CardCodeText(c);
  ctx.DestPiles[0] = full.substr(3);  // 47 cards
  EXPECT_FALSE(Build(king, 1));
  ctx.DestPiles[0] = full;
  EXPECT_TRUE(Build(king, 1));
}

TEST_F(BuildRules, RulesThatLookAtTheTargetPile) {
  // UpOrDownShortPiles: one up or down on a pile of fewer than 3 cards, never on an empty one.
  ctx.FilaPiles[2] = Pile({S(9), S(8)});
  const Case r26{"UpOrDownShortPiles", S(8),  H(7), NoCard, R(1), Down,
                 UpOrDownShortPiles,   false, true, true};
  EXPECT_TRUE(Build(r26, 2));
  ctx.FilaPiles[2] = Pile({S(10), S(9), S(8)});
  EXPECT_FALSE(Build(r26, 2));
  EXPECT_FALSE(
      Build({"empty", E, H(7), AnyCard, R(1), Down, UpOrDownShortPiles, false, true, false}, 3));

  // SameSuitOneWay: +-1 on 0..1 cards, then the pile's direction; never on empty.
  ctx.FilaPiles[4] = Pile({S(7)});
  EXPECT_TRUE(Build(
      {"SameSuitOneWay", S(7), S(8), NoCard, R(1), Down, SameSuitOneWay, false, true, true}, 4));
  EXPECT_TRUE(Build(
      {"SameSuitOneWay", S(7), S(6), NoCard, R(1), Down, SameSuitOneWay, false, true, true}, 4));
  EXPECT_FALSE(Build(
      {"SameSuitOneWay", S(7), H(6), NoCard, R(1), Down, SameSuitOneWay, false, true, true}, 4));
  // Pile 8 then 7 is falling, so only a further step down builds. On the pile Ace then King, an
  // Ace is refused on the King.
  ctx.FilaPiles[4] = Pile({S(8), S(7)});
  EXPECT_TRUE(
      Build({"falling", S(7), S(6), NoCard, R(1), Down, SameSuitOneWay, false, true, true}, 4));
  EXPECT_FALSE(
      Build({"falling", S(7), S(8), NoCard, R(1), Down, SameSuitOneWay, false, true, true}, 4));
  ctx.FilaPiles[4] = Pile({S(1), S(13)});
  EXPECT_FALSE(Build(
      {"no Ace on King", S(13), S(1), NoCard, R(1), Down, SameSuitOneWay, false, true, true}, 4));
  EXPECT_FALSE(
      Build({"empty", E, S(1), AnyCard, R(1), Down, SameSuitOneWay, false, true, true}, 5));

  // OnLoneKing: only onto a lone King, and neither a Queen nor a King.
  ctx.FilaPiles[6] = Pile({C(13)});
  // A lone King takes a 5 but not a Queen. Once the King is covered, the pile takes nothing, so
  // the pile decides rather than the top card.
  EXPECT_TRUE(
      Build({"OnLoneKing", C(13), H(5), NoCard, R(1), Down, OnLoneKing, false, true, true}, 6));
  EXPECT_FALSE(
      Build({"OnLoneKing", C(13), H(12), NoCard, R(1), Down, OnLoneKing, false, true, true}, 6));
  ctx.FilaPiles[6] = Pile({C(13), H(5)});
  EXPECT_FALSE(
      Build({"OnLoneKing", H(5), H(4), NoCard, R(1), Down, OnLoneKing, false, true, true}, 6));

  // NotFromTableauUnderTwo: tableau cards refused; others while the pile has fewer than 2 cards.
  Lay(ctx.FilaPiles, 0, {D(3)});
  Lay(ctx.MazzoPiles, 1, {D(4)});
  ctx.FilaPiles[7] = Pile({H(9)});
  EXPECT_FALSE(Build({"NotFromTableauUnderTwo", H(9), D(3), NoCard, R(1), Down,
                      NotFromTableauUnderTwo, false, true, true},
                     7));
  EXPECT_TRUE(Build({"NotFromTableauUnderTwo", H(9), D(4), NoCard, R(1), Down,
                     NotFromTableauUnderTwo, false, true, true},
                    7));
  ctx.FilaPiles[7] = Pile({H(9), H(10)});
  EXPECT_FALSE(Build({"NotFromTableauUnderTwo", H(10), D(4), NoCard, R(1), Down,
                      NotFromTableauUnderTwo, false, true, true},
                     7));
}

TEST_F(BuildRules, RulesThatLookWhereTheCardLies) {
  Lay(ctx.FilaPiles, 0, {S(4)});
  Lay(ctx.AppoggPiles, 0, {S(5)});
  Lay(ctx.DestPiles, 0, {S(6)});
  Lay(ctx.MazzoPiles, 1, {S(7)});
  Lay(ctx.FilaPiles, 3, {S(10)});
  // Target pile 3 holds the same card as the row's top. Each call moves a card laid in a different
  // pile list.
  auto build = [&](code::BuildRule rule, int card, int pile = 3) {
    return Build({"", S(10), card, NoCard, R(1), Down, rule, false, true, true}, pile);
  };
  // NotFromTableau refuses only the FilaPiles card. NotFromTableauOrReserve also refuses the
  // AppoggPiles card but takes the MazzoPiles one. TableauCardsToSpaces refuses a tableau card on
  // a built pile but lets it onto an empty one.
  EXPECT_FALSE(build(NotFromTableau, S(4)));
  EXPECT_TRUE(build(NotFromTableau, S(5)));
  EXPECT_FALSE(build(NotFromTableauOrReserve, S(4)));
  EXPECT_FALSE(build(NotFromTableauOrReserve, S(5)));
  EXPECT_TRUE(build(NotFromTableauOrReserve, S(7)));
  EXPECT_FALSE(build(TableauCardsToSpaces, S(4)));
  EXPECT_TRUE(build(TableauCardsToSpaces, S(7)));
  EXPECT_TRUE(Build(
      {"empty target", E, S(4), NoCard, R(1), Down, TableauCardsToSpaces, false, true, true}, 4));
  // AlternateColoursNoReturn: foundation and reserve cards refused, then alternate colour.
  EXPECT_FALSE(Build({"AlternateColoursNoReturn", D(7), S(5), NoCard, R(1), Down,
                      AlternateColoursNoReturn, false, true, true}));
  EXPECT_FALSE(Build({"AlternateColoursNoReturn", D(7), S(6), NoCard, R(1), Down,
                      AlternateColoursNoReturn, false, true, true}));
  EXPECT_TRUE(Build({"AlternateColoursNoReturn", H(5), S(4), NoCard, R(1), Down,
                     AlternateColoursNoReturn, false, true, true}));
  EXPECT_FALSE(Build({"AlternateColoursNoReturn", C(5), S(4), NoCard, R(1), Down,
                      AlternateColoursNoReturn, false, true, true}));
}

TEST_F(BuildRules, SpacesAfterStockDropsOnlyOntoEmptyPilesOnceTheStockIsEmpty) {
  const Case empty{"SpacesAfterStock", E,     S(4), AnyCard, R(1), Down,
                   SpacesAfterStock,   false, true, true};
  const Case built{"SpacesAfterStock", S(5),  S(4), AnyCard, R(1), Down,
                   SpacesAfterStock,   false, true, true};
  ctx.MazzoPiles[0] = Pile({H(1)});
  // While MazzoPiles 0 holds a card, an empty target refuses and the built target passes only the
  // run check. Once the stock is empty the answers swap.
  EXPECT_FALSE(Build(empty));
  EXPECT_TRUE(Build(built, 0, false));  // run check: the general test
  ctx.MazzoPiles[0].clear();
  EXPECT_TRUE(Build(empty));
  EXPECT_FALSE(Build(built));
}

TEST_F(BuildRules, UpInSuitWasteEmptyWaitsForAnEmptyWaste) {
  const Case c{"UpInSuitWasteEmpty", S(4), S(5), NoCard, R(1), Up,
               UpInSuitWasteEmpty,   true, true, true};
  // A card in MazzoPiles 1 blocks the build; once that pile is empty, the same-suit step up is
  // taken.
  ctx.MazzoPiles[1] = Pile({H(1)});
  EXPECT_FALSE(Build(c));
  ctx.MazzoPiles[1].clear();
  EXPECT_TRUE(Build(c));
  EXPECT_FALSE(
      Build({"other suit", S(4), H(5), NoCard, R(1), Up, UpInSuitWasteEmpty, true, true, true}));
  // An empty target refuses even an Ace under this rule.
  EXPECT_FALSE(Build({"empty", E, S(1), AnyCard, R(1), Up, UpInSuitWasteEmpty, true, true, true}));
}

TEST_F(BuildRules, UpThenDownInSuitBuildsUpToTheKingThenDown) {
  std::string up;
  for (int r = 1; r <= 12; ++r) up += CardCodeText(S(r));
  ctx.DestPiles[0] = up;
  // With twelve cards built up, the King goes on. A second King then turns the build, after which
  // it runs down in the same suit only, and an Ace on the first King is refused.
  EXPECT_TRUE(Build({"UpThenDownInSuit", S(12), S(13), AceColoursEven, R(1), Up, UpThenDownInSuit,
                     true, true, true}));
  ctx.DestPiles[0] = up + CardCodeText(S(13));
  EXPECT_TRUE(Build({"second King", S(13), 52 + S(13), AceColoursEven, R(1), Up, UpThenDownInSuit,
                     true, true, true}));
  EXPECT_FALSE(Build({"UpThenDownInSuit", S(13), S(1), AceColoursEven, R(1), Up, UpThenDownInSuit,
                      true, true, true}));
  ctx.DestPiles[0] += CardCodeText(52 + S(13));
  EXPECT_TRUE(Build({"down", 52 + S(13), 52 + S(12), AceColoursEven, R(1), Up, UpThenDownInSuit,
                     true, true, true}));
  EXPECT_FALSE(Build(
      {"down", 52 + S(13), H(12), AceColoursEven, R(1), Up, UpThenDownInSuit, true, true, true}));
}

TEST_F(BuildRules, DownFromBaseInTurnStartsAFoundationAfterTheOneBefore) {
  const Case start{"DownFromBaseInTurn", E,    S(7), NoCard, R(7), Down,
                   DownFromBaseInTurn,   true, true, true};
  // Foundation 0 may start at the base rank at any time; foundation 1 only once foundation 0 holds
  // a card.
  EXPECT_TRUE(Build(start, 0));
  EXPECT_FALSE(Build(start, 1));
  ctx.DestPiles[0] = Pile({H(7)});
  EXPECT_TRUE(Build(start, 1));
  EXPECT_FALSE(
      Build({"wrong rank", E, S(8), NoCard, R(7), Down, DownFromBaseInTurn, true, true, true}, 1));
}

TEST_F(BuildRules, RankOnFoundationBeforeBuildsOnTheNeighbourFoundation) {
  ctx.GameRules.SetFoundationBase(0, code::RankStart(3));
  ctx.GameRules.SetFoundationBase(1, code::RankStart(3));
  // The first foundation takes only the base rank 3, whatever lies elsewhere.
  EXPECT_TRUE(
      Build({"first", E, S(3), R(3), R(3), Down, RankOnFoundationBefore, true, true, true}, 0));
  EXPECT_FALSE(
      Build({"first", E, S(4), R(3), R(3), Down, RankOnFoundationBefore, true, true, true}, 0));
  // The second takes a card only when its rank lies on the first.
  EXPECT_FALSE(
      Build({"second", E, H(3), R(3), R(3), Down, RankOnFoundationBefore, true, true, true}, 1));
  ctx.DestPiles[0] = Pile({S(3), S(9)});
  EXPECT_TRUE(
      Build({"second", E, H(3), R(3), R(3), Down, RankOnFoundationBefore, true, true, true}, 1));
  ctx.DestPiles[1] = Pile({H(3)});
  // Once built on, pile 1 takes its own suit at the rank showing on top of pile 0, here 9, so a 9
  // of another suit and an 8 are both refused.
  EXPECT_TRUE(
      Build({"suit", H(3), H(9), R(3), R(3), Down, RankOnFoundationBefore, true, true, true}, 1));
  EXPECT_FALSE(
      Build({"suit", H(3), D(9), R(3), R(3), Down, RankOnFoundationBefore, true, true, true}, 1));
  EXPECT_FALSE(
      Build({"rank", H(3), H(8), R(3), R(3), Down, RankOnFoundationBefore, true, true, true}, 1));
}

// Positions count from 0 along rows of five, so 6 is row 1, column 1, with neighbours 0, 1, 2, 5,
// 7, 10, 11 and 12. 4 and 5 are consecutive numbers but sit at opposite ends of two rows.
TEST(GridNeighbour, EightNeighboursOfAFiveWideGrid) {
  EXPECT_FALSE(IsGridNeighbour(6, 6));
  for (int b : {0, 1, 2, 5, 7, 10, 11, 12}) EXPECT_TRUE(IsGridNeighbour(6, b)) << b;
  for (int b : {3, 8, 13, 15, 16, 24}) EXPECT_FALSE(IsGridNeighbour(6, b)) << b;
  EXPECT_FALSE(IsGridNeighbour(4, 5));  // end of one row, start of the next
  EXPECT_TRUE(IsGridNeighbour(4, 9));
}

}  // namespace
}  // namespace tw
