// The statistics dialogs over results recorded the way finished deals
// record them.
#include <gtest/gtest.h>

#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QTableWidget>
#include <cstdlib>

#include "core/cfg.h"
#include "core/datafiles.h"
#include "core/gamelists.h"
#include "core/gamesfile.h"
#include "core/stats.h"
#include "core/util.h"
#include "platform/qt/prompts.h"
#include "tests/ui/ui_fixture.h"
#include "engine/gameover.h"
#include "ui/widgets/game_lists.h"
#include "ui/dialogs/game_won.h"
#include "ui/dialogs/statistics_dialog.h"

namespace tw::testing {
namespace {

// Makes a chart widget, checks that it is a QChartView, then sets two bars and then an empty list,
// so replacing bars with none must not fail.
TEST(BarChartTest, ChartsAreDrawnByTheChartModule) {
  QWidget parent;
  QWidget* chart = MakeBarChart(&parent, true);
  ASSERT_TRUE(chart->inherits("QChartView"));
  SetBarChartBars(chart, {{"Won", 5, Qt::green}, {"Lost", 3, Qt::red}});
  SetBarChartBars(chart, {});
}

// Only one of the two streak counts is nonzero per case; with both at zero the text drops the
// count and shows just "Current".
TEST(StatisticsTexts, CurrentStreakSingularPluralAndNone) {
  struct Case {
    int64_t win, lose;
    const char* want;
  };
  for (const Case& c : {Case{1, 0, "Current: 1 won"}, Case{4, 0, "Current: 4 won"},
                        Case{0, 1, "Current: 1 lost"}, Case{0, 3, "Current: 3 lost"},
                        Case{0, 0, "Current"}}) {
    StatRecord r;
    r.CurrentWinStreak = c.win;
    r.CurrentLoseStreak = c.lose;
    EXPECT_EQ(CurrentStreakText(r).toStdString(), c.want);
  }
}

// Fixture helpers that write statistics as finished deals do and read the dialogs' labels and
// grids back.
class StatisticsTest : public WindowTest {
 protected:
  // Finishes deals of the game for the player as the end of a deal does.
  void Record(int game, const std::string& player, const std::string& results,
              int64_t score = 0) {
    // Game, game name, player and score go into the configuration first, because the statistics
    // update and the log append read them from there. Every result in the string then gets the
    // same score.
    ctx().SetCfg(cfg::Game, IntToStrPad(game, 4));
    ctx().SetCfg(cfg::Game_name, GameNameFromNumber(ctx(), game));
    ctx().SetCfg(cfg::UserDefault, player);
    ctx().SetCfg(cfg::Score, std::to_string(score));
    // Each character is one finished deal: 'W' counts as won and any other character as lost. An
    // empty string records nothing but still leaves the configuration set. Each deal is logged
    // with 75 seconds of play, which the log shows as 0:01:15.
    for (char r : results) {
      ASSERT_TRUE(UpdateGameStatistics(ctx(), r == 'W'));
      ASSERT_TRUE(AppendStatLog(ctx(), r == 'W', 75, "20261210", "12:30:00"));
    }
  }
  // Only selects game and player, so the dialogs open on them without any deal being recorded.
  void Use(int game, const std::string& player) {
    ctx().SetCfg(cfg::Game, IntToStrPad(game, 4));
    ctx().SetCfg(cfg::UserDefault, player);
  }
  // A missing label fails the test under its name and yields an empty text, so the remaining
  // checks still run.
  static QString Text(const StatisticsDialog& d, const char* name) {
    QLabel* l = d.Label(name);
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
  }
  // What the grid shows in a column, top to bottom (item grids and model
  // views alike).
  static std::vector<std::string> Column(QTableView* grid, int column) {
    std::vector<std::string> out;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      out.push_back(model->index(r, column).data().toString().toStdString());
    }
    return out;
  }
  static QString Cell(QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
  }
  // Finds the game's row in the dialog's games box by trimmed name; the test treats a negative
  // result as not found.
  int GameIndex(const StatisticsDialog& d, int game) {
    return IndexOfTrimmedText(d.Games(), GameNameFromNumber(ctx(), game));
  }
  // The pie counts as drawn only if the label exists and holds a non-null pixmap.
  static bool HasPie(const StatisticsDialog& d, const char* name) {
    QLabel* l = d.Label(name);
    return l && !l->pixmap().isNull();
  }
};

TEST_F(StatisticsTest, GameDialogShowsTotalsSessionAndSeries) {
  Record(kFreeCell, "Tester", "WWLLLW");  // 3 won, 3 lost; streaks 2 won, 3 lost
  Record(kFreeCell, "Tester", "W");       // 4 won, 3 lost; current 2 won
  Record(kKlondike, "Tester", "L");
  Use(kFreeCell, "Tester");
  // Everything recorded before this call counts only toward totals; the session figures below come
  // from the WWWL that follows.
  ResetSessionCounters(ctx());
  Record(kFreeCell, "Tester", "WWWL");  // session 3/1; totals 7 won, 4 lost; current 1 lost

  StatisticsDialog dialog(ctx(), {});
  dialog.show();
  EXPECT_EQ(dialog.ShownGame(), kFreeCell);
  EXPECT_EQ(dialog.windowTitle().toStdString(),
            "Statistics [" + TrimRightSpaces(GameNameFromNumber(ctx(), kFreeCell)) + "]");
  EXPECT_EQ(Text(dialog, "lblGraphTotWon"), "7");
  EXPECT_EQ(Text(dialog, "lblGraphTotLost"), "4");
  EXPECT_EQ(Text(dialog, "lblGraphTotTotal"), "11");
  // 7 of 11 is 63.6%, shown as 64%; lost 4 of 11 is 36.4%, shown as 36%.
  EXPECT_EQ(Text(dialog, "lblGraphTotPercWon"), "(64%)");
  EXPECT_EQ(Text(dialog, "lblGraphTotPercLost"), "(36%)");
  EXPECT_EQ(Text(dialog, "lblGraphSesWon"), "3");
  EXPECT_EQ(Text(dialog, "lblGraphSesLost"), "1");
  EXPECT_EQ(Text(dialog, "lblGraphSesTotal"), "4");
  EXPECT_EQ(Text(dialog, "lblGraphSesPercWon"), "(75%)");
  EXPECT_EQ(Text(dialog, "lblGraphSesPercLost"), "(25%)");
  EXPECT_EQ(Text(dialog, "lblSesVin"), "Won:");
  EXPECT_EQ(Text(dialog, "lblTotNumPar"), "Total: ");
  // Longest streaks: WWW (after W W) makes 5 won in a row; LLL 3 lost.
  EXPECT_EQ(Text(dialog, "lblGraphSerWon"), "5");
  EXPECT_EQ(Text(dialog, "lblGraphSerLost"), "3");
  // Series shares come from the longest streaks: 5 of 8 is 62.5%, shown as 63%, and the lost share
  // 37% keeps the pair at 100.
  EXPECT_EQ(Text(dialog, "lblGraphSerPercWon"), "(63%)");
  EXPECT_EQ(Text(dialog, "lblGraphSerPercLost"), "(37%)");
  EXPECT_EQ(Text(dialog, "lblSerCur"), "Current: 1 lost");
  const std::vector<ChartBar> want = {{"Won", 5, QColor(0, 255, 0)},
                                      {"Lost", 3, QColor(255, 0, 0)}};
  // The series chart gets exactly two bars, won in pure green and lost in pure red, with the
  // longest-streak counts.
  EXPECT_EQ(dialog.SeriesBars(), want);
  EXPECT_TRUE(HasPie(dialog, "imgGraphTot"));

  // Another game: its figures, and no session figures (they belong to the
  // current game only).
  const int klondike = GameIndex(dialog, kKlondike);
  ASSERT_GE(klondike, 0);
  dialog.Games()->setCurrentIndex(klondike);
  EXPECT_EQ(dialog.ShownGame(), kKlondike);
  EXPECT_EQ(Text(dialog, "lblGraphTotLost"), "1");
  EXPECT_EQ(Text(dialog, "lblGraphTotPercLost"), "(100%)");
  EXPECT_EQ(Text(dialog, "lblGraphSesWon"), "0");
  EXPECT_EQ(Text(dialog, "lblGraphSesLost"), "0");
  EXPECT_EQ(Text(dialog, "lblGraphSesPercWon"), "");
  // Klondike's only recorded deal was the lost one, so its current streak is 1 lost.
  EXPECT_EQ(Text(dialog, "lblSerCur"), "Current: 1 lost");

  // Screenshot only when the variable is set; FreeCell is selected again first so the picture
  // shows filled-in figures.
  if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
    dialog.Games()->setCurrentIndex(GameIndex(dialog, kFreeCell));
    EXPECT_TRUE(dialog.grab().save(QString::fromLocal8Bit(out) + "/statistics.png"));
  }
  dialog.close();
}

