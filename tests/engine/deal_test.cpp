/*
 * Tests the deal that DealCards makes from the rules in ctx.GameRules and the deal-number setting.
 * The fixture writes Klondike, FreeCell and Spider layouts into the rules, and DealNumber resets
 * cards and piles before each deal. Each test then reads piles, card faces, foundation bases and
 * the score. Most tests end with ExpectEachCardOnce, so whatever a rule moves, no card is lost,
 * doubled or left as a hole. The last tests call single steps such as ReplaceKingsFromStock or
 * DealRankOncePiles on piles laid out by hand.
 */
#include "engine/deal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/deck.h"
#include "tests/engine/engine_fixture.h"

namespace tw {
namespace {

using testing::EngineTest;
using testing::Pile;
using testing::H;
using testing::D;
using testing::C;
using testing::S;


// Setups only write fields and never reset them, so tests that switch layouts call r.Clear()
// first; otherwise FreeCell's reserves would leak into a later Spider deal.
class Deal : public EngineTest {
 public:
  // A reference, so every write through r changes the rules that DealCards reads.
  GameRulesRecord& r = ctx.GameRules;

  // Gives n foundations the same start card and base, each building up in suit to 13 cards; the
  // base defaults to an Ace start. Indices at or beyond n keep whatever an earlier call wrote.
  void Foundations(int n, code::StartCard start,
                   code::StartCode base = code::RankStart(code::kAceRank)) {
    r.FoundationCount() = static_cast<int16_t>(n);
    r.FoundationMaxCards() = 13;
    for (int i = 0; i < n; ++i) {
      r.SetFoundationStartCard(i, start);
      r.SetFoundationBase(i, base);
      r.SetFoundationDirection(i, code::Direction::Up);
      r.SetFoundationRule(i, code::BuildRule::SameSuit);
    }
  }
  // Seven piles of 1 to 7 cards with only the last face up: 1+2+...+7 = 28, and 28 + 24 stock =
  // 52.
  void Klondike() {
    r.CardCount() = 52;
    Foundations(4, code::StartCard::None);
    r.TableauCount() = 7;
    for (int i = 0; i < 7; ++i) {
      r.TableauCards(i) = static_cast<int16_t>(i + 1);
      r.SetTableauFaceMode(i, code::LastFaceUp(1));
      r.SetTableauStart(i, code::RankStart(13));
      r.SetTableauRule(i, code::BuildRule::AlternateColours);
    }
    r.StockCards() = 24;
    r.StockFaceDown() = 1;
  }
  // 4 × 7 + 4 × 6 = 52 cards, all on the tableau with no stock; LastFaceUp(7) is at least every
  // pile's size, so every card lies face up.
  void FreeCell() {
    r.CardCount() = 52;
    Foundations(4, code::StartCard::None);
    r.TableauCount() = 8;
    r.ReserveCount() = 4;
    for (int i = 0; i < 8; ++i) {
      r.TableauCards(i) = static_cast<int16_t>(i < 4 ? 7 : 6);
      r.SetTableauFaceMode(i, code::LastFaceUp(7));
    }
  }
  // Two decks: 4 × 6 + 6 × 5 = 54 tableau cards plus 50 in the stock = 104.
  void Spider() {
    r.CardCount() = 104;
    Foundations(8, code::StartCard::None);
    r.TableauCount() = 10;
    for (int i = 0; i < 10; ++i) {
      r.TableauCards(i) = static_cast<int16_t>(i < 4 ? 6 : 5);
      r.SetTableauFaceMode(i, code::LastFaceUp(1));
    }
    r.StockCards() = 50;
    r.StockFaceDown() = 1;
  }
  // A fresh table, then the deal of that number.
  bool DealNumber(const std::string& number) {
    // The reset lets a test deal several numbers in a row and still find each card exactly once.
    InitCardsAndPiles(ctx);
    ctx.SetCfg(cfg::DealNumber, number);
    return DealCards(ctx);
  }
  // Reads only the deck order that the number yields for the current card count, without dealing;
  // tests use it to search for a number whose order starts with a wanted card.
  std::string FirstOrderCard(const std::string& number) {
    StringList order;
    DeckOrderFor(number, r.CardCount(), order);
    return order.front();
  }
  // One letter per card, from index 0 up: U for face up, D for face down.
  std::string Faces(const std::string& pile) {
    std::string f;
    for (int k = 0; k < PileCardCount(pile); ++k)
      f += IsFaceUp(ctx, PileCardAt(pile, k)) ? 'U' : 'D';
    return f;
  }
};

// The numbers include 0 and values wider than 32 bits; each must deal under all three layouts.
TEST_F(Deal, KlondikeFreeCellAndSpiderDealEveryCardOnce) {
  for (auto setup : {&Deal::Klondike, &Deal::FreeCell, &Deal::Spider}) {
    r.Clear();
    (this->*setup)();
    for (const char* number : {"1", "0", "123456789", "9999999999999", "4000000000007"}) {
      ASSERT_TRUE(DealNumber(number));
      ExpectEachCardOnce(r.CardCount());
    }
  }
}

TEST_F(Deal, KlondikeFacesAndTheFirstPile) {
  Klondike();
  ASSERT_TRUE(DealNumber("1"));
  // Deal 1 begins 040 004 043 ...: the stock takes the first 24 cards.
  EXPECT_EQ(ctx.MazzoPiles[0].substr(0, 9), "040004043");
  // With StockFaceDown set, all 24 stock cards lie face down, and tableau pile i shows i face-down
  // cards under one face-up card.
  EXPECT_EQ(Faces(ctx.MazzoPiles[0]), std::string(24, 'D'));
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Faces(ctx.FilaPiles[static_cast<size_t>(i)]),
              std::string(static_cast<size_t>(i), 'D') + "U");
  }
  // No card is on a foundation yet, so the score is -52 + 5 × 0.
  EXPECT_EQ(ctx.Cfg(cfg::Score), "-52");
  // The same number deals the same table.
  const StringList fila = ctx.FilaPiles;
  ASSERT_TRUE(DealNumber("1"));
  EXPECT_EQ(ctx.FilaPiles, fila);
}

