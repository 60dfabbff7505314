/*
 * Shows one frame cut from a horizontal strip, and steps frames on a QTimer it owns while playing.
 * SetPlay and SetInterval start or stop the timer. Tick moves the frame through SetFrame, which
 * calls the change hook and repaints. paintEvent copies the frame's slice and replaces the key
 * colour with the background.
 */
#include "ui/widgets/bitmap_animated.h"

#include <QPainter>
#include <QTimer>

namespace tw {

C_TBitmapAnimated::C_TBitmapAnimated(QWidget* parent) : QWidget(parent) {
  resize(30, 30);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void C_TBitmapAnimated::StartTimer() {
  // Deleting the old timer first keeps at most one timer ticking.
  StopTimer();
  timer_ = new QTimer(this);
  timer_->setInterval(interval_);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_->start();
}

void C_TBitmapAnimated::StopTimer() {
  delete timer_;
  timer_ = nullptr;
}

void C_TBitmapAnimated::SetInterval(int value) {
  if (value == interval_) return;
  StopTimer();
  interval_ = value;
  // An interval below 1 leaves the control playing but without a timer, until a positive interval
  // is set.
  if (play_ && value >= 1) StartTimer();
}

void C_TBitmapAnimated::SetPlay(bool value) {
  if (value == play_) return;
  play_ = value;
  if (!value) {
    StopTimer();
  } else if (interval_ > 0) {
    StartTimer();
  }
}

void C_TBitmapAnimated::SetFrame(int value) {
  // With 4 frames, -1 gives 3 and 5 gives 1. This lets Tick step backwards from frame 0 onto the
  // last frame.
  const int frame = value < 0 ? frame_count_ - 1 : value % frame_count_;
  if (frame == frame_) return;
  frame_ = frame;
  if (on_change_frame_) on_change_frame_(*this);
  update();
}

void C_TBitmapAnimated::SetBitMap(const QImage& value) {
  bitmap_ = value;
  resize(width(), bitmap_.height() > 0 ? bitmap_.height() : 30);
  update();
}

void C_TBitmapAnimated::SetTransparentColor(const QColor& value) {
  if (value == transparent_) return;
  transparent_ = value;
  update();
}

void C_TBitmapAnimated::Tick() {
  if (reverse_) {
    SetFrame(frame_ - 1);
    // Playback ends, when not looping, only after reaching frame 0 in reverse or the last frame
    // forwards.
    if (frame_ != 0) return;
  } else {
    SetFrame(frame_ + 1);
    if (frame_ != frame_count_ - 1) return;
  }
  if (!loop_) {
    play_ = false;
    StopTimer();
  }
}

void C_TBitmapAnimated::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect d(0, 0, width(), height());
  if (bitmap_.height() < 1) {
    p.fillRect(d, Qt::white);
    return;
  }
  // With a width of 30, frame 2 is the slice starting at x = 60.
  QImage part = bitmap_.copy(width() * frame_, 0, width(), height());
  if (transparent_.isValid()) {
    // The key colour shows the control's own background.
    const QRgb key = transparent_.rgb();
    const QRgb fill = palette().color(backgroundRole()).rgb();
    part = part.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x)
        if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = fill;
    }
  }
  p.drawImage(d.topLeft(), part);
}

}  // namespace tw
