/*
 * Hosts the game table in a Qt main window: a TableSurface child widget passes its paint, mouse
 * and resize events to MainWindow. MainWindow checks each input with InputAllowed and wraps it in
 * a HandlerScope before calling the table handlers with the shared GameContext and PlayView.
 * Presses and releases that arrive while input is blocked are kept, and AfterHandler replays them
 * later. Animation frames go through a FramePacer, which either writes the TableView's canvas
 * straight into the backing store or repaints the surface. The window also lays out the toolbar
 * strip, time and score panels, demo bar, lines and scroll bar over the table, saves preferences,
 * and runs the first activation and the close sequence.
 */
#include "ui/window/main_window.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWindow>

#include "core/cards.h"
#include "core/datafiles.h"
#include "core/util.h"
#include "engine/autoplay.h"
#include "engine/caption.h"
#include "engine/executor.h"
#include "engine/gameover.h"
#include "engine/newgame.h"
#include "engine/undo.h"
#include "platform/gfx/reslib.h"
#include "platform/qt/prompts.h"
#include "platform/sys/ini.h"
#include "table/layout.h"
#include "table/view/animate.h"
#include "table/view/mouse.h"
#include "table/view/setup.h"
#include "table/view/table_view.h"
#include "ui/window/card_counter.h"
#include "ui/app/game_start.h"

namespace tw {

namespace {

// Maps the table's button to the handlers' MouseButton; Left, and any value outside the switch,
// falls through to MouseButton::Left.
MouseButton ToMouseButton(TableButton b) {
  switch (b) {
    case TableButton::Right:
      return MouseButton::Right;
    case TableButton::Middle:
      return MouseButton::Middle;
    case TableButton::Left:
      break;
  }
  return MouseButton::Left;
}

// Returns false for any Qt button other than left, right and middle, so the surface's handlers
// drop those presses without touching out.
bool ToTableButton(Qt::MouseButton b, TableButton& out) {
  switch (b) {
    case Qt::LeftButton:
      out = TableButton::Left;
      return true;
    case Qt::RightButton:
      out = TableButton::Right;
      return true;
    case Qt::MiddleButton:
      out = TableButton::Middle;
      return true;
    default:
      return false;
  }
}

// Shift state as the table handlers read it: 1 shift, 2 ctrl, 4 alt, 16 double.
int ShiftBits(Qt::KeyboardModifiers m) {
  // Only the 1, 2 and 4 bits are built here; TableDoubleClickAt passes the double bit 16 itself.
  // Example: Shift+Alt gives 1|4 = 5.
  int bits = 0;
  if (m & Qt::ShiftModifier) bits |= 1;
  if (m & Qt::ControlModifier) bits |= 2;
  if (m & Qt::AltModifier) bits |= 4;
  return bits;
}

// kToolbarHeight is used for the toolbar strip when the chosen toolbar panel does not exist yet;
// the panel sizes are those of the time and score boxes.
constexpr int kToolbarHeight = 46;
constexpr int kPanelWidth = 110;
constexpr int kPanelHeight = 24;

// Makes a one-pixel-high rule in the given colour; callers position it with setGeometry.
QFrame* Line(QWidget* parent, const char* colour) {
  auto* f = new QFrame(parent);
  // Filled from its palette: an opaque child, which animations draw around.
  QPalette palette = f->palette();
  palette.setColor(QPalette::Window, QColor(colour));
  f->setPalette(palette);
  f->setAutoFillBackground(true);
  f->setFixedHeight(1);
  return f;
}

// Builds a sunken captioned box and hands back through value the right-aligned label the caller
// updates later; its stretch factor of 1 gives that label all the spare width.
QFrame* LabelPanel(QWidget* parent, const QString& caption, QLabel*& value) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->resize(kPanelWidth, kPanelHeight);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(new QLabel(caption, panel));
  value = new QLabel(panel);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(value, 1);
  return panel;
}

}  // namespace

// ---- Surface ----

TableSurface::TableSurface(MainWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  // Tracking delivers moves even with no button held; WA_OpaquePaintEvent tells Qt that Paint
  // covers every pixel, so nothing is erased first.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// All drawing goes to MainWindow::Paint, which copies from the view's canvas.
void TableSurface::paintEvent(QPaintEvent* event) { owner_.Paint(event); }

void TableSurface::mousePressEvent(QMouseEvent* event) {
  TableButton b;
  if (!ToTableButton(event->button(), b)) return;
  // Positions are surface-local, which is the same coordinate system Paint uses to copy the
  // canvas.
  const QPoint p = event->position().toPoint();
  owner_.TableMouseDownAt(b, event->modifiers(), p.x(), p.y());
}

void TableSurface::mouseReleaseEvent(QMouseEvent* event) {
  TableButton b;
  if (!ToTableButton(event->button(), b)) return;
  const QPoint p = event->position().toPoint();
  owner_.TableMouseUpAt(b, event->modifiers(), p.x(), p.y());
}

void TableSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  TableButton b;
  if (!ToTableButton(event->button(), b)) return;
  const QPoint p = event->position().toPoint();
  // The double-click stands for the second press.
  if (b == TableButton::Left) {
    owner_.TableDoubleClickAt(p.x(), p.y());
  } else {
    owner_.TableMouseDownAt(b, event->modifiers(), p.x(), p.y());
  }
}

void TableSurface::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  owner_.TableMouseMoveAt(event->modifiers(), p.x(), p.y());
}

void TableSurface::resizeEvent(QResizeEvent* event) {
  // The base class runs first, then MainWindow lays out the panels and the table pictures for the
  // new size.
  QWidget::resizeEvent(event);
  owner_.MainWindowResized();
}

// Input reaches the table only when no handler is running and the context reports no busy state;
// the mouse entry points and the commands all test this.
bool MainWindow::InputAllowed() const { return !HandlerRunning() && !InputBusy(ctx_); }

