// Saved games: a round trip of played deals of every shipped game with their
// history, the fields of the file, restart, and a table of damaged files
// that must be refused without touching the deal in play.
#include "engine/savegame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/datafiles.h"
#include "core/gamesfile.h"
#include "core/util.h"
#include "engine/demo_source.h"
#include "engine/gameover.h"
#include "engine/random_player.h"
#include "engine/score.h"
#include "engine/undo.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "tests/engine/play_fixture.h"
#include "tests/support/clocks.h"
#include "tests/platform/temp_dir.h"

namespace tw {
namespace {

// Everything a saved game carries, and what opening one replaces.
struct DealState {
  // The table as the text Snapshot() gives, so two states match only when every pile reads the
  // same, card and face flag alike.
  std::string table;
  // The four undo stacks, which the file carries as its Stock, Foundations, Piles and Reserves
  // sections in that order (see the older-format test below).
  StringList undoMazzo, undoDest, undoFila, undoAppogg;
  std::string undoLog, score, scoreKind, player, dealNumber;
  // The game number is parsed from the Game setting. A file that reopened the wrong game, or
  // miscounted redeals or reserve deals, fails the comparison.
  int game = 0, redeals = 0, reserveDeals = 0;
  // The rule words are part of the state, so a file that left a derived rule such as a tableau
  // start unset would be caught.
  std::array<int16_t, kRuleWordCount> rules{};
  // The defaulted comparison checks every field memberwise, so a field that State() fills wrongly
  // makes all the round-trip checks fail.
  bool operator==(const DealState&) const = default;
};

class SavedGameTest : public testing::ShippedGamesTest {
 protected:
  // Settings are applied only when the base fixture ran, so a skipped or failed set-up does not
  // write to a context that is not ready.
  void SetUp() override {
    ShippedGamesTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Score kind "01" is what the header carries at columns 81-82, as checked in the field test.
    ctx.SetCfg(cfg::ScoreKind, "01");
    ctx.SetCfg(cfg::Undo_Enabled, "0");
    ctx.SetCfg(cfg::Automatic_FaceUp, "Y");
    ctx.SetCfg(cfg::UserDefault, "Tester");
  }

  // A deal of game played `steps` random steps.
  void Play(int game, const std::string& number, int steps) {
    ctx.SetCfg(cfg::Game, std::to_string(game));
    // ASSERT_TRUE in this void helper returns only from Play. The calling test goes on, so later
    // checks may report follow-on failures.
    ASSERT_TRUE(StartDealForPlay(ctx, number)) << "game " << game;
    // The score is computed for the dealt table before any step, so it matches the cards before
    // play starts.
    RecalcScore(ctx);
    // The seed depends on game and deal number, so each pair replays the same moves. For example,
    // game 0 with deal "4711" seeds 4711, and game 2 with deal "1" seeds 63.
    RandomPlayer player(static_cast<uint64_t>(game) * 31 + std::stoull(number));
    for (int k = 0; k < steps; ++k) player.Step(ctx);
    // A deal must be marked in progress: SaveGame refuses, and writes nothing, when this is 0.
    ctx.TfrmMain.GameInProgress = 1;
  }

  DealState State() const {
    return {Snapshot(),
            ctx.UndoMazzo,
            ctx.UndoDest,
            ctx.UndoFila,
            ctx.UndoAppogg,
            ctx.UndoLog,
            ctx.Cfg(cfg::Score),
            ctx.Cfg(cfg::ScoreKind),
            ctx.Cfg(cfg::UserDefault),
            ctx.Cfg(cfg::DealNumber),
            std::stoi(ctx.Cfg(cfg::Game)),
            ctx.GameState.RedealsDone(),
            ctx.ReserveDealCounter,
            ctx.GameRules.words};
  }

  // EXPECT rather than ASSERT is used because gtest's ASSERT needs a void function. A failed save
  // still returns whatever lines were read, possibly none.
  StringList SavedLines(const std::string& name) {
    std::string error;
    EXPECT_TRUE(SaveGame(ctx, dir.File(name), error)) << error;
    StringList lines;
    EXPECT_TRUE(sys::ReadFileLines(dir.File(name), lines));
    return lines;
  }