// Six piles of five, one per face mode: 6 × 5 = 30, plus 22 stock = 52. StockFaceDown 0 leaves the
// stock face up.
TEST_F(Deal, FaceModes) {
  r.CardCount() = 52;
  r.TableauCount() = 6;
  using enum code::FaceMode;
  const code::FaceMode modes[] = {AllDown,          code::LastFaceUp(9),
                                  AlternateUpFirst, AlternateDownFirst,
                                  BottomUpOnly,     code::LastFaceUp(2)};
  for (int i = 0; i < 6; ++i) {
    r.TableauCards(i) = 5;
    r.SetTableauFaceMode(i, modes[i]);
  }
  r.StockCards() = 22;
  r.StockFaceDown() = 0;
  ASSERT_TRUE(DealNumber("77"));
  EXPECT_EQ(Faces(ctx.FilaPiles[0]), "DDDDD");
  // LastFaceUp(9) on a five-card pile turns all five up, so a count above the pile size covers the
  // whole pile.
  EXPECT_EQ(Faces(ctx.FilaPiles[1]), "UUUUU");
  EXPECT_EQ(Faces(ctx.FilaPiles[2]), "UDUDU");
  EXPECT_EQ(Faces(ctx.FilaPiles[3]), "DUDUD");
  EXPECT_EQ(Faces(ctx.FilaPiles[4]), "UDDDD");
  EXPECT_EQ(Faces(ctx.FilaPiles[5]), "DDDUU");
  EXPECT_EQ(Faces(ctx.MazzoPiles[0]), std::string(22, 'U'));
  ExpectEachCardOnce(52);
}

