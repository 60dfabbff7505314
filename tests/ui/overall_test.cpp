// The overall-score ranking and its publishing page over the real program.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QAction>
#include <algorithm>
#include <cstdlib>

#include "core/cfg.h"
#include "core/gamesfile.h"
#include "core/overall.h"
#include "core/util.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs/overall_dialog.h"

namespace tw::testing {
namespace {

class OverallTest : public WindowTest {
 protected:
  // Returns the text of a grid cell, or an empty string when the table has no item there, so blank
  // rows can be checked without null tests.
  QString Cell(OverallDialog& d, int row, int column) {
    const QTableWidgetItem* item = d.Grid()->item(row, column);
    return item ? item->text() : QString();
  }
};

// With no stored scores the grid still shows ten rows, and selecting row 0, which holds no player,
// leaves the publish button disabled.
TEST_F(OverallTest, WithoutScoresTenEmptyRowsAndNothingToPublish) {
  OverallDialog d(ctx(), &window());
  ASSERT_EQ(d.Grid()->rowCount(), 10);
  EXPECT_EQ(d.Grid()->horizontalHeaderItem(0)->text(), "N.");
  d.Grid()->selectRow(0);
  EXPECT_TRUE(Cell(d, 0, 1).isEmpty());
  EXPECT_FALSE(d.InternetButton()->isEnabled());
}

TEST_F(OverallTest, PlayersRankedByScoreAndTheGridGrowsForMany) {
  // Low is stored first, so ranking High above it shows the order comes from the score (40 against
  // 10), not from insertion.
  UpdateOverallScore(ctx(), 0, "Low", 65, 10);
  UpdateOverallScore(ctx(), 0, "High", 3725, 40);
  {
    OverallDialog d(ctx(), &window());
    ASSERT_EQ(d.Ranking().Players.size(), 2u);
    EXPECT_EQ(Cell(d, 0, 0), "1");
    EXPECT_EQ(Cell(d, 0, 1), "High");
    EXPECT_EQ(Cell(d, 0, 2), "40");
    // High's time of 3725 seconds is 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
    EXPECT_EQ(Cell(d, 0, 3), "01:02:05");
    EXPECT_EQ(Cell(d, 1, 1), "Low");
    EXPECT_TRUE(Cell(d, 2, 1).isEmpty());
    d.Grid()->selectRow(1);
    EXPECT_TRUE(d.InternetButton()->isEnabled());
    // Row 4 lies past the two players, so there is nobody to publish.
    d.Grid()->selectRow(4);
    EXPECT_FALSE(d.InternetButton()->isEnabled());

    // The publishing page shows the stored text of the selected player.
    d.Grid()->selectRow(0);
    QString shown;
    // The hook runs on each publish page before it opens; once shown it records the score edit's
    // text, saves a picture when a screenshot directory is set, and rejects so the test does not
    // wait on it.
    d.SetPublishPrepare([&shown](OverallPublishDialog& p) {
      WhenShown(&p, [&shown, pp = &p] {
        shown = pp->ScoreEdit()->text();
        if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
          pp->grab().save(QString::fromLocal8Bit(out) + "/overall-publish.png");
        }
        pp->reject();
      });
    });
    if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
      d.show();
      QApplication::processEvents();
      d.grab().save(QString::fromLocal8Bit(out) + "/overall-score-dialog.png");
    }
    // The ranking comes back after the publishing page.
    int shownAgain = 0;
    // On its first showing the ranking clicks the internet button and finishes with the Publish
    // action; the finished handler then waits for the ranking to be shown again and closes it
    // there, counting that showing.
    WhenShown(&d, [&d] { d.InternetButton()->click(); });
    QObject::connect(&d, &QDialog::finished, &d, [&d, &shownAgain] {
      if (d.LastAction() == OverallDialog::Action::Publish) {
        WhenShown(&d, [&d, &shownAgain] {
          ++shownAgain;
          d.reject();
        });
      }
    });
    // shownAgain of 1 proves the ranking came back exactly once after the publishing page before
    // it was closed.
    EXPECT_EQ(RunOverallDialog(d), -1);
    EXPECT_EQ(shownAgain, 1);
    // The page must show what ScoreText derives from the first raw stored entry, not a text of its
    // own.
    EXPECT_EQ(shown.toStdString(), OverallPublishDialog::ScoreText(d.Ranking().Raw[0]));
    EXPECT_FALSE(shown.isEmpty());
  }
  // 23 more players plus Low and High make 25, so the grid grows past its ten-row minimum to one
  // row per player.
  for (int i = 0; i < 23; ++i) UpdateOverallScore(ctx(), 0, "P" + std::to_string(i), 10, 1);
  OverallDialog d(ctx(), &window());
  EXPECT_EQ(d.Grid()->rowCount(), 25);
  // Cleared: every row empty, the grid keeps its size.
  prompts.answer = true;
  d.mnuClearScoresClick();
  EXPECT_TRUE(d.Ranking().Players.empty());
  EXPECT_EQ(d.Grid()->rowCount(), 25);
  EXPECT_TRUE(Cell(d, 0, 1).isEmpty());
}

