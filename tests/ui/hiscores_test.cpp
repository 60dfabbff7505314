// The hi-score table dialog (viewing, a new entry, clearing the tables) and
// the clear-statistics dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>

#include "core/datafiles.h"
#include "core/hiscores.h"
#include "core/overall.h"
#include "core/stats.h"
#include "core/util.h"
#include "engine/gameover.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs/clear_stats.h"
#include "ui/widgets/game_lists.h"
#include "ui/dialogs/game_won.h"
#include "ui/dialogs/hiscores_dialog.h"

namespace tw::testing {
namespace {

// HiScoreRowOf turns one stored record into the seven display cells; here a time of 3725 seconds
// is 3600 + 120 + 5, so it shows as "1:02:05", and place 5 is padded to two digits as "05".
TEST(HiScoreRows, ShowTheStoredFieldsAndLeaveBlankRecordsEmpty) {
  const std::string record =
      FormatHiScoreRecord(-52, 3725, "20261210", "12:00:00", "Tester", "0000000003", true);
  const HiScoreRow row = HiScoreRowOf(5, record);
  EXPECT_EQ(row.Place, "05");
  EXPECT_EQ(row.Player, "Tester");
  EXPECT_EQ(row.Score, "-52");
  EXPECT_EQ(row.Time, "1:02:05");
  EXPECT_EQ(row.WonLost, "Won");
  EXPECT_EQ(row.Date, QLocale().toString(QDate(2026, 12, 10), QLocale::ShortFormat));
  EXPECT_EQ(row.Deal, "0000000003");
  // The last argument false shows as "Lost", even with a zero time and an empty time of day.
  EXPECT_EQ(HiScoreRowOf(1, FormatHiScoreRecord(7, 0, "20261210", "", "A", "1", false)).WonLost,
            "Lost");

  // A placeholder's deal of fifteen zeros is no game number.
  const HiScoreRow seeded = HiScoreRowOf(
      2,
      FormatHiScoreRecord(45, 225, "20261210", "12:00:00", "* Anna", std::string(15, '0'), true));
  // The leading "* " of a placeholder's name is shown as stored, not stripped.
  EXPECT_EQ(seeded.Player, "* Anna");
  EXPECT_EQ(seeded.Score, "45");
  EXPECT_TRUE(seeded.Deal.isEmpty()) << seeded.Deal.toStdString();

  // An empty record still gets its place number; every other checked cell stays blank.
  const HiScoreRow blank = HiScoreRowOf(20, EmptyHiScoreRecord());
  EXPECT_EQ(blank.Place, "20");
  for (const QString& cell : {blank.Player, blank.Score, blank.Time, blank.Date, blank.Deal}) {
    EXPECT_TRUE(cell.isEmpty()) << cell.toStdString();
  }
}

// Helpers shared by the hi-score tests: reading a grid row, building the matching cells from a
// record, opening the dialog from the menu, picking a game in its list, and optional screenshots.
class HiScoresTest : public WindowTest {
 protected:
  // The cells of a grid row.
  static std::vector<QString> Cells(const QTableWidget* grid, int row) {
    // A missing item reads as an empty string, so a blank grid row compares equal to the cells of
    // an empty record.
    std::vector<QString> cells;
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* item = grid->item(row, c);
      cells.push_back(item ? item->text() : QString());
    }
    return cells;
  }
  // Same column order as the grid header: N., Player, Score, Time, W/L, Date, Game number.
  static std::vector<QString> Cells(const HiScoreRow& r) {
    return {r.Place, r.Player, r.Score, r.Time, r.WonLost, r.Date, r.Deal};
  }
  // Opens the view from the menu and runs act inside it; the dialog closes.
  void View(std::function<void(HiScoresDialog&)> act) {
    bool ran = false;
    // The hook only arms a callback for when the dialog shows; accept then ends the modal loop so
    // trigger can return.
    window().PrepareDialogs().HiScores = [&](HiScoresDialog& d) {
      WhenShown(&d, [&, shown = &d] {
        HiScoresDialog& d = *shown;
        ran = true;
        act(d);
        d.accept();
      });
    };
    window().Action("mnuHiScores")->trigger();
    // The hook is cleared so later openings in the same test are not driven by this act.
    window().PrepareDialogs().HiScores = nullptr;
    // ran stays false if the menu command never opened the dialog.
    EXPECT_TRUE(ran);
  }
  void SelectGame(HiScoresDialog& d, const char* name) {
    // Games are found by trimmed list text; a missing name fails the assertion and returns from
    // this helper only, not from the test.
    const int index = IndexOfTrimmedText(d.Games(), name);
    ASSERT_GE(index, 0) << name;
    d.Games()->setCurrentRow(index);
  }
  void Save(QWidget& w, const char* name) {
    // Screenshots are taken only when the environment variable names a folder; otherwise nothing
    // is written.
    if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
      EXPECT_TRUE(w.grab().toImage().save(QString::fromLocal8Bit(out) + "/" + name));
    }
  }
};

