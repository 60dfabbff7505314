// The main window's commands: menus and toolbars enabled by the game state,
// shortcuts that reach their handlers only while enabled, the toolbar's size
// and style, switching game and player, links, and the first deal chosen in
// the open-game dialog.
#include "ui/window/commands.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "core/cards.h"
#include "core/datafiles.h"
#include "engine/gameover.h"
#include "engine/savegame.h"
#include "engine/undo.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs/game_won.h"
#include "ui/dialogs/help_viewer.h"
#include "ui/dialogs/open_game.h"

namespace tw::testing {
namespace {

// Adds helpers on top of WindowTest: actions looked up by object name, keys sent to the window,
// one legal FreeCell move, and preferences read back from the config file on disk.
class CommandsTest : public WindowTest {
 protected:
  // Records a non-fatal failure when the action is missing, so the test goes on and the caller
  // gets nullptr.
  QAction* A(const char* name) {
    QAction* a = window().Action(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // The short-circuit means a missing action is reported once and counts as disabled. An existing
  // action is looked up twice.
  bool On(const char* name) { return A(name) && A(name)->isEnabled(); }
  // Processing events after the key lets shortcut dispatch and its handler finish before the next
  // expectation reads the state.
  void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(handle(), static_cast<Qt::Key>(key), m);
    QApplication::processEvents();
  }
  // A legal move of the deal (FreeCell: any tableau top to a free cell).
  void MoveACard() {
    // Drags the first tableau pile's top card onto the first free cell. Adding the grip's offset
    // within the card makes the drop land where a user's drop at that grip would land.
    const int card = TopCard(ctx().FilaPiles[0]);
    const QPoint from = Grip(card);
    const QPoint to(CardLeftX(ctx(), "Appogg1", 0, 0, true),
                    CardTopY(ctx(), "Appogg1", 0, 0, true));
    Drag(from, to + Offset(card, from));
  }
  // Reads the Preference section of DATA/CFG.DAT as it stands on disk, not the in-memory config.
  // An absent key reads as an empty string.
  std::string Pref(const char* key) {
    return sys::IniFile(dir_->Path() + "DATA/CFG.DAT").ReadString("Preference", key, "");
  }
};

// The game commands and their buttons in each state of play.
TEST_F(CommandsTest, EnabledStatesFollowTheGameState) {
  // The enum values are used as indexes into Row::on, so their order must match the column comment
  // below.
  enum State { NoDeal, Playing, Won, Demo };
  struct Row {
    const char* name;
    bool on[4];  // no deal, deal in progress, won, demo
  };
  // Each row gives whether a command is enabled with no deal, during a deal, after a win and in
  // demo mode. Open, Exit, Contents, statistics and customizing stay on in every state.
  const Row rows[] = {
      {"mnuNew", {false, true, true, true}},
      {"mnuOpen", {true, true, true, true}},
      {"mnuRestartGame", {false, true, true, false}},
      {"mnuSave", {false, true, false, false}},
      {"mnuUndo", {false, true, false, false}},
      {"mnuRedo", {false, true, false, false}},
      {"mnuQuitGame", {false, true, false, false}},
      {"mnuAutoPlay", {false, true, true, false}},
      {"mnuRules", {false, true, true, true}},
      {"mnuEsci", {true, true, true, true}},
      {"Sommario1", {true, true, true, true}},
      {"mnuSeeChampions", {true, true, true, true}},
      {"mnuSelect", {false, true, true, false}},
      {"mnuGameStatistics", {true, true, true, true}},
      {"mnuCustomize", {true, true, true, true}},
      {"Generali1", {true, true, true, true}},
      {"mnuDemo", {false, true, true, true}},
  };
  // Buttons New .. Exit and the command each repeats.
  const char* const buttons[] = {"mnuNew",   "mnuOpen", "mnuRestartGame", "mnuSave",
                                 "mnuUndo",  "mnuRedo", "mnuAutoPlay",    "mnuGameStatistics",
                                 "mnuRules", "mnuEsci"};
  // Every command must match its column. Each of the ten buttons in both toolbars must be enabled
  // exactly when its paired command is, even though only one toolbar is visible.
  auto check = [&](State s, const char* label) {
    for (const Row& r : rows) EXPECT_EQ(On(r.name), r.on[s]) << label << " " << r.name;
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(LargeButtons()[i]->isEnabled(), On(buttons[i])) << label << " " << i;
      EXPECT_EQ(SmallButtons()[i]->isEnabled(), On(buttons[i])) << label << " " << i;
    }
  };
  check(NoDeal, "no deal");
  Deal(kFreeCell, "3");
  check(Playing, "playing");
  // WhenShown is set up before GameOver so the game-won dialog is dismissed with Cancel as soon as
  // it appears. That leaves the table in the won state.
  ctx().TfrmMain.GameWon = 1;
  WhenShown(access().GameWonForm(), [&] { access().GameWonForm()->CancelButton()->click(); });
  GameOver(ctx());
  check(Won, "won");
  // Demo mode is built by hand: a fresh deal, the in-progress flag cleared and the demo flag set.
  // EnableGameControls then recomputes the commands from those flags. DemoMode is cleared
  // afterwards.
  Deal(kFreeCell, "3");
  ctx().TfrmMain.GameInProgress = 0;
  ctx().DemoMode = 1;
  access().EnableGameControls(true);
  check(Demo, "demo");
  ctx().DemoMode = 0;
}

TEST_F(CommandsTest, ShortcutsReachTheirHandlersOnlyWhileEnabled) {
  // No deal: F2, Ctrl+F2, Ctrl+Z and F7 change nothing; F7's switch stays.
  Key(Qt::Key_F2);
  Key(Qt::Key_F2, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_F7);
  // With no deal every key must be ignored: no game starts, autoplay stays unchecked, and the deal
  // number holds only '0' characters (find_first_not_of returns npos).
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 0);
  EXPECT_FALSE(A("mnuAutoPlay")->isChecked());
  EXPECT_EQ(ctx().Cfg(cfg::DealNumber).find_first_not_of('0'), std::string::npos)
      << ctx().Cfg(cfg::DealNumber);

