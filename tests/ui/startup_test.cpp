// Start-up and shutdown: the preferences read into the configuration
// record, players, the run counter, the current game, the version marker,
// fatal start-up errors, the saved geometry and the close query.
#include "ui/app/startup.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gamesfile.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs/help_viewer.h"

namespace tw::testing {
namespace {

struct PrefCase {
  CfgField field;
  const char* value;
};

TEST(StartupPreferencesTest, AMissingFileGivesTheDefaults) {
  ProgramDir dir("defaults");
  GameContext ctx;
  CreateSharedGlobals(ctx, dir.Path());
  sys::IniFile ini(dir.Path() + "DATA/CFG.DAT");
  const WindowPreferences win = ReadPreferences(ctx, ini, 1 << 24);
  const PrefCase cases[] = {
      {cfg::Show_ToolTips, "Y"},
      {cfg::Back_Card, "011"},
      {cfg::Card, "001"},
      {cfg::Card_Size, "B"},
      {cfg::Background_bmp, "0"},
      {cfg::Background_Fixed_Col, "32768"},
      {cfg::Background_Col, "-2147483633"},
      {cfg::Background_def, "N"},
      {cfg::Fade_Background, "Y"},
      {cfg::Game, "0001"},
      {cfg::Game_name, "FreeCell"},
      {cfg::Show_Time, "Y"},
      {cfg::Show_Score, "Y"},
      {cfg::Cards_Animate, "Y"},
      {cfg::Cards_Shadowed, "Y"},
      {cfg::Piles_TT, "N"},
      {cfg::Automatic_FaceUp, "Y"},
      {cfg::Deal_Animation, "Y"},
      {cfg::Redeal_Animation, "Y"},
      {cfg::Language, "20000"},
      {cfg::Speed_Move_Card, "10"},
      {cfg::StatusBar, "N"},
      {cfg::UserDefault, ""},
      {cfg::Undo_Enabled, "0"},
      {cfg::Winning_Animation, "Y"},
      {cfg::ConfirmQuitGame, "Y"},
      {cfg::ConfirmEnterHiScores, "Y"},
      {cfg::Sounds_Enabled, "Y"},
      {cfg::Sounds_About, "Y"},
      {cfg::Sounds_Undo, "Y"},
      {cfg::Sounds_Splash, "Y"},
      {cfg::Sounds_Foundation, "Y"},
      {cfg::Random_Background, "N"},
      {cfg::Random_Card, "N"},
      {cfg::Random_Deck, "N"},
      {cfg::VertScrollBar, "N"},
      {cfg::Cursor, "11"},
      {cfg::ScoreKind, "01"},
  };
  for (const PrefCase& c : cases) {
    EXPECT_EQ(ctx.Cfg(c.field), c.value) << "field at " << c.field.pos;
  }
  EXPECT_FALSE(win.ToolbarLarge);
  EXPECT_TRUE(win.ToolbarFlat);
  EXPECT_TRUE(win.AutoPlay);
}

TEST(StartupPreferencesTest, CorrectionsAndDependentDefaults) {
  ProgramDir dir("corrections");
  dir.WriteCfg({"[Preference]", "Card_Size=M", "Back_Card=17", "Background_Col=0",
                "Cards_Animate=N", "Background_bmp=", "AutoPlay=N", "game=12"});
  GameContext ctx;
  CreateSharedGlobals(ctx, dir.Path());
  sys::IniFile ini(dir.Path() + "DATA/CFG.DAT");
  const WindowPreferences win = ReadPreferences(ctx, ini, 256);
  EXPECT_EQ(ctx.Cfg(cfg::Back_Card), "006");  // medium cards take the medium back
  EXPECT_EQ(ctx.Cfg(cfg::Card), "003");       // 256 colours: card set 3
  EXPECT_EQ(ctx.Cfg(cfg::Background_Col), "-2147483633");
  EXPECT_EQ(ctx.Cfg(cfg::Cards_Shadowed), "N");  // follows the animation switch
  EXPECT_EQ(ctx.Cfg(cfg::Background_bmp), "0");
  EXPECT_EQ(ctx.Cfg(cfg::Game), "0012");  // keys match without regard to case
  EXPECT_FALSE(win.AutoPlay);

  dir.WriteCfg({"[Preference]", "Back_Card=0", "Card_Size=Q"});
  ReadPreferences(ctx, ini, 1 << 24);
  EXPECT_EQ(ctx.Cfg(cfg::Back_Card), "001");
  EXPECT_EQ(ctx.Cfg(cfg::Card_Size), "B");
}

TEST(StartupPlayersTest, DefaultPlayersOnlyWhenThereAreNone) {
  ProgramDir dir("players");
  dir.WriteCfg({});
  GameContext ctx;
  CreateSharedGlobals(ctx, dir.Path());
  sys::IniFile ini(dir.Path() + "DATA/CFG.DAT");
  ReadPreferences(ctx, ini, 1 << 24);
  EnsureCurrentPlayer(ctx, ini);
  EXPECT_EQ(ctx.Cfg(cfg::UserDefault), "Player 1");
  EXPECT_EQ(ini.ReadString("Users", "User003", ""), "Player 3");
  EXPECT_EQ(ini.ReadString("Preference", "UserDefault", ""), "Player 1");

  // A lost current player does not overwrite the players who exist.
  dir.WriteCfg({"[Users]", "User001=Ann", "User002=Bob"});
  ctx.SetCfg(cfg::UserDefault, "");
  EnsureCurrentPlayer(ctx, ini);
  EXPECT_EQ(ctx.Cfg(cfg::UserDefault), "Ann");
  EXPECT_EQ(ini.ReadString("Users", "User001", ""), "Ann");
  EXPECT_EQ(ini.ReadString("Users", "User003", ""), "");
}

TEST(StartupRunCounterTest, CountsUpToNine) {
  ProgramDir dir("runs");
  sys::IniFile ini(dir.Path() + "DATA/CFG.DAT");
  dir.WriteCfg({"[Parameters]", "Run_Exe=8"});
  CountProgramRun(ini);
  EXPECT_EQ(ini.ReadInteger("Parameters", "Run_Exe", 0), 9);
  CountProgramRun(ini);
  EXPECT_EQ(ini.ReadInteger("Parameters", "Run_Exe", 0), 9);
}

TEST(StartupWindowStateTest, ReadsDefaultsAndSavesTheGeometry) {
  ProgramDir dir("geometry");
  sys::IniFile ini(dir.Path() + "DATA/CFG.DAT");
  dir.WriteCfg({"[Preference]"});
  MainWindowState s = ReadMainWindowState(ini, 1280, 800);
  EXPECT_EQ(s.Left, 50);
  EXPECT_EQ(s.Width, 1130);
  EXPECT_EQ(s.Height, 650);
  EXPECT_TRUE(s.Maximized);
  s = {10, 20, 900, 600, false};
  SaveMainWindowState(ini, s);
  const MainWindowState back = ReadMainWindowState(ini, 1280, 800);
  EXPECT_EQ(back.Left, 10);
  EXPECT_EQ(back.Top, 20);
  EXPECT_EQ(back.Width, 900);
  EXPECT_EQ(back.Height, 600);
  EXPECT_FALSE(back.Maximized);
  // Maximized keeps the last normal geometry.
  SaveMainWindowState(ini, {0, 0, 1, 1, true});
  EXPECT_EQ(ReadMainWindowState(ini, 1280, 800).Width, 900);
}

ProgramOptions Quiet(ScriptedPrompts& prompts, SteppingClock& clock) {
  ProgramOptions o;
  o.Muted = true;
  o.Splash = false;
  o.Prompts = &prompts;
  o.Clock = &clock;
  o.FixedWidth = 900;
  o.FixedHeight = 700;
  o.FirstDealDirect = true;
  return o;
}

// The shipped file with four bytes changed a third of the way in.
std::string DamagedCopy(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(sys::ReadFileBytes(std::string(TW_DIST_DIR) + "/" + name, bytes));
  for (size_t i = 0; i < 4; ++i) bytes[bytes.size() / 3 + i] ^= 0x5a;
  return bytes;
}

// A required file missing from the program folder, or a damaged picture
// library, stops the start with one message naming it.
TEST(ProgramStartTest, AMissingRequiredFileStopsWithAMessage) {
  if (!ProgramDir::DistBuilt()) GTEST_SKIP();
  const struct {
    const char* dir;
    const char* present;
    const char* damaged;  // written damaged, or none
    std::vector<std::string> inMessage;
  } cases[] = {
      {"nolibrary", "GAMES.DAT", nullptr, {"Can't find/load ", "qex.rgf"}},
      {"nogames", "QEX.RGF", nullptr, {"GAMES.DAT"}},
      {"damagedlibrary", "GAMES.DAT", "QEX.RGF", {"Can't find/load ", "damagedlibrary/qex.rgf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    ProgramDir dir(c.dir);
    dir.LinkDist({c.present});
    if (c.damaged) {
      ASSERT_TRUE(sys::ReplaceFileBytes(dir.Path() + c.damaged, DamagedCopy(c.damaged)));
    }
    ScriptedPrompts prompts;
    SteppingClock clock;
    Program program(dir.Path(), Quiet(prompts, clock));
    int exitCode = 0;
    EXPECT_FALSE(program.Start(exitCode));
    EXPECT_NE(exitCode, 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    for (const std::string& text : c.inMessage) {
      EXPECT_NE(prompts.messages[0].find(text), std::string::npos) << text;
    }
  }
}

// A damaged help file is told once, when help is first asked for, and the
// program runs without help.
TEST(ProgramStartTest, DamagedHelpIsToldOnce) {
  if (!ProgramDir::DistBuilt()) GTEST_SKIP();
  ProgramDir dir("damagedhelp");
  dir.LinkDist({"GAMES.DAT", "QEX.RGF", "Images", "SOUNDS"});
  const std::string help = dir.Path() + kHelpFileName;
  ASSERT_TRUE(sys::ReplaceFileBytes(help, DamagedCopy(kHelpFileName)));
  ScriptedPrompts prompts;
  SteppingClock clock;
  Program program(dir.Path(), Quiet(prompts, clock));
  int exitCode = -1;
  ASSERT_TRUE(program.Start(exitCode));
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_FALSE(program.Help().ShowTopic("proc", 1000));
  EXPECT_FALSE(program.Help().IsOpen());
  EXPECT_EQ(prompts.messages, std::vector<std::string>{DamagedHelpFileText(help)});
}

// A kill that cut a change short after its record was complete: the start
// finishes it before the preferences are read, silently, and leaves nothing.
TEST(ProgramStartTest, AChangeCutShortByAKillIsFinishedBeforeThePreferencesAreRead) {
  if (!ProgramDir::DistBuilt()) GTEST_SKIP();
  ProgramDir dir("killedchange");
  dir.LinkDist();
  dir.WriteCfg({"[Preference]", "Game=1"});
  const std::string cfgPath = dir.Path() + "DATA/CFG.DAT";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sys::FileBatch batch;
    batch.Stage(cfgPath, {"[Preference]", "Game=2"});
    // The record's write (fsync, rename, folder fsync) and the backup link
    // pass; the rename of the new preferences is where the kill falls.
    sys::SetFailurePoints({-1, -1, -1, 4});
    batch.Commit();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_NE(dir.ReadCfg().find("Game=1"), std::string::npos);

  ScriptedPrompts prompts;
  SteppingClock clock;
  Program program(dir.Path(), Quiet(prompts, clock));
  int exitCode = -1;
  ASSERT_TRUE(program.Start(exitCode));
  EXPECT_EQ(program.Context().Cfg(cfg::Game), "0002");
  EXPECT_TRUE(prompts.messages.empty());
  for (const auto& e : std::filesystem::directory_iterator(dir.Path() + "DATA")) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".bak") == std::string::npos &&
                name != "CHANGES.JNL")
        << name;
  }
}

// Every file of the program folder and its DATA folder (and the folders
// themselves) with its bytes and its time of change.
std::map<std::string, std::string> FolderState(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const std::string& folder : {dir, dir + "DATA/"}) {
    struct stat st;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      const std::string path = e.path().string();
      if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
      std::string bytes;
      if (S_ISREG(st.st_mode)) sys::ReadFileBytes(path, bytes);
      out[path] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
                  " " + bytes;
    }
    if (::stat(folder.c_str(), &st) == 0) {
      out[folder] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
  }
  return out;
}

// A second copy of the program on a data folder that a running one holds
// says so, naming the folder, and ends without reading or writing a file.
TEST(ProgramStartTest, ASecondCopyOnTheSameDataFolderSaysSoAndEnds) {
  if (!ProgramDir::DistBuilt()) GTEST_SKIP();
  ProgramDir dir("secondcopy");
  dir.LinkDist();
  dir.WriteCfg({"[Preference]", "Game=1", "UserDefault=Ann"});
  ScriptedPrompts prompts;
  SteppingClock clock;
  auto first = std::make_unique<Program>(dir.Path(), Quiet(prompts, clock));
  int exitCode = -1;
  ASSERT_TRUE(first->Start(exitCode));
  const auto before = FolderState(dir.Path());
  {
    ScriptedPrompts secondPrompts;
    Program second(dir.Path(), Quiet(secondPrompts, clock));
    EXPECT_FALSE(second.Start(exitCode));
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(secondPrompts.messages,
              std::vector<std::string>{AlreadyRunningText(dir.Path() + "DATA")});
  }
  EXPECT_EQ(FolderState(dir.Path()), before);
  // Once the first has gone, the folder is free again.
  first.reset();
  Program again(dir.Path(), Quiet(prompts, clock));
  EXPECT_TRUE(again.Start(exitCode));
}

// The built program run in a program folder of its own (a copy of the
// executable beside links to the rest), message boxes printed, its output
// in out.
class RunningCopy {
 public:
  RunningCopy(const std::string& dir, const std::vector<std::string>& env, std::string out)
      : out_(std::move(out)) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) vars.emplace_back(*e);
    vars.push_back("QT_QPA_PLATFORM=offscreen");
    vars.push_back("TARNWELL_PRINT_MESSAGES=1");
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string exe = dir + "tarnwell";
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
      ::execve(exe.c_str(), argv, envp.data());
      ::_exit(127);
    }
  }
  ~RunningCopy() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // Waits up to ms for the process to end; its exit code, -1 while it runs.
  int WaitEnd(int ms) {
    for (int waited = 0; waited <= ms; waited += 20) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::usleep(20000);
    }
    return -1;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ended_ = true;
  }
  std::string Output() const {
    std::string text;
    sys::ReadFileBytes(out_, text);
    return text;
  }

 private:
  std::string out_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

