/*
 * Checks the games-source generator from two sides: small inline sources fed to BuildCatalogue,
 * tested for the words they resolve to, the fault messages they raise and the GAMES.DAT lines
 * EncodeGamesDat writes; then the shipped data/games sources against the shipped GAMES.DAT as the
 * program's own loader reads it. Inline sources build on kTiny, whose game block stays open so
 * each test appends its own items and the closing end. The shipped tests share a fixture that
 * parses every source, copies GAMES.DAT into a private folder and loads its catalogue before any
 * game is read.
 */
#include "tools/gamesdat/gamesdat.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/customgames.h"
#include "core/gamesfile.h"
#include "core/rule_codes.h"
#include "core/util.h"
#include "platform/sys/files.h"

namespace tw::gamesdat {
namespace {

namespace fs = std::filesystem;

// A valid game that deals exactly its 52 cards, 4 tableau piles of 13 each. The block has no end
// line, so every user appends items and end; items appended after uses override Rows and Deal.
const char* kTiny = R"(
profile Rows
  TableauRow = 2
  TableauStyle = 1
end
profile Deal
  CardCount = 52
  FoundationCount = 4
  TableauCount = 4
  TableauCards[*] = 13
  MaxMoveCards = 1
  FoundationMaxCards = 13
end
game 1 Tiny
  family 4
  uses Rows Deal
)";

// Parses text as the single source t.games and keeps only the messages; the bool result is dropped
// because the cases look for a message, not for failure.
std::vector<std::string> Errors(const std::string& text) {
  std::vector<Game> games;
  std::vector<std::string> errors;
  BuildCatalogue({{"t.games", text}}, games, errors);
  return errors;
}

// One message per line, used both for substring searches and for failure output.
std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  return all;
}

TEST(GamesSourceTest, ResolvesProfilesAndPileLists) {
  std::vector<Game> games;
  std::vector<std::string> errors;
  std::string text = std::string(kTiny) + R"(
  TableauStart[*] = -1
  TableauStart[1..2] = 13     # a game's own words win over [*] given before
  TableauFaceMode = 1 2 3 4
  StockStyle = 5; StockRow = 1
  TableauRow = 3
end
)";
  ASSERT_TRUE(BuildCatalogue({{"t.games", text}}, games, errors)) << Joined(errors);
  ASSERT_EQ(games.size(), 1u);
  const auto& w = games[0].words;
  // [*] set piles 0..3 to -1, then [1..2] overwrote piles 1 and 2, so pile 3 keeps -1.
  EXPECT_EQ(w[rule::TableauStart + 0], -1);
  EXPECT_EQ(w[rule::TableauStart + 1], 13);
  EXPECT_EQ(w[rule::TableauStart + 3], -1);
  EXPECT_EQ(w[rule::TableauStart + 4], 0);  // [*] stops at the piles in use
  // A list of four values fills piles 0..3 from pile 0, so pile 3 takes the fourth value.
  EXPECT_EQ(w[rule::TableauFaceMode + 3], 4);
  // The game's own TableauRow 3 overrides the 2 of profile Rows, while TableauStyle comes from the
  // profile untouched.
  EXPECT_EQ(w[rule::TableauRow], 3);
  EXPECT_EQ(w[rule::TableauStyle], 1);
  EXPECT_EQ(w[rule::StockRow], 1);
  // TableauStart[3] being 101 puts TableauStart itself at word 98; name and number must map both
  // ways.
  EXPECT_EQ(WordNumber("TableauStart[3]"), 101);
  EXPECT_EQ(WordName(101), "TableauStart[3]");
}

