// Demo mode in the real main window: the demo bar's buttons and scroll bar
// move the table to the recorded positions, single steps sound and jumps do
// not, the table only beeps, and switching off leaves the deal shown at its
// first position.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <filesystem>

#include "engine/demo_source.h"
#include "engine/savegame.h"
#include "engine/undo.h"
#include "tests/support/table_text.h"
#include "platform/qt/sound_player.h"
#include "tests/ui/ui_fixture.h"

namespace tw::testing {
namespace {

// Fixture for the demo tests. It turns on the undo and redo sounds, which the sound test listens
// for.
class DemoTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skipped fixture has no window, so the settings are not touched.
    if (IsSkipped()) return;
    ctx().SetCfg(cfg::Sounds_Undo, "Y");
    ctx().SetCfg(cfg::Sounds_Redo, "Y");
  }

  // The table at every position of the shipped demonstration, read apart
  // from the window.
  std::vector<std::string> Positions() {
    // A separate headless game opened from the distribution folder gives the expected tables
    // without going through the window.
    HeadlessPlay play(std::string(TW_DIST_DIR) + "/");
    play.ctx.SetCfg(cfg::Game, std::to_string(kKlondike));
    std::string error;
    EXPECT_TRUE(OpenDemoGame(play.ctx, error)) << error;
    // The first loop runs UndoRedo until it fails, reaching the earliest position. The second
    // steps the other way, recording each table, so entry i is position i and the last index is
    // the final position.
    while (UndoRedo(play.ctx, true, true)) {
    }
    std::vector<std::string> tables{TableText(play.ctx)};
    while (UndoRedo(play.ctx, false, true)) tables.push_back(TableText(play.ctx));
    return tables;
  }

  QAction& Demo() { return *window().Action("mnuDemo"); }
  QScrollBar& Bar() { return *qobject_cast<QScrollBar*>(DemoControl("scbDemoMove")); }
  void Push(const char* name) {
    auto* b = qobject_cast<QPushButton*>(DemoControl(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Asks the bar's own style where a part lies, so that clicks land on the thumb, groove or arrows
  // whatever the style draws.
  QRect Part(QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(&Bar());
    opt.orientation = Qt::Horizontal;
    opt.minimum = Bar().minimum();
    opt.maximum = Bar().maximum();
    opt.sliderPosition = Bar().sliderPosition();
    opt.sliderValue = Bar().value();
    opt.singleStep = Bar().singleStep();
    opt.pageStep = Bar().pageStep();
    opt.subControls = QStyle::SC_All;
    return Bar().style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &Bar());
  }
  // Checks that four views agree on one position: the demo's position, the bar's value, the "p/n"
  // counter and the table itself.
  void ExpectAt(const std::vector<std::string>& tables, int position, const char* after) {
    const int n = static_cast<int>(tables.size()) - 1;
    EXPECT_EQ(access().DemoPosition(), position) << after;
    EXPECT_EQ(Bar().value(), position) << after;
    EXPECT_EQ(DemoCounterText().toStdString(),
              std::to_string(position) + "/" + std::to_string(n))
        << after;
    // Compared with EXPECT_TRUE so that a failure does not print two whole tables.
    EXPECT_TRUE(TableText(ctx()) == tables[static_cast<size_t>(position)]) << after;
  }
};

TEST_F(DemoTest, TheBarMovesTheTableToTheRecordedPositions) {
  const std::vector<std::string> tables = Positions();
  const int n = static_cast<int>(tables.size()) - 1;
  // More than ten positions leaves room for the steps of three and the mid-bar drag below.
  ASSERT_GT(n, 10);
  Deal(kKlondike, "77");
  ASSERT_TRUE(Demo().isEnabled());
  Demo().trigger();
  ASSERT_TRUE(ctx().DemoMode);
  EXPECT_TRUE(Demo().isChecked());
  EXPECT_TRUE(DemoControl("btnDemoFirst")->isVisible());
  EXPECT_EQ(Bar().maximum(), n);
  ExpectAt(tables, 0, "loading");
  // The dealt cards are on the screen: the first tableau card is mostly white.
  QApplication::processEvents();
  const QImage shown = surface()->grab().toImage();
  const QRect card(CardPlace(TopCard(ctx().FilaPiles[0])), QSize(ctx().CardWidth, ctx().CardHeight));
  long light = 0;
  for (int y = card.top(); y <= card.bottom(); ++y) {
    for (int x = card.left(); x <= card.right(); ++x) light += qGray(shown.pixel(x, y));
  }
  EXPECT_GT(light / (card.width() * card.height()), 160) << "no card drawn";
  EXPECT_FALSE(ctx().TfrmMain.GameInProgress);
  // Demo mode turns off the commands that would change or keep the game.
  for (const char* off : {"mnuSave", "mnuUndo", "mnuRedo", "mnuRestartGame", "mnuPause"}) {
    EXPECT_FALSE(window().Action(off)->isEnabled()) << off;
  }

  struct Step {
    const char* button;
    int position;
  };
  // Traced: Next goes 0→3→6, Prior goes back to 3, First goes to 0, and Prior at 0 stays at 0.
  // Last goes to n, Next at n stays at n, Prior goes to n−3, then Last and First again.
  for (const Step& s : {Step{"btnDemoNext", 3}, Step{"btnDemoNext", 6}, Step{"btnDemoPrior", 3},
                        Step{"btnDemoFirst", 0}, Step{"btnDemoPrior", 0}, Step{"btnDemoLast", n},
                        Step{"btnDemoNext", n}, Step{"btnDemoPrior", n - 3},
                        Step{"btnDemoLast", n}, Step{"btnDemoFirst", 0}}) {
    Push(s.button);
    ExpectAt(tables, s.position, s.button);
  }

  // A drag of the thumb moves once, when it is let go.
  const QPoint from = Part(QStyle::SC_ScrollBarSlider).center();
  const QRect groove = Part(QStyle::SC_ScrollBarGroove);
  const QPoint to(groove.left() + groove.width() / 2, from.y());
  QTest::mousePress(&Bar(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&Bar(), from + QPoint(5, 0));
  QTest::mouseMove(&Bar(), to);
  // Until the button is released, the table stays at the first position.
  EXPECT_TRUE(TableText(ctx()) == tables[0]) << "the table waits for the drag to end";
  QTest::mouseRelease(&Bar(), Qt::LeftButton, Qt::NoModifier, to);
  const int dragged = Bar().value();
  // The middle of the groove must land between a quarter and three quarters of the range.
  EXPECT_GT(dragged, n / 4);
  EXPECT_LT(dragged, 3 * n / 4);
  ExpectAt(tables, dragged, "drag");
  EXPECT_EQ(ctx().GameState.DemoTrackFrom(), 0);
  // One click on the forward arrow moves exactly one position on from where the drag left off.
  QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier,
                    Part(QStyle::SC_ScrollBarAddLine).center());
  ExpectAt(tables, dragged + 1, "arrow");
}

TEST_F(DemoTest, ASingleStepSoundsAndAJumpIsSilent) {
  Deal(kKlondike, "77");
  Demo().trigger();
  ASSERT_TRUE(ctx().DemoMode);
  qt::SoundPlayer& player = program->Sound();
  struct Case {
    std::function<void()> act;
    const char* sound;
  };
  const Case cases[] = {
      {[&] { Push("btnDemoNext"); }, ""},
      {[&] {
         QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier,
                           Part(QStyle::SC_ScrollBarAddLine).center());
       },
       "Redo"},
      {[&] {
         QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier,
                           Part(QStyle::SC_ScrollBarSubLine).center());
       },
       "Undo"},
      {[&] { Push("btnDemoLast"); }, ""},
      {[&] { Push("btnDemoFirst"); }, ""},
  };
  for (const Case& c : cases) {
    // Stopping first means Current reports only the sound started by this case.
    player.Stop();
    const int before = access().DemoPosition();
    c.act();
    EXPECT_NE(access().DemoPosition(), before);
    EXPECT_EQ(player.Current(), c.sound) << "after position " << before;
  }
}