TEST_F(StatisticsTest, PlayerWithoutDealsShowsZerosAndEmptyPercentages) {
  // Only "Other" has deals; the dialog opens on "Tester", who has none.
  Record(kFreeCell, "Other", "WW");
  Use(kFreeCell, "Tester");
  ResetSessionCounters(ctx());  // as choosing another player does
  StatisticsDialog dialog(ctx(), {});
  dialog.show();
  for (const char* name : {"lblGraphTotWon", "lblGraphTotLost", "lblGraphTotTotal",
                           "lblGraphSesWon", "lblGraphSerWon", "lblGraphSerLost"}) {
    EXPECT_EQ(Text(dialog, name), "0") << name;
  }
  // With no deals the percentages stay blank instead of showing 0%.
  for (const char* name : {"lblGraphTotPercWon", "lblGraphTotPercLost", "lblGraphSesPercWon",
                           "lblGraphSerPercWon", "lblGraphSerPercLost"}) {
    EXPECT_EQ(Text(dialog, name), "") << name;
  }
  EXPECT_EQ(Text(dialog, "lblSerCur"), "Current");
  dialog.close();
}

TEST_F(StatisticsTest, PlayersChartShowsTheFiveBestGreatestFirst) {
  // Won shares 100, 67, 50, 50, 33, 0, 0 (A..G); D is listed after C.
  const StringList players = {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus"};
  // Gus records nothing and Fay one loss, so both score 0. Only five bars are kept, so neither
  // appears.
  const char* results[] = {"WW", "WWL", "WL", "LW", "WLL", "L", ""};
  for (size_t i = 0; i < players.size(); ++i) Record(kFreeCell, players[i], results[i], 0);
  // false asks for the won share. The bars come back highest first with two-thirds rounded to 67,
  // and the colours go by position, not by player.
  const std::vector<ChartBar> bars = BestPlayersBars(ctx(), kFreeCell, players, false);
  ASSERT_EQ(bars.size(), 5u);
  const char* names[] = {"Ann", "Bob", "Dan", "Cid", "Eve"};
  const double values[] = {100, 67, 50, 50, 33};
  const QColor colours[] = {QColor(0, 0, 255), QColor(255, 255, 0), QColor(255, 0, 0),
                            QColor(0, 255, 0), QColor(255, 255, 255)};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(bars[i].Label.toStdString(), names[i]) << i;
    EXPECT_EQ(bars[i].Value, values[i]) << i;
    EXPECT_EQ(bars[i].Colour, colours[i]) << i;
  }

  // Average score, negative values ordered as numbers, truncated to zero.
  Record(kKlondike, "Ann", "W", -300);   // -300 / 1
  Record(kKlondike, "Bob", "WL", 15);    // 15 + 15 = 30 over 2 = 15
  Record(kKlondike, "Cid", "LLL", -5);   // -15 / 3 = -5
  Record(kKlondike, "Dan", "WW", 7);     // 14 / 2 = 7
  const std::vector<ChartBar> avg =
      BestPlayersBars(ctx(), kKlondike, {"Ann", "Bob", "Cid", "Dan"}, true);
  // Fewer than five players means every one of them gets a bar.
  ASSERT_EQ(avg.size(), 4u);
  // Bob's 15 leads and Ann's -300 comes last, so the values are ordered numerically rather than as
  // text.
  EXPECT_EQ(avg[0].Label, "Bob");
  EXPECT_EQ(avg[0].Value, 15);
  EXPECT_EQ(avg[1].Value, 7);
  EXPECT_EQ(avg[2].Value, -5);
  EXPECT_EQ(avg[3].Label, "Ann");
  EXPECT_EQ(avg[3].Value, -300);

  // The dialog draws the selected game's chart and follows the choices.
  Use(kFreeCell, "Tester");
  // The dialog starts on the configured game, FreeCell, showing the won-share chart.
  PlayersStatisticsDialog dialog(ctx(), players, -1, {});
  dialog.show();
  ASSERT_EQ(dialog.Bars().size(), 5u);
  EXPECT_EQ(dialog.Bars()[0].Label, "Ann");
  // Value type 1 switches to average score; every FreeCell deal was recorded with score 0, so the
  // top bar is 0.
  dialog.SetValueType(1);
  EXPECT_EQ(dialog.Bars()[0].Value, 0);
  // Choosing Klondike in the list redraws with the average still selected, and Bob leads with 15.
  dialog.GamesList()->setCurrentRow(
      IndexOfTrimmedText(dialog.GamesList(), GameNameFromNumber(ctx(), kKlondike)));
  EXPECT_EQ(dialog.Bars()[0].Label, "Bob");
  if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QString::fromLocal8Bit(out) + "/players-statistics.png"));
  }
  dialog.close();
}

