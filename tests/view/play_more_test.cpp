// Runs lifted and dropped, autoplay after a release, and the selection games'
// presses and verdicts.
#include <gtest/gtest.h>

#include "engine/newgame.h"
#include "engine/pairs.h"
#include "engine/undo.h"
#include "table/view/selection.h"
#include "tests/view/play_fixture.h"

namespace tw {
namespace {

using testing::Diamonds;
using testing::Hearts;
using testing::PlayTest;
using testing::Spades;
using testing::kElevens;
using testing::kFreeCell;
using testing::kKlondike;

// Builds the King of spades alone on pile 0 and, on pile 1, a face-down card under the Queen of
// hearts and the Jack of spades. The Queen is then dragged twice: onto a foundation, where the
// whole run comes back, and onto the King, where the Queen and Jack move together and the
// face-down card stays behind.
TEST_F(PlayTest, ARunIsLiftedWholeAndDroppedOnAnotherPile) {
  Start(kKlondike);
  // Asserted first so that a change to Klondike's run rule fails here instead of deep inside the
  // drag checks.
  ASSERT_EQ(ctx.GameRules.RunMoveRule(), code::RunRule::FollowsTableauRule);
  // Place erases a listed card's code wherever it lies, so this card leaves pile 3 and becomes
  // pile 1's face-down base.
  const int under = TopCard(ctx.FilaPiles[3]);
  // What lay on pile 0 goes onto the stock, so CardCount stays at 52 through both Place calls.
  Place(ctx.FilaPiles, 0, {Spades(13)});
  Place(ctx.FilaPiles, 1, {under, Hearts(12), Spades(11)}, {under});
  const int cards = CardCount();

  // Only Left and Top are read; Right and Bottom stay zero.
  const Rect queen{ctx.TableauX[1], CardTopY(ctx, "Fila2", 1, 1, false), 0, 0};
  // Grabbing 4 pixels below the Queen's top edge hits the strip of the Queen that the Jack leaves
  // showing, so the press picks up the run from the Queen instead of the Jack alone.
  const QPoint grab(queen.Left + ctx.CardWidth / 2, queen.Top + 4);
  // Onto a foundation it goes back whole.
  const Table before = Piles();
  // The foundation does not take the run, so the drag is put back and the piles must be unchanged.
  Drag(grab, FoundationCentre(0));
  EXPECT_EQ(Piles(), before);
  EXPECT_EQ(WindowMismatches(), 0);
  // After the put-back, a second press at the same spot must lift the Queen again.
  Press(QPoint(queen.Left + ctx.CardWidth / 2, queen.Top + 4));
  ASSERT_EQ(ctx.GameState.MovingCard(), Hearts(12));
  // A drag picture taller than one card shows that more than the Queen was lifted.
  EXPECT_GT(ctx.TfrmMain.DragHeight, ctx.CardHeight);
  EXPECT_TRUE(ShowsFace(view.Pictures().DragBmp, Spades(11), 0, ctx.GameState.FanStepDownUp()))
      << "the run's top card lies one fan step down in the drag picture";
  const QPoint king = CentreOf(Spades(13));
  // The offsets are taken from queen.Left and queen.Top, not from the grab point, so at k = 4 the
  // pointer ends at (king.x + CardWidth / 2, king.y + 4), on the King's right edge; the drop still
  // lands on pile 0.
  for (int k = 1; k <= 4; ++k) {
    TableMouseMove(ctx, play, queen.Left + ctx.CardWidth / 2 + (king.x() - queen.Left) * k / 4,
                   queen.Top + 4 + (king.y() - queen.Top) * k / 4);
  }
  Release();
  EXPECT_EQ(ctx.FilaPiles[0],
            CardCodeText(Spades(13)) + CardCodeText(Hearts(12)) + CardCodeText(Spades(11)));
  // Pile 1 keeps only the face-down card; its face is not checked.
  EXPECT_EQ(ctx.FilaPiles[1], CardCodeText(under));
  EXPECT_EQ(CardCount(), cards);
  Rect jack;
  ASSERT_TRUE(FindCardRect(ctx, Spades(11), jack));
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), Spades(11), jack.Left, jack.Top));
  EXPECT_EQ(WindowMismatches(), 0);
}

