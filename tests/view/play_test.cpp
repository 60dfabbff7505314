// Play driven through the table's mouse handlers on dealt games of the
// generated games file: new games, drags that drop or go back, double-clicks,
// stock clicks, the discard games, peeks, input during flights, and the
// flight and drag-picture arithmetic.
#include <gtest/gtest.h>

#include "core/util.h"
#include "engine/newgame.h"
#include "table/view/drop.h"
#include "tests/view/play_fixture.h"

namespace tw {
namespace {

using testing::PlayTest;
using testing::kBlackHole;
using testing::kFreeCell;
using testing::kGolf;
using testing::kKlondike;

// The first tableau pile whose top card is not an Ace (FreeCell's empty
// foundations refuse it).
int PileWithoutAceOnTop(const GameContext& ctx) {
  // Skips empty piles (top <= 0) and returns -1 when every top is an Ace.
  for (int i = 0; i < ctx.GameRules.TableauCount(); ++i) {
    const int top = TopCard(ctx.FilaPiles[static_cast<size_t>(i)]);
    if (top > 0 && CardRank(top) != 1) return i;
  }
  return -1;
}

TEST_F(PlayTest, NewGameDealsDrawsTheTableAndStartsTheClock) {
  Start(kFreeCell);
  EXPECT_EQ(CardCount(), 52);
  EXPECT_TRUE(ctx.TfrmMain.GameInProgress);
  EXPECT_TRUE(ctx.TfrmMain.ClockRunning);
  EXPECT_EQ(ctx.GameState.MovesMade(), 0);
  // The caption carries the user name set in SetUp and the deal number that Start passed in.
  EXPECT_NE(fakes.window.caption.find("[Tester]"), std::string::npos);
  EXPECT_NE(fakes.window.caption.find("  [1]"), std::string::npos);
  // Every tableau top is on the window where hit testing finds it.
  for (int i = 0; i < 8; ++i) {
    const int top = TopCard(ctx.FilaPiles[static_cast<size_t>(i)]);
    Rect r;
    ASSERT_TRUE(FindCardRect(ctx, top, r));
    EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, r.Left, r.Top)) << "pile " << i;
  }
  // A second new game of the same deal number deals the same table.
  const Table first = Piles();
  // The same deal number has to reproduce every pile exactly.
  ctx.SetCfg(cfg::DealNumber, "1");
  ASSERT_TRUE(NewGame(ctx, play, true, false, 1, false));
  EXPECT_EQ(Piles(), first);
}

TEST_F(PlayTest, DraggedCardDropsOnAFreeCell) {
  Start(kFreeCell);
  const int top = TopCard(ctx.FilaPiles[0]);
  const size_t before = ctx.FilaPiles[0].size();
  Drag(CentreOf(top), ReserveCentre(0));
  EXPECT_EQ(ctx.AppoggPiles[0], CardCodeText(top));
  // The pile loses exactly one three-character card code.
  EXPECT_EQ(ctx.FilaPiles[0].size(), before - 3);
  EXPECT_EQ(CardCount(), 52);
  EXPECT_EQ(ctx.GameState.MovingCard(), 0);
  // The card must appear on both the table picture and the window at the free cell's corner.
  EXPECT_TRUE(ShowsFace(view.TableBmp(), top, ctx.GetReserveX(0), ctx.GetReserveY(0)));
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, ctx.GetReserveX(0), ctx.GetReserveY(0)));
  EXPECT_EQ(WindowMismatches(), 0);
  // The card under it is the pile's top now, and shows.
  const int uncovered = TopCard(ctx.FilaPiles[0]);
  Rect r;
  ASSERT_TRUE(FindCardRect(ctx, uncovered, r));
  EXPECT_TRUE(ShowsFace(view.TableBmp(), uncovered, r.Left, r.Top));
}