// Two real processes of the built program on one data folder: the second
// ends at once with its message and touches no file; once the first is
// killed, the kernel has dropped its lock and the next start runs.
TEST(ProgramStartTest, TwoRunningCopiesOfTheBuiltProgram) {
  const std::string exe = std::string(TW_DIST_DIR) + "/tarnwell";
  if (!ProgramDir::DistBuilt() || !std::filesystem::exists(exe)) GTEST_SKIP();
  ProgramDir dir("twocopies");
  dir.LinkDist({"GAMES.DAT", "QEX.RGF", "Images", "SOUNDS", "Demos", "tarnwell.hlp",
                "tarnwell-sound.so", "tarnwell-charts.so"});
  std::error_code ec;
  std::filesystem::create_hard_link(exe, dir.Path() + "tarnwell", ec);
  if (ec) std::filesystem::copy_file(exe, dir.Path() + "tarnwell");
  dir.WriteCfg({"[Preference]", "Game=1", "UserDefault=Ann", "Sounds_Enabled=N"});
  const std::string logs = dir.Path() + "../tw_ui_" + std::to_string(::getpid()) + "_twocopies_";

  // The first plays on; it has written all it writes at its start once the
  // version marker stands.
  RunningCopy first(dir.Path(), {"TARNWELL_STARTUP_PROBE=2"}, logs + "first.txt");
  for (int waited = 0; !sys::FileExists(dir.Path() + kVersionMarkerFile); waited += 50) {
    ASSERT_LT(waited, 60000) << first.Output();
    ASSERT_EQ(first.WaitEnd(0), -1) << first.Output();
    ::usleep(50000);
  }
  ::usleep(300000);
  const auto before = FolderState(dir.Path());

  RunningCopy second(dir.Path(), {}, logs + "second.txt");
  EXPECT_EQ(second.WaitEnd(30000), 1) << second.Output();
  const std::string told = second.Output();
  EXPECT_NE(told.find("message: Tarnwell 2000 is already running with the data folder\n    " +
                      dir.Path() + "DATA\n"),
            std::string::npos)
      << told;
  EXPECT_EQ(FolderState(dir.Path()), before);
  EXPECT_EQ(first.WaitEnd(0), -1) << "the first copy runs on";

  first.Kill();
  RunningCopy third(dir.Path(), {"TARNWELL_STARTUP_PROBE=1"}, logs + "third.txt");
  EXPECT_EQ(third.WaitEnd(60000), 0) << third.Output();
  EXPECT_NE(third.Output().find("first table after"), std::string::npos) << third.Output();
  for (const char* name : {"first.txt", "second.txt", "third.txt"}) std::remove((logs + name).c_str());
}

