// Fixed table templates: games whose table is a grid, a cross, a staircase
// or columns at fixed places.
#include <algorithm>

#include "table/layout_frame.h"

namespace tw {

namespace {

// Computes fixed table positions for template games: PlaceTemplate runs LayOutTemplate's switch,
// which calls one placement function per template, and then runs KeepCountedPiles. Each placement
// function writes pixel coordinates through the LayoutFrame setters T, F, R, S and Hide, which
// clip to the int16 range. It also reads back piles it has already placed through Tx, Ty, Fx, Fy,
// Sx and Sy, so within a function the order of calls decides which values later piles are measured
// from. StockLadder, Grid, FiveByFive, RowsWithSideStock, GridWithTalon and ColumnsWithCentre hold
// arithmetic that several templates share; Ladder carries StockLadder's grid X and stock distance.
struct Ladder {
  int x0, d;
};

// Grid X and the stock distance: the distance shrinks 70 -> 35 -> 15 on
// narrow tables, and when even 15 does not fit the grid moves right.
Ladder StockLadder(const LayoutFrame& f, int columns, int cellGap, int testGap) {
  // Centres `columns` cells of CW + cellGap each in W. Example: W 800, CW 71, four columns, gap
  // 10: (800 - 324) / 2 = 238, and 238 - 71 - 70 - 10 = 87 keeps d at 70.
  int x0 = Nearest((f.W - columns * (f.CW + cellGap)) / 2.0);
  int d = 70;
  // Each test asks whether a stock CW wide, placed d left of the grid, still starts testGap or
  // more from the left edge. Each test is weaker than the one before, so once one passes the later
  // ones pass too. With W 500 and the numbers above, x0 is 88 and all three tests fail (-63, -28,
  // -8), so d ends at 15 and the grid moves.
  if (x0 - f.CW - 70 - testGap < 0) d = 35;
  if (x0 - f.CW - 35 - testGap < 0) d = 15;
  // Puts the grid where the stock, at x0 - CW - 15, lands exactly on LeftMargin.
  if (x0 - f.CW - 15 - testGap < 0) x0 = f.CW + 15 + f.LeftMargin;
  return {x0, d};
}

// Tableau piles first..first+count-1 in rows of `columns`.
void Grid(LayoutFrame& f, int first, int count, int columns, int x0, int dx, int y0, int dy) {
  // Row-major: pile first + i goes to column i % columns and row i / columns. With four columns,
  // pile first + 5 lands in column 1 of row 1, both counted from 0.
  for (int i = 0; i < count; ++i)
    f.T(first + i, x0 + (i % columns) * dx, y0 + (i / columns) * dy);
}

void Grid4x4(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  Ladder l = StockLadder(f, 4, 10, 10);
  // Block height is four card rows and three gaps of 10; the grid never starts above Row[1].
  int y0 = f.Block(4 * CH + 30, f.Row[1]);
  Grid(f, 1, 16, 4, l.x0, CW + 10, y0, CH + 10);
  // Ty(5) is the top of the second grid row. Half a pitch lower, the card's centre is level with
  // the middle of the 10-pixel gap between rows 2 and 3, the vertical centre of the four rows.
  int sy = f.Ty(5) + Nearest((CH + 10) / 2.0);
  // The stock sits d left of the first column and the talon d right of pile 4, the last column;
  // the waste slot is hidden.
  f.S(0, l.x0 - CW - l.d, sy);
  f.Hide(1);
  f.S(2, f.Tx(4) + CW + l.d, sy);
  // Foundations 1 to 4 get the kUnusedStock value as X only; their Y is not touched here.
  for (int i = 1; i <= 4; ++i) f.ctx.FoundationX[static_cast<size_t>(i - 1)] = kUnusedStock;
}

void Cross(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  // Gap between the cross's arms: 35 on areas at least 500 high, else 25.
  int g = f.area.Height >= 500 ? 35 : 25;
  // The lower bound keeps the stock, placed at x1 - CW - 3g, at X 25 or more. With CW 71 and g 35,
  // x1 is at least 201 and the stock lands at 25.
  int x1 = std::max(CW + 3 * g + 25, Nearest((f.W - 4 * CW - 3 * g) / 2.0) + CW + 15);
  int xc = x1 + CW + g, xr = xc + CW + g;
  // Three card rows, each followed by a gap: the top arm at y0, the middle row at y1 and the
  // bottom arm at y1 + g + CH.
  int y0 = f.Block(3 * (CH + g), f.Row[1]);
  int y1 = y0 + g + CH;
  f.T(1, xc, y0);
  f.T(2, x1, y1);
  f.T(3, xc, y1);
  f.T(4, xr, y1);
  f.T(5, xc, y1 + g + CH);
  // Tableau 6 to 8 get the kUnusedStock value as X. KeepCountedPiles later sets both coordinates
  // of any of them past the game's tableau count to kUnusedTableau.
  for (int i = 6; i <= 8; ++i) f.TX(i, kUnusedStock);
  // The stock is beside the top arm and the waste beside the middle row, both 3g left of the left
  // arm.
  f.S(0, x1 - CW - 3 * g, y0);
  f.S(1, x1 - CW - 3 * g, y1);
}

void RowsAndTalon(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  const int n = std::clamp(f.codes.TableauCount, 1, kMaxTableaus);
  // Four lines centred in the area, with gaps of 10 between the first three rows and 25 before the
  // fourth: 3CH + 45 is 2CH + 20, plus CH, plus 25.
  int l1 = f.area.Top + Nearest((f.B - f.area.Top - (4 * CH + 45)) / 2.0);
  int lines[5] = {0, l1, l1 + CH + 10, l1 + 2 * CH + 20, l1 + 3 * CH + 45};
  auto line = [&](int k) { return k <= 4 ? lines[k] : lines[4] + (k - 4) * (CH + 10); };
  int r = std::max<int>(1, f.ctx.GameRules.TableauRows());
  // Piles per row is n over the row count, rounded halves to even and at least 1. Ten piles in 4
  // rows gives 2.5, so 2 per row and five rows in all.
  int p = std::max(1, Nearest(n / double(r)));
  // Spread gap: p cards and p + 1 equal gaps across W.
  int gap = Nearest((f.W - p * CW - 2) / double(p + 1));
  int x0;
  bool small = f.SmallScreen;
  if (!small) {
    // On larger screens the gap never drops below one and a half cards, so a row can come out
    // wider than W. Small screens use a fixed gap of 0.85 cards starting from X 15.
    gap = std::max(gap, Nearest(1.5 * CW));
    x0 = f.LeftMargin + 10;
  } else {
    gap = Nearest(0.85 * CW);
    x0 = 15;
  }
  int k = 0;
  for (int i = 0; i < n; ++i) {
    // k counts rows and steps up each time i reaches a multiple of p. The first pile of a row
    // starts at x0; every other pile follows the one before it, because Tx(i) is pile i, the
    // previous pile, as T takes 1-based numbers.
    if (i > 0 && i % p == 0) ++k;
    int x = i % p == 0 ? x0 : f.Tx(i) + CW + gap;
    f.T(i + 1, x, small ? f.Centre3(k + 1) : line(k + 1));
  }
  if (!small)
    f.S(2, x0, lines[4]);
  else
    f.S(2, f.Tx(n) + CW + gap, f.Centre3(3));
}

void Staircase(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  // Stock and waste share a fixed column at the left: X 15 on small screens, 40 otherwise.
  int sx = f.SmallScreen ? 15 : 40;
  f.S(0, sx, f.Row[1]);
  f.S(1, sx, f.Row[2] + 10);
  int step4 = f.ctx.GameState.FanStepRight4();
  // Horizontal step between piles: half a card plus half of FanStepRight4, each part rounded on
  // its own.
  int s = Nearest(CW / 2.0) + Nearest(step4 / 2.0);
  int x0 = Nearest((f.W - CW) / 2.0);
  // Pile 6 must clear the stock; s > 0 makes this end, the bound keeps it so.
  for (int guard = 0; guard < 10000 && sx + CW + 3 >= x0 - 5 * s; ++guard) x0 += 3;
  // Vertical step: half a card, minus 8 on small screens, plus 4 otherwise.
  int dy = Nearest(CH / 2.0) + (f.SmallScreen ? -8 : 4);
  // Pile i sits i - 1 steps left of and i - 1 steps below pile 1, a staircase running down to the
  // left.
  for (int i = 1; i <= 8; ++i) f.T(i, x0 - (i - 1) * s, f.Row[1] + (i - 1) * dy);
  // The talon keeps s from the right edge unless that would fall inside the span minX gives right
  // of pile 6; the larger X wins.
  int tx = f.W - s - CW;
  int minX = f.Tx(6) + 6 * CW + 5 * step4 + 3;
  f.S(2, std::max(tx, minX), f.Row[1]);
}

void FixedColumns(LayoutFrame& f) {
  const int CH = f.CH;
  int l1, dy;
  // Small screens pack the four rows with 2-pixel gaps from just below the area top; other screens
  // use 10-pixel gaps from Row[1].
  if (f.SmallScreen) {
    l1 = f.Block(4 * CH + 6, f.area.Top + 3);
    dy = CH + 2;
  } else {
    l1 = f.Block(4 * CH + 45, f.Row[1]);
    dy = CH + 10;
  }
  // The X values are fixed pixels that follow neither W nor CW: tableau at 65, foundations at 215,
  // stock and waste at 510.
  for (int i = 1; i <= 4; ++i) {
    f.T(i, 65, l1 + (i - 1) * dy);
    f.F(i, 215, l1 + (i - 1) * dy);
  }
  // The stock sits 5 above the second row and the waste 5 below the third.
  f.S(0, 510, l1 + dy - 5);
  f.S(1, 510, l1 + 2 * dy + 5);
}

void FoundationsOverTwoRows(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  const auto& rules = f.ctx.GameRules;
  bool small = f.SmallScreen;
  int y1 = f.area.Top + (small ? 25 : 45);
  int y2 = y1 + CH + (small ? 35 : 65);
  int y3 = y2 + CH + 20;
  int m = f.LeftMargin + 8 + (small ? 3 : 0);
  // The foundation count comes from the placement codes, clamped to 1..kMaxFoundations. The gap g
  // spreads the foundations over W but is held to 4..20.
  int c = std::clamp<int>(f.codes.FoundationCount, 1, kMaxFoundations);
  int g = std::clamp(Nearest((f.W - c * CW - m) / double(c + 1)), 4, 20);
  // fx centres a span of eight cards. With four foundations they move four pitches right, into the
  // right half of that span.
  int fx = std::max(m, Nearest((f.W - m - (8 * CW + 7 * g)) / 2.0));
  if (c == 4) fx += 4 * CW + 3 * g;
  for (int i = 1; i <= c; ++i) f.F(i, fx + (i - 1) * (CW + g), y1);
  // With two reserves the tableau gap shrinks to g / 1.5: g 20 gives 13.
  int h = rules.ReserveCount() == 2 ? Nearest(g / 1.5) : g;
  // Runs right to left: pile 6 stands under the last foundation, and each earlier pile is CW + h
  // left of the next, so the foundations must be placed first. Pile i + 6 goes under pile i.
  for (int i = 6; i >= 1; --i) {
    int x = i == 6 ? f.Fx(c) : f.Tx(i + 1) - CW - h;
    f.T(i, x, y2);
    f.T(i + 6, x, y3);
  }
  // The stock stands about one and a half pitches of CW + g left of foundation 3 when there are
  // eight foundations, else left of tableau pile 1. The waste is placed only when the game has two
  // stocks.
  int base = rules.FoundationCount() == 8 ? f.Fx(3) : f.Tx(1);
  int sx = base - 2 * CW - 2 * g + Nearest((CW + g) / 2.0);
  f.S(0, sx, y2);
  if (rules.StockCount() == 2) f.S(1, sx, y3);
  // Two reserves go on the second tableau row, under foundations 1 and 2.
  if (rules.ReserveCount() == 2) {
    f.R(1, f.Fx(1), y3);
    f.R(2, f.Fx(2), y3);
  }
}

void TwoRowsBetweenFoundations(LayoutFrame& f) {
  const int CW = f.CW;
  bool small = f.SmallScreen;
  // a is the gap between tableau columns; b moves the stock and both tableau rows down from their
  // row lines. Both shrink on small screens.
  int a = small ? 3 : 10, b = small ? 20 : 45;
  // Stock and waste are centred as a pair, 15 apart.
  int sx = Nearest((f.W - 2 * CW - 15) / 2.0);
  f.S(0, sx, f.Row[1] + b);
  f.S(1, sx + CW + 15, f.Row[1] + b);
  int x0 = Nearest((f.W - 6 * CW - 5 * a) / 2.0);
  for (int i = 0; i < 6; ++i) {
    f.T(i + 1, x0 + i * (CW + a), f.Row[2] + b);
    f.T(i + 7, x0 + i * (CW + a), f.Row[3] + b);
  }
  int e = small ? 15 : 50;
  int lower = small ? f.Row[3] + 50 : f.Row[4];
  // Foundations 1 and 2 flank the six columns on Row 1, e outside piles 1 and 6; foundations 3 and
  // 4 sit under them on the lower line.
  f.F(1, x0 - CW - e, f.Row[1]);
  f.F(2, f.Tx(6) + CW + e, f.Row[1]);
  f.F(3, f.Fx(1), lower);
  f.F(4, f.Fx(2), lower);
}

void GridBetweenFoundations(LayoutFrame& f) {
  const int CW = f.CW;
  bool lowArea = f.area.Height < 500;
  int a = lowArea ? 10 : 30, b = lowArea ? 30 : 50;
  // Stock and waste sit a above the first Centre4 line. The grid starts b right of the waste, so
  // those two must be placed first.
  f.S(0, f.LeftMargin, f.Centre4(1) - a);
  f.S(1, f.LeftMargin + CW + 15, f.Centre4(1) - a);
  int x0 = f.Sx(1) + b + CW;
  // Twenty piles, five on each of the four Centre4 lines.
  for (int i = 0; i < 20; ++i) f.T(i + 1, x0 + (i % 5) * (CW + 10), f.Centre4(i / 5 + 1));
  // The foundations flank the grid's two middle lines, 30 outside the first and last columns.
  f.F(1, x0 - 30 - CW, f.Centre4(2));
  f.F(2, f.Tx(5) + 30 + CW, f.Centre4(2));
  f.F(3, f.Fx(1), f.Centre4(3));
  f.F(4, f.Fx(2), f.Centre4(3));
}

void FourColumns(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int g = f.area.Height < 500 ? 5 : 12;
  int sy = f.area.Top + 30;
  // From the left: stock and waste side by side on the first row, then tableau 1-4, foundations
  // 1-4, foundations 5-8 and tableau 5-8, in columns of four rows starting at area top + 30.
  f.S(0, 30, sy);
  f.S(1, 30 + CW + 15, sy);
  int tx = f.Sx(1) + 55 + CW;
  int f1 = tx + 40 + CW;
  int f5 = f1 + 12 + CW;
  int t5 = f5 + 40 + CW;
  for (int i = 0; i < 4; ++i) {
    int y = sy + i * (CH + g);
    f.T(i + 1, tx, y);
    f.F(i + 1, f1, y);
    f.F(i + 5, f5, y);
    f.T(i + 5, t5, y);
  }
}

void FoundationColumnLeft(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  // Foundations stack down the left margin. The reserves take foundation 1's row and the tableau
  // takes foundation 2's, in eight columns starting CW + 30 to the right.
  for (int i = 1; i <= 4; ++i) f.F(i, f.LeftMargin, f.area.Top + 15 + (i - 1) * (CH + 10));
  int x = f.LeftMargin + CW + 30;
  for (int i = 1; i <= 8; ++i) {
    f.R(i, x + (i - 1) * (CW + 10), f.Fy(1));
    f.T(i, x + (i - 1) * (CW + 10), f.Fy(2));
  }
}

void Clock(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  bool lowArea = f.area.Height < 500;
  int a = lowArea ? 2 : 5, b = lowArea ? 0 : 15;
  // Four tableau piles in a row at the top. Foundation 1 starts 4CW - 10 right of pile 4.
  for (int i = 1; i <= 4; ++i) f.T(i, 10 + (i - 1) * (CW + a), f.area.Top + 15);
  // Each foundation is placed from the one before it: down the right side (2 to 5), along the
  // bottom (6) and back up the left (7 to 12), whose Ys are copied from the right side. Changing
  // this order changes where the piles land.
  f.F(1, f.Tx(4) + 4 * CW - 10, f.Ty(1));
  f.F(2, f.Fx(1) + CW + a, f.Fy(1) + b);
  f.F(3, f.Fx(2) + CW + a, f.Fy(2) + Nearest(CH / 2.0));
  f.F(4, f.Fx(3) + Nearest(CW / 2.0), f.Fy(3) + CH + a);
  f.F(5, f.Fx(3), f.Fy(4) + CH + a);
  f.F(6, f.Fx(2), f.Fy(5) + Nearest(CH / 2.0) + 10);
  f.F(7, f.Fx(6) - (CW + a), f.Fy(6) + b);
  f.F(8, f.Fx(7) - (CW + a), f.Fy(6));
  f.F(9, f.Fx(8) - (CW + a), f.Fy(5));
  f.F(10, f.Fx(9) - Nearest(CW / 2.0), f.Fy(4));
  f.F(11, f.Fx(9), f.Fy(3));
  f.F(12, f.Fx(8), f.Fy(2));
  // Tableau 5-8 form a second row on foundation 5's Y, starting at pile 1's X.
  for (int i = 5; i <= 8; ++i) f.T(i, f.Tx(1) + (i - 5) * (CW + a), f.Fy(5));
}

void FoundationsOnly(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  f.S(0, f.LeftMargin + 20, f.Row[1]);
  f.S(1, f.LeftMargin + 20 + CW + 15, f.Row[1]);
  int x = f.Sx(1) + CW + 50;
  // Three rows of four foundations right of the waste: 1-4 on top, 9-12 in the middle, 5-8 at the
  // bottom.
  for (int i = 0; i < 4; ++i) {
    int cx = x + i * (CW + 10);
    f.F(i + 1, cx, f.Row[1]);
    f.F(i + 9, cx, f.Row[1] + CH + 15);
    f.F(i + 5, cx, f.Row[1] + 2 * (CH + 15));
  }
}

void TalonOverTwoRows(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int ty = f.area.Top + 15;
  // Centres five columns with gaps of 10, never left of X 10.
  int x0 = std::max(10, Nearest((f.W - (5 * CW + 40)) / 2.0));
  bool lowArea = f.area.Height < 500;
  int a = lowArea ? 15 : 30, b = lowArea ? 2 : 10;
  for (int i = 0; i < 5; ++i) {
    f.T(i + 1, x0 + i * (CW + 10), ty + CH + 3 * b);
    f.T(i + 6, x0 + i * (CW + 10), ty + CH + 3 * b + CH + b);
  }
  // The talon goes above pile 3 and the stock below pile 8's row. Both read pile 3's X, so they
  // must follow the tableau.
  f.S(2, f.Tx(3), ty);
  f.S(0, f.Tx(3), f.Ty(10) + CH + a);
}

void ReservesUnderStock(LayoutFrame& f) {
  const int CW = f.CW;
  f.S(0, f.LeftMargin, f.Row[1]);
  f.S(1, f.LeftMargin + CW + 40, f.Row[1]);
  for (int i = 1; i <= 4; ++i) {
    // Foundations run along Row 1 from 70 right of the waste, with each tableau pile under its
    // foundation on Row 2.
    int x = f.Sx(1) + CW + 70 + (i - 1) * (CW + 10);
    f.F(i, x, f.Row[1]);
    f.T(i, x, f.Row[2]);
  }
  // The reserves form a 2x2 block under the stock and waste.
  f.R(1, f.Sx(0), f.Row[2]);
  f.R(2, f.Sx(1), f.Row[2]);
  f.R(3, f.Sx(0), f.Row[3]);
  f.R(4, f.Sx(1), f.Row[3]);
}

void RowAndFoundationColumn(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int a = f.SmallScreen ? 20 : 30;
  for (int i = 1; i <= 7; ++i) f.T(i, 15 + (i - 1) * (CW + 15), f.area.Top + 10);
  // The foundations form a column 50 right of pile 7, CH + a apart. The reserves take the tableau
  // piles' Xs on foundation 4's row.
  for (int i = 1; i <= 4; ++i) f.F(i, f.Tx(7) + CW + 50, f.Ty(1) + (i - 1) * (CH + a));
  for (int i = 1; i <= 8; ++i) f.R(i, f.Tx(i), f.Fy(4));
}

// Five by five grid of Grid5x5 and Grid5x5Right; shift moves it right.
void FiveByFive(LayoutFrame& f, int shift, int rowGap) {
  const int CW = f.CW, CH = f.CH;
  int s = f.SmallScreen ? 1 : 3;
  // The shift is added after centring, and the result is held at X 15 or more.
  int x0 = std::max(15, Nearest((f.W - (6 * CW + 62)) / 2.0) + shift);
  int y0 = f.Block(5 * CH + 4 * s, f.area.Top + 2);
  // A negative rowGap selects s as the row gap: 1 on small screens, else 3.
  Grid(f, 1, 25, 5, x0, CW + 3, y0, CH + (rowGap < 0 ? s : rowGap));
}

void Grid5x5(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  FiveByFive(f, 0, -1);
  // Stock and talon share a column 50 right of pile 5: the stock a third of a card below row 2's
  // top, the talon a third above row 4's top.
  int sx = f.Tx(5) + CW + 50;
  f.S(0, sx, f.Ty(6) + Nearest(CH / 3.0));
  f.S(2, sx, f.Ty(16) - Nearest(CH / 3.0));
}

void Castle(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  bool small = f.SmallScreen;
  // Small screens use tighter gaps, a smaller left X and the fixed foundation X 270 in place of
  // 355.
  int g = small ? 1 : 15, fx = small ? 270 : 355, x = small ? 5 : 15;
  for (int i = 1; i <= 4; ++i) {
    int y = f.area.Top + 5 + (i - 1) * (CH + g);
    f.T(i, x, y);
    f.F(i, fx, y);
    f.T(i + 4, fx + CW + 30, y);
  }
}

void Grid5x5Right(LayoutFrame& f) {
  // Shifting by CW + 50 leaves room on the left for the waste, which goes CW + 50 left of pile 1
  // on row 2.
  FiveByFive(f, 50 + f.CW, 3);
  f.S(1, f.Tx(1) - f.CW - 50, f.Ty(6));
}

void RowUnderFoundations(LayoutFrame& f) {
  const int CW = f.CW;
  f.S(1, 25, f.Row[1]);
  for (int i = 1; i <= 8; ++i) f.F(i, 25 + CW + 35 + (i - 1) * (CW + 5), f.Row[1]);
  f.R(1, f.Fx(1), f.Row[2]);
  // Five piles right-aligned under foundation 8, CW + 20 apart, with pile 5 rightmost. Reserve 1
  // sits under foundation 1.
  for (int i = 5; i >= 1; --i) f.T(i, f.Fx(8) - (5 - i) * (CW + 20), f.Row[2]);
}

void CrossWithFoundations(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  const int g = 23, t = 2;
  int y0 = f.Block(5 * CH + 4 * t, f.area.Top + 2);
  f.S(0, f.LeftMargin + 10, y0 + 25);
  f.S(1, f.LeftMargin + 10 + CW + 30, y0 + 25);
  int x0 = Nearest((f.W - CW) / 2.0);
  // If the waste's right edge would pass pile 3, the cross's left end, x0 moves so that pile 3's X
  // becomes exactly Sx(1) + CW.
  if (f.Sx(1) + CW > x0 - 2 * CW - 2 * g) x0 = f.Sx(1) + 3 * CW + 2 * g;
  // The vertical bar is piles 1, 2, 7 and 8, with foundation 3 at its centre. The horizontal bar
  // is piles 3, 4, 5 and 6 on pile 3's row.
  f.T(1, x0, y0);
  f.T(2, x0, f.Ty(1) + CH + t);
  f.T(3, x0 - 2 * CW - 2 * g, f.Ty(2) + CH + t);
  f.T(4, f.Tx(3) + CW + g, f.Ty(3));
  f.T(5, x0 + CW + g, f.Ty(3));
  f.T(6, f.Tx(5) + CW + g, f.Ty(3));
  f.T(7, x0, f.Ty(3) + CH + t);
  f.T(8, x0, f.Ty(7) + CH + t);
  // Foundations 1 and 2 sit 31 above pile 2's row and foundations 4 and 5 sit 31 below pile 7's
  // row, each 10 outside piles 4 and 5.
  f.F(1, f.Tx(4) - 10, f.Ty(2) - 31);
  f.F(2, f.Tx(5) + 10, f.Ty(2) - 31);
  f.F(3, x0, f.Ty(3));
  f.F(4, f.Tx(4) - 10, f.Ty(7) + 31);
  f.F(5, f.Tx(5) + 10, f.Ty(7) + 31);
}

void RingOfSeventeen(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  const int g = 50;
  int r = f.SmallScreen ? 10 : 20;
  int step = f.ctx.GameState.FanStepRightUp();
  int y0 = f.Block(4 * CH + 3 * r, f.area.Top + 2);
  auto rowY = [&](int k) { return y0 + k * (CH + r); };
  // FanStepRightUp widens the centred span and offsets the talon. The bottom row, piles 13-17, is
  // placed first because the middle rows read pile 16's X.
  int x13 = std::max(55, Nearest((f.W - 5 * CW - 4 * g - 2 * step) / 2.0));
  for (int i = 0; i < 5; ++i) f.T(13 + i, x13 + i * (CW + g), rowY(3));
  // The top row, piles 1-4, is shifted half a pitch, so its piles sit over the gaps of the bottom
  // row.
  for (int i = 0; i < 4; ++i) f.T(1 + i, x13 + Nearest((CW + g) / 2.0) + i * (CW + g), rowY(0));
  // Rows 1 and 2 each hold two piles at the left, starting 50 left of pile 13, and two at the
  // right, starting 50 right of pile 16.
  for (int k = 1; k <= 2; ++k) {
    int first = k == 1 ? 5 : 9;
    f.T(first, x13 - 50, rowY(k));
    f.T(first + 1, x13 - 50 + CW + g, rowY(k));
    f.T(first + 2, f.Tx(16) + 50, rowY(k));
    f.T(first + 3, f.Tx(16) + 50 + CW + g, rowY(k));
  }
  // The talon sits in pile 15's column plus the fan step. Half a pitch below pile 6's row, its
  // centre is level with the middle of the gap between rows 1 and 2.
  f.S(2, f.Tx(15) + step, f.Ty(6) + Nearest((CH + r) / 2.0));
}

void ThreeRowsAndReserves(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  bool small = f.SmallScreen;
  int g = small ? 15 : 22, t = small ? 1 : 3;
  int step6 = f.ctx.GameState.FanStepRight6();
  // Eight foundations with 8-pixel gaps and a 48-pixel gap between 4 and 5: 6 x 8 + 48 = 96, the
  // extra width used when centring.
  int fx = std::max(15, Nearest((f.W - 8 * CW - 96) / 2.0));
  int fy = f.Block(5 * CH + 4 * t, f.area.Top + 2);
  for (int i = 1; i <= 8; ++i) {
    int x = i == 1 ? fx : f.Fx(i - 1) + CW + (i == 5 ? 48 : 8);
    f.F(i, x, fy);
  }
  // The rows of nine and of eight are centred separately, each allowing for three fan steps.
  int x1 = std::max(1, Nearest((f.W - 9 * CW - 8 * g - 3 * step6 - 5) / 2.0));
  int x3 = std::max(1, Nearest((f.W - 8 * CW - 7 * g - 3 * step6 - 5) / 2.0));
  int y1 = fy + CH + t;
  for (int i = 0; i < 9; ++i) {
    f.T(1 + i, x1 + i * (CW + g), y1);
    f.T(10 + i, x1 + i * (CW + g), y1 + CH + t);
  }
  for (int i = 0; i < 8; ++i) f.T(19 + i, x3 + i * (CW + g), y1 + 2 * (CH + t));
  // Eight reserves at a pitch of CW + 14; their seven gaps make the 98.
  int rx = std::max(15, Nearest((f.W - 8 * CW - 98) / 2.0));
  for (int i = 0; i < 8; ++i) f.R(1 + i, rx + i * (CW + 14), y1 + 3 * (CH + t));
}

// Columns of TableauAroundFoundations and FoundationsAroundTableau: outer
// columns of four, three columns of three between them: tableau outside and
// foundations inside, or the other way round.
void ColumnsWithCentre(LayoutFrame& f, bool tableauOutside) {
  const int CW = f.CW, CH = f.CH;
  const int g = 40, h = 10;
  int t = f.SmallScreen ? 5 : 10;
  // sx is the stock column; the outer left column starts CW + 80 right of it.
  int sx = std::max(25, Nearest((f.W - 6 * CW - 2 * g - 2 * h - 85) / 2.0));
  int ox = sx + CW + 80;
  int oy = f.Block(4 * CH + 3 * t, f.area.Top + 5);
  // Right outer column: the left column, gap g, three inner columns with two gaps h, then g again.
  int ox2 = ox + 4 * CW + 2 * g + 2 * h;
  int ix = ox + CW + g;
  // The inner block starts half a row pitch lower than the outer columns, so its three rows centre
  // on their four.
  int iy = oy + Nearest((CH + t) / 2.0);
  for (int i = 0; i < 4; ++i) {
    int y = oy + i * (CH + t);
    if (tableauOutside) {
      f.T(1 + i, ox, y);
      f.T(5 + i, ox2, y);
    } else {
      f.F(1 + i, ox, y);
      f.F(5 + i, ox2, y);
    }
  }
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < 3; ++i) {
      // Inner piles are numbered down each column: column c, row i is number 1 + 3c + i.
      int x = ix + c * (CW + h), y = iy + i * (CH + t);
      if (tableauOutside)
        f.F(1 + 3 * c + i, x, y);
      else
        f.T(1 + 3 * c + i, x, y);
    }
  }
  // The stock sits a third of a card below the top of the inner first row, and the waste a third
  // above the top of the inner third row.
  f.S(0, sx, iy + Nearest(CH / 3.0));
  f.S(1, sx, iy + 2 * (CH + t) - Nearest(CH / 3.0));
}

