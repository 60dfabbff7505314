// The three input filters: what each swallows, what passes, what each
// swallowed input does; and the pile lookups of the main window.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/cards.h"
#include "tests/ui/ui_fixture.h"

namespace tw::testing {
namespace {

// Events go to the table surface at one fixed point, and swallowing is read from the filter's own
// counter.
class InputFilterTest : public WindowTest {
 protected:
  // Sends the event to the table surface; true when it was swallowed.
  bool Swallowed(QEvent* event) {
    const int before = access().Filter().Swallowed();
    QApplication::sendEvent(surface(), event);
    delete event;
    return access().Filter().Swallowed() > before;
  }
  // The pressed button is also the only button held.
  static QEvent* Press(Qt::MouseButton b) {
    return new QMouseEvent(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300), b, b,
                           Qt::NoModifier);
  }
  static QEvent* DoubleClick() {
    return new QMouseEvent(QEvent::MouseButtonDblClick, QPointF(300, 300), QPointF(300, 300),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  }
  // After a release no button is held, so the held buttons are NoButton.
  static QEvent* Release() {
    return new QMouseEvent(QEvent::MouseButtonRelease, QPointF(300, 300), QPointF(300, 300),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  }
  static QEvent* Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return new QKeyEvent(QEvent::KeyPress, key, m);
  }
  // The event Qt sends before a key reaches the shortcuts, letting a widget claim the key first.
  static QEvent* Override(int key) { return new QKeyEvent(QEvent::ShortcutOverride, key, {}); }
};

// Busy swallows left and right presses, double clicks, keys and shortcut overrides but passes the
// middle button and releases; every won-animation case is swallowed; Pause passes Alt, Alt+F4 and
// releases.
TEST_F(InputFilterTest, EachFilterSwallowsItsInputs) {
  using M = InputFilter::Mode;
  int wonStops = 0, pauseEnds = 0;
  access().Filter().SetOnWonInput([&] { ++wonStops; });
  access().Filter().SetOnPauseInput([&] { ++pauseEnds; });
  struct Case {
    M mode;
    std::function<QEvent*()> make;
    bool swallowed;
  } cases[] = {
      {M::None, [] { return Press(Qt::LeftButton); }, false},
      {M::None, [] { return Key(Qt::Key_F2); }, false},
      {M::Busy, [] { return Press(Qt::LeftButton); }, true},
      {M::Busy, [] { return Press(Qt::RightButton); }, true},
      {M::Busy, [] { return Press(Qt::MiddleButton); }, false},
      {M::Busy, [] { return DoubleClick(); }, true},
      {M::Busy, [] { return Release(); }, false},
      {M::Busy, [] { return Key(Qt::Key_F2); }, true},
      {M::Busy, [] { return Override(Qt::Key_F2); }, true},
      {M::WonAnimation, [] { return Press(Qt::MiddleButton); }, true},
      {M::WonAnimation, [] { return Key(Qt::Key_Alt); }, true},
      {M::WonAnimation, [] { return Override(Qt::Key_F2); }, true},
      {M::Pause, [] { return Press(Qt::LeftButton); }, true},
      {M::Pause, [] { return Key(Qt::Key_F2); }, true},
      {M::Pause, [] { return Key(Qt::Key_Alt); }, false},
      {M::Pause, [] { return Key(Qt::Key_F4, Qt::AltModifier); }, false},
      {M::Pause, [] { return Release(); }, false},
  };
  // Each case sets its mode first; the failure message names the case by its index in the array.
  for (const Case& c : cases) {
    access().Filter().Set(c.mode);
    EXPECT_EQ(Swallowed(c.make()), c.swallowed) << "case " << (&c - cases);
  }
  access().Filter().Set(M::None);
  // A key sent by a program is first offered to the shortcuts as well.
  EXPECT_GE(wonStops, 3);
  EXPECT_EQ(pauseEnds, 2);  // the key and the press; a shortcut question ends nothing
}

// A key sent to another top-level widget is not counted, even while the table is busy.
TEST_F(InputFilterTest, DialogsKeepTheirInputWhileTheTableIsBusy) {
  QWidget dialog;
  dialog.show();
  access().Filter().Set(InputFilter::Mode::Busy);
  const int before = access().Filter().Swallowed();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &key);
  EXPECT_EQ(access().Filter().Swallowed(), before);
  access().Filter().Set(InputFilter::Mode::None);
}

// A swallowed key during the won animation clears the running flag, so a later StopWonAnimation
// has nothing left to stop; with the filter off the same key passes.
TEST_F(InputFilterTest, TheWonAnimationFilterStopsTheAnimation) {
  ctx().TfrmMain.WinAnimationRunning = 1;
  port().SetWonAnimationFilter(true);
  EXPECT_TRUE(Swallowed(Key(Qt::Key_Space)));
  EXPECT_EQ(ctx().TfrmMain.WinAnimationRunning, 0);
  EXPECT_FALSE(access().StopWonAnimation());
  port().SetWonAnimationFilter(false);
  EXPECT_FALSE(Swallowed(Key(Qt::Key_Space)));
}

// Piles are strings of three-digit card codes and the top card is the last code, so "012040" gives
// 40; numbered names are one-based, as Fila12 reads pile 11; an empty pile or an unknown name
// gives 0.
TEST_F(InputFilterTest, PileTopCardsByName) {
  ctx().MazzoPiles[0] = "012040";
  ctx().MazzoPiles[1] = "";
  ctx().DestPiles[0] = "001";
  ctx().FilaPiles[11] = "104052";
  ctx().AppoggPiles[7] = "033";
  const std::pair<const char*, int> cases[] = {{"Mazzo", 40},  {"Mazzo_Vis", 0}, {"Dest1", 1},
                                               {"Fila12", 52}, {"Appogg8", 33},  {"Nothing", 0},
                                               {"Fila27", 0}};
  for (const auto& [name, card] : cases) EXPECT_EQ(access().GetPileTopCard(name), card) << name;
}

// A copy of pile 3's top card is put in pile 20, past the game's piles; the lookup still answers
// 3, and card 0 is found nowhere.
TEST_F(InputFilterTest, TableauPileByTopCardFindsTheFirstInUse) {
  Deal(1, "2");
  const int top = TopCard(ctx().FilaPiles[3]);
  ctx().FilaPiles[20] = CardCodeText(top);  // beyond the game's eight piles
  int index = -1;
  ASSERT_TRUE(access().FindTableauPileByTopCard(top, index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(access().FindTableauPileByTopCard(0, index));
}

}  // namespace
}  // namespace tw::testing