// Moves every stock card face up onto the waste, so the stock slot is empty when pressed.
TEST_F(PlayTest, AnEmptyStockShowsTheRedealMarkerAndRedealsOnTheRelease) {
  Start(kKlondike);
  std::string& stock = ctx.MazzoPiles[0];
  const int cards = PileCardCount(stock);
  // Each pass takes the stock's top card, so the waste receives the cards in reverse order.
  while (!stock.empty()) {
    const int c = TopCard(stock);
    // Each card code takes three characters, so dropping the last three removes the top card.
    stock.erase(stock.size() - 3);
    ctx.MazzoPiles[1] += CardCodeText(c);
    SetCardFace(ctx, c, "1");
  }
  // The piles were edited directly, so the table has to be drawn again before anything is pressed.
  view.RedrawWholeTable();
  const QPoint at = StockCentre(0);
  const gfx::Bitmap& marker = view.Pictures().RedealMarkerBmp;
  ASSERT_FALSE(marker.Empty());
  // The marker is compared at its own centre, offset from the stock slot's top-left corner.
  const QPoint inMarker(marker.Width() / 2, marker.Height() / 2);
  // The press alone must show the marker; the redeal itself waits for the release.
  Press(at);
  EXPECT_EQ(ctx.GameState.RedealMarkerShown(), 1);
  EXPECT_EQ(
      At(view.WindowCanvas(), ctx.GetStockX(0) + inMarker.x(), ctx.GetStockY(0) + inMarker.y()),
      At(marker, inMarker.x(), inMarker.y()));
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[1]), cards) << "nothing is turned before the release";
  Release();
  EXPECT_EQ(ctx.GameState.RedealMarkerShown(), 0);
  // The waste went back to the stock (the executor may turn the next cards).
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]) + PileCardCount(ctx.MazzoPiles[1]), cards);
  // After the redeal the executor may have turned one stock turn, but no more than that.
  EXPECT_LE(PileCardCount(ctx.MazzoPiles[1]), ctx.GameRules.CardsPerStockTurn());
  EXPECT_EQ(CardCount(), 52);
}

// With the table scrolled 20 pixels, the drag starts where the card is drawn on the window and
// must still land on the second free cell.
TEST_F(PlayTest, DragsOnAScrolledTableUseTheScrolledPositions) {
  Start(kFreeCell);
  // ScrollOffsetY returns a reference, and RefreshScreen redraws the window from the scrolled
  // table.
  ctx.GameState.ScrollOffsetY() = 20;
  view.RefreshScreen();
  const int top = TopCard(ctx.FilaPiles[2]);
  Rect r;
  ASSERT_TRUE(FindCardRect(ctx, top, r));
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, r.Left, r.Top));
  Drag(CentreOf(top), ReserveCentre(1));
  EXPECT_EQ(ctx.AppoggPiles[1], CardCodeText(top));
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, ctx.GetReserveX(1), ctx.GetReserveY(1)));
  EXPECT_EQ(WindowMismatches(), 0);
}

// With shadows and the Piles_TT setting on, both a drop and a put-back must leave the window equal
// to the table picture.
TEST_F(PlayTest, WithShadowsAndFlightsNoShadowIsLeftBehind) {
  ctx.SetCfg(cfg::Cards_Shadowed, "Y");
  ctx.SetCfg(cfg::Piles_TT, "Y");
  Start(kFreeCell);
  int top = TopCard(ctx.FilaPiles[0]);
  Drag(CentreOf(top), ReserveCentre(0));
  EXPECT_EQ(ctx.AppoggPiles[0], CardCodeText(top));
  EXPECT_EQ(WindowMismatches(), 0) << "after a drop";
  top = TopCard(ctx.FilaPiles[1]);
  const Table before = Piles();
  // The release 30 pixels to the right near the bottom of the 720-pixel window hits no pile, so
  // the card flies back.
  Drag(CentreOf(top), QPoint(CentreOf(top).x() + 30, 700));
  EXPECT_EQ(Piles(), before);
  EXPECT_EQ(WindowMismatches(), 0) << "after a put-back";
  // The fake sound port records every play, and none is expected here.
  EXPECT_EQ(fakes.sound.played.size(), 0u) << "sounds are off";
}