  // Uses the overload without play hooks. The hooks test passes them explicitly.
  bool Open(const std::string& name, std::string& error) {
    return OpenSavedGame(ctx, dir.File(name), error);
  }

};

TEST_F(SavedGameTest, EveryGameRoundTripsWithItsWholeHistory) {
  int files = 0;
  for (const std::string& line : ctx.GameList) {
    const int game = CatalogueNumber(line);
    // The 13-digit deal number does not fit in 32 bits, so the deal number field must carry it as
    // text.
    for (const char* number : {"1", "4711", "1234567890123"}) {
      const std::string where = "game " + std::to_string(game) + ", deal " + number;
      Play(game, number, 30);
      const DealState saved = State();
      // The history depth is taken before saving, so the loop below can undo exactly that many
      // steps after reopening.
      const int depth = UndoDepth(ctx);
      std::string error;
      ASSERT_TRUE(SaveGame(ctx, dir.File("round.gam"), error)) << where << ": " << error;

      // Another game in play, which the file replaces.
      Play(game == 0 ? 1 : 0, "99", 5);
      // Opening replaces the deal in play, which must be ended exactly once.
      const int lossesBefore = flow.gameOvers;
      ASSERT_TRUE(Open("round.gam", error)) << where << ": " << error;
      EXPECT_EQ(flow.gameOvers, lossesBefore + 1) << where;
      EXPECT_TRUE(State() == saved) << where;
      EXPECT_EQ(ctx.TfrmMain.GameInProgress, 1) << where;
      // The expected count depends only on whether there is history: 0 moves when none, 2
      // otherwise.
      EXPECT_EQ(ctx.GameState.MovesMade(), depth == 0 ? 0 : 2) << where;
      // Opening must leave nothing to redo from the replaced deal.
      EXPECT_TRUE(ctx.RedoMazzo.empty()) << where;

      // The history still leads back to the deal.
      for (int k = 0; k < depth; ++k) ASSERT_TRUE(UndoRedo(ctx, true, false)) << where;
      std::string why;
      // After undoing every step, each card of the deck must lie on the table exactly once.
      EXPECT_TRUE(EachCardOnce(ctx.GameRules.CardCount(), why)) << where << ": " << why;
      EXPECT_EQ(ctx.GameState.MovesMade(), 0) << where;
      ++files;
    }
  }
  // Guards against an empty game list passing without checking any file.
  EXPECT_GT(files, 0);
}

// Pair games keep copies of the selected cards on foundation 1 while the
// cards stay on their piles. The copies are not saved: the deal reopens
// with every card where it was and nothing selected. A hand-edited file whose
// selection names a card that lies nowhere else is refused.
TEST_F(SavedGameTest, APairGameSavesWithACardSelected) {
  for (int game : {12, 18, 103}) {
    const std::string where = "game " + std::to_string(game);
    // Zero steps leaves the table as dealt, so the first pile has a top card to select.
    Play(game, "3", 0);
    const int card = TopCard(ctx.FilaPiles[0]);
    ASSERT_GT(card, 0) << where;
    // The history step is taken before the selection, so State() below records the unselected
    // table.
    PushUndoState(ctx, true, true);
    const DealState unselected = State();
    // Selecting puts a copy of the card on foundation 1, while the card itself stays on its pile.
    ctx.DestPiles[0] = CardCodeText(card);
    StringList lines = SavedLines("pairs.gam");
    ASSERT_GT(lines.size(), 15u) << where;
    EXPECT_EQ(lines[15], "") << where;
    Play(0, "1", 5);
    std::string error;
    ASSERT_TRUE(Open("pairs.gam", error)) << where << ": " << error;
    EXPECT_TRUE(State() == unselected) << where;

    // The original program's files carry the copy: accepted, not selected.
    lines[15] = CardCodeText(card) + "1";
    ASSERT_TRUE(sys::ReplaceFileLines(dir.File("copy.gam"), lines));
    ASSERT_TRUE(Open("copy.gam", error)) << where << ": " << error;
    EXPECT_TRUE(State() == unselected) << where;

    // Moved rather than copied: the card would vanish at the removal.
    lines[15] = CardCodeText(card) + "1";
    lines[31].erase(0, 4);
    ASSERT_TRUE(sys::ReplaceFileLines(dir.File("moved.gam"), lines));
    EXPECT_FALSE(Open("moved.gam", error)) << where;
    EXPECT_NE(error.find("lies on no pile"), std::string::npos) << where << ": " << error;
    // The refused file must leave the deal reopened just before untouched.
    EXPECT_TRUE(State() == unselected) << where;
  }
}

TEST_F(SavedGameTest, TheFileCarriesItsFieldsAtTheirColumns) {
  // A hand-driven clock starting at 50,000,000 ms, so elapsed time can be set and advanced
  // exactly.
  testing::ManualClock clock{50'000'000};
  ctx.Clock = &clock;
  Play(0, "1234567890123", 20);
  // The deal started 3725 seconds ago (1 h 2 min 5 s), which the header must show as "003725".
  ctx.GameStartTime = ClockSeconds(ctx) - 3725;
  ctx.TfrmMain.ClockRunning = 1;
  ctx.SetCfg(cfg::Score, "-52");
  ctx.GameState.RedealsDone() = 3;
  const StringList lines = SavedLines("fields.gam");
  ASSERT_GE(lines.size(), 70u);
  // Header columns: tag and format to 7, game 8-11, seconds 75-80, score kind 81-82, score 83-88,
  // redeals 89-94. That gives 95 characters.
  EXPECT_EQ(lines[0].size(), 95u);
  // Player line: name 0-49, deal number 50-65, then 16 foundation bases of 2 digits from 66. 66 +
  // 32 = 98.
  EXPECT_EQ(lines[1].size(), 98u);
  // Columns 3-6 hold the format "0302", and 8-11 hold game 0.
  EXPECT_EQ(lines[0].substr(0, 12), "[S-0302]0000");
  EXPECT_EQ(lines[0].substr(75, 6), "003725");
  EXPECT_EQ(lines[0].substr(81, 2), "01");
  // A negative score is written as a sign followed by 5 zero-padded digits, so -52 becomes
  // "-00052".
  EXPECT_EQ(lines[0].substr(83, 6), "-00052");
  EXPECT_EQ(lines[0].substr(89, 6), "000003");
  EXPECT_EQ(lines[1].substr(0, 50), PadRight("Tester", 50));
  EXPECT_EQ(lines[1].substr(50, 16), "1234567890123   ");
  // Klondike's first four bases each read "01".
  EXPECT_EQ(lines[1].substr(66, 8), "01010101");
  for (int i = 2; i < 12; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)], "");
  EXPECT_EQ(lines[65], "[UNDO - Stock]");
  // Saving remembers the folder in the settings file as the place for saved games.
  EXPECT_EQ(sys::IniFile(CfgFilePath(ctx)).ReadString("Preference", "Dir_Save", ""), dir.Dir());
  EXPECT_EQ(SavedGamesFolder(ctx), dir.Dir());