// 30 stock + 3 waste + 2 discards + 13 + 3 reserve cards = 51, and the waste start card makes 52.
// The third slot holds the start card then the two discards (3 cards); the waste slot holds three
// face-up cards.
TEST_F(Deal, WasteDiscardReservesAndScore) {
  r.CardCount() = 52;
  r.StockCards() = 30;
  r.WasteCards() = 3;
  r.DiscardCards() = 2;
  r.ReserveCount() = 2;
  r.ReserveCards(0) = 13;
  r.SetReserveFaceMode(0, code::LastFaceUp(1));
  r.ReserveCards(1) = 3;
  r.SetReserveFaceMode(1, code::FaceMode::AllDown);
  r.WasteStartCard() = 105;  // card 5 on the third slot
  r.ScoreCardsAtDeal() = 4;
  ASSERT_TRUE(DealNumber("31337"));
  EXPECT_EQ(ctx.MazzoPiles[2].substr(0, 3), "005");
  EXPECT_EQ(PileCardCount(ctx.MazzoPiles[2]), 3);
  EXPECT_EQ(Faces(ctx.MazzoPiles[1]), "UUU");
  EXPECT_EQ(Faces(ctx.MazzoPiles[2]), "UUU");
  EXPECT_EQ(Faces(ctx.AppoggPiles[0]), std::string(12, 'D') + "U");
  EXPECT_EQ(Faces(ctx.AppoggPiles[1]), "DDD");
  // -52, the waste start card, two discards, four at the end.
  EXPECT_EQ(ctx.Cfg(cfg::Score), std::to_string(-52 + 5 * (1 + 2 + 4)));
  ExpectEachCardOnce(52);
}

// With ScoreKind "02" the deal keeps the preset score; back on "01", the fixture's value, it
// scores again and reports the result to the window fake.
TEST_F(Deal, OnlyTheMoneyScoreCounts) {
  Klondike();
  Foundations(4, code::StartCard::AcesThenPlay);
  ctx.SetCfg(cfg::ScoreKind, "02");
  ctx.SetCfg(cfg::Score, "17");
  ASSERT_TRUE(DealNumber("1"));
  EXPECT_EQ(ctx.Cfg(cfg::Score), "17");
  ctx.SetCfg(cfg::ScoreKind, "01");
  ASSERT_TRUE(DealNumber("1"));
  // AcesThenPlay may play more than the Aces home, so the count sums all four foundations instead
  // of assuming four.
  const int home = PileCardCount(ctx.DestPiles[0]) + PileCardCount(ctx.DestPiles[1]) +
                   PileCardCount(ctx.DestPiles[2]) + PileCardCount(ctx.DestPiles[3]);
  EXPECT_EQ(ctx.Cfg(cfg::Score), std::to_string(-52 + 5 * home));
  EXPECT_EQ(fakes.window.scores.back(), ctx.Cfg(cfg::Score));
}

// 40 + 10 + 10 = 60 asks for more than 52 cards: the stock takes 40, pile 0 takes 10, pile 1 gets
// the 2 that are left, and DealCards still succeeds.
TEST_F(Deal, OrderRunningOutStopsTheDeal) {
  r.CardCount() = 52;
  r.StockCards() = 40;
  r.TableauCount() = 2;
  r.TableauCards(0) = 10;
  r.TableauCards(1) = 10;
  ASSERT_TRUE(DealNumber("5"));
  EXPECT_EQ(PileCardCount(ctx.FilaPiles[0]), 10);
  EXPECT_EQ(PileCardCount(ctx.FilaPiles[1]), 2);
  ExpectEachCardOnce(52);
}

// Each of 0, 32 and 53 makes DealCards return false, leaves every pile empty and shows exactly one
// error message.
TEST_F(Deal, ABadCardCountDealsNothing) {
  Klondike();
  for (int n : {0, 32, 53}) {
    r.CardCount() = static_cast<int16_t>(n);
    ui.messages.clear();
    EXPECT_FALSE(DealNumber("1"));
    EXPECT_TRUE(CardTally().empty()) << n;
    EXPECT_EQ(ui.messages, StringList{"Error 01 - fnGameNumberCardsArray"});
  }
}

