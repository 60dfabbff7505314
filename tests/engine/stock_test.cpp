// Stock clicks, waste turnovers within the game's passes, batch deals and
// the automatic fill of empty tableau piles.
#include <gtest/gtest.h>

#include "core/cards.h"
#include "engine/executor.h"
#include "engine/pileops.h"
#include "engine/random_player.h"
#include "engine/undo.h"
#include "tests/engine/play_fixture.h"

namespace tw {
namespace {

using namespace testing;

using Stock = PlayTest;

// A press and, when it asked for a redeal, the release.
bool Click(GameContext& ctx, const std::string& name = "Mazzo_Vis") {
  // The press alone turns cards over; a press that instead asks for a redeal leaves
  // RedealMarkerShown at 1 and has to be answered by a second press.
  bool moved = PlayToPile(ctx, 0, name);
  // PlayToPile comes first in the || so the release always runs, since moved || PlayToPile would
  // skip it whenever the press had already moved; the result is true if either press moved cards.
  if (ctx.GameState.RedealMarkerShown() == 1) moved = PlayToPile(ctx, 0, name) || moved;
  return moved;
}

// Each case sets the pass limit, the passes used, the cards per turn and the stock's face, lays
// the stock and waste, clicks once, then checks both piles, the pass count, the faces and that no
// redeal prompt is left open.
TEST_F(Stock, PassesCardsPerTurnAndFaces) {
  struct Case {
    // deals is the pass limit (the case with -1 has 40 passes used and still turns over),
    // redealsDone the passes used before the click, faceDown the StockFaceDown rule.
    int deals, redealsDone, perTurn, faceDown;
    // Cards are appended in order, so the last one listed is the top card.
    std::vector<int> stock, waste;
    bool moved;
    std::vector<int> stockAfter, wasteAfter;
    int redealsAfter;
  };
  // Case 2 traced: a three-card turn takes S4, then S3, then S2 off the top, so the waste lists
  // them in that order and S1 stays. Case 4: the empty stock takes the waste back reversed as H3,
  // H2, H1, the pass count goes from 1 to 2, and the same click turns H1. Case 7: the turnover
  // gives H2, H1 and a three-card turn moves both back.
  const Case cases[] = {
      // Turns: one card, three cards, fewer left than a turn.
      {1, 1, 1, 1, {S(1), S(2), S(3)}, {}, true, {S(1), S(2)}, {S(3)}, 1},
      {1, 1, 3, 1, {S(1), S(2), S(3), S(4)}, {}, true, {S(1)}, {S(4), S(3), S(2)}, 1},
      {1, 1, 3, 1, {S(1), S(2)}, {H(9)}, true, {}, {H(9), S(2), S(1)}, 1},
      // Turnovers while passes remain, then the next turn in the same click.
      {2, 1, 1, 1, {}, {H(1), H(2), H(3)}, true, {H(3), H(2)}, {H(1)}, 2},
      {2, 2, 1, 1, {}, {H(1), H(2), H(3)}, false, {}, {H(1), H(2), H(3)}, 2},
      {-1, 40, 1, 0, {}, {H(1), H(2)}, true, {H(2)}, {H(1)}, 41},
      {3, 1, 3, 0, {}, {H(1), H(2)}, true, {}, {H(1), H(2)}, 2},
      // A one-card waste is never turned over.
      {3, 1, 1, 1, {}, {H(1)}, false, {}, {H(1)}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n++));
    ctx.GameRules.Deals() = static_cast<int16_t>(c.deals);
    ctx.GameRules.CardsPerStockTurn() = static_cast<int16_t>(c.perTurn);
    ctx.GameRules.StockFaceDown() = static_cast<int16_t>(c.faceDown);
    ctx.GameState.RedealsDone() = static_cast<int16_t>(c.redealsDone);
    // Both piles are emptied first so each case starts from its own cards only; stock cards get
    // "0" and waste cards "1" as the last argument, which matches the face checks below.
    ctx.MazzoPiles[0] = ctx.MazzoPiles[1] = "";
    for (int card : c.stock) AppendCardToList(ctx, ctx.MazzoPiles, 0, card, "0");
    for (int card : c.waste) AppendCardToList(ctx, ctx.MazzoPiles, 1, card, "1");
    EXPECT_EQ(Click(ctx), c.moved);
    // The expected piles are built as concatenated card codes, the same text the piles hold.
    std::string stock, waste;
    for (int card : c.stockAfter) stock += CardCodeText(card);
    for (int card : c.wasteAfter) waste += CardCodeText(card);
    EXPECT_EQ(ctx.MazzoPiles[0], stock);
    EXPECT_EQ(ctx.MazzoPiles[1], waste);
    EXPECT_EQ(ctx.GameState.RedealsDone(), c.redealsAfter);
    // Turned-over cards take the stock's face; the others stay face down.
    const bool turnedOver = c.stock.empty() && c.moved;
    // Stock cards are face up after a click only when a turnover brought them back and the stock
    // is not face down; untouched stock cards stay face down.
    for (int card : c.stockAfter) EXPECT_EQ(IsFaceUp(ctx, card), turnedOver && c.faceDown == 0);
    for (int card : c.wasteAfter) EXPECT_TRUE(IsFaceUp(ctx, card));
    // Click answered any redeal prompt, so the marker is back at 0.
    EXPECT_EQ(ctx.GameState.RedealMarkerShown(), 0);
  }
}

// The expectations show one pass used at the start: the turnover raises it to 2, undo gives it
// back, and redo takes it again.
TEST_F(Stock, TurnoverIsOneUndoStepThatGivesThePassBack) {
  ctx.GameRules.Deals() = 3;
  for (int perTurn : {1, 3}) {
    SCOPED_TRACE(perTurn);
    ctx.GameRules.CardsPerStockTurn() = static_cast<int16_t>(perTurn);
    // An empty stock and a two-card waste force a turnover on the click.
    ctx.MazzoPiles[0] = "";
    Lay(ctx.MazzoPiles, 1, {H(1), H(2)});
    const std::string before = Snapshot();
    ASSERT_TRUE(Click(ctx));
    const std::string after = Snapshot();
    EXPECT_EQ(ctx.GameState.RedealsDone(), 2);
    ASSERT_TRUE(UndoRedo(ctx, true, false));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ctx.GameState.RedealsDone(), 1);
    ASSERT_TRUE(UndoRedo(ctx, false, false));
    EXPECT_EQ(Snapshot(), after);
    EXPECT_EQ(ctx.GameState.RedealsDone(), 2);
    // The last undo puts the pass count back to 1, which the loop does not reset, so the
    // three-card run starts from the same count.
    ASSERT_TRUE(UndoRedo(ctx, true, false));
  }
}

