// The codes of the rule words, by name. The numbers are the games file's
// data; the names are how the program and the games source speak of them.
// Each vocabulary is one X-macro list, X(name, number), from which its enum
// and its name table are made, so that the two can never disagree.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/rule_words.h"

namespace tw::code {

// --- Game kinds (GameKind) -------------------------------------------------
// A kind is named after the first game that plays it; the kinds without a
// game yet are named after their rule.
#define TW_GAME_KINDS(X)                                                                     \
  X(Building, 0)                                                                             \
  X(Fifteens, 1)      /* cards adding to 15 (or 10), or four tens, Jacks, Queens or Kings */ \
  X(Golf, 2)          /* a top card one rank off the discard; no King-Ace turn */            \
  X(FourteenOut, 3)   /* two top cards adding to 14 */                                       \
  X(Pyramid, 4)       /* uncovered cards adding to 13, a King alone; won with holes */       \
  X(Baroness, 7)      /* one or two cards adding to the selection target */                  \
  X(MonteCarlo, 8)    /* pairs of a rank on neighbouring cells; the stock closes gaps */     \
  X(PokerSquares, 9)                                                                         \
  X(Calculation, 10)  /* foundation n builds by n */                                         \
  X(Frog, 11)         /* the reserve's Aces go up at the deal */                             \
  X(BlackHole, 12)    /* a top card one rank off the hole, turning the corner */             \
  X(SimplePairs, 14)  /* two top cards of one rank */                                        \
  X(AllInARow, 15)    /* a top card one rank off the discard, turning the corner */          \
  X(TopPairs, 16)     /* plays as SimplePairs */                                             \
  X(Elevens, 17)      /* two cards adding to 11, or a Jack, Queen and King */                \
  X(Eighteens, 18)    /* an Ace, or a court card and three of 2..10 adding to 18 */          \
  X(RowWithoutDrops, 19)                                                                     \
  X(Decade, 20)       /* a run of the row adding to 10, 20 or 30 */                          \
  X(MatchingEnds, 21) /* a run of the row whose neighbours match in rank or suit */          \
  X(RoyalMarriage, 22) /* as MatchingEnds; the Queen and King of hearts stay */              \
  X(SlyFox, 23)       /* the waste is played in batches of 20 */                             \
  X(Nines, 24)        /* cards adding to 9, or a ten, Jack, Queen and King */                \
  X(TurnedPairs, 25)  /* two cards of one rank; a face-down top is turned over */            \
  X(TurnedElevens, 26) /* as Elevens, at most three cards; a face-down top is turned */      \
  X(KingsAlone, 27)   /* won when every tableau pile holds one King alone */

// --- Build rules (FoundationRule, TableauRule) -----------------------------
// SameSuit, SameColour, AnySuit and AlternateColours are the suit rules of
// the ordinary test (start code on an empty pile, then suit and direction);
// NoBuilding keeps only its empty-pile part; the others are rules of their
// own, some ending in the ordinary test. A number no name knows builds
// nothing.
#define TW_BUILD_RULES(X)                                                                 \
  X(SameSuit, 0)                                                                          \
  X(SameColour, 1)                                                                        \
  X(AnySuit, 2)                                                                           \
  X(AlternateColours, 3)                                                                  \
  X(Never, 4)                                                                             \
  X(RankOnFoundationBefore, 5) /* its suit, and a rank the foundation before holds */     \
  X(NoBuilding, 6)             /* an empty pile still takes what its start code allows */ \
  X(SpacesAfterStock, 7)       /* only onto an empty pile once the stock is empty */      \
  X(AnySuit8, 8)               /* builds as AnySuit */                                    \
  X(QueenAlone, 10)            /* a Queen onto the empty foundation, nothing more */      \
  X(SameSuitQueenBarred, 11)   /* no Queen on a King or a Jack */                         \
  X(Always, 12)                                                                           \
  X(AnySuit13, 13)             /* builds as AnySuit */                                    \
  X(UpByTwo, 14)               /* any suit, turning the corner */                         \
  X(UpByThree, 15)                                                                        \
  X(UpByFour, 16)                                                                         \
  X(NotFromTableau, 17)                                                                   \
  X(TableauCardsToSpaces, 18)  /* a tableau card only onto an empty pile */               \
  X(NotFromTableauOrReserve, 19)                                                          \
  X(UpAnySuitWrapping, 20)     /* an Ace first, an Ace on a King */                       \
  X(OtherSuit, 21)                                                                        \
  X(BelowSuitTops, 22)         /* an Ace, or a card under a higher top of its suit */     \
  X(UpInSuitWasteEmpty, 23)                                                               \
  X(SameSuitKingQueenApart, 24)                                                           \
  X(SameSuitByTwos, 25)                                                                   \
  X(UpOrDownShortPiles, 26)    /* onto one or two cards, any suit; never a space */       \
  X(AlternateColoursNoReturn, 27) /* not from a foundation or a reserve */                \
  X(SameSuitUpOrDown, 28)                                                                 \
  X(UpThenDownInSuit, 29)      /* Ace to King, then the suit's second King down */        \
  X(SameSuitOneWay, 30)        /* the pile's first two cards set its direction */         \
  X(DownInSuit, 31)                                                                       \
  X(UpInSuit, 32)                                                                         \
  X(NotFromTableauUnderTwo, 33) /* onto a pile of fewer than two cards */                 \
  X(AlternateDownSingles, 34)  /* one down in the other colour; runs only to a space */   \
  X(UpOrDownWrapping, 35)                                                                 \
  X(DownFromBaseInTurn, 36)    /* a foundation starts once the one before holds cards */  \
  X(Doubling, 37)              /* twice the rank, modulo 13; a King last */               \
  X(OnLoneKing, 38)            /* onto a King alone, no Queen or King */                  \
  X(UpBelowQueen, 39)

// --- Build directions (FoundationDirection, TableauDirection) ---------------
#define TW_DIRECTIONS(X) \
  X(Down, 0)             \
  X(Up, 1)               \
  X(Either, 2)

// --- Start codes (FoundationBase, TableauStart) -----------------------------
// The ranks 1..13 are start codes of their own (RankStart below).
#define TW_START_CODES(X)                                                             \
  X(AnyCard, -1)                                                                      \
  X(NoCard, 0)                                                                        \
  X(AceColoursEven, 81)   /* an Ace; the colours shared evenly among these piles */   \
  X(CompleteRuns, 82)     /* King-to-Ace runs of the tableau rule go up whole */      \
  X(CompleteSuitRuns, 83) /* King-to-Ace runs of one suit go up whole */              \
  X(KingOfEachSuit, 84)   /* a King; colours even, each suit once a deck */           \
  X(AceOfEachSuit, 85)                                                                \
  X(SingleCard, 86)                                                                   \
  X(FromStockArea, 87)    /* a card of the stock, the waste or the third slot */      \
  X(OneBelowBase, 91)     /* one rank below foundation 1's base, fixed at the deal */ \
  X(SharedBase, 92)       /* the rank that every started foundation starts with */

// --- Foundation start cards (FoundationStartCard) ---------------------------
// Besides the names, plain numbers: 1..19 card k + 13 i on foundation i
// (1: the Aces, a suit a foundation), 51..63 the first card of rank k - 50
// in the pack, 101..204 card k - 100 (helpers below).
#define TW_START_CARDS(X)                                                                 \
  X(None, 0)                                                                              \
  X(TopOfPack, 20)                                                                        \
  X(NewSuit, 21)           /* the pack's first card of a suit no foundation before has */ \
  X(SuitSteps, 91)         /* the pack's first card, moved on a suit a foundation */      \
  X(SameAsFirst, 92)       /* no card: foundation 1's base */                             \
  X(AcesThenPlay, 93)      /* the Aces, then the tableau plays up at the deal */          \
  X(AcesThenPlayOwn, 94)   /* the same, each tableau pile to its own foundation */        \
  X(KingsAcesThenPlay, 95) /* Kings on 1..4, Aces on 5..8, then the tableau by suit */    \
  X(AcesFromTableau, 96)   /* no card: the tableau's Aces go up, replaced from the stock */

// --- Move limits (MaxMoveCards) ---------------------------------------------
// Any number from 0 on is a count of cards.
#define TW_MOVE_LIMITS(X)                                                            \
  X(SingleCards, 1)                                                                  \
  X(AnyRun, -1)                                                                      \
  X(FreeCellLimit, -5)  /* free cells + spaces + 1; one fewer onto a space */         \
  X(CellsAndSpaces, -6) /* free cells + spaces, or free cells + 1 without a space */ \
  X(KingRunsOnly, -12)  /* single cards, or runs headed by a King */

// --- Run tests (RunMoveRule) ------------------------------------------------
#define TW_RUN_RULES(X)    \
  X(AnyGroup, 0)           \
  X(FollowsTableauRule, 1) \
  X(InOneSuit, 10)

// --- Pile layouts (TableauLayout, FoundationLayout, ReserveLayout) ----------
#define TW_PILE_LAYOUTS(X)                                                       \
  X(Unset, 0)          /* cards squared; no card of the pile is hit */           \
  X(FannedDown, 1)                                                               \
  X(FannedRight, 2)                                                              \
  X(Squared, 3)                                                                  \
  X(SideBySide, 4)     /* a card's width apart; holes keep their place */        \
  X(ShallowFanDown, 5) /* three pixels apart: reserves */                        \
  X(NarrowFanRight, 6) /* tableau only */                                        \
  X(Lowered, 7)        /* every card one downward step below the pile's place */ \
  X(Grid, 8)           /* one row of cells wrapped on a grid */

// --- Placement styles (StockStyle .. TalonStyle) ----------------------------
// RowOnly: the style places nothing but the first pile's row.
#define TW_STOCK_STYLES(X)                                                        \
  X(RowOnly, 0)                                                                   \
  X(LeftColumn, 3)      /* left of the tableau, the waste under the stock */      \
  X(OverFirstPiles, 4)                                                            \
  X(FromLeftMargin, 5)                                                            \
  X(LeftPair, 11)       /* the waste left of the tableau, the stock left of it */ \
  X(AtLeftEdge, 13)                                                               \
  X(LeftOfTableau, 16)  /* one slot: the stock, or the waste without a stock */   \
  X(FarLeftOfTableau, 19)                                                         \
  X(LeftPairClose, 21)

#define TW_FOUNDATION_STYLES(X)                                     \
  X(RowOnly, 0)                                                     \
  X(SpreadOverWidth, 1)                                             \
  X(Centred, 2)                                                     \
  X(OverLastPiles, 7)                                               \
  X(RightAligned, 8)                                                \
  X(EndingOverLastPile, 9)                                          \
  X(OverLastPilesPacked, 13) /* packed together on small screens */ \
  X(AfterStock, 17)

// Row styles of the tableau; 51..101 and 103..106 are the layout templates
// below.
#define TW_TABLEAU_STYLES(X)                                                           \
  X(RowOnly, 0)                                                                        \
  X(Centred, 1)                                                                        \
  X(ClearOfReserves, 2)        /* moves right of a reserve row from the left margin */ \
  X(RightOfStock, 3)                                                                   \
  X(Rows, 10)                  /* TableauRows rows on the row lines */                 \
  X(RightOfStockPair, 11)                                                              \
  X(RightOfStockWide, 12)                                                              \
  X(FromLeft, 13)                                                                      \
  X(CentredShrinking, 14)      /* the gap shrinks to keep the row on the table */      \
  X(CentredShrinkingHigh, 15)  /* the same, on rows moved up */                        \
  X(RowsCentred, 18)           /* TableauRows rows centred on the table */             \
  X(UnderFoundations, 20)                                                              \
  X(RightOfStockPairTight, 21)

#define TW_RESERVE_STYLES(X) \
  X(RowOnly, 0)              \
  X(OverFirstPiles, 4)       \
  X(FromLeftMargin, 5)       \
  X(FromFirstPile, 6)        \
  X(OverLastPiles, 7)        \
  X(AtWaste, 11)             \
  X(LeftOfTableau, 12)

#define TW_TALON_STYLES(X)                                              \
  X(Unplaced, 0)                                                        \
  X(WidensMargin, 4) /* not placed: the stock's margin and gaps grow */ \
  X(AtSecondPile, 6)                                                    \
  X(AtLastPile, 7)                                                      \
  X(UnderStock, 16)

// --- Layout templates (TableauStyle 51..106) --------------------------------
// A template places every pile of the table; the other styles of its game
// are not applied.
#define TW_LAYOUT_TEMPLATES(X)                                                       \
  X(Grid4x4, 51)             /* stock left, talon right */                           \
  X(Cross, 52)                                                                       \
  X(RowsAndTalon, 53)                                                                \
  X(Staircase, 54)                                                                   \
  X(FixedColumns, 55)        /* tableau, foundations and stock at fixed X */         \
  X(FoundationsOverTwoRows, 56)                                                      \
  X(TwoRowsBetweenFoundations, 57)                                                   \
  X(GridBetweenFoundations, 58)                                                      \
  X(FourColumns, 59)         /* tableau, foundations, foundations, tableau */        \
  X(FoundationColumnLeft, 60)                                                        \
  X(Clock, 61)               /* twelve foundations round a clock face */             \
  X(FoundationsOnly, 62)                                                             \
  X(TalonOverTwoRows, 63)                                                            \
  X(ReservesUnderStock, 64)                                                          \
  X(RowAndFoundationColumn, 65)                                                      \
  X(Grid5x5, 66)                                                                     \
  X(Castle, 67)              /* four piles each side of a column of foundations */   \
  X(Grid5x5Right, 68)        /* the waste left of it */                              \
  X(RowUnderFoundations, 69)                                                         \
  X(CrossWithFoundations, 70)                                                        \
  X(RingOfSeventeen, 71)     /* seventeen piles round the talon */                   \
  X(ThreeRowsAndReserves, 72)                                                        \
  X(TableauAroundFoundations, 73)                                                    \
  X(RowOfFour, 74)                                                                   \
  X(SixteenFoundationsOverStock, 75)                                                 \
  X(SixteenFoundationsOverRow, 76)                                                   \
  X(EightOverFour, 77)                                                               \
  X(RowsOfFive, 78)          /* stock and foundations over rows of five */           \
  X(Grid3x3Wide, 79)                                                                 \
  X(EightFoundationsBesideStock, 80)                                                 \
  X(FourRowsOfFive, 81)                                                              \
  X(FoundationColumnRight, 82) /* two tableau rows beside a column of foundations */ \
  X(StockFoundationsTableau, 83)                                                     \
  X(FrameOfTwelve, 84)       /* twelve piles round eight foundations */              \
  X(FourColumnsStockBelow, 85)                                                       \
  X(ReservesAtBottom, 86)                                                            \
  X(FiveUnderFoundations, 87)                                                        \
  X(WideRows, 88)                                                                    \
  X(Grid4x4Between, 89)      /* stock left, foundations right */                     \
  X(ColumnsAndFoundationPairs, 90)                                                   \
  X(GridAndFoundationGrid, 91)                                                       \
  X(FourRowsOfFiveWithWaste, 92)                                                     \
  X(FiveFiveThree, 93)                                                               \
  X(Grid3x3, 94)                                                                     \
  X(Grid4x3, 95)                                                                     \
  X(StockOverRow, 96)                                                                \
  X(FoundationsAroundTableau, 97)                                                    \
  X(TwoRowsOfSix, 98)                                                                \
  X(SixSixEight, 99)                                                                 \
  X(SevenFiveFive, 100)                                                              \
  X(SingleFoundation, 101)                                                           \
  X(EightFoundations, 103)                                                           \
  X(FrameOfSeven, 104)       /* seven piles round one foundation */                  \
  X(TwoFoundationRowsOverEight, 105)                                                 \
  X(Diamond, 106)            /* four foundations in a diamond */

// --- Filling spaces (FillEmptyTableauFrom) ----------------------------------
#define TW_FILL_SOURCES(X) \
  X(Never, 0)              \
  X(FirstReserve, 1)       \
  X(WasteThenStock, 2)     \
  X(StockThenWaste, 3)     \
  X(WasteThenStockUntilTurn, 4) /* until the first card is turned from the stock */

// --- Reserves (ReserveKind) -------------------------------------------------
#define TW_RESERVE_KINDS(X)                                                  \
  X(Cell, 0)        /* any card, one at a time */                            \
  X(Closed, 4)                                                               \
  X(ThreeKings, 8)  /* Kings while reserve 1 holds fewer than three cards */ \
  X(CourtCard, 9)   /* one Jack, Queen or King */                            \
  X(FiveCards, 13)  /* any card while reserve 1 holds fewer than five */

// --- Face modes (TableauFaceMode, ReserveFaceMode) --------------------------
// Any number from 1 on turns that many cards face up from the top.
#define TW_FACE_MODES(X)    \
  X(AllDown, 0)             \
  X(AlternateUpFirst, -1)   \
  X(AlternateDownFirst, -2) \
  X(BottomUpOnly, -3)       \
  X(AllUp, 99)

// --- Deals (KingDealRule, StockDealToTableau, StockDealToReserve) -----------
#define TW_KING_DEALS(X)                                                               \
  X(None, 0)                                                                           \
  X(KingsReplaced, 1)  /* a King at the bottom of a pile is replaced from the stock */ \
  X(KingHeadedPiles, 2)                                                                \
  X(RankOncePiles, 3)  /* no two cards of a rank in one pile */

#define TW_TABLEAU_DEALS(X) \
  X(None, 0)                \
  X(Deal, 1)                \
  X(DealWithoutSpaces, 2)

#define TW_RESERVE_DEALS(X)                                                       \
  X(None, 0)                                                                      \
  X(Deal, 1)                                                                      \
  X(TwiceOrLastEight, 3) /* two rounds; the last eight cards go to the tableau */ \
  X(ThreeAlternately, 4) /* three cards to reserve 1, the next click to 2 */

// --- The enums and their name tables ----------------------------------------

struct NamedCode {
  std::string_view name;
  int16_t value;
};

// Name table of a vocabulary enum, specialised below.
template <typename E>
struct Names;

namespace detail {

constexpr bool Distinct(std::span<const NamedCode> a, std::span<const NamedCode> b = {}) {
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = i + 1; j < a.size(); ++j) {
      if (a[i].name == a[j].name || a[i].value == a[j].value) return false;
    }
    for (const NamedCode& other : b) {
      if (a[i].name == other.name || a[i].value == other.value) return false;
    }
  }
  return true;
}

}  // namespace detail

