// The selection and row games and the fanned foundation rows played with the
// mouse on a drawn table: stock clicks that deal, selections removed at the
// click that completes them and gone from the picture, highlights that
// survive a whole redraw, and drops over any card of a foundation row.
#include <gtest/gtest.h>

#include <QImage>

#include "engine/legality.h"
#include "engine/selection.h"
#include "tests/view/play_fixture.h"

namespace tw {
namespace {

using testing::Clubs;
using testing::Diamonds;
using testing::Hearts;
using testing::PlayTest;
using testing::Spades;
using testing::kBaroness;
using testing::kDecade;
using testing::kOsmosis;
using testing::kPeek;
using testing::kPyramid;

class SelectionPlayTest : public PlayTest {
 protected:
  // The window shows what a whole redraw of the table shows.
  bool ShowsWholeTable() {
    const QImage shown = view.WindowCanvas().Image().copy();
    view.PaintBackgroundFromSettings(view.TableBmp());
    view.DrawTable(view.TableBmp(), false);
    const QImage full = view.TableBmp().Image().copy(0, 0, shown.width(), shown.height());
    view.RefreshScreen();
    return full.convertToFormat(shown.format()) == shown;
  }
  QPoint RowCell(int card) {
    Rect r;
    EXPECT_TRUE(FindCardRect(ctx, card, r)) << card;
    return QPoint(r.Left + 10, r.Top + 10);
  }
  // A point on the part of the card that shows, covered or not: the strip
  // at the top of its place.
  QPoint StripOf(int card) {
    for (int i = 0; i < ctx.GameRules.TableauCount(); ++i) {
      const std::string& pile = ctx.FilaPiles[static_cast<size_t>(i)];
      for (int p = 0; p < PileCardCount(pile); ++p) {
        if (PileCardAt(pile, p) != card) continue;
        const std::string name = "Fila" + std::to_string(i + 1);
        const int k = PileCardCount(pile) - 1 - p;
        const QPoint at(CardLeftX(ctx, name, i, k, false) + ctx.CardWidth / 2,
                        CardTopY(ctx, name, i, k, false) + 4);
        EXPECT_EQ(HitTest(ctx, at.x(), at.y()).Card, card) << "card " << card;
        return at;
      }
    }
    ADD_FAILURE() << "card " << card << " is on no tableau pile";
    return {};
  }
  std::vector<int> Row() {
    std::vector<int> row;
    const std::string& pile = ctx.FilaPiles[0];
    for (int k = 0; k < PileCardCount(pile); ++k)
      if (PileCardAt(pile, k) > 0) row.push_back(PileCardAt(pile, k));
    return row;
  }
};

TEST_F(SelectionPlayTest, BaronessStockClickDealsToEveryPile) {
  Start(kBaroness, "4");
  const int stock = PileCardCount(ctx.MazzoPiles[0]);
  std::vector<int> before;
  for (int i = 0; i < 5; ++i) before.push_back(PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)]));
  Click(StockCentre(0));
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]), stock - 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)]), before[static_cast<size_t>(i)] + 1)
        << "pile " << i + 1;
  EXPECT_TRUE(ShowsWholeTable());
}

TEST_F(SelectionPlayTest, DecadeRunLeavesAtTheClickThatCompletesIt) {
  Start(kDecade, "1");
  for (int k = 0; k < 12; ++k) Click(StockCentre(0));
  // Two neighbours adding to 10 or 20, as the player finds them.
  const std::vector<int> row = Row();
  size_t at = row.size();
  for (size_t k = 0; k + 1 < row.size() && at == row.size(); ++k) {
    const int sum = std::min(CardRank(row[k]), 10) + std::min(CardRank(row[k + 1]), 10);
    if (sum == 10 || sum == 20) at = k;
  }
  ASSERT_LT(at, row.size()) << "no pair in the row of this deal";
  const int removed = PileCardCount(ctx.MazzoPiles[2]);
  Click(RowCell(row[at]));
  EXPECT_EQ(SelectedCards(ctx), std::vector<int>{row[at]});
  Click(RowCell(row[at + 1]));
  EXPECT_TRUE(SelectedCards(ctx).empty());
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[2]), removed + 2) << "the run did not leave";
  EXPECT_EQ(Row().size(), row.size() - 2);
  EXPECT_TRUE(ShowsWholeTable()) << "the removed run is still drawn";
}