void RowOfFour(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int sx = std::max(20, Nearest((f.W - 6 * CW - 70) / 2.0));
  int sy = f.area.Top + 25;
  f.S(0, sx, sy);
  for (int i = 0; i < 4; ++i) f.T(1 + i, sx + CW + 30 + i * (CW + 10), sy + CH + 15);
  // The foundation is centred over the gap between piles 2 and 3.
  f.F(1, f.Tx(2) + Nearest((CW + 10) / 2.0), sy);
}

void SixteenFoundationsOverStock(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int fx = std::max(5, Nearest((f.W - 8 * CW - 85) / 2.0));
  int fy = f.Block(3 * CH + 70, f.area.Top + 5);
  for (int i = 0; i < 8; ++i) {
    f.F(1 + i, fx + i * (CW + 10), fy);
    f.F(9 + i, fx + i * (CW + 10), fy + CH + 10);
  }
  // Stock and waste go under the middle, 15 outside foundations 4 and 5, 60 below the second row.
  f.S(0, f.Fx(4) - 15, f.Fy(9) + CH + 60);
  f.S(1, f.Fx(5) + 15, f.Fy(9) + CH + 60);
}

void SixteenFoundationsOverRow(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  for (int i = 0; i < 8; ++i) {
    // Foundation X starts at CW + 50 without centring, leaving room for the stock at X 20 on the
    // second row.
    f.F(1 + i, CW + 50 + i * (CW + 3), f.area.Top + 5);
    f.F(9 + i, CW + 50 + i * (CW + 3), f.area.Top + 5 + CH + 3);
  }
  int tx = std::max(5, Nearest((f.W - 9 * CW - 85) / 2.0));
  for (int i = 0; i < 9; ++i) f.T(1 + i, tx + i * (CW + 10), f.Fy(9) + CH + 5);
  f.S(0, 20, f.Fy(9));
}

