// What the rules topics say of a few games where the table departs from the
// usual rules, or where the clicks are easy to get wrong, played through
// the table's mouse: if one of these changes, its topic in data/help must
// change with it.
#include <gtest/gtest.h>

#include "core/cards.h"
#include "engine/pileops.h"
#include "engine/selection.h"
#include "tests/view/play_fixture.h"

namespace tw {
namespace {

using testing::Clubs;
using testing::Diamonds;
using testing::Hearts;
using testing::PlayTest;
using testing::Spades;
using testing::kAgnesSorel;
using testing::kDecade;
using testing::kPyramid;
using testing::kRoyalMarriage;
using testing::kWhitehorse;

// Whitehorse: with the waste empty a space takes the stock's top card
// itself; once stock and waste are spent it takes any card, not only a King.
TEST_F(PlayTest, WhitehorseFillsFromTheStockTopThenTakesAnyCard) {
  Start(kWhitehorse);
  ASSERT_TRUE(ctx.MazzoPiles[1].empty());
  // An Ace from the stock on pile 1, so that no other pile is emptied.
  int ace = 0;
  for (int a : {Hearts(1), Diamonds(1), Clubs(1), Spades(1)})
    if (ace == 0 && LocateCard(ctx, a) == -99) ace = a;
  ASSERT_NE(ace, 0) << "no Ace in the stock of this deal";
  Place(ctx.FilaPiles, 0, {ace});
  const int stockTop = TopCard(ctx.MazzoPiles[0]);
  const int stockCards = PileCardCount(ctx.MazzoPiles[0]);
  Drag(CentreOf(ace), FoundationCentre(0));
  ASSERT_EQ(ctx.DestPiles[0], CardCodeText(ace));
  EXPECT_EQ(ctx.FilaPiles[0], CardCodeText(stockTop));
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]), stockCards - 1);
  EXPECT_TRUE(ctx.MazzoPiles[1].empty()) << "nothing was turned onto the waste";

  const int two = ace + 1;
  const int seven = ace == Diamonds(1) ? Clubs(7) : Diamonds(7);
  Place(ctx.FilaPiles, 0, {two});
  Place(ctx.FilaPiles, 1, {seven});
  ctx.MazzoPiles[0].clear();
  ctx.MazzoPiles[1].clear();
  view.RedrawWholeTable();
  Drag(CentreOf(two), FoundationCentre(0));
  ASSERT_TRUE(ctx.FilaPiles[0].empty());
  Drag(CentreOf(seven), QPoint(ctx.TableauX[0] + 20, GetTableauY(ctx, 0) + 20));
  EXPECT_EQ(ctx.FilaPiles[0], CardCodeText(seven)) << "a 7 fills the space";
}

// Agnes Sorel: a space takes a card one rank below the base, and no other.
TEST_F(PlayTest, AgnesSorelSpaceTakesTheRankBelowTheBase) {
  Start(kAgnesSorel);
  const int base = code::RankOfStart(ctx.GameRules.FoundationBase(0));
  const int below = base == 1 ? 13 : base - 1;
  const int other = below == 5 ? 6 : 5;
  Place(ctx.FilaPiles, 1, {Hearts(below)});
  Place(ctx.FilaPiles, 2, {Spades(other)});
  ctx.MazzoPiles[0] += ctx.FilaPiles[0];
  ctx.FilaPiles[0].clear();
  view.RedrawWholeTable();
  const QPoint space(ctx.TableauX[0] + 20, GetTableauY(ctx, 0) + 20);
  Drag(CentreOf(Spades(other)), space);
  EXPECT_TRUE(ctx.FilaPiles[0].empty()) << "a " << other << " over base " << base;
  Drag(CentreOf(Hearts(below)), space);
  EXPECT_EQ(ctx.FilaPiles[0], CardCodeText(Hearts(below)));
}

class RowTopicTest : public PlayTest {
 protected:
  bool InRow(int card) const {
    return ctx.FilaPiles[0].find(CardCodeText(card)) != std::string::npos;
  }
  QPoint Cell(int card) {
    Rect r;
    EXPECT_TRUE(FindCardRect(ctx, card, r)) << card;
    return QPoint(r.Left + 10, r.Top + 10);
  }
};