TEST_F(SelectionPlayTest, DecadeHighlightsSurviveAWholeRedraw) {
  Start(kDecade, "1");
  for (int k = 0; k < 12; ++k) Click(StockCentre(0));
  const std::vector<int> row = Row();
  ASSERT_GE(row.size(), 8u);
  // Cards that are not neighbours never make a run: four stay highlighted.
  for (size_t k : {1u, 3u, 5u, 7u}) Click(RowCell(row[k]));
  ASSERT_EQ(SelectedCards(ctx).size(), 4u);
  const QImage before = view.WindowCanvas().Image().copy();
  // What resuming after a pause does.
  view.RedrawWholeTable();
  EXPECT_TRUE(view.WindowCanvas().Image() == before);
}

TEST_F(SelectionPlayTest, PyramidStockKingTurnsOverThenLeavesFromTheWaste) {
  Start(kPyramid, "3");
  // A King on top of the stock.
  Place(ctx.MazzoPiles, 0, {Hearts(5), Spades(13)});
  ASSERT_TRUE(ShowsWholeTable()) << "the stock top is drawn face up";
  const int removed = PileCardCount(ctx.MazzoPiles[2]);
  Click(StockCentre(0));
  EXPECT_EQ(TopCard(ctx.MazzoPiles[1]), Spades(13)) << "nothing selected: the click turns it";
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[2]), removed);
  EXPECT_TRUE(ShowsWholeTable());
  Click(StockCentre(1));
  EXPECT_EQ(TopCard(ctx.MazzoPiles[2]), Spades(13)) << "alone on the waste it is removed";
  EXPECT_TRUE(ShowsWholeTable());
  // The engine's click judge agrees: a lone stock King is no move.
  Place(ctx.MazzoPiles, 0, {Hearts(5), Diamonds(13)});
  EXPECT_TRUE(ClickOrder(ctx, {Diamonds(13)}).empty());
}

TEST_F(SelectionPlayTest, PyramidPairLeavesThePicture) {
  Start(kPyramid, "3");
  // Two uncovered cards of the bottom row that add up to 13.
  Place(ctx.FilaPiles, 6, {Hearts(1), Hearts(12), Clubs(2), Clubs(3), Clubs(4), Clubs(5), Clubs(6)});
  Click(CentreOf(Hearts(1)));
  Click(CentreOf(Hearts(12)));
  EXPECT_EQ(TopCard(ctx.MazzoPiles[2]), Hearts(12));
  EXPECT_TRUE(ShowsWholeTable()) << "the removed pair is still drawn";
}

