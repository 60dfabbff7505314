/*
 * Filters input application-wide for a single window. The constructor installs the filter on the
 * application object. eventFilter swallows key presses, shortcut overrides and mouse presses aimed
 * at that window according to the current mode, running that mode's callback as it does. Set
 * switches modes; when switching the filter off, it first drains queued events. Every swallowed
 * event is counted.
 */
#include "ui/window/input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tw {

bool IsSystemKey(int key, int modifiers) {
  return key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_F10 ||
         (modifiers & Qt::AltModifier) != 0;
}

InputFilter::InputFilter(QWidget* window) : QObject(window), window_(window) {
  qApp->installEventFilter(this);
}

InputFilter::~InputFilter() {
  // qApp is null once the application object is gone, so removal is skipped during late teardown.
  if (qApp) qApp->removeEventFilter(this);
}

void InputFilter::Set(Mode mode) {
  // mode_ is still the old mode while draining, so the queued input is filtered. draining_ stops a
  // Set(None) reached from those events from draining again.
  if (mode == Mode::None && mode_ != Mode::None && !draining_) {
    // Presses and keys queued while the filter was on are swallowed now,
    // not delivered once it is off.
    draining_ = true;
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
    draining_ = false;
  }
  mode_ = mode;
}

bool InputFilter::ForWindow(QObject* watched) const {
  if (!window_) return false;
  // Widgets count by their top-level window; for window objects, only window_'s own handle counts.
  if (watched->isWidgetType()) return static_cast<QWidget*>(watched)->window() == window_;
  if (watched->isWindowType()) return watched == window_->windowHandle();
  return false;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
  if (mode_ == Mode::None) return false;
  const QEvent::Type type = event->type();
  bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
  bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  bool nonClient = type == QEvent::NonClientAreaMouseButtonPress ||
                   type == QEvent::NonClientAreaMouseButtonDblClick;
  if (!key && !press && !nonClient) return false;
  if (!ForWindow(watched)) return false;

  Qt::MouseButton button = Qt::NoButton;
  if (press || nonClient) button = static_cast<QMouseEvent*>(event)->button();
  switch (mode_) {
    case Mode::Busy:
      // While busy, title-bar presses and buttons other than left and right pass through; a left
      // press is shown to the busy callback before it is swallowed.
      if (nonClient) return false;
      if (press && button != Qt::LeftButton && button != Qt::RightButton) return false;
      if (press && button == Qt::LeftButton && on_busy_press_) {
        on_busy_press_(watched, *static_cast<QMouseEvent*>(event));
      }
      break;
    case Mode::WonAnimation:
      // Every key, every client press and a left title-bar press stop the won animation.
      if (nonClient && button != Qt::LeftButton) return false;
      if (on_won_) on_won_();
      break;
    case Mode::Pause: {
      if (nonClient && button != Qt::LeftButton) return false;
      if (key) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsSystemKey(k->key(), static_cast<int>(k->modifiers()))) return false;
      }
      // The override is only the shortcut's question; the key press ends the
      // pause. A modifier alone does not, so that Ctrl+Q ends it with the Q.
      bool modifierOnly = false;
      if (key) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        modifierOnly = k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Meta;
      }
      if (type != QEvent::ShortcutOverride && !modifierOnly && on_pause_) on_pause_();
      break;
    }
    case Mode::None:
      return false;
  }
  if (type == QEvent::ShortcutOverride) event->accept();
  ++swallowed_;
  return true;
}

}  // namespace tw
