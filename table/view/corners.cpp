/*
 * Computes the few corner pixels that make a square card look rounded, then copies, inverts, marks
 * or shades them. CornerPixels supplies those offsets to every corner routine here. Offsets are
 * relative to a rectangle's top-left, and each side adds its own rectangle's left and top.
 * DitheredShadowPixels separately lists the checker pixels of a lifted card's shadow.
 */
#include "table/view/corners.h"

#include "platform/gfx/draw.h"

namespace tw {

// The source is read at the same offsets within from as the target is written within to; a pixel
// read as kInvalidColour is skipped, leaving the target as it was.
void CopyCornerGroups(const gfx::Bitmap& source, QRect from, gfx::Bitmap& target, int smallWidth,
                      QRect to, unsigned groups) {
  for (const QPoint& p : CornerPixels(to, groups, smallWidth)) {
    const gfx::Colour c = gfx::GetPixel(source, from.left() + p.x(), from.top() + p.y());
    if (c != gfx::kInvalidColour) gfx::SetPixel(target, to.left() + p.x(), to.top() + p.y(), c);
  }
}

std::vector<QPoint> CornerPixels(QRect r, unsigned groups, int smallWidth) {
  const int w = r.width(), h = r.height();
  // Any width but smallWidth gets three pixels per corner, the corner and its inner horizontal and
  // vertical neighbours; for a 71x96 card the bottom-right group is (70,95), (69,95), (70,94).
  const bool three = w != smallWidth;
  std::vector<QPoint> out;
  out.reserve(12);
  auto group = [&](unsigned g, QPoint corner, int dx, int dy) {
    if (!(groups & g)) return;
    out.push_back(corner);
    if (three) {
      out.push_back(corner + QPoint(dx, 0));
      out.push_back(corner + QPoint(0, dy));
    }
  };
  group(kTopLeftCorner, QPoint(0, 0), 1, 1);
  group(kTopRightCorner, QPoint(w - 1, 0), -1, 1);
  group(kBottomLeftCorner, QPoint(0, h - 1), 1, -1);
  group(kBottomRightCorner, QPoint(w - 1, h - 1), -1, -1);
  return out;
}

// Corner colours are read before inverting and written back after, so the corners keep what lies
// beneath instead of being inverted.
void InvertCardFace(gfx::Bitmap& canvas, QRect r, int smallWidth) {
  const std::vector<QPoint> corners = CornerPixels(r, kAllCorners, smallWidth);
  std::vector<gfx::Colour> beneath;
  beneath.reserve(corners.size());
  for (const QPoint& p : corners)
    beneath.push_back(gfx::GetPixel(canvas, r.left() + p.x(), r.top() + p.y()));
  gfx::InvertRect(canvas, r);
  for (size_t k = 0; k < corners.size(); ++k) {
    if (beneath[k] == gfx::kInvalidColour) continue;
    gfx::SetPixel(canvas, r.left() + corners[k].x(), r.top() + corners[k].y(), beneath[k]);
  }
}

void MaskCardCorners(const gfx::Bitmap& source, QRect from, gfx::Bitmap& target, int smallWidth,
                     QRect to) {
  CopyCornerGroups(source, from, target, smallWidth, to, kAllCorners);
}

void MaskCardTopCorners(const gfx::Bitmap& source, QRect from, gfx::Bitmap& target, int smallWidth,
                        QRect to) {
  CopyCornerGroups(source, from, target, smallWidth, to, kTopCorners);
}

void MaskCardBottomCorners(const gfx::Bitmap& source, QRect from, gfx::Bitmap& target,
                           int smallWidth, QRect to) {
  CopyCornerGroups(source, from, target, smallWidth, to, kBottomCorners);
}

void MaskCardBottomCornersShaded(const gfx::Bitmap& source, QRect from, gfx::Bitmap& target,
                                 int smallWidth, QRect to) {
  CopyCornerGroups(source, from, target, smallWidth, to, kBottomLeftCorner);
  // The bottom-right pixels are set silver without reading the source.
  for (const QPoint& p : CornerPixels(to, kBottomRightCorner, smallWidth))
    gfx::SetPixel(target, to.left() + p.x(), to.top() + p.y(), gfx::kSilver);
}

void MaskCardBottomRightCorner(const gfx::Bitmap& source, QRect from, gfx::Bitmap& target,
                               int smallWidth, QRect to) {
  CopyCornerGroups(source, from, target, smallWidth, to, kBottomRightCorner);
}

void MarkCardCorners(gfx::Colour colour, gfx::Bitmap& canvas, QRect r, int smallWidth) {
  for (const QPoint& p : CornerPixels(r, kAllCorners, smallWidth))
    gfx::SetPixel(canvas, r.left() + p.x(), r.top() + p.y(), colour);
}

// R and B are one past the rectangle. Columns R..R+6 start 7 or 8 below the top, alternately, and
// R+6 starts at 9. Rows B..B+6 start 8 or 9 from the left, and B+6 starts at 10. Every second
// pixel is taken, and rows past B+4 stop at R+4.
std::vector<QPoint> DitheredShadowPixels(QRect r) {
  const int L = r.left(), T = r.top(), R = L + r.width(), B = T + r.height();
  std::vector<QPoint> out;
  out.reserve(12);
  for (int x = R; x <= R + 6; ++x) {
    const int start = x == R + 6 ? T + 9 : T + 7 + (x - R) % 2;
    for (int y = start; y <= B; y += 2) out.emplace_back(x, y);
  }
  for (int y = B; y <= B + 6; ++y) {
    const int start = y == B + 6 ? L + 10 : L + 8 + (y - B) % 2;
    const int last = y <= B + 4 ? R + 6 : R + 4;
    for (int x = start; x <= last; x += 2) out.emplace_back(x, y);
  }
  // These two pixels lie inside the card, beside its bottom-right corner.
  out.emplace_back(R - 1, B - 2);
  out.emplace_back(R - 2, B - 1);
  return out;
}

void DrawDitheredShadow(gfx::Bitmap& target, QRect r) {
  // Each pixel is set black directly, with no read of what lies beneath.
  for (const QPoint& p : DitheredShadowPixels(r)) gfx::SetPixel(target, p.x(), p.y(), gfx::kBlack);
}

}  // namespace tw