TEST_F(StatisticsTest, AllGamesGridByTotalsSessionAndSeries) {
  // Tester's Klondike loss comes before the reset, so it counts toward totals but not the session.
  Record(kKlondike, "Tester", "L");
  Record(kFreeCell, "Other", "LL");
  Use(kFreeCell, "Tester");
  ResetSessionCounters(ctx());
  Record(kFreeCell, "Tester", "WWWLW");
  // Index 1 selects "Tester" in the players list passed in.
  AllGamesStatisticsDialog dialog(ctx(), {"Other", "Tester"}, 1, {});
  dialog.show();
  QTableWidget* grid = dialog.Grid();
  // The grid starts with one row per game name, including games nobody played.
  EXPECT_EQ(grid->rowCount(), static_cast<int>(BuildSortedGameNames(ctx()).size()));
  const std::string freeCell = TrimRightSpaces(GameNameFromNumber(ctx(), kFreeCell));
  const std::string klondike = TrimRightSpaces(GameNameFromNumber(ctx(), kKlondike));
  // Finds the game's row by its name in column 0 and returns won, lost and percentage; an absent
  // game gives an empty vector.
  auto row = [&](const std::string& name) {
    const std::vector<std::string> names = Column(grid, 0);
    for (size_t r = 0; r < names.size(); ++r) {
      if (names[r] == name) {
        return std::vector<std::string>{Column(grid, 1)[r], Column(grid, 2)[r],
                                        Column(grid, 3)[r]};
      }
    }
    return std::vector<std::string>{};
  };
  // Totals for FreeCell: WWWLW is 4 won and 1 lost, 80%.
  EXPECT_EQ(row(freeCell), (std::vector<std::string>{"4", "1", "80 %"}));
  EXPECT_EQ(row(klondike), (std::vector<std::string>{"0", "1", "0 %"}));

  // Value type 2 shows series: the longest streaks in WWWLW are 3 won and 1 lost, so 3 of 4 gives
  // 75%.
  dialog.SetValueType(2);
  EXPECT_EQ(row(freeCell), (std::vector<std::string>{"3", "1", "75 %"}));
  dialog.SetValueType(1);
  // Session figures exist only for the current game, so the grid shrinks to FreeCell's single row.
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(row(freeCell), (std::vector<std::string>{"4", "1", "80 %"}));
  dialog.Players()->setCurrentIndex(0);  // another player has no session
  // Another player has no session, so the row shows zeros and a blank percentage.
  EXPECT_EQ(row(freeCell), (std::vector<std::string>{"0", "0", ""}));
  dialog.close();
}

