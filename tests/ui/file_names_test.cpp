// Names with letters beyond ASCII: the program in a folder named "Zoë",
// saved games chosen in the real file dialog under such folders, saves that
// cannot be written, and custom games named with accented letters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/cards.h"
#include "core/customgames.h"
#include "core/datafiles.h"
#include "core/util.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs/custom_rules.h"
#include "ui/dialogs/open_game.h"

namespace tw::testing {
namespace {

// "Zoë" as the file system spells it, and as the program's messages do.
const std::string kZoe = "Zo\xC3\xAB";
const std::string kZoeShown = "Zo\xEB";

class FileNamesTest : public WindowTest {
 protected:
  std::string FolderPrefix() override { return kZoe + "_"; }

  QAction* A(const char* name) {
    QAction* a = window().Action(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // A legal move of the deal (FreeCell: a tableau top to a free cell).
  void MoveACard() {
    const int card = TopCard(ctx().FilaPiles[0]);
    const QPoint from = Grip(card);
    const QPoint to(CardLeftX(ctx(), "Appogg1", 0, 0, true),
                    CardTopY(ctx(), "Appogg1", 0, 0, true));
    Drag(from, to + Offset(card, from));
  }

  // Answers the next file dialog as a person does: puts the name into its
  // name box and presses Enter. folder receives the folder it opened in.
  void AnswerFileDialog(const QString& typed, QString* folder) {
    auto* poll = new QTimer(&window());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, typed, folder] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      poll->stop();
      poll->deleteLater();
      *folder = dialog->directory().absolutePath();
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (name == nullptr) {
        ADD_FAILURE() << "the file dialog has no name box";
        dialog->reject();
        return;
      }
      // Pasted whole: typed key by key, the box's completion would take
      // the keys of a person's typing differently from these sent ones.
      name->setText(typed);
      QTest::keyClick(name, Qt::Key_Return);
      // A dialog that did not take the name would wait for ever.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the file dialog did not take " << typed.toStdString() << " but "
                      << name->text().toStdString() << " in "
                      << dialog->directory().absolutePath().toStdString();
        dialog->reject();
      }
    });
    poll->start(5);
  }

  // Derives a variant of the game in play through the custom-rules command:
  // one card a click, then each name in turn put into the name dialog and
  // OK pressed, until the dialog takes one.
  void DeriveGame(const std::vector<QString>& names) {
    window().PrepareDialogs().CustomRules = [this, names](CustomRulesDialog& rules) {
      WhenShown(&rules, [this, names, shown = &rules] {
        auto* poll = new QTimer(shown);
        auto next = std::make_shared<size_t>(0);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, names, next] {
          auto* dialog = qobject_cast<CustomNameDialog*>(QApplication::activeModalWidget());
          if (dialog == nullptr || !dialog->isVisible()) return;
          if (*next == names.size()) {
            poll->stop();
            dialog->reject();
            return;
          }
          dialog->NameBox()->setText(names[(*next)++]);
          dialog->OkButton()->click();
        });
        poll->start(5);
        shown->CardsBox()->setValue(shown->CardsBox()->value() == 1 ? 2 : 1);
        shown->OkButton()->click();
        if (shown->isVisible()) shown->reject();
      });
    };
    A("mnuCustomizeRules")->trigger();
    window().PrepareDialogs().CustomRules = nullptr;
  }
  // The name field of a record of the custom games file, as written.
  std::string RecordName(int number) {
    StringList lines;
    sys::ReadFileLines(ctx().DataPath(kCustomGamesFileName), lines);
    for (const std::string& line : lines) {
      if (line.size() == 58 && line.compare(0, 4, std::to_string(number)) == 0) {
        return line.substr(4, 50);
      }
    }
    return "(none)";
  }
};

// The program's own folder is named with a non-ASCII letter: the save dialog
// opens there, a name typed there is saved there, a name typed with another
// such folder is saved in it, and the open dialog starts in that folder and
// opens the game again.
TEST_F(FileNamesTest, SaveAndOpenThroughTheFileDialogUnderNonAsciiFolders) {
  const std::string programDir = dir_->Path();
  ASSERT_NE(programDir.find(kZoe), std::string::npos);
  const std::string games = programDir + kZoe + "/";
  ASSERT_TRUE(sys::MakeDirectory(games));
  // What the dialogs show of a folder: the file system's name as letters.
  auto shown = [](const std::string& dir) {
    return QDir(QFile::decodeName(QByteArray::fromStdString(dir))).absolutePath();
  };
  Deal(kFreeCell, "3");
  MoveACard();
  const StringList moved = ctx().FilaPiles;

  QString folder;
  AnswerFileDialog("saved1", &folder);
  A("mnuSave")->trigger();
  EXPECT_EQ(folder.toStdString(), shown(programDir).toStdString());
  EXPECT_TRUE(sys::FileExists(programDir + "saved1.GAM"));

  AnswerFileDialog(QFile::decodeName(QByteArray::fromStdString(games)) + "saved2", &folder);
  A("mnuSave")->trigger();
  ASSERT_TRUE(std::filesystem::is_regular_file(games + "saved2.GAM"));
  EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
  EXPECT_EQ(sys::IniFile(CfgFilePath(ctx())).ReadString("Preference", "Dir_Save", ""), games);

  ASSERT_TRUE(access().PlayGame(kFreeCell, "4"));
  ASSERT_NE(ctx().FilaPiles, moved);
  AnswerFileDialog("saved2.GAM", &folder);
  access().OpenGameFile();
  EXPECT_EQ(folder.toStdString(), shown(games).toStdString());
  EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
  EXPECT_EQ(ctx().FilaPiles, moved);
  EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
}