// The deal cases trace the card count: kTiny deals 4 × 13 = 52, so StockCards = 1 makes 53, and
// TableauCount = 5 lets [*] give pile 4 another 13 for 65; both break the sum against CardCount.
TEST(GamesSourceTest, RefusesFaultsNamingTheGameAndTheWord) {
  struct {
    const char* extra;
    const char* message;
  } cases[] = {
      {"Tabluea = 1", "game 1 \"Tiny\": unknown rule word \"Tabluea\""},
      {"StockCards = 40000", "\"Tiny\": StockCards: 40000 is outside the range of a 16-bit word"},
      {"Deals = -32769", "Deals: -32769 is outside"},
      {"Deals = many", "Deals: \"many\" is not a number"},
      {"TableauCount = 27\nTableauCards[26] = 1",
       "\"Tiny\": TableauCards[26]: pile index outside 0..25"},
      {"TableauCount = 27", "\"Tiny\": TableauCount: 27 is outside 0..26"},
      {"FoundationCount = 17", "\"Tiny\": FoundationCount: 17 is outside 0..16"},
      {"ReserveCount = 9", "\"Tiny\": ReserveCount: 9 is outside 0..8"},
      {"StockCards = 1", "\"Tiny\": CardCount: the deal does not add up"},
      {"FirstCardToFoundation = 1", "CardCount: the deal does not add up"},
      {"FoundationStartCard[*] = 1", "CardCount: the deal does not add up"},
      {"TableauCards[5] = 1",
       "\"Tiny\": TableauCards[5]: cards dealt to a pile that is not in use"},
      {"CardCount = 78", "CardCount: 78 is neither 52 nor 104"},
      {"TableauCount = 5", "the deal does not add up"},
      {"Deals = 1\nDeals = 2", "\"Tiny\": Deals: given twice in this block"},
      {"Deals[0] = 1", "Deals is a single word"},
      {"uses Nowhere", "\"Tiny\": unknown profile \"Nowhere\""},
      {"selected\nfamily 1000", "family must be a number within 0..999"},
      {"Name = FreeCell", "unknown rule word \"Name\""},
      {"TableauFaceMode[2] = -4", "TableauFaceMode[2]: face modes go from -3 up"},
      {"ReserveCount = 1\nReserveCards = 4\nReserveFaceMode = 1\nTableauCards[0] = 9",
       "ReserveFaceMode[0]: reserve cards are never turned face up"},
      {"HasWaste = 1\nCardsPerStockTurn = 1\nStockDealToTableau[*] = 1",
       "StockDealToTableau: never used"},
      {"HasWaste = 1", "CardsPerStockTurn: a stock that turns cards needs at least 1"},
      {"MaxMoveCards = 0", "MaxMoveCards: 0 lets no card be moved"},
      {"FoundationMaxCards = 0", "FoundationMaxCards: 0 refuses every play"},
  };
  // Each case is kTiny plus the faulty items and end; only the expected message must be among the
  // errors, so other faults reported alongside do not fail the case.
  for (const auto& c : cases) {
    std::vector<std::string> errors = Errors(std::string(kTiny) + c.extra + "\nend\n");
    EXPECT_NE(Joined(errors).find(c.message), std::string::npos) << c.extra << "\n"
                                                                 << Joined(errors);
  }
  // kTiny closed as it stands must raise no fault, so each failure above comes from its extra
  // items.
  std::string tiny = std::string(kTiny) + "end\n";
  EXPECT_TRUE(Errors(tiny).empty()) << Joined(Errors(tiny));
  // Game numbers must be unique and names clash without regard to case, TINY against Tiny; both
  // faults are expected from one run, so checking goes on past the first.
  std::string again = tiny + "game 1 Other\nfamily 4\nend\ngame 2 TINY\nfamily 4\nend\n";
  std::string all = Joined(Errors(again));
  EXPECT_NE(all.find("game 1 \"Other\": game number 1 is already used by \"Tiny\""),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("game 2 \"TINY\": the name is already used by game 1"), std::string::npos)
      << all;
  // A block cut off by the end of the text is reported, as is a game number above 999.
  EXPECT_NE(Joined(Errors("game 5 Open\nfamily 4\n")).find("\"end\" missing"), std::string::npos);
  EXPECT_NE(Joined(Errors("game 1000 Big\nend\n")).find("not within 0..999"), std::string::npos);
}

