// The open-game dialog driven as a player would: folders opened, games picked
// by family and by name, the choice carried out by a real main window.
#include "ui/dialogs/open_game.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/cards.h"
#include "core/gamelists.h"
#include "core/gamesfile.h"
#include "core/util.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "tests/support/games.h"
#include "tests/support/program_dir.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window_test_access.h"
#include "ui/dialogs/help_viewer.h"
#include "ui/window/main_window.h"
#include "ui/app/program.h"

namespace tw {
namespace {

using testing::kFreeCell;
using testing::kKlondike;
using testing::kSpider;
using testing::kYukon;

// Starts a real Program on a test folder with a CFG.DAT written by the test and drives an
// OpenGameDialog that the window is told to use. The dialog is either shown directly or run
// through RunOpenGame by Run, which queues the test's steps and a final cancel on the event loop.
// Checks cover how the folders are filled and sorted, favourites, custom games, the description
// and the preview, and what a chosen game does to the deal, the caption and the stored
// preferences. CustomRecord builds GAM_CUST.DAT records; an unreadable file and missing favourite
// keys are covered as well.
std::string Cfg(const std::string& prefs, const std::string& extra = "") {
  // Autoplay off: the tests count the dealt cards on the tableau.
  return "[Preference]\r\nUserDefault=Alice\r\nAutoPlay=N\r\n" + prefs +
         "[Users]\r\nUser001=Alice\r\nUser002=Bob\r\n" + extra;
}

// Record layout: the number, the name padded to 50 characters, the base game padded by IntToStrPad
// to width 4, then a line with the rule, then 28 empty lines.
std::string CustomRecord(int number, const std::string& name, int base, const std::string& rule) {
  std::string text =
      std::to_string(number) + PadRight(name, 50) + IntToStrPad(base, 4) + "\r\n" + rule + "\r\n";
  for (int i = 0; i < 28; ++i) text += "\r\n";
  return text;
}

class OpenGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the built program folder, nothing here can start, so the test is skipped rather than
    // failed.
    if (!dir.LinkBuilt()) GTEST_SKIP() << "program directory not built";
  }
  // The program started on these preferences and a dialog for it.
  void Start(const std::string& cfg) {
    // Written before the Program is built, so Start reads these preferences.
    dir.Write("DATA/CFG.DAT", cfg);
    // Muted, no splash and a fixed 800×600 window; the scripted prompts record every message and
    // answer every question.
    ProgramOptions options;
    options.Muted = true;
    options.Splash = false;
    options.Prompts = &prompts;
    options.FixedWidth = 800;
    options.FixedHeight = 600;
    program = std::make_unique<Program>(dir.Path(), options);
    int code = 0;
    ASSERT_TRUE(program->Start(code));
    // The resource library is opened from QEX.RGF and handed to the dialog.
    ASSERT_TRUE(library.Open(dir.File("QEX.RGF")));
    dialog = std::make_unique<OpenGameDialog>(ctx(), library, prompts);
    // The window shows this dialog, and asks the test for a saved game's file.
    OpenGameDialog* d = dialog.get();
    // The window is given this one dialog instance, so RunOpenGame shows it and its folders and
    // choice carry over between runs.
    window().SetDialogs([d] { return d; }, &program->Help());
    // Stands in for the file dialog: counts the call, runs the test's hook, and returns "" as if
    // the player cancelled.
    access().SetFileNameAsker([this](bool) {
      ++saved_opened;
      if (on_open_saved) on_open_saved();
      return std::string();
    });
  }
  GameContext& ctx() { return program->Context(); }
  MainWindow& window() { return program->Window(); }
  testing::MainWindowTestAccess access() { return testing::MainWindowTestAccess(window()); }
  // The New command being enabled is taken as the sign that the game commands are on.
  bool GameCommandsOn() { return window().Action("mnuNew")->isEnabled(); }

