// The custom-rules dialog: deriving, starting and deleting custom games.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cstdlib>

#include "core/customgames.h"
#include "core/gamesfile.h"
#include "core/util.h"
#include "core/datafiles.h"
#include "engine/gameover.h"
#include "platform/sys/ini.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs/custom_rules.h"
#include "ui/dialogs/open_game.h"

namespace tw::testing {
namespace {

// Fixture for the custom-rules tests: it builds on WindowTest and adds a way to count the custom
// games written so far.
class CustomRulesTest : public WindowTest {
 protected:
  // Counts entries in the loaded custom game list. A failed load counts as zero, so a missing
  // games file and an empty one read the same here.
  int CustomCount() {
    StringList names, numbers, bases, rules;
    if (!LoadCustomGameList(ctx(), names, numbers, bases, rules)) return 0;
    return static_cast<int>(names.size());
  }
};

// Pins the label text exactly. A negative argument gives an empty label, and 0 and 1 both show one
// deal.
TEST(CustomRulesTextTest, TotalDealsLabel) {
  EXPECT_EQ(TotalDealsText(-1), "");
  EXPECT_EQ(TotalDealsText(0), "(1 deal in all)");
  EXPECT_EQ(TotalDealsText(1), "(1 deals in all)");
  EXPECT_EQ(TotalDealsText(4), "(4 deals in all)");
}

// Derives "Klondike easy" through the menu command and starts it. It then derives a second variant
// from it and deletes the first while it is in play.
TEST_F(CustomRulesTest, KlondikeVariantIsWrittenStartedAndDeleted) {
  Deal(kKlondike, "5");
  ASSERT_TRUE(window().Action("mnuCustomizeRules")->isEnabled());
  bool okAtOpening = true, okAfterChangeBack = true;
  std::string total;
  // The menu command runs the dialog itself, so the test reaches it through the prepare hook and
  // WhenShown. The hook is cleared after the trigger so that later triggers open the dialog
  // untouched.
  window().PrepareDialogs().CustomRules = [&](CustomRulesDialog& dialog) {
    dialog.SetNameAsker([](std::string& name) {
      EXPECT_EQ(name, "Klondike");
      name = "  Klondike easy ";
      return true;
    });
    WhenShown(&dialog, [&, shown = &dialog] {
      CustomRulesDialog& dialog = *shown;
      // OK starts disabled and is disabled again after the cards value is changed and put back. OK
      // therefore follows a real difference from the current rules, not just any edit.
      okAtOpening = dialog.OkButton()->isEnabled();
      const int cards = dialog.CardsBox()->value();
      // Picks a value other than the current one: 1 becomes 2, and anything else becomes 1.
      dialog.CardsBox()->setValue(cards == 1 ? 2 : 1);
      dialog.CardsBox()->setValue(cards);
      okAfterChangeBack = dialog.OkButton()->isEnabled();
      dialog.CardsBox()->setValue(1);
      dialog.RedealsSpecified()->setChecked(true);
      dialog.RedealsBox()->setValue(2);
      // With one card a turn and 2 redeals, the label reads three deals: the first deal plus two
      // more.
      total = dialog.TotalLabel()->text().toStdString();
      ASSERT_TRUE(dialog.OkButton()->isEnabled());
      // A screenshot is saved only when this environment variable names a folder.
      if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
        EXPECT_TRUE(dialog.grab().save(QString::fromLocal8Bit(out) + "/custom-rules-dialog.png"));
      }
      dialog.btnOKClick();
      // Rejects the dialog if OK left it open, so that the modal trigger returns and the test
      // cannot hang.
      if (dialog.isVisible()) dialog.reject();
    });
  };
  prompts.answer = true;
  window().Action("mnuCustomizeRules")->trigger();
  window().PrepareDialogs().CustomRules = nullptr;
  EXPECT_FALSE(okAtOpening);
  EXPECT_FALSE(okAfterChangeBack);
  EXPECT_EQ(total, "(3 deals in all)");
  EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();