TEST_F(PlayTest, RefusedDropAndPressWithoutMoveLeaveTheTableAsItWas) {
  Start(kFreeCell);
  const int pile = PileWithoutAceOnTop(ctx);
  ASSERT_GE(pile, 0);
  const int top = TopCard(ctx.FilaPiles[static_cast<size_t>(pile)]);
  const Table before = Piles();
  Rect r;
  ASSERT_TRUE(FindCardRect(ctx, top, r));

  Drag(CentreOf(top), FoundationCentre(0));  // an empty foundation takes only an Ace
  EXPECT_EQ(Piles(), before);
  EXPECT_EQ(ctx.GameState.MovingCard(), 0);
  EXPECT_TRUE(ShowsFace(view.TableBmp(), top, r.Left, r.Top));
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, r.Left, r.Top));
  // No undo record is written for the refused drop.
  EXPECT_EQ(ctx.UndoMazzo.size(), 0u) << "a refused drop is no move";

  // A press and release without moving must neither lift nor move the card.
  Click(CentreOf(top));
  EXPECT_EQ(Piles(), before);
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, r.Left, r.Top));
  EXPECT_EQ(WindowMismatches(), 0);
}

TEST_F(PlayTest, DoubleClickSendsATopAceToAFoundationOnce) {
  Start(kFreeCell);
  // Bring the Ace of hearts to the top of pile 1 by swapping two codes.
  std::string* holder = nullptr;
  // A match counts only at a multiple of three, where a card code begins; when several piles
  // match, the last one is kept.
  for (std::string& p : ctx.FilaPiles) {
    if (p.find("001") != std::string::npos && p.find("001") % 3 == 0) holder = &p;
  }
  ASSERT_NE(holder, nullptr);
  std::string& first = ctx.FilaPiles[0];
  const std::string topCode = first.substr(first.size() - 3);
  // Swaps two codes: the Ace's slot takes pile 0's top code, and pile 0's top becomes the Ace.
  // Face-up states are left as they were.
  holder->replace(holder->find("001"), 3, topCode);
  first.replace(first.size() - 3, 3, "001");
  view.RedrawWholeTable();
  const Table before = Piles();

  // The sequence is press, release, double-click, release; the trailing release must not move the
  // card a second time.
  DoubleClick(CentreOf(1));
  int onFoundations = 0;
  for (const std::string& d : ctx.DestPiles) onFoundations += PileCardCount(d);
  EXPECT_EQ(onFoundations, 1);
  EXPECT_EQ(ctx.FilaPiles[0], before.fila[0].substr(0, before.fila[0].size() - 3));
  EXPECT_EQ(ctx.AppoggPiles, before.appogg) << "the press after the double-click did nothing";
  // The double-click flag is cleared once the sequence ends.
  EXPECT_EQ(ctx.TfrmMain.DoubleClicked, 0);
  EXPECT_EQ(CardCount(), 52);

  // A double-click on a covered card does nothing.
  const Table now = Piles();
  // The point lies 10 and 5 pixels inside pile 1's first card, which other cards cover.
  DoubleClick(QPoint(ctx.TableauX[1] + 10, ctx.TableauY[1] + 5));
  EXPECT_EQ(Piles(), now);
}

TEST_F(PlayTest, StockClicksTurnCardsAndADoubleClickCountsTwice) {
  Start(kKlondike);
  // Rules with zero cards per turn still count as one.
  const int perTurn = std::max<int>(1, ctx.GameRules.CardsPerStockTurn());
  const int stock = PileCardCount(ctx.MazzoPiles[0]);
  // At least three turns must remain, for the click and the two turns of the double-click.
  ASSERT_GT(stock, 3 * perTurn);
  Click(StockCentre(0));
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]), stock - perTurn);
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[1]), perTurn);
  const int waste = TopCard(ctx.MazzoPiles[1]);
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), waste, ctx.GetStockX(1), ctx.GetStockY(1)));

  // The double-click turns the stock twice more; with 3 per turn and 24 cards, the stock falls 24
  // → 21 after the click and 21 → 15 after the double-click.
  DoubleClick(StockCentre(0));
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[0]), stock - 3 * perTurn);
  EXPECT_EQ(CardCount(), 52);
}