// Runs the work left by a finished handler in a fixed order: command states, then the game-won
// follow-up, then a deferred play step, then a missed release or the kept stock presses. Nothing
// runs once closing_ is set.
void MainWindow::AfterHandler() {
  if (closing_) return;
  UpdateCommandStates();
  if (after_handler_) {
    // Left by the handler that has just ended (a game-won choice).
    auto work = std::move(after_handler_);
    after_handler_ = nullptr;
    work();
  }
  if (play_after_handler_) {
    auto play = std::move(play_after_handler_);
    play_after_handler_ = nullptr;
    play();
  }
  if (release_missed_) {
    // The button went up while a move was being carried out: finish the
    // press now, so no drag is left hanging. That release plays the stock
    // presses kept meanwhile.
    release_missed_ = false;
    TableMouseUpAt(missed_button_, Qt::NoModifier, missed_pos_.x(), missed_pos_.y());
    return;
  }
  // Stock presses kept during a move whose release never reached the table
  // (the pointer left it) are played now, not at some later release.
  if (ctx_.TfrmMain.KeptStockClicks > 0 && InputAllowed()) {
    HandlerScope scope(*this);
    PlayKeptStockClicks(ctx_, play_);
  }
}

// Keeps a press that arrives while input is blocked as a stock press in surface coordinates. It
// accepts events watched on the window handle or the surface and ignores any other object and any
// press outside the surface.
void MainWindow::KeepBusyPress(QObject* watched, const QMouseEvent& event) {
  QPoint at;
  if (watched == windowHandle()) {
    // The window sees a double-click as a press followed by the double-click.
    if (event.type() != QEvent::MouseButtonPress) return;
    // Window-handle positions are relative to the main window and are mapped into the surface.
    at = surface_->mapFrom(this, event.position().toPoint());
  } else if (watched == surface_) {
    at = event.position().toPoint();
  } else {
    return;
  }
  if (surface_->rect().contains(at)) KeepStockPress(ctx_, at.x(), at.y());
}

// ---- Window ----

MainWindow::MainWindow(GameContext& ctx, TableView& view, PlayView& play, qt::Prompts& prompts)
    : ctx_(ctx), view_(view), play_(play), prompts_(prompts) {
  setWindowTitle(kProductName);
  // The surface comes first: the panels, lines and scroll bar built below are its children and lie
  // over the table.
  surface_ = new TableSurface(*this, this);
  setCentralWidget(surface_);
  filter_ = new InputFilter(this);
  // Callbacks for the filter's modes: input during the won animation stops it, input while paused
  // ends the pause, and a press while busy goes to KeepBusyPress.
  filter_->SetOnWonInput([this] { StopWonAnimation(); });
  filter_->SetOnPauseInput([this] { SetPause(false); });
  filter_->SetOnBusyPress(
      [this](QObject* watched, const QMouseEvent& event) { KeepBusyPress(watched, event); });
  // The pause screen draws through its own TablePlayDrawing over the shared context and view, and
  // pause_timer_ steps it every 80 ms while that timer runs.
  pause_drawing_ = std::make_unique<TablePlayDrawing>(ctx_, view_);
  pause_screen_ = std::make_unique<PauseScreen>(*pause_drawing_);
  pause_timer_.setInterval(80);
  connect(&pause_timer_, &QTimer::timeout, this, [this] { pause_screen_->Step(); });
  BuildMenus();
  BuildPanels();
  BuildToolbars();
  // Once a second, Timer1Timer refreshes the time label while the clock runs.
  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer1_.start();

  pacer_ = std::make_unique<FramePacer>([this](const QRegion& region) {
    // Animations draw from inside one handler: they cannot wait for the
    // paint event.
    if (surface_->isVisible()) {
      // The frame time follows the screen's refresh rate, capped at 240 Hz and left unchanged
      // below 24 Hz. Example: 60 Hz gives 1e6/60 = 16666 microseconds, and a 300 Hz screen gives
      // 1e6/240 = 4166.
      if (const QScreen* screen = surface_->screen(); screen && screen->refreshRate() >= 24) {
        pacer_->SetFrameTime(std::chrono::microseconds(
            static_cast<int64_t>(1e6 / std::min<qreal>(screen->refreshRate(), 240))));
      }
      // The direct store copy is tried first; when it declines, the region is repainted
      // synchronously.
      if (!ShowOnStore(region)) surface_->repaint(region);
    }
    // This runs even when the surface is hidden, so listeners still see each frame pass.
    if (on_frame_shown_) on_frame_shown_();
    // The first-table callback fires once, on the first frame shown after a game is in progress
    // and the table is drawn; RunFirstActivation fires it itself when no deal gets that far.
    if (on_first_table_ && ctx_.TfrmMain.GameInProgress && ctx_.GameState.TableDrawn()) {
      const std::function<void()> first = std::move(on_first_table_);
      on_first_table_ = nullptr;
      first();
    }
  });
  // Before a prompt waits, it calls the pacer's BeforeWait and then tells it the wait's length in
  // milliseconds.
  prompts_.SetBeforeWait([this] { return pacer_->BeforeWait(); },
                         [this](int ms) { pacer_->WaitStarted(ms); });
  // The view draws through these hooks, so its repaints go to the pacer and are paced instead of
  // going straight to the widget.
  TableViewHooks hooks;
  hooks.Repaint = [this](QRect r) { pacer_->Show(r); };
  hooks.FrameDue = [this] { return pacer_->FrameDue(); };
  hooks.SkipFrame = [this] { pacer_->Skip(); };
  hooks.ScrollToTop = [this] {
    // Signals are blocked so this reset does not run the valueChanged handler, which would shift
    // the stock bases and redraw.
    QSignalBlocker block(scr_bar_main_);
    scr_bar_main_->setValue(0);
  };
  hooks.UpdateTableScroll = [this] { UpdateTableScroll(); };
  hooks.DrawGameKindExtras = [this](code::GameKind kind) { play_.DrawGameKindExtras(kind); };
  view_.SetHooks(std::move(hooks));
}