  // The record, then the new game in play with its rules.
  const int number = CustomGameNumberByName(ctx(), "Klondike easy");
  ASSERT_EQ(number, kFirstCustomGame);
  int base = -1;
  std::string rule;
  ASSERT_TRUE(FindCustomGame(ctx(), number, base, rule));
  EXPECT_EQ(base, kKlondike);
  EXPECT_EQ(rule.substr(0, 6), "001003");
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0],
            "Do you want to start the new game\rKlondike easy\rand quit the current game now?");
  EXPECT_EQ(std::atoi(ctx().Cfg(cfg::Game).c_str()), number);
  // Remembered for the next run, in its own folder.
  {
    // Reads the configuration file back, so the choice is checked as stored on disk and not only
    // in memory.
    sys::IniFile ini(CfgFilePath(ctx()));
    EXPECT_EQ(ini.ReadInteger("Preference", "Game", -1), number);
    EXPECT_EQ(ini.ReadString("Preference", "Game_Name", ""), "Klondike easy");
    EXPECT_EQ(ini.ReadInteger("Preference", "Game_TreeNum", 0), tree_id::kCustom);
  }
  EXPECT_EQ(ctx().GameRules.CardsPerStockTurn(), 1);
  EXPECT_EQ(ctx().GameRules.Deals(), 3);
  // The new game is in play and its stock was dealt, with cards in one of the two stock piles.
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  EXPECT_EQ(PileCardCount(ctx().MazzoPiles[0]) + PileCardCount(ctx().MazzoPiles[1]) > 0, true);

  // A variant of the variant keeps Klondike as its base.
  {
    // Opened with the custom game in play, the dialog loads that game's rules and enables Delete.
    CustomRulesDialog dialog(ctx(), prompts, &window());
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
    EXPECT_EQ(dialog.CardsBox()->value(), 1);
    EXPECT_TRUE(dialog.RedealsSpecified()->isChecked());
    EXPECT_EQ(dialog.RedealsBox()->value(), 2);
    dialog.RedealsNone()->setChecked(true);
    EXPECT_EQ(dialog.TotalLabel()->text().toStdString(), "(1 deal in all)");
    // The tableau rule is exercised only when the game allows it. Clicking the line beside the
    // King-only choice must check it.
    if (dialog.TableauGroup()->isEnabled()) {
      dialog.NoCard()->setChecked(true);
      QTest::mouseClick(dialog.KingOnlyLine(), Qt::LeftButton);
      EXPECT_TRUE(dialog.KingOnly()->isChecked());
    }
    dialog.SetNameAsker([](std::string& name) {
      name = "Klondike once";
      return true;
    });
    dialog.btnOKClick();
    ASSERT_EQ(dialog.CreatedGame(), kFirstCustomGame + 1);
    ASSERT_TRUE(FindCustomGame(ctx(), dialog.CreatedGame(), base, rule));
    // The derived variant records Klondike as its base, not the custom game it was opened from.
    EXPECT_EQ(base, kKlondike);
    EXPECT_EQ(rule.substr(0, 6), "001000");
  }

  // Deleting the game in play: asked, the record gone, no game selected.
  prompts.questions.clear();
  bool deselected = false;
  {
    CustomRulesDialog dialog(ctx(), prompts, &window());
    // Replaces the deselect step with one that records the call and then deselects the window.
    DeleteGameHooks hooks;
    hooks.EndDealAndDeselect = [&] {
      deselected = true;
      window().NoGameSelected();
    };
    dialog.SetDeleteHooks(hooks);
    dialog.btnDeleteClick();
    EXPECT_TRUE(dialog.Deleted());
  }
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_TRUE(deselected);
  // Only the game in play is deleted; the second variant keeps its number.
  EXPECT_FALSE(FindCustomGame(ctx(), number, base, rule));
  EXPECT_EQ(CustomGameNumberByName(ctx(), "Klondike once"), kFirstCustomGame + 1);
  // With no game selected, there is nothing to customize, so the command is disabled.
  EXPECT_FALSE(window().Action("mnuCustomizeRules")->isEnabled());
}