  Deal(kFreeCell, "3");
  // Keeps the current deal number so a new deal from F2 shows up as a change.
  const std::string first = ctx().Cfg(cfg::DealNumber);
  Key(Qt::Key_F2);  // a new deal
  EXPECT_NE(ctx().Cfg(cfg::DealNumber), first);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  // The move must change the piles (ASSERT), or the undo, redo and restart checks that follow
  // would compare equal tables and prove nothing.
  const StringList dealt = ctx().FilaPiles;
  MoveACard();
  ASSERT_NE(ctx().FilaPiles, dealt);
  const StringList moved = ctx().FilaPiles;
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ctx().FilaPiles, dealt);
  Key(Qt::Key_Y, Qt::ControlModifier);  // Ctrl+Y is always Redo
  EXPECT_EQ(ctx().FilaPiles, moved);
  Key(Qt::Key_F2, Qt::ControlModifier);  // restart: the dealt table again
  EXPECT_EQ(ctx().FilaPiles, dealt);
  // Restart deals the same table again and leaves no undo history.
  EXPECT_EQ(UndoDepth(ctx()), 0);

  // F7 twice returns to the first state; both toggle buttons follow.
  Key(Qt::Key_F7);
  // Index 6 is the seventh entry of the buttons list, mnuAutoPlay. The menu check, the AutoPlayOn
  // flag and both toolbar buttons all move together.
  EXPECT_TRUE(A("mnuAutoPlay")->isChecked());
  EXPECT_EQ(ctx().TfrmMain.AutoPlayOn, 1);
  EXPECT_TRUE(LargeButtons()[6]->isChecked());
  EXPECT_TRUE(SmallButtons()[6]->isChecked());
  Key(Qt::Key_F7);
  EXPECT_FALSE(A("mnuAutoPlay")->isChecked());
  EXPECT_EQ(ctx().TfrmMain.AutoPlayOn, 0);
  EXPECT_FALSE(SmallButtons()[6]->isChecked());
  // The toolbar button runs the same command.
  SmallButtons()[6]->click();
  EXPECT_TRUE(A("mnuAutoPlay")->isChecked());
  EXPECT_TRUE(LargeButtons()[6]->isChecked());

