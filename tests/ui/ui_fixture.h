// The real program on the offscreen platform: a program directory made of
// links to the built one (so DATA is written in a fresh folder), chosen
// preferences, scripted message boxes, a clock that ends every wait at once,
// and mouse helpers that send what a user's mouse sends to the window.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/gamesfile.h"
#include "core/state.h"
#include "platform/qt/prompts.h"
#include "platform/sys/files.h"
#include "platform/sys/services.h"
#include "table/geometry.h"
#include "tests/support/clocks.h"
#include "tests/support/games.h"
#include "tests/support/program_dir.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window_test_access.h"
#include "ui/window/main_window.h"
#include "ui/app/program.h"

namespace tw::testing {

// Preferences of the window tests: no animations, no autoplay, no shadow
// wait, the default table look, no current game (each test deals its own),
// no hi-score table after a deal (its dialog would wait for an answer).
inline std::vector<std::string> QuietPreferences(std::vector<std::string> extra = {}) {
  // The first of two equal keys wins: the test's own lines come first.
  std::vector<std::string> lines = {"[Preference]"};
  lines.insert(lines.end(), extra.begin(), extra.end());
  for (const char* line : {"Game=-1", "UserDefault=Tester", "Cards_Animate=N", "Deal_Animation=N",
                           "Redeal_Animation=N", "Winning_Animation=N", "Speed_Move_Card=0",
                           "AutoPlay=N", "Background_def=Y", "Sounds_Enabled=Y",
                           "ConfirmEnterHiScores=N"}) {
    lines.push_back(line);
  }
  lines.push_back("[Users]");
  lines.push_back("User001=Tester");
  return lines;
}

// Runs act and hands every modal dialog it brings up (one opened from another
// included) to seen once the dialog is on the screen, then closes it.
// Returns how many were seen.
inline int EachModalDialog(const std::function<void()>& act,
                           const std::function<void(QDialog&)>& seen) {
  int count = 0;
  QWidget* last = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d == nullptr || d == last || !d->isVisible()) return;
    last = d;
    ++count;
    seen(*d);
    d->reject();
  });
  poll.start(5);
  act();
  QApplication::processEvents();
  poll.stop();
  return count;
}

