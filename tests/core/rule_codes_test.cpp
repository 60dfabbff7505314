/*
 * Tests the rule code tables: each enum's name table must map names to numbers and back, and each
 * word of the rule array that holds codes must have the right vocabulary, while plain number words
 * have none. The vocabularies are then tested for names beyond their own enum and for the plain
 * numbers they take.
 */
#include "core/rule_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tw::code {
namespace {

// For every entry in E's name table, the name must parse, give the table's number, and give the
// same name back; an unknown name must give no value.
template <typename E>
void ExpectRoundTrip(const char* type) {
  for (const NamedCode& c : NameTable<E>()) {
    std::optional<E> e = FromName<E>(c.name);
    ASSERT_TRUE(e.has_value()) << type << " " << c.name;
    EXPECT_EQ(Number(*e), c.value) << type << " " << c.name;
    EXPECT_EQ(NameOf(*e), c.name) << type;
  }
  EXPECT_FALSE(FromName<E>("NoSuchName").has_value()) << type;
}

TEST(RuleCodesTest, EveryNameTableReadsBothWays) {
  ExpectRoundTrip<GameKind>("GameKind");
  ExpectRoundTrip<BuildRule>("BuildRule");
  ExpectRoundTrip<Direction>("Direction");
  ExpectRoundTrip<StartCode>("StartCode");
  ExpectRoundTrip<StartCard>("StartCard");
  ExpectRoundTrip<MoveLimit>("MoveLimit");
  ExpectRoundTrip<RunRule>("RunRule");
  ExpectRoundTrip<PileLayout>("PileLayout");
  ExpectRoundTrip<StockStyle>("StockStyle");
  ExpectRoundTrip<FoundationStyle>("FoundationStyle");
  ExpectRoundTrip<TableauStyle>("TableauStyle");
  ExpectRoundTrip<ReserveStyle>("ReserveStyle");
  ExpectRoundTrip<TalonStyle>("TalonStyle");
  ExpectRoundTrip<LayoutTemplate>("LayoutTemplate");
  ExpectRoundTrip<FillSource>("FillSource");
  ExpectRoundTrip<ReserveKind>("ReserveKind");
  ExpectRoundTrip<FaceMode>("FaceMode");
  ExpectRoundTrip<KingDeal>("KingDeal");
  ExpectRoundTrip<TableauDeal>("TableauDeal");
  ExpectRoundTrip<ReserveDeal>("ReserveDeal");
  // A rank or a count is a value without a name.
  EXPECT_EQ(NameOf(RankStart(7)), "");
  EXPECT_EQ(RankOfStart(StartCode::OneBelowBase), 0);
}

// Every pile of a per-pile word speaks its vocabulary, and the words of plain
// numbers speak none: a word left out would let any number through the
// games source unchecked.
TEST(RuleCodesTest, EveryWordOfACodedKindHasItsVocabulary) {
  // Each row lists a run of words, from first to first plus count, that must share one vocabulary
  // noun.
  struct {
    int first, count;
    std::string_view noun;  // empty: plain numbers
  } words[] = {
      {rule::GameKind, 1, "game kind"},
      {rule::FoundationRule, rule::FoundationRuleCount, "build rule"},
      {rule::TableauRule, rule::TableauRuleCount, "build rule"},
      {rule::FoundationDirection, rule::FoundationDirectionCount, "direction"},
      {rule::TableauDirection, rule::TableauDirectionCount, "direction"},
      {rule::FoundationBase, rule::FoundationBaseCount, "start code"},
      {rule::TableauStart, rule::TableauStartCount, "start code"},
      {rule::FoundationStartCard, rule::FoundationStartCardCount, "start card"},
      {rule::MaxMoveCards, 1, "move limit"},
      {rule::RunMoveRule, 1, "run test"},
      {rule::TableauLayout, 3, "pile layout"},
      {rule::StockStyle, 1, "stock style"},
      {rule::FoundationStyle, 1, "foundation style"},
      {rule::TableauStyle, 1, "tableau style"},
      {rule::ReserveStyle, 1, "reserve style"},
      {rule::TalonStyle, 1, "talon style"},
      {rule::FillEmptyTableauFrom, 1, "fill source"},
      {rule::ReserveKind, rule::ReserveKindCount, "reserve kind"},
      {rule::TableauFaceMode, rule::TableauFaceModeCount, "face mode"},
      {rule::ReserveFaceMode, rule::ReserveFaceModeCount, "face mode"},
      {rule::KingDealRule, 1, "King deal"},
      {rule::StockDealToTableau, rule::StockDealToTableauCount, "stock deal"},
      {rule::StockDealToReserve, rule::StockDealToReserveCount, "stock deal"},
  };
  std::set<int> coded;
  for (const auto& w : words) {
    for (int p = w.first; p < w.first + w.count; ++p) {
      const Vocabulary* v = VocabularyOfWord(p);
      ASSERT_NE(v, nullptr) << "word " << p;
      EXPECT_EQ(v->noun, w.noun) << "word " << p;
      coded.insert(p);
    }
  }
  // Any word outside those runs must have no vocabulary, so a coded word left out of the list
  // fails here.
  for (int p = 0; p < kRuleWordCount; ++p) {
    if (!coded.count(p)) {
      EXPECT_EQ(VocabularyOfWord(p), nullptr) << "word " << p;
    }
  }

  // The tableau style word reads the templates' names as well as its own.
  const Vocabulary& tableau = *VocabularyOfWord(rule::TableauStyle);
  // The template name Staircase reads as 54 on the tableau style word, beside the word's own names
  // such as Centred.
  EXPECT_EQ(ValueOfName(tableau, "Staircase"), 54);
  EXPECT_EQ(NameOfValue(tableau, 54), "Staircase");
  EXPECT_EQ(ValueOfName(tableau, "Centred"), 1);
  // Plain numbers beside the names: ranks, counts, card numbers.
  const Vocabulary& start = *VocabularyOfWord(rule::TableauStart);
  // Ranks run up to 13; 14 and -2 are refused.
  EXPECT_TRUE(Takes(start, 13));
  EXPECT_FALSE(Takes(start, 14));
  EXPECT_FALSE(Takes(start, -2));
  // The eighth reserve face mode word takes numbers from -3 to 40.
  const Vocabulary& faces = *VocabularyOfWord(rule::ReserveFaceMode + 7);
  EXPECT_TRUE(Takes(faces, -3));
  EXPECT_TRUE(Takes(faces, 40));
  EXPECT_FALSE(Takes(faces, -4));
  const Vocabulary& cards = *VocabularyOfWord(rule::FoundationStartCard);
  // Card numbers are taken in bands; the two lists check the values on both sides of each band's
  // edges.
  for (int n : {1, 19, 20, 51, 63, 101, 204}) EXPECT_TRUE(Takes(cards, n)) << n;
  for (int n : {-1, 22, 50, 64, 100, 205}) EXPECT_FALSE(Takes(cards, n)) << n;
}

}  // namespace
}  // namespace tw::code