TEST(ProgramStartTest, FirstRunMakesTheDataFolderAndDealsTheCurrentGame) {
  if (!ProgramDir::DistBuilt()) GTEST_SKIP();
  ProgramDir dir("firstrun");
  dir.LinkDist();
  ScriptedPrompts prompts;
  SteppingClock clock;
  ProgramOptions options = Quiet(prompts, clock);
  Program program(dir.Path(), options);
  int exitCode = -1;
  ASSERT_TRUE(program.Start(exitCode));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "DATA"));
  EXPECT_EQ(program.Context().TfrmMain.GameInProgress, 0);  // nothing before the first activation
  // The run counter and the version marker wait for the first frame.
  EXPECT_EQ(dir.ReadCfg().find("Run_Exe"), std::string::npos);
  EXPECT_FALSE(sys::FileExists(dir.Path() + kVersionMarkerFile));
  bool drawn = false;
  program.Window().SetOnFirstTable([&] { drawn = true; });
  program.Show();
  QApplication::processEvents();
  MainWindowTestAccess(program.Window()).RunFirstActivation();  // a second call does nothing
  EXPECT_TRUE(drawn);
  GameContext& ctx = program.Context();
  EXPECT_EQ(ctx.TfrmMain.FirstActivation, 0);
  EXPECT_EQ(ctx.TfrmMain.GameInProgress, 1);
  EXPECT_EQ(ctx.Cfg(cfg::Game), "0001");
  EXPECT_EQ(ctx.Cfg(cfg::UserDefault), "Player 1");
  const std::string caption = static_cast<WindowPort&>(program.Window()).Caption();
  EXPECT_EQ(caption.rfind("Tarnwell 2000 [FreeCell]  [Player 1]  [", 0), 0u) << caption;
  EXPECT_NE(dir.ReadCfg().find("Run_Exe=1"), std::string::npos);
  std::string marker;
  ASSERT_TRUE(sys::ReadFileBytes(dir.Path() + kVersionMarkerFile, marker));
  EXPECT_EQ(marker, std::string(kVersionMarkerText) + "\r\n");
  program.Window().hide();
}