TEST_F(StatisticsTest, LogListsNewestFirstAndFilters) {
  Record(kFreeCell, "Tester", "W", 120);
  Record(kKlondike, "Tester", "L");
  Record(kFreeCell, "Other", "L");
  // The deal number is set just before the last deal, so only the newest row is checked for it in
  // column 7.
  ctx().SetCfg(cfg::DealNumber, "0000000000042");
  Record(kKlondike, "Other", "W");
  const std::string freeCell = GameNameFromNumber(ctx(), kFreeCell);
  const std::string klondike = GameNameFromNumber(ctx(), kKlondike);
  LogStatisticsDialog dialog(ctx(), {"Other", "Tester"}, {freeCell, klondike}, {});
  dialog.show();
  QTableView* grid = dialog.Grid();
  ASSERT_EQ(grid->model()->rowCount(), 4);
  // Rows come newest first: the last two recorded deals belong to Other, and the first two to
  // Tester.
  EXPECT_EQ(Column(grid, 6), (std::vector<std::string>{"Other", "Other", "Tester", "Tester"}));
  EXPECT_EQ(Column(grid, 4), (std::vector<std::string>{"Won", "Lost", "Lost", "Won"}));
  EXPECT_EQ(Column(grid, 3)[0], TrimRightSpaces(klondike));
  // The recorded clock time loses its seconds in the grid, and the 75 seconds of play show as
  // hours, minutes and seconds.
  EXPECT_EQ(Column(grid, 1)[0], "12:30");
  EXPECT_EQ(Column(grid, 2)[0], "0:01:15");
  EXPECT_EQ(Column(grid, 7)[0], "0000000000042");
  // Row 3 is the oldest deal, Tester's FreeCell win recorded with score 120.
  EXPECT_EQ(Column(grid, 5)[3], "120");
  EXPECT_FALSE(Column(grid, 0)[0].empty());

  // The log is read when the dialog opens; the lists filter what was read.
  std::filesystem::remove(StatLogFilePath(ctx()));
  // Index 0 of each box lists everything, so the names start at index 1.
  dialog.Players()->setCurrentIndex(2);  // Tester
  // Tester's rows, newest first: the Klondike loss, then the FreeCell win.
  EXPECT_EQ(Column(grid, 4), (std::vector<std::string>{"Lost", "Won"}));
  dialog.Games()->setCurrentIndex(1);  // FreeCell
  EXPECT_EQ(Column(grid, 4), (std::vector<std::string>{"Won"}));
  dialog.Players()->setCurrentIndex(0);
  // All players again with the FreeCell filter: Other's loss is newer than Tester's win.
  EXPECT_EQ(Column(grid, 6), (std::vector<std::string>{"Other", "Tester"}));
  dialog.close();

  // No log at all: one empty row.
  std::filesystem::remove(StatLogFilePath(ctx()));
  LogStatisticsDialog empty(ctx(), {}, {}, {});
  empty.show();
  // A missing log still gives the grid one row, with every cell blank.
  EXPECT_EQ(empty.Grid()->model()->rowCount(), 1);
  EXPECT_EQ(Cell(empty.Grid(), 0, 0), "");
  empty.close();
}