TEST_F(OverallTest, DetailsShowEachGameBestAndMaxAndPlayStartsTheGame) {
  // The maximum of both games is 208 (every card on a foundation).
  UpdateOverallScore(ctx(), kKlondike, "Ann", 125, 208);
  UpdateOverallScore(ctx(), kFreeCell, "Ann", 3725, 30);
  UpdateOverallScore(ctx(), kFreeCell, "Bob", 10, 1);
  // One detail row per game in the list, whether played or not; unplayed games have score 0 and
  // never count as a maximum.
  const std::vector<OverallDetail> rows = ReadOverallDetails(ctx(), "Ann");
  ASSERT_EQ(rows.size(), ctx().GameList.size());
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return QString::compare(QString::fromStdString(a.Name), QString::fromStdString(b.Name),
                            Qt::CaseInsensitive) < 0;
  }));
  int scored = 0;
  for (const OverallDetail& d : rows) {
    if (d.Score == 0) {
      EXPECT_FALSE(d.Max) << d.Name;
      continue;
    }
    ++scored;
    // Only Klondike's 208 reached the maximum; FreeCell's 30 did not.
    EXPECT_EQ(d.Max, d.Game == kKlondike) << d.Name;
    EXPECT_EQ(d.Time, d.Game == kKlondike ? 125 : 3725) << d.Name;
  }
  EXPECT_EQ(scored, 2);

  // From the menu over a deal: Details of the first player, then "Play
  // this game" on FreeCell. Keeping the deal brings the details back;
  // quitting it starts FreeCell for the current player.
  Deal(kKlondike, "5");
  // The first question about the running deal is refused, so the deal stays and the details come
  // back; the second showing of the details sets the answer to yes, so the next Play quits the
  // deal and starts FreeCell.
  prompts.answer = false;
  std::string caption, klondikeRow;
  int detailsShown = 0;
  window().PrepareDialogs().Overall = [&](OverallDialog& ranking) {
    ranking.SetDetailsPrepare([&](OverallDetailsDialog& details) {
      WhenShown(&details, [&] {
        if (++detailsShown == 2) prompts.answer = true;
        caption = details.windowTitle().toStdString();
        QTableWidget* grid = details.Grid();
        for (int r = 0; r < grid->rowCount(); ++r) {
          const std::string name = grid->item(r, 0) ? grid->item(r, 0)->text().toStdString() : "";
          // Grid names are compared with the game name after its trailing spaces are trimmed.
          if (name == TrimRightSpaces(GameNameFromNumber(ctx(), kKlondike))) {
            klondikeRow = name + "|" + grid->item(r, 1)->text().toStdString() + "|" +
                          grid->item(r, 2)->text().toStdString() + "|" +
                          grid->item(r, 3)->text().toStdString();
          }
          if (name == TrimRightSpaces(GameNameFromNumber(ctx(), kFreeCell))) grid->selectRow(r);
        }
        QTest::mouseClick(details.PlayButton(), Qt::LeftButton);
      });
    });
    WhenShown(&ranking, [&ranking] {
      ranking.Grid()->selectRow(0);
      QTest::mouseClick(ranking.DetailsButton(), Qt::LeftButton);
    });
  };
  QAction* command = window().Action("mnuOverallScore");
  ASSERT_TRUE(command->isEnabled());
  command->trigger();
  // Cleared so later dialogs in this fixture open without the hook.
  window().PrepareDialogs().Overall = nullptr;
  EXPECT_EQ(detailsShown, 2);
  EXPECT_EQ(prompts.questions.size(), 2u);
  EXPECT_EQ(caption, "Overall score details [Ann]");
  // Klondike row: score 208, maximum reached, and 125 seconds shown as 00:02:05.
  EXPECT_EQ(klondikeRow,
            TrimRightSpaces(GameNameFromNumber(ctx(), kKlondike)) + "|208|Yes|00:02:05");
  // The configured game and the new deal in progress come from the Play click on FreeCell's row.
  EXPECT_EQ(ctx().Cfg(cfg::Game), "0001");
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  EXPECT_TRUE(window().Action("mnuPublishOvrScore")->isEnabled());
}

TEST(OverallPublishText, PartsLoseTheirTrailingBlanks) {
  const std::string raw = std::string("AB") + std::string(26, ' ') + "CD" + std::string(26, ' ') +
                          "EF" + std::string(10, ' ');
  // Each part loses its trailing blanks: "AB", "CD" and "EF" without their 26, 26 and 10 blanks
  // join to "ABCDEF".
  EXPECT_EQ(OverallPublishDialog::ScoreText(raw), "ABCDEF");
}

}  // namespace
}  // namespace tw::testing