  // F1: the rules of the current game in the help's "rules" window.
  Key(Qt::Key_F1);
  HelpWindow* rules = program->Help().Window("rules");
  ASSERT_NE(rules, nullptr);
  // The rules page is named by the current game's id plus kRulesContextBase.
  EXPECT_EQ(rules->CurrentPage(), QString::number(kFreeCell + kRulesContextBase) + ".html");
  // Hiding the help and activating the main window again sends the later key clicks to the main
  // window.
  rules->hide();
  window().activateWindow();
  QApplication::processEvents();

  // The hidden Demo command keeps its shortcut as an action of the window:
  // Ctrl+D switches demo mode on and off while the command is enabled.
  QAction* demo = A("mnuDemo");
  // The demo action is in no top-level menu. Each menubar action here is expected to own a menu,
  // since m->menu() is used without a check.
  for (QAction* m : window().menuBar()->actions())
    EXPECT_FALSE(m->menu()->actions().contains(demo));
  EXPECT_TRUE(window().actions().contains(demo));
  EXPECT_EQ(demo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ctx().DemoMode, 1);
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ctx().DemoMode, 0);
  // With the action disabled, Ctrl+D no longer reaches the handler and demo mode stays off.
  demo->setEnabled(false);
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ctx().DemoMode, 0);
}

TEST_F(CommandsTest, MenusCarryTheirCaptionsShortcutsAndHelpContexts) {
  QStringList menus;
  // The menubar captions must appear in this order, with & marking each mnemonic letter.
  for (QAction* m : window().menuBar()->actions()) menus << m->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Game", "&Statistics", "&Tools", "&?"}));
  struct Row {
    const char* name;
    const char* caption;
    QKeySequence key;
    int context;
  };
  // Each row gives a command's caption, shortcut and help context. A context of 0 is used by
  // commands without a help topic.
  const Row rows[] = {
      {"mnuNew", "&New game", QKeySequence(Qt::Key_F2), 4014},
      {"mnuOpen", "&Open a game", QKeySequence(Qt::CTRL | Qt::Key_F12), 4015},
      {"mnuRestartGame", "&Restart game", QKeySequence(Qt::CTRL | Qt::Key_F2), 4001},
      {"mnuSave", "&Save...", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12), 4003},
      {"mnuUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), 4005},
      {"mnuRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), 4006},
      {"mnuQuitGame", "&Quit game", QKeySequence(Qt::CTRL | Qt::Key_Q), 0},
      {"mnuAutoPlay", "Au&toplay", QKeySequence(Qt::Key_F7), 4007},
      {"mnuHiScores", "&Hi-Scores...", QKeySequence(Qt::Key_F9), 4009},
      {"mnuCardCounter", "&Card counter...", QKeySequence(Qt::Key_F8), 1022},
      {"mnuRules", "&Rules", QKeySequence(Qt::Key_F1), 4013},
      {"mnuWeb", "Tarnwell 2000 &Update...", QKeySequence(), 4021},
      {"mnuSeeChampions", "Check \"Tarnwell 2000 Champions\" out on the Web...", QKeySequence(), 0},
  };
  for (const Row& r : rows) {
    QAction* a = A(r.name);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), r.caption) << r.name;
    EXPECT_EQ(a->shortcut(), r.key) << r.name;
    // A missing helpContext property converts to 0, so rows with 0 match either a property of 0 or
    // none at all.
    EXPECT_EQ(a->property("helpContext").toInt(), r.context) << r.name;
  }
}

TEST_F(CommandsTest, F1OnAHighlightedMenuItemShowsItsHelpTopic) {
  QMenu* file = nullptr;
  for (QAction* m : window().menuBar()->actions()) {
    if (m->text() == "&File") file = m->menu();
  }
  ASSERT_NE(file, nullptr);
  // Opens File through the menubar and highlights Open, then presses F1 on the menu itself. The
  // "proc" help window must show 4015.html, which is mnuOpen's context in the table above, and the
  // menu must close.
  window().menuBar()->setActiveAction(file->menuAction());
  QApplication::processEvents();
  file->setActiveAction(A("mnuOpen"));
  QTest::keyClick(file, Qt::Key_F1);
  QApplication::processEvents();
  HelpWindow* proc = program->Help().Window("proc");
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(proc->CurrentPage(), "4015.html");
  EXPECT_FALSE(file->isVisible());
  proc->hide();
}

