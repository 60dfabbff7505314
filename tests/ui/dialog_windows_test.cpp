// Windows over the table: help opened from a modal dialog, the end of the
// program with help open, the chooser's statistics, the card counter's
// first place, fixed form dialogs and the width of the question boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "core/gamesfile.h"
#include "core/util.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/card_counter.h"
#include "ui/dialogs/custom_rules.h"
#include "ui/dialogs/deal_number.h"
#include "ui/dialogs/favourites.h"
#include "ui/dialogs/overall_dialog.h"
#include "ui/dialogs/players_dialog.h"
#include "ui/dialogs/help_viewer.h"
#include "ui/dialogs/open_game.h"
#include "ui/dialogs/statistics_dialog.h"

namespace tw::testing {
namespace {

// Returns the first child of type T whose text matches exactly, or nullptr when none does.
template <typename T>
T* Named(QWidget* parent, const QString& text) {
  for (T* w : parent->findChildren<T*>()) {
    if (w->text() == text) return w;
  }
  return nullptr;
}

// A click as the window system delivers it: modality applies.
void SystemClick(QWidget* w) {
  // Clicks through the top-level window's handle at the widget's centre, so the click is blocked
  // or let through as modality decides, unlike a click sent to the widget itself.
  QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    w->mapTo(w->window(), w->rect().center()));
}

class DialogWindowsTest : public WindowTest {
 protected:
  HelpService& Help() { return program->Help(); }
};

TEST_F(DialogWindowsTest, HelpFromAModalDialogIsUsableAndOutlivesIt) {
  if (!Help().IsOpen()) GTEST_SKIP() << "help file not built";
  // Runs once with help opened from a single modal dialog, and once from a dialog run modally
  // inside another.
  for (int nested : {0, 1}) {
    QDialog outer(&window());
    QDialog inner(&outer);
    QDialog& top = nested ? inner : outer;
    std::string page;
    WhenShown(&outer, [&] {
      // When nested, the outer dialog runs the inner one and closes once the inner one returns, so
      // both exec calls unwind.
      if (nested) {
        inner.exec();
        outer.accept();
        return;
      }
    });
    WhenShown(&top, [&] {
      Help().ShowTopic("proc", 4008);
      HelpWindow* w = Help().Window("proc");
      ASSERT_NE(w, nullptr);
      QApplication::processEvents();
      // Reaching the contents page through a window-system click proves the help window takes
      // input while a dialog is modal.
      SystemClick(Named<QToolButton>(w, "&Contents"));
      page = w->CurrentPage().toStdString();
      top.accept();
    });
    outer.exec();
    EXPECT_EQ(page, "contents.html") << "nested " << nested;
    // Given back when the dialog closed, still open over the main window.
    HelpWindow* w = Help().Window("proc");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // After the dialog closes, the help window is reattached to the main window's handle.
    EXPECT_EQ(w->windowHandle()->transientParent(), handle());
    w->close();
  }
}

// Opened from a dialog that hangs over the bottom of the screen, help lies
// inside the screen's available area with room for its title bar.
TEST_F(DialogWindowsTest, HelpFromALowDialogStaysOnTheScreen) {
  if (!Help().IsOpen()) GTEST_SKIP() << "help file not built";
  QDialog low(&window());
  low.resize(360, 240);
  const QRect area = window().screen()->availableGeometry();
  // Places the dialog 200 pixels from the right edge and 120 from the bottom, so its 360×240 body
  // hangs off the screen.
  low.move(area.right() - 200, area.bottom() - 120);
  QRect shown;
  WhenShown(&low, [&] {
    Help().ShowTopic("proc", 1020);
    QApplication::processEvents();
    HelpWindow* w = Help().Window("proc");
    ASSERT_NE(w, nullptr);
    // Extends the frame 28 pixels upward, so the check also demands room for a title bar above it.
    shown = w->frameGeometry().adjusted(0, -28, 0, 0);
    low.accept();
  });
  low.exec();
  EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width()
                                    << "x" << shown.height() << " in " << area.width() << "x"
                                    << area.height();
}

TEST_F(DialogWindowsTest, ClosingTheMainWindowEndsTheProgramWithHelpOpen) {
  if (!Help().IsOpen()) GTEST_SKIP() << "help file not built";
  Help().ShowTopic("rules", 3000 + kKlondike);
  ASSERT_TRUE(Help().Window("rules")->isVisible());
  bool stillRunning = false;
  // If the program is still running after 5 seconds, the watchdog ends the loop with code 1 and
  // flags it.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&stillRunning] {
    stillRunning = true;
    QApplication::exit(1);
  });
  // Queued so that the quit command runs inside the event loop started below.
  QTimer::singleShot(0, &window(), [this] { window().Action("mnuEsci")->trigger(); });
  watchdog.start(5000);
  QApplication::exec();
  watchdog.stop();
  EXPECT_FALSE(stillRunning);
}