// With TableauRedeal set, the first press only raises the prompt and moves nothing; the second
// press redeals the tableau cards one to each pile and uses the last of the two passes.
TEST_F(Stock, TableauRedealAsksFirstAndIsGivenBackByUndo) {
  ctx.GameRules.TableauRedeal() = 1;
  ctx.GameRules.Deals() = 2;
  Lay(ctx.FilaPiles, 0, {H(5), H(6)});
  EXPECT_FALSE(PlayToPile(ctx, 0, "Mazzo_Vis"));
  EXPECT_EQ(ctx.GameState.RedealMarkerShown(), 1);
  EXPECT_EQ(ctx.FilaPiles[0], Pile({H(5), H(6)}));
  EXPECT_TRUE(PlayToPile(ctx, 0, "Mazzo_Vis"));
  // Redealt one card to each pile in turn.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({H(5)}));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({H(6)}));
  EXPECT_EQ(ctx.GameState.RedealsDone(), 2);
  EXPECT_EQ(ctx.GameState.RedealMarkerShown(), 0);
  // No pass is left.
  const std::string redealt = Snapshot();
  // With two passes allowed and two used, the click is refused and the table is untouched.
  EXPECT_FALSE(Click(ctx));
  EXPECT_EQ(Snapshot(), redealt);
  // Undo gives the redeal's pass back and redo takes it again.
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(ctx.GameState.RedealsDone(), 1);
  ASSERT_TRUE(UndoRedo(ctx, false, false));
  EXPECT_EQ(ctx.GameState.RedealsDone(), 2);
}