// Coded words take the names of core/rule_codes.h beside their numbers;
// ranks, counts and card numbers stay numbers.
TEST(GamesSourceTest, CodedWordsTakeNamesAndRefuseNumbersNamingNothing) {
  std::vector<Game> games;
  std::vector<std::string> errors;
  std::string text = std::string(kTiny) + R"(
  GameKind = SlyFox
  TableauRule = AlternateColours SameSuit 3 AnySuit
  TableauStart[*] = OneBelowBase; TableauStart[3] = 13
  TableauStyle = Staircase
  FoundationStartCard[*] = SameAsFirst
  MaxMoveCards = FreeCellLimit
  TableauFaceMode = AllUp 2 BottomUpOnly AllDown
end
)";
  ASSERT_TRUE(BuildCatalogue({{"t.games", text}}, games, errors)) << Joined(errors);
  const auto& w = games[0].words;
  // Names resolve to the numbers pinned here; a list may mix names with plain numbers, as the 3 in
  // TableauRule shows, and ';' puts two items on one line with the later [3] overriding [*].
  EXPECT_EQ(w[rule::GameKind], 23);
  EXPECT_EQ(std::vector<int>(w.begin() + rule::TableauRule, w.begin() + rule::TableauRule + 4),
            (std::vector<int>{3, 0, 3, 2}));
  EXPECT_EQ(std::vector<int>(w.begin() + rule::TableauStart, w.begin() + rule::TableauStart + 4),
            (std::vector<int>{91, 91, 91, 13}));
  EXPECT_EQ(w[rule::TableauStyle], 54);
  EXPECT_EQ(w[rule::FoundationStartCard + 3], 92);
  EXPECT_EQ(w[rule::MaxMoveCards], -5);
  EXPECT_EQ(std::vector<int>(w.begin() + rule::TableauFaceMode,
                             w.begin() + rule::TableauFaceMode + 4),
            (std::vector<int>{99, 2, -3, 0}));
  // Each listing line starts with the word number; a coded value shows its name with the number in
  // parentheses, while TableauStart[3] = 13 and TableauFaceMode[1] = 2 appear as bare numbers.
  const std::string listing = ListingText(games);
  for (const char* line : {"33 GameKind = SlyFox (23)\n", "101 TableauStart[3] = 13\n",
                           "251 TableauStyle = Staircase (54)\n", "293 TableauFaceMode[1] = 2\n"}) {
    EXPECT_NE(listing.find(line), std::string::npos) << line << listing;
  }

  // Coded words refuse numbers that name nothing and unknown names; a name from another
  // vocabulary, SameSuit for TableauStyle, is refused too, and an uncoded count word takes no
  // names at all.
  struct {
    const char* extra;
    const char* message;
  } refused[] = {
      {"GameKind = Sly", "\"Tiny\": GameKind: unknown game kind \"Sly\""},
      {"GameKind = 5", "\"Tiny\": GameKind: game kinds are names, not 5"},
      {"TableauRule[1] = 9", "TableauRule[1]: build rules are names, not 9"},
      {"TableauStart[0] = 14", "TableauStart[0]: start codes are ranks 1..13 or names, not 14"},
      {"FoundationStartCard[0] = 30", "start cards are 1..19, 51..63, 101..204 or names, not 30"},
      {"MaxMoveCards = -2", "MaxMoveCards: move limits are counts from 0 or names, not -2"},
      {"TableauStyle = 102", "TableauStyle: tableau styles are names, not 102"},
      {"TableauStyle = SameSuit", "TableauStyle: unknown tableau style \"SameSuit\""},
      {"TableauCount = Four", "TableauCount: \"Four\" is not a number"},
  };
  for (const auto& c : refused) {
    std::vector<std::string> errors = Errors(std::string(kTiny) + c.extra + "\nend\n");
    EXPECT_NE(Joined(errors).find(c.message), std::string::npos) << c.extra << "\n"
                                                                 << Joined(errors);
  }
}