// Help asked for without a help file to read says why, each time, through
// F1 (the rules) and Contents alike: the file not there, not readable, or
// damaged. Put back, it is read at the next question.
TEST_F(CommandsTest, HelpWithoutItsFileSaysWhy) {
  Deal(kFreeCell, "3");
  const std::string path = ctx().DataPath(kHelpFileName);
  std::filesystem::remove(path);
  // Counting from here, each request below adds exactly one message: a failure is reported again
  // on every request, not once.
  const size_t before = prompts.messages.size();
  Key(Qt::Key_F1);
  A("Sommario1")->trigger();
  ASSERT_EQ(prompts.messages.size(), before + 2);
  EXPECT_EQ(prompts.messages[before], MissingHelpFileText(path));
  EXPECT_EQ(prompts.messages[before + 1], MissingHelpFileText(path));

  // A directory at the help file's path exists but cannot be read as a file, which is the
  // unreadable case.
  std::filesystem::create_directory(path);
  Key(Qt::Key_F1);
  ASSERT_EQ(prompts.messages.size(), before + 3);
  EXPECT_EQ(prompts.messages.back(), UnreadableHelpFileText(path));
  std::filesystem::remove(path);

  std::string bytes;
  // Half of the distributed help file stands for a damaged one. It is reported, and no "proc"
  // window is created.
  ASSERT_TRUE(sys::ReadFileBytes(std::string(TW_DIST_DIR) + "/" + kHelpFileName, bytes));
  ASSERT_TRUE(sys::ReplaceFileBytes(path, bytes.substr(0, bytes.size() / 2)));
  A("Sommario1")->trigger();
  ASSERT_EQ(prompts.messages.size(), before + 4);
  EXPECT_EQ(prompts.messages.back(), DamagedHelpFileText(path));
  EXPECT_EQ(program->Help().Window("proc"), nullptr);

  ASSERT_TRUE(sys::ReplaceFileBytes(path, bytes));
  Key(Qt::Key_F1);
  // With the full file back, F1 succeeds without a new message, so the earlier failures were not
  // remembered.
  EXPECT_EQ(prompts.messages.size(), before + 4);
  HelpWindow* rules = program->Help().Window("rules");
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->CurrentPage(), QString::number(kFreeCell + kRulesContextBase) + ".html");
  rules->hide();
}

TEST_F(CommandsTest, ToolbarSizeAndStyle) {
  // Small and flat by default: buttons 23 wide at their lefts, 22 high, at top 1.
  EXPECT_FALSE(ToolbarLarge());
  // Only one of the two toolbars is visible at a time. isVisibleTo tests against the window, so
  // the hidden bar's own state is checked too.
  EXPECT_TRUE(SmallToolbar()->isVisibleTo(&window()));
  EXPECT_FALSE(LargeToolbar()->isVisibleTo(&window()));
  EXPECT_EQ(SmallToolbar()->height(), 24);
  // Buttons are 23 apart within a group. Where a separator sits the gap is wider: 28 to 59 is 31
  // and 213 to 242 is 29. That gives four wider gaps for the four separators.
  const int smallLefts[] = {5, 28, 59, 82, 113, 136, 159, 190, 213, 242};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(SmallButtons()[i]->geometry(), QRect(smallLefts[i], 1, 23, 22)) << i;
  }
  EXPECT_EQ(SmallButtons()[0]->toolTip(), "New");
  EXPECT_TRUE(SmallButtons()[0]->autoRaise());
  // Counts the vertical-line frames visible relative to the bar. This works even while the bar
  // itself is hidden.
  auto separatorsShown = [this](QFrame* bar) {
    int n = 0;
    for (QFrame* f : bar->findChildren<QFrame*>()) {
      if (f->frameShape() == QFrame::VLine && f->isVisibleTo(bar)) ++n;
    }
    return n;
  };
  EXPECT_EQ(separatorsShown(SmallToolbar()), 4);

  // Large and small icons act as a checked pair, and the choice is written to the preferences at
  // once as ToolBar_Large=Y.
  A("popLargeIcons")->trigger();
  EXPECT_TRUE(ToolbarLarge());
  EXPECT_TRUE(A("popLargeIcons")->isChecked());
  EXPECT_FALSE(A("popSmallIcons")->isChecked());
  EXPECT_TRUE(LargeToolbar()->isVisibleTo(&window()));
  EXPECT_FALSE(SmallToolbar()->isVisibleTo(&window()));
  EXPECT_EQ(LargeToolbar()->height(), 46);
  // The large lefts follow the same pattern: 44 apart within a group and 52 where a separator
  // sits.
  const int largeLefts[] = {5, 49, 101, 145, 197, 241, 285, 337, 381, 433};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(LargeButtons()[i]->geometry(), QRect(largeLefts[i], 2, 44, 42)) << i;
  }
  EXPECT_EQ(Pref("ToolBar_Large"), "Y");

  // Non-flat buttons are not auto-raised. The bars change height, 46 to 45 and 24 to 25, the large
  // bar shows no separators, and the table starts at the large bar's new bottom.
  A("popNoFlat")->trigger();
  EXPECT_FALSE(ToolbarFlat());
  EXPECT_FALSE(LargeButtons()[3]->autoRaise());
  EXPECT_EQ(LargeToolbar()->height(), 45);
  EXPECT_EQ(SmallToolbar()->height(), 25);
  EXPECT_EQ(Pref("ToolBar_Flat"), "N");
  EXPECT_EQ(separatorsShown(LargeToolbar()), 0);
  // The table starts below the larger bar.
  EXPECT_EQ(window().ToolbarBottom(), 45);

  // Without saving nothing is written.
  access().SetToolbarLarge(false, false);
  // After switching back with the save flag false, the stored value must still read Y.
  EXPECT_EQ(Pref("ToolBar_Large"), "Y");
}