// Clicks on the table of the games that pair or sum their cards: a covered
// card is never taken, and a click that deselects a card never leaves a
// selection behind that its own click would have removed.
TEST_F(SelectionPlayTest, CoveredCardsAreRefusedAndADeselectionLeavesNothingSelected) {
  constexpr int kStock = 0;     // a click on the stock instead of a card
  constexpr int kStockTop = -1;  // cards put on the stock, the last one on top
  struct Case {
    const char* what;
    int game;
    const char* deal;
    std::vector<std::pair<int, std::vector<int>>> placed;  // tableau pile, cards (bottom first)
    std::vector<int> clicks;
    std::vector<int> removed;  // onto the discard, in this order
    int beeps;
  };
  const Case cases[] = {
      {"Baroness: the King of spades under the King of hearts", kBaroness, "1", {},
       {kStock, kStock, kStock, Spades(13)}, {}, 1},
      {"Baroness: a covered six does not pair with a free seven", kBaroness, "4",
       {{0, {Hearts(6), Clubs(2)}}, {1, {Spades(7)}}}, {Spades(7), Hearts(6), Spades(7)}, {}, 1},
      {"Baroness: a selected six dealt over is no longer taken", kBaroness, "4",
       {{0, {Hearts(6)}}, {kStockTop, {Spades(7), Clubs(2)}}},
       {Hearts(6), kStock, Spades(7), Hearts(6), Spades(7)}, {}, 1},
      {"Baroness: the King left alone by a deselection is removed", kBaroness, "4",
       {{0, {Hearts(5)}}, {1, {Spades(13)}}}, {Hearts(5), Spades(13), Hearts(5)},
       {Spades(13)}, 0},
      {"Pyramid: queen, King, queen again", kPyramid, "897", {},
       {Hearts(12), Clubs(13), Hearts(12)}, {Clubs(13)}, 0},
      {"Pyramid: a covered King", kPyramid, "897", {}, {Diamonds(13)}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.game, c.deal);
    for (const auto& [pile, cards] : c.placed) {
      if (pile != kStockTop) {
        Place(ctx.FilaPiles, pile, cards);
        continue;
      }
      for (int card : cards) {
        for (StringList* l : {&ctx.MazzoPiles, &ctx.FilaPiles})
          for (std::string& p : *l)
            for (size_t at = 0; at + 3 <= p.size(); at += 3)
              if (p.compare(at, 3, CardCodeText(card)) == 0) p.erase(at, 3);
        ctx.MazzoPiles[0] += CardCodeText(card);
      }
      view.RedrawWholeTable();
    }
    const int discarded = PileCardCount(ctx.MazzoPiles[2]);
    const int beeps = ui.beeps;
    for (int card : c.clicks) Click(card == kStock ? StockCentre(0) : StripOf(card));
    std::vector<int> removed;
    for (int k = discarded; k < PileCardCount(ctx.MazzoPiles[2]); ++k)
      removed.push_back(PileCardAt(ctx.MazzoPiles[2], k));
    EXPECT_EQ(removed, c.removed);
    EXPECT_TRUE(SelectedCards(ctx).empty());
    EXPECT_EQ(ui.beeps - beeps, c.beeps);
    EXPECT_TRUE(ShowsWholeTable());
  }
}

TEST_F(SelectionPlayTest, FoundationRowTakesADropOverAnyOfItsCards) {
  for (int game : {kOsmosis, kPeek}) {
    for (int over : {0, 3, 7}) {
      SCOPED_TRACE("game " + std::to_string(game) + ", over card " + std::to_string(over + 1));
      Start(game, "1");
      const int first = TopCard(ctx.DestPiles[0]);
      ASSERT_GT(first, 0);
      const int suit = (first - 1) / 13;
      std::vector<int> row{first};
      // Long enough that its first card lies clear of its last.
      for (int rank = 1; row.size() < 8; ++rank)
        if (suit * 13 + rank != first) row.push_back(suit * 13 + rank);
      int card = 0;
      for (int rank = 13; !card; --rank)
        if (suit * 13 + rank != first) card = suit * 13 + rank;
      Place(ctx.DestPiles, 0, row);
      Place(ctx.FilaPiles, 0, {card});
      ASSERT_TRUE(CanDropOnPile(ctx, card, "Dest1"));
      Rect r;
      ASSERT_TRUE(FindCardRect(ctx, card, r));
      const std::string name = "Dest1";
      const int x = CardLeftX(ctx, name, 0, 7 - over, false);
      const int y = CardTopY(ctx, name, 0, 7 - over, false);
      Drag(CentreOf(card), QPoint(x + ctx.CardWidth / 2, y + ctx.CardHeight / 2));
      EXPECT_EQ(TopCard(ctx.DestPiles[0]), card);
      EXPECT_TRUE(ctx.FilaPiles[0].empty());
    }
  }
}

}  // namespace
}  // namespace tw
