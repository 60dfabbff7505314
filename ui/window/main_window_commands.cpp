// The main window's menus, toolbars and command handlers.
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>

#include "core/datafiles.h"
#include "core/gamesfile.h"
#include "core/stats.h"
#include "core/util.h"
#include "engine/caption.h"
#include "engine/gameover.h"
#include "engine/newgame.h"
#include "engine/savegame.h"
#include "engine/undo.h"
#include "platform/gfx/reslib.h"
#include "platform/qt/file_names.h"
#include "platform/qt/prompts.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "table/view/animate.h"
#include "table/view/setup.h"
#include "table/view/table_view.h"
#include "ui/window/commands.h"
#include "ui/app/game_start.h"
#include "ui/dialogs/help_viewer.h"
#include "ui/window/main_window.h"
#include "ui/dialogs/open_game.h"
#include "ui/app/startup.h"

namespace tw {

namespace {

// The file name (after the last '/') has a '.' that does not begin it.
bool HasExtension(const std::string& path) {
  // Only the part after the last '/' is examined, and its last '.' must not be its first
  // character. For example, "dir/game.gam" gives the name "game.gam" with a dot at 4, so the
  // result is true. ".hidden" has its dot at 0 and "dir/" has no name, so both give false. ".."
  // has a dot at 1 but is excluded by name.
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && dot > 0 && name != "..";
}

// The ten buttons of each toolbar: hint, glyph, the menu command they run,
// and the left edges on the large and the small toolbar.
struct ButtonSpec {
  // hint is the button's tooltip and its caption when no glyph loads. glyph forms the button's
  // object name and its picture names. command is the action the button triggers and whose enabled
  // state it copies.
  const char* hint;
  const char* glyph;
  const char* command;
  int largeLeft, smallLeft;
};
// Order matters: tb_large_ and tb_small_ are filled in this order, so index i there is
// kButtons[i]. Index 6 is Autoplay, which SyncAutoPlayButtons reaches by number, and index 9 sets
// the panel widths.
constexpr ButtonSpec kButtons[] = {
    {"New", "NEW", "mnuNew", 5, 5},
    {"Open", "OPEN", "mnuOpen", 49, 28},
    {"Restart", "RESTART", "mnuRestartGame", 101, 59},
    {"Save", "SAVE", "mnuSave", 145, 82},
    {"Undo", "UNDO", "mnuUndo", 197, 113},
    {"Redo", "REDO", "mnuRedo", 241, 136},
    {"Autoplay", "AUTOPLAY", "mnuAutoPlay", 285, 159},
    {"Statistics", "STAT", "mnuGameStatistics", 337, 190},
    {"Rules", "RULES", "mnuRules", 381, 213},
    {"Exit", "EXIT", "mnuEsci", 433, 242},
};
// Each separator sits in a gap between two buttons. For example, large 96 lies between Open's
// right edge (49 + 44 = 93) and Restart at 101. Small 54 lies between 28 + 23 = 51 and 59.
constexpr int kLargeSeparators[] = {96, 192, 332, 428};
constexpr int kSmallSeparators[] = {54, 108, 185, 239};
// Small buttons have no fixed height: LayoutToolbarButtons gives them 22 when flat and 23 when
// not.
constexpr int kLargeButtonWidth = 44, kLargeButtonHeight = 42;
constexpr int kSmallButtonWidth = 23;

// Hourglass for the length of a command.
class Hourglass {
 public:
  // Turned on when made and off when destroyed, so every return path of the caller clears it.
  // Copying is deleted so that no second destructor turns it off early.
  explicit Hourglass(qt::Prompts& p) : p_(p) { p_.SetHourglass(true); }
  ~Hourglass() { p_.SetHourglass(false); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  qt::Prompts& p_;
};

// An empty or unparsable configuration value gives -1, the same as the "-1" that NoGameSelected
// writes, so callers treat both as "no game".
int CurrentGame(const GameContext& ctx) {
  int64_t game = -1;
  if (!ParseInt(Trim(ctx.Cfg(cfg::Game)), game)) return -1;
  return static_cast<int>(game);
}

}  // namespace

// ---- Building ----

QAction* MainWindow::AddCommand(QMenu* menu, const char* name, const QString& caption,
                                const QKeySequence& shortcut, int helpContext,
                                std::function<void()> run) {
  // The action is a child of the window. Its help context is stored for eventFilter's F1 handling.
  // The name becomes both its object name and its key in actions_, so a repeated name replaces the
  // earlier map entry.
  auto* a = new QAction(caption, this);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  a->setProperty("helpContext", helpContext);
  a->setObjectName(name);
  if (menu) {
    menu->addAction(a);
    // The "helpKeys" mark installs the F1 filter once per menu, however many commands the menu
    // receives.
    if (!menu->property("helpKeys").toBool()) {
      menu->setProperty("helpKeys", true);
      menu->installEventFilter(this);
    }
  } else {
    // Not in any menu (hidden there): an invisible action would lose its
    // shortcut, an action of the window keeps it.
    addAction(a);
  }
  // A null run connects nothing, leaving the caller to wire the action itself, as Autoplay does.
  if (run) connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  actions_[name] = a;
  return a;
}

// Callers must check for null, since any name not registered through AddCommand or the toolbar
// popup is unknown.
QAction* MainWindow::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::BuildMenus() {
  // An empty sequence, which AddCommand skips, so these commands get no shortcut.
  const QKeySequence none;
  auto key = [](QKeyCombination k) { return QKeySequence(k); };
  const QString program = kProductName;

  QMenu* file = menuBar()->addMenu("&File");
  act_new_ =
      AddCommand(file, "mnuNew", "&New game", key(Qt::Key_F2), 4014, [this] { NewGameCommand(); });
  AddCommand(file, "mnuOpen", "&Open a game", key(Qt::CTRL | Qt::Key_F12), 4015,
             [this] { OpenCommand(); });
  file->addSeparator();
  act_restart_ = AddCommand(file, "mnuRestartGame", "&Restart game", key(Qt::CTRL | Qt::Key_F2),
                            4001, [this] { RestartCommand(); });
  AddCommand(file, "mnuSelect", "S&elect a game number...", key(Qt::Key_F3), 4002,
             [this] { SelectDealNumberCommand(); });
  file->addSeparator();
  AddCommand(file, "mnuSave", "&Save...", key(Qt::SHIFT | Qt::CTRL | Qt::Key_F12), 4003,
             [this] { SaveCommand(); });
  file->addSeparator();
  AddCommand(file, "mnuPlayers", "&Players...", key(Qt::CTRL | Qt::Key_L), 1002,
             [this] { PlayersCommand(); });
  file->addSeparator();
  // Exit goes through close(), so it passes the same close event as closing the window frame.
  act_exit_ = AddCommand(file, "mnuEsci", "E&xit", none, 4004, [this] { close(); });

  QMenu* game = menuBar()->addMenu("&Game");
  act_undo_ = AddCommand(game, "mnuUndo", "&Undo", key(Qt::CTRL | Qt::Key_Z), 4005,
                         [this] { UndoCommand(); });
  act_redo_ = AddCommand(game, "mnuRedo", "&Redo", key(Qt::CTRL | Qt::Key_Y), 4006,
                         [this] { RedoCommand(); });
  game->addSeparator();
  // Help context 0 means F1 on this item does nothing: eventFilter acts only on contexts above
  // zero.
  AddCommand(game, "mnuPause", "P&ause", key(Qt::CTRL | Qt::Key_P), 0, [this] { PauseCommand(); })
      ->setCheckable(true);
  AddCommand(game, "mnuQuitGame", "&Quit game", key(Qt::CTRL | Qt::Key_Q), 0,
             [this] { QuitGameCommand(); });
  game->addSeparator();
  // Created with no run so that the handler connected just below is the only one.
  act_autoplay_ = AddCommand(game, "mnuAutoPlay", "Au&toplay", key(Qt::Key_F7), 4007, nullptr);
  act_autoplay_->setCheckable(true);
  // The action toggles itself before the handler runs; the handler decides.
  connect(act_autoplay_, &QAction::triggered, this, [this] {
    SyncAutoPlayButtons();
    AutoPlayCommand();
  });
  // No menu holds Demo, so it works only through Ctrl+D or a lookup of "mnuDemo".
  AddCommand(nullptr, "mnuDemo", "&Demo", key(Qt::CTRL | Qt::Key_D), 0, [this] { ToggleDemo(); })
      ->setCheckable(true);

  QMenu* stats = menuBar()->addMenu("&Statistics");
  // The argument picks the dialog: 0 game, 1 players, 2 all games, 3 log.
  AddCommand(stats, "mnuGameStatistics", "&Game statistics...", key(Qt::Key_F4), 0,
             [this] { StatisticsCommand(0); });
  stats->addSeparator();
  AddCommand(stats, "mnuPlayersStatistics", "&Players statistics...", none, 0,
             [this] { StatisticsCommand(1); });
  AddCommand(stats, "mnuAllGamesStatistics", "&All games statistics...", none, 0,
             [this] { StatisticsCommand(2); });
  AddCommand(stats, "mnuLogStatistics", "&Log statistics...", none, 0,
             [this] { StatisticsCommand(3); });
  stats->addSeparator();
  AddCommand(stats, "mnuHiScores", "&Hi-Scores...", key(Qt::Key_F9), 4009,
             [this] { HiScoresCommand(); });
  // The web submenu's publishing entry runs the same OverallScoreCommand.
  AddCommand(stats, "mnuOverallScore", "Overall score...", none, 4022,
             [this] { OverallScoreCommand(); });

  QMenu* tools = menuBar()->addMenu("&Tools");
  AddCommand(tools, "mnuCustomize", "C&ustomize...", key(Qt::CTRL | Qt::Key_U), 1019,
             [this] { CustomizeCommand(); });
  AddCommand(tools, "Generali1", "&Options...", key(Qt::CTRL | Qt::Key_O), 1004,
             [this] { OptionsCommand(); });
  tools->addSeparator();
  AddCommand(tools, "mnuCustomizeRules", "Customize &rules...", key(Qt::CTRL | Qt::Key_R), 1023,
             [this] { CustomizeRulesCommand(); });
  tools->addSeparator();
  AddCommand(tools, "mnuFavoriteGames", "&Favorite games...", key(Qt::CTRL | Qt::Key_F), 1011,
             [this] { FavoriteGamesCommand(); });
  tools->addSeparator();
  AddCommand(tools, "mnuCardCounter", "&Card counter...", key(Qt::Key_F8), 1022,
             [this] { CardCounterCommand(); })
      ->setCheckable(true);

  QMenu* help = menuBar()->addMenu("&?");
  AddCommand(help, "mnuRules", "&Rules", key(Qt::Key_F1), 4013, [this] { RulesCommand(); });
  AddCommand(help, "Sommario1", "&Contents", none, 4012, [this] { ContentsCommand(); });
  AddCommand(help, "mnuTips", "&Tip of the Day...", none, 4018, [this] { TipsCommand(); });
  help->addSeparator();
  QMenu* web = help->addMenu(program + " on the &Web...");
  // The submenu gets an object name but no entry in actions_, so Action() does not find it.
  web->menuAction()->setObjectName("mnuTarnwellontheWeb");
  AddCommand(web, "mnuWeb", program + " &Update...", none, 4021, [this] { WebUpdateCommand(); });
  web->addSeparator();
  AddCommand(web, "mnuNews", "&Newsletter...", none, 4017, [this] { NewsCommand(); });
  web->addSeparator();
  AddCommand(web, "mnuPublishOvrScore", "Publishing your Overall Score on the Internet...", none, 0,
             [this] { OverallScoreCommand(); });
  AddCommand(web, "mnuSeeChampions", "Check \"" + program + " Champions\" out on the Web...", none,
             0, [this] { ChampionsCommand(); });
  help->addSeparator();
  AddCommand(help, "Informazionisu1", "A&bout...", none, 4011, [this] { AboutCommand(); });
}

void MainWindow::BuildToolbars() {
  // pnl_tb_, act_show_time_ and act_show_score_ must already exist. Both panels are children of
  // pnl_tb_, and the popup entries are inserted before act_show_time_.
  pnl_tb_large_ = new QFrame(pnl_tb_);
  pnl_tb_small_ = new QFrame(pnl_tb_);
  pnl_tb_large_->setObjectName("pnlTB");
  pnl_tb_small_->setObjectName("pnlTB1");
  // Widths from the last button: large 433 + 44 + 5 = 482, small 242 + 23 + 5 = 270.
  const int largeWidth = kButtons[9].largeLeft + kLargeButtonWidth + 5;
  const int smallWidth = kButtons[9].smallLeft + kSmallButtonWidth + 5;
  pnl_tb_large_->resize(largeWidth, 46);
  pnl_tb_small_->resize(smallWidth, 24);
  for (const ButtonSpec& b : kButtons) {
    for (bool large : {true, false}) {
      auto* button = new QToolButton(large ? pnl_tb_large_ : pnl_tb_small_);
      button->setObjectName(QString(large ? "tb" : "tb1_") + b.glyph);
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      button->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
      button->setFocusPolicy(Qt::NoFocus);
      button->setProperty("hint", QString(b.hint));
      const std::string command = b.command;
      // Only the Autoplay buttons are checkable; their marks always come from SyncAutoPlayButtons.
      if (command == "mnuAutoPlay") button->setCheckable(true);
      // The button repaints at once so its pressed look clears before a long command. A disabled
      // action is never run through the button. The final sync undoes the check a checkable button
      // toggled on its own.
      connect(button, &QToolButton::clicked, this, [this, button, command] {
        button->repaint();
        if (QAction* a = Action(command); a && a->isEnabled()) a->trigger();
        SyncAutoPlayButtons();
      });
      (large ? tb_large_ : tb_small_).push_back(button);
    }
  }
  // Four separators per size, eight in all in tb_separators_. Each one's left edge is kept in a
  // "left" property for LayoutToolbarButtons to place.
  for (bool large : {true, false}) {
    for (int left :
         large ? std::vector<int>(std::begin(kLargeSeparators), std::end(kLargeSeparators))
               : std::vector<int>(std::begin(kSmallSeparators), std::end(kSmallSeparators))) {
      auto* sep = new QFrame(large ? pnl_tb_large_ : pnl_tb_small_);
      sep->setFrameShape(QFrame::VLine);
      sep->setFrameShadow(QFrame::Sunken);
      sep->setProperty("left", left);
      tb_separators_.push_back(sep);
    }
  }

  // The toolbar's popup, before its panel entries.
  auto popup = [this](const char* name, const QString& caption, std::function<void()> run) {
    auto* a = new QAction(caption, pnl_tb_);
    a->setObjectName(name);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_[name] = a;
    return a;
  };
  act_large_icons_ = popup("popLargeIcons", "Large icons", [this] { SetToolbarLarge(true, true); });
  act_small_icons_ =
      popup("popSmallIcons", "Small icons", [this] { SetToolbarLarge(false, true); });
  act_flat_ = popup("popFlat", "Flat button", [this] { SetToolbarFlat(true, true); });
  act_no_flat_ = popup("popNoFlat", "No flat button", [this] { SetToolbarFlat(false, true); });
  auto* sep = new QAction(pnl_tb_);
  sep->setSeparator(true);
  // These go before act_show_time_ in pnl_tb_'s action list. If act_show_time_ is not among its
  // actions, Qt appends them at the end instead.
  pnl_tb_->insertActions(act_show_time_,
                         {act_large_icons_, act_small_icons_, act_flat_, act_no_flat_, sep});
  actions_["popShowTime"] = act_show_time_;
  actions_["popShowScore"] = act_show_score_;
  // Qt hands context-menu handling of these panels to their parent, so a right click on the
  // buttons reaches pnl_tb_.
  pnl_tb_large_->setContextMenuPolicy(Qt::NoContextMenu);
  pnl_tb_small_->setContextMenuPolicy(Qt::NoContextMenu);
  // The start-up settings choose the size and style; until then small and flat.
  pnl_tb_large_->hide();
  {
    // The marks are set with the actions' signals blocked. Only the triggered handlers write the
    // preferences, so nothing is saved here.
    QSignalBlocker a(act_small_icons_), b(act_flat_);
    act_small_icons_->setChecked(true);
    act_flat_->setChecked(true);
  }
  // Both sets start flat to match the Flat mark, because LayoutToolbarButtons reads the style from
  // the first small button.
  for (QToolButton* b : tb_small_) b->setAutoRaise(true);
  for (QToolButton* b : tb_large_) b->setAutoRaise(true);
  LayoutToolbarButtons();
}

// Must run after BuildToolbars, which fills the button lists, and after BuildMenus for the menu
// icons. For New it reads "TBL_NEW", "TBL_NEW_DIS", "TB_NEW" and "TB_NEW_DIS". A missing picture
// leaves its state out of the icon; with both missing, the button shows its hint text.
void MainWindow::LoadToolbarGlyphs(const gfx::ResourceLibrary& library) {
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    for (bool large : {true, false}) {
      const std::string name = std::string(large ? "TBL_" : "TB_") + kButtons[i].glyph;
      QIcon icon;
      const QImage normal = library.LoadBitmap(name).Image();
      const QImage disabled = library.LoadBitmap(name + "_DIS").Image();
      if (!normal.isNull()) icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
      if (!disabled.isNull()) icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
      QToolButton* b = (large ? tb_large_ : tb_small_)[i];
      b->setIcon(icon);
      if (icon.isNull()) b->setText(b->property("hint").toString());
      // The menu shows the small glyphs too; a switch keeps its check mark.
      if (!large && !icon.isNull()) {
        QAction* a = Action(kButtons[i].command);
        if (a && !a->isCheckable()) a->setIcon(icon);
      }
    }
  }
}

// ---- Toolbars ----

void MainWindow::SetToolbarLarge(bool large, bool save) {
  // save is false when the start-up settings apply the stored choice. The time and score panels
  // follow the bar: 24 pixels high beside the large one, 20 beside the small one. The table is
  // then laid out again below the bar.
  toolbar_large_ = large;
  pnl_tb_large_->setVisible(large);
  pnl_tb_small_->setVisible(!large);
  {
    QSignalBlocker a(act_large_icons_), b(act_small_icons_);
    act_large_icons_->setChecked(large);
    act_small_icons_->setChecked(!large);
  }
  const int panelHeight = large ? 24 : 20;
  pnl_tempo_->resize(pnl_tempo_->width(), panelHeight);
  pnl_score_->resize(pnl_score_->width(), panelHeight);
  LayoutToolbarButtons();
  LayoutStatusPanels();
  MainWindowResized();
  if (save) {
    sys::IniFile(CfgFilePath(ctx_)).WriteString("Preference", "ToolBar_Large", large ? "Y" : "N");
  }
}

void MainWindow::SetToolbarFlat(bool flat, bool save) {
  // Tooltips are refreshed here from the setting: any value but "Y" clears them.
  const bool tips = ctx_.CfgIs(cfg::Show_ToolTips, "Y");
  for (auto* list : {&tb_large_, &tb_small_}) {
    for (QToolButton* b : *list) {
      b->setAutoRaise(flat);
      b->setToolTip(tips ? b->property("hint").toString() : QString());
    }
  }
  {
    QSignalBlocker a(act_flat_), b(act_no_flat_);
    act_flat_->setChecked(flat);
    act_no_flat_->setChecked(!flat);
  }
  // The height is taken before layout because LayoutToolbarButtons changes it. For example, small
  // flat is 24 and non-flat 25, while large flat is 46 and non-flat 45.
  const int height = pnl_tb_->height();
  LayoutToolbarButtons();
  LayoutStatusPanels();
  // The table starts below the bar.
  if (pnl_tb_->height() != height) MainWindowResized();
  if (save) {
    sys::IniFile(CfgFilePath(ctx_)).WriteString("Preference", "ToolBar_Flat", flat ? "Y" : "N");
  }
}

void MainWindow::LayoutToolbarButtons() {
  // The style is read from the first small button's autoRaise, so SetToolbarFlat must set
  // autoRaise before calling this.
  const bool flat = tb_small_[0]->autoRaise();
  pnl_tb_small_->resize(pnl_tb_small_->width(), flat ? 24 : 25);
  pnl_tb_large_->resize(pnl_tb_large_->width(), flat ? 46 : 45);
  const int smallHeight = flat ? 22 : 23;
  // The top is 1 only while the small panel shows and the large one is hidden, and 2 otherwise.
  // isHidden gives the same answer before the window is first shown.
  const int top = (!pnl_tb_small_->isHidden() && pnl_tb_large_->isHidden()) ? 1 : 2;
  // The outer bar takes the chosen panel's height, for example 46 for large flat.
  pnl_tb_->resize(pnl_tb_->width(), (toolbar_large_ ? pnl_tb_large_ : pnl_tb_small_)->height());
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    tb_large_[i]->setGeometry(kButtons[i].largeLeft, top, kLargeButtonWidth, kLargeButtonHeight);
    tb_small_[i]->setGeometry(kButtons[i].smallLeft, top, kSmallButtonWidth, smallHeight);
  }
  // A separator's parent tells its size, and separators show only in the flat style.
  for (QFrame* sep : tb_separators_) {
    const bool large = sep->parentWidget() == pnl_tb_large_;
    sep->setGeometry(sep->property("left").toInt(), top, 4,
                     large ? kLargeButtonHeight : smallHeight);
    sep->setVisible(flat);
  }
}