  // Runs the dialog as the main window does and carries out the choice; act
  // runs once it is shown, and a dialog still open afterwards is cancelled.
  bool Run(std::function<void()> act) {
    OpenGameDialog* d = dialog.get();
    // A zero-time timer fires only once the dialog's own event loop is running, so act sees the
    // dialog as shown.
    QTimer::singleShot(0, d, [d, act] {
      act();
      // Queued after whatever act started. If act left the dialog open, as OK on a folder does, it
      // is rejected here, so RunOpenGame always returns.
      QTimer::singleShot(0, d, [d] {
        if (d->isVisible()) d->reject();
      });
    });
    return access().RunOpenGame();
  }
  void ShowDialog() {
    // Shown without a modal loop, so the test can keep calling the dialog directly.
    dialog->show();
    QApplication::processEvents();
  }
  QTreeWidgetItem* Open(int folder) {
    // A missing node is recorded as a failure and nullptr is returned, so callers that go on to
    // use the node must check it.
    QTreeWidgetItem* node = dialog->FindNode(folder);
    EXPECT_NE(node, nullptr) << folder;
    if (node) dialog->SelectNode(node);
    return node;
  }
  static std::vector<std::string> Captions(QTreeWidgetItem* folder) {
    std::vector<std::string> out;
    for (int i = 0; i < folder->childCount(); ++i)
      out.push_back(folder->child(i)->text(0).toStdString());
    return out;
  }
  static QTreeWidgetItem* Child(QTreeWidgetItem* folder, const QString& caption) {
    // The first child whose caption matches is returned, or nullptr if there is none.
    for (int i = 0; i < folder->childCount(); ++i)
      if (folder->child(i)->text(0) == caption) return folder->child(i);
    return nullptr;
  }
  int CardsIn(const StringList& piles) const {
    int n = 0;
    // Adds the card counts of the named piles, for example 52 over Yukon's seven columns.
    for (const std::string& p : piles) n += PileCardCount(p);
    return n;
  }
  std::string Pref(const char* key) const {
    // A missing key reads as "", so a preference that was never written fails the comparison.
    return sys::IniFile(dir.File("DATA/CFG.DAT")).ReadString("Preference", key, "");
  }

  testing::ProgramDir dir;
  testing::ScriptedPrompts prompts;
  gfx::ResourceLibrary library;
  std::unique_ptr<Program> program;
  std::unique_ptr<OpenGameDialog> dialog;
  std::function<void()> on_open_saved;
  int saved_opened = 0;
};

TEST_F(OpenGameTest, FirstShowSelectsTheCurrentGameInAllGamesAndLaterShowsKeepTheChoice) {
  Start(Cfg("Game=1\r\n"));
  ShowDialog();
  EXPECT_EQ(dialog->windowTitle(), "Open a game");
  EXPECT_EQ(dialog->SelectedId(), kFreeCell);
  QTreeWidgetItem* all = dialog->FindNode(tree_id::kAllGames);
  ASSERT_EQ(dialog->Tree()->currentItem()->parent(), all);
  // The All games folder holds one child per game in the catalogue, in the order SortGameNames
  // gives.
  EXPECT_EQ(all->childCount(), static_cast<int>(ctx().GameList.size()));
  std::vector<std::string> names = Captions(all), sorted = names;
  SortGameNames(sorted);
  EXPECT_EQ(names, sorted);
  EXPECT_EQ(dialog->Players()->currentText(), "Alice");
  EXPECT_TRUE(dialog->DescriptionShown());
  EXPECT_EQ(dialog->DescriptionTexts()[0], "FreeCell");

  dialog->SelectNode(Child(all, "Spider"));
  // Hidden and shown again: the second showing keeps Spider rather than going back to the current
  // game.
  dialog->hide();
  ShowDialog();
  EXPECT_EQ(dialog->SelectedId(), kSpider);
  // Folders are filled once.
  EXPECT_EQ(all->childCount(), static_cast<int>(ctx().GameList.size()));
}

