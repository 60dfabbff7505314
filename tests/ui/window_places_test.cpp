// Remembered windows on a smaller screen than the one they were saved on:
// the main window and the card counter come back inside the screen (the
// test platform's, 800 wide), and their places are written under the same
// keys.
#include <gtest/gtest.h>

#include <QScreen>

#include "core/datafiles.h"
#include "platform/sys/ini.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/card_counter.h"
#include "ui/window/screen_place.h"

namespace tw::testing {
namespace {

class WindowPlacesTest : public WindowTest {
 protected:
  // No fixed size: the window takes its remembered place.
  QSize WindowSize() override { return QSize(); }

  // The program started again on these "Preference" lines.
  void Restart(const std::vector<std::string>& keys) {
    program->Window().hide();
    program.reset();
    dir_->WriteCfg(QuietPreferences(keys));
    program = std::make_unique<Program>(dir_->Path(), TestOptions());
    int exitCode = -1;
    ASSERT_TRUE(program->Start(exitCode));
    program->Show();
    access().RunFirstActivation();
    QApplication::processEvents();
  }
  CardCounterWindow* Counter() { return window().findChild<CardCounterWindow*>(); }
  // The window with its frame.
  static QRect Outer(const QWidget& w) { return w.geometry().marginsAdded(FrameAround(&w)); }
  int Pref(const char* key) {
    return sys::IniFile(CfgFilePath(ctx())).ReadInteger("Preference", key, -99999);
  }
};

TEST_F(WindowPlacesTest, RememberedWindowsComeBackInsideASmallerScreen) {
  const QRect area = window().screen()->availableGeometry();
  ASSERT_LE(area.width(), 800);
  ASSERT_LT(area.height(), 1080);
  struct Case {
    const char* from;
    QRect main;
    QPoint counter;
  } cases[] = {
      // The case: a 1280x800 window, the counter near the right edge.
      {"1280x800", {0, 0, 1280, 800}, {782, 500}},
      // Both near the bottom right of a 1920x1080 screen.
      {"1920x1080", {1500, 850, 400, 200}, {1700, 900}},
      // The main window on a screen left of this one, the counter below it.
      {"a screen to the left", {-1500, 100, 1000, 700}, {300, 1000}},
  };
  for (const Case& c : cases) {
    Restart({"MainWindowState_Maximized=N", "MainWindowState_Left=" + std::to_string(c.main.x()),
             "MainWindowState_Top=" + std::to_string(c.main.y()),
             "MainWindowState_Width=" + std::to_string(c.main.width()),
             "MainWindowState_Height=" + std::to_string(c.main.height()),
             "CardCounter_Left=" + std::to_string(c.counter.x()),
             "CardCounter_Top=" + std::to_string(c.counter.y()), "CardCounter_Visible=Y"});
    ASSERT_NE(Counter(), nullptr);
    ASSERT_TRUE(Counter()->isVisible()) << c.from;
    EXPECT_TRUE(area.contains(Outer(window())))
        << c.from << ": main window at " << window().x() << "," << window().y() << " "
        << window().width() << "x" << window().height();
    EXPECT_TRUE(area.contains(Outer(*Counter())))
        << c.from << ": counter at " << Counter()->x() << "," << Counter()->y();
    // Where they are now is what the next run finds, under the same keys.
    const QRect main = window().geometry();
    const QPoint counter = Counter()->pos();
    window().close();
    EXPECT_EQ(Pref("MainWindowState_Left"), main.x()) << c.from;
    EXPECT_EQ(Pref("MainWindowState_Top"), main.y()) << c.from;
    EXPECT_EQ(Pref("MainWindowState_Width"), main.width()) << c.from;
    EXPECT_EQ(Pref("MainWindowState_Height"), main.height()) << c.from;
    EXPECT_EQ(Pref("CardCounter_Left"), counter.x()) << c.from;
    EXPECT_EQ(Pref("CardCounter_Top"), counter.y()) << c.from;
  }

  // Places that fit are kept as they were.
  Restart({"MainWindowState_Maximized=N", "MainWindowState_Left=100", "MainWindowState_Top=80",
           "MainWindowState_Width=500", "MainWindowState_Height=400", "CardCounter_Left=300",
           "CardCounter_Top=200", "CardCounter_Visible=Y"});
  EXPECT_EQ(window().geometry(), QRect(100, 80, 500, 400));
  ASSERT_NE(Counter(), nullptr);
  EXPECT_EQ(Counter()->pos(), QPoint(300, 200));
}

// The shared fitting: moved inside, made smaller only where the area is.
TEST(ScreenPlaceTest, FitInsideMovesAndShrinksOnlyAsNeeded) {
  const QRect area(0, 0, 800, 600);
  struct Case {
    QRect outer, fitted;
  } cases[] = {
      {{10, 20, 300, 200}, {10, 20, 300, 200}},
      {{782, 500, 206, 150}, {594, 450, 206, 150}},
      {{-1500, 100, 1008, 738}, {0, 0, 800, 600}},
      {{-50, -40, 100, 100}, {0, 0, 100, 100}},
      {{100, 100, 900, 100}, {0, 100, 800, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitInside(c.outer, area), c.fitted) << c.outer.x();
  EXPECT_EQ(FitInside(QRect(700, 550, 200, 100), QRect(800, 0, 1024, 768)),
            QRect(800, 550, 200, 100));
}

}  // namespace
}  // namespace tw::testing
