// The help viewer over the generated help file, and the rules summary of a
// custom game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cstdlib>
#include <filesystem>

#include "core/gamesfile.h"
#include "core/util.h"
#include "platform/gfx/resource_file.h"
#include "platform/sys/files.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/program_dir.h"
#include "ui/dialogs/custom_help.h"
#include "ui/dialogs/help_viewer.h"

namespace tw {
namespace {

// Opens the built help file from TW_DIST_DIR for every test, and skips the test when that file is
// absent.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = std::string(TW_DIST_DIR) + "/" + kHelpFileName;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "help file not built";
    ASSERT_TRUE(help.Open(path));
  }
  std::string path;
  HelpService help;
};

// A game's rules topic is its catalogue number plus kRulesContextBase. Its title must equal the
// catalogue name, and its page must not still hold the placeholder text.
TEST_F(HelpTest, EveryCatalogueGameHasItsRulesTopic) {
  GameContext ctx;
  CreateSharedGlobals(ctx, std::string(TW_DIST_DIR) + "/");
  std::string error;
  ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
  ASSERT_FALSE(ctx.GameList.empty());
  for (const std::string& line : ctx.GameList) {
    const int game = CatalogueNumber(line);
    EXPECT_EQ(help.Title(game + kRulesContextBase).toStdString(), CatalogueName(line));
    ASSERT_TRUE(help.ShowTopic("rules", game + kRulesContextBase));
    EXPECT_FALSE(help.Window("rules")->Browser()->toPlainText().contains("not written yet"))
        << CatalogueName(line) << ": the rules are still to be written in data/help/";
  }
  EXPECT_TRUE(help.HasTopic(1000));
  EXPECT_TRUE(help.HasTopic(kContentsContext));
}

// What a rules topic says of autoplay and double-clicks follows the game's
// data: games without autoplay do not offer it, and autoplay has no safety
// test to speak of.
TEST_F(HelpTest, RulesTopicsOfferAutoplayOnlyWhereTheGameAllowsIt) {
  GameContext ctx;
  CreateSharedGlobals(ctx, std::string(TW_DIST_DIR) + "/");
  std::string error;
  ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
  int without = 0;
  for (const std::string& line : ctx.GameList) {
    const int game = CatalogueNumber(line);
    // Value 16 of the game's data is read as its autoplay switch, where any nonzero value counts
    // as on.
    const bool autoplay = ReadGamesDatValues(ctx, game, {16})[0] != 0;
    ASSERT_TRUE(help.ShowTopic("rules", game + kRulesContextBase));
    const QString text = help.Window("rules")->Browser()->toPlainText();
    EXPECT_FALSE(text.contains("safely")) << CatalogueName(line);
    if (autoplay) continue;
    ++without;
    EXPECT_FALSE(text.contains("double-click it to send it to a foundation"))
        << CatalogueName(line);
    EXPECT_FALSE(text.contains("With Autoplay on")) << CatalogueName(line);
  }
  // At least four games without autoplay must exist, or the checks on their text would barely have
  // run.
  EXPECT_GE(without, 4);
}

// Tries every context below 10000. Any topic that exists must show no markdown left unrendered,
// such as table pipes, headings, bold marks, link syntax or table rules.
TEST_F(HelpTest, TopicsShowTheirMarkdownRenderedTablesIncluded) {
  int topics = 0;
  for (int context = 0; context < 10000; ++context) {
    if (!help.HasTopic(context)) continue;
    ++topics;
    ASSERT_TRUE(help.ShowTopic("proc", context));
    const QString text = help.Window("proc")->Browser()->toPlainText();
    // The plain text may separate blocks with Unicode paragraph separators, so they are turned
    // into newlines before splitting into lines.
    for (const QString& line : text.split(QChar::ParagraphSeparator).join('\n').split('\n')) {
      const QString l = line.trimmed();
      EXPECT_FALSE(l.startsWith('|') || l.startsWith("## ") || l.contains("**") ||
                   l.contains("](") || l.contains("|---"))
          << context << ": " << l.toStdString();
    }
  }
  // More than 50 topics must have been found, or the scan proved little.
  EXPECT_GT(topics, 50);
  // The hands of Poker Squares are a table of ten rows.
  ASSERT_TRUE(help.ShowTopic("rules", kRulesContextBase + 13));
  QTextDocument* doc = help.Window("rules")->Browser()->document();
  int tableRows = 0;
  // Walks every block of the page; tableRows ends with the row count of the last table met.
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (QTextTable* table = QTextCursor(b).currentTable()) tableRows = table->rows();
  }
  EXPECT_EQ(tableRows, 10);
}