TEST_F(OpenGameTest, FirstShowOpensTheFolderOfTheLastChoice) {
  // Game 5 with its noted folder -202030: the first showing opens that folder and selects Yukon in
  // it.
  Start(Cfg("Game=5\r\nGame_TreeNum=-202030\r\n"));
  ShowDialog();
  EXPECT_EQ(dialog->SelectedId(), kYukon);
  EXPECT_EQ(dialog->Tree()->currentItem()->parent(), dialog->FindNode(-202030));
  EXPECT_TRUE(dialog->FindNode(-202030)->isExpanded());
  // The other folders wait for their games.
  EXPECT_EQ(dialog->FindNode(tree_id::kAllGames)->child(0)->text(0), "nil");
}

TEST_F(OpenGameTest, PickedByFamilyTheGameIsDealtAndNamedInTheCaption) {
  Start(Cfg("Game=1\r\n"));
  bool started = Run([this] {
    QTreeWidgetItem* klondikes = Open(-202030);
    ASSERT_NE(klondikes, nullptr);
    // The family's games, by name.
    const std::vector<std::string> captions = Captions(klondikes);
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end()));
    for (const std::string& name : captions)
      EXPECT_EQ(GameFamilyFromNumber(ctx(), GameNumberFromName(ctx(), name)), 5) << name;
    for (const char* name : {"Klondike", "Klondike (one card)", "Yukon"})
      EXPECT_NE(std::find(captions.begin(), captions.end(), name), captions.end()) << name;
    dialog->SelectNode(Child(klondikes, "Yukon"));
    EXPECT_EQ(dialog->DescriptionTexts()[0], "Yukon");
    // OK starts the selected game; Run then returns what RunOpenGame reported.
    dialog->btnOKClick();
  });
  ASSERT_TRUE(started);
  EXPECT_EQ(GameNameFromNumber(ctx(), kYukon), "Yukon");
  EXPECT_EQ(std::stoi(ctx().Cfg(cfg::Game)), kYukon);
  EXPECT_EQ(ctx().GameRules.TableauCount(), 7);
  EXPECT_EQ(CardsIn(ctx().FilaPiles), 52);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  // Only the first 28 characters are compared, so the player's name is cut after "Alic".
  EXPECT_EQ(program->Window().windowTitle().left(28), "Tarnwell 2000 [Yukon]  [Alic");
  EXPECT_EQ(Pref("Game"), "5");
  EXPECT_EQ(Pref("Game_Name"), "Yukon");
  // The folder the game was picked from is stored with it.
  EXPECT_EQ(Pref("Game_TreeNum"), "-202030");
}

TEST_F(OpenGameTest, PickedByNameForAnotherPlayerTheGameIsDealtForThatPlayer) {
  Start(Cfg("Game=1\r\n"));
  ASSERT_TRUE(Run([this] {
    QTreeWidgetItem* all = Open(tree_id::kAllGames);
    dialog->SelectNode(Child(all, "Spider"));
    dialog->Players()->setCurrentText("Bob");
    dialog->btnOKClick();
  }));
  EXPECT_EQ(std::stoi(ctx().Cfg(cfg::Game)), kSpider);
  EXPECT_EQ(ctx().GameRules.TableauCount(), 10);
  // Spider deals 54 cards to its ten columns and leaves 50 in the stock, 104 cards in all.
  EXPECT_EQ(CardsIn(ctx().FilaPiles), 54);
  EXPECT_EQ(CardsIn(ctx().MazzoPiles), 50);
  EXPECT_TRUE(program->Window().windowTitle().startsWith("Tarnwell 2000 [Spider]"));
  EXPECT_TRUE(program->Window().windowTitle().contains("[Bob"));
  // Picked from All games, so the stored folder is -30.
  EXPECT_EQ(Pref("Game_TreeNum"), "-30");
}