  // Opened an hour later the clock goes on from the saved time; Klondike's
  // spaces for Kings are worked out again from the saved bases.
  clock.ms += 3'600'000;
  // The Kings' spaces are cleared so the check below shows that opening computed them again.
  ctx.GameRules.SetTableauStart(0, code::StartCode::NoCard);
  std::string error;
  ASSERT_TRUE(Open("fields.gam", error)) << error;
  EXPECT_EQ(GameElapsedSeconds(ctx), 3725);
  clock.ms += 5000;
  EXPECT_EQ(GameElapsedSeconds(ctx), 3730);
  // Rank 13, the King, is what Klondike's empty piles take.
  EXPECT_EQ(ctx.GameRules.TableauStart(0), code::RankStart(13));
  EXPECT_EQ(ctx.Cfg(cfg::Score), "-52");
  EXPECT_EQ(ctx.GameState.RedealsDone(), 3);
}

TEST_F(SavedGameTest, AnotherGamesFileSwitchesTheGameAndItsSessionCounters) {
  // The file is saved once and reopened in both rounds, first over the same game, then over
  // another.
  Play(0, "7", 0);  // no history yet
  const StringList lines = SavedLines("klondike.gam");
  std::string error;
  for (bool sameGame : {true, false}) {
    Play(sameGame ? 0 : 1, "8", 10);
    ctx.SetCfg(cfg::SessionWon, "0003");
    ctx.SetCfg(cfg::Game_name, "Something else");
    ctx.GameState.SmallScreenState() = 1;
    ASSERT_TRUE(Open("klondike.gam", error)) << error;
    // The session count is kept when the file's game is already in play, and reset to "0000" when
    // the game changes.
    EXPECT_EQ(ctx.Cfg(cfg::SessionWon), sameGame ? "0003" : "0000");
    EXPECT_EQ(ctx.GameState.SmallScreenState(), sameGame ? 1 : 0);
    // The game name is always taken from the file's game number, whatever the setting held.
    EXPECT_EQ(ctx.Cfg(cfg::Game_name), GameNameFromNumber(ctx, 0));
    EXPECT_EQ(ctx.GameState.MovesMade(), 0) << "an empty history reopens the first move";
    // Klondike's rules are loaded again, so the deck holds 52 cards.
    EXPECT_EQ(ctx.GameRules.CardCount(), 52);
  }
}

TEST_F(SavedGameTest, OpeningAsksFirstAndANoChangesNothing) {
  Play(0, "5", 10);
  SavedLines("mine.gam");
  Play(1, "6", 10);
  const DealState before = State();
  // The next question is answered Cancel.
  ui.answer = false;
  std::string error;
  EXPECT_FALSE(Open("mine.gam", error));
  // A cancel reports failure with an empty error, which tells it apart from a refused file.
  EXPECT_EQ(error, "");
  EXPECT_EQ(ui.questions, StringList{"Quit this game?"});
  EXPECT_EQ(ui.buttons, StringList{"OK/Cancel"});
  EXPECT_TRUE(State() == before);
  // No deal was ended, since nothing was opened.
  EXPECT_EQ(flow.gameOvers, 0);
}

TEST_F(SavedGameTest, SavingNeedsADealAndLeavesAnOlderFileWholeOnAWriteError) {
  std::string error;
  // Without a deal in progress there is nothing to save, and no file may appear.
  ctx.TfrmMain.GameInProgress = 0;
  EXPECT_FALSE(SaveGame(ctx, dir.File("none.gam"), error));
  EXPECT_FALSE(sys::FileExists(dir.File("none.gam")));

  Play(0, "5", 10);
  SavedLines("keep.gam");
  const std::string old = dir.Read("keep.gam");
  Play(0, "6", 30);
  // Makes a later write fail. It is switched back off before any check, so a failing expectation
  // cannot leave it set for other tests.
  sys::SetWriteFailureAfter(100);
  EXPECT_FALSE(SaveGame(ctx, dir.File("keep.gam"), error));
  sys::SetWriteFailureAfter(-1);
  EXPECT_EQ(error, "Write error on file " + dir.File("keep.gam"));
  EXPECT_EQ(ui.messages.size(), 2u);
  // The older file must still hold its earlier bytes after the failed save.
  EXPECT_EQ(dir.Read("keep.gam"), old);
  // Besides the data folder and the saved file, no leftover file may remain in the folder.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DATA", "keep.gam"}));
}