TEST(GamesSourceTest, EncodesColumnsByGameNumber) {
  std::vector<Game> games;
  std::vector<std::string> errors;
  // Games 0, 1 and 3 leave a gap at 2 to show how an absent number is encoded; games 0 and 3 put
  // every card in the stock.
  std::string text = std::string(kTiny) + "Deals = -12\nend\n" +
                     "game 0 Nought\nfamily 5\nselected\nuses Rows\nCardCount = 104\n"
                     "StockCards = 104\nDeals = 7\nend\n" +
                     "game 3 Three\nfamily 12\nedition 9\nCardCount = 52\nStockCards = 52\nend\n";
  ASSERT_TRUE(BuildCatalogue({{"t.games", text}}, games, errors)) << Joined(errors);
  std::vector<std::string> lines = EncodeGamesDat(games);
  // [Sect1], one line per game (3), [Sect2], one line per word 1..343, [SectS] and one line after
  // it: 350 lines.
  ASSERT_EQ(lines.size(), 1u + 3 + 1 + 343 + 1 + 1);
  EXPECT_EQ(lines[0], "[Sect1]");
  // Game lines come in number order, so lines[1] is game 0 and lines[3] is game 3.
  EXPECT_EQ(ShiftText(lines[1]), "5   0000  " + PadRight("Nought", 50));
  EXPECT_EQ(ShiftText(lines[3]), "12  0039  " + PadRight("Three", 50));
  EXPECT_EQ(lines[4], "[Sect2]");
  // [Sect2] sits at index 4 and words count from 1, so word p is the line at 4 + p.
  const std::string& deals = lines[4 + rule::Deals];
  EXPECT_EQ(deals.substr(0, 4), "0013");
  // After 16 leading characters comes one 10-character column per game number 0..3, each but the
  // last followed by one separator: 16 + 4 × 11 − 1 = 59.
  EXPECT_EQ(deals.size(), 16u + 4 * 11 - 1);
  EXPECT_EQ(ShiftText(deals.substr(16, 10)), "7         ");          // game 0 at character 17
  EXPECT_EQ(ShiftText(deals.substr(27, 10)), "-12       ");          // game 1 at character 28
  EXPECT_EQ(ShiftText(deals.substr(38, 10)), std::string(10, ' '));  // no game 2
  // Game 3 gives no Deals, so its column holds 0 rather than blanks like the absent game 2.
  EXPECT_EQ(ShiftText(deals.substr(49, 10)), "0         ");
  // Every word line starts with its word number in four digits, in order.
  for (int p = 1; p <= 343; ++p) EXPECT_EQ(std::stoi(lines[4 + p].substr(0, 4)), p);
  EXPECT_EQ(lines[348], "[SectS]");
  EXPECT_EQ(ShiftText(lines[349]), "0");
}

