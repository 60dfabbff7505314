// The numbers of the rule words: a game's 344 signed 16-bit values, indexed by
// parameter number, as one column of the games file holds them.
#pragma once

namespace tw {

// Single rule words: X(name, word).
#define TW_RULE_WORDS(X)                 \
  X(FirstCardToFoundation, 1)            \
  X(StockFaceDown, 6)                    \
  X(HasStock, 7)                         \
  X(HasWaste, 8)                         \
  X(ExtraFoundationCard, 10)             \
  X(SingleCardPick, 12)                  \
  X(Deals, 13)                           \
  X(TableauRedeal, 14)                   \
  X(FoundationPick, 15)                  \
  X(AutoplayAllowed, 16)                 \
  X(CardsPerStockTurn, 17)               \
  X(BaseCardsPileMajor, 19)              \
  X(SortFoundations, 21)                 \
  X(KingsToBottom, 22)                   \
  X(FoundationMaxCards, 23)              \
  X(PredefinedCardsAt640, 27)            \
  X(SelectionFoundation, 28)             \
  X(FoundationOnlyOpening, 29)           \
  X(FillTableausAfterFirstMove, 30)      \
  X(ScoreCardsAtDeal, 31)                \
  X(OverallMax, 32)                      \
  X(WasteStartCard, 244)                 \
  X(StockIsTarget, 245)                  \
  X(NoStockDrop, 246)                    \
  X(StockRow, 248)                       \
  X(FoundationRow, 250)                  \
  X(TableauRow, 252)                     \
  X(TableauRows, 253)                    \
  X(ReserveRow, 255)                     \
  X(TalonRow, 257)                       \
  X(StockCount, 258)                     \
  X(FoundationCount, 259)                \
  X(TableauCount, 260)                   \
  X(ReserveCount, 261)                   \
  X(TalonCount, 262)                     \
  X(CardCount, 263)                      \
  X(StockCards, 264)                     \
  X(WasteCards, 265)                     \
  X(DiscardCards, 318)                   \
  X(CustomizableCardsPerTurn, 335)       \
  X(CustomizableDeals, 336)              \
  X(CustomizableTableauStart, 337)       \
  X(Length, 338)                         \
  X(Difficulty, 339)                     \
  X(Attribute340, 340)                   \
  X(WinChance, 341)

// Single rule words that speak a vocabulary of core/rule_codes.h:
// X(name, word, type). The rules record reads them as their enum.
#define TW_CODED_RULE_WORDS(X)                      \
  X(RunMoveRule, 2, code::RunRule)                  \
  X(TableauLayout, 3, code::PileLayout)             \
  X(FoundationLayout, 4, code::PileLayout)          \
  X(ReserveLayout, 5, code::PileLayout)             \
  X(MaxMoveCards, 11, code::MoveLimit)              \
  X(FillEmptyTableauFrom, 18, code::FillSource)     \
  X(KingDealRule, 24, code::KingDeal)               \
  X(GameKind, 33, code::GameKind)                   \
  X(StockStyle, 247, code::StockStyle)              \
  X(FoundationStyle, 249, code::FoundationStyle)    \
  X(TableauStyle, 251, code::TableauStyle)          \
  X(ReserveStyle, 254, code::ReserveStyle)          \
  X(TalonStyle, 256, code::TalonStyle)

// Per-pile rule words: X(name, first word, count). Index i is 0-based.
#define TW_RULE_ARRAYS(X)                \
  X(TableauWrap, 176, 26)                \
  X(TableauCards, 266, 26)               \
  X(ReserveCards, 319, 8)                \
  X(WinOdds, 342, 2)

// Per-pile rule words that speak a vocabulary: X(name, first word, count, type).
#define TW_CODED_RULE_ARRAYS(X)                     \
  X(FoundationBase, 34, 16, code::StartCode)        \
  X(FoundationDirection, 50, 16, code::Direction)   \
  X(FoundationRule, 66, 16, code::BuildRule)        \
  X(FoundationStartCard, 82, 16, code::StartCard)   \
  X(TableauStart, 98, 26, code::StartCode)          \
  X(TableauDirection, 124, 26, code::Direction)     \
  X(TableauRule, 150, 26, code::BuildRule)          \
  X(StockDealToTableau, 202, 26, code::TableauDeal) \
  X(ReserveKind, 228, 8, code::ReserveKind)         \
  X(StockDealToReserve, 236, 8, code::ReserveDeal)  \
  X(TableauFaceMode, 292, 26, code::FaceMode)       \
  X(ReserveFaceMode, 327, 8, code::FaceMode)

namespace rule {
// Each single rule word becomes a constexpr int named for it whose value is its word number, so
// rule::HasStock is 7 and indexes a rules record directly.
#define TW_RULE_ENUM(name, word) constexpr int name = word;
// A per-pile list gives two constants: the first word and the count. For example, TableauCards is
// 266 and TableauCardsCount is 26, so tableau i (0-based) is word 266 + i and the last tableau is
// word 291, just before TableauFaceMode at 292.
#define TW_RULE_ARRAY_ENUM(name, first, count) \
  constexpr int name = first;                  \
  constexpr int name##Count = count;
// The vocabulary type is dropped here. Inside namespace rule only the word number matters; the
// enum type is used by the accessors that expand the same list with their own X macro.
#define TW_CODED_RULE_ENUM(name, word, type) TW_RULE_ENUM(name, word)
// As for single coded words, the type is dropped and only the first word and count constants
// remain, e.g. ReserveKind = 228 and ReserveKindCount = 8, covering words 228..235.
#define TW_CODED_RULE_ARRAY_ENUM(name, first, count, type) TW_RULE_ARRAY_ENUM(name, first, count)
// All four lists are expanded into one namespace, so a name used in two lists would be a
// redefinition and fail to compile. The per-pile ranges run back to back from 34 (FoundationBase)
// through 243 (StockDealToReserve), with the single word 244 after them. The helper macros are
// undefined right after, so the lists can be expanded again elsewhere with other X macros.
TW_RULE_WORDS(TW_RULE_ENUM)
TW_CODED_RULE_WORDS(TW_CODED_RULE_ENUM)
TW_RULE_ARRAYS(TW_RULE_ARRAY_ENUM)
TW_CODED_RULE_ARRAYS(TW_CODED_RULE_ARRAY_ENUM)
#undef TW_RULE_ENUM
#undef TW_RULE_ARRAY_ENUM
#undef TW_CODED_RULE_ENUM
#undef TW_CODED_RULE_ARRAY_ENUM
}  // namespace rule

// Words run from 0 to 343. WinOdds starts at 342 with count 2, so its last word, 343, is the final
// index; any new word must stay below this count or the record arrays sized by it overflow.
constexpr int kRuleWordCount = 344;

}  // namespace tw