// Golf and Black Hole play a card at the press.
TEST_F(PlayTest, DiscardPlayedOnThePressIsNotDraggedAgainByTheRelease) {
  // Tries up to 30 deals of each game until a press on some tableau top plays it to the discard
  // pile in stock slot 2.
  for (const auto& [game, kind] :
       {std::pair{kGolf, code::GameKind::Golf}, std::pair{kBlackHole, code::GameKind::BlackHole}}) {
    bool played = false;
    for (int deal = 1; deal <= 30 && !played; ++deal) {
      Start(game, std::to_string(deal).c_str());
      ASSERT_EQ(ctx.GameRules.GameKind(), kind);
      const int piles = ctx.GameRules.TableauCount();
      for (int i = 0; i < piles && !played; ++i) {
        const int top = TopCard(ctx.FilaPiles[static_cast<size_t>(i)]);
        if (top <= 0) continue;
        const int discards = PileCardCount(ctx.MazzoPiles[2]);
        Press(CentreOf(top));
        // An unchanged discard count means the press was refused; the release ends that try and
        // the next pile is pressed.
        if (PileCardCount(ctx.MazzoPiles[2]) == discards) {
          EXPECT_EQ(ctx.GameState.MovingCard(), 0) << "a refused discard lifts nothing";
          Release();
          continue;
        }
        played = true;
        EXPECT_EQ(TopCard(ctx.MazzoPiles[2]), top);
        EXPECT_EQ(ctx.GameState.MovingCard(), 0);
        const Table afterPress = Piles();
        // The pointer wanders over another pile before the release.
        const int other = TopCard(ctx.FilaPiles[static_cast<size_t>((i + 1) % piles)]);
        if (other > 0) {
          const QPoint to = CentreOf(other);
          TableMouseMove(ctx, play, to.x(), to.y());
        }
        Release();
        // The release after the move must not drop the played card again.
        EXPECT_EQ(Piles(), afterPress) << "game " << game;
        EXPECT_EQ(WindowMismatches(), 0) << "no picture of the played card is left behind";
        EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, ctx.GetStockX(2), ctx.GetStockY(2)));
      }
    }
    EXPECT_TRUE(played) << "no deal of game " << game << " offered a discard play";
  }
}

class BusyWindow : public testing::FakeWindow {
 public:
  // Records each SetBusyFilter call in order, so the test can read the last state.
  std::vector<bool> busy;
  void SetBusyFilter(bool on) override { busy.push_back(on); }
};

// While the dropped card flies, each repaint injects a click, a drag and a double-click on another
// card; none of them may move anything.
TEST_F(PlayTest, InputArrivingDuringAFlightNeverReachesTheEngine) {
  BusyWindow window;
  ports.Window = &window;
  Start(kFreeCell);
  const int top = TopCard(ctx.FilaPiles[0]);
  const int other = TopCard(ctx.FilaPiles[1]);
  const QPoint otherAt = CentreOf(other);
  int reentered = 0;
  duringPresent = [&] {
    // Input is injected only while InputBusy reports busy, and at most four times (reentered 0 to
    // 3).
    if (!InputBusy(ctx) || reentered > 3) return;
    ++reentered;
    // A click, a double-click and a drag on another card while cards fly.
    Press(otherAt);
    TableMouseMove(ctx, play, otherAt.x() + 40, otherAt.y() + 40);
    Release();
    TableDoubleClick(ctx, play, MouseButton::Left, 0, otherAt.x(), otherAt.y());
    Release();
  };
  Drag(CentreOf(top), ReserveCentre(0));
  duringPresent = nullptr;
  EXPECT_GT(reentered, 0) << "the drop flew no card";
  EXPECT_EQ(ctx.AppoggPiles[0], CardCodeText(top));
  EXPECT_EQ(TopCard(ctx.FilaPiles[1]), other);
  EXPECT_EQ(CardCount(), 52);
  // The injected input must not have added a second move's undo record.
  EXPECT_EQ(ctx.UndoMazzo.size(), static_cast<size_t>(kStockSlots)) << "exactly one move";
  ASSERT_FALSE(window.busy.empty());
  // The last busy-filter call switched the filter off.
  EXPECT_FALSE(window.busy.back()) << "input is let through again";
  EXPECT_EQ(ctx.TfrmMain.BusyDepth, 0);
}