TEST_F(HiScoresTest, ViewingANeverPlayedGameShowsItsPlaceholders) {
  Deal(kFreeCell, "3");
  ASSERT_TRUE(window().Action("mnuHiScores")->isEnabled());
  View([&](HiScoresDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Hi-Scores [FreeCell]");
    // Opened from the menu, the dialog shows no new-entry picture and selects no row.
    EXPECT_FALSE(d.ShowsNewEntryPicture());
    EXPECT_TRUE(d.Grid()->selectedItems().isEmpty());
    ASSERT_EQ(d.Grid()->rowCount(), 20);
    const QStringList header = {"N.", "Player", "Score", "Time", "W/L", "Date", "Game number"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(d.Grid()->horizontalHeaderItem(c)->text(), header[c]);
    // The grid must match the table read for the configured score kind, row by row, through the
    // same HiScoreRowOf formatting.
    StringList records;
    LoadHiScores(ctx(), kFreeCell, ctx().Cfg(cfg::ScoreKind), records);
    ASSERT_EQ(records.size(), 20u);
    for (int r = 0; r < 20; ++r) {
      EXPECT_EQ(Cells(d.Grid(), r), Cells(HiScoreRowOf(r + 1, records[size_t(r)]))) << r;
    }
    // Seeded placeholders, not empty rows; they show no game number.
    EXPECT_FALSE(d.Grid()->item(0, 1)->text().isEmpty());
    EXPECT_FALSE(d.Grid()->item(0, 2)->text().isEmpty());
    EXPECT_TRUE(d.Grid()->item(0, 6)->text().isEmpty())
        << d.Grid()->item(0, 6)->text().toStdString();
    // Another game of the list shows its own table.
    SelectGame(d, "Klondike");
    EXPECT_EQ(d.windowTitle(), "Hi-Scores [Klondike]");
  });
}

// The test expects the hi-score dialog to come up after a won game when this preference is set.
class NewHiScoreTest : public HiScoresTest {
 protected:
  std::vector<std::string> ExtraPreferences() override { return {"ConfirmEnterHiScores=Y"}; }
};

TEST_F(NewHiScoreTest, ANewEntryIsHighlightedUnderItsTitleShownOnce) {
  // Empty tables (no placeholders): any result enters.
  prompts.answer = true;
  ASSERT_TRUE(ClearAllHiScores(ctx()));
  Deal(kFreeCell, "3");
  // The dialog is gone once GameOver returns, so everything to check is copied out while it is
  // shown.
  struct Seen {
    bool shown = false, newPicture = false;
    QString title, afterOther, afterBack;
    std::vector<QString> selected;
  } seen;
  window().PrepareDialogs().HiScores = [&](HiScoresDialog& d) {
    WhenShown(&d, [&, shown = &d] {
      HiScoresDialog& d = *shown;
      seen.shown = true;
      seen.title = d.windowTitle();
      seen.newPicture = d.ShowsNewEntryPicture();
      const QList<QTableWidgetItem*> items = d.Grid()->selectedItems();
      if (!items.isEmpty()) seen.selected = Cells(d.Grid(), items.front()->row());
      Save(d, "hiscores-dialog.png");
      SelectGame(d, "Klondike");
      seen.afterOther = d.windowTitle();
      SelectGame(d, "FreeCell");
      seen.afterBack = d.windowTitle();
      d.accept();
    });
  };
  // The game-won form is cancelled as soon as it shows, so GameOver can go on to the hi-score
  // step.
  WhenShown(access().GameWonForm(), [&] { access().GameWonForm()->CancelButton()->click(); });
  // Marks the deal as won before GameOver runs.
  ctx().TfrmMain.GameWon = 1;
  GameOver(ctx());
  window().PrepareDialogs().HiScores = nullptr;
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Compliments! You entered the FreeCell Hi-Scores!");
  EXPECT_TRUE(seen.newPicture);
  // Cell 1 is the player, cell 4 won or lost, and cell 6 the deal number as the configuration
  // holds it, trimmed.
  ASSERT_EQ(seen.selected.size(), 7u);
  EXPECT_EQ(seen.selected[1], "Tester");
  EXPECT_EQ(seen.selected[4], "Won");
  EXPECT_EQ(seen.selected[6], QString::fromStdString(Trim(ctx().Cfg(cfg::DealNumber))));
  // The congratulation title belongs to the new entry only; switching games, even back to
  // FreeCell, gives the plain "Hi-Scores [game]" title.
  EXPECT_EQ(seen.afterOther, "Hi-Scores [Klondike]");
  EXPECT_EQ(seen.afterBack, "Hi-Scores [FreeCell]");
}

// Answering no leaves the first row as it was; answering yes empties the player and score cells of
// all 20 rows.
TEST_F(HiScoresTest, ClearHiScoresAsksAndEmptiesTheTables) {
  Deal(kFreeCell, "3");
  View([&](HiScoresDialog& d) {
    const std::vector<QString> first = Cells(d.Grid(), 0);
    prompts.answer = false;
    d.ClearHiScores();
    // Only the refused call has asked so far, so exactly one question.
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(Cells(d.Grid(), 0), first);
    prompts.answer = true;
    d.ClearHiScores();
    for (int r = 0; r < 20; ++r) {
      EXPECT_TRUE(d.Grid()->item(r, 1)->text().isEmpty()) << r;
      EXPECT_TRUE(d.Grid()->item(r, 2)->text().isEmpty()) << r;
    }
    // Every table, not only the one shown; and they stay empty.
    SelectGame(d, "Klondike");
    EXPECT_TRUE(d.Grid()->item(0, 1)->text().isEmpty());
  });
}

// Statistics for two players in FreeCell and Klondike; a second user is written to the users list
// so the player combo offers "Other".
class ClearStatisticsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    Deal(kFreeCell, "3");
    sys::IniFile(dir_->Path() + "DATA/CFG.DAT").WriteString("Users", "User002", "Other");
  }
  // Temporarily switches the configured game and player, records a won game, then restores both so
  // the dialog still opens on Tester and FreeCell.
  void Record(int game, const char* player) {
    const std::string g = ctx().Cfg(cfg::Game), p = ctx().Cfg(cfg::UserDefault);
    ctx().SetCfg(cfg::Game, IntToStrPad(game, 4));
    ctx().SetCfg(cfg::UserDefault, player);
    EXPECT_TRUE(UpdateGameStatistics(ctx(), true));
    ctx().SetCfg(cfg::Game, g);
    ctx().SetCfg(cfg::UserDefault, p);
  }
  int64_t Won(int game, const char* player) {
    return ReadGameStatistics(ctx(), game, player).Record.Won;
  }
  // Returns -1 when the session counter does not parse as a number.
  int64_t SessionWon() {
    int64_t v = -1;
    ParseInt(Trim(ctx().Cfg(cfg::SessionWon)), v);
    return v;
  }
};