// Pressing Mazzo_Waste moves S2 into MazzoPiles[2] rather than waste slot 1 and plays the Stock
// sound once.
TEST_F(Stock, OtherStockNamesTurnToTheThirdSlot) {
  Lay(ctx.MazzoPiles, 0, {S(1), S(2)}, 2);
  EXPECT_TRUE(PlayToPile(ctx, 0, "Mazzo_Waste"));
  EXPECT_EQ(ctx.MazzoPiles[2], Pile({S(2)}));
  using Update = FakeCounter::Update;
  // The counter fake sees the card leave the stock first and reach the talon last.
  EXPECT_EQ(fakes.counter.updates.front(), (Update{S(2), code::PileKind::Stock, 2, 0}));
  EXPECT_EQ(fakes.counter.updates.back(), (Update{S(2), code::PileKind::Talon, 1, 1}));
  EXPECT_EQ(Sounds("Stock"), 1);
}

// Each case sets per-pile deal codes, lays C(i+1) on the piles marked full, fills the stock with
// spades, plays to the target name and checks each pile's gain, the faces, the reserves and
// whether an undo step was added.
TEST_F(Stock, BatchDeals) {
  struct Case {
    const char* target;
    std::vector<code::TableauDeal> tableauCodes;
    std::vector<code::ReserveDeal> reserveCodes;
    std::vector<bool> tableauFull;  // piles 1..4 hold a card before
    int stockCards;
    std::vector<int> tableauGains, reserveGains;
    bool ownStep;
  };
  constexpr auto none = code::TableauDeal::None, deal = code::TableauDeal::Deal;
  constexpr auto toReserve = code::ReserveDeal::Deal,
                 alternately = code::ReserveDeal::ThreeAlternately;
  // Case 1: all four piles deal, but the stock holds two cards, so piles 1 and 2 gain and piles 3
  // and 4 do not. Case 3: Fill_Tableaus, with every code None, fills the empty piles 1 and 3 in
  // order until the two cards run out, and adds no step of its own. Case 5: with ThreeAlternately
  // codes only reserve 2 gains. Add_Tableaus_Last deals to all four piles even when every code is
  // None.
  const Case cases[] = {
      {"Add_Tableaus", {deal, none, deal, deal}, {}, {1, 1, 1, 1}, 5, {1, 0, 1, 1}, {0, 0}, true},
      {"Add_Tableaus", {deal, deal, deal, deal}, {}, {1, 1, 1, 1}, 2, {1, 1, 0, 0}, {0, 0}, true},
      {"Add_Tableaus_Last", {none, none, none, none}, {}, {1, 1, 1, 1}, 5, {1, 1, 1, 1}, {0, 0},
       true},
      {"Fill_Tableaus", {}, {}, {0, 1, 0, 0}, 2, {1, 0, 1, 0}, {0, 0}, false},
      {"Add_Reserves", {}, {toReserve, toReserve}, {1, 1, 1, 1}, 5, {0, 0, 0, 0}, {1, 1}, true},
      {"Add_Reserve_2", {}, {alternately, alternately}, {1, 1, 1, 1}, 5, {0, 0, 0, 0}, {0, 1},
       true},
      {"Add_Tableaus", {none, none, none, none}, {}, {1, 1, 1, 1}, 5, {0, 0, 0, 0}, {0, 0}, false},
      {"Add_Tableaus", {deal, deal, deal, deal}, {}, {1, 1, 1, 1}, 0, {0, 0, 0, 0}, {0, 0}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " case " + std::to_string(n++));
    for (std::string& p : ctx.FilaPiles) p.clear();
    for (std::string& p : ctx.AppoggPiles) p.clear();
    // Clearing UndoMazzo empties the history, so the depth checked at the end starts from zero for
    // each case.
    ctx.MazzoPiles[0].clear();
    ctx.UndoMazzo.clear();
    for (int i = 0; i < 4; ++i) {
      // Codes past the end of the case's vector default to None, so {} means no pile deals.
      ctx.GameRules.SetStockDealToTableau(
          i, i < static_cast<int>(c.tableauCodes.size()) ? c.tableauCodes[static_cast<size_t>(i)]
                                                         : code::TableauDeal::None);
      if (c.tableauFull[static_cast<size_t>(i)]) Lay(ctx.FilaPiles, i, {C(i + 1)});
    }
    for (int i = 0; i < 2; ++i) {
      ctx.GameRules.SetStockDealToReserve(
          i, i < static_cast<int>(c.reserveCodes.size()) ? c.reserveCodes[static_cast<size_t>(i)]
                                                         : code::ReserveDeal::None);
    }
    // S(1) goes down first, so S(stockCards) is the top card.
    for (int k = 0; k < c.stockCards; ++k) AppendCardToList(ctx, ctx.MazzoPiles, 0, S(k + 1), "0");
    std::vector<int> before;
    for (int i = 0; i < 4; ++i)
      before.push_back(PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)]));
    // The play must succeed exactly when some pile or reserve gains a card; an empty stock or
    // all-None codes must return false.
    const bool any = std::count(c.tableauGains.begin(), c.tableauGains.end(), 1) +
                         std::count(c.reserveGains.begin(), c.reserveGains.end(), 1) >
                     0;
    EXPECT_EQ(PlayToPile(ctx, 7, c.target), any);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(
          PileCardCount(ctx.FilaPiles[static_cast<size_t>(i)]) - before[static_cast<size_t>(i)],
          c.tableauGains[static_cast<size_t>(i)])
          << "pile " << i + 1;
      // Every pile that holds a card, dealt or not, must show its top card face up.
      const int top = TopCard(ctx.FilaPiles[static_cast<size_t>(i)]);
      if (top > 0) {
        EXPECT_TRUE(IsFaceUp(ctx, top));
      }
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(PileCardCount(ctx.AppoggPiles[static_cast<size_t>(i)]),
                c.reserveGains[static_cast<size_t>(i)])
          << "reserve " << i + 1;
    }
    // A deal that moved cards is its own undo step, except Fill_Tableaus, which adds none.
    EXPECT_EQ(UndoDepth(ctx), c.ownStep ? 1 : 0);
  }
}