TEST_F(PlayTest, RightButtonShowsACoveredCardUntilTheRelease) {
  Start(kFreeCell);
  // Position 0 is the pile's bottom card, which others cover.
  const int covered = PileCardAt(ctx.FilaPiles[0], 0);
  const int cw = ctx.CardWidth, ch = ctx.CardHeight;
  const int left = ctx.TableauX[0], top = ctx.TableauY[0];
  const QPoint centre(left + cw / 2, top + ch / 2);
  // A precondition: before the peek, the window shows some other card at this centre.
  ASSERT_NE(At(view.WindowCanvas(), centre.x(), centre.y()),
            At(view.Pictures().CardFaces[static_cast<size_t>(covered - 1)], cw / 2, ch / 2))
      << "the covered card's centre must not show before the peek";
  const Table before = Piles();
  // The right press lands 4 pixels below the pile's top edge, on the bottom card's uncovered
  // strip.
  Press(QPoint(left + cw / 2, top + 4), MouseButton::Right);
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), covered, left, top));
  EXPECT_EQ(ui.beeps, 0);
  Release();
  EXPECT_EQ(At(view.WindowCanvas(), centre.x(), centre.y()),
            At(view.TableBmp(), centre.x(), centre.y()));
  EXPECT_EQ(ctx.TfrmMain.PeekShown, 0);
  EXPECT_EQ(Piles(), before);

  // Nothing to show: a beep.
  Press(QPoint(2, 715), MouseButton::Right);
  Release();
  EXPECT_EQ(ui.beeps, 1);
}

// A card peeked at the window's corner (0, 0) is still a peek: no beep, and
// the release ends it.
TEST_F(PlayTest, APeekAtTheTopEdgeIsNoRefusal) {
  Start(kFreeCell);
  // Moving pile 0 to x = 0 and scrolling by its top puts the pile's first card at the window
  // corner (0, 0).
  ctx.TableauX[0] = 0;
  view.RedrawWholeTable();
  ctx.GameState.ScrollOffsetY() = ctx.TableauY[0];
  view.RefreshScreen();
  const int covered = PileCardAt(ctx.FilaPiles[0], 0);
  Press(QPoint(ctx.TableauX[0] + ctx.CardWidth / 2, 4), MouseButton::Right);
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), covered, ctx.TableauX[0], 0));
  EXPECT_EQ(ui.beeps, 0);
  Release();
  const int x = ctx.TableauX[0] + ctx.CardWidth / 2, y = ctx.CardHeight / 2;
  EXPECT_EQ(At(view.WindowCanvas(), x, y), At(view.TableBmp(), x, y)) << "the peek ended";
}

TEST_F(PlayTest, PressesOutsidePlayDoNothingOrBeep) {
  Start(kFreeCell);
  const Table before = Piles();
  const QPoint at = CentreOf(TopCard(ctx.FilaPiles[0]));
  // In demo mode a press beeps and lifts nothing; the game not being in progress blocks the press
  // just the same.
  ctx.DemoMode = 1;
  Press(at);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(ctx.GameState.MovingCard(), 0);
  ctx.DemoMode = 0;
  ctx.TfrmMain.GameInProgress = 0;
  Press(at);
  EXPECT_EQ(ctx.GameState.MovingCard(), 0);
  Release();
  EXPECT_EQ(Piles(), before);
}

