// The players dialog over the real program: adding, refused names,
// renaming, deleting and choosing a player.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <QListWidget>
#include <cstdlib>

#include "core/stats.h"
#include "core/util.h"
#include "platform/sys/ini.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs/open_game.h"
#include "ui/dialogs/players_dialog.h"

namespace tw::testing {
namespace {

// Reads the stored player list straight from DATA/CFG.DAT, so the tests check what was written to
// disk and not only what the dialog shows.
class PlayersTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skipped base setup leaves no window to deal on.
    if (IsSkipped()) return;
    Deal(0, "21");
  }
  // A fresh IniFile on each call, so every read sees the file as it currently is on disk.
  sys::IniFile Cfg() { return sys::IniFile(dir_->Path() + "DATA/CFG.DAT"); }
  // Players sit in the Users section under User001, User002 and so on; a missing key reads as
  // empty.
  std::string User(int i) { return Cfg().ReadString("Users", "User" + IntToStrPad(i, 3), ""); }
  // Makes the given player the default just long enough for UpdateGameStatistics to record a won
  // game for them, then restores the previous default.
  void Record(const char* player) {
    const std::string p = ctx().Cfg(cfg::UserDefault);
    ctx().SetCfg(cfg::UserDefault, player);
    EXPECT_TRUE(UpdateGameStatistics(ctx(), true));
    ctx().SetCfg(cfg::UserDefault, p);
  }
  // Games won in game 0 by that player, used to see whether statistics followed a rename or were
  // deleted.
  int64_t Won(const char* player) { return ReadGameStatistics(ctx(), 0, player).Record.Won; }
  // Each name dialog gets the texts typed in turn, OK after each; still
  // open after the last, it is cancelled.
  void Type(PlayersDialog& d, std::vector<QString> texts) {
    // The lambda keeps its own copy of texts, so every name dialog opened later gets the whole
    // list again; name_dialogs shows whether any opened at all.
    d.SetNamePrepare([this, texts](PlayerNameDialog& n) {
      ++name_dialogs;
      WhenShown(&n, [np = &n, texts] {
        PlayerNameDialog& n = *np;
        for (const QString& t : texts) {
          // An accepted name closes the dialog, and the remaining texts are then not typed.
          if (!n.isVisible()) break;
          n.NameEdit()->setText(t);
          n.btnOKClick();
        }
        if (n.isVisible()) n.reject();
      });
    });
  }
  QStringList Names(const PlayersDialog& d) {
    QStringList names;
    for (int i = 0; i < d.List()->count(); ++i) names << d.List()->item(i)->text();
    return names;
  }
  int name_dialogs = 0;
};

TEST_F(PlayersTest, AddAsksAgainUntilTheNameIsUsableAndCancelStillSaves) {
  {
    PlayersDialog d(ctx(), prompts, &window());
    // Empty and blank-only names are refused; " Tester " trimmed matches the existing Tester; "
    // bob  " trimmed to bob is taken and listed before Tester, ignoring case.
    Type(d, {"", "   ", " Tester ", "  bob  "});
    d.btnNuovoClick();
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{"Please enter at least 1 character.",
                                        "Please enter at least 1 character.",
                                        "This player name already exists."}));
    EXPECT_EQ(Names(d), (QStringList{"bob", "Tester"}));
    EXPECT_EQ(d.SelectedPlayer(), "bob");
    d.reject();
  }
  // Cancelling the dialog still leaves the added player saved, while the default player stays
  // Tester.
  EXPECT_EQ(User(1), "bob");
  EXPECT_EQ(User(2), "Tester");
  EXPECT_EQ(Cfg().ReadString("Preference", "UserDefault", ""), "Tester");
}