// Only a ".gam" file is written: the start-up repair of a save cut short by
// a kill trusts no other file outside the data folder.
TEST_F(SavedGameTest, OnlyAGamFileIsSaved) {
  Play(0, "5", 10);
  std::string error;
  // Any other suffix is refused before anything is written.
  EXPECT_FALSE(SaveGame(ctx, dir.File("notes.txt"), error));
  EXPECT_NE(error.find("must end in .GAM"), std::string::npos) << error;
  EXPECT_FALSE(sys::PathExists(dir.File("notes.txt")));
  // The suffix check accepts upper case as well as the lower case used elsewhere.
  EXPECT_TRUE(SaveGame(ctx, dir.File("upper.GAM"), error)) << error;
}

// A new saved game is made as any file the user makes; one saved over keeps
// its own mode.
TEST_F(SavedGameTest, ASavedGameTakesTheUmasksModeOrKeepsItsOwn) {
  // With umask 027 a new file made with mode 0666 gets 0640. The old mask is restored at the end.
  const mode_t old = ::umask(027);
  Play(0, "5", 10);
  SavedLines("new.gam");
  EXPECT_EQ(std::filesystem::status(dir.File("new.gam")).permissions(),
            std::filesystem::perms(0640));
  // The mode is changed by hand so the second save shows that an existing file keeps 0604.
  std::filesystem::permissions(dir.File("new.gam"), std::filesystem::perms(0604));
  SavedLines("new.gam");
  EXPECT_EQ(std::filesystem::status(dir.File("new.gam")).permissions(),
            std::filesystem::perms(0604));
  ::umask(old);
}

TEST_F(SavedGameTest, AnOlderFormatIsWidenedBeforeItIsRead) {
  // Klondike uses 4 foundations and 7 piles, so the lines the older format
  // lacked are empty in the new one.
  Play(0, "31337", 25);
  ASSERT_GT(UndoDepth(ctx), 1);
  const DealState saved = State();
  StringList lines = SavedLines("new.gam");
  // The first 65 lines are the header and table. The history is rebuilt below in the older shape.
  StringList old(lines.begin(), lines.begin() + 65);
  // Format "0300" marks the older layout.
  old[0].replace(3, 4, "0300");
  // The older player line holds 12 bases: 66 + 24 = 90 columns.
  old[1].resize(90);
  old.erase(old.begin() + 47, old.begin() + 52);
  old.erase(old.begin() + 23, old.begin() + 27);
  // Walks the stack one step of `piles` entries at a time and drops entries keep to keep+drop-1.
  // For example, (16, 8, 4) keeps entries 0-7 and 12-15, giving 12 per step.
  auto narrow = [](const StringList& stack, int piles, int keep, int drop) {
    StringList out;
    for (size_t s = 0; s < stack.size(); s += static_cast<size_t>(piles)) {
      for (int i = 0; i < piles; ++i) {
        if (i < keep || i >= keep + drop) out.push_back(stack[s + static_cast<size_t>(i)]);
      }
    }
    return out;
  };
  auto add = [&](const char* header, const StringList& stack) {
    old.push_back(header);
    old.insert(old.end(), stack.begin(), stack.end());
  };
  add("[UNDO - Stock]", ctx.UndoMazzo);
  add("[UNDO - Foundations]", narrow(ctx.UndoDest, 16, 8, 4));
  add("[UNDO - Piles]", narrow(ctx.UndoFila, 26, 16, 5));
  add("[UNDO - Reserves]", ctx.UndoAppogg);
  // The undo log is a single line.
  add("[UNDO - Log]", {ctx.UndoLog});
  ASSERT_TRUE(sys::ReplaceFileLines(dir.File("old.gam"), old));

  Play(1, "2", 5);
  std::string error;
  ASSERT_TRUE(Open("old.gam", error)) << error;
  // Widening refills the dropped lines as empty, so the reopened deal equals the one saved.
  EXPECT_TRUE(State() == saved);
}

TEST_F(SavedGameTest, RestartGoesBackToTheDealtTable) {
  // The same deal with no steps gives the table as dealt.
  Play(0, "4711", 0);
  const std::string dealt = Snapshot();
  Play(0, "4711", 60);
  ASSERT_GT(UndoDepth(ctx), 0);
  ctx.SetCfg(cfg::Sounds_Enabled, "Y");
  ctx.SetCfg(cfg::Sounds_Restart, "Y");

  // Cancelled: nothing happens.
  ui.answer = false;
  const std::string played = Snapshot();
  EXPECT_FALSE(RestartGame(ctx));
  EXPECT_EQ(Snapshot(), played);
  ASSERT_EQ(ui.questions.size(), 1u);
  // The question is split by "\r" and names the deal number.
  EXPECT_EQ(ui.questions[0], "Restart this game?\rGame number: 4711");
  EXPECT_EQ(ui.buttons, StringList{"OK/Cancel"});

  ui.answer = true;
  // Set above 1 to show that restart resets the count. The check below expects 1.
  ctx.GameState.RedealsDone() = 2;
  EXPECT_TRUE(RestartGame(ctx));
  EXPECT_EQ(Snapshot(), dealt);
  EXPECT_EQ(UndoDepth(ctx), 0);
  EXPECT_EQ(ctx.UndoLog, "");
  EXPECT_EQ(ctx.GameState.MovesMade(), 0);
  // The restarted deal counts its redeals from 1.
  EXPECT_EQ(ctx.GameState.RedealsDone(), 1);
  EXPECT_EQ(ctx.TfrmMain.GameInProgress, 1);
  EXPECT_EQ(flow.gameOvers, 1);
  // The Restart sound plays once, since sounds and the restart sound are both on.
  EXPECT_EQ(Sounds("Restart"), 1);
  // The score setting is recomputed for the dealt table.
  EXPECT_EQ(ctx.Cfg(cfg::Score), std::to_string(MoneyScore(ctx)));

  // A won deal is replayed without a question; an empty table is not.
  ctx.TfrmMain.GameWon = 1;
  EXPECT_TRUE(RestartGame(ctx));
  // Still 2 questions: the cancel and the accepted restart. The won deal asked none.
  EXPECT_EQ(ui.questions.size(), 2u);
  // Clears the table, so there is nothing to restart.
  InitCardsAndPiles(ctx);
  ctx.TfrmMain.GameInProgress = 0;
  EXPECT_FALSE(RestartGame(ctx));
}