TEST_F(Deal, AcesThenPlayAndKingsAcesThenPlayStartCards) {
  // Two decks, eight foundations of code 93: deck 1's Aces, then deck 2's.
  Spider();
  Foundations(8, code::StartCard::AcesThenPlay);
  r.TableauCount() = 0;
  for (int i = 0; i < 10; ++i) r.TableauCards(i) = 0;
  r.StockCards() = 96;
  ASSERT_TRUE(DealNumber("2024"));
  // Deck 2's Aces are deck 1's codes plus 52; with no tableau piles nothing else can be played
  // home, and 96 stock cards + 8 Aces = 104.
  const int aces[] = {1, 14, 27, 40, 53, 66, 79, 92};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ctx.DestPiles[static_cast<size_t>(i)], CardCodeText(aces[i])) << i;
    EXPECT_EQ(r.FoundationBase(i), code::RankStart(1));
  }
  // Eight Aces home: -104 + 5 × 8.
  EXPECT_EQ(ctx.Cfg(cfg::Score), std::to_string(-104 + 40));
  ExpectEachCardOnce(104);

  // Kings of suits 0-3, then Aces.
  r.Clear();
  Klondike();
  Foundations(8, code::StartCard::KingsAcesThenPlay);
  ASSERT_TRUE(DealNumber("2024"));
  const int starts[] = {13, 26, 39, 52, 1, 14, 27, 40};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(PileCardAt(ctx.DestPiles[static_cast<size_t>(i)], 0), starts[i]) << i;
  }
  ExpectEachCardOnce(52);
}

TEST_F(Deal, AStartCardTheDeckDoesNotHoldIsNotInvented) {
  // Code 93 on eight foundations of a one-deck game asks for deck-2 Aces.
  Klondike();
  Foundations(8, code::StartCard::AcesThenPlay);
  ASSERT_TRUE(DealNumber("8"));
  // One deck holds only four Aces, so foundations 4 to 7 stay empty and keep an Ace base.
  for (int i = 4; i < 8; ++i) {
    EXPECT_TRUE(ctx.DestPiles[static_cast<size_t>(i)].empty());
    EXPECT_EQ(r.FoundationBase(i), code::RankStart(1));
  }
  ExpectEachCardOnce(52);
}

TEST_F(Deal, SuitStepsStartCardNeverGivesAHole) {
  Klondike();
  Foundations(4, code::StartCard::SuitSteps);
  // Find a deal that begins with the King of spades: 52 + 4 x 13 = 2N.
  std::string number;
  // The loop stops at the first k whose order starts with 052; if none does below 100000, the
  // ASSERT below ends the test.
  for (int k = 0; k < 100000 && number.empty(); ++k) {
    if (FirstOrderCard(std::to_string(k)) == "052") number = std::to_string(k);
  }
  ASSERT_FALSE(number.empty());
  ASSERT_TRUE(DealNumber(number));
  const int starts[] = {13, 26, 39, 52};
  // Foundation i gets the King of suit i, code 13 × (i + 1), and its base becomes King.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ctx.DestPiles[static_cast<size_t>(i)], CardCodeText(starts[i])) << i;
    EXPECT_EQ(r.FoundationBase(i), code::RankStart(13));
  }
  ExpectEachCardOnce(52);
}

TEST_F(Deal, OtherFoundationStartCodes) {
  Klondike();
  // Read before the loop with the same 52-card count, so it is the card TopOfPack should take from
  // deal 99.
  const std::string first = FirstOrderCard("99");
  using enum code::StartCard;
  struct Case {
    code::StartCard start;
    int foundation;
    int expected;  // 0: empty
  } const cases[] = {
      {None, 0, 0},
      {AcesFromTableau, 2, 0},
      {TopOfPack, 0, std::stoi(first)},
      {code::CardBySuit(1), 2, 27},
      {code::FixedCard(13), 3, 13},
      {code::FixedCard(13), 0, 13},
      {code::CardBySuit(7), 1, 20},
  };
  // Each case starts from a fresh Klondike where only one foundation gets the code; an expected 0
  // means TopCard finds the pile empty.
  for (const Case& c : cases) {
    r.Clear();
    Klondike();
    Foundations(4, code::StartCard::None);
    r.SetFoundationStartCard(c.foundation, c.start);
    ASSERT_TRUE(DealNumber("99"));
    EXPECT_EQ(TopCard(ctx.DestPiles[static_cast<size_t>(c.foundation)]), c.expected)
        << "code " << code::Number(c.start);
    ExpectEachCardOnce(52);
  }
}