TEST_F(PlayersTest, UnsafeNamesAreRefusedWithTheirMessageAndNothingIsWritten) {
  struct Case {
    QString typed;
    const char* message;
  } cases[] = {
      {"Bo=b", "A player name cannot contain the characters =, [ and ]."},
      {"[Bob", "A player name cannot contain the characters =, [ and ]."},
      {"Bob]", "A player name cannot contain the characters =, [ and ]."},
      {QString("Bo") + QChar(0x2603), nullptr},
      {"Bo\tb", "A player name cannot contain line breaks or control characters."},
  };
  // Each refused name must show exactly one message, keep the list at Tester alone and leave
  // CFG.DAT exactly as it was.
  const std::string before = dir_->ReadCfg();
  for (const Case& c : cases) {
    prompts.messages.clear();
    {
      PlayersDialog d(ctx(), prompts, &window());
      Type(d, {c.typed});
      d.btnNuovoClick();
      ASSERT_EQ(prompts.messages.size(), 1u) << c.typed.toStdString();
      // For the case with no message given, only the number of messages is checked.
      if (c.message) {
        EXPECT_EQ(prompts.messages[0], c.message);
      }
      EXPECT_EQ(Names(d), QStringList{"Tester"});
      d.reject();
    }
    EXPECT_EQ(dir_->ReadCfg(), before) << c.typed.toStdString();
  }
}

TEST_F(PlayersTest, RenameMovesTheStatisticsAndKeepsTheCurrentPlayer) {
  Cfg().WriteString("Users", "User002", "Bob");
  Cfg().WriteString("Users", "User003", "Bobby2");
  Record("Bob");
  Record("Tester");
  {
    PlayersDialog d(ctx(), prompts, &window());
    ASSERT_TRUE(d.SelectPlayer("Bob"));
    // Bobby2 is already stored, so it is refused with one message and Bobby is taken next.
    Type(d, {"Bobby2", "Bobby"});
    d.btnModificaClick();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"This player name already exists."});
    EXPECT_EQ(d.SelectedPlayer(), "Bobby");
    // The current player renamed stays current; an unchanged name is taken at once.
    ASSERT_TRUE(d.SelectPlayer("Tester"));
    // Renaming Tester to Tester is accepted at once without a message; the rename to Tess then
    // keeps it as the current player.
    Type(d, {"Tester"});
    d.btnModificaClick();
    Type(d, {"Tess"});
    d.btnModificaClick();
    EXPECT_EQ(Names(d), (QStringList{"Bobby", "Bobby2", "Tess"}));
    // The stored list changed with the results files, before the dialog
    // closes: a kill now finds the records under names the list holds.
    std::vector<std::string> stored = {User(1), User(2), User(3)};
    // Sorted because this test does not fix which User key each renamed player ends up under.
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"Bobby", "Bobby2", "Tess"}));
    EXPECT_EQ(Cfg().ReadString("Preference", "UserDefault", ""), "Tess");
    d.reject();
  }
  // Bob's win moved with the rename to Bobby, and Tester's to Tess.
  EXPECT_EQ(Won("Bob"), 0);
  EXPECT_EQ(Won("Bobby"), 1);
  EXPECT_EQ(Won("Tess"), 1);
  EXPECT_EQ(TrimRightSpaces(ctx().Cfg(cfg::UserDefault)), "Tess");
  EXPECT_EQ(Cfg().ReadString("Preference", "UserDefault", ""), "Tess");
  EXPECT_EQ(User(1), "Bobby");
  EXPECT_EQ(User(3), "Tess");
}

TEST_F(PlayersTest, DeleteRefusesTheCurrentPlayerAndClearsTheStatisticsOfAnother) {
  Cfg().WriteString("Users", "User002", "Bob");
  Record("Bob");
  {
    PlayersDialog d(ctx(), prompts, &window());
    ASSERT_TRUE(d.SelectPlayer("Tester"));
    // Tester is the current player, so deleting it is refused with a message.
    d.btnCancellaClick();
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{"It is impossible to delete the selected player."});
    ASSERT_TRUE(d.SelectPlayer("Bob"));
    // Answering no to the delete question leaves the list unchanged.
    prompts.answer = false;
    d.btnCancellaClick();
    EXPECT_EQ(Names(d), (QStringList{"Bob", "Tester"}));
    prompts.answer = true;
    d.btnCancellaClick();
    EXPECT_EQ(prompts.questions.back(),
              "Are you sure you want to delete the selected player?\r"
              "Note: also statistics of this player will be deleted.");
    EXPECT_EQ(Names(d), QStringList{"Tester"});
    EXPECT_EQ(d.SelectedPlayer(), "Tester");
    d.reject();
  }
  // Bob's statistics are cleared, and the stored list closes up: Tester moves to User001 and
  // User002 is left empty.
  EXPECT_EQ(Won("Bob"), 0);
  EXPECT_EQ(User(1), "Tester");
  EXPECT_EQ(User(2), "");
}