TEST_F(SavedGameTest, DamagedFilesAreRefusedAndTheDealInPlayIsKept) {
  Play(0, "4711", 40);
  ASSERT_GE(UndoDepth(ctx), 2);
  const StringList good = SavedLines("good.gam");
  // The history sections must be present, since several cases edit lines inside them.
  ASSERT_GE(good.size(), 72u);
  // Positions in the good file.
  auto find = [&](const std::string& header) {
    for (size_t k = 0; k < good.size(); ++k) {
      if (good[k] == header) return k;
    }
    return good.size();
  };
  const size_t piles = find("[UNDO - Piles]");
  const size_t log = find("[UNDO - Log]");
  // The waste of Klondike holds cards after 40 steps, or the stock does.
  const size_t withCards = !good[12].empty() ? 12 : 13;
  ASSERT_FALSE(good[withCards].empty());
  // A whole entry, 3-digit code and face flag, which cases copy or misplace.
  const std::string someCard = good[withCards].substr(0, 4);

  using Edit = std::function<void(StringList&)>;
  // A case names the damage, edits a copy of the good lines, and gives a text the error must
  // contain.
  struct Case {
    const char* what;
    Edit edit;
    const char* message;
  } cases[] = {
      {"empty file", [](StringList& l) { l.clear(); }, "wrong header"},
      {"wrong tag", [](StringList& l) { l[0][1] = 'X'; }, "wrong header"},
      {"newer format", [](StringList& l) { l[0].replace(3, 4, "0999"); }, "newer format"},
      {"cut in the table", [](StringList& l) { l.resize(40); }, "cut short"},
      {"cut in the history", [&](StringList& l) { l.resize(piles + 3); }, "undo"},
      {"no log", [&](StringList& l) { l.resize(log); }, "cut short"},
      {"header cut", [](StringList& l) { l[0].resize(90); }, "cut short"},
      {"player line cut", [](StringList& l) { l[1].resize(80); }, "cut short"},
      {"unknown game", [](StringList& l) { l[0].replace(8, 4, "0999"); }, "not among the games"},
      {"game not a number", [](StringList& l) { l[0].replace(8, 4, "00a1"); }, "game number"},
      {"score overflow", [](StringList& l) { l[0].replace(83, 6, "******"); }, "score"},
      {"score with a blank", [](StringList& l) { l[0].replace(83, 6, " 00052"); }, "score"},
      {"seconds", [](StringList& l) { l[0].replace(75, 6, "00-001"); }, "time"},
      {"redeals", [](StringList& l) { l[0].replace(89, 6, "-00001"); }, "redeal"},
      {"score kind", [](StringList& l) { l[0].replace(81, 2, "x1"); }, "score kind"},
      {"deal number", [](StringList& l) { l[1].replace(50, 4, "12a4"); }, "deal number"},
      {"no deal number", [](StringList& l) { l[1].replace(50, 15, Spaces(15)); }, "deal number"},
      {"base", [](StringList& l) { l[1].replace(66, 2, "x1"); }, "foundation base"},
      {"card twice", [&](StringList& l) { l[withCards == 12 ? 13 : 12] += someCard; }, "twice"},
      {"card missing", [&](StringList& l) { l[withCards].erase(0, 4); }, "lacks card"},
      {"code out of range", [&](StringList& l) { l[withCards].replace(0, 3, "099"); },
       "card code 99 "},
      {"code 999", [&](StringList& l) { l[withCards].replace(0, 3, "999"); }, "not in a deck"},
      {"bad code", [&](StringList& l) { l[withCards].replace(0, 3, "0x1"); }, "not a number"},
      {"bad face", [&](StringList& l) { l[withCards][3] = '2'; }, "face flag"},
      {"broken entry", [&](StringList& l) { l[withCards] += "01"; }, "broken"},
      {"unused pile", [](StringList& l) { l[12 + 3 + 16 + 25] = "0011"; }, "does not use"},
      {"stacks differ", [&](StringList& l) { l.erase(l.begin() + static_cast<long>(piles) + 1); },
       "add up"},
      {"log too long", [&](StringList& l) { l[log + 1] += ","; }, "undo log"},
      {"log not codes", [&](StringList& l) { l[log + 1] = "x" + l[log + 1]; }, "undo log"},
      {"sections swapped",
       [&](StringList& l) { std::swap(l[piles], l[find("[UNDO - Reserves]")]); }, "order"},
      {"stray line", [](StringList& l) { l.push_back("0011"); }, "stray"},
      {"undo step doubles a card", [&](StringList& l) { l[piles + 1] += someCard; }, "twice"},
      // The deal would end under a name that no results file can hold.
      {"blank player", [](StringList& l) { l[1].replace(0, 30, Spaces(30)); }, "player name"},
      {"player with =", [](StringList& l) { l[1].replace(0, 4, "B=ob"); }, "player name"},
      {"player with [", [](StringList& l) { l[1].replace(0, 4, "[Bob"); }, "player name"},
      {"player with ]", [](StringList& l) { l[1].replace(0, 4, "Bob]"); }, "player name"},
  };
  int tested = 0;
  for (const Case& c : cases) {
    // Each case starts from an unchanged copy, so damage never adds up across cases.
    StringList lines = good;
    c.edit(lines);
    ASSERT_TRUE(sys::ReplaceFileLines(dir.File("bad.gam"), lines));
    const DealState before = State();
    const size_t messages = ui.messages.size();
    std::string error;
    EXPECT_FALSE(Open("bad.gam", error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    // Each refused file shows exactly one message.
    EXPECT_EQ(ui.messages.size(), messages + 1) << c.what;
    EXPECT_TRUE(State() == before) << c.what;
    EXPECT_EQ(ctx.TfrmMain.GameInProgress, 1) << c.what;
    ++tested;
  }
  // Checked after every case: a refused file must not end the deal in play.
  EXPECT_EQ(flow.gameOvers, 0) << "a refused file must not end the deal";
  EXPECT_TRUE(ui.questions.empty()) << "a refused file is refused before any question";

  std::string error;
  EXPECT_FALSE(Open("missing.gam", error));
  EXPECT_EQ(error, "File not found: " + dir.File("missing.gam"));
  // The good file still opens: the cases above broke only their copies.
  EXPECT_TRUE(Open("good.gam", error)) << error;
  // Confirms that no case was skipped by the loop.
  EXPECT_EQ(tested, static_cast<int>(std::size(cases)));
}

// A table no play could make is refused with the foundation and the cards
// named: the won tables of the shipped demonstrations, each changed by hand.
// Foundations are judged by each game's own rules: a foundation that wraps
// from the King to the Ace (Storehouse), one of whole runs (Spider) and a
// discard that takes cards in any order (Aces Up) keep their own ways.
TEST_F(SavedGameTest, AFoundationNoPlayCouldHaveBuiltIsRefused) {
  // Snapshot line of foundation i (0-based) in a saved file.
  auto foundation = [](int i) { return static_cast<size_t>(kSavedGameTableLine + 3 + i); };
  // Swaps only the 3-digit codes of entries a and b, leaving face flags in place. For example, a=1
  // and b=2 swaps characters 4-6 with 8-10.
  auto swapCards = [](std::string& line, size_t a, size_t b) {
    std::swap_ranges(line.begin() + static_cast<long>(4 * a),
                     line.begin() + static_cast<long>(4 * a + 3),
                     line.begin() + static_cast<long>(4 * b));
  };
  using Edit = std::function<void(StringList&)>;
  struct Case {
    int game;
    const char* what;
    Edit edit;
    const char* message;  // empty: the file opens
  } cases[] = {
      {0, "A, 3, 2, 4", [&](StringList& l) { swapCards(l[foundation(0)], 1, 2); },
       "the table has foundation 1 holding the 3 of spades on the A of spades, which its rules do "
       "not allow"},
      {0, "a card face down", [&](StringList& l) { l[foundation(3)][4 * 5 + 3] = '0'; },
       "the table has foundation 4 holding the 6 of hearts face down"},
      {0, "Aces changed over",
       [&](StringList& l) {
         // Swaps the whole first entries, code and flag, of foundations 1 and 2.
         std::swap_ranges(l[foundation(0)].begin(), l[foundation(0)].begin() + 4,
                          l[foundation(1)].begin());
       },
       "foundation 1 holding the 2 of spades on the A of diamonds"},
      {0, "the Ace on top",
       [&](StringList& l) {
         // Moves the first entry to the end of the line.
         l[foundation(3)] = l[foundation(3)].substr(4) + l[foundation(3)].substr(0, 4);
       },
       "foundation 4 starting with the 2 of hearts"},
      {68, "built past the King as its rules allow", [](StringList&) {}, ""},
      {68, "a wrap out of order", [&](StringList& l) { swapCards(l[foundation(0)], 11, 12); },
       "foundation 1 holding the A of hearts on the Q of hearts"},
      {2, "a run with two cards changed over",
       [&](StringList& l) { swapCards(l[foundation(4)], 4, 5); },
       "foundation 5 holding no whole run"},
      {14, "a discard in another order",
       [&](StringList& l) {
         std::string& pile = l[foundation(0)];
         // Reverses the pile, pairing entries from both ends toward the middle.
         for (size_t a = 0, b = pile.size() / 4 - 1; a < b; ++a, --b) swapCards(pile, a, b);
       },
       ""},
      {14, "a discard with a card face down", [&](StringList& l) { l[foundation(0)][3] = '0'; },
       "foundation 1 holding"},
  };
  for (const Case& c : cases) {
    const std::string where = "game " + std::to_string(c.game) + ", " + c.what;
    StringList lines;
    // Each case starts from the shipped demonstration file of its game.
    ASSERT_TRUE(
        sys::ReadFileLines(std::string(TW_DIST_DIR) + "/Demos/" + DemoFileName(c.game), lines))
        << where;
    c.edit(lines);
    ASSERT_TRUE(sys::ReplaceFileLines(dir.File("hand.gam"), lines));
    // Another deal is in play, so a refusal that changed anything would show.
    Play(1, "9", 10);
    const DealState before = State();
    std::string error;
    const bool opened = Open("hand.gam", error);
    // An empty message marks a case whose file must open.
    if (*c.message == '\0') {
      EXPECT_TRUE(opened) << where << ": " << error;
      continue;
    }
    EXPECT_FALSE(opened) << where;
    EXPECT_NE(error.find(c.message), std::string::npos) << where << ": " << error;
    EXPECT_TRUE(State() == before) << where;
  }
}

// A step of the history is judged as the table is: an undo would bring back
// what the table may not hold.
TEST_F(SavedGameTest, AStepOfTheHistoryNoPlayCouldHaveMadeIsRefused) {
  StringList lines;
  ASSERT_TRUE(sys::ReadFileLines(std::string(TW_DIST_DIR) + "/Demos/" + DemoFileName(0), lines));
  size_t line = 0;
  while (line < lines.size() && lines[line] != "[UNDO - Foundations]") ++line;
  // The first foundation of a step that holds three cards or more.
  while (++line < lines.size() && lines[line][0] != '[' && lines[line].size() < 12) {
  }
  // A step with three entries or more must have been found before the next section header.
  ASSERT_LT(line, lines.size());
  ASSERT_NE(lines[line][0], '[');
  // Swaps the codes of the second and third entries, characters 4-6 and 8-10, out of build order.
  std::swap_ranges(lines[line].begin() + 4, lines[line].begin() + 7, lines[line].begin() + 8);
  ASSERT_TRUE(sys::ReplaceFileLines(dir.File("step.gam"), lines));
  // A deal in play gives the refused file something to replace.
  Play(1, "9", 10);
  std::string error;
  EXPECT_FALSE(Open("step.gam", error));
  EXPECT_NE(error.find("a step of the undo history has foundation"), std::string::npos) << error;
}

// A step of a selection game may lack only the cards it selects: one byte
// that turns a stock card of an undo step into a hole is refused, since an
// undo to that step would lose the card.
TEST_F(SavedGameTest, ASelectionGameStepLackingAnUnselectedCardIsRefused) {
  for (int game : {12, 18, 19, 103}) {
    const std::string where = "game " + std::to_string(game);
    Play(game, "5", 30);
    ASSERT_GE(UndoDepth(ctx), 1) << where;
    StringList lines = SavedLines("sel.gam");
    size_t stock = 0;
    while (stock < lines.size() && lines[stock] != "[UNDO - Stock]") ++stock;
    // Skips empty lines to the first stock entry of the history.
    size_t line = stock + 1;
    while (line < lines.size() && lines[line].empty()) ++line;
    ASSERT_LT(line, lines.size()) << where;
    // Reaching a header means no step held a stock card, so there would be nothing to damage.
    ASSERT_TRUE(lines[line][0] != '[') << where << ": no stock card in the history";
    const std::string card = lines[line].substr(0, 3);
    // With its face flag, the entry becomes "0000", a hole.
    lines[line].replace(0, 3, "000");
    lines[line][3] = '0';
    ASSERT_TRUE(sys::ReplaceFileLines(dir.File("hole.gam"), lines));
    std::string error;
    EXPECT_FALSE(Open("hole.gam", error)) << where;
    // stoi drops the leading zeros, so code "012" is named as card 12.
    EXPECT_NE(error.find("lacks card " + std::to_string(std::stoi(card))), std::string::npos)
        << where << ": " << error;
  }
}

// Random damage: every file is either refused with the deal in play kept, or
// opened as a whole table whose history leads back card for card.
TEST_F(SavedGameTest, RandomlyDamagedFilesNeverOpenHalfWay) {
  Play(0, "2024", 40);
  const StringList good = SavedLines("good.gam");
  RandomPlayer dice(12345);
  // Digits, sign, space and separator characters, plus 'x', the characters the file's fields are
  // made of.
  const std::string chars = "0123456789- ,[]x";
  int opened = 0, refused = 0;
  for (int round = 0; round < 250; ++round) {
    StringList lines = good;
    // The damaged line is chosen among the good file's lines.
    const size_t k = static_cast<size_t>(dice.Next(static_cast<int>(lines.size())));
    // One of four kinds of damage: change a character, delete a line, duplicate a line, or cut a
    // line short.
    switch (dice.Next(4)) {
      case 0:
        if (!lines[k].empty()) {
          lines[k][static_cast<size_t>(dice.Next(static_cast<int>(lines[k].size())))] =
              chars[static_cast<size_t>(dice.Next(static_cast<int>(chars.size())))];
        }
        break;
      case 1:
        lines.erase(lines.begin() + static_cast<long>(k));
        break;
      case 2:
        lines.insert(lines.begin() + static_cast<long>(k), lines[k]);
        break;
      default:
        // Cuts the line to a random length from 0 to its full size.
        lines[k].resize(static_cast<size_t>(dice.Next(static_cast<int>(lines[k].size()) + 1)));
        break;
    }
    ASSERT_TRUE(sys::ReplaceFileLines(dir.File("fuzz.gam"), lines));
    const DealState before = State();
    std::string error;
    if (!Open("fuzz.gam", error)) {
      // A refused file must leave the deal untouched. The first breach stops the test.
      ASSERT_TRUE(State() == before) << "round " << round << ": " << error;
      ++refused;
      continue;
    }
    ++opened;
    std::string why;
    // Klondike's 52 cards must lie on the table once each, before and after each undo.
    ASSERT_TRUE(EachCardOnce(52, why)) << "round " << round << ": " << why;
    const int depth = UndoDepth(ctx);
    for (int step = 0; step < depth; ++step) {
      ASSERT_TRUE(UndoRedo(ctx, true, false)) << "round " << round;
      ASSERT_TRUE(EachCardOnce(52, why)) << "round " << round << ": " << why;
    }
  }
  // Records how many damaged files still opened in the test's output.
  RecordProperty("opened", opened);
  // Both bounds show that the damage tested both paths: many files refused, some opened whole.
  EXPECT_GT(refused, 90);
  EXPECT_GT(opened, 10);
}

TEST_F(SavedGameTest, TheWindowSetsUpAndStartsPlayAndADemoKeepsThePlayer) {
  std::vector<std::string> calls;
  PlayStartHooks hooks;
  // The setup hook loads the rules and clears base 0, so the check below shows that the base comes
  // from the file.
  hooks.Setup = [&](GameContext& c) {
    calls.push_back("setup");
    const bool ok = LoadGameRules(c);
    c.GameRules.SetFoundationBase(
        0, code::StartCode::NoCard);  // the bases come from the file afterwards
    return ok;
  };
  // Records which way play started and marks the deal in progress.
  hooks.StartPlay = [&](GameContext& c, PlayStart how) {
    calls.push_back(how == PlayStart::Opened      ? "opened"
                    : how == PlayStart::Restarted ? "restarted"
                                                  : "demo");
    c.TfrmMain.GameInProgress = 1;
  };

  Play(0, "77", 15);
  std::string error;
  // A missing demonstration is refused before anything else.
  const DealState before = State();
  // Fails before any question or hook runs, and the deal in play stays.
  EXPECT_FALSE(OpenDemoGame(ctx, error, hooks));
  EXPECT_EQ(error, "File not found: " + DemoFilePath(ctx));
  EXPECT_TRUE(State() == before);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_TRUE(calls.empty());

  std::filesystem::create_directory(dir.File("Demos"));
  ASSERT_TRUE(SaveGame(ctx, DemoFilePath(ctx), error)) << error;
  // A demonstration must not replace the player name, while a saved game opened from the same file
  // must.
  ctx.SetCfg(cfg::UserDefault, "Someone else");
  ASSERT_TRUE(OpenDemoGame(ctx, error, hooks)) << error;
  EXPECT_EQ(ctx.Cfg(cfg::UserDefault), "Someone else");
  // Rank 1, the Ace, is the base read back from the file after the hook cleared it.
  EXPECT_EQ(ctx.GameRules.FoundationBase(0), code::RankStart(1));
  ASSERT_TRUE(OpenSavedGame(ctx, DemoFilePath(ctx), error, hooks)) << error;
  EXPECT_EQ(ctx.Cfg(cfg::UserDefault), "Tester");
  ASSERT_TRUE(RestartGame(ctx, hooks));
  // Every opening or restart calls Setup before StartPlay, except a restart, which calls StartPlay
  // alone.
  EXPECT_EQ(calls, (StringList{"setup", "demo", "setup", "opened", "restarted"}));

  // A game that cannot be set up leaves no half-opened deal.
  hooks.Setup = [](GameContext&) { return false; };
  // When Setup fails, the error names the game and no deal is left in progress or in the history.
  EXPECT_FALSE(OpenSavedGame(ctx, DemoFilePath(ctx), error, hooks));
  EXPECT_EQ(error, "Game 0 cannot be set up.");
  EXPECT_EQ(ctx.TfrmMain.GameInProgress, 0);
  EXPECT_EQ(UndoDepth(ctx), 0);
}

TEST(SavedGameTextsTest, ReplaceQuestion) {
  // The message and the path are joined by "\r".
  EXPECT_EQ(ReplaceFileQuestion("/games/a.gam"),
            "This file already exists.\rReplace existing file?\r/games/a.gam");
}

TEST(SavedGamePathsTest, DemoFileOfTheCurrentGame) {
  GameContext ctx;
  // A bare context whose folder is given directly, without the shipped-games fixture.
  CreateSharedGlobals(ctx, "/nonexistent/");
  ctx.SetCfg(cfg::Game, "12");
  // Game 12 becomes the four-digit name G0012.GAM in the Demos folder.
  EXPECT_EQ(DemoFilePath(ctx), "/nonexistent/Demos/G0012.GAM");
  EXPECT_EQ(SavedGamesFolder(ctx), "/nonexistent/");
}

}  // namespace
}  // namespace tw
