// Flights that start where the card lies and leave nothing behind: autoplay,
// the fill of an empty tableau pile, the face-up turn's drop; the wait after
// a waste turnover; the poker squares panel and its flashing hands; the band
// of a covered card back; the stock and waste slots after stock clicks; a
// squared reserve whose edge thins as its cards are dragged off.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "engine/autoplay.h"
#include "engine/executor.h"
#include "engine/newgame.h"
#include "engine/pileops.h"
#include "tests/view/play_fixture.h"

namespace tw::testing {
namespace {

// The engine's flights as they were flown: the card shown (-1 a back), where
// the flight began, where it was sent and where its last frame stood; the
// one under way.
class FlightLog : public PlayView {
 public:
  using PlayView::PlayView;
  struct Flight {
    int card;
    QPoint from, to, landed;
  };
  std::vector<Flight> flights;
  Flight current{0, {}, {}, {}};
  void AnimateCardMove(int card, int fromX, int fromY, int toX, int toY) override {
    current = {card, QPoint(fromX, fromY), QPoint(toX, toY), {}};
    PlayView::AnimateCardMove(card, fromX, fromY, toX, toY);
    const Rect& r = Context().TfrmMain.DragRect;
    current.landed = QPoint(r.Left, r.Top);
    flights.push_back(current);
    current = {0, {}, {}, {}};
  }
};

class FlightTest : public PlayTest {
 protected:
  // Every new place the lifted picture is shown at from now on (only while
  // that card is the moving one, when given).
  void RecordFrames(int card = 0) {
    QPoint last(ctx.TfrmMain.DragRect.Left, ctx.TfrmMain.DragRect.Top);
    duringPresent = [this, last, card]() mutable {
      const QPoint now(ctx.TfrmMain.DragRect.Left, ctx.TfrmMain.DragRect.Top);
      if (now == last || (card != 0 && ctx.GameState.MovingCard() != card)) return;
      frames.push_back(now);
      last = now;
    };
  }
  // True when every frame lies on the way from one place to the other.
  bool FramesBetween(QPoint from, QPoint to) const {
    const QRect box = QRect(from, to).normalized().adjusted(-2, -2, 2, 2);
    return std::all_of(frames.begin(), frames.end(), [&](QPoint p) { return box.contains(p); });
  }
  std::vector<QPoint> frames;