MainWindow::~MainWindow() {
  // closing_ makes AfterHandler, MainWindowResized and RunFirstActivation do nothing; the view and
  // prompt hooks capture this and are cleared.
  closing_ = true;
  view_.SetHooks({});
  prompts_.SetBeforeWait(nullptr, nullptr);
}

void MainWindow::BuildPanels() {
  // The toolbar strip, the two lines, the scroll bar and the status bar are all children of the
  // surface, lying over the table canvas.
  pnl_tb_ = new QFrame(surface_);
  pnl_tb_->setAutoFillBackground(true);
  pnl_tb_->setFrameShape(QFrame::NoFrame);
  pnl_linea_grigia_ = Line(surface_, "#808080");
  pnl_linea_nera_ = Line(surface_, "#000000");
  pnl_tempo_ = LabelPanel(pnl_tb_, "Time:", lbl_tempo_);
  pnl_score_ = LabelPanel(pnl_tb_, "Score:", lbl_score_);
  pnl_tempo_->setObjectName("pnlTempo");
  pnl_score_->setObjectName("pnlScore");
  lbl_tempo_->setObjectName("lblTempo");
  lbl_score_->setObjectName("lblScore");
  lbl_tempo_->setText("0:00:00");
  lbl_score_->setText("0");
  // The panels' own menus hide them; the toolbar's menu shows them again.
  auto popup = [this](QWidget* w, const QString& caption, std::function<void()> f) {
    w->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* a = new QAction(caption, w);
    connect(a, &QAction::triggered, this, f);
    w->addAction(a);
    return a;
  };
  popup(pnl_tempo_, "&Hide", [this] { ShowTimePanel(false, true); });
  popup(pnl_score_, "Hide", [this] { ShowScorePanel(false, true); });
  act_show_time_ = popup(pnl_tb_, "Show time", [this] { ShowTimePanel(true, true); });
  act_show_score_ = popup(pnl_tb_, "Show score", [this] { ShowScorePanel(true, true); });
  // Both show actions start disabled; ShowTimePanel and ShowScorePanel enable each one exactly
  // while its panel is hidden.
  act_show_time_->setEnabled(false);
  act_show_score_->setEnabled(false);

  BuildDemoBar();

  // The range 0..100 is the idle state; UpdateTableScroll raises the maximum as the table grows.
  scr_bar_main_ = new QScrollBar(Qt::Vertical, surface_);
  scr_bar_main_->setObjectName("scrBarMain");
  scr_bar_main_->setPageStep(50);
  scr_bar_main_->setSingleStep(2);
  scr_bar_main_->setRange(0, 100);
  scr_bar_main_->hide();
  // Scrolling moves the table: the offset goes into the game state, and each stock base and the
  // poker panel are shifted up by value from their unscrolled positions. Example: an unscrolled
  // base of 300 with value 40 gives 260.
  connect(scr_bar_main_, &QScrollBar::valueChanged, this, [this](int value) {
    ctx_.GameState.ScrollOffsetY() = static_cast<int16_t>(value);
    for (int i = 0; i < kStockSlots; ++i) {
      const size_t u = static_cast<size_t>(i);
      ctx_.StockBaseY[u] = static_cast<int16_t>(ctx_.StockBaseYUnscrolled[u] - value);
    }
    ctx_.GameState.PokerPanelY() = static_cast<int16_t>(ctx_.GameState.PokerPanelBaseY() - value);
    view_.RefreshScreen();
  });

  pnl_status_bar_ = new QFrame(surface_);
  pnl_status_bar_->setFrameShape(QFrame::Panel);
  pnl_status_bar_->hide();
}

// Cursors are loaded lazily by SetTableCursor; clearing the cache makes later calls load from the
// new library.
void MainWindow::LoadCursors(const gfx::ResourceLibrary& library) {
  cursor_library_ = &library;
  cursors_.clear();
}

// Uses the cached cursor for the slot, or else loads the named one from the library and caches it;
// a slot not in the table, an empty image or no library leaves the default cursor. Callers pass
// the configured cursor, plus 10 while a card moves: a setting of 12 becomes 22 during a drag.
void MainWindow::SetTableCursor(int slot) {
  static const struct {
    int slot;
    const char* name;
  } kCursors[] = {{10, "CUR_ARROW1A"}, {11, "CUR_ARROW2A"}, {12, "CUR_HAND1A"},  {13, "CUR_HAND2A"},
                  {14, "CUR_CROSS1A"}, {20, "CUR_ARROW1B"}, {21, "CUR_ARROW2B"}, {22, "CUR_HAND1B"},
                  {23, "CUR_HAND2B"},  {24, "CUR_CROSS1B"}};
  auto it = cursors_.find(slot);
  if (it == cursors_.end() && cursor_library_) {
    for (const auto& c : kCursors) {
      if (c.slot != slot) continue;
      const gfx::CursorImage image = cursor_library_->LoadCursor(c.name);
      // Failed loads are not cached, so every call retries the library.
      if (!image.Empty()) it = cursors_.emplace(slot, gfx::ToQCursor(image)).first;
    }
  }
  if (it != cursors_.end()) {
    surface_->setCursor(it->second);
  } else {
    surface_->unsetCursor();
  }
}

// Gathers what ComputeLayout needs. The form size is the client size plus the non-client
// constants, and the scroll bar's width counts only while it is shown. It also takes the demo and
// toolbar bands and the screen size, falling back to the primary screen and then to 1024x768.
LayoutInput MainWindow::CurrentLayoutInput() const {
  LayoutInput in;
  in.FormWidth = surface_->width() + kNonClientWidth;
  in.FormHeight = surface_->height() + kNonClientHeight;
  in.ClientHeight = surface_->height();
  in.ScrollBarWidth = TableScrollVisible() ? scr_bar_main_->width() : 0;
  in.ScrollPosition = scr_bar_main_->value();
  in.Demo = {!pnl_demo_->isHidden(), pnl_demo_->y(), pnl_demo_->height()};
  in.Toolbar = {!pnl_tb_->isHidden(), pnl_tb_->y(), pnl_tb_->height()};
  in.StatusBarVisible = !pnl_status_bar_->isHidden();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize s = screen ? screen->size() : QSize(1024, 768);
  in.ScreenWidth = s.width();
  in.ScreenHeight = s.height();
  in.ShadowOffset = ctx_.TfrmMain.ShadowOffset;
  return in;
}