TEST_F(CommandsTest, RestartBeforeAnyDealMakesNoPhantomGame) {
  // Ctrl+F2 with the command disabled must do nothing. Emitting triggered directly then calls the
  // handler past the enabled check.
  Key(Qt::Key_F2, Qt::ControlModifier);
  // The handler reached with its command off, as the game-won dialog's
  // Restart reaches it.
  emit window().Action("mnuRestartGame")->triggered();
  // Neither route may start a game, and closing the window must write no statistics log.
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 0);
  window().close();
  EXPECT_FALSE(std::filesystem::exists(StatLogFilePath(ctx())));
}

TEST_F(CommandsTest, AutoplayAfterTheDealHasEndedMovesNothing) {
  Deal(kFreeCell, "1");
  GameOver(ctx());  // given up
  // After giving up, autoplay stays enabled. Turning it on checks the switch but must not move
  // cards or add undo records.
  ASSERT_TRUE(On("mnuAutoPlay"));
  const StringList piles = ctx().FilaPiles;
  const StringList undo = ctx().UndoFila;
  Key(Qt::Key_F7);
  EXPECT_TRUE(A("mnuAutoPlay")->isChecked());
  EXPECT_EQ(ctx().FilaPiles, piles);
  EXPECT_EQ(ctx().UndoFila, undo);
}

// The stored autoplay switch is on before the window is built, through an extra preference line.
class AutoplayOnTest : public CommandsTest {
 protected:
  std::vector<std::string> ExtraPreferences() override { return {"AutoPlay=Y"}; }
};

// The first deal of the run already plays with the stored switch.
TEST_F(AutoplayOnTest, TheFirstDealAutoplays) {
  EXPECT_TRUE(A("mnuAutoPlay")->isChecked());
  Deal(kFreeCell, "1");  // the Ace of hearts goes up at once
  int onFoundations = 0;
  // Sums the cards over all foundation piles. At least one must be there straight after the deal.
  for (const std::string& p : ctx().DestPiles) onFoundations += PileCardCount(p);
  EXPECT_GE(onFoundations, 1);
  EXPECT_EQ(ctx().TfrmMain.AutoPlayOn, 1);
}