// A damaged log (a line cut short, a playing time that is no number) is
// shown for what it holds; a line that does not reach its player is no
// player's.
TEST_F(StatisticsTest, LogShowsDamagedLinesForWhatTheyHold) {
  Record(kFreeCell, "Tester", "W", 120);
  std::string good;
  sys::ReadFileBytes(StatLogFilePath(ctx()), good);
  // The first log line, up to its carriage return.
  std::string letters = good.substr(0, good.find('\r'));
  // Six characters from offset 18 become text that does not read as a number. That row's
  // playing-time cell comes out blank, while its other fields stay intact.
  letters.replace(18, 6, "0x0075");
  // The log now holds the good line, the damaged copy, and a last line with only a date and a time
  // and no line end.
  ASSERT_TRUE(sys::ReplaceFileBytes(StatLogFilePath(ctx()), good + letters + "\r\n20261209 08:15"));
  const std::string freeCell = GameNameFromNumber(ctx(), kFreeCell);
  LogStatisticsDialog dialog(ctx(), {"Tester"}, {freeCell}, {});
  dialog.show();
  QTableView* grid = dialog.Grid();
  ASSERT_EQ(grid->model()->rowCount(), 3);
  // Rows come in reverse file order: the cut-short line is first although its date is earlier than
  // the others.
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"08:15", "12:30", "12:30"}));
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"", "", "0:01:15"}));
  EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{"", freeCell, freeCell}));
  // The cut-short line has no result field and still shows as "Lost".
  EXPECT_EQ(Column(grid, 4), (std::vector<std::string>{"Lost", "Won", "Won"}));
  EXPECT_EQ(Column(grid, 5), (std::vector<std::string>{"", "120", "120"}));
  // The cut-short line never reaches its player field, so it has no player.
  EXPECT_EQ(Column(grid, 6), (std::vector<std::string>{"", "Tester", "Tester"}));
  EXPECT_FALSE(Column(grid, 0)[0].empty());

  dialog.Players()->setCurrentIndex(1);  // Tester
  // Filtering by player drops the line with no player.
  EXPECT_EQ(grid->model()->rowCount(), 2);
  dialog.Games()->setCurrentIndex(1);  // FreeCell
  EXPECT_EQ(grid->model()->rowCount(), 2);
  dialog.close();
}