// In the grid layout a batch deal to the last piles puts a 0 entry before the dealt card, giving
// C2, 0, S7.
TEST_F(Stock, BatchDealToAGridAddsAHoleFirst) {
  ctx.GameRules.SetTableauLayout(code::PileLayout::Grid);
  ctx.GameRules.TableauCount() = 1;
  Lay(ctx.FilaPiles, 0, {C(2)});
  Lay(ctx.MazzoPiles, 0, {S(7)}, 1);
  EXPECT_TRUE(PlayToPile(ctx, 7, "Add_Tableaus_Last"));
  EXPECT_EQ(ctx.FilaPiles[0], Pile({C(2), 0, S(7)}));
}

// Pile 2 is emptied by a real move (H1 to Dest1, then C12 removed by hand), and
// AutoFillEmptyTableaus fills it from the source the fill code names.
TEST_F(Stock, RefillCodes) {
  using enum code::FillSource;
  struct Case {
    code::FillSource from;
    std::vector<int> reserve1, stock, waste;
    int expected;  // the card on the emptied pile 2, 0 for none
  };
  // FirstReserve with H8, H9 fills with the top card H9; WasteThenStock takes the waste's D2, or
  // the stock's S2 when the waste is empty; StockThenWaste with both empty leaves the pile empty;
  // Never fills nothing although cards are there.
  const Case cases[] = {
      {Never, {H(9)}, {S(1)}, {D(1)}, 0},
      {FirstReserve, {}, {S(1)}, {D(1)}, 0},
      {FirstReserve, {H(8), H(9)}, {S(1)}, {D(1)}, H(9)},
      {WasteThenStock, {}, {S(1)}, {D(1), D(2)}, D(2)},
      {WasteThenStock, {}, {S(1), S(2)}, {}, S(2)},
      {StockThenWaste, {}, {S(1), S(2)}, {D(1)}, S(2)},
      {StockThenWaste, {}, {}, {D(1), D(2)}, D(2)},
      {StockThenWaste, {}, {}, {}, 0},
      {WasteThenStockUntilTurn, {}, {S(1)}, {D(1)}, D(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(code::Number(c.from)));
    ctx.GameRules.SetFillEmptyTableauFrom(c.from);
    // Every undo list is cleared so the move of H(1) is the only step and the depth check sees 1.
    ctx.UndoMazzo.clear();
    ctx.UndoDest.clear();
    ctx.UndoFila.clear();
    ctx.UndoAppogg.clear();
    ctx.UndoLog.clear();
    for (std::string& p : ctx.FilaPiles) p.clear();
    for (int i : {0, 2, 3}) Lay(ctx.FilaPiles, i, {C(i + 1)});
    Lay(ctx.FilaPiles, 1, {C(12), H(1)}, 1);
    ctx.AppoggPiles[0] = Pile({});
    for (int card : c.reserve1) AppendCardToList(ctx, ctx.AppoggPiles, 0, card, "1");
    ctx.MazzoPiles[0] = ctx.MazzoPiles[1] = "";
    for (int card : c.stock) AppendCardToList(ctx, ctx.MazzoPiles, 0, card, "0");
    for (int card : c.waste) AppendCardToList(ctx, ctx.MazzoPiles, 1, card, "1");
    ctx.SetCfg(cfg::Automatic_FaceUp, "N");
    ASSERT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
    ctx.FilaPiles[1].clear();  // the C(12) left too
    const std::string beforeFill = Snapshot();
    // True only when a card was placed: never for the Never code or when the source is empty.
    EXPECT_EQ(AutoFillEmptyTableaus(ctx), c.from != Never && c.expected != 0);
    EXPECT_EQ(TopCard(ctx.FilaPiles[1]), c.expected);
    // The fill is part of the move's step.
    EXPECT_EQ(UndoDepth(ctx), 1);
    if (c.expected) {
      EXPECT_NE(Snapshot(), beforeFill);
    }
  }
  // WasteThenStockUntilTurn waits while a batch move is logged.
  ctx.UndoLog = "001,";
  ctx.FilaPiles[1].clear();
  Lay(ctx.MazzoPiles, 1, {D(5)});
  EXPECT_FALSE(AutoFillEmptyTableaus(ctx));
}

TEST_F(Stock, OneUndoTakesBackAMoveAndItsFill) {
  ctx.GameRules.SetFillEmptyTableauFrom(code::FillSource::StockThenWaste);
  Lay(ctx.FilaPiles, 0, {H(1)});
  Lay(ctx.FilaPiles, 1, {H(2)});
  Lay(ctx.MazzoPiles, 0, {S(4), S(5)}, 2);
  ASSERT_TRUE(PlayToPile(ctx, H(1), "Dest1"));
  const std::string before = Snapshot();
  // The first move already filled pile 1 with S5 off the top of the stock; this drop empties pile
  // 2, which takes the next card, S4.
  ASSERT_TRUE(MakeDrop(ctx, {H(2), "Dest1", 1}));
  // Every empty pile is filled, in pile order.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({S(5)}));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({S(4)}));
  // Each move and its fill make one step, so two moves give depth 2, and one undo returns to the
  // table as it was after the first move and its fill.
  EXPECT_EQ(UndoDepth(ctx), 2);
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

using namespace testing;

// In a Pyramid game with two passes the first press asks and the second turns the waste back into
// the stock; H9 was selected in DestPiles[0] and went back to the stock, so it leaves the
// selection and only C4, still on the tableau, stays selected.
TEST_F(PlayTest, PyramidTurnoverDropsSelectedCardsThatWentBackToTheStock) {
  ctx.GameRules.SetGameKind(code::GameKind::Pyramid);
  ctx.GameRules.Deals() = 2;
  Lay(ctx.MazzoPiles, 1, {H(5), H(8), H(9)});
  Lay(ctx.FilaPiles, 0, {C(4)});
  Lay(ctx.DestPiles, 0, {C(4), H(9)});  // the selection
  EXPECT_FALSE(PlayToPile(ctx, 0, "Mazzo_Vis"));
  EXPECT_TRUE(PlayToPile(ctx, 0, "Mazzo_Vis"));
  EXPECT_EQ(ctx.MazzoPiles[0], Pile({H(9), H(8)}));
  EXPECT_EQ(ctx.DestPiles[0], Pile({C(4)}));
}

}  // namespace
}  // namespace tw