TEST_F(OpenGameTest, OkOnAFolderAsksForAGameAndARefusedSwitchWritesNoPreference) {
  Start(Cfg("Game=1\r\n"));
  ASSERT_TRUE(access().PlayGame(kFreeCell, ""));  // the start's game is being played
  // OK on a folder starts nothing, and the dialog stays open until the queued cancel in Run closes
  // it.
  EXPECT_FALSE(Run([this] {
    Open(tree_id::kGameType);
    dialog->btnOKClick();
    EXPECT_TRUE(dialog->isVisible());
    dialog->btnRulesClick();
  }));
  // Both recorded messages are checked together, in the order they were shown.
  EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Open a game", "Select a game"}));
  EXPECT_TRUE(GameCommandsOn());

  // The switch question is answered No, so the deal in progress is kept.
  prompts.answer = false;  // the player keeps the deal
  EXPECT_FALSE(Run([this] {
    dialog->SelectNode(Child(dialog->FindNode(tree_id::kAllGames), "Klondike"));
    dialog->btnOKClick();
  }));
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  // A refused switch writes no preference: Game is still the game of the start.
  EXPECT_EQ(Pref("Game"), "1");  // still the game of the start
}

TEST_F(OpenGameTest, OpenSavedGameEndsTheDialogAndComesBackUnlessADealRuns) {
  Start(Cfg("Game=-1\r\n"));
  int shown = 0;
  // Each file-dialog call queues another Open click; on the second call a game is marked in
  // progress, and the dialog then ends without coming back, so the file dialog is asked exactly
  // twice.
  on_open_saved = [&] {
    ++shown;
    // The second time the file dialog opens a game.
    if (shown == 2) ctx().TfrmMain.GameInProgress = 1;
    QTimer::singleShot(0, dialog.get(), [this] { dialog->btnOpenClick(); });
  };
  // The game commands are turned on by hand, so the test can show they stay on while a deal runs.
  access().EnableGameControls(true);
  EXPECT_FALSE(Run([this] { dialog->btnOpenClick(); }));
  EXPECT_EQ(saved_opened, 2);
  EXPECT_TRUE(GameCommandsOn());

  ctx().TfrmMain.GameInProgress = 0;
  // With no game in progress, closing the dialog turns the game commands off.
  EXPECT_FALSE(Run([this] { dialog->reject(); }));
  EXPECT_FALSE(GameCommandsOn());  // no game set up: the game commands go off
}