  // The window shows the card's face at that place, all of it but for the
  // rounded corners.
  bool ShowsWholeFace(int card, QPoint at) {
    const gfx::Bitmap& face = view.Pictures().CardFaces[static_cast<size_t>((card - 1) % 52)];
    const QRect r(at, QSize(ctx.CardWidth, ctx.CardHeight));
    if (!view.WindowCanvas().Bounds().contains(r)) return false;
    for (int y = 3; y < r.height() - 3; ++y)
      for (int x = 3; x < r.width() - 3; ++x)
        if (At(view.WindowCanvas(), at.x() + x, at.y() + y) != At(face, x, y)) return false;
    return true;
  }
};

TEST_F(FlightTest, AutoplayFliesTheCardFromItsOwnPlaceAndLeavesNoCopy) {
  Start(kKlondike);
  Place(ctx.FilaPiles, 3, {Spades(9), Hearts(1)});
  Rect from;
  ASSERT_TRUE(FindCardRect(ctx, Hearts(1), from));
  const QPoint to(ctx.GetFoundationX(0), ctx.GetFoundationY(0));
  ctx.TfrmMain.AutoPlayOn = 1;
  RecordFrames(Hearts(1));
  EXPECT_TRUE(AutoPlay(ctx));
  EXPECT_EQ(TopCard(ctx.DestPiles[0]), Hearts(1));
  ASSERT_GT(frames.size(), 2u);
  EXPECT_TRUE(FramesBetween(QPoint(from.Left, from.Top), to))
      << "a frame at " << frames.front().x() << "," << frames.front().y();
  EXPECT_EQ(WindowMismatches(), 0) << "the old place shows the pile without the card";
}

TEST_F(FlightTest, TheFillOfAnEmptyPileFliesFromTheReserve) {
  Start(kCanfield);
  const int card = TopCard(ctx.AppoggPiles[0]);
  const QPoint from(ctx.GetReserveX(0), ctx.GetReserveY(0));
  const QPoint to(ctx.TableauX[1], CardTopY(ctx, "Fila2", 1, 0, false));
  ctx.MazzoPiles[0] += ctx.FilaPiles[1];
  ctx.FilaPiles[1].clear();
  view.RedrawWholeTable();
  RecordFrames();
  EXPECT_TRUE(AutoFillEmptyTableaus(ctx));
  EXPECT_EQ(ctx.FilaPiles[1], CardCodeText(card));
  EXPECT_GT(frames.size(), 2u) << "the card flew";
  EXPECT_TRUE(FramesBetween(from, to));
  EXPECT_EQ(WindowMismatches(), 0);
}

TEST_F(FlightTest, AFaceUpTurnDropsTheCardFromItsLiftedPlace) {
  ctx.SetCfg(cfg::Cards_Shadowed, "Y");
  ctx.SetCfg(cfg::Automatic_FaceUp, "N");
  Start(kKlondike);
  Place(ctx.FilaPiles, 2, {Spades(3), Spades(4)}, {Spades(3), Spades(4)});
  Rect r;
  ASSERT_TRUE(FindCardRect(ctx, Spades(4), r));
  RecordFrames();
  Click(QPoint(r.Left + ctx.CardWidth / 2, r.Top + 40));
  ASSERT_TRUE(IsFaceUp(ctx, Spades(4)));
  const int lift = ctx.TfrmMain.ShadowOffset - 2;
  const bool dropped = std::any_of(frames.begin(), frames.end(), [&](QPoint p) {
    return p.x() < r.Left && p.y() < r.Top && p.x() >= r.Left - lift && p.y() >= r.Top - lift;
  });
  EXPECT_TRUE(dropped) << "no frame above the card's place";
  EXPECT_TRUE(ShowsFace(view.WindowCanvas(), Spades(4), r.Left, r.Top));
  EXPECT_EQ(WindowMismatches(), 0);
}

TEST_F(FlightTest, TheRedealSoundStopsAfterAPauseOnTheTurnedWaste) {
  ctx.SetCfg(cfg::Redeal_Animation, "Y");
  Start(kKlondike);
  ctx.MazzoPiles[1] += ctx.MazzoPiles[0];
  ctx.MazzoPiles[0].clear();
  view.RedrawWholeTable();
  ctx.GameState.RedealMarkerShown() = 1;
  uint64_t lastFrame = 0, stopped = 0;
  duringPresent = [&] {
    if (stopped == 0) lastFrame = clock.ms;
  };
  fakes.sound.onStop = [&] { stopped = clock.ms; };
  ASSERT_TRUE(PlayToPile(ctx, 0, "Mazzo_Vis"));
  ASSERT_GT(stopped, 0u);
  // Waits end at the clock's next reading, a second later.
  EXPECT_GE(stopped - lastFrame, 100u) << "no wait between the last card and the sound's end";
}

// The stock's turns and deals, the tableau redeal, a King-to-Ace run leaving
// for its foundation and the closing of Monte Carlo's gaps: each card flies
// from where it was last seen to where the whole redraw then draws it, and
// no frame shows it also at the place it left or the one it goes to.
TEST_F(FlightTest, FlightsStartAndEndWhereTheCardIsDrawn) {
  struct Case {
    const char* what;
    int game;
    std::function<void()> setUp;
  };
  auto onStockTop = [this](std::vector<int> cards) {
    for (int card : cards) {
      for (StringList* l : {&ctx.MazzoPiles, &ctx.FilaPiles, &ctx.AppoggPiles})
        for (std::string& p : *l)
          for (size_t at = 0; at + 3 <= p.size(); at += 3)
            if (p.compare(at, 3, CardCodeText(card)) == 0) p.erase(at, 3);
      ctx.MazzoPiles[0] += CardCodeText(card);
      SetCardFace(ctx, card, "0");
    }
    view.RedrawWholeTable();
  };
  const Case cases[] = {
      {"Klondike turns a card onto its waste", kKlondikeOneCard,
       [this] { Click(StockCentre(0)); }},
      {"Klondike turns its waste back over and a card from it", kKlondikeOneCard,
       [this] {
         ctx.MazzoPiles[1] += ctx.MazzoPiles[0];
         ctx.MazzoPiles[0].clear();
         view.RedrawWholeTable();
       }},
      {"Spider deals a row onto its fans", kSpider, [] {}},
      {"Baroness deals a card onto every pile", kBaroness, [] {}},
      {"Decade deals into its row", kDecade,
       [this] {
         for (int k = 0; k < 11; ++k) Click(StockCentre(0));
       }},
      {"Agnes Bernauer deals to its reserves", kAgnesBernauer, [] {}},
      {"La Belle Lucie gathers and redeals its fans", kLaBelleLucie,
       [this] { ctx.MazzoPiles[0].clear(); }},
      {"Spider's deal completes a run, which leaves for its foundation", kSpider,
       [&] {
         std::vector<int> run;
         for (int rank = 13; rank >= 2; --rank) run.push_back(Spades(rank));
         Place(ctx.FilaPiles, 0, run);
         onStockTop({Spades(1)});
       }},
      {"Monte Carlo closes its gaps", kMonteCarlo,
       [this] {
         Place(ctx.FilaPiles, 1, {});
         Place(ctx.FilaPiles, 6, {});
       }},
  };
  FlightLog log(ctx, drawing);
  ports.View = &log;
  // The place of the top card of a stock slot, or of a card of a tableau
  // pile or a reserve, as the piles are now.
  auto placeOf = [this](int card) -> std::optional<QPoint> {
    for (int slot = 0; slot < 3; ++slot) {
      if (TopCard(ctx.MazzoPiles[static_cast<size_t>(slot)]) == card)
        return QPoint(ctx.GetStockX(slot), ctx.GetStockY(slot));
    }
    for (auto [piles, prefix] :
         {std::pair{&ctx.FilaPiles, "Fila"}, std::pair{&ctx.AppoggPiles, "Appogg"}}) {
      for (size_t i = 0; i < piles->size(); ++i) {
        const std::string& pile = (*piles)[i];
        for (int p = 0; p < PileCardCount(pile); ++p) {
          if (PileCardAt(pile, p) != card) continue;
          const std::string name = prefix + std::to_string(i + 1);
          const int k = PileCardCount(pile) - 1 - p;
          return QPoint(CardLeftX(ctx, name, static_cast<int>(i), k, false),
                        CardTopY(ctx, name, static_cast<int>(i), k, false));
        }
      }
    }
    return std::nullopt;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.game);
    c.setUp();
    std::map<int, QPoint> seen;
    for (int card = 1; card <= kCardCodes; ++card)
      if (auto at = placeOf(card)) seen[card] = *at;
    log.flights.clear();
    int doubled = 0;
    duringPresent = [&] {
      const FlightLog::Flight& f = log.current;
      const Rect& r = ctx.TfrmMain.DragRect;
      const QRect now(r.Left, r.Top, ctx.CardWidth, ctx.CardHeight);
      for (QPoint place : {f.from, f.to}) {
        if (f.card <= 0 || now.intersects(QRect(place, now.size()))) continue;
        doubled += ShowsWholeFace(f.card, place);
      }
    };
    Click(StockCentre(0));
    duringPresent = nullptr;
    ASSERT_FALSE(log.flights.empty()) << "nothing flew";
    EXPECT_EQ(doubled, 0) << "frames showed the flying card at another place too";
    int checked = 0;
    std::map<int, QPoint> landed;
    for (const FlightLog::Flight& f : log.flights) {
      if (f.card <= 0) continue;
      const std::map<int, QPoint>& before = landed.count(f.card) ? landed : seen;
      if (before.count(f.card)) {
        EXPECT_EQ(f.from, before.at(f.card)) << "card " << f.card << " flew from elsewhere";
        ++checked;
      }
      landed[f.card] = f.landed;
    }
    for (const auto& [card, last] : landed) {
      const std::optional<QPoint> at = placeOf(card);
      if (!at) continue;
      EXPECT_EQ(last, *at) << "card " << card << " lies elsewhere than it landed";
      ++checked;
    }
    EXPECT_GT(checked, 0);
    const QImage shown = view.WindowCanvas().Image().copy();
    view.RedrawWholeTable();
    EXPECT_TRUE(view.WindowCanvas().Image() == shown) << "the table is not as a whole redraw";
  }
}

// A player who clicks the stock faster than its cards fly: a click that
// arrives during a flight is kept and played once the flight has landed, so
// quick clicks leave the table as the same clicks made slowly. A click every
// n-th frame stands for the pace (every frame: all of them during the first
// flight).
TEST_F(FlightTest, QuickStockClicksTurnAsManyTimesAsSlowOnes) {
  struct Case {
    const char* what;
    int game;
    int everyFrame;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"Klondike", kKlondike, 1, [] {}},
      {"Klondike, one card a click", kKlondikeOneCard, 3, [] {}},
      {"Klondike, the waste turned over between the clicks", kKlondikeOneCard, 2,
       [this] {
         std::string& stock = ctx.MazzoPiles[0];
         ctx.MazzoPiles[1] = stock.substr(0, stock.size() - 6);
         stock.erase(0, stock.size() - 6);
         for (int k = 0; k < PileCardCount(ctx.MazzoPiles[1]); ++k)
           SetCardFace(ctx, PileCardAt(ctx.MazzoPiles[1], k), "1");
         view.RedrawWholeTable();
       }},
      {"Spider deals rows", kSpider, 4, [] {}},
      {"Golf", kGolf, 2, [] {}},
      {"Pyramid", kPyramid, 5, [] {}},
      {"Baroness", kBaroness, 1, [] {}},
      {"Decade", kDecade, 2, [] {}},
  };
  constexpr int kClicks = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.game);
    c.setUp();
    const Table start = Piles();
    for (int k = 0; k < kClicks; ++k) Click(StockCentre(0));
    const Table slow = Piles();
    ASSERT_NE(slow, start);

    Start(c.game);
    c.setUp();
    ASSERT_EQ(Piles(), start);
    int injected = 0, frame = 0;
    duringPresent = [&] {
      if (!InputBusy(ctx) || injected == kClicks - 1 || ++frame % c.everyFrame != 0) return;
      ++injected;
      Click(StockCentre(0));
    };
    Click(StockCentre(0));
    duringPresent = nullptr;
    EXPECT_EQ(injected, kClicks - 1) << "too few flights to click into";
    EXPECT_EQ(Piles(), slow);
    EXPECT_EQ(ctx.TfrmMain.KeptStockClicks, 0);
    const QImage shown = view.WindowCanvas().Image().copy();
    view.RedrawWholeTable();
    EXPECT_TRUE(view.WindowCanvas().Image() == shown) << "the table is not as a whole redraw";
  }
}

