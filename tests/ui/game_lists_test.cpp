// Game-name combo and list boxes, and the advice box.
#include "ui/widgets/game_lists.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>

#include "core/datafiles.h"
#include "core/gamesfile.h"
#include "core/util.h"
#include "platform/sys/ini.h"
#include "tests/support/program_dir.h"
#include "ui/dialogs/msg_advice.h"

namespace tw {
namespace {

class GameListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!dir.LinkBuilt()) GTEST_SKIP() << "program directory not built";
    CreateSharedGlobals(ctx, dir.Path());
    std::string error;
    ASSERT_TRUE(LoadGameCatalogue(ctx, error)) << error;
    std::string record = "8000" + PadRight("Gentle Klondike", 50) + "0000\r\n0010041\r\n";
    for (int i = 0; i < 28; ++i) record += "\r\n";
    dir.Write("DATA/GAM_CUST.DAT", "[R-0301]\r\n" + record);
  }
  testing::ProgramDir dir;
  GameContext ctx;
};

// FillGamesCombo is given a game number to select: 5 must select Yukon, while -1 and 777 further
// down leave no selection, and 8000 selects the custom game.
TEST_F(GameListsTest, CombosShowTrimmedNamesSortedWithCustomGamesAndSelectTheGame) {
  QComboBox combo;
  FillGamesCombo(ctx, &combo, 5);
  // The combo holds every catalogue game plus the one custom game written in SetUp, so its count
  // is the catalogue size plus one.
  ASSERT_EQ(combo.count(), static_cast<int>(ctx.GameList.size()) + 1);
  EXPECT_EQ(combo.currentText(), "Yukon");
  const int custom = combo.findText("Gentle Klondike");
  ASSERT_GE(custom, 1);
  // Comparing the custom entry with its neighbours, ignoring case, shows it was sorted in among
  // the catalogue names rather than added at the end.
  EXPECT_LT(combo.itemText(custom - 1).compare("Gentle Klondike", Qt::CaseInsensitive), 0);
  EXPECT_GT(combo.itemText(custom + 1).compare("Gentle Klondike", Qt::CaseInsensitive), 0);
  // The padded name is kept for lookups.
  EXPECT_EQ(ItemGameName(&combo, combo.currentIndex()), PadRight("Yukon", 50));
  // Trailing spaces in the text looked up are ignored, but case is not: "yukon" finds nothing.
  EXPECT_EQ(IndexOfTrimmedText(&combo, "Yukon   "), combo.currentIndex());
  EXPECT_EQ(IndexOfTrimmedText(&combo, "yukon"), -1);

  FillGamesCombo(ctx, &combo, -1);
  EXPECT_EQ(combo.currentIndex(), -1);
  FillGamesCombo(ctx, &combo, 8000);
  EXPECT_EQ(combo.currentText(), "Gentle Klondike");
  FillGamesCombo(ctx, &combo, 777);  // no such game
  EXPECT_EQ(combo.currentIndex(), -1);

  QListWidget list;
  // The list box is filled from the same games as the combo, so the counts match, and 2 selects
  // Spider.
  FillGamesListBox(ctx, &list, 2);
  ASSERT_EQ(list.count(), combo.count());
  EXPECT_EQ(list.currentItem()->text(), "Spider");
  EXPECT_EQ(IndexOfTrimmedText(&list, "Spider"), list.currentRow());
}

// Shows the same advice three times: unticked, then ticked, then once more, when the earlier tick
// must keep the box from appearing.
TEST_F(GameListsTest, AdviceBoxTickedIsNotShownAgain) {
  int shown = 0;
  auto show = [&](bool tick, bool expectBox) {
    // The box runs its own event loop, so the answering timer is queued before ShowAdvice and
    // fires inside that loop. No timer is queued when no box is expected, so a stray one cannot
    // answer a later box.
    if (expectBox)
      QTimer::singleShot(0, [&, tick] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* box = qobject_cast<MsgAdviceDialog*>(w);
          if (!box || !box->isVisible()) continue;
          ++shown;
          EXPECT_EQ(box->windowTitle(), "Information");
          EXPECT_EQ(box->Message(), "Line one\nline two");
          EXPECT_EQ(box->Page(), MsgAdviceDialog::kScreenPage);
          box->DontShowBox()->setChecked(tick);
          box->accept();
        }
      });
    // The carriage return in the text given here comes back as a newline in the dialog's Message.
    return ShowAdvice(ctx, "Line one\rline two", "Small_Screen", 1, QtAdviceDialog(nullptr));
  };
  EXPECT_TRUE(show(false, true));
  EXPECT_TRUE(show(true, true));
  // With the box switched off, ShowAdvice returns false and the timer-counted total stays at two.
  EXPECT_FALSE(show(false, false));
  EXPECT_EQ(shown, 2);
  // The tick is stored as "N" under Show_Messages and the message's key in CFG.DAT.
  EXPECT_EQ(sys::IniFile(dir.File("DATA/CFG.DAT")).ReadString("Show_Messages", "Small_Screen", ""),
            "N");
}

}  // namespace
}  // namespace tw