// ---- Enabled states ----

void MainWindow::EnableGameControls(bool enabled) {
  game_controls_ = enabled;
  UpdateCommandStates();
}

void MainWindow::UpdateCommandStates() {
  // Until both the menus and the toolbars exist, there is nothing to update, so early calls do
  // nothing.
  if (actions_.empty() || tb_large_.empty()) return;
  const bool game = game_controls_;
  // The game-over routine switches the deal menus off before the deal ends.
  const bool playing = game && deal_menus_ && ctx_.TfrmMain.GameInProgress != 0;
  const bool demo = ctx_.DemoMode != 0;
  auto set = [this](const char* name, bool on) {
    if (QAction* a = Action(name)) a->setEnabled(on);
  };
  set("mnuNew", game);
  set("mnuRestartGame", game && !demo && TableHoldsCards(ctx_));
  set("mnuSelect", game && !demo);
  set("mnuSave", playing && !demo);
  set("mnuUndo", playing && !demo && undo_enabled_);
  set("mnuRedo", playing && !demo && undo_enabled_);
  set("mnuQuitGame", playing && !demo);
  set("mnuPause", playing && !demo);
  set("mnuAutoPlay", game && autoplay_allowed_ && !demo);
  set("mnuRules", game);
  set("mnuCustomizeRules", game && !demo);
  set("mnuDemo", game);
  // The switch the engine reads: checked and enabled.
  ctx_.TfrmMain.AutoPlayOn = act_autoplay_->isChecked() && act_autoplay_->isEnabled() ? 1 : 0;
  // Each toolbar button copies its action's enabled state; a command with no action leaves its
  // buttons disabled.
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const QAction* a = Action(kButtons[i].command);
    const bool on = a && a->isEnabled();
    tb_large_[i]->setEnabled(on);
    tb_small_[i]->setEnabled(on);
  }
  SyncAutoPlayButtons();
}