TEST_F(HelpTest, TopicsOpenInTheirNamedWindowWithBackAndForward) {
  EXPECT_EQ(help.Window("rules"), nullptr);
  EXPECT_TRUE(help.ShowTopic("rules", kRulesContextBase + 1));
  HelpWindow* rules = help.Window("rules");
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->isVisible());
  // The page is named after the context number, so kRulesContextBase + 1 shows 3001.html.
  EXPECT_EQ(rules->CurrentPage(), "3001.html");
  EXPECT_TRUE(rules->Browser()->toPlainText().contains("free cells"));
  EXPECT_EQ(rules->Browser()->documentTitle(), "FreeCell");

  // The same window is reused; a link and the way back.
  EXPECT_TRUE(help.ShowTopic("rules", kRulesContextBase + 2));
  EXPECT_EQ(help.Window("rules"), rules);
  // A relative link followed in the window joins its history, so back returns to 3002.html, the
  // last topic shown there, not to 3001.html.
  rules->Browser()->setSource(QUrl("3045.html"));
  EXPECT_EQ(rules->CurrentPage(), "3045.html");
  rules->Browser()->backward();
  EXPECT_EQ(rules->CurrentPage(), "3002.html");
  rules->Browser()->forward();
  EXPECT_EQ(rules->CurrentPage(), "3045.html");

  // The program's topics go to a window of their own.
  EXPECT_TRUE(help.ShowTopic("proc", 1000));
  EXPECT_NE(help.Window("proc"), rules);
  EXPECT_TRUE(help.Window("proc")->Browser()->toPlainText().contains("Favorite games"));
}

TEST_F(HelpTest, UnknownContextShowsTheContentsAndAMissingFileOpensNothing) {
  // An unknown context returns false but still shows the contents page in the named window.
  EXPECT_FALSE(help.ShowTopic("proc", 9999));
  EXPECT_EQ(help.Window("proc")->CurrentPage(), "contents.html");
  EXPECT_TRUE(help.Window("proc")->Browser()->toPlainText().contains("Klondike"));

  // A file that does not exist is not reported as damaged, unlike the corrupt files in the next
  // test.
  HelpService none;
  EXPECT_FALSE(none.Open("/nonexistent/tarnwell.hlp"));
  EXPECT_FALSE(none.Damaged());
  EXPECT_FALSE(none.ShowTopic("proc", 1000));
  EXPECT_EQ(none.Window("proc"), nullptr);
}

// A damaged help file opens nothing: a changed byte, a file cut short, and a
// sound resource file whose list of topics names a page it lacks.
TEST_F(HelpTest, DamagedFileOpensNothing) {
  std::string good;
  ASSERT_TRUE(sys::ReadFileBytes(path, good));
  std::string changed = good, cut = good.substr(0, good.size() / 2);
  // Flipping the lowest bit of the middle byte should spoil the seal.
  changed[good.size() / 2] ^= 1;
  std::string_view data;
  // An empty result means the seal checked out; data then views the sealed contents.
  ASSERT_TRUE(gfx::CheckSealedResource(good, data).empty());
  std::string lying(data);
  const size_t topic = lying.find("3000\t");
  ASSERT_NE(topic, std::string::npos);
  lying[topic + 1] = '9';  // 3900 has no page
  testing::TempDir dir;
  // The altered contents are sealed again, so the seal itself checks out and only the missing page
  // makes the file count as damaged.
  for (const std::string& bytes : {changed, cut, gfx::SealResource(lying)}) {
    dir.Write("tarnwell.hlp", bytes);
    HelpService damaged;
    EXPECT_FALSE(damaged.Open(dir.File("tarnwell.hlp")));
    EXPECT_TRUE(damaged.Damaged());
    EXPECT_FALSE(damaged.IsOpen());
    EXPECT_FALSE(damaged.ShowTopic("rules", 3000));
  }
}