TEST_F(PlayTest, APressOnAFaceDownTopTurnsItUp) {
  // With automatic face-up off, a face-down top stays down until it is pressed.
  ctx.SetCfg(cfg::Automatic_FaceUp, "N");
  Start(kKlondike);
  Place(ctx.FilaPiles, 2, {Spades(3), Spades(4)}, {Spades(3), Spades(4)});
  // The click lands inside pile 2, whose two cards are both face down.
  Click(QPoint(ctx.TableauX[2] + ctx.CardWidth / 2, CardTopY(ctx, "Fila3", 2, 0, false) + 40));
  EXPECT_TRUE(IsFaceUp(ctx, Spades(4)));
  EXPECT_FALSE(IsFaceUp(ctx, Spades(3)));
  // The card was turned but not lifted, so no moving card is set.
  EXPECT_EQ(ctx.GameState.MovingCard(), 0) << "turning is no pick-up";
  Rect r;
  ASSERT_TRUE(FindCardRect(ctx, Spades(4), r));
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), Spades(4), r.Left, r.Top));
}

// Klondike's table with the stock turned into a dealer of other kinds.
class StockDealTest : public PlayTest {
 protected:
  // GTEST_SKIP inside the base SetUp only returns from that SetUp, so the IsSkipped check keeps
  // this one from starting a game without the program directory.
  void SetUp() override {
    PlayTest::SetUp();
    if (IsSkipped()) return;
    Start(kKlondike);
    GameRulesRecord& rules = ctx.GameRules;
    // With no waste, no tableau redeal and an unplaced talon, a stock click deals only in the way
    // each test configures.
    rules.HasWaste() = 0;
    rules.TableauRedeal() = 0;
    rules.SetTalonStyle(code::TalonStyle::Unplaced);
  }
};

// Every tableau pile is set to deal without spaces, and pile 0 is emptied into the stock to leave
// a gap; the stock click must show the message and leave the piles as they were.
TEST_F(StockDealTest, DealingToTheTableauWaitsUntilEveryGapIsFilled) {
  for (int i = 0; i < ctx.GameRules.TableauCount(); ++i)
    ctx.GameRules.SetStockDealToTableau(i, code::TableauDeal::DealWithoutSpaces);
  ctx.MazzoPiles[0] += ctx.FilaPiles[0];
  ctx.FilaPiles[0].clear();
  view.RedrawWholeTable();
  const Table before = Piles();
  Click(StockCentre(0));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Before deal, fill any gaps in the tableau");
  EXPECT_EQ(Piles(), before);
}

// Two reserves deal three cards each, in turn. They are given places at (800, 400) and (900, 400),
// so the deals have somewhere to land.
TEST_F(StockDealTest, AlternateReserveDealsAreOneUndoStepEach) {
  GameRulesRecord& rules = ctx.GameRules;
  rules.ReserveCount() = 2;
  rules.SetStockDealToReserve(0, code::ReserveDeal::ThreeAlternately);
  rules.SetStockDealToReserve(1, code::ReserveDeal::ThreeAlternately);
  ctx.SetReserveX(0, 800);
  ctx.SetReserveY(0, 400);
  ctx.SetReserveX(1, 900);
  ctx.SetReserveY(1, 400);
  const int stock = PileCardCount(ctx.MazzoPiles[0]);
  Click(StockCentre(0));
  EXPECT_EQ(PileCardCount(ctx.AppoggPiles[0]), 3);
  EXPECT_TRUE(ctx.AppoggPiles[1].empty());
  Click(StockCentre(0));
  EXPECT_EQ(PileCardCount(ctx.AppoggPiles[1]), 3);
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]), stock - 6);
  // Two clicks make two undo steps, not six single-card deals.
  EXPECT_EQ(UndoDepth(ctx), 2);
  EXPECT_NE(ctx.UndoLog.find("002"), std::string::npos);
  // Undoing one step empties reserve 1 and puts its three cards back on the stock, which then
  // holds stock - 3 cards.
  ASSERT_TRUE(UndoRedo(ctx, true, false));
  EXPECT_TRUE(ctx.AppoggPiles[1].empty()) << "the three deals of one click go back together";
  EXPECT_EQ(PileCardCount(ctx.AppoggPiles[0]), 3);
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]), stock - 3);
}