TEST(ProgramStartTest, AnUnknownCurrentGameMeansNoGame) {
  if (!ProgramDir::DistBuilt()) GTEST_SKIP();
  ProgramDir dir("unknowngame");
  dir.LinkDist();
  dir.WriteCfg({"[Preference]", "Game=7777", "Game_name=Gone"});
  ScriptedPrompts prompts;
  SteppingClock clock;
  Program program(dir.Path(), Quiet(prompts, clock));
  int exitCode = -1;
  ASSERT_TRUE(program.Start(exitCode));
  EXPECT_EQ(program.Context().Cfg(cfg::Game), "-001");
  EXPECT_EQ(program.Context().Cfg(cfg::Game_name), "");
  program.Show();
  MainWindowTestAccess(program.Window()).RunFirstActivation();
  EXPECT_EQ(program.Context().TfrmMain.GameInProgress, 0);
  program.Window().hide();
}

class CloseTest : public WindowTest {};

TEST_F(CloseTest, ConfirmQuitAbsentClosesWithoutAQuestionAndRecordsTheDeal) {
  Deal(1, "5");
  window().close();
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 0);
  const std::string cfg = dir_->ReadCfg();
  EXPECT_NE(cfg.find("AutoPlay=N"), std::string::npos);
  EXPECT_NE(cfg.find("MainWindowState_Maximized=N"), std::string::npos);
  EXPECT_NE(cfg.find("MainWindowState_Width=1000"), std::string::npos);
}