void EightOverFour(LayoutFrame& f) {
  const int CW = f.CW;
  int a = f.SmallScreen ? 3 : 10;
  int x = std::max(16, Nearest((f.W - 8 * CW - 8 * a - 5) / 2.0));
  for (int i = 0; i < 8; ++i) f.T(1 + i, x + i * (CW + a), f.Centre4(1));
  // Piles 9-12 sit under piles 3-6 on the third Centre4 line; the talon goes under pile 1 on the
  // fourth.
  for (int i = 0; i < 4; ++i) f.T(9 + i, f.Tx(3 + i), f.Centre4(3));
  f.S(2, f.Tx(1), f.Centre4(4));
}

void RowsOfFive(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  // The column pitch is 2.2 cards, rounded halves to even.
  int s = Nearest(2.2 * CW);
  int t = f.SmallScreen ? 1 : 3;
  int y0 = f.Block(5 * CH + 4 * t, f.area.Top + 2);
  // The stock is placed only when the rules count one; its X 10 is also tableau column 0.
  if (f.ctx.GameRules.StockCount() > 0) f.S(0, 10, y0);
  for (int i = 0; i < 4; ++i) f.F(1 + i, s + 10 + i * s, y0);
  for (int i = 0; i < 18; ++i) {
    int row = i / 5, col = i % 5;
    // Column 0 is at X 10 and column c is under foundation c. Eighteen piles fill three rows of
    // five and a last row of three.
    int x = col == 0 ? 10 : f.Fx(col);
    f.T(1 + i, x, y0 + (row + 1) * (CH + t));
  }
}