TEST_F(CommandsTest, SwitchingGameAndPlayer) {
  Deal(kFreeCell, "3");
  const std::string deal = ctx().Cfg(cfg::DealNumber);
  // Same game, same player, a deal running: nothing happens.
  EXPECT_FALSE(access().SelectGameAndPlayer({.Game = kFreeCell, .Name = "FreeCell", .Player = "Tester"}));
  EXPECT_EQ(ctx().Cfg(cfg::DealNumber), deal);
  EXPECT_TRUE(prompts.questions.empty());

  // A refused quit question leaves the deal.
  prompts.answer = false;
  EXPECT_FALSE(access().SelectGameAndPlayer(
      {.Game = kYukon, .Name = "Yukon", .Player = "Tester", .RememberIn = tree_id::kAllGames}));
  EXPECT_EQ(ctx().Cfg(cfg::DealNumber), deal);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  EXPECT_EQ(Pref("Game"), "-1");
  prompts.answer = true;

  // Only the player: a new deal of the same game for the other player.
  ASSERT_TRUE(access().SelectGameAndPlayer({.Game = kFreeCell, .Name = "FreeCell", .Player = "Bob"}));
  EXPECT_EQ(ctx().Cfg(cfg::UserDefault), "Bob");
  EXPECT_EQ(Pref("UserDefault"), "Bob");
  EXPECT_NE(port().Caption().find("[Bob]"), std::string::npos);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  EXPECT_EQ(ctx().GameRules.TableauCount(), 8);

  // Another game, saved as the preference.
  ASSERT_TRUE(access().SelectGameAndPlayer(
      {.Game = kYukon, .Name = "Yukon", .Player = "Bob", .RememberIn = tree_id::kAllGames}));
  EXPECT_EQ(ctx().GameRules.TableauCount(), 7);
  EXPECT_EQ(Pref("Game"), "5");
  EXPECT_EQ(Pref("Game_Name"), "Yukon");
  EXPECT_EQ(Pref("Game_TreeNum"), "-30");

  // The game deleted: no game, game commands off.
  window().NoGameSelected();
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 0);
  EXPECT_FALSE(On("mnuNew"));
  EXPECT_FALSE(On("mnuRules"));
  EXPECT_EQ(port().Caption().find("Yukon"), std::string::npos);
}

TEST_F(CommandsTest, LinksAndTheirQuestions) {
  struct Row {
    const char* kind;
    const char* address;
    const char* target;
  };
  const Row rows[] = {
      {"http", "www.example.org/a.htm", "http://www.example.org/a.htm"},
      {"HTTP", "https://example.org", "https://example.org"},
      {"Http", "http://example.org", "http://example.org"},
      {"email", "me@example.org", "mailto:me@example.org"},
      {"ftp", "example.org", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(WebOrMailTarget(r.kind, r.address), r.target) << r.kind;

  std::vector<std::string> opened;
  // Replaces the opener so URLs are recorded instead of launched. Returning true counts as opened.
  access().SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // An unknown kind opens nothing, returns false and shows the parameters error.
  EXPECT_FALSE(access().OpenWebOrMail("ftp", "example.org"));
  EXPECT_EQ(prompts.messages.back(), "Error in parameters");
  prompts.answer = false;
  A("mnuWeb")->trigger();
  EXPECT_TRUE(opened.empty());
  prompts.answer = true;
  A("mnuWeb")->trigger();
  A("mnuSeeChampions")->trigger();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], std::string("http://") + kDownloadPage);
  EXPECT_EQ(opened[1], std::string("http://") + kChampionsPage);
  EXPECT_EQ(prompts.questions.back(), ChampionsQuestion(kChampionsPage));
}