#define TW_CODE_ENUMERATOR(name, value) name = (value),
#define TW_CODE_ENTRY(name, value) NamedCode{#name, static_cast<int16_t>(value)},
#define TW_CODE_VOCABULARY(Type, LIST)                           \
  enum class Type : int16_t { LIST(TW_CODE_ENUMERATOR) };        \
  template <>                                                    \
  struct Names<Type> {                                           \
    static constexpr NamedCode kTable[] = {LIST(TW_CODE_ENTRY)}; \
  };                                                             \
  static_assert(detail::Distinct(Names<Type>::kTable), #Type " names a value twice");

TW_CODE_VOCABULARY(GameKind, TW_GAME_KINDS)
TW_CODE_VOCABULARY(BuildRule, TW_BUILD_RULES)
TW_CODE_VOCABULARY(Direction, TW_DIRECTIONS)
TW_CODE_VOCABULARY(StartCode, TW_START_CODES)
TW_CODE_VOCABULARY(StartCard, TW_START_CARDS)
TW_CODE_VOCABULARY(MoveLimit, TW_MOVE_LIMITS)
TW_CODE_VOCABULARY(RunRule, TW_RUN_RULES)
TW_CODE_VOCABULARY(PileLayout, TW_PILE_LAYOUTS)
TW_CODE_VOCABULARY(StockStyle, TW_STOCK_STYLES)
TW_CODE_VOCABULARY(FoundationStyle, TW_FOUNDATION_STYLES)
TW_CODE_VOCABULARY(TableauStyle, TW_TABLEAU_STYLES)
TW_CODE_VOCABULARY(ReserveStyle, TW_RESERVE_STYLES)
TW_CODE_VOCABULARY(TalonStyle, TW_TALON_STYLES)
TW_CODE_VOCABULARY(LayoutTemplate, TW_LAYOUT_TEMPLATES)
TW_CODE_VOCABULARY(FillSource, TW_FILL_SOURCES)
TW_CODE_VOCABULARY(ReserveKind, TW_RESERVE_KINDS)
TW_CODE_VOCABULARY(FaceMode, TW_FACE_MODES)
TW_CODE_VOCABULARY(KingDeal, TW_KING_DEALS)
TW_CODE_VOCABULARY(TableauDeal, TW_TABLEAU_DEALS)
TW_CODE_VOCABULARY(ReserveDeal, TW_RESERVE_DEALS)

#undef TW_CODE_VOCABULARY
#undef TW_CODE_ENTRY
#undef TW_CODE_ENUMERATOR

// The tableau style word holds a row style or a template: one name space.
static_assert(detail::Distinct(Names<TableauStyle>::kTable, Names<LayoutTemplate>::kTable));

template <typename E>
constexpr std::span<const NamedCode> NameTable() {
  return Names<E>::kTable;
}

template <typename E>
constexpr int16_t Number(E e) {
  return static_cast<int16_t>(e);
}

// The name of a code; empty for a plain number (a rank, a count).
template <typename E>
constexpr std::string_view NameOf(E e) {
  for (const NamedCode& c : NameTable<E>()) {
    if (c.value == Number(e)) return c.name;
  }
  return {};
}

template <typename E>
constexpr std::optional<E> FromName(std::string_view name) {
  for (const NamedCode& c : NameTable<E>()) {
    if (c.name == name) return static_cast<E>(c.value);
  }
  return std::nullopt;
}

// --- Plain numbers beside the names -----------------------------------------

constexpr int kAceRank = 1;
constexpr int kKingRank = 13;

constexpr bool IsRank(int n) { return n >= kAceRank && n <= kKingRank; }

// A start code that asks for one rank, and the rank it asks for (0 for a
// named code).
constexpr StartCode RankStart(int rank) { return static_cast<StartCode>(rank); }
constexpr bool IsRankStart(StartCode c) { return IsRank(Number(c)); }
constexpr int RankOfStart(StartCode c) { return IsRankStart(c) ? Number(c) : 0; }

// Start cards given by number: card k + 13 i on foundation i, the pack's
// first card of a rank, or one fixed card.
constexpr int kSuitStepCards = 19;
constexpr int kFirstOfRankBase = 50;
constexpr int kFixedCardBase = 100;
constexpr int kCardCodeCount = 104;
constexpr StartCard CardBySuit(int card) { return static_cast<StartCard>(card); }
constexpr StartCard FirstOfRank(int rank) {
  return static_cast<StartCard>(kFirstOfRankBase + rank);
}
constexpr StartCard FixedCard(int card) { return static_cast<StartCard>(kFixedCardBase + card); }
constexpr bool IsCardBySuit(StartCard c) { return Number(c) >= 1 && Number(c) <= kSuitStepCards; }
constexpr bool IsFirstOfRank(StartCard c) { return IsRank(Number(c) - kFirstOfRankBase); }
constexpr bool IsFixedCard(StartCard c) {
  return Number(c) > kFixedCardBase && Number(c) <= kFixedCardBase + kCardCodeCount;
}
// The rank a FirstOfRank code asks for (0 for any other code).
constexpr int RankOfFirst(StartCard c) {
  return IsFirstOfRank(c) ? Number(c) - kFirstOfRankBase : 0;
}

// A move limit or a face mode given as a count of cards.
constexpr MoveLimit MoveCount(int cards) { return static_cast<MoveLimit>(cards); }
constexpr bool IsMoveCount(MoveLimit m) { return Number(m) >= 0; }
constexpr FaceMode LastFaceUp(int cards) { return static_cast<FaceMode>(cards); }
constexpr bool IsLastFaceUp(FaceMode m) { return Number(m) >= 1; }

constexpr bool IsTemplate(int tableauStyle) {
  for (const NamedCode& c : NameTable<LayoutTemplate>()) {
    if (c.value == tableauStyle) return true;
  }
  return false;
}

// The tableau style word holds a row style or a layout template: the
// template it names, if it names one, and a template as the word holds it.
constexpr std::optional<LayoutTemplate> TemplateOf(TableauStyle style) {
  if (!IsTemplate(Number(style))) return std::nullopt;
  return static_cast<LayoutTemplate>(Number(style));
}
constexpr TableauStyle TemplateStyle(LayoutTemplate t) {
  return static_cast<TableauStyle>(Number(t));
}

static_assert(RankOfStart(RankStart(kKingRank)) == kKingRank && !IsRankStart(StartCode::AnyCard));
static_assert(IsFirstOfRank(FirstOfRank(kKingRank)) && !IsFirstOfRank(StartCard::SuitSteps));
static_assert(RankOfFirst(FirstOfRank(kAceRank)) == kAceRank && RankOfFirst(StartCard::None) == 0);
static_assert(!IsCardBySuit(StartCard::TopOfPack) && IsFixedCard(FixedCard(kCardCodeCount)));
static_assert(IsTemplate(51) && !IsTemplate(102) && IsTemplate(106));
static_assert(TemplateOf(TemplateStyle(LayoutTemplate::Diamond)) == LayoutTemplate::Diamond &&
              !TemplateOf(TableauStyle::RightOfStockPairTight));

// --- The words that speak a vocabulary --------------------------------------

// A vocabulary as the games source and the listing see it: its names, and
// the plain numbers it takes besides them.
struct Vocabulary {
  std::string_view noun;  // "game kind", for messages
  std::span<const NamedCode> names;
  std::span<const NamedCode> moreNames;  // the templates beside the tableau styles
  bool (*takesNumber)(int n) = nullptr;  // ranks, counts, card numbers
  std::string_view takes;                // what the word takes, for messages; else "names"
};

namespace detail {

constexpr bool RankNumber(int n) { return IsRank(n); }
constexpr bool StartCardNumber(int n) {
  const StartCard c = static_cast<StartCard>(n);
  return IsCardBySuit(c) || IsFirstOfRank(c) || IsFixedCard(c);
}
constexpr bool CountNumber(int n) { return n >= 0; }
constexpr bool FaceUpCount(int n) { return n >= 1; }

template <typename E>
constexpr Vocabulary Of(std::string_view noun, bool (*takesNumber)(int) = nullptr,
                        std::string_view takes = {}) {
  return Vocabulary{noun, NameTable<E>(), {}, takesNumber, takes};
}

inline constexpr Vocabulary kGameKinds = Of<GameKind>("game kind");
inline constexpr Vocabulary kBuildRules = Of<BuildRule>("build rule");
inline constexpr Vocabulary kDirections = Of<Direction>("direction");
inline constexpr Vocabulary kStartCodes =
    Of<StartCode>("start code", RankNumber, "start codes are ranks 1..13 or names");
inline constexpr Vocabulary kStartCards =
    Of<StartCard>("start card", StartCardNumber,
                  "start cards are 1..19, 51..63, 101..204 or names");
inline constexpr Vocabulary kMoveLimits =
    Of<MoveLimit>("move limit", CountNumber, "move limits are counts from 0 or names");
inline constexpr Vocabulary kRunRules = Of<RunRule>("run test");
inline constexpr Vocabulary kPileLayouts = Of<PileLayout>("pile layout");
inline constexpr Vocabulary kStockStyles = Of<StockStyle>("stock style");
inline constexpr Vocabulary kFoundationStyles = Of<FoundationStyle>("foundation style");
inline constexpr Vocabulary kTableauStyles{"tableau style", NameTable<TableauStyle>(),
                                           NameTable<LayoutTemplate>(), nullptr, {}};
inline constexpr Vocabulary kReserveStyles = Of<ReserveStyle>("reserve style");
inline constexpr Vocabulary kTalonStyles = Of<TalonStyle>("talon style");
inline constexpr Vocabulary kFillSources = Of<FillSource>("fill source");
inline constexpr Vocabulary kReserveKinds = Of<ReserveKind>("reserve kind");
// The names run from -3 to 0, the counts from 1: every number from -3 up.
inline constexpr Vocabulary kFaceModes =
    Of<FaceMode>("face mode", FaceUpCount, "face modes go from -3 up");
inline constexpr Vocabulary kKingDeals = Of<KingDeal>("King deal");
inline constexpr Vocabulary kTableauDeals = Of<TableauDeal>("stock deal");
inline constexpr Vocabulary kReserveDeals = Of<ReserveDeal>("stock deal");

}  // namespace detail

// The vocabulary of a rule word (by its number, per-pile words at any pile);
// nullptr for a word of plain numbers.
constexpr const Vocabulary* VocabularyOfWord(int word) {
  auto in = [word](int first, int count) { return word >= first && word < first + count; };
  using namespace detail;
  switch (word) {
    case rule::GameKind: return &kGameKinds;
    case rule::MaxMoveCards: return &kMoveLimits;
    case rule::RunMoveRule: return &kRunRules;
    case rule::TableauLayout:
    case rule::FoundationLayout:
    case rule::ReserveLayout: return &kPileLayouts;
    case rule::StockStyle: return &kStockStyles;
    case rule::FoundationStyle: return &kFoundationStyles;
    case rule::TableauStyle: return &kTableauStyles;
    case rule::ReserveStyle: return &kReserveStyles;
    case rule::TalonStyle: return &kTalonStyles;
    case rule::FillEmptyTableauFrom: return &kFillSources;
    case rule::KingDealRule: return &kKingDeals;
    default: break;
  }
  if (in(rule::FoundationRule, rule::FoundationRuleCount) ||
      in(rule::TableauRule, rule::TableauRuleCount)) {
    return &kBuildRules;
  }
  if (in(rule::FoundationDirection, rule::FoundationDirectionCount) ||
      in(rule::TableauDirection, rule::TableauDirectionCount)) {
    return &kDirections;
  }
  if (in(rule::FoundationBase, rule::FoundationBaseCount) ||
      in(rule::TableauStart, rule::TableauStartCount)) {
    return &kStartCodes;
  }
  if (in(rule::FoundationStartCard, rule::FoundationStartCardCount)) return &kStartCards;
  if (in(rule::ReserveKind, rule::ReserveKindCount)) return &kReserveKinds;
  if (in(rule::TableauFaceMode, rule::TableauFaceModeCount) ||
      in(rule::ReserveFaceMode, rule::ReserveFaceModeCount)) {
    return &kFaceModes;
  }
  if (in(rule::StockDealToTableau, rule::StockDealToTableauCount)) return &kTableauDeals;
  if (in(rule::StockDealToReserve, rule::StockDealToReserveCount)) return &kReserveDeals;
  return nullptr;
}

constexpr std::optional<int16_t> ValueOfName(const Vocabulary& v, std::string_view name) {
  for (std::span<const NamedCode> table : {v.names, v.moreNames}) {
    for (const NamedCode& c : table) {
      if (c.name == name) return c.value;
    }
  }
  return std::nullopt;
}

// Empty for a value without a name.
constexpr std::string_view NameOfValue(const Vocabulary& v, int value) {
  for (std::span<const NamedCode> table : {v.names, v.moreNames}) {
    for (const NamedCode& c : table) {
      if (c.value == value) return c.name;
    }
  }
  return {};
}

// A value means something when a name or the vocabulary's numbers say so.
constexpr bool Takes(const Vocabulary& v, int value) {
  return !NameOfValue(v, value).empty() || (v.takesNumber && v.takesNumber(value));
}

static_assert(VocabularyOfWord(rule::TableauRule + 25) == &detail::kBuildRules);
static_assert(Takes(*VocabularyOfWord(rule::TableauStyle), 106));
static_assert(!Takes(*VocabularyOfWord(rule::GameKind), 5));

// --- Pile kinds -------------------------------------------------------------
// One numbering for the kinds of pile: where a card lies, the card counter,
// the drop targets, the table's pile names and empty-pile markers. A drop
// prefers the higher kind on a tie, so the order of the numbers counts.
enum class PileKind : int16_t {
  None = 0,
  Stock = 1,
  Waste = 2,
  Talon = 3,  // the third stock-area slot
  Tableau = 4,
  Foundation = 5,
  Reserve = 6,
};

}  // namespace tw::code