TEST_F(DialogWindowsTest, ChooserStatisticsButtonAndPopupShowTheSelectedGameAndPlayer) {
  OpenGameDialog& chooser = program->OpenGame();
  std::vector<std::string> shown;
  // Each statistics dialog records its title and selected player, then closes itself.
  window().PrepareDialogs().Statistics = [&shown](QDialog& d) {
    WhenShown(&d, [&shown, &d] {
      auto& stats = static_cast<StatisticsDialog&>(d);
      shown.push_back(stats.windowTitle().toStdString() + " " +
                      stats.Players()->currentText().toStdString());
      d.accept();
    });
  };
  WhenShown(&chooser, [&] {
    QTreeWidgetItem* node = chooser.FindNode(kKlondike);
    ASSERT_NE(node, nullptr);
    chooser.SelectNode(node);
    QApplication::processEvents();
    SystemClick(Named<QPushButton>(&chooser, "Statistics"));
    // The tree's pop-up menu, opened with the right button.
    QTreeWidget* tree = chooser.Tree();
    const QPoint at = tree->viewport()->mapTo(&chooser, tree->visualItemRect(node).center());
    QTest::mouseClick(chooser.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    for (QAction* a : popup->actions()) {
      if (a->text() == "Statistics...") {
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->actionGeometry(a).center());
      }
    }
    chooser.reject();
  });
  window().Action("mnuOpen")->trigger();
  window().PrepareDialogs().Statistics = nullptr;
  const std::string want =
      "Statistics [" + TrimRightSpaces(GameNameFromNumber(ctx(), kKlondike)) + "] Tester";
  // The button and the pop-up menu must each open statistics for the selected game and player,
  // giving two equal entries.
  EXPECT_EQ(shown, (std::vector<std::string>{want, want}));
}

TEST_F(DialogWindowsTest, CardCounterFirstOpensBelowTheMenusAndTheTopRow) {
  Deal(kFreeCell, "7");
  window().Action("mnuCardCounter")->trigger();
  QApplication::processEvents();
  auto* counter = window().findChild<CardCounterWindow*>();
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(counter->isVisible());
  const QRect frame = counter->frameGeometry();
  // The top row: the free cells and foundations of FreeCell.
  const QPoint rowBottom(0, ctx().GetFoundationY(0) + ctx().CardHeight);
  // The counter opens below both the FreeCell top row and the menu bar, with its top-left corner
  // inside the main window's frame.
  EXPECT_GT(frame.top(), surface()->mapToGlobal(rowBottom).y());
  const QPoint menuBottom(0, window().menuBar()->height());
  EXPECT_GT(frame.top(), window().menuBar()->mapToGlobal(menuBottom).y());
  EXPECT_TRUE(window().frameGeometry().contains(frame.topLeft()));
  counter->close();
}

// Form dialogs keep the size of their form: no resize handle at the
// bottom edge (the grids and charts may grow).
TEST_F(DialogWindowsTest, FormDialogsCannotBeResized) {
  Deal(kFreeCell, "7");
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(std::make_unique<StatisticsDialog>(ctx(), StatisticsHooks{}, &window()));
  dialogs.push_back(std::make_unique<OverallDialog>(ctx(), &window()));
  dialogs.push_back(std::make_unique<OverallPublishDialog>(std::string(68, '1'), "x", &window()));
  dialogs.push_back(std::make_unique<DealNumberDialog>(ctx(), prompts, &window()));
  dialogs.push_back(std::make_unique<PlayersDialog>(ctx(), prompts, &window()));
  dialogs.push_back(std::make_unique<FavouritesDialog>(ctx(), &window()));
  dialogs.push_back(std::make_unique<CustomRulesDialog>(ctx(), prompts, &window()));
  for (auto& d : dialogs) {
    d->show();
    QApplication::processEvents();
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(d->minimumSize(), d->maximumSize()) << d->objectName().toStdString();
    d->close();
  }
}

TEST(QuestionBoxes, AreWideEnoughForTheirTitle) {
  qt::QtPrompts prompts("Tarnwell 2000");
  bool asked = false;
  int width = 0;
  // Runs once the question box is modal and presses Yes, so AskYesNo returns true.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = true;
    width = box->width();
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(prompts.AskYesNo("Quit this game?"));
  ASSERT_TRUE(asked);
  QFont bold = QApplication::font();
  bold.setBold(true);
  // The title, the window menu and three title-bar buttons.
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance("Tarnwell 2000") + 120);
}

}  // namespace
}  // namespace tw::testing
