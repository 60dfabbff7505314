/*
 * Tests the reader of the games data file: decoding single fields of a rule line, building the
 * catalogue, loading one game's rules or a custom variant built on a base game, the name, number
 * and family lookups, the messages for a damaged file, and saving and restoring the pile rules.
 * The fixture writes a small GAMES.DAT from Games() and Rules() before each test. Write drops the
 * cached file data so the next load reads the new bytes. The last two tests read the shipped file
 * instead, and check that every game loads and that the numbers the tests use still name their
 * games.
 */
#include "core/gamesfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/customgames.h"
#include "tests/core/games_fixture.h"
#include "tests/support/games.h"

namespace tw {
namespace {

using testing::FixtureGame;
using testing::FixtureRules;

std::vector<FixtureGame> Games() {
  // The second value is the family: GameFamilyFromNumber reads 5 for game 0 and 7 for game 3. The
  // '9' on game 4 keeps it out of GameList and out of every lookup by name, number or family.
  return {{0, 5, "Zero"}, {1, 4, "FreeCell"}, {3, 7, "Three"}, {4, 9, "Hidden", '9'}};
}

FixtureRules Rules() {
  FixtureRules r;
  // Each game gets its own value on parameter 1, so a test can tell which column was read: game 1
  // reads 2.
  r[1] = {{0, "1"}, {1, "2"}, {3, "3"}, {4, "4"}};
  r[17] = {{0, "5"}, {1, "-7"}};  // game 3: blank field
  // Parameters 98 to 123 are the 26 tableau start words; only game 1 has a value, 13, which reads
  // back as RankStart(13) and as SavedPileRules[25].
  for (int p = 98; p <= 123; ++p) r[p] = {{1, "13"}};
  r[260] = {{1, "3"}};
  r[263] = {{0, "52"}, {1, "52"}, {3, "104"}};
  // 40000 does not fit an int16_t and loads as 32767.
  r[342] = {{1, "40000"}};
  // No line for parameter 5.
  return r;
}

// Builds one custom record: the number, the name padded to 50 characters, the base game
// zero-padded to four digits (base 1 gives "0001"), CRLF, the rule line, CRLF, then 28 blank
// lines.
std::string CustomRecord(int number, const std::string& name, int base, const std::string& rule) {
  std::string n = std::to_string(number), b = std::to_string(base);
  return n + PadRight(name, 50) + std::string(4 - b.size(), '0') + b + "\r\n" + rule + "\r\n" + [] {
    std::string blank;
    for (int i = 0; i < 28; ++i) blank += "\r\n";
    return blank;
  }();
}

class GamesFileTest : public ::testing::Test {
 protected:
  // The selected games {3, 1} are what GamesData->SelectedGames() later returns.
  void SetUp() override {
    CreateSharedGlobals(ctx, dir.Dir());
    Write(testing::GamesFileLines(Games(), Rules(), {3, 1}));
  }
  void Write(const std::vector<std::string>& lines) {
    testing::WriteLines(dir.File("GAMES.DAT"), lines);
    // Without this reset the cached data of the earlier file would be used by the next load.
    ctx.GamesData.reset();
  }
  void WriteCustom(const std::string& records) {
    sys::MakeDirectory(dir.File("DATA"));
    dir.Write("DATA/GAM_CUST.DAT", "[R-0301]\r\n" + records);
  }
  // Load reads the game from the configuration, so the number is set there first; the result is
  // LoadGameRules' success.
  bool Load(const std::string& game) {
    ctx.SetCfg(cfg::Game, game);
    return LoadGameRules(ctx);
  }
  void Catalogue() {
    std::string error;
    ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
  }