// Deals with animation and shadows on, counts every flight, and expects one flight for each card
// that is not left in the stock.
TEST_F(PlayTest, AnAnimatedDealFliesEveryCardAndEndsWithTheTableShown) {
  ctx.SetCfg(cfg::Deal_Animation, "Y");
  ctx.SetCfg(cfg::Cards_Shadowed, "Y");
  FlyTheDealWithPlay();
  int flights = 0;
  TableViewHooks& hooks = view.Hooks();
  // The play view's flight is copied before the hook is replaced, so the counting wrapper can
  // forward to it. The wrapper captures flights and fly by reference, so it must run only while
  // this test body is active.
  auto fly = hooks.Flight;
  hooks.Flight = [&](int card, bool down, int fx, int fy, int tx, int ty) {
    ++flights;
    fly(card, down, fx, fy, tx, ty);
  };
  ctx.SetCfg(cfg::Game, "0000");
  ctx.SetCfg(cfg::DealNumber, "3");
  ASSERT_TRUE(SetupGame(ctx, play));
  ASSERT_TRUE(NewGame(ctx, play, true, true, 1, false));
  EXPECT_EQ(flights, 52 - PileCardCount(ctx.MazzoPiles[0]));
  // Every busy state that the flights opened is closed again.
  EXPECT_EQ(ctx.TfrmMain.BusyDepth, 0);
  EXPECT_EQ(ctx.CfgIs(cfg::Cards_Shadowed, "Y"), true) << "the flights gave the setting back";
  EXPECT_EQ(WindowMismatches(), 0);
}

// Puts the Ace of diamonds directly under pile 1's top card on pile 0. Dropping that card on a
// free cell uncovers the Ace, and autoplay must carry it to a foundation.
TEST_F(PlayTest, AutoplayAfterTheReleasePlaysUncoveredAces) {
  Start(kFreeCell);
  const int top = TopCard(ctx.FilaPiles[1]);
  Place(ctx.FilaPiles, 0, {Diamonds(1), top});
  ctx.TfrmMain.AutoPlayOn = 1;
  Drag(CentreOf(top), ReserveCentre(0));
  EXPECT_EQ(ctx.AppoggPiles[0], CardCodeText(top));
  int aces = 0;
  // A match at index 0 means the Ace is a foundation's first card.
  for (const std::string& d : ctx.DestPiles) aces += d.find(CardCodeText(Diamonds(1))) == 0;
  EXPECT_EQ(aces, 1);
  EXPECT_EQ(CardCount(), 52);

  // Not while a demo plays back.
  ctx.DemoMode = 1;
  const std::string before = ctx.FilaPiles[2];
  // The game is marked in progress so that only demo mode can hold autoplay back.
  ctx.TfrmMain.GameInProgress = 1;
  RunAutoPlayAfterMove(ctx);
  EXPECT_EQ(ctx.FilaPiles[2], before);
}

// In Elevens, a selection of two number cards that do not add up to eleven stays highlighted.
// Clicking each card again takes it out of the selection.
TEST_F(PlayTest, SelectionHighlightsAndClickingAgainDeselects) {
  Start(kElevens);
  ASSERT_NE(ctx.GameRules.SelectionFoundation(), 0);
  // Two cards that do not complete a selection: both of one number rank.
  int a = 0, b = 0;
  // Looks at tableau tops with ranks 1 to 10; empty piles give c <= 0. A card whose rank sums to
  // 11 with a is skipped. For example, with a = 3 a top 8 is passed over and a top 5 becomes b,
  // which ends the loop.
  for (int i = 0; i < ctx.GameRules.TableauCount() && !b; ++i) {
    const int c = TopCard(ctx.FilaPiles[static_cast<size_t>(i)]);
    if (c <= 0 || CardRank(c) > 10 || CardRank(c) == 0) continue;
    if (!a) {
      a = c;
    } else if (CardRank(a) + CardRank(c) != 11) {
      b = c;
    }
  }
  ASSERT_TRUE(a && b);
  Rect r;
  ASSERT_TRUE(FindCardRect(ctx, a, r));
  Click(CentreOf(a));
  EXPECT_EQ(SelectedCards(ctx), std::vector<int>{a});
  // A highlighted card no longer matches its plain face on the table picture.
  EXPECT_FALSE(ShowsFace(view.TableBmp(), a, r.Left, r.Top)) << "nothing was highlighted";
  EXPECT_EQ(WindowMismatches(), 0) << "window and table picture highlighted alike";
  // The highlighted card's rounded corners show the table, not its inversion.
  for (QPoint corner : {QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Top),
                        QPoint(r.Left, r.Bottom - 1), QPoint(r.Right - 1, r.Bottom - 1)}) {
    EXPECT_EQ(At(view.WindowCanvas(), corner.x(), corner.y()),
              At(view.BackgroundBmp(), corner.x(), corner.y()))
        << corner.x() << "," << corner.y();
  }
  // The first card of the selection is accepted without a beep.
  EXPECT_EQ(ui.beeps, 0);
  Click(CentreOf(b));
  EXPECT_EQ(SelectedCards(ctx), (std::vector<int>{a, b}));
  // Deselecting b first and then a must leave the selection empty and the face plain again.
  Click(CentreOf(b));
  Click(CentreOf(a));
  EXPECT_TRUE(SelectedCards(ctx).empty());
  EXPECT_EQ(WindowMismatches(), 0);
  EXPECT_TRUE(ShowsFace(view.TableBmp(), a, r.Left, r.Top)) << "the highlight is gone";
}