// Yes replaces the file, No asks for another name, Cancel writes nothing.
TEST_F(CommandsTest, SavingOverAFileAsksYesNoOrCancel) {
  Deal(kFreeCell, "3");
  const std::string first = dir_->Path() + "first.GAM", other = dir_->Path() + "other.GAM";
  // The first save goes to a file that does not exist yet, so no question is asked. Moving a card
  // afterwards makes any later save of the same file differ from these bytes.
  access().SetFileNameAsker([&](bool) { return first; });
  A("mnuSave")->trigger();
  ASSERT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(prompts.questions.empty()) << "a new file is written without a question";
  std::string before;
  ASSERT_TRUE(sys::ReadFileBytes(first, before));
  MoveACard();

  // Each case pairs the reply to the replace question with the number of file dialogs expected and
  // whether the first file is overwritten or the other file written. Cancel stops after one
  // dialog, No asks again and writes the other file, and Yes overwrites.
  struct Case {
    qt::Prompts::Reply reply;
    int dialogs;            // file dialogs run
    bool firstReplaced, otherWritten;
  } cases[] = {
      {qt::Prompts::Reply::Cancel, 1, false, false},
      {qt::Prompts::Reply::No, 2, false, true},
      {qt::Prompts::Reply::Yes, 1, true, false},
  };
  for (const Case& c : cases) {
    // Removing the other file first lets each case show whether it was written. The asker returns
    // the existing file on its first call and the other name after that.
    std::filesystem::remove(other);
    int asked = 0;
    access().SetFileNameAsker([&](bool save) {
      EXPECT_TRUE(save);
      return ++asked == 1 ? first : other;
    });
    prompts.questions.clear();
    prompts.buttons.clear();
    // Queues the single reply for the replace question. Each case must ask that one question, with
    // Yes/No/Cancel buttons, and no more.
    prompts.replies = {c.reply};
    A("mnuSave")->trigger();
    const int reply = static_cast<int>(c.reply);
    EXPECT_EQ(asked, c.dialogs) << reply;
    EXPECT_EQ(prompts.questions, StringList{ReplaceFileQuestion(first)}) << reply;
    EXPECT_EQ(prompts.buttons, StringList{"Yes/No/Cancel"}) << reply;
    std::string now;
    ASSERT_TRUE(sys::ReadFileBytes(first, now));
    EXPECT_EQ(now != before, c.firstReplaced) << reply;
    EXPECT_EQ(std::filesystem::exists(other), c.otherWritten) << reply;
  }
}

// Restart and Quit game confirm with OK and Cancel; Cancel keeps the deal.
TEST_F(CommandsTest, RestartAndQuitGameAskOkOrCancel) {
  // Each command is tried on a fresh deal with one move made. A refused OK/Cancel question must
  // leave the moved table and the running deal. The answer is set back to true for the next deal.
  for (const char* command : {"mnuRestartGame", "mnuQuitGame"}) {
    Deal(kFreeCell, "3");
    MoveACard();
    const StringList moved = ctx().FilaPiles;
    prompts.questions.clear();
    prompts.buttons.clear();
    prompts.answer = false;
    A(command)->trigger();
    EXPECT_EQ(prompts.buttons, StringList{"OK/Cancel"}) << command;
    EXPECT_EQ(ctx().FilaPiles, moved) << command;
    EXPECT_TRUE(ctx().TfrmMain.GameInProgress) << command;
    prompts.answer = true;
  }
}

TEST_F(CommandsTest, SaveAndOpenAGame) {
  Deal(kFreeCell, "3");
  MoveACard();
  const StringList moved = ctx().FilaPiles;
  // The name is given without an extension and the save adds .GAM. Opening then needs the full
  // name, so the asker is replaced.
  const std::string path = dir_->Path() + "saved";
  access().SetFileNameAsker([&](bool) { return path; });
  A("mnuSave")->trigger();
  ASSERT_TRUE(std::filesystem::exists(path + ".GAM"));
  access().SetFileNameAsker([&](bool) { return path + ".GAM"; });
  // A new deal changes the table, so restoring the moved table proves the file was read.
  Key(Qt::Key_F2);
  ASSERT_NE(ctx().FilaPiles, moved);
  access().OpenGameFile();
  EXPECT_EQ(ctx().FilaPiles, moved);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
}

TEST_F(CommandsTest, QuitGameEndsTheDealAndOpensTheDialog) {
  Deal(kFreeCell, "3");
  OpenGameDialog* dialog = &program->OpenGame();
  bool shown = false;
  // The open-game dialog is rejected as soon as it shows, so Ctrl+Q returns with the deal ended.
  WhenShown(dialog, [&] {
    shown = true;
    dialog->reject();
  });
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 0);
  // The game stays set up: New game deals it again.
  EXPECT_TRUE(On("mnuNew"));
  EXPECT_FALSE(On("mnuQuitGame"));
  A("mnuNew")->trigger();
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
}