TEST_F(Deal, NewSuitAndFirstOfRankStartCardsSearchTheOrder) {
  Klondike();
  // NewSuit: the four tops must show four different suits.
  Foundations(4, code::StartCard::NewSuit);
  ASSERT_TRUE(DealNumber("424242"));
  std::set<int> suits;
  for (int i = 0; i < 4; ++i)
    suits.insert(CardSuit(TopCard(ctx.DestPiles[static_cast<size_t>(i)])));
  EXPECT_EQ(suits.size(), 4u);
  ExpectEachCardOnce(52);

  // The Foundations call overwrites all four start codes without r.Clear(); each foundation's top
  // must be a Five and its base a Five.
  Foundations(4, code::FirstOfRank(5));  // Fives
  ASSERT_TRUE(DealNumber("424242"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CardRank(TopCard(ctx.DestPiles[static_cast<size_t>(i)])), 5);
    EXPECT_EQ(r.FoundationBase(i), code::RankStart(5));
  }
  ExpectEachCardOnce(52);

  // Eight foundations of one rank in one deck: the last four stay empty and
  // still wait for the rank.
  Foundations(8, code::FirstOfRank(5));
  ASSERT_TRUE(DealNumber("424242"));
  for (int i = 4; i < 8; ++i) {
    EXPECT_TRUE(ctx.DestPiles[static_cast<size_t>(i)].empty());
    EXPECT_EQ(r.FoundationBase(i), code::RankStart(5));
  }
  ExpectEachCardOnce(52);
}

TEST_F(Deal, SameAsFirstTakesTheFirstFoundationsBase) {
  Klondike();
  // Foundation 0 takes the pack's top card; the others, on SameAsFirst, get no card but take
  // foundation 0's card rank as their base.
  Foundations(4, code::StartCard::SameAsFirst, code::StartCode::SharedBase);
  r.SetFoundationStartCard(0, code::StartCard::TopOfPack);
  ASSERT_TRUE(DealNumber("3"));
  const int base = CardRank(PileCardAt(ctx.DestPiles[0], 0));
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(ctx.DestPiles[static_cast<size_t>(i)].empty());
    EXPECT_EQ(r.FoundationBase(i), code::RankStart(base));
  }
}

TEST_F(Deal, FirstCardToFoundationSetsEveryBase) {
  Klondike();
  r.FirstCardToFoundation() = 1;
  r.ExtraFoundationCard() = 1;
  for (int i = 0; i < 7; ++i) r.SetTableauStart(i, code::StartCode::OneBelowBase);
  r.StockCards() = 22;
  ASSERT_TRUE(DealNumber("1"));
  // Deal 1: after 22 stock and 28 tableau cards come 036 and 001.
  EXPECT_EQ(ctx.DestPiles[0], "036001");
  EXPECT_EQ(Faces(ctx.DestPiles[0]), "UU");
  // 036 is the Ten of clubs (26 + 10), so every base becomes rank 10; 001 joins it on foundation
  // 0, and both lie face up.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r.FoundationBase(i), code::RankStart(10));
  // OneBelowBase on the tableau gives 10 - 1 = 9.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.TableauStart(i), code::RankStart(9));
  ExpectEachCardOnce(52);
}