// The shipped source, read by the generator's parser, against the shipped
// GAMES.DAT read back through the program's own loader.
class ShippedGamesTest : public ::testing::Test {
 protected:
  // Reads every .games file of the source tree in whatever order the directory yields;
  // BuildCatalogue returns the games in number order regardless.
  void SetUp() override {
    std::vector<SourceText> sources;
    for (const auto& e : fs::directory_iterator(fs::path(TW_SOURCE_DIR) / "data" / "games")) {
      if (e.path().extension() != ".games") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      sources.push_back({e.path().filename().string(), text.str()});
    }
    std::vector<std::string> errors;
    ASSERT_TRUE(BuildCatalogue(sources, games, errors)) << Joined(errors);

    // The folder name carries the process id so that concurrent runs do not share it; the tests
    // then work on a copy rather than the shipped file.
    dir = fs::temp_directory_path() / ("tw_gamesdat_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(TW_DIST_DIR "/GAMES.DAT", dir / "GAMES.DAT",
                  fs::copy_options::overwrite_existing);
    // The context must point at the copied folder before LoadGameCatalogue reads GAMES.DAT from
    // it.
    CreateSharedGlobals(ctx, dir.string() + "/");
    std::string error;
    ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Selects the game through the Game setting, which LoadGameRules reads, then compares all
  // kRuleWordCount words, naming the word of any mismatch.
  void ExpectLoads(int game, const std::array<int16_t, kRuleWordCount>& want,
                   const std::string& what) {
    ctx.SetCfg(cfg::Game, std::to_string(game));
    ASSERT_TRUE(LoadGameRules(ctx)) << what;
    for (int p = 0; p < kRuleWordCount; ++p) {
      EXPECT_EQ(ctx.GameRules[p], want[static_cast<size_t>(p)]) << what << ": " << WordName(p);
    }
  }

  std::vector<Game> games;
  fs::path dir;
  GameContext ctx;
};

TEST_F(ShippedGamesTest, EveryGameReadsBackAsItsSource) {
  ASSERT_FALSE(games.empty());
  for (const Game& g : games) {
    ExpectLoads(g.number, g.words, g.name);
    // Edition 9 hides a game: the loader reports no name and family -1, yet its rules still load
    // and are compared above.
    EXPECT_EQ(GameNameFromNumber(ctx, g.number), g.edition == '9' ? "" : g.name);
    EXPECT_EQ(GameFamilyFromNumber(ctx, g.number), g.edition == '9' ? -1 : g.family);
    // A direct read of six chosen words must agree with the source as well.
    EXPECT_EQ(ReadGamesDatValues(ctx, g.number, {338, 339, 340, 341, 32, 263}),
              (std::vector<int16_t>{g.words[338], g.words[339], g.words[340], g.words[341],
                                    g.words[32], g.words[263]}));
  }
  EXPECT_EQ(GameNameFromNumber(ctx, 1), "FreeCell");
}

// Every coded word of every shipped game, as the program loads it, holds a
// value its vocabulary names (or takes as a rank or count): the words the
// source leaves at 0 included.
TEST_F(ShippedGamesTest, EveryCodedValueHasAMeaning) {
  for (const Game& g : games) {
    ctx.SetCfg(cfg::Game, std::to_string(g.number));
    ASSERT_TRUE(LoadGameRules(ctx)) << g.name;
    for (int p = 0; p < kRuleWordCount; ++p) {
      // Words without a vocabulary are skipped; a coded word the source leaves at 0 is still
      // checked, so 0 must be a value its vocabulary takes.
      const code::Vocabulary* v = code::VocabularyOfWord(p);
      EXPECT_TRUE(v == nullptr || code::Takes(*v, ctx.GameRules[p]))
          << g.name << ": " << WordName(p) << " = " << ctx.GameRules[p];
    }
  }
}

// Each visible game gets a custom variant, taking the three override sets in turn; hidden games
// get none.
TEST_F(ShippedGamesTest, CustomVariantsReadBackWithTheirOverrides) {
  struct {
    int cards, passes, start;
    int16_t startWord;
  } variants[] = {{2, 3, 2, -1}, {5, -1, 1, 91}, {1, 999, 3, 0}};
  int k = 0;
  for (const Game& g : games) {
    if (g.edition == '9') continue;
    // k counts only visible games, so the three sets go round in the order of the visible games.
    const auto& v = variants[k++ % 3];
    int number = 0;
    std::string error;
    ASSERT_TRUE(AddCustomGame(ctx, "Variant of " + g.name, g.number, v.cards, v.passes, v.start,
                              number, error))
        << error;
    // The expected words are the base game's with the stock-turn count, the deal count and the
    // start word of each tableau pile in use replaced; startWord is the value paired in the table
    // with that start argument.
    std::array<int16_t, kRuleWordCount> want = g.words;
    want[rule::CardsPerStockTurn] = static_cast<int16_t>(v.cards);
    want[rule::Deals] = static_cast<int16_t>(v.passes);
    // Only piles below the base game's TableauCount change; the rest keep the source values.
    for (int i = 0; i < g.words[rule::TableauCount]; ++i) {
      want[static_cast<size_t>(rule::TableauStart + i)] = v.startWord;
    }
    ExpectLoads(number, want, "variant of " + g.name);
    EXPECT_EQ(GameNameFromNumber(ctx, number), "Variant of " + g.name);
  }
}

}  // namespace
}  // namespace tw::gamesdat
