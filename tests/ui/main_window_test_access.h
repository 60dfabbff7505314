// What the window tests reach of the main window beyond what a player
// touches (its menus and toolbar, keys, the mouse on the table, the dialogs)
// and what the program itself calls: the steps a test drives itself rather
// than waits for (the first activation, the clock's tick, a resize), dealing
// a given game or deal number at once, the parts of the window a player
// only sees the effect of, and the stand-ins for the window system's file
// dialogs, the opening of web addresses and the screen's frames.
#pragma once

#include <functional>
#include <string>

#include "ui/dialogs/game_won.h"
#include "ui/window/input_filter.h"
#include "ui/window/main_window.h"

namespace tw::testing {

class MainWindowTestAccess {
 public:
  explicit MainWindowTestAccess(MainWindow& window) : w_(window) {}

  // Start-up: what the show event queues.
  void RunFirstActivation() { w_.RunFirstActivation(); }
  bool FirstActivationDone() const { return w_.FirstActivationDone(); }

  // Deals at once: the game (its catalogue number) with a deal number ("" a
  // new one); another deal of the game set up.
  bool PlayGame(int game, const std::string& deal) { return w_.PlayGame(game, deal); }
  bool NewDeal(const std::string& deal) { return w_.NewDeal(deal); }
  // The switch every started game goes through.
  bool SelectGameAndPlayer(const MainWindow::GameSwitch& to) { return w_.SelectGameAndPlayer(to); }
  // The open-game dialog with its choice carried out; true when a game was
  // started.
  bool RunOpenGame() { return w_.RunOpenGame(); }
  // "Open a saved game" (its file asked of SetFileNameAsker's stand-in).
  void OpenGameFile() { w_.OpenGameFile(); }
  void EnableGameControls(bool enabled) { w_.EnableGameControls(enabled); }
  void SetToolbarLarge(bool large, bool save) { w_.SetToolbarLarge(large, save); }
  bool OpenWebOrMail(const std::string& kind, const std::string& address) {
    return w_.OpenWebOrMail(kind, address);
  }

  // The clock's tick and the resize handler.
  void Timer1Timer() { w_.Timer1Timer(); }
  void MainWindowResized() { w_.MainWindowResized(); }
  void UpdateTableScroll() { w_.UpdateTableScroll(); }

  // The table as the window's own routines read it.
  int GetPileTopCard(const std::string& pileName) const { return w_.GetPileTopCard(pileName); }
  bool FindTableauPileByTopCard(int card, int& index) const {
    return w_.FindTableauPileByTopCard(card, index);
  }
  bool StopWonAnimation() { return w_.StopWonAnimation(); }
  InputFilter& Filter() { return *w_.filter_; }
  const PauseScreen& PauseView() const { return *w_.pause_screen_; }
  // Made on first use, as the end of a won deal makes it.
  GameWonDialog* GameWonForm() { return w_.GameWonForm(); }
  // The demonstration's position shown (0: dealt).
  int DemoPosition() const { return w_.demo_position_; }

  // Stand-ins: the file dialogs of Save and Open (the chosen path, "" when
  // cancelled), the opening of a web or mail address, and a look at the
  // screen after every part of the table shown at once.
  void SetFileNameAsker(std::function<std::string(bool save)> ask) {
    w_.ask_file_name_ = std::move(ask);
  }
  void SetUrlOpener(std::function<bool(const std::string& url)> open) {
    w_.open_url_ = std::move(open);
  }
  void SetOnFrameShown(std::function<void()> f) { w_.on_frame_shown_ = std::move(f); }

 private:
  MainWindow& w_;
};

}  // namespace tw::testing
