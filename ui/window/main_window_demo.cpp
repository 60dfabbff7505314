// Demo mode: the current game's demonstration stepped through on the table
// with the demo bar.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdlib>

#include "engine/executor.h"
#include "engine/newgame.h"
#include "engine/savegame.h"
#include "engine/score.h"
#include "engine/undo.h"
#include "platform/qt/prompts.h"
#include "table/view/table_view.h"
#include "ui/window/main_window.h"

namespace tw {

namespace {

// Prior and Next move this many steps.
constexpr int kDemoStride = 3;
// Play steps forward once per interval.
constexpr int kDemoPlayMs = 700;

}  // namespace

// Builds the demo bar, hidden until demo mode is entered. Widgets join the row in the order they
// are made: Play, Stop, First, Previous, the scroll bar, Next, Last, the counter and Close. First
// and Previous use scb_demo_move_ before it is created in this method, but only inside their click
// handlers, which cannot run until this method has returned.
void MainWindow::BuildDemoBar() {
  pnl_demo_ = new QFrame(surface_);
  pnl_demo_->setObjectName("pnlDemo");
  pnl_demo_->setAutoFillBackground(true);
  pnl_demo_->setFixedHeight(26);
  auto* row = new QHBoxLayout(pnl_demo_);
  row->setContentsMargins(4, 1, 4, 1);
  auto button = [this, row](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, pnl_demo_);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  btn_demo_play_ = button("btnDemoPlay", "Play");
  btn_demo_stop_ = button("btnDemoStop", "Stop");
  for (QPushButton* b : {btn_demo_play_, btn_demo_stop_}) b->setCheckable(true);
  auto* group = new QButtonGroup(pnl_demo_);
  // Not exclusive, so both buttons can be unchecked at once, as ResetDemoPlayButtons needs; an
  // exclusive group would always keep one of them checked.
  group->setExclusive(false);
  group->addButton(btn_demo_play_);
  group->addButton(btn_demo_stop_);
  // Play shows as checked and starts the repeating timer; each tick calls DemoPlayStep for one
  // step forward until the end is reached or play is stopped.
  connect(btn_demo_play_, &QPushButton::clicked, this, [this] {
    if (!InputAllowed()) return;
    btn_demo_play_->setChecked(true);
    btn_demo_stop_->setChecked(false);
    demo_play_timer_.start(kDemoPlayMs);
  });
  connect(btn_demo_stop_, &QPushButton::clicked, this, [this] { ResetDemoPlayButtons(); });
  demo_play_timer_.setSingleShot(false);
  connect(&demo_play_timer_, &QTimer::timeout, this, [this] { DemoPlayStep(); });

  connect(button("btnDemoFirst", "First"), &QPushButton::clicked, this,
          [this] { DemoButton(scb_demo_move_->minimum()); });
  // Steps back by kDemoStride but never below the bar's minimum: from position 5 it goes to 2,
  // from position 1 to 0.
  connect(button("btnDemoPrior", "Previous 3 moves"), &QPushButton::clicked, this, [this] {
    DemoButton(std::max(demo_position_ - kDemoStride, scb_demo_move_->minimum()));
  });
  scb_demo_move_ = new QScrollBar(Qt::Horizontal, pnl_demo_);
  scb_demo_move_->setObjectName("scbDemoMove");
  // The range stays empty until ToggleDemo sets its maximum to the demonstration's move count.
  scb_demo_move_->setRange(0, 0);
  scb_demo_move_->setSingleStep(1);
  scb_demo_move_->setPageStep(kDemoStride);
  scb_demo_move_->setToolTip("Previous/Next move");
  row->addWidget(scb_demo_move_, 1);
  // A thumb drag moves once, when it ends, from where it began; every other
  // change of the bar moves at once.
  connect(scb_demo_move_, &QScrollBar::sliderPressed, this, [this] {
    ResetDemoPlayButtons();
    // The start of a drag is stored plus one, so a stored 0 means no drag is pending: position 0
    // is kept as 1. A second press during the same drag keeps the first start.
    if (ctx_.GameState.DemoTrackFrom() == 0) {
      ctx_.GameState.DemoTrackFrom() = static_cast<int16_t>(demo_position_ + 1);
    }
  });
  // During a drag only the counter follows the thumb and nothing moves. Arrow clicks, page clicks
  // and keys move at once from demo_position_.
  connect(scb_demo_move_, &QScrollBar::valueChanged, this, [this](int value) {
    if (scb_demo_move_->isSliderDown()) {
      ShowDemoCounter(value);
      return;
    }
    ResetDemoPlayButtons();
    if (!InputAllowed()) return;
    HandlerScope scope(*this);
    DemoGoTo(demo_position_, value);
  });
  connect(scb_demo_move_, &QScrollBar::sliderReleased, this, [this] {
    // The stored start is turned back into a position and cleared. A drag that began at position 4
    // was stored as 5, so it moves from 4 to wherever the thumb was released.
    const int from = ctx_.GameState.DemoTrackFrom() > 0 ? ctx_.GameState.DemoTrackFrom() - 1
                                                        : demo_position_;
    ctx_.GameState.DemoTrackFrom() = 0;
    if (!InputAllowed()) return;
    HandlerScope scope(*this);
    DemoGoTo(from, scb_demo_move_->value());
  });
  connect(button("btnDemoNext", "Next 3 moves"), &QPushButton::clicked, this, [this] {
    DemoButton(std::min(demo_position_ + kDemoStride, scb_demo_move_->maximum()));
  });
  connect(button("btnDemoLast", "Last"), &QPushButton::clicked, this,
          [this] { DemoButton(scb_demo_move_->maximum()); });
  pnl_demo_count_ = new QLabel("0/0", pnl_demo_);
  pnl_demo_count_->setObjectName("pnlDemoCount");
  pnl_demo_count_->setFrameShape(QFrame::Panel);
  pnl_demo_count_->setFrameShadow(QFrame::Sunken);
  pnl_demo_count_->setAlignment(Qt::AlignCenter);
  pnl_demo_count_->setMinimumWidth(70);
  row->addWidget(pnl_demo_count_);
  connect(button("btnDemoClose", "Close"), &QPushButton::clicked, this, [this] { ToggleDemo(); });
  pnl_demo_->hide();
}

// Stops automatic play and clears both check marks; every manual move calls it, so any other
// control ends play.
void MainWindow::ResetDemoPlayButtons() {
  demo_play_timer_.stop();
  btn_demo_play_->setChecked(false);
  btn_demo_stop_->setChecked(false);
}

void MainWindow::ShowDemoCounter(int position) {
  // Shows the position over the last position, for example "4/12". The repaint draws it at once,
  // so the counter keeps up while the thumb is dragged.
  pnl_demo_count_->setText(QString("%1/%2").arg(position).arg(scb_demo_move_->maximum()));
  pnl_demo_count_->repaint();
}

// Used by First, Previous, Next and Last: play stops, then the table moves from the current
// position to target.
void MainWindow::DemoButton(int target) {
  ResetDemoPlayButtons();
  if (!ctx_.DemoMode || !InputAllowed()) return;
  HandlerScope scope(*this);
  DemoGoTo(demo_position_, target);
}

void MainWindow::DemoPlayStep() {
  // At the last position, or once demo mode has ended, the timer is stopped. If input is only
  // blocked for now, this tick is skipped and the timer keeps running.
  if (!ctx_.DemoMode || demo_position_ >= scb_demo_move_->maximum()) {
    ResetDemoPlayButtons();
    return;
  }
  if (!InputAllowed()) return;
  HandlerScope scope(*this);
  DemoGoTo(demo_position_, demo_position_ + 1);
}

// Both ends are clamped to the bar's range, then moves are undone (going back) or redone (going
// forward) one at a time. If UndoRedo fails early, the position counts only the steps made: from 2
// towards 7, with only 3 redos succeeding, the position becomes 5. A sound plays only for a single
// step.
void MainWindow::DemoGoTo(int from, int to) {
  if (!ctx_.DemoMode) return;
  from = std::clamp(from, 0, scb_demo_move_->maximum());
  to = std::clamp(to, 0, scb_demo_move_->maximum());
  const bool undo = to < from;
  const int steps = std::abs(to - from);
  prompts_.SetHourglass(true);
  int made = 0;
  while (made < steps && UndoRedo(ctx_, undo, true)) ++made;
  demo_position_ = from + (undo ? -made : made);
  if (steps == 1 && made == 1) {
    PlayEventSound(ctx_, undo ? "Undo" : "Redo", undo ? cfg::Sounds_Undo : cfg::Sounds_Redo);
  }
  {
    // Signals are blocked so that setting the bar does not fire valueChanged and call DemoGoTo
    // again.
    QSignalBlocker block(scb_demo_move_);
    scb_demo_move_->setValue(demo_position_);
  }
  ShowDemoCounter(demo_position_);
  if (made > 0) {
    RecalcScore(ctx_);
    view_.RedrawWholeTable();
  }
  prompts_.SetHourglass(false);
}

// Turns demo mode on or off and returns false when the request is refused. A refusal sets the menu
// check back to off.
bool MainWindow::ToggleDemo() {
  if (!InputAllowed()) return false;
  QAction* command = Action("mnuDemo");
  HandlerScope scope(*this);
  ResetDemoPlayButtons();
  if (!ctx_.DemoMode) {
    if (setup_game_ < 0) return false;
    // The demonstration is checked before the deal in play is given up; a
    // missing or damaged file is refused with a message and changes nothing.
    ctx_.DemoMode = 1;
    std::string error;
    if (!OpenDemoGame(ctx_, error, StartHooks())) {
      ctx_.DemoMode = 0;
      // The menu action has already toggled its own check. It is cleared with signals blocked so
      // that this does not trigger the command again.
      QSignalBlocker block(command);
      command->setChecked(false);
      return false;
    }
    prompts_.SetHourglass(true);
    view_.KeepIdleTable(false);
    ctx_.TfrmMain.GameInProgress = 0;
    ctx_.TfrmMain.GameWon = 0;
    ResetClock(ctx_);
    int moves = 0;
    while (UndoRedo(ctx_, true, true)) ++moves;
    RecalcScore(ctx_);
    demo_position_ = 0;
    ctx_.GameState.DemoTrackFrom() = 0;
    {
      QSignalBlocker block(scb_demo_move_);
      scb_demo_move_->setRange(0, moves);
      scb_demo_move_->setValue(0);
    }
    ShowDemoCounter(0);
  } else {
    prompts_.SetHourglass(true);
    ctx_.DemoMode = 0;
    ctx_.TfrmMain.GameInProgress = 0;
    ctx_.TfrmMain.GameWon = 0;
    // The deal shown stays, back at its first position, under the title
    // that names it; no deal is in progress until the player starts one.
    while (UndoRedo(ctx_, true, true)) {
    }
    demo_position_ = 0;
    RecalcScore(ctx_);
    view_.KeepIdleTable(true);
  }
  {
    // The check mark follows DemoMode, with signals blocked so that setting it does not run
    // ToggleDemo again.
    QSignalBlocker block(command);
    command->setChecked(ctx_.DemoMode != 0);
  }
  // The table moves under the bar or back up, and is drawn again.
  LayoutStatusPanels();
  MainWindowResized();
  UpdateCommandStates();
  UpdateMainWindows();
  prompts_.SetHourglass(false);
  return true;
}

}  // namespace tw

namespace tw {

// Leaves demo mode without undoing or redrawing anything, for the case where a deal takes over the
// table. Play stops, the menu check is cleared and the status panels are laid out again.
void MainWindow::EndDemoForDeal() {
  if (!ctx_.DemoMode) return;
  ResetDemoPlayButtons();
  ctx_.DemoMode = 0;
  if (QAction* command = Action("mnuDemo")) {
    QSignalBlocker block(command);
    command->setChecked(false);
  }
  LayoutStatusPanels();
}

}  // namespace tw
