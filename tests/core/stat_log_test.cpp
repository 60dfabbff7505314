#include "core/stat_log.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

std::string Blanks(size_t n) { return std::string(n, ' '); }

// A line as every version of the program has written it: Bob won Klondike
// in 75 seconds with 120 points, deal 4711.
const std::string kWrittenLine = "20261210 09:05:07 000075 0012 Klondike" + Blanks(42) + " Bob" +
                                 Blanks(27) + " Won  01 120    0000000004711   0360";

TEST(StatLogLineTest, ALineOfTheLogReadsAsItsFields) {
  ASSERT_EQ(kWrittenLine.size(), static_cast<size_t>(kStatLogLineWidth));
  const StatLogLine line = ParseStatLogLine(kWrittenLine);
  EXPECT_EQ(line.Date, "20261210");
  EXPECT_EQ(line.Time, "09:05:07");
  EXPECT_EQ(line.Seconds, 75);
  EXPECT_EQ(line.Game, "0012");
  EXPECT_EQ(line.GameName, "Klondike");
  EXPECT_EQ(line.Player, "Bob");
  EXPECT_TRUE(line.Won);
  EXPECT_EQ(line.ScoreKind, "01");
  EXPECT_EQ(line.Score, "120");
  EXPECT_EQ(line.DealNumber, "0000000004711");
  EXPECT_TRUE(line.HoldsPlayer);

  // Written again, the same bytes.
  EXPECT_EQ(FormatStatLogLine(line), kWrittenLine);
}

TEST(StatLogLineTest, WrittenFieldsReadBackAndLongOnesAreCut) {
  StatLogLine lost;
  lost.Date = "20270101";
  lost.Time = "23:59:59";
  lost.Seconds = 999999;
  lost.Game = "8001";
  lost.GameName = "Gentle Klondike";
  lost.Player = std::string(29, 'p') + "q";
  lost.Won = false;
  lost.ScoreKind = "02";
  lost.Score = "-52";
  lost.DealNumber = "123456789012345";
  const std::string text = FormatStatLogLine(lost);
  ASSERT_EQ(text.size(), static_cast<size_t>(kStatLogLineWidth));
  EXPECT_EQ(text.substr(112, 5), "Lost ");
  StatLogLine read = ParseStatLogLine(text);
  EXPECT_TRUE(read.HoldsPlayer);
  read.HoldsPlayer = false;
  EXPECT_EQ(read, lost);

  // What does not fit its column is cut; the playing time stops at its
  // limits; the columns after stay where they are.
  StatLogLine wide = lost;
  const std::string longName = std::string(40, 'n') + std::string(20, 'x');
  wide.GameName = longName;
  wide.Seconds = 1234567;
  std::string cut = FormatStatLogLine(wide);
  ASSERT_EQ(cut.size(), static_cast<size_t>(kStatLogLineWidth));
  EXPECT_EQ(ParseStatLogLine(cut).GameName, longName.substr(0, 50));
  EXPECT_EQ(ParseStatLogLine(cut).Seconds, 999999);
  EXPECT_EQ(ParseStatLogLine(cut).Player, lost.Player);
  wide.Seconds = -5;
  EXPECT_EQ(ParseStatLogLine(FormatStatLogLine(wide)).Seconds, 0);
}

// A damaged log (a line cut short, a field not a number) shows what it
// holds; only a line that reaches past the player belongs to a player.
TEST(StatLogLineTest, DamagedLinesGiveWhatTheyHold) {
  const StatLogLine shortLine = ParseStatLogLine("short");
  EXPECT_EQ(shortLine.Date, "short");
  EXPECT_EQ(shortLine.Time, "");
  EXPECT_EQ(shortLine.Seconds, -1);
  EXPECT_EQ(shortLine.GameName, "");
  EXPECT_FALSE(shortLine.Won);
  EXPECT_FALSE(shortLine.HoldsPlayer);

  // Cut inside the player's column: the game is there, the player cut.
  const StatLogLine cutPlayer = ParseStatLogLine(kWrittenLine.substr(0, 83));
  EXPECT_EQ(cutPlayer.GameName, "Klondike");
  EXPECT_EQ(cutPlayer.Game, "0012");
  EXPECT_EQ(cutPlayer.Player, "Bo");
  EXPECT_FALSE(cutPlayer.HoldsPlayer);
  EXPECT_TRUE(ParseStatLogLine(kWrittenLine.substr(0, 111)).HoldsPlayer);
  EXPECT_FALSE(ParseStatLogLine(kWrittenLine.substr(0, 110)).HoldsPlayer);

  // Seconds that are not digits are no playing time; blanks around digits
  // are.
  std::string letters = kWrittenLine;
  letters.replace(18, 6, "00x075");
  EXPECT_EQ(ParseStatLogLine(letters).Seconds, -1);
  std::string padded = kWrittenLine;
  padded.replace(18, 6, "  75  ");
  EXPECT_EQ(ParseStatLogLine(padded).Seconds, 75);

  // The result is "Won " or anything else.
  std::string lost = kWrittenLine;
  lost.replace(112, 5, "Lost ");
  EXPECT_FALSE(ParseStatLogLine(lost).Won);
  EXPECT_FALSE(ParseStatLogLine(kWrittenLine.substr(0, 115)).Won);
}

TEST(StatLogLineTest, RenameTakesOnlyTheWholeNameInItsColumn) {
  std::string line = kWrittenLine;
  EXPECT_FALSE(RenameStatLogPlayer(line, "Bo", "Robert"));
  EXPECT_EQ(line, kWrittenLine);
  ASSERT_TRUE(RenameStatLogPlayer(line, "Bob", "Robert"));
  EXPECT_EQ(line.size(), kWrittenLine.size());
  EXPECT_EQ(ParseStatLogLine(line).Player, "Robert");
  EXPECT_EQ(line.substr(0, 81), kWrittenLine.substr(0, 81));
  EXPECT_EQ(line.substr(111), kWrittenLine.substr(111));

  // A line that ends inside the column is no one's.
  std::string cut = kWrittenLine.substr(0, 100);
  EXPECT_FALSE(RenameStatLogPlayer(cut, "Bob", "Robert"));
  EXPECT_EQ(cut, kWrittenLine.substr(0, 100));
}

}  // namespace
}  // namespace tw