void MainWindow::SyncAutoPlayButtons() {
  // autoplay_checked_ is the only source of the mark. The action and both Autoplay buttons are set
  // from it with signals blocked, so setting them runs no handler again.
  const bool on = autoplay_checked_;
  {
    QSignalBlocker block(act_autoplay_);
    act_autoplay_->setChecked(on);
  }
  for (auto* list : {&tb_large_, &tb_small_}) {
    QToolButton* b = (*list)[6];
    QSignalBlocker block(b);
    b->setChecked(on);
  }
}

// ---- Commands ----

void MainWindow::AutoPlayCommand() {
  // The sync comes before UpdateCommandStates because that method derives AutoPlayOn from the
  // action's check mark. Without the sync, the engine would receive the old state.
  if (!InputAllowed() || !act_autoplay_->isEnabled()) return;
  HandlerScope scope(*this);
  autoplay_checked_ = !autoplay_checked_;
  SyncAutoPlayButtons();
  UpdateCommandStates();
  // Autoplay of a deal that has ended would move cards of a dead table.
  if (autoplay_checked_ && ctx_.TfrmMain.GameInProgress) RunAutoPlayAfterMove(ctx_);
}

// Setup records the game set up (-1 on failure) and turns the game commands on at its first
// success. StartPlay passes the restart and demo flags from how and fixes the remaining NewGame
// arguments.
tw::PlayStartHooks MainWindow::StartHooks() {
  tw::PlayStartHooks hooks;
  hooks.Setup = [this](GameContext& ctx) {
    const bool ok = SetupGame(ctx, play_);
    setup_game_ = ok ? CurrentGame(ctx) : -1;
    if (ok && !game_controls_) EnableGameControls(true);
    return ok;
  };
  hooks.StartPlay = [this](GameContext& ctx, PlayStart how) {
    NewGame(ctx, play_, false, how == PlayStart::Restarted, 1, how == PlayStart::Demo);
  };
  return hooks;
}