TEST_F(OpenGameTest, DescriptionOfBuiltInAndCustomGames) {
  Start(Cfg("Game=0\r\n"));
  // Written after start; the Custom folder reads the file when it is opened.
  dir.Write("DATA/GAM_CUST.DAT",
            "[R-0301]\r\n" + CustomRecord(8000, "Gentle Klondike", 0, "0010041"));
  ShowDialog();
  auto texts = dialog->DescriptionTexts();
  EXPECT_EQ(texts[0], "Klondike");
  // The texts are read by index: 1 is the level, 4 the decks and 5 the deals of the built-in game.
  EXPECT_EQ(texts[1], "Medium");
  EXPECT_EQ(texts[4], "1");
  EXPECT_EQ(texts[5], "Unlimited");
  dialog->SelectNode(Child(Open(tree_id::kAllGames), "Spider"));
  EXPECT_EQ(dialog->DescriptionTexts()[4], "2");

  QTreeWidgetItem* custom = Open(tree_id::kCustom);
  ASSERT_EQ(custom->childCount(), 1);
  dialog->SelectNode(custom->child(0));
  texts = dialog->DescriptionTexts();
  EXPECT_EQ(texts[0], "Gentle Klondike");
  EXPECT_EQ(texts[1], "Customized game");
  EXPECT_EQ(texts[3], "Customized game");
  EXPECT_EQ(texts[5], "3");  // deals 4 of the custom record
  EXPECT_EQ(texts[4], "1");  // the base game's decks

  // On a plain folder the description is hidden and OK is disabled, since no game is selected.
  Open(tree_id::kFolders);
  EXPECT_FALSE(dialog->DescriptionShown());
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

// The custom game played last is the one offered at the next start, whatever
// folder was noted with it.
TEST_F(OpenGameTest, ACustomGamePlayedLastIsSelectedAtTheFirstShow) {
  // Each folder note, including none at all, gets a fresh program; game 8000 must be selected
  // whichever folder was noted.
  for (const char* folder : {"", "Game_TreeNum=-30\r\n", "Game_TreeNum=-203020\r\n",
                             "Game_TreeNum=-2070\r\n", "Game_TreeNum=-10\r\n"}) {
    // The dialog is destroyed before the Program whose context it was built on.
    dialog.reset();
    program.reset();
    dir.Write("DATA/GAM_CUST.DAT",
              "[R-0301]\r\n" + CustomRecord(8000, "My Klondike", 0, "0010041"));
    Start(Cfg("Game=8000\r\nGame_Name=My Klondike\r\n" + std::string(folder),
              "[Favourite Games]\r\nGame000=My Klondike\r\n"));
    ASSERT_EQ(ctx().Cfg(cfg::Game), "8000") << folder;
    ShowDialog();
    EXPECT_EQ(dialog->SelectedId(), 8000) << folder;
    EXPECT_EQ(dialog->DescriptionTexts()[0], "My Klondike") << folder;
  }
}

// A custom-games file that is there but cannot be read (here a link to
// itself, which no user can read) is told once, whether the current game is
// one of its games or its folder is opened, and is kept as it is.
TEST_F(OpenGameTest, AnUnreadableCustomGamesFileIsToldOnceAndKept) {
  const std::string path = dir.File("DATA/GAM_CUST.DAT");
  // A link named GAM_CUST.DAT that points to itself: the file exists, but opening it fails.
  std::filesystem::create_symlink("GAM_CUST.DAT", path);
  Start(Cfg("Game=8000\r\nGame_Name=My Klondike\r\n"));
  const std::vector<std::string> told = {
      sys::FileProblemText(sys::FileProblem::Unreadable, ctx().DataPath("DATA\\GAM_CUST.DAT"))};
  // Reported once at start-up, because the current game 8000 comes from that file.
  EXPECT_EQ(prompts.messages, told);

  ShowDialog();
  QTreeWidgetItem* custom = Open(tree_id::kCustom);
  ASSERT_EQ(custom->childCount(), 1);
  // The folder falls back to its guide entry alone.
  EXPECT_EQ(custom->child(0)->data(0, Qt::UserRole).toInt(), tree_id::kCustomGuide);
  Open(tree_id::kFavourites);
  dialog->RefreshCustomGamesFolder();
  // Opening other folders and refreshing the custom folder adds no second message.
  EXPECT_EQ(prompts.messages, told);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  // The link is left in place, unchanged, rather than rewritten or removed.
  EXPECT_EQ(std::filesystem::read_symlink(path), "GAM_CUST.DAT");
}

TEST_F(OpenGameTest, FavouritesStopAtTheFirstMissingKeyAndSkipUnknownNames) {
  // Game003 is missing, so reading stops there and Game004 (Yukon) is never reached; "No Such
  // Game" is skipped without ending the list.
  Start(Cfg("Game=0\r\n",
            "[Favourite Games]\r\nGame000=Spider\r\nGame001=No Such Game\r\n"
            "Game002=Gentle Klondike\r\nGame004=Yukon\r\n"));
  dir.Write("DATA/GAM_CUST.DAT",
            "[R-0301]\r\n" + CustomRecord(8000, "Gentle Klondike", 0, "0010041"));
  ShowDialog();
  QTreeWidgetItem* fav = Open(tree_id::kFavourites);
  EXPECT_EQ(Captions(fav), (std::vector<std::string>{"Spider", "Gentle Klondike"}));
  // A custom favourite carries its game number, 8000, in the item's data.
  EXPECT_EQ(fav->child(1)->data(0, Qt::UserRole).toInt(), 8000);

  // Without "Game000" the folder only guides.
  sys::IniFile ini(dir.File("DATA/CFG.DAT"));
  // The key is removed on disk and the folder refilled, so the list now stops at its first key.
  ini.DeleteKey("Favourite Games", "Game000");
  dialog->RefreshFavouriteGamesFolder();
  ASSERT_EQ(fav->childCount(), 1);
  EXPECT_EQ(fav->child(0)->data(0, Qt::UserRole).toInt(), tree_id::kFavouritesGuide);
  int edited = 0;
  OpenGameHooks hooks;
  hooks.EditFavourites = [&] { ++edited; };
  dialog->SetHooks(hooks);
  // Double-clicking the guide entry calls the EditFavourites hook once.
  dialog->trvGamesDblClick(fav->child(0));
  EXPECT_EQ(edited, 1);
}

TEST_F(OpenGameTest, AttributeFoldersPartitionTheCatalogueAndSelectedGamesAreNamed) {
  Start(Cfg("Game=0\r\n"));
  ShowDialog();
  // Each row is one grouping of the catalogue into up to five folders; 0 pads the shorter rows and
  // is skipped.
  const int folders[][5] = {{-203010, -203020, -203030, 0, 0},
                            {-204010, -204020, -204030, 0, 0},
                            {-205010, -205020, -205030, 0, 0},
                            {-206010, -206020, -206030, -206040, -206050}};
  for (const auto& group : folders) {
    int total = 0;
    for (int id : group)
      if (id != 0) total += Open(id)->childCount();
    // Each game lands in exactly one folder of the group, so the folder sizes add up to the
    // catalogue size.
    EXPECT_EQ(total, static_cast<int>(ctx().GameList.size())) << group[0];
  }
  QTreeWidgetItem* selected = Open(tree_id::kSelected);
  ASSERT_GT(selected->childCount(), 0);
  // The Selected folder holds one captioned item for each selected game.
  EXPECT_EQ(selected->childCount(), static_cast<int>(ctx().GamesData->SelectedGames().size()));
  for (int i = 0; i < selected->childCount(); ++i)
    EXPECT_FALSE(selected->child(i)->text(0).isEmpty());
}

TEST_F(OpenGameTest, PreviewIsTheDealtTableAndFollowsTheCheckBox) {
  // Preview off at start: the picture shows only the bare box until the check box is clicked.
  Start(Cfg("Game=1\r\nOpen_Preview_Game=N\r\n"));
  ShowDialog();
  EXPECT_FALSE(dialog->PreviewBox()->isChecked());
  const QImage bare = dialog->PreviewPicture();
  dialog->PreviewBox()->click();
  const QImage table = dialog->PreviewPicture();
  EXPECT_NE(bare, table);
  // Cards are white where the bare box is green to black.
  int white = 0;
  // Counts pure white pixels; more than 1000 means the dealt cards are drawn, since the bare box
  // has no white.
  for (int y = 0; y < table.height(); ++y)
    for (int x = 0; x < table.width(); ++x)
      if (table.pixel(x, y) == qRgb(255, 255, 255)) ++white;
  EXPECT_GT(white, 1000);
  ASSERT_TRUE(Run([this] { dialog->btnOKClick(); }));
  // Clicking the box changed the preference, and OK stored it as Y.
  EXPECT_EQ(Pref("Open_Preview_Game"), "Y");
}

TEST_F(OpenGameTest, CustomGamesFolderGuidesAndDeleteRemovesACustomGame) {
  Start(Cfg("Game=0\r\n"));
  ShowDialog();
  QTreeWidgetItem* custom = Open(tree_id::kCustom);
  ASSERT_EQ(custom->childCount(), 1);
  EXPECT_EQ(custom->child(0)->data(0, Qt::UserRole).toInt(), tree_id::kCustomGuide);
  // Double-clicking the guide shows one message that names the Customize rules command.
  dialog->trvGamesDblClick(custom->child(0));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].find("\"Customize rules\""), std::string::npos);

  dir.Write("DATA/GAM_CUST.DAT",
            "[R-0301]\r\n" + CustomRecord(8000, "Gentle Klondike", 0, "0010041"));
  // Refreshed after the file is written, so the folder now lists the new custom game.
  dialog->RefreshCustomGamesFolder();
  ASSERT_EQ(Captions(custom), std::vector<std::string>{"Gentle Klondike"});
  dialog->SelectNode(custom->child(0));
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // The Delete key goes to the tree, and the tree asks before removing anything.
  QApplication::sendEvent(dialog->Tree(), &del);
  EXPECT_FALSE(prompts.questions.empty());
  ASSERT_EQ(custom->childCount(), 1);
  // With its only game removed, the folder falls back to the guide entry.
  EXPECT_EQ(custom->child(0)->data(0, Qt::UserRole).toInt(), tree_id::kCustomGuide);
}

