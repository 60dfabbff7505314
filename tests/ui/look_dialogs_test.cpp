// Tools/Options and Tools/Customize in the real main window: every control
// changed, the table and DATA\CFG.DAT checked, the values read back by a
// second start; Cancel changes nothing. Irregular piles picked by the mouse.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>

#include "core/cards.h"
#include "platform/gfx/draw.h"
#include "platform/gfx/picture_file.h"
#include "platform/sys/ini.h"
#include "table/view/table_view.h"
#include "tests/ui/ui_fixture.h"
#include "ui/widgets/bitmap_animated.h"
#include "ui/dialogs/customize_dialog.h"
#include "ui/dialogs/options_dialog.h"

namespace tw::testing {
namespace {

// Drives the Options and Customize dialogs of a running main window. A hook set on PrepareDialogs
// runs a lambda once the dialog is shown, and that lambda changes controls and presses OK, Cancel
// or Apply. After the dialog closes, each test checks the window and table at once, the Preference
// keys of DATA/CFG.DAT, and the config record in memory; Restart then checks what a freshly built
// Program reads back. Cancel tests compare the file and record before and after. The
// irregular-piles test deals until enough tableau tops are drawn shifted, then drags each one by
// its outer column.
void SavePages(QDialog& dialog, QTabWidget* pages, const char* prefix) {
  // Screenshots are optional: without TW_SCREENSHOT_DIR the function returns before touching the
  // pages, so the current page is left as it was.
  const char* out = std::getenv("TW_SCREENSHOT_DIR");
  if (!out) return;
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    // Runs the pending events so the newly selected page is laid out and painted before grab()
    // takes its picture.
    QApplication::processEvents();
    // Files are numbered from 1; with the prefix "options-page", index 0 is saved as
    // options-page-1.png in that folder.
    EXPECT_TRUE(dialog.grab().save(QString("%1/%2-%3.png").arg(out, prefix).arg(i + 1)));
  }
  // Leaves the first page current, whatever page was current before the pictures.
  pages->setCurrentIndex(0);
}

// Fixture helpers that read results from three places: the preferences file on disk, the config
// record in memory and the pixels of the drawn table.
class LookDialogsTest : public WindowTest {
 protected:
  // Reads from the [Preference] section of the file on disk, not from memory; a missing key gives
  // "?", which no expected value in these tests equals.
  std::string Ini(const char* key) {
    return sys::IniFile(dir_->Path() + "DATA/CFG.DAT").ReadString("Preference", key, "?");
  }
  // The whole config record as one string, so a Cancel test can compare it as a whole before and
  // after.
  std::string Record() { return ctx().CfgRecord.Get(1, 749); }
  // Looks up a widget by object name anywhere under the main window; findChild gives nullptr when
  // no child has that name.
  QWidget* Panel(const char* name) { return window().findChild<QWidget*>(name); }
  // A pixel of the bare table just below the toolbar, left of every pile.
  QRgb TablePixel(int dy = 3) {
    // Samples the canvas image, not the screen, at x = 2 and dy rows below the toolbar, so the
    // background colour can be compared without any card over it.
    return view().WindowCanvas().Image().pixel(2, window().ToolbarBottom() + dy);
  }
  TableView& view() { return program->View(); }