void MainWindow::RestartCommand() {
  if (!InputAllowed() || !act_restart_->isEnabled()) return;
  HandlerScope scope(*this);
  // Nothing dealt yet: nothing to restart (the engine refuses too).
  if (setup_game_ < 0) return;
  RestartGame(ctx_, StartHooks());
}

std::string MainWindow::AskFileName(bool save) {
  if (ask_file_name_) return ask_file_name_(save);
  // The folder and the chosen file go as the file system spells them, so
  // that a name with any letter in it is found again.
  const QString folder = qt::FromFileName(SavedGamesFolder(ctx_));
  const QString filter = "Game (*.gam *.GAM)";
  // The save dialog does not confirm overwrites itself: SaveCommand asks after adding the
  // extension. For example, "mygame" is checked as "mygame.GAM".
  const QString name =
      save ? QFileDialog::getSaveFileName(this, kSaveGameTitle, folder, filter, nullptr,
                                          QFileDialog::DontConfirmOverwrite)
           : QFileDialog::getOpenFileName(this, kOpenGameTitle, folder, filter);
  return qt::ToFileName(name);
}

void MainWindow::SaveCommand() {
  // Saving needs a deal in progress.
  if (!InputAllowed() || !ctx_.TfrmMain.GameInProgress) return;
  // No to the overwrite question asks for another name; Cancel gives up.
  std::string path;
  // Yes writes the file, No asks for another name, and Cancel or an empty name returns without
  // writing.
  for (;;) {
    path = AskFileName(true);
    if (path.empty()) return;
    if (!HasExtension(path)) path += ".GAM";
    // Only a file known to be there is offered for replacing; a folder that
    // cannot be looked into leaves it to the write, which tells its failure.
    if (!sys::FileExists(path)) break;
    const qt::Prompts::Reply reply = prompts_.AskYesNoCancel(ReplaceFileQuestion(path));
    if (reply == qt::Prompts::Reply::Cancel) return;
    if (reply == qt::Prompts::Reply::Yes) break;
  }
  // The scope covers only the write, so the file questions above run while HandlerRunning is
  // false.
  HandlerScope scope(*this);
  std::string error;
  SaveGame(ctx_, path, error);  // a failure is shown by the engine
}