// Poker squares: the panel beside the grid, the hand a card completes named
// there while its five cards flash, the total after it.
TEST_F(FlightTest, PokerSquaresShowsItsPanelAndNamesTheHandMade) {
  view.Hooks().DrawGameKindExtras = [this](code::GameKind kind) { play.DrawGameKindExtras(kind); };
  Start(kPokerSquares);
  const GameStateRecord& s = ctx.GameState;
  ASSERT_GT(s.PokerPanelWidth(), 0) << "no panel drawn";
  const QRect panel(s.PokerPanelX(), s.PokerPanelY(), s.PokerPanelWidth(), 62);
  EXPECT_FALSE(QRect(ctx.TableauX[0], ctx.TableauY[0], 5 * ctx.CardWidth, 5 * ctx.CardHeight)
                   .intersects(panel))
      << "the panel covers the grid";
  // Dark pixels in the first text line of the panel.
  auto inkInLine1 = [&] {
    int ink = 0;
    for (int y = panel.top() + 5; y < panel.top() + 18; ++y)
      for (int x = panel.left() + 7; x < panel.right() - 10; ++x)
        ink += (At(view.WindowCanvas(), x, y) & 0xFF) < 100;
    return ink;
  };
  EXPECT_EQ(inkInLine1(), 0) << "no hand named before one is made";

  // Row 1 holds one pair once the waste's top card goes to its last cell:
  // the same rank in another suit and three cards of other, scattered ranks.
  const int last = TopCard(ctx.MazzoPiles[1]);
  std::vector<int> row = {last <= 26 ? last + 26 : last - 26};
  for (int rank : {2, 6, 9, 12}) {
    if (rank != CardRank(last) && row.size() < 4) {
      row.push_back(row.size() % 2 ? Clubs(rank) : Hearts(rank));
    }
  }
  for (int i = 0; i < 4; ++i) Place(ctx.FilaPiles, i, {row[static_cast<size_t>(i)]});
  ASSERT_EQ(TopCard(ctx.MazzoPiles[1]), last);

  const QPoint probe(ctx.TableauX[0] + 20, ctx.TableauY[0] + 20);
  const gfx::Colour face = At(view.TableBmp(), probe.x(), probe.y());
  bool flashed = false;
  duringPresent = [&] {
    flashed = flashed || At(view.WindowCanvas(), probe.x(), probe.y()) == (face ^ 0xFFFFFF);
  };
  const QPoint cell(ctx.TableauX[4] + ctx.CardWidth / 2, ctx.TableauY[4] + ctx.CardHeight / 2);
  Drag(StockCentre(1), cell);
  ASSERT_EQ(TopCard(ctx.FilaPiles[4]), last) << "the card was not placed";
  EXPECT_EQ(ctx.Cfg(cfg::Score), "2");
  EXPECT_TRUE(flashed) << "the hand's cards did not flash";
  EXPECT_GT(inkInLine1(), 0) << "the hand is not named";
  EXPECT_EQ(WindowMismatches(), 0) << "the flash ended";
}