  testing::TempDir dir;
  GameContext ctx;
};

TEST(RuleFieldTest, ColumnsAndFieldStates) {
  // The parameter number is followed by 12 blanks, and each game's field starts 11 characters
  // after the last: game 0 at index 16, game 1 at 27, game 2 at 38, game 3 at 49, game 4 at 60.
  std::string line = "0017" + std::string(12, ' ') + ShiftText(std::string(54, ' '));
  line.replace(16, 2, ShiftText("12"));  // game 0 at character 17
  line.replace(27, 2, ShiftText("-3"));  // game 1 at character 28
  line.replace(49, 3, ShiftText("1x2"));
  line.replace(60, 10, std::string(10, ' '));  // unshifted blanks read as empty too
  struct {
    std::string text;
    int game;
    RuleField field;
    int16_t value;
  } cases[] = {
      {line, 0, RuleField::Value, 12},
      {line, 1, RuleField::Value, -3},
      {line, 2, RuleField::Empty, 0},
      {line, 3, RuleField::Bad, 0},
      {line, 4, RuleField::Empty, 0},
      {line.substr(0, 30), 1, RuleField::Cut, -3},
      {line.substr(0, 27), 1, RuleField::Missing, 0},
      {line, -1, RuleField::Missing, 0},
      {"0017" + std::string(12, ' ') + ShiftText("99999"), 0, RuleField::Cut, 32767},
  };
  for (const auto& c : cases) {
    // v starts at 1 so each case shows that DecodeRuleField writes v every time, 0 for Empty, Bad
    // and Missing.
    int16_t v = 1;
    EXPECT_EQ(DecodeRuleField(c.text, c.game, v), c.field) << c.game;
    EXPECT_EQ(v, c.value) << c.game;
  }
}

TEST_F(GamesFileTest, LoadsColumnsAndMissingLinesReadZeroOrMinus99) {
  Catalogue();
  EXPECT_EQ(ctx.GameList.size(), 3u);  // the hidden game is not offered

  ASSERT_TRUE(Load("0"));
  EXPECT_EQ(ctx.GameRules[1], 1);
  EXPECT_EQ(ctx.GameRules.CardsPerStockTurn(), 5);
  ASSERT_TRUE(Load("1"));
  EXPECT_EQ(ctx.GameRules[1], 2);
  EXPECT_EQ(ctx.GameRules.CardsPerStockTurn(), -7);
  EXPECT_EQ(ctx.GameRules[5], 0);  // no line
  // The value is held at the int16_t limit rather than wrapped.
  EXPECT_EQ(ctx.GameRules[342], 32767);
  EXPECT_EQ(ctx.GameRules.TableauStart(25), code::RankStart(13));
  EXPECT_EQ(ctx.SavedPileRules[25], 13);
  ASSERT_TRUE(Load("3"));
  EXPECT_EQ(ctx.GameRules.CardsPerStockTurn(), 0);  // blank field
  EXPECT_EQ(ctx.GameRules.CardCount(), 104);

  // These are the raw file values for game 1. Parameters with no line (5) or out of range (-1,
  // 400) give -99, whereas the loaded rules read 0 for parameter 5.
  EXPECT_EQ(ReadGamesDatValues(ctx, 1, {5, 17, -1, 1, 263, 400}),
            (std::vector<int16_t>{-99, -7, -99, 2, 52, -99}));
  EXPECT_EQ(ctx.GamesData->SelectedGames(), (std::vector<int>{3, 1}));
}

// Each rule line has three characters of cards per stock turn, three of deals, then one start code
// for the first three tableau piles. "003-011" gives 3, -1 and OneBelowBase. Start digit 9 is
// unknown and leaves the base game's start. A line too short to hold all fields keeps base game
// 1's values, -7 and 0.
TEST_F(GamesFileTest, CustomVariantOverridesOnlyTheTableauPilesInUse) {
  Catalogue();
  struct {
    std::string rule;
    int16_t cards, deals;
    code::StartCode start;
  } cases[] = {
      {"003-011", 3, -1, code::StartCode::OneBelowBase},
      {"0010052", 1, 5, code::StartCode::AnyCard},
      {"0020013", 2, 1, code::StartCode::NoCard},
      {"0020019", 2, 1, code::RankStart(13)},  // unknown start code: the base game's start
      {"00", -7, 0, code::RankStart(13)},      // a rule line cut short changes nothing
      {"", -7, 0, code::RankStart(13)},
  };
  for (const auto& c : cases) {
    WriteCustom(CustomRecord(8000, "Variant", 1, c.rule));
    ASSERT_TRUE(Load("8000")) << c.rule;
    EXPECT_EQ(ctx.GameRules.CardsPerStockTurn(), c.cards) << c.rule;
    EXPECT_EQ(ctx.GameRules.Deals(), c.deals) << c.rule;
    for (int i = 0; i < 26; ++i) {
      EXPECT_EQ(ctx.GameRules.TableauStart(i), i < 3 ? c.start : code::RankStart(13))
          << c.rule << " pile " << i;
    }
    // Columns of the base game that the rule line does not cover come through unchanged.
    EXPECT_EQ(ctx.GameRules[1], 2) << "the base game's column";
  }
}

TEST_F(GamesFileTest, FailsAndChangesNothingWithoutAGameToLoad) {
  Catalogue();
  WriteCustom(CustomRecord(8000, "Variant", 1, "003-011") +
              CustomRecord(8001, "Orphan", 2, "003-011"));
  // The cases are an empty name, a negative number, letters, a custom number with no record, a
  // custom record whose base game 2 is not in the catalogue, and a number missing from the
  // catalogue.
  for (const char* game : {"", "-001", "abc", "8002", "8001", "2"}) {
    // Filling with 7 shows that a failed load leaves every word as it was.
    ctx.GameRules.words.fill(7);
    EXPECT_FALSE(Load(game)) << game;
    EXPECT_EQ(ctx.GameRules[200], 7) << game;
  }
  std::remove(dir.File("GAMES.DAT").c_str());
  ctx.GamesData.reset();
  ctx.GameRules.words.fill(7);
  EXPECT_FALSE(Load("1"));
  EXPECT_EQ(ctx.GameRules[1], 7);
  // With GAMES.DAT removed, the raw reader gives -99.
  EXPECT_EQ(ReadGamesDatValues(ctx, 1, {1}), std::vector<int16_t>{-99});
}

TEST_F(GamesFileTest, SkipsLinesWithAnUnusableParameterNumber) {
  std::vector<std::string> lines = testing::GamesFileLines(Games(), Rules());
  auto sect = std::find(lines.begin(), lines.end(), "[SectS]");
  std::map<int, std::string> v{{1, "9"}};
  std::string wild = testing::RuleLine(344, v, 5);
  // Before the next section go a parameter 344 line, copies of it numbered 9999 and "ab12", a line
  // of only "12", and an empty line.
  lines.insert(sect, {wild, "9999" + wild.substr(4), "ab12" + wild.substr(4), "12", ""});
  Write(lines);
  Catalogue();
  ASSERT_TRUE(Load("1"));
  // The bare "12" line sets nothing, and the rest of the table still loads.
  EXPECT_EQ(ctx.GameRules[12], 0);
  EXPECT_EQ(ctx.GameRules[1], 2);
}

TEST_F(GamesFileTest, DamagedFileGivesAClearMessage) {
  const std::vector<std::string> good = testing::GamesFileLines(Games(), Rules());
  // Gives the index of the first line starting with the prefix, or 0 if there is none.
  auto lineOf = [&](const std::string& start) {
    for (size_t i = 0; i < good.size(); ++i) {
      if (good[i].compare(0, start.size(), start) == 0) return i;
    }
    return size_t{0};
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"no rule table", [&](auto& l) { l.erase(l.begin() + lineOf("[Sect2]")); }, "[Sect2]"},
      {"no catalogue", [&](auto& l) { l.erase(l.begin() + lineOf("[Sect1]")); }, "[Sect1]"},
      {"value", [&](auto& l) { l[lineOf("0263")].replace(27, 2, ShiftText("5x")); },
       "parameter 263 of game 1 is not a number (\"5x\")"},
      {"cut in a field", [&](auto& l) { l[lineOf("0263")].resize(30); },
       "parameter 263 is cut short"},
      {"cut before the columns", [&](auto& l) { l[lineOf("0017")].resize(10); },
       "parameter 17 is cut short"},
      {"catalogue line", [&](auto& l) { l[lineOf("[Sect1]") + 2] = ShiftText("4   x"); },
       "catalogue line 2"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    c.damage(lines);
    Write(lines);
    std::string error;
    EXPECT_FALSE(LoadGameCatalogue(ctx, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("damaged"), std::string::npos) << c.what << ": " << error;
  }
  std::remove(dir.File("GAMES.DAT").c_str());
  std::string error;
  EXPECT_FALSE(LoadGameCatalogue(ctx, error));
  // A missing file is not reported as damaged: the message is exactly this text with the path.
  EXPECT_EQ(error, "Cannot find file:" + dir.File("GAMES.DAT"));
}

TEST_F(GamesFileTest, CatalogueLookups) {
  Catalogue();
  WriteCustom(CustomRecord(8000, "Variant", 1, "003-011"));
  EXPECT_EQ(GameNameFromNumber(ctx, 3), "Three");  // entry 2, found by searching
  EXPECT_EQ(GameNameFromNumber(ctx, 1), "FreeCell");
  EXPECT_EQ(GameNameFromNumber(ctx, 8000), "Variant");
  // Game 2 does not exist, 4 is hidden, and 8001 has no custom record.
  for (int n : {2, 4, -1, 8001, 999}) EXPECT_EQ(GameNameFromNumber(ctx, n), "") << n;
  // Trailing blanks are ignored, but case is not: "freecell" finds nothing.
  EXPECT_EQ(GameNumberFromName(ctx, "FreeCell   "), 1);
  EXPECT_EQ(GameNumberFromName(ctx, "Variant"), 8000);
  EXPECT_EQ(GameNumberFromName(ctx, "Hidden"), -1);
  EXPECT_EQ(GameNumberFromName(ctx, "freecell"), -1);
  EXPECT_EQ(GameFamilyFromNumber(ctx, 3), 7);
  EXPECT_EQ(GameFamilyFromNumber(ctx, 0), 5);
  // Custom variants have no family, and neither do unknown or hidden games.
  for (int n : {8000, -5, 2, 4}) EXPECT_EQ(GameFamilyFromNumber(ctx, n), -1) << n;

  StringList out;
  // Each catalogued game gets one string with its values of parameters 263 and 5, each padded to
  // ten characters, sign included: 52 gives "0000000052", and the missing parameter 5 gives
  // "-000000099".
  ListGamesDatColumns(ctx, 263, 5, out);
  EXPECT_EQ(out,
            (StringList{"0000000052-000000099", "0000000052-000000099", "0000000104-000000099"}));
}

TEST_F(GamesFileTest, SavedPileRulesGoBack) {
  // Numbers go back as they were, named or not.
  for (int i = 0; i < 26; ++i) ctx.GameRules[rule::TableauStart + i] = static_cast<int16_t>(i);
  for (int i = 0; i < 16; ++i)
    ctx.GameRules[rule::FoundationBase + i] = static_cast<int16_t>(50 + i);
  // With false, the 26 tableau start words and then the 16 foundation base words are copied into
  // SavedPileRules, so index 26 holds foundation 0.
  SaveRestorePileRules(ctx, false);
  EXPECT_EQ(ctx.SavedPileRules[25], 25);
  EXPECT_EQ(ctx.SavedPileRules[26], 50);
  ctx.GameRules.SetTableauStart(3, code::StartCode::AnyCard);
  ctx.GameRules.SetFoundationBase(15, code::RankStart(1));
  // With true, the saved numbers are written back over the changed words; raw 3 reads as
  // RankStart(3).
  SaveRestorePileRules(ctx, true);
  EXPECT_EQ(ctx.GameRules.TableauStart(3), code::RankStart(3));
  EXPECT_EQ(ctx.GameRules[rule::FoundationBase + 15], 65);
}

TEST(ShippedGamesFileTest, EveryGameLoadsAndFreeCellIsGameOne) {
  GameContext ctx;
  CreateSharedGlobals(ctx, TW_DIST_DIR "/");
  std::string error;
  ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
  EXPECT_EQ(GameNameFromNumber(ctx, 1), "FreeCell");
  ASSERT_FALSE(ctx.GameList.empty());
  for (const std::string& line : ctx.GameList) {
    // Each catalogue line's number is set as the current game, so every offered game goes through
    // LoadGameRules.
    ctx.SetCfg(cfg::Game, std::to_string(CatalogueNumber(line)));
    ASSERT_TRUE(LoadGameRules(ctx)) << line;
    EXPECT_TRUE(ctx.GameRules.CardCount() == 52 || ctx.GameRules.CardCount() == 104) << line;
  }
}

// The numbers the tests deal by name still name those games: a game moved to
// another number would otherwise be tested as the wrong game.
TEST(ShippedGamesFileTest, TheTestsGameNumbersNameTheirGames) {
  using namespace testing;
  GameContext ctx;
  CreateSharedGlobals(ctx, TW_DIST_DIR "/");
  std::string error;
  ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
  const struct {
    int number;
    const char* name;
  } games[] = {
      {kKlondike, "Klondike"},
      {kFreeCell, "FreeCell"},
      {kSpider, "Spider"},
      {kGolf, "Golf"},
      {kYukon, "Yukon"},
      {kPyramid, "Pyramid"},
      {kCanfield, "Canfield"},
      {kMonteCarlo, "Monte Carlo"},
      {kPokerSquares, "Poker Squares"},
      {kLaBelleLucie, "La Belle Lucie"},
      {kBlackHole, "Black Hole"},
      {kElevens, "Elevens"},
      {kDecade, "Decade"},
      {kAgnesSorel, "Agnes Sorel"},
      {kAgnesBernauer, "Agnes Bernauer"},
      {kWhitehorse, "Whitehorse"},
      {kAmericanToad, "American Toad"},
      {kOsmosis, "Osmosis"},
      {kPeek, "Peek"},
      {kBaroness, "Baroness"},
      {kRoyalMarriage, "Royal Marriage"},
      {kKlondikeOneCard, "Klondike (one card)"},
  };
  for (const auto& g : games) EXPECT_EQ(GameNameFromNumber(ctx, g.number), g.name) << g.number;
}

}  // namespace
}  // namespace tw
