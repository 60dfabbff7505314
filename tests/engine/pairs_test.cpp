// Pair and removal games: the selection on foundation 1 removed to the
// discard, empty piles refilled from the stock, the grid's gaps closed.
#include "engine/pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cards.h"
#include "engine/executor.h"
#include "engine/selection.h"
#include "engine/undo.h"
#include "tests/engine/play_fixture.h"

namespace tw {
namespace {

using namespace testing;
using code::GameKind;
using code::PileLayout;

class Pairs : public PlayTest {
 protected:
  // A selection game of `piles` tableau piles and no foundations.
  void Game(GameKind kind, PileLayout layout, int piles) {
    GameRulesRecord& r = ctx.GameRules;
    r.SetGameKind(kind);
    // FourteenOut and Pyramid set SelectionFoundation to 0, and every other kind here sets it to
    // 1.
    r.SelectionFoundation() = kind == GameKind::FourteenOut || kind == GameKind::Pyramid ? 0 : 1;
    r.SetTableauLayout(layout);
    r.TableauCount() = static_cast<int16_t>(piles);
    r.FoundationCount() = 0;
    r.ReserveCount() = 0;
    r.HasWaste() = 0;
    // Pairing sounds are on so the tests can count them.
    ctx.SetCfg(cfg::Sounds_Pairing, "Y");
  }
  void Select(std::initializer_list<int> cards) { ctx.DestPiles[0] = Pile(cards); }
  // Tableau piles of one card each: card k + 1 on pile k.
  void OneCardPiles(int piles) {
    for (int k = 0; k < piles; ++k) Lay(ctx.FilaPiles, k, {k + 1});
  }
  // Counts the view calls whose name begins with "animate"; rfind at position 0 is a prefix test.
  int Animations() const {
    return static_cast<int>(
        std::count_if(fakes.view.calls.begin(), fakes.view.calls.end(),
                      [](const std::string& c) { return c.rfind("animate", 0) == 0; }));
  }
};

// The three zero characters left in a pile where a card is taken out of a row or a pyramid.
const std::string kHole = "000";

TEST_F(Pairs, RemovalByLayoutAndSource) {
  struct Case {
    const char* name;
    GameKind kind;
    PileLayout layout;
    std::vector<std::string> piles;  // tableau piles 1..3 as pile strings
    std::vector<int> stock{}, waste{}, selection{};
    std::vector<std::string> pilesAfter;
    std::vector<int> stockAfter{}, wasteAfter{};
    bool redrawsTable;
  };
  // p3 is H1 under D12, so D12 is its top.
  const std::string p1 = Pile({H(5)}), p2 = Pile({C(5)}), p3 = Pile({H(1), D(12)});
  // Worked removals. On a Squared grid the cells are left empty. A Pyramid card off the tableau
  // leaves the hole text, so D12 taken off H1 D12 leaves H1 then the hole, while a stock or waste
  // card is cut from the end of that pile. In a MatchingEnds row the card goes together with the
  // hole in front of it.
  const Case cases[] = {
      {.name = "grid cells are emptied",
       .kind = GameKind::MonteCarlo,
       .layout = PileLayout::Squared,
       .piles = {p1, p2, p3},
       .selection = {H(5), C(5)},
       .pilesAfter = {"", "", p3},
       .redrawsTable = true},
      {.name = "a lone King",
       .kind = GameKind::Pyramid,
       .layout = PileLayout::SideBySide,
       .piles = {Pile({S(13)}), p2, p3},
       .selection = {S(13)},
       .pilesAfter = {kHole, p2, p3},
       .redrawsTable = true},
      {.name = "pyramid: a hole on the tableau, the stock top taken out",
       .kind = GameKind::Pyramid,
       .layout = PileLayout::SideBySide,
       .piles = {p1, p2, p3},
       .stock = {D(2), C(1)},
       .selection = {D(12), C(1)},
       .pilesAfter = {p1, p2, Pile({H(1)}) + kHole},
       .stockAfter = {D(2)},
       .redrawsTable = true},
      {.name = "pyramid: the waste top taken out",
       .kind = GameKind::Pyramid,
       .layout = PileLayout::SideBySide,
       .piles = {p1, p2, p3},
       .waste = {S(3), S(8)},
       .selection = {S(8), H(5)},
       .pilesAfter = {kHole, p2, p3},
       .wasteAfter = {S(3)},
       .redrawsTable = true},
      {.name = "row: the cell and the hole before it",
       .kind = GameKind::MatchingEnds,
       .layout = PileLayout::Grid,
       .piles = {kHole + Pile({H(2)}) + kHole + Pile({H(3)}) + kHole + Pile({H(4)})},
       .selection = {H(3)},
       .pilesAfter = {kHole + Pile({H(2)}) + kHole + Pile({H(4)})},
       .redrawsTable = true},
      {.name = "row: the last cell",
       .kind = GameKind::MatchingEnds,
       .layout = PileLayout::Grid,
       .piles = {kHole + Pile({H(2)}) + kHole + Pile({H(3)})},
       .selection = {H(3)},
       .pilesAfter = {kHole + Pile({H(2)})},
       .redrawsTable = true},
      {.name = "row: a stock card is taken out of the stock",
       .kind = GameKind::MatchingEnds,
       .layout = PileLayout::Grid,
       .piles = {kHole + Pile({H(2)})},
       .stock = {D(9), D(8)},
       .selection = {H(2), D(8)},
       .pilesAfter = {""},
       .stockAfter = {D(9)},
       .redrawsTable = true},
      // Cards off the tableau uncover what lay under them: the whole table
      // is drawn again; the stock and the waste redraw only themselves.
      {.name = "pyramid: the stock and the waste tops",
       .kind = GameKind::Pyramid,
       .layout = PileLayout::SideBySide,
       .piles = {p1, p2, p3},
       .stock = {D(2), C(1)},
       .waste = {S(3), D(12)},
       .selection = {D(12), C(1)},
       .pilesAfter = {p1, p2, p3},
       .stockAfter = {D(2)},
       .wasteAfter = {S(3)},
       .redrawsTable = false},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game(c.kind, c.layout, 3);
    for (int k = 0; k < 3; ++k) {
      ctx.FilaPiles[static_cast<size_t>(k)] =
          k < static_cast<int>(c.piles.size()) ? c.piles[static_cast<size_t>(k)] : "";
    }
    ctx.MazzoPiles[0].clear();
    for (int s : c.stock) ctx.MazzoPiles[0] += CardCodeText(s);
    ctx.MazzoPiles[1].clear();
    for (int w : c.waste) ctx.MazzoPiles[1] += CardCodeText(w);
    // The discard starts with S1, so the removed cards must follow it in selection order.
    ctx.MazzoPiles[2] = Pile({S(1)});
    ctx.DestPiles[0].clear();
    for (int s : c.selection) ctx.DestPiles[0] += CardCodeText(s);
    // The selected cards start face down, so the test sees the removal turn each one up.
    for (int s : c.selection) SetCardFace(ctx, s, "0");
    fakes.view.calls.clear();

    ASSERT_TRUE(PlayToPile(ctx, 0, "Selezionate_Dest"));
    for (int k = 0; k < 3; ++k) {
      const std::string want =
          k < static_cast<int>(c.pilesAfter.size()) ? c.pilesAfter[static_cast<size_t>(k)] : "";
      EXPECT_EQ(ctx.FilaPiles[static_cast<size_t>(k)], want) << "pile " << k + 1;
    }
    std::string stock, waste, discard = Pile({S(1)});
    for (int s : c.stockAfter) stock += CardCodeText(s);
    for (int w : c.wasteAfter) waste += CardCodeText(w);
    for (int s : c.selection) discard += CardCodeText(s);
    EXPECT_EQ(ctx.MazzoPiles[0], stock);
    EXPECT_EQ(ctx.MazzoPiles[1], waste);
    EXPECT_EQ(ctx.MazzoPiles[2], discard) << "in selection order";
    for (int s : c.selection) EXPECT_TRUE(IsFaceUp(ctx, s));
    EXPECT_TRUE(ctx.DestPiles[0].empty());
    // Only a removal from the tableau redraws the whole table, which shows as a "table" view call.
    const bool redrewTable = std::find(fakes.view.calls.begin(), fakes.view.calls.end(),
                                       "table") != fakes.view.calls.end();
    EXPECT_EQ(redrewTable, c.redrawsTable);
    // Each selected card is animated once.
    EXPECT_EQ(Animations(), static_cast<int>(c.selection.size()));
  }
}

TEST_F(Pairs, PyramidHolesStayOnTheTableau) {
  Game(GameKind::Pyramid, PileLayout::SideBySide, 2);
  ctx.GameRules.ReserveCount() = 1;
  Lay(ctx.FilaPiles, 0, {C(2)});
  Lay(ctx.FilaPiles, 1, {D(3), D(10)});
  Lay(ctx.AppoggPiles, 0, {S(3)});
  Select({D(10), S(3)});
  // The pair is a tableau top and a reserve card.
  ASSERT_TRUE(PlayToPile(ctx, 0, "Selezionate_Dest"));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({D(3)}) + kHole);
  EXPECT_TRUE(ctx.AppoggPiles[0].empty()) << "a reserve is left empty, not holed";
}

TEST_F(Pairs, RemovalIsOneStepAndUndoBringsNoSelectionBack) {
  Game(GameKind::FourteenOut, PileLayout::Squared, 4);
  Lay(ctx.FilaPiles, 0, {D(4), H(13)});
  Lay(ctx.FilaPiles, 1, {C(1)});
  Select({H(13), C(1)});
  // The expected undone table is taken with the selection cleared, since undo must not bring the
  // selection back.
  const std::string before = [&] {
    const std::string selection = ctx.DestPiles[0];
    ctx.DestPiles[0].clear();
    const std::string s = Snapshot();
    ctx.DestPiles[0] = selection;
    return s;
  }();
  ASSERT_TRUE(PlayToPile(ctx, 0, "Selezionate_Dest"));
  const std::string after = Snapshot();
  // The whole removal is one undo step with one pairing sound.
  EXPECT_EQ(UndoDepth(ctx), 1);
  EXPECT_EQ(Sounds("Pairing"), 1);
  // Counter: tableau to the discard, each card.
  EXPECT_EQ(fakes.counter.updates.size(), 4u);
  // The second counter update is H13's, going to the talon.
  EXPECT_EQ(fakes.counter.updates[1], (FakeCounter::Update{H(13), code::PileKind::Talon, 1, 1}));
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(ctx.DestPiles[0].empty());
  // Redo brings back the table as it was after the removal.
  ASSERT_TRUE(UndoRedo(ctx, false, false));
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(Pairs, StaleSelectionCodesAreDroppedAndNothingLeftIsNoMove) {
  Game(GameKind::MonteCarlo, PileLayout::Squared, 4);
  Lay(ctx.FilaPiles, 0, {H(7)});
  Lay(ctx.FilaPiles, 1, {D(7)});
  Lay(ctx.MazzoPiles, 2, {S(2)});
  // A hole, a code out of range, a card twice and a card already discarded.
  ctx.DestPiles[0] = "000" + Pile({H(7)}) + "200" + Pile({H(7), S(2)});
  // Only the first H7 is removed. The hole, the code 200, the second H7 and S2, already on the
  // discard, are passed over.
  ASSERT_TRUE(PlayToPile(ctx, 0, "Selezionate_Dest"));
  EXPECT_EQ(ctx.FilaPiles[0], "");
  EXPECT_EQ(ctx.FilaPiles[1], Pile({D(7)}));
  EXPECT_EQ(ctx.MazzoPiles[2], Pile({S(2), H(7)}));
  EXPECT_EQ(UndoDepth(ctx), 1);

  ctx.DestPiles[0] = Pile({H(7), S(2)});
  // Every code left is already discarded, so this is no move. The selection is still cleared, no
  // undo step is added and the discard stays as it was.
  EXPECT_FALSE(PlayToPile(ctx, 0, "Selezionate_Dest"));
  EXPECT_TRUE(ctx.DestPiles[0].empty());
  EXPECT_EQ(UndoDepth(ctx), 1) << "no empty step";
  EXPECT_EQ(ctx.MazzoPiles[2], Pile({S(2), H(7)}));
  EXPECT_FALSE(PlayToPile(ctx, 0, "Selezionate_Dest")) << "empty selection";
}

TEST_F(Pairs, FaceDownKindsTurnTheUncoveredTopUp) {
  for (GameKind kind : {GameKind::TurnedPairs, GameKind::TurnedElevens, GameKind::MonteCarlo}) {
    SCOPED_TRACE(code::NameOf(kind));
    Game(kind, PileLayout::FannedDown, 4);
    // The undo lists are cleared for each kind, so the depth counts only this removal.
    ctx.UndoMazzo.clear();
    ctx.UndoDest.clear();
    ctx.UndoFila.clear();
    ctx.UndoAppogg.clear();
    ctx.UndoLog.clear();
    // C9 lies face down under H9, so taking H9 and D9 uncovers it.
    Lay(ctx.FilaPiles, 0, {C(9), H(9)}, 1);
    Lay(ctx.FilaPiles, 1, {D(9)});
    ctx.MazzoPiles[2].clear();
    Select({H(9), D(9)});
    ASSERT_TRUE(PlayToPile(ctx, 0, "Selezionate_Dest"));
    // TurnedPairs and TurnedElevens turn the uncovered C9 up as a second undo step; MonteCarlo
    // leaves it face down.
    const bool turns = kind != GameKind::MonteCarlo;
    EXPECT_EQ(IsFaceUp(ctx, C(9)), turns);
    EXPECT_EQ(UndoDepth(ctx), turns ? 2 : 1) << "the face-up is a step of its own";
  }
}

TEST_F(Pairs, RefillDealsTheStockTopToEachEmptyPileInOrder) {
  Game(GameKind::Elevens, PileLayout::Squared, 4);
  Lay(ctx.FilaPiles, 1, {H(3)});
  // The stock holds C4 under C5, both face down; the last card is its top.
  Lay(ctx.MazzoPiles, 0, {C(4), C(5)}, 2);
  // A step to undo and one to redo: a refill that moves nothing keeps redo.
  Lay(ctx.FilaPiles, 3, {H(8)});
  Select({H(8)});
  ASSERT_TRUE(PlayToPile(ctx, 0, "Selezionate_Dest"));
  // The removal is undone, leaving one step to redo.
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  Lay(ctx.FilaPiles, 0, {H(9)});
  Lay(ctx.FilaPiles, 2, {H(10)});
  // With no empty pile, the refill moves nothing and returns false, and the redo step survives.
  EXPECT_FALSE(PlayToPile(ctx, 0, "Selezionate_Fila"));
  EXPECT_EQ(RedoDepth(ctx), 1);
  ctx.FilaPiles[0].clear();
  ctx.FilaPiles[2].clear();
  ctx.FilaPiles[3].clear();
  const int depth = UndoDepth(ctx);

  // Piles 1, 3 and 4 are empty: the stock top C5 goes to pile 1, C4 goes to pile 3, and pile 4
  // stays empty.
  ASSERT_TRUE(PlayToPile(ctx, 0, "Selezionate_Fila"));
  EXPECT_EQ(ctx.FilaPiles[0], Pile({C(5)}));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({H(3)}));
  EXPECT_EQ(ctx.FilaPiles[2], Pile({C(4)}));
  EXPECT_EQ(ctx.FilaPiles[3], "") << "the stock ran out";
  EXPECT_TRUE(ctx.MazzoPiles[0].empty());
  EXPECT_TRUE(IsFaceUp(ctx, C(4)) && IsFaceUp(ctx, C(5)));
  // The refill adds no undo step, and the two shuffle sounds match the two cards dealt.
  EXPECT_EQ(UndoDepth(ctx), depth) << "no step of its own";
  EXPECT_EQ(Sounds("Shuffle"), 2);
}

TEST_F(Pairs, GridClosesGapsInReadingOrderThenRefills) {
  Game(GameKind::MonteCarlo, PileLayout::Squared, 25);
  // The grid has 25 one-card piles with piles 3 and 7 emptied, and three face-down stock cards.
  OneCardPiles(25);
  ctx.FilaPiles[2].clear();
  ctx.FilaPiles[6].clear();
  Lay(ctx.MazzoPiles, 0, {S(1), S(2), S(3)}, 3);
  Select({D(1)});
  const int depth = UndoDepth(ctx);
  // The cards move up in reading order to fill the gaps: 1, 2, 4, 5 and 6, then 8 to 25, fill the
  // first 23 cells. The stock's top two, S3 then S2, fill the last two cells, leaving S1.
  ASSERT_TRUE(PlayToPile(ctx, 0, "Stock_To_Pile_Monte_Carlo"));
  std::vector<int> want = {1, 2, 4, 5, 6};
  for (int c = 8; c <= 25; ++c) want.push_back(c);
  want.push_back(S(3));
  want.push_back(S(2));
  for (int k = 0; k < 25; ++k) {
    EXPECT_EQ(ctx.FilaPiles[static_cast<size_t>(k)], Pile({want[static_cast<size_t>(k)]}))
        << "pile " << k + 1;
  }
  EXPECT_EQ(ctx.MazzoPiles[0], Pile({S(1)}));
  EXPECT_TRUE(IsFaceUp(ctx, S(2)) && IsFaceUp(ctx, S(3)));
  EXPECT_TRUE(ctx.DestPiles[0].empty()) << "the selection is dropped";
  // Closing the gaps and refilling add no undo step.
  EXPECT_EQ(UndoDepth(ctx), depth);
}

TEST_F(Pairs, GridWithoutGapsIsNoMove) {
  struct Case {
    const char* name;
    std::vector<int> emptyPiles;
    bool stock;
    bool moved;
    std::vector<int> emptyAfter;
  };
  // Worked cases. A full grid is no move, and so are empty cells only at the end with no stock.
  // Empty end cells with a stock are refilled. A gap with no stock still moves, shifting the empty
  // cells to 23 and 24.
  const Case cases[] = {
      {"every cell full", {}, true, false, {}},
      {"empty cells at the end, no stock", {23, 24}, false, false, {23, 24}},
      {"empty cells at the end, a stock", {24}, true, true, {}},
      {"a gap, no stock", {3, 24}, false, true, {23, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game(GameKind::MonteCarlo, PileLayout::Squared, 25);
    OneCardPiles(25);
    for (int e : c.emptyPiles) ctx.FilaPiles[static_cast<size_t>(e)].clear();
    ctx.MazzoPiles[0] = c.stock ? Pile({S(1), S(2), S(3)}) : "";
    EXPECT_EQ(PlayToPile(ctx, 0, "Stock_To_Pile_Monte_Carlo"), c.moved);
    std::vector<int> empty;
    for (int k = 0; k < 25; ++k) {
      if (ctx.FilaPiles[static_cast<size_t>(k)].empty()) empty.push_back(k);
    }
    EXPECT_EQ(empty, c.emptyAfter);
  }
}

// Only text made wholly of '0' characters passes; a non-zero digit or a space fails.
TEST(PairText, AllZero) {
  EXPECT_TRUE(IsAllZeroText(""));
  EXPECT_TRUE(IsAllZeroText("000"));
  EXPECT_TRUE(IsAllZeroText("000000000"));
  EXPECT_FALSE(IsAllZeroText("000001"));
  EXPECT_FALSE(IsAllZeroText(" 0"));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

using namespace testing;
using code::GameKind;
using code::PileLayout;

// Selections judged click by click: a card list is a move only in an order
// whose clicks before the last leave it incomplete, because the table plays
// a selection away at the click that completes it.
TEST_F(Pairs, ClickOrdersThatMakeTheMove) {
  struct Case {
    const char* name;
    GameKind kind;
    PileLayout layout;
    std::vector<int> row;                // Decade: the row; Pyramid: the bottom pyramid row
    std::vector<int> stock{}, waste{};   // Pyramid
    std::vector<int> cards;              // as listed
    std::vector<int> order{};            // an order that makes the move; empty: none does
  };
  // Worked cases. In a Decade row, H3 and S7 are neighbours adding to ten and go in the order
  // listed; with D9 between them they make no move. For Pyramid, a King alone on the waste is a
  // move but alone on the stock is not, and a stock top paired with a tableau card works only with
  // the tableau card clicked first.
  const Case cases[] = {
      {.name = "decade: a pair adding to ten",
       .kind = GameKind::Decade,
       .layout = PileLayout::Grid,
       .row = {H(3), S(7), D(9)},
       .cards = {H(3), S(7)},
       .order = {H(3), S(7)}},
      // 10 + 10 completes at the second card: the third only from the middle.
      {.name = "decade: thirty over a twenty",
       .kind = GameKind::Decade,
       .layout = PileLayout::Grid,
       .row = {D(12), H(11), S(10)},
       .cards = {D(12), H(11), S(10)},
       .order = {D(12), S(10), H(11)}},
      {.name = "decade: not neighbours",
       .kind = GameKind::Decade,
       .layout = PileLayout::Grid,
       .row = {H(3), D(9), S(7)},
       .cards = {H(3), S(7)}},
      {.name = "pyramid: a King alone on the stock",
       .kind = GameKind::Pyramid,
       .layout = PileLayout::SideBySide,
       .row = {C(2)},
       .stock = {D(5), S(13)},
       .cards = {S(13)}},
      {.name = "pyramid: the stock top second",
       .kind = GameKind::Pyramid,
       .layout = PileLayout::SideBySide,
       .row = {C(2)},
       .stock = {D(5), S(11)},
       .cards = {S(11), C(2)},
       .order = {C(2), S(11)}},
      {.name = "pyramid: a King alone on the waste",
       .kind = GameKind::Pyramid,
       .layout = PileLayout::SideBySide,
       .row = {C(2)},
       .stock = {D(5)},
       .waste = {S(13)},
       .cards = {S(13)},
       .order = {S(13)}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game(c.kind, c.layout, 1);
    std::string row;
    // Grid rows get the hole text before each card, as the rows in the removal cases do.
    for (int card : c.row)
      row += (c.layout == PileLayout::Grid ? kHole : "") + CardCodeText(card);
    ctx.FilaPiles[0] = row;
    for (int card : c.row) SetCardFace(ctx, card, "1");
    ctx.MazzoPiles[0].clear();
    for (int card : c.stock) ctx.MazzoPiles[0] += CardCodeText(card);
    ctx.MazzoPiles[1].clear();
    for (int card : c.waste) ctx.MazzoPiles[1] += CardCodeText(card);
    ctx.DestPiles[0].clear();
    // ClickOrder tries the clicks and returns an order that makes the move, or an empty list if
    // none does.
    EXPECT_EQ(ClickOrder(ctx, c.cards), c.order);
    EXPECT_TRUE(ctx.DestPiles[0].empty()) << "the trial clicks leave no selection";
    // The listed order itself works only when it is the order found.
    EXPECT_EQ(ClicksCompleteSelection(ctx, c.cards), c.order == c.cards);
  }
}

}  // namespace
}  // namespace tw