// A covered back in a fan shows its pattern in the band that stays visible.
TEST_F(FlightTest, CoveredBacksShowMoreThanAWhiteMargin) {
  Start(kKlondike);
  ASSERT_GE(PileCardCount(ctx.FilaPiles[6]), 3);
  const int x = ctx.TableauX[6], y = CardTopY(ctx, "Fila7", 6, PileCardCount(ctx.FilaPiles[6]) - 1,
                                              false);
  const int band = ctx.GameState.FanStepDownDown();
  ASSERT_GT(band, 1);
  int coloured = 0;
  for (int dy = 1; dy < band; ++dy)
    for (int dx = 5; dx < ctx.CardWidth - 5; ++dx) {
      const gfx::Colour c = At(view.WindowCanvas(), x + dx, y + dy);
      coloured += c != gfx::kWhite;
    }
  EXPECT_GT(coloured, ctx.CardWidth / 2) << "only the white margin shows";
}

// After stock clicks the stock and waste look as a full redraw draws them:
// no card-coloured pixels left in their rounded corners.
TEST_F(FlightTest, StockClicksLeaveTheSlotsAsAFullRedrawDrawsThem) {
  for (int game : {kKlondike, kGolf}) {
    Start(game);
    for (int click = 0; click < 6 && !ctx.MazzoPiles[0].empty(); ++click) {
      Click(StockCentre(0));
      const QImage after = view.WindowCanvas().Image().copy();
      view.RedrawWholeTable();
      const QImage whole = view.WindowCanvas().Image();
      int wrong = 0;
      for (size_t slot : {0u, 1u}) {
        if (ctx.StockBaseX[slot] < kUnusedBelow) continue;
        const QRect r(ctx.StockBaseX[slot] - 16, ctx.StockBaseY[slot] - 16, ctx.CardWidth + 32,
                      ctx.CardHeight + 32);
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) {
            wrong += after.pixel(x, y) != whole.pixel(x, y);
          }
      }
      EXPECT_EQ(wrong, 0) << "game " << game << " click " << click;
    }
  }
}