TEST_F(PlayersTest, ATwentyFirstPlayerIsRefused) {
  // Tester is User001, so filling User002 up to kMaxPlayers reaches the limit; adding is then
  // refused with a message before any name dialog opens.
  for (int i = 2; i <= kMaxPlayers; ++i) {
    Cfg().WriteString("Users", "User" + IntToStrPad(i, 3), "P" + std::to_string(i));
  }
  PlayersDialog d(ctx(), prompts, &window());
  Type(d, {"Extra"});
  d.btnNuovoClick();
  EXPECT_EQ(name_dialogs, 0);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(d.List()->count(), kMaxPlayers);
}

TEST_F(PlayersTest, ChoosingAnotherPlayerAsksEndsTheDealAndChangesTheCaption) {
  Cfg().WriteString("Users", "User002", "Bob");
  // A deal in progress makes choosing a different player ask before ending it.
  ctx().TfrmMain.GameInProgress = 1;
  // Refused at the question: the dialog stays, nothing changes.
  prompts.answer = false;
  bool stayed = false;
  window().PrepareDialogs().Players = [&](PlayersDialog& dialog) {
    WhenShown(&dialog, [&, dp = &dialog] {
      PlayersDialog& d = *dp;
      if (const char* out = std::getenv("TW_SCREENSHOT_DIR")) {
        d.SelectPlayer("Bob");
        d.grab().save(QString::fromLocal8Bit(out) + "/players-dialog.png");
      }
      ASSERT_TRUE(d.SelectPlayer("Bob"));
      d.btnOKClick();
      // With the question refused the dialog is still visible after OK; it is then rejected by
      // hand.
      stayed = d.isVisible();
      d.reject();
    });
  };
  window().Action("mnuPlayers")->trigger();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(prompts.questions, std::vector<std::string>{"Start new game for player Bob?"});
  EXPECT_EQ(TrimRightSpaces(ctx().Cfg(cfg::UserDefault)), "Tester");

  prompts.answer = true;
  bool chooserShown = false;
  window().PrepareDialogs().Players = [&](PlayersDialog& dialog) {
    WhenShown(&dialog, [&, dp = &dialog] {
      PlayersDialog& d = *dp;
      ASSERT_TRUE(d.SelectPlayer("Bob"));
      d.btnOKClick();
    });
  };
  // Once the player changes, the game chooser opens; rejecting it lets the menu command return.
  WhenShown(&program->OpenGame(), [&] {
    chooserShown = true;
    program->OpenGame().reject();
  });
  window().Action("mnuPlayers")->trigger();
  EXPECT_TRUE(chooserShown);
  EXPECT_EQ(TrimRightSpaces(ctx().Cfg(cfg::UserDefault)), "Bob");
  EXPECT_EQ(Cfg().ReadString("Preference", "UserDefault", ""), "Bob");
  EXPECT_TRUE(window().windowTitle().contains("Bob")) << window().windowTitle().toStdString();

  // The same player again: no question, no chooser.
  prompts.questions.clear();
  // Bob is now current and preselected; OK on the same player asks nothing and opens no chooser.
  window().PrepareDialogs().Players = [&](PlayersDialog& dialog) {
    WhenShown(&dialog, [&, dp = &dialog] {
      PlayersDialog& d = *dp;
      EXPECT_EQ(d.SelectedPlayer(), "Bob");
      d.btnOKClick();
    });
  };
  window().Action("mnuPlayers")->trigger();
  EXPECT_TRUE(prompts.questions.empty());
}

}  // namespace
}  // namespace tw::testing