using code::GameKind;

// A kind no list names: a selection of it adds up to the target.
constexpr GameKind kUnnamedKind = static_cast<GameKind>(6);

// One JudgeSelection input. The target is stored in SelectionFoundation, the last card is the
// clicked one, and by default the cards are on top, taken from pile 0, with pile 1 clicked.
struct SelectionCase {
  GameKind kind;
  int target;
  std::vector<int> cards;
  SelectionVerdict verdict;
  bool top = true;
  int firstPile = 0, clickedPile = 1;
};

TEST(SelectionVerdictTest, EachKindJudgesItsSelections) {
  using V = SelectionVerdict;
  // Worked cases: Diamonds(10) + 13 is 36, which is Clubs(10), so four tens complete the Fifteens
  // case whose three tens were only accepted. In Eighteens, 5 + 6 + 7 with a Jack makes 18. In
  // Baroness, 6 + 3 + 4 adds up to 13 but is refused. For the unnamed kind, a partial sum of 9
  // against a target of 13 is accepted.
  const SelectionCase cases[] = {
      {GameKind::Elevens, 1, {Hearts(5), Spades(6)}, V::Complete},
      {GameKind::Elevens, 1, {Hearts(11)}, V::Accepted},
      {GameKind::Elevens, 1, {Hearts(11), Diamonds(12), Spades(13)}, V::Complete},
      {GameKind::Elevens, 1, {Hearts(5), Spades(11)}, V::Refused},
      {GameKind::Elevens, 1, {Hearts(11), Spades(11)}, V::Refused},
      {GameKind::Fifteens, 15, {Hearts(7), Spades(8)}, V::Complete},
      {GameKind::Fifteens, 15, {Hearts(10), Diamonds(10), Spades(10)}, V::Accepted},
      {GameKind::Fifteens,
       15,
       {Hearts(10), Diamonds(10), Spades(10), Diamonds(10) + 13},
       V::Complete},
      {GameKind::Fifteens, 15, {Hearts(10), Spades(11)}, V::Refused},
      {GameKind::Fifteens, 15, {Hearts(5), Spades(10)}, V::Refused},
      {GameKind::Fifteens, 10, {Hearts(3), Spades(7)}, V::Complete},
      {GameKind::Fifteens, 10, {Hearts(2), Spades(3), Diamonds(4)}, V::Refused},
      {GameKind::Eighteens, 1, {Hearts(1)}, V::Complete},
      {GameKind::Eighteens, 1, {Hearts(1), Spades(5)}, V::Refused},
      {GameKind::Eighteens, 1, {Hearts(11), Spades(5), Diamonds(6), Hearts(7)}, V::Complete},
      {GameKind::Eighteens, 1, {Hearts(11), Spades(12)}, V::Refused},
      {GameKind::Eighteens, 1, {Hearts(5), Diamonds(5)}, V::Refused},
      {GameKind::Nines, 1, {Hearts(4), Spades(5)}, V::Complete},
      {GameKind::Nines, 1, {Hearts(9)}, V::Complete},
      {GameKind::Nines, 1, {Hearts(10), Spades(11), Diamonds(12), Hearts(13)}, V::Complete},
      {GameKind::Nines, 1, {Hearts(9), Spades(10)}, V::Refused},
      {GameKind::MonteCarlo, 1, {Hearts(4), Spades(4)}, V::Complete, true, 0, 1},
      {GameKind::MonteCarlo, 1, {Hearts(4), Spades(4)}, V::Refused, true, 0, 7},
      {GameKind::MonteCarlo, 1, {Hearts(4), Spades(5)}, V::Refused, true, 0, 1},
      {GameKind::SimplePairs, 1, {Hearts(4), Spades(4)}, V::Refused, false},
      {GameKind::SimplePairs, 1, {Hearts(4), Spades(4)}, V::Complete},
      {GameKind::Baroness, 13, {Hearts(6), Spades(7)}, V::Complete},
      {GameKind::Baroness, 13, {Hearts(6), Spades(3), Diamonds(4)}, V::Refused},
      {kUnnamedKind, 13, {Spades(13)}, V::Complete},
      {kUnnamedKind, 13, {Spades(6), Hearts(3)}, V::Accepted},
  };
  for (const SelectionCase& c : cases) {
    // Each case gets a fresh context with only cards and piles set up, so no earlier case's
    // selection carries over.
    GameContext ctx;
    InitCardsAndPiles(ctx);
    ctx.GameRules.SetGameKind(c.kind);
    ctx.GameRules.SelectionFoundation() = static_cast<int16_t>(c.target);
    EXPECT_EQ(JudgeSelection(ctx, c.cards, c.cards.back(), c.top, c.firstPile, c.clickedPile),
              c.verdict)
        << "kind " << code::Number(c.kind) << ", " << c.cards.size() << " cards, first "
        << c.cards[0];
  }
}