LayoutInput MainWindow::LayoutInputForDrawing() const { return CurrentLayoutInput(); }

int MainWindow::ToolbarBottom() const {
  // Returns the bottom edge of the toolbar strip, or 5 when the strip is hidden.
  return !pnl_tb_->isHidden() ? pnl_tb_->y() + pnl_tb_->height() : 5;
}

void MainWindow::ApplyStartupSettings(const WindowPreferences& prefs) {
  // The saved preferences are applied with save false, so nothing is written back.
  ShowTimePanel(ctx_.CfgIs(cfg::Show_Time, "Y"), false);
  ShowScorePanel(ctx_.CfgIs(cfg::Show_Score, "Y"), false);
  autoplay_checked_ = prefs.AutoPlay;
  SetToolbarLarge(prefs.ToolbarLarge, false);
  SetToolbarFlat(prefs.ToolbarFlat, false);
  // No game commands until a game is set up and dealt.
  EnableGameControls(false);
  if (ctx_.CfgIs(cfg::StatusBar, "N")) pnl_status_bar_->hide();
  // Undo is off only when the setting is "2".
  EnableUndoRedo(!ctx_.CfgIs(cfg::Undo_Enabled, "2"));
  // atoi turns a non-numeric cursor setting into slot 0, which has no cursor and leaves the
  // default.
  SetTableCursor(std::atoi(ctx_.Cfg(cfg::Cursor).c_str()));

  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize s = screen ? screen->size() : QSize(1024, 768);
  // The table starts at the screen size plus 30 in each direction; MainWindowResized grows it if
  // the window is larger.
  view_.SetTableSize(s.width() + 30, s.height() + 30);
  MainWindowResized();
  view_.PaintBackgroundFromSettings(view_.TableBmp());
  view_.RefreshScreen();
}

// Sets the toolbar strip, status panels, view size, picture and table sizes, scroll bar and status
// bar. Unless closing, it then repaints by state: bare table before the first activation, pause
// screen when paused, background with no game kind loaded, otherwise layout plus redraw.
void MainWindow::MainWindowResized() {
  const int w = surface_->width(), h = surface_->height();
  const QFrame* bar = toolbar_large_ ? pnl_tb_large_ : pnl_tb_small_;
  // The strip's height follows whichever toolbar panel is chosen, or kToolbarHeight if it is not
  // built.
  pnl_tb_->setGeometry(0, 0, w, bar ? bar->height() : kToolbarHeight);
  LayoutStatusPanels();
  // Clamped to 1 so a collapsed surface never gives the view a zero size.
  view_.SetWindowSize(std::max(w, 1), std::max(h, 1));
  // The table covers the screen and 30 pixels more; a window larger than the
  // screen (a second monitor, a test) grows it. Its pictures hold only what
  // the window can show.
  const QSize pictures(view_.TableBmp().Width(), view_.TableBmp().Height());
  // Example: a 1000x700 surface limits the pictures to 1030x730; a 1920x1110 table stays as it is,
  // while a smaller one grows to at least 1030x730.
  view_.LimitPictures(w + 30, h + 30);
  const QSize table = view_.TableSize();
  if (table.width() < w + 30 || table.height() < h + 30) {
    view_.SetTableSize(std::max(table.width(), w + 30), std::max(table.height(), h + 30));
  }
  // Comparing picture sizes before and after means the bare table is repainted only when they
  // changed.
  const bool resized = pictures != QSize(view_.TableBmp().Width(), view_.TableBmp().Height());
  if (TableScrollVisible()) PlaceTableScrollBar();
  if (!pnl_status_bar_->isHidden()) {
    // The status bar is a 20-pixel strip along the bottom of the surface.
    pnl_status_bar_->setGeometry(0, h - 20, w, 20);
  }
  if (closing_) return;
  if (ctx_.TfrmMain.FirstActivation == 1) {
    // No game yet: pictures of a new size get the bare table.
    if (resized) view_.PaintBackgroundFromSettings(view_.TableBmp());
    return;
  }
  // The cards stay hidden while paused.
  if (Paused()) {
    ShowPauseScreen();
    return;
  }
  if (ctx_.GameRules.CardCount() == 0) {
    view_.PaintBackgroundFromSettings(view_.TableBmp());
    view_.RefreshScreen();
    return;
  }
  // The piles follow the bars above the table even while no cards are on
  // show, so that the next deal is drawn in place.
  ComputeLayout(ctx_, CurrentLayoutInput());
  // A running game, the demo or an idle table kept on show is redrawn in full; otherwise only the
  // background is shown.
  if (ctx_.TfrmMain.GameInProgress || ctx_.DemoMode || view_.KeepsIdleTable()) {
    view_.RedrawWholeTable();
  } else {
    view_.PaintBackgroundFromSettings(view_.TableBmp());
    view_.RefreshScreen();
  }
}

bool MainWindow::TableScrollVisible() const { return !scr_bar_main_->isHidden(); }

void MainWindow::PlaceTableScrollBar() {
  // The bar sits at the right edge, from 2 pixels below the toolbar strip down to the surface's
  // bottom.
  const int width = scr_bar_main_->sizeHint().width();
  const int top = pnl_tb_->y() + pnl_tb_->height() + 2;
  scr_bar_main_->setGeometry(surface_->width() - width, top, width, surface_->height() - top);
}