void Grid3x3Wide(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  Ladder l = StockLadder(f, 3, 20, 10);
  int y0 = f.Block(3 * CH + 60, f.Row[1]);
  Grid(f, 1, 9, 3, l.x0, CW + 20, y0, CH + 20);
  // Stock and talon go on the middle row, the row of pile 4.
  f.S(0, l.x0 - CW - l.d, f.Ty(4));
  f.Hide(1);
  f.S(2, f.Tx(3) + CW + l.d, f.Ty(4));
}

void EightFoundationsBesideStock(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int sx = std::max(25, Nearest((f.W - (5 * CW + 70)) / 2.0));
  int sy = f.area.Top + 35;
  f.S(0, sx, sy);
  // The waste goes below the stock before the loop reads Sy(1). Foundations 5-8 sit on the stock's
  // row and 1-4 on the waste's, 40 to their right.
  f.S(1, sx, sy + CH + 30);
  for (int i = 0; i < 4; ++i) {
    f.F(5 + i, sx + 40 + CW + i * (CW + 10), sy);
    f.F(1 + i, sx + 40 + CW + i * (CW + 10), f.Sy(1));
  }
}

void FourRowsOfFive(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  // The pile left of the grid takes the stock slot when HasStock() is 1, else the waste slot.
  int slot = f.ctx.GameRules.HasStock() == 1 ? 0 : 1;
  int sx = std::max(25, Nearest((f.W - (8 * CW + 105)) / 2.0));
  int y0 = f.Block(4 * CH + 30, f.area.Top + 2);
  Grid(f, 1, 20, 5, sx + CW + 40, CW + 5, y0, CH + 10);
  // Half a pitch below row 2's top, so its centre is level with the middle of the gap between rows
  // 2 and 3.
  f.S(slot, sx, f.Ty(6) + Nearest((CH + 10) / 2.0));
  for (int i = 0; i < 4; ++i) {
    // Two foundation columns right of pile 20, the grid's last column, one per row; pile 1 + 5i
    // starts row i.
    f.F(1 + i, f.Tx(20) + CW + 45, f.Ty(1 + 5 * i));
    f.F(5 + i, f.Tx(20) + CW + 45 + CW + 5, f.Ty(1 + 5 * i));
  }
}