// Piles 0 to 2 form a pyramid of rows 1, 2 and 3. A card at row r, position j lies under row r +
// 1's positions j and j + 1; for example, card 2 lies under cards 4 and 5, and card 3 under cards
// 5 and 6. "000" fills a cleared position so the later codes keep their places.
TEST(PyramidTest, ACardIsUncoveredWhenTheNextRowNoLongerHoldsItsTwoCoveringCards) {
  GameContext ctx;
  InitCardsAndPiles(ctx);
  ctx.GameRules.TableauCount() = 3;
  ctx.FilaPiles[0] = "001";
  ctx.FilaPiles[1] = "002003";
  ctx.FilaPiles[2] = "004005006";
  EXPECT_TRUE(IsCardUncovered(ctx, 5)) << "last row";
  EXPECT_FALSE(IsCardUncovered(ctx, 2));
  ctx.FilaPiles[2] = "000000006";
  EXPECT_TRUE(IsCardUncovered(ctx, 2)) << "both covering cards gone";
  EXPECT_FALSE(IsCardUncovered(ctx, 3)) << "one covering card left";
  ctx.FilaPiles[2] = "000000000";
  EXPECT_TRUE(IsCardUncovered(ctx, 3)) << "every later row cleared";
  // Card 9 is in none of the rows.
  EXPECT_FALSE(IsCardUncovered(ctx, 9)) << "not on the table";
}

}  // namespace
}  // namespace tw

namespace tw::testing {
namespace {

// A reserve whose every card is in reach (Flower Garden's bouquet): a card
// under others is taken on its own, the cards over it stay.
TEST_F(PlayTest, ABouquetCardUnderOthersIsTakenAlone) {
  // The game's pick rule is asserted first, so that a change to it fails here instead of in the
  // drag.
  Start(84);
  ASSERT_EQ(ctx.GameRules.SingleCardPick(), -11);
  // The Ace is listed first, so it lies at the bottom with the Nine and the Five over it.
  Place(ctx.AppoggPiles, 0, {Hearts(1), Spades(9), Hearts(5)});
  // The Ace lies under two cards: the third card from the top.
  const QPoint ace(CardLeftX(ctx, "Appogg1", 0, 2, false) + ctx.CardWidth / 2,
                   CardTopY(ctx, "Appogg1", 0, 2, false) + 4);
  Drag(ace, FoundationCentre(0));
  EXPECT_EQ(ctx.DestPiles[0], CardCodeText(Hearts(1)));
  // The two cards that lay over the Ace stay where they were, in their order.
  EXPECT_EQ(ctx.AppoggPiles[0], CardCodeText(Spades(9)) + CardCodeText(Hearts(5)));
  EXPECT_EQ(WindowMismatches(), 0);
}

}  // namespace
}  // namespace tw::testing