// Shows, grows or hides the scroll bar to fit the game's table height. Example: client 600, needed
// 700, card height 96, bar hidden: growth = 192 + 100 = 292, the table grows by 292 and the
// maximum becomes 100 + 262 = 362. While shown, it grows only when the table minus two card
// heights falls short.
void MainWindow::UpdateTableScroll() {
  // Redrawing the grown table asks again; that answer is already given.
  if (updating_scroll_) return;
  updating_scroll_ = true;
  const bool allowed = ctx_.CfgIs(cfg::VertScrollBar, "Y");
  const int client = surface_->height();
  const int needed = ctx_.GameState.TableHeight();
  const bool shown = TableScrollVisible();
  int slack = 0;
  const bool grow =
      shown ? view_.TableSize().height() - 2 * ctx_.CardHeight < needed : client < needed;
  const int growth = 2 * ctx_.CardHeight + (needed - client);
  // A slack of -10000 makes the hide test below pass for any realistic table, so a shown bar that
  // the setting no longer allows is taken away.
  if (!allowed && shown) slack = -10000;
  if (shown && client - slack >= needed) {
    scr_bar_main_->setValue(0);
    scr_bar_main_->setMaximum(100);
    scr_bar_main_->hide();
    // The flag is cleared before MainWindowResized, so a request raised by that redraw is
    // answered, not skipped.
    updating_scroll_ = false;
    MainWindowResized();
    return;
  }
  if (grow && allowed && growth > 0) {
    view_.SetTableSize(view_.TableSize().width(), view_.TableSize().height() + growth);
    scr_bar_main_->setMaximum(scr_bar_main_->maximum() + std::max(0, growth - 30));
    scr_bar_main_->show();
    view_.SetScrollBarVisible(true);
    PlaceTableScrollBar();
    ComputeLayout(ctx_, CurrentLayoutInput());
    view_.RedrawWholeTable();
  }
  view_.SetScrollBarVisible(TableScrollVisible());
  updating_scroll_ = false;
}

// Places the time panel 15 pixels from the right edge, and the score panel 5 pixels left of it
// when time is shown. The demo bar goes under the toolbar in demo mode, then the two lines below
// both bands. Example: width 800 puts time at 675 and score at 560.
void MainWindow::LayoutStatusPanels() {
  const int w = surface_->width();
  const int tempoLeft = w - kPanelWidth - 15;
  const int scoreLeft = ctx_.CfgIs(cfg::Show_Time, "Y") ? tempoLeft - kPanelWidth - 5 : tempoLeft;
  // Example: a toolbar 46 high and a panel 24 high give (46 - 24) / 2 = 11, plus 2 = 13.
  const int top = Nearest((pnl_tb_->height() - pnl_tempo_->height()) / 2.0) + 2;
  pnl_tempo_->move(tempoLeft, top);
  pnl_score_->move(scoreLeft, top);
  int barTop = pnl_tb_->y(), barHeight = pnl_tb_->height();
  if (ctx_.DemoMode) {
    pnl_demo_->setGeometry(0, barTop + barHeight, w, pnl_demo_->height());
    pnl_demo_->show();
    barTop += pnl_demo_->height();
  } else {
    pnl_demo_->hide();
  }
  const int y = barTop + barHeight;
  pnl_linea_grigia_->setGeometry(0, y, w, 1);
  pnl_linea_nera_->setGeometry(0, y + 1, w, 1);
  // A panel that would touch the toolbar's buttons stays hidden.
  int buttonsEnd = 0;
  const auto& buttons = toolbar_large_ ? tb_large_ : tb_small_;
  // This is the right edge of the last toolbar button, or 0 when there are none.
  if (!buttons.empty()) buttonsEnd = buttons.back()->x() + buttons.back()->width();
  pnl_score_->setVisible(scoreLeft > buttonsEnd + 3 && ctx_.CfgIs(cfg::Show_Score, "Y"));
  pnl_tempo_->setVisible(tempoLeft > buttonsEnd + 3 && ctx_.CfgIs(cfg::Show_Time, "Y"));
}

void MainWindow::UpdateMainWindows() { repaint(); }

// With save, the choice goes into the context and the Preference section of the file.
// LayoutStatusPanels then sets the panel's visibility again from Show_Time and the room beside the
// toolbar buttons.
void MainWindow::ShowTimePanel(bool show, bool save) {
  pnl_tempo_->setVisible(show);
  act_show_time_->setEnabled(!show);
  if (save) {
    ctx_.SetCfg(cfg::Show_Time, show ? "Y" : "N");
    sys::IniFile(CfgFilePath(ctx_)).WriteString("Preference", "Show_Time", show ? "Y" : "N");
  }
  LayoutStatusPanels();
}

// Works the same way as ShowTimePanel, for the score panel and Show_Score.
void MainWindow::ShowScorePanel(bool show, bool save) {
  pnl_score_->setVisible(show);
  act_show_score_->setEnabled(!show);
  if (save) {
    ctx_.SetCfg(cfg::Show_Score, show ? "Y" : "N");
    sys::IniFile(CfgFilePath(ctx_)).WriteString("Preference", "Show_Score", show ? "Y" : "N");
  }
  LayoutStatusPanels();
}

void MainWindow::EnableUndoRedo(bool enabled) {
  // UndoCommand and RedoCommand do nothing while this is false.
  undo_enabled_ = enabled;
  UpdateCommandStates();
}

// Copies each rectangle of the exposed region from the view's canvas and fills the parts off the
// canvas dark green; with no canvas, the whole rectangle is green.
void MainWindow::Paint(QPaintEvent* event) {
  // Runs once this frame is drawn.
  if (ctx_.TfrmMain.FirstActivation == 1 && !first_activation_posted_) {
    // The flag posts the first activation only once; the zero-delay timer runs it from the event
    // loop after this paint.
    first_activation_posted_ = true;
    QTimer::singleShot(0, this, [this] { RunFirstActivation(); });
  }
  QPainter p(surface_);
  const gfx::Bitmap& canvas = view_.WindowCanvas();
  const QRect r = event->rect();
  if (canvas.Empty()) {
    p.fillRect(r, Qt::darkGreen);
    return;
  }
  for (const QRect& part : event->region()) canvas.PaintTo(p, part);
  const QRegion outside = QRegion(r).subtracted(QRegion(canvas.Bounds()));
  for (const QRect& o : outside) p.fillRect(o, Qt::darkGreen);
}