TEST_F(PlayTest, ShadowedPickLiftsTheCardSevenPixels) {
  ctx.SetCfg(cfg::Cards_Shadowed, "Y");
  Start(kFreeCell);
  // The shadow offset is 9, yet the lift is 7 pixels.
  ASSERT_EQ(ctx.TfrmMain.ShadowOffset, 9);
  const int top = TopCard(ctx.FilaPiles[0]);
  Rect r;
  ASSERT_TRUE(FindCardRect(ctx, top, r));
  const QPoint at = CentreOf(top);
  const Table before = Piles();
  Press(at);
  // For a card at r.Left = 100, the drag rectangle starts at 93. The grab offset grows by the same
  // 7, so with at.x = 135 DragOffsetX is 42 and the pointer keeps its place on the lifted card.
  EXPECT_EQ(ctx.TfrmMain.DragRect.Left, r.Left - 7);
  EXPECT_EQ(ctx.TfrmMain.DragRect.Top, r.Top - 7);
  EXPECT_EQ(ctx.TfrmMain.DragOffsetX, at.x() - r.Left + 7);
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, r.Left - 7, r.Top - 7));
  // The drag picture is the card's face.
  EXPECT_TRUE(ShowsFace(view.Pictures().DragBmp, top, 0, 0));
  Release();
  EXPECT_EQ(Piles(), before);
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), top, r.Left, r.Top));
  EXPECT_EQ(WindowMismatches(), 0) << "the shadow is gone";
}

TEST_F(PlayTest, SmallScreensUseThePredefinedCardsAndGiveThemBack) {
  // Only the screen width drops to 640; SetupGame reads it through the LayoutSource hook.
  layout.ScreenWidth = 640;
  ctx.SetCfg(cfg::Game, "0016");
  ctx.SetCfg(cfg::Game_name, GameNameFromNumber(ctx, kBlackHole));
  ASSERT_TRUE(SetupGame(ctx, play));
  ASSERT_EQ(ctx.GameRules.PredefinedCardsAt640(), 1);
  EXPECT_EQ(ctx.Cfg(cfg::Card_Size), "M");
  EXPECT_EQ(ctx.Cfg(cfg::Card), "003");
  EXPECT_EQ(ctx.Cfg(cfg::Back_Card), "006");
  // The player's own card "001" is kept in SavedCard while the predefined set is in force.
  EXPECT_EQ(ctx.Cfg(cfg::SavedCard), "001");
  EXPECT_EQ(ctx.CardWidth, 59);
  EXPECT_EQ(ui.messages.size(), 1u);
  // The player's own look can't be chosen while the predefined one is in force.
  EXPECT_EQ(fakes.window.customize, std::vector<bool>{false});

  // At the full width the player's look comes back, SavedCard is cleared, and customizing is
  // allowed again.
  layout.ScreenWidth = 1280;
  ASSERT_TRUE(SetupGame(ctx, play));
  EXPECT_EQ(ctx.Cfg(cfg::Card_Size), "B");
  EXPECT_EQ(ctx.Cfg(cfg::Card), "001");
  EXPECT_EQ(ctx.Cfg(cfg::Back_Card), "011");
  EXPECT_EQ(ctx.Cfg(cfg::SavedCard), "");
  EXPECT_EQ(ctx.CardWidth, 71);
  EXPECT_EQ(fakes.window.customize, std::vector<bool>({false, true}));
}

TEST_F(PlayTest, QuitQuestionAndClock) {
  Start(kFreeCell);
  ui.answer = false;
  // With the player answering no, the quit is refused after one question.
  EXPECT_EQ(ConfirmQuitGame(ctx, ""), 0);
  EXPECT_EQ(ui.questions.size(), 1u);
  ctx.SetCfg(cfg::ConfirmQuitGame, "N");
  EXPECT_EQ(ConfirmQuitGame(ctx, ""), 1);
  ctx.SetCfg(cfg::ConfirmQuitGame, "Y");
  ctx.TfrmMain.WinAnimationRunning = 1;
  // While the win animation runs the quit is refused; the question count checked below shows that
  // no question was asked.
  EXPECT_EQ(ConfirmQuitGame(ctx, ""), 0);
  ctx.TfrmMain.WinAnimationRunning = 0;
  ctx.TfrmMain.GameWon = 1;
  EXPECT_EQ(ConfirmQuitGame(ctx, "Restart?"), 1);
  EXPECT_EQ(ui.questions.size(), 1u) << "a won deal is left without asking";

  // With step 0 the clock changes only when ms is advanced by hand.
  clock.step = 0;
  ctx.TfrmMain.ClockRunning = 0;
  StartClock(ctx);
  clock.ms += 3900 * 1000;
  EXPECT_EQ(ElapsedSinceStart(ctx), 3900);
  // 3900 seconds are 1 hour, 5 minutes and 0 seconds.
  EXPECT_EQ(ClockLabelText(ctx), "1:05:00");
  // A day later the count goes on.
  clock.ms += 86400 * 1000;
  EXPECT_EQ(ElapsedSinceStart(ctx), 3900 + 86400);
  ResetClock(ctx);
  EXPECT_EQ(ElapsedSinceStart(ctx), 0);
}