// Closed at once, before the first activation: the held start-up rewrite of
// the preferences (players, run counter) goes in first, and the keys the
// close writes (geometry, autoplay, card counter) are kept after it.
TEST(ProgramCloseTest, AQuickCloseKeepsTheKeysWrittenAtClose) {
  if (!ProgramDir::DistBuilt()) GTEST_SKIP();
  ProgramDir dir("quickclose");
  dir.LinkDist();
  dir.WriteCfg({"[Preference]", "Game=1", "AutoPlay=N"});
  ScriptedPrompts prompts;
  SteppingClock clock;
  {
    Program program(dir.Path(), Quiet(prompts, clock));
    int exitCode = -1;
    ASSERT_TRUE(program.Start(exitCode));
    program.Show();
    ASSERT_FALSE(MainWindowTestAccess(program.Window()).FirstActivationDone());
    program.Window().close();
    EXPECT_FALSE(program.Window().isVisible());
    // Whatever was still waiting to run finds the window closed.
    QApplication::processEvents();
    EXPECT_FALSE(MainWindowTestAccess(program.Window()).FirstActivationDone());
  }
  const sys::IniFile ini(dir.Path() + "DATA/CFG.DAT");
  EXPECT_EQ(ini.ReadString("Preference", "MainWindowState_Maximized", ""), "N");
  EXPECT_EQ(ini.ReadInteger("Preference", "MainWindowState_Width", 0), 900);
  EXPECT_EQ(ini.ReadString("Preference", "AutoPlay", ""), "N");
  EXPECT_EQ(ini.ReadString("Preference", "CardCounter_Visible", ""), "N");
  EXPECT_EQ(ini.ReadString("Preference", "UserDefault", ""), "Player 1");
  EXPECT_EQ(ini.ReadInteger("Parameters", "Run_Exe", 0), 1);
}

TEST_F(CloseTest, ConfirmQuitAsksAndCancelKeepsTheWindow) {
  sys::IniFile(dir_->Path() + "DATA/CFG.DAT").WriteString("Preference", "ConfirmQuit", "Y");
  Deal(1, "5");
  prompts.answer = false;
  window().close();
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0], "Exit Tarnwell 2000?");
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
  EXPECT_EQ(ctx().GameState.ClosePending(), 0);
  prompts.answer = true;
  window().close();
  EXPECT_FALSE(window().isVisible());
}

TEST_F(CloseTest, ClosingDuringTheWonAnimationWaitsForItsEnd) {
  Deal(1, "5");
  ctx().TfrmMain.WinAnimationRunning = 1;
  port().SetWonAnimationFilter(true);
  window().close();
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(ctx().TfrmMain.WinAnimationRunning, 0);  // the animation is told to stop
  EXPECT_EQ(ctx().GameState.ClosePending(), 1);
  EXPECT_EQ(access().Filter().Current(), InputFilter::Mode::None);
}

}  // namespace
}  // namespace tw::testing