void FoundationColumnRight(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  const auto& rules = f.ctx.GameRules;
  int g = 15, e = 60;
  // The top row holds k + 1 piles: 7 when the game has 13 tableau piles, else 6.
  int k = rules.TableauCount() == 13 ? 6 : 5;
  int s;
  bool eight = rules.FoundationCount() == 8;
  bool stock = rules.StockCount() > 0;
  // s counts extra columns in the width: 3 with eight foundations and a stock, 1 with neither, 2
  // otherwise. The first case also halves g, since Nearest(7.5) = 8, and sets e to g + 5 = 13 for
  // 13 piles, else 30.
  if (eight && stock) {
    s = 3;
    g = Nearest(15 / 2.0);
    e = rules.TableauCount() == 13 ? g + 5 : 30;
  } else {
    s = (!eight && !stock) ? 1 : 2;
  }
  // Centres the top row with its extra columns and gaps, never left of X 10.
  int x0 = std::max(10, Nearest((f.W - (k + 1 + s) * CW - 6 * g - e - (s - 1) * g) / 2.0));
  int row1 = f.Row[1];
  if (stock) {
    // The stock stands g / 2 left of x0. If that is below X 15, both shift right until the stock
    // is at 15; the tableau then starts CW + e / 2 after the stock.
    int sx = x0 - Nearest(g / 2.0);
    if (sx < 15) {
      x0 += 15 - sx;
      sx = 15;
    }
    f.S(0, sx, row1);
    if (rules.StockCount() == 2) f.S(1, sx, row1 + CH + 15 + 2 * s);
    x0 += CW + Nearest(e / 2.0);
  }
  for (int i = 0; i <= k; ++i) f.T(1 + i, x0 + i * (CW + g), row1);
  int fx = f.Tx(k + 1) + CW + e;
  // With a single stock the foundation column moves e / 2 - g / 2 closer.
  if (rules.StockCount() == 1) fx -= Nearest(e / 2.0) - Nearest(g / 2.0);
  // v spreads four foundations between Row 1 and B, leaving below them the same margin Row 1 has
  // above.
  int v = Nearest((f.B - (row1 + CH) - 3 * CH - (row1 - f.area.Top)) / 3.0);
  for (int i = 0; i < 4; ++i) {
    f.F(1 + i, fx, row1 + i * (CH + v));
    if (eight) f.F(5 + i, fx + CW + g, row1 + i * (CH + v));
  }
  // Six more piles, from k + 2 on, go under piles 1-6 at foundation 3's Y plus half a card.
  for (int i = 0; i < 6; ++i) f.T(k + 2 + i, f.Tx(1 + i), f.Fy(3) + Nearest(CH / 2.0));
}

void StockFoundationsTableau(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int x0 = std::max(10, Nearest((f.W - 9 * CW - 80) / 2.0));
  int sy = f.area.Top + 25;
  // The foundations start half a pitch right of the tableau row, so each stands over a gap between
  // two of the nine piles below.
  int fx = x0 + Nearest((CW + 10) / 2.0);
  for (int i = 0; i < 8; ++i) f.F(1 + i, fx + i * (CW + 10), sy + CH + 10);
  // The stock sits over foundation 2 with the waste CW + 30 right of it; the reserve sits over
  // foundation 5.
  f.S(0, f.Fx(2), sy);
  f.S(1, f.Fx(2) + CW + 30, sy);
  f.R(1, f.Fx(5), sy);
  for (int i = 0; i < 9; ++i) f.T(1 + i, x0 + i * (CW + 10), f.Fy(1) + CH + 10);
}