// Runs act once the modal dialog is on the screen (from inside its exec).
inline void WhenShown(QWidget* dialog, std::function<void()> act) {
  auto* timer = new QTimer(dialog);
  QObject::connect(timer, &QTimer::timeout, dialog, [timer, dialog, act = std::move(act)] {
    if (!dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act();
  });
  timer->start(0);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramDir::DistBuilt()) GTEST_SKIP() << "program directory not built";
    dir_ = std::make_unique<ProgramDir>(
        FolderPrefix() + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    dir_->LinkDist();
    dir_->WriteCfg(QuietPreferences(ExtraPreferences()));
    program = std::make_unique<Program>(dir_->Path(), TestOptions());
    int exitCode = -1;
    ASSERT_TRUE(program->Start(exitCode));
    program->Show();
    access().RunFirstActivation();
    QApplication::processEvents();
  }

  void TearDown() override {
    if (program) program->Window().hide();
    program.reset();
    dir_.reset();
  }

  // Quiet, without splash, with the scripted prompts and the stepping clock.
  ProgramOptions TestOptions() {
    ProgramOptions options;
    options.Muted = true;
    options.Splash = false;
    options.Prompts = &prompts;
    options.Clock = &clock;
    options.FixedWidth = WindowSize().width();
    options.FixedHeight = WindowSize().height();
    options.FirstDealDirect = FirstDealDirect();
    return options;
  }

  virtual std::vector<std::string> ExtraPreferences() { return {}; }
  // Put in front of the program folder's name (a non-ASCII letter, say).
  virtual std::string FolderPrefix() { return ""; }
  virtual QSize WindowSize() { return QSize(1000, 740); }
  // The first activation deals without the open-game dialog.
  virtual bool FirstDealDirect() { return true; }

  GameContext& ctx() { return program->Context(); }
  MainWindow& window() { return program->Window(); }
  QWindow* handle() { return window().windowHandle(); }
  // What a player does not reach of the window (the first activation, a
  // deal of a given number at once, the clock's tick ...).
  MainWindowTestAccess access() { return MainWindowTestAccess(window()); }
  // The window as the engine sees it.
  WindowPort& port() { return window(); }
  // The table's surface, which the mouse helpers click on.
  TableSurface* surface() { return window().findChild<TableSurface*>(); }

  // What the window shows, found by its parts' names.
  QString ClockText() { return window().findChild<QLabel*>("lblTempo")->text(); }
  QString ScoreText() { return window().findChild<QLabel*>("lblScore")->text(); }
  QFrame* LargeToolbar() { return window().findChild<QFrame*>("pnlTB"); }
  QFrame* SmallToolbar() { return window().findChild<QFrame*>("pnlTB1"); }
  // The toolbars' buttons in order (New .. Exit).
  std::vector<QToolButton*> LargeButtons() { return ToolButtons("tb"); }
  std::vector<QToolButton*> SmallButtons() { return ToolButtons("tb1_"); }
  std::vector<QToolButton*> ToolButtons(const QString& prefix) {
    std::vector<QToolButton*> buttons;
    for (const char* glyph :
         {"NEW", "OPEN", "RESTART", "SAVE", "UNDO", "REDO", "AUTOPLAY", "STAT", "RULES", "EXIT"}) {
      buttons.push_back(window().findChild<QToolButton*>(prefix + glyph));
    }
    return buttons;
  }
  // The toolbar's size and style as its popup menu shows them checked.
  bool ToolbarLarge() { return window().Action("popLargeIcons")->isChecked(); }
  bool ToolbarFlat() { return window().Action("popFlat")->isChecked(); }
  bool TableScrollVisible() { return !window().findChild<QScrollBar*>("scrBarMain")->isHidden(); }
  // The demo bar's controls by name ("btnDemoFirst", "scbDemoMove", ...).
  QWidget* DemoControl(const char* name) { return window().findChild<QWidget*>(name); }
  QString DemoCounterText() { return window().findChild<QLabel*>("pnlDemoCount")->text(); }

  void Deal(int game, const char* deal) { ASSERT_TRUE(access().PlayGame(game, deal)); }

  // Table point to the top-level window's coordinates.
  QPoint At(QPoint table) { return surface()->mapTo(&window(), table); }

  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(handle(), b, Qt::NoModifier, At(p));
  }
  void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(handle(), b, Qt::NoModifier, At(p));
  }
  void Click(QPoint p) {
    Press(p);
    Release(p);
  }
  void MoveTo(QPoint p) { QTest::mouseMove(handle(), At(p)); }
  // Press at from, move there in steps, release.
  void Drag(QPoint from, QPoint to) {
    Press(from);
    for (int k = 1; k <= 5; ++k) {
      MoveTo(
          QPoint(from.x() + (to.x() - from.x()) * k / 5, from.y() + (to.y() - from.y()) * k / 5));
    }
    Release(to);
  }
  void DoubleClick(QPoint p) {
    QTest::mouseDClick(handle(), Qt::LeftButton, Qt::NoModifier, At(p));
  }

  // Top-left corner of a card of the waste, a reserve or a tableau pile.
  QPoint CardPlace(int card) {
    auto find = [&](const StringList& piles, const char* prefix, int count) -> std::string {
      for (int i = 0; i < count && i < static_cast<int>(piles.size()); ++i) {
        const std::string& pile = piles[static_cast<size_t>(i)];
        for (int k = 0; k < PileCardCount(pile); ++k) {
          if (PileCardAt(pile, k) == card) {
            place_k_ = PileCardCount(pile) - 1 - k;
            return prefix + std::to_string(i + 1);
          }
        }
      }
      return "";
    };
    const GameRulesRecord& rules = ctx().GameRules;
    std::string name = find(ctx().FilaPiles, "Fila", rules.TableauCount());
    if (name.empty()) name = find(ctx().AppoggPiles, "Appogg", rules.ReserveCount());
    if (name.empty()) name = find(ctx().DestPiles, "Dest", rules.FoundationCount());
    if (name.empty() && TopCard(ctx().MazzoPiles[1]) == card) {
      return QPoint(ctx().GetStockX(1), ctx().GetStockY(1));
    }
    EXPECT_FALSE(name.empty()) << "card " << card << " is on no pile";
    int index = 0;
    ParsePileName(name, index);
    return QPoint(CardLeftX(ctx(), name, index, place_k_, false),
                  CardTopY(ctx(), name, index, place_k_, false));
  }
  // A point on the card's visible strip (its top-left part).
  QPoint Grip(int card) { return CardPlace(card) + QPoint(12, 6); }
  QPoint Offset(int card, QPoint p) { return p - CardPlace(card); }
  int place_k_ = 0;

  std::unique_ptr<ProgramDir> dir_;
  // Every reading a second later, so busy waits end at once.
  SteppingClock clock;
  ScriptedPrompts prompts;
  std::unique_ptr<Program> program;
};

}  // namespace tw::testing