TEST_F(Deal, BaseCardPassesPlayTableauCardsHome) {
  // Aces start the foundations; the pass then plays every Two, Three ...
  // that it reaches onto them.
  Klondike();
  Foundations(4, code::StartCard::AcesThenPlay);
  bool differ = false, played = false;
  // Each number is dealt twice, first with BaseCardsPileMajor 0 and then with 1. played proves
  // that some deal went past the Aces, and differ proves that the two pass orders give different
  // foundations at least once.
  for (int k = 0; k < 40; ++k) {
    const std::string number = std::to_string(1000 + k);
    r.BaseCardsPileMajor() = 0;
    ASSERT_TRUE(DealNumber(number));
    ExpectEachCardOnce(52);
    // Each foundation holds its suit from the Ace up, without gaps.
    for (int i = 0; i < 4; ++i) {
      const std::string& f = ctx.DestPiles[static_cast<size_t>(i)];
      // Foundation i holds suit i upward from its Ace: for foundation 1, position 2 is 13 + 2 + 1
      // = 16, the Three of diamonds.
      for (int k = 0; k < PileCardCount(f); ++k) EXPECT_EQ(PileCardAt(f, k), i * 13 + k + 1);
      if (PileCardCount(f) > 1) played = true;
    }
    const StringList rowMajor = ctx.DestPiles;
    r.BaseCardsPileMajor() = 1;
    ASSERT_TRUE(DealNumber(number));
    ExpectEachCardOnce(52);
    if (ctx.DestPiles != rowMajor) differ = true;
  }
  EXPECT_TRUE(played);
  EXPECT_TRUE(differ) << "pile-major and row-major passes never differed";
}

TEST_F(Deal, AcesThenPlayOwnPlaysOnlyToThePilesOwnFoundation) {
  Klondike();
  Foundations(4, code::StartCard::AcesThenPlayOwn);
  for (const char* number : {"11", "12", "13", "14"}) {
    ASSERT_TRUE(DealNumber(number));
    ExpectEachCardOnce(52);
    for (int i = 0; i < 4; ++i) {
      const std::string& f = ctx.DestPiles[static_cast<size_t>(i)];
      // Foundation i's bottom card is suit i's Ace: 1, 14, 27 and 40.
      EXPECT_EQ(PileCardAt(f, 0), i * 13 + 1);
    }
  }
}

TEST_F(Deal, AcesFromTableauReplacesAcesFromTheStock) {
  Klondike();
  Foundations(4, code::StartCard::AcesFromTableau, code::StartCode::AnyCard);
  // This replaces the AnyCard base from Foundations with an Ace base on every foundation.
  for (int i = 0; i < 4; ++i) r.SetFoundationBase(i, code::RankStart(1));
  r.SetFoundationStartCard(0, code::StartCard::AcesFromTableau);
  for (const char* number : {"21", "22", "23"}) {
    ASSERT_TRUE(DealNumber(number));
    ExpectEachCardOnce(52);
    // After each deal no tableau card is an Ace, so each Ace dealt there was replaced.
    for (int p = 0; p < 7; ++p) {
      const std::string& pile = ctx.FilaPiles[static_cast<size_t>(p)];
      for (int k = 0; k < PileCardCount(pile); ++k) {
        EXPECT_NE(CardRank(PileCardAt(pile, k)), 1) << number;
      }
    }
  }
  // Without a stock the Aces stay where they are.
  r.StockCards() = 0;
  // 1+2+...+6 = 21 and 21 + 31 = 52, so every card is on the tableau and nothing is left to
  // replace Aces.
  r.TableauCards(6) = 31;
  ASSERT_TRUE(DealNumber("21"));
  ExpectEachCardOnce(52);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ctx.DestPiles[static_cast<size_t>(i)].empty());
}