// Dragging a tableau card and clicking the stock should each beep. The table and position stay at
// 3, where one Next left them.
TEST_F(DemoTest, APressOnTheTableBeepsAndMovesNothing) {
  Deal(kKlondike, "77");
  Demo().trigger();
  Push("btnDemoNext");
  const std::string before = TableText(ctx());
  const int beeps = prompts.beeps;
  const int top = TopCard(ctx().FilaPiles[6]);
  ASSERT_GT(top, 0);
  Drag(Grip(top), Grip(top) + QPoint(-300, 0));
  Click(QPoint(ctx().GetStockX(0) + 5, ctx().GetStockY(0) + 5));
  EXPECT_GE(prompts.beeps, beeps + 2);
  EXPECT_EQ(TableText(ctx()), before);
  EXPECT_EQ(access().DemoPosition(), 3);
}

// Closed anywhere, the demo leaves its deal at the first position under the
// title naming it, with no deal in progress; the next deal is drawn where a
// deal is drawn without the demo bar.
TEST_F(DemoTest, SwitchingOffLeavesTheShownDealAtItsFirstPosition) {
  const std::vector<std::string> tables = Positions();
  const QImage bare = surface()->grab().toImage();
  Deal(kKlondike, "77");
  // The table's layout before the demo, which must come back once the demo bar is gone.
  const int stockY = ctx().StockBaseY[0], tableauY = ctx().TableauY[0];
  const QImage plain = surface()->grab().toImage();
  // The window's picture, checked to be what a full redraw of the table gives.
  auto shownAsRedrawn = [this](const char* when) {
    QApplication::processEvents();
    const QImage shown = surface()->grab().toImage();
    program->View().RedrawWholeTable();
    QApplication::processEvents();
    EXPECT_TRUE(shown == surface()->grab().toImage()) << when;
    return shown;
  };
  Demo().trigger();
  ASSERT_TRUE(ctx().DemoMode);
  const std::string title = window().windowTitle().toStdString();
  EXPECT_GT(ctx().StockBaseY[0], stockY) << "the demo bar pushes the table down";
  Push("btnDemoNext");
  Push("btnDemoClose");
  EXPECT_FALSE(ctx().DemoMode);
  EXPECT_FALSE(Demo().isChecked());
  EXPECT_TRUE(DemoControl("btnDemoFirst")->isHidden() ||
              !DemoControl("btnDemoFirst")->isVisible());
  EXPECT_FALSE(ctx().TfrmMain.GameInProgress);
  EXPECT_TRUE(TableText(ctx()) == tables[0]);
  EXPECT_EQ(UndoDepth(ctx()), 0);
  EXPECT_EQ(window().windowTitle().toStdString(), title);
  EXPECT_EQ(ctx().StockBaseY[0], stockY);
  EXPECT_EQ(ctx().TableauY[0], tableauY);
  const QImage shown = shownAsRedrawn("closed");
  // The picture differs from that of deal 77, because the demo's first position is what stays
  // shown.
  EXPECT_FALSE(shown == plain);
  // The cards are on show: each tableau pile's top card covers the table.
  for (int i = 0; i < ctx().GameRules.TableauCount(); ++i) {
    const int top = TopCard(ctx().FilaPiles[static_cast<size_t>(i)]);
    if (top <= 0) continue;
    const QPoint face = CardPlace(top) + QPoint(ctx().CardWidth / 2, ctx().CardHeight / 2);
    EXPECT_NE(shown.pixel(face), bare.pixel(face)) << "pile " << i + 1;
  }
  for (const char* on : {"mnuNew", "mnuSelect", "mnuDemo", "mnuRules"}) {
    EXPECT_TRUE(window().Action(on)->isEnabled()) << on;
  }
  for (const char* off : {"mnuSave", "mnuUndo", "mnuRedo", "mnuPause", "mnuQuitGame"}) {
    EXPECT_FALSE(window().Action(off)->isEnabled()) << off;
  }
  // Play goes on with a new deal, in place.
  window().Action("mnuNew")->trigger();
  EXPECT_TRUE(ctx().TfrmMain.GameInProgress);
  EXPECT_TRUE(window().Action("mnuRestartGame")->isEnabled());
  EXPECT_EQ(ctx().StockBaseY[0], stockY);
  EXPECT_EQ(ctx().TableauY[0], tableauY);
  shownAsRedrawn("dealt");
}

