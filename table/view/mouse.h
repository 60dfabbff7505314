// The table's mouse handlers: a press turns the stock, deals, turns a card
// face up, plays a discard, shows a covered card while the right button is
// held, or lifts a card or run; moving drags the lifted picture; the release
// drops it or puts it back, then fills and autoplays. Positions are window
// coordinates of the table area. The main window calls these; input that
// arrives while a move or flight is under way (InputBusy) is ignored, but for
// a left press on the stock: that is kept and played as a click of its own
// when the release that ends the move has been handled, so that N clicks on
// the stock turn N times whatever the pace. The stock turns the same way
// whatever else has changed meanwhile; any other press would be played
// against a table the player no longer sees.
#pragma once

#include "core/state.h"

namespace tw {

class PlayView;

enum class MouseButton { Left, Right, Middle };

void TableMouseDown(GameContext& ctx, PlayView& view, MouseButton button, int shift, int x, int y);
// The pointer moved (button held or not).
void TableMouseMove(GameContext& ctx, PlayView& view, int x, int y);
void TableMouseUp(GameContext& ctx, PlayView& view);
// Qt delivers press, release, double-click, release: the double-click event
// stands for the second press, so the card goes to a foundation first and the
// press that the double-click swallows comes after.
void TableDoubleClick(GameContext& ctx, PlayView& view, MouseButton button, int shift, int x,
                      int y);

// A left press that arrived while the table was busy (the main window
// offers those it swallows): kept when it lies on the stock of the deal in
// play. True when it was kept.
bool KeepStockPress(GameContext& ctx, int x, int y);
// The kept stock presses played now, each as a press and release on the
// stock (TableMouseUp does so itself; the window calls this after a move
// whose release it never saw).
void PlayKeptStockClicks(GameContext& ctx, PlayView& view);

}  // namespace tw