TEST_F(Deal, Kind11MovesReserveAndWasteAces) {
  r.CardCount() = 52;
  Foundations(5, code::StartCard::None);
  r.SetGameKind(code::GameKind::Frog);
  r.ReserveCount() = 1;
  r.ReserveCards(0) = 20;
  r.SetReserveFaceMode(0, code::LastFaceUp(1));
  r.WasteCards() = 20;
  // 20 reserve + 20 waste + 12 stock = 52. Foundation 0 is not checked; foundations 1 to 4 may
  // each receive one Ace.
  r.StockCards() = 12;
  int checked = 0;
  for (int k = 0; k < 30; ++k) {
    ASSERT_TRUE(DealNumber(std::to_string(k)));
    ExpectEachCardOnce(52);
    const std::string& reserve = ctx.AppoggPiles[0];
    for (int j = 0; j < PileCardCount(reserve); ++j) {
      EXPECT_NE(CardRank(PileCardAt(reserve, j)), 1);
    }
    int moved = 0;
    for (int f = 1; f < 5; ++f) {
      const std::string& pile = ctx.DestPiles[static_cast<size_t>(f)];
      if (pile.empty()) continue;
      EXPECT_EQ(PileCardCount(pile), 1);
      EXPECT_EQ(CardRank(TopCard(pile)), 1);
      ++moved;
    }
    // Waste cards took the Aces' places, and the reserve is face up.
    if (moved > 0) {
      // Waste cards refill the reserve to its 20 cards, and the whole reserve turns face up.
      EXPECT_EQ(PileCardCount(reserve), 20);
      EXPECT_EQ(Faces(reserve), std::string(20, 'U'));
    }
    checked += moved;
  }
  // Over 30 deals at least one Ace must have moved, so the checks above were not all skipped.
  EXPECT_GT(checked, 0);
}

TEST_F(Deal, Kind22PutsTheRoyalHeartsInPlace) {
  r.CardCount() = 52;
  r.SetGameKind(code::GameKind::RoyalMarriage);
  r.TableauCount() = 1;
  r.StockCards() = 52;
  ASSERT_TRUE(DealNumber("5150"));
  // 012 is the Queen of hearts, which lies alone and face up on the only tableau pile; the stock
  // then starts with 013, the King of hearts.
  EXPECT_EQ(ctx.FilaPiles[0], "012");
  EXPECT_TRUE(IsFaceUp(ctx, 12));
  EXPECT_EQ(ctx.MazzoPiles[0].substr(0, 3), "013");
  ExpectEachCardOnce(52);
}

TEST_F(Deal, KingRule1ReplacesOnlyTheKing) {
  r.StockFaceDown() = 1;
  // Lay with no down count turns all of these face up; the stock below is laid all face down.
  Lay(ctx.FilaPiles, 0, {S(13), H(5), H(6)});
  Lay(ctx.FilaPiles, 1, {D(13)});
  Lay(ctx.MazzoPiles, 0, {C(13), C(3), C(7), C(8)}, 4);
  ReplaceKingsFromStock(ctx, ctx.FilaPiles);
  // Only a King at index 0 is replaced: S13 and D13 take the first non-King stock cards, C3 and
  // C7, skipping C13. Each King goes to the front of the stock, so the later one, D13, ends first.
  // H5 and H6 stay put.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({C(3), H(5), H(6)}));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({C(7)}));
  EXPECT_EQ(ctx.MazzoPiles[0], Pile({D(13), S(13), C(13), C(8)}));
  EXPECT_TRUE(IsFaceUp(ctx, C(3)));
  EXPECT_FALSE(IsFaceUp(ctx, S(13)));
}