TEST_F(DemoTest, ADemoWithoutMovesShowsNoughtOfNought) {
  // The program's own Demos folder, holding a demonstration of a bare deal.
  const std::filesystem::path demos = std::filesystem::path(dir_->Path()) / "Demos";
  std::filesystem::remove(demos);
  std::filesystem::create_directories(demos);
  {
    HeadlessPlay play(std::string(TW_DIST_DIR) + "/");
    play.ctx.SetCfg(cfg::Game, std::to_string(kKlondike));
    ASSERT_TRUE(StartDealForPlay(play.ctx, "5"));
    StringList lines;
    BuildSavedGameLines(play.ctx, lines);
    ASSERT_TRUE(sys::ReplaceFileLines((demos / DemoFileName(kKlondike)).string(), lines));
  }
  Deal(kKlondike, "77");
  Demo().trigger();
  ASSERT_TRUE(ctx().DemoMode);
  EXPECT_EQ(DemoCounterText(), "0/0");
  EXPECT_EQ(Bar().maximum(), 0);
  // Next and Last have nowhere to go, and the counter stays "0/0".
  Push("btnDemoNext");
  Push("btnDemoLast");
  EXPECT_EQ(DemoCounterText(), "0/0");
}

TEST_F(DemoTest, AMissingDemoOrAKeptDealChangesNothing) {
  Deal(kKlondike, "77");
  const std::string dealt = TableText(ctx());
  // Declining the question keeps the deal, and demo mode is not entered.
  prompts.answer = false;
  Demo().trigger();
  EXPECT_FALSE(ctx().DemoMode);
  EXPECT_FALSE(Demo().isChecked());
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(TableText(ctx()), dealt);

  // With the Demos folder gone, a yes leads to a "File not found" message, and the deal in play is
  // kept.
  std::filesystem::remove(std::filesystem::path(dir_->Path()) / "Demos");
  prompts.answer = true;
  Demo().trigger();
  EXPECT_FALSE(ctx().DemoMode);
  EXPECT_FALSE(Demo().isChecked());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].find("File not found"), std::string::npos);
  EXPECT_TRUE(ctx().TfrmMain.GameInProgress);
  EXPECT_EQ(TableText(ctx()), dealt);
}

}  // namespace
}  // namespace tw::testing