// The first deal of the run chosen in the open-game dialog.
class FirstStartTest : public CommandsTest {
 protected:
  // Turning off the direct first deal makes the first activation open the open-game dialog. The
  // extra preference stores Game=1.
  bool FirstDealDirect() override { return false; }
  std::vector<std::string> ExtraPreferences() override { return {"Game=1"}; }
  void SetUp() override {
    // The fixture's first activation opens the dialog: answered once shown.
    QTimer poll;
    bool answered = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<OpenGameDialog*>(QApplication::activeModalWidget());
      if (!dialog || answered) return;
      answered = true;
      poll.stop();
      // Runs the subclass's choice when one is set, or otherwise rejects the dialog.
      if (pick) {
        pick(*dialog);
      } else {
        dialog->reject();
      }
    });
    poll.start(0);
    CommandsTest::SetUp();
    // Fails the test if the dialog never appeared during setup.
    EXPECT_TRUE(answered);
  }
  // Searches only the direct children by their column-0 caption. A null folder or no match gives
  // nullptr.
  static QTreeWidgetItem* Child(QTreeWidgetItem* folder, const QString& caption) {
    for (int i = 0; folder && i < folder->childCount(); ++i)
      if (folder->child(i)->text(0) == caption) return folder->child(i);
    return nullptr;
  }
  // Static so the timer's lambda can read it. Each subclass sets it before calling the base SetUp.
  static inline std::function<void(OpenGameDialog&)> pick;
};

class FirstStartByNameTest : public FirstStartTest {
 protected:
  void SetUp() override {
    // Selects the all-games folder, then its Klondike entry, and confirms.
    pick = [](OpenGameDialog& d) {
      QTreeWidgetItem* all = d.FindNode(tree_id::kAllGames);
      d.SelectNode(all);
      d.SelectNode(Child(all, "Klondike"));
      d.btnOKClick();
    };
    FirstStartTest::SetUp();
  }
};

TEST_F(FirstStartByNameTest, TheChosenGameIsDealtAndNamedInTheCaption) {
  EXPECT_EQ(std::stoi(ctx().Cfg(cfg::Game)), kKlondike);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  EXPECT_EQ(ctx().GameRules.TableauCount(), 7);
  // Counts the cards over all tableau piles: Klondike deals 1+2+…+7 = 28.
  int cards = 0;
  for (const std::string& p : ctx().FilaPiles) cards += PileCardCount(p);
  EXPECT_EQ(cards, 28);
  // An rfind at position 0 returning 0 means the caption starts with this text.
  EXPECT_EQ(port().Caption().rfind("Tarnwell 2000 [Klondike]  [Tester]", 0), 0u)
      << port().Caption();
  EXPECT_TRUE(On("mnuNew"));
  EXPECT_EQ(Pref("Game"), "0");
}

class FirstStartByFamilyTest : public FirstStartTest {
 protected:
  void SetUp() override {
    pick = [](OpenGameDialog& d) {
      // Selects the family folder by its tree id, then its Yukon entry. That folder id is what
      // lands in Game_TreeNum.
      QTreeWidgetItem* klondikes = d.FindNode(-202030);
      d.SelectNode(klondikes);
      d.SelectNode(Child(klondikes, "Yukon"));
      d.btnOKClick();
    };
    FirstStartTest::SetUp();
  }
};

TEST_F(FirstStartByFamilyTest, TheChosenGameIsDealt) {
  EXPECT_EQ(std::stoi(ctx().Cfg(cfg::Game)), kYukon);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  EXPECT_EQ(port().Caption().rfind("Tarnwell 2000 [Yukon]", 0), 0u) << port().Caption();
  EXPECT_EQ(Pref("Game_TreeNum"), "-202030");
}

class FirstStartCancelledTest : public FirstStartTest {
 protected:
  void SetUp() override {
    // With no choice set, the dialog is rejected.
    pick = nullptr;
    FirstStartTest::SetUp();
  }
};

// Cancelled with a valid current game: still no deal, so the game
// commands stay off and Restart cannot make a phantom deal.
TEST_F(FirstStartCancelledTest, NoDealMeansNoGameCommands) {
  // Even with a valid stored game, no deal means every game command is off except Open. Restart
  // and autoplay keys start nothing, and closing writes no statistics log.
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 0);
  EXPECT_FALSE(On("mnuNew"));
  EXPECT_FALSE(On("mnuRestartGame"));
  EXPECT_FALSE(On("mnuAutoPlay"));
  EXPECT_TRUE(On("mnuOpen"));
  Key(Qt::Key_F2, Qt::ControlModifier);
  Key(Qt::Key_F7);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 0);
  window().close();
  EXPECT_FALSE(std::filesystem::exists(StatLogFilePath(ctx())));
}

}  // namespace
}  // namespace tw::testing