// A save that cannot be written (a folder that cannot be looked into, a
// name the file system refuses) says so, naming the file as the user knows
// it, and the deal goes on as it was.
TEST_F(FileNamesTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheDeal) {
  namespace fs = std::filesystem;
  const std::string programDir = dir_->Path();
  fs::create_symlink("loop", programDir + "loop");
  ASSERT_TRUE(sys::MakeDirectory(programDir + "locked"));
  fs::permissions(programDir + "locked", fs::perms::none);
  // Opened again whatever happens, so that the folder can be removed.
  struct Unlock {
    std::string dir;
    ~Unlock() {
      std::error_code ec;
      fs::permissions(dir, fs::perms::owner_all, ec);
    }
  } unlock{programDir + "locked"};
  struct Case {
    std::string typed;  // what the file dialog gives
    bool onlyUnprivileged;
  } cases[] = {
      {programDir + "loop/" + kZoe + "/saved", false},
      {programDir + std::string(300, 'x'), false},
      {programDir + "locked/saved", true},
  };
  Deal(kFreeCell, "3");
  MoveACard();
  const StringList piles = ctx().FilaPiles, cells = ctx().AppoggPiles;
  for (const Case& c : cases) {
    // The superuser may write into any folder.
    if (c.onlyUnprivileged && ::geteuid() == 0) continue;
    prompts.messages.clear();
    prompts.questions.clear();
    access().SetFileNameAsker([&](bool) { return c.typed; });
    EXPECT_NO_THROW(A("mnuSave")->trigger());
    EXPECT_TRUE(prompts.questions.empty()) << c.typed;
    ASSERT_EQ(prompts.messages.size(), 1u) << c.typed;
    EXPECT_EQ(prompts.messages[0], "Write error on file " + sys::ShownPath(c.typed + ".GAM"));
    EXPECT_EQ(ctx().TfrmMain.GameInProgress, 1);
    EXPECT_EQ(ctx().FilaPiles, piles);
    EXPECT_EQ(ctx().AppoggPiles, cells);
  }
  // The folder of the program is named as the user knows it.
  EXPECT_NE(prompts.messages.back().find(kZoeShown), std::string::npos) << prompts.messages.back();
  EXPECT_EQ(prompts.messages.back().find(kZoe), std::string::npos);
  // The deal can still be saved where it can be.
  prompts.messages.clear();
  access().SetFileNameAsker([&](bool) { return programDir + "good"; });
  A("mnuSave")->trigger();
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_TRUE(sys::FileExists(programDir + "good.GAM"));
}

// A custom game named with accented letters, under a program folder named
// so too: kept single-byte in the games file as player names are, shown as
// typed in the caption, the start question and the game tree; a character
// the set lacks is refused, letter case is ignored for accented letters, and
// a long name is cut at the field's width between letters.
TEST_F(FileNamesTest, ACustomGameNamedWithAccentsIsKeptSingleByteAndShownRight) {
  const QString name = QString::fromUtf8("Klondike \u00E0 la carte");
  const std::string bytes = "Klondike \xE0 la carte";
  Deal(kKlondike, "5");
  prompts.answer = true;
  DeriveGame({QString::fromUtf8("Klondike \u2605"), name});
  EXPECT_EQ(prompts.messages, StringList{kCustomNameNotSingleByte});
  EXPECT_EQ(RecordName(kFirstCustomGame), PadRight(bytes, 50));
  EXPECT_EQ(CustomGameName(ctx(), kFirstCustomGame), bytes);
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0], "Do you want to start the new game\r" + bytes +
                                      "\rand quit the current game now?");
  EXPECT_EQ(std::atoi(ctx().Cfg(cfg::Game).c_str()), kFirstCustomGame);
  EXPECT_TRUE(window().windowTitle().contains(name)) << window().windowTitle().toStdString();

  OpenGameDialog& open = program->OpenGame();
  open.RefreshCustomGamesFolder();
  QTreeWidgetItem* custom = open.FindNode(tree_id::kCustom);
  ASSERT_NE(custom, nullptr);
  open.SelectNode(custom);
  QStringList shown;
  for (int i = 0; i < custom->childCount(); ++i) shown << custom->child(i)->text(0);
  EXPECT_TRUE(shown.contains(name)) << shown.join("|").toStdString();

  prompts.messages.clear();
  prompts.answer = false;
  const QString longName(60, QChar(0xE9));
  DeriveGame({name.toUpper(), longName});
  EXPECT_EQ(prompts.messages, StringList{"This name already exists."});
  EXPECT_EQ(RecordName(kFirstCustomGame + 1), std::string(50, '\xE9'));
  EXPECT_EQ(CustomGameNumberByName(ctx(), std::string(50, '\xE9')), kFirstCustomGame + 1);
}

}  // namespace
}  // namespace tw::testing
