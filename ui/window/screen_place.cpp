/*
 * Keeps a window's frame inside one screen's available area. FrameAround gives the margins between
 * body and frame, AvailableAreaFor picks the screen and FitInside shrinks and clamps the outer
 * rectangle. The two setters add the frame, fit it, then take the frame off again.
 */
#include "ui/window/screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tw {

QMargins FrameAround(const QWidget* w) {
  if (w == nullptr || !w->isVisible()) return kAssumedFrame;
  const QRect frame = w->frameGeometry(), body = w->geometry();
  // Each side takes the larger of the assumed and the measured margin, so a measured side thinner
  // than assumed still counts as assumed.
  return QMargins(std::max(kAssumedFrame.left(), body.left() - frame.left()),
                  std::max(kAssumedFrame.top(), body.top() - frame.top()),
                  std::max(kAssumedFrame.right(), frame.right() - body.right()),
                  std::max(kAssumedFrame.bottom(), frame.bottom() - body.bottom()));
}

QRect AvailableAreaFor(const QRect& outer) {
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) {
    qint64 best = 0;
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect common = s->geometry().intersected(outer);
      // Empty overlaps count as zero, and the product is taken in 64 bits.
      const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
      if (area > best) {
        best = area;
        screen = s;
      }
    }
  }
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect FitInside(const QRect& outer, const QRect& area) {
  // With no screen the rectangle stays as given.
  if (area.isEmpty()) return outer;
  const QSize size = outer.size().boundedTo(area.size());
  // Example: an area 1920 wide from 0 and an outer rectangle 400 wide at x 1800 give x 1520.
  // Because size was bounded first, the upper limit is never below the left edge.
  const int x = std::clamp(outer.x(), area.left(), area.left() + area.width() - size.width());
  const int y = std::clamp(outer.y(), area.top(), area.top() + area.height() - size.height());
  return QRect(QPoint(x, y), size);
}

void SetGeometryInsideScreen(QWidget* w, const QRect& body) {
  const QMargins frame = FrameAround(w);
  const QRect outer = body.marginsAdded(frame);
  w->setGeometry(FitInside(outer, AvailableAreaFor(outer)).marginsRemoved(frame));
}

void MoveInsideScreen(QWidget* w, const QPoint& framePos) {
  const QMargins frame = FrameAround(w);
  const QRect outer(framePos, w->size().grownBy(frame));
  // Only the top-left is applied, so a window larger than the area is moved but not shrunk.
  w->move(FitInside(outer, AvailableAreaFor(outer)).topLeft());
}

}  // namespace tw