void MainWindow::OpenGameFile() {
  if (HandlerRunning()) return;
  const std::string path = AskFileName(false);
  if (path.empty()) return;
  // The demo ends only after a file was chosen, so cancelling the dialog leaves the demo running.
  if (ctx_.DemoMode) ToggleDemo();
  HandlerScope scope(*this);
  std::string error;
  // Loading goes through StartHooks, so a saved game's setup updates setup_game_ and the game
  // commands like a deal does.
  OpenSavedGame(ctx_, path, error, StartHooks());
}

void MainWindow::OpenCommand() {
  if (!InputAllowed()) return;
  RunOpenGame();
}

void MainWindow::QuitGameCommand() {
  if (!InputAllowed() || !ctx_.TfrmMain.GameInProgress) return;
  // A return of 0 means the player kept the deal, and nothing changes.
  if (ConfirmQuitGame(ctx_, "") == 0) return;
  QuitGameAndOpen();
}

void MainWindow::ShowBareTable() {
  view_.KeepIdleTable(false);
  view_.PaintBackgroundFromSettings(view_.TableBmp());
  view_.RefreshScreen();
}

void MainWindow::QuitGameAndOpen() {
  {
    HandlerScope scope(*this);
    GameOver(ctx_);
    ShowBareTable();
  }
  RunOpenGame();
}