// A squared reserve stands on an edge as thick as its card count. Its cards
// dragged off one by one onto a tableau pile (and one dropped nowhere and
// put back) leave the table as a full redraw draws it: no pixels of the
// thicker edge are left.
TEST_F(FlightTest, ReserveCardsDraggedOffLeaveThePileAsAFullRedrawDrawsIt) {
  struct Case {
    int game, reserveCards;
    bool inSuit;  // the tableau builds down in suit, else in alternate colours
  };
  for (const Case& c : {Case{kCanfield, 13, false}, Case{kAmericanToad, 20, true}}) {
    Start(c.game);
    ctx.TfrmMain.AutoPlayOn = 0;
    // Onto the King of spades: Queen, Jack, ... and round the corner (a
    // second deck's cards after the Ace).
    std::vector<int> run;  // the reserve's top card first
    for (int s = 1; s < c.reserveCards; ++s) {
      const int rank = (13 - s % 13) % 13 == 0 ? 13 : (13 - s % 13) % 13;
      const int card = c.inSuit || s % 2 == 0 ? Spades(rank) : Hearts(rank);
      run.push_back(card + (s >= 13 ? 52 : 0));
    }
    std::vector<int> reserve = {Diamonds(5)};
    reserve.insert(reserve.end(), run.rbegin(), run.rend());
    Place(ctx.AppoggPiles, 0, reserve);
    // No tableau pile left empty: the reserve would fill it.
    for (int i = 0; i < ctx.GameRules.TableauCount(); ++i)
      Place(ctx.FilaPiles, i, {i == 0 ? Spades(13) : Clubs(i)});
    ASSERT_EQ(PileCardCount(ctx.AppoggPiles[0]), c.reserveCards);
    for (int card : run) {
      const int n = PileCardCount(ctx.AppoggPiles[0]);
      const int d = StockEdgeDepth(n);
      Rect r;
      ASSERT_TRUE(FindCardRect(ctx, card, r)) << c.game << ": " << n << " cards";
      EXPECT_EQ(QPoint(r.Left, r.Top), QPoint(ctx.GetReserveX(0) - d, ctx.GetReserveY(0) - d))
          << c.game << ": " << n << " cards";
      const QPoint from = CentreOf(card);
      if (n == 7) {
        // Lifted, the stack is one pixel thinner; put back, it is as before.
        Drag(from, QPoint(1000, 700));
        ASSERT_EQ(PileCardCount(ctx.AppoggPiles[0]), n);
      }
      Drag(from, CentreOf(TopCard(ctx.FilaPiles[0])));
      ASSERT_EQ(TopCard(ctx.FilaPiles[0]), card) << c.game << ": " << n << " cards";
      const QImage after = view.TableBmp().Image().copy();
      EXPECT_EQ(WindowMismatches(), 0);
      view.RedrawWholeTable();
      const QImage& whole = view.TableBmp().Image();
      int wrong = 0;
      QRect box;
      for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
          if (after.pixel(x, y) != whole.pixel(x, y)) {
            ++wrong;
            box |= QRect(x, y, 1, 1);
          }
      EXPECT_EQ(wrong, 0) << c.game << ": " << n - 1 << " cards left, wrong at " << box.x() << ","
                          << box.y() << " " << box.width() << "x" << box.height();
    }
    EXPECT_EQ(PileCardCount(ctx.AppoggPiles[0]), 1);
  }
}

}  // namespace
}  // namespace tw::testing