bool MainWindow::ShowOnStore(const QRegion& region) {
  // An animation's frames are written straight into the window's picture
  // and sent to the screen: a paint event costs several times the copying of
  // a frame's pixels. What an opaque child of the surface covers stays as
  // it is; what shows through another one, and any part off the table, is
  // painted as usual.
  QWidget* top = surface_->window();
  QBackingStore* store = surface_->backingStore();
  QWindow* handle = top->windowHandle();
  const gfx::Bitmap& canvas = view_.WindowCanvas();
  if (!store || !handle || !handle->isExposed() || !surface_->updatesEnabled() || canvas.Empty())
    return false;
  // Gives back the store's image only when it is a 32-bit-per-pixel QImage at a device pixel ratio
  // of 1, the one layout the word copy below writes.
  auto picture = [store]() -> QImage* {
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    const bool words = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied ||
                       f == QImage::Format_ARGB32;
    return words && image->devicePixelRatio() == 1 ? image : nullptr;
  };
  // A store not yet the window's size is made so by a paint.
  if (!picture() || store->size() != top->size() || picture()->size() != top->size()) return false;
  // A frame's region has many rectangles: it is cut only where it has to be.
  auto clip = [](QRegion& r, const QRect& to) {
    // Intersecting a region can split it into more rectangles, so it is done only when the target
    // does not already hold the bounds.
    if (!to.contains(r.boundingRect())) r &= to;
  };
  QRegion direct = region, painted;
  clip(direct, surface_->rect());
  // For each visible child: an opaque child's area is dropped, while a see-through child's area is
  // also removed from the copy but added to the painted region, so it is repainted normally over
  // the new frame.
  for (QObject* child : surface_->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || !w->isVisible() || !direct.boundingRect().intersects(w->geometry())) continue;
    const bool opaque = w->testAttribute(Qt::WA_OpaquePaintEvent) ||
                        (w->autoFillBackground() && w->palette().brush(w->backgroundRole()).isOpaque());
    if (!opaque) painted += direct & w->geometry();
    direct -= w->geometry();
  }
  if (!canvas.Bounds().contains(direct.boundingRect())) {
    // Parts off the canvas go to the painted region, where Paint fills them green.
    painted += direct - canvas.Bounds();
    direct &= canvas.Bounds();
  }
  const QPoint offset = surface_->mapTo(top, QPoint(0, 0));
  // The region is moved into top-level window coordinates, the store's system; CopyTo gets each
  // rectangle moved back into surface coordinates.
  direct.translate(offset);
  clip(direct, QRect(QPoint(0, 0), picture()->size()));
  if (!direct.isEmpty()) {
    store->beginPaint(direct);
    // The image is asked for again after beginPaint, and the copy is skipped if it no longer
    // matches the window's size.
    if (QImage* image = picture(); image && image->size() == top->size()) {
      // The stride is counted in 32-bit words, and each rectangle is written from its top-left
      // word. Example: rows of 5120 bytes give a stride of 1280.
      const std::ptrdiff_t stride = image->bytesPerLine() / 4;
      auto* words = reinterpret_cast<std::uint32_t*>(image->bits());
      for (const QRect& part : direct)
        canvas.CopyTo(part.translated(-offset), words + part.top() * stride + part.left(), stride);
    }
    store->endPaint();
    store->flush(direct, handle, QPoint(0, 0));
  }
  if (!painted.isEmpty()) surface_->repaint(painted);
  // Returns true even when nothing was copied, so the pacer does not repaint the region again.
  return true;
}

void MainWindow::Timer1Timer() {
  if (ctx_.TfrmMain.ClockRunning) lbl_tempo_->setText(QString::fromStdString(ClockLabelText(ctx_)));
}

// ---- Table input ----

void MainWindow::TableMouseDownAt(TableButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if (!InputAllowed()) {
    // While input is blocked, only left presses are kept as stock presses; other buttons are
    // dropped.
    if (button == TableButton::Left) KeepStockPress(ctx_, x, y);
    return;
  }
  HandlerScope scope(*this);
  TableMouseDown(ctx_, play_, ToMouseButton(button), ShiftBits(shift), x, y);
}

void MainWindow::TableDoubleClickAt(int x, int y) {
  if (!InputAllowed()) {
    KeepStockPress(ctx_, x, y);
    return;
  }
  HandlerScope scope(*this);
  // 16 is the double bit of the shift state; modifiers held during the double-click are not passed
  // on.
  TableDoubleClick(ctx_, play_, MouseButton::Left, 16, x, y);
}

void MainWindow::TableMouseMoveAt(Qt::KeyboardModifiers, int x, int y) {
  // Moves made while input is blocked are dropped, not kept.
  if (!InputAllowed()) return;
  HandlerScope scope(*this);
  if (ctx_.GameState.MovingCard() != 0) {
    // The configured cursor plus 10 shows while a card moves; TableMouseUpAt sets the plain one
    // back.
    SetTableCursor(std::atoi(ctx_.Cfg(cfg::Cursor).c_str()) + 10);
    // Dragging near the black line or the bottom edge scrolls the table.
    if (TableScrollVisible()) {
      // Each move within 5 pixels of the black line or of the bottom edge scrolls one single step
      // of 2 pixels, and the valueChanged handler redraws the table.
      if (scr_bar_main_->value() > 0 && y - 5 < pnl_linea_nera_->y()) {
        scr_bar_main_->setValue(scr_bar_main_->value() - scr_bar_main_->singleStep());
      } else if (surface_->height() < y + 5 && scr_bar_main_->value() != scr_bar_main_->maximum()) {
        scr_bar_main_->setValue(scr_bar_main_->value() + scr_bar_main_->singleStep());
      }
    }
  }
  TableMouseMove(ctx_, play_, x, y);
}