void FrameOfTwelve(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  bool lowArea = f.area.Height < 500;
  int g = lowArea ? 8 : 20, h = lowArea ? 4 : 10;
  int sx = std::max(10, Nearest((f.W - 6 * CW - 5 * g) / 2.0) - 15);
  int sy = std::max(f.area.Top + 3, Nearest((f.area.Height - 4 * CH - 3 * g) / 2.0) - 15);
  f.S(0, sx, sy);
  // Piles go round the frame clockwise: 1-4 along the top, 15 below the stock's top; 5 and 6 down
  // the right, one pitch past pile 4; 7-10 along the bottom under piles 4 to 1; 11 and 12 up the
  // left, under the stock.
  for (int i = 0; i < 4; ++i) f.T(1 + i, sx + CW + g + 15 + i * (CW + g), sy + 15);
  f.T(5, f.Tx(1) + 4 * CW + 4 * g, f.Ty(1) + CH + g);
  f.T(6, f.Tx(5), f.Ty(5) + CH + g);
  int bottom = f.Ty(6) + CH + g;
  for (int i = 0; i < 4; ++i) f.T(7 + i, f.Tx(4 - i), bottom);
  f.T(11, f.Tx(1) - g - CW, f.Ty(6));
  f.T(12, f.Tx(11), f.Ty(5));
  // Two rows of four foundations in the frame's middle, h apart, each row moved (g - h) / 2 toward
  // the other from the rows of piles 12 and 11.
  int fx = f.Tx(12) + CW + g + Nearest(3 * (g - h) / 2.0);
  for (int i = 0; i < 4; ++i) {
    f.F(1 + i, fx + i * (h + CW), f.Ty(12) + Nearest((g - h) / 2.0));
    f.F(5 + i, fx + i * (h + CW), f.Ty(11) - Nearest((g - h) / 2.0));
  }
}

void FourColumnsStockBelow(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int g = f.area.Height < 500 ? 7 : 15;
  int top = f.area.Top;
  // Foundations, two tableau rows and a stock row, centred between the area top and B and never
  // higher than top + 3.
  int fy = std::max(top + 3, Nearest(top + (f.B - 4 * CH - 3 * g - 30 - top) / 2.0));
  // Column spacing is at least one and a half cards.
  int s = std::max(Nearest(1.5 * CW), Nearest((f.W - 4 * CW - 25) / 4.0) - 10);
  for (int i = 0; i < 4; ++i) {
    int x = 25 + i * (CW + s);
    f.F(1 + i, x, fy);
    f.T(1 + i, x, fy + CH + g + 15);
    f.T(5 + i, x, fy + CH + g + 15 + CH + g);
  }
  int sy = f.Ty(5) + CH + g + 15;
  f.S(0, 25, sy);
  // Reserves 1-3 go under foundations 2-4, on the stock's row.
  for (int i = 0; i < 3; ++i) f.R(1 + i, f.Fx(2 + i), sy);
}

void ReservesAtBottom(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int a = f.area.Height < 500 ? 8 : 10;
  int sx = std::max(25, Nearest((f.W - 9 * CW - 9 * a - 15) / 2.0) - 10);
  int sy = f.area.Top + 20;
  f.S(0, sx, sy);
  for (int i = 0; i < 8; ++i) f.F(1 + i, sx + CW + 2 * a + i * (CW + a), sy);
  // Centres eight tableau piles under the span from the stock to foundation 8's right edge. That
  // span is 9CW + 9a, so tx is sx + (CW + 2a) / 2, rounded.
  int tx = sx + Nearest(((f.Fx(8) + CW - sx) - 8 * CW - 7 * a) / 2.0);
  for (int i = 0; i < 8; ++i) f.T(1 + i, tx + i * (CW + a), sy + CH + 10);
  // Six reserves go under piles 2-7 on Row 5.
  for (int i = 0; i < 6; ++i) f.R(1 + i, f.Tx(2 + i), f.Row[5]);
}

void FiveUnderFoundations(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int fx = std::max(10, Nearest((f.W - 8 * CW - 70) / 2.0));
  for (int i = 0; i < 8; ++i) f.F(1 + i, fx + i * (CW + 10), f.Row[1]);
  // The tableau goes under foundations 4-8. On that row, the reserve sits 20 left of foundation 3
  // and the stock half a pitch right of foundation 1, with the waste CH + 25 below the stock.
  for (int i = 0; i < 5; ++i) f.T(1 + i, f.Fx(4 + i), f.Row[1] + CH + 25);
  f.R(1, f.Fx(3) - 20, f.Ty(1));
  f.S(0, f.Fx(1) + Nearest((CW + 10) / 2.0), f.Ty(1));
  f.S(1, f.Sx(0), f.Ty(1) + CH + 25);
}

void WideRows(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int top = f.area.Top;
  int x0 = std::max(10, Nearest((f.W - 10 * CW - 40) / 2.0));
  int y0 = std::max(top + 10, Nearest(top + (f.B - 4 * CH - 60 - top) / 2.0));
  // A column pitch of 2CW + 10 leaves a card's width plus 10 free right of each pile.
  Grid(f, 1, 18, 5, x0, 2 * CW + 10, y0, CH + 20);
  // Eighteen piles leave three in the last row, so the talon takes column 4 (pile 5's X), 15 below
  // that row's top.
  f.S(2, f.Tx(5), f.Ty(18) + 15);
}

// Four rows of tableau piles with the stock left of them and the
// foundations on the rows' Ys right of them (Grid4x4Between,
// FourRowsOfFiveWithWaste).
void RowsWithSideStock(LayoutFrame& f, int columns, int colGap, int rowGap, int firstDx,
                       int stockX, int foundationDx, bool twoColumns, int fColGap) {
  const int CW = f.CW, CH = f.CH;
  int top = f.area.Top;
  // Four grid rows centred between the area top and B, never higher than top + 10.
  int y0 = std::max(top + 10, Nearest(top + (f.B - 4 * CH - 3 * rowGap - top) / 2.0));
  Grid(f, 1, 4 * columns, columns, stockX + CW + firstDx, CW + colGap, y0, CH + rowGap);
  // The stock sits 15 above row 2's top; the waste, at Sy(0) plus a pitch plus 15, lands exactly
  // on row 3's top.
  f.S(0, stockX, y0 + CH + rowGap - 15);
  f.S(1, stockX, f.Sy(0) + CH + rowGap + 15);
  // One or two foundation columns right of the last tableau column, one foundation per grid row.
  int fx = f.Tx(columns) + CW + foundationDx;
  for (int i = 0; i < 4; ++i) {
    f.F(1 + i, fx, y0 + i * (CH + rowGap));
    if (twoColumns) f.F(5 + i, fx + CW + fColGap, y0 + i * (CH + rowGap));
  }
}

void Grid4x4Between(LayoutFrame& f) {
  bool lowArea = f.area.Height < 500;
  int g = lowArea ? 48 : 65, r = lowArea ? 10 : 20;
  int sx = std::max(20, Nearest((f.W - 6 * f.CW - 5 * g) / 2.0));
  // The first column is g / 2 from the stock, rounded halves to even (g 65 gives 32). The
  // foundations are 5g / 3 past the grid (108 for g 65).
  RowsWithSideStock(f, 4, g, r, Nearest(g / 2.0), sx, Nearest(5 * g / 3.0), false, 0);
}

void ColumnsAndFoundationPairs(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  bool small = f.SmallScreen;
  int g = small ? 5 : 15, fx = small ? 240 : 312, x = small ? 5 : 10;
  for (int i = 0; i < 4; ++i) {
    int y = f.area.Top + 10 + i * (CH + g);
    f.T(1 + i, x, y);
    f.F(1 + i, fx, y);
    f.F(5 + i, fx + CW + 10, y);
    f.T(5 + i, fx + CW + 10 + CW + 30, y);
  }
}

void GridAndFoundationGrid(LayoutFrame& f) {
  const int CW = f.CW;
  int a = f.SmallScreen ? 5 : 20;
  int x0 = std::max(20, Nearest((f.W - 7 * CW - 9 * a) / 2.0));
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 3; ++i) f.T(1 + 3 * r + i, x0 + i * (CW + a), f.Row[1 + r]);
  int fx = f.Tx(3) + CW + 3 * a;
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 4; ++i) f.F(1 + 4 * r + i, fx + i * (CW + a), f.Row[1 + r]);
  f.S(0, x0, f.Row[4] + 15);
  f.S(1, x0 + CW + 20, f.Row[4] + 15);
}