TEST_F(CustomRulesTest, BadNamesAreRefusedAndNothingIsWritten) {
  Deal(kKlondike, "5");
  // The name of catalogue game 1, lowercased, tests that duplicate names are matched without
  // regard to case.
  const std::string catalogue = TrimRightSpaces(GameNameFromNumber(ctx(), 1));
  ASSERT_FALSE(catalogue.empty());
  std::string lower = catalogue;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    std::string name;
    const char* message;
  };
  // Each bad name with the one message it must raise. "   ab  " counts as two characters once
  // trimmed.
  const Case cases[] = {
      {"", "Please enter at least 3 characters."},
      {"   ab  ", "Please enter at least 3 characters."},
      {lower, "This name already exists."},
      {"Tab\there", "The name of the game may not hold control characters."},
  };
  for (const Case& c : cases) {
    prompts.messages.clear();
    CustomRulesDialog dialog(ctx(), prompts, &window());
    // Changes one rule so that OK has something to write, as in the first test.
    dialog.CardsBox()->setValue(dialog.CardsBox()->value() == 1 ? 2 : 1);
    dialog.SetNameAsker([&](std::string& name) {
      name = c.name;
      return true;
    });
    dialog.btnOKClick();
    EXPECT_EQ(dialog.CreatedGame(), -1) << c.name;
    ASSERT_EQ(prompts.messages.size(), 1u) << c.name;
    EXPECT_EQ(prompts.messages[0], c.message) << c.name;
    // A refused name writes no record.
    EXPECT_EQ(CustomCount(), 0) << c.name;
  }

  // The name dialog keeps itself open on a refused name.
  prompts.messages.clear();
  // The name dialog checks on its own too: "Klondike" already exists, so OK shows the message and
  // the dialog stays visible until a new name is given.
  CustomNameDialog names(ctx(), prompts, "Klondike", &window());
  EXPECT_EQ(names.NameBox()->text().toStdString(), "Klondike");
  names.show();
  names.OkButton()->click();
  EXPECT_EQ(prompts.messages, std::vector<std::string>{"This name already exists."});
  EXPECT_TRUE(names.isVisible());
  names.NameBox()->setText("Klondike gentle");
  names.OkButton()->click();
  EXPECT_EQ(names.result(), QDialog::Accepted);

  // Cancelling the name writes nothing.
  CustomRulesDialog dialog(ctx(), prompts, &window());
  dialog.CardsBox()->setValue(dialog.CardsBox()->value() == 1 ? 2 : 1);
  // An asker returning false stands for a cancelled name dialog.
  dialog.SetNameAsker([](std::string&) { return false; });
  dialog.btnOKClick();
  EXPECT_EQ(CustomCount(), 0);
}

// With no deal in progress, the variant is written, but no start question is asked and the
// configured game stays Klondike.
TEST_F(CustomRulesTest, WithoutADealTheVariantIsWrittenButNotStarted) {
  Deal(kKlondike, "5");
  GameOver(ctx());
  ASSERT_EQ(ctx().TfrmMain.GameInProgress, 0);
  window().PrepareDialogs().CustomRules = [&](CustomRulesDialog& dialog) {
    dialog.SetNameAsker([](std::string& name) {
      name = "Klondike later";
      return true;
    });
    WhenShown(&dialog, [&, shown = &dialog] {
      CustomRulesDialog& dialog = *shown;
      dialog.RedealsNone()->setChecked(true);
      dialog.btnOKClick();
      if (dialog.isVisible()) dialog.reject();
    });
  };
  window().Action("mnuCustomizeRules")->trigger();
  window().PrepareDialogs().CustomRules = nullptr;
  EXPECT_EQ(CustomGameNumberByName(ctx(), "Klondike later"), kFirstCustomGame);
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_EQ(std::atoi(ctx().Cfg(cfg::Game).c_str()), kKlondike);
}

TEST_F(CustomRulesTest, DisallowedRulesAreDisabled) {
  // Every catalogued game against the permissions it declares.
  bool sawDisabled = false;
  // Walks the catalogue and stops at the first game that forbids at least one rule and can be
  // dealt.
  const int games = static_cast<int>(ctx().GameList.size());
  for (int game = 0; game < games && !sawDisabled; ++game) {
    bool cards = false, deals = false, start = false;
    if (!GetCustomizableRules(ctx(), game, cards, deals, start)) continue;
    if (cards && deals && start) continue;
    if (!access().PlayGame(game, "3")) continue;
    CustomRulesDialog dialog(ctx(), prompts, &window());
    // Each control's enabled state follows the permission declared for that game.
    EXPECT_EQ(dialog.CardsBox()->isEnabled(), cards) << game;
    EXPECT_EQ(dialog.RedealsUnlimited()->isEnabled(), deals) << game;
    EXPECT_EQ(dialog.RedealsNone()->isEnabled(), deals) << game;
    EXPECT_EQ(dialog.TableauGroup()->isEnabled(), start) << game;
    // When the tableau rule is forbidden, none of its three choices may show as selected.
    if (!start) {
      EXPECT_FALSE(dialog.KingOnly()->isChecked() || dialog.AnyCard()->isChecked() ||
                   dialog.NoCard()->isChecked())
          << game;
    }
    // A catalogued game is not a custom one, so Delete stays disabled.
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    sawDisabled = true;
  }
  EXPECT_TRUE(sawDisabled) << "no game forbids a rule";
}

}  // namespace
}  // namespace tw::testing