// Writing "-1" makes CurrentGame report no game. Setting setup_game_ to -1 makes the next
// SetUpAndDeal set a game up anew.
void MainWindow::NoGameSelected() {
  HandlerScope scope(*this);
  GameOver(ctx_);
  ctx_.SetCfg(cfg::Game, "-1");
  ctx_.SetCfg(cfg::Game_name, "");
  UpdateMainCaption();
  setup_game_ = -1;
  EnableGameControls(false);
  ShowBareTable();
}

bool MainWindow::SelectGameAndPlayer(const GameSwitch& to) {
  // The hourglass covers the quit question as well as the deal.
  Hourglass hourglass(prompts_);
  const bool gameChanged = CurrentGame(ctx_) != to.Game;
  const bool playerChanged = ctx_.Cfg(cfg::UserDefault) != to.Player;
  // The same game and player during a deal give false without asking. With no deal running, the
  // same game is simply dealt again.
  if (!gameChanged && !playerChanged && ctx_.TfrmMain.GameInProgress) return false;
  if (!to.QuitAgreed && ConfirmQuitGame(ctx_, "") == 0) return false;
  HandlerScope scope(*this);
  GameOver(ctx_);
  EndDemoForDeal();
  // Counters reset only on a real change, not when the same player redeals the same game.
  if (gameChanged || playerChanged) ResetSessionCounters(ctx_);
  if (playerChanged) {
    ctx_.SetCfg(cfg::UserDefault, to.Player);
    sys::IniFile(CfgFilePath(ctx_)).WriteString("Preference", "UserDefault", to.Player);
    UpdateMainCaption();
  }
  // The state is cleared when the game changes, or whenever it equals 2; any other value is kept
  // for the same game.
  if (gameChanged || ctx_.GameState.SmallScreenState() == 2) ctx_.GameState.SmallScreenState() = 0;
  ctx_.SetCfg(cfg::Game, IntToStrPad(to.Game, 4));
  ctx_.SetCfg(cfg::Game_name, to.Name);
  // setUp is gameChanged. A new player on the same game reuses its setup unless setup_game_ names
  // another game. True is returned once the switch was made, whatever the deal gave.
  SetUpAndDeal(to.Game, gameChanged, "");
  // Only a switch made is remembered: a refused one leaves the old game.
  if (to.RememberIn) WriteGamePreference(ctx_, to.Game, to.Name, *to.RememberIn);
  return true;
}