void MainWindow::TableMouseUpAt(TableButton button, Qt::KeyboardModifiers, int x, int y) {
  // Unlike the other entry points, a blocked release is kept: the latest one replaces any earlier
  // one, and AfterHandler replays it.
  if (HandlerRunning() || InputBusy(ctx_)) {
    // Kept for when the move under way has ended.
    release_missed_ = true;
    missed_button_ = button;
    missed_pos_ = QPoint(x, y);
    return;
  }
  HandlerScope scope(*this);
  SetTableCursor(std::atoi(ctx_.Cfg(cfg::Cursor).c_str()));
  TableMouseUp(ctx_, play_);
}

// Returns the number in the last three characters of the named pile's string, or 0 for an unknown
// name, a pile number out of range or a pile shorter than three characters. The number comes from
// fixed positions: "Fila7" reads "7" at 4, giving FilaPiles[6]; "Appogg3" reads one digit at 6.
int MainWindow::GetPileTopCard(const std::string& name) const {
  const std::string* pile = nullptr;
  auto entry = [](const StringList& list, int n) -> const std::string* {
    if (n < 1 || n > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(n - 1)];
  };
  auto number = [&](size_t at, size_t len) {
    if (name.size() < at + 1) return 0;
    return std::atoi(name.substr(at, len).c_str());
  };
  if (name == "Mazzo") {
    // Mazzo and Mazzo_Vis are the first and second entries of MazzoPiles.
    pile = entry(ctx_.MazzoPiles, 1);
  } else if (name == "Mazzo_Vis") {
    pile = entry(ctx_.MazzoPiles, 2);
  } else if (name.rfind("Dest", 0) == 0) {
    pile = entry(ctx_.DestPiles, number(4, 2));
  } else if (name.rfind("Fila", 0) == 0) {
    pile = entry(ctx_.FilaPiles, number(4, 2));
  } else if (name.rfind("Appogg", 0) == 0) {
    pile = entry(ctx_.AppoggPiles, number(6, 1));
  }
  if (!pile || pile->size() < 3) return 0;
  // Example: a pile ending in "052" gives 52.
  return std::atoi(pile->substr(pile->size() - 3).c_str());
}

// Searches only the tableau piles that both the rules and FilaPiles have, and the first match
// wins; index is left untouched when none matches.
bool MainWindow::FindTableauPileByTopCard(int card, int& index) const {
  const int n =
      std::min<int>(ctx_.GameRules.TableauCount(), static_cast<int>(ctx_.FilaPiles.size()));
  for (int i = 0; i < n; ++i) {
    const std::string& pile = ctx_.FilaPiles[static_cast<size_t>(i)];
    if (pile.size() >= 3 && std::atoi(pile.substr(pile.size() - 3).c_str()) == card) {
      index = i;
      return true;
    }
  }
  return false;
}

// Only clears the running flag; true tells the caller that an animation was running.
bool MainWindow::StopWonAnimation() {
  if (ctx_.TfrmMain.WinAnimationRunning != 1) return false;
  ctx_.TfrmMain.WinAnimationRunning = 0;
  return true;
}

// ---- Commands ----

bool MainWindow::PlayGame(int game, const std::string& deal) {
  // Ends the demo, selects the game, then sets it up and deals; returns false when the game cannot
  // be selected.
  HandlerScope scope(*this);
  EndDemoForDeal();
  if (!SelectGame(ctx_, game)) return false;
  return SetUpAndDeal(game, true, deal);
}

bool MainWindow::NewDeal(const std::string& deal) {
  HandlerScope scope(*this);
  EndDemoForDeal();
  // Deals again in the current game; returns false when no game kind is loaded.
  if (ctx_.GameRules.CardCount() == 0) return false;
  return StartDeal(ctx_, play_, deal, true);
}

void MainWindow::NewGameCommand() {
  // A negative setup_game_ or a disabled New action blocks the command.
  if (!InputAllowed() || !act_new_->isEnabled() || setup_game_ < 0) return;
  HandlerScope scope(*this);
  // An answer of 0 to the quit confirmation cancels; otherwise the old game ends before the new
  // deal.
  if (ConfirmQuitGame(ctx_, "") == 0) return;
  GameOver(ctx_);
  EndDemoForDeal();
  PlayEventSound(ctx_, "New", cfg::Sounds_NewGame, SoundMode::Sync);
  StartDeal(ctx_, play_, "", true);
}

void MainWindow::UndoCommand() {
  // Both commands need undo enabled and a game in progress; the second argument is true for undo
  // and false for redo.
  if (!InputAllowed() || !undo_enabled_ || !ctx_.TfrmMain.GameInProgress) return;
  HandlerScope scope(*this);
  UndoRedo(ctx_, true, false);
}

void MainWindow::RedoCommand() {
  if (!InputAllowed() || !undo_enabled_ || !ctx_.TfrmMain.GameInProgress) return;
  HandlerScope scope(*this);
  UndoRedo(ctx_, false, false);
}

// ---- Start-up and close ----

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first activation follows the first frame of the table (Paint), so that
  // what it draws reaches the screen; a window that is not painted (minimized)
  // is activated anyway.
  if (ctx_.TfrmMain.FirstActivation == 1) {
    // This second trigger comes after kFirstActivationLatestMs; RunFirstActivation returns at once
    // when FirstActivation is no longer 1, so whichever of the two fires first wins.
    QTimer::singleShot(kFirstActivationLatestMs, this, [this] { RunFirstActivation(); });
  }
}

void MainWindow::UpdateMainCaption() { tw::UpdateMainCaption(ctx_); }

void MainWindow::RunAfterFirstFrame() {
  // Runs the held callback at most once; it is cleared before running, so a re-entrant call finds
  // nothing.
  if (!after_first_frame_) return;
  const std::function<void()> after = std::move(after_first_frame_);
  after_first_frame_ = nullptr;
  after();
}