TEST_F(Deal, KingRulesKeepEveryCard) {
  using enum code::KingDeal;
  for (code::KingDeal rule : {KingsReplaced, KingHeadedPiles, RankOncePiles}) {
    r.Clear();
    Klondike();
    const bool headed = rule == KingHeadedPiles;
    // KingHeadedPiles gets no tableau or stock counts; RankOncePiles and KingsReplaced use 7 × 4 +
    // 24 = 52.
    for (int i = 0; i < 7; ++i) r.TableauCards(i) = static_cast<int16_t>(headed ? 0 : 4);
    r.StockCards() = static_cast<int16_t>(headed ? 0 : 24);
    r.SetKingDealRule(rule);
    Foundations(4, code::StartCard::None, code::RankStart(1));
    r.SetFoundationStartCard(0, code::StartCard::None);
    for (int k = 0; k < 25; ++k) {
      // k × 7919 spreads the 25 numbers apart instead of testing neighbours.
      ASSERT_TRUE(DealNumber(std::to_string(k * 7919)));
      ExpectEachCardOnce(52);
      if (headed) {
        for (int p = 0; p < 4; ++p) {
          EXPECT_EQ(CardRank(PileCardAt(ctx.FilaPiles[static_cast<size_t>(p)], 0)), 13);
        }
      }
      if (rule == RankOncePiles) {
        // Greedy rank-once piles: the first pile never repeats a rank, and
        // every pile keeps its size.
        EXPECT_TRUE(NoDuplicateRanks(ctx.FilaPiles[0])) << k;
        for (int p = 0; p < 7; ++p)
          EXPECT_EQ(PileCardCount(ctx.FilaPiles[static_cast<size_t>(p)]), 4);
      }
    }
  }
}

TEST_F(Deal, RankOncePilesKeepCardsThatFitNowhere) {
  r.TableauCount() = 2;
  Lay(ctx.FilaPiles, 0, {H(5), D(5)});
  Lay(ctx.FilaPiles, 1, {S(5), C(5)});
  DealRankOncePiles(ctx);
  // Four Fives cannot avoid a repeated rank in either pile, yet both piles keep two cards each, so
  // no card is dropped.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({H(5), S(5)}));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({D(5), C(5)}));

  Lay(ctx.FilaPiles, 0, {H(5), D(5), H(7)});
  Lay(ctx.FilaPiles, 1, {S(9), C(7)});
  DealRankOncePiles(ctx);
  // Pile 0 takes H5, skips D5 because rank 5 is already in it, then takes H7 and S9; D5 and C7 go
  // to pile 1, and the sizes stay 3 and 2.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({H(5), H(7), S(9)}));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({D(5), C(7)}));
}

TEST_F(Deal, MoveKingsToBottomKeepsTheOrderOfTheRest) {
  r.TableauCount() = 2;
  Lay(ctx.FilaPiles, 0, {H(3), S(13), H(7), D(13), H(9)});
  Lay(ctx.FilaPiles, 1, {C(13), H(2)});
  MoveKingsToBottom(ctx);
  // S13 and D13 move to the front, the later one first, and H3, H7, H9 keep their order; pile 1
  // already starts with its King and is unchanged.
  EXPECT_EQ(ctx.FilaPiles[0], Pile({D(13), S(13), H(3), H(7), H(9)}));
  EXPECT_EQ(ctx.FilaPiles[1], Pile({C(13), H(2)}));
}

TEST_F(Deal, PlayToSuitFoundationSlots) {
  r.FoundationCount() = 8;
  for (int i = 0; i < 8; ++i) {
    r.SetFoundationBase(i, code::RankStart(1));
    r.SetFoundationDirection(i, code::Direction::Up);
    r.SetFoundationRule(i, code::BuildRule::SameSuit);
  }
  r.TableauCount() = 1;
  // The Ace of clubs lies only on foundation index 6, so C(2) and then C(3) can only land there;
  // the call with last argument 0 cannot reach it.
  Lay(ctx.DestPiles, 6, {C(1)});
  Lay(ctx.FilaPiles, 0, {C(2)});
  EXPECT_FALSE(PlayToSuitFoundation(ctx, C(2), 0));  // foundations 1..4 only
  EXPECT_TRUE(PlayToSuitFoundation(ctx, C(2), 4));   // all eight
  EXPECT_EQ(ctx.DestPiles[6], Pile({C(1), C(2)}));
  // A successful play also takes the card off its tableau pile.
  EXPECT_TRUE(ctx.FilaPiles[0].empty());
  Lay(ctx.FilaPiles, 0, {C(3)});
  EXPECT_TRUE(PlayToSuitFoundation(ctx, C(3), 7));
}

}  // namespace
}  // namespace tw