  // A second start of the program on the same folder: the preferences as
  // read at start-up, before any deal.
  void Restart() {
    // The old window is hidden and its Program destroyed before the new one is built, so the
    // second start finds only what the first one wrote to the folder.
    program->Window().hide();
    program.reset();
    program = std::make_unique<Program>(dir_->Path(), TestOptions());
    int exitCode = -1;
    // An ASSERT inside a void helper ends only the helper; the calling test carries on after a
    // failed start.
    ASSERT_TRUE(program->Start(exitCode));
  }
};

// The order matters: index i lines up with the expected initial values and with the stored-key
// table in the OK test. chkConfermaUscita is the box stored as ConfirmQuit.
const char* const kOptionChecks[] = {"chkConfermaUscita", "chkConfirmQuitGame",
                                     "chkConfirmEnterHiScores", "chkWinningAnimation",
                                     "chkVertScrollBar", "chkTBLargeIcons", "chkTBFlatBtn",
                                     "chkTempo", "chkShowScore", "chkShowToolTips"};

// Every check box turned over and undo disabled.
void ChangeEveryOption(TfrmOpzioni& d) {
  // Each box is flipped rather than set, so every stored value differs from the start, and the
  // second opening can check each box with EXPECT_NE against its first reading.
  for (const char* name : kOptionChecks) d.Check(name)->setChecked(!d.Check(name)->isChecked());
  // The undo choice at index 2 is the one written as Undo_Enabled=2.
  d.UndoItem(2)->setChecked(true);
}

TEST_F(LookDialogsTest, OptionsOkAppliesAndStoresEveryControl) {
  Deal(kKlondike, "7");
  ASSERT_TRUE(window().Action("Generali1")->isEnabled());
  std::vector<bool> initial;
  // The window calls this hook with the dialog it has just built; WhenShown delays the checks
  // until the dialog is on screen, so they see the values it has loaded.
  window().PrepareDialogs().Options = [&](TfrmOpzioni& dialog) {
    WhenShown(&dialog, [&, d = &dialog] {
      for (const char* name : kOptionChecks) initial.push_back(d->Check(name)->isChecked());
      EXPECT_TRUE(d->UndoItem(0)->isChecked());
      SavePages(*d, d->Pages(), "options-page");
      ChangeEveryOption(*d);
      // OK ends the dialog, and the trigger() below returns only after this lambda has run.
      QTest::mouseClick(d->Button("btnOK"), Qt::LeftButton);
    });
  };
  window().Action("Generali1")->trigger();
  // Cleared so that a later opening of the dialog cannot rerun a lambda whose captured locals
  // belong to this test.
  window().PrepareDialogs().Options = nullptr;
  // As the quiet preferences give them.
  EXPECT_EQ(initial, std::vector<bool>({false, true, false, false, false, false, true, true, true,
                                        true}));

  // The window at once.
  EXPECT_TRUE(ToolbarLarge());
  // The large toolbar is shown as soon as OK is pressed, with no restart needed.
  EXPECT_FALSE(LargeToolbar()->isHidden());
  EXPECT_FALSE(ToolbarFlat());
  EXPECT_TRUE(Panel("pnlTempo")->isHidden());
  EXPECT_TRUE(Panel("pnlScore")->isHidden());
  // Undo was turned off by choosing undo item 2, so the Undo menu item is disabled.
  EXPECT_FALSE(window().Action("mnuUndo")->isEnabled());
  // With tooltips off, the toolbar buttons carry empty tooltips.
  EXPECT_TRUE(LargeButtons()[0]->toolTip().isEmpty());

  const struct {
    const char* key;
    const char* value;
  } stored[] = {{"ConfirmQuit", "Y"},      {"ConfirmQuitGame", "N"},  {"ConfirmEnterHiScores", "Y"},
                {"Winning_Animation", "Y"}, {"VertScrollBar", "Y"},    {"ToolBar_Large", "Y"},
                {"ToolBar_Flat", "N"},      {"Show_Time", "N"},        {"Show_Score", "N"},
                {"Show_ToolTips", "N"},     {"Undo_Enabled", "2"},     {"Language", "20000"}};
  // The key name is streamed into each failure message, so a failing row can be told apart in the
  // loop.
  for (const auto& s : stored) EXPECT_EQ(Ini(s.key), s.value) << s.key;

  // From here on, every value comes from the file as a new Program reads it at start-up, not from
  // the first window.
  Restart();
  const struct {
    CfgField field;
    const char* value;
  } record[] = {{cfg::ConfirmQuitGame, "N"},   {cfg::ConfirmEnterHiScores, "Y"},
                {cfg::Winning_Animation, "Y"}, {cfg::VertScrollBar, "Y"},
                {cfg::Show_Time, "N"},         {cfg::Show_Score, "N"},
                {cfg::Show_ToolTips, "N"},     {cfg::Undo_Enabled, "2"}};
  // The toolbar keys are missing from this table; they are checked on the window below instead,
  // after its first activation.
  for (const auto& r : record) EXPECT_EQ(ctx().Cfg(r.field), r.value);
  program->Show();
  // The toolbar and panels follow the preferences only once the first activation has run, which a
  // test drives itself.
  access().RunFirstActivation();
  EXPECT_TRUE(ToolbarLarge());
  EXPECT_FALSE(ToolbarFlat());
  EXPECT_TRUE(Panel("pnlTempo")->isHidden());
  // The dialog shows the stored values again.
  window().PrepareDialogs().Options = [&](TfrmOpzioni& dialog) {
    WhenShown(&dialog, [&, d = &dialog] {
      // Each box now shows the opposite of its first reading, because ChangeEveryOption flipped
      // all of them before OK.
      for (size_t i = 0; i < std::size(kOptionChecks); ++i)
        EXPECT_NE(d->Check(kOptionChecks[i])->isChecked(), initial[i]) << kOptionChecks[i];
      EXPECT_TRUE(d->UndoItem(2)->isChecked());
      // reject() closes the dialog without storing anything, so this second opening leaves the
      // stored values as they were.
      d->reject();
    });
  };
  window().Action("Generali1")->trigger();
}

TEST_F(LookDialogsTest, OptionsCancelChangesNothing) {
  Deal(kKlondike, "7");
  // The file and the record are both kept, so Cancel can be shown to change neither the disk nor
  // memory.
  const std::string file = dir_->ReadCfg(), record = Record();
  window().PrepareDialogs().Options = [&](TfrmOpzioni& dialog) {
    WhenShown(&dialog, [d = &dialog] {
      ChangeEveryOption(*d);
      // The Cancel button is looked up by its object name, btnAnnulla.
      QTest::mouseClick(d->findChild<QPushButton*>("btnAnnulla"), Qt::LeftButton);
    });
  };
  window().Action("Generali1")->trigger();
  EXPECT_EQ(dir_->ReadCfg(), file);
  EXPECT_EQ(Record(), record);
  // Every flipped box was dropped: the toolbar is still small, the time panel still shown and Undo
  // still enabled.
  EXPECT_FALSE(ToolbarLarge());
  EXPECT_FALSE(Panel("pnlTempo")->isHidden());
  EXPECT_TRUE(window().Action("mnuUndo")->isEnabled());
}

// Every control of the Customize dialog changed from the quiet preferences
// (big cards of set 1, back 11, default background, no effects, fastest
// speed, sounds on, large arrow).
void ChangeEveryCustomizeControl(TfrmCustomize& d) {
  // Clicking the picture of set 4 chooses that set, which is stored as Card=4.
  QTest::mouseClick(d.findChild<QWidget*>("imgCard04"), Qt::LeftButton);
  // SelectBack returns whether back 27 was found and selected.
  EXPECT_TRUE(d.SelectBack(27));
  // The custom colour first, then white with a fade.
  ASSERT_TRUE(d.SelectBackground(kCustomColourNode));
  // The asker replaces the system colour dialog; it fills in 10, 20, 30 and returns true, as if
  // the player accepted. That colour is stored as Background_Col=1971210, which is 10 + 20·256 +
  // 30·65536.
  d.SetColourAsker([](QColor& c) {
    c = QColor(10, 20, 30);
    return true;
  });
  QTest::mouseClick(d.Button("btnColore"), Qt::LeftButton);
  // 16777215 is 0xFFFFFF, white; leaving the custom node disables btnColore again.
  ASSERT_TRUE(d.SelectBackground(16777215));
  EXPECT_FALSE(d.Button("btnColore")->isEnabled());
  d.Check("chkFadeBackground")->setChecked(true);
  // The first three effects are checked; the stored table expects Cards_Animate, Cards_Shadowed
  // and Piles_TT to be Y.
  for (int i = 0; i < 3; ++i) d.Effects()->item(i)->setCheckState(Qt::Checked);
  // The slider goes from its default of 5 to 3, which is stored as Speed_Move_Card=10.
  d.Speed()->setValue(3);
  // Flipped from the quiet preferences: Automatic_FaceUp goes from Y to N, and the other five go
  // to Y.
  for (const char* name : {"chkAutomaticFaceUp", "chkRedealAnimation", "chkDealAnimation",
                           "chkRandomCards", "chkRandomDecks", "chkRandomBackground"})
    d.Check(name)->setChecked(!d.Check(name)->isChecked());
  // "About form" off, then every sound.
  d.SoundList()->setCurrentRow(0);
  // Deleting the selected row turns that sound off, which is stored as Sounds_About=N.
  QTest::mouseClick(d.Button("btnSounds_Delete"), Qt::LeftButton);
  EXPECT_FALSE(d.SoundEnabled(0));
  d.Check("chkSoundsEnabled")->setChecked(true);
  // Row 4 of the cursor list is stored as Cursor=14.
  d.CursorList()->setCurrentRow(4);
}

TEST_F(LookDialogsTest, CustomizeOkAppliesAndStoresEveryControl) {
  Deal(kKlondike, "7");
  ASSERT_TRUE(window().Action("mnuCustomize")->isEnabled());
  // The table's colour before the dialog opens, to show that the background has changed.
  const QRgb before = TablePixel();
  window().PrepareDialogs().Customize = [&](TfrmCustomize& dialog) {
    WhenShown(&dialog, [&, d = &dialog] {
      EXPECT_EQ(d->PendingType(), 0);
      EXPECT_EQ(d->Speed()->value(), 5);
      EXPECT_EQ(d->CursorList()->currentItem()->text(), "Arrow large");
      // The default background is the "Colors" folder.
      EXPECT_EQ(d->BackgroundTree()->currentItem()->text(0), "Colors");
      ChangeEveryCustomizeControl(*d);
      // The previews follow: faded white at the sample's top.
      EXPECT_GT(qGreen(d->CardSample().pixel(1, 1)), 240);
      d->Pages()->setCurrentIndex(3);
      d->Effects()->setCurrentRow(1);
      // With effect row 1 current, one animated sample plays and the other does not.
      EXPECT_TRUE(d->AnimatedYes()->Play());
      EXPECT_FALSE(d->AnimatedNo()->Play());
      SavePages(*d, d->Pages(), "customize-page");
      QTest::mouseClick(d->Button("btnOK"), Qt::LeftButton);
    });
  };
  window().Action("mnuCustomize")->trigger();
  window().PrepareDialogs().Customize = nullptr;
  // Big cards were kept, so no question was asked; the medium-card test below is the case that
  // asks.
  EXPECT_TRUE(prompts.questions.empty());

  // The table at once: faded white background, set 4, back 27, shadows.
  EXPECT_NE(TablePixel(), before);
  // A red above 200 fits the white background that was chosen.
  EXPECT_GT(qRed(TablePixel()), 200);
  EXPECT_EQ(ctx().Cfg(cfg::Card), "004");
  const QImage back =
      gfx::LoadPictureFile(dir_->Path() + "Images/DB027.bmp").Image().convertToFormat(
          QImage::Format_RGB32);
  // Both images are converted to RGB32, so a difference in loaded pixel format alone cannot fail
  // the comparison.
  EXPECT_EQ(view().Pictures().CardBackBmp.Image().convertToFormat(QImage::Format_RGB32), back);
  // Shadows were turned on, and the window uses an offset of 9 for them.
  EXPECT_EQ(ctx().TfrmMain.ShadowOffset, 9);
  EXPECT_EQ(ctx().Cfg(cfg::Piles_TT), "Y");

  // Each row pairs the file's form of a value with the record's form. Card and back numbers are
  // padded to three digits in the record: "4" becomes "004" and "27" becomes "027".
  const struct {
    const char* key;
    const char* value;
    CfgField field;
    const char* record;
  } stored[] = {
      {"Card", "4", cfg::Card, "004"},
      {"Card_Size", "B", cfg::Card_Size, "B"},
      {"Back_Card", "27", cfg::Back_Card, "027"},
      {"Background_Def", "N", cfg::Background_def, "N"},
      {"Background_bmp", "0", cfg::Background_bmp, "0"},
      {"Background_Fixed_Col", "16777215", cfg::Background_Fixed_Col, "16777215"},
      {"Background_Col", "1971210", cfg::Background_Col, "1971210"},
      {"Fade_Background", "Y", cfg::Fade_Background, "Y"},
      {"Speed_Move_Card", "10", cfg::Speed_Move_Card, "10"},
      {"Cursor", "14", cfg::Cursor, "14"},
      {"Cards_Animate", "Y", cfg::Cards_Animate, "Y"},
      {"Cards_Shadowed", "Y", cfg::Cards_Shadowed, "Y"},
      {"Piles_TT", "Y", cfg::Piles_TT, "Y"},
      {"Automatic_FaceUp", "N", cfg::Automatic_FaceUp, "N"},
      {"Redeal_Animation", "Y", cfg::Redeal_Animation, "Y"},
      {"Deal_Animation", "Y", cfg::Deal_Animation, "Y"},
      {"Random_Card", "Y", cfg::Random_Card, "Y"},
      {"Random_Deck", "Y", cfg::Random_Deck, "Y"},
      {"Random_Background", "Y", cfg::Random_Background, "Y"},
      {"Sounds_Enabled", "N", cfg::Sounds_Enabled, "N"},
      {"Sounds_About", "N", cfg::Sounds_About, "N"},
      {"Sounds_Undo", "Y", cfg::Sounds_Undo, "Y"},
      {"Sounds_Splash", "Y", cfg::Sounds_Splash, "Y"},
  };
  for (const auto& s : stored) EXPECT_EQ(Ini(s.key), s.value) << s.key;
  Restart();
  // After the restart, the record holds what was parsed from the file, so each row checks that the
  // value made the round trip.
  for (const auto& s : stored) EXPECT_EQ(ctx().Cfg(s.field), s.record) << s.key;
}

TEST_F(LookDialogsTest, CustomizeCancelAfterApplyChangesNothing) {
  Deal(kKlondike, "7");
  const std::string file = dir_->ReadCfg(), record = Record();
  const QRgb before = TablePixel();
  QRgb applied = 0;
  window().PrepareDialogs().Customize = [&](TfrmCustomize& dialog) {
    WhenShown(&dialog, [&, d = &dialog] {
      ChangeEveryCustomizeControl(*d);
      // Apply changes the table and the record while the dialog stays open.
      QTest::mouseClick(d->Button("btnApply"), Qt::LeftButton);
      // Sampled while the dialog is still open, to show that Apply really drew the new background.
      applied = TablePixel();
      EXPECT_EQ(ctx().Cfg(cfg::Card), "004");
      // Cancel after Apply must undo what Apply did, both on the table and in the record.
      QTest::mouseClick(d->Button("btnCancel"), Qt::LeftButton);
    });
  };
  window().Action("mnuCustomize")->trigger();
  EXPECT_NE(applied, before);
  EXPECT_EQ(TablePixel(), before);
  EXPECT_EQ(dir_->ReadCfg(), file);
  EXPECT_EQ(Record(), record);
  // Cards of width 71 show that the big size is back in force.
  EXPECT_EQ(ctx().CardWidth, 71);
}

TEST_F(LookDialogsTest, MediumCardsAskOnceAndForceTheSmallBack) {
  Deal(kKlondike, "7");
  const std::string file = dir_->ReadCfg();
  bool stayedOpen = false;
  // answer false means the player refuses, and the dialog is then closed with reject(); answer
  // true keeps the medium cards.
  auto chooseMedium = [&](bool answer) {
    window().PrepareDialogs().Customize = [&, answer](TfrmCustomize& dialog) {
      WhenShown(&dialog, [&, answer, d = &dialog] {
        // Clicking the picture of set 50 selects medium cards.
        QTest::mouseClick(d->findChild<QWidget*>("imgCard50"), Qt::LeftButton);
        // The first question is answered No, so this OK is meant to leave the dialog open.
        prompts.answer = false;
        QTest::mouseClick(d->Button("btnOK"), Qt::LeftButton);
        // On the third run no question is asked, so this first OK closes the dialog and stayedOpen
        // ends up false.
        stayedOpen = d->isVisible();
        if (!answer) {
          d->reject();
          return;
        }
        prompts.answer = true;
        // The visibility check keeps OK from being clicked on a dialog the first OK already
        // closed.
        if (d->isVisible()) QTest::mouseClick(d->Button("btnOK"), Qt::LeftButton);
      });
    };
    window().Action("mnuCustomize")->trigger();
  };
  chooseMedium(false);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(prompts.questions.size(), 1u);
  // A refused question and a rejected dialog leave the file as it was.
  EXPECT_EQ(dir_->ReadCfg(), file);
  chooseMedium(true);
  EXPECT_EQ(ctx().Cfg(cfg::Card_Size), "M");
  // Choosing medium cards forces back 6 in place of back 27: the record holds "006" and the file
  // holds "6".
  EXPECT_EQ(ctx().Cfg(cfg::Back_Card), "006");
  EXPECT_EQ(Ini("Back_Card"), "6");
  // Medium cards are 59 wide, against 71 for big ones, and the face pictures are reloaded at that
  // width.
  EXPECT_EQ(ctx().CardWidth, 59);
  EXPECT_EQ(view().Pictures().CardFaces[0].Width(), 59);
  // Medium cards already in force: no question.
  prompts.questions.clear();
  chooseMedium(true);
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_FALSE(stayedOpen);
}

// Starts with Piles_TT=Y, so the tableau cards are drawn with random shifts.
class IrregularPilesTest : public LookDialogsTest {
 protected:
  std::vector<std::string> ExtraPreferences() override { return {"Piles_TT=Y"}; }
};

// The pointer on the outer column of a shifted card lifts that card. The
// shifts are random: deals are played until enough top cards were shifted.
TEST_F(IrregularPilesTest, ADragPicksTheShiftedCardUnderThePointer) {
  int tried = 0;
  // Deal numbers 7 to 59 are tried, and the loop stops once 8 shifted top cards have been tested.
  for (int n = 7; n < 60 && tried < 8; ++n) {
    const std::string deal = std::to_string(n);
    Deal(kKlondike, deal.c_str());
    for (int i = 0; i < ctx().GameRules.TableauCount(); ++i) {
      const std::string name = "Fila" + std::to_string(i + 1);
      const int card = TopCard(ctx().FilaPiles[static_cast<size_t>(i)]);
      const int x = CardLeftX(ctx(), name, i, 0, false), y = CardTopY(ctx(), name, i, 0, false);
      // The shift is the card's drawn left edge minus its column's base x; a negative shift means
      // the card is moved to the left.
      const int shift = x - ctx().TableauX[static_cast<size_t>(i)];
      // Empty piles and unshifted cards are skipped, since they would not test the picking of a
      // shifted card.
      if (card == 0 || shift == 0) continue;
      ++tried;
      // The outer column is the one a shifted card covers beyond its column: the right edge if
      // moved right, the left edge if moved left, 5 pixels below its top.
      const QPoint at(shift > 0 ? x + ctx().CardWidth - 1 : x, y + 5);
      Press(at);
      // Moving 15 pixels down while pressed starts the drag, and the game then reports the card
      // being moved.
      MoveTo(at + QPoint(0, 15));
      EXPECT_EQ(ctx().GameState.MovingCard(), card) << "deal " << deal << " " << name;
      Release(at);
    }
  }
  // More than 3 shifted cards must have been tried, or the random shifts never gave enough cases.
  EXPECT_GT(tried, 3);
}

}  // namespace
}  // namespace tw::testing