// Decade: a run leaves at the click that makes it side by side and 10, 20
// or 30, so three tens clicked from one end leave as two; a run of 30 is
// taken by clicking its ends first. A removal that empties the row deals
// the stock's next card into it.
TEST_F(RowTopicTest, DecadeRunsLeaveAtTheirFirstCompleteClick) {
  Start(kDecade);
  // The stock's top last: the row becomes J Q K.
  Place(ctx.MazzoPiles, 0, {Hearts(2), Hearts(3), Spades(13), Hearts(12), Diamonds(11)});
  for (int k = 0; k < 3; ++k) Click(StockCentre(0));
  Click(Cell(Diamonds(11)));
  Click(Cell(Hearts(12)));
  EXPECT_TRUE(SelectedCards(ctx).empty());
  EXPECT_EQ(TopCard(ctx.MazzoPiles[2]), Hearts(12)) << "the two tens left at 20";
  EXPECT_TRUE(InRow(Spades(13))) << "the King stays in the row";

  Start(kDecade);
  // The row becomes Q 5 5 K: its ends first, then the middle.
  Place(ctx.MazzoPiles, 0, {Hearts(2), Hearts(3), Spades(13), Hearts(5), Clubs(5), Diamonds(12)});
  for (int k = 0; k < 4; ++k) Click(StockCentre(0));
  for (int card : {Diamonds(12), Spades(13), Hearts(5)}) {
    Click(Cell(card));
    EXPECT_TRUE(InRow(card)) << card << " left before the run was whole";
  }
  Click(Cell(Clubs(5)));
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[2]), 4) << "the run of 30 left";
  EXPECT_TRUE(InRow(Hearts(3))) << "the emptied row took the stock's next card";
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]), 1);
}

// Royal Marriage: a card between two matching cards leaves at its first
// click, alone; the Queen of hearts is never selected.
TEST_F(RowTopicTest, RoyalMarriageCardBetweenMatchingCardsLeavesAtOnce) {
  Start(kRoyalMarriage);
  // The row becomes Q of hearts, 5 of spades, 7 of diamonds, 3 of spades.
  Place(ctx.MazzoPiles, 0, {Hearts(13), Spades(3), Diamonds(7), Spades(5)});
  for (int k = 0; k < 3; ++k) Click(StockCentre(0));
  Click(Cell(Hearts(12)));
  EXPECT_TRUE(SelectedCards(ctx).empty());
  Click(Cell(Diamonds(7)));
  EXPECT_FALSE(InRow(Diamonds(7)));
  EXPECT_TRUE(InRow(Spades(5)) && InRow(Spades(3)));
}

// Pyramid: with nothing selected a click on the stock turns its card; the
// stock's top card pairs when the other card was clicked first.
TEST_F(PlayTest, PyramidPairsTheStockTopWhenClickedSecond) {
  Start(kPyramid, "3");
  Place(ctx.MazzoPiles, 0, {Hearts(4), Spades(7)});
  Place(ctx.MazzoPiles, 1, {Hearts(6)});
  Click(StockCentre(1));
  ASSERT_EQ(SelectedCards(ctx), std::vector<int>{Hearts(6)});
  Click(StockCentre(0));
  EXPECT_TRUE(SelectedCards(ctx).empty());
  EXPECT_EQ(TopCard(ctx.MazzoPiles[0]), Hearts(4));
  EXPECT_NE(ctx.MazzoPiles[2].find(CardCodeText(Spades(7))), std::string::npos);
  EXPECT_NE(ctx.MazzoPiles[2].find(CardCodeText(Hearts(6))), std::string::npos);
  // Nothing selected: the same click only turns the stock.
  Click(StockCentre(0));
  EXPECT_EQ(TopCard(ctx.MazzoPiles[1]), Hearts(4));
  EXPECT_TRUE(SelectedCards(ctx).empty());
}

}  // namespace
}  // namespace tw