TEST_F(PlayTest, WonAnimationStopsWhenTheFilterClearsItsFlag) {
  Start(kFreeCell);
  ctx.SetCfg(cfg::Winning_Animation, "N");
  const int before = presents;
  // With the winning animation off, nothing is presented.
  play.PlayWinAnimation(1);
  EXPECT_EQ(presents, before);

  ctx.SetCfg(cfg::Winning_Animation, "Y");
  random.answers = std::vector<int32_t>(200, 51);  // the King of spades
  int pumps = 0;
  // The 30th message pump clears the running flag, so each mode must stop well under 40 presents.
  ui.onProcessMessages = [&] {
    if (++pumps == 30) ctx.TfrmMain.WinAnimationRunning = 0;
  };
  for (int mode : {1, 2}) {
    pumps = 0;
    // The random answers restart for each mode, so both modes see the same sequence.
    random.next = 0;
    const int start = presents;
    play.PlayWinAnimation(mode);
    EXPECT_EQ(ctx.TfrmMain.WinAnimationRunning, 0);
    EXPECT_GT(presents, start);
    EXPECT_LT(presents - start, 40) << "mode " << mode;
  }
  ui.onProcessMessages = nullptr;
}

TEST(FlightPathTest, StepsFollowTheDistance) {
  // For 500 pixels the slow path takes ten steps from 48 to 480 and stops short of the
  // destination.
  std::vector<QPoint> path = FlightPath(0, 0, 500, 0, false);
  ASSERT_EQ(path.size(), 10u);
  EXPECT_EQ(path[0], QPoint(48, 0));
  EXPECT_EQ(path[9], QPoint(480, 0));
  EXPECT_EQ(FlightStep(500, true), 14);
  EXPECT_EQ(FlightPath(0, 0, 500, 0, true).front(), QPoint(14, 0));
  // There is no path for a zero distance, for 2 pixels, or for 14 pixels at the fast step of 14.
  EXPECT_TRUE(FlightPath(30, 40, 30, 40, false).empty());
  EXPECT_TRUE(FlightPath(0, 0, 2, 0, false).empty());
  EXPECT_TRUE(FlightPath(0, 0, 14, 0, true).empty());
  // The minor axis moves by the major axis' share, backwards too.
  path = FlightPath(100, 500, 0, 0, false);
  ASSERT_FALSE(path.empty());
  // The major axis is y (500 pixels), which moves 48 on the first step. x moves by 48/500 of 100,
  // about 9.6, from 100 to 90.
  EXPECT_EQ(path[0], QPoint(90, 452));
  for (const QPoint& p : path) {
    EXPECT_GE(p.x(), 0);
    EXPECT_LE(p.x(), 100);
  }
}

TEST(FlightPathTest, UncoveredStripsCoverTheOldPlace) {
  // The old place is 71 by 96 pixels, with Right and Bottom one past the card.
  const Rect old{100, 100, 171, 196};
  QRect a, b;
  // For a move to (110, 120), the top strip is 21 rows high and the left strip 11 columns wide,
  // both starting at the old corner.
  UncoveredStrips(old, 110, 120, 71, 96, a, b);  // down and right
  EXPECT_EQ(a, QRect(100, 100, 73, 21));
  EXPECT_EQ(b, QRect(100, 100, 11, 97));
  // For a move up and left to (90, 80), the strips start at 80 + 96 = 176 for the bottom and at 90
  // + 71 = 161 for the right.
  UncoveredStrips(old, 90, 80, 71, 96, a, b);  // up and left
  EXPECT_EQ(a, QRect(100, 176, 73, 21));
  EXPECT_EQ(b, QRect(161, 100, 13, 97));
}

}  // namespace
}  // namespace tw