void FourRowsOfFiveWithWaste(LayoutFrame& f) {
  bool lowArea = f.area.Height < 500;
  int a = lowArea ? 8 : 12, r = lowArea ? 15 : 25;
  int sx = std::max(20, Nearest((f.W - 8 * f.CW - 13 * a) / 2.0));
  RowsWithSideStock(f, 5, a, r, 4 * a, sx, 4 * a, true, a);
}

// Small grids with the stock left and the talon right (FiveFiveThree,
// Grid3x3, Grid4x3).
void GridWithTalon(LayoutFrame& f, int columns, int gap, int middlePile, int middleDy) {
  const int CW = f.CW;
  // Recomputes StockLadder with the grid's own arguments to get its x0 and d. Must run after the
  // grid is placed, since it reads Tx and Ty.
  Ladder l = StockLadder(f, columns, gap, gap);
  int y = f.Ty(middlePile) + middleDy;
  f.S(0, l.x0 - CW - l.d, y);
  f.S(2, f.Tx(columns) + CW + l.d, y);
  f.Hide(1);
  // Foundations 1-4 get the kUnusedStock value as X.
  for (int i = 0; i < 4; ++i) f.ctx.FoundationX[static_cast<size_t>(i)] = kUnusedStock;
}

void FiveFiveThree(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int a = f.area.Height < 500 ? 6 : 10;
  Ladder l = StockLadder(f, 5, a, a);
  int y0 = f.Block(3 * (CH + a), f.Row[1]);
  Grid(f, 1, 10, 5, l.x0, CW + a, y0, CH + a);
  // A third row of three goes under piles 2-4.
  for (int i = 0; i < 3; ++i) f.T(11 + i, f.Tx(2 + i), y0 + 2 * (CH + a));
  GridWithTalon(f, 5, a, 6, 0);
}

void SmallGrid(LayoutFrame& f, int columns) {
  const int CW = f.CW, CH = f.CH;
  Ladder l = StockLadder(f, columns, 10, 10);
  int y0 = f.Block(3 * CH + 30, f.Row[1]);
  Grid(f, 1, 3 * columns, columns, l.x0, CW + 10, y0, CH + 10);
  // Stock and talon sit 8 below the top of row 2. With four columns pile 5 begins row 2; with
  // three it is the row's middle pile.
  GridWithTalon(f, columns, 10, 5, 8);
}

void StockOverRow(LayoutFrame& f) {
  const int CW = f.CW;
  f.S(0, 25, f.Row[1]);
  f.T(1, 25, f.Row[2]);
  // A talon goes right of the stock only when the rules count exactly one.
  if (f.ctx.GameRules.TalonCount() == 1) f.S(2, 25 + CW + 25, f.Row[1]);
}

void TwoRowsOfSix(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int x0 = std::max(10, Nearest((f.W - 6 * CW - 50) / 2.0));
  // Stock and talon on top, then the two rows CH + 40 below them and CH + 30 apart.
  int sy = f.Block(3 * CH + 130, f.area.Top + 15);
  f.S(0, x0, sy);
  f.S(2, x0 + CW + 25, sy);
  Grid(f, 1, 12, 6, x0, CW + 10, sy + CH + 40, CH + 30);
}

void SixSixEight(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int x13 = std::max(10, Nearest((f.W - 8 * CW - 70) / 2.0));
  int y0 = f.Block(3 * CH + 125, f.area.Top + 5);
  // The rows of six start one pitch right of the row of eight. The talon is one and a half cards
  // right of pile 6, and piles 13-20 go CH + 75 below row 2.
  Grid(f, 1, 12, 6, x13 + CW + 10, CW + 10, y0, CH + 50);
  f.S(2, f.Tx(6) + CW + Nearest(CW / 2.0), y0);
  for (int i = 0; i < 8; ++i) f.T(13 + i, x13 + i * (CW + 10), f.Ty(7) + CH + 75);
}

void SevenFiveFive(LayoutFrame& f) {
  const int CW = f.CW;
  int a = f.SmallScreen ? 3 : 6;
  int ty = f.Row[1] + 15;
  f.S(2, 25, ty);
  // x0 keeps the row at least 30 right of the talon's right edge.
  int x0 = std::max(25 + CW + 30, Nearest((f.W - 7 * CW - 6 * a) / 2.0));
  for (int i = 0; i < 7; ++i) f.T(1 + i, x0 + i * (CW + a), ty);
  for (int i = 0; i < 5; ++i) {
    // Piles 8-12 and 13-17 go under piles 2-6.
    f.T(8 + i, f.Tx(2 + i), f.Row[3] + 15);
    f.T(13 + i, f.Tx(2 + i), f.Row[4] + 15);
  }
}

void SingleFoundation(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int fx = std::max(25, Nearest((f.W - 2 * CW - 50) / 2.0));
  int fy = f.Block(2 * CH + 110, f.area.Top + 25);
  f.S(0, fx, fy + CH + 30);
  f.S(1, fx + CW + 50, fy + CH + 30);
  // The foundation is centred over stock and waste, half of their CW + 50 pitch right of the
  // stock.
  f.F(1, fx + Nearest((CW + 50) / 2.0), fy);
}

void EightFoundations(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int fx = std::max(25, Nearest((f.W - 8 * CW - 35) / 2.0));
  int fy = f.Block(2 * CH + 45 + 60, f.area.Top + 2);
  for (int i = 0; i < 8; ++i) f.F(1 + i, fx + i * (CW + 5), fy);
  f.S(0, f.Fx(4) - 15, fy + CH + 45);
  f.S(1, f.Fx(5) + 15, fy + CH + 45);
}

void FrameOfSeven(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  // t is the gap: a third of a card on small screens, CH / 2.5 otherwise.
  int t = f.SmallScreen ? Nearest(CH / 3.0) : Nearest(CH / 2.5);
  int y0 = f.Block(3 * CH + 2 * t + 20, f.area.Top + 10);
  int x0 = Nearest((f.W - 3 * CW - 2 * t) / 2.0);
  // Keeps room left of the frame for the stock column.
  x0 = std::max(x0, 3 * t + 25 + CW);
  for (int i = 0; i < 3; ++i) f.T(1 + i, x0 + i * (CW + t), y0);
  f.T(4, f.Tx(1), y0 + CH + t);
  f.T(5, f.Tx(3), y0 + CH + t);
  f.T(6, f.Tx(1), y0 + 2 * (CH + t));
  f.T(7, f.Tx(3), y0 + 2 * (CH + t));
  // The foundation sits in the middle column, half a pitch above the bottom row's top, between
  // rows 2 and 3.
  f.F(1, f.Tx(2), f.Ty(6) - Nearest((CH + t) / 2.0));
  // Stock and waste are centred in the space left of x0, placed symmetrically about row 2's centre
  // with a 40-pixel gap between them.
  int sx = Nearest((x0 - CW) / 2.0);
  f.S(0, sx, y0 + CH - Nearest(CH / 2.0) + t - 20);
  f.S(1, sx, y0 + CH + Nearest(CH / 2.0) + t + 20);
}

void TwoFoundationRowsOverEight(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int x = std::max(25, Nearest((f.W - 8 * CW - 35) / 2.0));
  int y = f.area.Top + 5;
  // One column per index: foundation 9 + i on top, then foundation 1 + i, then tableau 1 + i, at a
  // pitch of CW + 5.
  for (int i = 0; i < 8; ++i) {
    int cx = x + i * (CW + 5);
    f.F(9 + i, cx, y);
    f.F(1 + i, cx, y + CH + 5);
    f.T(1 + i, cx, y + 2 * (CH + 5));
  }
}