TEST_F(OpenGameTest, RulesAndHelpOpenOurHelpViewer) {
  Start(Cfg("Game=5\r\n"));
  HelpService help;
  // Skipped when the help file is missing, since no help window could open.
  if (!help.Open(dir.File(kHelpFileName))) GTEST_SKIP() << "help file not built";
  OpenGameHooks hooks;
  UseHelpService(hooks, ctx(), help, dialog.get());
  dialog->SetHooks(hooks);
  ShowDialog();
  dialog->btnRulesClick();
  ASSERT_NE(help.Window("rules"), nullptr);
  // The rules window opens on a page chosen for the current game, checked as 3005.html for game 5.
  EXPECT_EQ(help.Window("rules")->CurrentPage(), "3005.html");
  // The help button is found by its text "&?".
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == "&?") b->click();
  ASSERT_NE(help.Window("proc"), nullptr);
  EXPECT_EQ(help.Window("proc")->CurrentPage(), "1000.html");
  help.Window("rules")->close();
  help.Window("proc")->close();
}

// A picture of the dialog for the documentation, written only when
// TW_SCREENSHOT_DIR names a folder.
TEST_F(OpenGameTest, Screenshot) {
  Start(Cfg("Game=0\r\n"));
  ShowDialog();
  QTreeWidgetItem* types = dialog->FindNode(tree_id::kGameType);
  dialog->FindNode(tree_id::kFolders)->setExpanded(true);
  types->setExpanded(true);
  QTreeWidgetItem* klondikes = dialog->FindNode(-202030);
  dialog->SelectNode(klondikes);
  klondikes->setExpanded(true);
  dialog->SelectNode(Child(klondikes, "Klondike"));
  QApplication::processEvents();
  // The picture is always taken and checked for being non-null; it is saved only when
  // TW_SCREENSHOT_DIR is set.
  const QImage shot = dialog->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  const char* out = std::getenv("TW_SCREENSHOT_DIR");
  if (!out) return;
  EXPECT_TRUE(shot.save(QString::fromLocal8Bit(out) + "/open-game-dialog.png"));
  dialog->SelectNode(types);
  QApplication::processEvents();
  EXPECT_TRUE(dialog->grab().save(QString::fromLocal8Bit(out) + "/open-game-folder.png"));
  // Every game's preview on one sheet, for looking them over.
  const int n = static_cast<int>(ctx().GameList.size()), columns = 5;
  // Cells are 310 by 195, five to a row, with the row count rounded up; for example, 12 games give
  // (12 + 4) / 5 = 3 rows.
  QImage sheet(columns * 310, (n + columns - 1) / columns * 195, QImage::Format_RGB32);
  sheet.fill(Qt::gray);
  QPainter p(&sheet);
  for (int i = 0; i < n; ++i) {
    dialog->SelectNode(Child(dialog->FindNode(tree_id::kAllGames),
                             QString::fromStdString(CatalogueName(ctx().GameList[i]))));
    // Selecting each game redraws its preview, which is then painted 5 pixels inside its cell.
    p.drawImage((i % columns) * 310 + 5, (i / columns) * 195 + 5, dialog->PreviewPicture());
  }
  p.end();
  EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(out) + "/open-game-previews.png"));
}

}  // namespace
}  // namespace tw