bool MainWindow::SetUpAndDeal(int game, bool setUp, const std::string& deal) {
  // Before the deal: its autoplay reads the switch these commands carry.
  if (!game_controls_) EnableGameControls(true);
  // A game not yet set up (the first deal of the run) needs its setup too.
  if (setUp || setup_game_ != game) {
    if (!SetupGame(ctx_, play_)) {
      setup_game_ = -1;
      EnableGameControls(false);
      return false;
    }
    setup_game_ = game;
  }
  // An empty deal asks for a new random deal number.
  return StartDeal(ctx_, play_, deal, true);
}

bool MainWindow::RunOpenGame() {
  // Without a dialog or factory, or while a handler runs, nothing is shown and the result is
  // false.
  if (!HasOpenGame() || HandlerRunning()) return false;
  OpenGameDialog& dialog = *OpenGameWindow();
  bool started = false;
  // The loop repeats only after an attempt to open a saved game that left no deal running.
  for (bool again = true; again;) {
    again = false;
    const OpenGameChoice choice = dialog.Choose();
    switch (choice.Action) {
      case OpenGameAction::StartGame:
        // The dialog leaves the screen before the deal is drawn.
        QApplication::processEvents();
        // The folder the dialog reports is where the game is remembered for the next run.
        started = SelectGameAndPlayer({.Game = choice.Game,
                                       .Name = choice.Name,
                                       .Player = choice.Player,
                                       .RememberIn = choice.Folder});
        break;
      case OpenGameAction::OpenSavedGame:
        OpenGameFile();
        // Without a deal now running the chooser comes back.
        again = !ctx_.TfrmMain.GameInProgress;
        break;
      case OpenGameAction::None:
        // Left before any game was chosen: nothing to play.
        if (CurrentGame(ctx_) < 0) EnableGameControls(false);
        break;
    }
  }
  // Left without a deal while no game was ever set up: nothing to play.
  if (!started && setup_game_ < 0 && !ctx_.TfrmMain.GameInProgress) EnableGameControls(false);
  // Command states are refreshed on every path out of the dialog.
  UpdateCommandStates();
  return started;
}

