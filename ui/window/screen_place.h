// Windows on the screens there are now. A window's remembered place may come
// from a larger screen, or one no longer there: every window that is put
// somewhere is kept, frame and all, inside the available area of the screen
// it opens on, and made smaller where that area is.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tw {

// What a window manager adds around a window before its own frame is known.
inline constexpr QMargins kAssumedFrame(4, 30, 4, 8);

// The frame around w: the assumed one, wider where w's own is known.
QMargins FrameAround(const QWidget* w);

// The available area of the screen a window with this outer (frame)
// rectangle opens on: the screen under its centre, else the one it overlaps
// most, else the primary screen. Empty when there is no screen.
QRect AvailableAreaFor(const QRect& outer);

// outer moved, and made smaller where area is, so that it lies inside area.
QRect FitInside(const QRect& outer, const QRect& area);

// Gives w the body rectangle body (as QWidget::setGeometry), fitted into
// the screen it opens on.
void SetGeometryInsideScreen(QWidget* w, const QRect& body);
// Moves w's frame to framePos (as QWidget::move), fitted into the screen it
// opens on.
void MoveInsideScreen(QWidget* w, const QPoint& framePos);

}  // namespace tw