TEST_F(StatisticsTest, MenuCommandsOpenEachDialog) {
  Record(kFreeCell, "Tester", "W");
  struct Case {
    const char* command;
    const char* form;
  };
  for (const Case& c : {Case{"mnuGameStatistics", "frmStatistics"},
                        Case{"mnuPlayersStatistics", "frmStatisOperat"},
                        Case{"mnuAllGamesStatistics", "frmStatisGiochi"},
                        Case{"mnuLogStatistics", "frmStatisLog"}}) {
    std::string shown;
    // The hook sees each statistics dialog before it runs and accepts it once shown, so the modal
    // call returns and the loop goes on to the next command.
    window().PrepareDialogs().Statistics = [&](QDialog& d) {
      WhenShown(&d, [&shown, &d] {
        shown = d.objectName().toStdString();
        d.accept();
      });
    };
    QAction* action = window().Action(c.command);
    ASSERT_NE(action, nullptr) << c.command;
    EXPECT_TRUE(action->isEnabled()) << c.command;
    action->trigger();
    EXPECT_EQ(shown, c.form) << c.command;
  }
  // Clears the hook so later tests open dialogs normally.
  window().PrepareDialogs().Statistics = nullptr;
}

TEST_F(StatisticsTest, GameWonDialogOpensTheStatistics) {
  Deal(kFreeCell, "3");
  std::string shown;
  window().PrepareDialogs().Statistics = [&](QDialog& d) {
    WhenShown(&d, [&shown, &d] {
      shown = d.windowTitle().toStdString();
      d.accept();
    });
  };
  GameWonDialog* won = access().GameWonForm();
  // Once the won dialog is up, its Statistics button opens the statistics and Cancel then closes
  // the won dialog itself.
  WhenShown(won, [won] {
    won->StatisticsButton()->click();
    won->CancelButton()->click();
  });
  // Marks the deal as won, so GameOver takes the path that shows the won dialog.
  ctx().TfrmMain.GameWon = 1;
  GameOver(ctx());
  // The statistics open on the game just dealt, named in the title.
  EXPECT_EQ(shown, "Statistics [" + TrimRightSpaces(GameNameFromNumber(ctx(), kFreeCell)) + "]");
  window().PrepareDialogs().Statistics = nullptr;
}