void Diamond(LayoutFrame& f) {
  const int CW = f.CW, CH = f.CH;
  int x0 = std::max(25, Nearest((f.W - 9 * CW - 60) / 2.0));
  int y0 = f.Block(4 * CH + 35 + 20, f.area.Top + 10);
  // f1 is the column after four tableau piles plus 10. Foundations 1 and 4 stand on it, and 2 and
  // 3 half a card lower on either side.
  int f1 = x0 + 4 * CW + 30;
  f.F(1, f1, y0);
  f.F(2, f1 - CW - 10, y0 + Nearest(CH / 2.0));
  f.F(3, f1 + CW + 10, f.Fy(2));
  f.F(4, f1, y0 + CH + 10);
  int ty = f.Fy(4) + CH + 10;
  for (int i = 0; i < 4; ++i) {
    f.T(1 + i, x0 + i * (CW + 5), ty);
    f.T(5 + i, f1 + CW + 15 + i * (CW + 5), ty);
  }
  // Reserve 1 fills the gap in the tableau row at f1; stock and waste flank it below.
  f.R(1, f1, ty);
  f.S(0, f1 - 15 - Nearest(CW / 2.0), ty + CH + 25);
  f.S(1, f1 + 15 + Nearest(CW / 2.0), ty + CH + 25);
}

// A template names more piles than some of its games use: those keep their
// "not used" values, so nothing outside the game's counts is drawn or hit.
void KeepCountedPiles(LayoutFrame& f) {
  GameContext& ctx = f.ctx;
  // std::max keeps a negative count from starting below index 0; a count at or above the maximum
  // leaves the loop empty.
  for (int i = std::max(0, f.codes.TableauCount); i < kMaxTableaus; ++i) {
    ctx.TableauX[static_cast<size_t>(i)] = kUnusedTableau;
    ctx.TableauY[static_cast<size_t>(i)] = kUnusedTableau;
  }
  for (int i = std::max(0, f.codes.FoundationCount); i < kMaxFoundations; ++i) {
    ctx.FoundationX[static_cast<size_t>(i)] = kUnusedFoundation;
    ctx.FoundationY[static_cast<size_t>(i)] = kUnusedFoundation;
  }
  for (int i = std::max(0, f.codes.ReserveCount); i < kMaxReserves; ++i) {
    ctx.ReserveX[static_cast<size_t>(i)] = kUnusedReserve;
    ctx.ReserveY[static_cast<size_t>(i)] = kUnusedReserve;
  }
}

// Lays the table out from its template; false for a code no template knows.
bool LayOutTemplate(LayoutFrame& f, code::LayoutTemplate layoutTemplate) {
  using code::LayoutTemplate;
  // Grid3x3 and Grid4x3 share SmallGrid, and the two column-with-centre templates share
  // ColumnsWithCentre. A value matching no case falls through to the false return.
  switch (layoutTemplate) {
    case LayoutTemplate::Grid4x4: Grid4x4(f); return true;
    case LayoutTemplate::Cross: Cross(f); return true;
    case LayoutTemplate::RowsAndTalon: RowsAndTalon(f); return true;
    case LayoutTemplate::Staircase: Staircase(f); return true;
    case LayoutTemplate::FixedColumns: FixedColumns(f); return true;
    case LayoutTemplate::FoundationsOverTwoRows: FoundationsOverTwoRows(f); return true;
    case LayoutTemplate::TwoRowsBetweenFoundations: TwoRowsBetweenFoundations(f); return true;
    case LayoutTemplate::GridBetweenFoundations: GridBetweenFoundations(f); return true;
    case LayoutTemplate::FourColumns: FourColumns(f); return true;
    case LayoutTemplate::FoundationColumnLeft: FoundationColumnLeft(f); return true;
    case LayoutTemplate::Clock: Clock(f); return true;
    case LayoutTemplate::FoundationsOnly: FoundationsOnly(f); return true;
    case LayoutTemplate::TalonOverTwoRows: TalonOverTwoRows(f); return true;
    case LayoutTemplate::ReservesUnderStock: ReservesUnderStock(f); return true;
    case LayoutTemplate::RowAndFoundationColumn: RowAndFoundationColumn(f); return true;
    case LayoutTemplate::Grid5x5: Grid5x5(f); return true;
    case LayoutTemplate::Castle: Castle(f); return true;
    case LayoutTemplate::Grid5x5Right: Grid5x5Right(f); return true;
    case LayoutTemplate::RowUnderFoundations: RowUnderFoundations(f); return true;
    case LayoutTemplate::CrossWithFoundations: CrossWithFoundations(f); return true;
    case LayoutTemplate::RingOfSeventeen: RingOfSeventeen(f); return true;
    case LayoutTemplate::ThreeRowsAndReserves: ThreeRowsAndReserves(f); return true;
    case LayoutTemplate::TableauAroundFoundations: ColumnsWithCentre(f, true); return true;
    case LayoutTemplate::RowOfFour: RowOfFour(f); return true;
    case LayoutTemplate::SixteenFoundationsOverStock: SixteenFoundationsOverStock(f); return true;
    case LayoutTemplate::SixteenFoundationsOverRow: SixteenFoundationsOverRow(f); return true;
    case LayoutTemplate::EightOverFour: EightOverFour(f); return true;
    case LayoutTemplate::RowsOfFive: RowsOfFive(f); return true;
    case LayoutTemplate::Grid3x3Wide: Grid3x3Wide(f); return true;
    case LayoutTemplate::EightFoundationsBesideStock: EightFoundationsBesideStock(f); return true;
    case LayoutTemplate::FourRowsOfFive: FourRowsOfFive(f); return true;
    case LayoutTemplate::FoundationColumnRight: FoundationColumnRight(f); return true;
    case LayoutTemplate::StockFoundationsTableau: StockFoundationsTableau(f); return true;
    case LayoutTemplate::FrameOfTwelve: FrameOfTwelve(f); return true;
    case LayoutTemplate::FourColumnsStockBelow: FourColumnsStockBelow(f); return true;
    case LayoutTemplate::ReservesAtBottom: ReservesAtBottom(f); return true;
    case LayoutTemplate::FiveUnderFoundations: FiveUnderFoundations(f); return true;
    case LayoutTemplate::WideRows: WideRows(f); return true;
    case LayoutTemplate::Grid4x4Between: Grid4x4Between(f); return true;
    case LayoutTemplate::ColumnsAndFoundationPairs: ColumnsAndFoundationPairs(f); return true;
    case LayoutTemplate::GridAndFoundationGrid: GridAndFoundationGrid(f); return true;
    case LayoutTemplate::FourRowsOfFiveWithWaste: FourRowsOfFiveWithWaste(f); return true;
    case LayoutTemplate::FiveFiveThree: FiveFiveThree(f); return true;
    case LayoutTemplate::Grid3x3: SmallGrid(f, 3); return true;
    case LayoutTemplate::Grid4x3: SmallGrid(f, 4); return true;
    case LayoutTemplate::StockOverRow: StockOverRow(f); return true;
    case LayoutTemplate::FoundationsAroundTableau: ColumnsWithCentre(f, false); return true;
    case LayoutTemplate::TwoRowsOfSix: TwoRowsOfSix(f); return true;
    case LayoutTemplate::SixSixEight: SixSixEight(f); return true;
    case LayoutTemplate::SevenFiveFive: SevenFiveFive(f); return true;
    case LayoutTemplate::SingleFoundation: SingleFoundation(f); return true;
    case LayoutTemplate::EightFoundations: EightFoundations(f); return true;
    case LayoutTemplate::FrameOfSeven: FrameOfSeven(f); return true;
    case LayoutTemplate::TwoFoundationRowsOverEight: TwoFoundationRowsOverEight(f); return true;
    case LayoutTemplate::Diamond: Diamond(f); return true;
  }
  return false;
}

}  // namespace

void PlaceTemplate(LayoutFrame& f, code::LayoutTemplate layoutTemplate) {
  // For an unknown template nothing is written and KeepCountedPiles is skipped too, so the arrays
  // keep their earlier values.
  if (!LayOutTemplate(f, layoutTemplate)) return;
  KeepCountedPiles(f);
}

}  // namespace tw
