/*
 * Starts and tears down deals: empties piles and undo/redo lists, resets per-deal state, keeps the
 * game clock in GameStartTime/GameEndTime, and runs autoplay after a move. DealNewGame restores
 * saved pile rules, resets clock and score and deals. BeginDealPlay then marks the deal in
 * progress and bumps DealSerial. RunAutoPlayAfterMove stops when that serial changes or the deal
 * ends. BusyInputGuard nests through BusyDepth.
 */
#include "engine/newgame.h"

#include "core/cards.h"
#include "core/datafiles.h"
#include "core/gamesfile.h"
#include "core/util.h"
#include "engine/autoplay.h"
#include "engine/deal.h"
#include "engine/deck.h"
#include "engine/gameover.h"
#include "engine/pileops.h"
#include "engine/ports.h"
#include "platform/sys/services.h"

namespace tw {

namespace {

void EmptyEntries(StringList& piles) {
  for (std::string& pile : piles) pile.clear();
}

}  // namespace

// Without clearAll only the redo lists are dropped, so the piles and undo history stay.
void ClearTable(GameContext& ctx, bool redraw, bool clearAll) {
  if (clearAll) {
    EmptyEntries(ctx.MazzoPiles);
    EmptyEntries(ctx.DestPiles);
    EmptyEntries(ctx.FilaPiles);
    EmptyEntries(ctx.AppoggPiles);
    ctx.UndoMazzo.clear();
    ctx.UndoDest.clear();
    ctx.UndoFila.clear();
    ctx.UndoAppogg.clear();
    ctx.UndoLog.clear();
  }
  ctx.RedoMazzo.clear();
  ctx.RedoDest.clear();
  ctx.RedoFila.clear();
  ctx.RedoAppogg.clear();
  ctx.RedoLog.clear();
  ctx.TfrmMain.GameInProgress = 0;
  if (redraw) {
    if (ViewPort* view = ViewOf(ctx)) view->ShowBareTable();
  }
}

// Returns 0 to refuse while the win animation runs. It asks only about an unfinished, unwon deal,
// and goes ahead without a Ui.
int ConfirmQuitGame(GameContext& ctx, const std::string& text) {
  if (ctx.TfrmMain.WinAnimationRunning) return 0;
  if (ctx.CfgIs(cfg::ConfirmQuitGame, "N")) return 1;
  const std::string question = text.empty() ? "Quit this game?" : text;
  if (ctx.TfrmMain.GameInProgress && !ctx.TfrmMain.GameWon && ctx.Ui) {
    if (!ctx.Ui->AskOkCancel(question)) return 0;
  }
  return 1;
}

void StartClock(GameContext& ctx) {
  // A clock already running keeps its start time.
  if (ctx.TfrmMain.ClockRunning) return;
  ctx.TfrmMain.ClockRunning = 1;
  ctx.GameStartTime = ClockSeconds(ctx);
  ctx.GameEndTime = ctx.GameStartTime;
  RefreshClock(ctx);
}

void ResetClock(GameContext& ctx) {
  ctx.TfrmMain.ClockRunning = 0;
  ctx.GameStartTime = ClockSeconds(ctx);
  ctx.GameEndTime = ctx.GameStartTime;
  if (WindowPort* window = WindowOf(ctx)) window->ShowClock("0:00:00");
}

int64_t ElapsedSinceStart(const GameContext& ctx) {
  return ctx.TfrmMain.ClockRunning ? GameElapsedSeconds(ctx) : 0;
}

std::string ClockLabelText(const GameContext& ctx) {
  return FormatSeconds(GameElapsedSeconds(ctx), 1);
}

void RefreshClock(GameContext& ctx) {
  if (WindowPort* window = WindowOf(ctx)) window->ShowClock(ClockLabelText(ctx));
}

// newDeal also empties the piles and undo lists through ClearTable.
void ResetPlayState(GameContext& ctx, bool newDeal) {
  ctx.GameState.MovesMade() = 0;
  ctx.GameState.RedealMarkerShown() = 0;
  ctx.ReserveDealCounter = 0;
  ctx.GameState.MovingCard() = 0;
  ctx.GameState.RunLastCard() = 0;
  ctx.GameState.DragActive() = 0;
  ctx.TfrmMain.DoubleClicked = 0;
  ClearTable(ctx, false, newDeal);
  ctx.SetCfg(cfg::UndoUsed, "0");
  ctx.SetCfg(cfg::RedoUsed, "0");
}

bool DealNewGame(GameContext& ctx, int numberMode) {
  // The deal rewrites the start and base words (OneBelowBase, the start
  // cards and SameAsFirst). Rules set
  // up without the games file have saved nothing to go back to.
  bool saved = false;
  // Rules whose saved words are all zero have nothing to restore.
  for (int16_t w : ctx.SavedPileRules) saved = saved || w != 0;
  if (saved) SaveRestorePileRules(ctx, true);
  ResetClock(ctx);
  ctx.GameState.RedealsDone() = 1;
  ctx.SetCfg(cfg::Score, "0");
  // Only mode 2 draws a new deal number; any other mode deals the current one.
  if (numberMode == 2) NewGameNumber(ctx);
  return DealCards(ctx);
}

void BeginDealPlay(GameContext& ctx) {
  AddRecentDealNumber(ctx, ctx.Cfg(cfg::DealNumber));
  ctx.TfrmMain.GameInProgress = 1;
  ctx.TfrmMain.GameWon = 0;
  ctx.TfrmMain.StopAutoPlay = 0;
  ++ctx.TfrmMain.DealSerial;
  if (CardCounterPort* counter = CounterOf(ctx); counter && counter->Visible()) {
    counter->UpdateCard(-1, code::PileKind::Stock, 1, 1);
  }
  if (WindowPort* window = WindowOf(ctx)) window->ShowScore(ctx.Cfg(cfg::Score));
  RefreshClock(ctx);
}

void RunAutoPlayAfterMove(GameContext& ctx) {
  // Autoplay stops when the deal ends, demo mode is on, or a move inside it started a new deal,
  // which changes DealSerial.
  const int serial = ctx.TfrmMain.DealSerial;
  auto live = [&] {
    return ctx.TfrmMain.GameInProgress && !ctx.DemoMode && ctx.TfrmMain.DealSerial == serial;
  };
  if (!live()) return;
  AutoFillEmptyTableaus(ctx);
  while (ctx.TfrmMain.AutoPlayOn && live()) {
    if (!AutoPlay(ctx) || !live()) break;
    AutoFillEmptyTableaus(ctx);
  }
}

BusyInputGuard::BusyInputGuard(GameContext& ctx) : ctx_(ctx) {
  // Only the outermost guard turns the busy filter on; nested guards just count.
  if (ctx_.TfrmMain.BusyDepth++ == 0) {
    if (WindowPort* window = WindowOf(ctx_)) window->SetBusyFilter(true);
  }
}

BusyInputGuard::~BusyInputGuard() {
  // The count is clamped at 0 so extra releases cannot push it below zero.
  if (--ctx_.TfrmMain.BusyDepth <= 0) {
    ctx_.TfrmMain.BusyDepth = 0;
    if (WindowPort* window = WindowOf(ctx_)) window->SetBusyFilter(false);
  }
}

}  // namespace tw