// Each case names the combo choices, which of the four player/game counts must survive, and
// whether the session count is reset; only Tester with Klondike leaves it at 5.
TEST_F(ClearStatisticsTest, ClearsWhatTheChoiceSaysAndNothingElse) {
  struct Case {
    const char* player;  // combo text
    const char* game;
    bool testerFreeCell, testerKlondike, otherFreeCell, otherKlondike;  // kept
    bool sessionReset;
  };
  const Case cases[] = {
      {"Tester", "FreeCell", false, true, true, true, true},
      {"Tester", "Klondike", true, false, true, true, false},
      {kAllPlayersItem, "Klondike", true, false, true, false, true},
      {"Other", kAllGamesItem, true, true, false, false, true},
      {kAllPlayersItem, kAllGamesItem, false, false, false, false, true},
  };
  // Every case first records another win for both players in both games, so all four counts are
  // above zero before clearing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " / " + c.game);
    for (const char* player : {"Tester", "Other"}) {
      Record(kFreeCell, player);
      Record(kKlondike, player);
    }
    // A known nonzero session count shows whether the clear reset it to 0 or kept it at 5.
    ctx().SetCfg(cfg::SessionWon, "0005");
    prompts.messages.clear();
    prompts.questions.clear();
    prompts.answer = true;
    bool closed = false;
    // The callback sets the combos before the dialog shows; if Confirm left it open, reject ends
    // the modal loop so the case fails instead of hanging.
    ShowClearStatisticsDialog(ctx(), prompts, &window(), {}, [&](ClearStatisticsDialog& d) {
      // Opened on the current player and game.
      EXPECT_EQ(d.Players()->currentText(), "Tester");
      EXPECT_EQ(d.Players()->itemText(0), kAllPlayersItem);
      EXPECT_EQ(d.GamesCombo()->currentText(), "FreeCell");
      EXPECT_EQ(d.GamesCombo()->itemText(0), kAllGamesItem);
      d.Players()->setCurrentIndex(d.Players()->findText(c.player));
      d.GamesCombo()->setCurrentIndex(d.GamesCombo()->findText(c.game));
      WhenShown(&d, [&, shown = &d] {
        auto& d = *shown;
        d.Confirm();
        closed = !d.isVisible();
        if (!closed) d.reject();
      });
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(prompts.questions.size(), 1u);
    // The question repeats the combo texts, including the all-players and all-games items.
    EXPECT_EQ(prompts.questions[0], std::string("Are you sure you want to clear statistics for "
                                                "player: ") +
                                        c.player + "\nfor game: " + c.game + "?");
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Statistics cleared."});
    EXPECT_EQ(Won(kFreeCell, "Tester") > 0, c.testerFreeCell);
    EXPECT_EQ(Won(kKlondike, "Tester") > 0, c.testerKlondike);
    EXPECT_EQ(Won(kFreeCell, "Other") > 0, c.otherFreeCell);
    EXPECT_EQ(Won(kKlondike, "Other") > 0, c.otherKlondike);
    EXPECT_EQ(SessionWon(), c.sessionReset ? 0 : 5);
  }
}

// Answering no to the question keeps the dialog open, shows no message and leaves the recorded win
// in place.
TEST_F(ClearStatisticsTest, NoKeepsTheDialogOpenAndClearsNothing) {
  Record(kFreeCell, "Tester");
  prompts.answer = false;
  bool open = false;
  ShowClearStatisticsDialog(ctx(), prompts, &window(), {}, [&](ClearStatisticsDialog& d) {
    WhenShown(&d, [&, shown = &d] {
      auto& d = *shown;
      d.Confirm();
      open = d.isVisible();
      if (std::getenv("TW_SCREENSHOT_DIR")) {
        d.grab().toImage().save(QString::fromLocal8Bit(std::getenv("TW_SCREENSHOT_DIR")) +
                                "/clear-statistics-dialog.png");
      }
      d.reject();
    });
  });
  EXPECT_TRUE(open);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_GT(Won(kFreeCell, "Tester"), 0);
}

}  // namespace
}  // namespace tw::testing