void MainWindow::RunFirstActivation() {
  // A window closed before its first activation has none.
  if (ctx_.TfrmMain.FirstActivation != 1 || closing_) return;
  RunAfterFirstFrame();
  UpdateMainCaption();
  // FirstActivation is cleared before the waits and dialogs below, so the other trigger finds the
  // work done.
  ctx_.TfrmMain.FirstActivation = 0;
  WaitUntilOnScreen();
  UpgradeDataFiles(ctx_);
  MainWindowResized();
  ShowStartupDialogs();
  // With no open game, or when told to deal directly, the configured game is played; a missing or
  // negative setting starts nothing.
  if (first_deal_direct_ || !HasOpenGame()) {
    // The current game of the preferences, without asking.
    int64_t game = -1;
    if (ParseInt(ctx_.Cfg(cfg::Game), game) && game >= 0) PlayGame(static_cast<int>(game), "");
  } else {
    RunOpenGame();
  }
  RestoreCardCounter();
  // Without a deal the bare table is the first one.
  if (on_first_table_) {
    const std::function<void()> first = std::move(on_first_table_);
    on_first_table_ = nullptr;
    first();
  }
}

// Spins a local event loop, polling every 10 ms, until the window is exposed and mapped, or
// hidden, or kOnScreenWaitMs passes.
void MainWindow::WaitUntilOnScreen() {
  // The window system shows a new window a little after show(); until then
  // a repaint reaches nothing, and the deal's busy waits would keep the
  // dealt table off the screen until they end.
  auto onScreen = [this] {
    return !isVisible() ||
           (windowHandle() && windowHandle()->isExposed() && testAttribute(Qt::WA_Mapped));
  };
  if (onScreen()) return;
  QEventLoop loop;
  QTimer poll;
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (onScreen()) loop.quit();
  });
  poll.start(10);
  QTimer::singleShot(kOnScreenWaitMs, &loop, &QEventLoop::quit);
  loop.exec();
}

// Saves the window's geometry and maximized state first. During the won animation it stops the
// animation, clears the filter, marks a pending close and refuses. Otherwise it asks only when
// ConfirmQuit is not "N", and a refused close clears the pending mark.
bool MainWindow::FormCloseQuery() {
  sys::IniFile ini(CfgFilePath(ctx_));
  const std::string confirm = ini.ReadString("Preference", "ConfirmQuit", "N");
  MainWindowState state;
  state.Maximized = isMaximized();
  const QRect g = geometry();
  state.Left = g.x();
  state.Top = g.y();
  state.Width = g.width();
  state.Height = g.height();
  SaveMainWindowState(ini, state);
  if (ctx_.TfrmMain.WinAnimationRunning == 1) {
    // The game-over routine closes the window once the animation has ended.
    StopWonAnimation();
    filter_->Set(InputFilter::Mode::None);
    ctx_.GameState.ClosePending() = 1;
    return false;
  }
  bool canClose = true;
  if (confirm != "N") canClose = prompts_.AskOkCancel(kExitQuestion);
  if (!canClose) ctx_.GameState.ClosePending() = 0;
  return canClose;
}

void MainWindow::FormClose() {
  // closing_ is set first, so later resizes, handlers and activation do nothing; then the card
  // counter's settings, if one exists, are saved, the game ends and AutoPlay is written.
  closing_ = true;
  if (card_counter_) card_counter_->SaveCounterSettings();
  GameOver(ctx_);
  sys::IniFile(CfgFilePath(ctx_))
      .WriteString("Preference", "AutoPlay", autoplay_checked_ ? "Y" : "N");
}

// Accepts at once when closing is already under way; otherwise it retries while a handler runs,
// leaves the pause, runs the held start-up work, asks, and only then closes.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // A close request while a move runs waits for it.
  if (HandlerRunning() && ctx_.TfrmMain.WinAnimationRunning != 1) {
    event->ignore();
    // The request is retried every 50 ms until the handler has ended.
    QTimer::singleShot(50, this, [this] { close(); });
    return;
  }
  // The deal's time ends where the pause began.
  if (Paused()) SetPause(false);
  // A close within the first moments comes before the first activation:
  // what waits for it (the held start-up rewrite of the preferences) goes
  // first, so that it cannot overwrite the keys the close writes.
  RunAfterFirstFrame();
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// ---- WindowPort ----

std::string MainWindow::Caption() const { return qt::ToLatin(windowTitle()); }

void MainWindow::SetCaption(const std::string& text) {
  const QString title = qt::FromLatin(text);
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::ShowScore(const std::string& text) {
  lbl_score_->setText(qt::FromLatin(text));
  // repaint() draws the label immediately rather than at the next event-loop pass.
  lbl_score_->repaint();
}

void MainWindow::EnableDealMenus(bool enabled) {
  deal_menus_ = enabled;
  // A deal in play replaces a deal left on show.
  if (enabled) view_.KeepIdleTable(false);
  // A deal has begun: the game commands come on (they may be off while no
  // game was set up).
  if (enabled && !game_controls_) {
    EnableGameControls(true);
  } else {
    UpdateCommandStates();
  }
}

void MainWindow::SetWonAnimationFilter(bool on) {
  // The filter holds one mode at a time, so turning either the won-animation or the busy filter
  // off sets None and also ends the other.
  filter_->Set(on ? InputFilter::Mode::WonAnimation : InputFilter::Mode::None);
}

void MainWindow::CloseMainWindow() {
  // The close is posted to the event loop rather than done inside the caller.
  QTimer::singleShot(0, this, [this] { close(); });
}

void MainWindow::ShowClock(const std::string& text) {
  lbl_tempo_->setText(qt::FromLatin(text));
  lbl_tempo_->repaint();
}

void MainWindow::EnableCustomize(bool enabled) {
  customize_allowed_ = enabled;
  // The menu action is looked up by name and is skipped if it is absent.
  if (QAction* a = Action("mnuCustomize")) a->setEnabled(enabled);
}

void MainWindow::EnableAutoPlay(bool enabled) {
  autoplay_allowed_ = enabled;
  UpdateCommandStates();
}

void MainWindow::SetBusyFilter(bool on) {
  filter_->Set(on ? InputFilter::Mode::Busy : InputFilter::Mode::None);
}


// ---- DialogPort ----

// ShowGameWon and ShowHiScores: ui/main_window_results.cpp.

}  // namespace tw