// The texts a chart shows on its axes, once laid out.
QStringList AxisLabels(QWidget* chart) {
  // Lets the chart lay out its axes first; before that the text items may not exist yet.
  QApplication::processEvents();
  QStringList out;
  // Anything other than a QChartView yields an empty list, which ExpectWholeDistinct then fails.
  auto* view = qobject_cast<QChartView*>(chart);
  if (!view) return out;
  // Gathers every visible text item in the scene, axis labels along with any other text the chart
  // draws.
  for (QGraphicsItem* item : view->scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (text && text->isVisible()) out << text->toPlainText();
  }
  return out;
}

// Labels read whole, and the numbers on an axis are all different.
void ExpectWholeDistinct(const QStringList& labels, const std::string& where) {
  EXPECT_FALSE(labels.isEmpty()) << where;
  QStringList numbers;
  for (const QString& l : labels) {
    // U+2026 is the ellipsis that marks elided text, so its presence means a label was cut short.
    EXPECT_FALSE(l.contains(QChar(0x2026))) << where << ": " << l.toStdString();
    bool number = false;
    // Only labels that parse as numbers take part in the distinctness check.
    l.toDouble(&number);
    if (number) numbers << l;
  }
  EXPECT_GE(numbers.size(), 2) << where;
  // removeDuplicates returns how many entries it dropped, so 0 means no two axis numbers read the
  // same.
  EXPECT_EQ(numbers.removeDuplicates(), 0) << where << ": " << numbers.join(",").toStdString();
}

TEST_F(StatisticsTest, ChartAxesAndLogColumnsShowTheirValuesWhole) {
  // Longest streaks 0/0, 1/0, 3/1, then 14 won.
  Use(kFreeCell, "Tester");
  // The results build up from pass to pass on the same game; the first pass records nothing.
  for (const char* more : {"", "W", "LWWW", "WWWWWWWWWWW"}) {
    Record(kFreeCell, "Tester", more);
    // A new dialog each pass reads the statistics as they stand after that pass.
    StatisticsDialog dialog(ctx(), {});
    dialog.show();
    ExpectWholeDistinct(AxisLabels(dialog.findChild<QWidget*>("GraphSer")),
                        std::string("series after ") + more);
    dialog.close();
  }
  // Players without deals: every value 0.
  PlayersStatisticsDialog players(ctx(), {"Nobody", "Noone"}, -1, {});
  players.show();
  ExpectWholeDistinct(AxisLabels(players.findChild<QWidget*>("grafPlayer")), "players at 0");
  players.close();

  // A thirteen-digit deal number and a six-digit score give the log its widest cells.
  ctx().SetCfg(cfg::DealNumber, "1286754060816");
  Record(kFreeCell, "Tester", "W", 123456);
  const std::string freeCell = GameNameFromNumber(ctx(), kFreeCell);
  LogStatisticsDialog log(ctx(), {"Tester"}, {freeCell}, {});
  log.show();
  QApplication::processEvents();
  QTableView* grid = log.Grid();
  ASSERT_EQ(Cell(grid, 0, 7), "1286754060816");
  const QFontMetrics metrics = grid->fontMetrics();
  // Checks every column of the single row, including the deal-number column just verified.
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    const QString text = Cell(grid, 0, c);
    // The cell's text and its margins fit in the column.
    EXPECT_LE(metrics.horizontalAdvance(text) + 8, grid->columnWidth(c)) << text.toStdString();
  }
  log.close();
}

}  // namespace
}  // namespace tw::testing