// OpenWhenUsed only records the path; the first Title or ShowTopic call reads the file and must
// answer as the file opened at once does.
TEST_F(HelpTest, AFileOpenedWhenUsedIsReadByTheFirstQuestion) {
  HelpService later;
  later.OpenWhenUsed(path);
  EXPECT_FALSE(later.Title(kRulesContextBase).isEmpty());
  EXPECT_EQ(later.Title(kRulesContextBase), help.Title(kRulesContextBase));
  EXPECT_TRUE(later.ShowTopic("rules", kRulesContextBase));

  HelpService none;
  // A missing file given this way leaves nothing open, and a later topic request still fails.
  none.OpenWhenUsed("/nonexistent/tarnwell.hlp");
  EXPECT_FALSE(none.IsOpen());
  EXPECT_FALSE(none.ShowTopic("proc", 1000));
}

// A picture of the rules window for the documentation, written only when
// TW_SCREENSHOT_DIR names a folder.
TEST_F(HelpTest, Screenshot) {
  ASSERT_TRUE(help.ShowTopic("rules", kRulesContextBase));
  HelpWindow* w = help.Window("rules");
  w->resize(760, 560);
  // Lets the resize take effect before the window is grabbed.
  QApplication::processEvents();
  const QImage shot = w->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit(out) + "/help-rules-window.png"));
  }
}

TEST(CustomHelpTest, SummaryBesideTheBaseGameAndRulesOfTheBase) {
  testing::ProgramDir dir;
  if (!dir.LinkBuilt()) GTEST_SKIP() << "program directory not built";
  GameContext ctx;
  CreateSharedGlobals(ctx, dir.Path());
  std::string error;
  ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
  // A Klondike (game 0) with one card a turn, four deals, any card in spaces.
  std::string record = "8000" + PadRight("Gentle Klondike", 50) + "0000\r\n0010042\r\n";
  for (int i = 0; i < 28; ++i) record += "\r\n";
  dir.Write("DATA/GAM_CUST.DAT", "[R-0301]\r\n" + record);

  // A help dialog for the custom game numbered 8000, which names the game in its title.
  CustomHelpDialog dialog(ctx, 8000, "Gentle Klondike", nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Help [Gentle Klondike]");
  EXPECT_EQ(dialog.BaseGame(), 0);
  // Value(row, column) reads the summary table; the second column holds the base game's settings
  // beside the custom game's.
  EXPECT_EQ(dialog.Value(0, 0), "1");
  EXPECT_EQ(dialog.Value(0, 1), "3");
  EXPECT_EQ(dialog.Value(1, 0), "3");
  EXPECT_EQ(dialog.Value(1, 1), "Unlimited");
  EXPECT_EQ(dialog.Value(2, 0), "Any card");
  EXPECT_EQ(dialog.Value(2, 1), "King only");
  int shown = -1;
  // The callback records which base game's rules the standard help button asks for, so no help
  // window is needed.
  dialog.SetShowBaseRules([&](int base) { shown = base; });
  dialog.btnHelpStandardClick();
  EXPECT_EQ(shown, 0);

  // RedealsText turns a count of deals into redeals: -1 is unlimited, 4 gives 3, and both 0 and 1
  // give 0.
  EXPECT_EQ(RedealsText(-1), "Unlimited");
  EXPECT_EQ(RedealsText(0), "0");
  EXPECT_EQ(RedealsText(1), "0");
  EXPECT_EQ(RedealsText(4), "3");
}

}  // namespace
}  // namespace tw