void MainWindow::RulesCommand() {
  // Rules are refused while a handler runs and when no help service was given.
  if (!help_ || HandlerRunning()) return;
  ShowGameRules(ctx_, *help_, -1, "", this);
}

void MainWindow::ContentsCommand() {
  if (help_) help_->ShowContents();
}

bool MainWindow::OpenUrl(const std::string& url) {
  if (open_url_) return open_url_(url);
  // The address is converted with FromLatin; the result is whether the desktop could open it.
  return QDesktopServices::openUrl(QUrl(qt::FromLatin(url)));
}

bool MainWindow::OpenWebOrMail(const std::string& kind, const std::string& address) {
  // An empty target means the kind was refused, which shows the link error instead of opening
  // anything.
  const std::string target = WebOrMailTarget(kind, address);
  if (target.empty()) {
    prompts_.ShowMessage(kLinkError);
    return false;
  }
  return OpenUrl(target);
}

void MainWindow::WebUpdateCommand() {
  // Nothing opens unless the player confirms.
  if (prompts_.AskOkCancel(kDownloadQuestion)) OpenWebOrMail("HTTP", kDownloadPage);
}

void MainWindow::ChampionsCommand() {
  if (prompts_.AskOkCancel(ChampionsQuestion(kChampionsPage))) {
    OpenWebOrMail("HTTP", kChampionsPage);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // AddCommand installs this filter on menus. Only F1 in a menu whose highlighted item has a
  // positive help context, with a help service present, is consumed; everything else reaches the
  // base class.
  auto* menu = qobject_cast<QMenu*>(watched);
  if (menu && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    const QAction* item = menu->activeAction();
    const int context = item ? item->property("helpContext").toInt() : 0;
    if (context > 0 && help_) {
      // The menus close first, as after a command.
      for (QWidget* w = menu; auto* m = qobject_cast<QMenu*>(w); w = m->parentWidget()) m->hide();
      // This clears the menu bar's highlight so no title stays selected while the help shows.
      menuBar()->setActiveAction(nullptr);
      help_->ShowTopic("proc", context);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::SetDialogs(std::function<OpenGameDialog*()> openGame, HelpService* help) {
  // Only the factory is stored; the dialog is made on first use by OpenGameWindow.
  make_open_game_ = std::move(openGame);
  help_ = help;
}

OpenGameDialog* MainWindow::OpenGameWindow() {
  // The dialog is made once and the same pointer is returned afterwards. It stays null when there
  // is no factory or the factory returns null.
  if (!open_game_ && make_open_game_) open_game_ = make_open_game_();
  return open_game_;
}

}  // namespace tw
